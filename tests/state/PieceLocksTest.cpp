// The locks file: what one game writes the next one reads, locks kept per board and level, and a damaged
// file kept aside and replaced by an empty one with a warning, never read as locks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/storage/FileSystem.h"
#include "state/PieceLocks.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

using testsupport::TempDir;

TEST(PieceLocks, WhatIsStoredIsReadBackForItsBoardAndLevelOnly) {
  TempDir dir;
  Log log;
  {
    PieceLocks locks(dir.path(), log);
    EXPECT_TRUE(locks.lockedOn("easy", 1).empty()) << "no file yet";
    ASSERT_TRUE(locks.store("easy", 12, {{0, 3}, {2, 1}}));
    ASSERT_TRUE(locks.store("hard", 4, {{6, 8}}));
  }
  PieceLocks again(dir.path(), log);
  EXPECT_EQ(again.lockedOn("easy", 12), (std::vector<TileIndex>{{0, 3}, {2, 1}}));
  EXPECT_EQ(again.lockedOn("hard", 4), (std::vector<TileIndex>{{6, 8}}));
  EXPECT_TRUE(again.lockedOn("easy", 13).empty()) << "locks of another level";
  EXPECT_TRUE(again.lockedOn("medium", 12).empty());
  ASSERT_TRUE(again.store("easy", 12, {}));
  EXPECT_TRUE(PieceLocks(dir.path(), log).lockedOn("easy", 12).empty()) << "cleared";
  EXPECT_EQ(PieceLocks(dir.path(), log).lockedOn("hard", 4).size(), 1U) << "the other board keeps its locks";
  EXPECT_TRUE(log.lines().empty());
}

TEST(PieceLocks, ADamagedFileIsKeptAsideAndReplacedByAnEmptyOne) {
  const char* damaged[] = {
      "{\"easy\": {\"level\": 3, \"locked\": [[0, 1]",      // cut short
      "[1, 2, 3]",                                          // not an object
      "{\"easy\": {\"level\": 3, \"locked\": [[0]]}}",      // a piece without its row
      "{\"easy\": {\"level\": -3, \"locked\": []}}",        // no level
      "{\"easy\": {\"level\": 3, \"locked\": [[0, -1]]}}",  // a negative place
  };
  for (const char* text : damaged) {
    TempDir dir;
    const std::string path = dir.file("locks.json");
    ASSERT_TRUE(files::writeAtomically(path, std::string(text)));
    Log log;
    PieceLocks locks(dir.path(), log);
    EXPECT_TRUE(locks.lockedOn("easy", 3).empty()) << text;
    EXPECT_TRUE(log.contains("Locks file unreadable, starting with no locks")) << text;
    EXPECT_EQ(files::readText(path + ".unreadable").value_or(""), text) << "kept as it was";
    EXPECT_EQ(files::readText(path).value_or(""), "{}\n") << "an empty one in its place";
    Log next;
    PieceLocks(dir.path(), next);
    EXPECT_TRUE(next.lines().empty()) << "the next start reads cleanly";
  }
}

TEST(PieceLocks, AFailedWriteKeepsThePreviousFileAndSaysSo) {
  TempDir dir;
  Log log;
  PieceLocks locks(dir.path(), log);
  ASSERT_TRUE(locks.store("easy", 2, {{1, 1}}));
  files::testing::failWritesAt(files::WriteStage::Rename);
  EXPECT_FALSE(locks.store("easy", 2, {{1, 1}, {2, 2}}));
  files::testing::failWritesAt(std::nullopt);
  EXPECT_TRUE(log.contains("Locks not saved"));
  EXPECT_EQ(PieceLocks(dir.path(), log).lockedOn("easy", 2), (std::vector<TileIndex>{{1, 1}}));
}

}  // namespace
}  // namespace tessarine
