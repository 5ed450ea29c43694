#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tessarine {

struct WebViewCallbacks {
  std::function<void(const std::string&)> onMessage;  // an intercepted address, without the prefix
  std::function<void(const std::string&)> onError;    // an error text
  std::function<void(const std::string&)> onLoaded;   // the address of a page that finished loading
};

struct WebViewSettings {
  bool transparent = true;
  std::string userAgent;
  bool preferNewerView = true;  // where the platform has two system web views
};

// A native web view laid over part of the screen. A new view is invisible until it is shown. It does not
// follow addresses that start with its interception prefix: it hands the rest of such an address to the
// message callback instead.
class EmbeddedWebView {
 public:
  virtual ~EmbeddedWebView() = default;
  // Pixels from each edge of the screen.
  virtual void setMargins(int left, int top, int right, int bottom) = 0;
  virtual void setVisible(bool visible) = 0;
  virtual bool visible() const = 0;
  virtual void load(const std::string& address) = 0;
  virtual void evaluate(const std::string& script) = 0;
  virtual std::string interceptionPrefix() const = 0;
};

class WebViewFactory {
 public:
  virtual ~WebViewFactory() = default;
  virtual std::unique_ptr<EmbeddedWebView> create(WebViewCallbacks callbacks, const WebViewSettings& settings) = 0;
  // A page is likely to be wanted soon (the player opened the menu that leads to the pages): a factory
  // that starts its web engine only when needed may start it now, so that the page shows at once.
  virtual void prepare() {}
};

}  // namespace tessarine
