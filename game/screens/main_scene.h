#pragma once
// The main menu's controller. Its statics hold the process-wide match state and catalogue.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "game/state/catalogue.h"
#include "game/state/level_info.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

namespace game {

class MainScene : public engine::ComponentOf<MainScene> {
 public:
  ENGINE_COMPONENT(MainScene)
  static inline LevelInfo levelInfo;
  static inline std::vector<ItemData> GameData;

  engine::Handle<engine::Text> txt_Gems;
  std::vector<engine::Handle<engine::SceneObject>> AllLevels;
  std::vector<std::string> PlayerNames = defaultNames();
  engine::Handle<engine::SceneObject> Ads;
  engine::AudioClipRef track;
  static inline bool isAdsInit = false;
  engine::SpriteRef MusicOnSprite;   // shown while music is off
  engine::SpriteRef MusicOffSprite;  // shown while music is on
  engine::SpriteRef SoundOnSprite;   // shown while sound is off
  engine::SpriteRef SoundOffSprite;  // shown while sound is on
  engine::Handle<engine::Button> Sound;
  engine::Handle<engine::Button> Music;

  void SoundOnOff();
  void MusicOnOff();
  void Click_Setting(engine::SceneObject& Panel_Setting);
  void Click_StartGame(engine::SceneObject& Obj);
  void PrivacyPolicy();
  // Opens the support screen.
  void Click_Support();

  static std::vector<std::string> defaultNames();
  // Back to the values at process start (the test harness starts each game afresh).
  static void resetStatics();

  static constexpr engine::Color kLevelPassed{0.2058313f, 1.0f, 0.0f, 1.0f};
  static constexpr engine::Color kLevelCurrent{1.0f, 0.826898f, 0.0f, 1.0f};

 protected:
  void onStart() override;

 private:
  engine::Sequence activateAds();
  void showSoundSwitch();
  void showMusicSwitch();
};

inline constexpr std::string_view kPrivacyPolicySetting = "privacy_policy_url";

}  // namespace game
