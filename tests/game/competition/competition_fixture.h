/*
 * Gives the judging tests a small scene and a gtest fixture to drive it. An Outfit becomes item
 * pictures through dress, build hands the finished objects to the competition stage, and
 * registerScene makes the result loadable by name. CompetitionTest::enter starts a harness on the
 * menu, replaces the menu's catalogue and then loads this scene. The other helpers dereference
 * that harness, so a test has to call enter first. Times are read from the runtime's clock and
 * measured from submittedAt, which submit sets.
 */
#pragma once
// A small dress-up screen for the judging: two characters wearing a few named item pictures,
// the gem counter, the submit and preview-back buttons, and the judging's own stage on top.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/competition/competition.h"
#include "game/scenes/authoring.h"
#include "game/scenes/competition_layout.h"
#include "game/screens/main_scene.h"
#include "tests/harness/harness.h"

namespace competition_fixture {

inline constexpr const char* kScene = "CompetitionFixture";
// The stage is built on the canvas itself, so the Competition component is looked up on this
// object and not on a child.
inline constexpr const char* kCompetitionPath = "Canvas";

// The name is the key into the catalogue. With underInactiveParent the item keeps its own active
// flag but hangs below an inactive object, so its own flag and its state in the hierarchy differ.
struct Item {
  std::string name;
  bool active = true;
  bool underInactiveParent = false;
};

struct Outfit {
  std::vector<Item> player;
  std::vector<Item> opponent;
};

// Records a handle for each item, inactive ones included, so that choosing the worn ones is left
// to the submit.
inline void dress(engine::SceneObject& character, const std::vector<Item>& items,
                  std::vector<engine::Handle<engine::SceneObject>>& into) {
  namespace a = game::authoring;
  auto& hidden = a::place(character, "Hidden", {0, 0}, {440, 1100});
  hidden.setActive(false);
  float y = 300;
  for (const auto& item : items) {
    auto& parent = item.underInactiveParent ? hidden : character;
    auto& img = a::image(parent, item.name, "ui/gem.svg", {120, y}, {110, 110});
    img.object().setActive(item.active);
    into.push_back(img.object().handle());
    // Pictures are 110 high and step down by 130 from 300, so the rows sit at 300, 170, 40 and so
    // on with a gap of 20.
    y -= 130;
  }
}

inline void build(engine::Scene& scene, const Outfit& outfit) {
  namespace a = game::authoring;
  auto& canvas = a::place(scene.root(), "Canvas", {0, 0}, {1080, 1920});
  canvas.add<engine::Canvas>();
  auto& bg = a::image(canvas, "BG", "loading/background.svg", {0, 0}, {1080, 1920});
  auto& stage = a::place(canvas, "Characters", {0, 0}, {1080, 1920});
  auto& player = a::place(stage, "Player_Character", {0, -80}, {440, 1100});
  a::image(player, "Body", "characters/portrait_0.svg", {0, 0}, {440, 528});
  auto& opponent = a::place(stage, "Opponent_Character", {250, -80}, {440, 1100});
  a::image(opponent, "Body", "characters/portrait_1.svg", {0, 0}, {440, 528});

  // The counter starts at x = -700 and GemsInPos marks x = 300 at the same height of 860, so the
  // way between them is purely sideways.
  auto& gems = a::image(canvas, "Gems", "ui/gem_counter.svg", {-700, 860}, {380, 120}).object();
  a::label(gems, "Text", "0", {40, 2}, {240, 100}, 60);
  auto& gemsIn = a::place(canvas, "GemsInPos", {300, 860}, {10, 10});
  auto& back = a::button(canvas, "BtnPreviewBack", "ui/button_purple.svg", {-380, -860}, {260, 110}, {}, "Back", 48);
  auto& submit = a::button(canvas, "BtnSubmit", "ui/button_gold.svg", {300, -860}, {360, 120}, {}, "SUBMIT", 56);

  game::CompetitionStageLinks links;
  links.player = &player;
  links.opponent = &opponent;
  links.submit = &submit;
  links.previewBack = &back;
  links.gems = &gems;
  links.gemsInPos = &gemsIn;
  links.background = &bg;
  auto& c = game::buildCompetitionStage(canvas, links);
  // The score lists belong to the component, so the characters can be dressed only once the stage
  // has been built. Each side fills its own list, in the outfit's order.
  dress(player, outfit.player, c.Player_AllItems_ForScore);
  dress(opponent, outfit.opponent, c.Opponent_AllItems_ForScore);
}

inline void registerScene(engine::Runtime& runtime, Outfit outfit) {
  // The outfit is captured by value because the builder runs when the scene is loaded, by which
  // time the caller's object may be gone.
  runtime.registerScene(kScene, [outfit](engine::Scene& s) { build(s, outfit); });
}

// The judging's screen entered from the menu, on the harness's virtual clock.
inline std::vector<game::ItemData> catalogue() {
  // The scores are chosen for the edge cases: zero, a negative one, and "Dup" twice, where a
  // lookup must take the first record (5) and not the second (9).
  return {
      {"Ten", false, 10, 0}, {"Three", false, 3, 0}, {"Zero", false, 0, 0}, {"Minus", false, -4, 0},
      {"Dup", false, 5, 0},  {"Dup", false, 9, 0},   {"One", false, 1, 0},  {"Two", false, 2, 0},
  };
}

class CompetitionTest : public ::testing::Test {
 protected:
  std::unique_ptr<testing_harness::Harness> h;
  double submittedAt = 0;

  // The menu brings up the sound manager as in the game; then the judging's screen is entered.
  void enter(const Outfit& outfit, testing_harness::HarnessOptions options = {}) {
    // Assigning alone would construct the new harness while the old one still lives, so the old
    // one is destroyed first.
    h.reset();  // one game at a time
    h = std::make_unique<testing_harness::Harness>(options);
    // A failed assertion here returns from enter only; the calling test carries on after it.
    ASSERT_TRUE(h->start("MainScene"));
    h->step();
    // The catalogue and the names are static and outlive a harness, so each enter sets them again,
    // after the menu has started.
    game::MainScene::GameData = catalogue();
    game::MainScene::levelInfo.PlayerName = "Mia";
    game::MainScene::levelInfo.OpponentName = "Zoe";
    competition_fixture::registerScene(h->runtime(), outfit);
    ASSERT_TRUE(h->runtime().loadSceneNow(competition_fixture::kScene));
    h->step();
  }
  game::Competition& comp() { return *h->find(competition_fixture::kCompetitionPath)->get<game::Competition>(); }
  engine::SceneObject& obj(const char* path) { return *h->find(path); }
  std::string text(const char* path) { return h->find(path)->get<engine::Text>()->text; }
  double now() { return h->runtime().time(); }
  // Calls the handler directly instead of pressing the button, so no press is involved and the
  // zero of the timeline is the handler's own moment.
  void submit() {
    comp().Click_Submit();
    submittedAt = now();
  }
  // Advances to `t` seconds after the submit.
  void at(double t) {
    while (now() < submittedAt + t - 1e-6) h->step();
  }
  // After at(t) this is t or less than one normal frame more, unless the clock had already passed
  // t, in which case at runs no frame.
  double since() { return now() - submittedAt; }
  // Counts lines of exactly this level; a line holding the fragment twice still counts once.
  int logCount(engine::LogLevel level, const std::string& fragment) {
    const auto lines = h->log().lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const engine::CapturingSink::Line& l) {
      return l.level == level && l.text.find(fragment) != std::string::npos;
    }));
  }
  std::vector<double> soundTimes(const char* clip) {
    std::vector<double> out;
    for (const auto& s : h->sounds().played())
      if (s.clip == clip) out.push_back(s.time);
    return out;
  }
  // Plays out the judging and returns the time from submit to the collect control's showing.
  double judgeToTheEnd() {
    auto& collect = obj("Canvas/Panel_LoseOrWin/GemsCollect");
    // A fatal assertion needs a void function, so a timeout is only recorded here and the time
    // reached is returned all the same.
    EXPECT_TRUE(h->runUntil([&] { return collect.activeInHierarchy(); }, 60 * 60));
    return since();
  }
};

}  // namespace competition_fixture
