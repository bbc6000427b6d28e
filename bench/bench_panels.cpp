// The menu with the match window over it, drawn offscreen at 1080 x 1920: a frame (logic and
// drawing) while the window grows in over the menu (argument 0) and once it stands, its event
// pictures turning (argument 1). What the window covers is held still, so the renderer draws the
// menu and the dimmer once and starts each frame from them.
#include "bench/bench_game.h"

namespace {

using bench_game::Game;
using bench_game::measureFrames;

void BM_MatchWindowFrame(benchmark::State& state) {
  const bool standing = state.range(0) != 0;
  Game g;
  engine::SceneObject& window = g.find("Canvas/NewMatch");
  auto open = [&] {
    window.setActive(false);
    g.context->events().selectAndClick(*g.find("Canvas/StartButton").get<engine::Button>());
  };
  auto growing = [&] { return g.runtime().tweens().activeCount(g.find("Canvas/NewMatch/Window")) > 0; };
  // Opened once first, so every picture it shows has been made before anything is measured.
  open();
  g.advance(1.0);
  if (standing) {
    measureFrames(
        state, g, [] { return true; }, [] {});
  } else {
    open();
    measureFrames(state, g, growing, open);
  }
}
BENCHMARK(BM_MatchWindowFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(240);

}  // namespace
