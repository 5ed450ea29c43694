// The player's settings on the real "MainMenu" and "Game" scenes of the headless backend: the Settings
// page, what each setting does, and that every default leaves the game as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/Game.h"
#include "board/Tile.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SpriteNode.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiRect.h"
#include "platform/runtime/UiText.h"
#include "platform/storage/FileSystem.h"
#include "scenes/GameScene.h"
#include "scenes/MainMenuScene.h"
#include "state/GameManager.h"
#include "state/PlayerSettings.h"
#include "state/PreferenceKeys.h"
#include "support/GameScreenStage.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

// What the platform reports about the machine. The defaults describe one that neither asks for
// less motion nor can vibrate.
struct Device {
  bool reducesMotion = false;
  bool hasMotor = false;
};

// A test may call start() several times, each time with a new runner over the same folder.
// References to boards, tiles and other objects belong to one run and must be fetched again after
// the next start().
class SettingsPlay : public ::testing::Test {
 protected:
  // The runner is let go in the body, before any member is destroyed, so its folder still exists
  // while it shuts down.
  ~SettingsPlay() override { runner.reset(); }

  // The menu's first frame, on a device of that kind, with that settings file (none when empty, the one
  // of the last run when null).
  void start(const char* settingsFile = "", Device device = {}) {
    // The old run ends before its file is changed and before the next runner is built. Without
    // this line, make_unique would build the new runner while the old one was still alive.
    runner.reset();
    const std::string data = dir.subdirectory("data");
    // An empty text and a real one both clear the old file first, and only a real one writes a new
    // file. Null skips both steps, so what the last run saved is read back.
    if (settingsFile) std::filesystem::remove(data + "/settings.json");
    if (settingsFile && *settingsFile) {
      ASSERT_TRUE(files::writeAtomically(data + "/settings.json", settingsFile));
    }
    HeadlessOptions options;
    options.folders = dir.gameFolders();
    options.registerScenes = [](SceneCatalog& catalog) {
      registerMainMenuScene(catalog);
      registerGameScene(catalog);
    };
    runner = std::make_unique<HeadlessRunner>(options);
    // The device's traits and the preference are set before the scene starts, because the menu's
    // first frame already depends on them.
    runner->platform().motion.reducesMotion = device.reducesMotion;
    runner->platform().motion.hasMotor = device.hasMotor;
    runner->runtime().preferences().setInt(PreferenceKeys::Tutorial, 1);
    runner->start("MainMenu");
    runner->frame();
  }

  Runtime& runtime() { return runner->runtime(); }
  SceneObject* find(const std::string& name) { return runtime().find(name); }
  void press(const std::string& name) {
    ASSERT_TRUE(runner->tapUi(name)) << name << " is not on the screen";
    // The tap takes effect in a frame, so one is run here and callers can look at the result at
    // once.
    runner->frame();
  }
  void enter(const std::string& difficulty) {
    press(difficulty + "Button");
    // press() has run one frame already; two more let the change of scene finish before its name
    // is checked.
    runner->frames(2);
    ASSERT_EQ(runtime().sceneName(), "Game");
  }
  // Looked up anew on every call and not checked for null, so it may be used only while the "Game"
  // scene is open.
  Game& board() { return *find("Board")->get<Game>(); }
  std::string shown(const std::string& row) {
    SceneObject* value = find(row + "Value");
    return value ? value->get<UiText>()->text : "<no row>";
  }
  // A missing file reads as an empty text, so searching it simply finds nothing.
  std::string settingsFile() const { return files::readText(dir.file("data/settings.json")).value_or(""); }
  float rotationOf(const std::string& name) { return find(name)->transform().rotation(); }
  float centreX(const std::string& name) { return find(name)->get<UiRect>()->screenRect().center().x; }

  // Taps the level's solution into the board, one tap a frame.
  void solveByTaps() {
    // The taps are those of the level as dealt, so a piece turned beforehand must be back in its
    // first orientation.
    testsupport::tapTheSolution(*runner, board());
    runner->frame();
    ASSERT_EQ(GameManager::Instance->gameState, GameState::Solved);
  }

  // The folder lasts for the whole test, across every start(), which is how settings saved in one
  // run reach the next.
  testsupport::TempDir dir;
  std::unique_ptr<HeadlessRunner> runner;
};

// ---------------------------------------------------------------------------------------------------
// The page

TEST_F(SettingsPlay, TheGearOpensThePageWithItsDefaultsAndBackClosesIt) {
  struct Case {
    const char* what;
    Device device;
    const char* reduceMotion;
    bool vibrationRow;
  };
  // With no settings file, the system's wish decides what Reduce Motion shows, and the motor
  // decides whether there is a vibration row at all.
  const Case cases[] = {
      {"a desktop", {false, false}, "Off", false},
      {"a phone that asks for less motion", {true, true}, "On", true},
  };
  for (const Case& device : cases) {
    SCOPED_TRACE(device.what);
    start("", device.device);
    press("SettingsButton");
    ASSERT_NE(find("SettingsPage"), nullptr);
    EXPECT_EQ(find("MenuPanel"), nullptr) << "the menu hides under the page";
    EXPECT_EQ(shown("AnimateTurns"), "Off");
    EXPECT_EQ(shown("ReduceMotion"), device.reduceMotion);
    EXPECT_EQ(shown("Colours"), "Standard");
    EXPECT_EQ(shown("LeftHanded"), "Off");
    EXPECT_EQ(shown("SwapTurns"), "Off");
    EXPECT_EQ(find("VibrationSetting") != nullptr, device.vibrationRow);
    if (device.vibrationRow) {
      EXPECT_EQ(shown("Vibration"), "On");
    }
    // Looking costs nothing on disk.
    EXPECT_FALSE(files::exists(dir.file("data/settings.json")));

    // The back key closes the page, and only the page.
    runner->back();
    runner->frame();
    EXPECT_EQ(find("SettingsPage"), nullptr);
    EXPECT_NE(find("MenuPanel"), nullptr);
    // The back key on the bare menu opens the quit question, so its absence shows that the page
    // alone took the key.
    EXPECT_EQ(find("ConfirmQuitWindow"), nullptr);
    // Back does the same.
    press("SettingsButton");
    press("SettingsBack");
    EXPECT_EQ(find("SettingsPage"), nullptr);
    EXPECT_NE(find("SettingsButton"), nullptr);
  }
}

TEST_F(SettingsPlay, EachRowChangesItsSettingAtOnceAndTheFileKeepsIt) {
  // The device needs a motor, or the vibration row pressed below would not exist.
  start("", {false, true});
  press("SettingsButton");
  struct Case {
    const char* row;
    const char* shows;
    const char* inFile;
  };
  // The order matters for Colours, which is listed twice: each press moves it one look on, from
  // standard to colour-blind safe to high contrast. The other rows just switch to the opposite of
  // their default.
  const Case presses[] = {
      {"AnimateTurns", "On", "\"animate turns\": true"},
      {"ReduceMotion", "On", "\"reduce motion\": true"},
      {"Colours", "Colour-blind", "\"colours\": \"colour-blind safe\""},
      {"Colours", "High contrast", "\"colours\": \"high contrast\""},
      {"LeftHanded", "On", "\"left-handed\": true"},
      {"SwapTurns", "On", "\"swap turns\": true"},
      {"Vibration", "Off", "\"vibration\": false"},
  };
  for (const Case& row : presses) {
    SCOPED_TRACE(row.row);
    press(row.row + std::string("Setting"));
    EXPECT_EQ(shown(row.row), row.shows);
    // The file is read one frame after the press, while the page is still open, so the setting
    // must be saved at once and not when the page closes.
    EXPECT_NE(settingsFile().find(row.inFile), std::string::npos) << settingsFile();
  }
  EXPECT_TRUE(PlayerSettings::current().leftHanded);
  // Vibration switched back on answers with a pulse; switched off it was silent.
  EXPECT_TRUE(runner->platform().motion.pulses.empty());
  press("VibrationSetting");
  EXPECT_EQ(runner->platform().motion.pulses, std::vector<int>{PlayerSettings::kTurnPulseMilliseconds});
  // Switched off once more, so that the file differs from the default "On" when the next start
  // reads it.
  press("VibrationSetting");
  // The next start reads them back; the look goes round to the standard one.
  start(nullptr, {false, true});
  press("SettingsButton");
  EXPECT_EQ(shown("AnimateTurns"), "On");
  EXPECT_EQ(shown("Vibration"), "Off");
  // The file holds high contrast, the last of the three looks, so one more press goes round to the
  // standard one.
  press("ColoursSetting");
  EXPECT_EQ(shown("Colours"), "Standard");
}

// Tab walks every row and Back, Return presses the one the ring marks; the gear is reached from the
// menu the same way.
TEST_F(SettingsPlay, EveryRowAndTheGearAreReachedByKeyboard) {
  start("", {false, true});
  std::string focused;
  // Twelve presses are the limit, so a gear that cannot be reached ends in a failed check and not
  // in an endless loop. The name stays empty while nothing has the focus.
  for (int step = 0; step < 12 && focused != "SettingsButton"; ++step) {
    runner->key(Key::Tab);
    runner->frame();
    focused = runtime().focusedButton() ? runtime().focusedButton()->object().name() : "";
  }
  ASSERT_EQ(focused, "SettingsButton");
  runner->key(Key::Return);
  runner->frame();
  ASSERT_NE(find("SettingsPage"), nullptr);

  std::set<std::string> reached;
  // Eight presses for seven buttons: the last one goes past the end of the round. If the focus
  // then slipped to the menu beneath, its button would be an extra name in the set.
  for (int step = 0; step < 8; ++step) {
    runner->key(Key::Tab);
    runner->frame();
    ASSERT_NE(runtime().focusedButton(), nullptr);
    reached.insert(runtime().focusedButton()->object().name());
  }
  const std::set<std::string> rows = {"AnimateTurnsSetting", "ReduceMotionSetting", "ColoursSetting", "LeftHandedSetting",
                                      "SwapTurnsSetting",    "VibrationSetting",    "SettingsBack"};
  EXPECT_EQ(reached, rows) << "only the page's own buttons, every one of them";
  // This ends because the walk above has found ColoursSetting among the buttons Tab reaches, or
  // the comparison has already failed.
  while (runtime().focusedButton()->object().name() != "ColoursSetting") {
    runner->key(Key::Tab);
    runner->frame();
  }
  runner->key(Key::Return);
  runner->frame();
  EXPECT_EQ(shown("Colours"), "Colour-blind");
}

// ---------------------------------------------------------------------------------------------------
// The defaults: the game as it always was

TEST_F(SettingsPlay, WithEveryDefaultTheGameIsAsItWas) {
  start();
  const float starburst = rotationOf("Starburst");
  runner->runFor(1.0F);
  EXPECT_GT(std::abs(rotationOf("Starburst") - starburst), 1.5F) << "the starburst turns";
  enter("Easy");
  Game& game = board();
  Tile& tile = *game.tile(0, 0);
  const float rest = tile.object().transform().rotation();
  const std::int32_t before = tile.rotation;
  runner->tapObject(tile.object());
  runner->frame();
  EXPECT_EQ(tile.rotation, before + 1) << "a tap turns clockwise";
  EXPECT_FLOAT_EQ(tile.object().transform().rotation(), rest) << "the picture swaps in one step, without a turning motion";
  runner->rightClickObject(tile.object());
  runner->frame();
  // The count goes up for either direction: one for a clockwise turn, three for a
  // counter-clockwise one. After both it stands at before + 1 + 3, which is the first orientation
  // again.
  EXPECT_EQ(tile.rotation, before + 4) << "the other turn is counter-clockwise";

  const float background = rotationOf("Background");
  runner->runFor(1.0F);
  EXPECT_GT(std::abs(rotationOf("Background") - background), 1.5F) << "the background turns";
  // The water blue on white, and nothing over the pieces.
  const Tile& entry = *game.tile(game.mazeSize / 2, game.mazeSize + 1);
  // The piece must hold water or be taking it in, or else the water's tint could not be expected
  // on it.
  ASSERT_FALSE(entry.empty && entry.alreadyEmpty);
  EXPECT_EQ(entry.spriteNode()->tint, Tile::kWaterColor);
  EXPECT_EQ(find("Wet Mark"), nullptr);
  // The buttons stand where they always stood: the menu on the left, the next level on the right.
  EXPECT_LT(centreX("Menu Button"), centreX("Next Button"));
  EXPECT_TRUE(runner->platform().motion.pulses.empty());
}

// ---------------------------------------------------------------------------------------------------
// Each setting

TEST_F(SettingsPlay, AnimateTurnsEasesTheTurnUnlessMotionIsReduced) {
  struct Case {
    const char* file;
    bool eases;
  };
  const Case cases[] = {
      {R"({"animate turns": true})", true},
      {R"({"animate turns": true, "reduce motion": true})", false},
  };
  for (const Case& setting : cases) {
    SCOPED_TRACE(setting.file);
    start(setting.file);
    enter("Easy");
    Tile& tile = *board().tile(0, 0);
    const float rest = tile.object().transform().rotation();
    runner->tapObject(tile.object());
    runner->frame();
    // One frame after the tap an eased turn is still under way, so the picture stands off its
    // resting angle. Without easing it is at rest already, since the turn is shown by another
    // picture and not by an angle.
    EXPECT_EQ(tile.object().transform().rotation() != rest, setting.eases);
    // The small addition carries the run just past the end of the easing, where both cases must
    // rest at the same angle.
    runner->runFor(Tile::kTurnEaseSeconds + 0.02F);
    EXPECT_FLOAT_EQ(tile.object().transform().rotation(), rest);
  }
}

// Whether the player chose it or the system asks for it: nothing that turned by itself turns any more,
// not even the starburst under a finger held on the title.
TEST_F(SettingsPlay, ReduceMotionHoldsEveryTurningPictureStill) {
  struct Case {
    const char* what;
    const char* file;
    Device device;
  };
  const Case cases[] = {
      {"the player's choice", R"({"reduce motion": true})", {}},
      {"the system's wish", "", {true, false}},
  };
  for (const Case& setting : cases) {
    SCOPED_TRACE(setting.what);
    start(setting.file, setting.device);
    const float starburst = rotationOf("Starburst");
    const float menuBackground = rotationOf("Background");
    const Vec2 title = find("Title")->get<UiRect>()->screenRect().center();
    // The finger stays down for two whole seconds, so that a starburst set turning by the hold
    // would have time to move.
    runner->pointerDown(title);
    runner->runFor(2.0F);
    runner->pointerUp(title);
    runner->frame();
    EXPECT_FLOAT_EQ(rotationOf("Starburst"), starburst);
    EXPECT_FLOAT_EQ(rotationOf("Background"), menuBackground);
    enter("Easy");
    // Measured again, as this is the background of the other scene.
    const float background = rotationOf("Background");
    runner->runFor(2.0F);
    EXPECT_FLOAT_EQ(rotationOf("Background"), background);
  }
  // A player who switched it off gets the motion back, whatever the system says.
  start(R"({"reduce motion": false})", {true, false});
  // The file says no while the device says yes: a choice stored by the player outranks the
  // system's wish, even when that choice is the plain default.
  const float starburst = rotationOf("Starburst");
  runner->runFor(1.0F);
  EXPECT_NE(rotationOf("Starburst"), starburst);
}

// The slide to the next level is a short nudge upwards instead of a whole screen; the next board still
// comes from below.
TEST_F(SettingsPlay, ReduceMotionShortensTheSlideButKeepsItsDirection) {
  struct Case {
    const char* file;
    float highest;  // the departing board's highest place, in world units
    float longest;  // seconds from the press to the next board at rest
  };
  const Case cases[] = {
      {"", 10.0F, 1.2F},
      {R"({"reduce motion": true})", 0.6F, 0.4F},
  };
  for (const Case& setting : cases) {
    SCOPED_TRACE(setting.file);
    start(setting.file);
    enter("Easy");
    solveByTaps();
    // The same Board object carries both the leaving and the arriving level, so the level's number
    // is what tells the two halves of the slide apart.
    const std::int32_t level = board().level;
    press("Next Button");
    float highest = 0.0F;
    float lowest = 0.0F;
    float seconds = 0.0F;
    // The slide is over when the state is NotSet again. The three-second limit keeps a slide that
    // never ends from hanging the test, and the check on the duration then fails.
    while (GameManager::Instance->transitionState != TransitionState::NotSet && seconds < 3.0F) {
      const float y = board().object().transform().position().y;
      if (board().level == level) {
        highest = std::max(highest, y);
      } else {
        lowest = std::min(lowest, y);
      }
      runner->frame();
      seconds += HeadlessRunner::kFrameTime;
    }
    EXPECT_EQ(board().level, level + 1);
    // The highest place may pass its mark by up to half a unit. For the full slide that allows
    // 9.99 to 10.5, for the short one 0.59 to 1.1. The next board starts below zero, but no deeper
    // than the same distance.
    EXPECT_GE(highest, setting.highest - 0.01F) << "the solved board goes up";
    EXPECT_LE(highest, setting.highest + 0.5F);
    EXPECT_LT(lowest, 0.0F) << "the next board comes from below";
    EXPECT_GE(lowest, -setting.highest - 0.01F);
    EXPECT_LT(seconds, setting.longest);
    EXPECT_FLOAT_EQ(board().object().transform().position().y, 0.0F);
  }
}

// Wet pieces take the look's tint, and in the two new looks a marker that dry pieces never show.
TEST_F(SettingsPlay, ColourLooksTintWetPiecesAndMarkThem) {
  struct Case {
    const char* file;
    Color water;
    bool marks;
  };
  const Case cases[] = {
      {R"({"colours": "standard"})", Tile::kWaterColor, false},
      {R"({"colours": "colour-blind safe"})", tileLookFor(ColourLook::ColourBlindSafe).water, true},
      {R"({"colours": "high contrast"})", tileLookFor(ColourLook::HighContrast).water, true},
  };
  for (const Case& look : cases) {
    SCOPED_TRACE(look.file);
    start(look.file);
    enter("Medium");
    // Some pieces wet, the rest dry: the entry piece turned until the water enters it.
    Game& game = board();
    Tile& entry = *game.tile(game.mazeSize / 2, game.mazeSize + 1);
    // Four quarter turns bring every orientation round once, so the loop stops at the first one
    // that lets the water in, or gives up after a full round.
    for (int taps = 0; taps < 4 && entry.alreadyEmpty; ++taps) {
      runner->tapObject(entry.object());
      runner->frames(2);
    }
    int wet = 0;
    for (std::int32_t i = 0; i < game.tiles.columns(); ++i) {
      for (std::int32_t j = 0; j < game.tiles.rows(); ++j) {
        const Tile& piece = *game.tile(i, j);
        const bool isWet = !piece.alreadyEmpty;
        wet += isWet ? 1 : 0;
        if (isWet) {
          EXPECT_EQ(piece.spriteNode()->tint, look.water);
        }
        // In the two new looks every piece owns a marker, wet or dry, and just its active flag
        // follows the water. In the standard look no marker is made at all.
        ASSERT_EQ(piece.wetMark() != nullptr, look.marks);
        if (look.marks) {
          EXPECT_EQ(piece.wetMark()->activeSelf(), isWet) << i << ", " << j;
        }
      }
    }
    // Both kinds must be on the board, or the checks in the loop would have covered wet pieces
    // alone or dry ones alone.
    EXPECT_GT(wet, 0);
    EXPECT_LT(wet, static_cast<int>(game.tiles.size()));
    EXPECT_EQ(game.topMainPipes.front()->get<SpriteNode>()->tint, look.water);
  }
}

TEST_F(SettingsPlay, ColourLooksMarkAPieceTheMomentTheWaterReachesIt) {
  start(R"({"colours": "colour-blind safe"})");
  enter("Easy");
  solveByTaps();
  // Two opposite corners of the board of three columns and five rows.
  for (const Tile* piece : {board().tile(0, 0), board().tile(2, 4)}) {
    ASSERT_NE(piece->wetMark(), nullptr);
    EXPECT_TRUE(piece->wetMark()->activeSelf());
    // The marker follows the piece's orientation.
    EXPECT_EQ(piece->wetMark()->get<SpriteNode>()->sprite.name(), "marks/" + std::string(piece->spriteNode()->sprite.name()).substr(6));
  }
}

TEST_F(SettingsPlay, LeftHandedPutsTheGameScreensButtonsOnTheOtherSide) {
  start();
  enter("Easy");
  // The places in the usual layout are kept as plain numbers, since the next start() ends this
  // run.
  const float width = static_cast<float>(runtime().screenSize().width);
  const float menu = centreX("Menu Button");
  const float next = centreX("Next Button");
  const float title = centreX("Title");
  start(R"({"left-handed": true})");
  enter("Easy");
  // Mirrored about the middle of the screen: on a screen 400 wide, a centre at 60 would move to
  // 340.
  EXPECT_NEAR(centreX("Menu Button"), width - menu, 0.5F);
  EXPECT_NEAR(centreX("Next Button"), width - next, 0.5F);
  EXPECT_GT(centreX("Menu Button"), centreX("Next Button"));
  EXPECT_NEAR(centreX("Title"), title, 0.5F) << "labels keep their place";
  // They still work where they now stand.
  press("Menu Button");
  runner->frame();
  EXPECT_EQ(runtime().sceneName(), "MainMenu");
}

TEST_F(SettingsPlay, SwapTurnsTurnsATapCounterClockwise) {
  start(R"({"swap turns": true})");
  enter("Easy");
  Tile& tile = *board().tile(0, 0);
  const std::int32_t before = tile.rotation;
  runner->tapObject(tile.object());
  runner->frame();
  // Counter-clockwise adds three to the count. The right click then turns the other way and adds
  // one, which gives before + 4.
  EXPECT_EQ(tile.rotation, before + 3);
  runner->rightClickObject(tile.object());
  runner->frame();
  EXPECT_EQ(tile.rotation, before + 4);
  EXPECT_EQ(GameManager::Instance->moves, 2);
  // Undo takes back the turn as it was made.
  runner->key(Key::Z, {false, true});
  runner->frame();
  // The second turn is undone, so the piece faces as it did after the first, three quarters on.
  // The remainder ignores any whole rounds the undo may have added to the count.
  EXPECT_EQ((tile.rotation - before) % 4, 3);
}

TEST_F(SettingsPlay, VibrationPulsesOnEachTurnAndLongerAtTheSolve) {
  struct Case {
    const char* what;
    const char* file;
    Device device;
    bool pulses;
  };
  // The last case stores vibration as on for a device without a motor; current() must still report
  // it as off.
  const Case cases[] = {
      {"a phone", "", {false, true}, true},
      {"a phone whose player switched it off", R"({"vibration": false})", {false, true}, false},
      {"a device without a motor", R"({"vibration": true})", {false, false}, false},
  };
  for (const Case& device : cases) {
    SCOPED_TRACE(device.what);
    start(device.file, device.device);
    enter("Easy");
    runner->tapObject(*board().tiles.at(0, 0));
    runner->frame();
    // A copy, because the list itself is cleared before the solve.
    const std::vector<int> afterATap = runner->platform().motion.pulses;
    // With the first tap these make four quarter turns. The piece is back where it was dealt, and
    // the level's solution fits again.
    runner->tapObject(*board().tiles.at(0, 0));
    runner->tapObject(*board().tiles.at(0, 0));
    runner->tapObject(*board().tiles.at(0, 0));
    runner->frames(4);
    // From here the list holds nothing but the pulses of the solving taps and of the solve itself.
    runner->platform().motion.pulses.clear();
    solveByTaps();
    const std::vector<int>& pulses = runner->platform().motion.pulses;
    EXPECT_EQ(PlayerSettings::current().vibration, device.pulses);
    if (!device.pulses) {
      EXPECT_TRUE(afterATap.empty());
      EXPECT_TRUE(pulses.empty());
      continue;
    }
    EXPECT_EQ(afterATap, std::vector<int>{PlayerSettings::kTurnPulseMilliseconds});
    ASSERT_FALSE(pulses.empty());
    // The longer pulse must come last and just once, so the final turn's own pulse may not follow
    // it.
    EXPECT_EQ(pulses.back(), PlayerSettings::kSolvePulseMilliseconds);
    EXPECT_EQ(std::count(pulses.begin(), pulses.end(), PlayerSettings::kSolvePulseMilliseconds), 1);
  }
}

}  // namespace
}  // namespace tessarine
