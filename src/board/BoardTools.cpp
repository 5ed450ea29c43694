#include "board/BoardTools.h"

#include "board/Game.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiImage.h"
#include "state/GameManager.h"

namespace tessarine {

// The board object of the screen: the bootstrap clones one per level, all named after the template.
// During a slide two may stand for a frame; neither takes turns then.
Game* BoardTools::board() const {
  SceneObject* object = runtime().find("Board");
  return object ? object->get<Game>() : nullptr;
}

void BoardTools::onFrame() {
  Game* game = board();
  const GameManager* manager = GameManager::Instance;
  // A solved level needs no locking: the next one starts with taps that turn.
  if (locking_ && manager && manager->gameState == GameState::Solved) setLocking(false);
  if (game) game->tapsLock = locking_;
  setInteractable(undoButton, game && game->CanUndo());
  setInteractable(redoButton, game && game->CanRedo());
  setInteractable(restartButton, game && game->CanRestart());
  setInteractable(unlockAllButton, game && game->LockedCount() > 0 && !(manager && manager->disabled));
  setInteractable(lockButton, game && manager && manager->gameState == GameState::Unsolved && !manager->disabled);
}

void BoardTools::OnUndoClick() {
  if (Game* game = board()) game->Undo();
}

void BoardTools::OnRedoClick() {
  if (Game* game = board()) game->Redo();
}

void BoardTools::OnRestartClick() {
  Game* game = board();
  if (!game || !game->CanRestart() || !restartDialog) return;
  restartDialog->setActive(true);
  if (GameManager::Instance) GameManager::Instance->disabled = true;
}

void BoardTools::OnRestartConfirmClick() {
  closeRestartDialog();
  if (Game* game = board()) game->Restart();
}

void BoardTools::OnRestartCancelClick() { closeRestartDialog(); }

void BoardTools::closeRestartDialog() {
  if (restartDialog) restartDialog->setActive(false);
  if (GameManager::Instance) GameManager::Instance->disabled = false;
}

void BoardTools::OnLockClick() {
  setLocking(!locking_);
  if (Game* game = board()) game->tapsLock = locking_;
}

void BoardTools::OnUnlockAllClick() {
  if (Game* game = board()) game->UnlockAll();
}

void BoardTools::setLocking(bool locking) {
  locking_ = locking;
  showLockToggle();
}

// While taps lock, the toggle is lit warm with a dark icon, as a switch that is on.
void BoardTools::showLockToggle() {
  if (UiImage* plate = lockPlate ? lockPlate->get<UiImage>() : nullptr) plate->color = locking_ ? lockOnColor : lockOffColor;
  if (UiImage* icon = lockIcon ? lockIcon->get<UiImage>() : nullptr) icon->color = locking_ ? lockIconOnColor : lockIconOffColor;
  // A screen reader hears the switch's state in its name, as a player sees it in the plate's colour.
  if (UiButton* button = lockButton ? lockButton->get<UiButton>() : nullptr)
    button->accessibleName = locking_ ? "Lock pieces: on" : "Lock pieces: off";
}

void BoardTools::setInteractable(SceneObject* button, bool interactable) {
  if (UiButton* found = button ? button->get<UiButton>() : nullptr) found->interactable = interactable;
}

}  // namespace tessarine
