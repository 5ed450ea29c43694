/*
 * Checks that typed preferences pass from one store to the next through their file, and that a
 * damaged file, a bad entry or a failed write costs no more than it must. The usual path is to
 * prepare the file, let one store read it and set a value, then look at the disk or open a second
 * store on the same path. The setters save within the call, so a second store sees the value even
 * while the first still exists. Messages gather in one log per test, which loops over several
 * cases have to clear.
 */
#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/base/Log.h"
#include "platform/storage/FileSystem.h"
#include "support/Fifo.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

class Preferences : public ::testing::Test {
 protected:
  // Nothing exists at this path until a test or a store writes there, so a test that writes
  // nothing first starts like a first launch.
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
    // Set a second time to 0: the later value has to win, and hasKey below tells this stored 0
    // from a key that is absent.
    store.setInt("mute", 0);
  }
  PreferenceStore again(path(), log);
  EXPECT_EQ(again.getString("version"), "1.1.0");
  EXPECT_EQ(again.getInt("mute"), 0);
  EXPECT_TRUE(again.hasKey("mute"));
  EXPECT_FLOAT_EQ(again.getFloat("first run"), 20445.25F);
  // Starting without a file is normal too: the first store had none and logged nothing.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(Preferences, AbsentOrOtherTypedKeysReadAsEmptyValues) {
  PreferenceStore store(path(), log);
  store.setString("version", "1.0.6");
  EXPECT_FALSE(store.hasKey("rated"));
  EXPECT_EQ(store.getInt("rated"), 0);
  EXPECT_EQ(store.getFloat("last rating request"), 0.0F);
  EXPECT_EQ(store.getString("tutorial"), "");
  // The key exists but holds a string; it reads as 0 and is not converted.
  EXPECT_EQ(store.getInt("version"), 0);
}

// Whatever stands in the file's place, the store starts empty, says what that costs, and keeps it aside
// before its first write; a second damaged file keeps the first one too.
TEST_F(Preferences, AnUnreadableFileIsMovedAsideAndTheLossIsLogged) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> damage;
  };
  // The last case would be valid JSON, since blanks may stand before the braces, so its size alone
  // must get it refused.
  const Case cases[] = {
      {"text that is not JSON", [](const std::string& file) { ASSERT_TRUE(files::writeAtomically(file, std::string_view("{ not json"))); }},
      {"JSON that is not an object",
       [](const std::string& file) { ASSERT_TRUE(files::writeAtomically(file, std::string_view("[1, 2]"))); }},
      {"a folder", [](const std::string& file) { std::filesystem::create_directory(file); }},
      {"more than 1 MiB",
       [](const std::string& file) { ASSERT_TRUE(files::writeAtomically(file, std::string(files::kSmallFileLimit + 1, ' ') + "{}")); }},
  };
  for (const Case& c : cases) {
    // Each case needs its own folder: an .unreadable file left by an earlier case would still be
    // there and would satisfy the check for this one.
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
      // This first write is what moves the damaged file aside, before the new one takes its place.
      store.setInt("mute", 1);
    }
    EXPECT_TRUE(files::exists(file + ".unreadable")) << c.what;
    EXPECT_EQ(PreferenceStore(file, log).getInt("mute"), 1) << c.what;
  }

  // Every line here opens a store, saves and closes it. The first leaves a good file, and each
  // later one finds damage. The newest damaged file gets the plain .unreadable name, and the older
  // one moves on to .unreadable.1.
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
  // A folder with a file in it cannot be replaced by a plain rename, so it blocks the place an
  // older copy would need and the move aside fails.
  std::filesystem::create_directory(path() + ".unreadable.2");
  ASSERT_TRUE(files::writeAtomically(path() + ".unreadable.2/inside", std::string_view("x")));
  PreferenceStore store(path(), log);
  store.setInt("mute", 1);
  EXPECT_EQ(files::readText(path()), "{ not json");
  EXPECT_TRUE(log.contains("Preferences not saved"));
  // The running store still answers with the new value, although nothing reached the disk.
  EXPECT_EQ(store.getInt("mute"), 1);
}

TEST_F(Preferences, FailedWriteKeepsTheStoredValuesAndSaysSo) {
  PreferenceStore store(path(), log);
  store.setInt("tutorial", 1);
  // The forced failure is not tied to this store, so it is switched off right after the one write
  // it is meant for.
  files::testing::failWritesAt(files::WriteStage::Flush);
  store.setInt("tutorial", 0);
  files::testing::failWritesAt(std::nullopt);
  EXPECT_TRUE(log.contains("Preferences not saved"));
  // Read by a new store from the file, which still holds the last complete save.
  EXPECT_EQ(PreferenceStore(path(), log).getInt("tutorial"), 1);
}

TEST_F(Preferences, StrangeEntriesAreSkippedNotFatal) {
  // Here a is too large for an int, b is not an object with a type, and d has text where a float
  // belongs; only c is well formed.
  ASSERT_TRUE(files::writeAtomically(path(), std::string_view(R"({"a":{"int":99999999999},"b":5,"c":{"string":"ok"},"d":{"float":"x"}})")));
  PreferenceStore store(path(), log);
  EXPECT_FALSE(store.hasKey("a"));
  EXPECT_FALSE(store.hasKey("b"));
  EXPECT_EQ(store.getString("c"), "ok");
  EXPECT_FALSE(store.hasKey("d"));
}

// A number its type cannot hold is refused like a wrong type: the entry is dropped with a log line, the
// rest is kept, and nothing wrapped or infinite is ever written back.
TEST_F(Preferences, NumbersOutOfTheirTypesRangeAreDroppedWithALogLine) {
  struct Case {
    const char* entry;
    bool kept;
  };
  // The int cases sit on both sides of the 32-bit limits: 2147483647 is kept and 2147483648 is
  // not. The first, 2^64 - 1, would become -1 if it were merely cut to 32 bits. A float ends near
  // 3.4e38, so 3.0e38 fits and 1e39 would be infinite.
  const Case cases[] = {
      {R"({"int":18446744073709551615})", false},
      {R"({"int":2147483648})", false},
      {R"({"int":-2147483649})", false},
      {R"({"int":2147483647})", true},
      {R"({"int":-2147483648})", true},
      {R"({"float":1e39})", false},
      {R"({"float":-1e39})", false},
      {R"({"float":3.0e38})", true},
      {R"({"float":"1"})", false},
  };
  for (const Case& c : cases) {
    testsupport::TempDir fresh;
    const std::string file = fresh.file("preferences.json");
    // The good entry beside the tested one shows that dropping one keeps its neighbour.
    ASSERT_TRUE(files::writeAtomically(file, R"({"tutorial":{"int":1},"value":)" + std::string(c.entry) + "}"));
    log.clear();
    {
      PreferenceStore store(file, log);
      EXPECT_EQ(store.hasKey("value"), c.kept) << c.entry;
      EXPECT_EQ(store.getInt("tutorial"), 1) << c.entry;
      EXPECT_EQ(log.contains("Preference 'value' dropped: "), !c.kept) << c.entry;
      if (store.hasKey("value")) {
        EXPECT_TRUE(store.getInt("value") == 2147483647 || store.getInt("value") == -2147483648 || store.getFloat("value") == 3.0e38F)
            << c.entry;
      }
      // Makes the store write its file again, so the text read below shows what it kept and not
      // what the test put there.
      store.setInt("mute", 1);
    }
    const std::string written = files::readText(file).value_or("");
    EXPECT_EQ(written.find("\"value\"") != std::string::npos, c.kept) << written;
    // A wrapped 2^64 - 1 would show up as -1 at the end of a line.
    EXPECT_EQ(written.find("-1\n"), std::string::npos) << written;
  }
}

// A FIFO in place of the file would hold the start in its open for ever: it is refused at once and
// moved aside like any other unreadable file.
TEST_F(Preferences, AFifoInPlaceOfTheFileIsRefusedWithoutWaitingAndMovedAside) {
  ASSERT_TRUE(testsupport::makeFifo(path()));
  // The set is inside the timed call as well, so moving the FIFO aside must not wait either.
  EXPECT_TRUE(testsupport::endsWithoutWaitingOn(path(), [&] { PreferenceStore(path(), log).setInt("mute", 1); }));
  EXPECT_TRUE(log.contains("is a FIFO, not a regular file"));
  // With an error code, a missing file makes the check fail instead of throwing.
  std::error_code ignored;
  EXPECT_TRUE(std::filesystem::is_fifo(path() + ".unreadable", ignored));
  EXPECT_EQ(PreferenceStore(path(), log).getInt("mute"), 1);
}

}  // namespace
}  // namespace tessarine
