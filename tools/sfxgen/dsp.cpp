/*
 * Implements the sample-level maths of the generator: unit conversions, seeded noise, envelopes,
 * oscillators, filters and in-place buffer effects. Oscillators, filters and delay lines keep
 * their state in objects that move on one sample per call, so each signal needs its own object,
 * called once per frame in time order. The buffer effects build fresh processors on each call, so
 * no state carries from one clip to the next.
 */
#include "dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sfxgen {

// Rounds to the nearest frame, so 0.0015 s (66.15 frames) gives 66; zero and negative times give
// 0.
std::size_t secondsToSamples(double seconds) {
  return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

// Fractional notes are valid, which is how detuning and bends work: 69 gives 440 Hz and 81 gives
// 880 Hz.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
// Silence has no finite level in decibels, so -200 stands in and keeps comparisons and messages
// finite.
double gainToDb(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : -200.0; }

// splitmix64: tiny, well mixed, and the same on every platform.
Rng::Rng(std::uint64_t seed) : state_(seed) {}

// Only the addition changes the state; the mixing works on a copy. Changing any constant or the
// number of draws changes the noise in the clips.
std::uint64_t Rng::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
// never rounds up to 1.
double Rng::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

// Maps pan to a quarter circle: -1 gives (1, 0) and 0 gives about 0.707 on both sides. The squares
// always sum to 1, which keeps the power constant.
Stereo panGains(double pan) {
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
  return {std::cos(angle), std::sin(angle)};
}

void Buffer::mix(const Buffer& other, std::size_t offset, double gain) {
  for (std::size_t i = 0; i < other.frames() && offset + i < frames(); ++i) {
    left[offset + i] += other.left[i] * gain;
    right[offset + i] += other.right[i] * gain;
  }
}

double Buffer::peak() const {
  double p = 0.0;
  for (std::size_t i = 0; i < frames(); ++i) p = std::max({p, std::fabs(left[i]), std::fabs(right[i])});
  return p;
}

// ---- Envelopes --------------------------------------------------------------------

namespace {
// Exponential-shaped ramp from 1 to 0 over x in [0, 1] that lands exactly on 0.
double expFall(double x) {
  // A plain exp(-5x) would still be at about 0.0067 when x is 1; subtracting that floor and
  // rescaling makes the ends exactly 1 and 0.
  constexpr double kCurve = 5.0;
  const double floor = std::exp(-kCurve);
  return (std::exp(-kCurve * std::clamp(x, 0.0, 1.0)) - floor) / (1.0 - floor);
}
}  // namespace

// The release starts from whatever level the note had at gateOff, so an early release does not
// jump: with a 0.1 s attack and gateOff at 0.05 it falls from 0.5. A stage of zero length is
// skipped by its comparison, so nothing divides by zero.
double Adsr::at(double t, double gateOff) const {
  auto held = [this](double time) {
    if (time < attack) return time / attack;
    if (time < attack + decay) return sustain + (1.0 - sustain) * expFall((time - attack) / decay);
    return sustain;
  };
  if (t < 0.0) return 0.0;
  if (t < gateOff) return held(t);
  if (t >= gateOff + release) return 0.0;
  return held(gateOff) * expFall((t - gateOff) / release);
}

double percussive(double t, double attack, double tau) {
  if (t < 0.0) return 0.0;
  // A quarter sine reaches 1 with a flat slope and meets the decay there; a zero attack goes
  // straight to the decay.
  if (t < attack) return std::sin(0.5 * kPi * t / attack);
  return std::exp(-(t - attack) / tau);
}

void fadeIn(Buffer& buffer, double seconds) {
  // A fade longer than the buffer is shortened to fit. If n is 0 the loop does not run, so the
  // division is never reached.
  const std::size_t n = std::min(buffer.frames(), secondsToSamples(seconds));
  for (std::size_t i = 0; i < n; ++i) {
    const double g = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(n));
    buffer.left[i] *= g;
    buffer.right[i] *= g;
  }
}

void fadeOut(Buffer& buffer, double seconds) {
  const std::size_t n = std::min(buffer.frames(), secondsToSamples(seconds));
  const std::size_t start = buffer.frames() - n;
  for (std::size_t i = 0; i < n; ++i) {
    // Reaches exactly zero on the last frame.
    const double x = static_cast<double>(i + 1) / static_cast<double>(n);
    // For n = 4 the gains are about 0.854, 0.5, 0.146 and 0.
    const double g = 0.5 + 0.5 * std::cos(kPi * x);
    buffer.left[start + i] *= g;
    buffer.right[start + i] *= g;
  }
}

// ---- Oscillators ------------------------------------------------------------------

double Phase::advance(double hz) {
  const double current = phase_;
  phase_ += hz / kSampleRate;
  // Subtracting the floor wraps steps of more than one cycle and negative frequencies too, which a
  // single subtraction of 1 would not.
  phase_ -= std::floor(phase_);
  return current;
}

double sine(double phase01) { return std::sin(kTwoPi * phase01); }

namespace {
// Smooths a jump at phase 0 over one sample on each side, where dt is the phase step per sample.
// The correction runs from 0 up to 1 just before the wrap, restarts at -1 and returns to 0 at t =
// dt.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

// The saw drops at the wrap, so the correction is subtracted: at phase 0 the result is -1 + 1 = 0,
// the middle of the jump.
double sawBlep(double phase01, double increment) { return 2.0 * phase01 - 1.0 - polyBlep(phase01, increment); }

double squareBlep(double phase01, double increment) {
  // Shifts the phase by half a cycle so that the falling edge also sits at 0, where polyBlep
  // expects a jump. The rising edge adds its correction and the falling one subtracts it.
  double second = phase01 + 0.5;
  second -= std::floor(second);
  return (phase01 < 0.5 ? 1.0 : -1.0) + polyBlep(phase01, increment) - polyBlep(second, increment);
}

// ---- Filters ----------------------------------------------------------------------

Svf::Out Svf::process(double input, double cutoffHz, double q) {
  // The tangent below grows without limit towards half the sample rate, so the cutoff stops at
  // 19845 Hz.
  const double fc = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
  const double g = std::tan(kPi * fc / kSampleRate);
  const double k = 1.0 / std::max(q, 0.05);
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = input - ic2_;
  const double v1 = a1 * ic1_ + a2 * v3;
  const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  // Both outputs must be computed before either state changes, since v2 reads the old ic1_. The
  // band output is not levelled for q: its gain at the cutoff equals q.
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  return {v2, v1, input - k * v1 - v2};
}

double OnePole::lowpass(double input, double cutoffHz) {
  // The fraction of the gap closed per sample, about 0.0028 at 20 Hz. highpass() goes through here
  // as well, so calling both for one sample would advance the state twice.
  const double a = 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
  state_ += a * (input - state_);
  return state_;
}

void removeDc(Buffer& buffer) {
  // The filters start at 0, so a constant offset passes at first and dies away with a time
  // constant of about 8 ms.
  OnePole l, r;
  for (std::size_t i = 0; i < buffer.frames(); ++i) {
    buffer.left[i] = l.highpass(buffer.left[i], 20.0);
    buffer.right[i] = r.highpass(buffer.right[i], 20.0);
  }
}

// ---- Effects ----------------------------------------------------------------------

namespace {
constexpr std::array<std::size_t, 8> kCombTunings{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllpassTunings{556, 441, 341, 225};
// Lengthens each right-hand line, 1116 becoming 1139 for example, so the two sides echo at
// different times although they share one input.
constexpr std::size_t kStereoSpread = 23;
// At the highest feedback, 0.98, a comb builds a steady input up 50 times, and eight of them are
// summed, so the input is scaled down first.
constexpr double kReverbInputGain = 0.015;
constexpr double kReverbOutputGain = 3.0;
}  // namespace

double Reverb::Comb::run(double input, double feedback, double damp) {
  const double out = line[pos];
  // A lowpass inside the loop: each pass loses more treble, so high frequencies fade sooner. With
  // damp at 0 the output is fed back unchanged.
  store = out * (1.0 - damp) + store * damp;
  line[pos] = input + store * feedback;
  pos = (pos + 1) % line.size();
  return out;
}

double Reverb::Allpass::run(double input) {
  const double buffered = line[pos];
  // A single 1 comes out as -1 at once, then 1 after one line length and 0.5 after two, which
  // thickens the echoes from the combs.
  line[pos] = input + buffered * 0.5;
  pos = (pos + 1) % line.size();
  return buffered - input;
}

Reverb::Reverb(double roomSize, double damping, double preDelaySeconds)
    : preL_(std::max<std::size_t>(1, secondsToSamples(preDelaySeconds)), 0.0),
      preR_(preL_.size(), 0.0),
      feedback_(0.7 + 0.28 * std::clamp(roomSize, 0.0, 1.0)),
      damp_(0.4 * std::clamp(damping, 0.0, 1.0)) {
  for (std::size_t tuning : kCombTunings) {
    combsL_.push_back({std::vector<double>(tuning, 0.0)});
    combsR_.push_back({std::vector<double>(tuning + kStereoSpread, 0.0)});
  }
  for (std::size_t tuning : kAllpassTunings) {
    allpassL_.push_back({std::vector<double>(tuning, 0.0)});
    allpassR_.push_back({std::vector<double>(tuning + kStereoSpread, 0.0)});
  }
}

Stereo Reverb::process(double left, double right) {
  // A one-sample pre-delay line is a plain one-sample delay, which keeps the code uniform.
  const double delayedL = preL_[prePos_];
  const double delayedR = preR_[prePos_];
  preL_[prePos_] = left;
  preR_[prePos_] = right;
  prePos_ = (prePos_ + 1) % preL_.size();

  // Both sides are summed to mono. The combs run in parallel on that input, then the allpasses run
  // in series on their sum; only the wet signal is returned.
  const double input = (delayedL + delayedR) * kReverbInputGain;
  double outL = 0.0;
  double outR = 0.0;
  for (auto& comb : combsL_) outL += comb.run(input, feedback_, damp_);
  for (auto& comb : combsR_) outR += comb.run(input, feedback_, damp_);
  for (auto& ap : allpassL_) outL = ap.run(outL);
  for (auto& ap : allpassR_) outR = ap.run(outR);
  return {outL * kReverbOutputGain, outR * kReverbOutputGain};
}

PingPongDelay::PingPongDelay(double delaySeconds, double feedback, double toneHz)
    : lineL_(std::max<std::size_t>(1, secondsToSamples(delaySeconds)), 0.0),
      lineR_(lineL_.size(), 0.0),
      feedback_(feedback),
      toneHz_(toneHz) {}

Stereo PingPongDelay::process(double left, double right) {
  const double readL = lineL_[pos_];
  const double readR = lineR_[pos_];
  // Input enters the left line alone and each line feeds the other, so echoes alternate left,
  // right, left. The feedback is used as given and must stay below 1 for them to die away.
  lineL_[pos_] = 0.5 * (left + right) + toneL_.lowpass(readR, toneHz_) * feedback_;
  lineR_[pos_] = toneR_.lowpass(readL, toneHz_) * feedback_;
  pos_ = (pos_ + 1) % lineL_.size();
  return {readL, readR};
}

void addReverb(Buffer& buffer, double wet, double roomSize, double damping, double preDelaySeconds) {
  Reverb reverb(roomSize, damping, preDelaySeconds);
  for (std::size_t i = 0; i < buffer.frames(); ++i) {
    // The frame is read before the wet signal is added, so the effect never hears its own output.
    // The length stays the same, and a tail past the end is cut off.
    const Stereo out = reverb.process(buffer.left[i], buffer.right[i]);
    buffer.left[i] += wet * out.left;
    buffer.right[i] += wet * out.right;
  }
}

void addDelay(Buffer& buffer, double wet, double delaySeconds, double feedback, double toneHz) {
  PingPongDelay delay(delaySeconds, feedback, toneHz);
  for (std::size_t i = 0; i < buffer.frames(); ++i) {
    const Stereo out = delay.process(buffer.left[i], buffer.right[i]);
    buffer.left[i] += wet * out.left;
    buffer.right[i] += wet * out.right;
  }
}

double normalise(Buffer& buffer, double targetPeak) {
  const double peak = buffer.peak();
  // A silent buffer is left as it is, which avoids dividing by zero. Otherwise one gain serves
  // both channels and keeps their balance: a peak of 0.5 with a target of 0.9 gives 1.8.
  if (peak <= 0.0) return 1.0;
  const double gain = targetPeak / peak;
  for (std::size_t i = 0; i < buffer.frames(); ++i) {
    buffer.left[i] *= gain;
    buffer.right[i] *= gain;
  }
  return gain;
}

}  // namespace sfxgen
