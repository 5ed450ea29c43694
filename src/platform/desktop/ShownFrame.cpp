/*
 * Works out how much of a new draw list looks the same as the frame kept in shown_. The interface
 * is compared first, then the sprites from the last down to the first, and the answer is the index
 * from which on nothing visibly changed. Marks narrow the work: note() adds a passing frame's
 * marks to those gathered, and a slot marked neither there nor in the new frame counts as
 * unchanged without being compared. remember() replaces the copy and clears the gathered marks
 * together, since the marks say what changed since that copy.
 */
#include "platform/desktop/ShownFrame.h"

#include <algorithm>
#include <cmath>

namespace tessarine {

namespace {

// Clamped first, so a value outside 0 to 1 compares as the end it passed. 0.5 gives 127.5, rounded
// to 128, and 0.501 gives 128 too: the two count as one colour.
int channel(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0F, 1.0F) * 255.0F)); }

bool sameColour(const Color& a, const Color& b) {
  return channel(a.r) == channel(b.r) && channel(a.g) == channel(b.g) && channel(a.b) == channel(b.b) && channel(a.a) == channel(b.a);
}

// The smallest turn between two angles in degrees, whatever whole turns lie between them.
float turnBetween(float a, float b) {
  const float difference = std::fmod(std::fabs(a - b), 360.0F);
  // 350 and 10 degrees are 340 apart by subtraction; the other way round is 20, and that is the
  // answer.
  return std::min(difference, 360.0F - difference);
}

}  // namespace

// Zero means that the interface and the sprites from the very first on look the same.
// kNothingUnchanged is not zero, so it counts as different too.
bool ShownFrame::differsVisibly(const DrawList& frame) const { return unchangedFrom(frame) != 0; }

std::size_t ShownFrame::unchangedFrom(const DrawList& frame) const {
  if (!interfaceLooksSame(frame)) return kNothingUnchanged;
  return spritesUnchangedFrom(frame);
}

std::size_t ShownFrame::spritesUnchangedFrom(const DrawList& frame) const {
  if (!valid_ || stale_ || !sameSetting(frame) || frame.sprites.size() != shown_.sprites.size()) return kNothingUnchanged;
  // If only index 6 of ten sprites changed, the walk down stops there and answers 7, without
  // looking at the sprites below. The equal counts checked above keep each index valid in shown_.
  std::size_t from = frame.sprites.size();
  while (from > 0 && spriteLooksSame(frame, from - 1)) --from;
  return from;
}

// A camera that moves or zooms moves the sprites' places on the screen, where each sprite is looked at.
bool ShownFrame::sameSetting(const DrawList& frame) const {
  return frame.width == shown_.width && frame.height == shown_.height && sameColour(frame.background, shown_.background);
}

bool ShownFrame::spriteMarked(const DrawList& frame, std::size_t index) const {
  // Without gathered marks nothing can be ruled out, so the slot has to be compared.
  if (frame.marks.sprite(index) != 0 || !noted_ || notedEverything_) return true;
  return index < notedSprites_.size() && notedSprites_[index] != 0;
}

bool ShownFrame::elementMarked(const DrawList& frame, std::size_t index) const {
  if (frame.marks.element(index) != 0 || !noted_ || notedEverything_) return true;
  return index < notedElements_.size() && notedElements_[index] != 0;
}

bool ShownFrame::spriteLooksSame(const DrawList& frame, std::size_t index) const {
  if (!spriteMarked(frame, index)) return true;
  const SpriteDraw& now = frame.sprites[index];
  const SpriteDraw& then = shown_.sprites[index];
  if (now.sprite != then.sprite || now.order != then.order || !sameColour(now.tint, then.tint)) return false;
  // Measured from the frame kept, not from the last one that went by, so slow drift adds up: at
  // 0.3 pixels a frame the third frame (0.9) still looks the same and the fourth (1.2) does not.
  const float moved = std::hypot(now.pixelCenter.x - then.pixelCenter.x, now.pixelCenter.y - then.pixelCenter.y);
  const float resized = std::max(std::fabs(now.pixelSize.x - then.pixelSize.x), std::fabs(now.pixelSize.y - then.pixelSize.y));
  if (moved >= kVisibleMotion || resized >= kVisibleMotion) return false;
  const float turn = turnBetween(now.rotation, then.rotation);
  if (turn == 0.0F) return true;
  // The farthest point of the picture that can be on screen: its corner, or the far corner of the
  // window when the picture is larger than the window.
  const float halfWidth = static_cast<float>(frame.width) * 0.5F;
  const float halfHeight = static_cast<float>(frame.height) * 0.5F;
  const float x = now.pixelCenter.x - halfWidth;
  const float y = now.pixelCenter.y - halfHeight;
  const float toWindowCorner = std::hypot(std::fabs(x) + halfWidth, std::fabs(y) + halfHeight);
  const float reach = std::min(std::hypot(now.pixelSize.x, now.pixelSize.y) * 0.5F, toWindowCorner);
  // The turn in radians times the reach is the path of the farthest point. For a picture covering
  // an 800 by 600 window and centred in it the reach is 500: a turn of 0.1 degrees moves that
  // point 0.87 pixels and passes, 0.12 degrees moves it 1.05 and does not.
  return turn * kDegreesToRadians * reach < kVisibleMotion;
}

bool ShownFrame::interfaceLooksSame(const DrawList& frame) const {
  // Has to come before the shortcut and the loop: the loop uses one index for frame.ui, shown_.ui
  // and texts_.
  if (frame.ui.size() != shown_.ui.size()) return false;
  if (!frame.marks.everything && !frame.marks.anyUi && noted_ && !notedEverything_ && !notedUi_) return true;
  auto near = [](float a, float b) { return std::fabs(a - b) < 0.5F; };
  for (std::size_t i = 0; i < frame.ui.size(); ++i) {
    if (!elementMarked(frame, i)) continue;
    const UiDraw& now = frame.ui[i];
    const UiDraw& then = shown_.ui[i];
    if (now.kind != then.kind || now.sprite != then.sprite || !sameColour(now.color, then.color)) return false;
    if (!near(now.rect.left, then.rect.left) || !near(now.rect.right, then.rect.right) || !near(now.rect.bottom, then.rect.bottom) ||
        !near(now.rect.top, then.rect.top)) {
      return false;
    }
    if (now.kind != UiDraw::Kind::Text) continue;
    if (now.align != then.align || now.bold != then.bold || !near(now.fontSize, then.fontSize)) return false;
    // Words are compared by value with the kept copies. A null text matches only a label kept
    // without words; an empty string is not the same as null.
    if (now.text ? texts_[i] != *now.text : texts_[i].has_value()) return false;
  }
  return true;
}

void ShownFrame::note(const DrawList& frame) {
  const DrawMarks& marks = frame.marks;
  if (!noted_) {
    noted_ = true;
    notedEverything_ = false;
    notedUi_ = false;
    notedSprites_.clear();
    notedElements_.clear();
  }
  notedEverything_ = notedEverything_ || marks.everything;
  notedUi_ = notedUi_ || marks.anyUi;
  // Once everything is marked, the slots no longer matter: spriteMarked() and elementMarked()
  // answer true for them all until remember() clears the flag.
  if (notedEverything_) return;
  auto gather = [](std::vector<std::uint8_t>& noted, const std::vector<std::uint8_t>& now) {
    // The gathered list grows but never shrinks here, so a shorter frame does not drop marks left
    // by a longer one.
    if (noted.size() < now.size()) noted.resize(now.size(), 0);
    for (std::size_t i = 0; i < now.size(); ++i) noted[i] |= now[i];
  };
  gather(notedSprites_, marks.sprites);
  gather(notedElements_, marks.ui);
}

void ShownFrame::remember(const DrawList& frame) {
  valid_ = true;
  stale_ = false;
  // From here on the marks count from this frame: the next frame's own say what changed since.
  noted_ = true;
  notedEverything_ = false;
  notedUi_ = false;
  // Zeroed at their present size, so the next note() need not grow them again for a frame with as
  // many slots.
  notedSprites_.assign(notedSprites_.size(), 0);
  notedElements_.assign(notedElements_.size(), 0);
  shown_.width = frame.width;
  shown_.height = frame.height;
  shown_.background = frame.background;
  shown_.camera = frame.camera;
  shown_.sprites.assign(frame.sprites.begin(), frame.sprites.end());
  shown_.ui.assign(frame.ui.begin(), frame.ui.end());
  // Brought to its final size before the last loop takes pointers into it: resizing afterwards
  // could move the strings and leave the labels pointing at freed memory.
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
