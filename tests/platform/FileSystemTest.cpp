/*
 * Exercises the files functions against real files, mostly in a temporary folder made new for each
 * test. Content goes in through writeAtomically and comes back through the readers, whole or up to
 * a limit; keepUnreadable moves a bad file aside and removeStaleTemporaryFiles clears leftovers.
 * Failures arrive as false or an empty optional, with the reason in an optional error string, so
 * the tests check the result and a piece of the message. The failure hook set by failWritesAt is
 * shared with later writes and has to be cleared after use.
 */
#include "platform/storage/FileSystem.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

#include "support/Fifo.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

using files::WriteStage;

TEST(FileSystem, JoinUsesASlash) { EXPECT_EQ(files::join("/data", "easy.dat"), "/data/easy.dat"); }

TEST(FileSystem, WritesAndReadsBack) {
  testsupport::TempDir dir;
  const std::string path = dir.file("a.bin");
  // The 0 at the front would end the content at once if it were handled as a C string, and 255
  // needs all eight bits.
  const files::Bytes bytes = {0, 1, 2, 255};
  ASSERT_TRUE(files::writeAtomically(path, bytes));
  EXPECT_EQ(files::readAll(path), bytes);
  // The path exists by now, so this checks replacement, not creation. It also goes through the
  // text overload.
  ASSERT_TRUE(files::writeAtomically(path, std::string_view("replaced")));
  EXPECT_EQ(files::readText(path), "replaced");
}

TEST(FileSystem, MissingFileReadsAsNothing) {
  testsupport::TempDir dir;
  EXPECT_FALSE(files::readAll(dir.file("missing")).has_value());
  EXPECT_FALSE(files::exists(dir.file("missing")));
}

// A write that dies at any stage must leave the previous content and no stray temporary file.
TEST(FileSystem, FailedWriteKeepsThePreviousFile) {
  // Each stage gets its own folder, so the entry count below starts from a single file.
  for (WriteStage stage : {WriteStage::Create, WriteStage::Write, WriteStage::Flush, WriteStage::Rename}) {
    testsupport::TempDir dir;
    const std::string path = dir.file("progress.dat");
    ASSERT_TRUE(files::writeAtomically(path, std::string_view("old progress")));
    files::testing::failWritesAt(stage);
    std::string error;
    // EXPECT and not ASSERT: a fatal failure would leave the test here, with the hook still set
    // for the tests after it.
    EXPECT_FALSE(files::writeAtomically(path, std::string_view("new progress"), &error));
    // Cleared before the next round, whose first write has to succeed.
    files::testing::failWritesAt(std::nullopt);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(files::readText(path), "old progress");
    int entries = 0;
    // The one entry expected is progress.dat itself, so the count finds a leftover whatever its
    // name is.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1) << "a temporary file was left behind";
  }
}

TEST(FileSystem, WriteIntoAMissingFolderFailsCleanly) {
  testsupport::TempDir dir;
  std::string error;
  // Writing does not make the parent folders; that is left to createDirectories.
  EXPECT_FALSE(files::writeAtomically(dir.file("no/such/folder/file"), std::string_view("x"), &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos);
}

TEST(FileSystem, CreatesNestedDirectories) {
  testsupport::TempDir dir;
  EXPECT_TRUE(files::createDirectories(dir.file("a/b/c")));
  EXPECT_TRUE(files::isDirectory(dir.file("a/b/c")));
}

// The reader reports a folder, and every other failure, as a value: no caller can crash on it.
TEST(FileSystem, AFolderReadsAsAnErrorNotAnException) {
  testsupport::TempDir dir;
  std::filesystem::create_directory(dir.file("easy.dat"));
  std::string error;
  EXPECT_FALSE(files::readAll(dir.file("easy.dat"), &error).has_value());
  EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
  EXPECT_FALSE(files::readText(dir.file("easy.dat")).has_value());
  // The string still holds the folder's message from above, so finding "cannot open" proves that
  // this call wrote its own reason.
  EXPECT_FALSE(files::readAtMost(dir.file("missing"), 10, &error).has_value());
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(FileSystem, ABoundedReadRefusesAnythingLargerThanItsLimit) {
  testsupport::TempDir dir;
  ASSERT_TRUE(files::writeAtomically(dir.file("ten"), std::string_view("0123456789")));
  ASSERT_TRUE(files::writeAtomically(dir.file("eleven"), std::string_view("0123456789A")));
  // The limit is inclusive: 10 bytes under a limit of 10 come back whole, while 11 are refused,
  // not cut down to 10.
  EXPECT_EQ(files::readTextAtMost(dir.file("ten"), 10), "0123456789");
  std::string error;
  EXPECT_FALSE(files::readTextAtMost(dir.file("eleven"), 10, &error).has_value());
  EXPECT_NE(error.find("larger than 10 bytes"), std::string::npos) << error;
}

// A FIFO, a device or a pipe in place of a file is refused at once, before a byte is read: a FIFO
// without a writer would otherwise hold the game in its open for ever, and /dev/zero never ends.
TEST(FileSystem, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
  testsupport::TempDir dir;
  ASSERT_TRUE(testsupport::makeFifo(dir.file("easy.dat")));
  std::string error;
  EXPECT_TRUE(testsupport::endsWithoutWaitingOn(dir.file("easy.dat"), [&] { return files::readAll(dir.file("easy.dat"), &error); }));
  EXPECT_NE(error.find("is a FIFO, not a regular file"), std::string::npos) << error;

  // A limit alone would also end this read, but the message shows that the kind of file is what
  // refuses it.
  EXPECT_FALSE(files::readAtMost("/dev/zero", files::kSmallFileLimit, &error).has_value());
  EXPECT_NE(error.find("is a character device, not a regular file"), std::string::npos) << error;

  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const std::string content(100, 'x');
  ASSERT_EQ(::write(ends[1], content.data(), content.size()), 100);
  // The /proc path gives the open pipe a file name. Its 100 bytes are well under the limit of
  // 1000, so size cannot be the reason for the refusal.
  EXPECT_FALSE(files::readAtMost("/proc/self/fd/" + std::to_string(ends[0]), 1000).has_value());
  ::close(ends[1]);
  char rest[128];
  // The write end is closed first, so if the bytes were gone this read would return 0 instead of
  // waiting. The buffer has room for more than the 100 expected.
  EXPECT_EQ(::read(ends[0], rest, sizeof rest), 100) << "the pipe was read";
  ::close(ends[0]);
}

TEST(FileSystem, MovingAsideKeepsTheNewestThreeUnderTheirOwnNames) {
  testsupport::TempDir dir;
  const std::string path = dir.file("easy.dat");
  for (const char* content : {"first", "second", "third", "fourth"}) {
    ASSERT_TRUE(files::writeAtomically(path, std::string_view(content)));
    // The newest always gets the plain suffix and the older ones shift: after the third round
    // "third" has no number, "second" is .1 and "first" is .2.
    EXPECT_EQ(files::keepUnreadable(path), path + ".unreadable");
    EXPECT_FALSE(files::exists(path));
  }
  EXPECT_EQ(files::readText(path + ".unreadable"), "fourth");
  EXPECT_EQ(files::readText(path + ".unreadable.1"), "third");
  EXPECT_EQ(files::readText(path + ".unreadable.2"), "second");
  // The fourth move pushed "first" past the last place, so it is dropped.
  EXPECT_FALSE(files::exists(path + ".unreadable.3"));

  // A folder in the file's place moves aside the same way.
  std::filesystem::create_directory(path);
  // Files and folders share one sequence, so "fourth" shifts to .1 below.
  EXPECT_TRUE(files::keepUnreadable(path).has_value());
  EXPECT_TRUE(files::isDirectory(path + ".unreadable"));
  EXPECT_EQ(files::readText(path + ".unreadable.1"), "fourth");

  std::string error;
  // The folder was just moved away, so nothing is left at the path.
  EXPECT_FALSE(files::keepUnreadable(path, &error).has_value());
  EXPECT_NE(error.find("nothing to move"), std::string::npos) << error;
}

// Only leftovers of writers that are gone: this game's own and another running game's stay.
TEST(FileSystem, RemovesTheTemporaryFilesOfWritersThatAreGone) {
  testsupport::TempDir dir;
  const std::string own = std::to_string(::getpid());
  // Names end in .tmp-, a process id and a number. Linux gives out no ids as high as these, so
  // their writers cannot be running.
  const std::set<std::string> stale = {"easy.dat.tmp-999999999-0", "preferences.json.tmp-999999998-12"};
  // In turn: an ordinary file, this process's own, one of process 1, which is always running, then
  // names that do not fit the pattern: no numbers, no last number, nothing before .tmp-.
  const std::set<std::string> kept = {"easy.dat",      "hard.dat.tmp-" + own + "-3", "medium.dat.tmp-1-0",
                                      "notes.tmp-abc", "easy.dat.tmp-999999999",     ".tmp-999999999-0"};
  for (const std::set<std::string>* names : {&stale, &kept}) {
    for (const std::string& name : *names) ASSERT_TRUE(files::writeAtomically(dir.file(name), std::string_view("x")));
  }
  // The name fits a stale file, but a folder must stay.
  std::filesystem::create_directory(dir.file("folder.tmp-999999999-1"));

  const std::vector<std::string> removed = files::removeStaleTemporaryFiles(dir.path());
  // Compared as sets, since the order of the returned names does not matter.
  EXPECT_EQ(std::set<std::string>(removed.begin(), removed.end()), stale);
  for (const std::string& name : stale) EXPECT_FALSE(files::exists(dir.file(name))) << name;
  for (const std::string& name : kept) EXPECT_TRUE(files::exists(dir.file(name))) << name;
  EXPECT_TRUE(files::isDirectory(dir.file("folder.tmp-999999999-1")));
  EXPECT_TRUE(files::removeStaleTemporaryFiles(dir.file("missing")).empty());
}

}  // namespace
}  // namespace tessarine
