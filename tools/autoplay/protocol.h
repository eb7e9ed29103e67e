#pragma once
// What a game process and the search coordinator say to each other over a local socket. Every game
// process is a fork of one running level, so a branch costs a copy-on-write page table, not a
// replay from frame 0.
#include <cstdint>
#include <string>

namespace autoplay {

enum class Status : std::int32_t { PLAYING = 0, DEAD = 1, CLEARED = 2, FAILED = 3 };

struct Report {
  std::int32_t frame = 0;
  std::int32_t status = 0;  // Status
  float x = 0, y = 0;
  std::uint64_t key = 0;     // the position and motion, coarsely, to drop near-duplicates
  std::int32_t moves = 0;    // moves made since the start
  std::uint64_t path = 0;    // the moves made, hashed: the last word between equal branches, so the
                             // order they report in changes nothing and a search finds the same script
  std::int32_t bossHealth = -1;  // hit points of the level's boss; -1 without one
  std::int32_t bossInPlay = 0;    // 1: the boss is in the level and fights; bossX, bossY say where
  float bossX = 0, bossY = 0;
  std::int32_t health = 0;        // the player's hit points
  // The bonus-area goal: how far the branch is on the trip through the passages (0 before the way
  // in, 1 going down it, 2 in the bonus area, 3 going down the way out, 4 back), and while the
  // goal still wants a marker, where it is.
  std::int32_t descents = 0;
  std::int32_t hasTarget = 0;
  float targetX = 0, targetY = 0;
  std::int32_t jumps = 0;  // jump presses so far: a person does not hop without a reason
  std::int32_t coins = 0;
  std::int32_t changes = 0;  // input changes so far: every one is something a person has to do
  std::int32_t grounded = 0;  // 1: standing on something (the ground, a lift, a wall's top)
};

constexpr int kMaxBranches = 16;
struct Command {
  std::int32_t quit = 0;  // 1: end this branch
  std::int32_t write = 0;  // 1: write the script of this branch, which cleared the level, then answer
  std::int32_t count = 0;
  std::int32_t moves[kMaxBranches] = {};
};

// An abstract-namespace socket address unique to the coordinator's process.
std::string SocketName(int coordinatorPid);
int Connect(const std::string& name);  // -1 on failure
bool SendAll(int fd, const void* data, std::size_t size);
bool ReceiveAll(int fd, void* data, std::size_t size);

}  // namespace autoplay
