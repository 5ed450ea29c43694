#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace tessarine {

struct TapEvent {
  SceneObject* sender = nullptr;
  Vec2 screenPosition;
};

// Recognises taps on its object: a press and a release on the same object, short and still. Touches
// are hit-tested against a rectangle of `halfExtents` around the object's origin, in local units.
class TapRecognizer : public Component {
 public:
  TapRecognizer() { skipFrameSteps(); }

  using Handler = std::function<void(const TapEvent&)>;

  Vec2 halfExtents{0.5F, 0.5F};

  // Handlers are known by a key (usually the subscribing component) so that they can unsubscribe.
  void subscribe(const void* key, Handler handler) { handlers_.emplace_back(key, std::move(handler)); }
  void unsubscribe(const void* key);
  std::size_t subscriberCount() const { return handlers_.size(); }

  bool contains(Vec3 world) const;
  void raise(const TapEvent& event);

 private:
  std::vector<std::pair<const void*, Handler>> handlers_;
};

}  // namespace tessarine
