#pragma once
// What the match window shows around its draws, read from the window as it runs: the rival's
// name once the rival is drawn, the title of the theme picture on show, and the pieces that
// come and go with the event card (its frame and heading).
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

class MatchDressing : public engine::ComponentOf<MatchDressing> {
 public:
  ENGINE_COMPONENT(MatchDressing)
  engine::Handle<engine::Text> rivalName;       // "Rival" until the draw ends, then the rival's name
  engine::Handle<engine::SceneObject> matchup;  // the portraits' block, which moves once the rival is drawn
  engine::Handle<engine::Image> event;
  engine::Handle<engine::Text> themeTitle;
  std::vector<engine::SpriteRef> themePictures;
  std::vector<std::string> themeTitles;  // one per picture
  std::vector<engine::Handle<engine::SceneObject>> withEvent;

  static constexpr const char* kRivalCaption = "Rival";

 protected:
  void onEnable() override;
  void onTick() override;

 private:
  void refresh();
  engine::Vec3 matchupAt_;
  bool named_ = false;
};

// The themes' titles, in the order of their pictures.
std::vector<std::string> themeTitles();

}  // namespace game
