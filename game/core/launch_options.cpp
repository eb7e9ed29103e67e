/*
 * Turns the command line into a LaunchOptions and holds the help text. ParseLaunchOptions walks
 * the arguments once, left to right; its branches write straight into the caller's struct, and a
 * flag that takes a value consumes the next argument too. Rules between flags are checked after
 * the walk, so the order they are typed in does not matter there. The first problem ends the parse
 * with false and a message in `error`; options read before it stay written, so the struct is
 * complete only when the result is true.
 */
#include "game/core/launch_options.h"

#include <charconv>

namespace bb {
namespace {

// Accepts the text only when the whole of it is one decimal number: "12x" stops at the x and
// fails, and so do " 12" and "+12", as from_chars skips no spaces and takes no plus sign. A value
// beyond 64 bits fails through `ec`. `out` may have changed even when the result is false.
bool ParseInt64(const std::string& s, int64_t& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

// Kept by hand apart from the parser, so a new flag or a changed default needs its line here as
// well.
const char* LaunchUsage() {
  return "usage: brickbound [options]\n"
         "       brickbound [options] path/to/Level.tmx\n"
         "  --help             this text\n"
         "  --version          the game's version\n"
         "  --level N          start straight in level N (writes \"CurrentLevel\" = N)\n"
         "  --level-file FILE  play this level file, wherever it is, without touching stored progress;\n"
         "                     F5 or saving the file reloads it in place (same as giving FILE.tmx alone)\n"
         "  --world W          the world (1 to 4) of --level-file; default: the tileset's World<W>.tsx, else 1\n"
         "  --fullscreen       fullscreen for this run (the settings keep what they hold)\n"
         "  --window           a window for this run\n"
         "  --scene NAME       start in this scene (default Home)\n"
         "  --headless         no window and no sound; every frame lasts exactly 1/60 s\n"
         "  --frames N         stop after N frames\n"
         "  --input FILE       scripted input: lines of <frame> <name> <value>, and <frame> dt <seconds>\n"
         "                     for the frames' durations from that frame on (1/60 s before any)\n"
         "  --record FILE      write the run's input and frame durations to FILE as it goes\n"
         "  --replay FILE      play back a recording: its level or scene, seed, frame count and frame\n"
         "                     durations, unless the command line gives them\n"
         "  --print-state      print a one-line JSON summary of the run as the last line of stdout\n"
         "  --screenshot FILE  save the last frame as a PNG (also headless)\n"
         "  --list-objects     print what the level loader placed, one line per copy\n"
         "  --hash-trace       print the state hash after every 60th frame (stderr)\n"
         "  --data DIR         the content folder (default: ./content)\n"
         "  --prefs FILE       the preferences file (default: the user's data folder)\n"
         "  --seed N           seed for random draws (default 1)\n"
         "  --renderer WHICH   auto (default: software when the only OpenGL is a software rasteriser),\n"
         "                     gpu or software\n";
}

bool ParseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    // Bound before value() moves `i`, so the messages still name the flag and not its value.
    const std::string& a = args[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      // Takes the next argument whatever it looks like, which lets `--level -3` through, and moves
      // `i` so the loop does not read it again as an option.
      out = args[++i];
      return true;
    };
    auto number = [&](int64_t& out, int64_t min, int64_t max) -> bool {
      std::string v;
      if (!value(v)) return false;
      // Both limits are inclusive and checked in 64 bits, so the callers' casts to int lose
      // nothing: `--frames 3000000000` is refused here.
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
    else if (a == "--version") o.version = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--window") o.fullscreen = false;
    else if (a == "--level-file") {
      if (!value(o.levelFile)) return false;
    } else if (a == "--world") {
      if (!number(n, 1, 4)) {
        // A missing value keeps its own message; a bad or out-of-range number, such as 5, gets the
        // wording with the limits.
        if (error.find("whole number") != std::string::npos) error = "--world needs a world from 1 to 4";
        return false;
      }
      o.world = static_cast<int>(n);
    } else if (a.size() > 4 && a.compare(a.size() - 4, 4, ".tmx") == 0 && a[0] != '-') {
      if (!o.levelFile.empty()) {
        error = "two level files given ('" + o.levelFile + "' and '" + a + "')";
        return false;
      }
      o.levelFile = a;
    }
    else if (a == "--hash-trace") o.hashTrace = true;
    else if (a == "--frames") {
      // The minimum of 0 keeps -1, the mark for no count given, out of reach of the command line;
      // a given 0 stays 0 even with --headless.
      if (!number(n, 0, INT32_MAX)) return false;
      o.frames = static_cast<int>(n);
    } else if (a == "--level") {
      if (!number(n, INT32_MIN, INT32_MAX)) return false;
      o.level = static_cast<int>(n);
    } else if (a == "--seed") {
      if (!number(n, 0, INT64_MAX)) return false;
      o.seed = static_cast<uint64_t>(n);
      // Tells an explicit `--seed 1` from the default, which is also 1.
      o.seedGiven = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return false;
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
    } else if (a == "--renderer") {
      std::string v;
      if (!value(v)) return false;
      o.renderer = ParseRendererChoice(v);
      if (!o.renderer) {
        error = "--renderer needs auto, gpu or software, not '" + v + "'";
        return false;
      }
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  if (!o.input.empty() && !o.replay.empty()) {
    error = "--input and --replay both name an input file; give one";
    return false;
  }
  // `level` is an optional, so even `--level 0` counts as given.
  if (!o.levelFile.empty() && o.level) {
    error = "--level and a level file both choose the level; give one";
    return false;
  }
  if (o.world && o.levelFile.empty()) {
    error = "--world goes with a level file (--level-file FILE)";
    return false;
  }
  // A headless run always ends; a replay ends with its recording.
  if (o.headless && o.frames < 0 && o.replay.empty()) o.frames = 600;
  return true;
}

}  // namespace bb
