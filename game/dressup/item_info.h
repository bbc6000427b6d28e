#pragma once
// One item button's lock: catalogue price and lock, what the store says (bought, or open until
// some moment), and the padlock or countdown drawn over the thumbnail.
//
// The button's authored structure: a child "LockContainer" (an image) with the children "icon"
// (the padlock) and "time" (the countdown label). For locked items the container and the padlock
// are authored visible and the countdown empty.
#include <cstdint>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ItemInfo : public engine::ComponentOf<ItemInfo> {
 public:
  ENGINE_COMPONENT(ItemInfo)
  std::string ItemName;
  bool isLock = false;
  int32_t RequiredGems = 0;
  int32_t Score = 0;

  // How long a watched video unlocks an item (the name is the game's old one).
  static constexpr double kTimedUnlockSeconds = 15 * 60;

  void UnlockForNext24Hour();
  void OnBuyedThroughGems();

 protected:
  void onWake() override;
  void onEnable() override;

 private:
  engine::Sequence TimerCountDown();
  // One run of the countdown; false once the stored state is gone and the countdown should end.
  bool countDownOnce();
  void setTimerText(std::string text);
  void showLock(bool padlock);

  engine::Handle<engine::Image> LockContainer;
  engine::Handle<engine::Text> txt_timer;
  bool warnedUnreadable_ = false;
};

// "h:m:s" with no zero padding ("0:9:5"); days drop out and partial seconds are truncated.
std::string countdownText(double secondsLeft);

inline constexpr const char* kLockContainerName = "LockContainer";
inline constexpr const char* kLockIconName = "icon";
inline constexpr const char* kLockTimeName = "time";

}  // namespace game
