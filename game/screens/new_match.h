#pragma once
// The match setup window: draws the opponent's picture and name, then an event, then offers start.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/motion/tweens.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {
class Random;
class Image;
class Button;
class PicturePreparer;
struct PreparedPicture;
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
  // Once the rival is drawn, the next screen's pictures for this match are made while the window
  // plays on, so the screen shows at once when it starts.
  std::function<std::vector<engine::PreparedPicture>()> NextScenePictures;
  engine::Handle<engine::PicturePreparer> PrepareNext;
  bool randomDone = false;
  // The theme this match was drawn for, as its place in the window's list of theme pictures;
  // -1 until a window has drawn one. The dress-up screen shows it on its theme card.
  static inline int DrawnTheme = -1;

  static constexpr double kPictureSeconds = 0.15;
  static constexpr double kDrawSeconds = 3.0;

  // Ends the current draw at its next pass.
  void SetRandomTrue() { randomDone = true; }
  void Close_Window();
  void Start_Window();

  static std::vector<std::string> defaultNames();

 protected:
  void onEnable() override;

 private:
  // Opponent draw, slide, event draw, start button. Closing the window ends it wherever it is.
  engine::Sequence MatchStory();
  // Whole passes over the pictures on `image` until the stop flag is up.
  engine::Sequence Draw(engine::Handle<engine::Image> image, const std::vector<engine::SpriteRef>& pictures);
  engine::Sequence SetRandomTrueAfter(double seconds);
  engine::SequenceHandle RunDraw(engine::Handle<engine::Image> image, const std::vector<engine::SpriteRef>& pictures);

  // Where the portraits stand before the slide, so each opening starts from a fresh window.
  std::optional<engine::Vec3> blockAt_;
};

// Draws an opponent picture and name into the match state as the window does, for a game that
// starts past the menu (the command line's --scene).
void drawMatchOpponent(engine::Random& random);

}  // namespace game
