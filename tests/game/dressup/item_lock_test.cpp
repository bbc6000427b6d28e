// Item locks on the dress-up screen: the padlock and countdown over 15 minutes of virtual time,
// gem and video unlocks through the buy window, and what a killed game keeps.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/date_text.h"
#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "game/services/ads_manager.h"
#include "game/state/pref_keys.h"
#include "game/state/stored_preferences.h"
#include "tests/engine/storage/store_test_support.h"
#include "tests/game/dressup/dressup_test_support.h"

namespace {

using dressup_test::DressUp;
using dressup_test::kFrame;
using engine::LogLevel;
namespace keys = game::keys;

// The item's name is also its preference key. The value stored under it is either an expiry date
// or the mark for a purchase.
constexpr const char* kGown = "Starlight Ball Gown";  // Dress 6, locked, 300 gems

// Inherits the DressUp helpers, so a test body calls press() or timer() directly. Each test gets a
// game of its own, because the fixture is built anew for each one.
class ItemLockTest : public ::testing::Test, public DressUp {
 protected:
  void SetUp() override { enter(); }
  // Reports a watched video from the first network without one having been shown, then runs a
  // frame so that the game has handled it. The item unlocked is the one pressed last.
  void reward() {
    netA->video->fireRewarded();
    h->step();
  }
  std::string stored(const char* item) { return h->prefs().getString(item); }
};

TEST_F(ItemLockTest, FreeItemsShowNoLockAndGoOnAtOnce) {
  // Dress 1 stands for a free item and Dress 6 for a locked one; the tests below lean on these two
  // and on the price of 300.
  EXPECT_FALSE(info("Dress", 1).isLock);
  EXPECT_FALSE(lock("Dress", 1)->activeSelf());
  EXPECT_TRUE(info("Dress", 6).isLock);
  EXPECT_TRUE(padlock("Dress", 6));
  EXPECT_EQ(info("Dress", 6).RequiredGems, 300);
  EXPECT_EQ(info("Dress", 6).Score, 10);
  ASSERT_TRUE(press("Dress", 1));
  EXPECT_EQ(wornIndex("Dress"), 1);
}

// After a video the item is worn showing 0:14:59, ticks down each second, relocks at the quarter
// hour (expiry left stored), and another video opens it for a fresh 15 minutes.
TEST_F(ItemLockTest, AVideoUnlocksForFifteenMinutes) {
  ASSERT_TRUE(press("Dress", 6));
  // Shorter than the 0.3 s slide, so the reward arrives while the buy window is still coming in.
  h->advance(0.2);
  reward();
  // Taken after the step that handled the reward, so the durations below can be off by about a
  // frame.
  const double unlockedAt = h->runtime().time();
  EXPECT_EQ(wornIndex("Dress"), 6);
  EXPECT_FALSE(info("Dress", 6).isLock);
  EXPECT_EQ(timer("Dress", 6), "0:14:59");
  EXPECT_TRUE(lock("Dress", 6)->activeSelf()) << "the container stays for the countdown";
  EXPECT_FALSE(padlock("Dress", 6));
  // The window needs 0.3 s to slide away; the extra 0.05 s avoids checking on the very last frame.
  h->advance(0.35);
  EXPECT_TRUE(buyWindowHidden());
  EXPECT_TRUE(previewInteractable());

  const std::string expiry = stored(kGown);
  const auto parsed = engine::parseDateTime(expiry);
  ASSERT_TRUE(parsed) << expiry;
  EXPECT_EQ(parsed->utcOffsetSeconds, 3600);
  EXPECT_EQ(engine::formatDateTime(*parsed), expiry) << "read back exactly";
  EXPECT_EQ(expiry.substr(0, 11), "2026-12-23T");
  // "2026-12-23T21:59:32" is 19 characters long, so the offset starting at position 19 also shows
  // that no fraction of a second was written.
  EXPECT_EQ(expiry.substr(19), "+01:00");

  // 9 minutes 5 seconds left 354 seconds after the unlock, then one second less a second later.
  ASSERT_TRUE(h->runUntil([&] { return timer("Dress", 6) == "0:9:5"; }, 60 * 400));
  // 0:9:5 is 545 s, and 900 - 545 = 355. The expiry has lost its fraction of a second and the text
  // changes once a second, so the reading may come a little early: the check accepts 353.9 to
  // 355.1 s.
  EXPECT_NEAR(h->runtime().time() - unlockedAt, 354.5, 0.6);
  h->advance(1.0);
  EXPECT_EQ(timer("Dress", 6), "0:9:4");

  // The padlock is back at the first run at or after the expiry, 15 minutes after the unlock.
  ASSERT_TRUE(h->runUntil([&] { return padlock("Dress", 6); }, 60 * 600));
  EXPECT_NEAR(h->runtime().time() - unlockedAt, 900.0, 0.6);
  EXPECT_TRUE(info("Dress", 6).isLock);
  EXPECT_TRUE(padlock("Dress", 6));
  EXPECT_EQ(timer("Dress", 6), "");
  // Relocking goes by comparing the date with the clock. The key is not erased, so a stored value
  // alone does not mean that the item is open.
  EXPECT_EQ(stored(kGown), expiry) << "the old expiry stays";
  EXPECT_EQ(wornIndex("Dress"), 6) << "what is worn stays on";

  // Changes to another dress first. With item 6 still on, a locked press could not be told from
  // one that put it on.
  ASSERT_TRUE(press("Dress", 1));
  ASSERT_TRUE(press("Dress", 6));
  EXPECT_EQ(wornIndex("Dress"), 1) << "a new press finds it locked";
  h->advance(0.35);
  EXPECT_TRUE(buyWindowShown());
  reward();
  EXPECT_EQ(wornIndex("Dress"), 6);
  EXPECT_EQ(timer("Dress", 6), "0:14:59");
  // The second unlock writes a new date over the expired one.
  EXPECT_NE(stored(kGown), expiry);
}

// The stored expiry keeps whole seconds only: a reward handled on a whole second, or a thousandth
// either side of one, still first reads one second under the quarter hour.
TEST(ItemLockFirstReading, IsFourteenFiftyNineWhateverTheMilliseconds) {
  // The values sit on, just after, in the middle of and just before a whole second, where rounding
  // the expiry the wrong way would show 0:15:0 or 0:14:58.
  for (int ms : {0, 1, 500, 999}) {
    SCOPED_TRACE(testing::Message() << ms << " ms past the second");
    DressUp d;
    d.enter();
    ASSERT_TRUE(d.press("Dress", 6));
    d.h->advance(0.2);
    const engine::DateTime start{2026, 12, 23, 21, 44, 32, 0};
    // The local time the game will have in the next frame, which is the one that handles the
    // reward.
    const engine::DateTime next = engine::addSeconds(start, d.h->clock().seconds() + kFrame);
    // Moves the start of the local clock so that the next frame falls on the wanted millisecond.
    // If it would have fallen on 516 and ms is 1, the start shifts by -0.515 s. The elapsed game
    // time is not touched.
    d.h->clock().setLocalStart(engine::addSeconds(start, (ms - next.millisecond) / 1000.0));
    d.netA->video->fireRewarded();
    d.h->step();
    // Confirms the arithmetic above; without it a small drift would quietly test the wrong moment.
    ASSERT_EQ(d.h->clock().localNow().millisecond, ms);
    EXPECT_EQ(d.wornIndex("Dress"), 6);
    EXPECT_EQ(d.timer("Dress", 6), "0:14:59");
    EXPECT_FALSE(d.info("Dress", 6).isLock);
  }
}

TEST_F(ItemLockTest, AnUnlockThatExpiresWhileItsStripIsHiddenShowsThePadlockOnReturn) {
  ASSERT_TRUE(press("Dress", 6));
  reward();
  ms().ShowScrollView(strip("Shoes"));
  // 902 seconds, two more than the unlock lasts, all with the Dress strip hidden.
  h->advance(15 * 60 + 2);
  ms().ShowScrollView(strip("Dress"));
  // No frame runs between showing the strip and this check, so the lock has to be brought up to
  // date by the showing itself and not by the next tick.
  EXPECT_TRUE(padlock("Dress", 6)) << "shown at once";
  EXPECT_TRUE(info("Dress", 6).isLock);
  EXPECT_EQ(timer("Dress", 6), "");
}

TEST_F(ItemLockTest, ACountdownGoesOnAfterTheStripIsShownAgain) {
  ASSERT_TRUE(press("Dress", 6));
  reward();
  ms().ShowScrollView(strip("Shoes"));
  h->advance(60);
  ms().ShowScrollView(strip("Dress"));
  EXPECT_FALSE(info("Dress", 6).isLock);
  EXPECT_FALSE(padlock("Dress", 6));
  // rfind with position 0 tests for a prefix. One minute off 0:14:59 leaves about 0:13:59, and the
  // prefix leaves room for a second or so.
  EXPECT_TRUE(timer("Dress", 6).rfind("0:13:", 0) == 0) << timer("Dress", 6);
}

// A timed unlock is a stored date: while the game is put away it goes on counting in real time,
// and the countdown shows the right remainder as soon as the game is back.
TEST_F(ItemLockTest, ACountdownKeepsRealTimeWhileTheGameIsPutAway) {
  ASSERT_TRUE(press("Dress", 6));
  reward();
  ASSERT_EQ(timer("Dress", 6), "0:14:59");
  // Kept to tell the two clocks apart: game time has to stand still while the date that the expiry
  // is compared with moves on.
  const double gameTime = h->runtime().time();
  h->platform().setPutAway(true);
  // 5 * 60 * 60 is 18000 frames, which at 60 a second make 300 seconds.
  h->step(5 * 60 * 60);  // five minutes away
  EXPECT_DOUBLE_EQ(h->runtime().time(), gameTime);
  EXPECT_EQ(timer("Dress", 6), "0:14:59") << "nothing runs while away";
  h->platform().setPutAway(false);
  // A little over a second, so that the countdown, which is refreshed once a second, gets at least
  // one turn after the return.
  h->advance(1.05);
  // About 15:00 - 5:00 - 0:01 is left, so the text reads 0:9:58 or near it. The prefix accepts the
  // whole range from 0:9:50 to 0:9:59.
  EXPECT_TRUE(timer("Dress", 6).rfind("0:9:5", 0) == 0) << timer("Dress", 6);
  h->platform().setPutAway(true);
  // Eleven more minutes bring the total past sixteen, beyond the expiry.
  h->step(11 * 60 * 60);
  h->platform().setPutAway(false);
  h->advance(1.05);
  EXPECT_TRUE(padlock("Dress", 6)) << "expired while away";
  EXPECT_EQ(timer("Dress", 6), "");
}

// The networks' rewards: each one unlocks; with both ready the second network's video is shown.
TEST_F(ItemLockTest, EitherNetworksRewardUnlocksAndBothReadyPlaysTheSecond) {
  ASSERT_TRUE(press("Shoes", 6));
  // The result is reported for the placement by name, and needs no video to have been shown first.
  netB->finish(game::ads_placement::kRewardedVideo, game::netb::ShowResult::Finished);
  h->step();
  EXPECT_EQ(wornIndex("Shoes"), 6);
  EXPECT_EQ(timer("Shoes", 6), "0:14:59");

  ASSERT_TRUE(press("Shoes", 5));
  netA->video->fireRewarded();
  h->step();
  EXPECT_EQ(wornIndex("Shoes"), 5);

  netA->video->loaded = true;
  // Now both networks have a video, so the choice between them is the game's. Readiness is set
  // before the press because the window looks at it when it opens.
  netB->ready.insert(game::ads_placement::kRewardedVideo);
  ASSERT_TRUE(press("Bags", 6));
  auto& video = *find("Canvas/BuyWindow/videoButton")->get<engine::Button>();
  EXPECT_TRUE(video.interactable);
  ASSERT_TRUE(events().selectAndClick(video));
  EXPECT_EQ(netB->calls.count("show(rewardedVideo)"), 1u);
  EXPECT_EQ(netA->video->shows, 0);
  // Showing a video is not yet a reward: Bags 6 stays off until one is reported.
  EXPECT_EQ(wornIndex("Bags"), 0) << "nothing changes until the reward";

  // With the second network empty the same button falls back to the first. The window is still
  // open, so no new press on the item is needed.
  netB->ready.clear();
  ASSERT_TRUE(events().selectAndClick(video));
  EXPECT_EQ(netA->video->shows, 1);
}

// The window's line answers a missing video and a video that gave nothing, and only those.
TEST_F(ItemLockTest, TheBuyWindowSaysWhenThereIsNoVideoOrItEndedEarly) {
  auto& note = *find("Canvas/BuyWindow/BuyNote");
  // A hidden note counts as empty, whatever text it still holds from an earlier message.
  auto noteText = [&] { return note.activeSelf() ? note.get<engine::Text>()->text : std::string(); };
  ASSERT_TRUE(press("Bags", 6));
  EXPECT_EQ(noteText(), game::MakeupScene::kNoVideoNote);

  netB->ready.insert(game::ads_placement::kRewardedVideo);
  // Pressed again because the window decides on its note and its video button when it opens.
  ASSERT_TRUE(press("Bags", 6));
  EXPECT_EQ(noteText(), "") << "a video is ready";
  auto& video = *find("Canvas/BuyWindow/videoButton")->get<engine::Button>();
  ASSERT_TRUE(events().selectAndClick(video));
  // Skipped is the second network's result for a video that was not watched to its end; it must
  // neither unlock nor pass in silence.
  netB->finish(game::ads_placement::kRewardedVideo, game::netb::ShowResult::Skipped);
  h->step();
  EXPECT_EQ(noteText(), game::MakeupScene::kVideoEndedEarlyNote);
  EXPECT_EQ(wornIndex("Bags"), 0);

  // The first network's video closed before its reward, then one watched to the end.
  netA->video->loaded = true;
  netB->ready.clear();
  ASSERT_TRUE(press("Bags", 6));
  EXPECT_EQ(noteText(), "");
  netA->video->fireClosed();
  h->step();
  EXPECT_EQ(noteText(), game::MakeupScene::kVideoEndedEarlyNote);
  ASSERT_TRUE(press("Bags", 6));
  netA->video->fireRewarded();
  // Both events arrive before a frame runs. The close that follows a reward must not be taken for
  // an early end, so the reward has to be remembered up to the close.
  netA->video->fireClosed();
  h->step();
  EXPECT_EQ(noteText(), "") << "a watched video says nothing of ending early";
  EXPECT_EQ(wornIndex("Bags"), 6);
}

TEST_F(ItemLockTest, WithNoVideoReadyTheVideoButtonStaysOffUntilTheWindowOpensAgain) {
  ASSERT_TRUE(press("Bags", 6));
  auto& video = *find("Canvas/BuyWindow/videoButton")->get<engine::Button>();
  EXPECT_FALSE(video.interactable);
  netA->video->loaded = true;
  h->advance(1);
  EXPECT_FALSE(video.interactable) << "not refreshed while open";
  // A second press on the same locked item opens the window afresh, and only then is the new video
  // noticed.
  ASSERT_TRUE(press("Bags", 6));
  EXPECT_TRUE(video.interactable);
}

TEST_F(ItemLockTest, GemsEqualToThePriceUnlockForGoodAndOneLessOnlyPlaysThePopUp) {
  // One gem under the price of 300, the closest a refusal can come to a purchase.
  h->prefs().setInt(keys::TOTAL_GEMS, 299);
  ASSERT_TRUE(press("Dress", 6));
  h->advance(0.35);
  ASSERT_TRUE(h->click("Canvas/BuyWindow/GemsButton"));
  EXPECT_EQ(h->sounds().count("pop_up"), 1u);
  EXPECT_EQ(h->sounds().count("button_click"), 1u);
  EXPECT_EQ(game::totalGems(h->prefs()), 299);
  // A refused purchase writes nothing, so there is no key at all, not even an empty one.
  EXPECT_FALSE(h->prefs().hasKey(kGown));
  EXPECT_EQ(wornIndex("Dress"), 0);
  auto& note = *find("Canvas/BuyWindow/BuyNote");
  EXPECT_TRUE(note.activeSelf()) << "the refusal says how many are missing";
  EXPECT_EQ(note.get<engine::Text>()->text, "1 more gem needed");
  EXPECT_EQ(h->sounds().count("search_done"), 0u) << "no unlock fanfare";
  h->advance(0.5);
  EXPECT_TRUE(buyWindowShown()) << "the window stays open";
  // Together with the half second before it this runs past the note's full time on screen.
  h->advance(game::MakeupScene::kNoteSeconds);
  EXPECT_FALSE(note.activeSelf()) << "for a moment only";

  // The window is still open after the refusal, so the same button can be clicked again without
  // another press on the item.
  h->prefs().setInt(keys::TOTAL_GEMS, 300);
  ASSERT_TRUE(h->click("Canvas/BuyWindow/GemsButton"));
  // The stored total drops at once. Only the label takes time, so code that needs the amount has
  // to read the preference and not the text.
  EXPECT_EQ(game::totalGems(h->prefs()), 0);
  EXPECT_FALSE(note.activeSelf()) << "a paid unlock has nothing missing to say";
  EXPECT_EQ(h->sounds().count("search_done"), 1u) << "the unlock's fanfare";
  h->step(10);
  // After ten frames the label has to be strictly between the two amounts, which proves that it
  // counts down instead of jumping to 0.
  EXPECT_GT(std::stoi(gemLabel()), 0) << "the counter runs down";
  EXPECT_LT(std::stoi(gemLabel()), 300);
  h->advance(game::MakeupScene::kGemRunDownSeconds);
  EXPECT_EQ(gemLabel(), "0");
  // A purchase stores a fixed mark where a video unlock stores a date, and from then on there is
  // nothing to expire.
  EXPECT_EQ(stored(kGown), keys::HAS_BUYED);
  EXPECT_EQ(wornIndex("Dress"), 6);
  EXPECT_FALSE(info("Dress", 6).isLock);
  EXPECT_FALSE(lock("Dress", 6)->activeSelf());
  h->advance(0.35);
  EXPECT_TRUE(buyWindowHidden());

  // Every later visit shows it free.
  ASSERT_TRUE(h->start("MakeupScene"));
  h->step();
  EXPECT_FALSE(info("Dress", 6).isLock);
  EXPECT_FALSE(lock("Dress", 6)->activeSelf());
}

TEST_F(ItemLockTest, AGemUnlockStopsARunningCountdown) {
  ASSERT_TRUE(press("Dress", 6));
  reward();
  h->prefs().setInt(keys::TOTAL_GEMS, 500);
  ASSERT_TRUE(press("Dress", 1));
  // Item 1 goes on while item 6 is still unlocked, so that the last check on item 6 does not
  // depend on it being worn.
  EXPECT_EQ(wornIndex("Dress"), 1) << "a running unlock lets it be chosen";
  // 901 seconds, one past the unlock, so the next press finds the item locked and opens the buy
  // window again.
  h->advance(15 * 60 + 1);
  ASSERT_TRUE(press("Dress", 6));
  ASSERT_TRUE(h->click("Canvas/BuyWindow/GemsButton"));
  // 500 - 300: the earlier video unlock does not lower the price.
  EXPECT_EQ(game::totalGems(h->prefs()), 200);
  // Three seconds give a countdown left running several chances to lock the item again or to show
  // its container.
  h->advance(3);
  EXPECT_FALSE(info("Dress", 6).isLock);
  EXPECT_FALSE(lock("Dress", 6)->activeSelf());
  // Looks at the item's sequences directly, because one that merely had no visible effect would
  // slip past the checks above.
  EXPECT_EQ(itemButton("Dress", 6).object().get<game::ItemInfo>()->runningSequences(), 0u);
}

TEST_F(ItemLockTest, ALateRewardKeepsAPurchaseForGood) {
  h->prefs().setInt(keys::TOTAL_GEMS, 300);
  ASSERT_TRUE(press("Dress", 6));
  // The purchase goes through the event system while the window is still sliding in, so no frame
  // has run between the press on the item and the payment.
  ASSERT_TRUE(events().selectAndClick(*find("Canvas/BuyWindow/GemsButton")->get<engine::Button>()));
  reward();
  // The reward must not replace the mark with an expiry date, or a paid item would lock again
  // after fifteen minutes.
  EXPECT_EQ(stored(kGown), keys::HAS_BUYED);
  EXPECT_FALSE(lock("Dress", 6)->activeSelf());
  EXPECT_EQ(wornIndex("Dress"), 6);
  EXPECT_TRUE(h->log().contains(LogLevel::Warning, "already bought for good"));
}

TEST_F(ItemLockTest, ARewardWithNoItemChosenChangesNothing) {
  // The screen is up but no item has been pressed, so there is no selected button for the reward
  // to act on.
  reward();
  EXPECT_TRUE(h->log().contains(LogLevel::Warning, "no item chosen"));
  for (const auto& c : game::kCatalogueCategories) EXPECT_EQ(wornIndex(c.id), 0);
}

TEST_F(ItemLockTest, ARewardAfterTheScreenHasGoneChangesNothingAndIsLogged) {
  ASSERT_TRUE(press("Dress", 6));
  // Leaves with a locked item still chosen, the case in which a leftover listener would unlock
  // something on a screen that no longer exists.
  ASSERT_TRUE(h->start("MainScene"));
  h->step();
  reward();
  EXPECT_FALSE(h->prefs().hasKey(kGown));
  EXPECT_TRUE(h->log().contains(LogLevel::Warning, "nothing on screen to reward"));
  // The next visit subscribes once: one reward, one unlock.
  ASSERT_TRUE(h->start("MakeupScene"));
  h->step();
  ASSERT_TRUE(press("Dress", 6));
  reward();
  EXPECT_EQ(wornIndex("Dress"), 6);
  // Exactly one listener means that the earlier visit removed its own on leaving. A second one
  // would handle each reward twice.
  EXPECT_EQ(game::AdsManager::instance->OnRewardedVideoLoadedSuccfully.listenerCount(), 1u);
}

// ---- stored expiry that cannot be read, and other stored states, on entering the screen

TEST(ItemLockStored, AnUnreadableExpiryIsLockedWithAWarningAndKept) {
  // Four ways to fail: day and month in another order, no date at all, a missing T and offset, and
  // a well-formed date that the calendar does not have.
  for (const char* value : {"23/12/2026 21:59:32", "garbage", "2026-12-23 21:59:32", "2026-02-30T10:00:00+01:00"}) {
    SCOPED_TRACE(value);
    DressUp d;
    // Written before the screen loads, since the lock state is worked out from the preference on
    // entering.
    d.enter([&] { d.h->prefs().setString(kGown, value); });
    EXPECT_TRUE(d.info("Dress", 6).isLock);
    EXPECT_TRUE(d.padlock("Dress", 6));
    EXPECT_EQ(d.timer("Dress", 6), "");
    EXPECT_TRUE(d.h->log().contains(LogLevel::Warning, kGown));
    d.h->advance(3);
    const auto lines = d.h->log().lines();
    // Counts only warnings that name the item, so other log lines don't matter. Three seconds have
    // passed, and a check that warned on each tick would have logged several by now.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& l) {
                              return l.level == LogLevel::Warning && l.text.find(kGown) != std::string::npos;
                            }),
              1)
        << "once, not every second";
    // The value stays as it was, so reading a lock never destroys what the player had stored.
    EXPECT_EQ(d.h->prefs().getString(kGown), value);
  }
}

TEST(ItemLockStored, AnExpiryInAnotherOffsetCountsTheSameMoment) {
  DressUp d;  // local 21:44:32 at +01:00 is 20:44:32 UTC
  // 20:50:00 less 20:44:32 leaves 5 minutes 28 seconds. Taken as local time the moment would lie
  // almost an hour in the past and the item would be locked.
  d.enter([&] { d.h->prefs().setString(kGown, "2026-12-23T20:50:00Z"); });
  EXPECT_FALSE(d.info("Dress", 6).isLock);
  // Booting the menu uses up a little of the 5:28, so the prefix accepts 0:5:20 to 0:5:29.
  EXPECT_TRUE(d.timer("Dress", 6).rfind("0:5:2", 0) == 0) << d.timer("Dress", 6);
}

TEST(ItemLockStored, BoughtForGoodBeatsTheCataloguesLock) {
  DressUp d;
  // The catalogue lists this dress as locked; the stored mark has to win when the screen starts.
  d.enter([&] { d.h->prefs().setString(kGown, keys::HAS_BUYED); });
  EXPECT_FALSE(d.info("Dress", 6).isLock);
  EXPECT_FALSE(d.lock("Dress", 6)->activeSelf());
  ASSERT_TRUE(d.press("Dress", 6));
  EXPECT_EQ(d.wornIndex("Dress"), 6);
}

TEST(CountdownText, HoursMinutesSecondsWithoutLeadingZeros) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Fractions are cut off, not rounded: 899.9 gives 14:59. 545 is 9 * 60 + 5. 93661 s is 26 h 1
  // min 1 s, shown as 2:1:1 because whole days are dropped. Negative time counts as zero.
  for (const Case& c : {Case{899.9, "0:14:59"}, Case{545, "0:9:5"}, Case{0.5, "0:0:0"}, Case{3600 * 26 + 61, "2:1:1"},
                        Case{-3, "0:0:0"}}) {
    EXPECT_EQ(game::countdownText(c.seconds), c.text) << c.seconds;
  }
}

// A game killed at any moment around a gem unlock comes back with the item bought and the gems
// paid, or with neither.
TEST(ItemLockDurability, AKilledGemUnlockIsWholeOrAbsent) {
  constexpr int kStart = 1000;
  struct Kill {
    int32_t afterStep;  // 1: the press on the gems button is about to run; 2: it has returned
    int delayMicroseconds;
  };
  std::vector<Kill> kills;
  // Eleven kills from 0 to 3000 microseconds after step 1, spread so that some may land in the
  // middle of writing the purchase.
  for (int delay = 0; delay <= 3000; delay += 300) kills.push_back({1, delay});
  // Once the press has returned, the purchase has to be on disk already, even with no delay at
  // all.
  kills.push_back({2, 0});
  int unlocked = 0;
  for (const Kill& k : kills) {
    SCOPED_TRACE(testing::Message() << "after step " << k.afterStep << " + " << k.delayMicroseconds << " us");
    testing_harness::TempDir dir;
    // The game runs in a child process that reports its steps to this one. The child is killed
    // when the awaited step arrives and the delay has passed, so it gets no chance to save
    // anything on its way out.
    storage_test::runChildAndKill(
        [&](int fd) {
          DressUp d(dir.path());
          d.enter([&] { d.h->prefs().setInt(keys::TOTAL_GEMS, kStart); });
          d.press("Dress", 6);
          storage_test::report(fd, 1);
          d.events().selectAndClick(*d.find("Canvas/BuyWindow/GemsButton")->get<engine::Button>());
          storage_test::report(fd, 2);
          // Keeps the game running until the kill; the child does not return from here by itself.
          for (;;) d.h->step();
        },
        [&](int32_t step) { return step == k.afterStep; }, std::chrono::microseconds(k.delayMicroseconds));

    // Opens the same directory in a new game, which sees only what the killed one had managed to
    // store.
    DressUp back(dir.path());
    back.enter();
    const bool bought = back.h->prefs().getString(kGown) == keys::HAS_BUYED;
    // Either 700 gems with the dress or 1000 without it. Any other pair would mean that the
    // payment and the item were stored apart.
    EXPECT_EQ(game::totalGems(back.h->prefs()), bought ? kStart - 300 : kStart);
    EXPECT_EQ(back.info("Dress", 6).isLock, !bought);
    if (k.afterStep == 2) {
      EXPECT_TRUE(bought) << "killed right after the unlock";
    }
    unlocked += bought;
  }
  // Without this the test would also pass if no purchase were ever kept. The kill after step 2
  // should supply at least one.
  EXPECT_GT(unlocked, 0);
}

}  // namespace
