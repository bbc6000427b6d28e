#pragma once
// Breaks text into the lines it is drawn as. Pure, so wrapping is tested without fonts.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using MeasureWidth = std::function<float(std::string_view)>;

// Lines at every '\n'; with maxWidth > 0 also between words so each line fits, a word being split
// (between UTF-8 characters) only when it does not fit a line by itself. Spaces at a break are
// dropped.
std::vector<std::string> layoutLines(std::string_view text, float maxWidth, const MeasureWidth& measure);

}  // namespace engine
