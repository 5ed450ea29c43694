#pragma once

#include "platform/runtime/Math.h"
#include "platform/runtime/Template.h"

namespace tessarine {

class Runtime;

// Draw orders of the game scene's world: the background lies under the main pipes, the main pipes
// under the tiles, the tiles under their plugs.
inline constexpr int kBackgroundDrawOrder = 0;
inline constexpr int kMainPipeDrawOrder = 1;
inline constexpr int kTileDrawOrder = 2;
inline constexpr int kPlugDrawOrder = 3;
// The markers of wet pieces in the colour looks that have them lie on the pipes, beside the plugs.
inline constexpr int kWetMarkDrawOrder = 3;

// The boards slide at 20 world units per second: with the camera's half-height of 5, one screen in 0.5 s.
inline constexpr float kBoardTransitionSpeed = 20.0F;
// The dry bottom column of main pipes shows this grey, so that it differs from the white pieces.
inline constexpr Color kMainPipeDefaultTint{0.78F, 0.78F, 0.8F, 1.0F};

// One pipe piece: its picture (the twelve tile pictures in TileKey order), a tap recogniser over its
// unit square, the Tile, and four hidden plugs drawn above it. Every picture is one world unit square.
Template makeTileTemplate(Runtime& runtime);
// One segment of a main-pipe column.
Template makeMainPipeTemplate(Runtime& runtime);
// The board: a Game with its slide speed, the two templates above and the wet markers of the colour
// looks, placed at the world origin.
Template makeBoardTemplate(Runtime& runtime);

}  // namespace tessarine
