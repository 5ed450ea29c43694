#pragma once

// What the runtime's source files share and nothing else sees: the records of routines, timers and
// pending requests, and the visit of an object's subtree.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/facilities/WebRequest.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/TapRecognizer.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiRect.h"

namespace tessarine {

// A tap is a press and a release on the same target, no further apart than this and no longer.
constexpr float kTapSlopInReferencePixels = 24.0F;
constexpr double kTapMaxSeconds = kLongPressSeconds;

// The keyboard focus ring around a button, in reference pixels beyond its edge, and its colours: a warm
// ring over a dark gap, visible on light plates, on the warm next-level button and on the dark bars.
constexpr float kFocusRingOuter = 9.0F;
constexpr float kFocusRingGap = 4.0F;
constexpr float kFocusFrameWidth = 4.0F;  // the frame around a button without a plate
constexpr Color kFocusRingColor{1.0F, 0.76F, 0.22F, 1.0F};
constexpr Color kFocusGapColor{0.03F, 0.08F, 0.14F, 1.0F};

// Hooks run during the visit may attach or detach children: the children are read by index, so the
// visit stays within the list as it is at each step.
template <typename Visit>
void visitPreOrder(SceneObject& object, const Visit& visit) {
  visit(object);
  const std::vector<Transform*>& children = object.transform().children();
  for (std::size_t i = 0; i < children.size(); ++i) visitPreOrder(children[i]->object(), visit);
}

struct Runtime::RoutineState {
  Component* owner = nullptr;
  Routine::Handle handle;
  bool finished = false;
};

struct Runtime::Timer {
  Component* owner = nullptr;
  std::string name;
  double due = 0.0;
  float period = 0.0F;
  std::function<void()> action;
  bool cancelled = false;
};

struct Runtime::PendingRequest {
  std::shared_ptr<WebRequest> request;
  std::uint64_t startedOnFrame = 0;
};

// Visits every live object of the interface tree that has a rectangle, in drawing order (so the last
// one visited at a point is the one on top), with that rectangle on the screen.
template <typename Visit>
void Runtime::visitInterface(const Visit& visit) const {
  const float scale = uiScale();
  auto walk = [&](auto& self, SceneObject& object, const PixelRect& parentRect) -> void {
    if (!object.activeSelf_ || object.destroyRequested_) return;
    PixelRect rect = parentRect;
    if (object.uiRect_) {
      rect = object.uiRect_->rectWithin(parentRect, scale);
      visit(object, rect);
    }
    for (const Transform* child : object.transform().children()) self(self, child->object(), rect);
  };
  for (const auto& object : objects_) {
    if (!object->parent()) walk(walk, *object, screenRect());
  }
}

}  // namespace tessarine
