/*
 * Ties each scene name to the function that fills that scene, and clears the statics that outlive
 * a single scene.
 */
#include "game/scenes/scenes.h"

#include "game/scenes/builders.h"
#include "game/screens/loading_scene.h"
#include "game/screens/main_scene.h"

namespace game {

void registerScenes(engine::Runtime& runtime, const GameServices& services) {
  // The services are captured by value, so the caller's object need not outlive this call.
  runtime.registerScene(std::string(kMainSceneName), [services](engine::Scene& s) { buildMainMenu(s, services); });
  runtime.registerScene(std::string(kVSSceneName), buildVersusScene);
  runtime.registerScene(std::string(kLoadingSceneName), buildLoadingScene);
  runtime.registerScene(std::string(kMakeupSceneName), buildMakeupScene);
  runtime.registerScene(std::string(kSupportSceneName), buildSupportScene);
  runtime.registerScene(std::string(kSpaSceneName), buildSpaScene);
}

void resetProcessStatics() {
  MainScene::resetStatics();
  // With no name set, the loading screen falls back to the main menu.
  LoadingScene::SceneName.reset();
}

}  // namespace game
