/*
 * Starts both advertising networks, requests banners, interstitials and rewarded videos, and turns
 * the networks' reports into events a screen can listen to. onWake fills in the identifiers and
 * calls startNetworks; once NetA reports that it is initialised, initFollowUp subscribes the video
 * handlers and makes the first requests. Reports travel through one shared AdsBridge, which a
 * network may hold longer than the manager lives; a late report then finds it closed and is
 * dropped. A rewarded video of either network ends in RewardUser or in OnRewardedVideoEndedEarly.
 * What a network call throws is logged here and does not reach the caller.
 */
#include "game/services/ads_manager.h"

#include <exception>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace game {

// Carries network reports to the manager. Reports from any thread are posted to the main-thread
// queue and run there only if the manager still lives; `call` runs at once on the calling thread
// and holds off the manager's end until it returns. Closed when the manager is destroyed.
class AdsBridge {
 public:
  // The queue is a bare pointer and not owned, so it must live at least until close(); after that,
  // post returns before touching it.
  AdsBridge(engine::MainThreadQueue& queue, engine::Handle<AdsManager> self) : queue_(&queue), self_(std::move(self)) {}

  void post(std::function<void(AdsManager&)> fn) {
    std::lock_guard lock(mutex_);
    if (!open_) return;
    // The lambda takes its own copy of the handle and asks it again when it runs, because the
    // manager may be destroyed between posting and running.
    queue_->post([self = self_, fn = std::move(fn)] {
      if (AdsManager* m = self.get()) fn(*m);
    });
  }

  void call(const std::function<void(AdsManager&)>& fn) {
    std::lock_guard lock(mutex_);
    if (!open_) return;
    if (AdsManager* m = self_.get()) fn(*m);
  }

  // Takes the same lock as call, which is how destruction waits for a call on another thread. From
  // inside a call on the same thread it passes at once, since the lock is recursive.
  void close() {
    std::lock_guard lock(mutex_);
    open_ = false;
  }

 private:
  // Recursive: a network may answer synchronously from inside a call it is handed.
  std::recursive_mutex mutex_;
  // Guarded by mutex_. It goes from true to false and is never set back.
  bool open_ = true;
  engine::MainThreadQueue* queue_;
  engine::Handle<AdsManager> self_;
};

// The manager registers this as its NetB listener; every call reaches it on the main thread.
class NetBListenerBridge : public netb::Listener {
 public:
  // Holds a share of the bridge and no pointer to the manager, so NetB may keep this listener
  // after the manager is gone. The lambdas below copy the strings, since they run after the
  // network's call may have returned.
  explicit NetBListenerBridge(std::shared_ptr<AdsBridge> bridge) : bridge_(std::move(bridge)) {}
  void onReady(const std::string& placementId) override {
    bridge_->post([placementId](AdsManager& m) { m.OnNetBAdsReady(placementId); });
  }
  void onError(const std::string& message) override {
    bridge_->post([message](AdsManager& m) { m.OnNetBAdsDidError(message); });
  }
  void onStart(const std::string& placementId) override {
    bridge_->post([placementId](AdsManager& m) { m.OnNetBAdsDidStart(placementId); });
  }
  void onFinish(const std::string& placementId, netb::ShowResult result) override {
    bridge_->post([placementId, result](AdsManager& m) { m.OnNetBAdsDidFinish(placementId, result); });
  }

 private:
  std::shared_ptr<AdsBridge> bridge_;
};

namespace {

// Rethrows to learn the type, as an exception_ptr cannot be read directly. A null pointer, or
// something thrown that is not a std::exception (an int, say), gives "unknown failure".
std::string describe(std::exception_ptr e) {
  try {
    if (e) std::rethrow_exception(e);
  } catch (const std::exception& x) {
    return x.what();
  } catch (...) {
  }
  return "unknown failure";
}

// The networks are platform code that may throw; a failure there answers "not ready", and the
// log keeps what was thrown.
template <typename Fn>
bool attempt(Fn&& fn) noexcept {
  try {
    fn();
    return true;
  } catch (...) {
    engine::logWarning("AdsManager: an advertising network call failed: {}", describe(std::current_exception()));
    return false;
  }
}

struct BannerSpec {
  neta::AdSize size;
  neta::AdPosition position;
};

// Splits one position into a size and a place: BottomSmart (1) gives a SmartBanner at Bottom,
// Bottom (0) a plain Banner there. A value outside the enum, such as 9, gives nullopt, and
// ShowNetABannerAd then creates nothing.
std::optional<BannerSpec> bannerSpec(AdsManager::BannerAdPos pos) {
  using P = AdsManager::BannerAdPos;
  using neta::AdPosition;
  using neta::AdSize;
  switch (pos) {
    case P::Bottom: return BannerSpec{AdSize::Banner, AdPosition::Bottom};
    case P::BottomSmart: return BannerSpec{AdSize::SmartBanner, AdPosition::Bottom};
    case P::BottomLeft: return BannerSpec{AdSize::Banner, AdPosition::BottomLeft};
    case P::BottomRight: return BannerSpec{AdSize::Banner, AdPosition::BottomRight};
    case P::Center: return BannerSpec{AdSize::Banner, AdPosition::Center};
    case P::Top: return BannerSpec{AdSize::Banner, AdPosition::Top};
    case P::TopSmart: return BannerSpec{AdSize::SmartBanner, AdPosition::Top};
    case P::TopLeft: return BannerSpec{AdSize::Banner, AdPosition::TopLeft};
    case P::TopRight: return BannerSpec{AdSize::Banner, AdPosition::TopRight};
  }
  return std::nullopt;
}

}  // namespace

// Args is deduced from the member pointer, so one template serves the load failure, reward and
// plain event handlers. The result captures the bridge rather than `this`, because the ad object
// may keep it longer than the manager lives.
template <typename Args>
neta::AdHandler<Args> AdsManager::onMainThread(void (AdsManager::*handler)(const neta::AdSender&, const Args&)) {
  return [bridge = std::shared_ptr<AdsBridge>(bridge_), handler](const neta::AdSender& sender, const Args& args) {
    // The sender and arguments are copied: the references are only good during the report, and the
    // handler runs later.
    bridge->post([handler, sender, args](AdsManager& m) { (m.*handler)(sender, args); });
  };
}

// ---- life

void AdsManager::onWake() {
  if (instance && instance.get() != this) {
    object().destroy();  // the copy a later scene brings along; the first one keeps running
    return;
  }
  instance = handleAs<AdsManager>();
  object().surviveLoads();
  // Identifiers must be read before the start, which passes Android_NetB_AdID to NetB straight
  // away.
  readIdentifiers();
  startNetworks();
}

void AdsManager::onDestroy() {
  // The bridge is null for a copy that onWake turned away, since it never reached startNetworks.
  if (bridge_) bridge_->close();
}

void AdsManager::readIdentifiers() {
  const engine::Settings& s = runtime().settings();
  // Pointers to the members let one loop fill them in place; a field set before waking is not
  // overwritten.
  const std::pair<std::string*, const char*> fields[] = {
      {&Android_NetA_BannerAdID, ads_keys::kNetAAndroidBanner},
      {&Android_NetA_Interstial_AdID, ads_keys::kNetAAndroidInterstitial},
      {&Android_NetA_RewardedAdID, ads_keys::kNetAAndroidRewarded},
      {&IOS_NetA_Banner_AdID, ads_keys::kNetAIOSBanner},
      {&IOS_NetA_Interstial_AdID, ads_keys::kNetAIOSInterstitial},
      {&IOS_NetA_Rewarded_AdID, ads_keys::kNetAIOSRewarded},
      {&Android_NetB_AdID, ads_keys::kNetBAndroidGame},
      {&IOS_NetB_AdID, ads_keys::kNetBIOSGame},
  };
  for (const auto& [field, key] : fields)
    if (field->empty()) *field = s.get(key);
}

void AdsManager::startNetworks() {
  // Made before either network is called, because the callbacks below copy this pointer; made
  // later, they would hold a null one.
  bridge_ = std::make_shared<AdsBridge>(runtime().mainThread(), handleAs<AdsManager>());
  const engine::Settings& s = runtime().settings();

  // Each network has its own try block, so a throw from NetA does not stop NetB from starting.
  if (NetA* a = networks.netA.get()) {
    try {
      a->setiOSAppPauseOnBackground(true);
      std::vector<std::string> testDeviceIds{s.get(ads_keys::kTestDeviceSimulator), s.get(ads_keys::kTestDeviceDevice)};
      neta::RequestConfiguration configuration;
      configuration.tagForChildDirectedTreatment =
          IsChildDirected ? neta::ChildDirectedTag::True : neta::ChildDirectedTag::False;
      configuration.testDeviceIds = std::move(testDeviceIds);
      // Set before initialize, so that the child-directed tag and the test devices are in place
      // when initFollowUp makes the first requests.
      a->setRequestConfiguration(configuration);
      a->initialize([bridge = std::shared_ptr<AdsBridge>(bridge_)](const neta::InitStatus& status) {
        // Capturing status by reference works only because call runs the lambda before it returns;
        // with post the reference would dangle.
        bridge->call([&status](AdsManager& m) { m.HandleInitCompleteAction(status); });
      });
    } catch (...) {
      engine::logWarning("NetA could not be started: {}", describe(std::current_exception()));
    }
  } else {
    engine::logWarning("AdsManager has no NetA: its banners, interstitials and videos stay off");
  }

  if (NetB* b = networks.netB.get()) {
    try {
      // Added before initialize, so that a report made during the start already has a listener.
      b->addListener(std::make_shared<NetBListenerBridge>(bridge_));
      b->initialize(Android_NetB_AdID);
    } catch (...) {
      engine::logWarning("NetB could not be started: {}", describe(std::current_exception()));
    }
  } else {
    engine::logWarning("AdsManager has no NetB: its videos stay off");
  }
}

void AdsManager::HandleInitCompleteAction(const neta::InitStatus&) {
  // May run on NetA's own thread: only hand the work over, touch nothing else.
  attempt([&] {
    // The bridge's lock is held here, so the manager exists now but perhaps not when the main
    // thread gets to this work; hence the handle and the second check.
    networks.netA->runOnMainThread([self = handleAs<AdsManager>()] {
      if (AdsManager* m = self.get()) m->initFollowUp();
    });
  });
}

void AdsManager::initFollowUp() {
  engine::logInfo(ads_text::kInitialized);
  attempt([&] {
    // A second completion must not subscribe again: each handler would run twice per report, and
    // one video would raise the reward event twice. This return leaves only the lambda, so the
    // requests below still go out.
    if (NetARewardBasedVideoAd) return;
    NetARewardBasedVideoAd = networks.netA->rewardBasedVideoInstance();
    if (!NetARewardBasedVideoAd) return;
    NetARewardBasedVideoAd->subscribeLoaded(onMainThread(&AdsManager::HandleRewardBasedVideoLoaded));
    NetARewardBasedVideoAd->subscribeFailedToLoad(onMainThread(&AdsManager::HandleRewardBasedVideoFailedToLoad));
    NetARewardBasedVideoAd->subscribeOpening(onMainThread(&AdsManager::HandleRewardBasedVideoOpened));
    NetARewardBasedVideoAd->subscribeStarted(onMainThread(&AdsManager::HandleRewardBasedVideoStarted));
    NetARewardBasedVideoAd->subscribeRewarded(onMainThread(&AdsManager::HandleRewardBasedVideoRewarded));
    NetARewardBasedVideoAd->subscribeClosed(onMainThread(&AdsManager::HandleRewardBasedVideoClosed));
    NetARewardBasedVideoAd->subscribeLeftApplication(onMainThread(&AdsManager::HandleRewardBasedVideoLeftApplication));
  });
  // Separate attempts, so a failed video request does not keep the interstitial from being
  // requested.
  attempt([&] { RequestNetARewardBasedVideo(); });
  attempt([&] { RequestNetAInterstitialAds(); });
}

// ---- requests

void AdsManager::RequestNetARewardBasedVideo() {
  if (!NetARewardBasedVideoAd) return;
  const neta::AdRequest request;
  NetARewardBasedVideoAd->loadAd(request, Android_NetA_RewardedAdID);
}

void AdsManager::RequestNetAInterstitialAds() {
  NetA* a = networks.netA.get();
  if (!a) return;
  // Replaces the interstitial held so far, so the handlers have to be subscribed anew on each
  // request.
  NetAInterstitial = a->createInterstitial(Android_NetA_Interstial_AdID);
  if (!NetAInterstitial) return;
  const neta::AdRequest request;
  // Handlers go on before loadAd, or a quick report could be missed.
  NetAInterstitial->subscribeClosed(onMainThread(&AdsManager::Interstitial_OnAdClosed));
  NetAInterstitial->subscribeFailedToLoad(onMainThread(&AdsManager::HandleInterstitialFailedToLoad));
  NetAInterstitial->subscribeLoaded(onMainThread(&AdsManager::HandleInterstitialLoaded));
  NetAInterstitial->loadAd(request);
}

// ---- public operations

void AdsManager::RewardUser() {
  // Raises the event on the registered instance, whichever manager the call was made on.
  AdsManager* m = instance.get();
  if (!m) return;
  // A video watched to its end while no screen listens (the player left meanwhile) unlocks nothing.
  if (m->OnRewardedVideoLoadedSuccfully.listenerCount() == 0)
    engine::logWarning("A rewarded video was watched with nothing on screen to reward");
  m->OnRewardedVideoLoadedSuccfully.raise();
}

void AdsManager::ShowNetBAd() {
  // A true answer also means networks.netB is set, so it is not checked again.
  if (!IsNetBAdsLoaded()) return;
  attempt([&] { networks.netB->show(); });
}

bool AdsManager::IsNetBAdsLoaded() {
  bool ready = false;
  if (networks.netB) attempt([&] { ready = networks.netB->isReady(ads_placement::kVideo); });
  return ready;
}

bool AdsManager::IsNetBRewardedVideoLoaded() {
  bool ready = false;
  if (networks.netB) attempt([&] { ready = networks.netB->isReady(ads_placement::kRewardedVideo); });
  return ready;
}

bool AdsManager::IsNetAVideoLoaded() {
  bool loaded = false;
  attempt([&] {
    if (!NetARewardBasedVideoAd) return;  // initialisation has not completed: nothing to ask yet
    loaded = NetARewardBasedVideoAd->isLoaded();
    // Asking has a side effect: a "no" starts another load, so a later call may answer true. If
    // isLoaded throws, nothing is requested and the answer is false.
    if (!loaded) RequestNetARewardBasedVideo();
  });
  return loaded;
}

void AdsManager::ShowNetBRewardedVideo() {
  if (IsNetBRewardedVideoLoaded()) {
    attempt([&] { networks.netB->show(ads_placement::kRewardedVideo); });
  } else {
    engine::logInfo(ads_text::kRewardedNotReady);
  }
}

void AdsManager::showNetAInterstitialAd() {
  attempt([&] {
    if (NetAInterstitial) NetAInterstitial->show();
  });
}

bool AdsManager::IsNetAInterstitialLoaded() {
  bool loaded = false;
  attempt([&] {
    if (!NetAInterstitial) return;
    loaded = NetAInterstitial->isLoaded();
    // As with the video, a "no" makes a new request, and here that also swaps the interstitial
    // object.
    if (!loaded) RequestNetAInterstitialAds();
  });
  return loaded;
}

void AdsManager::ShowNetABannerAd(BannerAdPos bannerAdPos) {
  attempt([&] {
    // The old banner is hidden before the new one is made, so the two do not show together. If
    // hide throws, the attempt ends and the old banner stays stored.
    if (NetABannerAd) NetABannerAd->hide();
    const neta::AdRequest request;
    const auto layout = bannerSpec(bannerAdPos);
    if (!layout || !networks.netA) return;
    NetABannerAd = networks.netA->createBannerView(Android_NetA_BannerAdID, layout->size, layout->position);
    if (NetABannerAd) NetABannerAd->loadAd(request);
  });
}

void AdsManager::HideNetABannerAd() {
  // The view is kept after hiding; ShowNetABannerAd does not show it again but creates a new one.
  if (NetABannerAd) attempt([&] { NetABannerAd->hide(); });
}

void AdsManager::ShowNetARewardeVideoAd() {
  attempt([&] {
    // Does nothing when no video is loaded; the request for another comes from IsNetAVideoLoaded.
    if (NetARewardBasedVideoAd && NetARewardBasedVideoAd->isLoaded()) NetARewardBasedVideoAd->show();
  });
}

// ---- NetA reports (on the main thread)

void AdsManager::HandleRewardBasedVideoLoaded(const neta::AdSender&, const neta::AdEventArgs&) {
  engine::logInfo(ads_text::kVideoLoaded);
}

void AdsManager::HandleRewardBasedVideoFailedToLoad(const neta::AdSender&, const neta::AdFailedToLoadEventArgs& args) {
  engine::logInfo(std::string(ads_text::kVideoFailedToLoad) + args.Message);
}

void AdsManager::HandleRewardBasedVideoOpened(const neta::AdSender&, const neta::AdEventArgs&) {
  engine::logInfo(ads_text::kVideoOpened);
}

void AdsManager::HandleRewardBasedVideoStarted(const neta::AdSender&, const neta::AdEventArgs&) {
  engine::logInfo(ads_text::kVideoStarted);
}

void AdsManager::HandleRewardBasedVideoClosed(const neta::AdSender&, const neta::AdEventArgs&) {
  engine::logInfo(ads_text::kVideoClosed);
  // Relies on the reward being reported before the close. Rewarded then closed raises no early end
  // and clears the flag for the next video. In the other order the early end would be raised and
  // the flag would stay set, hiding an early end of the next video.
  if (!netAVideoRewarded_) OnRewardedVideoEndedEarly.raise();
  netAVideoRewarded_ = false;
}

void AdsManager::HandleRewardBasedVideoRewarded(const neta::AdSender&, const neta::Reward&) {
  // Every reward is the same unlock, whatever type and amount the network gives.
  netAVideoRewarded_ = true;
  RewardUser();
}

void AdsManager::HandleRewardBasedVideoLeftApplication(const neta::AdSender&, const neta::AdEventArgs&) {
  engine::logInfo(ads_text::kVideoLeftApplication);
}

void AdsManager::HandleInterstitialLoaded(const neta::AdSender&, const neta::AdEventArgs&) {
  engine::logInfo(ads_text::kInterstitialLoaded);
}

void AdsManager::HandleInterstitialFailedToLoad(const neta::AdSender&, const neta::AdFailedToLoadEventArgs& args) {
  engine::logInfo(std::string(ads_text::kInterstitialFailedToLoad) + args.Message);
}

void AdsManager::Interstitial_OnAdClosed(const neta::AdSender&, const neta::AdEventArgs&) {}

// ---- NetB reports (on the main thread)

void AdsManager::OnNetBAdsReady(const std::string&) {}

void AdsManager::OnNetBAdsDidError(const std::string&) {}

void AdsManager::OnNetBAdsDidStart(const std::string&) {}

// For the rewarded placement, Finished gives the reward and any other result, Failed included,
// raises the early end. For other placements neither event is raised; a failure is only logged.
void AdsManager::OnNetBAdsDidFinish(const std::string& placementId, netb::ShowResult showResult) {
  if (showResult == netb::ShowResult::Failed) {
    engine::logWarning(ads_text::kNetBShowFailed);
  } else if (showResult == netb::ShowResult::Finished && placementId == ads_placement::kRewardedVideo) {
    RewardUser();
    return;
  }
  if (placementId == ads_placement::kRewardedVideo) OnRewardedVideoEndedEarly.raise();
}

}  // namespace game
