/*
 * Drives buttons through simulated pointer input and checks which handlers run, what ends up
 * selected and how the button is drawn. A test builds a scene, sends presses through a harness
 * click or through separate down, move and up calls, then reads the click log, the event system's
 * selection or the recorded fills. Drawing checks need a frame to have run after the state
 * changed, because they read the last recorded fill. Later tests cover handlers that destroy their
 * own button or scene, overlapping targets, group settings and several fingers at once.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

using engine::Button;
using engine::Color;
using engine::Scene;
using engine::SceneObject;
using engine::Vec2;
using ui_test::addButton;
using ui_test::place;
using Call = ui_test::RecordingRenderer::Call;

namespace {

class ButtonTest : public ui_test::UiTest {
 protected:
  // Buttons built with a pointer to this log add their own name on each click, so a test can check
  // both which buttons fired and in what order.
  std::vector<std::string> clicks;
  // Dereferences without a check, so the path must name a live object that has a Button. A
  // reference kept from here must not be used once that object is destroyed.
  Button& button(std::string_view path) { return *obj(path).get<Button>(); }
  // The colour the button's Image was drawn with in the last frame.
  Color drawnColor() {
    // The last fill is the button's only while nothing else is filled after it. With no fills at
    // all the result is fully transparent black, which fails a colour check instead of reading an
    // empty list.
    auto fills = renderer.of(Call::Fill);
    return fills.empty() ? Color{0, 0, 0, 0} : fills.back().color;
  }
};

TEST_F(ButtonTest, ClickRunsHandlersInOrderAndSelectsTheButton) {
  std::vector<int> order;
  build([&](Scene& s) { addButton(s.root(), "B", {540, 960}, {300, 120}); });
  Button& b = button("B");
  // The loop counter is captured by value, since the handlers run after the loop has ended; the
  // vector is shared by reference.
  for (int i = 1; i <= 3; ++i) b.addListener([&order, i] { order.push_back(i); });
  ASSERT_TRUE(h.click("B"));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(events().selected(), &obj("B"));
}

TEST_F(ButtonTest, PressAndReleaseMustLandOnTheSameButton) {
  build([&](Scene& s) {
    addButton(s.root(), "A", {300, 960}, {200, 120}, &clicks);
    addButton(s.root(), "B", {800, 960}, {200, 120}, &clicks);
  });
  const Vec2 a = centre(obj("A")), b = centre(obj("B"));
  // Three presses that must not count: from A to B, from B to empty space, and from empty space to
  // A.
  down(a);
  up(b);
  down(b);
  up({540, 300});  // released over nothing
  down({540, 300});
  up(a);
  EXPECT_TRUE(clicks.empty());
  down(a);
  // A is 200 wide, so 60 to the right of its centre is still inside its half width of 100.
  move(a + Vec2{60, 0});  // wandering on the button and back is still a click
  up(a);
  EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

TEST_F(ButtonTest, NonInteractableTakesNoPressAndLooksDimmed) {
  build([&](Scene& s) { addButton(s.root(), "B", {540, 960}, {300, 120}, &clicks); });
  Button& b = button("B");
  // A frame has to be drawn before there is a colour to read, and another after the flag changes.
  h.step();
  EXPECT_EQ(drawnColor(), (Color{0.9f, 0.5f, 0.7f, 1}));
  b.interactable = false;
  h.step();
  const Color dim = drawnColor();
  // The disabled colour multiplies the image's own: red is 0.9 times the tint's red, while alpha
  // is the tint's alone because the image's alpha is 1.
  EXPECT_FLOAT_EQ(dim.r, 0.9f * b.disabledColor.r);
  EXPECT_FLOAT_EQ(dim.a, b.disabledColor.a);
  h.click("B");
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(events().selected(), nullptr) << "a disabled button is not selected either";
  EXPECT_TRUE(events().isPointerOverUI()) << "it still catches the pointer";
  b.interactable = true;
  h.click("B");
  EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));
}

TEST_F(ButtonTest, PressSquashesAndReleaseSpringsBack) {
  build([&](Scene& s) { addButton(s.root(), "B", {540, 960}, {300, 120}, &clicks); });
  Button& b = button("B");
  auto width = [&] { return renderer.of(Call::Fill).back().rect.w; };
  down(centre(obj("B")));
  EXPECT_TRUE(b.isHeld());
  // Runs slightly past the squash time, so the width is read once the press animation has settled.
  h.advance(Button::kSquashSeconds + 0.02);
  const auto held = renderer.of(Call::Fill).back();
  EXPECT_FLOAT_EQ(held.rect.w, 300 * b.pressedScale) << "squashed while held";
  EXPECT_FLOAT_EQ(held.rect.x + held.rect.w / 2, 540) << "about its centre";
  // Red starts at 0.9, so staying above 0.81 means the pressed tint keeps more than nine tenths of
  // it.
  EXPECT_GT(held.color.r, 0.9f * 0.9f) << "a light tint, not a dark one";
  up(centre(obj("B")));
  EXPECT_FALSE(b.isHeld());
  // Both extremes start beyond any real width, so the first frame replaces them.
  float widest = 0, narrowest = 1e9f;
  for (int i = 0; i < 30; ++i) {
    h.step();
    widest = std::max(widest, width());
    narrowest = std::min(narrowest, width());
  }
  EXPECT_GT(widest, 300.5f) << "springs past its size";
  // The overshoot has to be visible but small: wider than 300.5 and under 318.
  EXPECT_LT(widest, 300 * 1.06f);
  EXPECT_GE(narrowest, 300 * b.pressedScale - 0.01f) << "never squashes further on release";
  EXPECT_FLOAT_EQ(width(), 300) << "at rest after the spring";
  EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));
}

TEST_F(ButtonTest, HandlerMayDestroyItsButtonOrItsScreen) {
  build([&](Scene& s) {
    auto& screen = place(s.root(), "Screen", {540, 960}, {1080, 1920});
    addButton(screen, "Self", {0, 200}, {300, 120});
    addButton(screen, "Whole", {0, -200}, {300, 120});
  });
  std::vector<std::string> ran;
  // Destroying the object inside its own handler only marks it: the next handler still runs, yet
  // the object can no longer be found once the click returns.
  button("Screen/Self").addListener([&] {
    obj("Screen/Self").destroy();
    ran.push_back("destroyed self");
  });
  button("Screen/Self").addListener([&] { ran.push_back("after"); });
  h.click("Screen/Self");
  EXPECT_EQ(ran, (std::vector<std::string>{"destroyed self", "after"})) << "destruction waits for the frame's end";
  EXPECT_EQ(h.find("Screen/Self"), nullptr);
  // Here the button goes down with its parent, and its remaining handler still runs.
  button("Screen/Whole").addListener([&] { obj("Screen").destroy(); });
  button("Screen/Whole").addListener([&] { ran.push_back("whole"); });
  h.click("Screen/Whole");
  EXPECT_EQ(h.find("Screen"), nullptr);
  EXPECT_EQ(ran.back(), "whole");
  EXPECT_EQ(events().selected(), nullptr) << "the selection dies with its object";
}

TEST_F(ButtonTest, HandlerMayLoadAScene) {
  h.runtime().registerScene("Next", [](Scene& s) { s.create("Marker"); });
  build([&](Scene& s) {
    addButton(s.root(), "Async", {540, 1200}, {300, 120});
    addButton(s.root(), "Now", {540, 700}, {300, 120});
  });
  int after = 0;
  button("Async").addListener([&] { h.runtime().loadScene("Next"); });
  button("Async").addListener([&] { ++after; });
  h.click("Async");
  EXPECT_EQ(after, 1) << "a deferred load lets the remaining handlers run";
  // The deferred load happens in later frames, so some must pass before the new scene's object can
  // be found.
  h.step(3);
  ASSERT_NE(h.find("Marker"), nullptr);

  build([&](Scene& s) { addButton(s.root(), "Now", {540, 700}, {300, 120}); });
  // Unlike the deferred load, this one tears down the button's scene while its handler list is
  // still being run.
  button("Now").addListener([&] { h.runtime().loadSceneNow("Next"); });
  button("Now").addListener([&] { ++after; });
  h.click("Now");
  // The counter carries over from the first half, so staying at 1 shows that the second handler
  // never ran.
  EXPECT_EQ(after, 1) << "handlers stop once their button has been taken down with its scene";
  EXPECT_NE(h.find("Marker"), nullptr);
}

TEST_F(ButtonTest, ListenerBoundToADestroyedOwnerIsSkipped) {
  build([&](Scene& s) {
    addButton(s.root(), "B", {540, 960}, {300, 120});
    s.create("Owner").add<engine::CanvasGroup>();
  });
  int ran = 0;
  // The listener is tied to a component on another object, so its life follows that owner and not
  // the button.
  button("B").addListener(*obj("Owner").get<engine::CanvasGroup>(), [&] { ++ran; });
  obj("Owner").destroy();
  // Lets the destruction finish before the click; the button itself stays alive and clickable.
  h.step();
  h.click("B");
  EXPECT_EQ(ran, 0);
}

TEST_F(ButtonTest, TopmostTargetWins) {
  // Later siblings, children and the survivors' scene draw over earlier ones; only active
  // raycast targets count.
  build([&](Scene& s) {
    addButton(s.root(), "Back", {540, 960}, {400, 400}, &clicks);
    auto& front = addButton(s.root(), "Front", {540, 960}, {300, 300}, &clicks);
    addButton(front, "Child", {0, 0}, {100, 100}, &clicks);
    auto& label = place(s.root(), "Label", {540, 960}, {400, 400});
    label.add<engine::Text>("not a target");
    auto& deco = place(s.root(), "Deco", {540, 960}, {400, 400});
    deco.add<engine::Image>().raycastTarget = false;
    addButton(s.root(), "Hidden", {540, 960}, {400, 400}, &clicks).setActive(false);
  });
  const Vec2 c{540, 960};
  // The three taps peel the stack by half widths of 50, 150 and 200: the centre hits Child, 120 to
  // the right misses Child but hits Front, and 180 to the right leaves only Back.
  tap(c);
  tap(c + Vec2{120, 0});
  tap(c + Vec2{180, 0});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Child", "Front", "Back"}));
  EXPECT_EQ(events().raycast(c), &obj("Front/Child"));

  // Added last and to the persistent scene, it covers the same centre point that Child won before.
  addButton(h.runtime().persistentScene().root(), "Overlay", {540, 960}, {100, 100}, &clicks);
  tap(c);
  EXPECT_EQ(clicks.back(), "Overlay");
}

TEST_F(ButtonTest, CanvasGroupPassesThroughOrDisablesItsControls) {
  build([&](Scene& s) {
    addButton(s.root(), "Below", {540, 960}, {300, 120}, &clicks);
    // Covers the whole area above Below, and its image would catch the press if the group did not
    // let it through.
    auto& glass = place(s.root(), "Glass", {540, 960}, {1080, 1920});
    glass.add<engine::Image>(nullptr, Color{0, 0, 0, 0.3f});
    glass.add<engine::CanvasGroup>().blocksRaycasts = false;
    auto& panel = place(s.root(), "Panel", {540, 400}, {600, 300});
    // Set on the parent only: Inner's own flag is untouched, yet it reports itself as not
    // interactable.
    panel.add<engine::CanvasGroup>().interactable = false;
    addButton(panel, "Inner", {0, 0}, {300, 120}, &clicks);
  });
  h.click("Below");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Below"})) << "a group that doesn't block lets the press through";
  Button& inner = button("Panel/Inner");
  EXPECT_FALSE(inner.isInteractable());
  h.click("Panel/Inner");
  EXPECT_EQ(clicks.size(), 1u);
  h.step();
  // Inner is the last thing filled, because its panel is the last sibling.
  EXPECT_FLOAT_EQ(renderer.of(Call::Fill).back().color.a, inner.disabledColor.a) << "and looks disabled";
  obj("Panel").get<engine::CanvasGroup>()->interactable = true;
  h.click("Panel/Inner");
  EXPECT_EQ(clicks.back(), "Inner");
}

TEST_F(ButtonTest, SelectAndClickRunsHandlersOnlyForAnActiveInteractableButton) {
  build([&](Scene& s) {
    addButton(s.root(), "A", {300, 960}, {200, 120}, &clicks);
    addButton(s.root(), "B", {800, 960}, {200, 120}, &clicks);
  });
  std::vector<SceneObject*> seen;
  button("B").addListener([&] { seen.push_back(events().selected()); });
  // Puts the selection on A first, so the handler seeing B proves that the selection moved before
  // it ran.
  h.click("A");
  EXPECT_TRUE(events().selectAndClick(button("B")));
  EXPECT_EQ(seen, (std::vector<SceneObject*>{&obj("B")})) << "selected before its handlers run";
  button("B").interactable = false;
  EXPECT_FALSE(events().selectAndClick(button("B")));
  // Restored so that the next refusal can only come from the object being inactive.
  button("B").interactable = true;
  obj("B").setActive(false);
  EXPECT_FALSE(events().selectAndClick(button("B")));
  EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));
}

TEST_F(ButtonTest, PressOnNothingClearsTheSelection) {
  build([&](Scene& s) {
    addButton(s.root(), "B", {540, 960}, {300, 120});
    place(s.root(), "Backdrop", {540, 300}, {1080, 300}).add<engine::Image>();
  });
  h.click("B");
  ASSERT_EQ(events().selected(), &obj("B"));
  tap({540, 300});  // a picture, not a control
  EXPECT_EQ(events().selected(), nullptr);
  // Selects B again directly, so the second tap, on empty space this time, has something to clear.
  events().setSelected(&obj("B"));
  tap({540, 1700});
  EXPECT_EQ(events().selected(), nullptr);
}

TEST_F(ButtonTest, PointerOverUiFollowsEachPointer) {
  build([&](Scene& s) { place(s.root(), "Panel", {540, 960}, {400, 400}).add<engine::Image>(); });
  EXPECT_FALSE(events().isPointerOverUI());
  move({540, 960});
  EXPECT_TRUE(events().isPointerOverUI());
  move({540, 100});
  EXPECT_FALSE(events().isPointerOverUI());
  // Pointer 1 lands inside the panel while pointer 0 is still where it was last moved, outside it.
  down({600, 1000}, 1);
  EXPECT_TRUE(events().isPointerOverUI(1));
  EXPECT_FALSE(events().isPointerOverUI(0));
  up({600, 1000}, 1);
  EXPECT_FALSE(events().isPointerOverUI(1)) << "a lifted finger is over nothing";
  move({540, 960});
  // No move or frame follows, so the answer can change only if the query looks at the scene again.
  obj("Panel").setActive(false);
  EXPECT_FALSE(events().isPointerOverUI()) << "asked afresh, not remembered";
}

TEST_F(ButtonTest, FingersAreTrackedApart) {
  build([&](Scene& s) {
    addButton(s.root(), "A", {300, 960}, {200, 120}, &clicks);
    addButton(s.root(), "B", {800, 960}, {200, 120}, &clicks);
  });
  const Vec2 a = centre(obj("A")), b = centre(obj("B"));
  // The presses overlap and end in reverse order. If the second finger's press replaced the first,
  // A's release would no longer count as a click.
  down(a, 0);
  down(b, 1);
  up(b, 1);
  up(a, 0);
  EXPECT_EQ(clicks, (std::vector<std::string>{"B", "A"}));
}

}  // namespace
