/*
 * Builds and runs a full-screen ad panel as a small tree of scene objects. showAdPanel puts it
 * together, stamps the start time and fades it in; each tick then either ends a video that has run
 * its length or refreshes the close button and the countdown. A press, a close request and the end
 * of a video all lead to finish, which lets only the first one through.
 */
#include "game/services/standin/ad_panel.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/render/sprite.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"

namespace game::standin {

namespace {
// Fixed frames land a hair short of a whole second now and then.
constexpr double kTimeEpsilon = 1e-6;
constexpr double kFadeInSeconds = 0.2;
constexpr double kFadeOutSeconds = 0.2;

const engine::Color kDimmer = engine::Color::rgb(0x14061c, 0.85f);
const engine::Color kCaption = engine::Color::rgb(0xffffff);
const engine::Color kShadow = engine::Color::rgb(0x000000, 0.6f);

engine::Text& addLabel(engine::SceneObject& o, const std::string& s, float size, bool bold) {
  engine::TextStyle style;
  style.size = size;
  style.color = kCaption;
  style.bold = bold;
  auto& t = o.add<engine::Text>(s, style);
  t.shadowColor = kShadow;
  return t;
}
}  // namespace

double StandInAdPanel::elapsed() const { return runtime().time() - shownAt_; }

// False again once closing has begun, so a press during the fade-out does nothing. The epsilon
// lets a frame at 1.9999995 s pass, since adding 0.000001 takes it over 2.
bool StandInAdPanel::canClose() const {
  if (closed_) return false;
  return kind == Kind::RewardedVideo || elapsed() + kTimeEpsilon >= kInterstitialCloseAfter;
}

// Repeats the end test of onTick, so a press in the very frame the video ends still earns the
// reward: 3 s gives Closed, 5 s WatchedToEnd.
void StandInAdPanel::Close() {
  if (!canClose()) return;
  finish(kind == Kind::RewardedVideo && elapsed() + kTimeEpsilon >= kVideoSeconds ? Outcome::WatchedToEnd
                                                                                  : Outcome::Closed);
}

void StandInAdPanel::onTick() {
  if (closed_) return;
  if (kind == Kind::RewardedVideo && elapsed() + kTimeEpsilon >= kVideoSeconds) {
    finish(Outcome::WatchedToEnd);
    return;
  }
  refresh();
}

void StandInAdPanel::refresh() {
  if (engine::SceneObject* b = closeButton_.get()) b->setActive(canClose());
  if (engine::Text* t = countdown_.get()) {
    // Rounds up, so the count starts at 5 and the last second reads 1. A frame at 0.9999999 s
    // gives ceil(3.9999991) = 4; without the epsilon it would still read 5.
    const int left = std::max(1, static_cast<int>(std::ceil(kVideoSeconds - elapsed() - kTimeEpsilon)));
    t->text = fmt::format(panel::kRewardIn, left);
  }
}

void StandInAdPanel::finish(Outcome outcome) {
  if (closed_) return;
  // Set before anything else, so a close made from within onClosed returns at once and the outcome
  // is given a single time.
  closed_ = true;
  // It leaves as it came, fading out; its dimmer still takes every press until it is gone.
  engine::Handle<engine::SceneObject> self = object().handle();
  if (auto* group = object().get<engine::CanvasGroup>()) {
    // The fade outlives this call, so it holds a handle, which tests empty if the panel was
    // destroyed meanwhile.
    engine::fadeTo(*group, 0, kFadeOutSeconds).onComplete([self] {
      if (self) self->destroy();
    });
  } else {
    object().destroy();
  }
  // Called as the fade starts, not when it ends, so the receiver runs while the panel is still on
  // screen.
  if (auto done = std::move(onClosed)) done(outcome);
}

engine::SceneObject& showAdPanel(engine::SceneObject& overlay, StandInAdPanel::Kind kind,
                                 std::function<void(StandInAdPanel::Outcome)> onClosed) {
  using Kind = StandInAdPanel::Kind;
  const bool video = kind == Kind::RewardedVideo;
  const engine::Vec2 full{engine::Runtime::kDesignWidth, engine::Runtime::kDesignHeight};

  engine::SceneObject& root = overlay.addChild(video ? panel::kVideoName : panel::kInterstitialName);
  root.setSize(full);
  // The dimmer takes every press, so nothing of the game below reacts while the ad is up.
  root.add<engine::Image>(nullptr, kDimmer);
  auto& group = root.add<engine::CanvasGroup>();
  group.alpha = 0;

  // The art sits a little low, leaving a bar at the top for the caption and the close button.
  engine::SceneObject& art = root.addChild("Art");
  art.setSize(full * 0.86f);
  art.setAnchoredPosition(engine::Vec2{0, -70});
  auto& picture =
      art.add<engine::Image>(engine::makeSprite(video ? "art/ads/ad_video.svg" : "art/ads/ad_interstitial.svg", full));
  picture.preserveAspect = true;
  picture.raycastTarget = false;

  const float barY = full.y / 2 - 102;
  engine::SceneObject& caption = root.addChild("Caption");
  caption.setSize({500, 80});
  caption.setAnchoredPosition(engine::Vec2{-210, barY});
  addLabel(caption, panel::kCaption, 44, false);

  engine::Text* countdown = nullptr;
  if (video) {
    engine::SceneObject& c = root.addChild(panel::kCountdownName);
    c.setSize({700, 110});
    c.setAnchoredPosition(engine::Vec2{0, -full.y / 2 + 130});
    countdown = &addLabel(c, "", 68, true);
    countdown->outlineColor = engine::Color::rgb(0x3a0f45, 0.9f);
  }

  engine::SceneObject& close = root.addChild(panel::kCloseName);
  close.setSize({280, 85});
  close.setAnchoredPosition(engine::Vec2{full.x / 2 - 190, barY});
  close.add<engine::Image>(engine::makeSprite("art/ui/button_pink.svg", {560, 170}));
  auto& button = close.add<engine::Button>();
  engine::SceneObject& label = close.addChild("Label");
  label.setSize({280, 85});
  // The label covers the whole button, so it must let presses through to the image below.
  addLabel(label, panel::kCloseLabel, 42, true).raycastTarget = false;

  auto& p = root.add<StandInAdPanel>();
  p.kind = kind;
  p.onClosed = std::move(onClosed);
  // Needed before refresh: with shownAt_ at 0 and the clock at 30 s, an interstitial would offer
  // its close button at once.
  p.shownAt_ = root.runtime().time();
  p.closeButton_ = close.handle();
  if (countdown) p.countdown_ = countdown->handleAs<engine::Text>();
  button.addListener(p, [&p] { p.Close(); });
  // Escape and Back close it as the close button does (and are ignored while that is hidden).
  auto& windowed = root.add<engine::Panel>();
  engine::Handle<StandInAdPanel> self = p.handleAs<StandInAdPanel>();
  windowed.onCloseRequest = [self] {
    if (self) self->Close();
  };
  // Sets the first frame right without waiting for a tick: an interstitial starts with its close
  // button hidden, a video with the count at 5.
  p.refresh();
  root.setAsLastSibling();
  engine::fadeTo(group, 1, kFadeInSeconds);
  return root;
}

}  // namespace game::standin
