// What the picture cache lets go and what it keeps: a screen change frees what only the old screen
// drew, made-ahead pictures stay within the budget, sizes passed through go once one size holds,
// a wider kept raster stands in for a picture until it has its own.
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
         "<rect width=\"1080\" height=\"1920\" fill=\"rgb(" +
         colour +
         ",90,160)\"/>"
         "<circle cx=\"540\" cy=\"960\" r=\"" +
         std::to_string(200 + n * 40) + "\" fill=\"#FFD9EA\"/></svg>\n";
}

class PictureMemory : public ::testing::Test {
 protected:
  PictureMemory() {
    std::filesystem::create_directories(dir.path() / "art");
    std::ofstream(dir.path() / "art" / "poster.svg") << platform_test::poster();
    for (int n = 0; n < 7; ++n)
      std::ofstream(dir.path() / "art" / ("screen" + std::to_string(n) + ".svg")) << screenPicture(n);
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
  // What is made ahead is made off the frame and taken in by a later one.
  engine::finishSettling(*renderer);
  renderer->beginFrame(Color::rgb(0x202020));
  draw(poster, kFullScreen);
  draw(badge, {100, 100, 300, 300});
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
  EXPECT_LE(stats().textureBytes, old.textureBytes - 1080u * 1920u * 4u)
      << "the poster only the old screen drew is freed";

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
  for (int n = 1; n < 7; ++n)
    renderer->prepareSprite({"art/screen" + std::to_string(n) + ".svg", {1080, 1920}}, {1080, 1920});
  renderer->endFrame();
  EXPECT_EQ(stats().rasterisations, 1u) << "what is made ahead is made off the frame";
  engine::finishSettling(*renderer);
  renderer->beginFrame(Color::rgb(0x202020));
  draw(shown, kFullScreen);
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
  for (int i = 0; i < 6; ++i) frame(420);  // held long enough for a raster of its own, made off the frame
  engine::finishSettling(*renderer);
  frame(420);
  ASSERT_EQ(stats().rasterisations, 2u);
  ASSERT_GT(stats().textureBytes, one);
  for (int i = 0; i < 400; ++i) frame(300);
  EXPECT_EQ(stats().rasterisations, 2u) << "the first size was drawn from its own raster all along";
  EXPECT_EQ(stats().textureBytes, one) << "the larger size is gone";
}

TEST_F(PictureMemory, AWiderKeptRasterStandsInUntilThePictureHasItsOwnAndAScreenshotIsExact) {
  constexpr Rect kHalf{0, 0, 540, 960};
  // Kept rasters of the poster at the half width.
  auto keptHalves = [&] {
    std::size_t n = 0;
    for (const auto& file : std::filesystem::directory_iterator(dir.path() / "kept"))
      if (file.path().filename().string().ends_with("-540.qoi")) ++n;
    return n;
  };
  // Sized for a half-size screen, as a window half the design size asks for its pictures.
  const Sprite half{"art/poster.svg", {540, 960}};
  auto frame = [&](engine::Renderer& r, const Rect& at) {
    r.beginFrame(Color::rgb(0x202020));
    r.drawSprite(half, at, kWhite, kWhole);
    r.endFrame();
  };
  auto shotOf = [&](engine::Renderer& r, const std::string& name) {
    EXPECT_TRUE(r.saveScreenshot(dir.path() / name));
    auto image = engine::readImageFile(dir.path() / name);
    return image ? *image : engine::RgbaImage{};
  };
  // What the half-width poster looks like, from a renderer that keeps nothing.
  engine::RgbaImage exact;
  {
    auto plain = engine::createOffscreenRenderer(assets, {});
    ASSERT_NE(plain, nullptr);
    frame(*plain, kHalf);
    exact = shotOf(*plain, "exact.png");
  }
  // A launch on a screen twice as wide keeps the full-width raster.
  frame(*renderer, kFullScreen);
  ASSERT_EQ(keptHalves(), 0u);

  engine::RendererOptions options;
  options.rasterFolder = dir.path() / "kept";
  for (const bool screenshotFirst : {true, false}) {
    SCOPED_TRACE(screenshotFirst ? "a screenshot while the stand-in is drawn" : "the size holds");
    for (const auto& file : std::filesystem::directory_iterator(dir.path() / "kept"))
      if (file.path().filename().string().ends_with("-540.qoi")) std::filesystem::remove(file.path());
    auto later = engine::createOffscreenRenderer(assets, options);
    ASSERT_NE(later, nullptr);
    frame(*later, kHalf);
    engine::SpriteStats s = engine::spriteStats(*later);
    EXPECT_EQ(s.rasterisations, 1u);
    EXPECT_EQ(s.storedRasters, 1u) << "the wider kept raster is read back, not rasterised";
    EXPECT_EQ(keptHalves(), 0u) << "nothing was made at the width shown yet";
    if (screenshotFirst) {
      EXPECT_TRUE(shotOf(*later, "between.png").pixels == exact.pixels)
          << "a screenshot is drawn from the exact raster";
    } else {
      for (int i = 0; i < 4; ++i) frame(*later, kHalf);
      engine::finishSettling(*later);  // made off the frame, drawn from the next one
      frame(*later, kHalf);
    }
    s = engine::spriteStats(*later);
    EXPECT_EQ(s.rasterisations, 2u);
    EXPECT_EQ(s.storedRasters, 1u) << "the exact raster is rasterised, as none was kept";
    EXPECT_EQ(keptHalves(), 1u) << "and kept for the next launch";
    EXPECT_LE(s.textureBytes, 540u * 960u * 4u) << "the stand-in is freed once the exact raster is drawn";
    frame(*later, kHalf);
    EXPECT_EQ(engine::spriteStats(*later).rasterisations, 2u) << "the exact raster is drawn from now on";
    EXPECT_TRUE(shotOf(*later, "after.png").pixels == exact.pixels);
  }
  EXPECT_FALSE(log.hasLevel(engine::LogLevel::Warning));
}

}  // namespace

namespace {

// A 540 x 960 window draws a quarter of the design's pixels: pictures it has not used for five
// seconds are kept only up to a quarter of the budget, while those in use all stay.
TEST_F(PictureMemory, ASmallWindowKeepsIdlePicturesOnlyToItsShareOfTheBudget) {
  engine::RendererOptions options;
  options.rasterFolder = dir.path() / "kept-small";
  const auto small = engine::createOffscreenRenderer(assets, options, 540, 960);
  ASSERT_NE(small, nullptr);
  const auto held = [&] { return engine::spriteStats(*small).textureBytes; };
  const auto screen = [](int n) { return Sprite{"art/screen" + std::to_string(n) + ".svg", {1080, 1920}}; };
  const auto frame = [&](std::initializer_list<int> shown) {
    small->beginFrame(Color::rgb(0x202020));
    for (int n : shown) small->drawSprite(screen(n), kFullScreen, kWhite, kWhole);
    small->endFrame();
  };
  constexpr std::size_t kOneScreen = 540u * 960u * 4u;
  constexpr std::size_t kShare = (40u << 20) / 4;  // the renderer's picture budget, a quarter of it
  // Seven screens in use at once (14 MiB, within the whole budget): all stay, none is made again.
  for (int i = 0; i < 90; ++i) frame({0, 1, 2, 3, 4, 5, 6});
  EXPECT_EQ(held(), 7 * kOneScreen);
  EXPECT_EQ(engine::spriteStats(*small).rasterisations, 7u);
  // Then only the last is drawn: five seconds later the six idle ones have gone down to the share.
  for (int i = 0; i < 290; ++i) frame({6});
  EXPECT_EQ(held(), 7 * kOneScreen) << "what was drawn within five seconds stays";
  for (int i = 0; i < 20; ++i) frame({6});
  EXPECT_LE(held(), kShare);
  EXPECT_GE(held(), kShare - kOneScreen) << "idle pictures go only as far as the share";
  EXPECT_EQ(engine::spriteStats(*small).rasterisations, 7u) << "the one in use was never made again";

  // At the design size the share is the whole budget: idle screens within it all stay.
  for (int i = 0; i < 2; ++i) {
    renderer->beginFrame(Color::rgb(0x202020));
    for (int n : {0, 1, 2, 3}) draw(screen(n), kFullScreen);
    renderer->endFrame();
  }
  const std::size_t designHeld = stats().textureBytes;
  for (int i = 0; i < 320; ++i) {
    renderer->beginFrame(Color::rgb(0x202020));
    draw(screen(3), kFullScreen);
    renderer->endFrame();
  }
  EXPECT_EQ(designHeld, 4 * 4 * kOneScreen);
  EXPECT_EQ(stats().textureBytes, designHeld);
}

}  // namespace
