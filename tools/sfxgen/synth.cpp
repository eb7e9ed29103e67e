/*
 * Renders tones sample by sample into a float buffer and shapes the finished mix. In Add each
 * sample passes from the oscillator through the low-pass, then the high-pass, then envelope,
 * volume and tremolo, and is summed into the buffer. Oscillator and filter state is local to that
 * call, so tones do not affect each other. Sums may exceed 1.0; the level methods work on the
 * whole buffer and belong after the last Add.
 */
#include "tools/sfxgen/synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sfxgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Smooths the jump of a pulse or saw edge over one sample (PolyBLEP), so high notes do not alias
// into a buzz at this sample rate.
double Blep(double t, double dt) {
  // Just after the jump the correction runs from -1 at t = 0 to 0 at t = dt, so a pulse rising to
  // +1 starts from 0.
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

// Attack, decay and sustain, as long as the note is held.
double Held(const Tone& tone, double t) {
  // A zero attack or decay fails its strict comparison, so its division is never reached.
  if (t < tone.attack) return t / tone.attack;
  if (t < tone.attack + tone.decay) return 1.0 - (1.0 - tone.sustain) * (t - tone.attack) / tone.decay;
  return tone.sustain;
}

double Envelope(const Tone& tone, double t) {
  if (t < tone.duration) return Held(tone, t);
  // The fade starts from the level reached at duration, so a tone cut short does not jump. The
  // Bonus rim, released mid-decay, fades from about 0.73 rather than its sustain of 0.3.
  const double r = (t - tone.duration) / tone.release;
  return r >= 1.0 ? 0.0 : Held(tone, tone.duration) * (1.0 - r);
}

}  // namespace

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

int ParseNote(const char* text) {
  if (text[0] == '-') return -1;
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (letter < 'A' || letter > 'G') {
    std::fprintf(stderr, "sfxgen: bad note '%s'\n", text);
    std::exit(1);
  }
  int n = base[letter - 'A'];
  int i = 1;
  if (text[i] == '#') {
    ++n;
    ++i;
  } else if (text[i] == 'b') {
    --n;
    ++i;
  }
  const int octave = std::atoi(text + i);
  // "Bb3" gives (3 + 1) * 12 + 10 = 58, and C4 is 60.
  return (octave + 1) * 12 + n;
}

// start must not be negative, since the sample index is unsigned, and wrapping needs a non-empty
// buffer for the modulo.
void Buffer::Add(const Tone& tone, double start, bool wrap) {
  const std::size_t n = _samples.size();
  const int total = static_cast<int>((tone.duration + tone.release) * kRate);
  const int first = static_cast<int>(start * kRate);
  double phase = 0;
  double lp = 0, hpIn = 0, hpOut = 0;
  // Seeding from the start sample makes reruns identical while hits at different positions get
  // different noise.
  std::uint32_t noise = 0x12345u + static_cast<std::uint32_t>(first) * 2654435761u;
  double noiseValue = 0, noisePhase = 0;
  const double lpA = tone.lowpass > 0 ? 1.0 - std::exp(-2 * kPi * tone.lowpass / kRate) : 1.0;
  const double hpA = tone.highpass > 0 ? std::exp(-2 * kPi * tone.highpass / kRate) : 0.0;
  for (int i = 0; i < total; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double f = tone.freq;
    // The clamp holds the pitch at freqEnd during the release.
    if (tone.freqEnd > 0) f = tone.freq * std::pow(tone.freqEnd / tone.freq, std::min(1.0, t / tone.duration));
    if (tone.vibratoDepth > 0) f *= std::pow(2.0, tone.vibratoDepth * std::sin(2 * kPi * tone.vibratoHz * t) / 12.0);
    const double dt = f / kRate;
    double v = 0;
    switch (tone.wave) {
      case Wave::Pulse: {
        v = phase < tone.duty ? 1.0 : -1.0;
        v += Blep(phase, dt);
        // Phase measured from the falling edge: with duty 0.125, phase 0.1 gives -0.025, wrapped
        // to 0.975, just before that edge.
        double p2 = phase - tone.duty;
        if (p2 < 0) p2 += 1.0;
        v -= Blep(p2, dt);
        break;
      }
      case Wave::Saw: v = 2.0 * phase - 1.0 - Blep(phase, dt); break;
      case Wave::Triangle: v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; break;
      case Wave::Sine: v = std::sin(2 * kPi * phase); break;
      case Wave::Noise: {
        // Sample-and-hold noise at the tone's frequency: higher notes hiss, lower ones rumble.
        noisePhase += dt;
        if (noisePhase >= 1.0) {
          noisePhase -= std::floor(noisePhase);
          noise ^= noise << 13;
          noise ^= noise >> 17;
          noise ^= noise << 5;
          noiseValue = static_cast<double>(noise & 0xffff) / 32767.5 - 1.0;
        }
        v = noiseValue;
        break;
      }
    }
    phase += dt;
    if (phase >= 1.0) phase -= std::floor(phase);
    if (tone.lowpass > 0) {
      lp += lpA * (v - lp);
      v = lp;
    }
    if (tone.highpass > 0) {
      hpOut = hpA * (hpOut + v - hpIn);
      hpIn = v;
      v = hpOut;
    }
    double amp = Envelope(tone, t) * tone.volume;
    if (tone.tremoloDepth > 0) amp *= 1.0 - tone.tremoloDepth * (0.5 + 0.5 * std::sin(2 * kPi * tone.tremoloHz * t));
    std::size_t at = static_cast<std::size_t>(first + i);
    if (at >= n) {
      if (!wrap) break;
      at %= n;
    }
    _samples[at] += static_cast<float>(v * amp);
  }
}

void Buffer::Normalize(double peak) {
  float top = 0;
  for (float s : _samples) top = std::max(top, std::fabs(s));
  // A silent buffer has no peak to scale and would divide by zero.
  if (top <= 0) return;
  const float k = static_cast<float>(peak / top);
  for (float& s : _samples) s *= k;
}

void Buffer::LimitRms(double rms) {
  if (_samples.empty()) return;
  double sum = 0;
  for (float s : _samples) sum += static_cast<double>(s) * s;
  const double level = std::sqrt(sum / static_cast<double>(_samples.size()));
  if (level <= rms) return;
  const float k = static_cast<float>(rms / level);
  for (float& s : _samples) s *= k;
}

void Buffer::SoftClip(double drive) {
  // With the peak at 1 first, drive acts alike on any mix, and dividing by tanh(drive) keeps that
  // peak at 1. At drive 1.6 a sample of 0.5 rises to about 0.72.
  Normalize(1.0);
  const double k = std::tanh(drive);
  for (float& s : _samples) s = static_cast<float>(std::tanh(drive * s) / k);
}

void Buffer::Fade(double inSeconds, double outSeconds) {
  const std::size_t n = _samples.size();
  // Capped at n so a clip shorter than the ramp stays in bounds; 0.002 s is 44 samples.
  const std::size_t in = std::min(n, static_cast<std::size_t>(inSeconds * kRate));
  const std::size_t out = std::min(n, static_cast<std::size_t>(outSeconds * kRate));
  for (std::size_t i = 0; i < in; ++i) _samples[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (std::size_t i = 0; i < out; ++i) _samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace sfxgen
