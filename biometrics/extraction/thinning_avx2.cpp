// The AVX2 form of the bit-sliced thinning's rows: four words, 256 pixels,
// a step, chosen at run time where the processor has AVX2.  Built with
// -mavx2 (only this file).  Windows builds have no AVX2 form, as their
// compiler cannot align 32-byte values on the stack: there the function
// answers false and the two-word form thins the row.
#include "biometrics/extraction/thinning_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_AVX2

#include <immintrin.h>

#include "biometrics/extraction/thinning_kernel.h"

namespace {

typedef YUInt64 WordQuad __attribute__((vector_size(32)));

}  // namespace

bool YFExtractThinRowAvx2(bool turned, const YFExtractThinRow& r, YUInt64* pRemoved) noexcept {
  *pRemoved = turned ? ThinRow<WordQuad, true>(r) : ThinRow<WordQuad, false>(r);
  _mm256_zeroupper();
  return true;
}

#else

bool YFExtractThinRowAvx2(bool, const YFExtractThinRow&, YUInt64*) noexcept { return false; }

#endif
