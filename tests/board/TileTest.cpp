// A tile on the headless backend: its picture and colours, its plugs, its taps and the win pulse.
#include "board/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>

#include "board/BoardStage.h"
#include "platform/runtime/TapRecognizer.h"

namespace tessarine {
namespace {

using testsupport::BoardStage;
using testsupport::pipeDistancesFromEntry;
using testsupport::planOf;
using testsupport::rotationClosing;
using testsupport::tilesOf;
using testsupport::turnToSolution;

constexpr Color kWater = Tile::kWaterColor;
constexpr Color kWhite = Tile::kDryColor;

// "tiles/" and the key's letters in lower case: the picture the template gives that key.
std::string pictureOf(TileKey key) {
  // The key NES, for example, gives "tiles/nes". The cast to unsigned char is needed because
  // std::tolower is undefined for negative values, which a plain char may hold.
  std::string name = "tiles/";
  for (char letter : tileKeyName(key)) name += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return name;
}

// Hands out a reference, so a test that compares the picture across frames has to store a copy of
// the string first.
const std::string& shownPicture(const Tile& tile) { return tile.spriteNode()->sprite.name(); }

// The first tile of the board with this shape; null when there is none.
Tile* firstOfType(const Game& game, TileType type) {
  // Searches in the order of tilesOf. A level need not contain every shape, so callers check for
  // null before using the tile.
  for (Tile* tile : tilesOf(game)) {
    if (tile->type == type) return tile;
  }
  return nullptr;
}

TEST(TileAppearance, FirstDrawingStepShowsThePictureOfEveryTilesKey) {
  for (GameDifficulty difficulty : {GameDifficulty::Easy, GameDifficulty::Hard}) {
    BoardStage stage;
    Game& game = stage.startBoard(difficulty);
    for (const Tile* tile : tilesOf(game)) {
      // currentTileKey is the key last drawn, while getTileKey() works it out from type and
      // rotation. They agree only once a drawing step has run, which startBoard has already seen
      // to.
      EXPECT_EQ(tile->currentTileKey, tile->getTileKey());
      EXPECT_EQ(shownPicture(*tile), pictureOf(tile->getTileKey()));
    }
  }
}

TEST(TileAppearance, ANewTileHasNoPictureChosenAndNoNeighboursUntilTheBoardLinksThem) {
  BoardStage stage;
  Game& game = stage.cloneBoard(GameDifficulty::Easy);
  // A clone of the template made outside the board's own building is in no grid, so nothing links
  // its neighbours and no drawing step has chosen its picture.
  SceneObject& loose = stage.runtime().clone(game.tileTemplate);
  const Tile& tile = *loose.get<Tile>();
  // TILE_KEY_SIZE is the end marker of the keys and matches no real picture, so it can stand for
  // "none chosen yet".
  EXPECT_EQ(tile.currentTileKey, TileKey::TILE_KEY_SIZE);
  // A new tile counts as dry already. This is why a tile the water never reaches gets no colour
  // written and keeps the template's.
  EXPECT_TRUE(tile.alreadyEmpty);
  EXPECT_FALSE(tile.plugged);
  EXPECT_FALSE(tile.animating);
  for (const Tile* neighbour : tile.neighbours) EXPECT_EQ(neighbour, nullptr);
  for (Direction side : {Direction::North, Direction::East, Direction::South, Direction::West}) {
    // The plugs come with the template and are only switched on and off later, so they must exist,
    // inactive, from the start.
    ASSERT_NE(tile.plug(side), nullptr);
    EXPECT_FALSE(tile.plug(side)->activeSelf());
  }
}

TEST(TileAppearance, ACrossSwapsItsTwoPicturesOnEveryTap) {
  BoardStage stage;
  Game& game = stage.startBoard(GameDifficulty::Easy);
  Tile* cross = firstOfType(game, TileType::Cross);
  ASSERT_NE(cross, nullptr) << "Easy level 1 has a cross";
  std::vector<std::string> shown;
  for (int tap = 0; tap < 4; ++tap) {
    // The picture is recorded before each tap, so the list begins with the untouched board and the
    // fourth tap's result is not in it.
    shown.push_back(shownPicture(*cross));
    stage.runner().tapObject(cross->object());
    stage.frame();
  }
  // Read after four taps, which leave the parity of the count as it was at the start, so it still
  // tells which picture came first.
  const bool evenFirst = cross->rotation % 2 == 0;
  const std::string a = evenFirst ? "tiles/nesw" : "tiles/swne";
  const std::string b = evenFirst ? "tiles/swne" : "tiles/nesw";
  EXPECT_EQ(shown, (std::vector<std::string>{a, b, a, b}));
}

// A level whose entry tile can be turned shut to the north (it is no cross).
Game& boardWithClosableEntry(BoardStage& stage) {
  // Tries levels from 1 upwards and has no upper limit, so it relies on the difficulty having some
  // level whose entry is not a cross. A cross is open to the north in every orientation.
  Game& game = stage.startBoard(GameDifficulty::Medium);
  for (std::int32_t level = 1;; ++level) {
    game.GenerateLevel(level);
    game.level = level;
    if (game.entryTile()->type != TileType::Cross) break;
  }
  // The layout belongs to the last level generated, so it is made only after the search, followed
  // by a frame for the new tiles to draw.
  game.Resize();
  stage.frame();
  return game;
}

TEST(TileAppearance, WaterColourWhereTheWaterReachesWhiteOnceCutOffAndNoWriteOnATileNeverWet) {
  BoardStage stage;
  Game& game = boardWithClosableEntry(stage);
  Tile& entry = *game.entryTile();
  // There is a closing rotation because the entry is no cross. The search for the open one goes up
  // from it: a corner closed at 1 (south and west) opens at 2 (north and west).
  const std::int32_t closed = *rotationClosing(entry.type, Direction::North);
  std::int32_t open = closed;
  while (!isOpen(entry.type, open, Direction::North)) ++open;

  // Shut: no water anywhere. Then mark every tile: a colour is written only when the wet state
  // changes, so a tile the water never reaches keeps the mark (as it keeps the template's colour).
  entry.rotation = closed;
  stage.frames(2);
  // This colour differs from both the water colour and white, so either write on a tile can be
  // told from no write at all.
  const Color marked{0.9F, 0.1F, 0.9F, 1.0F};
  for (Tile* tile : tilesOf(game)) tile->spriteNode()->tint = marked;

  entry.rotation = open;
  stage.frame();
  // The board must stay unsolved here, because a solved one plays the win pulse, which changes the
  // tints being compared.
  ASSERT_EQ(stage.manager().gameState, GameState::Unsolved);
  std::vector<const Tile*> wet;
  for (const Tile* tile : tilesOf(game)) {
    if (!tile->alreadyEmpty) wet.push_back(tile);
    EXPECT_EQ(tile->spriteNode()->tint, tile->alreadyEmpty ? marked : kWater);
  }
  // Without a wet tile the check for white below would pass with nothing to test.
  ASSERT_FALSE(wet.empty());

  // Four more than the closed count is the same orientation, so the entry is shut again although
  // its count is higher than when it was open.
  entry.rotation = closed + 4;
  stage.frames(2);
  for (const Tile* tile : tilesOf(game)) {
    const bool wasWet = std::find(wet.begin(), wet.end(), tile) != wet.end();
    // Drying writes white once on the tiles that were wet. The others did not change state, so
    // their mark is still there.
    EXPECT_EQ(tile->spriteNode()->tint, wasWet ? kWhite : marked);
  }
}

// The expected plugs are worked out here from the tiles' open sides and compared with what is
// shown on every side of every tile, so a plug too many fails just like a missing one.
TEST(TileAppearance, OnSolvePlugsCloseTheOpenEndsThatLeadNowhereButNeverWhereTheMainPipesJoin) {
  BoardStage stage;
  Game& game = stage.startBoard(GameDifficulty::Hard);
  turnToSolution(game);
  stage.frames(2);
  ASSERT_EQ(stage.manager().gameState, GameState::Solved);
  std::size_t shownPlugs = 0;
  for (const Tile* tile : tilesOf(game)) {
    EXPECT_TRUE(tile->plugged);
    struct SideCase {
      Direction side;
      bool open;
      const Tile* neighbour;
      bool neighbourFacing;
    };
    // Neighbours are null at the edge of the board. The null test in the table then gives "not
    // facing", so an open end at the edge counts as leading nowhere.
    const Tile* n = tile->neighbours[Tile::kNorth];
    const Tile* e = tile->neighbours[Tile::kEast];
    const Tile* s = tile->neighbours[Tile::kSouth];
    const Tile* w = tile->neighbours[Tile::kWest];
    const SideCase sides[] = {
        {Direction::North, tile->north(), n, n && n->south()},
        {Direction::East, tile->east(), e, e && e->west()},
        {Direction::South, tile->south(), s, s && s->north()},
        {Direction::West, tile->west(), w, w && w->east()},
    };
    for (const SideCase& c : sides) {
      // A tile open to the east whose eastern neighbour is closed to the west needs a plug there.
      // If both are open the pipe goes on and there is none.
      bool expected = c.open && !c.neighbourFacing;
      if (tile == game.entryTile() && c.side == Direction::North) expected = false;
      if (tile == game.exitTile() && c.side == Direction::South) expected = false;
      const SceneObject* plug = tile->plug(c.side);
      EXPECT_EQ(plug->activeSelf(), expected);
      if (expected) {
        ++shownPlugs;
        EXPECT_EQ(plug->get<SpriteNode>()->order, kPlugDrawOrder);
      }
    }
  }
  // The entry's north and the exit's south are open towards the main pipes, not plugged.
  EXPECT_TRUE(game.entryTile()->north());
  EXPECT_TRUE(game.exitTile()->south());
  EXPECT_GT(shownPlugs, 0U) << "Hard level 1 has dead ends";
  std::size_t drawnPlugs = 0;
  // rfind with position 0 can match only at the very start, so this counts the sprites whose name
  // begins with "plugs/". An inactive plug must not reach the frame at all.
  for (const RecordedSprite& sprite : stage.runner().lastFrame().sprites) drawnPlugs += sprite.sprite.rfind("plugs/", 0) == 0 ? 1 : 0;
  EXPECT_EQ(drawnPlugs, shownPlugs);
}

TEST(TileAppearance, WhileTheBoardIsFrozenTilesKeepTheirPictureAndColour) {
  BoardStage stage;
  Game& game = stage.startBoard(GameDifficulty::Easy);
  Tile& entry = *game.entryTile();
  const std::string picture = shownPicture(entry);
  const Color tint = entry.spriteNode()->tint;
  stage.manager().disabled = true;
  // A straight, corner or T changes its picture with one tap; a cross with any odd number.
  entry.tappedHandler({});
  // The handler has already turned the tile, since freezing the board stops the drawing step but
  // not a direct call. Several frames pass to show that the picture does not catch up late.
  stage.frames(3);
  EXPECT_EQ(shownPicture(entry), picture);
  EXPECT_EQ(entry.spriteNode()->tint, tint);
  stage.manager().disabled = false;
  // One frame after thawing is enough: the drawn key differs from the tile's key, so the drawing
  // step replaces the picture.
  stage.frame();
  EXPECT_EQ(shownPicture(entry), pictureOf(entry.getTileKey()));
}

// --- Taps

TEST(TileInput, TapsAreIgnoredOnASolvedBoardAndWhileASlideRuns) {
  struct Case {
    GameState state;
    TransitionState transition;
    bool accepted;
  };
  // A tap is accepted only when both hold at once: the board is unsolved and no slide runs. Each
  // refused row breaks exactly one of the two.
  const Case cases[] = {
      {GameState::Unsolved, TransitionState::NotSet, true},
      {GameState::Solved, TransitionState::NotSet, false},
      {GameState::Unsolved, TransitionState::TransitionOut, false},
      {GameState::Unsolved, TransitionState::TransitionIn, false},
  };
  BoardStage stage;
  Game& game = stage.startBoard(GameDifficulty::Easy);
  stage.manager().disabled = true;  // nothing but the taps changes the board
  Tile& tile = *game.tile(0, 0);
  for (const Case& c : cases) {
    // The states are assigned directly, so no slide is really started and the tile stays where the
    // tap expects it.
    stage.manager().gameState = c.state;
    stage.manager().transitionState = c.transition;
    // Taken anew for every case, because the accepted tap in the first row changes all three
    // values.
    const std::int32_t rotation = tile.rotation;
    const std::int32_t moves = stage.manager().moves;
    const std::size_t clicks = stage.clicks();
    stage.runner().tapObject(tile.object());
    stage.frame();
    const int expected = c.accepted ? 1 : 0;
    EXPECT_EQ(tile.rotation, rotation + expected);
    EXPECT_EQ(stage.manager().moves, moves + expected);
    EXPECT_EQ(stage.clicks(), clicks + static_cast<std::size_t>(expected));
  }
}

TEST(TileInput, FourTapsBringAPieceBackToItsShapeWithFourMoreMovesAndTurnItThroughItsPictures) {
  BoardStage stage;
  Game& game = stage.startBoard(GameDifficulty::Hard);
  struct Case {
    TileType type;
    std::vector<TileKey> cycle;  // from rotation 0
  };
  // Each list starts with the key at rotation 0 and goes clockwise. A straight has only two
  // pictures, so its list repeats them.
  const Case cases[] = {
      {TileType::Straight, {TileKey::NS, TileKey::EW, TileKey::NS, TileKey::EW}},
      {TileType::Corner, {TileKey::SE, TileKey::SW, TileKey::NW, TileKey::NE}},
      {TileType::T, {TileKey::NES, TileKey::ESW, TileKey::NSW, TileKey::WNE}},
  };
  for (const Case& c : cases) {
    Tile* tile = firstOfType(game, c.type);
    ASSERT_NE(tile, nullptr) << tileTypeName(c.type);
    const std::int32_t start = tile->rotation;
    const std::int32_t moves = stage.manager().moves;
    for (int tap = 1; tap <= 4; ++tap) {
      stage.runner().tapObject(tile->object());
      stage.frame();
      // A tile need not start at rotation 0. A corner starting at 2 has index (2 + 1) % 4 = 3
      // after one tap, which is NE.
      EXPECT_EQ(tile->currentTileKey, c.cycle[static_cast<std::size_t>((start + tap) % 4)]) << tileTypeName(c.type) << " tap " << tap;
    }
    // The count keeps growing and does not go back to 0 after a full round.
    EXPECT_EQ(tile->rotation, start + 4);
    EXPECT_EQ(stage.manager().moves, moves + 4);
  }
}

TEST(TileInput, ARotationAtTheTopOfTheRangeFromADamagedSaveStillTurnsWithoutOverflow) {
  BoardStage stage;
  Game& game = stage.startBoard(GameDifficulty::Easy);
  Tile& tile = *game.tile(0, 0);
  tile.rotation = std::numeric_limits<std::int32_t>::max();  // 3 quarter turns modulo 4
  // The move count is at its limit as well, so the same tap shows that it stays at the maximum
  // instead of wrapping.
  stage.manager().moves = std::numeric_limits<std::int32_t>::max();
  tile.tappedHandler({});
  EXPECT_EQ(quarterTurns(tile.rotation), 0);
  EXPECT_EQ(tile.getTileKey(), getTileKey(tile.type, 0));
  // Together with the remainder of 0 this asks for a positive multiple of 4, as 3 + 1 = 4 gives. A
  // count reset to plain 0 would fail.
  EXPECT_GT(tile.rotation, 0);
  EXPECT_EQ(stage.manager().moves, std::numeric_limits<std::int32_t>::max());
}

TEST(TileInput, TheTileHearsItsRecogniserOnlyWhileEnabled) {
  BoardStage stage;
  Game& game = stage.startBoard(GameDifficulty::Easy);
  Tile& tile = *game.tile(0, 0);
  auto* recognizer = tile.object().get<TapRecognizer>();
  // One subscription exactly: a second one would turn the tile twice for a single tap. The check
  // after enabling again guards against the same thing.
  EXPECT_EQ(recognizer->subscriberCount(), 1U);
  tile.setEnabled(false);
  EXPECT_EQ(recognizer->subscriberCount(), 0U);
  const std::int32_t rotation = tile.rotation;
  stage.runner().tapObject(tile.object());
  stage.frame();
  EXPECT_EQ(tile.rotation, rotation);
  tile.setEnabled(true);
  EXPECT_EQ(recognizer->subscriberCount(), 1U);
}

// --- The win pulse

TEST(WinAnimation, ThePulseStartsAtTheEntryAndTravelsAlongThePipesAboutATilePerTwentiethOfASecond) {
  BoardStage stage;
  Game& game = stage.startBoard(GameDifficulty::Hard);
  turnToSolution(game);
  // Pairs of a tile and its number of steps along the pipes. Only connected tiles are listed, so
  // the size check shows that the water reaches the whole board.
  const auto distances = pipeDistancesFromEntry(game);
  ASSERT_EQ(distances.size(), tilesOf(game).size()) << "a solved board is one network";
  std::map<const Tile*, float> startedAt;
  float elapsed = 0.0F;
  for (int frame = 0; frame < 240; ++frame) {
    stage.frame();
    elapsed += HeadlessRunner::kFrameTime;
    for (const Tile* tile : tilesOf(game)) {
      // Only the first frame in which a tile animates is kept. Later frames of the same pulse must
      // not move its start time.
      if (tile->animating && !startedAt.contains(tile)) startedAt[tile] = elapsed;
    }
  }
  ASSERT_EQ(startedAt.size(), distances.size()) << "every tile plays the pulse";
  // The entry is zero steps away, so its start is the origin from which every other lag is
  // measured.
  const float solvedAt = startedAt[game.entryTile()];
  for (const auto& [tile, steps] : distances) {
    const float lag = startedAt[tile] - solvedAt;
    // Each step takes 0.05 s, one frame more or less depending on the order in which tiles step.
    const float frame = HeadlessRunner::kFrameTime;
    // With frames of 1/60 s, a tile 6 steps away must start between about 0.2 s and 0.4 s after
    // the entry. The 0.001 s allows for rounding in the summed time.
    EXPECT_GE(lag, static_cast<float>(steps) * (0.05F - frame) - 0.001F) << steps << " steps";
    EXPECT_LE(lag, static_cast<float>(steps) * (0.05F + frame) + 0.001F) << steps << " steps";
  }
  // Long after, every tile rests at the water colour.
  for (const Tile* tile : tilesOf(game)) {
    EXPECT_FALSE(tile->startingAnimation);
    EXPECT_EQ(tile->animationTimer, 0.0F);
    EXPECT_EQ(tile->spriteNode()->tint, kWater);
  }
}

TEST(WinAnimation, ATileBrightensToItsPeakAndBackAndItsShownPlugsFollowWhileHiddenOnesStayHidden) {
  BoardStage stage;
  Game& game = stage.startBoard(GameDifficulty::Hard);
  turnToSolution(game);
  stage.frame();
  Tile* plugged = nullptr;
  for (Tile* tile : tilesOf(game)) {
    // The last tile with a shown plug wins, as the loop does not stop at the first. Any such tile
    // serves, because every tile plays the pulse.
    if (tile->eastPlug->activeSelf() || tile->westPlug->activeSelf() || tile->northPlug->activeSelf() || tile->southPlug->activeSelf())
      plugged = tile;
  }
  ASSERT_NE(plugged, nullptr);
  float brightest = 0.0F;
  for (int frame = 0; frame < 180; ++frame) {
    stage.frame();
    const Color tint = plugged->spriteNode()->tint;
    // Red alone is enough to follow the brightening, as the pulse raises it from the water colour
    // to 0.75 at its peak.
    brightest = std::max(brightest, tint.r);
    for (Direction side : {Direction::North, Direction::East, Direction::South, Direction::West}) {
      const SceneObject* plug = plugged->plug(side);
      if (plug->activeSelf()) {
        // Compared in the same frame as the tile, so a plug that lagged one frame behind would be
        // seen.
        EXPECT_EQ(plug->get<SpriteNode>()->tint, tint);
      }
    }
  }
  EXPECT_FLOAT_EQ(brightest, 0.75F);
  EXPECT_EQ(plugged->spriteNode()->tint, kWater);
}

TEST(WinAnimation, APulseStartedBelowZeroShowsNoChangeUntilItsPhasePassesZero) {
  BoardStage stage;
  Game& game = stage.startBoard(GameDifficulty::Hard);
  turnToSolution(game);
  stage.frame();
  ASSERT_EQ(stage.manager().gameState, GameState::Solved);
  // The farthest tile from the entry: the pulse will not reach it for a long while.
  const auto distances = pipeDistancesFromEntry(game);
  Tile* far = distances.back().first;
  // By the bounds of the travel test, 8 steps take at least 8 * (0.05 - 1/60), about 0.27 s. That
  // is well after the 0.13 s this test needs, so the entry's pulse cannot interfere.
  ASSERT_GE(distances.back().second, 8);
  far->StartWinAnimation(-0.25F);
  int framesUnchanged = 0;
  while (far->animationTimer <= 0.0F) {
    // Checked before each frame, so every phase at or below zero is covered, including the
    // starting one.
    EXPECT_EQ(far->spriteNode()->tint, kWater);
    stage.frame();
    // Each frame adds 2/60 to the phase: after seven it is -0.25 + 7/30, about -0.017, and after
    // eight about +0.017, which ends the loop.
    ++framesUnchanged;
  }
  // -0.25 at 2 per second: 0.125 s, so the eighth frame of 1/60 s passes 0.
  EXPECT_EQ(framesUnchanged, 8);
  EXPECT_GT(far->spriteNode()->tint.r, kWater.r);
}

}  // namespace
}  // namespace tessarine
