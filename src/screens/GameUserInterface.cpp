#include "screens/GameUserInterface.h"

#include <string>

#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "puzzle/Difficulty.h"
#include "screens/WinBanner.h"
#include "services/AudioManager.h"
#include "state/GameManager.h"
#include "state/GameState.h"

namespace tessarine {

namespace {

constexpr const char* kMenuScene = "MainMenu";

// The title of a difficulty; an unset one shows as "Unknown".
std::string difficultyTitle(GameDifficulty difficulty) {
  switch (difficulty) {
    case GameDifficulty::Easy: return "Easy";
    case GameDifficulty::Medium: return "Medium";
    case GameDifficulty::Hard: return "Hard";
    case GameDifficulty::NotSet: break;
  }
  return "Unknown";
}

UiText* labelOf(SceneObject* object) { return object ? object->get<UiText>() : nullptr; }

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The first frame and every frame

void GameUserInterface::onStart() {
  ReportMissingReferences();
  ShowDifficultyTitle();
  UpdateMuteButtonImage();
}

void GameUserInterface::onFrame() {
  ShowLevelLine();
  FollowGameState();
  LeaveOnBackKey();
}

void GameUserInterface::ShowDifficultyTitle() {
  UiText* title = labelOf(titeText);
  if (!title || !GameManager::Instance) return;
  title->text = difficultyTitle(GameManager::Instance->gameDifficulty);
}

// Rewritten every frame: the board replaces the record whenever it changes.
void GameUserInterface::ShowLevelLine() {
  UiText* line = labelOf(topMessageLineText);
  if (!line || !GameManager::Instance) return;
  line->text = "level " + std::to_string(GameManager::Instance->GetGameLevel());
}

// The banner is asked once per solved level; the next-level button is on only while the level is
// solved and not yet sliding away. Before the first board (NotSet) nothing changes.
void GameUserInterface::FollowGameState() {
  if (!GameManager::Instance) return;
  const GameManager& manager = *GameManager::Instance;
  switch (manager.gameState) {
    case GameState::Solved:
      if (!solved) {
        solved = true;
        if (winBanner) winBanner->Show();
      }
      SetNextButtonInteractable(manager.transitionState != TransitionState::TransitionOut);
      break;
    case GameState::Unsolved:
      solved = false;
      SetNextButtonInteractable(false);
      break;
    case GameState::NotSet:
      break;
  }
}

// The back key leaves at once, in every state: during play, under the banner and in a slide.
void GameUserInterface::LeaveOnBackKey() {
  if (runtime().input().backKeyPressed()) runtime().loadScene(kMenuScene);
}

// ---------------------------------------------------------------------------------------------------
// The buttons

void GameUserInterface::OnMenuClick() { runtime().loadScene(kMenuScene); }

void GameUserInterface::OnNextClick() {
  if (winBanner) winBanner->OnPress();
  SetNextButtonInteractable(false);
  if (GameManager::Instance) GameManager::Instance->SetTransitionState(TransitionState::TransitionOut);
}

void GameUserInterface::OnMuteClick() {
  if (AudioManager::Instance) AudioManager::Instance->ToggleMute();
  UpdateMuteButtonImage();
}

void GameUserInterface::ButtonClickAudio() {
  if (AudioManager* sound = AudioManager::Instance) sound->PlaySound(sound->buttonClickID);
}

void GameUserInterface::UpdateMuteButtonImage() {
  UiImage* icon = muteButtonImage ? muteButtonImage->get<UiImage>() : nullptr;
  if (!icon) return;
  const bool muted = AudioManager::Instance && AudioManager::Instance->GetMuted();
  icon->sprite = muted ? unmuteSprite : muteSprite;
}

void GameUserInterface::SetNextButtonInteractable(bool interactable) {
  if (UiButton* button = NextButton()) button->interactable = interactable;
}

UiButton* GameUserInterface::NextButton() const { return nextButton ? nextButton->get<UiButton>() : nullptr; }

// A display built without one of its parts still runs, without that part; the log says which.
void GameUserInterface::ReportMissingReferences() {
  Log& log = runtime().log();
  if (!labelOf(titeText)) log.warning("Game display: titeText has no label");
  if (!labelOf(topMessageLineText)) log.warning("Game display: topMessageLineText has no label");
  if (!NextButton()) log.warning("Game display: nextButton has no button");
  if (!muteButtonImage || !muteButtonImage->get<UiImage>()) log.warning("Game display: muteButtonImage has no image");
  if (!winBanner) log.warning("Game display: winBanner is missing");
  if (!GameManager::Instance) log.warning("Game display: no game manager");
}

}  // namespace tessarine
