#pragma once
// How a large SVG picture is cut into horizontal bands that rasterise on several threads: each
// band is the same document with its view box narrowed to the band's rows, and a picture is cut
// once it is two bands tall (480 rows). The cut depends on the document and the width only, never
// on the thread count, so a picture's pixels are the same on every machine. Pure text work, no
// SDL. Internal to the SDL platform.
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

struct SvgBand {
  int top = 0, rows = 0;  // pixel rows of the whole raster
  std::string document;   // rasterised `width` pixels wide, it gives exactly these rows
};

struct SvgPlan {
  int rows = 0;  // of the whole raster; 0 when the document's size could not be read here
  // Top to bottom; empty when the picture is rasterised in one piece: short, or a document whose
  // frame cannot be moved without changing what it draws (nested pictures, lengths in percent,
  // an aspect the view box does not keep).
  std::vector<SvgBand> bands;
};

SvgPlan planSvgBands(std::string_view svg, int width);

}  // namespace engine::sdl
