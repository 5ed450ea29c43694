#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Sprite.h"

namespace tessarine {

class Game;
class SceneObject;

// The game screen's buttons for the board: Undo, Redo, Restart with its confirmation, the Lock toggle and
// Unlock all. They work on the live board of the screen, whichever level it shows. Every frame the tools
// light Undo, Redo, Restart and Unlock all only when the board has something for them, and tell the
// board whether its taps lock (the toggle, which goes off by itself once a level is solved).
//
// The scene sets the buttons, the dialog and the toggle's two looks, and binds the operations below.
class BoardTools : public Component {
 public:
  SceneObject* undoButton = nullptr;
  SceneObject* redoButton = nullptr;
  SceneObject* restartButton = nullptr;
  SceneObject* lockButton = nullptr;
  SceneObject* unlockAllButton = nullptr;
  // "Start this level again?": the board is frozen while it shows.
  SceneObject* restartDialog = nullptr;
  // The Lock toggle's plate and icon, off and on.
  SceneObject* lockPlate = nullptr;
  SceneObject* lockIcon = nullptr;
  Color lockOffColor;
  Color lockOnColor;
  Color lockIconOffColor;
  Color lockIconOnColor;

  bool locking() const { return locking_; }

  void OnUndoClick();
  void OnRedoClick();
  // Asks first: shows the confirmation and freezes the board until it is answered.
  void OnRestartClick();
  void OnRestartConfirmClick();
  void OnRestartCancelClick();
  void OnLockClick();
  void OnUnlockAllClick();

 protected:
  void onFrame() override;
  // Its steps follow input and the others' changes; nothing changes of itself.
  FrameDemand frameDemand() const override { return FrameDemand::followsOthers(); }

 private:
  Game* board() const;
  void closeRestartDialog();
  void setLocking(bool locking);
  void showLockToggle();
  static void setInteractable(SceneObject* button, bool interactable);

  bool locking_ = false;
};

}  // namespace tessarine
