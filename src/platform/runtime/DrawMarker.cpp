/*
 * Compares each slot of a new draw list with the slot at the same index in the last list marked,
 * and writes one byte of change bits per slot. Marking compares first and copies the frame
 * afterwards, since the copy overwrites what the comparison reads. Sprites and interface elements
 * go through the same steps, but an element's words are compared with a stored string, because the
 * draw list holds only a pointer to them.
 */
#include "platform/runtime/DrawMarker.h"

#include <algorithm>

#include "platform/runtime/SceneObject.h"

namespace tessarine {

namespace {

bool sameColour(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool samePoint(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
bool samePoint(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Zero stands for a slot without an object.
std::uint64_t serialOf(const SceneObject* object) { return object ? object->serial() : 0; }

}  // namespace

std::uint8_t DrawMarker::spriteMarks(const SpriteDraw& now, const SpriteDraw& then) {
  std::uint8_t marks = 0;
  if (!samePoint(now.position, then.position) || !samePoint(now.size, then.size) || !samePoint(now.pixelCenter, then.pixelCenter) ||
      !samePoint(now.pixelSize, then.pixelSize)) {
    marks |= kMoved;
  }
  if (now.rotation != then.rotation) marks |= kTurned;
  if (!sameColour(now.tint, then.tint)) marks |= kTinted;
  if (now.sprite != then.sprite) marks |= kSwapped;
  if (now.object != then.object || now.order != then.order) marks |= kReassigned;
  return marks;
}

// The old words come in as wordsThen; then.text is not read, as its string need not outlive the
// frame it was presented in.
std::uint8_t DrawMarker::elementMarks(const UiDraw& now, const UiDraw& then, const std::string& wordsThen) {
  std::uint8_t marks = 0;
  if (!(now.rect == then.rect)) marks |= kMoved;
  if (!sameColour(now.color, then.color)) marks |= kTinted;
  if (now.kind != then.kind || now.sprite != then.sprite) marks |= kSwapped;
  if (now.object != then.object) marks |= kReassigned;
  if (now.kind == UiDraw::Kind::Text) {
    // A missing text counts as empty words, which matches what keep() stores for it.
    if ((now.text ? *now.text : std::string()) != wordsThen || now.counting != then.counting) marks |= kReworded;
    if (now.fontSize != then.fontSize || now.align != then.align || now.bold != then.bold) marks |= kRestyled;
  }
  return marks;
}

void DrawMarker::mark(DrawList& frame, bool everything) {
  DrawMarks& marks = frame.marks;
  marks.everything = everything || !known_ || frame.width != width_ || frame.height != height_ ||
                     !sameColour(frame.background, background_);
  marks.spritesBefore = known_ ? sprites_.size() : 0;
  marks.uiBefore = known_ ? ui_.size() : 0;
  // Slots start fully marked, and the comparison below overwrites only those that also existed
  // last time. With 3 sprites before and 5 now, slots 3 and 4 keep every bit.
  marks.sprites.assign(frame.sprites.size(), kEverything);
  marks.ui.assign(frame.ui.size(), kEverything);
  marks.firstStillSprite = frame.sprites.size();
  marks.anyUi = true;
  if (!marks.everything) {
    // An object freed at the end of a frame may be made anew at the same address: its serial tells.
    const std::size_t keptSprites = std::min(frame.sprites.size(), sprites_.size());
    for (std::size_t i = 0; i < keptSprites; ++i) {
      marks.sprites[i] = spriteMarks(frame.sprites[i], sprites_[i]);
      if (serialOf(frame.sprites[i].object) != spriteSerials_[i]) marks.sprites[i] |= kReassigned;
    }
    // Walks down from the top sprite to the highest marked one: marks 0, 4, 0, 0 give 2, and no
    // marks at all give 0.
    std::size_t still = frame.sprites.size();
    while (still > 0 && marks.sprites[still - 1] == 0) --still;
    marks.firstStillSprite = still;
    const std::size_t keptUi = std::min(frame.ui.size(), ui_.size());
    // A changed count is a change even when every shared slot is equal, as when the last element
    // went away.
    bool anyUi = frame.ui.size() != ui_.size();
    for (std::size_t i = 0; i < keptUi; ++i) {
      marks.ui[i] = elementMarks(frame.ui[i], ui_[i], words_[i]);
      if (serialOf(frame.ui[i].object) != uiSerials_[i]) marks.ui[i] |= kReassigned;
      anyUi = anyUi || marks.ui[i] != 0;
    }
    marks.anyUi = anyUi;
  }
  // Runs for fully marked frames too, so that the next frame has something to be compared with.
  keep(frame);
}

template <typename Slot>
void DrawMarker::keepSerials(const std::vector<Slot>& slots, std::vector<std::uint64_t>& serials) {
  serials.resize(slots.size());
  for (std::size_t i = 0; i < slots.size(); ++i) serials[i] = serialOf(slots[i].object);
}

void DrawMarker::keep(const DrawList& frame) {
  known_ = true;
  width_ = frame.width;
  height_ = frame.height;
  background_ = frame.background;
  sprites_.assign(frame.sprites.begin(), frame.sprites.end());
  ui_.assign(frame.ui.begin(), frame.ui.end());
  keepSerials(frame.sprites, spriteSerials_);
  keepSerials(frame.ui, uiSerials_);
  // Only ever grows, so it may be longer than ui_; strings past the end keep their room for a
  // later, larger frame.
  if (words_.size() < frame.ui.size()) words_.resize(frame.ui.size());
  for (std::size_t i = 0; i < frame.ui.size(); ++i) {
    // Assigned only when they differ: the strings keep their room, so a steady frame allocates nothing.
    const std::string* words = frame.ui[i].text;
    if (!words) {
      words_[i].clear();
    } else if (words_[i] != *words) {
      words_[i] = *words;
    }
  }
}

}  // namespace tessarine
