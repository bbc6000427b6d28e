#include "game/scenes/scenes.h"

#include "game/scenes/builders.h"
#include "game/screens/loading_scene.h"
#include "game/screens/main_scene.h"

namespace game {

void registerScenes(engine::Runtime& runtime) {
  runtime.registerScene(std::string(kMainSceneName), buildMainMenu);
  runtime.registerScene(std::string(kVSSceneName), buildVersusScene);
  runtime.registerScene(std::string(kLoadingSceneName), buildLoadingScene);
}

void resetProcessStatics() {
  MainScene::resetStatics();
  LoadingScene::SceneName.reset();
}

}  // namespace game
