/*
 * Plays the spa screen, where clay is wiped off a face or painted back on, by sending pointer
 * events as a finger would. A press and its moves change the mask's pixels; the release updates
 * the meter and, when the face has come clean, sets off the celebration. Most tests read the mask,
 * the meter text and the sound counts. One draws through a real offscreen renderer and checks
 * colours on the picture. Scene coordinates have y running upward.
 */
#include <gtest/gtest.h>

#include "engine/platform/sdl/sdl_platform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/paintmask/varnel_masking.h"
#include "game/screens/main_scene.h"
#include "game/screens/spa_scene.h"
#include "tests/harness/harness.h"

using engine::InputEvent;
using engine::Vec2;
using game::EarsingMode;
using game::SpaScene;
using game::VarnelMasking;
using testing_harness::Harness;

namespace {

// Gives the harness a reader that decodes real picture files, so the spa works on the pixels of
// its actual art.
testing_harness::HarnessOptions withPictures() {
  testing_harness::HarnessOptions o;
  o.pictureReader = [](const engine::Assets& assets, const std::string& path, int width) {
    return engine::readPicture(assets, path, width);
  };
  return o;
}

// Enters the spa by way of the menu's button, as a player does, so each test also depends on that
// button and the scene load behind it.
class SpaTest : public ::testing::Test {
 protected:
  Harness h{withPictures()};
  void SetUp() override {
    ASSERT_TRUE(h.start("MainScene"));
    h.step(10);
    ASSERT_TRUE(h.click("Canvas/SpaButton"));
    // The mask exists only in the spa scene, so finding it means the load is done. The step after
    // it lets the new scene run its first frame.
    ASSERT_TRUE(h.runUntil([&] { return h.find("Canvas/FaceMask") != nullptr; }, 120));
    h.step();
  }
  SpaScene& spa() { return *h.find("Canvas")->get<SpaScene>(); }
  VarnelMasking& mask() { return *h.find("Canvas/FaceMask")->get<VarnelMasking>(); }
  std::string meter() { return h.find("Canvas/txt_Meter")->get<engine::Text>()->text; }
  engine::Rect face() { return h.find("Canvas/FaceMask")->worldRect(); }
  // Each event gets a frame of its own, so the strokes are handled one piece at a time. Pointer 0
  // is the first finger, the one that paints.
  void send(InputEvent::Type type, Vec2 at, int id = 0) {
    h.pointer(type, at, id);
    h.step();
  }
  // One stroke over the whole face, row by row, with the large brush.
  void scrubEverything() {
    ASSERT_TRUE(h.click("Canvas/Tray/BrushLarge"));
    const engine::Rect r = face();
    send(InputEvent::Type::PointerDown, {r.x + 2, r.y + 2});
    bool right = true;
    // The path snakes upward from the bottom edge: across, 30 up the side, then back the other
    // way. The rows are 30 apart and the brush is set to size 36. Staying 2 inside the edges keeps
    // every event on the face.
    for (float y = r.y + 2; y < r.y + r.h; y += 30) {
      send(InputEvent::Type::PointerMove, {right ? r.x + r.w - 2 : r.x + 2, y});
      // Held to 2 below the top edge, so the last climb can't leave the face.
      send(InputEvent::Type::PointerMove, {right ? r.x + r.w - 2 : r.x + 2, std::min(y + 30, r.y + r.h - 2)});
      right = !right;
    }
    // The stroke counts only once it is released, so the meter and the celebration wait for this
    // event.
    send(InputEvent::Type::PointerUp, {r.x + 2, r.y + r.h - 2});
  }
};

// Fixes the state the other tests start from: a full mask, the sponge chosen and no celebration
// yet.
TEST_F(SpaTest, TheMenuOpensTheSpaWithTheCharacterUnderAFullMask) {
  EXPECT_EQ(h.runtime().currentScene()->name(), "SpaScene");
  const auto& portraits = spa().AllCharacter;
  EXPECT_EQ(h.find("Canvas/Character")->get<engine::Image>()->sprite,
            portraits[static_cast<std::size_t>(game::MainScene::levelInfo.SelectedPlayer)]);
  EXPECT_EQ(meter(), "Mask 100%");
  EXPECT_EQ(mask().texWidth, 330);
  EXPECT_EQ(mask().texHeight, 400);
  EXPECT_EQ(mask().drawMode, EarsingMode::CustomBrush) << "the sponge is in hand";
  EXPECT_EQ(mask().customBrushWidth, 72);
  EXPECT_FALSE(h.find("Canvas/Celebration")->activeSelf());
}

// The meter's figure stands on the light wall above the bar, in dark text, so it reads whatever
// colour the bar has reached.
TEST_F(SpaTest, TheMeterFigureIsDarkTextClearOfTheBar) {
  const engine::SceneObject& label = *h.find("Canvas/txt_Meter");
  const engine::Rect text = label.worldRect(), bar = h.find("Canvas/Meter")->worldRect();
  // With y upward, the text box's y is its lower edge and the bar's y plus height is its upper
  // one, so this rules out any overlap.
  EXPECT_GE(text.y, bar.y + bar.h) << "the figure's box ends above the bar";
  const engine::Color c = label.get<engine::Text>()->style.color;
  // Weighs the channels by how bright each looks. The weights add up to 1, so black gives 0 and
  // white gives 1, and a limit of 0.2 admits only dark colours.
  const float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
  EXPECT_LT(luminance, 0.2f) << "dark text on the light wall";
}

TEST_F(SpaTest, WipingLowersTheMeterOnReleaseAndAlwaysLogsTheReport) {
  const engine::Rect r = face();
  const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  send(InputEvent::Type::PointerDown, centre);
  // A drag of 120 to the right with the pointer still down, so the pixels may have changed while
  // the meter has not.
  send(InputEvent::Type::PointerMove, centre + Vec2{120, 0});
  EXPECT_EQ(meter(), "Mask 100%") << "the meter moves on release";
  send(InputEvent::Type::PointerUp, centre + Vec2{120, 0});
  EXPECT_LT(spa().maskLeft(), 100.0f);
  // Bounds the effect of one short wipe from both sides: it must take some clay off, but not half
  // the face.
  EXPECT_GT(spa().maskLeft(), 50.0f);
  EXPECT_NE(meter(), "Mask 100%");
  EXPECT_TRUE(h.log().contains(engine::LogLevel::Info, "precentageDone % = "));
}

TEST_F(SpaTest, ACleanFaceIsCelebratedOnceWithASound) {
  scrubEverything();
  // The stroke may leave a trace behind. Less than 2 still counts as clean, and the meter must
  // then read a plain 0%, not the remainder.
  EXPECT_LT(mask().Coverage(), 2.0f);
  EXPECT_EQ(meter(), "Mask 0%");
  EXPECT_TRUE(h.find("Canvas/Celebration")->activeSelf());
  EXPECT_EQ(h.sounds().count("get_reward"), 1u);
  h.advance(3);
  EXPECT_FALSE(h.find("Canvas/Celebration")->activeSelf());
  const engine::Rect r = face();
  // A touch on a face already clean sends another release through the same check, which must not
  // play the sound a second time.
  send(InputEvent::Type::PointerDown, {r.x + 20, r.y + 20});
  send(InputEvent::Type::PointerUp, {r.x + 20, r.y + 20});
  EXPECT_EQ(h.sounds().count("get_reward"), 1u) << "a face already clean is not celebrated again";

  ASSERT_TRUE(h.click("Canvas/ClearButton"));
  EXPECT_EQ(meter(), "Mask 100%");
  // Compared pixel by pixel with the stored full mask, since a rounded 100% could hide small gaps.
  EXPECT_EQ(mask().pixels, mask().clearPixels);
}

// The same strokes work in both modes and only the alpha they write differs: 0 removes clay and
// 255 lays it down. Switching to painting back empties the mask first, so there is a bare face to
// cover.
TEST_F(SpaTest, PaintingBackStartsFromACleanFaceAndAddsClay) {
  ASSERT_TRUE(h.click("Canvas/PaintBackButton"));
  EXPECT_TRUE(spa().isPaintingBack());
  EXPECT_EQ(mask().paintAlphaValue, 255);
  EXPECT_EQ(mask().Coverage(), 0.0f);
  EXPECT_EQ(meter(), "Mask 0%");
  EXPECT_EQ(h.find("Canvas/PaintBackButton/Label")->get<engine::Text>()->text, "Wipe Off");
  const engine::Rect r = face();
  send(InputEvent::Type::PointerDown, {r.x + r.w / 2, r.y + r.h / 2});
  send(InputEvent::Type::PointerUp, {r.x + r.w / 2, r.y + r.h / 2});
  EXPECT_GT(spa().maskLeft(), 0.0f);
  // The mask does pass through zero coverage on the way into this mode, so the celebration can't
  // depend on coverage alone.
  EXPECT_EQ(h.sounds().count("get_reward"), 0u) << "a face covered again is not a clean one";
  ASSERT_TRUE(h.click("Canvas/PaintBackButton"));
  EXPECT_FALSE(spa().isPaintingBack());
  EXPECT_EQ(mask().paintAlphaValue, 0);
}

// The round brushes use the default mode and differ in size, while the sponge has a mode of its
// own, so going back to it must change the mode and not just a number.
TEST_F(SpaTest, ToolsSetTheBrushAndADragFromAToolPaintsNothing) {
  ASSERT_TRUE(h.click("Canvas/Tray/BrushSmall"));
  EXPECT_EQ(mask().drawMode, EarsingMode::Default);
  EXPECT_EQ(mask().brushSize, 12);
  ASSERT_TRUE(h.click("Canvas/Tray/BrushMedium"));
  EXPECT_EQ(mask().brushSize, 22);
  ASSERT_TRUE(h.click("Canvas/Tray/BrushLarge"));
  EXPECT_EQ(mask().brushSize, 36);
  EXPECT_EQ(h.find("Canvas/Tray/ToolRing")->worldPosition(), h.find("Canvas/Tray/BrushLarge")->worldPosition());
  ASSERT_TRUE(h.click("Canvas/Tray/Sponge"));
  EXPECT_EQ(mask().drawMode, EarsingMode::CustomBrush);

  // A full copy of the pixels, so that even one painted pixel during the drag is noticed.
  const auto before = mask().pixels;
  const engine::Rect tool = h.find("Canvas/Tray/BrushLarge")->worldRect();
  const engine::Rect r = face();
  // The press lands on a tool and the moves then run up the middle of the face. Where the press
  // began decides whether a stroke paints, not what lies under the pointer later.
  send(InputEvent::Type::PointerDown, {tool.x + tool.w / 2, tool.y + tool.h / 2});
  for (float y = r.y + 10; y < r.y + r.h; y += 60) send(InputEvent::Type::PointerMove, {r.x + r.w / 2, y});
  send(InputEvent::Type::PointerUp, {r.x + r.w / 2, r.y + r.h - 10});
  EXPECT_EQ(mask().pixels, before);
}

// The events carry pointer id 1 and make a stroke that would paint with id 0, so the id is the
// only reason for the mask to stay the same.
TEST_F(SpaTest, ASecondFingerDoesNotPaint) {
  const auto before = mask().pixels;
  const engine::Rect r = face();
  send(InputEvent::Type::PointerDown, {r.x + 100, r.y + 100}, 1);
  send(InputEvent::Type::PointerMove, {r.x + 200, r.y + 100}, 1);
  send(InputEvent::Type::PointerUp, {r.x + 200, r.y + 100}, 1);
  EXPECT_EQ(mask().pixels, before);
}

TEST(SpaDrawing, TheClayShowsOverTheFaceUntilItIsWipedOff) {
  testing_harness::TempDir dir;
  engine::Assets assets(app::defaultAssetRoots({}));
  auto renderer = engine::createOffscreenRenderer(assets, {});
  ASSERT_NE(renderer, nullptr);
  auto options = withPictures();
  // The harness gets a bare pointer, so the renderer has to outlive it. Declaring the renderer
  // first ensures that, as locals are destroyed in reverse order.
  options.renderer = renderer.get();
  Harness h(options);
  ASSERT_TRUE(h.start("MainScene"));
  h.step(10);
  ASSERT_TRUE(h.click("Canvas/SpaButton"));
  ASSERT_TRUE(h.runUntil([&] { return h.find("Canvas/FaceMask") != nullptr; }, 120));
  const engine::Rect face = h.find("Canvas/FaceMask")->worldRect();
  // A cheek, clear of the eye and mouth holes.
  const Vec2 cheek{face.x + face.w * 0.3f, face.y + face.h * 0.35f};
  auto shoot = [&](const char* name) {
    const auto file = dir.path() / name;
    h.runtime().requestScreenshot(file);
    h.step();
    auto image = engine::readImageFile(file);
    EXPECT_TRUE(image.has_value());
    // Picture rows count from the top and scene y from the bottom, so the row is turned over: in a
    // picture 600 high, y = 100 is row 499.
    const auto p = image->at(static_cast<int>(cheek.x), image->height - 1 - static_cast<int>(cheek.y));
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const auto clay = shoot("clay.png");
  // Green must lead red by more than 20, so a near-neutral colour can't pass for clay. After the
  // wipe the order must flip, with red ahead.
  EXPECT_GT(clay[1], clay[0] + 20) << "green clay on the cheek";
  // A press and release without a move: one dab is enough to bare the point that is sampled.
  h.pointer(InputEvent::Type::PointerDown, cheek);
  h.step();
  h.pointer(InputEvent::Type::PointerUp, cheek);
  h.step();
  const auto skin = shoot("skin.png");
  EXPECT_GT(skin[0], skin[1]) << "the skin under it";
}

TEST_F(SpaTest, HomeGoesBackToTheMenuThroughTheLoadingScreen) {
  ASSERT_TRUE(h.click("Canvas/HomeButton"));
  // The loading screen fills its bar for four seconds before it loads the menu, hence the larger
  // limit.
  ASSERT_TRUE(h.runUntil([&] { return h.runtime().currentScene()->name() == "MainScene"; }, 60 * 8));
}

}  // namespace
