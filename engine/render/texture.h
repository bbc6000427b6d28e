#pragma once
// An 8-bit RGBA picture kept in memory, readable by the game: rows run from the bottom (texture
// coordinate v = 0) up, 4 bytes a pixel. Renderers keep their own copy in video memory and bring
// it up to date from the rectangles written since they last drew it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

// Texels: x, y are the first column and row (row 0 is the bottom one).
struct TexelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  // The smallest rectangle holding both.
  TexelRect united(const TexelRect& o) const;
  TexelRect clippedTo(int width, int height) const;
  friend bool operator==(TexelRect, TexelRect) = default;
};

class Texture {
 public:
  Texture(int width, int height);  // transparent black; negative sizes count as 0
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  std::uint64_t id() const { return id_; }
  const std::uint8_t* data() const { return pixels_.data(); }
  std::size_t byteSize() const { return pixels_.size(); }
  // RGBA of the pixel at column x, row y (row 0 at the bottom).
  std::array<std::uint8_t, 4> pixel(int x, int y) const;

  FilterMode filter = FilterMode::Point;
  WrapMode wrap = WrapMode::Clamp;

  // Copies `rect` (clipped to the texture) out of `source`, a buffer laid out like this texture
  // (same width and height, rows from the bottom).
  void write(const TexelRect& rect, const std::uint8_t* source);
  void writeAll(const std::uint8_t* source) { write({0, 0, width_, height_}, source); }

  // Counts the writes; a renderer remembers the revision it drew.
  std::uint64_t revision() const { return revision_; }
  // What was written after `revision`: empty when nothing; nothing at all when it is too long ago to
  // tell (take the whole texture then).
  std::optional<TexelRect> changesSince(std::uint64_t revision) const;

 private:
  static constexpr std::size_t kRemembered = 16;
  int width_, height_;
  std::uint64_t id_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t revision_ = 0;
  std::array<TexelRect, kRemembered> recent_{};  // recent_[r % kRemembered] was written as revision r
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace engine
