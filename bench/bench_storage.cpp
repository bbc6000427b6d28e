// The preferences store on a real file and the catalogue parser.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/storage/preferences.h"
#include "game/state/catalogue.h"
#include "game/state/pref_keys.h"
#include "game/state/stored_preferences.h"

namespace {

namespace fs = std::filesystem;

// Gives a benchmark its own store in a fresh temporary folder, so nothing written by one benchmark
// is there for the next.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (fs::temp_directory_path() / "glam-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs the string's own mutable buffer.
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    store = engine::PreferencesStore::open(dir_ / "prefs.db");
  }
  ~BenchStore() {
    // The store is closed before its folder is deleted; the error_code overload then keeps a
    // failed delete from throwing out of the destructor.
    store.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;

  std::unique_ptr<engine::PreferencesStore> store;

 private:
  fs::path dir_;
};

void DurableSetInt(benchmark::State& state) {
  BenchStore b;
  int value = 0;
  // The value changes on each pass, so no write repeats what is already stored.
  for (auto _ : state) benchmark::DoNotOptimize(b.store->setInt(game::keys::TOTAL_GEMS, ++value));
}
BENCHMARK(DurableSetInt);

// What a launch pays to open the store of a player who has played a while (a few hundred keys),
// its full check included.
void OpenPlayedStore(benchmark::State& state) {
  BenchStore b;
  // Copied now, because the store is gone by the time the loop needs the path.
  const fs::path file = b.store->path();
  b.store->transaction([&] {
    for (int i = 0; i < 300; ++i) b.store->setInt("item_" + std::to_string(i), i);
    return true;
  });
  b.store.reset();
  // The opened store is a temporary that dies within the statement, so closing it is timed too.
  for (auto _ : state) benchmark::DoNotOptimize(engine::PreferencesStore::open(file));
}
BENCHMARK(OpenPlayedStore)->Unit(benchmark::kMillisecond);

void GetInt(benchmark::State& state) {
  BenchStore b;
  b.store->setInt(game::keys::TOTAL_GEMS, 120);
  for (auto _ : state) benchmark::DoNotOptimize(b.store->getInt(game::keys::TOTAL_GEMS));
}
BENCHMARK(GetInt);

void GetString(benchmark::State& state) {
  BenchStore b;
  b.store->setString("Glass Slippers", game::keys::HAS_BUYED);
  for (auto _ : state) benchmark::DoNotOptimize(b.store->getString("Glass Slippers"));
}
BENCHMARK(GetString);

void SpendAndUnlock(benchmark::State& state) {
  BenchStore b;
  // At 35 a purchase this covers about 57 million passes and still fits in a 32-bit int.
  b.store->setInt(game::keys::TOTAL_GEMS, 2000000000);
  int i = 0;
  for (auto _ : state) {
    // Names run from Item 1 to Item 99, then Item 0, and repeat from the 101st pass.
    benchmark::DoNotOptimize(game::spendAndUnlock(*b.store, "Item " + std::to_string(++i % 100), 35));
  }
}
BENCHMARK(SpendAndUnlock);

std::string makeCatalogueJson(int records) {
  std::string json = "[\n";
  for (int i = 0; i < records; ++i) {
    // Every third record is locked and has a price: record 3 costs 33, record 300 costs 60, record
    // 4 nothing.
    json += "  {\"ItemName\": \"Generated Item " + std::to_string(i) +
            "\", \"IsLock\": " + (i % 3 == 0 ? "true" : "false") + ", \"score\": " + std::to_string(5 + i % 56) +
            ", \"requiredGems\": " + std::to_string(i % 3 == 0 ? 30 + i % 270 : 0) + "}";
    // JSON allows no comma after the last record.
    json += i + 1 < records ? ",\n" : "\n";
  }
  return json + "]\n";
}

void ParseCatalogue500(benchmark::State& state) {
  const std::string json = makeCatalogueJson(500);
  for (auto _ : state) {
    auto items = game::parseCatalogue(json);
    benchmark::DoNotOptimize(items);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(json.size()));
}
BENCHMARK(ParseCatalogue500);

}  // namespace
