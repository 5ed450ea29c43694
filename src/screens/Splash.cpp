#include "screens/Splash.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiImage.h"
#include "platform/runtime/UiText.h"

namespace tessarine {

namespace {

// The picture is full from 0.5 s (weight 2 x timer) and gone again 0.5 s after the fade-out begins.
constexpr float kFadeRate = 2.0F;
constexpr float kFadeOutStart = 1.5F;
constexpr float kMenuAfter = 2.0F;
constexpr const char* kMenuScene = "MainMenu";

}  // namespace

// Invisible before the first frame is drawn.
void Splash::onCreate() {
  if (SplashImage) findCaptions(*SplashImage);
  applyTint(Color::clear());
}

void Splash::onStart() { timer = 0.0F; }

void Splash::onFrame() {
  timer += runtime().frameTime();
  fadeIn();
  fadeOut();
  loadMenuWhenDone();
}

FrameDemand Splash::frameDemand() const {
  if (kFadeRate * timer < 1.0F || timer > kFadeOutStart) return FrameDemand::nextFrame();
  // Half a step early: the timer adds float frame times, and a frame drawn a step before the fade-out
  // only shows the full picture once more.
  const double holdLeft = static_cast<double>(kFadeOutStart - timer) - 0.5 * static_cast<double>(runtime().frameTime());
  return FrameDemand::atTime(runtime().time() + holdLeft);
}

void Splash::fadeIn() { applyTint(lerp(Color::clear(), Color::white(), kFadeRate * timer)); }

// Replaces the fade-in's colour of the same frame; exactly 1.5 s still shows the full picture.
void Splash::fadeOut() {
  if (timer > kFadeOutStart) applyTint(lerp(Color::white(), Color::clear(), kFadeRate * (timer - kFadeOutStart)));
}

// Asked again every frame: the change happens at the end of the frame, and this splash goes with it.
void Splash::loadMenuWhenDone() {
  if (timer > kMenuAfter) runtime().loadScene(kMenuScene);
}

void Splash::applyTint(Color tint) {
  if (UiImage* picture = image()) picture->color = tint;
  for (auto& [label, own] : captions_) label->color = own * tint;
}

UiImage* Splash::image() const { return SplashImage ? SplashImage->get<UiImage>() : nullptr; }

void Splash::findCaptions(SceneObject& within) {
  for (SceneObject* child : within.children()) {
    if (UiText* label = child->get<UiText>()) captions_.emplace_back(label, label->color);
    findCaptions(*child);
  }
}

}  // namespace tessarine
