#pragma once
// What the platform offers for drawing. All coordinates are design space (1080 x 1920, y up,
// rectangles by their lower-left corner); the platform maps them to the window.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };
// Display: the rounded face of titles and buttons; Body: the plain face of captions and long text.
enum class FontFace { Body, Display };

struct TextStyle {
  float size = 48;  // design units, the font's pixel height at design scale
  Color color{1, 1, 1, 1};
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  bool bold = false;
  bool wrap = false;
  FontFace face = FontFace::Body;
};

// What a label draws around its letters, and how it is faded. Offsets and width are design units
// at the size the text is drawn; a part is drawn only when its colour's alpha is above 0.
struct TextDecoration {
  Color shadowColor{0, 0, 0, 0};
  Vec2 shadowOffset{0, 0};
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;
  float opacity = 1;      // multiplies every part's alpha
  float settledSize = 0;  // the size the text has when no animation scales it (0: style.size)
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void beginFrame(Color clear) = 0;
  // Draws the part `uv` (0..1 of the picture, origin lower-left) of a sprite into `dst`.
  virtual void drawSprite(const Sprite& sprite, const Rect& dst, Color tint, const Rect& uv) = 0;
  // Makes the picture as drawing it at `size` design units would, ahead of its first draw, so the
  // frame that shows it need not wait. Where nothing is drawn it does nothing.
  virtual void prepareSprite(const Sprite&, Vec2 /*size*/) {}
  // Whether drawing the sprite at `size` now finds its picture made, so the frame need not make it
  // (ask prepareSprite for it first). A renderer that draws nothing, or whose frames are not held
  // to a display's pace (offscreen), says yes: its frame makes what it lacks, as it always has.
  virtual bool pictureReady(const Sprite&, Vec2 /*size*/) { return true; }
  // Draws the part `uv` of a texture the game fills (origin lower-left, as for sprites). A renderer
  // that shows no such textures draws nothing.
  virtual void drawTexture(const TextureRef& /*texture*/, const Rect& /*dst*/, Color /*tint*/, const Rect& /*uv*/) {}
  // Brings the renderer's own copy of a texture up to date now rather than when it is next drawn.
  virtual void prepareTexture(const TextureRef& /*texture*/) {}
  // The screen shown is about to change: what only the old one drew may be let go once the next
  // frame shows what the new one draws (keeping what was prepared for it).
  virtual void sceneChanged() {}
  virtual void fillRect(const Rect& dst, Color color) = 0;
  virtual void drawText(std::string_view text, const Rect& box, const TextStyle& style) = 0;
  // Shadow, then the outline as eight offset copies, then the letters in style.color. A renderer
  // that can draws them as one picture; this one issues the copies one by one.
  virtual void drawDecoratedText(std::string_view text, const Rect& box, const TextStyle& style,
                                 const TextDecoration& decoration) {
    auto layer = [&](Color c, Vec2 offset) {
      if (c.a <= 0) return;
      TextStyle ls = style;
      ls.color = c;
      ls.color.a *= decoration.opacity;
      drawText(text, {box.x + offset.x, box.y + offset.y, box.w, box.h}, ls);
    };
    layer(decoration.shadowColor, decoration.shadowOffset);
    if (decoration.outlineColor.a > 0) {
      const float w = decoration.outlineWidth;
      for (Vec2 d :
           {Vec2{-w, 0}, Vec2{w, 0}, Vec2{0, -w}, Vec2{0, w}, Vec2{-w, -w}, Vec2{w, w}, Vec2{-w, w}, Vec2{w, -w}})
        layer(decoration.outlineColor, d);
    }
    layer(style.color, {});
  }
  // Width and height of one line of text in design units.
  virtual Vec2 measureText(std::string_view text, const TextStyle& style) = 0;
  virtual void pushClip(const Rect& clip) = 0;
  virtual void popClip() = 0;
  virtual void endFrame() = 0;
  // Writes the frame just drawn as PNG at design resolution.
  virtual bool saveScreenshot(const std::filesystem::path& file) = 0;
  // The frame just drawn, read back as it was shown (nothing drawn again), as a job for any
  // thread that writes it to `file` as PNG, whole or not at all, and answers an empty text or why
  // it could not. Empty where the frame cannot be read back.
  virtual std::function<std::string()> shownFrameWriter(const std::filesystem::path& /*file*/) { return {}; }
};

}  // namespace engine
