#pragma once
// Plays the game's effects and music and keeps the sound and music switches. Every menu visit
// builds one; only the first of them stays for the whole run, the others remove themselves.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace game {

class SoundManager : public engine::ComponentOf<SoundManager> {
 public:
  ENGINE_COMPONENT(SoundManager)
  static inline engine::Handle<SoundManager> _instance;
  static SoundManager* instance() { return _instance.get(); }

  engine::Handle<engine::AudioSource> soundAudioSource;
  engine::Handle<engine::AudioSource> musicAudioSource;
  std::vector<engine::AudioClipRef> BgMusic;
  engine::AudioClipRef Clip_ButtonClick;
  engine::AudioClipRef Clip_VSCompetition;
  engine::AudioClipRef Clip_PopUp;
  engine::AudioClipRef Clip_CoinsCollect;
  engine::AudioClipRef Clip_DustFury;
  engine::AudioClipRef Clip_GetReward;
  engine::AudioClipRef Clip_Lose;
  engine::AudioClipRef Clip_PlayerMove;
  engine::AudioClipRef Clip_SearchDone;
  engine::AudioClipRef Clip_CameraShutter;
  engine::Event OnSoundOnOff;
  engine::Event OnMusicOnOff;

  void Play_ButtonClick(float volume) { playEffect(Clip_ButtonClick, volume); }
  void Play_VSCompetition(float volume) { playEffect(Clip_VSCompetition, volume); }
  void Play_PopUp(float volume) { playEffect(Clip_PopUp, volume); }
  void Play_CoinsCollect(float volume) { playEffect(Clip_CoinsCollect, volume); }
  void Play_DustFury(float volume) { playEffect(Clip_DustFury, volume); }
  void Play_GetReward(float volume) { playEffect(Clip_GetReward, volume); }
  void Play_Lose(float volume) { playEffect(Clip_Lose, volume); }
  void Play_PlayerMove(float volume) { playEffect(Clip_PlayerMove, volume); }
  void Play_SearchDone(float volume) { playEffect(Clip_SearchDone, volume); }
  void Play_CameraShutter(float volume) { playEffect(Clip_CameraShutter, volume); }

  void playMusic();
  void stopMusic();
  void changeTrack(engine::AudioClipRef track);

 protected:
  void onWake() override;
  void onStart() override;

 private:
  bool isSoundOn() const;
  void playEffect(const engine::AudioClipRef& clip, float volume);
};

// Loads the effect clips the game carries into a sound manager (the scene author calls it).
void assignDefaultClips(SoundManager& manager);
engine::AudioClipRef menuMusicClip();
// The dress-up screen's own loop, and the judging's, played through changeTrack.
engine::AudioClipRef dressUpMusicClip();
engine::AudioClipRef judgingMusicClip();

}  // namespace game
