#include "platform/desktop/QuitRequests.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <csignal>

namespace tessarine {

namespace {

// Set by a signal handler: only a lock-free atomic may be touched there.
std::atomic<int> g_quitSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);
// Set by the X error handler, which runs on the main thread inside an Xlib call.
std::atomic<int> g_xError{0};
// The game window's connection, and the handler that was there before ours: GTK's, once the pages have
// started, which keeps its own connection's errors (and its error traps) to itself.
Display* g_gameDisplay = nullptr;
XErrorHandler g_otherHandler = nullptr;

extern "C" void noteQuitSignal(int number) { g_quitSignal.store(number); }
extern "C" void doNothing(int) {}

extern "C" int noteXError(Display* display, XErrorEvent* error) {
  if (display != g_gameDisplay && g_otherHandler) return g_otherHandler(display, error);
  g_xError.store(error ? error->error_code : -1);
  return 0;
}

Display* x11DisplayOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

void handle(int number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(number, &action, nullptr);
}

std::string describeSignal(int number) {
  switch (number) {
    case SIGHUP: return "the terminal closed (SIGHUP)";
    case SIGQUIT: return "SIGQUIT";
    default: return "signal " + std::to_string(number);
  }
}

std::string describeXError(int code) {
  if (code == BadWindow || code == BadDrawable) return "the window was destroyed from outside (X error " + std::to_string(code) + ")";
  return "the display reported X error " + std::to_string(code);
}

}  // namespace

void QuitRequests::install(SDL_Window& window) {
  static const bool signalsHandled = [] {
    handle(SIGHUP, noteQuitSignal);
    handle(SIGQUIT, noteQuitSignal);
    handle(SIGPIPE, doNothing);
    handle(SIGUSR1, doNothing);
    return true;
  }();
  (void)signalsHandled;
  g_gameDisplay = x11DisplayOf(&window);
  if (g_gameDisplay) takeXErrorsBack();
}

void QuitRequests::takeXErrorsBack() {
  const XErrorHandler previous = XSetErrorHandler(noteXError);
  if (previous != noteXError) g_otherHandler = previous;
}

std::optional<std::string> QuitRequests::take() {
  if (const int number = g_quitSignal.exchange(0)) return describeSignal(number);
  if (const int code = g_xError.exchange(0)) return describeXError(code);
  return std::nullopt;
}

void QuitRequests::destroyWindow(SDL_Window* window, SDL_Renderer* renderer) {
  Display* x11 = x11DisplayOf(window);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (x11) XSync(x11, False);
}

}  // namespace tessarine
