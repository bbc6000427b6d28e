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

SequenceHandle Component::startSequence(Sequence sequence) {
  if (!sequence.valid()) return {};
  SequenceHandle handle(sequence.promise().state);
  if (!object_ || !object_->activeInHierarchy() || !object_->isLive()) {
    return handle;  // like a coroutine started on an inactive object: it never runs (the frame goes now)
  }
  handle.state()->owner = this;
  handle.state()->ownerLife = lifeToken();
  sequence.promise().runtime = &runtime();
  sequence.resume();
  if (!sequence.done() && !handle.state()->ended) sequences_.push_back(std::move(sequence));
  return handle;
}

void Component::stopSequence(SequenceState& state) {
  state.ended = true;
  // A sequence that is running right now is not in the list; it is dropped once it suspends.
  for (auto& s : sequences_)
    if (s.valid() && s.promise().state.get() == &state) s.reset();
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

bool Component::resumeIfReady(std::size_t i, bool endOfFrame, bool conditionsOnly) {
  Sequence& s = sequences_[i];
  if (s.done() || s.promise().state->ended) return false;
  auto& p = s.promise();
  const bool laterFrame = runtime().frameCount() > p.suspendedFrame;
  bool ready = false;
  if (conditionsOnly) {
    ready = p.wait == Sequence::Wait::Condition && laterFrame && p.condition();
  } else {
    const double now = runtime().time();
    switch (p.wait) {
      case Sequence::Wait::Seconds: ready = !endOfFrame && laterFrame && now + kTimeEpsilon >= p.until; break;
      case Sequence::Wait::NextFrame: ready = !endOfFrame && laterFrame; break;
      case Sequence::Wait::EndOfFrame: ready = endOfFrame; break;
      case Sequence::Wait::Load: ready = !endOfFrame && laterFrame && (!p.load || p.load->isDone()); break;
      case Sequence::Wait::Condition: ready = laterFrame && p.condition(); break;
      case Sequence::Wait::None: ready = !endOfFrame; break;
    }
  }
  if (!ready) return false;
  p.wait = Sequence::Wait::None;
  p.load.reset();
  p.condition = nullptr;
  // The list may grow while the frame runs; resume through a handle-stable move.
  Sequence running = std::move(s);
  running.resume();
  if (!stopRequested_) sequences_[i] = std::move(running);
  return true;
}

void Component::stepSequences(bool endOfFrame) {
  if (sequences_.empty()) return;
  stepping_ = true;
  // Sequences started during this step wait for the next one.
  const std::size_t count = sequences_.size();
  for (std::size_t i = 0; i < count && !stopRequested_; ++i) resumeIfReady(i, endOfFrame, false);
  // A sequence that ended in this step lets those awaiting it go on in the same frame, even when
  // they come earlier in the list.
  for (bool progressed = true; progressed && !stopRequested_;) {
    progressed = false;
    for (std::size_t i = 0; i < count && !stopRequested_; ++i)
      progressed = resumeIfReady(i, endOfFrame, true) || progressed;
  }
  stepping_ = false;
  if (stopRequested_) {
    stopRequested_ = false;
    sequences_.clear();
    return;
  }
  sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                  [](const Sequence& s) { return s.done() || s.promise().state->ended; }),
                   sequences_.end());
}

}  // namespace engine
