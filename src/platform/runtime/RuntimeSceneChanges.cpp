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
#include "platform/runtime/AccessibleGrid.h"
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
// Destruction and scene changes

void Runtime::flushDestruction() {
  while (!destroyQueue_.empty()) {
    std::vector<SceneObject*> batch;
    batch.swap(destroyQueue_);
    for (SceneObject* root : batch) {
      visitPreOrder(*root, [](SceneObject& object) {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
          Component& component = *object.components_[i];
          if (component.live_) {
            component.live_ = false;
            component.onDisable();
          }
          if (component.created_ && !component.destroyed_) {
            component.destroyed_ = true;
            component.onDestroy();
          }
        }
      });
    }
  }
  freeDestroyed();
}

void Runtime::freeDestroyed() {
  auto doomed = [](const Component* component) { return component->object_->destroyRequested_; };
  // Called at the end of every frame: it looks through every object only after a destruction was asked.
  if (!destructionAsked_) return;
  destructionAsked_ = false;

  for (auto& routine : routines_) {
    if (routine->handle && doomed(routine->owner)) {
      routine->handle.destroy();
      routine->handle = {};
      routine->finished = true;
    }
  }
  std::erase_if(routines_, [](const auto& routine) { return routine->finished; });
  std::erase_if(timers_, [&](const auto& timer) { return doomed(timer->owner); });
  std::erase_if(components_, doomed);
  std::erase_if(steppers_, doomed);
  std::erase_if(startQueue_, doomed);
  std::erase_if(cameras_, doomed);
  std::erase_if(tapRecognizers_, doomed);
  std::erase_if(pointerListeners_, doomed);
  std::erase_if(accessibleGrids_, doomed);
  for (Press& press : presses_) {
    if (press.ui && doomed(press.ui)) press.ui = nullptr;
    if (press.tap && doomed(press.tap)) press.tap = nullptr;
  }
  std::erase_if(hovered_, [](const SceneObject* object) { return object->destroyRequested_; });
  drawList_.sprites.clear();
  drawList_.ui.clear();
  drawList_.accessible.nodes.clear();

  // Surviving parents let go of their destroyed children in one pass each.
  for (const auto& object : objects_) {
    if (!object->destroyRequested_)
      object->transform().dropChildren([](const Transform& child) { return child.object().destroyRequested_; });
  }
  // The components end here, in creation order of their objects, as when the objects were deleted; the
  // objects themselves are kept (up to a few boards' worth) to be made new again.
  constexpr std::size_t kSpareObjectsKept = 2048;
  for (auto& object : objects_) {
    if (!object->destroyRequested_) continue;
    object->releaseComponents();
    if (spareObjects_.size() < kSpareObjectsKept) spareObjects_.push_back(std::move(object));
    object.reset();
  }
  std::erase_if(objects_, [](const auto& object) { return object == nullptr; });
}

void Runtime::applySceneChange() {
  if (!pendingScene_) return;
  const std::string name = *pendingScene_;
  pendingScene_.reset();
  for (SceneObject* root : rootObjects()) {
    if (!root->kept_) requestDestroy(*root);
  }
  flushDestruction();
  std::erase_if(routines_, [](const auto& routine) { return routine->finished; });
  buildScene(name);
  // A new scene is drawn anew everywhere, whatever its slots have in common with the last one.
  drawMarker_.forget();
}

}  // namespace tessarine
