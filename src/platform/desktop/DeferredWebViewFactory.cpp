#include "platform/desktop/DeferredWebViewFactory.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace tessarine {

class DeferredView : public EmbeddedWebView {
 public:
  DeferredView(DeferredWebViewFactory& factory, WebViewCallbacks callbacks, WebViewSettings settings)
      : factory_(factory), callbacks_(std::move(callbacks)), settings_(std::move(settings)) {
    factory_.views_.push_back(this);
  }
  ~DeferredView() override { std::erase(factory_.views_, this); }
  DeferredView(const DeferredView&) = delete;
  DeferredView& operator=(const DeferredView&) = delete;

  void setMargins(int left, int top, int right, int bottom) override {
    margins_ = {left, top, right, bottom};
    if (real_) real_->setMargins(left, top, right, bottom);
  }
  void setVisible(bool visible) override {
    visible_ = visible;
    if (visible) makeReal();
    if (real_) real_->setVisible(visible);
  }
  bool visible() const override { return visible_; }
  void load(const std::string& address) override {
    makeReal();
    if (real_) real_->load(address);
  }
  // A script for a page that has not been asked for has nothing to run in.
  void evaluate(const std::string& script) override {
    if (real_) real_->evaluate(script);
  }
  // Known once the view is made: the game asks for it when a page has loaded.
  std::string interceptionPrefix() const override { return real_ ? real_->interceptionPrefix() : std::string(); }

  void makeReal() {
    if (real_ || made_) return;
    made_ = true;
    real_ = factory_.choose().create(std::move(callbacks_), settings_);
    if (!real_) return;
    if (margins_) real_->setMargins((*margins_)[0], (*margins_)[1], (*margins_)[2], (*margins_)[3]);
  }

  DeferredWebViewFactory& factory_;
  WebViewCallbacks callbacks_;
  WebViewSettings settings_;
  std::optional<std::array<int, 4>> margins_;
  bool visible_ = false;
  bool made_ = false;
  std::unique_ptr<EmbeddedWebView> real_;
};

WebViewFactory& DeferredWebViewFactory::choose() {
  if (!chosen_) chosen_ = &choose_();
  return *chosen_;
}

void DeferredWebViewFactory::prepare() {
  choose();
  // Made real in turn; making one adds no stand-in, so the list stays as it is.
  for (DeferredView* view : std::vector<DeferredView*>(views_)) view->makeReal();
}

std::unique_ptr<EmbeddedWebView> DeferredWebViewFactory::create(WebViewCallbacks callbacks, const WebViewSettings& settings) {
  return std::make_unique<DeferredView>(*this, std::move(callbacks), settings);
}

}  // namespace tessarine
