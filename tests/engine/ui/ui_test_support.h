#pragma once
// A headless harness with a renderer that records what is drawn, a scene built per test, and
// pointer helpers that step one frame per event as the headless platform delivers them.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/runtime.h"
#include "engine/ui/event_system.h"
#include "tests/harness/harness.h"

namespace ui_test {

class RecordingRenderer : public engine::Renderer {
 public:
  struct Call {
    enum Kind { Sprite, Fill, Text, PushClip, PopClip } kind;
    engine::Rect rect;
    engine::Color color;
    engine::Rect uv;
    std::string text;
    engine::TextStyle style;
  };
  void beginFrame(engine::Color) override { calls.clear(); }
  void drawSprite(const engine::Sprite&, const engine::Rect& dst, engine::Color tint, const engine::Rect& uv) override {
    calls.push_back({Call::Sprite, dst, tint, uv, {}, {}});
  }
  void fillRect(const engine::Rect& dst, engine::Color color) override {
    calls.push_back({Call::Fill, dst, color, {}, {}, {}});
  }
  void drawText(std::string_view text, const engine::Rect& box, const engine::TextStyle& style) override {
    calls.push_back({Call::Text, box, style.color, {}, std::string(text), style});
  }
  // Every character is half the font size wide and a line as tall as the size: enough to place a
  // caret and to fit text.
  engine::Vec2 measureText(std::string_view text, const engine::TextStyle& style) override;
  void pushClip(const engine::Rect& clip) override { calls.push_back({Call::PushClip, clip, {}, {}, {}, {}}); }
  void popClip() override { calls.push_back({Call::PopClip, {}, {}, {}, {}, {}}); }
  void endFrame() override {}
  bool saveScreenshot(const std::filesystem::path&) override { return false; }

  std::vector<Call> of(Call::Kind kind) const;
  std::vector<Call> calls;
};

class UiTest : public ::testing::Test {
 protected:
  UiTest() : h(options()) {}
  testing_harness::HarnessOptions options() {
    testing_harness::HarnessOptions o;
    o.renderer = &renderer;
    return o;
  }
  void build(std::function<void(engine::Scene&)> builder);
  engine::EventSystem& events() { return h.context().events(); }
  engine::SceneObject& obj(std::string_view path);

  void down(engine::Vec2 at, int id = 0) { send(engine::InputEvent::Type::PointerDown, at, id); }
  void move(engine::Vec2 at, int id = 0) { send(engine::InputEvent::Type::PointerMove, at, id); }
  void up(engine::Vec2 at, int id = 0) { send(engine::InputEvent::Type::PointerUp, at, id); }
  void tap(engine::Vec2 at) {
    down(at);
    up(at);
  }
  // Down at `from`, through `steps` moves to `to`, up there.
  void dragLine(engine::Vec2 from, engine::Vec2 to, int steps = 5, int id = 0);
  void type(std::string text);
  void key(engine::Key k);
  static engine::Vec2 centre(const engine::SceneObject& o);

  RecordingRenderer renderer;
  testing_harness::Harness h;

 private:
  void send(engine::InputEvent::Type type, engine::Vec2 at, int id) {
    h.pointer(type, at, id);
    h.step();
  }
};

// An object under `parent` with `size`, centred at `at`: a design-space point for a top-level
// object, an offset from the parent's centre below that.
engine::SceneObject& place(engine::SceneObject& parent, std::string name, engine::Vec2 at, engine::Vec2 size);
// A button with an Image (a plain rectangle) that appends `mark` to `out` when clicked.
engine::SceneObject& addButton(engine::SceneObject& parent, std::string name, engine::Vec2 at, engine::Vec2 size,
                               std::vector<std::string>* out = nullptr);

}  // namespace ui_test
