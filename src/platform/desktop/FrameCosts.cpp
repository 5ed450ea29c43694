#include "platform/desktop/FrameCosts.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tessarine {

SampleSummary summarise(std::vector<double> samples) {
  if (samples.empty()) return {};
  std::sort(samples.begin(), samples.end());
  auto rank = [&](double fraction) {
    const auto index = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
    return samples[std::clamp<std::size_t>(index, 1, samples.size()) - 1];
  };
  return {rank(0.5), rank(0.95)};
}

double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void FrameCosts::frameStarts() {
  const double cpu = processCpuSeconds();
  const Clock::time_point wall = Clock::now();
  if (started_) {
    cpu_.push_back(cpu - lastCpu_);
    wall_.push_back(std::chrono::duration<double>(wall - lastWall_).count());
  }
  started_ = true;
  lastCpu_ = cpu;
  lastWall_ = wall;
}

std::string FrameCosts::report() const {
  const SampleSummary cpu = summarise(cpu_);
  const SampleSummary wall = summarise(wall_);
  char line[256];
  std::snprintf(line, sizeof line,
                "frames: %zu, CPU time per frame (whole process): median %.1f us, 95th percentile %.1f us; "
                "wall time per frame: median %.1f us, 95th percentile %.1f us",
                cpu_.size(), cpu.median * 1e6, cpu.percentile95 * 1e6, wall.median * 1e6, wall.percentile95 * 1e6);
  return line;
}

}  // namespace tessarine
