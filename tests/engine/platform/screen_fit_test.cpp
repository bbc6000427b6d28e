#include "engine/platform/sdl/screen_fit.h"

#include <gtest/gtest.h>

#include "engine/platform/sdl/pointer_slots.h"

namespace {

using engine::fitLetterbox;
using engine::Letterbox;
using engine::PixelRect;
using engine::Vec2;

TEST(Letterbox, FitsTheDesignSpaceInsideAnyWindowWithCentredBars) {
  struct Case {
    int w, h;
    float scale, offsetX, offsetY;
  };
  const Case cases[] = {
      {540, 960, 0.5f, 0, 0},
      {1080, 1920, 1.0f, 0, 0},
      {1000, 1000, 1000.0f / 1920.0f, 218, 0},  // square window: bars left and right
      {540, 1200, 0.5f, 0, 120},                // tall phone: bars above and below
      {2160, 1920, 1.0f, 540, 0},
      {541, 961, 961.0f / 1920.0f, 0, 0},  // whole-pixel offsets, never half a pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    const Letterbox box = fitLetterbox(c.w, c.h);
    EXPECT_FLOAT_EQ(box.scale, std::min(c.w / 1080.0f, c.h / 1920.0f));
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_FLOAT_EQ(box.offsetX, c.offsetX);
    EXPECT_FLOAT_EQ(box.offsetY, c.offsetY);
    const PixelRect area = box.designArea();
    EXPECT_LE(area.x + area.w, c.w + 0.01f);
    EXPECT_LE(area.y + area.h, c.h + 0.01f);
  }
}

TEST(Letterbox, MapsDesignSpaceYUpToWindowPixelsYDownAndBack) {
  const Letterbox box = fitLetterbox(1000, 1000);  // scale 1000/1920, design area from x = 218
  const float s = 1000.0f / 1920.0f;

  // The design origin is the lower-left corner of the design area.
  EXPECT_NEAR(box.toWindow(Vec2{0, 0}).x, 218, 1e-3);
  EXPECT_NEAR(box.toWindow(Vec2{0, 0}).y, 1000, 1e-3);
  EXPECT_NEAR(box.toWindow(Vec2{1080, 1920}).x, 218 + 1080 * s, 1e-3);
  EXPECT_NEAR(box.toWindow(Vec2{1080, 1920}).y, 0, 1e-3);

  // A rectangle by its lower-left corner becomes one by its top-left corner.
  const PixelRect r = box.toWindow(engine::Rect{100, 200, 300, 400});
  EXPECT_NEAR(r.x, 218 + 100 * s, 1e-3);
  EXPECT_NEAR(r.y, (1920 - 600) * s, 1e-3);
  EXPECT_NEAR(r.w, 300 * s, 1e-3);
  EXPECT_NEAR(r.h, 400 * s, 1e-3);

  // A click in the window lands where it was drawn; bars map outside 0..1080.
  for (Vec2 p : {Vec2{0, 0}, Vec2{540, 960}, Vec2{1079, 1}, Vec2{333.5f, 1700.25f}}) {
    const Vec2 back = box.toDesign(box.toWindow(p));
    EXPECT_NEAR(back.x, p.x, 1e-2);
    EXPECT_NEAR(back.y, p.y, 1e-2);
  }
  EXPECT_LT(box.toDesign(Vec2{10, 500}).x, 0);
  EXPECT_GT(box.toDesign(Vec2{990, 500}).x, 1080);
}

TEST(Letterbox, ADegenerateWindowGivesTheIdentityInsteadOfDividingByZero) {
  for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 960}, std::pair{540, -1}}) {
    const Letterbox box = fitLetterbox(w, h);
    EXPECT_EQ(box.scale, 1.0f);
    EXPECT_EQ(box.offsetX, 0.0f);
  }
}

TEST(WindowSize, DefaultsTo540By960AndShrinksAtNineBySixteenToFitTheDisplay) {
  struct Case {
    int usableW, usableH;
    engine::WindowSize expected;
  };
  const Case cases[] = {
      {1920, 1040, {540, 960}},
      {0, 0, {540, 960}},       // display unknown
      {1366, 728, {382, 680}},  // a small laptop: 728 - 48 for the title bar
      {400, 2000, {399, 711}},  // narrow display: the width decides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.usableW << " x " << c.usableH);
    const engine::WindowSize got = engine::fitWindowSize(c.usableW, c.usableH);
    EXPECT_EQ(got, c.expected) << got.width << " x " << got.height;
    EXPECT_LE(got.width, std::max(c.usableW, 540));
    EXPECT_NEAR(static_cast<float>(got.width) / got.height, 9.0f / 16.0f, 0.01f);
  }
}

TEST(RasterSizeClass, NearbyWidthsShareARasterAndDistantOnesDoNot) {
  EXPECT_EQ(engine::rasterSizeClass(0), 0);
  EXPECT_EQ(engine::rasterSizeClass(-5), 0);
  // Small pictures are rasterised at their own whole-pixel size.
  EXPECT_NE(engine::rasterSizeClass(12), engine::rasterSizeClass(13));
  // A punch of a few percent stays in one class...
  EXPECT_EQ(engine::rasterSizeClass(400), engine::rasterSizeClass(404));
  EXPECT_EQ(engine::rasterSizeClass(1080), engine::rasterSizeClass(1090));
  // ...a 10 % change does not.
  EXPECT_NE(engine::rasterSizeClass(400), engine::rasterSizeClass(440));
  // Classes never go backwards and stay within about 3 % of the width.
  int last = 0;
  for (int w = 1; w <= 4096; ++w) {
    const int c = engine::rasterSizeClass(static_cast<float>(w));
    ASSERT_GE(c, last) << w;
    ASSERT_NEAR(c, w, w * 0.035 + 0.5) << w;
    last = c;
  }
}

TEST(PointerSlots, FirstFingerIsThePrimaryPointerAndFreedIdsAreReused) {
  engine::PointerSlots slots;
  EXPECT_EQ(slots.press(77), 0);
  EXPECT_EQ(slots.press(12), 1);
  EXPECT_EQ(slots.press(77), 0) << "a finger already down keeps its id";
  EXPECT_EQ(slots.find(12), 1);
  EXPECT_EQ(slots.release(77), 0);
  EXPECT_EQ(slots.find(12), 1) << "the second finger keeps its id when the first lifts";
  EXPECT_EQ(slots.press(5), 0) << "the next finger becomes the primary pointer";
  EXPECT_EQ(slots.press(6), 2);
  EXPECT_FALSE(slots.release(999)) << "a finger that went down before we looked is ignored";
  EXPECT_FALSE(slots.find(77));
}

}  // namespace
