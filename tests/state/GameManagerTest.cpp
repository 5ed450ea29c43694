// The game manager on the headless runtime: creation, the first frame, saving on pause and quit, the
// reset of progress, restarts over the same folders, the single-instance rule and the rating policy.
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>

#include "FakeDeviceServices.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/runtime/SceneObject.h"
#include "platform/storage/FileSystem.h"
#include "state/Constants.h"
#include "state/DayClock.h"
#include "state/PreferenceKeys.h"
#include "state/RC4.h"
#include "state/SaveFiles.h"
#include "state/SaveFormat.h"
#include "state/Utilities.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::shared_ptr<const GameData> boardAt(std::int32_t level, std::int32_t columns = 3) {
  auto data = std::make_shared<GameData>();
  data->level = level;
  Grid<std::int32_t> grid(columns, columns + 2);
  std::int32_t rotation = level;
  for (std::int32_t& cell : grid.cells()) cell = rotation++ % 5;
  data->rotations = grid;
  data->moves = level + 3;
  data->time = 4.25F * static_cast<float>(level);
  return data;
}

std::shared_ptr<const GameData> recordAt(std::int32_t level) {
  auto data = std::make_shared<GameData>();
  data->level = level;
  return data;
}

// A game whose only scene holds a game manager, over folders that outlive restarts, on a clock and a
// phone the test sets.
class GameManagerTest : public ::testing::Test {
 protected:
  GameManagerTest() {
    device.internalFolder = dir.subdirectory("internal");
    Utilities::setDeviceServices(&device);
    DayClock::setSource([this] { return today; });
  }
  ~GameManagerTest() override {
    runner.reset();
    Utilities::setDeviceServices(nullptr);
    DayClock::setSource(nullptr);
  }

  // Starts the game anew over the same folders; the previous run quits first, as a closed window does.
  void start() {
    runner.reset();
    HeadlessOptions options;
    options.folders = {dataFolder, dir.subdirectory("cache"), dir.subdirectory("assets")};
    options.registerScenes = [](SceneCatalog& catalog) {
      catalog.add("Menu", [](Runtime& rt) { rt.createObject("GameManager").add<GameManager>(); });
    };
    runner = std::make_unique<HeadlessRunner>(options);
    runner->start("Menu");
  }
  void startAndRunAFrame() {
    start();
    runner->frame();
  }

  GameManager& manager() const { return *GameManager::Instance; }
  PreferenceStore& preferences() { return runner->runtime().preferences(); }
  Bytes fileBytes(const std::string& name) const { return files::readAll(files::join(dataFolder, name)).value_or(Bytes{}); }
  bool fileExists(const std::string& name) const { return files::exists(files::join(dataFolder, name)); }
  std::optional<GameData> fileRecord(const std::string& name) {
    Log quiet;
    return SaveFiles(dataFolder, quiet).LoadData(name);
  }
  void writeRecord(const std::string& name, const GameData& record) {
    Log quiet;
    ASSERT_TRUE(SaveFiles(dataFolder, quiet).SaveData(&record, name));
  }
  void setSlots(std::shared_ptr<const GameData> easy, std::shared_ptr<const GameData> medium, std::shared_ptr<const GameData> hard) {
    manager().easyGameData = std::move(easy);
    manager().mediumGameData = std::move(medium);
    manager().hardGameData = std::move(hard);
  }

  testsupport::TempDir dir;
  const std::string dataFolder = dir.subdirectory("data");
  testsupport::FakeDeviceServices device;
  double today = 20000.25;
  std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(GameManagerTest, CreationSetsTheDisplayAndTheStatesAndRecordsTheDataVersion) {
  start();
  ASSERT_NE(GameManager::Instance, nullptr);
  EXPECT_FALSE(runner->platform().display.fullScreen());
  EXPECT_EQ(runner->platform().display.targetFrameRate(), 60);
  EXPECT_EQ(manager().gameState, GameState::NotSet);
  EXPECT_EQ(manager().gameDifficulty, GameDifficulty::NotSet);
  EXPECT_EQ(manager().transitionState, TransitionState::NotSet);
  EXPECT_EQ(preferences().getString(PreferenceKeys::Version), "1.1.0");
  // A fresh installation has nothing to migrate.
  EXPECT_TRUE(runner->platform().analytics.events.empty());
  // Nothing is loaded and no first run noted before the first frame.
  EXPECT_FALSE(preferences().hasKey(PreferenceKeys::FirstRun));
}

TEST_F(GameManagerTest, TheFirstFrameLoadsTheThreeFilesAndAnUndecodableOneLeavesItsSlotEmpty) {
  start();  // an installation that has run once has nothing left to migrate
  writeRecord("easy.dat", *boardAt(12));
  ASSERT_TRUE(files::writeAtomically(files::join(dataFolder, "medium.dat"), std::string_view("not a save file")));
  writeRecord("hard.dat", *boardAt(3, 7));
  start();
  EXPECT_EQ(manager().easyGameData, nullptr);
  runner->frame();
  ASSERT_NE(manager().easyGameData, nullptr);
  EXPECT_EQ(*manager().easyGameData, *boardAt(12));
  EXPECT_EQ(manager().mediumGameData, nullptr);
  ASSERT_NE(manager().hardGameData, nullptr);
  EXPECT_EQ(*manager().hardGameData, *boardAt(3, 7));
  EXPECT_EQ(runner->log().count("Failed to load: 'medium.dat'"), 1U);
}

// An unreadable file stays where it is until a save of its difficulty would replace it; then it moves
// aside, every time it is found unreadable, and the newest three are kept under names of their own.
TEST_F(GameManagerTest, EveryUnreadableFileMovesAsideBeforeASaveReplacesIt) {
  startAndRunAFrame();  // an installation that has run once has nothing left to migrate
  const std::string damaged = files::join(dataFolder, "medium.dat");
  for (const char* content : {"first damage", "second damage", "third damage", "fourth damage"}) {
    runner.reset();
    ASSERT_TRUE(files::writeAtomically(damaged, std::string_view(content)));
    startAndRunAFrame();
    EXPECT_EQ(files::readText(damaged), content) << "loading alone moves nothing";
    manager().mediumGameData = boardAt(6, 5);
    runner->pause();
    EXPECT_EQ(fileRecord("medium.dat"), *boardAt(6, 5));
    EXPECT_EQ(files::readText(damaged + ".unreadable"), content);
    EXPECT_TRUE(runner->log().contains("Moved the save file 'medium.dat' aside as 'medium.dat.unreadable'"));
  }
  EXPECT_EQ(files::readText(damaged + ".unreadable.1"), "third damage");
  EXPECT_EQ(files::readText(damaged + ".unreadable.2"), "second damage");
  EXPECT_FALSE(files::exists(damaged + ".unreadable.3"));
  EXPECT_FALSE(fileExists("easy.dat.unreadable"));
}

// A record that decodes but that no board of its difficulty can play is kept the same way, as is any
// file that a reset of progress would replace.
TEST_F(GameManagerTest, ARecordTheBoardCannotPlayMovesAsideBeforeItIsReplaced) {
  auto negative = std::make_shared<GameData>(*boardAt(4));
  std::const_pointer_cast<GameData>(negative)->rotations->at(1, 1) = -2;
  const std::shared_ptr<const GameData> unplayable[] = {boardAt(4, 5), negative, boardAt(0), boardAt(-3)};
  for (const auto& record : unplayable) {
    start();
    writeRecord("easy.dat", *record);
    const Bytes stored = fileBytes("easy.dat");
    startAndRunAFrame();
    manager().easyGameData = boardAt(1);
    manager().Save();
    EXPECT_EQ(fileRecord("easy.dat"), *boardAt(1)) << record->level;
    EXPECT_EQ(fileBytes("easy.dat.unreadable"), stored) << record->level;
    ASSERT_TRUE(std::filesystem::remove(files::join(dataFolder, "easy.dat.unreadable")));
  }

  // A playable record is simply replaced.
  writeRecord("easy.dat", *boardAt(7));
  manager().easyGameData = boardAt(8);
  manager().Save();
  EXPECT_FALSE(fileExists("easy.dat.unreadable"));

  ASSERT_TRUE(files::writeAtomically(files::join(dataFolder, "hard.dat"), std::string_view("left by another build")));
  manager().ResetProgress();
  EXPECT_EQ(files::readText(files::join(dataFolder, "hard.dat.unreadable")), "left by another build");
  EXPECT_EQ(fileRecord("hard.dat"), GameData{});
}

// Folders where the files belong end no game: the progress plays on and is saved beside them.
TEST_F(GameManagerTest, FoldersInPlaceOfTheFilesEndNoGame) {
  ASSERT_TRUE(files::createDirectories(files::join(dataFolder, "easy.dat")));
  ASSERT_TRUE(files::createDirectories(files::join(dataFolder, "preferences.json")));
  startAndRunAFrame();
  EXPECT_EQ(manager().easyGameData, nullptr);
  EXPECT_TRUE(runner->log().contains("Failed to load: 'easy.dat'"));
  EXPECT_TRUE(runner->log().contains("Preferences unreadable"));
  EXPECT_EQ(preferences().getString(PreferenceKeys::Version), "1.1.0");
  manager().easyGameData = boardAt(2);
  runner->pause();
  EXPECT_EQ(fileRecord("easy.dat"), *boardAt(2));
  EXPECT_TRUE(files::isDirectory(files::join(dataFolder, "easy.dat.unreadable")));
  EXPECT_TRUE(files::isDirectory(files::join(dataFolder, "preferences.json.unreadable")));

  startAndRunAFrame();
  EXPECT_EQ(*manager().easyGameData, *boardAt(2));
  EXPECT_EQ(preferences().getString(PreferenceKeys::Version), "1.1.0");
}

// A save that a crash cut short leaves its temporary file; the next start clears it away.
TEST_F(GameManagerTest, TheStartRemovesTemporaryFilesThatACrashLeft) {
  ASSERT_TRUE(files::createDirectories(files::join(dataFolder, "html")));
  for (const char* name : {"easy.dat.tmp-999999999-0", "preferences.json.tmp-999999999-4", "html/about.html.tmp-999999999-2"}) {
    ASSERT_TRUE(files::writeAtomically(files::join(dataFolder, name), std::string_view("torn")));
  }
  ASSERT_TRUE(files::writeAtomically(files::join(dataFolder, "notes.txt"), std::string_view("mine")));
  start();
  EXPECT_FALSE(fileExists("easy.dat.tmp-999999999-0"));
  EXPECT_FALSE(fileExists("preferences.json.tmp-999999999-4"));
  EXPECT_FALSE(fileExists("html/about.html.tmp-999999999-2"));
  EXPECT_TRUE(fileExists("notes.txt"));
  EXPECT_EQ(runner->log().count("Removed a temporary file left by an interrupted save"), 3U);
}

// A solved level is written at once, without waiting for a pause; the solved state kept on writes
// nothing more.
TEST_F(GameManagerTest, ANewlySolvedLevelIsWrittenAtOnce) {
  startAndRunAFrame();
  manager().SetGameDifficulty(GameDifficulty::Easy);
  manager().SetGameData(boardAt(3));
  manager().SetGameState(GameState::Unsolved);
  EXPECT_FALSE(fileExists("easy.dat"));
  manager().SetGameState(GameState::Solved);
  EXPECT_EQ(fileRecord("easy.dat"), *boardAt(3));
  manager().SetGameData(boardAt(4));
  manager().SetGameState(GameState::Solved);
  EXPECT_EQ(fileRecord("easy.dat"), *boardAt(3));
}

TEST_F(GameManagerTest, TheFirstRunIsNotedOnTheFirstStartOnly) {
  startAndRunAFrame();
  EXPECT_EQ(preferences().getFloat(PreferenceKeys::FirstRun), static_cast<float>(today));
  today += 3.5;
  startAndRunAFrame();
  runner->frames(3);
  EXPECT_EQ(preferences().getFloat(PreferenceKeys::FirstRun), static_cast<float>(20000.25));
}

TEST_F(GameManagerTest, ARestartBringsTheRecordsAndThePreferencesBack) {
  startAndRunAFrame();
  for (auto [difficulty, record] : {std::pair{GameDifficulty::Easy, boardAt(5)}, std::pair{GameDifficulty::Medium, boardAt(8, 5)},
                                    std::pair{GameDifficulty::Hard, boardAt(2, 7)}}) {
    manager().SetGameDifficulty(difficulty);
    manager().SetGameData(record);
  }
  preferences().setInt(PreferenceKeys::Tutorial, 1);
  preferences().setInt(PreferenceKeys::Mute, 1);
  manager().SetMoves(9);
  manager().SetGameState(GameState::Solved);

  startAndRunAFrame();

  EXPECT_EQ(*manager().easyGameData, *boardAt(5));
  EXPECT_EQ(*manager().mediumGameData, *boardAt(8, 5));
  EXPECT_EQ(*manager().hardGameData, *boardAt(2, 7));
  EXPECT_EQ(preferences().getInt(PreferenceKeys::Tutorial), 1);
  EXPECT_EQ(preferences().getInt(PreferenceKeys::Mute), 1);
  EXPECT_EQ(preferences().getFloat(PreferenceKeys::FirstRun), static_cast<float>(today));
  // The game state itself is never saved.
  EXPECT_EQ(manager().GetMoves(), 0);
  EXPECT_EQ(manager().GetGameState(), GameState::NotSet);
  EXPECT_EQ(manager().GetGameDifficulty(), GameDifficulty::NotSet);
}

TEST_F(GameManagerTest, APauseWritesTheFilesAndTheResumeWritesNothing) {
  startAndRunAFrame();
  setSlots(boardAt(4), recordAt(0), boardAt(6, 7));
  runner->pause();
  EXPECT_EQ(fileRecord("easy.dat"), *boardAt(4));
  EXPECT_EQ(fileRecord("medium.dat"), *recordAt(0));
  EXPECT_EQ(fileRecord("hard.dat"), *boardAt(6, 7));

  const Bytes easyAtPause = fileBytes("easy.dat");
  manager().easyGameData = boardAt(5);
  ASSERT_TRUE(files::writeAtomically(files::join(dataFolder, "medium.dat"), std::string_view("changed behind its back")));
  runner->resume();
  runner->frame();
  EXPECT_EQ(fileBytes("easy.dat"), easyAtPause);
  EXPECT_EQ(fileBytes("medium.dat"),
            Bytes(std::string_view("changed behind its back").begin(), std::string_view("changed behind its back").end()));

  runner->quit();
  EXPECT_EQ(fileRecord("easy.dat"), *boardAt(5));
}

// Two games on one data folder (two windows): each save writes only what changed in its own game, so
// a game that only played Medium never rewrites the Easy levels that the other game solved meanwhile.
TEST_F(GameManagerTest, ASaveWritesOnlyTheDifficultiesThatChangedInThisGame) {
  writeRecord("easy.dat", *boardAt(4));
  writeRecord("medium.dat", *boardAt(2, 5));
  writeRecord("hard.dat", *boardAt(2, 7));
  startAndRunAFrame();
  auto playedOn = std::make_shared<GameData>(*boardAt(4));
  playedOn->moves += 12;
  writeRecord("easy.dat", *playedOn);   // the other game played on at the same level
  writeRecord("hard.dat", GameData{});  // and reset Hard
  const Bytes otherGamesEasy = fileBytes("easy.dat");
  const Bytes otherGamesHard = fileBytes("hard.dat");
  manager().mediumGameData = boardAt(3, 5);
  runner->pause();
  runner->quit();
  EXPECT_EQ(fileBytes("easy.dat"), otherGamesEasy);
  EXPECT_EQ(fileBytes("hard.dat"), otherGamesHard);
  EXPECT_EQ(fileRecord("medium.dat"), *boardAt(3, 5));
}

// Both games play Easy: the one that solved more keeps the file, at every later save too, until the
// other passes its level. Within one level the game that saved last keeps its turns.
TEST_F(GameManagerTest, AHigherLevelAnotherGameSavedIsNeverReplacedByALowerOne) {
  writeRecord("easy.dat", *boardAt(4));
  startAndRunAFrame();
  writeRecord("easy.dat", *boardAt(8));
  const Bytes otherGamesEasy = fileBytes("easy.dat");
  for (std::int32_t level : {5, 6, 8}) {
    manager().easyGameData = boardAt(level);
    manager().Save();
    EXPECT_EQ(fileBytes("easy.dat"), level < 8 ? otherGamesEasy : fileBytes("easy.dat")) << level;
  }
  EXPECT_EQ(runner->log().count("Kept the save file 'easy.dat' as another game left it: level 8 there, level 5 here"), 1U);
  EXPECT_EQ(runner->log().count("level 8 there, level 6 here"), 1U);
  EXPECT_EQ(fileRecord("easy.dat"), *boardAt(8));
  EXPECT_TRUE(runner->log().contains("Replaced the save file 'easy.dat' that another game saved at level 8 with this game's level 8"));

  manager().easyGameData = boardAt(9);
  runner->quit();
  EXPECT_EQ(fileRecord("easy.dat"), *boardAt(9));
}

// What another game saved further is taken where no board of this game plays it: when a difficulty is
// chosen (before its board is built) and, for the other difficulties, when the game comes back to the
// front. A difficulty with progress of its own here keeps it unless the other game's level is higher.
// The command line chooses the difficulty before the first frame has read any file: that is no file
// another game wrote, and the first frame's load reads it as always.
TEST_F(GameManagerTest, ADifficultyChosenBeforeTheFirstLoadTakesNothingFromAnotherGame) {
  writeRecord("easy.dat", *boardAt(4));
  start();
  manager().SetGameDifficulty(GameDifficulty::Easy);
  runner->frame();
  EXPECT_EQ(*manager().easyGameData, *boardAt(4));
  EXPECT_FALSE(runner->log().contains("another game"));
}

TEST_F(GameManagerTest, ChoosingADifficultyOrComingBackTakesWhatAnotherGameSavedFurther) {
  writeRecord("easy.dat", *boardAt(4));
  writeRecord("medium.dat", *boardAt(6, 5));
  startAndRunAFrame();
  writeRecord("easy.dat", *boardAt(8));
  manager().SetGameDifficulty(GameDifficulty::Easy);
  EXPECT_EQ(*manager().easyGameData, *boardAt(8));
  EXPECT_TRUE(runner->log().contains("Took the progress another game saved in 'easy.dat': level 8"));

  writeRecord("easy.dat", *boardAt(9));       // the board of this game plays Easy: not taken
  writeRecord("medium.dat", *boardAt(7, 5));  // further than this game's Medium: taken
  writeRecord("hard.dat", *boardAt(3, 7));    // never played here: taken
  runner->pause();
  runner->resume();
  EXPECT_EQ(*manager().easyGameData, *boardAt(8));
  EXPECT_EQ(*manager().mediumGameData, *boardAt(7, 5));
  EXPECT_EQ(*manager().hardGameData, *boardAt(3, 7));

  auto playedOn = std::make_shared<GameData>(*boardAt(7, 5));  // the same level, played on here
  playedOn->moves += 10;
  manager().mediumGameData = playedOn;
  writeRecord("medium.dat", *boardAt(6, 5));  // the other game is behind: this game keeps its own
  runner->pause();
  runner->resume();
  EXPECT_EQ(*manager().mediumGameData, *playedOn);
  EXPECT_EQ(fileRecord("medium.dat"), *playedOn);
}

TEST_F(GameManagerTest, SavingLeavesTheFileOfAnEmptySlotUntouched) {
  const std::string undecodable = "left by another build";
  ASSERT_TRUE(files::writeAtomically(files::join(dataFolder, "medium.dat"), std::string_view(undecodable)));
  startAndRunAFrame();
  ASSERT_EQ(manager().mediumGameData, nullptr);
  manager().easyGameData = boardAt(7);
  manager().Save();
  EXPECT_EQ(fileRecord("easy.dat"), *boardAt(7));
  EXPECT_EQ(fileBytes("medium.dat"), Bytes(undecodable.begin(), undecodable.end()));
  EXPECT_FALSE(fileExists("hard.dat"));
}

// Quitting before the first frame has loaded anything must not wipe what is on disk.
TEST_F(GameManagerTest, QuittingBeforeTheFirstFrameKeepsTheFiles) {
  start();
  writeRecord("easy.dat", *boardAt(30));
  start();
  runner->quit();
  EXPECT_EQ(fileRecord("easy.dat"), *boardAt(30));
}

// A game that quits while the next one has already been made saves into its own folder.
TEST_F(GameManagerTest, AQuittingGameSavesIntoItsOwnFolder) {
  startAndRunAFrame();
  manager().easyGameData = boardAt(11);
  HeadlessOptions elsewhere;
  testsupport::TempDir otherDir;
  elsewhere.folders = otherDir.gameFolders();
  HeadlessRunner next(elsewhere);
  runner.reset();
  EXPECT_EQ(fileRecord("easy.dat"), *boardAt(11));
  EXPECT_FALSE(files::exists(files::join(otherDir.path(), "data/easy.dat")));
}

TEST_F(GameManagerTest, ResetProgressWritesEmptyRecordsAndShowsTheTutorialAgain) {
  startAndRunAFrame();
  setSlots(boardAt(20), boardAt(11, 5), boardAt(4, 7));
  manager().SetGameDifficulty(GameDifficulty::Hard);
  manager().SetMoves(5);
  PreferenceStore& prefs = preferences();
  prefs.setInt(PreferenceKeys::Tutorial, 1);
  prefs.setInt(PreferenceKeys::Mute, 1);
  prefs.setInt(PreferenceKeys::Rated, 1);
  prefs.setFloat(PreferenceKeys::LastRatingRequest, 19990.5F);
  const float firstRun = prefs.getFloat(PreferenceKeys::FirstRun);

  manager().ResetProgress();

  EXPECT_EQ(prefs.getInt(PreferenceKeys::Tutorial), 0);
  for (const char* name : {"easy.dat", "medium.dat", "hard.dat"}) EXPECT_EQ(fileRecord(name), GameData{}) << name;
  EXPECT_EQ(manager().GetEasyLevel(), 0);
  EXPECT_EQ(manager().GetMediumLevel(), 0);
  EXPECT_EQ(manager().GetHardLevel(), 0);
  EXPECT_EQ(manager().GetGameLevel(), 0);
  EXPECT_EQ(manager().GetEngagementScore(), -6);
  EXPECT_EQ(manager().GetMoves(), 5);
  EXPECT_EQ(manager().GetGameDifficulty(), GameDifficulty::Hard);
  EXPECT_EQ(prefs.getInt(PreferenceKeys::Mute), 1);
  EXPECT_EQ(prefs.getInt(PreferenceKeys::Rated), 1);
  EXPECT_EQ(prefs.getFloat(PreferenceKeys::LastRatingRequest), 19990.5F);
  EXPECT_EQ(prefs.getFloat(PreferenceKeys::FirstRun), firstRun);
  EXPECT_EQ(prefs.getString(PreferenceKeys::Version), "1.1.0");
}

TEST_F(GameManagerTest, ASecondGameManagerFromAReloadedSceneChangesNothing) {
  startAndRunAFrame();
  GameManager* first = GameManager::Instance;
  setSlots(boardAt(9), nullptr, nullptr);
  manager().SetGameDifficulty(GameDifficulty::Easy);
  manager().SetGameState(GameState::Solved);
  manager().SetTransitionState(TransitionState::TransitionOut);
  manager().SetMoves(14);
  manager().disabled = true;
  runner->runtime().setFullScreen(true);
  runner->runtime().setTargetFrameRate(30);
  preferences().setString(PreferenceKeys::Version, "1.0.6");  // would start a copy if the migration ran
  writeRecord("easy.dat", *boardAt(1));                       // would replace the slot if it loaded

  runner->runtime().loadScene("Menu");
  runner->frames(2);

  EXPECT_EQ(GameManager::Instance, first);
  EXPECT_EQ(runner->runtime().rootObjects().size(), 1U);
  EXPECT_EQ(*manager().easyGameData, *boardAt(9));
  EXPECT_EQ(manager().GetGameDifficulty(), GameDifficulty::Easy);
  EXPECT_EQ(manager().GetGameState(), GameState::Solved);
  EXPECT_EQ(manager().GetTransitionState(), TransitionState::TransitionOut);
  EXPECT_EQ(manager().GetMoves(), 14);
  EXPECT_TRUE(manager().disabled);
  EXPECT_TRUE(runner->platform().display.fullScreen());
  EXPECT_EQ(runner->platform().display.targetFrameRate(), 30);
  EXPECT_EQ(preferences().getString(PreferenceKeys::Version), "1.0.6");
}

TEST_F(GameManagerTest, CreationUpgradesAnOldFileBeforeTheFirstFrameLoadsIt) {
  const auto bytes = RC4(device.runtimePassPhrase(), serializeGameData(*boardAt(17)));
  ASSERT_TRUE(bytes && files::writeAtomically(files::join(dataFolder, "easy.dat"), *bytes));
  startAndRunAFrame();
  ASSERT_NE(manager().easyGameData, nullptr);
  EXPECT_EQ(*manager().easyGameData, *boardAt(17));
  const auto& events = runner->platform().analytics.events;
  ASSERT_EQ(events.size(), 1U);
  EXPECT_EQ(events[0].name, "SaveGameUpgrading");
  EXPECT_EQ(events[0].parameters, (AnalyticsParameters{{"success", true}}));
  EXPECT_TRUE(runner->log().contains("sucessfully upgraded save file: easy.dat"));
}

TEST_F(GameManagerTest, SlotsFollowTheDifficulty) {
  start();
  setSlots(boardAt(3), nullptr, boardAt(8, 7));
  GameManager& gm = manager();

  // No difficulty chosen: no slot.
  EXPECT_EQ(gm.GetGameLevel(), -1);
  EXPECT_EQ(gm.GetGameData(), nullptr);
  gm.SetGameData(boardAt(99));
  EXPECT_EQ(gm.easyGameData->level, 3);
  EXPECT_EQ(gm.mediumGameData, nullptr);
  EXPECT_EQ(gm.hardGameData->level, 8);

  // A chosen difficulty with an empty slot.
  gm.SetGameDifficulty(GameDifficulty::Medium);
  EXPECT_EQ(gm.GetGameLevel(), -1);
  EXPECT_EQ(gm.GetMediumLevel(), 1);
  gm.SetGameData(boardAt(6, 5));
  EXPECT_EQ(gm.GetGameLevel(), 6);
  EXPECT_EQ(gm.GetGameData(), gm.mediumGameData);

  gm.SetGameDifficulty(GameDifficulty::Hard);
  EXPECT_EQ(gm.GetGameLevel(), 8);
  EXPECT_EQ(gm.GetEasyLevel(), 3);
  gm.SetMoves(2);
  gm.Rotate();
  EXPECT_EQ(gm.GetMoves(), 3);
}

// ---------------------------------------------------------------------------------------------------
// The rating policy

class RatingTest : public GameManagerTest {
 protected:
  RatingTest() { start(); }
};

TEST_F(RatingTest, TheEngagementScoreWeighsTheLevelsByDifficulty) {
  struct Case {
    std::shared_ptr<const GameData> easy, medium, hard;
    std::int32_t score;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, 0},
      {recordAt(31), nullptr, nullptr, 30},
      {recordAt(10), recordAt(10), nullptr, 27},
      {nullptr, nullptr, recordAt(12), 33},
      {recordAt(0), recordAt(0), recordAt(0), -6},
      // Levels read from a damaged file cannot overflow the sum.
      {recordAt(std::numeric_limits<std::int32_t>::max()), nullptr, recordAt(std::numeric_limits<std::int32_t>::max()),
       std::numeric_limits<std::int32_t>::max()},
      {nullptr, nullptr, recordAt(std::numeric_limits<std::int32_t>::min()), std::numeric_limits<std::int32_t>::min()},
  };
  for (const Case& c : cases) {
    setSlots(c.easy, c.medium, c.hard);
    EXPECT_EQ(manager().GetEngagementScore(), c.score);
  }
}

struct RatingCase {
  const char* name;
  std::int32_t easyLevel;  // the only record
  double today;
  std::optional<float> firstRun;
  std::optional<std::int32_t> rated;
  std::optional<float> lastRequest;
  bool ask;
};

void PrintTo(const RatingCase& c, std::ostream* os) { *os << c.name; }

class AskForRating : public RatingTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(AskForRating, FollowsTheScoreTheFirstDayTheAnswerAndTheLastRefusal) {
  const RatingCase& c = GetParam();
  setSlots(recordAt(c.easyLevel), nullptr, nullptr);
  today = c.today;
  if (c.firstRun) preferences().setFloat(PreferenceKeys::FirstRun, *c.firstRun);
  if (c.rated) preferences().setInt(PreferenceKeys::Rated, *c.rated);
  if (c.lastRequest) preferences().setFloat(PreferenceKeys::LastRatingRequest, *c.lastRequest);
  EXPECT_EQ(manager().AskForRating(), c.ask);
  // Asking stores nothing.
  EXPECT_EQ(preferences().hasKey(PreferenceKeys::LastRatingRequest), c.lastRequest.has_value());
}

// Day numbers near 20000 are exact in 32-bit floats at these fractions, so the boundaries are exact.
INSTANTIATE_TEST_SUITE_P(Policy, AskForRating,
                         ::testing::Values(RatingCase{"Score29", 30, 20100.0, 20000.0F, {}, {}, false},
                                           RatingCase{"Score30FirstRunLongAgo", 31, 20100.0, 20000.0F, {}, {}, true},
                                           RatingCase{"NoFirstRunNoted", 31, 20100.0, {}, {}, {}, true},
                                           RatingCase{"FirstRun099DaysAgo", 31, 20000.99, 20000.0F, {}, {}, false},
                                           RatingCase{"FirstRunExactlyADayAgo", 31, 20001.0, 20000.0F, {}, {}, true},
                                           RatingCase{"ClockBehindTheFirstRun", 31, 19999.0, 20000.0F, {}, {}, false},
                                           RatingCase{"Rated", 31, 20100.0, 20000.0F, 1, {}, false},
                                           RatingCase{"RatedWithAnyValue", 31, 20100.0, 20000.0F, 0, 20001.0F, false},
                                           RatingCase{"DeclinedExactly6DaysAgo", 31, 20106.0, 20000.0F, {}, 20100.0F, false},
                                           RatingCase{"Declined65DaysAgo", 31, 20106.5, 20000.0F, {}, 20100.0F, true},
                                           RatingCase{"ClockBehindTheRefusal", 31, 20099.0, 20000.0F, {}, 20100.0F, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RatingTest, PostponingKeepsOnlyTheLatestRefusal) {
  setSlots(nullptr, nullptr, recordAt(12));
  today = 20050.5;
  manager().PostponeRating();
  today = 20052.75;
  manager().PostponeRating();
  EXPECT_EQ(preferences().getFloat(PreferenceKeys::LastRatingRequest), 20052.75F);
  EXPECT_FALSE(preferences().hasKey(PreferenceKeys::Rated));
  today = 20058.75;
  EXPECT_FALSE(manager().AskForRating());
  today = 20059.0;
  EXPECT_TRUE(manager().AskForRating());
}

}  // namespace
}  // namespace tessarine
