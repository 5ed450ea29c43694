#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/headless/HeadlessPlatform.h"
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
};

// Runs the real runtime and scenes without a window: frames with scripted frame times, scripted input
// (taps, pointer, back key, pause, resume, quit) and a record of what each frame showed.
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

  // Input for the next frame. Positions are screen pixels, y from the bottom edge.
  void pointerDown(Vec2 pixels);
  void pointerMove(Vec2 pixels);
  void pointerUp(Vec2 pixels);
  void tap(Vec2 pixels);
  void tapWorld(Vec3 world);
  void tapObject(const SceneObject& object);
  // Taps the middle of the named active object's user-interface rectangle; false when there is none.
  bool tapUi(const std::string& objectName);
  void back();

  // The application's lifecycle, as a phone or a window manager would drive it.
  void pause() { runtime_->setPaused(true); }
  void resume() { runtime_->setPaused(false); }
  // Quits as a closed window does: the quit hooks, then every destroy hook.
  void quit();

  const FrameRecord& lastFrame() const { return platform_.display.lastFrame(); }

 private:
  HeadlessPlatform platform_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace tessarine
