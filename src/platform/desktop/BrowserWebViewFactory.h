#pragma once

#include "platform/facilities/WebView.h"

namespace tessarine {

class Log;
class UrlOpener;

// Where no embedded web view was built in, pages open with the system browser: a view opens the page it
// was asked to load once it is made visible, and says so once in the log.
class BrowserWebViewFactory : public WebViewFactory {
 public:
  explicit BrowserWebViewFactory(UrlOpener& opener) : opener_(opener) {}
  void attach(Log& log) { log_ = &log; }
  std::unique_ptr<EmbeddedWebView> create(WebViewCallbacks callbacks, const WebViewSettings& settings) override;

 private:
  UrlOpener& opener_;
  Log* log_ = nullptr;
  bool told_ = false;
};

}  // namespace tessarine
