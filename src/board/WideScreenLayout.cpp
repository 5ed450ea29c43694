#include "board/WideScreenLayout.h"

#include <algorithm>

namespace tessarine {

namespace {

// Wider than this many times the height: a portrait layout would leave most of the width empty.
constexpr float kWideAspect = 1.5F;
constexpr int kWidestMaze = 7;
// The height the interface is laid out for when it stands beside the board, and the win banner's width.
constexpr float kColumnReferenceHeight = 540.0F;
constexpr float kBannerWidth = 520.0F;

}  // namespace

bool boardStandsBetweenColumns(ScreenSize screen, bool bannerBand) {
  return !bannerBand && screen.height > 0 && static_cast<float>(screen.width) > kWideAspect * static_cast<float>(screen.height);
}

float sideColumnUiScale(ScreenSize screen) {
  const auto width = static_cast<float>(screen.width);
  const auto height = static_cast<float>(screen.height);
  const float widestBoard = (kWidestMaze + 1.0F) * height / (kWidestMaze + 2.5F);
  const float beside = (width - widestBoard) * 0.5F / kSideColumnWidth;
  const float banner = width / (kBannerWidth + 2.0F * kSideColumnWidth);
  return std::max(0.01F, std::min({height / kColumnReferenceHeight, beside, banner}));
}

float fullHeightCell(int mazeSize, float halfHeight) { return 2.0F * halfHeight / (static_cast<float>(mazeSize) + 2.5F); }

}  // namespace tessarine
