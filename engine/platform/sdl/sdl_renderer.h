#pragma once
// engine::Renderer over an SDL_Renderer: the window's (letterboxed at the window's scale) or a
// software one drawing into a 1080 x 1920 surface. A frame's draw calls are kept and drawn at
// endFrame, after the pictures it needs and has not rasterised yet were made together on the
// worker pool. Internal to the SDL platform.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/sdl/screen_fit.h"
#include "engine/platform/sdl/sdl_handles.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/sdl/sprite_cache.h"
#include "engine/platform/sdl/text_cache.h"
#include "engine/platform/sdl/tint_cache.h"

namespace engine::sdl {

class SdlRenderer : public Renderer {
 public:
  // `target` is the surface a software renderer draws into (offscreen), null for a window's.
  // `pool` rasterises pictures; null makes one as RendererOptions say.
  SdlRenderer(SurfacePtr target, RendererPtr renderer, Assets& assets, const RendererOptions& options,
              std::shared_ptr<WorkerPool> pool = nullptr);
  ~SdlRenderer() override;

  // `width` x `height` pixels; 0: the design size.
  static std::unique_ptr<SdlRenderer> createOffscreen(Assets& assets, const RendererOptions& options,
                                                      std::shared_ptr<WorkerPool> pool = nullptr, int width = 0,
                                                      int height = 0);

  void beginFrame(Color clear) override;
  void drawSprite(const Sprite& sprite, const Rect& dst, Color tint, const Rect& uv) override;
  void prepareSprite(const Sprite& sprite, Vec2 size) override;
  bool pictureReady(const Sprite& sprite, Vec2 size) override;
  void drawTexture(const TextureRef& texture, const Rect& dst, Color tint, const Rect& uv) override;
  void prepareTexture(const TextureRef& texture) override { syncTexture(texture); }
  void sceneChanged() override;
  void fillRect(const Rect& dst, Color color) override;
  void drawText(std::string_view text, const Rect& box, const TextStyle& style) override;
  void drawDecoratedText(std::string_view text, const Rect& box, const TextStyle& style,
                         const TextDecoration& decoration) override;
  Vec2 measureText(std::string_view text, const TextStyle& style) override;
  void pushClip(const Rect& clip) override;
  void popClip() override;
  void endFrame() override;
  bool saveScreenshot(const std::filesystem::path& file) override;
  std::function<std::string()> shownFrameWriter(const std::filesystem::path& file) override;

  // Follows the output size (a resized window); beginFrame does this too.
  void updateLetterbox();
  const Letterbox& letterbox() const { return box_; }
  int outputWidth() const { return outputW_; }
  int outputHeight() const { return outputH_; }
  SDL_Renderer* sdlRenderer() const { return renderer_.get(); }
  const SpriteCache& sprites() const { return sprites_; }
  void finishSettling() { sprites_.finishSettling(); }
  const TextCache& texts() const { return text_; }
  // Brings the video copy of a texture up to date (made on first use): only what was written
  // since the last time goes up. Drawing does this; benchmarks call it alone.
  SDL_Texture* syncTexture(const TextureRef& texture);
  std::size_t texelsUploaded() const { return texelsUploaded_; }
  // How often the opening layer was kept anew, and how many frames started from it.
  std::uint64_t layersKept() const { return layersKept_; }
  std::uint64_t framesFromLayer() const { return layerFrames_; }
  std::size_t layerLength() const { return layerLength_; }
  const TintCache& tints() const { return tints_; }
  // The texts the last frame drew onto the target, in order (not those it took from the kept
  // layer, which an earlier frame drew).
  std::vector<std::string> textsDrawn() const;

 // The frame's draw calls, drawn at endFrame and kept so a screenshot can draw them again.
  struct Command {
    enum class Kind { Sprite, Texture, Fill, Text, PushClip, PopClip } kind = Kind::Fill;
    std::string text;  // sprite path or text
    Vec2 spriteSize;
    float rasterScale = 0;
    Rect rect;
    Color color;
    Rect uv;
    TextStyle style;
    TextDecoration decoration;
    TextureRef texture;
    std::uint64_t textureId = 0, textureRevision = 0;  // what a texture held when it was asked for
  };

 private:
  struct VideoTexture {
    std::weak_ptr<const Texture> alive;
    TexturePtr texture;
    std::uint64_t revision = 0;
    FilterMode filter = FilterMode::Point;
  };
  Command& record(Command::Kind kind);
  // How many of this frame's first commands the software target can take from the kept layer.
  std::size_t layerStart();
  // Where after `from` this frame's opening, the same as the last frame's, could be kept.
  std::size_t layerCut(std::size_t from, std::size_t same) const;
  void keepLayer(std::size_t length);
  void restoreLayer();
  void dropLayer() { layerLength_ = 0; }
  SpriteCache::Request rasterRequest(Vec2 spriteSize, float rasterScale, float pixelWidth, float pixelHeight) const;
  // Draws a frame's commands: first notes the rasters they need, makes them, then draws.
  // `start` commands are already on the target (restored from the kept layer); `keepAt`, when
  // above it, is where the target is kept as the new layer.
  void draw(const Command* commands, std::size_t count, Color clear, bool exactOnly, std::size_t start = 0,
            std::size_t keepAt = 0);
  // `keeping`: only checks that the layer's pictures would be drawn from the same rasters.
  void walk(const Command* commands, std::size_t from, std::size_t to, bool drawing, bool keeping = false);
  void clearTarget(Color clear);
  void spriteNow(const Command& c, std::size_t index, bool drawing, bool keeping);
  void textureNow(const Command& c);
  void dropDeadTextures();
  void fillNow(const Command& c);
  void textNow(const Command& c, std::size_t index);
  void pushClipNow(const Rect& clip, bool drawing);
  void popClipNow(bool drawing);
  void replayInto(SdlRenderer& target, std::size_t start = 0) const;
  bool writePng(const std::filesystem::path& file);
  SDL_Rect pixelClip(const Rect& design) const;
  void applyClip(bool drawing);
  int fontPixels(float designSize) const;

  SurfacePtr target_;  // declared before the renderer that draws into it, so it outlives it
  RendererPtr renderer_;
  Assets& assets_;
  RendererOptions options_;
  std::shared_ptr<WorkerPool> pool_;
  RasterStore store_;
  SpriteCache sprites_;
  TextCache text_;
  TintCache tints_;
  std::unique_ptr<SdlRenderer> screenshotCanvas_;  // a window's frames drawn again for screenshots

  Letterbox box_;
  int outputW_ = 0, outputH_ = 0;
  SDL_Rect designArea_{};
  std::vector<SDL_Rect> clips_;
  std::vector<const Command*> textsDrawn_;
  bool clipEmpty_ = false;
  bool warnedClipBalance_ = false;

  std::unordered_map<std::uint64_t, VideoTexture> textures_;
  std::size_t texelsUploaded_ = 0;
  std::vector<Command> commands_;
  std::size_t commandCount_ = 0;
  std::vector<Command> previous_;  // last frame's, to find the opening the two share
  std::size_t previousCount_ = 0;
  Color previousClear_;
  SDL_Rect previousArea_{};

  // The software target as it stood after the first layerLength_ commands of the frames since it
  // was kept (0: none). A frame that opens with the same commands starts from it.
  SurfacePtr layer_;
  std::size_t layerLength_ = 0;
  int stillFrames_ = 0;  // frames in a row that drew just what the one before drew
  Color layerClear_;
  SDL_Rect layerArea_{};
  SDL_Rect drawnArea_{};  // the design area the last frame was drawn in
  bool layerExact_ = false;      // every picture in it drawn from a raster of its own width
  bool layerChanged_ = false;
  bool tintPending_ = false;
  bool tintsRelease_ = false;  // the screen changed: baked colours the next frame does not draw go  // a tinted picture drawn modulated that will be baked in a few frames
  bool textScaled_ = false;      // some text of the part drawn so far was a step of an animation (scaled or tinted)
  std::vector<std::string> textKeys_, layerTextKeys_;  // per command: the text block drawn (empty: none)
  std::vector<int> layerWidths_;   // per command of the layer: the width of the raster drawn (0: none)
  std::vector<int> rasterWidths_;  // the same for the frame being drawn
  std::uint64_t layersKept_ = 0, layerFrames_ = 0;
  Color clear_;
  bool exactOnly_ = false;     // every sprite rasterised at the width it is drawn (screenshots)
  bool approximate_ = false;   // this frame drew some sprite from a raster of another width
  std::uint64_t frame_ = 0;
  std::uint64_t canvasFrame_ = 0;  // the window frame the screenshot canvas holds
};

}  // namespace engine::sdl
