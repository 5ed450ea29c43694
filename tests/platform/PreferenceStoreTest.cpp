#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/runtime/Log.h"
#include "platform/storage/FileSystem.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

class Preferences : public ::testing::Test {
 protected:
  std::string path() const { return dir.file("preferences.json"); }
  testsupport::TempDir dir;
  Log log;
};

TEST_F(Preferences, ValuesSurviveARestartWithTheirTypes) {
  {
    PreferenceStore store(path(), log);
    store.setString("version", "1.1.0");
    store.setInt("mute", 1);
    store.setFloat("first run", 20445.25F);
    store.setInt("mute", 0);
  }
  PreferenceStore again(path(), log);
  EXPECT_EQ(again.getString("version"), "1.1.0");
  EXPECT_EQ(again.getInt("mute"), 0);
  EXPECT_TRUE(again.hasKey("mute"));
  EXPECT_FLOAT_EQ(again.getFloat("first run"), 20445.25F);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(Preferences, AbsentOrOtherTypedKeysReadAsEmptyValues) {
  PreferenceStore store(path(), log);
  store.setString("version", "1.0.6");
  EXPECT_FALSE(store.hasKey("rated"));
  EXPECT_EQ(store.getInt("rated"), 0);
  EXPECT_EQ(store.getFloat("last rating request"), 0.0F);
  EXPECT_EQ(store.getString("tutorial"), "");
  EXPECT_EQ(store.getInt("version"), 0);
}

// Whatever stands in the file's place, the store starts empty, says what that costs, and keeps it aside
// before its first write; a second damaged file keeps the first one too.
TEST_F(Preferences, AnUnreadableFileIsMovedAsideAndTheLossIsLogged) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> damage;
  };
  const Case cases[] = {
      {"text that is not JSON", [](const std::string& file) { ASSERT_TRUE(files::writeAtomically(file, std::string_view("{ not json"))); }},
      {"JSON that is not an object", [](const std::string& file) { ASSERT_TRUE(files::writeAtomically(file, std::string_view("[1, 2]"))); }},
      {"a folder", [](const std::string& file) { std::filesystem::create_directory(file); }},
      {"more than 1 MiB",
       [](const std::string& file) { ASSERT_TRUE(files::writeAtomically(file, std::string(files::kSmallFileLimit + 1, ' ') + "{}")); }},
  };
  for (const Case& c : cases) {
    testsupport::TempDir fresh;
    const std::string file = fresh.file("preferences.json");
    log.clear();
    c.damage(file);
    {
      PreferenceStore store(file, log);
      EXPECT_FALSE(store.hasKey("mute")) << c.what;
      EXPECT_EQ(log.count("Preferences unreadable"), 1U) << c.what;
      EXPECT_TRUE(log.contains("the sound switch, the tutorial mark, the rating facts and the data version")) << c.what;
      EXPECT_TRUE(log.contains("kept as '" + file + ".unreadable'")) << c.what;
      store.setInt("mute", 1);
    }
    EXPECT_TRUE(files::exists(file + ".unreadable")) << c.what;
    EXPECT_EQ(PreferenceStore(file, log).getInt("mute"), 1) << c.what;
  }

  PreferenceStore(path(), log).setInt("tutorial", 1);
  ASSERT_TRUE(files::writeAtomically(path(), std::string_view("damaged once")));
  PreferenceStore(path(), log).setInt("tutorial", 1);
  ASSERT_TRUE(files::writeAtomically(path(), std::string_view("damaged again")));
  PreferenceStore(path(), log).setInt("tutorial", 1);
  EXPECT_EQ(files::readText(path() + ".unreadable"), "damaged again");
  EXPECT_EQ(files::readText(path() + ".unreadable.1"), "damaged once");
}

// Until it can be moved aside the unreadable file is never written over.
TEST_F(Preferences, AnUnreadableFileThatCannotMoveIsNotReplaced) {
  ASSERT_TRUE(files::writeAtomically(path(), std::string_view("{ not json")));
  std::filesystem::create_directory(path() + ".unreadable.2");
  ASSERT_TRUE(files::writeAtomically(path() + ".unreadable.2/inside", std::string_view("x")));
  PreferenceStore store(path(), log);
  store.setInt("mute", 1);
  EXPECT_EQ(files::readText(path()), "{ not json");
  EXPECT_TRUE(log.contains("Preferences not saved"));
  EXPECT_EQ(store.getInt("mute"), 1);
}

TEST_F(Preferences, FailedWriteKeepsTheStoredValuesAndSaysSo) {
  PreferenceStore store(path(), log);
  store.setInt("tutorial", 1);
  files::testing::failWritesAt(files::WriteStage::Flush);
  store.setInt("tutorial", 0);
  files::testing::failWritesAt(std::nullopt);
  EXPECT_TRUE(log.contains("Preferences not saved"));
  EXPECT_EQ(PreferenceStore(path(), log).getInt("tutorial"), 1);
}

TEST_F(Preferences, StrangeEntriesAreSkippedNotFatal) {
  ASSERT_TRUE(files::writeAtomically(path(), std::string_view(R"({"a":{"int":99999999999},"b":5,"c":{"string":"ok"},"d":{"float":"x"}})")));
  PreferenceStore store(path(), log);
  EXPECT_FALSE(store.hasKey("a"));
  EXPECT_FALSE(store.hasKey("b"));
  EXPECT_EQ(store.getString("c"), "ok");
  EXPECT_FALSE(store.hasKey("d"));
}

}  // namespace
}  // namespace tessarine
