#pragma once

#include <optional>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/DrawList.h"
#include "platform/runtime/Math.h"

namespace tessarine {

// A text label of the user-interface layer, laid out inside its object's UiRect.
class UiText : public Component {
 public:
  UiText() { skipFrameSteps(); }
  UiText(std::string label, float sizeInReferencePixels, Color tint = Color::white())
      : text(std::move(label)), fontSize(sizeInReferencePixels), color(tint) {
    skipFrameSteps();
  }

  std::string text;
  float fontSize = 32.0F;  // reference pixels
  Color color = Color::white();
  TextAlign align = TextAlign::Center;
  bool bold = false;
  bool blocksPointer = false;
  // Set while a clock in the words runs: a display that counts the seconds itself shows them going on
  // between the frames that write the words, and the loop need not draw each second.
  std::optional<CountingDigit> counting;
};

}  // namespace tessarine
