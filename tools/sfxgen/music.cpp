// The background loops: the menu's 16 bars of light lounge-pop in F major at 126 BPM, the
// dress-up screen's 8 easy bars at 120 BPM, and the judging's 8 driving bars in D minor at 147.
//
// Seamless looping is built in rather than patched afterwards: every note is written
// into the loop modulo its length, so releases that run past the end land at the start;
// time-based effects run over the loop twice and only the second pass is kept, so the
// echo and reverb at the start are those of the loop's own ending; and every LFO makes a
// whole number of cycles per loop.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "clips.h"

namespace sfxgen {

namespace {

// The beat grid of the loop being rendered. Every tempo used gives a whole number of frames per
// beat, so bars land on frames; the renderer is single-threaded and sets this once per track.
struct Grid {
  std::size_t framesPerBeat = 0;
  std::size_t framesPerStep = 0;
  std::size_t framesPerBar = 0;
  std::size_t bars = 0;
  std::size_t loopFrames = 0;
  double stepSeconds = 0;
  double beatHz = 0;
};
Grid g;
constexpr std::size_t kStepsPerBar = 16;

void setGrid(int bpm, std::size_t bars) {
  g.framesPerBeat = static_cast<std::size_t>(kSampleRate * 60 / bpm);
  g.framesPerStep = g.framesPerBeat / 4;
  g.framesPerBar = g.framesPerBeat * 4;
  g.bars = bars;
  g.loopFrames = g.framesPerBar * bars;
  g.stepSeconds = static_cast<double>(g.framesPerStep) / kSampleRate;
  g.beatHz = bpm / 60.0;
}

double timeOf(std::size_t frame) { return static_cast<double>(frame) / kSampleRate; }

// A bus the length of the loop that wraps whatever is written past its end.
struct LoopBus {
  Buffer audio{g.loopFrames};
  void add(std::size_t frame, double l, double r) {
    const std::size_t at = frame % g.loopFrames;
    audio.left[at] += l;
    audio.right[at] += r;
  }
};

struct Buses {
  LoopBus dry;
  LoopBus reverbSend;
  LoopBus delaySend;
  void add(std::size_t frame, double l, double r, double reverb, double delay = 0.0) {
    dry.add(frame, l, r);
    reverbSend.add(frame, l * reverb, r * reverb);
    if (delay > 0.0) delaySend.add(frame, l * delay, r * delay);
  }
};

std::size_t stepFrame(std::size_t bar, double step) {
  return bar * g.framesPerBar + static_cast<std::size_t>(std::llround(step * static_cast<double>(g.framesPerStep)));
}

// ---- Harmony ----------------------------------------------------------------------

struct Chord {
  int bassRoot;
  std::vector<int> voicing;
};

const Chord kFmaj7{41, {53, 57, 60, 64}};
const Chord kDm7{38, {53, 57, 60, 62}};
const Chord kGm7{43, {55, 58, 62, 65}};
const Chord kC7{36, {52, 55, 58, 60}};
const Chord kBbmaj7{34, {53, 57, 58, 62}};
const Chord kAm7{45, {55, 57, 60, 64}};
const Chord kC7sus{36, {53, 55, 58, 60}};
const Chord kA7{45, {55, 57, 61, 64}};
const Chord kDm9{38, {53, 57, 60, 64}};

const Chord* const kProgression[] = {&kFmaj7,  &kDm7, &kGm7, &kC7,  &kFmaj7, &kDm7, &kGm7,    &kC7,
                                     &kBbmaj7, &kC7,  &kAm7, &kDm7, &kGm7,   &kC7,  &kBbmaj7, &kC7sus};

// ---- Drums ------------------------------------------------------------------------

void kick(Buses& b, std::size_t at, double gain) {
  Phase osc;
  for (std::size_t i = 0; i < secondsToSamples(0.35); ++i) {
    const double t = timeOf(i);
    const double hz = 48.0 + 115.0 * std::exp(-t / 0.028);
    const double v = gain * std::tanh(1.3 * sine(osc.advance(hz))) * percussive(t, 0.0015, 0.11);
    b.add(at + i, v, v, 0.05);
  }
}

void snap(Buses& b, Rng& rng, std::size_t at, double gain) {
  Svf body, air;
  for (std::size_t i = 0; i < secondsToSamples(0.25); ++i) {
    const double t = timeOf(i);
    // Three tight bursts then a short tail: the smear of a snap or a small clap.
    double env = 0.0;
    for (double burst : {0.0, 0.007, 0.014}) env = std::max(env, percussive(t - burst, 0.0008, 0.006));
    env = std::max(env, 0.55 * percussive(t - 0.014, 0.001, 0.05));
    const double n = rng.bipolar();
    const double v = gain * env * (body.band(n, 1700.0, 1.4) + 0.3 * air.high(n, 6000.0, 0.7));
    b.add(at + i, v * 0.92, v, 0.2);
  }
}

void hat(Buses& b, Rng& rng, std::size_t at, double gain, double tau, double pan) {
  Svf hp, shine;
  const Stereo pg = panGains(pan);
  for (std::size_t i = 0; i < secondsToSamples(tau * 7.0); ++i) {
    const double t = timeOf(i);
    const double n = rng.bipolar();
    const double v = gain * percussive(t, 0.0006, tau) * (hp.high(n, 8000.0, 0.8) + 0.6 * shine.band(n, 11000.0, 2.0));
    b.add(at + i, v * pg.left, v * pg.right, 0.12);
  }
}

// ---- Pitched voices ---------------------------------------------------------------

void bassNote(Buses& b, std::size_t at, int midi, double steps, double gain) {
  const double hz = midiToHz(midi);
  const double gate = steps * g.stepSeconds - 0.02;
  const Adsr env{0.004, 0.18, 0.65, 0.05};
  Phase osc;
  Svf filter;
  for (std::size_t i = 0; i < secondsToSamples(gate + 0.06); ++i) {
    const double t = timeOf(i);
    const double p = osc.advance(hz);
    const double cutoff = 220.0 + 1100.0 * std::exp(-t / 0.07);
    const double tone = sine(p) + 0.45 * filter.low(sawBlep(p, hz / kSampleRate), cutoff, 1.1);
    const double v = gain * std::tanh(1.4 * tone) * env.at(t, gate);
    b.add(at + i, v, v, 0.04);
  }
}

// Electric-piano-like FM voice with a slow auto-pan tied to the beat.
void keysNote(Buses& b, std::size_t at, int midi, double steps, double gain) {
  const double hz = midiToHz(midi);
  const double detune = std::pow(2.0, 3.0 / 1200.0);
  const double gate = steps * g.stepSeconds - 0.03;
  const Adsr env{0.003, 0.7, 0.35, 0.14};
  for (std::size_t i = 0; i < secondsToSamples(gate + 0.15); ++i) {
    const double t = timeOf(i);
    const double index = 0.25 + 1.3 * std::exp(-t / 0.22);
    const double l = std::sin(kTwoPi * hz * t + index * std::sin(kTwoPi * hz * t));
    const double r = std::sin(kTwoPi * hz * detune * t + index * std::sin(kTwoPi * hz * detune * t));
    const double bark = 0.12 * std::exp(-t / 0.05) * std::sin(kTwoPi * 7.0 * hz * t);
    const double a = gain * env.at(t, gate);
    // One full pan cycle every two beats: 32 whole cycles per loop.
    const double loopTime = timeOf((at + i) % g.loopFrames);
    const double pan = 0.35 * std::sin(kTwoPi * (g.beatHz / 2.0) * loopTime);
    const Stereo pg = panGains(pan);
    b.add(at + i, a * (l + bark) * pg.left, a * (r + bark) * pg.right, 0.25);
  }
}

// Soft detuned-saw pad that glues the chords together.
void padChord(Buses& b, std::size_t at, const Chord& chord, double gain) {
  const double gate = static_cast<double>(g.framesPerBar) / kSampleRate - 0.08;
  const Adsr env{0.3, 0.4, 0.8, 0.45};
  for (std::size_t n = 0; n < chord.voicing.size(); ++n) {
    for (double cents : {-7.0, 7.0}) {
      const double hz = midiToHz(chord.voicing[n] + cents / 100.0);
      Phase osc(0.23 * static_cast<double>(n) + (cents > 0 ? 0.5 : 0.0));
      Svf filter;
      const Stereo pg = panGains(cents > 0 ? 0.45 : -0.45);
      for (std::size_t i = 0; i < secondsToSamples(gate + 0.46); ++i) {
        const double t = timeOf(i);
        const double v = gain * filter.low(sawBlep(osc.advance(hz), hz / kSampleRate), 1000.0, 0.7) * env.at(t, gate);
        b.add(at + i, v * pg.left, v * pg.right, 0.5);
      }
    }
  }
}

// Bell-pluck lead: a bright, quickly fading FM attack over a rounder ring, plus a faint
// octave partial for the bell shimmer.
void leadNote(Buses& b, std::size_t at, int midi, double steps, double gain) {
  const double hz = midiToHz(midi);
  const double gate = steps * g.stepSeconds - 0.02;
  const Stereo pg = panGains(0.12);
  for (std::size_t i = 0; i < secondsToSamples(gate + 0.12); ++i) {
    const double t = timeOf(i);
    const double pm = 1.6 * std::exp(-t / 0.035) * std::sin(kTwoPi * 3.0 * hz * t) +
                      0.5 * std::exp(-t / 0.3) * std::sin(kTwoPi * hz * t);
    const double ring = std::sin(kTwoPi * hz * t + pm) + 0.18 * std::exp(-t / 0.15) * std::sin(kTwoPi * 2.0 * hz * t);
    double env = percussive(t, 0.003, 0.4);
    if (t > gate) env *= std::max(0.0, 1.0 - (t - gate) / 0.12);
    const double v = gain * ring * env;
    b.add(at + i, v * pg.left, v * pg.right, 0.3, 0.45);
  }
}

struct MelodyNote {
  std::size_t bar;
  double step;
  int midi;
  double steps;
};

// Phrases answer each other: A over I-vi-ii-V twice, B climbs through IV and lands on the
// suspended dominant that leads back to the top.
const MelodyNote kMelody[] = {
    {0, 0, 72, 2},   {0, 2, 69, 2},  {0, 4, 72, 2},   {0, 6, 76, 4},  {0, 10, 74, 2},  {0, 12, 72, 4},  {1, 2, 74, 2},
    {1, 4, 72, 2},   {1, 6, 69, 6},  {2, 0, 70, 2},   {2, 2, 74, 2},  {2, 4, 77, 4},   {2, 8, 74, 2},   {2, 10, 70, 2},
    {2, 12, 74, 4},  {3, 0, 72, 6},  {3, 6, 70, 2},   {3, 8, 67, 4},  {4, 0, 72, 2},   {4, 2, 69, 2},   {4, 4, 72, 2},
    {4, 6, 77, 2},   {4, 8, 76, 4},  {4, 12, 72, 4},  {5, 0, 74, 2},  {5, 2, 77, 2},   {5, 4, 81, 4},   {5, 8, 79, 2},
    {5, 10, 77, 2},  {5, 12, 74, 4}, {6, 0, 70, 2},   {6, 2, 74, 2},  {6, 4, 79, 4},   {6, 8, 77, 2},   {6, 10, 76, 2},
    {6, 12, 74, 4},  {7, 0, 72, 2},  {7, 2, 76, 2},   {7, 4, 79, 2},  {7, 6, 82, 4},   {7, 10, 81, 2},  {7, 12, 79, 4},
    {8, 0, 77, 4},   {8, 4, 74, 2},  {8, 6, 77, 2},   {8, 8, 81, 6},  {9, 0, 79, 4},   {9, 4, 76, 2},   {9, 6, 72, 2},
    {9, 8, 76, 2},   {9, 10, 79, 6}, {10, 0, 76, 4},  {10, 4, 72, 2}, {10, 6, 76, 2},  {10, 8, 79, 6},  {11, 0, 77, 2},
    {11, 2, 76, 2},  {11, 4, 74, 2}, {11, 6, 72, 2},  {11, 8, 69, 8}, {12, 0, 70, 2},  {12, 2, 74, 2},  {12, 4, 77, 2},
    {12, 6, 81, 2},  {12, 8, 79, 4}, {12, 12, 77, 4}, {13, 0, 76, 4}, {13, 4, 74, 2},  {13, 6, 72, 2},  {13, 8, 70, 4},
    {13, 12, 72, 4}, {14, 0, 74, 2}, {14, 2, 77, 2},  {14, 4, 81, 6}, {14, 10, 79, 2}, {14, 12, 77, 4}, {15, 0, 79, 6},
    {15, 6, 77, 2},  {15, 8, 76, 4},
};

struct Hit {
  double step;
  double steps;
};

const Hit kBassPattern[] = {{0, 5}, {6, 2}, {8, 3}, {11, 2}, {14, 2}};
const int kBassIntervals[] = {0, 0, 7, 0, 12};
const Hit kKeysPattern[] = {{0, 6}, {7, 3}, {10, 6}};

void writeScore(Buses& b) {
  Rng rng(0x10B5);
  for (std::size_t bar = 0; bar < g.bars; ++bar) {
    const Chord& chord = *kProgression[bar];

    for (double step : {0.0, 8.0}) kick(b, stepFrame(bar, step), 0.85);
    if (bar % 4 == 3) kick(b, stepFrame(bar, 14), 0.55);
    for (double step : {4.0, 12.0}) snap(b, rng, stepFrame(bar, step), 0.42);
    for (std::size_t s = 0; s < kStepsPerBar; ++s) {
      const bool offbeat = s % 4 == 2;
      // A touch of swing on the in-between sixteenths keeps the groove loose.
      const double when = static_cast<double>(s) + (s % 2 == 1 ? 0.12 : 0.0);
      const bool open = offbeat && s == 14 && bar % 2 == 1;
      const double gain = (offbeat ? 0.16 : 0.07) * rng.range(0.85, 1.0);
      hat(b, rng, stepFrame(bar, when), gain, open ? 0.09 : 0.018, 0.25);
    }

    for (std::size_t h = 0; h < std::size(kBassPattern); ++h)
      bassNote(b, stepFrame(bar, kBassPattern[h].step), chord.bassRoot + kBassIntervals[h], kBassPattern[h].steps,
               h == 0 ? 0.55 : 0.45);

    for (const Hit& h : kKeysPattern)
      for (int note : chord.voicing) keysNote(b, stepFrame(bar, h.step), note, h.steps, h.step == 0 ? 0.085 : 0.065);

    padChord(b, stepFrame(bar, 0), chord, 0.028);
  }
  for (const MelodyNote& n : kMelody) {
    const bool strong = static_cast<int>(n.step) % 4 == 0;
    leadNote(b, stepFrame(n.bar, n.step), n.midi, n.steps, strong ? 0.3 : 0.25);
  }
}

// Runs the send effects over the loop twice, keeping the second pass, so the tails at
// the start are the ones the loop's own ending leaves behind.
Buffer mixDown(const Buses& b) {
  Buffer out(g.loopFrames);
  Reverb reverb(0.72, 0.45, 0.02);
  PingPongDelay echo(3.0 * g.stepSeconds, 0.35, 3500.0);  // dotted eighth
  OnePole dcL, dcR;
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < g.loopFrames; ++i) {
      const Stereo e = echo.process(b.delaySend.audio.left[i], b.delaySend.audio.right[i]);
      const Stereo r =
          reverb.process(b.reverbSend.audio.left[i] + 0.3 * e.left, b.reverbSend.audio.right[i] + 0.3 * e.right);
      const double l = b.dry.audio.left[i] + 0.55 * e.left + 0.9 * r.left;
      const double rr = b.dry.audio.right[i] + 0.55 * e.right + 0.9 * r.right;
      out.left[i] = dcL.highpass(l, 20.0);
      out.right[i] = dcR.highpass(rr, 20.0);
    }
  }
  return out;
}

// ---- The dress-up screen: browsing a wardrobe. No snare, a soft kick on the one, offbeat
// hats, the keys on the offbeats and a few bell notes that leave room for the effects.

const Chord* const kDressUpProgression[] = {&kFmaj7, &kAm7, &kBbmaj7, &kC7sus, &kFmaj7, &kDm7, &kGm7, &kC7};

const MelodyNote kDressUpMelody[] = {
    {0, 4, 76, 2},  {0, 8, 77, 2}, {0, 12, 79, 4}, {1, 8, 76, 6},  {2, 4, 74, 2},  {2, 8, 77, 2},
    {2, 12, 81, 4}, {3, 8, 79, 6}, {4, 4, 76, 2},  {4, 8, 77, 2},  {4, 12, 79, 4}, {5, 6, 81, 4},
    {5, 10, 77, 2}, {6, 4, 74, 2}, {6, 8, 77, 2},  {6, 12, 74, 4}, {7, 4, 72, 8},
};

void writeDressUpScore(Buses& b) {
  Rng rng(0xD2E5);
  for (std::size_t bar = 0; bar < g.bars; ++bar) {
    const Chord& chord = *kDressUpProgression[bar];
    kick(b, stepFrame(bar, 0), 0.6);
    if (bar % 2 == 1) kick(b, stepFrame(bar, 10), 0.4);
    for (std::size_t s = 2; s < kStepsPerBar; s += 4)
      hat(b, rng, stepFrame(bar, static_cast<double>(s)), 0.12 * rng.range(0.85, 1.0), 0.03, -0.2);
    bassNote(b, stepFrame(bar, 0), chord.bassRoot, 6, 0.5);
    bassNote(b, stepFrame(bar, 8), chord.bassRoot + 7, 4, 0.4);
    for (double step : {2.0, 6.0, 10.0, 14.0})
      for (int note : chord.voicing) keysNote(b, stepFrame(bar, step), note, 2, 0.06);
    padChord(b, stepFrame(bar, 0), chord, 0.034);
  }
  for (const MelodyNote& n : kDressUpMelody) leadNote(b, stepFrame(n.bar, n.step), n.midi, n.steps, 0.24);
}

// ---- The judging: the count under way. Four on the floor, snaps on two and four, busy hats,
// pulsing eighth-note bass and a repeated rising figure over D minor.

const Chord* const kJudgingProgression[] = {&kDm9, &kBbmaj7, &kGm7, &kA7, &kDm9, &kBbmaj7, &kGm7, &kA7};

void writeJudgingScore(Buses& b) {
  Rng rng(0x3D6E);
  static constexpr int kFigure[] = {0, 3, 7, 10};  // up through the chord from its third voice
  for (std::size_t bar = 0; bar < g.bars; ++bar) {
    const Chord& chord = *kJudgingProgression[bar];
    for (double step : {0.0, 4.0, 8.0, 12.0}) kick(b, stepFrame(bar, step), 0.8);
    for (double step : {4.0, 12.0}) snap(b, rng, stepFrame(bar, step), 0.4);
    for (std::size_t s = 0; s < kStepsPerBar; ++s)
      hat(b, rng, stepFrame(bar, static_cast<double>(s)), (s % 2 == 0 ? 0.1 : 0.06) * rng.range(0.85, 1.0),
          s % 4 == 2 ? 0.05 : 0.016, 0.25);
    for (std::size_t e = 0; e < 8; ++e)
      bassNote(b, stepFrame(bar, static_cast<double>(e * 2)), chord.bassRoot + (e % 4 == 3 ? 12 : 0), 1.6,
               e % 2 == 0 ? 0.5 : 0.38);
    for (int note : chord.voicing) keysNote(b, stepFrame(bar, 0), note, 3, 0.07);
    padChord(b, stepFrame(bar, 0), chord, 0.026);
    const int root = chord.voicing[1] + 12;
    for (std::size_t n = 0; n < 4; ++n)
      leadNote(b, stepFrame(bar, 8.0 + 2.0 * static_cast<double>(n)), root + kFigure[n] - (kFigure[n] > 7 ? 12 : 0),
               1.5, 0.2 + 0.02 * static_cast<double>(n));
  }
}

MusicLoop finish(const Buses& buses, double targetPeak) {
  MusicLoop loop{mixDown(buses), g.framesPerBar};
  normalise(loop.audio, targetPeak);
  return loop;
}

}  // namespace

MusicLoop renderMenuMusic(double targetPeak) {
  setGrid(126, 16);
  Buses buses;
  writeScore(buses);
  return finish(buses, targetPeak);
}

MusicLoop renderDressUpMusic(double targetPeak) {
  setGrid(120, 8);
  Buses buses;
  writeDressUpScore(buses);
  return finish(buses, targetPeak);
}

MusicLoop renderJudgingMusic(double targetPeak) {
  setGrid(147, 8);
  Buses buses;
  writeJudgingScore(buses);
  return finish(buses, targetPeak);
}

}  // namespace sfxgen
