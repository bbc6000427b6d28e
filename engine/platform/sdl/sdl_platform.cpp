#include "engine/platform/sdl/sdl_platform.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__linux__) && !defined(__ANDROID__)
#include <unistd.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/log.h"
#include "engine/platform/sdl/pointer_slots.h"
#include "engine/platform/sdl/sdl_audio.h"
#include "engine/platform/sdl/sdl_handles.h"
#include "engine/platform/sdl/sdl_renderer.h"

namespace engine {

namespace {

// Used when the options turn audio off, so that audio() still has an object to refer to and
// callers need no null check.
class SilentAudio : public AudioDevice {
 public:
  bool available() const override { return false; }
  void playOneShot(const AudioClip&, float) override {}
  void playMusic(const AudioClip&, float, bool) override {}
  void stopMusic() override {}
};

// Maps only the editing and navigation keys; for the rest pollEvents gets nullopt and sends no
// KeyDown. Typed letters reach the game as TextInput instead.
std::optional<Key> keyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;  // a phone's back button
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    default: return std::nullopt;
  }
}

#if defined(__linux__) && !defined(__ANDROID__)
// SDL hands addresses to this program on a Linux desktop and cannot tell whether it is there.
constexpr const char* kDesktopOpener = "xdg-open";

bool onPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    if (!dir.empty()) {
      const std::string candidate = std::string(dir) + "/" + program;
      if (access(candidate.c_str(), X_OK) == 0) return true;
    }
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}
#endif

#ifdef __EMSCRIPTEN__
// The bodies are JavaScript, which the formatter would break.
// clang-format off
// Kept by the page (app/web/pre.js) from its visibility changes.
EM_JS(int, pageHidden, (), { return Module.glamVisibility && Module.glamVisibility.hidden ? 1 : 0; });
EM_JS(int, pageHides, (), { return Module.glamVisibility ? Module.glamVisibility.hides : 0; });
// clang-format on
#endif

// Finger ids are told apart per touch device, so both ids go into one key: touch 1, finger 2 gives
// 4294967298 (2^32 + 2). The casts to unsigned keep the shift well defined for a negative id.
std::int64_t fingerKey(SDL_TouchID touch, SDL_FingerID finger) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(touch) << 32) ^ static_cast<std::uint64_t>(finger));
}

}  // namespace

class SdlPlatform : public Platform {
 public:
  SdlPlatform(sdl::WindowPtr window, std::unique_ptr<sdl::SdlRenderer> renderer, std::unique_ptr<AudioDevice> audio,
              sdl::SdlAudio* heldAudio, const Assets& assets)
      : window_(std::move(window)),
        renderer_(std::move(renderer)),
        audio_(std::move(audio)),
        heldAudio_(heldAudio),
        assets_(assets) {}
  ~SdlPlatform() override {
    // The window goes first, so quitting shows at once; the audio device's thread may take a
    // while to close it, and is done with SDL before SDL goes.
    renderer_.reset();
    window_.reset();
    audio_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  std::vector<InputEvent> pollEvents() override;
  Renderer* renderer() override { return renderer_.get(); }
  AudioDevice& audio() override { return *audio_; }
  void present() override {
    SDL_RenderPresent(renderer_->sdlRenderer());
    if (heldAudio_) heldAudio_->release();
    heldAudio_ = nullptr;
  }
  bool openUrl(std::string_view url) override;
  bool shareFile(const std::filesystem::path& file) override;
  void setTextInput(bool active) override {
    if (active) SDL_StartTextInput();
    else SDL_StopTextInput();
  }
  void closeWindow() override {
    audio_->stopMusic();
    SDL_HideWindow(window_.get());
    SDL_PumpEvents();
  }
  bool putAway() const override { return minimised_ || hidden_ || background_ || pageHidden_ || pageAwaySincePoll_; }
  float pixelsPerUnit() const override { return renderer_->letterbox().scale; }
  Vec2 screenToDesign(Vec2 screen) const override { return renderer_->letterbox().toDesign(screen); }
  Vec2 designToScreen(Vec2 design) const override { return renderer_->letterbox().toWindow(design); }
  TextureRef readPicture(const std::string& path, int pixelWidth) override {
    return engine::readPicture(assets_, path, pixelWidth);
  }

 private:
  // Keeps both positions: the output pixel as given, and the same point in design coordinates
  // under the current letterbox.
  InputEvent pointer(InputEvent::Type type, int id, Vec2 windowPixel) const {
    InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.screenPosition = windowPixel;
    e.position = renderer_->letterbox().toDesign(windowPixel);
    return e;
  }
  // Mouse coordinates are in window points; drawing is in output pixels (more on high-density screens).
  Vec2 fromWindowPoints(int x, int y) const {
    // Scales by output size over window size. A 540 x 960 window with 1080 x 1920 output pixels
    // has a factor of 2, so point (100, 200) becomes (200, 400). A window size of zero falls back
    // to a factor of 1 rather than dividing by it.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    const float sx = w > 0 ? static_cast<float>(renderer_->outputWidth()) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(renderer_->outputHeight()) / static_cast<float>(h) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
  }
  // SDL gives finger positions as fractions of the window, so they scale by the output size
  // directly: 0.5 across 1080 pixels is 540.
  Vec2 fromTouch(float x, float y) const {
    return {x * static_cast<float>(renderer_->outputWidth()), y * static_cast<float>(renderer_->outputHeight())};
  }

  sdl::WindowPtr window_;
  std::unique_ptr<sdl::SdlRenderer> renderer_;
  std::unique_ptr<AudioDevice> audio_;
  sdl::SdlAudio* heldAudio_;  // audio_, until the first frame is shown
  const Assets& assets_;
  PointerSlots fingers_;
  bool minimised_ = false, hidden_ = false, background_ = false, pageHidden_ = false;
  bool pageAwaySincePoll_ = false;
#ifdef __EMSCRIPTEN__
  int pageHides_ = 0;  // the page's count of hidings at the last poll
#endif
};

std::vector<InputEvent> SdlPlatform::pollEvents() {
  std::vector<InputEvent> out;
#ifdef __EMSCRIPTEN__
  // A hidden page gets no animation frames: it may have been hidden and shown again between two.
  const int hides = pageHides();
  pageAwaySincePoll_ = hides != pageHides_;
  pageHides_ = hides;
  pageHidden_ = pageHidden() != 0;
#endif
  renderer_->updateLetterbox();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING: {
        InputEvent quit;
        quit.type = InputEvent::Type::Quit;
        out.push_back(quit);
        break;
      }
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: renderer_->updateLetterbox(); break;
          case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
          case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
          case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
          default: break;
        }
        break;
      // A phone's app sent away and brought back. What counts is how the window stands once the
      // events are read: a window shown again within one frame (SDL hides and shows it while
      // making its renderer) was not away.
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND: background_ = true; break;
      case SDL_APP_WILLENTERFOREGROUND:
      case SDL_APP_DIDENTERFOREGROUND: background_ = false; break;
      // A touch also arrives as a mouse event from SDL_TOUCH_MOUSEID; it is taken from the finger events only.
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        out.push_back(
            pointer(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp, 0,
                    fromWindowPoints(e.button.x, e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        out.push_back(pointer(InputEvent::Type::PointerMove, 0, fromWindowPoints(e.motion.x, e.motion.y)));
        break;
      case SDL_FINGERDOWN:
        out.push_back(pointer(InputEvent::Type::PointerDown,
                              fingers_.press(fingerKey(e.tfinger.touchId, e.tfinger.fingerId)),
                              fromTouch(e.tfinger.x, e.tfinger.y)));
        break;
      case SDL_FINGERMOTION:
        if (auto id = fingers_.find(fingerKey(e.tfinger.touchId, e.tfinger.fingerId)))
          out.push_back(pointer(InputEvent::Type::PointerMove, *id, fromTouch(e.tfinger.x, e.tfinger.y)));
        break;
      case SDL_FINGERUP:
        if (auto id = fingers_.release(fingerKey(e.tfinger.touchId, e.tfinger.fingerId)))
          out.push_back(pointer(InputEvent::Type::PointerUp, *id, fromTouch(e.tfinger.x, e.tfinger.y)));
        break;
      case SDL_TEXTINPUT: {
        InputEvent text;
        text.type = InputEvent::Type::TextInput;
        text.text = e.text.text;
        out.push_back(std::move(text));
        break;
      }
      case SDL_KEYDOWN:
        if (auto key = keyOf(e.key.keysym.sym)) {
          InputEvent k;
          k.type = InputEvent::Type::KeyDown;
          k.key = *key;
          out.push_back(k);
        }
        break;
      default: break;
    }
  }
  return out;
}

bool SdlPlatform::openUrl(std::string_view url) {
  // Checked before anything else, so a refused address never reaches SDL or the system's opener.
  if (!isOpenableUrl(url)) {
    logWarning("refused to open '{}': only http and https addresses are opened", url);
    return false;
  }
#if defined(__linux__) && !defined(__ANDROID__)
  if (!onPath(kDesktopOpener)) {
    logWarning("could not open {}: no program to open web pages ({}) is installed", url, kDesktopOpener);
    return false;
  }
#endif
  logInfo("opening {}", url);
  // The copy supplies the terminating zero that a string_view does not promise. A result of 0
  // means the request was launched, not that the page was shown.
  if (SDL_OpenURL(std::string(url).c_str()) != 0) {
    logWarning("could not open {} ({})", url, SDL_GetError());
    return false;
  }
  return true;
}

#ifdef __EMSCRIPTEN__
// The bodies are JavaScript, which the formatter would break.
// clang-format off
// A page cannot open a file of its own: the picture goes to the browser's share sheet where it
// has one for files (phones), else it is downloaded. 0: the file could not be read.
EM_JS(int, shareFromPage, (const char* path), {
  var name = UTF8ToString(path);
  var bytes;
  try {
    bytes = FS.readFile(name);
  } catch (e) {
    return 0;
  }
  name = name.split('/').pop();
  var blob = new Blob([bytes], {type: 'image/png'});
  var file = typeof File === 'function' ? new File([blob], name, {type: 'image/png'}) : null;
  if (file && navigator.canShare && navigator.canShare({files: [file]})) {
    navigator.share({files: [file], title: document.title}).catch(function (e) {
      console.warn('sharing the picture did not happen: ' + e);
    });
    return 1;
  }
  var link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  return 2;
});
// clang-format on
#endif

// A desktop has no share sheet: the picture opens in the system's viewer, from which the player
// can send it on. Only our own file goes out, by a "file:" address that cannot carry arguments.
bool SdlPlatform::shareFile(const std::filesystem::path& file) {
  // An empty path is the refusal; the code below uses only the path returned here, not the
  // argument.
  const auto path = shareablePath(file);
  if (path.empty()) {
    logWarning("nothing shared: {} is not a file", file.string());
    return false;
  }
#ifdef __EMSCRIPTEN__
  const int how = shareFromPage(path.string().c_str());
  if (how == 0) logWarning("nothing shared: {} could not be read", path.string());
  else logInfo("sharing {} {}", path.string(), how == 1 ? "through the browser" : "as a download");
  // True for 1 and 2 alike. With 1 the share sheet has only been asked for: the player may still
  // cancel, which is reported later in the browser's console.
  return how != 0;
#endif
  const std::string url = fileUrl(path);
  logInfo("sharing {}", path.string());
  if (SDL_OpenURL(url.c_str()) != 0) {
    logWarning("could not share {} ({})", path.string(), SDL_GetError());
    return false;
  }
  return true;
}

std::unique_ptr<Platform> createSdlPlatform(Assets& assets, const WindowOptions& options, std::string& error) {
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
#if defined(__linux__) && !defined(__ANDROID__)
  // On a desktop without a display server, say so before SDL's probes print lines of their own.
  if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to a video driver that shows nothing; a window nobody sees
  // is only wanted when asked for by name (SDL_VIDEODRIVER).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
    error = "no display: SDL found only its '" + driver + "' video driver";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // The audio device opens on a thread of its own while the window and its renderer are made;
  // it needs the event subsystem up first (its start-up counts on it).
  std::unique_ptr<AudioDevice> audio;
  sdl::SdlAudio* heldAudio = nullptr;
  if (options.audio) {
    auto sdlAudio = std::make_unique<sdl::SdlAudio>(assets);
    heldAudio = sdlAudio.get();
    heldAudio->hold();
    audio = std::move(sdlAudio);
  } else {
    audio = std::make_unique<SilentAudio>();
  }
  WindowSize size{options.width, options.height};
  if (size.width <= 0 || size.height <= 0) {
    SDL_Rect usable{};
    size = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? fitWindowSize(usable.w, usable.h) : fitWindowSize(0, 0);
  }
  sdl::WindowPtr window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         size.width, size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window) {
    error = std::string("no window: ") + SDL_GetError();
    audio.reset();  // its thread is done with SDL before SDL goes
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window.get(), 90, 160);

  sdl::RendererPtr sdlRenderer(
      SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!sdlRenderer) {
    logWarning("no hardware renderer ({}): drawing in software", SDL_GetError());
    sdlRenderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!sdlRenderer) {
    error = std::string("no renderer: ") + SDL_GetError();
    window.reset();
    audio.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdlRenderer.get(), &info);
  auto renderer = std::make_unique<sdl::SdlRenderer>(nullptr, std::move(sdlRenderer), assets, options.renderer);
  logInfo("window {} x {} ({} x {} pixels), renderer {}", size.width, size.height, renderer->outputWidth(),
          renderer->outputHeight(), info.name ? info.name : "?");

  // Desktops start with text input on; it belongs to the focused input field only.
  SDL_StopTextInput();
  return std::make_unique<SdlPlatform>(std::move(window), std::move(renderer), std::move(audio), heldAudio, assets);
}

std::unique_ptr<Renderer> createOffscreenRenderer(Assets& assets, const RendererOptions& options, int width,
                                                  int height) {
  return sdl::SdlRenderer::createOffscreen(assets, options, nullptr, width, height);
}

// Nobody holds this device, so requests play as soon as it has opened. It keeps a reference to
// `assets`, which must outlive it.
std::unique_ptr<AudioDevice> createSdlAudio(const Assets& assets) { return std::make_unique<sdl::SdlAudio>(assets); }

// SDL creates the folder if needed. An empty path means there is none, and callers must check for
// it.
std::filesystem::path sdlPreferencePath() {
  char* path = SDL_GetPrefPath("glam-duel", "glam-duel");
  if (!path) {
    logWarning("no preference folder ({})", SDL_GetError());
    return {};
  }
  std::filesystem::path out(path);
  // The string is SDL's allocation, so it is freed here, once `out` has its copy.
  SDL_free(path);
  return out;
}

std::optional<RgbaImage> readImageFile(const std::filesystem::path& file) {
  sdl::SurfacePtr loaded(IMG_Load(file.string().c_str()));
  if (!loaded) return std::nullopt;
  sdl::SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return std::nullopt;
  RgbaImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
  const auto row = static_cast<std::size_t>(rgba->w) * 4;
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * row,
                static_cast<const std::uint8_t*>(rgba->pixels) +
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                row);
  return image;
}

// Returns null after logging the reason. `pixelWidth` matters only for SVG; other pictures keep
// the size stored in the file.
TextureRef readPicture(const Assets& assets, const std::string& path, int pixelWidth) {
  const std::optional<std::filesystem::path> file = assets.find(path);
  if (!file) {
    logError("picture \"{}\" not found in the asset folders", path);
    return nullptr;
  }
  std::optional<RgbaImage> image;
  std::string error;
  const bool vector = file->extension() == ".svg" || file->extension() == ".SVG";
  if (vector) {
    std::size_t size = 0;
    void* data = SDL_LoadFile(file->string().c_str(), &size);
    if (!data) {
      logError("picture \"{}\" could not be read ({})", path, SDL_GetError());
      return nullptr;
    }
    const std::string svg(static_cast<const char*>(data), size);
    SDL_free(data);
    // A width below 1 is raised to 1. One thread is used, and `error` is filled in on failure.
    image = rasteriseSvg(svg, std::max(pixelWidth, 1), 1, error);
  } else {
    image = readImageFile(*file);
    if (!image) error = IMG_GetError();
  }
  // Both branches meet here: a failed read and an image without area end the same way, before a
  // texture is made.
  if (!image || image->width <= 0 || image->height <= 0) {
    logError("picture \"{}\" could not be read ({})", path, error.empty() ? "no pixels" : error);
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(image->width, image->height);
  // Files run top-down; textures start at the bottom row.
  std::vector<std::uint8_t> flipped(image->pixels.size());
  const std::size_t row = static_cast<std::size_t>(image->width) * 4;
  // With a height of 3, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
  for (int y = 0; y < image->height; ++y)
    std::memcpy(flipped.data() + static_cast<std::size_t>(image->height - 1 - y) * row,
                image->pixels.data() + static_cast<std::size_t>(y) * row, row);
  texture->writeAll(flipped.data());
  return texture;
}

SpriteStats spriteStats(const Renderer& renderer) {
  // The pointer form of dynamic_cast gives null for another kind of renderer, which then reports
  // zeros.
  const auto* sdl = dynamic_cast<const sdl::SdlRenderer*>(&renderer);
  if (!sdl) return {};
  // Filled by position, so the order must follow the fields of SpriteStats.
  return {sdl->sprites().rasterisations(), sdl->sprites().textureBytes(), sdl->sprites().storedRasters(),
          sdl->sprites().settling()};
}

// Does nothing for a renderer of another kind.
void finishSettling(Renderer& renderer) {
  if (auto* sdl = dynamic_cast<sdl::SdlRenderer*>(&renderer)) sdl->finishSettling();
}

TextStats textStats(const Renderer& renderer) {
  const auto* sdl = dynamic_cast<const sdl::SdlRenderer*>(&renderer);
  if (!sdl) return {};
  // By position again: renders, blocks, bytes, as TextStats declares them.
  return {sdl->texts().renders(), sdl->texts().blockCount(), sdl->texts().blockBytes()};
}

std::vector<std::string> textsDrawn(const Renderer& renderer) {
  const auto* sdl = dynamic_cast<const sdl::SdlRenderer*>(&renderer);
  return sdl ? sdl->textsDrawn() : std::vector<std::string>{};
}

}  // namespace engine
