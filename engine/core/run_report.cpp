/*
 * Keeps a list of keys with functions that produce their JSON values. The functions run only when
 * Collect or Value asks, so whatever they capture must live until the entry is replaced or
 * cleared.
 */
#include "engine/core/run_report.h"

#include <utility>
#include <vector>
#include <nlohmann/json.hpp>

namespace bb {
namespace {
std::vector<std::pair<std::string, std::function<nlohmann::json()>>>& Entries() {
  static auto* e = new std::vector<std::pair<std::string, std::function<nlohmann::json()>>>();
  return *e;
}
}  // namespace

void RunReport::Add(const std::string& key, std::function<nlohmann::json()> value) {
  for (auto& [k, v] : Entries())
    if (k == key) {
      v = std::move(value);
      return;
    }
  Entries().emplace_back(key, std::move(value));
}

nlohmann::ordered_json RunReport::Collect() {
  // Insertion order, so the summary reads frames, time, scene first.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  // An empty function reports null. Dumping and parsing again turns the plain json into
  // ordered_json.
  for (auto& [k, v] : Entries()) j[k] = v ? nlohmann::ordered_json::parse(v().dump()) : nullptr;
  return j;
}

nlohmann::json RunReport::Value(const std::string& key) {
  for (auto& [k, v] : Entries())
    if (k == key) return v ? v() : nullptr;
  return nullptr;
}

void RunReport::Clear() { Entries().clear(); }

}  // namespace bb
