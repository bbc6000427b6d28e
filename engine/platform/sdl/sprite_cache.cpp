#include "engine/platform/sdl/sprite_cache.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/log.h"
#include "engine/platform/sdl/screen_fit.h"

namespace engine::sdl {

namespace {

// Frames a new size class must be asked for in a row before it gets a raster of its own; until
// then the nearest raster is scaled, so tweens passing through sizes rasterise nothing.
constexpr int kSettleFrames = 3;
constexpr int kTextureLimitWithoutAnswer = 4096;

bool hasExtension(const std::string& path, std::string_view ext) {
  if (path.size() < ext.size()) return false;
  for (std::size_t i = 0; i < ext.size(); ++i) {
    const char c = path[path.size() - ext.size() + i];
    if (std::tolower(static_cast<unsigned char>(c)) != ext[i]) return false;
  }
  return true;
}

std::optional<std::string> readWhole(const std::filesystem::path& file) {
  // SDL's reader also reaches files packed inside a phone's app bundle.
  std::size_t size = 0;
  void* data = SDL_LoadFile(file.string().c_str(), &size);
  if (!data) return std::nullopt;
  std::string bytes(static_cast<const char*>(data), size);
  SDL_free(data);
  return bytes;
}

std::size_t bytesOf(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4; }

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, const Assets& assets, std::size_t byteBudget)
    : renderer_(renderer), assets_(assets), budget_(byteBudget) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    if (info.max_texture_width > 0) maxWidth_ = info.max_texture_width;
    if (info.max_texture_height > 0) maxHeight_ = info.max_texture_height;
  }
  maxWidth_ = std::min(maxWidth_, kTextureLimitWithoutAnswer * 2);
  maxHeight_ = std::min(maxHeight_, kTextureLimitWithoutAnswer * 2);
}

std::size_t SpriteCache::rasterCount() const {
  std::size_t n = 0;
  for (const auto& [path, e] : entries_) n += e.rasters.size();
  return n;
}

SpriteCache::Entry& SpriteCache::entry(const std::string& path) {
  auto found = entries_.find(path);
  if (found != entries_.end()) return found->second;
  Entry& e = entries_[path];
  const std::optional<std::filesystem::path> file = assets_.find(path);
  std::optional<std::string> bytes;
  if (file) bytes = readWhole(*file);
  if (!bytes) {
    logError("sprite \"{}\" not found in the asset folders: drawn as nothing", path);
    e.missing = true;
    return e;
  }
  e.bytes = std::move(*bytes);
  e.vector = hasExtension(path, ".svg");
  return e;
}

SpriteCache::Raster* SpriteCache::rasterise(Entry& e, const std::string& path, int width) {
  // SDL_image dereferences a null stream, and an empty file gives one.
  SDL_RWops* source = e.bytes.empty() ? nullptr : SDL_RWFromConstMem(e.bytes.data(), static_cast<int>(e.bytes.size()));
  const bool readable = source != nullptr;
  SurfacePtr surface;
  if (readable) {
    auto t0 = SDL_GetPerformanceCounter();
    surface.reset(e.vector ? IMG_LoadSizedSVG_RW(source, width, 0) : IMG_Load_RW(source, 0));
    auto t1 = SDL_GetPerformanceCounter();
    fprintf(stderr, "RASTER %s %d %.2f ms %zu bytes\n", path.c_str(), width, (t1-t0)*1000.0/SDL_GetPerformanceFrequency(), e.bytes.size());
    SDL_RWclose(source);
  }
  if (!surface || surface->w <= 0 || surface->h <= 0) {
    logError("sprite \"{}\" could not be read ({}): drawn as nothing", path, readable ? IMG_GetError() : "empty file");
    forget(e);
    return nullptr;
  }
  ++rasterisations_;
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!texture) {
    logError("sprite \"{}\" at {} x {} pixels could not become a texture ({}): drawn as nothing", path, surface->w,
             surface->h, SDL_GetError());
    forget(e);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  // The widest raster tells the picture's proportions best (sizes are rounded up to whole pixels).
  if (std::none_of(e.rasters.begin(), e.rasters.end(), [&](const Raster& r) { return r.width > surface->w; }))
    e.aspect = static_cast<float>(surface->w) / static_cast<float>(surface->h);
  bytes_ += bytesOf(surface->w, surface->h);
  e.rasters.push_back(Raster{std::move(texture), surface->w, surface->h, frame_});
  return &e.rasters.back();
}

void SpriteCache::forget(Entry& e) {
  for (const Raster& r : e.rasters) bytes_ -= bytesOf(r.width, r.height);
  e.rasters.clear();
  e.missing = true;
}

int SpriteCache::bumpStreak(Entry& e, int sizeClass) {
  if (e.wanted.size() > 8) {
    const std::uint64_t frame = frame_;
    e.wanted.erase(std::remove_if(e.wanted.begin(), e.wanted.end(),
                                  [frame](const Wanted& w) { return w.lastFrame + 1 < frame; }),
                   e.wanted.end());
  }
  for (Wanted& w : e.wanted) {
    if (w.sizeClass != sizeClass) continue;
    if (w.lastFrame + 1 == frame_) ++w.streak;
    else if (w.lastFrame != frame_) w.streak = 1;
    w.lastFrame = frame_;
    return w.streak;
  }
  e.wanted.push_back({sizeClass, frame_, 1});
  return 1;
}

SpriteCache::Picture SpriteCache::use(Raster& r, bool exact) {
  r.lastUsed = frame_;
  return {r.texture.get(), r.width, r.height, exact};
}

std::optional<SpriteCache::Picture> SpriteCache::acquire(const Sprite& sprite, float pixelWidth, float pixelHeight,
                                                         float naturalWidth, bool exactOnly) {
  Entry& e = entry(sprite.path);
  if (e.missing) return std::nullopt;
  if (!e.vector) {
    if (e.rasters.empty() && !rasterise(e, sprite.path, 0)) return std::nullopt;
    return use(e.rasters.front(), true);
  }

  float aspect = e.aspect;
  if (!(aspect > 0)) aspect = sprite.size.x > 0 && sprite.size.y > 0 ? sprite.size.x / sprite.size.y : 1.0f;
  // Wide enough that neither side is drawn softer than it is shown.
  const float needed = std::max(pixelWidth, pixelHeight * aspect);
  const int widest = std::max(1, std::min(maxWidth_, static_cast<int>(std::floor(maxHeight_ * aspect))));
  const int width = std::clamp(static_cast<int>(std::lround(needed)), 1, widest);

  for (Raster& r : e.rasters)
    if (r.width == width) return use(r, true);

  if (exactOnly) {
    Raster* made = rasterise(e, sprite.path, width);
    return made ? std::optional(use(*made, true)) : std::nullopt;
  }
  if (e.rasters.empty()) {
    const int first = needed < naturalWidth ? std::clamp(static_cast<int>(std::lround(naturalWidth)), 1, widest) : width;
    Raster* made = rasterise(e, sprite.path, first);
    return made ? std::optional(use(*made, first == width)) : std::nullopt;
  }

  const int sizeClass = rasterSizeClass(static_cast<float>(width));
  Raster* sameClass = nullptr;
  for (Raster& r : e.rasters)
    if (rasterSizeClass(static_cast<float>(r.width)) == sizeClass &&
        (!sameClass || std::abs(r.width - width) < std::abs(sameClass->width - width)))
      sameClass = &r;
  if (sameClass) return use(*sameClass, false);

  if (bumpStreak(e, sizeClass) >= kSettleFrames) {
    Raster* made = rasterise(e, sprite.path, width);
    return made ? std::optional(use(*made, true)) : std::nullopt;
  }
  // Passing through: the smallest raster at least as wide (scaling down looks better), else the widest.
  Raster* best = nullptr;
  for (Raster& r : e.rasters) {
    if (!best) {
      best = &r;
      continue;
    }
    const bool covers = r.width >= width, bestCovers = best->width >= width;
    if (covers ? (!bestCovers || r.width < best->width) : (!bestCovers && r.width > best->width)) best = &r;
  }
  return use(*best, false);
}

void SpriteCache::endFrame() {
  while (bytes_ > budget_) {
    Entry* oldestEntry = nullptr;
    std::size_t oldestIndex = 0;
    std::uint64_t oldest = frame_;
    for (auto& [path, e] : entries_)
      for (std::size_t i = 0; i < e.rasters.size(); ++i)
        if (e.rasters[i].lastUsed < oldest) {
          oldest = e.rasters[i].lastUsed;
          oldestEntry = &e;
          oldestIndex = i;
        }
    if (!oldestEntry) break;  // everything over budget was drawn this frame
    const Raster& r = oldestEntry->rasters[oldestIndex];
    bytes_ -= bytesOf(r.width, r.height);
    oldestEntry->rasters.erase(oldestEntry->rasters.begin() + static_cast<std::ptrdiff_t>(oldestIndex));
  }
}

}  // namespace engine::sdl
