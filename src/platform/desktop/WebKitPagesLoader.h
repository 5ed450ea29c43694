#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace tessarine {

class Log;
class PumpedWebViewFactory;

// Loads the game's WebKitGTK library (libtessarine_webkit.so: installed in lib/tessarine beside the
// game's bin folder, or where the build made it) and makes its page factory over the window. Null, with
// a line in the log, where the library cannot be loaded or GTK cannot open the display.
std::unique_ptr<PumpedWebViewFactory> loadWebKitPages(SDL_Window& window, Log& log, const std::string& storageFolder);

}  // namespace tessarine
