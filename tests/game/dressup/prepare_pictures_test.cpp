// The versus screen makes the dress-up screen's pictures while it plays; the dress-up screen makes
// the opponent's outfit before the reveal.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/renderer.h"
#include "game/dressup/wardrobe_layers.h"
#include "game/state/catalogue_categories.h"
#include "game/screens/main_scene.h"
#include "tests/harness/harness.h"

namespace {

// Draws nothing; notes what it is asked to prepare.
struct PreparingRenderer : engine::Renderer {
  void beginFrame(engine::Color) override {}
  void drawSprite(const engine::Sprite&, const engine::Rect&, engine::Color, const engine::Rect&) override {}
  void fillRect(const engine::Rect&, engine::Color) override {}
  void drawText(std::string_view, const engine::Rect&, const engine::TextStyle&) override {}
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
  std::vector<Prepared> prepared;
  bool has(const std::string& path) const {
    return std::any_of(prepared.begin(), prepared.end(), [&](const Prepared& p) { return p.path == path; });
  }
};

TEST(PreparedPictures, TheVersusScreenMakesTheDressUpScreensPicturesBeforeHandingOver) {
  PreparingRenderer renderer;
  testing_harness::HarnessOptions o;
  o.renderer = &renderer;
  testing_harness::Harness h(o);
  ASSERT_TRUE(h.start("MainScene"));
  h.advance(0.3);
  game::MainScene::levelInfo.SelectedPlayer = 4;
  game::MainScene::levelInfo.SelectedOpponent = 1;
  renderer.prepared.clear();
  ASSERT_TRUE(h.start("VSScene"));
  h.advance(1.7);
  EXPECT_TRUE(renderer.prepared.empty()) << "nothing while the slides run";
  ASSERT_TRUE(h.runUntil([&] { return h.runtime().loadPending() || h.runtime().currentScene()->name() == "MakeupScene"; }));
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
  for (const auto& p : renderer.prepared) paths.insert(p.path);
  EXPECT_GE(paths.size(), 204u + 17u + 8u + 4u);
}

TEST(PreparedPictures, TheOpponentsOutfitIsMadeBeforeTheReveal) {
  PreparingRenderer renderer;
  testing_harness::HarnessOptions o;
  o.renderer = &renderer;
  testing_harness::Harness h(o);
  ASSERT_TRUE(h.start("MainScene"));
  h.advance(0.3);
  ASSERT_TRUE(h.start("MakeupScene"));
  h.step();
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
  EXPECT_EQ(worn, 16);
}

}  // namespace
