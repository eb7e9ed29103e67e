#pragma once
// Which renderer draws the window. "auto" takes the accelerated one when the OpenGL driver is real
// hardware, and SDL's software renderer (with the window framebuffer kept off OpenGL) when the only
// OpenGL is a software rasteriser: scaling one small pixel-art picture is cheap on the processor
// and dear through an emulated GPU. The picture is the same either way.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bb {

enum class RendererChoice { Auto, Gpu, Software };

std::optional<RendererChoice> ParseRendererChoice(std::string_view text);  // "auto", "gpu", "software"
const char* RendererChoiceName(RendererChoice choice);

struct RendererDecision {
  bool software = false;
  std::string reason;  // for the log line
};

// `glRenderer` is what the OpenGL driver calls itself (GL_RENDERER), nullopt when no OpenGL context
// could be made. Choices made by name (the command line, the setting) win over the driver.
RendererDecision ChooseRenderer(RendererChoice choice, const std::optional<std::string>& glRenderer);
// Mesa's software rasterisers: llvmpipe, softpipe, swrast (and what names them so), and the
// browsers' SwiftShader behind WebGL.
bool IsSoftwareRasteriser(std::string_view glRenderer);

// The choice at start-up. "auto" asks `probeGl` for GL_RENDERER only on a machine with a GPU device:
// without one any OpenGL is a software rasteriser, and asking would load it (its code and its
// relocations are more memory than the whole game drawn in software).
RendererDecision ChooseRendererAtStart(RendererChoice choice, bool gpuDevice,
                                       const std::function<std::optional<std::string>()>& probeGl);

// The renderer the settings ask for; the command line's --renderer wins over it. Takes effect when
// the window opens (the next start, for a change made while the game runs).
void SetPreferredRenderer(RendererChoice choice);
RendererChoice PreferredRenderer();

}  // namespace bb
