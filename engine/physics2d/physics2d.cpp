/*
 * Passes the static physics queries on to the one PhysicsWorld and holds the matrix of layer pairs
 * that ignore each other. Project settings reach gravity and this matrix through Install and
 * ApplySettings. Changes to the matrix are reported to the world, since contacts that already
 * exist depend on it.
 */
#include "engine/physics2d/physics2d.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/layers.h"
#include "engine/core/resources.h"
#include "engine/physics2d/physics_world.h"
#include "engine/platform/log.h"

namespace bb {

using json = nlohmann::json;
namespace {

// Bit b of row a is set when layers a and b ignore each other. Both halves are kept equal, so
// either order of a pair gives the same answer. All zero means every pair collides.
std::array<uint32_t, 32>& IgnoreMatrix() {
  static std::array<uint32_t, 32> m{};
  return m;
}

// Accepts a layer number from 0 to 31 or a layer name; anything else gives -1, which ApplySettings
// rejects.
int LayerFromJson(const nlohmann::json& j) {
  if (j.is_number_integer()) {
    int n = j.get<int>();
    return n >= 0 && n < 32 ? n : -1;
  }
  if (j.is_string()) return Layers::NameToLayer(j.get<std::string>());
  return -1;
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask layerMask) {
  return physics::PhysicsWorld::Get().Raycast(origin, direction, distance, layerMask.value);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, LayerMask layerMask) {
  Collider2D* first = nullptr;
  physics::PhysicsWorld::Get().Overlap(point, radius, layerMask.value, nullptr, &first);
  return first;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, LayerMask layerMask) {
  std::vector<Collider2D*> all;
  physics::PhysicsWorld::Get().Overlap(point, radius, layerMask.value, &all, nullptr);
  return all;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  auto& m = IgnoreMatrix();
  uint32_t before = m[size_t(a)];
  if (ignore) {
    // For layers 3 and 5 this sets bit 5 in row 3 and bit 3 in row 5.
    m[size_t(a)] |= 1u << b;
    m[size_t(b)] |= 1u << a;
  } else {
    m[size_t(a)] &= ~(1u << b);
    m[size_t(b)] &= ~(1u << a);
  }
  // The two rows change together, so comparing one is enough. Repeating a setting does not disturb
  // the world.
  if (m[size_t(a)] != before) physics::PhysicsWorld::Get().LayerMatrixChanged();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return (IgnoreMatrix()[size_t(a)] >> b) & 1u;
}


void Physics2D::Install() {
  physics::PhysicsWorld::Get();
  const json& settings = ProjectSettings::data();
  if (auto it = settings.find("physics"); it != settings.end()) ApplySettings(*it);
}

void Physics2D::ResetSettings() {
  gravity = {0, -9.81f};
  IgnoreMatrix().fill(0);
  // The rows were cleared directly, without IgnoreLayerCollision, so the world has to be told
  // here.
  physics::PhysicsWorld::Get().LayerMatrixChanged();
}

// Works on top of the current state: listed pairs are added and none are removed, so ResetSettings
// must come first for a fresh start. Bad values are logged and skipped, and the rest still
// applies.
void Physics2D::ApplySettings(const nlohmann::json& physics) {
  if (!physics.is_object()) {
    Log::Warning("Project settings: \"physics\" should be an object; ignored");
    return;
  }
  if (auto g = physics.find("gravity"); g != physics.end()) {
    if (g->is_array() && g->size() == 2 && (*g)[0].is_number() && (*g)[1].is_number())
      gravity = {(*g)[0].get<float>(), (*g)[1].get<float>()};
    else
      Log::Warning("Project settings: physics \"gravity\" should be [x, y]; kept " + std::to_string(gravity.x) +
                   ", " + std::to_string(gravity.y));
  }
  if (auto list = physics.find("ignoreLayerCollisions"); list != physics.end() && list->is_array()) {
    for (auto& pair : *list) {
      // An entry that is not a pair gives -1 for both layers and so ends in the same warning as an
      // unusable layer.
      int a = pair.is_array() && pair.size() == 2 ? LayerFromJson(pair[0]) : -1;
      int b = pair.is_array() && pair.size() == 2 ? LayerFromJson(pair[1]) : -1;
      if (a < 0 || b < 0) {
        Log::Warning("Project settings: physics \"ignoreLayerCollisions\" entry " + pair.dump() +
                     " does not name two layers; skipped");
        continue;
      }
      IgnoreLayerCollision(a, b, true);
    }
  }
}

}  // namespace bb
