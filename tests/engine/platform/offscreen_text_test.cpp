#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_platform.h"
#include "tests/engine/platform/platform_test_support.h"

// Text blocks: drawn scaled while a size animates, exact once it holds and in every screenshot;
// made in their colours, with a shadow and an outline composed into one block.
namespace {

using engine::Color;
using engine::Rect;
using engine::TextDecoration;
using engine::TextStyle;
using platform_test::pixelAt;
using platform_test::rgb;

constexpr Rect kBox{140, 800, 800, 300};
const Color kBackground = Color::rgb(0x3a5060);

// A shadow and an outline as a label of size 64 has them, drawn at `size` (they grow with it).
TextDecoration outlined(float size = 64, float settledSize = 0) {
  const float k = size / 64;
  TextDecoration d;
  d.shadowColor = Color{0.1f, 0, 0.2f, 0.6f};
  d.shadowOffset = engine::Vec2{3, -3} * k;
  d.outlineColor = Color::rgb(0x4a1050);
  d.outlineWidth = 2 * k;
  d.settledSize = settledSize;
  return d;
}

TextStyle display(float size, Color color = Color::rgb(0xfff0c0)) {
  TextStyle s;
  s.size = size;
  s.color = color;
  s.face = engine::FontFace::Display;
  return s;
}

struct Difference {
  int pixels = 0;   // differing at all
  int beyond3 = 0;  // by more than three levels
  int largest = 0;
  int inked = 0;  // of `b`, unlike its corner
};

Difference compare(const engine::RgbaImage& a, const engine::RgbaImage& b) {
  Difference d;
  const auto corner = b.at(0, 0);
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const auto p = a.at(x, y), q = b.at(x, y);
      int most = 0;
      for (int i = 0; i < 3; ++i) most = std::max(most, std::abs(p[i] - q[i]));
      if (most > 0) ++d.pixels;
      if (most > 3) ++d.beyond3;
      d.largest = std::max(d.largest, most);
      if (q[0] != corner[0] || q[1] != corner[1] || q[2] != corner[2]) ++d.inked;
    }
  return d;
}

class OffscreenText : public ::testing::Test {
 protected:
  OffscreenText() : assets({platform_test::fixtures()}), renderer(engine::createOffscreenRenderer(assets, {})) {}
  void SetUp() override { ASSERT_NE(renderer, nullptr); }

  engine::RgbaImage shot(engine::Renderer& r) {
    const auto file = dir.path() / "shot.png";
    EXPECT_TRUE(r.saveScreenshot(file));
    auto image = engine::readImageFile(file);
    EXPECT_TRUE(image.has_value());
    return image ? *image : engine::RgbaImage{};
  }
  // One frame of one decorated text on a fresh renderer: what an exact drawing looks like.
  engine::RgbaImage freshly(const TextStyle& style, const TextDecoration& d) {
    auto fresh = engine::createOffscreenRenderer(assets, {});
    fresh->beginFrame(kBackground);
    fresh->drawDecoratedText("Glam Duel", kBox, style, d);
    fresh->endFrame();
    return shot(*fresh);
  }
  std::uint64_t renders() { return engine::textStats(*renderer).renders; }

  platform_test::TempDir dir;
  platform_test::LogCapture log;
  engine::Assets assets;
  std::unique_ptr<engine::Renderer> renderer;
};

// The box grows with the text, as a panel's content does.
Rect grown(const Rect& box, float k) {
  return {box.x + box.w * (1 - k) / 2, box.y + box.h * (1 - k) / 2, box.w * k, box.h * k};
}

TEST_F(OffscreenText, APopInRendersOnlyTheSettledBlockAndItsScreenshotsAreExact) {
  struct Case {
    const char* name;
    bool wrap;
  };
  for (const Case& c : {Case{"one line", false}, Case{"wrapped", true}}) {
    SCOPED_TRACE(c.name);
    renderer = engine::createOffscreenRenderer(assets, {});
    const std::string text = c.wrap ? "dress up and win the crowd" : "Glam Duel";
    const Rect box{340, 800, 400, 300};
    auto style = [&](float size) {
      TextStyle s = display(size);
      s.wrap = c.wrap;
      return s;
    };
    auto frame = [&](engine::Renderer& r, float size) {
      r.beginFrame(kBackground);
      r.drawDecoratedText(text, grown(box, size / 64), style(size), outlined(size, 64));
      r.endFrame();
    };
    auto exactly = [&](float size) {
      auto fresh = engine::createOffscreenRenderer(assets, {});
      frame(*fresh, size);
      return shot(*fresh);
    };
    const float sizes[] = {8.3f, 20, 34, 47, 57, 63, 66, 65, 64, 64};
    std::uint64_t expected = 1;
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
      frame(*renderer, sizes[i]);
      EXPECT_EQ(renders(), expected) << "frame " << i
                                     << ": every step is scaled from the block made at the settled size";
      if (sizes[i] == 47) {
        EXPECT_EQ(compare(shot(*renderer), exactly(47)).pixels, 0)
            << "a screenshot mid-animation draws the text at its own size";
        ++expected;  // that exact block, for the screenshot alone
      }
    }
    const auto settled = shot(*renderer);
    EXPECT_EQ(renders(), expected)
        << "the settled frame drew the first block as it is, nothing again for its screenshot";
    EXPECT_EQ(compare(settled, exactly(64)).pixels, 0);
  }
}

TEST_F(OffscreenText, ASizeThatHoldsGetsItsOwnBlockAndIsNoLongerScaled) {
  // Shown in a parent at half scale: the first block (at the settled size) is scaled only until
  // the size has held a few frames.
  std::uint64_t last = 0;
  for (int frame = 0; frame < 12; ++frame) {
    renderer->beginFrame(kBackground);
    renderer->drawDecoratedText("Glam Duel", kBox, display(32), outlined(32, 64));
    renderer->endFrame();
    last = renders();
    if (frame == 0) {
      EXPECT_EQ(last, 1u);
    }
  }
  EXPECT_EQ(last, 2u) << "the held size was rendered before any screenshot asked for it";
  const auto held = shot(*renderer);
  EXPECT_EQ(renders(), 2u);
  EXPECT_EQ(compare(held, freshly(display(32), outlined(32, 64))).pixels, 0);
}

TEST_F(OffscreenText, AColourChangeDrawsTheNewColour) {
  TextStyle style;
  style.size = 80;
  const Rect left{0, 800, 540, 300}, right{540, 800, 540, 300};
  auto has = [](const engine::RgbaImage& image, const Rect& area, platform_test::Rgb colour) {
    for (float y = area.y; y < area.y + area.h; ++y)
      for (float x = area.x; x < area.x + area.w; ++x)
        if (platform_test::near(pixelAt(image, x, y), colour, 6)) return true;
    return false;
  };
  renderer->beginFrame(kBackground);
  style.color = Color::rgb(0xffff00);
  renderer->drawText("Glam", left, style);
  renderer->endFrame();
  ASSERT_TRUE(has(shot(*renderer), left, rgb(0xffff00)));

  renderer->beginFrame(kBackground);
  style.color = Color::rgb(0xff2080);
  renderer->drawText("Glam", left, style);
  style.color = Color::rgb(0x40ff40);
  renderer->drawText("Glam", right, style);
  renderer->endFrame();
  const auto image = shot(*renderer);
  EXPECT_TRUE(has(image, left, rgb(0xff2080)));
  EXPECT_FALSE(has(image, left, rgb(0xffff00))) << "the old colour's block is not served";
  EXPECT_TRUE(has(image, right, rgb(0x40ff40)));
  EXPECT_FALSE(has(image, right, rgb(0xff2080)));
}

TEST_F(OffscreenText, AColourAnimationIsTintedFromOneWhiteBlockUntilTheColourHolds) {
  const Rect box{140, 800, 800, 300};
  auto at = [](int frame) {
    const float t = std::min(1.0f, static_cast<float>(frame) / 20);
    return Color{1, 1 - 0.8f * t, 0.2f * t, 1};  // yellow to red
  };
  auto frame = [&](engine::Renderer& r, Color colour) {
    TextStyle s = display(72, colour);
    r.beginFrame(kBackground);
    r.drawText("Glam Duel", box, s);
    r.endFrame();
  };
  auto exactly = [&](Color colour) {
    auto fresh = engine::createOffscreenRenderer(assets, {});
    frame(*fresh, colour);
    return shot(*fresh);
  };
  for (int i = 0; i <= 20 + 8; ++i) {
    frame(*renderer, at(i));
    if (i == 10) {
      const auto before = renders();
      EXPECT_EQ(compare(shot(*renderer), exactly(at(10))).pixels, 0)
          << "a screenshot mid-animation is in its exact colour";
      EXPECT_EQ(renders(), before + 1);
    }
  }
  // The first colour, the white block, the exact block at 10 for the screenshot and the colour
  // it came to rest in.
  EXPECT_EQ(renders(), 4u);
  const auto held = shot(*renderer);
  EXPECT_EQ(renders(), 4u) << "the held colour is drawn from its own block";
  EXPECT_EQ(compare(held, exactly(at(28))).pixels, 0);
}

// One block drawn once against the shadow, eight outline copies and the letters drawn one by one.
TEST_F(OffscreenText, AnOutlinedBlockLooksAsItsCopiesDrawnOneByOne) {
  struct Case {
    const char* name;
    TextStyle style;
    TextDecoration decoration;
  };
  TextDecoration translucent = outlined();
  translucent.outlineColor = Color{0.9f, 0.3f, 0.6f, 0.5f};
  TextStyle translucentLetters = display(72, Color{1, 1, 1, 0.7f});
  TextDecoration shadowOnly;
  shadowOnly.shadowColor = Color{0, 0, 0, 0.6f};
  shadowOnly.shadowOffset = {3, -3};
  TextStyle body = display(54);
  body.face = engine::FontFace::Body;
  body.bold = true;
  const Case cases[] = {
      {"outline and shadow", display(96), outlined(96)},
      {"translucent outline and letters", translucentLetters, translucent},
      {"shadow only", body, shadowOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    renderer->beginFrame(kBackground);
    renderer->drawDecoratedText("Glam Duel", kBox, c.style, c.decoration);
    renderer->endFrame();
    const auto once = shot(*renderer);
    renderer->beginFrame(kBackground);
    renderer->engine::Renderer::drawDecoratedText("Glam Duel", kBox, c.style, c.decoration);
    renderer->endFrame();
    const auto copies = shot(*renderer);
    const Difference d = compare(once, copies);
    ASSERT_GT(d.inked, 5000);
    // Each copy blended over the last rounds down a little; the block is blended once.
    EXPECT_LE(d.largest, 6) << d.pixels << " of " << d.inked << " pixels differ";
    EXPECT_LT(d.beyond3, d.inked / 100) << d.pixels << " of " << d.inked << " pixels differ";
  }
}

// A text wholly outside the clip it is drawn in is neither drawn nor rendered; one that reaches
// into it, by its box or by the lines that run out of its box, is.
TEST_F(OffscreenText, ATextOutsideItsClipIsNotDrawn) {
  const Rect clip{100, 800, 500, 300};  // y 800..1100
  TextStyle body;
  body.size = 40;
  TextStyle wrapped = body;
  wrapped.wrap = true;
  wrapped.valign = engine::TextVAlign::Top;
  struct Case {
    const char* text;
    Rect box;
    TextStyle style;
    bool drawn;
  };
  const Case cases[] = {
      {"inside", {150, 900, 400, 100}, body, true},
      {"half in at the bottom", {150, 760, 400, 80}, body, true},
      {"below", {150, 300, 400, 100}, body, false},
      {"above", {150, 1500, 400, 100}, body, false},
      {"to the right", {700, 900, 300, 100}, body, false},
      {"just under the edge", {150, 700, 400, 60}, body, false},
      // A one-line box above the clip whose wrapped lines run down into it.
      {"wrapped lines run down into the clip from a box above it where the words cannot fit one line",
       {150, 1110, 220, 50},
       wrapped,
       true},
  };
  const std::uint64_t before = renders();
  renderer->beginFrame(kBackground);
  renderer->pushClip(clip);
  for (const Case& c : cases) renderer->drawText(c.text, c.box, c.style);
  renderer->popClip();
  renderer->endFrame();
  const std::vector<std::string> drawn = engine::textsDrawn(*renderer);
  std::size_t expected = 0;
  for (const Case& c : cases) {
    const bool found = std::find(drawn.begin(), drawn.end(), c.text) != drawn.end();
    EXPECT_EQ(found, c.drawn) << c.text;
    expected += c.drawn;
  }
  EXPECT_EQ(drawn.size(), expected);
  EXPECT_EQ(renders() - before, expected) << "what is outside was not laid out into a block either";

  // Clips nest: inside the outer one but outside the inner one is outside; after the pop it is in.
  renderer->beginFrame(kBackground);
  renderer->pushClip(clip);
  renderer->pushClip({100, 1000, 500, 100});
  renderer->drawText("inner", {150, 850, 400, 100}, body);
  renderer->popClip();
  renderer->drawText("outer", {150, 850, 400, 100}, body);
  renderer->popClip();
  renderer->endFrame();
  EXPECT_EQ(engine::textsDrawn(*renderer), std::vector<std::string>{"outer"});
}

}  // namespace
