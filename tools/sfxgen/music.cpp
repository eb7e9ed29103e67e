/*
 * Turns chord names and note strings into a looping mix, and holds the tunes themselves. Songs
 * supplies the data; Render checks it, sizes the buffer with SongSamples and mixes in two passes,
 * first the melody note by note, then the backing half bar by half bar. Both count time in eighths
 * of 30 / bpm seconds and add each Tone with wrapping on. The song's Style selects timbres and
 * rhythms. A malformed chord, bar or total length ends the process with status 1.
 */
#include "tools/sfxgen/music.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace sfxgen {

namespace {

// Intervals are semitones above the root, in rising order: root, third, fifth, then a seventh if
// there is one. The arpeggio in Render indexes the first three, so a chord needs at least three
// entries.
struct Chord {
  int root;  // MIDI number in octave 3
  std::vector<int> intervals;
};

// Splits a name into letter, optional accidental and quality. "F#m" gives root ParseNote("F#3") =
// 54 and {0, 3, 7}, so the chord sounds 54, 57 and 61; an empty quality keeps the major triad.
Chord ParseChord(const std::string& name) {
  std::string rootName(1, name[0]);
  std::size_t i = 1;
  if (i < name.size() && (name[i] == '#' || name[i] == 'b')) rootName += name[i++];
  const std::string quality = name.substr(i);
  Chord c{ParseNote((rootName + "3").c_str()), {0, 4, 7}};
  if (quality == "m") c.intervals = {0, 3, 7};
  else if (quality == "7") c.intervals = {0, 4, 7, 10};
  else if (quality == "m7") c.intervals = {0, 3, 7, 10};
  else if (!quality.empty()) {
    // Stopping here keeps an unsupported quality such as "dim" from being played as the major
    // triad that c already holds.
    std::fprintf(stderr, "sfxgen: unknown chord '%s'\n", name.c_str());
    std::exit(1);
  }
  return c;
}

struct Note {
  int midi;       // -1 rest
  int eighths;
};

std::vector<Note> ParseMelody(const Song& song) {
  std::vector<Note> notes;
  std::istringstream in(song.melody);
  std::string token;
  int barLength = 0, bar = 1;
  while (in >> token) {
    if (token == "|") {
      // "E5:1 G5:1 C6:2 B5:1 G5:1 E5:2 |" adds up to 8 and passes. The test runs only at a "|", so
      // the last bar needs a closing one too.
      if (barLength != 8) {
        std::fprintf(stderr, "sfxgen: %s bar %d has %d eighths\n", song.name.c_str(), bar, barLength);
        std::exit(1);
      }
      barLength = 0;
      ++bar;
      continue;
    }
    const auto colon = token.find(':');
    const int len = std::atoi(token.c_str() + colon + 1);
    // "F#5:2" becomes {78, 2}, and "-:2" becomes {-1, 2}, a rest that still fills its place in the
    // bar.
    notes.push_back({ParseNote(token.substr(0, colon).c_str()), len});
    barLength += len;
  }
  return notes;
}

// Returns a fresh Tone, so a caller can adjust one hit without affecting others. Any kind other
// than 0 or 1 is a hat, louder for 2 (0.12) than for the rest (0.07).
Tone Drum(int kind) {
  Tone t;
  if (kind == 0) {  // kick
    t.wave = Wave::Sine;
    // The pitch falls exponentially from 160 to 45 Hz over the 0.09 s duration, passing about 85
    // Hz halfway, then stays at 45 through the release.
    t.freq = 160;
    t.freqEnd = 45;
    t.duration = 0.09;
    t.attack = 0.001;
    t.decay = 0.08;
    t.sustain = 0.2;
    t.release = 0.05;
    t.volume = 0.55;
  } else if (kind == 1) {  // snare
    t.wave = Wave::Noise;
    // For noise, freq sets how often a new random value is drawn: 7000 a second holds each for
    // about 3 samples, the hat's 11000 for about 2.
    t.freq = 7000;
    t.duration = 0.06;
    t.attack = 0.001;
    t.decay = 0.05;
    t.sustain = 0.3;
    t.release = 0.08;
    t.volume = 0.28;
    t.highpass = 900;
  } else {  // hat
    t.wave = Wave::Noise;
    t.freq = 11000;
    t.duration = 0.015;
    t.attack = 0.001;
    t.decay = 0.01;
    t.sustain = 0.3;
    t.release = 0.02;
    t.volume = kind == 2 ? 0.12 : 0.07;
    t.highpass = 5000;
  }
  return t;
}

}  // namespace

// At 140 bpm an eighth is 4725 samples, so 48 half bars give 48 * 4 * 4725 = 907200. Rounding once
// for the whole song avoids adding up an error per eighth.
std::size_t SongSamples(const Song& song) {
  const double eighth = 30.0 / song.bpm;
  return static_cast<std::size_t>(std::lround(static_cast<double>(song.chords.size()) * 4 * eighth * kRate));
}

Buffer Render(const Song& song) {
  const double eighth = 30.0 / song.bpm;
  const int halfBars = static_cast<int>(song.chords.size());
  // Two chord entries make a bar. An odd count would leave four eighths over and flip the h % 2
  // drum patterns at each repeat.
  if (halfBars % 2 != 0) {
    std::fprintf(stderr, "sfxgen: %s has %d half bars; a loop must end on a whole bar\n", song.name.c_str(), halfBars);
    std::exit(1);
  }
  const double length = halfBars * 4 * eighth;
  Buffer out = Buffer::OfSamples(SongSamples(song));
  const Style style = song.style;

  // Melody, with a quiet echo for body.
  double t = 0;
  for (const auto& n : ParseMelody(song)) {
    const double dur = n.eighths * eighth;
    if (n.midi >= 0) {
      Tone lead;
      lead.freq = NoteHz(n.midi);
      // The release fills much of the remaining 18%. A single eighth at 140 bpm sounds for 0.176 +
      // 0.05 = 0.226 s in a 0.214 s slot, so it slightly overlaps the next note.
      lead.duration = dur * 0.82;
      lead.release = 0.05;
      lead.decay = 0.12;
      lead.sustain = 0.75;
      switch (style) {
        case Style::Level:
          lead.wave = Wave::Pulse;
          lead.duty = 0.5;
          lead.volume = 0.26;
          lead.lowpass = 4500;
          break;
        case Style::Bonus:
          lead.wave = Wave::Triangle;
          lead.volume = 0.42;
          lead.sustain = 0.5;
          break;
        case Style::Home:
          lead.wave = Wave::Pulse;
          lead.duty = 0.25;
          lead.volume = 0.2;
          lead.lowpass = 3500;
          lead.attack = 0.02;
          lead.release = 0.12;
          break;
        case Style::Snow:  // a soft, bell-like triangle that rings on
          lead.wave = Wave::Triangle;
          lead.volume = 0.4;
          lead.decay = 0.25;
          lead.sustain = 0.45;
          lead.release = 0.2;
          break;
        case Style::Desert:  // a thin, reedy pulse that bends on every held note
          lead.wave = Wave::Pulse;
          lead.duty = 0.125;
          lead.volume = 0.26;
          lead.lowpass = 3800;
          lead.attack = 0.012;
          break;
        case Style::Castle:  // a dark, buzzing saw
          lead.wave = Wave::Saw;
          lead.volume = 0.24;
          lead.lowpass = 2400;
          lead.sustain = 0.85;
          lead.duration = dur * 0.9;
          break;
      }
      // Held notes get vibrato: three eighths or more, or two in Desert. Both sides are the same
      // product, so a note of exactly three eighths passes in spite of rounding.
      if (dur >= 3 * eighth || (style == Style::Desert && dur >= 2 * eighth)) {
        lead.vibratoHz = style == Style::Desert ? 6.5 : 5.5;
        lead.vibratoDepth = style == Style::Desert ? 0.3 : 0.18;
      }
      out.Add(lead, t, true);
      Tone echo = lead;
      echo.volume *= style == Style::Snow ? 0.45 : 0.35;
      echo.lowpass = 2500;
      out.Add(echo, t + 3 * eighth / 2, true);
      // As a copy of lead, the twin keeps the vibrato set above. Bonus plays it an octave up, Home
      // at the lead's own pitch.
      if (style != Style::Level && style != Style::Desert) {
        Tone twin = lead;  // a second voice on the melody: sparkle above, or weight below
        twin.wave = Wave::Pulse;
        twin.duty = 0.125;
        twin.freq *= style == Style::Bonus ? 2.0 : 1.0;
        twin.volume = style == Style::Bonus ? 0.07 : 0.1;
        twin.lowpass = 4000;
        if (style == Style::Snow) {  // a glockenspiel an octave up
          twin.wave = Wave::Sine;
          twin.freq = lead.freq * 2.0;
          twin.volume = 0.12;
          // The strike has a fixed length whatever the note's: a 0.02 s hold with no decay, since
          // sustain is 1, then a 0.35 s fade.
          twin.duration = 0.02;
          twin.decay = 0.02;
          twin.sustain = 1.0;
          twin.release = 0.35;
          twin.lowpass = 0;
        } else if (style == Style::Castle) {  // the tune doubled an octave down
          twin.duty = 0.5;
          twin.freq = lead.freq * 0.5;
          twin.volume = 0.09;
          twin.lowpass = 1500;
        }
        out.Add(twin, t, true);
      }
    }
    t += dur;
  }
  // Each bar can be correct while the number of bars is wrong, so the totals are compared too. The
  // tolerance absorbs the rounding in the summed durations.
  if (std::abs(t - length) > 1e-6) {
    std::fprintf(stderr, "sfxgen: %s melody is %.3f s, chords %.3f s\n", song.name.c_str(), t, length);
    std::exit(1);
  }

  // Bass, accompaniment and drums, half bar by half bar.
  for (int h = 0; h < halfBars; ++h) {
    const Chord c = ParseChord(song.chords[static_cast<std::size_t>(h)]);
    const double t0 = h * 4 * eighth;
    // The -12 and +12 cancel: roots up to F#3 (54) stay, higher ones drop an octave. C stays at 48
    // and A goes from 57 to 45, which keeps bass roots within 43 to 54.
    const int bassRoot = c.root - 12 + (c.root > ParseNote("F#3") ? -12 : 0) + 12;
    if (style == Style::Castle) {
      // A held organ chord under the whole half bar.
      for (int iv : c.intervals) {
        Tone pad;
        pad.wave = Wave::Pulse;
        pad.duty = 0.5;
        pad.freq = NoteHz(c.root + iv);
        // At 150 bpm a half bar lasts 0.8 s; 0.736 s held plus 0.08 s release makes 0.816 s, so
        // each chord slightly overlaps the next.
        pad.duration = 4 * eighth * 0.92;
        pad.attack = 0.03;
        pad.decay = 0.1;
        pad.sustain = 0.8;
        pad.release = 0.08;
        pad.volume = 0.045;
        pad.lowpass = 1200;
        out.Add(pad, t0, true);
      }
    }
    for (int e = 0; e < 4; ++e) {
      const double te = t0 + e * eighth;
      // Bass line
      int note = -1;
      // Offsets 7 and 12 are the fifth and the octave; ParseChord puts a 7 in every chord, so the
      // fifth always fits. On Am (bassRoot 45) Level plays 45, 45, 52, 57. Where note stays -1 the
      // eighth has no bass.
      switch (style) {
        case Style::Level: note = bassRoot + (e == 2 ? 7 : e == 3 ? 12 : 0); break;
        case Style::Bonus: note = (e == 0 || e == 3) ? bassRoot : (e == 2 ? bassRoot + 7 : -1); break;
        case Style::Home: note = e == 0 ? bassRoot : -1; break;
        case Style::Snow: note = e == 0 ? bassRoot : (e == 2 ? bassRoot + 7 : -1); break;
        case Style::Desert: note = e == 0 || e == 1 ? bassRoot : (e == 2 ? bassRoot + 7 : bassRoot + 1); break;
        case Style::Castle: note = bassRoot + (e % 2 == 1 ? 12 : 0); break;
      }
      if (note >= 0) {
        Tone b;
        b.wave = style == Style::Bonus || style == Style::Desert ? Wave::Pulse : style == Style::Castle ? Wave::Saw : Wave::Triangle;
        b.duty = 0.5;
        b.lowpass = style == Style::Bonus ? 900 : style == Style::Desert ? 700 : style == Style::Castle ? 800 : 0;
        b.freq = NoteHz(note);
        // Home has one bass note per half bar and Snow one every two eighths, so theirs are held
        // longer. The others must end before the next eighth: at 150 bpm, 0.14 + 0.04 s release
        // fits in 0.2 s.
        b.duration = style == Style::Home ? 4 * eighth * 0.95 : style == Style::Snow ? eighth * 1.6 : eighth * 0.7;
        b.decay = 0.08;
        b.sustain = style == Style::Home || style == Style::Snow ? 0.8 : 0.6;
        b.release = 0.04;
        b.volume = style == Style::Bonus ? 0.3 : style == Style::Desert || style == Style::Castle ? 0.36 : 0.5;
        out.Add(b, te, true);
      }
      // Accompaniment
      if ((style == Style::Level || style == Style::Desert) && (e % 2 == 1)) {
        // Off-beat chord stabs: a bright pulse on grass, a plucked triangle in the sand.
        for (int iv : c.intervals) {
          // Drops the seventh, so G7 is stabbed as plain G. The arpeggio does not reach it either;
          // of the backing parts only the Castle pad sounds a seventh.
          if (iv == 10) continue;
          Tone s;
          s.wave = style == Style::Level ? Wave::Pulse : Wave::Triangle;
          s.duty = 0.125;
          s.freq = NoteHz(c.root + 12 + iv);
          s.duration = eighth * 0.35;
          s.decay = 0.05;
          s.sustain = 0.5;
          s.release = style == Style::Level ? 0.03 : 0.1;
          s.volume = style == Style::Level ? 0.07 : 0.1;
          s.lowpass = 3000;
          out.Add(s, te, true);
        }
      } else if (style == Style::Bonus || style == Style::Home || style == Style::Snow) {
        // Rolling arpeggio through the chord, two notes an eighth.
        for (int k = 0; k < 2; ++k) {
          // Eight steps fill a half bar, the second four repeating the figure an octave up. For C
          // that is 60 64 67 64 72 76 79 76, and 12 higher in Snow.
          const int step = e * 2 + k;
          const std::vector<int> order = {0, 1, 2, 1};
          const int iv = c.intervals[static_cast<std::size_t>(order[static_cast<std::size_t>(step % 4)])] + (step >= 4 ? 12 : 0);
          Tone a;
          a.wave = style == Style::Bonus || style == Style::Snow ? Wave::Sine : Wave::Triangle;
          a.freq = NoteHz(c.root + 12 + iv + (style == Style::Snow ? 12 : 0));
          a.duration = eighth * 0.4;
          a.decay = 0.06;
          a.sustain = 0.4;
          a.release = style == Style::Snow ? 0.2 : 0.08;
          a.volume = style == Style::Bonus ? 0.12 : style == Style::Snow ? 0.09 : 0.14;
          out.Add(a, te + k * eighth / 2, true);
        }
      }
      // Drums
      switch (style) {
        case Style::Level:
          if (e == 0) out.Add(Drum(0), te, true);
          if (e == 2) out.Add(Drum(1), te, true);
          // Hats on the eighths, accented on the even ones, and the soft ones halfway between them
          // make running sixteenths.
          out.Add(Drum(e % 2 ? 3 : 2), te, true);
          out.Add(Drum(3), te + eighth / 2, true);
          break;
        case Style::Bonus:
          // An even h is the first half of a bar, so this kick falls on beat 1, and the rim below,
          // in the second half, on beat 4.
          if (e == 0 && h % 2 == 0) out.Add(Drum(0), te, true);
          if (e == 2 && h % 2 == 1) {
            Tone rim = Drum(1);
            rim.volume = 0.14;
            rim.duration = 0.02;
            out.Add(rim, te, true);
          }
          out.Add(Drum(3), te + eighth / 2, true);
          break;
        case Style::Home:
          if (e % 2 == 1) {
            Tone shaker = Drum(3);
            shaker.volume = 0.04;
            out.Add(shaker, te, true);
          }
          break;
        case Style::Snow: {
          // A soft kick on the bar and sleigh bells jingling on every eighth.
          if (e == 0 && h % 2 == 0) {
            Tone kick = Drum(0);
            kick.volume = 0.35;
            out.Add(kick, te, true);
          }
          Tone bell = Drum(2);
          bell.volume = e % 2 ? 0.06 : 0.09;
          bell.duration = 0.03;
          bell.release = 0.06;
          // Forty swings a second, dipping to 0.4 of the level, break the 0.09 s noise burst into
          // between three and four pulses.
          bell.tremoloHz = 40;
          bell.tremoloDepth = 0.6;
          out.Add(bell, te, true);
          break;
        }
        case Style::Desert: {
          // A hand drum: a deep stroke, a rest, then quick high taps.
          Tone doum = Drum(0);
          doum.freq = 210;
          doum.freqEnd = 90;
          doum.volume = 0.45;
          Tone tek = Drum(1);
          tek.duration = 0.02;
          tek.release = 0.04;
          tek.volume = 0.16;
          tek.highpass = 2500;
          // The drum strokes land 0, 2, 3 and 3.5 eighths into each half bar; the shaker below
          // fills eighth 1, which they leave empty.
          if (e == 0) out.Add(doum, te, true);
          if (e == 2 || e == 3) out.Add(tek, te, true);
          if (e == 3) out.Add(tek, te + eighth / 2, true);
          if (e == 1) {
            Tone shaker = Drum(3);
            shaker.volume = 0.06;
            out.Add(shaker, te, true);
          }
          break;
        }
        case Style::Castle: {
          // A march: kick on every beat, a heavy snare on the back beats, hats on the eighths.
          if (e == 0 || e == 2) {
            Tone kick = Drum(0);
            kick.volume = e == 0 ? 0.6 : 0.45;
            out.Add(kick, te, true);
          }
          if (e == 2) {
            Tone snare = Drum(1);
            snare.volume = 0.32;
            snare.release = 0.12;
            snare.highpass = 600;
            out.Add(snare, te, true);
          }
          // h % 4 == 3 is the closing half bar of every second bar, and the hit lands on its last
          // sixteenth.
          if (e == 3 && h % 4 == 3) {
            Tone fill = Drum(1);
            fill.volume = 0.2;
            out.Add(fill, te + eighth / 2, true);
          }
          out.Add(Drum(e % 2 ? 3 : 2), te, true);
          break;
        }
      }
    }
  }
  return out;
}

// Each song needs an even number of chords and four eighths of melody per chord entry, or Render
// exits. The name also becomes the WAV file's name.
std::vector<Song> Songs() {
  std::vector<Song> songs;
  // World 1 (and any level without a world): a bright, bouncy tune in C.
  Song main;
  main.name = "mainMusicMfx";
  main.bpm = 140;
  main.style = Style::Level;
  // 48 half bars make 24 bars, so the melody needs 192 eighths, about 41.1 s. The closing G7 leads
  // back to the opening C.
  main.chords = {"C", "C", "Am", "Am", "F", "F", "G", "G", "C", "C", "Am", "Am", "F", "G", "C", "C",
                 "C", "C", "Am", "Am", "F", "F", "G", "G", "C", "C", "Am", "Am", "F", "G", "C", "C",
                 "F", "F", "G", "G", "Em", "Em", "Am", "Am", "Dm", "Dm", "G", "G", "C", "C", "G7", "G7"};
  // Bars 9 to 14 repeat bars 1 to 6, so a change to the tune must be made in both places to keep
  // them alike.
  main.melody =
      "E5:1 G5:1 C6:2 B5:1 G5:1 E5:2 | A5:2 E5:1 C5:1 E5:2 A5:2 | F5:1 A5:1 C6:2 A5:1 F5:1 G5:2 | "
      "G5:3 F5:1 E5:1 D5:1 B4:2 | E5:1 G5:1 C6:2 D6:1 C6:1 G5:2 | A5:1 C6:1 E6:2 D6:1 C6:1 A5:2 | "
      "F5:2 A5:2 G5:2 B5:2 | C6:6 -:2 | "
      "E5:1 G5:1 C6:2 B5:1 G5:1 E5:2 | A5:2 E5:1 C5:1 E5:2 A5:2 | F5:1 A5:1 C6:2 A5:1 F5:1 G5:2 | "
      "G5:3 F5:1 E5:1 D5:1 B4:2 | E5:1 G5:1 C6:2 D6:1 C6:1 G5:2 | A5:1 C6:1 E6:2 D6:1 C6:1 A5:2 | "
      "A5:1 G5:1 F5:2 D5:2 B4:2 | C5:6 -:2 | "
      "A5:2 A5:1 G5:1 F5:2 C5:2 | B4:2 D5:1 G5:1 B5:2 A5:2 | G5:2 G5:1 F5:1 E5:2 B4:2 | "
      "C5:2 E5:1 A5:1 C6:2 B5:2 | A5:2 F5:1 D5:1 F5:2 A5:2 | B5:2 G5:1 D5:1 G5:2 D6:2 | "
      "C6:2 G5:1 E5:1 C5:2 E5:2 | D5:2 F5:2 G5:2 B5:2 |";
  songs.push_back(main);

  // World 2: a calm, twinkling tune in D over a walking triangle bass.
  Song snow;
  snow.name = "snowMusicMfx";
  snow.bpm = 126;
  snow.style = Style::Snow;
  snow.chords = {"D", "D", "Bm", "Bm", "G", "G", "A", "A", "D", "D", "Bm", "Bm", "G", "A", "D", "D",
                 "G", "G", "A", "A", "F#m", "F#m", "Bm", "Bm", "G", "G", "Em", "Em", "A", "A", "A7", "A7"};
  snow.melody =
      "F#5:2 A5:2 D6:2 A5:2 | B5:3 A5:1 F#5:2 D5:2 | G5:2 B5:2 D6:3 B5:1 | A5:4 E5:2 C#6:2 | "
      "D6:2 C#6:1 B5:1 A5:2 F#5:2 | F#5:2 B5:2 D6:2 F#6:2 | E6:2 D6:2 C#6:2 E5:2 | D5:6 -:2 | "
      "B5:2 D6:2 G6:3 F#6:1 | E6:2 C#6:2 A5:4 | A5:2 C#6:2 F#6:3 E6:1 | D6:2 B5:2 F#5:4 | "
      "G5:2 B5:2 D6:2 G6:2 | G6:3 F#6:1 E6:2 B5:2 | C#6:2 E6:2 A5:2 C#6:2 | E6:2 G5:2 A5:2 C#6:2 |";
  songs.push_back(snow);

  // World 3: a winding tune on the Phrygian side of E, with a hand drum and bending notes.
  Song desert;
  desert.name = "desertMusicMfx";
  desert.bpm = 105;
  desert.style = Style::Desert;
  // E and F lie a semitone apart, the same step the Desert bass takes on the last eighth: over E
  // it plays 52, 52, 59, 53.
  desert.chords = {"E", "E", "F", "F", "E", "E", "Dm", "Dm", "E", "E", "F", "F", "G", "F", "E", "E",
                   "Am", "Am", "G", "G", "F", "F", "E", "E", "Am", "Am", "Dm", "Dm", "F", "F", "E7", "E7"};
  desert.melody =
      "E5:1 F5:1 G#5:2 F5:1 E5:1 F5:2 | A5:2 G#5:1 F5:1 E5:4 | B4:1 C5:1 D5:1 E5:1 F5:2 E5:2 | "
      "D5:1 E5:1 F5:2 E5:1 D5:1 C5:2 | E5:1 F5:1 G#5:2 A5:1 B5:1 C6:2 | B5:1 A5:1 G#5:2 A5:1 G#5:1 F5:2 | "
      "G5:2 F5:2 A5:2 G#5:2 | E5:6 -:2 | "
      "A5:2 C6:2 B5:1 A5:1 G#5:2 | B5:2 D6:2 C6:1 B5:1 A5:2 | A5:1 G#5:1 F5:1 E5:1 F5:2 A5:2 | "
      "G#5:4 F5:2 E5:2 | C6:2 B5:1 A5:1 E5:2 A5:2 | F5:2 A5:2 D6:2 C6:2 | C6:1 B5:1 A5:1 G#5:1 A5:2 F5:2 | "
      "G#5:2 F5:1 E5:1 D5:2 B4:2 |";
  songs.push_back(desert);

  // World 4: a fast, driving march in D minor under an organ, for the castle halls.
  Song castle;
  castle.name = "castleMusicMfx";
  castle.bpm = 150;
  castle.style = Style::Castle;
  // 32 half bars at 150 bpm last 25.6 s, the shortest loop of the six.
  castle.chords = {"Dm", "Dm", "Bb", "Bb", "C", "C", "A", "A", "Dm", "Dm", "Bb", "Bb", "Gm", "A", "Dm", "Dm",
                   "Gm", "Gm", "Dm", "Dm", "Bb", "Bb", "A", "A", "Gm", "Gm", "Bb", "Bb", "A", "A", "A7", "A7"};
  castle.melody =
      "D5:2 F5:1 A5:1 D6:2 A5:2 | Bb5:2 A5:1 G5:1 F5:2 D5:2 | E5:2 G5:1 C6:1 E5:2 G5:2 | A5:3 G5:1 E5:2 C#5:2 | "
      "D5:1 E5:1 F5:1 G5:1 A5:2 D6:2 | D6:2 C6:1 Bb5:1 F5:2 Bb5:2 | Bb5:2 G5:2 C#6:2 A5:2 | D6:6 -:2 | "
      "G5:2 Bb5:2 D6:3 C6:1 | A5:2 F5:2 D5:4 | F5:2 Bb5:2 D6:2 F6:2 | E6:4 C#6:2 A5:2 | "
      "G5:1 A5:1 Bb5:2 D6:2 G5:2 | F5:1 G5:1 Bb5:2 F6:2 D6:2 | C#6:2 E6:2 A5:2 G5:2 | E5:2 G5:1 A5:1 C#6:2 A5:2 |";
  songs.push_back(castle);

  Song bonus;
  bonus.name = "bonusMusicMfx";
  bonus.bpm = 112;
  bonus.style = Style::Bonus;
  bonus.chords = {"Am", "Am", "F", "F", "G", "G", "Em", "Em", "Am", "Am", "F", "F", "Dm", "Dm", "E", "E",
                  "Am", "Am", "F", "F", "G", "G", "Em", "Em", "Am", "Am", "F", "F", "Dm", "Dm", "E", "E"};
  bonus.melody =
      "A4:1 C5:1 E5:1 A5:1 G5:2 E5:2 | F5:1 E5:1 C5:1 A4:1 C5:4 | D5:1 E5:1 G5:1 B5:1 A5:2 G5:2 | "
      "E5:6 -:2 | A5:1 G5:1 E5:1 C5:1 D5:2 E5:2 | F5:1 A5:1 C6:2 A5:2 F5:2 | D5:1 F5:1 A5:2 G5:2 F5:2 | "
      "E5:2 G#5:2 B5:4 | "
      "E5:2 A5:2 C6:2 B5:1 A5:1 | C6:2 A5:2 F5:4 | G5:2 B5:2 D6:2 C6:1 B5:1 | B5:4 G5:2 E5:2 | "
      "C6:1 B5:1 A5:1 G5:1 A5:2 E5:2 | F5:2 A5:2 C6:2 F6:2 | D6:2 C6:1 A5:1 F5:2 D5:2 | E5:4 G#5:2 B5:2 |";
  songs.push_back(bonus);

  Song home;
  home.name = "homeMusic";
  home.bpm = 96;
  home.style = Style::Home;
  // 32 half bars at 96 bpm last 40 s, and the final C leads back to the opening F.
  home.chords = {"F", "F", "C", "C", "Dm", "Dm", "Bb", "Bb", "F", "F", "C", "C", "Bb", "Bb", "C", "C",
                 "Dm", "Dm", "Bb", "Bb", "F", "F", "C", "C", "Dm", "Dm", "Bb", "Bb", "Gm", "Gm", "C", "C"};
  home.melody =
      "A5:3 G5:1 F5:2 C5:2 | E5:3 F5:1 G5:4 | F5:3 E5:1 D5:2 A4:2 | D5:4 C5:2 D5:2 | A5:3 G5:1 F5:2 A5:2 | "
      "G5:3 A5:1 Bb5:2 G5:2 | F5:2 D5:2 Bb5:2 A5:2 | G5:6 -:2 | "
      "F5:2 A5:2 D6:3 C6:1 | Bb5:2 A5:2 F5:4 | A5:2 C6:2 F6:3 E6:1 | D6:2 C6:2 G5:4 | F5:2 A5:2 D6:3 E6:1 | "
      "F6:2 D6:2 Bb5:4 | G5:2 Bb5:2 D6:2 C6:2 | C6:4 Bb5:2 G5:2 |";
  songs.push_back(home);
  return songs;
}

}  // namespace sfxgen
