/*
 * Puts the calling thread to sleep until an event arrives or the time runs out, on the X11
 * connection where the constructor found one, otherwise through SDL.
 */
#include "platform/desktop/WindowEventWait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cmath>

namespace tessarine {

WindowEventWait::WindowEventWait(SDL_Window& window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(&window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) display_ = info.info.x11.display;
}

void WindowEventWait::wait(double seconds) const {
  // Negated so that NaN returns here too.
  if (!(seconds > 0.0)) return;
  // Rounded up, since 0.0004 s would otherwise truncate to 0 ms and not sleep.
  const int milliseconds = static_cast<int>(std::ceil(seconds * 1000.0));
  if (!display_) {
    SDL_WaitEventTimeout(nullptr, milliseconds);
    return;
  }
  // Events already read from the connection wait in SDL's queue or in Xlib's.
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE || XPending(display_) > 0) return;
  pollfd connection{ConnectionNumber(display_), POLLIN, 0};
  poll(&connection, 1, milliseconds);
}

}  // namespace tessarine
