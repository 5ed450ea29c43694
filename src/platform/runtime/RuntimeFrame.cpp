#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "platform/facilities/AnalyticsSink.h"
#include "platform/facilities/Display.h"
#include "platform/facilities/SoundPlayer.h"
#include "platform/facilities/UrlOpener.h"
#include "platform/facilities/WebRequest.h"
#include "platform/runtime/OrthographicCamera.h"
#include "platform/runtime/RuntimeInternals.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SpriteNode.h"
#include "platform/runtime/TapRecognizer.h"
#include "platform/storage/FileSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPointerListener.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace tessarine {

// ---------------------------------------------------------------------------------------------------
// The frame

void Runtime::runFrame(float frameTime) {
  if (shutDown_) return;
  insideFrame_ = true;
  frameTime_ = frameTime;
  time_ += frameTime;
  ++frameCount_;

  runStartHooks();
  applyInput();
  runFrameSteps();
  runTimers();
  completeRequests();
  resumeRoutines(RoutineWait::NextFrame);
  draw();
  resumeRoutines(RoutineWait::EndOfFrame);
  flushDestruction();
  applySceneChange();
  insideFrame_ = false;
}

void Runtime::runStartHooks() {
  // Components that become active during a first-frame hook start in the same frame, in creation order.
  while (!startQueue_.empty()) {
    std::vector<Component*> waiting;
    waiting.swap(startQueue_);
    std::sort(waiting.begin(), waiting.end(), [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
    for (Component* component : waiting) {
      component->awaitingStart_ = false;
      if (component->started_ || component->destroyed_ || component->object_->destroyRequested_) continue;
      if (!component->live_) continue;  // deactivated again before its first frame: queued anew when live
      component->started_ = true;
      component->onStart();
    }
  }
}

void Runtime::runFrameSteps() {
  // Components created during the steps take their first step next frame.
  const std::size_t count = steppers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = steppers_[i];
    if (component->live_ && component->started_ && !component->object_->destroyRequested_) component->onFrame();
  }
}

void Runtime::applyInput() {
  input_.backPressed_ = false;
  input_.keysPressed_.clear();
  std::vector<InputEvent> events;
  events.swap(input_.queued_);
  for (const InputEvent& event : events) {
    switch (event.kind) {
      case InputKind::Back:
        input_.backPressed_ = true;
        break;
      case InputKind::KeyDown:
        input_.keysPressed_.push_back({event.key, event.modifiers});
        break;
      case InputKind::PointerDown:
        input_.pointerHeld_ = true;
        input_.pointerPosition_ = event.position;
        pressing_ = true;
        pressPosition_ = event.position;
        pressTime_ = time_;
        pressedUi_ = uiTargetAt(event.position);
        pressedTap_ = pressedUi_ ? nullptr : tapTargetAt(event.position);
        updateHover();
        break;
      case InputKind::PointerMove:
        input_.pointerPosition_ = event.position;
        updateHover();
        break;
      case InputKind::PointerUp:
        input_.pointerHeld_ = false;
        input_.pointerPosition_ = event.position;
        if (pressing_) dispatchTap(event.position);
        pressing_ = false;
        pressedUi_ = nullptr;
        pressedTap_ = nullptr;
        updateHover();
        break;
    }
  }
}

namespace {

UiButton* buttonAround(UiRect* rect) {
  for (SceneObject* step = rect ? &rect->object() : nullptr; step; step = step->parent()) {
    if (auto* button = step->get<UiButton>()) return button;
  }
  return nullptr;
}

}  // namespace

void Runtime::dispatchTap(Vec2 position) {
  if (pressedUi_) {
    UiButton* button = buttonAround(pressedUi_);
    if (button && buttonAround(uiTargetAt(position)) == button) button->press();
    return;
  }
  if (!pressedTap_) return;
  const float dx = position.x - pressPosition_.x;
  const float dy = position.y - pressPosition_.y;
  const float slop = kTapSlopInReferencePixels * uiScale();
  const bool still = dx * dx + dy * dy <= slop * slop;
  const bool quick = time_ - pressTime_ <= kTapMaxSeconds;
  if (still && quick && tapTargetAt(position) == pressedTap_) pressedTap_->raise({&pressedTap_->object(), position});
}

UiRect* Runtime::uiTargetAt(Vec2 position) const {
  UiRect* hit = nullptr;
  const float scale = uiScale();
  // The last element in drawing order that catches the pointer is the one on top.
  auto walk = [&](auto& self, SceneObject& object, const PixelRect& parentRect) -> void {
    if (!object.activeSelf_ || object.destroyRequested_) return;
    PixelRect rect = parentRect;
    if (object.uiRect_) {
      rect = object.uiRect_->rectWithin(parentRect, scale);
      const bool catches = object.uiButton_ || (object.uiImage_ && object.uiImage_->blocksPointer && object.uiImage_->enabled()) ||
                           (object.uiText_ && object.uiText_->blocksPointer && object.uiText_->enabled());
      if (catches && rect.contains(position)) hit = object.uiRect_;
    }
    for (const Transform* child : object.transform().children()) self(self, child->object(), rect);
  };
  for (const auto& object : objects_) {
    if (!object->parent()) walk(walk, *object, screenRect());
  }
  return hit;
}

TapRecognizer* Runtime::tapTargetAt(Vec2 position) const {
  const OrthographicCamera* camera = mainCamera();
  if (!camera) return nullptr;
  const Vec3 world = camera->screenToWorld(position);
  for (auto it = tapRecognizers_.rbegin(); it != tapRecognizers_.rend(); ++it) {
    TapRecognizer* recognizer = *it;
    if (recognizer->live_ && !recognizer->object_->destroyRequested_ && recognizer->contains(world)) return recognizer;
  }
  return nullptr;
}

void Runtime::updateHover() {
  std::vector<SceneObject*> now;
  for (UiPointerListener* listener : pointerListeners_) {
    if (!listener->live_ || listener->object_->destroyRequested_) continue;
    const UiRect* rect = listener->object_->uiRect_;
    if (rect && rect->screenRect().contains(input_.pointerPosition_)) now.push_back(listener->object_);
  }
  auto tell = [](SceneObject* object, bool entering) {
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
      auto* listener = dynamic_cast<UiPointerListener*>(object->components_[i].get());
      if (!listener || !listener->live_) continue;
      entering ? listener->onPointerEnter() : listener->onPointerExit();
    }
  };
  for (SceneObject* object : hovered_) {
    if (std::find(now.begin(), now.end(), object) == now.end()) tell(object, false);
  }
  for (SceneObject* object : now) {
    if (std::find(hovered_.begin(), hovered_.end(), object) == hovered_.end()) tell(object, true);
  }
  hovered_ = std::move(now);
}

}  // namespace tessarine
