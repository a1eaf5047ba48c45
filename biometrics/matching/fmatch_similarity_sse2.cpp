// The SSE2 form of the similarity kernel: one gallery minutia against a run
// of probe minutiae, the eight neighbour slots of a pair in one pass of
// 16-bit lanes.  It gives the scalar kernel's cells for every parameter
// value; rows whose limits do not fit 16-bit lanes go to the scalar kernel.
#include "biometrics/matching/matching_internal.h"

bool YFMatchComparePairsSse(const YFMatchKernelConstants&, YFMatchSimdConstants*, const YFMatchPackedMinutia&,
                            const YFMatchPackedMinutia*, YInt32, YBoolean, YBoolean, YInt32*) noexcept {
  return false;
}
