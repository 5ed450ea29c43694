#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Sprite.h"
#include "puzzle/Difficulty.h"

namespace tessarine {

struct GameData;
class UiText;
class SceneObject;
class UiButton;
class WinBanner;

// The heads-up display of the game screen: the difficulty title, the level line, the menu, next-level
// and sound buttons, and the win banner. It never touches the board: every frame it reads the game
// manager's state, and the next-level button only sets the transition state, to which the board reacts.
//
// The scene sets every field but `solved`. The back key, like the menu button, returns to "MainMenu".
class GameUserInterface : public Component {
 public:
  // The difficulty title; the name is titeText.
  SceneObject* titeText = nullptr;
  // The level line, "level 7".
  SceneObject* topMessageLineText = nullptr;
  // The menu button; nothing reads it, the button calls OnMenuClick.
  SceneObject* menuButton = nullptr;
  // The next-level button: usable only while the level is solved and not yet sliding out.
  SceneObject* nextButton = nullptr;
  // The icon of the sound button.
  SceneObject* muteButtonImage = nullptr;
  // Shown while sound is on (pressing it mutes).
  Sprite muteSprite;
  // Shown while sound is muted (pressing it unmutes).
  Sprite unmuteSprite;
  WinBanner* winBanner = nullptr;
  // The display has already reacted to the current Solved state: the banner is asked once per level.
  bool solved = false;

  // --- Beside the level line: the level's moves, its time and its par; and the line of the win moment
  // that tells a level solved at par.
  SceneObject* statsLineText = nullptr;
  SceneObject* parMessageText = nullptr;
  // The fewest turns that solve the current level (-1 without a level), worked out once per level.
  std::int32_t CurrentPar();

  // Bound to the menu button: back to the menu; the game manager keeps the progress.
  void OnMenuClick();
  // Bound to the next-level button: the banner fades out, the button goes off at once so that a second
  // press cannot start a second slide, and the board starts sliding out.
  void OnNextClick();
  // Bound to the sound button: switches sound and clicks afterwards, so that only turning it on is heard.
  void OnMuteClick();
  // Bound to every button of the screen: the button-click sound.
  void ButtonClickAudio();
  // The sound button's icon follows the sound service's mute switch.
  void UpdateMuteButtonImage();

  // --- Screenshot sharing
  // The dialog shown when the screenshot could not be saved; its OK calls OnShareFailDialogOkayClick.
  SceneObject* shareFailDialog = nullptr;
  // The row of the board's tools, left out of the captured frame: the branding may stand where it is.
  SceneObject* toolRow = nullptr;

  // Bound to the share button: captures the screen with the branding on, saves it as a PNG in the cache
  // folder and hands it to the share sheet.
  void OnShareClick();
  // Bound to the OK of the share-failure dialog: the board, frozen by the failure, goes on.
  void OnShareFailDialogOkayClick();
  // The daily board's result, "Tessarine daily 2026-12-25 · 24 moves (par 24) · 1:12", and its share
  // (text only: no picture of the solved board), offered by the next-level button once it is solved.
  std::string DailyShareText();
  void ShareDailyResult();

  // The routine behind the share button: "Share Logo" and "Share Text" show for the one captured frame.
  Routine SharePhoto(std::function<void(const std::string&)> callback);

 protected:
  void onStart() override;
  void onFrame() override;
  // Its steps follow input and the others' changes, but for the stats line's clock, which shows the
  // board's next second when it comes.
  FrameDemand frameDemand() const override;
  // Unfreezes the board a failed share left frozen.
  void onDestroy() override;

 private:
  void ShowDifficultyTitle();
  void OfferShareForNext();
  void ShowLevelLine();
  void ShowStatsLine();
  FrameDemand StatsLineDemand() const;
  bool ClockRuns() const;
  std::optional<int> StoresUntilShownMovesOn(const GameData& record, std::int64_t unit, int most) const;
  void CountSecondsOn(UiText& line, const GameData& record) const;
  void ShowParMessage();
  void PressNextOnKey();
  const GameData* CurrentRecord() const;
  void FollowGameState();
  void LeaveOnBackKey();
  void SetNextButtonInteractable(bool interactable);
  UiButton* NextButton() const;
  void ReportMissingReferences();
  void ShareOrReportFailure(const std::string& imagePath);
  void ShowShareBranding(bool shown);
  std::string SaveScreenshot();

  // The level the par was worked out for, by difficulty and number.
  GameDifficulty parDifficulty_ = GameDifficulty::NotSet;
  std::int32_t parLevel_ = 0;
  std::int32_t par_ = -1;
  // What the stats line shows now, so that it is written only on change.
  bool statsShown_ = false;
  std::int32_t shownMoves_ = -1;
  std::int64_t shownSeconds_ = -1;
  std::int32_t shownPar_ = -1;
  bool shownClockRuns_ = false;
};

}  // namespace tessarine
