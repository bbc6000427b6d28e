#pragma once
// A character that lives while the player looks at her: a slow breath that lifts her from the
// feet up, and now and then a blink.
#include <vector>

#include "engine/motion/tweens.h"
#include "engine/scene/component.h"

namespace game {

// Stretches the listed layers of a figure upwards from its soles and back, all alike, so the
// stack of pictures stays lined up. The stretch is measured on the screen: a figure zoomed in
// (its object scaled up) breathes by the same few design units, so the face zoom stays still
// enough to dress.
class Breath : public engine::ComponentOf<Breath> {
 public:
  ENGINE_COMPONENT(Breath)
  std::vector<engine::Handle<engine::SceneObject>> layers;
  float amount = 0.006f;  // of the figure's height, at its authored scale
  double period = 3.6;
  float solesFromBottom = 0;  // design units from the figure's bottom edge up to its soles

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  engine::Sequence Breathing();
  // Lays the layers out at `t` of a breath (0 and 1: breathed out).
  void apply(float t);
  engine::TweenRef tween_;
};

// Shows `lids` (closed eyes drawn on the figure) for a moment every few seconds. The rests
// follow a fixed pattern, so a seeded run draws the same frames and no draw of the game's
// generator is spent.
class Blink : public engine::ComponentOf<Blink> {
 public:
  ENGINE_COMPONENT(Blink)
  engine::Handle<engine::SceneObject> lids;
  static constexpr double kClosedSeconds = 0.12;
  static constexpr double kRests[] = {3.1, 4.4, 2.6, 5.2, 3.7};

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  engine::Sequence Blinking();
  bool lidsReady();
};

}  // namespace game
