#pragma once
// The match setup window: draws the opponent's picture and name, then an event, then offers start.
#include <string>
#include <vector>

#include "engine/motion/tweens.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {
class Random;
class Image;
class Button;
}  // namespace engine

namespace game {

class NewMatch : public engine::ComponentOf<NewMatch> {
 public:
  ENGINE_COMPONENT(NewMatch)
  std::vector<engine::SpriteRef> AllPlayerSprite;
  std::vector<engine::SpriteRef> AllEventSprite;
  engine::Handle<engine::Image> Player;
  engine::Handle<engine::Image> Opponent_Player;
  engine::Handle<engine::Image> Event_;
  engine::Handle<engine::Button> Start_Button;
  engine::Handle<engine::SceneObject> PlayerObject;
  engine::Handle<engine::SceneObject> PlayerMovePos;
  std::vector<std::string> AllOpponentName = defaultNames();
  bool randomDone = false;

  static constexpr double kPictureSeconds = 0.15;
  static constexpr double kDrawSeconds = 3.0;

  void SetRandomTrue() { randomDone = true; }
  void Close_Window();
  void Start_Window();

  static std::vector<std::string> defaultNames();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  engine::Sequence OpponentDraw();
  engine::Sequence EventDraw();
  void scheduleStop();
  engine::TweenRef move_;
};

// Draws an opponent picture and name into the match state as the window does, for a game that
// starts past the menu (the command line's --scene).
void drawMatchOpponent(engine::Random& random);

}  // namespace game
