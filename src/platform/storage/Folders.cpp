#include "platform/storage/Folders.h"

#include <cstdlib>
#include <filesystem>

#include "platform/storage/FileSystem.h"

namespace tessarine {

namespace {

std::optional<std::string> nonEmpty(const std::optional<std::string>& value) {
  if (value && !value->empty()) return value;
  return std::nullopt;
}

std::string xdgFolder(const Folders::Environment& environment, const std::string& variable, const std::string& fallback) {
  if (auto base = nonEmpty(environment(variable))) return *base + "/tessarine";
  const std::string home = nonEmpty(environment("HOME")).value_or("/tmp");
  return home + "/" + fallback + "/tessarine";
}

std::string packagedAssets(const std::string& executablePath) {
  const std::filesystem::path folder = std::filesystem::path(executablePath).parent_path();
  // Beside the executable in the build tree, or in share/ of an installation: share/games/, apart from the
  // player's data folder (by default ~/.local/share/tessarine, which an install into ~/.local would share).
  for (const auto& candidate : {folder / "assets", folder / ".." / "share" / "games" / "tessarine" / "assets",
                                folder / ".." / "share" / "tessarine" / "assets"}) {
    if (files::isDirectory(candidate.string())) return std::filesystem::weakly_canonical(candidate).string();
  }
  return (folder / "assets").string();
}

}  // namespace

Folders::Overrides Folders::takeOverrides(std::vector<std::string>& arguments) {
  Overrides overrides;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    std::optional<std::string>* target = word == "--data-dir"     ? &overrides.persistentData
                                         : word == "--cache-dir"  ? &overrides.temporaryCache
                                         : word == "--assets-dir" ? &overrides.assets
                                                                  : nullptr;
    if (target && i + 1 < arguments.size()) {
      *target = arguments[++i];
    } else {
      rest.push_back(word);
    }
  }
  arguments = std::move(rest);
  return overrides;
}

Folders Folders::resolve(const Overrides& commandLine, const Environment& environment, const std::string& executablePath) {
  Folders folders;
  folders.persistentData = nonEmpty(commandLine.persistentData)
                               .value_or(nonEmpty(environment("TESSARINE_DATA_DIR")).value_or(xdgFolder(environment, "XDG_DATA_HOME", ".local/share")));
  folders.temporaryCache = nonEmpty(commandLine.temporaryCache)
                               .value_or(nonEmpty(environment("TESSARINE_CACHE_DIR")).value_or(xdgFolder(environment, "XDG_CACHE_HOME", ".cache")));
  folders.assets = nonEmpty(commandLine.assets).value_or(nonEmpty(environment("TESSARINE_ASSETS_DIR")).value_or(packagedAssets(executablePath)));
  return folders;
}

Folders::Environment Folders::processEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

std::string Folders::executablePath() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

bool Folders::createWritable(std::string* error) const {
  for (const std::string* folder : {&persistentData, &temporaryCache}) {
    if (!files::createDirectories(*folder)) {
      if (error) *error = "cannot create the folder '" + *folder + "'";
      return false;
    }
  }
  return true;
}

}  // namespace tessarine
