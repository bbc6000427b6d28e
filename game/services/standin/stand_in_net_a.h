#pragma once
// Our own first network for the desktop and browser builds. Loads take `ads.standin.load_seconds`
// of game time and bring an ad at `ads.standin.fill_rate`; ads show as in-game panels. Like a
// phone SDK it reports initialisation and ad events from its own thread (or, where the platform
// has no threads, from the main-thread queue). Call it on the main thread only, except
// `runOnMainThread`, which takes work from anywhere.
#include <memory>

#include "game/services/net_a.h"
#include "game/services/standin/stand_in_support.h"

namespace engine {
class Runtime;
}

namespace game::standin {

class StandInNetA : public NetA, public std::enable_shared_from_this<StandInNetA> {
 public:
  explicit StandInNetA(engine::Runtime& runtime);
  ~StandInNetA() override;

  void setiOSAppPauseOnBackground(bool pause) override { pausesOnBackground_ = pause; }
  void setRequestConfiguration(const neta::RequestConfiguration& configuration) override {
    configuration_ = configuration;
  }
  void initialize(std::function<void(const neta::InitStatus&)> onComplete) override;
  void runOnMainThread(std::function<void()> action) override;
  std::shared_ptr<neta::BannerView> createBannerView(const std::string& adUnitId, neta::AdSize size,
                                                     neta::AdPosition position) override;
  std::shared_ptr<neta::InterstitialAd> createInterstitial(const std::string& adUnitId) override;
  std::shared_ptr<neta::RewardBasedVideoAd> rewardBasedVideoInstance() override;

  bool isInitialized() const { return initialized_; }
  bool pausesOnBackground() const { return pausesOnBackground_; }
  const neta::RequestConfiguration& requestConfiguration() const { return configuration_; }
  // Blocks until every report made so far has been delivered, so a test can step frames
  // knowing what has arrived.
  void waitForReports() { reports_.waitIdle(); }

  // Used by this network's ads.
  Host& host();
  void report(std::function<void()> report) { reports_.run(std::move(report)); }

 private:
  Host host_;
  bool initialized_ = false;
  bool pausesOnBackground_ = false;
  neta::RequestConfiguration configuration_;
  std::shared_ptr<neta::RewardBasedVideoAd> rewardedVideo_;
  ReportThread reports_;  // last: joined before anything it reports about goes
};

}  // namespace game::standin
