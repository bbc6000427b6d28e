/*
 * Runs the match setup as one sequence started on enable: a roulette for the rival, a slide of the
 * portraits, a roulette for the theme, then the start button. Both roulettes share the randomDone
 * flag, which a timer raises and which must be down before a draw begins. Results go into
 * MainScene::levelInfo and the static DrawnTheme, where later screens read them. Closing the
 * window stops the sequences and lowers the flag for the next opening.
 */
#include "game/screens/new_match.h"

#include "engine/core/random.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/picture_preparer.h"
#include "game/screens/main_scene.h"
#include "game/screens/sound_manager.h"
#include "game/state/level_info.h"
#include "game/state/scene_names.h"

namespace game {

std::vector<std::string> NewMatch::defaultNames() { return MainScene::defaultNames(); }

void NewMatch::onEnable() {
  if (Start_Button) Start_Button->object().setActive(false);
  // A reopened window draws afresh: the portraits back in the middle, no theme yet, so the last
  // match's rival name and theme never show over the new draw.
  if (PlayerObject) {
    // Tweens are killed before the position is set, or a slide still running would carry the block
    // off again. The first opening records the authored place in blockAt_; later ones restore it.
    runtime().tweens().killAll(*PlayerObject);
    if (blockAt_) PlayerObject->setAnchoredPosition(*blockAt_);
    else blockAt_ = PlayerObject->anchoredPosition();
  }
  if (Event_) {
    runtime().tweens().killAll(Event_->object());
    // A punch cut short by closing could leave the picture at an odd size, so the scale is reset
    // too.
    Event_->object().setLocalScale({1, 1, 1});
    Event_->object().setActive(false);
  }
  const int selected = MainScene::levelInfo.SelectedPlayer;
  if (Player && selected >= 0 && selected < static_cast<int>(AllPlayerSprite.size()))
    Player->sprite = AllPlayerSprite[static_cast<std::size_t>(selected)];
  startSequence(MatchStory());
}

engine::Sequence NewMatch::MatchStory() {
  auto& random = runtime().random();

  co_await RunDraw(Opponent_Player, AllPlayerSprite);
  // The result is drawn apart from the roulette, whose passes end on the last picture whatever is
  // picked here.
  const int pick = random.range(0, static_cast<int>(AllPlayerSprite.size()));
  if (Opponent_Player && !AllPlayerSprite.empty())
    engine::changePicture(runtime(), *Opponent_Player, AllPlayerSprite[static_cast<std::size_t>(pick)]);
  MainScene::levelInfo.SelectedOpponent = pick;
  if (!AllOpponentName.empty())
    MainScene::levelInfo.OpponentName =
        AllOpponentName[static_cast<std::size_t>(random.range(0, static_cast<int>(AllOpponentName.size())))];
  if (auto* sound = SoundManager::instance()) sound->Play_VSCompetition(1.0f);
  // Asked for after levelInfo has its opponent, since the list is for this particular match.
  if (PrepareNext && NextScenePictures) PrepareNext->prepare(NextScenePictures());

  // Without the portraits or their target the story ends here, before the theme draw and the start
  // button.
  if (!PlayerObject || !PlayerMovePos) co_return;
  co_await runtime().tweens().move(*PlayerObject, PlayerMovePos->worldPosition(), 0.5);

  if (Event_) Event_->object().setActive(true);
  // The rival's draw left the flag up; unless lowered, the theme's Draw would return without
  // showing a picture.
  randomDone = false;
  co_await RunDraw(Event_, AllEventSprite);
  if (auto* sound = SoundManager::instance()) sound->Play_VSCompetition(1.0f);
  if (Event_ && !AllEventSprite.empty()) {
    DrawnTheme = random.range(0, static_cast<int>(AllEventSprite.size()));
    engine::changePicture(runtime(), *Event_, AllEventSprite[static_cast<std::size_t>(DrawnTheme)]);
    runtime().tweens().punchScale(Event_->object(), {1, 1, 1}, 0.5, 1, 1.0f);
  }

  if (Start_Button) Start_Button->object().setActive(true);
}

// Timer and roulette run side by side, and the roulette's handle is returned, so the caller waits
// for the passes to finish and not just for the timer. The list is held by reference across waits
// and must outlive the draw.
engine::SequenceHandle NewMatch::RunDraw(engine::Handle<engine::Image> image,
                                         const std::vector<engine::SpriteRef>& pictures) {
  // The flag's timer first, so a flag due in the frame a pass ends is seen by that pass.
  startSequence(SetRandomTrueAfter(kDrawSeconds));
  return startSequence(Draw(std::move(image), pictures));
}

engine::Sequence NewMatch::SetRandomTrueAfter(double seconds) {
  co_await engine::wait(seconds);
  SetRandomTrue();
}

engine::Sequence NewMatch::Draw(engine::Handle<engine::Image> image, const std::vector<engine::SpriteRef>& pictures) {
  // The flag is tested between passes, not between pictures. With 8 pictures a pass takes about 8
  // x 0.15 = 1.2 s, so a flag raised at 3.0 s ends the draw at about 3.6 s.
  while (!randomDone) {
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      if (auto* sound = SoundManager::instance()) sound->Play_CoinsCollect(1.0f);
      // Pictures not made yet are made off the frame meanwhile: the roulette passes over them.
      if (image) engine::changePicture(runtime(), *image, pictures[i]);
      co_await engine::wait(kPictureSeconds);
    }
    // With no pictures the inner loop never waits; without this pause the outer one would spin and
    // the timer could not raise the flag.
    if (pictures.empty()) co_await engine::wait(kPictureSeconds);
  }
}

void NewMatch::Close_Window() {
  if (auto* sound = SoundManager::instance()) sound->Play_ButtonClick(1.0f);
  randomDone = false;
  // The draws stop at once; the window itself shrinks away as it grew in.
  stopAllSequences();
  if (auto* panel = object().get<engine::Panel>(); panel && object().activeInHierarchy()) panel->close();
  else object().setActive(false);
}

void NewMatch::Start_Window() {
  if (auto* sound = SoundManager::instance()) sound->Play_ButtonClick(1.0f);
  runtime().loadScene(kVSSceneName);
}

// Leaves DrawnTheme alone: with no window opened it stays -1, and the theme card hides itself.
void drawMatchOpponent(engine::Random& random) {
  MainScene::levelInfo.SelectedOpponent = random.range(0, kCharacterCount);
  const auto names = NewMatch::defaultNames();
  if (!names.empty())
    MainScene::levelInfo.OpponentName =
        names[static_cast<std::size_t>(random.range(0, static_cast<int>(names.size())))];
}

}  // namespace game
