// The spa: a calm wall, the player's character with a towel headband and a clay face mask, the
// mask meter, a tray of tools (sponge, three round brushes), the paint-on switch and clear.
#include "engine/render/camera.h"
#include "engine/render/textured_quad.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/paintmask/varnel_masking.h"
#include "game/scenes/authoring.h"
#include "game/scenes/builders.h"
#include "game/scenes/character_art.h"
#include "game/screens/effects.h"
#include "game/screens/spa_scene.h"

namespace game {

using engine::Color;
using engine::Vec2;
namespace a = authoring;

namespace {

// Where the face of a portrait drawn at (0, 250), 750 x 900, sits; the mask picture is drawn to fit it.
constexpr Vec2 kFace{0, 297.5f};
// Also sets the mask picture's width below, so a change here alters both the size on screen and
// the picture that is painted.
constexpr Vec2 kMaskSize{330, 400};
constexpr float kToolsY = -540;

// Wraps an action on the scene as a click callback that checks the handle at the moment of the
// press and does nothing if it is empty. Returning std::function gives different lambdas one
// common type, which the choice between sponge and brush further down relies on.
template <typename F>
std::function<void()> call(engine::Handle<SpaScene> h, F f) {
  return [h, f] {
    if (h) f(*h);
  };
}

// Use this for pictures that lie over something that must receive input, such as the towel over
// the face or an icon over its tool button.
engine::Image& decoration(engine::SceneObject& parent, std::string name, const std::string& art, Vec2 at, Vec2 size) {
  auto& img = a::image(parent, std::move(name), art, at, size);
  img.raycastTarget = false;  // the face under it must take the strokes
  return img;
}

// Hangs the sparkles and the name plate under one parent, so the single handle given to the scene
// covers the whole celebration.
void buildCelebration(engine::SceneObject& canvas, SpaScene& spa) {
  auto& party = a::place(canvas, "Celebration", {0, 0}, {1080, 1920});
  for (Vec2 at : {Vec2{-250, 480}, Vec2{260, 420}, Vec2{-290, 200}, Vec2{300, 150}, Vec2{-120, 560}, Vec2{150, 600}}) {
    auto& s = decoration(party, "Sparkle", "ui/sparkle.svg", at, {110, 110});
    s.object().add<Effects>().time = 0.45f;
  }
  auto& plate = decoration(party, "Plate", "versus/name_plate.svg", {0, -70}, {640, 168}).object();
  plate.add<Effects>().time = 0.5f;
  auto& text = a::title(plate, "Text", "Glowing Skin!", {0, 6}, {600, 130}, 76);
  text.outlineColor = Color::rgb(a::palette::kPlum);
  spa.Celebration = party.handle();
}

}  // namespace

// Builds the spa on one canvas that carries SpaScene, which receives handles to the pieces it
// works with: portrait, mask, meter, tools, ring and mode text. Button presses reach it through
// call(), while the mask object carries its own collider and event handler beside the painting
// component. Positions are tied together by hand, so moving the portrait, the tray or a tool slot
// means checking the pieces laid over it.
void buildSpaScene(engine::Scene& scene) {
  scene.create("Main Camera").add<engine::Camera>();
  auto& canvas = a::place(scene.root(), "Canvas", {0, 0}, {1080, 1920});
  canvas.add<engine::Canvas>();
  auto& spa = canvas.add<SpaScene>();
  auto h = spa.handleAs<SpaScene>();
  decoration(canvas, "Background", "spa/background.svg", {0, 0}, {1080, 1920});

  auto& title = a::title(canvas, "Title", "Spa Day", {60, 860}, {700, 120}, 88);
  title.outlineColor = Color::rgb(a::palette::kPlum);
  a::button(canvas, "HomeButton", "spa/button_home.svg", {-430, 860}, {150, 150},
            call(h, [](SpaScene& s) { s.Click_Home(); }));

  // The mask's place and size are fitted to this rectangle: its centre, y 297.5, lies 47.5 above
  // the portrait's 250. Move or resize one and the other must follow.
  auto& character = decoration(canvas, "Character", "", {0, 250}, {750, 900});
  character.preserveAspect = true;
  spa.AllCharacter = characterPortraits();
  spa.Character = character.handleAs<engine::Image>();
  decoration(canvas, "Towel", "spa/towel.svg", {0, 478}, {470, 190});

  auto& face = a::place(canvas, "FaceMask", kFace, kMaskSize);
  auto& quad = face.add<engine::TexturedQuad>();
  quad.picture = "art/spa/clay_mask.svg";
  quad.pictureWidth = static_cast<int>(kMaskSize.x);
  face.add<engine::QuadCollider>();
  auto& mask = face.add<VarnelMasking>();
  mask.keepToPicture = true;  // a coat painted back on covers the face, not the eyes or the hair
  face.add<VarnelMaskingEventHandler>();
  spa.Mask = mask.handleAs<VarnelMasking>();

  buildCelebration(canvas, spa);

  auto& meter = a::image(canvas, "Meter", "loading/bar_frame.svg", {0, -300}, {820, 90}).object();
  // Smaller than its frame by 20 each way, which leaves a rim of 10 units all round.
  auto& fill = a::image(meter, "Fill", "loading/bar_fill.svg", {0, 0}, {800, 70});
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  spa.MeterFill = fill.handleAs<engine::Image>();
  // Dark on the light wall above the bar: white on the bar's pink did not read.
  auto& meterText =
      a::title(canvas, "txt_Meter", "Mask 100%", {0, -205}, {600, 90}, 60, Color::rgb(a::palette::kDeepPlum));
  meterText.outlineColor = Color::rgb(a::palette::kCream);
  meterText.outlineWidth = 4;
  spa.txt_Meter = meterText.handleAs<engine::Text>();

  // Slots, captions and ring are children of the tray, so kToolsY moves them together. At y -560
  // and 420 high, its top edge is at -350, 5 units below the meter's frame.
  auto& tray = a::image(canvas, "Tray", "spa/tray.svg", {0, kToolsY - 20}, {1000, 420}).object();
  struct Tool {
    const char* name;
    const char* caption;
    const char* icon;
    float iconSize;
  };
  // Row order carries meaning: the first row is the sponge and the rest are brushes in the order
  // of their numbers. The last column only sizes the icon and is not passed to the scene.
  static constexpr Tool kTools[] = {{"Sponge", "Sponge", "spa/sponge.svg", 140},
                                    {"BrushSmall", "Small", "spa/brush_dot.svg", 46},
                                    {"BrushMedium", "Medium", "spa/brush_dot.svg", 80},
                                    {"BrushLarge", "Large", "spa/brush_dot.svg", 118}};
  // The bound must match the number of rows in the table.
  for (int i = 0; i < 4; ++i) {
    const Tool& t = kTools[i];
    // Gives -360, -120, 120 and 360. Slots 180 wide then stand 60 apart, and the outermost edge,
    // 450, stays inside the tray's half width of 500.
    const float x = -360.0f + 240.0f * static_cast<float>(i);
    // Row 0 picks the sponge; rows 1 to 3 become brushes 0 to 2, so "Medium" in row 2 calls
    // Click_Brush(1).
    auto onClick =
        i == 0 ? call(h, [](SpaScene& s) { s.Click_Sponge(); }) : call(h, [i](SpaScene& s) { s.Click_Brush(i - 1); });
    auto& slot = a::button(tray, t.name, "spa/tool_slot.svg", {x, 50}, {180, 180}, onClick).object();
    decoration(slot, "Icon", t.icon, {0, 0}, {t.iconSize, t.iconSize});
    a::title(tray, std::string(t.name) + "Caption", t.caption, {x, -88}, {220, 60}, 42, Color::rgb(a::palette::kPlum));
    // Handles go in by row, so the sponge is entry 0 and brush n is entry n + 1.
    spa.AllTools.push_back(slot.handle());
  }
  // Starts on the sponge's slot, whose x is -360 and y is 50, and reaches 20 units past it on each
  // side. It shares the slots' parent, so a slot's position can be used for it unchanged.
  auto& ring = decoration(tray, "ToolRing", "spa/tool_ring.svg", {-360, 50}, {220, 220});
  spa.ToolRing = ring.object().handle();

  auto& paint = a::button(canvas, "PaintBackButton", "ui/button_pink.svg", {-230, -830}, {420, 140},
                          call(h, [](SpaScene& s) { s.Click_PaintBack(); }), "Paint On", 58);
  // The mode text is the button's own label, found by name and used without a check, so the button
  // must keep a child called "Label" with a Text on it.
  spa.txt_Mode = paint.object().findChild("Label")->get<engine::Text>()->handleAs<engine::Text>();
  a::button(canvas, "ClearButton", "ui/button_purple.svg", {230, -830}, {420, 140},
            call(h, [](SpaScene& s) { s.Click_Clear(); }), "New Mask", 58);
}

}  // namespace game
