/*
 * Takes the machine's part without a window or device: injected events queue in input_ and leave
 * through pollEvents, while sounds, uploads, opened addresses and shared files are recorded in
 * order. The music state and the texture count are kept up even with records switched off. Links
 * and files must first pass isOpenableUrl and shareablePath; a refused one returns false and
 * leaves no record.
 */
#include "engine/platform/headless/headless_platform.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

void RecordingAudio::playOneShot(const AudioClip& clip, float volume) {
  if (keep_) played_.push_back({PlayedSound::Kind::OneShot, clip.name, volume, clock_.seconds()});
}

void RecordingAudio::playMusic(const AudioClip& clip, float volume, bool) {
  musicPlaying_ = true;
  musicClip_ = clip.name;
  if (keep_) played_.push_back({PlayedSound::Kind::Music, clip.name, volume, clock_.seconds()});
}

// musicClip_ outlives the stop, so the record names the clip last started, or nothing if none ever
// was.
void RecordingAudio::stopMusic() {
  musicPlaying_ = false;
  if (keep_) played_.push_back({PlayedSound::Kind::MusicStop, musicClip_, 0.0f, clock_.seconds()});
}

std::size_t RecordingAudio::count(std::string_view clip, PlayedSound::Kind kind) const {
  return static_cast<std::size_t>(std::count_if(
      played_.begin(), played_.end(), [&](const PlayedSound& p) { return p.kind == kind && p.clip == clip; }));
}

void HeadlessPlatform::inject(InputEvent e) {
  // A screen position of exactly (0, 0) counts as not given. Design y runs up through 1920 units,
  // so at 0.5 pixels per unit design (100, 1820) becomes (50, 50). The scale used is the one set
  // now, not the one at polling.
  if (e.screenPosition == Vec2{})
    e.screenPosition = {e.position.x * pixelsPerUnit_, (1920.0f - e.position.y) * pixelsPerUnit_};
  input_.push_back(std::move(e));
}

std::vector<InputEvent> HeadlessPlatform::pollEvents() {
  // One pointer event per frame, so a press and its release land in different frames as a
  // player's would; text and keys go through together.
  std::vector<InputEvent> out;
  while (!input_.empty()) {
    const bool pointer = input_.front().type == InputEvent::Type::PointerDown ||
                         input_.front().type == InputEvent::Type::PointerUp ||
                         input_.front().type == InputEvent::Type::PointerMove;
    // A pointer event behind text stays queued for the next call: text, down, up takes three
    // calls.
    if (pointer && !out.empty()) break;
    out.push_back(std::move(input_.front()));
    input_.pop_front();
    if (pointer) break;
  }
  return out;
}

TextureRef HeadlessPlatform::createTexture(int width, int height) {
  ++texturesCreated_;
  return Platform::createTexture(width, height);
}

void HeadlessPlatform::uploadTexture(Texture& texture, const TexelRect& rect, const std::uint8_t* source) {
  if (keepRecords_) uploads_.push_back({texture.id(), rect, clock_.seconds()});
  Platform::uploadTexture(texture, rect, source);
}

TextureRef HeadlessPlatform::readPicture(const std::string& path, int pixelWidth) {
  if (!pictureReader_) return Platform::readPicture(path, pixelWidth);
  return pictureReader_(path, pixelWidth);
}

bool HeadlessPlatform::openUrl(std::string_view url) {
  if (!isOpenableUrl(url)) {
    logWarning("refused to open '{}': only http and https addresses are opened", url);
    return false;
  }
  if (keepRecords_) opened_.emplace_back(url);
  return true;
}

bool HeadlessPlatform::shareFile(const std::filesystem::path& file) {
  const auto path = shareablePath(file);
  if (path.empty()) {
    logWarning("nothing shared: {} is not a file", file.string());
    return false;
  }
  if (keepRecords_) shared_.push_back(path);
  logInfo("shared {}", path.string());
  return true;
}

}  // namespace engine
