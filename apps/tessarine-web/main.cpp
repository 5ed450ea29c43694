// Tessarine in the browser: the page mounts the browser's storage at /data before the game starts.
// The packaged assets are the site's "assets" folder, reached through its address: the information
// pages are fetched from there (through the page, so the service worker answers offline), and the
// pictures and sounds are files of the site that the page loads itself.
#include "platform/web/WebAddressFetcher.h"
#include "platform/web/WebApp.h"
#include "scenes/AllScenes.h"

int main() {
  using namespace tessarine;
  WebOptions options;
  options.folders.persistentData = "/data";
  options.folders.temporaryCache = "/tmp/tessarine";
  options.folders.assets = WebAddressFetcher::siteAddress("assets");
  options.registerScenes = registerAllScenes;
  options.firstScene = firstSceneName();
  WebApp::start(options);
  return 0;  // the page keeps the game alive and runs its frames
}
