// The template merge's alignment: every sample is carried into the frame of
// one reference sample.  The pairwise rotations and shifts that the pair
// matching measured are made consistent with the paths through third
// samples by robust voting (medians with tolerance-weighted support, three
// rounds each); pairs that contradict the agreed rotations are dropped
// before the shifts are voted on, and each sample's transform is read off
// the reference's row.  Samples that cannot be tied to the reference are no
// longer used in the pass.
#include "adapter/merge_private.h"

#include "core/core.h"
#include "core/kit/checks.h"

#include <cstring>

namespace yadapter {
namespace {

// Finds for each sample the rotation and shift relative to a reference sample.
// TemplateMergeAlignSamples drives the steps: it marks the valid pairs, picks the reference, votes
// on rotations, rejects contradicting pairs, then votes on each shift axis. The steps share pUsed
// and the validity bytes; later steps read what earlier ones cleared, so their order matters. The
// voting rounds swap the roles of their matrices instead of copying them.
constexpr int32_t kMatrixCount = 7;
// Rotations are kept modulo 256, so 8 steps are 11.25 degrees.
constexpr int32_t kRotationTolerance = 8;
constexpr int32_t kShiftTolerance = 30;
// Narrower than the voting tolerance: a pair may take part in the vote and still be rejected
// against its outcome.
constexpr int32_t kRejectTolerance = 4;
constexpr int32_t kRounds = 3;


}  // namespace

// Cuts one run of integers into seven n x n matrices; matrix m starts at m * n * n.
void TemplateMergeSlicePointers32(int32_t n, int32_t* pBlock, int32_t** ppOut[kMatrixCount]) {
  for (int32_t m = 0; m < kMatrixCount; ++m) *ppOut[m] = pBlock + static_cast<size_t>(m) * n * n;
}

// The same cut for the row tables, which need only n pointers per matrix.
void TemplateMergeSlicePointers64(int32_t n, int32_t** pBlock, int32_t*** ppOut[kMatrixCount]) {
  for (int32_t m = 0; m < kMatrixCount; ++m) *ppOut[m] = pBlock + static_cast<size_t>(m) * n;
}

// Afterwards pppRows[m][i][j] is element i * n + j of block m, and the byte rows address the
// validity flags alike.
void TemplateMergeSetupMatrices(int32_t n, int32_t* const* ppBlocks, int32_t** const* pppRows, uint8_t* pBytes,
                                uint8_t** ppByteRows) {
  for (int32_t m = 0; m < kMatrixCount; ++m) {
    for (int32_t i = 0; i < n; ++i) pppRows[m][i] = ppBlocks[m] + static_cast<size_t>(i) * n;
  }
  for (int32_t i = 0; i < n; ++i) ppByteRows[i] = pBytes + static_cast<size_t>(i) * n;
}

void TemplateMergeCopyMatrix(int32_t rows, int32_t columns, int32_t* const* ppSource,
                             int32_t* const* ppDestination) {
  for (int32_t i = 0; i < rows; ++i) std::memcpy(ppDestination[i], ppSource[i], sizeof(int32_t) * columns);
}

void TemplateMergeValidPairs(int32_t n, const PairMatchResult* pResults, int32_t threshold,
                             uint8_t* const* ppValid) {
  for (int32_t i = 0; i < n; ++i) {
    for (int32_t j = 0; j < n; ++j) {
      const PairMatchResult& r = pResults[i * n + j];
      // Each direction is judged by its own result, so (i, j) may be valid while (j, i) is not. A
      // good score without any matched minutiae does not count.
      ppValid[i][j] = r.score >= threshold && r.pairCount > 0 ? 1 : 0;
    }
  }
}

// Zero is what the voting takes as no measurement, so masking a weight removes its pair from the
// vote.
void TemplateMergeMaskPairMatrix(int32_t n, const int32_t* pUsed, uint8_t* const* ppBytes,
                                 int32_t* const* ppValues) {
  for (int32_t i = 0; i < n; ++i) {
    for (int32_t j = 0; j < n; ++j) {
      if (ppBytes[i][j] == 0 || !pUsed[i] || !pUsed[j]) ppValues[i][j] = 0;
    }
  }
}

void TemplateMergeMaskScores(int32_t n, const int32_t* pUsed, const PairMatchResult* pResults,
                             uint8_t* const* ppValid, int32_t* const* ppOut) {
  for (int32_t i = 0; i < n; ++i) {
    for (int32_t j = 0; j < n; ++j) ppOut[i][j] = pResults[i * n + j].score;
  }
  TemplateMergeMaskPairMatrix(n, pUsed, ppValid, ppOut);
}

void TemplateMergePickReference(int32_t n, int32_t* const* ppScores, uint8_t* const* ppValid,
                                int32_t* pReference) {
  int32_t best = 0;
  int64_t bestSum = 0;
  for (int32_t i = 0; i < n; ++i) {
    int64_t sum = 0;
    for (int32_t j = 0; j < n; ++j) {
      if (ppValid[i][j]) sum += ppScores[i][j];
    }
    // The first sample is taken unconditionally, so a reference exists even when no pair is valid.
    // On equal sums the lower index stays.
    if (i == 0 || sum > bestSum) {
      best = i;
      bestSum = sum;
    }
  }
  *pReference = best;
}

void TemplateMergeGatherRotations(int32_t n, const PairMatchResult* pResults, uint8_t* const* ppValid,
                                  int32_t* const* ppRotations) {
  for (int32_t i = 0; i < n; ++i) {
    // An invalid pair gets 0, which is also a genuine rotation; only its zero weight keeps it out
    // of the vote.
    for (int32_t j = 0; j < n; ++j) ppRotations[i][j] = ppValid[i][j] ? pResults[i * n + j].rotation : 0;
  }
}

void TemplateMergeGatherTranslations(int32_t n, const PairMatchResult* pResults, uint8_t* const* ppValid,
                                     int32_t* const* ppDx, int32_t* const* ppDy) {
  for (int32_t i = 0; i < n; ++i) {
    for (int32_t j = 0; j < n; ++j) {
      // A sample has no shift against itself, so the diagonal is marked invalid. Either output may
      // be null, which lets the caller gather one axis at a time.
      const bool valid = i != j && ppValid[i][j];
      if (ppDx != nullptr) ppDx[i][j] = valid ? pResults[i * n + j].dx : kMergeInvalid;
      if (ppDy != nullptr) ppDy[i][j] = valid ? pResults[i * n + j].dy : kMergeInvalid;
    }
  }
}

// Each value adds a share that falls linearly from one vote at the centre to none at the
// tolerance. With tolerance 8 and centre 100, the values 100, 104 and 110 add 8 + 4 + 0 = 12, and
// 12 / 8 gives 1 vote.
int32_t TemplateMergeToleranceVotes(int32_t count, int32_t centre, const int32_t* pValues, int32_t tolerance) {
  int64_t sum = 0;
  for (int32_t i = 0; i < count; ++i) {
    const int64_t d = static_cast<int64_t>(pValues[i]) - centre;
    const int64_t a = d < 0 ? -d : d;
    if (a < tolerance) sum += tolerance - a;
  }
  return static_cast<int32_t>(sum / tolerance);
}

// Re-estimates each ordered pair from its own value and from the paths through a third sample. At
// the end the input and output matrices trade places, so the caller's values and weights name the
// new estimates and the next round can run with the same arguments. pCandidates needs room for n
// entries.
void TemplateMergeTransitiveEstimate(int32_t n, int32_t*** pppValues, int32_t*** pppWeights,
                                     int32_t*** pppOutValues, int32_t*** pppOutSupport, int32_t angle,
                                     int32_t tolerance, int32_t minimalVotes, int32_t* pCandidates) {
  int32_t** values = *pppValues;
  int32_t** weights = *pppWeights;
  int32_t** outValues = *pppOutValues;
  int32_t** outSupport = *pppOutSupport;
  for (int32_t i = 0; i < n; ++i) {
    for (int32_t j = 0; j < n; ++j) {
      // Stays in place for the diagonal and for any pair that fails a check below; support 0 then
      // excludes it from the next round.
      outValues[i][j] = kMergeInvalid;
      outSupport[i][j] = 0;
      if (i == j) continue;
      int32_t k = 0;
      int32_t base = 0;
      if (weights[i][j] > 0) {
        base = values[i][j];
        pCandidates[k++] = base;
      }
      for (int32_t l = 0; l < n; ++l) {
        // A path counts only if both of its legs have weight.
        if (l == i || l == j || weights[i][l] <= 0 || weights[l][j] <= 0) continue;
        int32_t v = values[i][l] + values[l][j];
        if (angle) {
          if (k == 0) {
            v &= 255;
            base = v;
          } else {
            // Places the angle within half a turn of the base, so the median does not tear apart
            // neighbours across the wrap. With base 250, a path of 5 becomes 250 + 11 = 261.
            v = base + static_cast<int8_t>(static_cast<uint8_t>((v - base) & 255));
          }
        }
        pCandidates[k++] = v;
      }
      if (k < minimalVotes) continue;
      const int32_t f = MedianInt(k, pCandidates);
      const int32_t support = TemplateMergeToleranceVotes(k, f, pCandidates, tolerance);
      // The support must also reach half the candidates: of 5 candidates, 2 votes are refused and
      // 3 are enough.
      if (support < minimalVotes || 2 * support < k) continue;
      // Unwrapped angles may lie outside 0 to 255; a median of 261 is stored as 5.
      outValues[i][j] = angle ? (f & 255) : f;
      // From the second round on, this support replaces the match score as the pair's weight.
      outSupport[i][j] = support;
    }
  }
  *pppValues = outValues;
  *pppWeights = outSupport;
  *pppOutValues = values;
  *pppOutSupport = weights;
}

// Reads the transforms off the reference's row. For other samples the used flag is only ever
// cleared, so a sample lost in one step stays lost in the next.
void TemplateMergeSeedFromReference(int32_t n, int32_t reference, int32_t* pUsed, int32_t* const* ppValues,
                                    int32_t* const* ppSupport, int32_t* pOut) {
  for (int32_t i = 0; i < n; ++i) {
    if (i == reference) {
      pUsed[i] = 1;
      pOut[i] = 0;
    } else if (ppSupport[reference][i] != 0) {
      pOut[i] = ppValues[reference][i];
    } else {
      pUsed[i] = 0;
      pOut[i] = 0;
    }
  }
}

void TemplateMergeRejectInconsistentRotations(int32_t n, const uint8_t* pRotations, const int32_t* pUsed,
                                              int32_t* const* ppRotations, uint8_t* const* ppValid,
                                              int32_t tolerance) {
  for (int32_t i = 0; i < n; ++i) {
    for (int32_t j = 0; j < n; ++j) {
      // With both rotations measured from the reference, the pair's own rotation should be their
      // difference. For 10 and 250 that is 240, so a measured 238 differs by 2 and is kept.
      const bool keep = pUsed[i] && pUsed[j] && ppValid[i][j] &&
                        MergeAngleDifference((pRotations[j] - pRotations[i]) & 255, ppRotations[i][j] & 255) <=
                            tolerance;
      if (!keep) {
        ppRotations[i][j] = kMergeInvalid;
        // Clearing the validity is what keeps the pair out of the shift votes.
        ppValid[i][j] = 0;
      }
    }
  }
}

// pResults holds n * n entries, row i and column j at i * n + j. pUsed is read and updated;
// samples that end up unused get a zero transform.
int32_t TemplateMergeAlignSamples(int32_t n, int32_t* pReference, const PairMatchResult* pResults,
                                  int32_t threshold, uint8_t* pRotations, int32_t* pDx, int32_t* pDy,
                                  int32_t* pUsed) {
  if (pReference == nullptr || pResults == nullptr || pRotations == nullptr || pDx == nullptr || pDy == nullptr ||
      pUsed == nullptr)
    return kCompactNullArgument;
  if (n <= 0) return kCompactInvalidArgument;
  // One block: seven n x n matrices (the masked scores, the measured
  // rotations, values and weights in and out, and one spare), their row tables, the validity bytes
  // and their row table, n candidates and n seeded values.
  const size_t nn = static_cast<size_t>(n) * n;
  // The pointers come first, then the integers, then the bytes, so each part starts suitably
  // aligned.
  const size_t bytes = sizeof(int32_t) * (kMatrixCount * nn + 2 * n) + sizeof(int32_t*) * kMatrixCount * n +
                       sizeof(uint8_t*) * n + nn;
  void* block = nullptr;
  Y_CHECK(YMemoryAllocateZeroed(bytes, &block));
  auto** rowBlock = static_cast<int32_t**>(block);
  auto** byteRows = reinterpret_cast<uint8_t**>(rowBlock + kMatrixCount * n);
  auto* ints = reinterpret_cast<int32_t*>(byteRows + n);
  int32_t* candidates = ints + kMatrixCount * nn;
  int32_t* seeded = candidates + n;
  auto* validBytes = reinterpret_cast<uint8_t*>(seeded + n);

  int32_t *b0, *b1, *b2, *b3, *b4, *b5, *b6;
  int32_t** blockOut[kMatrixCount] = {&b0, &b1, &b2, &b3, &b4, &b5, &b6};
  TemplateMergeSlicePointers32(n, ints, blockOut);
  int32_t **scores, **r0, **values, **weights, **outValues, **outSupport, **spare;
  int32_t*** rowOut[kMatrixCount] = {&scores, &r0, &values, &weights, &outValues, &outSupport, &spare};
  TemplateMergeSlicePointers64(n, rowBlock, rowOut);
  int32_t* blocks[kMatrixCount] = {b0, b1, b2, b3, b4, b5, b6};
  // The names must stand in the same order here, in rowOut and in blocks, since they are paired by
  // position.
  int32_t** const rows[kMatrixCount] = {scores, r0, values, weights, outValues, outSupport, spare};
  TemplateMergeSetupMatrices(n, blocks, rows, validBytes, byteRows);
  uint8_t** valid = byteRows;

  int32_t divisor = threshold > 1 ? threshold : 1;
  // The divisor guards against a zero threshold. With n = 10 and threshold 10 this is min(5, 4) +
  // 1 = 5 votes; at threshold 50 the quotient is 0 and one vote is enough.
  int32_t minimalVotes = (n / 2 < 40 / divisor ? n / 2 : 40 / divisor) + 1;

  TemplateMergeValidPairs(n, pResults, threshold, valid);
  TemplateMergeMaskScores(n, pUsed, pResults, valid, scores);
  int32_t reference = 0;
  TemplateMergePickReference(n, scores, valid, &reference);

  // Rotations.
  TemplateMergeGatherRotations(n, pResults, valid, r0);
  // The voting overwrites its matrices, while r0 must keep the measured rotations for the
  // rejection step.
  TemplateMergeCopyMatrix(n, n, r0, values);
  TemplateMergeMaskScores(n, pUsed, pResults, valid, weights);
  for (int32_t round = 0; round < kRounds; ++round) {
    TemplateMergeTransitiveEstimate(n, &values, &weights, &outValues, &outSupport, 1, kRotationTolerance,
                                    minimalVotes, candidates);
  }
  TemplateMergeSeedFromReference(n, reference, pUsed, values, weights, seeded);
  for (int32_t i = 0; i < n; ++i) pRotations[i] = static_cast<uint8_t>(seeded[i] & 255);
  // Has to run before the shifts are gathered, because it clears the validity they depend on.
  TemplateMergeRejectInconsistentRotations(n, pRotations, pUsed, r0, valid, kRejectTolerance);

  // Horizontal, then vertical shifts, each weighted by the pairs that are
  // still valid between samples that are still used.
  for (int32_t axis = 0; axis < 2; ++axis) {
    if (axis == 0) {
      TemplateMergeGatherTranslations(n, pResults, valid, values, nullptr);
    } else {
      TemplateMergeGatherTranslations(n, pResults, valid, nullptr, values);
    }
    // Rebuilt for each axis: the previous vote left its support counts here, and samples or pairs
    // may have dropped out since.
    TemplateMergeMaskScores(n, pUsed, pResults, valid, weights);
    for (int32_t round = 0; round < kRounds; ++round) {
      TemplateMergeTransitiveEstimate(n, &values, &weights, &outValues, &outSupport, 0, kShiftTolerance,
                                      minimalVotes, candidates);
    }
    TemplateMergeSeedFromReference(n, reference, pUsed, values, weights, axis == 0 ? pDx : pDy);
  }
  for (int32_t i = 0; i < n; ++i) {
    // A sample lost on the vertical axis still carries the rotation and horizontal shift found
    // earlier; they are cleared here.
    if (!pUsed[i] || i == reference) {
      pRotations[i] = 0;
      pDx[i] = 0;
      pDy[i] = 0;
    }
  }
  *pReference = reference;
  YMemoryFree(block);
  return 0;
}

}  // namespace yadapter
