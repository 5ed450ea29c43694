/*
 * Sorts pictures between the processor and SDL, and works out where the accepted ones go in the
 * canvas. prepare() sizes the canvas before a frame's pictures; take() then passes a picture to
 * draw(), or answers false to leave it to the caller. A frame composed from the top down runs
 * between startBeneath() and endBeneath(), which flushes the canvas itself; otherwise the caller
 * flushes.
 */
#include "platform/desktop/ProcessorCompositor.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/SpriteTextures.h"

namespace tessarine {

namespace {

// Clamped before the cast, since a value beyond 255 would not fit the byte; 0.5 gives 127.5,
// rounded to 128.
std::uint8_t channel(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0F, 1.0F) * 255.0F)); }

}  // namespace

ProcessorCompositor::ProcessorCompositor(SDL_Renderer& renderer, bool active) : canvas_(renderer), active_(active) {}

bool ProcessorCompositor::prepare(int width, int height) {
  // Once this fails, active_ stays false: later calls skip the canvas, and take() and
  // startBeneath() answer false.
  if (active_ && !canvas_.prepare(width, height)) active_ = false;
  return active_;
}

bool ProcessorCompositor::take(const SpriteTexture& picture, Color tint, float centerX, float centerY, float w, float h,
                               double clockwiseDegrees, bool oneForOne) {
  if (!active_ || (!canvas_.waiting() && oneForOne && clockwiseDegrees == 0.0)) return false;
  if (!picture.pixels.pixels.empty()) {
    draw(picture, tint, centerX, centerY, w, h, clockwiseDegrees, oneForOne);
    return true;
  }
  return canvas_.composingBeneath();
}

// The picture is drawn by the processor into the canvas, which goes into the frame with the pictures
// composed with it.
void ProcessorCompositor::draw(const SpriteTexture& picture, Color tint, float centerX, float centerY, float w, float h,
                               double clockwiseDegrees, bool oneForOne) {
  PicturePlacement placement{centerX, centerY, w, h, clockwiseDegrees};
  PixelArea area = reachOf(centerX, centerY, w, h);
  // A 64 x 32 picture centred at (100.3, 50) and turned 90 degrees gets left 68 and top 34, so its
  // centre moves to (100, 50); its sides swap, and the area is 32 x 64 from (84, 18).
  if (oneForOne) {
    // Onto whole pixels, as an unturned picture is copied: a quarter turn then moves pixels one for one.
    const int left = static_cast<int>(std::lround(centerX - static_cast<float>(picture.width) * 0.5F));
    const int top = static_cast<int>(std::lround(centerY - static_cast<float>(picture.height) * 0.5F));
    placement.centerX = static_cast<float>(left) + static_cast<float>(picture.width) * 0.5F;
    placement.centerY = static_cast<float>(top) + static_cast<float>(picture.height) * 0.5F;
    // Compared with 0 and not 1, because the remainder is -1 for a turn of -90 degrees.
    const bool sideways = std::lround(clockwiseDegrees / 90.0) % 2 != 0;
    const int across = sideways ? picture.height : picture.width;
    const int down = sideways ? picture.width : picture.height;
    area = {static_cast<int>(std::lround(placement.centerX - static_cast<float>(across) * 0.5F)),
            static_cast<int>(std::lround(placement.centerY - static_cast<float>(down) * 0.5F)), across, down};
  }
  canvas_.draw(picture.pixels, placement, {channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a)},
               {area.left, area.top, area.width, area.height});
}

bool ProcessorCompositor::startBeneath(const std::vector<std::uint32_t>& above) { return active_ && canvas_.startBeneath(above); }

void ProcessorCompositor::endBeneath(Color background) {
  // Packed as red, green, blue from bit 16 down, the top byte left 0; the background's own alpha
  // is not passed on.
  canvas_.endBeneath((static_cast<std::uint32_t>(channel(background.r)) << 16) | (static_cast<std::uint32_t>(channel(background.g)) << 8) |
                     channel(background.b));
  canvas_.flush();
}

}  // namespace tessarine
