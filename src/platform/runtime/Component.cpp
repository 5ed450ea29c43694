#include "platform/runtime/Component.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace tessarine {

Runtime& Component::runtime() const { return object_->runtime(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  runtime().refreshLiveness(*this);
}

void Component::startRoutine(Routine routine) { runtime().startRoutine(*this, std::move(routine)); }

void Component::startRepeating(const std::string& name, float delay, float period, std::function<void()> action) {
  runtime().startRepeating(*this, name, delay, period, std::move(action));
}

void Component::cancelRepeating(const std::string& name) { runtime().cancelRepeating(*this, name); }

}  // namespace tessarine
