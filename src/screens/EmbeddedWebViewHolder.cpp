#include "screens/EmbeddedWebViewHolder.h"

#include "platform/facilities/WebView.h"

namespace tessarine {

// The holder has nothing to do per frame: the view draws and calls back on its own.
EmbeddedWebViewHolder::EmbeddedWebViewHolder() { skipFrameSteps(); }

EmbeddedWebViewHolder::~EmbeddedWebViewHolder() = default;

void EmbeddedWebViewHolder::adopt(std::unique_ptr<EmbeddedWebView> view) { view_ = std::move(view); }

// The native view closes with its object at the end of the frame, not later when the memory is freed,
// so that no page lingers over the next scene.
void EmbeddedWebViewHolder::onDestroy() { view_.reset(); }

}  // namespace tessarine
