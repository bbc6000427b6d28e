/*
 * Boots the game as far as the dress-up screen and gives tests short ways to press its items and
 * read what is worn, locked and shown. Construction sets up a harness with a fixed local time and
 * two fake ad networks, and enter() must run before the helpers that look things up on the screen.
 * Those helpers turn a category id and an item number starting at 1 into a scene path through the
 * catalogue, then look the object up afresh on each call. That keeps them usable after the screen
 * is loaded again, but they dereference the result unchecked, so a wrong path or another scene is
 * a crash and not a test failure.
 */
#pragma once
// Enters the dress-up screen the way play does: the menu boots sound, catalogue and ads (scripted
// networks) first, then the screen loads.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/dressup/item_info.h"
#include "game/dressup/makeup_scene.h"
#include "game/dressup/wardrobe_layers.h"
#include "game/state/catalogue_categories.h"
#include "tests/game/services/fake_networks.h"
#include "tests/harness/harness.h"

namespace dressup_test {

using testing_harness::Harness;
using testing_harness::HarnessOptions;
using testing_harness::kFrame;

inline std::string stripPath(std::string_view category) {
  return "Canvas/ScrollContainer/Scroll_" + std::string(category);
}
// Buttons are named by the item's slug, while the worn layer in wornPath() carries the item's
// plain name, so the two paths can't be derived from each other by swapping the prefix.
inline std::string itemButtonPath(std::string_view category, std::string_view item) {
  return stripPath(category) + "/Content/Item_" + game::itemSlug(item);
}
inline std::string wornPath(std::string_view category, std::string_view item) {
  return "Canvas/Stage/Character/" + std::string(category) + "/" + std::string(item);
}
// Throws on an unknown id, so a misspelt category stops the test instead of passing with nothing
// found. The reference points into the catalogue table itself.
inline const game::CatalogueCategory& category(std::string_view id) {
  for (const auto& c : game::kCatalogueCategories)
    if (c.id == id) return c;
  throw std::logic_error("no category " + std::string(id));
}

class DressUp {
 public:
  // Both networks are null until the adNetworks callback below has run. The game shares them, so a
  // test can fire an event or set readiness here and the game sees it.
  std::shared_ptr<fakes::FakeNetA> netA;
  std::shared_ptr<fakes::FakeNetB> netB;
  // Declared after the networks and therefore destroyed before these two pointers are released.
  std::unique_ptr<Harness> h;

  // `renderer`, when given, draws the frames (none is drawn otherwise).
  explicit DressUp(std::filesystem::path dataDir = {}, int utcOffsetSeconds = 3600,
                   engine::Renderer* renderer = nullptr) {
    HarnessOptions o;
    o.dataDir = std::move(dataDir);
    o.renderer = renderer;
    // Tests compute with this start: 21:44:32 at the default offset of one hour is 20:44:32 UTC.
    o.localStart = {2026, 12, 23, 21, 44, 32, 0};
    // The callback stores into this object through this, so a DressUp must not be moved once it is
    // constructed.
    o.adNetworks = [this](engine::Runtime& runtime) {
      netA = std::make_shared<fakes::FakeNetA>(runtime.mainThread());
      netB = std::make_shared<fakes::FakeNetB>();
      return game::AdNetworks{netA, netB};
    };
    h = std::make_unique<Harness>(o);
    h->clock().setUtcOffsetSeconds(utcOffsetSeconds);
  }

  // Menu first (as the game starts), then the dress-up screen; `beforeScreen` runs in between.
  void enter(const std::function<void()>& beforeScreen = {}) {
    // A failed assertion leaves only enter(); the calling test goes on with whatever scene there
    // is.
    ASSERT_TRUE(h->start("MainScene"));
    h->advance(0.3);
    // The fake network does not finish its initialisation by itself here, so the test reports it
    // and then gives the game two frames to act on it.
    netA->onInit(game::neta::InitStatus{});
    h->step(2);
    // At this point the menu has booted and the dress-up screen has not yet been loaded, so
    // preferences written here are what the screen finds when it starts.
    if (beforeScreen) beforeScreen();
    ASSERT_TRUE(h->start("MakeupScene"));
    h->step();
  }

  game::MakeupScene& ms() { return *h->find("MakeupScene")->get<game::MakeupScene>(); }
  engine::EventSystem& events() { return h->context().events(); }
  engine::SceneObject* find(std::string_view path) { return h->find(path); }
  engine::ScrollView& strip(std::string_view cat) { return *find(stripPath(cat))->get<engine::ScrollView>(); }
  // Item numbers start at 1: index 6 reads items[5]. The tests use the same numbering in info(),
  // worn(), lock() and press().
  engine::Button& itemButton(std::string_view cat, int index) {
    const auto& c = category(cat);
    return *find(itemButtonPath(cat, c.items[static_cast<std::size_t>(index - 1)]))->get<engine::Button>();
  }
  game::ItemInfo& info(std::string_view cat, int index) {
    return *itemButton(cat, index).object().get<game::ItemInfo>();
  }
  bool worn(std::string_view cat, int index) {
    const auto& c = category(cat);
    return find(wornPath(cat, c.items[static_cast<std::size_t>(index - 1)]))->activeSelf();
  }
  // 0 when nothing of the category is worn, -1 when more than one is.
  int wornIndex(std::string_view cat) {
    // Traced with items 1 and 3 worn: found becomes 1, then -1. Further worn items keep it at -1,
    // since any value but zero counts as found.
    int found = 0;
    const auto& c = category(cat);
    for (std::size_t i = 0; i < c.items.size(); ++i)
      if (find(wornPath(cat, c.items[i]))->activeSelf()) found = found ? -1 : static_cast<int>(i) + 1;
    return found;
  }
  // Shows the category's strip and presses the item as the player would (selected, then handlers).
  bool press(std::string_view cat, int index) {
    // The strip is shown first so that the button belongs to the visible one. The press goes
    // straight to the event system, so neither the scroll position nor anything lying over the
    // button matters, unlike with Harness::click.
    ms().ShowScrollView(strip(cat));
    return events().selectAndClick(itemButton(cat, index));
  }
  bool pressClear(std::string_view cat) {
    ms().ShowScrollView(strip(cat));
    return events().selectAndClick(*find(stripPath(cat) + "/Content/Clear")->get<engine::Button>());
  }
  engine::SceneObject& buyWindow() { return *find("Canvas/BuyWindow"); }
  // Compares world positions, so the two objects may have different parents. The tolerance of 0.01
  // absorbs rounding at the end of a slide.
  bool at(std::string_view path, std::string_view marker) {
    const auto a = find(path)->worldPosition(), b = find(marker)->worldPosition();
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
  }
  // For objects that slide sideways and share only the x of their marker; atY() is the same for
  // vertical slides.
  bool atX(std::string_view path, std::string_view marker) {
    return std::abs(find(path)->worldPosition().x - find(marker)->worldPosition().x) < 0.01f;
  }
  bool atY(std::string_view path, std::string_view marker) {
    return std::abs(find(path)->worldPosition().y - find(marker)->worldPosition().y) < 0.01f;
  }
  bool buyWindowShown() { return at("Canvas/BuyWindow", "Canvas/ScrollInPos"); }
  bool buyWindowHidden() { return at("Canvas/BuyWindow", "Canvas/ScrollOutPos"); }
  bool previewInteractable() { return find("Canvas/BtnPreview")->get<engine::Button>()->interactable; }
  std::string gemLabel() { return find("Canvas/Gems/Text")->get<engine::Text>()->text; }
  engine::SceneObject* lock(std::string_view cat, int index) {
    return itemButton(cat, index).object().findChild(game::kLockContainerName);
  }
  std::string timer(std::string_view cat, int index) {
    return lock(cat, index)->findChild(game::kLockTimeName)->get<engine::Text>()->text;
  }
  // The container alone is not enough: during a countdown it stays active for the time text while
  // the icon is off.
  bool padlock(std::string_view cat, int index) {
    auto* l = lock(cat, index);
    return l->activeSelf() && l->findChild(game::kLockIconName)->activeSelf();
  }
};

}  // namespace dressup_test
