#pragma once
#include "engine/scene/runtime.h"
#include "game/services/ad_networks.h"
#include "game/state/scene_names.h"

namespace game {

// What the scenes are given from outside: the advertising networks of this build.
struct GameServices {
  AdNetworks ads;
};

// Registers every scene of the game with its builder.
void registerScenes(engine::Runtime& runtime, const GameServices& services);

// Puts the game's statics back to their values at process start (each test game starts afresh).
void resetProcessStatics();

}  // namespace game
