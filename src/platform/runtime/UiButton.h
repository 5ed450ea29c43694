#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace tessarine {

// A button of the user-interface layer: a press and release over its UiRect runs its bindings in the
// order they were added, while it is interactable. A button that is not interactable is drawn with
// `disabledTint` multiplied into every picture and label inside it, so the player sees it is off.
class UiButton : public Component {
 public:
  UiButton() { skipFrameSteps(); }

  bool interactable = true;
  // The keyboard focus may rest on it (Tab, the arrows, Return). Off where the keys do something else,
  // as on the game screen, where the arrows move the board's cursor.
  bool focusable = true;
  Color disabledTint{0.55F, 0.55F, 0.55F, 0.6F};
  // What a screen reader calls the button. Empty: the words of its labels, which is right for every
  // button with a label; a button that shows only a picture needs a name here ("Menu", "Share").
  std::string accessibleName;

  void onPress(std::function<void()> binding) { bindings_.push_back(std::move(binding)); }
  // Runs the bindings as a press does; nothing when not interactable or not active.
  void press();
  std::size_t bindingCount() const { return bindings_.size(); }

 private:
  std::vector<std::function<void()>> bindings_;
};

}  // namespace tessarine
