/*
 * Checks that pictures written to disk as QOI bytes come back pixel for pixel, and that a renderer
 * draws from such kept files. The first two tests drive the codec and the store directly. The
 * KeptRasters fixture goes through a whole offscreen renderer, with one temporary folder holding
 * the SVG source, the kept rasters and the screenshots. Every frame() call there makes a new
 * renderer, which plays the part of a later launch over the same folder. A kept file's name comes
 * from a hash of the SVG's bytes and a width, so editing the SVG changes which file is looked for.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "engine/platform/sdl/raster_store.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/sdl/svg_raster.h"
#include "tests/engine/platform/platform_test_support.h"

namespace {

using engine::sdl::decodeQoi;
using engine::sdl::encodeQoi;
using engine::sdl::RasterStore;
using engine::sdl::SurfacePtr;

SurfacePtr surface(int w, int h) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

bool samePixels(const SDL_Surface& a, const SDL_Surface& b) {
  if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) return false;
  // Rows are compared one by one over w * 4 bytes, because the pitch may add padding whose bytes
  // are not part of the picture.
  for (int y = 0; y < a.h; ++y)
    if (std::memcmp(static_cast<const char*>(a.pixels) + y * a.pitch, static_cast<const char*>(b.pixels) + y * b.pitch,
                    static_cast<std::size_t>(a.w) * 4) != 0)
      return false;
  return true;
}

TEST(RasterStore, QoiKeepsEveryPixelOfPicturesAndOfHardCases) {
  // Runs longer than one op holds, small and large steps, alpha changes, colours seen before.
  SurfacePtr hard = surface(301, 7);
  for (int y = 0; y < hard->h; ++y)
    for (int x = 0; x < hard->w; ++x) {
      auto* p = static_cast<std::uint8_t*>(hard->pixels) + y * hard->pitch + x * 4;
      // A QOI run op holds at most 62 pixels, so 140 equal ones need at least three of them.
      const bool run = x < 140;
      p[0] = run ? 0 : static_cast<std::uint8_t>(x * 7 + y);
      p[1] = run ? 0 : static_cast<std::uint8_t>(x % 3 == 0 ? x : x + 1);
      p[2] = run ? 0 : static_cast<std::uint8_t>((x / 5) * 40);
      // Even rows run in opaque black and odd rows in transparent black, so colours that differ in
      // alpha alone must stay apart. Further right the alpha wraps at 256: x = 150 gives 1950,
      // stored as 158.
      p[3] = run ? (y % 2 ? 0 : 255) : static_cast<std::uint8_t>(x % 11 < 6 ? 255 : x * 13);
    }
  std::vector<engine::sdl::SvgRaster> art(1);
  const std::string poster = platform_test::poster();
  art[0].svg = poster;
  art[0].width = 540;
  engine::sdl::WorkerPool pool(2);
  engine::sdl::rasteriseSvgs(art, pool);
  ASSERT_TRUE(art[0].surface) << art[0].error;
  for (const SDL_Surface* s : {hard.get(), art[0].surface.get()}) {
    const std::string bytes = encodeQoi(*s);
    // Raw RGBA is the bar to beat: 301 * 7 * 4 = 8428 bytes for the hard surface.
    EXPECT_LT(bytes.size(), static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4);
    const SurfacePtr back = decodeQoi(bytes);
    ASSERT_TRUE(back);
    EXPECT_TRUE(samePixels(*s, *back)) << s->w << " x " << s->h;
    EXPECT_FALSE(decodeQoi(bytes.substr(0, bytes.size() / 2))) << "a cut file is no picture";
  }
  EXPECT_FALSE(decodeQoi("qoif"));
  EXPECT_FALSE(decodeQoi(""));
}

TEST(RasterStore, ARasterComesBackUnderItsAskedWidthEvenWhenRoundedUp) {
  platform_test::TempDir dir;
  platform_test::LogCapture log;
  RasterStore store(nullptr, dir.path());
  SurfacePtr rounded = surface(99, 99);  // asked for 98: the rasteriser rounds some widths up
  SDL_FillRect(rounded.get(), nullptr, SDL_MapRGBA(rounded->format, 1, 2, 3, 4));
  ASSERT_TRUE(store.save(7, 98, *rounded));
  // The lookup goes by the width that was asked for, 98, while the surface that comes back is 99
  // wide. That difference must not count as a mismatch.
  const SurfacePtr back = store.load(7, 98);
  ASSERT_TRUE(back);
  EXPECT_TRUE(samePixels(*rounded, *back));
  EXPECT_FALSE(store.load(7, 97)) << "nor is it served for another width";
  EXPECT_FALSE(store.load(8, 98)) << "nor for another picture";
  // A raster that is not there is an ordinary miss, so the two failed loads above leave no
  // warning.
  EXPECT_FALSE(log.hasLevel(engine::LogLevel::Warning));
}

class KeptRasters : public ::testing::Test {
 protected:
  KeptRasters() {
    std::filesystem::create_directories(dir.path() / "art");
    std::ofstream(dir.path() / "art" / "poster.svg") << platform_test::poster();
  }
  // Draws the poster at full size and again at 270 by 480, so one picture needs rasters of two
  // widths. Problems are recorded with EXPECT and give an empty image, since ASSERT cannot be used
  // in a function that returns a value.
  engine::RgbaImage frame(const std::string& name) {
    engine::RendererOptions options;
    options.rasterFolder = dir.path() / "kept";
    auto r = engine::createOffscreenRenderer(assets, options);
    EXPECT_NE(r, nullptr);
    if (!r) return {};
    r->beginFrame(engine::Color::rgb(0x202020));
    r->drawSprite({"art/poster.svg", {1080, 1920}}, {0, 0, 1080, 1920}, {1, 1, 1, 1}, {0, 0, 1, 1});
    r->drawSprite({"art/poster.svg", {1080, 1920}}, {700, 100, 270, 480}, {1, 1, 1, 1}, {0, 0, 1, 1});
    r->endFrame();
    const auto file = dir.path() / name;
    EXPECT_TRUE(r->saveScreenshot(file));
    auto image = engine::readImageFile(file);
    return image ? *image : engine::RgbaImage{};
  }
  // Hashes the SVG as it is on disk now, so after the file is rewritten the same width gives
  // another path.
  std::filesystem::path kept(int width) {
    std::ifstream in(dir.path() / "art" / "poster.svg", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return dir.path() / "kept" / RasterStore::fileName(RasterStore::hashOf(bytes), width);
  }

  // Must stay above assets, which is built from dir.path() in declaration order.
  platform_test::TempDir dir;
  platform_test::LogCapture log;
  engine::Assets assets{{dir.path()}};
};

TEST_F(KeptRasters, ALaterLaunchDrawsTheSameFromTheKeptRastersAndMendsABrokenOne) {
  const engine::RgbaImage first = frame("first.png");
  ASSERT_TRUE(std::filesystem::is_regular_file(kept(1080)));
  ASSERT_TRUE(std::filesystem::is_regular_file(kept(270)));

  // What is kept is what is drawn: a solid raster put in its place shows.
  SurfacePtr solid = surface(270, 480);
  SDL_FillRect(solid.get(), nullptr, SDL_MapRGBA(solid->format, 0x10, 0xc0, 0x30, 0xff));
  { std::ofstream(kept(270), std::ios::binary | std::ios::trunc) << encodeQoi(*solid); }
  const engine::RgbaImage swapped = frame("swapped.png");
  // The point is the middle of the small sprite: 700 + 270 / 2 = 835 and 100 + 480 / 2 = 340.
  EXPECT_TRUE(platform_test::near(platform_test::pixelAt(swapped, 835, 340), {0x10, 0xc0, 0x30}, 1));

  // A broken file is logged and rasterised again, and the frame is as it was.
  std::filesystem::remove(kept(270));
  { std::ofstream(kept(1080), std::ios::binary | std::ios::trunc) << "qoif and then nothing"; }
  const engine::RgbaImage again = frame("again.png");
  // The missing 270 file is a plain miss, so the one warning belongs to the broken 1080 file.
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "could not be read"), 1);
  EXPECT_EQ(again.pixels, first.pixels);
  const engine::RgbaImage fromKept = frame("kept.png");
  EXPECT_EQ(fromKept.pixels, first.pixels);

  // A changed picture has rasters of its own: the old ones are not drawn for it.
  std::ofstream(dir.path() / "art" / "poster.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1080\" "
                                                      "height=\"1920\"><rect width=\"1080\" height=\"1920\" "
                                                      "fill=\"#0000FF\"/></svg>";
  const engine::RgbaImage changed = frame("changed.png");
  EXPECT_TRUE(platform_test::near(platform_test::pixelAt(changed, 100, 100), {0, 0, 0xff}, 1));
  // kept() now hashes the blue picture, so this names its own raster and not the poster's.
  EXPECT_TRUE(std::filesystem::is_regular_file(kept(1080)));
}

}  // namespace
