/*
 * Checks a list that gives views to the few items near the viewport and replaces guessed heights
 * by measured ones as items come near. The fixture builds a scroll view whose content carries the
 * list, hands it callbacks for guessing, measuring and binding, then resets it to its item count
 * and shows the end, so each test starts at the bottom. The measuring callback logs each index it
 * is asked for, and tests read that log to see how much work was done. Positions are in design
 * space with y up, so a rectangle's y is its bottom edge.
 */
#include "engine/ui/recycling_list.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "tests/engine/ui/ui_test_support.h"

using engine::RecyclingList;
using engine::Scene;
using engine::SceneObject;
using engine::ScrollView;
using engine::Vec2;
using ui_test::place;

namespace {

// A 400 x 400 viewport at the screen's centre (y 760..1160) over 1,000 items that are guessed at
// 50 high and measure 60, 100 or 140 once they come near.
class RecyclingListTest : public ui_test::UiTest {
 protected:
  static constexpr std::size_t kItems = 1000;
  // Repeats in threes: item 0 is 60 high, item 1 is 100, item 2 is 140, and item 999 is 60 again.
  static float measured(std::size_t i) { return 60.0f + 40.0f * static_cast<float>(i % 3); }
  std::vector<std::size_t> asked;

  void SetUp() override {
    build([&](Scene& s) {
      auto& view = place(s.root(), "View", {540, 960}, {400, 400});
      auto& scroll = view.add<ScrollView>();
      scroll.movement = ScrollView::Movement::Clamped;
      // With clamping and no inertia, the content moves exactly as far as the finger and stops
      // with it, which the drag test's arithmetic needs.
      scroll.inertia = false;
      auto& content = view.addChild("Content");
      content.setSize({400, 400});
      scroll.content = content.handle();
      auto& tmpl = content.addChild("Template");
      tmpl.setSize({380, 50});
      tmpl.add<engine::Image>();
      // The template serves as the pattern for views and is switched off so that it is not shown
      // as an item itself.
      tmpl.setActive(false);
      auto& list = content.add<RecyclingList>();
      list.itemTemplate = tmpl.handle();
      list.padding = 10;
      list.spacing = 5;
      list.minHeight = 400;
      list.estimate = [](std::size_t) { return 50.0f; };
      list.measure = [this](std::size_t i) {
        asked.push_back(i);
        return measured(i);
      };
      list.bind = [](SceneObject& v, std::size_t i) { v.setName("Item " + std::to_string(i)); };
    });
    // The count has to be set before showLast, which needs a last item to go to.
    list().reset(kItems);
    list().showLast();
  }
  RecyclingList& list() { return *obj("View/Content").get<RecyclingList>(); }
  ScrollView& scroll() { return *obj("View").get<ScrollView>(); }
  // The item must have a view at this moment: viewOf gives null for one that has none, and the
  // result is used unchecked.
  float topOf(std::size_t i) {
    const engine::Rect r = list().viewOf(i)->worldRect();
    return r.y + r.h;
  }
  // The topmost item that reaches into the viewport. Items in view may also lie wholly above it,
  // so those whose bottom is at 1160 or higher are passed over; kItems means none was found.
  std::size_t firstSeen() {
    for (std::size_t i : list().itemsInView())
      if (list().viewOf(i)->worldRect().y < 1160) return i;
    return kItems;
  }
};

TEST_F(RecyclingListTest, OnlyItemsNearTheViewportHaveViewsAndTheyTakeTheirMeasuredHeights) {
  const auto items = list().itemsInView();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.back(), kItems - 1);
  EXPECT_LT(list().viewsMade(), 20u);
  EXPECT_FLOAT_EQ(list().viewOf(kItems - 1)->worldRect().y, 760 + 10) << "the last item's bottom at the viewport's";
  for (std::size_t i : items) EXPECT_FLOAT_EQ(list().viewOf(i)->worldRect().h, measured(i)) << i;
  EXPECT_LT(asked.size(), 20u) << "only those near were measured";
  for (std::size_t i : asked) EXPECT_EQ(std::count(asked.begin(), asked.end(), i), 1) << "each once: " << i;
}

// Items above come near and turn out taller than guessed: what the finger holds stays under it.
TEST_F(RecyclingListTest, MeasuringItemsAboveNeverMovesWhatIsSeen) {
  const Vec2 at{540, 800};
  const std::size_t measuredAtFirst = asked.size();
  down(at);
  float finger = at.y;
  for (int k = 0; k < 60; ++k) {
    // Chosen afresh before each move, so the item compared is one that was visible just before. A
    // 140-high item guessed at 50 would shift it by 90 if the list did not make up for the
    // difference.
    const std::size_t item = firstSeen();
    const float before = topOf(item);
    finger -= 20;
    move({540, finger});
    ASSERT_NE(list().viewOf(item), nullptr) << k;
    EXPECT_NEAR(topOf(item), before - 20, 0.01f) << k;
  }
  up({540, finger});
  // The drag covers 60 x 20 = 1200 units and an item with its spacing averages 105, so about 11
  // items pass; 8 leaves a margin.
  EXPECT_GE(asked.size(), measuredAtFirst + 8) << "items above were measured on the way";
}

TEST_F(RecyclingListTest, TheFirstItemIsReachedAndAppendedItemsJoinTheEnd) {
  scroll().setNormalizedPosition({0, 1});
  h.step(3);
  ASSERT_NE(list().viewOf(0), nullptr);
  EXPECT_FLOAT_EQ(topOf(0), 1160 - 10);
  list().append(2);
  list().showLast();
  // No frame is stepped after append and showLast, so the new last item, index 1001, must have its
  // view as soon as they return.
  ASSERT_NE(list().viewOf(kItems + 1), nullptr);
  EXPECT_FLOAT_EQ(list().viewOf(kItems + 1)->worldRect().y, 760 + 10);
  EXPECT_EQ(list().viewOf(kItems + 1)->name(), "Item 1001");
}

}  // namespace
