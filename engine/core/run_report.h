#pragma once
// The summary `--print-state` prints at the end of a run: modules add their keys once, the runner
// asks for the object when the run ends.
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace bb {

class RunReport {
 public:
  // A key added twice keeps its first place and takes the newer function.
  static void Add(const std::string& key, std::function<nlohmann::json()> value);
  static nlohmann::ordered_json Collect();
  // One key's value now, null when no module added it (tools that watch a run as it goes).
  static nlohmann::json Value(const std::string& key);
  static void Clear();
};

}  // namespace bb
