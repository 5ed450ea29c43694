#include "scenes/GameHud.h"

#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"

namespace tessarine {

SceneObject& buildGameHud(Runtime& runtime) {
  SceneObject& root = runtime.createObject("Game User Interface");
  root.add<UiRect>().stretch();
  return root;
}

}  // namespace tessarine
