/*
 * Plays the versus screen on a fixed timeline. Names and portraits are set first, the portraits
 * slide from 0.5 s to 1.5 s, the next screen's pictures are prepared at 1.8 s, and the dress-up
 * scene loads after two waits of 2 s, at about 4 s.
 */
#include "game/screens/vs_scene.h"

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/main_scene.h"
#include "game/state/scene_names.h"

namespace game {
namespace {
// An index outside the list, such as -1 for nobody chosen, gives a null sprite instead of reading
// past the end.
engine::SpriteRef pick(const std::vector<engine::SpriteRef>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}
}  // namespace

void VSScene::ShowMatch() {
  const LevelInfo& info = MainScene::levelInfo;
  if (PlayerName) PlayerName->text = info.PlayerName;
  if (OpponentName) OpponentName->text = info.OpponentName;
  if (Player) Player->sprite = pick(AllCharacter, info.SelectedPlayer);
  if (Opponent) Opponent->sprite = pick(AllCharacter, info.SelectedOpponent);
}

engine::Sequence VSScene::Begin() {
  ShowMatch();
  // Runs beside this sequence, so its wait does not hold up the slides.
  startSequence(PrepareAtRest());
  auto& tweens = runtime().tweens();
  if (Player && Player_POS) tweens.move(Player->object(), Player_POS->worldPosition(), 1.0).setDelay(0.5);
  if (Opponent && Opponent_POS) tweens.move(Opponent->object(), Opponent_POS->worldPosition(), 1.0).setDelay(0.5);
  co_await engine::wait(2.0);
  startSequence(LoadMakeup());
}

engine::Sequence VSScene::PrepareAtRest() {
  co_await engine::wait(kPrepareAfter);
  if (PrepareNext && NextScenePictures) PrepareNext->prepare(NextScenePictures());
}

engine::Sequence VSScene::LoadMakeup() {
  co_await engine::wait(2.0);
  runtime().loadScene(kMakeupSceneName);
}

}  // namespace game
