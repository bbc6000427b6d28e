// The versus screen: the two portraits on name plates slide in from the sides to meet at the badge.
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/picture_preparer.h"
#include "engine/ui/text.h"
#include "game/scenes/authoring.h"
#include "game/scenes/builders.h"
#include "game/scenes/character_art.h"
#include "game/screens/effects.h"
#include "game/screens/vs_scene.h"

namespace game {

using engine::Color;
namespace a = authoring;

namespace {

// The screen as its first frame shows it, without what it prepares for the next one.
engine::SceneObject& layOut(engine::Scene& scene) {
  auto& canvas = a::place(scene.root(), "Canvas", {0, 0}, {1080, 1920});
  canvas.add<engine::Canvas>();
  a::image(canvas, "Background", "versus/background.svg", {0, 0}, {1080, 1920});

  auto& vs = canvas.add<VSScene>();
  vs.AllCharacter = characterPortraits();
  auto side = [&](const char* name, engine::Vec2 from, engine::Vec2 to) -> engine::Image& {
    auto& img = a::image(canvas, name, "", from, {560, 672});
    img.preserveAspect = true;
    auto& plate = a::image(img.object(), "Plate", "versus/name_plate.svg", {0, -360}, {460, 120}).object();
    auto& text = a::title(plate, "Name", "", {0, 4}, {420, 100}, 60);
    text.outlineColor = Color::rgb(a::palette::kPlum);
    a::place(canvas, std::string(name) + "_POS", to, {10, 10});
    return img;
  };
  auto& player = side("Player", {-1000, 560}, {-230, 560});
  auto& you = a::image(player.object(), "Tag", "ui/tag_you.svg", {185, 220}, {230, 96});
  a::title(you.object(), "Caption", "YOU", {0, 4}, {190, 70}, 44);
  auto& opponent = side("Opponent", {1000, -440}, {230, -440});
  vs.Player = player.handleAs<engine::Image>();
  vs.Opponent = opponent.handleAs<engine::Image>();
  vs.PlayerName = player.object().findPath("Plate/Name")->get<engine::Text>()->handleAs<engine::Text>();
  vs.OpponentName = opponent.object().findPath("Plate/Name")->get<engine::Text>()->handleAs<engine::Text>();
  vs.Player_POS = canvas.findChild("Player_POS")->handle();
  vs.Opponent_POS = canvas.findChild("Opponent_POS")->handle();
  auto& badge = a::image(canvas, "VS", "match/vs_badge.svg", {0, 20}, {300, 300}).object().add<Effects>();
  badge.time = 0.5f;
  badge.delay = 1.2f;
  return canvas;
}

}  // namespace

void buildVersusScene(engine::Scene& scene) {
  engine::SceneObject& canvas = layOut(scene);
  // The dress-up screen's pictures are made while this one rests, so its first frame shows at once.
  auto& prepare = a::place(canvas, "PrepareMakeup", {0, 0}, {10, 10}).add<engine::PicturePreparer>();
  prepare.perFrame = 2;
  auto& vs = *canvas.get<VSScene>();
  vs.PrepareNext = prepare.handleAs<engine::PicturePreparer>();
  vs.NextScenePictures = [runtime = &canvas.runtime()] { return makeupScenePictures(*runtime); };
}

std::vector<engine::PreparedPicture> versusScenePictures(engine::Runtime& runtime) {
  // The screen itself, built to be read and never shown, so the list cannot drift from it.
  engine::Scene scene(runtime, std::string(kVSSceneName));
  layOut(scene);
  if (auto* vs = scene.find("Canvas")->get<VSScene>()) vs->ShowMatch();
  return engine::picturesBelow(scene.root());
}

}  // namespace game
