#include "platform/storage/PreferenceStore.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/storage/FileSystem.h"

namespace tessarine {

namespace {

// The file holds {"key": {"int": 1}, "other": {"float": 0.5}, "third": {"string": "x"}} so that the
// type of every value survives the round trip.
using PreferenceValue = std::variant<std::int32_t, float, std::string>;

nlohmann::json encode(const PreferenceValue& value) {
  if (const auto* integer = std::get_if<std::int32_t>(&value)) return {{"int", *integer}};
  if (const auto* real = std::get_if<float>(&value)) return {{"float", *real}};
  return {{"string", std::get<std::string>(value)}};
}

// The value of one entry, {"int": 1}, {"float": 0.5} or {"string": "x"}, or nothing (and why) when it
// has another form or a number that its type cannot hold: a wrapped integer or an infinite float would
// read as another value, and be written back so, or vanish at the next write.
std::optional<PreferenceValue> valueOf(const nlohmann::json& entry, std::string* why) {
  const auto refuse = [why](std::string reason) -> std::optional<PreferenceValue> {
    *why = std::move(reason);
    return std::nullopt;
  };
  if (!entry.is_object() || entry.size() != 1) return refuse("not an entry of one typed value");
  const auto only = entry.begin();
  const std::string& type = only.key();
  const nlohmann::json& value = only.value();
  if (type == "int" && value.is_number_integer()) {
    const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                                                 : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                                       value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits) return refuse(value.dump() + " does not fit a 32-bit integer");
    return static_cast<std::int32_t>(value.get<std::int64_t>());
  }
  if (type == "float" && value.is_number()) {
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
      return refuse(value.dump() + " does not fit a 32-bit float");
    }
    return static_cast<float>(number);
  }
  if (type == "string" && value.is_string()) return value.get<std::string>();
  return refuse("not an int, a float or a string");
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
    std::string why;
    if (std::optional<Value> value = valueOf(entry, &why)) {
      values_[key] = std::move(*value);
    } else {
      log_.warning("Preference '" + key + "' dropped: " + why);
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
