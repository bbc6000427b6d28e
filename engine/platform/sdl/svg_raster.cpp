/*
 * Turns SVG documents into pixels, sharing the work between threads. rasteriseSvgs splits the
 * pictures into pieces on the calling thread, runs the pieces on the pool, and settles band
 * failures once the pool is done. A picture in one piece brings its own surface, while bands copy
 * their rows into one allocated beforehand. rasteriseSvg does the same for a single picture with a
 * pool of its own and returns tightly packed pixels.
 */
#include "engine/platform/sdl/svg_raster.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/sdl/svg_bands.h"

namespace engine::sdl {

namespace {

SurfacePtr load(std::string_view svg, int width, std::string& error) {
  // SDL_image dereferences a null stream, and an empty file gives one.
  if (svg.empty()) {
    error = "empty file";
    return nullptr;
  }
  SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!source) {
    error = SDL_GetError();
    return nullptr;
  }
  // Height 0 leaves the height to the document's proportions.
  SurfacePtr surface(IMG_LoadSizedSVG_RW(source, width, 0));
  SDL_RWclose(source);
  if (!surface) error = IMG_GetError();
  return surface;
}

// One job for the pool. It points into the rasters and the plans, so neither vector may grow while
// pieces exist. A band reports into its own error, because several threads may be working on the
// same raster.
struct Piece {
  SvgRaster* raster = nullptr;
  const SvgBand* band = nullptr;  // null: the whole picture
  std::size_t cost = 0;
  std::string error;
};

}  // namespace

void rasteriseSvgs(std::vector<SvgRaster>& rasters, WorkerPool& pool) {
  std::vector<SvgPlan> plans(rasters.size());
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < rasters.size(); ++i) {
    SvgRaster& r = rasters[i];
    r.surface.reset();
    r.error.clear();
    // Bands only pay where other threads take some of them; alone, one pass is cheaper.
    if (!r.whole && pool.threads() > 1) plans[i] = planSvgBands(r.svg, r.width);
    const auto width = static_cast<std::size_t>(std::max(1, r.width));
    if (r.whole || plans[i].bands.empty()) {
      // Cost only orders the pieces. Without a known row count the picture is taken as square: 500
      // wide counts as 500 x 500 = 250000.
      const auto rows = plans[i].rows > 0 ? static_cast<std::size_t>(plans[i].rows) : width;
      pieces.push_back({&r, nullptr, width * rows, {}});
      continue;
    }
    // Allocated before the pool runs, since every band of the picture writes into it.
    r.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, r.width, plans[i].rows, 32, SDL_PIXELFORMAT_RGBA32));
    if (!r.surface) {
      r.error = SDL_GetError();
      continue;
    }
    for (const SvgBand& band : plans[i].bands)
      pieces.push_back({&r, &band, width * static_cast<std::size_t>(band.rows), {}});
  }
  // The dearest first, so no thread is left with a big piece when the others are done.
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.cost > b.cost; });

  pool.run(pieces.size(), [&pieces](std::size_t index) {
    Piece& p = pieces[index];
    SvgRaster& r = *p.raster;
    if (!p.band) {
      r.surface = load(r.svg, r.width, r.error);
      return;
    }
    const SurfacePtr part = load(p.band->document, r.width, p.error);
    if (!part) return;
    // The copy below relies on exactly this size and four bytes a pixel.
    if (part->w != r.width || part->h != p.band->rows || part->format->format != SDL_PIXELFORMAT_RGBA32) {
      p.error = "a band came out " + std::to_string(part->w) + " x " + std::to_string(part->h);
      return;
    }
    // Bands own disjoint rows of the stitched surface.
    const auto row = static_cast<std::size_t>(r.width) * 4;
    for (int y = 0; y < part->h; ++y)
      std::memcpy(static_cast<std::uint8_t*>(r.surface->pixels) +
                      static_cast<std::size_t>(p.band->top + y) * static_cast<std::size_t>(r.surface->pitch),
                  static_cast<const std::uint8_t*>(part->pixels) +
                      static_cast<std::size_t>(y) * static_cast<std::size_t>(part->pitch),
                  row);
  });

  // One failed band voids the whole picture. The first failure met gives the error; later ones
  // find the surface gone and are passed over.
  for (const Piece& p : pieces)
    if (p.band && !p.error.empty() && p.raster->surface) {
      p.raster->surface.reset();
      p.raster->error = p.error;
    }
}

}  // namespace engine::sdl

namespace engine {

std::optional<RgbaImage> rasteriseSvg(std::string_view svg, int width, int threads, std::string& error, bool whole) {
  sdl::WorkerPool pool(threads);
  std::vector<sdl::SvgRaster> one(1);
  one[0].svg = svg;
  one[0].width = width;
  one[0].whole = whole;
  sdl::rasteriseSvgs(one, pool);
  const sdl::SurfacePtr& surface = one[0].surface;
  if (!surface) {
    error = one[0].error;
    return std::nullopt;
  }
  RgbaImage image;
  image.width = surface->w;
  image.height = surface->h;
  // The surface's pitch may be wider than its pixels, so rows are copied one by one.
  const auto row = static_cast<std::size_t>(surface->w) * 4;
  image.pixels.resize(row * static_cast<std::size_t>(surface->h));
  for (int y = 0; y < surface->h; ++y)
    std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * row,
                static_cast<const std::uint8_t*>(surface->pixels) +
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch),
                row);
  return image;
}

}  // namespace engine
