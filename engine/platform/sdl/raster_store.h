#pragma once
// Rasters of SVG pictures kept on disk between launches, so a cold start decodes pictures instead
// of rasterising them. A raster is named by a hash of the picture's bytes and its width, so a
// changed picture is never served stale; it is stored as QOI (lossless, and it decodes several
// times faster than PNG). Folders are read in order: the ones made at build time (asset folders:
// the menu's first frame at the design size and at the desktop window's default size, made by
// tools/prerender) first, then the writable one in the data folder, which also receives what was
// rasterised anew.
// Loading and saving are safe on worker threads. Internal to the SDL platform.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/sdl/sdl_handles.h"
#include "engine/storage/assets.h"

namespace engine::sdl {

class RasterStore {
 public:
  // `writable` empty: nothing is saved. `assets` holds rasters made at build time under kFolder.
  RasterStore(const Assets* assets, std::filesystem::path writable, std::size_t writableBudget = 96u << 20);

  static constexpr std::string_view kFolder = "rasters";

  static std::uint64_t hashOf(std::string_view bytes);
  static std::string fileName(std::uint64_t hash, int width);

  bool enabled() const { return assets_ || !writable_.empty(); }
  // The stored raster, RGBA32, or null when there is none (or it cannot be read).
  SurfacePtr load(std::uint64_t hash, int width) const;
  // Keeps a raster for the next launch; false when it was not written (no folder, over budget, a
  // write error: logged once).
  bool save(std::uint64_t hash, int width, const SDL_Surface& surface);

  // The widths kept of a picture, in no order. The folders are listed once (the first time this
  // is asked), then what is saved is added.
  std::vector<int> keptWidths(std::uint64_t hash) const;

  std::uint64_t hits() const { return hits_.load(); }

 private:
  const Assets* assets_;
  std::filesystem::path writable_;
  std::size_t budget_;
  std::mutex mutex_;  // guards the fields below
  bool measured_ = false, warned_ = false;
  std::size_t used_ = 0;
  mutable std::atomic<std::uint64_t> hits_{0};
  mutable std::mutex indexMutex_;  // guards the index
  mutable bool listed_ = false;
  mutable std::unordered_map<std::uint64_t, std::vector<int>> widths_;
};

// QOI, straight (not premultiplied) RGBA, of an RGBA32 surface.
std::string encodeQoi(const SDL_Surface& surface);
// Decodes QOI bytes into an RGBA32 surface; null when they are not a whole QOI picture.
SurfacePtr decodeQoi(std::string_view bytes);

}  // namespace engine::sdl
