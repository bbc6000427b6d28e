// The support screen with a stored history of 0, 1,000 and 10,000 exchanges, drawn offscreen at
// 1080 x 1920: opening it from the menu (the scene built, its history read and its first frame
// drawn), and a frame while the player drags the chat up through the history.
#include "bench/bench_game.h"
#include "engine/storage/preferences.h"
#include "engine/ui/recycling_list.h"
#include "game/services/email_manager.h"
#include "game/state/stored_preferences.h"

namespace {

using bench_game::Clock;
using bench_game::Game;

// Messages of 3 to 40 words, as players write them, and two of the automatic answers.
void storeHistory(engine::PreferencesStore& store, int exchanges) {
  static const char* const kWords[] = {"my", "gems",   "vanished", "after",  "the",   "match",  "and",  "dress",
                                       "I",  "bought", "is",       "locked", "again", "please", "help", "shoes"};
  const std::string answers[] = {
      "Thank you for writing to us! Our support team will read your message and answer by e-mail soon.",
      "Thanks for your message! We usually reply within two working days."};
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
  store.transaction([&] {
    for (int n = 1; n <= exchanges; ++n) {
      std::string message = "#" + std::to_string(n);
      const int words = 3 + static_cast<int>(next() % 38);
      for (int w = 0; w < words; ++w) {
        message += ' ';
        message += kWords[next() % std::size(kWords)];
      }
      if (game::recordChatExchange(store, message, answers[n % 2]) != n) return false;
    }
    return true;
  });
}

game::EmailManager& manager(Game& g) { return *g.find("EmailManager").get<game::EmailManager>(); }

void BM_SupportOpen(benchmark::State& state) {
  Game g;
  storeHistory(g.context->prefs(), static_cast<int>(state.range(0)));
  // Opened once first, so its pictures are kept rasters (as on any launch after the first).
  g.runtime().loadSceneNow(game::kSupportSceneName);
  g.advance(1.0);
  std::size_t views = 0;
  for (auto _ : state) {
    g.runtime().loadSceneNow(game::kMainSceneName);
    g.advance(0.2);  // the menu's first frames have let the support screen's texts and pictures go
    const auto t0 = Clock::now();
    g.runtime().loadSceneNow(game::kSupportSceneName);
    g.step();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    views = manager(g).chat_list->viewsMade();
  }
  state.counters["bubbles"] = static_cast<double>(manager(g).bubbleCount());
  state.counters["views"] = static_cast<double>(views);
}
BENCHMARK(BM_SupportOpen)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The history alone, read from the store as the screen reads it.
void BM_SupportHistoryRead(benchmark::State& state) {
  Game g;
  storeHistory(g.context->prefs(), static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(game::loadChat(g.context->prefs()));
}
BENCHMARK(BM_SupportHistoryRead)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SupportScrollFrame(benchmark::State& state) {
  Game g;
  storeHistory(g.context->prefs(), static_cast<int>(state.range(0)));
  g.runtime().loadSceneNow(game::kSupportSceneName);
  g.advance(1.0);
  // Strokes down the chat (older messages come into view), 30 design units a frame.
  const engine::Rect view = manager(g).chat_scroll->object().worldRect();
  const float x = view.x + view.w / 2, top = view.y + view.h - 40, bottom = view.y + 60;
  float y = top;
  bool down = false;
  auto input = [&] {
    using Type = engine::InputEvent::Type;
    if (!down) {
      y = top;
      g.runtime().injectPointer(Type::PointerDown, {x, y});
      down = true;
    } else if (y - 30 < bottom) {
      g.runtime().injectPointer(Type::PointerUp, {x, y});
      down = false;
    } else {
      y -= 30;
      g.runtime().injectPointer(Type::PointerMove, {x, y});
    }
  };
  std::vector<double> ms;
  const auto texts0 = engine::textStats(*g.renderer);
  for (auto _ : state) {
    input();
    const auto t0 = Clock::now();
    g.step();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return bench_game::quantile(ms, q); };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = ms.back();
  state.counters["texts_rendered"] = static_cast<double>(engine::textStats(*g.renderer).renders - texts0.renders);
  state.counters["views"] = static_cast<double>(manager(g).chat_list->viewsMade());
  state.counters["text_MB"] = static_cast<double>(engine::textStats(*g.renderer).bytes) / (1 << 20);
  state.counters["texture_MB"] = static_cast<double>(engine::spriteStats(*g.renderer).textureBytes) / (1 << 20);
  const auto items = manager(g).chat_list->itemsInView();
  state.counters["bubbles_passed"] =
      items.empty() ? 0.0 : static_cast<double>(manager(g).bubbleCount() - 1 - items.front());
}
BENCHMARK(BM_SupportScrollFrame)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(480);

}  // namespace
