#pragma once
// The music: a tiny sequencer that plays a melody over a chord progression with a bass line,
// accompaniment and drums, rendered as a seamless loop.
#include <string>
#include <vector>

#include "tools/sfxgen/synth.h"

namespace sfxgen {

// Level is the grassland track; Snow, Desert and Castle are the other worlds' level tracks.
enum class Style { Level, Bonus, Home, Snow, Desert, Castle };

struct Song {
  std::string name;
  double bpm = 120;
  // One chord per half bar, e.g. "C", "Am", "G7", "Bb".
  std::vector<std::string> chords;
  // Notes as "E5:1" (length in eighths) or "-:2" for rests; "|" marks bars and is checked.
  std::string melody;
  Style style = Style::Level;
};

std::vector<Song> Songs();
// Samples in the rendered song: its half bars at its tempo, rounded to a whole sample.
std::size_t SongSamples(const Song& song);
// The whole song, its tails wrapped into its start so that it loops without a seam.
Buffer Render(const Song& song);

}  // namespace sfxgen
