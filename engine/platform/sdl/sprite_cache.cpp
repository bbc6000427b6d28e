#include "engine/platform/sdl/sprite_cache.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <deque>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/sdl/screen_fit.h"
#include "engine/platform/sdl/svg_raster.h"

namespace engine::sdl {

namespace {

constexpr int kTextureLimitWithoutAnswer = 4096;
// A size of a picture not drawn for this many frames while another size of it is drawn was passed
// through (a pop-in's overshoot, a punch) and is freed; longer than the slowest idle pulse, so a
// picture that breathes across two sizes keeps both.
constexpr std::uint64_t kInBetweenFrames = 300;
constexpr std::uint64_t kInBetweenSweepEvery = 16;
// A raster neither drawn nor made for this long is not part of what the screen shows now (the
// sizes a window's pop-in passed through, the pictures of a draw that has ended): a picture made
// ahead for the next screen may take its room.
constexpr std::uint64_t kIdleFrames = 60;
// What a small window lets go beyond its share of the budget: rasters unused for five seconds (the
// pictures made ahead that the screen did not show, strips not looked at for a while); a strip
// looked at again soon keeps its thumbnails.
constexpr std::uint64_t kIdleDropFrames = 300;
// A settled size's raster is made off the frame where there are threads; alone, the frame makes it.
constexpr bool kSettleOffFrame = GLAM_WORKER_THREADS != 0;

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
std::size_t bytesOf(const SDL_Rect& r) { return bytesOf(r.w, r.h); }

// The smallest rectangle holding every pixel that is not fully transparent; the whole surface
// where alpha cannot be read, one pixel where nothing shows.
SDL_Rect opaqueBounds(SDL_Surface* s) {
  const SDL_Rect whole{0, 0, s->w, s->h};
  if (s->format->BytesPerPixel != 4 || s->format->Amask == 0) return whole;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return whole;
  const Uint32 amask = s->format->Amask;
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s->pitch);
    int first = -1, last = -1;
    for (int x = 0; x < s->w; ++x)
      if (row[x] & amask) {
        first = x;
        break;
      }
    if (first < 0) continue;
    for (int x = s->w - 1; x >= first; --x)
      if (row[x] & amask) {
        last = x;
        break;
      }
    x0 = std::min(x0, first);
    x1 = std::max(x1, last);
    y0 = std::min(y0, y);
    y1 = y;
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  if (x1 < 0) return {0, 0, 1, 1};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// True when no pixel lets anything through; stops at the first that does.
bool fullyOpaque(const SDL_Surface* s) {
  if (s->format->BytesPerPixel != 4) return false;
  if (s->format->Amask == 0) return true;
  const Uint32 amask = s->format->Amask;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & amask) != amask) return false;
  }
  return true;
}

// The picture scaled to `width` (its proportions kept), filtered; the picture itself when that fails.
SurfacePtr scaledDown(SurfacePtr from, int width) {
  if (width <= 0 || width >= from->w) return from;
  const int height = std::max(1, static_cast<int>(std::lround(static_cast<double>(from->h) * width / from->w)));
  SurfacePtr to(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, from->format->format));
  if (!to || SDL_SoftStretchLinear(from.get(), nullptr, to.get(), nullptr) != 0) return from;
  return to;
}

}  // namespace

SpriteCache::Scan SpriteCache::scan(SDL_Surface* s, bool vector) {
  Scan out;
  out.trim = vector ? opaqueBounds(s) : SDL_Rect{0, 0, s->w, s->h};
  SurfacePtr part;
  if (out.trim.w != s->w || out.trim.h != s->h)
    part.reset(SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(out.trim.y) * s->pitch + out.trim.x * 4,
        out.trim.w, out.trim.h, 32, s->pitch, s->format->format));
  out.opaque = fullyOpaque(part ? part.get() : s);
  return out;
}

struct SpriteCache::Settling {
  Entry* entry = nullptr;
  std::string path;
  int width = 0;
  std::string_view svg;  // the entry's bytes, which stay while the cache does
  std::uint64_t hash = 0;
  std::size_t aheadBytes = 0;   // asked for a later screen: what it was estimated to hold
  SurfacePtr surface;           // written by the settler, read once `done` is seen
  std::optional<Scan> scanned;  // of the surface, by the settler too
  std::string error;
  std::atomic<bool> done{false};
};

#if GLAM_WORKER_THREADS
// One thread taking settled rasters one after another, each on a small pool of its own (the
// frame's pool stays free for the frame): bands as the frame's pool would cut them, so the pixels
// are the same as if the frame had made them.
class SpriteCache::Settler {
 public:
  Settler(int threads, RasterStore* store) : pool_(threads), store_(store), thread_([this] { work(); }) {}
  ~Settler() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void start(Settling* job) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(job);
    }
    wake_.notify_one();
  }
  void finish() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
  }

 private:
  void work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      Settling* job = queue_.front();
      queue_.pop_front();
      busy_ = true;
      lock.unlock();
      make(*job);
      // Everything written above is seen by the frame that sees this.
      job->done.store(true, std::memory_order_release);
      lock.lock();
      busy_ = false;
      idle_.notify_all();
    }
  }
  void make(Settling& job) {
    if (store_) job.surface = store_->load(job.hash, job.width);
    if (!job.surface) {
      std::vector<SvgRaster> one(1);
      one[0].svg = job.svg;
      one[0].width = job.width;
      rasteriseSvgs(one, pool_);
      job.surface = std::move(one[0].surface);
      job.error = std::move(one[0].error);
      if (store_ && job.surface) store_->save(job.hash, job.width, *job.surface);
    }
    // Scanned here, so taking it in costs the frame only the texture's upload.
    if (job.surface && job.surface->w > 0 && job.surface->h > 0)
      job.scanned = SpriteCache::scan(job.surface.get(), true);
  }

  WorkerPool pool_;
  RasterStore* store_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Settling*> queue_;
  bool busy_ = false, stopping_ = false;
  std::thread thread_;  // last: started once the rest is ready
};
#else
class SpriteCache::Settler {
 public:
  void finish() {}
};
#endif

SpriteCache::~SpriteCache() { settler_.reset(); }

bool SpriteCache::settle(Entry& e, const std::string& path, int width, std::size_t aheadBytes) {
#if GLAM_WORKER_THREADS
  for (const auto& s : settling_)
    if (s->entry == &e && s->width == width) return false;
  if (!settler_) settler_ = std::make_unique<Settler>(pool_.threads() > 1 ? 2 : 1, store_);
  auto job = std::make_unique<Settling>();
  job->entry = &e;
  job->path = path;
  job->width = width;
  job->svg = e.bytes;
  job->hash = e.hash;
  job->aheadBytes = aheadBytes;
  aheadSettling_ += aheadBytes;
  settler_->start(job.get());
  settling_.push_back(std::move(job));
  return true;
#else
  (void)e, (void)path, (void)width, (void)aheadBytes;
  return false;
#endif
}

void SpriteCache::finishSettling() {
  if (settler_) settler_->finish();
}

void SpriteCache::beginFrame() {
  ++frame_;
  // Swapped in whole, once made: a raster still being made is never drawn.
  std::erase_if(settling_, [&](const std::unique_ptr<Settling>& s) {
    if (!s->done.load(std::memory_order_acquire)) return false;
    aheadSettling_ -= s->aheadBytes;
    Entry& e = *s->entry;
    if (e.missing) return true;
    const bool made = std::any_of(e.rasters.begin(), e.rasters.end(), [&](const Raster& r) {
      return r.texture && !r.standIn && (r.width == s->width || r.asked == s->width);
    });
    if (made) return true;  // a screenshot, or the frame that first showed it, made it meanwhile
    e.rasters.push_back(Raster{.width = s->width, .asked = s->width, .lastUsed = frame_});
    // Made for a later screen: it keeps its room as what was made ahead does.
    if (s->aheadBytes > 0) e.rasters.back().aheadAt = frame_;
    fill(e, s->path, e.rasters.back(), std::move(s->surface), s->error, s->scanned ? &*s->scanned : nullptr);
    return true;
  });
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, const Assets& assets, std::size_t byteBudget, WorkerPool& pool,
                         RasterStore* store)
    : renderer_(renderer), assets_(assets), budget_(byteBudget), pool_(pool), store_(store) {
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
  if (e.vector && store_) e.hash = RasterStore::hashOf(e.bytes);
  return e;
}

SurfacePtr SpriteCache::rasteriseNow(const Entry& e, int width, std::string& error) {
  if (e.vector) {
    if (store_)
      if (SurfacePtr stored = store_->load(e.hash, width)) return stored;
    std::vector<SvgRaster> one(1);
    one[0].svg = e.bytes;
    one[0].width = width;
    rasteriseSvgs(one, pool_);
    error = std::move(one[0].error);
    if (store_ && one[0].surface) store_->save(e.hash, width, *one[0].surface);
    return std::move(one[0].surface);
  }
  // SDL_image dereferences a null stream, and an empty file gives one.
  if (e.bytes.empty()) {
    error = "empty file";
    return nullptr;
  }
  SDL_RWops* source = SDL_RWFromConstMem(e.bytes.data(), static_cast<int>(e.bytes.size()));
  SurfacePtr surface(source ? IMG_Load_RW(source, 0) : nullptr);
  if (source) SDL_RWclose(source);
  if (!surface) error = IMG_GetError();
  return surface;
}

bool SpriteCache::fill(Entry& e, const std::string& path, Raster& r, SurfacePtr surface, const std::string& error,
                       const Scan* scanned) {
  if (!surface || surface->w <= 0 || surface->h <= 0) {
    logError("sprite \"{}\" could not be read ({}): drawn as nothing", path, error.empty() ? "no pixels" : error);
    forget(e);
    return false;
  }
  ++rasterisations_;
  const Scan pixels = scanned ? *scanned : scan(surface.get(), e.vector);
  const SDL_Rect trim = pixels.trim;
  SurfacePtr part;
  if (trim.w != surface->w || trim.h != surface->h)
    part.reset(SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(trim.y) * surface->pitch + trim.x * 4,
        trim.w, trim.h, 32, surface->pitch, surface->format->format));
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, part ? part.get() : surface.get()));
  if (!texture) {
    logError("sprite \"{}\" at {} x {} pixels could not become a texture ({}): drawn as nothing", path, surface->w,
             surface->h, SDL_GetError());
    forget(e);
    return false;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  // The widest raster tells the picture's proportions best (sizes are rounded up to whole pixels).
  // Widest ever made, not widest still held: freeing a large raster must not change how wide the
  // next one is made.
  const int w = surface->w;
  if (w >= e.aspectFrom) {
    e.aspectFrom = w;
    if (!(e.nextAspect > 0)) learnt_.push_back(&e);
    e.nextAspect = static_cast<float>(w) / static_cast<float>(surface->h);
  }
  r.trim = part ? trim : SDL_Rect{0, 0, w, surface->h};
  r.opaque = pixels.opaque;
  bytes_ += bytesOf(r.trim);
  r.texture = std::move(texture);
  r.asked = r.width;
  r.width = w;
  r.height = surface->h;
  return true;
}

void SpriteCache::forget(Entry& e) {
  for (const Raster& r : e.rasters)
    if (r.texture) bytes_ -= bytesOf(r.trim);
  e.rasters.clear();
  e.missing = true;
}

void SpriteCache::bumpStreak(Entry& e, int sizeClass) {
  if (e.wanted.size() > 8) {
    const std::uint64_t frame = frame_;
    e.wanted.erase(std::remove_if(e.wanted.begin(), e.wanted.end(),
                                  [frame](const SizeStreak& w) { return w.lastFrame + 1 < frame; }),
                   e.wanted.end());
  }
  for (SizeStreak& w : e.wanted) {
    if (w.sizeClass != sizeClass) continue;
    if (w.lastFrame + 1 == frame_) ++w.streak;
    else if (w.lastFrame != frame_) w.streak = 1;
    w.lastFrame = frame_;
    return;
  }
  e.wanted.push_back({.sizeClass = sizeClass, .lastFrame = frame_, .streak = 1});
}

SpriteCache::Picture SpriteCache::use(Raster& r, bool exact) {
  r.lastUsed = frame_;
  r.drawnAt = frame_;
  return {.texture = r.texture.get(),
          .width = r.width,
          .height = r.height,
          .trim = r.trim,
          .exact = exact,
          .opaque = r.opaque};
}

RasterChoice SpriteCache::choose(Entry& e, Vec2 size, const Request& request, bool planning, bool ahead) {
  held_.clear();
  for (const Raster& r : e.rasters)
    held_.push_back({.width = r.width, .asked = r.asked, .made = r.texture != nullptr, .standIn = r.standIn});
  // The store is asked only where the choice reads its answer: a picture with no raster yet.
  std::vector<int> kept;
  if (store_ && e.vector && e.rasters.empty() && !ahead && !request.exactOnly) kept = store_->keptWidths(e.hash);
  const RasterChoice c = chooseRaster({.request = request,
                                       .size = size,
                                       .vector = e.vector,
                                       .aspect = e.aspect,
                                       .maxWidth = maxWidth_,
                                       .maxHeight = maxHeight_,
                                       .rasters = held_,
                                       .streaks = e.wanted,
                                       .frame = frame_,
                                       .keptWidths = kept,
                                       .ahead = ahead,
                                       .settleOffFrame = kSettleOffFrame});
  if (c.countsStreak && !planning) bumpStreak(e, c.sizeClass);
  return c;
}

void SpriteCache::want(const std::string& path, Vec2 size, const Request& request, bool ahead) {
  Entry& e = entry(path);
  if (e.missing) return;
  // A PNG is decoded where it is drawn: SDL_image sets up its PNG decoder on first use, unguarded.
  if (!e.vector) {
    if (!ahead && !e.rasters.empty()) e.rasters.front().wantedAt = frame_;
    return;
  }
  const RasterChoice c = choose(e, size, request, true, ahead);
  if (!c.make) {
    Raster& r = e.rasters[c.raster];
    if (ahead) {
      r.aheadAt = frame_;
      r.lastUsed = frame_;
    } else {
      r.wantedAt = frame_;
    }
    if (c.settle) settle(e, path, c.width);
    return;
  }
  if (ahead) {
    // Made ahead only while it fits beside what the screen uses: evicting what it draws, or what
    // was made ahead of it, to make room would only make it again.
    const float aspect = e.aspect > 0 ? e.aspect : size.x > 0 && size.y > 0 ? size.x / size.y : 1.0f;
    const std::size_t estimate =
        bytesOf(c.width, std::max(1, static_cast<int>(std::lround(static_cast<float>(c.width) / aspect))));
    if (bytes_ + plannedBytes_ + aheadSettling_ + estimate > budget_ + idleBytes()) {
      const bool known = std::any_of(deferred_.begin(), deferred_.end(), [&](const Deferred& d) {
        return d.path == path && d.request.pixelWidth == request.pixelWidth;
      });
      if (!known) deferred_.push_back({path, size, request});
      return;
    }
    // Where there are threads it is made off the frame: a screen's frames never wait for the
    // next screen's pictures (the frame that first shows one not in yet makes it itself).
    if (kSettleOffFrame) {
      settle(e, path, c.width, std::max<std::size_t>(estimate, 1));
      return;
    }
    plannedBytes_ += estimate;
  }
  Raster r{.width = c.width, .asked = c.width, .lastUsed = frame_, .standIn = c.standIn};
  (ahead ? r.aheadAt : r.wantedAt) = frame_;
  if (c.standIn) standIns_.push_back(&e);
  e.rasters.push_back(std::move(r));
  planned_.push_back({.entry = &e, .path = path, .width = c.width, .shown = c.shown});
}

std::size_t SpriteCache::idleBytes() const {
  // The frame's end frees the least recently used first, so these go before anything in use.
  std::size_t idle = 0;
  for (const auto& [path, e] : entries_)
    for (const Raster& r : e.rasters)
      if (r.texture && r.lastUsed + kIdleFrames < frame_ && !madeAhead(r)) idle += bytesOf(r.trim);
  return idle;
}

void SpriteCache::dropIdleBeyond(std::size_t bytes) {
  while (bytes_ > bytes) {
    Entry* oldestEntry = nullptr;
    std::size_t oldestIndex = 0;
    std::uint64_t oldest = frame_;
    for (auto& [path, e] : entries_)
      for (std::size_t i = 0; i < e.rasters.size(); ++i) {
        const Raster& r = e.rasters[i];
        if (r.texture && r.lastUsed + kIdleDropFrames < frame_ && r.lastUsed < oldest && !madeAhead(r)) {
          oldest = r.lastUsed;
          oldestEntry = &e;
          oldestIndex = i;
        }
      }
    if (!oldestEntry) return;
    bytes_ -= bytesOf(oldestEntry->rasters[oldestIndex].trim);
    oldestEntry->rasters.erase(oldestEntry->rasters.begin() + static_cast<std::ptrdiff_t>(oldestIndex));
  }
}

bool SpriteCache::madeAhead(const Raster& r) const {
  // Prepared during this screen (for it or the next) and not drawn since.
  return r.texture && r.aheadAt > r.drawnAt && r.aheadAt >= sceneStart_;
}

void SpriteCache::releaseForNewScene() {
  if (!releasePending_) return;
  releasePending_ = false;
  deferred_.clear();  // the new screen draws them itself if it needs them
  for (auto& [path, e] : entries_)
    std::erase_if(e.rasters, [&](const Raster& r) {
      if (!r.texture) return false;  // planned this frame
      if (r.wantedAt == frame_ || madeAhead(r)) return false;
      bytes_ -= bytesOf(r.trim);
      return true;
    });
  sceneStart_ = frame_;
}

void SpriteCache::prepare() {
  // After the frame's own wants, so what it draws keeps its room.
  for (auto& d : std::exchange(deferred_, {})) want(d.path, d.size, d.request, true);
  if (planned_.empty()) return;
  std::vector<SvgRaster> jobs(planned_.size());
  // Kept rasters are read and decoded on the workers; only the rest are rasterised.
  if (store_)
    pool_.run(planned_.size(), [&](std::size_t i) {
      jobs[i].surface = store_->load(planned_[i].entry->hash, planned_[i].width);
      // Smaller to copy into a texture, to scan and to hold than the wide raster it comes from.
      if (jobs[i].surface && planned_[i].shown > 0)
        jobs[i].surface = scaledDown(std::move(jobs[i].surface), planned_[i].shown);
    });
  std::vector<SvgRaster> fresh;
  std::vector<std::size_t> freshOf;
  for (std::size_t i = 0; i < planned_.size(); ++i) {
    if (jobs[i].surface) continue;
    fresh.emplace_back();
    fresh.back().svg = planned_[i].entry->bytes;
    fresh.back().width = planned_[i].width;
    freshOf.push_back(i);
  }
  if (!fresh.empty()) {
    rasteriseSvgs(fresh, pool_);
    if (store_)
      pool_.run(fresh.size(), [&](std::size_t k) {
        if (fresh[k].surface) store_->save(planned_[freshOf[k]].entry->hash, fresh[k].width, *fresh[k].surface);
      });
    for (std::size_t k = 0; k < fresh.size(); ++k) {
      jobs[freshOf[k]].surface = std::move(fresh[k].surface);
      jobs[freshOf[k]].error = std::move(fresh[k].error);
    }
  }
  // Textures are made here, on the thread that owns the renderer, in the order they were wanted.
  for (std::size_t i = 0; i < planned_.size(); ++i) {
    Entry& e = *planned_[i].entry;
    if (e.missing) continue;  // an earlier raster of the same picture failed and was logged
    for (Raster& r : e.rasters)
      if (!r.texture && r.width == planned_[i].width) {
        fill(e, planned_[i].path, r, std::move(jobs[i].surface), jobs[i].error);
        break;
      }
  }
  planned_.clear();
  plannedBytes_ = 0;
}

int SpriteCache::keep(const std::string& path, Vec2 size, const Request& request) {
  auto found = entries_.find(path);
  if (found == entries_.end() || found->second.missing) return 0;
  const RasterChoice c = choose(found->second, size, request, false);
  if (c.settle) settle(found->second, path, c.width);
  if (c.make || c.raster >= found->second.rasters.size() || !found->second.rasters[c.raster].texture) return 0;
  Raster& r = found->second.rasters[c.raster];
  r.lastUsed = frame_;
  r.drawnAt = frame_;
  r.wantedAt = frame_;
  return r.width;
}

bool SpriteCache::ready(const std::string& path, Vec2 size, const Request& request) {
  auto found = entries_.find(path);
  if (found == entries_.end()) return !hasExtension(path, ".svg");
  Entry& e = found->second;
  if (e.missing || !e.vector) return true;
  const RasterChoice c = choose(e, size, request, true);
  return !c.make && c.raster < e.rasters.size() && e.rasters[c.raster].texture;
}

SurfacePtr SpriteCache::rasterPixels(const std::string& path, int width) {
  auto found = entries_.find(path);
  if (found == entries_.end() || found->second.missing) return nullptr;
  const Entry& e = found->second;
  const auto r = std::find_if(e.rasters.begin(), e.rasters.end(),
                              [&](const Raster& x) { return x.texture && x.width == width && !x.standIn; });
  if (r == e.rasters.end()) return nullptr;
  std::string error;
  return rasteriseNow(e, e.vector ? r->asked : 0, error);
}

std::optional<SpriteCache::Picture> SpriteCache::acquire(const std::string& path, Vec2 size, const Request& request) {
  Entry& e = entry(path);
  if (e.missing) return std::nullopt;
  RasterChoice c = choose(e, size, request, false);
  if (c.settle) settle(e, path, c.width);
  if (c.make) {
    e.rasters.push_back(Raster{.width = c.width, .asked = c.width, .lastUsed = frame_});
    c.raster = e.rasters.size() - 1;
    if (c.standIn) {
      e.rasters.back().standIn = true;
      standIns_.push_back(&e);
    }
  }
  Raster& r = e.rasters[c.raster];
  if (c.exact) r.standIn = false;  // also drawn at its own width: kept as any raster is
  if (!r.texture) {
    std::string error;
    SurfacePtr surface = rasteriseNow(e, r.width, error);
    if (!fill(e, path, r, std::move(surface), error)) return std::nullopt;
  }
  return use(r, c.exact);
}

void SpriteCache::endFrame() {
  // Wanted and never prepared: nothing holds them.
  for (const Planned& p : planned_) std::erase_if(p.entry->rasters, [](const Raster& r) { return !r.texture; });
  planned_.clear();
  plannedBytes_ = 0;
  for (Entry* e : learnt_) {
    if (e->nextAspect > 0) e->aspect = e->nextAspect;
    e->nextAspect = 0;
  }
  learnt_.clear();

  // A stand-in goes in the frame its picture is drawn from a raster of its own.
  std::erase_if(standIns_, [&](Entry* e) {
    const bool replaced = std::any_of(e->rasters.begin(), e->rasters.end(),
                                      [&](const Raster& r) { return !r.standIn && r.drawnAt == frame_; });
    std::erase_if(e->rasters, [&](const Raster& r) {
      if (!r.standIn || !replaced || r.drawnAt == frame_) return false;
      if (r.texture) bytes_ -= bytesOf(r.trim);
      return true;
    });
    return std::none_of(e->rasters.begin(), e->rasters.end(), [](const Raster& r) { return r.standIn; });
  });

  if (frame_ % kInBetweenSweepEvery == 0)
    for (auto& [path, e] : entries_) {
      if (e.rasters.size() < 2) continue;
      if (std::none_of(e.rasters.begin(), e.rasters.end(), [&](const Raster& r) { return r.drawnAt == frame_; }))
        continue;
      std::erase_if(e.rasters, [&](const Raster& r) {
        if (!r.texture || r.lastUsed + kInBetweenFrames >= frame_ || madeAhead(r)) return false;
        bytes_ -= bytesOf(r.trim);
        return true;
      });
    }

  while (bytes_ > budget_) {
    Entry* oldestEntry = nullptr;
    std::size_t oldestIndex = 0;
    std::uint64_t oldest = frame_;
    for (auto& [path, e] : entries_)
      for (std::size_t i = 0; i < e.rasters.size(); ++i)
        if (e.rasters[i].lastUsed < oldest && !madeAhead(e.rasters[i])) {
          oldest = e.rasters[i].lastUsed;
          oldestEntry = &e;
          oldestIndex = i;
        }
    if (!oldestEntry) break;  // everything over budget was drawn this frame
    const Raster& r = oldestEntry->rasters[oldestIndex];
    if (r.texture) bytes_ -= bytesOf(r.trim);
    oldestEntry->rasters.erase(oldestEntry->rasters.begin() + static_cast<std::ptrdiff_t>(oldestIndex));
  }
  if (idleBudget_ < budget_) dropIdleBeyond(idleBudget_);
}

}  // namespace engine::sdl
