#include "tools/sfxgen/music.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace sfxgen {

namespace {

struct Chord {
  int root;  // MIDI number in octave 3
  std::vector<int> intervals;
};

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
    notes.push_back({ParseNote(token.substr(0, colon).c_str()), len});
    barLength += len;
  }
  return notes;
}

Tone Drum(int kind) {
  Tone t;
  if (kind == 0) {  // kick
    t.wave = Wave::Sine;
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

Buffer Render(const Song& song) {
  const double eighth = 30.0 / song.bpm;
  const int halfBars = static_cast<int>(song.chords.size());
  const double length = halfBars * 4 * eighth;
  Buffer out(length);

  // Melody, with a quiet echo for body.
  double t = 0;
  for (const auto& n : ParseMelody(song)) {
    const double dur = n.eighths * eighth;
    if (n.midi >= 0) {
      Tone lead;
      lead.freq = NoteHz(n.midi);
      lead.duration = dur * 0.82;
      lead.release = 0.05;
      lead.decay = 0.12;
      lead.sustain = 0.75;
      switch (song.style) {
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
      }
      if (dur >= 3 * eighth) {
        lead.vibratoHz = 5.5;
        lead.vibratoDepth = 0.18;
      }
      out.Add(lead, t, true);
      Tone echo = lead;
      echo.volume *= 0.35;
      echo.lowpass = 2500;
      out.Add(echo, t + 3 * eighth / 2, true);
      if (song.style != Style::Level) {
        Tone twin = lead;  // a soft octave-up twin on the pulse for sparkle
        twin.wave = Wave::Pulse;
        twin.duty = 0.125;
        twin.freq *= song.style == Style::Bonus ? 2.0 : 1.0;
        twin.volume = song.style == Style::Bonus ? 0.07 : 0.1;
        twin.lowpass = 4000;
        out.Add(twin, t, true);
      }
    }
    t += dur;
  }
  if (std::abs(t - length) > 1e-6) {
    std::fprintf(stderr, "sfxgen: %s melody is %.3f s, chords %.3f s\n", song.name.c_str(), t, length);
    std::exit(1);
  }

  // Bass, accompaniment and drums, half bar by half bar.
  for (int h = 0; h < halfBars; ++h) {
    const Chord c = ParseChord(song.chords[static_cast<std::size_t>(h)]);
    const double t0 = h * 4 * eighth;
    const int bassRoot = c.root - 12 + (c.root > ParseNote("F#3") ? -12 : 0) + 12;
    for (int e = 0; e < 4; ++e) {
      const double te = t0 + e * eighth;
      // Bass line
      int note = -1;
      if (song.style == Style::Level) note = bassRoot + (e == 2 ? 7 : e == 3 ? 12 : 0);
      else if (song.style == Style::Bonus) note = (e == 0 || e == 3) ? bassRoot : (e == 2 ? bassRoot + 7 : -1);
      else if (e == 0) note = bassRoot;
      if (note >= 0) {
        Tone b;
        b.wave = song.style == Style::Bonus ? Wave::Pulse : Wave::Triangle;
        b.duty = 0.5;
        b.lowpass = song.style == Style::Bonus ? 900 : 0;
        b.freq = NoteHz(note);
        b.duration = song.style == Style::Home ? 4 * eighth * 0.95 : eighth * 0.7;
        b.decay = 0.08;
        b.sustain = song.style == Style::Home ? 0.8 : 0.6;
        b.release = 0.04;
        b.volume = song.style == Style::Bonus ? 0.3 : 0.5;
        out.Add(b, te, true);
      }
      // Accompaniment
      if (song.style == Style::Level && (e % 2 == 1)) {
        for (int iv : c.intervals) {
          if (iv == 10) continue;
          Tone s;
          s.wave = Wave::Pulse;
          s.duty = 0.125;
          s.freq = NoteHz(c.root + 12 + iv);
          s.duration = eighth * 0.35;
          s.decay = 0.05;
          s.sustain = 0.5;
          s.release = 0.03;
          s.volume = 0.07;
          s.lowpass = 3000;
          out.Add(s, te, true);
        }
      } else if (song.style != Style::Level) {
        // Rolling arpeggio through the chord, two notes an eighth.
        for (int k = 0; k < 2; ++k) {
          const int step = e * 2 + k;
          const std::vector<int> order = {0, 1, 2, 1};
          const int iv = c.intervals[static_cast<std::size_t>(order[static_cast<std::size_t>(step % 4)])] + (step >= 4 ? 12 : 0);
          Tone a;
          a.wave = song.style == Style::Bonus ? Wave::Sine : Wave::Triangle;
          a.freq = NoteHz(c.root + 12 + iv);
          a.duration = eighth * 0.4;
          a.decay = 0.06;
          a.sustain = 0.4;
          a.release = 0.08;
          a.volume = song.style == Style::Bonus ? 0.12 : 0.14;
          out.Add(a, te + k * eighth / 2, true);
        }
      }
      // Drums
      if (song.style == Style::Level) {
        if (e == 0) out.Add(Drum(0), te, true);
        if (e == 2) out.Add(Drum(1), te, true);
        out.Add(Drum(e % 2 ? 3 : 2), te, true);
        out.Add(Drum(3), te + eighth / 2, true);
      } else if (song.style == Style::Bonus) {
        if (e == 0 && h % 2 == 0) out.Add(Drum(0), te, true);
        if (e == 2 && h % 2 == 1) {
          Tone rim = Drum(1);
          rim.volume = 0.14;
          rim.duration = 0.02;
          out.Add(rim, te, true);
        }
        out.Add(Drum(3), te + eighth / 2, true);
      } else if (e % 2 == 1) {
        Tone shaker = Drum(3);
        shaker.volume = 0.04;
        out.Add(shaker, te, true);
      }
    }
  }
  return out;
}

std::vector<Song> Songs() {
  std::vector<Song> songs;
  Song main;
  main.name = "mainMusicMfx";
  main.bpm = 140;
  main.style = Style::Level;
  main.chords = {"C", "C", "Am", "Am", "F", "F", "G", "G", "C", "C", "Am", "Am", "F", "G", "C", "C",
                 "C", "C", "Am", "Am", "F", "F", "G", "G", "C", "C", "Am", "Am", "F", "G", "C", "C",
                 "F", "F", "G", "G", "Em", "Em", "Am", "Am", "Dm", "Dm", "G", "G", "C", "C", "G7", "G7"};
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
