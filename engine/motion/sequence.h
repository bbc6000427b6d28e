#pragma once
// Timed sequences: C++20 coroutines that suspend on `co_await wait(s)`, `nextFrame()`,
// `endOfFrame()`, a scene load, `until(condition)`, a tween (`co_await ref`) or another running
// sequence (`co_await handle`). A Sequence is move-only; whoever holds it owns the frame, and
// dropping it destroys the frame (and runs its locals' destructors).
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/coroutine.h"

namespace engine {

class Runtime;
class Component;
struct LoadOperation;

// What a started sequence shares with the handles given out for it.
struct SequenceState {
  bool ended = false;  // finished, stopped, or its owner gone
  Component* owner = nullptr;
  std::weak_ptr<const void> ownerLife;
};

// A started sequence, as `startSequence` returns it: it can be stopped on its own and awaited
// from another sequence (`co_await handle` resumes once it has ended). Holding a handle does not
// keep the sequence alive; dropping one stops nothing.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::shared_ptr<SequenceState> state) : state_(std::move(state)) {}
  bool running() const { return state_ && !state_->ended; }
  // Destroys the sequence's frame (at once, or as soon as it suspends when it is the one running).
  void stop();
  const std::shared_ptr<SequenceState>& state() const { return state_; }

 private:
  std::shared_ptr<SequenceState> state_;
};

class Sequence {
 public:
  enum class Wait { None, Seconds, NextFrame, EndOfFrame, Load, Condition };

  struct promise_type {
    Runtime* runtime = nullptr;
    Wait wait = Wait::None;
    double until = 0;
    std::uint64_t suspendedFrame = 0;  // a wait never ends in the frame it began
    std::shared_ptr<LoadOperation> load;
    std::function<bool()> condition;
    std::shared_ptr<SequenceState> state = std::make_shared<SequenceState>();

    promise_type() = default;
    promise_type(const promise_type&) = delete;
    promise_type& operator=(const promise_type&) = delete;
    ~promise_type() { state->ended = true; }
    Sequence get_return_object() { return Sequence{coro::coroutine_handle<promise_type>::from_promise(*this)}; }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept { state->ended = true; }
    void unhandled_exception() noexcept;
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  promise_type& promise() const { return handle_.promise(); }
  // Resumes the coroutine; it runs until its next suspension.
  void resume() { handle_.resume(); }
  void reset() {
    if (handle_) std::exchange(handle_, {}).destroy();
  }

 private:
  Handle handle_;
};

struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitFrame {
  Sequence::Wait kind;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitLoad {
  std::shared_ptr<LoadOperation> op;
  bool await_ready() const noexcept;
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Holds as soon as the condition does: at once when it already does, else in the first sequence
// step of a later frame (the one at the end of the frame included) that finds it true.
struct WaitCondition {
  std::function<bool()> condition;
  bool await_ready() const { return !condition || condition(); }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

inline WaitCondition operator co_await(const SequenceHandle& s) {
  return {[state = s.state()] { return !state || state->ended; }};
}

// Resumes on the first frame whose time is at least `seconds` past the current frame's time.
inline WaitSeconds wait(double seconds) { return {seconds}; }
// Resumes in the next frame's sequence step.
inline WaitFrame nextFrame() { return {Sequence::Wait::NextFrame}; }
// Resumes at the end of this frame, after every tick, tween and load step.
inline WaitFrame endOfFrame() { return {Sequence::Wait::EndOfFrame}; }
// Resumes once the load is done (at once if it already is).
inline WaitLoad untilLoaded(std::shared_ptr<LoadOperation> op) { return {std::move(op)}; }
// Resumes once `condition` holds; it is asked once per sequence step, on the main thread.
inline WaitCondition until(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace engine
