/*
 * Settles whether the window is drawn accelerated or in software, with a reason for the log. At
 * start-up an Auto request is first tested against the presence of a GPU device, then against the
 * name the probe returns; a named request skips both tests. The stored preference is not read by
 * these functions, so the caller has to pass it in as the choice.
 */
#include "engine/backends/renderer_choice.h"

#include <algorithm>
#include <cctype>

namespace bb {
namespace {
RendererChoice g_preferred = RendererChoice::Auto;

std::string Lower(std::string_view text) {
  std::string s(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
}  // namespace

// The match is exact and case-sensitive, so "GPU" gives nullopt.
std::optional<RendererChoice> ParseRendererChoice(std::string_view text) {
  if (text == "auto") return RendererChoice::Auto;
  if (text == "gpu") return RendererChoice::Gpu;
  if (text == "software") return RendererChoice::Software;
  return std::nullopt;
}

const char* RendererChoiceName(RendererChoice choice) {
  switch (choice) {
    case RendererChoice::Gpu: return "gpu";
    case RendererChoice::Software: return "software";
    default: return "auto";
  }
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
  std::string name = Lower(glRenderer);
  // SwiftShader: the browsers' own software WebGL, where no GPU can be used.
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

RendererDecision ChooseRenderer(RendererChoice choice, const std::optional<std::string>& glRenderer) {
  switch (choice) {
    case RendererChoice::Gpu: return {false, "asked for the accelerated renderer"};
    case RendererChoice::Software: return {true, "asked for the software renderer"};
    default: break;
  }
  // Only Auto gets this far.
  if (!glRenderer) return {true, "no OpenGL driver answered"};
  if (IsSoftwareRasteriser(*glRenderer))
    return {true, "the only OpenGL is a software rasteriser (" + *glRenderer + ")"};
  return {false, "OpenGL runs on " + *glRenderer};
}

RendererDecision ChooseRendererAtStart(RendererChoice choice, bool gpuDevice,
                                       const std::function<std::optional<std::string>()>& probeGl) {
  if (choice == RendererChoice::Auto && !gpuDevice) return {true, "no GPU device on this machine"};
  // A named choice passes nullopt without running the probe; ChooseRenderer returns before it
  // would look at it.
  return ChooseRenderer(choice, choice == RendererChoice::Auto ? probeGl() : std::nullopt);
}

void SetPreferredRenderer(RendererChoice choice) { g_preferred = choice; }
RendererChoice PreferredRenderer() { return g_preferred; }

}  // namespace bb
