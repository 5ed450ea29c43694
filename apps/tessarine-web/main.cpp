// Tessarine in the browser: the page mounts the browser's storage at /data before the game starts;
// the information pages are packaged into the module at /assets/html, and the pictures and sounds are
// files of the site that the page loads itself.
#include "platform/web/WebApp.h"
#include "scenes/AllScenes.h"

int main() {
  using namespace tessarine;
  WebOptions options;
  options.folders.persistentData = "/data";
  options.folders.temporaryCache = "/tmp/tessarine";
  options.folders.assets = "/assets";
  options.registerScenes = registerAllScenes;
  options.firstScene = firstSceneName();
  WebApp::start(options);
  return 0;  // the page keeps the game alive and runs its frames
}
