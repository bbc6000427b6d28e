/*
 * Scans the layer's children and keeps the own hair in the opposite state to the other children
 * taken together.
 */
#include "game/dressup/hair_swap.h"

#include "engine/scene/scene_object.h"

namespace game {

void HairSwap::apply() {
  engine::SceneObject* own = nullptr;
  bool itemWorn = false;
  for (std::size_t i = 0; i < object().childCount(); ++i) {
    engine::SceneObject* c = object().child(i);
    if (c->name() == kOwnHairName) own = c;
    else itemWorn = itemWorn || c->activeSelf();
  }
  // Equal states are the mismatch, so a tick that finds them right changes nothing.
  if (own && own->activeSelf() == itemWorn) own->setActive(!itemWorn);
}

}  // namespace game
