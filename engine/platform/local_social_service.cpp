/*
 * Holds score boards and achievement progress in memory and rewrites both to one JSON file after a
 * report changes them. Open resets everything but the board rules, then loads the file, which also
 * signs the user out, so Authenticate has to follow it. ReportScore and ReportProgress refuse to
 * work until then; afterwards they update the maps, call Save and pass its result to the done
 * callback. With an empty path the boards live in memory only and Save counts as a success.
 */
#include "engine/platform/local_social_service.h"

#include "engine/platform/json_text.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"

namespace bb {
namespace {

using json = nlohmann::json;

bool ReadFile(const std::string& path, std::string& text, bool& missing) {
  std::ifstream in(path, std::ios::binary);
  missing = !in;
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return !in.bad();
}

}  // namespace

void LocalSocialService::Reset() {
  // Raised rather than zeroed, so a screen that remembers the last revision notices the emptied
  // boards. _rules is left alone: boards declared before Open keep their rules.
  ++_revision;
  _signedIn = false;
  _leaderboardShowing = false;
  _boards.clear();
  _achievements.clear();
  _path.clear();
}

bool LocalSocialService::Open(const std::string& filePath) {
  Reset();
  _path = filePath;
  if (_path.empty()) return true;
  RemoveStaleTemporaries(_path);
  std::string text;
  bool missing = false;
  if (!ReadFile(_path, text, missing)) {
    if (missing) return true;
    Log::Error("Leaderboard: cannot read " + _path);
    return false;
  }
  std::string problem;
  json j;
  if (!ParseJsonText(text, j, problem)) j = json();
  else if (!j.is_object()) problem = "not a JSON object";
  // A missing or wrongly typed section is not damage: it is passed over and stays empty.
  if (problem.empty()) {
    if (auto b = j.find("boards"); b != j.end() && b->is_object()) {
      for (auto& [id, list] : b->items()) {
        if (!list.is_array()) continue;
        auto& board = _boards[id];
        for (auto& e : list)
          if (e.is_object() && e.value("user", json()).is_string() && e.value("score", json()).is_number_integer())
            board.push_back({e["user"].get<std::string>(), e["score"].get<int64_t>()});
          else
            Log::Warning("Leaderboard: " + _path + ": skipping a malformed entry of board \"" + id + "\"");
        // Stable, so entries with equal scores keep their order in the file.
        std::stable_sort(board.begin(), board.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
        if (board.size() > kBoardSize) board.resize(kBoardSize);
      }
    }
    if (auto a = j.find("achievements"); a != j.end() && a->is_object())
      for (auto& [id, v] : a->items())
        if (v.is_number()) _achievements[id] = v.get<double>();
    return true;
  }
  std::string error;
  // _path stays set after the move, so the next Save writes a new file under the old name.
  std::string aside = MoveFileAside(_path, "corrupt", error);
  if (!aside.empty())
    Log::Error("Leaderboard: " + _path + " is damaged (" + problem + "); kept as " + aside + ", starting empty");
  else
    Log::Error("Leaderboard: " + _path + " is damaged (" + problem + ") and cannot be set aside: " + error);
  return false;
}

bool LocalSocialService::Save() {
  if (_path.empty()) return true;
  json j = {{"boards", json::object()}, {"achievements", json::object()}};
  for (auto& [id, board] : _boards) {
    json list = json::array();
    for (auto& e : board) list.push_back({{"user", e.user}, {"score", e.score}});
    j["boards"][id] = list;
  }
  for (auto& [id, p] : _achievements) j["achievements"][id] = p;
  std::string error;
  if (ReplaceFileAtomically(_path, j.dump(2) + "\n", error)) return true;
  Log::Error("Leaderboard: cannot save " + _path + ": " + error);
  return false;
}

void LocalSocialService::Authenticate(Done done) {
  _signedIn = true;
  if (done) done(true);
}

void LocalSocialService::ReportScore(const std::string& boardId, int64_t score, Done done) {
  if (!_signedIn || boardId.empty()) {
    if (done) done(false);
    return;
  }
  auto& board = _boards[boardId];
  const auto ruleAt = _rules.find(boardId);
  // A board that was never declared gets the default BoardRules.
  const BoardRules rules = ruleAt == _rules.end() ? BoardRules{} : ruleAt->second;
  // Strict on purpose: an equal score is not better, so repeating a personal best leaves the older
  // entry standing.
  auto better = [&](int64_t a, int64_t b) { return rules.lowerIsBetter ? a < b : a > b; };
  if (rules.bestPerUser) {
    auto mine = std::find_if(board.begin(), board.end(), [&](const Entry& e) { return e.user == userName; });
    if (mine != board.end()) {
      if (!better(score, mine->score)) {
        if (done) done(true);  // reported; the standing best stays
        return;
      }
      board.erase(mine);
    }
  }
  // Searched after the erase above, which invalidates iterators. The new score goes before the
  // first entry it beats, hence below its ties: with higher better, 200 on a board of 300, 200,
  // 100 lands third. Beating none, it goes last.
  auto at = std::find_if(board.begin(), board.end(), [&](const Entry& e) { return better(score, e.score); });
  board.insert(at, {userName, score});
  ++_revision;
  // On a full board a score that beats nothing becomes the eleventh entry and is cut here; done
  // still gets the result of the save.
  if (board.size() > kBoardSize) board.resize(kBoardSize);
  bool saved = Save();
  if (done) done(saved);
}

void LocalSocialService::ReportProgress(const std::string& achievementId, double percent, Done done) {
  // NaN has to be refused here because clamp would let it through.
  if (!_signedIn || achievementId.empty() || !std::isfinite(percent)) {
    if (done) done(false);
    return;
  }
  percent = std::clamp(percent, 0.0, 100.0);
  double& p = _achievements[achievementId];
  // With 60 stored, a report of 40 leaves 60, and a report of 150 was clamped to 100 above.
  p = std::max(p, percent);  // progress never goes back
  Log::Info("Achievement " + achievementId + ": " + std::to_string(static_cast<int>(p)) + "%");
  bool saved = Save();
  if (done) done(saved);
}

const std::vector<LocalSocialService::Entry>& LocalSocialService::Entries(const std::string& boardId) const {
  // Static, so the reference returned for an unknown board stays valid and the lookup adds no
  // empty board to the map.
  static const std::vector<Entry> kEmpty;
  auto it = _boards.find(boardId);
  return it == _boards.end() ? kEmpty : it->second;
}

double LocalSocialService::Progress(const std::string& achievementId) const {
  auto it = _achievements.find(achievementId);
  return it == _achievements.end() ? 0 : it->second;
}

}  // namespace bb
