/*
 * Converts between design space, whose y points up, and window pixels, whose y points down, and
 * picks sizes for windows, picture budgets and rasters. fitLetterbox produces the scale and
 * offsets that the conversions in both directions share.
 */
#include "engine/platform/sdl/screen_fit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr WindowSize kDefaultWindow{540, 960};
constexpr int kTitleBarAllowance = 48;
}  // namespace

std::size_t windowPictureBytes(std::size_t designBytes, float scale) {
  // Pixels grow with the square of the scale: 0.5 keeps a quarter of the budget.
  const double share = std::clamp(static_cast<double>(scale) * static_cast<double>(scale), 0.0, 1.0);
  return static_cast<std::size_t>(static_cast<double>(designBytes) * share);
}

Vec2 Letterbox::toDesign(Vec2 p) const { return {(p.x - offsetX) / scale, kDesignHeight - (p.y - offsetY) / scale}; }

Vec2 Letterbox::toWindow(Vec2 d) const { return {offsetX + d.x * scale, offsetY + (kDesignHeight - d.y) * scale}; }

// The rectangle's top edge in design space, y + h, becomes its window y.
PixelRect Letterbox::toWindow(const Rect& r) const {
  return {offsetX + r.x * scale, offsetY + (kDesignHeight - r.y - r.h) * scale, r.w * scale, r.h * scale};
}

Letterbox fitLetterbox(int windowWidth, int windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return {};
  const float w = static_cast<float>(windowWidth), h = static_cast<float>(windowHeight);
  Letterbox box;
  box.scale = std::min(w / kDesignWidth, h / kDesignHeight);
  // Whole-pixel offsets keep text, drawn 1:1, on the pixel grid.
  box.offsetX = std::floor((w - kDesignWidth * box.scale) / 2);
  box.offsetY = std::floor((h - kDesignHeight * box.scale) / 2);
  return box;
}

WindowSize fitWindowSize(int usableWidth, int usableHeight) {
  if (usableWidth <= 0 || usableHeight <= 0) return kDefaultWindow;
  // A usable height of 768 on a wide display leaves 720, so the window is 405 x 720.
  const int height =
      std::max(16, std::min({kDefaultWindow.height, usableHeight - kTitleBarAllowance, usableWidth * 16 / 9}));
  return {height * 9 / 16, height};
}

int rasterSizeClass(float pixels) {
  // Written this way round so that NaN also gives 0.
  if (!(pixels > 0)) return 0;
  const int whole = std::max(1, static_cast<int>(std::lround(pixels)));
  if (whole < 32) return whole;
  const int octave = static_cast<int>(std::floor(std::log2(pixels)));
  // A sixteenth of the octave: from 64 to 128 the step is 4, so 101 falls in class 100 and 102 in
  // 104.
  const float step = std::ldexp(1.0f, octave - 4);
  return static_cast<int>(std::lround(pixels / step) * static_cast<long>(step));
}

}  // namespace engine
