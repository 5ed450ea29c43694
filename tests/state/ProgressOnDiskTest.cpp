// What lands on disk while the real game is played on the headless backend: a solved level is written
// before any pause, leaving the game screen writes the board, and a record that no board can play is
// kept aside before the fresh board replaces it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "board/Game.h"
#include "board/Tile.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/runtime/SceneObject.h"
#include "platform/storage/FileSystem.h"
#include "puzzle/LevelPlan.h"
#include "scenes/GameScene.h"
#include "scenes/MainMenuScene.h"
#include "state/GameManager.h"
#include "state/PreferenceKeys.h"
#include "state/SaveFiles.h"
#include "support/GameScreenStage.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

class ProgressOnDisk : public ::testing::Test {
 protected:
  ~ProgressOnDisk() override { runner.reset(); }

  // The menu, then the game of a difficulty as its button opens it; the tutorial was finished before.
  void openGame(const std::string& difficulty) {
    runner = testsupport::startOnTheMenu(dir);
    ASSERT_TRUE(runner->tapUi(difficulty + "Button"));
    runner->frames(3);
    ASSERT_EQ(runner->runtime().sceneName(), "Game");
  }
  Game& board() const { return *runner->runtime().find("Board")->get<Game>(); }
  void tapTile(std::int32_t column, std::int32_t row) {
    runner->tapObject(*board().tiles.at(column, row));
    runner->frame();
  }
  void solve() {
    const LevelPlan plan = *LevelPlan::build(board().mazeSize, board().level);
    for (std::int32_t i = 0; i < plan.columns(); ++i) {
      for (std::int32_t j = 0; j < plan.rows(); ++j) {
        for (std::int32_t k = 0; k < plan.tile(i, j).solutionTaps; ++k) tapTile(i, j);
      }
    }
    runner->frame();
  }
  std::string dataFile(const std::string& name) const { return files::join(dir.path(), "data/" + name); }
  std::optional<GameData> savedRecord(const std::string& name) const {
    Log quiet;
    return SaveFiles(files::join(dir.path(), "data"), quiet).LoadData(name);
  }
  void writeRecord(const std::string& name, const GameData& record) const {
    Log quiet;
    ASSERT_TRUE(files::createDirectories(files::join(dir.path(), "data")));
    ASSERT_TRUE(SaveFiles(files::join(dir.path(), "data"), quiet).SaveData(&record, name));
  }

  testsupport::TempDir dir;
  std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(ProgressOnDisk, ASolvedLevelIsWrittenBeforeAnyPause) {
  openGame("Easy");
  EXPECT_FALSE(files::exists(dataFile("easy.dat")));
  solve();
  ASSERT_EQ(GameManager::Instance->GetGameState(), GameState::Solved);
  const std::optional<GameData> saved = savedRecord("easy.dat");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->level, 1);
  EXPECT_EQ(*saved, *GameManager::Instance->easyGameData);
  EXPECT_GT(saved->moves, 0);
}

// However the player leaves, the board as it was is on disk, without a pause or a quit.
TEST_F(ProgressOnDisk, LeavingTheGameScreenWritesTheBoard) {
  const std::pair<const char*, std::function<void(HeadlessRunner&)>> ways[] = {
      {"the menu button", [](HeadlessRunner& game) { ASSERT_TRUE(game.tapUi("Menu Button")); }},
      {"the back key", [](HeadlessRunner& game) { game.back(); }},
  };
  for (const auto& [way, leave] : ways) {
    openGame("Medium");
    tapTile(0, 0);
    tapTile(0, 0);
    tapTile(2, 3);
    const std::int32_t turned = board().tile(2, 3)->rotation;
    leave(*runner);
    runner->frames(2);
    ASSERT_EQ(runner->runtime().sceneName(), "MainMenu") << way;
    const std::optional<GameData> saved = savedRecord("medium.dat");
    ASSERT_TRUE(saved.has_value()) << way;
    EXPECT_EQ(saved->moves, 3) << way;
    EXPECT_EQ(saved->rotations->at(2, 3), turned) << way;
    runner.reset();
    ASSERT_TRUE(std::filesystem::remove(dataFile("medium.dat")));
  }
}

// Each record decodes, but the Easy board cannot be played from it: the board starts fresh, and the
// record is kept aside before the fresh board's progress replaces it.
TEST_F(ProgressOnDisk, ARecordNoBoardCanPlayIsKeptAsideBeforeTheFreshBoardReplacesIt) {
  GameData otherSize;
  otherSize.level = 5;
  otherSize.rotations.emplace(5, 7);
  GameData negative;
  negative.level = 5;
  negative.rotations.emplace(3, 5);
  negative.rotations->at(1, 2) = -1;
  GameData noLevel = negative;
  noLevel.level = 0;
  noLevel.rotations->at(1, 2) = 1;
  for (const GameData& record : {otherSize, negative, noLevel}) {
    writeRecord("easy.dat", record);
    const files::Bytes stored = *files::readAll(dataFile("easy.dat"));
    openGame("Easy");
    ASSERT_TRUE(runner->log().contains("building")) << "the board rejects the record";
    ASSERT_TRUE(runner->tapUi("Menu Button"));
    runner->frames(2);
    EXPECT_EQ(files::readAll(dataFile("easy.dat.unreadable")), stored);
    const std::optional<GameData> saved = savedRecord("easy.dat");
    ASSERT_TRUE(saved && saved->rotations);
    EXPECT_EQ(saved->rotations->columns(), 3);
    runner.reset();
    ASSERT_TRUE(std::filesystem::remove(dataFile("easy.dat.unreadable")));
  }
}

// A folder named easy.dat or preferences.json ends no game: both move aside, and play is saved.
TEST_F(ProgressOnDisk, FoldersInPlaceOfTheFilesEndNoGame) {
  ASSERT_TRUE(files::createDirectories(dataFile("easy.dat")));
  ASSERT_TRUE(files::createDirectories(dataFile("preferences.json")));
  openGame("Easy");
  tapTile(1, 1);
  runner->back();
  runner->frames(2);
  EXPECT_TRUE(files::isDirectory(dataFile("easy.dat.unreadable")));
  EXPECT_TRUE(files::isDirectory(dataFile("preferences.json.unreadable")));
  EXPECT_EQ(savedRecord("easy.dat")->moves, 1);
  runner.reset();
  EXPECT_NE(files::readText(dataFile("preferences.json"))->find("1.1.0"), std::string::npos);
}

}  // namespace
}  // namespace tessarine
