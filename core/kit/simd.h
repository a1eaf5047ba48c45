// Which x86 instruction sets the library's vector kernels are compiled for,
// decided once for every module.  Each macro is 1 or 0; a kernel file tests
// the macro and includes the intrinsics header of the set it uses.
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

// AVX2: only in a file built with -mavx2, run where the processor has it.
// Windows builds have none, as their compiler cannot align 32-byte values on
// the stack.
#if defined(__AVX2__) && !defined(_WIN32)
#define Y_SIMD_AVX2 1
#else
#define Y_SIMD_AVX2 0
#endif
