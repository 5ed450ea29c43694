// The runtime's draw step marks what changed in each slot since the last frame drawn, in one place, for
// every backend to draw from; the headless record is written from the marks.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "RuntimeFixture.h"
#include "platform/runtime/OrthographicCamera.h"
#include "platform/runtime/SpriteNode.h"
#include "platform/runtime/UiImage.h"
#include "platform/runtime/UiRect.h"
#include "platform/runtime/UiText.h"

namespace tessarine {
namespace {

using testsupport::RuntimeFixture;

// A camera over a background, two tiles, a panel and a label: slots 0 to 2 of the sprites, 0 and 1 of
// the interface.
struct Board {
  // These point at objects the scene owns, so one is of no use once its object is destroyed. The
  // background and the other tile have no pointer here and are looked up by name.
  SceneObject* camera = nullptr;
  SceneObject* tile = nullptr;
  SpriteNode* tileNode = nullptr;
  UiImage* panel = nullptr;
  UiText* label = nullptr;
};

// SetUp draws one frame of the board, so the next frame a test draws is compared with a known one
// and its marks show just what the test changed.
class DrawMarks : public ::testing::Test, public RuntimeFixture {
 protected:
  void SetUp() override {
    addScene("Board", [this](Runtime& rt) {
      // The builder runs again when the scene is loaded again; clearing first leaves no pointer to
      // an object of the scene before.
      board = {};
      board.camera = &rt.createObject("camera");
      board.camera->add<OrthographicCamera>(5.0F);
      // Order -10 lies below the tiles' order 1, which puts the background in sprite slot 0.
      rt.createObject("background").add<SpriteNode>(rt.sprite("background"), -10);
      board.tile = &rt.createObject("tile");
      board.tile->transform().setPosition({1, 0, 0});
      board.tileNode = &board.tile->add<SpriteNode>(rt.sprite("tiles/ns"), 1);
      SceneObject& other = rt.createObject("other tile");
      other.transform().setPosition({2, 0, 0});
      other.add<SpriteNode>(rt.sprite("tiles/ne"), 1);
      SceneObject& panel = rt.createObject("panel");
      panel.add<UiRect>().place({0.5F, 0.5F}, {200, 100}, {0, 0});
      // Starts without a picture, so that giving it one later is a change to be marked.
      board.panel = &panel.add<UiImage>(Sprite{});
      SceneObject& label = rt.createObject("label");
      label.add<UiRect>().place({0.5F, 1.0F}, {400, 60}, {0, -50});
      board.label = &label.add<UiText>("level 7", 36.0F);
    });
    runner().start("Board");
    runner().frame();
  }

  // Draws one frame and returns the runner's record of it. Finish reading one record before
  // calling this again, since the reference is to whichever frame was last.
  const FrameRecord& frame() {
    runner().frame();
    return runner().lastFrame();
  }

  Board board;
};

TEST_F(DrawMarks, TheFirstFrameIsMarkedEverywhere) {
  restart();
  // Called by hand to register the scene on the restarted runtime, start it and draw the frame
  // under test.
  SetUp();
  // SetUp's own first frame: recorded from the marks, so the record holds everything.
  const FrameRecord& first = runner().lastFrame();
  EXPECT_TRUE(first.marks.everything);
  ASSERT_EQ(first.sprites.size(), 3U);
  EXPECT_EQ(first.sprites[1].object, "tile");
  EXPECT_EQ(*first.textOf("label"), "level 7");
}

TEST_F(DrawMarks, NothingChangedLeavesNoMarks) {
  const FrameRecord& still = frame();
  EXPECT_FALSE(still.marks.everything);
  EXPECT_TRUE(still.marks.none(still.sprites.size()));
  // The slot from which every sprite upward is unmarked, that is, one past the highest marked
  // slot. With no sprite marked it is 0: the whole stack is still.
  EXPECT_EQ(still.marks.firstStillSprite, 0U);
  EXPECT_FALSE(still.marks.anyUi);
  for (std::uint8_t mark : still.marks.sprites) EXPECT_EQ(mark, 0);
  for (std::uint8_t mark : still.marks.ui) EXPECT_EQ(mark, 0);
}

// One change to the board and the exact marks expected in the three slots it can touch; 0 means
// the slot must stay unmarked.
struct Change {
  const char* what;
  std::function<void(Board&, Runtime&)> apply;
  std::uint8_t tileMarks;   // sprite slot 1
  std::uint8_t panelMarks;  // interface slot 0
  std::uint8_t labelMarks;  // interface slot 1
};

// GoogleTest finds this by argument-dependent lookup and shows the name when it prints the
// parameter, instead of the struct's raw bytes.
void PrintTo(const Change& change, std::ostream* out) { *out << change.what; }

// DrawMarks is already a Test, so the parameter comes from WithParamInterface; TestWithParam would
// bring in a second Test base.
class AMarkedChange : public DrawMarks, public ::testing::WithParamInterface<Change> {};

// Each change marks its own slot with its own bits, and nothing else.
TEST_P(AMarkedChange, MarksItsSlotAlone) {
  const Change& change = GetParam();
  change.apply(board, runtime());
  const FrameRecord& marked = frame();
  // The slots are read from the raw vectors below, which say which bits changed only while the
  // frame is not marked as a whole.
  ASSERT_FALSE(marked.marks.everything) << change.what;
  EXPECT_EQ(marked.marks.sprites.at(0), 0) << change.what;
  EXPECT_EQ(marked.marks.sprites.at(1), change.tileMarks) << change.what;
  EXPECT_EQ(marked.marks.sprites.at(2), 0) << change.what;
  EXPECT_EQ(marked.marks.ui.at(0), change.panelMarks) << change.what;
  EXPECT_EQ(marked.marks.ui.at(1), change.labelMarks) << change.what;
  EXPECT_EQ(marked.marks.anyUi, change.panelMarks != 0 || change.labelMarks != 0) << change.what;
  // Slot 1 is the only sprite slot changed here, so the still sprites begin at slot 2 when the
  // tile is marked and at 0 when only the interface is.
  EXPECT_EQ(marked.marks.firstStillSprite, change.tileMarks != 0 ? 2U : 0U) << change.what;
  // A frame later nothing changed any more.
  const FrameRecord& after = frame();
  // The changed value stays in place but the mark does not: marks tell the difference between one
  // drawn frame and the next, not from the start.
  EXPECT_TRUE(after.marks.none(after.sprites.size())) << change.what;
}

// Each row starts from a fresh board. The order row sets the tile from 1 to 0, still between the
// background at -10 and the other tile at 1, so it keeps slot 1 and is marked reassigned without
// shifting a neighbour.
INSTANTIATE_TEST_SUITE_P(
    Changes, AMarkedChange,
    ::testing::Values(Change{"tile moved",
                             [](Board& b, Runtime&) {
                               // At 96 pixels to a unit this is 0.96 of a pixel, and even so small
                               // a step must be marked.
                               b.tile->transform().translate({0.01F, 0, 0});
                             },
                             kMoved, 0, 0},
                      Change{"tile scaled",
                             [](Board& b, Runtime&) {
                               // A change of scale has no bit of its own and is reported as
                               // kMoved, unlike a rotation, which has kTurned.
                               b.tile->transform().setLocalScale({2, 2, 1});
                             },
                             kMoved, 0, 0},
                      Change{"tile turned", [](Board& b, Runtime&) { b.tile->transform().rotate(1.0F); }, kTurned, 0, 0},
                      Change{"tile tinted",
                             [](Board& b, Runtime&) {
                               b.tileNode->tint = {1, 1, 1, 0.5F};
                             },
                             kTinted, 0, 0},
                      Change{"tile's picture swapped", [](Board& b, Runtime& rt) { b.tileNode->sprite = rt.sprite("tiles/ew"); }, kSwapped,
                             0, 0},
                      Change{"tile's order changed in its place", [](Board& b, Runtime&) { b.tileNode->order = 0; }, kReassigned, 0, 0},
                      Change{"panel's colour",
                             [](Board& b, Runtime&) {
                               b.panel->color = {0.2F, 0.2F, 0.2F, 1};
                             },
                             0, kTinted, 0},
                      Change{"panel given a picture", [](Board& b, Runtime& rt) { b.panel->sprite = rt.sprite("panel"); }, 0, kSwapped, 0},
                      Change{"label's words", [](Board& b, Runtime&) { b.label->text = "level 8"; }, 0, 0, kReworded},
                      Change{"label made bold", [](Board& b, Runtime&) { b.label->bold = true; }, 0, 0, kRestyled},
                      Change{"label's colour",
                             [](Board& b, Runtime&) {
                               b.label->color = {1, 0, 0, 1};
                             },
                             0, 0, kTinted}));

TEST_F(DrawMarks, ACameraThatMovesMovesEverySpriteButNotTheInterface) {
  // No sprite's own transform is touched: the marks must come from where the sprites land on the
  // screen, so even the background is marked.
  board.camera->transform().translate({0, 0.5F, 0});
  const FrameRecord& moved = frame();
  for (std::uint8_t mark : moved.marks.sprites) EXPECT_EQ(mark, kMoved);
  EXPECT_FALSE(moved.marks.anyUi);
  // The record's screen places follow the camera: the tile is half a unit lower on the screen.
  EXPECT_NEAR(moved.sprite("tile")->pixelCenter.y, 480.0F - 0.5F * 96.0F, 1e-3F);
}

TEST_F(DrawMarks, TheStillSpritesAboveAMovingBackgroundAreFound) {
  runtime().find("background")->transform().rotate(0.1F);
  const FrameRecord& turning = frame();
  EXPECT_EQ(turning.marks.sprites[0], kTurned);
  // Only slot 0 turned, so slots 1 and 2 form the still run above it.
  EXPECT_EQ(turning.marks.firstStillSprite, 1U);
}

TEST_F(DrawMarks, ASpriteThatGoesShiftsTheSlotsAboveIt) {
  board.tile->setActive(false);
  const FrameRecord& fewer = frame();
  // The previous frame's sprite count. Compared with the two sprites left, it tells that the top
  // slot has emptied, which no mark on a remaining slot can say.
  EXPECT_EQ(fewer.marks.spritesBefore, 3U);
  ASSERT_EQ(fewer.sprites.size(), 2U);
  // The other tile now draws in the tile's slot: another object, place and picture.
  EXPECT_EQ(fewer.marks.sprites[1], kMoved | kSwapped | kReassigned);
  EXPECT_EQ(fewer.sprites[1].object, "other tile");
  EXPECT_EQ(fewer.sprites[1].sprite, "tiles/ne");
  EXPECT_NEAR(fewer.sprites[1].position.x, 2.0F, 1e-5F);
}

// An object freed at the end of a frame may be made anew at the same address, drawing the same: the
// slot is marked reassigned, and the record names the new object.
TEST_F(DrawMarks, AnObjectMadeAnewInTheSameSlotIsMarkedReassigned) {
  // The other tile goes first, so that nothing moves down into slot 1 when the tile goes and the
  // new tile is the next to draw there.
  runtime().find("other tile")->destroy();
  frame();
  board.tile->destroy();
  frame();
  SceneObject& again = runtime().createObject("new tile");
  // Place, picture and order repeat the first tile's, so comparing what is drawn could not tell
  // the two objects apart.
  again.transform().setPosition({1, 0, 0});
  again.add<SpriteNode>(runtime().sprite("tiles/ns"), 1);
  const FrameRecord& renewed = frame();
  ASSERT_EQ(renewed.sprites.size(), 2U);
  // Only this bit is asked for; whether others are set as well is left open.
  EXPECT_NE(renewed.marks.sprites[1] & kReassigned, 0);
  EXPECT_EQ(renewed.sprites[1].object, "new tile");
}

// A change that belongs to no single slot. It is given the fixture rather than the board, because
// some rows need the runner or its display.
struct Whole {
  const char* what;
  std::function<void(RuntimeFixture&)> apply;
};

void PrintTo(const Whole& change, std::ostream* out) { *out << change.what; }

class AChangeOfEverything : public DrawMarks, public ::testing::WithParamInterface<Whole> {};

// Nothing of the last frame is kept: every slot counts as marked with every bit.
TEST_P(AChangeOfEverything, MarksEverything) {
  GetParam().apply(*this);
  const FrameRecord& anew = frame();
  EXPECT_TRUE(anew.marks.everything) << GetParam().what;
  // Read through the accessors, not the vectors: they answer kEverything for a slot while the
  // whole frame is marked.
  EXPECT_EQ(anew.marks.sprite(1), kEverything) << GetParam().what;
  EXPECT_EQ(anew.marks.element(1), kEverything) << GetParam().what;
  // The words did not change, yet they must be in the record, which has nothing older to lean on.
  EXPECT_EQ(*anew.textOf("label"), "level 7") << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, AChangeOfEverything,
    ::testing::Values(Whole{"the same scene loaded again",
                            [](RuntimeFixture& f) {
                              f.runtime().loadScene("Board");
                              // One frame passes after the load is asked for; the frame the test
                              // then draws must still be marked as a whole.
                              f.runner().frame();
                            }},
                      Whole{"the screen resized", [](RuntimeFixture& f) { f.runner().platform().display.resize(600, 960); }},
                      Whole{"the background colour",
                            [](RuntimeFixture& f) {
                              // The colour shows wherever no sprite covers it, so no slot's mark
                              // could stand for the change.
                              f.runtime().find("camera")->get<OrthographicCamera>()->background = {0.1F, 0.1F, 0.1F, 1};
                            }},
                      Whole{"frames the backend did not look at", [](RuntimeFixture& f) {
                              // The frame drawn with recording off goes unseen, so marks made
                              // against it would not describe the step from the last frame the
                              // backend did see. Recording is on again before the test draws its
                              // own frame.
                              f.runner().platform().display.setRecording(false);
                              f.runner().frame();
                              f.runner().platform().display.setRecording(true);
                            }}));

}  // namespace
}  // namespace tessarine
