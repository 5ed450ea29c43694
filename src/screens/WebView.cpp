#include "screens/WebView.h"

#include <nlohmann/json.hpp>

#include "platform/facilities/WebRequest.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/storage/FileSystem.h"
#include "screens/EmbeddedWebViewHolder.h"

namespace tessarine {

namespace {

// The pages pretend to come from a phone's browser, so that they lay out as on a phone.
constexpr const char* kUserAgent =
    "Mozilla/5.0 (iPhone; CPU iPhone OS 7_1_2 like Mac OS X) AppleWebKit/537.51.2 (KHTML, like Gecko) Version/7.0 "
    "Mobile/11D257 Safari/9537.53";

// Packaged assets reached through an address (inside an application package) have to be requested;
// plain files are read at once.
bool reachedThroughAnAddress(const std::string& path) { return path.find("://") != std::string::npos; }

// A string as a script literal: quotes, backslashes, control and non-ASCII characters escaped.
std::string scriptLiteral(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

}  // namespace

const std::array<const char*, 5> WebView::kPageFiles = {"about.html", "credits.html", "style.css", "brackwyn.png", "logo.png"};

// The host acts only when it starts and when the menu calls it.
WebView::WebView() { skipFrameSteps(); }

WebViewSettings WebView::viewSettings() {
  WebViewSettings settings;
  settings.transparent = true;
  settings.userAgent = kUserAgent;
  settings.preferNewerView = true;
  return settings;
}

std::string WebView::linkRewritingScript(const std::string& prefix) {
  // Anchors without an address are left alone (they would become links), and an address that already
  // carries the prefix keeps it once, should the script run twice on one page.
  return "(function () {"
         " var prefix = " +
         scriptLiteral(prefix) +
         ";"
         " var links = document.getElementsByTagName('a');"
         " for (var i = 0; i < links.length; i++) {"
         "  var link = links[i];"
         "  if (!link.hasAttribute('href') || typeof link.href !== 'string') continue;"
         "  if (link.href.indexOf(prefix) === 0) continue;"
         "  link.href = prefix + link.href;"
         " }"
         "})();";
}

// The start routine. Its first step makes the view, so that the menu, which is created after the host
// and so starts after it, finds the view there. Plain packaged files are then copied at once, within the
// first frame; pages reached through an address are requested one after another, each copied on the
// frame its request completes.
void WebView::onStart() {
  createEmbeddedView();
  if (!prepareDestination()) return;
  const std::string source = files::join(runtime().folders().assets, "html");
  if (reachedThroughAnAddress(source)) {
    startRoutine(copyPagesThroughRequests(source));
    return;
  }
  for (const char* name : kPageFiles) storePage(name, files::readAll(files::join(source, name)));
}

Routine WebView::copyPagesThroughRequests(std::string source) {
  for (const char* name : kPageFiles) {
    const std::shared_ptr<const WebRequest> request = runtime().startWebRequest(files::join(source, name));
    co_await untilDone(request);
    storePage(name, request->succeeded() ? std::optional<files::Bytes>(request->bytes()) : std::nullopt);
  }
}

bool WebView::prepareDestination() {
  // Without a data folder there is nowhere to copy to (and "/html" is not ours to write).
  if (runtime().folders().persistentData.empty()) {
    runtime().log().warning("No data folder: the information pages are not copied");
    return false;
  }
  const std::string destination = pagesFolder();
  if (!files::createDirectories(destination)) runtime().log().warning("Cannot create the pages folder '" + destination + "'");
  return true;
}

void WebView::createEmbeddedView() {
  webViewObject = &runtime().createObject("WebViewObject", &object());
  EmbeddedWebViewHolder& holder = webViewObject->add<EmbeddedWebViewHolder>();
  holder_ = &holder;

  // The callbacks belong to the view, which the holder owns: they never outlive what they reach.
  EmbeddedWebViewHolder* carrier = &holder;
  WebViewCallbacks callbacks;
  callbacks.onMessage = [carrier](const std::string& address) { carrier->runtime().openAddress(address); };
  callbacks.onError = [carrier](const std::string& text) { carrier->runtime().log().warning("CallOnError[" + text + "]"); };
  callbacks.onLoaded = [carrier](const std::string& address) {
    carrier->runtime().log().info("CallOnLoaded[" + address + "]");
    if (EmbeddedWebView* view = carrier->view()) view->evaluate(linkRewritingScript(view->interceptionPrefix()));
  };

  holder.adopt(runtime().webViews().create(std::move(callbacks), viewSettings()));
  if (!holder.view()) {
    runtime().log().warning("The platform gave no web view: the information pages cannot be shown");
    return;
  }
  applyRememberedRequests();
}

void WebView::applyRememberedRequests() {
  EmbeddedWebView* view = embeddedView();
  if (rememberedMargins_) {
    const auto [left, top, right, bottom] = *rememberedMargins_;
    view->setMargins(left, top, right, bottom);
  }
  if (rememberedAddress_) view->load(*rememberedAddress_);
  if (rememberedVisible_) view->setVisible(*rememberedVisible_);
  rememberedMargins_.reset();
  rememberedAddress_.reset();
  rememberedVisible_.reset();
}

void WebView::storePage(const std::string& name, const std::optional<files::Bytes>& content) {
  if (!content || content->empty()) {
    runtime().log().warning("Couldn't copy: " + name);
    return;
  }
  std::string error;
  if (!files::writeAtomically(files::join(pagesFolder(), name), *content, &error)) {
    runtime().log().warning("Couldn't copy: " + name);
    runtime().log().info(error);
  }
}

std::string WebView::pagesFolder() const { return files::join(runtime().folders().persistentData, "html"); }

EmbeddedWebView* WebView::embeddedView() const { return holder_ ? holder_->view() : nullptr; }

void WebView::SetMargins(int left, int top, int right, int bottom) {
  if (EmbeddedWebView* view = embeddedView()) {
    view->setMargins(left, top, right, bottom);
  } else {
    rememberedMargins_ = std::array<int, 4>{left, top, right, bottom};
  }
}

void WebView::ShowFile(const std::string& path) {
  const std::string address = "file://" + files::join(pagesFolder(), path);
  if (EmbeddedWebView* view = embeddedView()) {
    view->load(address);
  } else {
    rememberedAddress_ = address;
  }
  Show();
}

void WebView::Show() {
  if (EmbeddedWebView* view = embeddedView()) {
    view->setVisible(true);
  } else {
    rememberedVisible_ = true;
  }
}

void WebView::Hide() {
  if (EmbeddedWebView* view = embeddedView()) {
    view->setVisible(false);
  } else {
    rememberedVisible_ = false;
  }
}

}  // namespace tessarine
