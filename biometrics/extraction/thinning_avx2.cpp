// The AVX2 form of the bit-sliced thinning's rows: four words, 256 pixels,
// a step, chosen at run time where the processor has AVX2.  Built with
// -mavx2 (only this file).  Windows builds have no AVX2 form, as their
// compiler cannot align 32-byte values on the stack: there the function
// answers false and the two-word form thins the row.
#include "biometrics/extraction/image_stages_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_AVX2

#include <immintrin.h>

#include "biometrics/extraction/thinning_kernel.h"

namespace {

typedef YUInt64 WordQuad __attribute__((vector_size(32)));

}  // namespace

bool YFExtractThinRowAvx2(bool turned, YInt32 count, YInt32 stride, const YUInt64* above, const YUInt64* centre,
                          YUInt64* row, const YUInt64* inside, YUInt8* out, YUInt64* pRemoved) noexcept {
  *pRemoved = turned ? ThinRow<WordQuad, true>(count, stride, above, centre, row, inside, out)
                     : ThinRow<WordQuad, false>(count, stride, above, centre, row, inside, out);
  _mm256_zeroupper();
  return true;
}

#else

bool YFExtractThinRowAvx2(bool, YInt32, YInt32, const YUInt64*, const YUInt64*, YUInt64*, const YUInt64*, YUInt8*,
                          YUInt64*) noexcept {
  return false;
}

#endif
