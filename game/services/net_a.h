#pragma once
// The first advertising network: banners, interstitials and one process-wide rewarded video.
// Only what the advertising manager uses is here. Callbacks may arrive on any thread; the
// subscriber decides where to run them.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace game::neta {

enum class ChildDirectedTag { Unspecified, True, False };

struct RequestConfiguration {
  ChildDirectedTag tagForChildDirectedTreatment = ChildDirectedTag::Unspecified;
  std::vector<std::string> testDeviceIds;
};

// What initialisation reports; the game reads none of it.
struct InitStatus {
  bool ready = true;
  std::string description;
};

// An ad request without targeting: the only kind the game builds.
struct AdRequest {};

enum class AdSize { Banner, SmartBanner };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Which ad raised an event.
struct AdSender {
  std::string adUnitId;
};
struct AdEventArgs {};
struct AdFailedToLoadEventArgs {
  std::string Message;
};
struct Reward {
  std::string Type;
  double Amount = 0;
};

template <typename Args>
using AdHandler = std::function<void(const AdSender&, const Args&)>;

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual void hide() = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void subscribeLoaded(AdHandler<AdEventArgs> handler) = 0;
  virtual void subscribeFailedToLoad(AdHandler<AdFailedToLoadEventArgs> handler) = 0;
  virtual void subscribeClosed(AdHandler<AdEventArgs> handler) = 0;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual bool isLoaded() = 0;
  virtual void show() = 0;
};

class RewardBasedVideoAd {
 public:
  virtual ~RewardBasedVideoAd() = default;
  virtual void subscribeLoaded(AdHandler<AdEventArgs> handler) = 0;
  virtual void subscribeFailedToLoad(AdHandler<AdFailedToLoadEventArgs> handler) = 0;
  virtual void subscribeOpening(AdHandler<AdEventArgs> handler) = 0;
  virtual void subscribeStarted(AdHandler<AdEventArgs> handler) = 0;
  virtual void subscribeRewarded(AdHandler<Reward> handler) = 0;
  virtual void subscribeClosed(AdHandler<AdEventArgs> handler) = 0;
  virtual void subscribeLeftApplication(AdHandler<AdEventArgs> handler) = 0;
  virtual void loadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool isLoaded() = 0;
  virtual void show() = 0;
};

// A handler list that can be subscribed on one thread and raised on another; implementations
// of the interfaces above keep their events in these.
template <typename Args>
class AdEvent {
 public:
  void subscribe(AdHandler<Args> handler) {
    std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(handler));
  }
  void raise(const AdSender& sender, const Args& args) const {
    std::vector<AdHandler<Args>> copy;
    {
      std::lock_guard lock(mutex_);
      copy = handlers_;
    }
    for (const auto& h : copy) h(sender, args);
  }
  std::size_t size() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<AdHandler<Args>> handlers_;
};

}  // namespace game::neta

namespace game {

class NetA {
 public:
  virtual ~NetA() = default;
  // iOS: pause the app while a full-screen ad covers it.
  virtual void setiOSAppPauseOnBackground(bool pause) = 0;
  // Applies to every request made afterwards.
  virtual void setRequestConfiguration(const neta::RequestConfiguration& configuration) = 0;
  // `onComplete` may be called on another thread.
  virtual void initialize(std::function<void(const neta::InitStatus&)> onComplete) = 0;
  // Safe from any thread; `action` runs on the main thread at the start of a coming frame.
  virtual void runOnMainThread(std::function<void()> action) = 0;
  virtual std::shared_ptr<neta::BannerView> createBannerView(const std::string& adUnitId, neta::AdSize size,
                                                             neta::AdPosition position) = 0;
  virtual std::shared_ptr<neta::InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
  // The one rewarded-video object of the process: every call returns the same object.
  virtual std::shared_ptr<neta::RewardBasedVideoAd> rewardBasedVideoInstance() = 0;
};

}  // namespace game
