#include "platform/storage/Folders.h"

#include <gtest/gtest.h>

#include <map>

namespace tessarine {
namespace {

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
  EXPECT_EQ(folders.assets, "/opt/tessarine/bin/assets");

  const Folders xdg = Folders::resolve({}, environmentOf({{"HOME", "/home/ada"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CACHE_HOME", "/c"}}), "/x/tessarine");
  EXPECT_EQ(xdg.persistentData, "/d/tessarine");
  EXPECT_EQ(xdg.temporaryCache, "/c/tessarine");
}

TEST(Folders, CommandLineWinsOverTheEnvironment) {
  std::vector<std::string> arguments = {"--difficulty", "easy", "--data-dir", "/tmp/a", "--assets-dir", "/tmp/assets"};
  const Folders::Overrides overrides = Folders::takeOverrides(arguments);
  EXPECT_EQ(arguments, (std::vector<std::string>{"--difficulty", "easy"}));
  const Folders folders = Folders::resolve(
      overrides, environmentOf({{"HOME", "/h"}, {"TESSARINE_DATA_DIR", "/env/data"}, {"TESSARINE_CACHE_DIR", "/env/cache"}}), "/x/tessarine");
  EXPECT_EQ(folders.persistentData, "/tmp/a");
  EXPECT_EQ(folders.temporaryCache, "/env/cache");
  EXPECT_EQ(folders.assets, "/tmp/assets");
}

TEST(Folders, OptionWithoutAValueIsLeftAlone) {
  std::vector<std::string> arguments = {"--data-dir"};
  const Folders::Overrides overrides = Folders::takeOverrides(arguments);
  EXPECT_FALSE(overrides.persistentData.has_value());
  EXPECT_EQ(arguments.size(), 1U);
}

}  // namespace
}  // namespace tessarine
