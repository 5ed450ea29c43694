#pragma once

namespace tessarine::PreferenceKeys {

// Every key the game keeps in the preference store, and the only ones it reads or writes. No key is
// ever deleted. Two of them contain spaces.

// String: the data version of the save files, "1.1.0" once the game has run; absent on installations
// whose files predate "1.0.6". Read by the save-file migration, written at the end of it.
inline constexpr const char* Version = "version";
// Integer: 1 while sound effects are muted, 0 (or absent) while they play.
inline constexpr const char* Mute = "mute";
// Float: the time of the first start, in days since 1970-01-01 00:00 UTC; written once, never replaced.
inline constexpr const char* FirstRun = "first run";
// Integer: exactly 1 once the tutorial has been finished; anything else shows it before the next game.
inline constexpr const char* Tutorial = "tutorial";
// Integer, tested for presence only: the player accepted the rating request (always written as 1).
inline constexpr const char* Rated = "rated";
// Float: the last time the player declined the rating request, in days since 1970-01-01 00:00 UTC.
inline constexpr const char* LastRatingRequest = "last rating request";

}  // namespace tessarine::PreferenceKeys
