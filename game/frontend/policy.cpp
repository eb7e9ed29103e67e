/*
 * Hides its own object when a stored flag says the policy was accepted, and sets that flag on
 * acceptance.
 */
#include "game/frontend/policy.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/platform/preferences.h"

namespace bb {

// A missing key and any value other than 1 count as not accepted.
bool Policy::Accepted() { return PlayerPrefs::HasKey("PolicyAccepted") && PlayerPrefs::GetInt("PolicyAccepted") == 1; }

void Policy::Start() {
  if (Accepted()) gameObject->SetActive(false);
}

void Policy::AcceptPolicy() {
  PlayerPrefs::SetInt("PolicyAccepted", 1);
  gameObject->SetActive(false);
}

BB_REGISTER_TYPES { TypeRegistry::Component<Policy>("Policy").Method("AcceptPolicy", &Policy::AcceptPolicy); }

}  // namespace bb
