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
  if (a.hasTarget && b.hasTarget) {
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

}  // namespace autoplay
