// The kit's switch between the vector and scalar forms of the kernels: what
// UseSse2 and UseAvx2 answer under each setting of the two switches, and the
// processor's AVX2 as the processor itself reports it (also under Wine, where
// the Windows build's AVX2 kernels run when it has it).
#include "core/kit/simd.h"

#include <gtest/gtest.h>

namespace {

// Restores both switches at the end of a test.
class SimdSwitches : public ::testing::Test {
 protected:
  void TearDown() override {
    ycore::SetSimdDisabled(false);
    ycore::SetAvx2Disabled(false);
  }
};

TEST_F(SimdSwitches, UseFollowsBothSwitchesAndTheProcessor) {
  struct Case {
    bool simdDisabled, avx2Disabled;
    bool sse2, avx2;  // with a processor that has AVX2
  };
  const Case cases[] = {
      {false, false, true, true},
      {false, true, true, false},
      {true, false, false, false},
      {true, true, false, false},
  };
  const bool hasAvx2 = ycore::ProcessorHasAvx2();
  for (const Case& c : cases) {
    ycore::SetSimdDisabled(c.simdDisabled);
    ycore::SetAvx2Disabled(c.avx2Disabled);
    SCOPED_TRACE(testing::Message() << "simd off " << c.simdDisabled << ", avx2 off " << c.avx2Disabled);
    EXPECT_EQ(ycore::IsSimdDisabled(), c.simdDisabled);
    EXPECT_EQ(ycore::IsAvx2Disabled(), c.avx2Disabled);
    EXPECT_EQ(ycore::UseSse2(), c.sse2 && Y_SIMD_SSE2);
    EXPECT_EQ(ycore::UseAvx2(), c.avx2 && hasAvx2);
  }
}

TEST_F(SimdSwitches, ProcessorHasAvx2AsTheProcessorSays) {
#if Y_SIMD_RUNTIME_DISPATCH
  __builtin_cpu_init();
  EXPECT_EQ(ycore::ProcessorHasAvx2(), __builtin_cpu_supports("avx2") != 0);
#else
  EXPECT_FALSE(ycore::ProcessorHasAvx2());
#endif
  // Asked once: the answer stays.
  EXPECT_EQ(ycore::ProcessorHasAvx2(), ycore::ProcessorHasAvx2());
}

}  // namespace
