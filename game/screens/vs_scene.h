#pragma once
// The versus screen: both characters and names slide in, then the dress-up screen loads.
#include <functional>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/picture_preparer.h"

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
  // Once everything here has come to rest, the next screen's pictures are listed (building that
  // screen apart takes a few milliseconds, so only then) and handed to PrepareNext.
  engine::Handle<engine::PicturePreparer> PrepareNext;
  std::function<std::vector<engine::PreparedPicture>()> NextScenePictures;
  static constexpr double kPrepareAfter = 1.8;

  // Puts the match's two characters and names on the screen, as its first frame shows them.
  void ShowMatch();

 protected:
  void onStart() override { startSequence(Begin()); }

 private:
  engine::Sequence Begin();
  engine::Sequence LoadMakeup();
  engine::Sequence PrepareAtRest();
};

}  // namespace game
