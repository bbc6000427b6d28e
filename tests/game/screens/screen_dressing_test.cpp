/*
 * Checks the captions, frames and pictures laid over the screens, which must agree with the
 * choices made in the match. The main test carries one drawn theme from the match window to the
 * dress-up screen and compares title and picture at both ends. The picked numbers and
 * NewMatch::DrawnTheme are statics, which is how a choice outlives the scene it was made in. The
 * smaller tests look at the menu's hero, the versus tag and the card when there is no theme.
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

// Ends in a slash because at() joins the rest of the path straight onto it.
constexpr const char* kCard = "Canvas/NewMatch/Window/";

// Starts every test on the menu, whose scene also holds the match window.
class ScreenDressingTest : public ::testing::Test {
 protected:
  Harness h;
  void SetUp() override {
    ASSERT_TRUE(h.start("MainScene"));
    h.step();
  }
  // A missing object is reported with its path and then thrown, since the function must return a
  // reference and an ASSERT can't be used in a function that returns a value. GoogleTest turns the
  // exception into a failure of that one test.
  engine::SceneObject& at(const std::string& path) {
    engine::SceneObject* o = h.find(kCard + path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) throw std::runtime_error(path);
    return *o;
  }
  std::string text(const std::string& path) { return at(path).get<engine::Text>()->text; }
};

TEST_F(ScreenDressingTest, MatchWindowNamesTheRivalOnceDrawnAndTitlesTheTheme) {
  // Planted as the name from an earlier match, so a caption that reads the static too early shows
  // this text and fails.
  MainScene::levelInfo.OpponentName = "Left over";
  ASSERT_TRUE(h.click("Canvas/StartButton"));
  const std::string rival = "Matchup/Opponent_PlayerFrame/Tag/Caption";
  EXPECT_EQ(text("Matchup/PlayerFrame/Tag/Caption"), "YOU");
  EXPECT_EQ(text(rival), "Rival");
  h.advance(1.0);
  EXPECT_EQ(text(rival), "Rival") << "not the last match's name while the draw runs";
  EXPECT_FALSE(at("EventFrame").activeSelf());
  ASSERT_TRUE(h.runUntil([&] { return h.sounds().count("vs_competition") == 1; }));
  // The caption takes its name from the finished draw, and gets two frames to catch up.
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
  // Copied rather than referenced, because the picture paths are needed again below, after the
  // menu scene and its window have been left.
  const auto pictures = h.find("Canvas/NewMatch")->get<game::NewMatch>()->AllEventSprite;
  const auto titles = game::themeTitles();
  // One past the last picture stands for "not found". The loop then matches by file path, and
  // picture i goes with title i, so a card showing picture 2 must be headed by titles[2].
  std::size_t shown = pictures.size();
  for (std::size_t i = 0; i < pictures.size(); ++i)
    if (pictures[i]->path == event->sprite->path) shown = i;
  // Stops the test before an index with no title is used in the lines that follow.
  ASSERT_LT(shown, titles.size());
  EXPECT_EQ(text("ThemeTitle"), titles[shown]);

  // The dress-up screen's card shows the same theme, and moves out of the count's way on submit.
  EXPECT_EQ(game::NewMatch::DrawnTheme, static_cast<int>(shown));
  ASSERT_TRUE(h.click("Canvas/NewMatch/Window/Start_Button"));
  // The versus screen lies in between and holds for four seconds, so this wait is given a larger
  // limit.
  ASSERT_TRUE(h.runUntil([&] { return h.runtime().currentScene()->name() == "MakeupScene"; }, 60 * 8));
  h.step();
  auto& card = *h.find("Canvas/ThemeCard");
  EXPECT_TRUE(card.activeSelf());
  EXPECT_EQ(h.find("Canvas/ThemeCard/Title")->get<engine::Text>()->text, titles[shown]);
  EXPECT_EQ(h.find("Canvas/ThemeCard/Picture")->get<engine::Image>()->sprite->path, pictures[shown]->path);
  // The submit button only appears after a preview, so the preview is pressed first.
  ASSERT_TRUE(h.click("Canvas/BtnPreview"));
  ASSERT_TRUE(h.runUntil([&] { return h.find("Canvas/BtnSubmit")->activeSelf(); }, 60));
  ASSERT_TRUE(h.click("Canvas/BtnSubmit"));
  // Gives the card time to travel to the marker it is measured against below.
  h.advance(0.6);
  EXPECT_TRUE(card.activeInHierarchy()) << "kept through the judging";
  EXPECT_NEAR(card.worldPosition().y, h.find("Canvas/ThemeCardJudgingPos")->worldPosition().y, 0.01f);
}

TEST(ThemeCard, HiddenWhenNoThemeWasDrawn) {
  // -1 means no theme. It is set by hand because the static may still hold a draw from another
  // test.
  game::NewMatch::DrawnTheme = -1;
  Harness h;
  ASSERT_TRUE(h.start("MainScene"));
  h.step();
  // Enters the dress-up screen straight from the menu, so no window has run a draw.
  ASSERT_TRUE(h.start("MakeupScene"));
  h.step();
  EXPECT_FALSE(h.find("Canvas/ThemeCard")->activeSelf());
}

// Body and hair must share one number, or the hero would wear another character's hair. For player
// 1 the files are body_1.svg and hair_1.svg.
TEST_F(ScreenDressingTest, MenuHeroIsThePlayersDrawnCharacterWithHerHair) {
  const auto* hero = h.find("Canvas/Hero")->get<engine::Image>();
  const auto* hair = h.find("Canvas/Hero/Hair")->get<engine::Image>();
  const std::string n = std::to_string(MainScene::levelInfo.SelectedPlayer);
  // A missing sprite ends the test here, before its path is read.
  ASSERT_TRUE(hero->sprite);
  ASSERT_TRUE(hair->sprite);
  EXPECT_EQ(hero->sprite->path, "art/dressup/body_" + n + ".svg");
  EXPECT_EQ(hair->sprite->path, "art/dressup/hair_" + n + ".svg");
}

// Only the player's own side carries a tag; the opponent's must be absent altogether, not just
// hidden.
TEST(VersusDressing, ThePlayersSideIsMarkedYou) {
  Harness h;
  ASSERT_TRUE(h.start("VSScene"));
  h.step();
  EXPECT_EQ(h.find("Canvas/Player/Tag/Caption")->get<engine::Text>()->text, "YOU");
  EXPECT_EQ(h.find("Canvas/Opponent/Tag"), nullptr);
}

}  // namespace
