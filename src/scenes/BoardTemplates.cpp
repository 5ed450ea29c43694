#include "scenes/BoardTemplates.h"

#include <array>
#include <cstddef>

#include "board/AccessibleBoard.h"
#include "board/Game.h"
#include "board/Tile.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SpriteNode.h"
#include "platform/runtime/TapRecognizer.h"

namespace tessarine {

namespace {

// The tile pictures, in TileKey order: SE, SW, EW, NESW, SWNE, NE, NW, NS, ESW, NES, WNE, NSW.
constexpr std::array<const char*, 12> kTilePictures = {
    "tiles/se", "tiles/sw", "tiles/ew",  "tiles/nesw", "tiles/swne", "tiles/ne",
    "tiles/nw", "tiles/ns", "tiles/esw", "tiles/nes",  "tiles/wne",  "tiles/nsw",
};

// The markers that the colour-blind-safe and the high-contrast look put on wet pieces, in the same order.
constexpr std::array<const char*, 12> kWetMarkPictures = {
    "marks/se", "marks/sw", "marks/ew",  "marks/nesw", "marks/swne", "marks/ne",
    "marks/nw", "marks/ns", "marks/esw", "marks/nes",  "marks/wne",  "marks/nsw",
};

struct PlugPicture {
  const char* objectName;
  const char* picture;
  SceneObject* Tile::*field;
};

constexpr std::array<PlugPicture, 4> kPlugs = {{
    {"North Plug", "plugs/north", &Tile::northPlug},
    {"East Plug", "plugs/east", &Tile::eastPlug},
    {"South Plug", "plugs/south", &Tile::southPlug},
    {"West Plug", "plugs/west", &Tile::westPlug},
}};

}  // namespace

Template makeTileTemplate(Runtime& runtime) {
  // The pictures are looked up once here, not for every clone: a Hard board makes 63 tiles at once.
  std::array<Sprite, 12> tilePictures{};
  for (std::size_t key = 0; key < kTilePictures.size(); ++key) tilePictures[key] = runtime.sprite(kTilePictures[key]);
  std::array<Sprite, 4> plugPictures{};
  for (std::size_t side = 0; side < kPlugs.size(); ++side) plugPictures[side] = runtime.sprite(kPlugs[side].picture);
  const Sprite lockPicture = runtime.sprite("marks/lock");

  return Template("Tile", [tilePictures, plugPictures, lockPicture](SceneObject& root) {
    // The first drawing step chooses the picture.
    root.add<SpriteNode>(Sprite{}, kTileDrawOrder);
    root.add<TapRecognizer>().halfExtents = {0.5F, 0.5F};
    Tile& tile = root.add<Tile>();
    tile.tileSprites = tilePictures;
    // Plugs are hidden until the level is solved; each covers the tile's square with its end piece.
    for (std::size_t side = 0; side < kPlugs.size(); ++side) {
      SceneObject& plug = root.runtime().createObject(kPlugs[side].objectName, &root);
      plug.add<SpriteNode>(plugPictures[side], kPlugDrawOrder);
      plug.setActive(false);
      tile.*kPlugs[side].field = &plug;
    }
    tile.lockSprite = lockPicture;
  });
}

Template makeMainPipeTemplate(Runtime& runtime) {
  const Sprite picture = runtime.sprite("pipes/main");
  return Template("Main Pipe",
                  [picture](SceneObject& root) { root.add<SpriteNode>(picture, kMainPipeDrawOrder).tint = kMainPipeDefaultTint; });
}

Template makeBoardTemplate(Runtime& runtime) {
  const Template tiles = makeTileTemplate(runtime);
  const Template mainPipe = makeMainPipeTemplate(runtime);
  const Sprite cursor = runtime.sprite("ui/cursor");
  std::array<Sprite, 12> wetMarks{};
  for (std::size_t key = 0; key < kWetMarkPictures.size(); ++key) wetMarks[key] = runtime.sprite(kWetMarkPictures[key]);
  return Template(
      "Board",
      [tiles, mainPipe, cursor, wetMarks](SceneObject& root) {
        Game& game = root.add<Game>();
        game.transitionSpeed = kBoardTransitionSpeed;
        game.tileTemplate = tiles;
        game.bigPipeTemplate = mainPipe;
        game.cursorSprite = cursor;
        game.wetMarkSprites = wetMarks;
        game.wetMarkDrawOrder = kWetMarkDrawOrder;
        root.add<AccessibleBoard>();
      },
      Vec3{0.0F, 0.0F, 0.0F}, 0.0F);
}

}  // namespace tessarine
