// The dress-up screen drawn offscreen at 1080 x 1920 with both characters fully dressed: a frame
// (logic and drawing) during the character's zoom and during an item strip's slide, and the time
// from the versus screen's load of the dress-up screen to its first drawn frame.
#include "bench/bench_game.h"

namespace {

using bench_game::Game;
using bench_game::kFrame;
using bench_game::measureFrames;

void BM_DressUpFrameDuringZoom(benchmark::State& state) {
  Game g;
  g.enterDressed();
  bool toFace = true;
  auto restart = [&] {
    g.ms().Character_ZoomInOut(g.find(toFace ? "Canvas/FaceZoomPos" : "Canvas/BodyZoomPos"));
    toFace = !toFace;
  };
  auto moving = [&] { return g.runtime().tweens().activeCount(g.find("Canvas/Stage/Character")) > 0; };
  // One zoom each way first: nothing is measured before every picture has been drawn once.
  restart();
  g.advance(0.9);
  restart();
  g.advance(0.9);
  measureFrames(state, g, moving, restart);
}
BENCHMARK(BM_DressUpFrameDuringZoom)->Unit(benchmark::kMillisecond)->Iterations(480);

void BM_DressUpFrameDuringStripSlide(benchmark::State& state) {
  Game g;
  g.enterDressed();
  const char* strips[] = {"Scroll_Shoes", "Scroll_Dress"};
  int next = 0;
  auto restart = [&] {
    g.ms().SwitchScroll(*g.find(std::string("Canvas/ScrollContainer/") + strips[next]).get<engine::ScrollView>());
    next = 1 - next;
  };
  auto moving = [&] { return g.runtime().tweens().activeCount(g.find("Canvas/ScrollContainer")) > 0; };
  restart();
  g.advance(1.1);
  restart();
  g.advance(1.1);
  measureFrames(state, g, moving, restart);
}
BENCHMARK(BM_DressUpFrameDuringStripSlide)->Unit(benchmark::kMillisecond)->Iterations(480);

// From the frame in which the versus screen asks for the dress-up screen to the end of the first
// frame that draws it; the versus screen has had its 4 s to prepare the pictures (argument 1) or
// has prepared nothing (argument 0, for comparison).
void BM_VersusLoadToFirstDressUpFrame(benchmark::State& state) {
  const bool prepare = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<Game>();
    g->runtime().loadSceneNow(game::kVSSceneName);
    if (!prepare) g->find("Canvas/PrepareMakeup").setActive(false);
    const double loadAt = g->runtime().time() + 4.0;
    while (g->runtime().time() + kFrame < loadAt - 1e-6) g->step();
    // The virtual clock's 4 s pass faster than the wall's: what is made ahead off the frame is
    // given the time it has in a real launch.
    engine::finishSettling(*g->renderer);
    state.ResumeTiming();
    while (!(g->runtime().currentScene()->name() == game::kMakeupSceneName)) g->step();
    state.PauseTiming();
    // Held at the first dress-up frame: what it draws and what was made ahead for it, not the versus screen's.
    state.counters["texture_MB"] = static_cast<double>(engine::spriteStats(*g->renderer).textureBytes) / (1 << 20);
    g.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_VersusLoadToFirstDressUpFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
