// The judging on the real dress-up screen: a player who wears nothing loses to the opponent's drawn
// outfit, is staged behind the winner and collects 20 gems; the level counter is left alone.
#include <gtest/gtest.h>

#include "game/competition/competition.h"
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

}  // namespace
