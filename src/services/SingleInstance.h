#pragma once

#include "platform/runtime/SceneObject.h"

namespace tessarine {

// The rule of the long-lived services: the first one made becomes `instance` and keeps its object
// across scene changes; a later copy, made when a scene that brings its own services is loaded
// again, removes its own object at once and does nothing else. Returns whether `self` is the service.
template <typename Service>
bool becomeTheInstance(Service*& instance, Service& self) {
  if (instance && instance != &self) {
    self.object().destroy();
    return false;
  }
  instance = &self;
  self.object().keepAcrossSceneChanges();
  return true;
}

// On destruction: only the service itself empties `instance`, never a removed copy.
template <typename Service>
void leaveTheInstance(Service*& instance, const Service& self) {
  if (instance == &self) instance = nullptr;
}

}  // namespace tessarine
