#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>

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

TEST_F(Preferences, UnreadableFileIsReportedAndKeptUntilTheNextWrite) {
  ASSERT_TRUE(files::writeAtomically(path(), std::string_view("{ not json")));
  {
    PreferenceStore store(path(), log);
    EXPECT_FALSE(store.hasKey("mute"));
    EXPECT_TRUE(log.contains("Preferences unreadable"));
  }
  EXPECT_EQ(files::readText(path()), "{ not json");
  PreferenceStore store(path(), log);
  store.setInt("mute", 1);
  EXPECT_EQ(PreferenceStore(path(), log).getInt("mute"), 1);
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
