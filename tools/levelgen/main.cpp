// levelgen: writes the level files Level2.tmx .. Level55.tmx from the plans in
// tools/levelgen/plans.txt, and the table of every level in content/levels.md.
//   levelgen [--plans FILE] [--content DIR] [--only N]
// The same plans always write the same files. A file a designer has since edited in Tiled is
// the source of truth: mark its plan "keep" and the tool only describes it.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "game/level/level_numbers.h"
#include "tools/levelgen/level_builder.h"
#include "tools/levelgen/plan.h"

namespace {

using levelgen::LevelSummary;

// Goes to stdout for --help and to stderr after an unknown option, so it has to stay in step with
// the argument loop in main.
constexpr const char* kUsage =
    "usage: levelgen [--plans FILE] [--content DIR] [--only N]\n"
    "  Builds Level<N>.tmx in DIR/StreamingAssets for every plan in FILE (default\n"
    "  tools/levelgen/plans.txt; content by default) and writes DIR/levels.md, the table of\n"
    "  all levels. --only N writes one level file (and still the whole table).\n"
    "  A plan marked 'keep' is a hand-edited file: it is described, never overwritten.\n";

// What the table says about a kept file, read from the file itself.
LevelSummary Describe(const std::string& path, const levelgen::LevelPlan& plan, int world) {
  // Title, mechanics and the three extras come from the plan; width, coins, enemies, star bricks
  // and the gate column are read from the map text further down.
  LevelSummary s;
  s.file = plan.file;
  s.world = world;
  s.title = plan.title;
  s.introduced = plan.introduce;
  s.used.insert(plan.use.begin(), plan.use.end());
  s.bonus = plan.bonus;
  s.boss = plan.boss;
  s.checkpoint = plan.checkpoint;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string t = text.str();
  // The search starts at the map tag, and the leading blank in the pattern keeps "tilewidth" from
  // matching. A hit past the tag's closing '>' would belong to another element and is ignored. The
  // 8 skips the pattern itself, and atoi stops at the closing quote.
  const size_t map = t.find("<map");
  const size_t width = map == std::string::npos ? map : t.find(" width=\"", map);
  if (width != std::string::npos && width < t.find('>', map)) s.width = std::atoi(t.c_str() + width + 8);
  // Cuts the text from the first data block up to the second, so the decorations in the second
  // layer's cells are not counted as things.
  const size_t first = t.find("<data"), second = t.find("<data", first + 1);
  std::string layer1 = t.substr(first, second == std::string::npos ? std::string::npos : second - first);
  // With each non-digit turned into a blank, the CSV can be read by plain extraction: "0,19,20"
  // gives 0, 19 and 20.
  for (char& c : layer1)
    if (c < '0' || c > '9') c = ' ';
  std::stringstream cells(layer1);
  int stars = 0, column = 0, gate = 0;
  // Despite its name, column runs on through all the cells row by row; only the remainder by the
  // map width is an x position. In a map 170 wide, cell 1860 lies in column 1860 % 170 = 160.
  for (int g; cells >> g; ++column) {
    using namespace levelgen::gid;
    // A brick of coins counts as six, a loose coin or a bonus block with a coin as one.
    s.coins += g == kCoin || g == kBonusCoin ? 1 : g == kBrickCoins ? 6 : 0;
    stars += g == kBrickStar;
    if (g == kCastle) gate = s.width ? column % s.width : 0;
    static const std::map<int, const char*> kinds = {
        {kWalker, "walker"}, {kSnail, "snail"}, {kFlyer, "flyer"}, {kHopper, "hopper"}, {kThrower, "thrower"}};
    // Only the five gids in the map count as enemies, so a boss cell adds nothing. The set keeps a
    // kind once however many of it there are.
    if (auto k = kinds.find(g); k != kinds.end()) {
      ++s.enemies;
      s.enemyKinds.insert(k->second);
    }
  }
  // Gate 0 stands for "no castle found", and then the whole width is the path. Otherwise one is
  // added to turn a column index into a length: a gate in column 160 gives 161 tiles.
  s.pathLength = gate ? gate + 1 : s.width;
  // Goals compares the ending with this exact text to leave kept levels out of its set-piece
  // counts, so both places must change together.
  s.ending = s.bonusRoom = s.opening = "drawn by hand";
  s.secrets = stars + (plan.bonus ? 1 : 0);
  return s;
}

// Takes a level number, not a file number. Everything but 10, 20, 30 and 40 falls to the default,
// so a boss file played twice shows two names: file 10 gives "boss1 / boss5", for levels 10 and
// 60.
std::string BossOf(int level) {
  switch (level) {
    case 10: return "boss1";
    case 20: return "boss2";
    case 30: return "boss3";
    case 40: return "boss4";
    default: return "boss5";
  }
}

// The last digit is tested before the ranges, so 15 is a cave and 20 a castle although both lie
// near jungle levels. The range tests then rely on their order: after jungle and snow have taken
// theirs, desert is left with what remains between 41 and 59.
std::string Backdrop(int level) {
  if (level % 10 == 5) return "cave";
  if (level % 10 == 0) return "castle";
  if (level <= 19 || (level >= 61 && level <= 79)) return "jungle";
  if (level <= 39 || level >= 81) return "snow";
  return "desert";
}

// The levels played from this file that have a stored replay.
std::string Replays(const std::string& content, int file) {
  // The second number counts only for files 6 to 50. Without that test file 3 would also claim the
  // replay of level 53, which is a file of its own.
  std::string out;
  for (int level : {file, file + 50}) {
    if (level != file && (file < 6 || file > 50)) continue;
    if (std::filesystem::exists(content + "/Replays/Level" + std::to_string(level) + ".txt"))
      out += (out.empty() ? "" : ", ") + std::to_string(level);
  }
  return out.empty() ? "-" : out;
}

// What the replay of a level says about it: "# effort N states", "# window N frames",
// "# random K/M clear" (tools/autoplay and its --measure).
struct Measured {
  // The dash means "not measured": it is printed as it stands in the table, and Goals looks for it
  // to skip a level.
  std::string effort = "-", window = "-", random = "-";
};
// Takes the third word of each line whose first word is a lone '#': "# random 7/20 clear" stores
// "7/20" under random. Other lines are passed over, a repeated key keeps its last value, and a
// replay that cannot be opened leaves all three dashes.
Measured MeasuredOf(const std::string& content, int level) {
  Measured m;
  std::ifstream in(content + "/Replays/Level" + std::to_string(level) + ".txt");
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string hash, key, value;
    if (!(words >> hash >> key >> value) || hash != "#") continue;
    if (key == "effort") m.effort = value;
    if (key == "window") m.window = value;
    if (key == "random") m.random = value;
  }
  return m;
}

// An empty list becomes a dash so that its table cell is not left blank.
std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& i : items) out += (out.empty() ? "" : ", ") + i;
  return out.empty() ? "-" : out;
}

// A screen is taken as 20 tiles: 12 enemies on a path of 160 tiles give 12 * 20 / 160 = "1.50". A
// path of length 0 gives "0.00" instead of a division by zero.
std::string PerScreen(const LevelSummary& s) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", s.pathLength ? s.enemies * 20.0 / s.pathLength : 0.0);
  return text;
}

// One figure of each level a file plays, "A / B" for a file played twice.
std::string Figures(const std::string& content, int file, std::string Measured::*figure) {
  // The member pointer picks which figure to print, so one function serves three columns. The
  // replay file is read again for each call, and a level without that figure shows a dash, as in
  // "1200 / -".
  std::string out = MeasuredOf(content, file).*figure;
  if (file >= 6 && file <= 50) out += " / " + MeasuredOf(content, file + 50).*figure;
  return out;
}

// The figures the levels are held to, over their ranges of files.
std::string Goals(const std::vector<LevelSummary>& levels, const std::string& content) {
  // Both ends of the range are included, and file numbers without a summary do not weigh in. An
  // empty range gives 0.
  auto average = [&](int from, int to, auto figure) {
    double sum = 0;
    int n = 0;
    for (const LevelSummary& s : levels)
      if (s.file >= from && s.file <= to) sum += figure(s), ++n;
    return n ? sum / n : 0.0;
  };
  // The same formula as in PerScreen, kept as a number. Averaging it gives each level equal weight
  // whatever its length.
  auto perScreen = [](const LevelSummary& s) { return s.pathLength ? s.enemies * 20.0 / s.pathLength : 0.0; };
  auto kinds = [](const LevelSummary& s) { return static_cast<double>(s.enemyKinds.size()); };
  // The generated set pieces; a boss arena and a level drawn by hand are their own.
  std::map<std::string, int> endings, rooms, openings;
  // Kept levels are left out entirely. A boss level still counts towards the openings, and a bonus
  // room only where the level has one.
  for (const LevelSummary& s : levels) {
    if (s.ending == "drawn by hand") continue;
    if (s.ending != "boss arena") ++endings[s.ending];
    ++openings[s.opening];
    if (s.bonus) ++rooms[s.bonusRoom];
  }
  // The tightest timing windows, over the hundred levels and over World 1's (bosses aside): the
  // files up to 25, played as levels 1-25 and again as 56-75.
  int below3 = 0, measured = 0, world1 = -1;
  // Runs over level numbers, not files, because each level has its own replay and so its own
  // window.
  for (int level = 1; level <= 100; ++level) {
    const std::string w = MeasuredOf(content, level).window;
    // This test has to come before atoi, which would read the dash as 0 and make an unmeasured
    // level the tightest of all.
    if (w == "-") continue;
    if (level % 10 == 0) continue;
    const int frames = std::atoi(w.c_str());
    ++measured;
    below3 += frames < 3;
    // World1 starts at -1 for "none yet", so the first window found is taken as it is and later
    // ones only lower it. With no measured level the text prints -1.
    if (bb::LevelFileNumber(level) <= 25) world1 = world1 < 0 ? frames : std::min(world1, frames);
  }
  // The highest count in the map, or 0 when the map is empty.
  auto most = [](const std::map<std::string, int>& m) {
    int n = 0;
    for (auto& [k, v] : m) n = std::max(n, v);
    return n;
  };
  // The output of snprintf is cut at the end of this array, so longer wording below may need a
  // larger one.
  char text[800];
  std::snprintf(text, sizeof text,
                "On average %.2f enemies per screen in files 2-19 and %.2f in files 21-55, %.2f enemy kinds a level\n"
                "from file 21 on; %zu finishes (the most used in %d of %zu files), %zu bonus rooms (%d), %zu openings\n"
                "(%d). Timing windows: %d of %d levels (bosses aside) need a change within less than 3 frames;\n"
                "the tightest in World 1 (levels 1-25, and 56-75 that replay its files) is %d frames.\n\n",
                average(2, 19, perScreen), average(21, 55, perScreen), average(21, 55, kinds), endings.size(),
                most(endings), levels.size(), rooms.size(), most(rooms), openings.size(), most(openings), below3,
                measured, world1);
  return text;
}

// Puts together the whole of levels.md. The cells of a row are joined by hand in the order of the
// header line, so a new column has to be added to the header, to the dashes under it and to the
// row at the same place.
std::string Table(const std::vector<LevelSummary>& levels, const std::string& content) {
  // The empty first entry lets the world numbers 1 to 4 index the names directly.
  static const char* kWorldNames[] = {"", "grassland", "snow", "desert", "castle"};
  std::string out =
      "# The levels\n\n"
      "Written by `build/tools/levelgen content` from `tools/levelgen/plans.txt`; the pictures by\n"
      "`build/tools/levelshots content` (the game's own renderer, offscreen). `make levels` regenerates\n"
      "both, and checks the levels, after a change to a plan or the generator. Levels 56 to 100 replay files 6 to 50 (same layout; the\n"
      "backdrop and the boss follow the level number). Length is the map width in tiles: the player walks\n"
      "6 tiles a second, so every level can be run well inside the three-star time (a quarter of the\n"
      "time limit gone).\n\n"
      "The replay column names the levels that have an input script in `content/Replays/` that clears\n"
      "them (found by `tools/autoplay`, replayed by the test suite; `make replays` after a change).\n\n" +
      Goals(levels, content) +
      "Enemies per screen counts the enemies on the way to the finish per 20 tiles of it (the boss\n"
      "aside). Effort is the states the automated player tried before its replay cleared the level;\n"
      "random clears is the share of 20 runs that hold right and jump at random moments (a noisy\n"
      "player) and still clear it; the window is, over every input change the replay makes, the\n"
      "fewest frames it may come earlier or later and the level still clears (levels A / B: the\n"
      "figures of the first and the second level a file plays).\n\n"
      "| file | levels | world | backdrop | length | introduces | also uses | enemies per screen | enemy kinds | coins | secrets | bonus area | checkpoint | boss | opening / ending / bonus room | effort | random clears | window | replay |\n"
      "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (const LevelSummary& s : levels) {
    // Mechanics the level introduces are taken out of the used ones, so none is listed in both
    // columns.
    std::vector<std::string> uses;
    for (const std::string& u : s.used)
      if (std::find(s.introduced.begin(), s.introduced.end(), u) == s.introduced.end()) uses.push_back(u);
    const std::string levelsText =
        std::to_string(s.file) + (s.file >= 6 && s.file <= 50 ? ", " + std::to_string(s.file + 50) : "");
    // A second backdrop is added only when the replayed level looks different: file 12 shows
    // "jungle" for levels 12 and 62, file 26 shows "snow / jungle" for 26 and 76.
    std::string backdrop = Backdrop(s.file);
    if (s.file >= 6 && s.file <= 50 && Backdrop(s.file + 50) != backdrop) backdrop += " / " + Backdrop(s.file + 50);
    std::string boss = "-";
    if (s.boss) {
      boss = BossOf(s.file);
      if (s.file >= 6 && s.file <= 50) boss += " / " + BossOf(s.file + 50);
    }
    out += "| " + std::to_string(s.file) + (s.title.empty() ? "" : " " + s.title) + " | " + levelsText + " | " +
           std::to_string(s.world) + " " + kWorldNames[s.world] + " | " + backdrop + " | " + std::to_string(s.width) +
           " | " + Join(s.introduced) + " | " + Join(uses) + " | " + PerScreen(s) + " | " +
           Join(std::vector<std::string>(s.enemyKinds.begin(), s.enemyKinds.end())) + " | " + std::to_string(s.coins) +
           " | " + std::to_string(s.secrets) + " | " + (s.bonus ? "yes" : "-") + " | " + (s.checkpoint ? "yes" : "-") +
           " | " + boss + " | " + s.opening + " / " + s.ending + (s.bonus ? " / " + s.bonusRoom : std::string()) +
           " | " + Figures(content, s.file, &Measured::effort) + " | " + Figures(content, s.file, &Measured::random) +
           " | " + Figures(content, s.file, &Measured::window) + " | " + Replays(content, s.file) + " |\n";
  }
  out += "\n## The worlds, level by level\n\nEach picture shows the world's levels from top to bottom, in file order; the label on each names the file and the levels that play it (\"12 / 62\").\n\n";
  // The links are relative to levels.md and must match the folder and the World<W>.png names
  // levelshots writes by default.
  for (int w = 1; w <= 4; ++w)
    out += "### World " + std::to_string(w) + " (" + kWorldNames[w] + ")\n\n![World " + std::to_string(w) +
           "](LevelPictures/World" + std::to_string(w) + ".png)\n\n";
  return out;
}

}  // namespace

// Reads and checks every plan before the first level file is opened, so a mistake in the plans
// leaves the existing files as they were. Returns 2 for an unknown option and 1 for bad plans or a
// file that cannot be written.
int main(int argc, char** argv) {
  std::string plansPath = "tools/levelgen/plans.txt", content = "content";
  int only = 0;
  for (int i = 1; i < argc; ++i) {
    // An option that needs a value but stands last on the line fails its "i + 1 < argc" test and
    // ends up in the unknown-option branch. A bare word is taken as the content directory.
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--plans" && i + 1 < argc) {
      plansPath = argv[++i];
    } else if (a == "--content" && i + 1 < argc) {
      content = argv[++i];
    } else if (a == "--only" && i + 1 < argc) {
      only = std::atoi(argv[++i]);
    } else if (a[0] != '-') {
      content = a;
    } else {
      std::fprintf(stderr, "levelgen: unknown option '%s'\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  std::vector<std::string> errors;
  const std::vector<levelgen::LevelPlan> plans = levelgen::ReadPlans(plansPath, errors);
  for (const std::string& e : errors) std::fprintf(stderr, "levelgen: %s\n", e.c_str());
  if (!errors.empty()) return 1;

  std::map<int, LevelSummary> summaries;
  // What a player has met before each file, in the order the files are first played.
  std::map<int, std::set<std::string>> knownBefore;
  {
    std::set<std::string> known;
    // Sorts a copy, so the lines of the plan text may stand in any order; the build loop below
    // keeps the order they were read in.
    std::vector<levelgen::LevelPlan> inOrder = plans;
    std::sort(inOrder.begin(), inOrder.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
    // Terrain is no mechanic to introduce; every other one a plan uses was met in an earlier file.
    const std::set<std::string> terrain = {"gap", "hills", "islands", "blocks", "pipes", "stairs"};
    for (const auto& plan : inOrder) {
      // With spikes introduced in file 14, a plan for file 12 that uses spikes is refused here.
      // Kept files are exempt, as they are not generated.
      for (const std::string& m : plan.use)
        if (!known.count(m) && !terrain.count(m) && !plan.keep)
          errors.push_back(plansPath + ": file " + std::to_string(plan.file) + " uses '" + m +
                           "' before any earlier file introduces it");
      // The builder is also given what this level introduces, next to everything from earlier
      // files.
      knownBefore[plan.file] = known;
      knownBefore[plan.file].insert(plan.introduce.begin(), plan.introduce.end());
      known.insert(plan.introduce.begin(), plan.introduce.end());
      // Used mechanics count as known from here on, even one just reported, so it is named once
      // and not again for each later file. This is also how a kept file passes on what it uses.
      known.insert(plan.use.begin(), plan.use.end());
    }
  }
  for (const std::string& e : errors) std::fprintf(stderr, "levelgen: %s\n", e.c_str());
  if (!errors.empty()) return 1;
  for (const levelgen::LevelPlan& plan : plans) {
    const int world = bb::CatalogueWorld(plan.file);
    const std::string path = content + "/StreamingAssets/" + bb::LevelFileName(plan.file);
    // Has to come before the output stream, since opening that with trunc would empty the
    // hand-drawn file.
    if (plan.keep) {
      summaries[plan.file] = Describe(path, plan, world);
      continue;
    }
    levelgen::LevelBuilder builder(plan, world, knownBefore[plan.file]);
    LevelSummary summary;
    // Build also fills the summary, so it runs for every generated plan even under --only; the
    // table needs all of them, and only the writing is skipped.
    const levelgen::LevelGrid grid = builder.Build(summary);
    summaries[plan.file] = summary;
    if (only && plan.file != only) continue;
    // Binary mode keeps line ends the same on every platform, so equal plans give equal bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << grid.Tmx(world);
    if (!out) {
      std::fprintf(stderr, "levelgen: %s: cannot be written\n", path.c_str());
      return 1;
    }
  }
  // The map hands the summaries over by rising file number, which gives the table its order.
  std::vector<LevelSummary> ordered;
  for (auto& [file, s] : summaries) ordered.push_back(s);
  std::ofstream table(content + "/levels.md", std::ios::binary | std::ios::trunc);
  table << Table(ordered, content);
  std::printf("levelgen: %zu levels described, %zu written\n", ordered.size(),
              only ? size_t(1) : ordered.size() - std::count_if(plans.begin(), plans.end(), [](auto& p) { return p.keep; }));
  return table ? 0 : 1;
}
