// Sharing a screenshot from the game screen: the branding shows for the captured frame only, the PNG
// lands in the cache folder, the share sheet gets it, and a failure freezes the board until OK.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "HudStage.h"
#include "platform/facilities/PngEncoder.h"
#include "platform/storage/FileSystem.h"
#include "state/Constants.h"

namespace tessarine {
namespace {

class Share : public testsupport::HudStage {
 protected:
  bool brandingDrawn() const {
    const FrameRecord& frame = runner->lastFrame();
    return frame.uiElement("Share Logo", UiDraw::Kind::Image) && frame.uiElement("Share Text", UiDraw::Kind::Text);
  }
  std::vector<std::string> picturesInCache() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(runner->runtime().folders().temporaryCache)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
  const RecordingAnalyticsSink::Event* lastEvent(const std::string& name) const { return runner->platform().analytics.last(name); }
};

std::uint32_t bigEndian(const files::Bytes& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24U) | (std::uint32_t{bytes[at + 1]} << 16U) | (std::uint32_t{bytes[at + 2]} << 8U) | bytes[at + 3];
}

TEST_F(Share, TheCapturedFrameShowsTheBrandingAndThePictureGoesToTheShareSheet) {
  enterGame(GameDifficulty::Easy);
  playLevel(7);
  runner->frame();
  ASSERT_TRUE(runner->tapUi("Share Button"));
  runner->frame();  // the press: the routine starts and waits for the next frame
  EXPECT_FALSE(brandingDrawn());
  EXPECT_TRUE(runner->platform().share.shares.empty());

  runner->frame();  // the captured frame
  EXPECT_TRUE(brandingDrawn());
  EXPECT_EQ(runner->lastFrame().uiElement("Tool Row", UiDraw::Kind::Image), nullptr) << "the board's tools stay out of the picture";
  ASSERT_EQ(runner->platform().share.shares.size(), 1U);
  const auto& shared = runner->platform().share.shares[0];
  EXPECT_EQ(shared.text, "Tessarine");
  EXPECT_EQ(shared.link, std::string(Constants::GameWebsite));
  EXPECT_EQ(shared.subject, "");
  const std::string folder = runner->runtime().folders().temporaryCache;
  ASSERT_EQ(shared.imagePath.rfind(folder + "/tessarine-share-", 0), 0U) << shared.imagePath;
  const std::string name = shared.imagePath.substr(folder.size() + 1);
  ASSERT_EQ(name.size(), std::string("tessarine-share-abcd.png").size());
  for (char c : name.substr(16, 4)) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << name;
  EXPECT_TRUE(runner->log().contains("Share Image Path: " + shared.imagePath));

  // The PNG has the screen's size and no alpha channel.
  const auto png = files::readAll(shared.imagePath);
  ASSERT_TRUE(png && png->size() > 26);
  EXPECT_EQ(bigEndian(*png, 16), 540U);
  EXPECT_EQ(bigEndian(*png, 20), 960U);
  EXPECT_EQ((*png)[25], 2) << "colour type RGB";

  const auto* event = lastEvent("NativeShareButton");
  ASSERT_NE(event, nullptr);
  const AnalyticsParameters expected = {{"succeed", true}, {"difficulty", std::string("Easy")}, {"level", std::int32_t{7}}};
  EXPECT_EQ(event->parameters, expected);

  runner->frame();
  EXPECT_FALSE(brandingDrawn());
  EXPECT_NE(runner->lastFrame().uiElement("Tool Row", UiDraw::Kind::Image), nullptr) << "and back after it";
  EXPECT_FALSE(manager().disabled);
}

// The picture handed to the share sheet is the frame that showed the branding: the logo's box and the
// name's line are there in the saved pixels, over the header bar that shows everywhere else.
TEST_F(Share, TheSavedPictureCarriesTheBrandingOfTheCapturedFrame) {
  enterGame(GameDifficulty::Easy);
  playLevel(3);
  ASSERT_TRUE(runner->tapUi("Share Button"));
  runner->frames(2);
  ASSERT_EQ(runner->platform().share.shares.size(), 1U);
  const HeadlessDisplay::Capture* capture = runner->platform().display.lastCapture();
  ASSERT_NE(capture, nullptr);

  const RecordedUi* logo = capture->frame.uiElement("Share Logo", UiDraw::Kind::Image);
  const RecordedUi* name = capture->frame.uiElement("Share Text", UiDraw::Kind::Text);
  const RecordedUi* header = capture->frame.uiElement("Header", UiDraw::Kind::Image);
  ASSERT_NE(logo, nullptr) << "the captured frame drew the logo";
  ASSERT_NE(name, nullptr) << "the captured frame drew the game's name";
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(name->text, "Tessarine");

  const RgbImage& picture = capture->image;
  auto pixelAt = [&picture](Vec2 point) {
    const std::size_t row = static_cast<std::size_t>(picture.height - 1 - static_cast<int>(point.y));
    const std::size_t at = (row * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(point.x)) * 3;
    return std::array<std::uint8_t, 3>{picture.pixels[at], picture.pixels[at + 1], picture.pixels[at + 2]};
  };
  // A point of the header clear of the badge, and the middle of the logo and of the name.
  const std::array<std::uint8_t, 3> bar = pixelAt({header->rect.right - 8.0F, header->rect.top - 8.0F});
  EXPECT_NE(pixelAt(logo->rect.center()), bar) << "the logo is in the picture";
  EXPECT_NE(pixelAt(name->rect.center()), bar) << "the name is in the picture";

  // The file on disk is that picture.
  const auto png = files::readAll(runner->platform().share.shares[0].imagePath);
  ASSERT_TRUE(png.has_value());
  EXPECT_EQ(png, encodePng(picture));
}

TEST_F(Share, EveryShareWritesItsOwnFileAndKeepsTheEarlierOnes) {
  enterGame(GameDifficulty::Medium);
  for (int i = 0; i < 3; ++i) {
    runner->tapUi("Share Button");
    runner->frames(3);
  }
  EXPECT_EQ(runner->platform().share.shares.size(), 3U);
  EXPECT_EQ(picturesInCache().size(), 3U);
}

TEST_F(Share, APictureThatCannotBeSavedFreezesTheBoardUntilTheDialogsOk) {
  enterGame(GameDifficulty::Hard);
  // The cache folder is a file now: no picture can be written there.
  const std::string cache = runner->runtime().folders().temporaryCache;
  std::filesystem::remove_all(cache);
  ASSERT_TRUE(files::writeAtomically(cache, std::string_view("not a folder")));

  runner->tapUi("Share Button");
  runner->frames(2);
  EXPECT_TRUE(runner->platform().share.shares.empty());
  EXPECT_TRUE(manager().disabled);
  EXPECT_TRUE(runner->runtime().find("Share Fail Dialog"));
  const auto* event = lastEvent("NativeShareButton");
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->parameters.front().second, AnalyticsValue(false));
  EXPECT_EQ(event->parameters.back().second, AnalyticsValue(std::int32_t{-1}));  // no record of this difficulty

  runner->frame();
  ASSERT_TRUE(runner->tapUi("Share Fail OK"));
  runner->frame();
  EXPECT_FALSE(manager().disabled);
  EXPECT_EQ(runner->runtime().find("Share Fail Dialog"), nullptr);
}

// Without a home folder there is no cache folder: the picture is not written anywhere else (a bare
// name would land in the root folder), and the share fails as a failed write does.
TEST_F(Share, WithoutACacheFolderNoPictureIsWrittenAndTheShareFails) {
  withoutCacheFolder = true;
  enterGame(GameDifficulty::Easy);
  runner->tapUi("Share Button");
  runner->frames(2);
  EXPECT_TRUE(runner->platform().share.shares.empty());
  EXPECT_TRUE(runner->runtime().find("Share Fail Dialog"));
  EXPECT_TRUE(runner->runtime().log().contains("no cache folder"));
  for (const auto& entry : std::filesystem::directory_iterator("/")) {
    EXPECT_NE(entry.path().filename().string().rfind("tessarine-share-", 0), 0U) << entry.path();
  }
}

}  // namespace
}  // namespace tessarine
