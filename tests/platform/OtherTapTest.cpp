// The other tap of a TapRecognizer: a right click, or a long press held still for longer than a tap may last, which
// gives no tap when it is released; and what the secondary button leaves alone. And the mark tap: a middle click,
// or a click with Shift held.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/runtime/OrthographicCamera.h"
#include "platform/runtime/TapRecognizer.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiImage.h"
#include "platform/runtime/UiRect.h"

namespace tessarine {
namespace {

using testsupport::RuntimeFixture;

// A 540 x 960 screen looking at half-height 5: one world unit is 96 pixels; the tile's centre is at
// (366, 480), and a button sits at the bottom.
class OtherTap : public ::testing::Test, public RuntimeFixture {
 protected:
  OtherTap() {
    addScene("S", [this](Runtime& rt) {
      rt.createObject("Main Camera").add<OrthographicCamera>(5.0F);
      SceneObject& tile = rt.createObject("tile");
      recognizer_ = &tile.add<TapRecognizer>();
      tile.transform().setPosition({1, 0, 0});
      SceneObject& button = rt.createObject("button");
      button.add<UiRect>().place({0.5F, 0.0F}, {200, 100}, {0, 100});
      button.add<UiImage>();
      button.add<UiButton>().onPress([this] { ++presses_; });
    });
    runner().start("S");
    runner().frame();
    recognizer_->subscribe(this, [this](const TapEvent&) { ++taps_; });
    recognizer_->subscribeOtherTap(this, [this](const TapEvent& event) {
      ++otherTaps_;
      EXPECT_EQ(event.sender, &recognizer_->object());
    });
    recognizer_->subscribeMarkTap(this, [this](const TapEvent& event) {
      ++markTaps_;
      EXPECT_EQ(event.sender, &recognizer_->object());
    });
  }
  Vec2 buttonCentre() { return runner().runtime().find("button")->get<UiRect>()->screenRect().center(); }

  static constexpr Vec2 kTile{366, 480};
  TapRecognizer* recognizer_ = nullptr;
  int taps_ = 0;
  int otherTaps_ = 0;
  int markTaps_ = 0;
  int presses_ = 0;
};

TEST_F(OtherTap, AMiddleClickOrAShiftClickOnTheObjectIsTheMarkTapAlone) {
  runner().middleClick(kTile);
  runner().frame();
  runner().shiftClick(kTile);
  runner().frame();
  EXPECT_EQ(markTaps_, 2);
  EXPECT_EQ(taps_, 0);
  EXPECT_EQ(otherTaps_, 0);
  // Shift held on a long press marks once on release, and turns nothing while held.
  runner().runtime().input().queue({InputKind::PointerDown, kTile, PointerButton::Primary, Key::None, {true, false}});
  runner().frame();
  runner().runFor(static_cast<float>(kLongPressSeconds) + 0.1F);
  EXPECT_EQ(otherTaps_, 0);
  runner().runtime().input().queue({InputKind::PointerUp, kTile, PointerButton::Primary, Key::None, {true, false}});
  runner().frame();
  EXPECT_EQ(markTaps_, 3);
  EXPECT_EQ(taps_, 0);
  runner().tap(kTile);
  runner().frame();
  EXPECT_EQ(taps_, 1) << "a plain click still taps";
  EXPECT_EQ(markTaps_, 3);
  recognizer_->unsubscribe(this);
  runner().middleClick(kTile);
  runner().frame();
  EXPECT_EQ(markTaps_, 3) << "unsubscribed";
}

TEST_F(OtherTap, OnTheInterfaceAShiftClickPressesItsButtonAndAMiddleClickNothing) {
  runner().shiftClick(buttonCentre());
  runner().frame();
  EXPECT_EQ(presses_, 1);
  runner().middleClick(buttonCentre());
  runner().frame();
  EXPECT_EQ(presses_, 1);
  EXPECT_EQ(markTaps_, 0);
  // A middle click that moves off the object marks nothing.
  runner().runtime().input().queue({InputKind::PointerDown, kTile, PointerButton::Middle});
  runner().runtime().input().queue({InputKind::PointerUp, {kTile.x, kTile.y - 60}, PointerButton::Middle});
  runner().frame();
  EXPECT_EQ(markTaps_, 0);
}

TEST_F(OtherTap, ARightClickOnTheObjectIsTheOtherTapAndNoTap) {
  runner().rightClick(kTile);
  runner().frame();
  EXPECT_EQ(otherTaps_, 1);
  EXPECT_EQ(taps_, 0);
  // The secondary button is not the pointer a player holds.
  runner().runtime().input().queue({InputKind::PointerDown, kTile, PointerButton::Secondary});
  runner().frame();
  EXPECT_FALSE(runner().runtime().input().pointerHeld());
  runner().runtime().input().queue({InputKind::PointerUp, kTile, PointerButton::Secondary});
  runner().frame();
  EXPECT_EQ(otherTaps_, 2);
}

// One press at a time: a right click while the left button holds a piece neither ends that press nor
// is a tap of its own. The piece gets one tap, when the left button comes up.
TEST_F(OtherTap, ARightClickDuringALeftPressLeavesThatPressToItsOwnRelease) {
  Input& input = runner().runtime().input();
  input.queue({InputKind::PointerDown, kTile, PointerButton::Primary});
  runner().frame();
  input.queue({InputKind::PointerDown, kTile, PointerButton::Secondary});
  input.queue({InputKind::PointerUp, kTile, PointerButton::Secondary});
  runner().frame();
  EXPECT_EQ(taps_, 0) << "the right release ended the left press";
  EXPECT_EQ(otherTaps_, 0);
  EXPECT_TRUE(input.pointerHeld());
  input.queue({InputKind::PointerUp, kTile, PointerButton::Primary});
  runner().frame();
  EXPECT_EQ(taps_, 1);
  EXPECT_EQ(otherTaps_, 0);
}

TEST_F(OtherTap, ARightClickThatMovesOffOrLandsOnTheInterfaceDoesNothing) {
  runner().runtime().input().queue({InputKind::PointerDown, kTile, PointerButton::Secondary});
  runner().runtime().input().queue({InputKind::PointerUp, {kTile.x, kTile.y - 60}, PointerButton::Secondary});
  runner().frame();
  ASSERT_TRUE(runner().runtime().find("button"));
  runner().rightClick(runner().runtime().find("button")->get<UiRect>()->screenRect().center());
  runner().frame();
  EXPECT_EQ(otherTaps_, 0);
  EXPECT_EQ(presses_, 0) << "a right click presses no button";
}

TEST_F(OtherTap, ALongPressRaisesOnceWhileHeldAndItsReleaseIsNoTap) {
  runner().pointerDown(kTile);
  runner().frame();
  runner().runFor(static_cast<float>(kLongPressSeconds) - 0.05F);
  EXPECT_EQ(otherTaps_, 0);
  runner().runFor(0.1F);
  EXPECT_EQ(otherTaps_, 1);
  runner().runFor(1.0F);
  runner().pointerUp(kTile);
  runner().frame();
  EXPECT_EQ(otherTaps_, 1);
  EXPECT_EQ(taps_, 0);
  // The next quick press is a tap again.
  runner().tap(kTile);
  runner().frame();
  EXPECT_EQ(taps_, 1);
}

TEST_F(OtherTap, APressAsLongAsATapMayLastStaysATap) {
  runner().pointerDown(kTile);
  runner().frame();
  runner().runFor(static_cast<float>(kLongPressSeconds) - 0.05F);
  runner().pointerUp(kTile);
  runner().frame();
  EXPECT_EQ(taps_, 1);
  EXPECT_EQ(otherTaps_, 0);
}

// Released in the very frame in which it grows longer than a tap may last (a slow frame): the other tap.
TEST_F(OtherTap, APressThatEndsInTheFrameItGrowsLongIsTheOtherTap) {
  runner().pointerDown(kTile);
  runner().frame();
  runner().runFor(static_cast<float>(kLongPressSeconds) - 0.05F);
  runner().pointerUp(kTile);
  runner().frame(0.1F);
  EXPECT_EQ(otherTaps_, 1);
  EXPECT_EQ(taps_, 0);
}

TEST_F(OtherTap, APressThatWandersOrLeavesTheObjectIsNoLongPress) {
  const Vec2 aside{kTile.x + 60, kTile.y};  // further than a tap may move, still on the tile
  runner().pointerDown(kTile);
  runner().pointerMove(aside);
  runner().pointerMove(kTile);  // and back: it wandered all the same
  runner().frame();
  runner().runFor(1.0F);
  runner().pointerUp(kTile);
  runner().frame();
  EXPECT_EQ(otherTaps_, 0);
  EXPECT_EQ(taps_, 0);
}

TEST_F(OtherTap, UnsubscribingLeavesBothEvents) {
  recognizer_->unsubscribe(this);
  runner().rightClick(kTile);
  runner().frame();
  runner().tap(kTile);
  runner().frame();
  EXPECT_EQ(otherTaps_ + taps_, 0);
}

}  // namespace
}  // namespace tessarine
