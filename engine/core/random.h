#pragma once
// A random generator. A game has one (its context owns it, the runtime hands it out) and every
// draw goes through it, so a seed replays a run.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x6c616d44u) : gen_(seed) {}
  void seed(std::uint64_t s) { gen_.seed(s); }
  // Uniform integer in [min, max); min == max (or an empty range) yields min.
  int range(int min, int max);
  // Uniform float in [0, 1).
  float value();
  float range(float min, float max) { return min + (max - min) * value(); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
