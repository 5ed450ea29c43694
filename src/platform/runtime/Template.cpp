/*
 * Holds a template's data in one shared constant block; an empty template answers with an empty
 * name, the origin and no rotation.
 */
#include "platform/runtime/Template.h"

namespace tessarine {

Template::Template(std::string name, Recipe recipe, Vec3 position, float rotation)
    : data_(std::make_shared<const Data>(Data{std::move(name), std::move(recipe), position, rotation})) {}

const std::string& Template::name() const {
  static const std::string none;
  return data_ ? data_->name : none;
}

Vec3 Template::position() const { return data_ ? data_->position : Vec3{}; }
float Template::rotation() const { return data_ ? data_->rotation : 0.0F; }

void Template::build(SceneObject& root) const {
  // Calling an empty std::function would throw, so an empty recipe adds nothing.
  if (data_ && data_->recipe) data_->recipe(root);
}

}  // namespace tessarine
