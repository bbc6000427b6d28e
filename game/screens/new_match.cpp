#include "game/screens/new_match.h"

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/core/random.h"
#include "game/scenes/character_art.h"
#include "game/scenes/scenes.h"
#include "game/screens/main_scene.h"
#include "game/screens/sound_manager.h"

namespace game {

std::vector<std::string> NewMatch::defaultNames() { return MainScene::defaultNames(); }

void NewMatch::scheduleStop() { schedule(kDrawSeconds, [this] { SetRandomTrue(); }); }

void NewMatch::onEnable() {
  if (Start_Button) Start_Button->object().setActive(false);
  const int selected = MainScene::levelInfo.SelectedPlayer;
  if (Player && selected >= 0 && selected < static_cast<int>(AllPlayerSprite.size()))
    Player->sprite = AllPlayerSprite[static_cast<std::size_t>(selected)];
  startSequence(OpponentDraw());
  scheduleStop();
}

void NewMatch::onDisable() {
  // Every opening runs both draws from their start: a stop call or a slide left over from a
  // closed opening must not cut the next one short.
  cancelAllScheduled();
  move_.kill();
}

engine::Sequence NewMatch::OpponentDraw() {
  auto& random = runtime().random();
  while (!randomDone) {
    for (std::size_t i = 0; i < AllPlayerSprite.size(); ++i) {
      if (auto* sound = SoundManager::instance()) sound->Play_CoinsCollect(1.0f);
      if (Opponent_Player) Opponent_Player->sprite = AllPlayerSprite[i];
      co_await engine::wait(kPictureSeconds);
    }
    if (AllPlayerSprite.empty()) co_await engine::wait(kPictureSeconds);
  }
  const int pick = random.range(0, static_cast<int>(AllPlayerSprite.size()));
  if (Opponent_Player && !AllPlayerSprite.empty()) Opponent_Player->sprite = AllPlayerSprite[static_cast<std::size_t>(pick)];
  MainScene::levelInfo.SelectedOpponent = pick;
  if (!AllOpponentName.empty())
    MainScene::levelInfo.OpponentName = AllOpponentName[static_cast<std::size_t>(random.range(0, static_cast<int>(AllOpponentName.size())))];
  if (auto* sound = SoundManager::instance()) sound->Play_VSCompetition(1.0f);
  if (!PlayerObject || !PlayerMovePos) co_return;
  move_ = runtime().tweens().move(*PlayerObject, PlayerMovePos->worldPosition(), 0.5);
  auto self = handleAs<NewMatch>();
  move_.onComplete([self] {
    if (!self) return;
    if (self->Event_) self->Event_->object().setActive(true);
    self->randomDone = false;
    self->startSequence(self->EventDraw());
    self->scheduleStop();
  });
}

engine::Sequence NewMatch::EventDraw() {
  while (!randomDone) {
    for (std::size_t i = 0; i < AllEventSprite.size(); ++i) {
      if (auto* sound = SoundManager::instance()) sound->Play_CoinsCollect(1.0f);
      if (Event_) Event_->sprite = AllEventSprite[i];
      co_await engine::wait(kPictureSeconds);
    }
    if (AllEventSprite.empty()) co_await engine::wait(kPictureSeconds);
  }
  if (auto* sound = SoundManager::instance()) sound->Play_VSCompetition(1.0f);
  if (Event_ && !AllEventSprite.empty()) {
    Event_->sprite = AllEventSprite[static_cast<std::size_t>(runtime().random().range(0, static_cast<int>(AllEventSprite.size())))];
    runtime().tweens().punchScale(Event_->object(), {1, 1, 1}, 0.5, 1, 1.0f);
  }
  if (Start_Button) Start_Button->object().setActive(true);
}

void NewMatch::Close_Window() {
  if (auto* sound = SoundManager::instance()) sound->Play_ButtonClick(1.0f);
  randomDone = false;
  object().setActive(false);
}

void NewMatch::Start_Window() {
  if (auto* sound = SoundManager::instance()) sound->Play_ButtonClick(1.0f);
  runtime().loadScene(kVSSceneName);
}

void drawMatchOpponent(engine::Random& random) {
  MainScene::levelInfo.SelectedOpponent = random.range(0, kCharacterCount);
  const auto names = NewMatch::defaultNames();
  if (!names.empty())
    MainScene::levelInfo.OpponentName = names[static_cast<std::size_t>(random.range(0, static_cast<int>(names.size())))];
}

}  // namespace game
