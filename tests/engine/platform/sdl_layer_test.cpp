/*
 * Checks that an offscreen renderer can start a frame from a kept copy of its unchanged opening
 * without the result looking any different. The fixture draws one scene into whichever renderer it
 * is given and reads screenshots back as images. The first test draws several frames, changes
 * something, and compares the last frame with the same one from a new renderer; the second checks
 * that an opening that is cheap to draw is not kept at all.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_renderer.h"
#include "tests/engine/platform/platform_test_support.h"

namespace {

using engine::Color;
using engine::Rect;

// A frame whose opening (a screen of colour, a large picture, a texture, a dimmer) stays while a
// small square after it moves; `colour` and the texture's pixels are what a case changes.
struct Scene {
  Color colour{0.2f, 0.4f, 0.6f, 1};
  float squareX = 100;
  std::uint8_t texel = 200;
  float picture = 800;
};

class OffscreenLayer : public ::testing::Test {
 protected:
  OffscreenLayer() : assets({platform_test::fixtures()}) {}

  std::unique_ptr<engine::sdl::SdlRenderer> make() {
    auto r = engine::sdl::SdlRenderer::createOffscreen(assets, {});
    EXPECT_NE(r, nullptr);
    return r;
  }
  void draw(engine::sdl::SdlRenderer& r, const Scene& s, const engine::TextureRef& texture) {
    std::vector<std::uint8_t> bytes(4 * 4 * 4, s.texel);
    // Written only when the texture has no revision yet or the texel value differs from the last
    // draw, so that repeated frames leave the opening unchanged; a write counts as a change to it.
    if (texture->revision() == 0 || lastTexel_ != s.texel) texture->writeAll(bytes.data());
    lastTexel_ = s.texel;
    r.beginFrame(Color::rgb(0x202020));
    r.fillRect({0, 0, 1080, 1920}, s.colour);
    r.drawSprite(kQuadrants, {140, 560, s.picture, s.picture}, {1, 1, 1, 1}, {0, 0, 1, 1});
    r.drawTexture(texture, {100, 1500, 300, 300}, {1, 1, 1, 1}, {0, 0, 1, 1});
    // Half-transparent black over the whole screen blends with everything drawn before it, so a
    // stale pixel anywhere beneath would still show in the result.
    r.fillRect({0, 0, 1080, 1920}, {0, 0, 0, 0.5f});
    r.fillRect({s.squareX, 200, 120, 120}, {1, 0.8f, 0, 1});
    r.endFrame();
  }
  engine::RgbaImage shot(engine::sdl::SdlRenderer& r, const char* name) {
    const auto file = dir.path() / name;
    EXPECT_TRUE(r.saveScreenshot(file));
    return engine::readImageFile(file).value_or(engine::RgbaImage{});
  }

  const engine::Sprite kQuadrants{"art/quadrants.svg", {100, 100}};
  platform_test::TempDir dir;
  platform_test::LogCapture log;
  engine::Assets assets;
  std::uint8_t lastTexel_ = 0;
};

TEST_F(OffscreenLayer, FramesStartFromTheKeptOpeningAndShowEveryChangeUnderIt) {
  struct Case {
    const char* what;
    void (*change)(Scene&);
    float firstPicture = 800;  // another size first: the later frames scale the picture from that raster
  };
  const Case cases[] = {
      {"only what follows the opening moves", [](Scene&) {}},
      {"a colour in the opening changes",
       [](Scene& s) {
         s.colour = {0.7f, 0.1f, 0.3f, 1};
       }},
      {"the opening's texture is written", [](Scene& s) { s.texel = 40; }},
      {"the opening's picture is scaled from a raster of another width", [](Scene&) {}, 810},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new renderer for each case, so no kept opening or frame count carries over from the case
    // before.
    auto layered = make();
    ASSERT_NE(layered, nullptr);
    auto texture = std::make_shared<engine::Texture>(4, 4);
    Scene s;
    for (int i = 0; i < 5; ++i) {
      s.squareX = 100.0f + 60.0f * static_cast<float>(i);
      // Only the fourth case differs here: its first frame draws the picture 810 wide, and the
      // next four draw it at 800.
      s.picture = i == 0 ? c.firstPicture : 800;
      draw(*layered, s, texture);
    }
    EXPECT_GE(layered->framesFromLayer(), 2u) << "the unchanged opening is drawn once and kept";
    c.change(s);
    // The square stood at 100, 160, 220, 280 and 340 so far; 700 moves it again, even in the cases
    // whose change does nothing.
    s.squareX = 700;
    draw(*layered, s, texture);
    const auto got = shot(*layered, "layered.png");

    // The same last frame drawn by a renderer that never kept anything.
    auto fresh = make();
    ASSERT_NE(fresh, nullptr);
    auto sameTexture = std::make_shared<engine::Texture>(4, 4);
    // The scene's texel is 200 or 40, so a zero here makes the next draw fill the new texture.
    lastTexel_ = 0;
    draw(*fresh, s, sameTexture);
    EXPECT_EQ(fresh->framesFromLayer(), 0u);
    const auto want = shot(*fresh, "fresh.png");
    ASSERT_EQ(got.pixels.size(), want.pixels.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < got.pixels.size(); ++i) differ += got.pixels[i] != want.pixels[i];
    EXPECT_EQ(differ, 0u) << "pixel for pixel what drawing the frame from nothing gives";
  }
}

TEST_F(OffscreenLayer, ALightOpeningIsNotKept) {
  // A small picture and a square: restoring a whole kept target would cost more than it saves.
  auto r = make();
  ASSERT_NE(r, nullptr);
  for (int i = 0; i < 4; ++i) {
    r->beginFrame(Color::rgb(0x202020));
    r->drawSprite(kQuadrants, {100, 100, 200, 200}, {1, 1, 1, 1}, {0, 0, 1, 1});
    // The square moves one unit a frame, which leaves just the sprite as the unchanged opening:
    // 200 x 200 is about 2% of a 1080 x 1920 screen.
    r->fillRect({400.0f + static_cast<float>(i), 200, 120, 120}, {1, 0.8f, 0, 1});
    r->endFrame();
  }
  EXPECT_EQ(r->layersKept(), 0u);
  EXPECT_EQ(r->framesFromLayer(), 0u);
}

}  // namespace
