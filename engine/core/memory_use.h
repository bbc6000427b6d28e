#pragma once
// How much memory the process holds, for the frame-time log and the benchmarks: what is resident
// now and the most that ever was. A platform that cannot tell reports 0.
#include <cstddef>

namespace engine {

std::size_t residentBytes();
std::size_t peakResidentBytes();

}  // namespace engine
