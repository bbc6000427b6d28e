#pragma once
// Stands between the draw traversal and the renderer. It passes calls through, and can keep the
// draw calls of the opening of a frame to give them again, unchanged, in later frames instead of
// what the traversal asks for then (what a window covers, held still while it is open).
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class DrawRecorder : public Renderer {
 public:
  enum class Mode {
    Pass,    // every call goes to the target
    Record,  // and the draws are kept too
    Mute,    // draws are dropped (what was kept stands in for them); questions still go through
  };

  void setTarget(Renderer* target) { target_ = target; }
  void setMode(Mode mode) { mode_ = mode; }
  Mode mode() const { return mode_; }
  bool holds() const { return held_; }
  std::size_t heldCalls() const { return calls_.size(); }
  // Ends a recording (what was kept is held from now on) or gives the held draws to the target
  // in place of the muted ones; from then on calls pass.
  void reachEnd();
  void forget();

  void beginFrame(Color clear) override { target_->beginFrame(clear); }
  void drawSprite(const Sprite& sprite, const Rect& dst, Color tint, const Rect& uv) override;
  void prepareSprite(const Sprite& sprite, Vec2 size) override { target_->prepareSprite(sprite, size); }
  void drawTexture(const TextureRef& texture, const Rect& dst, Color tint, const Rect& uv) override;
  void prepareTexture(const TextureRef& texture) override { target_->prepareTexture(texture); }
  void sceneChanged() override { target_->sceneChanged(); }
  void fillRect(const Rect& dst, Color color) override;
  void drawText(std::string_view text, const Rect& box, const TextStyle& style) override;
  void drawDecoratedText(std::string_view text, const Rect& box, const TextStyle& style,
                         const TextDecoration& decoration) override;
  Vec2 measureText(std::string_view text, const TextStyle& style) override { return target_->measureText(text, style); }
  void pushClip(const Rect& clip) override;
  void popClip() override;
  void endFrame() override { target_->endFrame(); }
  bool saveScreenshot(const std::filesystem::path& file) override { return target_->saveScreenshot(file); }
  std::function<std::string()> shownFrameWriter(const std::filesystem::path& file) override {
    return target_->shownFrameWriter(file);
  }

 private:
  struct Call {
    enum class Kind { Sprite, Texture, Fill, Text, DecoratedText, PushClip, PopClip } kind = Kind::Fill;
    Sprite sprite;
    std::string text;
    TextureRef texture;
    Rect rect;
    Color color;
    Rect uv;
    TextStyle style;
    TextDecoration decoration;
  };
  bool passing() const { return mode_ != Mode::Mute; }
  Call* keep(Call::Kind kind);
  void give(const Call& c);

  Renderer* target_ = nullptr;
  Mode mode_ = Mode::Pass;
  bool held_ = false;
  std::vector<Call> calls_;
};

}  // namespace engine
