#pragma once

#include <utility>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace tessarine {

class SceneObject;
class UiImage;
class UiText;

// The first screen: one picture fades in from black, holds, fades out, and then the menu loads.
// Timeline: 0 to 0.5 s fade-in, 0.5 to 1.5 s full picture, 1.5 to 2.0 s fade-out, and once the timer is
// above 2.0 s the "MainMenu" scene is requested on every frame until it has replaced this one. There
// is no first-run check and no way to skip it.
//
// The picture's visibility is its image's tint alone: red, green and blue move with alpha, so it also
// darkens as it fades. Labels inside the picture (its caption) take the same tint over their own
// colour, so that the picture and its caption fade as one.
class Splash : public Component {
 public:
  // The picture that fades: a scene object carrying a UiImage; its sprite is set in the scene.
  SceneObject* SplashImage = nullptr;
  // Seconds since the splash started.
  float timer = 0.0F;

 protected:
  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  // Every step while the picture fades (and while the menu is asked for); the held picture changes
  // nothing until the fade-out begins.
  FrameDemand frameDemand() const override;

 private:
  void fadeIn();
  void fadeOut();
  void loadMenuWhenDone();
  void applyTint(Color tint);
  UiImage* image() const;
  void findCaptions(SceneObject& within);

  // The labels inside the picture, with the colour each was given in the scene.
  std::vector<std::pair<UiText*, Color>> captions_;
};

}  // namespace tessarine
