#pragma once

#include <vector>

#include "platform/runtime/Component.h"

namespace tessarine {

class SceneObject;
class UiButton;
class UiText;

// The paged explanation of the game, shown in place of the menu's panel. Two modes, read from the game
// manager's difficulty when it opens:
//
// - first visit (a difficulty is set: the player picked one before ever finishing the tutorial): every
//   page from 0; finishing or skipping stores "tutorial" = 1, reports the page and enters the game;
//   the back key on page 0 stores "tutorial" = 0 and returns to the menu;
// - re-reading (difficulty NotSet: opened from the menu's secondary buttons): the inner pages 1 to N-2
//   only, with "CLOSE" on the skip buttons; finishing stores "tutorial" = 1 and returns to the menu.
//
// Every opening starts afresh (page 0, or page 1 for re-reading) and every closing resets the state and
// the labels. The four arrays hold one entry per page.
class Tutorial : public Component {
 public:
  std::vector<SceneObject*> tutorialPages;
  // Each page's skip button; its label is a UiText among its children.
  std::vector<SceneObject*> skipButtons;
  // Each page's next and back buttons, scene objects carrying a UiButton.
  std::vector<SceneObject*> nextButtons;
  std::vector<SceneObject*> backButtons;
  // Each page's place in the sequence, "2 / 5"; it counts the pages the player can reach in the mode
  // shown, so re-reading counts the inner pages alone. May be empty.
  std::vector<UiText*> pageCounters;
  // The page shown.
  int pageIndex = 0;
  // The menu's panel, shown again when the tutorial closes.
  SceneObject* MenuPanel = nullptr;
  // True in the re-reading mode.
  bool openedFromMoreMenu = false;

  void Next();
  void Back();
  // The skip or close buttons, and the finishing button of the last page.
  void FinishTutorial();
  void ButtonClickAudio();

 protected:
  // The tutorial's object becoming active opens it, becoming inactive closes it.
  void onEnable() override;
  void onDisable() override;
  void onFrame() override;
  // Its steps only follow input (the back and arrow keys): nothing on it changes of itself; the pictures
  // that flip do so on timers, which say when.
  FrameDemand frameDemand() const override { return FrameDemand::followsOthers(); }

 private:
  int pageCount() const { return static_cast<int>(tutorialPages.size()); }
  bool hasPage(int index) const;
  void showPage(int index, bool shown);
  void showPlaceInSequence(int index);
  void setSkipLabel(int index, const char* label);
  void setInteractable(const std::vector<SceneObject*>& buttons, int index, bool interactable);
  void returnToMenu();
  void PageOnArrowKeys();
};

}  // namespace tessarine
