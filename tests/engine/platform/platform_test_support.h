#pragma once
// Shared by the platform tests: the fixture folder and pixels of a screenshot addressed in design
// space, beside the fixtures every test layer shares (a fresh folder, a log capture).
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/sdl/sdl_platform.h"
#include "tests/harness/test_support.h"

namespace platform_test {

inline std::filesystem::path fixtures() { return std::filesystem::path(__FILE__).parent_path() / "fixtures"; }

using testing_harness::LogCapture;
using testing_harness::TempDir;

using Rgb = std::array<int, 3>;

inline Rgb rgb(unsigned hex) {
  return {static_cast<int>((hex >> 16) & 0xff), static_cast<int>((hex >> 8) & 0xff), static_cast<int>(hex & 0xff)};
}

// The pixel under a design-space point (y up) of a 1080 x 1920 screenshot.
inline Rgb pixelAt(const engine::RgbaImage& image, float x, float y) {
  const int col = std::clamp(static_cast<int>(x), 0, image.width - 1);
  const int row = std::clamp(image.height - 1 - static_cast<int>(y), 0, image.height - 1);
  const auto p = image.at(col, row);
  return {p[0], p[1], p[2]};
}

inline bool near(const Rgb& a, const Rgb& b, int tolerance = 3) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  return true;
}

// A full-screen picture with what cutting into bands could break: a gradient over the whole
// height, long slanted edges, curves and strokes across band edges, translucent shapes.
inline std::string poster(const std::string& root = R"(width="1080" height="1920" viewBox="0 0 1080 1920")") {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" " + root + ">\n";
  svg += R"~(<defs><linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1920">)~"
         R"~(<stop offset="0" stop-color="#6E2E9E"/><stop offset="1" stop-color="#FFD9EA"/></linearGradient>)~"
         R"~(<radialGradient id="glow" cx="540" cy="700" r="500" gradientUnits="userSpaceOnUse">)~"
         R"~(<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.8"/>)~"
         R"~(<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient></defs>)~";
  svg += R"~(<rect x="0" y="0" width="1080" height="1920" fill="url(#sky)"/>)~";
  svg += R"~(<circle cx="540" cy="700" r="500" fill="url(#glow)"/>)~";
  svg += R"~(<path d="M 100 0 L 980 0 L 600 1900 L 480 1900 Z" fill="#FFFFFF" fill-opacity="0.3"/>)~";
  svg += R"~(<path d="M 0 1500 C 300 1200 700 1800 1080 1400" stroke="#C75AB4" stroke-width="18" fill="none"/>)~";
  for (int i = 0; i < 12; ++i)
    svg += "<ellipse cx=\"" + std::to_string(80 + i * 85) + "\" cy=\"" + std::to_string(239 + i * 137) +
           "\" rx=\"70\" ry=\"45\" fill=\"#FFB3D6\" fill-opacity=\"0.6\" stroke=\"#6E2E9E\" stroke-width=\"3\"/>";
  return svg + "</svg>\n";
}

inline std::string str(const Rgb& c) {
  return "(" + std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) + ")";
}

}  // namespace platform_test
