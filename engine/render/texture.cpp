/*
 * Keeps a picture's pixels in memory with a short history of the rectangles written into it. A
 * write clips its rectangle, copies those rows and files the rectangle under a new revision
 * number. A reader that remembers the revision it last took asks for the changes since, and gets
 * one rectangle around them, or no answer once the history no longer reaches back that far.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}

TexelRect TexelRect::united(const TexelRect& o) const {
  // An empty side must be skipped: its x and y of 0 would otherwise stretch the result to the
  // lower-left corner.
  if (o.empty()) return *this;
  if (empty()) return o;
  const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
  const int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

TexelRect TexelRect::clippedTo(int width, int height) const {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

Texture::Texture(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      id_(nextTextureId.fetch_add(1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

std::array<std::uint8_t, 4> Texture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Texture::write(const TexelRect& rect, const std::uint8_t* source) {
  const TexelRect r = rect.clippedTo(width_, height_);
  if (r.empty() || !source) return;
  const std::size_t stride = static_cast<std::size_t>(width_) * 4;
  const std::size_t rowBytes = static_cast<std::size_t>(r.w) * 4;
  // Full-width rows lie end to end, so one copy moves them all; narrower ones go row by row.
  if (r.w == width_) {
    const std::size_t start = static_cast<std::size_t>(r.y) * stride;
    std::memcpy(pixels_.data() + start, source + start, rowBytes * static_cast<std::size_t>(r.h));
  } else {
    for (int row = r.y; row < r.y + r.h; ++row) {
      const std::size_t start = static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(r.x) * 4;
      std::memcpy(pixels_.data() + start, source + start, rowBytes);
    }
  }
  ++revision_;
  recent_[revision_ % kRemembered] = r;
}

std::optional<TexelRect> Texture::changesSince(std::uint64_t revision) const {
  if (revision >= revision_) return TexelRect{};
  // At revision 20, a reader at 4 gets revisions 5 to 20 united; one at 3 also needs revision 4,
  // whose slot 20 has overwritten.
  if (revision_ - revision > kRemembered) return std::nullopt;
  TexelRect out;
  for (std::uint64_t r = revision + 1; r <= revision_; ++r) out = out.united(recent_[r % kRemembered]);
  return out;
}

}  // namespace engine
