#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace tessarine {

// A press held still on an object for longer than this is a long press. It is the longest a tap may
// last, so that every press short enough to be a tap stays one, as it was before the other turn.
constexpr double kLongPressSeconds = 0.6;

struct TapEvent {
  SceneObject* sender = nullptr;
  Vec2 screenPosition;
};

// Recognises taps on its object: a press and a release on the same object, short and still. Touches
// are hit-tested against a rectangle of `halfExtents` around the object's origin, in local units.
// Beside the tap it raises the other tap: a click of the secondary (right) mouse button, or a long press
// (held still on the object for kLongPressSeconds); a long press gives no tap when it is released.
// And the mark tap: a click of the middle mouse button, or a primary click with Shift held.
class TapRecognizer : public Component {
 public:
  TapRecognizer() { skipFrameSteps(); }

  using Handler = std::function<void(const TapEvent&)>;

  Vec2 halfExtents{0.5F, 0.5F};

  // Handlers are known by a key (usually the subscribing component) so that they can unsubscribe.
  void subscribe(const void* key, Handler handler) { handlers_.emplace_back(key, std::move(handler)); }
  // The other tap: a right click or a long press.
  void subscribeOtherTap(const void* key, Handler handler) { otherTapHandlers_.emplace_back(key, std::move(handler)); }
  // The mark tap: a middle click or a Shift+click.
  void subscribeMarkTap(const void* key, Handler handler) { markTapHandlers_.emplace_back(key, std::move(handler)); }
  // Unsubscribes the key from every event.
  void unsubscribe(const void* key);
  std::size_t subscriberCount() const { return handlers_.size(); }

  bool contains(Vec3 world) const;
  void raise(const TapEvent& event);
  void raiseOtherTap(const TapEvent& event);
  void raiseMarkTap(const TapEvent& event);

 private:
  std::vector<std::pair<const void*, Handler>> handlers_;
  std::vector<std::pair<const void*, Handler>> otherTapHandlers_;
  std::vector<std::pair<const void*, Handler>> markTapHandlers_;
};

}  // namespace tessarine
