// The biometric enumerations registered as enum types of YBiometrics over
// YInt32 (YFSubRecordTypes not public; YFMinutiaOrder with its twin of the
// combined names, registered under the same name), and the validity,
// classification and support tests and the present-position expansions that
// the records, the extractor and the matcher use.
#include "biometrics/records/records_internal.h"

#include <iterator>

namespace {


constexpr YEnumConstant kYBiometricTypeValues[] = {
    {u"None", 0},
    {u"MultipleBiometrics", 1},
    {u"Face", 2},
    {u"FacialFeatures", 2},
    {u"Voice", 4},
    {u"Finger", 8},
    {u"Fingerprint", 8},
    {u"Iris", 16},
    {u"Retina", 32},
    {u"HandGeometry", 64},
    {u"SignatureOrSign", 128},
    {u"SignatureDynamics", 128},
    {u"Keystroke", 256},
    {u"KeystrokeDynamics", 256},
    {u"LipMovement", 512},
    {u"ThermalFace", 1024},
    {u"ThermalHand", 2048},
    {u"ThermalFaceImage", 1024},
    {u"ThermalHandImage", 2048},
    {u"Gait", 0x1000},
    {u"Scent", 0x2000},
    {u"BodyOdor", 0x2000},
    {u"Dna", 0x4000},
    {u"Ear", 0x8000},
    {u"EarShape", 0x8000},
    {u"FingerGeometry", 0x10000},
    {u"Palm", 0x20000},
    {u"PalmPrint", 0x20000},
    {u"Vein", 0x40000},
    {u"VeinPattern", 0x40000},
    {u"Foot", 0x80000},
    {u"FootPrint", 0x80000},
    {u"PalmGeometry", 0x100000},
};
static_assert(std::size(kYBiometricTypeValues) == 33, "33 YBiometricType names");

constexpr YEnumConstant kYBiometricSubtypeValues[] = {
    {u"None", 0},
    {u"Left", 1},
    {u"Right", 2},
    {u"LeftThumb", 4},
    {u"LeftPointerFinger", 8},
    {u"LeftMiddleFinger", 16},
    {u"LeftRingFinger", 32},
    {u"LeftLittleFinger", 64},
    {u"RightThumb", 128},
    {u"RightPointerFinger", 256},
    {u"RightMiddleFinger", 512},
    {u"RightRingFinger", 1024},
    {u"RightLittleFinger", 2048},
    {u"LeftPalm", 0x1000},
    {u"LeftBackOfHand", 0x2000},
    {u"LeftWrist", 0x4000},
    {u"RightPalm", 0x8000},
    {u"RightBackOfHand", 0x10000},
    {u"RightWrist", 0x20000},
};
static_assert(std::size(kYBiometricSubtypeValues) == 19, "19 YBiometricSubtype names");

constexpr YEnumConstant kYBiometricStatusValues[] = {
    {u"None", 0},
    {u"Ok", 1},
    {u"Canceled", 2},
    {u"Timeout", 3},
    {u"CleaningNeeded", 10},
    {u"ObjectsNotRemoved", 20},
    {u"ObjectMissing", 21},
    {u"ObjectNotFound", 22},
    {u"TooFewObjects", 23},
    {u"TooManyObjects", 24},
    {u"BadObjectSequence", 25},
    {u"SpoofDetected", 30},
    {u"BadObject", 40},
    {u"TooSoft", 51},
    {u"TooHard", 52},
    {u"BadPosition", 60},
    {u"TooNorth", 61},
    {u"TooEast", 62},
    {u"TooSouth", 63},
    {u"TooWest", 64},
    {u"TooClose", 65},
    {u"TooFar", 66},
    {u"BadSpeed", 70},
    {u"TooSlow", 71},
    {u"TooFast", 72},
    {u"BadSize", 80},
    {u"TooShort", 81},
    {u"TooLong", 82},
    {u"TooNarrow", 83},
    {u"TooWide", 84},
    {u"TooSkewed", 91},
    {u"WrongDirection", 92},
};
static_assert(std::size(kYBiometricStatusValues) == 32, "32 YBiometricStatus names");

constexpr YEnumConstant kYFImpressionTypeValues[] = {
    {u"LiveScanPlain", 0},
    {u"LiveScanRolled", 1},
    {u"NonliveScanPlain", 2},
    {u"NonliveScanRolled", 3},
    {u"LatentImpression", 4},
    {u"LatentTracing", 5},
    {u"LatentPhoto", 6},
    {u"LatentLift", 7},
    {u"LiveScanVerticalSwipe", 8},
    {u"Swipe", 8},
    {u"LiveScanContactless", 9},
    {u"LiveScanPalm", 10},
    {u"NonliveScanPalm", 11},
    {u"LatentPalmImpression", 12},
    {u"LatentPalmTracing", 13},
    {u"LatentPalmPhoto", 14},
    {u"LatentPalmLift", 15},
    {u"LiveScanOpticalContactPlain", 20},
    {u"LiveScanOpticalContactRolled", 21},
    {u"LiveScanNonOpticalContactPlain", 22},
    {u"LiveScanNonOpticalContactRolled", 23},
    {u"LiveScanOpticalContactlessPlain", 24},
    {u"LiveScanOpticalContactlessRolled", 25},
    {u"LiveScanNonOpticalContactlessPlain", 26},
    {u"LiveScanNonOpticalContactlessRolled", 27},
    {u"Other", 28},
    {u"Unknown", 29},
};
static_assert(std::size(kYFImpressionTypeValues) == 27, "27 YFImpressionType names");

constexpr YEnumConstant kYFPositionValues[] = {
    {u"Unknown", 0},
    {u"RightThumb", 1},
    {u"RightIndexFinger", 2},
    {u"RightIndex", 2},
    {u"RightMiddleFinger", 3},
    {u"RightMiddle", 3},
    {u"RightRingFinger", 4},
    {u"RightRing", 4},
    {u"RightLittleFinger", 5},
    {u"RightLittle", 5},
    {u"LeftThumb", 6},
    {u"LeftIndexFinger", 7},
    {u"LeftIndex", 7},
    {u"LeftMiddleFinger", 8},
    {u"LeftMiddle", 8},
    {u"LeftRingFinger", 9},
    {u"LeftRing", 9},
    {u"LeftLittleFinger", 10},
    {u"LeftLittle", 10},
    {u"PlainRightThumb", 11},
    {u"PlainLeftThumb", 12},
    {u"PlainRightFourFingers", 13},
    {u"PlainLeftFourFingers", 14},
    {u"PlainThumbs", 15},
    {u"UnknownPalm", 20},
    {u"RightFullPalm", 21},
    {u"RightWritersPalm", 22},
    {u"LeftFullPalm", 23},
    {u"LeftWritersPalm", 24},
    {u"RightLowerPalm", 25},
    {u"RightUpperPalm", 26},
    {u"LeftLowerPalm", 27},
    {u"LeftUpperPalm", 28},
    {u"RightOther", 29},
    {u"LeftOther", 30},
    {u"RightInterdigital", 31},
    {u"RightThenar", 32},
    {u"RightHypothenar", 33},
    {u"LeftInterdigital", 34},
    {u"LeftThenar", 35},
    {u"LeftHypothenar", 36},
    {u"RightIndexMiddleFingers", 40},
    {u"RightMiddleRingFingers", 41},
    {u"RightRingLittleFingers", 42},
    {u"LeftIndexMiddleFingers", 43},
    {u"LeftMiddleRingFingers", 44},
    {u"LeftRingLittleFingers", 45},
    {u"RightIndexLeftIndexFingers", 46},
    {u"RightIndexMiddleRingFingers", 47},
    {u"RightMiddleRingLittleFingers", 48},
    {u"LeftIndexMiddleRingFingers", 49},
    {u"LeftMiddleRingLittleFingers", 50},
    {u"UnknownTwoFingers", -2},
    {u"UnknownThreeFingers", -3},
    {u"UnknownFourFingers", -4},
};
static_assert(std::size(kYFPositionValues) == 55, "55 YFPosition names");

constexpr YEnumConstant kYGenderValues[] = {
    {u"Unspecified", 0},
    {u"Male", 1},
    {u"Female", 2},
    {u"Unknown", 255},
};
static_assert(std::size(kYGenderValues) == 4, "4 YGender names");

constexpr YEnumConstant kYLPropertiesValues[] = {
    {u"NotSpecified", 0},
    {u"Specified", 1},
    {u"Glasses", 2},
    {u"Moustache", 4},
    {u"Beard", 8},
    {u"TeethVisible", 16},
    {u"Blink", 32},
    {u"MouthOpen", 64},
    {u"LeftEyePatch", 128},
    {u"RightEyePatch", 256},
    {u"BothEyePatch", 512},
    {u"DarkGlasses", 1024},
    {u"DistortingCondition", 2048},
    {u"Hat", 0x1000000},
    {u"Scarf", 0x2000000},
    {u"NoEar", 0x4000000},
};
static_assert(std::size(kYLPropertiesValues) == 16, "16 YLProperties names");

constexpr YEnumConstant kYLExpressionValues[] = {
    {u"Unspecified", 0},
    {u"Neutral", 1},
    {u"Smile", 2},
    {u"SmileOpenedJaw", 3},
    {u"RaisedBrows", 4},
    {u"EyesAway", 5},
    {u"Squinting", 6},
    {u"Frowning", 7},
    {u"Unknown", 0xffff},
};
static_assert(std::size(kYLExpressionValues) == 9, "9 YLExpression names");

constexpr YEnumConstant kYEPositionValues[] = {
    {u"Unknown", 0},
    {u"Right", 1},
    {u"Left", 2},
    {u"Both", 3},
};
static_assert(std::size(kYEPositionValues) == 4, "4 YEPosition names");

constexpr YEnumConstant kYFPatternClassValues[] = {
    {u"Unknown", 0},
    {u"PlainArch", 1},
    {u"TentedArch", 2},
    {u"RadialLoop", 3},
    {u"UlnarLoop", 4},
    {u"PlainWhorl", 5},
    {u"CentralPocketLoop", 6},
    {u"DoubleLoop", 7},
    {u"AccidentalWhorl", 8},
    {u"Whorl", 9},
    {u"RightSlantLoop", 10},
    {u"LeftSlantLoop", 11},
    {u"Scar", 12},
    {u"Amputation", 15},
};
static_assert(std::size(kYFPatternClassValues) == 14, "14 YFPatternClass names");

constexpr YEnumConstant kYFMinutiaFormatValues[] = {
    {u"None", 0},
    {u"HasQuality", 1},
    {u"HasCurvature", 2},
    {u"HasG", 4},
};
static_assert(std::size(kYFMinutiaFormatValues) == 4, "4 YFMinutiaFormat names");

constexpr YEnumConstant kYFMinutiaTypeValues[] = {
    {u"Unknown", 0},
    {u"End", 1},
    {u"Bifurcation", 2},
    {u"Other", 3},
};
static_assert(std::size(kYFMinutiaTypeValues) == 4, "4 YFMinutiaType names");

constexpr YEnumConstant kYFRidgeCountsTypeValues[] = {
    {u"None", 0},
    {u"FourNeighbors", 1},
    {u"EightNeighbors", 2},
    {u"FourNeighborsWithIndexes", 5},
    {u"EightNeighborsWithIndexes", 6},
    {u"Unspecified", 132},
};
static_assert(std::size(kYFRidgeCountsTypeValues) == 6, "6 YFRidgeCountsType names");

constexpr YEnumConstant kYFSubRecordTypesValues[] = {
    {u"None", 0},
    {u"Inverted", 1},
    {u"NotFiltered", 2},
    {u"NotFilteredInverted", 4},
    {u"Light", 8},
    {u"LightInverted", 16},
    {u"NotFilteredWithInverted", 7},
    {u"NotFilteredAndLightWithInverted", 31},
};
static_assert(std::size(kYFSubRecordTypesValues) == 8, "8 YFSubRecordTypes names");

constexpr YEnumConstant kYFMinutiaOrderValues[] = {
    {u"None", 0},
    {u"Ascending", 1},
    {u"Descending", 2},
    {u"CartesianXY", 4},
    {u"CartesianYX", 8},
    {u"Angle", 12},
    {u"Polar", 16},
    {u"Quality", 0x1000000},
    {u"Matching", static_cast<YInt32>(0x80000000u)},
};
static_assert(std::size(kYFMinutiaOrderValues) == 9, "9 YFMinutiaOrder names");

constexpr YEnumConstant kYFMinutiaOrderAlternativeValues[] = {
    {u"None", 0},
    {u"CartesianXYAscending", 5},
    {u"CartesianXYDescending", 6},
    {u"CartesianYXAscending", 9},
    {u"CartesianYXDescending", 10},
    {u"AngleAscending", 13},
    {u"AngleDescending", 14},
    {u"PolarAscending", 17},
    {u"PolarDescending", 18},
    {u"QualityAscending", 0x1000001},
    {u"QualityDescending", 0x1000002},
    {u"Matching", static_cast<YInt32>(0x80000000u)},
};
static_assert(std::size(kYFMinutiaOrderAlternativeValues) == 12, "12 YFMinutiaOrder names");


constexpr YTypeOfProc kMinutiaOrderAlternatives[] = {
    YFMinutiaOrderAlternativeTypeOf,  // the twin with the combined names
};

#define Y_BIO_ENUM_RECORD_(Name, prefix, visibility, isFlags, ...)                                             \
  constexpr YEnumTypeRecord k##Name##Record = ycore::Int32EnumRecord(                                           \
      YBiometricsModuleOf, ycore::Visibility::visibility, u"" #Name, u"" prefix, isFlags, k##Name##Values,    \
      static_cast<YInt32>(std::size(k##Name##Values)), ##__VA_ARGS__)

Y_BIO_ENUM_RECORD_(YBiometricType, "YBT", Public, Y_TRUE);
Y_BIO_ENUM_RECORD_(YBiometricSubtype, "YBST", Public, Y_TRUE);
Y_BIO_ENUM_RECORD_(YBiometricStatus, "YBS", Public, Y_FALSE);
Y_BIO_ENUM_RECORD_(YFImpressionType, "YFIT", Public, Y_FALSE);
Y_BIO_ENUM_RECORD_(YFPosition, "YFP", Public, Y_FALSE);
Y_BIO_ENUM_RECORD_(YGender, "YG", Public, Y_FALSE);
Y_BIO_ENUM_RECORD_(YLProperties, "YLP", Public, Y_TRUE);
Y_BIO_ENUM_RECORD_(YLExpression, "YLE", Public, Y_FALSE);
Y_BIO_ENUM_RECORD_(YEPosition, "YEP", Public, Y_FALSE);
Y_BIO_ENUM_RECORD_(YFPatternClass, "YFPC", Public, Y_FALSE);
Y_BIO_ENUM_RECORD_(YFMinutiaFormat, "YFMF", Public, Y_TRUE);
Y_BIO_ENUM_RECORD_(YFMinutiaType, "YFMT", Public, Y_FALSE);
Y_BIO_ENUM_RECORD_(YFRidgeCountsType, "YFRCT", Public, Y_FALSE);
Y_BIO_ENUM_RECORD_(YFSubRecordTypes, "YFSRT", Internal, Y_TRUE);
Y_BIO_ENUM_RECORD_(YFMinutiaOrder, "YFMO", Public, Y_FALSE, kMinutiaOrderAlternatives, 1);
constexpr YEnumTypeRecord kYFMinutiaOrderAlternativeRecord = ycore::Int32EnumRecord(
    YBiometricsModuleOf, ycore::Visibility::Public, u"YFMinutiaOrder", u"YFMO", Y_FALSE,
    kYFMinutiaOrderAlternativeValues, static_cast<YInt32>(std::size(kYFMinutiaOrderAlternativeValues)));
#undef Y_BIO_ENUM_RECORD_

}  // namespace

// ---- Type functions ---------------------------------------------------------------

Y_DEFINE_TYPE_FUNCTIONS(YBiometricType, kYBiometricTypeRecord);
Y_DEFINE_TYPE_FUNCTIONS(YBiometricSubtype, kYBiometricSubtypeRecord);
Y_DEFINE_TYPE_FUNCTIONS(YBiometricStatus, kYBiometricStatusRecord);
Y_DEFINE_TYPE_FUNCTIONS(YFImpressionType, kYFImpressionTypeRecord);
Y_DEFINE_TYPE_FUNCTIONS(YFPosition, kYFPositionRecord);
Y_DEFINE_TYPE_FUNCTIONS(YGender, kYGenderRecord);
Y_DEFINE_TYPE_FUNCTIONS(YLProperties, kYLPropertiesRecord);
Y_DEFINE_TYPE_FUNCTIONS(YLExpression, kYLExpressionRecord);
Y_DEFINE_TYPE_FUNCTIONS(YEPosition, kYEPositionRecord);
Y_DEFINE_TYPE_FUNCTIONS(YFPatternClass, kYFPatternClassRecord);
Y_DEFINE_TYPE_FUNCTIONS(YFMinutiaFormat, kYFMinutiaFormatRecord);
Y_DEFINE_TYPE_FUNCTIONS(YFMinutiaType, kYFMinutiaTypeRecord);
Y_DEFINE_TYPE_FUNCTIONS(YFRidgeCountsType, kYFRidgeCountsTypeRecord);
Y_DEFINE_TYPE_FUNCTIONS(YFSubRecordTypes, kYFSubRecordTypesRecord);
Y_DEFINE_TYPE_FUNCTIONS(YFMinutiaOrder, kYFMinutiaOrderRecord);
Y_DEFINE_TYPE_FUNCTIONS(YFMinutiaOrderAlternative, kYFMinutiaOrderAlternativeRecord);

// ---- Tests ----------------------------------------------------------------------------

namespace {

constexpr YBoolean B(bool value) { return value ? Y_TRUE : Y_FALSE; }
constexpr bool In(YInt32 value, YInt32 low, YInt32 high) { return value >= low && value <= high; }
constexpr bool Below(YInt32 value, YUInt32 bound) { return static_cast<YUInt32>(value) < bound; }

constexpr bool IsPlainType(YInt32 v) { return v == 0 || v == 2 || v == 20 || v == 22 || v == 24 || v == 26; }
constexpr bool IsRolledType(YInt32 v) { return v == 1 || v == 3 || v == 21 || v == 23 || v == 25 || v == 27; }
constexpr bool IsSwipeType(YInt32 v) { return v == 8; }
constexpr bool IsContactlessType(YInt32 v) { return v == 9 || In(v, 24, 27); }
constexpr bool IsContactType(YInt32 v) { return In(v, 20, 23); }
constexpr bool IsLiveScanType(YInt32 v) { return v == 0 || v == 1 || v == 8 || v == 9 || v == 10 || In(v, 20, 27); }
constexpr bool IsNonliveScanType(YInt32 v) { return v == 2 || v == 3 || v == 11; }
constexpr bool IsLatentType(YInt32 v) { return In(v, 4, 7) || In(v, 12, 15); }
constexpr bool IsOpticalType(YInt32 v) { return v == 20 || v == 21 || v == 24 || v == 25; }
constexpr bool IsNonOpticalType(YInt32 v) { return v == 22 || v == 23 || v == 26 || v == 27; }
constexpr bool IsPalmClassType(YInt32 v) { return In(v, 10, 15) || v > 27; }
constexpr bool IsNonPalmType(YInt32 v) { return !(static_cast<YUInt32>(v) - 10u < 10u); }

constexpr bool IsPalmPosition(YInt32 v) { return In(v, 20, 36); }
constexpr bool IsNonPalmPosition(YInt32 v) { return static_cast<YUInt32>(v) < 16u || static_cast<YUInt32>(v) > 39u; }
constexpr bool IsValidPosition(YInt32 v) { return In(v, -4, -2) || In(v, 0, 15) || In(v, 20, 36) || In(v, 40, 50); }
constexpr bool IsTwoFingers(YInt32 v) { return v == 15 || In(v, 40, 46) || v == -2; }
constexpr bool IsThreeFingers(YInt32 v) { return In(v, 47, 50) || v == -3; }
constexpr bool IsFourFingers(YInt32 v) { return v == 13 || v == 14 || v == -4; }

constexpr bool MatchesImpressionType(YInt32 position, YInt32 impressionType) {
  if (impressionType == 28 || impressionType == 29) return true;
  if (In(impressionType, 10, 15) || impressionType > 27) return IsPalmPosition(position);
  if (IsRolledType(impressionType)) return Below(position, 11);
  return IsNonPalmPosition(position);
}

// Whether the listed impression type b accepts value.
bool ImpressionTypeAccepts(YInt32 b, YInt32 value) {
  if (b == value) return true;
  if (!Below(b, 30)) return false;
  if (IsPalmClassType(b) != IsPalmClassType(value)) return false;
  if (In(b, 10, 19) != In(value, 10, 19)) return false;
  if (IsLatentType(b) != IsLatentType(value)) return false;
  if (IsPlainType(b) && (IsRolledType(value) || IsSwipeType(value))) return false;
  if (IsRolledType(b) && (IsPlainType(value) || IsSwipeType(value))) return false;
  if (IsSwipeType(b) && (IsPlainType(value) || IsRolledType(value))) return false;
  if (IsContactlessType(b) && IsContactType(value)) return false;
  if (IsContactType(b) && IsContactlessType(value)) return false;
  if (IsLiveScanType(b) && IsNonliveScanType(value)) return false;
  if (IsNonliveScanType(b) && IsLiveScanType(value)) return false;
  if (IsOpticalType(b) && IsNonOpticalType(value)) return false;
  if (IsNonOpticalType(b) && IsOpticalType(value)) return false;
  return true;
}

bool PositionAccepts(YInt32 b, YInt32 value) {
  if (b == value) return true;
  if (!IsValidPosition(b)) return false;
  if (IsPalmPosition(b) && IsPalmPosition(value)) {
    return b == 20 && value != 21 && value != 23 && value != 26 && value != 28;
  }
  if (In(b, 16, 39) || In(value, 16, 39)) return false;
  switch (b) {
    case 0: return Below(value, 13);
    case -2: return IsTwoFingers(value);
    case -3: return IsThreeFingers(value);
    case -4: return IsFourFingers(value);
    default: return false;
  }
}

// The single positions of a multi-finger or palm position; keepAll marks the
// rows whose entries are never left out.
struct PresentRow {
  YInt32 position;
  YInt32 count;
  YInt32 results[6];
};
constexpr PresentRow kPresentRows[] = {
    {11, 1, {1}},                   // PlainRightThumb
    {12, 1, {6}},                   // PlainLeftThumb
    {13, 4, {2, 3, 4, 5}},          // PlainRightFourFingers
    {14, 4, {10, 9, 8, 7}},         // PlainLeftFourFingers
    {15, 2, {6, 1}},                // PlainThumbs
    {21, 6, {1, 2, 3, 4, 5, 29}},   // RightFullPalm
    {23, 6, {6, 7, 8, 9, 10, 30}},  // LeftFullPalm
    {26, 5, {2, 3, 4, 5, 29}},      // RightUpperPalm
    {28, 5, {7, 8, 9, 10, 30}},     // LeftUpperPalm
    {40, 2, {2, 3}},                // RightIndexMiddleFingers
    {41, 2, {3, 4}},                // RightMiddleRingFingers
    {42, 2, {4, 5}},                // RightRingLittleFingers
    {43, 2, {8, 7}},                // LeftIndexMiddleFingers
    {44, 2, {9, 8}},                // LeftMiddleRingFingers
    {45, 2, {10, 9}},               // LeftRingLittleFingers
    {46, 2, {7, 2}},                // RightIndexLeftIndexFingers
    {47, 3, {2, 3, 4}},             // RightIndexMiddleRingFingers
    {48, 3, {3, 4, 5}},             // RightMiddleRingLittleFingers
    {49, 3, {9, 8, 7}},             // LeftIndexMiddleRingFingers
    {50, 3, {10, 9, 8}},            // LeftMiddleRingLittleFingers
    {-2, 2, {0, 0}},                // UnknownTwoFingers
    {-3, 3, {0, 0, 0}},             // UnknownThreeFingers
    {-4, 4, {0, 0, 0, 0}},          // UnknownFourFingers
};
static_assert(std::size(kPresentRows) == 23, "23 expanded positions");

// Writes one result (when arResults is given) and counts it.
YResult EmitPresent(YInt32 value, YInt32* arResults, YInt32 resultsLength, YInt32* pCount) {
  if (arResults != nullptr) {
    if (*pCount >= resultsLength) {
      return Y_REPORT(Y_E_INVALID_ARGUMENT, u"resultsLength is insufficient", u"resultsLength");
    }
    arResults[*pCount] = value;
  }
  ++*pCount;
  return Y_OK;
}

template <typename CheckMissing>
YResult CheckMissingList(const YInt32* arMissingPositions, YInt32 missingPositionCount, CheckMissing isAllowed) {
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arMissingPositions, missingPositionCount);
  Y_CHECK_ARG_NOT_NEGATIVE(missingPositionCount);
  for (YInt32 i = 0; i < missingPositionCount; ++i) {
    if (!isAllowed(arMissingPositions[i])) {
      return Y_REPORT(Y_E_INVALID_ARGUMENT, u"One of arMissingPositions elements is invalid", u"arMissingPositions");
    }
  }
  return Y_OK;
}

bool IsMissing(YInt32 position, const YInt32* arMissingPositions, YInt32 missingPositionCount) {
  for (YInt32 i = 0; i < missingPositionCount; ++i) {
    if (arMissingPositions[i] == position) return true;
  }
  return false;
}

}  // namespace

extern "C" YBoolean YBiometricTypeIsValid(YBiometricType value) noexcept { return B(static_cast<YUInt32>(value) < 0x200000u); }
extern "C" YBoolean YBiometricSubtypeIsValid(YBiometricSubtype value) noexcept { return B(static_cast<YUInt32>(value) < 0x40000u); }
extern "C" YBoolean YBiometricStatusIsValid(YBiometricStatus value) noexcept {
  for (const YEnumConstant& constant : kYBiometricStatusValues) {
    if (constant.value == value) return Y_TRUE;
  }
  return Y_FALSE;
}
extern "C" YBoolean YBiometricStatusIsFinal(YBiometricStatus value) noexcept {
  return B(value == ybsOk || value == ybsCanceled || value == ybsTimeout || value == ybsSpoofDetected);
}
extern "C" YBoolean YBiometricQualityIsValid(YInt32 value) noexcept {
  YUInt8 quality = static_cast<YUInt8>(value);
  return B(quality <= 100 || quality == 254 || quality == 255);
}

extern "C" YBoolean YFImpressionTypeIsValid(YFImpressionType value) noexcept { return B(Below(value, 30)); }
extern "C" YBoolean YFImpressionTypeIsFinger(YFImpressionType value) noexcept { return B(In(value, 0, 9) || In(value, 20, 29)); }
extern "C" YBoolean YFImpressionTypeIsPalm(YFImpressionType value) noexcept { return B(In(value, 10, 15) || value == 28 || value == 29); }
extern "C" YBoolean YFImpressionTypeIsOtherOrUnknown(YFImpressionType value) noexcept { return B(value == 28 || value == 29); }
extern "C" YBoolean YFImpressionTypeIsNonPalm(YFImpressionType value) noexcept { return B(IsNonPalmType(value)); }
extern "C" YBoolean YFImpressionTypeIsPalmClass(YFImpressionType value) noexcept { return B(IsPalmClassType(value)); }
extern "C" YBoolean YFImpressionTypeIsPlain(YFImpressionType value) noexcept { return B(IsPlainType(value)); }
extern "C" YBoolean YFImpressionTypeIsRolled(YFImpressionType value) noexcept { return B(IsRolledType(value)); }
extern "C" YBoolean YFImpressionTypeIsSwipe(YFImpressionType value) noexcept { return B(IsSwipeType(value)); }
extern "C" YBoolean YFImpressionTypeIsContactless(YFImpressionType value) noexcept { return B(IsContactlessType(value)); }
extern "C" YBoolean YFImpressionTypeIsContact(YFImpressionType value) noexcept { return B(IsContactType(value)); }
extern "C" YBoolean YFImpressionTypeIsLiveScan(YFImpressionType value) noexcept { return B(IsLiveScanType(value)); }
extern "C" YBoolean YFImpressionTypeIsNonliveScan(YFImpressionType value) noexcept { return B(IsNonliveScanType(value)); }
extern "C" YBoolean YFImpressionTypeIsLatent(YFImpressionType value) noexcept { return B(IsLatentType(value)); }
extern "C" YBoolean YFImpressionTypeIsOptical(YFImpressionType value) noexcept { return B(IsOpticalType(value)); }
extern "C" YBoolean YFImpressionTypeIsNonOptical(YFImpressionType value) noexcept { return B(IsNonOpticalType(value)); }

extern "C" YBoolean YFPositionIsValid(YFPosition value) noexcept { return B(IsValidPosition(value)); }
extern "C" YBoolean YFPositionIsFinger(YFPosition value) noexcept {
  return B(In(value, -4, -2) || In(value, 0, 15) || In(value, 40, 50));
}
extern "C" YBoolean YFPositionIsSingleFinger(YFPosition value) noexcept { return B(Below(value, 11)); }
extern "C" YBoolean YFPositionIsSingle(YFPosition value) noexcept { return B(Below(value, 11)); }
extern "C" YBoolean YFPositionIsOneFinger(YFPosition value) noexcept { return B(Below(value, 13)); }
extern "C" YBoolean YFPositionIsTwoFingers(YFPosition value) noexcept { return B(IsTwoFingers(value)); }
extern "C" YBoolean YFPositionIsThreeFingers(YFPosition value) noexcept { return B(IsThreeFingers(value)); }
extern "C" YBoolean YFPositionIsFourFingers(YFPosition value) noexcept { return B(IsFourFingers(value)); }
extern "C" YBoolean YFPositionIsPalm(YFPosition value) noexcept { return B(IsPalmPosition(value)); }
extern "C" YBoolean YFPositionIsValidPalm(YFPosition value) noexcept { return B(IsPalmPosition(value)); }
extern "C" YBoolean YFPositionIsNonPalm(YFPosition value) noexcept { return B(IsNonPalmPosition(value)); }
extern "C" YBoolean YFPositionIsPalmWithoutFingers(YFPosition value) noexcept {
  return B(IsPalmPosition(value) && value != 21 && value != 23 && value != 26 && value != 28);
}
extern "C" YBoolean YFPositionIsKnown(YFPosition value) noexcept { return B(value > 0 && value != 20); }
extern "C" YBoolean YFPositionIsRight(YFPosition value) noexcept {
  return B(In(value, 1, 5) || value == 11 || value == 13 || value == 21 || value == 22 || value == 25 || value == 26 ||
           value == 29 || In(value, 31, 33) || In(value, 40, 42) || value == 47 || value == 48);
}
extern "C" YBoolean YFPositionIsLeft(YFPosition value) noexcept {
  return B(In(value, 6, 10) || value == 12 || value == 14 || value == 23 || value == 24 || value == 27 || value == 28 ||
           value == 30 || In(value, 34, 36) || In(value, 43, 45) || value == 49 || value == 50);
}
extern "C" YBoolean YFPositionIsBothHands(YFPosition value) noexcept { return B(value == 15 || value == 46); }

extern "C" YBoolean YEPositionIsValid(YEPosition value) noexcept { return B(Below(value, 4)); }
extern "C" YBoolean YEPositionIsSingleEye(YEPosition value) noexcept { return B(Below(value, 3)); }
extern "C" YBoolean YEPositionIsSingle(YEPosition value) noexcept { return B(Below(value, 3)); }
extern "C" YBoolean YEPositionIsOneEye(YEPosition value) noexcept { return B(Below(value, 3)); }
extern "C" YBoolean YEPositionIsTwoEyes(YEPosition value) noexcept { return B(value == 3); }
extern "C" YBoolean YEPositionIsBoth(YEPosition value) noexcept { return B(value == 3); }
extern "C" YBoolean YEPositionIsKnown(YEPosition value) noexcept { return B(value > 0); }
extern "C" YBoolean YEPositionIsRight(YEPosition value) noexcept { return B(value == 1); }
extern "C" YBoolean YEPositionIsLeft(YEPosition value) noexcept { return B(value == 2); }

extern "C" YBoolean YFImpressionTypeIsCompatible(YFImpressionType impressionType, YFImpressionType other) noexcept {
  if (impressionType == 28 || impressionType == 29) return Y_TRUE;
  if (!In(impressionType, 10, 15) && impressionType < 28) return B(IsNonPalmType(other));
  return B(In(other, 10, 15) || other >= 28);
}

extern "C" YBoolean YFPositionIsCompatible(YFPosition position, YFPosition other) noexcept {
  if (IsPalmPosition(position)) return B(IsPalmPosition(other));
  return B(IsNonPalmPosition(other));
}

extern "C" YBoolean YFPositionMatchesImpressionType(YFPosition position, YFImpressionType impressionType) noexcept {
  return B(MatchesImpressionType(position, impressionType));
}

extern "C" YFImpressionType YFImpressionTypePalmToFinger(YFImpressionType impressionType) noexcept {
  switch (impressionType) {
    case 10: return 0;
    case 11: return 2;
    case 12: return 4;
    case 13: return 5;
    case 14: return 6;
    case 15: return 7;
    case 28:
    case 29: return impressionType;
    default: return 0;
  }
}

extern "C" YResult YFImpressionTypeIsSupported(YFImpressionType value, const YFImpressionType* arSupportedImpressionTypes,
                                               YInt32 count, YBoolean* pResult) noexcept {
  if (!Below(value, 30)) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"value is invalid", u"value");
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arSupportedImpressionTypes, count);
  Y_CHECK_ARG_NULL(pResult);
  *pResult = Y_FALSE;
  for (YInt32 i = 0; i < count; ++i) {
    if (ImpressionTypeAccepts(arSupportedImpressionTypes[i], value)) {
      *pResult = Y_TRUE;
      break;
    }
  }
  return Y_OK;
}

extern "C" YResult YFPositionIsSupported(YFPosition value, const YFPosition* arSupportedPositions, YInt32 count,
                                         YBoolean* pResult) noexcept {
  if (!IsValidPosition(value)) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"value is invalid", u"value");
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arSupportedPositions, count);
  Y_CHECK_ARG_NULL(pResult);
  *pResult = Y_FALSE;
  for (YInt32 i = 0; i < count; ++i) {
    if (PositionAccepts(arSupportedPositions[i], value)) {
      *pResult = Y_TRUE;
      break;
    }
  }
  return Y_OK;
}

extern "C" YResult YEPositionIsSupported(YEPosition value, const YEPosition* arSupportedPositions, YInt32 count,
                                         YBoolean* pResult) noexcept {
  if (!Below(value, 4)) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"value is invalid", u"value");
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arSupportedPositions, count);
  Y_CHECK_ARG_NULL(pResult);
  *pResult = Y_FALSE;
  for (YInt32 i = 0; i < count; ++i) {
    YInt32 b = arSupportedPositions[i];
    if (b == value || (b == 0 && Below(value, 3))) {
      *pResult = Y_TRUE;
      break;
    }
  }
  return Y_OK;
}

extern "C" YResult YFPositionGetPresentPositions(YFPosition value, const YFPosition* arMissingPositions,
                                                 YInt32 missingPositionCount, YFPosition* arResults,
                                                 YInt32 resultsLength) noexcept {
  if (!IsValidPosition(value)) return Y_REPORT(Y_E_ARGUMENT_ENUM, u"value is an invalid enum value", u"value");
  Y_CHECK(CheckMissingList(arMissingPositions, missingPositionCount, [](YInt32 p) { return In(p, 1, 10); }));
  YInt32 count = 0;
  const PresentRow* pRow = nullptr;
  for (const PresentRow& row : kPresentRows) {
    if (row.position == value) pRow = &row;
  }
  if (pRow == nullptr) {
    // A single finger, Unknown or a palm area: the position itself.
    if (!IsMissing(value, arMissingPositions, missingPositionCount) || value == 0 || IsPalmPosition(value)) {
      Y_CHECK(EmitPresent(value, arResults, resultsLength, &count));
    }
    return count;
  }
  for (YInt32 i = 0; i < pRow->count; ++i) {
    YInt32 result = pRow->results[i];
    bool keep = result == 0 || result == 29 || result == 30 ||
                !IsMissing(result, arMissingPositions, missingPositionCount);
    if (keep) Y_CHECK(EmitPresent(result, arResults, resultsLength, &count));
  }
  return count;
}

extern "C" YResult YEPositionGetPresentPositions(YEPosition value, const YEPosition* arMissingPositions,
                                                 YInt32 missingPositionCount, YEPosition* arResults,
                                                 YInt32 resultsLength) noexcept {
  if (!Below(value, 4)) return Y_REPORT(Y_E_ARGUMENT_ENUM, u"value is an invalid enum value", u"value");
  Y_CHECK(CheckMissingList(arMissingPositions, missingPositionCount, [](YInt32 p) { return In(p, 1, 2); }));
  YInt32 count = 0;
  const YInt32 both[] = {1, 2};
  const YInt32 single[] = {value};
  const YInt32* results = value == 3 ? both : single;
  YInt32 resultCount = value == 3 ? 2 : 1;
  for (YInt32 i = 0; i < resultCount; ++i) {
    YInt32 result = results[i];
    if (result == 0 || !IsMissing(result, arMissingPositions, missingPositionCount)) {
      Y_CHECK(EmitPresent(result, arResults, resultsLength, &count));
    }
  }
  return count;
}
