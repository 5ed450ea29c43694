#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Input.h"
#include "platform/runtime/Math.h"

namespace tessarine {

// A small text file of timed events that the desktop game replays, so that a play-through can run in the
// real window unattended. One event a line; '#' starts a comment:
//
//   0.5  tap 270 480          a tap at a window point (pixels from the top-left corner)
//   1.0  press 100 200        the pointer goes down ...
//   1.1  release 100 200      ... and up
//   1.5  rightclick 100 200   a right click at a window point
//   1.6  middleclick 100 200  a click of the middle button (the wheel) at a window point
//   1.7  shiftclick 100 200   a left click with Shift held
//   1.8  key shift+space      a key going down, with ctrl+ and shift+ before its name (left, right, up,
//                             down, space, return, tab, z, y, u, r, n, l)
//   2.0  back                 the back key
//   3.0  pause                the window loses focus ...
//   4.0  resume               ... and gets it back
//   5.0  screenshot out.png   saves what the window shows
//   6.0  quit                 closes the window
//
// Times are seconds since the game started, in any order.
struct ScriptEvent {
  enum class Kind { Tap, Press, Release, Back, Pause, Resume, Screenshot, Quit, RightClick, KeyDown, MiddleClick, ShiftClick };
  double time = 0.0;
  Kind kind = Kind::Tap;
  Vec2 point;           // window pixels from the top-left corner
  std::string path;     // screenshots
  Key key = Key::None;  // keys
  KeyModifiers modifiers{};
};

class InputScript {
 public:
  // Nothing and an error naming the line when the text does not parse.
  static std::optional<InputScript> parse(const std::string& text, std::string* error);
  // A script is read whole, and only from a regular file of at most 1 MiB (some 50,000 events): a
  // larger file, a device such as /dev/zero or a FIFO is refused with the reason, as the save files are.
  static constexpr std::size_t kLargestScript = std::size_t{1} << 20;
  static std::optional<InputScript> load(const std::string& path, std::string* error);

  // The events due by `time`, in time order, each given once.
  std::vector<ScriptEvent> takeDue(double time);
  bool finished() const { return next_ >= events_.size(); }
  // The time of the next event not given yet; infinity after the last.
  double nextTime() const { return finished() ? std::numeric_limits<double>::infinity() : events_[next_].time; }
  const std::vector<ScriptEvent>& events() const { return events_; }

 private:
  std::vector<ScriptEvent> events_;
  std::size_t next_ = 0;
};

}  // namespace tessarine
