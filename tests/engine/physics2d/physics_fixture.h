/*
 * Gives physics tests a clean start and a compact way to build scenes and read back events. The
 * test class resets the static physics settings and debug lines before and after each test, and
 * its static helpers create placed objects, boxes and bodies. A test then moves things and either
 * queries at once or calls Steps to run fixed steps. TriggerLog turns the callbacks of those steps
 * into strings whose order can be compared.
 */
#pragma once
// A clean runtime and physics settings per test, and short ways to make colliders and bodies.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/debug_lines.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {

class PhysicsTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // These settings are static, so gravity or ignored layer pairs set by one test would otherwise
    // reach the next.
    Physics2D::ResetSettings();
    DebugLines::enabled = false;
    DebugLines::Clear();
  }
  void TearDown() override {
    RuntimeTest::TearDown();
    Physics2D::ResetSettings();
    DebugLines::enabled = false;
    DebugLines::Clear();
  }

  static GameObject* Object(const std::string& name, Vector3 position, int layer = 0, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->layer = layer;
    go->transform->SetPosition(position);
    return go;
  }
  static BoxCollider2D* Box(const std::string& name, Vector3 position, Vector2 size, int layer = 0,
                            bool trigger = false) {
    // Size and trigger flag are written after the collider already exists, with no ShapeChanged
    // call, so this relies on nothing having queried it yet.
    auto* box = Object(name, position, layer)->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
  }
  static Rigidbody2D* Body(GameObject* go, RigidbodyType2D type) {
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->bodyType = type;
    return rb;
  }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Runtime::Get().RunFixedStep();
  }
};

// Writes what it is told into a shared log, as "<object>:<Event>:<other object>".
class TriggerLog : public Behaviour {
 public:
  // Not owned. While it is null, events are dropped.
  std::vector<std::string>* log = nullptr;
  void FixedUpdate() override {
    if (log && logFixedUpdate) log->push_back(gameObject->name + ":FixedUpdate");
  }
  void OnTriggerEnter2D(Collider2D* other) override { Write("Enter", other); }
  void OnTriggerStay2D(Collider2D* other) override { Write("Stay", other); }
  void OnTriggerExit2D(Collider2D* other) override { Write("Exit", other); }
  bool logFixedUpdate = false;

 private:
  void Write(const char* what, Collider2D* other) {
    // The names are copied into the text at once, so an entry stays readable after either object
    // is destroyed.
    if (log) log->push_back(gameObject->name + ":" + what + ":" + other->gameObject->name);
  }
};

}  // namespace bb::test
