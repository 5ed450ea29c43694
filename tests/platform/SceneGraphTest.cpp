// Transforms, the active-flag hierarchy and search by name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RuntimeFixture.h"

namespace tessarine {
namespace {

using testing::ElementsAre;
using testsupport::RuntimeFixture;

// Starts an empty scene first, so the tests create their objects in a running scene. Creation and
// enable hooks then run as soon as a component is attached, without waiting for a scene to be
// complete.
class SceneGraph : public ::testing::Test, public RuntimeFixture {
 protected:
  SceneGraph() {
    addScene("S", [](Runtime&) {});
    runner().start("S");
  }
};

// Turning by an angle leaves small rounding errors in the floats, so each axis is compared with a
// tolerance.
void expectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4F);
  EXPECT_NEAR(actual.y, expected.y, 1e-4F);
  EXPECT_NEAR(actual.z, expected.z, 1e-4F);
}

TEST_F(SceneGraph, WorldPositionFollowsTheParentsPlaceTurnAndScale) {
  SceneObject& board = runtime().createObject("board");
  board.transform().setPosition({10, 0, 0});
  board.transform().setLocalRotation(90.0F);
  board.transform().setLocalScale({2, 2, 1});
  SceneObject& tile = runtime().createObject("tile", &board);
  tile.transform().setLocalPosition({1, 0, 0});
  // Scale comes first, then the turn, then the parent's place: (1, 0, 0) doubled is (2, 0, 0),
  // turned by 90 degrees it is (0, 2, 0), and adding (10, 0, 0) gives (10, 2, 0).
  expectNear(tile.transform().position(), {10, 2, 0});
  EXPECT_FLOAT_EQ(tile.transform().rotation(), 90.0F);
  expectNear(tile.transform().lossyScale(), {2, 2, 1});

  tile.transform().setPosition({10, 4, 0});
  // The same steps backwards: (10, 4, 0) less the board's place is (0, 4, 0), turned back it is
  // (4, 0, 0), and halved it is (2, 0, 0).
  expectNear(tile.transform().localPosition(), {2, 0, 0});
  expectNear(tile.transform().inverseTransformPoint({10, 4, 0}), {0, 0, 0});
}

TEST_F(SceneGraph, ReparentingKeepsEitherTheLocalValuesOrTheWorldPlace) {
  SceneObject& board = runtime().createObject("board");
  board.transform().setPosition({0, 5, 0});
  board.transform().setLocalScale({0.5F, 0.5F, 1});

  SceneObject& keepsLocal = runtime().createObject("local");
  keepsLocal.transform().setPosition({1, 1, 0});
  keepsLocal.setParent(&board, false);
  expectNear(keepsLocal.transform().localPosition(), {1, 1, 0});
  // The local values stay, so the object moves in the world: x is 1 x 0.5 + 0 and y is 1 x 0.5 +
  // 5.
  expectNear(keepsLocal.transform().position(), {0.5F, 5.5F, 0});

  SceneObject& keepsWorld = runtime().createObject("world");
  keepsWorld.transform().setPosition({1, 1, 0});
  keepsWorld.setParent(&board, true);
  expectNear(keepsWorld.transform().position(), {1, 1, 0});
  // Keeping the world place covers the size too: under a parent of scale 0.5 the local scale has
  // to become 2.
  expectNear(keepsWorld.transform().lossyScale(), {1, 1, 1});

  keepsWorld.setParent(nullptr, true);
  expectNear(keepsWorld.transform().position(), {1, 1, 0});
  EXPECT_EQ(board.children().size(), 1U);
}

TEST_F(SceneGraph, ParentingThatWouldMakeALoopIsRefused) {
  SceneObject& a = runtime().createObject("a");
  SceneObject& b = runtime().createObject("b", &a);
  // b already hangs below a, so this would make a its own ancestor. The call leaves both links as
  // they were.
  a.setParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

TEST_F(SceneGraph, TranslateMovesByAWorldVectorAndRotateTurnsOnTopOfTheCurrentTurn) {
  SceneObject& parent = runtime().createObject("parent");
  parent.transform().setLocalRotation(90.0F);
  SceneObject& child = runtime().createObject("child", &parent);
  child.transform().translate({0, 1, 0});
  // The vector isn't turned by the parent; taken as a local move it would have ended at (-1, 0,
  // 0).
  expectNear(child.transform().position(), {0, 1, 0});
  child.transform().rotate(30.0F);
  child.transform().rotate(15.0F);
  EXPECT_FLOAT_EQ(child.transform().localRotation(), 45.0F);
  EXPECT_FLOAT_EQ(child.transform().rotation(), 135.0F);
}

TEST_F(SceneGraph, AnObjectIsActiveOnlyWhileAllItsParentsAre) {
  SceneObject& window = runtime().createObject("window");
  SceneObject& panel = runtime().createObject("panel", &window);
  SceneObject& button = runtime().createObject("button", &panel);
  probe(button, "button");
  runner().frame();
  journal.take();

  window.setActive(false);
  EXPECT_TRUE(button.activeSelf());
  EXPECT_FALSE(button.activeInHierarchy());
  EXPECT_EQ(runtime().find("button"), nullptr);
  // Switched off while the window is already off, so the button's state doesn't change and no hook
  // runs. The same holds when the window comes back while the panel is still off.
  panel.setActive(false);
  window.setActive(true);
  EXPECT_FALSE(button.activeInHierarchy());
  panel.setActive(true);
  EXPECT_TRUE(button.activeInHierarchy());
  EXPECT_EQ(runtime().find("button"), &button);
  // Four switches give two entries, because the hooks follow changes of the button's combined
  // state and not each setActive call above it.
  EXPECT_THAT(journal.take(), ElementsAre("button:disable", "button:enable"));
}

TEST_F(SceneGraph, FindReturnsTheFirstActiveObjectOfThatName) {
  SceneObject& first = runtime().createObject("Share Logo");
  SceneObject& second = runtime().createObject("Share Logo");
  EXPECT_EQ(runtime().find("Share Logo"), &first);
  // An inactive object is passed over, so the search goes on to the next one with the same name.
  first.setActive(false);
  EXPECT_EQ(runtime().find("Share Logo"), &second);
  EXPECT_EQ(runtime().find("nothing"), nullptr);
}

TEST_F(SceneGraph, ComponentsAreFoundByTypeOnTheObjectAndBelow) {
  SceneObject& parent = runtime().createObject("parent");
  SceneObject& child = runtime().createObject("child", &parent);
  auto& p = probe(child, "p");
  // get() looks at the object itself only, while findInChildren() also searches below it. As the
  // last check shows, get() accepts a base type as well.
  EXPECT_EQ(parent.get<testsupport::Probe>(), nullptr);
  EXPECT_EQ(parent.findInChildren<testsupport::Probe>(), &p);
  EXPECT_EQ(child.get<Component>(), &p);
}

// Freed objects are made new again for later ones: nothing of the old object may show through.
TEST_F(SceneGraph, AnObjectMadeAfterOthersWereFreedStartsFresh) {
  std::vector<SceneObject*> freed;
  for (int i = 0; i < 3; ++i) {
    SceneObject& old = runtime().createObject("old tile");
    SceneObject& plug = runtime().createObject("old plug", &old);
    // Every property set here differs from its default, so anything left over in a later object
    // would show in the checks below.
    old.transform().setLocalPosition({3.0F, 4.0F, 5.0F});
    old.transform().setLocalRotation(90.0F);
    old.transform().setLocalScale({2.0F, 2.0F, 1.0F});
    plug.setActive(false);
    old.keepAcrossSceneChanges();
    probe(old, "old");
    probe(plug, "plug");
    freed.push_back(&old);
    freed.push_back(&plug);
    // Only the parent is destroyed; the plug goes with it at the end of the frame.
    old.destroy();
  }
  runner().frame();
  journal.take();
  // Serials keep rising even when objects are made new again, so this one is a lower bound for all
  // that follow. The marker has no probe and adds nothing to the journal.
  const std::uint64_t lastSerial = runtime().createObject("marker").serial();

  // Six objects, as many as were freed above: three rounds of a tile and its plug.
  for (int i = 0; i < 6; ++i) {
    SceneObject& made = runtime().createObject("new " + std::to_string(i));
    EXPECT_EQ(made.name(), "new " + std::to_string(i));
    EXPECT_GT(made.serial(), lastSerial);
    EXPECT_TRUE(made.activeSelf());
    EXPECT_TRUE(made.activeInHierarchy());
    EXPECT_FALSE(made.destroyRequested());
    EXPECT_FALSE(made.keptAcrossSceneChanges());
    EXPECT_EQ(made.parent(), nullptr);
    EXPECT_TRUE(made.children().empty());
    EXPECT_TRUE(made.components().empty());
    EXPECT_EQ(made.get<testsupport::Probe>(), nullptr);
    expectNear(made.transform().position(), {0.0F, 0.0F, 0.0F});
    EXPECT_FLOAT_EQ(made.transform().rotation(), 0.0F);
    expectNear(made.transform().lossyScale(), {1.0F, 1.0F, 1.0F});
    // Attached last, because the checks above need an object without components.
    probe(made, "new");
  }
  runner().frame();
  // The new components get their own hooks, once each; nothing reaches the freed ones.
  std::vector<std::string> expected;
  // Create and enable come in pairs, one pair for each probe call in the loop. The frame then runs
  // all six starts before the first of the six frame hooks.
  for (int i = 0; i < 6; ++i) expected.insert(expected.end(), {"new:create", "new:enable"});
  expected.insert(expected.end(), 6, "new:start");
  expected.insert(expected.end(), 6, "new:frame");
  EXPECT_EQ(journal.take(), expected);
}

}  // namespace
}  // namespace tessarine
