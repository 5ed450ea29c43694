#pragma once

#include "platform/facilities/Display.h"

namespace tessarine {

// On a screen much wider than tall (a phone turned on its side, a wide window) the board takes the
// whole height, and the game screen's display stands in a column at each side of it: the header's
// lines on the left, the buttons on the right. Elsewhere, and where a banner advert takes the top band,
// the board keeps the middle 75 % of the height between a header and a bottom bar.
//
// Each column is this wide in reference pixels, the interface's units; its scale is chosen so that a
// column fits beside the widest board (Hard, 7 columns) laid out at the full height, and the win banner
// (520 wide) between the two.
inline constexpr float kSideColumnWidth = 260.0F;

bool boardStandsBetweenColumns(ScreenSize screen, bool bannerBand);

// Device pixels per reference pixel of the interface when the board stands between the columns.
float sideColumnUiScale(ScreenSize screen);

// The board's cell in world units when it stands between the columns: the m + 2 rows and half a cell
// of margin fill the visible height.
float fullHeightCell(int mazeSize, float halfHeight);

}  // namespace tessarine
