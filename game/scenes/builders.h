#pragma once
// One builder per scene, each authored in its own file.
#include "engine/scene/scene.h"
#include "game/scenes/scenes.h"

namespace game {

void buildMainMenu(engine::Scene& scene, const GameServices& services);
void buildVersusScene(engine::Scene& scene);
void buildLoadingScene(engine::Scene& scene);
void buildMakeupScene(engine::Scene& scene);
void buildSupportScene(engine::Scene& scene);
void buildSpaScene(engine::Scene& scene);

}  // namespace game
