// What the picture cache lets go and what it keeps: a screen change frees what only the old screen
// drew, made-ahead pictures stay within the budget, sizes passed through go once one size holds.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/sdl/sdl_platform.h"
#include "tests/engine/platform/platform_test_support.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Sprite;

constexpr Rect kWhole{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Rect kFullScreen{0, 0, 1080, 1920};

// A full-screen opaque picture in its own colour, so each is a raster of its own.
std::string screenPicture(int n) {
  const std::string colour = std::to_string(40 + n * 25);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1080\" height=\"1920\" viewBox=\"0 0 1080 1920\">"
         "<rect width=\"1080\" height=\"1920\" fill=\"rgb(" + colour + ",90,160)\"/>"
         "<circle cx=\"540\" cy=\"960\" r=\"" + std::to_string(200 + n * 40) + "\" fill=\"#FFD9EA\"/></svg>\n";
}

class PictureMemory : public ::testing::Test {
 protected:
  PictureMemory() {
    std::filesystem::create_directories(dir.path() / "art");
    std::ofstream(dir.path() / "art" / "poster.svg") << platform_test::poster();
    for (int n = 0; n < 7; ++n) std::ofstream(dir.path() / "art" / ("screen" + std::to_string(n) + ".svg")) << screenPicture(n);
    std::ofstream(dir.path() / "art" / "badge.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"300\"><circle cx=\"150\" cy=\"150\" "
           "r=\"140\" fill=\"#C75AB4\" stroke=\"#6E2E9E\" stroke-width=\"12\"/></svg>\n";
    engine::RendererOptions options;
    options.rasterFolder = dir.path() / "kept";
    renderer = engine::createOffscreenRenderer(assets, options);
  }
  void SetUp() override { ASSERT_NE(renderer, nullptr); }

  engine::SpriteStats stats() const { return engine::spriteStats(*renderer); }
  void draw(const Sprite& s, const Rect& at) { renderer->drawSprite(s, at, kWhite, kWhole); }
  engine::RgbaImage shot(const std::string& name) {
    const auto file = dir.path() / name;
    EXPECT_TRUE(renderer->saveScreenshot(file));
    auto image = engine::readImageFile(file);
    return image ? *image : engine::RgbaImage{};
  }

  platform_test::TempDir dir;
  platform_test::LogCapture log;
  engine::Assets assets{{dir.path()}};
  std::unique_ptr<engine::Renderer> renderer;
  const Sprite poster{"art/poster.svg", {1080, 1920}};
  const Sprite badge{"art/badge.svg", {300, 300}};
  const Sprite zooming{"art/badge.svg", {300, 300}, 2.0f};
};

TEST_F(PictureMemory, ASceneChangeFreesWhatOnlyTheOldScreenDrewAndBringsItBackAsItWas) {
  // The old screen: a full-screen poster and a badge; the next one's zooming badge is made ahead.
  renderer->beginFrame(Color::rgb(0x202020));
  draw(poster, kFullScreen);
  draw(badge, {100, 100, 300, 300});
  renderer->prepareSprite(zooming, {300, 300});
  renderer->endFrame();
  const engine::RgbaImage before = shot("before.png");
  const engine::SpriteStats old = stats();
  ASSERT_EQ(old.rasterisations, 3u);
  ASSERT_GT(old.textureBytes, 1080u * 1920u * 4u);

  // The new screen's first frame draws the badge as before and the zooming one made for it.
  renderer->sceneChanged();
  renderer->beginFrame(Color::rgb(0x202020));
  draw(badge, {100, 100, 300, 300});
  draw(zooming, {400, 400, 450, 450});
  renderer->endFrame();
  EXPECT_EQ(stats().rasterisations, old.rasterisations) << "what it draws was there: nothing made";
  EXPECT_LE(stats().textureBytes, old.textureBytes - 1080u * 1920u * 4u) << "the poster only the old screen drew is freed";

  // Back on a screen with the poster: it comes from its kept copy, drawn exactly as before.
  renderer->sceneChanged();
  renderer->beginFrame(Color::rgb(0x202020));
  draw(poster, kFullScreen);
  draw(badge, {100, 100, 300, 300});
  renderer->endFrame();
  EXPECT_EQ(stats().rasterisations, old.rasterisations + 1);
  EXPECT_EQ(stats().storedRasters, old.storedRasters + 1) << "read back, not rasterised again";
  EXPECT_TRUE(shot("after.png").pixels == before.pixels);
  EXPECT_FALSE(log.hasLevel(engine::LogLevel::Warning));
}

TEST_F(PictureMemory, PicturesMadeAheadStayWithinTheBudgetAndNeverPushOutWhatIsDrawn) {
  const Sprite shown{"art/screen0.svg", {1080, 1920}};
  renderer->beginFrame(Color::rgb(0x202020));
  draw(shown, kFullScreen);
  for (int n = 1; n < 7; ++n) renderer->prepareSprite({"art/screen" + std::to_string(n) + ".svg", {1080, 1920}}, {1080, 1920});
  renderer->endFrame();
  const std::uint64_t made = stats().rasterisations - 1;
  EXPECT_GE(made, 1u);
  EXPECT_LT(made, 6u) << "six full screens ahead do not fit beside the one shown";

  // Those made were kept: the shown one and each made ahead draw without making anything.
  for (std::uint64_t n = 1; n <= made; ++n) {
    renderer->beginFrame(Color::rgb(0x202020));
    draw(shown, kFullScreen);
    draw({"art/screen" + std::to_string(n) + ".svg", {1080, 1920}}, {0, 0, 540, 960});
    renderer->endFrame();
  }
  EXPECT_EQ(stats().rasterisations, made + 1);
}

TEST_F(PictureMemory, SizesPassedThroughAreFreedOnceThePictureHoldsOneSizeAgain) {
  auto frame = [&](float side) {
    renderer->beginFrame(Color::rgb(0x202020));
    draw(badge, {100, 100, side, side});
    renderer->endFrame();
  };
  frame(300);
  const std::size_t one = stats().textureBytes;
  for (int i = 0; i < 6; ++i) frame(420);  // held long enough for a raster of its own
  ASSERT_EQ(stats().rasterisations, 2u);
  ASSERT_GT(stats().textureBytes, one);
  for (int i = 0; i < 400; ++i) frame(300);
  EXPECT_EQ(stats().rasterisations, 2u) << "the first size was drawn from its own raster all along";
  EXPECT_EQ(stats().textureBytes, one) << "the larger size is gone";
}

}  // namespace
