/*
 * Checks a texture's record of its changes and the casting of rays at textured quads. The texture
 * test asks by revision number which rectangle has changed since then. QuadTest builds a scene in
 * the harness, runs one frame, and casts from the main camera at points turned from design into
 * screen coordinates, with a mask choosing the layers that can be hit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/render/textured_quad.h"
#include "tests/harness/harness.h"

using engine::TexelRect;
using engine::Vec2;

namespace {

std::vector<std::uint8_t> filled(int w, int h, std::uint8_t value) {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, value);
}

TEST(Texture, WritesOnlyTheRectangleAndRemembersWhatChanged) {
  engine::Texture t(8, 4);
  EXPECT_EQ(t.pixel(7, 3), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
  const auto ones = filled(8, 4, 1);
  t.write({2, 1, 3, 2}, ones.data());
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(t.pixel(x, y)[0], x >= 2 && x < 5 && y >= 1 && y < 3 ? 1 : 0) << x << "," << y;
  EXPECT_EQ(t.changesSince(0), TexelRect({2, 1, 3, 2}));
  t.write({6, 3, 5, 5}, ones.data());  // clipped to the texture
  // The write is clipped to {6, 3, 2, 1}. Joined with {2, 1, 3, 2}, it spans columns 2 to 7 and
  // rows 1 to 3, so the answer is one enclosing rectangle and not a list.
  EXPECT_EQ(t.changesSince(0), TexelRect({2, 1, 6, 3}));
  // Revision 1 is the state after the first write, so that write is left out here.
  EXPECT_EQ(t.changesSince(1), TexelRect({6, 3, 2, 1}));
  // An empty rectangle means nothing changed. It is not the same as no value, which means the
  // changes are no longer known.
  EXPECT_EQ(t.changesSince(t.revision()), TexelRect{});
  // The record of past changes is limited, and forty more writes push revision 1 out of it.
  for (int k = 0; k < 40; ++k) t.write({0, 0, 1, 1}, ones.data());
  EXPECT_FALSE(t.changesSince(1).has_value()) << "too long ago: the whole texture";
  const std::uint64_t before = t.revision();
  t.write({9, 9, 2, 2}, ones.data());
  EXPECT_EQ(t.revision(), before) << "a rectangle wholly outside changes nothing";
}

class QuadTest : public ::testing::Test {
 protected:
  testing_harness::Harness h;
  // ASSERT_TRUE leaves this function but not the test that called it, so a scene that fails to
  // start does not end the test here.
  void build(std::function<void(engine::Scene&)> b) {
    h.runtime().registerScene("Q", std::move(b));
    ASSERT_TRUE(h.start("Q"));
    h.step();
  }
  // Needs a built scene with a main camera, since the pointer is dereferenced unchecked.
  engine::Camera& camera() { return *engine::Camera::main(h.runtime()); }
  Vec2 screen(Vec2 design) { return h.platform().designToScreen(design); }
};

// The rectangle is given by its lower left corner, while the object is placed by its centre: {100,
// 100, 400, 200} puts it at (300, 200).
engine::SceneObject& quad(engine::Scene& s, const char* name, engine::Rect r, int layer) {
  auto& o = s.create(name);
  o.setSize({r.w, r.h});
  o.setWorldPosition({r.x + r.w / 2, r.y + r.h / 2, 0});
  o.add<engine::TexturedQuad>();
  o.add<engine::QuadCollider>().layer = layer;
  return o;
}

TEST_F(QuadTest, RaysReportTextureCoordinatesFromTheBottomLeftOnTheMaskedLayersOnly) {
  h.platform().setPixelsPerUnit(0.5f);  // a smaller window: screen positions are halved
  build([](engine::Scene& s) {
    // This camera is created first, so taking the first camera found would pick the wrong one.
    auto& off = s.create("Off camera");
    off.add<engine::Camera>().mainCamera = false;
    s.create("Main").add<engine::Camera>();
    quad(s, "Low", {100, 100, 400, 200}, 0);
    quad(s, "High", {300, 150, 100, 100}, 3);
  });
  ASSERT_NE(engine::Camera::main(h.runtime()), nullptr);
  EXPECT_EQ(engine::Camera::main(h.runtime())->object().name(), "Main");

  // The point lies (200 - 100) / 400 = 0.25 across and (150 - 100) / 200 = 0.25 up. Counted from
  // the top, v would be 0.75.
  auto hit = engine::raycast(camera(), screen({200, 150}), engine::layerBit(0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Low");
  EXPECT_FLOAT_EQ(hit->textureCoord.x, 0.25f);
  EXPECT_FLOAT_EQ(hit->textureCoord.y, 0.25f) << "v = 0 along the bottom edge";

  // Where both overlap the topmost wins, but only among the masked layers.
  EXPECT_EQ(engine::raycast(camera(), screen({350, 200}), engine::layerBit(0) | engine::layerBit(3))->object->name(),
            "High");
  EXPECT_EQ(engine::raycast(camera(), screen({350, 200}), engine::layerBit(0))->object->name(), "Low");
  // An empty mask hits nothing even where both quads lie. The next point is outside both, so a
  // full mask does not help there.
  EXPECT_FALSE(engine::raycast(camera(), screen({350, 200}), 0));
  EXPECT_FALSE(engine::raycast(camera(), screen({50, 50}), ~0u));
  h.find("High")->setActive(false);
  EXPECT_EQ(engine::raycast(camera(), screen({350, 200}), ~0u)->object->name(), "Low");
}

}  // namespace
