/*
 * Plays out the end of a match as a chain of coroutines. Click_Submit gathers the worn items and
 * starts the countdown, which starts CountScore; that fills the totals and accounts_, sets
 * playerWon_ and rewardGems, stages the winner and ends in finalStep. GetGems then pays
 * rewardGems, and sharing draws the card from the same totals and playerWon_, so both need a
 * finished count. Objects can vanish during a wait or a tween, which is why handles are tested
 * again after one.
 */
#include "game/competition/competition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/picture_preparer.h"
#include "engine/ui/text.h"
#include "game/competition/score_feed.h"
#include "game/screens/loading_scene.h"
#include "game/screens/main_scene.h"
#include "game/screens/sound_manager.h"
#include "game/state/catalogue.h"
#include "game/state/scene_names.h"
#include "game/state/stored_preferences.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;

// Takes a pointer to a SoundManager method and calls it with 1.0f; without an instance the step
// goes on in silence.
template <typename Play>
void play(Play sound) {
  if (SoundManager* s = SoundManager::instance()) (s->*sound)(1.0f);
}

Vec3 uniform(float s) { return {s, s, s}; }

// The handle test lets callers pass optional objects, so a screen lacking one still runs through
// the whole sequence.
void setActive(const Competition::ObjectRef& o, bool active) {
  if (o) o->setActive(active);
}

void setText(const engine::Handle<engine::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

void setCounterText(const Competition::ObjectRef& gems, int value) {
  if (!gems) return;
  if (SceneObject* text = gems->findChild("Text"))
    if (auto* label = text->get<engine::Text>()) label->text = std::to_string(value);
}

// Adds in 64 bits and clamps to the 32-bit range, as signed overflow would be undefined:
// 2147483640 + 20 gives 2147483647.
int32_t clampedSum(int32_t total, int32_t add) {
  const int64_t sum = static_cast<int64_t>(total) + add;
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Puts a flat copy of every picture now shown on `from` into `into`, scaled so that `from`'s
// rectangle fills `into`'s height: the card keeps the look without the character's behaviour.
// Pictures centred outside the character's rectangle (a name plate above it) stay off the card.
void copyLook(const SceneObject& from, SceneObject& into) {
  const Vec3 origin = from.worldPosition();
  const Vec3 rootScale = from.worldScale();
  // World height of the source against the height of the target: 800 high at scale 0.5 is 400, and
  // into 300 that gives a fit of 0.75. A source without height keeps 1, which avoids dividing by
  // zero.
  const float fit = from.size().y * rootScale.y > 0 ? into.size().y / (from.size().y * rootScale.y) : 1.0f;
  const engine::Vec2 half{from.size().x * rootScale.x / 2, from.size().y * rootScale.y / 2};
  // A lambda cannot name itself, so it receives itself as `self` to recurse. Returning early drops
  // the whole subtree, so children of an inactive or outlying object are left out too, even if
  // they lie inside the rectangle.
  auto walk = [&](auto&& self, const SceneObject& o) -> void {
    if (!o.activeSelf()) return;
    const Vec3 at = o.worldPosition();
    if (std::fabs(at.x - origin.x) > half.x || std::fabs(at.y - origin.y) > half.y) return;
    // A picture without a sprite still counts if its colour is not fully transparent, so plain
    // colour blocks are copied as well.
    if (auto* img = o.get<engine::Image>(); img && img->isEnabled() && (img->sprite || img->color.a > 0)) {
      const Vec3 scale = o.worldScale();
      // Every copy hangs directly under `into`, added parent before children. With no nesting left
      // to carry offsets and scales, position and size are worked out from world values: 100 to
      // the right of the origin at a fit of 0.75 lands at 75.
      auto& copy = into.addChild(o.name());
      copy.setAnchoredPosition(engine::Vec2{(at.x - origin.x) * fit, (at.y - origin.y) * fit});
      copy.setSize({o.size().x * scale.x * fit, o.size().y * scale.y * fit});
      auto& pic = copy.add<engine::Image>(img->sprite, img->color);
      pic.preserveAspect = img->preserveAspect;
      pic.raycastTarget = false;
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i));
  };
  walk(walk, from);
}

void clearLooks(SceneObject& card) {
  for (const char* slot : {"PlayerSlot/Look", "OpponentSlot/Look"})
    if (SceneObject* look = card.findPath(slot))
      for (std::size_t i = 0; i < look->childCount(); ++i) look->child(i)->destroy();
}

// How the judging names a category: as what decided a match, and when a side left it empty.
struct CategoryWords {
  // Compared exactly with the name of an item's parent group, so the spelling here has to follow
  // the scene's group names.
  std::string_view id;
  const char* decided;
  const char* empty;
};
// A category absent from this table still scores, but the feed never reports it as empty and the
// result line never names it as decisive.
constexpr CategoryWords kCategoryWords[] = {
    {"Glasses", "The glasses", "No glasses"},      {"Bags", "The bag", "No bag"},
    {"Bindiya", "The bindi", "No bindi"},          {"Dress", "The dress", "No dress"},
    {"Earring", "The earrings", "No earrings"},    {"Mask", "The mask", "No mask"},
    {"Necklace", "The necklace", "No necklace"},   {"Shoes", "The shoes", "No shoes"},
    {"Accessories", "The extras", "No extras"},    {"Hair", "The hair", "Own hair"},
    {"Lens", "The lenses", "No lenses"},           {"Blush", "The blush", "No blush"},
    {"Leshes", "The lashes", "No lashes"},         {"Liner", "The liner", "No liner"},
    {"Eyebow", "The brows", "No brow styling"},    {"Lipstick", "The lipstick", "No lipstick"},
    {"Eyesheds", "The eyeshadow", "No eyeshadow"},
};

// Null means the category has no wording, and callers must allow for it; otherwise the pointer
// leads into the constant table and stays valid.
const CategoryWords* wordsFor(std::string_view category) {
  for (const auto& w : kCategoryWords)
    if (w.id == category) return &w;
  return nullptr;
}

// An item's category is the group it lies in on its character.
std::string categoryOf(const SceneObject& item) { return item.parent() ? item.parent()->name() : std::string(); }

}  // namespace

std::string Competition::screenshotName(std::int64_t ticks) { return std::to_string(ticks) + ".png"; }

// The object's name is the catalogue key, so renaming an item in the scene costs it its score. A
// missing record is logged and counts 0 instead of stopping the judging.
int32_t Competition::itemScore(const SceneObject& item) const {
  if (const auto record = findItem(MainScene::GameData, item.name())) return record->score;
  engine::logError("No catalogue record for the worn item \"{}\"; it scores 0", item.name());
  return 0;
}

void Competition::Click_Submit() {
  if (preview_Back) preview_Back->object().setActive(false);
  if (btn_Submit) btn_Submit->object().setActive(false);
  if (JudgingPictures) JudgingPictures->setActive(true);
  // Both lists are rebuilt from scratch, so items of an earlier submit are not counted again. The
  // filter keeps the order of the full lists, which passEmptyCategories relies on.
  Player_ScroingItems.clear();
  Opponent_ScoringItems.clear();
  // An item's own flag decides, whatever its parents show.
  for (const auto& item : Player_AllItems_ForScore)
    if (item && item->activeSelf()) Player_ScroingItems.push_back(item);
  for (const auto& item : Opponent_AllItems_ForScore)
    if (item && item->activeSelf()) Opponent_ScoringItems.push_back(item);
  play(&SoundManager::Play_PlayerMove);
  if (Player_Character && character_leftPos)
    runtime()
        .tweens()
        .move(*Player_Character, character_leftPos->worldPosition(), kMoveSeconds)
        .setEase(engine::Ease::OutSine);
  startSequence(Show_Waiting_Window());
}

// Waits 0.5 s, shows four readings of 1 s each, then fades the opponent in for 0.5 s: about 5 s
// from submit to the start of CountScore.
engine::Sequence Competition::Show_Waiting_Window() {
  engine::Text* time = nullptr;
  if (waiting_window)
    if (SceneObject* t = waiting_window->findChild("Text_time")) time = t->get<engine::Text>();
  co_await engine::wait(0.5);
  setActive(waiting_window, true);
  for (const char* reading : {"00:03", "00:02", "00:01", "00:00"}) {
    if (time && time->isAlive()) time->text = reading;
    co_await engine::wait(kCountdownStep);
  }
  setActive(waiting_window, false);
  auto* group = Opponent_Character ? Opponent_Character->get<engine::CanvasGroup>() : nullptr;
  // Without a group there is no fade whose completion could start the count, so it is started
  // here; otherwise the match would stop at this point.
  if (!group) {
    engine::logWarning("The opponent has no opacity group; it is shown at once");
    setActive(ScoreWindow, true);
    startSequence(CountScore());
    co_return;
  }
  // The fade may complete after this component has gone, so the callback holds a handle and tests
  // it instead of capturing `this`.
  auto self = handleAs<Competition>();
  engine::fadeTo(*group, 1.0f, kFadeSeconds).onComplete([self] {
    if (!self) return;
    setActive(self->ScoreWindow, true);
    self->startSequence(self->CountScore());
  });
}

// Grows the item to 1.2 and back in two tweens of 0.2 s. The return goes to a fixed 1.0, not to
// the scale the item had before.
void Competition::pulse(SceneObject& item) {
  auto& tweens = runtime().tweens();
  engine::Handle<SceneObject> h = item.handle();
  tweens.scale(item, uniform(1.2f), kPulseSeconds).onComplete([h, &tweens] {
    if (h) tweens.scale(*h, uniform(1.0f), kPulseSeconds);
  });
}

engine::Sequence Competition::CountScore() {
  co_await engine::wait(1.0);
  struct Side {
    std::vector<ObjectRef>* items;
    int32_t* total;
    engine::Handle<engine::Text> label;
  };
  // Index 0 is the player and 1 the opponent, here as in accounts_, judgeable and feeds; the order
  // must agree in all of them.
  const Side sides[] = {{&Player_ScroingItems, &PlayerScore, txtPlayerScore},
                        {&Opponent_ScoringItems, &OpponentScore, txtOpponentScore}};
  // The accounts are built from all judgeable items, not only the worn ones, since an empty
  // category can only be noticed if it is listed. Items in Dress, Dress and Shoes give the
  // categories Dress, Shoes.
  const std::vector<ObjectRef>* judgeable[] = {&Player_AllItems_ForScore, &Opponent_AllItems_ForScore};
  for (std::size_t s = 0; s < 2; ++s) {
    Account& account = accounts_[s];
    account = {};
    for (const auto& item : *judgeable[s]) {
      if (!item) continue;
      std::string category = categoryOf(*item);
      if (std::find(account.categories.begin(), account.categories.end(), category) == account.categories.end())
        account.categories.push_back(std::move(category));
    }
    // Runs parallel to categories: the same index means the same category in both, so the two must
    // keep equal lengths.
    account.gained.assign(account.categories.size(), 0);
  }
  ScoreFeed* feeds[] = {PlayerFeed.get(), OpponentFeed.get()};
  for (std::size_t s = 0; s < 2; ++s) {
    const Side& side = sides[s];
    for (std::size_t i = 0; i < side.items->size(); ++i) {
      ObjectRef item = (*side.items)[i];
      if (!item) continue;
      pulse(*item);
      const int32_t score = itemScore(*item);
      const std::string category = categoryOf(*item);
      // Comes before the item's own feed line, so the categories left empty ahead of it appear in
      // judging order.
      passEmptyCategories(s, category);
      Account& account = accounts_[s];
      // A negative score brings nothing to the account, and nothing to the total either, because
      // the loop below makes no pass when the target lies under the running total.
      for (std::size_t c = 0; c < account.categories.size(); ++c)
        if (account.categories[c] == category) account.gained[c] += std::max(0, score);
      if (feeds[s] && feeds[s]->isAlive()) feeds[s]->addScore(item->name(), score);
      // From 10, a score of 3 shows 10, 11, 12, 13 in four ticks of 0.1 s. The 64-bit counter
      // matters when the target is the largest 32-bit value: a 32-bit one could not step past it
      // to end the loop.
      const int32_t target = clampedSum(*side.total, score);
      // The first tick repeats the running total, so an item of score s takes s + 1 ticks.
      for (int64_t v = *side.total; v <= target; ++v) {
        play(&SoundManager::Play_CoinsCollect);
        *side.total = static_cast<int32_t>(v);
        setText(side.label, std::to_string(*side.total));
        co_await engine::wait(kTickSeconds);
      }
    }
    // An empty name matches no stop, so this reports the empty categories after the side's last
    // worn item, or all of them if nothing was worn.
    passEmptyCategories(s, {});
    if (s == 0) {
      play(&SoundManager::Play_PlayerMove);
      co_await engine::wait(kSidePause);
    }
  }

  setActive(ScoreWindow, false);
  if (WinnerImage) WinnerImage->object().setActive(true);
  play(&SoundManager::Play_DustFury);
  playerWon_ = !(PlayerScore < OpponentScore);  // a tie goes to the player

  // From here on the staging works by winner and loser; the later sibling index draws the winner
  // over the shrunken loser.
  ObjectRef winner = playerWon_ ? Player_Character : Opponent_Character;
  ObjectRef loser = playerWon_ ? Opponent_Character : Player_Character;
  if (loser) loser->setSiblingIndex(0);
  if (winner) winner->setSiblingIndex(1);
  if (winner && character_CenterPos)
    runtime().tweens().move(*winner, character_CenterPos->worldPosition(), kMoveSeconds);
  if (loser) runtime().tweens().scale(*loser, uniform(kLoserScale), kMoveSeconds);
  // Must be set before finalStep displays it and GemsCollectEffect pays it; it replaces the
  // member's initial value.
  rewardGems = playerWon_ ? kWinReward : kLoseReward;
  setPanelChild("GemsCollect", false);
  setPanelChild("Text_Lose", !playerWon_);
  setPanelChild("Text_Win", playerWon_);
  setText(txt_FinalScore, std::to_string(PlayerScore) + " : " + std::to_string(OpponentScore));
  // "You", so that two characters of the same name can never leave the winner in doubt.
  setText(txt_WinnerName, playerWon_ ? std::string("You win!") : MainScene::levelInfo.OpponentName + " wins!");
  // Reads both totals, playerWon_ and the accounts, so it can only come after the count and the
  // decision.
  reason_ = decidingLine();
  setText(txt_Reason, reason_);
  for (const char* verdict : {"Text_Win", "Text_Lose"})
    if (SceneObject* message = Panel_LoseOrWin ? Panel_LoseOrWin->findPath(std::string(verdict) + "/Message") : nullptr)
      if (auto* t = message->get<engine::Text>()) t->text = reason_;

  // A win reaches finalStep after 2.5 + 1 + 3 = 6.5 s, a loss after 2.5 + 2 = 4.5 s.
  co_await engine::wait(kPanelDelay);
  if (!playerWon_) play(&SoundManager::Play_Lose);
  setActive(Gems, false);
  setActive(Panel_LoseOrWin, true);
  if (playerWon_) {
    co_await engine::wait(kTrophyDelay);
    showTrophy();
    co_await engine::wait(kWinFinalDelay);
  } else {
    co_await engine::wait(kLoseFinalDelay);
  }
  finalStep();
}

// Moves the side's cursor forward, reporting categories with no worn item, and stops on `upTo`
// without passing it, so a second item of that category stops there too. With Dress, Shoes, Bags
// and only Shoes unworn, the call for Bags passes Dress, reports "No shoes" and stops. It needs
// items grouped by category: if `upTo` already lies behind the cursor, it runs on to the end.
void Competition::passEmptyCategories(std::size_t side, std::string_view upTo) {
  Account& account = accounts_[side];
  ScoreFeed* feed = (side == 0 ? PlayerFeed : OpponentFeed).get();
  while (account.next < account.categories.size()) {
    const std::string& category = account.categories[account.next];
    if (!upTo.empty() && category == upTo) return;
    ++account.next;
    // Asks whether something is worn, not whether it scored: an item worth 0 still keeps its
    // category from being called empty.
    const bool counted = std::any_of((side == 0 ? Player_ScroingItems : Opponent_ScoringItems).begin(),
                                     (side == 0 ? Player_ScroingItems : Opponent_ScoringItems).end(),
                                     [&](const ObjectRef& item) { return item && categoryOf(*item) == category; });
    if (counted) continue;
    if (const CategoryWords* words = wordsFor(category); words && feed && feed->isAlive()) feed->addEmpty(words->empty);
  }
}

// Names the category with the winner's largest lead, not the highest score. Dress 30 against 10
// leads by 20 and shoes 25 against 0 by 25, so the shoes decided it.
std::string Competition::decidingLine() const {
  if (PlayerScore == OpponentScore) return "Level on points: a tie goes to you!";
  const Account& winner = accounts_[playerWon_ ? 0 : 1];
  const Account& loser = accounts_[playerWon_ ? 1 : 0];
  // A category the other side does not have counts as 0 there, so the two sides need not share the
  // same list.
  auto gainedBy = [](const Account& a, const std::string& category) -> int64_t {
    for (std::size_t c = 0; c < a.categories.size(); ++c)
      if (a.categories[c] == category) return a.gained[c];
    return 0;
  };
  const std::string* best = nullptr;
  int64_t bestLead = 0;
  for (const std::string& category : winner.categories) {
    const int64_t lead = gainedBy(winner, category) - gainedBy(loser, category);
    // The strict comparison keeps the earlier category when leads are equal and demands a real
    // lead over 0. Requiring words here is what lets the last return use wordsFor without a null
    // test.
    if (wordsFor(category) && lead > bestLead) {
      best = &category;
      bestLead = lead;
    }
  }
  if (!best) return std::string(playerWon_ ? "You" : MainScene::levelInfo.OpponentName) + " scored more overall";
  // Account 0 is the player whoever won, so the line gives your points first even after a loss.
  const int64_t mine = gainedBy(accounts_[0], *best), theirs = gainedBy(accounts_[1], *best);
  return std::string(wordsFor(*best)->decided) + " decided it: you +" + std::to_string(mine) + ", " +
         MainScene::levelInfo.OpponentName + " +" + std::to_string(theirs);
}

void Competition::showTrophy() {
  if (Trophy && TrophyEndPos) {
    Trophy->setActive(true);
    auto& tweens = runtime().tweens();
    tweens.scale(*Trophy, TrophyEndPos->localScale(), kTrophySeconds);
    ObjectRef trophy = Trophy;
    tweens.jump(*Trophy, TrophyEndPos->worldPosition(), kTrophyJumpPower, 1, kTrophySeconds).onComplete([trophy] {
      if (!trophy) return;
      if (SceneObject* rays = trophy->findChild("rays")) rays->setActive(true);
    });
  }
  play(&SoundManager::Play_VSCompetition);
  // Stands outside the trophy test, so the win is recorded even if the scene has no trophy to
  // show.
  recordWin(runtime().prefs());
  play(&SoundManager::Play_PlayerMove);
}

void Competition::finalStep() {
  setActive(Gems, true);
  if (Gems && GemsInPos) runtime().tweens().moveX(*Gems, GemsInPos->worldPosition().x, kMoveSeconds);
  setPanelChild("Text_Lose", false);
  setPanelChild("Text_Win", false);
  // The verdicts hidden just above carried the same reason in their Message, so the panel's own
  // line takes over here.
  if (txt_Reason) txt_Reason->object().setActive(true);
  setText(txt_RewardGems, std::to_string(rewardGems));
  play(&SoundManager::Play_GetReward);
  setPanelChild("GemsCollect", true);
}

void Competition::setPanelChild(std::string_view name, bool active) {
  if (!Panel_LoseOrWin) return;
  if (SceneObject* child = Panel_LoseOrWin->findChild(name)) child->setActive(active);
}

void Competition::GetGems() {
  // One result pays once: the control takes no second press.
  if (Panel_LoseOrWin)
    if (SceneObject* collect = Panel_LoseOrWin->findChild("GemsCollect"))
      if (auto* button = collect->getInChildren<engine::Button>()) button->interactable = false;
  // The looks are not on the card yet: what it will draw from the screen's rasters is left out.
  // Then the loading screen's first frame, which the way home opens with.
  if (ShareCardPictures && ShareCard) {
    auto pictures = engine::picturesOfAll(*ShareCard);
    if (const auto loading = runtime().buildApart(kLoadingSceneName)) {
      auto more = engine::picturesBelow(loading->root());
      pictures.insert(pictures.end(), more.begin(), more.end());
    }
    ShareCardPictures->prepare(std::move(pictures));
  }
  // The payout starts whether or not there were pictures to prepare.
  startSequence(GemsCollectEffect());
}

// Raises only the displayed figure, by one for each gem that lands; the store is not touched here.
void Competition::onGemArrived() {
  tempTotal_ = clampedSum(tempTotal_, 1);
  setCounterText(Gems, tempTotal_);
  if (!Gems) return;
  auto& tweens = runtime().tweens();
  ObjectRef gems = Gems;
  tweens.scale(*Gems, uniform(1.1f), kBounceSeconds).onComplete([gems, &tweens] {
    if (!gems) return;
    tweens.scale(*gems, uniform(0.98f), kBounceSeconds);
    play(&SoundManager::Play_CoinsCollect);
  });
}

// Launches 20 gems 0.2 s apart, 4 s in all, then waits 1 s before storing. The last gem leaves at
// about 3.8 s and lands at 4.3 s, so no arrival changes the counter after the stored total is
// shown.
engine::Sequence Competition::GemsCollectEffect() {
  tempTotal_ = totalGems(runtime().prefs());
  auto self = handleAs<Competition>();
  // The counter is drawn over the gems that land on it, so its figure stays readable.
  if (Gems) Gems->setAsLastSibling();
  for (int i = 0; i < kFlyingGems; ++i) {
    if (GemsParticle && Gems) {
      SceneObject& copy = GemsParticle->clone();
      copy.setActive(true);
      runtime().tweens().move(copy, Gems->worldPosition(), kGemFlightSeconds).onComplete([self] {
        if (self) self->onGemArrived();
      });
    }
    co_await engine::wait(kGemSpacing);
  }
  co_await engine::wait(kStoreDelay);
  auto& prefs = runtime().prefs();
  if (!addReward(prefs, rewardGems)) engine::logError("The reward of {} gems could not be stored", rewardGems);
  // Shows the stored total in place of the animated one. From 100 gems, a win's 20 landings count
  // up to 120 and this sets 140; if storing failed, it shows what the store really holds.
  setCounterText(Gems, totalGems(prefs));
  engine::logInfo("{}{}", kRewardLogText, rewardGems);
  setActive(Panel_LoseOrWin, false);
  if (Last_Bottom_Buttons && ScrollInPos)
    runtime().tweens().moveY(*Last_Bottom_Buttons, ScrollInPos->worldPosition().y, kMoveSeconds);
}

void Competition::Click_Home() { goHomeThroughLoading(runtime()); }

void Competition::Click_Camera() {
  play(&SoundManager::Play_CameraShutter);
  // A photo that cannot be requested costs only a warning; the result screen carries on.
  try {
    runtime().requestPhoto(runtime().dataFolder() / screenshotName(runtime().clock().ticksNow()));
  } catch (const std::exception& e) {
    engine::logWarning("The screenshot could not be asked for ({})", e.what());
  }
}

void Competition::Click_Share() {
  play(&SoundManager::Play_ButtonClick);
  startSequence(TakeScreenshotAndShare());
}

// Dereferences ShareCard untested, so the caller has to make sure it is there first.
void Competition::fillShareCard() {
  SceneObject& card = *ShareCard;
  if (ThemePicture)
    if (SceneObject* theme = card.findChild("Theme"))
      if (auto* img = theme->get<engine::Image>()) img->sprite = ThemePicture->sprite;
  auto side = [&](const char* slotName, const ObjectRef& character, const std::string& name, int32_t score) {
    SceneObject* slot = card.findPath(slotName);
    if (!slot) return;
    if (SceneObject* look = slot->findChild("Look")) {
      // Removes the look of an earlier share, so that repeated shares do not pile copies on one
      // another.
      for (std::size_t i = 0; i < look->childCount(); ++i) look->child(i)->destroy();
      if (character) copyLook(*character, *look);
    }
    if (SceneObject* n = slot->findPath("Plate/Name"))
      if (auto* t = n->get<engine::Text>()) t->text = name;
    if (SceneObject* sc = slot->findPath("Score"))
      if (auto* t = sc->get<engine::Text>()) t->text = std::to_string(score);
    if (SceneObject* crown = slot->findChild("Winner")) {
      // True for the player's slot after a win and for the other slot after a loss: with
      // playerWon_ false, PlayerSlot gives true == false, and OpponentSlot false == false.
      const bool won = (slot->name() == "PlayerSlot") == playerWon_;
      crown->setActive(won);
    }
  };
  side("PlayerSlot", Player_Character, MainScene::levelInfo.PlayerName, PlayerScore);
  side("OpponentSlot", Opponent_Character, MainScene::levelInfo.OpponentName, OpponentScore);
}

engine::Sequence Competition::TakeScreenshotAndShare() {
  co_await engine::endOfFrame();
  if (!ShareCard) co_return;
  fillShareCard();
  // The prefix tells result cards from the plain screenshots of Click_Camera, which go to the same
  // folder.
  const auto file = runtime().dataFolder() / ("GlamDuel_" + screenshotName(runtime().clock().ticksNow()));
  // Set before the picture is written, so a path here does not prove that the file exists.
  lastCard_ = file;
  engine::Runtime* rt = &runtime();
  // The card stays hidden: it is shown only for its picture, and written on a worker, which may
  // finish after this screen has gone (the runtime outlives every screen).
  runtime().requestCapture(file, ShareCard, [rt, file](bool written) {
    if (!written) {
      engine::logWarning("The result card could not be written to {}; nothing was shared", file.string());
      return;
    }
    rt->platform().shareFile(file);
  });
  // Once drawn, the card lets its copies of the two looks go: only the file stays.
  co_await engine::endOfFrame();
  // Tested again because the card may have gone during the wait for the end of the frame.
  if (ShareCard) clearLooks(*ShareCard);
}

}  // namespace game
