/*
 * Turns the plan text into LevelPlan records, one for each usable line. ReadPlans splits a line
 * into words, cuts the comma lists with SplitList and holds every mechanic against the names in
 * KnownMechanics. Problems are added to the caller's error list and reading goes on, so one run
 * reports mistakes from the whole text. A line with a problem yields no plan, so the caller has to
 * look at the errors before relying on the result.
 */
#include "tools/levelgen/plan.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace levelgen {

// The list is built once and lives until the program ends, so the reference stays valid. ReadPlans
// refuses a mechanic that is not named here.
const std::vector<std::string>& KnownMechanics() {
  static const std::vector<std::string> names = {
      "gap",      "stairs",     "pipes",   "blocks",  "oneway",  "moving",   "vmoving", "onewaymoving",
      "falling",  "water",      "ice",     "conveyor", "trampoline", "crumble", "spikes", "lava",
      "spikeball", "walker",    "snail",   "flyer",   "hopper",  "thrower", "hills",   "islands"};
  return names;
}

namespace {

// Empty items are dropped: "gap,,walker" gives two names, and an empty text gives none.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) out.push_back(item);
  return out;
}

}  // namespace

// One plan a line: FILE key=value... flags, '#' starts a comment. For example
//   12 length=170 intro=spikes use=gap,walker bonus title="Thorny path"
std::vector<LevelPlan> ReadPlans(const std::string& path, std::vector<std::string>& errors) {
  std::vector<LevelPlan> plans;
  std::ifstream in(path);
  if (!in) {
    errors.push_back(path + ": cannot be read");
    return plans;
  }
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
    std::string title;
    if (const size_t q = line.find('"'); q != std::string::npos) {
      const size_t end = line.find('"', q + 1);
      if (end == std::string::npos) {
        errors.push_back(where + "unclosed title");
        continue;
      }
      title = line.substr(q + 1, end - q - 1);
      line.erase(q, end - q + 1);
    }
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::stringstream words(line);
    std::string word;
    // A line that is blank, or holds only a comment, has no first word and is passed over without
    // an error.
    if (!(words >> word)) continue;
    LevelPlan plan;
    plan.title = title;
    try {
      plan.file = std::stoi(word);
    } catch (...) {
      errors.push_back(where + "a plan starts with its file number, not '" + word + "'");
      continue;
    }
    bool ok = true;
    while (words >> word) {
      const size_t eq = word.find('=');
      // Without '=' the whole word is the key and the value is empty, which is how flags such as
      // "bonus" get through; "length=170" splits into "length" and "170".
      const std::string key = word.substr(0, eq), value = eq == std::string::npos ? "" : word.substr(eq + 1);
      if (key == "length") {
        // Text that is no number becomes 0, and the range check below then rejects it, just as it
        // does a line with no length at all.
        plan.length = std::atoi(value.c_str());
      } else if (key == "intro") {
        plan.introduce = SplitList(value);
      } else if (key == "use") {
        plan.use = SplitList(value);
      } else if (key == "layout") {
        plan.layout = std::atoi(value.c_str());
      } else if (key == "keep") {
        plan.keep = true;
      } else if (key == "bonus" || key == "checkpoint" || key == "boss") {
        (key == "bonus" ? plan.bonus : key == "checkpoint" ? plan.checkpoint : plan.boss) = true;
      } else {
        errors.push_back(where + "unknown word '" + word + "'");
        ok = false;
      }
    }
    // The checks go on after a failure, so one line can report several problems before it is
    // dropped.
    for (const auto* list : {&plan.introduce, &plan.use})
      for (const std::string& m : *list)
        if (std::find(KnownMechanics().begin(), KnownMechanics().end(), m) == KnownMechanics().end()) {
          errors.push_back(where + "unknown mechanic '" + m + "'");
          ok = false;
        }
    if (plan.file < 1 || plan.file > 55) {
      errors.push_back(where + "file number " + std::to_string(plan.file) + " is outside 1..55");
      ok = false;
    }
    if (plan.length < 60 || plan.length > 600) {
      errors.push_back(where + "length " + std::to_string(plan.length) + " is outside 60..600 tiles");
      ok = false;
    }
    if (ok) plans.push_back(plan);
  }
  return plans;
}

}  // namespace levelgen
