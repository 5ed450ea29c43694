/*
 * Links scene objects into a tree and passes their changes on to the runtime. The tree itself
 * lives in the transforms: parent and children are read from there and turned back into objects,
 * so no second list has to be kept in step. Changes of parent or active flag, destroy requests and
 * new components each end in a call to the runtime.
 */
#include "platform/runtime/SceneObject.h"

#include "platform/runtime/Runtime.h"

namespace tessarine {

SceneObject::SceneObject(Runtime& runtime, std::string name, std::uint64_t serial)
    : runtime_(runtime), name_(std::move(name)), serial_(serial), transform_(*this) {
  // Most objects carry one to four components: one allocation instead of three.
  components_.reserve(4);
}

// The runtime frees a whole destroyed tree at once, after every hook has run, so an object neither
// detaches itself nor touches its relatives here.
SceneObject::~SceneObject() = default;

SceneObject* SceneObject::parent() const {
  const Transform* above = transform_.parent();
  return above ? &above->object() : nullptr;
}

std::vector<SceneObject*> SceneObject::children() const {
  std::vector<SceneObject*> result;
  result.reserve(transform_.children().size());
  for (const Transform* child : transform_.children()) result.push_back(&child->object());
  return result;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPosition) {
  transform_.setParent(parent ? &parent->transform_ : nullptr, keepWorldPosition);
  // Runs even when the transform refused the move. A new parent can change whether this object
  // counts as active.
  runtime_.refreshLiveness(*this);
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* step = this; step; step = step->parent()) {
    if (!step->activeSelf_) return false;
  }
  return true;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  runtime_.refreshLiveness(*this);
}

void SceneObject::destroy() { runtime_.requestDestroy(*this); }

void SceneObject::keepAcrossSceneChanges() {
  if (parent()) setParent(nullptr, true);
  kept_ = true;
}

void SceneObject::releaseComponents() {
  // The cached pointers below refer to components held in this list, so they must be cleared along
  // with it.
  components_.clear();
  spriteNode_ = nullptr;
  uiRect_ = nullptr;
  uiImage_ = nullptr;
  uiText_ = nullptr;
  uiButton_ = nullptr;
}

// Does not touch the components, so releaseComponents must have run first.
void SceneObject::renew(const std::string& name, std::uint64_t serial) {
  name_ = name;
  serial_ = serial;
  transform_.reset();
  activeSelf_ = true;
  destroyRequested_ = false;
  kept_ = false;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
  // The owner is set before the runtime hears of the component, which can then already reach its
  // object.
  component->object_ = this;
  Component& attached = *component;
  components_.push_back(std::move(component));
  runtime_.componentAttached(attached);
}

}  // namespace tessarine
