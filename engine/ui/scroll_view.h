#pragma once
// A viewport that clips its children and lets the player drag its content, kept within the
// content's extent. The viewport catches the pointer: presses on its empty parts go nowhere, and
// a drag from anywhere inside scrolls (a drag that starts on a button cancels that button's press).
#include "engine/core/handle.h"
#include "engine/render/drawable.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class ScrollView : public ComponentOf<ScrollView>, public Drawable, public PointerHandler {
 public:
  ENGINE_COMPONENT(ScrollView)
  enum class Movement { Elastic, Clamped };

  Handle<SceneObject> content;  // a descendant; when unset, the first child
  bool horizontal = false;
  bool vertical = true;
  Movement movement = Movement::Elastic;
  float elasticity = 0.1f;  // seconds to settle back after an overshoot
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the glide speed left after one second

  SceneObject* contentObject() const;
  // 0..1 per axis: x 0 = content's left edge at the viewport's left, y 0 = bottom at the bottom.
  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 p);
  Vec2 velocity() const { return velocity_; }
  bool isDragging() const { return dragging_; }
  void stopMovement() { velocity_ = {}; }
  // The content was moved by `d` (design space) by its own layout (an item above it grew): a drag
  // in progress and the glide carry on from where it is now, without a jump.
  void contentMovedBy(Vec2 d);

  Drawable* asDrawable() override { return this; }
  void draw(DrawContext&) override {}
  void beginChildren(DrawContext& ctx) override;
  void endChildren(DrawContext& ctx) override;

  bool takesDrag() const override { return true; }
  void onInitializeDrag(const PointerEventData&) override { velocity_ = {}; }
  void onBeginDrag(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;
  void onEndDrag(const PointerEventData&) override { dragging_ = false; }

 protected:
  void onEnable() override;
  void onTick() override;

 private:
  Vec2 boundsOffset(const Rect& contentRect) const;  // the move that brings the content within bounds
  void moveContentBy(Vec2 d);

  bool dragging_ = false;
  int dragPointer_ = -1;
  Vec2 dragStartPointer_;
  Vec3 dragStartContent_;
  Vec2 velocity_;
  Vec3 lastContent_;
  bool pushedClip_ = false;
};

}  // namespace engine
