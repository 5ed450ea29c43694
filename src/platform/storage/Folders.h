#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessarine {

// The three folders the game uses. Every one can be overridden on the command line or in the
// environment, so that tests and tools never touch a real player's files.
struct Folders {
  std::string persistentData;  // progress and preferences
  std::string temporaryCache;  // screenshots for sharing
  std::string assets;          // packaged pictures, sounds and pages

  struct Overrides {
    std::optional<std::string> persistentData;  // --data-dir, TESSARINE_DATA_DIR
    std::optional<std::string> temporaryCache;  // --cache-dir, TESSARINE_CACHE_DIR
    std::optional<std::string> assets;          // --assets-dir, TESSARINE_ASSETS_DIR
  };

  using Environment = std::function<std::optional<std::string>(const std::string&)>;

  // Takes the folder options out of the arguments and returns them; other arguments stay in place.
  static Overrides takeOverrides(std::vector<std::string>& arguments);
  // The command line wins over the environment, which wins over the XDG defaults
  // ($XDG_DATA_HOME/tessarine, $XDG_CACHE_HOME/tessarine) and the assets beside the executable.
  static Folders resolve(const Overrides& commandLine, const Environment& environment, const std::string& executablePath);
  static Environment processEnvironment();
  static std::string executablePath();
  // Creates the writable folders; false (and a reason) when one cannot be made.
  bool createWritable(std::string* error = nullptr) const;
};

}  // namespace tessarine
