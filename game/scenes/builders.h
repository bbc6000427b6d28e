#pragma once
// One builder per scene, each authored in its own file.
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/picture_preparer.h"
#include "game/scenes/scenes.h"

namespace game {

void buildMainMenu(engine::Scene& scene, const GameServices& services);
void buildVersusScene(engine::Scene& scene);
// What the versus screen draws for the match drawn so far, for the match window to prepare.
std::vector<engine::PreparedPicture> versusScenePictures(engine::Runtime& runtime);
void buildLoadingScene(engine::Scene& scene);
void buildMakeupScene(engine::Scene& scene);
// What the dress-up screen will show for the match drawn so far, read off the screen built apart,
// the soonest wanted first: for the versus screen to prepare.
std::vector<engine::PreparedPicture> makeupScenePictures(engine::Runtime& runtime);
void buildSupportScene(engine::Scene& scene);
void buildSpaScene(engine::Scene& scene);

}  // namespace game
