#include "platform/runtime/UiButton.h"

namespace tessarine {

void UiButton::press() {
  if (!interactable || !isActiveAndEnabled()) return;
  // A binding may load a scene or change the button; the list itself stays as it was.
  const auto bindings = bindings_;
  for (const auto& binding : bindings) binding();
}

}  // namespace tessarine
