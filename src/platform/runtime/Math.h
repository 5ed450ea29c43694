/*
 * Small value types for vectors, colours and screen rectangles, with the arithmetic the runtime's
 * drawing and layout need, all in floats and inline.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace tessarine {

struct Vec2 {
  float x = 0.0F;
  float y = 0.0F;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
  float x = 0.0F;
  float y = 0.0F;
  float z = 0.0F;

  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

// RGBA with components from 0 to 1; as a tint it multiplies the picture.
struct Color {
  float r = 1.0F;
  float g = 1.0F;
  float b = 1.0F;
  float a = 1.0F;

  static constexpr Color white() { return {1.0F, 1.0F, 1.0F, 1.0F}; }
  static constexpr Color clear() { return {0.0F, 0.0F, 0.0F, 0.0F}; }
  // Multiplies channel by channel, alpha included: a tint of alpha 0.5 over a colour of alpha 0.5
  // gives 0.25. Nothing is clamped, but channels within 0 to 1 stay there.
  friend Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  friend bool operator==(const Color&, const Color&) = default;
};

inline float clamp01(float value) { return std::clamp(value, 0.0F, 1.0F); }
// The weight is not clamped here, so one outside 0 to 1 extrapolates: lerp(0, 10, 1.5) gives 15.
// The colour overload clamps first.
inline float lerp(float from, float to, float weight) { return from + (to - from) * weight; }

// Channel-wise interpolation with the weight clamped to 0..1.
inline Color lerp(Color from, Color to, float weight) {
  const float t = clamp01(weight);
  return {lerp(from.r, to.r, t), lerp(from.g, to.g, t), lerp(from.b, to.b, t), lerp(from.a, to.a, t)};
}

// A rectangle in screen pixels, y growing upwards from the bottom edge.
struct PixelRect {
  float left = 0.0F;
  float bottom = 0.0F;
  float right = 0.0F;
  float top = 0.0F;

  // Negative when right lies left of left; nothing here reorders the edges.
  float width() const { return right - left; }
  float height() const { return top - bottom; }
  Vec2 center() const { return {(left + right) * 0.5F, (bottom + top) * 0.5F}; }
  // All four edges count as inside, so a point on the edge two rectangles share is in both.
  bool contains(Vec2 point) const { return point.x >= left && point.x <= right && point.y >= bottom && point.y <= top; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

constexpr float kDegreesToRadians = 3.14159265358979323846F / 180.0F;

}  // namespace tessarine
