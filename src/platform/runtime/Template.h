#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Math.h"

namespace tessarine {

class SceneObject;

// A recipe that builds a fresh object tree: the runtime makes the root object, the recipe adds its
// components and children. Templates are scene data and are stored in component fields; copies share
// the recipe. The stored placement is where a clone stands when no other is given.
class Template {
 public:
  using Recipe = std::function<void(SceneObject& root)>;

  Template() = default;
  Template(std::string name, Recipe recipe, Vec3 position = {}, float rotation = 0.0F);

  bool valid() const { return data_ != nullptr; }
  const std::string& name() const;
  Vec3 position() const;
  float rotation() const;
  void build(SceneObject& root) const;

 private:
  struct Data {
    std::string name;
    Recipe recipe;
    Vec3 position;
    float rotation;
  };
  std::shared_ptr<const Data> data_;
};

}  // namespace tessarine
