#include "screens/MainMenu.h"

#include <array>
#include <string>

#include "platform/runtime/OrthographicCamera.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiRect.h"
#include "platform/runtime/UiText.h"
#include "platform/storage/PreferenceStore.h"
#include "screens/RecordsPage.h"
#include "screens/SocialLinks.h"
#include "screens/WebView.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "state/Constants.h"
#include "state/DayClock.h"
#include "state/GameManager.h"
#include "state/PreferenceKeys.h"
#include "state/RecordsFile.h"

namespace tessarine {

namespace {

constexpr const char* kGameScene = "Game";
constexpr const char* kAboutPage = "about.html";
constexpr const char* kCreditsPage = "credits.html";
constexpr const char* kSoundOnLabel = "Turn Sound On";
constexpr const char* kSoundOffLabel = "Turn Sound Off";
// worldCorners() order: bottom-left, top-left, top-right, bottom-right.
constexpr std::size_t kTopLeftCorner = 1;

void setActive(SceneObject* object, bool active) {
  if (object) object->setActive(active);
}

void flipActive(SceneObject* object) {
  if (object) object->setActive(!object->activeSelf());
}

bool isActive(const SceneObject* object) { return object && object->activeSelf(); }

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The first frame and the back key

void MainMenu::onStart() {
  // No banner over the menu; the board shows it again when a game starts.
  AdManager::Instance->HideBanner();
  UpdateSoundOnOffButtonText();
  askForRating();
  fitWebViewAboveAboutWindow();
}

void MainMenu::askForRating() {
  if (GameManager::Instance->AskForRating()) setActive(RateWindow, true);
}

// The web view covers the whole width from the top edge of the screen down to the top edge of the
// about window: its bottom margin is that edge's height above the bottom of the screen, in pixels.
void MainMenu::fitWebViewAboveAboutWindow() {
  const UiRect* window = AboutWindow ? AboutWindow->get<UiRect>() : nullptr;
  const OrthographicCamera* camera = runtime().mainCamera();
  if (!window || !camera || !webView) {
    runtime().log().warning("MainMenu: no about window, camera or web view to fit the information pages to");
    return;
  }
  const std::array<Vec3, 4> corners = window->worldCorners();
  const Vec3 topLeft = camera->worldToScreen(corners[kTopLeftCorner]);
  webView->SetMargins(0, 0, 0, static_cast<int>(topLeft.y));
}

void MainMenu::onFrame() {
  if (runtime().input().backKeyPressed()) handleBackKey();
}

// The first rule that matches applies, so one press never closes one window and opens another.
void MainMenu::handleBackKey() {
  if (isActive(tutorial)) return;      // the tutorial handles the key itself
  if (isActive(settingsPage)) return;  // and so does the Settings page
  if (isActive(recordsPage)) return;   // and so does the Records page
  if (isActive(ResetProgressWindow)) {
    HideResetProgressWindow();
  } else if (isActive(MoreMenuButtons)) {
    if (isActive(AboutWindow)) {
      ToggleAboutWindow();
    } else {
      GoToMainMenu();
    }
  } else if (isActive(ConfirmQuitWindow)) {
    setActive(ConfirmQuitWindow, false);
  } else if (isActive(RateWindow)) {
    HideRateWindow();
  } else {
    setActive(ConfirmQuitWindow, true);
  }
}

// ---------------------------------------------------------------------------------------------------
// Playing

void MainMenu::SetGameDifficultyEasy() { GameManager::Instance->SetGameDifficulty(GameDifficulty::Easy); }
void MainMenu::SetGameDifficultyMedium() { GameManager::Instance->SetGameDifficulty(GameDifficulty::Medium); }
void MainMenu::SetGameDifficultyHard() { GameManager::Instance->SetGameDifficulty(GameDifficulty::Hard); }

// Only exactly 1 counts as finished; a missing key reads 0 and shows the tutorial first.
void MainMenu::LoadGame() {
  if (runtime().preferences().getInt(PreferenceKeys::Tutorial) == 1) {
    GameManager::Instance->SetTransitionState(TransitionState::NotSet);
    runtime().loadScene(kGameScene);
  } else {
    setActive(MenuPanel, false);
    setActive(tutorial, true);
  }
}

// The day is the player's calendar date now; it counts as played once its board is opened.
void MainMenu::PlayDaily() {
  const std::int32_t today = DayClock::localDayNumber();
  GameManager::Instance->PlayDaily(today);
  RecordsFile(runtime().folders().persistentData, runtime().log()).update([today](PlayRecords& records) {
    records.daily.notePlayed(today);
  });
  LoadGame();
}

void MainMenu::ShowRecords() {
  if (RecordsPage* page = recordsPage ? recordsPage->get<RecordsPage>() : nullptr) page->Open();
}

void MainMenu::GoToMoreMenu() {
  setActive(MainMenuButtons, false);
  setActive(MoreMenuButtons, true);
  // The about and credits pages are one tap away now: the platform may start its web engine.
  runtime().webViews().prepare();
}

void MainMenu::GoToMainMenu() {
  setActive(MoreMenuButtons, false);
  setActive(MainMenuButtons, true);
}

// NotSet puts the tutorial in its re-reading mode; a difficulty button sets a difficulty again later.
void MainMenu::GoToTutorial() {
  GameManager::Instance->SetGameDifficulty(GameDifficulty::NotSet);
  setActive(MenuPanel, false);
  setActive(tutorial, true);
}

// ---------------------------------------------------------------------------------------------------
// The about window and its pages

void MainMenu::ToggleAboutWindow() {
  flipActive(MenuPanel);
  flipActive(AboutWindow);
  flipActive(starburstEffect);
  flipActive(title);
  if (isActive(AboutWindow)) {
    ShowAboutPage();
  } else if (webView) {
    webView->Hide();
  }
}

void MainMenu::ShowAboutPage() {
  if (webView) webView->ShowFile(kAboutPage);
}

void MainMenu::ShowCreditsPage() {
  if (webView) webView->ShowFile(kCreditsPage);
}

void MainMenu::ShowResetProgressWindow() {
  setActive(ResetProgressWindow, true);
  if (webView) webView->Hide();
}

void MainMenu::HideResetProgressWindow() {
  setActive(ResetProgressWindow, false);
  if (webView) webView->Show();
}

// The event reports the levels from before the reset, so it goes first.
void MainMenu::ResetProgress() {
  AnalyticsManager::Instance->OnResetProgress();
  GameManager::Instance->ResetProgress();
  HideResetProgressWindow();
}

// ---------------------------------------------------------------------------------------------------
// Sound

// The click comes after the switch, as on the game screen: heard when sound comes back on, silent
// when it goes off.
void MainMenu::SoundOnOff() {
  AudioManager::Instance->ToggleMute();
  UpdateSoundOnOffButtonText();
  ButtonClickAudio();
}

void MainMenu::UpdateSoundOnOffButtonText() {
  if (SoundOnOffText) SoundOnOffText->text = AudioManager::Instance->GetMuted() ? kSoundOnLabel : kSoundOffLabel;
}

void MainMenu::ButtonClickAudio() { AudioManager::Instance->OnButtonClick(); }

// ---------------------------------------------------------------------------------------------------
// The rating request, the social pages and quitting

// "rated" is stored before the store opens: the player may never come back to this screen. Where the
// platform opens neither the store's own address nor its web page, nothing is stored, and the request
// comes again on a later visit.
void MainMenu::Rate() {
  AnalyticsManager::Instance->OnRateRequest(true);
  const std::string store = storeAddress();
  if (!store.empty()) {
    runtime().preferences().setInt(PreferenceKeys::Rated, 1);
    runtime().openAddress(store);
  } else {
    runtime().log().warning("No store can be opened here for the rating");
  }
  setActive(RateWindow, false);
}

std::string MainMenu::storeAddress() {
  for (const std::string_view address : {Constants::ShareURL, Constants::StoreWebPage}) {
    if (runtime().canOpenAddress(std::string(address))) return std::string(address);
  }
  return {};
}

void MainMenu::HideRateWindow() {
  AnalyticsManager::Instance->OnRateRequest(false);
  GameManager::Instance->PostponeRating();
  setActive(RateWindow, false);
}

void MainMenu::OnFacebookClick() {
  AnalyticsManager::Instance->OnFacebookLikeButton();
  runtime().openAddress(SocialLinks::FacebookPage);
}

void MainMenu::OnTwitterClick() {
  AnalyticsManager::Instance->OnTwitterFollowButton();
  runtime().openAddress(SocialLinks::TwitterPage);
}

void MainMenu::HideConfirmQuitWindow() { setActive(ConfirmQuitWindow, false); }

void MainMenu::Quit() { startRoutine(StartQuit()); }

// The first step only yields, so the application quits on the frame after the confirm press.
Routine MainMenu::StartQuit() {
  co_await nextFrame();
  runtime().quit();
}

}  // namespace tessarine
