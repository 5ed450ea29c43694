#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace tessarine {

// The median and the 95th percentile of a list of samples (nearest rank); zeros for an empty list.
struct SampleSummary {
  double median = 0.0;
  double percentile95 = 0.0;
};
SampleSummary summarise(std::vector<double> samples);

// The CPU time the whole process has used so far, every thread counted (the GL driver's too), in seconds.
double processCpuSeconds();

// What each frame of a benchmark run costs the process: its CPU time over all threads and its wall time,
// from the start of one frame to the start of the next (drawing and presenting included).
class FrameCosts {
 public:
  void frameStarts();
  std::size_t frames() const { return cpu_.size(); }
  // "frames: N, CPU time per frame (whole process): median ... 95th percentile ..., wall time ...".
  std::string report() const;

 private:
  using Clock = std::chrono::steady_clock;
  std::vector<double> cpu_;
  std::vector<double> wall_;
  double lastCpu_ = 0.0;
  Clock::time_point lastWall_{};
  bool started_ = false;
};

}  // namespace tessarine
