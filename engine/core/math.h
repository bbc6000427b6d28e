/*
 * Plain values for points, colours and rectangles, with the arithmetic and comparison they need.
 * They are passed by value, hold no resources and compare field by field, exactly and without a
 * tolerance.
 */
#pragma once
// Small value types shared by every layer. Design space is 1080 x 1920, y pointing up.
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
  friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  Vec2 xy() const { return {x, y}; }
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3, Vec3) = default;
};

// t is not clamped: values outside 0 to 1 run past the ends, so from 2 to 6 a t of 1.5 gives 8.
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
  // Red is in the highest of the three bytes: 0xff8000 gives r = 1, g = 128 / 255, b = 0. Bits
  // above the low 24 are ignored.
  static Color rgb(unsigned hex, float alpha = 1.0f) {
    return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha};
  }
};

// Axis-aligned rectangle: x, y is the lower-left corner in design space.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  // The left and lower edges belong to the rectangle, the right and upper ones do not, so a zero
  // width or height contains nothing.
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  friend bool operator==(Rect, Rect) = default;
};

}  // namespace engine
