#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Transform.h"

namespace tessarine {

class Runtime;
class SpriteNode;
class UiButton;
class UiImage;
class UiRect;
class UiText;

// A named node of the scene: a transform, an active flag, children and components. The runtime owns
// every scene object; create them with Runtime::createObject or by cloning a template, and end them
// with destroy(), which takes effect at the end of the frame.
class SceneObject {
 public:
  SceneObject(Runtime& runtime, std::string name, std::uint64_t serial);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  Runtime& runtime() const { return runtime_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  std::uint64_t serial() const { return serial_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneObject* parent() const;
  std::vector<SceneObject*> children() const;
  // Attaches to a parent (or to none); see Transform::setParent for the two ways.
  void setParent(SceneObject* parent, bool keepWorldPosition = true);

  // The object's own flag, and whether it counts as active: only while all its parents are too.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  // Destroys this object and its children at the end of the current frame; until then they stay
  // usable but get no more first-frame or per-frame hooks.
  void destroy();
  bool destroyRequested() const { return destroyRequested_; }
  // Keeps this object (moved to the root if needed) with all its components when the scene changes.
  void keepAcrossSceneChanges();
  bool keptAcrossSceneChanges() const { return kept_; }

  template <typename T, typename... Args>
  T& add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& reference = *component;
    attach(std::move(component));
    return reference;
  }

  // The first component of type T (or derived from it) on this object.
  template <typename T>
  T* get() const {
    for (const auto& component : components_) {
      // The exact type is the common case and needs no cast; a derived type takes the cast.
      const Component& held = *component;
      if (&typeid(held) == &typeid(T)) return static_cast<T*>(component.get());
      if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
  }
  // The first T on this object or any of its descendants, active or not.
  template <typename T>
  T* findInChildren() const {
    if (T* own = get<T>()) return own;
    for (SceneObject* child : children()) {
      if (T* found = child->findInChildren<T>()) return found;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Runtime;
  void attach(std::unique_ptr<Component> component);
  // The runtime keeps freed objects to make new ones from: a level change makes hundreds, and their
  // lists keep their room. Ends the components of a destroyed object (at the moment it would be freed).
  void releaseComponents();
  // Makes a released object new under another name and serial.
  void renew(const std::string& name, std::uint64_t serial);

  Runtime& runtime_;
  std::string name_;
  std::uint64_t serial_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  // The drawable parts, found once when they are attached, so that drawing a frame needs no search.
  SpriteNode* spriteNode_ = nullptr;
  UiRect* uiRect_ = nullptr;
  UiImage* uiImage_ = nullptr;
  UiText* uiText_ = nullptr;
  UiButton* uiButton_ = nullptr;
  bool activeSelf_ = true;
  bool destroyRequested_ = false;
  bool kept_ = false;
};

}  // namespace tessarine
