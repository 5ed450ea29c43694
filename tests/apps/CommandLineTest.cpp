// The game's command line: what it accepts, and every way a mistyped one is refused with a line that says
// what is wrong, instead of starting with a value the player did not mean.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"

namespace tessarine {
namespace {

using Words = std::vector<std::string>;

// Quotes each word for the failure messages, so that a blank inside a word, as in ' 5', stays
// visible.
std::string shown(const Words& words) {
  std::string line;
  for (const std::string& word : words) line += "'" + word + "' ";
  return line;
}

TEST(GameCommandLine, NoOptionsPlaysInThePhoneSizedWindowWithoutABanner) {
  const CommandLineResult result = parseGameCommandLine({});
  // An assertion that ends the test, since the lines below dereference the options.
  ASSERT_TRUE(result.options);
  EXPECT_EQ(result.options->action, GameCommandLine::Action::Play);
  EXPECT_FALSE(result.options->difficulty);
  EXPECT_FALSE(result.options->inputScript);
  // Zero can only mean that the option was not given, because the values it accepts start at 1.
  EXPECT_EQ(result.options->benchFrames, 0);
  EXPECT_EQ(result.options->width, 540);
  EXPECT_EQ(result.options->height, 960);
  EXPECT_FALSE(result.options->showBannerPlaceholder);
}

// The difficulty is given in capitals on purpose: it must match although the refusal text lists
// the names in lower case.
TEST(GameCommandLine, ReadsEveryOptionAndItsValue) {
  const CommandLineResult result = parseGameCommandLine(
      {"--difficulty", "HARD", "--input-script", "play.txt", "--bench-frames", "5", "--window", "1280x720", "--show-banner-placeholder"});
  ASSERT_TRUE(result.options) << result.error;
  EXPECT_EQ(result.options->difficulty, GameDifficulty::Hard);
  EXPECT_EQ(result.options->inputScript, "play.txt");
  EXPECT_EQ(result.options->benchFrames, 5);
  EXPECT_EQ(result.options->width, 1280);
  EXPECT_EQ(result.options->height, 720);
  EXPECT_TRUE(result.options->showBannerPlaceholder);
}

// Both ends of each range belong to it. Their outer neighbours, 0 and 10000001 frames and sides of
// 99 and 16385, are among the refused cases further down.
TEST(GameCommandLine, TheLimitsOfEveryNumberAreAccepted) {
  const CommandLineResult smallest = parseGameCommandLine({"--bench-frames", "1", "--window", "100x100"});
  ASSERT_TRUE(smallest.options) << smallest.error;
  EXPECT_EQ(smallest.options->benchFrames, 1);
  EXPECT_EQ(smallest.options->width, 100);
  const CommandLineResult largest = parseGameCommandLine({"--bench-frames", "10000000", "--window", "16384x16384"});
  ASSERT_TRUE(largest.options) << largest.error;
  EXPECT_EQ(largest.options->benchFrames, 10'000'000);
  EXPECT_EQ(largest.options->height, 16'384);
}

TEST(GameCommandLine, HelpAndVersionAreActionsOfTheirOwn) {
  // The third line shows that a valid option in front of --help does not turn the action back to
  // Play.
  for (const Words& words : {Words{"--help"}, Words{"-h"}, Words{"--window", "600x900", "--help"}}) {
    const CommandLineResult result = parseGameCommandLine(words);
    ASSERT_TRUE(result.options) << shown(words);
    EXPECT_EQ(result.options->action, GameCommandLine::Action::Help) << shown(words);
  }
  const CommandLineResult version = parseGameCommandLine({"--version"});
  ASSERT_TRUE(version.options);
  EXPECT_EQ(version.options->action, GameCommandLine::Action::Version);
}

// The whole line is checked first: a mistake before or after --help or --version is a wrong line.
TEST(GameCommandLine, AMistakeAnywhereOnTheLineWinsOverHelpAndVersion) {
  // The mistakes stand on either side of the action and differ in kind: a bad number, a stray word
  // and an option left without its value.
  for (const Words& words : {Words{"--version", "--bench-frames", "5abc"}, Words{"--bench-frames", "5abc", "--version"},
                             Words{"--help", "junk"}, Words{"junk", "-h"}, Words{"--version", "--window"}}) {
    const CommandLineResult result = parseGameCommandLine(words);
    EXPECT_FALSE(result.options) << shown(words);
    EXPECT_FALSE(result.error.empty()) << shown(words);
  }
}

TEST(GameCommandLine, AMistypedCommandLineIsRefusedWithALineNamingTheMistake) {
  struct Case {
    Words words;
    // A part of the expected message, not all of it. The first case of an option spells out more
    // of the sentence, and the later ones check only that the offending value is quoted back.
    std::string says;
  };
  // The number cases rule out lenient parsing: trailing text, a leading blank, a plus sign and a
  // decimal point are all refused. The twenty nines do not fit in 64 bits, so an overflow has to
  // be refused too and must not wrap into the range. For the window, both sides must be there, the
  // separator is a small x, and nothing may follow the second side.
  const std::vector<Case> cases = {
      {{"--bench-frames", "5abc"}, "--bench-frames takes a whole number from 1 to 10000000, not '5abc'"},
      {{"--bench-frames", "0"}, "not '0'"},
      {{"--bench-frames", "-3"}, "not '-3'"},
      {{"--bench-frames", "10000001"}, "not '10000001'"},
      {{"--bench-frames", "99999999999999999999"}, "not '99999999999999999999'"},
      {{"--bench-frames", " 5"}, "not ' 5'"},
      {{"--bench-frames", "+5"}, "not '+5'"},
      {{"--bench-frames", "5.0"}, "not '5.0'"},
      {{"--window", "100x100junk"}, "--window takes WIDTHxHEIGHT, each side a whole number from 100 to 16384"},
      {{"--window", "540"}, "not '540'"},
      {{"--window", "x960"}, "not 'x960'"},
      {{"--window", "540x"}, "not '540x'"},
      {{"--window", "540x960x2"}, "not '540x960x2'"},
      {{"--window", "99x960"}, "not '99x960'"},
      {{"--window", "540x16385"}, "not '540x16385'"},
      {{"--window", "-540x960"}, "not '-540x960'"},
      {{"--window", "540X960"}, "not '540X960'"},
      {{"--difficulty", "nightmare"}, "unknown difficulty 'nightmare' (easy, medium or hard)"},
      {{"--difficulty", "notset"}, "unknown difficulty 'notset'"},
      {{"--fullscreen"}, "unknown option '--fullscreen'"},
      {{"easy"}, "unknown option 'easy'"},
  };
  for (const Case& test : cases) {
    const CommandLineResult result = parseGameCommandLine(test.words);
    EXPECT_FALSE(result.options) << shown(test.words);
    // The message is searched for the fragment, so the wording around it may change without
    // failing the short cases.
    EXPECT_NE(result.error.find(test.says), std::string::npos) << shown(test.words) << "said: " << result.error;
  }
}

// Together with the cases above this draws a fine line: '-h' after an option means that its value
// is missing, while '-3' after --bench-frames is a value, and a wrong one. A parser that took
// every word with a leading dash for an option would fail the earlier test.
TEST(GameCommandLine, AnOptionMissingItsValueSaysSoAndNeverTakesTheNextOption) {
  for (const std::string option : {"--difficulty", "--input-script", "--bench-frames", "--window"}) {
    // Each option meets the end of the line, a switch, an option with a value of its own, and a
    // short option. With --window itself the third line repeats the option, and the first
    // occurrence is the one reported.
    for (const Words& words :
         {Words{option}, Words{option, "--show-banner-placeholder"}, Words{option, "--window", "600x900"}, Words{option, "-h"}}) {
      const CommandLineResult result = parseGameCommandLine(words);
      EXPECT_FALSE(result.options) << shown(words);
      // The whole message is compared, so the error has to name the option left without a value
      // and not a later word such as '600x900'.
      EXPECT_EQ(result.error, option + " needs a value") << shown(words);
    }
  }
}

}  // namespace
}  // namespace tessarine
