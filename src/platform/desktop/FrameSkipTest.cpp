#include "platform/desktop/FrameSkipTest.h"

namespace tessarine {

FrameSkipTest::Verdict FrameSkipTest::judge(const DrawList& frame, bool bannerShows, bool screenshotWanted) {
  shown_.note(frame);
  const std::size_t stillFrom = shown_.unchangedFrom(frame);
  return {screenshotWanted || bannerShows != bannerShown_ || stillFrom != 0, stillFrom};
}

void FrameSkipTest::drawn(const DrawList& frame, bool bannerShows) {
  shown_.remember(frame);
  bannerShown_ = bannerShows;
}

}  // namespace tessarine
