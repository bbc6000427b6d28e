#pragma once
// Pictures rasterised to textures. An SVG is rasterised at the width it is shown at (SDL scales
// within a size class), a PNG is loaded once at its own size. A frame first says what it will
// draw (want), the new SVG rasters are made together on the worker pool (prepare), then it draws
// (acquire). Internal to the SDL platform.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/sdl/raster_choice.h"
#include "engine/platform/sdl/raster_store.h"
#include "engine/platform/sdl/sdl_handles.h"
#include "engine/platform/sdl/worker_pool.h"
#include "engine/storage/assets.h"

namespace engine::sdl {

class SpriteCache {
 public:
  // `store`, when given, serves rasters kept from earlier runs and keeps the new ones.
  SpriteCache(SDL_Renderer* renderer, const Assets& assets, std::size_t byteBudget, WorkerPool& pool,
              RasterStore* store = nullptr);

  // A raster keeps only the part of the picture that is not fully transparent: `texture` holds
  // the pixels of `trim`, a rectangle (rows top-down) within the whole width x height raster.
  // Layered pictures drawn on one shared canvas are mostly empty; this keeps them small to hold
  // and cheap to draw.
  struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    SDL_Rect trim{0, 0, 0, 0};
    bool exact = false;   // rasterised at the width asked for
    bool opaque = false;  // every pixel of the texture fully covered: drawn untinted, it needs no blending
  };

  // Which raster a request is drawn from is chooseRaster's (raster_choice.h).
  using Request = RasterRequest;

  // Notes a raster the coming acquire of the same request will need; prepare makes them.
  // `ahead`: for a later frame (a screen not shown yet), not this one. Where there are threads
  // such a raster is made off the frame (the frame that first shows one not made yet makes it
  // itself), and only while it fits the budget beside what the screen uses (rasters the screen
  // has not used for a second give way); one that does not fit is asked again each frame.
  void want(const std::string& path, Vec2 size, const Request& request, bool ahead = false);
  void prepare();
  // Counts the raster a request draws from as drawn this frame, as acquire would, and gives its
  // width; 0 when acquire would make one (or draw nothing).
  int keep(const std::string& path, Vec2 size, const Request& request);
  // Whether acquire would find a raster made for the request (none made on the spot). A picture
  // never asked for is not; one that cannot be read, or a PNG (decoded where it is drawn), is.
  bool ready(const std::string& path, Vec2 size, const Request& request);
  // The pixels of a raster drawn `width` wide, read again (from the store or rasterised): what a
  // tinted copy is made from. Null when there is no such raster.
  SurfacePtr rasterPixels(const std::string& path, int width);
  // The texture to draw the whole picture from; a raster not prepared is made on the spot.
  std::optional<Picture> acquire(const std::string& path, Vec2 size, const Request& request);

  // Takes in the rasters made on the workers since the last frame.
  void beginFrame();
  // Frees the least recently drawn rasters while over the byte budget, and sizes of a picture
  // drawn at another size for a while.
  void endFrame();
  // The screen changed: the next frame's plan (its wants) keeps what it draws and what was made
  // ahead for it since the last change; everything else the old screen drew is freed then.
  void sceneChanged() { releasePending_ = true; }
  // Called between a frame's wants and its prepare, so what the old screen held is freed before
  // the new one's pictures are made.
  void releaseForNewScene();

  // Rasters the screen has not used for five seconds go while the cache holds more than this (the
  // byte budget, unless set lower): a small window keeps fewer than the pictures made ahead need.
  void setIdleBudget(std::size_t bytes) { idleBudget_ = bytes; }

  std::size_t textureBytes() const { return bytes_; }
  std::size_t rasterCount() const;
  std::uint64_t rasterisations() const { return rasterisations_; }
  // Rasters taken from the store instead of being rasterised (counted in rasterisations too).
  std::uint64_t storedRasters() const { return store_ ? store_->hits() : 0; }
  // Rasters at a settled size still being made on the workers while a neighbouring one is drawn.
  std::size_t settling() const { return settling_.size(); }
  // Blocks until those are made (they are taken in by the next frame): for tests.
  void finishSettling();
  ~SpriteCache();

 private:
  struct Raster {
    TexturePtr texture{};  // null while only wanted
    int width = 0, height = 0;
    int asked = 0;  // the width it was made for (SDL_image may round up a pixel)
    // The last frames that used it, each way: lastUsed orders what goes first over the budget,
    // wantedAt keeps it through a scene change in the frame that plans it, and aheadAt keeps it
    // as made ahead until a later drawnAt.
    std::uint64_t lastUsed = 0;  // drawn, made or prepared
    std::uint64_t drawnAt = 0;   // the last frame that drew it
    std::uint64_t aheadAt = 0;   // the last frame that prepared it for later
    std::uint64_t wantedAt = 0;  // the last frame whose plan draws it
    SDL_Rect trim{0, 0, 0, 0};
    bool opaque = false;
    // A kept wider raster, scaled down, drawn until the picture has its own; `asked` is the
    // width it was read at, so it is never taken for a raster of either width.
    bool standIn = false;
  };
  struct Entry {
    bool missing = false;  // not found or not readable: logged once, never drawn
    bool vector = true;
    std::string bytes;
    std::uint64_t hash = 0;  // of the bytes, naming its stored rasters
    float aspect = 0;        // width / height, known after the first raster
    float nextAspect = 0;    // learnt this frame; taken at its end, so a frame sizes a picture one way
    int aspectFrom = 0;      // the width of the raster the proportions were learnt from
    std::vector<Raster> rasters;
    std::vector<SizeStreak> wanted;
  };
  struct Planned {
    Entry* entry = nullptr;
    std::string path;
    int width = 0;
    int shown = 0;  // a stand-in, read at `width` and scaled down to this width on the workers
  };

  class Settler;  // the thread that makes settled rasters off the frame
  struct Settling;
  // Starts making the raster `width` wide of `e` off the frame, unless it is being made already.
  // `ahead`: asked for a later screen, its estimated bytes held against the budget until it is in.
  // False when it is being made already.
  bool settle(Entry& e, const std::string& path, int width, std::size_t aheadBytes = 0);

  Entry& entry(const std::string& path);
  // chooseRaster over what the cache holds of `e`; a draw (not `planning`) counts its size towards
  // settling. `ahead`: for a later screen.
  RasterChoice choose(Entry& e, Vec2 size, const Request& request, bool planning, bool ahead = false);
  // What a raster's pixels hold: the part that shows, and whether all of it is fully covered.
  struct Scan {
    SDL_Rect trim{0, 0, 0, 0};
    bool opaque = false;
  };
  static Scan scan(SDL_Surface* surface, bool vector);
  // Makes the texture of a wanted raster; false (and the picture forgotten) when it cannot be read.
  // `scanned`: its scan, made already off the frame.
  bool fill(Entry& e, const std::string& path, Raster& r, SurfacePtr surface, const std::string& error,
            const Scan* scanned = nullptr);
  SurfacePtr rasteriseNow(const Entry& e, int width, std::string& error);
  void forget(Entry& e);  // a picture that failed: never drawn, its rasters freed
  void bumpStreak(Entry& e, int sizeClass);
  Picture use(Raster& r, bool exact);
  bool madeAhead(const Raster& r) const;
  // Of the rasters held, the bytes of those the screen has not used for a while.
  std::size_t idleBytes() const;
  // Frees rasters unused for five seconds, least recently used first, until the cache holds at
  // most `bytes`.
  void dropIdleBeyond(std::size_t bytes);

  SDL_Renderer* renderer_;
  // SDL keeps one shared description of each pixel format, filled on its first use under a lock
  // of SDL's own. The workers' surfaces use these two, so they are first used here, on the main
  // thread before any worker runs, and held for as long as the cache.
  PixelFormatPtr rgba_{SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32)};
  PixelFormatPtr argb_{SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888)};
  const Assets& assets_;
  std::size_t budget_;
  std::size_t idleBudget_ = SIZE_MAX;
  WorkerPool& pool_;
  RasterStore* store_;
  std::size_t bytes_ = 0;
  int maxWidth_ = 4096, maxHeight_ = 4096;
  std::uint64_t frame_ = 1;
  std::uint64_t rasterisations_ = 0;
  bool releasePending_ = false;
  std::uint64_t sceneStart_ = 0;  // the frame the current screen was first drawn in
  std::unordered_map<std::string, Entry> entries_;
  std::vector<Planned> planned_;
  std::size_t plannedBytes_ = 0;   // estimated, of the rasters planned ahead this frame
  std::size_t aheadSettling_ = 0;  // estimated, of the rasters asked for ahead being made off the frame
  // Pictures asked for ahead that did not fit then: asked again each frame until they fit or the
  // screen changes (room appears as the screen's passed-through sizes go idle).
  struct Deferred {
    std::string path;
    Vec2 size;
    Request request;
  };
  std::vector<Deferred> deferred_;
  std::vector<HeldRaster> held_;  // the rasters of the entry being chosen for (kept for its storage)
  std::vector<Entry*> learnt_;    // entries with a nextAspect to take
  std::vector<Entry*> standIns_;  // entries holding a stand-in raster
  std::vector<std::unique_ptr<Settling>> settling_;
  std::unique_ptr<Settler> settler_;  // last: stopped before the entries its jobs read go
};

}  // namespace engine::sdl
