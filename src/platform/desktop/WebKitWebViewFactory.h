#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/facilities/WebView.h"

struct SDL_Window;

namespace tessarine {

// Where the game's window lies on the desktop, in the desktop's units, how many of the game's screen
// pixels make one such unit (more than one on a high-density screen), and whether it is on screen at all
// (not minimised): the views hide with it.
struct HostWindowArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  double pixelsPerUnit = 1.0;
  bool shown = true;
};

// The rectangle a view takes inside the host window, in desktop units: the window less the margins,
// which come in screen pixels. Empty (zero width or height) when the margins leave no room.
HostWindowArea placeWithinMargins(const HostWindowArea& host, int left, int top, int right, int bottom);

// A factory of views that need a turn of their toolkit's events once a frame. Its functions are all
// inline or pure, so that the game can hold one from the separately loaded library below without linking
// to it.
class PumpedWebViewFactory : public WebViewFactory {
 public:
  virtual void pump() = 0;
};

// Embedded web views made with WebKitGTK. Each view is a borderless GTK popup window holding a
// WebKitWebView, laid over the game's window at the margins it is given and following that window when
// it moves or is resized. GTK runs on the game's thread: pump() once a frame moves the views and handles
// GTK's events, which is also when the views call back.
//
// Navigations to an address that starts with the interception prefix are not followed: the rest of the
// address goes to the message callback. Loads report the page's address when they finish and an error
// text when they fail; a load replaced by another one before it finished is not an error.
//
// The factory lives in a library of its own, which the game loads (openWebKitPages) only when its first
// page is wanted: linked into the game, GTK and WebKit would take some 30 MB of memory from the start.
class WebKitWebViewFactory : public PumpedWebViewFactory {
 public:
  using AreaSource = std::function<HostWindowArea()>;
  using Note = std::function<void(const std::string&)>;

  // The prefix of addresses handed back to the game.
  static constexpr const char* kInterceptionPrefix = "tessarine-app:";

  // Starts GTK (once per process) and returns the factory; null, with a line in the log, where GTK cannot
  // start (no display), in which case the caller keeps another factory. The pages keep what they store
  // (cookies, caches, databases) in `storageFolder`, in "data" and "cache" folders of its own, apart from
  // the game's files; with no folder they store nothing beyond the process.
  static std::unique_ptr<WebKitWebViewFactory> tryCreate(AreaSource hostArea, const Note& note, const std::string& storageFolder = {});
  // The pages' own storage under the game's cache folder: "<cache>/webview"; empty without a cache folder.
  static std::string storageFolderWithin(const std::string& cacheFolder) {
    return cacheFolder.empty() ? std::string() : cacheFolder + "/webview";
  }
  // The place of an SDL window, read afresh each time.
  static AreaSource followSdlWindow(SDL_Window& window);

  ~WebKitWebViewFactory() override;
  WebKitWebViewFactory(const WebKitWebViewFactory&) = delete;
  WebKitWebViewFactory& operator=(const WebKitWebViewFactory&) = delete;

  std::unique_ptr<EmbeddedWebView> create(WebViewCallbacks callbacks, const WebViewSettings& settings) override;

  // Once a frame: lays every view over the host window's current place, then runs GTK's pending events.
  void pump() override;

  struct Views;  // the views alive, shared with them

 private:
  WebKitWebViewFactory(AreaSource hostArea, const std::string& storageFolder);

  std::shared_ptr<Views> views_;
};

// What the library hands the game: a factory over an SDL window, its storage in `storageFolder`; null where
// GTK cannot open the display.
using MakeWebKitPages = std::unique_ptr<PumpedWebViewFactory> (*)(SDL_Window& window, const std::function<void(const std::string&)>& note,
                                                                  const std::string& storageFolder);
// The name under which the library exports it.
constexpr const char* kMakeWebKitPagesSymbol = "tessarine_make_webkit_pages";

}  // namespace tessarine
