#include "engine/backends/web/web_platform.h"

#include <emscripten.h>

#include "engine/backends/web/web_clock.h"
#include "engine/platform/application.h"

namespace bb::WebPlatform {
namespace {

constexpr double kLongestFrame = 0.25;  // seconds

// noopener: the new tab gets no handle on the game's page.
EM_JS(int, OpenInNewTab, (const char* url), {
  var w = window.open(UTF8ToString(url), '_blank', 'noopener');
  return 1;
});

EM_JS(void, PersistNow, (), {
  if (Module['persistSaves']) Module['persistSaves']();
});

}  // namespace

void InstallLinkOpener() {
  Application::SetLinkOpener([](const std::string& url) { return OpenInNewTab(url.c_str()) != 0; });
}

double MeasureFrame() {
  static double last = -1;
  double now = WebClock::NowSeconds();
  double dt = last < 0 ? 1.0 / 60.0 : now - last;
  last = now;
  // A hidden tab gets no animation frames: the gap it leaves (or any long stall) counts as one
  // frame, as the desktop's limiter restarts after a hidden window, so play resumes where it was.
  return dt > kLongestFrame ? 1.0 / 60.0 : dt;
}

void PersistSaves() { PersistNow(); }

}  // namespace bb::WebPlatform
