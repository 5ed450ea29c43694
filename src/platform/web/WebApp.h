#pragma once

#include <functional>
#include <string>

#include "platform/storage/Folders.h"

namespace tessarine {

class Runtime;
class SceneCatalog;

struct WebOptions {
  Folders folders;
  std::function<void(SceneCatalog&)> registerScenes;
  std::string firstScene;
};

// The web backend: the page's animation frames, and the timer that ends each of its sleeps, drive the
// runtime with their own timestamps; pointer events are the pointer, Escape and the history's back step
// are the back key, a hidden page pauses, a shown one resumes, leaving the page quits (which saves). The
// page calls in through the module's exported tessarine_web_* functions; the game stays alive between
// those calls.
class WebApp {
 public:
  // Builds the game and its first scene; the page then runs its frames.
  static void start(WebOptions options);
};

}  // namespace tessarine
