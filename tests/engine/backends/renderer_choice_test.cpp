/*
 * Checks how the choice between the accelerated and the software renderer is made at start. A
 * table of cases hands ChooseRendererAtStart a requested choice, whether a GPU device exists and a
 * callback that plays the driver, then compares the decision, how often the callback ran and the
 * logged reason. Two further tests cover the names that stand for the choices and the preference
 * that is stored and read back.
 */
#include "engine/backends/renderer_choice.h"

#include <gtest/gtest.h>

#include <ostream>

namespace bb {
namespace {

struct Case {
  const char* name;
  RendererChoice choice;
  bool gpuDevice;
  std::optional<std::string> glRenderer;  // what the driver would answer
  bool software;
  bool probes;          // whether the driver is asked at all
  // Looked for as a case-sensitive substring, so the wording around it may change without touching
  // the table.
  const char* because;  // a piece of the logged reason
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RendererSelection : public ::testing::TestWithParam<Case> {};

TEST_P(RendererSelection, FollowsTheDriverUnlessTold) {
  const Case& c = GetParam();
  // The count shows more than the decision does: under Auto with a GPU device the driver is asked
  // exactly once, and without a device or with a forced choice not at all.
  int probes = 0;
  RendererDecision d = ChooseRendererAtStart(c.choice, c.gpuDevice, [&] {
    ++probes;
    return c.glRenderer;
  });
  EXPECT_EQ(d.software, c.software);
  EXPECT_EQ(probes, c.probes ? 1 : 0);
  EXPECT_NE(d.reason.find(c.because), std::string::npos) << d.reason;
}

// Mentioning LLVM does not make a driver software: the AMD row holds "LLVM 15.0.6" and counts as
// hardware, while llvmpipe with the same version does not. The ANGLE rows differ in the same way,
// by SwiftShader inside the string. ForcedGpuOnASoftwareDriver has no GPU device and a software
// driver and still gets the accelerated renderer, so a forced choice outranks both.
INSTANTIATE_TEST_SUITE_P(
    Table, RendererSelection,
    ::testing::Values(
        Case{"Llvmpipe", RendererChoice::Auto, true, "llvmpipe (LLVM 15.0.6, 256 bits)", true, true,
             "software rasteriser (llvmpipe"},
        Case{"Softpipe", RendererChoice::Auto, true, "softpipe", true, true, "softpipe"},
        Case{"Swrast", RendererChoice::Auto, true, "Mesa swrast", true, true, "swrast"},
        Case{"MesaSoftwareRasterizer", RendererChoice::Auto, true, "Software Rasterizer", true, true, "rasteriser"},
        Case{"BrowserSwiftShader", RendererChoice::Auto, true,
             "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true,
             true, "SwiftShader"},
        Case{"BrowserOnHardware", RendererChoice::Auto, true,
             "ANGLE (Intel, Mesa Intel(R) UHD Graphics 620 (KBL GT2), OpenGL 4.6)", false, true, "ANGLE (Intel"},
        Case{"IntelHardware", RendererChoice::Auto, true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false, true,
             "OpenGL runs on Mesa Intel"},
        Case{"AmdHardware", RendererChoice::Auto, true, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false,
             true, "AMD Radeon"},
        Case{"NvidiaHardware", RendererChoice::Auto, true, "NVIDIA GeForce GTX 1660/PCIe/SSE2", false, true, "NVIDIA"},
        Case{"NoOpenGl", RendererChoice::Auto, true, std::nullopt, true, true, "no OpenGL driver answered"},
        Case{"NoGpuDeviceIsNotEvenAsked", RendererChoice::Auto, false, "Mesa Intel(R) UHD Graphics 620", true, false,
             "no GPU device"},
        Case{"ForcedGpuOnASoftwareDriver", RendererChoice::Gpu, false, "llvmpipe", false, false, "asked for the accelerated"},
        Case{"ForcedSoftwareOnHardware", RendererChoice::Software, true, "NVIDIA GeForce", true, false,
             "asked for the software"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RendererChoiceNames, ReadAndWrittenAlike) {
  for (RendererChoice c : {RendererChoice::Auto, RendererChoice::Gpu, RendererChoice::Software})
    EXPECT_EQ(ParseRendererChoice(RendererChoiceName(c)), c);
  // A name that is not known gives nullopt rather than Auto, so a caller can tell a mistyped
  // setting from a chosen one.
  EXPECT_EQ(ParseRendererChoice("GPU"), std::nullopt);
  EXPECT_EQ(ParseRendererChoice("opengl"), std::nullopt);
}

TEST(RendererChoiceNames, TheSettingIsWhatTheWindowOpensWith) {
  SetPreferredRenderer(RendererChoice::Software);
  EXPECT_EQ(PreferredRenderer(), RendererChoice::Software);
  // Ending on Auto leaves no forced renderer behind for later tests in the same process.
  SetPreferredRenderer(RendererChoice::Auto);
  EXPECT_EQ(PreferredRenderer(), RendererChoice::Auto);
}

}  // namespace
}  // namespace bb
