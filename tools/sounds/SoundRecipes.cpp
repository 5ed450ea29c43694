#include "sounds/SoundRecipes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "sounds/WavWriter.h"

namespace tessarine::sounds {
namespace {

constexpr double kRate = kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Signal = std::vector<double>;

Signal silence(double seconds) { return Signal(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0); }

std::size_t indexAt(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

// xorshift32: a tiny generator of our own, so the noise never depends on the standard library's engines.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  // Uniform in [-1, 1).
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
  }

 private:
  std::uint32_t state_;
};

// Rises linearly over `attack`, then falls away exponentially with time constant `decay`.
double envelope(double t, double attack, double decay) {
  double rise = attack > 0.0 && t < attack ? t / attack : 1.0;
  return rise * std::exp(-std::max(0.0, t - attack) / decay);
}

// How long a decaying sound lasts before it is far below hearing (-100 dB).
double audibleLength(double attack, double decay) { return attack + decay * 11.5; }

// A sine whose pitch glides exponentially from `from` to `to` (time constant `glide`), under an envelope.
struct Partial {
  double start = 0.0;
  double from = 440.0;
  double to = 440.0;
  double glide = 1.0;
  double amplitude = 1.0;
  double attack = 0.001;
  double decay = 0.1;
};

void add(Signal& signal, const Partial& p) {
  const std::size_t first = indexAt(p.start);
  const std::size_t last = std::min(signal.size(), first + indexAt(audibleLength(p.attack, p.decay)));
  double phase = 0.0;
  for (std::size_t n = first; n < last; ++n) {
    const double t = static_cast<double>(n - first) / kRate;
    const double frequency = p.to + (p.from - p.to) * std::exp(-t / p.glide);
    signal[n] += p.amplitude * envelope(t, p.attack, p.decay) * std::sin(phase);
    phase = std::fmod(phase + kTwoPi * frequency / kRate, kTwoPi);
  }
}

// A burst of noise through a one-pole filter: `brightCutoff` > 0 keeps what lies above it (a crisp snap),
// `darkCutoff` > 0 keeps what lies below it (a soft puff).
struct NoiseBurst {
  double start = 0.0;
  double amplitude = 1.0;
  double attack = 0.0002;
  double decay = 0.003;
  double brightCutoff = 0.0;
  double darkCutoff = 0.0;
  std::uint32_t seed = 1;
};

void add(Signal& signal, const NoiseBurst& b) {
  Noise noise(b.seed);
  const auto smoothing = [](double cutoff) { return cutoff > 0.0 ? std::exp(-kTwoPi * cutoff / kRate) : 0.0; };
  const double highA = smoothing(b.brightCutoff);
  const double lowA = smoothing(b.darkCutoff);
  double below = 0.0;
  double smooth = 0.0;
  const std::size_t first = indexAt(b.start);
  const std::size_t last = std::min(signal.size(), first + indexAt(audibleLength(b.attack, b.decay)));
  for (std::size_t n = first; n < last; ++n) {
    const double t = static_cast<double>(n - first) / kRate;
    double x = noise.next();
    if (b.brightCutoff > 0.0) {
      below = (1.0 - highA) * x + highA * below;
      x -= below;
    }
    if (b.darkCutoff > 0.0) {
      smooth = (1.0 - lowA) * x + lowA * smooth;
      x = smooth;
    }
    signal[n] += b.amplitude * envelope(t, b.attack, b.decay) * x;
  }
}

// A raised-cosine fade over the last `seconds`, so every file ends on silence without a click.
void fadeOut(Signal& signal, double seconds) {
  const std::size_t length = std::min(signal.size(), indexAt(seconds));
  for (std::size_t i = 0; i < length; ++i) {
    const double k = static_cast<double>(i) / static_cast<double>(length);
    signal[signal.size() - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * k);
  }
}

// A bell-like note: a few harmonics and a slightly detuned twin, whose slow beating shimmers.
void bell(Signal& signal, double start, double frequency, double amplitude, double decay) {
  struct Overtone {
    double ratio, level, decayScale;
  };
  constexpr std::array<Overtone, 5> overtones{{{1.0, 1.0, 1.0}, {1.004, 0.45, 1.0}, {2.0, 0.3, 0.6}, {3.0, 0.1, 0.4}, {4.2, 0.05, 0.25}}};
  for (const Overtone& o : overtones) {
    const double f = frequency * o.ratio;
    add(signal, Partial{start, f, f, 1.0, amplitude * o.level, 0.004, decay * o.decayScale});
  }
}

// A bubble: a short sine whose pitch jumps upwards, the way a drop sounds as it hits the water.
void bubble(Signal& signal, double start, double frequency, double amplitude) {
  add(signal, Partial{start, frequency, frequency * 1.9, 0.012, amplitude, 0.002, 0.018});
}

}  // namespace

std::vector<std::int16_t> toPcm16(std::span<const double> signal, double peak) {
  double loudest = 0.0;
  for (double x : signal) loudest = std::max(loudest, std::abs(x));
  const double gain = loudest > 0.0 ? peak * 32767.0 / loudest : 0.0;
  std::vector<std::int16_t> pcm;
  pcm.reserve(signal.size());
  for (double x : signal) {
    pcm.push_back(static_cast<std::int16_t>(std::clamp(std::lround(x * gain), -32768L, 32767L)));
  }
  return pcm;
}

std::vector<std::int16_t> renderButtonClick() {
  Signal s = silence(0.07);
  add(s, Partial{0.0, 1500.0, 950.0, 0.008, 0.6, 0.001, 0.011});     // the round "tock"
  add(s, Partial{0.0, 2900.0, 1900.0, 0.006, 0.12, 0.0006, 0.005});  // a little brightness on top
  add(s, Partial{0.0, 340.0, 230.0, 0.02, 0.45, 0.0015, 0.016});     // soft body underneath
  add(s, NoiseBurst{0.0, 0.22, 0.0003, 0.0025, 0.0, 3500.0, 0x0B0770Du});
  fadeOut(s, 0.01);
  return toPcm16(s);
}

std::vector<std::int16_t> renderClick() {
  Signal s = silence(0.1);
  // The snap as the piece passes its detent: bright noise and the ring of small metal parts.
  add(s, NoiseBurst{0.0, 1.0, 0.0002, 0.0022, 2200.0, 0.0, 0xC11C4u});
  add(s, Partial{0.0, 3400.0, 3400.0, 1.0, 0.35, 0.0002, 0.006});
  add(s, Partial{0.0, 5300.0, 5300.0, 1.0, 0.2, 0.0002, 0.004});
  add(s, Partial{0.0, 7700.0, 7700.0, 1.0, 0.1, 0.0002, 0.0025});
  add(s, Partial{0.0, 200.0, 150.0, 0.02, 0.5, 0.001, 0.016});  // the knock of the piece itself
  // It settles a moment later, quieter and a little higher.
  add(s, NoiseBurst{0.036, 0.45, 0.0002, 0.0016, 2600.0, 0.0, 0x5E771Eu});
  add(s, Partial{0.036, 3950.0, 3950.0, 1.0, 0.18, 0.0002, 0.004});
  add(s, Partial{0.036, 2600.0, 2600.0, 1.0, 0.1, 0.0002, 0.005});
  fadeOut(s, 0.015);
  return toPcm16(s);
}

std::vector<std::int16_t> renderWin() {
  Signal s = silence(1.2);
  // C major rising from C5 to E6, each bell ringing on under the next.
  constexpr std::array<double, 5> notes{523.25, 659.26, 783.99, 1046.50, 1318.51};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const bool last = i + 1 == notes.size();
    bell(s, 0.09 * static_cast<double>(i), notes[i], last ? 0.5 : 0.42, last ? 0.42 : 0.3);
  }
  // Water: bubbles scattered over the ringing chord, placed by a fixed seed.
  Noise placement(0x3A7E12u);
  for (int i = 0; i < 16; ++i) {
    const double start = 0.12 + 0.82 * (0.5 + 0.5 * placement.next());
    const double frequency = 1100.0 + 1400.0 * (0.5 + 0.5 * placement.next());
    const double amplitude = 0.07 + 0.05 * (0.5 + 0.5 * placement.next());
    bubble(s, start, frequency, amplitude);
  }
  fadeOut(s, 0.25);
  return toPcm16(s);
}

std::span<const GameSound> gameSounds() {
  static constexpr std::array<GameSound, 3> sounds{{
      {"button-click.wav", &renderButtonClick},
      {"click.wav", &renderClick},
      {"win.wav", &renderWin},
  }};
  return sounds;
}

}  // namespace tessarine::sounds
