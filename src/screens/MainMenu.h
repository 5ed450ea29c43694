#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"

namespace tessarine {

class SceneObject;
class UiText;
class WebView;

// The controller of the "MainMenu" scene, the hub of the game. It works only by switching objects of the
// user-interface layer on and off, by calling the services and the information-page host, and by loading
// scenes. Its public operations are bound to buttons in the scene; its own code runs on its first frame
// and, for the back key, on every frame.
//
// The screens, by what is active: the main buttons (MenuPanel, MainMenuButtons); the more buttons
// (MenuPanel, MoreMenuButtons); the about window (AboutWindow with the web view over it, the menu panel,
// starburst and title hidden); the reset dialog over the about window, with the web view hidden; the
// tutorial in place of the menu panel; the rate dialog and the quit dialog over the menu.
//
// The scene starts with MenuPanel and MainMenuButtons active and MoreMenuButtons, the four windows and the
// tutorial inactive; the menu sets no initial flags of its own. The menu's step must run before the
// tutorial's in a frame, so that a back key which closes the tutorial is not seen again by the menu.
class MainMenu : public Component {
 public:
  // The about window; the top edge of its rectangle also bounds the web view.
  SceneObject* AboutWindow = nullptr;
  SceneObject* ResetProgressWindow = nullptr;
  SceneObject* ConfirmQuitWindow = nullptr;
  SceneObject* RateWindow = nullptr;
  // The label of the sound button.
  UiText* SoundOnOffText = nullptr;
  // Hidden while the about window or the tutorial is shown.
  SceneObject* MenuPanel = nullptr;
  SceneObject* MainMenuButtons = nullptr;
  SceneObject* MoreMenuButtons = nullptr;
  SceneObject* tutorial = nullptr;
  // The Settings page handles the back key itself while it is open.
  SceneObject* settingsPage = nullptr;
  // The Records page (a RecordsPage), shown in place of the menu panel; it handles the back key itself.
  SceneObject* recordsPage = nullptr;
  SceneObject* starburstEffect = nullptr;
  SceneObject* title = nullptr;
  // The host of the information pages; its web view must exist before the menu's first frame.
  WebView* webView = nullptr;

  // Each difficulty button calls its difficulty, then LoadGame: the game and the tutorial rely on it.
  void SetGameDifficultyEasy();
  void SetGameDifficultyMedium();
  void SetGameDifficultyHard();
  // The game, or on the first visit (the tutorial never finished) the tutorial, which leads to it.
  void LoadGame();
  // The board of the player's day, Medium size; through the tutorial on the first visit.
  void PlayDaily();
  void ShowRecords();
  void GoToMoreMenu();
  void GoToMainMenu();
  // The tutorial for re-reading: the difficulty becomes NotSet.
  void GoToTutorial();
  void ToggleAboutWindow();
  void ShowAboutPage();
  void ShowCreditsPage();
  // Switches sound on or off and clicks afterwards, so that only turning sound on is heard.
  void SoundOnOff();
  // The reset dialog hides the web view while it is open; either answer shows it again.
  void ShowResetProgressWindow();
  void HideResetProgressWindow();
  void ResetProgress();
  // Accepts the rating request: "rated" is stored before the store opens.
  void Rate();
  // Declines it, which postpones the next request.
  void HideRateWindow();
  void OnFacebookClick();
  void OnTwitterClick();
  void HideConfirmQuitWindow();
  // Quits one frame after the confirm press.
  void Quit();
  void ButtonClickAudio();

 protected:
  void onStart() override;
  void onFrame() override;
  // Its steps follow input and the others' changes; nothing changes of itself.
  FrameDemand frameDemand() const override { return FrameDemand::followsOthers(); }

 private:
  void UpdateSoundOnOffButtonText();
  // The store listing this platform can open: its own address, else its web page; empty when neither.
  std::string storeAddress();
  void askForRating();
  void fitWebViewAboveAboutWindow();
  void handleBackKey();
  Routine StartQuit();
};

}  // namespace tessarine
