/*
 * Renders real controls to an offscreen SDL surface, saves a screenshot, and checks pixel colours
 * at chosen points of the design space. Each test registers and starts a scene, takes a picture
 * through the fixture's shoot, and then either samples single points or counts the pixels that
 * differ from a background. Sample points lie a little inside or outside an expected edge, so
 * smoothing along the edge does not decide the result. The renderer may be null, so each test
 * asserts that it exists before using the harness.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <fmt/format.h>

#include "engine/platform/sdl/sdl_platform.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

using engine::Color;
using engine::Image;
using engine::Scene;
using ui_test::place;

namespace {

using Rgb = std::array<int, 3>;

Rgb at(const engine::RgbaImage& image, float x, float y) {  // design space, y up
  // Image rows run downwards, so y is flipped: in a 1920-high image, y 1600 is row 319. One unit
  // is taken as one pixel.
  const auto p = image.at(static_cast<int>(x), image.height - 1 - static_cast<int>(y));
  return {p[0], p[1], p[2]};
}
// Compares channel by channel; a single channel beyond the tolerance makes the colours differ.
bool near(Rgb a, Rgb b, int tolerance = 6) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  return true;
}
std::string str(Rgb c) { return fmt::format("({},{},{})", c[0], c[1], c[2]); }
// Counts pixels unlike the background, looking at every second one in both directions, so the
// result is about a quarter of the real number. The limits the tests compare with are in this
// reduced count.
int countInk(const engine::RgbaImage& image, engine::Rect area, Rgb background) {
  int n = 0;
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); y += 2)
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); x += 2)
      if (!near(at(image, static_cast<float>(x), static_cast<float>(y)), background, 10)) ++n;
  return n;
}

const Rgb kBlack{0, 0, 0}, kPink{0xe0, 0x30, 0x8c}, kYellow{0xff, 0xd0, 0x40}, kSlate{0x40, 0x40, 0x60};

// The controls drawn through SDL's offscreen renderer, read back from a screenshot.
class UiRenderTest : public ::testing::Test {
 protected:
  UiRenderTest()
      : assets({std::filesystem::path(__FILE__).parent_path() / "fixtures"}),
        offscreen(engine::createOffscreenRenderer(assets, {})),
        h(options()) {}
  // Called while h is being constructed, so it may use only members declared before h. The harness
  // gets a plain pointer; the fixture keeps ownership.
  testing_harness::HarnessOptions options() {
    testing_harness::HarnessOptions o;
    o.renderer = offscreen.get();
    return o;
  }
  // The request is carried out by the next step, so the file can be read only after it. Each call
  // steps the scene one frame and overwrites the previous picture.
  engine::RgbaImage shoot() {
    const auto file = h.dataDir() / "ui.png";
    h.runtime().requestScreenshot(file);
    h.step();
    // GLAM_UI_SHOT=<file> keeps a copy to look at.
    if (const char* keep = std::getenv("GLAM_UI_SHOT"))
      std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
    auto image = engine::readImageFile(file);
    // EXPECT, because ASSERT cannot be used in a function that returns a value. On failure the
    // caller gets an empty image.
    EXPECT_TRUE(image.has_value());
    return image.value_or(engine::RgbaImage{});
  }
  // The order of these three matters: the renderer is made from assets, and the harness takes the
  // renderer's pointer. They are destroyed in reverse, so the harness goes first.
  engine::Assets assets;
  std::unique_ptr<engine::Renderer> offscreen;
  testing_harness::Harness h;
};

TEST_F(UiRenderTest, FillTextAndClippedScrollView) {
  ASSERT_NE(offscreen, nullptr);
  h.runtime().registerScene("T", [](Scene& s) {
    auto& bar =
        place(s.root(), "Bar", {540, 1600}, {600, 200}).add<Image>(engine::makeSprite("art/two_tone.svg", {200, 100}));
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillAmount = 0.5f;
    auto& label =
        place(s.root(), "Label", {540, 1300}, {800, 150}).add<engine::Text>("Glam Duel", engine::TextStyle{96});
    label.style.bold = true;
    label.shadowColor = Color{0.3f, 0.1f, 0.3f, 1};
    auto& view = place(s.root(), "View", {540, 700}, {400, 400});
    view.add<Image>(nullptr, Color::rgb(0x404060));
    auto& scroll = view.add<engine::ScrollView>();
    auto& content = view.addChild("Content");
    content.setAnchor({0.5f, 1});
    content.setSize({300, 1200});
    content.setAnchoredPosition(engine::Vec2{0, -600});
    content.add<Image>(nullptr, Color::rgb(0xffd040));
    scroll.content = content.handle();
    auto& dim = ui_test::addButton(s.root(), "Dim", {540, 200}, {300, 120});
    dim.get<engine::Button>()->interactable = false;
    // White, so that the colour read back comes from the disabled tint alone.
    dim.get<Image>()->color = Color{1, 1, 1, 1};
  });
  ASSERT_TRUE(h.start("T"));
  const auto image = shoot();
  // The sample points below assume one pixel per design unit, which this width confirms.
  ASSERT_EQ(image.width, 1080);

  // Fill 0.5: the picture's left (pink) half fills the rectangle's left half; the right half stays empty.
  EXPECT_TRUE(near(at(image, 300, 1600), kPink)) << str(at(image, 300, 1600));
  EXPECT_TRUE(near(at(image, 530, 1600), kPink)) << str(at(image, 530, 1600));
  // The bar spans x 240 to 840, so half a fill ends at 540; 530 and 560 lie on either side of that
  // edge.
  EXPECT_TRUE(near(at(image, 560, 1600), kBlack)) << str(at(image, 560, 1600));
  EXPECT_EQ(countInk(image, {545, 1500, 300, 200}, kBlack), 0) << "no teal anywhere";

  EXPECT_GT(countInk(image, {140, 1225, 800, 150}, kBlack), 200) << "the label is drawn";
  // The label's box reaches down to 1225, so this strip below it must stay background.
  EXPECT_EQ(countInk(image, {140, 1100, 800, 100}, kBlack), 0) << "and stays in its box";

  // The scroll view: content covers the viewport's middle, its overhang below is clipped.
  EXPECT_TRUE(near(at(image, 540, 700), kYellow)) << str(at(image, 540, 700));
  // The viewport starts at x 340 and the 300-wide content at 390, so 360 falls between the two.
  EXPECT_TRUE(near(at(image, 360, 700), kSlate)) << "viewport backdrop beside the narrower content";
  // The viewport ends at y 500, while the content would go on down to -300 without the clip.
  EXPECT_TRUE(near(at(image, 540, 480), kBlack))
      << "content below the viewport is clipped: " << str(at(image, 540, 480));
  EXPECT_EQ(countInk(image, {300, 300, 480, 190}, kBlack), 0);

  // A non-interactable button is drawn at the disabled tint (0.78 grey at half opacity).
  const Rgb dim = at(image, 540, 200);
  // 0.78 x 255 x 0.5 is about 99 over the black background.
  EXPECT_TRUE(near(dim, {99, 99, 99}, 8)) << str(dim);
}

TEST_F(UiRenderTest, FieldsAndAnOpenDropdownDrawOverTheScreen) {
  ASSERT_NE(offscreen, nullptr);
  h.runtime().registerScene("T", [](Scene& s) {
    // Placed first, so the other controls are drawn over it.
    place(s.root(), "Backdrop", {540, 960}, {1080, 1920}).add<Image>(nullptr, Color::rgb(0xf4e8f0));
    auto& d = place(s.root(), "Subject", {540, 1500}, {700, 110});
    d.add<Image>(nullptr, Color::rgb(0xffffff));
    auto& dropdown = d.add<engine::Dropdown>();
    dropdown.options = {"-- Select Your Subject --", "Payments", "Ads", "Other"};
    place(d, "Label", {0, 0}, {640, 110})
        .add<engine::Text>("", engine::TextStyle{40, Color::rgb(0x302030), engine::TextAlign::Left});
    auto& mail = place(s.root(), "Mail", {540, 1200}, {700, 110});
    mail.add<Image>(nullptr, Color::rgb(0xffffff));
    mail.add<engine::InputField>().placeholder = "Your e-mail";
    auto& msg = place(s.root(), "Message", {540, 900}, {700, 300});
    msg.add<Image>(nullptr, Color::rgb(0xffffff));
    auto& field = msg.add<engine::InputField>();
    // Needed for the long message to break into lines; the top alignment then starts them at the
    // upper edge of the field.
    field.multiline = true;
    field.style.valign = engine::TextVAlign::Top;
    field.setTextWithoutNotify("Hello, the gems I bought have not arrived on my account yet, could you look?");
  });
  ASSERT_TRUE(h.start("T"));
  h.step();
  h.click("Subject");
  const auto image = shoot();
  // The open list hangs below the dropdown, over the e-mail field, first row in the chosen colour.
  EXPECT_TRUE(near(at(image, 800, 1390), {0xdb, 0xcc, 0xf2}, 8)) << str(at(image, 800, 1390));
  EXPECT_TRUE(near(at(image, 800, 1200), {0xff, 0xff, 0xff}, 8)) << str(at(image, 800, 1200));
  EXPECT_GT(countInk(image, {200, 1050, 680, 300}, {0xff, 0xff, 0xff}), 100) << "option labels";
  // The area lies 10 units inside the message box on each side, so the backdrop's colour is not
  // counted as ink.
  EXPECT_GT(countInk(image, {200, 760, 680, 280}, {0xff, 0xff, 0xff}), 300) << "the message wraps over lines";

  // The list hangs over the e-mail field, so it has to be closed before that field can be clicked
  // and seen.
  h.click("Backdrop");  // closes the list
  // Gives the field the focus, so this comes before the text event, which carries no target of its
  // own.
  h.click("Mail");
  engine::InputEvent typed;
  typed.type = engine::InputEvent::Type::TextInput;
  typed.text = "ava@example.org";
  h.platform().inject(typed);
  // No separate step is needed after the injection: the frame that shoot steps comes after it and
  // shows the text.
  const auto focused = shoot();
  EXPECT_GT(countInk(focused, {200, 1150, 680, 100}, {0xff, 0xff, 0xff}), 100) << "typed text in the e-mail field";
}

}  // namespace
