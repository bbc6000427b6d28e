/*
 * Checks the paint canvas component both by calling its drawing methods directly and by sending
 * pointer events through a running scene. The fixture's `build` registers a scene from a small
 * description, starts it and runs one frame, so the component has set itself up before a test
 * touches it; settings that set-up must see go into the `configure` callback, later ones are made
 * on the returned reference. Results are read from three places: the component's own RGBA bytes,
 * the drawing texture with its recorded uploads, and the log. The first two are checked apart
 * because a change to the bytes may reach the texture in a later frame.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/textured_quad.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/paintmask/varnel_masking.h"
#include "tests/harness/harness.h"

using engine::LogLevel;
using engine::Vec2;
using game::EarsingMode;
using game::VarnelMasking;
using testing_harness::Harness;

namespace {

// Canvases sit with their lower-left corner here, one design unit per canvas pixel.
constexpr Vec2 kOrigin{100, 200};
// Three different values, so that swapped channels would show in the comparisons.
constexpr std::uint8_t kR = 10, kG = 20, kB = 30;

// What `build` makes the scene from; the size counts both canvas pixels and design units.
struct Canvas {
  int width = 10, height = 10;
  bool picture = true;  // an opaque picture of one colour
  bool camera = true;
  bool collider = true;
  bool handler = false;  // the logging listener on the canvas
  std::function<void(VarnelMasking&, engine::SceneObject&)> configure;
};

using Configure = std::function<void(VarnelMasking&, engine::SceneObject&)>;
// Lets a test describe its canvas in one expression. The flags run picture, camera, collider,
// listener: `true, false, false, false` is a canvas with a picture but no camera, collider or
// listener.
Canvas canvas(int w, int h, bool picture = true, bool camera = true, bool collider = true, bool handler = false,
              Configure configure = {}) {
  Canvas c;
  c.width = w;
  c.height = h;
  c.picture = picture;
  c.camera = camera;
  c.collider = collider;
  c.handler = handler;
  c.configure = std::move(configure);
  return c;
}

// Serves both as the canvas picture and as a custom brush, where the alpha decides which pixels
// stamp.
engine::TextureRef solid(int w, int h, std::uint8_t alpha = 255) {
  auto t = std::make_shared<engine::Texture>(w, h);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  for (std::size_t p = 0; p < bytes.size(); p += 4) {
    bytes[p] = kR;
    bytes[p + 1] = kG;
    bytes[p + 2] = kB;
    bytes[p + 3] = alpha;
  }
  t->writeAll(bytes.data());
  return t;
}

// The test framework makes a new fixture for each test, so log, uploads and scenes start afresh.
class PaintMaskTest : public ::testing::Test {
 protected:
  Harness h;

  // The description is captured by value because the runtime holds on to the scene function after
  // this call. The returned reference belongs to the scene and ends with it.
  VarnelMasking& build(Canvas c = canvas(10, 10)) {
    h.runtime().registerScene("Paint", [c](engine::Scene& scene) {
      if (c.camera) scene.create("Main Camera").add<engine::Camera>();
      auto& o = scene.create("Canvas");
      o.setSize({static_cast<float>(c.width), static_cast<float>(c.height)});
      // Objects are placed by their centre, so half the size is added: a 10 x 10 canvas has its
      // centre at (105, 205) and its corner at kOrigin.
      o.setWorldPosition({kOrigin.x + c.width / 2.0f, kOrigin.y + c.height / 2.0f, 0});
      auto& quad = o.add<engine::TexturedQuad>();
      if (c.picture) quad.material().setTexture("_MainTex", solid(c.width, c.height));
      if (c.collider) o.add<engine::QuadCollider>();
      auto& m = o.add<VarnelMasking>();
      if (c.handler) o.add<game::VarnelMaskingEventHandler>();
      // Runs last, so it can overrule what was made above, such as the size or the picture, and
      // still comes before the component's set-up.
      if (c.configure) c.configure(m, o);
    });
    EXPECT_TRUE(h.start("Paint"));
    h.step();
    return mask();
  }
  VarnelMasking& mask() { return *h.find("Canvas")->get<VarnelMasking>(); }
  // Four bytes a pixel, alpha last, rows counted from the bottom: on a canvas 10 wide, (5, 5) is
  // byte (5 * 10 + 5) * 4 + 3 = 223.
  std::uint8_t alpha(int x, int y) {
    VarnelMasking& m = mask();
    return m
        .pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m.texWidth) + static_cast<std::size_t>(x)) * 4 +
                3];
  }
  // The pixels whose alpha is not `unchanged`.
  std::vector<std::pair<int, int>> changed(std::uint8_t unchanged = 255) {
    std::vector<std::pair<int, int>> out;
    // Goes row by row from the bottom, then by x; expected lists must be written in that order to
    // compare equal.
    for (int y = 0; y < mask().texHeight; ++y)
      for (int x = 0; x < mask().texWidth; ++x)
        if (alpha(x, y) != unchanged) out.emplace_back(x, y);
    return out;
  }
  // The design-space centre of canvas pixel (x, y).
  static Vec2 at(float x, float y) { return {kOrigin.x + x + 0.5f, kOrigin.y + y + 0.5f}; }
  // Sends the event and runs one frame, so its effect can be read as soon as the call returns. The
  // point is in design space; use `at` for a canvas pixel.
  void press(Vec2 p) {
    h.pointer(engine::InputEvent::Type::PointerDown, p);
    h.step();
  }
  void moveTo(Vec2 p) {
    h.pointer(engine::InputEvent::Type::PointerMove, p);
    h.step();
  }
  void release(Vec2 p) {
    h.pointer(engine::InputEvent::Type::PointerUp, p);
    h.step();
  }
  // Counts over the whole log of the test, set-up included.
  std::size_t lines(std::string_view fragment) {
    std::size_t n = 0;
    for (const auto& l : h.log().lines())
      if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
  }
};

// The circular stamp exactly as the walk over 4n² offsets visits it, to compare the fast one with.
std::vector<std::uint8_t> referenceCircle(std::vector<std::uint8_t> pixels, int w, int h, int n, int x, int y,
                                          std::uint8_t value) {
  for (int i = 0; i < 4 * n * n; ++i) {
    // Offsets run from -n to n - 1, never to +n, which makes the stamp lopsided. For n = 1 they
    // are -1 and 0: (-1, -1) is too far out, leaving the centre, the left neighbour and the pixel
    // below.
    const int dx = i % (2 * n) - n, dy = i / (2 * n) - n;
    if (dx * dx + dy * dy > n * n) continue;
    if (x + dx < 0 || y + dy < 0 || x + dx >= w || y + dy >= h) continue;
    pixels[(static_cast<std::size_t>(y + dy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x + dx)) * 4 +
           3] = value;
  }
  return pixels;
}

TEST_F(PaintMaskTest, SetUpCopiesThePictureAndDerivesTheBrush) {
  VarnelMasking fresh;
  // Before set-up the field holds 96, which is 4 * 24; set-up derives 4 * 24 * 24 = 2304 from the
  // same brush size.
  EXPECT_EQ(fresh.brushSizeX4, 96);
  EXPECT_FLOAT_EQ(fresh.brushAlphaStrengthVal, 0.01f);
  VarnelMasking& m = build(canvas(12, 8));
  EXPECT_EQ(m.texWidth, 12);
  EXPECT_EQ(m.texHeight, 8);
  EXPECT_EQ(m.pixelsLength, 12 * 8 * 4);
  EXPECT_TRUE(m.usingClearingImage);
  EXPECT_EQ(m.brushSizeX4, 4 * 24 * 24);
  EXPECT_FLOAT_EQ(m.brushAlphaStrengthVal, 255 / 0.01f);
  EXPECT_EQ(m.pixelUVs.size(), 20u);
  // The second buffer is the untouched copy that ClearImage restores from.
  EXPECT_EQ(m.pixels, m.clearPixels);
  EXPECT_EQ(m.pixels[0], kR);
  EXPECT_EQ(m.pixels[3], 255);
  // The drawing texture took the picture's place on the material.
  auto* quad = h.find("Canvas")->get<engine::TexturedQuad>();
  ASSERT_EQ(quad->material().texture("_MainTex"), m.drawingTexture);
  // The far corner, to show that the copy reached the last pixel.
  EXPECT_EQ(m.drawingTexture->pixel(11, 7), (std::array<std::uint8_t, 4>{kR, kG, kB, 255}));
  EXPECT_EQ(m.drawingTexture->filter, engine::FilterMode::Point);
}

TEST_F(PaintMaskTest, BrushSizeIsClampedAndItsDerivedValuesFollow) {
  VarnelMasking& m = build();
  struct Case {
    // The asked size is clamped to 1..999, then come its double, its square, four times the square
    // and a quarter rounded down. Asking for 7 gives 14, 49, 196 and 1; asking for 0 gives the
    // values of size 1, whose quarter is 0.
    int asked, size, x1, squared, x4, div4;
  };
  for (const Case& c : {Case{0, 1, 2, 1, 4, 0}, Case{1000, 999, 1998, 998001, 3992004, 249},
                        Case{24, 24, 48, 576, 2304, 6}, Case{7, 7, 14, 49, 196, 1}}) {
    m.SetBrushSize(c.asked);
    EXPECT_EQ(m.brushSize, c.size) << c.asked;
    EXPECT_EQ(m.brushSizeX1, c.x1);
    EXPECT_EQ(m.brushSizeXbrushSize, c.squared);
    EXPECT_EQ(m.brushSizeX4, c.x4);
    EXPECT_EQ(m.brushSizeDiv4, c.div4);
  }
  // Changes the derived value alone: 255 / 0.5 = 510, while the strength field stays at 0.01.
  m.SetBrushAlphaStrength(0.5f);
  EXPECT_FLOAT_EQ(m.brushAlphaStrengthVal, 510.0f);
  EXPECT_FLOAT_EQ(m.brushAlphaStrength, 0.01f);
  // Derives the value again from the field, 255 / 0.01 = 25500, so the 510 set above does not
  // survive a change of paint colour.
  m.SetPaintColor(200);
  EXPECT_EQ(m.paintAlphaValue, 200);
  EXPECT_FLOAT_EQ(m.brushAlphaStrengthVal, 25500.0f);
}

TEST_F(PaintMaskTest, SizeOneCircleCoversTheCentreItsLeftNeighbourAndThePixelBelow) {
  VarnelMasking& m = build();
  m.SetBrushSize(1);
  m.DrawCircle(5, 5);
  EXPECT_EQ(changed(), (std::vector<std::pair<int, int>>{{5, 4}, {4, 5}, {5, 5}}));
}

TEST_F(PaintMaskTest, CirclesMatchTheOffsetWalkAndClipAtTheEdges) {
  VarnelMasking& m = build(canvas(40, 30));
  struct Case {
    int size, x, y;
  };
  // Besides corners and the middle, the centres lie off the canvas too: size 7 at x = -3 still
  // reaches columns 0 to 3, size 5 at x = 41 reaches 36 to 39, and size 10 at (60, 60) starts at
  // 50 and misses the canvas.
  for (const Case& c : {Case{24, 0, 0}, Case{24, 39, 29}, Case{3, 20, 15}, Case{7, -3, 12}, Case{5, 41, 5},
                        Case{999, 20, 15}, Case{2, 0, 29}, Case{10, 60, 60}}) {
    m.ClearImage();
    m.SetBrushSize(c.size);
    // Must be worked out before DrawCircle changes the bytes it starts from. Whole buffers are
    // compared, so a stamp that touched a colour byte would fail as well.
    const auto expected = referenceCircle(m.pixels, 40, 30, c.size, c.x, c.y, 0);
    m.DrawCircle(c.x, c.y);
    EXPECT_EQ(m.pixels, expected) << "size " << c.size << " at " << c.x << ", " << c.y;
    EXPECT_EQ(m.pixels.size(), 40u * 30u * 4u);
  }
}

TEST_F(PaintMaskTest, StrokesStampEveryQuarterRadiusAlongTheWalk) {
  VarnelMasking& m = build(canvas(64, 40));
  // Blended stamps show how often each pixel was stamped, so the centres can be told apart.
  m.useAdditiveColors = true;
  // The quarter of 24 is 6 and a stamp falls on every seventh pixel of the walk: 6, 13 and 20. The
  // start at x = 0 gets no stamp of its own.
  m.DrawLine(0, 10, 20, 10);
  const auto stroke = m.pixels;
  m.ClearImage();
  for (int x : {6, 13, 20}) m.DrawCircle(x, 10);
  EXPECT_EQ(stroke, m.pixels) << "size 24 stamps at x = 6, 13 and 20";

  m.ClearImage();
  m.DrawLine(5, 5, 5, 5);
  EXPECT_TRUE(changed().empty()) << "equal ends with a spacing of 7 stamp nothing";
  m.SetBrushSize(3);
  // The quarter of 3 is 0, so the first pixel of the walk is stamped already. Blending is still
  // on, so a second stamp on the same spot would show.
  m.DrawLine(5, 5, 5, 5);
  const auto once = m.pixels;
  m.ClearImage();
  m.DrawCircle(5, 5);
  EXPECT_EQ(once, m.pixels) << "sizes 1 to 3 stamp the start point";

  m.ClearImage();
  m.SetBrushSize(1);
  // Coordinates are cut towards zero, so -0.7 becomes row 0 and not -1. Of the size 1 stamp's
  // three pixels, the one below the canvas is clipped.
  m.DrawLine(Vec2{3.9f, -0.7f}, Vec2{3.9f, -0.7f});
  EXPECT_EQ(changed(), (std::vector<std::pair<int, int>>{{2, 0}, {3, 0}})) << "(3.9, -0.7) is pixel (3, 0)";
}

TEST_F(PaintMaskTest, CustomStampsKeepOffRowZeroAndClipWhenLargerThanTheCanvas) {
  VarnelMasking& m = build(canvas(10, 10, true, true, true, false, [](VarnelMasking& vm, engine::SceneObject&) {
    vm.customBrushes = {solid(3, 3), solid(7, 2), solid(12, 12)};
    vm.drawMode = EarsingMode::CustomBrush;
  }));
  EXPECT_EQ(m.customBrushWidth, 3);
  EXPECT_EQ(m.customBrushWidthHalf, 1);
  // A centred 3 x 3 stamp would start at (-1, -1); it is moved inside as a whole, not cut, so nine
  // pixels change.
  m.DrawCustomBrush(0, 0);
  std::vector<std::pair<int, int>> corner;
  for (int y = 1; y <= 3; ++y)
    for (int x = 0; x <= 2; ++x) corner.emplace_back(x, y);
  EXPECT_EQ(changed(), corner) << "requested at (0, 0), placed at (0, 1)";

  m.selectedBrush = 1;
  // Picking another brush takes effect with this call, which reads its size and the values derived
  // from it: half of 7 rounds down to 3, and the limits are 10 - 7 and 10 - 2.
  m.ReadCurrentCustomBrush();
  EXPECT_EQ(m.customBrushWidthHalf, 3) << "a brush 7 pixels wide";
  EXPECT_EQ(m.texWidthMinusCustomBrushWidth, 3);
  EXPECT_EQ(m.texHeightMinusCustomBrushHeight, 8);

  m.selectedBrush = 2;
  m.ReadCurrentCustomBrush();
  m.ClearImage();
  m.DrawCustomBrush(5, 5);
  // Ten columns by rows 1 to 9.
  EXPECT_EQ(changed().size(), 90u) << "cut at the canvas, row 0 still free";
  m.DrawCustomBrush(9, 9);
  // Nothing was cleared in between, so the total of 100 means this stamp filled the row the first
  // one left free.
  EXPECT_EQ(changed().size(), 100u);
  EXPECT_EQ(m.pixels.size(), 400u);

  // Brush pixels that are transparent leave the canvas alone.
  auto holed = solid(3, 3);
  std::vector<std::uint8_t> bytes(holed->data(), holed->data() + holed->byteSize());
  bytes[4 * 4 + 3] = 0;  // the middle pixel
  holed->writeAll(bytes.data());
  m.customBrushes.push_back(holed);
  m.selectedBrush = 3;
  m.ReadCurrentCustomBrush();
  m.ClearImage();
  m.DrawCustomBrush(5, 5);
  EXPECT_EQ(changed().size(), 8u);
  EXPECT_EQ(alpha(5, 5), 255);
}

TEST_F(PaintMaskTest, ABrushIndexOutsideTheListFallsBackToTheCircle) {
  VarnelMasking& m = build(canvas(10, 10, true, true, true, false, [](VarnelMasking& vm, engine::SceneObject&) {
    vm.customBrushes = {solid(3, 3)};
    vm.drawMode = EarsingMode::CustomBrush;
    // Set before set-up, which checks the index against the list; with one brush, 0 is the sole
    // valid value.
    vm.selectedBrush = 4;
  }));
  EXPECT_TRUE(h.log().contains(LogLevel::Error, "custom brush 4 does not exist (1 custom brushes)"));
  EXPECT_EQ(m.drawMode, EarsingMode::Default);
}

TEST_F(PaintMaskTest, PointsOutsideTheCanvasAreIgnored) {
  VarnelMasking& m = build();
  // The coordinates need a check of their own: (10, 0) turned into an index would land on pixel
  // (0, 1), well inside the buffer.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {10, 0}, {0, 10}, {3, -8}, {100000, 100000}})
    m.DrawPoint(x, y);
  // The overload with one argument takes a byte offset. -4 is one pixel before the buffer and 400
  // the first offset past its 10 * 10 * 4 bytes; the last pixel is at 396.
  m.DrawPoint(-4);
  m.DrawPoint(400);
  EXPECT_TRUE(changed().empty());
  m.DrawPoint(2, 3);
  m.DrawPoint((9 * 10 + 9) * 4);
  EXPECT_EQ(changed(), (std::vector<std::pair<int, int>>{{2, 3}, {9, 9}}));
}

TEST_F(PaintMaskTest, BlendedPaintingStopsNineShortGoingUpAndReachesZeroGoingDown) {
  // The result is cut to a whole number: 229.5 gives 229, 206.1 gives 206 and 185.4 gives 185.
  EXPECT_EQ(VarnelMasking::ByteLerp(255, 0, 0.1f), 229);
  EXPECT_EQ(VarnelMasking::ByteLerp(229, 0, 0.1f), 206);
  EXPECT_EQ(VarnelMasking::ByteLerp(206, 0, 0.1f), 185);
  VarnelMasking& m = build();
  m.useAdditiveColors = true;
  m.SetBrushSize(1);
  int stamps = 0;
  // Cutting takes off at least one each time, so the alpha does reach 0, after 37 stamps. The cap
  // keeps a stalled blend from looping forever.
  while (alpha(5, 5) != 0 && stamps < 100) {
    m.DrawCircle(5, 5);
    ++stamps;
  }
  EXPECT_EQ(stamps, 37);
  m.paintAlphaValue = 255;
  for (int k = 0; k < 200; ++k) m.DrawCircle(5, 5);
  // Going up, 246 + 0.9 is cut back to 246, so further stamps change nothing.
  EXPECT_EQ(alpha(5, 5), 246);
}

TEST_F(PaintMaskTest, CoverageCountsPixelsThatAreNotFullyTransparent) {
  VarnelMasking& m = build();
  EXPECT_FLOAT_EQ(m.Coverage(), 100.0f);
  // Clears the alpha of every fourth pixel, 25 out of 100.
  for (int k = 0; k < 25; ++k) m.pixels[static_cast<std::size_t>(k * 4 * 4 + 3)] = 0;
  // The alpha of pixel 1, which the loop above did not touch.
  m.pixels[7] = 1;  // partly transparent still counts
  EXPECT_FLOAT_EQ(m.Coverage(), 75.0f);
}

TEST_F(PaintMaskTest, ACanvasWithoutPixelsCoversNothingAndSaysSoOnce) {
  VarnelMasking& m = build(canvas(10, 10, false));
  EXPECT_FALSE(m.usingClearingImage);
  ASSERT_NE(m.drawingTexture, nullptr);
  EXPECT_EQ(m.drawingTexture->width(), 0) << "a blank texture of the fresh component's 0 x 0";
  EXPECT_EQ(m.Coverage(), 0.0f);
  // The second call must give the same answer without logging again.
  EXPECT_EQ(m.Coverage(), 0.0f);
  EXPECT_EQ(lines("the paint canvas has no pixels"), 1u);
}

TEST_F(PaintMaskTest, ClearingRestoresThePictureOrOnlyTheAlpha) {
  VarnelMasking& m = build();
  m.SetBrushSize(3);
  m.DrawCircle(5, 5);
  // Stamps change just the alpha, so a colour byte is spoiled by hand to show that clearing
  // restores colours too.
  m.pixels[0] = 99;
  m.ClearImage();
  EXPECT_EQ(m.pixels, m.clearPixels) << "colours and alpha of the picture";
  EXPECT_EQ(
      std::vector<std::uint8_t>(m.drawingTexture->data(), m.drawingTexture->data() + m.drawingTexture->byteSize()),
      m.clearPixels);
  m.ClearImageWithAlphaZero();
  EXPECT_EQ(changed(0).size(), 0u);
  EXPECT_EQ(m.pixels[0], kR);
  EXPECT_EQ(m.drawingTexture->pixel(4, 4)[3], 0);

  // Without a picture, clearing makes everything opaque and keeps the colours.
  m.usingClearingImage = false;
  // The kept picture has 20 in the green byte; 77 surviving the clear shows that the picture was
  // not copied back.
  for (std::size_t p = 0; p < m.pixels.size(); p += 4) m.pixels[p + 1] = 77;
  m.ClearImage();
  EXPECT_TRUE(changed().empty());
  EXPECT_EQ(m.pixels[1], 77);
  EXPECT_EQ(m.drawingTexture->pixel(0, 0), (std::array<std::uint8_t, 4>{kR, 77, kB, 255}));
}

TEST_F(PaintMaskTest, StartingTransparentRevealsThePictureWhereThePlayerPaints) {
  VarnelMasking& m = build(canvas(10, 10, true, true, true, false, [](VarnelMasking& vm, engine::SceneObject&) {
    vm.isInitialAlphaZero = true;
    vm.paintAlphaValue = 255;
  }));
  // Set-up cleared the alpha but kept the colours, so painting has just the alpha to raise.
  EXPECT_FLOAT_EQ(m.Coverage(), 0.0f);
  EXPECT_EQ(m.pixels[0], kR);
  press(at(5, 5));
  release(at(5, 5));
  EXPECT_GT(m.Coverage(), 0.0f);
  EXPECT_EQ(alpha(5, 5), 255);
}

TEST_F(PaintMaskTest, KeepingToThePicturePaintsAShapedPictureBackOnlyWhereItWas) {
  VarnelMasking& m = build(canvas(10, 10, true, true, true, false, [](VarnelMasking& vm, engine::SceneObject& o) {
    auto picture = solid(10, 10);
    std::vector<std::uint8_t> bytes(picture->data(), picture->data() + picture->byteSize());
    for (int x = 0; x < 10; ++x) bytes[static_cast<std::size_t>((5 * 10 + x) * 4 + 3)] = 0;  // row 5 is a hole
    bytes[static_cast<std::size_t>((6 * 10 + 5) * 4 + 3)] = 128;                             // half clay
    picture->writeAll(bytes.data());
    // Replaces the plain picture before set-up copies it, so the holes become part of the kept
    // picture.
    o.get<engine::TexturedQuad>()->material().setTexture("_MainTex", picture);
    vm.isInitialAlphaZero = true;
    vm.paintAlphaValue = 255;
    vm.keepToPicture = true;
  }));
  m.SetBrushSize(4);
  // One stamp covers all three pixels checked below. It paints 255, yet each ends at the alpha the
  // picture had there: 255, 0 and 128.
  m.DrawCircle(5, 5);
  EXPECT_EQ(alpha(5, 4), 255);
  EXPECT_EQ(alpha(5, 5), 0) << "the hole stays a hole";
  EXPECT_EQ(alpha(5, 6), 128);
  m.keepToPicture = false;
  m.DrawCircle(5, 5);
  EXPECT_EQ(alpha(5, 5), 255) << "the classic canvas paints wherever the brush goes";
}

TEST_F(PaintMaskTest, SetUpReportsWhatIsMissingAndGoesOn) {
  // Six things are missing or mis-set at once and a report is expected for each, so set-up may not
  // stop at the first, nor at the one it logs as fatal.
  build(canvas(10, 10, true, false, false, false, [](VarnelMasking& vm, engine::SceneObject& o) {
    vm.drawMode = EarsingMode::CustomBrush;
    vm.targetTexture = "_BaseMap";
    vm.paintLayerMask = 0;
    o.setSize({0, 0});
  }));
  const auto& log = h.log();
  EXPECT_TRUE(log.contains(LogLevel::Error, "Main camera not found"));
  EXPECT_TRUE(log.contains(
      LogLevel::Warning,
      "CustomBrushes is enabled, but no custombrushes assigned to array, disabling customBrushes (context: Canvas)"));
  EXPECT_TRUE(log.contains(LogLevel::Error,
                           "Fatal error: Current shader doesn't have a property: '_BaseMap' (context: Canvas)"));
  EXPECT_TRUE(log.contains(
      LogLevel::Warning,
      "paintLayerMask is set to 'nothing', assign same layer where the drawing canvas is (context: Canvas)"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "The canvas has no collider"));
  EXPECT_TRUE(log.contains(LogLevel::Warning, "The canvas has no mesh"));
  EXPECT_EQ(mask().drawMode, EarsingMode::Default);
  // Painting without a camera finds no canvas and does nothing.
  press({150, 250});
  release({150, 250});
  EXPECT_EQ(mask().textureNeedsUpdate, false);
}

TEST_F(PaintMaskTest, PressesPaintAndReleasesReportOnceEach) {
  VarnelMasking& m = build(canvas(80, 60, true, true, true, true));
  m.SetBrushSize(4);
  const std::size_t uploadsBefore = h.platform().uploads().size();
  press(at(40, 30));
  EXPECT_EQ(alpha(40, 30), 0);
  ASSERT_EQ(h.platform().uploads().size(), uploadsBefore + 1);
  // Size 4 reaches from -4 to +3 around the centre: 40 - 4 = 36, 30 - 4 = 26, and 8 pixels each
  // way.
  EXPECT_EQ(h.platform().uploads().back().rect, (engine::TexelRect{36, 26, 8, 8})) << "only the stamp goes up";
  EXPECT_EQ(m.drawingTexture->pixel(40, 30)[3], 0);
  release(at(40, 30));
  EXPECT_EQ(lines("precentageDone % = "), 1u);
  // A release with nothing painted still reports.
  press({5, 5});
  release({5, 5});
  EXPECT_EQ(lines("precentageDone % = "), 2u);
  EXPECT_EQ(h.platform().uploads().size(), uploadsBefore + 1);
}

TEST_F(PaintMaskTest, ARuntimeWithoutAnEventSystemIsGivenOneThatOutlivesTheCanvas) {
  // Takes away the harness's event system before the canvas is built, so set-up finds none.
  h.runtime().setInputHandler(nullptr);
  VarnelMasking& m = build(canvas(80, 60, true, true, true, true));
  EXPECT_TRUE(h.log().contains(LogLevel::Warning, "EventSystem is missing from the scene, creating a new one"));
  engine::EventSystem* events = engine::EventSystem::of(h.runtime());
  ASSERT_NE(events, nullptr) << "the runtime holds the one made for it";
  EXPECT_EQ(m.eventSystem, events);
  m.SetBrushSize(4);
  press(at(40, 30));
  EXPECT_EQ(alpha(40, 30), 0) << "a press reaches the canvas through it";
  release(at(40, 30));
  EXPECT_EQ(lines("precentageDone % = "), 1u);
  // The canvas goes with its scene; the runtime keeps the same event system for what comes next.
  h.runtime().registerScene("Plain", [](engine::Scene& scene) { scene.create("Nothing"); });
  // The canvas ends with its scene, so `m` must not be used from here on; `events` stays valid
  // because the runtime holds it.
  ASSERT_TRUE(h.start("Plain"));
  h.step();
  EXPECT_EQ(engine::EventSystem::of(h.runtime()), events);
  EXPECT_EQ(lines("EventSystem is missing"), 1u);
}

TEST_F(PaintMaskTest, NoListenerNoCoverage) {
  // A canvas without pixels would say so if its coverage were computed.
  build(canvas(10, 10, false));
  press(at(5, 5));
  release(at(5, 5));
  EXPECT_EQ(lines("the paint canvas has no pixels"), 0u);
}

TEST_F(PaintMaskTest, TheListenerLogsTheReportAndSubscribesOnceAfterTwoEnables) {
  VarnelMasking& m = build(canvas(10, 10, true, true, true, true));
  engine::SceneObject& canvas = *h.find("Canvas");
  canvas.setActive(false);
  // Switching the object off takes the listener away, which is why switching it on twice does not
  // leave two.
  EXPECT_EQ(m.OnPixelsChange.listenerCount(), 0u);
  canvas.setActive(true);
  canvas.setActive(false);
  canvas.setActive(true);
  EXPECT_EQ(m.OnPixelsChange.listenerCount(), 1u);
  for (int k = 0; k < 25; ++k) m.pixels[static_cast<std::size_t>(k * 4 * 4 + 3)] = 0;
  // Off the canvas, so the press paints nothing and the report shows exactly the 25 cleared
  // pixels.
  press({5, 5});
  release({5, 5});
  EXPECT_EQ(lines("precentageDone % = 75"), 1u);
  EXPECT_TRUE(h.log().contains(LogLevel::Info, "precentageDone % = 75"));
}

TEST_F(PaintMaskTest, SubscribingFromManyThreadsLosesNoListener) {
  game::PixelsChangeEvent event;
  std::vector<game::OnAplhaChange> listeners;
  std::atomic<int> calls{0};
  for (int k = 0; k < 64; ++k) listeners.emplace_back([&calls](float) { ++calls; });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      // Each thread takes every fourth listener, so no two share one: 16 are added per thread and
      // the 8 with an index below 32 removed again, which leaves 4 * 8 = 32.
      for (int k = t; k < 64; k += 4) event.subscribe(listeners[static_cast<std::size_t>(k)]);
      for (int k = t; k < 32; k += 4) event.unsubscribe(listeners[static_cast<std::size_t>(k)]);
    });
  // The count and the raise need the threads finished; before that the list is still changing.
  for (auto& th : threads) th.join();
  EXPECT_EQ(event.listenerCount(), 32u);
  event.raise(1.0f);
  EXPECT_EQ(calls.load(), 32);
}

TEST_F(PaintMaskTest, StopPaintsUploadsAndReportsNothing) {
  VarnelMasking& m =
      build(canvas(40, 40, true, true, true, true, [](VarnelMasking& vm, engine::SceneObject&) { vm.stop = true; }));
  // Counted after set-up, so just uploads caused by the drag could make a difference.
  const std::size_t uploads = h.platform().uploads().size();
  press(at(20, 20));
  moveTo(at(30, 20));
  release(at(30, 20));
  EXPECT_TRUE(changed().empty());
  EXPECT_EQ(h.platform().uploads().size(), uploads);
  EXPECT_EQ(lines("precentageDone"), 0u);
  EXPECT_FALSE(m.textureNeedsUpdate);
}

TEST_F(PaintMaskTest, ADragThatStartsOnAButtonPaintsNothing) {
  build(canvas(200, 100, true, true, true, false, [](VarnelMasking&, engine::SceneObject& o) {
    auto& b = o.addChild("Button");
    b.setSize({40, 40});
    // Measured from the canvas centre at (100, 50), which puts the button's centre on pixel (40,
    // 50) and its edges at x = 20 and 60.
    b.setAnchoredPosition(Vec2{-60, 0});
    b.add<engine::Image>();
    b.add<engine::Button>();
  }));
  VarnelMasking& m = mask();
  m.SetBrushSize(4);
  press(at(40, 50));  // on the button
  // The first move is still over the button, the others are past it; where the drag began decides,
  // not where it is now.
  for (float x = 50; x <= 190; x += 20) moveTo(at(x, 50));
  EXPECT_TRUE(changed().empty());
  release(at(190, 50));
  // The button stays the selected control until a press elsewhere; that press paints.
  press(at(150, 20));
  EXPECT_EQ(alpha(150, 20), 0);
}

TEST_F(PaintMaskTest, TwoPressesLeaveTwoDabsAndAFastDragAnUnbrokenStroke) {
  VarnelMasking& m = build(canvas(300, 60));
  // A quarter of 5 is 1, so strokes stamp every second pixel, close enough for circles of radius 5
  // to overlap.
  m.SetBrushSize(5);
  press(at(20, 30));
  release(at(20, 30));
  press(at(200, 30));
  release(at(200, 30));
  EXPECT_EQ(alpha(20, 30), 0);
  EXPECT_EQ(alpha(200, 30), 0);
  EXPECT_EQ(alpha(110, 30), 255) << "no stroke joins separate presses";

  m.ClearImage();
  press(at(10, 30));
  for (float x = 70; x <= 250; x += 60) moveTo(at(x, 30));  // 60 pixels a frame, far more than the size
  release(at(250, 30));
  for (int x = 10; x <= 250; ++x) ASSERT_EQ(alpha(x, 30), 0) << "gap at x = " << x;
  // Twenty pixels past the end of the drag, out of the brush's reach.
  EXPECT_EQ(alpha(270, 30), 255);
}

TEST_F(PaintMaskTest, LeavingTheCanvasAndComingBackDoesNotJoinTheTwoPoints) {
  VarnelMasking& m = build(canvas(300, 60));
  m.SetBrushSize(5);
  press(at(20, 30));
  // Pixel row 200 is far above the canvas's 60. The last point has to be forgotten here, or the
  // next move would draw a line from (20, 30) to (200, 30) through x = 110.
  moveTo(at(20, 200));  // off the canvas
  moveTo(at(200, 30));
  release(at(200, 30));
  EXPECT_EQ(alpha(110, 30), 255);
  EXPECT_EQ(alpha(200, 30), 0);
}

TEST_F(PaintMaskTest, WithoutRealTimeUpdatesChangesWaitForTheInterval) {
  VarnelMasking& m = build(canvas(100, 40, true, true, true, false,
                                  [](VarnelMasking& vm, engine::SceneObject&) { vm.realTimeTexUpdate = false; }));
  m.SetBrushSize(3);
  // A reference to the live list, so its size grows as frames run, while `before` stays fixed.
  const auto& uploads = h.platform().uploads();
  const std::size_t before = uploads.size();
  press(at(10, 20));  // the first change goes up at once: no upload has happened yet
  ASSERT_EQ(uploads.size(), before + 1);
  const double first = uploads.back().time;
  // Comes one frame after the first upload, well within the interval: the bytes change but the
  // texture has to wait.
  moveTo(at(30, 20));
  EXPECT_EQ(uploads.size(), before + 1);
  EXPECT_EQ(m.drawingTexture->pixel(30, 20)[3], 255) << "not shown yet";
  while (uploads.size() == before + 1) h.step();
  const double second = uploads.back().time;
  // The interval is 0.1 seconds and uploads happen on frames, so the second may be late by up to
  // one frame of 1/60 second; 1e-6 allows for rounding.
  EXPECT_GT(second - first, 0.1 - 1e-6);
  EXPECT_LT(second - first, 0.1 + 1.0 / 60 + 1e-6) << "the first frame after the interval";
  EXPECT_EQ(m.drawingTexture->pixel(30, 20)[3], 0);
  release(at(30, 20));
}

TEST_F(PaintMaskTest, PixelToWorldIsAnOffsetFromTheCanvasCentre) {
  VarnelMasking& m = build(canvas(40, 20));
  h.find("Canvas")->setLocalScale({2, 3, 1});
  const engine::Vec3 p = m.PixelToWorld(0, 0);
  // The distance from the centre pixel (20, 10) times the scale: (0 - 20) * 2 = -40 and (0 - 10) *
  // 3 = -30. The canvas's own position is not added.
  EXPECT_FLOAT_EQ(p.x, -40.0f);
  EXPECT_FLOAT_EQ(p.y, -30.0f);
  EXPECT_FLOAT_EQ(p.z, 0.0f);
  const engine::Vec3 q = m.PixelToWorld(30, 5);
  // (30 - 20) * 2 = 20 and (5 - 10) * 3 = -15.
  EXPECT_FLOAT_EQ(q.x, 20.0f);
  EXPECT_FLOAT_EQ(q.y, -15.0f);
}

TEST_F(PaintMaskTest, FollowModePaintsWhereTheFollowedObjectIsWhileThePointerIsHeld) {
  VarnelMasking& m = build(canvas(100, 100, true, true, true, false,
                                  [](VarnelMasking& vm, engine::SceneObject&) { vm.isFollowObject = true; }));
  auto& sponge = h.runtime().currentScene()->create("Sponge");
  // The centre of pixel (70, 20), far from where the pointer will be pressed.
  sponge.setWorldPosition({kOrigin.x + 70.5f, kOrigin.y + 20.5f, 0});
  m.objectToFollow = sponge.handle();
  m.SetBrushSize(2);
  h.step(3);
  EXPECT_TRUE(changed().empty()) << "only while the button is held";
  // The pointer's position does not matter in this mode: holding it down is what lets the sponge
  // paint, so (10, 90) stays untouched.
  press(at(10, 90));
  EXPECT_EQ(alpha(70, 20), 0);
  EXPECT_EQ(alpha(10, 90), 255);
  release(at(10, 90));
}

}  // namespace
