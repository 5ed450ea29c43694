#pragma once

#include <cstdint>

namespace tessarine {

class GameManager;

// Who asks for a turn. They differ in one point, kept from the first release: a tap (and a screen
// reader's activation, which is a tap) turns even while the game is held (a dialog up, the game
// manager disabled); every way of turning added since is refused then.
enum class TurnAsker : std::uint8_t { Tap, LaterInput };

// Why a piece may not turn now: the level is solved, a slide between levels runs, the game is held, or
// the piece is locked. The first three are the game's, the last is the piece's own.
enum class TurnRefusal : std::uint8_t { None, Solved, Sliding, Held, Locked };

// The one check every input asks before a piece turns: a tap, the other turn, Space and Return on the
// keyboard cursor, a screen reader's activation, undo and redo (piece by piece), a restart, and a lock
// or unlock (which asks for no piece). The game's reasons come before the piece's, so a locked piece
// only says why it stays (its badge swells) when it could turn otherwise.
TurnRefusal turnRefusal(const GameManager& state, TurnAsker asker, bool pieceLocked = false);

constexpr bool mayTurn(TurnRefusal refusal) { return refusal == TurnRefusal::None; }
// Refused whatever the piece: nothing on the board turns or locks now.
constexpr bool refusedByTheGame(TurnRefusal refusal) { return refusal != TurnRefusal::None && refusal != TurnRefusal::Locked; }

}  // namespace tessarine
