// Pictures made ahead of their first draw: after the delay, a few a frame, and with a root, the
// images below it that are active at that moment; a scene built apart runs nothing.
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/picture_preparer.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

// Adds a log of prepareSprite calls to the recording renderer, so a test can see which pictures
// were asked for ahead of drawing, in what order and at what size.
struct PreparingRenderer : ui_test::RecordingRenderer {
  struct Prepared {
    std::string path;
    engine::Vec2 size;
  };
  void prepareSprite(const engine::Sprite& sprite, engine::Vec2 size) override {
    prepared.push_back({sprite.path, size});
  }
  // Grows over the whole test: beginFrame clears the base's calls but not this, so the sizes
  // checked are running totals across frames.
  std::vector<Prepared> prepared;
};

// The harness is made in start, once the scene's builder is known. It holds a plain pointer to
// renderer, so renderer is declared first and outlives it.
struct PreparerTest : ::testing::Test {
  PreparingRenderer renderer;
  std::unique_ptr<testing_harness::Harness> h;
  // Registers the builder before starting the scene by name. The ASSERT here leaves this helper
  // alone, not the test that called it.
  void start(const std::function<void(engine::Scene&)>& build) {
    testing_harness::HarnessOptions o;
    o.renderer = &renderer;
    h = std::make_unique<testing_harness::Harness>(o);
    h->runtime().registerScene("Prep", build);
    ASSERT_TRUE(h->start("Prep"));
  }
};

TEST_F(PreparerTest, AfterTheDelayAFewAFrameInListOrder) {
  start([](engine::Scene& s) {
    auto& p = s.create("P").add<engine::PicturePreparer>();
    for (int i = 0; i < 5; ++i)
      p.pictures.push_back({engine::makeSprite("art/p" + std::to_string(i) + ".svg", {10, 10}), {40, 80}});
    p.delay = 0.5;
    p.perFrame = 2;
  });
  h->step();  // the preparer starts
  // Stops one frame short of the 0.5 s delay, so the single step that follows is the one that
  // crosses it.
  h->advance(0.5 - testing_harness::kFrame);
  EXPECT_TRUE(renderer.prepared.empty());
  h->step();
  ASSERT_EQ(renderer.prepared.size(), 2u);
  // Two a frame makes 2 after the first frame, then 4, then 5: the last batch is a short one.
  h->step(2);
  ASSERT_EQ(renderer.prepared.size(), 5u);
  EXPECT_EQ(renderer.prepared[4].path, "art/p4.svg");
  // The 80 comes from the list entry's {40, 80}; the sprite's own size is {10, 10}.
  EXPECT_EQ(renderer.prepared[4].size.y, 80);
  h->step(5);
  EXPECT_EQ(renderer.prepared.size(), 5u) << "each once";
}

TEST_F(PreparerTest, ARootAddsTheImagesActiveWhenItBeginsAtTheirDrawnSize) {
  start([](engine::Scene& s) {
    auto& root = s.create("Root");
    root.setSize({200, 400});
    // Gives back the new object so that calls can be nested or the object changed further. Active
    // is set last, after the image is in place.
    auto add = [&](engine::SceneObject& parent, const char* name, bool active) -> engine::SceneObject& {
      auto& o = parent.addChild(name);
      o.setSize({100, 50});
      o.add<engine::Image>().sprite = engine::makeSprite(std::string("art/") + name + ".svg", {10, 10});
      o.setActive(active);
      return o;
    };
    add(root, "on", true);
    add(root, "switchedOnLater", false);
    // underHidden is active itself but its parent is not, so it must be left out: what counts is
    // being active through the whole chain of parents.
    add(add(root, "hiddenParent", false), "underHidden", true);
    // Scaled by two, the 100-wide object is drawn 200 wide, which is the size its picture has to
    // be prepared at.
    add(root, "doubled", true).setLocalScale({2, 2, 1});
    auto& p = s.create("P").add<engine::PicturePreparer>();
    p.root = root.handle();
    p.delay = 0.2;
    // More than the three pictures expected, so one frame past the delay is enough for the whole
    // batch.
    p.perFrame = 10;
  });
  h->find("Root/switchedOnLater")->setActive(true);  // as a start step would, before the delay ends
  h->advance(0.3);
  std::vector<std::string> paths;
  for (const auto& p : renderer.prepared) paths.push_back(p.path);
  // In the order the objects were added below the root; hiddenParent and the child under it are
  // absent.
  EXPECT_EQ(paths, (std::vector<std::string>{"art/on.svg", "art/switchedOnLater.svg", "art/doubled.svg"}));
  ASSERT_EQ(renderer.prepared.size(), 3u);
  EXPECT_EQ(renderer.prepared[2].size.x, 200);
}

struct Waking : engine::ComponentOf<Waking> {
  ENGINE_COMPONENT(Waking)
  static inline int woken = 0;
  void onWake() override { ++woken; }
};

TEST_F(PreparerTest, ASceneBuiltApartRunsNothingAndGivesThePicturesItsBuilderLaysOut) {
  Waking::woken = 0;
  // An empty scene keeps the runtime running, so there is a current scene for the one built apart
  // to leave alone.
  start([](engine::Scene&) {});
  h->runtime().registerScene("Next", [](engine::Scene& s) {
    auto& shown = s.create("Shown");
    shown.setSize({300, 120});
    shown.add<engine::Image>().sprite = engine::makeSprite("art/next.svg", {10, 10});
    shown.add<Waking>();
    auto& closed = s.create("Closed");
    closed.add<engine::Image>().sprite = engine::makeSprite("art/closed.svg", {10, 10});
    closed.setActive(false);
  });
  // A name that was never registered gives null instead of an empty scene.
  EXPECT_EQ(h->runtime().buildApart("Missing"), nullptr);
  const auto next = h->runtime().buildApart("Next");
  ASSERT_NE(next, nullptr);
  const auto pictures = engine::picturesBelow(next->root());
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].sprite->path, "art/next.svg");
  // The object's laid-out width, not the sprite's 10, though no frame of this scene has run.
  EXPECT_EQ(pictures[0].size.x, 300);
  // Gives the runtime several frames in which it would wake the component if the scene had been
  // taken into the running ones.
  h->step(3);
  EXPECT_EQ(Waking::woken, 0) << "the scene was only built";
  EXPECT_EQ(h->runtime().currentScene()->name(), "Prep");
}

// A renderer whose pictures are made only when the test says so; it notes what each frame drew.
struct SlowRenderer : PreparingRenderer {
  std::set<std::string> made;
  std::vector<std::string> drawn;
  // drawn is emptied here, so after a step it holds the last frame's sprites alone. The base call
  // must stay, since it clears calls, which of() reads.
  void beginFrame(engine::Color c) override {
    RecordingRenderer::beginFrame(c);
    drawn.clear();
  }
  void drawSprite(const engine::Sprite& sprite, const engine::Rect& dst, engine::Color tint,
                  const engine::Rect& uv) override {
    RecordingRenderer::drawSprite(sprite, dst, tint, uv);
    drawn.push_back(sprite.path);
  }
  // Decided by path alone; the size asked for is ignored, so one insert into made makes a picture
  // ready at any size.
  bool pictureReady(const engine::Sprite& sprite, engine::Vec2) override { return made.count(sprite.path) > 0; }
};

struct PictureWaitTest : ::testing::Test {
  SlowRenderer renderer;
  std::unique_ptr<testing_harness::Harness> h;
  engine::Image* image = nullptr;
  // Marks the old picture as made and then steps, so each test begins with an image that has
  // already been drawn and has something to show while it waits.
  void SetUp() override {
    testing_harness::HarnessOptions o;
    o.renderer = &renderer;
    h = std::make_unique<testing_harness::Harness>(o);
    h->runtime().registerScene("Wait", [](engine::Scene& s) {
      auto& o = s.create("Picture");
      o.setSize({100, 200});
      o.add<engine::Image>().sprite = engine::makeSprite("art/old.svg", {100, 200});
    });
    ASSERT_TRUE(h->start("Wait"));
    renderer.made.insert("art/old.svg");
    image = h->find("Picture")->get<engine::Image>();
    h->step();
  }
};

TEST_F(PictureWaitTest, TheOldPictureIsDrawnUntilTheNewOneIsMadeOffTheFrame) {
  // Sets the sprite, asks the renderer to prepare it at the size it is drawn, and starts a wait,
  // because made does not hold the new path yet.
  engine::changePicture(h->runtime(), *image, engine::makeSprite("art/new.svg", {100, 200}));
  EXPECT_EQ(image->sprite->path, "art/new.svg") << "the image has its new picture at once";
  ASSERT_EQ(renderer.prepared.size(), 1u);
  EXPECT_EQ(renderer.prepared[0].path, "art/new.svg");
  EXPECT_EQ(renderer.prepared[0].size.y, 200);
  h->step(3);
  EXPECT_EQ(renderer.drawn, std::vector<std::string>{"art/old.svg"});
  renderer.made.insert("art/new.svg");
  h->step();
  EXPECT_EQ(renderer.drawn, std::vector<std::string>{"art/new.svg"});
  EXPECT_FALSE(image->waitingForPicture());
  // Made already: changed back, nothing waits.
  engine::changePicture(h->runtime(), *image, engine::makeSprite("art/old.svg", {100, 200}));
  EXPECT_FALSE(image->waitingForPicture());
  h->step();
  EXPECT_EQ(renderer.drawn, std::vector<std::string>{"art/old.svg"});
}

TEST_F(PictureWaitTest, AWaitEndsInTimeAndPicturesChangedMeanwhileLandOnTheLast) {
  // A roulette: a new picture every few frames, none made; the first wait's end holds for all.
  const double start = h->runtime().time();
  for (const char* path : {"art/a.svg", "art/b.svg", "art/c.svg"}) {
    engine::changePicture(h->runtime(), *image, engine::makeSprite(path, {100, 200}));
    // The three changes take 15 frames in all, which has to stay within the wait limit for the old
    // picture to be still drawn after each.
    h->step(5);
    EXPECT_EQ(renderer.drawn, std::vector<std::string>{"art/old.svg"}) << path;
  }
  ASSERT_TRUE(h->runUntil([&] { return !image->waitingForPicture(); }));
  // The last change comes 10 frames after the first. If it restarted the wait, the end would be
  // about 10 frames late, well outside the 2 allowed.
  EXPECT_NEAR(h->runtime().time() - start, engine::Image::kPictureWaitSeconds, 2 * testing_harness::kFrame);
  EXPECT_EQ(renderer.drawn, std::vector<std::string>{"art/c.svg"}) << "drawn in the end, made by the frame";
}

TEST_F(PictureWaitTest, WithNothingDrawnBeforeNothingIsDrawnMeanwhile) {
  // Without a sprite and switched off for a frame, the image leaves behind the old picture SetUp
  // had drawn, so the wait below starts with nothing to show.
  image->sprite = nullptr;
  image->object().setActive(false);
  h->step();
  image->object().setActive(true);
  image->sprite = engine::makeSprite("art/new.svg", {100, 200});
  ASSERT_FALSE(engine::pictureReady(h->runtime(), *image));
  // Null stands for no earlier picture to draw in the meantime.
  image->waitForPicture(nullptr);
  h->step();
  EXPECT_TRUE(renderer.drawn.empty());
  // Fill is checked as well because an image without a sprite is drawn as a plain coloured
  // rectangle.
  EXPECT_TRUE(renderer.of(ui_test::RecordingRenderer::Call::Fill).empty()) << "not even its colour";
  renderer.made.insert("art/new.svg");
  h->step();
  EXPECT_EQ(renderer.drawn, std::vector<std::string>{"art/new.svg"});
}

}  // namespace
