#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Template.h"

namespace tessarine {

class SceneObject;

// The board bootstrap of the game scene: it clones the board template when the scene starts, and
// again each time a finished board reports back at the end of its slide-out, after destroying it.
class GameBoostrap : public Component {
 public:
  // It acts only at its start and when a board reports back, never per frame.
  GameBoostrap() { skipFrameSteps(); }

  // The board template: a scene object carrying a Game component (scene data).
  Template boardTemplate;

  // Clones the board template at its stored placement and hands the clone this bootstrap's OnComplete
  // as its completion callback. Returns the new board.
  SceneObject& CreateGame();
  // Destroys the finished board, with its tiles and main pipes, and makes the next one.
  void OnComplete(SceneObject& go);

 protected:
  void onStart() override { CreateGame(); }
};

}  // namespace tessarine
