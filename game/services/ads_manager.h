#pragma once
// Everything the game asks of the two advertising networks goes through here. The menu's first
// visit starts it and it lives on from there; menus built later bring their own, which step aside.
//
// Give it `networks` (and `IsChildDirected` if needed) before its object wakes. Identifiers left
// empty come from the settings (ads_keys), as do the two test devices.
//
// Reports may come from the networks' own threads; each one is moved onto the main thread first,
// so nothing here, and no listener of `OnRewardedVideoLoadedSuccfully`, runs anywhere else.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "game/services/ad_networks.h"

namespace game {

class AdsBridge;

class AdsManager : public engine::ComponentOf<AdsManager> {
 public:
  ENGINE_COMPONENT(AdsManager)

  enum class BannerAdPos : std::int32_t {
    Bottom = 0,
    BottomSmart = 1,
    BottomLeft = 2,
    BottomRight = 3,
    Center = 4,
    Top = 5,
    TopSmart = 6,
    TopLeft = 7,
    TopRight = 8,
  };

  std::string Android_NetA_BannerAdID;
  std::string Android_NetA_Interstial_AdID;
  std::string Android_NetA_RewardedAdID;
  std::string IOS_NetA_Banner_AdID;
  std::string IOS_NetA_Interstial_AdID;
  std::string IOS_NetA_Rewarded_AdID;
  std::string Android_NetB_AdID;
  std::string IOS_NetB_AdID;
  bool IsChildDirected = false;
  std::shared_ptr<neta::BannerView> NetABannerAd;
  std::shared_ptr<neta::RewardBasedVideoAd> NetARewardBasedVideoAd;
  std::shared_ptr<neta::InterstitialAd> NetAInterstitial;
  engine::Event OnRewardedVideoNotLoaded;
  engine::Event OnRewardedVideoLoadedSuccfully;
  // A rewarded video that ended without earning its reward (closed early, skipped or failed), so
  // the screen that asked for it can say so.
  engine::Event OnRewardedVideoEndedEarly;
  static inline engine::Handle<AdsManager> instance;

  AdNetworks networks;

  void RewardUser();
  void ShowNetBAd();
  bool IsNetBAdsLoaded();
  bool IsNetBRewardedVideoLoaded();
  bool IsNetAVideoLoaded();
  void ShowNetBRewardedVideo();
  void showNetAInterstitialAd();
  bool IsNetAInterstitialLoaded();
  void ShowNetABannerAd(BannerAdPos bannerAdPos);
  void HideNetABannerAd();
  void ShowNetARewardeVideoAd();

  void HandleRewardBasedVideoLoaded(const neta::AdSender& sender, const neta::AdEventArgs& args);
  void HandleRewardBasedVideoFailedToLoad(const neta::AdSender& sender, const neta::AdFailedToLoadEventArgs& args);
  void HandleRewardBasedVideoOpened(const neta::AdSender& sender, const neta::AdEventArgs& args);
  void HandleRewardBasedVideoStarted(const neta::AdSender& sender, const neta::AdEventArgs& args);
  void HandleRewardBasedVideoClosed(const neta::AdSender& sender, const neta::AdEventArgs& args);
  void HandleRewardBasedVideoRewarded(const neta::AdSender& sender, const neta::Reward& args);
  void HandleRewardBasedVideoLeftApplication(const neta::AdSender& sender, const neta::AdEventArgs& args);
  void HandleInterstitialLoaded(const neta::AdSender& sender, const neta::AdEventArgs& args);
  void HandleInterstitialFailedToLoad(const neta::AdSender& sender, const neta::AdFailedToLoadEventArgs& args);

 protected:
  void onWake() override;
  void onDestroy() override;

 private:
  friend class AdsBridge;
  friend class NetBListenerBridge;

  void RequestNetARewardBasedVideo();
  void RequestNetAInterstitialAds();
  void Interstitial_OnAdClosed(const neta::AdSender& sender, const neta::AdEventArgs& e);
  void HandleInitCompleteAction(const neta::InitStatus& initstatus);
  void OnNetBAdsReady(const std::string& placementId);
  void OnNetBAdsDidError(const std::string& message);
  void OnNetBAdsDidStart(const std::string& placementId);
  void OnNetBAdsDidFinish(const std::string& placementId, netb::ShowResult showResult);

  void readIdentifiers();
  void startNetworks();

  // Whether the first network's video on show has earned its reward yet (its close follows).
  bool netAVideoRewarded_ = false;
  void initFollowUp();
  // Wraps a member handler so that a report from any thread runs it on the main thread.
  template <typename Args>
  neta::AdHandler<Args> onMainThread(void (AdsManager::*handler)(const neta::AdSender&, const Args&));

  engine::NotCloned<std::shared_ptr<AdsBridge>> bridge_;
};

// Log texts and placement names, written once.
namespace ads_text {
inline constexpr const char* kInitialized = "Initialize Successfully...";
inline constexpr const char* kRewardedNotReady = "Rewarded video is not ready at the moment! Please try again later!";
inline constexpr const char* kNetBShowFailed = "The ad did not finish due to an error.";
inline constexpr const char* kVideoLoaded = "HandleRewardBasedVideoLoaded event received";
inline constexpr const char* kVideoFailedToLoad = "HandleRewardBasedVideoFailedToLoad event received with message: ";
inline constexpr const char* kVideoOpened = "HandleRewardBasedVideoOpened event received";
inline constexpr const char* kVideoStarted = "HandleRewardBasedVideoStarted event received";
inline constexpr const char* kVideoClosed = "HandleRewardBasedVideoClosed event received";
inline constexpr const char* kVideoLeftApplication = "HandleRewardBasedVideoLeftApplication event received";
inline constexpr const char* kInterstitialLoaded = "HandleInterstitialLoaded event received";
inline constexpr const char* kInterstitialFailedToLoad = "HandleInterstitialFailedToLoad event received with message: ";
}  // namespace ads_text

namespace ads_placement {
inline constexpr const char* kVideo = "video";
inline constexpr const char* kRewardedVideo = "rewardedVideo";
}  // namespace ads_placement

namespace ads_keys {
inline constexpr const char* kNetAAndroidBanner = "ads.neta.android.banner";
inline constexpr const char* kNetAAndroidInterstitial = "ads.neta.android.interstitial";
inline constexpr const char* kNetAAndroidRewarded = "ads.neta.android.rewarded";
inline constexpr const char* kNetAIOSBanner = "ads.neta.ios.banner";
inline constexpr const char* kNetAIOSInterstitial = "ads.neta.ios.interstitial";
inline constexpr const char* kNetAIOSRewarded = "ads.neta.ios.rewarded";
inline constexpr const char* kNetBAndroidGame = "ads.netb.android.game";
inline constexpr const char* kNetBIOSGame = "ads.netb.ios.game";
inline constexpr const char* kTestDeviceSimulator = "ads.neta.testdevice.simulator";
inline constexpr const char* kTestDeviceDevice = "ads.neta.testdevice.device";
}  // namespace ads_keys

}  // namespace game
