#pragma once

#include <cstdint>

namespace tessarine {

class Game;

// The board's life: its start logic chooses level 1, the saved board or the level after a win, brings
// back the locks of the same level, lays the board out and runs the first flow; its end leaves a last
// snapshot in the game manager and writes the save files. On the way it reports to the services: the
// banner when a board starts, a level solved by the player in the records file, a finished slide-out
// to analytics.
class BoardLifecycle {
 public:
  explicit BoardLifecycle(Game& game) : game_(game) {}

  void start();
  void end();

  // Level `levelNumber` from its start: no moves, no time.
  void buildFresh(std::int32_t levelNumber);

  // Notes a level the player has just solved in the records file.
  void recordSolve();
  // The place where the completed level is reported to analytics; the analytics service fills it.
  void reportLevelComplete();

 private:
  std::int32_t levelAfter(std::int32_t solved);
  // The place where the banner advertisement is shown when a board starts; the banner service fills it.
  void showBannerAdvert();

  Game& game_;
};

}  // namespace tessarine
