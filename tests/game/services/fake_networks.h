/*
 * Implements the interfaces of two ad networks in memory. Code under test calls the fakes as it
 * would the real ones, and they keep its callbacks, listeners and ad objects instead of acting on
 * them. The test then reads the counters and logs, and plays the network's part through the fire
 * methods, finish, others or completeInitOnOtherThread. Nothing is reported until the test asks,
 * so a callback must be registered before its report is raised. CallLog has its own lock; the
 * other public fields are plain data, to be read once the threads that change them are done.
 */
#pragma once
// Scripted advertising networks: they record what the manager asks, in order, and the test
// decides when and on which thread each report arrives.
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "game/services/net_a.h"
#include "game/services/net_b.h"

namespace fakes {

using namespace game;

// Calls in order, as text; safe to add to from any thread.
class CallLog {
 public:
  void add(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }
  // Returns a copy made under the lock, so the caller can walk it while other threads go on adding
  // calls.
  std::vector<std::string> all() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  // Counts whole-text matches only: after "show()" and "show(level)", count("show()") is 1. Each
  // comparison gives 0 or 1, which is added to n.
  std::size_t count(const std::string& call) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& c : calls_) n += c == call;
    return n;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
  }

 private:
  // Mutable because the const readers have to lock it too.
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
};

// Runs `fn` on a thread of its own and waits for it, so the report really comes from elsewhere.
inline void onOtherThread(const std::function<void()>& fn) {
  // The join means that whatever fn changed is visible to the caller on return. An exception
  // leaving fn would end the process, since nothing on the new thread catches it.
  std::thread t(fn);
  t.join();
}

// Set to make every operation of a fake throw, as a failing SDK would.
struct Failing {
  bool throws = false;
  void check() const {
    if (throws) throw std::runtime_error("sdk failure");
  }
};

class FakeBanner : public neta::BannerView, public Failing {
 public:
  FakeBanner(std::string id, neta::AdSize s, neta::AdPosition p) : adUnitId(std::move(id)), size(s), position(p) {}
  // The comma runs check first, so a load that throws is not counted. The other fakes use the same
  // pattern for their counters.
  void loadAd(const neta::AdRequest&) override { check(), ++loads; }
  void hide() override { check(), ++hides; }
  std::string adUnitId;
  neta::AdSize size;
  neta::AdPosition position;
  int loads = 0;
  int hides = 0;
};

class FakeInterstitial : public neta::InterstitialAd, public Failing {
 public:
  explicit FakeInterstitial(std::string id) : adUnitId(std::move(id)) {}
  void subscribeLoaded(neta::AdHandler<neta::AdEventArgs> h) override {
    // The name is noted before the handler is stored, so subscriptions shows both the order of
    // subscribing and any handler subscribed twice.
    subscriptions.push_back("loaded"), loadedEvent.subscribe(std::move(h));
  }
  void subscribeFailedToLoad(neta::AdHandler<neta::AdFailedToLoadEventArgs> h) override {
    subscriptions.push_back("failedToLoad"), failedEvent.subscribe(std::move(h));
  }
  void subscribeClosed(neta::AdHandler<neta::AdEventArgs> h) override {
    subscriptions.push_back("closed"), closedEvent.subscribe(std::move(h));
  }
  void loadAd(const neta::AdRequest&) override { check(), ++loads; }
  bool isLoaded() override { return check(), loaded; }
  // Like the SDK: a show displays the ad only when one is loaded, and uses it up.
  void show() override {
    check();
    ++showCalls;
    // Clearing loaded makes a second show without a new load raise showCalls but not displays: one
    // load and two shows give showCalls 2 and displays 1.
    if (loaded) loaded = false, ++displays;
  }

  void fireLoaded() {
    // Set before the event is raised, so a handler that asks isLoaded at once gets true.
    loaded = true;
    loadedEvent.raise({adUnitId}, {});
  }
  void fireFailed(const std::string& message) { failedEvent.raise({adUnitId}, {message}); }
  void fireClosed() { closedEvent.raise({adUnitId}, {}); }

  std::string adUnitId;
  std::vector<std::string> subscriptions;
  neta::AdEvent<neta::AdEventArgs> loadedEvent;
  neta::AdEvent<neta::AdFailedToLoadEventArgs> failedEvent;
  neta::AdEvent<neta::AdEventArgs> closedEvent;
  int loads = 0;
  bool loaded = false;
  int showCalls = 0;
  int displays = 0;
};

// One object serves every rewarded video, so loadAd is given the unit id on each call and loads
// keeps those ids in order. Unlike the interstitial, neither fireLoaded nor show changes loaded;
// the test sets it by hand.
class FakeRewardedVideo : public neta::RewardBasedVideoAd, public Failing {
 public:
  void subscribeLoaded(neta::AdHandler<neta::AdEventArgs> h) override {
    subscriptions.push_back("loaded"), loaded_.subscribe(std::move(h));
  }
  void subscribeFailedToLoad(neta::AdHandler<neta::AdFailedToLoadEventArgs> h) override {
    subscriptions.push_back("failedToLoad"), failed_.subscribe(std::move(h));
  }
  void subscribeOpening(neta::AdHandler<neta::AdEventArgs> h) override {
    subscriptions.push_back("opening"), opening_.subscribe(std::move(h));
  }
  void subscribeStarted(neta::AdHandler<neta::AdEventArgs> h) override {
    subscriptions.push_back("started"), started_.subscribe(std::move(h));
  }
  void subscribeRewarded(neta::AdHandler<neta::Reward> h) override {
    subscriptions.push_back("rewarded"), rewarded_.subscribe(std::move(h));
  }
  void subscribeClosed(neta::AdHandler<neta::AdEventArgs> h) override {
    subscriptions.push_back("closed"), closed_.subscribe(std::move(h));
  }
  void subscribeLeftApplication(neta::AdHandler<neta::AdEventArgs> h) override {
    subscriptions.push_back("leftApplication"), left_.subscribe(std::move(h));
  }
  void loadAd(const neta::AdRequest&, const std::string& adUnitId) override { check(), loads.push_back(adUnitId); }
  bool isLoaded() override { return check(), loaded; }
  void show() override { check(), ++shows; }

  const neta::AdSender sender{"video"};
  void fireLoaded() { loaded_.raise(sender, {}); }
  void fireFailed(const std::string& m) { failed_.raise(sender, {m}); }
  void fireOpening() { opening_.raise(sender, {}); }
  void fireStarted() { started_.raise(sender, {}); }
  // The reward is the same each time, type "coins" and amount 5, so a test can compare against
  // fixed values.
  void fireRewarded() { rewarded_.raise(sender, {"coins", 5}); }
  void fireClosed() { closed_.raise(sender, {}); }
  void fireLeftApplication() { left_.raise(sender, {}); }

  std::vector<std::string> subscriptions;
  std::vector<std::string> loads;
  bool loaded = false;
  int shows = 0;

 private:
  neta::AdEvent<neta::AdEventArgs> loaded_, opening_, started_, closed_, left_;
  neta::AdEvent<neta::AdFailedToLoadEventArgs> failed_;
  neta::AdEvent<neta::Reward> rewarded_;
};

class FakeNetA : public NetA, public Failing {
 public:
  // Keeps a reference to the queue, which must therefore outlive this fake.
  explicit FakeNetA(engine::MainThreadQueue& mainThread) : mainThread_(mainThread) {}

  void setiOSAppPauseOnBackground(bool pause) override {
    // Checked before logging, so a call that throws leaves no entry in calls.
    check();
    calls.add(pause ? "setiOSAppPauseOnBackground(true)" : "setiOSAppPauseOnBackground(false)");
  }
  void setRequestConfiguration(const neta::RequestConfiguration& c) override {
    calls.add("setRequestConfiguration");
    configuration = c;
  }
  // Only stores the callback. Initialisation stays pending until the test calls
  // completeInitOnOtherThread, which leaves room to test what happens before it completes.
  void initialize(std::function<void(const neta::InitStatus&)> onComplete) override {
    calls.add("initialize");
    onInit = std::move(onComplete);
  }
  void runOnMainThread(std::function<void()> action) override {
    calls.add("runOnMainThread");
    // Posted rather than run here, so the action waits until the queue is drained, even when the
    // caller is already on the main thread.
    mainThread_.post(std::move(action));
  }
  std::shared_ptr<neta::BannerView> createBannerView(const std::string& id, neta::AdSize s,
                                                     neta::AdPosition p) override {
    check();
    // The fake shares ownership, so the test can still inspect a banner after the code under test
    // has dropped it. Interstitials are kept the same way.
    banners.push_back(std::make_shared<FakeBanner>(id, s, p));
    return banners.back();
  }
  std::shared_ptr<neta::InterstitialAd> createInterstitial(const std::string& id) override {
    check();
    interstitials.push_back(std::make_shared<FakeInterstitial>(id));
    return interstitials.back();
  }
  std::shared_ptr<neta::RewardBasedVideoAd> rewardBasedVideoInstance() override {
    calls.add("rewardBasedVideoInstance");
    return video;
  }

  // Reports initialisation complete from a thread of its own, as the phone SDK may.
  void completeInitOnOtherThread() {
    // Needs initialize to have been called first, since an empty onInit would throw on the new
    // thread. It returns only after the callback has finished.
    onOtherThread([this] { onInit(neta::InitStatus{}); });
  }
  // The newest interstitial, or null when none has been created. Earlier ones stay reachable
  // through interstitials.
  FakeInterstitial* interstitial() const { return interstitials.empty() ? nullptr : interstitials.back().get(); }

  CallLog calls;
  neta::RequestConfiguration configuration;
  std::function<void(const neta::InitStatus&)> onInit;
  std::vector<std::shared_ptr<FakeBanner>> banners;
  std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
  std::shared_ptr<FakeRewardedVideo> video = std::make_shared<FakeRewardedVideo>();

 private:
  engine::MainThreadQueue& mainThread_;
};

class FakeNetB : public NetB, public Failing {
 public:
  void addListener(std::shared_ptr<netb::Listener> l) override {
    calls.add("addListener");
    listeners.push_back(std::move(l));
  }
  void initialize(const std::string& id) override { calls.add("initialize(" + id + ")"); }
  // A placement is ready only while the test has its name in the ready set; showing it does not
  // take it out.
  bool isReady(const std::string& placement) override { return check(), ready.count(placement) > 0; }
  void show() override { check(), calls.add("show()"); }
  void show(const std::string& placement) override { check(), calls.add("show(" + placement + ")"); }

  void finish(const std::string& placement, netb::ShowResult r) {
    for (auto& l : listeners) l->onFinish(placement, r);
  }
  // Raises the reports other than finish, in the order ready, start, error for each listener, so a
  // test can check how they are handled apart from a result.
  void others(const std::string& placement) {
    for (auto& l : listeners) l->onReady(placement), l->onStart(placement), l->onError("oops");
  }

  CallLog calls;
  std::vector<std::shared_ptr<netb::Listener>> listeners;
  std::set<std::string> ready;
};

}  // namespace fakes
