#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/UiText.h"

namespace tessarine {

class SceneObject;
class UiRect;

// On a wide screen (WideScreenLayout.h) the game screen's header becomes the top of a column left of
// the board, its lines one under another, and the row of the board's tools the rest of that column,
// three buttons a row; the bottom bar becomes a column right of the board, its round buttons two by
// two from the top and the next-level button at the foot. On any other screen all three are the
// strips they were built as. It follows the screen as it turns.
class SideColumns : public Component {
 public:
  SceneObject* header = nullptr;
  SceneObject* toolRow = nullptr;
  SceneObject* bottomBar = nullptr;
  SceneObject* nextButton = nullptr;

 protected:
  void onStart() override;
  void onFrame() override;
  // Its steps follow input and the others' changes; nothing changes of itself.
  FrameDemand frameDemand() const override { return FrameDemand::followsOthers(); }

 private:
  struct Placement {
    UiRect* rect;
    Vec2 anchorMin, anchorMax, offsetMin, offsetMax;
    UiText* text;
    TextAlign align;
  };
  void remember(SceneObject& object);
  void restore();
  // Returns the height the lines take from the column's top.
  float placeLineColumn();
  void placeToolBlock(float top);
  void placeButtonColumn();
  struct Grid {
    int perRow;
    float firstGap;  // above the first row
    float edgeSide;  // 0 left, 1 right: where the strip's edge line runs
  };
  void placeInGrid(SceneObject& strip, const Grid& grid);

  std::vector<Placement> asBuilt_;
  bool beside_ = false;
};

}  // namespace tessarine
