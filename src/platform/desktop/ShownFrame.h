#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/DrawList.h"

namespace tessarine {

// A copy of a presented draw list, so that the next one can be told apart from it. A frame whose every
// sprite and interface element would land within a pixel of where it is shown, in the same colour to the
// nearest step of eight bits, looks the same: presenting it would only spend the computer's time. Motion
// is measured at the farthest visible point of each picture, so a large background turning slowly is
// shown again once its corners have moved a pixel, not sooner.
//
// Only the slots that the draw marks say changed since the frame kept are looked at: note() gathers
// the marks of every frame that goes by, so that a slot that changed in a frame left undrawn is still
// looked at later. An unmarked draw list (one built by hand) is looked at everywhere.
class ShownFrame {
 public:
  // How far (in pixels) any point may drift before the difference shows.
  static constexpr float kVisibleMotion = 1.0F;
  // The answer of unchangedFrom() when the interface layer, the camera or the number of sprites changed.
  static constexpr std::size_t kNothingUnchanged = static_cast<std::size_t>(-1);

  // True when `frame` looks different from the frame kept; true before anything is kept.
  bool differsVisibly(const DrawList& frame) const;
  // The first sprite from which on `frame` looks the same as the frame kept, the interface layer
  // included: frame.sprites.size() when only the interface layer is the same, kNothingUnchanged when
  // not even that.
  std::size_t unchangedFrom(const DrawList& frame) const;
  // The same for the sprites alone, whatever the interface layer did (a clock's label ticking over a
  // still board leaves the board still).
  std::size_t spritesUnchangedFrom(const DrawList& frame) const;
  // Gathers the marks of a frame that goes by, whether it is then drawn or not.
  void note(const DrawList& frame);
  // Keeps `frame`.
  void remember(const DrawList& frame);
  // The frame kept, to be drawn again (its labels point at copies of their words).
  const DrawList& frame() const { return shown_; }
  bool holdsFrame() const { return valid_; }
  // The next frame differs whatever it holds (the window was uncovered); the copy stays for drawing.
  void forget() { stale_ = true; }

 private:
  bool sameSetting(const DrawList& frame) const;
  bool spriteLooksSame(const DrawList& frame, std::size_t index) const;
  bool interfaceLooksSame(const DrawList& frame) const;
  bool spriteMarked(const DrawList& frame, std::size_t index) const;
  bool elementMarked(const DrawList& frame, std::size_t index) const;

  bool valid_ = false;
  bool stale_ = false;
  DrawList shown_;
  std::vector<std::optional<std::string>> texts_;  // the labels' words, since the draw list only points at them
  // The marks gathered since the frame kept, slot by slot.
  bool noted_ = false;
  bool notedEverything_ = false;
  bool notedUi_ = false;
  std::vector<std::uint8_t> notedSprites_;
  std::vector<std::uint8_t> notedElements_;
};

}  // namespace tessarine
