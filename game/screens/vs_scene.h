#pragma once
// The versus screen: both characters and names slide in, then the dress-up screen loads.
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class VSScene : public engine::ComponentOf<VSScene> {
 public:
  ENGINE_COMPONENT(VSScene)
  std::vector<engine::SpriteRef> AllCharacter;
  engine::Handle<engine::Image> Player;
  engine::Handle<engine::Image> Opponent;
  engine::Handle<engine::Text> PlayerName;
  engine::Handle<engine::Text> OpponentName;
  engine::Handle<engine::SceneObject> Player_POS;
  engine::Handle<engine::SceneObject> Opponent_POS;

  // Puts the match's two characters and names on the screen, as its first frame shows them.
  void ShowMatch();

 protected:
  void onStart() override { startSequence(Begin()); }

 private:
  engine::Sequence Begin();
  engine::Sequence LoadMakeup();
};

}  // namespace game
