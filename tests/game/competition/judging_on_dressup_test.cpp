// The judging on the real dress-up screen: a player who wears nothing loses to the opponent's drawn
// outfit, is staged behind the winner and collects 20 gems; the level counter is left alone.
#include <gtest/gtest.h>

#include "game/competition/competition.h"
#include "game/competition/score_feed.h"
#include "game/screens/main_scene.h"
#include "game/state/catalogue.h"
#include "game/state/pref_keys.h"
#include "tests/game/dressup/dressup_test_support.h"

namespace {

TEST(JudgingOnTheDressUpScreen, NothingWornLosesStagesTheOpponentAndPaysTwenty) {
  dressup_test::DressUp d;
  d.enter();
  auto& h = *d.h;
  auto& judging = *d.find("Canvas")->get<game::Competition>();
  // Preview comes first because the submit button appears only after it. The presses go through
  // the event system, so the handlers wired in the real scene run.
  ASSERT_TRUE(d.events().selectAndClick(*d.find("Canvas/BtnPreview")->get<engine::Button>()));
  ASSERT_TRUE(h.runUntil([&] { return d.find("Canvas/BtnSubmit")->activeSelf(); }, 60));
  ASSERT_TRUE(d.events().selectAndClick(*d.find("Canvas/BtnSubmit")->get<engine::Button>()));
  EXPECT_TRUE(judging.Player_ScroingItems.empty());
  // The opponent's draw leaves the mask out, which makes 16 of the 17 categories.
  EXPECT_EQ(judging.Opponent_ScoringItems.size(), 16u) << "one item in each category but the mask";

  auto& collect = *d.find("Canvas/Panel_LoseOrWin/GemsCollect");
  // Asks for the whole hierarchy, since the button may be active itself while the panel around it
  // is still hidden.
  ASSERT_TRUE(h.runUntil([&] { return collect.activeInHierarchy(); }, 60 * 40));
  EXPECT_FALSE(judging.playerWon());
  EXPECT_EQ(judging.PlayerScore, 0);
  EXPECT_GT(judging.OpponentScore, 0);
  EXPECT_EQ(d.find("Canvas/Stage")->child(1)->name(), "Opponent_Character") << "the winner in front";
  EXPECT_TRUE(d.at("Canvas/Stage/Opponent_Character", "Canvas/Stage/character_CenterPos"));
  // The player's object is called Character on this screen; as the loser it is shrunk to 0.7.
  EXPECT_FLOAT_EQ(d.find("Canvas/Stage/Character")->localScale().x, 0.7f);
  EXPECT_FALSE(d.find("Canvas/Trophy")->activeSelf());

  ASSERT_TRUE(d.events().selectAndClick(*collect.get<engine::Button>()));
  // Covers the flight of the gems, the write of the total and the return of the bottom buttons,
  // all of which are checked below.
  h.advance(5.6);
  EXPECT_EQ(h.prefs().getInt(game::keys::TOTAL_GEMS), 20);
  EXPECT_EQ(d.gemLabel(), "20");
  // A loss must not create the key at all.
  EXPECT_FALSE(h.prefs().hasKey(game::keys::UNLOCK_LEVELS));
  EXPECT_TRUE(d.atY("Canvas/Last_Bottom_Buttons", "Canvas/Last_Bottom_Buttons_InPos"));
}

// Each counted item shows its name and catalogue points once, beside its wearer, in the count's
// order; each empty category shows once; nothing shows before the count; and the result panel
// names the category that decided the match.
TEST(JudgingOnTheDressUpScreen, TheCountShowsWhereEveryPointCameFrom) {
  dressup_test::DressUp d;
  d.enter();
  auto& h = *d.h;
  ASSERT_TRUE(d.press("Dress", 3));
  ASSERT_TRUE(d.press("Shoes", 2));
  auto& judging = *d.find("Canvas")->get<game::Competition>();
  auto& playerFeed = *d.find("Canvas/PlayerScoreFeed")->get<game::ScoreFeed>();
  auto& opponentFeed = *d.find("Canvas/OpponentScoreFeed")->get<game::ScoreFeed>();
  ASSERT_TRUE(d.events().selectAndClick(*d.find("Canvas/BtnPreview")->get<engine::Button>()));
  ASSERT_TRUE(h.runUntil([&] { return d.find("Canvas/BtnSubmit")->activeSelf(); }, 60));
  ASSERT_TRUE(d.events().selectAndClick(*d.find("Canvas/BtnSubmit")->get<engine::Button>()));

  auto score = [](std::string_view name) { return game::findItem(game::MainScene::GameData, name)->score; };
  auto expected = [&](const std::vector<engine::Handle<engine::SceneObject>>& counted) {
    std::vector<std::string> lines;
    for (const auto& c : game::kCatalogueCategories) {
      bool any = false;
      for (const auto& item : counted)
        if (item->parent()->name() == c.id) {
          lines.push_back(item->name() + "  +" + std::to_string(std::max(0, score(item->name()))));
          any = true;
        }
      if (!any) lines.push_back(c.id == "Hair" ? "Own hair" : "");
    }
    return lines;
  };

  // The count starts a second after the reveal (6 s after the submit); the account waits for it.
  h.advance(5.9);
  EXPECT_TRUE(playerFeed.shown().empty());
  EXPECT_TRUE(opponentFeed.shown().empty());
  h.advance(0.2);
  ASSERT_EQ(playerFeed.shown().size(), 4u) << "glasses, bag and bindi are empty before the dress";
  EXPECT_EQ(playerFeed.shown()[0], "No glasses");
  EXPECT_EQ(playerFeed.shown()[3], "Polka Dot Skater Dress  +" + std::to_string(score("Polka Dot Skater Dress")));
  EXPECT_TRUE(opponentFeed.shown().empty()) << "the opponent's side is counted after the player's";

  // Each item's line comes with the first coin of its count, in the same frame.
  auto& collect = *d.find("Canvas/Panel_LoseOrWin/GemsCollect");
  std::size_t seen = playerFeed.shown().size() + opponentFeed.shown().size();
  while (!collect.activeInHierarchy() && h.runtime().time() < 60) {
    const std::size_t coinsBefore = h.sounds().count("coins_collect");
    h.step();
    const std::size_t now = playerFeed.shown().size() + opponentFeed.shown().size();
    const auto& last = (opponentFeed.shown().empty() ? playerFeed : opponentFeed).shown();
    if (now > seen && !last.empty() && last.back().find("  +") != std::string::npos) {
      EXPECT_GT(h.sounds().count("coins_collect"), coinsBefore) << last.back() << " came without its tick";
    }
    seen = now;
  }
  ASSERT_TRUE(collect.activeInHierarchy());
  const auto mine = expected(judging.Player_ScroingItems);
  ASSERT_EQ(playerFeed.shown().size(), mine.size()) << "one line a category: 2 items and 15 empty";
  for (std::size_t i = 0; i < mine.size(); ++i)
    if (!mine[i].empty()) {
      EXPECT_EQ(playerFeed.shown()[i], mine[i]);
    }
  int scored = 0;
  for (const auto& line : opponentFeed.shown()) scored += line.find("  +") != std::string::npos;
  EXPECT_EQ(scored, static_cast<int>(judging.Opponent_ScoringItems.size())) << "once per counted item";
  EXPECT_EQ(opponentFeed.shown().size(), std::size(game::kCatalogueCategories));

  // The reason names the winner's largest lead over the loser.
  ASSERT_TRUE(d.find("Canvas/Panel_LoseOrWin/txt_Reason")->activeSelf());
  EXPECT_EQ(d.find("Canvas/Panel_LoseOrWin/txt_Reason")->get<engine::Text>()->text, judging.reason());
  EXPECT_NE(judging.reason().find(" decided it: you +"), std::string::npos) << judging.reason();
  const std::string banner = d.find("Canvas/WinnerImage/Name")->get<engine::Text>()->text;
  EXPECT_EQ(banner, judging.playerWon() ? "You win!" : game::MainScene::levelInfo.OpponentName + " wins!");
}

}  // namespace
