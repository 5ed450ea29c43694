/*
 * Works out once, at construction, whether animations are on, by laying GTK's settings files over
 * one another. The constructor walks the paths from settingsFiles(), hands each readable text to
 * enableAnimationsIn(), and lets each answer replace the one before. A file that cannot be read or
 * gives no usable value changes nothing, so with no answer at all animations stay on.
 */
#include "platform/desktop/DesktopMotionAndVibration.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/storage/FileSystem.h"

namespace tessarine {

namespace {

constexpr std::string_view kSettingsFile = "gtk-3.0/settings.ini";
constexpr std::string_view kKey = "gtk-enable-animations";

// The result points into the caller's text, which must outlive it.
std::string_view trimmed(std::string_view text) {
  // The cast matters: std::isspace is undefined for a negative char, which a byte of UTF-8 text
  // may be.
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string lowered(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

std::optional<bool> truthValue(std::string_view text) {
  const std::string value = lowered(trimmed(text));
  if (value == "true" || value == "1" || value == "yes") return true;
  if (value == "false" || value == "0" || value == "no") return false;
  return std::nullopt;
}

// Keeps absolute folders only: "/a::b:/c" gives /a and /c.
std::vector<std::string> splitFolders(const std::string& list) {
  std::vector<std::string> folders;
  std::stringstream stream(list);
  for (std::string folder; std::getline(stream, folder, ':');) {
    if (!folder.empty() && folder.front() == '/') folders.push_back(folder);
  }
  return folders;
}

}  // namespace

DesktopMotionAndVibration::DesktopMotionAndVibration(const Folders::Environment& environment) {
  for (const std::string& path : settingsFiles(environment)) {
    const std::optional<std::string> text = files::readTextAtMost(path, files::kSmallFileLimit);
    if (!text) continue;
    if (const std::optional<bool> enabled = enableAnimationsIn(*text)) animationsEnabled_ = *enabled;
  }
}

std::vector<std::string> DesktopMotionAndVibration::settingsFiles(const Folders::Environment& environment) {
  std::vector<std::string> paths{files::join("/etc", kSettingsFile)};
  const std::optional<std::string> configDirs = environment("XDG_CONFIG_DIRS");
  // Unset and empty both mean /etc/xdg. With "/a:/b" the finished list runs /etc, /b, /a, then the
  // user's folder.
  std::vector<std::string> systemFolders = splitFolders(configDirs && !configDirs->empty() ? *configDirs : "/etc/xdg");
  // The first folder of the list matters most, so it is read last.
  std::reverse(systemFolders.begin(), systemFolders.end());
  for (const std::string& folder : systemFolders) paths.push_back(files::join(folder, kSettingsFile));
  const std::optional<std::string> configHome = environment("XDG_CONFIG_HOME");
  const std::optional<std::string> home = environment("HOME");
  // A relative $XDG_CONFIG_HOME is passed over for ~/.config; without a home folder either, only
  // the system's files are listed.
  if (configHome && !configHome->empty() && configHome->front() == '/') {
    paths.push_back(files::join(*configHome, kSettingsFile));
  } else if (home && !home->empty()) {
    paths.push_back(files::join(files::join(*home, ".config"), kSettingsFile));
  }
  return paths;
}

std::optional<bool> DesktopMotionAndVibration::enableAnimationsIn(std::string_view keyFile) {
  std::optional<bool> found;
  bool inSettings = false;
  std::stringstream stream{std::string(keyFile)};
  for (std::string rawLine; std::getline(stream, rawLine);) {
    const std::string_view line = trimmed(rawLine);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    // Any other group's header makes the key count for nothing until [Settings] comes again.
    if (line.front() == '[') {
      inSettings = line == "[Settings]";
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inSettings || equals == std::string_view::npos || trimmed(line.substr(0, equals)) != kKey) continue;
    // The last usable value wins: "1" followed later by "maybe" stays true.
    if (const std::optional<bool> value = truthValue(line.substr(equals + 1))) found = value;
  }
  return found;
}

}  // namespace tessarine
