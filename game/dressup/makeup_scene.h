#pragma once
// The dress-up screen's controller: the seventeen categories put items on the player's character,
// the buy window opens for a locked item and unlocks it with gems or a watched video, and the
// side grids, item strips, zoom and preview move the screen around. The outfit is nothing more
// than which item images are active. Every field is set when the scene is authored.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/motion/sequence.h"
#include "engine/motion/tweens.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
class Button;
class ScrollView;
}  // namespace engine

namespace game {

class MakeupScene : public engine::ComponentOf<MakeupScene> {
 public:
  ENGINE_COMPONENT(MakeupScene)
  using Images = std::vector<engine::Handle<engine::Image>>;
  using Object = engine::Handle<engine::SceneObject>;

  Images AllGlasses;
  Images AllBags;
  Images AllBindiya;
  Images AllDress;
  Images AllEarring;
  Images AllMask;
  Images AllNecklace;
  Images AllShoes;
  Images AllAccessories;
  Object Buttons_1_3_Accessories;
  Object Buttons_4_6_Accessories;
  Object Buttons_7_8_Accessories;
  Images AllHair;
  Images AllLens;
  Images AllBlush;
  Images AllLeshes;
  Images AllLiner;
  Images AllEyebow;
  Images AllEyesheds;
  Images AllLipstick;
  Object Buttons_1_3_Makeup;
  Object Buttons_4_6_Makeup;
  Object Buttons_7_8_Makeup;
  Object GridContainer;
  Object ScrollContainer;
  Object GridOutPos;
  Object GridInPos;
  Object ScrollOutPos;
  Object ScrollInPos;
  engine::Handle<engine::ScrollView> ActiveScrollview;
  engine::Handle<engine::Text> txt_gems;
  Object BuyWindow;
  engine::Handle<engine::Button> selectedButton;
  engine::Handle<engine::Image> BG;
  std::vector<engine::SpriteRef> AllBGSprite;
  Object AccessoriesGrid;
  Object MakeupGrid;
  Object Character;
  Object HomeBack;
  Object Gems;
  Object BtnSubmit;
  Object BtnPreview;
  Object BtnPreviewBack;
  Object PreviewInPos;
  Object PreviewOutPos;
  Object GemsInPos;
  Object GemsOutPos;
  // Answers on the buy window: one short line for a refused unlock or a video that gave nothing.
  engine::Handle<engine::Text> txt_BuyNote;
  // The little flourishes of putting an item on and of an unlock (templates, shown by copies).
  Object PutOnSparkle;
  Object UnlockBurst;

  // ---- item selection: index 1..count puts that item on, -1 takes the category off
  void ShowGlasses(int index);
  void ShowBags(int index);
  void ShowBindiya(int index);
  void ShowDress(int index);
  void ShowEarring(int index);
  void ShowMask(int index);
  void ShowNecklace(int index);
  void ShowShoes(int index);
  void ShowAccessories(int index);
  void ShowHair(int index);
  void ShowLens(int index);
  void ShowBlush(int index);
  void ShowLeshes(int index);
  void ShowLiner(int index);
  void ShowEyebow(int index);
  void ShowLipstick(int index);
  void ShowEyesheds(int index);

  // ---- the buy window
  void ShowBuyWindow();
  void HideBuyWindow();
  void ClickOnGemsToUnlock();
  void ClickOnWatchVideo();

  // ---- navigation
  void ShowScrollView(engine::ScrollView& scroll);
  void SideGridUp_Accessories();
  void SideGridDown_Accessories();
  void SideGridUp_Makeup();
  void SideGridDown_Makeup();
  void SwitchSideGrid(engine::SceneObject& ActiveGrid);
  void SwitchScroll(engine::ScrollView& ActiveScroll);
  void Character_ZoomInOut(engine::SceneObject& ZoomPosition);
  void Click_Preview(engine::SceneObject& ZoomPosition);
  void Click_PreviewBack(engine::Button& AccessoriesButton);
  void Click_Home();

  // The category operation by its catalogue category id ("Glasses" ... "Lipstick"); null if unknown.
  using ShowOperation = void (MakeupScene::*)(int);
  static ShowOperation showOperation(std::string_view category);
  // The image list of a category id; null if unknown.
  Images* imagesOf(std::string_view category);

  // The buy window's line, as the player reads it.
  static std::string missingGemsNote(int missing);
  static constexpr const char* kNoVideoNote = "No video right now. Try again soon!";
  static constexpr const char* kVideoEndedEarlyNote = "The video ended early, so no unlock this time.";
  static constexpr double kNoteSeconds = 2.5;
  static constexpr double kShakeSeconds = 0.4;
  static constexpr double kGemRunDownSeconds = 0.6;
  static constexpr double kFlourishSeconds = 0.6;

  static constexpr double kBuyWindowSeconds = 0.3;
  static constexpr double kSlideSeconds = 0.5;
  static constexpr double kZoomSeconds = 0.8;

 protected:
  void onStart() override;

 private:
  void show(std::string_view category, Images& list, int index);
  void onReward();
  void onVideoEndedEarly();
  void showBuyNote(std::string text);
  void shakePrice();
  void runGemsDown(int from, int to);
  void flourish(const Object& templ, engine::SceneObject& at, engine::Vec3 worldAt, float size);
  void celebrateUnlock();
  engine::Sequence HideBuyNoteLater();
  void pressSelectedAgain();
  void setPreviewInteractable(bool on);
  void pageUp(const Object& first, const Object& second, const Object& third);
  void pageDown(const Object& first, const Object& second, const Object& third);

  // Shared so that the component stays copyable; the listener goes with the screen.
  std::shared_ptr<engine::Subscription> rewardSubscription_;
  std::shared_ptr<engine::Subscription> endedEarlySubscription_;
  engine::SequenceHandle noteLife_;
  engine::TweenRef gemRunDown_;
  // The preview-back button's arrivals, each of which would show the submit button: a second press
  // of the preview starts another, and leaving the preview cancels them all.
  std::vector<engine::TweenRef> previewBackArrivals_;
};

}  // namespace game
