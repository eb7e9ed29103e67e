/*
 * Runs free bodies through a private Box2D world that is created when the first dynamic body is
 * stepped. Step reads each dynamic body's transform and settings into Box2D, builds mirrors of
 * nearby solid colliders, simulates, then writes the poses back. A body's velocity lives in Box2D
 * while it is simulated and in the Rigidbody2D's own fields otherwise, so the accessors look in
 * _bodies first. Mirrors and fixtures are matched to collider records by slot, so a slot must go
 * through RemoveCollider before its record stops being valid.
 */
#include "engine/physics2d/free_bodies.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/physics_world.h"
#include "engine/physics2d/rigidbody2d.h"

namespace bb::physics {
namespace {

constexpr float kFriction = 0.4f;
// Largest difference per number, in world units, at which two shapes still count as the same. It
// absorbs the rounding from turning world-space pieces back into a body's frame.
constexpr float kShapeTolerance = 1e-4f;

// A piece list flattened to numbers, in some frame: vertices of polygons, centre and radius of circles.
void ShapeKey(const std::vector<Piece>& pieces, const b2Transform& frame, std::vector<float>& key) {
  // The caller's vector is reused from shape to shape, so old numbers must go first. The key
  // begins with a point, a circle's centre or a polygon's first vertex, and UpdateMirror relies on
  // that to measure a slide.
  key.clear();
  for (const Piece& p : pieces) {
    if (p.isCircle) {
      b2Vec2 c = b2MulT(frame, p.circle.m_p);
      key.insert(key.end(), {c.x, c.y, p.circle.m_radius});
    } else {
      for (int i = 0; i < p.polygon.m_count; ++i) {
        b2Vec2 v = b2MulT(frame, p.polygon.m_vertices[i]);
        key.insert(key.end(), {v.x, v.y});
      }
    }
  }
}

bool SameKey(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i] - b[i]) > kShapeTolerance) return false;
  return true;
}

// The piece seen from `frame`, with Box2D's skin radius for stable contacts.
void CreateFixtures(b2Body* body, const std::vector<Piece>& pieces, const b2Transform& frame, int slot,
                    std::vector<b2Fixture*>& out) {
  for (const Piece& p : pieces) {
    b2FixtureDef def;
    def.density = 1;
    def.friction = kFriction;
    def.restitution = 0;
    // Stored one higher than the slot, so slot 0 becomes 1 and a pointer of 0 still means no slot.
    // LayerFilter subtracts the 1 again.
    def.userData.pointer = static_cast<uintptr_t>(slot) + 1;
    // Both shapes are declared outside the branches because def.shape points at one of them until
    // CreateFixture, which makes its own copy.
    b2CircleShape circle;
    b2PolygonShape poly;
    if (p.isCircle) {
      circle.m_p = b2MulT(frame, p.circle.m_p);
      circle.m_radius = p.circle.m_radius;
      def.shape = &circle;
    } else {
      poly = p.polygon;
      for (int i = 0; i < poly.m_count; ++i) {
        poly.m_vertices[i] = b2MulT(frame, p.polygon.m_vertices[i]);
        // Normals are directions, so they take only the rotation of the frame and not its
        // translation.
        poly.m_normals[i] = b2MulT(frame.q, p.polygon.m_normals[i]);
      }
      poly.m_centroid = b2MulT(frame, p.polygon.m_centroid);
      poly.m_radius = b2_polygonRadius;
      def.shape = &poly;
    }
    out.push_back(body->CreateFixture(&def));
  }
}

b2Transform Identity() {
  b2Transform t;
  t.SetIdentity();
  return t;
}

}  // namespace

// Replaces Box2D's own category and mask test. Layers are read through the record at the time of
// asking, so fixtures hold no copy of a layer that could go stale.
bool FreeBodies::LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  auto layerOf = [this](b2Fixture* f) {
    size_t slot = static_cast<size_t>(f->GetUserData().pointer - 1);
    return _world.records()[slot].collider->gameObject->layer;
  };
  return !Physics2D::GetIgnoreLayerCollision(layerOf(a), layerOf(b));
}

FreeBodies::FreeBodies(PhysicsWorld& world) : _world(world), _filter(world) {}
FreeBodies::~FreeBodies() = default;

void FreeBodies::EnsureWorld() {
  if (_sim) return;
  _sim = std::make_unique<b2World>(b2Vec2(Physics2D::gravity.x, Physics2D::gravity.y));
  // Box2D keeps only a pointer to the filter. _filter is declared before _sim and so is destroyed
  // after it.
  _sim->SetContactFilter(&_filter);
}

void FreeBodies::Step(float dt) {
  // Mirrors touched in this step are stamped with this number. It is at least 1 here, so a new
  // mirror's 0 never looks current.
  ++_step;
  std::vector<Rigidbody2D*> dynamic;
  for (Rigidbody2D* rb : _world.bodies())
    if (rb->bodyType == RigidbodyType2D::Dynamic) dynamic.push_back(rb);
  // Box2D's answers depend on the order bodies are made and moved in: always the order they joined.
  std::sort(dynamic.begin(), dynamic.end(), [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->_joined < b->_joined; });

  // Bodies switched to kinematic or static leave the simulation with their velocity.
  for (auto it = _bodies.begin(); it != _bodies.end();) {
    Rigidbody2D* rb = const_cast<Rigidbody2D*>(it->first);
    if (rb->bodyType == RigidbodyType2D::Dynamic) {
      ++it;
      continue;
    }
    b2Vec2 v = it->second.body->GetLinearVelocity();
    rb->_velocity = rb->bodyType == RigidbodyType2D::Static ? Vector2{} : Vector2{v.x, v.y};
    _sim->DestroyBody(it->second.body);
    it = _bodies.erase(it);
  }
  if (dynamic.empty()) {
    std::vector<int> slots;
    for (auto& [slot, m] : _mirrors) slots.push_back(slot);
    for (int slot : slots) DestroyMirror(slot);
    return;
  }
  EnsureWorld();

  // Solid and trigger colliders of each dynamic body, by slot. Triggers are sorted out later in
  // SyncFixtures.
  std::unordered_map<const Rigidbody2D*, std::vector<int>> attached;
  for (int slot : _world.bodyColliders()) {
    const ColliderRecord& rec = _world.records()[static_cast<size_t>(slot)];
    if (rec.body && rec.body->bodyType == RigidbodyType2D::Dynamic) attached[rec.body].push_back(slot);
  }
  // Fixtures are also made in a fixed order, by serial, so that results do not hang on the order
  // in which the world lists its colliders.
  for (auto& [rb, slots] : attached)
    std::sort(slots.begin(), slots.end(), [this](int a, int b) {
      return _world.records()[static_cast<size_t>(a)].serial < _world.records()[static_cast<size_t>(b)].serial;
    });

  for (Rigidbody2D* rb : dynamic) {
    // A body seen for the first time gets an empty entry here, and its null body pointer leads to
    // creation from the stored velocity below.
    SimBody& sb = _bodies[rb];
    Transform* t = rb->transform;
    Vector3 pos = t->position();
    float angle = t->eulerAngles().z;
    if (!sb.body) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(pos.x, pos.y);
      def.angle = angle * Mathf::Deg2Rad;
      def.linearVelocity.Set(rb->_velocity.x, rb->_velocity.y);
      def.angularVelocity = rb->_angularVelocity * Mathf::Deg2Rad;
      sb.body = _sim->CreateBody(&def);
    } else if (pos.x != sb.writtenPosition.x || pos.y != sb.writtenPosition.y || angle != sb.writtenAngle) {
      // Code moved the body: the transform wins.
      sb.body->SetTransform(b2Vec2(pos.x, pos.y), angle * Mathf::Deg2Rad);
      sb.body->SetAwake(true);
    }
    // Copied on every step, so changes made between steps take effect. SetFixedRotation may
    // recompute the mass from the fixtures, so it has to come before SyncFixtures, which puts the
    // wanted mass back.
    sb.body->SetGravityScale(rb->gravityScale);
    sb.body->SetLinearDamping(rb->drag);
    sb.body->SetAngularDamping(rb->angularDrag);
    sb.body->SetFixedRotation(rb->freezeRotation);
    SyncFixtures(sb, rb, attached[rb]);
  }

  // Stand-ins for the solid colliders each free body may reach during this step.
  for (Rigidbody2D* rb : dynamic) {
    SimBody& sb = _bodies[rb];
    b2AABB region;
    b2Vec2 p = sb.body->GetPosition();
    region.lowerBound = p;
    region.upperBound = p;
    for (int slot : attached[rb])
      for (const Piece& piece : _world.records()[static_cast<size_t>(slot)].pieces) region.Combine(piece.aabb);
    // Twice the distance covered at the current speed, plus half a unit for bodies at rest or
    // speeding up. At speed 10 and dt 0.02 that is 2 * 10 * 0.02 + 0.5 = 0.9 on each side.
    float reach = 2 * sb.body->GetLinearVelocity().Length() * dt + 0.5f;
    region.lowerBound -= b2Vec2(reach, reach);
    region.upperBound += b2Vec2(reach, reach);
    std::vector<int> near;
    _world.QueryPieces(region, [&](int slot, size_t) {
      const ColliderRecord& rec = _world.records()[static_cast<size_t>(slot)];
      if (rec.collider->isTrigger) return;
      // Other dynamic bodies are already in the simulation themselves; a mirror would make them
      // collide twice, once as an immovable copy.
      if (rec.body && rec.body->bodyType == RigidbodyType2D::Dynamic) return;
      near.push_back(slot);
    });
    // A slot may turn up for several bodies; UpdateMirror does its work only on the first call in
    // a step.
    for (int slot : near) UpdateMirror(slot, dt);
  }
  // Mirrors that no body came near in this step are dropped, which keeps the simulation as small
  // as the surroundings of the free bodies.
  std::vector<int> unused;
  for (auto& [slot, m] : _mirrors)
    if (m.used != _step) unused.push_back(slot);
  for (int slot : unused) DestroyMirror(slot);

  _sim->SetGravity(b2Vec2(Physics2D::gravity.x, Physics2D::gravity.y));
  // 8 velocity and 3 position iterations of the solver.
  _sim->Step(dt, 8, 3);

  for (Rigidbody2D* rb : dynamic) {
    SimBody& sb = _bodies[rb];
    Transform* t = rb->transform;
    b2Vec2 p = sb.body->GetPosition();
    t->SetPosition({p.x, p.y, t->position().z});
    if (!rb->freezeRotation) {
      Vector3 e = t->eulerAngles();
      t->SetEulerAngles({e.x, e.y, sb.body->GetAngle() * Mathf::Rad2Deg});
    }
    // The pose is read back from the transform rather than taken from Box2D. The next step
    // compares exactly, and rounding inside the transform would otherwise look like code having
    // moved the body.
    Vector3 written = t->position();
    sb.writtenPosition.Set(written.x, written.y);
    sb.writtenAngle = t->eulerAngles().z;
    for (int slot : attached[rb]) _world.SyncRecord(slot);
  }
}

// Makes the body's fixtures match its solid colliders. Keys are taken in the body's frame, so
// moving or turning the whole body leaves them equal and its contacts survive; only a collider
// that changed relative to the body is rebuilt.
void FreeBodies::SyncFixtures(SimBody& sb, const Rigidbody2D* rb, const std::vector<int>& slots) {
  const b2Transform& frame = sb.body->GetTransform();
  bool changed = false;
  std::vector<FixtureSet> kept;
  std::vector<float> key;
  for (int slot : slots) {
    const ColliderRecord& rec = _world.records()[static_cast<size_t>(slot)];
    // A collider that became a trigger is not moved to kept, so its old fixtures are removed with
    // the leftovers below.
    if (rec.collider->isTrigger) continue;
    ShapeKey(rec.pieces, frame, key);
    auto it = std::find_if(sb.sets.begin(), sb.sets.end(), [slot](const FixtureSet& s) { return s.slot == slot; });
    if (it != sb.sets.end() && SameKey(it->key, key)) {
      kept.push_back(std::move(*it));
      sb.sets.erase(it);
      continue;
    }
    if (it != sb.sets.end()) {
      for (b2Fixture* f : it->fixtures) sb.body->DestroyFixture(f);
      sb.sets.erase(it);
    }
    FixtureSet set{slot, {}, key};
    CreateFixtures(sb.body, rec.pieces, frame, slot, set.fixtures);
    kept.push_back(std::move(set));
    changed = true;
  }
  // What is still in sb.sets belongs to colliders that left the body or turned into triggers.
  for (FixtureSet& gone : sb.sets) {
    for (b2Fixture* f : gone.fixtures) sb.body->DestroyFixture(f);
    changed = true;
  }
  sb.sets = std::move(kept);
  if (changed) sb.body->ResetMassData();
  // Fixtures are made with density 1, so Box2D's mass equals their area. The inertia is scaled
  // along with the mass: a 2 by 1 box has mass 2, and a wanted mass of 6 triples its inertia. A
  // mass of zero or less is not applied.
  if (rb->mass > 0 && std::fabs(sb.body->GetMass() - rb->mass) > 1e-6f) {
    b2MassData md;
    sb.body->GetMassData(&md);
    float scale = md.mass > 0 ? rb->mass / md.mass : 1.f;
    md.mass = rb->mass;
    md.I *= scale;
    sb.body->SetMassData(&md);
  }
}

void FreeBodies::UpdateMirror(int slot, float dt) {
  const ColliderRecord& rec = _world.records()[static_cast<size_t>(slot)];
  Mirror& m = _mirrors[slot];
  // A second pass in the same step would find the version already current and reset the velocity
  // to zero, so a moving platform near two bodies would stop pushing them.
  if (m.used == _step && m.body) return;
  m.used = _step;
  if (!m.body) {
    b2BodyDef def;
    def.type = b2_kinematicBody;
    m.body = _sim->CreateBody(&def);
    m.version = rec.version - 1;  // forces the first build below
  }
  b2Vec2 velocity(0, 0);
  if (m.version != rec.version) {
    std::vector<float> now;
    ShapeKey(rec.pieces, Identity(), now);
    // A source that only slid keeps its fixtures and contacts; anything else rebuilds them.
    bool slid = !m.snapshot.empty() && now.size() == m.snapshot.size();
    b2Vec2 d(0, 0);
    if (slid) {
      // The shift of the first point is the candidate slide, and every other coordinate must have
      // moved by the same amount while radii stay equal. A circle {1, 2, 0.5} that becomes {1.5,
      // 2, 0.5} slid by (0.5, 0); a turned or resized shape fails the test.
      d.Set(now[0] - m.snapshot[0], now[1] - m.snapshot[1]);
      size_t i = 0;
      for (const Piece& p : rec.pieces) {
        size_t n = p.isCircle ? 3 : static_cast<size_t>(p.polygon.m_count) * 2;
        for (size_t k = 0; k < n && slid; ++k) {
          bool radius = p.isCircle && k == 2;
          float expect = m.snapshot[i + k] + (radius ? 0.f : (k % 2 == 0 ? d.x : d.y));
          if (std::fabs(now[i + k] - expect) > kShapeTolerance) slid = false;
        }
        i += n;
      }
    }
    if (slid) {
      // Both offsets count from the snapshot, so their difference is the movement since the last
      // update. From 0.3 to 0.4 with dt 0.02 gives a speed of 5, which lets contacts push and
      // carry bodies. An unchanged source keeps zero.
      if (dt > 0) velocity = (1.f / dt) * (d - m.offset);
      m.offset = d;
    } else {
      for (b2Fixture* f = m.body->GetFixtureList(); f;) {
        b2Fixture* next = f->GetNext();
        m.body->DestroyFixture(f);
        f = next;
      }
      std::vector<b2Fixture*> made;
      // Fixtures are built in world coordinates on a body that will sit at the origin, so from
      // here on the mirror's transform is just the offset from this snapshot.
      CreateFixtures(m.body, rec.pieces, Identity(), slot, made);
      m.snapshot = std::move(now);
      m.offset.SetZero();
    }
    m.version = rec.version;
  }
  // Put back where the source is (the last step carried it along by its velocity).
  m.body->SetTransform(m.offset, 0);
  m.body->SetLinearVelocity(velocity);
  m.body->SetAwake(true);
}

void FreeBodies::DestroyMirror(int slot) {
  auto it = _mirrors.find(slot);
  if (it == _mirrors.end()) return;
  if (it->second.body) _sim->DestroyBody(it->second.body);
  _mirrors.erase(it);
}

// Takes the body out of the simulation but saves both velocities on the Rigidbody2D, from which
// Step starts again should the body be simulated later. Does nothing for a body that is not
// simulated.
void FreeBodies::RemoveBody(Rigidbody2D* rb) {
  auto it = _bodies.find(rb);
  if (it == _bodies.end()) return;
  b2Vec2 v = it->second.body->GetLinearVelocity();
  rb->_velocity = {v.x, v.y};
  rb->_angularVelocity = it->second.body->GetAngularVelocity() * Mathf::Rad2Deg;
  _sim->DestroyBody(it->second.body);
  _bodies.erase(it);
}

// Removes the collider in both of its roles, as a mirror and as fixtures on a dynamic body. A
// fixture left behind would send LayerFilter to a record that no longer belongs to it.
void FreeBodies::RemoveCollider(int slot) {
  DestroyMirror(slot);
  for (auto& [rb, sb] : _bodies) {
    auto it = std::find_if(sb.sets.begin(), sb.sets.end(), [slot](const FixtureSet& s) { return s.slot == slot; });
    if (it == sb.sets.end()) continue;
    for (b2Fixture* f : it->fixtures) sb.body->DestroyFixture(f);
    sb.sets.erase(it);
    // This returns the mass to the one from density; the next SyncFixtures applies the
    // Rigidbody2D's mass again.
    sb.body->ResetMassData();
  }
}

// Box2D asks the filter when a pair is formed and then keeps the answer. Flagging every fixture
// makes it ask again in the next step, for existing contacts as well as for pairs refused before.
void FreeBodies::Refilter() {
  if (!_sim) return;
  for (b2Body* b = _sim->GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

Vector2 FreeBodies::Velocity(const Rigidbody2D* rb) const {
  if (rb->bodyType == RigidbodyType2D::Static) return {};
  if (auto it = _bodies.find(rb); it != _bodies.end()) {
    b2Vec2 v = it->second.body->GetLinearVelocity();
    return {v.x, v.y};
  }
  return rb->_velocity;
}

void FreeBodies::SetVelocity(Rigidbody2D* rb, Vector2 v) {
  if (rb->bodyType == RigidbodyType2D::Static) return;
  // Written even when the body is simulated; a body not yet simulated has only this field, and
  // Step creates it with that velocity.
  rb->_velocity = v;
  if (auto it = _bodies.find(rb); it != _bodies.end()) {
    it->second.body->SetLinearVelocity(b2Vec2(v.x, v.y));
    it->second.body->SetAwake(true);
  }
}

float FreeBodies::AngularVelocity(const Rigidbody2D* rb) const {
  if (rb->bodyType == RigidbodyType2D::Static) return 0;
  if (auto it = _bodies.find(rb); it != _bodies.end()) return it->second.body->GetAngularVelocity() * Mathf::Rad2Deg;
  return rb->_angularVelocity;
}

void FreeBodies::SetAngularVelocity(Rigidbody2D* rb, float w) {
  if (rb->bodyType == RigidbodyType2D::Static) return;
  rb->_angularVelocity = w;
  if (auto it = _bodies.find(rb); it != _bodies.end()) {
    // Callers use degrees per second and Box2D radians, so 180 becomes about 3.14.
    it->second.body->SetAngularVelocity(w * Mathf::Deg2Rad);
    it->second.body->SetAwake(true);
  }
}

void FreeBodies::AddForce(Rigidbody2D* rb, Vector2 f, bool impulse) {
  if (rb->bodyType != RigidbodyType2D::Dynamic) return;
  // Box2D gathers forces until the next step, while an impulse changes the velocity at once. Both
  // wake a sleeping body.
  if (auto it = _bodies.find(rb); it != _bodies.end()) {
    if (impulse) it->second.body->ApplyLinearImpulseToCenter(b2Vec2(f.x, f.y), true);
    else it->second.body->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
    return;
  }
  // Not simulated yet: the first step starts from the velocity the push gives.
  float m = rb->mass > 0 ? rb->mass : 1.f;
  // An impulse of 10 on mass 2 adds 5 to the speed; a force of 10 acts for one fixed step, so at
  // 0.02 it adds 0.1.
  rb->_velocity += (impulse ? f : f * Time::fixedDeltaTime) / m;
}

}  // namespace bb::physics
