/*
 * Drives a scroll view with pointer events and with direct calls, and reads the result from where
 * its content ends up. The fixture's content is 1200 high in a 400-high viewport, so there are 800
 * units of travel: its top lies at 1160 when scrolled to the top and at 1960 when scrolled to the
 * bottom. Item buttons append their names to a shared click log, which shows whether a press ended
 * as a tap or became a scroll. One parameterized test repeats the same drag for both kinds of
 * movement past both ends.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "tests/engine/ui/ui_test_support.h"

using engine::Scene;
using engine::SceneObject;
using engine::ScrollView;
using engine::Vec2;
using ui_test::addButton;
using ui_test::place;
using Call = ui_test::RecordingRenderer::Call;

namespace {

// A 400 x 400 viewport at the screen's centre (y 760..1160) over a column of twelve 100-high
// item buttons; the content's top starts at the viewport's top.
class ScrollViewTest : public ui_test::UiTest {
 protected:
  std::vector<std::string> clicks;
  void SetUp() override {
    build([&](Scene& s) {
      auto& view = place(s.root(), "View", {540, 960}, {400, 400});
      view.add<engine::Image>(nullptr, engine::Color{0.2f, 0.2f, 0.3f, 1});
      auto& scroll = view.add<ScrollView>();
      auto& content = view.addChild("Content");
      content.setAnchor({0.5f, 1});
      content.setSize({400, 1200});
      // Anchored to the viewport's top edge, the centre sits half the content's height below it,
      // which puts the content's top exactly on that edge.
      content.setAnchoredPosition(Vec2{0, -600});
      scroll.content = content.handle();
      for (int i = 0; i < 12; ++i) {
        auto& item = addButton(content, "Item" + std::to_string(i), {0, 0}, {400, 100}, &clicks);
        item.setAnchor({0.5f, 1});
        // Item 0 is centred at 1160 - 50 = 1110 and item 3 at 810, so the first four fill the
        // viewport.
        item.setAnchoredPosition(Vec2{0, -50.0f - 100.0f * static_cast<float>(i)});
      }
    });
  }
  ScrollView& scroll() { return *obj("View").get<ScrollView>(); }
  SceneObject& content() { return obj("View/Content"); }
  float contentTop() { return content().worldRect().y + content().worldRect().h; }
  // Worked out from where the item is now, so the answer changes as the content scrolls. A drag
  // keeps its starting point in a variable for that reason.
  Vec2 item(int i) { return centre(obj("View/Content/Item" + std::to_string(i))); }
};

TEST_F(ScrollViewTest, DragMovesContentAndCancelsTheButtonPress) {
  const Vec2 start = item(3);
  down(start);
  // The moves add up to {40, 300}. 300 is within the 800 of travel, so no edge interferes, and the
  // sideways 40 must have no effect.
  for (int i = 1; i <= 5; ++i) move(start + Vec2{8, 60} * static_cast<float>(i));
  EXPECT_FLOAT_EQ(contentTop(), 1160 + 300) << "follows the finger on its own axis only";
  EXPECT_FLOAT_EQ(content().worldPosition().x, 540);
  up(start + Vec2{40, 300});
  EXPECT_TRUE(clicks.empty()) << "the press that became a scroll is no click";
  EXPECT_FALSE(obj("View/Content/Item3").get<engine::Button>()->isHeld());
}

TEST_F(ScrollViewTest, SmallWobbleIsStillATap) {
  down(item(1));
  // Eight units are too few to turn the press into a scroll, so the button keeps it.
  move(item(1) + Vec2{0, 8});
  up(item(1) + Vec2{0, 8});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Item1"}));
  EXPECT_FLOAT_EQ(contentTop(), 1160);
}

TEST_F(ScrollViewTest, ItemsOutsideTheViewportCannotBePressed) {
  const Vec2 hidden = item(6);  // y 560, below the viewport
  ASSERT_LT(hidden.y, 760);
  tap(hidden);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(events().raycast(hidden), nullptr);
  // Half of the 800 puts the content's top at 1560 and item 6's centre at 910, inside the
  // viewport. Its position has to be asked for again afterwards.
  scroll().setNormalizedPosition({0, 0.5f});
  h.step();
  tap(item(6));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Item6"})) << "scrolled into view it can";
}

TEST_F(ScrollViewTest, EmptyViewportCatchesThePointer) {
  // A short content leaves part of the viewport empty; a press there reaches nothing behind.
  build([&](Scene& s) {
    // Added before the view, so it lies behind it, and large enough to cover the whole viewport.
    addButton(s.root(), "Behind", {540, 960}, {600, 600}, &clicks);
    auto& view = place(s.root(), "View", {540, 960}, {400, 400});
    // Covers y 1060 to 1160, so the tap at 800 meets the viewport but no content.
    auto& content = place(view, "Content", {0, 150}, {400, 100});
    view.add<ScrollView>().content = content.handle();
  });
  tap({540, 800});
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(events().isPointerOverUI());
}

struct ClampCase {
  const char* name;
  ScrollView::Movement movement;
  // Positive pulls the content up, towards its bottom end.
  float pull;        // drag distance; down past the top when negative
  float settledTop;  // content top once released and settled
};

class ScrollClampTest : public ScrollViewTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ScrollClampTest, ContentStaysWithinItsExtent) {
  const ClampCase& c = GetParam();
  scroll().movement = c.movement;
  // Off, so that speed left over from the drag cannot move the content after release and the
  // elastic return is the one motion left.
  scroll().inertia = false;
  const Vec2 from = item(2);
  down(from);
  // Five equal parts of the pull. The pointer may leave the viewport on the way, as from 910 down
  // to 710, and the drag still goes on.
  for (int i = 1; i <= 5; ++i) move(from + Vec2{0, c.pull * static_cast<float>(i) / 5});
  const float whileHeld = contentTop();
  if (c.movement == ScrollView::Movement::Clamped) {
    EXPECT_FLOAT_EQ(whileHeld, c.settledTop);
  } else {
    // Where the top would be if it followed the finger all the way. For a pull of 1200 that is
    // 2360 against an edge at 1960, so the overshoot must lie between 1 and 400.
    const float want = 1160 + c.pull;
    EXPECT_GT(std::fabs(whileHeld - c.settledTop), 1.0f) << "elastic: follows a little past the edge";
    EXPECT_LT(std::fabs(whileHeld - c.settledTop), std::fabs(want - c.settledTop)) << "but less than the finger";
  }
  up(from + Vec2{0, c.pull});
  // Time for an elastic content to come back to its edge; a clamped one is there already.
  h.advance(1.0);
  EXPECT_NEAR(contentTop(), c.settledTop, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Movements, ScrollClampTest,
                         ::testing::Values(ClampCase{"ClampedPastTop", ScrollView::Movement::Clamped, -200, 1160},
                                           ClampCase{"ClampedPastBottom", ScrollView::Movement::Clamped, 1200, 1960},
                                           ClampCase{"ElasticPastTop", ScrollView::Movement::Elastic, -200, 1160},
                                           ClampCase{"ElasticPastBottom", ScrollView::Movement::Elastic, 1200, 1960}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollViewTest, FlickGlidesOnWithInertiaOnly) {
  auto flick = [&] {
    // Back to the top, so both flicks start alike: item 3 is under the finger again and 600 units
    // remain to glide after the 200 dragged.
    scroll().setNormalizedPosition({0, 1});
    const Vec2 from = item(3);
    dragLine(from, from + Vec2{0, 200}, 4);
    const float released = contentTop();
    h.advance(0.5);
    return contentTop() - released;
  };
  // Relies on inertia being on by default.
  EXPECT_GT(flick(), 20.0f);
  scroll().inertia = false;
  EXPECT_FLOAT_EQ(flick(), 0.0f);
}

TEST_F(ScrollViewTest, NormalizedPositionPagesTheContent) {
  EXPECT_FLOAT_EQ(scroll().normalizedPosition().y, 1) << "starts at the top";
  scroll().setNormalizedPosition({0, 0});
  EXPECT_FLOAT_EQ(content().worldRect().y, 760) << "bottom on the viewport's bottom";
  // Three quarters of the way down, with the content's top at 1160 + 600 = 1760; reading it back
  // goes through floats, hence the tolerance.
  scroll().setNormalizedPosition({0, 0.25f});
  EXPECT_NEAR(scroll().normalizedPosition().y, 0.25f, 1e-5f);
  scroll().setNormalizedPosition({0, 7});
  EXPECT_FLOAT_EQ(contentTop(), 1160) << "clamped to 0..1";
}

TEST_F(ScrollViewTest, CloneScrollsItsOwnContent) {
  SceneObject& copy = obj("View").clone();
  copy.setName("Copy");
  h.step();
  // The copy's content handle must point at the copy's own child. If it still pointed at the
  // original's, this call would move the wrong content.
  copy.get<ScrollView>()->setNormalizedPosition({0, 0});
  EXPECT_FLOAT_EQ(copy.findChild("Content")->worldRect().y, 760);
  EXPECT_FLOAT_EQ(contentTop(), 1160) << "the template's content stays put";
}

TEST_F(ScrollViewTest, ChildrenAreDrawnClippedToTheViewport) {
  h.step();
  const auto& calls = renderer.calls;
  auto push = std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.kind == Call::PushClip; });
  ASSERT_NE(push, calls.end());
  // Centre {540, 960} less half of 400 each way gives the corner {340, 760}.
  EXPECT_EQ(push->rect, (engine::Rect{340, 760, 400, 400}));
  auto pop = std::find_if(push, calls.end(), [](auto& c) { return c.kind == Call::PopClip; });
  ASSERT_NE(pop, calls.end());
  // Twelve includes the items outside the viewport: they are drawn too, and the clip is what hides
  // them.
  EXPECT_EQ(std::count_if(push, pop, [](auto& c) { return c.kind == Call::Fill; }), 12) << "every item inside the clip";
  EXPECT_EQ(push - calls.begin(), 1) << "the viewport's own picture comes before it";
}

}  // namespace
