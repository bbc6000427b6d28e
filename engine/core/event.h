#pragma once
// Parameterless events: listeners run in the order added. A listener bound to an owner is skipped
// once the owner has ended; a subscription disconnects itself when it is destroyed.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&&) noexcept = default;
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { disconnect(); }
  void disconnect();
  bool connected() const;

 private:
  friend class Event;
  explicit Subscription(std::weak_ptr<bool> flag) : flag_(std::move(flag)) {}
  std::weak_ptr<bool> flag_;
};

class Event {
 public:
  // The listener lives as long as the event, but is skipped once `owner` has expired.
  void add(std::weak_ptr<const void> owner, std::function<void()> fn);
  [[nodiscard]] Subscription subscribe(std::function<void()> fn);
  void raise();
  std::size_t listenerCount() const;  // listeners still able to run
  void clear() { listeners_.clear(); }

 private:
  struct Listener {
    std::shared_ptr<bool> connected;
    bool bound = false;
    std::weak_ptr<const void> owner;
    std::function<void()> fn;
  };
  void prune();
  std::vector<std::shared_ptr<Listener>> listeners_;
};

}  // namespace engine
