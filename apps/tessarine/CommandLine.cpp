/*
 * Turns the words of the game's command line into a set of options or one line of error text. A
 * single pass over the words sets flags directly and hands each option that needs a value, with
 * the word after it, to a helper that checks and stores it. The first mistake ends the pass. A
 * request for help or the version is only remembered during the pass and answered after it. The
 * folder options must be removed beforehand, since here they count as unknown.
 */
#include "CommandLine.h"

#include <charconv>
#include <system_error>

namespace tessarine {

namespace {

// A word that is itself an option, so never the value of the option before it.
bool looksLikeOption(const std::string& word) { return word.starts_with("--") || word == "-h"; }

CommandLineResult failure(std::string error) { return {std::nullopt, std::move(error)}; }

std::string windowError(const std::string& value) {
  return "--window takes WIDTHxHEIGHT, each side a whole number from " + std::to_string(kMinWindowSide) + " to " +
         std::to_string(kMaxWindowSide) + " (for example 540x960), not '" + value + "'";
}

// "WIDTHxHEIGHT" into the two sides; false when either side is not a whole number in range.
bool parseWindowSize(const std::string& value, int& width, int& height) {
  // Splits at the first 'x': "540x960" gives "540" and "960". In "540x960x2" the second part is
  // "960x2", which fails as a number.
  const std::size_t cross = value.find('x');
  if (cross == std::string::npos) return false;
  const std::string_view text(value);
  const auto parsedWidth = parseWholeNumber(text.substr(0, cross), kMinWindowSide, kMaxWindowSide);
  const auto parsedHeight = parseWholeNumber(text.substr(cross + 1), kMinWindowSide, kMaxWindowSide);
  // Both sides are checked before either is stored, so a bad value leaves width and height as they
  // were.
  if (!parsedWidth || !parsedHeight) return false;
  width = *parsedWidth;
  height = *parsedHeight;
  return true;
}

// Applies one option and its value; an error line when the value is wrong.
std::optional<std::string> applyValue(GameCommandLine& options, const std::string& option, const std::string& value) {
  if (option == "--difficulty") {
    options.difficulty = parsePlayableDifficulty(value);
    if (!options.difficulty) return "unknown difficulty '" + value + "' (easy, medium or hard)";
  } else if (option == "--input-script") {
    options.inputScript = value;
  } else if (option == "--bench-frames") {
    const auto frames = parseWholeNumber(value, 1, kMaxBenchFrames);
    if (!frames) return "--bench-frames takes a whole number from 1 to " + std::to_string(kMaxBenchFrames) + ", not '" + value + "'";
    options.benchFrames = *frames;
  } else if (option == "--window") {
    if (!parseWindowSize(value, options.width, options.height)) return windowError(value);
  }
  return std::nullopt;
}

// Starts from fresh defaults, so other options on the line are dropped: "--window 800x600 --help"
// returns Help with 540x960.
CommandLineResult onlyAction(GameCommandLine::Action action) {
  GameCommandLine options;
  options.action = action;
  return {options, {}};
}

// An option named here also needs a branch in applyValue, which otherwise returns no error and
// stores nothing.
bool takesValue(const std::string& word) {
  return word == "--difficulty" || word == "--input-script" || word == "--bench-frames" || word == "--window";
}

}  // namespace

std::optional<int> parseWholeNumber(std::string_view text, int min, int max) {
  int value = 0;
  const char* const end = text.data() + text.size();
  // from_chars skips no leading spaces and takes no '+'. For "12a" it stops at the 'a', short of
  // the end, and a number too large for int sets the error; both are refused.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || stop != end || value < min || value > max) return std::nullopt;
  return value;
}

CommandLineResult parseGameCommandLine(const std::vector<std::string>& words) {
  GameCommandLine options;
  // The whole line is checked before --help or --version is obeyed, wherever they stand in it: a mistake
  // anywhere is a wrong command line.
  std::optional<GameCommandLine::Action> action;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--help" || word == "-h") {
      // The first request wins: "--version --help" gives Version.
      if (!action) action = GameCommandLine::Action::Help;
    } else if (word == "--version") {
      if (!action) action = GameCommandLine::Action::Version;
    } else if (word == "--show-banner-placeholder") {
      options.showBannerPlaceholder = true;
    } else if (takesValue(word)) {
      if (i + 1 >= words.size() || looksLikeOption(words[i + 1])) return failure(word + " needs a value");
      // Advancing i here consumes the value, so the loop does not read it as an option. A repeated
      // option overwrites the earlier value.
      if (auto error = applyValue(options, word, words[++i])) return failure(*error);
    } else {
      return failure("unknown option '" + word + "'");
    }
  }
  if (action) return onlyAction(*action);
  return {options, {}};
}

const char* gameUsage() {
  // No newline at the end, because the caller prints this with puts, which adds one.
  return "usage: tessarine [options]\n"
         "  --difficulty easy|medium|hard   open the game of that difficulty directly\n"
         "  --input-script FILE             replay timed taps, back, pause, resume, screenshot and quit\n"
         "  --bench-frames N                play N frames without the frame cap; print the whole process's CPU and wall time per frame\n"
         "  --window WIDTHxHEIGHT           the window's size in pixels (540x960)\n"
         "  --show-banner-placeholder       show the marked placeholder where a phone shows its banner advert\n"
         "  --data-dir DIR, --cache-dir DIR, --assets-dir DIR   use other folders\n"
         "  --version                       print the version and quit\n"
         "  --help                          print this and quit";
}

}  // namespace tessarine
