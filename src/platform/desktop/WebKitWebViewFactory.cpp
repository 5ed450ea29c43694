#include "platform/desktop/WebKitWebViewFactory.h"

#include <SDL.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace tessarine {

namespace webkit {

// GTK's C types, reached without the casting macros (which are C casts).
template <typename To, typename From>
To* as(From* object) {
  return reinterpret_cast<To*>(object);
}

template <typename Function>
GCallback callback(Function* function) {
  return reinterpret_cast<GCallback>(function);
}

class View;

}  // namespace webkit

struct WebKitWebViewFactory::Views {
  ~Views() {
    if (context) g_object_unref(context);
  }
  WebKitWebContext* context = nullptr;  // every view's, with the storage of the game's pages
  AreaSource hostArea;
  HostWindowArea lastArea;
  std::vector<webkit::View*> live;
};

namespace webkit {

// GTK and the game both draw on the X11 desktop, where a window can be laid at an absolute place over
// another one; GTK is started once per process, with the arguments it needs none of.
bool startGtkOnce() {
  static const bool started = [] {
    gdk_set_allowed_backends("x11");
    return gtk_init_check(nullptr, nullptr) != FALSE;
  }();
  return started;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// One page view: a borderless popup window holding the WebKit view.
class View : public EmbeddedWebView {
 public:
  View(std::shared_ptr<WebKitWebViewFactory::Views> views, WebViewCallbacks callbacks, const WebViewSettings& settings)
      : views_(std::move(views)), callbacks_(std::move(callbacks)) {
    window_ = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_set_decorated(as<GtkWindow>(window_), FALSE);
    gtk_window_set_skip_taskbar_hint(as<GtkWindow>(window_), TRUE);
    gtk_window_set_skip_pager_hint(as<GtkWindow>(window_), TRUE);
    page_ = webkit_web_view_new_with_context(views_->context);
    WebKitWebView* page = as<WebKitWebView>(page_);
    // The game's pages are plain documents: composited with GL, the page's process would first start a GL
    // driver of its own (in software where there is no GPU), which delays the first picture of the page.
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(page), WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    if (!settings.userAgent.empty()) webkit_settings_set_user_agent(webkit_web_view_get_settings(page), settings.userAgent.c_str());
    if (settings.transparent) makeTransparent();
    gtk_container_add(as<GtkContainer>(window_), page_);
    gtk_widget_show(page_);

    g_signal_connect(page_, "decide-policy", callback(&View::decidePolicy), this);
    g_signal_connect(page_, "load-changed", callback(&View::loadChanged), this);
    g_signal_connect(page_, "load-failed", callback(&View::loadFailed), this);
    g_signal_connect(page_, "web-process-terminated", callback(&View::pageProcessEnded), this);
    views_->live.push_back(this);
  }

  ~View() override {
    std::erase(views_->live, this);
    g_signal_handlers_disconnect_by_data(page_, this);
    gtk_widget_destroy(window_);
  }

  View(const View&) = delete;
  View& operator=(const View&) = delete;

  void setMargins(int left, int top, int right, int bottom) override {
    margins_ = {left, top, right, bottom};
    follow(views_->lastArea);
  }
  void setVisible(bool visible) override {
    visible_ = visible;
    follow(views_->lastArea);
  }
  bool visible() const override { return visible_; }
  void load(const std::string& address) override { webkit_web_view_load_uri(as<WebKitWebView>(page_), address.c_str()); }
  void evaluate(const std::string& script) override {
    webkit_web_view_evaluate_javascript(as<WebKitWebView>(page_), script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
  }
  std::string interceptionPrefix() const override { return WebKitWebViewFactory::kInterceptionPrefix; }

  // Lays the window over its part of the host window, or hides it while it has no room or should not
  // show. GTK counts in its own units, which are desktop units over its scale factor.
  void follow(const HostWindowArea& host) {
    HostWindowArea place = placeWithinMargins(host, margins_[0], margins_[1], margins_[2], margins_[3]);
    const int scale = std::max(1, gtk_widget_get_scale_factor(window_));
    place = {place.x / scale, place.y / scale, place.width / scale, place.height / scale, place.pixelsPerUnit};
    // Until its first page has loaded the view has nothing but black to show: the game's own frame
    // around the page stays visible meanwhile.
    const bool show = visible_ && painted_ && host.shown && place.width > 0 && place.height > 0;
    if (show && (place.x != placed_.x || place.y != placed_.y || place.width != placed_.width || place.height != placed_.height)) {
      gtk_window_move(as<GtkWindow>(window_), place.x, place.y);
      gtk_window_resize(as<GtkWindow>(window_), place.width, place.height);
      placed_ = place;
    }
    if (show != showing_) {
      if (show) {
        gtk_widget_show(window_);
      } else {
        gtk_widget_hide(window_);
      }
      showing_ = show;
    }
  }

 private:
  void makeTransparent() {
    // The window needs an alpha channel for the page's clear background to show the game below; without
    // a compositor the clear parts come out dark, which suits the game's navy.
    if (GdkVisual* visual = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window_))) gtk_widget_set_visual(window_, visual);
    gtk_widget_set_app_paintable(window_, TRUE);
    const GdkRGBA clear{0.0, 0.0, 0.0, 0.0};
    webkit_web_view_set_background_color(as<WebKitWebView>(page_), &clear);
  }

  static gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer self) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) return FALSE;
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(as<WebKitNavigationPolicyDecision>(decision));
    const gchar* uri = action ? webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)) : nullptr;
    const std::string_view prefix = WebKitWebViewFactory::kInterceptionPrefix;
    if (!uri || !startsWith(uri, prefix)) return FALSE;
    // The view stays on its page; the address goes back to the game.
    webkit_policy_decision_ignore(decision);
    View& view = *static_cast<View*>(self);
    if (view.callbacks_.onMessage) view.callbacks_.onMessage(std::string(uri).substr(prefix.size()));
    return TRUE;
  }

  static void loadChanged(WebKitWebView* page, WebKitLoadEvent event, gpointer self) {
    View& view = *static_cast<View*>(self);
    if (event == WEBKIT_LOAD_STARTED) view.failed_ = false;
    if (event == WEBKIT_LOAD_FINISHED && !view.painted_) {
      view.painted_ = true;
      view.follow(view.views_->lastArea);
    }
    if (event != WEBKIT_LOAD_FINISHED || view.failed_) return;
    const gchar* uri = webkit_web_view_get_uri(page);
    if (view.callbacks_.onLoaded) view.callbacks_.onLoaded(uri ? uri : "");
  }

  // A failed load also finishes; only the failure is reported for it. A load that gave way to another
  // one is no failure. WebKit's own error page is not shown: failures are not the player's affair.
  static gboolean loadFailed(WebKitWebView*, WebKitLoadEvent, gchar* failingUri, GError* error, gpointer self) {
    View& view = *static_cast<View*>(self);
    view.failed_ = true;
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)) {
      return FALSE;
    }
    std::string text = error && error->message ? error->message : "the page could not be loaded";
    if (failingUri) text += std::string(" (") + failingUri + ")";
    if (view.callbacks_.onError) view.callbacks_.onError(text);
    return TRUE;
  }

  static void pageProcessEnded(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
    View& view = *static_cast<View*>(self);
    if (view.callbacks_.onError) view.callbacks_.onError("the page's process ended");
  }

  std::shared_ptr<WebKitWebViewFactory::Views> views_;
  WebViewCallbacks callbacks_;
  GtkWidget* window_ = nullptr;
  GtkWidget* page_ = nullptr;
  std::array<int, 4> margins_{0, 0, 0, 0};
  HostWindowArea placed_{0, 0, -1, -1, 1.0, false};
  bool visible_ = false;
  bool showing_ = false;
  bool failed_ = false;
  bool painted_ = false;  // a page (or an error) has finished loading
};

}  // namespace webkit

HostWindowArea placeWithinMargins(const HostWindowArea& host, int left, int top, int right, int bottom) {
  const double perUnit = host.pixelsPerUnit > 0.0 ? host.pixelsPerUnit : 1.0;
  // Margins outside the window (negative, or past the far edge) are held to the window.
  auto units = [perUnit](int pixels, int limit) { return std::clamp(static_cast<int>(std::lround(pixels / perUnit)), 0, limit); };
  const int x0 = units(left, host.width);
  const int y0 = units(top, host.height);
  const int x1 = host.width - units(right, host.width);
  const int y1 = host.height - units(bottom, host.height);
  return {host.x + x0, host.y + y0, std::max(0, x1 - x0), std::max(0, y1 - y0), perUnit, host.shown};
}

std::unique_ptr<WebKitWebViewFactory> WebKitWebViewFactory::tryCreate(AreaSource hostArea, const Note& note,
                                                                      const std::string& storageFolder) {
  if (!webkit::startGtkOnce()) {
    if (note) note("GTK cannot open the display: pages open with the system browser");
    return nullptr;
  }
  return std::unique_ptr<WebKitWebViewFactory>(new WebKitWebViewFactory(std::move(hostArea), storageFolder));
}

WebKitWebViewFactory::AreaSource WebKitWebViewFactory::followSdlWindow(SDL_Window& window) {
  return [&window] {
    HostWindowArea area;
    SDL_GetWindowPosition(&window, &area.x, &area.y);
    SDL_GetWindowSize(&window, &area.width, &area.height);
    int pixelWidth = 0;
    int pixelHeight = 0;
    SDL_GetWindowSizeInPixels(&window, &pixelWidth, &pixelHeight);
    area.pixelsPerUnit = area.width > 0 && pixelWidth > 0 ? static_cast<double>(pixelWidth) / area.width : 1.0;
    area.shown = (SDL_GetWindowFlags(&window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
    return area;
  };
}

WebKitWebViewFactory::WebKitWebViewFactory(AreaSource hostArea, const std::string& storageFolder) : views_(std::make_shared<Views>()) {
  // WebKit would otherwise keep the pages' storage in folders named after the program under the user's
  // data and cache folders, mixed with the game's own files.
  WebKitWebsiteDataManager* storage = nullptr;
  if (storageFolder.empty()) {
    storage = webkit_website_data_manager_new_ephemeral();
  } else {
    const std::string data = storageFolder + "/data";
    const std::string cache = storageFolder + "/cache";
    storage = webkit_website_data_manager_new("base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  }
  views_->context = webkit_web_context_new_with_website_data_manager(storage);
  g_object_unref(storage);
  views_->hostArea = std::move(hostArea);
  if (views_->hostArea) views_->lastArea = views_->hostArea();
}

WebKitWebViewFactory::~WebKitWebViewFactory() = default;

std::unique_ptr<EmbeddedWebView> WebKitWebViewFactory::create(WebViewCallbacks callbacks, const WebViewSettings& settings) {
  return std::make_unique<webkit::View>(views_, std::move(callbacks), settings);
}

void WebKitWebViewFactory::pump() {
  if (views_->hostArea) views_->lastArea = views_->hostArea();
  for (webkit::View* view : views_->live) view->follow(views_->lastArea);
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

}  // namespace tessarine

extern "C" __attribute__((visibility("default"))) std::unique_ptr<tessarine::PumpedWebViewFactory> tessarine_make_webkit_pages(
    SDL_Window& window, const std::function<void(const std::string&)>& note, const std::string& storageFolder) {
  using tessarine::WebKitWebViewFactory;
  return WebKitWebViewFactory::tryCreate(WebKitWebViewFactory::followSdlWindow(window), note, storageFolder);
}
static_assert(std::is_same_v<decltype(&tessarine_make_webkit_pages), tessarine::MakeWebKitPages>);
