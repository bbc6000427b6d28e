/*
 * Drives the dress-up screen: choosing items, unlocking them and sliding the menus. An item
 * button's press ends in show, which either puts the item on or, if it is locked, opens the buy
 * window. selectedButton carries the chosen item from there to the gem payment or the video
 * reward; once either has unlocked it, the same button is pressed again, so wearing an item has
 * one path. The navigation methods slide a container out, swap its content while it is away and
 * slide it back.
 */
#include "game/dressup/makeup_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/picture_preparer.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/dressup/item_info.h"
#include "game/dressup/item_spots.h"
#include "game/dressup/wardrobe_layers.h"
#include "game/screens/loading_scene.h"
#include "game/screens/sound_manager.h"
#include "game/services/ads_manager.h"
#include "game/state/stored_preferences.h"

namespace game {
namespace {

using engine::Ease;

// Accepts an empty handle, so the paging and sliding code below can work on objects the scene
// leaves unset.
void setActive(const engine::Handle<engine::SceneObject>& o, bool on) {
  if (o) o->setActive(on);
}

// An empty handle counts as inactive. This looks at the object's own flag, not at whether its
// parents are active.
bool isActive(const engine::Handle<engine::SceneObject>& o) { return o && o->activeSelf(); }

void playClick() {
  if (auto* sound = SoundManager::instance()) sound->Play_ButtonClick(1.0f);
}

void playPopUp() {
  if (auto* sound = SoundManager::instance()) sound->Play_PopUp(1.0f);
}

// The unlock's fanfare: the clip no screen operation uses, bound here.
void playUnlock() {
  if (auto* sound = SoundManager::instance()) sound->Play_SearchDone(1.0f);
}

// Null both for an empty handle and for an object without a Button, so callers need a single
// check.
engine::Button* buttonOf(const engine::Handle<engine::SceneObject>& o) {
  return o ? o->get<engine::Button>() : nullptr;
}

// Binds a category id to the method that shows its items and to the list that method works on,
// both as member pointers, so the table needs no instance.
struct CategoryOperation {
  std::string_view category;
  MakeupScene::ShowOperation operation;
  MakeupScene::Images MakeupScene::*list;
};

// The ids must match the catalogue's spelling exactly, since both lookups compare whole strings. A
// new category needs its row here to be found by either of them.
constexpr CategoryOperation kOperations[] = {
    {"Glasses", &MakeupScene::ShowGlasses, &MakeupScene::AllGlasses},
    {"Bags", &MakeupScene::ShowBags, &MakeupScene::AllBags},
    {"Bindiya", &MakeupScene::ShowBindiya, &MakeupScene::AllBindiya},
    {"Dress", &MakeupScene::ShowDress, &MakeupScene::AllDress},
    {"Earring", &MakeupScene::ShowEarring, &MakeupScene::AllEarring},
    {"Mask", &MakeupScene::ShowMask, &MakeupScene::AllMask},
    {"Necklace", &MakeupScene::ShowNecklace, &MakeupScene::AllNecklace},
    {"Shoes", &MakeupScene::ShowShoes, &MakeupScene::AllShoes},
    {"Accessories", &MakeupScene::ShowAccessories, &MakeupScene::AllAccessories},
    {"Hair", &MakeupScene::ShowHair, &MakeupScene::AllHair},
    {"Lens", &MakeupScene::ShowLens, &MakeupScene::AllLens},
    {"Blush", &MakeupScene::ShowBlush, &MakeupScene::AllBlush},
    {"Leshes", &MakeupScene::ShowLeshes, &MakeupScene::AllLeshes},
    {"Liner", &MakeupScene::ShowLiner, &MakeupScene::AllLiner},
    {"Eyebow", &MakeupScene::ShowEyebow, &MakeupScene::AllEyebow},
    {"Lipstick", &MakeupScene::ShowLipstick, &MakeupScene::AllLipstick},
    {"Eyesheds", &MakeupScene::ShowEyesheds, &MakeupScene::AllEyesheds},
};

// What a layer shows before `item` is put on it: the picture of the item (or the character's own
// hair) drawn there now, also while it is itself waiting for its picture.
engine::SpriteRef wornPicture(const engine::Image* item) {
  // The item's parent is the layer, so its siblings are what else could be drawn there.
  const engine::SceneObject* group = item ? item->object().parent() : nullptr;
  if (!group) return nullptr;
  for (std::size_t i = 0; i < group->childCount(); ++i) {
    const engine::SceneObject* o = group->child(i);
    // The first active child with an Image decides. This is why show must ask before it hides the
    // list: afterwards the worn item would no longer be active.
    if (!o->activeSelf()) continue;
    if (const auto* image = o->get<engine::Image>()) return image->shownPicture();
  }
  return nullptr;
}

}  // namespace

// Returns a pointer to member, to be called on an instance with a 1-based item index or -1. It is
// null for an unknown category, so check before calling.
MakeupScene::ShowOperation MakeupScene::showOperation(std::string_view category) {
  for (const auto& op : kOperations)
    if (op.category == category) return op.operation;
  return nullptr;
}

// The returned list belongs to this component and must not be kept longer than it lives. Null for
// an unknown category.
MakeupScene::Images* MakeupScene::imagesOf(std::string_view category) {
  for (const auto& op : kOperations)
    if (op.category == category) return &(this->*op.list);
  return nullptr;
}

// ---- start

void MakeupScene::onStart() {
  // The screen has a loop of its own; the menu's comes back with the menu.
  if (auto* sound = SoundManager::instance()) sound->changeTrack(dressUpMusicClip());
  auto& store = runtime().prefs();
  if (txt_gems) txt_gems->text = std::to_string(totalGems(store));

  if (AllBGSprite.empty()) {
    engine::logError("The dress-up screen has no background pictures to choose from: the authored one stays");
  } else if (BG) {
    // The upper bound is not drawn, so with 3 pictures the result is 0, 1 or 2 and stays inside
    // the list.
    BG->sprite =
        AllBGSprite[static_cast<std::size_t>(runtime().random().range(0, static_cast<int>(AllBGSprite.size())))];
  }

  if (AdsManager* ads = AdsManager::instance.get()) {
    // The callbacks hold a handle and test it, so an advertising event that comes after this
    // screen is gone does nothing.
    engine::Handle<MakeupScene> self = handleAs<MakeupScene>();
    rewardSubscription_ = std::make_shared<engine::Subscription>(ads->OnRewardedVideoLoadedSuccfully.subscribe([self] {
      if (self) self->onReward();
    }));
    endedEarlySubscription_ = std::make_shared<engine::Subscription>(ads->OnRewardedVideoEndedEarly.subscribe([self] {
      if (self) self->onVideoEndedEarly();
    }));
  } else {
    engine::logWarning("No advertising manager: watched videos cannot unlock items on this visit");
  }
}

// ---- item selection

void MakeupScene::ShowGlasses(int index) { show("Glasses", AllGlasses, index); }
void MakeupScene::ShowBags(int index) { show("Bags", AllBags, index); }
void MakeupScene::ShowBindiya(int index) { show("Bindiya", AllBindiya, index); }
void MakeupScene::ShowDress(int index) { show("Dress", AllDress, index); }
void MakeupScene::ShowEarring(int index) { show("Earring", AllEarring, index); }
void MakeupScene::ShowMask(int index) { show("Mask", AllMask, index); }
void MakeupScene::ShowNecklace(int index) { show("Necklace", AllNecklace, index); }
void MakeupScene::ShowShoes(int index) { show("Shoes", AllShoes, index); }
void MakeupScene::ShowAccessories(int index) { show("Accessories", AllAccessories, index); }
void MakeupScene::ShowHair(int index) { show("Hair", AllHair, index); }
void MakeupScene::ShowLens(int index) { show("Lens", AllLens, index); }
void MakeupScene::ShowBlush(int index) { show("Blush", AllBlush, index); }
void MakeupScene::ShowLeshes(int index) { show("Leshes", AllLeshes, index); }
void MakeupScene::ShowLiner(int index) { show("Liner", AllLiner, index); }
void MakeupScene::ShowEyebow(int index) { show("Eyebow", AllEyebow, index); }
void MakeupScene::ShowLipstick(int index) { show("Lipstick", AllLipstick, index); }
void MakeupScene::ShowEyesheds(int index) { show("Eyesheds", AllEyesheds, index); }

// The shared path of all Show methods. An index of -1 takes the category off; 1 up to the list's
// size picks an item, so index 8 means list[7] and 0 is refused. Each error return comes before
// anything is hidden, which leaves the outfit as it was.
void MakeupScene::show(std::string_view category, Images& list, int index) {
  auto hideAll = [&] {
    for (auto& image : list)
      if (image) image->object().setActive(false);
  };
  // Taking off needs no pressed button and no lock check, so it is settled before both.
  if (index == -1) {
    hideAll();
    return;
  }
  if (index < 1 || index > static_cast<int>(list.size())) {
    engine::logError("{} item {} does not exist (the category has {}): nothing changed", category, index, list.size());
    return;
  }
  // The button is not passed in: it is whatever the event system has selected. Code that calls a
  // Show method with an item index must therefore have the item's own button selected first, as
  // pressSelectedAgain does.
  engine::EventSystem* events = engine::EventSystem::of(runtime());
  engine::SceneObject* pressed = events ? events->selected() : nullptr;
  engine::Button* button = pressed ? pressed->get<engine::Button>() : nullptr;
  ItemInfo* info = pressed ? pressed->get<ItemInfo>() : nullptr;
  if (!button || !info) {
    engine::logError("{} item {} was chosen without its item button: nothing changed", category, index);
    return;
  }
  // Set before the lock check, because the buy window reads the price and thumbnail through it,
  // and the later payment or reward finds its item the same way.
  selectedButton = button->handleAs<engine::Button>();
  // A locked item changes nothing on the figure; the item worn so far stays on behind the window.
  if (info->isLock) {
    ShowBuyWindow();
    return;
  }
  engine::Image* worn = list[static_cast<std::size_t>(index - 1)].get();
  // Has to be taken before hideAll, while the old item is still active.
  const engine::SpriteRef before = wornPicture(worn);
  hideAll();
  // With an empty handle at this index the category simply ends up with nothing worn.
  if (worn) {
    worn->object().setActive(true);
    // Worn at once (the outfit is what is active), drawn once its picture is made off the frame.
    if (before != worn->sprite && !engine::pictureReady(runtime(), *worn)) worn->waitForPicture(before);
  }
  if (category == "Glasses") setPreviewInteractable(true);
  if (Character) {
    const engine::Vec2 spot = itemSpot(category), size = Character->size();
    // Turns a canvas point, measured from the top left with y downwards, into an offset from the
    // figure's centre with y upwards. On a figure of 640 x 1600, the necklace's (320, 470) gives x
    // = 0 and y = (0.5 - 0.29375) * 1600 = 330. For the sparkle's size, a zoom of 2 gives 65,
    // which the figure's scale doubles back to 130; a zoom below 1 is treated as 1.
    const engine::Vec2 local{(spot.x / kFigureCanvasWidth - 0.5f) * size.x,
                             (0.5f - spot.y / kFigureCanvasHeight) * size.y};
    // The same size on the screen whatever the zoom.
    flourish(PutOnSparkle, *Character, {local.x, local.y, 0}, 130 / std::max(1.0f, Character->localScale().x));
  }
}

// ---- feedback

std::string MakeupScene::missingGemsNote(int missing) {
  // Expects a shortage of at least 1: a price of 50 with 30 gems held gives "20 more gems needed".
  return missing == 1 ? "1 more gem needed" : std::to_string(missing) + " more gems needed";
}

// Plays a one-off effect on a clone of templ. The clone is a child of `at`, so it moves and scales
// with it. It grows to full size in the first half of kFlourishSeconds, fades over the whole of it
// and is destroyed when the fade completes.
void MakeupScene::flourish(const Object& templ, engine::SceneObject& at, engine::Vec3 localAt, float size) {
  if (!templ) return;
  engine::SceneObject& copy = templ->clone(&at);
  copy.setAnchoredPosition(localAt);
  copy.setSize({size, size});
  copy.setLocalScale({0.3f, 0.3f, 1});
  copy.setActive(true);
  auto& tweens = runtime().tweens();
  tweens.scale(copy, {1, 1, 1}, kFlourishSeconds / 2).setEase(Ease::OutBack);
  // The clone can go before its tween does, for instance along with its parent, hence the handle.
  engine::Handle<engine::SceneObject> h = copy.handle();
  auto* image = copy.get<engine::Image>();
  engine::Handle<engine::Image> img = image ? image->handleAs<engine::Image>() : engine::Handle<engine::Image>{};
  // Runs even if the clone has no Image: the callbacks then do nothing, but the completion is
  // still needed to destroy the clone.
  tweens
      .value(
          copy, [img] { return img ? img->color.a : 0.0f; },
          [img](float a) {
            if (img) img->color.a = a;
          },
          0, kFlourishSeconds)
      .setEase(Ease::InQuad)
      .onComplete([h] {
        if (h) h->destroy();
      });
}

void MakeupScene::celebrateUnlock() {
  playUnlock();
  // The burst sits on the item's button rather than on the window, which is already on its way out
  // when this is called.
  if (selectedButton) flourish(UnlockBurst, selectedButton->object(), {0, 0, 0}, 300);
}

void MakeupScene::showBuyNote(std::string text) {
  if (!txt_BuyNote) return;
  txt_BuyNote->text = std::move(text);
  txt_BuyNote->object().setActive(true);
  // The previous note's timer has to go, or it would hide this note before its full kNoteSeconds.
  noteLife_.stop();
  noteLife_ = startSequence(HideBuyNoteLater());
}

engine::Sequence MakeupScene::HideBuyNoteLater() {
  co_await engine::wait(kNoteSeconds);
  if (txt_BuyNote) txt_BuyNote->object().setActive(false);
}

void MakeupScene::shakePrice() {
  engine::SceneObject* price = BuyWindow ? BuyWindow->findChild("GemsButton") : nullptr;
  if (!price) return;
  auto& tweens = runtime().tweens();
  // Ends an earlier shake, so that two tweens do not set the position in turn.
  tweens.killAll(*price);
  engine::Handle<engine::SceneObject> h = price->handle();
  const engine::Vec3 rest = price->anchoredPosition();
  // A few quick swings that die away, ending where it rests.
  tweens.value(
      *price, [] { return 0.0f; },
      [h, rest](float t) {
        // As t goes from 0 to 1 the sine makes three full swings while 1 - t shrinks them: the
        // first peak, at t = 1/12, is 18 * 11/12 = 16.5 units. At t = 1 the offset is zero.
        if (h)
          h->setAnchoredPosition(engine::Vec3{rest.x + 18 * std::sin(t * 6 * 3.14159265f) * (1 - t), rest.y, rest.z});
      },
      1, kShakeSeconds);
}

// Counts the label from one gem total to another for show only. The stored total has already
// changed when this is called, so nothing should read the count back from the label.
void MakeupScene::runGemsDown(int from, int to) {
  if (!txt_gems || !Gems) return;
  // A run still in progress would keep writing its own numbers into the same label.
  gemRunDown_.kill();
  engine::Handle<engine::Text> label = txt_gems;
  gemRunDown_ = runtime()
                    .tweens()
                    .value(
                        *Gems, [from] { return static_cast<float>(from); },
                        [label](float v) {
                          if (label) label->text = std::to_string(static_cast<int>(std::lround(v)));
                        },
                        static_cast<float>(to), kGemRunDownSeconds)
                    .setEase(Ease::OutQuad);
  // Whatever happens to the run, the label ends on the stored count.
  gemRunDown_.onComplete([label, to] {
    if (label) label->text = std::to_string(to);
  });
}

void MakeupScene::onVideoEndedEarly() {
  // The note belongs to the buy window, so it is skipped when the window has been closed in the
  // meantime.
  if (BuyWindow && BuyWindow->activeSelf()) showBuyNote(kVideoEndedEarlyNote);
}

// ---- the buy window

void MakeupScene::setPreviewInteractable(bool on) {
  if (auto* b = buttonOf(BtnPreview)) b->interactable = on;
}

// Fills the window from selectedButton, which show has set just before, so that must name the item
// first. Missing children are skipped one by one, so a window without a thumbnail, for example,
// still shows its price.
void MakeupScene::ShowBuyWindow() {
  setPreviewInteractable(false);
  if (BuyWindow) {
    // Shown as a panel over the screen; one still sliding away is brought back.
    if (auto* panel = BuyWindow->get<engine::Panel>(); panel && panel->isClosing()) BuyWindow->setActive(false);
    BuyWindow->setActive(true);
    if (auto* price = BuyWindow->findPath("GemsButton/requiredGems"))
      if (auto* text = price->get<engine::Text>()) {
        // Without a chosen item the price reads 0; ClickOnGemsToUnlock checks for the item itself
        // and does not rely on this text.
        const ItemInfo* info = selectedButton ? selectedButton->object().get<ItemInfo>() : nullptr;
        text->text = std::to_string(info ? info->RequiredGems : 0);
      }
    // The window shows the item it is about, with the thumbnail of its button.
    if (auto* item = BuyWindow->findChild("Item"))
      if (auto* picture = item->get<engine::Image>()) {
        engine::SceneObject* thumb = selectedButton ? selectedButton->object().findChild("Thumb") : nullptr;
        const engine::Image* from = thumb ? thumb->get<engine::Image>() : nullptr;
        picture->sprite = from ? from->sprite : nullptr;
        // With no thumbnail the picture is made fully transparent, so an Image without a sprite
        // does not show as a plain block.
        picture->color.a = from ? 1.0f : 0.0f;
      }
    if (ScrollInPos) runtime().tweens().move(*BuyWindow, ScrollInPos->worldPosition(), kBuyWindowSeconds);
    // The old note is cleared before the video check below, which may put up a note of its own.
    // The other way round, that new note would be hidden at once.
    noteLife_.stop();
    if (txt_BuyNote) txt_BuyNote->object().setActive(false);
    if (auto* video = BuyWindow->findChild("videoButton"))
      if (auto* b = video->get<engine::Button>()) {
        AdsManager* ads = AdsManager::instance.get();
        // One loaded video from either network is enough. This is checked only on opening: a video
        // that loads later does not enable the button until the window is opened again.
        b->interactable = ads && (ads->IsNetAVideoLoaded() || ads->IsNetBRewardedVideoLoaded());
        if (!b->interactable) showBuyNote(kNoVideoNote);
      }
  }
}

void MakeupScene::HideBuyWindow() {
  setPreviewInteractable(true);
  // Stops the note's timer along with the note, so it cannot run on into the window's next
  // opening.
  noteLife_.stop();
  if (txt_BuyNote) txt_BuyNote->object().setActive(false);
  if (BuyWindow && ScrollOutPos)
    runtime().tweens().move(*BuyWindow, ScrollOutPos->worldPosition(), kBuyWindowSeconds).setEase(Ease::InQuad);
  // The panel lets the screen take presses again at once and goes when its dimmer has faded.
  if (auto* panel = BuyWindow ? BuyWindow->get<engine::Panel>() : nullptr) panel->close();
}

// Repeats the press on the chosen item after an unlock. By now the last press was on the gems
// button or a video has played, so the selection is put back first; otherwise show would find no
// item button and refuse. ItemInfo must be unlocked before this, or show would open the buy window
// again.
void MakeupScene::pressSelectedAgain() {
  engine::Button* button = selectedButton.get();
  if (!button) return;
  if (auto* events = engine::EventSystem::of(runtime())) events->setSelected(&button->object());
  button->invoke();
}

void MakeupScene::ClickOnGemsToUnlock() {
  playClick();
  ItemInfo* info = selectedButton ? selectedButton->object().get<ItemInfo>() : nullptr;
  if (!info) {
    engine::logError("The gems button was pressed with no item chosen: nothing changed");
    return;
  }
  auto& store = runtime().prefs();
  // Kept from before the payment, both to work out the shortage and as the starting number of the
  // label's countdown.
  const int before = totalGems(store);
  // Holding exactly the price is enough. The window stays open on a shortage, so the player can
  // still choose the video.
  if (before < info->RequiredGems) {
    playPopUp();
    shakePrice();
    showBuyNote(missingGemsNote(info->RequiredGems - before));
    return;
  }
  // Paying and marking the item bought land together or not at all.
  if (!spendAndUnlock(store, info->ItemName, info->RequiredGems)) {
    engine::logError("Unlocking \"{}\" with gems could not be stored: nothing changed", info->ItemName);
    playPopUp();
    return;
  }
  // The new total is read from the store again rather than computed, so the label ends on what was
  // really saved.
  runGemsDown(before, totalGems(store));
  // Clears isLock, which the press on the next line depends on.
  info->OnBuyedThroughGems();
  pressSelectedAgain();
  HideBuyWindow();
  celebrateUnlock();
}

// Only starts the video. The unlock happens in onReward, when the advertising manager reports the
// reward.
void MakeupScene::ClickOnWatchVideo() {
  AdsManager* ads = AdsManager::instance.get();
  if (!ads) return;
  // The NetB video is preferred when both are loaded; the other network gets every remaining case.
  if (ads->IsNetBRewardedVideoLoaded()) ads->ShowNetBRewardedVideo();
  else ads->ShowNetARewardeVideoAd();
}

// Unlocks whatever item is selected when the reward arrives, then follows the same closing steps
// as a gem purchase: press again, close the window, celebrate.
void MakeupScene::onReward() {
  ItemInfo* info = selectedButton ? selectedButton->object().get<ItemInfo>() : nullptr;
  if (!info) {
    engine::logWarning("A watched video arrived with no item chosen: nothing unlocked");
    return;
  }
  // Comes before the second press because it starts the countdown that clears isLock; show reads
  // that flag.
  info->UnlockForNext24Hour();
  pressSelectedAgain();
  HideBuyWindow();
  celebrateUnlock();
}

// ---- navigation

void MakeupScene::ShowScrollView(engine::ScrollView& scroll) {
  // Hidden before the new one is shown, so passing the strip that is already active still leaves
  // it visible.
  if (ActiveScrollview) ActiveScrollview->object().setActive(false);
  scroll.object().setActive(true);
  ActiveScrollview = scroll.handleAs<engine::ScrollView>();
}

// Moves one step towards the first of three button pages and stops there without wrapping: third
// to second, second to first. It expects one page to be active; with none active it does nothing.
void MakeupScene::pageUp(const Object& first, const Object& second, const Object& third) {
  if (isActive(first)) return;
  if (isActive(second)) {
    setActive(second, false);
    setActive(first, true);
  } else if (isActive(third)) {
    setActive(third, false);
    setActive(second, true);
  }
}

// The opposite step, first to second and second to third. On the third page no branch applies, so
// the press has no effect.
void MakeupScene::pageDown(const Object& first, const Object& second, const Object& third) {
  if (isActive(first)) {
    setActive(first, false);
    setActive(second, true);
  } else if (isActive(second)) {
    setActive(second, false);
    setActive(third, true);
  }
}

void MakeupScene::SideGridUp_Accessories() {
  pageUp(Buttons_1_3_Accessories, Buttons_4_6_Accessories, Buttons_7_8_Accessories);
}
void MakeupScene::SideGridDown_Accessories() {
  pageDown(Buttons_1_3_Accessories, Buttons_4_6_Accessories, Buttons_7_8_Accessories);
}
void MakeupScene::SideGridUp_Makeup() { pageUp(Buttons_1_3_Makeup, Buttons_4_6_Makeup, Buttons_7_8_Makeup); }
void MakeupScene::SideGridDown_Makeup() { pageDown(Buttons_1_3_Makeup, Buttons_4_6_Makeup, Buttons_7_8_Makeup); }

// Slides the side grid out, swaps the grids while it is away and slides it back in. The swap sits
// in the completion callback so that the change is not seen.
void MakeupScene::SwitchSideGrid(engine::SceneObject& ActiveGrid) {
  if (!GridContainer || !GridOutPos) return;
  engine::Handle<MakeupScene> self = handleAs<MakeupScene>();
  // The callback runs after this call has returned, so it keeps a handle instead of the reference.
  Object grid = ActiveGrid.handle();
  runtime()
      .tweens()
      .moveX(*GridContainer, GridOutPos->worldPosition().x, kSlideSeconds)
      .setEase(Ease::OutSine)
      .onComplete([self, grid] {
        if (!self) return;
        MakeupScene& m = *self;
        // Both grids go off before the wanted one goes on, so the caller need not say which was
        // showing.
        setActive(m.AccessoriesGrid, false);
        setActive(m.MakeupGrid, false);
        setActive(grid, true);
        // The accessories buttons return to their first page on each switch, so a page reached
        // earlier is not remembered.
        setActive(m.Buttons_1_3_Accessories, true);
        setActive(m.Buttons_4_6_Accessories, false);
        setActive(m.Buttons_7_8_Accessories, false);
        if (m.GridContainer && m.GridInPos)
          m.runtime()
              .tweens()
              .moveX(*m.GridContainer, m.GridInPos->worldPosition().x, kSlideSeconds)
              .setEase(Ease::OutSine);
      });
}

// The same out, swap and in as SwitchSideGrid, but vertical and for the item strips.
// ActiveScrollview changes only when the slide out has completed, so until then it still names the
// old strip.
void MakeupScene::SwitchScroll(engine::ScrollView& ActiveScroll) {
  if (!ScrollContainer || !ScrollOutPos) return;
  engine::Handle<MakeupScene> self = handleAs<MakeupScene>();
  engine::Handle<engine::ScrollView> scroll = ActiveScroll.handleAs<engine::ScrollView>();
  runtime()
      .tweens()
      .moveY(*ScrollContainer, ScrollOutPos->worldPosition().y, kSlideSeconds)
      .setEase(Ease::OutSine)
      .onComplete([self, scroll] {
        if (!self) return;
        MakeupScene& m = *self;
        // Off before on, so choosing the current strip again leaves it active.
        if (m.ActiveScrollview) m.ActiveScrollview->object().setActive(false);
        if (scroll) scroll->object().setActive(true);
        m.ActiveScrollview = scroll;
        setActive(m.Buttons_1_3_Makeup, true);
        setActive(m.Buttons_4_6_Makeup, false);
        setActive(m.Buttons_7_8_Makeup, false);
        if (m.ScrollContainer && m.ScrollInPos)
          m.runtime()
              .tweens()
              .moveY(*m.ScrollContainer, m.ScrollInPos->worldPosition().y, kSlideSeconds)
              .setEase(Ease::OutSine);
      });
}

// The target object is a marker: its world position gives where the figure goes and its local
// scale gives the zoom.
void MakeupScene::Character_ZoomInOut(engine::SceneObject& ZoomPosition) {
  if (!Character) return;
  auto& tweens = runtime().tweens();
  tweens.move(*Character, ZoomPosition.worldPosition(), kZoomSeconds).setEase(Ease::OutSine);
  tweens.scale(*Character, ZoomPosition.localScale(), kZoomSeconds).setEase(Ease::OutSine);
}

// Clears the screen for a look at the whole outfit: strips, grids, gems and the preview and home
// buttons slide out while the back button slides in. Each part is checked on its own, so an unset
// marker only leaves its own part in place.
void MakeupScene::Click_Preview(engine::SceneObject& ZoomPosition) {
  playClick();
  Character_ZoomInOut(ZoomPosition);
  auto& tweens = runtime().tweens();
  if (ScrollContainer && ScrollOutPos)
    tweens.moveY(*ScrollContainer, ScrollOutPos->worldPosition().y, kSlideSeconds).setEase(Ease::OutSine);
  if (GridContainer && GridOutPos)
    tweens.moveX(*GridContainer, GridOutPos->worldPosition().x, kSlideSeconds).setEase(Ease::OutSine);
  if (PreviewOutPos) {
    const float out = PreviewOutPos->worldPosition().x;
    if (BtnPreview) tweens.moveX(*BtnPreview, out, kSlideSeconds);
    if (HomeBack) tweens.moveX(*HomeBack, out, kSlideSeconds);
  }
  if (Gems && GemsOutPos) tweens.moveX(*Gems, GemsOutPos->worldPosition().x, kSlideSeconds);
  if (BtnPreviewBack && PreviewInPos) {
    // The submit button appears only once the back button has arrived, and the callback holds it
    // by handle until then.
    Object submit = BtnSubmit;
    // Finished tweens are dropped here so the list does not grow with each preview.
    std::erase_if(previewBackArrivals_, [](const engine::TweenRef& t) { return !t.isActive(); });
    // A list rather than a single reference, because a repeated press can start another arrival
    // while the first is still under way; going back has to reach them all.
    previewBackArrivals_.push_back(tweens.moveX(*BtnPreviewBack, PreviewInPos->worldPosition().x, kSlideSeconds));
    previewBackArrivals_.back().onComplete([submit] { setActive(submit, true); });
  }
}

void MakeupScene::Click_PreviewBack(engine::Button& AccessoriesButton) {
  playClick();
  // Must happen before the submit button is hidden below: an arrival still running would complete
  // afterwards and show it again on the dress-up screen.
  for (auto& arrival : previewBackArrivals_) arrival.kill();
  previewBackArrivals_.clear();
  // Nothing in this method moves the strips, the side grid or the figure back, so their return
  // rests on what this button's press does.
  AccessoriesButton.invoke();
  auto& tweens = runtime().tweens();
  if (PreviewInPos) {
    const float in = PreviewInPos->worldPosition().x;
    if (BtnPreview) tweens.moveX(*BtnPreview, in, kSlideSeconds);
    if (HomeBack) tweens.moveX(*HomeBack, in, kSlideSeconds);
  }
  if (Gems && GemsInPos) tweens.moveX(*Gems, GemsInPos->worldPosition().x, kSlideSeconds);
  // The back button leaves towards the same marker that the preview and home buttons used, so the
  // two sets trade places.
  if (BtnPreviewBack && PreviewOutPos) tweens.moveX(*BtnPreviewBack, PreviewOutPos->worldPosition().x, kSlideSeconds);
  setActive(BtnSubmit, false);
}

void MakeupScene::Click_Home() { goHomeThroughLoading(runtime()); }

}  // namespace game
