#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/storage/Folders.h"

namespace tessarine {

class Runtime;
class SceneCatalog;

struct DesktopOptions {
  Folders folders;
  std::function<void(SceneCatalog&)> registerScenes;
  std::string firstScene;
  // Runs once the first scene is built, before its first frame.
  std::function<void(Runtime&)> afterStart;
  std::optional<std::string> inputScript;
  // Plays this many frames without the frame cap, then prints the median and 95th percentile of the whole
  // process's CPU time (every thread) and of the wall time per frame, and quits.
  int benchFrames = 0;
  int width = 540;
  int height = 960;
  bool echoLog = true;
  // No ad network reaches the desktop, so no banner shows; the marked placeholder is for checking the layout.
  bool showBannerPlaceholder = false;
};

// The desktop backend: an SDL2 window (portrait and resizable), the frame loop with the target frame rate
// as a cap, mouse and touch as the pointer, Escape and the phone's back button as the back key, focus
// and minimising as pause and resume, closing the window as quitting (which saves).
class DesktopApp {
 public:
  explicit DesktopApp(DesktopOptions options) : options_(std::move(options)) {}
  // Runs the game until it quits; the process's exit code.
  int run();

 private:
  DesktopOptions options_;
};

}  // namespace tessarine
