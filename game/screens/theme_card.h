#pragma once
// The small card that keeps the match's theme in sight on the dress-up screen and through the
// judging: the picture and title the match window drew, from the same list it draws from. With
// no theme drawn (a game started past the menu) the card stays hidden.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ThemeCard : public engine::ComponentOf<ThemeCard> {
 public:
  ENGINE_COMPONENT(ThemeCard)
  engine::Handle<engine::Image> picture;
  engine::Handle<engine::Text> title;
  std::vector<engine::SpriteRef> themePictures;      // the match window's list
  std::vector<std::string> themeTitles;              // one per picture
  engine::Handle<engine::SceneObject> judgingPlace;  // where the card goes once the judging starts

  static constexpr double kMoveSeconds = 0.5;

  // The judging has started: the card moves out of the count's way.
  void toJudging();
  int shownTheme() const { return shown_; }

 protected:
  void onStart() override;

 private:
  int shown_ = -1;
};

}  // namespace game
