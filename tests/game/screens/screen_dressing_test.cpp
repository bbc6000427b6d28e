/*
 * Checks the texts and pictures the screens fill in at run time: the match window's names and
 * theme title, the menu's hero and hair, and the versus screen's player tag. Each test starts a
 * scene through a Harness, steps it, and reads objects back by path. The match window test follows
 * one draw in order, from the start button through the sound that precedes the rival's name to the
 * card and its title.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/main_scene.h"
#include "game/screens/match_dressing.h"
#include "game/screens/new_match.h"
#include "tests/harness/harness.h"

using game::MainScene;
using testing_harness::Harness;

namespace {

constexpr const char* kCard = "Canvas/NewMatch/Window/";

class ScreenDressingTest : public ::testing::Test {
 protected:
  Harness h;
  void SetUp() override {
    ASSERT_TRUE(h.start("MainScene"));
    h.step();
  }
  // EXPECT_NE only records a failure and lets the code run on, so the throw is what stops a test
  // before a null object is dereferenced.
  engine::SceneObject& at(const std::string& path) {
    engine::SceneObject* o = h.find(kCard + path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) throw std::runtime_error(path);
    return *o;
  }
  std::string text(const std::string& path) { return at(path).get<engine::Text>()->text; }
};

TEST_F(ScreenDressingTest, MatchWindowNamesTheRivalOnceDrawnAndTitlesTheTheme) {
  // Plants a stale name first, so a caption filled from levelInfo before the draw is over would
  // show it and fail.
  MainScene::levelInfo.OpponentName = "Left over";
  ASSERT_TRUE(h.click("Canvas/StartButton"));
  const std::string rival = "Matchup/Opponent_PlayerFrame/Tag/Caption";
  EXPECT_EQ(text("Matchup/PlayerFrame/Tag/Caption"), "YOU");
  EXPECT_EQ(text(rival), "Rival");
  h.advance(1.0);
  EXPECT_EQ(text(rival), "Rival") << "not the last match's name while the draw runs";
  EXPECT_FALSE(at("EventFrame").activeSelf());
  ASSERT_TRUE(h.runUntil([&] { return h.sounds().count("vs_competition") == 1; }));
  h.step(2);
  EXPECT_EQ(text(rival), MainScene::levelInfo.OpponentName);
  EXPECT_NE(text(rival), "Left over");

  ASSERT_TRUE(h.runUntil([&] { return at("Event_").activeSelf(); }));
  h.step();
  EXPECT_TRUE(at("EventFrame").activeSelf()) << "the frame and heading come with the card";
  EXPECT_TRUE(at("EventHeading").activeSelf());
  ASSERT_TRUE(h.runUntil([&] { return at("Start_Button").activeInHierarchy(); }));
  h.step();
  const auto* event = at("Event_").get<engine::Image>();
  const auto& pictures = h.find("Canvas/NewMatch")->get<game::NewMatch>()->AllEventSprite;
  const auto titles = game::themeTitles();
  // The size stands for "no match yet". The index found in the pictures is used on the titles too,
  // so both lists must keep the same order: a card showing picture 2 needs titles[2].
  std::size_t shown = pictures.size();
  for (std::size_t i = 0; i < pictures.size(); ++i)
    if (pictures[i]->path == event->sprite->path) shown = i;
  ASSERT_LT(shown, titles.size());
  EXPECT_EQ(text("ThemeTitle"), titles[shown]);
}

TEST_F(ScreenDressingTest, MenuHeroIsThePlayersDrawnCharacterWithHerHair) {
  const auto* hero = h.find("Canvas/Hero")->get<engine::Image>();
  const auto* hair = h.find("Canvas/Hero/Hair")->get<engine::Image>();
  // The number goes into both file names with no offset, so player 3 needs body_3.svg and
  // hair_3.svg.
  const std::string n = std::to_string(MainScene::levelInfo.SelectedPlayer);
  ASSERT_TRUE(hero->sprite);
  ASSERT_TRUE(hair->sprite);
  EXPECT_EQ(hero->sprite->path, "art/dressup/body_" + n + ".svg");
  EXPECT_EQ(hair->sprite->path, "art/dressup/hair_" + n + ".svg");
}

TEST(VersusDressing, ThePlayersSideIsMarkedYou) {
  Harness h;
  ASSERT_TRUE(h.start("VSScene"));
  h.step();
  EXPECT_EQ(h.find("Canvas/Player/Tag/Caption")->get<engine::Text>()->text, "YOU");
  EXPECT_EQ(h.find("Canvas/Opponent/Tag"), nullptr);
}

}  // namespace
