/*
 * Implements the shared base of the UI tests: building a scene, finding objects, sending input and
 * placing simple controls. Input helpers end with a step, so their effect can be checked as soon
 * as they return. Text measuring uses a fixed rule in place of a font, which makes layout results
 * the same on each run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/ui/ui_test_support.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"

namespace ui_test {

engine::Vec2 RecordingRenderer::measureText(std::string_view text, const engine::TextStyle& style) {
  std::size_t widest = 0, lines = 1, start = 0;
  // Handles the lines that end in a newline; the last line is measured after the loop. With size
  // 20, "ab" over "cde" gives 3 * 20 * 0.5 = 30 wide and 40 high. Empty text is 0 wide but still
  // one line high.
  for (std::size_t nl; (nl = text.find('\n', start)) != std::string_view::npos; start = nl + 1, ++lines)
    widest = std::max(widest, engine::utf8Length(text.substr(start, nl - start)));
  widest = std::max(widest, engine::utf8Length(text.substr(start)));
  return {static_cast<float>(widest) * style.size * 0.5f, style.size * static_cast<float>(lines)};
}

std::vector<RecordingRenderer::Call> RecordingRenderer::of(Call::Kind kind) const {
  std::vector<Call> out;
  for (const Call& c : calls)
    if (c.kind == kind) out.push_back(c);
  return out;
}

// May be called again within a test: the new builder is registered under the same name and started
// in place of the former scene.
void UiTest::build(std::function<void(engine::Scene&)> builder) {
  h.runtime().registerScene("T", std::move(builder));
  ASSERT_TRUE(h.start("T"));
  h.step();
}

engine::SceneObject& UiTest::obj(std::string_view path) {
  engine::SceneObject* o = h.find(path);
  EXPECT_NE(o, nullptr) << path;
  // A reference cannot stand for a missing object, so the test is ended by an exception; the
  // EXPECT before it has already reported the path.
  if (!o) throw std::runtime_error("no object at " + std::string(path));
  return *o;
}

void UiTest::dragLine(engine::Vec2 from, engine::Vec2 to, int steps, int id) {
  down(from, id);
  // One move per frame, so fewer steps mean a faster drag: 200 units in 4 steps is 50 per frame.
  // The last move is already at the end point, and the release adds no distance. Needs at least
  // one step to move at all.
  for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), id);
  up(to, id);
}

void UiTest::type(std::string text) {
  engine::InputEvent e;
  e.type = engine::InputEvent::Type::TextInput;
  e.text = std::move(text);
  h.platform().inject(e);
  h.step();
}

// Sends the press without a matching key-up event.
void UiTest::key(engine::Key k) {
  engine::InputEvent e;
  e.type = engine::InputEvent::Type::KeyDown;
  e.key = k;
  h.platform().inject(e);
  h.step();
}

engine::Vec2 UiTest::centre(const engine::SceneObject& o) {
  const engine::Rect r = o.worldRect();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

engine::SceneObject& place(engine::SceneObject& parent, std::string name, engine::Vec2 at, engine::Vec2 size) {
  engine::SceneObject& o = parent.addChild(std::move(name));
  o.setSize(size);
  // A parent without a parent of its own is the scene root; there the point is a world position,
  // elsewhere an offset.
  if (parent.parent()) o.setAnchoredPosition(at);
  else o.setWorldPosition({at.x, at.y, 0});
  return o;
}

engine::SceneObject& addButton(engine::SceneObject& parent, std::string name, engine::Vec2 at, engine::Vec2 size,
                               std::vector<std::string>* out) {
  engine::SceneObject& o = place(parent, name, at, size);
  o.add<engine::Image>(nullptr, engine::Color{0.9f, 0.5f, 0.7f, 1});
  auto& b = o.add<engine::Button>();
  // The name is captured by value, but the list by pointer, so it must outlive the button. With a
  // null list the button gets no listener.
  if (out) b.addListener([out, name] { out->push_back(name); });
  return o;
}

}  // namespace ui_test
