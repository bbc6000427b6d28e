/*
 * Packs RGBA surfaces into QOI bytes, unpacks them again, and keeps the results as files named by
 * picture hash and width. Saving encodes first, then charges the size to the budget, writes a
 * partial file, renames it and adds its width to the index. Loading tries the asset file before
 * the writable one and takes the first that decodes at a fitting width. One mutex covers the
 * budget and the other the width index; they are never held together, and loading takes neither.
 */
#include "engine/platform/sdl/raster_store.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/core/log.h"

namespace engine::sdl {

namespace {

// The top two bits of a byte pick the operation. The last two tags lie inside the run range, which
// is why a run stops at 62 pixels: 62 is written as 0xfd, and 63 would read as kRgb.
constexpr std::uint8_t kIndex = 0x00, kDiff = 0x40, kLuma = 0x80, kRun = 0xc0, kRgb = 0xfe, kRgba = 0xff;

struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Pixel&) const = default;
};

// The decoder computes the same slot, so the formula is part of the format. Opaque black gives 255
// * 11 = 2805, slot 53.
int slot(const Pixel& p) { return (p.r * 3 + p.g * 5 + p.b * 7 + p.a * 11) % 64; }

// Most significant byte first, whatever the machine's order: 540 becomes 00 00 02 1c.
void put32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// In one read of the file's size: a launch reads its first frame's rasters before showing it.
std::optional<std::string> readFile(const std::filesystem::path& file) {
  // Opened at its end, so the position read next is the file's size.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), size)) return std::nullopt;
  return bytes;
}

}  // namespace

std::string encodeQoi(const SDL_Surface& surface) {
  std::string out;
  const int w = surface.w, h = surface.h;
  // Header and end mark are exact; one byte a pixel is only a guess, since a pixel can take five,
  // and the string grows if needed.
  out.reserve(14 + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) + 8);
  out.append("qoif");
  put32(out, static_cast<std::uint32_t>(w));
  put32(out, static_cast<std::uint32_t>(h));
  out.push_back(4);  // RGBA
  out.push_back(0);  // sRGB with linear alpha
  Pixel index[64] = {};
  // Both ends start from opaque black and a zeroed index, so a picture that opens with opaque
  // black starts with a run.
  Pixel previous{0, 0, 0, 255};
  int run = 0;
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by pitch, as they may be padded beyond w * 4 bytes.
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) +
                      static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.pitch);
    for (int x = 0; x < w; ++x) {
      const Pixel p{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
      if (p == previous) {
        if (++run == 62) {
          out.push_back(static_cast<char>(kRun | (run - 1)));
          run = 0;
        }
        continue;
      }
      // A pending run has to go out before the pixel that ended it, or the decoder would place
      // them in the wrong order. Five repeats are written as 0xc4.
      if (run > 0) {
        out.push_back(static_cast<char>(kRun | (run - 1)));
        run = 0;
      }
      const int at = slot(p);
      if (index[at] == p) {
        out.push_back(static_cast<char>(kIndex | at));
      } else {
        index[at] = p;
        if (p.a == previous.a) {
          // Differences wrap at 8 bits, as the decoder's additions do: going from 255 to 0 counts
          // as +1 and still fits the shortest form.
          const auto dr = static_cast<std::int8_t>(p.r - previous.r), dg = static_cast<std::int8_t>(p.g - previous.g),
                     db = static_cast<std::int8_t>(p.b - previous.b);
          const int drg = dr - dg, dbg = db - dg;
          if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
            // Each difference is stored plus 2, in two bits: +1, 0, -1 gives 0x79.
            out.push_back(static_cast<char>(kDiff | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2)));
          } else if (dg >= -32 && dg <= 31 && drg >= -8 && drg <= 7 && dbg >= -8 && dbg <= 7) {
            // Red and blue are stored relative to green's change. Differences of 12, 10, 9 give
            // drg 2 and dbg -1, written as 0xaa 0xa7.
            out.push_back(static_cast<char>(kLuma | (dg + 32)));
            out.push_back(static_cast<char>((drg + 8) << 4 | (dbg + 8)));
          } else {
            out.push_back(static_cast<char>(kRgb));
            out.push_back(static_cast<char>(p.r));
            out.push_back(static_cast<char>(p.g));
            out.push_back(static_cast<char>(p.b));
          }
        } else {
          // No shorter difference form carries alpha, so a change in it costs all five bytes.
          out.push_back(static_cast<char>(kRgba));
          out.push_back(static_cast<char>(p.r));
          out.push_back(static_cast<char>(p.g));
          out.push_back(static_cast<char>(p.b));
          out.push_back(static_cast<char>(p.a));
        }
      }
      previous = p;
    }
  }
  // A picture that ends in repeats still has its last run pending here.
  if (run > 0) out.push_back(static_cast<char>(kRun | (run - 1)));
  out.append(7, '\0');
  out.push_back(1);
  return out;
}

SurfacePtr decodeQoi(std::string_view bytes) {
  // The decoder fills a cut file's missing rows with whatever it finds; the end mark tells.
  static constexpr char kEnd[8] = {0, 0, 0, 0, 0, 0, 0, 1};
  // 22 bytes are the 14 of the header and the 8 of the end mark, the least a file can have.
  if (bytes.size() < 22 || bytes.substr(0, 4) != "qoif" || bytes.substr(bytes.size() - 8) != std::string_view(kEnd, 8))
    return nullptr;
  // The stream reads the caller's bytes in place, and the loader leaves it open, so it is closed
  // here whether or not decoding worked.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!source) return nullptr;
  SurfacePtr surface(IMG_LoadQOI_RW(source));
  SDL_RWclose(source);
  if (!surface) return nullptr;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32)
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
  return surface;
}

RasterStore::RasterStore(const Assets* assets, std::filesystem::path writable, std::size_t writableBudget)
    : assets_(assets), writable_(std::move(writable)), budget_(writableBudget) {}

std::uint64_t RasterStore::hashOf(std::string_view bytes) {
  // FNV-1a: the name only has to change when the picture does.
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : bytes) {
    // The cast keeps bytes from 0x80 up from being sign-extended into the high bits where char is
    // signed.
    h ^= static_cast<std::uint8_t>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

// The hash is padded to 16 digits: 0xab at width 540 is "00000000000000ab-540.qoi". keptWidths
// parses this form, and files already stored are found only while it stays the same.
std::string RasterStore::fileName(std::uint64_t hash, int width) {
  char name[48];
  std::snprintf(name, sizeof name, "%016llx-%d.qoi", static_cast<unsigned long long>(hash), width);
  return name;
}

SurfacePtr RasterStore::load(std::uint64_t hash, int width) const {
  const std::string name = fileName(hash, width);
  std::vector<std::filesystem::path> candidates;
  if (assets_) {
    if (auto built = assets_->find(std::string(kFolder) + "/" + name)) candidates.push_back(*built);
  }
  if (!writable_.empty()) candidates.push_back(writable_ / name);
  // A candidate that is missing, unreadable or of the wrong width gives way to the next, so a bad
  // built raster does not hide a good one in the writable folder.
  for (const auto& file : candidates) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    const std::optional<std::string> bytes = readFile(file);
    if (!bytes) continue;
    SurfacePtr surface = decodeQoi(*bytes);
    // The rasteriser may round a width up by a pixel; anything else is not the raster asked for.
    if (surface && (surface->w == width || surface->w == width + 1)) {
      ++hits_;
      return surface;
    }
    logWarning("stored raster {} could not be read: rasterised again", file.string());
  }
  return nullptr;
}

std::vector<int> RasterStore::keptWidths(std::uint64_t hash) const {
  std::lock_guard lock(indexMutex_);
  if (!listed_) {
    // Set before the scan, so a folder that is missing or fails partway is not listed again.
    listed_ = true;
    std::vector<std::filesystem::path> folders;
    if (assets_)
      for (const auto& root : assets_->roots()) folders.push_back(root / kFolder);
    if (!writable_.empty()) folders.push_back(writable_);
    for (const auto& folder : folders) {
      std::error_code ec;
      for (auto it = std::filesystem::directory_iterator(folder, ec);
           !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        unsigned long long h = 0;
        int width = 0;
        char tail = 0;
        // <hash>-<width>.qoi, nothing after it (a half-written ".part" file is not a raster).
        const std::string name = it->path().filename().string();
        // 21 characters are 16 digits, the dash and ".qoi", so a longer name has room for a width.
        // Rebuilding the name rejects what sscanf lets through, such as a width of "0540".
        if (name.size() > 21 && name.ends_with(".qoi") &&
            std::sscanf(name.c_str(), "%16llx-%d.qo%c", &h, &width, &tail) == 3 && width > 0 &&
            name == fileName(h, width))
          widths_[h].push_back(width);
      }
    }
  }
  const auto found = widths_.find(hash);
  if (found == widths_.end()) return {};
  return found->second;
}

bool RasterStore::save(std::uint64_t hash, int width, const SDL_Surface& surface) {
  if (writable_.empty() || surface.format->format != SDL_PIXELFORMAT_RGBA32) return false;
  const std::string bytes = encodeQoi(surface);
  {
    std::lock_guard lock(mutex_);
    // The folder is measured once, on the first save, counting whatever files it holds; later
    // saves add their own size.
    if (!measured_) {
      measured_ = true;
      std::error_code ec;
      std::filesystem::create_directories(writable_, ec);
      for (auto it = std::filesystem::directory_iterator(writable_, ec);
           !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code sizeError;
        const auto size = it->file_size(sizeError);
        if (!sizeError) used_ += static_cast<std::size_t>(size);
      }
    }
    if (used_ + bytes.size() > budget_) {
      if (!warned_) logInfo("raster folder {} is full: new rasters are not kept", writable_.string());
      warned_ = true;
      return false;
    }
    // Charged under the lock before writing, so two threads cannot both claim the last room.
    used_ += bytes.size();
  }
  // Written under another name and moved into place, so a reader never sees half a file.
  const std::filesystem::path final = writable_ / fileName(hash, width);
  std::filesystem::path partial = final;
  // The thread's id keeps apart two threads saving the same raster at once.
  partial += ".part" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
  bool ok = false;
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ok = static_cast<bool>(out);
  }
  std::error_code ec;
  if (ok) std::filesystem::rename(partial, final, ec);
  if (!ok || ec) {
    std::filesystem::remove(partial, ec);
    std::lock_guard lock(mutex_);
    if (!warned_) logWarning("raster could not be kept in {}", writable_.string());
    warned_ = true;
    return false;
  }
  std::lock_guard lock(indexMutex_);
  // Before the first listing nothing is added: that listing will find the file on disk, and adding
  // it here too would count it twice.
  if (listed_) widths_[hash].push_back(width);
  return true;
}

}  // namespace engine::sdl
