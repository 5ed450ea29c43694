#pragma once

#include "platform/runtime/Math.h"
#include "state/Settings.h"

namespace tessarine {

// The colours of the board in a colour look: the tint of wet pieces, plugs and main pipes that carry
// water, the tint of dry ones, and whether a wet piece also carries a marker along its pipe, so that
// wet and dry differ in more than colour.
struct TileLook {
  Color water;
  Color dry;
  bool wetMarks;
};

// The standard look is the water blue (0.5, 0.5, 1) on white. The colour-blind-safe look darkens the
// water far below the dry pieces' lightness (about 5 : 1 on the pieces' light face), so that it reads
// the same under every kind of colour blindness, and marks wet pieces with bubbles. The high-contrast
// look goes further (about 7 : 1), with the bubbles too.
constexpr TileLook tileLookFor(ColourLook look) {
  switch (look) {
    case ColourLook::Standard: break;
    case ColourLook::ColourBlindSafe: return {{0.22F, 0.40F, 0.82F, 1.0F}, Color::white(), true};
    case ColourLook::HighContrast: return {{0.0F, 0.28F, 0.76F, 1.0F}, Color::white(), true};
  }
  return {{0.5F, 0.5F, 1.0F, 1.0F}, Color::white(), false};
}

}  // namespace tessarine
