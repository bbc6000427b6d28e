/*
 * Judges a rendered clip from two views of the same audio: length, peak, loudness and DC offset
 * come from the floating-point buffer, while clipped samples, loop seams and resting ends are read
 * from the 16-bit PCM. Missing audio or non-finite samples end the run at once with a single
 * message, because the later measurements need real numbers. After that, problems accumulate, so
 * one run can report several.
 */
#include "check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sfxgen {

namespace {

// The arguments are doubles, so formats must use floating conversions, with %.0f for counts and
// channel numbers. Unused trailing values are ignored, and text beyond 199 characters is cut.
std::string describe(const char* format, double a, double b = 0.0, double c = 0.0) {
  char line[200];
  std::snprintf(line, sizeof line, format, a, b, c);
  return line;
}

// PCM is interleaved left, right: frame 3, channel 1 is element 7.
double sampleAt(const std::vector<std::int16_t>& pcm, std::size_t frame, int channel) {
  return pcm[frame * 2 + static_cast<std::size_t>(channel)] / 32768.0;
}

// The seam of a loop must be no bigger a step than the music itself takes: compare the
// jump from the last frame to the first with the 99th percentile of its own frame steps.
void checkSeam(const std::vector<std::int16_t>& pcm, std::size_t frames, std::vector<std::string>& problems) {
  for (int ch = 0; ch < 2; ++ch) {
    std::vector<double> steps;
    steps.reserve(frames);
    for (std::size_t i = 1; i < frames; ++i)
      steps.push_back(std::fabs(sampleAt(pcm, i, ch) - sampleAt(pcm, i - 1, ch)));
    // With 44100 frames there are 44099 steps and the rank is 43658. nth_element puts only that
    // entry in its sorted place, which is cheaper than a full sort.
    const std::size_t rank = steps.size() * 99 / 100;
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(rank), steps.end());
    const double typical = steps[rank];
    const double seam = std::fabs(sampleAt(pcm, 0, ch) - sampleAt(pcm, frames - 1, ch));
    // The strict comparison lets a constant signal pass, where both values are zero.
    if (seam > typical)
      problems.push_back(describe(
          "loop seam jumps %.5f on channel %.0f, above the music's own 99th-percentile step %.5f", seam, ch, typical));
  }
}

}  // namespace

std::vector<std::string> findProblems(const Buffer& audio, const std::vector<std::int16_t>& pcm,
                                      const ClipRules& rules) {
  std::vector<std::string> problems;
  const std::size_t frames = audio.frames();
  if (frames == 0 || pcm.size() != frames * 2) return {"no audio"};

  // NaN makes every ordered comparison false, so it would slip through the threshold checks below.
  for (std::size_t i = 0; i < frames; ++i) {
    if (!std::isfinite(audio.left[i]) || !std::isfinite(audio.right[i])) return {"non-finite samples"};
  }

  const double seconds = audio.seconds();
  if (seconds < rules.minSeconds || seconds > rules.maxSeconds)
    problems.push_back(describe("length %.3f s outside %.3f..%.3f s", seconds, rules.minSeconds, rules.maxSeconds));

  const std::size_t atFullScale = static_cast<std::size_t>(
      std::count_if(pcm.begin(), pcm.end(), [](std::int16_t s) { return s >= 32767 || s <= -32767; }));
  if (audio.peak() > 1.0 || atFullScale > 0)
    problems.push_back(describe("clips: %.0f samples at full scale", static_cast<double>(atFullScale)));

  const double peak = audio.peak();
  if (std::fabs(gainToDb(peak) - gainToDb(rules.targetPeak)) > 0.5)
    problems.push_back(describe("peak %.2f dBFS, wanted %.2f dBFS", gainToDb(peak), gainToDb(rules.targetPeak)));

  double sumL = 0.0, sumR = 0.0, energy = 0.0;
  for (std::size_t i = 0; i < frames; ++i) {
    sumL += audio.left[i];
    sumR += audio.right[i];
    energy += audio.left[i] * audio.left[i] + audio.right[i] * audio.right[i];
  }
  // The energy covers both channels, hence twice the frame count.
  const double rms = std::sqrt(energy / (2.0 * static_cast<double>(frames)));
  if (gainToDb(rms) < -45.0) problems.push_back(describe("nearly silent: RMS %.1f dBFS", gainToDb(rms)));
  // Signed sums let a balanced wave cancel out; taking the worse channel keeps opposite offsets
  // from hiding each other.
  const double dc = std::max(std::fabs(sumL), std::fabs(sumR)) / static_cast<double>(frames);
  if (dc > 0.002) problems.push_back(describe("DC offset %.4f", dc));

  if (rules.loopUnitFrames > 0) {
    if (frames % rules.loopUnitFrames != 0)
      problems.push_back(describe("loop of %.0f frames is not a whole number of %.0f-frame bars",
                                  static_cast<double>(frames), static_cast<double>(rules.loopUnitFrames)));
    checkSeam(pcm, frames, problems);
  } else {
    // A one-shot starts and ends at rest, so it cannot click in or out.
    constexpr double kRest = 1.0 / 1024.0;
    // The limit equals 32 PCM steps (32 / 32768), so one end sample of 33 on either channel fails.
    bool atRest = true;
    for (int ch = 0; ch < 2; ++ch)
      atRest = atRest && std::fabs(sampleAt(pcm, 0, ch)) <= kRest && std::fabs(sampleAt(pcm, frames - 1, ch)) <= kRest;
    if (!atRest) problems.push_back("does not start and end at rest (would click)");
  }
  return problems;
}

}  // namespace sfxgen
