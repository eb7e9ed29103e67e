// The browser's entry: the page turns its URL parameters into the command line (page.js) and
// the game starts as on the desktop, with the content preloaded and the saved data in the page's
// IndexedDB.
//
// This file is compiled without exceptions on purpose: the browser's main loop leaves main by a
// thrown JavaScript exception, and a frame here with something to clean up would take the game's
// run state off the stack on the way out. Everything main keeps lives in statics.
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/backends/web/web_platform.h"
#include "game/boot/game_app.h"
#include "game/core/launch_options.h"

namespace {

bb::LaunchOptions g_options;
std::vector<std::string> g_args;
std::string g_error;
std::function<double()> g_measure;

}  // namespace

int main(int argc, char** argv) {
  g_args.assign(argv + 1, argv + argc);
  if (!bb::ParseLaunchOptions(g_args, g_options, &g_error)) {
    std::fprintf(stderr, "brickbound: %s\n", g_error.c_str());
    return 2;
  }
  if (g_options.data.empty()) g_options.data = bb::WebPlatform::kContentFolder;
  if (g_options.prefs.empty()) g_options.prefs = std::string(bb::WebPlatform::kSaveFolder) + "/prefs.json";
  // The level files are fetched by a location relative to the page ("StreamingAssets/..."), as a
  // browser build always has: the page's folder is the content's.
  if (::chdir(g_options.data.c_str()) != 0) std::fprintf(stderr, "brickbound: no content at %s\n", g_options.data.c_str());
  bb::WebPlatform::InstallLinkOpener();
  // A scripted run counts exactly one period a frame, as a headless one does, so both play the
  // same simulation; someone playing gets the browser's clock (frames are paced by the page).
  if (!g_options.input.empty()) g_measure = [] { return 1.0 / 60.0; };
  else g_measure = bb::WebPlatform::MeasureFrame;
  return bb::RunGame(g_options, g_measure);
}
