#pragma once

#include <cstddef>

#include "platform/desktop/ShownFrame.h"

namespace tessarine {

// Whether a frame needs drawing at all. A frame that looks like the one on screen (see ShownFrame) is
// not drawn again: the game steps on, the window keeps its picture, and the computer rests. The frame's
// draw marks say which slots to look at; the placeholder banner coming or going, a screenshot asked
// for, or a window that lost its picture have it drawn whatever it shows.
class FrameSkipTest {
 public:
  struct Verdict {
    bool draw = true;
    // The first sprite from which on the frame looks like the one shown, the interface layer included
    // (ShownFrame::kNothingUnchanged when not even the interface layer does).
    std::size_t stillFrom = ShownFrame::kNothingUnchanged;
  };

  // Called once for every frame presented, drawn or not.
  Verdict judge(const DrawList& frame, bool bannerShows, bool screenshotWanted);
  // The first sprite from which on the frame's sprites alone look like those shown.
  std::size_t spritesStillFrom(const DrawList& frame) const { return shown_.spritesUnchangedFrom(frame); }
  // The frame was drawn and is on screen now.
  void drawn(const DrawList& frame, bool bannerShows);
  // The window lost its picture: the next frame is drawn whatever it shows.
  void forget() { shown_.forget(); }
  // The frame on screen, to be drawn again; nothing before the first.
  const DrawList* shownFrame() const { return shown_.holdsFrame() ? &shown_.frame() : nullptr; }

 private:
  ShownFrame shown_;
  bool bannerShown_ = false;
};

}  // namespace tessarine
