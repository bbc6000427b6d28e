// The dress-up screen. Back to front: the background; the stage with the opponent (hidden until
// the judging reveals it) and the player's character; the item strip at the bottom; the side grid
// of category buttons at the right; the home, preview and gem counter at the top; the submit
// button; the buy window, which rests below the screen until a locked item is pressed.
//
// Both characters are stacks of layers in the order of wardrobe_layers.h, one image per catalogue
// item, named after the item so the judging can find its score. The position markers are plain
// objects under the canvas: their world position (and for the zooms their scale) is the target.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/picture_preparer.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/competition/competition.h"
#include "game/competition/opponent_character.h"
#include "game/dressup/active_tint.h"
#include "game/dressup/hair_swap.h"
#include "game/dressup/item_info.h"
#include "game/dressup/makeup_scene.h"
#include "game/dressup/wardrobe_layers.h"
#include "game/scenes/authoring.h"
#include "game/scenes/builders.h"
#include "game/scenes/character_art.h"
#include "game/scenes/competition_layout.h"
#include "game/screens/idle_life.h"
#include "game/screens/main_scene.h"
#include "game/screens/match_dressing.h"
#include "game/screens/new_match.h"
#include "game/screens/screen_life.h"
#include "game/screens/sound_manager.h"
#include "game/screens/theme_card.h"
#include "game/state/catalogue_categories.h"

namespace game {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
namespace a = authoring;

namespace {

// ---- layout, in design units (y up, centres relative to the canvas centre)
namespace L {
constexpr int kBackgroundCount = 8;
constexpr Vec2 kFigureSize{500, 1250};  // the 640 x 1600 picture canvas, scaled
constexpr Vec2 kBodyAt{-128, 40};
constexpr float kFaceZoomScale = 2.4f;
constexpr float kOpponentRasterScale = 1;  // the opponent is never shown larger than authored
// Where the face comes to rest when zoomed in.
constexpr Vec2 kFaceAt{-128, 150};
Vec2 faceZoomAt() {
  const float faceAbove = (kFigureCanvasHeight / 2 - kFaceCentreY) / kFigureCanvasHeight * kFigureSize.y;
  const float faceRight = (kFaceCentreX - kFigureCanvasWidth / 2) / kFigureCanvasWidth * kFigureSize.x;
  return {kFaceAt.x - faceRight * kFaceZoomScale, kFaceAt.y - faceAbove * kFaceZoomScale};
}
constexpr Vec2 kPreviewAt{0, -10};
constexpr float kPreviewScale = 1.16f;
constexpr Vec2 kLeftAt{-265, -40};
constexpr Vec2 kRightAt{265, -40};
constexpr Vec2 kCenterAt{0, -40};
constexpr float kStageY = -560;
constexpr Vec2 kStageSize{460, 150};
constexpr float kFigureNameY = 700;
constexpr Vec2 kNamePlate{400, 110};
constexpr float kPlayerPlateX = -50;

constexpr Vec2 kStripSize{1080, 310};
constexpr Vec2 kStripViewport{1040, 250};
constexpr Vec2 kScrollIn{0, -800};
constexpr Vec2 kScrollOut{0, -1720};
constexpr Vec2 kSlotSize{220, 220};
constexpr Vec2 kThumbSize{180, 180};
constexpr Vec2 kPadlockSmall{64, 64};
constexpr Vec2 kPriceBadge{170, 56};
constexpr Vec2 kCountdownSize{180, 60};
constexpr float kSlotGap = 16;
constexpr float kSlotPitch = kSlotSize.x + kSlotGap;
constexpr float kStripPadding = 14;

constexpr Vec2 kGridSize{250, 1060};
constexpr Vec2 kGridIn{405, 40};
constexpr Vec2 kGridOut{720, 40};
constexpr float kGridPageY = 0;
constexpr float kGridPageHeight = 700;
constexpr float kCategoryTopY = 300;
constexpr float kCategoryPitch = 220;
constexpr Vec2 kCategorySize{196, 196};
constexpr Vec2 kCategoryIcon{120, 120};
constexpr float kArrowY = -292;
constexpr float kArrowDx = 60;
constexpr Vec2 kArrowSize{100, 100};
constexpr float kGridSwitchY = -402;
constexpr Vec2 kGridSwitchSize{112, 112};
constexpr float kGridSwitchCaptionY = -476;

constexpr float kTopRowY = 840;
constexpr float kPreviewRowY = 670;
constexpr float kPreviewInX = -440;
constexpr float kPreviewOutX = -720;
constexpr Vec2 kRoundButton{150, 150};
constexpr float kGemsInX = 375;
constexpr float kGemsOutX = 760;
constexpr Vec2 kGemCounter{290, 110};
constexpr float kSubmitY = -835;
constexpr Vec2 kSubmitSize{520, 160};
constexpr Vec2 kBuyWindowSize{1000, 480};
constexpr float kBuyLift = 120;
constexpr Vec2 kBuyButton{290, 120};
// Under the preview button, clear of the character; for the judging, below the player's stage
// where the final button bar later covers it.
constexpr Vec2 kThemeCardAt{-432, 468};
constexpr Vec2 kThemeCardSize{200, 220};
constexpr Vec2 kThemeCardJudgingAt{-448, -842};
constexpr float kThemeCardJudgingScale = 0.8f;
constexpr Vec2 kThemePictureSize{172, 108};
constexpr Vec2 kGlintSize{64, 64};
}  // namespace L

const CatalogueCategory* categoryById(std::string_view id) {
  for (const auto& c : kCatalogueCategories)
    if (c.id == id) return &c;
  return nullptr;
}

// What the buttons of a category say and where its items sit on the screen.
struct CategoryButton {
  std::string_view id;
  const char* caption;
};
// Wardrobe pages 1-3, 4-6, 7-9 and makeup pages 1-3, 4-6, 7-8, in reading order.
constexpr CategoryButton kWardrobeButtons[] = {
    {"Dress", "Dress"},        {"Shoes", "Shoes"},      {"Bags", "Bags"},
    {"Necklace", "Necklace"},  {"Earring", "Earrings"}, {"Glasses", "Glasses"},
    {"Accessories", "Extras"}, {"Mask", "Mask"},        {"Bindiya", "Bindi"},
};
constexpr CategoryButton kMakeupButtons[] = {
    {"Hair", "Hair"},   {"Lipstick", "Lips"}, {"Eyesheds", "Shadow"}, {"Blush", "Blush"},
    {"Liner", "Liner"}, {"Leshes", "Lashes"}, {"Eyebow", "Brows"},    {"Lens", "Lenses"},
};

template <typename F>
std::function<void()> call(engine::Handle<MakeupScene> h, F f) {
  return [h, f] {
    if (h) f(*h);
  };
}

SceneObject& marker(SceneObject& canvas, const char* name, Vec2 at, float scale = 1) {
  auto& o = a::place(canvas, name, at, {10, 10});
  o.setLocalScale({scale, scale, 1});
  return o;
}

// A layer of a character: the whole figure's canvas, rasterised once at the largest scale the
// character is shown at (the player's face zoom), so zooming and staging only scale it.
engine::Image& layer(SceneObject& parent, std::string name, const std::string& art, float rasterScale) {
  auto& img = a::image(parent, std::move(name), "", {0, 0}, L::kFigureSize);
  img.sprite = engine::makeSprite("art/" + art, L::kFigureSize, rasterScale);
  img.raycastTarget = false;
  return img;
}

// One character as a stack of layers; `lists` receives each category's images in item order.
// With `lids`, the closed eyes of a blink lie over the eye makeup (and under glasses and mask).
template <typename Lists>
void buildFigure(SceneObject& figure, int character, Lists& lists, float rasterScale, bool lids = false) {
  a::image(figure, "Stage", "dressup/stage.svg", {0, L::kStageY}, L::kStageSize).raycastTarget = false;
  for (std::string_view layer : kWardrobeLayers) {
    if (layer == kBodyLayer) {
      game::layer(figure, "Body", bodyArt(character), rasterScale);
      continue;
    }
    const bool hair = layer == kHairLayer;
    const std::string_view category = hair ? kHairCategory : layer;
    auto& group = a::place(figure, std::string(hair ? "Hair" : category), {0, 0}, L::kFigureSize);
    if (hair) {
      game::layer(group, std::string(HairSwap::kOwnHairName), ownHairArt(character), rasterScale);
      group.add<HairSwap>();
    }
    const CatalogueCategory* c = categoryById(category);
    auto* list = lists.imagesOf(category);
    if (!c || !list) continue;
    for (std::string_view item : c->items) {
      auto& img = game::layer(group, std::string(item), itemArt(category, item), rasterScale);
      img.object().setActive(false);
      list->push_back(img.handleAs<engine::Image>());
    }
    if (lids && layer == "Leshes") {
      auto& closed = game::layer(figure, "Blink", "dressup/blink_" + std::to_string(character) + ".svg", rasterScale);
      closed.object().setActive(false);  // shut only while a blink lasts
      figure.add<Blink>().lids = closed.object().handle();
    }
  }
}

// The player's character breathes: every layer but the stage she stands on.
void breathe(SceneObject& figure) {
  auto& breath = figure.add<Breath>();
  breath.solesFromBottom = (kFigureCanvasHeight - kFeetBottomY) / kFigureCanvasHeight * L::kFigureSize.y;
  for (std::size_t i = 0; i < figure.childCount(); ++i)
    if (figure.child(i)->name() != "Stage") breath.layers.push_back(figure.child(i)->handle());
}

// An item button: slot frame, thumbnail, and the lock container with padlock and countdown.
engine::Button& itemButton(SceneObject& content, std::string_view category, std::string_view item, int index, float x,
                           engine::Handle<MakeupScene> ms) {
  const auto op = MakeupScene::showOperation(category);
  auto& b = a::button(content, "Item_" + itemSlug(item), "dressup/item_slot.svg", {x, 0}, L::kSlotSize,
                      call(ms, [op, index](MakeupScene& m) { (m.*op)(index); }));
  a::image(b.object(), "Thumb", itemThumbArt(category, item), {0, 0}, L::kThumbSize).raycastTarget = false;
  // The slot glows while its item is worn.
  if (MakeupScene::Images* worn = ms ? ms->imagesOf(category) : nullptr;
      worn && index >= 1 && index <= static_cast<int>(worn->size()) && (*worn)[static_cast<std::size_t>(index - 1)])
    b.object().add<ActiveTint>().target = (*worn)[static_cast<std::size_t>(index - 1)]->object().handle();
  auto& info = b.object().add<ItemInfo>();
  info.ItemName = std::string(item);
  if (const auto record = findItem(MainScene::GameData, item)) info.isLock = record->IsLock;

  // The lock draws nothing of its own. Under "icon", shown while the item is locked: a light veil
  // the item shines through, the padlock in a corner, the price (or a video badge) and now and
  // then a glint. A running timed unlock hides all that and shows only its countdown.
  auto& lock = a::image(b.object(), kLockContainerName, "", {0, 0}, L::kSlotSize);
  lock.color.a = 0;
  lock.raycastTarget = false;
  auto& icon = a::image(lock.object(), kLockIconName, "", {0, 0}, L::kSlotSize);
  icon.color.a = 0;
  icon.raycastTarget = false;
  auto& veil = a::image(icon.object(), "Veil", "dressup/item_slot.svg", {0, 0}, L::kSlotSize);
  veil.color = Color::rgb(a::palette::kDeepPlum, 0.18f);
  veil.raycastTarget = false;
  a::image(icon.object(), "Padlock", "dressup/padlock.svg", {68, 70}, L::kPadlockSmall).raycastTarget = false;
  const int price = [&] {
    const auto record = findItem(MainScene::GameData, item);
    return record ? record->requiredGems : 0;
  }();
  auto& badge = a::image(icon.object(), "Price", "dressup/countdown.svg", {0, -78}, L::kPriceBadge);
  badge.raycastTarget = false;
  if (price > 0) {
    a::image(badge.object(), "Gem", "ui/gem.svg", {-50, 2}, {46, 46}).raycastTarget = false;
    a::title(badge.object(), "Figure", std::to_string(price), {18, 2}, {100, 46}, 38, Color::rgb(0xffcb4f));
  } else {
    a::title(badge.object(), "Figure", "Video", {0, 2}, {150, 46}, 34, Color::rgb(0xffcb4f));
  }
  auto& glint = a::image(icon.object(), "Glint", "ui/sparkle.svg", {-62, 64}, L::kGlintSize);
  glint.raycastTarget = false;
  auto& twinkle = glint.object().add<Twinkle>();
  twinkle.delay = 0.3 + 0.37 * static_cast<double>(index % 5);
  twinkle.rest = 2.6;
  auto& time = a::image(lock.object(), kLockTimeName, "dressup/countdown.svg", {0, -72}, L::kCountdownSize);
  time.raycastTarget = false;
  time.color.a = 0;
  auto& text = time.object().add<engine::Text>();
  text.style.size = 38;
  text.style.bold = true;
  text.style.color = Color::rgb(a::palette::kCream);
  // Authored as the lock of a never-unlocked item; the component takes it from here.
  lock.object().setActive(info.isLock);
  return b;
}

// The strip of one category: a clear button, then one button per item.
engine::ScrollView& itemStrip(SceneObject& container, std::string_view category, engine::Handle<MakeupScene> ms) {
  auto& view = a::place(container, "Scroll_" + std::string(category), {0, 0}, L::kStripViewport);
  auto& scroll = view.add<engine::ScrollView>();
  scroll.horizontal = true;
  scroll.vertical = false;
  const CatalogueCategory* c = categoryById(category);
  const int count = c ? static_cast<int>(c->items.size()) : 0;
  const float width = L::kStripPadding * 2 + L::kSlotPitch * static_cast<float>(count + 1) - L::kSlotGap;
  auto& content = a::place(view, "Content", {(width - L::kStripViewport.x) / 2, 0}, {width, L::kStripViewport.y});
  scroll.content = content.handle();
  float x = -width / 2 + L::kStripPadding + L::kSlotSize.x / 2;
  const auto op = MakeupScene::showOperation(category);
  a::button(content, "Clear", "dressup/button_clear.svg", {x, 0}, L::kSlotSize,
            call(ms, [op](MakeupScene& m) { (m.*op)(-1); }));
  for (int i = 0; i < count; ++i) {
    x += L::kSlotPitch;
    itemButton(content, category, c->items[static_cast<std::size_t>(i)], i + 1, x, ms);
  }
  view.setActive(false);
  return scroll;
}

struct Grid {
  SceneObject* root = nullptr;
  SceneObject* pages[3] = {};
  engine::Button* switchButton = nullptr;
};

// A side grid: three pages of category buttons, page arrows and the button that switches grids.
Grid sideGrid(SceneObject& container, const char* name, const char* pageNames[3], const char* switchCaption) {
  Grid g;
  auto& root = a::image(container, name, "dressup/grid_panel.svg", {0, 0}, L::kGridSize).object();
  g.root = &root;
  for (std::size_t p = 0; p < 3; ++p) {
    auto& page = a::place(root, pageNames[p], {0, L::kGridPageY}, {L::kGridSize.x, L::kGridPageHeight});
    g.pages[p] = &page;
    page.setActive(p == 0);
  }
  auto& sw =
      a::button(root, "SwitchGrid", "dressup/button_switch.svg", {0, L::kGridSwitchY}, L::kGridSwitchSize, nullptr);
  a::label(root, "SwitchCaption", switchCaption, {0, L::kGridSwitchCaptionY}, {L::kGridSize.x, 40}, 32,
           Color::rgb(a::palette::kPlum));
  g.switchButton = &sw;
  return g;
}

// ---- the screen's sections, in the order they are laid out (each drawn over the ones before)

// The canvas, its background and the screen's controller.
struct Base {
  SceneObject* canvas = nullptr;
  engine::Image* background = nullptr;
  MakeupScene* controller = nullptr;
};

Base buildBase(engine::Scene& scene) {
  auto& canvas = a::place(scene.root(), "Canvas", {0, 0}, {1080, 1920});
  canvas.add<engine::Canvas>();
  auto& bg = a::image(canvas, "BG", "dressup/bg_0.svg", {0, 0}, {1080, 1920});
  bg.raycastTarget = false;

  auto& controller = scene.create("MakeupScene");
  auto& ms = controller.add<MakeupScene>();
  ms.BG = bg.handleAs<engine::Image>();
  for (int i = 0; i < L::kBackgroundCount; ++i)
    ms.AllBGSprite.push_back(a::sprite("dressup/bg_" + std::to_string(i) + ".svg", {1080, 1920}));
  return {&canvas, &bg, &ms};
}

// The places things move to; the zooms are handed to the buttons that bring them.
struct Zooms {
  engine::Handle<SceneObject> body, face, preview;
};

Zooms placeMarkers(SceneObject& canvas, MakeupScene& ms) {
  Zooms z;
  z.body = marker(canvas, "BodyZoomPos", L::kBodyAt).handle();
  z.face = marker(canvas, "FaceZoomPos", L::faceZoomAt(), L::kFaceZoomScale).handle();
  z.preview = marker(canvas, "PreviewZoomPos", L::kPreviewAt, L::kPreviewScale).handle();
  ms.GridInPos = marker(canvas, "GridInPos", L::kGridIn).handle();
  ms.GridOutPos = marker(canvas, "GridOutPos", L::kGridOut).handle();
  ms.ScrollInPos = marker(canvas, "ScrollInPos", L::kScrollIn).handle();
  ms.ScrollOutPos = marker(canvas, "ScrollOutPos", L::kScrollOut).handle();
  ms.PreviewInPos = marker(canvas, "PreviewInPos", {L::kPreviewInX, L::kTopRowY}).handle();
  ms.PreviewOutPos = marker(canvas, "PreviewOutPos", {L::kPreviewOutX, L::kTopRowY}).handle();
  ms.GemsInPos = marker(canvas, "GemsInPos", {L::kGemsInX, L::kTopRowY}).handle();
  ms.GemsOutPos = marker(canvas, "GemsOutPos", {L::kGemsOutX, L::kTopRowY}).handle();
  return z;
}

struct Figures {
  SceneObject* player = nullptr;
  SceneObject* opponent = nullptr;
  Opponent_Character* opponentOutfit = nullptr;
};

// The two characters: the opponent first, so the player is drawn over it.
Figures buildFigures(SceneObject& canvas, MakeupScene& ms, const LevelInfo& match) {
  auto& stage = a::place(canvas, "Stage", {0, 0}, {1080, 1920});
  auto& opponent = a::place(stage, "Opponent_Character", L::kRightAt, L::kFigureSize);
  auto& oc = opponent.add<Opponent_Character>();
  buildFigure(opponent, match.SelectedOpponent, oc, L::kOpponentRasterScale);
  auto& opponentPlate = a::image(opponent, "NamePlate", "versus/name_plate.svg", {0, L::kFigureNameY}, L::kNamePlate);
  a::label(opponentPlate.object(), "OpponentName", match.OpponentName, {0, 4}, {380, 90}, 54).outlineColor =
      Color::rgb(a::palette::kPlum);

  // The opponent's outfit is drawn as the screen starts but shown only at the reveal: its pictures
  // are made meanwhile, one a frame.
  auto& opponentPictures = a::place(canvas, "OpponentPictures", {0, 0}, {10, 10}).add<engine::PicturePreparer>();
  opponentPictures.root = opponent.handle();
  opponentPictures.delay = 0.5;
  opponentPictures.perFrame = 1;

  auto& character = a::place(stage, "Character", L::kBodyAt, L::kFigureSize);
  buildFigure(character, match.SelectedPlayer, ms, L::kFaceZoomScale, true);
  breathe(character);
  ms.Character = character.handle();
  return {&character, &opponent, &oc};
}

struct Strips {
  SceneObject* container = nullptr;
  std::vector<std::pair<std::string_view, engine::ScrollView*>> byCategory;
  engine::ScrollView& of(std::string_view id) const {
    for (const auto& [cid, s] : byCategory)
      if (cid == id) return *s;
    return *byCategory.front().second;
  }
};

// The item strips, one per category; the wardrobe's first is shown.
Strips buildStrips(SceneObject& canvas, MakeupScene& ms, engine::Handle<MakeupScene> msh) {
  Strips s;
  auto& scrolls = a::place(canvas, "ScrollContainer", L::kScrollIn, L::kStripSize);
  a::image(scrolls, "Backing", "dressup/scroll_panel.svg", {0, 0}, L::kStripSize).raycastTarget = false;
  ms.ScrollContainer = scrolls.handle();
  s.container = &scrolls;
  for (const auto& c : kCatalogueCategories) s.byCategory.emplace_back(c.id, &itemStrip(scrolls, c.id, msh));
  engine::ScrollView& firstStrip = s.of(kWardrobeButtons[0].id);
  firstStrip.object().setActive(true);
  ms.ActiveScrollview = firstStrip.handleAs<engine::ScrollView>();
  return s;
}

struct Grids {
  SceneObject* container = nullptr;
  Grid wardrobe, makeup;
};

// A grid's category buttons, each bringing its strip and zoom, and its page arrows.
template <typename Buttons>
void categoryButtons(const Grid& g, const Buttons& buttons, bool isMakeup, engine::Handle<SceneObject> zoom,
                     const Strips& strips, engine::Handle<MakeupScene> msh) {
  std::size_t i = 0;
  for (const CategoryButton& cb : buttons) {
    SceneObject& page = *g.pages[i / 3];
    const float y = L::kCategoryTopY - L::kCategoryPitch * static_cast<float>(i % 3);
    engine::Handle<engine::ScrollView> strip = strips.of(cb.id).handleAs<engine::ScrollView>();
    engine::Button& b = a::button(page, "Category_" + std::string(cb.id), "ui/level_button.svg", {0, y},
                                  L::kCategorySize, call(msh, [strip, zoom](MakeupScene& m) {
                                    if (strip) m.SwitchScroll(*strip);
                                    if (zoom) m.Character_ZoomInOut(*zoom);
                                  }));
    a::image(b.object(), "Icon", categoryIconArt(cb.id), {0, 14}, L::kCategoryIcon).raycastTarget = false;
    b.object().add<ActiveTint>().target = strips.of(cb.id).object().handle();  // the category shown now
    auto& caption = a::label(b.object(), "Caption", cb.caption, {0, -L::kCategorySize.y / 2 + 26},
                             {L::kCategorySize.x + 30, 50}, 34);
    caption.outlineColor = Color::rgb(a::palette::kPlum);
    ++i;
  }
  a::button(*g.root, "PageUp", "dressup/arrow_left.svg", {-L::kArrowDx, L::kArrowY}, L::kArrowSize,
            call(msh, [isMakeup](MakeupScene& m) {
              if (isMakeup) m.SideGridUp_Makeup();
              else m.SideGridUp_Accessories();
            }));
  a::button(*g.root, "PageDown", "dressup/arrow_right.svg", {L::kArrowDx, L::kArrowY}, L::kArrowSize,
            call(msh, [isMakeup](MakeupScene& m) {
              if (isMakeup) m.SideGridDown_Makeup();
              else m.SideGridDown_Accessories();
            }));
}

// The side grids, wardrobe shown and makeup hidden, with their buttons and the switch between them.
Grids buildGrids(SceneObject& canvas, MakeupScene& ms, engine::Handle<MakeupScene> msh, const Strips& strips,
                 const Zooms& zooms) {
  Grids g;
  auto& grids = a::place(canvas, "GridContainer", L::kGridIn, L::kGridSize);
  ms.GridContainer = grids.handle();
  g.container = &grids;
  const char* wardrobePages[3] = {"Buttons_1_3_Accessories", "Buttons_4_6_Accessories", "Buttons_7_8_Accessories"};
  const char* makeupPages[3] = {"Buttons_1_3_Makeup", "Buttons_4_6_Makeup", "Buttons_7_8_Makeup"};
  g.wardrobe = sideGrid(grids, "AccessoriesGrid", wardrobePages, "Makeup");
  g.makeup = sideGrid(grids, "MakeupGrid", makeupPages, "Wardrobe");
  g.makeup.root->setActive(false);
  ms.AccessoriesGrid = g.wardrobe.root->handle();
  ms.MakeupGrid = g.makeup.root->handle();
  ms.Buttons_1_3_Accessories = g.wardrobe.pages[0]->handle();
  ms.Buttons_4_6_Accessories = g.wardrobe.pages[1]->handle();
  ms.Buttons_7_8_Accessories = g.wardrobe.pages[2]->handle();
  ms.Buttons_1_3_Makeup = g.makeup.pages[0]->handle();
  ms.Buttons_4_6_Makeup = g.makeup.pages[1]->handle();
  ms.Buttons_7_8_Makeup = g.makeup.pages[2]->handle();

  categoryButtons(g.wardrobe, kWardrobeButtons, false, zooms.body, strips, msh);
  categoryButtons(g.makeup, kMakeupButtons, true, zooms.face, strips, msh);

  // Switching grids also brings that grid's first strip and zoom; the wardrobe switch is also
  // what the preview-back button presses to put the whole screen back.
  engine::Handle<SceneObject> wardrobeRoot = g.wardrobe.root->handle(), makeupRoot = g.makeup.root->handle();
  engine::Handle<engine::ScrollView> firstWardrobe = strips.of(kWardrobeButtons[0].id).handleAs<engine::ScrollView>();
  engine::Handle<engine::ScrollView> firstMakeup = strips.of(kMakeupButtons[0].id).handleAs<engine::ScrollView>();
  g.makeup.switchButton->addListener(call(msh, [wardrobeRoot, firstWardrobe, body = zooms.body](MakeupScene& m) {
    if (wardrobeRoot) m.SwitchSideGrid(*wardrobeRoot);
    if (firstWardrobe) m.SwitchScroll(*firstWardrobe);
    if (body) m.Character_ZoomInOut(*body);
  }));
  g.wardrobe.switchButton->addListener(call(msh, [makeupRoot, firstMakeup, face = zooms.face](MakeupScene& m) {
    if (makeupRoot) m.SwitchSideGrid(*makeupRoot);
    if (firstMakeup) m.SwitchScroll(*firstMakeup);
    if (face) m.Character_ZoomInOut(*face);
  }));
  return g;
}

struct TopRow {
  engine::Button* previewBack = nullptr;
  SceneObject* gems = nullptr;
  ThemeCard* theme = nullptr;
};

// Home and preview at the left, the player's name, the gem counter at the right, and the theme
// card under the preview button.
TopRow buildTopRow(SceneObject& canvas, MakeupScene& ms, engine::Handle<MakeupScene> msh, const Zooms& zooms,
                   const Grids& grids, const LevelInfo& match) {
  TopRow t;
  auto& home = a::button(canvas, "HomeBack", "dressup/button_home.svg", {L::kPreviewInX, L::kTopRowY}, L::kRoundButton,
                         call(msh, [](MakeupScene& m) { m.Click_Home(); }));
  ms.HomeBack = home.object().handle();
  auto& preview = a::button(canvas, "BtnPreview", "dressup/button_preview.svg", {L::kPreviewInX, L::kPreviewRowY},
                            L::kRoundButton, call(msh, [previewZoom = zooms.preview](MakeupScene& m) {
                              if (previewZoom) m.Click_Preview(*previewZoom);
                            }));
  ms.BtnPreview = preview.object().handle();
  engine::Handle<engine::Button> backToWardrobe = grids.makeup.switchButton->handleAs<engine::Button>();
  auto& previewBack = a::button(canvas, "BtnPreviewBack", "dressup/button_back.svg", {L::kPreviewOutX, L::kTopRowY},
                                L::kRoundButton, call(msh, [backToWardrobe](MakeupScene& m) {
                                  if (backToWardrobe) m.Click_PreviewBack(*backToWardrobe);
                                }));
  ms.BtnPreviewBack = previewBack.object().handle();
  t.previewBack = &previewBack;

  auto& plate =
      a::image(canvas, "PlayerNamePlate", "versus/name_plate.svg", {L::kPlayerPlateX, L::kTopRowY}, L::kNamePlate)
          .object();
  a::label(plate, "PlayerName", match.PlayerName, {0, 4}, {340, 90}, 54).outlineColor = Color::rgb(a::palette::kPlum);

  auto& gems = a::image(canvas, "Gems", "ui/gem_counter.svg", {L::kGemsInX, L::kTopRowY}, L::kGemCounter).object();
  a::image(gems, "GemIcon", "ui/gem.svg", {-95, 4}, {90, 90}).raycastTarget = false;
  // "Text": the judging's reward counts up on the same label.
  ms.txt_gems = a::label(gems, "Text", "0", {35, 2}, {160, 90}, 54).handleAs<engine::Text>();
  ms.Gems = gems.handle();
  t.gems = &gems;

  // The match's theme stays in sight while the player dresses for it, and through the judging.
  auto& themeCard =
      a::image(canvas, "ThemeCard", "dressup/theme_card.svg", L::kThemeCardAt, L::kThemeCardSize).object();
  a::label(themeCard, "Heading", "Theme", {0, 80}, {170, 40}, 30, Color::rgb(a::palette::kPink));
  auto& themePicture = a::image(themeCard, "Picture", "", {0, 10}, L::kThemePictureSize);
  themePicture.raycastTarget = false;
  auto& themeTitle = a::title(themeCard, "Title", "", {0, -72}, {180, 50}, 34, Color::rgb(a::palette::kPlum));
  auto& theme = themeCard.add<ThemeCard>();
  theme.picture = themePicture.handleAs<engine::Image>();
  theme.title = themeTitle.handleAs<engine::Text>();
  theme.themePictures = eventPictures();
  theme.themeTitles = themeTitles();
  theme.judgingPlace =
      marker(canvas, "ThemeCardJudgingPos", L::kThemeCardJudgingAt, L::kThemeCardJudgingScale).handle();
  t.theme = &theme;
  return t;
}

// The judging is started from here; its handler is added with the judging.
engine::Button& buildSubmit(SceneObject& canvas, MakeupScene& ms, engine::Handle<ThemeCard> theme) {
  auto& submit = a::button(canvas, "BtnSubmit", "dressup/button_submit.svg", {0, L::kSubmitY}, L::kSubmitSize, nullptr,
                           "SUBMIT", 72);
  if (auto* caption = submit.object().findChild("Label"))
    if (auto* text = caption->get<engine::Text>()) text->style.color = Color::rgb(a::palette::kDeepPlum);
  submit.object().setActive(false);
  ms.BtnSubmit = submit.object().handle();
  submit.addListener([theme] {
    if (theme) theme->toJudging();
    // The judging has a loop of its own.
    if (auto* sound = SoundManager::instance()) sound->changeTrack(judgingMusicClip());
  });
  return submit;
}

// The buy window, resting below the screen. It stops where the item strip stands; its panel rises
// above that point so the whole window shows on the screen.
void buildBuyWindow(SceneObject& canvas, MakeupScene& ms, engine::Handle<MakeupScene> msh) {
  auto& window = a::place(canvas, "BuyWindow", L::kScrollOut, L::kBuyWindowSize);
  ms.BuyWindow = window.handle();
  // A panel while it is up: the screen behind is dimmed and takes no press, and Back, Escape or
  // a tap beside the window slide it away. The dimmer is tall enough to cover the screen from
  // either resting place of the window.
  auto& dimmer = a::image(window, "Dimmer", "", {0, -L::kScrollIn.y}, {1080, 3840});
  dimmer.color = Color::rgb(a::palette::kDeepPlum, 0.45f);
  dimmer.object().add<engine::PanelDimmer>();
  auto& panel = window.add<engine::Panel>();
  panel.dimmer = dimmer.handleAs<engine::Image>();
  panel.inSeconds = MakeupScene::kBuyWindowSeconds;
  panel.outSeconds = MakeupScene::kBuyWindowSeconds;
  panel.onCloseRequest = call(msh, [](MakeupScene& m) { m.HideBuyWindow(); });
  window.setActive(false);
  a::image(window, "Panel", "dressup/buy_window.svg", {0, L::kBuyLift}, L::kBuyWindowSize);
  a::title(window, "Title", "Unlock this item", {0, L::kBuyLift + 160}, {640, 76}, 56);
  a::image(window, "Slot", "dressup/item_slot.svg", {-320, L::kBuyLift - 30}, {220, 220}).raycastTarget = false;
  a::image(window, "Item", "", {-320, L::kBuyLift - 30}, {180, 180}).raycastTarget = false;
  auto& gemsButton = a::button(window, "GemsButton", "ui/button_gold.svg", {0, L::kBuyLift - 16}, L::kBuyButton,
                               call(msh, [](MakeupScene& m) { m.ClickOnGemsToUnlock(); }));
  a::image(gemsButton.object(), "Gem", "ui/gem.svg", {-80, 4}, {76, 76}).raycastTarget = false;
  a::label(gemsButton.object(), "requiredGems", "0", {36, 4}, {180, 84}, 56);
  a::label(gemsButton.object(), "Forever", "for good", {0, -96}, {280, 50}, 34, Color::rgb(a::palette::kPlum));
  auto& videoButton = a::button(window, "videoButton", "ui/button_pink.svg", {310, L::kBuyLift - 16}, L::kBuyButton,
                                call(msh, [](MakeupScene& m) { m.ClickOnWatchVideo(); }), "Watch video", 38);
  a::label(videoButton.object(), "Duration", "15 minutes", {0, -96}, {280, 50}, 34, Color::rgb(a::palette::kPlum));
  auto& buyNote = a::label(window, "BuyNote", "", {0, L::kBuyLift - 178}, {900, 54}, 38, Color::rgb(a::palette::kPink));
  buyNote.object().setActive(false);
  ms.txt_BuyNote = buyNote.handleAs<engine::Text>();
  a::button(window, "Close", "ui/close_button.svg",
            {L::kBuyWindowSize.x / 2 - 56, L::kBuyLift + L::kBuyWindowSize.y / 2 - 50}, {100, 100},
            call(msh, [](MakeupScene& m) { m.HideBuyWindow(); }));
}

// The flourishes' templates: a sparkle where an item goes on, a burst on an unlocked slot.
void buildFlourishes(SceneObject& canvas, MakeupScene& ms) {
  auto& sparkle = a::image(canvas, "PutOnSparkle", "ui/sparkle.svg", {0, 0}, {130, 130});
  sparkle.raycastTarget = false;
  sparkle.object().setActive(false);
  ms.PutOnSparkle = sparkle.object().handle();
  auto& burst = a::image(canvas, "UnlockBurst", "competition/rays.svg", {0, 0}, {300, 300});
  burst.raycastTarget = false;
  burst.object().setActive(false);
  ms.UnlockBurst = burst.object().handle();
}

// The judging, on top of everything; it hides the opponent until its reveal and counts every
// item of both characters.
void linkJudging(const Base& base, const Figures& figures, engine::Button& submit, const TopRow& top) {
  MakeupScene& ms = *base.controller;
  CompetitionStageLinks links;
  links.player = figures.player;
  links.opponent = figures.opponent;
  links.submit = &submit;
  links.previewBack = top.previewBack;
  links.gems = top.gems;
  links.gemsInPos = ms.GemsInPos.get();
  links.background = base.background;
  links.leftPos = L::kLeftAt;
  links.rightPos = L::kRightAt;
  links.centerPos = L::kCenterAt;
  Competition& judging = buildCompetitionStage(*base.canvas, links);
  for (const auto& c : kCatalogueCategories) {
    for (auto& img : *ms.imagesOf(c.id)) judging.Player_AllItems_ForScore.push_back(img->object().handle());
    for (auto& img : *figures.opponentOutfit->imagesOf(c.id))
      judging.Opponent_AllItems_ForScore.push_back(img->object().handle());
  }
}

struct Layout {
  Base base;
  Figures figures;
  Strips strips;
  Grids grids;
  TopRow top;
  std::size_t ownParts = 0;  // the canvas's children before the judging's
};

Layout layOut(engine::Scene& scene) {
  const LevelInfo& match = MainScene::levelInfo;
  Layout l;
  l.base = buildBase(scene);
  SceneObject& canvas = *l.base.canvas;
  MakeupScene& ms = *l.base.controller;
  const auto msh = ms.handleAs<MakeupScene>();
  const Zooms zooms = placeMarkers(canvas, ms);
  l.figures = buildFigures(canvas, ms, match);
  l.strips = buildStrips(canvas, ms, msh);
  l.grids = buildGrids(canvas, ms, msh, l.strips, zooms);
  l.top = buildTopRow(canvas, ms, msh, zooms, l.grids, match);
  engine::Button& submit = buildSubmit(canvas, ms, l.top.theme->handleAs<ThemeCard>());
  buildBuyWindow(canvas, ms, msh);
  buildFlourishes(canvas, ms);
  l.ownParts = canvas.childCount();
  linkJudging(l.base, l.figures, submit, l.top);
  return l;
}

// The list in the order the pictures are wanted, each picture once.
class PictureList {
 public:
  void add(const engine::PreparedPicture& p) {
    if (!p.sprite) return;
    const Key key{p.sprite->path, p.size.x, p.size.y, p.sprite->rasterScale};
    if (std::find(seen_.begin(), seen_.end(), key) != seen_.end()) return;
    seen_.push_back(key);
    out_.push_back(p);
  }
  void add(const std::vector<engine::PreparedPicture>& list) {
    for (const auto& p : list) add(p);
  }
  std::vector<engine::PreparedPicture> take() { return std::move(out_); }

 private:
  using Key = std::tuple<std::string, float, float, float>;
  std::vector<Key> seen_;
  std::vector<engine::PreparedPicture> out_;
};

}  // namespace

void buildMakeupScene(engine::Scene& scene) { layOut(scene); }

std::vector<engine::PreparedPicture> makeupScenePictures(engine::Runtime& runtime) {
  // The screen itself, built to be read and never shown, so the list cannot drift from it.
  engine::Scene scene(runtime, std::string(kMakeupSceneName));
  const Layout l = layOut(scene);
  const SceneObject& canvas = *l.base.canvas;
  // The renderer makes them only while its budget allows, so the order is what the screen needs
  // soonest: the figures; the rest of the screen's own first frame, in drawing order, with the
  // theme the match drew (the card shows it from its start); the judging's pieces on that frame;
  // what the screen shows later (the other strips, the other grid pages); last the backgrounds it
  // may pick instead.
  PictureList list;
  list.add(engine::picturesBelow(*l.figures.player));
  list.add(engine::picturesBelow(*l.figures.opponent));
  for (std::size_t i = 0; i < l.ownParts; ++i) list.add(engine::picturesBelow(*canvas.child(i)));
  const int drawn = NewMatch::DrawnTheme;
  const auto& themes = l.top.theme->themePictures;
  if (const engine::Image* picture = l.top.theme->picture.get();
      picture && drawn >= 0 && drawn < static_cast<int>(themes.size()) && themes[static_cast<std::size_t>(drawn)]) {
    const Vec2 size = picture->object().size();
    list.add({engine::makeSprite(themes[static_cast<std::size_t>(drawn)]->path, size), size});
  }
  for (std::size_t i = l.ownParts; i < canvas.childCount(); ++i) list.add(engine::picturesBelow(*canvas.child(i)));
  list.add(engine::picturesOfAll(*l.strips.container));
  list.add(engine::picturesOfAll(*l.grids.container));
  for (const auto& bg : l.base.controller->AllBGSprite) list.add({bg, canvas.size()});
  return list.take();
}

}  // namespace game
