// The numbers that cross between the game and the page script: the page's copy that the site's build
// writes from BridgeCodes.h holds every entry with the game's value, and the page's modules name only
// entries that exist and hand the game no bare numbers where a table has the name.
#include "platform/web/BridgeCodes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace tessarine::bridge {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

using Tables = std::map<std::string, std::map<std::string, int>>;

// The page's tables as the build writes them: `export const Name = Object.freeze({ Entry: number, ... });`.
Tables parseModule(const std::string& module) {
  Tables tables;
  const std::regex table(R"(export const (\w+) = Object\.freeze\(\{([^}]*)\}\);)");
  const std::regex entry(R"((\w+): (-?\d+))");
  for (std::sregex_iterator t(module.begin(), module.end(), table), end; t != end; ++t) {
    const std::string body = (*t)[2];
    auto& entries = tables[(*t)[1]];
    for (std::sregex_iterator e(body.begin(), body.end(), entry); e != end; ++e) entries[(*e)[1]] = std::stoi((*e)[2]);
  }
  return tables;
}

// The site's copy written by the build's own step into a fresh folder.
Tables writtenTables() {
  const fs::path folder = fs::temp_directory_path() / ("tessarine-bridge-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::create_directories(folder);
  const fs::path output = folder / "bridge-codes.js";
  const std::string source = TESSARINE_SOURCE_DIR;
  const std::string command = std::string("\"") + TESSARINE_CMAKE_COMMAND + "\" -DHEADER=\"" + source + "/src/platform/web/BridgeCodes.h\" -DOUTPUT=\"" +
                              output.string() + "\" -P \"" + source + "/web/BridgeCodes.cmake\"";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  Tables tables = parseModule(readText(output));
  fs::remove_all(folder);
  return tables;
}

struct Code {
  const char* table;
  const char* entry;
  int value;
};

template <typename E>
constexpr int number(E code) {
  return static_cast<int>(code);
}

// Every entry of the game's tables, by name, as the game's code uses it.
const Code kGameCodes[] = {
    {"PointerPhase", "Down", number(PointerPhase::Down)},       {"PointerPhase", "Move", number(PointerPhase::Move)},
    {"PointerPhase", "Up", number(PointerPhase::Up)},           {"PointerButtonCode", "Primary", number(PointerButtonCode::Primary)},
    {"PointerButtonCode", "Secondary", number(PointerButtonCode::Secondary)},
    {"PointerButtonCode", "Middle", number(PointerButtonCode::Middle)},
    {"KeyCode", "None", number(KeyCode::None)},                 {"KeyCode", "Left", number(KeyCode::Left)},
    {"KeyCode", "Right", number(KeyCode::Right)},               {"KeyCode", "Up", number(KeyCode::Up)},
    {"KeyCode", "Down", number(KeyCode::Down)},                 {"KeyCode", "Space", number(KeyCode::Space)},
    {"KeyCode", "Return", number(KeyCode::Return)},             {"KeyCode", "Tab", number(KeyCode::Tab)},
    {"KeyCode", "Z", number(KeyCode::Z)},                       {"KeyCode", "Y", number(KeyCode::Y)},
    {"KeyCode", "U", number(KeyCode::U)},                       {"KeyCode", "R", number(KeyCode::R)},
    {"KeyCode", "N", number(KeyCode::N)},                       {"KeyCode", "L", number(KeyCode::L)},
    {"LifecycleCode", "Hidden", number(LifecycleCode::Hidden)}, {"LifecycleCode", "Shown", number(LifecycleCode::Shown)},
    {"LifecycleCode", "Leaving", number(LifecycleCode::Leaving)},
    {"ViewEventCode", "Message", number(ViewEventCode::Message)}, {"ViewEventCode", "Error", number(ViewEventCode::Error)},
    {"ViewEventCode", "Loaded", number(ViewEventCode::Loaded)},
    {"TextAlignCode", "Left", number(TextAlignCode::Left)},     {"TextAlignCode", "Centre", number(TextAlignCode::Centre)},
    {"TextAlignCode", "Right", number(TextAlignCode::Right)},
    {"AccessRoleCode", "Text", number(AccessRoleCode::Text)},   {"AccessRoleCode", "Button", number(AccessRoleCode::Button)},
    {"AccessRoleCode", "Grid", number(AccessRoleCode::Grid)},
};

TEST(BridgeCodes, ThePagesCopyHoldsEveryEntryWithTheGamesValueAndNothingElse) {
  const Tables page = writtenTables();
  std::size_t entries = 0;
  for (const Code& code : kGameCodes) {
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
  for (const auto& file : fs::directory_iterator(fs::path(TESSARINE_SOURCE_DIR) / "web" / "page")) {
    if (file.path().extension() == ".js") modules.push_back(file.path());
  }
  return modules;
}

TEST(BridgeCodes, ThePagesModulesNameOnlyEntriesOfTheTables) {
  const Tables page = writtenTables();
  const auto modules = pageModules();
  ASSERT_FALSE(modules.empty());
  const std::regex imported(R"(import \{([^}]*)\} from "\./bridge-codes\.js")");
  const std::regex name(R"(\w+)");
  for (const fs::path& path : modules) {
    const std::string source = readText(path);
    std::smatch found;
    if (!std::regex_search(source, found, imported)) continue;
    const std::string names = found[1];
    for (std::sregex_iterator n(names.begin(), names.end(), name), end; n != end; ++n) {
      const std::string table = n->str();
      ASSERT_TRUE(page.count(table)) << path.filename() << " imports " << table << ", which the game's table lacks";
      const std::regex use("\\b" + table + R"(\.(\w+))");
      for (std::sregex_iterator u(source.begin(), source.end(), use); u != end; ++u) {
        EXPECT_TRUE(page.at(table).count((*u)[1])) << path.filename() << " names " << table << "." << (*u)[1];
      }
    }
  }
}

// The doors whose first number is a table's: the page passes it by name.
TEST(BridgeCodes, ThePageHandsTheGameNoBareNumbersForTableEntries) {
  const std::regex bare(R"(_tessarine_web_(pointer|key|lifecycle|view_event)\((\w+, )?-?\d)");
  for (const fs::path& path : pageModules()) {
    const std::string source = readText(path);
    std::smatch found;
    EXPECT_FALSE(std::regex_search(source, found, bare)) << path.filename() << ": " << found.str();
  }
}

}  // namespace
}  // namespace tessarine::bridge
