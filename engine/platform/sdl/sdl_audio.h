#pragma once
// Sound through SDL2_mixer: one-shots on free channels, one music voice. Without a device the
// game plays silently. Internal to the SDL platform.
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/platform/platform.h"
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
  Mix_Chunk* chunk(const AudioClip& clip);
  Mix_Music* music(const AudioClip& clip);
  std::optional<std::string> locate(const AudioClip& clip);

  const Assets& assets_;
  bool open_ = false;
  // A clip that failed keeps a null entry: its error is logged once.
  std::unordered_map<std::string, ChunkPtr> chunks_;
  std::unordered_map<std::string, MusicPtr> music_;
};

}  // namespace engine::sdl
