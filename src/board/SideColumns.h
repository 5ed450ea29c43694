#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/ui/UiText.h"

namespace tessarine {

class SceneObject;
class UiRect;

// On a wide screen (WideScreenLayout.h) the game screen's header becomes a column left of the
// board, its lines one under another, and the bottom bar a column right of it, its round buttons two
// by two from the top and the next-level button at the foot. On any other screen both are the bars
// they were built as. It follows the screen as it turns.
class SideColumns : public Component {
 public:
  SceneObject* header = nullptr;
  SceneObject* bottomBar = nullptr;
  SceneObject* nextButton = nullptr;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  struct Placement {
    UiRect* rect;
    Vec2 anchorMin, anchorMax, offsetMin, offsetMax;
    UiText* text;
    TextAlign align;
  };
  void remember(SceneObject& object);
  void restore();
  void placeLineColumn();
  void placeButtonColumn();

  std::vector<Placement> asBuilt_;
  bool beside_ = false;
};

}  // namespace tessarine
