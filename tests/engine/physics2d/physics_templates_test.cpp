// Level data describes colliders and bodies by their registered names and fields.
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "tests/engine/physics2d/physics_fixture.h"

namespace bb::test {
namespace {

using PhysicsTemplateTest = PhysicsTest;

// The root is at (4, 2) and its box is 2 by 1 with an offset of 0.5, so it covers x 3.5 to 5.5 and
// the ray down x = 4.5 meets it. Children's positions are relative to the root, which puts the
// ball's centre at (-6, 2).
TEST_F(PhysicsTemplateTest, CollidersAndBodiesReadFromData) {
  auto j = nlohmann::json::parse(R"({
    "name": "Mushroom", "layer": 15, "position": [4, 2, 0],
    "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0, "freezeRotation": true},
      {"type": "BoxCollider2D", "size": [2, 1], "offset": [0.5, 0], "isTrigger": true}
    ],
    "children": [
      {"name": "Slope", "position": [10, 0, 0],
       "components": [{"type": "PolygonCollider2D", "points": [[0, 0], [2, 0], [2, 1]]}]},
      {"name": "Ball", "position": [-10, 0, 0],
       "components": [{"type": "CircleCollider2D", "radius": 0.25, "enabled": false}]}
    ]
  })");
  std::string error;
  std::optional<ObjectTree> tree = ObjectReader::Read(j, "mushroom.json", &error);
  // Stops here with the reader's message, because the next line takes the tree out of the
  // optional.
  ASSERT_TRUE(tree) << error;
  // The tree is moved into the runtime, which makes its objects part of the world; from here on
  // they are reached through the root pointer.
  GameObject* root = Runtime::Get().Adopt(std::move(*tree));
  auto* rb = root->GetComponent<Rigidbody2D>();
  auto* box = root->GetComponent<BoxCollider2D>();
  ASSERT_NE(rb, nullptr);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(rb->bodyType, RigidbodyType2D::Kinematic);
  EXPECT_EQ(rb->gravityScale, 0.f);
  EXPECT_TRUE(rb->freezeRotation);
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_EQ(Physics2D::Raycast({4.5f, 5}, {0, -1}, 10, 1u << 15).collider, box);
  auto* slope = root->transform->Find("Slope")->gameObject->GetComponent<PolygonCollider2D>();
  EXPECT_EQ(slope->points.size(), 3u);
  EXPECT_EQ(slope->attachedRigidbody(), rb);  // under the body, part of it
  auto* ball = root->transform->Find("Ball")->gameObject->GetComponent<CircleCollider2D>();
  EXPECT_EQ(ball->radius, 0.25f);
  // The point is the ball's centre and the mask has every layer, so neither place nor layer
  // accounts for the miss.
  EXPECT_FALSE(Physics2D::OverlapPoint({-6, 2}, ~0u));  // switched off in the data
}

TEST_F(PhysicsTemplateTest, CopiesOfATemplateGetTheirOwnPlaceInTheWorld) {
  auto j = nlohmann::json::parse(R"({"name": "Brick", "components": [{"type": "BoxCollider2D"}]})");
  std::string error;
  std::optional<ObjectTree> tree = ObjectReader::Read(j, "brick.json", &error);
  ASSERT_TRUE(tree) << error;
  // The tree is not adopted but stays in this test as the source of both copies, so it has to
  // outlive the Instantiate calls.
  const GameObject* original = tree->root();
  GameObject* a = Instantiate(original, Vector3{1, 0, 0}, Vector3{});
  GameObject* b = Instantiate(original, Vector3{5, 0, 0}, Vector3{});
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0})->gameObject, a);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0})->gameObject, b);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);  // the template itself is not in the world
}

}  // namespace
}  // namespace bb::test
