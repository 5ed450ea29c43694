// Tessarine on the desktop: a real window, real sound, real files in the player's data folder.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/desktop/DesktopApp.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Folders.h"
#include "puzzle/Difficulty.h"
#include "scenes/AllScenes.h"
#include "state/GameManager.h"

namespace {

void printUsage() {
  std::puts(
      "usage: tessarine [options]\n"
      "  --difficulty easy|medium|hard   open the game of that difficulty directly\n"
      "  --input-script FILE             replay timed taps, back, pause, resume, screenshot and quit\n"
      "  --bench-frames N                play N frames without the frame cap and print the median CPU time\n"
      "  --window WIDTHxHEIGHT           the window's size in pixels (540x960)\n"
      "  --data-dir DIR, --cache-dir DIR, --assets-dir DIR   use other folders");
}

bool takeValue(std::vector<std::string>& arguments, const std::string& option, std::string& value) {
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == option) {
      value = arguments[i + 1];
      arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 2);
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tessarine;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  DesktopOptions options;
  const Folders::Overrides folderOptions = Folders::takeOverrides(arguments);
  if (folderOptions.error) {
    std::fprintf(stderr, "tessarine: %s\n", folderOptions.error->c_str());
    return 2;
  }
  options.folders = Folders::resolve(folderOptions, Folders::processEnvironment(), Folders::executablePath());
  options.registerScenes = registerAllScenes;
  options.firstScene = firstSceneName();

  std::string value;
  if (takeValue(arguments, "--difficulty", value)) {
    const auto difficulty = parsePlayableDifficulty(value);
    if (!difficulty) {
      std::fprintf(stderr, "tessarine: unknown difficulty '%s' (easy, medium or hard)\n", value.c_str());
      return 2;
    }
    // The game manager is made with the scene; the difficulty must be set before the board starts.
    options.firstScene = "Game";
    options.afterStart = [chosen = *difficulty](Runtime&) {
      if (GameManager::Instance) GameManager::Instance->SetGameDifficulty(chosen);
    };
  }
  if (takeValue(arguments, "--input-script", value)) options.inputScript = value;
  if (takeValue(arguments, "--bench-frames", value)) {
    options.benchFrames = std::atoi(value.c_str());
    if (options.benchFrames <= 0) {
      std::fprintf(stderr, "tessarine: --bench-frames needs a positive number\n");
      return 2;
    }
  }
  if (takeValue(arguments, "--window", value)) {
    if (std::sscanf(value.c_str(), "%dx%d", &options.width, &options.height) != 2 || options.width < 100 || options.height < 100) {
      std::fprintf(stderr, "tessarine: --window takes WIDTHxHEIGHT, for example 540x960\n");
      return 2;
    }
  }
  if (!arguments.empty()) {
    if (arguments[0] != "--help" && arguments[0] != "-h") std::fprintf(stderr, "tessarine: unknown option '%s'\n", arguments[0].c_str());
    printUsage();
    return arguments[0] == "--help" || arguments[0] == "-h" ? 0 : 2;
  }
  return DesktopApp(options).run();
}
