#pragma once
// The way home: fills its bar, shows an interstitial, then loads the scene named in SceneName.
#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class Image;
class PicturePreparer;
}  // namespace engine

namespace game {

class LoadingScene : public engine::ComponentOf<LoadingScene> {
 public:
  ENGINE_COMPONENT(LoadingScene)
  static inline std::optional<std::string> SceneName;
  engine::Handle<engine::Image> loadingBar;
  // Given the next screen's pictures, read off that screen as its builder lays it out.
  engine::Handle<engine::PicturePreparer> prepareNext;

  static constexpr double kBarSeconds = 4.0;
  static constexpr double kAdSeconds = 2.5;
  // After the screen's own first frames have been drawn.
  static constexpr double kPrepareAfterSeconds = 0.5;

 protected:
  void onStart() override;

 private:
  engine::Sequence PrepareNext();
  engine::Sequence ShowAd();
  engine::Sequence LoadNext();
};

// What every home button does: click sound, SceneName = "MainScene", load the loading screen.
void goHomeThroughLoading(engine::Runtime& runtime);

}  // namespace game
