// The numbers that cross between the game and the page script: the page's copy that the site's build
// writes from BridgeCodes.h holds every entry with the game's value, and the page's modules name only
// entries that exist and hand the game no bare numbers where a table has the name.
#include "platform/web/BridgeCodes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace tessarine::bridge {
namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged. A file that can't be opened gives an empty text and no error, so
// callers have to notice the lack of content themselves.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

using Tables = std::map<std::string, std::map<std::string, int>>;

// The cast matters: isalnum is undefined for negative values, which a plain char can hold for
// bytes outside ASCII.
bool isNameLetter(char letter) { return std::isalnum(static_cast<unsigned char>(letter)) != 0 || letter == '_'; }

// Gives an empty string when no name starts at the position, which then matches no entry in the
// tables.
std::string nameAt(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && isNameLetter(text[end])) ++end;
  return std::string(text.substr(at, end - at));
}

std::string trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) text.remove_suffix(1);
  return std::string(text);
}

// The arguments of a call whose opening parenthesis is at `open`, split at the commas outside brackets.
std::vector<std::string> argumentsAt(std::string_view text, std::size_t open) {
  std::vector<std::string> arguments;
  int depth = 0;
  std::size_t start = open + 1;
  // Starts on the opening parenthesis itself, so the depth is 1 inside the call and returns to 0
  // at its closing one.
  for (std::size_t at = open; at < text.size(); ++at) {
    const char letter = text[at];
    if (letter == '(' || letter == '[' || letter == '{') ++depth;
    if (letter == ')' || letter == ']' || letter == '}') --depth;
    // For "(a, [b, c])" the first comma is at depth 1 and ends "a". The second is at depth 2 and
    // stays inside "[b, c]", which the closing parenthesis then adds as the last argument. An
    // empty call gives one empty argument, not none.
    if ((letter == ',' && depth == 1) || depth == 0) {
      arguments.push_back(trimmed(text.substr(start, at - start)));
      start = at + 1;
    }
    if (depth == 0) break;
  }
  return arguments;
}

// The page's tables as the build writes them: `export const Name = Object.freeze({ Entry: number, ... });`.
Tables parseModule(const std::string& module) {
  Tables tables;
  const std::string opening = "export const ";
  const std::string freeze = " = Object.freeze({";
  std::istringstream lines(module);
  for (std::string line; std::getline(lines, line);) {
    // Only lines that begin with the export count, so a table has to stand whole on one line to be
    // read.
    if (line.rfind(opening, 0) != 0) continue;
    const std::string name = nameAt(line, opening.size());
    const std::size_t body = line.find(freeze);
    if (body == std::string::npos) continue;
    // Makes the table even if no entry follows, so an empty table still counts as present.
    auto& entries = tables[name];
    // Cuts out the text between the opening brace and the first closing one: "{ Down: 0, Move: 1
    // }" leaves " Down: 0, Move: 1 ", which is then split at the commas.
    std::istringstream fields(line.substr(body + freeze.size(), line.find('}') - body - freeze.size()));
    for (std::string field; std::getline(fields, field, ',');) {
      // A piece without a colon, such as the blank after a trailing comma, is no entry and is
      // skipped.
      const std::size_t colon = field.find(':');
      if (colon != std::string::npos) entries[trimmed(field.substr(0, colon))] = std::stoi(field.substr(colon + 1));
    }
  }
  return tables;
}

// The site's copy written by the build's own step, into a folder of each case's own: the suite's cases
// run side by side, each in a process of its own.
Tables writtenTables() {
  const testsupport::TempDir folder;
  const fs::path output = folder.file("bridge-codes.js");
  const std::string source = TESSARINE_SOURCE_DIR;
  // The paths are quoted because they may contain spaces. CMake needs the -D definitions ahead of
  // -P, or the script wouldn't see them.
  const std::string command = std::string("\"") + TESSARINE_CMAKE_COMMAND + "\" -DHEADER=\"" + source +
                              "/src/platform/web/BridgeCodes.h\" -DOUTPUT=\"" + output.string() + "\" -P \"" + source +
                              "/web/BridgeCodes.cmake\"";
  // An ASSERT can't be used in a function that returns a value. After a failed command the test
  // goes on with whatever could be read, and an empty result fails in the callers' own checks.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return parseModule(readText(output));
}

// One row of the expected tables: the names as the page spells them, and the value as the game's
// enum holds it.
struct Code {
  const char* table;
  const char* entry;
  int value;
};

// Takes the value from the enumerator itself, so the rows below follow BridgeCodes.h and only the
// names are typed by hand.
template <typename E>
constexpr int number(E code) {
  return static_cast<int>(code);
}

// Every entry of the game's tables, by name, as the game's code uses it.
const Code kGameCodes[] = {
    {"PointerPhase", "Down", number(PointerPhase::Down)},
    {"PointerPhase", "Move", number(PointerPhase::Move)},
    {"PointerPhase", "Up", number(PointerPhase::Up)},
    {"PointerButtonCode", "Primary", number(PointerButtonCode::Primary)},
    {"PointerButtonCode", "Secondary", number(PointerButtonCode::Secondary)},
    {"PointerButtonCode", "Middle", number(PointerButtonCode::Middle)},
    {"KeyCode", "None", number(KeyCode::None)},
    {"KeyCode", "Left", number(KeyCode::Left)},
    {"KeyCode", "Right", number(KeyCode::Right)},
    {"KeyCode", "Up", number(KeyCode::Up)},
    {"KeyCode", "Down", number(KeyCode::Down)},
    {"KeyCode", "Space", number(KeyCode::Space)},
    {"KeyCode", "Return", number(KeyCode::Return)},
    {"KeyCode", "Tab", number(KeyCode::Tab)},
    {"KeyCode", "Z", number(KeyCode::Z)},
    {"KeyCode", "Y", number(KeyCode::Y)},
    {"KeyCode", "U", number(KeyCode::U)},
    {"KeyCode", "R", number(KeyCode::R)},
    {"KeyCode", "N", number(KeyCode::N)},
    {"KeyCode", "L", number(KeyCode::L)},
    {"LifecycleCode", "Hidden", number(LifecycleCode::Hidden)},
    {"LifecycleCode", "Shown", number(LifecycleCode::Shown)},
    {"LifecycleCode", "Leaving", number(LifecycleCode::Leaving)},
    {"ViewEventCode", "Message", number(ViewEventCode::Message)},
    {"ViewEventCode", "Error", number(ViewEventCode::Error)},
    {"ViewEventCode", "Loaded", number(ViewEventCode::Loaded)},
    {"TextAlignCode", "Left", number(TextAlignCode::Left)},
    {"TextAlignCode", "Centre", number(TextAlignCode::Centre)},
    {"TextAlignCode", "Right", number(TextAlignCode::Right)},
    {"AccessRoleCode", "Text", number(AccessRoleCode::Text)},
    {"AccessRoleCode", "Button", number(AccessRoleCode::Button)},
    {"AccessRoleCode", "Grid", number(AccessRoleCode::Grid)},
    {"DrawMarkCode", "Moved", number(DrawMarkCode::Moved)},
    {"DrawMarkCode", "Turned", number(DrawMarkCode::Turned)},
    {"DrawMarkCode", "Tinted", number(DrawMarkCode::Tinted)},
    {"DrawMarkCode", "Swapped", number(DrawMarkCode::Swapped)},
    {"DrawMarkCode", "Reworded", number(DrawMarkCode::Reworded)},
    {"DrawMarkCode", "Restyled", number(DrawMarkCode::Restyled)},
    {"DrawMarkCode", "Reassigned", number(DrawMarkCode::Reassigned)},
};

// Works in two directions: the loop finds each game entry on the page, and the comparison of
// totals rules out extra ones. The total is only right while every entry has exactly one row in
// kGameCodes, so a new code in the header needs a row there too.
TEST(BridgeCodes, ThePagesCopyHoldsEveryEntryWithTheGamesValueAndNothingElse) {
  const Tables page = writtenTables();
  std::size_t entries = 0;
  for (const Code& code : kGameCodes) {
    // Has to stop the test, because at() below would throw for a missing table.
    ASSERT_TRUE(page.count(code.table)) << "the page has no table " << code.table;
    const auto& table = page.at(code.table);
    ASSERT_TRUE(table.count(code.entry)) << "the page's " << code.table << " has no " << code.entry;
    EXPECT_EQ(table.at(code.entry), code.value) << code.table << "." << code.entry;
  }
  for (const auto& [name, table] : page) entries += table.size();
  EXPECT_EQ(entries, std::size(kGameCodes)) << "the page has entries the game's table does not";
}

std::vector<fs::path> pageModules() {
  std::vector<fs::path> modules;
  // Looks only at the files directly in this folder, not in folders below it, and in no fixed
  // order.
  for (const auto& file : fs::directory_iterator(fs::path(TESSARINE_SOURCE_DIR) / "web" / "page")) {
    if (file.path().extension() == ".js") modules.push_back(file.path());
  }
  return modules;
}

// The tables a module imports: `import { A, B } from "./bridge-codes.js";`.
std::vector<std::string> importedTables(const std::string& source) {
  std::vector<std::string> tables;
  const std::size_t from = source.find("} from \"./bridge-codes.js\"");
  // A module that doesn't import the codes has no tables to check; the caller's loop then does
  // nothing for it.
  if (from == std::string::npos) return tables;
  // Searches backwards from the end of the import, so the nearest "import {" is found and not that
  // of an earlier import.
  const std::size_t open = source.rfind("import {", from);
  // 8 is the length of "import {". For "import { A, B }" this leaves " A, B ", and trimming takes
  // off spaces as well as line breaks when the list runs over several lines.
  std::istringstream names(source.substr(open + 8, from - open - 8));
  for (std::string name; std::getline(names, name, ',');) tables.push_back(trimmed(name));
  return tables;
}

TEST(BridgeCodes, ThePagesModulesNameOnlyEntriesOfTheTables) {
  const Tables page = writtenTables();
  const auto modules = pageModules();
  ASSERT_FALSE(modules.empty());
  std::size_t uses = 0;
  for (const fs::path& path : modules) {
    const std::string source = readText(path);
    for (const std::string& table : importedTables(source)) {
      ASSERT_TRUE(page.count(table)) << path.filename() << " imports " << table << ", which the game's table lacks";
      const std::string prefix = table + ".";
      for (std::size_t at = source.find(prefix); at != std::string::npos; at = source.find(prefix, at + 1)) {
        // The match is only the tail of a longer name, as "KeyCode." is in "MyKeyCode.Left", and
        // so belongs to something else.
        if (at > 0 && isNameLetter(source[at - 1])) continue;
        // Reads the name right behind the dot: "KeyCode.Left" gives "Left".
        const std::string entry = nameAt(source, at + prefix.size());
        EXPECT_TRUE(page.at(table).count(entry)) << path.filename() << " names " << table << "." << entry;
        ++uses;
      }
    }
  }
  // With no uses the loops above would pass without having checked anything, for example after a
  // change in how the modules write their imports.
  EXPECT_GT(uses, 0u) << "no module names an entry: the search itself has gone wrong";
}

// The doors whose numbered argument is a table's entry, and the web views' tellView in front of the
// view event's door (the event is their second argument): the page passes it by name.
TEST(BridgeCodes, ThePageHandsTheGameNoBareNumbersForTableEntries) {
  // Each door is the text to search for, with its opening parenthesis, and the position of the
  // numbered argument counted from 0.
  const std::pair<std::string, std::size_t> doors[] = {{"_tessarine_web_pointer(", 0},
                                                       {"_tessarine_web_key(", 0},
                                                       {"_tessarine_web_lifecycle(", 0},
                                                       {"_tessarine_web_view_event(", 1},
                                                       {"tellView(", 1}};
  std::size_t calls = 0;
  for (const fs::path& path : pageModules()) {
    const std::string source = readText(path);
    for (const auto& [door, numbered] : doors) {
      for (std::size_t at = source.find(door); at != std::string::npos; at = source.find(door, at + 1)) {
        // The door's text ends in the parenthesis, so its last character is where the arguments
        // open.
        const auto arguments = argumentsAt(source, at + door.size() - 1);
        // Stops before the index below could run past the end of the list.
        ASSERT_GT(arguments.size(), numbered) << path.filename() << ": " << door;
        const std::string& argument = arguments[numbered];
        // Only the first character decides: "0" or "-1" is bare, while "KeyCode.Left" or a
        // variable passes. The definition of a function with a door's name matches the search too,
        // and its parameter name passes in the same way.
        const bool bare = !argument.empty() && (std::isdigit(static_cast<unsigned char>(argument[0])) != 0 || argument[0] == '-');
        EXPECT_FALSE(bare) << path.filename() << ": " << door << " is handed " << argument;
        ++calls;
      }
    }
  }
  EXPECT_GT(calls, 0u) << "no module calls the game's doors: the search itself has gone wrong";
}

}  // namespace
}  // namespace tessarine::bridge
