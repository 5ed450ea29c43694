#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/runtime/FramePacer.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Folders.h"

namespace tessarine {

class SceneObject;

struct HeadlessOptions {
  int width = 540;
  int height = 960;
  Folders folders;
  // Registers the scenes the run may load.
  std::function<void(SceneCatalog&)> registerScenes;
  bool record = true;
  bool echoLog = false;
  // What answers addresses that are no file (a test's stand-in for the browser's fetch); none by
  // default, so that such requests fail as on the desktop.
  AddressFetcher* addresses = nullptr;
};

// Runs the real runtime and scenes without a window: frames with scripted frame times, scripted input
// (taps, right clicks, middle clicks, Shift+clicks, long presses, keys, pointer, back key, pause, resume, quit) and a record of what
// each frame showed.
class HeadlessRunner {
 public:
  explicit HeadlessRunner(HeadlessOptions options);
  ~HeadlessRunner();
  HeadlessRunner(const HeadlessRunner&) = delete;
  HeadlessRunner& operator=(const HeadlessRunner&) = delete;

  Runtime& runtime() { return *runtime_; }
  HeadlessPlatform& platform() { return platform_; }
  Log& log() { return runtime_->log(); }

  void start(const std::string& sceneName) { runtime_->start(sceneName); }
  static constexpr float kFrameTime = 1.0F / 60.0F;
  void frame(float frameTime = kFrameTime);
  void frames(int count, float frameTime = kFrameTime);
  // Runs frames until `seconds` of frame time have passed.
  void runFor(float seconds, float frameTime = kFrameTime);

  // The loop as the desktop and the browser run it, on a clock of the test's own: steps of 1/60 s,
  // drawn only when something can look different, asleep otherwise, the missed steps run on waking.
  // Lets `seconds` pass on that clock, running every step due by then, and returns how many frames
  // were drawn; input queued before it counts in its first step. Frames run with frame() meanwhile are frames of their own.
  int runPaced(double seconds);
  // How often the paced loop woke during the last runPaced.
  int pacedWakes() const { return pacedWakes_; }

  // Input for the next frame. Positions are screen pixels, y from the bottom edge.
  void pointerDown(Vec2 pixels);
  void pointerMove(Vec2 pixels);
  void pointerUp(Vec2 pixels);
  void tap(Vec2 pixels);
  void tapWorld(Vec3 world);
  // The screen pixel of a world point under the main camera (the origin without one).
  Vec2 pixelsOf(Vec3 world) const;
  void tapObject(const SceneObject& object);
  // Taps the middle of the named active object's user-interface rectangle; false when there is none.
  bool tapUi(const std::string& objectName);
  void back();
  // The other turn: a right click (secondary press and release at one point), for the next frame.
  void rightClick(Vec2 pixels);
  void rightClickObject(const SceneObject& object);
  // The mark tap: a middle click, or a Shift+click (a primary press and release with Shift held).
  void middleClick(Vec2 pixels);
  void middleClickObject(const SceneObject& object);
  void shiftClick(Vec2 pixels);
  void shiftClickObject(const SceneObject& object);
  // A finger held still on the point: it goes down, frames run until the press counts as long, and it
  // comes up with the next frame.
  void longPress(Vec2 pixels);
  void longPressObject(const SceneObject& object);
  // A key going down, for the next frame.
  void key(Key pressed, KeyModifiers modifiers = {});
  // What a screen reader does, for the next frame, on what the last frame told it: press the button of
  // that name or move its focus there; activate a cell of the frame's grid or move its focus there
  // (columns from the left, rows from the top). False when the last frame told of no such thing.
  bool pressAccessible(const std::string& buttonName);
  bool focusAccessible(const std::string& buttonName);
  bool activateCell(std::int32_t column, std::int32_t row);
  bool focusCell(std::int32_t column, std::int32_t row);

  // The application's lifecycle, as a phone or a window manager would drive it.
  void pause() { runtime_->setPaused(true); }
  void resume() { runtime_->setPaused(false); }
  // Quits as a closed window does: the quit hooks, then every destroy hook.
  void quit();

  const FrameRecord& lastFrame() const { return platform_.display.lastFrame(); }

 private:
  HeadlessPlatform platform_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<FramePacer> pacer_;
  double clock_ = 0.0;
  int pacedWakes_ = 0;
};

}  // namespace tessarine
