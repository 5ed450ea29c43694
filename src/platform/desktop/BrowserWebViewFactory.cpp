/*
 * Hands page addresses to the system opener in place of showing them. An address waits in the view
 * until it is visible, then onLoaded fires as soon as the opener returns, whatever the browser
 * does with the page.
 */
#include "platform/desktop/BrowserWebViewFactory.h"

#include "platform/base/Log.h"
#include "platform/facilities/UrlOpener.h"

namespace tessarine {

namespace {

class BrowserWebView : public EmbeddedWebView {
 public:
  BrowserWebView(UrlOpener& opener, WebViewCallbacks callbacks) : opener_(opener), callbacks_(std::move(callbacks)) {}

  void setMargins(int, int, int, int) override {}
  void setVisible(bool visible) override {
    // Showing an already visible view opens nothing; load handles that case itself.
    const bool appearing = visible && !visible_;
    visible_ = visible;
    if (appearing) openPending();
  }
  bool visible() const override { return visible_; }
  void load(const std::string& address) override {
    pending_ = address;
    if (visible_) openPending();
  }
  void evaluate(const std::string&) override {}
  std::string interceptionPrefix() const override { return "tessarine-app:"; }

 private:
  void openPending() {
    if (pending_.empty()) return;
    opener_.open(pending_);
    if (callbacks_.onLoaded) callbacks_.onLoaded(pending_);
    // Emptied so that hiding and showing the view again does not reopen the page.
    pending_.clear();
  }

  UrlOpener& opener_;
  WebViewCallbacks callbacks_;
  std::string pending_;
  bool visible_ = false;
};

}  // namespace

std::unique_ptr<EmbeddedWebView> BrowserWebViewFactory::create(WebViewCallbacks callbacks, const WebViewSettings&) {
  // The flag is set only once a log is attached, so earlier views do not use up the message.
  if (!told_ && log_) {
    log_->info("No embedded web view in this build: pages open with the system browser");
    told_ = true;
  }
  return std::make_unique<BrowserWebView>(opener_, std::move(callbacks));
}

}  // namespace tessarine
