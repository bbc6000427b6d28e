/*
 * On start the menu fills itself in: gem total, a random player name and portrait, the catalogue,
 * level colours and both switches. The picks and the catalogue go into statics, so they outlive
 * this scene and other screens can read them. The switch buttons raise an event on the sound
 * manager and then redraw from the stored preferences. The remaining buttons open a panel, a scene
 * or a web page.
 */
#include "game/screens/main_scene.h"

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "game/screens/sound_manager.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"
#include "game/state/stored_preferences.h"

namespace game {

std::vector<std::string> MainScene::defaultNames() {
  return {"Ava",    "Charlotte", "Olivia", "Sophia", "Amelia",  "Isabella", "Emma", "Mia",
          "Evelyn", "Harper",    "Camila", "Gianna", "Abigail", "Luna",     "Ella"};
}

void MainScene::resetStatics() {
  levelInfo = LevelInfo{};
  GameData.clear();
  isAdsInit = false;
}

void MainScene::onStart() {
  auto& prefs = runtime().prefs();
  auto& random = runtime().random();

  if (txt_Gems) txt_Gems->text = std::to_string(prefs.getInt(keys::TOTAL_GEMS, 0));

  // With an empty list the name already in levelInfo stays.
  if (!PlayerNames.empty()) levelInfo.PlayerName = PlayerNames[random.range(0, static_cast<int>(PlayerNames.size()))];
  // The upper bound is exclusive, so this gives 0 to 4, drawn anew each time the menu starts.
  levelInfo.SelectedPlayer = random.range(0, 5);

  loadCatalogue(runtime().assets(), GameData);

  for (std::size_t i = 0; i < AllLevels.size(); ++i) {
    engine::SceneObject* level = AllLevels[i].get();
    if (!level) continue;
    const int n = static_cast<int>(i) + 1;
    const int unlocked = prefs.getInt(keys::UNLOCK_LEVELS, 0);
    if (auto* image = level->get<engine::Image>()) {
      // With 4 stored, levels 1 to 3 get the passed colour, level 4 the current one, and level 5
      // onwards keep their authored colour. With 0 stored, none is tinted.
      if (n < unlocked) image->color = kLevelPassed;
      else if (n == unlocked) image->color = kLevelCurrent;
    }
    if (auto* label = level->getInChildren<engine::Text>()) label->text = std::to_string(n);
  }

  showSoundSwitch();
  showMusicSwitch();

  // The flag is static, so coming back to the menu does not start the ads again; only resetStatics
  // clears it.
  if (!isAdsInit) {
    isAdsInit = true;
    startSequence(activateAds());
  }

  if (auto* sound = SoundManager::instance()) sound->changeTrack(track);
}

engine::Sequence MainScene::activateAds() {
  co_await engine::wait(0.1);
  if (Ads) Ads->setActive(true);
}

void MainScene::showSoundSwitch() {
  if (auto* image = Sound ? Sound->object().get<engine::Image>() : nullptr)
    image->sprite = isSwitchOn(runtime().prefs(), keys::soundStatus) ? SoundOffSprite : SoundOnSprite;
}

void MainScene::showMusicSwitch() {
  if (auto* image = Music ? Music->object().get<engine::Image>() : nullptr)
    image->sprite = isSwitchOn(runtime().prefs(), keys::musicStatus) ? MusicOffSprite : MusicOnSprite;
}

void MainScene::SoundOnOff() {
  if (auto* sound = SoundManager::instance()) sound->OnSoundOnOff.raise();
  showSoundSwitch();
}

void MainScene::MusicOnOff() {
  auto* sound = SoundManager::instance();
  if (sound) sound->OnMusicOnOff.raise();
  // The preference is read after the event, so its handlers must have stored the new value by the
  // time raise() returns; otherwise the music and the picture would follow the old one.
  if (isSwitchOn(runtime().prefs(), keys::musicStatus)) {
    if (sound) sound->playMusic();
  } else if (sound) {
    sound->stopMusic();
  }
  showMusicSwitch();
}

void MainScene::Click_Setting(engine::SceneObject& Panel_Setting) {
  if (auto* sound = SoundManager::instance()) {
    sound->Play_PopUp(1.0f);
    sound->Play_ButtonClick(1.0f);
  }
  engine::openPanel(Panel_Setting);
}

void MainScene::Click_Support() {
  if (auto* sound = SoundManager::instance()) sound->Play_ButtonClick(1.0f);
  runtime().loadScene(kSupportSceneName);
}

void MainScene::Click_StartGame(engine::SceneObject& Obj) {
  if (auto* sound = SoundManager::instance()) sound->Play_ButtonClick(1.0f);
  engine::openPanel(Obj);
}

void MainScene::PrivacyPolicy() {
  const std::string url = runtime().settings().get(kPrivacyPolicySetting);
  if (url.empty()) {
    engine::logWarning("no privacy-policy address is set ({})", kPrivacyPolicySetting);
    return;
  }
  runtime().platform().openUrl(url);
}

}  // namespace game
