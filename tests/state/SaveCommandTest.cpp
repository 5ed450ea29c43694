/*
 * Runs the save command inside the test process, with string streams in place of the console, and
 * checks its exit code, its output and the files it leaves. Exit code 0 means done, 1 that a file
 * could not be read or written, and 2 that the arguments or the JSON were refused. Most tests
 * write a record first and then show it or load it through SaveFiles, so that the tool and the
 * game are held to one format. Each test works in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Commands.h"
#include "platform/storage/FileSystem.h"
#include "state/Constants.h"
#include "state/RC4.h"
#include "state/SaveFiles.h"
#include "state/SaveFormat.h"
#include "support/Fifo.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

struct ToolRun {
  int exitCode;
  std::string out;
  std::string err;
};

// The arguments start with the subcommand, without a program name. The input is what write reads
// as its JSON; left out, the command sees an empty stream.
ToolRun runSave(const std::vector<std::string>& arguments, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int exitCode = tool::runSaveCommand(arguments, in, out, err);
  return {exitCode, out.str(), err.str()};
}

// Compared with the output of show as text, so key order, spacing and number form have to be
// exactly what the tool prints. The values are listed column by column, 3 columns of 5, and
// include a negative number and the largest 32-bit integer. 61.3 has no exact binary form, so
// printing the stored float widened to a double would show extra digits.
const std::string kEasyJson =
    R"({"level":12,"rotations":{"columns":3,"rows":5,"values":[[0,1,2,3,4],[5,6,7,-8,9],[10,11,12,13,2147483647]]},"moves":40,"time":61.3})";

class SaveCommandTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  // Built from dir, so it must stay declared after it: members are initialized in the order of
  // their declaration.
  const std::string file = dir.file("easy.dat");
};

TEST_F(SaveCommandTest, WriteThenShowGivesTheSameJson) {
  const ToolRun written = runSave({"write", file}, kEasyJson);
  ASSERT_EQ(written.exitCode, 0) << written.err;
  const ToolRun shown = runSave({"show", file});
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_EQ(shown.out, kEasyJson + "\n");
}

// The tool writes what the game reads: the record under the save key, in the game's own format.
TEST_F(SaveCommandTest, WritesAFileTheGameLoads) {
  ASSERT_EQ(runSave({"write", file}, kEasyJson).exitCode, 0);
  Log log;
  const std::optional<GameData> loaded = SaveFiles(dir.path(), log).LoadData("easy.dat");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->level, 12);
  EXPECT_EQ(loaded->moves, 40);
  EXPECT_EQ(loaded->time, 61.3F);
  ASSERT_TRUE(loaded->rotations.has_value());
  // Column 1, row 3 is the fourth value of the second list, which shows that the outer lists are
  // columns.
  EXPECT_EQ(loaded->rotations->at(1, 3), -8);
  EXPECT_EQ(loaded->rotations->at(2, 4), 2147483647);
}

// The record is written by the game's own class here, so show is tested on a file that the tool
// did not make. The missing board prints as null, and the time keeps its decimal point.
TEST_F(SaveCommandTest, ShowsARecordWithoutABoard) {
  Log log;
  const GameData empty;
  ASSERT_TRUE(SaveFiles(dir.path(), log).SaveData(&empty, "easy.dat"));
  const ToolRun shown = runSave({"show", file});
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_EQ(shown.out, "{\"level\":0,\"rotations\":null,\"moves\":0,\"time\":0.0}\n");
}

TEST_F(SaveCommandTest, AnotherPassPhraseOpensOnlyItsOwnFiles) {
  ASSERT_EQ(runSave({"write", file, "--key", "an old device id"}, kEasyJson).exitCode, 0);
  EXPECT_EQ(runSave({"show", file, "--key", "an old device id"}).out, kEasyJson + "\n");

  // Without --key the file is opened with the save key. The wrong key gives the same message as a
  // damaged file, and nothing of the wrongly decrypted bytes reaches the output.
  const ToolRun withTheSaveKey = runSave({"show", file});
  EXPECT_EQ(withTheSaveKey.exitCode, 1);
  EXPECT_EQ(withTheSaveKey.err, "Failed to load: '" + file + "'\n");
  EXPECT_EQ(withTheSaveKey.out, "");
}

TEST_F(SaveCommandTest, NeverPrintsTheSaveKey) {
  // The runs in the braces are made from left to right, so the first show finds the file that the
  // first write left. Together they cover success, a missing file, malformed JSON and a usage
  // error, as a key could slip into any of these messages.
  for (const ToolRun& run : {runSave({"write", file}, kEasyJson), runSave({"show", file}), runSave({"show", dir.file("missing")}),
                             runSave({"write", file}, "{"), runSave({"show"})}) {
    EXPECT_EQ(run.out.find(Constants::key), std::string::npos);
    EXPECT_EQ(run.err.find(Constants::key), std::string::npos);
  }
}

TEST_F(SaveCommandTest, AMissingOrDamagedFileFails) {
  EXPECT_EQ(runSave({"show", dir.file("missing")}).exitCode, 1);
  ASSERT_TRUE(files::writeAtomically(file, std::string_view("not a save file")));
  const ToolRun damaged = runSave({"show", file});
  EXPECT_EQ(damaged.exitCode, 1);
  EXPECT_EQ(damaged.err, "Failed to load: '" + file + "'\n");
}

// A folder, a file far too large, a device that never ends and a FIFO without a writer are each refused
// with the reason.
TEST_F(SaveCommandTest, WhatCannotBeASaveFileIsRefusedWithTheReason) {
  ASSERT_TRUE(files::createDirectories(dir.file("folder")));
  // One byte over the limit, the smallest size that must be refused.
  ASSERT_TRUE(files::writeAtomically(dir.file("large"), std::string(files::kSmallFileLimit + 1, 'x')));
  struct Case {
    std::string file;
    std::string reason;
  };
  // Reading /dev/zero to its end would never finish, so the kind of file has to be checked before
  // its content is read.
  for (const Case& c : {Case{dir.file("folder"), "is a folder"}, Case{dir.file("large"), "is larger than 1 MiB"},
                        Case{"/dev/zero", "is a character device, not a regular file"}, Case{dir.file("missing"), "cannot open"}}) {
    const ToolRun run = runSave({"show", c.file});
    EXPECT_EQ(run.exitCode, 1) << c.file;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  ASSERT_TRUE(testsupport::makeFifo(dir.file("fifo")));
  // Starts with exit code 0, so the 1 expected below can only come from a run that finished.
  // Opening a FIFO for reading normally waits for a writer, which is why the call goes through a
  // helper that notices the waiting.
  ToolRun fifo{};
  EXPECT_TRUE(testsupport::endsWithoutWaitingOn(dir.file("fifo"), [&] { fifo = runSave({"show", dir.file("fifo")}); }));
  EXPECT_EQ(fifo.exitCode, 1);
  EXPECT_NE(fifo.err.find("is a FIFO, not a regular file"), std::string::npos) << fifo.err;
}

TEST_F(SaveCommandTest, BadArgumentsAreUsageErrors) {
  // The file does not exist in this test, and a missing file would give 1. A 2 therefore shows
  // that the arguments are judged before the file is opened. An empty pass phrase counts as a
  // usage error too.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{{},
                                                                                         {"show"},
                                                                                         {"list", file},
                                                                                         {"show", file, "--key"},
                                                                                         {"show", file, "--pass", "x"},
                                                                                         {"show", file, "--key", ""},
                                                                                         {"show", file, "--key", "x", "extra"}}) {
    EXPECT_EQ(runSave(arguments).exitCode, 2) << (arguments.empty() ? "" : arguments[0]);
  }
}

// Each input is refused with a message, and the file from before stays exactly as it was.
TEST_F(SaveCommandTest, MalformedJsonWritesNothing) {
  // The keys must be exactly the four known ones: a missing time is refused like an extra key.
  // 2147483648 and -2147483649 lie one step outside the 32-bit range, and 1e300 fits a double but
  // not a float. The last input claims more cells than memory could hold and brings no values, so
  // the counts have to be checked before a grid of that size is made.
  const char* inputs[] = {
      "",
      "{",
      "[1, 2]",
      R"({"level":1,"rotations":null,"moves":0})",
      R"({"level":1,"rotations":null,"moves":0,"time":0,"extra":1})",
      R"({"level":"1","rotations":null,"moves":0,"time":0})",
      R"({"level":1.5,"rotations":null,"moves":0,"time":0})",
      R"({"level":2147483648,"rotations":null,"moves":0,"time":0})",
      R"({"level":-2147483649,"rotations":null,"moves":0,"time":0})",
      R"({"level":1,"rotations":null,"moves":0,"time":"soon"})",
      R"({"level":1,"rotations":null,"moves":0,"time":1e300})",
      R"({"level":1,"rotations":[],"moves":0,"time":0})",
      R"({"level":1,"rotations":{"columns":2,"rows":1,"values":[[0]]},"moves":0,"time":0})",
      R"({"level":1,"rotations":{"columns":1,"rows":2,"values":[[0]]},"moves":0,"time":0})",
      R"({"level":1,"rotations":{"columns":1,"rows":1,"values":[[true]]},"moves":0,"time":0})",
      R"({"level":1,"rotations":{"columns":-1,"rows":1,"values":[]},"moves":0,"time":0})",
      R"({"level":1,"rotations":{"columns":1,"rows":1},"moves":0,"time":0})",
      R"({"level":1,"rotations":{"columns":2147483647,"rows":2147483647,"values":[]},"moves":0,"time":0})",
  };
  ASSERT_EQ(runSave({"write", file}, kEasyJson).exitCode, 0);
  // The bytes and not the decoded record are kept, so even a rewrite with the same content but
  // other bytes would show.
  const files::Bytes before = *files::readAll(file);
  for (const char* input : inputs) {
    const ToolRun run = runSave({"write", file}, input);
    EXPECT_EQ(run.exitCode, 2) << input;
    EXPECT_NE(run.err, "") << input;
    EXPECT_EQ(files::readAll(file), before) << input;
  }
  // Where no file was before, refused input must not leave an empty or partial one behind.
  const ToolRun fresh = runSave({"write", dir.file("new.dat")}, "{");
  EXPECT_EQ(fresh.exitCode, 2);
  EXPECT_FALSE(files::exists(dir.file("new.dat")));
}

TEST_F(SaveCommandTest, AWriteThatCannotBeDoneFails) {
  // The JSON is valid, so the failure is the write's own and gives 1, not the 2 of refused input.
  // The tool does not create the missing folders.
  const ToolRun run = runSave({"write", dir.file("no/such/folder/easy.dat")}, kEasyJson);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace tessarine
