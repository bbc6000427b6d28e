/*
 * Checks the path of texel data from bytes or picture files to the screen and into materials. The
 * fixture draws one texture per frame offscreen, saves the frame as an image and reads it back, so
 * the checks see final pixels and not renderer state. Row zero is the bottom row throughout, in
 * the byte arrays, in the textures and in the drawing coordinates. The last test needs no renderer
 * from the fixture: it runs a scene in a harness and looks at what its quads' materials hold after
 * a step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/textured_quad.h"
#include "tests/engine/platform/platform_test_support.h"
#include "tests/harness/harness.h"

namespace {

using platform_test::near;
using platform_test::pixelAt;
using platform_test::rgb;
using platform_test::str;

// A 4 x 2 texture: the bottom row red, the top row blue, except the top-right texel (white).
std::vector<std::uint8_t> rows() {
  // Four bytes per texel, red first and alpha last, all starting at zero, so only the channels
  // that are lit need setting.
  std::vector<std::uint8_t> b(4 * 2 * 4);
  for (int x = 0; x < 4; ++x) {
    // The top row starts after the four texels of the bottom one: for x = 3 the offsets are 12 and
    // 28.
    const std::size_t bottom = static_cast<std::size_t>(x) * 4, top = static_cast<std::size_t>(4 + x) * 4;
    b[bottom] = 255, b[bottom + 3] = 255;
    b[top + 2] = 255, b[top + 3] = 255;
  }
  // Offset 28 already has blue and alpha at 255; adding red and green makes it white.
  b[(4 + 3) * 4] = b[(4 + 3) * 4 + 1] = 255;
  return b;
}

class OffscreenTexture : public ::testing::Test {
 protected:
  OffscreenTexture() : assets({platform_test::fixtures()}) { renderer = engine::createOffscreenRenderer(assets, {}); }
  // A 4 x 2 texture fills 400 x 200 units, so each texel is a 100-unit square: (150, 150) is the
  // middle of the bottom-left one and (450, 250) of the top-right. White as the tint leaves the
  // colours as they are.
  engine::RgbaImage frame(const engine::TextureRef& t) {
    renderer->beginFrame(engine::Color::rgb(0x202020));
    renderer->drawTexture(t, {100, 100, 400, 200}, {1, 1, 1, 1}, {0, 0, 1, 1});
    renderer->endFrame();
    const auto file = dir.path() / "shot.png";
    EXPECT_TRUE(renderer->saveScreenshot(file));
    return engine::readImageFile(file).value_or(engine::RgbaImage{});
  }
  platform_test::TempDir dir;
  platform_test::LogCapture log;
  // Declared before the renderer made from it, so it is destroyed after it.
  engine::Assets assets;
  std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(OffscreenTexture, RowZeroIsDrawnAtTheBottomAndWritesShowOnTheNextFrame) {
  ASSERT_NE(renderer, nullptr);
  auto t = std::make_shared<engine::Texture>(4, 2);
  const auto bytes = rows();
  t->writeAll(bytes.data());
  auto image = frame(t);
  EXPECT_TRUE(near(pixelAt(image, 150, 150), rgb(0xff0000))) << str(pixelAt(image, 150, 150));
  EXPECT_TRUE(near(pixelAt(image, 150, 250), rgb(0x0000ff))) << str(pixelAt(image, 150, 250));
  EXPECT_TRUE(near(pixelAt(image, 450, 250), rgb(0xffffff)))
      << "nearest-neighbour texels: " << str(pixelAt(image, 450, 250));
  EXPECT_TRUE(near(pixelAt(image, 450, 150), rgb(0xff0000)));

  // The bottom-left texel turns green: only it is written, and the picture follows.
  auto changed = bytes;
  changed[0] = 0, changed[1] = 255;
  t->write({0, 0, 1, 1}, changed.data());
  image = frame(t);
  EXPECT_TRUE(near(pixelAt(image, 150, 150), rgb(0x00ff00))) << str(pixelAt(image, 150, 150));
  // The texel to the right, covering x 200 to 300, keeps its red.
  EXPECT_TRUE(near(pixelAt(image, 250, 150), rgb(0xff0000)));
  // Transparent texels show what is behind.
  changed[3] = 0;
  t->write({0, 0, 1, 1}, changed.data());
  image = frame(t);
  EXPECT_TRUE(near(pixelAt(image, 150, 150), rgb(0x202020))) << str(pixelAt(image, 150, 150));
}

TEST_F(OffscreenTexture, APngIsReadAtItsOwnSizeWithItsBottomRowFirst) {
  ASSERT_NE(renderer, nullptr);
  renderer->beginFrame(engine::Color::rgb(0x0000ff));
  renderer->fillRect({0, 0, 1080, 10}, engine::Color::rgb(0xff0000));  // along the bottom
  renderer->endFrame();
  ASSERT_TRUE(renderer->saveScreenshot(dir.path() / "art" / "shot.png"));
  engine::Assets carried({dir.path()});
  // The requested width of 12345 has no effect on a PNG, which keeps its 1080 x 1920.
  engine::TextureRef t = engine::readPicture(carried, "art/shot.png", 12345);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 1080);
  EXPECT_EQ(t->height(), 1920);
  EXPECT_EQ(t->pixel(500, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(t->pixel(500, 1919), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
  EXPECT_EQ(engine::readPicture(carried, "art/missing.png", 10), nullptr);
  EXPECT_TRUE(log->contains(engine::LogLevel::Error, "art/missing.png"));
}

TEST(PictureQuad, APictureIsReadOnceIntoItsMaterialAtTheQuadsWidth) {
  testing_harness::HarnessOptions options;
  options.pictureReader = [](const engine::Assets& a, const std::string& path, int width) {
    return engine::readPicture(a, path, width);
  };
  testing_harness::Harness h(options);
  h.runtime().registerScene("Q", [](engine::Scene& s) {
    auto& o = s.create("Gem");
    // This width is the one the picture is expected to be read at, as the check for 64 below
    // shows.
    o.setSize({64, 64});
    o.add<engine::TexturedQuad>().picture = "art/ui/gem.svg";
    auto& png = s.create("Missing");
    png.add<engine::TexturedQuad>().picture = "art/none.png";
  });
  ASSERT_TRUE(h.start("Q"));
  h.step();
  auto* q = h.find("Gem")->get<engine::TexturedQuad>();
  engine::TextureRef t = q->material().texture("_MainTex");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 64);
  EXPECT_GT(t->pixel(32, 32)[3], 0) << "the gem's middle is drawn";
  EXPECT_EQ(t->pixel(0, 0)[3], 0) << "its corner is not";
  EXPECT_EQ(q->material().texture("_MainTex"), t) << "read once";
  EXPECT_FALSE(q->material().hasProperty("_BumpMap"));
  // A picture that can't be read leaves the texture null and logs an error, while the scene still
  // starts.
  EXPECT_EQ(h.find("Missing")->get<engine::TexturedQuad>()->material().texture("_MainTex"), nullptr);
  EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "art/none.png"));
}

}  // namespace
