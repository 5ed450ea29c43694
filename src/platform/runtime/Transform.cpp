/*
 * Derives world placement from local values by walking up the parents on each request. No world
 * value is stored, so moving a parent moves its descendants without any update step. Setters given
 * world values convert them back through the parent, and setParent uses them to keep an object in
 * place while its links change.
 */
#include "platform/runtime/Transform.h"

#include <algorithm>
#include <cmath>

namespace tessarine {

Vec3 Transform::Matrix::apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, zs * p.z + tz}; }

// Undoes the shift first, then the 2x2 part, then depth. With scale 2 and tx 3, world x 7 gives (2
// * 4) / 4 = 2. A matrix flattened by a zero scale has no inverse and gives the origin.
Vec3 Transform::Matrix::applyInverse(Vec3 p) const {
  const float determinant = a * d - b * c;
  if (determinant == 0.0F || zs == 0.0F) return {};
  const float x = p.x - tx;
  const float y = p.y - ty;
  return {(d * x - c * y) / determinant, (-b * x + a * y) / determinant, (p.z - tz) / zs};
}

// Turns must come through here, since localMatrix reads only the stored cosine and sine, not the
// angle.
void Transform::setLocalRotation(float degrees) {
  localRotation_ = degrees;
  cosine_ = std::cos(degrees * kDegreesToRadians);
  sine_ = std::sin(degrees * kDegreesToRadians);
}

Transform::Matrix Transform::worldMatrix() const { return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix(); }

Vec3 Transform::position() const { return parent_ ? parent_->worldMatrix().apply(localPosition_) : localPosition_; }

void Transform::setPosition(Vec3 world) { localPosition_ = parent_ ? parent_->worldMatrix().applyInverse(world) : world; }

float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

// World 90 under a parent turned by 30 is stored as 60.
void Transform::setRotation(float worldDegrees) { setLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees); }

Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  const Vec3 above = parent_->lossyScale();
  return {above.x * localScale_.x, above.y * localScale_.y, above.z * localScale_.z};
}

Vec3 Transform::transformPoint(Vec3 local) const { return worldMatrix().apply(local); }
Vec3 Transform::inverseTransformPoint(Vec3 world) const { return worldMatrix().applyInverse(world); }

bool Transform::isAncestorOf(const Transform& other) const {
  for (const Transform* step = other.parent_; step; step = step->parent_) {
    if (step == this) return true;
  }
  return false;
}

// Clears only this side of the links: the old parent's list and the children's parent pointers are
// left as they are.
void Transform::reset() {
  localPosition_ = {};
  localRotation_ = 0.0F;
  cosine_ = 1.0F;
  sine_ = 0.0F;
  localScale_ = {1.0F, 1.0F, 1.0F};
  parent_ = nullptr;
  children_.clear();
}

void Transform::detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::attachTo(Transform* parent) {
  parent_ = parent;
  if (!parent_) return;
  if (parent_->children_.empty()) parent_->children_.reserve(4);
  parent_->children_.push_back(this);
}

void Transform::setParent(Transform* parent, bool keepWorldPosition) {
  // Making an object its own parent or a child of its descendant would close a loop, and the walks
  // up the chain would never end.
  if (parent == parent_ || parent == this || (parent && isAncestorOf(*parent))) return;
  if (!keepWorldPosition) {
    detach();
    attachTo(parent);
    return;
  }
  // Read before detaching, because afterwards the same calls would answer for another chain of
  // parents.
  const Vec3 worldPosition = position();
  const float worldRotation = rotation();
  const Vec3 worldScale = lossyScale();
  detach();
  attachTo(parent);
  setPosition(worldPosition);
  setRotation(worldRotation);
  if (parent_) {
    const Vec3 above = parent_->lossyScale();
    // A world scale of 2 under a parent of 4 becomes 0.5 locally. A zero parent scale cannot be
    // divided out, so the world value is kept as the local one.
    auto divide = [](float value, float by) { return by == 0.0F ? value : value / by; };
    localScale_ = {divide(worldScale.x, above.x), divide(worldScale.y, above.y), divide(worldScale.z, above.z)};
  } else {
    localScale_ = worldScale;
  }
}

}  // namespace tessarine
