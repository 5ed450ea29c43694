#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/facilities/WebView.h"

namespace tessarine {

class DeferredView;

// Web views that cost nothing until a page is wanted. A view made here is a stand-in that keeps its
// margins and visibility; the first page it loads (or the first time it is shown) makes the real view,
// from the factory that `choose` gives then, once for all views, and the stand-in hands everything on to
// it from then on. So a game that never opens its about page never starts the web engine (GTK and WebKit
// take some 80 MB of memory and a process of their own).
class DeferredWebViewFactory : public WebViewFactory {
 public:
  using Chooser = std::function<WebViewFactory&()>;
  explicit DeferredWebViewFactory(Chooser choose) : choose_(std::move(choose)) {}

  std::unique_ptr<EmbeddedWebView> create(WebViewCallbacks callbacks, const WebViewSettings& settings) override;
  // Starts the web engine and makes the real view of every stand-in there is.
  void prepare() override;
  // The factory chosen, once a view has needed one.
  WebViewFactory* chosen() const { return chosen_; }
  WebViewFactory& choose();

 private:
  friend class DeferredView;
  Chooser choose_;
  WebViewFactory* chosen_ = nullptr;
  std::vector<DeferredView*> views_;  // the stand-ins alive, to be made real by prepare()
};

}  // namespace tessarine
