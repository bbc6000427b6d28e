#include "game/services/standin/stand_in_support.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/settings.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace game::standin {

namespace {
double readNumber(const engine::Settings& s, const char* key, double fallback, double min, double max) {
  const double v = s.getNumber(key, fallback);
  if (v < min || v > max) {
    engine::logWarning("setting {} = {} is outside {}..{}; using {}", key, v, min, max, fallback);
    return fallback;
  }
  return v;
}
}  // namespace

Config Config::fromSettings(const engine::Settings& s) {
  // The member initialisers supply the fallbacks: a fill rate of 1.5 lies outside 0..1, so 0.8 is
  // used.
  Config c;
  c.loadSeconds = readNumber(s, keys::kLoadSeconds, c.loadSeconds, 0, 600);
  c.fillRate = readNumber(s, keys::kFillRate, c.fillRate, 0, 1);
  c.showErrorRate = readNumber(s, keys::kShowErrorRate, c.showErrorRate, 0, 1);
  c.retrySeconds = readNumber(s, keys::kRetrySeconds, c.retrySeconds, 0, 3600);
  return c;
}

// ---- ReportThread

ReportThread::ReportThread(engine::MainThreadQueue& mainThread) : mainThread_(mainThread) {}

ReportThread::~ReportThread() {
  {
    // The lock ends with this block, because the worker needs the mutex to see stopping_ and leave
    // its loop. The join then waits for a report in progress, so a report must not destroy its own
    // ReportThread.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    pending_.clear();
  }
  wake_.notify_all();
  idle_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void ReportThread::run(std::function<void()> report) {
  if constexpr (!kHasThreads) {
    mainThread_.post(std::move(report));
    return;
  }
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  pending_.push_back(std::move(report));
  if (!worker_.joinable()) worker_ = std::thread([this] { loop(); });
  wake_.notify_one();
}

void ReportThread::waitIdle() {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough: the last report may be taken off but still running, which busy_
  // covers. For that reason a report must not call this itself.
  idle_.wait(lock, [this] { return stopping_ || (pending_.empty() && !busy_); });
}

void ReportThread::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    if (stopping_) break;
    auto report = std::move(pending_.front());
    pending_.pop_front();
    busy_ = true;
    // Reports run unlocked so that they can call run without deadlocking.
    lock.unlock();
    report();
    report = nullptr;  // what it holds is released here, off the lock
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
  idle_.notify_all();
}

// ---- StandInTicker

void StandInTicker::onTick() {
  if (owner.expired()) {
    object().destroy();
    return;
  }
  if (step) step();
}

// ---- Host

Host::Host(engine::Runtime& runtime, std::string objectName)
    : runtime_(runtime), objectName_(std::move(objectName)), config_(Config::fromSettings(runtime.settings())) {}

Host::~Host() {
  if (engine::SceneObject* o = overlay_.get()) o->destroy();
}

void Host::after(double seconds, std::function<void()> action) {
  actions_.push_back({runtime_.time() + std::max(0.0, seconds), std::move(action)});
}

bool Host::chance(double p) const {
  if (p <= 0) return false;
  if (p >= 1) return true;
  return runtime_.random().value() < p;
}

engine::SceneObject& Host::overlay(std::weak_ptr<const void> lifeToken) {
  if (engine::SceneObject* o = overlay_.get()) return *o;
  engine::SceneObject& o = runtime_.persistentScene().create(objectName_);
  o.setSize({engine::Runtime::kDesignWidth, engine::Runtime::kDesignHeight});
  auto& ticker = o.add<StandInTicker>();
  ticker.owner = std::move(lifeToken);
  // The raw pointer is why ~Host destroys the overlay and onTick checks the owner before stepping.
  ticker.step = [this] { step(); };
  overlay_ = o.handle();
  return o;
}

void Host::step() {
  // Actions added while these run wait for the next step.
  const double now = runtime_.time() + 1e-6;
  // Due actions are moved out first, since one that calls after would otherwise change the vector
  // being walked. They run in the order they were added, not by due time.
  std::vector<Action> due;
  auto split = std::stable_partition(actions_.begin(), actions_.end(), [&](const Action& a) { return a.due > now; });
  std::move(split, actions_.end(), std::back_inserter(due));
  actions_.erase(split, actions_.end());
  for (auto& a : due) a.fn();
}

}  // namespace game::standin
