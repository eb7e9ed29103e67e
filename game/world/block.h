#pragma once
// A block the player bumps from below: a brick that breaks, a brick or bonus block that releases
// one item a bump (coin, star, mushroom, flower) until its allowance is used up, or a bonus block
// holding nothing that only bounces. What a block is, holds and looks like comes from its template;
// it never looks at the player's form.
//
// Set-up: a SpriteRenderer and an Animator (a bonus block's controller has the bool "Off") on the
// block's object, a solid BoxCollider2D one block high (on a child, so that side and top contacts
// reach no handler here), and on the object itself a thin trigger strip along the inside of the
// block's underside, as wide as the block but for 0.02 at each end: a hitter's collider enters it
// only when it rises against the block from below (wherever its head stops against the block), and
// a body touching the block's side stays out of it.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace bb {

class Animator;
class BoxCollider2D;
class GameObject;
class Sprite;

class Block : public Behaviour {
 public:
  enum class BLOCK_TYPE { DESTROYABLE_BLOCK = 0, BONUS_BLOCK = 1 };
  enum class BLOCK_SPRITE_TYPE { TYPE_0 = 0, TYPE_1 = 1, TYPE_2 = 2 };
  enum class ITEM_GENERATE_TYPE { NONE = 0, COIN = 1, STAR = 2, MUSHROOM = 3, FLOWER = 4 };

  int NumberOfAllowedHits = 3;  // items to release; copied into numberOfHitsLeft before the first frame
  Animator* _animator = nullptr;
  int numberOfHitsLeft = 0;  // a block with none left ignores bumps
  GameObject* SpawnedObject = nullptr;   // the item template, chosen from itemGenerate
  GameObject* effectGenerate = nullptr;  // the break effect, chosen from effectGenerateArr
  BLOCK_TYPE currentBlockType = BLOCK_TYPE::DESTROYABLE_BLOCK;
  BLOCK_SPRITE_TYPE currentBlockSpriteType = BLOCK_SPRITE_TYPE::TYPE_0;  // index into the three arrays below
  ITEM_GENERATE_TYPE currentItemGenerateType = ITEM_GENERATE_TYPE::NONE;
  std::vector<Sprite*> blockSprite;               // normal look per visual variant
  std::vector<Sprite*> blockSpriteOff;            // used-up look per visual variant
  std::vector<GameObject*> itemGenerate;          // [0] coin, [1] star, [2] mushroom, [3] flower
  std::vector<GameObject*> effectGenerateArr;     // break effect per visual variant
  float delta = 1.0f;  // greatest horizontal distance between block and hitter centres, units

  void Start() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  virtual void CheckEnemyUp();

  void GetSpawnItem();
  void GetEffectGenerate();
  void SetSprite();
  void SetSpriteOff();
  void Bounce();
  Routine ChangeSprite();
  Routine DisableSprite();

  // True from the bump that breaks the block until it is gone.
  bool broken() const { return _broken; }

 private:
  void ReleaseItem();
  // The solid box one block high (the first non-trigger box on the block or below it).
  float BlockHeight() const;
  // Where the block rests: during a bounce its transform is lifted, and a bump then must neither
  // start the next bounce nor release its item from the lifted spot (the block would stay lifted).
  Vector3 RestPosition() const;

  bool _broken = false;
  Vector3 _bounceOrigin;
  double _bounceEnds = -1;  // game time at which the running bounce is back
  Weak<Collider2D> _lastHitter;  // the collider of the last bump
};

}  // namespace bb
