// The figures --bench-frames prints: the median and 95th percentile of the frames' costs.
#include <gtest/gtest.h>

#include <time.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/FrameCosts.h"

namespace tessarine {
namespace {

struct Samples {
  std::vector<double> values;
  double median;
  double percentile95;
};

class Summary : public ::testing::TestWithParam<Samples> {};

TEST_P(Summary, IsTheNearestRankOfTheSortedSamples) {
  const SampleSummary summary = summarise(GetParam().values);
  EXPECT_DOUBLE_EQ(summary.median, GetParam().median);
  EXPECT_DOUBLE_EQ(summary.percentile95, GetParam().percentile95);
}

std::vector<double> oneToHundred() {
  std::vector<double> values;
  for (int i = 100; i >= 1; --i) values.push_back(i);  // unsorted on purpose
  return values;
}

INSTANTIATE_TEST_SUITE_P(Cases, Summary,
                         ::testing::Values(Samples{{}, 0.0, 0.0}, Samples{{7.0}, 7.0, 7.0}, Samples{{3.0, 1.0, 2.0}, 2.0, 3.0},
                                           // a few drawn frames among many skipped ones show in the 95th percentile only
                                           Samples{{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 50}, 1.0, 1.0},
                                           Samples{{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 50, 50}, 1.0, 50.0},
                                           Samples{oneToHundred(), 50.0, 95.0}));

// The GL driver draws on threads of its own: the process's time counts them, the calling thread's would not.
TEST(FrameCosts, CountTheTimeOfEveryThreadOfTheProcess) {
  FrameCosts costs;
  costs.frameStarts();
  EXPECT_EQ(costs.frames(), 0U);
  const double before = processCpuSeconds();
  double workerSeconds = 0.0;
  std::thread worker([&workerSeconds] {
    volatile double sink = 0.0;
    for (int i = 0; i < 20000000; ++i) sink = sink + i * 0.5;
    timespec spent{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
    workerSeconds = static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1e-9;
  });
  worker.join();
  costs.frameStarts();
  EXPECT_EQ(costs.frames(), 1U);
  EXPECT_GT(workerSeconds, 0.005);
  EXPECT_GE(processCpuSeconds() - before, workerSeconds * 0.9);
  EXPECT_NE(costs.report().find("frames: 1, CPU time per frame (whole process): median"), std::string::npos) << costs.report();
}

}  // namespace
}  // namespace tessarine
