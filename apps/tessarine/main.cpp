// Tessarine on the desktop: a real window, real sound, real files in the player's data folder.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CommandLine.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Folders.h"
#include "scenes/AllScenes.h"
#include "state/GameManager.h"

namespace {

// Without its pictures the game would open a window of empty shapes: a missing or empty assets folder
// stops it before any window opens.
bool assetsAreThere(const std::string& folder) {
  std::error_code error;
  return std::filesystem::is_directory(folder, error) && !std::filesystem::is_empty(folder, error) && !error;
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

  const CommandLineResult parsed = parseGameCommandLine(arguments);
  if (!parsed.options) {
    std::fprintf(stderr, "tessarine: %s (tessarine --help lists the options)\n", parsed.error.c_str());
    return 2;
  }
  const GameCommandLine& commandLine = *parsed.options;
  if (commandLine.action == GameCommandLine::Action::Help) {
    std::puts(gameUsage());
    return 0;
  }
  if (commandLine.action == GameCommandLine::Action::Version) {
    std::puts("tessarine " TESSARINE_VERSION);
    return 0;
  }
  if (!assetsAreThere(options.folders.assets)) {
    std::fprintf(stderr, "tessarine: the game's pictures and sounds are missing: no assets in '%s' (use --assets-dir DIR)\n",
                 options.folders.assets.c_str());
    return 1;
  }

  // A data folder that cannot be one (a file, /dev/null) would give a session that saves nothing.
  if (std::string error; !options.folders.createWritable(&error)) {
    std::fprintf(stderr, "tessarine: %s: progress could not be saved (--data-dir and --cache-dir name folders)\n", error.c_str());
    return 1;
  }

  if (commandLine.difficulty) {
    // The game manager is made with the scene; the difficulty must be set before the board starts.
    options.firstScene = "Game";
    options.afterStart = [chosen = *commandLine.difficulty](Runtime&) {
      if (GameManager::Instance) GameManager::Instance->SetGameDifficulty(chosen);
    };
  }
  options.inputScript = commandLine.inputScript;
  options.benchFrames = commandLine.benchFrames;
  options.width = commandLine.width;
  options.height = commandLine.height;
  options.showBannerPlaceholder = commandLine.showBannerPlaceholder;
  return DesktopApp(options).run();
}
