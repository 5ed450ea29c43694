/*
 * Adds a builder for a small display scene to the catalog; the camera, tiles and title are created
 * only when that builder is run with a runtime.
 */
#include "scenes/DemoScene.h"

#include "platform/OrthographicCamera.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/SpriteNode.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tessarine {

void registerDemoScene(SceneCatalog& catalog) {
  catalog.add("Demo", [](Runtime& rt) {
    rt.createObject("Main Camera").add<OrthographicCamera>(5.0F);
    const char* pictures[] = {"tiles/se", "tiles/ew", "tiles/sw"};
    // The bound must match the number of pictures above.
    for (int i = 0; i < 3; ++i) {
      SceneObject& tile = rt.createObject("tile " + std::to_string(i));
      // Subtracting 1 puts the tiles at x = -1, 0 and 1, centred on the origin.
      tile.transform().setPosition({static_cast<float>(i - 1), 0.0F, 0.0F});
      tile.add<SpriteNode>(rt.sprite(pictures[i])).tint = {0.5F, 0.5F, 1.0F, 1.0F};
    }
    SceneObject& title = rt.createObject("title");
    title.add<UiRect>().place({0.5F, 1.0F}, {480, 80}, {0, -80});
    title.add<UiText>("Tessarine", 56.0F);
  });
}

}  // namespace tessarine
