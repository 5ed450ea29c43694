// Taps on scene objects, presses on buttons, the back key and pointer enter and exit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/runtime/OrthographicCamera.h"
#include "platform/runtime/SpriteNode.h"
#include "platform/runtime/TapRecognizer.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiImage.h"
#include "platform/runtime/UiPointerListener.h"
#include "platform/runtime/UiRect.h"
#include "platform/runtime/UiText.h"

namespace tessarine {
namespace {

using testsupport::RuntimeFixture;

// Samples the input from inside the frame step, where a component would read it. seen gains one
// entry per frame, while held keeps only the latest answer.
class BackKeyReader : public Component {
 public:
  std::vector<bool> seen;
  bool held = false;

 protected:
  void onFrame() override {
    seen.push_back(runtime().input().backKeyPressed());
    held = runtime().input().pointerHeld();
  }
};

class HoverListener : public UiPointerListener {
 public:
  std::vector<std::string> events;
  void onPointerEnter() override { events.push_back("enter"); }
  void onPointerExit() override { events.push_back("exit"); }
};

// A 540 x 960 screen looking at half-height 5: one world unit is 96 pixels, the origin at (270, 480).
class Input : public ::testing::Test, public RuntimeFixture {
 protected:
  // The pointers to the tile, button and reader are filled in by the scene builder, so the scene
  // is started and run for one frame before they are used to subscribe. That frame also leaves one
  // entry in the reader's list before a test body begins.
  Input() {
    addScene("S", [this](Runtime& rt) {
      rt.createObject("Main Camera").add<OrthographicCamera>(5.0F);
      tile_ = &rt.createObject("tile");
      tile_->add<TapRecognizer>();
      tile_->transform().setPosition({1, 0, 0});
      SceneObject& button = rt.createObject("button");
      // Placed from the middle of the bottom edge: the centre is at x = 540 * 0.5 = 270 and y = 0
      // + 100, so half of 200 x 100 on either side gives x 170..370 and y 50..150.
      button.add<UiRect>().place({0.5F, 0.0F}, {200, 100}, {0, 100});
      button.add<UiImage>();
      button_ = &button.add<UiButton>();
      SceneObject& label = rt.createObject("label", &button);
      label.add<UiRect>().stretch();
      label.add<UiText>("Next", 30.0F);
      reader_ = &rt.createObject("reader").add<BackKeyReader>();
    });
    runner().start("S");
    runner().frame();
    // The subscription is keyed by the fixture's address; the same key takes it away again in the
    // unsubscribe test.
    tile_->get<TapRecognizer>()->subscribe(this, [this](const TapEvent& event) {
      ++taps_;
      EXPECT_EQ(event.sender, tile_);
    });
    button_->onPress([this] { ++presses_; });
  }

  SceneObject* tile_ = nullptr;
  UiButton* button_ = nullptr;
  BackKeyReader* reader_ = nullptr;
  int taps_ = 0;
  int presses_ = 0;
};

TEST_F(Input, TapOnAnObjectReachesItsSubscribers) {
  // 96 pixels right of the origin is world x 1, the tile's centre.
  runner().tap({270 + 96, 480});
  runner().frame();
  EXPECT_EQ(taps_, 1);
  runner().tap({270, 480});  // beside the tile
  runner().frame();
  EXPECT_EQ(taps_, 1);
}

TEST_F(Input, PressAndReleaseFarApartOrSlowlyIsNoTap) {
  // The first press comes up 40 pixels from where it went down. The second stays in place, but a
  // whole second passes in one frame between down and up.
  runner().pointerDown({366, 480});
  runner().pointerUp({366, 440});
  runner().frame();
  runner().pointerDown({366, 480});
  runner().frame();
  runner().frame(1.0F);
  runner().pointerUp({366, 480});
  runner().frame();
  EXPECT_EQ(taps_, 0);
}

// Two thumbs: each finger that goes down and up on a piece taps it, whatever the other does meanwhile.
TEST_F(Input, EachFingerTapsOnItsOwn) {
  // World x -1 lands at pixel 270 - 96 = 174, so the two tiles lie on either side of the centre.
  SceneObject& other = runtime().createObject("other tile");
  other.add<TapRecognizer>();
  other.transform().setPosition({-1, 0, 0});
  int otherTaps = 0;
  other.get<TapRecognizer>()->subscribe(this, [&otherTaps](const TapEvent&) { ++otherTaps; });
  // Queues straight into the runtime's input because each event here needs its own pointer number,
  // while the runner's calls in these tests pass only a position.
  const auto finger = [this](InputKind kind, int pointer, Vec2 at) {
    InputEvent event;
    event.kind = kind;
    event.position = at;
    event.pointer = pointer;
    runtime().input().queue(event);
  };
  finger(InputKind::PointerDown, 0, {366, 480});
  runner().frame();
  // The second finger goes down and up over two frames while the first is still down, so its
  // release has to be matched by pointer number and not by the latest press.
  finger(InputKind::PointerDown, 1, {174, 480});
  runner().frame();
  finger(InputKind::PointerUp, 1, {174, 480});
  runner().frame();
  EXPECT_EQ(otherTaps, 1);
  EXPECT_TRUE(reader_->held) << "the first finger is still down";
  finger(InputKind::PointerUp, 0, {366, 480});
  runner().frame();
  EXPECT_EQ(taps_, 1);
  EXPECT_FALSE(reader_->held);
  // A finger that slides away taps nothing; the other still taps.
  finger(InputKind::PointerDown, 0, {366, 480});
  // All five events are handled in one frame. Finger 1 slides 180 pixels and adds nothing, so
  // otherTaps stays at 1, while finger 0 takes taps_ from 1 to 2.
  finger(InputKind::PointerDown, 1, {174, 480});
  finger(InputKind::PointerMove, 1, {174, 300});
  finger(InputKind::PointerUp, 1, {174, 300});
  finger(InputKind::PointerUp, 0, {366, 480});
  runner().frame();
  EXPECT_EQ(taps_, 2);
  EXPECT_EQ(otherTaps, 1);
}

TEST_F(Input, UnsubscribedHandlerHearsNothing) {
  // Removal goes by the key given to subscribe, which the constructor set to this.
  tile_->get<TapRecognizer>()->unsubscribe(this);
  runner().tap({366, 480});
  runner().frame();
  EXPECT_EQ(taps_, 0);
}

TEST_F(Input, ButtonPressRunsItsBindingsOnlyWhileInteractable) {
  ASSERT_TRUE(runner().tapUi("button"));
  runner().frame();
  EXPECT_EQ(presses_, 1);
  button_->interactable = false;
  // This tap is aimed at the label, a child stretched over the button, so the count staying at 1
  // also covers a press that lands on the button's child.
  runner().tapUi("label");
  runner().frame();
  EXPECT_EQ(presses_, 1);
  // A button that is off looks off: its picture and label are dimmed.
  const RecordedUi* image = runner().lastFrame().uiElement("button", UiDraw::Kind::Image);
  // The recorded elements must come from a frame run after interactable was cleared; the picture
  // is checked by its alpha and the label by its red channel.
  const RecordedUi* text = runner().lastFrame().uiElement("label", UiDraw::Kind::Text);
  // Both pointers are checked first because the lines below dereference them.
  ASSERT_TRUE(image && text);
  EXPECT_LT(image->color.a, 1.0F);
  EXPECT_LT(text->color.r, 1.0F);
}

TEST_F(Input, UserInterfaceShieldsTheWorldBelowIt) {
  // Put the tile right under the button: the press goes to the button only.
  const OrthographicCamera* camera = runtime().mainCamera();
  // The button's centre is (270, 100), which is world (0, (100 - 480) / 96), about (0, -3.96). The
  // tile then shares the pixel that is tapped.
  const Vec2 center = button_->object().get<UiRect>()->screenRect().center();
  tile_->transform().setPosition(camera->screenToWorld(center));
  runner().tap(center);
  runner().frame();
  EXPECT_EQ(presses_, 1);
  EXPECT_EQ(taps_, 0);
}

TEST_F(Input, BackKeyCountsOnlyInTheFrameItWentDown) {
  runner().back();
  runner().frame();
  runner().frame();
  // The first false is from the constructor's frame, the true from the frame after the key press,
  // and the last false from a frame with no new press.
  EXPECT_EQ(reader_->seen, (std::vector<bool>{false, true, false}));
}

TEST_F(Input, PointerHeldBetweenPressAndRelease) {
  // The point (10, 10) is on neither the tile nor the button, so being held does not depend on
  // hitting anything.
  runner().pointerDown({10, 10});
  runner().frame();
  EXPECT_TRUE(reader_->held);
  runner().pointerUp({10, 10});
  runner().frame();
  EXPECT_FALSE(reader_->held);
}

TEST_F(Input, PointerEnterAndExitFollowTheElementsRectangle) {
  SceneObject& title = runtime().createObject("title");
  // Hung from the middle of the top edge: the centre is (270, 960 - 100 = 860), covering x
  // 120..420 and y 810..910.
  title.add<UiRect>().place({0.5F, 1.0F}, {300, 100}, {0, -100});
  auto& listener = title.add<HoverListener>();
  const Vec2 inside = title.get<UiRect>()->screenRect().center();
  runner().pointerDown(inside);
  // Still inside, so no second enter may follow. The next move leaves the rectangle; all three
  // events share one frame, so each has to be handled in turn and not just the last position.
  runner().pointerMove({inside.x + 10, inside.y});
  runner().pointerMove({10, 10});
  runner().frame();
  EXPECT_EQ(listener.events, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(Input, CameraProjectsWorldPointsToPixelsFromTheBottomEdge) {
  const OrthographicCamera* camera = runtime().mainCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->aspect(), 540.0F / 960.0F);
  const Vec3 top = camera->worldToScreen({0, 5, 0});
  EXPECT_FLOAT_EQ(top.x, 270.0F);
  EXPECT_FLOAT_EQ(top.y, 960.0F);
  // The half-width is 5 * 540 / 960 = 2.8125 units, so this point is the bottom-left corner of the
  // screen.
  const Vec3 corner = camera->worldToScreen({-2.8125F, -5, 0});
  EXPECT_NEAR(corner.x, 0.0F, 1e-3F);
  EXPECT_NEAR(corner.y, 0.0F, 1e-3F);
  // The way back: (366 - 270) / 96 = 1.
  const Vec3 back = camera->screenToWorld({366, 480});
  EXPECT_NEAR(back.x, 1.0F, 1e-5F);
}

TEST_F(Input, RectangleCornersComeInWorldUnitsInTheirFixedOrder) {
  // The corners are projected back to pixels, so they can be compared with the rectangle the
  // button was placed at.
  auto corners = button_->object().get<UiRect>()->worldCorners();
  const OrthographicCamera* camera = runtime().mainCamera();
  // bottom-left, top-left, top-right, bottom-right; the button spans y 50..150 pixels, x 170..370.
  EXPECT_NEAR(camera->worldToScreen(corners[0]).x, 170.0F, 1e-3F);
  EXPECT_NEAR(camera->worldToScreen(corners[0]).y, 50.0F, 1e-3F);
  EXPECT_NEAR(camera->worldToScreen(corners[1]).y, 150.0F, 1e-3F);
  EXPECT_NEAR(camera->worldToScreen(corners[2]).x, 370.0F, 1e-3F);
  EXPECT_NEAR(camera->worldToScreen(corners[3]).y, 50.0F, 1e-3F);
}

}  // namespace
}  // namespace tessarine
