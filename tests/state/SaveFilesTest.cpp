/*
 * Runs SaveFiles against real files in a temporary folder and checks what ends up on disk, what
 * loads back and what is logged. Expected file content is built separately by serialising a record
 * and passing it through RC4, so the saved bytes are compared with more than their own round trip.
 * Write failures are injected through a setting that lives outside the fixture and has to be
 * cleared after use. The last tests leave files aside and drive CopyTo with stream buffers that
 * record or refuse what they are handed.
 */
#include "state/SaveFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <streambuf>

#include "platform/storage/FileSystem.h"
#include "state/Constants.h"
#include "state/RC4.h"
#include "state/SaveFormat.h"
#include "state/StreamCopy.h"
#include "support/Fifo.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

using Bytes = std::vector<std::uint8_t>;

GameData easyBoard() {
  // The 15 cells hold 0 to 6 twice and then a final 0, and 93.75 has an exact float form, so a
  // loaded record can be compared for plain equality.
  GameData data;
  data.level = 42;
  Grid<std::int32_t> grid(3, 5);
  std::int32_t rotation = 0;
  for (std::int32_t& cell : grid.cells()) cell = rotation++ % 7;
  data.rotations = grid;
  data.moves = 17;
  data.time = 93.75F;
  return data;
}

class SaveFilesTest : public ::testing::Test {
 protected:
  // The failure stage is not a member of the fixture, so a test that ends with it still set would
  // make writes fail in the tests after it.
  void TearDown() override { files::testing::failWritesAt(std::nullopt); }

  // A file that cannot be read comes back as empty bytes, so a comparison with empty bytes would
  // not tell a missing file from a zero-length one.
  Bytes fileBytes(const std::string& name) const { return files::readAll(dir.file(name)).value_or(Bytes{}); }
  // ASSERT_TRUE needs a function returning void and leaves only this helper: after a failed write
  // the calling test is marked failed but runs on.
  void writeFile(const std::string& name, const Bytes& bytes) const { ASSERT_TRUE(files::writeAtomically(dir.file(name), bytes)); }
  // Counts temporary files left behind by a write as well as the save itself, but does not look
  // inside subfolders.
  std::size_t entriesInFolder() const {
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
    return entries;
  }
  bool logShowsTheKey() const {
    for (const LogLine& line : log.lines()) {
      if (line.text.find(Constants::key) != std::string::npos) return true;
    }
    return false;
  }

  // Members are initialised in the order they are declared, and saves takes dir and log, so it has
  // to stay below both.
  testsupport::TempDir dir;
  Log log;
  SaveFiles saves{dir.path(), log};
};

TEST_F(SaveFilesTest, SavedRecordLoadsBackWithTheSameValues) {
  const GameData board = easyBoard();
  ASSERT_TRUE(saves.SaveData(&board, "easy.dat"));
  const std::optional<GameData> loaded = saves.LoadData("easy.dat");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, board);
  EXPECT_EQ(loaded->rotations->columns(), 3);
  EXPECT_EQ(loaded->rotations->rows(), 5);
  EXPECT_TRUE(log.lines().empty());
}

// The file is the serialised record XORed with the key stream of the save key, nothing more.
TEST_F(SaveFilesTest, TheFileIsTheRecordEncryptedWithTheSaveKey) {
  const GameData board = easyBoard();
  ASSERT_TRUE(saves.SaveData(&board, "easy.dat"));
  // RC4 returns an optional. Comparing it whole, without dereferencing, makes a refused encryption
  // unequal to the file instead of undefined behaviour.
  EXPECT_EQ(fileBytes("easy.dat"), RC4(Constants::key, serializeGameData(board)));

  // A key passed as third argument takes the place of the default one for that call, so the load
  // below has to name it again.
  ASSERT_TRUE(saves.SaveData(&board, "old.dat", "0123456789abcdef0123456789abcdef"));
  EXPECT_EQ(fileBytes("old.dat"), RC4("0123456789abcdef0123456789abcdef", serializeGameData(board)));
  EXPECT_EQ(saves.LoadData("old.dat", "0123456789abcdef0123456789abcdef"), board);
}

TEST_F(SaveFilesTest, EmptyRecordRoundTrips) {
  const GameData empty;
  ASSERT_TRUE(saves.SaveData(&empty, "hard.dat"));
  // A failed load would be an empty optional, which is unequal to a record even when all the
  // fields of that record have their defaults.
  EXPECT_EQ(saves.LoadData("hard.dat"), empty);
}

TEST_F(SaveFilesTest, AMissingFileIsNoRecordAndLogsNothing) {
  // A player who has not saved yet is an ordinary case, so absence is told apart from undecodable
  // content by the silent log, whichever pass phrase is given.
  EXPECT_FALSE(saves.LoadData("medium.dat").has_value());
  EXPECT_FALSE(saves.LoadData("medium.dat", "another phrase").has_value());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SaveFilesTest, AnAbsentRecordWritesNothing) {
  // A null record counts as success with nothing to do: it neither creates a file nor clears one
  // that is there.
  EXPECT_TRUE(saves.SaveData(nullptr, "easy.dat"));
  EXPECT_FALSE(files::exists(dir.file("easy.dat")));

  writeFile("hard.dat", {1, 2, 3});
  EXPECT_TRUE(saves.SaveData(nullptr, "hard.dat"));
  EXPECT_EQ(fileBytes("hard.dat"), (Bytes{1, 2, 3}));
  EXPECT_TRUE(log.lines().empty());
}

// Each of these fails to decode: the exact line is logged once, and the file stays as it was.
TEST_F(SaveFilesTest, UndecodableContentLogsTheFailureAndKeepsTheFile) {
  const GameData board = easyBoard();
  const Bytes good = *RC4(Constants::key, serializeGameData(board));
  Bytes flipped = good;
  // RC4 only XORs, so flipping a bit of the file flips the same bit of the record: its first byte
  // 0x00 decrypts to 0x01, which is no valid start.
  flipped[0] ^= 0x01;
  Bytes extended = good;
  // The value of the added byte does not matter, since the decoder accepts nothing after the end
  // of the record.
  extended.push_back(0x00);
  const Bytes plaintext = serializeGameData(board);
  struct Content {
    const char* what;
    Bytes bytes;
    std::string key;
  };
  const std::vector<Content> contents = {
      {"a zero-length file", {}, std::string(Constants::key)},
      {"a file saved under another pass phrase", *RC4("another pass phrase", plaintext), std::string(Constants::key)},
      {"the right file under the wrong pass phrase", good, "another pass phrase"},
      {"an empty pass phrase", good, ""},
      {"a damaged first byte", flipped, std::string(Constants::key)},
      {"a byte appended", extended, std::string(Constants::key)},
      {"a truncated file", Bytes(good.begin(), good.end() - 1), std::string(Constants::key)},
      {"an unencrypted record", plaintext, std::string(Constants::key)},
  };
  for (const Content& content : contents) {
    // Clearing first lets the size check below count the lines of this one load.
    log.clear();
    writeFile("easy.dat", content.bytes);
    EXPECT_FALSE(saves.LoadData("easy.dat", content.key).has_value()) << content.what;
    ASSERT_EQ(log.lines().size(), 1U) << content.what;
    EXPECT_EQ(log.lines()[0].text, "Failed to load: 'easy.dat'") << content.what;
    EXPECT_EQ(fileBytes("easy.dat"), content.bytes) << content.what;
    EXPECT_FALSE(logShowsTheKey());
  }
}

TEST_F(SaveFilesTest, AFolderInPlaceOfTheFileFailsToLoad) {
  std::filesystem::create_directory(dir.file("easy.dat"));
  EXPECT_FALSE(saves.LoadData("easy.dat").has_value());
  EXPECT_TRUE(log.contains("Failed to load: 'easy.dat'"));
}

// A save file is a few hundred bytes; a larger one is refused after reading just past 1 MiB, even one
// that never ends.
TEST_F(SaveFilesTest, AFileLargerThan1MiBIsRefusedWithAClearMessage) {
  const Bytes good = *RC4(Constants::key, serializeGameData(easyBoard()));
  Bytes padded = good;
  // One byte over the limit is the smallest size that must be refused. The front of the file is
  // still a good record, and the log text shows that size was the reason given.
  padded.resize(files::kSmallFileLimit + 1, 0);
  writeFile("easy.dat", padded);
  EXPECT_FALSE(saves.LoadData("easy.dat").has_value());
  EXPECT_TRUE(log.contains("Save file 'easy.dat' refused: "));
  EXPECT_TRUE(log.contains("is larger than 1 MiB"));
  EXPECT_TRUE(log.contains("Failed to load: 'easy.dat'"));
}

// A device or a FIFO in place of a save file is refused at once (a FIFO without a writer would hold the
// game in its open), and the next save keeps it aside like any other unreadable file.
TEST_F(SaveFilesTest, WhatIsNotARegularFileIsRefusedWithoutWaitingAndKeptAside) {
  Log deviceLog;
  // /dev serves as the save folder, so the name "zero" reaches a device that would supply bytes
  // without end.
  EXPECT_FALSE(SaveFiles("/dev", deviceLog).LoadData("zero").has_value());
  EXPECT_TRUE(deviceLog.contains("is a character device, not a regular file"));

  ASSERT_TRUE(testsupport::makeFifo(dir.file("easy.dat")));
  EXPECT_TRUE(testsupport::endsWithoutWaitingOn(dir.file("easy.dat"), [&] { return saves.LoadData("easy.dat"); }));
  EXPECT_TRUE(log.contains("is a FIFO, not a regular file"));
  EXPECT_TRUE(log.contains("Failed to load: 'easy.dat'"));

  const GameData board = easyBoard();
  // A null predicate adds no condition of its own. The FIFO is moved aside because it cannot be
  // read as a record.
  EXPECT_TRUE(testsupport::endsWithoutWaitingOn(dir.file("easy.dat"), [&] { return saves.SaveKeepingAside(&board, "easy.dat", nullptr); }));
  EXPECT_EQ(saves.LoadData("easy.dat"), board);
  std::error_code ignored;
  // The error_code overload returns false instead of throwing if nothing stands at that path.
  EXPECT_TRUE(std::filesystem::is_fifo(dir.file("easy.dat.unreadable"), ignored));
}

// Before play's progress replaces a file the game cannot use, that file moves aside; a usable file, or
// one that holds the very bytes already, is simply kept or replaced.
TEST_F(SaveFilesTest, SavingProgressKeepsAsideAFileTheGameCannotUse) {
  const GameData board = easyBoard();
  GameData otherSize = board;
  // This 5 by 7 board decodes without trouble and is unusable only because fitsEasy asks for 3
  // columns.
  otherSize.rotations.emplace(5, 7);
  const Bytes playable = *RC4(Constants::key, serializeGameData(GameData{}));
  const Bytes unplayable = *RC4(Constants::key, serializeGameData(otherSize));
  // A record without a board passes too, which is why the empty record in playable may be
  // overwritten with no copy kept.
  const auto fitsEasy = [](const GameData& record) { return !record.rotations || record.rotations->columns() == 3; };
  struct Case {
    const char* what;
    std::optional<Bytes> before;  // absent: a folder stands there
    bool keptAside;
  };
  const Case cases[] = {
      {"a damaged file", Bytes{1, 2, 3}, true},
      {"an empty file", Bytes{}, true},
      {"a folder", std::nullopt, true},
      {"a board of other dimensions", unplayable, true},
      {"a record the game can use", playable, false},
  };
  for (const Case& c : cases) {
    // Each case gets its own folder and log, so an ".unreadable" file from one case cannot satisfy
    // the checks of the next.
    testsupport::TempDir fresh;
    Log caseLog;
    SaveFiles folder(fresh.path(), caseLog);
    const std::string path = fresh.file("easy.dat");
    if (c.before) {
      ASSERT_TRUE(files::writeAtomically(path, *c.before));
    } else {
      std::filesystem::create_directory(path);
    }
    EXPECT_TRUE(folder.SaveKeepingAside(&board, "easy.dat", fitsEasy)) << c.what;
    EXPECT_EQ(folder.LoadData("easy.dat"), board) << c.what;
    EXPECT_EQ(files::exists(path + ".unreadable"), c.keptAside) << c.what;
    // What was moved must be unchanged byte for byte. A folder has no bytes to compare, so only
    // its kind is checked.
    if (c.keptAside && c.before) {
      EXPECT_EQ(files::readAll(path + ".unreadable"), *c.before) << c.what;
    } else if (!c.before) {
      EXPECT_TRUE(files::isDirectory(path + ".unreadable"));
    }
    EXPECT_EQ(caseLog.contains("Moved the save file 'easy.dat' aside as 'easy.dat.unreadable'"), c.keptAside) << c.what;
  }

  // The same bytes again: nothing to write, so even a disk that refuses every write is no failure.
  ASSERT_TRUE(saves.SaveKeepingAside(&board, "easy.dat", fitsEasy));
  // From here on a write fails at its first stage. Equal records encrypt to equal bytes, so the
  // next call succeeds without writing, while 18 moves instead of 17 needs a write and fails.
  files::testing::failWritesAt(files::WriteStage::Create);
  EXPECT_TRUE(saves.SaveKeepingAside(&board, "easy.dat", fitsEasy));
  GameData moved = board;
  moved.moves += 1;
  EXPECT_FALSE(saves.SaveKeepingAside(&moved, "easy.dat", fitsEasy));
}

// A file that cannot be kept aside is never replaced.
TEST_F(SaveFilesTest, AnUnusableFileThatCannotMoveAsideIsNotReplaced) {
  writeFile("easy.dat", {1, 2, 3});
  // A folder with something in it can be neither replaced by a rename nor removed like an empty
  // one. That is enough to make keeping aside fail, although "easy.dat.unreadable" itself is free.
  std::filesystem::create_directory(dir.file("easy.dat.unreadable.2"));
  writeFile("easy.dat.unreadable.2/inside", {4});
  const GameData board = easyBoard();
  EXPECT_FALSE(saves.SaveKeepingAside(&board, "easy.dat", nullptr));
  EXPECT_EQ(fileBytes("easy.dat"), (Bytes{1, 2, 3}));
  EXPECT_TRUE(log.contains("Failed to save: 'easy.dat'"));
}

// A save that dies at any stage of its write keeps the previous progress and leaves no stray file.
TEST_F(SaveFilesTest, AFailedWriteKeepsThePreviousFile) {
  const GameData before = easyBoard();
  ASSERT_TRUE(saves.SaveData(&before, "easy.dat"));
  const Bytes previous = fileBytes("easy.dat");
  GameData after = before;
  after.level = 43;
  for (files::WriteStage stage :
       {files::WriteStage::Create, files::WriteStage::Write, files::WriteStage::Flush, files::WriteStage::Rename}) {
    log.clear();
    files::testing::failWritesAt(stage);
    EXPECT_FALSE(saves.SaveData(&after, "easy.dat"));
    // Cleared before the checks, so that an assertion leaving the test early does not leave the
    // failure set.
    files::testing::failWritesAt(std::nullopt);
    EXPECT_EQ(fileBytes("easy.dat"), previous);
    // This load runs before the lines are counted, so the single line expected below also shows
    // that loading the old file logs nothing.
    EXPECT_EQ(saves.LoadData("easy.dat"), before);
    EXPECT_EQ(entriesInFolder(), 1U);
    ASSERT_EQ(log.lines().size(), 1U);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    // rfind with position 0 tests for a prefix. The reason after the bracket depends on the stage
    // and is left open.
    EXPECT_EQ(log.lines()[0].text.rfind("Failed to save: 'easy.dat' (", 0), 0U) << log.lines()[0].text;
    EXPECT_FALSE(logShowsTheKey());
  }
}

TEST_F(SaveFilesTest, SavingIntoAMissingFolderFailsWithAWarning) {
  Log otherLog;
  // Two levels of the path are absent, and saving is expected to fail rather than create them.
  SaveFiles nowhere(dir.file("missing/folder"), otherLog);
  const GameData board = easyBoard();
  EXPECT_FALSE(nowhere.SaveData(&board, "easy.dat"));
  EXPECT_TRUE(otherLog.contains("Failed to save: 'easy.dat'"));
}

TEST_F(SaveFilesTest, SavingUnderAnEmptyPassPhraseWritesNothing) {
  const GameData board = easyBoard();
  // The refusal comes with its own reason in the log, and no file is left under the name.
  EXPECT_FALSE(saves.SaveData(&board, "easy.dat", ""));
  EXPECT_FALSE(files::exists(dir.file("easy.dat")));
  EXPECT_TRUE(log.contains("Failed to save: 'easy.dat' (no pass phrase)"));
}

// A destination that records the size of every write it is handed.
class RecordingBuffer : public std::streambuf {
 public:
  std::vector<std::streamsize> writes;
  std::string received;

 protected:
  std::streamsize xsputn(const char* data, std::streamsize count) override {
    writes.push_back(count);
    received.append(data, static_cast<std::size_t>(count));
    return count;
  }
  // With no put area set, single characters arrive here. They are passed to xsputn so that they
  // are recorded as writes of size 1, and not_eof keeps the result from reading as a failure.
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) xsputn(std::string(1, traits_type::to_char_type(c)).data(), 1);
    return traits_type::not_eof(c);
  }
};

TEST(CopyTo, CopiesInPiecesOfAtMost2048Bytes) {
  std::string content(5000, '\0');
  // The multiplier is odd, so the content runs through all 256 byte values, including zero and
  // line ends, and a copy that treated them as text would show.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 31);
  std::istringstream source(content);
  RecordingBuffer buffer;
  std::ostream destination(&buffer);
  EXPECT_EQ(CopyTo(source, destination), 5000);
  // 5000 bytes are two full pieces of 2048 and a rest of 904.
  EXPECT_EQ(buffer.writes, (std::vector<std::streamsize>{2048, 2048, 904}));
  EXPECT_EQ(buffer.received, content);
}

TEST(CopyTo, AnEmptyStreamCopiesNothing) {
  std::istringstream source;
  RecordingBuffer buffer;
  std::ostream destination(&buffer);
  EXPECT_EQ(CopyTo(source, destination), 0);
  // Not even a write of zero bytes may reach the destination.
  EXPECT_TRUE(buffer.writes.empty());
}

// A destination that takes the first write and refuses the rest.
class FullBuffer : public std::streambuf {
 protected:
  // Returning less than count tells the stream that the write fell short, and ostream::write then
  // sets badbit, which the copy can see.
  std::streamsize xsputn(const char*, std::streamsize count) override { return taken_++ == 0 ? count : 0; }
  int_type overflow(int_type) override { return traits_type::eof(); }

 private:
  int taken_ = 0;
};

TEST(CopyTo, StopsAtAFailedWriteAndCountsOnlyWhatWasWritten) {
  std::istringstream source(std::string(5000, 'x'));
  FullBuffer buffer;
  std::ostream destination(&buffer);
  // The second piece was read from the source but not taken by the destination, so it is left out
  // of the count.
  EXPECT_EQ(CopyTo(source, destination), 2048);
  EXPECT_TRUE(destination.fail());
}

}  // namespace
}  // namespace tessarine
