/*
 * Synthesizes the game's sound effects in code, with no recorded samples. Each effect function
 * creates a Buffer of fixed length, shapes a few Tones and adds them at chosen start times; tones
 * that overlap are layers of one sound. Effects runs all of these functions and returns the
 * buffers paired with their names. The functions share no state, so one sound can be changed
 * without affecting another. In every effect the start, duration and release of each tone add up
 * to less than the buffer's length, and longer tones need a longer buffer.
 */
#include "tools/sfxgen/effects.h"

#include <cmath>
#include <vector>

namespace sfxgen {

namespace {

// Sets only what every tone here needs; envelope, duty, filters and vibrato keep the defaults of
// Tone until the caller changes them. Frequencies are in hertz. Callers pass 0 as the end
// frequency for tones that are not meant to sweep.
Tone Make(Wave wave, double f0, double f1, double dur, double vol) {
  Tone t;
  t.wave = wave;
  t.freq = f0;
  t.freqEnd = f1;
  t.duration = dur;
  t.volume = vol;
  return t;
}

Buffer Jump() {
  Buffer b(0.26);
  Tone t = Make(Wave::Pulse, 260, 720, 0.16, 0.5);
  t.duty = 0.25;
  t.attack = 0.004;
  t.decay = 0.12;
  t.sustain = 0.35;
  t.release = 0.08;
  b.Add(t, 0);
  // Sweeps at exactly half the pulse's frequencies, 130 to 360 against 260 to 720, so it stays an
  // octave below all the way and gives the jump some body.
  Tone sub = Make(Wave::Triangle, 130, 360, 0.14, 0.35);
  sub.release = 0.06;
  b.Add(sub, 0);
  return b;
}

Buffer Stomp() {
  // A low, soft thud with a squash on top: the weight of landing on something, nothing bright.
  Buffer b(0.26);
  Tone thump = Make(Wave::Sine, 200, 50, 0.1, 0.9);
  thump.attack = 0.002;
  thump.decay = 0.09;
  thump.sustain = 0.3;
  thump.release = 0.08;
  b.Add(thump, 0);
  Tone body = Make(Wave::Triangle, 150, 70, 0.07, 0.45);
  body.release = 0.05;
  b.Add(body, 0);
  Tone squish = Make(Wave::Noise, 2500, 600, 0.05, 0.3);
  squish.lowpass = 1400;
  squish.release = 0.05;
  b.Add(squish, 0.005);
  // Starts 0.03 after the thump, so the squash is heard as a result of the landing and not as part
  // of the hit.
  Tone squash = Make(Wave::Pulse, 330, 160, 0.05, 0.18);
  squash.duty = 0.25;
  squash.lowpass = 1200;
  squash.release = 0.04;
  b.Add(squash, 0.03);
  return b;
}

Buffer DestroyBlock() {
  Buffer b(0.6);
  Tone crack = Make(Wave::Noise, 9000, 2000, 0.08, 0.8);
  crack.attack = 0.001;
  crack.decay = 0.07;
  crack.sustain = 0.4;
  crack.release = 0.1;
  crack.lowpass = 5000;
  b.Add(crack, 0);
  Tone body = Make(Wave::Pulse, 180, 70, 0.12, 0.45);
  body.duty = 0.3;
  body.release = 0.08;
  b.Add(body, 0);
  // Pieces clattering down.
  const double at[5] = {0.12, 0.18, 0.25, 0.31, 0.4};
  for (int i = 0; i < 5; ++i) {
    // Each piece is lower and quieter than the one before: the first has 5000 and volume 0.35, the
    // fifth 2600 and 0.15.
    Tone bit = Make(Wave::Noise, 5000 - i * 600, 0, 0.02, 0.35 - i * 0.05);
    bit.attack = 0.001;
    bit.decay = 0.015;
    bit.sustain = 0.2;
    bit.release = 0.04;
    bit.lowpass = 3500;
    b.Add(bit, at[i]);
  }
  return b;
}

Buffer HitBlock() {
  Buffer b(0.22);
  Tone bonk = Make(Wave::Pulse, 190, 120, 0.07, 0.6);
  bonk.duty = 0.5;
  bonk.attack = 0.002;
  bonk.decay = 0.06;
  bonk.sustain = 0.3;
  bonk.release = 0.08;
  // The low-pass on both tones keeps the knock dull, which sets it apart from the brighter crack
  // of a breaking block.
  bonk.lowpass = 1500;
  b.Add(bonk, 0);
  Tone knock = Make(Wave::Noise, 2500, 0, 0.02, 0.5);
  knock.release = 0.03;
  knock.lowpass = 1800;
  b.Add(knock, 0);
  return b;
}

Buffer Coin() {
  Buffer b(0.45);
  Tone a = Make(Wave::Pulse, NoteHz(ParseNote("B5")), 0, 0.05, 0.4);
  a.duty = 0.25;
  a.release = 0.01;
  b.Add(a, 0);
  Tone c = Make(Wave::Pulse, NoteHz(ParseNote("E6")), 0, 0.06, 0.4);
  c.duty = 0.25;
  c.decay = 0.2;
  c.sustain = 0.5;
  c.release = 0.25;
  // The second note enters at 0.055, just before the first has finished its release at 0.06, so
  // there is no gap between them. Its long release is what makes the coin ring.
  b.Add(c, 0.055);
  return b;
}

Buffer PowerUp() {
  Buffer b(0.85);
  // Three rising chords of four notes, on C, D and E, each a whole tone above the last. The loop
  // below relies on there being twelve.
  const char* notes[] = {"C5", "E5", "G5", "C6", "D5", "F#5", "A5", "D6", "E5", "G#5", "B5", "E6"};
  for (int i = 0; i < 12; ++i) {
    Tone t = Make(Wave::Pulse, NoteHz(ParseNote(notes[i])), 0, 0.045, 0.32);
    t.duty = 0.5;
    t.release = 0.03;
    b.Add(t, i * 0.05);
    // The same note twelve semitones lower, so the triangle doubles the melody an octave down.
    Tone s = Make(Wave::Triangle, NoteHz(ParseNote(notes[i]) - 12), 0, 0.045, 0.3);
    s.release = 0.03;
    b.Add(s, i * 0.05);
  }
  Tone end = Make(Wave::Triangle, NoteHz(ParseNote("E6")), 0, 0.1, 0.3);
  end.vibratoHz = 8;
  end.vibratoDepth = 0.3;
  end.release = 0.12;
  // The twelve notes start every 0.05, the last at 0.55, so 0.6 is the next step of the same beat.
  // The tone holds the final E6 with vibrato.
  b.Add(end, 0.6);
  return b;
}

Buffer GoDown() {
  Buffer b(0.75);
  for (int i = 0; i < 3; ++i) {
    // Each fall starts and ends lower, 420 to 140, 360 to 120, then 300 to 100. The start is three
    // times the end each time, so all three cover the same musical interval. One fall with its
    // release takes 0.2 and the next comes after 0.22, which leaves a short break between them.
    Tone t = Make(Wave::Pulse, 420 - i * 60, 140 - i * 20, 0.16, 0.5);
    t.duty = 0.5;
    t.release = 0.04;
    t.lowpass = 3000;
    b.Add(t, i * 0.22);
  }
  return b;
}

Buffer Kill() {
  // A sharp knock as the enemy is hit, then a wobbling fall as it tumbles off the screen.
  Buffer b(0.5);
  Tone knock = Make(Wave::Pulse, 880, 660, 0.03, 0.45);
  knock.duty = 0.5;
  knock.attack = 0.001;
  knock.release = 0.02;
  b.Add(knock, 0);
  Tone crack = Make(Wave::Noise, 7000, 0, 0.015, 0.3);
  crack.highpass = 1500;
  crack.release = 0.02;
  b.Add(crack, 0);
  Tone tumble = Make(Wave::Triangle, 720, 160, 0.32, 0.5);
  tumble.vibratoHz = 14;
  tumble.vibratoDepth = 1.5;
  tumble.release = 0.08;
  b.Add(tumble, 0.04);
  // Copied after the tumble is fully set up, so it has the same sweep, vibrato and release and the
  // two move as one voice. Only the wave, duty, volume and filter differ, adding a thin edge to
  // the triangle.
  Tone edge = tumble;
  edge.wave = Wave::Pulse;
  edge.duty = 0.125;
  edge.volume = 0.15;
  edge.lowpass = 3000;
  b.Add(edge, 0.04);
  return b;
}

Buffer OutOfTime() {
  // A short falling phrase that lands on a low, unresolved note.
  Buffer b(2.2);
  const char* notes[] = {"B4", "F5", "-", "F5", "F5", "E5", "D5", "C5", "G4", "E4", "C4"};
  // Runs in parallel with the notes, one length for each. They add up to 2.15, and the last note
  // starts at 1.65.
  const double lens[] = {0.15, 0.15, 0.15, 0.15, 0.2, 0.2, 0.2, 0.15, 0.15, 0.15, 0.5};
  double t = 0;
  for (int i = 0; i < 11; ++i) {
    const int n = ParseNote(notes[i]);
    // The dash is a rest: no tone is added, but the time below still moves on by its length.
    if (n >= 0) {
      // A note is held for 85% of its slot, 0.17 of 0.2, so its release begins before the next
      // note starts.
      Tone lead = Make(Wave::Pulse, NoteHz(n), 0, lens[i] * 0.85, 0.38);
      lead.duty = 0.5;
      lead.release = 0.05;
      b.Add(lead, t);
      Tone low = Make(Wave::Triangle, NoteHz(n - 12), 0, lens[i] * 0.85, 0.4);
      low.release = 0.05;
      b.Add(low, t);
    }
    t += lens[i];
  }
  return b;
}

Buffer FinishLevel() {
  // A bright fanfare: rising triplets, a borrowed chord, then home.
  Buffer b(3.4);
  struct Step {
    const char* note;
    double len;
  };
  const Step melody[] = {{"G4", 0.12}, {"C5", 0.12}, {"E5", 0.12}, {"G5", 0.12}, {"C6", 0.12},
                         {"E6", 0.12}, {"G6", 0.36}, {"E6", 0.36}};
  double t = 0;
  for (const auto& s : melody) {
    Tone lead = Make(Wave::Pulse, NoteHz(ParseNote(s.note)), 0, s.len * 0.9, 0.3);
    lead.duty = 0.25;
    lead.release = 0.04;
    b.Add(lead, t);
    t += s.len;
  }
  auto chord = std::vector<std::vector<const char*>>{{"Bb4", "D5", "F5", "Bb5"}, {"C5", "E5", "G5", "C6"}};
  // The melody's lengths add up to 1.44, so the chords start at 1.44 and 1.89. The first, held
  // 0.38 with a release of 0.05, is over by 1.87 and does not blur into the second. The second
  // ends at 3.39, which nearly fills the buffer.
  const double start[2] = {t, t + 0.45}, hold[2] = {0.38, 1.0};
  const char* bass[2] = {"Bb2", "C3"};
  for (int c = 0; c < 2; ++c) {
    for (int i = 0; i < 4; ++i) {
      Tone n = Make(Wave::Pulse, NoteHz(ParseNote(chord[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)])), 0, hold[c], 0.2);
      // Neighbouring notes of the chord get different duty cycles, so their timbres differ.
      // Vibrato depth and the long release are kept for the final chord.
      n.duty = i % 2 ? 0.25 : 0.5;
      n.vibratoHz = 6;
      n.vibratoDepth = c ? 0.15 : 0.0;
      n.decay = 0.3;
      n.sustain = 0.7;
      n.release = c ? 0.5 : 0.05;
      b.Add(n, start[c]);
    }
    Tone low = Make(Wave::Triangle, NoteHz(ParseNote(bass[c])), 0, hold[c], 0.5);
    low.release = c ? 0.5 : 0.05;
    b.Add(low, start[c]);
  }
  for (int i = 0; i < 2; ++i) {
    Tone w = Make(Wave::Triangle, NoteHz(ParseNote("C3")), 0, 0.6, 0.5);
    w.release = 0.08;
    // Two bass notes under the melody, at 0 and at 0.72, where the long G6 begins. The second is
    // over by 1.4, just before the first chord brings its own bass.
    b.Add(w, i * 0.72);
  }
  return b;
}

Buffer Shoot() {
  Buffer b(0.2);
  Tone t = Make(Wave::Pulse, 1100, 320, 0.09, 0.45);
  t.duty = 0.125;
  t.release = 0.05;
  b.Add(t, 0);
  Tone n = Make(Wave::Noise, 8000, 3000, 0.06, 0.3);
  n.highpass = 1500;
  n.release = 0.04;
  b.Add(n, 0);
  return b;
}

Buffer StrongJump() {
  Buffer b(0.6);
  Tone t = Make(Wave::Pulse, 160, 1000, 0.38, 0.45);
  t.duty = 0.3;
  t.vibratoHz = 18;
  t.vibratoDepth = 1.2;
  t.release = 0.12;
  b.Add(t, 0);
  Tone twang = Make(Wave::Triangle, 80, 240, 0.2, 0.5);
  // Wobbles faster and deeper than the pulse above it, 24 against 18, so the two drift against
  // each other like a spring.
  twang.vibratoHz = 24;
  twang.vibratoDepth = 2.0;
  twang.release = 0.1;
  b.Add(twang, 0);
  return b;
}

Buffer MushroomAppear() {
  // One smooth, warbling rise as the power-up grows out of the block; the collect sound steps
  // up in notes instead, so the two are never confused.
  Buffer b(0.72);
  Tone rise = Make(Wave::Pulse, 196, 784, 0.55, 0.32);
  rise.duty = 0.25;
  rise.attack = 0.02;
  rise.decay = 0.1;
  rise.sustain = 0.85;
  rise.release = 0.12;
  rise.vibratoHz = 11;
  rise.vibratoDepth = 0.7;
  rise.lowpass = 3500;
  b.Add(rise, 0);
  // Takes over the envelope and vibrato of the rise, so both swell and warble together. Its
  // frequencies are half as high, 98 to 392 against 196 to 784, which keeps it an octave below
  // throughout.
  Tone under = rise;
  under.wave = Wave::Triangle;
  under.freq = 98;
  under.freqEnd = 392;
  under.volume = 0.35;
  // Clears the 3500 copied from the rise, which was meant for the pulse.
  under.lowpass = 0;
  b.Add(under, 0);
  return b;
}

Buffer EnemyShoot() {
  Buffer b(0.3);
  Tone whoosh = Make(Wave::Noise, 4000, 900, 0.18, 0.5);
  // A slower attack than the 0.001 to 0.004 set for the hits and the jump, so the noise swells
  // like passing air instead of cracking.
  whoosh.attack = 0.03;
  whoosh.lowpass = 2500;
  whoosh.release = 0.08;
  b.Add(whoosh, 0);
  Tone t = Make(Wave::Triangle, 600, 220, 0.15, 0.45);
  t.release = 0.06;
  b.Add(t, 0);
  return b;
}

}  // namespace

// Every call synthesizes all the sounds again, so a caller that needs them more than once should
// keep the list. The order is fixed, and the name in each pair is what tells one buffer from
// another.
std::vector<std::pair<std::string, Buffer>> Effects() {
  std::vector<std::pair<std::string, Buffer>> list;
  list.emplace_back("characterJumpSfx", Jump());
  list.emplace_back("characterStompSfx", Stomp());
  list.emplace_back("characterDestroyBlockSfx", DestroyBlock());
  list.emplace_back("characterHitBlock", HitBlock());
  list.emplace_back("characterHitCoin", Coin());
  list.emplace_back("characterHitMushroom", PowerUp());
  list.emplace_back("characterGoDown", GoDown());
  list.emplace_back("characterKill", Kill());
  list.emplace_back("outOfTime", OutOfTime());
  list.emplace_back("finishLevel", FinishLevel());
  list.emplace_back("characterShoot", Shoot());
  list.emplace_back("characterStrongJump", StrongJump());
  list.emplace_back("mushRoomAppear", MushroomAppear());
  list.emplace_back("enemyShoot", EnemyShoot());
  return list;
}

}  // namespace sfxgen
