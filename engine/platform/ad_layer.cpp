/*
 * Holds one process-wide pointer, null at start, without owning the layer.
 */
#include "engine/platform/ad_layer.h"

namespace bb {
namespace {
AdLayer* g_current = nullptr;
}

AdLayer* AdLayer::Current() { return g_current; }
void AdLayer::SetCurrent(AdLayer* layer) { g_current = layer; }

}  // namespace bb
