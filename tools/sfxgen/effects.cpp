// Short interface and gameplay effects.
// Every random draw sits in its own statement: the order of draws inside one expression
// is up to the compiler, and the clips must come out the same from any of them.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "clips.h"

namespace sfxgen {

namespace {

double timeOf(std::size_t frame) { return static_cast<double>(frame) / kSampleRate; }

// Exponential glide from `from` to `to` with time constant `tau`.
double glide(double t, double from, double to, double tau) { return to + (from - to) * std::exp(-t / tau); }

struct Partial {
  double ratio;
  double gain;
  double tau;
};

// Struck-metal voice: a sum of decaying partials, the right channel slightly sharp so the
// pair beats gently and sounds wider than a single sine.
void addStrike(Buffer& out, double start, double hz, double gain, double pan, const Partial* partials,
               std::size_t count, double length, double detuneCents = 3.0) {
  const std::size_t first = secondsToSamples(start);
  const std::size_t n = secondsToSamples(length);
  const Stereo pg = panGains(pan);
  const double spread = std::pow(2.0, detuneCents / 1200.0);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = timeOf(i);
    double l = 0.0;
    double r = 0.0;
    for (std::size_t p = 0; p < count; ++p) {
      const double f = hz * partials[p].ratio;
      if (f * spread >= 0.45 * kSampleRate) continue;
      const double env = partials[p].gain * percussive(t, 0.0015, partials[p].tau);
      l += env * std::sin(kTwoPi * f * t);
      r += env * std::sin(kTwoPi * f * spread * t + 0.3);
    }
    out.add(first + i, gain * l * pg.left * 1.41421356, gain * r * pg.right * 1.41421356);
  }
}

// Two-operator FM bell: index falls from `index` towards a small residue, so the
// attack is bright and the ring is round.
void addFmBell(Buffer& out, double start, double hz, double gain, double pan, double tau, double modRatio, double index,
               double indexTau, double length) {
  const std::size_t first = secondsToSamples(start);
  const std::size_t n = secondsToSamples(length);
  const Stereo pg = panGains(pan);
  const double detune = std::pow(2.0, 2.0 / 1200.0);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = timeOf(i);
    const double amp = gain * percussive(t, 0.002, tau);
    const double idx = index * (0.15 + 0.85 * std::exp(-t / indexTau));
    const double modL = std::sin(kTwoPi * hz * modRatio * t);
    const double modR = std::sin(kTwoPi * hz * detune * modRatio * t);
    // A quiet fourth harmonic with a quick decay gives the glassy "ting" at the strike.
    const double ting = 0.18 * std::exp(-t / 0.09);
    const double l = std::sin(kTwoPi * hz * t + idx * modL) + ting * std::sin(kTwoPi * 4.0 * hz * t);
    const double r = std::sin(kTwoPi * hz * detune * t + idx * modR) + ting * std::sin(kTwoPi * 4.0 * hz * detune * t);
    out.add(first + i, amp * l * pg.left, amp * r * pg.right);
  }
}

}  // namespace

Buffer renderButtonClick() {
  Buffer out = Buffer::ofSeconds(0.08);
  Rng rng(0xB0771);
  Svf tickFilter;
  Phase pop, knock;
  for (std::size_t i = 0; i < out.frames(); ++i) {
    const double t = timeOf(i);
    // A pitch that drops fast reads as a soft "pop" rather than a beep.
    const double p = pop.advance(glide(t, 950.0, 360.0, 0.011));
    const double body = (sine(p) + 0.22 * sine(2.0 * p)) * percussive(t, 0.0012, 0.013);
    const double wood = 0.35 * sine(knock.advance(185.0)) * percussive(t, 0.002, 0.018);
    const double tick = 0.7 * tickFilter.band(rng.bipolar(), 3400.0, 1.3) * percussive(t, 0.0004, 0.0022);
    const double v = body + wood + tick;
    out.add(i, v, v);
  }
  addReverb(out, 0.12, 0.25, 0.6);
  return out;
}

Buffer renderPopUp() {
  Buffer out = Buffer::ofSeconds(0.22);
  struct Blip {
    double start, from, to, pan, gain;
  };
  const Blip blips[] = {{0.0, 340.0, 880.0, -0.25, 0.8}, {0.055, 520.0, 1380.0, 0.25, 1.0}};
  for (const Blip& b : blips) {
    const std::size_t first = secondsToSamples(b.start);
    const std::size_t n = secondsToSamples(0.12);
    const Stereo pg = panGains(b.pan);
    Phase carrier, mod;
    for (std::size_t i = 0; i < n; ++i) {
      const double t = timeOf(i);
      const double f = b.from * std::pow(b.to / b.from, 1.0 - std::exp(-t / 0.022));
      // Light FM at twice the pitch, fading out, makes the blip "wet" and bubbly.
      const double index = 0.9 * std::exp(-t / 0.03);
      const double m = sine(mod.advance(2.0 * f));
      const double c = carrier.advance(f);
      const double v = b.gain * std::sin(kTwoPi * c + index * m) * percussive(t, 0.003, 0.03);
      out.addPanned(first + i, v, pg);
    }
  }
  addDelay(out, 0.18, 0.065, 0.25, 3500.0);
  addReverb(out, 0.14, 0.35, 0.5);
  return out;
}

Buffer renderCoinsCollect() {
  // Played ten times a second while points count up: one clean strike with a short
  // ring, bright but with nothing harsh above the sparkle.
  Buffer out = Buffer::ofSeconds(0.12);
  const Partial partials[] = {
      {1.0, 1.0, 0.042}, {2.0, 0.32, 0.03}, {2.76, 0.28, 0.022}, {4.07, 0.14, 0.014}, {5.4, 0.08, 0.009}};
  addStrike(out, 0.0, midiToHz(88.0), 1.0, 0.0, partials, std::size(partials), 0.12, 4.0);
  Rng rng(0xC01);
  Svf air;
  for (std::size_t i = 0; i < secondsToSamples(0.01); ++i) {
    const double t = timeOf(i);
    const double v = 0.25 * air.high(rng.bipolar(), 7000.0, 0.7) * percussive(t, 0.0005, 0.0025);
    out.add(i, v, v);
  }
  addReverb(out, 0.1, 0.3, 0.4);
  return out;
}

Buffer renderVsCompetition() {
  Buffer out = Buffer::ofSeconds(1.1);
  constexpr double kHit = 0.38;
  Rng rng(0x5E5);

  // Rising whoosh into the hit.
  {
    Svf filterL, filterR;
    for (std::size_t i = 0; i < secondsToSamples(kHit + 0.01); ++i) {
      const double t = timeOf(i);
      const double x = t / kHit;
      const double centre = 300.0 * std::pow(5200.0 / 300.0, std::min(x, 1.0));
      const double env = 0.55 * x * x * (t < kHit ? 1.0 : std::max(0.0, 1.0 - (t - kHit) / 0.01));
      const double nl = rng.bipolar();
      const double nr = rng.bipolar();
      out.add(i, env * filterL.band(nl, centre, 2.2), env * filterR.band(nr, centre * 1.05, 2.2));
    }
  }

  const std::size_t hit = secondsToSamples(kHit);
  const std::size_t tail = out.frames() - hit;

  // Boom under the hit.
  {
    Phase boom;
    for (std::size_t i = 0; i < tail; ++i) {
      const double t = timeOf(i);
      const double v = 0.9 * sine(boom.advance(glide(t, 120.0, 44.0, 0.06))) * percussive(t, 0.003, 0.22);
      out.add(hit + i, v, v);
    }
  }

  // Brass-like stab: detuned saws that bend up into pitch, through a lowpass whose
  // envelope opens hard and closes, which is what makes a synth sound "blown".
  {
    const double notes[] = {50.0, 57.0, 62.0, 65.0, 69.0};
    const double pans[] = {0.0, -0.35, 0.35, -0.2, 0.2};
    const double detunes[] = {-0.08, 0.0, 0.08};
    const Adsr amp{0.008, 0.2, 0.45, 0.3};
    for (std::size_t v = 0; v < std::size(notes); ++v) {
      const Stereo pg = panGains(pans[v]);
      for (double detune : detunes) {
        Phase osc(0.17 * static_cast<double>(v) + detune);
        Svf filter;
        for (std::size_t i = 0; i < tail; ++i) {
          const double t = timeOf(i);
          const double bend = -0.45 * std::exp(-t / 0.03);
          const double hz = midiToHz(notes[v] + detune + bend);
          const double fenv = t < 0.015 ? t / 0.015 : 0.22 + 0.78 * std::exp(-(t - 0.015) / 0.14);
          const double s = filter.low(sawBlep(osc.advance(hz), hz / kSampleRate), 250.0 + 3600.0 * fenv, 0.9);
          out.addPanned(hit + i, 0.16 * s * amp.at(t, 0.32), pg);
        }
      }
    }
  }

  // Crash-like noise wash.
  {
    Svf hpL, hpR, lpL, lpR;
    for (std::size_t i = 0; i < tail; ++i) {
      const double t = timeOf(i);
      const double env = 0.22 * percussive(t, 0.002, 0.28);
      const double l = lpL.low(hpL.high(rng.bipolar(), 4500.0, 0.7), 11000.0, 0.7);
      const double r = lpR.low(hpR.high(rng.bipolar(), 4500.0, 0.7), 11000.0, 0.7);
      out.add(hit + i, env * l, env * r);
    }
  }
  addReverb(out, 0.32, 0.8, 0.45, 0.015);
  return out;
}

Buffer renderDustFury() {
  Buffer out = Buffer::ofSeconds(1.25);
  Rng rng(0xD057);

  // The whoosh: band of noise that sweeps up fast and settles, swelling then fading.
  {
    Svf bandL, bandR, airL, airR;
    for (std::size_t i = 0; i < out.frames(); ++i) {
      const double t = timeOf(i);
      const double rise = std::min(t / 0.3, 1.0);
      const double centre = t < 0.3 ? 400.0 * std::pow(15.0, rise) : 3000.0 + 3000.0 * std::exp(-(t - 0.3) / 0.25);
      const double env = (t < 0.18 ? std::sin(0.5 * kPi * t / 0.18) : std::exp(-(t - 0.18) / 0.3));
      const double nl = rng.bipolar();
      const double nr = rng.bipolar();
      out.add(i, 0.4 * env * bandL.band(nl, centre, 1.4) + 0.05 * env * airL.band(nl, 9000.0, 1.0),
              0.4 * env * bandR.band(nr, centre * 1.07, 1.4) + 0.05 * env * airR.band(nr, 9000.0, 1.0));
    }
  }

  // A soft low "poof" gives the burst a body.
  {
    Svf low;
    for (std::size_t i = 0; i < secondsToSamples(0.5); ++i) {
      const double t = timeOf(i);
      const double v = 0.9 * low.low(rng.bipolar(), 320.0, 0.8) * percussive(t, 0.01, 0.11);
      out.add(i, v, v);
    }
  }

  // Glittering grains on a high pentatonic scale, dense at first and thinning out.
  {
    const double scale[] = {84, 86, 88, 91, 93, 96, 98, 100, 103};
    const Partial partials[] = {{1.0, 1.0, 1.0}, {2.76, 0.25, 0.35}};
    for (int g = 0; g < 90; ++g) {
      const double start = 0.04 + 0.95 * std::pow(rng.uniform(), 1.8);
      const double degree = scale[rng.next() % std::size(scale)];
      const double note = degree + rng.range(-0.1, 0.1);
      const double tau = rng.range(0.03, 0.12);
      const Partial shaped[] = {{partials[0].ratio, partials[0].gain, tau},
                                {partials[1].ratio, partials[1].gain, tau * 0.35}};
      const double gain = rng.range(0.08, 0.22) * std::exp(-start / 0.7);
      const double pan = rng.bipolar() * 0.9;
      addStrike(out, start, midiToHz(note), gain, pan, shaped, std::size(shaped), std::min(6.0 * tau, 1.2), 6.0);
    }
  }
  addDelay(out, 0.18, 0.12, 0.3, 5000.0);
  addReverb(out, 0.42, 0.85, 0.35, 0.01);
  return out;
}

Buffer renderGetReward() {
  Buffer out = Buffer::ofSeconds(1.25);
  struct Note {
    double start, midi, gain, pan, tau;
  };
  // C major arpeggio up to the octave, then the top of the chord rings on.
  const Note notes[] = {{0.0, 72, 0.55, -0.5, 0.3},   {0.085, 76, 0.55, -0.2, 0.3}, {0.17, 79, 0.55, 0.15, 0.3},
                        {0.255, 84, 0.6, 0.45, 0.45}, {0.34, 88, 0.45, 0.0, 0.55},  {0.34, 79, 0.3, -0.3, 0.5},
                        {0.34, 84, 0.35, 0.3, 0.55}};
  for (const Note& n : notes)
    addFmBell(out, n.start, midiToHz(n.midi), n.gain, n.pan, n.tau, 1.0, 1.6, 0.12, 1.25 - n.start);

  // Warm low root under the final chord.
  {
    const std::size_t first = secondsToSamples(0.34);
    for (std::size_t i = 0; first + i < out.frames(); ++i) {
      const double t = timeOf(i);
      const double hz = midiToHz(60);
      const double v =
          0.22 * (std::sin(kTwoPi * hz * t) + 0.3 * std::sin(kTwoPi * 2.0 * hz * t)) * percussive(t, 0.01, 0.35);
      out.add(first + i, v, v);
    }
  }
  addDelay(out, 0.16, 0.17, 0.28, 4000.0);
  addReverb(out, 0.28, 0.7, 0.4, 0.01);
  return out;
}

Buffer renderLose() {
  // A soft sung "aww": a saw through "aw" vowel formants, falling a third and then
  // sinking a little further with a slow vibrato.
  Buffer out = Buffer::ofSeconds(1.05);
  struct Formant {
    double hz, q, gain;
  };
  const Formant formants[] = {{620.0, 5.0, 1.0}, {950.0, 6.0, 0.55}, {2450.0, 9.0, 0.12}};
  const double voices[] = {-0.07, 0.07};
  const double pans[] = {-0.3, 0.3};
  for (std::size_t v = 0; v < std::size(voices); ++v) {
    Phase osc(0.37 * static_cast<double>(v));
    Svf banks[std::size(formants)];
    Svf soft;
    OnePole pitchSmooth(67.0);
    const Stereo pg = panGains(pans[v]);
    for (std::size_t i = 0; i < out.frames(); ++i) {
      const double t = timeOf(i);
      const double target = t < 0.32 ? 67.0 : 63.0 - 1.0 * std::clamp((t - 0.45) / 0.5, 0.0, 1.0);
      const double smoothed = pitchSmooth.lowpass(target, 18.0);
      const double vibrato = 0.22 * std::clamp((t - 0.4) / 0.3, 0.0, 1.0) * std::sin(kTwoPi * 5.2 * t);
      const double hz = midiToHz(smoothed + voices[v] + vibrato);
      const double src = sawBlep(osc.advance(hz), hz / kSampleRate);
      double y = 0.0;
      for (std::size_t f = 0; f < std::size(formants); ++f)
        y += formants[f].gain * banks[f].band(src, formants[f].hz, formants[f].q);
      y = soft.low(y, 3000.0, 0.7);
      // Swell in, a small dip between the two notes, and a long falling tail.
      double env = std::min(t / 0.05, 1.0);
      env *= 1.0 - 0.35 * std::exp(-std::pow((t - 0.32) / 0.035, 2.0));
      if (t > 0.55) env *= std::exp(-(t - 0.55) / 0.2);
      out.addPanned(i, 0.5 * y * env, pg);
    }
  }
  addReverb(out, 0.3, 0.6, 0.5, 0.01);
  return out;
}

Buffer renderPlayerMove() {
  Buffer out = Buffer::ofSeconds(0.42);
  Rng rng(0x3071);
  Svf bandL, bandR, bodyL, bodyR;
  for (std::size_t i = 0; i < out.frames(); ++i) {
    const double t = timeOf(i);
    const double centre = t < 0.15 ? 500.0 * std::pow(6.0, t / 0.15) : 1200.0 + 1800.0 * std::exp(-(t - 0.15) / 0.09);
    const double env = t < 0.14 ? std::pow(std::sin(0.5 * kPi * t / 0.14), 2.0) : std::exp(-(t - 0.14) / 0.08);
    // The swish travels across the stereo field like the sliding character.
    const Stereo pg = panGains(-0.7 + 1.4 * std::min(t / 0.3, 1.0));
    const double shared = rng.bipolar();
    const double nl = 0.7 * shared + 0.3 * rng.bipolar();
    const double nr = 0.7 * shared + 0.3 * rng.bipolar();
    const double l = bandL.band(nl, centre, 1.6) + 0.35 * bodyL.low(nl, 500.0, 0.7);
    const double r = bandR.band(nr, centre, 1.6) + 0.35 * bodyR.low(nr, 500.0, 0.7);
    out.add(i, env * l * pg.left, env * r * pg.right);
  }
  addReverb(out, 0.15, 0.4, 0.5);
  return out;
}

Buffer renderSearchDone() {
  // Two rising vibraphone-like notes with a gentle tremolo: "found it".
  Buffer out = Buffer::ofSeconds(0.52);
  const Partial partials[] = {{1.0, 1.0, 0.3}, {4.0, 0.22, 0.07}, {10.0, 0.05, 0.02}};
  Buffer notes(out.frames());
  addStrike(notes, 0.0, midiToHz(79), 0.7, -0.25, partials, std::size(partials), 0.52, 2.0);
  addStrike(notes, 0.12, midiToHz(84), 0.8, 0.25, partials, std::size(partials), 0.40, 2.0);
  for (std::size_t i = 0; i < notes.frames(); ++i) {
    const double tremolo = 1.0 - 0.18 * (0.5 - 0.5 * std::cos(kTwoPi * 6.0 * timeOf(i)));
    notes.left[i] *= tremolo;
    notes.right[i] *= tremolo;
  }
  out.mix(notes);
  addDelay(out, 0.12, 0.12, 0.2, 4000.0);
  addReverb(out, 0.22, 0.55, 0.4);
  return out;
}

Buffer renderCameraShutter() {
  Buffer out = Buffer::ofSeconds(0.25);
  Rng rng(0xCA3);
  struct Click {
    double start, ping, gain;
  };
  // The curtain opening, then the mirror and curtain returning a beat later.
  const Click clicks[] = {{0.0, 2300.0, 1.0}, {0.095, 1750.0, 0.75}};
  for (const Click& c : clicks) {
    const std::size_t first = secondsToSamples(c.start);
    Svf crack, curtain;
    for (std::size_t i = 0; i < secondsToSamples(0.12); ++i) {
      const double t = timeOf(i);
      const double noise = rng.bipolar();
      const double transient = 0.9 * crack.band(noise, 3500.0, 0.9) * percussive(t, 0.0003, 0.0016);
      const double ring = 0.35 * std::sin(kTwoPi * c.ping * t) * percussive(t, 0.0005, 0.006) +
                          0.15 * std::sin(kTwoPi * c.ping * 2.2 * t) * percussive(t, 0.0005, 0.003);
      const double thunk = 0.3 * std::sin(kTwoPi * 170.0 * t) * percussive(t, 0.001, 0.014);
      const double sweep = 2000.0 * std::pow(3.0, std::min(t / 0.05, 1.0));
      const double swish =
          0.45 * curtain.band(noise, sweep, 1.1) * (t < 0.004 ? 0.0 : percussive(t - 0.004, 0.004, 0.016));
      const double v = c.gain * (transient + ring + thunk + swish);
      out.add(first + i, v, v * 0.96);
    }
  }
  addReverb(out, 0.1, 0.3, 0.5);
  return out;
}

}  // namespace sfxgen
