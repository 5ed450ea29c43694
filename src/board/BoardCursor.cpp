#include "board/BoardCursor.h"

#include <algorithm>

#include "board/Game.h"
#include "board/Tile.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SpriteNode.h"

namespace tessarine {

namespace {

// The keyboard cursor's frame lies over the tiles and their plugs.
constexpr int kCursorDrawOrder = 4;

}  // namespace

void BoardCursor::followKeyboard() {
  if (!game_.hasBoard()) return;
  if (game_.runtime().input().pointerUsed()) show(false);
  followUndoKeys();
  followCursorKeys();
}

void BoardCursor::followUndoKeys() {
  Input& input = game_.runtime().input();
  if (const Input::KeyPress* z = input.takeKey(Key::Z)) {
    if (z->modifiers.control) z->modifiers.shift ? game_.Redo() : game_.Undo();
  }
  if (const Input::KeyPress* y = input.takeKey(Key::Y); y && y->modifiers.control) game_.Redo();
  if (const Input::KeyPress* u = input.takeKey(Key::U); u && !u->modifiers.control) game_.Undo();
  if (const Input::KeyPress* r = input.takeKey(Key::R); r && !r->modifiers.control) game_.Redo();
}

void BoardCursor::followCursorKeys() {
  Input& input = game_.runtime().input();
  if (input.takeKey(Key::Left)) move(-1, 0);
  if (input.takeKey(Key::Right)) move(1, 0);
  if (input.takeKey(Key::Up)) move(0, 1);
  if (input.takeKey(Key::Down)) move(0, -1);
  for (Key turnKey : {Key::Space, Key::Return}) {
    if (const Input::KeyPress* press = input.takeKey(turnKey)) turnAtCursor(press->modifiers.shift);
  }
  if (const Input::KeyPress* lock = input.takeKey(Key::L); lock && !lock->modifiers.control) lockAtCursor();
}

// L locks or unlocks the tile under the cursor; with the cursor hidden it only shows the cursor.
void BoardCursor::lockAtCursor() {
  if (!shown_ || !game_.tile(tile_.column, tile_.row)) {
    move(0, 0);
    return;
  }
  game_.ToggleLock(tile_);
}

// The first arrow shows the cursor where it stands (the entry tile at first); later ones move it, up to
// the board's edges.
void BoardCursor::move(std::int32_t columns, std::int32_t rows) {
  const Grid<SceneObject*>& tiles = game_.tiles;
  if (!shown_) {
    if (!game_.tile(tile_.column, tile_.row)) tile_ = entryTileOf(tiles.columns(), tiles.rows());
    show(true);
    return;
  }
  tile_.column = std::clamp(tile_.column + columns, 0, tiles.columns() - 1);
  tile_.row = std::clamp(tile_.row + rows, 0, tiles.rows() - 1);
  show(true);
}

// Space or Return turns the tile under the cursor as a tap does (with Shift, as the other turn does);
// with the cursor hidden it only shows the cursor. The keys always turn, whatever the Lock toggle says.
void BoardCursor::turnAtCursor(bool otherWay) {
  Tile* piece = shown_ ? game_.tile(tile_.column, tile_.row) : nullptr;
  if (!piece) {
    move(0, 0);
    return;
  }
  piece->turnByKey(otherWay);
}

void BoardCursor::place(TileIndex at) {
  if (!game_.tile(at.column, at.row)) return;
  tile_ = at;
  show(true);
}

void BoardCursor::show(bool shown) {
  shown_ = shown;
  if (!object_ && shown) {
    object_ = &game_.runtime().createObject("Cursor", &game_.object());
    object_->add<SpriteNode>(game_.cursorSprite, kCursorDrawOrder);
  }
  if (!object_) return;
  object_->setActive(shown);
  const Tile* piece = game_.tile(tile_.column, tile_.row);
  if (!shown || !piece) return;
  const Transform& place = piece->object().transform();
  object_->transform().setLocalPosition(place.localPosition());
  object_->transform().setLocalScale(place.localScale());
}

}  // namespace tessarine
