/*
 * Checks the life of scene objects and their components: the order of hooks, the tree, cloning and
 * world positions. A callback builds the scene when the harness starts it, and Recorder components
 * write their hooks into the fixture's log. take empties that log, so each expectation sees what
 * has happened since the one before. Some hooks run at once, as on activation, and others wait for
 * a step; the tests tell them apart by calling take before and after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/runtime.h"
#include "tests/harness/harness.h"

using engine::Scene;
using engine::SceneObject;
using testing_harness::Harness;

namespace {

// Records every hook with its object's name, so order across objects shows too.
struct Recorder : engine::ComponentOf<Recorder> {
  ENGINE_COMPONENT(Recorder)
  explicit Recorder(std::vector<std::string>* out) : out(out) {}
  // The test's own log, which must outlive the component. A clone keeps the pointer and writes
  // into the same log.
  std::vector<std::string>* out;
  // Runs after the tick is noted and receives the component, so a callback can reach the object
  // without capturing it.
  std::function<void(Recorder&)> onTickDo;
  void note(const char* hook) { out->push_back(object().name() + ":" + hook); }
  void onWake() override { note("wake"); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); }
  void onTick() override {
    note("tick");
    if (onTickDo) onTickDo(*this);
  }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
};

// Holds handles into and out of its object's subtree, plain and captured in a handler.
struct Linker : engine::ComponentOf<Linker> {
  ENGINE_COMPONENT(Linker)
  engine::Handle<SceneObject> self, part, outside;
  engine::Handle<Recorder> partRecorder;
  std::vector<engine::Handle<SceneObject>> many;
  // Clones must redirect even a handle captured in here, not just those held as plain fields.
  std::function<SceneObject*()> handler;
  // The wrapper keeps the handle out of a clone, which starts with it empty.
  engine::NotCloned<engine::Handle<SceneObject>> fresh;
};

class LifecycleTest : public ::testing::Test {
 protected:
  // Declared before the harness: the components write into it while the harness takes them down.
  std::vector<std::string> log;
  Harness h;
  // The builder runs inside start, so hooks raised while building are in the log on return.
  void build(std::function<void(Scene&)> b) {
    h.runtime().registerScene("T", std::move(b));
    ASSERT_TRUE(h.start("T"));
  }
  std::vector<std::string> take() { return std::exchange(log, {}); }
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossAFrame) {
  build([&](Scene& s) {
    auto& a = s.create("A");
    a.add<Recorder>(&log);
    a.addChild("B").add<Recorder>(&log);
  });
  // Wake and enable come in pairs, parent before child, and are done before the first step. Start
  // and tick wait for that step, in which both starts precede both ticks.
  EXPECT_EQ(take(), (std::vector<std::string>{"A:wake", "A:enable", "B:wake", "B:enable"}));
  h.step();
  EXPECT_EQ(take(), (std::vector<std::string>{"A:start", "B:start", "A:tick", "B:tick"}));
  h.find("A")->setActive(false);
  EXPECT_EQ(take(), (std::vector<std::string>{"A:disable", "B:disable"}));
  h.step();
  EXPECT_TRUE(take().empty());
  h.find("A")->setActive(true);
  h.step();
  // Enabling again brings no second wake or start.
  EXPECT_EQ(take(), (std::vector<std::string>{"A:enable", "B:enable", "A:tick", "B:tick"}));
  h.find("A")->destroy();
  EXPECT_TRUE(take().empty()) << "destruction waits for the end of the frame";
  h.step();
  // Disable goes from parent to child but destroy from child to parent, so B is gone before the A
  // that holds it.
  EXPECT_EQ(take(), (std::vector<std::string>{"A:disable", "B:disable", "B:destroy", "A:destroy"}));
  EXPECT_EQ(h.find("A"), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenFirstActivated) {
  build([&](Scene& s) {
    auto& a = s.create("A");
    // Set before the component is added, so that the add meets an object that is already inactive.
    a.setActive(false);
    a.add<Recorder>(&log);
  });
  h.step(3);
  EXPECT_TRUE(take().empty());
  h.find("A")->setActive(true);
  EXPECT_EQ(take(), (std::vector<std::string>{"A:wake", "A:enable"}));
  h.step();
  EXPECT_EQ(take(), (std::vector<std::string>{"A:start", "A:tick"}));
}

TEST_F(LifecycleTest, ComponentAddedToRunningObjectGetsEveryHook) {
  build([&](Scene& s) { s.create("A"); });
  h.step();
  h.find("A")->add<Recorder>(&log);
  // The hooks ran inside add, without waiting for a frame.
  EXPECT_EQ(take(), (std::vector<std::string>{"A:wake", "A:enable"}));
  h.step();
  EXPECT_EQ(take(), (std::vector<std::string>{"A:start", "A:tick"}));
}

TEST_F(LifecycleTest, ObjectMarkedForDestructionGetsNoStartOrTick) {
  build([&](Scene& s) { s.create("A").add<Recorder>(&log); });
  // The object is just marked here. The coming step skips start and tick, but still matches the
  // earlier enable with a disable.
  h.find("A")->destroy();
  h.step();
  EXPECT_EQ(take(), (std::vector<std::string>{"A:wake", "A:enable", "A:disable", "A:destroy"}));
}

TEST_F(LifecycleTest, TickMayDestroyItsOwnObjectAndAddOthers) {
  build([&](Scene& s) {
    auto& r = s.create("A").add<Recorder>(&log);
    r.onTickDo = [](Recorder& self) {
      // Added to A's parent and not to A, so the new object does not go down with it.
      self.object().parent()->addChild("New").add<Recorder>(self.out);
      self.object().destroy();
      self.onTickDo = nullptr;
    };
  });
  h.step();
  // New wakes within the running tick but has to wait a frame for start and tick. A is taken down
  // at the end of the frame in which it asked for it.
  EXPECT_EQ(take(), (std::vector<std::string>{"A:wake", "A:enable", "A:start", "A:tick", "New:wake", "New:enable",
                                              "A:disable", "A:destroy"}));
  h.step();
  EXPECT_EQ(take(), (std::vector<std::string>{"New:start", "New:tick"}));
}

TEST_F(LifecycleTest, HierarchyQueries) {
  build([&](Scene& s) {
    auto& a = s.create("A");
    auto& b = a.addChild("B");
    b.addChild("Deep");
    // Renamed, so that the one Deep left under A is the one below B.
    a.addChild("C").addChild("Deep").setName("Other");
    s.create("Z").setActive(false);
  });
  SceneObject* a = h.find("A");
  EXPECT_EQ(a->findChild("Deep"), nullptr) << "direct children only";
  EXPECT_EQ(a->findDescendant("Deep"), h.find("A/B/Deep"));
  EXPECT_EQ(h.find("A/C/Other")->path(), "A/C/Other");
  // A's children are B at 0 and C at 1. Index 0 moves C ahead of B, and setAsLastSibling takes it
  // back to 1.
  EXPECT_EQ(a->child(1)->siblingIndex(), 1);
  a->child(1)->setSiblingIndex(0);
  EXPECT_EQ(a->child(0)->name(), "C");
  a->child(0)->setAsLastSibling();
  EXPECT_EQ(a->child(1)->name(), "C");
  SceneObject* z = h.find("Z");
  EXPECT_FALSE(z->activeSelf());
  auto& zc = z->addChild("Child");
  EXPECT_TRUE(zc.activeSelf());
  // Child is active in itself, but its inactive parent holds it back.
  EXPECT_FALSE(zc.activeInHierarchy());
}

TEST_F(LifecycleTest, CloneCopiesChildrenAndComponentsAndWakesThemWhole) {
  build([&](Scene& s) {
    auto& t = s.create("Template");
    t.setActive(false);
    t.add<Recorder>(&log);
    t.addChild("Part").add<Recorder>(&log);
    t.setAnchoredPosition(engine::Vec2{10, 20});
  });
  SceneObject* t = h.find("Template");
  SceneObject& copy = t->clone();
  EXPECT_TRUE(take().empty()) << "the template is inactive and so is its copy";
  copy.setName("Copy");
  copy.setActive(true);
  // Activating the copy wakes both of its objects, parent first; the template stays inactive and
  // adds nothing to the log.
  EXPECT_EQ(take(), (std::vector<std::string>{"Copy:wake", "Copy:enable", "Part:wake", "Part:enable"}));
  EXPECT_NE(copy.findChild("Part"), t->findChild("Part"));
  EXPECT_NE(copy.findChild("Part")->get<Recorder>(), nullptr);
  EXPECT_EQ(copy.anchoredPosition(), t->anchoredPosition());
}

TEST_F(LifecycleTest, CloneRedirectsHandlesInsideTheCopyAndKeepsThoseOutside) {
  build([&](Scene& s) {
    auto& outside = s.create("Outside");
    auto& t = s.create("Template");
    auto& part = t.addChild("Part");
    auto& rec = part.add<Recorder>(&log);
    auto& l = t.add<Linker>();
    l.self = t.handle();
    l.part = part.handle();
    l.outside = outside.handle();
    l.partRecorder = rec.handleAs<Recorder>();
    l.many = {part.handle(), outside.handle()};
    l.handler = [p = part.handle()] { return p.get(); };
    l.fresh = part.handle();
  });
  SceneObject* t = h.find("Template");
  SceneObject& copy = t->clone();
  const Linker& l = *copy.get<Linker>();
  SceneObject* copyPart = copy.findChild("Part");
  // Handles into the template's subtree now lead to the matching parts of the copy, while those to
  // Outside still lead to the same object.
  EXPECT_EQ(l.self.get(), &copy);
  EXPECT_EQ(l.part.get(), copyPart);
  EXPECT_EQ(l.partRecorder.get(), copyPart->get<Recorder>());
  EXPECT_EQ(l.many[0].get(), copyPart);
  EXPECT_EQ(l.handler(), copyPart);
  EXPECT_EQ(l.outside.get(), h.find("Outside"));
  EXPECT_EQ(l.many[1].get(), h.find("Outside"));
  EXPECT_FALSE(l.fresh.alive()) << "runtime state starts empty in a copy";
  const Linker& original = *t->get<Linker>();
  EXPECT_EQ(original.part.get(), t->findChild("Part")) << "the template keeps its own";
  EXPECT_EQ(original.handler(), t->findChild("Part"));
  // Taking down the copy must leave the template's handles alive.
  copy.destroy();
  h.step();
  EXPECT_EQ(original.part.get(), t->findChild("Part"));
}

TEST_F(LifecycleTest, WorldPositionFollowsParentScaleAndAnchor) {
  build([&](Scene& s) {
    auto& p = s.create("P");
    p.setSize({200, 100});
    p.setAnchoredPosition(engine::Vec2{0, 0});
    p.setLocalScale({2, 2, 1});
    auto& c = p.addChild("C");
    c.setAnchor({1, 1});
    c.setAnchoredPosition(engine::Vec2{-10, 0});
  });
  // P is 200 by 100 at scale 2 around (540, 960), so its corner lies 200 right and 100 up. C is 10
  // * 2 left of that corner, at (720, 1060).
  SceneObject* c = h.find("P/C");
  // P's centre is the screen's centre; C sits 10 units left of P's upper-right corner, scaled by 2.
  EXPECT_EQ(c->worldPosition(), (engine::Vec3{540 + 2 * (100 - 10), 960 + 2 * 50, 0}));
  c->setWorldPosition({100, 200, 0});
  // The position passes through the parent's scale and the anchor, so a small rounding error is
  // allowed.
  EXPECT_NEAR(c->worldPosition().x, 100, 1e-3);
  EXPECT_NEAR(c->worldPosition().y, 200, 1e-3);
}

}  // namespace
