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
