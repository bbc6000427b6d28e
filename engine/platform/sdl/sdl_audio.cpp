#include "engine/platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/log.h"

namespace engine::sdl {

namespace {

constexpr int kChannels = 16;
constexpr int kMusicChannel = 0;
constexpr int kSoundGroup = 1;  // every channel but the music's
constexpr int kFrequency = 44100;
constexpr int kChunkSamples = 1024;
// Long enough to hide the step from silence, short enough that the beat is not late.
constexpr int kMusicFadeMilliseconds = 8;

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
  Mix_QuerySpec(&frequency_, &format_, &channels_);
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(1);
  Mix_GroupChannels(kMusicChannel + 1, kChannels - 1, kSoundGroup);
  open_ = true;
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  sounds_.clear();
  music_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<std::string> SdlAudio::locate(const AudioClip& clip) {
  // A compressed copy carried beside a clip (the web page packs Ogg Vorbis to download less) wins.
  if (auto compressed = assets_.find(std::filesystem::path(clip.path).replace_extension(".ogg").string()))
    return compressed->string();
  if (auto file = assets_.find(clip.path)) return file->string();
  logError("sound \"{}\" ({}) not found in the asset folders: not played", clip.name, clip.path);
  return std::nullopt;
}

Mix_Chunk* SdlAudio::load(std::unordered_map<std::string, ChunkPtr>& cache, const AudioClip& clip, const char* what) {
  if (auto found = cache.find(clip.path); found != cache.end()) return found->second.get();
  ChunkPtr& slot = cache[clip.path];
  if (auto file = locate(clip)) {
    slot.reset(Mix_LoadWAV(file->c_str()));
    if (!slot) logError("{} \"{}\" ({}) could not be read ({}): not played", what, clip.name, clip.path, Mix_GetError());
  }
  return slot.get();
}

void SdlAudio::playOneShot(const AudioClip& clip, float volume) {
  if (!open_) return;
  Mix_Chunk* c = load(sounds_, clip, "sound");
  if (!c) return;
  // The volume is set on the channel before it starts, so no sample plays at the last one's.
  int channel = Mix_GroupAvailable(kSoundGroup);
  if (channel < 0) channel = Mix_GroupOldest(kSoundGroup);
  if (channel < 0) return;
  Mix_Volume(channel, mixerVolume(volume));
  if (Mix_PlayChannel(channel, c, 0) < 0) logWarning("sound \"{}\" did not play ({})", clip.name, Mix_GetError());
}

void SDLCALL SdlAudio::fadeMusicIn(int, void* stream, int length, void* self) {
  auto& audio = *static_cast<SdlAudio*>(self);
  if (!audio.musicFade_.rising() || audio.channels_ <= 0) return;
  const int bytes = SDL_AUDIO_BITSIZE(audio.format_) / 8;
  const auto frames = static_cast<std::size_t>(length / (bytes * audio.channels_));
  if (audio.format_ == AUDIO_S16SYS) audio.musicFade_.apply(static_cast<Sint16*>(stream), frames, audio.channels_);
  else if (audio.format_ == AUDIO_F32SYS) audio.musicFade_.apply(static_cast<float*>(stream), frames, audio.channels_);
}

void SdlAudio::playMusic(const AudioClip& clip, float volume, bool loop) {
  if (!open_) return;
  Mix_Chunk* m = load(music_, clip, "music");
  if (!m) return;
  // The mixer leaves a silent channel alone, so the fade is set up before the first sample is
  // mixed; starting a channel that is playing would drop the effect again.
  Mix_HaltChannel(kMusicChannel);
  Mix_UnregisterAllEffects(kMusicChannel);
  musicFade_.start(frequency_ * kMusicFadeMilliseconds / 1000);
  Mix_RegisterEffect(kMusicChannel, &SdlAudio::fadeMusicIn, nullptr, this);
  Mix_Volume(kMusicChannel, mixerVolume(volume));
  if (Mix_PlayChannel(kMusicChannel, m, loop ? -1 : 0) < 0)
    logWarning("music \"{}\" did not play ({})", clip.name, Mix_GetError());
}

void SdlAudio::stopMusic() {
  if (open_) Mix_HaltChannel(kMusicChannel);
}

}  // namespace engine::sdl
