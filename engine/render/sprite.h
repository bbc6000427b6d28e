#pragma once
// A sprite names a picture among the carried assets (SVG or PNG) with its natural size in design
// units. The renderer rasterises it once per pixel size it is drawn at.
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

struct Sprite {
  std::string path;  // relative to the asset roots, e.g. "art/ui/gem.svg"
  Vec2 size;         // natural size in design units
};

using SpriteRef = std::shared_ptr<const Sprite>;

inline SpriteRef makeSprite(std::string path, Vec2 size) {
  return std::make_shared<const Sprite>(Sprite{std::move(path), size});
}

}  // namespace engine
