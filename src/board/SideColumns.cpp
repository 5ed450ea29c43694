#include "board/SideColumns.h"

#include <algorithm>

#include "board/WideScreenLayout.h"
#include "platform/facilities/AdService.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiRect.h"

namespace tessarine {

namespace {

constexpr float kMargin = 16.0F;
constexpr float kLineGap = 10.0F;
constexpr float kButtonGap = 12.0F;
constexpr float kEdgeWidth = 2.0F;

Vec2 sizeOf(const UiRect& rect) { return {rect.offsetMax.x - rect.offsetMin.x, rect.offsetMax.y - rect.offsetMin.y}; }

// A thin line along one side of a column, the side that faces the board.
void placeEdge(UiRect& rect, float side) {
  rect.anchorMin = {side, 0.0F};
  rect.anchorMax = {side, 1.0F};
  rect.offsetMin = {side > 0.5F ? 0.0F : -kEdgeWidth, 0.0F};
  rect.offsetMax = {side > 0.5F ? kEdgeWidth : 0.0F, 0.0F};
}

void placeColumn(UiRect& rect, float side) {
  rect.anchorMin = {side, 0.0F};
  rect.anchorMax = {side, 1.0F};
  rect.offsetMin = {side > 0.5F ? -kSideColumnWidth : 0.0F, 0.0F};
  rect.offsetMax = {side > 0.5F ? 0.0F : kSideColumnWidth, 0.0F};
}

bool isEdge(const SceneObject& object) { return object.name().ends_with(" Edge"); }

}  // namespace

void SideColumns::onStart() {
  for (SceneObject* bar : {header, toolRow, bottomBar}) {
    if (!bar) continue;
    remember(*bar);
    for (SceneObject* child : bar->children()) remember(*child);
  }
}

void SideColumns::remember(SceneObject& object) {
  UiRect* rect = object.get<UiRect>();
  if (!rect) return;
  UiText* text = object.get<UiText>();
  asBuilt_.push_back(
      {rect, rect->anchorMin, rect->anchorMax, rect->offsetMin, rect->offsetMax, text, text ? text->align : TextAlign::Center});
}

void SideColumns::onFrame() {
  const bool beside = boardStandsBetweenColumns(runtime().screenSize(), runtime().ads().showsBanner());
  if (beside == beside_) return;
  beside_ = beside;
  restore();
  if (!beside) return;
  placeToolBlock(placeLineColumn());
  placeButtonColumn();
}

void SideColumns::restore() {
  for (const Placement& placement : asBuilt_) {
    placement.rect->anchorMin = placement.anchorMin;
    placement.rect->anchorMax = placement.anchorMax;
    placement.rect->offsetMin = placement.offsetMin;
    placement.rect->offsetMax = placement.offsetMax;
    if (placement.text) placement.text->align = placement.align;
  }
}

// The title, the level line, the moves line, the at-par line and the share branding, one under
// another from the top, left-aligned; the header ends under them.
float SideColumns::placeLineColumn() {
  if (!header) return 0.0F;
  constexpr float kLineWidth = kSideColumnWidth - 2.0F * kMargin;
  float top = kMargin;
  for (SceneObject* child : header->children()) {
    UiRect* rect = child->get<UiRect>();
    if (!rect) continue;
    if (isEdge(*child)) {
      placeEdge(*rect, 1.0F);
      continue;
    }
    const Vec2 size = sizeOf(*rect);
    const float width = std::min(size.x, kLineWidth);
    rect->place({0.0F, 1.0F}, {width, size.y}, {kMargin + width * 0.5F, -(top + size.y * 0.5F)});
    if (UiText* text = child->get<UiText>()) text->align = TextAlign::Left;
    top += size.y + kLineGap;
  }
  const float height = toolRow ? top : 0.0F;  // without tools the lines' column runs to the foot
  UiRect& column = *header->get<UiRect>();
  placeColumn(column, 0.0F);
  if (height > 0.0F) {
    column.anchorMin = {0.0F, 1.0F};
    column.offsetMin = {0.0F, -height};
    // The header's edge runs on past the tools to the foot of the screen.
    const float screenHeight = static_cast<float>(runtime().screenSize().height) / std::max(runtime().uiScale(), 1e-3F);
    for (SceneObject* child : header->children()) {
      if (isEdge(*child)) child->get<UiRect>()->offsetMin.y = -(screenHeight - height);
    }
  }
  return height;
}

// Under the lines, down to the foot of the column: the tools, three to a row from the top.
void SideColumns::placeToolBlock(float top) {
  if (!toolRow) return;
  UiRect& block = *toolRow->get<UiRect>();
  block.anchorMin = {0.0F, 0.0F};
  block.anchorMax = {0.0F, 1.0F};
  block.offsetMin = {0.0F, 0.0F};
  block.offsetMax = {kSideColumnWidth, -top};
  placeInGrid(*toolRow, {3, kButtonGap, 1.0F});
}

// The round buttons two by two from the top, the next-level button, the way on, at the foot.
void SideColumns::placeButtonColumn() {
  if (!bottomBar) return;
  placeColumn(*bottomBar->get<UiRect>(), 1.0F);
  placeInGrid(*bottomBar, {2, kMargin, 0.0F});
}

// The strip's buttons in rows of `perRow` from the column's top, `firstGap` below it, its edge on the
// board's side; the next-level button, where it stands there, alone at the foot.
void SideColumns::placeInGrid(SceneObject& strip, const Grid& grid) {
  int slot = 0;
  for (SceneObject* child : strip.children()) {
    UiRect* rect = child->get<UiRect>();
    if (!rect) continue;
    if (isEdge(*child)) {
      placeEdge(*rect, grid.edgeSide);
      continue;
    }
    const Vec2 size = sizeOf(*rect);
    if (child == nextButton) {
      rect->place({0.5F, 0.0F}, size, {0.0F, kMargin + size.y * 0.5F});
      continue;
    }
    const int row = slot / grid.perRow;
    const float middle = static_cast<float>(grid.perRow - 1) * 0.5F;
    const float x = (static_cast<float>(slot % grid.perRow) - middle) * (size.x + kButtonGap);
    rect->place({0.5F, 1.0F}, size, {x, -(grid.firstGap + size.y * 0.5F + static_cast<float>(row) * (size.y + kButtonGap))});
    ++slot;
  }
}

}  // namespace tessarine
