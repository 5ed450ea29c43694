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
  // Why a folder is missing, for the log: without a home folder there is nowhere to keep progress, and
  // the game plays without saving rather than keep it where a reboot wipes it. Empty when all is well.
  std::string warning = {};

  struct Overrides {
    std::optional<std::string> persistentData;  // --data-dir, TESSARINE_DATA_DIR
    std::optional<std::string> temporaryCache;  // --cache-dir, TESSARINE_CACHE_DIR
    std::optional<std::string> assets;          // --assets-dir, TESSARINE_ASSETS_DIR
    // An option given without its value ("--data-dir needs a folder"); the game stops on it.
    std::optional<std::string> error;
  };

  using Environment = std::function<std::optional<std::string>(const std::string&)>;
  // The home folder the user database gives the running user, if any.
  using HomeLookup = std::function<std::optional<std::string>()>;

  // Takes the folder options out of the arguments and returns them; other arguments stay in place. An
  // option's value is the next argument unless that is missing, empty or another option.
  static Overrides takeOverrides(std::vector<std::string>& arguments);
  // The command line wins over the environment, which wins over the XDG defaults
  // ($XDG_DATA_HOME/tessarine, $XDG_CACHE_HOME/tessarine) and the assets beside the executable. Every
  // folder comes out absolute: relative ones count from the current folder at start. A relative
  // XDG_DATA_HOME or XDG_CACHE_HOME is ignored; without HOME the home folder comes from the user
  // database, and with neither the data and cache folders stay empty (nothing is kept on disk).
  static Folders resolve(const Overrides& commandLine, const Environment& environment, const std::string& executablePath,
                         const HomeLookup& userDatabaseHome = Folders::userDatabaseHome);
  static Environment processEnvironment();
  static std::optional<std::string> userDatabaseHome();
  static std::string executablePath();
  // Creates the writable folders that are set; false (and a reason) when one cannot be made.
  bool createWritable(std::string* error = nullptr) const;
};

}  // namespace tessarine
