// Small synthesis toolkit for the build-time sound generator: oscillators, envelopes,
// filters and effects, all in double precision and free of any hidden randomness so a
// build writes the same bytes every time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfxgen {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

std::size_t secondsToSamples(double seconds);
double midiToHz(double note);
double dbToGain(double db);
double gainToDb(double gain);

// Seeded generator with a fixed algorithm (std distributions differ between libraries).
class Rng {
 public:
  explicit Rng(std::uint64_t seed);
  std::uint64_t next();
  double uniform();                    // [0, 1)
  double range(double lo, double hi);  // [lo, hi)
  double bipolar() { return range(-1.0, 1.0); }

 private:
  std::uint64_t state_;
};

struct Stereo {
  double left = 0.0;
  double right = 0.0;
};

// Equal-power pan; pan in [-1, 1], 0 is centre.
Stereo panGains(double pan);

class Buffer {
 public:
  explicit Buffer(std::size_t frames = 0) : left(frames, 0.0), right(frames, 0.0) {}
  static Buffer ofSeconds(double seconds) { return Buffer(secondsToSamples(seconds)); }

  std::size_t frames() const { return left.size(); }
  double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
  // Adds one sample at `frame`, ignoring frames past the end so voices may overrun.
  void add(std::size_t frame, double l, double r) {
    if (frame < left.size()) {
      left[frame] += l;
      right[frame] += r;
    }
  }
  void addPanned(std::size_t frame, double value, Stereo gains) { add(frame, value * gains.left, value * gains.right); }
  // Mixes `other` into this buffer starting at `offset`, scaled by `gain`.
  void mix(const Buffer& other, std::size_t offset = 0, double gain = 1.0);
  double peak() const;

  std::vector<double> left;
  std::vector<double> right;
};

// ---- Envelopes --------------------------------------------------------------------

// Linear attack, exponential-feeling decay to `sustain`, held until `gateOff`, then a
// release; returns 0 before 0 and after gateOff + release.
struct Adsr {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.7;
  double release = 0.1;
  double at(double t, double gateOff) const;
};

// Exponential decay with time constant `tau`, after a short linear attack so it never
// starts with a step.
double percussive(double t, double attack, double tau);

// Fades that keep a clip from starting or ending with a step.
void fadeIn(Buffer& buffer, double seconds);
void fadeOut(Buffer& buffer, double seconds);

// ---- Oscillators ------------------------------------------------------------------

// Phase accumulator; advances by frequency each sample so glides stay continuous.
class Phase {
 public:
  explicit Phase(double start = 0.0) : phase_(start) {}
  double advance(double hz);  // returns the phase in [0, 1) before advancing
  double value() const { return phase_; }

 private:
  double phase_;
};

double sine(double phase01);
// Band-limited saw and square by polyBLEP; `increment` is hz / sample rate.
double sawBlep(double phase01, double increment);
double squareBlep(double phase01, double increment);

// ---- Filters ----------------------------------------------------------------------

// Topology-preserving state-variable filter: stable while its cutoff is swept.
class Svf {
 public:
  struct Out {
    double low, band, high;
  };
  Out process(double input, double cutoffHz, double q);
  double low(double input, double cutoffHz, double q) { return process(input, cutoffHz, q).low; }
  double band(double input, double cutoffHz, double q) { return process(input, cutoffHz, q).band; }
  double high(double input, double cutoffHz, double q) { return process(input, cutoffHz, q).high; }

 private:
  double ic1_ = 0.0;
  double ic2_ = 0.0;
};

class OnePole {
 public:
  explicit OnePole(double initial = 0.0) : state_(initial) {}
  double lowpass(double input, double cutoffHz);
  double highpass(double input, double cutoffHz) { return input - lowpass(input, cutoffHz); }

 private:
  double state_;
};

// Removes DC and sub-audio rumble from both channels (gentle 20 Hz high-pass).
void removeDc(Buffer& buffer);

// ---- Effects ----------------------------------------------------------------------

// Plate-like stereo reverb in the classic comb/allpass layout; tunings are for 44.1 kHz.
class Reverb {
 public:
  Reverb(double roomSize, double damping, double preDelaySeconds = 0.0);
  Stereo process(double left, double right);

 private:
  struct Comb {
    std::vector<double> line;
    std::size_t pos = 0;
    double store = 0.0;
    double run(double input, double feedback, double damp);
  };
  struct Allpass {
    std::vector<double> line;
    std::size_t pos = 0;
    double run(double input);
  };
  std::vector<Comb> combsL_, combsR_;
  std::vector<Allpass> allpassL_, allpassR_;
  std::vector<double> preL_, preR_;
  std::size_t prePos_ = 0;
  double feedback_;
  double damp_;
};

// Ping-pong echo with a darkening feedback path.
class PingPongDelay {
 public:
  PingPongDelay(double delaySeconds, double feedback, double toneHz);
  Stereo process(double left, double right);

 private:
  std::vector<double> lineL_, lineR_;
  std::size_t pos_ = 0;
  double feedback_;
  double toneHz_;
  OnePole toneL_, toneR_;
};

// Adds `wet` of the reverb of `buffer` to itself; the buffer should already carry
// room for the tail.
void addReverb(Buffer& buffer, double wet, double roomSize, double damping, double preDelaySeconds = 0.0);
void addDelay(Buffer& buffer, double wet, double delaySeconds, double feedback, double toneHz);

// Scales the buffer so its absolute peak equals `targetPeak` (linear); returns the gain.
double normalise(Buffer& buffer, double targetPeak);

}  // namespace sfxgen
