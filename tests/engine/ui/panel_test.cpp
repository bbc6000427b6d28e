/*
 * Opens and closes panels over a stage button and checks which panel is on top, who gets a press,
 * how the animation runs and when covered drawing is held. openPanel() activates a panel and puts
 * it on the stack; Escape or a press on the dimmer takes the top one off at once, while the object
 * stays active until its closing animation ends. The tests therefore advance time between steps to
 * look at a panel mid-way or at rest. The last two tests read the recorded draw calls to see
 * whether the content under a panel is frozen or live.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "tests/engine/ui/ui_test_support.h"

using engine::Image;
using engine::Panel;
using engine::Scene;
using engine::SceneObject;
using ui_test::addButton;
using ui_test::place;

namespace {

// A stage button under two panels: "Settings", and "Confirm" that opens over it.
class PanelTest : public ui_test::UiTest {
 protected:
  // Positions are relative to the parent's centre. With Screen centred on (540, 960), Stage lies
  // at y 360, the cards span x 240 to 840 and y 660 to 1260, and their Ok buttons lie at y 760.
  // The tap points in the tests depend on these numbers.
  void SetUp() override {
    build([&](Scene& s) {
      auto& screen = place(s.root(), "Screen", {540, 960}, {1080, 1920});
      addButton(screen, "Stage", {0, -600}, {300, 120}, &clicks);
      for (const char* name : {"Settings", "Confirm"}) {
        auto& root = place(screen, name, {0, 0}, {1080, 1920});
        root.setActive(false);
        auto& dimmer = place(root, "Dimmer", {0, 0}, {1080, 1920}).add<Image>();
        dimmer.color = {0, 0, 0, 0.6f};
        dimmer.object().add<engine::PanelDimmer>();
        auto& card = place(root, "Card", {0, 0}, {600, 600});
        card.add<Image>();
        addButton(card, "Ok", {0, -200}, {300, 120}, &clicks);
        auto& p = root.add<Panel>();
        p.content = card.handle();
        p.dimmer = dimmer.handleAs<Image>();
      }
    });
  }
  Panel& panel(const char* name) { return *obj(std::string("Screen/") + name).get<Panel>(); }
  // Stays true while a panel shrinks away, as it is deactivated when the closing animation ends;
  // isClosing() tells the two states apart.
  bool open(const char* name) { return obj(std::string("Screen/") + name).activeSelf(); }
  std::vector<std::string> clicks;
};

TEST_F(PanelTest, EscapeAndTheDimmerCloseTheTopPanelAnimatedOut) {
  engine::openPanel(obj("Screen/Settings"));
  h.advance(0.5);
  engine::openPanel(obj("Screen/Confirm"));
  h.advance(0.5);
  EXPECT_EQ(events().panels().top(), &panel("Confirm"));
  EXPECT_EQ(events().panels().size(), 2u);

  key(engine::Key::Escape);
  EXPECT_TRUE(panel("Confirm").isClosing());
  EXPECT_TRUE(open("Confirm")) << "it leaves as it came, not at once";
  EXPECT_EQ(events().panels().top(), &panel("Settings")) << "the next Escape goes to the one below";
  const float mid = obj("Screen/Confirm/Card").localScale().x;
  EXPECT_LT(mid, 1.1f);
  // The extra 0.05 seconds puts the check safely past the end of the animation.
  h.advance(panel("Confirm").outSeconds + 0.05);
  EXPECT_FALSE(open("Confirm"));
  EXPECT_TRUE(open("Settings")) << "only the top one";
  EXPECT_EQ(obj("Screen/Confirm/Card").localScale().x, 1) << "left as authored for the next opening";

  tap({100, 1800});  // the dimmer, outside the card
  h.advance(panel("Settings").outSeconds + 0.05);
  EXPECT_FALSE(open("Settings"));
  EXPECT_EQ(events().panels().top(), nullptr);
  key(engine::Key::Escape);  // nothing open: nothing happens
  EXPECT_TRUE(clicks.empty());
}

TEST_F(PanelTest, OpenedAgainWhileItShrinksAwayItComesBackAndStays) {
  engine::openPanel(obj("Screen/Settings"));
  h.advance(0.5);
  key(engine::Key::Escape);
  // Two more frames leave the close under way. After the reopening, a full second gives a close
  // that was not cancelled the time to show itself by deactivating the panel.
  h.step(2);
  ASSERT_TRUE(panel("Settings").isClosing());
  engine::openPanel(obj("Screen/Settings"));
  EXPECT_FALSE(panel("Settings").isClosing());
  h.advance(1.0);
  EXPECT_TRUE(open("Settings")) << "the close that was running does not take it away after all";
  EXPECT_EQ(events().panels().top(), &panel("Settings"));
  EXPECT_FLOAT_EQ(obj("Screen/Settings/Card").localScale().x, 1);
}

TEST_F(PanelTest, OpeningGrowsTheContentAndFadesTheDimmerIn) {
  engine::openPanel(obj("Screen/Settings"));
  h.step();
  // One frame in, the card is under half its size and the dimmer fainter than authored. Both must
  // land on the authored values, 1 and 0.6, not merely near them.
  EXPECT_LT(obj("Screen/Settings/Card").localScale().x, 0.5f);
  EXPECT_LT(obj("Screen/Settings/Dimmer").get<Image>()->color.a, 0.6f);
  h.advance(panel("Settings").inSeconds + 0.05);
  EXPECT_FLOAT_EQ(obj("Screen/Settings/Card").localScale().x, 1);
  EXPECT_FLOAT_EQ(obj("Screen/Settings/Dimmer").get<Image>()->color.a, 0.6f);
}

TEST_F(PanelTest, WhatAPanelCoversTakesNoPress) {
  // The last sibling is in front, so Stage would get the press unless opening moves the panel to
  // the end again.
  obj("Screen/Stage").setAsLastSibling();
  obj("Screen/Settings/Dimmer").get<Image>()->raycastTarget = false;  // a see-through panel covers too
  engine::openPanel(obj("Screen/Settings"));
  EXPECT_EQ(obj("Screen").child(obj("Screen").childCount() - 1), &obj("Screen/Settings")) << "opened in front";
  h.advance(0.5);
  h.click("Screen/Stage");
  EXPECT_TRUE(clicks.empty()) << "covered by the open panel";
  h.click("Screen/Settings/Card/Ok");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
  // One step after close() the panel is still animating, so Ok is there to be pressed but must not
  // add a second click. Half a second later the panel is gone and Stage can be pressed.
  panel("Settings").close();
  h.step();
  h.click("Screen/Settings/Card/Ok");
  EXPECT_EQ(clicks.size(), 1u) << "a panel on its way out takes nothing";
  h.advance(0.5);
  h.click("Screen/Stage");
  EXPECT_EQ(clicks.back(), "Stage");
}

TEST_F(PanelTest, CloseRequestCanBeTakenOver) {
  int asked = 0;
  // The handler takes the place of closing: Escape and the dimmer call it once each, and the panel
  // stays open because the handler does not close it.
  panel("Settings").onCloseRequest = [&] { ++asked; };
  engine::openPanel(obj("Screen/Settings"));
  h.advance(0.5);
  key(engine::Key::Escape);
  tap({100, 1800});
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(open("Settings"));
}

TEST(TouchArea, SmallControlsAreHitWithinTheSmallestThumbSquare) {
  struct Case {
    engine::Vec2 offset;
    bool hits;
  };
  // The button reaches 30 from its centre, yet 65 must hit and 75 must miss, so the touch area's
  // half side lies between the two. The corner (65, 65) is about 92 away and shows that the area
  // is square, not round.
  const Case cases[] = {{{0, 0}, true},   {{65, 0}, true},  {{0, -65}, true},
                        {{65, 65}, true}, {{75, 0}, false}, {{0, 75}, false}};
  for (const Case& c : cases) {
    testing_harness::Harness h;
    h.runtime().registerScene("T", [](Scene& s) {
      addButton(s.root(), "Close", {540, 960}, {60, 60});
      place(s.root(), "Label", {540, 1200}, {60, 60}).add<Image>();  // a picture, not a control
    });
    ASSERT_TRUE(h.start("T"));
    h.step();
    auto& events = h.context().events();
    SceneObject* hit = events.raycast(engine::Vec2{540, 960} + c.offset);
    EXPECT_EQ(hit == h.find("Close"), c.hits) << c.offset.x << "," << c.offset.y;
    // 65 lies outside the picture's half width of 30, and Label is 240 above the button, out of
    // reach of its touch area.
    EXPECT_EQ(events.raycast({540 + 65, 1200}), nullptr) << "pictures keep their own size";
  }
}

}  // namespace

namespace {

// The stage button's plain rectangle is the first thing a frame draws.
engine::Rect stageDrawn(const ui_test::RecordingRenderer& r) {
  return r.calls.empty() ? engine::Rect{} : r.calls.front().rect;
}

}  // namespace

TEST_F(PanelTest, WhatAnOpenPanelCoversIsHeldStillWhileItsOwnContentMoves) {
  SceneObject& stage = obj("Screen/Stage");
  engine::openPanel(obj("Screen/Settings"));
  h.step();
  const engine::Rect held = stageDrawn(renderer);
  EXPECT_GT(h.runtime().heldDrawCalls(), 0u);
  const float growing = obj("Screen/Settings/Card").localScale().x;
  // Moves the button's centre from x 540 to 340 in the scene, a change that must not show in the
  // drawn rectangle while it is held.
  stage.setAnchoredPosition(engine::Vec2{-200, -600});
  h.step(3);
  EXPECT_EQ(stageDrawn(renderer), held) << "what the panel covers stays as it was when it opened";
  EXPECT_NE(obj("Screen/Settings/Card").localScale().x, growing) << "while the panel itself grows in";

  // A press may change what lies under the panel: it is drawn afresh once, then held again.
  tap({540, 1100});  // on the card, away from its button
  EXPECT_NE(stageDrawn(renderer), held);
  const engine::Rect moved = stageDrawn(renderer);
  // A second move shows that the hold was renewed: the press let the first one through, and this
  // one must stay unseen until Escape.
  stage.setAnchoredPosition(engine::Vec2{200, -600});
  h.step(2);
  EXPECT_EQ(stageDrawn(renderer), moved);

  key(engine::Key::Escape);
  EXPECT_NE(stageDrawn(renderer), moved) << "what it uncovers comes back to life as it shrinks away";
  h.advance(panel("Settings").outSeconds + 0.05);
  EXPECT_EQ(h.runtime().heldDrawCalls(), 0u);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(PanelTest, APanelClosingUnderOneOpeningIsDrawnShrinkingNotHeldMidWay) {
  engine::openPanel(obj("Screen/Settings"));
  h.advance(0.5);
  // Settings starts to close just before Confirm opens over it, so it is both covered and moving.
  // Holding it would freeze the card part-way.
  key(engine::Key::Escape);
  engine::openPanel(obj("Screen/Confirm"));
  std::vector<float> cardWidths;
  for (int i = 0; i < 6; ++i) {
    h.step();
    // The settings card is the first rectangle drawn 600 wide at its scale (its dimmer is full width).
    for (const auto& c : renderer.calls)
      if (c.kind == ui_test::RecordingRenderer::Call::Fill && c.rect.w < 1000 && c.rect.w > 300) {
        // Takes one width per frame, from the first match in draw order. The bounds leave out the
        // stage button, 300 wide, and the dimmers, 1080 wide; a card shrunk to 300 or less no
        // longer counts.
        cardWidths.push_back(c.rect.w);
        break;
      }
  }
  // Three samples or more keep the first and last at least two frames apart, so that comparing
  // them shows movement.
  ASSERT_GE(cardWidths.size(), 3u);
  EXPECT_NE(cardWidths.front(), cardWidths.back()) << "the settings card moves frame by frame under the new panel";
  h.advance(1);
  EXPECT_FALSE(open("Settings"));
  EXPECT_GT(h.runtime().heldDrawCalls(), 0u) << "once it is gone, what lies under the new panel is held";
}
