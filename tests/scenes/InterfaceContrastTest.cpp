// Every label the player reads stands out from what lies under it, on every page of the menu and of the
// game screen: at least 4.5 : 1 by the WCAG's contrast ratio, between the label's colour and the first
// flat colour or tinted button face found under it. The light button pictures are taken at their tint;
// other pictures (the dialog panel, the banner) are passed over to what lies under them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/headless/HeadlessRunner.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiImage.h"
#include "platform/runtime/UiText.h"
#include "support/GameScreenStage.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

constexpr float kLeastContrast = 4.5F;

float linear(float channel) { return channel <= 0.04045F ? channel / 12.92F : std::pow((channel + 0.055F) / 1.055F, 2.4F); }
float luminance(Color c) { return 0.2126F * linear(c.r) + 0.7152F * linear(c.g) + 0.0722F * linear(c.b); }
float contrast(Color a, Color b) {
  const float la = luminance(a);
  const float lb = luminance(b);
  return (std::max(la, lb) + 0.05F) / (std::min(la, lb) + 0.05F);
}

bool isButtonFace(const Sprite& sprite) { return sprite.name().rfind("ui/button", 0) == 0; }

// The colour under a label: the first flat colour or button face of the label's own object or above it.
// Null where there is none, or where it is a button the player cannot press now (drawn dimmed).
const Color* backingOf(const SceneObject& label) {
  for (const SceneObject* object = &label; object; object = object->parent()) {
    const UiButton* button = object->get<UiButton>();
    if (button && !button->interactable) return nullptr;
    const UiImage* image = object->get<UiImage>();
    if (!image || !image->enabled()) continue;
    if (!image->sprite.valid() || isButtonFace(image->sprite)) return &image->color;
  }
  return nullptr;
}

void expectReadableLabels(Runtime& runtime, const std::string& page) {
  int judged = 0;
  auto visit = [&](auto& self, const SceneObject& object) -> void {
    if (!object.activeSelf()) return;
    const UiText* text = object.get<UiText>();
    if (text && text->enabled() && !text->text.empty()) {
      if (const Color* backing = backingOf(object)) {
        ++judged;
        EXPECT_GE(contrast(text->color, *backing), kLeastContrast) << page << ": " << object.name() << " \"" << text->text << "\"";
      }
    }
    for (const SceneObject* child : object.children()) self(self, *child);
  };
  for (const SceneObject* root : runtime.rootObjects()) visit(visit, *root);
  EXPECT_GT(judged, 0) << page << ": no label was judged";
}

struct Page {
  const char* name;
  std::function<void(HeadlessRunner&)> open;
};

void press(HeadlessRunner& runner, const std::string& button) {
  ASSERT_TRUE(runner.tapUi(button)) << button;
  runner.frames(40);
}

TEST(InterfaceContrast, EveryLabelReadsOnWhatLiesUnderIt) {
  const Page pages[] = {
      {"the main menu", [](HeadlessRunner&) {}},
      {"the More menu", [](HeadlessRunner& r) { press(r, "MoreButton"); }},
      {"the About window",
       [](HeadlessRunner& r) {
         press(r, "MoreButton");
         press(r, "AboutButton");
       }},
      {"the tutorial",
       [](HeadlessRunner& r) {
         press(r, "MoreButton");
         press(r, "TutorialButton");
       }},
      {"the settings page", [](HeadlessRunner& r) { press(r, "SettingsButton"); }},
      {"the records page", [](HeadlessRunner& r) { press(r, "RecordsButton"); }},
      {"the clear-records question",
       [](HeadlessRunner& r) {
         press(r, "RecordsButton");
         press(r, "ClearRecordsButton");
       }},
      {"the quit question",
       [](HeadlessRunner& r) {
         r.back();
         r.frames(3);
       }},
      {"the game screen", [](HeadlessRunner& r) { press(r, "EasyButton"); }},
      {"the restart question",
       [](HeadlessRunner& r) {
         press(r, "EasyButton");
         press(r, "Restart Button");
       }},
      {"a solved level",
       [](HeadlessRunner& r) {
         press(r, "EasyButton");
         Game& game = *r.runtime().find("Board")->get<Game>();
         testsupport::tapTheSolution(r, game);
         r.frames(3);
       }},
  };
  for (const Page& page : pages) {
    testsupport::TempDir dir;
    std::unique_ptr<HeadlessRunner> runner = testsupport::startOnTheMenu(dir);
    page.open(*runner);
    expectReadableLabels(runner->runtime(), page.name);
  }
}

}  // namespace
}  // namespace tessarine
