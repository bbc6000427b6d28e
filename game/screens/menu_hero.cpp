/*
 * Dresses the menu's character once at start, using the selected player number as a shared index
 * into three picture lists. A negative number leaves the authored pictures as they are.
 */
#include "game/screens/menu_hero.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "game/screens/main_scene.h"

namespace game {

void MenuHero::onStart() {
  auto* image = object().get<engine::Image>();
  const int selected = MainScene::levelInfo.SelectedPlayer;
  if (selected < 0) return;
  const auto i = static_cast<std::size_t>(selected);
  if (image && i < looks.size()) image->sprite = looks[i];
  engine::SceneObject* hairObject = object().childCount() > 0 ? object().child(0) : nullptr;
  // Each list is checked on its own, so a short one leaves just its layer unchanged.
  if (auto* hair = hairObject ? hairObject->get<engine::Image>() : nullptr; hair && i < hairs.size())
    hair->sprite = hairs[i];
  if (engine::SceneObject* blink = object().findChild("Blink"))
    if (auto* closed = blink->get<engine::Image>(); closed && i < lids.size()) closed->sprite = lids[i];
}

}  // namespace game
