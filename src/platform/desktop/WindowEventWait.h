#pragma once

struct SDL_Window;
struct _XDisplay;

namespace tessarine {

// Sleeps until the window has an event or the time is up, for a frame loop that sleeps while nothing
// changes. On X11 it waits on the window's connection itself: SDL's own wait is woken by an event sent
// to the window over a second connection, and once the window was destroyed from outside that event
// fails with an error Xlib's default handler ends the process on, unsaved. Elsewhere SDL waits.
class WindowEventWait {
 public:
  explicit WindowEventWait(SDL_Window& window);
  void wait(double seconds) const;

 private:
  _XDisplay* display_ = nullptr;
};

}  // namespace tessarine
