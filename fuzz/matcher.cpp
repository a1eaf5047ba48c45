// The matcher on two stored templates (the input's first two bytes give the
// probe's length, the rest is the gallery): verification and identification
// give the same result and score in the three kernel forms (scalar, SSE2,
// AVX2 where the processor has it).
#include "fuzz/fuzz_support.h"

#include "biometrics/matcher.h"
#include "core/kit/simd.h"

namespace {

using namespace yfuzz;

struct Outcome {
  YResult verify = 0, identify = 0;
  YInt32 verifyScore = -1, identifyScore = -1;
  bool operator==(const Outcome&) const = default;
};

Outcome Match(const uint8_t* probe, size_t probeSize, const uint8_t* gallery, size_t gallerySize) {
  Outcome outcome;
  Ref matcher;
  Require(Y_SUCCEEDED(YMCreate(matcher.outAs<HYMatcher>())), "a matcher is made");
  outcome.verify = YMVerifyEx(matcher, probe, probeSize, gallery, gallerySize, nullptr, &outcome.verifyScore);
  outcome.identify = YMIdentifyStartEx(matcher, probe, probeSize, nullptr);
  if (Y_SUCCEEDED(outcome.identify)) {
    outcome.identify = YMIdentifyNextEx(matcher, gallery, gallerySize, nullptr, &outcome.identifyScore);
    Require(Y_SUCCEEDED(YMIdentifyEnd(matcher)), "a started identification ends");
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartLibrary();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t probeSize = data[0] | (data[1] << 8);
  if (probeSize > size - 2) probeSize = size - 2;
  const uint8_t* probe = data + 2;
  const uint8_t* gallery = probe + probeSize;
  const size_t gallerySize = size - 2 - probeSize;
  ycore::SetSimdDisabled(true);
  const Outcome scalar = Match(probe, probeSize, gallery, gallerySize);
  ycore::SetSimdDisabled(false);
  ycore::SetAvx2Disabled(true);
  const Outcome sse2 = Match(probe, probeSize, gallery, gallerySize);
  ycore::SetAvx2Disabled(false);
  const Outcome avx2 = Match(probe, probeSize, gallery, gallerySize);
  for (const Outcome* pOutcome : {&scalar, &sse2, &avx2}) {
    Require(pOutcome->verify == pOutcome->identify && pOutcome->verifyScore == pOutcome->identifyScore,
            "verification and identification give the same result and score");
  }
  Require(scalar == sse2, "the SSE2 kernels match as the scalar ones");
  Require(scalar == avx2, "the AVX2 kernels match as the scalar ones");
  return 0;
}
