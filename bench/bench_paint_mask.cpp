// The paint mask at the sizes a large canvas reaches: the coverage scan against a plain pass over
// the same buffer, single stamps and a stroke, and texture uploads through the SDL offscreen
// renderer, whole against the rectangle a stroke changes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/storage/assets.h"
#include "game/paintmask/varnel_masking.h"

namespace {

constexpr int kSide = 2048;

// A canvas of kSide x kSide with a picture of opaque pixels, a few of them transparent.
game::VarnelMasking& canvas() {
  static game::VarnelMasking m = [] {
    game::VarnelMasking c;
    c.texWidth = c.texHeight = kSide;
    c.pixels.assign(static_cast<std::size_t>(kSide) * kSide * 4, 0xc0);
    for (std::size_t a = 3; a < c.pixels.size(); a += 4 * 97) c.pixels[a] = 0;
    c.pixelsLength = static_cast<std::int32_t>(c.pixels.size());
    return c;
  }();
  return m;
}

void BM_CoverageAlphaScan(benchmark::State& state) {
  game::VarnelMasking& m = canvas();
  for (auto _ : state) benchmark::DoNotOptimize(m.Coverage());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * m.pixelsLength);
}
BENCHMARK(BM_CoverageAlphaScan)->Unit(benchmark::kMicrosecond);

// What a pass over memory costs: the same buffer summed as 32-bit words.
void BM_PlainWordSum(benchmark::State& state) {
  const game::VarnelMasking& m = canvas();
  const std::size_t words = m.pixels.size() / 4;
  for (auto _ : state) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < words; ++i) {
      std::uint32_t w;
      std::memcpy(&w, m.pixels.data() + i * 4, 4);
      sum += w;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * m.pixelsLength);
}
BENCHMARK(BM_PlainWordSum)->Unit(benchmark::kMicrosecond);

void BM_StampCircle24(benchmark::State& state) {
  game::VarnelMasking& m = canvas();
  m.SetBrushSize(24);
  int x = 100;
  for (auto _ : state) {
    m.DrawCircle(x, 1000);
    x = x < 1900 ? x + 1 : 100;
  }
}
BENCHMARK(BM_StampCircle24)->Unit(benchmark::kNanosecond);

void BM_StampCustom64(benchmark::State& state) {
  game::VarnelMasking& m = canvas();
  m.customBrushWidth = m.customBrushHeight = 64;
  m.customBrushBytes.assign(64 * 64 * 4, 0xff);
  for (std::size_t a = 3; a < m.customBrushBytes.size(); a += 4 * 5) m.customBrushBytes[a] = 0;  // pores
  m.customBrushWidthHalf = 32;
  m.texWidthMinusCustomBrushWidth = kSide - 64;
  m.texHeightMinusCustomBrushHeight = kSide - 64;
  int x = 100;
  for (auto _ : state) {
    m.DrawCustomBrush(x, 1000);
    x = x < 1900 ? x + 1 : 100;
  }
}
BENCHMARK(BM_StampCustom64)->Unit(benchmark::kNanosecond);

void BM_Stroke1000Pixels(benchmark::State& state) {
  game::VarnelMasking& m = canvas();
  m.SetBrushSize(24);
  for (auto _ : state) m.DrawLine(500, 700, 1500, 700);  // 1,001 points, a stamp every 7th
}
BENCHMARK(BM_Stroke1000Pixels)->Unit(benchmark::kMicrosecond);

struct Upload {
  engine::Assets assets{{}};
  std::unique_ptr<engine::Renderer> renderer = engine::createOffscreenRenderer(assets, {});
  engine::TextureRef texture = std::make_shared<engine::Texture>(kSide, kSide);
  Upload() {
    texture->writeAll(canvas().pixels.data());
    renderer->prepareTexture(texture);
  }
};

Upload& upload() {
  static Upload u;
  return u;
}

// One upload of `rect` of the canvas: into the texture, then up to the renderer's copy.
void uploadRect(benchmark::State& state, engine::TexelRect rect) {
  Upload& u = upload();
  const std::uint8_t* source = canvas().pixels.data();
  for (auto _ : state) {
    u.texture->write(rect, source);
    u.renderer->prepareTexture(u.texture);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * rect.w * rect.h * 4);
}

void BM_UploadWhole2048(benchmark::State& state) { uploadRect(state, {0, 0, kSide, kSide}); }
BENCHMARK(BM_UploadWhole2048)->Unit(benchmark::kMicrosecond);

// A frame of normal painting: a size-24 brush moved 20 pixels since the last frame.
void BM_UploadStrokeFrame(benchmark::State& state) { uploadRect(state, {976, 976, 48 + 20, 48}); }
BENCHMARK(BM_UploadStrokeFrame)->Unit(benchmark::kMicrosecond);

// The whole 1,000-pixel stroke at once.
void BM_UploadStroke1000(benchmark::State& state) { uploadRect(state, {476, 676, 1048, 48}); }
BENCHMARK(BM_UploadStroke1000)->Unit(benchmark::kMicrosecond);

}  // namespace
