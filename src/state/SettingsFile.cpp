/*
 * Two views of the settings are kept in step: the typed choices the game reads, and the whole JSON
 * object that is written out. Construction loads once and fills the choices from the object;
 * store() goes the other way, updating the object and then writing all of it. When an unreadable
 * file cannot be moved aside, loading raises a flag, and store() writes nothing until the move
 * succeeds or that file is gone.
 */
#include "state/SettingsFile.h"

#include <optional>

#include "platform/base/Log.h"
#include "platform/storage/FileSystem.h"

namespace tessarine {

namespace {

constexpr const char* kAnimateTurns = "animate turns";
constexpr const char* kReduceMotion = "reduce motion";
constexpr const char* kColours = "colours";
constexpr const char* kLeftHanded = "left-handed";
constexpr const char* kSwapTurns = "swap turns";
constexpr const char* kVibration = "vibration";

// The switches, each with where its choice lives.
struct Switch {
  const char* key;
  // A pointer to member, so that one loop can read or set the matching field in whichever
  // SettingsChoices it is applied to.
  std::optional<bool> SettingsChoices::*choice;
};

// The colour look is not a bool, so it is missing here, and reading and storing each handle it
// separately after their loop.
constexpr Switch kSwitches[] = {
    {kAnimateTurns, &SettingsChoices::animateTurns}, {kReduceMotion, &SettingsChoices::reduceMotion},
    {kLeftHanded, &SettingsChoices::leftHanded},     {kSwapTurns, &SettingsChoices::swapTurns},
    {kVibration, &SettingsChoices::vibration},
};

}  // namespace

// An empty folder must give an empty path, not the bare file name: load() and store() both take
// the empty path to mean memory only.
SettingsFile::SettingsFile(const std::string& dataFolder, Log& log)
    : path_(dataFolder.empty() ? std::string() : files::join(dataFolder, kFileName)), log_(log) {
  load();
}

void SettingsFile::load() {
  if (path_.empty() || !files::exists(path_)) return;
  std::string error;
  const auto text = files::readTextAtMost(path_, files::kSmallFileLimit, &error);
  // With exceptions turned off, bad JSON parses to a discarded value, the same value used when
  // nothing was read, so the one object check below catches both.
  nlohmann::json document = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json(nlohmann::json::value_t::discarded);
  if (!document.is_object()) {
    keepUnreadableFileAside(text ? "it is not a settings file" : error);
    return;
  }
  document_ = std::move(document);
  readChoices();
}

void SettingsFile::readChoices() {
  for (const Switch& entry : kSwitches) {
    // Checked first because indexing a missing key would insert a null, which the next write would
    // put into the file.
    if (!document_.contains(entry.key)) continue;
    const nlohmann::json& value = document_[entry.key];
    if (value.is_boolean()) {
      choices_.*entry.choice = value.get<bool>();
    } else {
      log_.warning(std::string("Settings: '") + entry.key + "' is not true or false (" + value.dump() + "); its default applies");
    }
  }
  if (!document_.contains(kColours)) return;
  const nlohmann::json& look = document_[kColours];
  // The type is tested before get, which throws for a value that is not a string.
  const std::optional<ColourLook> named = look.is_string() ? colourLookNamed(look.get<std::string>()) : std::nullopt;
  if (named) {
    choices_.colours = named;
  } else {
    log_.warning("Settings: '" + std::string(kColours) + "' names no look (" + look.dump() + "); the standard look applies");
  }
}

// The next write would replace the unreadable file, so it moves aside first, as unreadable save files do.
void SettingsFile::keepUnreadableFileAside(const std::string& reason) {
  std::string error;
  const std::optional<std::string> kept = files::keepUnreadable(path_, &error);
  unreadableFileInPlace_ = !kept;
  log_.warning("Settings unreadable, the defaults apply: '" + path_ + "' (" + reason + "). " +
               (kept ? "It is kept as '" + *kept + "'." : "It could not be moved aside (" + error + ") and is not replaced."));
}

bool SettingsFile::store(const SettingsChoices& choices) {
  // The choices count for this session from here on, even if the write below fails.
  choices_ = choices;
  for (const Switch& entry : kSwitches) {
    if (const std::optional<bool>& choice = choices.*entry.choice) {
      document_[entry.key] = *choice;
    } else {
      // An unset choice leaves no key behind, so after the next load the default applies again.
      // This also drops a value that readChoices() refused.
      document_.erase(entry.key);
    }
  }
  if (choices.colours) {
    document_[kColours] = std::string(nameOf(*choices.colours));
  } else {
    document_.erase(kColours);
  }
  if (path_.empty()) return true;
  std::string error;
  // An unreadable file that could not be moved aside is never overwritten; it gets another try first.
  if (unreadableFileInPlace_) {
    // If the file has gone in the meantime nothing needs moving, and the write may go ahead.
    if (files::exists(path_) && !files::keepUnreadable(path_, &error)) {
      log_.warning("Settings not saved: the unreadable file is still in the way (" + error + ")");
      return false;
    }
    unreadableFileInPlace_ = false;
  }
  if (!files::writeAtomically(path_, document_.dump(2) + "\n", &error)) {
    log_.warning("Settings not saved: " + error);
    return false;
  }
  return true;
}

}  // namespace tessarine
