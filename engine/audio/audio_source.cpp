/*
 * Playback requests pass through to the platform's audio only while the source is enabled and its
 * object active; otherwise they are dropped without being queued.
 */
#include "engine/audio/audio_source.h"

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {

void AudioSource::playOneShot(const AudioClip& shot, float volumeScale) {
  if (!sourceEnabled_ || !object().activeInHierarchy()) return;
  runtime().platform().audio().playOneShot(shot, volume * volumeScale);
}

void AudioSource::play() {
  if (!clip || !sourceEnabled_ || !object().activeInHierarchy()) return;
  runtime().platform().audio().playMusic(*clip, volume, loop);
  playing_ = true;
}

void AudioSource::stop() {
  // stopMusic acts on the one shared voice, so a source that never started music must not reach
  // it.
  if (!playing_) return;
  playing_ = false;
  runtime().platform().audio().stopMusic();
}

void AudioSource::setSourceEnabled(bool enabled) {
  if (sourceEnabled_ == enabled) return;
  sourceEnabled_ = enabled;
  if (!enabled) stop();
}

void AudioSource::onDisable() { stop(); }

}  // namespace engine
