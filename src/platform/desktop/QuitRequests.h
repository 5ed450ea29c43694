#pragma once

#include <optional>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace tessarine {

// The ways besides the window's close button in which the desktop asks the game to end, each turned
// into an ordinary quit, which saves:
//   - SIGHUP (the terminal that started the game closed) and SIGQUIT;
//   - an X error, which is how the game learns that its window was destroyed from outside (a window
//     manager's kill, `xdotool windowclose`): Xlib's own handler would end the process at once, unsaved.
// SIGPIPE (a closed pipe on the log) and SIGUSR1 are caught and do nothing, where by default they would
// end the game unsaved. SDL already turns SIGINT and SIGTERM into a quit.
//
// The handlers only note the request; the frame loop takes it. Handlers that do nothing are reset to the
// default in the programs the game starts (the browser), unlike ignored signals.
class QuitRequests {
 public:
  // Installs the handlers (the signals' once per process) for the game's window; call once the window
  // exists, SDL having installed its own handlers when it started.
  static void install(SDL_Window& window);
  // GTK sets a handler of its own when the pages start; ours goes back in front of it, passing on the
  // errors of GTK's own connection. Without it, a window destroyed from outside would leave the game
  // running with no window.
  static void takeXErrorsBack();
  // Why the game should quit, once, when something asked since the last call.
  static std::optional<std::string> take();
  // Destroys the renderer and the window (either may be null), then lets the X server's answers reach
  // the game's handler: a window destroyed from outside answers its own destruction with an error, which
  // Xlib's default handler, put back by SDL_Quit, would turn into an exit with status 1.
  static void destroyWindow(SDL_Window* window, SDL_Renderer* renderer);
};

}  // namespace tessarine
