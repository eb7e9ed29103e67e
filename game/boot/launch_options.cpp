/*
 * Turns the words of the command line into a LaunchOptions and holds the help text. One pass goes
 * from left to right; an option with a value also consumes the word after it, and the first word
 * that does not fit ends the pass with a message. Fields are written as the pass goes, so after a
 * failure the options are partly filled. Checks that involve two options wait until the pass is
 * over.
 */
#include "game/boot/launch_options.h"

#include <charconv>

namespace bb {
namespace {

// The number must be the whole text: "12x" stops at the x and is refused, as are "", "+5" and a
// value too large for 64 bits.
bool ParseInt64(const std::string& s, int64_t& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

const char* LaunchUsage() {
  return "usage: brickbound [options]\n"
         "  --help             this text\n"
         "  --level N          start straight in level N (writes \"CurrentLevel\" = N)\n"
         "  --scene NAME       start in this scene (default Home)\n"
         "  --headless         no window and no sound; every frame lasts exactly 1/60 s\n"
         "  --frames N         stop after N frames\n"
         "  --input FILE       scripted input: lines of <frame> <name> <value>\n"
         "  --record FILE      write the run's input to FILE in the same format\n"
         "  --replay FILE      play back a recorded input file (same as --input)\n"
         "  --print-state      print a one-line JSON summary of the run as the last line of stdout\n"
         "  --screenshot FILE  save the last frame as a PNG (also headless)\n"
         "  --list-objects     print what the level loader placed, one line per copy\n"
         "  --hash-trace       print the state hash after every 60th frame (stderr)\n"
         "  --data DIR         the content folder (default: ./content)\n"
         "  --prefs FILE       the preferences file (default: the user's data folder)\n"
         "  --seed N           seed for random draws (default 1)\n";
}

bool ParseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next word whatever it looks like, so "--data --headless" names a folder
    // "--headless". Moving `i` on keeps the loop from reading the value as an option.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    // The range is checked on 64 bits, before the callers narrow the number to int.
    auto number = [&](int64_t& out, int64_t min, int64_t max) -> bool {
      std::string v;
      if (!value(v)) return false;
      if (!ParseInt64(v, out) || out < min || out > max) {
        error = a + " needs a whole number, not '" + v + "'";
        return false;
      }
      return true;
    };
    int64_t n = 0;
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--print-state") o.printState = true;
    else if (a == "--list-objects") o.listObjects = true;
    else if (a == "--hash-trace") o.hashTrace = true;
    else if (a == "--frames") {
      // A minimum of 0 keeps -1 free to mean that no count was given.
      if (!number(n, 0, INT32_MAX)) return false;
      o.frames = static_cast<int>(n);
    } else if (a == "--level") {
      if (!number(n, INT32_MIN, INT32_MAX)) return false;
      o.level = static_cast<int>(n);
    } else if (a == "--seed") {
      if (!number(n, 0, INT64_MAX)) return false;
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--scene") {
      if (!value(o.scene)) return false;
      // The default is also "Home", so the name alone cannot tell whether a scene was asked for.
      o.sceneGiven = true;
    } else if (a == "--data") {
      if (!value(o.data)) return false;
    } else if (a == "--prefs") {
      if (!value(o.prefs)) return false;
    } else if (a == "--input") {
      if (!value(o.input)) return false;
    } else if (a == "--replay") {
      if (!value(o.replay)) return false;
    } else if (a == "--record") {
      if (!value(o.record)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  if (!o.input.empty() && !o.replay.empty()) {
    error = "--input and --replay both name an input file; give one";
    return false;
  }
  // Done after the loop so that --headless and --frames work in either order; an explicit 0 stays
  // 0.
  if (o.headless && o.frames < 0) o.frames = 600;  // a headless run always ends
  return true;
}

}  // namespace bb
