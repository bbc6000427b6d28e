#pragma once
// Dresses the opponent at random when the dress-up screen starts: one item of each category on,
// the others off. The mask is not drawn; its images keep their authored state.
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Image;
}

namespace game {

class Opponent_Character : public engine::ComponentOf<Opponent_Character> {
 public:
  ENGINE_COMPONENT(Opponent_Character)
  using Images = std::vector<engine::Handle<engine::Image>>;
  Images AllGlasses;
  Images AllBags;
  Images AllBindiya;
  Images AllDress;
  Images AllEarring;
  Images AllMask;
  Images AllNecklace;
  Images AllShoes;
  Images AllAccessories;
  Images AllHair;
  Images AllLens;
  Images AllBlush;
  Images AllLeshes;
  Images AllLiner;
  Images AllEyebow;
  Images AllEyesheds;
  Images AllLipstick;

  void ShowGlasses();
  void ShowBags();
  void ShowBindiya();
  void ShowDress();
  void ShowEarring();
  void ShowMask();
  void ShowNecklace();
  void ShowShoes();
  void ShowAccessories();
  void ShowHair();
  void ShowLens();
  void ShowBlush();
  void ShowLeshes();
  void ShowLiner();
  void ShowEyebow();
  void ShowLipstick();
  void ShowEyesheds();

  // The image list of a catalogue category id ("Glasses" ... "Lipstick"); null if unknown.
  Images* imagesOf(std::string_view category);

 protected:
  void onStart() override;

 private:
  void dress(std::string_view category, Images& list);
};

}  // namespace game
