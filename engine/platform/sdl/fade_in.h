#pragma once
// A sound raised from silence along a straight line over its first frames, so one whose first
// sample is not zero (a loop whose tail folds into its start) begins without a click. Applied
// block by block as the mixer hands them over. No SDL here; internal to the SDL platform.
#include <cstddef>
#include <cstdint>

namespace engine::sdl {

class FadeIn {
 public:
  // Starts again from silence; the gain reaches 1 after `frames` frames.
  void start(int frames) {
    length_ = frames > 0 ? frames : 0;
    done_ = 0;
  }
  bool rising() const { return done_ < length_; }

  // The next `frames` frames of interleaved samples, `channels` to a frame.
  template <typename Sample>
  void apply(Sample* samples, std::size_t frames, int channels) {
    for (std::size_t f = 0; f < frames && done_ < length_; ++f, ++done_)
      for (int c = 0; c < channels; ++c) {
        Sample& s = samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
        if constexpr (sizeof(Sample) == 2) s = static_cast<Sample>(static_cast<std::int32_t>(s) * done_ / length_);
        else s = static_cast<Sample>(s * (static_cast<float>(done_) / static_cast<float>(length_)));
      }
  }

 private:
  int length_ = 0, done_ = 0;
};

}  // namespace engine::sdl
