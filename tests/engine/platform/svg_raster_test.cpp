/*
 * Checks how an SVG is cut into horizontal bands for several threads, and that the joined bands
 * match the picture rasterised in one piece. The band plan is tested alone through a table of
 * pictures. The pixel tests rasterise one picture both ways in bothWays() and count unequal pixels
 * with differing(). A last argument of true to rasteriseSvg keeps the picture whole whatever the
 * thread count, which gives the reference. Level edges at the picture's own size must match
 * exactly, while slanted edges may differ by rounding.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/sdl/svg_bands.h"
#include "tests/engine/platform/platform_test_support.h"

namespace {

using engine::sdl::planSvgBands;

using platform_test::poster;

// Bands are made by moving the picture's frame, so a picture is left whole when its drawing
// depends on that frame. A length in percent is measured against it, and a view box of another
// shape is centred in it. Gradient stops in percent are measured along the gradient and do not
// stand in the way.
TEST(SvgBands, OnlyLargePicturesWhoseFrameCanMoveAreCut) {
  struct Case {
    const char* name;
    std::string svg;
    int width;
    int rows;   // of the whole raster; 0: unknown
    int bands;  // 0: in one piece
  };
  const std::string tall = poster(R"(width="1080" height="1920" viewBox="0 0 1080 1920")");
  // Rows follow from the picture's shape: width 540 gives 540 * 1920 / 1080 = 960. The expected
  // counts grow with the rows up to a cap: 960 rows give 4 bands and 1920 give 8, an average of
  // 240 rows a band, but 7680 rows still give 8.
  const Case cases[] = {
      {"full screen", tall, 1080, 1920, 8},
      {"full screen in a half-size window", tall, 540, 960, 4},
      {"small", tall, 108, 192, 0},
      {"very tall: no more bands than threads help", poster(R"(width="1080" height="7680")"), 1080, 7680, 8},
      {"no view box", poster(R"(width="1080" height="1920")"), 1080, 1920, 8},
      {"lengths in px, view box with commas", poster(R"(width="1080px" height="1920px" viewBox="0,0,1080,1920")"), 1080,
       1920, 8},
      {"view box of another shape, centred", poster(R"(width="1080" height="1920" viewBox="0 0 1080 1080")"), 1080,
       1920, 0},
      {"alignment of its own",
       poster(R"(width="1080" height="1920" viewBox="0 0 1080 1920" preserveAspectRatio="xMinYMin slice")"), 1080, 1920,
       0},
      {"a length in percent", "<svg width=\"1080\" height=\"1920\"><rect width=\"100%\" height=\"50%\"/></svg>", 1080,
       1920, 0},
      {"gradient stops in percent",
       "<svg width=\"1080\" height=\"1920\"><linearGradient id=\"g\"><stop offset=\"0%\"/><stop offset='62.5%'/>"
       "</linearGradient><rect width=\"1080\" height=\"1920\" fill=\"url(#g)\"/></svg>",
       1080, 1920, 8},
      {"a picture inside", "<svg width=\"1080\" height=\"1920\"><svg width=\"10\" height=\"10\"></svg></svg>", 1080,
       1920, 0},
      {"no size", "<svg viewBox=\"0 0 1080 1920\"><rect width=\"10\" height=\"10\"/></svg>", 1080, 0, 0},
      {"not a picture", "hello", 1080, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto plan = planSvgBands(c.svg, c.width);
    EXPECT_EQ(plan.rows, c.rows);
    ASSERT_EQ(static_cast<int>(plan.bands.size()), c.bands);
    // Holds the row where the next band has to start. Starting at 0 and ending at c.rows, the
    // bands cover every row once, with no overlap either.
    int next = 0;
    for (const auto& band : plan.bands) {
      EXPECT_EQ(band.top, next) << "bands follow each other without gaps";
      EXPECT_GT(band.rows, 0);
      next = band.top + band.rows;
    }
    // Without bands `next` stays 0, while the rows may well be known, so there is nothing to
    // compare.
    if (!plan.bands.empty()) {
      EXPECT_EQ(next, c.rows) << "and cover the whole picture";
    }
  }
}

// Pixels of `a` that differ by more than `tolerance` in some channel from those of `b` moved
// `shift` rows down, over the rows both have.
long differing(const engine::RgbaImage& a, const engine::RgbaImage& b, int shift, int tolerance) {
  long n = 0;
  // With shift 1, row 1 of `a` is held against row 0 of `b`, and two pictures of 1920 rows share
  // 1919. The columns run to a.width, so `b` must be at least as wide.
  for (int y = std::max(0, shift); y < std::min(a.height, b.height + shift); ++y)
    for (int x = 0; x < a.width; ++x) {
      const auto p = a.at(x, y), q = b.at(x, y - shift);
      for (std::size_t c = 0; c < 4; ++c)
        if (std::abs(p[c] - q[c]) > tolerance) {
          ++n;
          // Leaves the channel loop, so a pixel counts once however many of its channels differ.
          break;
        }
    }
  return n;
}

// Copies the left part of every row. The width must not exceed image.width, or a row's copy would
// run on into the next row.
engine::RgbaImage firstColumns(const engine::RgbaImage& image, int width) {
  engine::RgbaImage out;
  out.width = width;
  out.height = image.height;
  for (int y = 0; y < image.height; ++y) {
    const auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width * 4;
    out.pixels.insert(out.pixels.end(), row, row + static_cast<std::ptrdiff_t>(width) * 4);
  }
  return out;
}

struct Rasters {
  engine::RgbaImage whole, banded;
};

Rasters bothWays(const std::string& svg, int width) {
  // If the plan had fewer than two bands, both rasters below would be made in one piece and their
  // equality would prove nothing.
  EXPECT_GE(planSvgBands(svg, width).bands.size(), 2u) << "the picture is cut";
  std::string error;
  const auto whole = engine::rasteriseSvg(svg, width, 1, error, true);
  EXPECT_TRUE(whole) << error;
  const auto banded = engine::rasteriseSvg(svg, width, 4, error);
  EXPECT_TRUE(banded) << error;
  // The caller gets two empty images, which compare as equal, but the test has already failed
  // through the EXPECTs above.
  if (!whole || !banded) return {};
  EXPECT_EQ(banded->width, width);
  EXPECT_EQ(banded->height, whole->height);
  // SDL2_image may round the whole picture's width up a pixel; both have the first `width` columns.
  EXPECT_GE(whole->width, width);
  return {firstColumns(*whole, std::min(width, whole->width)), *banded};
}

// Straight across: each band must start on the very row it belongs to.
TEST(SvgBands, BandsLineUpRowForRowWithTheWholePicture) {
  std::string stripes =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920" viewBox="0 0 1080 1920">)";
  stripes += R"(<rect width="1080" height="1920" fill="#202020"/>)";
  // The tops are 47.5 apart, so every second stripe starts in the middle of a row. The last one
  // starts at 39 * 47.5 = 1852.5, which spreads the stripes over all the bands.
  for (int i = 0; i < 40; ++i)
    stripes += "<rect x=\"" + std::to_string(i * 20) + "\" y=\"" + std::to_string(i * 47.5) +
               "\" width=\"300\" height=\"" + std::to_string(13 + i % 7) + "\" fill=\"#" +
               (i % 2 ? "FFD9EA" : "6E2E9E") + "\"/>";
  stripes += "</svg>";
  struct Case {
    int width, tolerance;
  };
  // At 1080 the scale is 1 and no difference is allowed. At 733 the edges fall between pixels, so
  // the blended values may be 3 levels apart.
  for (const Case c : {Case{1080, 0}, Case{733, 3}}) {
    SCOPED_TRACE(c.width);
    const Rasters r = bothWays(stripes, c.width);
    EXPECT_EQ(differing(r.banded, r.whole, 0, c.tolerance), 0);
    EXPECT_GT(differing(r.banded, r.whole, 1, c.tolerance), 1000) << "the check sees a band one row off";
  }
}

// Each band is rasterised on its own, so a slanted edge that runs through several bands is
// placed afresh at each band's top where the whole picture carries it down row by row: such edge
// pixels differ a little. Nothing else does.
TEST(SvgBands, SlantedEdgesAndCurvesDifferFromTheWholePictureOnlyByRounding) {
  struct Case {
    const char* name;
    std::string svg;
    int width;
  };
  // The view box of 540 by 960 has the same shape as the picture, so it is still cut although its
  // origin is not at zero and its content is doubled in size.
  const Case cases[] = {
      {"at its own size", poster(), 1080},
      {"at a width that does not divide it", poster(), 733},
      {"from a view box that starts elsewhere", poster(R"(width="1080" height="1920" viewBox="-200 300 540 960")"),
       1080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rasters r = bothWays(c.svg, c.width);
    const long pixels = static_cast<long>(r.banded.width) * r.banded.height;
    // Two limits are used. No channel may be off by more than 127, as it would be where a shape is
    // lost, and differences above 8 must stay under 2% of the pixels, which is 41,472 at 1080 by
    // 1920.
    EXPECT_EQ(differing(r.banded, r.whole, 0, 127), 0) << "nothing is missing";
    EXPECT_LT(differing(r.banded, r.whole, 0, 8), pixels / 50) << "edge pixels only";
  }
}

TEST(SvgBands, HowManyHelpingThreadsRasteriseAPictureChangesNoPixel) {
  const std::string svg = poster();
  std::string error;
  // Alone, a thread gains nothing from bands and draws the picture whole.
  const auto single = engine::rasteriseSvg(svg, 1080, 1, error);
  const auto whole = engine::rasteriseSvg(svg, 1080, 4, error, true);
  ASSERT_TRUE(single && whole) << error;
  EXPECT_TRUE(single->pixels == whole->pixels);
  // The larger thread counts are held to this picture. If the cuts depended on the thread count,
  // slanted edges would be rounded in other places and the pixels would differ.
  const auto alone = engine::rasteriseSvg(svg, 1080, 2, error);
  ASSERT_TRUE(alone) << error;
  // Eight threads run three times, since the order in which threads finish can change from run to
  // run.
  for (int threads : {3, 8, 8, 8}) {
    SCOPED_TRACE(threads);
    const auto shared = engine::rasteriseSvg(svg, 1080, threads, error);
    ASSERT_TRUE(shared) << error;
    EXPECT_EQ(shared->width, alone->width);
    EXPECT_EQ(shared->height, alone->height);
    EXPECT_TRUE(shared->pixels == alone->pixels);
  }
}

TEST(SvgBands, APictureThatCannotBeReadSaysWhyInEveryPiece) {
  const std::string broken = poster().substr(0, 400);  // cut off in the middle of its shapes
  struct Case {
    const char* name;
    std::string svg;
    bool readable;
  };
  // A picture that breaks off among its shapes still counts as readable and gives an image. The
  // other two give none and must leave a reason in `error`.
  const Case cases[] = {{"empty", "", false}, {"not a picture", "hello", false}, {"cut off", broken, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto image = engine::rasteriseSvg(c.svg, 1080, 4, error);
    EXPECT_EQ(image.has_value(), c.readable) << error;
    if (!image) {
      EXPECT_FALSE(error.empty());
    }
  }
}

}  // namespace
