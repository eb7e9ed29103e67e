/*
 * Keeps one non-owning pointer to the installed service; replacing it deletes nothing.
 */
#include "engine/platform/social_service.h"

namespace bb {
namespace {
SocialService* g_current = nullptr;
}

SocialService* SocialService::Current() { return g_current; }
void SocialService::SetCurrent(SocialService* service) { g_current = service; }

}  // namespace bb
