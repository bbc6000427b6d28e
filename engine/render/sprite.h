#pragma once
// A sprite names a picture among the carried assets (SVG or PNG) with its natural size in design
// units. The renderer rasterises it once per pixel size it is drawn at, or, with a raster scale,
// once at that multiple of its natural size whatever size it is drawn at: a picture that zooms
// is made once at its largest and only scaled while it moves.
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

struct Sprite {
  std::string path;       // relative to the asset roots, e.g. "art/ui/gem.svg"
  Vec2 size;              // natural size in design units
  float rasterScale = 0;  // 0: rasterised at the size drawn
};

using SpriteRef = std::shared_ptr<const Sprite>;

inline SpriteRef makeSprite(std::string path, Vec2 size, float rasterScale = 0) {
  return std::make_shared<const Sprite>(Sprite{std::move(path), size, rasterScale});
}

}  // namespace engine
