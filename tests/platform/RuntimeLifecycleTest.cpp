// The lifecycle contract of docs/runtime.md: hooks and their order, templates, destruction and scene changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/runtime/Template.h"

namespace tessarine {
namespace {

using testing::ElementsAre;
using testsupport::Probe;
using testsupport::RuntimeFixture;

// The probes write "label:hook" entries to the fixture's journal. take() hands over what has
// gathered since the last take, so each expectation covers only the steps just before it.
class RuntimeLifecycle : public ::testing::Test, public RuntimeFixture {};

// Creation hooks reach all objects of the scene before the first enable hook, so an enable hook
// may count on the others having been created. Start hooks wait for the first frame, and all of
// them come before any frame hook.
TEST_F(RuntimeLifecycle, SceneCreatesEverythingBeforeEnablingAndStartsInCreationOrder) {
  addScene("S", [this](Runtime& rt) {
    SceneObject& a = rt.createObject("a");
    probe(a, "a");
    SceneObject& b = rt.createObject("b", &a);
    probe(b, "b");
    SceneObject& hidden = rt.createObject("hidden");
    // Switched off while the scene is still being built, so the probe gets its create hook but
    // neither enable, start nor frame.
    hidden.setActive(false);
    probe(hidden, "hidden");
  });
  runner().start("S");
  EXPECT_THAT(journal.take(), ElementsAre("a:create", "b:create", "hidden:create", "a:enable", "b:enable"));

  runner().frame();
  EXPECT_THAT(journal.take(), ElementsAre("a:start", "b:start", "a:frame", "b:frame"));
  runner().frame();
  EXPECT_THAT(journal.take(), ElementsAre("a:frame", "b:frame"));
}

TEST_F(RuntimeLifecycle, InactiveObjectStartsOnTheFirstFrameItIsActive) {
  SceneObject* hidden = nullptr;
  addScene("S", [&](Runtime& rt) {
    hidden = &rt.createObject("hidden");
    hidden->setActive(false);
    probe(*hidden, "hidden");
  });
  runner().start("S");
  runner().frames(3);
  // Three frames pass without a start entry: the start hook waits for the object to become active
  // and isn't used up by frames spent inactive.
  EXPECT_THAT(journal.take(), ElementsAre("hidden:create"));

  hidden->setActive(true);
  EXPECT_THAT(journal.take(), ElementsAre("hidden:enable"));
  runner().frame();
  // Switching off and on between two frames runs disable and enable at once, inside setActive. The
  // start hook isn't repeated, because it belongs to the component's first active frame and not to
  // each enabling.
  hidden->setActive(false);
  hidden->setActive(true);
  runner().frame();
  EXPECT_THAT(journal.take(), ElementsAre("hidden:start", "hidden:frame", "hidden:disable", "hidden:enable", "hidden:frame"));
}

TEST_F(RuntimeLifecycle, CloneReturnsWithCreationHooksRunAndStartsBeforeItsFirstStep) {
  // The function given to the template runs anew for each clone and fills in the new root object.
  Template recipe("clone", [this](SceneObject& root) { probe(root, "clone"); });
  SceneObject* made = nullptr;
  addScene("S", [&](Runtime& rt) {
    Probe& spawner = probe(rt.createObject("spawner"), "spawner");
    spawner.whenFrame = [&] {
      // The hook runs in every frame; without this guard the second frame would make another clone
      // and add its entries to the journal.
      if (made) return;
      made = &rt.clone(recipe, {1, 2, 0}, 90.0F);
      // Written after clone() returns, so its place behind "clone:enable" shows that both creation
      // hooks ran inside the call.
      journal.add("cloned");
    };
  });
  runner().start("S");
  runner().frame();
  EXPECT_THAT(journal.take(),
              ElementsAre("spawner:create", "spawner:enable", "spawner:start", "spawner:frame", "clone:create", "clone:enable", "cloned"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform().position(), (Vec3{1, 2, 0}));
  EXPECT_FLOAT_EQ(made->transform().rotation(), 90.0F);

  runner().frame();
  // The clone was made while frame hooks were running, so it got no frame hook then. One frame
  // later its start runs ahead of every frame hook, the spawner's included.
  EXPECT_THAT(journal.take(), ElementsAre("clone:start", "spawner:frame", "clone:frame"));
}

TEST_F(RuntimeLifecycle, CloneDuringAFirstFrameHookStartsAndStepsInTheSameFrame) {
  Template board("board", [this](SceneObject& root) { probe(root, "board"); }, {0, 0, 0});
  addScene("S", [&](Runtime& rt) {
    Probe& bootstrap = probe(rt.createObject("bootstrap"), "bootstrap");
    // Cloning from a start hook differs from cloning in a frame hook: the pass that runs the start
    // hooks still picks up the new object, so the board starts and steps in the frame that made
    // it.
    bootstrap.whenStarted = [&] { rt.clone(board); };
  });
  runner().start("S");
  journal.take();
  runner().frame();
  EXPECT_THAT(journal.take(),
              ElementsAre("bootstrap:start", "board:create", "board:enable", "board:start", "bootstrap:frame", "board:frame"));
}

TEST_F(RuntimeLifecycle, NestedTemplatesRunEveryCreationHookBeforeTheCloneReturns) {
  Template leaf("leaf", [this](SceneObject& root) { probe(root, "leaf"); });
  Template tree("tree", [&](SceneObject& root) {
    probe(root, "tree");
    // Each inner clone is complete, hooks included, before the outer function returns. The tree's
    // own hooks wait for that return, so "tree:create" comes after both leaves although its probe
    // was attached first.
    for (int i = 0; i < 2; ++i) root.runtime().clone(leaf, &root);
  });
  addScene("S", [](Runtime&) {});
  runner().start("S");
  SceneObject& made = runtime().clone(tree);
  EXPECT_EQ(made.children().size(), 2U);
  EXPECT_THAT(journal.take(), ElementsAre("leaf:create", "leaf:enable", "leaf:create", "leaf:enable", "tree:create", "tree:enable"));
}

TEST_F(RuntimeLifecycle, DestructionWaitsForTheEndOfTheFrameAndTakesTheChildren) {
  SceneObject* victim = nullptr;
  addScene("S", [&](Runtime& rt) {
    Probe& killer = probe(rt.createObject("killer"), "killer");
    victim = &rt.createObject("victim");
    probe(*victim, "victim");
    probe(rt.createObject("child", victim), "child");
    killer.whenFrame = [&] {
      // The pointer is cleared below, so later frames don't touch an object that has been freed.
      if (!victim) return;
      victim->destroy();
      // A second request changes nothing: the journal shows one disable and one destroy for the
      // victim.
      victim->destroy();
      // Still usable until the frame ends, but no longer found.
      journal.add("still " + victim->name());
      EXPECT_EQ(rt.find("victim"), nullptr);
      victim = nullptr;
    };
  });
  runner().start("S");
  runner().frame();
  auto entries = journal.take();
  // The first nine entries are create, enable and start for three probes, 3 x 3. After them comes
  // no frame entry for the victim or its child, since a requested destruction already stops their
  // steps. At the end of the frame the parent goes first, each object with disable before destroy.
  EXPECT_THAT(std::vector<std::string>(entries.begin() + 9, entries.end()),
              ElementsAre("killer:frame", "still victim", "victim:disable", "victim:destroy", "child:disable", "child:destroy"));
  EXPECT_EQ(runtime().objectCount(), 1U);
  runner().frame();
  EXPECT_THAT(journal.take(), ElementsAre("killer:frame"));
}

TEST_F(RuntimeLifecycle, ObjectDestroyedInItsCreationHookGetsNoFurtherHooks) {
  addScene("S", [this](Runtime& rt) {
    SceneObject& object = rt.createObject("duplicate");
    Probe& p = probe(object, "duplicate");
    // Destroyed before it was ever enabled, so no disable hook is owed and destroy follows create
    // directly.
    p.whenCreated = [&object] { object.destroy(); };
  });
  runner().start("S");
  runner().frame();
  EXPECT_THAT(journal.take(), ElementsAre("duplicate:create", "duplicate:destroy"));
}

TEST_F(RuntimeLifecycle, SceneChangeAtTheEndOfTheFrameKeepsSurvivorsWithTheirState) {
  Probe* service = nullptr;
  addScene("First", [&](Runtime& rt) {
    SceneObject& keeper = rt.createObject("service");
    service = &probe(keeper, "service");
    keeper.keepAcrossSceneChanges();
    probe(rt.createObject("menu"), "menu");
  });
  addScene("Second", [this](Runtime& rt) { probe(rt.createObject("game"), "game"); });
  runner().start("First");
  runner().frames(3);
  journal.take();

  service->whenFrame = [&] {
    runtime().loadScene("Second");
    service->whenFrame = nullptr;
  };
  runner().frame();
  // "menu:frame" after the request shows that loadScene only notes the name. The old scene
  // finishes its frame, is torn down, and only then is the new one built.
  EXPECT_THAT(journal.take(), ElementsAre("service:frame", "menu:frame", "menu:disable", "menu:destroy", "game:create", "game:enable"));
  EXPECT_EQ(runtime().sceneName(), "Second");
  // Three frames before the change and one during it: the kept object carries its count over, and
  // below it gets no second start.
  EXPECT_EQ(service->frames, 4);
  runner().frame();
  EXPECT_THAT(journal.take(), ElementsAre("game:start", "service:frame", "game:frame"));
}

TEST_F(RuntimeLifecycle, UnknownSceneLogsAWarningAndChangesNothing) {
  addScene("S", [this](Runtime& rt) { probe(rt.createObject("a"), "a"); });
  runner().start("S");
  runtime().loadScene("Nowhere");
  runner().frame();
  EXPECT_TRUE(runtime().log().contains("Scene not found: 'Nowhere'"));
  EXPECT_EQ(runtime().sceneName(), "S");
  EXPECT_NE(runtime().find("a"), nullptr);
}

TEST_F(RuntimeLifecycle, TheLastSceneRequestedInAFrameIsTheOneLoaded) {
  addScene("A", [](Runtime& rt) { rt.createObject("a"); });
  addScene("B", [](Runtime& rt) { rt.createObject("b"); });
  addScene("C", [](Runtime& rt) { rt.createObject("c"); });
  runner().start("A");
  runtime().loadScene("B");
  // The second request replaces the first. The single object counted at the end shows that B's
  // object isn't left behind either.
  runtime().loadScene("C");
  runner().frame();
  EXPECT_EQ(runtime().sceneName(), "C");
  EXPECT_EQ(runtime().objectCount(), 1U);
}

TEST_F(RuntimeLifecycle, ReloadingTheSameSceneRebuildsItsObjects) {
  int built = 0;
  addScene("S", [&](Runtime& rt) {
    ++built;
    rt.createObject("a");
  });
  runner().start("S");
  // Copied before the reload, because the object is freed with its scene. The serial tells the two
  // objects apart where an address could be used again.
  const std::uint64_t first = runtime().find("a")->serial();
  runtime().loadScene("S");
  runner().frame();
  EXPECT_EQ(built, 2);
  EXPECT_EQ(runtime().objectCount(), 1U);
  EXPECT_NE(runtime().find("a")->serial(), first);
}

TEST_F(RuntimeLifecycle, PauseResumeAndQuitReachActiveComponents) {
  addScene("S", [this](Runtime& rt) {
    probe(rt.createObject("a"), "a");
    SceneObject& off = rt.createObject("off");
    off.setActive(false);
    probe(off, "off");
  });
  runner().start("S");
  runner().frame();
  journal.take();
  runner().pause();
  // Pausing while already paused runs no hook, so the journal holds one pause entry.
  runner().pause();
  runner().resume();
  runner().quit();
  // Quitting runs the quit hook on active components and then tears the scene down. The inactive
  // object was never enabled, so it gets destroy alone.
  EXPECT_THAT(journal.take(), ElementsAre("a:pause", "a:resume", "a:quit", "a:disable", "a:destroy", "off:destroy"));
}

TEST_F(RuntimeLifecycle, DisabledComponentSkipsItsStepsButKeepsItsObject) {
  Probe* p = nullptr;
  addScene("S", [&](Runtime& rt) { p = &probe(rt.createObject("a"), "a"); });
  runner().start("S");
  runner().frame();
  p->setEnabled(false);
  runner().frame();
  p->setEnabled(true);
  runner().frame();
  EXPECT_THAT(journal.take(), ElementsAre("a:create", "a:enable", "a:start", "a:frame", "a:disable", "a:enable", "a:frame"));
  // Three frames ran and the probe was disabled during the middle one, which leaves two steps.
  // Enabling it again doesn't repeat the start hook.
  EXPECT_EQ(p->frames, 2);
}

}  // namespace
}  // namespace tessarine
