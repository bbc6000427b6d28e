#pragma once
// What the engine asks of the machine it runs on (input, drawing, sound, links, sharing, pictures
// read from disk) goes through this interface: sdl/ serves it for real, headless/ draws nothing
// and keeps a record of what it was asked.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Renderer;

enum class Key { None, Backspace, Delete, Enter, Escape, Left, Right, Home, End };

struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, TextInput, KeyDown, Quit };
  Type type = Type::PointerMove;
  int pointerId = 0;    // 0 is the mouse or the first finger: the primary pointer
  Vec2 position;        // design space
  Vec2 screenPosition;  // window pixels (y down), what drag deltas are measured in
  std::string text;     // TextInput
  Key key = Key::None;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual bool available() const = 0;
  virtual void playOneShot(const AudioClip& clip, float volume) = 0;
  // One music voice: starting it again restarts it from the beginning.
  virtual void playMusic(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void stopMusic() = 0;
  // While suspended nothing is mixed (the device itself stops); what played resumes where it stood.
  virtual void setSuspended(bool) {}
  // Some files arrive after the start (a page's second download): while `waiting`, music whose
  // file is not there yet is held, quietly, and starts once the files are said to be there.
  virtual void awaitLaterFiles(bool) {}
};

class Platform {
 public:
  virtual ~Platform() = default;
  virtual std::vector<InputEvent> pollEvents() = 0;
  virtual Renderer* renderer() = 0;  // null when nothing is drawn
  virtual AudioDevice& audio() = 0;
  virtual void present() = 0;
  virtual bool openUrl(std::string_view url) = 0;
  // Offers a picture file the game has written to the system's sharing: a phone's share sheet,
  // or on a desktop the system's opener. Only an existing regular file is handed over; false
  // when it is not, or when nothing took it.
  virtual bool shareFile(const std::filesystem::path& file) = 0;
  virtual void setTextInput(bool active) = 0;
  // The game is ending: the window goes and the sound stops at once, while what remains (a mail's
  // last moment, the store) finishes. Nothing is drawn after it.
  virtual void closeWindow() {}
  // The player has put the game away (a minimised or hidden window, a hidden page, an app sent
  // to the background) at some moment since the previous pollEvents, or still has.
  virtual bool putAway() const { return false; }
  // Window pixels per design unit (the canvas scale factor); 1 where nothing is shown.
  virtual float pixelsPerUnit() const { return 1.0f; }
  // Window pixels (y down) to design space and back, through the letterbox.
  virtual Vec2 screenToDesign(Vec2 screen) const;
  virtual Vec2 designToScreen(Vec2 design) const;

  // Textures the game fills from raw bytes: 8-bit RGBA, rows from the bottom. An upload copies
  // the rectangle `rect` out of `source` (laid out like the whole texture); renderers show it from
  // their next frame.
  virtual TextureRef createTexture(int width, int height);
  virtual void uploadTexture(Texture& texture, const TexelRect& rect, const std::uint8_t* source);
  // A carried picture read into a texture the game can read: an SVG rasterised `pixelWidth`
  // pixels wide (its height follows its shape), a PNG at its own size. Null, logged, when it
  // cannot be read or this platform reads no pictures.
  virtual TextureRef readPicture(const std::string& path, int pixelWidth);
};

// Only http and https addresses in valid UTF-8 may be opened; anything else is refused with a warning.
bool isOpenableUrl(std::string_view url);
bool isValidUtf8(std::string_view text);

// The "file:" address of an absolute path, every byte outside letters, digits and -._~/
// percent-encoded, so no character of the path can act as anything but a path.
std::string fileUrl(const std::filesystem::path& absolutePath);
// An absolute path of an existing regular file (symbolic links resolved), or empty.
std::filesystem::path shareablePath(const std::filesystem::path& file);

}  // namespace engine
