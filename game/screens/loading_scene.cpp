/*
 * Three coroutines start together, each on its own clock: at 0.5 s the next screen's pictures go
 * to the preparer, at 2.5 s an ad is asked for, and at 4 s, as the bar fills, the scene is loaded.
 * None of them waits for another. The target travels in a static, so it must be set before this
 * screen is loaded, as goHomeThroughLoading does.
 */
#include "game/screens/loading_scene.h"

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/picture_preparer.h"
#include "game/screens/sound_manager.h"
#include "game/services/ads_manager.h"
#include "game/state/scene_names.h"

namespace game {

void LoadingScene::onStart() {
  if (loadingBar) engine::fillTo(*loadingBar, 1.0f, kBarSeconds).setEase(engine::Ease::Linear);
  startSequence(PrepareNext());
  startSequence(ShowAd());
  startSequence(LoadNext());
}

engine::Sequence LoadingScene::PrepareNext() {
  co_await engine::wait(kPrepareAfterSeconds);
  // Built to be read and never shown, so the list is the screen's own.
  const std::unique_ptr<engine::Scene> next = runtime().buildApart(SceneName.value_or(std::string(kMainSceneName)));
  // The pictures are listed while the scene built apart is still alive; it is destroyed when this
  // coroutine ends.
  if (next && prepareNext) prepareNext->prepare(engine::picturesBelow(next->root()));
}

engine::Sequence LoadingScene::ShowAd() {
  co_await engine::wait(kAdSeconds);
  if (AdsManager* ads = AdsManager::instance.get()) {
    // The second network is the fallback, called without asking whether it has an ad loaded.
    if (ads->IsNetBAdsLoaded()) ads->ShowNetBAd();
    else ads->showNetAInterstitialAd();
  }
}

engine::Sequence LoadingScene::LoadNext() {
  co_await engine::wait(kBarSeconds);
  if (!SceneName || SceneName->empty()) {
    // Only the home buttons lead here and they always name the scene; go home all the same.
    engine::logWarning("LoadingScene entered with no scene name; loading {}", kMainSceneName);
    SceneName = std::string(kMainSceneName);
  }
  auto op = runtime().loadScene(*SceneName);
  while (!op->isDone()) {
    engine::logInfo("progress: {}", op->progress);
    co_await engine::nextFrame();
  }
}

void goHomeThroughLoading(engine::Runtime& runtime) {
  if (auto* sound = SoundManager::instance()) sound->Play_ButtonClick(1.0f);
  LoadingScene::SceneName = std::string(kMainSceneName);
  runtime.loadScene(kLoadingSceneName);
}

}  // namespace game
