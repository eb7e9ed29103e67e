// With BRICKBOUND_MEMORY_REPORT set, `--print-state` gains "rssKb", the resident memory at the end
// of the run, so a long run can be checked for growth against a short one. It is not there by
// default: the figure differs from run to run, and summaries are compared whole.
#include <cstdlib>
#include <fstream>
#include <string>
#include <nlohmann/json.hpp>

#include "engine/core/run_report.h"
#include "game/core/boot_hooks.h"

namespace bb {
namespace {

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;  // not on this system
}

void MemoryBoot(const LaunchOptions&) {
  if (std::getenv("BRICKBOUND_MEMORY_REPORT")) RunReport::Add("rssKb", [] { return ResidentKb(); });
}

[[maybe_unused]] const bool kRegistered = (AddBootHook(&MemoryBoot), true);

}  // namespace
}  // namespace bb
