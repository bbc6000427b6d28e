/*
 * Builds small scenes, steps a frame and compares the draw calls caught by a recording renderer
 * with numbers worked out by hand. DrawTest supplies one sprite picture for the fill, aspect and
 * tween tests, while the others build their own scene and read the calls by kind. Text fitting has
 * its own fixture and table, because there the result is a range of sizes. Properties are set
 * before the step, since the calls show the state at the time of the frame.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/clip_rect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

using engine::CanvasGroup;
using engine::Color;
using engine::Image;
using engine::Rect;
using engine::Scene;
using ui_test::place;
using Call = ui_test::RecordingRenderer::Call;

namespace {

class DrawTest : public ui_test::UiTest {
 protected:
  Image& picture() { return *obj("Pic").get<Image>(); }
  // Centred on (540, 960) and 400 square, the picture covers {340, 760, 400, 400}, the base of the
  // rectangles expected below. The sprite's own size counts where the aspect is kept.
  void makePicture(engine::Vec2 natural = {200, 100}) {
    build([natural](Scene& s) {
      place(s.root(), "Pic", {540, 960}, {400, 400}).add<Image>(engine::makeSprite("art/test.svg", natural));
    });
  }
  // Steps a frame itself, so set the picture up first. With no sprite drawn, EXPECT records the
  // failure and a default Call comes back: ASSERT cannot be used in a function that returns a
  // value, and back() on an empty vector is undefined.
  Call lastSprite() {
    h.step();
    auto s = renderer.of(Call::Sprite);
    EXPECT_FALSE(s.empty());
    return s.empty() ? Call{} : s.back();
  }
};

struct FillCase {
  const char* name;
  Image::FillMethod method;
  float amount;
  Rect dst, uv;
};

class ImageFillTest : public DrawTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, FillCropsPictureAndRectangleFromTheOrigin) {
  makePicture();
  picture().fillMethod = GetParam().method;
  picture().fillAmount = GetParam().amount;
  const Call c = lastSprite();
  EXPECT_EQ(c.rect, GetParam().dst);
  EXPECT_EQ(c.uv, GetParam().uv);
}

// A fill keeps the lower left corner and cuts size and uv by the same share: 0.5 across turns a
// width of 400 into 200 and a uv width of 1 into 0.5. None ignores its 0.3, and 1.5 counts as 1.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(FillCase{"None", Image::FillMethod::None, 0.3f, {340, 760, 400, 400}, {0, 0, 1, 1}},
                      FillCase{
                          "HalfAcross", Image::FillMethod::Horizontal, 0.5f, {340, 760, 200, 400}, {0, 0, 0.5f, 1}},
                      FillCase{"QuarterUp", Image::FillMethod::Vertical, 0.25f, {340, 760, 400, 100}, {0, 0, 1, 0.25f}},
                      FillCase{"OverFull", Image::FillMethod::Horizontal, 1.5f, {340, 760, 400, 400}, {0, 0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTest, EmptyFillDrawsNothing) {
  makePicture();
  picture().fillMethod = Image::FillMethod::Horizontal;
  // A zero amount must give no call at all, not one of zero width, so lastSprite() cannot be used
  // here.
  picture().fillAmount = 0;
  h.step();
  EXPECT_TRUE(renderer.of(Call::Sprite).empty());
}

TEST_F(DrawTest, PreserveAspectFitsThePictureInside) {
  makePicture({200, 100});
  picture().preserveAspect = true;
  // The tighter side decides: min(400/200, 400/100) = 2 gives 400 by 200. The spare height of 200
  // is split evenly, so y is 760 + 100 = 860.
  EXPECT_EQ(lastSprite().rect, (Rect{340, 860, 400, 200}));
}

TEST_F(DrawTest, OpacityMultipliesThroughNestedGroupsIncludingTheirOwnObject) {
  build([](Scene& s) {
    auto& outer = place(s.root(), "Outer", {540, 960}, {800, 800});
    outer.add<CanvasGroup>().alpha = 0.5f;
    outer.add<Image>(nullptr, Color{1, 1, 1, 1});
    auto& inner = place(outer, "Inner", {0, 0}, {400, 400});
    inner.add<Image>(nullptr, Color{1, 0, 0, 0.8f});
    // The group follows the picture here and precedes it in Outer; its factor has to apply in
    // either order.
    inner.add<CanvasGroup>().alpha = 0.5f;
    place(s.root(), "After", {540, 960}, {100, 100}).add<Image>();
  });
  h.step();
  const auto fills = renderer.of(Call::Fill);
  // Pictures without a sprite arrive as Fill calls, in tree order: Outer, Inner, After. ASSERT
  // stops the test before the indexing below could run past the end.
  ASSERT_EQ(fills.size(), 3u);
  EXPECT_FLOAT_EQ(fills[0].color.a, 0.5f) << "a group fades its own object's picture too";
  EXPECT_FLOAT_EQ(fills[1].color.a, 0.8f * 0.5f * 0.5f);
  EXPECT_FLOAT_EQ(fills[2].color.a, 1.0f) << "a group ends with its children";
}

TEST_F(DrawTest, FadeAndFillTweensReachTheirTargets) {
  makePicture();
  auto& group = obj("Pic").add<CanvasGroup>();
  engine::fadeTo(group, 0.0f, 0.5).setEase(engine::Ease::Linear);
  engine::fillTo(picture(), 0.25f, 1.0).setEase(engine::Ease::Linear);
  h.advance(0.25);
  EXPECT_NEAR(group.alpha, 0.5f, 0.05f);
  // Brings the total to 1.25 seconds, past the end of both tweens, so the final values can be
  // compared exactly, unlike the halfway one.
  h.advance(1.0);
  EXPECT_FLOAT_EQ(group.alpha, 0.0f);
  EXPECT_FLOAT_EQ(picture().fillAmount, 0.25f);
  obj("Pic").destroy();
  h.step();
  EXPECT_EQ(h.runtime().tweens().activeCount(), 0u);
}

TEST_F(DrawTest, TextScalesWithItsObjectAndDrawsItsShadowFirst) {
  build([](Scene& s) {
    auto& o = place(s.root(), "Label", {540, 960}, {400, 100});
    o.setLocalScale({0.5f, 0.5f, 1});
    auto& t = o.add<engine::Text>("Glam", engine::TextStyle{60});
    t.shadowColor = Color{0, 0, 0, 0.6f};
  });
  h.step();
  const auto texts = renderer.of(Call::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_FLOAT_EQ(texts[0].style.size, 30);
  EXPECT_FLOAT_EQ(texts[0].color.a, 0.6f);
  // A difference of 1.5 at scale 0.5 means an offset of 3 before scaling.
  EXPECT_FLOAT_EQ(texts[0].rect.x - texts[1].rect.x, 1.5f) << "the shadow offset scales too";
  EXPECT_EQ(texts[1].color, (Color{1, 1, 1, 1}));
  // 400 by 100 at half scale is 200 by 50, still centred: 540 - 100 = 440 and 960 - 25 = 935.
  EXPECT_EQ(texts[1].rect, (Rect{440, 935, 200, 50}));
}

TEST_F(DrawTest, ClipRectHoldsAGrownPictureAndItsChildrenToTheFrame) {
  build([](Scene& s) {
    auto& frame = place(s.root(), "Frame", {540, 960}, {400, 200});
    auto& pic = place(s.root(), "Pic", {540, 960}, {400, 200});
    // The clip area is a different object, so it does not grow when Pic is scaled by 2. Frame has
    // no picture and adds no call, which is why PushClip comes first.
    pic.add<engine::ClipRect>().area = frame.handle();
    pic.add<Image>();
    place(pic, "Child", {0, 0}, {100, 100}).add<Image>();
    pic.setLocalScale({2, 2, 1});
  });
  h.step();
  ASSERT_GE(renderer.calls.size(), 4u);
  EXPECT_EQ(renderer.calls[0].kind, Call::PushClip);
  EXPECT_EQ(renderer.calls[0].rect, (Rect{340, 860, 400, 200})) << "the frame's rectangle, not the grown picture's";
  EXPECT_EQ(renderer.calls[1].kind, Call::Fill);
  EXPECT_EQ(renderer.calls[1].rect.w, 800);
  EXPECT_EQ(renderer.calls[2].kind, Call::Fill) << "the child is inside the clip";
  EXPECT_EQ(renderer.calls[3].kind, Call::PopClip);
}

struct FitCase {
  const char* name;
  const char* text;
  engine::Vec2 box;
  float scale;
  bool wrap;
  bool shrink;
  // Both bounds are inclusive: equal where the size must be exact, apart where shrinking may stop
  // a little short of the ideal.
  float low, high;  // the drawn size
};

class TextFitTest : public ui_test::UiTest, public ::testing::WithParamInterface<FitCase> {};

// Characters are half the size wide here: "1234567" at 60 is 210 wide.
TEST_P(TextFitTest, TextThatDoesNotFitItsBoxShrinksUntilItDoes) {
  const FitCase c = GetParam();
  build([&](Scene& s) {
    auto& o = place(s.root(), "Label", {540, 960}, c.box);
    o.setLocalScale({c.scale, c.scale, 1});
    engine::TextStyle style{60};
    style.wrap = c.wrap;
    o.add<engine::Text>(c.text, style).shrinkToFit = c.shrink;
  });
  h.step();
  const auto texts = renderer.of(Call::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_GE(texts[0].style.size, c.low);
  EXPECT_LE(texts[0].style.size, c.high);
  EXPECT_EQ(obj("Label").get<engine::Text>()->style.size, 60) << "the authored size stays";
}

// Nine characters need 9 * size / 2 <= 240, so at most 53.33, and half of that on the object at
// scale 0.5, whose box shrinks with it. Fifty characters would need 9.6 but stop at 21. Three
// lines in a height of 120 leave at most 40 for each.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFitTest,
    ::testing::Values(FitCase{"Fits", "1234567", {240, 100}, 1, false, true, 60, 60},
                      FitCase{"SixDigitsAndMore", "123456789", {240, 100}, 1, false, true, 53.0f, 53.34f},
                      FitCase{"ScaledObject", "123456789", {240, 100}, 0.5f, false, true, 26.5f, 26.67f},
                      FitCase{"Off", "123456789", {240, 100}, 1, false, false, 60, 60},
                      FitCase{"NeverBelowTheFloor",
                              "12345678901234567890123456789012345678901234567890",
                              {240, 100},
                              1,
                              false,
                              true,
                              21,
                              21},
                      // Too wide for one line at 60 and too tall for two: one line at about 30 fits.
                      FitCase{"WrappedToItsHeight", "aaaa bbbb cccc dddd", {300, 60}, 1, true, true, 24, 31},
                      FitCase{"SeveralLinesToTheirHeight", "ab\ncd\nef", {300, 120}, 1, false, true, 36, 40}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
