#include "engine/platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"

namespace engine::sdl {

namespace {

// Rasters beyond this are dropped least recently drawn first; one dropped is a decode of its kept
// copy away. The busiest screen (dress-up, both characters dressed, the judging over it) draws
// about 32 MiB of them; the rest is room for what is made ahead of the next screen.
constexpr std::size_t kSpriteTextureBudget = 40u << 20;
// Pictures with their colour baked in: a few small tinted pieces per screen.
constexpr std::size_t kTintedTextureBudget = 8u << 20;
constexpr Color kBarColor{0x1a / 255.0f, 0x0f / 255.0f, 0x1f / 255.0f, 1};

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool overlaps(const SDL_FRect& r, const SDL_Rect& clip) {
  return r.x < clip.x + clip.w && r.x + r.w > clip.x && r.y < clip.y + clip.h && r.y + r.h > clip.y;
}

bool sameStyle(const TextStyle& a, const TextStyle& b) {
  return a.size == b.size && a.color == b.color && a.align == b.align && a.valign == b.valign && a.bold == b.bold &&
         a.wrap == b.wrap && a.face == b.face;
}

bool sameDecoration(const TextDecoration& a, const TextDecoration& b) {
  return a.shadowColor == b.shadowColor && a.shadowOffset.x == b.shadowOffset.x &&
         a.shadowOffset.y == b.shadowOffset.y && a.outlineColor == b.outlineColor && a.outlineWidth == b.outlineWidth &&
         a.opacity == b.opacity && a.settledSize == b.settledSize;
}

// Below this much drawing (in screens' worth of pixels) keeping the opening as a layer costs
// about what it saves: restoring it is a copy of the whole target. A frame that starts from a kept
// layer pays that copy anyway: once the screen has stood still a while (an opening animation over,
// the layer kept during it too short), the layer grows over any real drawing outside clips. Not
// past a clip: what it holds (a list that scrolls) would drop the whole layer when it moves.
constexpr double kLayerWorthScreens = 1.25;
constexpr double kLayerGrowthWorthScreens = 0.05;
constexpr int kLayerGrowthStillFrames = 30;

SDL_Rect roundedEdges(const PixelRect& p) {
  const int x0 = static_cast<int>(std::lround(p.x)), y0 = static_cast<int>(std::lround(p.y));
  const int x1 = static_cast<int>(std::lround(p.x + p.w)), y1 = static_cast<int>(std::lround(p.y + p.h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

SdlRenderer::SdlRenderer(SurfacePtr target, RendererPtr renderer, Assets& assets, const RendererOptions& options,
                         std::shared_ptr<WorkerPool> pool)
    : target_(std::move(target)),
      renderer_(std::move(renderer)),
      assets_(assets),
      options_(options),
      pool_(pool ? std::move(pool)
                 : std::make_shared<WorkerPool>(options.rasterThreads > 0 ? options.rasterThreads
                                                                          : WorkerPool::defaultThreads())),
      store_(&assets, options.rasterFolder),
      sprites_(renderer_.get(), assets, kSpriteTextureBudget, *pool_, &store_),
      text_(renderer_.get(), assets, options),
      tints_(renderer_.get(), kTintedTextureBudget) {
  updateLetterbox();
}

SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(Assets& assets, const RendererOptions& options,
                                                          std::shared_ptr<WorkerPool> pool, int width, int height) {
  if (width <= 0 || height <= 0) {
    width = static_cast<int>(kDesignWidth);
    height = static_cast<int>(kDesignHeight);
  }
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
  if (!surface) {
    logError("offscreen renderer: no {} x {} surface ({})", width, height, SDL_GetError());
    return nullptr;
  }
  RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
  if (!renderer) {
    logError("offscreen renderer: the software renderer did not start ({})", SDL_GetError());
    return nullptr;
  }
  return std::make_unique<SdlRenderer>(std::move(surface), std::move(renderer), assets, options, std::move(pool));
}

void SdlRenderer::updateLetterbox() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0 || w <= 0 || h <= 0) return;
  if (w == outputW_ && h == outputH_) return;
  outputW_ = w;
  outputH_ = h;
  box_ = fitLetterbox(w, h);
  designArea_ = roundedEdges(box_.designArea());
  sprites_.setIdleBudget(windowPictureBytes(kSpriteTextureBudget, box_.scale));
}

int SdlRenderer::fontPixels(float designSize) const {
  return std::max(1, static_cast<int>(std::lround(designSize * box_.scale)));
}

SdlRenderer::Command& SdlRenderer::record(Command::Kind kind) {
  // Commands are overwritten in place, so their strings keep their storage from frame to frame.
  if (commandCount_ == commands_.size()) commands_.emplace_back();
  Command& c = commands_[commandCount_++];
  c.kind = kind;
  return c;
}

void SdlRenderer::beginFrame(Color clear) {
  ++frame_;
  // A window's screenshots are rare: the canvas and its 1080 x 1920 rasters go once the frame
  // they showed has passed (its rasters come back from their kept copies next time).
  if (screenshotCanvas_ && canvasFrame_ + 1 < frame_) screenshotCanvas_.reset();
  updateLetterbox();
  // Last frame's commands stay to be compared with this one's; they let their textures go.
  std::swap(commands_, previous_);
  previousCount_ = commandCount_;
  for (std::size_t i = 0; i < previousCount_; ++i) previous_[i].texture.reset();
  commandCount_ = 0;
  previousClear_ = clear_;
  previousArea_ = drawnArea_;
  clear_ = clear;
}

void SdlRenderer::drawSprite(const Sprite& sprite, const Rect& dst, Color tint, const Rect& uv) {
  Command& c = record(Command::Kind::Sprite);
  c.text.assign(sprite.path);
  c.spriteSize = sprite.size;
  c.rasterScale = sprite.rasterScale;
  c.rect = dst;
  c.color = tint;
  c.uv = uv;
}

void SdlRenderer::prepareSprite(const Sprite& sprite, Vec2 size) {
  // Noted like a draw of the whole picture; the frame's end makes it with the frame's own pictures.
  if (!(size.x > 0) || !(size.y > 0)) return;
  const float w = size.x * box_.scale, h = size.y * box_.scale;
  const SpriteCache::Request request = rasterRequest(sprite.size, sprite.rasterScale, w, h, false);
  sprites_.want(sprite.path, sprite.size, request, true);
}

bool SdlRenderer::pictureReady(const Sprite& sprite, Vec2 size) {
  if (target_ || !(size.x > 0) || !(size.y > 0)) return true;
  const SpriteCache::Request request =
      rasterRequest(sprite.size, sprite.rasterScale, size.x * box_.scale, size.y * box_.scale, false);
  return sprites_.ready(sprite.path, sprite.size, request);
}

void SdlRenderer::sceneChanged() {
  sprites_.sceneChanged();
  text_.sceneChanged();
  tintsRelease_ = true;
}

SpriteCache::Request SdlRenderer::rasterRequest(Vec2 spriteSize, float rasterScale, float pixelWidth, float pixelHeight,
                                                bool exactOnly) const {
  if (rasterScale > 0) {
    // One raster for every size the picture is drawn at.
    pixelWidth = spriteSize.x * rasterScale * box_.scale;
    pixelHeight = spriteSize.y * rasterScale * box_.scale;
  }
  return {pixelWidth, pixelHeight, spriteSize.x * box_.scale, exactOnly};
}

void SdlRenderer::drawTexture(const TextureRef& texture, const Rect& dst, Color tint, const Rect& uv) {
  if (!texture) return;
  Command& c = record(Command::Kind::Texture);
  c.texture = texture;
  c.textureId = texture->id();
  c.textureRevision = texture->revision();
  c.rect = dst;
  c.color = tint;
  c.uv = uv;
}

void SdlRenderer::fillRect(const Rect& dst, Color color) {
  Command& c = record(Command::Kind::Fill);
  c.rect = dst;
  c.color = color;
}

void SdlRenderer::drawText(std::string_view text, const Rect& box, const TextStyle& style) {
  Command& c = record(Command::Kind::Text);
  c.text.assign(text);
  c.rect = box;
  c.style = style;
  c.decoration = {};
}

void SdlRenderer::drawDecoratedText(std::string_view text, const Rect& box, const TextStyle& style,
                                    const TextDecoration& decoration) {
  Command& c = record(Command::Kind::Text);
  c.text.assign(text);
  c.rect = box;
  c.style = style;
  c.decoration = decoration;
}

void SdlRenderer::pushClip(const Rect& clip) { record(Command::Kind::PushClip).rect = clip; }

void SdlRenderer::popClip() { record(Command::Kind::PopClip); }

namespace {
bool sameCommand(const SdlRenderer::Command& a, const SdlRenderer::Command& b);
}

void SdlRenderer::endFrame() { drawFrame(planFrame()); }

SdlRenderer::FramePlan SdlRenderer::planFrame() {
  FramePlan plan{.commands = commands_.data(), .count = commandCount_, .clear = clear_};
  plan.start = layerStart();
  // How far this frame opens as the last one did: a new layer is cut within that.
  std::size_t same = plan.start;
  if (target_ && clear_ == previousClear_ && designArea_.w == previousArea_.w && designArea_.h == previousArea_.h &&
      designArea_.x == previousArea_.x && designArea_.y == previousArea_.y) {
    const std::size_t n = std::min(commandCount_, previousCount_);
    while (same < n && sameCommand(commands_[same], previous_[same])) ++same;
  }
  stillFrames_ = same == commandCount_ && commandCount_ == previousCount_ ? stillFrames_ + 1 : 0;
  plan.keepAt = layerCut(plan.start, same);
  return plan;
}

std::size_t SdlRenderer::layerStart() {
  if (!target_ || layer_.length() == 0) return 0;
  // The layer holds while every frame opens with the commands it was drawn from.
  const std::size_t length = layer_.length();
  std::size_t same = 0;
  if (layer_.fits(*target_, clear_, designArea_) && clear_ == previousClear_ && length <= commandCount_ &&
      length <= previousCount_)
    while (same < length && sameCommand(commands_[same], previous_[same])) ++same;
  if (same < length) layer_.drop();
  return layer_.length();
}

std::size_t SdlRenderer::layerCut(std::size_t from, std::size_t same) const {
  if (!target_ || same <= from) return 0;
  // The latest point the two frames share with no clip pushed, and what drawing up to it costs.
  const double screen = static_cast<double>(designArea_.w) * static_cast<double>(designArea_.h);
  if (!(screen > 0)) return 0;
  int depth = 0;
  double pixels = 0;
  std::size_t cut = 0, openCut = 0;  // openCut: the latest such point before any clip
  double cutPixels = 0, openPixels = 0;
  bool clipped = false;
  auto choose = [&]() -> std::size_t {
    if (cutPixels >= kLayerWorthScreens * screen) return cut;
    const bool grow = from > 0 && stillFrames_ >= kLayerGrowthStillFrames;
    return grow && openPixels >= kLayerGrowthWorthScreens * screen ? openCut : 0;
  };
  for (std::size_t i = from; i < same; ++i) {
    const Command& c = commands_[i];
    switch (c.kind) {
      case Command::Kind::PushClip:
        ++depth;
        clipped = true;
        break;
      case Command::Kind::PopClip:
        if (depth == 0) return choose();  // unbalanced: stop here
        --depth;
        break;
      default: {
        const PixelRect p = box_.toWindow(c.rect);
        const double w = std::clamp(static_cast<double>(p.w), 0.0, static_cast<double>(designArea_.w));
        const double h = std::clamp(static_cast<double>(p.h), 0.0, static_cast<double>(designArea_.h));
        pixels += w * h;
      }
    }
    if (depth == 0) {
      cut = i + 1;
      cutPixels = pixels;
      if (!clipped) {
        openCut = cut;
        openPixels = pixels;
      }
    }
  }
  return choose();
}

Vec2 SdlRenderer::measureText(std::string_view text, const TextStyle& style) {
  // Measured with the font drawn at this scale, so a caret placed by it sits where the glyphs are.
  return text_.measure(text, fontPixels(style.size), style.bold, style.face) / box_.scale;
}

void SdlRenderer::drawFrame(FramePlan plan) {
  sprites_.beginFrame();
  if (!plan.exactOnly) text_.beginFrame();
  dropDeadTextures();
  drawnArea_ = designArea_;
  plan.start = std::min(plan.start, plan.count);
  drawn_.rasterWidths.assign(plan.count, 0);
  if (drawn_.textKeys.size() < plan.count) drawn_.textKeys.resize(plan.count);
  for (std::size_t i = 0; i < plan.count; ++i) drawn_.textKeys[i].clear();
  drawn_.texts.clear();
  if (plan.start > 0 && !checkKeptLayer(plan)) plan.start = 0;
  planRasters(plan);
  drawPlanned(plan);
  if (!clips_.empty() && !warnedClipBalance_) {
    logWarning("renderer: {} clip(s) still pushed at the end of a frame", clips_.size());
    warnedClipBalance_ = true;
  }
  clips_.clear();
  SDL_RenderSetClipRect(renderer_.get(), nullptr);
  sprites_.endFrame();
  // After the new screen's first frame, what only the old one drew goes.
  tints_.endFrame(frame_, tintsRelease_ && !plan.exactOnly);
  if (!plan.exactOnly) tintsRelease_ = false;
  if (!plan.exactOnly) text_.endFrame();
}

bool SdlRenderer::checkKeptLayer(const FramePlan& plan) {
  // What the layer holds still counts as drawn, so its rasters are not the first let go; it
  // holds only while each of its pictures would still be drawn from a raster of the same width.
  Pass check{Pass::Kind::CheckLayer, plan};
  walk(check, 0, plan.start);
  if (check.layerChanged) {
    layer_.drop();
    return false;
  }
  const std::vector<int>& widths = layer_.rasterWidths();
  std::copy(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(plan.start), drawn_.rasterWidths.begin());
  // Its texts are on the target as much as those drawn: their blocks are not idle.
  const std::vector<std::string>& keys = layer_.textKeys();
  for (std::size_t i = 0; i < plan.start && i < keys.size(); ++i) {
    drawn_.textKeys[i] = keys[i];
    if (!plan.exactOnly && !drawn_.textKeys[i].empty()) text_.touch(drawn_.textKeys[i]);
  }
  return true;
}

void SdlRenderer::planRasters(const FramePlan& plan) {
  // What the frame shows that has no raster yet is rasterised all at once, then it is drawn.
  Pass wants{Pass::Kind::Plan, plan};
  walk(wants, plan.start, plan.count);
  if (!plan.exactOnly) sprites_.releaseForNewScene();
  sprites_.prepare();
}

void SdlRenderer::drawPlanned(const FramePlan& plan) {
  if (plan.start > 0) layer_.restore(renderer_.get(), *target_, designArea_);
  else clearTarget(plan.clear);
  Pass draw{Pass::Kind::Draw, plan};
  // A layer with pictures scaled from neighbouring rasters makes the frame approximate too.
  draw.approximate = plan.start > 0 && !layer_.exact();
  if (plan.keepAt > plan.start && plan.keepAt <= plan.count) {
    walk(draw, plan.start, plan.keepAt);
    // A text scaled mid-animation gets its own block once its size holds: not kept as it is.
    if (clips_.empty() && !draw.textScaled && !draw.tintPending) {
      layer_.keep(renderer_.get(), *target_,
                  {.length = plan.keepAt,
                   .clear = plan.clear,
                   .area = designArea_,
                   .exact = !draw.approximate,
                   .rasterWidths = {drawn_.rasterWidths.data(), plan.keepAt},
                   .textKeys = {drawn_.textKeys.data(), plan.keepAt}});
    } else {
      layer_.drop();
    }
    walk(draw, plan.keepAt, plan.count);
  } else {
    walk(draw, plan.start, plan.count);
  }
  drawn_.approximate = draw.approximate;
}

void SdlRenderer::walk(Pass& pass, std::size_t from, std::size_t to) {
  const bool drawing = pass.kind == Pass::Kind::Draw;
  clips_.clear();
  clipEmpty_ = designArea_.w <= 0 || designArea_.h <= 0;
  for (std::size_t i = from; i < to; ++i) {
    const Command& c = pass.plan.commands[i];
    switch (c.kind) {
      case Command::Kind::Sprite: spriteNow(c, i, pass); break;
      case Command::Kind::Texture:
        if (drawing) textureNow(c);
        break;
      case Command::Kind::Fill:
        if (drawing) fillNow(c);
        break;
      case Command::Kind::Text:
        if (drawing) textNow(c, i, pass);
        break;
      case Command::Kind::PushClip: pushClipNow(c.rect, drawing); break;
      case Command::Kind::PopClip: popClipNow(drawing); break;
    }
  }
}

void SdlRenderer::clearTarget(Color clear) {
  SDL_RenderSetClipRect(renderer_.get(), nullptr);
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
  if (designArea_.x > 0 || designArea_.y > 0 || designArea_.w < outputW_ || designArea_.h < outputH_) {
    SDL_SetRenderDrawColor(renderer_.get(), channel(kBarColor.r), channel(kBarColor.g), channel(kBarColor.b), 255);
    SDL_RenderClear(renderer_.get());
  }
  SDL_SetRenderDrawColor(renderer_.get(), channel(clear.r), channel(clear.g), channel(clear.b), 255);
  SDL_RenderFillRect(renderer_.get(), &designArea_);
  // Nothing drawn spills into the bars.
  SDL_RenderSetClipRect(renderer_.get(), &designArea_);
}

void SdlRenderer::spriteNow(const Command& c, std::size_t index, Pass& pass) {
  const Rect& dst = c.rect;
  const Rect& uv = c.uv;
  const Color tint = c.color;
  if (clipEmpty_ || tint.a <= 0 || !(dst.w > 0) || !(dst.h > 0) || !(uv.w > 0) || !(uv.h > 0)) return;
  const PixelRect p = box_.toWindow(dst);
  const SDL_FRect to{p.x, p.y, p.w, p.h};
  if (!overlaps(to, clips_.empty() ? designArea_ : clips_.back())) return;

  const SpriteCache::Request request =
      rasterRequest(c.spriteSize, c.rasterScale, p.w / uv.w, p.h / uv.h, pass.plan.exactOnly);
  const std::uint32_t rgba = (std::uint32_t{channel(tint.r)} << 24) | (std::uint32_t{channel(tint.g)} << 16) |
                             (std::uint32_t{channel(tint.b)} << 8) | channel(tint.a);
  if (pass.kind == Pass::Kind::CheckLayer) {
    const int width = sprites_.keep(c.text, c.spriteSize, request);
    if (width != layer_.rasterWidths()[index] ||
        (width > 0 && rgba != 0xffffffffu && !tints_.keep(c.text, width, rgba, frame_)))
      pass.layerChanged = true;
    return;
  }
  if (pass.kind == Pass::Kind::Plan) {
    sprites_.want(c.text, c.spriteSize, request);
    return;
  }
  const auto picture = sprites_.acquire(c.text, c.spriteSize, request);
  if (!picture) return;
  if (!picture->exact) pass.approximate = true;
  drawn_.rasterWidths[index] = picture->width;
  // uv has its origin at the picture's lower-left; texture rows run top-down.
  const float pw = static_cast<float>(picture->width), ph = static_cast<float>(picture->height);
  const int x0 = static_cast<int>(std::lround(uv.x * pw)), x1 = static_cast<int>(std::lround((uv.x + uv.w) * pw));
  const int y0 = static_cast<int>(std::lround((1.0f - uv.y - uv.h) * ph)),
            y1 = static_cast<int>(std::lround((1.0f - uv.y) * ph));
  const int fx0 = x0, fy0 = y0, fx1 = x0 + std::max(1, x1 - x0), fy1 = y0 + std::max(1, y1 - y0);
  // Only the part of the picture its texture holds is drawn, at its place in the destination.
  const SDL_Rect& t = picture->trim;
  const int sx0 = std::max(fx0, t.x), sy0 = std::max(fy0, t.y);
  const int sx1 = std::min(fx1, t.x + t.w), sy1 = std::min(fy1, t.y + t.h);
  if (sx1 <= sx0 || sy1 <= sy0) return;
  const float kx = to.w / static_cast<float>(fx1 - fx0), ky = to.h / static_cast<float>(fy1 - fy0);
  const SDL_Rect from{sx0 - t.x, sy0 - t.y, sx1 - sx0, sy1 - sy0};
  const SDL_FRect into{to.x + static_cast<float>(sx0 - fx0) * kx, to.y + static_cast<float>(sy0 - fy0) * ky,
                       static_cast<float>(sx1 - sx0) * kx, static_cast<float>(sy1 - sy0) * ky};

  SDL_Texture* texture = picture->texture;
  Uint8 r = channel(tint.r), g = channel(tint.g), b = channel(tint.b), a = channel(tint.a);
  if (rgba != 0xffffffffu) {
    if (SDL_Texture* baked = tints_.find(c.text, *picture, rgba, frame_, sprites_)) {
      texture = baked;
      r = g = b = 255;
      a = 255;
    } else {
      pass.tintPending = true;
    }
  }
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  // Blending an opaque picture changes nothing but costs a pass over every pixel (in software).
  SDL_SetTextureBlendMode(texture,
                          picture->opaque && channel(tint.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopyF(renderer_.get(), texture, &from, &into);
}

SDL_Texture* SdlRenderer::syncTexture(const TextureRef& texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
  VideoTexture& v = textures_[texture->id()];
  std::optional<TexelRect> changed;
  if (!v.texture) {
    // Rows are kept as the game writes them, bottom first; drawing flips them.
    v.texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      texture->width(), texture->height()));
    if (!v.texture) {
      logError("texture {} x {} could not be made ({})", texture->width(), texture->height(), SDL_GetError());
      textures_.erase(texture->id());
      return nullptr;
    }
    v.alive = texture;
    SDL_SetTextureBlendMode(v.texture.get(), SDL_BLENDMODE_BLEND);
    v.filter = texture->filter == FilterMode::Point ? FilterMode::Bilinear : FilterMode::Point;  // set below
    changed = TexelRect{0, 0, texture->width(), texture->height()};
  } else {
    changed = texture->changesSince(v.revision);
    if (!changed) changed = TexelRect{0, 0, texture->width(), texture->height()};
  }
  if (v.filter != texture->filter) {
    SDL_SetTextureScaleMode(v.texture.get(),
                            texture->filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    v.filter = texture->filter;
  }
  if (!changed->empty()) {
    const int stride = texture->width() * 4;
    const SDL_Rect area{changed->x, changed->y, changed->w, changed->h};
    const std::uint8_t* first = texture->data() +
                                static_cast<std::size_t>(changed->y) * static_cast<std::size_t>(stride) +
                                static_cast<std::size_t>(changed->x) * 4;
    if (SDL_UpdateTexture(v.texture.get(), &area, first, stride) != 0)
      logWarning("texture upload of {} x {} failed ({})", changed->w, changed->h, SDL_GetError());
    texelsUploaded_ += static_cast<std::size_t>(changed->w) * static_cast<std::size_t>(changed->h);
  }
  v.revision = texture->revision();
  return v.texture.get();
}

void SdlRenderer::dropDeadTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.alive.expired()) it = textures_.erase(it);
    else ++it;
  }
}

void SdlRenderer::textureNow(const Command& c) {
  const Rect& dst = c.rect;
  const Rect& uv = c.uv;
  if (clipEmpty_ || c.color.a <= 0 || !(dst.w > 0) || !(dst.h > 0) || !(uv.w > 0) || !(uv.h > 0)) return;
  const PixelRect p = box_.toWindow(dst);
  const SDL_FRect to{p.x, p.y, p.w, p.h};
  if (!overlaps(to, clips_.empty() ? designArea_ : clips_.back())) return;
  SDL_Texture* t = syncTexture(c.texture);
  if (!t) return;
  const float tw = static_cast<float>(c.texture->width()), th = static_cast<float>(c.texture->height());
  const int x0 = static_cast<int>(std::lround(uv.x * tw)), x1 = static_cast<int>(std::lround((uv.x + uv.w) * tw));
  const int y0 = static_cast<int>(std::lround(uv.y * th)), y1 = static_cast<int>(std::lround((uv.y + uv.h) * th));
  const SDL_Rect from{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
  SDL_SetTextureColorMod(t, channel(c.color.r), channel(c.color.g), channel(c.color.b));
  SDL_SetTextureAlphaMod(t, channel(c.color.a));
  SDL_RenderCopyExF(renderer_.get(), t, &from, &to, 0.0, nullptr, SDL_FLIP_VERTICAL);
}

void SdlRenderer::fillNow(const Command& c) {
  const Rect& dst = c.rect;
  const Color color = c.color;
  if (clipEmpty_ || color.a <= 0 || !(dst.w > 0) || !(dst.h > 0)) return;
  const PixelRect p = box_.toWindow(dst);
  const SDL_FRect to{p.x, p.y, p.w, p.h};
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_.get(), channel(color.r), channel(color.g), channel(color.b), channel(color.a));
  SDL_RenderFillRectF(renderer_.get(), &to);
}

void SdlRenderer::textNow(const Command& c, std::size_t index, Pass& pass) {
  const std::string& text = c.text;
  const TextStyle& style = c.style;
  const TextDecoration& d = c.decoration;
  if (clipEmpty_ || text.empty()) return;
  const PixelRect p = box_.toWindow(c.rect);
  const int wrapWidth = style.wrap ? std::max(1, static_cast<int>(std::lround(p.w))) : 0;
  const int pixelSize = fontPixels(style.size);
  const bool decorated = d.shadowColor.a > 0 || d.outlineColor.a > 0;
  const float alpha = decorated ? d.opacity : d.opacity * style.color.a;
  if (alpha <= 0) return;
  // Where the letters go at this size. Every copy around them lands on the whole pixel it would
  // have if drawn by itself, so the block holds those pixel offsets.
  const TextCache::Extent extent = text_.extent(text, pixelSize, style.bold, style.face, wrapWidth);
  auto placeX = [&](const PixelRect& at, float w) {
    return style.align == TextAlign::Left    ? at.x
           : style.align == TextAlign::Right ? at.x + at.w - w
                                             : at.x + (at.w - w) / 2;
  };
  auto placeY = [&](const PixelRect& at, float h) {
    return style.valign == TextVAlign::Top      ? at.y
           : style.valign == TextVAlign::Bottom ? at.y + at.h - h
                                                : at.y + (at.h - h) / 2;
  };
  const float ew = static_cast<float>(extent.width), eh = static_cast<float>(extent.height);
  const long ex = std::lround(placeX(p, ew)), ey = std::lround(placeY(p, eh));
  {
    // Like a picture, a text wholly outside the clip costs nothing more: its letters, shadow and
    // outline (with a little room for glyphs that overhang their advance) land outside it.
    const float reach =
        (std::fabs(d.shadowOffset.x) + std::fabs(d.shadowOffset.y) + (d.outlineColor.a > 0 ? d.outlineWidth : 0)) *
            box_.scale +
        2.0f + static_cast<float>(pixelSize) / 4.0f;
    const SDL_FRect letters{static_cast<float>(ex) - reach, static_cast<float>(ey) - reach, ew + 2 * reach,
                            eh + 2 * reach};
    if (!overlaps(letters, clips_.empty() ? designArea_ : clips_.back())) return;
  }
  auto layer = [&](Color color, Vec2 design) {
    const PixelRect q = box_.toWindow({c.rect.x + design.x, c.rect.y + design.y, c.rect.w, c.rect.h});
    return TextCache::Layer{
        color,
        {static_cast<float>(std::lround(placeX(q, ew)) - ex), static_cast<float>(std::lround(placeY(q, eh)) - ey)},
        {design.x * box_.scale, -design.y * box_.scale}};
  };
  // Letters alone are made in their colour and faded by modulating alpha; with a shadow or an
  // outline every part's alpha is in the block and only the fade modulates.
  std::array<TextCache::Layer, 10> layers;
  std::size_t n = 0;
  if (d.shadowColor.a > 0) layers[n++] = layer(d.shadowColor, d.shadowOffset);
  if (d.outlineColor.a > 0) {
    const float w = d.outlineWidth;
    for (Vec2 o :
         {Vec2{-w, 0}, Vec2{w, 0}, Vec2{0, -w}, Vec2{0, w}, Vec2{-w, -w}, Vec2{w, w}, Vec2{-w, w}, Vec2{w, -w}})
      layers[n++] = layer(d.outlineColor, o);
  }
  layers[n++] = {decorated ? style.color : Color{style.color.r, style.color.g, style.color.b, 1}, {}, {}};

  TextCache::Request request;
  request.text = text;
  request.pixelSize = pixelSize;
  request.bold = style.bold;
  request.face = style.face;
  request.wrapWidth = wrapWidth;
  request.align = style.align;
  request.layers = layers.data();
  request.layerCount = n;
  request.settledPixels = d.settledSize > 0 ? fontPixels(d.settledSize) : pixelSize;
  request.settledScale = d.settledSize > 0 && style.size > 0 ? d.settledSize / style.size : 1;
  request.settledWrapWidth = style.wrap ? std::max(1, static_cast<int>(std::lround(p.w * request.settledScale))) : 0;
  request.exactOnly = pass.plan.exactOnly;
  const TextCache::Drawn drawn = text_.acquire(request);
  if (!drawn.block) return;
  const TextCache::Block& b = *drawn.block;
  drawn_.texts.push_back(&c);
  if (drawn.key && index < drawn_.textKeys.size()) drawn_.textKeys[index] = *drawn.key;
  SDL_SetTextureColorMod(b.texture.get(), channel(drawn.tint.r), channel(drawn.tint.g), channel(drawn.tint.b));
  SDL_SetTextureAlphaMod(b.texture.get(), channel(alpha));
  if (!drawn.exact) {
    // A step of an animation: a screenshot draws it again exactly, a kept layer does not keep it.
    pass.approximate = true;
    pass.textScaled = true;
  }

  const float k = drawn.scale;
  const float x = placeX(p, static_cast<float>(b.textWidth) * k), y = placeY(p, static_cast<float>(b.textHeight) * k);
  if (k == 1) {
    // Whole pixels: text is drawn 1:1 and stays crisp.
    const SDL_Rect to{static_cast<int>(std::lround(x)) - b.originX, static_cast<int>(std::lround(y)) - b.originY,
                      b.width, b.height};
    SDL_RenderCopy(renderer_.get(), b.texture.get(), nullptr, &to);
    return;
  }
  // Scaled from a block of another size.
  const SDL_FRect to{x - static_cast<float>(b.originX) * k, y - static_cast<float>(b.originY) * k,
                     static_cast<float>(b.width) * k, static_cast<float>(b.height) * k};
  SDL_RenderCopyF(renderer_.get(), b.texture.get(), nullptr, &to);
}

std::vector<std::string> SdlRenderer::textsDrawn() const {
  std::vector<std::string> out;
  out.reserve(drawn_.texts.size());
  for (const Command* c : drawn_.texts) out.push_back(c->text);
  return out;
}

SDL_Rect SdlRenderer::pixelClip(const Rect& design) const { return roundedEdges(box_.toWindow(design)); }

void SdlRenderer::applyClip(bool drawing) {
  const SDL_Rect& top = clips_.empty() ? designArea_ : clips_.back();
  clipEmpty_ = top.w <= 0 || top.h <= 0;
  // An empty clip draws nothing, whatever a backend makes of an empty rectangle.
  if (drawing && !clipEmpty_) SDL_RenderSetClipRect(renderer_.get(), &top);
}

void SdlRenderer::pushClipNow(const Rect& clip, bool drawing) {
  clips_.push_back(intersect(clips_.empty() ? designArea_ : clips_.back(), pixelClip(clip)));
  applyClip(drawing);
}

void SdlRenderer::popClipNow(bool drawing) {
  if (clips_.empty()) {
    if (drawing && !warnedClipBalance_) {
      logWarning("renderer: popClip without a pushClip");
      warnedClipBalance_ = true;
    }
    return;
  }
  clips_.pop_back();
  applyClip(drawing);
}

void SdlRenderer::replayInto(SdlRenderer& target, std::size_t start) const {
  target.drawFrame(
      {.commands = commands_.data(), .count = commandCount_, .clear = clear_, .exactOnly = true, .start = start});
}

bool SdlRenderer::saveScreenshot(const std::filesystem::path& file) {
  SdlRenderer* source = this;
  if (!target_) {
    // A window draws at its own scale; the frame is drawn again at design resolution.
    if (!screenshotCanvas_) screenshotCanvas_ = createOffscreen(assets_, options_, pool_);
    if (!screenshotCanvas_) return false;
    if (canvasFrame_ != frame_) replayInto(*screenshotCanvas_);
    canvasFrame_ = frame_;
    source = screenshotCanvas_.get();
  } else if (drawn_.approximate) {
    // Some sprite came from a raster of a neighbouring size (mid-tween): draw it again exactly.
    // A kept layer drawn from exact rasters only holds for this frame's opening.
    replayInto(*this, layer_.exact() ? layer_.length() : 0);
  }
  return source->writePng(file);
}

bool SdlRenderer::writePng(const std::filesystem::path& file) {
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, designArea_.w, designArea_.h, 24, SDL_PIXELFORMAT_RGB24));
  if (!shot) {
    logError("screenshot: no surface ({})", SDL_GetError());
    return false;
  }
  if (SDL_RenderReadPixels(renderer_.get(), &designArea_, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) != 0) {
    logError("screenshot: the frame could not be read back ({})", SDL_GetError());
    return false;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (IMG_SavePNG(shot.get(), file.string().c_str()) != 0) {
    logWarning("screenshot: {} could not be written ({})", file.string(), IMG_GetError());
    return false;
  }
  return true;
}

std::function<std::string()> SdlRenderer::shownFrameWriter(const std::filesystem::path& file) {
  std::shared_ptr<SDL_Surface> shot(
      SDL_CreateRGBSurfaceWithFormat(0, designArea_.w, designArea_.h, 24, SDL_PIXELFORMAT_RGB24), SDL_FreeSurface);
  if (!shot) {
    logError("picture: no surface ({})", SDL_GetError());
    return {};
  }
  if (SDL_RenderReadPixels(renderer_.get(), &designArea_, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) != 0) {
    logError("picture: the frame could not be read back ({})", SDL_GetError());
    return {};
  }
  // Loaded here, on the main thread, so the workers find the encoder ready.
  IMG_Init(IMG_INIT_PNG);
  return [shot = std::move(shot), file]() mutable -> std::string {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Written beside its name and renamed once whole: nobody finds half a picture.
    auto partial = file;
    partial += ".part";
    std::string error;
    if (IMG_SavePNG(shot.get(), partial.string().c_str()) != 0) error = IMG_GetError();
    shot.reset();
    if (error.empty()) {
      std::filesystem::rename(partial, file, ec);
      if (ec) error = ec.message();
    }
    if (!error.empty()) std::filesystem::remove(partial, ec);
    return error;
  };
}

namespace {
bool sameCommand(const SdlRenderer::Command& a, const SdlRenderer::Command& b) {
  using Kind = SdlRenderer::Command::Kind;
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Kind::Sprite:
      return a.rect == b.rect && a.color == b.color && a.uv == b.uv && a.spriteSize == b.spriteSize &&
             a.rasterScale == b.rasterScale && a.text == b.text;
    case Kind::Texture:
      return a.textureId == b.textureId && a.textureRevision == b.textureRevision && a.rect == b.rect &&
             a.color == b.color && a.uv == b.uv;
    case Kind::Fill: return a.rect == b.rect && a.color == b.color;
    case Kind::Text:
      return a.rect == b.rect && sameStyle(a.style, b.style) && sameDecoration(a.decoration, b.decoration) &&
             a.text == b.text;
    case Kind::PushClip: return a.rect == b.rect;
    case Kind::PopClip: return true;
  }
  return false;
}
}  // namespace

}  // namespace engine::sdl
