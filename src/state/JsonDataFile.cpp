/*
 * Loads and saves one JSON file, keeping content that load() could not use from being overwritten.
 * load() hands such a file to keepAside(), and if the move fails, replaceable_ turns false and
 * save() refuses. That flag lives in the object, so load() has to run before save() on the same
 * one.
 */
#include "state/JsonDataFile.h"

#include <utility>

#include "platform/storage/FileSystem.h"

namespace tessarine {

JsonDataFile::JsonDataFile(std::string folder, std::string name, Log& log)
    : folder_(std::move(folder)), name_(std::move(name)), log_(log) {}

std::string JsonDataFile::path() const { return files::join(folder_, name_); }

std::optional<nlohmann::json> JsonDataFile::load() {
  // A missing file is no damage: replaceable_ stays true, and the first save creates the file.
  if (folder_.empty() || !files::exists(path())) return std::nullopt;
  std::string error;
  const std::optional<std::string> text = files::readTextAtMost(path(), files::kSmallFileLimit, &error);
  if (!text) {
    keepAside("it cannot be read (" + error + ")");
    return std::nullopt;
  }
  // With exceptions switched off by the last argument, a syntax error comes back as a discarded
  // value.
  nlohmann::json content = nlohmann::json::parse(*text, nullptr, false);
  if (content.is_discarded()) {
    keepAside("it is not JSON");
    return std::nullopt;
  }
  return content;
}

bool JsonDataFile::keepAside(const std::string& reason) {
  std::string error;
  if (!files::keepUnreadable(path(), &error)) {
    // Nothing sets this back to true, so the refusal lasts as long as the object.
    replaceable_ = false;
    log_.warning("The file '" + name_ + "' cannot be used (" + reason + ") and could not be moved aside: " + error);
    return false;
  }
  log_.warning("The file '" + name_ + "' cannot be used (" + reason + "): kept as '" + name_ + std::string(files::kUnreadableSuffix) +
               "', starting afresh");
  return true;
}

bool JsonDataFile::save(const nlohmann::json& content) {
  if (folder_.empty()) return false;
  if (!replaceable_) {
    log_.warning("Failed to save: '" + name_ + "' (the unusable file there could not be moved aside)");
    return false;
  }
  std::string error;
  if (!files::writeAtomically(path(), content.dump(2) + "\n", &error)) {
    log_.warning("Failed to save: '" + name_ + "' (" + error + ")");
    return false;
  }
  return true;
}

}  // namespace tessarine
