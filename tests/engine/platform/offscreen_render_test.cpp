/*
 * Draws with the offscreen renderer, saves what it shows as a PNG and checks the pixels read back
 * from that file. Most tests go through begin, some draw calls and finish, and probe points given
 * in design space, 1080 by 1920 with y pointing up. Others compare two renderers pixel by pixel,
 * or read the sprite counters to see when a picture was rasterised. A raster is kept between
 * frames, so what a renderer drew earlier affects the next one, and tests that need a cold start
 * create their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/platform/sdl/sdl_platform.h"
#include "tests/engine/platform/platform_test_support.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::TextAlign;
using engine::TextStyle;
using engine::TextVAlign;
using platform_test::near;
using platform_test::pixelAt;
using platform_test::rgb;
using platform_test::Rgb;
using platform_test::str;

// Texture coordinates of a complete picture. They run from 0 to 1 with the origin at the lower
// left, like the design space.
constexpr Rect kWhole{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};
// The same colour that begin clears to. The search for inked pixels treats anything else as drawn,
// so the two must stay equal.
const Rgb kBackground = rgb(0x202020);

// The quadrants fixture: red top-left, green top-right, blue bottom-left, white bottom-right.
const engine::Sprite kQuadrants{"art/quadrants.svg", {100, 100}};

class OffscreenRender : public ::testing::Test {
 protected:
  OffscreenRender() : assets({platform_test::fixtures()}), renderer(engine::createOffscreenRenderer(assets, {})) {}

  // Checked here and not in the constructor, because a fatal assertion returns from its function
  // and a constructor cannot use one.
  void SetUp() override { ASSERT_NE(renderer, nullptr) << "the offscreen renderer needs no display"; }

  void begin() { renderer->beginFrame(Color::rgb(0x202020)); }
  // Ends the frame and takes the picture through the file, so the PNG writing is tested along with
  // the drawing. The checks are non-fatal because the method returns a value; after a failure the
  // caller gets an empty image.
  engine::RgbaImage finish() {
    renderer->endFrame();
    const auto file = dir.path() / "shot.png";
    EXPECT_TRUE(renderer->saveScreenshot(file));
    auto image = engine::readImageFile(file);
    EXPECT_TRUE(image.has_value());
    return image ? *image : engine::RgbaImage{};
  }
  // Bounds (design space) of the pixels that differ from the background inside `area`.
  Rect inked(const engine::RgbaImage& image, const Rect& area) {
    // The box starts inside out, so the first differing pixel sets all four sides. A pixel covers
    // a full unit, hence the + 1: a single one at (10, 20) gives {10, 20, 1, 1}. If x1 is still
    // negative at the end, nothing was found and the result is an empty rectangle.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1, y1 = -1;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y)
      for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x)
        if (!near(pixelAt(image, static_cast<float>(x), static_cast<float>(y)), kBackground, 8)) {
          x0 = std::min(x0, static_cast<float>(x));
          y0 = std::min(y0, static_cast<float>(y));
          x1 = std::max(x1, static_cast<float>(x + 1));
          y1 = std::max(y1, static_cast<float>(y + 1));
        }
    return x1 < 0 ? Rect{} : Rect{x0, y0, x1 - x0, y1 - y0};
  }

  platform_test::TempDir dir;
  platform_test::LogCapture log;
  // Members are built in this order and destroyed in reverse. The renderer is created from the
  // assets, so they have to come before it, and the log capture stands earlier still so that it
  // also sees messages from the renderer's creation.
  engine::Assets assets;
  std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(OffscreenRender, ScreenshotIsDesignSizedWithYPointingUp) {
  begin();
  renderer->fillRect({0, 0, 1080, 100}, Color::rgb(0xff0000));      // along the bottom
  renderer->fillRect({980, 1820, 100, 100}, Color::rgb(0x00ff00));  // top-right corner
  const auto image = finish();
  ASSERT_EQ(image.width, 1080);
  ASSERT_EQ(image.height, 1920);
  // The image's own rows count from the top, so design y = 0 is row 1919. This reads the row
  // directly, without pixelAt, to pin down that flip.
  EXPECT_TRUE(near(Rgb{image.at(540, 1919)[0], image.at(540, 1919)[1], image.at(540, 1919)[2]}, rgb(0xff0000)))
      << "y = 0 is the bottom row of the picture";
  EXPECT_TRUE(near(pixelAt(image, 540, 50), rgb(0xff0000)));
  EXPECT_TRUE(near(pixelAt(image, 540, 101), kBackground));
  EXPECT_TRUE(near(pixelAt(image, 1030, 1870), rgb(0x00ff00)));
  EXPECT_TRUE(near(pixelAt(image, 970, 1870), kBackground));
  EXPECT_TRUE(near(pixelAt(image, 5, 1915), kBackground));
}

TEST_F(OffscreenRender, TheShownFrameIsReadBackAtOnceAndWrittenWholeLaterOrNotAtAll) {
  begin();
  renderer->fillRect({0, 0, 1080, 100}, Color::rgb(0xff0000));
  renderer->endFrame();
  const auto file = dir.path() / "photo.png";
  // Takes the pixels now and leaves the encoding and the file to the returned job. The green frame
  // drawn below must therefore not show up in the file.
  auto write = renderer->shownFrameWriter(file);
  ASSERT_TRUE(write);
  // What the job writes is what was shown when it was asked for, whatever is drawn since.
  begin();
  renderer->fillRect({0, 0, 1080, 1920}, Color::rgb(0x00ff00));
  renderer->endFrame();
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is encoded until the job runs";
  std::string error;
  // The job runs away from the renderer's thread, as slow file work would. Its error text is
  // written there and read only after the join.
  std::thread worker([&] { error = write(); });
  worker.join();
  EXPECT_EQ(error, "");
  const auto image = engine::readImageFile(file);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, 1080);
  ASSERT_EQ(image->height, 1920);
  EXPECT_TRUE(near(pixelAt(*image, 540, 50), rgb(0xff0000)));
  EXPECT_TRUE(near(pixelAt(*image, 540, 1000), kBackground));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "photo.png.part")) << "the partial file is renamed, not left";

  // A file where its folder should be: the job says why, and leaves no file behind.
  { std::ofstream(dir.path() / "blocked") << "x"; }
  auto blocked = renderer->shownFrameWriter(dir.path() / "blocked" / "photo.png");
  // A bad path does not stop the job from being made. The failure comes out as text when the job
  // is run.
  ASSERT_TRUE(blocked);
  EXPECT_NE(blocked(), "");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "blocked" / "photo.png"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "blocked" / "photo.png.part"));
}

TEST_F(OffscreenRender, SpritesKeepTheirOrientationAndUvCropsFromTheLowerLeft) {
  begin();
  renderer->drawSprite(kQuadrants, {100, 1000, 400, 400}, kWhite, kWhole);
  // The lower-left quarter of the picture (blue) stretched over a whole box.
  renderer->drawSprite(kQuadrants, {600, 1000, 200, 200}, kWhite, {0, 0, 0.5f, 0.5f});
  // The right half (green over white), as a fill bar shows part of its picture.
  renderer->drawSprite(kQuadrants, {600, 500, 100, 200}, kWhite, {0.5f, 0, 0.5f, 1});
  const auto image = finish();

  struct Probe {
    float x, y;
    unsigned colour;
  };
  // The whole picture fills 100..500 by 1000..1400, so its quadrants meet at (300, 1200) and the
  // first four probes fall one in each. The next three lie near two corners and at the centre of
  // the cropped box, which must be blue throughout. The last two check that the bar has green
  // above white.
  const Probe probes[] = {
      {200, 1300, 0xff0000}, {400, 1300, 0x00ff00}, {200, 1100, 0x0000ff}, {400, 1100, 0xffffff}, {610, 1010, 0x0000ff},
      {790, 1190, 0x0000ff}, {700, 1100, 0x0000ff}, {650, 650, 0x00ff00},  {650, 550, 0xffffff},
  };
  for (const Probe& p : probes)
    EXPECT_TRUE(near(pixelAt(image, p.x, p.y), rgb(p.colour), 6))
        << "at " << p.x << "," << p.y << " got " << str(pixelAt(image, p.x, p.y));
  EXPECT_TRUE(near(pixelAt(image, 50, 1200), kBackground));
  EXPECT_TRUE(near(pixelAt(image, 720, 600), kBackground)) << "the cropped bar is only as wide as its box";
}

TEST_F(OffscreenRender, TintMultipliesColourAndItsAlphaBlends) {
  begin();
  renderer->fillRect({0, 0, 1080, 1920}, Color::rgb(0x000000));
  // Each channel is multiplied: white turns into (255, 128, 0), red keeps its full red, and blue
  // turns black because the tint has no blue.
  renderer->drawSprite(kQuadrants, {0, 0, 400, 400}, Color{1, 0.5f, 0, 1}, kWhole);
  renderer->drawSprite(kQuadrants, {500, 0, 400, 400}, Color{1, 1, 1, 0.5f}, kWhole);
  // Over black, a quarter of 255 is about 64, or 0x40. In the same way the half-transparent sprite
  // above gives 0x80 where it is white.
  renderer->fillRect({0, 1000, 200, 200}, Color{1, 1, 1, 0.25f});
  const auto image = finish();
  EXPECT_TRUE(near(pixelAt(image, 300, 100), rgb(0xff8000), 4)) << str(pixelAt(image, 300, 100));  // white * tint
  EXPECT_TRUE(near(pixelAt(image, 100, 300), rgb(0xff0000), 4)) << str(pixelAt(image, 100, 300));  // red * tint
  EXPECT_TRUE(near(pixelAt(image, 100, 100), rgb(0x000000), 4)) << str(pixelAt(image, 100, 100));  // blue * tint
  EXPECT_TRUE(near(pixelAt(image, 800, 100), rgb(0x808080), 4)) << str(pixelAt(image, 800, 100));  // half white
  EXPECT_TRUE(near(pixelAt(image, 100, 1100), rgb(0x404040), 4)) << str(pixelAt(image, 100, 1100));
}

TEST_F(OffscreenRender, NestedClipsIntersectAndPoppingRestoresTheOuterOne) {
  const Rgb red = rgb(0xff0000), blue = rgb(0x0000ff), green = rgb(0x00ff00);
  begin();
  // The two clips span 100..500 and 300..700 on both axes, so drawing is limited to the 300..500
  // they share.
  renderer->pushClip({100, 100, 400, 400});
  renderer->pushClip({300, 300, 400, 400});
  renderer->fillRect({0, 0, 1080, 1920}, Color::rgb(0xff0000));  // only 300..500 both ways
  renderer->popClip();
  // With the inner clip gone, the outer one cuts this strip to x 100..150 and y 100..500. The
  // probes at x = 120 look inside it, below it and above it.
  renderer->fillRect({0, 0, 150, 1920}, Color::rgb(0x0000ff));  // back to the outer clip
  renderer->popClip();
  renderer->fillRect({900, 0, 180, 200}, Color::rgb(0x00ff00));  // unclipped again
  // An empty clip must stay in force as a clip. A renderer that took zero width to mean no clip
  // would cover the whole picture in white.
  renderer->pushClip({600, 600, 0, 100});                        // empty: draws nothing at all
  renderer->fillRect({0, 0, 1080, 1920}, Color::rgb(0xffffff));
  renderer->popClip();
  const auto image = finish();

  EXPECT_TRUE(near(pixelAt(image, 400, 400), red));
  EXPECT_TRUE(near(pixelAt(image, 350, 499), red));
  EXPECT_TRUE(near(pixelAt(image, 600, 400), kBackground)) << "outside the outer clip";
  EXPECT_TRUE(near(pixelAt(image, 250, 250), kBackground)) << "outside the inner clip";
  EXPECT_TRUE(near(pixelAt(image, 120, 300), blue));
  EXPECT_TRUE(near(pixelAt(image, 120, 50), kBackground));
  EXPECT_TRUE(near(pixelAt(image, 120, 700), kBackground));
  EXPECT_TRUE(near(pixelAt(image, 1000, 100), green));
  EXPECT_TRUE(near(pixelAt(image, 800, 1500), kBackground)) << "an empty clip is not the same as no clip";
}

TEST_F(OffscreenRender, TextIsDrawnInsideItsBoxAtTheAskedAlignment) {
  const Rect box{100, 800, 880, 300};
  struct Case {
    TextAlign align;
    TextVAlign valign;
    bool nearLeft, nearRight, nearTop, nearBottom;
  };
  const Case cases[] = {
      {TextAlign::Left, TextVAlign::Top, true, false, true, false},
      {TextAlign::Right, TextVAlign::Bottom, false, true, false, true},
      {TextAlign::Center, TextVAlign::Middle, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "align " << static_cast<int>(c.align) << " valign "
                                    << static_cast<int>(c.valign));
    TextStyle style;
    style.size = 64;
    style.color = Color::rgb(0xffff00);
    style.align = c.align;
    style.valign = c.valign;
    begin();
    renderer->drawText("Glam", box, style);
    const auto image = finish();
    const Rect ink = inked(image, {0, 0, 1080, 1920});
    // Fatal, because an empty rectangle would make the distances below meaningless.
    ASSERT_GT(ink.w, 40) << "the text drew something";
    // One unit of slack on each side allows for smoothed glyph edges.
    EXPECT_GE(ink.x, box.x - 1);
    EXPECT_LE(ink.x + ink.w, box.x + box.w + 1);
    EXPECT_GE(ink.y, box.y - 1);
    EXPECT_LE(ink.y + ink.h, box.y + box.h + 1);
    // Each line compares a yes or no with the expected one, so it fails both when the text is not
    // at the edge it should touch and when it touches one it should not. The vertical limit is
    // wider, since glyphs do not fill the full height of their line.
    EXPECT_EQ(ink.x - box.x < 20, c.nearLeft) << ink.x;
    EXPECT_EQ(box.x + box.w - (ink.x + ink.w) < 20, c.nearRight) << ink.x + ink.w;
    EXPECT_EQ(box.y + box.h - (ink.y + ink.h) < 30, c.nearTop) << ink.y + ink.h;
    EXPECT_EQ(ink.y - box.y < 30, c.nearBottom) << ink.y;
    // Centring is checked to the pixel only across: the letters do not sit evenly within the line
    // height, so the ink is off centre vertically.
    if (c.align == TextAlign::Center) {
      EXPECT_NEAR(ink.x + ink.w / 2, box.x + box.w / 2, 6);
    }
    // Coloured by the style.
    bool yellow = false;
    // Glyph edges are blended with the background, so one pixel close to the full colour is
    // enough. Both loops stop as soon as it is found.
    for (float x = ink.x; x < ink.x + ink.w && !yellow; ++x)
      for (float y = ink.y; y < ink.y + ink.h && !yellow; ++y) yellow = near(pixelAt(image, x, y), rgb(0xffff00), 10);
    EXPECT_TRUE(yellow);
  }
}

TEST_F(OffscreenRender, WrappedTextBreaksIntoLinesThatFitTheBoxAndMeasureMatchesTheDrawing) {
  TextStyle style;
  style.size = 48;
  style.align = TextAlign::Left;
  style.valign = TextVAlign::Top;
  const engine::Vec2 oneLine = renderer->measureText("Glam", style);
  EXPECT_GT(oneLine.x, 48);
  EXPECT_GT(oneLine.y, 48 * 0.9f);
  EXPECT_LT(oneLine.y, 48 * 1.5f);
  EXPECT_GT(renderer->measureText("Glam Duel", style).x, oneLine.x);
  // Two lines should be about twice as high as one. The margin of 0.4 of a line leaves room for
  // how the font spaces its lines.
  EXPECT_NEAR(renderer->measureText("a\nb", style).y, 2 * oneLine.y, oneLine.y * 0.4f);

  begin();
  // Drawn far above the wrapped text, so the ink of each can be measured in its own area of one
  // picture.
  renderer->drawText("Glam", {0, 1500, 1080, 200}, style);
  const Rect box{100, 400, 300, 800};
  style.wrap = true;
  renderer->drawText("dress up and win the crowd tonight", box, style);
  const auto image = finish();

  const Rect single = inked(image, {0, 1500, 1080, 200});
  EXPECT_NEAR(single.w, oneLine.x, 6) << "measureText is the drawn width";
  const Rect wrapped = inked(image, {0, 0, 1080, 1400});
  EXPECT_LE(wrapped.x + wrapped.w, box.x + box.w + 1);
  // Ink taller than three line heights means the sentence was broken more than three times over,
  // since the box is too narrow for it.
  EXPECT_GT(wrapped.h, 3 * oneLine.y) << "several lines";
}

TEST_F(OffscreenRender, AMissingOrBrokenPictureIsLoggedOnceAndDrawsNothing) {
  const engine::Sprite missing{"art/nowhere.svg", {100, 100}};
  const engine::Sprite broken{"art/not_a_picture.svg", {100, 100}};
  // With the last frame below, the missing picture is drawn seven times and the broken one four
  // times. One log entry for each means a failure is remembered, and not tried and reported again
  // on every draw.
  for (int frame = 0; frame < 3; ++frame) {
    begin();
    renderer->drawSprite(missing, {100, 100, 300, 300}, kWhite, kWhole);
    renderer->drawSprite(broken, {500, 100, 300, 300}, kWhite, kWhole);
    renderer->drawSprite(missing, {100, 500, 200, 200}, kWhite, kWhole);
    renderer->endFrame();
  }
  begin();
  renderer->drawSprite(missing, {100, 100, 300, 300}, kWhite, kWhole);
  renderer->drawSprite(broken, {500, 100, 300, 300}, kWhite, kWhole);
  const auto image = finish();
  EXPECT_EQ(inked(image, {0, 0, 1080, 1920}), Rect{});
  EXPECT_EQ(log.count(engine::LogLevel::Error, "art/nowhere.svg"), 1);
  EXPECT_EQ(log.count(engine::LogLevel::Error, "art/not_a_picture.svg"), 1);
}

TEST_F(OffscreenRender, AFontThatCannotBeOpenedFallsBackToTheDefaultOne) {
  engine::RendererOptions options;
  // A file that exists but is no font, so it is the opening that fails and not the lookup.
  options.fontPath = (platform_test::fixtures() / "art" / "quadrants.svg").string();
  auto withBadFont = engine::createOffscreenRenderer(assets, options);
  ASSERT_NE(withBadFont, nullptr);
  // Counted before any text is drawn: the fallback is settled when the renderer is created.
  EXPECT_EQ(log.count(engine::LogLevel::Error, "quadrants.svg"), 1);
  TextStyle style;
  withBadFont->beginFrame(Color::rgb(0x202020));
  withBadFont->drawText("Glam", {0, 0, 1080, 1920}, style);
  withBadFont->endFrame();
  ASSERT_TRUE(withBadFont->saveScreenshot(dir.path() / "font.png"));
  const auto image = engine::readImageFile(dir.path() / "font.png");
  ASSERT_TRUE(image);
  // The area searched surrounds the centre of the canvas, (540, 960), where text in the default
  // style is expected.
  EXPECT_GT(inked(*image, {300, 800, 480, 320}).w, 40);
}

// A sprite whose size changes every frame is drawn from a neighbouring raster, scaled; the
// screenshot of such a frame is still the picture rasterised at the size it is shown.
TEST_F(OffscreenRender, ScreenshotMidTweenMatchesAPictureRasterisedAtThatSize) {
  // The size differs in each frame, including the one drawn at 300 below, so the renderer has no
  // reason to treat any of them as settled.
  for (float size : {100.0f, 140.0f, 190.0f}) {
    begin();
    renderer->drawSprite(kQuadrants, {100, 100, size, size}, kWhite, kWhole);
    renderer->endFrame();
  }
  begin();
  renderer->drawSprite(kQuadrants, {100, 100, 300, 300}, kWhite, kWhole);
  const auto midTween = finish();

  // A renderer with no earlier rasters has nothing to scale from, so it must make the picture at
  // 300 straight away. That gives the reference.
  auto fresh = engine::createOffscreenRenderer(assets, {});
  ASSERT_NE(fresh, nullptr);
  fresh->beginFrame(Color::rgb(0x202020));
  fresh->drawSprite(kQuadrants, {100, 100, 300, 300}, kWhite, kWhole);
  fresh->endFrame();
  ASSERT_TRUE(fresh->saveScreenshot(dir.path() / "fresh.png"));
  const auto direct = engine::readImageFile(dir.path() / "fresh.png");
  ASSERT_TRUE(direct);
  int differing = 0;
  // The compared square reaches 20 units past the sprite on every side, so a picture drawn
  // slightly too large or out of place is noticed as well.
  for (float y = 80; y < 420; ++y)
    for (float x = 80; x < 420; ++x)
      if (!near(pixelAt(midTween, x, y), pixelAt(*direct, x, y), 2)) ++differing;
  EXPECT_EQ(differing, 0);
}

// The pictures a frame needs are rasterised together on a few threads before it is drawn; the
// frame, its pop-ins settling and its screenshots are the same as on one thread.
TEST_F(OffscreenRender, FramesDrawTheSameOnTwoThreadsAsOnMany) {
  // The unnamed stream is closed at the end of this statement, so the file is complete before the
  // assets can read it.
  std::ofstream(dir.path() / "poster.svg") << platform_test::poster();
  engine::Assets withPoster({platform_test::fixtures(), dir.path()});
  const engine::Sprite poster{"poster.svg", {1080, 1920}};
  const engine::Sprite missing{"art/nowhere.svg", {100, 100}};
  // Plays the same seven frames on a new renderer and returns three screenshots. If the renderer
  // cannot be created the list is empty, and the size checks below stop the test before anything
  // is indexed.
  auto frames = [&](int threads) {
    engine::RendererOptions options;
    options.rasterThreads = threads;
    auto r = engine::createOffscreenRenderer(withPoster, options);
    std::vector<engine::RgbaImage> shots;
    if (!r) return shots;
    for (int frame = 0; frame < 7; ++frame) {
      r->beginFrame(Color::rgb(0x202020));
      r->drawSprite(poster, {0, 0, 1080, 1920}, kWhite, kWhole);
      // Grows through 60, 105, 150 and 195, then holds 195 from the fourth frame on, so the run
      // covers a changing size as well as a settled one.
      const float popIn = 60.0f + 45.0f * static_cast<float>(std::min(frame, 3));  // a raster of its own in the sixth
      r->drawSprite(kQuadrants, {100, 100, popIn, popIn}, kWhite, kWhole);
      r->drawSprite(kQuadrants, {600, 100, 300, 300}, Color{1, 1, 1, 0.5f}, kWhole);
      r->drawSprite(kQuadrants, {600, 500, 300, 300}, kWhite, {0, 0, 0.5f, 1});
      r->drawSprite(missing, {100, 900, 200, 200}, kWhite, kWhole);
      r->pushClip({0, 1500, 400, 400});
      r->drawSprite(kQuadrants, {500, 1500, 200, 200}, kWhite, kWhole);  // clipped away
      r->drawSprite(kQuadrants, {50, 1550, 250, 250}, kWhite, kWhole);
      r->popClip();
      r->endFrame();
      if (frame != 0 && frame != 2 && frame != 6) continue;  // cold, mid-tween (drawn again exactly), settled
      const auto file = dir.path() / ("shot" + std::to_string(threads) + "_" + std::to_string(frame) + ".png");
      EXPECT_TRUE(r->saveScreenshot(file));
      if (auto image = engine::readImageFile(file)) shots.push_back(std::move(*image));
    }
    return shots;
  };
  // (One thread rasterises large pictures whole, which differs from the bands by rounding.)
  const auto alone = frames(2);
  const auto shared = frames(8);
  ASSERT_EQ(alone.size(), 3u);
  ASSERT_EQ(shared.size(), 3u);
  // Compared byte for byte, with no tolerance: dividing the work among more threads must not
  // change a single pixel.
  for (std::size_t i = 0; i < alone.size(); ++i) EXPECT_TRUE(alone[i].pixels == shared[i].pixels) << "screenshot " << i;
  EXPECT_TRUE(near(pixelAt(alone[0], 10, 1910), rgb(0x6e2e9e), 12))
      << "the poster is drawn: " << str(pixelAt(alone[0], 10, 1910));
  EXPECT_EQ(log.count(engine::LogLevel::Error, "art/nowhere.svg"), 2) << "once for each renderer";
}

// A picture shrinking to a new size and holding it: the frame it settles in is drawn from the
// raster it has while its own is made off the frame; that one is drawn from the next frame on and
// kept. A screenshot meanwhile is exact, and the swapped-in raster is whole (bands and all).
TEST_F(OffscreenRender, ASettledSizeIsMadeOffTheFrameAndSwappedInWhole) {
  std::ofstream(dir.path() / "poster.svg") << platform_test::poster();
  engine::Assets withPoster({platform_test::fixtures(), dir.path()});
  const engine::Sprite poster{"poster.svg", {1080, 1920}};
  const Rect small{100, 200, 540, 960};
  auto shoot = [&](engine::Renderer& r, const std::string& name) {
    const auto file = dir.path() / name;
    EXPECT_TRUE(r.saveScreenshot(file));
    auto image = engine::readImageFile(file);
    return image ? *image : engine::RgbaImage{};
  };
  auto frame = [&](engine::Renderer& r, const Rect& at) {
    r.beginFrame(Color::rgb(0x202020));
    r.drawSprite(poster, at, kWhite, kWhole);
    r.endFrame();
  };
  auto direct = engine::createOffscreenRenderer(withPoster, {});
  ASSERT_NE(direct, nullptr);
  // The first frame of a new renderer is already at the small size, so its raster is made for
  // exactly that size. The screenshots below are measured against it.
  frame(*direct, small);
  const auto exact = shoot(*direct, "direct.png");

  // Each round creates its own renderer, since the first round would leave the small raster behind
  // for the second.
  for (const bool shotMeanwhile : {false, true}) {
    SCOPED_TRACE(shotMeanwhile ? "a screenshot while it is made" : "no screenshot");
    auto r = engine::createOffscreenRenderer(withPoster, {});
    ASSERT_NE(r, nullptr);
    // Nothing exists yet to scale from, so this frame has to wait for its raster, which is the
    // first one counted.
    frame(*r, {0, 0, 1080, 1920});
    ASSERT_EQ(engine::spriteStats(*r).rasterisations, 1u);
    // Holding the size for three frames makes it count as settled and starts the new raster in the
    // background. The total stays at 1 because a raster is counted when it is taken in, not when
    // it is begun.
    for (int i = 0; i < 3; ++i) frame(*r, small);
    EXPECT_EQ(engine::spriteStats(*r).rasterisations, 1u) << "the settling frame waited for no raster";
    EXPECT_EQ(engine::spriteStats(*r).settling, 1u);
    if (shotMeanwhile) {
      EXPECT_TRUE(shoot(*r, "meanwhile.png").pixels == exact.pixels);
      EXPECT_EQ(engine::spriteStats(*r).rasterisations, 2u) << "the screenshot made its own at once";
    }
    // Waits for the background work. Without it, the frames below might run before the raster is
    // ready, and the counts would depend on timing.
    engine::finishSettling(*r);
    for (int i = 0; i < 5; ++i) frame(*r, small);
    EXPECT_EQ(engine::spriteStats(*r).settling, 0u);
    EXPECT_EQ(engine::spriteStats(*r).rasterisations, 2u) << "swapped in once, then kept (or the screenshot's kept)";
    EXPECT_TRUE(shoot(*r, "after.png").pixels == exact.pixels);
    EXPECT_EQ(engine::spriteStats(*r).rasterisations, 2u) << "the screenshot drew the swapped-in raster";
  }
}

}  // namespace

// ---- pictures that are mostly empty, and pictures made once for every size

namespace layered {

// A 200 x 400 canvas, empty but for a red block at x 20..60, y 40..100 (rows top-down).
const engine::Sprite kCornerDot{"art/corner_dot.svg", {200, 400}};

// Adds access to the sprite counters. They run up over the renderer's life, and each test gets a
// new fixture and with it a new renderer, so they start from zero.
class LayeredPictures : public OffscreenRender {
 protected:
  engine::SpriteStats stats() { return engine::spriteStats(*renderer); }
};

TEST_F(LayeredPictures, AMostlyEmptyPictureDrawsItsVisiblePartInPlaceWholeAndCropped) {
  begin();
  renderer->drawSprite(kCornerDot, {100, 100, 200, 400}, kWhite, kWhole);
  // The top-left quarter of the picture, twice its size.
  renderer->drawSprite(kCornerDot, {500, 100, 200, 400}, kWhite, {0, 0.5f, 0.5f, 0.5f});
  // The bottom half holds nothing.
  renderer->drawSprite(kCornerDot, {800, 100, 200, 400}, kWhite, {0, 0, 1, 0.5f});
  const auto image = finish();
  // The block's rows 40..100 from the top are 300..360 from the bottom of the 400 high canvas.
  // Drawn at (100, 100), it covers x 120..160 and y 400..460.
  const Rect whole = inked(image, {0, 0, 450, 1920});
  EXPECT_NEAR(whole.x, 120, 1.5);
  EXPECT_NEAR(whole.y, 400, 1.5);
  EXPECT_NEAR(whole.w, 40, 1.5);
  EXPECT_NEAR(whole.h, 60, 1.5);
  EXPECT_TRUE(near(pixelAt(image, 140, 430), rgb(0xff0000)));
  // The crop shows 100 x 200 canvas units in a 200 x 400 box, so everything doubles. The block is
  // 40..120 from the left and 80..200 below the top edge at y = 500, which gives x 540..620 and y
  // 300..420.
  const Rect cropped = inked(image, {450, 0, 300, 1920});
  EXPECT_NEAR(cropped.x, 540, 2);
  EXPECT_NEAR(cropped.y, 300, 2);
  EXPECT_NEAR(cropped.w, 80, 2);
  EXPECT_NEAR(cropped.h, 120, 2);
  EXPECT_EQ(inked(image, {750, 0, 330, 1920}).w, 0) << "an empty part draws nothing";
  // Two rasters (the crop is drawn from one twice as wide): whole they would hold 1.6 MB.
  EXPECT_LT(stats().textureBytes, (200u * 400u + 400u * 800u) * 4u / 10u) << "only the visible part is kept";
}

TEST_F(LayeredPictures, ARasterScaleMakesOneRasterForEverySizeDrawn) {
  // The third value is the raster scale. The picture is rasterised once at 2.5 times its size, the
  // largest size drawn below, and scaled down for the others.
  const engine::Sprite zooming{"art/corner_dot.svg", {200, 400}, 2.5f};
  engine::RgbaImage image;
  for (int frame = 0; frame < 30; ++frame) {
    // Runs from 1 in the first frame to 2.5 in the last, with a different size in each frame.
    const float s = 1.0f + 1.5f * static_cast<float>(frame) / 29.0f;
    begin();
    renderer->drawSprite(zooming, {100, 100, 200 * s, 400 * s}, kWhite, kWhole);
    if (frame < 29) renderer->endFrame();
    else image = finish();
  }
  EXPECT_EQ(stats().rasterisations, 1u);
  // The middle of the block is 40 from the left and 70 from the top. At 2.5 times the size that is
  // 100 across and 175 down from the top edge at y = 1100, so the probe is at (200, 925).
  EXPECT_TRUE(near(pixelAt(image, 100 + 40 * 2.5f, 100 + 1000 - 70 * 2.5f), rgb(0xff0000))) << "drawn at its last size";
}

TEST_F(LayeredPictures, APreparedPictureIsMadeBeforeItsFirstDraw) {
  const engine::Sprite zooming{"art/corner_dot.svg", {200, 400}, 2.0f};
  renderer->prepareSprite(zooming, {200, 400});
  renderer->prepareSprite(kQuadrants, {300, 300});
  begin();
  renderer->endFrame();
  EXPECT_EQ(stats().rasterisations, 0u) << "made off the frame: the frame that asks does not wait for them";
  engine::finishSettling(*renderer);
  // Finished rasters are taken in when a frame is drawn, even one without sprites, so the count
  // changes here and not after the wait above.
  begin();
  renderer->endFrame();
  EXPECT_EQ(stats().rasterisations, 2u) << "taken in by the next frame";
  begin();
  // Drawn at 1.5 times the prepared size. The raster scale of 2 makes the prepared raster serve
  // this size too, so no new one is needed.
  renderer->drawSprite(zooming, {100, 100, 300, 600}, kWhite, kWhole);
  renderer->drawSprite(kQuadrants, {500, 500, 300, 300}, kWhite, kWhole);
  renderer->endFrame();
  EXPECT_EQ(stats().rasterisations, 2u) << "the draws found them ready";
}

}  // namespace layered
