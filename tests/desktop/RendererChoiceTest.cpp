// Which renderer draws the game: the processor where OpenGL would only be Mesa's software driver.
#include <gtest/gtest.h>

#include "platform/desktop/RendererChoice.h"

namespace tessarine {
namespace {

struct Case {
  const char* what;
  DisplayFacts facts;
  RendererKind chosen;
};

class ARendererChoice : public ::testing::TestWithParam<Case> {};

TEST_P(ARendererChoice, FollowsTheDisplay) { EXPECT_EQ(chooseRenderer(GetParam().facts), GetParam().chosen) << GetParam().what; }

INSTANTIATE_TEST_SUITE_P(Displays, ARendererChoice,
                         ::testing::Values(Case{"an X server with a GPU driver", {false, false, true, true}, RendererKind::Gpu},
                                           Case{"Xvfb or a remote X display", {false, false, true, false}, RendererKind::Processor},
                                           Case{"Wayland, where SDL asks the compositor", {false, false, false, false}, RendererKind::Gpu},
                                           Case{"software GL asked for", {false, true, true, true}, RendererKind::Processor},
                                           Case{"the user's SDL_RENDER_DRIVER", {true, true, true, false}, RendererKind::AsTheUserSaid}));

}  // namespace
}  // namespace tessarine
