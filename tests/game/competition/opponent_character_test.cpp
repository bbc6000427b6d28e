// The opponent's random outfit: one item per category except the mask, never the last entry.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/competition/opponent_character.h"
#include "tests/game/dressup/dressup_test_support.h"
#include "tests/harness/harness.h"

namespace {

using engine::LogLevel;
using game::Opponent_Character;
using testing_harness::Harness;

// An opponent with `count` images in every list, started in a scene of its own; the images
// named "on" are authored active.
struct Rig {
  Harness h;
  // Keyed by category id; position i in a list is the object named with the id followed by i, so
  // "Dress3" sits at index 3.
  std::map<std::string, std::vector<engine::SceneObject*>> objects;
  Opponent_Character* oc = nullptr;

  // Builds and starts the scene, then takes one step, so a test that wants a certain outfit has to
  // seed the runtime's random generator before this call. The mask lists are filled like the
  // others, which lets the tests see that they are left alone.
  void build(int count, bool authoredOn) {
    // The builder captures this and runs when the scene is started, so the Rig has to stay at the
    // same address until then.
    h.runtime().registerScene("Rig", [this, count, authoredOn](engine::Scene& s) {
      auto& root = s.create("Opponent");
      auto& c = root.add<Opponent_Character>();
      for (const auto& cat : game::kCatalogueCategories) {
        auto* list = c.imagesOf(cat.id);
        for (int i = 0; i < count; ++i) {
          auto& o = root.addChild(std::string(cat.id) + std::to_string(i));
          o.setActive(authoredOn);
          list->push_back(o.add<engine::Image>().handleAs<engine::Image>());
          objects[std::string(cat.id)].push_back(&o);
        }
      }
    });
    ASSERT_TRUE(h.start("Rig"));
    // The builder has already put its own pointers here. Without the clear each category would
    // hold 2 * count entries and shown() would report every active image twice.
    objects.clear();
    auto& root = *h.find("Opponent");
    oc = root.get<Opponent_Character>();
    for (const auto& cat : game::kCatalogueCategories)
      for (int i = 0; i < count; ++i)
        objects[std::string(cat.id)].push_back(root.findChild(std::string(cat.id) + std::to_string(i)));
    // The tests read the outfit after this step, so the start sequence has to have drawn by then.
    h.step();
  }
  // Reads each object's own active flag, not its parents' state. An unknown category gives an
  // empty result rather than a failure, because the map lookup inserts an empty list.
  std::vector<int> shown(const std::string& cat) {
    std::vector<int> out;
    for (std::size_t i = 0; i < objects[cat].size(); ++i)
      if (objects[cat][i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
};

// With two entries the draw leaves out the last, so only index 0 remains. With one entry that rule
// would leave nothing to wear, so the single entry is shown after all.
TEST(OpponentOutfit, OneEntryIsShownAndTwoEntriesAlwaysShowTheFirst) {
  for (int count : {1, 2}) {
    SCOPED_TRACE(count);
    for (int run = 0; run < 5; ++run) {
      Rig r;
      r.h.runtime().random().seed(static_cast<std::uint64_t>(run + 1));
      // All images start active, so a result of {0} also proves that the others were switched off.
      r.build(count, true);
      for (const auto& cat : game::kCatalogueCategories) {
        if (cat.id == "Mask") continue;
        EXPECT_EQ(r.shown(std::string(cat.id)), std::vector<int>{0}) << cat.id;
      }
    }
  }
}

// Calls one draw again and again on the same opponent, so each call must also hide what the
// previous one showed, or the size check fails on the first different draw.
TEST(OpponentOutfit, NEntriesDrawEveryOneButTheLastAndLeaveTheMaskAsAuthored) {
  constexpr int kCount = 5;
  std::map<int, int> draws;
  constexpr int kRuns = 400;
  Rig r;
  r.build(kCount, true);
  for (int run = 0; run < kRuns; ++run) {
    r.oc->ShowDress();
    const auto s = r.shown("Dress");
    ASSERT_EQ(s.size(), 1u);
    ++draws[s[0]];
  }
  // count() is used rather than the index operator, which would insert the missing key.
  EXPECT_EQ(draws.count(kCount - 1), 0u) << "the last entry is never drawn";
  for (int i = 0; i < kCount - 1; ++i) {
    // Four entries can be drawn, so an even spread gives 400 / 4 = 100 each. The bounds work out
    // to more than 50 and fewer than 150.
    EXPECT_GT(draws[i], kRuns / (kCount - 1) / 2) << i;
    EXPECT_LT(draws[i], kRuns / (kCount - 1) * 3 / 2) << i;
  }
  EXPECT_EQ(r.shown("Mask").size(), static_cast<std::size_t>(kCount)) << "authored active, untouched";
}

TEST(OpponentOutfit, TheStartDrawsSixteenCategoriesInOrder) {
  // The same seed gives the same draws in the order of the start sequence.
  Rig a;
  // The seed goes in before build(), because the start sequence does its drawing in there.
  a.h.runtime().random().seed(99);
  a.build(6, false);
  engine::Random replay(0);
  replay.seed(99);
  // The order of this list is the rule under test. Both generators advance one draw per category,
  // so a category that is swapped, added or left out shifts the numbers of those after it.
  for (const char* cat : {"Accessories", "Bags", "Bindiya", "Blush", "Dress", "Earring", "Eyebow", "Eyesheds",
                          "Glasses", "Hair", "Lens", "Leshes", "Liner", "Lipstick", "Necklace", "Shoes"}) {
    // Six images give the bounds 0 and 5, the upper one being n - 1.
    EXPECT_EQ(a.shown(cat), std::vector<int>{replay.range(0, 5)}) << cat;
  }
  EXPECT_TRUE(a.shown("Mask").empty());
}

TEST(OpponentOutfit, AnEmptyListIsSkippedWithAnError) {
  Rig r;
  // A count of zero leaves each list present but empty, so there is no index to draw.
  r.build(0, false);
  EXPECT_TRUE(r.h.log().contains(LogLevel::Error, "no Dress items"));
}

// On the screen itself: sixteen categories dressed from the opponent's own images, hidden until
// the judging reveals them.
TEST(OpponentOutfit, OnTheDressUpScreen) {
  dressup_test::DressUp d;
  d.enter();
  auto& root = *d.find("Canvas/Stage/Opponent_Character");
  // The figure is hidden by the alpha of its group, so the active flags of the images below can
  // still tell what it wears.
  EXPECT_EQ(root.get<engine::CanvasGroup>()->alpha, 0.0f);
  auto* oc = root.get<Opponent_Character>();
  for (const auto& cat : game::kCatalogueCategories) {
    int on = 0;
    for (auto& img : *oc->imagesOf(cat.id)) {
      on += img->object().activeSelf();
      // An image outside this root would dress some other figure, such as the player's.
      EXPECT_TRUE(img->object().isDescendantOf(root));
    }
    EXPECT_EQ(on, cat.id == "Mask" ? 0 : 1) << cat.id;
  }
}

// The screen's own lists, as long as the wardrobe is: every draw lands on one of the first
// n - 1 items of its category, the last is never worn, and each of the others turns up.
TEST(OpponentOutfit, TheScreensFullListsDrawEveryItemButTheLast) {
  dressup_test::DressUp d;
  d.enter();
  auto* oc = d.find("Canvas/Stage/Opponent_Character")->get<Opponent_Character>();
  // Pairs each list with the method that draws from it, so a method that touches another
  // category's list fails on its own row. The mask has no row.
  const std::pair<const char*, void (Opponent_Character::*)()> ops[] = {
      {"Accessories", &Opponent_Character::ShowAccessories},
      {"Bags", &Opponent_Character::ShowBags},
      {"Bindiya", &Opponent_Character::ShowBindiya},
      {"Blush", &Opponent_Character::ShowBlush},
      {"Dress", &Opponent_Character::ShowDress},
      {"Earring", &Opponent_Character::ShowEarring},
      {"Eyebow", &Opponent_Character::ShowEyebow},
      {"Eyesheds", &Opponent_Character::ShowEyesheds},
      {"Glasses", &Opponent_Character::ShowGlasses},
      {"Hair", &Opponent_Character::ShowHair},
      {"Lens", &Opponent_Character::ShowLens},
      {"Leshes", &Opponent_Character::ShowLeshes},
      {"Liner", &Opponent_Character::ShowLiner},
      {"Lipstick", &Opponent_Character::ShowLipstick},
      {"Necklace", &Opponent_Character::ShowNecklace},
      {"Shoes", &Opponent_Character::ShowShoes},
  };
  for (const auto& [cat, op] : ops) {
    SCOPED_TRACE(cat);
    const auto& images = *oc->imagesOf(cat);
    ASSERT_EQ(images.size(), dressup_test::category(cat).items.size());
    std::map<std::size_t, int> draws;
    // With twelve items there are eleven to draw from. If the draws are even, the chance that a
    // given one is missed 300 times is (10/11)^300, far below one in a billion.
    for (int run = 0; run < 300; ++run) {
      (oc->*op)();
      int on = 0;
      for (std::size_t i = 0; i < images.size(); ++i)
        if (images[i]->object().activeSelf()) {
          ++on;
          ++draws[i];
        }
      ASSERT_EQ(on, 1);
    }
    EXPECT_EQ(draws.count(images.size() - 1), 0u) << "the last item is never drawn";
    // Together with the check above this means that the indices drawn are exactly 0 to n - 2.
    EXPECT_EQ(draws.size(), images.size() - 1) << "every other item turns up";
  }
}

}  // namespace
