#pragma once

#include "platform/runtime/Math.h"

namespace tessarine::palette {

// The game's colours, one list for the menu, its pages and dialogs and the game screen: a dark navy
// ground, light pipe-coloured and steel-blue buttons, the blue of the water, and one warm colour that
// marks the way on. Texts on a face are chosen to read at 4.5 : 1 or better.

// Grounds and cards.
inline constexpr Color kCard{0.07F, 0.15F, 0.23F, 1.0F};          // the tutorial, settings and records cards
inline constexpr Color kDialogCard{0.05F, 0.12F, 0.20F, 1.0F};    // opaque, just inside the panel picture's rim
inline constexpr Color kDialogShade{0.01F, 0.03F, 0.07F, 0.72F};  // behind the menu's questions
inline constexpr Color kBackdrop{0.0F, 0.0F, 0.0F, 0.55F};        // behind the game screen's dialogs
inline constexpr Color kBar{0.04F, 0.11F, 0.18F, 1.0F};           // opaque: the main pipes run on under the bars
inline constexpr Color kBarEdge{0.62F, 0.83F, 0.92F, 0.35F};

// Button faces.
inline constexpr Color kLightFace = Color::white();             // the pipe-coloured picture as drawn
inline constexpr Color kSteelFace{0.25F, 0.46F, 0.66F, 1.0F};   // the menu's secondary choices, the settings rows
inline constexpr Color kRoundFace{0.20F, 0.40F, 0.60F, 1.0F};   // the game screen's round buttons
inline constexpr Color kDangerFace{0.76F, 0.32F, 0.29F, 1.0F};  // brick red, for what wipes progress
inline constexpr Color kDailyFace{1.0F, 0.8F, 0.42F, 1.0F};     // the daily board and the records' headings
inline constexpr Color kWarmFace{1.0F, 0.74F, 0.26F, 1.0F};     // the next-level button, the way on

// Texts and icons.
inline constexpr Color kWhiteText = Color::white();
inline constexpr Color kBrightText{0.96F, 0.98F, 1.0F, 1.0F};  // the game screen's title and icons
inline constexpr Color kNavyText{0.06F, 0.15F, 0.26F, 1.0F};   // on the menu's light and warm faces
inline constexpr Color kInkText{0.07F, 0.14F, 0.25F, 1.0F};    // on the game screen's warm faces
inline constexpr Color kBodyText{0.84F, 0.9F, 0.96F, 1.0F};
inline constexpr Color kQuietText{0.6F, 0.72F, 0.84F, 1.0F};
inline constexpr Color kHintText{0.72F, 0.82F, 0.92F, 1.0F};
inline constexpr Color kLinkText{0.62F, 0.8F, 1.0F, 1.0F};    // text-only buttons, the level line
inline constexpr Color kValueText{1.0F, 0.97F, 0.84F, 1.0F};  // a setting's value, 4.6 : 1 on the steel face
inline constexpr Color kStatsText{0.78F, 0.88F, 0.98F, 0.92F};
inline constexpr Color kParText{1.0F, 0.80F, 0.36F, 1.0F};

// The win banner and the starbursts.
inline constexpr Color kBannerMessage{0.98F, 0.99F, 1.0F, 1.0F};
inline constexpr Color kBannerLevel{1.0F, 0.86F, 0.36F, 1.0F};
inline constexpr Color kBannerLine{0.86F, 0.94F, 1.0F, 1.0F};
inline constexpr Color kWinStarburst{1.0F, 0.88F, 0.50F, 1.0F};
inline constexpr Color kMenuStarburst{0.75F, 0.92F, 1.0F, 0.55F};

}  // namespace tessarine::palette
