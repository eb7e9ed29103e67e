/*
 * Checks layer pairs and gravity set by direct calls, by a parsed JSON section and by the project
 * settings file under the content directory. Layer and tag names are shared state too, so the
 * tests that change them reset them at their end.
 */
#include <nlohmann/json.hpp>

#include "engine/core/layers.h"
#include "engine/core/resources.h"
#include "engine/platform/log.h"
#include "tests/engine/physics2d/physics_fixture.h"

namespace bb::test {
namespace {

using PhysicsSettingsTest = PhysicsTest;

TEST_F(PhysicsSettingsTest, IgnoringIsSymmetricAndReversible) {
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 12));
  Physics2D::IgnoreLayerCollision(9, 12);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 12));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(12, 9));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 13));
  Physics2D::IgnoreLayerCollision(12, 9, false);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 12));
  Physics2D::IgnoreLayerCollision(-1, 40);  // out of range: nothing happens
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(-1, 40));
}

TEST_F(PhysicsSettingsTest, TheProjectsPhysicsSectionSetsGravityAndIgnoredPairs) {
  Layers::SetName(9, "Player");
  Layers::SetName(15, "Pickups");
  auto settings = nlohmann::json::parse(R"({
    "gravity": [0, -20],
    "ignoreLayerCollisions": [["Player", "Pickups"], [3, 4], ["Player", "NoSuchLayer"], "junk"]
  })");
  // Two warnings are expected here, so they are kept quiet and captured. Both modes end before the
  // first check, because a failing ASSERT returns at once and would leave the log muted.
  Log::SetQuiet(true);
  Log::BeginCapture();
  // A pair may be given by names or by numbers. Player and Pickups become 9 and 15, and [3, 4] is
  // taken as it is. A bad entry is skipped without stopping the ones around it.
  Physics2D::ApplySettings(settings);
  auto lines = Log::EndCapture();
  Log::SetQuiet(false);
  EXPECT_EQ(Physics2D::gravity, Vector2(0, -20));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 15));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(4, 3));
  ASSERT_EQ(lines.size(), 2u);  // the two bad entries, each named
  EXPECT_NE(lines[0].find("NoSuchLayer"), std::string::npos);
  EXPECT_NE(lines[1].find("junk"), std::string::npos);
  Layers::ResetDefaults();
}

TEST_F(PhysicsSettingsTest, TheShippedLayersHaveThePlayerAndHazardsWhereTheGameExpects) {
  // The checks below read names from the loaded file, so they mean nothing if loading fails.
  ASSERT_TRUE(ProjectSettings::Load(std::string(BB_CONTENT_DIR) + "/ProjectSettings.json"));
  EXPECT_EQ(LayerMask::NameToLayer("Player"), 9);
  for (const char* name : {"Platforms", "OneWayPlatforms", "MovingPlatforms", "MovingOneWayPlatforms", "Enemies"})
    EXPECT_GE(LayerMask::NameToLayer(name), 0) << name;
  EXPECT_EQ(LayerMask::GetMask({"Nothing"}).value, 0u);
  // Each name adds one bit: Player on layer 9 gives 1 << 9 = 512, combined with the bit of
  // Platforms.
  EXPECT_EQ(LayerMask::GetMask({"Platforms", "Player"}).value,
            (1u << LayerMask::NameToLayer("Platforms")) | (1u << 9));
  Layers::ResetDefaults();
  Tags::ResetDefaults();
}

}  // namespace
}  // namespace bb::test
