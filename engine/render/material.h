#pragma once
// What a textured quad is drawn with: the texture properties its look offers, by name, each
// holding a texture or nothing. The one named `mainTexture` is the picture drawn.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

inline constexpr std::string_view kMainTextureProperty = "_MainTex";

struct Material {
  std::vector<std::pair<std::string, TextureRef>> properties{{std::string(kMainTextureProperty), nullptr}};
  std::string mainTexture{kMainTextureProperty};

  bool hasProperty(std::string_view name) const {
    for (const auto& p : properties)
      if (p.first == name) return true;
    return false;
  }
  TextureRef texture(std::string_view name) const {
    for (const auto& p : properties)
      if (p.first == name) return p.second;
    return nullptr;
  }
  // False when the material has no such property (nothing is added).
  bool setTexture(std::string_view name, TextureRef texture) {
    for (auto& p : properties)
      if (p.first == name) {
        p.second = std::move(texture);
        return true;
      }
    return false;
  }
};

}  // namespace engine
