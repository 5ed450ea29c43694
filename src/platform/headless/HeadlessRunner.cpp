/*
 * Drives a Runtime on the headless platform without a window or an event loop. The input methods
 * only queue events, so the caller must run a frame before the game can respond; longPress runs
 * frames itself, but its release still waits for the next one. Time passes either in frames of a
 * given length (frame, frames, runFor) or through a FramePacer on a clock that runPaced moves by
 * hand. The accessible methods look up their targets in the last recorded frame.
 */
#include "platform/headless/HeadlessRunner.h"

#include <algorithm>

#include "platform/runtime/OrthographicCamera.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/TapRecognizer.h"
#include "platform/runtime/UiRect.h"

namespace tessarine {

HeadlessRunner::HeadlessRunner(HeadlessOptions options) : platform_(options.width, options.height) {
  RuntimeOptions runtimeOptions;
  runtimeOptions.folders = options.folders;
  runtimeOptions.echoLog = options.echoLog;
  Platform platform = platform_.platform();
  // Must be set before the Runtime is made, because the Runtime is given this local struct.
  platform.addresses = options.addresses;
  runtime_ = std::make_unique<Runtime>(platform, runtimeOptions);
  if (options.registerScenes) options.registerScenes(runtime_->scenes());
  platform_.display.setRecording(options.record);
  // Runs inside present, while the objects still exist. An inactive object hides its whole
  // subtree, and a parent is listed before its children.
  platform_.display.setAnnotator([this](FrameRecord& record) {
    for (SceneObject* root : runtime_->rootObjects()) {
      // A lambda cannot name itself, so it is passed to itself as the first argument in order to
      // recurse.
      auto visit = [&](auto& self, SceneObject& object) -> void {
        if (!object.activeSelf()) return;
        record.activeObjects.push_back(object.name());
        for (SceneObject* child : object.children()) self(self, *child);
      };
      visit(visit, *root);
    }
  });
}

HeadlessRunner::~HeadlessRunner() { runtime_->shutdown(); }

void HeadlessRunner::frame(float frameTime) { runtime_->runFrame(frameTime); }

void HeadlessRunner::frames(int count, float frameTime) {
  for (int i = 0; i < count; ++i) frame(frameTime);
}

// Rounds up to whole frames: 1 second in frames of 0.3 runs four. The frame time must be positive,
// or the loop would not end.
void HeadlessRunner::runFor(float seconds, float frameTime) {
  for (float elapsed = 0.0F; elapsed < seconds; elapsed += frameTime) frame(frameTime);
}

// Jumps the clock from one wake to the next without sleeping, and returns the sum of what the
// pacer's advance reports.
int HeadlessRunner::runPaced(double seconds) {
  // Made on first use and kept, so that the pacing carries on from one call to the next.
  if (!pacer_) pacer_ = std::make_unique<FramePacer>(*runtime_, clock_);
  const double end = clock_ + seconds;
  pacedWakes_ = 0;
  if (runtime_->paused()) {
    // A paused application runs no frames; the time away is no frame time.
    clock_ = end;
    pacer_->restart(clock_);
    return 0;
  }
  int drawn = 0;
  // The small tolerance admits a wake that is due exactly at the end but lands just past it by
  // rounding.
  for (double wake = pacer_->nextWake(); wake <= end + 1e-9 && !runtime_->quitRequested(); wake = pacer_->nextWake()) {
    // A wake may already lie in the past; the clock must not run backwards.
    clock_ = std::max(clock_, wake);
    // The closing advance after the loop is not counted as a wake.
    ++pacedWakes_;
    drawn += pacer_->advance(clock_);
  }
  // Set to the exact end and not the last wake, so that successive calls add up: two of 0.5
  // seconds move the clock by 1.
  clock_ = end;
  // Every step due by the end runs, so that input queued next counts in the step after it.
  drawn += pacer_->advance(clock_);
  return drawn;
}

void HeadlessRunner::pointerDown(Vec2 pixels) { runtime_->input().queue({InputKind::PointerDown, pixels}); }
void HeadlessRunner::pointerMove(Vec2 pixels) { runtime_->input().queue({InputKind::PointerMove, pixels}); }
void HeadlessRunner::pointerUp(Vec2 pixels) { runtime_->input().queue({InputKind::PointerUp, pixels}); }

void HeadlessRunner::tap(Vec2 pixels) {
  pointerDown(pixels);
  pointerUp(pixels);
}

// Without a camera this gives (0, 0), which is also a real pixel, so tapWorld checks for the
// camera itself.
Vec2 HeadlessRunner::pixelsOf(Vec3 world) const {
  const OrthographicCamera* camera = runtime_->mainCamera();
  if (!camera) return {};
  const Vec3 pixels = camera->worldToScreen(world);
  return {pixels.x, pixels.y};
}

void HeadlessRunner::tapWorld(Vec3 world) {
  if (!runtime_->mainCamera()) return;
  tap(pixelsOf(world));
}

void HeadlessRunner::tapObject(const SceneObject& object) { tapWorld(object.transform().position()); }

// True means that a tap was queued at the centre of the rectangle, not that the element reacted;
// an object without a UiRect gives false.
bool HeadlessRunner::tapUi(const std::string& objectName) {
  SceneObject* object = runtime_->find(objectName);
  const UiRect* rect = object ? object->get<UiRect>() : nullptr;
  if (!rect) return false;
  tap(rect->screenRect().center());
  return true;
}

void HeadlessRunner::back() { runtime_->input().queue({InputKind::Back, {}}); }

void HeadlessRunner::rightClick(Vec2 pixels) {
  runtime_->input().queue({InputKind::PointerDown, pixels, PointerButton::Secondary});
  runtime_->input().queue({InputKind::PointerUp, pixels, PointerButton::Secondary});
}

void HeadlessRunner::rightClickObject(const SceneObject& object) { rightClick(pixelsOf(object.transform().position())); }

void HeadlessRunner::middleClick(Vec2 pixels) {
  runtime_->input().queue({InputKind::PointerDown, pixels, PointerButton::Middle});
  runtime_->input().queue({InputKind::PointerUp, pixels, PointerButton::Middle});
}

void HeadlessRunner::middleClickObject(const SceneObject& object) { middleClick(pixelsOf(object.transform().position())); }

void HeadlessRunner::shiftClick(Vec2 pixels) {
  constexpr KeyModifiers kShift{true, false};
  runtime_->input().queue({InputKind::PointerDown, pixels, PointerButton::Primary, Key::None, kShift});
  runtime_->input().queue({InputKind::PointerUp, pixels, PointerButton::Primary, Key::None, kShift});
}

void HeadlessRunner::shiftClickObject(const SceneObject& object) { shiftClick(pixelsOf(object.transform().position())); }

// The first frame takes in the press before the holding time is counted, so the pointer stays down
// for at least kLongPressSeconds after it.
void HeadlessRunner::longPress(Vec2 pixels) {
  pointerDown(pixels);
  frame();
  runFor(static_cast<float>(kLongPressSeconds));
  pointerUp(pixels);
}

void HeadlessRunner::longPressObject(const SceneObject& object) { longPress(pixelsOf(object.transform().position())); }

// Queues the key going down only; no release follows.
void HeadlessRunner::key(Key pressed, KeyModifiers modifiers) {
  InputEvent event;
  event.kind = InputKind::KeyDown;
  event.key = pressed;
  event.modifiers = modifiers;
  runtime_->input().queue(event);
}

namespace {

// The event names its target by the node id from the given frame, so a button that frame did not
// tell of gives false and queues nothing.
bool queueForButton(Runtime& runtime, const FrameRecord& frame, const std::string& name, InputKind kind) {
  const RecordedAccessible* button = frame.accessibleNamed(AccessibleNode::Role::Button, name);
  if (!button) return false;
  InputEvent event;
  event.kind = kind;
  event.target = button->node.id;
  runtime.input().queue(event);
  return true;
}

bool queueForCell(Runtime& runtime, const FrameRecord& frame, std::int32_t column, std::int32_t row, InputKind kind) {
  for (const RecordedAccessible& each : frame.accessible) {
    if (each.node.role != AccessibleNode::Role::Grid) continue;
    // The first grid decides: a cell outside it fails without a look at later grids. Cells count
    // from 0, so 8 columns allow 0 to 7.
    if (column < 0 || column >= each.node.columns || row < 0 || row >= each.node.rows) return false;
    InputEvent event;
    event.kind = kind;
    event.target = each.node.id;
    event.column = column;
    event.row = row;
    runtime.input().queue(event);
    return true;
  }
  return false;
}

}  // namespace

bool HeadlessRunner::pressAccessible(const std::string& buttonName) {
  return queueForButton(*runtime_, lastFrame(), buttonName, InputKind::AccessiblePress);
}

bool HeadlessRunner::focusAccessible(const std::string& buttonName) {
  return queueForButton(*runtime_, lastFrame(), buttonName, InputKind::AccessibleFocus);
}

bool HeadlessRunner::activateCell(std::int32_t column, std::int32_t row) {
  return queueForCell(*runtime_, lastFrame(), column, row, InputKind::AccessibleCellActivate);
}

bool HeadlessRunner::focusCell(std::int32_t column, std::int32_t row) {
  return queueForCell(*runtime_, lastFrame(), column, row, InputKind::AccessibleCellFocus);
}

// Shuts down at once, without another frame. The destructor calls shutdown again, so shutdown must
// bear a second call.
void HeadlessRunner::quit() {
  runtime_->quit();
  runtime_->shutdown();
}

}  // namespace tessarine
