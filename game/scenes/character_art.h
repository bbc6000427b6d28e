#pragma once
// The character and event pictures, in the order every screen indexes them.
#include <vector>

#include "engine/render/sprite.h"
#include "game/state/level_info.h"

namespace game {

std::vector<engine::SpriteRef> characterPortraits();
std::vector<engine::SpriteRef> eventPictures();
engine::SpriteRef mysteryPortrait();

}  // namespace game
