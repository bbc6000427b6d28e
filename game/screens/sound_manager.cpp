/*
 * Routes effects and music through two audio sources, each governed by a stored switch that is
 * read from the preferences at the moment of playing. The first manager to wake becomes the shared
 * instance that other screens call. Switch events change just the stored value; starting or
 * stopping the music is left to playMusic and stopMusic.
 */
#include "game/screens/sound_manager.h"

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/preferences.h"
#include "game/state/pref_keys.h"
#include "game/state/stored_preferences.h"

namespace game {

void SoundManager::onWake() {
  if (!_instance) {
    _instance = handleAs<SoundManager>();
  } else {
    object().destroy();  // a later menu visit brought another; the first keeps playing
  }
  object().surviveLoads();
}

void SoundManager::onStart() {
  // Only the stored switch changes here; the menu that sent the event looks at it right after and
  // deals with the music.
  OnSoundOnOff.add(lifeToken(), [this] { toggleSwitch(runtime().prefs(), keys::soundStatus); });
  OnMusicOnOff.add(lifeToken(), [this] { toggleSwitch(runtime().prefs(), keys::musicStatus); });
}

bool SoundManager::isSoundOn() const { return isSwitchOn(runtime().prefs(), keys::soundStatus); }

// A missing clip or source is passed over silently, as is any effect while the sound switch is
// off.
void SoundManager::playEffect(const engine::AudioClipRef& clip, float volume) {
  if (!isSoundOn() || !clip || !soundAudioSource) return;
  soundAudioSource->playOneShot(*clip, volume);
}

void SoundManager::playMusic() {
  if (!isSwitchOn(runtime().prefs(), keys::musicStatus) || !musicAudioSource) return;
  // stopMusic disables the source, so it has to be enabled again before it can play.
  musicAudioSource->setSourceEnabled(true);
  musicAudioSource->play();
}

void SoundManager::stopMusic() {
  if (musicAudioSource) musicAudioSource->setSourceEnabled(false);
}

// The clip is replaced even while music is switched off, so a later playMusic starts the new track
// and not the old one.
void SoundManager::changeTrack(engine::AudioClipRef track) {
  if (musicAudioSource) musicAudioSource->clip = std::move(track);
  playMusic();
}

namespace {
// The name serves as both clip name and file name: "lose" becomes "audio/lose.wav".
engine::AudioClipRef clip(const char* name) { return engine::makeClip(name, std::string("audio/") + name + ".wav"); }
}  // namespace

void assignDefaultClips(SoundManager& m) {
  m.Clip_ButtonClick = clip("button_click");
  m.Clip_VSCompetition = clip("vs_competition");
  m.Clip_PopUp = clip("pop_up");
  m.Clip_CoinsCollect = clip("coins_collect");
  m.Clip_DustFury = clip("dust_fury");
  m.Clip_GetReward = clip("get_reward");
  m.Clip_Lose = clip("lose");
  m.Clip_PlayerMove = clip("player_move");
  m.Clip_SearchDone = clip("search_done");
  m.Clip_CameraShutter = clip("camera_shutter");
  m.BgMusic = {menuMusicClip(), dressUpMusicClip(), judgingMusicClip()};
}

engine::AudioClipRef menuMusicClip() { return clip("music_menu"); }
engine::AudioClipRef dressUpMusicClip() { return clip("music_dressup"); }
engine::AudioClipRef judgingMusicClip() { return clip("music_judging"); }

}  // namespace game
