#include "board/Tile.h"

#include <algorithm>
#include <limits>

#include "board/TileLinks.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SpriteNode.h"
#include "platform/runtime/TapRecognizer.h"
#include "puzzle/FloodFill.h"
#include "services/AudioManager.h"
#include "state/GameManager.h"
#include "state/PlayerSettings.h"

namespace tessarine {

void Tile::Initialize(TileType tileType, std::int32_t tileRotation) {
  type = tileType;
  rotation = tileRotation;
  neighbours = {};
  empty = true;
  animating = false;
  startingAnimation = true;
}

// ---------------------------------------------------------------------------------------------------
// Water

void Tile::fill() {
  TileLinks board;
  floodFrom(board, this);
}

// ---------------------------------------------------------------------------------------------------
// Drawing

void Tile::onCreate() { spriteNode_ = object().get<SpriteNode>(); }

void Tile::onFrame() {
  if (GameManager::Instance->disabled) return;
  showPictureOfCurrentOrientation();
  if (turnEaseElapsed_ < kTurnEaseSeconds) easeTurn();
  if (lockNudge_ > 0.0F) nudgeLockMarker();
  UpdateSprite();
}

namespace {

// In the tile's own units (one cell): the badge's side, and its centre's distance from the middle along
// both axes. It lies over the plugs (a plug never reaches a corner), under the keyboard cursor's frame.
constexpr float kLockMarkerSize = 0.34F;
constexpr float kLockMarkerCorner = 0.315F;
constexpr int kLockMarkerDrawOrder = 3;

}  // namespace

void Tile::setLocked(bool locked) {
  locked_ = locked;
  lockNudge_ = 0.0F;
  if (!lockMarker && locked) {
    lockMarker = &runtime().createObject("Lock Marker", &object());
    lockMarker->transform().setLocalPosition({kLockMarkerCorner, kLockMarkerCorner, 0.0F});
    lockMarker->add<SpriteNode>(lockSprite, kLockMarkerDrawOrder).size = {kLockMarkerSize, kLockMarkerSize};
  }
  if (!lockMarker) return;
  lockMarker->setActive(locked);
  lockMarker->transform().setLocalScale({1.0F, 1.0F, 1.0F});
}

// Up to a quarter larger and back, once.
FrameDemand Tile::frameDemand() const {
  const bool pulsing = animating && (startingAnimation || animationTimer > 0.0F);
  const bool moving = turnEaseElapsed_ < kTurnEaseSeconds || lockNudge_ > 0.0F || pulsing;
  return moving ? FrameDemand::nextFrame() : FrameDemand::followsOthers();
}

void Tile::nudgeLockMarker() {
  lockNudge_ = std::max(0.0F, lockNudge_ - runtime().frameTime());
  const float t = lockNudge_ / kLockNudgeSeconds;
  const float swell = 1.0F + 0.25F * 4.0F * t * (1.0F - t);
  if (lockMarker) lockMarker->transform().setLocalScale({swell, swell, 1.0F});
}

// The model turns at once; only the picture follows over kTurnEaseSeconds, easing out.
void Tile::easeTurn() {
  turnEaseElapsed_ = std::min(kTurnEaseSeconds, turnEaseElapsed_ + runtime().frameTime());
  object().transform().setLocalRotation(restingAngle_ + turnLag());
}

float Tile::easedShare() const {
  const float t = std::clamp(turnEaseElapsed_ / kTurnEaseSeconds, 0.0F, 1.0F);
  return 1.0F - (1.0F - t) * (1.0F - t);
}

void Tile::showPictureOfCurrentOrientation() {
  const TileKey key = getTileKey();
  if (key == currentTileKey) return;
  currentTileKey = key;
  if (spriteNode_) spriteNode_->sprite = tileSprites[static_cast<std::size_t>(key)];
  showWetMarkFor(key);
}

void Tile::showWetMarks(const std::array<Sprite, static_cast<std::size_t>(TileKey::TILE_KEY_SIZE)>& marks, int drawOrder) {
  wetMarkSprites_ = marks;
  if (!wetMark_) {
    wetMark_ = &runtime().createObject("Wet Mark", &object());
    wetMarkNode_ = &wetMark_->add<SpriteNode>(Sprite{}, drawOrder);
  }
  wetMark_->setActive(!alreadyEmpty);
  if (currentTileKey != TileKey::TILE_KEY_SIZE) showWetMarkFor(currentTileKey);
}

void Tile::showWetMarkFor(TileKey key) {
  if (wetMarkNode_) wetMarkNode_->sprite = wetMarkSprites_[static_cast<std::size_t>(key)];
}

void Tile::UpdateSprite() {
  if (!plugged && GameManager::Instance->gameState == GameState::Solved) {
    plugged = true;
    decidePlugs();
    setPlugsColors(waterColor);
  }
  if (animating) {
    animationStep();
  } else {
    updateColor();
  }
  // The next flow computation starts from a dry board.
  empty = true;
}

void Tile::decidePlugs() {
  // A plug closes an open end that leads nowhere: towards the border or a closed side. The main
  // pipes join the entry tile from the north and the exit tile from the south.
  const Tile* n = neighbours[kNorth];
  const Tile* e = neighbours[kEast];
  const Tile* s = neighbours[kSouth];
  const Tile* w = neighbours[kWest];
  const bool plugNorth = !dontPlugNorth && north() && (!n || !n->south());
  const bool plugEast = east() && (!e || !e->west());
  const bool plugSouth = !dontPlugSouth && south() && (!s || !s->north());
  const bool plugWest = west() && (!w || !w->east());
  if (northPlug) northPlug->setActive(plugNorth);
  if (eastPlug) eastPlug->setActive(plugEast);
  if (southPlug) southPlug->setActive(plugSouth);
  if (westPlug) westPlug->setActive(plugWest);
}

void Tile::updateColor() {
  if (empty) {
    if (alreadyEmpty) return;
    alreadyEmpty = true;
    tint(dryColor);
  } else {
    if (!alreadyEmpty) return;
    alreadyEmpty = false;
    tint(waterColor);
  }
  if (wetMark_) wetMark_->setActive(!alreadyEmpty);
}

void Tile::tint(Color color) {
  if (spriteNode_) spriteNode_->tint = color;
}

SceneObject* Tile::plug(Direction side) const {
  switch (side) {
    case Direction::North: return northPlug;
    case Direction::East: return eastPlug;
    case Direction::South: return southPlug;
    case Direction::West: return westPlug;
  }
  return nullptr;
}

SpriteNode* Tile::plugNode(Direction side) {
  PlugNode& cached = plugNodes_[static_cast<std::size_t>(side)];
  const SceneObject* object = plug(side);
  if (cached.object != object) cached = {object, object ? object->get<SpriteNode>() : nullptr};
  return cached.node;
}

void Tile::setPlugsColors(Color color) {
  for (Direction side : {Direction::North, Direction::East, Direction::South, Direction::West}) {
    const SceneObject* object = plug(side);
    if (!object || !object->activeSelf()) continue;
    if (SpriteNode* node = plugNode(side)) node->tint = color;
  }
}

// ---------------------------------------------------------------------------------------------------
// The win pulse

void Tile::StartWinAnimation(float startTime) {
  animationTimer = startTime;
  animating = true;
}

void Tile::animationStep() {
  const float step = kAnimationRate * runtime().frameTime();
  if (startingAnimation) {
    animationTimer += step;
    if (animationTimer > kAnimationPeak) {
      startingAnimation = false;
      animationTimer = kAnimationPeak;
    }
  } else {
    animationTimer = std::max(0.0F, animationTimer - step);
  }
  // From the water colour at phase 0 (or below) towards white: (0.75, 0.75, 1, 1) at the peak.
  const Color color = lerp(waterColor, dryColor, animationTimer);
  tint(color);
  setPlugsColors(color);
  if (!startingAnimation || animationTimer >= kPushPhase) pushAnimations(animationTimer - kPushPhase);
}

void Tile::pushAnimations(float startTime) {
  auto offer = [startTime](Tile* neighbour, bool open, bool facingOpen) {
    if (!open || !neighbour || neighbour->animating || !facingOpen) return;
    neighbour->animationTimer = startTime;
    neighbour->animating = true;
  };
  Tile* n = neighbours[kNorth];
  Tile* e = neighbours[kEast];
  Tile* s = neighbours[kSouth];
  Tile* w = neighbours[kWest];
  offer(n, north(), n && n->south());
  offer(e, east(), e && e->west());
  offer(s, south(), s && s->north());
  offer(w, west(), w && w->east());
}

// ---------------------------------------------------------------------------------------------------
// Taps

void Tile::onEnable() {
  if (auto* recognizer = object().get<TapRecognizer>()) {
    recognizer->subscribe(this, [this](const TapEvent& event) { tappedHandler(event); });
    recognizer->subscribeOtherTap(this, [this](const TapEvent& event) { otherTapHandler(event); });
    recognizer->subscribeMarkTap(this, [this](const TapEvent& event) { markTapHandler(event); });
  }
}

void Tile::onDisable() {
  if (auto* recognizer = object().get<TapRecognizer>()) recognizer->unsubscribe(this);
}

namespace {

// A tap turns clockwise and the other turn counter-clockwise, or the other way round with the player's
// "Swap turns".
std::int32_t quarterTurnsOfATap() { return PlayerSettings::current().swapTurns ? 3 : 1; }
std::int32_t quarterTurnsOfTheOtherTurn() { return PlayerSettings::current().swapTurns ? 1 : 3; }

}  // namespace

void Tile::tappedHandler(const TapEvent& /*event*/) {
  const TurnRefusal refusal = turnRefusalHere(TurnAsker::Tap);
  if (refusedByTheGame(refusal)) return;
  // In lock mode a tap locks or unlocks, a locked piece too.
  if (tapsLock && tapsLock()) {
    if (lockAsked) lockAsked(*this);
    return;
  }
  turnIfAllowed(refusal, quarterTurnsOfATap());
}

void Tile::turnByKey(bool otherWay) {
  if (otherWay) {
    otherTapHandler({});
    return;
  }
  turnIfAllowed(turnRefusalHere(TurnAsker::Tap), quarterTurnsOfATap());
}

void Tile::otherTapHandler(const TapEvent& /*event*/) {
  turnIfAllowed(turnRefusalHere(TurnAsker::LaterInput), quarterTurnsOfTheOtherTurn());
}

// A lock changes whether the piece is locked or not, so only the game's reasons refuse it.
void Tile::markTapHandler(const TapEvent& /*event*/) {
  if (!refusedByTheGame(turnRefusalHere(TurnAsker::LaterInput)) && lockAsked) lockAsked(*this);
}

TurnRefusal Tile::turnRefusalHere(TurnAsker asker) const { return turnRefusal(*GameManager::Instance, asker, locked_); }

// A locked piece says why it stays: its badge swells for a moment.
void Tile::turnIfAllowed(TurnRefusal refusal, std::int32_t quarterTurns) {
  if (refusal == TurnRefusal::Locked) lockNudge_ = kLockNudgeSeconds;
  if (mayTurn(refusal)) turnByPlayer(quarterTurns);
}

// A turn the player made: the piece turns, the move is counted, the click sounds, the board hears.
void Tile::turnByPlayer(std::int32_t quarterTurns) {
  addQuarterTurns(quarterTurns);
  GameManager& manager = *GameManager::Instance;
  if (manager.moves < std::numeric_limits<std::int32_t>::max()) manager.moves += 1;
  AudioManager::Instance->PlaySound(AudioManager::Instance->clickID);
  PlayerSettings::pulseForTurn();
  if (turned) turned(*this, quarterTurns);
}

void Tile::addQuarterTurns(std::int32_t quarterTurns) {
  // A damaged save can hold a rotation at the top of the range: it then steps back by a multiple of
  // four, which keeps the orientation and the cross picture. An undo only goes back to a count the
  // tile had, so it never goes below zero; the guard keeps it so even after such a step.
  constexpr std::int32_t kFullTurns = 4 * (1 << 28);
  if (quarterTurns > 0 && rotation > std::numeric_limits<std::int32_t>::max() - quarterTurns) rotation -= kFullTurns;
  if (quarterTurns < 0 && rotation < -quarterTurns) rotation += kFullTurns;
  rotation += quarterTurns;
  if (!easeTurns) return;
  // The new picture starts where the old one stood (a clockwise turn lags a quarter counter-clockwise)
  // and eases home; a turn during the easing starts from where the picture is now.
  const float lagNow = turnLag();
  if (turnEaseElapsed_ >= kTurnEaseSeconds) restingAngle_ = object().transform().localRotation();
  // Three quarters on, or one back, is a quarter counter-clockwise.
  const bool counterClockwise = ((quarterTurns % 4) + 4) % 4 == 3;
  const float quarter = counterClockwise ? -90.0F : 90.0F;
  turnLagFrom_ = std::clamp(lagNow + quarter, -180.0F, 180.0F);
  turnEaseElapsed_ = 0.0F;
}

}  // namespace tessarine
