/*
 * Tests the advertising manager against two fake networks that record each call and let a test
 * fire their callbacks. The networks may report from threads of their own, so a report is queued
 * and handled on the main thread in a later frame; the tests fire, step once and then look. NetA
 * is usable only after its initialisation completes, while NetB answers as soon as the manager has
 * started. The last group covers the rule that a single manager stays alive across scene loads,
 * with AdsManager::instance as the shared handle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/runtime.h"
#include "game/services/ads_manager.h"
#include "tests/game/services/fake_networks.h"
#include "tests/harness/harness.h"

using engine::LogLevel;
using fakes::FakeNetA;
using fakes::FakeNetB;
using fakes::onOtherThread;
using game::AdsManager;
using game::netb::ShowResult;
using testing_harness::Harness;
using Pos = AdsManager::BannerAdPos;

namespace {

// A screen that listens to the reward, like the dress-up screen does.
struct RewardListener : engine::ComponentOf<RewardListener> {
  // Records the thread of each reward, so one list tells both how many came and where they were
  // delivered.
  ENGINE_COMPONENT(RewardListener)
  std::vector<std::thread::id> calls;
  // Work to be done in the middle of a frame, once. It is swapped for null before it is called, so
  // it can't run again in the next frame.
  std::function<void()> onTickDo;
  void listenTo(AdsManager& m) {
    // Subscribed under this component's life token, which lets the manager pass over a listener
    // whose screen has been destroyed.
    m.OnRewardedVideoLoadedSuccfully.add(lifeToken(), [this] { calls.push_back(std::this_thread::get_id()); });
  }
  void onTick() override {
    if (onTickDo) std::exchange(onTickDo, nullptr)();
  }
};

// Asks for the whole text and the level to match, where the log's own contains() is also used here
// with parts of a line.
bool hasLine(Harness& h, LogLevel level, const std::string& text) {
  for (const auto& l : h.log().lines())
    if (l.level == level && l.text == text) return true;
  return false;
}

// Owns the fakes and keeps plain pointers to the manager and the listening screen. Those pointers
// are good only while the objects live, so the tests that destroy one stop using its pointer.
class AdsManagerTest : public ::testing::Test {
 protected:
  // Has to come before the networks: members are built in the order they are declared, and netA
  // asks the harness for its main thread.
  Harness h;
  std::shared_ptr<FakeNetA> netA = std::make_shared<FakeNetA>(h.runtime().mainThread());
  std::shared_ptr<FakeNetB> netB = std::make_shared<FakeNetB>();
  AdsManager* ads = nullptr;
  RewardListener* screen = nullptr;

  // The ids go into the settings before any manager exists, because it picks them up when it
  // starts. Each id has its own text, so a mix-up between two of them would show.
  void SetUp() override {
    auto& s = h.context().settings();
    s.set(game::ads_keys::kNetAAndroidBanner, "banner-id");
    s.set(game::ads_keys::kNetAAndroidInterstitial, "interstitial-id");
    s.set(game::ads_keys::kNetAAndroidRewarded, "rewarded-id");
    s.set(game::ads_keys::kNetBAndroidGame, "game-id");
    s.set(game::ads_keys::kTestDeviceSimulator, "sim-id");
    s.set(game::ads_keys::kTestDeviceDevice, "device-id");
  }

  // The menu's manager object, built inactive and then activated as the main menu does.
  void start(bool childDirected = false) {
    // The flag is captured by value, since the scene is built later, when start() below asks for
    // it.
    h.runtime().registerScene("T", [this, childDirected](engine::Scene& s) {
      auto& o = s.create("Ads");
      // Switched off before the manager is added, so nothing starts until its networks and the
      // child flag are in place. Switching it on further down is what sets it going.
      o.setActive(false);
      auto& m = o.add<AdsManager>();
      m.networks = {netA, netB};
      m.IsChildDirected = childDirected;
      screen = &s.create("Screen").add<RewardListener>();
    });
    ASSERT_TRUE(h.start("T"));
    h.find("Ads")->setActive(true);
    ads = h.find("Ads")->get<AdsManager>();
    screen->listenTo(*ads);
  }

  // Completes initialisation as the network would, from another thread, and then steps so that the
  // queued follow-up has run when this returns.
  void initNetA() {
    netA->completeInitOnOtherThread();
    h.step();
  }
};

// Checks what starting does on its own, before either network has answered.
TEST_F(AdsManagerTest, StartingConfiguresNetAThenInitialisesBothNetworks) {
  start();
  EXPECT_EQ(AdsManager::instance.get(), ads);
  EXPECT_EQ(ads->object().scene(), &h.runtime().persistentScene()) << "kept across scene loads";
  // The whole list is compared, so the order counts: the request configuration has to be in place
  // before the network is initialised.
  EXPECT_EQ(netA->calls.all(),
            (std::vector<std::string>{"setiOSAppPauseOnBackground(true)", "setRequestConfiguration", "initialize"}));
  EXPECT_EQ(netA->configuration.tagForChildDirectedTreatment, game::neta::ChildDirectedTag::False);
  EXPECT_EQ(netA->configuration.testDeviceIds, (std::vector<std::string>{"sim-id", "device-id"}));
  // The listener likewise goes in before NetB is initialised, so no early report is missed.
  EXPECT_EQ(netB->calls.all(), (std::vector<std::string>{"addListener", "initialize(game-id)"}));
  EXPECT_EQ(ads->Android_NetA_RewardedAdID, "rewarded-id");
  EXPECT_FALSE(ads->NetARewardBasedVideoAd) << "taken only when initialisation completes";
}

TEST_F(AdsManagerTest, ChildDirectedManagerTagsRequestsTrue) {
  start(true);
  EXPECT_EQ(netA->configuration.tagForChildDirectedTreatment, game::neta::ChildDirectedTag::True);
}

// Looks twice, once between the network's report and the next frame and once after it, to show
// that the work waits for the main thread.
TEST_F(AdsManagerTest, InitFollowUpRunsOnTheMainThreadAndSubscribesTheVideoOnce) {
  start();
  netA->completeInitOnOtherThread();
  EXPECT_FALSE(h.log().contains("Initialize Successfully..."));
  EXPECT_TRUE(netA->video->subscriptions.empty()) << "nothing is touched on NetA's thread";
  EXPECT_TRUE(netA->interstitials.empty());

  h.step();
  EXPECT_TRUE(hasLine(h, LogLevel::Info, "Initialize Successfully..."));
  // The full list in order, which also shows that no event is subscribed twice.
  EXPECT_EQ(netA->video->subscriptions, (std::vector<std::string>{"loaded", "failedToLoad", "opening", "started",
                                                                  "rewarded", "closed", "leftApplication"}));
  EXPECT_EQ(ads->NetARewardBasedVideoAd, netA->video);
  EXPECT_EQ(netA->video->loads, (std::vector<std::string>{"rewarded-id"}));
  ASSERT_EQ(netA->interstitials.size(), 1u);
  EXPECT_EQ(netA->interstitial()->adUnitId, "interstitial-id");
  EXPECT_EQ(netA->interstitial()->subscriptions, (std::vector<std::string>{"closed", "failedToLoad", "loaded"}));
  EXPECT_EQ(netA->interstitial()->loads, 1);

  // A second completion requests again but keeps the first subscriptions.
  netA->completeInitOnOtherThread();
  h.step();
  // Still seven and not fourteen. Repeated subscriptions would make one watched video pay its
  // reward twice.
  EXPECT_EQ(netA->video->subscriptions.size(), 7u);
  EXPECT_EQ(netA->calls.count("rewardBasedVideoInstance"), 1u);
  EXPECT_EQ(netA->video->loads.size(), 2u);
  // The second completion makes a new interstitial, whereas the video object is kept and only
  // loaded again.
  EXPECT_EQ(netA->interstitials.size(), 2u);
}

// One reward from each network, both fired off the main thread. Both must arrive after a single
// step, and on the thread this test runs on, which is the main one.
TEST_F(AdsManagerTest, RewardFromAnotherThreadReachesListenersOnTheMainThreadAfterAFrame) {
  start();
  initNetA();
  onOtherThread([&] { netA->video->fireRewarded(); });
  onOtherThread([&] { netB->finish("rewardedVideo", ShowResult::Finished); });
  EXPECT_TRUE(screen->calls.empty()) << "not on the network's thread";
  h.step();
  ASSERT_EQ(screen->calls.size(), 2u);
  EXPECT_EQ(screen->calls[0], std::this_thread::get_id());
  EXPECT_EQ(screen->calls[1], std::this_thread::get_id());
}

// A reward needs two things at once, the rewarded placement and a finished result. The table pairs
// both placements with all three results, so just one row of six pays. A failure is warned about
// whatever the placement.
TEST_F(AdsManagerTest, NetBFinishRewardsOnlyAFinishedRewardedVideo) {
  struct Row {
    const char* placement;
    ShowResult result;
    bool rewarded;
    bool warned;
  };
  const Row rows[] = {
      {"rewardedVideo", ShowResult::Finished, true, false}, {"rewardedVideo", ShowResult::Skipped, false, false},
      {"rewardedVideo", ShowResult::Failed, false, true},   {"video", ShowResult::Finished, false, false},
      {"video", ShowResult::Skipped, false, false},         {"video", ShowResult::Failed, false, true},
  };
  start();
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.placement) + " " + std::to_string(static_cast<int>(r.result)));
    // Calls and log are emptied for each row, so a row can't pass on what an earlier one left
    // behind.
    screen->calls.clear();
    h.log().clear();
    netB->finish(r.placement, r.result);
    h.step();
    EXPECT_EQ(screen->calls.size(), r.rewarded ? 1u : 0u);
    EXPECT_EQ(hasLine(h, LogLevel::Warning, "The ad did not finish due to an error."), r.warned);
  }
  netB->others("rewardedVideo");  // ready, start and error do nothing
  h.step();
  EXPECT_TRUE(screen->calls.empty());
}

// NetA's objects don't exist before it has initialised, so each question and each show has to cope
// without them.
TEST_F(AdsManagerTest, BeforeNetAInitialisesItsVideoIsNotReadyAndNothingIsRequested) {
  start();
  EXPECT_FALSE(ads->IsNetAVideoLoaded());
  EXPECT_EQ(netA->calls.count("rewardBasedVideoInstance"), 0u);
  // The question above makes no request at this stage, though after initialisation the same
  // question does.
  EXPECT_TRUE(netA->video->loads.empty());
  // The buy window's rule: NetA first, NetB only when NetA said no.
  EXPECT_FALSE(ads->IsNetAVideoLoaded() || ads->IsNetBRewardedVideoLoaded());
  netB->ready = {"rewardedVideo"};
  EXPECT_TRUE(ads->IsNetAVideoLoaded() || ads->IsNetBRewardedVideoLoaded());

  // Everything else that needs a NetA object quietly does nothing.
  EXPECT_FALSE(ads->IsNetAInterstitialLoaded());
  ads->showNetAInterstitialAd();
  ads->ShowNetARewardeVideoAd();
  ads->HideNetABannerAd();
  EXPECT_TRUE(netA->interstitials.empty());
  EXPECT_EQ(netA->video->shows, 0);
}

// Asking has a side effect: with no video loaded, the question itself requests one. The counts run
// 1 from initialisation, then 2 and 3 from the two questions.
TEST_F(AdsManagerTest, NetAVideoReadinessRequestsAVideoWhenNoneIsLoaded) {
  start();
  initNetA();
  EXPECT_FALSE(ads->IsNetAVideoLoaded());
  EXPECT_FALSE(ads->IsNetAVideoLoaded());
  EXPECT_EQ(netA->video->loads.size(), 3u) << "initialisation, then one per question";
  ads->ShowNetARewardeVideoAd();
  EXPECT_EQ(netA->video->shows, 0);
  EXPECT_EQ(netA->video->loads.size(), 3u) << "showing requests nothing";

  // Once a video is loaded, asking only answers and the count stays at 3.
  netA->video->loaded = true;
  EXPECT_TRUE(ads->IsNetAVideoLoaded());
  EXPECT_EQ(netA->video->loads.size(), 3u);
  ads->ShowNetARewardeVideoAd();
  EXPECT_EQ(netA->video->shows, 1);
}

// Nothing here falls back from one network to the other. A caller that wants a fallback has to ask
// both, as the buy window does.
TEST_F(AdsManagerTest, WithBothNetworksReadyEachShowUsesItsOwnNetwork) {
  start();
  initNetA();
  netA->video->loaded = true;
  netA->interstitial()->fireLoaded();
  netB->ready = {"video", "rewardedVideo"};

  EXPECT_TRUE(ads->IsNetBAdsLoaded());
  ads->ShowNetBAd();
  ads->ShowNetBRewardedVideo();
  // The plain advertisement is shown without a placement and the rewarded video with one, so the
  // two can be told apart in the record.
  EXPECT_EQ(netB->calls.all(),
            (std::vector<std::string>{"addListener", "initialize(game-id)", "show()", "show(rewardedVideo)"}));
  EXPECT_EQ(netA->video->shows, 0);
  EXPECT_EQ(netA->interstitial()->showCalls, 0);

  netB->ready.clear();
  netB->calls.clear();
  ads->ShowNetBAd();
  ads->ShowNetBRewardedVideo();
  // With nothing ready the manager checks first and never passes the call on, and the rewarded
  // video also leaves a message for the log.
  EXPECT_TRUE(netB->calls.all().empty());
  EXPECT_TRUE(hasLine(h, LogLevel::Info, "Rewarded video is not ready at the moment! Please try again later!"));
}

TEST_F(AdsManagerTest, AShownInterstitialIsNotReplacedUntilSomethingRequestsOne) {
  start();
  initNetA();
  // Keeps its own hold on the first interstitial, so it can still be examined after the manager
  // has moved to another.
  auto first = netA->interstitials.front();
  first->fireLoaded();
  ads->showNetAInterstitialAd();
  EXPECT_EQ(first->displays, 1);

  // Closing and failing are the two reports that might seem to call for a reload. Both are fired
  // to show that neither does.
  first->fireClosed();
  first->fireFailed("late");
  h.step();
  ads->showNetAInterstitialAd();
  // The manager passes the second call on, but nothing appears, as the first interstitial has been
  // used: two calls, one display.
  EXPECT_EQ(first->showCalls, 2) << "shown again without asking whether it is loaded";
  EXPECT_EQ(first->displays, 1);
  EXPECT_EQ(netA->interstitials.size(), 1u) << "no callback reloads";

  // The question is what replaces a used interstitial. It answers no, and by then a new one has
  // been made and is loading.
  EXPECT_FALSE(ads->IsNetAInterstitialLoaded());
  ASSERT_EQ(netA->interstitials.size(), 2u);
  auto second = netA->interstitials.back();
  EXPECT_EQ(ads->NetAInterstitial, second);
  EXPECT_EQ(second->loads, 1);
  second->fireLoaded();
  EXPECT_TRUE(ads->IsNetAInterstitialLoaded());
  EXPECT_EQ(netA->interstitials.size(), 2u);
  ads->showNetAInterstitialAd();
  EXPECT_EQ(second->displays, 1);
}

// Walks through every position in one run, so each banner after the first also tests that the one
// before it is hidden. The two smart positions share their place with Bottom and Top and differ
// only in size.
TEST_F(AdsManagerTest, EachBannerPositionMakesItsBannerAndHidesThePreviousOne) {
  using game::neta::AdPosition;
  using game::neta::AdSize;
  struct Row {
    Pos pos;
    AdSize size;
    AdPosition position;
  };
  const Row rows[] = {
      {Pos::Bottom, AdSize::Banner, AdPosition::Bottom},
      {Pos::BottomSmart, AdSize::SmartBanner, AdPosition::Bottom},
      {Pos::BottomLeft, AdSize::Banner, AdPosition::BottomLeft},
      {Pos::BottomRight, AdSize::Banner, AdPosition::BottomRight},
      {Pos::Center, AdSize::Banner, AdPosition::Center},
      {Pos::Top, AdSize::Banner, AdPosition::Top},
      {Pos::TopSmart, AdSize::SmartBanner, AdPosition::Top},
      {Pos::TopLeft, AdSize::Banner, AdPosition::TopLeft},
      {Pos::TopRight, AdSize::Banner, AdPosition::TopRight},
  };
  start();
  ads->HideNetABannerAd();  // no banner yet: nothing to hide
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.pos));
    // Taken before the call, because the new banner becomes the last in the list.
    auto previous = netA->banners.empty() ? nullptr : netA->banners.back();
    ads->ShowNetABannerAd(r.pos);
    auto& b = *netA->banners.back();
    EXPECT_EQ(ads->NetABannerAd.get(), &b);
    EXPECT_EQ(b.adUnitId, "banner-id");
    EXPECT_EQ(b.size, r.size);
    EXPECT_EQ(b.position, r.position);
    EXPECT_EQ(b.loads, 1);
    if (previous) {
      // Exactly one: each banner is hidden when its successor arrives, and not again by those that
      // follow.
      EXPECT_EQ(previous->hides, 1);
    }
  }

  auto last = netA->banners.back();
  // A number that belongs to no position. The old banner is hidden before the position is looked
  // at, so the call leaves no banner showing but keeps the hidden one.
  ads->ShowNetABannerAd(static_cast<Pos>(9));
  EXPECT_EQ(netA->banners.size(), 9u) << "no banner for 9";
  EXPECT_EQ(last->hides, 1);
  EXPECT_EQ(ads->NetABannerAd, last) << "the hidden banner stays";
  ads->HideNetABannerAd();
  // Goes from 1 to 2 because the manager still holds that banner and hides it again on request.
  EXPECT_EQ(last->hides, 2);
}

// Every fake is made to throw from its calls. The manager has to catch that itself, since the
// screens that call it expect a plain answer.
TEST_F(AdsManagerTest, NetworkFailuresAnswerNotReadyAndNeverEscape) {
  start();
  initNetA();
  netA->throws = true;
  netA->video->throws = true;
  netA->interstitial()->throws = true;
  netB->throws = true;
  // NetB claims to be ready, so a false answer from it can only come from the exception.
  netB->ready = {"video", "rewardedVideo"};
  // Starts as true, so an exception that got out before the assignment would also fail the check
  // below. As each answer is false, the || goes on to the next and all four questions are asked.
  bool answers = true;
  EXPECT_NO_THROW({
    answers = ads->IsNetAVideoLoaded() || ads->IsNetAInterstitialLoaded() || ads->IsNetBAdsLoaded() ||
              ads->IsNetBRewardedVideoLoaded();
    ads->showNetAInterstitialAd();
    ads->ShowNetARewardeVideoAd();
    ads->ShowNetABannerAd(Pos::Top);
    ads->HideNetABannerAd();
    ads->ShowNetBAd();
    ads->ShowNetBRewardedVideo();
  });
  EXPECT_FALSE(answers);
  EXPECT_TRUE(h.log().contains(engine::LogLevel::Warning, "sdk failure")) << "what was thrown is logged";
}

TEST_F(AdsManagerTest, NetAReportsAreLoggedWithTheirExactTexts) {
  start();
  initNetA();
  auto& v = *netA->video;
  // Refers to the interstitial made at initialisation. None of the rows asks about readiness, so
  // it isn't replaced while they run.
  auto& i = *netA->interstitial();
  struct Row {
    std::function<void()> fire;
    const char* text;
  };
  const Row rows[] = {
      {[&] { v.fireLoaded(); }, "HandleRewardBasedVideoLoaded event received"},
      {[&] { v.fireFailed("No fill"); }, "HandleRewardBasedVideoFailedToLoad event received with message: No fill"},
      {[&] { v.fireOpening(); }, "HandleRewardBasedVideoOpened event received"},
      {[&] { v.fireStarted(); }, "HandleRewardBasedVideoStarted event received"},
      {[&] { v.fireClosed(); }, "HandleRewardBasedVideoClosed event received"},
      {[&] { v.fireLeftApplication(); }, "HandleRewardBasedVideoLeftApplication event received"},
      {[&] { i.fireLoaded(); }, "HandleInterstitialLoaded event received"},
      {[&] { i.fireFailed("Timeout"); }, "HandleInterstitialFailedToLoad event received with message: Timeout"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    h.log().clear();
    // Fired from another thread, so each text also proves that its report made the trip to the
    // main thread.
    onOtherThread(r.fire);
    h.step();
    const auto lines = h.log().lines();
    // Exactly one line for each report, which would expose a handler subscribed twice or a stray
    // extra message.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, r.text);
  }
  h.log().clear();
  i.fireClosed();
  h.step();
  EXPECT_TRUE(h.log().lines().empty()) << "an interstitial's close is not logged";
}

// A report can be waiting in the queue when its manager is destroyed. It must then be dropped, as
// its handler would run on an object that is gone.
TEST_F(AdsManagerTest, ReportsForAManagerDestroyedBeforeTheyArriveAreDropped) {
  start();
  initNetA();
  // The reports come in, and the manager goes, within one frame.
  screen->onTickDo = [&] {
    // Run from the screen's tick, so the reports are queued and the manager marked for destruction
    // inside the same frame. From here on the ads pointer must not be used.
    onOtherThread([&] {
      netA->video->fireClosed();
      netA->video->fireRewarded();
      netB->finish("video", ShowResult::Failed);
    });
    ads->object().destroy();
  };
  h.step();
  h.log().clear();
  h.step();
  EXPECT_FALSE(h.log().contains("HandleRewardBasedVideoClosed"));
  EXPECT_FALSE(h.log().contains("The ad did not finish"));
  // The shared handle empties itself when the manager dies, so callers can test it before use.
  EXPECT_FALSE(AdsManager::instance);

  // Later reports find the way closed.
  netA->video->fireClosed();
  netB->finish("video", ShowResult::Failed);
  h.step();
  EXPECT_TRUE(h.log().lines().empty());
}

TEST_F(AdsManagerTest, ListenerOfADestroyedScreenIsSkipped) {
  start();
  // Subscribed after the first screen, so the reward has to pass the dead listener to reach this
  // one.
  auto& later = h.runtime().currentScene()->create("LaterScreen").add<RewardListener>();
  later.listenTo(*ads);
  screen->object().destroy();
  // Lets the destruction be carried out before the reward is fired.
  h.step();
  netB->finish("rewardedVideo", ShowResult::Finished);
  h.step();
  EXPECT_EQ(later.calls.size(), 1u);
}

TEST_F(AdsManagerTest, ManagerWithoutNetworksAnswersNotReadyAndSaysWhy) {
  // Replaces the usual setup with a bare manager that has no networks. It is active from the
  // start, so it starts along with the scene.
  h.runtime().registerScene("T", [](engine::Scene& s) { s.create("Ads").add<AdsManager>(); });
  ASSERT_TRUE(h.start("T"));
  auto* m = h.find("Ads")->get<AdsManager>();
  EXPECT_TRUE(h.log().contains(LogLevel::Warning, "AdsManager has no NetA"));
  EXPECT_TRUE(h.log().contains(LogLevel::Warning, "AdsManager has no NetB"));
  // Every readiness question says no instead of failing on a missing network, so callers need no
  // check of their own.
  EXPECT_FALSE(m->IsNetAVideoLoaded() || m->IsNetBRewardedVideoLoaded() || m->IsNetBAdsLoaded());
  m->ShowNetABannerAd(Pos::Bottom);
  m->ShowNetBRewardedVideo();
  EXPECT_TRUE(h.log().contains(LogLevel::Info, "Rewarded video is not ready"));
}

// ---- the single instance

class AdsSingletonTest : public ::testing::Test {
 protected:
  // The scene builder registered below uses this harness and the list of networks, so both must
  // last as long as the scene may be built.
  Harness h;
  struct Nets {
    std::shared_ptr<FakeNetA> a;
    std::shared_ptr<FakeNetB> b;
  };
  // Gains one entry per manager built, in order and across scene loads, so nets[2] belongs to the
  // third manager and sits under "Holder3".
  std::vector<Nets> nets;

  // Every build of the scene brings its own manager, as each visit to the menu does.
  void registerMenu(int managers) {
    // The builder runs again on every load of the menu, so the list keeps growing and the holder
    // names never repeat.
    h.runtime().registerScene("Menu", [this, managers](engine::Scene& s) {
      for (int i = 0; i < managers; ++i) {
        nets.push_back({std::make_shared<FakeNetA>(h.runtime().mainThread()), std::make_shared<FakeNetB>()});
        auto& parent = s.create("Holder" + std::to_string(nets.size()));
        // Placed on a child object, so that destroying a surplus manager can be told apart from
        // destroying its holder.
        parent.addChild("Ads").add<AdsManager>().networks = {nets.back().a, nets.back().b};
      }
    });
  }
};

// Covers both ways a second manager can turn up: beside the first in one scene, and in a later
// visit to the menu.
TEST_F(AdsSingletonTest, ALaterManagerDestroysOnlyItsOwnObjectAndStartsNothing) {
  registerMenu(2);
  ASSERT_TRUE(h.start("Menu"));
  AdsManager* first = AdsManager::instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->object().parent()->name(), "Holder1");
  // The three calls a normal start makes on NetA. The surplus manager's networks must record none,
  // so it has to give way before it starts them.
  EXPECT_EQ(nets[0].a->calls.all().size(), 3u);
  EXPECT_TRUE(nets[1].a->calls.all().empty());
  EXPECT_TRUE(nets[1].b->calls.all().empty());
  // The surplus object goes at the end of a frame, so the step is needed before looking for it.
  h.step();
  EXPECT_EQ(h.find("Holder2/Ads"), nullptr);
  // The first holder was carried into the persistent scene along with its manager. The second must
  // stay behind, to be unloaded with the menu.
  ASSERT_NE(h.find("Holder2"), nullptr) << "the newcomer's holder stays in its scene";
  EXPECT_NE(h.find("Holder2")->scene(), &h.runtime().persistentScene());

  // Visiting the menu again: the first manager survives, the new one goes.
  h.runtime().loadScene("Menu");
  h.step(3);
  EXPECT_EQ(AdsManager::instance.get(), first);
  EXPECT_TRUE(first->isAlive());
  EXPECT_EQ(first->object().scene(), &h.runtime().persistentScene());
  // Two builds of two managers each, so entries 2 and 3 belong to the second visit.
  ASSERT_EQ(nets.size(), 4u);
  EXPECT_TRUE(nets[2].a->calls.all().empty());
  EXPECT_TRUE(nets[3].a->calls.all().empty());
  EXPECT_EQ(h.find("Holder3/Ads"), nullptr);
  EXPECT_EQ(h.find("Holder4/Ads"), nullptr);
}

// The other half of the single-instance rule: once the manager is gone, the next one built must
// take its place and not remove itself.
TEST_F(AdsSingletonTest, ADestroyedManagerLeavesTheInstanceFree) {
  registerMenu(1);
  ASSERT_TRUE(h.start("Menu"));
  // Used through the shared handle, which is empty after the next step.
  AdsManager::instance->object().destroy();
  h.step();
  EXPECT_FALSE(AdsManager::instance);
  h.runtime().loadScene("Menu");
  h.step(3);
  ASSERT_TRUE(AdsManager::instance);
  // Entry 1 is the manager from the second build, and three calls again make up a full start.
  EXPECT_EQ(nets[1].a->calls.all().size(), 3u) << "the new manager started its networks";
}

}  // namespace
