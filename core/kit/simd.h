// Which x86 instruction sets the library's vector kernels are compiled for,
// decided once for every module, and the one run-time switch that chooses
// between a kernel's vector and scalar forms.  Each macro is 1 or 0; a kernel
// file tests the macro and includes the intrinsics header of the set it uses.
#pragma once

// SSE2: part of every x86-64 target, so the kernels are compiled in and run
// unconditionally.
#if defined(__SSE2__) || defined(_M_X64)
#define Y_SIMD_SSE2 1
#else
#define Y_SIMD_SSE2 0
#endif

// The compiler can build single functions for a wider set than the target's
// (function target attribute) and ask the processor what it has
// (__builtin_cpu_supports): the kernels chosen at run time, SSSE3 among them.
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define Y_SIMD_RUNTIME_DISPATCH 1
#else
#define Y_SIMD_RUNTIME_DISPATCH 0
#endif

// AVX2: only in a file built with -mavx2 (marked with y_avx2_sources in its
// CMakeLists.txt), run where the processor has it.  The same on Windows,
// whose compiler cannot align 32-byte values on the stack: such a file keeps
// none there (its loops work through pointers, with unaligned loads and
// stores, and call nothing while vectors are live; a test of the Windows
// build reads its object code for 32-byte moves to or from the stack), and
// its aligned vector moves are assembled as unaligned ones.
#if defined(__AVX2__)
#define Y_SIMD_AVX2 1
#else
#define Y_SIMD_AVX2 0
#endif

// Whether the AVX2 files hold their kernels in this build (cmake/simd.cmake
// builds them with -mavx2 on x86-64 alone; elsewhere they are empty): seen
// by every file, so that no code runs an AVX2 form that was not built.
#if Y_SIMD_RUNTIME_DISPATCH && (defined(__x86_64__) || defined(_M_X64))
#define Y_SIMD_AVX2_BUILT 1
#else
#define Y_SIMD_AVX2_BUILT 0
#endif

namespace ycore {

// The library-wide switch: when set, every module's kernels take their scalar
// forms, which are the definitions the vector forms are tested against.  It
// is internal (tests and benchmarks set it), not a parameter of any object.
void SetSimdDisabled(bool disabled) noexcept;
bool IsSimdDisabled() noexcept;

// AVX2 alone can be turned off, so that the SSE2 forms are tested on a
// processor that has AVX2 too.
void SetAvx2Disabled(bool disabled) noexcept;
bool IsAvx2Disabled() noexcept;

// Whether the processor runs AVX2 code (asked once).
bool ProcessorHasAvx2() noexcept;

// What a kernel may use now: the build, the switches and the processor together.
inline bool UseSse2() noexcept { return Y_SIMD_SSE2 && !IsSimdDisabled(); }
inline bool UseAvx2() noexcept {
  return Y_SIMD_AVX2_BUILT && !IsSimdDisabled() && !IsAvx2Disabled() && ProcessorHasAvx2();
}

}  // namespace ycore
