#include "screens/Tutorial.h"

#include <string>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiText.h"
#include "platform/storage/PreferenceStore.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "state/GameManager.h"
#include "state/PreferenceKeys.h"

namespace tessarine {

namespace {

constexpr const char* kSkipLabel = "SKIP";
constexpr const char* kCloseLabel = "CLOSE";
constexpr const char* kGameScene = "Game";
// Re-reading starts on the first inner page: page 0 welcomes a new player only.
constexpr int kFirstInnerPage = 1;

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Opening and closing

void Tutorial::onEnable() {
  openedFromMoreMenu = GameManager::Instance->GetGameDifficulty() == GameDifficulty::NotSet;
  if (openedFromMoreMenu) {
    AnalyticsManager::Instance->OnTutorialReRead();
    pageIndex = kFirstInnerPage;
  }
  showPage(pageIndex, true);
  if (openedFromMoreMenu) setSkipLabel(pageIndex, kCloseLabel);
  setInteractable(backButtons, pageIndex, false);
}

// Undoes everything an opening or the re-reading mode changed, so that the next opening starts afresh.
void Tutorial::onDisable() {
  showPage(pageIndex, false);
  pageIndex = 0;
  openedFromMoreMenu = false;
  for (int index = 0; index < static_cast<int>(skipButtons.size()); ++index) setSkipLabel(index, kSkipLabel);
  setInteractable(nextButtons, static_cast<int>(nextButtons.size()) - 2, true);
  setInteractable(backButtons, kFirstInnerPage, true);
}

// ---------------------------------------------------------------------------------------------------
// Paging

void Tutorial::Next() {
  const int lastPage = pageCount() - 1;
  // Re-reading ends on the page before the last; the last page's forward action is FinishTutorial.
  if (openedFromMoreMenu && pageIndex + 1 == lastPage) return;
  if (pageIndex + 1 > lastPage) return;
  showPage(pageIndex, false);
  ++pageIndex;
  showPage(pageIndex, true);
  if (openedFromMoreMenu) {
    setSkipLabel(pageIndex, kCloseLabel);
    if (pageIndex + 1 == lastPage) setInteractable(nextButtons, pageIndex, false);
  }
}

void Tutorial::Back() {
  if (openedFromMoreMenu && pageIndex == kFirstInnerPage) return;
  if (pageIndex - 1 < 0) return;
  showPage(pageIndex, false);
  --pageIndex;
  showPage(pageIndex, true);
  if (openedFromMoreMenu) {
    setSkipLabel(pageIndex, kCloseLabel);
    if (pageIndex == kFirstInnerPage) setInteractable(backButtons, kFirstInnerPage, false);
  }
}

// Finishing in either mode counts: a player who re-read it goes straight to the game afterwards.
void Tutorial::FinishTutorial() {
  runtime().preferences().setInt(PreferenceKeys::Tutorial, 1);
  GameManager& manager = *GameManager::Instance;
  if (manager.GetGameDifficulty() != GameDifficulty::NotSet) {
    AnalyticsManager::Instance->OnTutorialFinish(pageIndex);
    // The game opens on the saved board of the difficulty, never halfway through a slide.
    manager.SetTransitionState(TransitionState::NotSet);
    runtime().loadScene(kGameScene);
  } else {
    returnToMenu();
  }
}

void Tutorial::ButtonClickAudio() { AudioManager::Instance->OnButtonClick(); }

// The back key pages back; on the first page shown it leaves the tutorial without entering the game,
// and a first visit left that way is shown again before the next game.
void Tutorial::onFrame() {
  PageOnArrowKeys();
  if (!runtime().input().backKeyPressed()) return;
  if (pageIndex - 1 >= 0 && (pageIndex != kFirstInnerPage || !openedFromMoreMenu)) {
    Back();
    return;
  }
  if (!openedFromMoreMenu) runtime().preferences().setInt(PreferenceKeys::Tutorial, 0);
  returnToMenu();
}

// Left and Right press the page's back and next buttons, as a click would (with its sound), where those
// are lit; Right never finishes the tutorial from its last page.
void Tutorial::PageOnArrowKeys() {
  Input& input = runtime().input();
  auto pressLit = [this](const std::vector<SceneObject*>& buttons) {
    if (pageIndex < 0 || pageIndex >= static_cast<int>(buttons.size()) || !buttons[static_cast<std::size_t>(pageIndex)]) return;
    if (UiButton* button = buttons[static_cast<std::size_t>(pageIndex)]->get<UiButton>()) button->press();
  };
  if (input.takeKey(Key::Left) && pageIndex > 0) pressLit(backButtons);
  if (input.takeKey(Key::Right) && pageIndex + 1 < pageCount()) pressLit(nextButtons);
}

// ---------------------------------------------------------------------------------------------------
// Helpers: an index outside the arrays (a scene with fewer entries than pages) changes nothing.

bool Tutorial::hasPage(int index) const { return index >= 0 && index < pageCount() && tutorialPages[static_cast<std::size_t>(index)]; }

void Tutorial::showPage(int index, bool shown) {
  if (!hasPage(index)) return;
  tutorialPages[static_cast<std::size_t>(index)]->setActive(shown);
  if (shown) showPlaceInSequence(index);
}

// Re-reading shows the inner pages only (1 to N-2): they count from 1 to N-2 among themselves.
void Tutorial::showPlaceInSequence(int index) {
  if (index >= static_cast<int>(pageCounters.size()) || !pageCounters[static_cast<std::size_t>(index)]) return;
  const int firstShown = openedFromMoreMenu ? kFirstInnerPage : 0;
  const int shownPages = openedFromMoreMenu ? pageCount() - 2 : pageCount();
  pageCounters[static_cast<std::size_t>(index)]->text = std::to_string(index - firstShown + 1) + " / " + std::to_string(shownPages);
}

void Tutorial::setSkipLabel(int index, const char* label) {
  if (index < 0 || index >= static_cast<int>(skipButtons.size()) || !skipButtons[static_cast<std::size_t>(index)]) return;
  if (UiText* text = skipButtons[static_cast<std::size_t>(index)]->findInChildren<UiText>()) text->text = label;
}

void Tutorial::setInteractable(const std::vector<SceneObject*>& buttons, int index, bool interactable) {
  if (index < 0 || index >= static_cast<int>(buttons.size()) || !buttons[static_cast<std::size_t>(index)]) return;
  if (UiButton* button = buttons[static_cast<std::size_t>(index)]->get<UiButton>()) button->interactable = interactable;
}

void Tutorial::returnToMenu() {
  object().setActive(false);
  if (MenuPanel) MenuPanel->setActive(true);
}

}  // namespace tessarine
