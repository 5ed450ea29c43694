// The WAV files the sound synthesiser writes, and the three game sounds it renders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/storage/FileSystem.h"
#include "sounds/SoundRecipes.h"
#include "sounds/WavWriter.h"
#include "support/TempDir.h"

namespace tessarine::sounds {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(WavWriter, WritesTheHeaderAndTheSamplesLittleEndian) {
  // In two's complement -2 is 0xFFFE, stored low byte first as FE FF, and -32768 is 0x8000, stored
  // as 00 80. The samples thus cover both ends of the 16-bit range as well as the byte order.
  const std::vector<std::int16_t> samples{0, 1, -2, 32767, -32768};
  const Bytes expected{'R',  'I',  'F',  'F', 46, 0, 0, 0, 'W',  'A',  'V',  'E',  // 36 + 10 data bytes follow
                       'f',  'm',  't',  ' ', 16, 0, 0, 0,                         // a 16-byte format chunk
                       1,    0,    1,    0,                                        // PCM, mono
                       0x44, 0xAC, 0,    0,                                        // 44100 samples per second
                       0x88, 0x58, 0x01, 0,                                        // 88200 bytes per second
                       2,    0,    16,   0,                                        // 2 bytes per frame, 16 bits
                       'd',  'a',  't',  'a', 10, 0, 0, 0, 0x00, 0x00, 0x01, 0x00, 0xFE, 0xFF, 0xFF, 0x7F, 0x00, 0x80};
  EXPECT_EQ(encodeWav(samples), expected);
}

TEST(WavWriter, AnEmptySoundIsAHeaderWithAnEmptyDataChunk) {
  const Bytes wav = encodeWav({});
  // Fatal on a wrong size, because the next checks index the bytes and build an iterator 36 bytes
  // in.
  ASSERT_EQ(wav.size(), static_cast<std::size_t>(kWavHeaderSize));
  EXPECT_EQ(wav[4], 36);  // RIFF size: the header after its first 8 bytes
  EXPECT_EQ(Bytes(wav.begin() + 36, wav.end()), (Bytes{'d', 'a', 't', 'a', 0, 0, 0, 0}));
}

TEST(WavWriter, WritesTheFileAndReportsAFolderThatIsMissing) {
  testsupport::TempDir dir;
  const std::vector<std::int16_t> samples{5, -5, 7};
  std::string error;
  ASSERT_TRUE(writeWav(dir.file("a.wav"), samples, &error)) << error;
  EXPECT_EQ(files::readAll(dir.file("a.wav")), encodeWav(samples));

  // Nothing creates the "missing" folder, so the write must fail with a message and must not make
  // the folder itself.
  EXPECT_FALSE(writeWav(dir.file("missing/a.wav"), samples, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(files::exists(dir.file("missing/a.wav")));
}

TEST(ToPcm16, ScalesTheLoudestSampleToThePeakWhicheverItsSign) {
  const std::vector<double> signal{0.0, 0.25, -2.0, 1.0};
  // The loudest magnitude is 2.0, so the gain is 0.5 * 32767 / 2 = 8191.75. Then 0.25 gives
  // 2047.94, rounded to 2048, and -2.0 gives -16383.5, which lround takes away from zero to
  // -16384.
  const auto pcm = toPcm16(signal, 0.5);
  EXPECT_EQ(pcm, (std::vector<std::int16_t>{0, 2048, -16384, 8192}));
}

// With no loudest sample to divide by, toPcm16 uses a gain of 0 instead of dividing by zero.
TEST(ToPcm16, LeavesSilenceSilent) { EXPECT_EQ(toPcm16(std::vector<double>(4, 0.0)), std::vector<std::int16_t>(4, 0)); }

struct SoundLimits {
  std::string_view fileName;
  double shortest;  // seconds
  double longest;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SoundLimits; failures then show the file name instead of raw bytes.
void PrintTo(const SoundLimits& limits, std::ostream* out) { *out << limits.fileName; }

class GameSounds : public ::testing::TestWithParam<SoundLimits> {
 protected:
  // The reference outlives the local span because gameSounds() views a static array. An unknown
  // name records a failure and falls back to the first sound, since a fatal assertion cannot be
  // used in a function that returns a value.
  const GameSound& sound() const {
    const auto all = gameSounds();
    const auto found = std::find_if(all.begin(), all.end(), [&](const GameSound& s) { return s.fileName == GetParam().fileName; });
    if (found == all.end()) ADD_FAILURE() << "no sound named " << GetParam().fileName;
    return found == all.end() ? all.front() : *found;
  }
};

TEST_P(GameSounds, HasItsLengthAPeakOfMinusThreeDecibelsAndSilentEnds) {
  const auto samples = sound().render();
  // For example, the 0.07 s button click has 3087 samples at 44100 per second.
  const double seconds = static_cast<double>(samples.size()) / kSampleRate;
  EXPECT_GE(seconds, GetParam().shortest);
  EXPECT_LE(seconds, GetParam().longest);

  int peak = 0;
  // Widening to int first lets -32768 become 32768, which 16 bits cannot hold.
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  // -3 dB of full scale is a peak of about 23198. The recipes call toPcm16 without a peak, so this
  // pins its default.
  EXPECT_NEAR(20.0 * std::log10(peak / 32768.0), -3.0, 0.05);

  ASSERT_FALSE(samples.empty());
  // Both ends are exactly zero: every envelope starts at 0 because its attack is above zero, and
  // fadeOut multiplies the last sample by 0.
  EXPECT_EQ(samples.front(), 0);  // no click as it starts
  EXPECT_EQ(samples.back(), 0);   // nor as it stops
}

// Each render builds its noise generators anew from fixed seeds, so no state passes from one call
// to the next.
TEST_P(GameSounds, ComesOutTheSameEveryTime) { EXPECT_EQ(sound().render(), sound().render()); }

INSTANTIATE_TEST_SUITE_P(Effects, GameSounds,
                         ::testing::Values(SoundLimits{"button-click.wav", 0.03, 0.12}, SoundLimits{"click.wav", 0.03, 0.119},
                                           SoundLimits{"win.wav", 1.0, 1.4}),
                         [](const auto& testInfo) {
                           // Test names may hold only letters, digits and underscores, and must
                           // differ within the suite: "button-click.wav" becomes "buttonclick".
                           const std::string_view file = testInfo.param.fileName;
                           std::string name(file.substr(0, file.find('.')));
                           std::erase(name, '-');
                           return name;
                         });

TEST(GameSounds, AreTheThreeFilesTheSoundServiceLoads) {
  std::vector<std::string_view> names;
  for (const GameSound& sound : gameSounds()) names.push_back(sound.fileName);
  EXPECT_EQ(names, (std::vector<std::string_view>{"button-click.wav", "click.wav", "win.wav"}));
}

// The committed files are what the synthesiser writes now: a changed recipe needs the files regenerated.
// A sample may differ by one step, where another maths library rounds a sine the other way.
TEST(GameSounds, MatchTheCommittedAssets) {
  for (const GameSound& sound : gameSounds()) {
    const std::string path = files::join(TESSARINE_SOURCE_DIR "/assets/sounds", sound.fileName);
    const auto committed = files::readAll(path);
    ASSERT_TRUE(committed.has_value()) << path << " is missing";
    const Bytes fresh = encodeWav(sound.render());
    // Equal sizes are a precondition for the header comparison and the sample loop below, which
    // index both buffers alike.
    ASSERT_EQ(committed->size(), fresh.size()) << path << ": run tessarine-sound-synth assets/sounds";
    ASSERT_TRUE(std::equal(fresh.begin(), fresh.begin() + kWavHeaderSize, committed->begin())) << path;
    int largestDifference = 0;
    for (std::size_t i = kWavHeaderSize; i + 1 < fresh.size(); i += 2) {
      // The bytes are joined as an int and then cast to restore the sign: FE FF gives 0xFFFE,
      // which is -2. The subtraction below is done in int, so it cannot wrap.
      const auto sample = [i](const Bytes& b) { return static_cast<std::int16_t>(b[i] | (b[i + 1] << 8)); };
      largestDifference = std::max(largestDifference, std::abs(sample(fresh) - sample(*committed)));
    }
    EXPECT_LE(largestDifference, 1) << path << " differs from the synthesiser's output; "
                                    << "run tessarine-sound-synth assets/sounds";
  }
}

}  // namespace
}  // namespace tessarine::sounds
