#include "screens/PlayImage.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiImage.h"

namespace tessarine {

void PlayImage::onStart() {
  image = object().get<UiImage>();
  if (tutorialSprites.empty()) {
    // Nothing to flip through: the picture keeps the sprite set in the scene.
    runtime().log().warning("PlayImage on '" + object().name() + "' has no frames");
    return;
  }
  startRepeating(kTimerName, delay, animationSpeed, [this] { UpdateImage(); });
}

void PlayImage::UpdateImage() {
  if (tutorialSprites.empty()) return;
  const int count = static_cast<int>(tutorialSprites.size());
  const int last = count - 1;
  // A frame index set out of range in the scene still lands on a frame.
  frameIndex = ((frameIndex % count) + 1 + count) % count;
  if (image) image->sprite = tutorialSprites[static_cast<std::size_t>(frameIndex)];
  if (!repeat && frameIndex == last) cancelRepeating(kTimerName);
}

}  // namespace tessarine
