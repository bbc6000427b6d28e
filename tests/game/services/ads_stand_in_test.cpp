#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/services/ads_manager.h"
#include "game/services/standin/ad_panel.h"
#include "game/services/standin/stand_in_net_a.h"
#include "game/services/standin/stand_in_net_b.h"
#include "tests/harness/harness.h"

using engine::LogLevel;
using game::AdsManager;
using testing_harness::Harness;

namespace {

// Counts the rewards the manager raises, and on which thread.
struct RewardCounter : engine::ComponentOf<RewardCounter> {
  ENGINE_COMPONENT(RewardCounter)
  std::vector<std::thread::id> calls;
};

// The bare pointers stay null until start() and point at components owned by the scene inside the
// harness.
class AdsStandInTest : public ::testing::Test {
 protected:
  Harness h;
  AdsManager* ads = nullptr;
  RewardCounter* counter = nullptr;

  void SetUp() override {
    // A fill rate of 1 and an error rate of 0 take chance out of the tests. A test that needs
    // other values overrides them before start(), since the networks read them once.
    auto& s = h.context().settings();
    s.set(game::standin::keys::kFillRate, "1");
    s.set(game::standin::keys::kShowErrorRate, "0");
    s.set(game::standin::keys::kLoadSeconds, "1.5");
  }
  engine::Settings& settings() { return h.context().settings(); }

  // NetA reports from its own thread: each frame waits until what it has handed over arrived,
  // so what the next frame drains is known.
  void settle() {
    // Before start() there is no manager to ask, and the cast gives null for any other network
    // type, so both cases simply skip the wait.
    if (!ads) return;
    if (auto a = std::dynamic_pointer_cast<game::standin::StandInNetA>(ads->networks.netA)) a->waitForReports();
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      settle();
      h.step();
      settle();
    }
  }
  void advance(double seconds) {
    // The small allowance absorbs rounding in the summed frame times; without it a clock a hair
    // short of the target would run one frame too many.
    const double target = h.clock().seconds() + seconds - 1e-9;
    while (h.clock().seconds() < target) step();
  }
  // Steps before it checks, so at least one frame runs even if the condition already holds. False
  // means the limit was reached, which callers must assert on.
  bool runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      step();
      if (done()) return true;
    }
    return false;
  }
  bool click(const std::string& path) {
    settle();
    return h.click(path);
  }

  void start() {
    h.runtime().registerScene("T", [this](engine::Scene& s) {
      s.create("Ads").add<AdsManager>().networks = game::makeStandInNetworks(h.runtime());
      counter = &s.create("Screen").add<RewardCounter>();
    });
    ASSERT_TRUE(h.start("T"));
    ads = AdsManager::instance.get();
    // Despite its name, this event is what the tests count as the reward: it stays silent while
    // videos load and fires when one is watched to the end.
    ads->OnRewardedVideoLoadedSuccfully.add(counter->lifeToken(),
                                            [this] { counter->calls.push_back(std::this_thread::get_id()); });
    ASSERT_TRUE(runUntil([&] { return h.log().contains("Initialize Successfully..."); }, 3));
  }
  // Waits until both networks have their videos.
  void loadAll() {
    // Interstitials are awaited as well as videos, four ads in all, so a test may show any of them
    // next. The 200 frames are a limit, not a fixed wait.
    ASSERT_TRUE(runUntil(
        [&] {
          return ads->IsNetBRewardedVideoLoaded() && ads->IsNetBAdsLoaded() &&
                 ads->NetARewardBasedVideoAd->isLoaded() && ads->NetAInterstitial->isLoaded();
        },
        200));
  }
  engine::SceneObject* panel(const char* network, const char* name) {
    return h.find(std::string(network) + "/" + name);
  }
  std::string countdown(const char* network) {
    auto* o = h.find(std::string(network) + "/" + game::standin::panel::kVideoName + "/" +
                     game::standin::panel::kCountdownName);
    // A missing label gives an empty text, so the comparison fails in the test instead of crashing
    // here.
    return o ? o->get<engine::Text>()->text : "";
  }
};

TEST_F(AdsStandInTest, AdsLoadAfterTheDelayOnGameTime) {
  // A failed ASSERT inside a helper leaves only that helper; this wrapper is what stops the test
  // too.
  ASSERT_NO_FATAL_FAILURE(start());
  // Loading takes 1.5 seconds. 1.35 plus the few frames spent in start() is still short of that,
  // and the next 0.2 brings the total to at least 1.55.
  advance(1.35);
  EXPECT_FALSE(ads->IsNetBRewardedVideoLoaded());
  EXPECT_FALSE(ads->NetARewardBasedVideoAd->isLoaded());
  EXPECT_FALSE(ads->NetAInterstitial->isLoaded());
  advance(0.2);
  EXPECT_TRUE(ads->IsNetBRewardedVideoLoaded());
  EXPECT_TRUE(ads->IsNetBAdsLoaded());
  EXPECT_TRUE(ads->NetARewardBasedVideoAd->isLoaded());
  EXPECT_TRUE(ads->NetAInterstitial->isLoaded());
  // The loaded flags can turn true before the manager's handlers have logged the event, so two
  // more frames let the reports through.
  step(2);
  EXPECT_TRUE(h.log().contains(LogLevel::Info, "HandleRewardBasedVideoLoaded event received"));
  EXPECT_TRUE(h.log().contains(LogLevel::Info, "HandleInterstitialLoaded event received"));
  EXPECT_TRUE(ads->IsNetAVideoLoaded());
}

TEST_F(AdsStandInTest, WithoutFillLoadsFailAndNetBTriesAgainLater) {
  settings().set(game::standin::keys::kFillRate, "0");
  // The test runs for about 4 seconds, so a retry after 10 stays outside it.
  settings().set(game::standin::keys::kRetrySeconds, "10");
  ASSERT_NO_FATAL_FAILURE(start());
  advance(2);
  EXPECT_TRUE(
      h.log().contains(LogLevel::Info, "HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
  EXPECT_TRUE(h.log().contains(LogLevel::Info, "HandleInterstitialFailedToLoad event received with message: No fill"));
  // This query has a side effect: finding no video, it requests a new one. That second request
  // produces the failure expected at the end, after the log is cleared.
  EXPECT_FALSE(ads->IsNetAVideoLoaded()) << "and asks for another";
  EXPECT_FALSE(ads->IsNetBRewardedVideoLoaded());

  settings().set(game::standin::keys::kFillRate, "1");  // read once: the stand-ins keep theirs
  h.log().clear();
  advance(2);
  EXPECT_TRUE(h.log().contains("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
}

TEST_F(AdsStandInTest, BadSettingsAreLoggedAndReplacedByDefaults) {
  settings().set(game::standin::keys::kFillRate, "1.7");
  settings().set(game::standin::keys::kLoadSeconds, "soon");
  const auto config = game::standin::Config::fromSettings(settings());
  // 1.7 lies outside 0 to 1 and is replaced by the default 0.8, not clamped to 1; "soon" is no
  // number and gives 1.5.
  EXPECT_DOUBLE_EQ(config.fillRate, 0.8);
  EXPECT_DOUBLE_EQ(config.loadSeconds, 1.5);
  EXPECT_TRUE(h.log().contains(LogLevel::Warning, "ads.standin.fill_rate"));
  EXPECT_TRUE(h.log().contains(LogLevel::Warning, "ads.standin.load_seconds"));
}

TEST_F(AdsStandInTest, NetAReportsInitialisationFromAnotherThread) {
  auto netA = std::make_shared<game::standin::StandInNetA>(h.runtime());
  std::promise<std::thread::id> reported;
  netA->initialize([&](const game::neta::InitStatus&) { reported.set_value(std::this_thread::get_id()); });
  // Blocks until the callback has run, with no frame stepped, so the report cannot depend on the
  // game loop.
  const std::thread::id from = reported.get_future().get();
  if (game::standin::kHasThreads) {
    EXPECT_NE(from, std::this_thread::get_id());
  }
  // Must happen before the test returns: the callback refers to the local promise, which would
  // otherwise be destroyed before the network and its thread.
  netA.reset();  // joins its thread
}

TEST_F(AdsStandInTest, InterstitialCanBeClosedOnlyAfterTwoSeconds) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(loadAll());
  ads->showNetAInterstitialAd();
  step();
  engine::SceneObject* p = panel("StandInNetA", game::standin::panel::kInterstitialName);
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(click("StandInNetA/Interstitial/Close")) << "no close button yet";
  advance(1.9);
  EXPECT_FALSE(h.find("StandInNetA/Interstitial/Close")->activeSelf());
  // Calls the panel directly, past the hidden button, to show that the panel itself refuses to
  // close early.
  p->get<game::standin::StandInAdPanel>()->Close();
  EXPECT_NE(panel("StandInNetA", game::standin::panel::kInterstitialName), nullptr);
  advance(0.1);
  ASSERT_TRUE(click("StandInNetA/Interstitial/Close"));
  // It fades out as it faded in, still covering the game, then goes.
  step(2);
  // The pointer is good only while the fade lasts; once the panel is gone it must not be used
  // again.
  ASSERT_EQ(panel("StandInNetA", game::standin::panel::kInterstitialName), p);
  EXPECT_LT(p->get<engine::CanvasGroup>()->alpha, 1.0f);
  EXPECT_EQ(h.context().events().raycast({100, 100}), p);
  advance(0.25);
  EXPECT_EQ(panel("StandInNetA", game::standin::panel::kInterstitialName), nullptr);

  // The same interstitial shows nothing a second time.
  ads->showNetAInterstitialAd();
  step();
  EXPECT_EQ(panel("StandInNetA", game::standin::panel::kInterstitialName), nullptr);
  EXPECT_TRUE(counter->calls.empty());
}

TEST_F(AdsStandInTest, PanelTakesPressesMeantForTheGameBelow) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(loadAll());
  ads->showNetAInterstitialAd();
  step();
  // The point is far from the panel's button, so the hit shows that the whole panel blocks the
  // game.
  EXPECT_EQ(h.context().events().raycast({100, 100}), h.find("StandInNetA/Interstitial"));
}

// Shows one network's rewarded video and waits `seconds` before pressing close (never, if < 0).
struct VideoCase {
  const char* name;
  const char* network;
  double closeAfter;
  bool rewarded;
};

// GoogleTest finds this by name and prints the case's name in messages instead of its raw bytes.
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

class AdsStandInVideoTest : public AdsStandInTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(AdsStandInVideoTest, VideoRewardsOnlyWhenWatchedToTheEnd) {
  const VideoCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(loadAll());
  const bool netB = std::string(c.network) == "StandInNetB";
  if (netB) ads->ShowNetBRewardedVideo();
  else ads->ShowNetARewardeVideoAd();
  step();
  ASSERT_NE(panel(c.network, game::standin::panel::kVideoName), nullptr);
  EXPECT_EQ(countdown(c.network), "Reward in 5");
  EXPECT_TRUE(h.find(std::string(c.network) + "/RewardedVideo/Close")->activeSelf()) << "closable from the start";
  advance(2);
  EXPECT_EQ(countdown(c.network), "Reward in 3");
  if (c.closeAfter >= 0) {
    // Two seconds have already passed, so closeAfter = 3 waits one more. A value from 0 to 2 would
    // press at once, at two seconds.
    advance(c.closeAfter - 2);
    ASSERT_TRUE(click(std::string(c.network) + "/RewardedVideo/Close"));
  } else {
    // 2 + 3 = 5 seconds reaches the end of the countdown, and the panel then closes without a
    // press.
    advance(3);
  }
  advance(0.25);  // its fade out
  EXPECT_EQ(panel(c.network, game::standin::panel::kVideoName), nullptr);
  ASSERT_EQ(counter->calls.size(), c.rewarded ? 1u : 0u);
  if (c.rewarded) {
    // The reward has to arrive on the game's thread, even from the network that reports on its
    // own.
    EXPECT_EQ(counter->calls[0], std::this_thread::get_id());
  }
  if (!netB) {
    EXPECT_TRUE(h.log().contains("HandleRewardBasedVideoOpened event received"));
    EXPECT_TRUE(h.log().contains("HandleRewardBasedVideoStarted event received"));
    EXPECT_TRUE(h.log().contains("HandleRewardBasedVideoClosed event received"));
  }
  // Closing early forfeits the reward but does not count as an error.
  EXPECT_FALSE(h.log().contains(LogLevel::Warning, "The ad did not finish due to an error."));
}

INSTANTIATE_TEST_SUITE_P(Cases, AdsStandInVideoTest,
                         ::testing::Values(VideoCase{"NetAToTheEnd", "StandInNetA", -1, true},
                                           VideoCase{"NetAClosedEarly", "StandInNetA", 3, false},
                                           VideoCase{"NetBToTheEnd", "StandInNetB", -1, true},
                                           VideoCase{"NetBClosedEarly", "StandInNetB", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsStandInTest, NetBDefaultVideoIsAnInterstitialThatGivesNoReward) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(loadAll());
  ads->ShowNetBAd();
  step();
  ASSERT_NE(panel("StandInNetB", game::standin::panel::kInterstitialName), nullptr);
  advance(2);
  ASSERT_TRUE(click("StandInNetB/Interstitial/Close"));
  step(2);
  EXPECT_TRUE(counter->calls.empty());
  EXPECT_FALSE(ads->IsNetBAdsLoaded()) << "loading the next one";
  // Longer than the 1.5 second load, so the replacement ad is ready.
  advance(1.6);
  EXPECT_TRUE(ads->IsNetBAdsLoaded());
}

TEST_F(AdsStandInTest, FailedNetBShowWarnsAndRewardsNothing) {
  // Loads still succeed because the fill rate stays 1; only the show fails.
  settings().set(game::standin::keys::kShowErrorRate, "1");
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(loadAll());
  ads->ShowNetBRewardedVideo();
  step(2);
  EXPECT_EQ(panel("StandInNetB", game::standin::panel::kVideoName), nullptr);
  EXPECT_TRUE(h.log().contains(LogLevel::Warning, "The ad did not finish due to an error."));
  EXPECT_TRUE(counter->calls.empty());
}

TEST_F(AdsStandInTest, BannerAppearsAtItsPositionAndHides) {
  ASSERT_NO_FATAL_FAILURE(start());
  // Asked for before anything has loaded; the banner is up once the 1.5 second load is over.
  ads->ShowNetABannerAd(AdsManager::BannerAdPos::TopLeft);
  advance(1.6);
  engine::SceneObject* banner = h.find("StandInNetA/Banner");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->activeSelf());
  const engine::Rect r = banner->worldRect();
  EXPECT_FLOAT_EQ(r.x, 0);
  // With y pointing up, the top edge is y + h, which must meet the top of the design area.
  EXPECT_FLOAT_EQ(r.y + r.h, engine::Runtime::kDesignHeight);
  // A position cast from 9 hides the banner but keeps its object, so the pointer can still be
  // checked.
  ads->ShowNetABannerAd(static_cast<AdsManager::BannerAdPos>(9));
  EXPECT_FALSE(banner->activeSelf());
}

}  // namespace
