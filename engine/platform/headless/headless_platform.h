#pragma once
// The do-nothing platform: no window, no audio device. It records what the game played and opened,
// and takes input injected by tests or scripts. A renderer may be lent to it (offscreen drawing
// for screenshots); without one nothing is drawn.
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/platform/platform.h"

namespace engine {

struct PlayedSound {
  enum class Kind { OneShot, Music, MusicStop };
  Kind kind;
  std::string clip;
  float volume;
  double time;  // clock seconds when played
};

class RecordingAudio : public AudioDevice {
 public:
  explicit RecordingAudio(const Clock& clock) : clock_(clock) {}
  bool available() const override { return true; }
  void playOneShot(const AudioClip& clip, float volume) override;
  void playMusic(const AudioClip& clip, float volume, bool loop) override;
  void stopMusic() override;
  void setSuspended(bool suspended) override { suspended_ = suspended; }
  bool suspended() const { return suspended_; }

  const std::vector<PlayedSound>& played() const { return played_; }
  std::size_t count(std::string_view clip, PlayedSound::Kind kind = PlayedSound::Kind::OneShot) const;
  void clear() { played_.clear(); }
  // Off: nothing is kept (a long headless run would otherwise grow by every sound it ever played).
  void setKeepRecords(bool keep) { keep_ = keep; }
  bool musicPlaying() const { return musicPlaying_; }
  const std::string& musicClip() const { return musicClip_; }

 private:
  const Clock& clock_;
  std::vector<PlayedSound> played_;
  bool keep_ = true;
  bool musicPlaying_ = false;
  bool suspended_ = false;
  std::string musicClip_;
};

struct TextureUpload {
  std::uint64_t texture;  // Texture::id
  TexelRect rect;         // as asked, before clipping
  double time;            // clock seconds
};

// Reads a carried picture into a texture (see Platform::readPicture).
using PictureReader = std::function<TextureRef(const std::string& path, int pixelWidth)>;

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(const Clock& clock, Renderer* renderer = nullptr)
      : audio_(clock), renderer_(renderer), clock_(clock) {}
  std::vector<InputEvent> pollEvents() override;
  Renderer* renderer() override { return renderer_; }
  AudioDevice& audio() override { return audio_; }
  void present() override {}
  bool openUrl(std::string_view url) override;
  // Records the file; nothing is shown.
  bool shareFile(const std::filesystem::path& file) override;
  void setTextInput(bool active) override { textInput_ = active; }
  bool putAway() const override { return putAway_; }
  // As a minimised window or a hidden page would be, until set back.
  void setPutAway(bool away) { putAway_ = away; }
  TextureRef createTexture(int width, int height) override;
  void uploadTexture(Texture& texture, const TexelRect& rect, const std::uint8_t* source) override;
  TextureRef readPicture(const std::string& path, int pixelWidth) override;

  // Queues an event; a pointer event without a screen position gets one from its design position.
  void inject(InputEvent e);
  void setPixelsPerUnit(float s) { pixelsPerUnit_ = s; }
  float pixelsPerUnit() const override { return pixelsPerUnit_; }
  void setRenderer(Renderer* r) { renderer_ = r; }
  RecordingAudio& recorder() { return audio_; }
  const std::vector<std::string>& openedUrls() const { return opened_; }
  const std::vector<std::filesystem::path>& sharedFiles() const { return shared_; }
  bool textInputActive() const { return textInput_; }
  // Pictures are read by whoever is lent here (the SDL reader, which needs no window).
  void setPictureReader(PictureReader reader) { pictureReader_ = std::move(reader); }
  const std::vector<TextureUpload>& uploads() const { return uploads_; }
  std::size_t texturesCreated() const { return texturesCreated_; }
  // The records above are for tests; a headless run of the game keeps none, so its memory stays flat
  // however long it plays.
  void setKeepRecords(bool keep) {
    keepRecords_ = keep;
    audio_.setKeepRecords(keep);
  }

 private:
  bool keepRecords_ = true;
  RecordingAudio audio_;
  Renderer* renderer_;
  std::deque<InputEvent> input_;
  std::vector<std::string> opened_;
  std::vector<std::filesystem::path> shared_;
  bool textInput_ = false;
  bool putAway_ = false;
  float pixelsPerUnit_ = 1.0f;
  const Clock& clock_;
  PictureReader pictureReader_;
  std::vector<TextureUpload> uploads_;
  std::size_t texturesCreated_ = 0;
};

}  // namespace engine
