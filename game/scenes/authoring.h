#pragma once
// Small helpers the scene files use to lay out objects: an image, a label, a button, a panel.
// Positions are the object's centre relative to its parent's centre, in design units.
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {
class Image;
class Text;
class Button;
class Panel;
}  // namespace engine

namespace game::authoring {

// The palette every screen shares.
namespace palette {
inline constexpr unsigned kPlum = 0x4a1a4f;
inline constexpr unsigned kDeepPlum = 0x2e0f33;
inline constexpr unsigned kCream = 0xfff7ec;
inline constexpr unsigned kPink = 0xe8308c;
}  // namespace palette

engine::SceneObject& place(engine::SceneObject& parent, std::string name, engine::Vec2 at, engine::Vec2 size);
engine::Image& image(engine::SceneObject& parent, std::string name, const std::string& art, engine::Vec2 at,
                     engine::Vec2 size);
// A full-size rectangle of one colour (dimmers behind panels).
engine::Image& backdrop(engine::SceneObject& parent, std::string name, engine::Color color);
// A caption in the plain face. Text that does not fit `size` is drawn smaller.
engine::Text& label(engine::SceneObject& parent, std::string name, std::string text, engine::Vec2 at, engine::Vec2 size,
                    float fontSize, engine::Color color = engine::Color::rgb(palette::kCream), bool bold = true);
// A title, number or button caption in the rounded display face.
engine::Text& title(engine::SceneObject& parent, std::string name, std::string text, engine::Vec2 at, engine::Vec2 size,
                    float fontSize, engine::Color color = engine::Color::rgb(palette::kCream));
// An image with a button on it, its click handler and an optional caption (display face).
engine::Button& button(engine::SceneObject& parent, std::string name, const std::string& art, engine::Vec2 at,
                       engine::Vec2 size, std::function<void()> onClick, std::string caption = "",
                       float captionSize = 64);
engine::SpriteRef sprite(const std::string& art, engine::Vec2 size);
// Makes `root` a panel: `content` grows in and out, a tap on `dimmer` closes it (see engine/ui/panel.h).
engine::Panel& panel(engine::SceneObject& root, engine::SceneObject& content, engine::Image& dimmer);

}  // namespace game::authoring
