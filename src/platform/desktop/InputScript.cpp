#include "platform/desktop/InputScript.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/storage/FileSystem.h"

namespace tessarine {

namespace {

const std::map<std::string, ScriptEvent::Kind>& kinds() {
  static const std::map<std::string, ScriptEvent::Kind> table = {
      {"tap", ScriptEvent::Kind::Tap},       {"press", ScriptEvent::Kind::Press},   {"release", ScriptEvent::Kind::Release},
      {"back", ScriptEvent::Kind::Back},     {"pause", ScriptEvent::Kind::Pause},   {"resume", ScriptEvent::Kind::Resume},
      {"screenshot", ScriptEvent::Kind::Screenshot}, {"quit", ScriptEvent::Kind::Quit}};
  return table;
}

bool needsPoint(ScriptEvent::Kind kind) {
  return kind == ScriptEvent::Kind::Tap || kind == ScriptEvent::Kind::Press || kind == ScriptEvent::Kind::Release;
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, std::string* error) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (auto comment = line.find('#'); comment != std::string::npos) line.erase(comment);
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    auto fail = [&](const std::string& why) {
      if (error) *error = "line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    ScriptEvent event;
    std::istringstream timeWords(word);
    if (!(timeWords >> event.time) || !timeWords.eof() || !std::isfinite(event.time) || event.time < 0) return fail("a time in seconds comes first");
    std::string name;
    if (!(words >> name) || !kinds().contains(name)) return fail("unknown event '" + name + "'");
    event.kind = kinds().at(name);
    if (needsPoint(event.kind) && !(words >> event.point.x >> event.point.y)) return fail(name + " needs x and y");
    if (event.kind == ScriptEvent::Kind::Screenshot && !(words >> event.path)) return fail("screenshot needs a file");
    if (words >> word) return fail("unexpected '" + word + "'");
    script.events_.push_back(event);
  }
  std::stable_sort(script.events_.begin(), script.events_.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string* error) {
  std::string reason;
  auto text = files::readText(path, &reason);
  if (!text) {
    if (error) *error = reason;
    return std::nullopt;
  }
  return parse(*text, error);
}

std::vector<ScriptEvent> InputScript::takeDue(double time) {
  std::vector<ScriptEvent> due;
  while (next_ < events_.size() && events_[next_].time <= time) due.push_back(events_[next_++]);
  return due;
}

}  // namespace tessarine
