// The support screen with 10,000 stored exchanges, drawn through SDL's offscreen renderer so the
// bubbles are measured as they are drawn: the last and the first message are reached by scrolling,
// the bubbles met on the way stack without a gap or an overlap, and only those near the viewport
// exist, with only those inside it drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/game_context.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/scenes/scenes.h"
#include "game/services/email_manager.h"
#include "game/state/pref_keys.h"
#include "game/state/stored_preferences.h"
#include "tests/harness/harness.h"

namespace {

using engine::InputEvent;
using engine::Rect;
using game::ChatBubble;
namespace keys = game::keys;

constexpr int kExchanges = 10000;

std::string message(int n) {
  // From a word to a few lines, so bubbles differ in height from their estimates.
  std::string m = "message " + std::to_string(n);
  for (int w = 0; w < (n * 7) % 45; ++w) m += w % 5 == 0 ? " sparkle" : " gems";
  return m;
}

class LongSupportChat : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(renderer, nullptr);
    testing_harness::HarnessOptions o;
    o.renderer = renderer.get();
    game = std::make_unique<testing_harness::Harness>(o);
    engine::PreferencesStore& store = game->prefs();
    ASSERT_TRUE(store.transaction([&] {
      for (int n = 1; n <= kExchanges; ++n)
        if (game::recordChatExchange(store, message(n), "answer " + std::to_string(n)) != n) return false;
      return true;
    }));
    ASSERT_TRUE(game->start(game::kSupportSceneName));
    game->advance(1.0);  // the card's pop-in has settled
  }
  game::EmailManager& em() { return *game->find("EmailManager")->get<game::EmailManager>(); }
  engine::RecyclingList& list() { return *em().chat_list; }
  Rect view() { return em().chat_scroll->object().worldRect(); }
  float top(const Rect& r) { return r.y + r.h; }

  // A finger dragged `dy` design units (y up) over the chat, held still, then lifted; then the
  // chat is let come to rest.
  void drag(float dy) {
    const Rect v = view();
    const engine::Vec2 from{v.x + v.w / 2, dy < 0 ? top(v) - 30 : v.y + 30};
    game->pointer(InputEvent::Type::PointerDown, from);
    game->step();
    for (int k = 1; k <= 12; ++k) {
      game->pointer(InputEvent::Type::PointerMove, {from.x, from.y + dy * static_cast<float>(k) / 12});
      game->step();
    }
    game->step(6);
    game->pointer(InputEvent::Type::PointerUp, {from.x, from.y + dy});
    ASSERT_TRUE(game->runUntil([&] { return em().chat_scroll->velocity().y == 0; }, 600));
    game->step();
  }

  // The bubbles that have a view: each shows its own text and side, and they follow one another
  // down the list with the list's spacing between them.
  std::vector<std::size_t> checkViews() {
    const auto items = list().itemsInView();
    EXPECT_FALSE(items.empty());
    EXPECT_LE(list().viewsMade(), 16u) << "only the bubbles near the viewport have an object";
    for (std::size_t k = 0; k < items.size(); ++k) {
      const std::size_t i = items[k];
      engine::SceneObject* v = list().viewOf(i);
      EXPECT_EQ(v->findChild("Text")->get<engine::Text>()->text, em().bubble(i).text) << i;
      EXPECT_EQ(v->findChild("UserLogo")->activeSelf(), em().bubble(i).kind == ChatBubble::Kind::Player) << i;
      if (k == 0) continue;
      EXPECT_EQ(i, items[k - 1] + 1);
      const Rect above = list().viewOf(items[k - 1])->worldRect(), here = v->worldRect();
      EXPECT_NEAR(top(here), above.y - list().spacing, 0.5f) << i;
    }
    return items;
  }

  engine::Assets assets{app::defaultAssetRoots({})};
  std::unique_ptr<engine::Renderer> renderer = engine::createOffscreenRenderer(assets, {});
  std::unique_ptr<testing_harness::Harness> game;
};

TEST_F(LongSupportChat, TheLastAndTheFirstMessagesAreReachedByScrolling) {
  const std::size_t last = 2 * kExchanges;  // after the greeting, a message and an answer each
  ASSERT_EQ(em().bubbleCount(), last + 1);
  auto items = checkViews();
  ASSERT_EQ(items.back(), last) << "the chat opens on its last answer";
  EXPECT_EQ(em().bubble(last).text, game->prefs().getString(keys::companyMessageKey(kExchanges)));
  EXPECT_NEAR(list().viewOf(last)->worldRect().y, view().y + list().padding, 0.5f) << "its bottom at the viewport's";

  // Older messages come into view by dragging down, each bubble where the one before it ends.
  for (int d = 0; d < 12; ++d) {
    drag(-500);
    items = checkViews();
  }
  EXPECT_LT(items.front(), last - 20);

  // Most of the way up at once, then by fingers to the very top: the first message is there.
  em().chat_scroll->setNormalizedPosition({0, 0.9995f});
  game->step(2);
  for (int d = 0; d < 40 && !list().viewOf(0); ++d) drag(-500);
  drag(-500);
  items = checkViews();
  ASSERT_EQ(items.front(), 0u);
  EXPECT_EQ(em().bubble(0).text, em().greeting);
  EXPECT_EQ(em().bubble(1).text, message(1));
  EXPECT_EQ(em().bubble(2).text, "answer 1");
  const float firstTop = top(list().viewOf(0)->worldRect());
  EXPECT_NEAR(firstTop, top(view()) - list().padding, 0.5f) << "the greeting sits at the top, nothing above it";
  drag(-500);
  EXPECT_NEAR(top(list().viewOf(0)->worldRect()), firstTop, 0.5f) << "the top holds";

  // And down again to the end.
  em().chat_scroll->setNormalizedPosition({0, 0.0005f});
  game->step(2);
  for (int d = 0; d < 40 && !list().viewOf(last); ++d) drag(500);
  drag(500);
  items = checkViews();
  ASSERT_EQ(items.back(), last);
  EXPECT_NEAR(list().viewOf(last)->worldRect().y, view().y + list().padding, 0.5f);
}

TEST_F(LongSupportChat, OnlyTheBubblesInsideTheViewportAreDrawn) {
  // Read in a frame that moves the chat, so its bubbles are drawn afresh.
  const Rect v = view();
  const engine::Vec2 from{v.x + v.w / 2, top(v) - 30};
  game->pointer(InputEvent::Type::PointerDown, from);
  game->step();
  for (int k = 1; k <= 4; ++k) {
    game->pointer(InputEvent::Type::PointerMove, {from.x, from.y - 70.0f * static_cast<float>(k)});
    game->step();
  }
  const std::vector<std::string> drawn = engine::textsDrawn(*renderer);
  int inside = 0, outside = 0;
  for (std::size_t i : list().itemsInView()) {
    const Rect r = list().viewOf(i)->worldRect();
    const bool visible = r.y < top(v) && top(r) > v.y;
    const std::string text(em().bubble(i).text);
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), text) != drawn.end(), visible) << i;
    (visible ? inside : outside) += 1;
  }
  EXPECT_GT(inside, 0);
  EXPECT_GT(outside, 0) << "some views wait outside the viewport, undrawn";
}

}  // namespace
