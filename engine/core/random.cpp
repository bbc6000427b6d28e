#include "engine/core/random.h"

namespace engine {

int Random::range(int min, int max) {
  if (max <= min) return min;
  // Spelled out rather than via std::uniform_int_distribution so a seed gives the same
  // sequence on every standard library the game is built with.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  std::uint64_t v;
  do {
    v = gen_();
  } while (v >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(v % span));
}

float Random::value() { return static_cast<float>((gen_() >> 40) * (1.0 / 16777216.0)); }

}  // namespace engine
