// The main menu in its real scene: choosing a difficulty (through the tutorial on the first visit), the
// secondary buttons and the about window with its web view, the back key's rules in their order, the
// reset of progress, the rating request, the sound switch, the social links, the banner and quitting.
#include "screens/MainMenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "MenuStage.h"
#include "platform/storage/PreferenceStore.h"
#include "screens/SocialLinks.h"
#include "services/AdManager.h"
#include "services/AudioManager.h"
#include "state/Constants.h"
#include "state/PreferenceKeys.h"
#include "state/SaveFiles.h"

namespace tessarine {
namespace {

using testsupport::MenuStage;

// Plays the menu as a player would and reads back what that left behind. A test builds the scene
// with startMenu, acts through press and back, then checks the objects shown, the stored
// preferences, the reported events, the sounds played and the addresses opened. Calling startMenu
// again within a test stands for a later run: what the first run stored is still there, which is
// how muting, postponing and rating are followed to the next visit. Whatever a test needs from an
// earlier run must therefore be on disk before startMenu.
std::shared_ptr<const GameData> recordAt(std::int32_t level) {
  auto record = std::make_shared<GameData>();
  record->level = level;
  return record;
}

// Adds nothing to the stage; it only gives these tests a suite of their own beside the back key
// cases and the rating request.
class MainMenuTest : public MenuStage {};

TEST_F(MainMenuTest, OpensOnTheMainButtonsWithEveryWindowClosed) {
  startMenu();
  for (const char* shown : {"MenuPanel", "MainMenuButtons", "Title", "Starburst"}) EXPECT_TRUE(shows(shown)) << shown;
  for (const char* hidden : {"MoreMenuButtons", "AboutWindow", "ResetProgressWindow", "ConfirmQuitWindow", "RateWindow", "Tutorial"}) {
    EXPECT_FALSE(shows(hidden)) << hidden;
  }
  EXPECT_FALSE(webView().visible());
}

TEST_F(MainMenuTest, AFreshInstallsFirstDifficultyOpensTheTutorialAndFinishingItEntersTheGame) {
  startMenu();
  // The difficulty is stored before the tutorial opens, so finishing or skipping the tutorial can
  // enter the game without asking again.
  press("EasyButton");
  EXPECT_EQ(runtime().sceneName(), "MainMenu");
  EXPECT_EQ(manager().GetGameDifficulty(), GameDifficulty::Easy);
  EXPECT_TRUE(shows("Tutorial"));
  EXPECT_FALSE(shows("MenuPanel"));
  EXPECT_TRUE(shows("TutorialPage0"));
  EXPECT_EQ(skipLabel(0), "SKIP");
  // Page 0 has no page before it, so its on-screen back button is disabled. The back key still
  // works there and leaves the tutorial.
  EXPECT_FALSE(button(tutorial().backButtons, 0).interactable);

  // Pages run from 0 to 4, so four Next presses lead from the first page to the last, where
  // TutorialPlay is pressed instead.
  for (int page = 0; page < 4; ++page) press("TutorialNext" + std::to_string(page));
  EXPECT_TRUE(shows("TutorialPage4"));
  manager().SetTransitionState(TransitionState::TransitionIn);  // left over from a slide
  press("TutorialPlay");
  EXPECT_EQ(runtime().sceneName(), "Game");
  EXPECT_EQ(preferences().getInt(PreferenceKeys::Tutorial), 1);
  // The slide state planted above must be cleared on the way out, or the game scene would start
  // with a transition that belongs to an earlier board.
  EXPECT_EQ(manager().GetTransitionState(), TransitionState::NotSet);
  // The event carries the index of the page on which the tutorial was left: 4 after playing
  // through, 2 when it is skipped on page 2.
  const auto* finished = lastEvent("Tutorial");
  ASSERT_NE(finished, nullptr);
  EXPECT_EQ(parameter<std::int32_t>(*finished, "page"), 4);

  // Once finished, a difficulty goes straight to the game.
  runtime().loadScene("MainMenu");
  runner->frames(2);
  // Going straight to the game does not pass through the tutorial's ending, so the clearing is
  // checked on this way too, with the other slide state.
  manager().SetTransitionState(TransitionState::TransitionOut);
  press("HardButton");
  EXPECT_EQ(runtime().sceneName(), "Game");
  EXPECT_EQ(manager().GetGameDifficulty(), GameDifficulty::Hard);
  EXPECT_EQ(manager().GetTransitionState(), TransitionState::NotSet);
}

TEST_F(MainMenuTest, SkippingOnPageTwoOfAFirstVisitReportsPageTwoAndEntersTheGame) {
  startMenu();
  press("MediumButton");
  press("TutorialNext0");
  press("TutorialNext1");
  press("TutorialSkip2");
  EXPECT_EQ(runtime().sceneName(), "Game");
  // Skipping counts as finishing: the same 1 is stored as after the last page, so the tutorial
  // will not come up again.
  EXPECT_EQ(preferences().getInt(PreferenceKeys::Tutorial), 1);
  const auto* finished = lastEvent("Tutorial");
  ASSERT_NE(finished, nullptr);
  EXPECT_EQ(parameter<std::int32_t>(*finished, "page"), 2);
}

TEST_F(MainMenuTest, BackOnTheFirstPageOfAFirstVisitReturnsToTheMenuAndShowsTheTutorialAgainNextTime) {
  startMenu();
  press("EasyButton");
  back();
  // Leaving from page 0 stores an explicit 0, which is why the key must exist as well. Paging back
  // inside the tutorial, or closing a re-read with the back key, leaves the key absent.
  EXPECT_EQ(preferences().getInt(PreferenceKeys::Tutorial), 0);
  EXPECT_TRUE(preferences().hasKey(PreferenceKeys::Tutorial));
  EXPECT_FALSE(shows("Tutorial"));
  EXPECT_TRUE(shows("MenuPanel"));
  // The menu steps before the tutorial, so the press that closed the tutorial opens no quit dialog.
  EXPECT_FALSE(shows("ConfirmQuitWindow"));

  // A stored 0 means not finished, so the same button opens the tutorial again, from page 0 and
  // still in the menu scene.
  press("EasyButton");
  EXPECT_TRUE(shows("TutorialPage0"));
  EXPECT_EQ(tutorial().pageIndex, 0);
  EXPECT_EQ(runtime().sceneName(), "MainMenu");
}

TEST_F(MainMenuTest, TheBackKeyInsideAFirstVisitPagesBackWithoutTouchingTheMenu) {
  startMenu();
  press("EasyButton");
  press("TutorialNext0");
  press("TutorialNext1");
  // Two Next presses reached page 2, so two back presses give 1 and then 0 with the tutorial still
  // open. A third would leave it, as in the test before.
  back();
  EXPECT_EQ(tutorial().pageIndex, 1);
  back();
  EXPECT_EQ(tutorial().pageIndex, 0);
  EXPECT_TRUE(shows("Tutorial"));
  EXPECT_FALSE(shows("ConfirmQuitWindow"));
  EXPECT_FALSE(preferences().hasKey(PreferenceKeys::Tutorial));
}

// The about and credits pages are one tap away from the "More" buttons: opening them tells the platform
// that a page may be wanted soon, and nothing before does.
TEST_F(MainMenuTest, TheMoreButtonsLetThePlatformPrepareItsPages) {
  startMenu();
  EXPECT_EQ(runner->platform().webViews.preparations, 0);
  press("MoreButton");
  EXPECT_EQ(runner->platform().webViews.preparations, 1);
}

TEST_F(MainMenuTest, ReReadingShowsTheInnerPagesOnlyAndClosingRestoresEveryLabelAndButton) {
  startMenu();
  press("EasyButton");  // a difficulty was chosen earlier; re-reading clears it
  back();
  press("MoreButton");
  press("TutorialButton");
  // With no difficulty chosen, closing the tutorial has no game to enter and stays in the menu
  // scene, as checked further down.
  EXPECT_EQ(manager().GetGameDifficulty(), GameDifficulty::NotSet);
  EXPECT_TRUE(tutorial().openedFromMoreMenu);
  // Re-reading runs over pages 1 to 3 of 0 to 4: the first and the last page belong to a first
  // visit. Page 1 is thus the lower end, and its back button is disabled.
  EXPECT_TRUE(shows("TutorialPage1"));
  EXPECT_FALSE(shows("MenuPanel"));
  EXPECT_EQ(skipLabel(1), "CLOSE");
  EXPECT_FALSE(button(tutorial().backButtons, 1).interactable);
  ASSERT_NE(lastEvent("TutorialReRead"), nullptr);

  press("TutorialNext1");
  EXPECT_EQ(skipLabel(2), "CLOSE");
  press("TutorialNext2");
  EXPECT_EQ(tutorial().pageIndex, 3);  // N - 2 of five pages
  EXPECT_EQ(skipLabel(3), "CLOSE");
  EXPECT_FALSE(button(tutorial().nextButtons, 3).interactable);
  press("TutorialNext3");
  // The press above meets a disabled button, which says nothing about Next itself. The direct call
  // goes round the button, so Next must keep the upper limit of 3 on its own.
  tutorial().Next();
  EXPECT_EQ(tutorial().pageIndex, 3);
  EXPECT_FALSE(shows("TutorialPage4"));

  press("TutorialBack3");
  press("TutorialBack2");
  EXPECT_EQ(tutorial().pageIndex, 1);
  // The same check at the other end: called directly, Back must not go below page 1 while
  // re-reading.
  tutorial().Back();
  EXPECT_EQ(tutorial().pageIndex, 1);

  press("TutorialSkip1");
  EXPECT_EQ(runtime().sceneName(), "MainMenu");
  EXPECT_FALSE(shows("Tutorial"));
  EXPECT_TRUE(shows("MenuPanel"));
  EXPECT_TRUE(shows("MoreMenuButtons"));
  // Closing a re-read with its button stores the tutorial as finished, even if no first visit was
  // ever completed.
  EXPECT_EQ(preferences().getInt(PreferenceKeys::Tutorial), 1);
  EXPECT_EQ(tutorial().pageIndex, 0);
  EXPECT_FALSE(tutorial().openedFromMoreMenu);
  // Both ways of reading share the same pages, labels and buttons. Anything re-reading changed
  // must be put back on closing, or a later first visit would say "CLOSE" and stop at page 3.
  for (int page = 0; page < 5; ++page) EXPECT_EQ(skipLabel(page), "SKIP") << page;
  EXPECT_TRUE(button(tutorial().nextButtons, 3).interactable);
  EXPECT_TRUE(button(tutorial().backButtons, 1).interactable);

  // Finished by re-reading, so the next difficulty goes straight to the game, with its difficulty set.
  press("BackButton");
  press("EasyButton");
  EXPECT_EQ(runtime().sceneName(), "Game");
  EXPECT_EQ(manager().GetGameDifficulty(), GameDifficulty::Easy);
  EXPECT_EQ(lastEvent("Tutorial"), nullptr);  // only a first visit reports its page
}

TEST_F(MainMenuTest, TheBackKeyOnTheFirstReReadPageClosesTheTutorialWithoutStoringAnything) {
  startMenu();
  press("MoreButton");
  press("TutorialButton");
  // On page 1, the first page of a re-read, the key closes the tutorial but does not count as
  // finishing. The close button in the test above stores 1 from that same page.
  back();
  EXPECT_FALSE(shows("Tutorial"));
  EXPECT_TRUE(shows("MoreMenuButtons"));
  EXPECT_FALSE(preferences().hasKey(PreferenceKeys::Tutorial));
  // A later first visit shows "SKIP" again.
  press("BackButton");
  press("EasyButton");
  EXPECT_EQ(skipLabel(0), "SKIP");
}

// The back key's rules in their order: each case reaches a screen by its buttons, then presses back.
struct BackKeyCase {
  // Becomes part of the test's name through the generator below, so it must be unique and hold
  // only letters and digits.
  const char* name;
  std::vector<std::string> presses;  // button names, or "back"
  // Both lists are checked after the final back press, not after the presses that lead up to it.
  std::vector<std::string> shownAfter;
  std::vector<std::string> hiddenAfter;
  bool webViewVisibleAfter;
};

// GoogleTest finds this through the namespace of its argument, so it must stay beside BackKeyCase.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const BackKeyCase& rule, std::ostream* out) { *out << rule.name; }

// The stage is already a test fixture, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class BackKeyRules : public MenuStage, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyRules, TheFirstMatchingRuleApplies) {
  const BackKeyCase& rule = GetParam();
  startMenu();
  for (const std::string& step : rule.presses) {
    // The word "back" stands for the key and not for a button, so a case can start from a screen
    // that only the key opens, such as the quit dialog.
    if (step == "back") {
      back();
    } else {
      press(step);
    }
  }
  // This is the press under test; the steps before it only lead to the screen.
  back();
  for (const std::string& name : rule.shownAfter) EXPECT_TRUE(shows(name)) << name;
  for (const std::string& name : rule.hiddenAfter) EXPECT_FALSE(shows(name)) << name;
  EXPECT_EQ(webView().visible(), rule.webViewVisibleAfter);
}

// Where windows lie over each other, one press closes only the upper one: with the reset dialog
// over the about window, the dialog goes and the web view, hidden while it was open, shows again.
// In the second back case the first press opens the quit dialog and the final one closes it. In
// the tutorial case Next leads to page 1 and back returns to page 0, with the quit dialog still
// closed.
INSTANTIATE_TEST_SUITE_P(
    MainMenu, BackKeyRules,
    ::testing::Values(
        BackKeyCase{"ResetDialogOverTheAboutWindowClosesOnlyTheDialog",
                    {"MoreButton", "AboutButton", "ResetProgressButton"},
                    {"AboutWindow"},
                    {"ResetProgressWindow", "MenuPanel", "ConfirmQuitWindow"},
                    true},
        BackKeyCase{"AboutWindowCloses",
                    {"MoreButton", "AboutButton"},
                    {"MenuPanel", "MoreMenuButtons", "Title", "Starburst"},
                    {"AboutWindow", "MainMenuButtons", "ConfirmQuitWindow"},
                    false},
        BackKeyCase{
            "MoreButtonsReturnToTheMainButtons", {"MoreButton"}, {"MainMenuButtons"}, {"MoreMenuButtons", "ConfirmQuitWindow"}, false},
        BackKeyCase{"MainButtonsOpenTheQuitDialog", {}, {"ConfirmQuitWindow", "MainMenuButtons"}, {}, false},
        BackKeyCase{"ASecondBackClosesTheQuitDialog", {"back"}, {"MainMenuButtons"}, {"ConfirmQuitWindow"}, false},
        BackKeyCase{"TheTutorialKeepsTheKeyToItself",
                    {"EasyButton", "TutorialNext0"},
                    {"Tutorial", "TutorialPage0"},
                    {"ConfirmQuitWindow", "MenuPanel"},
                    false}),
    [](const ::testing::TestParamInfo<BackKeyCase>& param) { return std::string(param.param.name); });

TEST_F(MainMenuTest, TheAboutWindowShowsItsPagesAboveItselfAndTheResetDialogHidesThem) {
  startMenu();
  press("MoreButton");
  press("AboutButton");
  EXPECT_TRUE(shows("AboutWindow"));
  for (const char* hidden : {"MenuPanel", "Title", "Starburst"}) EXPECT_FALSE(shows(hidden)) << hidden;
  EXPECT_TRUE(webView().visible());
  ASSERT_FALSE(webView().loaded.empty());
  // The pages are loaded from the data folder as local files, and the last entry is the address
  // loaded most recently.
  EXPECT_EQ(webView().loaded.back(), "file://" + data + "/html/about.html");
  press("CreditsPageButton");
  EXPECT_EQ(webView().loaded.back(), "file://" + data + "/html/credits.html");

  press("ResetProgressButton");
  EXPECT_TRUE(shows("ResetProgressWindow"));
  // The web view is shown above the about window, so it has to be hidden while the dialog is open
  // or it could cover it.
  EXPECT_FALSE(webView().visible());
  press("CancelResetButton");
  EXPECT_FALSE(shows("ResetProgressWindow"));
  EXPECT_TRUE(webView().visible());

  press("CloseAboutButton");
  EXPECT_FALSE(shows("AboutWindow"));
  EXPECT_FALSE(webView().visible());
  // Closing returns to the "More" buttons, from which the window was opened, and not to the main
  // ones.
  for (const char* shown : {"MenuPanel", "MoreMenuButtons", "Title", "Starburst"}) EXPECT_TRUE(shows(shown)) << shown;
}

// The web view reaches from the top edge down to the about window's top edge, in pixels.
TEST_F(MainMenuTest, TheWebViewEndsAtTheTopOfTheAboutWindowOnEveryScreen) {
  struct Screen {
    int width, height, bottomMargin;
  };
  // The last margin is the one at the bottom and follows the screen's height: 332 of 960, twice
  // that at 1920. At 800 the same share gives about 276.7, and 276 whole pixels are expected.
  for (const Screen screen : {Screen{540, 960, 332}, Screen{1080, 1920, 664}, Screen{1280, 800, 276}}) {
    startMenu(screen.width, screen.height);
    EXPECT_EQ(webView().margins, (std::vector<int>{0, 0, 0, screen.bottomMargin})) << screen.width << "x" << screen.height;
  }
}

TEST_F(MainMenuTest, ResettingReportsTheLevelsBeforeTheResetThenLeavesEmptyRecordsOnDisk) {
  startMenu();
  // The records are set in the manager only, so the levels in the event must come from what it
  // holds in memory. The medium record is left as it was at the start and is reported as level 1.
  manager().easyGameData = recordAt(12);
  manager().hardGameData = recordAt(4);
  // Starts as finished so that the 0 checked below shows the reset at work.
  preferences().setInt(PreferenceKeys::Tutorial, 1);
  press("MoreButton");
  press("AboutButton");
  press("ResetProgressButton");
  press("ConfirmResetButton");

  const auto* reset = lastEvent("resetProgress");
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(parameter<std::int32_t>(*reset, "easy"), 12);
  EXPECT_EQ(parameter<std::int32_t>(*reset, "medium"), 1);
  EXPECT_EQ(parameter<std::int32_t>(*reset, "hard"), 4);
  EXPECT_EQ(preferences().getInt(PreferenceKeys::Tutorial), 0);
  // A separate SaveFiles reads the folder again, so the check rests on what was written and not on
  // the manager's memory. The files must exist and hold default records; deleting them would not
  // pass.
  SaveFiles saves(data, scratchLog);
  for (const char* name : {"easy.dat", "medium.dat", "hard.dat"}) {
    const auto record = saves.LoadData(name);
    ASSERT_TRUE(record.has_value()) << name;
    EXPECT_EQ(*record, GameData{}) << name;
  }
  // The manager's own record is replaced as well, or the old level 12 would live on until the next
  // start.
  EXPECT_EQ(manager().GetEasyLevel(), 0);
  EXPECT_FALSE(shows("ResetProgressWindow"));
  EXPECT_TRUE(shows("AboutWindow"));
  EXPECT_TRUE(webView().visible());
}

TEST_F(MainMenuTest, TheSoundButtonSaysWhatItWillDo) {
  startMenu();
  // The label names what the next press does, not the present state: it offers to turn the sound
  // off while the sound is on.
  EXPECT_EQ(menu().SoundOnOffText->text, "Turn Sound Off");
  // Drops the sounds recorded so far, so that the list below holds only what this press played.
  platform().sound.forget();
  press("SoundButton");
  EXPECT_TRUE(AudioManager::Instance->GetMuted());
  EXPECT_EQ(menu().SoundOnOffText->text, "Turn Sound On");
  EXPECT_TRUE(platform().sound.playedNames().empty()) << "turning sound off is silent, as on the game screen";

  // Muted from an earlier run: the label offers to turn it on, and the press is heard once it is on.
  startMenu();
  EXPECT_EQ(menu().SoundOnOffText->text, "Turn Sound On");
  platform().sound.forget();
  press("SoundButton");
  EXPECT_FALSE(AudioManager::Instance->GetMuted());
  EXPECT_EQ(menu().SoundOnOffText->text, "Turn Sound Off");
  EXPECT_EQ(platform().sound.playedNames(), (std::vector<std::string>{"button-click.wav"}));
}

TEST_F(MainMenuTest, ButtonsClick) {
  startMenu();
  platform().sound.forget();
  press("MoreButton");
  press("BackButton");
  // The whole list is compared, so a button that clicked twice or not at all would fail.
  EXPECT_EQ(platform().sound.playedNames(), (std::vector<std::string>{"button-click.wav", "button-click.wav"}));
}

// The first Return on a menu without a focus ring only shows the ring on the first button; so does the
// first one after the mouse has hidden it. Only a Return on a shown ring presses.
TEST_F(MainMenuTest, TheFirstReturnOnlyShowsTheFocusRing) {
  startMenu();
  platform().sound.forget();
  ASSERT_EQ(runtime().focusedButton(), nullptr);
  runner->key(Key::Return);
  runner->frame();
  UiButton* first = runtime().focusedButton();
  ASSERT_NE(first, nullptr) << "the ring did not show";
  EXPECT_TRUE(platform().sound.playedNames().empty()) << "the first Return pressed a button";
  EXPECT_EQ(runtime().sceneName(), "MainMenu");

  // Moving the pointer takes the focus ring away, which puts the menu back where the next Return
  // may only show it.
  runner->runtime().input().queue({InputKind::PointerMove, {5, 5}});
  runner->frame();
  ASSERT_EQ(runtime().focusedButton(), nullptr);
  runner->key(Key::Return);
  runner->frame();
  // The ring returns to the same button as before.
  EXPECT_EQ(runtime().focusedButton(), first);
  EXPECT_TRUE(platform().sound.playedNames().empty()) << "a Return after the mouse hid the ring pressed a button";

  runner->key(Key::Return);
  runner->frame();
  EXPECT_EQ(platform().sound.playedNames(), (std::vector<std::string>{"button-click.wav"}));
}

TEST_F(MainMenuTest, TheSocialButtonsReportThenOpenTheirPages) {
  startMenu();
  press("MoreButton");
  press("FacebookButton");
  press("TwitterButton");
  EXPECT_EQ(platform().urls.opened, (std::vector<std::string>{SocialLinks::FacebookPage, SocialLinks::TwitterPage}));
  EXPECT_NE(lastEvent("FacebookLikeButton"), nullptr);
  EXPECT_NE(lastEvent("TwitterFollowButton"), nullptr);
  // Opening a page leaves the menu where it was, for a player who comes back from the browser.
  EXPECT_TRUE(shows("MoreMenuButtons"));
}

TEST_F(MainMenuTest, QuittingHappensOneFrameAfterTheConfirmPress) {
  startMenu();
  back();
  ASSERT_TRUE(shows("ConfirmQuitWindow"));
  press("ConfirmQuitButton");
  // The press itself must not quit yet; the request comes with the following frame. Without this
  // check an immediate quit would pass as well.
  EXPECT_FALSE(runtime().quitRequested());
  runner->frame();
  EXPECT_TRUE(runtime().quitRequested());
}

TEST_F(MainMenuTest, CancellingTheQuitDialogKeepsTheGameRunning) {
  startMenu();
  back();
  press("CancelQuitButton");
  // Confirming takes one frame to quit, so after two frames a quit that was only delayed would
  // have shown.
  runner->frames(2);
  EXPECT_FALSE(shows("ConfirmQuitWindow"));
  EXPECT_FALSE(runtime().quitRequested());
}

TEST_F(MainMenuTest, TheBannerIsHiddenInTheMenu) {
  startMenu();
  runtime().loadScene("Game");
  runner->frame();
  AdManager::Instance->ShowBanner();  // as a board does when it starts
  // The banner must really be up first, or the checks after the return to the menu would hold
  // without the menu doing anything.
  ASSERT_FALSE(AdManager::Instance->hidden);
  runtime().loadScene("MainMenu");
  runner->frames(2);
  EXPECT_TRUE(AdManager::Instance->hidden);
  // The banner view is kept and only hidden. The manager's flag and the view's own state are
  // checked separately, since one could change without the other.
  ASSERT_NE(AdManager::Instance->bannerView, nullptr);
  EXPECT_FALSE(AdManager::Instance->bannerView->visible());
}

// ---------------------------------------------------------------------------------------------------
// The rating request

class RatingRequest : public MenuStage {
 protected:
  // A player with enough progress (Easy level 31: a score of 30) who started long ago.
  void makeEligible() {
    // Call this before startMenu: the progress and the preferences must be in the data folder when
    // the menu starts.
    GameData easy;
    easy.level = 31;
    // A failed ASSERT returns from this helper only and not from the test that called it, and it
    // needs the helper to return void.
    ASSERT_TRUE(SaveFiles(data, scratchLog).SaveData(&easy, "easy.dat"));
    PreferenceStore earlier = storedPreferences();
    earlier.setString(PreferenceKeys::Version, "1.1.0");  // files of this release: nothing to migrate
    earlier.setFloat(PreferenceKeys::FirstRun, 100.0F);
  }
};

TEST_F(RatingRequest, IsNotMadeToANewPlayer) {
  startMenu();
  EXPECT_FALSE(shows("RateWindow"));
}

TEST_F(RatingRequest, DecliningPostponesItAndReportsTheRefusal) {
  makeEligible();
  startMenu();
  ASSERT_TRUE(shows("RateWindow"));
  press("LaterButton");
  EXPECT_FALSE(shows("RateWindow"));
  // Declining stores when the player was asked, and not that the game was rated, so the request is
  // put off and not ended.
  EXPECT_TRUE(preferences().hasKey(PreferenceKeys::LastRatingRequest));
  EXPECT_FALSE(preferences().hasKey(PreferenceKeys::Rated));
  const auto* answer = lastEvent("RateRequest");
  ASSERT_NE(answer, nullptr);
  EXPECT_FALSE(parameter<bool>(*answer, "rated"));
  EXPECT_EQ(parameter<std::string>(*answer, "store"), "Google Play");
  EXPECT_TRUE(platform().urls.opened.empty());
  // Postponed: the next visit does not ask.
  startMenu();
  EXPECT_FALSE(shows("RateWindow"));
}

TEST_F(RatingRequest, TheBackKeyDeclinesWithoutOpeningTheQuitDialog) {
  makeEligible();
  startMenu();
  // One press does one thing: it answers the request just as the "Later" button does, and the quit
  // rule does not also run.
  back();
  EXPECT_FALSE(shows("RateWindow"));
  EXPECT_FALSE(shows("ConfirmQuitWindow"));
  EXPECT_TRUE(preferences().hasKey(PreferenceKeys::LastRatingRequest));
  ASSERT_NE(lastEvent("RateRequest"), nullptr);
  EXPECT_FALSE(parameter<bool>(*lastEvent("RateRequest"), "rated"));
}

TEST_F(RatingRequest, AcceptingStoresRatedOpensTheStoreAndClosesTheDialog) {
  makeEligible();
  startMenu();
  press("RateButton");
  EXPECT_EQ(preferences().getInt(PreferenceKeys::Rated), 1);
  EXPECT_EQ(platform().urls.opened, (std::vector<std::string>{std::string(Constants::ShareURL)}));
  EXPECT_FALSE(shows("RateWindow"));
  // Accepting leaves the time of the request unset; the stored "rated" alone keeps the next visit
  // from asking.
  EXPECT_FALSE(preferences().hasKey(PreferenceKeys::LastRatingRequest));
  ASSERT_NE(lastEvent("RateRequest"), nullptr);
  EXPECT_TRUE(parameter<bool>(*lastEvent("RateRequest"), "rated"));
  startMenu();
  EXPECT_FALSE(shows("RateWindow"));
}

// Where the store's own address opens nothing (a browser, a desktop), its web page opens in its place;
// where nothing opens, "rated" is not stored and the request comes again.
TEST_F(RatingRequest, OpensWhatThePlatformCanOpenAndStoresRatedOnlyThen) {
  struct Case {
    std::vector<std::string> missingSchemes;
    std::vector<std::string> opened;
    bool rated;
  };
  // With nothing missing the store's own address opens. Without "market" the web page takes its
  // place. Without "https" too, nothing opens and "rated" stays unset, though the dialog closes
  // all the same.
  const Case cases[] = {
      {{}, {std::string(Constants::ShareURL)}, true},
      {{"market"}, {std::string(Constants::StoreWebPage)}, true},
      {{"market", "https"}, {}, false},
  };
  for (const Case& expected : cases) {
    // The number of missing schemes, 0, 1 or 2, tells the cases apart in a failure message.
    SCOPED_TRACE(expected.missingSchemes.size());
    // The rounds share one data folder, so a "rated" stored by the round before would keep the
    // dialog closed. This must come before makeEligible, which writes new preferences.
    std::filesystem::remove(data + "/preferences.json");
    makeEligible();
    startMenu();
    platform().urls.missingSchemes = expected.missingSchemes;
    ASSERT_TRUE(shows("RateWindow"));
    press("RateButton");
    EXPECT_EQ(platform().urls.opened, expected.opened);
    EXPECT_EQ(preferences().hasKey(PreferenceKeys::Rated), expected.rated);
    EXPECT_FALSE(shows("RateWindow"));
    startMenu();
    EXPECT_EQ(shows("RateWindow"), !expected.rated);
  }
}

TEST(StoreWebPage, IsTheWebListingOfTheSamePackage) {
  const std::string app(Constants::ShareURL);
  // Skips the three characters of "id=" and takes all that follows, so an address ending in
  // "id=a.b" gives "a.b". It relies on the identifier being the last part of the address.
  const std::string package = app.substr(app.find("id=") + 3);
  EXPECT_EQ(std::string(Constants::StoreWebPage), "https://play.google.com/store/apps/details?id=" + package);
}

// The player may never come back from the store: "rated" must be stored by the time it opens.
class StoreThatReadsThePreferences : public UrlOpener {
 public:
  // Looks at the preferences during the call itself; checking after Rate has returned could not
  // tell which of the two came first.
  void open(const std::string& address) override {
    opened = address;
    ratedWhenOpened = runtime && runtime->preferences().hasKey(PreferenceKeys::Rated);
  }
  // Accepts every address, so the store's own is used and the web page never comes into play.
  bool canOpen(const std::string&) const override { return true; }
  // Set after construction, because the runtime is built from a platform that already holds this
  // opener. While it is null, open records the address and leaves ratedWhenOpened false.
  Runtime* runtime = nullptr;
  std::string opened;
  bool ratedWhenOpened = false;
};

TEST_F(RatingRequest, RatedIsStoredBeforeTheStoreOpens) {
  makeEligible();
  HeadlessPlatform parts(540, 960);
  StoreThatReadsThePreferences store;
  // Everything but the opener comes from the headless platform. This game is built by hand because
  // the test needs its own opener in that place.
  Platform platformWithStore{parts.display, parts.sound, store, parts.analytics, parts.ads, parts.share, parts.webViews, parts.motion};
  RuntimeOptions options;
  // The first folder is the one makeEligible wrote to, which is why this separate game finds an
  // eligible player.
  options.folders = {data, dir.subdirectory("cache"), std::string(TESSARINE_SOURCE_DIR) + "/assets"};
  Runtime game(platformWithStore, options);
  store.runtime = &game;
  registerMainMenuScene(game.scenes());
  game.start("MainMenu");
  game.runFrame(1.0F / 60.0F);
  MainMenu& shown = *game.find("MainMenu")->get<MainMenu>();
  ASSERT_TRUE(shown.RateWindow->activeSelf());
  // The stage's press acts on the stage's own runner and not on this game, so the handler is
  // called directly.
  shown.Rate();
  EXPECT_EQ(store.opened, std::string(Constants::ShareURL));
  EXPECT_TRUE(store.ratedWhenOpened);
  game.shutdown();
}

}  // namespace
}  // namespace tessarine
