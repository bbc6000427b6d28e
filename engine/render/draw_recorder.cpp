/*
 * Forwards draw calls to a target renderer, stores them or withholds them, depending on the mode.
 * Each draw method offers its arguments to keep(), then forwards unless muted, so a frame being
 * recorded still appears. A recording runs from Record to reachEnd(); a later frame runs from Mute
 * to reachEnd(), which replays the stored list in order. The target must be set first, as the
 * pointer is not checked.
 */
#include "engine/render/draw_recorder.h"

namespace engine {

// Returns null outside Record, which lets callers skip the copying. The pointer is good only until
// the next call is kept, since calls_ may reallocate.
DrawRecorder::Call* DrawRecorder::keep(Call::Kind kind) {
  if (mode_ != Mode::Record) return nullptr;
  Call& c = calls_.emplace_back();
  c.kind = kind;
  return &c;
}

void DrawRecorder::drawSprite(const Sprite& sprite, const Rect& dst, Color tint, const Rect& uv) {
  if (Call* c = keep(Call::Kind::Sprite)) {
    c->sprite = sprite;
    c->rect = dst;
    c->color = tint;
    c->uv = uv;
  }
  if (passing()) target_->drawSprite(sprite, dst, tint, uv);
}

void DrawRecorder::drawTexture(const TextureRef& texture, const Rect& dst, Color tint, const Rect& uv) {
  // The texture itself is kept, not its pixels: what the game writes into it still shows.
  if (Call* c = keep(Call::Kind::Texture)) {
    c->texture = texture;
    c->rect = dst;
    c->color = tint;
    c->uv = uv;
  }
  if (passing()) target_->drawTexture(texture, dst, tint, uv);
}

void DrawRecorder::fillRect(const Rect& dst, Color color) {
  if (Call* c = keep(Call::Kind::Fill)) {
    c->rect = dst;
    c->color = color;
  }
  if (passing()) target_->fillRect(dst, color);
}

void DrawRecorder::drawText(std::string_view text, const Rect& box, const TextStyle& style) {
  if (Call* c = keep(Call::Kind::Text)) {
    // Copied into an owned string, because the view's characters may be gone by the time of the
    // replay.
    c->text.assign(text);
    c->rect = box;
    c->style = style;
  }
  if (passing()) target_->drawText(text, box, style);
}

void DrawRecorder::drawDecoratedText(std::string_view text, const Rect& box, const TextStyle& style,
                                     const TextDecoration& decoration) {
  if (Call* c = keep(Call::Kind::DecoratedText)) {
    c->text.assign(text);
    c->rect = box;
    c->style = style;
    c->decoration = decoration;
  }
  if (passing()) target_->drawDecoratedText(text, box, style, decoration);
}

void DrawRecorder::pushClip(const Rect& clip) {
  if (Call* c = keep(Call::Kind::PushClip)) c->rect = clip;
  if (passing()) target_->pushClip(clip);
}

void DrawRecorder::popClip() {
  // There are no arguments to fill in; the kind alone keeps pushes and pops paired in the replay.
  keep(Call::Kind::PopClip);
  if (passing()) target_->popClip();
}

void DrawRecorder::give(const Call& c) {
  switch (c.kind) {
    case Call::Kind::Sprite: target_->drawSprite(c.sprite, c.rect, c.color, c.uv); break;
    case Call::Kind::Texture: target_->drawTexture(c.texture, c.rect, c.color, c.uv); break;
    case Call::Kind::Fill: target_->fillRect(c.rect, c.color); break;
    case Call::Kind::Text: target_->drawText(c.text, c.rect, c.style); break;
    case Call::Kind::DecoratedText: target_->drawDecoratedText(c.text, c.rect, c.style, c.decoration); break;
    case Call::Kind::PushClip: target_->pushClip(c.rect); break;
    case Call::Kind::PopClip: target_->popClip(); break;
  }
}

// Replaying leaves calls_ intact, so one recording can serve many frames. In Pass nothing is
// replayed.
void DrawRecorder::reachEnd() {
  if (mode_ == Mode::Record) held_ = true;
  else if (mode_ == Mode::Mute)
    for (const Call& c : calls_) give(c);
  mode_ = Mode::Pass;
}

// Needed before a fresh recording: setMode does not empty calls_, so new calls would be appended
// to the old.
void DrawRecorder::forget() {
  calls_.clear();
  held_ = false;
  mode_ = Mode::Pass;
}

}  // namespace engine
