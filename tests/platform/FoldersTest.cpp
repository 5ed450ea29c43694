/*
 * Checks how the data, cache and asset folders are chosen. takeOverrides lifts the folder options
 * out of the argument list, then resolve weighs them against the environment, the program's path
 * and the user database; options beat the TESSARINE_ variables, and absolute XDG variables beat
 * the home folder. The environment and the database are passed in as functions, so a test can
 * state exactly what they answer. Problems come back as text in error or warning, and the last
 * test follows a missing home folder into a running game.
 */
#include "platform/storage/Folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/headless/HeadlessRunner.h"

namespace tessarine {
namespace {

// The map is captured by value, so the lookup stays valid after this call. A missing name gives
// nullopt while an empty value gives "", a difference that the warnings about HOME depend on.
Folders::Environment environmentOf(std::map<std::string, std::string> values) {
  return [values](const std::string& name) -> std::optional<std::string> {
    auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

TEST(Folders, DefaultsFollowTheXdgConventions) {
  const Folders folders = Folders::resolve({}, environmentOf({{"HOME", "/home/ada"}}), "/opt/tessarine/bin/tessarine");
  EXPECT_EQ(folders.persistentData, "/home/ada/.local/share/tessarine");
  EXPECT_EQ(folders.temporaryCache, "/home/ada/.cache/tessarine");
  // Assets do not depend on the home folder: the program's path loses its last part and gains
  // "assets".
  EXPECT_EQ(folders.assets, "/opt/tessarine/bin/assets");

  const Folders xdg = Folders::resolve({}, environmentOf({{"HOME", "/home/ada"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CACHE_HOME", "/c"}}),
                                       "/x/tessarine");
  // The variable replaces /home/ada/.local/share, and the game's name is still added. A folder
  // from an option or a TESSARINE_ variable is used without that addition.
  EXPECT_EQ(xdg.persistentData, "/d/tessarine");
  EXPECT_EQ(xdg.temporaryCache, "/c/tessarine");
}

TEST(Folders, CommandLineWinsOverTheEnvironment) {
  std::vector<std::string> arguments = {"--difficulty", "easy", "--data-dir", "/tmp/a", "--assets-dir", "/tmp/assets"};
  const Folders::Overrides overrides = Folders::takeOverrides(arguments);
  // The vector is changed in place: each folder option leaves with its value, and the rest keeps
  // its order for whoever parses it next.
  EXPECT_EQ(arguments, (std::vector<std::string>{"--difficulty", "easy"}));
  const Folders folders = Folders::resolve(
      overrides, environmentOf({{"HOME", "/h"}, {"TESSARINE_DATA_DIR", "/env/data"}, {"TESSARINE_CACHE_DIR", "/env/cache"}}),
      "/x/tessarine");
  EXPECT_EQ(folders.persistentData, "/tmp/a");
  // Each folder is settled separately, so the data option does not stop the cache from coming from
  // its variable.
  EXPECT_EQ(folders.temporaryCache, "/env/cache");
  EXPECT_EQ(folders.assets, "/tmp/assets");
}

// An option missing its value says so, and never takes the option after it as its folder.
TEST(Folders, AnOptionWithoutItsValueSaysSo) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
    std::vector<std::string> rest;
  };
  // The faulty option itself is removed, but the word after it stays. With --cache-dir
  // --difficulty easy, the error names --cache-dir and the other two words remain; an empty value
  // is refused and stays too.
  const Case cases[] = {
      {{"--data-dir"}, "--data-dir needs a folder", {}},
      {{"--cache-dir", "--difficulty", "easy"}, "--cache-dir needs a folder", {"--difficulty", "easy"}},
      {{"--assets-dir", "", "--help"}, "--assets-dir needs a folder", {"", "--help"}},
      {{"--data-dir", "-h"}, "--data-dir needs a folder", {"-h"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    const Folders::Overrides overrides = Folders::takeOverrides(arguments);
    EXPECT_EQ(overrides.error, c.error) << c.arguments[0];
    EXPECT_FALSE(overrides.persistentData || overrides.temporaryCache || overrides.assets) << c.arguments[0];
    EXPECT_EQ(arguments, c.rest) << c.arguments[0];
  }
  std::vector<std::string> fine = {"--data-dir", "./-odd name"};
  // Only a dash at the very start marks an option, so "./" lets a folder have a name that begins
  // with one.
  EXPECT_EQ(Folders::takeOverrides(fine).persistentData, "./-odd name");
}

// The web view, the picture viewer and the shared picture's path need folders that do not depend on
// where the game was started.
TEST(Folders, RelativeFoldersBecomeAbsoluteAtStart) {
  const std::string here = std::filesystem::current_path().string();
  std::vector<std::string> arguments = {"--data-dir", "saves", "--assets-dir", "../assets/"};
  const Folders folders = Folders::resolve(Folders::takeOverrides(arguments),
                                           environmentOf({{"HOME", "/h"}, {"TESSARINE_CACHE_DIR", "cache/./shots"}}), "/x/tessarine");
  EXPECT_EQ(folders.persistentData, here + "/saves");
  EXPECT_EQ(folders.temporaryCache, here + "/cache/shots");
  // Resolving "../assets/" climbs one level from the working folder and drops the slash at the
  // end, just as "cache/./shots" loses its dot.
  EXPECT_EQ(folders.assets, std::filesystem::path(here).parent_path().string() + "/assets");
}

TEST(Folders, RelativeXdgFoldersAreIgnored) {
  // Unlike relative options and TESSARINE_ variables, which are made absolute, relative XDG values
  // are passed over. HOME still gives a folder, so there is no warning.
  const Folders folders = Folders::resolve(
      {}, environmentOf({{"HOME", "/home/ada"}, {"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", "./cache"}}), "/x/tessarine");
  EXPECT_EQ(folders.persistentData, "/home/ada/.local/share/tessarine");
  EXPECT_EQ(folders.temporaryCache, "/home/ada/.cache/tessarine");
  EXPECT_TRUE(folders.warning.empty());
}

// Without HOME the user database knows the home folder; with neither nothing is kept where a reboot
// wipes it (the game plays without saving, and says so).
TEST(Folders, WithoutHomeTheUserDatabaseGivesTheHomeFolder) {
  // The outer call fixes the answer and returns the lookup that resolve calls without arguments.
  const auto database = [](std::optional<std::string> home) { return [home] { return home; }; };
  const Folders fromDatabase = Folders::resolve({}, environmentOf({}), "/x/tessarine", database("/home/bea"));
  EXPECT_EQ(fromDatabase.persistentData, "/home/bea/.local/share/tessarine");
  EXPECT_EQ(fromDatabase.temporaryCache, "/home/bea/.cache/tessarine");
  EXPECT_TRUE(fromDatabase.warning.empty());
  // A relative HOME counts as none, so the database is asked.
  EXPECT_EQ(Folders::resolve({}, environmentOf({{"HOME", "relative"}}), "/x/tessarine", database("/home/bea")).persistentData,
            "/home/bea/.local/share/tessarine");

  // An empty string from HOME or from the database is treated like no answer, not as a folder.
  for (const Folders& homeless : {Folders::resolve({}, environmentOf({}), "/x/tessarine", database(std::nullopt)),
                                  Folders::resolve({}, environmentOf({{"HOME", ""}}), "/x/tessarine", database(""))}) {
    EXPECT_EQ(homeless.persistentData, "");
    EXPECT_EQ(homeless.temporaryCache, "");
    EXPECT_NE(homeless.warning.find("not saved"), std::string::npos) << homeless.warning;
  }
  // A data folder named some other way needs no home.
  const Folders named = Folders::resolve({}, environmentOf({{"XDG_DATA_HOME", "/xdg"}}), "/x/tessarine", database(std::nullopt));
  EXPECT_EQ(named.persistentData, "/xdg/tessarine");
  // The cache has neither a variable nor a home here, so the empty warning shows that only a
  // missing data folder raises it.
  EXPECT_TRUE(named.warning.empty());
}

// The warning says what is wrong with HOME: not set, empty, or relative.
TEST(Folders, TheWarningSaysWhatIsWrongWithHome) {
  // With a database that knows a home folder, the fault in HOME would be covered up and no warning
  // given.
  const auto none = [] { return std::optional<std::string>(); };
  struct Case {
    std::map<std::string, std::string> environment;
    std::string says;
  };
  for (const Case& c : {Case{{}, "HOME is not set"}, Case{{{"HOME", ""}}, "HOME is empty"},
                        Case{{{"HOME", "home/ada"}}, "HOME is the relative path 'home/ada', not an absolute one"}}) {
    const Folders folders = Folders::resolve({}, environmentOf(c.environment), "/x/tessarine", none);
    EXPECT_NE(folders.warning.find(c.says), std::string::npos) << folders.warning;
  }
}

// A data folder that is a file or a device cannot be made; the reason says so.
TEST(Folders, AFileInPlaceOfAWritableFolderIsNamedAsNotAFolder) {
  for (const std::string path : {"/dev/null", "/proc/self/status"}) {
    Folders folders;
    // Set directly, past resolve, so that createWritable meets a path that exists and is not a
    // folder.
    folders.persistentData = path;
    std::string error;
    EXPECT_FALSE(folders.createWritable(&error)) << path;
    EXPECT_EQ(error, "'" + path + "' is not a folder");
  }
}

TEST(Folders, TheGameSaysWhyItKeepsNothing) {
  HeadlessOptions options;
  options.folders = Folders::resolve({}, environmentOf({}), "/x/tessarine", [] { return std::optional<std::string>(); });
  HeadlessRunner runner(options);
  // Exactly one line: the reason is logged, and not repeated.
  EXPECT_EQ(runner.log().count("No home folder"), 1U);
  // An empty path means the preferences have no file to be written to.
  EXPECT_TRUE(runner.runtime().preferences().filePath().empty());
}

}  // namespace
}  // namespace tessarine
