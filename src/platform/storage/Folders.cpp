/*
 * Works out where the game keeps its data, its cache and its assets, and creates the first two on
 * disk. Command-line options are taken out of the arguments first, then resolve weighs them
 * against environment variables, XDG folders and the location of the executable. The environment
 * and the user database reach resolve as functions, so it can run without the real ones. An empty
 * path stands for a folder that could not be placed, and createWritable passes over it.
 */
#include "platform/storage/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/storage/FileSystem.h"

namespace tessarine {

namespace {

// An option or variable set to the empty string counts as not set, so the next source in line gets
// its turn.
std::optional<std::string> nonEmpty(const std::optional<std::string>& value) {
  if (value && !value->empty()) return value;
  return std::nullopt;
}

std::optional<std::string> absoluteOnly(const std::optional<std::string>& value) {
  if (value && !value->empty() && value->front() == '/') return value;
  return std::nullopt;
}

// Relative to the folder the game started in, and without a trailing slash, so that the folder can be
// joined with names and handed to other programs (the web view, the picture viewer) as it is.
std::string absoluteFolder(const std::string& folder) {
  // A relative folder counts from the current directory. Started in /games, "saves/../data/"
  // becomes "/games/saves/../data/", then "/games/data/", and the loop leaves "/games/data". The
  // ".." is resolved as text, without following symbolic links, and the size check keeps "/"
  // itself from becoming empty.
  std::error_code ignored;
  std::string path = std::filesystem::absolute(folder, ignored).lexically_normal().string();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// $XDG_..._HOME/tessarine when the variable holds an absolute path (the XDG rules ignore a relative one),
// otherwise home/fallback/tessarine; empty without a home.
std::string xdgFolder(const Folders::Environment& environment, const std::string& variable, const std::optional<std::string>& home,
                      const std::string& fallback) {
  // With XDG_DATA_HOME=/srv/d this gives /srv/d/tessarine. With XDG_DATA_HOME=d the value is
  // passed over, and a home of /home/p gives /home/p/.local/share/tessarine.
  if (auto base = absoluteOnly(environment(variable))) return absoluteFolder(*base + "/tessarine");
  if (!home) return {};
  return absoluteFolder(*home + "/" + fallback + "/tessarine");
}

std::string packagedAssets(const std::string& executablePath) {
  const std::filesystem::path folder = std::filesystem::path(executablePath).parent_path();
  // Beside the executable in the build tree, or in share/ of an installation: share/games/, apart from the
  // player's data folder (by default ~/.local/share/tessarine, which an install into ~/.local would share).
  for (const auto& candidate :
       {folder / "assets", folder / ".." / "share" / "games" / "tessarine" / "assets", folder / ".." / "share" / "tessarine" / "assets"}) {
    // The first existing folder wins, so the order of the list matters. The canonical form removes
    // the "..": /opt/bin/../share/games/tessarine/assets becomes
    // /opt/share/games/tessarine/assets, unless links lead elsewhere.
    if (files::isDirectory(candidate.string())) return std::filesystem::weakly_canonical(candidate).string();
  }
  // With no candidate on disk the result still names the folder beside the executable rather than
  // being empty.
  return (folder / "assets").string();
}

// Why HOME gave no home folder, for the warning.
std::string whatIsWrongWithHome(const std::optional<std::string>& home) {
  // Expects a value that absoluteOnly turned down, which is why the last case can call it
  // relative.
  if (!home) return "HOME is not set";
  if (home->empty()) return "HOME is empty";
  return "HOME is the relative path '" + *home + "', not an absolute one";
}

}  // namespace

Folders::Overrides Folders::takeOverrides(std::vector<std::string>& arguments) {
  Overrides overrides;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    // Points at the field the option fills, or at nothing for a word that belongs to someone else.
    // A repeated option overwrites its earlier value.
    std::optional<std::string>* target = word == "--data-dir"     ? &overrides.persistentData
                                         : word == "--cache-dir"  ? &overrides.temporaryCache
                                         : word == "--assets-dir" ? &overrides.assets
                                                                  : nullptr;
    if (!target) {
      rest.push_back(word);
      continue;
    }
    // A folder whose name starts with "-" can be given as ./-name.
    const bool hasValue = i + 1 < arguments.size() && !arguments[i + 1].empty() && arguments[i + 1].front() != '-';
    if (!hasValue) {
      // Only the first error is kept. The word after the option is not consumed: in "--data-dir
      // --cache-dir /tmp/c" the first option reports the error and the second still takes /tmp/c.
      if (!overrides.error) overrides.error = word + " needs a folder";
      continue;
    }
    *target = arguments[++i];
  }
  // Replaced only after the loop, because word refers into the old vector.
  arguments = std::move(rest);
  return overrides;
}

Folders Folders::resolve(const Overrides& commandLine, const Environment& environment, const std::string& executablePath,
                         const HomeLookup& userDatabaseHome) {
  // Unlike the XDG variables, a relative folder is accepted here and made absolute.
  auto chosen = [&](const std::optional<std::string>& option, const char* variable) -> std::optional<std::string> {
    if (auto value = nonEmpty(option)) return absoluteFolder(*value);
    if (auto value = nonEmpty(environment(variable))) return absoluteFolder(*value);
    return std::nullopt;
  };
  std::optional<std::string> home = absoluteOnly(environment("HOME"));
  // The user database is asked only when HOME is unset, empty or relative.
  if (!home && userDatabaseHome) home = absoluteOnly(userDatabaseHome());

  Folders folders;
  // value_or evaluates its argument in any case, so the default is computed even when an override
  // wins.
  folders.persistentData =
      chosen(commandLine.persistentData, "TESSARINE_DATA_DIR").value_or(xdgFolder(environment, "XDG_DATA_HOME", home, ".local/share"));
  folders.temporaryCache =
      chosen(commandLine.temporaryCache, "TESSARINE_CACHE_DIR").value_or(xdgFolder(environment, "XDG_CACHE_HOME", home, ".cache"));
  folders.assets = chosen(commandLine.assets, "TESSARINE_ASSETS_DIR").value_or(packagedAssets(executablePath));
  // Only the data folder decides on the warning; a missing cache folder alone stays silent.
  if (folders.persistentData.empty()) {
    folders.warning = "No home folder: " + whatIsWrongWithHome(environment("HOME")) +
                      " and the user database has none for this user, so progress and preferences are not saved in this game "
                      "(--data-dir names a folder for them)";
  }
  return folders;
}

Folders::Environment Folders::processEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

std::optional<std::string> Folders::userDatabaseHome() {
  const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when the system names no size, hence the fallback.
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry gives a return of 0 with found left null, so both are checked. pw_dir
  // points into buffer and has to be copied before the function returns.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) return std::nullopt;
  return std::string(found->pw_dir);
}

std::string Folders::executablePath() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

bool Folders::createWritable(std::string* error) const {
  for (const std::string* folder : {&persistentData, &temporaryCache}) {
    // The data folder comes first, and a failure there leaves the cache folder untried.
    if (!folder->empty() && !files::createDirectories(*folder)) {
      if (error) *error = files::exists(*folder) ? "'" + *folder + "' is not a folder" : "cannot create the folder '" + *folder + "'";
      return false;
    }
  }
  return true;
}

}  // namespace tessarine
