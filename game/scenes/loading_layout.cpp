// The loading screen: a calm backdrop, the title, and the bar that fills on the way home.
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/picture_preparer.h"
#include "engine/ui/text.h"
#include "game/scenes/authoring.h"
#include "game/scenes/builders.h"
#include "game/screens/loading_scene.h"

namespace game {

namespace a = authoring;

void buildLoadingScene(engine::Scene& scene) {
  auto& canvas = a::place(scene.root(), "Canvas", {0, 0}, {1080, 1920});
  canvas.add<engine::Canvas>();
  a::image(canvas, "Background", "loading/background.svg", {0, 0}, {1080, 1920});
  a::image(canvas, "Logo", "menu/logo.svg", {0, 420}, {900, 420});
  // Dark on the light backdrop, so it reads at phone size.
  a::title(canvas, "Caption", "Loading...", {0, -360}, {800, 100}, 64, engine::Color::rgb(a::palette::kPlum));
  auto& frame = a::image(canvas, "BarFrame", "loading/bar_frame.svg", {0, -480}, {820, 90}).object();
  auto& bar = a::image(frame, "loadingBar", "loading/bar_fill.svg", {0, 0}, {800, 70});
  bar.fillMethod = engine::Image::FillMethod::Horizontal;
  bar.fillAmount = 0;
  auto& loading = canvas.add<LoadingScene>();
  loading.loadingBar = bar.handleAs<engine::Image>();
  // While the bar fills, the next screen's pictures are made (LoadingScene gives the list).
  auto& prepare = a::place(canvas, "PrepareNext", {0, 0}, {10, 10}).add<engine::PicturePreparer>();
  prepare.perFrame = 2;
  loading.prepareNext = prepare.handleAs<engine::PicturePreparer>();
}

}  // namespace game
