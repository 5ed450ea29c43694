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
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiImage.h"
#include "platform/runtime/UiPointerListener.h"
#include "platform/runtime/UiRect.h"
#include "platform/runtime/UiText.h"
#include "platform/storage/FileSystem.h"

namespace tessarine {

// ---------------------------------------------------------------------------------------------------
// The frame

void Runtime::runFrame(float frameTime) { stepFrame(frameTime, true); }

void Runtime::runUnseenFrame(float frameTime) { stepFrame(frameTime, false); }

void Runtime::stepFrame(float frameTime, bool drawn) {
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
  if (drawn) {
    draw();
    drawnTime_ = time_;
  }
  resumeRoutines(RoutineWait::EndOfFrame);
  flushDestruction();
  applySceneChange();
  insideFrame_ = false;
}

// A request the platform's fetcher holds is answered between frames, and the answer wakes a sleeping
// loop: until then neither it nor the routine waiting for it needs a step. One still to be handed out
// or read from the disk, or answered and not yet handed back, does (and so does any routine waiting
// for it to be handed out, through the request itself).
bool Runtime::routineOrRequestNeedsAStep() const {
  const bool requestDue = std::any_of(requests_.begin(), requests_.end(),
                                      [](const auto& pending) { return !pending->handedOut || pending->request->done(); });
  const bool routineDue = std::any_of(routines_.begin(), routines_.end(), [](const auto& routine) {
    if (!routine->handle) return true;  // finished in this step, cleared in the next
    const auto& promise = routine->handle.promise();
    return !(promise.wait == RoutineWait::Request && promise.request && !promise.request->done());
  });
  return requestDue || routineDue;
}

FrameDemand Runtime::frameDemand() const {
  const bool waiting = !input_.queued_.empty() || !startQueue_.empty() || routineOrRequestNeedsAStep() || !presses_.empty() ||
                       pendingScene_.has_value() || !destroyQueue_.empty();
  if (waiting) return FrameDemand::nextFrame();
  FrameDemand demand = FrameDemand::followsOthers();
  for (const auto& timer : timers_) {
    if (!timer->cancelled) demand = demand.earliest(FrameDemand::atTime(timer->due));
  }
  for (const Component* component : steppers_) {
    if (!component->live_ || !component->started_ || component->object_->destroyRequested_ || component->stepsForNothing_) continue;
    demand = demand.earliest(component->frameDemand());
    if (demand.at <= time_) break;  // nothing can come sooner
  }
  return demand;
}

FrameDemand Runtime::steadyTurnDemand(float degreesPerSecond, float radius) const {
  const OrthographicCamera* camera = mainCamera();
  if (degreesPerSecond == 0.0F || platform_.display.turnsSteadyPicturesItself() || !camera || camera->halfHeight <= 0.0F) {
    return FrameDemand::followsOthers();
  }
  const ScreenSize screen = screenSize();
  const double pixelsPerUnit = static_cast<double>(screen.height) / (2.0 * camera->halfHeight);
  const double halfDiagonal = 0.5 * std::hypot(static_cast<double>(screen.width), static_cast<double>(screen.height));
  const double radiusInPixels = std::max(1.0, std::min(halfDiagonal, static_cast<double>(radius) * pixelsPerUnit));
  constexpr double kDegreesPerRadian = 57.29577951308232;
  const double secondsPerStep = steadyTurnStepPixels_ * kDegreesPerRadian /
                                (radiusInPixels * std::abs(static_cast<double>(degreesPerSecond)));
  return FrameDemand::shownAloneAt(drawnTime_ + secondsPerStep);
}

bool Runtime::displayCountsSeconds() const { return platform_.display.countsSecondsItself(); }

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
      case InputKind::Back: input_.backPressed_ = true; break;
      case InputKind::KeyDown: input_.keysPressed_.push_back({event.key, event.modifiers, false}); break;
      case InputKind::PointerDown: pointerDown(event); break;
      case InputKind::PointerMove: pointerMove(event); break;
      case InputKind::PointerUp: pointerUp(event); break;
      case InputKind::AccessiblePress:
      case InputKind::AccessibleFocus:
      case InputKind::AccessibleCellActivate:
      case InputKind::AccessibleCellFocus: applyAccessibleInput(event); break;
    }
  }
  for (Press& press : presses_) recogniseLongPress(press);
}

Runtime::Press* Runtime::pressOf(int pointer) {
  const auto found = std::find_if(presses_.begin(), presses_.end(), [pointer](const Press& press) { return press.pointer == pointer; });
  return found == presses_.end() ? nullptr : &*found;
}

void Runtime::pointerDown(const InputEvent& event) {
  input_.pointerUsed_ = true;
  input_.pointerPosition_ = event.position;
  if (event.button == PointerButton::Primary) input_.pointerHeld_ = true;
  // One press per pointer: a second mouse button going down while the first is held starts nothing.
  if (!pressOf(event.pointer)) {
    Press press;
    press.pointer = event.pointer;
    press.button = event.button;
    press.position = event.position;
    press.current = event.position;
    press.time = time_;
    press.marks = event.button == PointerButton::Middle || (event.button == PointerButton::Primary && event.modifiers.shift);
    press.ui = uiTargetAt(event.position);
    press.tap = press.ui ? nullptr : tapTargetAt(event.position);
    presses_.push_back(press);
  }
  updateHover();
}

void Runtime::pointerMove(const InputEvent& event) {
  input_.pointerUsed_ = true;
  input_.pointerPosition_ = event.position;
  if (Press* press = pressOf(event.pointer)) {
    press->current = event.position;
    if (!withinTapSlop(*press, event.position)) press->wandered = true;
  }
  updateHover();
}

void Runtime::pointerUp(const InputEvent& event) {
  input_.pointerUsed_ = true;
  input_.pointerPosition_ = event.position;
  Press* press = pressOf(event.pointer);
  if (press && event.button == press->button) {
    press->current = event.position;
    if (press->marks && !press->ui) {
      dispatchMarkTap(*press, event.position);
    } else if (press->button == PointerButton::Primary) {
      // A press that grew long in the very frame it ends is the other tap, not nothing.
      recogniseLongPress(*press);
      dispatchTap(*press, event.position);
    } else if (press->button == PointerButton::Secondary) {
      dispatchOtherTap(*press, event.position);
    }
    // The press ends; the other pointers' presses go on.
    std::erase_if(presses_, [pointer = event.pointer](const Press& other) { return other.pointer == pointer; });
  }
  if (event.button == PointerButton::Primary) {
    input_.pointerHeld_ = std::any_of(presses_.begin(), presses_.end(),
                                      [](const Press& other) { return other.button == PointerButton::Primary; });
  }
  updateHover();
}

bool Runtime::withinTapSlop(const Press& press, Vec2 position) const {
  const float dx = position.x - press.position.x;
  const float dy = position.y - press.position.y;
  const float slop = kTapSlopInReferencePixels * uiScale();
  return dx * dx + dy * dy <= slop * slop;
}

// A right click on a world object is its other tap; on the interface it presses nothing.
void Runtime::dispatchOtherTap(const Press& press, Vec2 position) {
  if (!press.tap || !withinTapSlop(press, position) || tapTargetAt(position) != press.tap) return;
  press.tap->raiseOtherTap({&press.tap->object(), position});
}

// A middle click, or a Shift+click, on a world object is its mark tap; a Shift+click on the interface
// presses its button as a click does, and a middle click there presses nothing.
void Runtime::dispatchMarkTap(const Press& press, Vec2 position) {
  if (!press.tap || !withinTapSlop(press, position) || tapTargetAt(position) != press.tap) return;
  press.tap->raiseMarkTap({&press.tap->object(), position});
}

// A finger (or the primary button) held still on a world object for longer than a tap may last is the
// other tap, at once, while it is still held; its release is then no tap.
void Runtime::recogniseLongPress(Press& press) {
  if (press.button != PointerButton::Primary || press.marks || !press.tap) return;
  if (time_ - press.time <= kLongPressSeconds) return;
  TapRecognizer* target = press.tap;
  press.tap = nullptr;
  const Vec2 position = press.current;
  if (!press.wandered && withinTapSlop(press, position) && tapTargetAt(position) == target)
    target->raiseOtherTap({&target->object(), position});
}

UiButton* Runtime::buttonAround(const UiRect* rect) {
  for (SceneObject* step = rect ? &rect->object() : nullptr; step; step = step->parent()) {
    if (step->uiButton_) return step->uiButton_;
  }
  return nullptr;
}

void Runtime::dispatchTap(const Press& press, Vec2 position) {
  if (press.ui) {
    UiButton* button = buttonAround(press.ui);
    if (button && buttonAround(uiTargetAt(position)) == button) button->press();
    return;
  }
  if (!press.tap) return;
  const bool still = withinTapSlop(press, position);
  const bool quick = time_ - press.time <= kTapMaxSeconds;
  if (still && quick && tapTargetAt(position) == press.tap) press.tap->raise({&press.tap->object(), position});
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
  return (object.uiButton_ && object.uiButton_->enabled()) ||
         (object.uiImage_ && object.uiImage_->blocksPointer && object.uiImage_->enabled()) ||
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
