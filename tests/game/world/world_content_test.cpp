// The shipped blocks and items: every catalogue block says what it is and holds in every world,
// with all three looks, its used-up looks, the four item templates and the three break effects
// there; the items have what their behaviour needs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics2d/box_collider2d.h"

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/physics2d/collider2d.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/render/sprite.h"
#include "game/physics/tamber_controller.h"
#include "game/world/block.h"
#include "game/world/coin.h"
#include "game/world/flower.h"
#include "game/world/mushroom.h"
#include "game/world/stand_block.h"
#include "game/world/star.h"
#include "tests/support/shipped_content_fixture.h"

namespace bb::test {
namespace {

class WorldContent : public SilentShippedContentTest {
 protected:
  static bool HasBool(const Animator* a, const std::string& name) {
    if (!a || !a->runtimeAnimatorController) return false;
    for (const auto& p : a->runtimeAnimatorController->parameters)
      if (p.name == name && p.type == AnimatorControllerParameterType::Bool) return true;
    return false;
  }
};

using T = Block::BLOCK_TYPE;
using I = Block::ITEM_GENERATE_TYPE;
// What one catalogue entry must hold; the entry is the number at the end of the template's path.
struct BlockCase {
  int entry;
  T type;
  I item;
  int hits;  // at least this many
};
// Each row is checked in four worlds, 32 templates in all. Row 19 asks for at least 2 hits, so a
// block that allows 5 passes and one that allows 1 fails.
const BlockCase kBlocks[] = {
    {18, T::DESTROYABLE_BLOCK, I::NONE, 1}, {19, T::DESTROYABLE_BLOCK, I::COIN, 2},
    {20, T::DESTROYABLE_BLOCK, I::STAR, 1}, {21, T::BONUS_BLOCK, I::COIN, 1},
    {22, T::BONUS_BLOCK, I::MUSHROOM, 1},   {23, T::BONUS_BLOCK, I::FLOWER, 1},
    {24, T::BONUS_BLOCK, I::STAR, 1},       {25, T::BONUS_BLOCK, I::NONE, 1},
};

TEST_F(WorldContent, EveryBlockHoldsWhatItsEntrySaysWithAllItsLooksItemsAndPieces) {
  for (int world = 1; world <= 4; ++world) {
    for (const BlockCase& c : kBlocks) {
      const std::string path = "World" + std::to_string(world) + "/Map" + std::to_string(world) + "_" + std::to_string(c.entry);
      SCOPED_TRACE(path);
      const GameObject* t = Resources::LoadTemplate(path);
      ASSERT_NE(t, nullptr);
      const Block* b = t->GetComponent<Block>();
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->currentBlockType, c.type);
      EXPECT_EQ(b->currentItemGenerateType, c.item);
      EXPECT_GE(b->NumberOfAllowedHits, c.hits);
      ASSERT_EQ(b->blockSprite.size(), 3u);
      ASSERT_EQ(b->blockSpriteOff.size(), 3u);
      ASSERT_EQ(b->itemGenerate.size(), 4u);
      ASSERT_EQ(b->effectGenerateArr.size(), 3u);
      for (int i = 0; i < 3; ++i) {
        EXPECT_NE(b->blockSprite[i], nullptr);
        EXPECT_NE(b->blockSpriteOff[i], nullptr);
        EXPECT_NE(b->effectGenerateArr[i], nullptr);
      }
      EXPECT_NE(b->itemGenerate[0]->GetComponent<Coin>(), nullptr);
      EXPECT_NE(b->itemGenerate[1]->GetComponent<Star>(), nullptr);
      EXPECT_NE(b->itemGenerate[2]->GetComponent<Mushroom>(), nullptr);
      EXPECT_NE(b->itemGenerate[3]->GetComponent<Flower>(), nullptr);
      // The bump strip spans the block's underside but for 0.02 at each end: every head that
      // stops against the block from below enters it, a body touching its side does not.
      const auto* strip = t->GetComponent<BoxCollider2D>();
      ASSERT_TRUE(strip && strip->isTrigger);
      std::vector<BoxCollider2D*> boxes;
      t->GetComponentsInChildren<BoxCollider2D>(boxes, true);
      for (const BoxCollider2D* box : boxes) {
        if (box->isTrigger) continue;
        EXPECT_NEAR(strip->size.x, box->size.x - 0.04f, 1e-5f);
      }
      // A bonus block that shines and goes off has the switch for it.
      if (c.type == T::BONUS_BLOCK && c.item != I::NONE) {
        EXPECT_TRUE(HasBool(t->GetComponent<Animator>(), "Off"));
      }
    }
    const std::string w = "World" + std::to_string(world) + "/Map" + std::to_string(world) + "_";
    const StandBlock* crumble = Resources::LoadTemplate(w + "27")->GetComponent<StandBlock>();
    ASSERT_NE(crumble, nullptr);
    EXPECT_GT(crumble->_timeToBreak, 0);
    ASSERT_EQ(crumble->frame.size(), 3u);
    for (const Sprite* s : crumble->frame) EXPECT_NE(s, nullptr);
    const Coin* coin = Resources::LoadTemplate(w + "39")->GetComponent<Coin>();
    ASSERT_NE(coin, nullptr);
    EXPECT_NE(coin->Effect, nullptr);
  }
}

TEST_F(WorldContent, ItemsHaveATriggerFirstAndTheMushroomWalks) {
  for (const char* path : {"Items/Coin", "Items/Star", "Items/Flower", "Items/Mushroom"}) {
    SCOPED_TRACE(path);
    const GameObject* t = Resources::LoadTemplate(path);
    ASSERT_NE(t, nullptr);
    // The block switches off the first collider while the item rises, the rise switches it on.
    const Collider2D* c = t->GetComponent<Collider2D>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isTrigger);
    EXPECT_EQ(Layers::LayerToName(t->layer), "Pickups");
  }
  const GameObject* m = Resources::LoadTemplate("Items/Mushroom");
  // Walking needs both the controller and a Speed above 0.
  ASSERT_NE(m->GetComponent<TamberController>(), nullptr);
  EXPECT_GT(m->GetComponent<Mushroom>()->Speed, 0);
}

}  // namespace
}  // namespace bb::test
