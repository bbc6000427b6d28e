/*
 * Checks when the renderer bakes a tint into a raster of its own instead of modulating the sprite
 * on each draw. A colour repeated over a few frames must be baked, a colour that changes every
 * frame must not, and either way the result must look like a single modulated draw from a fresh
 * renderer. The counter tints().baked() tells the two paths apart, since the pictures are meant to
 * agree.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/sdl/sdl_renderer.h"
#include "tests/engine/platform/platform_test_support.h"

namespace {

using engine::Color;

class OffscreenTint : public ::testing::Test {
 protected:
  OffscreenTint() : assets({platform_test::fixtures()}) {}

  std::unique_ptr<engine::sdl::SdlRenderer> make() {
    auto r = engine::sdl::SdlRenderer::createOffscreen(assets, {});
    EXPECT_NE(r, nullptr);
    return r;
  }
  static void draw(engine::sdl::SdlRenderer& r, Color tint) {
    r.beginFrame(Color::rgb(0x202020));
    r.drawSprite(kQuadrants, {100, 100, 400, 400}, tint, {0, 0, 1, 1});
    r.endFrame();
  }
  engine::RgbaImage shot(engine::sdl::SdlRenderer& r) {
    const auto file = dir.path() / "shot.png";
    EXPECT_TRUE(r.saveScreenshot(file));
    return engine::readImageFile(file).value_or(engine::RgbaImage{});
  }
  // The largest difference of any channel between two pictures of the same size.
  static int largestDifference(const engine::RgbaImage& a, const engine::RgbaImage& b) {
    // 256 is more than two 8-bit channels can differ by, so a size mismatch or an empty picture
    // fails every limit used below.
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 256;
    int most = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) most = std::max(most, std::abs(a.pixels[i] - b.pixels[i]));
    return most;
  }
  // What the sprite looks like drawn once with `tint`, modulated by the renderer.
  engine::RgbaImage modulated(Color tint) {
    auto r = make();
    draw(*r, tint);
    // One frame is too few to bake, which makes this picture a fair reference for the baked ones.
    EXPECT_EQ(r->tints().baked(), 0u);
    return shot(*r);
  }

  static inline const engine::Sprite kQuadrants{"art/quadrants.svg", {100, 100}};
  platform_test::TempDir dir;
  platform_test::LogCapture log;
  engine::Assets assets;
};

TEST_F(OffscreenTint, ASteadyTintIsBakedAndEachColourGetsItsOwn) {
  const Color lilac{0.85f, 0.78f, 1.0f, 1.0f}, halfPink{1.0f, 0.5f, 0.7f, 0.6f};
  auto r = make();
  ASSERT_NE(r, nullptr);
  for (int i = 0; i < 4; ++i) draw(*r, lilac);
  EXPECT_EQ(r->tints().baked(), 1u) << "the same colour for a few frames is baked";
  // The software blitters round a blend a level apart at most.
  EXPECT_LE(largestDifference(shot(*r), modulated(lilac)), 2);

  draw(*r, halfPink);
  EXPECT_LE(largestDifference(shot(*r), modulated(halfPink)), 2) << "another colour is not served the lilac raster";
  // With the draw above this makes four frames of the second colour, as many as lilac had. The
  // count reaches 2 because it includes lilac's raster.
  for (int i = 0; i < 3; ++i) draw(*r, halfPink);
  EXPECT_EQ(r->tints().baked(), 2u);
  EXPECT_LE(largestDifference(shot(*r), modulated(halfPink)), 2);
}

TEST_F(OffscreenTint, AFadeKeepsModulating) {
  auto r = make();
  ASSERT_NE(r, nullptr);
  // Alpha runs from 0.1 to 1.0 and no two frames share a tint, so none is steady enough to bake.
  for (int i = 1; i <= 10; ++i) draw(*r, {1, 1, 1, static_cast<float>(i) / 10.0f});
  EXPECT_EQ(r->tints().baked(), 0u);
  EXPECT_EQ(largestDifference(shot(*r), modulated({1, 1, 1, 1})), 0) << "the fade's last step, white, is drawn as is";
}

}  // namespace
