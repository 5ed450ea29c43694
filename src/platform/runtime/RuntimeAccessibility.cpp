#include <algorithm>
#include <cmath>

#include "platform/facilities/Display.h"
#include "platform/runtime/AccessibleGrid.h"
#include "platform/runtime/OrthographicCamera.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/RuntimeInternals.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SpriteNode.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiRect.h"
#include "platform/runtime/UiText.h"

namespace tessarine {

// ---------------------------------------------------------------------------------------------------
// What a screen reader is told of the frame, and what it asks of the game

namespace {

bool isSelfOrAncestor(const SceneObject& candidate, const SceneObject& object) {
  for (const SceneObject* step = &object; step; step = step->parent()) {
    if (step == &candidate) return true;
  }
  return false;
}

bool insideButton(const SceneObject& object) {
  for (const SceneObject* step = object.parent(); step; step = step->parent()) {
    if (step->get<UiButton>()) return true;
  }
  return false;
}

// The words of the labels a button shows, in tree order; a button without any is named after its object
// ("Undo Button" says "Undo"), so that no button is ever silent.
std::string labelsOf(SceneObject& button) {
  std::string words;
  visitPreOrder(button, [&](SceneObject& part) {
    const UiText* label = part.get<UiText>();
    if (!label || !label->isActiveAndEnabled() || label->text.empty() || label->color.a <= 0.0F) return;
    if (!words.empty()) words += ' ';
    words += label->text;
  });
  if (!words.empty()) return words;
  std::string name = button.name();
  constexpr std::string_view kSuffix = "Button";
  if (name.size() > kSuffix.size() && name.ends_with(kSuffix)) name.erase(name.size() - kSuffix.size());
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

std::string accessibleNameOf(SceneObject& object, const UiButton& button) {
  return button.accessibleName.empty() ? labelsOf(object) : button.accessibleName;
}

}  // namespace

void Runtime::announce(std::string sentence) {
  if (!sentence.empty()) announcements_.push_back(std::move(sentence));
}

SceneObject* Runtime::objectBySerial(std::uint64_t serial) const {
  for (const auto& object : objects_) {
    if (object->serial() == serial && !object->destroyRequested_) return object.get();
  }
  return nullptr;
}

// Nothing else that catches the pointer lies over the middle of the element: a dialog's shade hides
// what is behind it from a reader as it does from a finger.
bool Runtime::reachable(const SceneObject& object, const UiRect* hit) {
  if (object.uiButton_) return buttonAround(hit) == object.uiButton_;
  return !hit || isSelfOrAncestor(hit->object(), object);
}

// As uiTargetAt, from the list made at the start of the build: the last catcher in drawing order wins.
const UiRect* Runtime::catcherAt(Vec2 position) const {
  for (auto it = catchers_.rbegin(); it != catchers_.rend(); ++it) {
    if (it->rect.contains(position)) return it->element;
  }
  return nullptr;
}

void Runtime::buildAccessibleTree() {
  AccessibleTree& tree = drawList_.accessible;
  tree.announcements.clear();
  std::size_t used = 0;
  const float scale = uiScale();
  catchers_.clear();
  visitInterface([&](SceneObject& object, const PixelRect& rect) {
    if (catchesPointer(object)) catchers_.push_back({rect, object.uiRect_});
  });
  // Every active object in tree order: the interface's elements where they have a rectangle, the grids
  // of the world where they stand.
  auto walk = [&](auto& self, SceneObject& object, const PixelRect& parentRect) -> void {
    if (!object.activeSelf_ || object.destroyRequested_) return;
    PixelRect rect = parentRect;
    if (object.uiRect_) {
      rect = object.uiRect_->rectWithin(parentRect, scale);
      addAccessibleInterfaceNode(object, rect, used);
    }
    for (AccessibleGrid* grid : accessibleGrids_) {
      if (&grid->object() == &object && grid->live_) addAccessibleGrid(*grid, used);
    }
    for (const Transform* child : object.transform().children()) self(self, child->object(), rect);
  };
  for (const auto& object : objects_) {
    if (!object->parent()) walk(walk, *object, screenRect());
  }
  tree.nodes.resize(used);
  for (std::string& sentence : announcements_) tree.announcements.push_back(std::move(sentence));
  announcements_.clear();
}

void Runtime::addAccessibleInterfaceNode(SceneObject& object, const PixelRect& rect, std::size_t& used) {
  AccessibleTree& tree = drawList_.accessible;
  auto next = [&](AccessibleNode::Role role) -> AccessibleNode& {
    if (used == tree.nodes.size()) tree.nodes.emplace_back();
    AccessibleNode& node = tree.nodes[used++];
    node.role = role;
    node.object = &object;
    node.id = object.serial();
    node.rect = rect;
    node.enabled = true;
    node.focused = false;
    node.drawsFocusRing = false;
    node.columns = node.rows = 0;
    node.cells.clear();
    node.cursor = -1;
    return node;
  };
  if (const UiButton* button = object.uiButton_; button && button->live_) {
    if (!reachable(object, catcherAt(rect.center()))) return;
    AccessibleNode& node = next(AccessibleNode::Role::Button);
    node.name = accessibleNameOf(object, *button);
    node.enabled = button->interactable;
    node.drawsFocusRing = button->interactable && button->focusable;
    node.focused = focusShown_ && focusedSerial_ == object.serial() && node.drawsFocusRing;
    return;
  }
  const UiText* text = object.uiText_;
  if (!text || !text->live_ || text->text.empty() || text->color.a <= 0.0F) return;
  // A button's labels are its name, not texts of their own.
  if (insideButton(object) || !reachable(object, catcherAt(rect.center()))) return;
  next(AccessibleNode::Role::Text).name = text->text;
}

void Runtime::addAccessibleGrid(AccessibleGrid& grid, std::size_t& used) {
  const OrthographicCamera* camera = mainCamera();
  const std::int32_t columns = grid.columns();
  const std::int32_t rows = grid.rows();
  if (!camera || columns <= 0 || rows <= 0) return;
  AccessibleTree& tree = drawList_.accessible;

  auto cellRect = [&](GridCell cell) {
    const SceneObject* shown = grid.cellObject(cell);
    if (!shown) return PixelRect{};
    const Vec3 centre = shown->transform().position();
    const Vec3 scale = shown->transform().lossyScale();
    const Vec2 size = shown->spriteNode_ ? shown->spriteNode_->size : Vec2{1.0F, 1.0F};
    const Vec3 half{std::fabs(size.x * scale.x) * 0.5F, std::fabs(size.y * scale.y) * 0.5F, 0.0F};
    const Vec3 low = camera->worldToScreen(centre - half);
    const Vec3 high = camera->worldToScreen(centre + half);
    return PixelRect{std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y)};
  };

  // What the player changed is learnt on every frame, covered or not. One piece turned or locked is told
  // ("corner, open south and west, dry"); many at once (Restart, Unlock all) are not read out one by one.
  const std::vector<GridCell> changed = grid.takeChangedCells();

  // A grid the interface covers whole (a dialog's shade) is out of reach, as it is for a finger; one
  // that a banner covers in part stays.
  const GridCell probes[] = {{0, 0}, {columns - 1, 0}, {0, rows - 1}, {columns - 1, rows - 1}, {columns / 2, rows / 2}};
  const bool covered = std::all_of(std::begin(probes), std::end(probes),
                                   [&](GridCell cell) { return catcherAt(cellRect(cell).center()) != nullptr; });
  if (covered) return;

  if (used == tree.nodes.size()) tree.nodes.emplace_back();
  AccessibleNode& node = tree.nodes[used++];
  node.role = AccessibleNode::Role::Grid;
  node.object = &grid.object();
  node.id = grid.object().serial();
  node.name = grid.gridName();
  node.enabled = true;
  node.focused = false;
  node.drawsFocusRing = false;
  node.columns = columns;
  node.rows = rows;
  node.cells.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
  PixelRect bounds{};
  for (std::int32_t row = 0; row < rows; ++row) {
    for (std::int32_t column = 0; column < columns; ++column) {
      AccessibleCell& cell = node.cells[static_cast<std::size_t>(row * columns + column)];
      cell.name = grid.describeCell({column, row});
      cell.rect = cellRect({column, row});
      bounds = row == 0 && column == 0 ? cell.rect
                                       : PixelRect{std::min(bounds.left, cell.rect.left), std::min(bounds.bottom, cell.rect.bottom),
                                                   std::max(bounds.right, cell.rect.right), std::max(bounds.top, cell.rect.top)};
    }
  }
  node.rect = bounds;
  const std::optional<GridCell> cursor = grid.focusedCell();
  node.cursor = cursor && cursor->column >= 0 && cursor->column < columns && cursor->row >= 0 && cursor->row < rows
                    ? cursor->row * columns + cursor->column
                    : -1;
  // What a turn made of the piece is said before the rest of the frame's news ("5 moves").
  if (changed.size() == 1) announcements_.insert(announcements_.begin(), grid.describePiece(changed.front()));
}

// A reader's press or focus, applied with the frame's input as a finger's would be: a press reaches
// only a button a finger could reach, and a focus the game's ring may rest on moves the ring there.
void Runtime::applyAccessibleInput(const InputEvent& event) {
  SceneObject* object = objectBySerial(event.target);
  if (!object || !object->activeInHierarchy()) return;
  UiButton* button = object->uiButton_;
  switch (event.kind) {
    case InputKind::AccessiblePress:
      if (button && object->uiRect_ && reachable(*object, uiTargetAt(object->uiRect_->screenRect().center()))) button->press();
      return;
    case InputKind::AccessibleFocus: {
      const std::vector<FocusTarget> targets = focusTargets();
      const bool ringMayRest = std::any_of(targets.begin(), targets.end(),
                                           [&](const FocusTarget& target) { return target.serial == object->serial(); });
      focusShown_ = ringMayRest;
      if (ringMayRest) focusedSerial_ = object->serial();
      return;
    }
    case InputKind::AccessibleCellActivate:
    case InputKind::AccessibleCellFocus: break;
    default: return;
  }
  for (AccessibleGrid* grid : accessibleGrids_) {
    if (&grid->object() != object || !grid->live_) continue;
    if (event.column < 0 || event.column >= grid->columns() || event.row < 0 || event.row >= grid->rows()) return;
    // The game's own ring leaves the buttons for the board, as the cursor takes over.
    focusShown_ = false;
    if (event.kind == InputKind::AccessibleCellActivate) {
      grid->activateCell({event.column, event.row});
    } else {
      grid->focusCell({event.column, event.row});
    }
    return;
  }
}

}  // namespace tessarine
