#pragma once

#include <memory>

#include "platform/runtime/Component.h"

namespace tessarine {

class EmbeddedWebView;

// Carries a platform web view on a scene object, so that the native view lives exactly as long as the
// object: it closes when the object is destroyed with its scene.
class EmbeddedWebViewHolder : public Component {
 public:
  EmbeddedWebViewHolder();
  ~EmbeddedWebViewHolder() override;

  void adopt(std::unique_ptr<EmbeddedWebView> view);
  // Null until a view was adopted, and again once the object is destroyed.
  EmbeddedWebView* view() const { return view_.get(); }

 protected:
  void onDestroy() override;

 private:
  std::unique_ptr<EmbeddedWebView> view_;
};

}  // namespace tessarine
