#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Sprite.h"

namespace tessarine {

class UiImage;

// A small frame animation on a tutorial picture: it flips through its sprites on a repeating timer named
// "UpdateImage", first after `delay` seconds and then every `animationSpeed` seconds. The timer starts
// once, when the component first starts; showing its page again does not restart it, and it keeps
// running while the page is hidden. Until the first change the picture shows the sprite set in the
// scene, which is expected to be frame 0 of the sequence.
class PlayImage : public Component {
 public:
  static constexpr const char* kTimerName = "UpdateImage";

  // Seconds before the first change of frame.
  float delay = 1.0F;
  // Seconds between changes.
  float animationSpeed = 1.0F;
  // The frames, set in the scene.
  std::vector<Sprite> tutorialSprites;
  // Loop the frames; otherwise stop on the last one.
  bool repeat = true;
  // The picture on this component's own scene object, looked up when it starts.
  UiImage* image = nullptr;
  // The frame shown.
  int frameIndex = 0;

  // The next frame; without repeat the timer stops once the last frame shows.
  void UpdateImage();

 protected:
  void onStart() override;
};

}  // namespace tessarine
