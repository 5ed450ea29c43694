#pragma once

#include <algorithm>
#include <limits>

namespace tessarine {

// When a component's next step can change anything, as the component knows it now. The frame loop
// sleeps until the earliest demand of all (docs/runtime.md, "When the loop sleeps"); the steps it
// missed meanwhile run when it wakes, so a demand only says when something will show or be done, never
// how often the component counts.
struct FrameDemand {
  // The frame time (Runtime::time()) from which a step may change something; infinity when only
  // input, or a change made by another component, can.
  double at = 0.0;
  // Whether the frame that meets the demand may set off changes in others, which show a frame or two
  // later; false for a picture's own turn or a label's own text, which show in that very frame.
  bool setsOffOthers = true;

  // Something changes with the very next step (an ease, a fade, a press held).
  static FrameDemand nextFrame() { return {0.0, true}; }
  // Nothing changes of itself: the steps only follow input and what the other components did.
  static FrameDemand followsOthers() { return {std::numeric_limits<double>::infinity(), true}; }
  // Nothing changes before that frame time (a timer's), and what changes then may set others off.
  static FrameDemand atTime(double time) { return {time, true}; }
  // A change of the component's own at that frame time (a picture's turn, a label's new text such as the
  // clock's next second), drawn in that frame alone: nothing follows it.
  static FrameDemand shownAloneAt(double time) { return {time, false}; }

  bool waitsForOthers() const { return at == std::numeric_limits<double>::infinity(); }
  FrameDemand earliest(FrameDemand other) const {
    if (at != other.at) return at < other.at ? *this : other;
    return {at, setsOffOthers || other.setsOffOthers};
  }
};

}  // namespace tessarine
