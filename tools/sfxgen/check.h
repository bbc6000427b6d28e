// Checks a rendered clip before it is written, so a broken clip fails the build instead of
// reaching the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dsp.h"

namespace sfxgen {

struct ClipRules {
  double minSeconds = 0.0;
  double maxSeconds = 0.0;
  double targetPeak = 0.0;         // linear; the clip must land within half a decibel of it
  std::size_t loopUnitFrames = 0;  // non-zero for a loop: its length must be a whole number of these
};

// Returns one line per problem; empty when the clip is fit to ship.
std::vector<std::string> findProblems(const Buffer& audio, const std::vector<std::int16_t>& pcm,
                                      const ClipRules& rules);

}  // namespace sfxgen
