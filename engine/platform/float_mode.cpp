/*
 * Makes the CPU treat denormal floats as zero while a FlushDenormals object lives, then restores
 * the saved control register. That register belongs to the thread, so create and destroy the
 * object on the same one. Other architectures are left unchanged.
 */
#include "engine/platform/float_mode.h"

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace bb {

#if defined(__SSE2__)
namespace {
constexpr unsigned kFlushToZero = 0x8000;      // MXCSR.FTZ
constexpr unsigned kDenormalsAreZero = 0x0040;  // MXCSR.DAZ
}  // namespace

FlushDenormals::FlushDenormals() : _saved(_mm_getcsr()) {
  // OR-ing into the saved value keeps the rounding mode and exception masks.
  _mm_setcsr(static_cast<unsigned>(_saved) | kFlushToZero | kDenormalsAreZero);
}
FlushDenormals::~FlushDenormals() { _mm_setcsr(static_cast<unsigned>(_saved)); }

#elif defined(__aarch64__)
namespace {
constexpr unsigned long kFlushToZero = 1ul << 24;  // FPCR.FZ: flushes inputs and results
}

FlushDenormals::FlushDenormals() {
  unsigned long fpcr;
  __asm__ volatile("mrs %0, fpcr" : "=r"(fpcr));
  _saved = fpcr;
  fpcr |= kFlushToZero;
  __asm__ volatile("msr fpcr, %0" : : "r"(fpcr));
}
FlushDenormals::~FlushDenormals() { __asm__ volatile("msr fpcr, %0" : : "r"(_saved)); }

#else
FlushDenormals::FlushDenormals() {}
FlushDenormals::~FlushDenormals() {}
#endif

}  // namespace bb
