/*
 * Draws a label at the largest size tried that fits its box. fittedSize shrinks the style's size
 * by measuring through the renderer and remembers the result; draw then applies the object's scale
 * and pressed look on top, so animating those does not require fitting again. wrappedTextHeight
 * shares the same line breaking, so a box sized with it agrees with the fit.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"

namespace engine {

namespace {

bool sameStyle(const TextStyle& a, const TextStyle& b) {
  return a.size == b.size && a.bold == b.bold && a.wrap == b.wrap && a.face == b.face;
}

// Lines the text breaks into at `width` (every '\n', then between words), and whether every
// word fits a line by itself.
struct Wrapped {
  int lines = 0;
  bool wordsFit = true;
};

Wrapped wrapLines(Renderer& r, std::string_view text, const TextStyle& s, float width) {
  Wrapped out;
  std::size_t start = 0;
  // Running up to and including the text's size counts the empty line after a final '\n': "a\n"
  // gives 2 lines, and empty text gives 1.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view paragraph = text.substr(start, end - start);
    std::string line;
    std::size_t at = 0;
    int lines = 1;
    while (at < paragraph.size()) {
      const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
      const std::string_view word = paragraph.substr(at, space - at);
      at = space + 1;
      // Repeated spaces produce empty words, which are skipped, so a run of spaces is measured as
      // one.
      if (word.empty()) continue;
      // A word too wide for the line still takes one, but the flag makes fits refuse this size.
      if (r.measureText(word, s).x > width) out.wordsFit = false;
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (line.empty() || r.measureText(candidate, s).x <= width) {
        line = std::move(candidate);
      } else {
        ++lines;
        line = std::string(word);
      }
    }
    out.lines += lines;
    start = end + 1;
  }
  return out;
}

float linesHeight(Renderer& r, const TextStyle& s, int lines) {
  const float one = r.measureText("Ag", s).y;
  // Line spacing is the difference between two lines and one. If those measure 88 and 40, the
  // spacing is 48 and three lines take 40 + 96 = 136.
  const float skip = r.measureText("Ag\nAg", s).y - one;
  return one + skip * static_cast<float>(std::max(1, lines) - 1);
}

bool fits(Renderer& r, const std::string& text, const TextStyle& s, Vec2 box) {
  if (!s.wrap) {
    const Vec2 m = r.measureText(text, s);
    // A single unwrapped line is judged by its width alone; its height may exceed the box.
    const bool severalLines = text.find('\n') != std::string::npos;
    return m.x <= box.x && (!severalLines || m.y <= box.y);
  }
  const Wrapped w = wrapLines(r, text, s, box.x);
  if (!w.wordsFit) return false;
  return linesHeight(r, s, w.lines) <= box.y;
}

}  // namespace

float wrappedTextHeight(Renderer& renderer, std::string_view text, const TextStyle& style, float width) {
  return linesHeight(renderer, style, wrapLines(renderer, text, style, width).lines);
}

float Text::fittedSize(Renderer& renderer) {
  const Vec2 box = object().size();
  if (!shrinkToFit || text.empty() || box.x <= 0 || box.y <= 0) return style.size;
  // Measuring is repeated only when the text, the box or a compared style field differs from the
  // last fit.
  if (fit_.valid && fit_.text == text && sameStyle(fit_.style, style) && fit_.box.x == box.x && fit_.box.y == box.y)
    return fit_.size;
  TextStyle s = style;
  if (!style.wrap && text.find('\n') == std::string::npos) {
    // One line: its width is close enough to proportional to the size to scale in one step.
    const float w = renderer.measureText(text, s).x;
    if (w > box.x) s.size = std::max(style.size * kSmallestFit, style.size * box.x / w);
  }
  // Also checks the one-step guess above. It stops at the floor even if the text still does not
  // fit there.
  while (s.size > style.size * kSmallestFit && !fits(renderer, text, s, box))
    s.size = std::max(style.size * kSmallestFit, s.size * 0.94f);
  fit_ = {text, style, box, s.size, true};
  return s.size;
}

void Text::draw(DrawContext& ctx) {
  if (text.empty()) return;
  const float opacity = drawOpacity(ctx, object());
  const Rect full = object().worldRect();
  const Rect box = pressedLook(object(), full);
  const float pressed = full.w > 0 ? box.w / full.w : 1.0f;
  const float fitted = fittedSize(ctx.renderer);
  TextStyle s = style;
  // The absolute value keeps the font size positive under a mirrored scale.
  s.size = fitted * std::fabs(object().worldScale().y) * pressed;
  if (s.size < 0.5f || opacity <= 0) return;
  // Shadow and outline shrink with the letters: a style of size 40 drawn at 20 halves them. The
  // lower bound avoids dividing by a zero size.
  const float k = s.size / std::fmax(style.size, 1e-6f);
  TextDecoration d;
  d.shadowColor = shadowColor;
  d.shadowOffset = shadowOffset * k;
  d.outlineColor = outlineColor;
  d.outlineWidth = outlineWidth * k;
  d.opacity = opacity;
  // Unscaled and unpressed, where a pop-in or a press settles.
  d.settledSize = fitted;
  ctx.renderer.drawDecoratedText(text, box, s, d);
}

}  // namespace engine
