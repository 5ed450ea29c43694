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
  moveKeyboardFocus();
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
  input_.pointerUsed_ = false;
  input_.keysPressed_.clear();
  std::vector<InputEvent> events;
  events.swap(input_.queued_);
  for (const InputEvent& event : events) {
    switch (event.kind) {
      case InputKind::Back:
        input_.backPressed_ = true;
        break;
      case InputKind::KeyDown:
        input_.keysPressed_.push_back({event.key, event.modifiers, false});
        break;
      case InputKind::PointerDown:
        pointerDown(event);
        break;
      case InputKind::PointerMove:
        input_.pointerUsed_ = true;
        input_.pointerPosition_ = event.position;
        if (pressing_ && !withinTapSlop(event.position)) pressWandered_ = true;
        updateHover();
        break;
      case InputKind::PointerUp:
        pointerUp(event);
        break;
      case InputKind::AccessiblePress:
      case InputKind::AccessibleFocus:
      case InputKind::AccessibleCellActivate:
      case InputKind::AccessibleCellFocus:
        applyAccessibleInput(event);
        break;
    }
  }
  recogniseLongPress();
}

void Runtime::pointerDown(const InputEvent& event) {
  input_.pointerUsed_ = true;
  input_.pointerPosition_ = event.position;
  if (event.button == PointerButton::Primary) input_.pointerHeld_ = true;
  // One press at a time: a second button going down while the first is held starts nothing.
  if (!pressing_) {
    pressing_ = true;
    pressButton_ = event.button;
    pressMarks_ = event.button == PointerButton::Middle || (event.button == PointerButton::Primary && event.modifiers.shift);
    pressWandered_ = false;
    pressPosition_ = event.position;
    pressTime_ = time_;
    pressedUi_ = uiTargetAt(event.position);
    pressedTap_ = pressedUi_ ? nullptr : tapTargetAt(event.position);
  }
  updateHover();
}

void Runtime::pointerUp(const InputEvent& event) {
  input_.pointerUsed_ = true;
  input_.pointerPosition_ = event.position;
  if (event.button == PointerButton::Primary) input_.pointerHeld_ = false;
  if (pressing_ && event.button == pressButton_) {
    if (pressMarks_ && !pressedUi_) {
      dispatchMarkTap(event.position);
    } else if (pressButton_ == PointerButton::Primary) {
      // A press that grew long in the very frame it ends is the other tap, not nothing.
      recogniseLongPress();
      dispatchTap(event.position);
    } else if (pressButton_ == PointerButton::Secondary) {
      dispatchOtherTap(event.position);
    }
    pressing_ = false;
    pressedUi_ = nullptr;
    pressedTap_ = nullptr;
  }
  updateHover();
}

bool Runtime::withinTapSlop(Vec2 position) const {
  const float dx = position.x - pressPosition_.x;
  const float dy = position.y - pressPosition_.y;
  const float slop = kTapSlopInReferencePixels * uiScale();
  return dx * dx + dy * dy <= slop * slop;
}

// A right click on a world object is its other tap; on the interface it presses nothing.
void Runtime::dispatchOtherTap(Vec2 position) {
  if (!pressedTap_ || !withinTapSlop(position) || tapTargetAt(position) != pressedTap_) return;
  pressedTap_->raiseOtherTap({&pressedTap_->object(), position});
}

// A middle click, or a Shift+click, on a world object is its mark tap; a Shift+click on the interface
// presses its button as a click does, and a middle click there presses nothing.
void Runtime::dispatchMarkTap(Vec2 position) {
  if (!pressedTap_ || !withinTapSlop(position) || tapTargetAt(position) != pressedTap_) return;
  pressedTap_->raiseMarkTap({&pressedTap_->object(), position});
}

// A finger (or the primary button) held still on a world object for longer than a tap may last is the
// other tap, at once, while it is still held; its release is then no tap.
void Runtime::recogniseLongPress() {
  if (!pressing_ || pressButton_ != PointerButton::Primary || pressMarks_ || !pressedTap_) return;
  if (time_ - pressTime_ <= kLongPressSeconds) return;
  TapRecognizer* target = pressedTap_;
  pressedTap_ = nullptr;
  const Vec2 position = input_.pointerPosition_;
  if (!pressWandered_ && withinTapSlop(position) && tapTargetAt(position) == target) target->raiseOtherTap({&target->object(), position});
}

UiButton* Runtime::buttonAround(const UiRect* rect) {
  for (SceneObject* step = rect ? &rect->object() : nullptr; step; step = step->parent()) {
    if (step->uiButton_) return step->uiButton_;
  }
  return nullptr;
}

void Runtime::dispatchTap(Vec2 position) {
  if (pressedUi_) {
    UiButton* button = buttonAround(pressedUi_);
    if (button && buttonAround(uiTargetAt(position)) == button) button->press();
    return;
  }
  if (!pressedTap_) return;
  const bool still = withinTapSlop(position);
  const bool quick = time_ - pressTime_ <= kTapMaxSeconds;
  if (still && quick && tapTargetAt(position) == pressedTap_) pressedTap_->raise({&pressedTap_->object(), position});
}

UiRect* Runtime::uiTargetAt(Vec2 position) const {
  UiRect* hit = nullptr;
  // The last element in drawing order that catches the pointer is the one on top.
  visitInterface([&](SceneObject& object, const PixelRect& rect) {
    if (catchesPointer(object) && rect.contains(position)) hit = object.uiRect_;
  });
  return hit;
}

bool Runtime::catchesPointer(const SceneObject& object) {
  return (object.uiButton_ && object.uiButton_->enabled()) || (object.uiImage_ && object.uiImage_->blocksPointer && object.uiImage_->enabled()) ||
         (object.uiText_ && object.uiText_->blocksPointer && object.uiText_->enabled());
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
