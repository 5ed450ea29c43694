#pragma once

#include <cstdint>
#include <optional>

#include "platform/runtime/FrameDemand.h"

namespace tessarine {

class Runtime;

// Paces the runtime's frames on a backend's clock (seconds) in steps of exactly 1/60 s, drawing a frame
// only when something can look different and sleeping otherwise (docs/runtime.md, "When the loop
// sleeps"). The steps missed while the loop slept run when it wakes, unseen, so that the game counts
// exactly as it would at a steady 60 frames a second.
class FramePacer {
 public:
  static constexpr float kStep = 1.0F / 60.0F;
  // The same step on the backend's clock, where a float's rounding would pile up over the hours.
  static constexpr double kStepSeconds = 1.0 / 60.0;
  // The longest the loop sleeps at once, so that waking never has more than this to catch up on.
  static constexpr double kLongestSleep = 1.0;
  // More steps missed than this is a stall (a debugger, a suspended machine), not sleep: the rest of
  // the time is left out, as no frame may leap.
  static constexpr std::uint64_t kMostStepsAtOnce = 120;
  // After a frame in which input came or something was due, this many more are drawn: a component that
  // follows another's change does so a frame or two later.
  static constexpr int kFramesAfterChange = 3;

  FramePacer(Runtime& runtime, double now);

  // Starts counting afresh from `now` (after a pause: the time away is no frame time).
  void restart(double now);
  // Something the runtime cannot see changed (the window's size, a part of it uncovered): the next
  // step is drawn, and the few after it.
  void wake() { settling_ = kFramesAfterChange + 1; }
  // Runs the steps due before the one at `now`, before the input that came at `now` is queued: the
  // input then counts in the frame that follows it, never in a step that stood for the time before.
  void catchUp(double now);
  // Runs the steps due by `now`, and the next one at once when input waits for it; a step is drawn when
  // something is due in it (and the few after). Returns how many frames were drawn.
  int advance(double now);
  // When advance has work next, on the backend's clock: the next step while anything is due, else the
  // step of the earliest demand, at most kLongestSleep after the step run last.
  double nextWake() const;

  std::uint64_t steps() const { return steps_; }

 private:
  std::uint64_t stepsDueBy(double now) const;
  void runSteps(std::uint64_t until);
  // Draws the next step when something is due in it, and the few after when it may set others off.
  void noteWhatIsDueInNextStep();
  double timeOfStep(std::uint64_t step) const { return origin_ + static_cast<double>(step) * kStepSeconds; }

  Runtime& runtime_;
  double origin_;            // the backend's time of step 0
  std::uint64_t steps_ = 0;  // steps run since origin_
  int settling_ = kFramesAfterChange + 1;
  int drawn_ = 0;
  // The runtime's demand as last asked within the current run of steps, while it still holds.
  std::optional<FrameDemand> known_;
};

}  // namespace tessarine
