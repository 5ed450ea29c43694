#include "platform/runtime/FramePacer.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Runtime.h"

namespace tessarine {

FramePacer::FramePacer(Runtime& runtime, double now) : runtime_(runtime), origin_(now) {}

void FramePacer::restart(double now) {
  origin_ = now;
  steps_ = 0;
  wake();
}

std::uint64_t FramePacer::stepsDueBy(double now) const {
  const double elapsed = (now - origin_) / kStepSeconds;
  // A hair of slack: a wake asked for a step's time counts that step as due.
  return elapsed <= 0.0 ? 0 : static_cast<std::uint64_t>(std::floor(elapsed + 1e-6));
}

void FramePacer::noteWhatIsDueInNextStep() {
  // Nothing changes before the earliest demand, so no demand changes before it either: the steps up to
  // it, run unseen one after another with no input between them, need not ask again.
  const double nextStepTime = runtime_.time() + static_cast<double>(kStep) + 1e-9;
  if (!known_ || known_->at <= nextStepTime) known_ = runtime_.frameDemand();
  if (known_->at > nextStepTime) return;
  settling_ = std::max(settling_, known_->setsOffOthers ? kFramesAfterChange + 1 : 1);
}

void FramePacer::runSteps(std::uint64_t until) {
  if (runtime_.insideFrame()) return;  // called back from inside a frame: its steps run after it
  if (until > steps_ + kMostStepsAtOnce) {
    // A stall: the time beyond the longest catch-up is left out.
    origin_ += static_cast<double>(until - steps_ - kMostStepsAtOnce) * kStepSeconds;
    until = steps_ + kMostStepsAtOnce;
  }
  known_.reset();  // input, a request's answer or a wake may have come since the last run
  while (steps_ < until) {
    noteWhatIsDueInNextStep();
    if (settling_ > 0) {
      --settling_;
      runtime_.runFrame(kStep);
      ++drawn_;
      known_.reset();  // a drawn step is one in which something changed
    } else {
      runtime_.runUnseenFrame(kStep);
    }
    ++steps_;
    if (runtime_.quitRequested()) return;
  }
}

void FramePacer::catchUp(double now) {
  const std::uint64_t due = stepsDueBy(now);
  if (due > steps_ + 1) runSteps(due - 1);
}

int FramePacer::advance(double now) {
  drawn_ = 0;
  std::uint64_t due = stepsDueBy(now);
  // Input is answered at once: its step runs now, a little before its place in the count, and the
  // steps after it keep their places.
  if (due <= steps_ && runtime_.input().hasQueued()) due = steps_ + 1;
  runSteps(due);
  return drawn_;
}

double FramePacer::nextWake() const {
  const double nextStep = timeOfStep(steps_ + 1);
  if (settling_ > 0) return nextStep;
  const FrameDemand demand = runtime_.frameDemand();
  const double stepsAway = std::ceil((demand.at - runtime_.time()) / static_cast<double>(kStep) - 1e-6);
  const double latest = timeOfStep(steps_) + kLongestSleep;
  if (!(stepsAway > 1.0)) return nextStep;
  if (demand.waitsForOthers() || stepsAway > static_cast<double>(kMostStepsAtOnce)) return latest;
  return std::min(latest, timeOfStep(steps_ + static_cast<std::uint64_t>(stepsAway)));
}

}  // namespace tessarine
