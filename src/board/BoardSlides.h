#pragma once

namespace tessarine {

class Game;

// The slides between levels: the solved board slides up out of view, then hands itself to the
// bootstrap's callback; the next board, started one slide below its place, slides up and stops exactly
// there. A slide covers one visible height at the board's transitionSpeed; with the player's "Reduce
// motion" it is only a short, slower nudge upwards, just enough to show which way the board went.
class BoardSlides {
 public:
  explicit BoardSlides(Game& game) : game_(game) {}

  // One frame of Game::TransitionOut and Game::TransitionIn.
  void out();
  void in();

  float distance() const;
  float speed() const;

 private:
  Game& game_;
};

}  // namespace tessarine
