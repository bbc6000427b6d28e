/*
 * Exercises the functions that change and read the player's saved state, from gems and wins to
 * switches, chat and address, against a real PreferencesStore in a temporary folder. A test
 * typically sets raw keys, calls a game function and reads the outcome from the same store or from
 * one opened afresh, which shows what reached the file. Two tests do their writing in a child
 * process, one on a full disk and one killed midway, and the parent reopens the file to judge what
 * survived.
 */
#include "game/state/stored_preferences.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/state/pref_keys.h"
#include "tests/engine/storage/store_test_support.h"

namespace {

namespace fs = std::filesystem;
namespace keys = game::keys;
using engine::LogLevel;
using engine::PreferencesStore;
using storage_test::LogCapture;
using storage_test::TempDir;

class StoredPreferencesTest : public ::testing::Test {
 protected:
  fs::path file() const { return dir.path() / "prefs.db"; }
  // Declared before the store because opening it needs the path. Members are destroyed in reverse
  // order, so the store goes before its folder is removed.
  TempDir dir;
  LogCapture log;
  std::unique_ptr<PreferencesStore> store = PreferencesStore::open(file());
};

TEST_F(StoredPreferencesTest, WritesThatDoNotLandSaySoAndLeaveTheStoredValues) {
  store->setInt(keys::TOTAL_GEMS, 40);
  store->setInt(keys::UNLOCK_LEVELS, 3);
  // The parent lets go of its store before the child opens the same file.
  store.reset();
  std::unique_ptr<PreferencesStore> child;
  // The child opens the store in the first callback and writes in the second. Its result tells the
  // stages apart: 10 for a store that is not persistent, 20 plus the count when some of the six
  // writes claimed success, 30 when a value changed anyway.
  const int status = storage_test::runWithFullDisk(
      [&] { child = PreferencesStore::open(file()); },
      [&] {
        if (!child->isPersistent()) return 10;
        int failures = 0;
        failures += !game::addReward(*child, 5);
        failures += !game::recordWin(*child);
        failures += !game::toggleSwitch(*child, keys::soundStatus);
        failures += !game::rememberEmail(*child, "a@example.org");
        // The price of 10 is well within the balance of 40, so a refusal here comes from the
        // failed write and not from a lack of gems.
        failures += !game::spendAndUnlock(*child, "Red Pumps", 10);
        // This call reports failure as exchange number 0, where the others return false.
        failures += game::recordChatExchange(*child, "hi", "hello") == 0;
        if (failures != 6) return 20 + failures;
        // The child's own view must match too: a failed write may not linger in memory. The sound
        // switch was never stored, so it still reads as on.
        const bool unchanged = game::totalGems(*child) == 40 && child->getInt(keys::UNLOCK_LEVELS) == 3 &&
                               game::isSwitchOn(*child, keys::soundStatus) && !child->hasKey(keys::user_email_id) &&
                               !child->hasKey("Red Pumps");
        return unchanged ? 0 : 30;
      });
  EXPECT_EQ(status, 0);
  // A fresh open checks the file itself, independent of what the child saw.
  store = PreferencesStore::open(file());
  EXPECT_EQ(game::totalGems(*store), 40);
  EXPECT_EQ(store->getInt(keys::UNLOCK_LEVELS), 3);
}

TEST_F(StoredPreferencesTest, SwitchIsOnOnlyWhenAbsentOrExactlyOne) {
  EXPECT_TRUE(game::isSwitchOn(*store, keys::soundStatus));
  struct Case {
    int stored;
    bool on;
  };
  // Other non-zero numbers are off, so the value is not treated as a plain truth test.
  for (const Case c : {Case{1, true}, Case{0, false}, Case{5, false}, Case{-1, false}, Case{2, false}}) {
    store->setInt(keys::musicStatus, c.stored);
    EXPECT_EQ(game::isSwitchOn(*store, keys::musicStatus), c.on) << c.stored;
  }
}

TEST_F(StoredPreferencesTest, ToggleWritesZeroFromOneAndOneFromAnythingElse) {
  struct Case {
    std::optional<int> before;
    int after;
  };
  // An absent switch reads as on, so its first toggle stores 0. A stray 5 reads as off, so
  // toggling it stores 1.
  const Case cases[] = {{std::nullopt, 0}, {1, 0}, {0, 1}, {5, 1}, {2, 1}, {-1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before ? std::to_string(*c.before) : "absent");
    // Starting from a removed file is what makes the absent case truly absent; otherwise the key
    // from the previous round would remain.
    fs::remove(file());
    store = PreferencesStore::open(file());
    if (c.before) store->setInt(keys::soundStatus, *c.before);
    game::toggleSwitch(*store, keys::soundStatus);
    // The default of 99 tells a key that was not written from a stored 0.
    EXPECT_EQ(store->getInt(keys::soundStatus, 99), c.after);
  }
}

TEST_F(StoredPreferencesTest, SpendingExactlyTheBalanceLeavesZeroAndUnlocks) {
  // Balance equals price, the smallest balance that is enough: 35 - 35 leaves 0.
  store->setInt(keys::TOTAL_GEMS, 35);
  ASSERT_TRUE(game::spendAndUnlock(*store, "Crystal Rim Glasses", 35));
  EXPECT_EQ(game::totalGems(*store), 0);
  EXPECT_EQ(store->getString("Crystal Rim Glasses"), keys::HAS_BUYED);
}

TEST_F(StoredPreferencesTest, OneGemShortWritesNothing) {
  store->setInt(keys::TOTAL_GEMS, 34);
  EXPECT_FALSE(game::spendAndUnlock(*store, "Crystal Rim Glasses", 35));
  EXPECT_EQ(game::totalGems(*store), 34);
  EXPECT_FALSE(store->hasKey("Crystal Rim Glasses"));

  // A fresh store has no balance at all: still nothing is written.
  fs::remove(file());
  store = PreferencesStore::open(file());
  EXPECT_FALSE(game::spendAndUnlock(*store, "Crystal Rim Glasses", 1));
  // Reading a missing balance counts as 0 but must not create the key.
  EXPECT_FALSE(store->hasKey(keys::TOTAL_GEMS));
  EXPECT_FALSE(store->hasKey("Crystal Rim Glasses"));
}

TEST_F(StoredPreferencesTest, ANegativePriceIsRefusedAndAddsNothing) {
  store->setInt(keys::TOTAL_GEMS, 10);
  // Compared naively, 10 gems cover a price of -50, and subtracting it would raise the balance to
  // 60. The refusal has to come before that arithmetic.
  EXPECT_FALSE(game::spendAndUnlock(*store, "Crystal Rim Glasses", -50));
  EXPECT_EQ(game::totalGems(*store), 10);
  EXPECT_FALSE(store->hasKey("Crystal Rim Glasses"));
  EXPECT_TRUE(log.hasLevel(LogLevel::Error));
}

TEST_F(StoredPreferencesTest, BuyingOverwritesAnExpiredTimedUnlock) {
  store->setInt(keys::TOTAL_GEMS, 100);
  // A timed unlock and a purchase share the item's key: the first stores a time as text, the
  // second stores HAS_BUYED over it.
  store->setString("Glass Slippers", "1/2/2024 10:15:00 AM");
  ASSERT_TRUE(game::spendAndUnlock(*store, "Glass Slippers", 60));
  EXPECT_EQ(store->getString("Glass Slippers"), keys::HAS_BUYED);
  EXPECT_EQ(game::totalGems(*store), 40);
}

TEST_F(StoredPreferencesTest, AnItemNamedLikeAStoredKeyIsNeverUnlocked) {
  store->setInt(keys::TOTAL_GEMS, 100);
  // Unlocking writes text under the item's name, so this purchase would replace the gem balance
  // itself.
  EXPECT_FALSE(game::spendAndUnlock(*store, std::string(keys::TOTAL_GEMS), 10));
  EXPECT_FALSE(game::spendAndUnlock(*store, "user_messages_1", 10));
  EXPECT_EQ(game::totalGems(*store), 100);
  EXPECT_FALSE(store->hasKey("user_messages_1"));
  EXPECT_TRUE(log.hasLevel(LogLevel::Error));
}

TEST_F(StoredPreferencesTest, RewardsAndWinsAddUpAndSaturate) {
  game::addReward(*store, 40);
  game::addReward(*store, 20);
  EXPECT_EQ(game::totalGems(*store), 60);
  game::recordWin(*store);
  game::recordWin(*store);
  EXPECT_EQ(store->getInt(keys::UNLOCK_LEVELS), 2);

  // Adding 40 would pass INT_MAX by 30, which is undefined for a signed int. The balance stops at
  // INT_MAX and a warning is logged.
  store->setInt(keys::TOTAL_GEMS, INT_MAX - 10);
  game::addReward(*store, 40);
  EXPECT_EQ(game::totalGems(*store), INT_MAX);
  EXPECT_TRUE(log.hasLevel(LogLevel::Warning));
}

TEST_F(StoredPreferencesTest, ThreeChatExchangesAreNumberedOneToThree) {
  EXPECT_TRUE(game::loadChat(*store).empty());
  EXPECT_EQ(game::recordChatExchange(*store, "hello", "Thanks, we will reply soon"), 1);
  // An empty message from the player still takes a number and is stored.
  EXPECT_EQ(game::recordChatExchange(*store, "", "answer 2"), 2);
  EXPECT_EQ(game::recordChatExchange(*store, "third \xe2\x9c\xa8", "answer 3"), 3);

  EXPECT_EQ(store->getInt(keys::chat_number), 3);
  for (int n = 1; n <= 3; ++n) {
    // hasKey is needed because an empty stored text and a missing key both read as "".
    EXPECT_TRUE(store->hasKey("user_messages_" + std::to_string(n))) << n;
    EXPECT_TRUE(store->hasKey("company_messages_" + std::to_string(n))) << n;
  }
  // Reopening makes the chat below come from the file, including the text with non-ASCII bytes.
  store = PreferencesStore::open(file());
  const std::vector<game::ChatEntry> chat = game::loadChat(*store);
  ASSERT_EQ(chat.size(), 3u);
  EXPECT_EQ(chat[0].user, "hello");
  EXPECT_EQ(chat[0].company, "Thanks, we will reply soon");
  EXPECT_EQ(chat[1].user, "");
  EXPECT_EQ(chat[2].user, "third \xe2\x9c\xa8");
  EXPECT_EQ(chat[2].company, "answer 3");
}

TEST_F(StoredPreferencesTest, ChatWithMissingMessagesLoadsEmptyTexts) {
  // The count alone sets how many entries are loaded; the message keys just fill them. Here no
  // text exists for message 1 or for either answer.
  store->setInt(keys::chat_number, 2);
  store->setString(keys::userMessageKey(2), "second");
  const std::vector<game::ChatEntry> chat = game::loadChat(*store);
  ASSERT_EQ(chat.size(), 2u);
  EXPECT_EQ(chat[0].user, "");
  EXPECT_EQ(chat[1].user, "second");

  // A negative count is treated like an empty chat.
  store->setInt(keys::chat_number, -4);
  EXPECT_TRUE(game::loadChat(*store).empty());
}

TEST_F(StoredPreferencesTest, ChatReadsOnlyTheKeysAsTheyAreWritten) {
  // The keys below look close to real ones. With a count of 3, the plain decimal numbers 1 to 3
  // are read, and the near misses must not leak into any entry.
  store->setInt(keys::chat_number, 3);
  store->setString("user_messages_1", "one");
  store->setString("company_messages_3", "answer three");
  store->setString("user_messages_01", "leading zero: not message 1");
  store->setString("user_messages_4", "beyond the count");
  store->setString("user_messages_2x", "not a number");
  store->setString("user_messages_0", "there is no message 0");
  store->setInt("user_messages_3", 3);  // an integer reads as no message
  const std::vector<game::ChatEntry> chat = game::loadChat(*store);
  ASSERT_EQ(chat.size(), 3u);
  EXPECT_EQ(chat[0].user, "one");
  EXPECT_EQ(chat[1].user, "");
  EXPECT_EQ(chat[2].user, "");
  EXPECT_EQ(chat[2].company, "answer three");
  for (int n = 1; n <= 3; ++n) {
    // Entries are zero-based while messages start at 1, so message n sits at n - 1.
    EXPECT_EQ(chat[static_cast<std::size_t>(n - 1)].user, store->getString(keys::userMessageKey(n))) << n;
    EXPECT_EQ(chat[static_cast<std::size_t>(n - 1)].company, store->getString(keys::companyMessageKey(n))) << n;
  }
}

TEST_F(StoredPreferencesTest, AnOverlongChatShowsItsNewestExchanges) {
  // Past the bound the newest are shown: the player's latest send must be there after a restart.
  store->setInt(keys::chat_number, 10003);
  store->setString(keys::userMessageKey(1), "oldest, beyond the bound");
  // With a count of 10003 and a bound of 10000, the first 3 exchanges are dropped and message 4
  // comes first.
  store->setString(keys::userMessageKey(4), "first shown");
  store->setString(keys::companyMessageKey(10003), "newest answer");
  const std::vector<game::ChatEntry> chat = game::loadChat(*store);
  ASSERT_EQ(chat.size(), 10000u);
  EXPECT_EQ(chat.front().user, "first shown");
  EXPECT_EQ(chat.back().company, "newest answer");
  EXPECT_TRUE(log.hasLevel(LogLevel::Warning));
}

TEST_F(StoredPreferencesTest, RemembersTheLastAcceptedAddress) {
  game::rememberEmail(*store, "first@example.org");
  game::rememberEmail(*store, "second@example.org");
  // A second store on the same file sees the later address, so it was written through at once and
  // replaced the first.
  EXPECT_EQ(PreferencesStore::open(file())->getString(keys::user_email_id), "second@example.org");
}

// A purchase killed at any point either took the gems and unlocked, or did neither.
TEST_F(StoredPreferencesTest, KilledPurchasesNeverTakeGemsWithoutUnlocking) {
  // Enough for the whole loop: 20000 purchases at no more than 36 gems cost at most 720000, so a
  // refusal cannot come from an empty balance.
  constexpr int kStart = 1000000;
  auto itemName = [](int i) { return "Item " + std::to_string(i); };
  // Prices run from 30 to 36 and repeat, so the expected total depends on which items were bought,
  // not just on how many.
  auto price = [](int i) { return 30 + i % 7; };
  // Varying the delay moves the kill to different points within a purchase.
  for (int delay = 0; delay <= 300; delay += 20) {
    SCOPED_TRACE(delay);
    store.reset();
    fs::remove(file());
    // The temporary store is closed at the end of this statement, before the child opens the file.
    PreferencesStore::open(file())->setInt(keys::TOTAL_GEMS, kStart);
    const fs::path path = file();
    const std::vector<int32_t> reports = storage_test::runChildAndKill(
        [&](int fd) {
          auto child = PreferencesStore::open(path);
          for (int32_t i = 0; i < 20000; ++i) {
            if (!game::spendAndUnlock(*child, itemName(i), price(i))) _exit(2);
            // Reported after the purchase returned, so a reported index stands for a purchase that
            // must survive the kill.
            storage_test::report(fd, i);
          }
        },
        [](int32_t i) { return i >= 10; }, std::chrono::microseconds(delay));

    store = PreferencesStore::open(file());
    int spent = 0;
    int bought = 0;
    // One index past the last report is included, because the child may have finished that
    // purchase and died before reporting it. If the last report is 12, items 0 to 12 must be
    // bought and item 13 may be.
    for (int i = 0; i <= reports.back() + 1; ++i) {
      if (store->getString(itemName(i)) == keys::HAS_BUYED) {
        spent += price(i);
        ++bought;
      }
    }
    EXPECT_GE(bought, reports.back() + 1);
    // Gems taken for an item that is not unlocked, or an unlock without payment, would break this
    // equality.
    EXPECT_EQ(game::totalGems(*store), kStart - spent);
  }
}

}  // namespace
