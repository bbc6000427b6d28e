#pragma once
// How the 1080 x 1920 design space sits in a window of any size, and the size steps sprites are
// rasterised at. Pure arithmetic, so it is tested without a window.
#include <cstddef>

#include "engine/core/math.h"

namespace engine {

inline constexpr float kDesignWidth = 1080;
inline constexpr float kDesignHeight = 1920;

// A rectangle in window pixels: x, y is the top-left corner, y pointing down.
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(PixelRect, PixelRect) = default;
};

// The design space scaled uniformly into the window and centred; the rest are bars.
struct Letterbox {
  float scale = 1;                 // window pixels per design unit
  float offsetX = 0, offsetY = 0;  // top-left of the design area in window pixels (whole pixels)

  Vec2 toDesign(Vec2 windowPixel) const;
  Vec2 toWindow(Vec2 designPoint) const;
  PixelRect toWindow(const Rect& designRect) const;
  PixelRect designArea() const { return toWindow(Rect{0, 0, kDesignWidth, kDesignHeight}); }
};

Letterbox fitLetterbox(int windowWidth, int windowHeight);

struct WindowSize {
  int width = 0, height = 0;
  friend bool operator==(WindowSize, WindowSize) = default;
};

// The default 540 x 960 window, shrunk (keeping 9:16) to leave room for a title bar in the
// display's usable area. Zero usable size means unknown: the default is kept.
WindowSize fitWindowSize(int usableWidth, int usableHeight);

// A byte budget made for pictures at the 1080 x 1920 design size, for a window drawing `scale`
// pixels a design unit: rasters hold pixels, so it follows their count (at most `designBytes`).
std::size_t windowPictureBytes(std::size_t designBytes, float scale);

// The size class of a raster `pixels` wide: whole pixels below 32, then 16 classes per doubling
// (about 3 % apart). A picture wanted at a width whose class already has a raster is drawn from
// that one, scaled, so sizes that drift a little every frame do not rasterise again.
int rasterSizeClass(float pixels);

}  // namespace engine
