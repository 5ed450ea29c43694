#include "screens/LeftHandMirror.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/HeadlessRunner.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiRect.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

// A bar with a label, a lone button on the left and a group of two buttons on the right: the buttons
// and the group change sides, the group's two buttons swap within it, the label and what lies inside a
// button stay.
TEST(LeftHandMirror, ButtonsAndTheirGroupsChangeSidesLabelsStay) {
  testsupport::TempDir dir;
  HeadlessOptions options;
  options.folders = dir.gameFolders();
  options.registerScenes = [](SceneCatalog& catalog) {
    catalog.add("Bar", [](Runtime& rt) {
      SceneObject& bar = rt.createObject("Bar");
      bar.add<UiRect>().stretch();
      auto element = [&rt](const char* name, SceneObject& parent, Vec2 anchor, Vec2 size, Vec2 offset) -> SceneObject& {
        SceneObject& object = rt.createObject(name, &parent);
        object.add<UiRect>().place(anchor, size, offset);
        return object;
      };
      element("Label", bar, {0.0F, 0.5F}, {100.0F, 40.0F}, {60.0F, 300.0F});
      SceneObject& lone = element("Lone", bar, {0.0F, 0.5F}, {80.0F, 80.0F}, {50.0F, 0.0F});
      lone.add<UiButton>();
      element("Lone Icon", lone, {0.0F, 0.5F}, {20.0F, 20.0F}, {15.0F, 0.0F});
      SceneObject& group = element("Group", bar, {1.0F, 0.5F}, {200.0F, 80.0F}, {-110.0F, 0.0F});
      element("First", group, {0.0F, 0.5F}, {80.0F, 80.0F}, {40.0F, 0.0F}).add<UiButton>();
      element("Second", group, {1.0F, 0.5F}, {80.0F, 80.0F}, {-40.0F, 0.0F}).add<UiButton>();
    });
  };
  HeadlessRunner runner(options);
  runner.start("Bar");
  runner.frame();
  Runtime& runtime = runner.runtime();
  const float width = static_cast<float>(runtime.screenSize().width);
  auto centre = [&runtime](const char* name) { return runtime.find(name)->get<UiRect>()->screenRect().center(); };
  const Vec2 label = centre("Label");
  const Vec2 lone = centre("Lone");
  const Vec2 icon = centre("Lone Icon");
  const Vec2 first = centre("First");
  const Vec2 second = centre("Second");

  EXPECT_TRUE(LeftHandMirror::mirrorButtonsWithin(*runtime.find("Bar")));
  EXPECT_NEAR(centre("Lone").x, width - lone.x, 0.5F);
  EXPECT_NEAR(centre("Lone Icon").x - centre("Lone").x, icon.x - lone.x, 0.5F) << "inside a button nothing moves";
  EXPECT_NEAR(centre("First").x, width - first.x, 0.5F);
  EXPECT_NEAR(centre("Second").x, width - second.x, 0.5F);
  EXPECT_NEAR(centre("Label").x, label.x, 0.5F);
  EXPECT_NEAR(centre("Lone").y, lone.y, 0.5F);
  // Twice is as it was.
  LeftHandMirror::mirrorButtonsWithin(*runtime.find("Bar"));
  EXPECT_NEAR(centre("First").x, first.x, 0.5F);
}

}  // namespace
}  // namespace tessarine
