/*
 * Plays an advertising network inside the game: a load waits for the host's delay and then settles
 * through loadFailure, and a show opens a panel whose closing moves the ad's state on.
 * Interstitials and the video pass results to subscribers through the network's report, while a
 * banner only draws its strip. Ads refer to the network weakly and delayed calls refer to ads
 * weakly, so work left over after either is dropped does nothing. The network must be owned by a
 * shared_ptr, or those references would be empty.
 */
#include "game/services/standin/stand_in_net_a.h"

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/services/standin/ad_panel.h"

namespace game::standin {

namespace {

using Outcome = StandInAdPanel::Outcome;

// Both full-screen ads go Idle, Loading, Loaded, Showing, and a failed load returns to Idle so it
// can be tried again. After closing, an interstitial stays Used for good, while the video goes
// back to Idle.
enum class State { Idle, Loading, Loaded, Showing, Used };

// Events live apart from their ad, so a report already on its way keeps them alive even when
// the game drops the ad meanwhile.
struct InterstitialEvents {
  neta::AdEvent<neta::AdEventArgs> loaded;
  neta::AdEvent<neta::AdFailedToLoadEventArgs> failedToLoad;
  neta::AdEvent<neta::AdEventArgs> closed;
};

struct VideoEvents {
  neta::AdEvent<neta::AdEventArgs> loaded;
  neta::AdEvent<neta::AdFailedToLoadEventArgs> failedToLoad;
  neta::AdEvent<neta::AdEventArgs> opening;
  neta::AdEvent<neta::AdEventArgs> started;
  neta::AdEvent<neta::Reward> rewarded;
  neta::AdEvent<neta::AdEventArgs> closed;
  neta::AdEvent<neta::AdEventArgs> leftApplication;
};

// Decides a finished load on the main thread: the reason it failed, or empty when it filled.
std::string loadFailure(StandInNetA& net, const std::string& adUnitId) {
  // The checks run when the load ends, not when it starts, so a request made before initialize can
  // still fill if initialize is called during the delay. The chance is drawn last, only for a
  // request that could succeed.
  if (adUnitId.empty()) return text::kMissingAdUnit;
  if (!net.isInitialized()) return text::kNotInitialized;
  if (!net.host().chance(net.host().config().fillRate)) return text::kNoFill;
  return {};
}

// ---- interstitial: loads once, shows once

class StandInInterstitial : public neta::InterstitialAd, public std::enable_shared_from_this<StandInInterstitial> {
 public:
  StandInInterstitial(std::weak_ptr<StandInNetA> net, std::string adUnitId)
      : net_(std::move(net)), sender_{std::move(adUnitId)} {}

  void subscribeLoaded(neta::AdHandler<neta::AdEventArgs> h) override { events_->loaded.subscribe(std::move(h)); }
  void subscribeFailedToLoad(neta::AdHandler<neta::AdFailedToLoadEventArgs> h) override {
    events_->failedToLoad.subscribe(std::move(h));
  }
  void subscribeClosed(neta::AdHandler<neta::AdEventArgs> h) override { events_->closed.subscribe(std::move(h)); }

  void loadAd(const neta::AdRequest&) override {
    auto net = net_.lock();
    // Only an idle ad loads: repeats during a load are ignored, and so is a load after the ad was
    // shown, which needs a new object from createInterstitial.
    if (!net || state_ != State::Idle) return;
    state_ = State::Loading;
    net->host().after(net->host().config().loadSeconds, [weak = weak_from_this()] {
      if (auto self = weak.lock()) self->completeLoad();
    });
  }

  bool isLoaded() override { return state_ == State::Loaded; }

  void show() override {
    auto net = net_.lock();
    if (!net || state_ != State::Loaded) return;  // not loaded, or already used: nothing to show
    // Changed before the panel opens, so a second show finds the ad no longer loaded and cannot
    // stack another panel.
    state_ = State::Showing;
    showAdPanel(net->host().overlay(net), StandInAdPanel::Kind::Interstitial, [weak = weak_from_this()](Outcome) {
      if (auto self = weak.lock()) self->closed();
    });
  }

 private:
  void completeLoad() {
    auto net = net_.lock();
    if (!net) return;
    const std::string failure = loadFailure(*net, sender_.adUnitId);
    // Settled before the report goes out, so a loaded handler that calls show finds the ad Loaded,
    // and a failure handler can call loadAd again.
    state_ = failure.empty() ? State::Loaded : State::Idle;
    net->report([events = events_, sender = sender_, failure] {
      if (failure.empty()) events->loaded.raise(sender, {});
      else events->failedToLoad.raise(sender, {failure});
    });
  }

  void closed() {
    state_ = State::Used;
    if (auto net = net_.lock()) net->report([events = events_, sender = sender_] { events->closed.raise(sender, {}); });
  }

  std::weak_ptr<StandInNetA> net_;
  neta::AdSender sender_;
  std::shared_ptr<InterstitialEvents> events_ = std::make_shared<InterstitialEvents>();
  State state_ = State::Idle;
};

// ---- the one rewarded video: loads, shows, and can load again

class StandInRewardedVideo : public neta::RewardBasedVideoAd,
                             public std::enable_shared_from_this<StandInRewardedVideo> {
 public:
  explicit StandInRewardedVideo(std::weak_ptr<StandInNetA> net) : net_(std::move(net)) {}

  void subscribeLoaded(neta::AdHandler<neta::AdEventArgs> h) override { events_->loaded.subscribe(std::move(h)); }
  void subscribeFailedToLoad(neta::AdHandler<neta::AdFailedToLoadEventArgs> h) override {
    events_->failedToLoad.subscribe(std::move(h));
  }
  void subscribeOpening(neta::AdHandler<neta::AdEventArgs> h) override { events_->opening.subscribe(std::move(h)); }
  void subscribeStarted(neta::AdHandler<neta::AdEventArgs> h) override { events_->started.subscribe(std::move(h)); }
  void subscribeRewarded(neta::AdHandler<neta::Reward> h) override { events_->rewarded.subscribe(std::move(h)); }
  void subscribeClosed(neta::AdHandler<neta::AdEventArgs> h) override { events_->closed.subscribe(std::move(h)); }
  void subscribeLeftApplication(neta::AdHandler<neta::AdEventArgs> h) override {
    events_->leftApplication.subscribe(std::move(h));
  }

  void loadAd(const neta::AdRequest&, const std::string& adUnitId) override {
    auto net = net_.lock();
    if (!net || state_ == State::Loading || state_ == State::Loaded || state_ == State::Showing) return;
    state_ = State::Loading;
    // The one video object serves any ad unit, so its events name the unit of the latest load.
    // Reports carry a copy of the sender, which a later load does not change.
    sender_.adUnitId = adUnitId;
    net->host().after(net->host().config().loadSeconds, [weak = weak_from_this()] {
      if (auto self = weak.lock()) self->completeLoad();
    });
  }

  bool isLoaded() override { return state_ == State::Loaded; }

  void show() override {
    auto net = net_.lock();
    if (!net || state_ != State::Loaded) return;
    state_ = State::Showing;
    // Both events travel in one report, which keeps opening ahead of started.
    net->report([events = events_, sender = sender_] {
      events->opening.raise(sender, {});
      events->started.raise(sender, {});
    });
    showAdPanel(net->host().overlay(net), StandInAdPanel::Kind::RewardedVideo, [weak = weak_from_this()](Outcome o) {
      if (auto self = weak.lock()) self->closed(o);
    });
  }

 private:
  void completeLoad() {
    auto net = net_.lock();
    if (!net) return;
    const std::string failure = loadFailure(*net, sender_.adUnitId);
    state_ = failure.empty() ? State::Loaded : State::Idle;
    net->report([events = events_, sender = sender_, failure] {
      if (failure.empty()) events->loaded.raise(sender, {});
      else events->failedToLoad.raise(sender, {failure});
    });
  }

  void closed(Outcome outcome) {
    // Idle before the report, so a closed handler can ask for the next video straight away.
    state_ = State::Idle;
    auto net = net_.lock();
    if (!net) return;
    net->report([events = events_, sender = sender_, outcome] {
      // The reward comes before closed, so a game acting on closed already knows whether it was
      // earned. A video left at 3 s raises closed alone; one that ran its 5 s raises rewarded with
      // an amount of 1, then closed.
      if (outcome == Outcome::WatchedToEnd) events->rewarded.raise(sender, neta::Reward{"reward", 1});
      events->closed.raise(sender, {});
    });
  }

  std::weak_ptr<StandInNetA> net_;
  neta::AdSender sender_;
  std::shared_ptr<VideoEvents> events_ = std::make_shared<VideoEvents>();
  State state_ = State::Idle;
};

// ---- banner: a strip at its screen position once loaded, until hidden

class StandInBanner : public neta::BannerView, public std::enable_shared_from_this<StandInBanner> {
 public:
  StandInBanner(std::weak_ptr<StandInNetA> net, std::string adUnitId, neta::AdSize size, neta::AdPosition position)
      : net_(std::move(net)), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}
  ~StandInBanner() override {
    // The strip belongs to the overlay's tree, so without this it would stay there after the game
    // drops the banner. The handle is empty if no load has filled.
    if (engine::SceneObject* o = strip_.get()) o->destroy();
  }

  void loadAd(const neta::AdRequest&) override {
    auto net = net_.lock();
    if (!net || loading_) return;
    loading_ = true;
    net->host().after(net->host().config().loadSeconds, [weak = weak_from_this()] {
      if (auto self = weak.lock()) self->completeLoad();
    });
  }

  void hide() override {
    // Remembered as well as applied: a banner hidden while still loading gets an inactive strip
    // when the load fills.
    hidden_ = true;
    if (engine::SceneObject* o = strip_.get()) o->setActive(false);
  }

 private:
  void completeLoad() {
    loading_ = false;
    auto net = net_.lock();
    // An existing strip ends the call before a chance is drawn, so loading again neither replaces
    // nor doubles it. A failure goes unreported, as a banner has no events, and loadAd may then be
    // called again.
    if (!net || strip_ || !loadFailure(*net, adUnitId_).empty()) return;
    engine::SceneObject& o = net->host().overlay(net).addChild("Banner");
    const float w = size_ == neta::AdSize::SmartBanner ? engine::Runtime::kDesignWidth : 960.0f;
    const float h = 150.0f;
    o.setSize({w, h});
    // Positions are those of the strip's centre, half its size in from each edge. A 960 wide
    // banner at BottomLeft sits at (480, 75); a SmartBanner spans the design width, so left, mid
    // and right coincide.
    const float left = w / 2, right = engine::Runtime::kDesignWidth - w / 2, mid = engine::Runtime::kDesignWidth / 2;
    const float bottom = h / 2, top = engine::Runtime::kDesignHeight - h / 2,
                centre = engine::Runtime::kDesignHeight / 2;
    engine::Vec2 at{mid, bottom};
    switch (position_) {
      case neta::AdPosition::Top: at = {mid, top}; break;
      case neta::AdPosition::Bottom: at = {mid, bottom}; break;
      case neta::AdPosition::TopLeft: at = {left, top}; break;
      case neta::AdPosition::TopRight: at = {right, top}; break;
      case neta::AdPosition::BottomLeft: at = {left, bottom}; break;
      case neta::AdPosition::BottomRight: at = {right, bottom}; break;
      case neta::AdPosition::Center: at = {mid, centre}; break;
    }
    // Anchored at the overlay's lower-left corner, so positions read as screen coordinates.
    o.setAnchor({0, 0});
    o.setAnchoredPosition(at);
    o.add<engine::Image>(nullptr, engine::Color::rgb(0x2b1036, 0.92f));
    engine::TextStyle style;
    style.size = 44;
    o.add<engine::Text>(panel::kCaption, style);
    o.setActive(!hidden_);
    strip_ = o.handle();
  }

  std::weak_ptr<StandInNetA> net_;
  std::string adUnitId_;
  neta::AdSize size_;
  neta::AdPosition position_;
  bool loading_ = false;
  bool hidden_ = false;
  engine::Handle<engine::SceneObject> strip_;
};

}  // namespace

StandInNetA::StandInNetA(engine::Runtime& runtime) : host_(runtime, "StandInNetA"), reports_(runtime.mainThread()) {}

StandInNetA::~StandInNetA() = default;

Host& StandInNetA::host() {
  // Done here because the constructor could not: weak_from_this() is still empty there.
  host_.overlay(weak_from_this());
  return host_;
}

void StandInNetA::initialize(std::function<void(const neta::InitStatus&)> onComplete) {
  // Set before the callback goes out, so loads that end from here on pass the check in
  // loadFailure. This holds with a null callback too.
  initialized_ = true;
  host();
  if (!onComplete) return;
  report([done = std::move(onComplete)] { done(neta::InitStatus{true, "stand-in network ready"}); });
}

void StandInNetA::runOnMainThread(std::function<void()> action) {
  // Goes through host_ rather than host(), so a call from another thread only posts and does not
  // touch the overlay.
  host_.runtime().mainThread().post(std::move(action));
}

std::shared_ptr<neta::BannerView> StandInNetA::createBannerView(const std::string& adUnitId, neta::AdSize size,
                                                                neta::AdPosition position) {
  return std::make_shared<StandInBanner>(weak_from_this(), adUnitId, size, position);
}

std::shared_ptr<neta::InterstitialAd> StandInNetA::createInterstitial(const std::string& adUnitId) {
  return std::make_shared<StandInInterstitial>(weak_from_this(), adUnitId);
}

std::shared_ptr<neta::RewardBasedVideoAd> StandInNetA::rewardBasedVideoInstance() {
  // Made on first use and kept, so all callers share its state and subscriptions. The network owns
  // the video and the video refers back weakly, which avoids an ownership cycle.
  if (!rewardedVideo_) rewardedVideo_ = std::make_shared<StandInRewardedVideo>(weak_from_this());
  return rewardedVideo_;
}

}  // namespace game::standin
