/*
 * Runs a timed sequence of looks as a coroutine, started by the trigger callback, and ends by
 * deactivating the block.
 */
#include "game/world/stand_block.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite_renderer.h"

namespace bb {

void StandBlock::OnTriggerEnter2D(Collider2D* other) {
  if (other && other->CompareTag("Player")) StartCoroutine(Break());
}

Routine StandBlock::Break() {
  // With _timeToBreak 0.5 the looks change at about 0.5 s and 1 s, and the block goes at about 1.5
  // s.
  co_await WaitForSeconds(_timeToBreak);
  Show(1);
  co_await WaitForSeconds(_timeToBreak);
  Show(2);
  co_await WaitForSeconds(_timeToBreak);
  gameObject->SetActive(false);
}

void StandBlock::Show(int index) {
  auto* renderer = GetComponent<SpriteRenderer>();
  // A missing renderer, short list or empty entry keeps the previous look; the sequence still runs
  // to its end.
  if (renderer && static_cast<size_t>(index) < frame.size() && frame[static_cast<size_t>(index)])
    renderer->SetSprite(frame[static_cast<size_t>(index)]);
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<StandBlock>("StandBlock")
      .Field("frame", &StandBlock::frame)
      .Field("_timeToBreak", &StandBlock::_timeToBreak);
}

}  // namespace bb
