#include "platform/desktop/ShownFrame.h"

#include <algorithm>
#include <cmath>

namespace tessarine {

namespace {

int channel(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0F, 1.0F) * 255.0F)); }

bool sameColour(const Color& a, const Color& b) {
  return channel(a.r) == channel(b.r) && channel(a.g) == channel(b.g) && channel(a.b) == channel(b.b) && channel(a.a) == channel(b.a);
}

float pixelsPerUnit(const DrawList& frame) { return frame.camera.pixelsPerUnit(frame.height); }

// The smallest turn between two angles in degrees, whatever whole turns lie between them.
float turnBetween(float a, float b) {
  const float difference = std::fmod(std::fabs(a - b), 360.0F);
  return std::min(difference, 360.0F - difference);
}

}  // namespace

bool ShownFrame::differsVisibly(const DrawList& frame) const { return unchangedFrom(frame) != 0; }

std::size_t ShownFrame::unchangedFrom(const DrawList& frame) const {
  if (!interfaceLooksSame(frame)) return kNothingUnchanged;
  return spritesUnchangedFrom(frame);
}

std::size_t ShownFrame::spritesUnchangedFrom(const DrawList& frame) const {
  if (!valid_ || stale_ || !sameSetting(frame) || frame.sprites.size() != shown_.sprites.size()) return kNothingUnchanged;
  std::size_t from = frame.sprites.size();
  while (from > 0 && spriteLooksSame(frame, from - 1)) --from;
  return from;
}

bool ShownFrame::sameSetting(const DrawList& frame) const {
  if (frame.width != shown_.width || frame.height != shown_.height || !sameColour(frame.background, shown_.background)) return false;
  const float scale = pixelsPerUnit(frame);
  const float cameraShift = std::hypot(frame.camera.center.x - shown_.camera.center.x, frame.camera.center.y - shown_.camera.center.y) * scale;
  return cameraShift < kVisibleMotion && std::fabs(frame.camera.halfHeight - shown_.camera.halfHeight) * scale < kVisibleMotion;
}

bool ShownFrame::spriteLooksSame(const DrawList& frame, std::size_t index) const {
  const SpriteDraw& now = frame.sprites[index];
  const SpriteDraw& then = shown_.sprites[index];
  if (now.sprite != then.sprite || now.order != then.order || !sameColour(now.tint, then.tint)) return false;
  const float scale = pixelsPerUnit(frame);
  const float moved = std::hypot(now.position.x - then.position.x, now.position.y - then.position.y) * scale;
  const float resized = std::max(std::fabs(now.size.x - then.size.x), std::fabs(now.size.y - then.size.y)) * scale;
  if (moved >= kVisibleMotion || resized >= kVisibleMotion) return false;
  const float turn = turnBetween(now.rotation, then.rotation);
  if (turn == 0.0F) return true;
  // The farthest point of the picture that can be on screen: its corner, or the far corner of the
  // window when the picture is larger than the window.
  const float halfWidth = static_cast<float>(frame.width) * 0.5F;
  const float halfHeight = static_cast<float>(frame.height) * 0.5F;
  const float x = (now.position.x - frame.camera.center.x) * scale;
  const float y = (now.position.y - frame.camera.center.y) * scale;
  const float toWindowCorner = std::hypot(std::fabs(x) + halfWidth, std::fabs(y) + halfHeight);
  const float reach = std::min(std::hypot(now.size.x, now.size.y) * 0.5F * scale, toWindowCorner);
  return turn * kDegreesToRadians * reach < kVisibleMotion;
}

bool ShownFrame::interfaceLooksSame(const DrawList& frame) const {
  if (frame.ui.size() != shown_.ui.size()) return false;
  auto near = [](float a, float b) { return std::fabs(a - b) < 0.5F; };
  for (std::size_t i = 0; i < frame.ui.size(); ++i) {
    const UiDraw& now = frame.ui[i];
    const UiDraw& then = shown_.ui[i];
    if (now.kind != then.kind || now.sprite != then.sprite || !sameColour(now.color, then.color)) return false;
    if (!near(now.rect.left, then.rect.left) || !near(now.rect.right, then.rect.right) || !near(now.rect.bottom, then.rect.bottom) ||
        !near(now.rect.top, then.rect.top)) {
      return false;
    }
    if (now.kind != UiDraw::Kind::Text) continue;
    if (now.align != then.align || now.bold != then.bold || !near(now.fontSize, then.fontSize)) return false;
    if (now.text ? texts_[i] != *now.text : texts_[i].has_value()) return false;
  }
  return true;
}

void ShownFrame::remember(const DrawList& frame) {
  valid_ = true;
  stale_ = false;
  shown_.width = frame.width;
  shown_.height = frame.height;
  shown_.background = frame.background;
  shown_.camera = frame.camera;
  shown_.sprites.assign(frame.sprites.begin(), frame.sprites.end());
  shown_.ui.assign(frame.ui.begin(), frame.ui.end());
  texts_.resize(frame.ui.size());
  for (std::size_t i = 0; i < frame.ui.size(); ++i) {
    if (frame.ui[i].text) {
      texts_[i] = *frame.ui[i].text;
    } else {
      texts_[i].reset();
    }
  }
  // The words may not outlive the frame: the copy points at copies of its own.
  for (std::size_t i = 0; i < shown_.ui.size(); ++i) shown_.ui[i].text = texts_[i] ? &*texts_[i] : nullptr;
}

}  // namespace tessarine
