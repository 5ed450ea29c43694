/*
 * Turns the active scene objects into the draw list that the display presents. One walk from each
 * root goes down the tree, adding world sprites and interface items as it meets them. Sprites are
 * then sorted by their order value, while interface items stay in walk order, parents before
 * children. The finished list is marked for changes, given the accessible tree if the display
 * wants one, and presented. The camera must be in the list before the walk, because sprites are
 * placed on screen through it.
 */
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "platform/facilities/AnalyticsSink.h"
#include "platform/facilities/Display.h"
#include "platform/facilities/SoundPlayer.h"
#include "platform/facilities/UrlOpener.h"
#include "platform/facilities/WebRequest.h"
#include "platform/runtime/OrthographicCamera.h"
#include "platform/runtime/RuntimeInternals.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SpriteNode.h"
#include "platform/runtime/TapRecognizer.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiImage.h"
#include "platform/runtime/UiPointerListener.h"
#include "platform/runtime/UiRect.h"
#include "platform/runtime/UiText.h"
#include "platform/storage/FileSystem.h"

namespace tessarine {

// ---------------------------------------------------------------------------------------------------
// Drawing

bool Runtime::inDisabledButton(const SceneObject& object, Color* tint) {
  // The search starts at the object itself and stops at the nearest button that is not
  // interactable; an interactable one on the way does not end it. The tint is written only when
  // the answer is true.
  for (const SceneObject* step = &object; step; step = step->parent()) {
    if (const UiButton* button = step->uiButton_; button && !button->interactable) {
      *tint = button->disabledTint;
      return true;
    }
  }
  return false;
}

void Runtime::draw() {
  // The display is still called, with the list as it was last built. Sentences said during such a
  // frame are dropped, so they do not pile up for a later one.
  if (!platform_.display.wantsFrames()) {
    // The frame after one the backend did not look at is marked changed everywhere.
    drawMarker_.forget();
    announcements_.clear();
    platform_.display.present(drawList_);
    return;
  }
  const ScreenSize screen = screenSize();
  drawList_.width = screen.width;
  drawList_.height = screen.height;
  drawList_.time = time_;
  drawList_.sprites.clear();
  drawList_.ui.clear();
  // Without an active camera the list keeps the camera and background of an earlier frame.
  if (const OrthographicCamera* camera = mainCamera()) {
    const Vec3 center = camera->object().transform().position();
    drawList_.camera = {{center.x, center.y}, camera->halfHeight, camera->aspect()};
    drawList_.background = camera->background;
  }

  const float scale = uiScale();
  // The walk carries the parent's matrix, rotation and scale down the tree, so that no object's world
  // place is computed twice and no trigonometry runs per frame.
  struct Placement {
    Transform::Matrix matrix;
    float rotation = 0.0F;
    float scaleX = 1.0F;
    float scaleY = 1.0F;
  };
  auto walk = [&](auto& self, SceneObject& object, const Placement& above, const PixelRect& parentRect) -> void {
    // An inactive object hides its whole subtree, since its children are reached only from here.
    if (!object.activeSelf_) return;
    const Transform& transform = object.transform();
    const Vec3 localScale = transform.localScale();
    // Rotations add and scales multiply: a parent at 30 with scale 2 and a child at 15 with scale
    // 0.5 give 45 and 1.
    const Placement placement{above.matrix * transform.localMatrix(), above.rotation + transform.localRotation(),
                              above.scaleX * localScale.x, above.scaleY * localScale.y};
    if (const SpriteNode* node = object.spriteNode_; node && node->live_ && node->sprite.valid()) {
      const Transform::Matrix& m = placement.matrix;
      SpriteDraw& sprite = drawList_.sprites.emplace_back(SpriteDraw{&object,
                                                                     node->sprite,
                                                                     node->tint,
                                                                     {m.tx, m.ty, m.tz},
                                                                     placement.rotation,
                                                                     {node->size.x * placement.scaleX, node->size.y * placement.scaleY},
                                                                     node->order,
                                                                     {},
                                                                     {}});
      OrthographicCamera::placeOnScreen(drawList_.camera, screen.width, screen.height, sprite);
    }
    PixelRect rect = parentRect;
    if (object.uiRect_) {
      rect = object.uiRect_->rectWithin(parentRect, scale);
      Color dim = Color::white();
      const bool dimmed = (object.uiImage_ || object.uiText_) && inDisabledButton(object, &dim);
      // The reference points into the growing list, so it must be used before the next item is
      // added.
      auto item = [&](UiDraw::Kind kind, Color color) -> UiDraw& {
        UiDraw& drawn = drawList_.ui.emplace_back();
        drawn.kind = kind;
        drawn.object = &object;
        drawn.rect = rect;
        drawn.color = dimmed ? color * dim : color;
        return drawn;
      };
      if (focusShown_ && object.uiButton_ && object.serial() == focusedSerial_ && object.uiButton_->interactable)
        drawFocusRing(object, rect, scale);
      if (const UiImage* image = object.uiImage_; image && image->live_) item(UiDraw::Kind::Image, image->color).sprite = image->sprite;
      if (const UiText* text = object.uiText_; text && text->live_) {
        UiDraw& label = item(UiDraw::Kind::Text, text->color);
        // The list holds a pointer to the component's own string, not a copy, so the label must
        // outlive the list's use.
        label.text = &text->text;
        label.counting = text->counting;
        label.fontSize = text->fontSize * scale;
        label.align = text->align;
        label.bold = text->bold;
      }
    }
    for (const Transform* child : transform.children()) self(self, child->object(), placement, rect);
  };
  const PixelRect screenArea = screenRect();
  for (const auto& object : objects_) {
    if (!object->parent()) walk(walk, *object, Placement{}, screenArea);
  }

  // Insertion sort: stable, allocation-free and fast on the nearly sorted lists that scenes make.
  auto& sprites = drawList_.sprites;
  // With orders 0, 2, 1 the last item is lifted out, 2 moves right, and 1 lands after 0. Equal
  // orders do not move, so they keep tree order.
  for (std::size_t i = 1; i < sprites.size(); ++i) {
    SpriteDraw item = sprites[i];
    std::size_t j = i;
    for (; j > 0 && sprites[j - 1].order > item.order; --j) sprites[j] = sprites[j - 1];
    sprites[j] = item;
  }
  // Marking comes after the sort, so it sees the sprites in their final order.
  drawMarker_.mark(drawList_);
  if (platform_.display.wantsAccessibleTree()) buildAccessibleTree();
  // Building the tree already empties these; this covers a display that wants none.
  announcements_.clear();
  platform_.display.present(drawList_);
}

}  // namespace tessarine
