// The menu scene's layout on a portrait phone and on other screens: every button of every screen lies
// inside the screen, no two overlap, each is a comfortable touch target, and the band at the top is
// left to the banner.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "MenuStage.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiRect.h"

namespace tessarine {
namespace {

// Measures the laid-out menu in pixels at ten screen sizes, upright, square and wide. Each test
// builds the scene at one size with startMenu and opens screens by their buttons, or switches a
// dialog on directly. The helpers then collect the active buttons and hold them against the
// screen's edges, the banner's band, a least size and each other. Those limits are multiplied by
// the UI scale, so one rule serves every size. The later tests compare the title, the logo, the
// starburst and the tutorial card, partly from the last recorded frame.
struct ScreenCase {
  int width;
  int height;
};

void PrintTo(const ScreenCase& screen, std::ostream* out) { *out << screen.width << "x" << screen.height; }

class MenuLayout : public testsupport::MenuStage, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  // The buttons that can be pressed now: live, under every active parent, and on top of no shade.
  std::vector<const UiButton*> visibleButtons() {
    std::vector<const UiButton*> buttons;
    // A lambda has no name for itself inside its body, so it is handed to itself to walk down the
    // tree.
    auto visit = [&](auto& self, SceneObject& object) -> void {
      // An inactive object hides everything below it, so its children are not visited even if they
      // are active themselves.
      if (!object.activeSelf()) return;
      // Being active is what counts here, not being interactable: a disabled tutorial button takes
      // up room too and is measured with the rest.
      if (const UiButton* button = object.get<UiButton>()) buttons.push_back(button);
      for (SceneObject* child : object.children()) self(self, *child);
    };
    for (SceneObject* root : runtime().rootObjects()) visit(visit, *root);
    return buttons;
  }

  void expectGoodButtons(const std::string& screenName) {
    const PixelRect screen = runtime().screenRect();
    const float scale = runtime().uiScale();
    const auto buttons = visibleButtons();
    // Without this an empty screen would pass, since the loops below would have nothing to check.
    ASSERT_FALSE(buttons.empty()) << screenName;
    for (const UiButton* button : buttons) {
      const PixelRect rect = button->object().get<UiRect>()->screenRect();
      const std::string name = screenName + ": " + button->object().name();
      EXPECT_GE(rect.left, screen.left) << name;
      EXPECT_GE(rect.bottom, screen.bottom) << name;
      EXPECT_LE(rect.right, screen.right) << name;
      // Pixels count upwards, so the band lies below screen.top. At a scale of 1.5 it is 120
      // pixels high and a button's top edge must stay at least 119.5 below the screen's; the half
      // pixel allows for rounding.
      EXPECT_LE(rect.top, screen.top - 80.0F * scale + 0.5F) << name << " stands in the banner's band";
      EXPECT_GE(rect.height(), 88.0F * scale - 0.5F) << name;
      EXPECT_GE(rect.width(), 88.0F * scale - 0.5F) << name;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      // Starting at i + 1 compares each pair once and no button with itself.
      for (std::size_t j = i + 1; j < buttons.size(); ++j) {
        const PixelRect a = buttons[i]->object().get<UiRect>()->screenRect();
        const PixelRect b = buttons[j]->object().get<UiRect>()->screenRect();
        // Sharing an edge counts as apart: a button ending at 100 and one starting at 100 do not
        // overlap.
        const bool apart = a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom;
        EXPECT_TRUE(apart) << screenName << ": " << buttons[i]->object().name() << " overlaps " << buttons[j]->object().name();
      }
    }
  }
  // Only the dialog's own buttons count while a dialog is open: the shade keeps the rest from the pointer.
  void expectGoodDialog(const std::string& dialog) {
    SceneObject* window = runtime().find(dialog);
    ASSERT_NE(window, nullptr);
    for (SceneObject* root : runtime().rootObjects()) {
      // Only roots with a UiRect are switched off. This changes the scene for good, so the caller
      // builds a new one for each dialog.
      if (root != window && root->get<UiRect>()) root->setActive(false);
    }
    expectGoodButtons(dialog);
  }
};

TEST_P(MenuLayout, EveryScreensButtonsFitTheScreenApartAndLargeEnough) {
  const ScreenCase screen = GetParam();
  startMenu(screen.width, screen.height);
  expectGoodButtons("main buttons");
  press("MoreButton");
  expectGoodButtons("more buttons");
  press("AboutButton");
  expectGoodButtons("about window");
  press("CloseAboutButton");
  press("BackButton");
  press("RecordsButton");
  expectGoodButtons("records page");
  press("RecordsBackButton");
  // The tutorial comes last because the walk does not leave it again. It opens here because
  // nothing has stored it as finished.
  press("EasyButton");
  for (int page = 0; page < 5; ++page) {
    expectGoodButtons("tutorial page " + std::to_string(page));
    if (page < 4) press("TutorialNext" + std::to_string(page));
  }
}

TEST_P(MenuLayout, EveryDialogsButtonsFitTheScreenApartAndLargeEnough) {
  const ScreenCase screen = GetParam();
  for (const char* dialog : {"ResetProgressWindow", "ConfirmQuitWindow", "RateWindow", "ClearRecordsWindow"}) {
    startMenu(screen.width, screen.height);
    for (SceneObject* root : runtime().rootObjects()) {
      // Switches the dialog on directly, without the presses or the stored progress that would
      // open it in play.
      if (root->name() == dialog) root->setActive(true);
    }
    expectGoodDialog(dialog);
  }
}

TEST_P(MenuLayout, TheTitleStandsAboveTheMenuPanelAndTheStarburstBehindTheLogo) {
  const ScreenCase screen = GetParam();
  startMenu(screen.width, screen.height);
  const PixelRect title = runtime().find("Title")->get<UiRect>()->screenRect();
  const PixelRect panel = runtime().find("MenuPanel")->get<UiRect>()->screenRect();
  EXPECT_GT(title.bottom, panel.top);
  const PixelRect logo = runtime().find("TitleLogo")->get<UiRect>()->screenRect();
  const RecordedSprite* starburst = runner->lastFrame().sprite("Starburst");
  ASSERT_NE(starburst, nullptr);
  // The starburst is a sprite in the world and the logo a UI element, so its position goes through
  // the camera to become comparable pixels.
  const Vec3 centre = runtime().mainCamera()->worldToScreen(starburst->position);
  EXPECT_NEAR(centre.x, logo.center().x, 1.0F);
  EXPECT_NEAR(centre.y, logo.center().y, 1.0F);
}

// The tutorial's card never lies over the title's logo or name, on any screen: where both do not fit,
// the title steps aside while the card shows, and comes back with the menu.
TEST_P(MenuLayout, TheTutorialCardNeverLiesOverTheTitle) {
  const ScreenCase screen = GetParam();
  startMenu(screen.width, screen.height);
  press("MoreButton");
  press("TutorialButton");
  runner->frame();
  const RecordedUi* card = runner->lastFrame().uiElement("Tutorial", UiDraw::Kind::Image);
  ASSERT_NE(card, nullptr);
  for (const auto& [part, kind] : {std::pair{"TitleLogo", UiDraw::Kind::Image}, std::pair{"TitleText", UiDraw::Kind::Text}}) {
    const RecordedUi* shown = runner->lastFrame().uiElement(part, kind);
    // A part that is not drawn cannot be covered, so a title that has stepped aside passes.
    if (!shown) continue;
    const bool apart = shown->rect.right <= card->rect.left || card->rect.right <= shown->rect.left ||
                       shown->rect.top <= card->rect.bottom || card->rect.top <= shown->rect.bottom;
    EXPECT_TRUE(apart) << part << " under the tutorial's card";
  }
  back();
  runner->frames(2);
  EXPECT_NE(runner->lastFrame().uiElement("TitleLogo", UiDraw::Kind::Image), nullptr) << "the logo is back after the tutorial";
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayout,
                         ::testing::Values(ScreenCase{540, 960}, ScreenCase{1080, 1920}, ScreenCase{720, 1280}, ScreenCase{480, 800},
                                           ScreenCase{1080, 2400}, ScreenCase{1280, 800}, ScreenCase{1024, 1024}, ScreenCase{1170, 2532},
                                           ScreenCase{360, 640}, ScreenCase{820, 1180}),
                         [](const ::testing::TestParamInfo<ScreenCase>& screen) {
                           // Names each case after its size, such as 540x960.
                           return std::to_string(screen.param.width) + "x" + std::to_string(screen.param.height);
                         });

}  // namespace
}  // namespace tessarine
