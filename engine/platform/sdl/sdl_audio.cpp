#include "engine/platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "engine/core/log.h"

namespace engine::sdl {

namespace {

constexpr int kChannels = 15;  // one-shots at once; the music is mixed apart from them
constexpr int kAnyChannel = -1;
constexpr int kFrequency = 44100;
constexpr int kChunkSamples = 1024;
// Long enough to hide the step from silence, short enough that the beat is not late.
constexpr int kMusicFadeMilliseconds = 8;

int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// What waits for a device that is slow to open: the one-shots beyond this many are the oldest
// and are dropped (a click heard that late is no use); music and its stop are always kept.
constexpr std::size_t kQueuedOneShots = 32;
// Device ids looked through for the mixer's own.
constexpr SDL_AudioDeviceID kDeviceIds = 16;

}  // namespace

SdlAudio::SdlAudio(const Assets& assets, std::function<void()> beforeOpen) : assets_(assets) {
#ifdef GLAM_AUDIO_THREAD
  thread_ = std::thread([this, beforeOpen = std::move(beforeOpen)] {
    if (beforeOpen) beforeOpen();
    open();
    {
      std::lock_guard lock(mutex_);
      settled_ = true;
      if (!open_) requests_.clear();
    }
    changed_.notify_all();
    for (;;) {
      Request next;
      {
        std::unique_lock lock(mutex_);
        busy_ = false;
        changed_.notify_all();
        changed_.wait(lock, [this] { return stopping_ || (!requests_.empty() && !held_); });
        if (stopping_) break;
        next = std::move(requests_.front());
        requests_.pop_front();
        busy_ = true;
      }
      perform(next);
    }
    close();
  });
#else
  if (beforeOpen) beforeOpen();
  open();
  settled_ = true;
#endif
}

SdlAudio::~SdlAudio() {
#ifdef GLAM_AUDIO_THREAD
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
#else
  close();
#endif
}

void SdlAudio::open() {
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
  // The streamed music is written into each block before the channels are added to it, and no
  // hook runs between the two: the rise is laid over the whole mix, for its few milliseconds.
  Mix_RegisterEffect(MIX_CHANNEL_POST, &SdlAudio::fadeMusicIn, nullptr, this);
  open_ = true;
}

void SdlAudio::close() {
  if (!open_) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
  sounds_.clear();
  music_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

bool SdlAudio::available() const {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return settled_; });
  return open_;
}

void SdlAudio::hold() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

void SdlAudio::release() {
  {
    std::lock_guard lock(mutex_);
    held_ = false;
  }
  changed_.notify_all();
}

void SdlAudio::waitUntilDone() const {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return settled_ && requests_.empty() && !busy_; });
}

void SdlAudio::post(Request request) {
#ifdef GLAM_AUDIO_THREAD
  {
    std::lock_guard lock(mutex_);
    if (settled_ && !open_) return;
    using Kind = Request::Kind;
    if (request.kind == Kind::OneShot) {
      std::size_t waiting = 0;
      for (const auto& r : requests_) waiting += r.kind == Kind::OneShot;
      if (waiting >= kQueuedOneShots) {
        const auto oldest =
            std::find_if(requests_.begin(), requests_.end(), [](const Request& r) { return r.kind == Kind::OneShot; });
        requests_.erase(oldest);
      }
    } else {
      // The music voice ends up as the last request leaves it: earlier ones not yet played need not be.
      if (request.kind == Kind::Music || request.kind == Kind::StopMusic)
        std::erase_if(requests_, [](const Request& r) { return r.kind == Kind::Music || r.kind == Kind::StopMusic; });
    }
    requests_.push_back(std::move(request));
  }
  changed_.notify_all();
#else
  perform(request);
#endif
}

void SdlAudio::perform(const Request& request) {
  if (!open_) return;
  switch (request.kind) {
    case Request::Kind::OneShot: oneShot(request.clip, request.volume); break;
    case Request::Kind::Music: music(request.clip, request.volume, request.loop); break;
    case Request::Kind::StopMusic:
      heldMusic_.reset();
      Mix_HaltMusic();
      break;
    case Request::Kind::Suspend: pauseDevices(true); break;
    case Request::Kind::Resume: pauseDevices(false); break;
    case Request::Kind::AwaitFiles: awaitingFiles_ = true; break;
    case Request::Kind::FilesArrived:
      awaitingFiles_ = false;
      if (heldMusic_) {
        logInfo("music \"{}\" starts: its file has arrived", heldMusic_->clip.name);
        const Request held = *std::exchange(heldMusic_, std::nullopt);
        music(held.clip, held.volume, held.loop);
      }
      break;
  }
}

// SDL_mixer 2.6 does not say which device it opened; it is the only one this process opens.
void SdlAudio::pauseDevices(bool pause) {
  for (SDL_AudioDeviceID id = 1; id <= kDeviceIds; ++id)
    if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) SDL_PauseAudioDevice(id, pause ? 1 : 0);
}

bool SdlAudio::deviceSuspended() const {
  waitUntilDone();
  if (!open_) return false;
  for (SDL_AudioDeviceID id = 1; id <= kDeviceIds; ++id)
    if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) return false;
  return true;
}

void SdlAudio::awaitLaterFiles(bool waiting) {
  post({waiting ? Request::Kind::AwaitFiles : Request::Kind::FilesArrived, {}, 0, false});
}

void SdlAudio::setSuspended(bool suspended) {
  post({suspended ? Request::Kind::Suspend : Request::Kind::Resume, {}, 0, false});
}

void SdlAudio::playOneShot(const AudioClip& clip, float volume) { post({Request::Kind::OneShot, clip, volume, false}); }

void SdlAudio::playMusic(const AudioClip& clip, float volume, bool loop) {
  post({Request::Kind::Music, clip, volume, loop});
}

void SdlAudio::stopMusic() { post({Request::Kind::StopMusic, {}, 0, false}); }

std::optional<std::string> SdlAudio::locate(const AudioClip& clip) {
  // A compressed copy carried beside a clip (the web page packs Ogg Vorbis to download less) wins.
  if (auto compressed = assets_.find(std::filesystem::path(clip.path).replace_extension(".ogg").string()))
    return compressed->string();
  if (auto file = assets_.find(clip.path)) return file->string();
  logError("sound \"{}\" ({}) not found in the asset folders: not played", clip.name, clip.path);
  return std::nullopt;
}

Mix_Chunk* SdlAudio::sound(const AudioClip& clip) {
  if (auto found = sounds_.find(clip.path); found != sounds_.end()) return found->second.get();
  // A sound of the page's second download asked for before it has arrived is left out this once
  // and read when next asked for: no error, nothing remembered as missing.
  if (awaitingFiles_ && !assets_.find(clip.path) &&
      !assets_.find(std::filesystem::path(clip.path).replace_extension(".ogg").string())) {
    logInfo("sound \"{}\" not played: its file has not arrived", clip.name);
    return nullptr;
  }
  ChunkPtr& slot = sounds_[clip.path];
  if (auto file = locate(clip)) {
    slot.reset(Mix_LoadWAV(file->c_str()));
    if (!slot) logError("sound \"{}\" ({}) could not be read ({}): not played", clip.name, clip.path, Mix_GetError());
  }
  return slot.get();
}

Mix_Music* SdlAudio::track(const AudioClip& clip) {
  if (auto found = music_.find(clip.path); found != music_.end()) return found->second.get();
  MusicPtr& slot = music_[clip.path];
  // Opening reads only the file's headers; the samples are decoded as they are played.
  if (auto file = locate(clip)) {
    slot.reset(Mix_LoadMUS(file->c_str()));
    if (!slot) logError("music \"{}\" ({}) could not be read ({}): not played", clip.name, clip.path, Mix_GetError());
  }
  return slot.get();
}

void SdlAudio::oneShot(const AudioClip& clip, float volume) {
  Mix_Chunk* c = sound(clip);
  if (!c) return;
  // The volume is set on the channel before it starts, so no sample plays at the last one's.
  int channel = Mix_GroupAvailable(kAnyChannel);
  if (channel < 0) channel = Mix_GroupOldest(kAnyChannel);
  if (channel < 0) return;
  Mix_Volume(channel, mixerVolume(volume));
  if (Mix_PlayChannel(channel, c, 0) < 0) logWarning("sound \"{}\" did not play ({})", clip.name, Mix_GetError());
}

void SDLCALL SdlAudio::fadeMusicIn(int, void* stream, int length, void* self) {
  auto& audio = *static_cast<SdlAudio*>(self);
  // The mixer holds its lock for the whole block, so the music is playing for all of it or none.
  if (!Mix_PlayingMusic()) {
    if (!audio.musicStarting_) audio.musicFade_.start(0);  // a rise cut short is not laid over the sounds
    return;
  }
  if (audio.musicStarting_.exchange(false)) audio.musicFade_.start(audio.frequency_ * kMusicFadeMilliseconds / 1000);
  if (!audio.musicFade_.rising() || audio.channels_ <= 0) return;
  const int bytes = SDL_AUDIO_BITSIZE(audio.format_) / 8;
  const auto frames = static_cast<std::size_t>(length / (bytes * audio.channels_));
  if (audio.format_ == AUDIO_S16SYS) audio.musicFade_.apply(static_cast<Sint16*>(stream), frames, audio.channels_);
  else if (audio.format_ == AUDIO_F32SYS) audio.musicFade_.apply(static_cast<float*>(stream), frames, audio.channels_);
}

void SdlAudio::music(const AudioClip& clip, float volume, bool loop) {
  heldMusic_.reset();
  if (awaitingFiles_ && !music_.count(clip.path) && !assets_.find(clip.path) &&
      !assets_.find(std::filesystem::path(clip.path).replace_extension(".ogg").string())) {
    logInfo("music \"{}\" waits for its file", clip.name);
    heldMusic_ = Request{Request::Kind::Music, clip, volume, loop};
    Mix_HaltMusic();
    return;
  }
  Mix_Music* m = track(clip);
  if (!m) return;
  Mix_HaltMusic();  // under the mixer's lock: no block mixes the old music after this
  Mix_VolumeMusic(mixerVolume(volume));
  musicStarting_ = true;
  if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
    musicStarting_ = false;
    logWarning("music \"{}\" did not play ({})", clip.name, Mix_GetError());
  }
}

}  // namespace engine::sdl
