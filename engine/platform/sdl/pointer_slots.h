#pragma once
// Gives each finger on the screen a pointer id: the first finger down is 0 (the primary pointer,
// as the mouse is), the next ones 1, 2, ...; a lifted finger's id is free again.
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class PointerSlots {
 public:
  // The id for a finger that touched down (the lowest free one).
  int press(std::int64_t finger) {
    if (auto held = find(finger)) return *held;
    int id = 0;
    while (taken(id)) ++id;
    held_.push_back({finger, id});
    return id;
  }
  // The id of a finger that is down, or nothing for one we never saw touch down.
  std::optional<int> find(std::int64_t finger) const {
    for (const Held& h : held_)
      if (h.finger == finger) return h.id;
    return std::nullopt;
  }
  std::optional<int> release(std::int64_t finger) {
    for (auto it = held_.begin(); it != held_.end(); ++it) {
      if (it->finger != finger) continue;
      const int id = it->id;
      held_.erase(it);
      return id;
    }
    return std::nullopt;
  }

 private:
  struct Held {
    std::int64_t finger;
    int id;
  };
  bool taken(int id) const {
    for (const Held& h : held_)
      if (h.id == id) return true;
    return false;
  }
  std::vector<Held> held_;
};

}  // namespace engine
