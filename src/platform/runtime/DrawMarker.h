#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/DrawList.h"

namespace tessarine {

// Marks what changed in each slot of a draw list since the last one it marked, so that what changed
// between two frames is worked out once, here, and every backend draws from the marks: the desktop's
// skip test and still layer, the browser's page elements, the headless frame record. A change is any
// change of what is drawn, however small: a backend that draws at a coarser grain (whole pixels) sees
// from the marks which slots to look at again.
//
// It keeps a copy of the last frame's slots in buffers it reuses, so that marking a frame allocates
// nothing once the scenes have been seen.
class DrawMarker {
 public:
  // Fills frame.marks, while the frame's objects exist; with `everything` (a new scene, a frame the
  // backend did not see) every slot counts as changed.
  void mark(DrawList& frame, bool everything = false);
  // The next frame is marked changed everywhere.
  void forget() { known_ = false; }

 private:
  static std::uint8_t spriteMarks(const SpriteDraw& now, const SpriteDraw& then);
  static std::uint8_t elementMarks(const UiDraw& now, const UiDraw& then, const std::string& wordsThen);
  void keep(const DrawList& frame);
  template <typename Slot>
  static void keepSerials(const std::vector<Slot>& slots, std::vector<std::uint64_t>& serials);

  bool known_ = false;
  int width_ = 0;
  int height_ = 0;
  Color background_;
  std::vector<SpriteDraw> sprites_;
  std::vector<UiDraw> ui_;
  std::vector<std::string> words_;  // the labels' words, since a draw list only points at them
  std::vector<std::uint64_t> spriteSerials_;
  std::vector<std::uint64_t> uiSerials_;
};

}  // namespace tessarine
