// The biometric enumerations registered as enum types of YBiometrics over
// YInt32 (YFSubRecordTypes not public; YFMinutiaOrder with its twin of the
// combined names, registered under the same name), and the validity,
// classification and support tests and the present-position expansions that
// the records, the extractor and the matcher use.
#include "biometrics/records/records_internal.h"

#include <iterator>

namespace {


// Each row ties a name to its 32-bit value. The table is wrapped in a record further down, and
// that record is handed to the type functions, so a new constant needs a row here and a new number
// in the assert that follows. YBiometricTypeIsValid does not read this table; it tests a range, so
// a value above that range must be admitted there as well.
constexpr YEnumConstant kYBiometricTypeValues[] = {
    {u"None", ybtNone},
    {u"MultipleBiometrics", ybtMultipleBiometrics},
    {u"Face", ybtFace},
    {u"FacialFeatures", ybtFacialFeatures},
    {u"Voice", ybtVoice},
    {u"Finger", ybtFinger},
    {u"Fingerprint", ybtFingerprint},
    {u"Iris", ybtIris},
    {u"Retina", ybtRetina},
    {u"HandGeometry", ybtHandGeometry},
    {u"SignatureOrSign", ybtSignatureOrSign},
    {u"SignatureDynamics", ybtSignatureDynamics},
    {u"Keystroke", ybtKeystroke},
    {u"KeystrokeDynamics", ybtKeystrokeDynamics},
    {u"LipMovement", ybtLipMovement},
    {u"ThermalFace", ybtThermalFace},
    {u"ThermalHand", ybtThermalHand},
    {u"ThermalFaceImage", ybtThermalFaceImage},
    {u"ThermalHandImage", ybtThermalHandImage},
    {u"Gait", ybtGait},
    {u"Scent", ybtScent},
    {u"BodyOdor", ybtBodyOdor},
    {u"Dna", ybtDna},
    {u"Ear", ybtEar},
    {u"EarShape", ybtEarShape},
    {u"FingerGeometry", ybtFingerGeometry},
    {u"Palm", ybtPalm},
    {u"PalmPrint", ybtPalmPrint},
    {u"Vein", ybtVein},
    {u"VeinPattern", ybtVeinPattern},
    {u"Foot", ybtFoot},
    {u"FootPrint", ybtFootPrint},
    {u"PalmGeometry", ybtPalmGeometry},
};
// The assert stops the build when a row is added or dropped without the number being updated. It
// counts rows only, so a name paired with the wrong value passes.
static_assert(std::size(kYBiometricTypeValues) == 33, "33 YBiometricType names");

constexpr YEnumConstant kYBiometricSubtypeValues[] = {
    {u"None", ybstNone},
    {u"Left", ybstLeft},
    {u"Right", ybstRight},
    {u"LeftThumb", ybstLeftThumb},
    {u"LeftPointerFinger", ybstLeftPointerFinger},
    {u"LeftMiddleFinger", ybstLeftMiddleFinger},
    {u"LeftRingFinger", ybstLeftRingFinger},
    {u"LeftLittleFinger", ybstLeftLittleFinger},
    {u"RightThumb", ybstRightThumb},
    {u"RightPointerFinger", ybstRightPointerFinger},
    {u"RightMiddleFinger", ybstRightMiddleFinger},
    {u"RightRingFinger", ybstRightRingFinger},
    {u"RightLittleFinger", ybstRightLittleFinger},
    {u"LeftPalm", ybstLeftPalm},
    {u"LeftBackOfHand", ybstLeftBackOfHand},
    {u"LeftWrist", ybstLeftWrist},
    {u"RightPalm", ybstRightPalm},
    {u"RightBackOfHand", ybstRightBackOfHand},
    {u"RightWrist", ybstRightWrist},
};
static_assert(std::size(kYBiometricSubtypeValues) == 19, "19 YBiometricSubtype names");

// This table does double duty: it feeds the type record, and YBiometricStatusIsValid searches it.
// A status without a row here is therefore reported as invalid, and adding a row is enough to make
// it valid.
constexpr YEnumConstant kYBiometricStatusValues[] = {
    {u"None", ybsNone},
    {u"Ok", ybsOk},
    {u"Canceled", ybsCanceled},
    {u"Timeout", ybsTimeout},
    {u"CleaningNeeded", ybsCleaningNeeded},
    {u"ObjectsNotRemoved", ybsObjectsNotRemoved},
    {u"ObjectMissing", ybsObjectMissing},
    {u"ObjectNotFound", ybsObjectNotFound},
    {u"TooFewObjects", ybsTooFewObjects},
    {u"TooManyObjects", ybsTooManyObjects},
    {u"BadObjectSequence", ybsBadObjectSequence},
    {u"SpoofDetected", ybsSpoofDetected},
    {u"BadObject", ybsBadObject},
    {u"TooSoft", ybsTooSoft},
    {u"TooHard", ybsTooHard},
    {u"BadPosition", ybsBadPosition},
    {u"TooNorth", ybsTooNorth},
    {u"TooEast", ybsTooEast},
    {u"TooSouth", ybsTooSouth},
    {u"TooWest", ybsTooWest},
    {u"TooClose", ybsTooClose},
    {u"TooFar", ybsTooFar},
    {u"BadSpeed", ybsBadSpeed},
    {u"TooSlow", ybsTooSlow},
    {u"TooFast", ybsTooFast},
    {u"BadSize", ybsBadSize},
    {u"TooShort", ybsTooShort},
    {u"TooLong", ybsTooLong},
    {u"TooNarrow", ybsTooNarrow},
    {u"TooWide", ybsTooWide},
    {u"TooSkewed", ybsTooSkewed},
    {u"WrongDirection", ybsWrongDirection},
};
static_assert(std::size(kYBiometricStatusValues) == 32, "32 YBiometricStatus names");

// The tests on impression types below work on the bare numbers, not on these rows. A new constant
// must also be placed in the range tests, or it falls into the group that its number happens to
// hit.
constexpr YEnumConstant kYFImpressionTypeValues[] = {
    {u"LiveScanPlain", yfitLiveScanPlain},
    {u"LiveScanRolled", yfitLiveScanRolled},
    {u"NonliveScanPlain", yfitNonliveScanPlain},
    {u"NonliveScanRolled", yfitNonliveScanRolled},
    {u"LatentImpression", yfitLatentImpression},
    {u"LatentTracing", yfitLatentTracing},
    {u"LatentPhoto", yfitLatentPhoto},
    {u"LatentLift", yfitLatentLift},
    {u"LiveScanVerticalSwipe", yfitLiveScanVerticalSwipe},
    {u"Swipe", yfitSwipe},
    {u"LiveScanContactless", yfitLiveScanContactless},
    {u"LiveScanPalm", yfitLiveScanPalm},
    {u"NonliveScanPalm", yfitNonliveScanPalm},
    {u"LatentPalmImpression", yfitLatentPalmImpression},
    {u"LatentPalmTracing", yfitLatentPalmTracing},
    {u"LatentPalmPhoto", yfitLatentPalmPhoto},
    {u"LatentPalmLift", yfitLatentPalmLift},
    {u"LiveScanOpticalContactPlain", yfitLiveScanOpticalContactPlain},
    {u"LiveScanOpticalContactRolled", yfitLiveScanOpticalContactRolled},
    {u"LiveScanNonOpticalContactPlain", yfitLiveScanNonOpticalContactPlain},
    {u"LiveScanNonOpticalContactRolled", yfitLiveScanNonOpticalContactRolled},
    {u"LiveScanOpticalContactlessPlain", yfitLiveScanOpticalContactlessPlain},
    {u"LiveScanOpticalContactlessRolled", yfitLiveScanOpticalContactlessRolled},
    {u"LiveScanNonOpticalContactlessPlain", yfitLiveScanNonOpticalContactlessPlain},
    {u"LiveScanNonOpticalContactlessRolled", yfitLiveScanNonOpticalContactlessRolled},
    {u"Other", yfitOther},
    {u"Unknown", yfitUnknown},
};
static_assert(std::size(kYFImpressionTypeValues) == 27, "27 YFImpressionType names");

// YFPositionIsValid admits 47 values (3 + 16 + 17 + 11) while this table has 55 rows, because
// single fingers go by two names, such as RightIndexFinger and RightIndex. Code that turns a value
// back into a name must expect more than one candidate.
constexpr YEnumConstant kYFPositionValues[] = {
    {u"Unknown", yfpUnknown},
    {u"RightThumb", yfpRightThumb},
    {u"RightIndexFinger", yfpRightIndexFinger},
    {u"RightIndex", yfpRightIndex},
    {u"RightMiddleFinger", yfpRightMiddleFinger},
    {u"RightMiddle", yfpRightMiddle},
    {u"RightRingFinger", yfpRightRingFinger},
    {u"RightRing", yfpRightRing},
    {u"RightLittleFinger", yfpRightLittleFinger},
    {u"RightLittle", yfpRightLittle},
    {u"LeftThumb", yfpLeftThumb},
    {u"LeftIndexFinger", yfpLeftIndexFinger},
    {u"LeftIndex", yfpLeftIndex},
    {u"LeftMiddleFinger", yfpLeftMiddleFinger},
    {u"LeftMiddle", yfpLeftMiddle},
    {u"LeftRingFinger", yfpLeftRingFinger},
    {u"LeftRing", yfpLeftRing},
    {u"LeftLittleFinger", yfpLeftLittleFinger},
    {u"LeftLittle", yfpLeftLittle},
    {u"PlainRightThumb", yfpPlainRightThumb},
    {u"PlainLeftThumb", yfpPlainLeftThumb},
    {u"PlainRightFourFingers", yfpPlainRightFourFingers},
    {u"PlainLeftFourFingers", yfpPlainLeftFourFingers},
    {u"PlainThumbs", yfpPlainThumbs},
    {u"UnknownPalm", yfpUnknownPalm},
    {u"RightFullPalm", yfpRightFullPalm},
    {u"RightWritersPalm", yfpRightWritersPalm},
    {u"LeftFullPalm", yfpLeftFullPalm},
    {u"LeftWritersPalm", yfpLeftWritersPalm},
    {u"RightLowerPalm", yfpRightLowerPalm},
    {u"RightUpperPalm", yfpRightUpperPalm},
    {u"LeftLowerPalm", yfpLeftLowerPalm},
    {u"LeftUpperPalm", yfpLeftUpperPalm},
    {u"RightOther", yfpRightOther},
    {u"LeftOther", yfpLeftOther},
    {u"RightInterdigital", yfpRightInterdigital},
    {u"RightThenar", yfpRightThenar},
    {u"RightHypothenar", yfpRightHypothenar},
    {u"LeftInterdigital", yfpLeftInterdigital},
    {u"LeftThenar", yfpLeftThenar},
    {u"LeftHypothenar", yfpLeftHypothenar},
    {u"RightIndexMiddleFingers", yfpRightIndexMiddleFingers},
    {u"RightMiddleRingFingers", yfpRightMiddleRingFingers},
    {u"RightRingLittleFingers", yfpRightRingLittleFingers},
    {u"LeftIndexMiddleFingers", yfpLeftIndexMiddleFingers},
    {u"LeftMiddleRingFingers", yfpLeftMiddleRingFingers},
    {u"LeftRingLittleFingers", yfpLeftRingLittleFingers},
    {u"RightIndexLeftIndexFingers", yfpRightIndexLeftIndexFingers},
    {u"RightIndexMiddleRingFingers", yfpRightIndexMiddleRingFingers},
    {u"RightMiddleRingLittleFingers", yfpRightMiddleRingLittleFingers},
    {u"LeftIndexMiddleRingFingers", yfpLeftIndexMiddleRingFingers},
    {u"LeftMiddleRingLittleFingers", yfpLeftMiddleRingLittleFingers},
    {u"UnknownTwoFingers", yfpUnknownTwoFingers},
    {u"UnknownThreeFingers", yfpUnknownThreeFingers},
    {u"UnknownFourFingers", yfpUnknownFourFingers},
};
static_assert(std::size(kYFPositionValues) == 55, "55 YFPosition names");

constexpr YEnumConstant kYGenderValues[] = {
    {u"Unspecified", ygUnspecified},
    {u"Male", ygMale},
    {u"Female", ygFemale},
    {u"Unknown", ygUnknown},
};
static_assert(std::size(kYGenderValues) == 4, "4 YGender names");

constexpr YEnumConstant kYLPropertiesValues[] = {
    {u"NotSpecified", ylpNotSpecified},
    {u"Specified", ylpSpecified},
    {u"Glasses", ylpGlasses},
    {u"Moustache", ylpMoustache},
    {u"Beard", ylpBeard},
    {u"TeethVisible", ylpTeethVisible},
    {u"Blink", ylpBlink},
    {u"MouthOpen", ylpMouthOpen},
    {u"LeftEyePatch", ylpLeftEyePatch},
    {u"RightEyePatch", ylpRightEyePatch},
    {u"BothEyePatch", ylpBothEyePatch},
    {u"DarkGlasses", ylpDarkGlasses},
    {u"DistortingCondition", ylpDistortingCondition},
    {u"Hat", ylpHat},
    {u"Scarf", ylpScarf},
    {u"NoEar", ylpNoEar},
};
static_assert(std::size(kYLPropertiesValues) == 16, "16 YLProperties names");

constexpr YEnumConstant kYLExpressionValues[] = {
    {u"Unspecified", yleUnspecified},
    {u"Neutral", yleNeutral},
    {u"Smile", yleSmile},
    {u"SmileOpenedJaw", yleSmileOpenedJaw},
    {u"RaisedBrows", yleRaisedBrows},
    {u"EyesAway", yleEyesAway},
    {u"Squinting", yleSquinting},
    {u"Frowning", yleFrowning},
    {u"Unknown", yleUnknown},
};
static_assert(std::size(kYLExpressionValues) == 9, "9 YLExpression names");

constexpr YEnumConstant kYEPositionValues[] = {
    {u"Unknown", yepUnknown},
    {u"Right", yepRight},
    {u"Left", yepLeft},
    {u"Both", yepBoth},
};
static_assert(std::size(kYEPositionValues) == 4, "4 YEPosition names");

constexpr YEnumConstant kYFPatternClassValues[] = {
    {u"Unknown", yfpcUnknown},
    {u"PlainArch", yfpcPlainArch},
    {u"TentedArch", yfpcTentedArch},
    {u"RadialLoop", yfpcRadialLoop},
    {u"UlnarLoop", yfpcUlnarLoop},
    {u"PlainWhorl", yfpcPlainWhorl},
    {u"CentralPocketLoop", yfpcCentralPocketLoop},
    {u"DoubleLoop", yfpcDoubleLoop},
    {u"AccidentalWhorl", yfpcAccidentalWhorl},
    {u"Whorl", yfpcWhorl},
    {u"RightSlantLoop", yfpcRightSlantLoop},
    {u"LeftSlantLoop", yfpcLeftSlantLoop},
    {u"Scar", yfpcScar},
    {u"Amputation", yfpcAmputation},
};
static_assert(std::size(kYFPatternClassValues) == 14, "14 YFPatternClass names");

constexpr YEnumConstant kYFMinutiaFormatValues[] = {
    {u"None", yfmfNone},
    {u"HasQuality", yfmfHasQuality},
    {u"HasCurvature", yfmfHasCurvature},
    {u"HasG", yfmfHasG},
};
static_assert(std::size(kYFMinutiaFormatValues) == 4, "4 YFMinutiaFormat names");

constexpr YEnumConstant kYFMinutiaTypeValues[] = {
    {u"Unknown", yfmtUnknown},
    {u"End", yfmtEnd},
    {u"Bifurcation", yfmtBifurcation},
    {u"Other", yfmtOther},
};
static_assert(std::size(kYFMinutiaTypeValues) == 4, "4 YFMinutiaType names");

constexpr YEnumConstant kYFRidgeCountsTypeValues[] = {
    {u"None", yfrctNone},
    {u"FourNeighbors", yfrctFourNeighbors},
    {u"EightNeighbors", yfrctEightNeighbors},
    {u"FourNeighborsWithIndexes", yfrctFourNeighborsWithIndexes},
    {u"EightNeighborsWithIndexes", yfrctEightNeighborsWithIndexes},
    {u"Unspecified", yfrctUnspecified},
};
static_assert(std::size(kYFRidgeCountsTypeValues) == 6, "6 YFRidgeCountsType names");

constexpr YEnumConstant kYFSubRecordTypesValues[] = {
    {u"None", yfsrtNone},
    {u"Inverted", yfsrtInverted},
    {u"NotFiltered", yfsrtNotFiltered},
    {u"NotFilteredInverted", yfsrtNotFilteredInverted},
    {u"Light", yfsrtLight},
    {u"LightInverted", yfsrtLightInverted},
    {u"NotFilteredWithInverted", yfsrtNotFilteredWithInverted},
    {u"NotFilteredAndLightWithInverted", yfsrtNotFilteredAndLightWithInverted},
};
static_assert(std::size(kYFSubRecordTypesValues) == 8, "8 YFSubRecordTypes names");

// Here the direction and the sort key are separate names. The twin table that follows names the
// combinations of both, while None and Matching appear in the two tables with the same values.
constexpr YEnumConstant kYFMinutiaOrderValues[] = {
    {u"None", yfmoNone},
    {u"Ascending", yfmoAscending},
    {u"Descending", yfmoDescending},
    {u"CartesianXY", yfmoCartesianXY},
    {u"CartesianYX", yfmoCartesianYX},
    {u"Angle", yfmoAngle},
    {u"Polar", yfmoPolar},
    {u"Quality", yfmoQuality},
    {u"Matching", static_cast<YInt32>(0x80000000u)},
};
static_assert(std::size(kYFMinutiaOrderValues) == 9, "9 YFMinutiaOrder names");

// Matching needs the cast because 0x80000000 is 2147483648, one more than the largest YInt32. As a
// signed value it is -2147483648, so only bit 31 is set and a plain "greater than zero" test on an
// order would miss it.
constexpr YEnumConstant kYFMinutiaOrderAlternativeValues[] = {
    {u"None", yfmoNone},
    {u"CartesianXYAscending", yfmoCartesianXYAscending},
    {u"CartesianXYDescending", yfmoCartesianXYDescending},
    {u"CartesianYXAscending", yfmoCartesianYXAscending},
    {u"CartesianYXDescending", yfmoCartesianYXDescending},
    {u"AngleAscending", yfmoAngleAscending},
    {u"AngleDescending", yfmoAngleDescending},
    {u"PolarAscending", yfmoPolarAscending},
    {u"PolarDescending", yfmoPolarDescending},
    {u"QualityAscending", yfmoQualityAscending},
    {u"QualityDescending", yfmoQualityDescending},
    {u"Matching", static_cast<YInt32>(0x80000000u)},
};
static_assert(std::size(kYFMinutiaOrderAlternativeValues) == 12, "12 YFMinutiaOrder names");


// The array holds the function, not its result, so the twin's type is looked up only when someone
// asks for it and the array can be a compile-time constant.
constexpr YTypeOfProc kMinutiaOrderAlternatives[] = {
    YFMinutiaOrderAlternativeTypeOf,  // the twin with the combined names
};

// The records are compile-time constants, and the owning module is given as a function instead of
// a value. Nothing here therefore depends on the module having been set up before these records
// exist.
constexpr YEnumTypeRecord kYBiometricTypeRecord = ycore::Int32EnumRecord(
    YBiometricsModuleOf, ycore::Visibility::Public, u"YBiometricType", u"YBT", Y_TRUE, kYBiometricTypeValues);
constexpr YEnumTypeRecord kYBiometricSubtypeRecord = ycore::Int32EnumRecord(
    YBiometricsModuleOf, ycore::Visibility::Public, u"YBiometricSubtype", u"YBST", Y_TRUE, kYBiometricSubtypeValues);
constexpr YEnumTypeRecord kYBiometricStatusRecord = ycore::Int32EnumRecord(
    YBiometricsModuleOf, ycore::Visibility::Public, u"YBiometricStatus", u"YBS", Y_FALSE, kYBiometricStatusValues);
constexpr YEnumTypeRecord kYFImpressionTypeRecord = ycore::Int32EnumRecord(
    YBiometricsModuleOf, ycore::Visibility::Public, u"YFImpressionType", u"YFIT", Y_FALSE, kYFImpressionTypeValues);
constexpr YEnumTypeRecord kYFPositionRecord = ycore::Int32EnumRecord(
    YBiometricsModuleOf, ycore::Visibility::Public, u"YFPosition", u"YFP", Y_FALSE, kYFPositionValues);
constexpr YEnumTypeRecord kYGenderRecord = ycore::Int32EnumRecord(
    YBiometricsModuleOf, ycore::Visibility::Public, u"YGender", u"YG", Y_FALSE, kYGenderValues);
constexpr YEnumTypeRecord kYLPropertiesRecord = ycore::Int32EnumRecord(
    YBiometricsModuleOf, ycore::Visibility::Public, u"YLProperties", u"YLP", Y_TRUE, kYLPropertiesValues);
constexpr YEnumTypeRecord kYLExpressionRecord = ycore::Int32EnumRecord(
    YBiometricsModuleOf, ycore::Visibility::Public, u"YLExpression", u"YLE", Y_FALSE, kYLExpressionValues);
constexpr YEnumTypeRecord kYEPositionRecord = ycore::Int32EnumRecord(
    YBiometricsModuleOf, ycore::Visibility::Public, u"YEPosition", u"YEP", Y_FALSE, kYEPositionValues);
constexpr YEnumTypeRecord kYFPatternClassRecord = ycore::Int32EnumRecord(
    YBiometricsModuleOf, ycore::Visibility::Public, u"YFPatternClass", u"YFPC", Y_FALSE, kYFPatternClassValues);
constexpr YEnumTypeRecord kYFMinutiaFormatRecord = ycore::Int32EnumRecord(
    YBiometricsModuleOf, ycore::Visibility::Public, u"YFMinutiaFormat", u"YFMF", Y_TRUE, kYFMinutiaFormatValues);
constexpr YEnumTypeRecord kYFMinutiaTypeRecord = ycore::Int32EnumRecord(
    YBiometricsModuleOf, ycore::Visibility::Public, u"YFMinutiaType", u"YFMT", Y_FALSE, kYFMinutiaTypeValues);
constexpr YEnumTypeRecord kYFRidgeCountsTypeRecord = ycore::Int32EnumRecord(
    YBiometricsModuleOf, ycore::Visibility::Public, u"YFRidgeCountsType", u"YFRCT", Y_FALSE, kYFRidgeCountsTypeValues);
// This is the one record with Internal visibility; the others are Public.
constexpr YEnumTypeRecord kYFSubRecordTypesRecord = ycore::Int32EnumRecord(
    YBiometricsModuleOf, ycore::Visibility::Internal, u"YFSubRecordTypes", u"YFSRT", Y_TRUE, kYFSubRecordTypesValues);
// The extra last argument links this type to its twin. The link goes one way, since the twin's own
// record names no alternatives.
constexpr YEnumTypeRecord kYFMinutiaOrderRecord = ycore::Int32EnumRecord(
    YBiometricsModuleOf, ycore::Visibility::Public, u"YFMinutiaOrder", u"YFMO", Y_FALSE, kYFMinutiaOrderValues,
    kMinutiaOrderAlternatives);
// The registered name and the short prefix repeat those of the record above on purpose. The two
// types differ in their tables and in the identifier used for their type functions.
constexpr YEnumTypeRecord kYFMinutiaOrderAlternativeRecord = ycore::Int32EnumRecord(
    YBiometricsModuleOf, ycore::Visibility::Public, u"YFMinutiaOrder", u"YFMO", Y_FALSE,
    kYFMinutiaOrderAlternativeValues);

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
// The first argument is the identifier used in code and need not equal the registered name. Both
// order types register as YFMinutiaOrder, so this identifier is what keeps their functions apart,
// and it is the one that kMinutiaOrderAlternatives refers to.
Y_DEFINE_TYPE_FUNCTIONS(YFMinutiaOrderAlternative, kYFMinutiaOrderAlternativeRecord);

// ---- Tests ----------------------------------------------------------------------------

namespace {

// The exported functions return YBoolean, and going through this helper makes the result exactly
// Y_TRUE or Y_FALSE.
constexpr YBoolean B(bool value) { return value ? Y_TRUE : Y_FALSE; }
// Both ends are included and the comparison is signed, so negative ranges work: In(-3, -4, -2) is
// true.
constexpr bool In(YInt32 value, YInt32 low, YInt32 high) { return value >= low && value <= high; }
// The cast folds two tests into one: a negative value becomes a huge unsigned number and fails.
// With a bound of 11, 0 to 10 pass, while -2 turns into 4294967294 and does not.
constexpr bool Below(YInt32 value, YUInt32 bound) { return static_cast<YUInt32>(value) < bound; }

// The classification tests list bare values and are not exhaustive. A type may belong to neither
// side of a pair: 9 is neither plain nor rolled, and 4 to 7 are neither live nor nonlive.
// ImpressionTypeAccepts relies on this to treat such a property as unstated.
constexpr bool IsPlainType(YInt32 v) { return v == 0 || v == 2 || v == 20 || v == 22 || v == 24 || v == 26; }
constexpr bool IsRolledType(YInt32 v) { return v == 1 || v == 3 || v == 21 || v == 23 || v == 25 || v == 27; }
constexpr bool IsSwipeType(YInt32 v) { return v == 8; }
// The values 0 to 3 are in neither the contactless nor the contact group, so they leave the way of
// capture open and can be paired with 20 to 23 as well as with 24 to 27.
constexpr bool IsContactlessType(YInt32 v) { return v == 9 || In(v, 24, 27); }
constexpr bool IsContactType(YInt32 v) { return In(v, 20, 23); }
constexpr bool IsLiveScanType(YInt32 v) { return v == 0 || v == 1 || v == 8 || v == 9 || v == 10 || In(v, 20, 27); }
constexpr bool IsNonliveScanType(YInt32 v) { return v == 2 || v == 3 || v == 11; }
// Latent types occur in two blocks, 4 to 7 for fingers and 12 to 15 for palms. This test alone
// does not tell them apart; the palm tests must do that.
constexpr bool IsLatentType(YInt32 v) { return In(v, 4, 7) || In(v, 12, 15); }
constexpr bool IsOpticalType(YInt32 v) { return v == 20 || v == 21 || v == 24 || v == 25; }
constexpr bool IsNonOpticalType(YInt32 v) { return v == 22 || v == 23 || v == 26 || v == 27; }
// Other and Unknown (28 and 29) count as palm class here, and so does anything above them. The
// test has no upper limit, so validity has to be checked separately.
constexpr bool IsPalmClassType(YInt32 v) { return In(v, 10, 15) || v > 27; }
// The unsigned subtraction tests for 10 to 19 in one step: 15 gives 5 and is rejected, 28 gives 18
// and passes, and 9 wraps round to a huge number and passes. This is not the opposite of
// IsPalmClassType: 28 and 29 satisfy both, while 16 to 19 satisfy neither.
constexpr bool IsNonPalmType(YInt32 v) { return !(static_cast<YUInt32>(v) - 10u < 10u); }

constexpr bool IsPalmPosition(YInt32 v) { return In(v, 20, 36); }
// Negative positions become large unsigned numbers and pass the second half, which is how the
// unknown multi-finger values -4 to -2 count as non-palm. The gaps 16 to 19 and 37 to 39 are
// neither palm nor non-palm.
constexpr bool IsNonPalmPosition(YInt32 v) { return static_cast<YUInt32>(v) < 16u || static_cast<YUInt32>(v) > 39u; }
// Four separate blocks are valid: the unknown multi-finger values, fingers and plain groups,
// palms, and finger combinations. The values -1, 16 to 19 and 37 to 39 lie in the gaps and are
// rejected.
constexpr bool IsValidPosition(YInt32 v) { return In(v, -4, -2) || In(v, 0, 15) || In(v, 20, 36) || In(v, 40, 50); }
// The group mixes PlainThumbs (15), the named pairs 40 to 46 and the unknown pair -2. These are
// the values whose kPresentRows entry has two results.
constexpr bool IsTwoFingers(YInt32 v) { return v == 15 || In(v, 40, 46) || v == -2; }
constexpr bool IsThreeFingers(YInt32 v) { return In(v, 47, 50) || v == -3; }
constexpr bool IsFourFingers(YInt32 v) { return v == 13 || v == 14 || v == -4; }

// The order of the tests matters, because 28 and 29 would otherwise be caught by the palm test on
// the next line and be limited to palm positions.
constexpr bool MatchesImpressionType(YInt32 position, YInt32 impressionType) {
  if (impressionType == 28 || impressionType == 29) return true;
  if (In(impressionType, 10, 15) || impressionType > 27) return IsPalmPosition(position);
  // A rolled print is taken one finger at a time, so only 0 to 10 match. Position 13, the right
  // four fingers, fails with type 1 but matches type 0 through the last line, and so do the plain
  // thumbs 11 and 12.
  if (IsRolledType(impressionType)) return Below(position, 11);
  return IsNonPalmPosition(position);
}

// Whether the listed impression type b accepts value.
bool ImpressionTypeAccepts(YInt32 b, YInt32 value) {
  // Equality is tested first, so a listed type accepts itself whatever the rules below say.
  if (b == value) return true;
  if (!Below(b, 30)) return false;
  // Since 28 and 29 are palm class, this line separates them from the finger types, and the next
  // one separates them from the palm types 10 to 15. Together they let Other and Unknown accept
  // just each other, which is stricter than YFImpressionTypeIsCompatible.
  if (IsPalmClassType(b) != IsPalmClassType(value)) return false;
  if (In(b, 10, 19) != In(value, 10, 19)) return false;
  if (IsLatentType(b) != IsLatentType(value)) return false;
  // From here on a pair is refused only when both sides state opposite properties. A listed 0
  // (plain, live) accepts 22 and 24, which merely add detail, but refuses 1 for being rolled and 2
  // for being nonlive. Turning one of these tests into an equality would make the general types
  // stop accepting the detailed ones.
  if (IsPlainType(b) && (IsRolledType(value) || IsSwipeType(value))) return false;
  if (IsRolledType(b) && (IsPlainType(value) || IsSwipeType(value))) return false;
  if (IsSwipeType(b) && (IsPlainType(value) || IsRolledType(value))) return false;
  // Type 9 shows the effect: it accepts 24 to 27 as well as 0 and 1, but not 20 to 23.
  if (IsContactlessType(b) && IsContactType(value)) return false;
  if (IsContactType(b) && IsContactlessType(value)) return false;
  if (IsLiveScanType(b) && IsNonliveScanType(value)) return false;
  if (IsNonliveScanType(b) && IsLiveScanType(value)) return false;
  if (IsOpticalType(b) && IsNonOpticalType(value)) return false;
  if (IsNonOpticalType(b) && IsOpticalType(value)) return false;
  return true;
}

// The relation is one-sided: the listed position b may be more general than value, but not the
// reverse. A listed -2 accepts 41, yet a listed 41 does not accept -2, so the arguments must not
// be swapped.
bool PositionAccepts(YInt32 b, YInt32 value) {
  if (b == value) return true;
  if (!IsValidPosition(b)) return false;
  if (IsPalmPosition(b) && IsPalmPosition(value)) {
    // A general palm entry (20) covers the palm areas but not 21, 23, 26 and 28, whose rows in
    // kPresentRows also contain fingers. Two different specific palm positions never accept each
    // other, because b is then not 20.
    return b == 20 && value != 21 && value != 23 && value != 26 && value != 28;
  }
  // Pairs of two palm positions have already returned, so this line rejects a palm matched with a
  // finger and keeps the switch to finger values.
  if (In(b, 16, 39) || In(value, 16, 39)) return false;
  switch (b) {
    // Unknown stands for one finger, so it covers 0 to 12, including the plain thumbs 11 and 12. A
    // four-finger position such as 13 needs -4 or itself in the list.
    case 0: return Below(value, 13);
    case -2: return IsTwoFingers(value);
    case -3: return IsThreeFingers(value);
    case -4: return IsFourFingers(value);
    default: return false;
  }
}

// Unknown (0) accepts either eye.
bool EyePositionAccepts(YInt32 b, YInt32 value) { return b == value || (b == 0 && Below(value, 3)); }

// Whether an entry of a list of supported values accepts value.
template <typename T>
YBoolean AnyAccepts(const T* arSupported, YInt32 count, YInt32 value, bool (*accepts)(YInt32 b, YInt32 value)) {
  // An empty list runs no iteration and gives Y_FALSE, so listing nothing means supporting
  // nothing, and a null array with a count of 0 is not read.
  for (YInt32 i = 0; i < count; ++i) {
    // The listed entry goes first and the asked value second, which PositionAccepts and
    // EyePositionAccepts depend on because they are not symmetric.
    if (accepts(arSupported[i], value)) return Y_TRUE;
  }
  return Y_FALSE;
}

// The single positions of a multi-finger or palm position; keepAll marks the
// rows whose entries are never left out.
struct PresentRow {
  // The lookup key is compared, never used as an index, so negative positions can have rows too.
  YInt32 position;
  // The count has to be stored because 0 is a real result (Unknown) as well as the filler of
  // unused slots. The row for -2 has two zeros that count, while the row for 11 has five that do
  // not.
  YInt32 count;
  // Six slots fit the longest rows, the full palms with five fingers and one palm part. A longer
  // row needs a larger array.
  YInt32 results[6];
};
// Results are handed out in the order written here, so reordering a row changes what callers
// receive: 14 gives 10, 9, 8, 7 while 23 counts up from 6. Positions must be unique, and one
// without a row is treated as standing for itself.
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
  // A null array turns the call into a pure count, so a caller can ask for the number of results
  // first, allocate, and call again. In that mode resultsLength is not looked at.
  if (arResults != nullptr) {
    // The room is checked before the write, so nothing is stored past the end. Entries written
    // earlier stay in place on failure: with room for 3, position 13 stores 2, 3, 4 and fails on
    // 5.
    if (*pCount >= resultsLength) {
      return ycore::ReportInvalidArgument(u"resultsLength is insufficient", u"resultsLength");
    }
    arResults[*pCount] = value;
  }
  // The counter is both the number of results and the next free index, so skipped positions leave
  // no gaps in the output.
  ++*pCount;
  return Y_OK;
}

// The rule for a permitted entry comes in as a callable, which lets fingers (1 to 10) and eyes (1
// to 2) share the same checks.
template <typename CheckMissing>
YResult CheckMissingList(const YInt32* arMissingPositions, YInt32 missingPositionCount, CheckMissing isAllowed) {
  // A null list is fine when the count is 0, which is how a caller says that nothing is missing.
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arMissingPositions, missingPositionCount);
  Y_CHECK_ARG_NOT_NEGATIVE(missingPositionCount);
  for (YInt32 i = 0; i < missingPositionCount; ++i) {
    // The first entry that is not permitted ends the check. Repeated entries pass and change
    // nothing, since the list is only searched for membership.
    if (!isAllowed(arMissingPositions[i])) {
      return Y_REPORT_INVALID_ELEMENT(arMissingPositions);
    }
  }
  return Y_OK;
}

bool IsMissing(YInt32 position, const YInt32* arMissingPositions, YInt32 missingPositionCount) {
  // With a count of 0 the loop does not touch the array, so the null list admitted by
  // CheckMissingList can be passed on as it is.
  for (YInt32 i = 0; i < missingPositionCount; ++i) {
    if (arMissingPositions[i] == position) return true;
  }
  return false;
}

}  // namespace

// The bound is bit 21, so any combination of bits 0 to 20 is valid, whether or not it has a name,
// and so is 0. The unsigned cast rejects negative values.
extern "C" YBoolean YBiometricTypeIsValid(YBiometricType value) noexcept { return B(static_cast<YUInt32>(value) < 0x200000u); }
// The same kind of test with 18 bits: the largest valid value is 0x3FFFF, which has all of them
// set.
extern "C" YBoolean YBiometricSubtypeIsValid(YBiometricSubtype value) noexcept { return B(static_cast<YUInt32>(value) < 0x40000u); }
extern "C" YBoolean YBiometricStatusIsValid(YBiometricStatus value) noexcept {
  // The status is searched for in the name table instead of being tested against a range, so a
  // number between two defined statuses is not taken as valid.
  for (const YEnumConstant& constant : kYBiometricStatusValues) {
    if (constant.value == value) return Y_TRUE;
  }
  return Y_FALSE;
}
extern "C" YBoolean YBiometricStatusIsFinal(YBiometricStatus value) noexcept {
  // Four outcomes count as final. The remaining statuses, None and the complaints about position,
  // speed or size among them, give Y_FALSE.
  return B(value == ybsOk || value == ybsCanceled || value == ybsTimeout || value == ybsSpoofDetected);
}
extern "C" YBoolean YBiometricQualityIsValid(YInt32 value) noexcept {
  // Only the low byte is judged, so -1 and -2 are read as 255 and 254 and pass. Besides the scale
  // 0 to 100 those two are the only bytes accepted; 101 to 253 fail.
  YUInt8 quality = static_cast<YUInt8>(value);
  return B(quality <= 100 || quality == 254 || quality == 255);
}

extern "C" YBoolean YFImpressionTypeIsValid(YFImpressionType value) noexcept { return B(Below(value, 30)); }
// Other and Unknown (28 and 29) are reported as finger here and as palm by YFImpressionTypeIsPalm.
// A caller must not take one answer as the negation of the other.
extern "C" YBoolean YFImpressionTypeIsFinger(YFImpressionType value) noexcept { return B(In(value, 0, 9) || In(value, 20, 29)); }
extern "C" YBoolean YFImpressionTypeIsPalm(YFImpressionType value) noexcept { return B(In(value, 10, 15) || value == 28 || value == 29); }
extern "C" YBoolean YFImpressionTypeIsOtherOrUnknown(YFImpressionType value) noexcept { return B(value == 28 || value == 29); }
extern "C" YBoolean YFImpressionTypeIsNonPalm(YFImpressionType value) noexcept { return B(IsNonPalmType(value)); }
// It differs from YFImpressionTypeIsPalm only above 29, where this one still answers true.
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
// These are the valid positions without the palm block 20 to 36, so Unknown (0) and the negative
// unknown groups count as fingers.
extern "C" YBoolean YFPositionIsFinger(YFPosition value) noexcept {
  return B(In(value, -4, -2) || In(value, 0, 15) || In(value, 40, 50));
}
// Unknown (0) counts as a single finger, and negative values fail through the unsigned comparison.
extern "C" YBoolean YFPositionIsSingleFinger(YFPosition value) noexcept { return B(Below(value, 11)); }
extern "C" YBoolean YFPositionIsSingle(YFPosition value) noexcept { return B(Below(value, 11)); }
// The range is two wider than for a single finger, which adds the plain thumbs 11 and 12. They
// show one finger but are expanded to 1 and 6 by YFPositionGetPresentPositions.
extern "C" YBoolean YFPositionIsOneFinger(YFPosition value) noexcept { return B(Below(value, 13)); }
extern "C" YBoolean YFPositionIsTwoFingers(YFPosition value) noexcept { return B(IsTwoFingers(value)); }
extern "C" YBoolean YFPositionIsThreeFingers(YFPosition value) noexcept { return B(IsThreeFingers(value)); }
extern "C" YBoolean YFPositionIsFourFingers(YFPosition value) noexcept { return B(IsFourFingers(value)); }
extern "C" YBoolean YFPositionIsPalm(YFPosition value) noexcept { return B(IsPalmPosition(value)); }
extern "C" YBoolean YFPositionIsValidPalm(YFPosition value) noexcept { return B(IsPalmPosition(value)); }
extern "C" YBoolean YFPositionIsNonPalm(YFPosition value) noexcept { return B(IsNonPalmPosition(value)); }
extern "C" YBoolean YFPositionIsPalmWithoutFingers(YFPosition value) noexcept {
  // The four excluded values are the full and upper palms, whose present positions include
  // fingers. PositionAccepts excludes the same four, so the two lists must stay in step.
  return B(IsPalmPosition(value) && value != 21 && value != 23 && value != 26 && value != 28);
}
// The sign test removes 0 and the unknown groups -4 to -2, and 20 is the unknown palm. There is no
// upper limit, so an undefined number such as 99 counts as known unless validity is tested first.
extern "C" YBoolean YFPositionIsKnown(YFPosition value) noexcept { return B(value > 0 && value != 20); }
// Each valid known position is in exactly one of right, left and both hands, while unknown ones
// are in none. A new position has to be added to one of the three. PlainThumbs (15) and the index
// pair (46) are left out here because they belong to both hands.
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
// Unknown (0) counts as one eye, as it does for fingers, so only Both (3) is left out of the valid
// values.
extern "C" YBoolean YEPositionIsSingleEye(YEPosition value) noexcept { return B(Below(value, 3)); }
extern "C" YBoolean YEPositionIsSingle(YEPosition value) noexcept { return B(Below(value, 3)); }
extern "C" YBoolean YEPositionIsOneEye(YEPosition value) noexcept { return B(Below(value, 3)); }
extern "C" YBoolean YEPositionIsTwoEyes(YEPosition value) noexcept { return B(value == 3); }
extern "C" YBoolean YEPositionIsBoth(YEPosition value) noexcept { return B(value == 3); }
// Like its finger counterpart this test has no upper limit and says nothing about validity.
extern "C" YBoolean YEPositionIsKnown(YEPosition value) noexcept { return B(value > 0); }
extern "C" YBoolean YEPositionIsRight(YEPosition value) noexcept { return B(value == 1); }
extern "C" YBoolean YEPositionIsLeft(YEPosition value) noexcept { return B(value == 2); }

extern "C" YBoolean YFImpressionTypeIsCompatible(YFImpressionType impressionType, YFImpressionType other) noexcept {
  // Other and Unknown go with everything. They do so as the second argument too, since both lines
  // below let 28 and 29 through.
  if (impressionType == 28 || impressionType == 29) return Y_TRUE;
  // Only finger against palm is compared here, so 0 and 1 are compatible although one is plain and
  // the other rolled; the finer rules are in ImpressionTypeAccepts. The limit of 28 sends larger
  // numbers to the palm line.
  if (!In(impressionType, 10, 15) && impressionType < 28) return B(IsNonPalmType(other));
  return B(In(other, 10, 15) || other >= 28);
}

extern "C" YBoolean YFPositionIsCompatible(YFPosition position, YFPosition other) noexcept {
  // This is a coarse test that keeps palms with palms. Unknown (0) is on the finger side, so it is
  // not compatible with the unknown palm (20), while 1 and 13 are compatible.
  if (IsPalmPosition(position)) return B(IsPalmPosition(other));
  return B(IsNonPalmPosition(other));
}

extern "C" YBoolean YFPositionMatchesImpressionType(YFPosition position, YFImpressionType impressionType) noexcept {
  return B(MatchesImpressionType(position, impressionType));
}

extern "C" YFImpressionType YFImpressionTypePalmToFinger(YFImpressionType impressionType) noexcept {
  // The way of capture is kept: live 10 becomes 0, nonlive 11 becomes 2, and latent 12 to 15
  // become 4 to 7. The result is a plain type where the palm type does not say plain or rolled.
  switch (impressionType) {
    case 10: return 0;
    case 11: return 2;
    case 12: return 4;
    case 13: return 5;
    case 14: return 6;
    case 15: return 7;
    case 28:
    case 29: return impressionType;
    // Finger types are not passed through: 3 gives 0, not 3. Callers that may hold a finger type
    // should test for a palm type first.
    default: return 0;
  }
}

extern "C" YResult YFImpressionTypeIsSupported(YFImpressionType value, const YFImpressionType* arSupportedImpressionTypes,
                                               YInt32 count, YBoolean* pResult) noexcept {
  // The arguments are checked before the result is assigned. An unsupported type is not an error:
  // the call then succeeds with Y_FALSE in *pResult.
  Y_CHECK_ARG_VALID(Below(value, 30), value);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arSupportedImpressionTypes, count);
  Y_CHECK_ARG_NULL(pResult);
  *pResult = AnyAccepts(arSupportedImpressionTypes, count, value, ImpressionTypeAccepts);
  return Y_OK;
}

extern "C" YResult YFPositionIsSupported(YFPosition value, const YFPosition* arSupportedPositions, YInt32 count,
                                         YBoolean* pResult) noexcept {
  // The asked position may be an unknown one, but it is then matched as such: with 3 in the list,
  // asking for 0 gives Y_FALSE, while with 0 in the list, asking for 3 gives Y_TRUE.
  Y_CHECK_ARG_VALID(IsValidPosition(value), value);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arSupportedPositions, count);
  Y_CHECK_ARG_NULL(pResult);
  *pResult = AnyAccepts(arSupportedPositions, count, value, PositionAccepts);
  return Y_OK;
}

extern "C" YResult YEPositionIsSupported(YEPosition value, const YEPosition* arSupportedPositions, YInt32 count,
                                         YBoolean* pResult) noexcept {
  // Both (3) is a valid question, yet a listed Unknown covers only 0 to 2, so two eyes are
  // supported only when 3 itself is listed.
  Y_CHECK_ARG_VALID(Below(value, 4), value);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arSupportedPositions, count);
  Y_CHECK_ARG_NULL(pResult);
  *pResult = AnyAccepts(arSupportedPositions, count, value, EyePositionAccepts);
  return Y_OK;
}

extern "C" YResult YFPositionGetPresentPositions(YFPosition value, const YFPosition* arMissingPositions,
                                                 YInt32 missingPositionCount, YFPosition* arResults,
                                                 YInt32 resultsLength) noexcept {
  Y_CHECK_ARG_ENUM(IsValidPosition(value), value);
  // Only the single fingers 1 to 10 can be declared missing. A palm area, Unknown or a group such
  // as 13 in the list makes the call fail before anything is written.
  Y_CHECK(CheckMissingList(arMissingPositions, missingPositionCount, [](YInt32 p) { return In(p, 1, 10); }));
  // The count is also the return value, so a successful call returns zero or more, and callers
  // must not compare the result with Y_OK to detect success.
  YInt32 count = 0;
  const PresentRow* pRow = nullptr;
  // The keys include negative numbers and gaps, so the row is searched for. The loop runs to the
  // end, which does no harm as each position has one row.
  for (const PresentRow& row : kPresentRows) {
    if (row.position == value) pRow = &row;
  }
  // No row means that the position stands for itself. A single finger that is listed as missing
  // gives no result at all: 3 with 3 missing returns 0, which is a success, not an error.
  if (pRow == nullptr) {
    // A single finger, Unknown or a palm area: the position itself.
    if (!IsMissing(value, arMissingPositions, missingPositionCount) || value == 0 || IsPalmPosition(value)) {
      Y_CHECK(EmitPresent(value, arResults, resultsLength, &count));
    }
    return count;
  }
  for (YInt32 i = 0; i < pRow->count; ++i) {
    YInt32 result = pRow->results[i];
    // Unknown (0) and the palm parts 29 and 30 are kept regardless of the list. For 13 with 3
    // missing the results are 2, 4, 5 and the return value is 3; for -2 both zeros stay, because
    // it is not known which fingers they are.
    bool keep = result == 0 || result == 29 || result == 30 ||
                !IsMissing(result, arMissingPositions, missingPositionCount);
    // A full output array ends the call here through Y_CHECK, so the count is never returned for a
    // partly filled array.
    if (keep) Y_CHECK(EmitPresent(result, arResults, resultsLength, &count));
  }
  return count;
}

extern "C" YResult YEPositionGetPresentPositions(YEPosition value, const YEPosition* arMissingPositions,
                                                 YInt32 missingPositionCount, YEPosition* arResults,
                                                 YInt32 resultsLength) noexcept {
  Y_CHECK_ARG_ENUM(Below(value, 4), value);
  // Only Right (1) and Left (2) can be declared missing; listing Both (3) is refused, so a caller
  // must list the two eyes one by one.
  Y_CHECK(CheckMissingList(arMissingPositions, missingPositionCount, [](YInt32 p) { return In(p, 1, 2); }));
  YInt32 count = 0;
  const YInt32 both[] = {1, 2};
  // The one-element array lets a single eye go through the same loop as a pair.
  const YInt32 single[] = {value};
  const YInt32* results = value == 3 ? both : single;
  // The length must follow the same condition as the array chosen above, or the loop would read
  // past the single element.
  YInt32 resultCount = value == 3 ? 2 : 1;
  for (YInt32 i = 0; i < resultCount; ++i) {
    YInt32 result = results[i];
    // Unknown is kept because it cannot be tied to a missing eye. Both (3) with 1 missing gives
    // just 2 and returns 1, while 1 with 1 missing gives nothing and returns 0.
    if (result == 0 || !IsMissing(result, arMissingPositions, missingPositionCount)) {
      Y_CHECK(EmitPresent(result, arResults, resultsLength, &count));
    }
  }
  return count;
}
