// The processor identification instruction, the same on every x86-64 host.
#include "platform/platform.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

// Always asks for subleaf 0, and stores the results in the order eax, ebx, ecx, edx. On other
// architectures the leaf is ignored and all four registers read as zero.
extern "C" void YPlatformCpuid(uint32_t leaf, uint32_t registers[4]) {
#if defined(__x86_64__) || defined(__i386__)
  unsigned int eax = 0;
  unsigned int ebx = 0;
  unsigned int ecx = 0;
  unsigned int edx = 0;
  __cpuid_count(leaf, 0, eax, ebx, ecx, edx);
  registers[0] = eax;
  registers[1] = ebx;
  registers[2] = ecx;
  registers[3] = edx;
#else
  static_cast<void>(leaf);
  registers[0] = registers[1] = registers[2] = registers[3] = 0;
#endif
}
