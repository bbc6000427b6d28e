#pragma once
// SVG pictures rasterised with SDL2_image, several at once on a worker pool: a large picture in
// bands (svg_bands.h), stitched into one surface. SDL2_image's SVG loader keeps no state between
// calls (its parser and rasteriser live in each call, SDL's pixel formats are locked, errors are
// per thread), so pictures and bands from separate streams load on any thread. Internal to the
// SDL platform.
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/sdl/sdl_handles.h"
#include "engine/platform/sdl/worker_pool.h"

namespace engine::sdl {

struct SvgRaster {
  std::string_view svg;  // must outlive the call
  int width = 0;
  bool whole = false;  // in one piece even when large (to compare with the bands)
  SurfacePtr surface;  // RGBA32; null when it could not be read
  std::string error;   // why not
};

// Fills in every raster's surface or error; returns when all are done.
void rasteriseSvgs(std::vector<SvgRaster>& rasters, WorkerPool& pool);

}  // namespace engine::sdl
