/*
 * Plays the judging on the harness's clock and pins its timing, scores, rewards and on-screen
 * answers. A typical test enters with an Outfit, submits, moves to a moment with at, runUntil or
 * judgeToTheEnd, and then reads labels, objects, sounds and stored preferences. The characters
 * move for 0.5 s, the countdown takes the next 4 s, the opponent fades in until 5 s and the count
 * starts at about 6 s. How long the count lasts depends on the scores, so later events are timed
 * from the decision. Times are compared with a tolerance of a frame or so, since changes appear
 * only when a frame runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/preferences.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "game/competition/competition.h"
#include "game/competition/result_notes.h"
#include "game/screens/main_scene.h"
#include "game/state/pref_keys.h"
#include "tests/game/competition/competition_fixture.h"
#include "tests/harness/harness.h"

using competition_fixture::Item;
using competition_fixture::Outfit;
using game::Competition;
using testing_harness::kFrame;

namespace {

using CompetitionTest = competition_fixture::CompetitionTest;

TEST_F(CompetitionTest, SubmitCollectsWornItemsByTheirOwnFlagAndRunsTheCountdownAndReveal) {
  // "Zero" is switched off itself and must be left out, while "Three" is on below an inactive
  // parent and must be counted.
  enter({{{"Ten"}, {"Zero", false}, {"Three", true, true}}, {{"One"}, {"Two", false}}});
  // Taken before the submit, so the move is compared with the marker's own place.
  const auto leftX = obj("Canvas/Characters/character_leftPos").worldPosition().x;
  // Drops the sounds of entering, so that the one move sound counted below belongs to the submit.
  h->sounds().clear();
  submit();
  EXPECT_FALSE(obj("Canvas/BtnSubmit").activeSelf());
  EXPECT_FALSE(obj("Canvas/BtnPreviewBack").activeSelf());
  ASSERT_EQ(comp().Player_ScroingItems.size(), 2u) << "worn items only, an inactive parent notwithstanding";
  EXPECT_EQ(comp().Player_ScroingItems[0]->name(), "Ten");
  EXPECT_EQ(comp().Player_ScroingItems[1]->name(), "Three");
  ASSERT_EQ(comp().Opponent_ScoringItems.size(), 1u);
  EXPECT_EQ(h->sounds().count("player_move"), 1u);

  auto& window = obj("Canvas/waiting_window");
  auto* group = obj("Canvas/Characters/Opponent_Character").get<engine::CanvasGroup>();
  // Sampled just before and just after 0.5 s, which brackets both the end of the move and the
  // opening of the countdown window.
  at(0.48);
  EXPECT_FALSE(window.activeSelf());
  EXPECT_NE(obj("Canvas/Characters/Player_Character").worldPosition().x, leftX);
  at(0.52);
  EXPECT_FLOAT_EQ(obj("Canvas/Characters/Player_Character").worldPosition().x, leftX) << "moved in 0.5 s";
  // Each reading holds for one second and changes at 0.5, 1.5, 2.5 and 3.5 s; the samples lie just
  // past those moments. The first one, 0.51, has already been passed by at(0.52), so it runs no
  // frame.
  const struct {
    double t;
    const char* reading;
  } countdown[] = {{0.51, "00:03"}, {1.51, "00:02"}, {2.51, "00:01"}, {3.51, "00:00"}};
  for (const auto& c : countdown) {
    at(c.t);
    EXPECT_TRUE(window.activeSelf()) << c.t;
    EXPECT_EQ(text("Canvas/waiting_window/Text_time"), c.reading) << c.t;
  }
  EXPECT_EQ(group->alpha, 0.0f);
  // The fade runs from 4.5 to 5.0 s, so at 4.52 the alpha must lie strictly between its ends; the
  // score window waits until the fade is over.
  at(4.52);
  EXPECT_FALSE(window.activeSelf());
  EXPECT_GT(group->alpha, 0.0f);
  EXPECT_LT(group->alpha, 1.0f);
  EXPECT_FALSE(obj("Canvas/ScoreWindow").activeSelf());
  at(5.04);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(obj("Canvas/ScoreWindow").activeSelf());
  EXPECT_TRUE(h->sounds().count("coins_collect") == 0);
  ASSERT_TRUE(h->runUntil([&] { return h->sounds().count("coins_collect") > 0; }));
  EXPECT_NEAR(since(), 6.0, 2 * kFrame) << "the first tick a second after the reveal";
}

// Put away during the countdown, the judging stands still however long the player is gone and
// goes on from where it stood; a long frame while playing counts a tenth of a second at most.
TEST_F(CompetitionTest, PutAwayTheJudgingStandsStillAndALongFrameCountsATenthAtMost) {
  enter({{{"Ten"}}, {{"One"}}});
  submit();
  // At 1.6 s the reading "00:02" has just begun and lasts until 2.5 s, so time leaking in from the
  // pause would show as a changed reading.
  at(1.6);
  ASSERT_EQ(text("Canvas/waiting_window/Text_time"), "00:02");
  const double before = since();
  const auto drawnBefore = h->runtime().frameCount();
  h->platform().setPutAway(true);
  // The harness is stepped as usual while put away; the unchanged clock and frame count below show
  // that the runtime ignored it.
  h->step(12 * 60);
  EXPECT_TRUE(h->runtime().pausedAway());
  EXPECT_TRUE(h->sounds().suspended()) << "no mixing while away";
  EXPECT_DOUBLE_EQ(since(), before) << "the game clock stopped";
  EXPECT_EQ(h->runtime().frameCount(), drawnBefore) << "no frame ran";
  EXPECT_EQ(text("Canvas/waiting_window/Text_time"), "00:02");
  EXPECT_TRUE(obj("Canvas/waiting_window").activeSelf());

  h->platform().setPutAway(false);
  h->step();
  EXPECT_FALSE(h->sounds().suspended());
  EXPECT_NEAR(since(), before + testing_harness::kFrame, 1e-9) << "the return counts one frame, not the time away";
  EXPECT_EQ(text("Canvas/waiting_window/Text_time"), "00:02");
  // The submit time is in game time, so this reaches 2.6 s of judging with the time away left out.
  at(2.6);
  EXPECT_EQ(text("Canvas/waiting_window/Text_time"), "00:01");
  EXPECT_EQ(logCount(engine::LogLevel::Info, "put away: the game is paused"), 1);
  EXPECT_EQ(logCount(engine::LogLevel::Info, "brought back: the game resumes"), 1);

  // A stall of 12 s (a frozen tab, a debugger) moves the judging a tenth of a second.
  const double stalledAt = since();
  // The clock and the frame are driven by hand so that a single frame has to cover the whole 12 s.
  // Capped at a tenth, the judging moves from about 2.6 to 2.7 s, where "00:01" still stands.
  h->clock().advance(12.0);
  h->runtime().frame();
  EXPECT_NEAR(since() - stalledAt, engine::Runtime::kMaxFrameSeconds, 1e-9);
  EXPECT_EQ(text("Canvas/waiting_window/Text_time"), "00:01");
}

TEST_F(CompetitionTest, CountsPointByPointATickPerValueAndDecidesForTheHigherTotal) {
  // Player: 10, then 3 on a total of 10, a 0 and a negative item: 10 + 3 + 0 = 13.
  enter({{{"Ten"}, {"Three"}, {"Zero"}, {"Minus"}}, {{"Dup"}, {"Two"}}});
  // Keeps a reading only when it differs from the last one, so ticks that repeat a total leave no
  // entry.
  std::vector<std::string> shown;
  auto& label = *obj("Canvas/ScoreWindow/txtPlayerScore").get<engine::Text>();
  submit();
  // Half a second before the first tick, so the recorded coins belong to the count and the first
  // is due 0.5 s after countStart.
  at(5.5);
  h->sounds().clear();
  const double countStart = now();
  // The count starts at 6.0 s and 16 ticks of 0.1 s take 1.6 s; the 0.05 s of slack ends well
  // inside the 1 s pause, before the opponent's first tick.
  while (since() < 6.0 + 1.6 + 0.05) {
    h->step();
    if (shown.empty() || shown.back() != label.text) shown.push_back(label.text);
  }
  // 10 appears once although it is reached by the first item, repeated by the first tick of the 3,
  // and the 13 is likewise repeated by the 0.
  const std::vector<std::string> expected = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"};
  EXPECT_EQ(shown, expected);
  const auto coins = soundTimes("coins_collect");
  // 11 ticks for the 10, 4 for the 3 (its first repeats 10), 1 for the 0, none for the negative.
  ASSERT_EQ(coins.size(), 16u);
  // The spacing is checked across item borders too, so there is no extra gap between one item and
  // the next.
  for (std::size_t i = 1; i < coins.size(); ++i) EXPECT_NEAR(coins[i] - coins[i - 1], 0.1, kFrame / 2) << i;
  EXPECT_NEAR(coins.front() - countStart, 0.5, 2 * kFrame);
  EXPECT_EQ(comp().PlayerScore, 13);

  // Opponent after the 1 s pause: the first "Dup" record (5) and 2, so 7; the player wins 13 : 7.
  const double end = judgeToTheEnd();
  // 5 for the first "Dup" and 2 for "Two"; taking the second record would give 11.
  EXPECT_EQ(comp().OpponentScore, 7);
  EXPECT_TRUE(comp().playerWon());
  // 6.0 + 1.6 (player) + 1.0 pause + 0.9 (opponent: 6 + 3 ticks) + 6.5 to the final step.
  EXPECT_NEAR(end, 6.0 + 1.6 + 1.0 + 0.9 + 6.5, 3 * kFrame);
  EXPECT_EQ(text("Canvas/Panel_LoseOrWin/GemsCollect/Reward/txt_RewardGems"), "40");
  EXPECT_EQ(text("Canvas/Panel_LoseOrWin/txt_FinalScore"), "13 : 7");
}

TEST_F(CompetitionTest, ATieOfNothingWornGoesToThePlayerWithTrophyAndOneMoreLevel) {
  // The player wears nothing and the opponent's only item scores 0, so the totals are level at 0 :
  // 0.
  enter({{}, {{"Zero"}}});
  // Stored after entering, because each enter makes a new harness; the win is expected to raise
  // this 4 to 5.
  h->prefs().setInt(game::keys::UNLOCK_LEVELS, 4);
  submit();
  // Past the move at the submit, so the one move sound counted below comes from the player's empty
  // side.
  at(5.9);
  h->sounds().clear();
  // The empty side plays no tick, but still its move sound, then the pause before the opponent.
  ASSERT_TRUE(h->runUntil([&] { return h->sounds().count("coins_collect") > 0; }));
  // With no ticks for the player, 6.0 s and the 1 s pause give 7.0 s for the opponent's first
  // tick.
  EXPECT_NEAR(since(), 7.0, 2 * kFrame);
  EXPECT_EQ(h->sounds().count("player_move"), 1u);
  auto& trophy = obj("Canvas/Trophy");
  auto& rays = obj("Canvas/Trophy/rays");
  ASSERT_TRUE(h->runUntil([&] { return obj("Canvas/WinnerImage").activeSelf(); }));
  const double decided = now();
  EXPECT_NEAR(decided - submittedAt, 7.1, 2 * kFrame) << "one tick for the score-0 item";
  EXPECT_FALSE(obj("Canvas/ScoreWindow").activeSelf());
  EXPECT_EQ(h->sounds().count("dust_fury"), 1u);
  EXPECT_TRUE(obj("Canvas/Panel_LoseOrWin/Text_Win").activeSelf());
  EXPECT_FALSE(obj("Canvas/Panel_LoseOrWin/Text_Lose").activeSelf());
  EXPECT_EQ(text("Canvas/WinnerImage/Name"), "You win!") << "the player is \"You\", never her name";
  EXPECT_EQ(comp().reason(), "Level on points: a tie goes to you!");
  auto& characters = obj("Canvas/Characters");
  EXPECT_EQ(characters.child(1)->name(), "Player_Character") << "the winner is drawn over the loser";

  ASSERT_TRUE(h->runUntil([&] { return trophy.activeSelf(); }));
  // The level is raised by the time the trophy appears, 3.5 s after the decision, and the rays are
  // still hidden then.
  EXPECT_NEAR(now() - decided, 3.5, 2 * kFrame);
  EXPECT_FALSE(rays.activeSelf());
  EXPECT_EQ(h->prefs().getInt(game::keys::UNLOCK_LEVELS), 5);
  // The trophy takes 0.3 s to reach its place; two frames are added so the last step of the move
  // has run.
  h->advance(0.3 + 2 * kFrame);
  EXPECT_TRUE(rays.activeSelf());
  // Compared exactly: the move has to end on the marker's own position and scale, not merely near
  // them.
  EXPECT_EQ(trophy.worldPosition().x, obj("Canvas/TrophyEndPos").worldPosition().x);
  EXPECT_EQ(trophy.localScale().x, obj("Canvas/TrophyEndPos").localScale().x);
  // The loser is the one made smaller; the loss test checks the same 0.7 on the player.
  EXPECT_EQ(obj("Canvas/Characters/Opponent_Character").localScale().x, 0.7f);
  EXPECT_EQ(comp().rewardGems, 40);
}

TEST_F(CompetitionTest, ALossStagesTheOpponentAndLeavesTheLevelsAlone) {
  // 1 against 2 is the smallest clear loss, decided by a single point.
  enter({{{"One"}}, {{"Two"}}});
  submit();
  // The winner's picture marks the decision, and the times below are taken from there so that they
  // do not depend on the length of the count.
  ASSERT_TRUE(h->runUntil([&] { return obj("Canvas/WinnerImage").activeSelf(); }, 60 * 30));
  const double decided = now();
  EXPECT_FALSE(comp().playerWon());
  EXPECT_EQ(text("Canvas/WinnerImage/Name"), "Zoe wins!");
  EXPECT_EQ(obj("Canvas/Characters").child(1)->name(), "Opponent_Character");
  EXPECT_TRUE(obj("Canvas/Panel_LoseOrWin/Text_Lose").activeSelf());
  h->sounds().clear();
  ASSERT_TRUE(h->runUntil([&] { return h->sounds().count("lose") > 0; }));
  EXPECT_NEAR(now() - decided, 2.5, 2 * kFrame);
  EXPECT_TRUE(obj("Canvas/Panel_LoseOrWin").activeSelf());
  EXPECT_FALSE(obj("Canvas/Gems").activeSelf());
  judgeToTheEnd();
  // A loss has no trophy scene, so the collect control comes 4.5 s after the decision, against 6.5
  // s after a win.
  EXPECT_NEAR(now() - decided, 4.5, 2 * kFrame);
  EXPECT_FALSE(obj("Canvas/Trophy").activeSelf());
  // Asks for the key and not for a value, since a loss must not even create the entry.
  EXPECT_FALSE(h->prefs().hasKey(game::keys::UNLOCK_LEVELS));
  EXPECT_EQ(obj("Canvas/Characters/Player_Character").localScale().x, 0.7f);
  EXPECT_EQ(text("Canvas/Panel_LoseOrWin/GemsCollect/Reward/txt_RewardGems"), "20");
  // The losing text was up at the decision and has to be gone once the reward can be collected.
  EXPECT_FALSE(obj("Canvas/Panel_LoseOrWin/Text_Lose").activeSelf());
}

TEST_F(CompetitionTest, AWornItemMissingFromTheCatalogueScoresNothingAndIsNamed) {
  enter({{{"Ten"}, {"Glitter Boots"}}, {}});
  submit();
  judgeToTheEnd();
  // The unknown item neither adds points nor stops the count, so the total is the 10 of the known
  // one.
  EXPECT_EQ(comp().PlayerScore, 10);
  // The count of one also shows that the name is reported a single time over the whole judging.
  EXPECT_EQ(logCount(engine::LogLevel::Error, "\"Glitter Boots\""), 1);
}

// Collecting: stored total, outcome, what the counter shows during the flight, and what is stored.
TEST_F(CompetitionTest, CollectFliesTwentyGemsThenStoresTheRewardOnce) {
  // The cases pair a win and a loss on a stored total of 100 with a win where no total has been
  // stored, which has to count from 0.
  const struct {
    bool stored;
    Outfit outfit;
    int reward;
  } cases[] = {{true, {{{"One"}}, {}}, 40}, {true, {{}, {{"One"}}}, 20}, {false, {{{"One"}}, {}}, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reward);
    // Each case gets a new harness, so preferences and log lines from the case before cannot
    // satisfy its checks.
    enter(c.outfit);
    const int start = c.stored ? 100 : 0;
    if (c.stored) h->prefs().setInt(game::keys::TOTAL_GEMS, 100);
    submit();
    judgeToTheEnd();
    h->sounds().clear();
    // Clicks through the harness and not through the handler, so the control has to be reachable
    // on the screen.
    ASSERT_TRUE(h->click("Canvas/Panel_LoseOrWin/GemsCollect"));
    auto* collect = obj("Canvas/Panel_LoseOrWin/GemsCollect").get<engine::Button>();
    EXPECT_FALSE(collect->interactable) << "a second press must not pay again";
    // Fails only if the second click is taken and more than one sequence is then running; a click
    // that is refused passes at once.
    EXPECT_FALSE(h->click("Canvas/Panel_LoseOrWin/GemsCollect") && comp().runningSequences() > 1);
    std::vector<std::string> counter;
    auto& label = *obj("Canvas/Gems/Text").get<engine::Text>();
    const double pressed = now();
    // Stops at 4.9 s, after the last gem has landed and before the reward is stored, so the two
    // can be checked apart.
    while (now() - pressed < 4.9) {
      h->step();
      if (counter.empty() || counter.back() != label.text) counter.push_back(label.text);
    }
    std::vector<std::string> expected;
    // Each of the 20 gems adds one to the display whatever the reward is, so from 100 the counter
    // shows 101 to 120 even when 40 are due.
    for (int i = 1; i <= 20; ++i) expected.push_back(std::to_string(start + i));
    if (counter.front() != expected.front()) counter.erase(counter.begin());  // the count before the first arrival
    EXPECT_EQ(counter, expected);
    // The default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(h->prefs().getInt(game::keys::TOTAL_GEMS, -1), c.stored ? 100 : -1) << "nothing stored during the flight";
    EXPECT_EQ(h->sounds().count("coins_collect"), 20u);
    // 5.2 s after the press the reward is in. For a win on 100 the label goes from 120 straight to
    // 140, the stored total.
    h->advance(0.3);
    EXPECT_EQ(h->prefs().getInt(game::keys::TOTAL_GEMS), start + c.reward);
    EXPECT_EQ(label.text, std::to_string(start + c.reward));
    EXPECT_EQ(logCount(engine::LogLevel::Info, "rewardGems..." + std::to_string(c.reward)), 1);
    EXPECT_FALSE(obj("Canvas/Panel_LoseOrWin").activeSelf());
    h->advance(0.6);
    EXPECT_FLOAT_EQ(obj("Canvas/Last_Bottom_Buttons").worldPosition().y,
                    obj("Canvas/Last_Bottom_Buttons_InPos").worldPosition().y);
    int copies = 0;
    auto& flight = obj("Canvas/GemsFlight");
    // Counts only active children of this name, so anything else below the flight object is left
    // out.
    for (std::size_t i = 0; i < flight.childCount(); ++i)
      if (flight.child(i)->name() == "GemsParticle" && flight.child(i)->activeSelf()) ++copies;
    EXPECT_EQ(copies, 20) << "the copies stay where they landed";
    EXPECT_GT(obj("Canvas/Gems").siblingIndex(), flight.siblingIndex()) << "drawn over the landed gems";
    // Waits long past the end of the sequence, so a late second payment would show in the total.
    h->advance(10);
    EXPECT_EQ(h->prefs().getInt(game::keys::TOTAL_GEMS), start + c.reward) << "paid once";
  }
}

TEST_F(CompetitionTest, GemTotalsStopAtTheThirtyTwoBitLimit) {
  enter({{{"One"}}, {}});
  // Only 10 below the largest 32-bit value, so the 40 for a win would overflow; the total has to
  // stop at the limit, in the store and on the label alike.
  h->prefs().setInt(game::keys::TOTAL_GEMS, 2147483647 - 10);
  submit();
  judgeToTheEnd();
  comp().GetGems();
  // The same 5.2 s from the start of the collecting after which the reward is stored in the test
  // above.
  h->advance(5.2);
  EXPECT_EQ(h->prefs().getInt(game::keys::TOTAL_GEMS), 2147483647);
  EXPECT_EQ(text("Canvas/Gems/Text"), "2147483647");
}

TEST_F(CompetitionTest, HomeGoesThroughTheLoadingScreenToTheMenu) {
  enter({{}, {}});
  comp().Click_Home();
  // The loading screen has to become the current scene first; waiting for the menu alone would
  // also pass if the loading screen were skipped.
  ASSERT_TRUE(h->runUntil([&] { return h->runtime().currentScene()->name() == "LoadingScene"; }, 10));
  ASSERT_TRUE(h->runUntil([&] { return h->runtime().currentScene()->name() == "MainScene"; }, 60 * 6));
}

}  // namespace

namespace {

// The photo answers with a flash and a note from the frame after its press (the picture is taken
// at the end of the press's frame); the share answers with a note; neither shows otherwise.
TEST_F(CompetitionTest, PhotoAndShareEachAnswerOnScreenAfterTheirPress) {
  enter({{{"Ten"}}, {{"One"}}});
  auto& flash = obj("Canvas/PhotoFlash");
  auto& note = obj("Canvas/ResultNote");
  // Calls the handler without the button. No flash or note may follow, because those answer the
  // button's press.
  comp().Click_Camera();
  h->step(2);
  EXPECT_FALSE(flash.activeSelf()) << "the handler alone is not the press";
  EXPECT_FALSE(note.activeSelf());

  // Presses through the event system. The lambda returns nothing, as a fatal assertion requires,
  // so a failed press ends only the lambda.
  auto press = [&](const char* path) {
    ASSERT_TRUE(h->context().events().selectAndClick(*obj(path).get<engine::Button>()));
  };
  press("Canvas/Last_Bottom_Buttons/Camera");
  EXPECT_FALSE(flash.activeSelf()) << "not in the frame whose picture is taken";
  h->step();
  EXPECT_TRUE(flash.activeSelf());
  EXPECT_TRUE(note.activeSelf());
  EXPECT_EQ(text("Canvas/ResultNote"), game::ResultNotes::kPhotoSaved);
  // The extra 0.05 s carries the clock past the end of the flash, so the check does not sit on the
  // exact frame.
  h->advance(game::ResultNotes::kFlashSeconds + 0.05);
  EXPECT_FALSE(flash.activeSelf());
  // Counted on top of the flash's time, so more than the note's whole duration has passed since it
  // appeared.
  h->advance(game::ResultNotes::kNoteSeconds);
  EXPECT_FALSE(note.activeSelf());

  press("Canvas/Last_Bottom_Buttons/Share");
  h->step();
  EXPECT_FALSE(flash.activeSelf()) << "sharing has no flash";
  // The same note object serves both answers, so its text has to change from the photo's to the
  // card's.
  EXPECT_EQ(text("Canvas/ResultNote"), game::ResultNotes::kCardMade);
  EXPECT_TRUE(note.activeSelf());
}

}  // namespace
