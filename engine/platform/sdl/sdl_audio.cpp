#include "engine/platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine::sdl {

namespace {

constexpr int kChannels = 16;
constexpr int kFrequency = 44100;
constexpr int kChunkSamples = 1024;

int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudio::SdlAudio(const Assets& assets) : assets_(assets) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logWarning("no audio device ({}): the game plays silently", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
    logWarning("no audio device ({}): the game plays silently", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  chunks_.clear();
  music_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<std::string> SdlAudio::locate(const AudioClip& clip) {
  if (auto file = assets_.find(clip.path)) return file->string();
  logError("sound \"{}\" ({}) not found in the asset folders: not played", clip.name, clip.path);
  return std::nullopt;
}

Mix_Chunk* SdlAudio::chunk(const AudioClip& clip) {
  if (auto found = chunks_.find(clip.path); found != chunks_.end()) return found->second.get();
  ChunkPtr& slot = chunks_[clip.path];
  if (auto file = locate(clip)) {
    slot.reset(Mix_LoadWAV(file->c_str()));
    if (!slot) logError("sound \"{}\" ({}) could not be read ({}): not played", clip.name, clip.path, Mix_GetError());
  }
  return slot.get();
}

Mix_Music* SdlAudio::music(const AudioClip& clip) {
  if (auto found = music_.find(clip.path); found != music_.end()) return found->second.get();
  MusicPtr& slot = music_[clip.path];
  if (auto file = locate(clip)) {
    slot.reset(Mix_LoadMUS(file->c_str()));
    if (!slot) logError("music \"{}\" ({}) could not be read ({}): not played", clip.name, clip.path, Mix_GetError());
  }
  return slot.get();
}

void SdlAudio::playOneShot(const AudioClip& clip, float volume) {
  if (!open_) return;
  Mix_Chunk* c = chunk(clip);
  if (!c) return;
  // The volume is set on the channel before it starts, so no sample plays at the last one's.
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) channel = Mix_GroupOldest(-1);
  if (channel < 0) return;
  Mix_Volume(channel, mixerVolume(volume));
  if (Mix_PlayChannel(channel, c, 0) < 0) logWarning("sound \"{}\" did not play ({})", clip.name, Mix_GetError());
}

void SdlAudio::playMusic(const AudioClip& clip, float volume, bool loop) {
  if (!open_) return;
  Mix_Music* m = music(clip);
  if (!m) return;
  Mix_VolumeMusic(mixerVolume(volume));
  if (Mix_PlayMusic(m, loop ? -1 : 0) != 0) logWarning("music \"{}\" did not play ({})", clip.name, Mix_GetError());
}

void SdlAudio::stopMusic() {
  if (open_) Mix_HaltMusic();
}

}  // namespace engine::sdl
