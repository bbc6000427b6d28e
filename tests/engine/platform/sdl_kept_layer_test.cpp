/*
 * Checks a layer that copies a drawn render target along with a record about it, and later puts
 * that copy back. The fixture draws through a software renderer into a plain memory surface, so
 * pixels can be read straight from it. One test keeps a picture, paints over it and restores it;
 * the other asks whether a kept layer still fits a given target, clear colour and area.
 */
#include "engine/platform/sdl/kept_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::sdl::KeptLayer;
using engine::sdl::RendererPtr;
using engine::sdl::SurfacePtr;

class KeptLayerTest : public ::testing::Test {
 protected:
  KeptLayerTest()
      : target(SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGB888)),
        renderer(SDL_CreateSoftwareRenderer(target.get())) {}

  void fill(const SDL_Rect& r, Uint8 red) {
    SDL_SetRenderDrawColor(renderer.get(), red, 0, 0, 255);
    SDL_RenderFillRect(renderer.get(), &r);
  }
  Uint32 pixel(int x, int y) const {
    // The pitch counts bytes per row, and dividing by four turns it into 32-bit pixels: at a pitch
    // of 256, pixel(10, 10) reads entry 10 * 256 / 4 + 10 = 650.
    return static_cast<const Uint32*>(target->pixels)[static_cast<std::ptrdiff_t>(y) * target->pitch / 4 + x];
  }

  // Declared before the renderer, which is built on this surface and so must be made after it and
  // destroyed before it.
  SurfacePtr target;
  RendererPtr renderer;
  const Color clear = Color::rgb(0x202020);
  const SDL_Rect area{0, 0, 64, 48};
  const std::vector<int> widths{0, 120, 0};
  const std::vector<std::string> keys{"", "", "Play"};
};

TEST_F(KeptLayerTest, RestoresTheTargetAsItWasKeptWithItsRecord) {
  ASSERT_TRUE(target && renderer);
  KeptLayer layer;
  EXPECT_EQ(layer.length(), 0u);
  EXPECT_FALSE(layer.fits(*target, clear, area)) << "nothing kept yet";

  fill(area, 10);
  fill({8, 8, 16, 16}, 200);
  layer.keep(renderer.get(), *target,
             {.length = 3, .clear = clear, .area = area, .exact = true, .rasterWidths = widths, .textKeys = keys});
  EXPECT_EQ(layer.length(), 3u);
  EXPECT_TRUE(layer.exact());
  EXPECT_EQ(layer.rasterWidths(), widths);
  EXPECT_EQ(layer.textKeys(), keys);
  EXPECT_EQ(layer.timesKept(), 1u);
  const Uint32 square = pixel(10, 10), ground = pixel(40, 40);
  ASSERT_NE(square, ground);

  fill(area, 90);
  // The renderer queues its commands, so without a flush the direct read below could still see the
  // old pixels.
  SDL_RenderFlush(renderer.get());
  ASSERT_NE(pixel(10, 10), square);
  layer.restore(renderer.get(), *target, area);
  EXPECT_EQ(pixel(10, 10), square);
  EXPECT_EQ(pixel(40, 40), ground);
  EXPECT_EQ(layer.timesRestored(), 1u);

  layer.drop();
  EXPECT_EQ(layer.length(), 0u);
}

TEST_F(KeptLayerTest, FitsOnlyTheTargetClearAndAreaItWasKeptFor) {
  ASSERT_TRUE(target && renderer);
  KeptLayer layer;
  layer.keep(renderer.get(), *target, {.length = 1, .clear = clear, .area = area});
  // Only the height differs from the fixture's surface, so its case turns on size alone.
  SurfacePtr larger(SDL_CreateRGBSurfaceWithFormat(0, 64, 96, 32, SDL_PIXELFORMAT_RGB888));
  ASSERT_TRUE(larger);
  struct Case {
    const char* what;
    const SDL_Surface& target;
    Color clear;
    SDL_Rect area;
    bool fits;
  };
  const Case cases[] = {
      {"the same", *target, clear, area, true},
      {"another clear colour", *target, Color::rgb(0x202021), area, false},
      {"the design area moved", *target, clear, {1, 0, 64, 48}, false},
      {"the design area resized", *target, clear, {0, 0, 64, 47}, false},
      {"a target of another size", *larger, clear, area, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(layer.fits(c.target, c.clear, c.area), c.fits);
  }
}

}  // namespace
