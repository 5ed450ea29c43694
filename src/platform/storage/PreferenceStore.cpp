#include "platform/storage/PreferenceStore.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"
#include "platform/storage/FileSystem.h"

namespace tessarine {

namespace {

// The file holds {"key": {"int": 1}, "other": {"float": 0.5}, "third": {"string": "x"}} so that the
// type of every value survives the round trip.
nlohmann::json encode(const std::variant<std::int32_t, float, std::string>& value) {
  if (const auto* integer = std::get_if<std::int32_t>(&value)) return {{"int", *integer}};
  if (const auto* real = std::get_if<float>(&value)) return {{"float", *real}};
  return {{"string", std::get<std::string>(value)}};
}

}  // namespace

PreferenceStore::PreferenceStore(std::string filePath, Log& log) : filePath_(std::move(filePath)), log_(log) { load(); }

void PreferenceStore::load() {
  if (filePath_.empty() || !files::exists(filePath_)) return;
  std::string error;
  const auto text = files::readTextAtMost(filePath_, files::kSmallFileLimit, &error);
  const nlohmann::json document = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json(nlohmann::json::value_t::discarded);
  if (!document.is_object()) {
    keepUnreadableFileAside(text ? "it is not a preferences file" : error);
    return;
  }
  for (const auto& [key, entry] : document.items()) {
    if (!entry.is_object() || entry.size() != 1) continue;
    if (entry.contains("int") && entry["int"].is_number_integer()) {
      const auto number = entry["int"].get<std::int64_t>();
      if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
        values_[key] = static_cast<std::int32_t>(number);
      }
    } else if (entry.contains("float") && entry["float"].is_number()) {
      values_[key] = entry["float"].get<float>();
    } else if (entry.contains("string") && entry["string"].is_string()) {
      values_[key] = entry["string"].get<std::string>();
    }
  }
}

bool PreferenceStore::hasKey(const std::string& key) const { return values_.contains(key); }

std::int32_t PreferenceStore::getInt(const std::string& key) const {
  auto found = values_.find(key);
  if (found == values_.end()) return 0;
  const auto* value = std::get_if<std::int32_t>(&found->second);
  return value ? *value : 0;
}

float PreferenceStore::getFloat(const std::string& key) const {
  auto found = values_.find(key);
  if (found == values_.end()) return 0.0F;
  const auto* value = std::get_if<float>(&found->second);
  return value ? *value : 0.0F;
}

std::string PreferenceStore::getString(const std::string& key) const {
  auto found = values_.find(key);
  if (found == values_.end()) return {};
  const auto* value = std::get_if<std::string>(&found->second);
  return value ? *value : std::string();
}

void PreferenceStore::setInt(const std::string& key, std::int32_t value) { set(key, value); }
void PreferenceStore::setFloat(const std::string& key, float value) { set(key, value); }
void PreferenceStore::setString(const std::string& key, const std::string& value) { set(key, value); }

void PreferenceStore::set(const std::string& key, Value value) {
  values_[key] = std::move(value);
  persist();
}

// The next write would replace the unreadable file, so it moves aside first, under the same names as
// unreadable save files. What it held is gone from this game: every value starts again from its default.
void PreferenceStore::keepUnreadableFileAside(const std::string& reason) {
  std::string error;
  const std::optional<std::string> kept = files::keepUnreadable(filePath_, &error);
  unreadableFileInPlace_ = !kept;
  log_.warning("Preferences unreadable, starting with none: '" + filePath_ + "' (" + reason + "). " +
               (kept ? "It is kept as '" + *kept + "'. " : "It could not be moved aside (" + error + ") and is not replaced. ") +
               "Lost with it: the sound switch, the tutorial mark, the rating facts and the data version (so the "
               "save-file upgrade runs again)");
}

void PreferenceStore::persist() {
  if (filePath_.empty()) return;
  // An unreadable file that could not be moved aside is never overwritten; it gets another try first.
  if (unreadableFileInPlace_) {
    std::string error;
    if (files::exists(filePath_) && !files::keepUnreadable(filePath_, &error)) {
      log_.warning("Preferences not saved: the unreadable file is still in the way (" + error + ")");
      return;
    }
    unreadableFileInPlace_ = false;
  }
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    if (const auto* real = std::get_if<float>(&value); real && !std::isfinite(*real)) continue;
    document[key] = encode(value);
  }
  std::string error;
  if (!files::writeAtomically(filePath_, document.dump(2), &error)) log_.warning("Preferences not saved: " + error);
}

}  // namespace tessarine
