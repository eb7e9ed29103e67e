// Shooting: the shot's speed with the shooter's velocity, the fire rate, the fire-form gate, and
// what a projectile does with what it touches and when its time runs out.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "game/core/can_take_damage.h"
#include "game/player/character_shoot.h"
#include "game/player/simple_bullet.h"
#include "tests/game/player/player_world.h"

namespace bb::test {
namespace {

// Fires fireballs directly, through a shooter and through the input mapping, then finds and
// measures what is alive in the runtime. Shooting holds the template and its speed, FireButton
// adds a player with a form and held input, and Projectile skips the shooter by initializing a
// copy itself. Copies are found by name with the "(Clone)" suffix, which tells shots from burst
// effects. Flight, hits and lifetimes show only after frames have run.
std::vector<GameObject*> Alive(const std::string& name) {
  std::vector<GameObject*> out;
  // Empty slots and dead objects are skipped, so a shot that has ended no longer counts.
  for (auto& o : Runtime::Get().objects())
    if (o && o->alive() && o->name == name) out.push_back(o.get());
  return out;
}

// Something that can be hurt, keeping what it was given.
class Target : public Behaviour, public CanTakeDamage {
 public:
  void TakeDamage(int damage, Object* instigator) override {
    hits.push_back(damage);
    lastInstigator = instigator;
  }
  // One entry for each call, so the size tells how often it was hit and the values how hard.
  std::vector<int> hits;
  // May point to a shot that is already destroyed; compare the address, do not dereference it.
  Object* lastInstigator = nullptr;
};

class Shooting : public PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    fireball = Resources::LoadTemplate("Player/Fireball");
    ASSERT_NE(fireball, nullptr);
    // Read from the template so the expected speeds follow its tuning. The assertion before it
    // keeps a missing template from being dereferenced.
    speed = fireball->GetComponent<SimpleBullet>()->Speed;
    ASSERT_GT(speed, 0);
  }
  // A shooter floating in open air (no gravity), so its speed stays what a test sets.
  CharacterShoot* Shooter(Vector2 at, float facing = 1) {
    GameObject* go = GameObject::Create("Shooter");
    // Kept inactive while it is put together, so the components wake with gravity, bullet and fire
    // rate already set.
    go->SetActive(false);
    go->layer = Layer("Player");
    go->transform->SetPosition(Vector3(at.x, at.y, 0));
    // Facing is the sign of the x scale; -1 mirrors the shooter and makes it shoot left.
    go->transform->SetLocalScale(Vector3(facing, 1, 1));
    go->AddComponent<BoxCollider2D>()->isTrigger = true;
    auto* body = go->AddComponent<TamberController>();
    body->DefaultParameters.Gravity = 0;
    auto* shoot = go->AddComponent<CharacterShoot>();
    shoot->_bullet = const_cast<GameObject*>(fireball);
    shoot->FireRate = 0.29f;
    go->SetActive(true);
    Frame();
    return shoot;
  }
  // Returns null for no shot and also for several, so a caller's null check proves that exactly
  // one was fired.
  SimpleBullet* Shot() {
    auto shots = Alive("Fireball(Clone)");
    return shots.size() == 1 ? shots[0]->GetComponent<SimpleBullet>() : nullptr;
  }
  const GameObject* fireball = nullptr;
  float speed = 0;
};

struct ShotCase {
  const char* name;
  float shooterSpeed;
  float facing;
  float expectedSign;
  bool addsShooterSpeed;
};
void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }

class ShotSpeed : public Shooting, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ShotSpeed, IsItsOwnSpeedPlusTheShootersHorizontalSpeed) {
  const ShotCase& c = GetParam();
  CharacterShoot* shoot = Shooter({0, 0}, c.facing);
  shoot->GetComponent<TamberController>()->SetHorizontalForce(c.shooterSpeed);
  shoot->FireProjectile();
  SimpleBullet* shot = Shot();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->Owner(), shoot->gameObject);
  EXPECT_EQ(shot->InitialVelocity().x, c.shooterSpeed);
  // The absolute value lets a shot to the left be turned by either 180 or -180 degrees.
  EXPECT_NEAR(std::fabs(shot->transform->eulerAngles().z), c.expectedSign > 0 ? 0 : 180, 1e-3f);
  const float x0 = shot->transform->position().x;
  Frame();
  const float v = (shot->transform->position().x - x0) / static_cast<float>(kFrame);
  // The shooter's speed counts by its size, not its direction: moving at 16 while facing left
  // gives -(speed + 16), not -speed + 16.
  const float expected = c.expectedSign * (speed + (c.addsShooterSpeed ? std::fabs(c.shooterSpeed) : 0));
  EXPECT_NEAR(v, expected, 1e-2f);
  EXPECT_NEAR(shot->transform->position().y, 0, kTol);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShotSpeed,
                         ::testing::Values(ShotCase{"RunningRight", 16, 1, 1, true},
                                           ShotCase{"MovingRightFacingLeft", 16, -1, -1, true},
                                           ShotCase{"MovingLeftFacingRight", -16, 1, 1, true},
                                           ShotCase{"StandingStill", 0, 1, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shooting, TheShotStartsAtTheMuzzle) {
  CharacterShoot* shoot = Shooter({2, 3});
  GameObject* muzzle = GameObject::Create("Muzzle", shoot->transform);
  muzzle->transform->SetLocalPosition(Vector3(0.5f, 0.25f, 0));
  shoot->shootPosition = muzzle->transform;
  // No frame runs after this, so the shot is still where it was created: (2, 3) plus the muzzle's
  // (0.5, 0.25).
  shoot->FireProjectile();
  ASSERT_NE(Shot(), nullptr);
  EXPECT_NEAR(Shot()->transform->position().x, 2.5f, kTol);
  EXPECT_NEAR(Shot()->transform->position().y, 3.25f, kTol);
}

class FireButton : public Shooting {
 protected:
  // The player with a shooter, driven by the input mapping.
  CharacterBehavior* Gunner(CharacterBehavior::STATE form) {
    CharacterBehavior* p = MakePlayer({0, 5}, {.controller = [](TamberController& c) { c.DefaultParameters.Gravity = 0; }});
    auto* shoot = p->gameObject->AddComponent<CharacterShoot>();
    shoot->_bullet = const_cast<GameObject*>(fireball);
    shoot->FireRate = 0.29f;
    // Set directly, without the protected second that a form change through GetFlower brings.
    p->currentState = form;
    MakeInput();
    Frame();
    return p;
  }
};

TEST_F(FireButton, HoldingItFiresOnceAndThenEachTimeTheRateHasPassed) {
  Gunner(CharacterBehavior::STATE::FLOWER);
  Button("Fire", true);
  std::vector<int> shotFrames;
  size_t seen = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Frame();
    size_t now = Alive("Fireball(Clone)").size();
    if (now > seen) shotFrames.push_back(frame);
    // Follows the count down as well as up, so a shot that ends does not hide a later one.
    seen = now;
  }
  // The first frame fires and already counts its time; then more than 0.29 s, that is 18 frames.
  EXPECT_EQ(shotFrames, (std::vector<int>{0, 17, 35, 53}));
}

TEST_F(FireButton, OnlyTheFireFormShoots) {
  for (auto form : {CharacterBehavior::STATE::NORMAL, CharacterBehavior::STATE::MUSHROOM}) {
    // Each form needs a fresh world, or the first player and its held button would still be there
    // for the second.
    Runtime::Get().Reset();
    Input::Reset();
    Gunner(form);
    Button("Fire", true);
    // Longer than the 18 frames between shots, so waiting for the fire rate cannot explain an
    // empty result.
    Frame(30);
    EXPECT_TRUE(Alive("Fireball(Clone)").empty()) << static_cast<int>(form);
    Button("Fire", false);
    Frame();
  }
}

class Projectile : public Shooting {
 protected:
  // The shooter's velocity is passed as zero, so the shot flies at its own speed alone; the owner
  // may be null.
  SimpleBullet* Launch(Vector2 at, Vector2 direction, GameObject* owner = nullptr) {
    GameObject* copy = Instantiate(fireball, Vector3(at.x, at.y, 0), Vector3());
    auto* shot = copy->GetComponent<SimpleBullet>();
    shot->Initialize(owner, direction, Vector2());
    return shot;
  }
  // The weak handle empties when the bullet is destroyed, so it can be asked after the end, when a
  // raw pointer would dangle.
  static bool Gone(const Weak<SimpleBullet>& shot) { return !shot; }
};

TEST_F(Projectile, ATimeToLiveOfZeroEndsInTheFirstFrameWithItsEffect) {
  Weak<SimpleBullet> shot = Launch({0, 0}, {1, 0});
  shot->TimeToLive = 0;
  Frame();
  EXPECT_TRUE(Gone(shot));
  EXPECT_EQ(Alive("FireballBurst(Clone)").size(), 1u);
}

TEST_F(Projectile, ItFliesUntilItsTimeToLiveRunsOut) {
  Weak<SimpleBullet> shot = Launch({0, 0}, {1, 0});
  shot->TimeToLive = 0.5f;
  // 28 frames are 0.467 s, which leaves 0.033 s; the next three bring the total to 0.517 s, past
  // the limit.
  Frame(28);
  ASSERT_FALSE(Gone(shot));
  EXPECT_NEAR(shot->TimeToLive, 0.5f - 28 * static_cast<float>(kFrame), 1e-4f);
  Frame(3);
  EXPECT_TRUE(Gone(shot));
}

TEST_F(Projectile, ItPassesThroughItsOwnerAndWhatIsOutsideItsMask) {
  // The shot starts in the middle of its owner's box, so it touches the owner from the outset.
  GameObject* owner = Block("owner", {-1, -1}, {1, 1}, "Platforms")->gameObject;
  Block("plank", {2, -1}, {2.5f, 1}, "OneWayPlatforms");
  Weak<SimpleBullet> shot = Launch({0, 0}, {1, 0}, owner);
  Frame(30);
  ASSERT_FALSE(Gone(shot));
  // Beyond the plank's far side at 2.5, so the shot went through and did not stop in front.
  EXPECT_GT(shot->transform->position().x, 3);
}

TEST_F(Projectile, ItHurtsWhatCanBeHurtOnceAndGoes) {
  BoxCollider2D* box = Block("enemy", {3, -0.5f}, {4, 0.5f}, "Enemies");
  auto* target = box->gameObject->AddComponent<Target>();
  box->gameObject->AddComponent<Target>();  // two receivers on one object: only the first is hit
  Weak<SimpleBullet> shot = Launch({0, 0}, {1, 0});
  // Taken while the shot lives; afterwards only its address is compared.
  GameObject* shotObject = shot->gameObject;
  ASSERT_TRUE(FrameUntil([&] { return Gone(shot); }, 60));
  EXPECT_EQ(target->hits, std::vector<int>{10});
  EXPECT_EQ(target->lastInstigator, shotObject);
  EXPECT_EQ(Alive("FireballBurst(Clone)").size(), 1u);
}

TEST_F(Projectile, AWallInItsMaskStopsItWithoutDamage) {
  Block("wall", {3, -5}, {4, 5});
  Weak<SimpleBullet> shot = Launch({0, 0}, {1, 0});
  ASSERT_TRUE(FrameUntil([&] { return Gone(shot); }, 60));
  EXPECT_EQ(Alive("FireballBurst(Clone)").size(), 1u);
}

TEST_F(Projectile, TwoThingsTouchedAtOnceGetOneHitAndOneEffect) {
  // Both boxes begin at x = 3 and overlap from y = -0.05 to 0.05, so a shot along y = 0 reaches
  // them in the same frame.
  auto* a = Block("a", {3, -1}, {4, 0.05f}, "Enemies")->gameObject->AddComponent<Target>();
  auto* b = Block("b", {3, -0.05f}, {4, 1}, "Enemies")->gameObject->AddComponent<Target>();
  Weak<SimpleBullet> shot = Launch({0, 0}, {1, 0});
  ASSERT_TRUE(FrameUntil([&] { return Gone(shot); }, 60));
  // Only the sum is fixed; either of the two may take the hit.
  EXPECT_EQ(a->hits.size() + b->hits.size(), 1u);
  EXPECT_EQ(Alive("FireballBurst(Clone)").size(), 1u);
}

}  // namespace
}  // namespace bb::test
