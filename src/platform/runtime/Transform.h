#pragma once

#include <vector>

#include "platform/runtime/Math.h"

namespace tessarine {

class SceneObject;

// Where a scene object stands: position, rotation about the forward axis (degrees, counter-clockwise
// as the camera sees it) and scale, relative to its parent; the world values are derived through the
// chain of parents. Children are kept in the order they were attached.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 position) { localPosition_ = position; }
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 scale) { localScale_ = scale; }

  Vec3 position() const;
  void setPosition(Vec3 world);
  float rotation() const;
  void setRotation(float worldDegrees);
  // The product of the scales up the chain (exact while rotations and scales don't mix into skew).
  Vec3 lossyScale() const;

  // Moves by a vector given in world space.
  void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
  // Turns about the object's own forward axis, on top of its current rotation.
  void rotate(float degrees) { setLocalRotation(localRotation_ + degrees); }

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  // Attaches to a new parent (or to none). keepWorldPosition true keeps where the object stands in
  // the world; false keeps the local values, which then count from the new parent.
  void setParent(Transform* parent, bool keepWorldPosition);
  bool isAncestorOf(const Transform& other) const;
  // Detaches every child for which `drop` is true, in one pass.
  template <typename Predicate>
  void dropChildren(const Predicate& drop) {
    std::erase_if(children_, [&](Transform* child) {
      if (!drop(*child)) return false;
      child->parent_ = nullptr;
      return true;
    });
  }

  // x' = a x + c y + tx, y' = b x + d y + ty, z' = zs z + tz.
  struct Matrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, zs = 1, tz = 0;
    Matrix operator*(const Matrix& o) const {
      return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d, b * o.c + d * o.d,
              a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, zs * o.zs,         zs * o.tz + tz};
    }
    Vec3 apply(Vec3 p) const;
    Vec3 applyInverse(Vec3 p) const;
  };
  Matrix localMatrix() const {
    const Vec3& p = localPosition_;
    const Vec3& s = localScale_;
    return {cosine_ * s.x, sine_ * s.x, -sine_ * s.y, cosine_ * s.y, p.x, p.y, s.z, p.z};
  }
  Matrix worldMatrix() const;

  // Back to a fresh transform at the origin with no parent and no children, keeping the list's room (for
  // an object made again from a freed one).
  void reset();

 private:
  void detach();
  void attachTo(Transform* parent);

  SceneObject& owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0.0F;
  float cosine_ = 1.0F;  // of the local rotation, kept so that drawing needs no trigonometry
  float sine_ = 0.0F;
  Vec3 localScale_{1.0F, 1.0F, 1.0F};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace tessarine
