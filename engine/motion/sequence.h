#pragma once
// Timed sequences: C++20 coroutines that suspend on `co_await wait(s)`, `nextFrame()`,
// `endOfFrame()` or a scene load. A Sequence is move-only; whoever holds it owns the frame, and
// dropping it destroys the frame (and runs its locals' destructors).
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/coroutine.h"

namespace engine {

class Runtime;
struct LoadOperation;

class Sequence {
 public:
  enum class Wait { None, Seconds, NextFrame, EndOfFrame, Load };

  struct promise_type {
    Runtime* runtime = nullptr;
    Wait wait = Wait::None;
    double until = 0;
    std::uint64_t suspendedFrame = 0;  // a wait never ends in the frame it began
    std::shared_ptr<LoadOperation> load;

    Sequence get_return_object() { return Sequence{coro::coroutine_handle<promise_type>::from_promise(*this)}; }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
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

// Resumes on the first frame whose time is at least `seconds` past the current frame's time.
inline WaitSeconds wait(double seconds) { return {seconds}; }
// Resumes in the next frame's sequence step.
inline WaitFrame nextFrame() { return {Sequence::Wait::NextFrame}; }
// Resumes at the end of this frame, after every tick, tween and load step.
inline WaitFrame endOfFrame() { return {Sequence::Wait::EndOfFrame}; }
// Resumes once the load is done (at once if it already is).
inline WaitLoad untilLoaded(std::shared_ptr<LoadOperation> op) { return {std::move(op)}; }

}  // namespace engine
