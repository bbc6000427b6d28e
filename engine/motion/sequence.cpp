/*
 * Records what a suspended sequence is waiting for. Each await_suspend stores the kind of wait,
 * the current frame and any extra data in the promise, which is all that whoever resumes the
 * sequence has to go by.
 */
#include "engine/motion/sequence.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/runtime.h"

namespace engine {

void Sequence::promise_type::unhandled_exception() noexcept {
  state->ended = true;
  // Rethrowing is the way to learn the exception's type. Both handlers swallow it, since letting
  // it leave a noexcept function would terminate the program.
  try {
    throw;
  } catch (const std::exception& e) {
    logError("sequence ended by an exception: {}", e.what());
  } catch (...) {
    logError("sequence ended by an unknown exception");
  }
}

namespace {
void suspendOn(Sequence::promise_type& p, Sequence::Wait kind) {
  p.wait = kind;
  p.suspendedFrame = p.runtime ? p.runtime->frameCount() : 0;
}
}  // namespace

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  suspendOn(p, Sequence::Wait::Seconds);
  p.until = (p.runtime ? p.runtime->time() : 0.0) + seconds;
}

void WaitFrame::await_suspend(Sequence::Handle h) const noexcept { suspendOn(h.promise(), kind); }

void WaitLoad::await_suspend(Sequence::Handle h) const noexcept {
  suspendOn(h.promise(), Sequence::Wait::Load);
  h.promise().load = op;
}

bool WaitLoad::await_ready() const noexcept { return !op || op->isDone(); }

void WaitCondition::await_suspend(Sequence::Handle h) {
  suspendOn(h.promise(), Sequence::Wait::Condition);
  h.promise().condition = std::move(condition);
}

void SequenceHandle::stop() {
  if (!state_ || state_->ended) return;
  // The owner is a raw pointer, so its life token is checked before the pointer is used.
  if (state_->owner && !state_->ownerLife.expired()) state_->owner->stopSequence(*state_);
}

}  // namespace engine
