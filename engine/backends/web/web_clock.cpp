/*
 * Converts Emscripten's millisecond clock to the seconds that frame timing uses.
 */
#include "engine/backends/web/web_clock.h"

#include <emscripten.h>

namespace bb::WebClock {

double NowSeconds() { return emscripten_get_now() / 1000.0; }

}  // namespace bb::WebClock
