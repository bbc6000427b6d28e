#pragma once
// The menu's star: the player's drawn character, shown on the stage once the menu has drawn it.
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace game {

class MenuHero : public engine::ComponentOf<MenuHero> {
 public:
  ENGINE_COMPONENT(MenuHero)
  std::vector<engine::SpriteRef> looks;  // one per character, as the match indexes them

 protected:
  // After MainScene's start, which draws the player (its object comes first in the scene).
  void onStart() override;
};

}  // namespace game
