#include "scenes/SplashScene.h"

#include "platform/runtime/OrthographicCamera.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneCatalog.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiImage.h"
#include "platform/runtime/UiRect.h"
#include "platform/runtime/UiText.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SceneParts.h"
#include "screens/Splash.h"

namespace tessarine {

namespace {

constexpr float kLogoSize = 300.0F;
constexpr float kCaptionSize = 68.0F;

// The logo a little above the middle of the screen with the game's name under it; the name is part of
// the picture and fades with it.
SceneObject& addSplashPicture(Runtime& runtime) {
  SceneObject& picture = runtime.createObject("SplashImage");
  picture.add<UiRect>().place({0.5F, 0.5F}, {kLogoSize, kLogoSize}, {0.0F, 70.0F});
  picture.add<UiImage>(runtime.sprite("branding/logo"));
  SceneObject& caption = runtime.createObject("SplashCaption", &picture);
  caption.add<UiRect>().place({0.5F, 0.0F}, {480.0F, 96.0F}, {0.0F, -76.0F});
  UiText& name = caption.add<UiText>("Tessarine", kCaptionSize);
  name.bold = true;
  return picture;
}

}  // namespace

void buildSplashScene(Runtime& runtime) {
  runtime.createObject("Main Camera").add<OrthographicCamera>(kMenuCameraHalfHeight).background = kMenuBackgroundColor;
  // The services live from here to the end of the application.
  addServices(runtime);
  SceneObject& picture = addSplashPicture(runtime);
  runtime.createObject("Splash").add<Splash>().SplashImage = &picture;
}

void registerSplashScene(SceneCatalog& catalog) { catalog.add("Splash", buildSplashScene); }

}  // namespace tessarine
