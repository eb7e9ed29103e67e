/*
 * Runs a block's life from set-up to its last bump. Start picks the item, effect and look from the
 * template's arrays; OnTriggerEnter2D then filters each contact and breaks the block, releases an
 * item or just bounces it. Bounces and breaks finish in coroutines over later frames, so
 * `_broken`, `_bounceOrigin` and `_bounceEnds` tell a later bump what is still under way.
 */
#include "game/world/block.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_audio.h"
#include "game/core/game_manager.h"
#include "game/core/zeb_animator.h"
#include "game/core/zeb_debug.h"
#include "game/core/zeb_move_object.h"
#include "game/enemies/give_damage_to_player.h"
#include "game/physics/tamber_controller.h"

namespace bb {

namespace {

// Missing entries of a template's arrays skip their step rather than fail.
template <class T>
T* At(const std::vector<T*>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : nullptr;
}

GameAudio* Audio() { return GameAudio::Current(); }

constexpr float kBounceTime = 0.05f;  // each way, seconds

// How long a released power-up takes to rise onto the block, seconds.
float RiseTime(Block::ITEM_GENERATE_TYPE item) {
  // Coins do not use this time: ReleaseItem sends them on an arc of their own.
  return item == Block::ITEM_GENERATE_TYPE::MUSHROOM ? 0.05f : 0.15f;
}

}  // namespace

void Block::Start() {
  _animator = GetComponent<Animator>();
  GetSpawnItem();
  GetEffectGenerate();
  numberOfHitsLeft = NumberOfAllowedHits;
  // A bonus block keeps its animator and shows its state through "Off"; with an allowance below 1
  // it starts switched off. Other blocks show a fixed sprite.
  if (currentBlockType == BLOCK_TYPE::BONUS_BLOCK) {
    if (_animator) ZebAnimator::UpdateAnimatorBool(_animator, "Off", NumberOfAllowedHits < 1);
  } else {
    SetSprite();
  }
}

// The array index is the enum value less one, since NONE takes 0: COIN (1) reads entry 0, FLOWER
// (4) entry 3. It runs once from Start, so a later change of item type does not change
// SpawnedObject.
void Block::GetSpawnItem() {
  switch (currentItemGenerateType) {
    case ITEM_GENERATE_TYPE::COIN: SpawnedObject = At(itemGenerate, 0); break;
    case ITEM_GENERATE_TYPE::STAR: SpawnedObject = At(itemGenerate, 1); break;
    case ITEM_GENERATE_TYPE::MUSHROOM: SpawnedObject = At(itemGenerate, 2); break;
    case ITEM_GENERATE_TYPE::FLOWER: SpawnedObject = At(itemGenerate, 3); break;
    case ITEM_GENERATE_TYPE::NONE: break;
  }
}

void Block::GetEffectGenerate() { effectGenerate = At(effectGenerateArr, static_cast<int>(currentBlockSpriteType)); }

void Block::SetSprite() {
  // The animator is stopped first so that it cannot write over the sprite set here.
  if (_animator) _animator->SetEnabled(false);
  auto* renderer = GetComponent<SpriteRenderer>();
  if (Sprite* s = At(blockSprite, static_cast<int>(currentBlockSpriteType)); renderer && s) renderer->SetSprite(s);
}

void Block::SetSpriteOff() {
  auto* renderer = GetComponent<SpriteRenderer>();
  if (Sprite* s = At(blockSpriteOff, static_cast<int>(currentBlockSpriteType)); renderer && s) renderer->SetSprite(s);
}

void Block::OnTriggerEnter2D(Collider2D* other) {
  // Anything that carries a TamberController counts as a hitter.
  if (!other || !other->GetComponent<TamberController>()) return;
  const Vector3 self = transform->position();
  const Vector3 hitter = other->transform->position();
  // With `delta` at 1, a block at x = 5 accepts a hitter at 5.8 and ignores one at 6.2.
  if (std::fabs(self.x - hitter.x) > delta || numberOfHitsLeft == 0) return;
  // The hitter's centre must be strictly below the block's; level with it does not count.
  if (hitter.y >= self.y) return;
  // A breaking brick is gone for the player already; a second hitter in its last 0.15 s must not
  // break it again (a second shower of pieces, a second sound, a second kill).
  if (_broken) return;

  const bool holdsItem = currentItemGenerateType != ITEM_GENERATE_TYPE::NONE;
  if (currentBlockType == BLOCK_TYPE::DESTROYABLE_BLOCK && !holdsItem) {
    _broken = true;
    // Enemies are checked only when the block breaks, not when it bounces.
    CheckEnemyUp();
    if (GameAudio* audio = Audio()) audio->PlayCharacterDestroyBlock();
    if (effectGenerate)
      Instantiate(effectGenerate, Vector3(self.x, self.y + 2.5f, self.z), transform->eulerAngles());
    StartCoroutine(DisableSprite());
  } else if (holdsItem) {
    ReleaseItem();
  } else {
    Bounce();
  }
  // Checked after the bump has been counted: with an allowance of 3, "Off" is set on the third
  // release. A bonus block holding nothing never counts down, so it keeps bouncing.
  if (numberOfHitsLeft == 0 && currentBlockType == BLOCK_TYPE::BONUS_BLOCK && _animator)
    ZebAnimator::UpdateAnimatorBool(_animator, "Off", true);
}

// The hit is spent and the block bounces even if no item template was found; only the item and its
// sounds are then left out.
void Block::ReleaseItem() {
  --numberOfHitsLeft;
  // One rest position serves both as the spawn point and as the start of the item's path, so a
  // bump during a bounce does not shift the item.
  const Vector3 self = RestPosition();
  GameObject* item = SpawnedObject ? Instantiate(SpawnedObject, self, Vector3::zero()) : nullptr;
  Bounce();
  if (!item) return;
  // It can neither be collected nor act while it rises.
  if (auto* collider = item->GetComponent<Collider2D>()) collider->SetEnabled(false);

  GameAudio* audio = Audio();
  if (currentItemGenerateType == ITEM_GENERATE_TYPE::COIN) {
    if (audio) {
      audio->PlayCharacterHitCoin();
      audio->PlayCharacterHitBlock();
    }
    // 0.25 s up and 0.25 s down make 0.5 s, so the removal at 0.55 s comes just after the coin is
    // back.
    StartCoroutine(ZebMoveObject::BounceObject(item->transform, self, Vector3(self.x, self.y + 4, 0), 0.25f));
    GameManager::_gotCoin += 1;
    // Its collider stays off: a coin from a block counts at the bump and can never be touched.
    Destroy(item, 0.55f);
    return;
  }
  if (audio) {
    audio->PlayCharacterHitBlock();
    audio->PlayMushRoomAppear();
  }
  // The item ends one block height above the block's rest position, which puts it on top of the
  // block.
  StartCoroutine(ZebMoveObject::MoveObject(item->transform, self, Vector3(self.x, self.y + BlockHeight(), 0),
                                           RiseTime(currentItemGenerateType)));
}

void Block::Bounce() {
  const Vector3 self = RestPosition();
  // A bump at time 10 marks the bounce as running until 10.2 (two ways of 0.05 s plus 0.1 s).
  // Another at 10.1 takes the saved origin again and extends the mark to 10.3.
  _bounceOrigin = self;
  // Some frames to spare: the move counts frames, and it is back at rest by then in any case.
  _bounceEnds = Time::time + 2 * kBounceTime + 0.1f;
  StartCoroutine(ZebMoveObject::BounceObject(transform, self, Vector3(self.x, self.y + 0.5f, 0), kBounceTime));
  // Only bricks that hold an item get here, as empty ones break instead.
  if (currentBlockType == BLOCK_TYPE::DESTROYABLE_BLOCK) StartCoroutine(ChangeSprite());
}

Routine Block::ChangeSprite() {
  // The wait equals one way of the bounce, so the sprite changes at about the top of the move.
  co_await WaitForSeconds(0.05f);
  SetSpriteOff();
}

// The block vanishes from view first, while its object stays for another 0.15 s; `_broken` covers
// that gap.
Routine Block::DisableSprite() {
  if (auto* renderer = GetComponent<SpriteRenderer>()) renderer->SetEnabled(false);
  co_await WaitForSeconds(0.15f);
  Destroy(gameObject);
}

// Casts one unit up from the block's centre on the "Enemies" layer and kills the enemy it hits. A
// single hit is returned, so at most one enemy dies per break.
void Block::CheckEnemyUp() {
  const Vector3 p = transform->position();
  RaycastHit2D hit = ZebDebug::RayCast(Vector2(p.x, p.y), Vector2::up(), 1.0f, LayerMask::GetMask({"Enemies"}),
                                       Color::yellow(), true);
  if (!hit.collider) return;
  if (auto* enemy = hit.collider->GetComponent<GiveDamageToPlayer>()) enemy->Die();
}

// `_bounceEnds` starts at -1, so before the first bounce the transform's own position is used.
Vector3 Block::RestPosition() const { return Time::time < _bounceEnds ? _bounceOrigin : transform->position(); }

float Block::BlockHeight() const {
  std::vector<BoxCollider2D*> boxes;
  gameObject->GetComponentsInChildren<BoxCollider2D>(boxes, true);
  // The world scale counts: a box of height 1 under a scale of 2 gives 2, and the absolute value
  // keeps a flipped block's height positive. Without a solid box the height is taken as 1.
  for (BoxCollider2D* box : boxes)
    if (!box->isTrigger) return box->size.y * std::fabs(box->transform->lossyScale().y);
  return 1;
}

BB_REGISTER_TYPES {
  TypeRegistry::Enum<Block::BLOCK_TYPE>(
      {{"DESTROYABLE_BLOCK", Block::BLOCK_TYPE::DESTROYABLE_BLOCK}, {"BONUS_BLOCK", Block::BLOCK_TYPE::BONUS_BLOCK}});
  TypeRegistry::Enum<Block::BLOCK_SPRITE_TYPE>({{"TYPE_0", Block::BLOCK_SPRITE_TYPE::TYPE_0},
                                                {"TYPE_1", Block::BLOCK_SPRITE_TYPE::TYPE_1},
                                                {"TYPE_2", Block::BLOCK_SPRITE_TYPE::TYPE_2}});
  TypeRegistry::Enum<Block::ITEM_GENERATE_TYPE>({{"NONE", Block::ITEM_GENERATE_TYPE::NONE},
                                                 {"COIN", Block::ITEM_GENERATE_TYPE::COIN},
                                                 {"STAR", Block::ITEM_GENERATE_TYPE::STAR},
                                                 {"MUSHROOM", Block::ITEM_GENERATE_TYPE::MUSHROOM},
                                                 {"FLOWER", Block::ITEM_GENERATE_TYPE::FLOWER}});
  TypeRegistry::Component<Block>("Block")
      .Field("NumberOfAllowedHits", &Block::NumberOfAllowedHits)
      .Field("currentBlockType", &Block::currentBlockType)
      .Field("currentBlockSpriteType", &Block::currentBlockSpriteType)
      .Field("currentItemGenerateType", &Block::currentItemGenerateType)
      .Field("blockSprite", &Block::blockSprite)
      .Field("blockSpriteOff", &Block::blockSpriteOff)
      .Field("itemGenerate", &Block::itemGenerate)
      .Field("effectGenerateArr", &Block::effectGenerateArr)
      .Field("delta", &Block::delta);
}

}  // namespace bb
