/*
 * Checks which drag callbacks reach a PointerHandler and with what deltas. A probe component
 * writes each callback into a list owned by the fixture, while down, move and up each send one
 * pointer event and run one frame. The tests then compare the whole list, so a missing, extra or
 * misplaced callback fails. The canvas test sends no events and looks at scale factors and root
 * lookup.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "tests/engine/ui/ui_test_support.h"

using engine::PointerEventData;
using engine::Scene;
using engine::Vec2;
using ui_test::place;

namespace {

struct Recorded {
  std::string what;
  Vec2 delta, pixelDelta;
};

// Takes drags and records what arrives.
struct DragProbe : engine::ComponentOf<DragProbe>, engine::PointerHandler {
  ENGINE_COMPONENT(DragProbe)
  explicit DragProbe(std::vector<Recorded>* out) : out(out) {}
  // Points at the fixture's list, so the records can still be read after the probe's object is
  // destroyed.
  std::vector<Recorded>* out;
  bool takesDrag() const override { return true; }
  void note(const char* what, const PointerEventData& e) { out->push_back({what, e.delta, e.pixelDelta}); }
  void onInitializeDrag(const PointerEventData& e) override { note("init", e); }
  void onBeginDrag(const PointerEventData& e) override { note("begin", e); }
  void onDrag(const PointerEventData& e) override { note("drag", e); }
  void onEndDrag(const PointerEventData& e) override { note("end", e); }
};

class PointerHandlerTest : public ui_test::UiTest {
 protected:
  std::vector<Recorded> got;
  std::vector<std::string> whats() {
    std::vector<std::string> w;
    for (auto& r : got) w.push_back(r.what);
    return w;
  }
};

TEST_F(PointerHandlerTest, DragDeltasComeInDesignUnitsAndWindowPixels) {
  h.platform().setPixelsPerUnit(2);
  build([&](Scene& s) {
    auto& canvas = place(s.root(), "Canvas", {540, 960}, {1080, 1920});
    canvas.add<engine::Canvas>();
    // Canvas has a parent, so this is an offset from its centre: the panel covers x 240 to 840 and
    // y 660 to 1260, and the pointer stays inside it throughout.
    auto& panel = place(canvas, "Panel", {0, 0}, {600, 600});
    panel.add<engine::Image>();
    panel.add<DragProbe>(&got);
  });
  EXPECT_FLOAT_EQ(engine::Canvas::rootCanvasOf(obj("Canvas/Panel"))->scaleFactor(), 2);
  down({500, 900});
  move({510, 900});  // under the threshold: nothing yet
  // 50 across and 30 up from the press at (500, 900). The 10 units of the earlier move are part of
  // this first delta.
  move({550, 930});
  move({560, 920});
  up({560, 920});
  ASSERT_EQ(whats(), (std::vector<std::string>{"init", "begin", "drag", "drag", "end"}));
  EXPECT_EQ(got[2].delta, (Vec2{50, 30})) << "the first drag carries the whole way from the press";
  // Two pixels make one design unit here, so 50 x 30 units become 100 x 60 pixels.
  EXPECT_EQ(got[2].pixelDelta, (Vec2{100, 60})) << "pixels point up like design space";
  EXPECT_EQ(got[3].delta, (Vec2{10, -10}));
  EXPECT_EQ(got[3].pixelDelta, (Vec2{20, -20}));
}

TEST_F(PointerHandlerTest, CanvasScaleAndRoot) {
  build([&](Scene& s) {
    auto& outer = place(s.root(), "Outer", {540, 960}, {1080, 1920});
    // The override holds for this canvas and is not handed down: Inner, nested in it, still
    // reports 1, although the root canvas of Leaf is Outer.
    outer.add<engine::Canvas>().overrideScale = 3;
    auto& inner = place(outer, "Inner", {0, 0}, {500, 500});
    inner.add<engine::Canvas>();
    place(inner, "Leaf", {0, 0}, {10, 10});
    place(s.root(), "Loose", {0, 0}, {10, 10});
  });
  EXPECT_EQ(engine::Canvas::rootCanvasOf(obj("Outer/Inner/Leaf")), obj("Outer").get<engine::Canvas>());
  EXPECT_EQ(engine::Canvas::rootCanvasOf(obj("Loose")), nullptr);
  EXPECT_FLOAT_EQ(obj("Outer").get<engine::Canvas>()->scaleFactor(), 3);
  EXPECT_FLOAT_EQ(obj("Outer/Inner").get<engine::Canvas>()->scaleFactor(), 1) << "the platform's, headless 1";
}

TEST_F(PointerHandlerTest, DragOnAButtonThatIsAlsoDraggableStillClicks) {
  // Press and drag go to the same object: the press is not cancelled.
  std::vector<std::string> clicks;
  build([&](Scene& s) {
    auto& b = ui_test::addButton(s.root(), "Both", {540, 960}, {300, 300}, &clicks);
    b.add<DragProbe>(&got);
  });
  down({540, 960});
  // 60 units to the right is far enough to start a drag yet inside the button, whose right edge is
  // at 690, so the release still lands on it.
  move({600, 960});
  up({600, 960});
  EXPECT_EQ(whats(), (std::vector<std::string>{"init", "begin", "drag", "end"}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Both"}));
}

TEST_F(PointerHandlerTest, HandlerDestroyedMidDragGetsNoMore) {
  build([&](Scene& s) {
    auto& panel = place(s.root(), "Panel", {540, 960}, {600, 600});
    panel.add<engine::Image>();
    panel.add<DragProbe>(&got);
  });
  down({540, 960});
  move({600, 960});
  // The drag has begun and the pointer is still down. The later move and release must add neither
  // a drag nor an end.
  obj("Panel").destroy();
  h.step();
  move({650, 960});
  up({650, 960});
  EXPECT_EQ(whats(), (std::vector<std::string>{"init", "begin", "drag"}));
}

}  // namespace
