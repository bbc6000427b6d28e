#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/preferences.h"
#include "tests/engine/storage/store_test_support.h"

namespace {

using engine::PreferencesStore;
using Phase = PreferencesStore::WritePhase;

// What the observer heard, one line per call: phase and the writes as key=value.
struct Heard {
  std::vector<std::string> lines;
  void attach(PreferencesStore& store) {
    store.setWriteObserver([this](Phase phase, const std::vector<PreferencesStore::Write>& writes) {
      std::string line = phase == Phase::Landing ? "landing" : phase == Phase::Landed ? "landed" : "failed";
      for (const auto& w : writes) {
        line += " " + w.key + "=";
        if (const int* i = std::get_if<int>(&w.value)) line += std::to_string(*i);
        else line += std::get<std::string>(w.value);
      }
      lines.push_back(line);
    });
  }
};

TEST(WriteObserver, HearsSingleWritesAndWholeTransactionsAtTheirCommit) {
  storage_test::TempDir dir;
  auto store = PreferencesStore::open(dir.path() / "preferences.sqlite");
  Heard heard;
  heard.attach(*store);

  ASSERT_TRUE(store->setInt("TOTAL_GEMS", 5));
  ASSERT_TRUE(store->transaction([&] {
    if (!store->setInt("TOTAL_GEMS", 2) || !store->setString("Red Dress", "HAS_BUYED")) return false;
    // A nested part that rolls back leaves nothing in the batch.
    store->transaction([&] { return store->setString("chat_number", "x") && false; });
    // One that lands is part of the outer batch.
    return store->transaction([&] { return store->setInt("UNLOCK_LEVELS", 1); });
  }));
  // A transaction that gives up is never heard of.
  EXPECT_FALSE(store->transaction([&] { return store->setInt("TOTAL_GEMS", 99) && false; }));

  EXPECT_EQ(heard.lines, (std::vector<std::string>{
                             "landing TOTAL_GEMS=5",
                             "landed TOTAL_GEMS=5",
                             "landing TOTAL_GEMS=2 Red Dress=HAS_BUYED UNLOCK_LEVELS=1",
                             "landed TOTAL_GEMS=2 Red Dress=HAS_BUYED UNLOCK_LEVELS=1",
                         }));
  EXPECT_EQ(store->getInt("TOTAL_GEMS"), 2);
}

}  // namespace

namespace {

// A store file swapped under the running game (a restored backup, a sync tool) is left as it was
// put there; the session goes on in memory with everything it had, after one clear line.
TEST(StoreFileReplaced, TheNewFileIsLeftAloneAndTheSessionGoesOnInMemory) {
  storage_test::TempDir dir;
  storage_test::LogCapture log;
  const auto file = dir.path() / "preferences.sqlite";
  const auto other = dir.path() / "restored.sqlite";
  {
    auto restored = PreferencesStore::open(other);
    ASSERT_TRUE(restored->setInt("TOTAL_GEMS", 500));
  }
  const std::string restoredBytes = storage_test::readFile(other);

  auto store = PreferencesStore::open(file);
  ASSERT_TRUE(store->setInt("TOTAL_GEMS", 40));
  ASSERT_TRUE(store->setString("Red Dress", "HAS_BUYED"));
  std::filesystem::rename(other, file);

  ASSERT_TRUE(
      store->transaction([&] { return store->setInt("TOTAL_GEMS", 10) && store->setString("Blue Hat", "HAS_BUYED"); }));
  ASSERT_TRUE(store->setInt("UNLOCK_LEVELS", 2));
  EXPECT_FALSE(store->isPersistent());
  EXPECT_EQ(store->getInt("TOTAL_GEMS"), 10);
  EXPECT_EQ(store->getString("Red Dress"), "HAS_BUYED");
  EXPECT_EQ(store->getInt("UNLOCK_LEVELS"), 2);
  EXPECT_EQ(log.count(engine::LogLevel::Error, "was replaced or removed"), 1);

  store.reset();
  EXPECT_EQ(storage_test::readFile(file), restoredBytes);
  auto next = PreferencesStore::open(file);
  EXPECT_EQ(next->getInt("TOTAL_GEMS"), 500);
  EXPECT_FALSE(next->hasKey("Red Dress"));
  EXPECT_TRUE(next->integrityOk());
}

}  // namespace
