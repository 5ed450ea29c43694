// Bringing save files of earlier releases forward: the copy from the internal folder, the upgrade from
// the device identifiers to the save key, and the data version that decides what runs.
#include "state/SaveMigration.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "FakeDeviceServices.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/storage/FileSystem.h"
#include "state/Constants.h"
#include "state/PreferenceKeys.h"
#include "state/RC4.h"
#include "state/SaveFormat.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a record that depends only on `level`, so a test can rebuild the expected value instead
// of keeping it. The cells count up from `level` and wrap at 9: level 7 fills the fifteen cells
// with 7, 8, 0, 1 and so on. Different levels give different records, which lets a test tell whose
// file it reads.
GameData boardAt(std::int32_t level) {
  GameData data;
  data.level = level;
  Grid<std::int32_t> grid(3, 5);
  std::int32_t rotation = level;
  for (std::int32_t& cell : grid.cells()) cell = rotation++ % 9;
  data.rotations = grid;
  data.moves = level * 2;
  data.time = 12.5F;
  return data;
}

// The tests put files into the two folders, set the version and the device, call run(), then
// compare bytes, events and log lines. The recorders start empty for each test, because the
// framework builds a new fixture every time.
class SaveMigrationTest : public ::testing::Test {
 protected:
  SaveMigrationTest() { device.internalFolder = internalFolder; }
  // The injected failure is set through a free function and so outlives the fixture. Clearing it
  // here keeps one test's failing writes out of the next, even when an assertion ends the test
  // early.
  ~SaveMigrationTest() override { files::testing::failWritesAt(std::nullopt); }

  // Each call builds a new SaveMigration from the members as they stand, so a test must change
  // `device` or the stored version before calling it.
  void run() { SaveMigration(preferences, saves, analytics, log, device).run(); }

  // A file as an old release left it: the record encrypted under `passPhrase`.
  void writeOldFile(const std::string& folder, const std::string& name, const GameData& record, const std::string& passPhrase) {
    // A failed ASSERT returns from this helper only; the calling test carries on and then fails on
    // its own expectations.
    const auto bytes = RC4(passPhrase, serializeGameData(record));
    ASSERT_TRUE(bytes && files::writeAtomically(files::join(folder, name), *bytes));
  }
  // A file that is missing or can't be read gives empty bytes. Two missing files therefore compare
  // equal, so one side of a comparison has to be known to exist.
  static Bytes bytesOf(const std::string& folder, const std::string& name) {
    return files::readAll(files::join(folder, name)).value_or(Bytes{});
  }
  std::vector<std::string> eventNames() const {
    std::vector<std::string> names;
    for (const auto& event : analytics.events) names.push_back(event.name);
    return names;
  }
  std::string version() const { return preferences.getString(PreferenceKeys::Version); }
  // `secret` must not be empty: find() locates an empty string at position 0 of every line, which
  // would count as a mention.
  bool logMentions(const std::string& secret) const {
    return std::any_of(log.lines().begin(), log.lines().end(),
                       [&](const LogLine& line) { return line.text.find(secret) != std::string::npos; });
  }

  // Members are initialised in this order: the folders need `dir`, and `preferences` and `saves`
  // need `log`. Moving one above what it uses would hand over an object that is not yet
  // constructed.
  testsupport::TempDir dir;
  const std::string dataFolder = dir.subdirectory("data");
  const std::string internalFolder = dir.subdirectory("internal");
  Log log;
  PreferenceStore preferences{"", log};
  SaveFiles saves{dataFolder, log};
  RecordingAnalyticsSink analytics;
  testsupport::FakeDeviceServices device;
};

TEST_F(SaveMigrationTest, AFreshInstallationOnlyRecordsTheDataVersion) {
  run();
  EXPECT_EQ(version(), "1.1.0");
  EXPECT_TRUE(analytics.events.empty());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(files::exists(files::join(dataFolder, "easy.dat")));
}

// Version 1.0.6 calls for the copy alone. The files are still encrypted under the device's pass
// phrase afterwards, and no "SaveGameUpgrading" event appears.
TEST_F(SaveMigrationTest, From106TheFilesAreCopiedByteForByteAndNotReEncrypted) {
  preferences.setString(PreferenceKeys::Version, "1.0.6");
  writeOldFile(internalFolder, "easy.dat", boardAt(4), device.runtimePassPhrase());
  writeOldFile(internalFolder, "hard.dat", boardAt(9), device.runtimePassPhrase());
  // Taken before the run, so that the same bytes can prove both the copy and the untouched
  // original.
  const Bytes easy = bytesOf(internalFolder, "easy.dat");
  const Bytes hard = bytesOf(internalFolder, "hard.dat");

  run();

  EXPECT_EQ(bytesOf(dataFolder, "easy.dat"), easy);
  EXPECT_EQ(bytesOf(dataFolder, "hard.dat"), hard);
  EXPECT_FALSE(files::exists(files::join(dataFolder, "medium.dat")));
  // The originals stay where they were.
  EXPECT_EQ(bytesOf(internalFolder, "easy.dat"), easy);
  EXPECT_EQ(bytesOf(internalFolder, "hard.dat"), hard);
  // One event for each file copied; the absent medium.dat produces neither an event nor a log
  // line.
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"SaveGameMigrating", "SaveGameMigrating"}));
  EXPECT_TRUE(analytics.events[0].parameters.empty());
  ASSERT_EQ(log.lines().size(), 2U);
  EXPECT_EQ(log.lines()[0].text, "Migrated save file: easy.dat");
  EXPECT_EQ(log.lines()[1].text, "Migrated save file: hard.dat");
  EXPECT_EQ(version(), "1.1.0");
}

// The two files differ in level (1 and 7) and in key, so equal bytes can only mean that the
// internal file won, even over one already under the save key.
TEST_F(SaveMigrationTest, ACopyReplacesAFileOfTheSameNameInTheDataFolder) {
  preferences.setString(PreferenceKeys::Version, "1.0.6");
  writeOldFile(dataFolder, "medium.dat", boardAt(1), std::string(Constants::key));
  writeOldFile(internalFolder, "medium.dat", boardAt(7), device.runtimePassPhrase());
  run();
  EXPECT_EQ(bytesOf(dataFolder, "medium.dat"), bytesOf(internalFolder, "medium.dat"));
}

struct UpgradeCase {
  const char* name;
  std::string runtimeIdentifier;
  // The candidate the file was written under: 0 the runtime's identifier, 1 the old variant, 2 the new.
  int candidate;
};

// The test framework finds this by argument-dependent lookup, so it must stay in the namespace of
// UpgradeCase. Failures then show the case's name instead of the struct's raw bytes.
void PrintTo(const UpgradeCase& c, std::ostream* os) { *os << c.name; }

class SaveMigrationUpgrade : public SaveMigrationTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(SaveMigrationUpgrade, AFileUnderADeviceIdentifierIsRewrittenUnderTheSaveKey) {
  device.runtimeIdentifier = GetParam().runtimeIdentifier;
  // In the order the migration tries them, which is what `candidate` indexes. They are fetched
  // after the identifier is set so that they belong to this case's device.
  const std::string passPhrases[] = {device.runtimePassPhrase(), device.oldVariantPassPhrase(), device.newVariantPassPhrase()};
  const GameData record = boardAt(23);
  writeOldFile(dataFolder, "easy.dat", record, passPhrases[GetParam().candidate]);

  run();

  EXPECT_EQ(saves.LoadData("easy.dat"), record);
  // RC4 adds no random part, so equal key and record give equal bytes and the whole file can be
  // compared.
  EXPECT_EQ(bytesOf(dataFolder, "easy.dat"), RC4(Constants::key, serializeGameData(record)));
  // Each candidate that fails before the right one logs one line, so the index is also the number
  // of failures: a file under the new variant (2) is preceded by two.
  EXPECT_EQ(log.count("Failed to load: 'easy.dat'"), static_cast<std::size_t>(GetParam().candidate));
  EXPECT_TRUE(log.contains("sucessfully upgraded save file: easy.dat"));
  // ASSERT rather than EXPECT, because the next line reads events[0].
  ASSERT_EQ(eventNames(), (std::vector<std::string>{"SaveGameUpgrading"}));
  EXPECT_EQ(analytics.events[0].parameters, (AnalyticsParameters{{"success", true}}));
  EXPECT_EQ(version(), "1.1.0");
}

INSTANTIATE_TEST_SUITE_P(Candidates, SaveMigrationUpgrade,
                         ::testing::Values(UpgradeCase{"RuntimeIdentifier", testsupport::FakeDeviceServices().runtimeIdentifier, 0},
                                           UpgradeCase{"OldVariant", testsupport::FakeDeviceServices().runtimeIdentifier, 1},
                                           UpgradeCase{"NewVariant", testsupport::FakeDeviceServices().runtimeIdentifier, 2},
                                           // A machine without an identifier of its own fails the first attempt.
                                           UpgradeCase{"NoRuntimeIdentifier", "", 1}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// All three candidates fail, giving three load failures and then one closing warning. The version
// still advances to 1.1.0, and with that stored neither step runs, so the file is not tried again
// at the next start.
TEST_F(SaveMigrationTest, AFileThatNoCandidateOpensStaysAsItWasWithAWarning) {
  writeOldFile(dataFolder, "medium.dat", boardAt(5), "a pass phrase of some other phone");
  const Bytes before = bytesOf(dataFolder, "medium.dat");

  run();

  EXPECT_EQ(bytesOf(dataFolder, "medium.dat"), before);
  EXPECT_EQ(log.count("Failed to load: 'medium.dat'"), 3U);
  ASSERT_FALSE(log.lines().empty());
  EXPECT_EQ(log.lines().back().text, "Failed upgrading save file: medium.dat");
  EXPECT_EQ(log.lines().back().level, LogLevel::Warning);
  ASSERT_EQ(eventNames(), (std::vector<std::string>{"SaveGameUpgrading"}));
  EXPECT_EQ(analytics.events[0].parameters, (AnalyticsParameters{{"success", false}}));
  EXPECT_EQ(version(), "1.1.0");
  for (const std::string& secret : {device.runtimePassPhrase(), device.oldVariantPassPhrase(), device.newVariantPassPhrase()}) {
    EXPECT_FALSE(logMentions(secret));
  }
}

// The files are written in the opposite order, so the events can't simply follow creation.
// easy.dat fails first and hard.dat succeeds after it: one failure doesn't stop the rest, and the
// absent medium.dat reports nothing.
TEST_F(SaveMigrationTest, EachFileIsUpgradedOnItsOwnInTheOrderEasyMediumHard) {
  writeOldFile(dataFolder, "hard.dat", boardAt(3), device.newVariantPassPhrase());
  writeOldFile(dataFolder, "easy.dat", boardAt(8), "unknown");
  run();
  EXPECT_EQ(saves.LoadData("hard.dat"), boardAt(3));
  ASSERT_EQ(analytics.events.size(), 2U);
  EXPECT_EQ(analytics.events[0].parameters, (AnalyticsParameters{{"success", false}}));
  EXPECT_EQ(analytics.events[1].parameters, (AnalyticsParameters{{"success", true}}));
}

// With no version stored both steps run, the copy first, because the upgrade works on what then
// lies in the data folder. The internal file keeps its old encryption.
TEST_F(SaveMigrationTest, WithoutAVersionCopiedFilesAreUpgradedInTheDataFolder) {
  writeOldFile(internalFolder, "easy.dat", boardAt(6), device.oldVariantPassPhrase());
  const Bytes original = bytesOf(internalFolder, "easy.dat");
  run();
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"SaveGameMigrating", "SaveGameUpgrading"}));
  EXPECT_EQ(saves.LoadData("easy.dat"), boardAt(6));
  EXPECT_EQ(bytesOf(internalFolder, "easy.dat"), original);
}

// On the desktop, and on some phones, the internal folder is the data folder: nothing is copied.
TEST_F(SaveMigrationTest, WhenTheInternalFolderIsTheDataFolderNothingIsCopied) {
  device.internalFolder = dataFolder;
  writeOldFile(dataFolder, "easy.dat", boardAt(2), device.runtimePassPhrase());
  run();
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"SaveGameUpgrading"}));
  EXPECT_FALSE(log.contains("Migrated save file"));
}

TEST_F(SaveMigrationTest, AnyOtherVersionRunsNeitherStep) {
  for (const char* stored : {"1.1.0", "1.0.5", "", "2.0"}) {
    SCOPED_TRACE(stored);
    // New folders in each round, so that no file from the previous version's round can affect this
    // one.
    testsupport::TempDir other;
    const std::string data = other.subdirectory("data");
    device.internalFolder = other.subdirectory("internal");
    // One bait for each step: easy.dat lies only in the internal folder and would be copied,
    // hard.dat is under a device pass phrase in the data folder and would be rewritten.
    writeOldFile(device.internalFolder, "easy.dat", boardAt(4), device.runtimePassPhrase());
    writeOldFile(data, "hard.dat", boardAt(5), device.runtimePassPhrase());
    const Bytes hard = bytesOf(data, "hard.dat");
    SaveFiles otherSaves(data, log);
    // Needed in each round, since the run before it left 1.1.0 behind.
    preferences.setString(PreferenceKeys::Version, stored);
    analytics.events.clear();
    log.clear();

    // Not run(), which is tied to the fixture's own `saves` and data folder.
    SaveMigration(preferences, otherSaves, analytics, log, device).run();

    EXPECT_FALSE(files::exists(files::join(data, "easy.dat")));
    EXPECT_EQ(bytesOf(data, "hard.dat"), hard);
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(version(), "1.1.0");
  }
}

// A file system that refuses the writes keeps every file as it was, says so, and reports no success.
TEST_F(SaveMigrationTest, AWriteThatFailsIsReportedAndNotCountedAsDone) {
  writeOldFile(internalFolder, "easy.dat", boardAt(4), device.runtimePassPhrase());
  writeOldFile(dataFolder, "hard.dat", boardAt(5), device.runtimePassPhrase());
  const Bytes hard = bytesOf(dataFolder, "hard.dat");
  // Switched on only after the old files exist, because writeOldFile uses the same writeAtomically
  // and would fail too.
  files::testing::failWritesAt(files::WriteStage::Rename);

  run();

  EXPECT_TRUE(log.contains("Couldn't copy: easy.dat"));
  EXPECT_FALSE(log.contains("Migrated save file"));
  EXPECT_FALSE(files::exists(files::join(dataFolder, "easy.dat")));
  EXPECT_EQ(bytesOf(dataFolder, "hard.dat"), hard);
  EXPECT_TRUE(log.contains("Failed upgrading save file: hard.dat"));
  EXPECT_FALSE(log.contains("sucessfully upgraded"));
  // Only hard.dat has an event. The failed copy sends none, and since easy.dat never reached the
  // data folder there is nothing of it to upgrade.
  ASSERT_EQ(eventNames(), (std::vector<std::string>{"SaveGameUpgrading"}));
  EXPECT_EQ(analytics.events[0].parameters, (AnalyticsParameters{{"success", false}}));
}

// A game kept in memory has no data folder and so no files to bring forward.
TEST_F(SaveMigrationTest, WithoutADataFolderOnlyTheVersionIsRecorded) {
  // No version is stored and a file waits in the internal folder, so the copy would be due if
  // there were a folder to receive it.
  writeOldFile(internalFolder, "easy.dat", boardAt(4), device.runtimePassPhrase());
  SaveFiles nowhere("", log);
  SaveMigration(preferences, nowhere, analytics, log, device).run();
  EXPECT_TRUE(analytics.events.empty());
  EXPECT_EQ(version(), "1.1.0");
}

}  // namespace
}  // namespace tessarine
