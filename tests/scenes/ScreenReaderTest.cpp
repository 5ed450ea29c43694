// The game as a screen reader meets it, on the real "MainMenu" and "Game" scenes on the headless
// backend: what each frame tells it (texts, named buttons in the keyboard focus's order, the board as a
// grid of described cells, the announcements), and a level played through that tree alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/Game.h"
#include "board/Tile.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiText.h"
#include "puzzle/LevelPlan.h"
#include "puzzle/TileConnectivity.h"
#include "puzzle/TileDescription.h"
#include "services/AudioManager.h"
#include "state/GameManager.h"
#include "support/GameScreenStage.h"

namespace tessarine {
namespace {

using Role = AccessibleNode::Role;

// The helpers read the record of the last frame run, so a test first acts, then runs a frame, then
// asks. Pointers from nodes() and grid() lead into that record, so tests ask again after a frame
// or copy what they want to keep.
class ScreenReader : public ::testing::Test, public testsupport::GameScreenStage {
 protected:
  const FrameRecord& frame() const { return runner->lastFrame(); }

  // Keeps the order in which the frame told its nodes. Tests compare whole lists of names, so this
  // order is part of what they check.
  std::vector<const RecordedAccessible*> nodes(Role role) const {
    std::vector<const RecordedAccessible*> found;
    for (const RecordedAccessible& each : frame().accessible) {
      if (each.node.role == role) found.push_back(&each);
    }
    return found;
  }
  std::vector<std::string> names(Role role) const {
    std::vector<std::string> words;
    for (const RecordedAccessible* each : nodes(role)) words.push_back(each->node.name);
    return words;
  }
  std::string nameOf(const std::string& objectName) const {
    const RecordedAccessible* node = frame().accessibleOf(objectName);
    return node ? node->node.name : "<not told>";
  }
  const AccessibleNode* grid() const {
    const std::vector<const RecordedAccessible*> grids = nodes(Role::Grid);
    // Null when the frame tells of no grid, as while a dialog covers the board; with several, the
    // first one counts.
    return grids.empty() ? nullptr : &grids.front()->node;
  }
  // Runs frames and gathers what was announced in them, oldest first.
  std::vector<std::string> heardOver(int frames) {
    std::vector<std::string> heard;
    for (int i = 0; i < frames; ++i) {
      // A frame's record holds that frame's announcements alone, so they are gathered after every
      // single frame. Words spoken in a frame run elsewhere, such as the one inside pressByName(),
      // are not in the result.
      runner->frame();
      heard.insert(heard.end(), frame().announced.begin(), frame().announced.end());
    }
    return heard;
  }
  static bool contains(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
  }
  // A reader's press of the button of that name, applied in the next frame.
  void pressByName(const std::string& name) {
    ASSERT_TRUE(runner->pressAccessible(name)) << name << " is not in the tree";
    runner->frame();
  }
  GameManager& manager() const { return *GameManager::Instance; }
  // The board's tile under the reader's cell (rows from the top).
  Tile& tileAt(std::int32_t column, std::int32_t row) const {
    Game& game = *board();
    // The reader counts rows from the top, the board from the bottom. With five rows, the reader's
    // row 0 is the board's row 4 and the reader's row 4 is the board's row 0.
    return *game.tile(column, game.tiles.rows() - 1 - row);
  }
};

// ---------------------------------------------------------------------------------------------------
// Buttons and their names

TEST_F(ScreenReader, TheMenusButtonsComeInTheOrderTheKeyboardFocusWalks) {
  std::vector<std::string> told;
  for (const RecordedAccessible* button : nodes(Role::Button)) {
    // Buttons without a focus ring are left out here, so the list can be compared with the places
    // Tab stops at.
    if (button->node.drawsFocusRing) told.push_back(button->object);
  }
  std::vector<std::string> walked;
  // The walk ends when the focus is back on its first button, or after eight presses, the number
  // of names expected below. The first button is therefore not listed twice.
  for (int i = 0; i < 8; ++i) {
    runner->key(Key::Tab);
    runner->frame();
    const UiButton* focused = runner->runtime().focusedButton();
    ASSERT_NE(focused, nullptr);
    if (!walked.empty() && focused->object().name() == walked.front()) break;
    walked.push_back(focused->object().name());
  }
  EXPECT_EQ(told, walked);
  EXPECT_EQ(names(Role::Button),
            (std::vector<std::string>{"Easy", "Medium", "Hard", "Daily", "Records", "More", "Turn Sound Off", "Settings"}));
  EXPECT_TRUE(contains(names(Role::Text), "Tessarine"));
}

TEST_F(ScreenReader, EveryPictureButtonOfTheGameScreenHasItsName) {
  enter("Easy");
  struct Case {
    const char* object;
    const char* name;
    bool enabled;
  };
  // On an untouched level the buttons for going on, undoing, redoing, restarting and unlocking are
  // disabled, yet they must still be told. Two names carry a state: "Sound on" and "Lock pieces:
  // off" change when pressed.
  for (const Case& each : {Case{"Menu Button", "Menu", true}, Case{"Sound Button", "Sound on", true}, Case{"Share Button", "Share", true},
                           Case{"Next Button", "Next level", false}, Case{"Undo Button", "Undo", false}, Case{"Redo Button", "Redo", false},
                           Case{"Restart Button", "Restart", false}, Case{"Lock Button", "Lock pieces: off", true},
                           Case{"Unlock All Button", "Unlock all", false}}) {
    const RecordedAccessible* node = frame().accessibleOf(each.object);
    ASSERT_NE(node, nullptr) << each.object;
    EXPECT_EQ(node->node.role, Role::Button) << each.object;
    EXPECT_EQ(node->node.name, each.name) << each.object;
    EXPECT_EQ(node->node.enabled, each.enabled) << each.object;
  }
  // The header's lines are read as texts.
  EXPECT_TRUE(contains(names(Role::Text), "Easy"));
  EXPECT_TRUE(contains(names(Role::Text), "level 1"));
}

TEST_F(ScreenReader, TheSoundButtonsNameFollowsTheSwitch) {
  enter("Easy");
  // The name states what is, not what a press does, so the press itself changes it. The button
  // must then be looked up as "Sound off" to switch the sound back.
  pressByName("Sound on");
  EXPECT_TRUE(AudioManager::Instance->GetMuted());
  EXPECT_EQ(nameOf("Sound Button"), "Sound off");
  // Muted from the menu: the game screen opens with the name of the state it is in.
  press("Menu Button");
  runner->frame();
  enter("Easy");
  EXPECT_EQ(nameOf("Sound Button"), "Sound off");
  pressByName("Sound off");
  EXPECT_FALSE(AudioManager::Instance->GetMuted());
  EXPECT_EQ(nameOf("Sound Button"), "Sound on");
}

TEST_F(ScreenReader, TheLockToggleSaysItsStateAndActivatingACellThenLocksItsPiece) {
  enter("Easy");
  pressByName("Lock pieces: off");
  EXPECT_EQ(nameOf("Lock Button"), "Lock pieces: on");
  Tile& tile = tileAt(0, 0);
  const std::int32_t before = tile.rotation;
  // With the toggle on, activating the cell locks the piece instead of turning it. The rotation
  // saved above must therefore stay the same while locked() becomes true.
  ASSERT_TRUE(runner->activateCell(0, 0));
  const std::vector<std::string> heard = heardOver(2);
  EXPECT_TRUE(tile.locked());
  EXPECT_EQ(tile.rotation, before);
  ASSERT_FALSE(heard.empty());
  // The last fact is the lock. It is true here, so the announcement has to describe the piece as
  // locked already, not as it was before the press.
  EXPECT_EQ(heard.front(), describePiece({tile.type, tile.rotation, !tile.alreadyEmpty, true}));
  // The ending ", locked" is eight characters long: the comma, the space and six letters. Cell 0
  // is the top left one, the same piece as tileAt(0, 0).
  EXPECT_EQ(grid()->cells[0].name.substr(grid()->cells[0].name.size() - 8), ", locked") << grid()->cells[0].name;
  pressByName("Lock pieces: on");
  EXPECT_EQ(nameOf("Lock Button"), "Lock pieces: off");
  // A locked piece refuses the reader's turn as it refuses a tap.
  ASSERT_TRUE(runner->activateCell(0, 0));
  runner->frame();
  // activateCell() succeeds because the cell is there to be activated; that the piece refused
  // shows only in its unchanged rotation.
  EXPECT_EQ(tile.rotation, before);
}

TEST_F(ScreenReader, ARestartIsToldAsTheMovesNotPieceByPiece) {
  enter("Easy");
  // Three pieces are turned so that the restart has several to turn back. If it told of them one
  // by one, the exact list expected below would not match.
  for (std::int32_t column = 0; column < 3; ++column) {
    ASSERT_TRUE(runner->activateCell(column, 2));
    runner->frames(2);
  }
  pressByName("Restart");
  // The question covers the board: the reader has only its two answers.
  EXPECT_EQ(grid(), nullptr);
  EXPECT_EQ(names(Role::Button), (std::vector<std::string>{"Cancel", "Restart"}));
  // The same name now means another button: the first press hit the one on the bar, this one hits
  // the dialog's answer. pressByName() is not used, because it would run the frame that applies
  // the restart without gathering what was announced in it.
  ASSERT_TRUE(runner->pressAccessible("Restart"));
  EXPECT_EQ(heardOver(3), (std::vector<std::string>{"0 moves"}));
  EXPECT_NE(grid(), nullptr);
}

TEST_F(ScreenReader, TheTutorialsPictureButtonsAreNamedAndPageIt) {
  pressByName("More");
  pressByName("How to Play");
  EXPECT_EQ(nameOf("TutorialNext1"), "Next page");
  EXPECT_EQ(nameOf("TutorialBack1"), "Previous page");
  // Re-reading leaves out the welcome and the last page.
  EXPECT_TRUE(contains(names(Role::Text), "1 / 3")) << ::testing::PrintToString(names(Role::Text));
  EXPECT_TRUE(contains(names(Role::Text), "Tap to Turn"));
  pressByName("Next page");
  EXPECT_TRUE(contains(names(Role::Text), "2 / 3"));
  EXPECT_TRUE(contains(names(Role::Text), "Follow the Water"));
}

// Any button a scene builds, shown now or not: a name of its own or a label to be named by.
TEST_F(ScreenReader, NoButtonOfEitherSceneIsLeftWithoutAName) {
  auto check = [&](const std::string& scene) {
    int buttons = 0;
    // The walk goes over the scene's objects with a stack of its own rather than over the frame's
    // tree, since the tree tells of what can be reached now and hidden buttons must be checked
    // too.
    std::vector<SceneObject*> open = runner->runtime().rootObjects();
    while (!open.empty()) {
      SceneObject* object = open.back();
      open.pop_back();
      for (SceneObject* child : object->children()) open.push_back(child);
      const UiButton* button = object->get<UiButton>();
      if (!button) continue;
      ++buttons;
      // A label filled when the button shows (the win banner's lines) names it then.
      EXPECT_TRUE(!button->accessibleName.empty() || object->findInChildren<UiText>()) << scene << ": " << object->name() << " has no name";
    }
    // Without this count, a walk that found no buttons at all would pass. At least five must turn
    // up in each scene.
    EXPECT_GT(buttons, 4) << scene;
  };
  check("MainMenu");
  enter("Easy");
  check("Game");
}

TEST_F(ScreenReader, ADialogKeepsTheReaderToItself) {
  runner->back();
  runner->frame();
  ASSERT_TRUE(frame().isActive("ConfirmQuitWindow"));
  EXPECT_EQ(names(Role::Button), (std::vector<std::string>{"Quit", "Cancel"}));
  EXPECT_TRUE(contains(names(Role::Text), "Quit Tessarine?"));
  // contains() compares whole strings, so the question "Quit Tessarine?" does not count as the
  // title "Tessarine". This shows that the menu's own text is gone from the tree.
  EXPECT_FALSE(contains(names(Role::Text), "Tessarine"));
  EXPECT_EQ(grid(), nullptr);

  // A press aimed at a button behind the shade reaches nothing, as a finger's would.
  InputEvent press;
  // The event is built by hand from the button's serial, because the tree no longer offers this
  // button and a press by name could not find it.
  press.kind = InputKind::AccessiblePress;
  press.target = runner->runtime().find("EasyButton")->serial();
  runner->runtime().input().queue(press);
  runner->frames(3);
  EXPECT_EQ(runner->runtime().sceneName(), "MainMenu");
  EXPECT_TRUE(frame().isActive("ConfirmQuitWindow"));
}

TEST_F(ScreenReader, TheReadersFocusMovesTheGamesRingWhereTheRingMayRest) {
  ASSERT_TRUE(runner->focusAccessible("Medium"));
  runner->frame();
  const UiButton* focused = runner->runtime().focusedButton();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->object().name(), "MediumButton");
  EXPECT_TRUE(frame().accessibleOf("MediumButton")->node.focused);
  EXPECT_NE(frame().uiElement("MediumButton", UiDraw::Kind::FocusRing), nullptr);

  // On the game screen the ring never rests on the bar: a reader's focus there leaves no ring behind.
  enter("Easy");
  ASSERT_TRUE(runner->focusAccessible("Menu"));
  runner->frame();
  // The request is accepted, as the button is in the tree, but it must not give the game a focused
  // button. The loop below checks the same on what was drawn.
  EXPECT_EQ(runner->runtime().focusedButton(), nullptr);
  for (const RecordedUi& element : frame().ui) EXPECT_NE(element.kind, UiDraw::Kind::FocusRing);
}

// ---------------------------------------------------------------------------------------------------
// The board

TEST_F(ScreenReader, TheBoardIsAGridOfCellsThatSayWhatTheyAreWhereTheyAreDrawn) {
  enter("Easy");
  const AccessibleNode* cells = grid();
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->name, "Board");
  ASSERT_EQ(cells->columns, 3);
  ASSERT_EQ(cells->rows, 5);
  ASSERT_EQ(cells->cells.size(), 15U);
  for (std::int32_t row = 0; row < 5; ++row) {
    for (std::int32_t column = 0; column < 3; ++column) {
      const Tile& tile = tileAt(column, row);
      // Cells run left to right and then down, so the index is row times three plus column. The
      // describing function wants the board's own row, counted from the bottom, hence 4 - row.
      const AccessibleCell& cell = cells->cells[static_cast<std::size_t>(row * 3 + column)];
      const TileFacts facts{tile.type, tile.rotation, !tile.alreadyEmpty, false};
      EXPECT_EQ(cell.name, describeTile(facts, {column, 4 - row}, 3, 5));
      // Where the piece is drawn, so that a finger exploring the screen finds it.
      const Vec2 drawn = runner->pixelsOf(tile.object().transform().position());
      EXPECT_NEAR(cell.rect.center().x, drawn.x, 1.0F);
      EXPECT_NEAR(cell.rect.center().y, drawn.y, 1.0F);
      EXPECT_GT(cell.rect.width(), 20.0F);
    }
  }
  // Cell 1 is the middle of the top row. Cell 13 is 4 * 3 + 1, the middle of the bottom row.
  EXPECT_NE(cells->cells[1].name.find("under the top main pipe"), std::string::npos) << cells->cells[1].name;
  EXPECT_NE(cells->cells[13].name.find("above the bottom main pipe"), std::string::npos) << cells->cells[13].name;
}

TEST_F(ScreenReader, ActivatingACellTurnsItsPieceAndSaysWhatItIsNowAndTheMoves) {
  enter("Easy");
  Tile& tile = tileAt(0, 2);
  const std::int32_t before = tile.rotation;
  ASSERT_TRUE(runner->activateCell(0, 2));
  const std::vector<std::string> heard = heardOver(1);
  EXPECT_EQ(tile.rotation, before + 1);
  EXPECT_EQ(manager().moves, 1);
  const std::string now = describePiece({tile.type, tile.rotation, !tile.alreadyEmpty, false});
  // The list must match in full: the piece first, then the count, with "1 move" in the singular.
  EXPECT_EQ(heard, (std::vector<std::string>{now, "1 move"}));
  // Column 0 of row 2 is cell 2 * 3 + 0 = 6. Its name counts from one, and "Row 3, column 1: " is
  // 17 characters with the closing space.
  EXPECT_EQ(grid()->cells[6].name.substr(0, 17), "Row 3, column 1: ");

  // Undo is told too: the piece as it is again, and one move fewer.
  runner->key(Key::U);
  const std::vector<std::string> undone = heardOver(2);
  // The rotation is a running count, so after an undo it may differ from the old number by whole
  // rounds. What has to match is the orientation.
  EXPECT_EQ(quarterTurns(tile.rotation), quarterTurns(before));
  ASSERT_EQ(undone.size(), 2U) << ::testing::PrintToString(undone);
  EXPECT_EQ(undone.back(), "0 moves");
}

TEST_F(ScreenReader, TheReadersFocusOnACellMovesTheCursorAndTheArrowsMoveItOn) {
  enter("Easy");
  ASSERT_TRUE(runner->focusCell(2, 4));
  runner->frame();
  Game& game = *board();
  ASSERT_TRUE(game.cursorShown());
  // The reader's bottom row 4 is the board's row 0, while the grid's cursor is a cell index: 4 * 3
  // + 2 = 14. One step left makes it 13, which is column 1 of the same row.
  EXPECT_EQ(game.cursorTile(), (TileIndex{2, 0}));
  EXPECT_EQ(grid()->cursor, 14);
  runner->key(Key::Left);
  runner->frame();
  EXPECT_EQ(grid()->cursor, 13);
  // Space turns the piece the focus is on.
  const std::int32_t before = tileAt(1, 4).rotation;
  runner->key(Key::Space);
  runner->frame();
  EXPECT_EQ(tileAt(1, 4).rotation, before + 1);
}

TEST_F(ScreenReader, ALevelIsSolvedAndLeftThroughTheTreeAlone) {
  enter("Easy");
  std::vector<std::string> heard = heardOver(1);
  // A copy, because the loops below run many frames and need the grid's size throughout.
  const AccessibleNode cells = *grid();
  // Built apart from the board on the screen: 3 matches the grid's columns and 1 the level just
  // entered. It supplies the number of turns each piece needs.
  const LevelPlan plan = *LevelPlan::build(3, 1);
  for (std::int32_t row = 0; row < cells.rows; ++row) {
    for (std::int32_t column = 0; column < cells.columns; ++column) {
      // A piece with zero taps is left alone. Every turn gets its own frame, so that its
      // announcements are kept in order in heard.
      for (std::int32_t t = 0; t < plan.tile(column, cells.rows - 1 - row).solutionTaps; ++t) {
        ASSERT_TRUE(runner->activateCell(column, row));
        const std::vector<std::string> more = heardOver(1);
        heard.insert(heard.end(), more.begin(), more.end());
      }
    }
  }
  const std::vector<std::string> more = heardOver(2);
  heard.insert(heard.end(), more.begin(), more.end());
  ASSERT_EQ(manager().gameState, GameState::Solved);
  EXPECT_TRUE(contains(heard, "Solved in " + std::to_string(manager().moves) + " moves")) << ::testing::PrintToString(heard);
  // rfind with position 0 matches only at the start of the string. The solve must be announced
  // once, not again in the frames after it.
  EXPECT_EQ(std::count_if(heard.begin(), heard.end(), [](const std::string& s) { return s.rfind("Solved", 0) == 0; }), 1);
  for (const AccessibleCell& cell : grid()->cells) EXPECT_NE(cell.name.find("full of water"), std::string::npos) << cell.name;

  ASSERT_TRUE(frame().accessibleOf("Next Button")->node.enabled);
  pressByName("Next level");
  // The next board slides in over a number of frames, so the words are searched for in a wide
  // window instead of being expected at once.
  EXPECT_TRUE(contains(heardOver(180), "Easy, level 2"));
  EXPECT_EQ(board()->level, 2);
}

TEST_F(ScreenReader, ABoardComingBackSaysItsLevelButNotTheMovesMadeBefore) {
  enter("Easy");
  ASSERT_TRUE(runner->activateCell(0, 0));
  runner->frame();
  ASSERT_TRUE(runner->activateCell(0, 0));
  runner->frame();
  pressByName("Menu");
  runner->frame();
  press("EasyButton");
  // The list must match exactly, so a spoken "2 moves" would fail here. The manager still holds
  // both moves: the count comes back with the board, but silently.
  EXPECT_EQ(heardOver(3), (std::vector<std::string>{"Easy, level 1"}));
  EXPECT_EQ(manager().moves, 2);
}

}  // namespace
}  // namespace tessarine
