#pragma once
// Sound through SDL2_mixer: one-shots on free channels, one music voice on a channel of its own.
// Music is held decoded so SDL_mixer loops it sample for sample, and rises over its first
// milliseconds so a loop that does not start at zero starts without a click. Without a device
// the game plays silently. Internal to the SDL platform.
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/platform/platform.h"
#include "engine/platform/sdl/fade_in.h"
#include "engine/platform/sdl/sdl_handles.h"
#include "engine/storage/assets.h"

namespace engine::sdl {

class SdlAudio : public AudioDevice {
 public:
  explicit SdlAudio(const Assets& assets);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool available() const override { return open_; }
  void playOneShot(const AudioClip& clip, float volume) override;
  void playMusic(const AudioClip& clip, float volume, bool loop) override;
  void stopMusic() override;

 private:
  Mix_Chunk* load(std::unordered_map<std::string, ChunkPtr>& cache, const AudioClip& clip, const char* what);
  std::optional<std::string> locate(const AudioClip& clip);
  static void SDLCALL fadeMusicIn(int channel, void* stream, int length, void* self);

  const Assets& assets_;
  bool open_ = false;
  int frequency_ = 0, channels_ = 0;
  Uint16 format_ = 0;
  FadeIn musicFade_;  // touched by the mixer's thread, under its lock
  // A clip that failed keeps a null entry: its error is logged once.
  std::unordered_map<std::string, ChunkPtr> sounds_;
  std::unordered_map<std::string, ChunkPtr> music_;
};

}  // namespace engine::sdl
