#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tessarine::sounds {

// The three sound effects of the game, synthesised from sines and noise with envelopes. Every recipe is
// fixed (its noise comes from a seeded generator of its own), so the files come out the same on every run.

// The loudest sample of every effect: -3 dBFS, leaving headroom for the mixer.
constexpr double kTargetPeak = 0.70794578;

struct GameSound {
  std::string_view fileName;
  std::vector<std::int16_t> (*render)();
};

// "button-click.wav", "click.wav" and "win.wav", the names the sound service loads.
std::span<const GameSound> gameSounds();

// A soft, round click for every button.
std::vector<std::int16_t> renderButtonClick();
// A crisp mechanical tick of a pipe piece turning: a sharp snap and a smaller settle, under 120 ms.
std::vector<std::int16_t> renderClick();
// A rising bell arpeggio with bubbling water on top, about 1.2 s.
std::vector<std::int16_t> renderWin();

// Scales a signal so that its loudest sample sits at `peak` (of full scale) and rounds it to 16 bits.
std::vector<std::int16_t> toPcm16(std::span<const double> signal, double peak = kTargetPeak);

}  // namespace tessarine::sounds
