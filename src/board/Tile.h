#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "board/TurnCheck.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Sprite.h"
#include "puzzle/TileConnectivity.h"
#include "puzzle/TileType.h"

namespace tessarine {

class SceneObject;
class SpriteNode;
struct TapEvent;

// One pipe piece on the board. It knows its shape and how often it has been turned, asks the puzzle
// model which of its sides are open, draws the picture of its current orientation once per frame in
// the wet or dry colour, shows plugs on the open ends that lead nowhere once the level is solved,
// turns a quarter turn when tapped, and passes the win pulse on along the pipes. A locked tile turns by
// no input at all and shows its lock marker.
//
// The board (Game) builds the tiles from its tile template, links their neighbours and runs the flow;
// a tile reaches the game manager and the sound service through their Instance.
class Tile : public Component {
 public:
  // The neighbour slots: not the order of a maze cell's slots.
  static constexpr std::size_t kSouth = 0;
  static constexpr std::size_t kEast = 1;
  static constexpr std::size_t kNorth = 2;
  static constexpr std::size_t kWest = 3;
  static constexpr std::size_t slotOf(Direction side) {
    switch (side) {
      case Direction::North: return kNorth;
      case Direction::East: return kEast;
      case Direction::South: return kSouth;
      case Direction::West: return kWest;
    }
    return kNorth;
  }

  static constexpr Color kWaterColor{0.5F, 0.5F, 1.0F, 1.0F};
  static constexpr Color kDryColor{1.0F, 1.0F, 1.0F, 1.0F};

  // The win pulse's phase moves by this much per second; a tile passes the pulse on once its phase
  // reaches kPushPhase, handing its neighbours its own phase less kPushPhase.
  static constexpr float kAnimationRate = 2.0F;
  static constexpr float kAnimationPeak = 0.5F;
  static constexpr float kPushPhase = 0.1F;

  // --- Connectivity: adjacent tiles (empty where the board ends), shape, quarter turns, wet mark.
  std::array<Tile*, 4> neighbours{};
  TileType type = TileType::Straight;
  std::int32_t rotation = 0;
  bool empty = false;
  // Set by the layout on the entry and the exit tile, where the main pipes join.
  bool dontPlugNorth = false;
  bool dontPlugSouth = false;
  TileKey currentTileKey = TileKey::TILE_KEY_SIZE;

  // --- The win pulse.
  bool animating = false;
  bool startingAnimation = false;
  float animationTimer = 0.0F;

  // --- Appearance (scene data: the plugs are child sprite nodes of the tile template, hidden there).
  bool plugged = false;
  bool alreadyEmpty = true;
  SceneObject* northPlug = nullptr;
  SceneObject* eastPlug = nullptr;
  SceneObject* southPlug = nullptr;
  SceneObject* westPlug = nullptr;
  // One picture per TileKey, in TileKey order.
  std::array<Sprite, static_cast<std::size_t>(TileKey::TILE_KEY_SIZE)> tileSprites{};
  // The tints of the wet/dry rule and of the win pulse, which runs from the water colour towards the
  // dry one; the board sets those of the player's colour look.
  Color waterColor = kWaterColor;
  Color dryColor = kDryColor;

  // Stores shape and rotation, empties the neighbour slots and makes the tile dry and idle again.
  void Initialize(TileType tileType, std::int32_t tileRotation);

  bool north() const { return isOpenNorth(type, rotation); }
  bool east() const { return isOpenEast(type, rotation); }
  bool south() const { return isOpenSouth(type, rotation); }
  bool west() const { return isOpenWest(type, rotation); }
  TileKey getTileKey() const { return tessarine::getTileKey(type, rotation); }

  // Marks this tile wet (taking the water colour at once) and spreads the water to every neighbour it
  // faces through open sides, by the puzzle's flood fill over the tiles' own links.
  void fill();

  // Starts the win pulse here with the given phase (it may be negative: the tile then waits).
  void StartWinAnimation(float startTime);

  // The plug, colour and reset part of the drawing step.
  void UpdateSprite();
  // The wet/dry rule: the colour is written only when the wet state changes.
  void updateColor();
  // Colours every plug that is shown; hidden plugs are left alone.
  void setPlugsColors(Color color);
  // Offers the pulse, with this start phase, to the connected neighbours that have not played it.
  void pushAnimations(float startTime);

  // An accepted tap: a quarter turn clockwise (counter-clockwise with the player's "Swap turns"), one
  // move, a click. While the board's taps lock (the Lock toggle of the game screen), it locks or unlocks
  // the tile instead.
  void tappedHandler(const TapEvent& event);
  // The other turn (a right click, a long press, Shift with Space): a quarter turn counter-clockwise
  // (clockwise with "Swap turns"),
  // stored as three quarter turns on so that the count stays non-negative; one move, a click. Refused
  // like a tap while solved or during a slide, and also while the game manager is disabled.
  void otherTapHandler(const TapEvent& event);
  // Space or Return on the keyboard cursor: as a tap (with Shift, as the other turn), but a key that
  // turns always turns, whatever the Lock toggle says (L locks).
  void turnByKey(bool otherWay);
  // The mark tap (a middle click, Shift with a click): locks or unlocks the tile. Refused like the
  // other turn.
  void markTapHandler(const TapEvent& event);

  // --- Locks: a locked tile refuses every turn, and its marker, a badge in the upper right corner where
  // no pipe runs, shows over the picture in its own colours, untouched by the water's tint. The badge's
  // picture is scene data; its object is made when the tile is first locked, so that a board costs no
  // more to build for the locks that most pieces never get.
  Sprite lockSprite;
  SceneObject* lockMarker = nullptr;
  bool locked() const { return locked_; }
  void setLocked(bool locked);
  // Asked by the board: taps lock rather than turn. Told of every lock or unlock the player asks for.
  std::function<bool()> tapsLock;
  std::function<void(Tile&)> lockAsked;
  // A turn refused because the tile is locked: the marker swells for a moment, so that the player sees
  // why nothing turned.
  static constexpr float kLockNudgeSeconds = 0.3F;
  bool lockNudging() const { return lockNudge_ > 0.0F; }

  // Told of every turn the player makes, with its quarter turns clockwise (1, or 3 for the other
  // turn); the board keeps its undo history with it.
  std::function<void(Tile&, std::int32_t)> turned;
  // Adds quarter turns to the rotation count as a turn does (fewer for an undo, which takes its turn
  // back exactly), without counting a move or playing the click (undo and redo do those themselves),
  // and eases the picture into its new orientation where easeTurns is set.
  void addQuarterTurns(std::int32_t quarterTurns);

  // With easeTurns set (the player's "Animate turns", off by default), a turned picture eases into its
  // new orientation over this long; without it the picture is swapped in one step at the next drawing
  // step, without any turning motion.
  static constexpr float kTurnEaseSeconds = 0.1F;
  bool easeTurns = false;
  // The angle (degrees, counter-clockwise) by which the picture still lags behind its orientation.
  float turnLag() const { return turnLagFrom_ * (1.0F - easedShare()); }

  // Gives the tile a marker over its pipe, shown while the water reaches it: one picture per TileKey,
  // drawn with that draw order. Where no marker is given (the standard look) there is none.
  void showWetMarks(const std::array<Sprite, static_cast<std::size_t>(TileKey::TILE_KEY_SIZE)>& marks, int drawOrder);
  // The marker's object, or null without one.
  SceneObject* wetMark() const { return wetMark_; }

  // The tile's own picture, or null when its object has none.
  SpriteNode* spriteNode() const { return spriteNode_; }
  // The plug of a side (north, east, south, west in the Direction order).
  SceneObject* plug(Direction side) const;

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  // The drawing step.
  void onFrame() override;
  // Busy while its turn eases, its lock marker swells or its win pulse runs; else it follows the board.
  FrameDemand frameDemand() const override;

 private:
  void turnByPlayer(std::int32_t quarterTurns);
  TurnRefusal turnRefusalHere(TurnAsker asker) const;
  void turnIfAllowed(TurnRefusal refusal, std::int32_t quarterTurns);
  void nudgeLockMarker();
  void showPictureOfCurrentOrientation();
  void decidePlugs();
  void animationStep();
  void tint(Color color);
  void showWetMarkFor(TileKey key);
  void easeTurn();
  float easedShare() const;

  // The plugs' sprite nodes, looked up once for the plug object they belong to.
  struct PlugNode {
    const SceneObject* object = nullptr;
    SpriteNode* node = nullptr;
  };
  SpriteNode* plugNode(Direction side);

  SpriteNode* spriteNode_ = nullptr;
  std::array<PlugNode, 4> plugNodes_{};
  SceneObject* wetMark_ = nullptr;
  SpriteNode* wetMarkNode_ = nullptr;
  std::array<Sprite, static_cast<std::size_t>(TileKey::TILE_KEY_SIZE)> wetMarkSprites_{};

  // The turn easing: the lag it started from and the time since; the tile's own rotation at rest.
  float turnLagFrom_ = 0.0F;
  float turnEaseElapsed_ = kTurnEaseSeconds;
  float restingAngle_ = 0.0F;

  bool locked_ = false;
  float lockNudge_ = 0.0F;
};

}  // namespace tessarine
