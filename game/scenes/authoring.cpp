/*
 * Builds child objects for the scene files and hands back the component each one carries, so the
 * caller can go on adjusting it. Everything starts from place, which adds a named child at a
 * position and size. The image, backdrop and label helpers put one component on such a child. A
 * title is a label with its typeface changed, and a button is an image whose object also gets a
 * button and, if wanted, a title as its child.
 */
#include "game/scenes/authoring.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"

namespace game::authoring {

engine::SpriteRef sprite(const std::string& art, engine::Vec2 size) { return engine::makeSprite("art/" + art, size); }

engine::SceneObject& place(engine::SceneObject& parent, std::string name, engine::Vec2 at, engine::Vec2 size) {
  auto& o = parent.addChild(std::move(name));
  o.setAnchoredPosition(at);
  o.setSize(size);
  return o;
}

engine::Image& image(engine::SceneObject& parent, std::string name, const std::string& art, engine::Vec2 at,
                     engine::Vec2 size) {
  auto& img = place(parent, std::move(name), at, size).add<engine::Image>();
  // With an empty art name no sprite is assigned here, which lets a caller make the image first
  // and supply its picture later.
  if (!art.empty()) img.sprite = sprite(art, size);
  return img;
}

engine::Image& backdrop(engine::SceneObject& parent, std::string name, engine::Color color) {
  // The parent's size is read once, at this call, so it has to be set before the backdrop is made.
  auto& img = place(parent, std::move(name), {0, 0}, parent.size()).add<engine::Image>();
  img.color = color;
  return img;
}

engine::Text& label(engine::SceneObject& parent, std::string name, std::string text, engine::Vec2 at, engine::Vec2 size,
                    float fontSize, engine::Color color, bool bold) {
  auto& t = place(parent, std::move(name), at, size).add<engine::Text>();
  t.text = std::move(text);
  t.style.size = fontSize;
  t.style.color = color;
  t.style.bold = bold;
  return t;
}

engine::Text& title(engine::SceneObject& parent, std::string name, std::string text, engine::Vec2 at, engine::Vec2 size,
                    float fontSize, engine::Color color) {
  auto& t = label(parent, std::move(name), std::move(text), at, size, fontSize, color, true);
  t.style.face = engine::FontFace::Display;
  return t;
}

engine::Button& button(engine::SceneObject& parent, std::string name, const std::string& art, engine::Vec2 at,
                       engine::Vec2 size, std::function<void()> onClick, std::string caption, float captionSize) {
  auto& img = image(parent, std::move(name), art, at, size);
  auto& b = img.object().add<engine::Button>();
  if (onClick) b.addListener(std::move(onClick));
  // The caption's box is 86% of the button: a 440 by 134 button leaves about 378 by 115 for the
  // text.
  if (!caption.empty()) title(img.object(), "Label", std::move(caption), {0, 6}, size * 0.86f, captionSize);
  return b;
}

engine::Panel& panel(engine::SceneObject& root, engine::SceneObject& content, engine::Image& dimmer) {
  auto& p = root.add<engine::Panel>();
  p.content = content.handle();
  p.dimmer = dimmer.handleAs<engine::Image>();
  dimmer.object().add<engine::PanelDimmer>();
  return p;
}

}  // namespace game::authoring
