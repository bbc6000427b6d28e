/*
 * Keeps listeners in the order added and calls them on raise(). A Subscription holds a weak
 * reference to its listener's connected flag, so either side may end first. Disconnecting just
 * clears that flag; the entry itself stays in the list until a later add(), subscribe() or clear()
 * removes it.
 */
#include "engine/core/event.h"

#include <algorithm>

namespace engine {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // The old listener is cut off first; overwriting the flag alone would leave it connected with
    // no subscription to stop it.
    disconnect();
    flag_ = std::move(other.flag_);
  }
  return *this;
}

void Subscription::disconnect() {
  if (auto f = flag_.lock()) *f = false;
  flag_.reset();
}

bool Subscription::connected() const {
  auto f = flag_.lock();
  return f && *f;
}

void Event::add(std::weak_ptr<const void> owner, std::function<void()> fn) {
  prune();
  auto l = std::make_shared<Listener>();
  l->connected = std::make_shared<bool>(true);
  l->bound = true;
  l->owner = std::move(owner);
  l->fn = std::move(fn);
  listeners_.push_back(std::move(l));
}

Subscription Event::subscribe(std::function<void()> fn) {
  prune();
  auto l = std::make_shared<Listener>();
  l->connected = std::make_shared<bool>(true);
  l->fn = std::move(fn);
  Subscription s{l->connected};
  listeners_.push_back(std::move(l));
  return s;
}

void Event::raise() {
  // Walk a copy: a listener may add or remove listeners, or destroy the event's owner.
  const auto copy = listeners_;
  for (const auto& l : copy) {
    // Read from the shared listener at its turn, so one disconnected earlier in this same walk is
    // skipped.
    if (!*l->connected) continue;
    if (l->bound && l->owner.expired()) continue;
    l->fn();
  }
}

std::size_t Event::listenerCount() const {
  return static_cast<std::size_t>(std::count_if(listeners_.begin(), listeners_.end(), [](const auto& l) {
    return *l->connected && !(l->bound && l->owner.expired());
  }));
}

void Event::prune() {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [](const auto& l) { return !*l->connected || (l->bound && l->owner.expired()); }),
                   listeners_.end());
}

}  // namespace engine
