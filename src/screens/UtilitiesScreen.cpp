// The Utilities operations that serve the screens: transparency and random names.
#include "platform/base/ClockRandom.h"
#include "platform/runtime/SpriteNode.h"
#include "platform/runtime/UiImage.h"
#include "platform/runtime/UiText.h"
#include "state/Utilities.h"

namespace tessarine {

// Only alpha is written, exactly as given and without clamping; red, green and blue stay.
void Utilities::SetTransparency(UiImage* p_image, float p_transparency) {
  if (p_image) p_image->color.a = p_transparency;
}

void Utilities::SetTransparency(UiText* p_image, float p_transparency) {
  if (p_image) p_image->color.a = p_transparency;
}

void Utilities::SetTransparency(SpriteNode* p_image, float p_transparency) {
  if (p_image) p_image->tint.a = p_transparency;
}

// Built on the first call and shared by later ones, so successive draws continue one sequence.
ClockRandom& Utilities::random() {
  static ClockRandom generator;
  return generator;
}

// Draws each character by index from 36: 0 is 'a', 25 is 'z', 26 is '0'. A length of zero or less
// gives an empty string.
std::string Utilities::RandomString(int length) {
  static constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string result;
  for (int i = 0; i < length; ++i) result += kAlphabet[static_cast<std::size_t>(random().below(static_cast<int>(kAlphabet.size())))];
  return result;
}

}  // namespace tessarine
