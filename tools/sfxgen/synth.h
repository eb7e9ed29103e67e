#pragma once
// A small synthesiser: band-limited pulse, triangle, saw, sine and noise oscillators with an
// ADSR envelope, exponential pitch slides, vibrato and one-pole filters, rendered into a float
// buffer that sounds are mixed into.
#include <cstdint>
#include <vector>

namespace sfxgen {

constexpr int kRate = 22050;

enum class Wave { Pulse, Triangle, Saw, Sine, Noise };

struct Tone {
  Wave wave = Wave::Pulse;
  double freq = 440;       // start frequency, Hz
  double freqEnd = 0;      // end of an exponential slide over the whole tone (0: no slide)
  double duration = 0.2;   // seconds from start to the beginning of the release
  double attack = 0.005, decay = 0.05, sustain = 0.7, release = 0.05;
  double volume = 0.5;
  double duty = 0.5;       // pulse width
  double vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
  double lowpass = 0;      // one-pole cut-off in Hz, 0 for none
  double highpass = 0;
  double tremoloHz = 0, tremoloDepth = 0;  // amplitude wobble, depth 0..1
};

class Buffer {
 public:
  explicit Buffer(double seconds) : _samples(static_cast<std::size_t>(seconds * kRate) + 1, 0.0f) {}
  // Exactly `count` samples: a loop must hold a whole number of bars, not a sample more.
  static Buffer OfSamples(std::size_t count) {
    Buffer b(0.0);
    b._samples.assign(count, 0.0f);
    return b;
  }
  // Mixes a tone starting at time t (seconds). With wrap, samples past the end continue at the
  // start, so a loop's last notes ring into its first bar.
  void Add(const Tone& tone, double t, bool wrap = false);
  std::vector<float>& Samples() { return _samples; }
  const std::vector<float>& Samples() const { return _samples; }
  double Seconds() const { return static_cast<double>(_samples.size()) / kRate; }
  // Scales so that the highest peak reaches the given level (linear, e.g. 0.708 for -3 dBFS).
  void Normalize(double peak);
  // Scales down, never up, so that the RMS level is at most the given one.
  void LimitRms(double rms);
  // Gentle saturation (tanh with the given drive) that tames the rare summed peaks of a full
  // mix, so the whole track can sit louder without clipping.
  void SoftClip(double drive);
  // Short ramps at both ends so a one-shot never starts or stops with a click.
  void Fade(double inSeconds, double outSeconds);

 private:
  std::vector<float> _samples;
};

double NoteHz(int midi);
// "C4", "F#5", "Bb3" to a MIDI number; -1 for a rest ("-").
int ParseNote(const char* text);

}  // namespace sfxgen
