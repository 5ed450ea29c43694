// The desktop screen drawn by SDL's software renderer, as it is where the window has no GPU, on SDL's
// dummy video driver: turned and scaled pictures land where they should, and a frame drawn over the
// still layer looks like the same frame drawn picture by picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include "platform/base/Log.h"
#include "platform/desktop/SdlDisplay.h"
#include "platform/runtime/DrawList.h"
#include "platform/runtime/DrawMarker.h"
#include "platform/runtime/OrthographicCamera.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

// Four quarters: red top left, green top right, blue bottom left, white bottom right.
constexpr const char* kQuarters =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">)"
    R"(<rect x="0" y="0" width="20" height="20" fill="#ff0000"/><rect x="20" y="0" width="20" height="20" fill="#00ff00"/>)"
    R"(<rect x="0" y="20" width="20" height="20" fill="#0000ff"/><rect x="20" y="20" width="20" height="20" fill="#ffffff"/></svg>)";
// A white disc with soft edges, on transparency.
constexpr const char* kDisc =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16"><circle cx="8" cy="8" r="6.5" fill="#ffffff"/></svg>)";

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

class SdlDisplayTest : public ::testing::Test {
 protected:
  static constexpr int kSide = 100;

  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    write("test/quarters.svg", kQuarters);
    write("test/disc.svg", kDisc);
    window_ = SDL_CreateWindow("test", 0, 0, kSide, kSide, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    display_ = std::make_unique<SdlDisplay>(*window_, *renderer_, dir_.path() + "/sprites", log_);
    frame_.width = kSide;
    frame_.height = kSide;
    frame_.camera.halfHeight = kSide * 0.5F;  // a world unit to a pixel, the origin in the middle
  }

  void TearDown() override {
    display_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  void write(const std::string& name, const char* svg) {
    dir_.subdirectory("sprites/test");
    std::ofstream(dir_.path() + "/sprites/" + name) << svg;
  }

  SpriteDraw picture(const SpriteAsset& asset, float x, float y, float side, float counterClockwiseDegrees) {
    SpriteDraw sprite;
    sprite.sprite = Sprite(&asset);
    sprite.position = {x, y, 0.0F};
    sprite.size = {side, side};
    sprite.rotation = counterClockwiseDegrees;
    return sprite;
  }

  // The frame as the runtime's draw step hands it on: placed on the screen by the camera, and marked
  // with what changed since the frame before.
  const DrawList& prepared() {
    OrthographicCamera::placeOnScreen(frame_);
    marker_.mark(frame_);
    return frame_;
  }

  // How far the saved screenshot is, at its worst pixel, from the last frame drawn picture by picture.
  int largestDifferenceFromPictureByPicture(const std::string& screenshot) {
    SDL_Surface* loaded = IMG_Load(screenshot.c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    if (!loaded) return 255;
    SDL_Surface* shown = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    const std::optional<RgbImage> byPicture = display_->capture();
    EXPECT_TRUE(shown && byPicture);
    if (!shown || !byPicture) return 255;
    int largest = 0;
    for (int y = 0; y < kSide; ++y) {
      const auto* row = static_cast<const Uint8*>(shown->pixels) + static_cast<std::ptrdiff_t>(y) * shown->pitch;
      for (int x = 0; x < kSide * 3; ++x)
        largest = std::max(largest, std::abs(row[x] - byPicture->pixels[static_cast<std::size_t>(y * kSide * 3 + x)]));
    }
    SDL_FreeSurface(shown);
    return largest;
  }

  // The window point (x, y down from the top left) of the last capture.
  Rgb at(const RgbImage& image, int x, int y) const {
    const std::size_t offset = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 3;
    return {image.pixels[offset], image.pixels[offset + 1], image.pixels[offset + 2]};
  }

  testsupport::TempDir dir_;
  Log log_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDisplay> display_;
  SpriteAsset quarters_{"test/quarters", 1};
  SpriteAsset disc_{"test/disc", 2};
  DrawList frame_;
  DrawMarker marker_;
};

struct Turn {
  const char* what;
  float side;
  float counterClockwiseDegrees;
};

class ATurnedPicture : public SdlDisplayTest, public ::testing::WithParamInterface<Turn> {};

// Each quarter's middle, turned with the picture, shows that quarter's colour.
TEST_P(ATurnedPicture, ShowsItsQuartersWhereTheTurnTakesThem) {
  const Turn& turn = GetParam();
  frame_.sprites = {picture(quarters_, 0.0F, 0.0F, turn.side, turn.counterClockwiseDegrees)};
  display_->present(prepared());
  const std::optional<RgbImage> shown = display_->capture();
  ASSERT_TRUE(shown.has_value());
  struct Quarter {
    float x, y;  // its middle, in the picture's own frame (y up), as a share of the side
    Rgb colour;
  };
  const Quarter quarterMiddles[] = {
      {-0.25F, 0.25F, {255, 0, 0}}, {0.25F, 0.25F, {0, 255, 0}}, {-0.25F, -0.25F, {0, 0, 255}}, {0.25F, -0.25F, {255, 255, 255}}};
  const double radians = turn.counterClockwiseDegrees * std::numbers::pi / 180.0;
  for (const Quarter& quarter : quarterMiddles) {
    const double x = (quarter.x * std::cos(radians) - quarter.y * std::sin(radians)) * turn.side;
    const double y = (quarter.x * std::sin(radians) + quarter.y * std::cos(radians)) * turn.side;
    const Rgb seen = at(*shown, static_cast<int>(std::floor(kSide * 0.5 + x)), static_cast<int>(std::floor(kSide * 0.5 - y)));
    EXPECT_NEAR(seen.r, quarter.colour.r, 2) << turn.what;
    EXPECT_NEAR(seen.g, quarter.colour.g, 2) << turn.what;
    EXPECT_NEAR(seen.b, quarter.colour.b, 2) << turn.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Turns, ATurnedPicture,
                         ::testing::Values(Turn{"a quarter turn at its own size", 40.0F, 90.0F}, Turn{"three quarters", 40.0F, 270.0F},
                                           Turn{"30 degrees clockwise, twice its size", 80.0F, -30.0F},
                                           Turn{"a turning tile", 40.0F, 17.0F}));

// The layer of still pictures is drawn once with SDL's blending and laid over later frames: the
// software renderer's layer must lay over what a picture-by-picture drawing would, soft edges too.
TEST_F(SdlDisplayTest, FramesOverTheStillLayerLookLikeFramesDrawnPictureByPicture) {
  // Below the layer, two turning pictures: a backdrop smaller than the window, on the frame's colour,
  // and a half-transparent glow over it.
  frame_.background = {0.2F, 0.4F, 0.6F, 1.0F};
  SpriteDraw background = picture(quarters_, 0.0F, 0.0F, 90.0F, 0.0F);
  SpriteDraw glow = picture(quarters_, 10.0F, 5.0F, 70.0F, 0.0F);
  glow.tint = {1.0F, 1.0F, 1.0F, 0.6F};
  frame_.sprites = {background, glow};
  for (int i = 0; i < 12; ++i) {
    SpriteDraw disc = picture(disc_, -40.0F + 20.0F * static_cast<float>(i % 5), -30.0F + 20.0F * static_cast<float>(i / 5), 15.0F, 0.0F);
    disc.tint = {1.0F, 0.9F, 0.6F, 0.7F};
    frame_.sprites.push_back(disc);
  }
  UiDraw shade;
  shade.rect = {10.0F, 10.0F, 60.0F, 30.0F};
  shade.color = {0.1F, 0.2F, 0.3F, 0.5F};
  frame_.ui = {shade};
  const std::string screenshot = dir_.file("shown.png");
  // The background and the glow turn every frame; the discs and the shade stand still, and are soon
  // drawn once into the layer.
  for (int step = 0; step < 16; ++step) {
    frame_.sprites[0].rotation = static_cast<float>(step);
    frame_.sprites[1].rotation = static_cast<float>(-2 * step);
    if (step == 15) display_->requestScreenshot(screenshot);
    display_->present(prepared());
  }
  EXPECT_LE(largestDifferenceFromPictureByPicture(screenshot), 3);
}

// The win pulse runs through a still board: a picture inside the still layer changes only its colour,
// while the background below keeps turning. The layer must not be laid over the frame as it was.
TEST_F(SdlDisplayTest, APictureOfTheStillLayerThatChangesColourShowsItsNewColour) {
  frame_.background = {0.2F, 0.4F, 0.6F, 1.0F};
  frame_.sprites = {picture(quarters_, 0.0F, 0.0F, 90.0F, 0.0F)};
  for (int i = 0; i < 12; ++i) {
    SpriteDraw disc = picture(disc_, -40.0F + 20.0F * static_cast<float>(i % 5), -30.0F + 20.0F * static_cast<float>(i / 5), 15.0F, 0.0F);
    frame_.sprites.push_back(disc);
  }
  const std::string screenshot = dir_.file("pulse.png");
  for (int step = 0; step < 20; ++step) {
    frame_.sprites[0].rotation = static_cast<float>(step);
    // The pulse reaches the disc in the middle of the second row (at 0, -10) once the layer holds it.
    if (step == 16) frame_.sprites[8].tint = {0.5F, 0.5F, 1.0F, 1.0F};
    if (step == 19) display_->requestScreenshot(screenshot);
    display_->present(prepared());
  }
  EXPECT_LE(largestDifferenceFromPictureByPicture(screenshot), 3);
}

}  // namespace
}  // namespace tessarine
