/*
 * Tests whether a point lies on the object and passes each kind of tap to its own list of
 * handlers, in the order they subscribed.
 */
#include "platform/runtime/TapRecognizer.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/SceneObject.h"

namespace tessarine {

void TapRecognizer::unsubscribe(const void* key) {
  std::erase_if(handlers_, [key](const auto& entry) { return entry.first == key; });
  std::erase_if(otherTapHandlers_, [key](const auto& entry) { return entry.first == key; });
  std::erase_if(markTapHandlers_, [key](const auto& entry) { return entry.first == key; });
}

bool TapRecognizer::contains(Vec3 world) const {
  // Working in local units makes the target follow the object's rotation and scale: a half extent
  // of 0.5 at scale 2 reaches 1 world unit to each side. Depth is ignored.
  const Vec3 local = object().transform().inverseTransformPoint(world);
  return std::fabs(local.x) <= halfExtents.x && std::fabs(local.y) <= halfExtents.y;
}

void TapRecognizer::raise(const TapEvent& event) {
  // A handler may unsubscribe while the event runs, so work on a copy.
  const auto handlers = handlers_;
  for (const auto& [key, handler] : handlers) handler(event);
}

void TapRecognizer::raiseOtherTap(const TapEvent& event) {
  // Because of the copy, a handler removed or added during the event changes only later events.
  const auto handlers = otherTapHandlers_;
  for (const auto& [key, handler] : handlers) handler(event);
}

void TapRecognizer::raiseMarkTap(const TapEvent& event) {
  const auto handlers = markTapHandlers_;
  for (const auto& [key, handler] : handlers) handler(event);
}

}  // namespace tessarine
