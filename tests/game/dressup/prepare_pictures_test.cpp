// The versus screen makes the dress-up screen's pictures while it plays; the dress-up screen makes
// the opponent's outfit before the reveal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/render/renderer.h"
#include "game/dressup/wardrobe_layers.h"
#include "game/screens/main_scene.h"
#include "game/screens/new_match.h"
#include "game/state/catalogue_categories.h"
#include "tests/harness/harness.h"

namespace {

// Draws nothing; notes what it is asked to prepare.
struct PreparingRenderer : engine::Renderer {
  void beginFrame(engine::Color) override {}
  // Keeps the size and raster scale but not the position, in the same shape as `prepared`, so that
  // drawn and prepared pictures can be compared field by field.
  void drawSprite(const engine::Sprite& sprite, const engine::Rect& r, engine::Color, const engine::Rect&) override {
    drawn.push_back({sprite.path, {r.w, r.h}, sprite.rasterScale});
  }
  void fillRect(const engine::Rect&, engine::Color) override {}
  void drawText(std::string_view, const engine::Rect&, const engine::TextStyle&) override {}
  // No font is involved: a text measures half its size per byte, so 10 bytes at size 20 give 100 x
  // 20.
  engine::Vec2 measureText(std::string_view text, const engine::TextStyle& style) override {
    return {static_cast<float>(text.size()) * style.size / 2, style.size};
  }
  void pushClip(const engine::Rect&) override {}
  void popClip() override {}
  void endFrame() override {}
  bool saveScreenshot(const std::filesystem::path&) override { return false; }
  void prepareSprite(const engine::Sprite& sprite, engine::Vec2 size) override {
    prepared.push_back({sprite.path, size, sprite.rasterScale});
  }
  struct Prepared {
    std::string path;
    engine::Vec2 size;
    float rasterScale;
  };
  // Kept in call order with repeats, since the tests check both the order and that nothing is
  // asked for twice.
  std::vector<Prepared> prepared;
  std::vector<Prepared> drawn;
  // Looks at the path alone; size and raster scale need a check of their own.
  bool has(const std::string& path) const {
    return std::any_of(prepared.begin(), prepared.end(), [&](const Prepared& p) { return p.path == path; });
  }
};

testing_harness::HarnessOptions drawingOn(PreparingRenderer& renderer) {
  testing_harness::HarnessOptions o;
  o.renderer = &renderer;
  return o;
}

// A harness drawing on a PreparingRenderer, started on the menu.
class PreparedPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.start("MainScene"));
    h.advance(0.3);
  }
  // Declared before the harness, which is given a bare pointer to it: members are built in this
  // order and destroyed in reverse, so the renderer outlives its user.
  PreparingRenderer renderer;
  testing_harness::Harness h{drawingOn(renderer)};
};

TEST_F(PreparedPictures, TheVersusScreenMakesTheDressUpScreensPicturesBeforeHandingOver) {
  // Static state that the fixture does not reset, so it is set here once the menu is already up.
  game::MainScene::levelInfo.SelectedPlayer = 4;
  game::MainScene::levelInfo.SelectedOpponent = 1;
  renderer.prepared.clear();
  ASSERT_TRUE(h.start("VSScene"));
  h.advance(1.7);
  EXPECT_TRUE(renderer.prepared.empty()) << "nothing while the slides run";
  // Either condition ends the wait, so a load that starts and finishes within one step is not
  // missed.
  ASSERT_TRUE(
      h.runUntil([&] { return h.runtime().loadPending() || h.runtime().currentScene()->name() == "MakeupScene"; }));
  const std::string art = "art/";
  EXPECT_TRUE(renderer.has(art + game::bodyArt(4)));
  EXPECT_TRUE(renderer.has(art + game::ownHairArt(4)));
  EXPECT_TRUE(renderer.has(art + game::bodyArt(1)));
  EXPECT_TRUE(renderer.has(art + "dressup/bg_7.svg"));
  EXPECT_TRUE(renderer.has(art + game::itemThumbArt("Lipstick", "Diamond Gloss Lipstick")));
  EXPECT_TRUE(renderer.has(art + game::categoryIconArt("Eyesheds")));
  const auto body = std::find_if(renderer.prepared.begin(), renderer.prepared.end(),
                                 [&](const auto& p) { return p.path == art + game::bodyArt(4); });
  EXPECT_GT(body->rasterScale, 1.0f) << "the player's figure is made at its zoomed size";
  // Every picture of the list was prepared before the load began.
  std::set<std::string> paths;
  // A set, because a path prepared at two sizes must count once; the bound below comes to 233
  // different paths.
  for (const auto& p : renderer.prepared) paths.insert(p.path);
  EXPECT_GE(paths.size(), 204u + 17u + 8u + 4u);
}

// Where in `list` a picture of `path` first comes; the list's size when it is not there.
std::size_t firstAt(const std::vector<PreparingRenderer::Prepared>& list, const std::string& path) {
  // A missing path compares as later than every present one, so `a < b` also passes when b is
  // missing; hence the separate checks against the list's size.
  std::size_t i = 0;
  while (i < list.size() && list[i].path != path) ++i;
  return i;
}

TEST_F(PreparedPictures, WhatTheDressUpScreensFirstFrameDrawsWasPreparedAtItsSizeInTheOrderItIsWanted) {
  game::MainScene::levelInfo.SelectedPlayer = 2;
  game::MainScene::levelInfo.SelectedOpponent = 5;
  game::NewMatch::DrawnTheme = 3;  // the card shows the match's theme from the first frame
  renderer.prepared.clear();
  ASSERT_TRUE(h.start("VSScene"));
  ASSERT_TRUE(h.runUntil([&] { return h.runtime().loadPending(); }));
  // A copy taken while the load is still pending, so that pictures the dress-up screen asks for
  // itself cannot stand in for the versus screen's.
  const std::vector<PreparingRenderer::Prepared> prepared = renderer.prepared;
  for (int frames = 0; h.runtime().currentScene()->name() != "MakeupScene" && frames < 600; ++frames) {
    // Emptied before each step, so after the loop it holds the draws of the step that brought the
    // dress-up screen. The cap of 600 steps turns a load that never ends into a failure instead of
    // a hang.
    renderer.drawn.clear();
    h.step();
  }
  ASSERT_EQ(h.runtime().currentScene()->name(), "MakeupScene");
  ASSERT_FALSE(renderer.drawn.empty());

  // Every picture of the first frame, but the opponent's outfit (made on the dress-up screen
  // itself before the reveal), at the size and raster scale it is drawn with.
  std::set<std::string> outfit;
  // Takes in the whole catalogue, not just what the opponent wears, so the test need not know the
  // outfit.
  for (const auto& c : game::kCatalogueCategories)
    for (std::string_view item : c.items) outfit.insert("art/" + game::itemArt(c.id, item));
  int checked = 0;
  for (const auto& d : renderer.drawn) {
    if (outfit.count(d.path)) continue;
    ++checked;
    // Sizes may differ by less than half a unit, but the raster scale must be equal.
    const bool found = std::any_of(prepared.begin(), prepared.end(), [&](const auto& p) {
      return p.path == d.path && std::abs(p.size.x - d.size.x) < 0.5f && std::abs(p.size.y - d.size.y) < 0.5f &&
             p.rasterScale == d.rasterScale;
    });
    EXPECT_TRUE(found) << d.path << " drawn at " << d.size.x << " x " << d.size.y << " was not prepared so";
  }
  // Keeps the loop from passing because it skipped nearly everything.
  EXPECT_GT(checked, 30);
  const std::string art = "art/";
  EXPECT_TRUE(renderer.has(art + "events/event_red_carpet.svg")) << "the drawn theme's picture";

  // Each picture once; the figures first, what the screen shows later after the first frame's,
  // and the backgrounds it may pick instead last.
  std::set<std::pair<std::string, std::pair<float, float>>> seen;
  // The key is path and size without the raster scale, so one path may come twice at different
  // sizes but not twice at the same one.
  for (const auto& p : prepared) EXPECT_TRUE(seen.insert({p.path, {p.size.x, p.size.y}}).second) << p.path;
  const std::size_t body = firstAt(prepared, art + game::bodyArt(2));
  const std::size_t opponent = firstAt(prepared, art + game::bodyArt(5));
  const std::size_t firstStripThumb = firstAt(prepared, art + game::itemThumbArt("Dress", "Floral Sundress"));
  const std::size_t laterThumb = firstAt(prepared, art + game::itemThumbArt("Lipstick", "Diamond Gloss Lipstick"));
  const std::size_t laterIcon = firstAt(prepared, art + game::categoryIconArt("Eyesheds"));
  const std::size_t background = firstAt(prepared, art + "dressup/bg_0.svg");
  EXPECT_LT(body, background);
  EXPECT_LT(opponent, background);
  EXPECT_LT(firstStripThumb, laterThumb);
  // Both must really be in the list: the order check above would also pass with the later thumb
  // missing.
  ASSERT_LT(laterIcon, prepared.size());
  ASSERT_LT(laterThumb, prepared.size());
  // Starts at 1, as bg_0 is held just to come after the two figures, while these seven must follow
  // the later thumb and icon too.
  for (int i = 1; i < 8; ++i) {
    const std::size_t bg = firstAt(prepared, art + "dressup/bg_" + std::to_string(i) + ".svg");
    EXPECT_GT(bg, std::max(laterThumb, laterIcon)) << i;
    EXPECT_LT(bg, prepared.size()) << i;
  }
  game::NewMatch::DrawnTheme = -1;
}

TEST_F(PreparedPictures, TheOpponentsOutfitIsMadeBeforeTheReveal) {
  // Started directly, so no versus screen has prepared anything for it.
  ASSERT_TRUE(h.start("MakeupScene"));
  h.step();
  // Drops what the start and the first frame asked for; the outfit has to be asked for within the
  // second that follows.
  renderer.prepared.clear();
  h.advance(1.0);
  auto* root = h.find("Canvas/Stage/Opponent_Character");
  int worn = 0;
  for (const auto& c : game::kCatalogueCategories)
    for (std::string_view item : c.items)
      if (root->findPath(std::string(c.id) + "/" + std::string(item))->activeSelf()) {
        ++worn;
        EXPECT_TRUE(renderer.has("art/" + game::itemArt(c.id, item))) << item;
      }
  // Without this count the test would pass if no item were found active.
  EXPECT_EQ(worn, 16);
}

}  // namespace
