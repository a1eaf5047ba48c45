// The matcher's parameter rules: the scanner modes with the factors that
// scale the finger block's K, the rules that derive the ridge-count factors
// and K from the speed and the mode, the face and iris speed and
// normalisation rules, and the mapping of modality parameter codes to ids.
#include "biometrics/matching/matching_internal.h"

#include <cstdint>

// ---- Scanner modes ----------------------------------------------------------------------

const YFScannerMode kYFScannerModes[kYFScannerModeCount] = {
    {0, u"General", 200},                        // the default, and the fallback of an unknown mode
    {100, u"DigitalPersona U.are.U", 200},       // 100
    {200, u"BiometriKa FX2000", 200},            // 200
    {201, u"BiometriKa FX3000", 250},            // 201
    {300, u"Keytronic SecureDesktop", 175},      // 300
    {400, u"Identix TouchView", 200},            // 400
    {401, u"Identix DFR2090", 200},              // 401
    {500, u"PreciseBiometrics 100CS", 150},      // 500
    {600, u"Upek TouchChip", 200},               // 600
    {700, u"IdenticatorTechnology DF90", 200},   // 700
    {800, u"Authentec AF-S2", 150},              // 800
    {810, u"Authentec AES4000", 150},            // 810
    {811, u"Authentec AES2501B", 150},           // 811
    {900, u"Atmel FingerChip", 200},             // 900
    {1000, u"BMF BLP100", 175},                  // 1000
    {1100, u"Secugen Hamster", 200},             // 1100
    {1200, u"Ethentica", 150},                   // 1200
    {1300, u"CrossMatch Verifier 300", 225},     // 1300
    {1400, u"Nitgen Fingkey Hamster", 175},      // 1400
    {1500, u"Testech Bio-i", 175},               // 1500
    {1600, u"Digent Izzix", 175},                // 1600
    {1700, u"Startek FM200", 150},               // 1700
    {1800, u"Fujitsu MBF200", 150},              // 1800
    {1900, u"Futronic FS80", 225},               // 1900
    {2000, u"LighTuning LTT-C500", 150},         // 2000
    {2100, u"Tacoma CMOS", 150},                 // 2100
};

// The standard values of the Mode parameters (the finger and palm blocks' and
// the extractor's), taken from the mode table.
const YStdValue kYFScannerModeStdValues[kYFScannerModeCount] = {
#define Y_MODE_STD(i) {kYFScannerModes[i].name, {{kYFScannerModes[i].mode}, 0.0}}
    Y_MODE_STD(0),  Y_MODE_STD(1),  Y_MODE_STD(2),  Y_MODE_STD(3),  Y_MODE_STD(4),  Y_MODE_STD(5),  Y_MODE_STD(6),
    Y_MODE_STD(7),  Y_MODE_STD(8),  Y_MODE_STD(9),  Y_MODE_STD(10), Y_MODE_STD(11), Y_MODE_STD(12), Y_MODE_STD(13),
    Y_MODE_STD(14), Y_MODE_STD(15), Y_MODE_STD(16), Y_MODE_STD(17), Y_MODE_STD(18), Y_MODE_STD(19), Y_MODE_STD(20),
    Y_MODE_STD(21), Y_MODE_STD(22), Y_MODE_STD(23), Y_MODE_STD(24), Y_MODE_STD(25),
#undef Y_MODE_STD
};

// ---- Finger and palm blocks ---------------------------------------------------------------

void YFMatchUpdateSpeedParams(YFMatchParams* p) noexcept {
  // Row 0 is preset, so pMode points at a valid row even when no mode matches: mode 150, for
  // example, takes factor 200. Row 0 must therefore stay the fallback row.
  const YFScannerMode* pMode = &kYFScannerModes[0];
  for (const YFScannerMode& mode : kYFScannerModes) {
    if (mode.mode == p->Mode) {
      pMode = &mode;
      break;
    }
  }
  // These values hold only for a speed outside the three cases. A finger block with factor 200
  // then gets K = (1000 * 200 + 500) / 1000 = 200, a palm block 1000.
  YInt32 none = 1000, four = 1000, eight = 1000, k = 1000;
  switch (p->MatchingSpeed) {
    case ymsLow:
      none = p->LowSpeedNoneRidgeCountsK;
      four = p->LowSpeedFourNeighborsRidgeCountsK;
      eight = p->LowSpeedEightNeighborsRidgeCountsK;
      k = p->LowSpeedK;
      break;
    case ymsMedium:
      none = p->MediumSpeedNoneRidgeCountsK;
      four = p->MediumSpeedFourNeighborsRidgeCountsK;
      eight = p->MediumSpeedEightNeighborsRidgeCountsK;
      k = p->MediumSpeedK;
      break;
    case ymsHigh:
      none = p->HighSpeedNoneRidgeCountsK;
      four = p->HighSpeedFourNeighborsRidgeCountsK;
      eight = p->HighSpeedEightNeighborsRidgeCountsK;
      k = p->HighSpeedK;
      break;
    default:
      break;
  }
  p->Params.NoneRidgeCountsK = none;
  p->Params.FourNeighborsRidgeCountsK = four;
  p->Params.EightNeighborsRidgeCountsK = eight;
  // The scanner factor applies to fingers alone; a palm block uses the K of its speed unscaled, so
  // its Mode has no effect here.
  if (!p->isPalm) {
    // In 64 bits: a large speed K times the factor passes 2^31; the result is
    // clamped to the int32 range the parameter holds.
    YInt64 scaled = (static_cast<YInt64>(k) * pMode->factor + 500) / 1000;
    // The factor is in thousandths, and the 500 added before the division rounds a positive K to
    // nearest: 1003 * 175 = 175525 gives 176, not 175. With table factors of at most 250 the
    // result stays within a quarter of the int32 range; the clamp matters once a factor exceeds
    // 1000.
    k = scaled > INT32_MAX ? INT32_MAX : (scaled < INT32_MIN ? INT32_MIN : static_cast<YInt32>(scaled));
  }
  p->Params.K = k;
}

// High is lowered to Medium before anything is stored while blocked parameters are off, so
// enabling them later does not bring High back; the speed has to be set again. The flags follow
// the speed, and the factors are derived last because YFMatchUpdateSpeedParams reads the stored
// MatchingSpeed. A value outside the enum leaves both flags as they were.
void YFMatchSetMatchingSpeed(YFMatchParams* p, YMatchingSpeed speed) noexcept {
  if (speed == ymsHigh && !p->blockedParamsEnabled) speed = ymsMedium;
  p->MatchingSpeed = speed;
  if (speed == ymsLow) {
    p->Params.MatchMinutiaeWithSameTypeOnly = Y_FALSE;
    p->Params.UseFourNeighbors = Y_FALSE;
  } else if (speed == ymsMedium) {
    p->Params.MatchMinutiaeWithSameTypeOnly = Y_TRUE;
    p->Params.UseFourNeighbors = Y_FALSE;
  } else if (speed == ymsHigh) {
    p->Params.MatchMinutiaeWithSameTypeOnly = Y_TRUE;
    p->Params.UseFourNeighbors = Y_TRUE;
  }
  YFMatchUpdateSpeedParams(p);
}

// Mode is stored without a check; an unlisted value stays readable in the block while its factor
// comes from row 0.
void YFMatchSetMode(YFMatchParams* p, YUInt32 mode) noexcept {
  p->Mode = mode;
  YFMatchUpdateSpeedParams(p);
}

// To be called after a per-speed factor or K is written directly, since Params otherwise keeps the
// values derived earlier.
void YFMatchRefreshParams(YFMatchParams* p) noexcept { YFMatchUpdateSpeedParams(p); }

// Restores the mode, the speed with its two flags, and the blocked switch. The per-speed factors
// are inputs here and keep their values, so a changed LowSpeedK still shapes K after a reset.
void YFMatchResetParameters(YFMatchParams* p) noexcept {
  p->blockedParamsEnabled = Y_FALSE;
  p->Mode = 0;
  YFMatchUpdateSpeedParams(p);
  p->MatchingSpeed = ymsLow;
  p->Params.MatchMinutiaeWithSameTypeOnly = Y_FALSE;
  p->Params.UseFourNeighbors = Y_FALSE;
  // Has to follow the write of MatchingSpeed: the earlier call derived its results from the
  // previous speed, and this one replaces them.
  YFMatchUpdateSpeedParams(p);
}

// ---- Faces, irises and voices ------------------------------------------------------------------

// 2^-52: the smallest step that keeps ScoreHigh - ScoreLow positive near 1.
constexpr YDouble kNormalizationStep = 2.220446049250313e-16;

// Medium is refused before any write, so a failed call leaves the block unchanged.
YResult YLMatchSetMatchingSpeed(YLMatchParams* p, YMatchingSpeed speed) noexcept {
  if (speed == ymsMedium) return Y_REPORT_INVALID_ARG(value);
  p->MatchingSpeed = speed;
  p->Params.speedFraction = speed == ymsHigh ? 0.505 : 0.5;
  return Y_OK;
}

// Must run after each change of a bound. Bounds 0.25 and 0.75 give a factor of 2.
void YLMatchUpdateNormalization(YLMatchParams* p) noexcept {
  p->Params.normalizationFactor = 1.0 / (p->Params.NormalizationScoreHigh - p->Params.NormalizationScoreLow);
}

// A value above ScoreHigh is pulled to just below it: with ScoreHigh 1, a request for 1.5 stores 1
// - 2^-52. To move the whole range up, set ScoreHigh first; going from 0..1 to 2..3 with ScoreLow
// first would leave it just under 1.
void YLMatchSetNormalizationScoreLow(YLMatchParams* p, YDouble value) noexcept {
  if (value > p->Params.NormalizationScoreHigh) value = p->Params.NormalizationScoreHigh - kNormalizationStep;
  p->Params.NormalizationScoreLow = value;
  YLMatchUpdateNormalization(p);
}

// The mirror of the low setter: a value below ScoreLow ends just above it, so ScoreLow goes first
// when the whole range moves down.
void YLMatchSetNormalizationScoreHigh(YLMatchParams* p, YDouble value) noexcept {
  if (value < p->Params.NormalizationScoreLow) value = p->Params.NormalizationScoreLow + kNormalizationStep;
  p->Params.NormalizationScoreHigh = value;
  YLMatchUpdateNormalization(p);
}

// Keeps the bounds and only recomputes the factor from them. The speed fields are written directly
// and must match what YLMatchSetMatchingSpeed stores for Low.
void YLMatchResetParameters(YLMatchParams* p) noexcept {
  YLMatchUpdateNormalization(p);
  p->Params.speedFraction = 0.5;
  p->MatchingSpeed = ymsLow;
}

namespace {

// The iris settings of each speed.
struct IrisSpeedRow {
  YMatchingSpeed speed;
  YBoolean useVShifts;
  YInt32 thresholdAfterSmall;
  YInt32 thresholdAfterHShifts;
  YBoolean useApproxCompactMatch;
  YInt32 thresholdAfterCompactSmall;
};

// Medium differs from Low only in dropping the vertical shifts flag. High also turns on the
// approximate compact match and raises two thresholds, while ThresholdAfterHShifts is the same in
// all rows.
constexpr IrisSpeedRow kIrisSpeeds[] = {
    {ymsLow, Y_TRUE, 1024, 65536, Y_FALSE, 1024},     // Low
    {ymsMedium, Y_FALSE, 1024, 65536, Y_FALSE, 1024},  // Medium
    {ymsHigh, Y_FALSE, 1536, 65536, Y_TRUE, 1280},     // High
};
static_assert(sizeof kIrisSpeeds / sizeof kIrisSpeeds[0] == 3, "three iris speeds");

}  // namespace

// A speed without a row is still stored, but Params keeps the settings of the previous speed. The
// rows have distinct speeds, so at most one is applied.
void YEMatchSetMatchingSpeed(YEMatchParams* p, YMatchingSpeed speed) noexcept {
  p->MatchingSpeed = speed;
  for (const IrisSpeedRow& row : kIrisSpeeds) {
    if (row.speed != speed) continue;
    p->Params.UseVShifts = row.useVShifts;
    p->Params.ThresholdAfterSmall = row.thresholdAfterSmall;
    p->Params.ThresholdAfterHShifts = row.thresholdAfterHShifts;
    p->Params.UseApproxCompactMatch = row.useApproxCompactMatch;
    p->Params.ThresholdAfterCompactSmall = row.thresholdAfterCompactSmall;
  }
}

// Touches only the speed and the five settings in its row; MaximalRotation, NormalizeScore and the
// match counts stay as they are.
void YEMatchResetParameters(YEMatchParams* p) noexcept { YEMatchSetMatchingSpeed(p, ymsLow); }

// Writes nothing, so the voice fields keep their values through a reset.
void YSMatchResetParameters(YSMatchParams*) noexcept {}

// ---- Parameter codes ----------------------------------------------------------------------------

namespace {

// A code range of a part range and the offset that turns its codes into ids.
// The palm parts 40..49 use the finger rows (parts 10..19) with the ids
// 24000 higher.
struct CodeRange {
  // Both ends of the part and code ranges are inclusive.
  YInt32 partFirst;
  YInt32 partLast;
  YInt32 codeFirst;
  YInt32 codeLast;
  YInt32 offset;
};

// The first matching row wins, so the row for code 200 in parts 11..19 must stay ahead of 1..1000;
// otherwise 200 would become 3736 instead of 3535. Different codes may share an id: in part 11,
// codes 100 and 20000 both give 3636. Codes in a gap, such as 20304, match no row.
constexpr CodeRange kCodeRanges[] = {
    {10, 10, 100, 100, 3435},            // 3535: no parameter
    {10, 10, 201, 202, 4536},            // MinMatchedCount, MinMatchedCountThreshold
    {11, 19, 200, 200, 3335},            // 3535: no parameter
    {11, 19, 1, 1000, 3536},             // 3537..4536
    {11, 19, 20000, 20303, -16364},      // 3636..3939
    {11, 19, 20400, 20400, -16064},      // 4336
    {11, 19, 20401, 20401, -16364},      // 4037
    {11, 19, 20402, 20500, -16064},      // 4338..4436
    {11, 19, 25100, 25153, -20464},      // 4636..4689
    {11, 19, 29000, 29111, -24864},      // 4136..4247
    {20, 20, 100, 100, 11435},           // 11535: no parameter
    {21, 29, 10000, 10000, 1535},        // 11535: no parameter
    {21, 29, 10001, 10203, 1536},        // 11537..11739
    {30, 30, 100, 100, 19435},           // 19535: no parameter
    {30, 30, 201, 202, 20536},           // 20737..20738
    {31, 39, 10000, 10000, 9535},        // 19535: no parameter
    {31, 39, 10001, 10402, 9536},        // 19537..19938
};
static_assert(sizeof kCodeRanges / sizeof kCodeRanges[0] == 17, "17 code ranges");

constexpr YInt32 kPalmPartShift = 30;

}  // namespace

// Rewrites both values in place on a match and leaves both untouched otherwise. A mapped pair has
// part 0, which the range check rejects, so a second call changes nothing. Both pointers are read
// at once and must not be null.
void YMMapParameterCode(YInt32* pPartId, YInt32* pCode) noexcept {
  YInt32 part = static_cast<YInt32>(static_cast<YUInt32>(*pPartId) & 0xFFFFu);
  if (part < 10 || part > 49) return;
  YInt32 palmOffset = 0;
  if (part >= 40) {
    // Part 40 with code 201 is looked up as part 10 and becomes 201 + 4536 + 24000 = 28737.
    part -= kPalmPartShift;
    palmOffset = YM_PALM_PARAMETER_OFFSET;
  }
  YUInt32 bits = static_cast<YUInt32>(*pCode);
  // Only the low 16 bits select a row; the high half is carried over to the result. In part 10,
  // 0x000100C9 has low half 201 and becomes 0x00011281, with id 4737.
  YInt32 low = static_cast<YInt32>(bits & 0xFFFFu);
  for (const CodeRange& range : kCodeRanges) {
    if (part < range.partFirst || part > range.partLast || low < range.codeFirst || low > range.codeLast) continue;
    // The largest id the rows give, 28738 for palms, fits in 16 bits, so the mask drops nothing. A
    // new row must keep to that limit or its id would wrap.
    YUInt32 id = static_cast<YUInt32>(low + range.offset + palmOffset) & 0xFFFFu;
    *pCode = static_cast<YInt32>((bits & 0xFFFF0000u) | id);
    *pPartId = 0;
    // Without this return, code 200 would go on to match the 1..1000 row too and overwrite its id.
    return;
  }
}
