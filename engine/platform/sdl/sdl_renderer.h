#pragma once
// engine::Renderer over an SDL_Renderer: the window's (letterboxed at the window's scale) or a
// software one drawing into a 1080 x 1920 surface. A frame's draw calls are kept and drawn at
// endFrame, after the pictures it needs and has not rasterised yet were made together on the
// worker pool. A picture or text wholly outside its clip is neither made nor drawn. A software
// target keeps the opening its frames share as a layer (kept_layer.h). Internal to the SDL platform.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/sdl/kept_layer.h"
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
  std::uint64_t layersKept() const { return layer_.timesKept(); }
  std::uint64_t framesFromLayer() const { return layer_.timesRestored(); }
  std::size_t layerLength() const { return layer_.length(); }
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

  // How a frame is drawn: made at endFrame (or by a screenshot drawing the frame again) and
  // handed through the passes; the first pass sets `start` back to 0 when the layer no longer holds.
  struct FramePlan {
    const Command* commands = nullptr;
    std::size_t count = 0;
    Color clear;
    bool exactOnly = false;  // every sprite rasterised at the width it is drawn (screenshots)
    std::size_t start = 0;   // this many commands are on the target already, restored from the kept layer
    std::size_t keepAt = 0;  // above start: after this many commands the target is kept as the new layer
  };
  // One walk over a range of the plan's commands: what it does with each, and what it found.
  struct Pass {
    enum class Kind {
      CheckLayer,  // counts the layer's pictures as drawn and checks they would come from the same rasters
      Plan,        // notes the rasters the frame needs, to be made together
      Draw,
    };
    Kind kind;
    const FramePlan& plan;
    bool layerChanged = false;  // a picture of the layer would now be drawn from another raster or colour
    bool approximate = false;   // some picture or text drawn from a raster of another size
    bool tintPending = false;   // a tinted picture drawn modulated that will be baked in a few frames
    bool textScaled = false;    // some text drawn as a step of an animation (scaled or tinted)
  };
  // What the frame drawn last holds: what a layer kept from it holds, and what screenshots read.
  struct DrawnFrame {
    std::vector<int> rasterWidths;      // per command: the width of the raster drawn (0: none)
    std::vector<std::string> textKeys;  // per command: the text block drawn (empty: none)
    std::vector<const Command*> texts;  // the texts drawn onto the target, in order
    bool approximate = false;           // some picture or text drawn from a raster of another size
  };

  // The plan of this frame's commands against the last frame's and the kept layer.
  FramePlan planFrame();
  // How many of this frame's first commands the software target can take from the kept layer.
  std::size_t layerStart();
  // Where after `from` this frame's opening, the same as the last frame's, could be kept.
  std::size_t layerCut(std::size_t from, std::size_t same) const;
  SpriteCache::Request rasterRequest(Vec2 spriteSize, float rasterScale, float pixelWidth, float pixelHeight,
                                     bool exactOnly) const;
  // Draws a plan through its passes, in this order.
  void drawFrame(FramePlan plan);
  // The layer's part: its pictures count as drawn; false (the layer dropped) when one of them
  // would now come from another raster.
  bool checkKeptLayer(const FramePlan& plan);
  // The rest: notes the rasters it needs and makes them together.
  void planRasters(const FramePlan& plan);
  // Restores the layer or clears, draws the rest, and keeps the target at `keepAt` as the new layer.
  void drawPlanned(const FramePlan& plan);
  void walk(Pass& pass, std::size_t from, std::size_t to);
  void clearTarget(Color clear);
  void spriteNow(const Command& c, std::size_t index, Pass& pass);
  void textureNow(const Command& c);
  void dropDeadTextures();
  void fillNow(const Command& c);
  void textNow(const Command& c, std::size_t index, Pass& pass);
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
  std::vector<SDL_Rect> clips_;  // the walk's, over the design area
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

  KeptLayer layer_;       // only a software target keeps one
  int stillFrames_ = 0;   // frames in a row that drew just what the one before drew
  SDL_Rect drawnArea_{};  // the design area the last frame was drawn in
  DrawnFrame drawn_;
  bool tintsRelease_ = false;  // the screen changed: baked colours the next frame does not draw go
  Color clear_;
  std::uint64_t frame_ = 0;
  std::uint64_t canvasFrame_ = 0;  // the window frame the screenshot canvas holds
};

}  // namespace engine::sdl
