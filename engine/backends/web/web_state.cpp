// The run's state line on request, for the page's tests and for bug reports (Module.gameState()
// in page.js): the same JSON the desktop game prints with --print-state.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/run_report.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* bb_web_state() {
  static std::string text;
  text = bb::RunReport::Collect().dump();
  return text.c_str();
}
