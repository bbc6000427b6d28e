#pragma once
// The lock of one item button: the item's price and lock from the catalogue, its stored unlock
// state (bought for good, or unlocked until a moment), the padlock and the countdown shown on it.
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

// Hours, minutes and seconds of a remaining time, each without leading zeros ("0:9:5"); whole days
// are not shown and fractions of a second are cut off.
std::string countdownText(double secondsLeft);

inline constexpr const char* kLockContainerName = "LockContainer";
inline constexpr const char* kLockIconName = "icon";
inline constexpr const char* kLockTimeName = "time";

}  // namespace game
