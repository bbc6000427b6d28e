#pragma once
// An audio source on a scene object: one-shots overlap freely; `play` uses the platform's single
// music voice. Disabling the source silences what it plays.
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public ComponentOf<AudioSource> {
 public:
  ENGINE_COMPONENT(AudioSource)
  AudioClipRef clip;
  float volume = 1.0f;
  bool loop = false;

  void playOneShot(const AudioClip& shot, float volumeScale);
  // Starts `clip` from its beginning (when the source is enabled).
  void play();
  void stop();
  bool sourceEnabled() const { return sourceEnabled_; }
  void setSourceEnabled(bool enabled);
  bool isPlaying() const { return playing_; }

 protected:
  void onDisable() override;

 private:
  bool sourceEnabled_ = true;
  bool playing_ = false;
};

}  // namespace engine
