#pragma once
#include "engine/scene/runtime.h"

namespace game {

// Registers every scene of the game with its builder.
void registerScenes(engine::Runtime& runtime);

}  // namespace game
