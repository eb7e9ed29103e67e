#pragma once
// Which of two branches the search keeps first. Farthest first, a coin counting for a tile of the
// way; at the same distance the one with more coins, fewer jumps and fewer input changes, then
// (against a wall, say) the highest, so a branch riding a lift or thrown up by a trampoline is not
// crowded out by the ones pressing on the wall below. Every move lasts as long as every other, so
// the branches compared have all played the same time.
//
// In a boss level, a branch that has hurt the boss more is ahead of every other: the arena's walls
// stop the distance from telling branches apart. Next to a boss that still fights, or past it, the
// distance misleads as well: the arena's far wall is the farthest a branch can get, and a boss
// that hops about between the arena's middle and its entry never comes to a player waiting there.
// So there the branch nearer the spot a stomp starts from is ahead, and at the same spot the one
// that has been hit less. Sooner is better than later; past that, the moves made decide, so the
// search does not depend on the order the branches report in.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "tools/autoplay/protocol.h"

namespace autoplay {

// How near the boss a branch has to be for the fight to rank it. The boss waits at the level's
// end and is met from the left, so a branch right of it is at it too.
constexpr float kBossReach = 10.0f;

// What a coin is worth against distance, in half tiles: a person goes a tile out of the way for one.
constexpr long kCoinHalfTiles = 2;

inline bool AtTheBoss(const Report& r) { return r.bossInPlay && r.bossHealth > 0 && r.x > r.bossX - kBossReach; }

// Tiles from the player to just above the boss's head.
inline float StompDistance(const Report& r) {
  return std::abs(r.x - r.bossX) + std::max(0.0f, r.bossY + 1.5f - r.y);
}

inline bool Ahead(const Report& a, const Report& b) {
  // Given the bonus area as a goal: a branch further through the passages is ahead, and while a
  // marker is still wanted, the one nearer it: beside it, then level with it (on its pipe).
  if (a.descents != b.descents) return a.descents > b.descents;
  // On the way down a passage the inputs do nothing until it ends: the branch deeper in it is the
  // one further on. By the marker's height, every branch that has just stepped in would be ahead
  // of the ones about to arrive, and the beam would never see a descent through.
  if (a.descents % 2 == 1) {
    const long ad = std::lround(a.y * 2), bd = std::lround(b.y * 2);
    if (ad != bd) return ad < bd;
  } else if (a.hasTarget && b.hasTarget) {
    const long ad = std::lround(std::abs(a.x - a.targetX) * 2), bd = std::lround(std::abs(b.x - b.targetX) * 2);
    if (ad != bd) return ad < bd;
    const long ah = std::lround(std::abs(a.y - a.targetY) * 2), bh = std::lround(std::abs(b.y - b.targetY) * 2);
    if (ah != bh) return ah < bh;
  }
  if (a.bossHealth != b.bossHealth && a.bossHealth >= 0 && b.bossHealth >= 0) return a.bossHealth < b.bossHealth;
  const bool aFights = AtTheBoss(a), bFights = AtTheBoss(b);
  if (aFights != bFights) return aFights;
  if (aFights) {
    const long ad = std::lround(StompDistance(a) * 2), bd = std::lround(StompDistance(b) * 2);
    if (ad != bd) return ad < bd;
    if (a.health != b.health) return a.health > b.health;
  } else {
    // Half a tile decides; within it the branch with more coins, fewer jumps and fewer input
    // changes, as a person plays, and only then the higher one (riding a lift, thrown up by a
    // trampoline).
    const long ax = std::lround(a.x * 2) + kCoinHalfTiles * a.coins, bx = std::lround(b.x * 2) + kCoinHalfTiles * b.coins;
    if (ax != bx) return ax > bx;
    if (a.coins != b.coins) return a.coins > b.coins;
    if (a.jumps != b.jumps) return a.jumps < b.jumps;
    if (a.changes != b.changes) return a.changes < b.changes;
    if (a.y != b.y) return a.y > b.y;
  }
  if (a.frame != b.frame) return a.frame < b.frame;
  return a.path < b.path;
}

// Slots of the beam kept for the highest branches standing on something. Distance alone crowds
// them out where the way on is up: beside a lift, the branches pressing on the wall are ahead of
// the ones riding it, and when those all fall (or the lift carries them into the wall) nothing is
// left that could have stepped off at the top.
constexpr int kClimberSlots = 2;

// Which branches of a generation go on: `reports` sorted by Ahead, `alive` saying which still play.
// The first `beam - climbers` distinct living ones, then the highest grounded of the others (the
// sooner in that order between equals), then the next by Ahead while slots are left. Two branches
// with the same key are one. Returns their indices in `reports`, in the order they were chosen.
inline std::vector<std::size_t> Survivors(const std::vector<Report>& reports, const std::vector<bool>& alive, int beam,
                                          int climbers) {
  std::vector<std::size_t> kept;
  std::set<std::uint64_t> seen;
  std::vector<std::size_t> rest;
  const int leaders = std::max(0, beam - std::max(0, climbers));
  for (std::size_t i = 0; i < reports.size(); ++i) {
    if (!alive[i] || seen.count(reports[i].key)) continue;
    if (static_cast<int>(kept.size()) < leaders) kept.push_back(i), seen.insert(reports[i].key);
    else rest.push_back(i);
  }
  std::vector<std::size_t> high;
  for (std::size_t i : rest)
    if (reports[i].grounded) high.push_back(i);
  std::stable_sort(high.begin(), high.end(), [&](std::size_t a, std::size_t b) { return reports[a].y > reports[b].y; });
  for (std::size_t i : high)
    if (static_cast<int>(kept.size()) < beam && seen.insert(reports[i].key).second) kept.push_back(i);
  for (std::size_t i : rest)
    if (static_cast<int>(kept.size()) < beam && seen.insert(reports[i].key).second) kept.push_back(i);
  return kept;
}

}  // namespace autoplay
