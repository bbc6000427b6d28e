#pragma once
// The menu's star: the player's drawn character, full length with her own hair, shown on the
// stage once the menu has drawn her.
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace game {

class MenuHero : public engine::ComponentOf<MenuHero> {
 public:
  ENGINE_COMPONENT(MenuHero)
  // One per character, as the match indexes them; `hairs` go on the first child's Image.
  std::vector<engine::SpriteRef> looks;
  std::vector<engine::SpriteRef> hairs;
  std::vector<engine::SpriteRef> lids;  // closed eyes for the blink, on the child "Blink"

 protected:
  // After MainScene's start, which draws the player (its object comes first in the scene).
  void onStart() override;
};

}  // namespace game
