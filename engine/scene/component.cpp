#include "engine/scene/component.h"

#include <algorithm>

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {
// Frames of a sequence resume only when their wait is over: a tolerance keeps fixed 1/60 s steps
// from missing a deadline by a rounding error.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Component::Component(const Component&) {}

Component::~Component() = default;

Runtime& Component::runtime() const { return object_->runtime(); }

void Component::startSequence(Sequence sequence) {
  if (!sequence.valid()) return;
  if (!object_ || !object_->activeInHierarchy() || !object_->isLive()) {
    return;  // like a coroutine started on an inactive object: it never runs
  }
  sequence.promise().runtime = &runtime();
  sequence.resume();
  if (!sequence.done()) sequences_.push_back(std::move(sequence));
}

void Component::stopAllSequences() {
  if (stepping_) {
    stopRequested_ = true;  // the running frame is destroyed once it has suspended
    return;
  }
  sequences_.clear();
}

std::size_t Component::runningSequences() const {
  return static_cast<std::size_t>(
      std::count_if(sequences_.begin(), sequences_.end(), [](const Sequence& s) { return !s.done(); }));
}

ScheduledCallId Component::schedule(double seconds, std::function<void()> fn) {
  return runtime().schedule(*this, seconds, std::move(fn));
}

void Component::cancelScheduled(ScheduledCallId id) { runtime().cancelScheduled(id); }

void Component::cancelAllScheduled() { runtime().cancelScheduledOf(*this); }

void Component::stepSequences(bool endOfFrame) {
  if (sequences_.empty()) return;
  const double now = runtime().time();
  stepping_ = true;
  // Sequences started during this step wait for the next one.
  const std::size_t count = sequences_.size();
  for (std::size_t i = 0; i < count && !stopRequested_; ++i) {
    Sequence& s = sequences_[i];
    if (s.done()) continue;
    auto& p = s.promise();
    bool ready = false;
    const bool laterFrame = runtime().frameCount() > p.suspendedFrame;
    switch (p.wait) {
      case Sequence::Wait::Seconds: ready = !endOfFrame && laterFrame && now + kTimeEpsilon >= p.until; break;
      case Sequence::Wait::NextFrame: ready = !endOfFrame && laterFrame; break;
      case Sequence::Wait::EndOfFrame: ready = endOfFrame; break;
      case Sequence::Wait::Load: ready = !endOfFrame && laterFrame && (!p.load || p.load->isDone()); break;
      case Sequence::Wait::None: ready = !endOfFrame; break;
    }
    if (!ready) continue;
    p.wait = Sequence::Wait::None;
    p.load.reset();
    // The vector may grow while the frame runs; resume through a handle-stable move.
    Sequence running = std::move(s);
    running.resume();
    if (stopRequested_) break;
    sequences_[i] = std::move(running);
  }
  stepping_ = false;
  if (stopRequested_) {
    stopRequested_ = false;
    sequences_.clear();
    return;
  }
  sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(), [](const Sequence& s) { return s.done(); }),
                   sequences_.end());
}

}  // namespace engine
