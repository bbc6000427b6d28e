/*
 * Keeps isLock and the button's lock drawing in step with the catalogue and the preference stored
 * under ItemName. onWake takes the catalogue values, then onEnable lets the stored value override
 * them: the bought mark opens the item for good, anything else is read as an expiry time and
 * starts the countdown. The two unlock methods write that preference, and each stops the running
 * countdown before changing state.
 */
#include "game/dressup/item_info.h"

#include <cmath>

#include "engine/core/date_text.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/main_scene.h"
#include "game/state/pref_keys.h"

namespace game {
namespace {

constexpr double kTicksPerSecond = 10'000'000.0;

}  // namespace

std::string countdownText(double secondsLeft) {
  // Clamped at zero, so a negative input gives "0:0:0". 3905.8 becomes 3905 and prints as "1:5:5";
  // 90061 loses its full day, leaving 3661, and prints as "1:1:1".
  const auto whole = static_cast<long long>(std::floor(std::max(0.0, secondsLeft)));
  const long long withinDay = whole % 86400;
  return std::to_string(withinDay / 3600) + ":" + std::to_string(withinDay / 60 % 60) + ":" +
         std::to_string(withinDay % 60);
}

void ItemInfo::onWake() {
  const std::optional<ItemData> record = findItem(MainScene::GameData, ItemName);
  if (!record) {
    engine::logError("Item \"{}\" is not in the catalogue: its button keeps its authored lock", ItemName);
    return;
  }
  // ItemName is also the preference key, so from here on the catalogue's spelling decides which
  // stored value is read.
  ItemName = *record->ItemName;
  Score = record->score;
  RequiredGems = record->requiredGems;
  isLock = record->IsLock;
}

void ItemInfo::onEnable() {
  // The handles are looked up afresh on every enable, so a changed child structure leaves no stale
  // handle behind. The label is searched for only inside a container that has an image.
  LockContainer = {};
  txt_timer = {};
  warnedUnreadable_ = false;
  if (auto* container = object().findChild(kLockContainerName)) {
    if (auto* image = container->get<engine::Image>()) {
      LockContainer = image->handleAs<engine::Image>();
      if (auto* time = container->findChild(kLockTimeName))
        if (auto* text = time->get<engine::Text>()) txt_timer = text->handleAs<engine::Text>();
    }
  }
  if (!isLock && LockContainer) LockContainer->object().setActive(false);
  auto& store = runtime().prefs();
  // With nothing stored, the catalogue's lock stands and no countdown runs.
  if (!store.hasKey(ItemName)) return;
  if (store.getString(ItemName) == keys::HAS_BUYED) {
    if (LockContainer) LockContainer->object().setActive(false);
    isLock = false;
    return;
  }
  // The container stays visible because the countdown label sits inside it; only the padlock is
  // hidden.
  if (LockContainer) {
    LockContainer->object().setActive(true);
    if (auto* icon = LockContainer->object().findChild(kLockIconName)) icon->setActive(false);
  }
  startSequence(TimerCountDown());
}

engine::Sequence ItemInfo::TimerCountDown() {
  while (countDownOnce()) co_await engine::wait(1.0);
}

bool ItemInfo::countDownOnce() {
  auto& store = runtime().prefs();
  // The store is read again on each pass, so a value replaced or removed meanwhile takes effect
  // within about a second.
  const std::string stored = store.getString(ItemName);
  const auto expiry = engine::parseDateTime(stored);
  if (!expiry && !warnedUnreadable_) {
    // Another format or garbage: the item is treated as expired and the value is left for a new unlock to replace.
    engine::logWarning("Item \"{}\" has an unlock time that cannot be read (\"{}\"): shown locked", ItemName, stored);
    warnedUnreadable_ = true;
  }
  // Both moments are converted to UTC ticks before subtracting, so a change of the local offset
  // between unlock and now does not shift the time left. An unreadable value counts as 0 seconds
  // left, which locks the item.
  const double left =
      expiry ? static_cast<double>(engine::utcTicks(*expiry) - engine::utcTicks(engine::zonedNow(runtime().clock()))) /
                   kTicksPerSecond
             : 0.0;
  if (left > 0) {
    setTimerText(countdownText(left));
    isLock = false;
  } else {
    isLock = true;
    setTimerText("");
    showLock(true);
  }
  // The result depends on the key alone, not on the time left: an expired item keeps being checked
  // each second while its value is stored.
  return store.hasKey(ItemName);
}

void ItemInfo::setTimerText(std::string text) {
  if (!txt_timer) return;
  // The plate behind the countdown shows only while there is a countdown.
  if (auto* plate = txt_timer->object().get<engine::Image>()) plate->color.a = text.empty() ? 0.0f : 1.0f;
  txt_timer->text = std::move(text);
}

void ItemInfo::showLock(bool padlock) {
  if (!LockContainer) return;
  LockContainer->object().setActive(true);
  if (auto* icon = LockContainer->object().findChild(kLockIconName)) icon->setActive(padlock);
}

void ItemInfo::UnlockForNext24Hour() {
  // A late reward must not turn a purchase for good into a 15-minute unlock.
  if (runtime().prefs().getString(ItemName) == keys::HAS_BUYED) {
    engine::logWarning("Item \"{}\" is already bought for good: the video's 15 minutes are not stored", ItemName);
    return;
  }
  if (LockContainer)
    if (auto* icon = LockContainer->object().findChild(kLockIconName)) icon->setActive(false);
  const engine::ZonedDateTime now = engine::zonedNow(runtime().clock());
  // Only whole seconds are stored, so the expiry is the last whole second before the quarter hour
  // is up: on a whole second the quarter hour itself would first read 0:15:0, not 0:14:59.
  engine::DateTime until = engine::addSeconds(now.local, kTimedUnlockSeconds);
  // Starting at 10:00:00.000, 10:15:00.000 becomes 10:14:59, which first reads 0:14:59. Starting
  // at 10:00:00.500, 10:15:00 is stored with 899.5 s left, which also reads 0:14:59.
  if (until.millisecond == 0) until = engine::addSeconds(until, -1);
  const engine::ZonedDateTime expiry{until, now.utcOffsetSeconds};
  if (!runtime().prefs().setString(ItemName, engine::formatDateTime(expiry)))
    engine::logError("The 15-minute unlock of \"{}\" could not be stored", ItemName);
  // The old countdown must end before a new one starts, or two would run on the same label.
  stopAllSequences();
  warnedUnreadable_ = false;
  startSequence(TimerCountDown());
}

void ItemInfo::OnBuyedThroughGems() {
  auto& store = runtime().prefs();
  // Written only if the bought mark is not there yet, as the caller may have stored it together
  // with the payment.
  if (store.getString(ItemName) != keys::HAS_BUYED && !store.setString(ItemName, keys::HAS_BUYED))
    engine::logError("The purchase of \"{}\" could not be stored", ItemName);
  // A countdown left running would try to read the bought mark as a date and could lock the item
  // again.
  stopAllSequences();
  isLock = false;
  if (LockContainer) LockContainer->object().setActive(false);
}

}  // namespace game
