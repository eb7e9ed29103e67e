/*
 * Creates a boss from the template that matches the current level. Start reads the level number
 * once, so the loader must have set it by then; an unassigned template creates nothing.
 */
#include "game/enemies/boss_generate.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/level/level_loader.h"

namespace bb {

const GameObject* BossGenerate::BossFor(int level) const {
  switch (level) {
    case 10: return boss1;
    case 20: return boss2;
    case 30: return boss3;
    case 40: return boss4;
    // The match is exact, not by range: level 50 ends here, but so do 11 and 39.
    default: return boss5;
  }
}

void BossGenerate::Start() {
  if (const GameObject* boss = BossFor(LevelLoader::currentLevel))
    Instantiate(boss, transform->position(), transform->eulerAngles());
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<BossGenerate>("BossGenerate")
      .Field("boss1", &BossGenerate::boss1)
      .Field("boss2", &BossGenerate::boss2)
      .Field("boss3", &BossGenerate::boss3)
      .Field("boss4", &BossGenerate::boss4)
      .Field("boss5", &BossGenerate::boss5);
}

}  // namespace bb
