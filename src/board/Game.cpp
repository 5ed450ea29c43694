#include "board/Game.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "board/Tile.h"
#include "board/WideScreenLayout.h"
#include "platform/facilities/AdService.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/OrthographicCamera.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SpriteNode.h"
#include "platform/runtime/TapRecognizer.h"
#include "puzzle/BoardGeometry.h"
#include "puzzle/CalendarDate.h"
#include "puzzle/DailyBoard.h"
#include "puzzle/Difficulty.h"
#include "puzzle/LevelPlan.h"
#include "puzzle/Par.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "state/GameManager.h"
#include "state/PieceLocks.h"
#include "state/PlayerSettings.h"
#include "state/RecordsFile.h"

namespace tessarine {

namespace {

// Without a camera the board is laid out for the view the game's scenes use.
constexpr float kFallbackHalfHeight = 5.0F;

// The keyboard cursor's frame lies over the tiles and their plugs.
constexpr int kCursorDrawOrder = 4;

GameManager& manager() { return *GameManager::Instance; }

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Building a level

void Game::GenerateLevel(std::int32_t seed) {
  // The plan seeds the shared generator with the level number and makes the maze's draws, then one
  // rotation draw per tile, column outer and row inner: the same board every time.
  const std::optional<LevelPlan> plan = LevelPlan::build(mazeSize, seed, runtime().seededRandom());
  destroyTiles();
  look_ = tileLookFor(PlayerSettings::current().colours);
  if (!plan) {
    runtime().log().warning("Cannot build level " + std::to_string(seed) + " for a maze of size " + std::to_string(mazeSize));
    return;
  }
  if (!tileTemplate.valid()) {
    runtime().log().warning("The board has no tile template: level " + std::to_string(seed) + " is not built");
    return;
  }

  const std::int32_t columns = plan->columns();
  const std::int32_t rows = plan->rows();
  tiles = Grid<SceneObject*>(columns, rows, nullptr);
  tileComponents_ = Grid<Tile*>(columns, rows, nullptr);
  startRotations_ = Grid<std::int32_t>(columns, rows, 0);
  const Vec3 position = object().transform().position();
  const float rotationOfBoard = object().transform().rotation();
  for (std::int32_t i = 0; i < columns; ++i) {
    for (std::int32_t j = 0; j < rows; ++j) tiles.at(i, j) = &runtime().clone(tileTemplate, position, rotationOfBoard, nullptr);
  }
  for (std::int32_t i = 0; i < columns; ++i) {
    for (std::int32_t j = 0; j < rows; ++j) {
      Tile* piece = tiles.at(i, j)->get<Tile>();
      if (!piece) {
        runtime().log().warning("The tile template makes no Tile: level " + std::to_string(seed) + " is not built");
        destroyTiles();
        return;
      }
      piece->Initialize(plan->tile(i, j).type, plan->tile(i, j).rotation);
      applyPlayerSettings(*piece);
      piece->turned = [this, i, j](Tile&, std::int32_t quarterTurns) { history_.made({{i, j}, quarterTurns}); };
      piece->tapsLock = [this] { return tapsLock; };
      piece->lockAsked = [this, i, j](Tile&) { ToggleLock({i, j}); };
      tileComponents_.at(i, j) = piece;
      startRotations_.at(i, j) = plan->tile(i, j).rotation;
    }
  }
  linkNeighbours();
}

// The look and the turn easing the player chose; with the defaults the tiles stay as the template made
// them.
void Game::applyPlayerSettings(Tile& piece) const {
  piece.easeTurns = PlayerSettings::current().easesTurns();
  piece.waterColor = look_.water;
  piece.dryColor = look_.dry;
  if (look_.wetMarks) piece.showWetMarks(wetMarkSprites, wetMarkDrawOrder);
}

std::optional<Maze> Game::generateLevel(std::int32_t width, std::int32_t height) {
  return generateMaze(width, height, runtime().seededRandom());
}

void Game::destroyTiles() {
  for (SceneObject* tileObject : tiles.cells()) {
    if (tileObject) tileObject->destroy();
  }
  tiles = {};
  tileComponents_ = {};
  startRotations_ = {};
}

void Game::linkNeighbours() {
  const std::int32_t columns = tileComponents_.columns();
  const std::int32_t rows = tileComponents_.rows();
  for (std::int32_t i = 0; i < columns; ++i) {
    for (std::int32_t j = 0; j < rows; ++j) {
      Tile& piece = *tileComponents_.at(i, j);
      if (j + 1 < rows) piece.neighbours[Tile::kNorth] = tileComponents_.at(i, j + 1);
      if (i + 1 < columns) piece.neighbours[Tile::kEast] = tileComponents_.at(i + 1, j);
      if (j >= 1) piece.neighbours[Tile::kSouth] = tileComponents_.at(i, j - 1);
      if (i >= 1) piece.neighbours[Tile::kWest] = tileComponents_.at(i - 1, j);
    }
  }
}

bool Game::hasBoard() const { return mazeSize != 0 && tileComponents_.size() != 0; }

Tile* Game::tile(std::int32_t column, std::int32_t row) const {
  return tileComponents_.contains(column, row) ? tileComponents_.at(column, row) : nullptr;
}

Tile* Game::entryTile() const {
  const TileIndex entry = entryTileOf(tileComponents_.columns(), tileComponents_.rows());
  return tile(entry.column, entry.row);
}

Tile* Game::exitTile() const {
  const TileIndex exit = exitTileOf(tileComponents_.columns());
  return tile(exit.column, exit.row);
}

// ---------------------------------------------------------------------------------------------------
// Flow and solve detection

void Game::UpdateTiles(bool winAnimation) {
  if (!hasBoard()) return;
  // The game manager always holds the board as it is now, whatever the state.
  storeSnapshot();

  Tile& entry = *entryTile();
  Tile& exit = *exitTile();
  if (entry.north()) entry.fill();
  if (exit.empty || !exit.south()) {
    lightBottomMainPipes(false);
    return;
  }
  lightBottomMainPipes(true);
  for (const Tile* piece : tileComponents_.cells()) {
    if (piece->empty) return;
  }

  GameManager& state = manager();
  if (winAnimation && state.gameState == GameState::Unsolved) {
    AudioManager::Instance->PlaySound(AudioManager::Instance->winID);
    PlayerSettings::pulseForSolve();
    recordSolve();
  }
  if (!entry.animating) entry.StartWinAnimation(0.0F);
  // Once the level is solved there is nothing to take back.
  history_.clear();
  state.SetGameState(GameState::Solved);
}

void Game::lightBottomMainPipes(bool wet) {
  const Color color = wet ? look_.water : look_.dry;
  for (SpriteNode* node : bottomPipeNodes_) node->tint = color;
}

// ---------------------------------------------------------------------------------------------------
// Snapshots

std::shared_ptr<const GameData> Game::GetGameData() const {
  auto data = std::make_shared<GameData>();
  data->level = level;
  data->moves = manager().moves;
  data->time = timeTaken;
  if (hasBoard()) {
    // Both grids are stored column by column, so the tiles' order is the record's order.
    Grid<std::int32_t>& rotations = data->rotations.emplace(tileComponents_.columns(), tileComponents_.rows());
    std::transform(tileComponents_.cells().begin(), tileComponents_.cells().end(), rotations.cells().begin(),
                   [](const Tile* piece) { return piece->rotation; });
  }
  return data;
}

void Game::storeSnapshot() {
  if (!hasBoard()) return;
  if (auto* slot = manager().currentSlot()) *slot = GetGameData();
}

void Game::buildFresh(std::int32_t levelNumber) {
  restoredFromRecord_ = false;
  level = levelNumber;
  manager().moves = 0;
  timeTaken = 0.0F;
  GenerateLevel(level);
}

void Game::LoadFromGameData(const GameData& data) {
  // Only this game writes records, and it never writes these; a damaged or foreign save file can.
  if (data.level < 1) {
    runtime().log().warning("Saved board has no valid level (" + std::to_string(data.level) + "), building level 1 fresh");
    buildFresh(1);
    return;
  }
  if (!gridFitsBoard(data, mazeSize)) {
    runtime().log().warning("Saved board does not fit level " + std::to_string(data.level) + ", building it fresh");
    buildFresh(data.level);
    return;
  }

  level = data.level;
  manager().moves = data.moves;
  timeTaken = data.time;
  GenerateLevel(level);
  if (!data.rotations || !hasBoard()) return;
  const Grid<std::int32_t>& rotations = *data.rotations;
  for (std::int32_t i = 0; i < rotations.columns(); ++i) {
    for (std::int32_t j = 0; j < rotations.rows(); ++j) tileComponents_.at(i, j)->rotation = rotations.at(i, j);
  }
  restoredFromRecord_ = true;
}

// ---------------------------------------------------------------------------------------------------
// The board's life

std::int32_t Game::levelAfter(std::int32_t solved) {
  if (solved >= 1 && solved < std::numeric_limits<std::int32_t>::max()) return solved + 1;
  runtime().log().warning("No level follows level " + std::to_string(solved) + ", building level 1");
  return 1;
}

void Game::onStart() {
  showBannerAdvert();
  GameManager& state = manager();
  mazeSize = mazeSizeFor(state.gameDifficulty);
  // No difficulty chosen: the board stays inert.
  if (mazeSize == 0) return;

  // The daily board is the level of its day's seed, with locks of its own; nothing follows it.
  if (state.playingDaily) {
    level = dailySeed(CalendarDate::fromDayNumber(state.dailyDay));
    locksName = "daily";
  }
  const std::shared_ptr<const GameData> saved = state.GetGameData();
  const bool followsASolvedBoard = state.transitionState == TransitionState::TransitionIn && !state.playingDaily;
  if (!saved || !saved->rotations) {
    // Nothing played on this difficulty yet, or its progress was reset.
    buildFresh(level);
  } else if (followsASolvedBoard) {
    restoredFromRecord_ = false;
    level = levelAfter(saved->level);
    GenerateLevel(level);
    state.moves = 0;
    storeSnapshot();
  } else {
    LoadFromGameData(*saved);
  }
  // The locks of the same level come back with its board; any other board starts without locks.
  restoreLocks();

  Resize();
  state.SetGameState(GameState::Unsolved);
  // A board that follows a solved one starts one slide below its place and slides up.
  if (followsASolvedBoard) object().transform().translate({0.0F, -slideDistance(), 0.0F});
  // A board that is solved already (a restored solved board) becomes Solved here, without the win sound.
  UpdateTiles(false);
}

void Game::onFrame() {
  GameManager& state = manager();
  if (state.disabled) return;
  followKeyboard();
  switch (state.transitionState) {
    case TransitionState::TransitionIn: TransitionIn(); break;
    case TransitionState::TransitionOut: TransitionOut(); break;
    case TransitionState::NotSet: break;
  }
  UpdateTiles(true);
  if (state.gameState == GameState::Unsolved) timeTaken += runtime().frameTime();
}

FrameDemand Game::frameDemand() const {
  const GameManager* state = GameManager::Instance;
  if (!state || state->disabled) return FrameDemand::followsOthers();
  if (state->transitionState != TransitionState::NotSet) return FrameDemand::nextFrame();
  if (state->gameState != GameState::Unsolved) return FrameDemand::followsOthers();
  const double untilNextSecond = std::floor(static_cast<double>(timeTaken)) + 1.0 - static_cast<double>(timeTaken);
  return FrameDemand::atTime(runtime().time() + untilNextSecond);
}

void Game::onDestroy() {
  if (mazeSize == 0) return;
  // When the application quits, the game manager may have gone before the board.
  if (!GameManager::Instance) return;
  storeSnapshot();
  // Written at once, so that leaving the game screen keeps the level even if the game dies later.
  manager().Save();
}

// ---------------------------------------------------------------------------------------------------
// Undo, redo and the keyboard

// The same rules as a tap, and not while the game manager is disabled.
bool Game::acceptsPlayerTurns() const {
  const GameManager& state = manager();
  return hasBoard() && state.gameState != GameState::Solved && state.transitionState == TransitionState::NotSet && !state.disabled;
}

bool Game::movable(TileIndex piece) const {
  const Tile* found = tile(piece.column, piece.row);
  return found && !found->locked();
}

bool Game::Undo() {
  if (!acceptsPlayerTurns()) return false;
  const std::optional<PlayerTurn> turn = history_.undo([this](TileIndex piece) { return movable(piece); });
  if (!turn) return false;
  takeBack(turn->reversed(), -1);
  return true;
}

bool Game::Redo() {
  if (!acceptsPlayerTurns()) return false;
  const std::optional<PlayerTurn> turn = history_.redo([this](TileIndex piece) { return movable(piece); });
  if (!turn) return false;
  takeBack(*turn, 1);
  return true;
}

bool Game::CanUndo() const {
  return acceptsPlayerTurns() && history_.canUndo([this](TileIndex piece) { return movable(piece); });
}

bool Game::CanRedo() const {
  return acceptsPlayerTurns() && history_.canRedo([this](TileIndex piece) { return movable(piece); });
}

// Something to take back: a move counted, a piece away from its start, or a lock.
bool Game::CanRestart() const {
  if (!acceptsPlayerTurns()) return false;
  if (manager().moves != 0 || LockedCount() != 0) return true;
  for (std::int32_t i = 0; i < tileComponents_.columns(); ++i) {
    for (std::int32_t j = 0; j < tileComponents_.rows(); ++j) {
      if (tileComponents_.at(i, j)->rotation != startRotations_.at(i, j)) return true;
    }
  }
  return false;
}

bool Game::Restart() {
  if (!CanRestart()) return false;
  for (std::int32_t i = 0; i < tileComponents_.columns(); ++i) {
    for (std::int32_t j = 0; j < tileComponents_.rows(); ++j) {
      Tile& piece = *tileComponents_.at(i, j);
      piece.setLocked(false);
      piece.rotation = startRotations_.at(i, j);
    }
  }
  history_.clear();
  manager().moves = 0;
  storeLocks();
  storeSnapshot();
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Locks

bool Game::ToggleLock(TileIndex piece) {
  Tile* found = tile(piece.column, piece.row);
  if (!found || !acceptsPlayerTurns()) return false;
  found->setLocked(!found->locked());
  storeLocks();
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(AudioManager::Instance->clickID);
  return true;
}

bool Game::UnlockAll() {
  if (!acceptsPlayerTurns() || LockedCount() == 0) return false;
  for (Tile* piece : tileComponents_.cells()) piece->setLocked(false);
  storeLocks();
  return true;
}

std::int32_t Game::LockedCount() const {
  return static_cast<std::int32_t>(std::count_if(tileComponents_.cells().begin(), tileComponents_.cells().end(),
                                                 [](const Tile* piece) { return piece->locked(); }));
}

// Each difficulty has its own half-played board, and so its own locks.
std::string Game::locksBoardName() const {
  if (!locksName.empty()) return locksName;
  switch (manager().gameDifficulty) {
    case GameDifficulty::Easy: return "easy";
    case GameDifficulty::Medium: return "medium";
    case GameDifficulty::Hard: return "hard";
    case GameDifficulty::NotSet: break;
  }
  return {};
}

// The locks of the saved board come back with it when they were written for its level. Any other board
// (the next level, level 1 after a reset of progress, a board built afresh in place of a damaged save)
// starts without locks, and the file forgets the old ones.
void Game::restoreLocks() {
  if (!hasBoard()) return;
  const std::string board = locksBoardName();
  PieceLocks locks(runtime().folders().persistentData, runtime().log());
  const std::vector<TileIndex> locked = restoredFromRecord_ ? locks.lockedOn(board, level) : std::vector<TileIndex>{};
  for (const TileIndex& piece : locked) {
    if (Tile* found = tile(piece.column, piece.row)) found->setLocked(true);
  }
  if (LockedCount() != static_cast<std::int32_t>(locked.size()) || locked.empty()) storeLocks();
}

void Game::storeLocks() {
  if (!hasBoard()) return;
  std::vector<TileIndex> locked;
  for (std::int32_t i = 0; i < tileComponents_.columns(); ++i) {
    for (std::int32_t j = 0; j < tileComponents_.rows(); ++j) {
      if (tileComponents_.at(i, j)->locked()) locked.push_back({i, j});
    }
  }
  PieceLocks(runtime().folders().persistentData, runtime().log()).store(locksBoardName(), level, locked);
}

// An undo or a redo turns the tile as a turn does and counts its move back or again, with the click.
void Game::takeBack(const PlayerTurn& turn, std::int32_t moveChange) {
  Tile* piece = tile(turn.tile.column, turn.tile.row);
  if (!piece) return;
  piece->addQuarterTurns(turn.quarterTurns);
  GameManager& state = manager();
  if (moveChange < 0 && state.moves > 0) state.moves -= 1;
  if (moveChange > 0 && state.moves < std::numeric_limits<std::int32_t>::max()) state.moves += 1;
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(AudioManager::Instance->clickID);
}

void Game::followKeyboard() {
  if (!hasBoard()) return;
  if (runtime().input().pointerUsed()) showCursor(false);
  followUndoKeys();
  followCursorKeys();
}

void Game::followUndoKeys() {
  Input& input = runtime().input();
  if (const Input::KeyPress* z = input.takeKey(Key::Z)) {
    if (z->modifiers.control) z->modifiers.shift ? Redo() : Undo();
  }
  if (const Input::KeyPress* y = input.takeKey(Key::Y); y && y->modifiers.control) Redo();
  if (const Input::KeyPress* u = input.takeKey(Key::U); u && !u->modifiers.control) Undo();
  if (const Input::KeyPress* r = input.takeKey(Key::R); r && !r->modifiers.control) Redo();
}

void Game::followCursorKeys() {
  Input& input = runtime().input();
  if (input.takeKey(Key::Left)) moveCursor(-1, 0);
  if (input.takeKey(Key::Right)) moveCursor(1, 0);
  if (input.takeKey(Key::Up)) moveCursor(0, 1);
  if (input.takeKey(Key::Down)) moveCursor(0, -1);
  for (Key turnKey : {Key::Space, Key::Return}) {
    if (const Input::KeyPress* press = input.takeKey(turnKey)) turnAtCursor(press->modifiers.shift);
  }
  if (const Input::KeyPress* lock = input.takeKey(Key::L); lock && !lock->modifiers.control) lockAtCursor();
}

// L locks or unlocks the tile under the cursor; with the cursor hidden it only shows the cursor.
void Game::lockAtCursor() {
  if (!cursorShown_ || !tile(cursorTile_.column, cursorTile_.row)) {
    moveCursor(0, 0);
    return;
  }
  ToggleLock(cursorTile_);
}

// The first arrow shows the cursor where it stands (the entry tile at first); later ones move it, up to
// the board's edges.
void Game::moveCursor(std::int32_t columns, std::int32_t rows) {
  if (!cursorShown_) {
    if (!tile(cursorTile_.column, cursorTile_.row)) cursorTile_ = entryTileOf(tiles.columns(), tiles.rows());
    showCursor(true);
    return;
  }
  cursorTile_.column = std::clamp(cursorTile_.column + columns, 0, tiles.columns() - 1);
  cursorTile_.row = std::clamp(cursorTile_.row + rows, 0, tiles.rows() - 1);
  showCursor(true);
}

// Space or Return turns the tile under the cursor as a tap does (with Shift, as the other turn does);
// with the cursor hidden it only shows the cursor. The keys always turn, whatever the Lock toggle says.
void Game::turnAtCursor(bool otherWay) {
  Tile* piece = cursorShown_ ? tile(cursorTile_.column, cursorTile_.row) : nullptr;
  if (!piece) {
    moveCursor(0, 0);
    return;
  }
  piece->turnByKey(otherWay);
}

void Game::placeCursor(TileIndex at) {
  if (!tile(at.column, at.row)) return;
  cursorTile_ = at;
  showCursor(true);
}

void Game::showCursor(bool shown) {
  cursorShown_ = shown;
  if (!cursorObject_ && shown) {
    cursorObject_ = &runtime().createObject("Cursor", &object());
    cursorObject_->add<SpriteNode>(cursorSprite, kCursorDrawOrder);
  }
  if (!cursorObject_) return;
  cursorObject_->setActive(shown);
  const Tile* piece = tile(cursorTile_.column, cursorTile_.row);
  if (!shown || !piece) return;
  const Transform& place = piece->object().transform();
  cursorObject_->transform().setLocalPosition(place.localPosition());
  cursorObject_->transform().setLocalScale(place.localScale());
}

// ---------------------------------------------------------------------------------------------------
// Slides between levels

void Game::TransitionOut() {
  Transform& place = object().transform();
  if (place.position().y < slideDistance()) {
    place.translate(Vec3{0.0F, 1.0F, 0.0F} * (runtime().frameTime() * slideSpeed()));
    return;
  }
  // At the end of its slide (one visible height above its place, or the short nudge of "Reduce
  // motion"): the board has left.
  manager().SetTransitionState(TransitionState::TransitionIn);
  reportLevelComplete();
  if (callback) callback(object());
}

// A slide covers one visible height. With the player's "Reduce motion" it is only a short, slower nudge
// upwards, just enough to show which way the board went.
float Game::slideDistance() const {
  return PlayerSettings::current().reduceMotion ? kReducedSlideShare * 2.0F * halfHeight : 2.0F * halfHeight;
}

float Game::slideSpeed() const {
  return PlayerSettings::current().reduceMotion ? kReducedSlideSpeedShare * transitionSpeed : transitionSpeed;
}

void Game::TransitionIn() {
  Transform& place = object().transform();
  if (place.position().y < 0.0F) {
    place.translate(Vec3{0.0F, 1.0F, 0.0F} * (runtime().frameTime() * slideSpeed()));
  } else {
    manager().SetTransitionState(TransitionState::NotSet);
  }
  // A long frame may carry the board past its place: it stops exactly there.
  if (place.position().y > 0.0F) place.setPosition({0.0F, 0.0F, 0.0F});
}

// ---------------------------------------------------------------------------------------------------
// Layout

void Game::Resize() {
  float viewHalfHeight = kFallbackHalfHeight;
  float aspect = 1.0F;
  if (const OrthographicCamera* camera = runtime().mainCamera()) {
    viewHalfHeight = camera->halfHeight;
    aspect = camera->aspect();
  } else {
    const ScreenSize screen = runtime().screenSize();
    if (screen.height > 0) aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    runtime().log().warning("The board found no camera and is laid out for a half-height of 5");
  }
  halfWidth = aspect * viewHalfHeight;
  halfHeight = viewHalfHeight;

  const auto m = static_cast<float>(mazeSize);
  scale = boardCellSize(mazeSize, halfWidth, halfHeight);
  // On a wide screen the display stands beside the board, which takes the whole height.
  if (boardStandsBetweenColumns(runtime().screenSize(), runtime().ads().showsBanner())) {
    scale = std::min((2.0F * halfWidth) / (m + 1.0F), fullHeightCell(mazeSize, halfHeight));
  }
  xoffset = halfWidth - (m - 1.0F) * scale / 2.0F;
  yoffset = (m + 1.0F) * scale / 2.0F - halfWidth;
  if (!hasBoard()) return;

  // The grid is centred on the board: the middle column on its vertical axis, the middle row on its
  // horizontal axis, neighbouring cells exactly one scale apart.
  const Vec3 board = object().transform().position();
  const std::int32_t columns = tiles.columns();
  const std::int32_t rows = tiles.rows();
  for (std::int32_t i = 0; i < columns; ++i) {
    for (std::int32_t j = 0; j < rows; ++j) {
      Transform& place = tiles.at(i, j)->transform();
      tiles.at(i, j)->setParent(&object(), false);
      place.setLocalPosition({board.x + scale * (static_cast<float>(i) - (m - 1.0F) / 2.0F),
                              board.y + scale * (static_cast<float>(j) - (m + 1.0F) / 2.0F), board.z});
      place.setLocalScale({scale, scale, 1.0F});
    }
  }

  for (SceneObject* segment : topMainPipes) segment->destroy();
  for (SceneObject* segment : bottomMainPipes) segment->destroy();
  topMainPipes.clear();
  bottomMainPipes.clear();
  topPipeNodes_.clear();
  bottomPipeNodes_.clear();
  // A cell size of zero (a view without height) would never fill a column.
  if (!(scale > 0.0F)) {
    runtime().log().warning("The board's view has no size: no main pipes are built");
    return;
  }
  if (!bigPipeTemplate.valid()) {
    runtime().log().warning("The board has no main-pipe template: no main pipes are built");
    return;
  }
  Tile& entry = *entryTile();
  Tile& exit = *exitTile();
  entry.dontPlugNorth = true;
  exit.dontPlugSouth = true;
  buildMainPipes(topMainPipes, topPipeNodes_, entry, 1.0F);
  buildMainPipes(bottomMainPipes, bottomPipeNodes_, exit, -1.0F);
  // Water always stands in the top column; the bottom one keeps the template's colour until the flow
  // computation colours it.
  for (SpriteNode* node : topPipeNodes_) node->tint = look_.water;
}

void Game::buildMainPipes(std::vector<SceneObject*>& pipes, std::vector<SpriteNode*>& nodes, const Tile& joined, float direction) {
  const Vec3 board = object().transform().position();
  const float rotationOfBoard = object().transform().rotation();
  const Vec3 from = joined.object().transform().position();
  // One segment per cell, end to end, from the one next to the joined tile until the column reaches
  // a cell beyond the far edge of the screen, wherever the board stands during its slides.
  for (float d = 0.0F; d < 2.0F * halfHeight + 2.0F * scale; d += scale) {
    SceneObject& segment = runtime().clone(bigPipeTemplate, {from.x, from.y + direction * (scale + d), board.z}, rotationOfBoard, nullptr);
    segment.setParent(&object(), true);
    segment.transform().setLocalScale({scale, scale, 1.0F});
    pipes.push_back(&segment);
    if (auto* node = segment.get<SpriteNode>()) nodes.push_back(node);
  }
}

// The services live from the first scene on; a board built without them (in a test) just goes on.
void Game::showBannerAdvert() {
  if (AdManager::Instance) AdManager::Instance->ShowBanner();
}

// A level solved by the player (not a solved board restored) counts in the records file at once.
void Game::recordSolve() {
  const GameManager& state = manager();
  const std::optional<LevelPlan> plan = LevelPlan::build(mazeSize, level);
  const std::int32_t par = plan ? parOf(*plan) : -1;
  const std::int32_t moves = state.moves;
  RecordsFile(runtime().folders().persistentData, runtime().log()).update([&](PlayRecords& records) {
    if (state.playingDaily) {
      records.daily.noteSolve(state.dailyDay, par >= 0 && moves == par);
    } else if (LevelRecord* record = records.of(state.gameDifficulty)) {
      record->noteSolve(moves, timeTaken, par);
    }
  });
}

void Game::reportLevelComplete() {
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->OnLevelComplete();
}

}  // namespace tessarine
