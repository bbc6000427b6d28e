#pragma once
// The spa: the player's character wears a clay face mask (a paint-mask canvas) that she wipes off
// with a sponge or a round brush of three sizes, or paints back on; a meter shows how much mask
// is left after each stroke, and a clean face is celebrated.
#include <array>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class VarnelMasking;

class SpaScene : public engine::ComponentOf<SpaScene> {
 public:
  ENGINE_COMPONENT(SpaScene)

  engine::Handle<VarnelMasking> Mask;
  engine::Handle<engine::Image> Character;
  std::vector<engine::SpriteRef> AllCharacter;
  engine::Handle<engine::Image> MeterFill;
  engine::Handle<engine::Text> txt_Meter;
  engine::Handle<engine::Text> txt_Mode;
  engine::Handle<engine::SceneObject> ToolRing;
  std::vector<engine::Handle<engine::SceneObject>> AllTools;  // the sponge, then the brushes small to large
  engine::Handle<engine::SceneObject> Celebration;
  std::string spongePicture = "art/spa/sponge_brush.svg";
  int spongeWidth = 72;                       // canvas pixels
  std::array<int, 3> brushSizes{12, 22, 36};  // radii in canvas pixels
  float cleanBelow = 2.0f;                    // coverage, in percent of the canvas
  double celebrationSeconds = 2.5;

  void Click_Home();
  void Click_Sponge();
  void Click_Brush(int index);
  void Click_PaintBack();
  void Click_Clear();
  void OnCoverage(float precentageDone);

  bool isPaintingBack() const { return paintingBack_; }
  // The share of the mask still on, in percent of the mask as drawn (not of the canvas).
  float maskLeft() const { return maskLeft_; }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onStart() override;

 private:
  void selectTool(std::size_t index);
  void showCoverage(float coverage);
  void showMode();
  void hideCelebration();
  void clickSound();

  float fullCoverage_ = 100.0f;  // the coverage of the whole mask
  float maskLeft_ = 100.0f;
  bool paintingBack_ = false;
  bool celebrated_ = false;
  engine::ScheduledCallId hideCall_ = 0;
};

}  // namespace game
