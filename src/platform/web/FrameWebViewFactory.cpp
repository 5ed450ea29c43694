/*
 * Gives each embedded web view a frame in the page, tied together by a number. Calls on a view go
 * out to the page script with that number, and reports from the page come back through the
 * factory, which looks up the view and hands them to its callbacks. The caller owns the view while
 * the factory keeps a plain pointer to it, so the factory has to outlive its views.
 */
#include "platform/web/FrameWebViewFactory.h"

#include "platform/web/BridgeCodes.h"
#include "platform/web/WebBridge.h"

namespace tessarine {

class FrameWebViewFactory::FrameView : public EmbeddedWebView {
 public:
  FrameView(FrameWebViewFactory& owner, int id, WebViewCallbacks callbacks) : owner_(owner), id_(id), callbacks_(std::move(callbacks)) {}
  // Leaves the table before the frame goes, so a later report for this number finds no view.
  ~FrameView() override {
    owner_.views_.erase(id_);
    tsr_view_destroy(id_);
  }
  FrameView(const FrameView&) = delete;
  FrameView& operator=(const FrameView&) = delete;

  void setMargins(int left, int top, int right, int bottom) override { tsr_view_margins(id_, left, top, right, bottom); }
  void setVisible(bool visible) override {
    visible_ = visible;
    tsr_view_visible(id_, visible ? 1 : 0);
  }
  bool visible() const override { return visible_; }
  void load(const std::string& address) override { tsr_view_load(id_, address.c_str()); }
  void evaluate(const std::string& script) override { tsr_view_evaluate(id_, script.c_str()); }
  std::string interceptionPrefix() const override { return kInterceptionPrefix; }

  void deliver(int kind, const std::string& text) const {
    using bridge::ViewEventCode;
    // Any kind other than Message or Error ends up at onLoaded.
    const auto& callback = kind == static_cast<int>(ViewEventCode::Message) ? callbacks_.onMessage
                           : kind == static_cast<int>(ViewEventCode::Error) ? callbacks_.onError
                                                                            : callbacks_.onLoaded;
    if (callback) callback(text);
  }

 private:
  FrameWebViewFactory& owner_;
  int id_;
  WebViewCallbacks callbacks_;
  bool visible_ = false;
};

std::unique_ptr<EmbeddedWebView> FrameWebViewFactory::create(WebViewCallbacks callbacks, const WebViewSettings& settings) {
  // Numbers count up from 1 and are not reused, so a late report cannot reach a newer view.
  const int id = nextId_++;
  tsr_view_create(id, settings.transparent ? 1 : 0, kInterceptionPrefix);
  auto view = std::make_unique<FrameView>(*this, id, std::move(callbacks));
  views_[id] = view.get();
  return view;
}

void FrameWebViewFactory::deliver(int viewId, int kind, const std::string& text) {
  const auto found = views_.find(viewId);
  if (found != views_.end()) found->second->deliver(kind, text);
}

}  // namespace tessarine
