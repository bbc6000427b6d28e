#include "game/screens/menu_hero.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "game/screens/main_scene.h"

namespace game {

void MenuHero::onStart() {
  auto* image = object().get<engine::Image>();
  const int selected = MainScene::levelInfo.SelectedPlayer;
  if (image && selected >= 0 && selected < static_cast<int>(looks.size()))
    image->sprite = looks[static_cast<std::size_t>(selected)];
}

}  // namespace game
