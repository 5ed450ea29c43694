#pragma once

#include <memory>
#include <unordered_map>

#include "platform/facilities/WebView.h"

namespace tessarine {

// Embedded pages as frames of the page laid over the game at the given margins. The pages are served
// beside the game, so the page script can hand back any link that starts with the interception prefix
// instead of following it, and can run the view's scripts inside the frame.
class FrameWebViewFactory : public WebViewFactory {
 public:
  static constexpr const char* kInterceptionPrefix = "tessarine-app:";

  std::unique_ptr<EmbeddedWebView> create(WebViewCallbacks callbacks, const WebViewSettings& settings) override;
  // What the page reports about a frame (bridge::ViewEventCode): an intercepted address, an error, a page loaded.
  void deliver(int viewId, int kind, const std::string& text);

 private:
  class FrameView;
  friend class FrameView;
  int nextId_ = 1;
  std::unordered_map<int, FrameView*> views_;
};

}  // namespace tessarine
