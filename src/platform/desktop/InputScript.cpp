#include "platform/desktop/InputScript.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/storage/FileSystem.h"

namespace tessarine {

namespace {

const std::map<std::string, ScriptEvent::Kind>& kinds() {
  static const std::map<std::string, ScriptEvent::Kind> table = {{"tap", ScriptEvent::Kind::Tap},
                                                                 {"press", ScriptEvent::Kind::Press},
                                                                 {"release", ScriptEvent::Kind::Release},
                                                                 {"back", ScriptEvent::Kind::Back},
                                                                 {"pause", ScriptEvent::Kind::Pause},
                                                                 {"resume", ScriptEvent::Kind::Resume},
                                                                 {"screenshot", ScriptEvent::Kind::Screenshot},
                                                                 {"quit", ScriptEvent::Kind::Quit},
                                                                 {"rightclick", ScriptEvent::Kind::RightClick},
                                                                 {"key", ScriptEvent::Kind::KeyDown},
                                                                 {"middleclick", ScriptEvent::Kind::MiddleClick},
                                                                 {"shiftclick", ScriptEvent::Kind::ShiftClick}};
  return table;
}

// "ctrl+shift+z": the modifiers, then the key's name.
bool parseKey(std::string text, ScriptEvent& event) {
  static const std::map<std::string, Key> keys = {{"left", Key::Left},   {"right", Key::Right},   {"up", Key::Up},   {"down", Key::Down},
                                                  {"space", Key::Space}, {"return", Key::Return}, {"tab", Key::Tab}, {"z", Key::Z},
                                                  {"y", Key::Y},         {"u", Key::U},           {"r", Key::R},     {"n", Key::N},
                                                  {"l", Key::L}};
  for (;;) {
    if (text.rfind("ctrl+", 0) == 0) {
      event.modifiers.control = true;
      text.erase(0, 5);
    } else if (text.rfind("shift+", 0) == 0) {
      event.modifiers.shift = true;
      text.erase(0, 6);
    } else {
      break;
    }
  }
  const auto found = keys.find(text);
  if (found == keys.end()) return false;
  event.key = found->second;
  return true;
}

bool needsPoint(ScriptEvent::Kind kind) {
  return kind == ScriptEvent::Kind::Tap || kind == ScriptEvent::Kind::Press || kind == ScriptEvent::Kind::Release ||
         kind == ScriptEvent::Kind::RightClick || kind == ScriptEvent::Kind::MiddleClick || kind == ScriptEvent::Kind::ShiftClick;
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
    if (!(timeWords >> event.time) || !timeWords.eof() || !std::isfinite(event.time) || event.time < 0)
      return fail("a time in seconds comes first");
    std::string name;
    if (!(words >> name) || !kinds().contains(name)) return fail("unknown event '" + name + "'");
    event.kind = kinds().at(name);
    if (needsPoint(event.kind) && !(words >> event.point.x >> event.point.y)) return fail(name + " needs x and y");
    if (event.kind == ScriptEvent::Kind::Screenshot && !(words >> event.path)) return fail("screenshot needs a file");
    if (event.kind == ScriptEvent::Kind::KeyDown && (!(words >> word) || !parseKey(word, event))) return fail("key needs a key's name");
    if (words >> word) return fail("unexpected '" + word + "'");
    script.events_.push_back(event);
  }
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string* error) {
  std::string reason;
  auto text = files::readTextAtMost(path, kLargestScript, &reason);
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
