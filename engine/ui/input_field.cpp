/*
 * Holds a field's UTF-8 text, edits it at its end and draws it with a caret. Focus gates the
 * input: focus() turns on the platform's text input, and typed text and keys are ignored until
 * then. Changes go through append(), Backspace or the setters, which work in whole code points,
 * and then reach listeners through notify(). Drawing measures with the renderer that draws the
 * text, so the caret follows the last character.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/scene/runtime.h"
#include "engine/ui/canvas_group.h"

namespace engine {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx; counting the other bytes
// counts code points.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte length of the first `count` code points of `s`.
std::size_t prefixBytes(std::string_view s, std::size_t count) {
  // Stops at the lead byte of the code point after the last one wanted, so a character is never
  // split: for "éa" (C3 A9 61) and a count of 1 it returns 2. A count beyond the end gives the
  // whole length.
  std::size_t i = 0, seen = 0;
  while (i < s.size()) {
    if (!isContinuation(static_cast<unsigned char>(s[i]))) {
      if (seen == count) break;
      ++seen;
    }
    ++i;
  }
  return i;
}

std::string cutToLimit(std::string s, int limit) {
  if (limit > 0) s.resize(prefixBytes(s, static_cast<std::size_t>(limit)));
  return s;
}

// Greedy word wrap by the renderer's own measure, so the caret lands where the text ends.
std::vector<std::string> wrapLines(Renderer& r, const std::string& text, const TextStyle& style, float width) {
  // Each word keeps its trailing space, so the pieces of a paragraph join back into it exactly.
  // There is always at least one line: empty text gives one empty line, and a final newline adds
  // an empty last line for the caret to stand on.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = text.find('\n', start);
    const std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    std::string line;
    std::size_t i = 0;
    while (i < para.size()) {
      std::size_t j = para.find(' ', i);
      j = j == std::string::npos ? para.size() : j + 1;
      const std::string word = para.substr(i, j - i);
      if (line.empty() || r.measureText(line + word, style).x <= width) {
        line += word;
      } else {
        lines.push_back(line);
        line = word;
      }
      // A word wider than the field is broken between characters.
      while (r.measureText(line, style).x > width && utf8Length(line) > 1) {
        // Keeps the longest prefix that fits, but at least one code point, so the loop ends even
        // when a single character is wider than the field.
        std::size_t n = utf8Length(line) - 1;
        while (n > 1 && r.measureText(line.substr(0, prefixBytes(line, n)), style).x > width) --n;
        const std::size_t keep = prefixBytes(line, n);
        lines.push_back(line.substr(0, keep));
        line = line.substr(keep);
      }
      i = j;
    }
    lines.push_back(line);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace

std::size_t utf8Length(std::string_view s) {
  std::size_t n = 0;
  for (char c : s)
    if (!isContinuation(static_cast<unsigned char>(c))) ++n;
  return n;
}

bool InputField::isInteractable() const {
  return interactable && isEnabled() && object().activeInHierarchy() && groupsAllowInteraction(object());
}

void InputField::setText(std::string value) {
  // Cut before comparing: with a limit of 3 and "abc" held, setting "abcd" is no change and
  // notifies nobody.
  value = cutToLimit(std::move(value), characterLimit);
  if (value == text_) return;
  text_ = std::move(value);
  notify(onValueChanged);
}

void InputField::setTextWithoutNotify(std::string value) { text_ = cutToLimit(std::move(value), characterLimit); }

void InputField::notify(const std::vector<TextListener>& listeners) {
  // Listeners may edit the list, change the text or destroy the field. The loop therefore runs on
  // copies of the list and value, and checks the life token before each call.
  const std::vector<TextListener> run = listeners;
  const std::string value = text_;
  const std::weak_ptr<const void> self = lifeToken();
  for (const auto& fn : run) {
    if (self.expired()) return;
    if (fn) fn(value);
  }
}

void InputField::focus() {
  if (focused_ || !isInteractable()) return;
  focused_ = true;
  // The blink counts from here, so the caret is visible for the first half second of focus.
  focusTime_ = runtime().time();
  runtime().platform().setTextInput(true);
}

void InputField::endEdit() {
  if (!focused_) return;
  // Cleared before the listeners run, so one that disables or deselects the field gets an
  // immediate return here instead of a second round of onEndEdit.
  focused_ = false;
  runtime().platform().setTextInput(false);
  notify(onEndEdit);
}

void InputField::onPointerDown(const PointerEventData&) { focus(); }

bool InputField::append(std::string_view typed) {
  std::string add;
  // The length is counted once and then kept in step with what is added. With "ab" held and a
  // limit of 4, typing "cde" adds "cd" and drops the rest.
  std::size_t have = utf8Length(text_);
  std::size_t i = 0;
  while (i < typed.size()) {
    std::size_t j = i + 1;
    while (j < typed.size() && isContinuation(static_cast<unsigned char>(typed[j]))) ++j;
    const std::string_view cp = typed.substr(i, j - i);
    i = j;
    if (!multiline && (cp == "\n" || cp == "\r")) continue;
    // Dropped in multiline fields too, so a pasted "\r\n" becomes one newline.
    if (cp == "\r") continue;
    if (characterLimit > 0 && have >= static_cast<std::size_t>(characterLimit)) break;
    add += cp;
    ++have;
  }
  if (add.empty()) return false;
  text_ += add;
  return true;
}

void InputField::onTextInput(std::string_view typed) {
  if (!focused_) return;
  if (append(typed)) notify(onValueChanged);
}

void InputField::onKeyDown(Key key) {
  if (!focused_) return;
  switch (key) {
    case Key::Backspace: {
      if (text_.empty()) return;
      // Steps back from the last byte to the lead byte of its character: for "aé" (61 C3 A9) the
      // cut moves from 2 to 1 and leaves "a".
      std::size_t cut = text_.size() - 1;
      while (cut > 0 && isContinuation(static_cast<unsigned char>(text_[cut]))) --cut;
      text_.resize(cut);
      notify(onValueChanged);
      return;
    }
    case Key::Enter:
      if (multiline) {
        if (append("\n")) notify(onValueChanged);
      } else {
        endEdit();
      }
      return;
    case Key::Escape: endEdit(); return;
    default: return;
  }
}

void InputField::draw(DrawContext& ctx) {
  const float opacity = drawOpacity(ctx, object());
  if (opacity <= 0) return;
  const Rect full = object().worldRect();
  // Padding and text size are in the object's own units while the box is in world units, so both
  // are multiplied by the world scale.
  const float k = std::fabs(object().worldScale().y);
  const float pad = padding * k;
  const Rect box{full.x + pad, full.y + pad, full.w - 2 * pad, full.h - 2 * pad};
  if (box.w <= 0 || box.h <= 0 || k <= 0) return;
  TextStyle s = style;
  s.size *= k;
  s.wrap = false;
  const bool empty = text_.empty();
  s.color = empty ? placeholderColor : style.color;
  s.color.a *= opacity;
  const std::string& shown = empty ? placeholder : text_;
  const bool caretOn = focused_ && std::fmod(runtime().time() - focusTime_, 1.0) < 0.5;
  const float caretW = std::fmax(2.0f, s.size * 0.08f);
  Renderer& r = ctx.renderer;
  // Clips to the full rectangle, not the padded box, which hides the start of a long line as it
  // slides left.
  r.pushClip(full);
  float caretX = box.x, caretY = box.y, lineH = s.size * 1.2f;
  if (!multiline) {
    const float w = shown.empty() ? 0 : r.measureText(shown, s).x;
    Rect tb = box;
    float start = box.x;
    if (w + caretW > box.w) {
      // Keep the end of a long text in view while typing.
      s.align = TextAlign::Left;
      // Text 150 wide in a box of 100 at x 0 with a caret of 4 starts at -54, so its end stays 4
      // inside the right edge.
      start = box.x + box.w - caretW - w;
      tb = {start, box.y, w + caretW, box.h};
    } else if (s.align == TextAlign::Center) {
      start = box.x + (box.w - w) / 2;
    } else if (s.align == TextAlign::Right) {
      start = box.x + box.w - w - caretW;
      // Narrowed by the caret so that right-aligned text ends where `start` says it does.
      tb.w -= caretW;
    }
    if (!shown.empty()) r.drawText(shown, tb, s);
    caretX = empty ? start : start + w + caretW * 0.5f;
    caretY = box.y + (box.h - lineH) / 2;
    if (s.valign == TextVAlign::Top) caretY = box.y + box.h - lineH;
    if (s.valign == TextVAlign::Bottom) caretY = box.y;
  } else {
    const std::vector<std::string> lines = wrapLines(r, shown, s, box.w);
    // The y axis points up: rows begin at the top edge and each one moves down by a line height.
    float y = box.y + box.h;
    for (const std::string& line : lines) {
      y -= lineH;
      if (!line.empty())
        r.drawText(line, {box.x, y, box.w, lineH},
                   TextStyle{s.size, s.color, TextAlign::Left, TextVAlign::Middle, s.bold, false});
    }
    // Editing happens only at the end, so the caret belongs on the last line. With a placeholder
    // showing it goes to the first row instead.
    caretY = empty ? box.y + box.h - lineH : y;
    caretX = box.x + (empty || lines.back().empty() ? 0 : r.measureText(lines.back(), s).x);
  }
  if (caretOn) {
    Color cc = caretColor;
    cc.a *= opacity;
    r.fillRect({caretX, caretY + lineH * 0.1f, caretW, lineH * 0.8f}, cc);
  }
  r.popClip();
}

}  // namespace engine
