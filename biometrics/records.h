/** \file
 * YBiometrics' records: the module and its information getters, the
 * biometric enumerations with their validity and support tests, the feature
 * value structures and their texts, the fingerprint record YFRecord with its
 * six minutiae sets YFSubRecord, their neighbour tables, ordering and
 * reduction, the voice, iris and face records YSRecord, YERecord and
 * YLRecord, and the record and load/save flags.  Plain C; every function is
 * extern "C" and never throws. */
#ifndef Y_BIOMETRICS_RECORDS_H
#define Y_BIOMETRICS_RECORDS_H

#include "../core/core.h"
#include "../core/types.h"

/** \addtogroup records
 * @{ */

/* ---- Module -------------------------------------------------------------------- */

/** A module's information record in the library's ANSI code page: the
 * core's YLibraryInfoA under the module's name. */
typedef YLibraryInfoA YModuleInfoA;
/** A module's information record in UTF-16: the core's YLibraryInfoW under
 * the module's name. */
typedef YLibraryInfoW YModuleInfoW;

/** Hands out YBiometrics, the module of every biometric type, registering it
 * (after YCore, YMedia and YMediaProc) on first use; using one of its types
 * registers it too.
 * @param[out] phModule receives a new reference to the module, released with
 *   YObjectUnref; not NULL (a NULL still registers the module).
 * @return 0, or -11 for a NULL phModule (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the module cannot be
 *   registered. */
Y_API YResult YBiometricsModuleOf(HYModule* phModule) Y_NOEXCEPT;
/** Creates the module record of YBiometrics, described by
 * YBiometricsModuleInit; the module registry calls it through
 * YBiometricsModuleOf, and a program has no need to.
 * @param[out] phModule receives the new module (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phModule, -4 when memory runs out. */
Y_API YResult YBiometricsModuleCreate(HYModule* phModule) Y_NOEXCEPT;
/** Describes a fresh module as YBiometrics 4.5: its options, its dependences
 * (YCore, YMedia, YMediaProc), name, title, product, company, copyright and
 * version.
 * @param[in,out] hModule the module to describe, not yet registered; not NULL.
 * @return 0, or -11 for a NULL hModule, -4 when memory runs out, or the code
 *   of the first module setter that fails (-7 for a module registered
 *   already), -10 "The object is not of the expected type" for an hModule that
 *   is not a module. */
Y_API YResult YBiometricsModuleInit(HYModule hModule) Y_NOEXCEPT;
/** Fills a module information record with YBiometrics' title, name, company and
 * copyright (the library's ANSI code page text) and its version 4.5.0.0,
 * registering the module on first use.
 * @param[out] pInfo the record to fill; not NULL.
 * @return 0, or -11 for a NULL pInfo, -4 when memory runs out, or the
 *   registry's code when the module cannot be registered. */
Y_API YResult YBiometricsGetInfoA(YModuleInfoA* pInfo) Y_NOEXCEPT;
/** Fills a module information record with YBiometrics' title, name, company and
 * copyright (UTF-16 text) and its version 4.5.0.0, registering the module on
 * first use.
 * @param[out] pInfo the record to fill; not NULL.
 * @return 0, or -11 for a NULL pInfo, -4 when memory runs out, or the
 *   registry's code when the module cannot be registered. */
Y_API YResult YBiometricsGetInfoW(YModuleInfoW* pInfo) Y_NOEXCEPT;

/* ---- Enumerations ---------------------------------------------------------------- */

/** The biometric modalities, as flags (several names share a value). Every
 * enumeration here is a 32-bit signed value whose names are the defines that
 * follow it (prefix in lower case, then the value name). */
typedef YInt32 YBiometricType;
/** @{ */
/** The values of YBiometricType. */
#define ybtNone 0
#define ybtMultipleBiometrics 1
#define ybtFace 2
#define ybtFacialFeatures 2
#define ybtVoice 4
#define ybtFinger 8
#define ybtFingerprint 8
#define ybtIris 16
#define ybtRetina 32
#define ybtHandGeometry 64
#define ybtSignatureOrSign 128
#define ybtSignatureDynamics 128
#define ybtKeystroke 256
#define ybtKeystrokeDynamics 256
#define ybtLipMovement 512
#define ybtThermalFace 1024
#define ybtThermalHand 2048
#define ybtThermalFaceImage 1024
#define ybtThermalHandImage 2048
#define ybtGait 0x1000
#define ybtScent 0x2000
#define ybtBodyOdor 0x2000
#define ybtDna 0x4000
#define ybtEar 0x8000
#define ybtEarShape 0x8000
#define ybtFingerGeometry 0x10000
#define ybtPalm 0x20000
#define ybtPalmPrint 0x20000
#define ybtVein 0x40000
#define ybtVeinPattern 0x40000
#define ybtFoot 0x80000
#define ybtFootPrint 0x80000
#define ybtPalmGeometry 0x100000
/** @} */

/** Which part of a modality a record is of (flags: left or right, the
 * fingers). */
typedef YInt32 YBiometricSubtype;
/** @{ */
/** The values of YBiometricSubtype. */
#define ybstNone 0
#define ybstLeft 1
#define ybstRight 2
#define ybstLeftThumb 4
#define ybstLeftPointerFinger 8
#define ybstLeftMiddleFinger 16
#define ybstLeftRingFinger 32
#define ybstLeftLittleFinger 64
#define ybstRightThumb 128
#define ybstRightPointerFinger 256
#define ybstRightMiddleFinger 512
#define ybstRightRingFinger 1024
#define ybstRightLittleFinger 2048
#define ybstLeftPalm 0x1000
#define ybstLeftBackOfHand 0x2000
#define ybstLeftWrist 0x4000
#define ybstRightPalm 0x8000
#define ybstRightBackOfHand 0x10000
#define ybstRightWrist 0x20000
/** @} */

/** The state of a biometric operation, a capture or an extraction: ongoing
 * or one of the final outcomes. */
typedef YInt32 YBiometricStatus;
/** @{ */
/** The values of YBiometricStatus. */
#define ybsNone 0
#define ybsOk 1
#define ybsCanceled 2
#define ybsTimeout 3
#define ybsCleaningNeeded 10
#define ybsObjectsNotRemoved 20
#define ybsObjectMissing 21
#define ybsObjectNotFound 22
#define ybsTooFewObjects 23
#define ybsTooManyObjects 24
#define ybsBadObjectSequence 25
#define ybsSpoofDetected 30
#define ybsBadObject 40
#define ybsTooSoft 51
#define ybsTooHard 52
#define ybsBadPosition 60
#define ybsTooNorth 61
#define ybsTooEast 62
#define ybsTooSouth 63
#define ybsTooWest 64
#define ybsTooClose 65
#define ybsTooFar 66
#define ybsBadSpeed 70
#define ybsTooSlow 71
#define ybsTooFast 72
#define ybsBadSize 80
#define ybsTooShort 81
#define ybsTooLong 82
#define ybsTooNarrow 83
#define ybsTooWide 84
#define ybsTooSkewed 91
#define ybsWrongDirection 92
/** @} */

/** How a fingerprint or palm print was taken: live scan or not, plain,
 * rolled, swipe, latent, contactless. */
typedef YInt32 YFImpressionType;
/** @{ */
/** The values of YFImpressionType. */
#define yfitLiveScanPlain 0
#define yfitLiveScanRolled 1
#define yfitNonliveScanPlain 2
#define yfitNonliveScanRolled 3
#define yfitLatentImpression 4
#define yfitLatentTracing 5
#define yfitLatentPhoto 6
#define yfitLatentLift 7
#define yfitLiveScanVerticalSwipe 8
#define yfitSwipe 8
#define yfitLiveScanContactless 9
#define yfitLiveScanPalm 10
#define yfitNonliveScanPalm 11
#define yfitLatentPalmImpression 12
#define yfitLatentPalmTracing 13
#define yfitLatentPalmPhoto 14
#define yfitLatentPalmLift 15
#define yfitLiveScanOpticalContactPlain 20
#define yfitLiveScanOpticalContactRolled 21
#define yfitLiveScanNonOpticalContactPlain 22
#define yfitLiveScanNonOpticalContactRolled 23
#define yfitLiveScanOpticalContactlessPlain 24
#define yfitLiveScanOpticalContactlessRolled 25
#define yfitLiveScanNonOpticalContactlessPlain 26
#define yfitLiveScanNonOpticalContactlessRolled 27
#define yfitOther 28
#define yfitUnknown 29
/** @} */

/** The finger or palm a print is of, single or several. */
typedef YInt32 YFPosition;
/** @{ */
/** The values of YFPosition. */
#define yfpUnknown 0
#define yfpRightThumb 1
#define yfpRightIndexFinger 2
#define yfpRightIndex 2
#define yfpRightMiddleFinger 3
#define yfpRightMiddle 3
#define yfpRightRingFinger 4
#define yfpRightRing 4
#define yfpRightLittleFinger 5
#define yfpRightLittle 5
#define yfpLeftThumb 6
#define yfpLeftIndexFinger 7
#define yfpLeftIndex 7
#define yfpLeftMiddleFinger 8
#define yfpLeftMiddle 8
#define yfpLeftRingFinger 9
#define yfpLeftRing 9
#define yfpLeftLittleFinger 10
#define yfpLeftLittle 10
#define yfpPlainRightThumb 11
#define yfpPlainLeftThumb 12
#define yfpPlainRightFourFingers 13
#define yfpPlainLeftFourFingers 14
#define yfpPlainThumbs 15
#define yfpUnknownPalm 20
#define yfpRightFullPalm 21
#define yfpRightWritersPalm 22
#define yfpLeftFullPalm 23
#define yfpLeftWritersPalm 24
#define yfpRightLowerPalm 25
#define yfpRightUpperPalm 26
#define yfpLeftLowerPalm 27
#define yfpLeftUpperPalm 28
#define yfpRightOther 29
#define yfpLeftOther 30
#define yfpRightInterdigital 31
#define yfpRightThenar 32
#define yfpRightHypothenar 33
#define yfpLeftInterdigital 34
#define yfpLeftThenar 35
#define yfpLeftHypothenar 36
#define yfpRightIndexMiddleFingers 40
#define yfpRightMiddleRingFingers 41
#define yfpRightRingLittleFingers 42
#define yfpLeftIndexMiddleFingers 43
#define yfpLeftMiddleRingFingers 44
#define yfpLeftRingLittleFingers 45
#define yfpRightIndexLeftIndexFingers 46
#define yfpRightIndexMiddleRingFingers 47
#define yfpRightMiddleRingLittleFingers 48
#define yfpLeftIndexMiddleRingFingers 49
#define yfpLeftMiddleRingLittleFingers 50
#define yfpUnknownTwoFingers (-2)
#define yfpUnknownThreeFingers (-3)
#define yfpUnknownFourFingers (-4)
/** @} */

/** The gender recorded in a face record. */
typedef YInt32 YGender;
/** @{ */
/** The values of YGender. */
#define ygUnspecified 0
#define ygMale 1
#define ygFemale 2
#define ygUnknown 255
/** @} */

/** Properties of a face (flags: glasses, moustache, beard, ...). */
typedef YInt32 YLProperties;
/** @{ */
/** The values of YLProperties. */
#define ylpNotSpecified 0
#define ylpSpecified 1
#define ylpGlasses 2
#define ylpMoustache 4
#define ylpBeard 8
#define ylpTeethVisible 16
#define ylpBlink 32
#define ylpMouthOpen 64
#define ylpLeftEyePatch 128
#define ylpRightEyePatch 256
#define ylpBothEyePatch 512
#define ylpDarkGlasses 1024
#define ylpDistortingCondition 2048
#define ylpHat 0x1000000
#define ylpScarf 0x2000000
#define ylpNoEar 0x4000000
/** @} */

/** The expression of a face. */
typedef YInt32 YLExpression;
/** @{ */
/** The values of YLExpression. */
#define yleUnspecified 0
#define yleNeutral 1
#define yleSmile 2
#define yleSmileOpenedJaw 3
#define yleRaisedBrows 4
#define yleEyesAway 5
#define yleSquinting 6
#define yleFrowning 7
#define yleUnknown 0xffff
/** @} */

/** The eye an iris record is of. */
typedef YInt32 YEPosition;
/** @{ */
/** The values of YEPosition. */
#define yepUnknown 0
#define yepRight 1
#define yepLeft 2
#define yepBoth 3
/** @} */

/** The ridge pattern class of a fingerprint. */
typedef YInt32 YFPatternClass;
/** @{ */
/** The values of YFPatternClass. */
#define yfpcUnknown 0
#define yfpcPlainArch 1
#define yfpcTentedArch 2
#define yfpcRadialLoop 3
#define yfpcUlnarLoop 4
#define yfpcPlainWhorl 5
#define yfpcCentralPocketLoop 6
#define yfpcDoubleLoop 7
#define yfpcAccidentalWhorl 8
#define yfpcWhorl 9
#define yfpcRightSlantLoop 10
#define yfpcLeftSlantLoop 11
#define yfpcScar 12
#define yfpcAmputation 15
/** @} */

/** Which per-minutia attributes a minutiae set keeps (flags). */
typedef YInt32 YFMinutiaFormat;
/** @{ */
/** The values of YFMinutiaFormat. */
#define yfmfNone 0
#define yfmfHasQuality 1
#define yfmfHasCurvature 2
#define yfmfHasG 4
/** @} */

/** The kind of a minutia: a ridge ending or a bifurcation, or unknown. */
typedef YInt32 YFMinutiaType;
/** @{ */
/** The values of YFMinutiaType. */
#define yfmtUnknown 0
#define yfmtEnd 1
#define yfmtBifurcation 2
#define yfmtOther 3
/** @} */

/** Which ridge counts between neighbouring minutiae a set keeps. */
typedef YInt32 YFRidgeCountsType;
/** @{ */
/** The values of YFRidgeCountsType. */
#define yfrctNone 0
#define yfrctFourNeighbors 1
#define yfrctEightNeighbors 2
#define yfrctFourNeighborsWithIndexes 5
#define yfrctEightNeighborsWithIndexes 6
#define yfrctUnspecified 132
/** @} */

/** The sub-records a finger record may hold (flags). */
typedef YInt32 YFSubRecordTypes;
/** @{ */
/** The values of YFSubRecordTypes. */
#define yfsrtNone 0
#define yfsrtInverted 1
#define yfsrtNotFiltered 2
#define yfsrtNotFilteredInverted 4
#define yfsrtLight 8
#define yfsrtLightInverted 16
#define yfsrtNotFilteredWithInverted 7
#define yfsrtNotFilteredAndLightWithInverted 31
/** @} */

/** The orders a minutiae set can be sorted in: a key, ascending or
 * descending, and flags. */
typedef YInt32 YFMinutiaOrder;
/** @{ */
/** The values of YFMinutiaOrder: the sort keys, the directions, and the
 * flags. */
#define yfmoNone 0
#define yfmoAscending 1
#define yfmoDescending 2
#define yfmoCartesianXY 4
#define yfmoCartesianYX 8
#define yfmoAngle 12
#define yfmoPolar 16
#define yfmoQuality 0x1000000
#define yfmoMatching ((YInt32)0x80000000)
/** @} */

/** @{ */
/** The combined orders: a key with its direction. */
#define yfmoCartesianXYAscending 5
#define yfmoCartesianXYDescending 6
#define yfmoCartesianYXAscending 9
#define yfmoCartesianYXDescending 10
#define yfmoAngleAscending 13
#define yfmoAngleDescending 14
#define yfmoPolarAscending 17
#define yfmoPolarDescending 18
#define yfmoQualityAscending 0x1000001
#define yfmoQualityDescending 0x1000002
/** @} */

/** Makes a fresh definition record of the YBiometricType flags enumeration (the
 * modalities, prefix "YBT"), the one the type function registers; a program
 * has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YBiometricTypeDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YBiometricType flags enumeration (the modalities,
 * prefix "YBT"), registering it (and the YBiometrics module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YBiometricTypeTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YBiometricSubtype flags enumeration
 * (the sides and fingers, prefix "YBST"), the one the type function registers;
 * a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YBiometricSubtypeDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YBiometricSubtype flags enumeration (the sides and
 * fingers, prefix "YBST"), registering it (and the YBiometrics module) on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YBiometricSubtypeTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YBiometricStatus enumeration (the
 * operation states, prefix "YBS"), the one the type function registers; a
 * program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YBiometricStatusDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YBiometricStatus enumeration (the operation states,
 * prefix "YBS"), registering it (and the YBiometrics module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YBiometricStatusTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YFImpressionType enumeration (how a
 * print was taken, prefix "YFIT"), the one the type function registers; a
 * program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YFImpressionTypeDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YFImpressionType enumeration (how a print was
 * taken, prefix "YFIT"), registering it (and the YBiometrics module) on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YFImpressionTypeTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YFPosition enumeration (the fingers
 * and palm areas, prefix "YFP"), the one the type function registers; a
 * program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YFPositionDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YFPosition enumeration (the fingers and palm areas,
 * prefix "YFP"), registering it (and the YBiometrics module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YFPositionTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YGender enumeration (prefix "YG"),
 * the one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YGenderDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YGender enumeration (prefix "YG"), registering it
 * (and the YBiometrics module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YGenderTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YLProperties flags enumeration (the
 * face properties, prefix "YLP"), the one the type function registers; a
 * program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YLPropertiesDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YLProperties flags enumeration (the face
 * properties, prefix "YLP"), registering it (and the YBiometrics module) on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YLPropertiesTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YLExpression enumeration (the face
 * expressions, prefix "YLE"), the one the type function registers; a program
 * has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YLExpressionDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YLExpression enumeration (the face expressions,
 * prefix "YLE"), registering it (and the YBiometrics module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YLExpressionTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YEPosition enumeration (the eyes,
 * prefix "YEP"), the one the type function registers; a program has no need to
 * call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YEPositionDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YEPosition enumeration (the eyes, prefix "YEP"),
 * registering it (and the YBiometrics module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YEPositionTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YFPatternClass enumeration (the ridge
 * pattern classes, prefix "YFPC"), the one the type function registers; a
 * program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YFPatternClassDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YFPatternClass enumeration (the ridge pattern
 * classes, prefix "YFPC"), registering it (and the YBiometrics module) on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YFPatternClassTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YFMinutiaFormat flags enumeration
 * (the kept minutia attributes, prefix "YFMF"), the one the type function
 * registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YFMinutiaFormatDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YFMinutiaFormat flags enumeration (the kept minutia
 * attributes, prefix "YFMF"), registering it (and the YBiometrics module) on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YFMinutiaFormatTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YFMinutiaType enumeration (the
 * minutia kinds, prefix "YFMT"), the one the type function registers; a
 * program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YFMinutiaTypeDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YFMinutiaType enumeration (the minutia kinds,
 * prefix "YFMT"), registering it (and the YBiometrics module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YFMinutiaTypeTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YFRidgeCountsType enumeration (the
 * kept ridge counts, prefix "YFRCT"), the one the type function registers; a
 * program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YFRidgeCountsTypeDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YFRidgeCountsType enumeration (the kept ridge
 * counts, prefix "YFRCT"), registering it (and the YBiometrics module) on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YFRidgeCountsTypeTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YFSubRecordTypes flags enumeration
 * (the additional minutiae sets), the one the type function registers; a
 * program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YFSubRecordTypesDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YFSubRecordTypes flags enumeration (the additional
 * minutiae sets), registering it (and the YBiometrics module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YFSubRecordTypesTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YFMinutiaOrder enumeration (the sort
 * keys, directions and flags), the one the type function registers; a program
 * has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YFMinutiaOrderDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YFMinutiaOrder enumeration (the sort keys,
 * directions and flags), registering it (and the YBiometrics module) on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YFMinutiaOrderTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YFMinutiaOrderAlternative
 * enumeration, the twin of YFMinutiaOrder that names the combined orders (a
 * key with its direction), the one the type function registers; a program has
 * no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YFMinutiaOrderAlternativeDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YFMinutiaOrderAlternative enumeration, the twin of
 * YFMinutiaOrder that names the combined orders (a key with its direction),
 * registering it (and the YBiometrics module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YFMinutiaOrderAlternativeTypeOf(HYType* phType) Y_NOEXCEPT;

/** Tells whether a value is a combination of the modality flags: no bit at or
 * above 0x200000 set.
 * @param value the modality flags to test.
 * @return 1 when the value sets no bit at or above 0x200000, else 0; never
 *   fails. */
Y_API YBoolean YBiometricTypeIsValid(YBiometricType value) Y_NOEXCEPT;
/** Tells whether a value is a combination of the subtype flags: no bit at or
 * above 0x40000 set.
 * @param value the subtype flags to test.
 * @return 1 when the value sets no bit at or above 0x40000, else 0; never
 *   fails. */
Y_API YBoolean YBiometricSubtypeIsValid(YBiometricSubtype value) Y_NOEXCEPT;
/** Tells whether a value is one of the 32 named operation states.
 * @param value the state to test.
 * @return 1 when the value is a named state, else 0; never fails. */
Y_API YBoolean YBiometricStatusIsValid(YBiometricStatus value) Y_NOEXCEPT;
/** Tells whether an operation state ends the operation: Ok, Canceled, Timeout
 * or SpoofDetected.
 * @param value the state to test.
 * @return 1 when the value is one of the four final states, else 0; never
 *   fails. */
Y_API YBoolean YBiometricStatusIsFinal(YBiometricStatus value) Y_NOEXCEPT;
/** Tells whether a quality byte holds a quality (0..100), unknown (254) or
 * failed (255); only the value's low 8 bits are looked at, so 356 passes.
 * @param value the quality to test.
 * @return 1 when the value passes, else 0; never fails. */
Y_API YBoolean YBiometricQualityIsValid(YInt32 value) Y_NOEXCEPT;
/** Tells whether a value lies in the impression types' range 0..29 (unsigned;
 * the unnamed 16..19 pass).
 * @param value the impression type to test.
 * @return 1 when the value is 0..29, else 0; never fails. */
Y_API YBoolean YFImpressionTypeIsValid(YFImpressionType value) Y_NOEXCEPT;
/** Tells whether an impression type is a finger one: 0..9 or 20..29 (Other and
 * Unknown count as both kinds).
 * @param value the impression type to test.
 * @return 1 when the value is 0..9 or 20..29, else 0; never fails. */
Y_API YBoolean YFImpressionTypeIsFinger(YFImpressionType value) Y_NOEXCEPT;
/** Tells whether an impression type is a palm one: 10..15, Other (28) or
 * Unknown (29).
 * @param value the impression type to test.
 * @return 1 when the value is 10..15, 28 or 29, else 0; never fails. */
Y_API YBoolean YFImpressionTypeIsPalm(YFImpressionType value) Y_NOEXCEPT;
/** Tells whether an impression type is Other (28) or Unknown (29).
 * @param value the impression type to test.
 * @return 1 when the value is 28 or 29, else 0; never fails. */
Y_API YBoolean YFImpressionTypeIsOtherOrUnknown(YFImpressionType value) Y_NOEXCEPT;
/** Tells whether a value lies outside the palm range 10..19 (unsigned, so
 * negative values fail).
 * @param value the impression type to test.
 * @return 1 when the value lies outside 10..19, else 0; never fails. */
Y_API YBoolean YFImpressionTypeIsNonPalm(YFImpressionType value) Y_NOEXCEPT;
/** Tells whether an impression type is of the palm class: 10..15, or any value
 * above 27.
 * @param value the impression type to test.
 * @return 1 when the value is 10..15 or above 27, else 0; never fails. */
Y_API YBoolean YFImpressionTypeIsPalmClass(YFImpressionType value) Y_NOEXCEPT;
/** Tells whether an impression type is a plain capture: 0, 2, 20, 22, 24 or 26.
 * @param value the impression type to test.
 * @return 1 when the value is a plain one, else 0; never fails. */
Y_API YBoolean YFImpressionTypeIsPlain(YFImpressionType value) Y_NOEXCEPT;
/** Tells whether an impression type is a rolled capture: 1, 3, 21, 23, 25 or
 * 27.
 * @param value the impression type to test.
 * @return 1 when the value is a rolled one, else 0; never fails. */
Y_API YBoolean YFImpressionTypeIsRolled(YFImpressionType value) Y_NOEXCEPT;
/** Tells whether an impression type is the vertical swipe (8).
 * @param value the impression type to test.
 * @return 1 when the value is 8, else 0; never fails. */
Y_API YBoolean YFImpressionTypeIsSwipe(YFImpressionType value) Y_NOEXCEPT;
/** Tells whether an impression type is a contactless capture: 9 or 24..27.
 * @param value the impression type to test.
 * @return 1 when the value is 9 or 24..27, else 0; never fails. */
Y_API YBoolean YFImpressionTypeIsContactless(YFImpressionType value) Y_NOEXCEPT;
/** Tells whether an impression type is an optical or non-optical contact
 * capture: 20..23.
 * @param value the impression type to test.
 * @return 1 when the value is 20..23, else 0; never fails. */
Y_API YBoolean YFImpressionTypeIsContact(YFImpressionType value) Y_NOEXCEPT;
/** Tells whether an impression type is a live scan: 0, 1, 8, 9, 10 or 20..27.
 * @param value the impression type to test.
 * @return 1 when the value is a live-scan one, else 0; never fails. */
Y_API YBoolean YFImpressionTypeIsLiveScan(YFImpressionType value) Y_NOEXCEPT;
/** Tells whether an impression type is a non-live scan: 2, 3 or 11.
 * @param value the impression type to test.
 * @return 1 when the value is 2, 3 or 11, else 0; never fails. */
Y_API YBoolean YFImpressionTypeIsNonliveScan(YFImpressionType value) Y_NOEXCEPT;
/** Tells whether an impression type is a latent one: 4..7 or 12..15.
 * @param value the impression type to test.
 * @return 1 when the value is 4..7 or 12..15, else 0; never fails. */
Y_API YBoolean YFImpressionTypeIsLatent(YFImpressionType value) Y_NOEXCEPT;
/** Tells whether an impression type is an optical capture: 20, 21, 24 or 25.
 * @param value the impression type to test.
 * @return 1 when the value is 20, 21, 24 or 25, else 0; never fails. */
Y_API YBoolean YFImpressionTypeIsOptical(YFImpressionType value) Y_NOEXCEPT;
/** Tells whether an impression type is a non-optical capture: 22, 23, 26 or 27.
 * @param value the impression type to test.
 * @return 1 when the value is 22, 23, 26 or 27, else 0; never fails. */
Y_API YBoolean YFImpressionTypeIsNonOptical(YFImpressionType value) Y_NOEXCEPT;
/** Tells whether a value is one of the 55 named positions: -4..-2, 0..15,
 * 20..36 or 40..50.
 * @param value the position to test.
 * @return 1 when the value is a named position, else 0; never fails. */
Y_API YBoolean YFPositionIsValid(YFPosition value) Y_NOEXCEPT;
/** Tells whether a position is of one or more fingers: -4..-2, 0..15 or 40..50.
 * @param value the position to test.
 * @return 1 when the value is a finger position, else 0; never fails. */
Y_API YBoolean YFPositionIsFinger(YFPosition value) Y_NOEXCEPT;
/** Tells whether a position is Unknown or one finger: 0..10 (unsigned); the
 * same test as YFPositionIsSingle.
 * @param value the position to test.
 * @return 1 when the value is 0..10, else 0; never fails. */
Y_API YBoolean YFPositionIsSingleFinger(YFPosition value) Y_NOEXCEPT;
/** Tells whether a position is Unknown or one finger: 0..10 (unsigned); the
 * same test as YFPositionIsSingleFinger.
 * @param value the position to test.
 * @return 1 when the value is 0..10, else 0; never fails. */
Y_API YBoolean YFPositionIsSingle(YFPosition value) Y_NOEXCEPT;
/** Tells whether a position shows one finger, the plain thumbs included: 0..12
 * (unsigned).
 * @param value the position to test.
 * @return 1 when the value is 0..12, else 0; never fails. */
Y_API YBoolean YFPositionIsOneFinger(YFPosition value) Y_NOEXCEPT;
/** Tells whether a position shows two fingers: 15, 40..46 or UnknownTwoFingers
 * (-2).
 * @param value the position to test.
 * @return 1 when the value is a two-finger position, else 0; never fails. */
Y_API YBoolean YFPositionIsTwoFingers(YFPosition value) Y_NOEXCEPT;
/** Tells whether a position shows three fingers: 47..50 or UnknownThreeFingers
 * (-3).
 * @param value the position to test.
 * @return 1 when the value is a three-finger position, else 0; never fails. */
Y_API YBoolean YFPositionIsThreeFingers(YFPosition value) Y_NOEXCEPT;
/** Tells whether a position shows four fingers: 13, 14 or UnknownFourFingers
 * (-4).
 * @param value the position to test.
 * @return 1 when the value is a four-finger position, else 0; never fails. */
Y_API YBoolean YFPositionIsFourFingers(YFPosition value) Y_NOEXCEPT;
/** Tells whether a position is a palm area: 20..36; the same test as
 * YFPositionIsValidPalm.
 * @param value the position to test.
 * @return 1 when the value is 20..36, else 0; never fails. */
Y_API YBoolean YFPositionIsPalm(YFPosition value) Y_NOEXCEPT;
/** Tells whether a position is a palm area: 20..36; the same test as
 * YFPositionIsPalm.
 * @param value the position to test.
 * @return 1 when the value is 20..36, else 0; never fails. */
Y_API YBoolean YFPositionIsValidPalm(YFPosition value) Y_NOEXCEPT;
/** Tells whether a value lies outside 16..39 (unsigned, so the negative
 * unknown-finger values pass).
 * @param value the position to test.
 * @return 1 when the value lies outside 16..39, else 0; never fails. */
Y_API YBoolean YFPositionIsNonPalm(YFPosition value) Y_NOEXCEPT;
/** Tells whether a position is a palm area that holds no finger: every palm
 * position but RightFullPalm, LeftFullPalm, RightUpperPalm and LeftUpperPalm.
 * @param value the position to test.
 * @return 1 when the value is such a palm area, else 0; never fails. */
Y_API YBoolean YFPositionIsPalmWithoutFingers(YFPosition value) Y_NOEXCEPT;
/** Tells whether a position names a finger, fingers or an area: above 0 and not
 * UnknownPalm (20).
 * @param value the position to test.
 * @return 1 when the value is above 0 and not 20, else 0; never fails. */
Y_API YBoolean YFPositionIsKnown(YFPosition value) Y_NOEXCEPT;
/** Tells whether a position is of the right hand alone: its fingers, finger
 * groups and palm areas.
 * @param value the position to test.
 * @return 1 when the value is a right-hand position, else 0; never fails. */
Y_API YBoolean YFPositionIsRight(YFPosition value) Y_NOEXCEPT;
/** Tells whether a position is of the left hand alone: its fingers, finger
 * groups and palm areas.
 * @param value the position to test.
 * @return 1 when the value is a left-hand position, else 0; never fails. */
Y_API YBoolean YFPositionIsLeft(YFPosition value) Y_NOEXCEPT;
/** Tells whether a position takes fingers of both hands: PlainThumbs (15) or
 * RightIndexLeftIndexFingers (46).
 * @param value the position to test.
 * @return 1 when the value is 15 or 46, else 0; never fails. */
Y_API YBoolean YFPositionIsBothHands(YFPosition value) Y_NOEXCEPT;
/** Tells whether a value is a named eye position: 0..3 (unsigned).
 * @param value the eye position to test.
 * @return 1 when the value is 0..3, else 0; never fails. */
Y_API YBoolean YEPositionIsValid(YEPosition value) Y_NOEXCEPT;
/** Tells whether an eye position is Unknown or one eye: 0..2 (unsigned); the
 * same test as YEPositionIsSingle and YEPositionIsOneEye.
 * @param value the eye position to test.
 * @return 1 when the value is 0..2, else 0; never fails. */
Y_API YBoolean YEPositionIsSingleEye(YEPosition value) Y_NOEXCEPT;
/** Tells whether an eye position is Unknown or one eye: 0..2 (unsigned); the
 * same test as YEPositionIsSingleEye and YEPositionIsOneEye.
 * @param value the eye position to test.
 * @return 1 when the value is 0..2, else 0; never fails. */
Y_API YBoolean YEPositionIsSingle(YEPosition value) Y_NOEXCEPT;
/** Tells whether an eye position is Unknown or one eye: 0..2 (unsigned); the
 * same test as YEPositionIsSingleEye and YEPositionIsSingle.
 * @param value the eye position to test.
 * @return 1 when the value is 0..2, else 0; never fails. */
Y_API YBoolean YEPositionIsOneEye(YEPosition value) Y_NOEXCEPT;
/** Tells whether an eye position is Both (3); the same test as
 * YEPositionIsBoth.
 * @param value the eye position to test.
 * @return 1 when the value is 3, else 0; never fails. */
Y_API YBoolean YEPositionIsTwoEyes(YEPosition value) Y_NOEXCEPT;
/** Tells whether an eye position is Both (3); the same test as
 * YEPositionIsTwoEyes.
 * @param value the eye position to test.
 * @return 1 when the value is 3, else 0; never fails. */
Y_API YBoolean YEPositionIsBoth(YEPosition value) Y_NOEXCEPT;
/** Tells whether an eye position names an eye or both: above 0.
 * @param value the eye position to test.
 * @return 1 when the value is above 0, else 0; never fails. */
Y_API YBoolean YEPositionIsKnown(YEPosition value) Y_NOEXCEPT;
/** Tells whether an eye position is Right (1).
 * @param value the eye position to test.
 * @return 1 when the value is 1, else 0; never fails. */
Y_API YBoolean YEPositionIsRight(YEPosition value) Y_NOEXCEPT;
/** Tells whether an eye position is Left (2).
 * @param value the eye position to test.
 * @return 1 when the value is 2, else 0; never fails. */
Y_API YBoolean YEPositionIsLeft(YEPosition value) Y_NOEXCEPT;
/** Tells whether a record of one impression type may stand beside one of
 * another: Other and Unknown go with anything, a finger type goes with any
 * type outside 10..19, a palm type (or a value above 29) with 10..15 and 28
 * up.
 * @param impressionType the impression type of the first record.
 * @param other the impression type it is compared with.
 * @return 1 when the two are compatible, else 0; never fails. */
Y_API YBoolean YFImpressionTypeIsCompatible(YFImpressionType impressionType, YFImpressionType other) Y_NOEXCEPT;
/** Tells whether a record of one position may stand beside one of another: a
 * palm area goes with any palm area, any other position with every position
 * outside 16..39.
 * @param position the position of the first record.
 * @param other the position it is compared with.
 * @return 1 when the two are compatible, else 0; never fails. */
Y_API YBoolean YFPositionIsCompatible(YFPosition position, YFPosition other) Y_NOEXCEPT;
/** Tells whether a position may be recorded with an impression type: Other and
 * Unknown take any position; a palm-class type (10..15 or above 27) only a
 * palm area; a rolled type only Unknown or one finger (0..10); any other type
 * every position outside 16..39.
 * @param position the position.
 * @param impressionType the impression type.
 * @return 1 when the position fits the impression type, else 0; never fails. */
Y_API YBoolean YFPositionMatchesImpressionType(YFPosition position, YFImpressionType impressionType) Y_NOEXCEPT;
/** Gives the finger impression type that corresponds to a palm one:
 * LiveScanPalm gives LiveScanPlain, NonliveScanPalm NonliveScanPlain, the four
 * latent palm types the latent finger types 4..7; Other and Unknown stay as
 * they are.
 * @param impressionType the palm impression type.
 * @return the finger impression type, or 0 (LiveScanPlain) for any value that
 *   is no palm type; never fails. */
Y_API YFImpressionType YFImpressionTypePalmToFinger(YFImpressionType impressionType) Y_NOEXCEPT;

/** Tells whether a consumer that accepts the listed impression types can take a
 * record of an impression type: a listed type accepts an equal one, and a
 * related one of the same finger or palm class, latency, plain, rolled or
 * swipe kind, contact and scan kind (LiveScanContactless accepts the live
 * plain, rolled and swipe types); list entries of 30 and above are skipped.
 * @param value the offered impression type, 0..29.
 * @param[in] arSupportedImpressionTypes the count accepted types; NULL only
 *   when count is 0.
 * @param count the number of accepted types; 0 gives a result of 0.
 * @param[out] pResult receives 1 when a listed type accepts value, else 0; not
 *   NULL.
 * @return 0, or -10 "value is invalid" for a value of 30 or more (unsigned),
 *   -11 for a NULL arSupportedImpressionTypes with a count other than 0, -11
 *   for a NULL pResult. */
Y_API YResult YFImpressionTypeIsSupported(YFImpressionType value, const YFImpressionType* arSupportedImpressionTypes,
                                          YInt32 count, YBoolean* pResult) Y_NOEXCEPT;
/** Tells whether a consumer that accepts the listed positions can take a record
 * of a position: a listed position accepts an equal one; UnknownPalm accepts
 * the palm areas but the full and upper palms; Unknown accepts 0..12, and the
 * unknown two-, three- and four-finger values every position of that many
 * fingers; invalid list entries are skipped.
 * @param value the offered position, one that passes YFPositionIsValid.
 * @param[in] arSupportedPositions the count accepted positions; NULL only when
 *   count is 0.
 * @param count the number of accepted positions; 0 gives a result of 0.
 * @param[out] pResult receives 1 when a listed position accepts value, else 0;
 *   not NULL.
 * @return 0, or -10 "value is invalid" for a value that fails
 *   YFPositionIsValid, -11 for a NULL arSupportedPositions with a count other
 *   than 0, -11 for a NULL pResult. */
Y_API YResult YFPositionIsSupported(YFPosition value, const YFPosition* arSupportedPositions, YInt32 count,
                                    YBoolean* pResult) Y_NOEXCEPT;
/** Tells whether a consumer that accepts the listed eye positions can take a
 * record of an eye position: a listed position accepts an equal one, and
 * Unknown also accepts Right and Left (not Both).
 * @param value the offered eye position, 0..3.
 * @param[in] arSupportedPositions the count accepted eye positions; NULL only
 *   when count is 0.
 * @param count the number of accepted eye positions; 0 gives a result of 0.
 * @param[out] pResult receives 1 when a listed position accepts value, else 0;
 *   not NULL.
 * @return 0, or -10 "value is invalid" for a value above 3 (unsigned), -11 for
 *   a NULL arSupportedPositions with a count other than 0, -11 for a NULL
 *   pResult. */
Y_API YResult YEPositionIsSupported(YEPosition value, const YEPosition* arSupportedPositions, YInt32 count,
                                    YBoolean* pResult) Y_NOEXCEPT;
/** Expands a position into the single positions it consists of, less the
 * fingers reported missing: a finger group into its fingers (left-hand groups
 * from little to index finger), a full or upper palm into its fingers and the
 * hand's other area, an unknown-finger value into as many Unknown; a single
 * finger, Unknown or any other palm area gives itself. Each result is written
 * as it is produced.
 * @param value the position to expand, one that passes YFPositionIsValid.
 * @param[in] arMissingPositions the missing fingers, each 1..10 (repeats
 *   allowed); NULL only when missingPositionCount is 0.
 * @param missingPositionCount the number of missing fingers; not negative.
 * @param[out] arResults receives the present positions; NULL only counts them
 *   (resultsLength is then not looked at).
 * @param resultsLength the number of positions arResults holds.
 * @return the number of present positions (0 or more), or -16 for a value that
 *   fails YFPositionIsValid, -11 for a NULL arMissingPositions with a count
 *   other than 0, -12 for a negative missingPositionCount, -10 "One of
 *   arMissingPositions elements is invalid" for a missing position outside
 *   1..10, -10 "resultsLength is insufficient" when a result does not fit
 *   arResults (the results before it stay written). */
Y_API YResult YFPositionGetPresentPositions(YFPosition value, const YFPosition* arMissingPositions,
                                            YInt32 missingPositionCount, YFPosition* arResults,
                                            YInt32 resultsLength) Y_NOEXCEPT;
/** Expands an eye position into the single eyes it consists of, less the
 * missing ones: Both gives Right then Left; Unknown, Right and Left give
 * themselves (Unknown is never missing).
 * @param value the eye position to expand, 0..3.
 * @param[in] arMissingPositions the missing eyes, each Right (1) or Left (2);
 *   NULL only when missingPositionCount is 0.
 * @param missingPositionCount the number of missing eyes; not negative.
 * @param[out] arResults receives the present eye positions; NULL only counts
 *   them (resultsLength is then not looked at).
 * @param resultsLength the number of positions arResults holds.
 * @return the number of present eye positions (0 to 2), or -16 for a value
 *   above 3 (unsigned), -11 for a NULL arMissingPositions with a count other
 *   than 0, -12 for a negative missingPositionCount, -10 "One of
 *   arMissingPositions elements is invalid" for a missing position other than
 *   1 and 2, -10 "resultsLength is insufficient" when a result does not fit
 *   arResults. */
Y_API YResult YEPositionGetPresentPositions(YEPosition value, const YEPosition* arMissingPositions,
                                            YInt32 missingPositionCount, YEPosition* arResults,
                                            YInt32 resultsLength) Y_NOEXCEPT;

/** @} */

/* ---- Value structures -------------------------------------------------------------- */

/** \addtogroup records
 * @{ */

/** One minutia. Coordinates are in 500-ppi units; angles are bytes of 256
 * units per turn (-1 for none in a 32-bit field); qualities 0..100, 254
 * unknown, 255 failed. */
typedef struct YFMinutia_ {
  /** @{ */
  /** Its position, type, angle, quality, curvature and G value. */
  YUInt16 X;
  YUInt16 Y;
  YFMinutiaType Type;
  YUInt8 Angle;
  YUInt8 Quality;
  YUInt8 Curvature;
  YUInt8 G;
  /** @} */
} YFMinutia;

/** A core singular point. */
typedef struct YFCore_ {
  /** @{ */
  /** Its position and angle (-1 for none). */
  YUInt16 X;
  YUInt16 Y;
  YInt32 Angle;
  /** @} */
} YFCore;

/** A delta singular point. */
typedef struct YFDelta_ {
  /** @{ */
  /** Its position and its three angles (-1 for none). */
  YUInt16 X;
  YUInt16 Y;
  YInt32 Angle1;
  YInt32 Angle2;
  YInt32 Angle3;
  /** @} */
} YFDelta;

/** A double core singular point. */
typedef struct YFDoubleCore_ {
  /** @{ */
  /** Its position. */
  YUInt16 X;
  YUInt16 Y;
  /** @} */
} YFDoubleCore;

/** One neighbour of a minutia. */
typedef struct YFMinutiaNeighbor_ {
  /** @{ */
  /** The neighbouring minutia (-1 for none), and the ridges crossed towards
   * it (255 unknown). */
  YInt32 Index;      /**< the neighbouring minutia, -1 for none */
  YUInt8 RidgeCount; /**< ridges crossed towards it, 255 unknown */
  /** @} */
} YFMinutiaNeighbor;

/** One feature point of a face. */
typedef struct YLFeaturePoint_ {
  /** @{ */
  /** The kind of point, its position and the confidence in it. */
  YUInt16 Code;
  YUInt16 X;
  YUInt16 Y;
  YUInt8 Confidence;
  /** @} */
} YLFeaturePoint;


/** Makes a fresh definition record of the YFMinutia struct value type (its
 * seven fields and its text slot), the one the type function registers; a
 * program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YFMinutiaDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YFMinutia struct value type (its seven fields and
 * its text slot), registering it (and the YBiometrics module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YFMinutiaTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YFCore struct value type (its three
 * fields and its text slot), the one the type function registers; a program
 * has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YFCoreDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YFCore struct value type (its three fields and its
 * text slot), registering it (and the YBiometrics module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YFCoreTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YFDelta struct value type (its five
 * fields and its text slot), the one the type function registers; a program
 * has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YFDeltaDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YFDelta struct value type (its five fields and its
 * text slot), registering it (and the YBiometrics module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YFDeltaTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YFDoubleCore struct value type (its
 * two fields and its text slot), the one the type function registers; a
 * program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YFDoubleCoreDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YFDoubleCore struct value type (its two fields and
 * its text slot), registering it (and the YBiometrics module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YFDoubleCoreTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YFMinutiaNeighbor struct value type
 * (its two fields and its text slot), the one the type function registers; a
 * program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YFMinutiaNeighborDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YFMinutiaNeighbor struct value type (its two fields
 * and its text slot), registering it (and the YBiometrics module) on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YFMinutiaNeighborTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YLFeaturePoint struct value type (its
 * four fields and its text slot), the one the type function registers; a
 * program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YLFeaturePointDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YLFeaturePoint struct value type (its four fields
 * and its text slot), registering it (and the YBiometrics module) on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YLFeaturePointTypeOf(HYType* phType) Y_NOEXCEPT;

/** Gives the text of a minutia: "{X=.., Y=.., Type=.., Angle=.., Quality=..,
 * Curvature=.., G=..}", the type as its value name (Bifurcation), the angle
 * (which the field counts in units of 1/256 turn, 1.40625 degrees) in degrees
 * with one decimal and the degree sign (Angle 90 gives "126.6°") and the
 * quality with a per-cent sign.
 * @param[in] pValue the YFMinutia; not NULL.
 * @param hFormat a format; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue or phValue, -4 when memory runs out. */
Y_API YResult YFMinutiaToString(const YFMinutia* pValue, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a minutia, as YFMinutiaToString, with the format as a char
 * text.
 * @param[in] pValue the YFMinutia; not NULL.
 * @param[in] szFormat a format text in the library's ANSI code page; not read,
 *   NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue or phValue, -4 when memory runs out. */
Y_API YResult YFMinutiaToStringA(const YFMinutia* pValue, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a minutia, as YFMinutiaToString, with the format as a
 * UTF-16 text.
 * @param[in] pValue the YFMinutia; not NULL.
 * @param[in] szFormat a format text, UTF-16; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue or phValue, -4 when memory runs out. */
Y_API YResult YFMinutiaToStringW(const YFMinutia* pValue, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** The ValueToString slot of the YFMinutia value type: the text of
 * YFMinutiaToString for a value given by address and size.
 * @param[in] pValue the YFMinutia; not NULL.
 * @param valueSize the bytes at pValue: sizeof(YFMinutia).
 * @param hFormat a format; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue (checked first) or phValue, -10
 *   "valueSize is invalid" for any other valueSize, -4 when memory runs out. */
Y_API YResult YFMinutiaValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                  HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a core: "{X=.., Y=.., Angle=..}", the angle (which the
 * field counts in units of 1/256 turn, 1.40625 degrees) in degrees with one
 * decimal and the degree sign (Angle 90 gives "126.6°"; "None" for -1).
 * @param[in] pValue the YFCore; not NULL.
 * @param hFormat a format; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue or phValue, -4 when memory runs out. */
Y_API YResult YFCoreToString(const YFCore* pValue, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a core, as YFCoreToString, with the format as a char text.
 * @param[in] pValue the YFCore; not NULL.
 * @param[in] szFormat a format text in the library's ANSI code page; not read,
 *   NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue or phValue, -4 when memory runs out. */
Y_API YResult YFCoreToStringA(const YFCore* pValue, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a core, as YFCoreToString, with the format as a UTF-16
 * text.
 * @param[in] pValue the YFCore; not NULL.
 * @param[in] szFormat a format text, UTF-16; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue or phValue, -4 when memory runs out. */
Y_API YResult YFCoreToStringW(const YFCore* pValue, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** The ValueToString slot of the YFCore value type: the text of YFCoreToString
 * for a value given by address and size.
 * @param[in] pValue the YFCore; not NULL.
 * @param valueSize the bytes at pValue: sizeof(YFCore).
 * @param hFormat a format; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue (checked first) or phValue, -10
 *   "valueSize is invalid" for any other valueSize, -4 when memory runs out. */
Y_API YResult YFCoreValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                  HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a delta: "{X=.., Y=.., Angle1=.., Angle2=.., Angle3=..}",
 * each angle (which the fields count in units of 1/256 turn, 1.40625
 * degrees) in degrees with one decimal and the degree sign ("None" for -1).
 * @param[in] pValue the YFDelta; not NULL.
 * @param hFormat a format; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue or phValue, -4 when memory runs out. */
Y_API YResult YFDeltaToString(const YFDelta* pValue, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a delta, as YFDeltaToString, with the format as a char
 * text.
 * @param[in] pValue the YFDelta; not NULL.
 * @param[in] szFormat a format text in the library's ANSI code page; not read,
 *   NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue or phValue, -4 when memory runs out. */
Y_API YResult YFDeltaToStringA(const YFDelta* pValue, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a delta, as YFDeltaToString, with the format as a UTF-16
 * text.
 * @param[in] pValue the YFDelta; not NULL.
 * @param[in] szFormat a format text, UTF-16; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue or phValue, -4 when memory runs out. */
Y_API YResult YFDeltaToStringW(const YFDelta* pValue, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** The ValueToString slot of the YFDelta value type: the text of
 * YFDeltaToString for a value given by address and size.
 * @param[in] pValue the YFDelta; not NULL.
 * @param valueSize the bytes at pValue: sizeof(YFDelta).
 * @param hFormat a format; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue (checked first) or phValue, -10
 *   "valueSize is invalid" for any other valueSize, -4 when memory runs out. */
Y_API YResult YFDeltaValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                  HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a double core: "{X=.., Y=..}".
 * @param[in] pValue the YFDoubleCore; not NULL.
 * @param hFormat a format; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue or phValue, -4 when memory runs out. */
Y_API YResult YFDoubleCoreToString(const YFDoubleCore* pValue, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a double core, as YFDoubleCoreToString, with the format as
 * a char text.
 * @param[in] pValue the YFDoubleCore; not NULL.
 * @param[in] szFormat a format text in the library's ANSI code page; not read,
 *   NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue or phValue, -4 when memory runs out. */
Y_API YResult YFDoubleCoreToStringA(const YFDoubleCore* pValue, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a double core, as YFDoubleCoreToString, with the format as
 * a UTF-16 text.
 * @param[in] pValue the YFDoubleCore; not NULL.
 * @param[in] szFormat a format text, UTF-16; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue or phValue, -4 when memory runs out. */
Y_API YResult YFDoubleCoreToStringW(const YFDoubleCore* pValue, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** The ValueToString slot of the YFDoubleCore value type: the text of
 * YFDoubleCoreToString for a value given by address and size.
 * @param[in] pValue the YFDoubleCore; not NULL.
 * @param valueSize the bytes at pValue: sizeof(YFDoubleCore).
 * @param hFormat a format; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue (checked first) or phValue, -10
 *   "valueSize is invalid" for any other valueSize, -4 when memory runs out. */
Y_API YResult YFDoubleCoreValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                  HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a minutia neighbour: "{Index=.., RidgeCount=..}".
 * @param[in] pValue the YFMinutiaNeighbor; not NULL.
 * @param hFormat a format; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue or phValue, -4 when memory runs out. */
Y_API YResult YFMinutiaNeighborToString(const YFMinutiaNeighbor* pValue, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a minutia neighbour, as YFMinutiaNeighborToString, with
 * the format as a char text.
 * @param[in] pValue the YFMinutiaNeighbor; not NULL.
 * @param[in] szFormat a format text in the library's ANSI code page; not read,
 *   NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue or phValue, -4 when memory runs out. */
Y_API YResult YFMinutiaNeighborToStringA(const YFMinutiaNeighbor* pValue, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a minutia neighbour, as YFMinutiaNeighborToString, with
 * the format as a UTF-16 text.
 * @param[in] pValue the YFMinutiaNeighbor; not NULL.
 * @param[in] szFormat a format text, UTF-16; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue or phValue, -4 when memory runs out. */
Y_API YResult YFMinutiaNeighborToStringW(const YFMinutiaNeighbor* pValue, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** The ValueToString slot of the YFMinutiaNeighbor value type: the text of
 * YFMinutiaNeighborToString for a value given by address and size.
 * @param[in] pValue the YFMinutiaNeighbor; not NULL.
 * @param valueSize the bytes at pValue: sizeof(YFMinutiaNeighbor).
 * @param hFormat a format; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue (checked first) or phValue, -10
 *   "valueSize is invalid" for any other valueSize, -4 when memory runs out. */
Y_API YResult YFMinutiaNeighborValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                  HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a face feature point: "{Code=.., X=.., Y=..,
 * Confidence=..}", the confidence as a quality (a per-cent sign, "Unknown" or
 * "Failed").
 * @param[in] pValue the YLFeaturePoint; not NULL.
 * @param hFormat a format; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue or phValue, -4 when memory runs out. */
Y_API YResult YLFeaturePointToString(const YLFeaturePoint* pValue, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a face feature point, as YLFeaturePointToString, with the
 * format as a char text.
 * @param[in] pValue the YLFeaturePoint; not NULL.
 * @param[in] szFormat a format text in the library's ANSI code page; not read,
 *   NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue or phValue, -4 when memory runs out. */
Y_API YResult YLFeaturePointToStringA(const YLFeaturePoint* pValue, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a face feature point, as YLFeaturePointToString, with the
 * format as a UTF-16 text.
 * @param[in] pValue the YLFeaturePoint; not NULL.
 * @param[in] szFormat a format text, UTF-16; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue or phValue, -4 when memory runs out. */
Y_API YResult YLFeaturePointToStringW(const YLFeaturePoint* pValue, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** The ValueToString slot of the YLFeaturePoint value type: the text of
 * YLFeaturePointToString for a value given by address and size.
 * @param[in] pValue the YLFeaturePoint; not NULL.
 * @param valueSize the bytes at pValue: sizeof(YLFeaturePoint).
 * @param hFormat a format; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL pValue (checked first) or phValue, -10
 *   "valueSize is invalid" for any other valueSize, -4 when memory runs out. */
Y_API YResult YLFeaturePointValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                  HYString* phValue) Y_NOEXCEPT;

/** Makes a fresh definition record of the YBiometricTypes static type, the
 * holder of the angle and quality conventions (its static initialisation makes
 * the texts its text functions hand out), the one the type function registers;
 * a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YBiometricTypesDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YBiometricTypes static type, the holder of the
 * angle and quality conventions (its static initialisation makes the texts its
 * text functions hand out), registering it (and the YBiometrics module) on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YBiometricTypesTypeOf(HYType* phType) Y_NOEXCEPT;
/** Converts an angle of 256 units per turn to radians: value x pi / 128.
 * @param value the angle, 0..255.
 * @return the angle in radians, or a quiet NaN for a value outside 0..255
 *   (unsigned); never fails. */
Y_API YDouble YBiometricTypesAngleToRadians(YInt32 value) Y_NOEXCEPT;
/** Converts radians to an angle of 256 units per turn, rounded to the nearest
 * unit and wrapped into 0..255 (a turn less a little gives 0, -pi/2 gives
 * 192).
 * @param radians the angle in radians.
 * @return the angle 0..255, or -1 for a NaN or infinite argument; never fails. */
Y_API YInt32 YBiometricTypesAngleFromRadians(YDouble radians) Y_NOEXCEPT;
/** Gives the text of an angle of 256 units per turn: its degrees with one
 * decimal and the degree sign for 0..255, "None" for -1, the plain decimal
 * number for any other value.
 * @param value the angle.
 * @param hFormat a format; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL phValue, -4 when memory runs out, or the code
 *   of the type's static initialisation when it fails. */
Y_API YResult YBiometricTypesAngleToString(YInt32 value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a angle, as YBiometricTypesAngleToString, with the format
 * as a char text.
 * @param value the angle.
 * @param[in] szFormat a format text in the library's ANSI code page; not read,
 *   NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL phValue, -4 when memory runs out, or the code
 *   of the type's static initialisation when it fails. */
Y_API YResult YBiometricTypesAngleToStringA(YInt32 value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a angle, as YBiometricTypesAngleToString, with the format
 * as a UTF-16 text.
 * @param value the angle.
 * @param[in] szFormat a format text, UTF-16; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL phValue, -4 when memory runs out, or the code
 *   of the type's static initialisation when it fails. */
Y_API YResult YBiometricTypesAngleToStringW(YInt32 value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a quality byte (only the value's low 8 bits count): the
 * number with a per-cent sign for 0..100, "Unknown" for 254, "Failed" for 255,
 * the plain number for 101..253.
 * @param value the quality.
 * @param hFormat a format; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL phValue, -4 when memory runs out, or the code
 *   of the type's static initialisation when it fails. */
Y_API YResult YBiometricTypesQualityToString(YInt32 value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a quality byte, as YBiometricTypesQualityToString, with
 * the format as a char text.
 * @param value the quality.
 * @param[in] szFormat a format text in the library's ANSI code page; not read,
 *   NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL phValue, -4 when memory runs out, or the code
 *   of the type's static initialisation when it fails. */
Y_API YResult YBiometricTypesQualityToStringA(YInt32 value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a quality byte, as YBiometricTypesQualityToString, with
 * the format as a UTF-16 text.
 * @param value the quality.
 * @param[in] szFormat a format text, UTF-16; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL phValue, -4 when memory runs out, or the code
 *   of the type's static initialisation when it fails. */
Y_API YResult YBiometricTypesQualityToStringW(YInt32 value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;

/** @} */

/* ---- Record flags ---------------------------------------------------------------------
 *
 * One word of object flags (creation) and one of load and save options.  The
 * two share bit values on purpose: YFR_SAVE_BLOCK_ORIENTATIONS and
 * YFR_SKIP_BLOCK_ORIENTATIONS are one bit that saves the grid on save and
 * skips it on load.  Bits 28-31 of a save word give the version to write.
 * Stored data and callers use these values; they never change. */
/** @{ */
/** Record flags: one word of object flags (creation) and one of load and
 * save options, the comment beside each saying which. The two share bit
 * values on purpose: YFR_SAVE_BLOCK_ORIENTATIONS and
 * YFR_SKIP_BLOCK_ORIENTATIONS are one bit that saves the grid on save and
 * skips it on load. Bits 28-31 of a save word give the version to write.
 * Stored data and callers use these values; they never change. */
#define YFR_SKIP_RIDGE_COUNTS 0x10000           /**< load and save: no ridge counts */
#define YFR_SKIP_SINGULAR_POINTS 0x20000        /**< load and save: no cores, deltas, double cores */
#define YFR_SKIP_BLOCK_ORIENTATIONS 0x40000     /**< load: the grid is not read */
#define YFR_SAVE_BLOCK_ORIENTATIONS 0x40000     /**< save: the grid is written */
#define YFR_NO_COORDINATE_CHECK 0x80000         /**< creation: no image-size check of coordinates */
#define YFR_SKIP_QUALITIES 0x100000             /**< load and save: minutia qualities dropped */
#define YFR_SKIP_CURVATURES 0x200000            /**< load and save: minutia curvatures dropped */
#define YFR_SKIP_GS 0x400000                    /**< load and save: minutia G values dropped */
#define YFR_SKIP_EXTRA_SUB_RECORDS 0x1000000    /**< load: only the main set */
#define YFR_RELOADABLE 0x2000000                /**< object flag: may be reloaded in place */
#define YFR_PACKED_NEIGHBORS 0x4000000          /**< creation: packed neighbour indexes */
#define YFR_DEFER_SUB_RECORD_UNPACKING 0x8000000 /**< load: sets decoded on their first update */
/** @} */

/** @{ */
/** The flags of the voice, iris and face records: two creation marks kept in
 * their object flags (every other creation bit is dropped), and per-call
 * options of their readers and writers. The values are shared with the
 * fingerprint flags on purpose, and a multi-modal template hands one flags
 * word to every record it holds: saving a template with
 * YFR_SKIP_RIDGE_COUNTS also drops its voices' BFB blocks and keeps only the
 * first subrecord of its faces. */
#define YMR_REUSABLE 0x4000000          /**< creation: reloadable in place (= YFR_PACKED_NEIGHBORS) */
#define YMR_NO_COPY 0x8000000           /**< creation: read data referenced, not copied (= YFR_DEFER_SUB_RECORD_UNPACKING) */
#define YSR_SKIP_BFB 0x10000            /**< voice read, write and size: no BFB block (= YFR_SKIP_RIDGE_COUNTS) */
#define YSR_SKIP_CFB 0x20000            /**< voice read, write and size: no CFB block (= YFR_SKIP_SINGULAR_POINTS) */
#define YLR_FIRST_SUBRECORD_ONLY 0x10000 /**< face write and size: the first subrecord only (= YFR_SKIP_RIDGE_COUNTS) */
/** @} */

/** @{ */
/** The templates' own bits, below every record option; a template hands its
 * flags word unchanged to every record function it calls, so one word
 * carries the record options of all modalities. */
#define YT_ADD_RETURNS_REFERENCE 0x10   /**< add functions: the caller gets a reference of its own */
#define YT_FIRST_RECORD_ONLY 0x100      /**< template save and load: the first record only */
/** @} */

/** @{ */
/** The most minutiae, cores, deltas and double cores a finger record holds. */
#define YFR_MAX_FINGER_MINUTIA_COUNT 255
#define YFR_MAX_FINGER_CORE_COUNT 15
#define YFR_MAX_FINGER_DELTA_COUNT 15
#define YFR_MAX_FINGER_DOUBLE_CORE_COUNT 15
/** @} */

/* ---- Fingerprint record ------------------------------------------------------------------ */

/** \addtogroup records
 * @{ */

/** A fingerprint (or palm print) record, an object released with
 * YObjectUnref. A record holds a header (size, resolution, position,
 * impression type, pattern class, quality), the block-orientation grid, the
 * singular points, the possible positions and the main minutiae set with its
 * additional sets. One record is used by one thread at a time. */
typedef HYObject HYFRecord;
/** One minutiae set of a fingerprint record (the main set or an additional
 * one), an object released with YObjectUnref; it refers to its record
 * weakly and outlives it only without an owner. */
typedef HYObject HYFSubRecord;

/** Makes a fresh definition record of the YFRecord object type (its dispose
 * procedure and its Clone, GetSize and SaveToMemory slots), the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YFRecordDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YFRecord object type (its dispose procedure and its
 * Clone, GetSize and SaveToMemory slots), registering it (and the YBiometrics
 * module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YFRecordTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YFSubRecord object type, a record's
 * minutiae set, the one the type function registers; a program has no need to
 * call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YFSubRecordDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YFSubRecord object type, a record's minutiae set,
 * registering it (and the YBiometrics module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YFSubRecordTypeOf(HYType* phType) Y_NOEXCEPT;

/** Creates an empty fingerprint or palm record for an image of the given size
 * and resolutions: no minutiae or singular points, position Unknown
 * (UnknownPalm for a palm record), impression type LiveScanPlain
 * (LiveScanPalm), quality and G 255.
 * @param isPalm non-zero for a palm record.
 * @param width the image width in pixels; not 0.
 * @param height the image height in pixels; not 0.
 * @param horzResolution the horizontal resolution in pixels per inch; not 0.
 * @param vertResolution the vertical resolution in pixels per inch; not 0.
 * @param flags creation flags: only YFR_NO_COORDINATE_CHECK and
 *   YFR_PACKED_NEIGHBORS are kept (YFR_RELOADABLE is set afterwards with
 *   YObjectSetFlags).
 * @param[out] phRecord receives the new record (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phRecord, -10 "Invalid argument" when a size or
 *   resolution is 0, -4 when memory runs out. */
Y_API YResult YFRecordCreate(YBoolean isPalm, YUInt16 width, YUInt16 height, YUInt16 horzResolution,
                             YUInt16 vertResolution, YUInt32 flags, HYFRecord* phRecord) Y_NOEXCEPT;
/** The Clone slot of the record type (YObjectClone calls it): brings every
 * minutiae set of the source up to date (decoding deferred sets in the source
 * itself), then makes a new record with the same header, sets, singular
 * points, possible positions and grid.
 * @param[in,out] hObject the record to copy; not NULL.
 * @param[out] phClonedObject receives the copy (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hObject or phClonedObject, -4 when memory runs
 *   out, or the code of a deferred set's decoding (-29) when it fails, -10 "The
 *   object is not of the expected type" for an hObject that is not a finger or
 *   palm record. */
Y_API YResult YFRecordClone(HYObject hObject, HYObject* phClonedObject) Y_NOEXCEPT;
/** The dispose procedure of the record type, which the last YObjectUnref runs:
 * detaches the six minutiae sets (a set still referenced elsewhere lives on
 * without an owner) and frees the lists and the grid; a program has no need to
 * call it.
 * @param[in,out] hObject the record; not NULL.
 * @return 0, or -11 for a NULL hObject, or the code of the first set whose
 *   detaching fails, -10 "The object is not of the expected type" for an
 *   hObject that is not a finger or palm record. */
Y_API YResult YFRecordDispose(HYObject hObject) Y_NOEXCEPT;
/** Brings the six minutiae sets up to date in order: decodes a set whose
 * unpacking was deferred and converts each neighbour table to the record's
 * ridge-counts type.
 * @param[in,out] hRecord the record; not NULL.
 * @return 0, or -11 for a NULL hRecord, -4 when memory runs out, or the code
 *   of the first set that fails (a deferred set's decoding: -29), -10 "The
 *   object is not of the expected type" for an hRecord that is not a finger or
 *   palm record. */
Y_API YResult YFRecordUpdateSubRecords(HYFRecord hRecord) Y_NOEXCEPT;

/** Gives the width in pixels of the image the record was taken from (fixed at
 * creation or by loading).
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetWidth(HYFRecord hRecord, YUInt16* pValue) Y_NOEXCEPT;
/** Gives the height in pixels of the image the record was taken from.
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetHeight(HYFRecord hRecord, YUInt16* pValue) Y_NOEXCEPT;
/** Gives the horizontal resolution of the record's image in pixels per inch.
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetHorzResolution(HYFRecord hRecord, YUInt16* pValue) Y_NOEXCEPT;
/** Gives the vertical resolution of the record's image in pixels per inch.
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetVertResolution(HYFRecord hRecord, YUInt16* pValue) Y_NOEXCEPT;
/** Gives the record's finger or palm position.
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetPosition(HYFRecord hRecord, YFPosition* pValue) Y_NOEXCEPT;
/** Changes the record's finger or palm position.
 * @param[in,out] hRecord the record; not NULL.
 * @param value the new value: a single finger (0..10) or palm area (20..36)
 *   that matches the record's impression type
 *   (YFPositionMatchesImpressionType).
 * @return 0, or -11 for a NULL hRecord, -16 "value is an invalid enum value"
 *   for any other position (finger groups, 11..15 and the unknown-finger
 *   values included), -10 "The object is not of the expected type" for an
 *   hRecord that is not a finger or palm record. */
Y_API YResult YFRecordSetPosition(HYFRecord hRecord, YFPosition value) Y_NOEXCEPT;
/** Gives the record's impression type.
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetImpressionType(HYFRecord hRecord, YFImpressionType* pValue) Y_NOEXCEPT;
/** Changes the record's impression type.
 * @param[in,out] hRecord the record; not NULL.
 * @param value the new value: a finger type (0..9, 20..29) or palm type
 *   (10..15, 28, 29); when the record's position does not fit it, an empty
 *   record (no minutia in the main set, no singular point, no possible
 *   position) takes Unknown or UnknownPalm, and every possible position must
 *   fit it; the current value always succeeds.
 * @return 0, or -11 for a NULL hRecord, -16 "value is an invalid enum value"
 *   for any other type, for a record with contents whose position does not
 *   fit, or for a possible position that does not fit, -10 "The object is not
 *   of the expected type" for an hRecord that is not a finger or palm
 *   record. */
Y_API YResult YFRecordSetImpressionType(HYFRecord hRecord, YFImpressionType value) Y_NOEXCEPT;
/** Gives the record's ridge pattern class.
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetPatternClass(HYFRecord hRecord, YFPatternClass* pValue) Y_NOEXCEPT;
/** Changes the record's ridge pattern class.
 * @param[in,out] hRecord the record; not NULL.
 * @param value the new value: 0..12 or Amputation (15) in a finger record,
 *   only Unknown (0) in a palm record.
 * @return 0, or -11 for a NULL hRecord, -16 "value is an invalid enum value"
 *   for any other class, -10 "The object is not of the expected type" for an
 *   hRecord that is not a finger or palm record. */
Y_API YResult YFRecordSetPatternClass(HYFRecord hRecord, YFPatternClass value) Y_NOEXCEPT;
/** Gives the record's quality (0..100, 254 unknown, 255 failed or not set).
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetQuality(HYFRecord hRecord, YUInt8* pValue) Y_NOEXCEPT;
/** Changes the record's quality (0..100, 254 unknown, 255 failed or not set).
 * @param[in,out] hRecord the record; not NULL.
 * @param value the new value: any byte.
 * @return 0, or -11 for a NULL hRecord, -10 "The object is not of the expected
 *   type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordSetQuality(HYFRecord hRecord, YUInt8 value) Y_NOEXCEPT;
/** Gives the record's G value (255 when not set).
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetG(HYFRecord hRecord, YUInt8* pValue) Y_NOEXCEPT;
/** Changes the record's G value (255 when not set).
 * @param[in,out] hRecord the record; not NULL.
 * @param value the new value: any byte.
 * @return 0, or -11 for a NULL hRecord, -10 "The object is not of the expected
 *   type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordSetG(HYFRecord hRecord, YUInt8 value) Y_NOEXCEPT;
/** Gives the record's CBEFF product type, whose high byte decides which
 * additional minutiae sets it may hold (0x1xx: Inverted, NotFiltered and Light
 * ones; 0x2xx: Inverted only; others none).
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetCbeffProductType(HYFRecord hRecord, YUInt16* pValue) Y_NOEXCEPT;
/** Changes the record's CBEFF product type, whose high byte decides which
 * additional minutiae sets it may hold (0x1xx: Inverted, NotFiltered and Light
 * ones; 0x2xx: Inverted only; others none).
 * @param[in,out] hRecord the record; not NULL.
 * @param value the new value: any value; additional sets the new type does not
 *   allow are emptied and marked absent.
 * @return 0, or -11 for a NULL hRecord, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hRecord that is not a finger or
 *   palm record. */
Y_API YResult YFRecordSetCbeffProductType(HYFRecord hRecord, YUInt16 value) Y_NOEXCEPT;
/** Gives the kind of neighbour table every minutiae set of the record keeps.
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetRidgeCountsType(HYFRecord hRecord, YFRidgeCountsType* pValue) Y_NOEXCEPT;
/** Changes the kind of neighbour table every minutiae set of the record keeps.
 * @param[in,out] hRecord the record; not NULL.
 * @param value the new value: None, FourNeighbors, EightNeighbors,
 *   FourNeighborsWithIndexes, EightNeighborsWithIndexes or Unspecified; the
 *   sets' tables are converted at once (under YFR_PACKED_NEIGHBORS on their
 *   next update).
 * @return 0, or -11 for a NULL hRecord, -16 "value is an invalid enum value"
 *   for any other value, -4 when memory runs out, or the code of a set's
 *   update (a deferred set's decoding: -29); the value stays stored when
 *   the update fails, -10 "The object is not of the expected type" for an
 *   hRecord that is not a finger or palm record. */
Y_API YResult YFRecordSetRidgeCountsType(HYFRecord hRecord, YFRidgeCountsType value) Y_NOEXCEPT;
/** Gives which optional minutia fields of the record are meaningful
 * (YFMinutiaFormat flags: quality, curvature, G).
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetMinutiaFormat(HYFRecord hRecord, YFMinutiaFormat* pValue) Y_NOEXCEPT;
/** Changes which optional minutia fields of the record are meaningful
 * (YFMinutiaFormat flags: quality, curvature, G).
 * @param[in,out] hRecord the record; not NULL.
 * @param value the new value: 0..7; for each flag cleared, that field of every
 *   minutia of the six sets is reset (quality 0, curvature and G 255).
 * @return 0, or -11 for a NULL hRecord, -16 "value is an invalid enum value"
 *   for a value above 7 (unsigned), -10 "The object is not of the expected
 *   type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordSetMinutiaFormat(HYFRecord hRecord, YFMinutiaFormat value) Y_NOEXCEPT;

/** Gives the width in blocks of the record's block-orientation grid (0..128).
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives the width; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetBoWidth(HYFRecord hRecord, YInt32* pValue) Y_NOEXCEPT;
/** Gives the height in blocks of the record's block-orientation grid (0..128).
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives the height; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetBoHeight(HYFRecord hRecord, YInt32* pValue) Y_NOEXCEPT;
/** Resizes the block-orientation grid, keeping the bytes it holds; cells it
 * gains read as undefined blocks (255).
 * @param[in,out] hRecord the record; not NULL.
 * @param boWidth the new width in blocks, 0..128.
 * @param boHeight the new height in blocks, 0..128.
 * @return 0, or -11 for a NULL hRecord, -12 for a boWidth or boHeight below 0
 *   ("boWidth is less than zero") or above 128 ("boWidth is out of range"), -4
 *   when memory runs out, -10 "The object is not of the expected type" for an
 *   hRecord that is not a finger or palm record. */
Y_API YResult YFRecordSetBoSize(HYFRecord hRecord, YInt32 boWidth, YInt32 boHeight) Y_NOEXCEPT;
/** Lends the record's own grid bytes, boWidth x boHeight of them row after row,
 * for reading and writing in place; the pointer stays valid until the grid is
 * resized or the record freed.
 * @param[in] hRecord the record; not NULL.
 * @param[out] parValue receives the pointer (NULL for a grid never allocated);
 *   not NULL.
 * @return 0, or -11 for a NULL hRecord or parValue, -10 "The object is not of
 *   the expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetBlockOrientationsPtr(HYFRecord hRecord, YUInt8** parValue) Y_NOEXCEPT;
/** Resizes the grid to boWidth x boHeight blocks and copies that many bytes
 * into it from the caller's array.
 * @param[in,out] hRecord the record; not NULL.
 * @param boWidth the new width in blocks, 0..128.
 * @param boHeight the new height in blocks, 0..128.
 * @param[in] arValue the grid bytes, row after row; NULL only when valueLength
 *   is 0.
 * @param valueLength the bytes arValue holds; at least boWidth x boHeight
 *   unless that is 0.
 * @return 0, or -11 for a NULL hRecord, -11 for a NULL arValue with a
 *   valueLength other than 0, the codes of YFRecordSetBoSize, -10 "valueLength
 *   is less than boWidth times boHeight" (the grid is resized already), -10
 *   "The object is not of the expected type" for an hRecord that is not a
 *   finger or palm record. */
Y_API YResult YFRecordSetBlockOrientations(HYFRecord hRecord, YInt32 boWidth, YInt32 boHeight,
                                           const YUInt8* arValue, YInt32 valueLength) Y_NOEXCEPT;
/** Copies the caller's bytes into the grid at its present size.
 * @param[in,out] hRecord the record; not NULL.
 * @param[in] arValue the grid bytes, row after row; NULL only when valueLength
 *   is 0.
 * @param valueLength the bytes arValue holds; at least boWidth x boHeight.
 * @return 0, or -11 for a NULL hRecord, -11 for a NULL arValue with a
 *   valueLength other than 0, -10 "valueLength is insufficient" for fewer
 *   bytes than the grid holds, -10 "The object is not of the expected type" for
 *   an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordFillBlockOrientations(HYFRecord hRecord, const YUInt8* arValue, YInt32 valueLength) Y_NOEXCEPT;

/** Gives the number of cores the record holds.
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetCoreCount(HYFRecord hRecord, YInt32* pValue) Y_NOEXCEPT;
/** Copies out one core of the record.
 * @param[in] hRecord the record; not NULL.
 * @param index the core's index, 0 to the count less 1.
 * @param[out] pValue receives the core; not NULL.
 * @return 0, or -11 for a NULL hRecord, -12 for an index below 0 ("index is
 *   less than zero") or at or past the count ("index is greater than or equal
 *   to YList count"), -11 for a NULL pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetCore(HYFRecord hRecord, YInt32 index, YFCore* pValue) Y_NOEXCEPT;
/** Replaces one core of the record after checking it: its X and Y within the
 * record's bounds (0..2047 in a finger record, 0..16383 in a palm record) and,
 * unless the record has YFR_NO_COORDINATE_CHECK, inside the image, its Angle
 * -1..255.
 * @param[in,out] hRecord the record; not NULL.
 * @param index the core's index, 0 to the count less 1.
 * @param[in] pValue the new core; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "Value pValue points to
 *   is invalid" for a core that fails the check, -12 for an index below 0
 *   ("index is less than zero") or at or past the count ("index is greater
 *   than or equal to YList count"), -10 "The object is not of the expected
 *   type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordSetCore(HYFRecord hRecord, YInt32 index, const YFCore* pValue) Y_NOEXCEPT;
/** Copies the record's cores into the caller's array, or only counts them.
 * @param[in] hRecord the record; not NULL.
 * @param[out] arValues receives the cores in order; NULL only counts them.
 * @param valuesLength the number of cores arValues holds; not negative.
 * @return the number of cores (0 or more), or -11 for a NULL hRecord, -12
 *   "valuesLength is less than zero", -10 "valuesLength is insufficient" for
 *   an array shorter than the count, -10 "The object is not of the expected
 *   type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetCores(HYFRecord hRecord, YFCore* arValues, YInt32 valuesLength) Y_NOEXCEPT;
/** Gives the number of cores the record's list has room for before it grows.
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives the capacity; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetCoreCapacity(HYFRecord hRecord, YInt32* pValue) Y_NOEXCEPT;
/** Makes room in the record's list for a number of cores, or gives spare room
 * back.
 * @param[in,out] hRecord the record; not NULL.
 * @param value the new capacity; not below the count.
 * @return 0, or -11 for a NULL hRecord, -12 for a negative value ("value is
 *   less than zero") or one below the count ("value is less than YList
 *   count"), -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordSetCoreCapacity(HYFRecord hRecord, YInt32 value) Y_NOEXCEPT;
/** Inserts a core into the record at an index after checking it: its X and Y
 * within the record's bounds (0..2047 in a finger record, 0..16383 in a palm
 * record) and, unless the record has YFR_NO_COORDINATE_CHECK, inside the
 * image, its Angle -1..255. A finger record holds at most 15, a palm record
 * 255.
 * @param[in,out] hRecord the record; not NULL.
 * @param index where it goes, 0 to the count.
 * @param[in] pValue the core; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "Value pValue points to
 *   is invalid" for a core that fails the check, -7 "Attempted to execute
 *   operation that is not valid for the object" for a full list, -12 for an
 *   index below 0 ("index is less than zero") or past the count ("index is
 *   greater than YList count"), -4 when memory runs out, -10 "The object is not
 *   of the expected type" for an hRecord that is not a finger or palm
 *   record. */
Y_API YResult YFRecordInsertCore(HYFRecord hRecord, YInt32 index, const YFCore* pValue) Y_NOEXCEPT;
/** Appends a core to the record, checked as by YFRecordInsertCore.
 * @param[in,out] hRecord the record; not NULL.
 * @param[in] pValue the core; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "Value pValue points to
 *   is invalid" for a core that fails the check, -7 "Attempted to execute
 *   operation that is not valid for the object" for a full list (15 in a finger
 *   record, 255 in a palm record), -4 when memory runs out, -10 "The object is
 *   not of the expected type" for an hRecord that is not a finger or palm
 *   record. */
Y_API YResult YFRecordAddCore(HYFRecord hRecord, const YFCore* pValue) Y_NOEXCEPT;
/** Removes one core from the record; the later ones move up.
 * @param[in,out] hRecord the record; not NULL.
 * @param index the core's index, 0 to the count less 1.
 * @return 0, or -11 for a NULL hRecord, -12 for an index below 0 ("index is
 *   less than zero") or at or past the count ("index is greater than or equal
 *   to YList count"), -10 "The object is not of the expected type" for an
 *   hRecord that is not a finger or palm record. */
Y_API YResult YFRecordRemoveCoreAt(HYFRecord hRecord, YInt32 index) Y_NOEXCEPT;
/** Removes every core from the record.
 * @param[in,out] hRecord the record; not NULL.
 * @return 0, or -11 for a NULL hRecord, -10 "The object is not of the expected
 *   type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordClearCores(HYFRecord hRecord) Y_NOEXCEPT;
/** Gives the number of deltas the record holds.
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetDeltaCount(HYFRecord hRecord, YInt32* pValue) Y_NOEXCEPT;
/** Copies out one delta of the record.
 * @param[in] hRecord the record; not NULL.
 * @param index the delta's index, 0 to the count less 1.
 * @param[out] pValue receives the delta; not NULL.
 * @return 0, or -11 for a NULL hRecord, -12 for an index below 0 ("index is
 *   less than zero") or at or past the count ("index is greater than or equal
 *   to YList count"), -11 for a NULL pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetDelta(HYFRecord hRecord, YInt32 index, YFDelta* pValue) Y_NOEXCEPT;
/** Replaces one delta of the record after checking it: its X and Y within the
 * record's bounds (0..2047 in a finger record, 0..16383 in a palm record) and,
 * unless the record has YFR_NO_COORDINATE_CHECK, inside the image, each of its
 * three angles -1..255.
 * @param[in,out] hRecord the record; not NULL.
 * @param index the delta's index, 0 to the count less 1.
 * @param[in] pValue the new delta; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "Value pValue points to
 *   is invalid" for a delta that fails the check, -12 for an index below 0
 *   ("index is less than zero") or at or past the count ("index is greater
 *   than or equal to YList count"), -10 "The object is not of the expected
 *   type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordSetDelta(HYFRecord hRecord, YInt32 index, const YFDelta* pValue) Y_NOEXCEPT;
/** Copies the record's deltas into the caller's array, or only counts them.
 * @param[in] hRecord the record; not NULL.
 * @param[out] arValues receives the deltas in order; NULL only counts them.
 * @param valuesLength the number of deltas arValues holds; not negative.
 * @return the number of deltas (0 or more), or -11 for a NULL hRecord, -12
 *   "valuesLength is less than zero", -10 "valuesLength is insufficient" for
 *   an array shorter than the count, -10 "The object is not of the expected
 *   type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetDeltas(HYFRecord hRecord, YFDelta* arValues, YInt32 valuesLength) Y_NOEXCEPT;
/** Gives the number of deltas the record's list has room for before it grows.
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives the capacity; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetDeltaCapacity(HYFRecord hRecord, YInt32* pValue) Y_NOEXCEPT;
/** Makes room in the record's list for a number of deltas, or gives spare room
 * back.
 * @param[in,out] hRecord the record; not NULL.
 * @param value the new capacity; not below the count.
 * @return 0, or -11 for a NULL hRecord, -12 for a negative value ("value is
 *   less than zero") or one below the count ("value is less than YList
 *   count"), -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordSetDeltaCapacity(HYFRecord hRecord, YInt32 value) Y_NOEXCEPT;
/** Inserts a delta into the record at an index after checking it: its X and Y
 * within the record's bounds (0..2047 in a finger record, 0..16383 in a palm
 * record) and, unless the record has YFR_NO_COORDINATE_CHECK, inside the
 * image, each of its three angles -1..255. A finger record holds at most 15, a
 * palm record 255.
 * @param[in,out] hRecord the record; not NULL.
 * @param index where it goes, 0 to the count.
 * @param[in] pValue the delta; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "Value pValue points to
 *   is invalid" for a delta that fails the check, -7 "Attempted to execute
 *   operation that is not valid for the object" for a full list, -12 for an
 *   index below 0 ("index is less than zero") or past the count ("index is
 *   greater than YList count"), -4 when memory runs out, -10 "The object is not
 *   of the expected type" for an hRecord that is not a finger or palm
 *   record. */
Y_API YResult YFRecordInsertDelta(HYFRecord hRecord, YInt32 index, const YFDelta* pValue) Y_NOEXCEPT;
/** Appends a delta to the record, checked as by YFRecordInsertDelta.
 * @param[in,out] hRecord the record; not NULL.
 * @param[in] pValue the delta; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "Value pValue points to
 *   is invalid" for a delta that fails the check, -7 "Attempted to execute
 *   operation that is not valid for the object" for a full list (15 in a finger
 *   record, 255 in a palm record), -4 when memory runs out, -10 "The object is
 *   not of the expected type" for an hRecord that is not a finger or palm
 *   record. */
Y_API YResult YFRecordAddDelta(HYFRecord hRecord, const YFDelta* pValue) Y_NOEXCEPT;
/** Removes one delta from the record; the later ones move up.
 * @param[in,out] hRecord the record; not NULL.
 * @param index the delta's index, 0 to the count less 1.
 * @return 0, or -11 for a NULL hRecord, -12 for an index below 0 ("index is
 *   less than zero") or at or past the count ("index is greater than or equal
 *   to YList count"), -10 "The object is not of the expected type" for an
 *   hRecord that is not a finger or palm record. */
Y_API YResult YFRecordRemoveDeltaAt(HYFRecord hRecord, YInt32 index) Y_NOEXCEPT;
/** Removes every delta from the record.
 * @param[in,out] hRecord the record; not NULL.
 * @return 0, or -11 for a NULL hRecord, -10 "The object is not of the expected
 *   type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordClearDeltas(HYFRecord hRecord) Y_NOEXCEPT;
/** Gives the number of double cores the record holds.
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetDoubleCoreCount(HYFRecord hRecord, YInt32* pValue) Y_NOEXCEPT;
/** Copies out one double core of the record.
 * @param[in] hRecord the record; not NULL.
 * @param index the double core's index, 0 to the count less 1.
 * @param[out] pValue receives the double core; not NULL.
 * @return 0, or -11 for a NULL hRecord, -12 for an index below 0 ("index is
 *   less than zero") or at or past the count ("index is greater than or equal
 *   to YList count"), -11 for a NULL pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetDoubleCore(HYFRecord hRecord, YInt32 index, YFDoubleCore* pValue) Y_NOEXCEPT;
/** Replaces one double core of the record after checking it: its X and Y within
 * the record's bounds (0..2047 in a finger record, 0..16383 in a palm record)
 * and, unless the record has YFR_NO_COORDINATE_CHECK, inside the image.
 * @param[in,out] hRecord the record; not NULL.
 * @param index the double core's index, 0 to the count less 1.
 * @param[in] pValue the new double core; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "Value pValue points to
 *   is invalid" for a double core that fails the check, -12 for an index below
 *   0 ("index is less than zero") or at or past the count ("index is greater
 *   than or equal to YList count"), -10 "The object is not of the expected
 *   type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordSetDoubleCore(HYFRecord hRecord, YInt32 index, const YFDoubleCore* pValue) Y_NOEXCEPT;
/** Copies the record's double cores into the caller's array, or only counts
 * them.
 * @param[in] hRecord the record; not NULL.
 * @param[out] arValues receives the double cores in order; NULL only counts
 *   them.
 * @param valuesLength the number of double cores arValues holds; not negative.
 * @return the number of double cores (0 or more), or -11 for a NULL hRecord,
 *   -12 "valuesLength is less than zero", -10 "valuesLength is insufficient"
 *   for an array shorter than the count, -10 "The object is not of the expected
 *   type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetDoubleCores(HYFRecord hRecord, YFDoubleCore* arValues, YInt32 valuesLength) Y_NOEXCEPT;
/** Gives the number of double cores the record's list has room for before it
 * grows.
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives the capacity; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetDoubleCoreCapacity(HYFRecord hRecord, YInt32* pValue) Y_NOEXCEPT;
/** Makes room in the record's list for a number of double cores, or gives spare
 * room back.
 * @param[in,out] hRecord the record; not NULL.
 * @param value the new capacity; not below the count.
 * @return 0, or -11 for a NULL hRecord, -12 for a negative value ("value is
 *   less than zero") or one below the count ("value is less than YList
 *   count"), -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordSetDoubleCoreCapacity(HYFRecord hRecord, YInt32 value) Y_NOEXCEPT;
/** Inserts a double core into the record at an index after checking it: its X
 * and Y within the record's bounds (0..2047 in a finger record, 0..16383 in a
 * palm record) and, unless the record has YFR_NO_COORDINATE_CHECK, inside the
 * image. A finger record holds at most 15, a palm record 255.
 * @param[in,out] hRecord the record; not NULL.
 * @param index where it goes, 0 to the count.
 * @param[in] pValue the double core; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "Value pValue points to
 *   is invalid" for a double core that fails the check, -7 "Attempted to
 *   execute operation that is not valid for the object" for a full list, -12
 *   for an index below 0 ("index is less than zero") or past the count ("index
 *   is greater than YList count"), -4 when memory runs out, -10 "The object is
 *   not of the expected type" for an hRecord that is not a finger or palm
 *   record. */
Y_API YResult YFRecordInsertDoubleCore(HYFRecord hRecord, YInt32 index, const YFDoubleCore* pValue) Y_NOEXCEPT;
/** Appends a double core to the record, checked as by YFRecordInsertDoubleCore.
 * @param[in,out] hRecord the record; not NULL.
 * @param[in] pValue the double core; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "Value pValue points to
 *   is invalid" for a double core that fails the check, -7 "Attempted to
 *   execute operation that is not valid for the object" for a full list (15 in
 *   a finger record, 255 in a palm record), -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hRecord that is not a finger or
 *   palm record. */
Y_API YResult YFRecordAddDoubleCore(HYFRecord hRecord, const YFDoubleCore* pValue) Y_NOEXCEPT;
/** Removes one double core from the record; the later ones move up.
 * @param[in,out] hRecord the record; not NULL.
 * @param index the double core's index, 0 to the count less 1.
 * @return 0, or -11 for a NULL hRecord, -12 for an index below 0 ("index is
 *   less than zero") or at or past the count ("index is greater than or equal
 *   to YList count"), -10 "The object is not of the expected type" for an
 *   hRecord that is not a finger or palm record. */
Y_API YResult YFRecordRemoveDoubleCoreAt(HYFRecord hRecord, YInt32 index) Y_NOEXCEPT;
/** Removes every double core from the record.
 * @param[in,out] hRecord the record; not NULL.
 * @return 0, or -11 for a NULL hRecord, -10 "The object is not of the expected
 *   type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordClearDoubleCores(HYFRecord hRecord) Y_NOEXCEPT;
/** Gives the number of possible positions the record lists: the fingers or palm
 * areas it may be of.
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetPossiblePositionCount(HYFRecord hRecord, YInt32* pValue) Y_NOEXCEPT;
/** Gives one of the record's possible positions.
 * @param[in] hRecord the record; not NULL.
 * @param index the position's index, 0 to the count less 1.
 * @param[out] pValue receives the position; not NULL.
 * @return 0, or -11 for a NULL hRecord, -12 for an index below 0 ("index is
 *   less than zero") or at or past the count ("index is greater than or equal
 *   to YList count"), -11 for a NULL pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetPossiblePosition(HYFRecord hRecord, YInt32 index, YFPosition* pValue) Y_NOEXCEPT;
/** Replaces one of the record's possible positions.
 * @param[in,out] hRecord the record; not NULL.
 * @param index the position's index, 0 to the count less 1.
 * @param value the new position: a single finger (0..10) or palm area (20..36)
 *   that matches the record's impression type.
 * @return 0, or -11 for a NULL hRecord, -16 "value is an invalid enum value"
 *   for any other position, -12 for an index below 0 ("index is less than
 *   zero") or at or past the count ("index is greater than or equal to YList
 *   count"), -10 "The object is not of the expected type" for an hRecord that
 *   is not a finger or palm record. */
Y_API YResult YFRecordSetPossiblePosition(HYFRecord hRecord, YInt32 index, YFPosition value) Y_NOEXCEPT;
/** Copies the record's possible positions into the caller's array, or only
 * counts them.
 * @param[in] hRecord the record; not NULL.
 * @param[out] arValues receives the positions in order; NULL only counts them.
 * @param valuesLength the number of positions arValues holds; not negative.
 * @return the number of possible positions (0 or more), or -11 for a NULL
 *   hRecord, -12 "valuesLength is less than zero", -10 "valuesLength is
 *   insufficient" for an array shorter than the count, -10 "The object is not
 *   of the expected type" for an hRecord that is not a finger or palm
 *   record. */
Y_API YResult YFRecordGetPossiblePositions(HYFRecord hRecord, YFPosition* arValues, YInt32 valuesLength) Y_NOEXCEPT;
/** Inserts a possible position into the record's list at an index; the list
 * holds at most 255.
 * @param[in,out] hRecord the record; not NULL.
 * @param index where it goes, 0 to the count.
 * @param value the position: a single finger (0..10) or palm area (20..36)
 *   that matches the record's impression type.
 * @return 0, or -11 for a NULL hRecord, -16 "value is an invalid enum value"
 *   for any other position, -7 "Attempted to execute operation that is not
 *   valid for the object" for a full list, -12 for an index below 0 ("index is
 *   less than zero") or past the count ("index is greater than YList count"),
 *   -4 when memory runs out, -10 "The object is not of the expected type" for
 *   an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordInsertPossiblePosition(HYFRecord hRecord, YInt32 index, YFPosition value) Y_NOEXCEPT;
/** Appends a possible position to the record's list, checked as by
 * YFRecordInsertPossiblePosition.
 * @param[in,out] hRecord the record; not NULL.
 * @param value the position: a single finger (0..10) or palm area (20..36)
 *   that matches the record's impression type.
 * @return 0, or -11 for a NULL hRecord, -16 "value is an invalid enum value"
 *   for any other position, -7 "Attempted to execute operation that is not
 *   valid for the object" for a full list of 255, -4 when memory runs out, -10
 *   "The object is not of the expected type" for an hRecord that is not a
 *   finger or palm record. */
Y_API YResult YFRecordAddPossiblePosition(HYFRecord hRecord, YFPosition value) Y_NOEXCEPT;
/** Removes one of the record's possible positions; the later ones move up.
 * @param[in,out] hRecord the record; not NULL.
 * @param index the position's index, 0 to the count less 1.
 * @return 0, or -11 for a NULL hRecord, -12 for an index below 0 ("index is
 *   less than zero") or at or past the count ("index is greater than or equal
 *   to YList count"), -10 "The object is not of the expected type" for an
 *   hRecord that is not a finger or palm record. */
Y_API YResult YFRecordRemovePossiblePositionAt(HYFRecord hRecord, YInt32 index) Y_NOEXCEPT;
/** Removes every possible position from the record.
 * @param[in,out] hRecord the record; not NULL.
 * @return 0, or -11 for a NULL hRecord, -10 "The object is not of the expected
 *   type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordClearPossiblePositions(HYFRecord hRecord) Y_NOEXCEPT;

/** Gives the number of minutiae in the record's main minutiae set.
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetMinutiaCount(HYFRecord hRecord, YInt32* pValue) Y_NOEXCEPT;
/** Copies out one minutia of the record's main minutiae set.
 * @param[in] hRecord the record; not NULL.
 * @param index the minutia's index, 0 to the count less 1.
 * @param[out] pValue receives the minutia; not NULL.
 * @return 0, or -11 for a NULL hRecord, -12 for an index below 0 ("index is
 *   less than zero") or at or past the count ("index is greater than or equal
 *   to YList count"), -11 for a NULL pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetMinutia(HYFRecord hRecord, YInt32 index, YFMinutia* pValue) Y_NOEXCEPT;
/** Replaces one minutia of the record's main minutiae set after checking it:
 * its X and Y within the record's bounds (0..2047 in a finger record, 0..16383
 * in a palm record) and, unless the record has YFR_NO_COORDINATE_CHECK, inside
 * the image; its Type 0..3; its Quality 0..100. Fields the record's minutia
 * format does not keep are stored as quality 0, curvature and G 255. A changed
 * position or angle rebuilds the neighbour table of a FourNeighbors or
 * EightNeighbors record.
 * @param[in,out] hRecord the record; not NULL.
 * @param index the minutia's index, 0 to the count less 1.
 * @param[in] pValue the new minutia; not NULL.
 * @return 0, or -11 for a NULL hRecord, -11 for a NULL pValue, -10 "Value
 *   pValue points to is invalid" for a minutia that fails the check, -12 for
 *   an index below 0 ("index is less than zero") or at or past the count
 *   ("index is greater than or equal to YList count"), the code of the set's
 *   update when it fails (a deferred set's decoding: -29), -4 when memory runs
 *   out, -10 "The object is not of the expected type" for an hRecord that is
 *   not a finger or palm record. */
Y_API YResult YFRecordSetMinutia(HYFRecord hRecord, YInt32 index, const YFMinutia* pValue) Y_NOEXCEPT;
/** Copies the minutiae of the record's main minutiae set into the caller's
 * array, or only counts them.
 * @param[in] hRecord the record; not NULL.
 * @param[out] arValues receives the minutiae in order; NULL only counts them.
 * @param valuesLength the number of minutiae arValues holds; not negative.
 * @return the number of minutiae (0 or more), or -11 for a NULL hRecord, -12
 *   "valuesLength is less than zero", -10 "valuesLength is insufficient" for
 *   an array shorter than the count, -10 "The object is not of the expected
 *   type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetMinutiae(HYFRecord hRecord, YFMinutia* arValues, YInt32 valuesLength) Y_NOEXCEPT;
/** Gives the number of minutiae the record's main minutiae set has room for
 * before it grows.
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives the capacity; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetMinutiaCapacity(HYFRecord hRecord, YInt32* pValue) Y_NOEXCEPT;
/** Makes room in the record's main minutiae set (and its neighbour table) for a
 * number of minutiae, or gives spare room back.
 * @param[in,out] hRecord the record; not NULL.
 * @param value the new capacity; not below the count.
 * @return 0, or -11 for a NULL hRecord, -12 for a negative value ("value is
 *   less than zero") or one below the count ("value is less than YList
 *   count"), -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordSetMinutiaCapacity(HYFRecord hRecord, YInt32 value) Y_NOEXCEPT;
/** Appends a minutia to the record's main minutiae set, checked as by
 * YFRecordInsertMinutia.
 * @param[in,out] hRecord the record; not NULL.
 * @param[in] pValue the minutia; not NULL.
 * @return 0, or -11 for a NULL hRecord, -11 for a NULL pValue, -10 "Value
 *   pValue points to is invalid" for a minutia that fails the check, -7
 *   "Attempted to execute operation that is not valid for the object" for a
 *   full set (255 in a finger record, 65,535 in a palm record), the code of the
 *   set's update when it fails (a deferred set's decoding: -29), -4 when memory
 *   runs out, -10 "The object is not of the expected type" for an hRecord that
 *   is not a finger or palm record. */
Y_API YResult YFRecordAddMinutia(HYFRecord hRecord, const YFMinutia* pValue) Y_NOEXCEPT;
/** Inserts a minutia into the record's main minutiae set at an index after
 * checking it: its X and Y within the record's bounds (0..2047 in a finger
 * record, 0..16383 in a palm record) and, unless the record has
 * YFR_NO_COORDINATE_CHECK, inside the image; its Type 0..3; its Quality
 * 0..100. Fields the record's minutia format does not keep are stored as
 * quality 0, curvature and G 255. The neighbour indexes that pointed at or
 * past the index move with their minutiae, and a FourNeighbors or
 * EightNeighbors table is rebuilt.
 * @param[in,out] hRecord the record; not NULL.
 * @param index where it goes, 0 to the count.
 * @param[in] pValue the minutia; not NULL.
 * @return 0, or -11 for a NULL hRecord, -11 for a NULL pValue, -10 "Value
 *   pValue points to is invalid" for a minutia that fails the check, -7
 *   "Attempted to execute operation that is not valid for the object" for a
 *   full set (255 in a finger record, 65,535 in a palm record), -12 for an
 *   index below 0 ("index is less than zero") or past the count ("index is
 *   greater than YList count"), the code of the set's update when it fails (a
 *   deferred set's decoding: -29), -4 when memory runs out, -10 "The object is
 *   not of the expected type" for an hRecord that is not a finger or palm
 *   record. */
Y_API YResult YFRecordInsertMinutia(HYFRecord hRecord, YInt32 index, const YFMinutia* pValue) Y_NOEXCEPT;
/** Removes one minutia and its neighbour entry from the record's main minutiae
 * set; the neighbours that named it are dropped and the later indexes move up
 * (a FourNeighbors or EightNeighbors table is rebuilt).
 * @param[in,out] hRecord the record; not NULL.
 * @param index the minutia's index, 0 to the count less 1.
 * @return 0, or -11 for a NULL hRecord, the code of the set's update when it
 *   fails (a deferred set's decoding: -29), -12 for an index below 0 ("index
 *   is less than zero") or at or past the count ("index is greater than or
 *   equal to YList count"), -4 when memory runs out, -10 "The object is not of
 *   the expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordRemoveMinutiaAt(HYFRecord hRecord, YInt32 index) Y_NOEXCEPT;
/** Removes every minutia and neighbour entry from the record's main minutiae
 * set.
 * @param[in,out] hRecord the record; not NULL.
 * @return 0, or -11 for a NULL hRecord, -10 "The object is not of the expected
 *   type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordClearMinutiae(HYFRecord hRecord) Y_NOEXCEPT;
/** Gives the number of neighbour slots of one minutia in the record's main
 * minutiae set, after bringing the set up to date.
 * @param[in] hRecord the record; not NULL.
 * @param minutiaIndex the minutia's index.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -12 for a minutiaIndex
 *   outside the minutiae (the list's messages, "index is less than zero",
 *   "index is greater than or equal to YList count"), the code of the set's
 *   update when it fails (a deferred set's decoding: -29), -10 "The object is
 *   not of the expected type" for an hRecord that is not a finger or palm
 *   record. */
Y_API YResult YFRecordGetMinutiaNeighborCount(HYFRecord hRecord, YInt32 minutiaIndex, YInt32* pValue) Y_NOEXCEPT;
/** Copies out one neighbour slot of a minutia in the record's main minutiae
 * set, after bringing the set up to date: the neighbouring minutia's index (-1
 * for none) and the ridges crossed towards it (255 unknown).
 * @param[in] hRecord the record; not NULL.
 * @param minutiaIndex the minutia's index.
 * @param index the slot's index, 0 to the slot count less 1.
 * @param[out] pValue receives the neighbour; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -12 for a minutiaIndex
 *   outside the minutiae (the list's messages, "index is less than zero",
 *   "index is greater than or equal to YList count"), the code of the set's
 *   update when it fails (a deferred set's decoding: -29), -12 "Argument is out
 *   of range" for a slot index outside the slots, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetMinutiaNeighbor(HYFRecord hRecord, YInt32 minutiaIndex, YInt32 index,
                                         YFMinutiaNeighbor* pValue) Y_NOEXCEPT;
/** Replaces one neighbour slot of a minutia in the record's main minutiae set.
 * Without indexes in its ridge-counts type (None, FourNeighbors,
 * EightNeighbors) only the ridge count may change; an empty slot (-1) keeps
 * ridge count 255, and an Unspecified record takes no empty slot.
 * @param[in,out] hRecord the record; not NULL.
 * @param minutiaIndex the minutia's index.
 * @param index the slot's index, 0 to the slot count less 1.
 * @param[in] pValue the neighbour: an Index -1 to the minutia count less 1;
 *   not NULL.
 * @return 0, or -11 for a NULL hRecord, -11 for a NULL pValue, -12 for a
 *   minutiaIndex outside the minutiae (the list's messages, "index is less than
 *   zero", "index is greater than or equal to YList count"), -12 "index is out
 *   of range" for a slot index outside the slots, -10 "Value pValue points to
 *   is invalid" for an Index outside -1..count-1 (0..count-1 in an
 *   Unspecified record), -7 "Attempted to execute operation that is not valid for the
 *   object" for a changed Index in a table without indexes, -10 "pValue is
 *   invalid" for an empty slot with a ridge count other than 255, the code of
 *   the set's update when it fails (a deferred set's decoding: -29), -10 "The
 *   object is not of the expected type" for an hRecord that is not a finger or
 *   palm record. */
Y_API YResult YFRecordSetMinutiaNeighbor(HYFRecord hRecord, YInt32 minutiaIndex, YInt32 index,
                                         const YFMinutiaNeighbor* pValue) Y_NOEXCEPT;
/** Copies the neighbour slots of one minutia in the record's main minutiae set
 * into the caller's array, or only counts them, after bringing the set up to
 * date.
 * @param[in] hRecord the record; not NULL.
 * @param minutiaIndex the minutia's index.
 * @param[out] arValues receives the slots in order; NULL only counts them.
 * @param valuesLength the number of slots arValues holds.
 * @return the number of slots (0 or more), or -11 for a NULL hRecord, -12 for
 *   a minutiaIndex outside the minutiae (the list's messages, "index is less
 *   than zero", "index is greater than or equal to YList count"), the code of
 *   the set's update when it fails (a deferred set's decoding: -29), -10 for
 *   an array shorter than the slots, -10 "The object is not of the expected
 *   type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordGetMinutiaNeighbors(HYFRecord hRecord, YInt32 minutiaIndex, YFMinutiaNeighbor* arValues,
                                          YInt32 valuesLength) Y_NOEXCEPT;

/** Brings every set up to date, then sorts the main set and each present
 * additional set in an order, carrying each minutia's neighbour entry along
 * and renumbering the neighbour indexes; None changes no order.
 * @param[in,out] hRecord the record; not NULL.
 * @param order None, Matching, or a sort key (CartesianXY, CartesianYX, Angle,
 *   Polar, Quality) with Ascending or Descending.
 * @return 0, or -11 for a NULL hRecord, -10 "Invalid argument" for any other
 *   order, -4 when memory runs out, or the code of the set's update when it
 *   fails (a deferred set's decoding: -29), -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YFRecordSortMinutiae(HYFRecord hRecord, YFMinutiaOrder order) Y_NOEXCEPT;
/** Drops, in the main set and each present additional set, the minutiae of a
 * quality below minimalQuality, lowest quality (then lowest index) first, but
 * never so many that fewer than maximalCount stay; a set may keep more than
 * maximalCount. A record whose minutia format lacks HasQuality is left as it
 * is.
 * @param[in,out] hRecord the record; not NULL.
 * @param minimalQuality the lowest quality kept, 0..100.
 * @param maximalCount the number of minutiae a set keeps at least, 0 to 255 in
 *   a finger record (65,535 in a palm record).
 * @return 0, or -11 for a NULL hRecord, -12 "Argument is out of range" for a
 *   minimalQuality above 100 or a maximalCount outside its range, -4 when
 *   memory runs out, or the code of the set's update when it fails (a deferred
 *   set's decoding: -29), -10 "The object is not of the expected type" for an
 *   hRecord that is not a finger or palm record. */
Y_API YResult YFRecordTruncateMinutiaeByQuality(HYFRecord hRecord, YUInt8 minimalQuality,
                                                YInt32 maximalCount) Y_NOEXCEPT;
/** Cuts the main set and each present additional set to at most maximalCount
 * minutiae, dropping one at a time the minutia farthest from the centre of
 * those still kept.
 * @param[in,out] hRecord the record; not NULL.
 * @param maximalCount the number of minutiae kept, 0 to 255 in a finger record
 *   (65,535 in a palm record).
 * @return 0, or -11 for a NULL hRecord, -12 "Argument is out of range" for a
 *   maximalCount outside its range, -4 when memory runs out, or the code of the
 *   set's update when it fails (a deferred set's decoding: -29), -10 "The
 *   object is not of the expected type" for an hRecord that is not a finger or
 *   palm record. */
Y_API YResult YFRecordTruncateMinutiae(HYFRecord hRecord, YInt32 maximalCount) Y_NOEXCEPT;

/** @} */

/** \addtogroup records
 * @{ */

/** Reads a stored fingerprint or palm record into a new record: version 2 or 3
 * when the bytes begin with the magic "YFR" (the major version in the high
 * nibble of byte 3), version 1 otherwise. The YFR_ load flags drop parts
 * (ridge counts, singular points, the grid, minutia fields, the additional
 * sets) or defer decoding the sets: a deferred record refers to the caller's
 * bytes until every set is brought up to date.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param flags YFR_ load flags, and the creation flags YFR_NO_COORDINATE_CHECK
 *   and YFR_PACKED_NEIGHBORS.
 * @param[out] pSize receives the number of bytes read (0 after a failure);
 *   NULL when not wanted.
 * @param[out] phRecord receives the new record (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phRecord (checked first) or pBuffer, -15 for a
 *   block shorter than its header or its stored size (fewer than 3 bytes;
 *   fewer than 19 with the "YFR" magic), -29 for a malformed block ("Invalid
 *   YFRecord major version" for a major other than 2 and 3; the readers'
 *   messages for the rest), -4 when memory runs out. */
Y_API YResult YFRecordCreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags, YSizeType* pSize,
                                       HYFRecord* phRecord) Y_NOEXCEPT;
/** Tells whether a block holds a stored record that loads, by loading it into a
 * record released at once.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @return 0 when it loads, or -11 for a NULL pBuffer, -15 for a block shorter
 *   than its header or its stored size (fewer than 3 bytes; fewer than 19 with
 *   the "YFR" magic), -29 for a malformed block ("Invalid YFRecord major
 *   version" for a major other than 2 and 3; the readers' messages for the
 *   rest), -4 when memory runs out. */
Y_API YResult YFRecordCheck(const void* pBuffer, YSizeType bufferSize) Y_NOEXCEPT;
/** Tells whether the bytes of a YBuffer hold a stored record that loads, as
 * YFRecordCheck.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @return 0 when it loads, or -11 for a NULL hBuffer, the codes of
 *   YFRecordCheck, -10 "The object is not of the expected type" for an hBuffer
 *   that is not a buffer. */
Y_API YResult YFRecordCheckFromBuffer(HYObject hBuffer) Y_NOEXCEPT;
/** Reads a stored record from the bytes of a YBuffer into a new record, as
 * YFRecordCreateFromMemory; a deferred record refers to the buffer's bytes.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param flags YFR_ load flags, and the creation flags YFR_NO_COORDINATE_CHECK
 *   and YFR_PACKED_NEIGHBORS.
 * @param[out] pSize receives the number of bytes read (0 after a failure);
 *   NULL when not wanted.
 * @param[out] phRecord receives the new record (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hBuffer or phRecord, the codes of
 *   YFRecordCreateFromMemory, -10 "The object is not of the expected type" for
 *   an hBuffer that is not a buffer. */
Y_API YResult YFRecordCreateFromBuffer(HYObject hBuffer, YUInt32 flags, YSizeType* pSize, HYFRecord* phRecord) Y_NOEXCEPT;
/** Reads a stored record into an existing record in place of its contents (the
 * record, its sets and its lists' room are reused), as
 * YFRecordCreateFromMemory reads; a failed load leaves the record empty.
 * @param[in,out] hRecord a record created with YFR_PACKED_NEIGHBORS or given
 *   YFR_RELOADABLE; not NULL.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param flags YFR_ load flags.
 * @param[out] pSize receives the number of bytes read (0 after a failure);
 *   NULL when not wanted.
 * @return 0, or -11 for a NULL hRecord or pBuffer, -7 "Attempted to execute
 *   operation that is not valid for the object" for a record with neither flag
 *   (left unchanged), -15 for a block shorter than its header or its stored
 *   size (fewer than 3 bytes; fewer than 19 with the "YFR" magic), -29 for a
 *   malformed block ("Invalid YFRecord major version" for a major other than 2
 *   and 3; the readers' messages for the rest), -4 when memory runs out, -10
 *   "The object is not of the expected type" for an hRecord that is not a
 *   finger or palm record. */
Y_API YResult YFRecordLoadFromMemory(HYFRecord hRecord, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                     YSizeType* pSize) Y_NOEXCEPT;
/** The GetSize slot of the record type: the number of bytes the record takes
 * stored with the flags' options. Saving checks the record first (a finger or
 * palm impression type, a single-finger or palm position that matches it, the
 * pattern class, the additional sets the CBEFF product type allows), brings
 * its sets up to date, and uses the version that bits 28-31 of the flags give
 * (1, 2 or 3; 0 gives version 2 for a finger record, 3 for a palm record).
 * @param[in,out] hRecord the record; not NULL.
 * @param flags the version in bits 28-31 and the YFR_ save options (YFR_SKIP_
 *   flags, YFR_SAVE_BLOCK_ORIENTATIONS).
 * @param[out] pSize receives the size in bytes; not NULL.
 * @return 0, or -11 for a NULL hRecord or pSize, -10 "Invalid argument" for a
 *   record that fails the check, -10 "flags specifies unknown version" for bits
 *   28-31 above 3, -7 for a palm record in version 1 or 2 ("Can not save
 *   palmprint YFRecord in V2 format"), -10 "Invalid argument" for contents the
 *   version cannot hold (a version-2 record over 65,535 bytes, points outside
 *   the image), -12 "possiblePositionCount is out of range", -4 when memory
 *   runs out, or the code of a set's update (a deferred set's decoding: -29),
 *   -10 "The object is not of the expected type" for an hRecord that is not a
 *   finger or palm record. */
Y_API YResult YFRecordGetSize(HYObject hRecord, YUInt32 flags, YSizeType* pSize) Y_NOEXCEPT;
/** The SaveToMemory slot of the record type: writes the stored form of the
 * record into the caller's buffer. Saving checks the record first (a finger or
 * palm impression type, a single-finger or palm position that matches it, the
 * pattern class, the additional sets the CBEFF product type allows), brings
 * its sets up to date, and uses the version that bits 28-31 of the flags give
 * (1, 2 or 3; 0 gives version 2 for a finger record, 3 for a palm record).
 * @param[in,out] hRecord the record; not NULL.
 * @param[out] pBuffer receives the stored bytes; NULL only when bufferSize is
 *   0.
 * @param bufferSize the bytes pBuffer holds; at least the stored size.
 * @param flags the version in bits 28-31 and the YFR_ save options (YFR_SKIP_
 *   flags, YFR_SAVE_BLOCK_ORIENTATIONS).
 * @param[out] pSize receives the number of bytes written (unchanged after a
 *   failure); not NULL.
 * @return 0, or -11 for a NULL hRecord, pBuffer or pSize, -10 "Invalid
 *   argument" for a record that fails the check, -10 "flags specifies unknown
 *   version" for bits 28-31 above 3, -7 for a palm record in version 1 or 2
 *   ("Can not save palmprint YFRecord in V2 format"), -10 "Invalid argument"
 *   for contents the version cannot hold (a version-2 record over 65,535 bytes,
 *   points outside the image), -12 "possiblePositionCount is out of range", -4
 *   when memory runs out, or the code of a set's update (a deferred set's
 *   decoding: -29), -10 "bufferSize is insufficient" for a buffer smaller than
 *   the stored size, -1 "Operation failed" when the bytes written differ from
 *   the size measured, -10 "The object is not of the expected type" for an
 *   hRecord that is not a finger or palm record. */
Y_API YResult YFRecordSaveToMemory(HYObject hRecord, void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                   YSizeType* pSize) Y_NOEXCEPT;
/** Computes the stored size of a record with these contents without building
 * one.
 * @param version the stored version, 1, 2 or 3; 0 gives 2 for a finger record
 *   and 3 for a palm record.
 * @param isPalm non-zero for a palm record (versions 0 and 3 only).
 * @param subRecordTypes the additional sets present (YFSubRecordTypes flags),
 *   each holding minutiaCount minutiae.
 * @param minutiaFormat the minutia fields kept, 0..7.
 * @param minutiaCount the minutiae per set, 0 to 255 (65,535 for a palm
 *   record).
 * @param ridgeCountsType the kind of neighbour table: 0, 1, 2, 5, 6 or 132.
 * @param coreCount the cores, 0 to 15 (255 for a palm record).
 * @param deltaCount the deltas, 0 to 15 (255 for a palm record).
 * @param doubleCoreCount the double cores, 0 to 15 (255 for a palm record).
 * @param boWidth the grid width in blocks, 0..128; 0 in version 3.
 * @param boHeight the grid height in blocks, 0..128; 0 in version 3.
 * @param possiblePositionCount the possible positions.
 * @param[out] pSize receives the size in bytes; not NULL.
 * @return 0, or -10 "Invalid argument" for a minutiaFormat above 7, -12
 *   "minutiaCount is out of range", -12 "coreCount is out of range" (and
 *   deltaCount, doubleCoreCount), -10 "Invalid argument" for an unknown
 *   ridgeCountsType, -11 "Argument is NULL" for a NULL pSize, -10 "isPalm is
 *   invalid" for a palm record in version 1 or 2, -10 "boWidth is invalid" or
 *   "boHeight is invalid" for a grid in version 3, -10 "version is invalid" for
 *   another version, -12 "Argument is out of range" for a grid side above 128
 *   in versions 1 and 2. */
Y_API YResult YFRecordCalculateSizeEx(YInt32 version, YBoolean isPalm, YFSubRecordTypes subRecordTypes,
                                      YFMinutiaFormat minutiaFormat, YInt32 minutiaCount,
                                      YFRidgeCountsType ridgeCountsType, YInt32 coreCount, YInt32 deltaCount,
                                      YInt32 doubleCoreCount, YInt32 boWidth, YInt32 boHeight,
                                      YInt32 possiblePositionCount, YSizeType* pSize) Y_NOEXCEPT;
/** Computes an upper bound of the stored size of a record with these contents:
 * YFRecordCalculateSizeEx with every additional set present and 255 possible
 * positions.
 * @param version the stored version, 1, 2 or 3; 0 gives 2 for a finger record
 *   and 3 for a palm record.
 * @param isPalm non-zero for a palm record (versions 0 and 3 only).
 * @param minutiaFormat the minutia fields kept, 0..7.
 * @param minutiaCount the minutiae per set, 0 to 255 (65,535 for a palm
 *   record).
 * @param ridgeCountsType the kind of neighbour table: 0, 1, 2, 5, 6 or 132.
 * @param coreCount the cores, 0 to 15 (255 for a palm record).
 * @param deltaCount the deltas, 0 to 15 (255 for a palm record).
 * @param doubleCoreCount the double cores, 0 to 15 (255 for a palm record).
 * @param boWidth the grid width in blocks, 0..128; 0 in version 3.
 * @param boHeight the grid height in blocks, 0..128; 0 in version 3.
 * @param[out] pSize receives the size in bytes; not NULL.
 * @return 0, or the codes of YFRecordCalculateSizeEx: -10 "Invalid argument"
 *   for a minutiaFormat above 7, -12 "minutiaCount is out of range", -12
 *   "coreCount is out of range" (and deltaCount, doubleCoreCount), -10 "Invalid
 *   argument" for an unknown ridgeCountsType, -11 "Argument is NULL" for a NULL
 *   pSize, -10 "isPalm is invalid" for a palm record in version 1 or 2, -10
 *   "boWidth is invalid" or "boHeight is invalid" for a grid in version 3, -10
 *   "version is invalid" for another version, -12 "Argument is out of range"
 *   for a grid side above 128 in versions 1 and 2. */
Y_API YResult YFRecordCalculateSize(YInt32 version, YBoolean isPalm, YFMinutiaFormat minutiaFormat, YInt32 minutiaCount,
                                    YFRidgeCountsType ridgeCountsType, YInt32 coreCount, YInt32 deltaCount,
                                    YInt32 doubleCoreCount, YInt32 boWidth, YInt32 boHeight, YSizeType* pSize) Y_NOEXCEPT;
/** Tells the version of a stored record without reading it: with the magic
 * "YFR", the major and minor version of byte 3 (2 or 3); without it, version
 * 1.0.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pMajor receives the major version; NULL when not wanted.
 * @param[out] pMinor receives the minor version; NULL when not wanted.
 * @return 0, or -11 for a NULL pBuffer, -15 for a block shorter than the
 *   version's header (3 bytes; 7 for version 1; 19, 22 from version 2.1, 32 for
 *   version 3), -29 "Invalid YFRecord major version" for a major other than 2
 *   and 3, -29 "File or stream format is invalid" for a version-1 block whose
 *   first byte is 16 or more. */
Y_API YResult YFRecordGetStoredVersion(const void* pBuffer, YSizeType bufferSize, YUInt8* pMajor,
                                       YUInt8* pMinor) Y_NOEXCEPT;
/** Reads the stored size in bytes from a stored record's header without loading
 * it (a version-1 block stores none: 0).
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first) or pBuffer, -15 for a
 *   block shorter than the version's header (24 bytes from version 2.4), -29
 *   "Invalid YFRecord major version" for a major other than 2 and 3, -29 "File
 *   or stream format is invalid" for a version-1 block whose first byte is 16
 *   or more. */
Y_API YResult YFRecordGetSizeFromMemory(const void* pBuffer, YSizeType bufferSize, YSizeType* pValue) Y_NOEXCEPT;
/** Reads the stored size in bytes from the header of the stored record in a
 * YBuffer, as YFRecordGetSizeFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YFRecordGetSizeFromMemory, -10 "The object is not of the expected type" for
 *   an hBuffer that is not a buffer. */
Y_API YResult YFRecordGetSizeFromBuffer(HYObject hBuffer, YSizeType* pValue) Y_NOEXCEPT;
/** Reads the image width from a stored record's header without loading it (a
 * version-1 block stores none: 1).
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first) or pBuffer, -15 for a
 *   block shorter than the version's header (24 bytes from version 2.4), -29
 *   "Invalid YFRecord major version" for a major other than 2 and 3, -29 "File
 *   or stream format is invalid" for a version-1 block whose first byte is 16
 *   or more. */
Y_API YResult YFRecordGetWidthFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt16* pValue) Y_NOEXCEPT;
/** Reads the image width from the header of the stored record in a YBuffer, as
 * YFRecordGetWidthFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YFRecordGetWidthFromMemory, -10 "The object is not of the expected type"
 *   for an hBuffer that is not a buffer. */
Y_API YResult YFRecordGetWidthFromBuffer(HYObject hBuffer, YUInt16* pValue) Y_NOEXCEPT;
/** Reads the image height from a stored record's header without loading it (a
 * version-1 block stores none: 1).
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first) or pBuffer, -15 for a
 *   block shorter than the version's header (24 bytes from version 2.4), -29
 *   "Invalid YFRecord major version" for a major other than 2 and 3, -29 "File
 *   or stream format is invalid" for a version-1 block whose first byte is 16
 *   or more. */
Y_API YResult YFRecordGetHeightFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt16* pValue) Y_NOEXCEPT;
/** Reads the image height from the header of the stored record in a YBuffer, as
 * YFRecordGetHeightFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YFRecordGetHeightFromMemory, -10 "The object is not of the expected type"
 *   for an hBuffer that is not a buffer. */
Y_API YResult YFRecordGetHeightFromBuffer(HYObject hBuffer, YUInt16* pValue) Y_NOEXCEPT;
/** Reads the horizontal resolution from a stored record's header without
 * loading it (a version-1 block stores none: 500).
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first) or pBuffer, -15 for a
 *   block shorter than the version's header (24 bytes from version 2.4), -29
 *   "Invalid YFRecord major version" for a major other than 2 and 3, -29 "File
 *   or stream format is invalid" for a version-1 block whose first byte is 16
 *   or more. */
Y_API YResult YFRecordGetHorzResolutionFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt16* pValue) Y_NOEXCEPT;
/** Reads the horizontal resolution from the header of the stored record in a
 * YBuffer, as YFRecordGetHorzResolutionFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YFRecordGetHorzResolutionFromMemory, -10 "The object is not of the expected
 *   type" for an hBuffer that is not a buffer. */
Y_API YResult YFRecordGetHorzResolutionFromBuffer(HYObject hBuffer, YUInt16* pValue) Y_NOEXCEPT;
/** Reads the vertical resolution from a stored record's header without loading
 * it (a version-1 block stores none: 500).
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first) or pBuffer, -15 for a
 *   block shorter than the version's header (24 bytes from version 2.4), -29
 *   "Invalid YFRecord major version" for a major other than 2 and 3, -29 "File
 *   or stream format is invalid" for a version-1 block whose first byte is 16
 *   or more. */
Y_API YResult YFRecordGetVertResolutionFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt16* pValue) Y_NOEXCEPT;
/** Reads the vertical resolution from the header of the stored record in a
 * YBuffer, as YFRecordGetVertResolutionFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YFRecordGetVertResolutionFromMemory, -10 "The object is not of the expected
 *   type" for an hBuffer that is not a buffer. */
Y_API YResult YFRecordGetVertResolutionFromBuffer(HYObject hBuffer, YUInt16* pValue) Y_NOEXCEPT;
/** Reads the position from a stored record's header without loading it (a
 * version-1 block stores none: 0).
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first) or pBuffer, -15 for a
 *   block shorter than the version's header (24 bytes from version 2.4), -29
 *   "Invalid YFRecord major version" for a major other than 2 and 3, -29 "File
 *   or stream format is invalid" for a version-1 block whose first byte is 16
 *   or more. */
Y_API YResult YFRecordGetPositionFromMemory(const void* pBuffer, YSizeType bufferSize, YFPosition* pValue) Y_NOEXCEPT;
/** Reads the position from the header of the stored record in a YBuffer, as
 * YFRecordGetPositionFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YFRecordGetPositionFromMemory, -10 "The object is not of the expected type"
 *   for an hBuffer that is not a buffer. */
Y_API YResult YFRecordGetPositionFromBuffer(HYObject hBuffer, YFPosition* pValue) Y_NOEXCEPT;
/** Reads the impression type from a stored record's header without loading it
 * (a version-1 block stores none: 0).
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first) or pBuffer, -15 for a
 *   block shorter than the version's header (24 bytes from version 2.4), -29
 *   "Invalid YFRecord major version" for a major other than 2 and 3, -29 "File
 *   or stream format is invalid" for a version-1 block whose first byte is 16
 *   or more. */
Y_API YResult YFRecordGetImpressionTypeFromMemory(const void* pBuffer, YSizeType bufferSize, YFImpressionType* pValue) Y_NOEXCEPT;
/** Reads the impression type from the header of the stored record in a YBuffer,
 * as YFRecordGetImpressionTypeFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YFRecordGetImpressionTypeFromMemory, -10 "The object is not of the expected
 *   type" for an hBuffer that is not a buffer. */
Y_API YResult YFRecordGetImpressionTypeFromBuffer(HYObject hBuffer, YFImpressionType* pValue) Y_NOEXCEPT;
/** Reads the pattern class from a stored record's header without loading it (a
 * version-1 block stores none: 0).
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first) or pBuffer, -15 for a
 *   block shorter than the version's header (24 bytes from version 2.4), -29
 *   "Invalid YFRecord major version" for a major other than 2 and 3, -29 "File
 *   or stream format is invalid" for a version-1 block whose first byte is 16
 *   or more. */
Y_API YResult YFRecordGetPatternClassFromMemory(const void* pBuffer, YSizeType bufferSize, YFPatternClass* pValue) Y_NOEXCEPT;
/** Reads the pattern class from the header of the stored record in a YBuffer,
 * as YFRecordGetPatternClassFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YFRecordGetPatternClassFromMemory, -10 "The object is not of the expected
 *   type" for an hBuffer that is not a buffer. */
Y_API YResult YFRecordGetPatternClassFromBuffer(HYObject hBuffer, YFPatternClass* pValue) Y_NOEXCEPT;
/** Reads the quality from a stored record's header without loading it (a
 * version-1 block stores none: 255).
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first) or pBuffer, -15 for a
 *   block shorter than the version's header (24 bytes from version 2.4), -29
 *   "Invalid YFRecord major version" for a major other than 2 and 3, -29 "File
 *   or stream format is invalid" for a version-1 block whose first byte is 16
 *   or more. */
Y_API YResult YFRecordGetQualityFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt8* pValue) Y_NOEXCEPT;
/** Reads the quality from the header of the stored record in a YBuffer, as
 * YFRecordGetQualityFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YFRecordGetQualityFromMemory, -10 "The object is not of the expected type"
 *   for an hBuffer that is not a buffer. */
Y_API YResult YFRecordGetQualityFromBuffer(HYObject hBuffer, YUInt8* pValue) Y_NOEXCEPT;
/** Reads the G value from a stored record's header without loading it (read
 * from a version-1 block too).
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first) or pBuffer, -15 for a
 *   block shorter than the version's header (24 bytes from version 2.4), -29
 *   "Invalid YFRecord major version" for a major other than 2 and 3, -29 "File
 *   or stream format is invalid" for a version-1 block whose first byte is 16
 *   or more. */
Y_API YResult YFRecordGetGFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt8* pValue) Y_NOEXCEPT;
/** Reads the G value from the header of the stored record in a YBuffer, as
 * YFRecordGetGFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YFRecordGetGFromMemory, -10 "The object is not of the expected type" for an
 *   hBuffer that is not a buffer. */
Y_API YResult YFRecordGetGFromBuffer(HYObject hBuffer, YUInt8* pValue) Y_NOEXCEPT;
/** Reads the CBEFF product type from a stored record's header without loading
 * it (a version-1 block stores none: 0).
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first) or pBuffer, -15 for a
 *   block shorter than the version's header (24 bytes from version 2.4), -29
 *   "Invalid YFRecord major version" for a major other than 2 and 3, -29 "File
 *   or stream format is invalid" for a version-1 block whose first byte is 16
 *   or more. */
Y_API YResult YFRecordGetCbeffProductTypeFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt16* pValue) Y_NOEXCEPT;
/** Reads the CBEFF product type from the header of the stored record in a
 * YBuffer, as YFRecordGetCbeffProductTypeFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YFRecordGetCbeffProductTypeFromMemory, -10 "The object is not of the
 *   expected type" for an hBuffer that is not a buffer. */
Y_API YResult YFRecordGetCbeffProductTypeFromBuffer(HYObject hBuffer, YUInt16* pValue) Y_NOEXCEPT;

/** @} */

/* ---- Minutiae set ------------------------------------------------------------------------ */

/** \addtogroup records
 * @{ */

/** The dispose procedure of the set type, which the last YObjectUnref runs:
 * frees the minutiae and the neighbour table; a program has no need to call
 * it.
 * @param[in,out] hObject the set; not NULL.
 * @return 0, or -11 for a NULL hObject, -10 "The object is not of the expected
 *   type" for an hObject that is not a sub-record. */
Y_API YResult YFSubRecordDispose(HYObject hObject) Y_NOEXCEPT;
/** The GetOwner slot of the set type: the record the set belongs to, while it
 * lives.
 * @param[in] hObject the set; not NULL.
 * @param[out] phValue receives a new reference to the record (released with
 *   YObjectUnref), or NULL when the record is gone; not NULL.
 * @return 0, or -11 for a NULL hObject or phValue, -10 "The object is not of
 *   the expected type" for an hObject that is not a sub-record. */
Y_API YResult YFSubRecordGetOwner(HYObject hObject, HYObject* phValue) Y_NOEXCEPT;
/** Empties the set: no minutiae, no neighbour entries, quality 255, its table
 * of its record's ridge-counts type.
 * @param[in,out] hSubRecord the set; not NULL.
 * @return 0, or -11 for a NULL hSubRecord, -3 when the set's record is gone,
 *   -10 "The object is not of the expected type" for an hSubRecord that is not
 *   a sub-record. */
Y_API YResult YFSubRecordClear(HYFSubRecord hSubRecord) Y_NOEXCEPT;
/** Appends the minutiae and neighbour entries of another set to this one and
 * takes its quality and table kind; clear the set first for a copy.
 * @param[in,out] hSubRecord the set; not NULL.
 * @param[in] hSrcSubRecord the set copied; not NULL.
 * @return 0, or -11 for a NULL hSrcSubRecord (checked first) or hSubRecord, -4
 *   when memory runs out, -10 "The object is not of the expected type" for an
 *   hSubRecord that is not a sub-record or an hSrcSubRecord that is not a
 *   sub-record. */
Y_API YResult YFSubRecordCopy(HYFSubRecord hSubRecord, HYFSubRecord hSrcSubRecord) Y_NOEXCEPT;
/** Brings the set up to date with its record: decodes its minutiae when their
 * unpacking was deferred at loading, builds a neighbour table still to be
 * built, and converts the table to the record's ridge-counts type.
 * @param[in,out] hSubRecord the set; not NULL.
 * @return 0, or -11 for a NULL hSubRecord, -3 when the set's record is gone,
 *   -29 when a deferred set's stored minutiae are refused, -4 when memory runs
 *   out, -10 "The object is not of the expected type" for an hSubRecord that is
 *   not a sub-record. */
Y_API YResult YFSubRecordUpdate(HYFSubRecord hSubRecord) Y_NOEXCEPT;
/** Gives the quality of the set (255 when not set).
 * @param[in] hSubRecord the set; not NULL.
 * @param[out] pValue receives the quality; not NULL.
 * @return 0, or -11 for a NULL hSubRecord or pValue, -10 "The object is not of
 *   the expected type" for an hSubRecord that is not a sub-record. */
Y_API YResult YFSubRecordGetQuality(HYFSubRecord hSubRecord, YUInt8* pValue) Y_NOEXCEPT;
/** Changes the quality of the set.
 * @param[in,out] hSubRecord the set; not NULL.
 * @param value the quality, any byte (0..100, 254 unknown, 255 failed).
 * @return 0, or -11 for a NULL hSubRecord, -10 "The object is not of the
 *   expected type" for an hSubRecord that is not a sub-record. */
Y_API YResult YFSubRecordSetQuality(HYFSubRecord hSubRecord, YUInt8 value) Y_NOEXCEPT;
/** Gives the number of minutiae in the set.
 * @param[in] hSubRecord the set; not NULL.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL hSubRecord or pValue, -10 "The object is not of
 *   the expected type" for an hSubRecord that is not a sub-record. */
Y_API YResult YFSubRecordGetMinutiaCount(HYFSubRecord hSubRecord, YInt32* pValue) Y_NOEXCEPT;
/** Copies out one minutia of the set.
 * @param[in] hSubRecord the set; not NULL.
 * @param index the minutia's index, 0 to the count less 1.
 * @param[out] pValue receives the minutia; not NULL.
 * @return 0, or -11 for a NULL hSubRecord, -12 for an index below 0 ("index is
 *   less than zero") or at or past the count ("index is greater than or equal
 *   to YList count"), -11 for a NULL pValue, -10 "The object is not of the
 *   expected type" for an hSubRecord that is not a sub-record. */
Y_API YResult YFSubRecordGetMinutia(HYFSubRecord hSubRecord, YInt32 index, YFMinutia* pValue) Y_NOEXCEPT;
/** Replaces one minutia of the set after checking it: its X and Y within the
 * record's bounds (0..2047 in a finger record, 0..16383 in a palm record) and,
 * unless the record has YFR_NO_COORDINATE_CHECK, inside the image; its Type
 * 0..3; its Quality 0..100. Fields the record's minutia format does not keep
 * are stored as quality 0, curvature and G 255. A changed position or angle
 * rebuilds the neighbour table of a FourNeighbors or EightNeighbors record.
 * @param[in,out] hSubRecord the set; not NULL.
 * @param index the minutia's index, 0 to the count less 1.
 * @param[in] pValue the new minutia; not NULL.
 * @return 0, or -11 for a NULL hSubRecord, -3 when the set's record is gone,
 *   -11 for a NULL pValue, -10 "Value pValue points to is invalid" for a
 *   minutia that fails the check, -12 for an index below 0 ("index is less
 *   than zero") or at or past the count ("index is greater than or equal to
 *   YList count"), the code of the set's update when it fails (a deferred
 *   set's decoding: -29), -4 when memory runs out, -10 "The object is not of
 *   the expected type" for an hSubRecord that is not a sub-record. */
Y_API YResult YFSubRecordSetMinutia(HYFSubRecord hSubRecord, YInt32 index, const YFMinutia* pValue) Y_NOEXCEPT;
/** Copies the minutiae of the set into the caller's array, or only counts them.
 * @param[in] hSubRecord the set; not NULL.
 * @param[out] arValues receives the minutiae in order; NULL only counts them.
 * @param valuesLength the number of minutiae arValues holds; not negative.
 * @return the number of minutiae (0 or more), or -11 for a NULL hSubRecord,
 *   -12 "valuesLength is less than zero", -10 "valuesLength is insufficient"
 *   for an array shorter than the count, -10 "The object is not of the expected
 *   type" for an hSubRecord that is not a sub-record. */
Y_API YResult YFSubRecordGetMinutiae(HYFSubRecord hSubRecord, YFMinutia* arValues, YInt32 valuesLength) Y_NOEXCEPT;
/** Gives the number of minutiae the set has room for before it grows.
 * @param[in] hSubRecord the set; not NULL.
 * @param[out] pValue receives the capacity; not NULL.
 * @return 0, or -11 for a NULL hSubRecord or pValue, -10 "The object is not of
 *   the expected type" for an hSubRecord that is not a sub-record. */
Y_API YResult YFSubRecordGetMinutiaCapacity(HYFSubRecord hSubRecord, YInt32* pValue) Y_NOEXCEPT;
/** Makes room in the set (and its neighbour table) for a number of minutiae, or
 * gives spare room back.
 * @param[in,out] hSubRecord the set; not NULL.
 * @param value the new capacity; not below the count.
 * @return 0, or -11 for a NULL hSubRecord, -12 for a negative value ("value is
 *   less than zero") or one below the count ("value is less than YList
 *   count"), -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hSubRecord that is not a sub-record. */
Y_API YResult YFSubRecordSetMinutiaCapacity(HYFSubRecord hSubRecord, YInt32 value) Y_NOEXCEPT;
/** Appends a minutia to the set, checked as by YFSubRecordInsertMinutia.
 * @param[in,out] hSubRecord the set; not NULL.
 * @param[in] pValue the minutia; not NULL.
 * @return 0, or -11 for a NULL hSubRecord, -3 when the set's record is gone,
 *   -11 for a NULL pValue, -10 "Value pValue points to is invalid" for a
 *   minutia that fails the check, -7 "Attempted to execute operation that is
 *   not valid for the object" for a full set (255 in a finger record, 65,535 in
 *   a palm record), the code of the set's update when it fails (a deferred
 *   set's decoding: -29), -4 when memory runs out, -10 "The object is not of
 *   the expected type" for an hSubRecord that is not a sub-record. */
Y_API YResult YFSubRecordAddMinutia(HYFSubRecord hSubRecord, const YFMinutia* pValue) Y_NOEXCEPT;
/** Inserts a minutia into the set at an index after checking it: its X and Y
 * within the record's bounds (0..2047 in a finger record, 0..16383 in a palm
 * record) and, unless the record has YFR_NO_COORDINATE_CHECK, inside the
 * image; its Type 0..3; its Quality 0..100. Fields the record's minutia format
 * does not keep are stored as quality 0, curvature and G 255. The neighbour
 * indexes that pointed at or past the index move with their minutiae, and a
 * FourNeighbors or EightNeighbors table is rebuilt.
 * @param[in,out] hSubRecord the set; not NULL.
 * @param index where it goes, 0 to the count.
 * @param[in] pValue the minutia; not NULL.
 * @return 0, or -11 for a NULL hSubRecord, -3 when the set's record is gone,
 *   -11 for a NULL pValue, -10 "Value pValue points to is invalid" for a
 *   minutia that fails the check, -7 "Attempted to execute operation that is
 *   not valid for the object" for a full set (255 in a finger record, 65,535 in
 *   a palm record), -12 for an index below 0 ("index is less than zero") or
 *   past the count ("index is greater than YList count"), the code of the set's
 *   update when it fails (a deferred set's decoding: -29), -4 when memory runs
 *   out, -10 "The object is not of the expected type" for an hSubRecord that is
 *   not a sub-record. */
Y_API YResult YFSubRecordInsertMinutia(HYFSubRecord hSubRecord, YInt32 index, const YFMinutia* pValue) Y_NOEXCEPT;
/** Removes one minutia and its neighbour entry from the set; the neighbours
 * that named it are dropped and the later indexes move up (a FourNeighbors or
 * EightNeighbors table is rebuilt).
 * @param[in,out] hSubRecord the set; not NULL.
 * @param index the minutia's index, 0 to the count less 1.
 * @return 0, or -11 for a NULL hSubRecord, -3 when the set's record is gone,
 *   the code of the set's update when it fails (a deferred set's decoding:
 *   -29), -12 for an index below 0 ("index is less than zero") or at or past
 *   the count ("index is greater than or equal to YList count"), -4 when
 *   memory runs out, -10 "The object is not of the expected type" for an
 *   hSubRecord that is not a sub-record. */
Y_API YResult YFSubRecordRemoveMinutiaAt(HYFSubRecord hSubRecord, YInt32 index) Y_NOEXCEPT;
/** Removes every minutia and neighbour entry from the set.
 * @param[in,out] hSubRecord the set; not NULL.
 * @return 0, or -11 for a NULL hSubRecord, -3 when the set's record is gone,
 *   -10 "The object is not of the expected type" for an hSubRecord that is not
 *   a sub-record. */
Y_API YResult YFSubRecordClearMinutiae(HYFSubRecord hSubRecord) Y_NOEXCEPT;
/** Gives the number of neighbour slots of one minutia in the set, after
 * bringing the set up to date.
 * @param[in] hSubRecord the set; not NULL.
 * @param minutiaIndex the minutia's index.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL hSubRecord or pValue, -12 for a minutiaIndex
 *   outside the minutiae (the list's messages, "index is less than zero",
 *   "index is greater than or equal to YList count"), -3 when the set's record
 *   is gone, the code of the set's update when it fails (a deferred set's
 *   decoding: -29), -10 "The object is not of the expected type" for an
 *   hSubRecord that is not a sub-record. */
Y_API YResult YFSubRecordGetMinutiaNeighborCount(HYFSubRecord hSubRecord, YInt32 minutiaIndex,
                                                 YInt32* pValue) Y_NOEXCEPT;
/** Copies out one neighbour slot of a minutia in the set, after bringing the
 * set up to date: the neighbouring minutia's index (-1 for none) and the
 * ridges crossed towards it (255 unknown).
 * @param[in] hSubRecord the set; not NULL.
 * @param minutiaIndex the minutia's index.
 * @param index the slot's index, 0 to the slot count less 1.
 * @param[out] pValue receives the neighbour; not NULL.
 * @return 0, or -11 for a NULL hSubRecord or pValue, -12 for a minutiaIndex
 *   outside the minutiae (the list's messages, "index is less than zero",
 *   "index is greater than or equal to YList count"), -3 when the set's record
 *   is gone, the code of the set's update when it fails (a deferred set's
 *   decoding: -29), -12 "Argument is out of range" for a slot index outside the
 *   slots, -10 "The object is not of the expected type" for an hSubRecord that
 *   is not a sub-record. */
Y_API YResult YFSubRecordGetMinutiaNeighbor(HYFSubRecord hSubRecord, YInt32 minutiaIndex, YInt32 index,
                                            YFMinutiaNeighbor* pValue) Y_NOEXCEPT;
/** Copies the neighbour slots of one minutia in the set into the caller's
 * array, or only counts them, after bringing the set up to date.
 * @param[in] hSubRecord the set; not NULL.
 * @param minutiaIndex the minutia's index.
 * @param[out] arValues receives the slots in order; NULL only counts them.
 * @param valuesLength the number of slots arValues holds.
 * @return the number of slots (0 or more), or -11 for a NULL hSubRecord, -12
 *   for a minutiaIndex outside the minutiae (the list's messages, "index is
 *   less than zero", "index is greater than or equal to YList count"), -3 when
 *   the set's record is gone, the code of the set's update when it fails (a
 *   deferred set's decoding: -29), -10 for an array shorter than the slots, -10
 *   "The object is not of the expected type" for an hSubRecord that is not a
 *   sub-record. */
Y_API YResult YFSubRecordGetMinutiaNeighbors(HYFSubRecord hSubRecord, YInt32 minutiaIndex,
                                             YFMinutiaNeighbor* arValues, YInt32 valuesLength) Y_NOEXCEPT;
/** Replaces one neighbour slot of a minutia in the set. Without indexes in its
 * ridge-counts type (None, FourNeighbors, EightNeighbors) only the ridge count
 * may change; an empty slot (-1) keeps ridge count 255, and an Unspecified
 * record takes no empty slot.
 * @param[in,out] hSubRecord the set; not NULL.
 * @param minutiaIndex the minutia's index.
 * @param index the slot's index, 0 to the slot count less 1.
 * @param[in] pValue the neighbour: an Index -1 to the minutia count less 1;
 *   not NULL.
 * @return 0, or -11 for a NULL hSubRecord, -3 when the set's record is gone,
 *   -11 for a NULL pValue, -12 for a minutiaIndex outside the minutiae (the
 *   list's messages, "index is less than zero", "index is greater than or equal
 *   to YList count"), -12 "index is out of range" for a slot index outside the
 *   slots, -10 "Value pValue points to is invalid" for an Index outside
 *   -1..count-1 (0..count-1 in an Unspecified record), -7 "Attempted to execute
 *   operation that is not valid for the object" for a changed Index in a table
 *   without indexes, -10 "pValue is invalid" for an empty slot with a ridge
 *   count other than 255, the code of the set's update when it fails (a
 *   deferred set's decoding: -29), -10 "The object is not of the expected type"
 *   for an hSubRecord that is not a sub-record. */
Y_API YResult YFSubRecordSetMinutiaNeighbor(HYFSubRecord hSubRecord, YInt32 minutiaIndex, YInt32 index,
                                            const YFMinutiaNeighbor* pValue) Y_NOEXCEPT;
/** Inserts a neighbour slot into a minutia's list, in a record of ridge-counts
 * type Unspecified only (at most 8 slots), after bringing the set up to date.
 * @param[in,out] hSubRecord the set; not NULL.
 * @param minutiaIndex the minutia's index.
 * @param index where the slot goes, 0 to the slot count.
 * @param[in] pValue the neighbour: an Index 0 to the minutia count less 1; not
 *   NULL.
 * @return 0, or -11 for a NULL hSubRecord, -3 when the set's record is gone,
 *   -11 for a NULL pValue, -7 "Attempted to execute operation that is not valid
 *   for the object" for a record of another ridge-counts type or a full list,
 *   -12 for a minutiaIndex outside the minutiae (the list's messages, "index is
 *   less than zero", "index is greater than or equal to YList count"), the code
 *   of the set's update when it fails (a deferred set's decoding: -29), -12
 *   "index is out of range", -10 "Value pValue points to is invalid" for an
 *   Index outside the minutiae, -10 "The object is not of the expected type"
 *   for an hSubRecord that is not a sub-record. */
Y_API YResult YFSubRecordInsertMinutiaNeighbor(HYFSubRecord hSubRecord, YInt32 minutiaIndex, YInt32 index,
                                               const YFMinutiaNeighbor* pValue) Y_NOEXCEPT;
/** Appends a neighbour slot to a minutia's list, as
 * YFSubRecordInsertMinutiaNeighbor at the end.
 * @param[in,out] hSubRecord the set; not NULL.
 * @param minutiaIndex the minutia's index.
 * @param[in] pValue the neighbour: an Index 0 to the minutia count less 1; not
 *   NULL.
 * @return 0, or -11 for a NULL hSubRecord, -3 when the set's record is gone,
 *   -11 for a NULL pValue, -7 "Attempted to execute operation that is not valid
 *   for the object" for a record of another ridge-counts type than Unspecified
 *   or a full list of 8, -12 for a minutiaIndex outside the minutiae (the
 *   list's messages, "index is less than zero", "index is greater than or equal
 *   to YList count"), the code of the set's update when it fails (a deferred
 *   set's decoding: -29), -10 "Value pValue points to is invalid" for an Index
 *   outside the minutiae, -10 "The object is not of the expected type" for an
 *   hSubRecord that is not a sub-record. */
Y_API YResult YFSubRecordAddMinutiaNeighbor(HYFSubRecord hSubRecord, YInt32 minutiaIndex,
                                            const YFMinutiaNeighbor* pValue) Y_NOEXCEPT;
/** Removes one neighbour slot from a minutia's list, in a record of
 * ridge-counts type Unspecified only; the later slots move up.
 * @param[in,out] hSubRecord the set; not NULL.
 * @param minutiaIndex the minutia's index.
 * @param index the slot's index, 0 to the slot count less 1.
 * @return 0, or -11 for a NULL hSubRecord, -3 when the set's record is gone, -7
 *   "Attempted to execute operation that is not valid for the object" for a
 *   record of another ridge-counts type, -12 for a minutiaIndex outside the
 *   minutiae (the list's messages, "index is less than zero", "index is greater
 *   than or equal to YList count"), the code of the set's update when it fails
 *   (a deferred set's decoding: -29), -12 "index is out of range", -10 "The
 *   object is not of the expected type" for an hSubRecord that is not a
 *   sub-record. */
Y_API YResult YFSubRecordRemoveMinutiaNeighborAt(HYFSubRecord hSubRecord, YInt32 minutiaIndex,
                                                 YInt32 index) Y_NOEXCEPT;
/** Empties a minutia's neighbour list, in a record of ridge-counts type
 * Unspecified only.
 * @param[in,out] hSubRecord the set; not NULL.
 * @param minutiaIndex the minutia's index.
 * @return 0, or -11 for a NULL hSubRecord, -3 when the set's record is gone, -7
 *   "Attempted to execute operation that is not valid for the object" for a
 *   record of another ridge-counts type, -12 for a minutiaIndex outside the
 *   minutiae (the list's messages, "index is less than zero", "index is greater
 *   than or equal to YList count"), the code of the set's update when it fails
 *   (a deferred set's decoding: -29), -10 "The object is not of the expected
 *   type" for an hSubRecord that is not a sub-record. */
Y_API YResult YFSubRecordClearMinutiaNeighbors(HYFSubRecord hSubRecord, YInt32 minutiaIndex) Y_NOEXCEPT;

/** Sorts the set's minutiae in an order as it stands (it does not update the
 * set first), carrying each neighbour entry along and renumbering the
 * neighbour indexes; None changes nothing.
 * @param[in,out] hSubRecord the set; not NULL.
 * @param order None, Matching, or a sort key with Ascending or Descending.
 * @param[out] arOriginalIndices receives, for each new position, the minutia's
 *   former index (one entry per minutia); NULL when not wanted.
 * @return 0, or -11 for a NULL hSubRecord, -5 "Operation is not implemented"
 *   for an order of an unknown kind when the set holds a minutia, -4 when
 *   memory runs out, -10 "The object is not of the expected type" for an
 *   hSubRecord that is not a sub-record. */
Y_API YResult YFSubRecordSortMinutiae(HYFSubRecord hSubRecord, YFMinutiaOrder order,
                                      YInt32* arOriginalIndices) Y_NOEXCEPT;
/** Drops the set's minutiae of a quality below minimalQuality, lowest quality
 * (then lowest index) first, but never so many that fewer than maximalCount
 * stay; it neither updates the set nor checks its arguments' ranges.
 * @param[in,out] hSubRecord the set; not NULL.
 * @param minimalQuality the lowest quality kept.
 * @param maximalCount the number of minutiae kept at least; a negative value
 *   counts as 0.
 * @return 0, or -11 for a NULL hSubRecord, -3 when the set's record is gone,
 *   -4 when memory runs out, -10 "The object is not of the expected type" for
 *   an hSubRecord that is not a sub-record. */
Y_API YResult YFSubRecordTruncateMinutiaeByQuality(HYFSubRecord hSubRecord, YUInt8 minimalQuality,
                                                   YInt32 maximalCount) Y_NOEXCEPT;
/** Cuts the set to at most maximalCount minutiae, dropping one at a time the
 * minutia farthest from the centre of those still kept; it does not update the
 * set first.
 * @param[in,out] hSubRecord the set; not NULL.
 * @param maximalCount the number of minutiae kept; not negative.
 * @return 0, or -11 for a NULL hSubRecord, -12 for a negative maximalCount,
 *   -3 when the set's record is gone, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hSubRecord that is not a
 *   sub-record. */
Y_API YResult YFSubRecordTruncateMinutiae(HYFSubRecord hSubRecord, YInt32 maximalCount) Y_NOEXCEPT;
/** Removes every minutia whose flag is set, keeping the others in order;
 * neighbours that named a removed minutia become empty slots and the indexes
 * are renumbered (a FourNeighbors or EightNeighbors table is rebuilt).
 * @param[in,out] hSubRecord the set; not NULL.
 * @param[in] arAreMinutiaRemoved one flag per minutia, non-zero to remove it;
 *   not NULL.
 * @return 0, or -11 for a NULL hSubRecord or arAreMinutiaRemoved, -3 when the
 *   set's record is gone, -4 when memory runs out, -10 "The object is not of
 *   the expected type" for an hSubRecord that is not a sub-record. */
Y_API YResult YFSubRecordRemoveMinutiae(HYFSubRecord hSubRecord, const YBoolean* arAreMinutiaRemoved) Y_NOEXCEPT;

/** @} */

/* ---- Voice, iris and face records ------------------------------------------------------
 *
 * Three objects of one shape: a few header scalars and the features of one
 * modality, stored as "YSR" (voice, major 2), "YER" (iris, major 1) and "YLR"
 * (face, major 3).  Create keeps YMR_REUSABLE and YMR_NO_COPY of its flags;
 * LoadFromMemory reloads a record created with YMR_REUSABLE; a record created
 * with YMR_NO_COPY refers to the feature data inside the caller's buffer,
 * which must outlive it or its next reload.  The FromMemory getters read one
 * header field of stored bytes without building a record. */
/** \addtogroup records
 * @{ */

/** A voice record, an object released with YObjectUnref: a few header
 * scalars and the voice features (the BFB frame block and the CFB model
 * block), stored as "YSR" (major 2). */
typedef HYObject HYSRecord;
/** An iris record, an object released with YObjectUnref: a few header
 * scalars and one iris feature set, stored as "YER" (major 1). */
typedef HYObject HYERecord;
/** A face record, an object released with YObjectUnref: a few header
 * scalars and its subrecords of face features, stored as "YLR" (major 3). */
typedef HYObject HYLRecord;

/** One iris feature set: Width x Height bytes, row after row. The forms are
 * full (64 x 32), small (16 x 16) and compact (1 x 962: bytes 1 and 6, then
 * four bit planes of 240 bytes). */
typedef struct YEFeatures_ {
  /** @{ */
  /** The size of the set and its bytes. */
  YUInt16 Width;
  YUInt16 Height;
  YUInt8* Data;
  /** @} */
} YEFeatures;

/** Makes a fresh definition record of the YSRecord object type (its dispose
 * procedure and its Clone, GetSize and SaveToMemory slots), the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YSRecordDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YSRecord object type (its dispose procedure and its
 * Clone, GetSize and SaveToMemory slots), registering it (and the YBiometrics
 * module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YSRecordTypeOf(HYType* phType) Y_NOEXCEPT;
/** Creates an empty voice record: no feature data and the default header.
 * @param flags creation flags: only YMR_REUSABLE and YMR_NO_COPY are kept.
 * @param[out] phRecord receives the new record (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phRecord, -4 when memory runs out. */
Y_API YResult YSRecordCreate(YUInt32 flags, HYSRecord* phRecord) Y_NOEXCEPT;
/** Reads a stored voice record (magic "YSR", major version 2) into a new
 * record; under YMR_NO_COPY its feature data stays in the caller's bytes,
 * which must outlive the record.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param flags creation flags (YMR_REUSABLE, YMR_NO_COPY) and read options
 *   (YSR_SKIP_BFB and YSR_SKIP_CFB drop the feature blocks).
 * @param[out] pSize receives the stored size read (0 after a failure); NULL
 *   when not wanted.
 * @param[out] phRecord receives the new record (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL pBuffer or phRecord, -15 for a block shorter
 *   than its header or its stored size, -29 for a malformed block (a magic
 *   other than "YSR", a major version other than 2, a bad header or feature
 *   block; the reader's message), -4 when memory runs out. */
Y_API YResult YSRecordCreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags, YSizeType* pSize,
                                       HYSRecord* phRecord) Y_NOEXCEPT;
/** Reads a stored voice record from the bytes of a YBuffer into a new record,
 * as YSRecordCreateFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param flags creation flags and read options, as for
 *   YSRecordCreateFromMemory.
 * @param[out] pSize receives the stored size read (0 after a failure); NULL
 *   when not wanted.
 * @param[out] phRecord receives the new record (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hBuffer, the codes of YSRecordCreateFromMemory,
 *   -10 "The object is not of the expected type" for an hBuffer that is not a
 *   buffer. */
Y_API YResult YSRecordCreateFromBuffer(HYObject hBuffer, YUInt32 flags, YSizeType* pSize, HYSRecord* phRecord) Y_NOEXCEPT;
/** Reads a stored voice record into an existing record created with
 * YMR_REUSABLE, in place of its contents, reusing its buffers; a failed read
 * leaves the record partly reset.
 * @param[in,out] hRecord the record; not NULL.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param flags read options (YSR_SKIP_BFB and YSR_SKIP_CFB drop the feature
 *   blocks).
 * @param[out] pSize receives the stored size read (0 after a failure); NULL
 *   when not wanted.
 * @return 0, or -11 for a NULL hRecord or pBuffer, -7 "Attempted to execute
 *   operation that is not valid for the object" for a record created without
 *   YMR_REUSABLE, -15 for a block shorter than its header or its stored size,
 *   -29 for a malformed block (a magic other than "YSR", a major version other
 *   than 2, a bad header or feature block; the reader's message), -4 when
 *   memory runs out, -10 "The object is not of the expected type" for an
 *   hRecord that is not a voice record. */
Y_API YResult YSRecordLoadFromMemory(HYSRecord hRecord, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                     YSizeType* pSize) Y_NOEXCEPT;
/** The dispose procedure of the YSRecord type, which the last YObjectUnref
 * runs: frees the feature data the record owns (referenced data stays); a
 * program has no need to call it.
 * @param[in,out] hObject the record; not NULL.
 * @return 0, or -11 for a NULL hObject, -10 "The object is not of the expected
 *   type" for an hObject that is not a voice record. */
Y_API YResult YSRecordDispose(HYObject hObject) Y_NOEXCEPT;
/** The Clone slot of the YSRecord type: a new record with the same flags,
 * header and its own copy of the feature data.
 * @param[in] hRecord the record to copy; not NULL.
 * @param[out] phClonedObject receives the copy (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hRecord or phClonedObject, -4 when memory runs
 *   out, -10 "The object is not of the expected type" for an hRecord that is
 *   not a voice record. */
Y_API YResult YSRecordClone(HYObject hRecord, HYObject* phClonedObject) Y_NOEXCEPT;
/** The GetSize slot of the YSRecord type: the number of bytes the record takes
 * stored with the flags' options (YSR_SKIP_BFB and YSR_SKIP_CFB drop the
 * feature blocks).
 * @param[in] hRecord the record; not NULL.
 * @param flags the write options.
 * @param[out] pSize receives the size in bytes; not NULL.
 * @return 0, or -11 for a NULL hRecord or pSize, -10 "Invalid argument" for a
 *   record too large for its 32-bit size field, -10 "The object is not of the
 *   expected type" for an hRecord that is not a voice record. */
Y_API YResult YSRecordGetSize(HYObject hRecord, YUInt32 flags, YSizeType* pSize) Y_NOEXCEPT;
/** The SaveToMemory slot of the YSRecord type: writes the stored form (magic
 * "YSR", major version 2) into the caller's buffer with the flags' options
 * (YSR_SKIP_BFB and YSR_SKIP_CFB drop the feature blocks).
 * @param[in] hRecord the record; not NULL.
 * @param[out] pBuffer receives the stored bytes; NULL only when bufferSize is
 *   0.
 * @param bufferSize the bytes pBuffer holds; at least the stored size.
 * @param flags the write options.
 * @param[out] pSize receives the number of bytes written; not NULL.
 * @return 0, or -11 for a NULL hRecord, pBuffer (with a bufferSize other than
 *   0) or pSize, -10 "bufferSize is insufficient" for a buffer smaller than the
 *   stored size (nothing written), -10 "Invalid argument" for a record too
 *   large for its size field, -1 "Operation failed" when the bytes written
 *   differ from the size measured, -10 "The object is not of the expected type"
 *   for an hRecord that is not a voice record. */
Y_API YResult YSRecordSaveToMemory(HYObject hRecord, void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                   YSizeType* pSize) Y_NOEXCEPT;
/** Tells whether a block holds a stored voice record that loads, by reading it
 * into a record released at once.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @return 0 when it loads, or -11 for a NULL pBuffer, -15 for a block shorter
 *   than its header or its stored size, -29 for a malformed block (a magic
 *   other than "YSR", a major version other than 2, a bad header or feature
 *   block; the reader's message), -4 when memory runs out. */
Y_API YResult YSRecordCheck(const void* pBuffer, YSizeType bufferSize) Y_NOEXCEPT;
/** Tells whether the bytes of a YBuffer hold a stored voice record that loads,
 * as YSRecordCheck.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @return 0 when it loads, or -11 for a NULL hBuffer, the codes of
 *   YSRecordCheck, -10 "The object is not of the expected type" for an hBuffer
 *   that is not a buffer. */
Y_API YResult YSRecordCheckBuffer(HYObject hBuffer) Y_NOEXCEPT;
/** Tells the version of a stored voice record from its header without reading
 * it.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pMajor receives the major version (2); NULL when not wanted.
 * @param[out] pMinor receives the minor version; NULL when not wanted.
 * @return 0, or -11 for a NULL pBuffer, -15 "Unexpected end of stream" for
 *   fewer than 3 bytes or fewer than the voice header's 19, -29 "File or stream
 *   format is invalid" for a magic other than "YSR" or a major version other
 *   than 2. */
Y_API YResult YSRecordGetStoredVersion(const void* pBuffer, YSizeType bufferSize, YUInt8* pMajor,
                                       YUInt8* pMinor) Y_NOEXCEPT;
/** Gives the id of the phrase the voice record was taken from.
 * @param[in] hRecord the voice record; not NULL.
 * @param[out] pValue receives the id; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a voice record. */
Y_API YResult YSRecordGetPhraseId(HYSRecord hRecord, YInt32* pValue) Y_NOEXCEPT;
/** Changes the id of the phrase the voice record was taken from.
 * @param[in,out] hRecord the voice record; not NULL.
 * @param value the id, any value.
 * @return 0, or -11 for a NULL hRecord, -10 "The object is not of the expected
 *   type" for an hRecord that is not a voice record. */
Y_API YResult YSRecordSetPhraseId(HYSRecord hRecord, YInt32 value) Y_NOEXCEPT;
/** Gives the voice record's attribute word.
 * @param[in] hRecord the voice record; not NULL.
 * @param[out] pValue receives the attribute; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a voice record. */
Y_API YResult YSRecordGetAttribute(HYSRecord hRecord, YInt16* pValue) Y_NOEXCEPT;
/** Changes the voice record's attribute word.
 * @param[in,out] hRecord the voice record; not NULL.
 * @param value the attribute, any value.
 * @return 0, or -11 for a NULL hRecord, -10 "The object is not of the expected
 *   type" for an hRecord that is not a voice record. */
Y_API YResult YSRecordSetAttribute(HYSRecord hRecord, YInt16 value) Y_NOEXCEPT;
/** Gives the first quality of the voice record (0..100, 254 unknown, 255
 * failed).
 * @param[in] hRecord the voice record; not NULL.
 * @param[out] pValue receives the quality; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a voice record. */
Y_API YResult YSRecordGetQuality1(HYSRecord hRecord, YUInt8* pValue) Y_NOEXCEPT;
/** Changes the first quality of the voice record.
 * @param[in,out] hRecord the voice record; not NULL.
 * @param value the quality: 0..100, 254 or 255.
 * @return 0, or -11 for a NULL hRecord, -12 "value is out of range" for
 *   101..253, -10 "The object is not of the expected type" for an hRecord that
 *   is not a voice record. */
Y_API YResult YSRecordSetQuality1(HYSRecord hRecord, YUInt8 value) Y_NOEXCEPT;
/** Gives the second quality of the voice record (0..100, 254 unknown, 255
 * failed).
 * @param[in] hRecord the voice record; not NULL.
 * @param[out] pValue receives the quality; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a voice record. */
Y_API YResult YSRecordGetQuality2(HYSRecord hRecord, YUInt8* pValue) Y_NOEXCEPT;
/** Changes the second quality of the voice record.
 * @param[in,out] hRecord the voice record; not NULL.
 * @param value the quality: 0..100, 254 or 255.
 * @return 0, or -11 for a NULL hRecord, -12 "value is out of range" for
 *   101..253, -10 "The object is not of the expected type" for an hRecord that
 *   is not a voice record. */
Y_API YResult YSRecordSetQuality2(HYSRecord hRecord, YUInt8 value) Y_NOEXCEPT;
/** Tells whether the voice record holds frame features (its BFB block).
 * @param[in] hRecord the voice record; not NULL.
 * @param[out] pValue receives 1 or 0; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a voice record. */
Y_API YResult YSRecordHasBfb(HYSRecord hRecord, YBoolean* pValue) Y_NOEXCEPT;
/** Drops the voice record's frame features (0); 1 changes nothing, since
 * features come only from a stored record.
 * @param[in,out] hRecord the voice record; not NULL.
 * @param value 0 to drop the BFB block.
 * @return 0, or -11 for a NULL hRecord, -10 "The object is not of the expected
 *   type" for an hRecord that is not a voice record. */
Y_API YResult YSRecordSetHasBfb(HYSRecord hRecord, YBoolean value) Y_NOEXCEPT;
/** Tells whether the voice record holds its model features (its CFB block).
 * @param[in] hRecord the voice record; not NULL.
 * @param[out] pValue receives 1 or 0; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a voice record. */
Y_API YResult YSRecordHasCfb(HYSRecord hRecord, YBoolean* pValue) Y_NOEXCEPT;
/** Drops the voice record's model features (0); 1 changes nothing.
 * @param[in,out] hRecord the voice record; not NULL.
 * @param value 0 to drop the CFB block.
 * @return 0, or -11 for a NULL hRecord, -10 "The object is not of the expected
 *   type" for an hRecord that is not a voice record. */
Y_API YResult YSRecordSetHasCfb(HYSRecord hRecord, YBoolean value) Y_NOEXCEPT;
/** Reads the stored size from a stored voice record's header without reading
 * the record.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pBuffer or pValue, -15 "Unexpected end of
 *   stream" for fewer than 3 bytes or fewer than the voice header's 19, -29
 *   "File or stream format is invalid" for a magic other than "YSR" or a major
 *   version other than 2. */
Y_API YResult YSRecordGetSizeFromMemory(const void* pBuffer, YSizeType bufferSize, YSizeType* pValue) Y_NOEXCEPT;
/** Reads the stored size from the header of the stored voice record in a
 * YBuffer, as YSRecordGetSizeFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YSRecordGetSizeFromMemory, -10 "The object is not of the expected type" for
 *   an hBuffer that is not a buffer. */
Y_API YResult YSRecordGetSizeFromBuffer(HYObject hBuffer, YSizeType* pValue) Y_NOEXCEPT;
/** Reads the attribute from a stored voice record's header without reading the
 * record.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pBuffer or pValue, -15 "Unexpected end of
 *   stream" for fewer than 3 bytes or fewer than the voice header's 19, -29
 *   "File or stream format is invalid" for a magic other than "YSR" or a major
 *   version other than 2. */
Y_API YResult YSRecordGetAttributeFromMemory(const void* pBuffer, YSizeType bufferSize, YInt16* pValue) Y_NOEXCEPT;
/** Reads the attribute from the header of the stored voice record in a YBuffer,
 * as YSRecordGetAttributeFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YSRecordGetAttributeFromMemory, -10 "The object is not of the expected
 *   type" for an hBuffer that is not a buffer. */
Y_API YResult YSRecordGetAttributeFromBuffer(HYObject hBuffer, YInt16* pValue) Y_NOEXCEPT;
/** Reads the phrase id from a stored voice record's header without reading the
 * record.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pBuffer or pValue, -15 "Unexpected end of
 *   stream" for fewer than 3 bytes or fewer than the voice header's 19, -29
 *   "File or stream format is invalid" for a magic other than "YSR" or a major
 *   version other than 2. */
Y_API YResult YSRecordGetPhraseIdFromMemory(const void* pBuffer, YSizeType bufferSize, YInt32* pValue) Y_NOEXCEPT;
/** Reads the phrase id from the header of the stored voice record in a YBuffer,
 * as YSRecordGetPhraseIdFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YSRecordGetPhraseIdFromMemory, -10 "The object is not of the expected type"
 *   for an hBuffer that is not a buffer. */
Y_API YResult YSRecordGetPhraseIdFromBuffer(HYObject hBuffer, YInt32* pValue) Y_NOEXCEPT;
/** Reads the first quality from a stored voice record's header without reading
 * the record.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pBuffer or pValue, -15 "Unexpected end of
 *   stream" for fewer than 3 bytes or fewer than the voice header's 19, -29
 *   "File or stream format is invalid" for a magic other than "YSR" or a major
 *   version other than 2. */
Y_API YResult YSRecordGetQuality1FromMemory(const void* pBuffer, YSizeType bufferSize, YUInt8* pValue) Y_NOEXCEPT;
/** Reads the first quality from the header of the stored voice record in a
 * YBuffer, as YSRecordGetQuality1FromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YSRecordGetQuality1FromMemory, -10 "The object is not of the expected type"
 *   for an hBuffer that is not a buffer. */
Y_API YResult YSRecordGetQuality1FromBuffer(HYObject hBuffer, YUInt8* pValue) Y_NOEXCEPT;
/** Reads the second quality (254 in minor version 0) from a stored voice
 * record's header without reading the record.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pBuffer or pValue, -15 "Unexpected end of
 *   stream" for fewer than 3 bytes or fewer than the voice header's 19, -29
 *   "File or stream format is invalid" for a magic other than "YSR" or a major
 *   version other than 2. */
Y_API YResult YSRecordGetQuality2FromMemory(const void* pBuffer, YSizeType bufferSize, YUInt8* pValue) Y_NOEXCEPT;
/** Reads the second quality (254 in minor version 0) from the header of the
 * stored voice record in a YBuffer, as YSRecordGetQuality2FromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YSRecordGetQuality2FromMemory, -10 "The object is not of the expected type"
 *   for an hBuffer that is not a buffer. */
Y_API YResult YSRecordGetQuality2FromBuffer(HYObject hBuffer, YUInt8* pValue) Y_NOEXCEPT;
/** Writes the bit code of one frame of voice features: for each value, from its
 * highest value bit down, a presence bit and, when present, the value bit,
 * most significant bit first; with no buffer it only counts the bits.
 * @param[in] pFeatures valueCount words, each holding bitsPerValue presence
 *   bits above bitsPerValue value bits; not NULL.
 * @param valueCount the number of words.
 * @param bitsPerValue the value bits per word, 0..32.
 * @param[out] pBuffer receives the code; NULL only counts.
 * @param bufferSize the bytes pBuffer holds.
 * @param[out] pBitsWritten receives the number of bits; not NULL.
 * @return 0, or -11 for a NULL pFeatures, -12 "bitsPerValue is out of range",
 *   -11 for a NULL pBitsWritten, -1 "Operation failed" when the code does not
 *   fit bufferSize, -8 when the bit count passes 2^31 - 1. */
Y_API YResult YSRecordEncodeFrameBits(const YUInt64* pFeatures, YInt32 valueCount, YInt32 bitsPerValue, void* pBuffer,
                                      YSizeType bufferSize, YInt32* pBitsWritten) Y_NOEXCEPT;
/** Reads the bit code of one frame of voice features back into words, as
 * YSRecordEncodeFrameBits wrote it; the code must take exactly bitCount bits.
 * @param[in] pBuffer the code; not NULL.
 * @param byteCount the bytes pBuffer holds.
 * @param bitCount the bits of the code; at most 8 x byteCount.
 * @param bitsPerValue the value bits per word, 0..32.
 * @param[out] pFeatures receives valueCount words; not NULL.
 * @param valueCount the number of words to read.
 * @return 0, or -11 for a NULL pBuffer, -12 "bitsPerValue is out of range",
 *   -11 for a NULL pFeatures, -29 "Inconsistent YSRecord" when bitCount passes
 *   the bytes or the code does not end at bitCount. */
Y_API YResult YSRecordDecodeFrameBits(const void* pBuffer, YSizeType byteCount, YInt32 bitCount, YInt32 bitsPerValue,
                                      YUInt64* pFeatures, YInt32 valueCount) Y_NOEXCEPT;

/** Makes a fresh definition record of the YERecord object type (its dispose
 * procedure and its Clone, GetSize and SaveToMemory slots), the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YERecordDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YERecord object type (its dispose procedure and its
 * Clone, GetSize and SaveToMemory slots), registering it (and the YBiometrics
 * module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YERecordTypeOf(HYType* phType) Y_NOEXCEPT;
/** Creates an empty iris record for features of a size: no feature data, eye
 * Unknown, attribute 255, generation 0.
 * @param width the feature width in bytes (64 for the full form).
 * @param height the feature height in rows (32 for the full form).
 * @param flags creation flags: only YMR_REUSABLE and YMR_NO_COPY are kept.
 * @param[out] phRecord receives the new record (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phRecord, -4 when memory runs out. */
Y_API YResult YERecordCreate(YInt16 width, YInt16 height, YUInt32 flags, HYERecord* phRecord) Y_NOEXCEPT;
/** Reads a stored iris record (magic "YER", major version 1) into a new record;
 * under YMR_NO_COPY its feature data stays in the caller's bytes, which must
 * outlive the record.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param flags creation flags (YMR_REUSABLE, YMR_NO_COPY) and read options (no
 *   option is honoured).
 * @param[out] pSize receives the stored size read (0 after a failure); NULL
 *   when not wanted.
 * @param[out] phRecord receives the new record (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL pBuffer or phRecord, -15 for a block shorter
 *   than its header or its stored size, -29 for a malformed block (a magic
 *   other than "YER", a major version other than 1, a bad header or feature
 *   block; the reader's message), -4 when memory runs out. */
Y_API YResult YERecordCreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags, YSizeType* pSize,
                                       HYERecord* phRecord) Y_NOEXCEPT;
/** Reads a stored iris record from the bytes of a YBuffer into a new record, as
 * YERecordCreateFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param flags creation flags and read options, as for
 *   YERecordCreateFromMemory.
 * @param[out] pSize receives the stored size read (0 after a failure); NULL
 *   when not wanted.
 * @param[out] phRecord receives the new record (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hBuffer, the codes of YERecordCreateFromMemory,
 *   -10 "The object is not of the expected type" for an hBuffer that is not a
 *   buffer. */
Y_API YResult YERecordCreateFromBuffer(HYObject hBuffer, YUInt32 flags, YSizeType* pSize, HYERecord* phRecord) Y_NOEXCEPT;
/** Reads a stored iris record into an existing record created with
 * YMR_REUSABLE, in place of its contents, reusing its buffers; a failed read
 * leaves the record partly reset.
 * @param[in,out] hRecord the record; not NULL.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param flags read options (no option is honoured).
 * @param[out] pSize receives the stored size read (0 after a failure); NULL
 *   when not wanted.
 * @return 0, or -11 for a NULL hRecord or pBuffer, -7 "Attempted to execute
 *   operation that is not valid for the object" for a record created without
 *   YMR_REUSABLE, -15 for a block shorter than its header or its stored size,
 *   -29 for a malformed block (a magic other than "YER", a major version other
 *   than 1, a bad header or feature block; the reader's message), -4 when
 *   memory runs out, -10 "The object is not of the expected type" for an
 *   hRecord that is not an iris record. */
Y_API YResult YERecordLoadFromMemory(HYERecord hRecord, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                     YSizeType* pSize) Y_NOEXCEPT;
/** The dispose procedure of the YERecord type, which the last YObjectUnref
 * runs: frees the feature data the record owns (referenced data stays); a
 * program has no need to call it.
 * @param[in,out] hObject the record; not NULL.
 * @return 0, or -11 for a NULL hObject, -10 "The object is not of the expected
 *   type" for an hObject that is not an iris record. */
Y_API YResult YERecordDispose(HYObject hObject) Y_NOEXCEPT;
/** The Clone slot of the YERecord type: a new record with the same flags,
 * header and its own copy of the feature data.
 * @param[in] hRecord the record to copy; not NULL.
 * @param[out] phClonedObject receives the copy (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hRecord or phClonedObject, -4 when memory runs
 *   out, -10 "The object is not of the expected type" for an hRecord that is
 *   not an iris record. */
Y_API YResult YERecordClone(HYObject hRecord, HYObject* phClonedObject) Y_NOEXCEPT;
/** The GetSize slot of the YERecord type: the number of bytes the record takes
 * stored with the flags' options (no option is honoured).
 * @param[in] hRecord the record; not NULL.
 * @param flags the write options.
 * @param[out] pSize receives the size in bytes; not NULL.
 * @return 0, or -11 for a NULL hRecord or pSize, -10 "Invalid argument" for a
 *   record too large for its 32-bit size field, -10 "The object is not of the
 *   expected type" for an hRecord that is not an iris record. */
Y_API YResult YERecordGetSize(HYObject hRecord, YUInt32 flags, YSizeType* pSize) Y_NOEXCEPT;
/** The SaveToMemory slot of the YERecord type: writes the stored form (magic
 * "YER", major version 1) into the caller's buffer with the flags' options (no
 * option is honoured).
 * @param[in] hRecord the record; not NULL.
 * @param[out] pBuffer receives the stored bytes; NULL only when bufferSize is
 *   0.
 * @param bufferSize the bytes pBuffer holds; at least the stored size.
 * @param flags the write options.
 * @param[out] pSize receives the number of bytes written; not NULL.
 * @return 0, or -11 for a NULL hRecord, pBuffer (with a bufferSize other than
 *   0) or pSize, -10 "bufferSize is insufficient" for a buffer smaller than the
 *   stored size (nothing written), -10 "Invalid argument" for a record too
 *   large for its size field, -1 "Operation failed" when the bytes written
 *   differ from the size measured, -10 "The object is not of the expected type"
 *   for an hRecord that is not an iris record. */
Y_API YResult YERecordSaveToMemory(HYObject hRecord, void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                   YSizeType* pSize) Y_NOEXCEPT;
/** Tells whether a block holds a stored iris record that loads, by reading it
 * into a record released at once.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @return 0 when it loads, or -11 for a NULL pBuffer, -15 for a block shorter
 *   than its header or its stored size, -29 for a malformed block (a magic
 *   other than "YER", a major version other than 1, a bad header or feature
 *   block; the reader's message), -4 when memory runs out. */
Y_API YResult YERecordCheck(const void* pBuffer, YSizeType bufferSize) Y_NOEXCEPT;
/** Tells whether the bytes of a YBuffer hold a stored iris record that loads,
 * as YERecordCheck.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @return 0 when it loads, or -11 for a NULL hBuffer, the codes of
 *   YERecordCheck, -10 "The object is not of the expected type" for an hBuffer
 *   that is not a buffer. */
Y_API YResult YERecordCheckBuffer(HYObject hBuffer) Y_NOEXCEPT;
/** Tells the version of a stored iris record from its header without reading
 * it.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pMajor receives the major version (1); NULL when not wanted.
 * @param[out] pMinor receives the minor version; NULL when not wanted.
 * @return 0, or -11 for a NULL pBuffer, -15 "Unexpected end of stream" for
 *   fewer than 3 bytes or fewer than the iris header's 16, -29 "File or stream
 *   format is invalid" for a magic other than "YER" or a major version other
 *   than 1. */
Y_API YResult YERecordGetStoredVersion(const void* pBuffer, YSizeType bufferSize, YUInt8* pMajor,
                                       YUInt8* pMinor) Y_NOEXCEPT;
/** Gives the width of the iris record's features (fixed at creation or by
 * reading).
 * @param[in] hRecord the iris record; not NULL.
 * @param[out] pValue receives the width; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not an iris record. */
Y_API YResult YERecordGetWidth(HYERecord hRecord, YInt16* pValue) Y_NOEXCEPT;
/** Gives the height of the iris record's features (fixed at creation or by
 * reading).
 * @param[in] hRecord the iris record; not NULL.
 * @param[out] pValue receives the height; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not an iris record. */
Y_API YResult YERecordGetHeight(HYERecord hRecord, YInt16* pValue) Y_NOEXCEPT;
/** Gives the eye the iris record is of.
 * @param[in] hRecord the iris record; not NULL.
 * @param[out] pValue receives the eye position; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not an iris record. */
Y_API YResult YERecordGetPosition(HYERecord hRecord, YEPosition* pValue) Y_NOEXCEPT;
/** Changes the eye the iris record is of.
 * @param[in,out] hRecord the iris record; not NULL.
 * @param value Unknown, Right or Left (not Both).
 * @return 0, or -11 for a NULL hRecord, -16 "value is an invalid enum value"
 *   for any other value, -10 "The object is not of the expected type" for an
 *   hRecord that is not an iris record. */
Y_API YResult YERecordSetPosition(HYERecord hRecord, YEPosition value) Y_NOEXCEPT;
/** Gives the iris record's attribute byte (255 when not set).
 * @param[in] hRecord the iris record; not NULL.
 * @param[out] pValue receives the attribute; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not an iris record. */
Y_API YResult YERecordGetAttribute(HYERecord hRecord, YUInt8* pValue) Y_NOEXCEPT;
/** Changes the iris record's attribute byte.
 * @param[in,out] hRecord the iris record; not NULL.
 * @param value the attribute, any byte.
 * @return 0, or -11 for a NULL hRecord, -10 "The object is not of the expected
 *   type" for an hRecord that is not an iris record. */
Y_API YResult YERecordSetAttribute(HYERecord hRecord, YUInt8 value) Y_NOEXCEPT;
/** Gives the generation of the iris record's features.
 * @param[in] hRecord the iris record; not NULL.
 * @param[out] pValue receives the generation; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not an iris record. */
Y_API YResult YERecordGetGeneration(HYERecord hRecord, YInt16* pValue) Y_NOEXCEPT;
/** Changes the generation of the iris record's features.
 * @param[in,out] hRecord the iris record; not NULL.
 * @param value the generation, any value.
 * @return 0, or -11 for a NULL hRecord, -10 "The object is not of the expected
 *   type" for an hRecord that is not an iris record. */
Y_API YResult YERecordSetGeneration(HYERecord hRecord, YInt16 value) Y_NOEXCEPT;
/** Reads the stored size from a stored iris record's header without reading the
 * record.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first), -11 "Argument is NULL"
 *   for a NULL pBuffer, -15 "Unexpected end of stream" for fewer than 3 bytes
 *   or fewer than the iris header's 16, -29 "File or stream format is invalid"
 *   for a magic other than "YER" or a major version other than 1. */
Y_API YResult YERecordGetSizeFromMemory(const void* pBuffer, YSizeType bufferSize, YSizeType* pValue) Y_NOEXCEPT;
/** Reads the stored size from the header of the stored iris record in a
 * YBuffer, as YERecordGetSizeFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YERecordGetSizeFromMemory, -10 "The object is not of the expected type" for
 *   an hBuffer that is not a buffer. */
Y_API YResult YERecordGetSizeFromBuffer(HYObject hBuffer, YSizeType* pValue) Y_NOEXCEPT;
/** Reads the feature width from a stored iris record's header without reading
 * the record.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first), -11 "Argument is NULL"
 *   for a NULL pBuffer, -15 "Unexpected end of stream" for fewer than 3 bytes
 *   or fewer than the iris header's 16, -29 "File or stream format is invalid"
 *   for a magic other than "YER" or a major version other than 1. */
Y_API YResult YERecordGetWidthFromMemory(const void* pBuffer, YSizeType bufferSize, YInt16* pValue) Y_NOEXCEPT;
/** Reads the feature width from the header of the stored iris record in a
 * YBuffer, as YERecordGetWidthFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YERecordGetWidthFromMemory, -10 "The object is not of the expected type"
 *   for an hBuffer that is not a buffer. */
Y_API YResult YERecordGetWidthFromBuffer(HYObject hBuffer, YInt16* pValue) Y_NOEXCEPT;
/** Reads the feature height from a stored iris record's header without reading
 * the record.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first), -11 "Argument is NULL"
 *   for a NULL pBuffer, -15 "Unexpected end of stream" for fewer than 3 bytes
 *   or fewer than the iris header's 16, -29 "File or stream format is invalid"
 *   for a magic other than "YER" or a major version other than 1. */
Y_API YResult YERecordGetHeightFromMemory(const void* pBuffer, YSizeType bufferSize, YInt16* pValue) Y_NOEXCEPT;
/** Reads the feature height from the header of the stored iris record in a
 * YBuffer, as YERecordGetHeightFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YERecordGetHeightFromMemory, -10 "The object is not of the expected type"
 *   for an hBuffer that is not a buffer. */
Y_API YResult YERecordGetHeightFromBuffer(HYObject hBuffer, YInt16* pValue) Y_NOEXCEPT;
/** Reads the eye position from a stored iris record's header without reading
 * the record.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first), -11 "Argument is NULL"
 *   for a NULL pBuffer, -15 "Unexpected end of stream" for fewer than 3 bytes
 *   or fewer than the iris header's 16, -29 "File or stream format is invalid"
 *   for a magic other than "YER" or a major version other than 1. */
Y_API YResult YERecordGetPositionFromMemory(const void* pBuffer, YSizeType bufferSize, YEPosition* pValue) Y_NOEXCEPT;
/** Reads the eye position from the header of the stored iris record in a
 * YBuffer, as YERecordGetPositionFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YERecordGetPositionFromMemory, -10 "The object is not of the expected type"
 *   for an hBuffer that is not a buffer. */
Y_API YResult YERecordGetPositionFromBuffer(HYObject hBuffer, YEPosition* pValue) Y_NOEXCEPT;
/** Reads the attribute from a stored iris record's header without reading the
 * record.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first), -11 "Argument is NULL"
 *   for a NULL pBuffer, -15 "Unexpected end of stream" for fewer than 3 bytes
 *   or fewer than the iris header's 16, -29 "File or stream format is invalid"
 *   for a magic other than "YER" or a major version other than 1. */
Y_API YResult YERecordGetAttributeFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt8* pValue) Y_NOEXCEPT;
/** Reads the attribute from the header of the stored iris record in a YBuffer,
 * as YERecordGetAttributeFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YERecordGetAttributeFromMemory, -10 "The object is not of the expected
 *   type" for an hBuffer that is not a buffer. */
Y_API YResult YERecordGetAttributeFromBuffer(HYObject hBuffer, YUInt8* pValue) Y_NOEXCEPT;
/** Reads the generation from a stored iris record's header without reading the
 * record.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first), -11 "Argument is NULL"
 *   for a NULL pBuffer, -15 "Unexpected end of stream" for fewer than 3 bytes
 *   or fewer than the iris header's 16, -29 "File or stream format is invalid"
 *   for a magic other than "YER" or a major version other than 1. */
Y_API YResult YERecordGetGenerationFromMemory(const void* pBuffer, YSizeType bufferSize, YInt16* pValue) Y_NOEXCEPT;
/** Reads the generation from the header of the stored iris record in a YBuffer,
 * as YERecordGetGenerationFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YERecordGetGenerationFromMemory, -10 "The object is not of the expected
 *   type" for an hBuffer that is not a buffer. */
Y_API YResult YERecordGetGenerationFromBuffer(HYObject hBuffer, YInt16* pValue) Y_NOEXCEPT;
/** Packs full iris features (64 x 32) into the compact form (1 x 962: bytes 1
 * and 6, then four bit planes built from the even rows 0 to 28).
 * @param[in] pSrcFeatures the source features; not NULL.
 * @param[in,out] pDstFeatures the destination, another set than the source;
 *   its Data is reallocated (the caller frees it with YMemoryFree); not NULL.
 *   Left empty (0 x 0, Data NULL) after a failure.
 * @return 0, or -11 for a NULL pSrcFeatures or pDstFeatures, -10 "pSrcFeatures
 *   is invalid" for a source that is not 64 x 32 with data or that shares the
 *   destination's data, -4 when memory runs out. */
Y_API YResult YERecordPackFeatures(const YEFeatures* pSrcFeatures, YEFeatures* pDstFeatures) Y_NOEXCEPT;
/** Unpacks compact iris features (1 x 962, byte 0 equal to 1) into the full
 * form (64 x 32); each compact row gives two full rows, rows 30 and 31 repeat
 * rows 28 and 29.
 * @param[in] pSrcFeatures the source features; not NULL.
 * @param[in,out] pDstFeatures the destination, another set than the source;
 *   its Data is reallocated (the caller frees it with YMemoryFree); not NULL.
 *   Left empty (0 x 0, Data NULL) after a failure.
 * @return 0, or -11 for a NULL pSrcFeatures or pDstFeatures, -10 "pSrcFeatures
 *   is invalid" for a source that is not compact or that shares the
 *   destination's data, -4 when memory runs out. */
Y_API YResult YERecordUnpackFeatures(const YEFeatures* pSrcFeatures, YEFeatures* pDstFeatures) Y_NOEXCEPT;
/** Makes the small form (16 x 16) of compact iris features (1 x 962, byte 0
 * equal to 1) from their first bit plane; row 15 repeats row 14.
 * @param[in] pSrcFeatures the source features; not NULL.
 * @param[in,out] pDstFeatures the destination, another set than the source;
 *   its Data is reallocated (the caller frees it with YMemoryFree); not NULL.
 *   Left empty (0 x 0, Data NULL) after a failure.
 * @return 0, or -11 for a NULL pSrcFeatures or pDstFeatures, -10 "pSrcFeatures
 *   is invalid" for a source that is not compact or that shares the
 *   destination's data, -4 when memory runs out. */
Y_API YResult YERecordGetSmallFeatures(const YEFeatures* pSrcFeatures, YEFeatures* pDstFeatures) Y_NOEXCEPT;

/** Makes a fresh definition record of the YLRecord object type (its dispose
 * procedure and its Clone, GetSize and SaveToMemory slots), the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YLRecordDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YLRecord object type (its dispose procedure and its
 * Clone, GetSize and SaveToMemory slots), registering it (and the YBiometrics
 * module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YLRecordTypeOf(HYType* phType) Y_NOEXCEPT;
/** Creates an empty face record: no feature data and the default header.
 * @param flags creation flags: only YMR_REUSABLE and YMR_NO_COPY are kept.
 * @param[out] phRecord receives the new record (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phRecord, -4 when memory runs out. */
Y_API YResult YLRecordCreate(YUInt32 flags, HYLRecord* phRecord) Y_NOEXCEPT;
/** Reads a stored face record (magic "YLR", major version 3) into a new record;
 * under YMR_NO_COPY its feature data stays in the caller's bytes, which must
 * outlive the record.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param flags creation flags (YMR_REUSABLE, YMR_NO_COPY) and read options
 *   (YLR_FIRST_SUBRECORD_ONLY keeps the first subrecord).
 * @param[out] pSize receives the stored size read (0 after a failure); NULL
 *   when not wanted.
 * @param[out] phRecord receives the new record (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL pBuffer or phRecord, -15 for a block shorter
 *   than its header or its stored size, -29 for a malformed block (a magic
 *   other than "YLR", a major version other than 3, a bad header or feature
 *   block; the reader's message), -4 when memory runs out. */
Y_API YResult YLRecordCreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags, YSizeType* pSize,
                                       HYLRecord* phRecord) Y_NOEXCEPT;
/** Reads a stored face record from the bytes of a YBuffer into a new record, as
 * YLRecordCreateFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param flags creation flags and read options, as for
 *   YLRecordCreateFromMemory.
 * @param[out] pSize receives the stored size read (0 after a failure); NULL
 *   when not wanted.
 * @param[out] phRecord receives the new record (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hBuffer, the codes of YLRecordCreateFromMemory,
 *   -10 "The object is not of the expected type" for an hBuffer that is not a
 *   buffer. */
Y_API YResult YLRecordCreateFromBuffer(HYObject hBuffer, YUInt32 flags, YSizeType* pSize, HYLRecord* phRecord) Y_NOEXCEPT;
/** Reads a stored face record into an existing record created with
 * YMR_REUSABLE, in place of its contents, reusing its buffers; a failed read
 * leaves the record partly reset.
 * @param[in,out] hRecord the record; not NULL.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param flags read options (YLR_FIRST_SUBRECORD_ONLY keeps the first
 *   subrecord).
 * @param[out] pSize receives the stored size read (0 after a failure); NULL
 *   when not wanted.
 * @return 0, or -11 for a NULL hRecord or pBuffer, -7 "Attempted to execute
 *   operation that is not valid for the object" for a record created without
 *   YMR_REUSABLE, -15 for a block shorter than its header or its stored size,
 *   -29 for a malformed block (a magic other than "YLR", a major version other
 *   than 3, a bad header or feature block; the reader's message), -4 when
 *   memory runs out, -10 "The object is not of the expected type" for an
 *   hRecord that is not a face record. */
Y_API YResult YLRecordLoadFromMemory(HYLRecord hRecord, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                     YSizeType* pSize) Y_NOEXCEPT;
/** The dispose procedure of the YLRecord type, which the last YObjectUnref
 * runs: frees the feature data the record owns (referenced data stays); a
 * program has no need to call it.
 * @param[in,out] hObject the record; not NULL.
 * @return 0, or -11 for a NULL hObject, -10 "The object is not of the expected
 *   type" for an hObject that is not a face record. */
Y_API YResult YLRecordDispose(HYObject hObject) Y_NOEXCEPT;
/** The Clone slot of the YLRecord type: a new record with the same flags,
 * header and its own copy of the feature data.
 * @param[in] hRecord the record to copy; not NULL.
 * @param[out] phClonedObject receives the copy (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hRecord or phClonedObject, -4 when memory runs
 *   out, -10 "The object is not of the expected type" for an hRecord that is
 *   not a face record. */
Y_API YResult YLRecordClone(HYObject hRecord, HYObject* phClonedObject) Y_NOEXCEPT;
/** Copies a face record keeping only its first subrecordCount subrecords, each
 * cut to at most maxSubrecordSize bytes.
 * @param[in] hRecord the face record; not NULL.
 * @param subrecordCount the subrecords kept, 0 to the record's count.
 * @param maxSubrecordSize the most bytes kept of each subrecord.
 * @param[out] phClonedRecord receives the copy (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hRecord or phClonedRecord, -12 "subrecordCount
 *   is out of range", -4 when memory runs out, -10 "The object is not of the
 *   expected type" for an hRecord that is not a face record. */
Y_API YResult YLRecordCloneEx(HYLRecord hRecord, YInt32 subrecordCount, YSizeType maxSubrecordSize,
                              HYLRecord* phClonedRecord) Y_NOEXCEPT;
/** The GetSize slot of the YLRecord type: the number of bytes the record takes
 * stored with the flags' options (YLR_FIRST_SUBRECORD_ONLY keeps the first
 * subrecord).
 * @param[in] hRecord the record; not NULL.
 * @param flags the write options.
 * @param[out] pSize receives the size in bytes; not NULL.
 * @return 0, or -11 for a NULL hRecord or pSize, -10 "Invalid argument" for a
 *   record too large for its 32-bit size field, -10 "The object is not of the
 *   expected type" for an hRecord that is not a face record. */
Y_API YResult YLRecordGetSize(HYObject hRecord, YUInt32 flags, YSizeType* pSize) Y_NOEXCEPT;
/** The SaveToMemory slot of the YLRecord type: writes the stored form (magic
 * "YLR", major version 3) into the caller's buffer with the flags' options
 * (YLR_FIRST_SUBRECORD_ONLY keeps the first subrecord).
 * @param[in] hRecord the record; not NULL.
 * @param[out] pBuffer receives the stored bytes; NULL only when bufferSize is
 *   0.
 * @param bufferSize the bytes pBuffer holds; at least the stored size.
 * @param flags the write options.
 * @param[out] pSize receives the number of bytes written; not NULL.
 * @return 0, or -11 for a NULL hRecord, pBuffer (with a bufferSize other than
 *   0) or pSize, -10 "bufferSize is insufficient" for a buffer smaller than the
 *   stored size (nothing written), -10 "Invalid argument" for a record too
 *   large for its size field, -1 "Operation failed" when the bytes written
 *   differ from the size measured, -10 "The object is not of the expected type"
 *   for an hRecord that is not a face record. */
Y_API YResult YLRecordSaveToMemory(HYObject hRecord, void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                   YSizeType* pSize) Y_NOEXCEPT;
/** Tells whether a block holds a stored face record that loads, by reading it
 * into a record released at once.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @return 0 when it loads, or -11 for a NULL pBuffer, -15 for a block shorter
 *   than its header or its stored size, -29 for a malformed block (a magic
 *   other than "YLR", a major version other than 3, a bad header or feature
 *   block; the reader's message), -4 when memory runs out. */
Y_API YResult YLRecordCheck(const void* pBuffer, YSizeType bufferSize) Y_NOEXCEPT;
/** Tells whether the bytes of a YBuffer hold a stored face record that loads,
 * as YLRecordCheck.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @return 0 when it loads, or -11 for a NULL hBuffer, the codes of
 *   YLRecordCheck, -10 "The object is not of the expected type" for an hBuffer
 *   that is not a buffer. */
Y_API YResult YLRecordCheckBuffer(HYObject hBuffer) Y_NOEXCEPT;
/** Tells the version of a stored face record from its header without reading
 * it.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pMajor receives the major version (3); NULL when not wanted.
 * @param[out] pMinor receives the minor version; NULL when not wanted.
 * @return 0, or -11 for a NULL pBuffer, -15 "Unexpected end of stream" for
 *   fewer than 3 bytes or fewer than the face header's 15, -29 "File or stream
 *   format is invalid" for a magic other than "YLR" or a major version other
 *   than 3. */
Y_API YResult YLRecordGetStoredVersion(const void* pBuffer, YSizeType bufferSize, YUInt8* pMajor,
                                       YUInt8* pMinor) Y_NOEXCEPT;
/** Gives the face record's first header attribute (255 when not set).
 * @param[in] hRecord the face record; not NULL.
 * @param[out] pValue receives the attribute; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a face record. */
Y_API YResult YLRecordGetAttribute1(HYLRecord hRecord, YUInt8* pValue) Y_NOEXCEPT;
/** Changes the face record's first header attribute.
 * @param[in,out] hRecord the face record; not NULL.
 * @param value the attribute, any byte.
 * @return 0, or -11 for a NULL hRecord, -10 "The object is not of the expected
 *   type" for an hRecord that is not a face record. */
Y_API YResult YLRecordSetAttribute1(HYLRecord hRecord, YUInt8 value) Y_NOEXCEPT;
/** Gives the face record's third header attribute.
 * @param[in] hRecord the face record; not NULL.
 * @param[out] pValue receives the attribute; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a face record. */
Y_API YResult YLRecordGetAttribute3(HYLRecord hRecord, YInt16* pValue) Y_NOEXCEPT;
/** Changes the face record's third header attribute.
 * @param[in,out] hRecord the face record; not NULL.
 * @param value the attribute, any value.
 * @return 0, or -11 for a NULL hRecord, -10 "The object is not of the expected
 *   type" for an hRecord that is not a face record. */
Y_API YResult YLRecordSetAttribute3(HYLRecord hRecord, YInt16 value) Y_NOEXCEPT;
/** Reads the stored size from a stored face record's header without reading the
 * record.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pBuffer or pValue, -15 "Unexpected end of
 *   stream" for fewer than 3 bytes or fewer than the face header's 15, -29
 *   "File or stream format is invalid" for a magic other than "YLR" or a major
 *   version other than 3. */
Y_API YResult YLRecordGetSizeFromMemory(const void* pBuffer, YSizeType bufferSize, YSizeType* pValue) Y_NOEXCEPT;
/** Reads the stored size from the header of the stored face record in a
 * YBuffer, as YLRecordGetSizeFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YLRecordGetSizeFromMemory, -10 "The object is not of the expected type" for
 *   an hBuffer that is not a buffer. */
Y_API YResult YLRecordGetSizeFromBuffer(HYObject hBuffer, YSizeType* pValue) Y_NOEXCEPT;
/** Reads the first attribute (255 in minor version 0) from a stored face
 * record's header without reading the record.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pBuffer or pValue, -15 "Unexpected end of
 *   stream" for fewer than 3 bytes or fewer than the face header's 15, -29
 *   "File or stream format is invalid" for a magic other than "YLR" or a major
 *   version other than 3. */
Y_API YResult YLRecordGetAttribute1FromMemory(const void* pBuffer, YSizeType bufferSize, YUInt8* pValue) Y_NOEXCEPT;
/** Reads the first attribute (255 in minor version 0) from the header of the
 * stored face record in a YBuffer, as YLRecordGetAttribute1FromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YLRecordGetAttribute1FromMemory, -10 "The object is not of the expected
 *   type" for an hBuffer that is not a buffer. */
Y_API YResult YLRecordGetAttribute1FromBuffer(HYObject hBuffer, YUInt8* pValue) Y_NOEXCEPT;
/** Reads the third attribute from a stored face record's header without reading
 * the record.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL pBuffer or pValue, -15 "Unexpected end of
 *   stream" for fewer than 3 bytes or fewer than the face header's 15, -29
 *   "File or stream format is invalid" for a magic other than "YLR" or a major
 *   version other than 3. */
Y_API YResult YLRecordGetAttribute3FromMemory(const void* pBuffer, YSizeType bufferSize, YInt16* pValue) Y_NOEXCEPT;
/** Reads the third attribute from the header of the stored face record in a
 * YBuffer, as YLRecordGetAttribute3FromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YLRecordGetAttribute3FromMemory, -10 "The object is not of the expected
 *   type" for an hBuffer that is not a buffer. */
Y_API YResult YLRecordGetAttribute3FromBuffer(HYObject hBuffer, YInt16* pValue) Y_NOEXCEPT;

/** @} */

/** \addtogroup templates
 * @{ */

/** @{ */
/** The most records a record-list template holds. Record-list templates in
 * stored form: a 10-byte header ("YFT" finger, "YPT" palm, "YST" voice,
 * "YET" iris, "YLT" face; version 0x10; stored size; header size; record
 * count) and the stored records back to back. Data that begins with a
 * record's own magic reads as a template of that one record. */
#define YFT_MAX_RECORD_COUNT 255 /**< the most records of a finger or palm template */
#define YST_MAX_RECORD_COUNT 255 /**< the most records of a voice template */
#define YET_MAX_RECORD_COUNT 255 /**< the most records of an iris template */
#define YLT_MAX_RECORD_COUNT 255 /**< the most records of a face template */
/** @} */

/** Computes the stored size of a finger (or palm) record-list template of the
 * given stored records: the 10-byte header and the records back to back.
 * @param isPalm not looked at.
 * @param recordCount the number of records, 0 to 255.
 * @param[in] arRecordSizes the records' stored sizes, each at least 19; NULL
 *   only when recordCount is 0.
 * @param[out] pSize receives the size in bytes; not NULL.
 * @return 0, or -12 "recordCount is less than zero" or "recordCount is greater
 *   than YFT_MAX_RECORD_COUNT", -11 for a NULL arRecordSizes with records, -11
 *   for a NULL pSize, -10 "One of arRecordSizes elements is less than minimal
 *   possible value", -8 "YFTemplate size is greater than Y_UINT_MAX". */
Y_API YResult YFTemplateCalculateSize(YBoolean isPalm, YInt32 recordCount, const YSizeType* arRecordSizes,
                                      YSizeType* pSize) Y_NOEXCEPT;
/** Writes a finger (or palm) record-list template of the given stored records
 * into the caller's buffer: the header ("YFT" ("YPT" for palms) by isPalm,
 * version 1.0, the stored size, header size 10, the count), then each record,
 * copied unless it already lies at its place. The header is written before the
 * records are looked at, so a failure leaves a partial template.
 * @param isPalm non-zero for a palm template ("YPT"), whose records must all
 *   be palm records.
 * @param recordCount the number of records, 0 to 255.
 * @param[in] arpRecords the stored records, each beginning with its record's
 *   magic; NULL only when recordCount is 0.
 * @param[in] arRecordSizes their stored sizes; NULL only when recordCount is
 *   0.
 * @param[out] pBuffer receives the template; NULL only when bufferSize is 0.
 * @param bufferSize the bytes pBuffer holds; at least the template's size.
 * @param[out] pSize receives the bytes written; not NULL.
 * @return 0, or -11 for a NULL arpRecords with records, -11 for a NULL pBuffer
 *   with a bufferSize other than 0, -11 for a NULL pSize, the codes of
 *   YFTemplateCalculateSize, -10 "bufferSize is insufficient", -10 "One of
 *   arpRecords elements is NULL", -10 "One of arpRecords elements does not
 *   specify a YFRecord", -10 "One of arPRecords elements specifies finger
 *   YFRecord in palm YFTemplate or vice versa", -10 "One of arRecordSizes
 *   elements value is not equal to corresponding YFRecord stored size". */
Y_API YResult YFTemplateWriteRecords(YBoolean isPalm, YInt32 recordCount, const void* const* arpRecords,
                                     const YSizeType* arRecordSizes, void* pBuffer, YSizeType bufferSize,
                                     YSizeType* pSize) Y_NOEXCEPT;
/** Reads a stored finger (or palm) record-list template in place: its header
 * and, when the arrays are given, where each record lies (pointers into the
 * caller's bytes, which must outlive them). With both arrays NULL only the
 * header is read, which gives the count for a second call; a bare stored
 * YFRecord reads as a template of that one record (version 0, header size 0).
 * Data past the stored size is ignored.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pIsPalm receives 1 for a palm template; NULL when not wanted.
 * @param[out] pVersion receives the version, major x 256 + minor; NULL when
 *   not wanted.
 * @param[out] pSize receives the stored size; NULL when not wanted.
 * @param[out] pHeaderSize receives the header size; NULL when not wanted.
 * @param[out] pRecordCount receives the record count; NULL when not wanted.
 * @param[out] arpRecords receives the records' addresses, one per record; NULL
 *   when not wanted.
 * @param[out] arRecordSizes receives the records' sizes, one per record; NULL
 *   when not wanted.
 * @return 0, or -11 for a NULL pBuffer, -15 for fewer than 3 bytes, fewer than
 *   the 10-byte header or fewer than the stored size, -29 "Invalid YFTemplate
 *   format identifier", -29 "Invalid YFTemplate version" for a major version
 *   other than 1, -29 "YFTemplate stored header size is less than minimal
 *   possible value", -29 "YFTemplate stored size is less than expected", and
 *   in the walk -29 "Invalid stored YFTemplate size: no space for YFRecord
 *   header" (or "...: no space for YFRecord"), -29 "YFTemplate record is not a
 *   YFRecord", -29 "Palm YFTemplate contains finger YFRecord or vice versa",
 *   -29 "YFTemplate size is greater than expected"; for a bare record the
 *   codes of YFRecordGetSizeFromMemory. */
Y_API YResult YFTemplateReadRecords(const void* pBuffer, YSizeType bufferSize, YBoolean* pIsPalm, YUInt16* pVersion,
                                    YUInt32* pSize, YUInt8* pHeaderSize, YInt32* pRecordCount, const void** arpRecords,
                                    YSizeType* arRecordSizes) Y_NOEXCEPT;
/** Tells a stored finger or palm template from a bare stored fingerprint
 * record, and palm from finger (a bare record by its position).
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pIsPalm receives 1 for palm data; NULL when not wanted.
 * @param[out] pIsRecord receives 1 for a bare record; NULL when not wanted.
 * @return 0, or -11 for a NULL pBuffer, -15 for fewer than 3 bytes or a
 *   template shorter than its 10-byte header, -29 "Invalid YFTemplate major
 *   version", -29 "Invalid YFTemplate format identifier" for another magic, or
 *   the codes of YFRecordGetPositionFromMemory for a bare record. */
Y_API YResult YFTemplateGetStoredKind(const void* pBuffer, YSizeType bufferSize, YBoolean* pIsPalm,
                                      YBoolean* pIsRecord) Y_NOEXCEPT;
/** Tells whether stored finger data is palm data: a "YPT" template, or a bare
 * fingerprint record of a palm position.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives 1 for palm data; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first), the codes of
 *   YFTemplateGetStoredKind. */
Y_API YResult YFTemplateIsPalmFromMemory(const void* pBuffer, YSizeType bufferSize, YBoolean* pValue) Y_NOEXCEPT;
/** Tells whether the stored finger data in a YBuffer is palm data, as
 * YFTemplateIsPalmFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives 1 for palm data; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YFTemplateIsPalmFromMemory, -10 "The object is not of the expected type"
 *   for an hBuffer that is not a buffer. */
Y_API YResult YFTemplateIsPalmFromBuffer(HYObject hBuffer, YBoolean* pValue) Y_NOEXCEPT;
/** Computes the stored size of a voice record-list template of the given stored
 * records: the 10-byte header and the records back to back.
 * @param recordCount the number of records, 0 to 255.
 * @param[in] arRecordSizes the records' stored sizes, each at least 19; NULL
 *   only when recordCount is 0.
 * @param[out] pSize receives the size in bytes; not NULL.
 * @return 0, or -12 "recordCount is less than zero" or "recordCount is greater
 *   than YST_MAX_RECORD_COUNT", -11 for a NULL arRecordSizes with records, -11
 *   for a NULL pSize, -10 "One of arRecordSizes elements is less than minimal
 *   possible value", -8 "YSTemplate size is greater than Y_UINT_MAX". */
Y_API YResult YSTemplateCalculateSize(YInt32 recordCount, const YSizeType* arRecordSizes, YSizeType* pSize) Y_NOEXCEPT;
/** Writes a voice record-list template of the given stored records into the
 * caller's buffer: the header ("YST", version 1.0, the stored size, header
 * size 10, the count), then each record, copied unless it already lies at its
 * place. The header is written before the records are looked at, so a failure
 * leaves a partial template.
 * @param recordCount the number of records, 0 to 255.
 * @param[in] arpRecords the stored records, each beginning with its record's
 *   magic; NULL only when recordCount is 0.
 * @param[in] arRecordSizes their stored sizes; NULL only when recordCount is
 *   0.
 * @param[out] pBuffer receives the template; NULL only when bufferSize is 0.
 * @param bufferSize the bytes pBuffer holds; at least the template's size.
 * @param[out] pSize receives the bytes written; not NULL.
 * @return 0, or -11 for a NULL arpRecords with records, -11 for a NULL pBuffer
 *   with a bufferSize other than 0, -11 for a NULL pSize, the codes of
 *   YSTemplateCalculateSize, -10 "bufferSize is insufficient", -10 "One of
 *   arpRecords elements is NULL", -10 "One of arpRecords elements does not
 *   specify a YSRecord", -10 "One of arRecordSizes elements value is not equal
 *   to corresponding YSRecord stored size". */
Y_API YResult YSTemplateWriteRecords(YInt32 recordCount, const void* const* arpRecords, const YSizeType* arRecordSizes,
                                     void* pBuffer, YSizeType bufferSize, YSizeType* pSize) Y_NOEXCEPT;
/** Reads a stored voice record-list template in place: its header and, when the
 * arrays are given, where each record lies (pointers into the caller's bytes,
 * which must outlive them). With both arrays NULL only the header is read,
 * which gives the count for a second call; a bare stored YSRecord reads as a
 * template of that one record (version 0, header size 0). Data past the stored
 * size is ignored.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pVersion receives the version, major x 256 + minor; NULL when
 *   not wanted.
 * @param[out] pSize receives the stored size; NULL when not wanted.
 * @param[out] pHeaderSize receives the header size; NULL when not wanted.
 * @param[out] pRecordCount receives the record count; NULL when not wanted.
 * @param[out] arpRecords receives the records' addresses, one per record; NULL
 *   when not wanted.
 * @param[out] arRecordSizes receives the records' sizes, one per record; NULL
 *   when not wanted.
 * @return 0, or -11 for a NULL pBuffer, -15 for fewer than 3 bytes, fewer than
 *   the 10-byte header or fewer than the stored size, -29 "Invalid YSTemplate
 *   format identifier", -29 "Invalid YSTemplate version" for a major version
 *   other than 1, -29 "YSTemplate stored header size is less than minimal
 *   possible value", -29 "YSTemplate stored size is less than expected", and
 *   in the walk -29 "Invalid stored YSTemplate size: no space for YSRecord
 *   header" (or "...: no space for YSRecord"), -29 "YSTemplate record is not a
 *   YSRecord", -29 "YSTemplate size is greater than expected"; for a bare
 *   record the codes of YSRecordGetSizeFromMemory. */
Y_API YResult YSTemplateReadRecords(const void* pBuffer, YSizeType bufferSize, YUInt16* pVersion, YUInt32* pSize,
                                    YUInt8* pHeaderSize, YInt32* pRecordCount, const void** arpRecords,
                                    YSizeType* arRecordSizes) Y_NOEXCEPT;
/** Tells a stored voice template from a bare stored YSRecord.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pIsRecord receives 1 for a bare record; NULL when not wanted.
 * @return 0, or -11 for a NULL pBuffer, -15 for fewer than 3 bytes or a
 *   template shorter than its 10-byte header, -29 "Invalid YSTemplate major
 *   version", -29 "Invalid YSTemplate format identifier" for another magic, or
 *   the codes of YSRecordGetStoredVersion for a bare record. */
Y_API YResult YSTemplateGetStoredKind(const void* pBuffer, YSizeType bufferSize, YBoolean* pIsRecord) Y_NOEXCEPT;
/** Computes the stored size of a iris record-list template of the given stored
 * records: the 10-byte header and the records back to back.
 * @param recordCount the number of records, 0 to 255.
 * @param[in] arRecordSizes the records' stored sizes, each at least 16; NULL
 *   only when recordCount is 0.
 * @param[out] pSize receives the size in bytes; not NULL.
 * @return 0, or -12 "recordCount is less than zero" or "recordCount is greater
 *   than YET_MAX_RECORD_COUNT", -11 for a NULL arRecordSizes with records, -11
 *   for a NULL pSize, -10 "One of arRecordSizes elements is less than minimal
 *   possible value", -8 "YETemplate size is greater than Y_UINT_MAX". */
Y_API YResult YETemplateCalculateSize(YInt32 recordCount, const YSizeType* arRecordSizes, YSizeType* pSize) Y_NOEXCEPT;
/** Writes a iris record-list template of the given stored records into the
 * caller's buffer: the header ("YET", version 1.0, the stored size, header
 * size 10, the count), then each record, copied unless it already lies at its
 * place. The header is written before the records are looked at, so a failure
 * leaves a partial template.
 * @param recordCount the number of records, 0 to 255.
 * @param[in] arpRecords the stored records, each beginning with its record's
 *   magic; NULL only when recordCount is 0.
 * @param[in] arRecordSizes their stored sizes; NULL only when recordCount is
 *   0.
 * @param[out] pBuffer receives the template; NULL only when bufferSize is 0.
 * @param bufferSize the bytes pBuffer holds; at least the template's size.
 * @param[out] pSize receives the bytes written; not NULL.
 * @return 0, or -11 for a NULL arpRecords with records, -11 for a NULL pBuffer
 *   with a bufferSize other than 0, -11 for a NULL pSize, the codes of
 *   YETemplateCalculateSize, -10 "bufferSize is insufficient", -10 "One of
 *   arpRecords elements is NULL", -10 "One of arpRecords elements does not
 *   specify a YERecord", -10 "One of arRecordSizes elements value is not equal
 *   to corresponding YERecord stored size". */
Y_API YResult YETemplateWriteRecords(YInt32 recordCount, const void* const* arpRecords, const YSizeType* arRecordSizes,
                                     void* pBuffer, YSizeType bufferSize, YSizeType* pSize) Y_NOEXCEPT;
/** Reads a stored iris record-list template in place: its header and, when the
 * arrays are given, where each record lies (pointers into the caller's bytes,
 * which must outlive them). With both arrays NULL only the header is read,
 * which gives the count for a second call; a bare stored YERecord reads as a
 * template of that one record (version 0, header size 0). Data past the stored
 * size is ignored.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pVersion receives the version, major x 256 + minor; NULL when
 *   not wanted.
 * @param[out] pSize receives the stored size; NULL when not wanted.
 * @param[out] pHeaderSize receives the header size; NULL when not wanted.
 * @param[out] pRecordCount receives the record count; NULL when not wanted.
 * @param[out] arpRecords receives the records' addresses, one per record; NULL
 *   when not wanted.
 * @param[out] arRecordSizes receives the records' sizes, one per record; NULL
 *   when not wanted.
 * @return 0, or -11 for a NULL pBuffer, -15 for fewer than 3 bytes, fewer than
 *   the 10-byte header or fewer than the stored size, -29 "Invalid YETemplate
 *   format identifier", -29 "Invalid YETemplate version" for a major version
 *   other than 1, -29 "YETemplate stored header size is less than minimal
 *   possible value", -29 "YETemplate stored size is less than expected", and
 *   in the walk -29 "Invalid stored YETemplate size: no space for YERecord
 *   header" (or "...: no space for YERecord"), -29 "YETemplate record is not a
 *   YERecord", -29 "YETemplate size is greater than expected"; for a bare
 *   record the codes of YERecordGetSizeFromMemory. */
Y_API YResult YETemplateReadRecords(const void* pBuffer, YSizeType bufferSize, YUInt16* pVersion, YUInt32* pSize,
                                    YUInt8* pHeaderSize, YInt32* pRecordCount, const void** arpRecords,
                                    YSizeType* arRecordSizes) Y_NOEXCEPT;
/** Tells a stored iris template from a bare stored YERecord.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pIsRecord receives 1 for a bare record; NULL when not wanted.
 * @return 0, or -11 for a NULL pBuffer, -15 for fewer than 3 bytes or a
 *   template shorter than its 10-byte header, -29 "Invalid YETemplate major
 *   version", -29 "Invalid YETemplate format identifier" for another magic, or
 *   the codes of YERecordGetStoredVersion for a bare record. */
Y_API YResult YETemplateGetStoredKind(const void* pBuffer, YSizeType bufferSize, YBoolean* pIsRecord) Y_NOEXCEPT;
/** Computes the stored size of a face record-list template of the given stored
 * records: the 10-byte header and the records back to back.
 * @param recordCount the number of records, 0 to 255.
 * @param[in] arRecordSizes the records' stored sizes, each at least 15; NULL
 *   only when recordCount is 0.
 * @param[out] pSize receives the size in bytes; not NULL.
 * @return 0, or -12 "recordCount is less than zero" or "recordCount is greater
 *   than YLT_MAX_RECORD_COUNT", -11 for a NULL arRecordSizes with records, -11
 *   for a NULL pSize, -10 "One of arRecordSizes elements is less than minimal
 *   possible value", -8 "YLTemplate size is greater than Y_UINT_MAX". */
Y_API YResult YLTemplateCalculateSize(YInt32 recordCount, const YSizeType* arRecordSizes, YSizeType* pSize) Y_NOEXCEPT;
/** Writes a face record-list template of the given stored records into the
 * caller's buffer: the header ("YLT", version 1.0, the stored size, header
 * size 10, the count), then each record, copied unless it already lies at its
 * place. The header is written before the records are looked at, so a failure
 * leaves a partial template.
 * @param recordCount the number of records, 0 to 255.
 * @param[in] arpRecords the stored records, each beginning with its record's
 *   magic; NULL only when recordCount is 0.
 * @param[in] arRecordSizes their stored sizes; NULL only when recordCount is
 *   0.
 * @param[out] pBuffer receives the template; NULL only when bufferSize is 0.
 * @param bufferSize the bytes pBuffer holds; at least the template's size.
 * @param[out] pSize receives the bytes written; not NULL.
 * @return 0, or -11 for a NULL arpRecords with records, -11 for a NULL pBuffer
 *   with a bufferSize other than 0, -11 for a NULL pSize, the codes of
 *   YLTemplateCalculateSize, -10 "bufferSize is insufficient", -10 "One of
 *   arpRecords elements is NULL", -10 "One of arpRecords elements does not
 *   specify a YLRecord", -10 "One of arRecordSizes elements value is not equal
 *   to corresponding YLRecord stored size". */
Y_API YResult YLTemplateWriteRecords(YInt32 recordCount, const void* const* arpRecords, const YSizeType* arRecordSizes,
                                     void* pBuffer, YSizeType bufferSize, YSizeType* pSize) Y_NOEXCEPT;
/** Reads a stored face record-list template in place: its header and, when the
 * arrays are given, where each record lies (pointers into the caller's bytes,
 * which must outlive them). With both arrays NULL only the header is read,
 * which gives the count for a second call; a bare stored YLRecord reads as a
 * template of that one record (version 0, header size 0). Data past the stored
 * size is ignored.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pVersion receives the version, major x 256 + minor; NULL when
 *   not wanted.
 * @param[out] pSize receives the stored size; NULL when not wanted.
 * @param[out] pHeaderSize receives the header size; NULL when not wanted.
 * @param[out] pRecordCount receives the record count; NULL when not wanted.
 * @param[out] arpRecords receives the records' addresses, one per record; NULL
 *   when not wanted.
 * @param[out] arRecordSizes receives the records' sizes, one per record; NULL
 *   when not wanted.
 * @return 0, or -11 for a NULL pBuffer, -15 for fewer than 3 bytes, fewer than
 *   the 10-byte header or fewer than the stored size, -29 "Invalid YLTemplate
 *   format identifier", -29 "Invalid YLTemplate version" for a major version
 *   other than 1, -29 "YLTemplate stored header size is less than minimal
 *   possible value", -29 "YLTemplate stored size is less than expected", and
 *   in the walk -29 "Invalid stored YLTemplate size: no space for YLRecord
 *   header" (or "...: no space for YLRecord"), -29 "YLTemplate record is not a
 *   YLRecord", -29 "YLTemplate size is greater than expected"; for a bare
 *   record the codes of YLRecordGetSizeFromMemory. */
Y_API YResult YLTemplateReadRecords(const void* pBuffer, YSizeType bufferSize, YUInt16* pVersion, YUInt32* pSize,
                                    YUInt8* pHeaderSize, YInt32* pRecordCount, const void** arpRecords,
                                    YSizeType* arRecordSizes) Y_NOEXCEPT;
/** Tells a stored face template from a bare stored YLRecord.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pIsRecord receives 1 for a bare record; NULL when not wanted.
 * @return 0, or -11 for a NULL pBuffer, -15 for fewer than 3 bytes or a
 *   template shorter than its 10-byte header, -29 "Invalid YLTemplate major
 *   version", -29 "Invalid YLTemplate format identifier" for another magic, or
 *   the codes of YLRecordGetStoredVersion for a bare record. */
Y_API YResult YLTemplateGetStoredKind(const void* pBuffer, YSizeType bufferSize, YBoolean* pIsRecord) Y_NOEXCEPT;
/** Tells whether a block holds a stored finger (or palm) template (or a bare
 * record) whose every record loads: reads the header, then walks the records
 * and checks each with YFRecordCheck.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @return 0 when it does, or the codes of YFTemplateReadRecords, the first
 *   code of YFRecordCheck, -4 when memory runs out. */
Y_API YResult YFTemplateCheck(const void* pBuffer, YSizeType bufferSize) Y_NOEXCEPT;
/** Tells whether the bytes of a YBuffer hold a stored finger (or palm) template
 * whose every record loads, as YFTemplateCheck.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @return 0 when they do, or -11 "hBuffer is NULL", the codes of
 *   YFTemplateCheck, -10 "The object is not of the expected type" for an
 *   hBuffer that is not a buffer. */
Y_API YResult YFTemplateCheckFromBuffer(HYObject hBuffer) Y_NOEXCEPT;
/** Reads the stored size from a finger (or palm) template's header (a bare
 * record's own size), without walking the records.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the size; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first), the header codes of
 *   YFTemplateReadRecords. */
Y_API YResult YFTemplateGetSizeFromMemory(const void* pBuffer, YSizeType bufferSize, YSizeType* pValue) Y_NOEXCEPT;
/** Reads the stored size of the finger (or palm) template in a YBuffer, as
 * YFTemplateGetSizeFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the size; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YFTemplateGetSizeFromMemory, -10 "The object is not of the expected type"
 *   for an hBuffer that is not a buffer. */
Y_API YResult YFTemplateGetSizeFromBuffer(HYObject hBuffer, YSizeType* pValue) Y_NOEXCEPT;
/** Reads the record count from a finger (or palm) template's header (1 for a
 * bare record).
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first), the codes of
 *   YFTemplateGetStoredKind. */
Y_API YResult YFTemplateGetRecordCountFromMemory(const void* pBuffer, YSizeType bufferSize, YInt32* pValue) Y_NOEXCEPT;
/** Reads the record count of the finger (or palm) template in a YBuffer, as
 * YFTemplateGetRecordCountFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YFTemplateGetRecordCountFromMemory, -10 "The object is not of the expected
 *   type" for an hBuffer that is not a buffer. */
Y_API YResult YFTemplateGetRecordCountFromBuffer(HYObject hBuffer, YInt32* pValue) Y_NOEXCEPT;
/** Tells whether a block holds a stored voice template (or a bare record) whose
 * every record loads: reads the header, then walks the records and checks each
 * with YSRecordCheck.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @return 0 when it does, or the codes of YSTemplateReadRecords, the first
 *   code of YSRecordCheck, -4 when memory runs out. */
Y_API YResult YSTemplateCheck(const void* pBuffer, YSizeType bufferSize) Y_NOEXCEPT;
/** Tells whether the bytes of a YBuffer hold a stored voice template whose
 * every record loads, as YSTemplateCheck.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @return 0 when they do, or -11 "hBuffer is NULL", the codes of
 *   YSTemplateCheck, -10 "The object is not of the expected type" for an
 *   hBuffer that is not a buffer. */
Y_API YResult YSTemplateCheckFromBuffer(HYObject hBuffer) Y_NOEXCEPT;
/** Reads the stored size from a voice template's header (a bare record's own
 * size), without walking the records.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the size; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first), the header codes of
 *   YSTemplateReadRecords. */
Y_API YResult YSTemplateGetSizeFromMemory(const void* pBuffer, YSizeType bufferSize, YSizeType* pValue) Y_NOEXCEPT;
/** Reads the stored size of the voice template in a YBuffer, as
 * YSTemplateGetSizeFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the size; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YSTemplateGetSizeFromMemory, -10 "The object is not of the expected type"
 *   for an hBuffer that is not a buffer. */
Y_API YResult YSTemplateGetSizeFromBuffer(HYObject hBuffer, YSizeType* pValue) Y_NOEXCEPT;
/** Reads the record count from a voice template's header (1 for a bare record).
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first), the codes of
 *   YSTemplateGetStoredKind. */
Y_API YResult YSTemplateGetRecordCountFromMemory(const void* pBuffer, YSizeType bufferSize, YInt32* pValue) Y_NOEXCEPT;
/** Reads the record count of the voice template in a YBuffer, as
 * YSTemplateGetRecordCountFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YSTemplateGetRecordCountFromMemory, -10 "The object is not of the expected
 *   type" for an hBuffer that is not a buffer. */
Y_API YResult YSTemplateGetRecordCountFromBuffer(HYObject hBuffer, YInt32* pValue) Y_NOEXCEPT;
/** Tells whether a block holds a stored iris template (or a bare record) whose
 * every record loads: reads the header, then walks the records and checks each
 * with YERecordCheck.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @return 0 when it does, or the codes of YETemplateReadRecords, the first
 *   code of YERecordCheck, -4 when memory runs out. */
Y_API YResult YETemplateCheck(const void* pBuffer, YSizeType bufferSize) Y_NOEXCEPT;
/** Tells whether the bytes of a YBuffer hold a stored iris template whose every
 * record loads, as YETemplateCheck.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @return 0 when they do, or -11 "hBuffer is NULL", the codes of
 *   YETemplateCheck, -10 "The object is not of the expected type" for an
 *   hBuffer that is not a buffer. */
Y_API YResult YETemplateCheckFromBuffer(HYObject hBuffer) Y_NOEXCEPT;
/** Reads the stored size from a iris template's header (a bare record's own
 * size), without walking the records.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the size; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first), the header codes of
 *   YETemplateReadRecords. */
Y_API YResult YETemplateGetSizeFromMemory(const void* pBuffer, YSizeType bufferSize, YSizeType* pValue) Y_NOEXCEPT;
/** Reads the stored size of the iris template in a YBuffer, as
 * YETemplateGetSizeFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the size; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YETemplateGetSizeFromMemory, -10 "The object is not of the expected type"
 *   for an hBuffer that is not a buffer. */
Y_API YResult YETemplateGetSizeFromBuffer(HYObject hBuffer, YSizeType* pValue) Y_NOEXCEPT;
/** Reads the record count from a iris template's header (1 for a bare record).
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first), the codes of
 *   YETemplateGetStoredKind. */
Y_API YResult YETemplateGetRecordCountFromMemory(const void* pBuffer, YSizeType bufferSize, YInt32* pValue) Y_NOEXCEPT;
/** Reads the record count of the iris template in a YBuffer, as
 * YETemplateGetRecordCountFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YETemplateGetRecordCountFromMemory, -10 "The object is not of the expected
 *   type" for an hBuffer that is not a buffer. */
Y_API YResult YETemplateGetRecordCountFromBuffer(HYObject hBuffer, YInt32* pValue) Y_NOEXCEPT;
/** Tells whether a block holds a stored face template (or a bare record) whose
 * every record loads: reads the header, then walks the records and checks each
 * with YLRecordCheck.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @return 0 when it does, or the codes of YLTemplateReadRecords, the first
 *   code of YLRecordCheck, -4 when memory runs out. */
Y_API YResult YLTemplateCheck(const void* pBuffer, YSizeType bufferSize) Y_NOEXCEPT;
/** Tells whether the bytes of a YBuffer hold a stored face template whose every
 * record loads, as YLTemplateCheck.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @return 0 when they do, or -11 "hBuffer is NULL", the codes of
 *   YLTemplateCheck, -10 "The object is not of the expected type" for an
 *   hBuffer that is not a buffer. */
Y_API YResult YLTemplateCheckFromBuffer(HYObject hBuffer) Y_NOEXCEPT;
/** Reads the stored size from a face template's header (a bare record's own
 * size), without walking the records.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the size; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first), the header codes of
 *   YLTemplateReadRecords. */
Y_API YResult YLTemplateGetSizeFromMemory(const void* pBuffer, YSizeType bufferSize, YSizeType* pValue) Y_NOEXCEPT;
/** Reads the stored size of the face template in a YBuffer, as
 * YLTemplateGetSizeFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the size; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YLTemplateGetSizeFromMemory, -10 "The object is not of the expected type"
 *   for an hBuffer that is not a buffer. */
Y_API YResult YLTemplateGetSizeFromBuffer(HYObject hBuffer, YSizeType* pValue) Y_NOEXCEPT;
/** Reads the record count from a face template's header (1 for a bare record).
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first), the codes of
 *   YLTemplateGetStoredKind. */
Y_API YResult YLTemplateGetRecordCountFromMemory(const void* pBuffer, YSizeType bufferSize, YInt32* pValue) Y_NOEXCEPT;
/** Reads the record count of the face template in a YBuffer, as
 * YLTemplateGetRecordCountFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YLTemplateGetRecordCountFromMemory, -10 "The object is not of the expected
 *   type" for an hBuffer that is not a buffer. */
Y_API YResult YLTemplateGetRecordCountFromBuffer(HYObject hBuffer, YInt32* pValue) Y_NOEXCEPT;

/** A finger (or palm) record-list template, an object released with
 * YObjectUnref: an ordered list of at most 255 fingerprint records, one
 * reference held to each. Add functions lend the record's handle unless the
 * flags carry YT_ADD_RETURNS_REFERENCE; any handle enters the list, and
 * saving checks what it holds. */
typedef HYObject HYFTemplate;
/** A voice record-list template, as HYFTemplate for voice records. */
typedef HYObject HYSTemplate;
/** An iris record-list template, as HYFTemplate for iris records. */
typedef HYObject HYETemplate;
/** A face record-list template, as HYFTemplate for face records. */
typedef HYObject HYLTemplate;
/** Creates an empty finger or palm record-list template.
 * @param isPalm non-zero for a palm template.
 * @param flags the template's flags, handed to the records it reads or writes.
 * @param[out] phTemplate receives the new template (one reference, released
 *   with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phTemplate, -4 when memory runs out. */
Y_API YResult YFTemplateCreate(YBoolean isPalm, YUInt32 flags, HYFTemplate* phTemplate) Y_NOEXCEPT;
/** Creates an empty voice record-list template.
 * @param flags the template's flags, handed to the records it reads or writes.
 * @param[out] phTemplate receives the new template (one reference, released
 *   with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phTemplate, -4 when memory runs out. */
Y_API YResult YSTemplateCreate(YUInt32 flags, HYSTemplate* phTemplate) Y_NOEXCEPT;
/** Creates an empty iris record-list template.
 * @param flags the template's flags, handed to the records it reads or writes.
 * @param[out] phTemplate receives the new template (one reference, released
 *   with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phTemplate, -4 when memory runs out. */
Y_API YResult YETemplateCreate(YUInt32 flags, HYETemplate* phTemplate) Y_NOEXCEPT;
/** Creates an empty face record-list template.
 * @param flags the template's flags, handed to the records it reads or writes.
 * @param[out] phTemplate receives the new template (one reference, released
 *   with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phTemplate, -4 when memory runs out. */
Y_API YResult YLTemplateCreate(YUInt32 flags, HYLTemplate* phTemplate) Y_NOEXCEPT;
/** Tells whether the finger template is a palm template.
 * @param[in] hTemplate the template; not NULL.
 * @param[out] pValue receives 1 for a palm template; not NULL.
 * @return 0, or -11 for a NULL hTemplate or pValue, -10 "The object is not of
 *   the expected type" for an hTemplate that is not a finger or palm
 *   template. */
Y_API YResult YFTemplateIsPalm(HYFTemplate hTemplate, YBoolean* pValue) Y_NOEXCEPT;
/** Creates an empty YFRecord with the record's image size and resolutions and
 * the creation flags, as YFRecordCreate, and appends it to the template.
 * @param[in,out] hTemplate the template; not NULL.
 * @param width the image width in pixels; not 0.
 * @param height the image height in pixels; not 0.
 * @param horzResolution the horizontal resolution in pixels per inch; not 0.
 * @param vertResolution the vertical resolution in pixels per inch; not 0.
 * @param flags the record's creation flags, and YT_ADD_RETURNS_REFERENCE.
 * @param[out] phRecord the new record's handle, lent (the template holds the
 *   only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL.
 *   NULL after a failure.
 * @return 0, or -11 for a NULL phRecord or hTemplate, the codes of
 *   YFRecordCreate, -7 "YFTemplate already contains YFT_MAX_RECORD_COUNT
 *   records" for a template of 255 records, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hTemplate that is not a finger
 *   or palm template. */
Y_API YResult YFTemplateAddNewRecord(HYFTemplate hTemplate, YUInt16 width, YUInt16 height, YUInt16 horzResolution,
                                     YUInt16 vertResolution, YUInt32 flags, HYFRecord* phRecord) Y_NOEXCEPT;
/** Creates an empty YSRecord with the creation flags, as YSRecordCreate, and
 * appends it to the template.
 * @param[in,out] hTemplate the template; not NULL.
 * @param flags the record's creation flags, and YT_ADD_RETURNS_REFERENCE.
 * @param[out] phRecord the new record's handle, lent (the template holds the
 *   only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL.
 *   NULL after a failure.
 * @return 0, or -11 for a NULL phRecord or hTemplate, the codes of
 *   YSRecordCreate, -7 "YSTemplate already contains YST_MAX_RECORD_COUNT
 *   records" for a template of 255 records, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hTemplate that is not a voice
 *   template. */
Y_API YResult YSTemplateAddNewRecord(HYSTemplate hTemplate, YUInt32 flags, HYSRecord* phRecord) Y_NOEXCEPT;
/** Creates an empty YERecord with the feature size and the creation flags, as
 * YERecordCreate, and appends it to the template.
 * @param[in,out] hTemplate the template; not NULL.
 * @param width the feature width.
 * @param height the feature height.
 * @param flags the record's creation flags, and YT_ADD_RETURNS_REFERENCE.
 * @param[out] phRecord the new record's handle, lent (the template holds the
 *   only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL.
 *   NULL after a failure.
 * @return 0, or -11 for a NULL phRecord or hTemplate, the codes of
 *   YERecordCreate, -7 "YETemplate already contains YET_MAX_RECORD_COUNT
 *   records" for a template of 255 records, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hTemplate that is not an iris
 *   template. */
Y_API YResult YETemplateAddNewRecord(HYETemplate hTemplate, YInt16 width, YInt16 height, YUInt32 flags,
                                     HYERecord* phRecord) Y_NOEXCEPT;
/** Creates an empty YLRecord with the creation flags, as YLRecordCreate, and
 * appends it to the template.
 * @param[in,out] hTemplate the template; not NULL.
 * @param flags the record's creation flags, and YT_ADD_RETURNS_REFERENCE.
 * @param[out] phRecord the new record's handle, lent (the template holds the
 *   only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL.
 *   NULL after a failure.
 * @return 0, or -11 for a NULL phRecord or hTemplate, the codes of
 *   YLRecordCreate, -7 "YLTemplate already contains YLT_MAX_RECORD_COUNT
 *   records" for a template of 255 records, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hTemplate that is not a face
 *   template. */
Y_API YResult YLTemplateAddNewRecord(HYLTemplate hTemplate, YUInt32 flags, HYLRecord* phRecord) Y_NOEXCEPT;
/** Makes a fresh definition record of the YFTemplate object type (its dispose
 * procedure and its Clone, GetSize and SaveToMemory slots), the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YFTemplateDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YFTemplate object type (its dispose procedure and
 * its Clone, GetSize and SaveToMemory slots), registering it (and the
 * YBiometrics module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YFTemplateTypeOf(HYType* phType) Y_NOEXCEPT;
/** Reads a stored finger (or palm) template (or a bare stored YFRecord) into a
 * new template holding a new record for each stored one, all of them read with
 * the flags (YT_FIRST_RECORD_ONLY reads the first only).
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param flags the read options of the template and its records.
 * @param[out] pSize receives the stored size read (0 after a failure); NULL
 *   when not wanted.
 * @param[out] phTemplate receives the new template (one reference, released
 *   with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phTemplate (checked first) or pBuffer, the
 *   codes of YFTemplateReadRecords (-15 for a block cut short, -29 for a
 *   malformed one, with its messages), the codes of YFRecordCreateFromMemory
 *   for a record that does not load, -4 when memory runs out. */
Y_API YResult YFTemplateCreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags, YSizeType* pSize,
                                        HYObject* phTemplate) Y_NOEXCEPT;
/** Reads the stored finger (or palm) template in a YBuffer into a new template,
 * as YFTemplateCreateFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param flags the read options of the template and its records.
 * @param[out] pSize receives the stored size read (0 after a failure); NULL
 *   when not wanted.
 * @param[out] phTemplate receives the new template (one reference, released
 *   with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 "hBuffer is NULL", the codes of
 *   YFTemplateCreateFromMemory, -10 "The object is not of the expected type"
 *   for an hBuffer that is not a buffer. */
Y_API YResult YFTemplateCreateFromBuffer(HYObject hBuffer, YUInt32 flags, YSizeType* pSize, HYObject* phTemplate) Y_NOEXCEPT;
/** Gives the number of records the template holds.
 * @param[in] hTemplate the template; not NULL.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL hTemplate or pValue, -10 "The object is not of
 *   the expected type" for an hTemplate that is not a finger or palm
 *   template. */
Y_API YResult YFTemplateGetRecordCount(HYObject hTemplate, YInt32* pValue) Y_NOEXCEPT;
/** Hands out one record of the template with a new reference.
 * @param[in] hTemplate the template; not NULL.
 * @param index the record's index, 0 to the count less 1.
 * @param[out] phRecord receives the record, released with YObjectUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL hTemplate, -12 for an index below 0 ("index is
 *   less than zero") or at or past the count ("index is greater than or equal
 *   to YList count"), -11 for a NULL phRecord, -10 "The object is not of the
 *   expected type" for an hTemplate that is not a finger or palm template. */
Y_API YResult YFTemplateGetRecord(HYObject hTemplate, YInt32 index, HYObject* phRecord) Y_NOEXCEPT;
/** Lends one record of the template: the handle stays valid while the template
 * holds it.
 * @param[in] hTemplate the template; not NULL.
 * @param index the record's index, 0 to the count less 1.
 * @param[out] phRecord receives the lent handle, not to be released; not NULL.
 * @return 0, or -11 for a NULL hTemplate or phRecord, -12 for an index below 0
 *   ("index is less than zero") or at or past the count ("index is greater
 *   than or equal to YList count"), -10 "The object is not of the expected
 *   type" for an hTemplate that is not a finger or palm template. */
Y_API YResult YFTemplateGetRecordRaw(HYObject hTemplate, YInt32 index, HYObject* phRecord) Y_NOEXCEPT;
/** Gives the number of records the template has room for before it grows.
 * @param[in] hTemplate the template; not NULL.
 * @param[out] pValue receives the capacity; not NULL.
 * @return 0, or -11 for a NULL hTemplate or pValue, -10 "The object is not of
 *   the expected type" for an hTemplate that is not a finger or palm
 *   template. */
Y_API YResult YFTemplateGetRecordCapacity(HYObject hTemplate, YInt32* pValue) Y_NOEXCEPT;
/** Makes room in the template for a number of records, or gives spare room
 * back.
 * @param[in,out] hTemplate the template; not NULL.
 * @param value the new capacity; not below the count.
 * @return 0, or -11 for a NULL hTemplate, -12 for a negative value ("value is
 *   less than zero") or one below the count ("value is less than YList
 *   count"), -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hTemplate that is not a finger or palm template. */
Y_API YResult YFTemplateSetRecordCapacity(HYObject hTemplate, YInt32 value) Y_NOEXCEPT;
/** Inserts a record into the template at an index; the template takes a
 * reference of its own. Any handle is taken; saving checks what the template
 * holds.
 * @param[in,out] hTemplate the template; not NULL.
 * @param index where it goes, 0 to the count.
 * @param[in] hRecord the record; NULL is taken too (the slot then reads as
 *   NULL, and saving the template fails with -11 "hObject is NULL").
 * @return 0, or -11 for a NULL hTemplate, -7 "YFTemplate already contains
 *   YFT_MAX_RECORD_COUNT records" for a template of 255 records, -12 for an
 *   index below 0 ("index is less than zero") or past the count ("index is
 *   greater than YList count"), -4 when memory runs out, -10 "The object is not
 *   of the expected type" for an hTemplate that is not a finger or palm
 *   template or an hRecord that is not a finger or palm record. */
Y_API YResult YFTemplateInsertRecord(HYObject hTemplate, YInt32 index, HYObject hRecord) Y_NOEXCEPT;
/** Appends a record to the template; the template takes a reference of its own.
 * Any handle is taken; saving checks what the template holds.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hRecord the record; NULL is taken too (the slot then reads as
 *   NULL, and saving the template fails with -11 "hObject is NULL").
 * @param[out] pIndex receives the record's index; NULL when not wanted.
 * @return 0, or -11 for a NULL hTemplate, -7 "YFTemplate already contains
 *   YFT_MAX_RECORD_COUNT records" for a template of 255 records, -4 when
 *   memory runs out, -10 "The object is not of the expected type" for an
 *   hTemplate that is not a finger or palm template or an hRecord that is not a
 *   finger or palm record. */
Y_API YResult YFTemplateAddRecord(HYObject hTemplate, HYObject hRecord, YInt32* pIndex) Y_NOEXCEPT;
/** Puts a record in place of one the template holds, which the template
 * releases; the template takes a reference to the new one.
 * @param[in,out] hTemplate the template; not NULL.
 * @param index the index, 0 to the count less 1.
 * @param[in] hRecord the record; NULL is taken too (the slot then reads as
 *   NULL, and saving the template fails with -11 "hObject is NULL").
 * @return 0, or -11 for a NULL hTemplate, -12 for an index below 0 ("index is
 *   less than zero") or at or past the count ("index is greater than or equal
 *   to YList count"), -10 "The object is not of the expected type" for an
 *   hTemplate that is not a finger or palm template or an hRecord that is not a
 *   finger or palm record. */
Y_API YResult YFTemplateSetRecord(HYObject hTemplate, YInt32 index, HYObject hRecord) Y_NOEXCEPT;
/** Removes one record from the template and releases the template's reference
 * to it; the later ones move up.
 * @param[in,out] hTemplate the template; not NULL.
 * @param index the record's index, 0 to the count less 1.
 * @return 0, or -11 for a NULL hTemplate, -12 for an index below 0 ("index is
 *   less than zero") or at or past the count ("index is greater than or equal
 *   to YList count"), -10 "The object is not of the expected type" for an
 *   hTemplate that is not a finger or palm template. */
Y_API YResult YFTemplateRemoveRecordAt(HYObject hTemplate, YInt32 index) Y_NOEXCEPT;
/** Removes every record from the template, releasing the template's references;
 * the same as YFTemplateClearRecords.
 * @param[in,out] hTemplate the template; not NULL.
 * @return 0, or -11 for a NULL hTemplate, -10 "The object is not of the
 *   expected type" for an hTemplate that is not a finger or palm template. */
Y_API YResult YFTemplateClear(HYObject hTemplate) Y_NOEXCEPT;
/** Removes every record from the template, releasing the template's references;
 * the same as YFTemplateClear.
 * @param[in,out] pTemplate the template; not NULL.
 * @return 0, or -11 for a NULL pTemplate, -10 "The object is not of the
 *   expected type" for a pTemplate that is not a finger or palm template. */
Y_API YResult YFTemplateClearRecords(HYObject pTemplate) Y_NOEXCEPT;
/** Reads a stored YFRecord into a new record and appends it to the template.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param flags the record's read and creation flags, and
 *   YT_ADD_RETURNS_REFERENCE.
 * @param[out] pSize receives the bytes read (0 after a failure); NULL when not
 *   wanted.
 * @param[out] phRecord the new record's handle, lent (the template holds the
 *   only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL.
 *   NULL after a failure.
 * @return 0, or -11 for a NULL phRecord (checked first), the codes of
 *   YFRecordCreateFromMemory, -11 for a NULL hTemplate (checked after the
 *   record is read), -7 "YFTemplate already contains YFT_MAX_RECORD_COUNT
 *   records" for a template of 255 records, -10 "The object is not of the
 *   expected type" for an hTemplate that is not a finger or palm template. */
Y_API YResult YFTemplateAddRecordFromMemory(HYObject hTemplate, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                           YSizeType* pSize, HYObject* phRecord) Y_NOEXCEPT;
/** Reads the stored YFRecord in a YBuffer into a new record and appends it to
 * the template, as YFTemplateAddRecordFromMemory.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param flags the record's read and creation flags, and
 *   YT_ADD_RETURNS_REFERENCE.
 * @param[out] pSize receives the bytes read (0 after a failure); NULL when not
 *   wanted.
 * @param[out] phRecord the new record's handle, lent (the template holds the
 *   only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL.
 *   NULL after a failure.
 * @return 0, or -11 "hBuffer is NULL", the codes of
 *   YFTemplateAddRecordFromMemory, -10 "The object is not of the expected type"
 *   for an hTemplate that is not a finger or palm template or an hBuffer that
 *   is not a buffer. */
Y_API YResult YFTemplateAddRecordFromBuffer(HYObject hTemplate, HYObject hBuffer, YUInt32 flags, YSizeType* pSize,
                                           HYObject* phRecord) Y_NOEXCEPT;
/** Appends a deep copy (YObjectClone) of a record to the template.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hSrcRecord the record copied; not NULL.
 * @param flags YT_ADD_RETURNS_REFERENCE or 0.
 * @param[out] phRecord the new record's handle, lent (the template holds the
 *   only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL.
 *   NULL after a failure.
 * @return 0, or -11 for a NULL hSrcRecord or phRecord, the code of
 *   YObjectClone (for a record type that cannot be cloned among them), -11 for
 *   a NULL hTemplate, -7 "YFTemplate already contains YFT_MAX_RECORD_COUNT
 *   records" for a template of 255 records, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hTemplate that is not a finger
 *   or palm template or an hSrcRecord that is not a finger or palm record. */
Y_API YResult YFTemplateAddRecordCopy(HYObject hTemplate, HYObject hSrcRecord, YUInt32 flags, HYObject* phRecord) Y_NOEXCEPT;
/** The dispose procedure of the YFTemplate type, which the last YObjectUnref
 * runs: releases the template's references to its records; a program has no
 * need to call it.
 * @param[in,out] hObject the template; not NULL.
 * @return 0, or -11 for a NULL hObject, -10 "The object is not of the expected
 *   type" for an hObject that is not a finger or palm template. */
Y_API YResult YFTemplateDispose(HYObject hObject) Y_NOEXCEPT;
/** The Clone slot of the YFTemplate type: a new template holding a deep copy of
 * each record.
 * @param[in] hObject the template; not NULL.
 * @param[out] phClonedObject receives the copy (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hObject or phClonedObject, the code of
 *   YObjectClone for a record that cannot be copied, -4 when memory runs out,
 *   -10 "The object is not of the expected type" for an hObject that is not a
 *   finger or palm template. */
Y_API YResult YFTemplateClone(HYObject hObject, HYObject* phClonedObject) Y_NOEXCEPT;
/** The GetSize slot of the YFTemplate type: the stored size of the template
 * with every record (the first only under YT_FIRST_RECORD_ONLY) stored with
 * the flags.
 * @param[in] hObject the template; not NULL.
 * @param flags the template's and its records' save options.
 * @param[out] pSize receives the size in bytes; not NULL.
 * @return 0, or -11 for a NULL hObject, -10 "flags specify V1 for YFRecord"
 *   for a record version 1 in bits 28-31, -11 for a NULL pSize, the code of a
 *   record's GetSize (a record that is not a YFRecord fails there), the codes
 *   of YFTemplateCalculateSize, -10 "The object is not of the expected type"
 *   for an hObject that is not a finger or palm template. */
Y_API YResult YFTemplateGetSize(HYObject hObject, YUInt32 flags, YSizeType* pSize) Y_NOEXCEPT;
/** The SaveToMemory slot of the YFTemplate type: writes the stored template
 * into the caller's buffer, each record saved in its place with the flags.
 * @param[in] hObject the template; not NULL.
 * @param[out] pBuffer receives the stored bytes; NULL only when bufferSize is
 *   0.
 * @param bufferSize the bytes pBuffer holds; at least the stored size.
 * @param flags the template's and its records' save options.
 * @param[out] pSize receives the bytes written; not NULL.
 * @return 0, or -11 for a NULL hObject, pBuffer (with a bufferSize other than
 *   0) or pSize, the codes of YFTemplateGetSize, -10 "bufferSize is
 *   insufficient", the code of a record's SaveToMemory, -1 "Actual and
 *   calculated sizes of saved YFTemplate do not match", the codes of
 *   YFTemplateWriteRecords, -10 "The object is not of the expected type" for an
 *   hObject that is not a finger or palm template. */
Y_API YResult YFTemplateSaveToMemory(HYObject hObject, void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                    YSizeType* pSize) Y_NOEXCEPT;
/** Makes a fresh definition record of the YSTemplate object type (its dispose
 * procedure and its Clone, GetSize and SaveToMemory slots), the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YSTemplateDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YSTemplate object type (its dispose procedure and
 * its Clone, GetSize and SaveToMemory slots), registering it (and the
 * YBiometrics module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YSTemplateTypeOf(HYType* phType) Y_NOEXCEPT;
/** Reads a stored voice template (or a bare stored YSRecord) into a new
 * template holding a new record for each stored one, all of them read with the
 * flags (YT_FIRST_RECORD_ONLY reads the first only).
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param flags the read options of the template and its records.
 * @param[out] pSize receives the stored size read (0 after a failure); NULL
 *   when not wanted.
 * @param[out] phTemplate receives the new template (one reference, released
 *   with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phTemplate (checked first) or pBuffer, the
 *   codes of YSTemplateReadRecords (-15 for a block cut short, -29 for a
 *   malformed one, with its messages), the codes of YSRecordCreateFromMemory
 *   for a record that does not load, -4 when memory runs out. */
Y_API YResult YSTemplateCreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags, YSizeType* pSize,
                                        HYObject* phTemplate) Y_NOEXCEPT;
/** Reads the stored voice template in a YBuffer into a new template, as
 * YSTemplateCreateFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param flags the read options of the template and its records.
 * @param[out] pSize receives the stored size read (0 after a failure); NULL
 *   when not wanted.
 * @param[out] phTemplate receives the new template (one reference, released
 *   with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 "hBuffer is NULL", the codes of
 *   YSTemplateCreateFromMemory, -10 "The object is not of the expected type"
 *   for an hBuffer that is not a buffer. */
Y_API YResult YSTemplateCreateFromBuffer(HYObject hBuffer, YUInt32 flags, YSizeType* pSize, HYObject* phTemplate) Y_NOEXCEPT;
/** Gives the number of records the template holds.
 * @param[in] hTemplate the template; not NULL.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL hTemplate or pValue, -10 "The object is not of
 *   the expected type" for an hTemplate that is not a voice template. */
Y_API YResult YSTemplateGetRecordCount(HYObject hTemplate, YInt32* pValue) Y_NOEXCEPT;
/** Hands out one record of the template with a new reference.
 * @param[in] hTemplate the template; not NULL.
 * @param index the record's index, 0 to the count less 1.
 * @param[out] phRecord receives the record, released with YObjectUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL hTemplate, -12 for an index below 0 ("index is
 *   less than zero") or at or past the count ("index is greater than or equal
 *   to YList count"), -11 for a NULL phRecord, -10 "The object is not of the
 *   expected type" for an hTemplate that is not a voice template. */
Y_API YResult YSTemplateGetRecord(HYObject hTemplate, YInt32 index, HYObject* phRecord) Y_NOEXCEPT;
/** Lends one record of the template: the handle stays valid while the template
 * holds it.
 * @param[in] hTemplate the template; not NULL.
 * @param index the record's index, 0 to the count less 1.
 * @param[out] phRecord receives the lent handle, not to be released; not NULL.
 * @return 0, or -11 for a NULL hTemplate or phRecord, -12 for an index below 0
 *   ("index is less than zero") or at or past the count ("index is greater
 *   than or equal to YList count"), -10 "The object is not of the expected
 *   type" for an hTemplate that is not a voice template. */
Y_API YResult YSTemplateGetRecordRaw(HYObject hTemplate, YInt32 index, HYObject* phRecord) Y_NOEXCEPT;
/** Gives the number of records the template has room for before it grows.
 * @param[in] hTemplate the template; not NULL.
 * @param[out] pValue receives the capacity; not NULL.
 * @return 0, or -11 for a NULL hTemplate or pValue, -10 "The object is not of
 *   the expected type" for an hTemplate that is not a voice template. */
Y_API YResult YSTemplateGetRecordCapacity(HYObject hTemplate, YInt32* pValue) Y_NOEXCEPT;
/** Makes room in the template for a number of records, or gives spare room
 * back.
 * @param[in,out] hTemplate the template; not NULL.
 * @param value the new capacity; not below the count.
 * @return 0, or -11 for a NULL hTemplate, -12 for a negative value ("value is
 *   less than zero") or one below the count ("value is less than YList
 *   count"), -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hTemplate that is not a voice template. */
Y_API YResult YSTemplateSetRecordCapacity(HYObject hTemplate, YInt32 value) Y_NOEXCEPT;
/** Inserts a record into the template at an index; the template takes a
 * reference of its own. Any handle is taken; saving checks what the template
 * holds.
 * @param[in,out] hTemplate the template; not NULL.
 * @param index where it goes, 0 to the count.
 * @param[in] hRecord the record; NULL is taken too (the slot then reads as
 *   NULL, and saving the template fails with -11 "hObject is NULL").
 * @return 0, or -11 for a NULL hTemplate, -7 "YSTemplate already contains
 *   YST_MAX_RECORD_COUNT records" for a template of 255 records, -12 for an
 *   index below 0 ("index is less than zero") or past the count ("index is
 *   greater than YList count"), -4 when memory runs out, -10 "The object is not
 *   of the expected type" for an hTemplate that is not a voice template or an
 *   hRecord that is not a voice record. */
Y_API YResult YSTemplateInsertRecord(HYObject hTemplate, YInt32 index, HYObject hRecord) Y_NOEXCEPT;
/** Appends a record to the template; the template takes a reference of its own.
 * Any handle is taken; saving checks what the template holds.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hRecord the record; NULL is taken too (the slot then reads as
 *   NULL, and saving the template fails with -11 "hObject is NULL").
 * @param[out] pIndex receives the record's index; NULL when not wanted.
 * @return 0, or -11 for a NULL hTemplate, -7 "YSTemplate already contains
 *   YST_MAX_RECORD_COUNT records" for a template of 255 records, -4 when
 *   memory runs out, -10 "The object is not of the expected type" for an
 *   hTemplate that is not a voice template or an hRecord that is not a voice
 *   record. */
Y_API YResult YSTemplateAddRecord(HYObject hTemplate, HYObject hRecord, YInt32* pIndex) Y_NOEXCEPT;
/** Puts a record in place of one the template holds, which the template
 * releases; the template takes a reference to the new one.
 * @param[in,out] hTemplate the template; not NULL.
 * @param index the index, 0 to the count less 1.
 * @param[in] hRecord the record; NULL is taken too (the slot then reads as
 *   NULL, and saving the template fails with -11 "hObject is NULL").
 * @return 0, or -11 for a NULL hTemplate, -12 for an index below 0 ("index is
 *   less than zero") or at or past the count ("index is greater than or equal
 *   to YList count"), -10 "The object is not of the expected type" for an
 *   hTemplate that is not a voice template or an hRecord that is not a voice
 *   record. */
Y_API YResult YSTemplateSetRecord(HYObject hTemplate, YInt32 index, HYObject hRecord) Y_NOEXCEPT;
/** Removes one record from the template and releases the template's reference
 * to it; the later ones move up.
 * @param[in,out] hTemplate the template; not NULL.
 * @param index the record's index, 0 to the count less 1.
 * @return 0, or -11 for a NULL hTemplate, -12 for an index below 0 ("index is
 *   less than zero") or at or past the count ("index is greater than or equal
 *   to YList count"), -10 "The object is not of the expected type" for an
 *   hTemplate that is not a voice template. */
Y_API YResult YSTemplateRemoveRecordAt(HYObject hTemplate, YInt32 index) Y_NOEXCEPT;
/** Removes every record from the template, releasing the template's references;
 * the same as YSTemplateClearRecords.
 * @param[in,out] hTemplate the template; not NULL.
 * @return 0, or -11 for a NULL hTemplate, -10 "The object is not of the
 *   expected type" for an hTemplate that is not a voice template. */
Y_API YResult YSTemplateClear(HYObject hTemplate) Y_NOEXCEPT;
/** Removes every record from the template, releasing the template's references;
 * the same as YSTemplateClear.
 * @param[in,out] pTemplate the template; not NULL.
 * @return 0, or -11 for a NULL pTemplate, -10 "The object is not of the
 *   expected type" for a pTemplate that is not a voice template. */
Y_API YResult YSTemplateClearRecords(HYObject pTemplate) Y_NOEXCEPT;
/** Reads a stored YSRecord into a new record and appends it to the template.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param flags the record's read and creation flags, and
 *   YT_ADD_RETURNS_REFERENCE.
 * @param[out] pSize receives the bytes read (0 after a failure); NULL when not
 *   wanted.
 * @param[out] phRecord the new record's handle, lent (the template holds the
 *   only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL.
 *   NULL after a failure.
 * @return 0, or -11 for a NULL phRecord (checked first), the codes of
 *   YSRecordCreateFromMemory, -11 for a NULL hTemplate (checked after the
 *   record is read), -7 "YSTemplate already contains YST_MAX_RECORD_COUNT
 *   records" for a template of 255 records, -10 "The object is not of the
 *   expected type" for an hTemplate that is not a voice template. */
Y_API YResult YSTemplateAddRecordFromMemory(HYObject hTemplate, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                           YSizeType* pSize, HYObject* phRecord) Y_NOEXCEPT;
/** Reads the stored YSRecord in a YBuffer into a new record and appends it to
 * the template, as YSTemplateAddRecordFromMemory.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param flags the record's read and creation flags, and
 *   YT_ADD_RETURNS_REFERENCE.
 * @param[out] pSize receives the bytes read (0 after a failure); NULL when not
 *   wanted.
 * @param[out] phRecord the new record's handle, lent (the template holds the
 *   only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL.
 *   NULL after a failure.
 * @return 0, or -11 "hBuffer is NULL", the codes of
 *   YSTemplateAddRecordFromMemory, -10 "The object is not of the expected type"
 *   for an hTemplate that is not a voice template or an hBuffer that is not a
 *   buffer. */
Y_API YResult YSTemplateAddRecordFromBuffer(HYObject hTemplate, HYObject hBuffer, YUInt32 flags, YSizeType* pSize,
                                           HYObject* phRecord) Y_NOEXCEPT;
/** Appends a deep copy (YObjectClone) of a record to the template.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hSrcRecord the record copied; not NULL.
 * @param flags YT_ADD_RETURNS_REFERENCE or 0.
 * @param[out] phRecord the new record's handle, lent (the template holds the
 *   only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL.
 *   NULL after a failure.
 * @return 0, or -11 for a NULL hSrcRecord or phRecord, the code of
 *   YObjectClone (for a record type that cannot be cloned among them), -11 for
 *   a NULL hTemplate, -7 "YSTemplate already contains YST_MAX_RECORD_COUNT
 *   records" for a template of 255 records, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hTemplate that is not a voice
 *   template or an hSrcRecord that is not a voice record. */
Y_API YResult YSTemplateAddRecordCopy(HYObject hTemplate, HYObject hSrcRecord, YUInt32 flags, HYObject* phRecord) Y_NOEXCEPT;
/** The dispose procedure of the YSTemplate type, which the last YObjectUnref
 * runs: releases the template's references to its records; a program has no
 * need to call it.
 * @param[in,out] hObject the template; not NULL.
 * @return 0, or -11 for a NULL hObject, -10 "The object is not of the expected
 *   type" for an hObject that is not a voice template. */
Y_API YResult YSTemplateDispose(HYObject hObject) Y_NOEXCEPT;
/** The Clone slot of the YSTemplate type: a new template holding a deep copy of
 * each record.
 * @param[in] hObject the template; not NULL.
 * @param[out] phClonedObject receives the copy (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hObject or phClonedObject, the code of
 *   YObjectClone for a record that cannot be copied, -4 when memory runs out,
 *   -10 "The object is not of the expected type" for an hObject that is not a
 *   voice template. */
Y_API YResult YSTemplateClone(HYObject hObject, HYObject* phClonedObject) Y_NOEXCEPT;
/** The GetSize slot of the YSTemplate type: the stored size of the template
 * with every record (the first only under YT_FIRST_RECORD_ONLY) stored with
 * the flags.
 * @param[in] hObject the template; not NULL.
 * @param flags the template's and its records' save options.
 * @param[out] pSize receives the size in bytes; not NULL.
 * @return 0, or -11 for a NULL hObject, -11 for a NULL pSize, the code of a
 *   record's GetSize (a record that is not a YSRecord fails there), the codes
 *   of YSTemplateCalculateSize, -10 "The object is not of the expected type"
 *   for an hObject that is not a voice template. */
Y_API YResult YSTemplateGetSize(HYObject hObject, YUInt32 flags, YSizeType* pSize) Y_NOEXCEPT;
/** The SaveToMemory slot of the YSTemplate type: writes the stored template
 * into the caller's buffer, each record saved in its place with the flags.
 * @param[in] hObject the template; not NULL.
 * @param[out] pBuffer receives the stored bytes; NULL only when bufferSize is
 *   0.
 * @param bufferSize the bytes pBuffer holds; at least the stored size.
 * @param flags the template's and its records' save options.
 * @param[out] pSize receives the bytes written; not NULL.
 * @return 0, or -11 for a NULL hObject, pBuffer (with a bufferSize other than
 *   0) or pSize, the codes of YSTemplateGetSize, -10 "bufferSize is
 *   insufficient", the code of a record's SaveToMemory, -1 "Actual and
 *   calculated sizes of saved YSTemplate do not match", the codes of
 *   YSTemplateWriteRecords, -10 "The object is not of the expected type" for an
 *   hObject that is not a voice template. */
Y_API YResult YSTemplateSaveToMemory(HYObject hObject, void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                    YSizeType* pSize) Y_NOEXCEPT;
/** Makes a fresh definition record of the YETemplate object type (its dispose
 * procedure and its Clone, GetSize and SaveToMemory slots), the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YETemplateDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YETemplate object type (its dispose procedure and
 * its Clone, GetSize and SaveToMemory slots), registering it (and the
 * YBiometrics module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YETemplateTypeOf(HYType* phType) Y_NOEXCEPT;
/** Reads a stored iris template (or a bare stored YERecord) into a new template
 * holding a new record for each stored one, all of them read with the flags
 * (YT_FIRST_RECORD_ONLY reads the first only).
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param flags the read options of the template and its records.
 * @param[out] pSize receives the stored size read (0 after a failure); NULL
 *   when not wanted.
 * @param[out] phTemplate receives the new template (one reference, released
 *   with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phTemplate (checked first) or pBuffer, the
 *   codes of YETemplateReadRecords (-15 for a block cut short, -29 for a
 *   malformed one, with its messages), the codes of YERecordCreateFromMemory
 *   for a record that does not load, -4 when memory runs out. */
Y_API YResult YETemplateCreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags, YSizeType* pSize,
                                        HYObject* phTemplate) Y_NOEXCEPT;
/** Reads the stored iris template in a YBuffer into a new template, as
 * YETemplateCreateFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param flags the read options of the template and its records.
 * @param[out] pSize receives the stored size read (0 after a failure); NULL
 *   when not wanted.
 * @param[out] phTemplate receives the new template (one reference, released
 *   with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 "hBuffer is NULL", the codes of
 *   YETemplateCreateFromMemory, -10 "The object is not of the expected type"
 *   for an hBuffer that is not a buffer. */
Y_API YResult YETemplateCreateFromBuffer(HYObject hBuffer, YUInt32 flags, YSizeType* pSize, HYObject* phTemplate) Y_NOEXCEPT;
/** Gives the number of records the template holds.
 * @param[in] hTemplate the template; not NULL.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL hTemplate or pValue, -10 "The object is not of
 *   the expected type" for an hTemplate that is not an iris template. */
Y_API YResult YETemplateGetRecordCount(HYObject hTemplate, YInt32* pValue) Y_NOEXCEPT;
/** Hands out one record of the template with a new reference.
 * @param[in] hTemplate the template; not NULL.
 * @param index the record's index, 0 to the count less 1.
 * @param[out] phRecord receives the record, released with YObjectUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL hTemplate, -12 for an index below 0 ("index is
 *   less than zero") or at or past the count ("index is greater than or equal
 *   to YList count"), -11 for a NULL phRecord, -10 "The object is not of the
 *   expected type" for an hTemplate that is not an iris template. */
Y_API YResult YETemplateGetRecord(HYObject hTemplate, YInt32 index, HYObject* phRecord) Y_NOEXCEPT;
/** Lends one record of the template: the handle stays valid while the template
 * holds it.
 * @param[in] hTemplate the template; not NULL.
 * @param index the record's index, 0 to the count less 1.
 * @param[out] phRecord receives the lent handle, not to be released; not NULL.
 * @return 0, or -11 for a NULL hTemplate or phRecord, -12 for an index below 0
 *   ("index is less than zero") or at or past the count ("index is greater
 *   than or equal to YList count"), -10 "The object is not of the expected
 *   type" for an hTemplate that is not an iris template. */
Y_API YResult YETemplateGetRecordRaw(HYObject hTemplate, YInt32 index, HYObject* phRecord) Y_NOEXCEPT;
/** Gives the number of records the template has room for before it grows.
 * @param[in] hTemplate the template; not NULL.
 * @param[out] pValue receives the capacity; not NULL.
 * @return 0, or -11 for a NULL hTemplate or pValue, -10 "The object is not of
 *   the expected type" for an hTemplate that is not an iris template. */
Y_API YResult YETemplateGetRecordCapacity(HYObject hTemplate, YInt32* pValue) Y_NOEXCEPT;
/** Makes room in the template for a number of records, or gives spare room
 * back.
 * @param[in,out] hTemplate the template; not NULL.
 * @param value the new capacity; not below the count.
 * @return 0, or -11 for a NULL hTemplate, -12 for a negative value ("value is
 *   less than zero") or one below the count ("value is less than YList
 *   count"), -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hTemplate that is not an iris template. */
Y_API YResult YETemplateSetRecordCapacity(HYObject hTemplate, YInt32 value) Y_NOEXCEPT;
/** Inserts a record into the template at an index; the template takes a
 * reference of its own. Any handle is taken; saving checks what the template
 * holds.
 * @param[in,out] hTemplate the template; not NULL.
 * @param index where it goes, 0 to the count.
 * @param[in] hRecord the record; NULL is taken too (the slot then reads as
 *   NULL, and saving the template fails with -11 "hObject is NULL").
 * @return 0, or -11 for a NULL hTemplate, -7 "YETemplate already contains
 *   YET_MAX_RECORD_COUNT records" for a template of 255 records, -12 for an
 *   index below 0 ("index is less than zero") or past the count ("index is
 *   greater than YList count"), -4 when memory runs out, -10 "The object is not
 *   of the expected type" for an hTemplate that is not an iris template or an
 *   hRecord that is not an iris record. */
Y_API YResult YETemplateInsertRecord(HYObject hTemplate, YInt32 index, HYObject hRecord) Y_NOEXCEPT;
/** Appends a record to the template; the template takes a reference of its own.
 * Any handle is taken; saving checks what the template holds.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hRecord the record; NULL is taken too (the slot then reads as
 *   NULL, and saving the template fails with -11 "hObject is NULL").
 * @param[out] pIndex receives the record's index; NULL when not wanted.
 * @return 0, or -11 for a NULL hTemplate, -7 "YETemplate already contains
 *   YET_MAX_RECORD_COUNT records" for a template of 255 records, -4 when
 *   memory runs out, -10 "The object is not of the expected type" for an
 *   hTemplate that is not an iris template or an hRecord that is not an iris
 *   record. */
Y_API YResult YETemplateAddRecord(HYObject hTemplate, HYObject hRecord, YInt32* pIndex) Y_NOEXCEPT;
/** Puts a record in place of one the template holds, which the template
 * releases; the template takes a reference to the new one.
 * @param[in,out] hTemplate the template; not NULL.
 * @param index the index, 0 to the count less 1.
 * @param[in] hRecord the record; NULL is taken too (the slot then reads as
 *   NULL, and saving the template fails with -11 "hObject is NULL").
 * @return 0, or -11 for a NULL hTemplate, -12 for an index below 0 ("index is
 *   less than zero") or at or past the count ("index is greater than or equal
 *   to YList count"), -10 "The object is not of the expected type" for an
 *   hTemplate that is not an iris template or an hRecord that is not an iris
 *   record. */
Y_API YResult YETemplateSetRecord(HYObject hTemplate, YInt32 index, HYObject hRecord) Y_NOEXCEPT;
/** Removes one record from the template and releases the template's reference
 * to it; the later ones move up.
 * @param[in,out] hTemplate the template; not NULL.
 * @param index the record's index, 0 to the count less 1.
 * @return 0, or -11 for a NULL hTemplate, -12 for an index below 0 ("index is
 *   less than zero") or at or past the count ("index is greater than or equal
 *   to YList count"), -10 "The object is not of the expected type" for an
 *   hTemplate that is not an iris template. */
Y_API YResult YETemplateRemoveRecordAt(HYObject hTemplate, YInt32 index) Y_NOEXCEPT;
/** Removes every record from the template, releasing the template's references;
 * the same as YETemplateClearRecords.
 * @param[in,out] hTemplate the template; not NULL.
 * @return 0, or -11 for a NULL hTemplate, -10 "The object is not of the
 *   expected type" for an hTemplate that is not an iris template. */
Y_API YResult YETemplateClear(HYObject hTemplate) Y_NOEXCEPT;
/** Removes every record from the template, releasing the template's references;
 * the same as YETemplateClear.
 * @param[in,out] pTemplate the template; not NULL.
 * @return 0, or -11 for a NULL pTemplate, -10 "The object is not of the
 *   expected type" for a pTemplate that is not an iris template. */
Y_API YResult YETemplateClearRecords(HYObject pTemplate) Y_NOEXCEPT;
/** Reads a stored YERecord into a new record and appends it to the template.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param flags the record's read and creation flags, and
 *   YT_ADD_RETURNS_REFERENCE.
 * @param[out] pSize receives the bytes read (0 after a failure); NULL when not
 *   wanted.
 * @param[out] phRecord the new record's handle, lent (the template holds the
 *   only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL.
 *   NULL after a failure.
 * @return 0, or -11 for a NULL phRecord (checked first), the codes of
 *   YERecordCreateFromMemory, -11 for a NULL hTemplate (checked after the
 *   record is read), -7 "YETemplate already contains YET_MAX_RECORD_COUNT
 *   records" for a template of 255 records, -10 "The object is not of the
 *   expected type" for an hTemplate that is not an iris template. */
Y_API YResult YETemplateAddRecordFromMemory(HYObject hTemplate, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                           YSizeType* pSize, HYObject* phRecord) Y_NOEXCEPT;
/** Reads the stored YERecord in a YBuffer into a new record and appends it to
 * the template, as YETemplateAddRecordFromMemory.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param flags the record's read and creation flags, and
 *   YT_ADD_RETURNS_REFERENCE.
 * @param[out] pSize receives the bytes read (0 after a failure); NULL when not
 *   wanted.
 * @param[out] phRecord the new record's handle, lent (the template holds the
 *   only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL.
 *   NULL after a failure.
 * @return 0, or -11 "hBuffer is NULL", the codes of
 *   YETemplateAddRecordFromMemory, -10 "The object is not of the expected type"
 *   for an hTemplate that is not an iris template or an hBuffer that is not a
 *   buffer. */
Y_API YResult YETemplateAddRecordFromBuffer(HYObject hTemplate, HYObject hBuffer, YUInt32 flags, YSizeType* pSize,
                                           HYObject* phRecord) Y_NOEXCEPT;
/** Appends a deep copy (YObjectClone) of a record to the template.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hSrcRecord the record copied; not NULL.
 * @param flags YT_ADD_RETURNS_REFERENCE or 0.
 * @param[out] phRecord the new record's handle, lent (the template holds the
 *   only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL.
 *   NULL after a failure.
 * @return 0, or -11 for a NULL hSrcRecord or phRecord, the code of
 *   YObjectClone (for a record type that cannot be cloned among them), -11 for
 *   a NULL hTemplate, -7 "YETemplate already contains YET_MAX_RECORD_COUNT
 *   records" for a template of 255 records, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hTemplate that is not an iris
 *   template or an hSrcRecord that is not an iris record. */
Y_API YResult YETemplateAddRecordCopy(HYObject hTemplate, HYObject hSrcRecord, YUInt32 flags, HYObject* phRecord) Y_NOEXCEPT;
/** The dispose procedure of the YETemplate type, which the last YObjectUnref
 * runs: releases the template's references to its records; a program has no
 * need to call it.
 * @param[in,out] hObject the template; not NULL.
 * @return 0, or -11 for a NULL hObject, -10 "The object is not of the expected
 *   type" for an hObject that is not an iris template. */
Y_API YResult YETemplateDispose(HYObject hObject) Y_NOEXCEPT;
/** The Clone slot of the YETemplate type: a new template holding a deep copy of
 * each record.
 * @param[in] hObject the template; not NULL.
 * @param[out] phClonedObject receives the copy (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hObject or phClonedObject, the code of
 *   YObjectClone for a record that cannot be copied, -4 when memory runs out,
 *   -10 "The object is not of the expected type" for an hObject that is not an
 *   iris template. */
Y_API YResult YETemplateClone(HYObject hObject, HYObject* phClonedObject) Y_NOEXCEPT;
/** The GetSize slot of the YETemplate type: the stored size of the template
 * with every record (the first only under YT_FIRST_RECORD_ONLY) stored with
 * the flags.
 * @param[in] hObject the template; not NULL.
 * @param flags the template's and its records' save options.
 * @param[out] pSize receives the size in bytes; not NULL.
 * @return 0, or -11 for a NULL hObject, -11 for a NULL pSize, the code of a
 *   record's GetSize (a record that is not a YERecord fails there), the codes
 *   of YETemplateCalculateSize, -10 "The object is not of the expected type"
 *   for an hObject that is not an iris template. */
Y_API YResult YETemplateGetSize(HYObject hObject, YUInt32 flags, YSizeType* pSize) Y_NOEXCEPT;
/** The SaveToMemory slot of the YETemplate type: writes the stored template
 * into the caller's buffer, each record saved in its place with the flags.
 * @param[in] hObject the template; not NULL.
 * @param[out] pBuffer receives the stored bytes; NULL only when bufferSize is
 *   0.
 * @param bufferSize the bytes pBuffer holds; at least the stored size.
 * @param flags the template's and its records' save options.
 * @param[out] pSize receives the bytes written; not NULL.
 * @return 0, or -11 for a NULL hObject, pBuffer (with a bufferSize other than
 *   0) or pSize, the codes of YETemplateGetSize, -10 "bufferSize is
 *   insufficient", the code of a record's SaveToMemory, -1 "Actual and
 *   calculated sizes of saved YETemplate do not match", the codes of
 *   YETemplateWriteRecords, -10 "The object is not of the expected type" for an
 *   hObject that is not an iris template. */
Y_API YResult YETemplateSaveToMemory(HYObject hObject, void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                    YSizeType* pSize) Y_NOEXCEPT;
/** Makes a fresh definition record of the YLTemplate object type (its dispose
 * procedure and its Clone, GetSize and SaveToMemory slots), the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YLTemplateDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YLTemplate object type (its dispose procedure and
 * its Clone, GetSize and SaveToMemory slots), registering it (and the
 * YBiometrics module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YLTemplateTypeOf(HYType* phType) Y_NOEXCEPT;
/** Reads a stored face template (or a bare stored YLRecord) into a new template
 * holding a new record for each stored one, all of them read with the flags
 * (YT_FIRST_RECORD_ONLY reads the first only).
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param flags the read options of the template and its records.
 * @param[out] pSize receives the stored size read (0 after a failure); NULL
 *   when not wanted.
 * @param[out] phTemplate receives the new template (one reference, released
 *   with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phTemplate (checked first) or pBuffer, the
 *   codes of YLTemplateReadRecords (-15 for a block cut short, -29 for a
 *   malformed one, with its messages), the codes of YLRecordCreateFromMemory
 *   for a record that does not load, -4 when memory runs out. */
Y_API YResult YLTemplateCreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags, YSizeType* pSize,
                                        HYObject* phTemplate) Y_NOEXCEPT;
/** Reads the stored face template in a YBuffer into a new template, as
 * YLTemplateCreateFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param flags the read options of the template and its records.
 * @param[out] pSize receives the stored size read (0 after a failure); NULL
 *   when not wanted.
 * @param[out] phTemplate receives the new template (one reference, released
 *   with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 "hBuffer is NULL", the codes of
 *   YLTemplateCreateFromMemory, -10 "The object is not of the expected type"
 *   for an hBuffer that is not a buffer. */
Y_API YResult YLTemplateCreateFromBuffer(HYObject hBuffer, YUInt32 flags, YSizeType* pSize, HYObject* phTemplate) Y_NOEXCEPT;
/** Gives the number of records the template holds.
 * @param[in] hTemplate the template; not NULL.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL hTemplate or pValue, -10 "The object is not of
 *   the expected type" for an hTemplate that is not a face template. */
Y_API YResult YLTemplateGetRecordCount(HYObject hTemplate, YInt32* pValue) Y_NOEXCEPT;
/** Hands out one record of the template with a new reference.
 * @param[in] hTemplate the template; not NULL.
 * @param index the record's index, 0 to the count less 1.
 * @param[out] phRecord receives the record, released with YObjectUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL hTemplate, -12 for an index below 0 ("index is
 *   less than zero") or at or past the count ("index is greater than or equal
 *   to YList count"), -11 for a NULL phRecord, -10 "The object is not of the
 *   expected type" for an hTemplate that is not a face template. */
Y_API YResult YLTemplateGetRecord(HYObject hTemplate, YInt32 index, HYObject* phRecord) Y_NOEXCEPT;
/** Lends one record of the template: the handle stays valid while the template
 * holds it.
 * @param[in] hTemplate the template; not NULL.
 * @param index the record's index, 0 to the count less 1.
 * @param[out] phRecord receives the lent handle, not to be released; not NULL.
 * @return 0, or -11 for a NULL hTemplate or phRecord, -12 for an index below 0
 *   ("index is less than zero") or at or past the count ("index is greater
 *   than or equal to YList count"), -10 "The object is not of the expected
 *   type" for an hTemplate that is not a face template. */
Y_API YResult YLTemplateGetRecordRaw(HYObject hTemplate, YInt32 index, HYObject* phRecord) Y_NOEXCEPT;
/** Gives the number of records the template has room for before it grows.
 * @param[in] hTemplate the template; not NULL.
 * @param[out] pValue receives the capacity; not NULL.
 * @return 0, or -11 for a NULL hTemplate or pValue, -10 "The object is not of
 *   the expected type" for an hTemplate that is not a face template. */
Y_API YResult YLTemplateGetRecordCapacity(HYObject hTemplate, YInt32* pValue) Y_NOEXCEPT;
/** Makes room in the template for a number of records, or gives spare room
 * back.
 * @param[in,out] hTemplate the template; not NULL.
 * @param value the new capacity; not below the count.
 * @return 0, or -11 for a NULL hTemplate, -12 for a negative value ("value is
 *   less than zero") or one below the count ("value is less than YList
 *   count"), -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hTemplate that is not a face template. */
Y_API YResult YLTemplateSetRecordCapacity(HYObject hTemplate, YInt32 value) Y_NOEXCEPT;
/** Inserts a record into the template at an index; the template takes a
 * reference of its own. Any handle is taken; saving checks what the template
 * holds.
 * @param[in,out] hTemplate the template; not NULL.
 * @param index where it goes, 0 to the count.
 * @param[in] hRecord the record; NULL is taken too (the slot then reads as
 *   NULL, and saving the template fails with -11 "hObject is NULL").
 * @return 0, or -11 for a NULL hTemplate, -7 "YLTemplate already contains
 *   YLT_MAX_RECORD_COUNT records" for a template of 255 records, -12 for an
 *   index below 0 ("index is less than zero") or past the count ("index is
 *   greater than YList count"), -4 when memory runs out, -10 "The object is not
 *   of the expected type" for an hTemplate that is not a face template or an
 *   hRecord that is not a face record. */
Y_API YResult YLTemplateInsertRecord(HYObject hTemplate, YInt32 index, HYObject hRecord) Y_NOEXCEPT;
/** Appends a record to the template; the template takes a reference of its own.
 * Any handle is taken; saving checks what the template holds.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hRecord the record; NULL is taken too (the slot then reads as
 *   NULL, and saving the template fails with -11 "hObject is NULL").
 * @param[out] pIndex receives the record's index; NULL when not wanted.
 * @return 0, or -11 for a NULL hTemplate, -7 "YLTemplate already contains
 *   YLT_MAX_RECORD_COUNT records" for a template of 255 records, -4 when
 *   memory runs out, -10 "The object is not of the expected type" for an
 *   hTemplate that is not a face template or an hRecord that is not a face
 *   record. */
Y_API YResult YLTemplateAddRecord(HYObject hTemplate, HYObject hRecord, YInt32* pIndex) Y_NOEXCEPT;
/** Puts a record in place of one the template holds, which the template
 * releases; the template takes a reference to the new one.
 * @param[in,out] hTemplate the template; not NULL.
 * @param index the index, 0 to the count less 1.
 * @param[in] hRecord the record; NULL is taken too (the slot then reads as
 *   NULL, and saving the template fails with -11 "hObject is NULL").
 * @return 0, or -11 for a NULL hTemplate, -12 for an index below 0 ("index is
 *   less than zero") or at or past the count ("index is greater than or equal
 *   to YList count"), -10 "The object is not of the expected type" for an
 *   hTemplate that is not a face template or an hRecord that is not a face
 *   record. */
Y_API YResult YLTemplateSetRecord(HYObject hTemplate, YInt32 index, HYObject hRecord) Y_NOEXCEPT;
/** Removes one record from the template and releases the template's reference
 * to it; the later ones move up.
 * @param[in,out] hTemplate the template; not NULL.
 * @param index the record's index, 0 to the count less 1.
 * @return 0, or -11 for a NULL hTemplate, -12 for an index below 0 ("index is
 *   less than zero") or at or past the count ("index is greater than or equal
 *   to YList count"), -10 "The object is not of the expected type" for an
 *   hTemplate that is not a face template. */
Y_API YResult YLTemplateRemoveRecordAt(HYObject hTemplate, YInt32 index) Y_NOEXCEPT;
/** Removes every record from the template, releasing the template's references;
 * the same as YLTemplateClearRecords.
 * @param[in,out] hTemplate the template; not NULL.
 * @return 0, or -11 for a NULL hTemplate, -10 "The object is not of the
 *   expected type" for an hTemplate that is not a face template. */
Y_API YResult YLTemplateClear(HYObject hTemplate) Y_NOEXCEPT;
/** Removes every record from the template, releasing the template's references;
 * the same as YLTemplateClear.
 * @param[in,out] pTemplate the template; not NULL.
 * @return 0, or -11 for a NULL pTemplate, -10 "The object is not of the
 *   expected type" for a pTemplate that is not a face template. */
Y_API YResult YLTemplateClearRecords(HYObject pTemplate) Y_NOEXCEPT;
/** Reads a stored YLRecord into a new record and appends it to the template.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param flags the record's read and creation flags, and
 *   YT_ADD_RETURNS_REFERENCE.
 * @param[out] pSize receives the bytes read (0 after a failure); NULL when not
 *   wanted.
 * @param[out] phRecord the new record's handle, lent (the template holds the
 *   only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL.
 *   NULL after a failure.
 * @return 0, or -11 for a NULL phRecord (checked first), the codes of
 *   YLRecordCreateFromMemory, -11 for a NULL hTemplate (checked after the
 *   record is read), -7 "YLTemplate already contains YLT_MAX_RECORD_COUNT
 *   records" for a template of 255 records, -10 "The object is not of the
 *   expected type" for an hTemplate that is not a face template. */
Y_API YResult YLTemplateAddRecordFromMemory(HYObject hTemplate, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                           YSizeType* pSize, HYObject* phRecord) Y_NOEXCEPT;
/** Reads the stored YLRecord in a YBuffer into a new record and appends it to
 * the template, as YLTemplateAddRecordFromMemory.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param flags the record's read and creation flags, and
 *   YT_ADD_RETURNS_REFERENCE.
 * @param[out] pSize receives the bytes read (0 after a failure); NULL when not
 *   wanted.
 * @param[out] phRecord the new record's handle, lent (the template holds the
 *   only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL.
 *   NULL after a failure.
 * @return 0, or -11 "hBuffer is NULL", the codes of
 *   YLTemplateAddRecordFromMemory, -10 "The object is not of the expected type"
 *   for an hTemplate that is not a face template or an hBuffer that is not a
 *   buffer. */
Y_API YResult YLTemplateAddRecordFromBuffer(HYObject hTemplate, HYObject hBuffer, YUInt32 flags, YSizeType* pSize,
                                           HYObject* phRecord) Y_NOEXCEPT;
/** Appends a deep copy (YObjectClone) of a record to the template.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hSrcRecord the record copied; not NULL.
 * @param flags YT_ADD_RETURNS_REFERENCE or 0.
 * @param[out] phRecord the new record's handle, lent (the template holds the
 *   only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL.
 *   NULL after a failure.
 * @return 0, or -11 for a NULL hSrcRecord or phRecord, the code of
 *   YObjectClone (for a record type that cannot be cloned among them), -11 for
 *   a NULL hTemplate, -7 "YLTemplate already contains YLT_MAX_RECORD_COUNT
 *   records" for a template of 255 records, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hTemplate that is not a face
 *   template or an hSrcRecord that is not a face record. */
Y_API YResult YLTemplateAddRecordCopy(HYObject hTemplate, HYObject hSrcRecord, YUInt32 flags, HYObject* phRecord) Y_NOEXCEPT;
/** The dispose procedure of the YLTemplate type, which the last YObjectUnref
 * runs: releases the template's references to its records; a program has no
 * need to call it.
 * @param[in,out] hObject the template; not NULL.
 * @return 0, or -11 for a NULL hObject, -10 "The object is not of the expected
 *   type" for an hObject that is not a face template. */
Y_API YResult YLTemplateDispose(HYObject hObject) Y_NOEXCEPT;
/** The Clone slot of the YLTemplate type: a new template holding a deep copy of
 * each record.
 * @param[in] hObject the template; not NULL.
 * @param[out] phClonedObject receives the copy (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hObject or phClonedObject, the code of
 *   YObjectClone for a record that cannot be copied, -4 when memory runs out,
 *   -10 "The object is not of the expected type" for an hObject that is not a
 *   face template. */
Y_API YResult YLTemplateClone(HYObject hObject, HYObject* phClonedObject) Y_NOEXCEPT;
/** The GetSize slot of the YLTemplate type: the stored size of the template
 * with every record (the first only under YT_FIRST_RECORD_ONLY) stored with
 * the flags.
 * @param[in] hObject the template; not NULL.
 * @param flags the template's and its records' save options.
 * @param[out] pSize receives the size in bytes; not NULL.
 * @return 0, or -11 for a NULL hObject, -11 for a NULL pSize, the code of a
 *   record's GetSize (a record that is not a YLRecord fails there), the codes
 *   of YLTemplateCalculateSize, -10 "The object is not of the expected type"
 *   for an hObject that is not a face template. */
Y_API YResult YLTemplateGetSize(HYObject hObject, YUInt32 flags, YSizeType* pSize) Y_NOEXCEPT;
/** The SaveToMemory slot of the YLTemplate type: writes the stored template
 * into the caller's buffer, each record saved in its place with the flags.
 * @param[in] hObject the template; not NULL.
 * @param[out] pBuffer receives the stored bytes; NULL only when bufferSize is
 *   0.
 * @param bufferSize the bytes pBuffer holds; at least the stored size.
 * @param flags the template's and its records' save options.
 * @param[out] pSize receives the bytes written; not NULL.
 * @return 0, or -11 for a NULL hObject, pBuffer (with a bufferSize other than
 *   0) or pSize, the codes of YLTemplateGetSize, -10 "bufferSize is
 *   insufficient", the code of a record's SaveToMemory, -1 "Actual and
 *   calculated sizes of saved YLTemplate do not match", the codes of
 *   YLTemplateWriteRecords, -10 "The object is not of the expected type" for an
 *   hObject that is not a face template. */
Y_API YResult YLTemplateSaveToMemory(HYObject hObject, void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                    YSizeType* pSize) Y_NOEXCEPT;

/** @} */

/** \addtogroup templates
 * @{ */

/** Computes the stored size of a multi-modal template of the given parts: the
 * 10-byte header and the parts back to back.
 * @param fingersTemplateSize the stored size of the finger template, 0 for
 *   none (else at least 10).
 * @param facesTemplateSize the stored size of the face template, 0 for none
 *   (else at least 10).
 * @param irisesTemplateSize the stored size of the iris template, 0 for none
 *   (else at least 10).
 * @param palmsTemplateSize the stored size of the palm template, 0 for none
 *   (else at least 10).
 * @param voicesTemplateSize the stored size of the voice template, 0 for none
 *   (else at least 10).
 * @param[out] pSize receives the size in bytes; not NULL.
 * @return 0, or -10 "fingersTemplateSize is less than minimal possible value"
 *   (and so on for each part) for a size of 1 to 9, -11 for a NULL pSize, -8
 *   "YTemplate size is greater than Y_UINT_MAX". */
Y_API YResult YTemplateCalculateSize(YSizeType fingersTemplateSize, YSizeType facesTemplateSize,
                                     YSizeType irisesTemplateSize, YSizeType palmsTemplateSize,
                                     YSizeType voicesTemplateSize, YSizeType* pSize) Y_NOEXCEPT;
/** Writes a multi-modal template of the given stored parts into the caller's
 * buffer: the header ('Y' 'T' 0, version 1.0, the stored size, header size 10,
 * the part count), then the parts in the order fingers, faces, irises, palms,
 * voices.
 * @param[in] pFingersTemplate the stored finger YFTemplate, or NULL with a
 *   size of 0 for none.
 * @param fingersTemplateSize its stored size, 0 for none.
 * @param[in] pFacesTemplate the stored YLTemplate, or NULL with a size of 0
 *   for none.
 * @param facesTemplateSize its stored size, 0 for none.
 * @param[in] pIrisesTemplate the stored YETemplate, or NULL with a size of 0
 *   for none.
 * @param irisesTemplateSize its stored size, 0 for none.
 * @param[in] pPalmsTemplate the stored palm YFTemplate, or NULL with a size of
 *   0 for none.
 * @param palmsTemplateSize its stored size, 0 for none.
 * @param[in] pVoicesTemplate the stored YSTemplate, or NULL with a size of 0
 *   for none.
 * @param voicesTemplateSize its stored size, 0 for none.
 * @param[out] pBuffer receives the template; NULL only when bufferSize is 0.
 * @param bufferSize the bytes pBuffer holds; at least the template's size.
 * @param[out] pSize receives the bytes written; not NULL.
 * @return 0, or -11 "pFingersTemplate is NULL" (and so on) for a NULL part
 *   with a size, -11 for a NULL pBuffer with a bufferSize or a NULL pSize, the
 *   codes of YTemplateCalculateSize, -10 "bufferSize is insufficient", -10
 *   "pFingersTemplate does not specify a finger YFTemplate" (and so on) for a
 *   part of another kind, -10 "fingersTemplateSize value is not equal to
 *   finger YFTemplate stored size" (and so on), -1 "Actual and calculated
 *   sizes of saved YTemplate do not match". */
Y_API YResult YTemplateWriteParts(const void* pFingersTemplate, YSizeType fingersTemplateSize,
                                  const void* pFacesTemplate, YSizeType facesTemplateSize,
                                  const void* pIrisesTemplate, YSizeType irisesTemplateSize,
                                  const void* pPalmsTemplate, YSizeType palmsTemplateSize,
                                  const void* pVoicesTemplate, YSizeType voicesTemplateSize, void* pBuffer,
                                  YSizeType bufferSize, YSizeType* pSize) Y_NOEXCEPT;
/** Reads a stored multi-modal template in place: its header and where each part
 * lies (pointers into the caller's bytes). A bare record-list template or a
 * bare stored record ("YFR", "YLR", "YER", "YSR") reads as the one part it is,
 * its size the whole buffer; every output is optional, and with no part's
 * address or size wanted only the header is read.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pVersion receives the version, major x 256 + minor (0 for a bare
 *   part); NULL when not wanted.
 * @param[out] pSize receives the stored size; NULL when not wanted.
 * @param[out] pHeaderSize receives the header size (0 for a bare part); NULL
 *   when not wanted.
 * @param[out] ppFingers receives the address of the fingers part, NULL when
 *   absent; NULL when not wanted.
 * @param[out] pFingersSize receives its size, 0 when absent; NULL when not
 *   wanted.
 * @param[out] ppFaces receives the address of the faces part, NULL when
 *   absent; NULL when not wanted.
 * @param[out] pFacesSize receives its size, 0 when absent; NULL when not
 *   wanted.
 * @param[out] ppIrises receives the address of the irises part, NULL when
 *   absent; NULL when not wanted.
 * @param[out] pIrisesSize receives its size, 0 when absent; NULL when not
 *   wanted.
 * @param[out] ppPalms receives the address of the palms part, NULL when
 *   absent; NULL when not wanted.
 * @param[out] pPalmsSize receives its size, 0 when absent; NULL when not
 *   wanted.
 * @param[out] ppVoices receives the address of the voices part, NULL when
 *   absent; NULL when not wanted.
 * @param[out] pVoicesSize receives its size, 0 when absent; NULL when not
 *   wanted.
 * @return 0, or -11 for a NULL pBuffer, -15 for a block shorter than its
 *   header or its stored size, -29 "Invalid YTemplate format identifier", -29
 *   "Invalid YTemplate version", -29 "YTemplate stored header size is less
 *   than minimal possible value", -29 "YTemplate stored size is less than
 *   expected", -29 "Invalid stored YTemplate size: no space for sub template
 *   header" (or "...: no space for sub template"), -29 "More than one
 *   YLTemplate in a YTemplate" (and so on), -29 "YTemplate size is greater
 *   than expected"; for a bare part, the codes of its own size query. */
Y_API YResult YTemplateReadParts(const void* pBuffer, YSizeType bufferSize, YUInt16* pVersion, YUInt32* pSize,
                                 YUInt8* pHeaderSize, const void** ppFingers, YSizeType* pFingersSize,
                                 const void** ppFaces, YSizeType* pFacesSize, const void** ppIrises,
                                 YSizeType* pIrisesSize, const void** ppPalms, YSizeType* pPalmsSize,
                                 const void** ppVoices, YSizeType* pVoicesSize) Y_NOEXCEPT;
/** Tells whether a block holds a stored multi-modal template (or a bare part)
 * whose every part passes its own check.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @return 0 when it does, or the codes of YTemplateReadParts, the first code
 *   of a part's check (YFTemplateCheck and the others). */
Y_API YResult YTemplateCheck(const void* pBuffer, YSizeType bufferSize) Y_NOEXCEPT;
/** Tells whether the bytes of a YBuffer hold a stored multi-modal template
 * whose every part passes its check, as YTemplateCheck.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @return 0 when they do, or -11 "hBuffer is NULL", the codes of
 *   YTemplateCheck, -10 "The object is not of the expected type" for an hBuffer
 *   that is not a buffer. */
Y_API YResult YTemplateCheckFromBuffer(HYObject hBuffer) Y_NOEXCEPT;
/** Reads the stored size of a multi-modal template (or of a bare part) from its
 * header.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param[out] pValue receives the size; not NULL.
 * @return 0, or -11 for a NULL pValue (checked first), the codes of
 *   YTemplateReadParts. */
Y_API YResult YTemplateGetSizeFromMemory(const void* pBuffer, YSizeType bufferSize, YSizeType* pValue) Y_NOEXCEPT;
/** Reads the stored size of the multi-modal template in a YBuffer, as
 * YTemplateGetSizeFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param[out] pValue receives the size; not NULL.
 * @return 0, or -11 for a NULL hBuffer or pValue, the codes of
 *   YTemplateGetSizeFromMemory, -10 "The object is not of the expected type"
 *   for an hBuffer that is not a buffer. */
Y_API YResult YTemplateGetSizeFromBuffer(HYObject hBuffer, YSizeType* pValue) Y_NOEXCEPT;

/** The multi-modal template object: at most one finger YFTemplate, one
 * YLTemplate, one YETemplate, one palm YFTemplate and one YSTemplate, one
 * reference held to each. A YTemplate hands its flags word unchanged to
 * every part, and the parts hand it to their records, so one word carries
 * the record options of all modalities: saving with YFR_SKIP_RIDGE_COUNTS
 * (0x10000) also drops the voices' BFB blocks and every face subrecord but
 * the first. Released with YObjectUnref. */
typedef HYObject HYTemplate;
/** Makes a fresh definition record of the YTemplate object type (its dispose
 * procedure and its Clone, GetSize and SaveToMemory slots), the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YTemplateDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YTemplate object type (its dispose procedure and
 * its Clone, GetSize and SaveToMemory slots), registering it (and the
 * YBiometrics module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YTemplateTypeOf(HYType* phType) Y_NOEXCEPT;
/** Creates an empty multi-modal template: no part.
 * @param flags not kept: a template hands each call's flags to its parts.
 * @param[out] phTemplate receives the new template (one reference, released
 *   with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phTemplate, -4 when memory runs out. */
Y_API YResult YTemplateCreate(YUInt32 flags, HYTemplate* phTemplate) Y_NOEXCEPT;
/** Reads a stored multi-modal template (or a bare part) into a new template
 * holding a new part for each stored one, read with the flags.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param flags the read options of the parts and their records.
 * @param[out] pSize receives the stored size read (0 after a failure); NULL
 *   when not wanted.
 * @param[out] phTemplate receives the new template (one reference, released
 *   with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phTemplate (checked first) or pBuffer, the
 *   codes of YTemplateReadParts, the codes of a part's CreateFromMemory, -4
 *   when memory runs out. */
Y_API YResult YTemplateCreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags, YSizeType* pSize,
                                        HYTemplate* phTemplate) Y_NOEXCEPT;
/** Reads the stored multi-modal template in a YBuffer into a new template, as
 * YTemplateCreateFromMemory.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param flags the read options of the parts and their records.
 * @param[out] pSize receives the stored size read (0 after a failure); NULL
 *   when not wanted.
 * @param[out] phTemplate receives the new template (one reference, released
 *   with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 "hBuffer is NULL", the codes of YTemplateCreateFromMemory,
 *   -10 "The object is not of the expected type" for an hBuffer that is not a
 *   buffer. */
Y_API YResult YTemplateCreateFromBuffer(HYObject hBuffer, YUInt32 flags, YSizeType* pSize,
                                        HYTemplate* phTemplate) Y_NOEXCEPT;
/** Removes every part from the template, releasing the template's references.
 * @param[in,out] hTemplate the template; not NULL.
 * @return 0, or -11 for a NULL hTemplate, -10 "The object is not of the
 *   expected type" for an hTemplate that is not a template. */
Y_API YResult YTemplateClear(HYTemplate hTemplate) Y_NOEXCEPT;
/** Lends the template's fingers part: the handle stays valid while the template
 * holds it.
 * @param[in] hTemplate the template; not NULL.
 * @param[out] phValue receives the lent finger YFTemplate, NULL when absent,
 *   not to be released; not NULL.
 * @return 0, or -11 for a NULL hTemplate or phValue, -10 "The object is not of
 *   the expected type" for an hTemplate that is not a template. */
Y_API YResult YTemplateGetFingersRaw(HYTemplate hTemplate, HYFTemplate* phValue) Y_NOEXCEPT;
/** Hands out the template's fingers part with a new reference.
 * @param[in] hTemplate the template; not NULL.
 * @param[out] phValue receives the finger YFTemplate (released with
 *   YObjectUnref), NULL when absent; not NULL.
 * @return 0, or -11 for a NULL hTemplate or phValue, -10 "The object is not of
 *   the expected type" for an hTemplate that is not a template. */
Y_API YResult YTemplateGetFingers(HYTemplate hTemplate, HYFTemplate* phValue) Y_NOEXCEPT;
/** Puts a finger YFTemplate in place of the template's fingers part, which the
 * template releases; the template takes a reference of its own; NULL removes
 * the part.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hValue the finger YFTemplate, or NULL.
 * @return 0, or -11 for a NULL hTemplate, -10 "Can not set palm YFTemplate as
 *   fingers to the YTemplate" for a palm template, -10 "The object is not of
 *   the expected type" for an hTemplate that is not a template or an hValue
 *   that is not a finger or palm template. */
Y_API YResult YTemplateSetFingers(HYTemplate hTemplate, HYFTemplate hValue) Y_NOEXCEPT;
/** Gives the template a new empty fingers part.
 * @param[in,out] hTemplate the template; not NULL.
 * @param flags the part's creation flags, and YT_ADD_RETURNS_REFERENCE.
 * @param[out] phValue receives the new part's handle, lent (the template holds
 *   the only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL
 *   (its message names phFingers). NULL after a failure.
 * @return 0, or -11 for a NULL phValue (checked first) or hTemplate, -7
 *   "YTemplate already contains fingers" when the template has the part
 *   already, -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hTemplate that is not a template. */
Y_API YResult YTemplateAddFingers(HYTemplate hTemplate, YUInt32 flags, HYFTemplate* phValue) Y_NOEXCEPT;
/** Reads a stored finger YFTemplate (or a bare stored record of its kind) into
 * a new fingers part of the template.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param flags the part's read flags, and YT_ADD_RETURNS_REFERENCE.
 * @param[out] pSize receives the bytes read (0 after a failure); NULL when not
 *   wanted.
 * @param[out] phValue receives the new part's handle, lent (the template holds
 *   the only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL
 *   (its message names phFingers). NULL after a failure.
 * @return 0, or -11 for a NULL phValue (checked first), the codes of
 *   YFTemplateCreateFromMemory, -11 for a NULL hTemplate (-10 "Can not add
 *   palm YFTemplate as fingers to the YTemplate" for a palm template), -7
 *   "YTemplate already contains fingers" when the template has the part
 *   already, -10 "The object is not of the expected type" for an hTemplate that
 *   is not a template. */
Y_API YResult YTemplateAddFingersFromMemory(HYTemplate hTemplate, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                            YSizeType* pSize, HYFTemplate* phValue) Y_NOEXCEPT;
/** Reads the stored finger YFTemplate in a YBuffer into a new fingers part of
 * the template, as YTemplateAddFingersFromMemory.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param flags the part's read flags, and YT_ADD_RETURNS_REFERENCE.
 * @param[out] pSize receives the bytes read (0 after a failure); NULL when not
 *   wanted.
 * @param[out] phValue receives the new part's handle, lent (the template holds
 *   the only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL
 *   (its message names phFingers). NULL after a failure.
 * @return 0, or -11 "hBuffer is NULL", the codes of
 *   YTemplateAddFingersFromMemory, -10 "The object is not of the expected type"
 *   for an hTemplate that is not a template or an hBuffer that is not a
 *   buffer. */
Y_API YResult YTemplateAddFingersFromBuffer(HYTemplate hTemplate, HYObject hBuffer, YUInt32 flags, YSizeType* pSize,
                                            HYFTemplate* phValue) Y_NOEXCEPT;
/** Gives the template a deep copy (YObjectClone) of a finger YFTemplate as its
 * fingers part.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hSrcValue the finger YFTemplate copied; not NULL (its message
 *   names hSrcFingers).
 * @param flags YT_ADD_RETURNS_REFERENCE or 0.
 * @param[out] phValue receives the new part's handle, lent (the template holds
 *   the only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL
 *   (its message names phFingers). NULL after a failure.
 * @return 0, or -11 for a NULL hSrcValue or phValue, the code of YObjectClone,
 *   -11 for a NULL hTemplate (-10 "Can not add palm YFTemplate as fingers to
 *   the YTemplate" for a palm template), -7 "YTemplate already contains
 *   fingers" when the template has the part already, -4 when memory runs out,
 *   -10 "The object is not of the expected type" for an hTemplate that is not a
 *   template or an hSrcValue that is not a finger or palm template. */
Y_API YResult YTemplateAddFingersCopy(HYTemplate hTemplate, HYFTemplate hSrcValue, YUInt32 flags, HYFTemplate* phValue) Y_NOEXCEPT;
/** Removes the template's fingers part and releases the template's reference to
 * it; a template without it is left as it is.
 * @param[in,out] hTemplate the template; not NULL.
 * @return 0, or -11 for a NULL hTemplate, -10 "The object is not of the
 *   expected type" for an hTemplate that is not a template. */
Y_API YResult YTemplateRemoveFingers(HYTemplate hTemplate) Y_NOEXCEPT;
/** Lends the template's faces part: the handle stays valid while the template
 * holds it.
 * @param[in] hTemplate the template; not NULL.
 * @param[out] phValue receives the lent YLTemplate, NULL when absent, not to
 *   be released; not NULL.
 * @return 0, or -11 for a NULL hTemplate or phValue, -10 "The object is not of
 *   the expected type" for an hTemplate that is not a template. */
Y_API YResult YTemplateGetFacesRaw(HYTemplate hTemplate, HYLTemplate* phValue) Y_NOEXCEPT;
/** Hands out the template's faces part with a new reference.
 * @param[in] hTemplate the template; not NULL.
 * @param[out] phValue receives the YLTemplate (released with YObjectUnref),
 *   NULL when absent; not NULL.
 * @return 0, or -11 for a NULL hTemplate or phValue, -10 "The object is not of
 *   the expected type" for an hTemplate that is not a template. */
Y_API YResult YTemplateGetFaces(HYTemplate hTemplate, HYLTemplate* phValue) Y_NOEXCEPT;
/** Puts a YLTemplate in place of the template's faces part, which the template
 * releases; the template takes a reference of its own; NULL removes the part.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hValue the YLTemplate, or NULL.
 * @return 0, or -11 for a NULL hTemplate, -10 "The object is not of the
 *   expected type" for an hTemplate that is not a template (the part is taken
 *   without a type test),
 *   -10 "The object would contain itself" for an hValue that is the template
 *   or holds it, directly or through the objects it holds. */
Y_API YResult YTemplateSetFaces(HYTemplate hTemplate, HYLTemplate hValue) Y_NOEXCEPT;
/** Gives the template a new empty faces part.
 * @param[in,out] hTemplate the template; not NULL.
 * @param flags the part's creation flags, and YT_ADD_RETURNS_REFERENCE.
 * @param[out] phValue receives the new part's handle, lent (the template holds
 *   the only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL
 *   (its message names phFaces). NULL after a failure.
 * @return 0, or -11 for a NULL phValue (checked first) or hTemplate, -7
 *   "YTemplate already contains faces" when the template has the part already,
 *   -4 when memory runs out, -10 "The object is not of the expected type" for
 *   an hTemplate that is not a template. */
Y_API YResult YTemplateAddFaces(HYTemplate hTemplate, YUInt32 flags, HYLTemplate* phValue) Y_NOEXCEPT;
/** Reads a stored YLTemplate (or a bare stored record of its kind) into a new
 * faces part of the template.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param flags the part's read flags, and YT_ADD_RETURNS_REFERENCE.
 * @param[out] pSize receives the bytes read (0 after a failure); NULL when not
 *   wanted.
 * @param[out] phValue receives the new part's handle, lent (the template holds
 *   the only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL
 *   (its message names phFaces). NULL after a failure.
 * @return 0, or -11 for a NULL phValue (checked first), the codes of
 *   YLTemplateCreateFromMemory, -11 for a NULL hTemplate, -7 "YTemplate
 *   already contains faces" when the template has the part already, -10 "The
 *   object is not of the expected type" for an hTemplate that is not a
 *   template. */
Y_API YResult YTemplateAddFacesFromMemory(HYTemplate hTemplate, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                          YSizeType* pSize, HYLTemplate* phValue) Y_NOEXCEPT;
/** Reads the stored YLTemplate in a YBuffer into a new faces part of the
 * template, as YTemplateAddFacesFromMemory.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param flags the part's read flags, and YT_ADD_RETURNS_REFERENCE.
 * @param[out] pSize receives the bytes read (0 after a failure); NULL when not
 *   wanted.
 * @param[out] phValue receives the new part's handle, lent (the template holds
 *   the only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL
 *   (its message names phFaces). NULL after a failure.
 * @return 0, or -11 "hBuffer is NULL", the codes of
 *   YTemplateAddFacesFromMemory, -10 "The object is not of the expected type"
 *   for an hTemplate that is not a template or an hBuffer that is not a
 *   buffer. */
Y_API YResult YTemplateAddFacesFromBuffer(HYTemplate hTemplate, HYObject hBuffer, YUInt32 flags, YSizeType* pSize,
                                          HYLTemplate* phValue) Y_NOEXCEPT;
/** Gives the template a deep copy (YObjectClone) of a YLTemplate as its faces
 * part.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hSrcValue the YLTemplate copied; not NULL (its message names
 *   hSrcFaces).
 * @param flags YT_ADD_RETURNS_REFERENCE or 0.
 * @param[out] phValue receives the new part's handle, lent (the template holds
 *   the only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL
 *   (its message names phFaces). NULL after a failure.
 * @return 0, or -11 for a NULL hSrcValue or phValue, the code of YObjectClone,
 *   -11 for a NULL hTemplate, -7 "YTemplate already contains faces" when the
 *   template has the part already, -4 when memory runs out, -10 "The object is
 *   not of the expected type" for an hTemplate that is not a template,
 *   -10 "The object would contain itself" for a copy that holds the template
 *   (an hSrcValue that holds it through other objects). */
Y_API YResult YTemplateAddFacesCopy(HYTemplate hTemplate, HYLTemplate hSrcValue, YUInt32 flags, HYLTemplate* phValue) Y_NOEXCEPT;
/** Removes the template's faces part and releases the template's reference to
 * it; a template without it is left as it is.
 * @param[in,out] hTemplate the template; not NULL.
 * @return 0, or -11 for a NULL hTemplate, -10 "The object is not of the
 *   expected type" for an hTemplate that is not a template. */
Y_API YResult YTemplateRemoveFaces(HYTemplate hTemplate) Y_NOEXCEPT;
/** Lends the template's irises part: the handle stays valid while the template
 * holds it.
 * @param[in] hTemplate the template; not NULL.
 * @param[out] phValue receives the lent YETemplate, NULL when absent, not to
 *   be released; not NULL.
 * @return 0, or -11 for a NULL hTemplate or phValue, -10 "The object is not of
 *   the expected type" for an hTemplate that is not a template. */
Y_API YResult YTemplateGetIrisesRaw(HYTemplate hTemplate, HYETemplate* phValue) Y_NOEXCEPT;
/** Hands out the template's irises part with a new reference.
 * @param[in] hTemplate the template; not NULL.
 * @param[out] phValue receives the YETemplate (released with YObjectUnref),
 *   NULL when absent; not NULL.
 * @return 0, or -11 for a NULL hTemplate or phValue, -10 "The object is not of
 *   the expected type" for an hTemplate that is not a template. */
Y_API YResult YTemplateGetIrises(HYTemplate hTemplate, HYETemplate* phValue) Y_NOEXCEPT;
/** Puts a YETemplate in place of the template's irises part, which the template
 * releases; the template takes a reference of its own; NULL removes the part.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hValue the YETemplate, or NULL.
 * @return 0, or -11 for a NULL hTemplate, -10 "The object is not of the
 *   expected type" for an hTemplate that is not a template (the part is taken
 *   without a type test),
 *   -10 "The object would contain itself" for an hValue that is the template
 *   or holds it, directly or through the objects it holds. */
Y_API YResult YTemplateSetIrises(HYTemplate hTemplate, HYETemplate hValue) Y_NOEXCEPT;
/** Gives the template a new empty irises part.
 * @param[in,out] hTemplate the template; not NULL.
 * @param flags the part's creation flags, and YT_ADD_RETURNS_REFERENCE.
 * @param[out] phValue receives the new part's handle, lent (the template holds
 *   the only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL
 *   (its message names phIrises). NULL after a failure.
 * @return 0, or -11 for a NULL phValue (checked first) or hTemplate, -7
 *   "YTemplate already contains irises" when the template has the part
 *   already, -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hTemplate that is not a template. */
Y_API YResult YTemplateAddIrises(HYTemplate hTemplate, YUInt32 flags, HYETemplate* phValue) Y_NOEXCEPT;
/** Reads a stored YETemplate (or a bare stored record of its kind) into a new
 * irises part of the template.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param flags the part's read flags, and YT_ADD_RETURNS_REFERENCE.
 * @param[out] pSize receives the bytes read (0 after a failure); NULL when not
 *   wanted.
 * @param[out] phValue receives the new part's handle, lent (the template holds
 *   the only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL
 *   (its message names phIrises). NULL after a failure.
 * @return 0, or -11 for a NULL phValue (checked first), the codes of
 *   YETemplateCreateFromMemory, -11 for a NULL hTemplate, -7 "YTemplate
 *   already contains irises" when the template has the part already, -10 "The
 *   object is not of the expected type" for an hTemplate that is not a
 *   template. */
Y_API YResult YTemplateAddIrisesFromMemory(HYTemplate hTemplate, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                           YSizeType* pSize, HYETemplate* phValue) Y_NOEXCEPT;
/** Reads the stored YETemplate in a YBuffer into a new irises part of the
 * template, as YTemplateAddIrisesFromMemory.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param flags the part's read flags, and YT_ADD_RETURNS_REFERENCE.
 * @param[out] pSize receives the bytes read (0 after a failure); NULL when not
 *   wanted.
 * @param[out] phValue receives the new part's handle, lent (the template holds
 *   the only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL
 *   (its message names phIrises). NULL after a failure.
 * @return 0, or -11 "hBuffer is NULL", the codes of
 *   YTemplateAddIrisesFromMemory, -10 "The object is not of the expected type"
 *   for an hTemplate that is not a template or an hBuffer that is not a
 *   buffer. */
Y_API YResult YTemplateAddIrisesFromBuffer(HYTemplate hTemplate, HYObject hBuffer, YUInt32 flags, YSizeType* pSize,
                                           HYETemplate* phValue) Y_NOEXCEPT;
/** Gives the template a deep copy (YObjectClone) of a YETemplate as its irises
 * part.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hSrcValue the YETemplate copied; not NULL (its message names
 *   hSrcIrises).
 * @param flags YT_ADD_RETURNS_REFERENCE or 0.
 * @param[out] phValue receives the new part's handle, lent (the template holds
 *   the only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL
 *   (its message names phIrises). NULL after a failure.
 * @return 0, or -11 for a NULL hSrcValue or phValue, the code of YObjectClone,
 *   -11 for a NULL hTemplate, -7 "YTemplate already contains irises" when the
 *   template has the part already, -4 when memory runs out, -10 "The object is
 *   not of the expected type" for an hTemplate that is not a template,
 *   -10 "The object would contain itself" for a copy that holds the template
 *   (an hSrcValue that holds it through other objects). */
Y_API YResult YTemplateAddIrisesCopy(HYTemplate hTemplate, HYETemplate hSrcValue, YUInt32 flags, HYETemplate* phValue) Y_NOEXCEPT;
/** Removes the template's irises part and releases the template's reference to
 * it; a template without it is left as it is.
 * @param[in,out] hTemplate the template; not NULL.
 * @return 0, or -11 for a NULL hTemplate, -10 "The object is not of the
 *   expected type" for an hTemplate that is not a template. */
Y_API YResult YTemplateRemoveIrises(HYTemplate hTemplate) Y_NOEXCEPT;
/** Lends the template's palms part: the handle stays valid while the template
 * holds it.
 * @param[in] hTemplate the template; not NULL.
 * @param[out] phValue receives the lent palm YFTemplate, NULL when absent, not
 *   to be released; not NULL.
 * @return 0, or -11 for a NULL hTemplate or phValue, -10 "The object is not of
 *   the expected type" for an hTemplate that is not a template. */
Y_API YResult YTemplateGetPalmsRaw(HYTemplate hTemplate, HYFTemplate* phValue) Y_NOEXCEPT;
/** Hands out the template's palms part with a new reference.
 * @param[in] hTemplate the template; not NULL.
 * @param[out] phValue receives the palm YFTemplate (released with
 *   YObjectUnref), NULL when absent; not NULL.
 * @return 0, or -11 for a NULL hTemplate or phValue, -10 "The object is not of
 *   the expected type" for an hTemplate that is not a template. */
Y_API YResult YTemplateGetPalms(HYTemplate hTemplate, HYFTemplate* phValue) Y_NOEXCEPT;
/** Puts a palm YFTemplate in place of the template's palms part, which the
 * template releases; the template takes a reference of its own; NULL removes
 * the part.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hValue the palm YFTemplate, or NULL.
 * @return 0, or -11 for a NULL hTemplate, -10 "Can not set finger YFTemplate
 *   as palms to the YTemplate" for a finger template, -10 "The object is not of
 *   the expected type" for an hTemplate that is not a template or an hValue
 *   that is not a finger or palm template. */
Y_API YResult YTemplateSetPalms(HYTemplate hTemplate, HYFTemplate hValue) Y_NOEXCEPT;
/** Gives the template a new empty palms part.
 * @param[in,out] hTemplate the template; not NULL.
 * @param flags the part's creation flags, and YT_ADD_RETURNS_REFERENCE.
 * @param[out] phValue receives the new part's handle, lent (the template holds
 *   the only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL
 *   (its message names phPalms). NULL after a failure.
 * @return 0, or -11 for a NULL phValue (checked first) or hTemplate, -7
 *   "YTemplate already contains palms" when the template has the part already,
 *   -4 when memory runs out, -10 "The object is not of the expected type" for
 *   an hTemplate that is not a template. */
Y_API YResult YTemplateAddPalms(HYTemplate hTemplate, YUInt32 flags, HYFTemplate* phValue) Y_NOEXCEPT;
/** Reads a stored palm YFTemplate (or a bare stored record of its kind) into a
 * new palms part of the template.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param flags the part's read flags, and YT_ADD_RETURNS_REFERENCE.
 * @param[out] pSize receives the bytes read (0 after a failure); NULL when not
 *   wanted.
 * @param[out] phValue receives the new part's handle, lent (the template holds
 *   the only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL
 *   (its message names phPalms). NULL after a failure.
 * @return 0, or -11 for a NULL phValue (checked first), the codes of
 *   YFTemplateCreateFromMemory, -11 for a NULL hTemplate (-10 "Can not add
 *   finger YFTemplate as palms to the YTemplate" for a finger template), -7
 *   "YTemplate already contains palms" when the template has the part already,
 *   -10 "The object is not of the expected type" for an hTemplate that is not a
 *   template. */
Y_API YResult YTemplateAddPalmsFromMemory(HYTemplate hTemplate, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                          YSizeType* pSize, HYFTemplate* phValue) Y_NOEXCEPT;
/** Reads the stored palm YFTemplate in a YBuffer into a new palms part of the
 * template, as YTemplateAddPalmsFromMemory.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param flags the part's read flags, and YT_ADD_RETURNS_REFERENCE.
 * @param[out] pSize receives the bytes read (0 after a failure); NULL when not
 *   wanted.
 * @param[out] phValue receives the new part's handle, lent (the template holds
 *   the only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL
 *   (its message names phPalms). NULL after a failure.
 * @return 0, or -11 "hBuffer is NULL", the codes of
 *   YTemplateAddPalmsFromMemory, -10 "The object is not of the expected type"
 *   for an hTemplate that is not a template or an hBuffer that is not a
 *   buffer. */
Y_API YResult YTemplateAddPalmsFromBuffer(HYTemplate hTemplate, HYObject hBuffer, YUInt32 flags, YSizeType* pSize,
                                          HYFTemplate* phValue) Y_NOEXCEPT;
/** Gives the template a deep copy (YObjectClone) of a palm YFTemplate as its
 * palms part.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hSrcValue the palm YFTemplate copied; not NULL (its message names
 *   hSrcPalms).
 * @param flags YT_ADD_RETURNS_REFERENCE or 0.
 * @param[out] phValue receives the new part's handle, lent (the template holds
 *   the only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL
 *   (its message names phPalms). NULL after a failure.
 * @return 0, or -11 for a NULL hSrcValue or phValue, the code of YObjectClone,
 *   -11 for a NULL hTemplate (-10 "Can not add finger YFTemplate as palms to
 *   the YTemplate" for a finger template), -7 "YTemplate already contains
 *   palms" when the template has the part already, -4 when memory runs out, -10
 *   "The object is not of the expected type" for an hTemplate that is not a
 *   template or an hSrcValue that is not a finger or palm template. */
Y_API YResult YTemplateAddPalmsCopy(HYTemplate hTemplate, HYFTemplate hSrcValue, YUInt32 flags, HYFTemplate* phValue) Y_NOEXCEPT;
/** Removes the template's palms part and releases the template's reference to
 * it; a template without it is left as it is.
 * @param[in,out] hTemplate the template; not NULL.
 * @return 0, or -11 for a NULL hTemplate, -10 "The object is not of the
 *   expected type" for an hTemplate that is not a template. */
Y_API YResult YTemplateRemovePalms(HYTemplate hTemplate) Y_NOEXCEPT;
/** Lends the template's voices part: the handle stays valid while the template
 * holds it.
 * @param[in] hTemplate the template; not NULL.
 * @param[out] phValue receives the lent YSTemplate, NULL when absent, not to
 *   be released; not NULL.
 * @return 0, or -11 for a NULL hTemplate or phValue, -10 "The object is not of
 *   the expected type" for an hTemplate that is not a template. */
Y_API YResult YTemplateGetVoicesRaw(HYTemplate hTemplate, HYSTemplate* phValue) Y_NOEXCEPT;
/** Hands out the template's voices part with a new reference.
 * @param[in] hTemplate the template; not NULL.
 * @param[out] phValue receives the YSTemplate (released with YObjectUnref),
 *   NULL when absent; not NULL.
 * @return 0, or -11 for a NULL hTemplate or phValue, -10 "The object is not of
 *   the expected type" for an hTemplate that is not a template. */
Y_API YResult YTemplateGetVoices(HYTemplate hTemplate, HYSTemplate* phValue) Y_NOEXCEPT;
/** Puts a YSTemplate in place of the template's voices part, which the template
 * releases; the template takes a reference of its own; NULL removes the part.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hValue the YSTemplate, or NULL.
 * @return 0, or -11 for a NULL hTemplate, -10 "The object is not of the
 *   expected type" for an hTemplate that is not a template (the part is taken
 *   without a type test),
 *   -10 "The object would contain itself" for an hValue that is the template
 *   or holds it, directly or through the objects it holds. */
Y_API YResult YTemplateSetVoices(HYTemplate hTemplate, HYSTemplate hValue) Y_NOEXCEPT;
/** Gives the template a new empty voices part.
 * @param[in,out] hTemplate the template; not NULL.
 * @param flags the part's creation flags, and YT_ADD_RETURNS_REFERENCE.
 * @param[out] phValue receives the new part's handle, lent (the template holds
 *   the only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL
 *   (its message names phVoices). NULL after a failure.
 * @return 0, or -11 for a NULL phValue (checked first) or hTemplate, -7
 *   "YTemplate already contains voices" when the template has the part
 *   already, -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hTemplate that is not a template. */
Y_API YResult YTemplateAddVoices(HYTemplate hTemplate, YUInt32 flags, HYSTemplate* phValue) Y_NOEXCEPT;
/** Reads a stored YSTemplate (or a bare stored record of its kind) into a new
 * voices part of the template.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] pBuffer the stored bytes; not NULL.
 * @param bufferSize the number of bytes at pBuffer.
 * @param flags the part's read flags, and YT_ADD_RETURNS_REFERENCE.
 * @param[out] pSize receives the bytes read (0 after a failure); NULL when not
 *   wanted.
 * @param[out] phValue receives the new part's handle, lent (the template holds
 *   the only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL
 *   (its message names phVoices). NULL after a failure.
 * @return 0, or -11 for a NULL phValue (checked first), the codes of
 *   YSTemplateCreateFromMemory, -11 for a NULL hTemplate, -7 "YTemplate
 *   already contains voices" when the template has the part already, -10 "The
 *   object is not of the expected type" for an hTemplate that is not a
 *   template. */
Y_API YResult YTemplateAddVoicesFromMemory(HYTemplate hTemplate, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                           YSizeType* pSize, HYSTemplate* phValue) Y_NOEXCEPT;
/** Reads the stored YSTemplate in a YBuffer into a new voices part of the
 * template, as YTemplateAddVoicesFromMemory.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hBuffer the YBuffer holding the stored bytes; not NULL.
 * @param flags the part's read flags, and YT_ADD_RETURNS_REFERENCE.
 * @param[out] pSize receives the bytes read (0 after a failure); NULL when not
 *   wanted.
 * @param[out] phValue receives the new part's handle, lent (the template holds
 *   the only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL
 *   (its message names phVoices). NULL after a failure.
 * @return 0, or -11 "hBuffer is NULL", the codes of
 *   YTemplateAddVoicesFromMemory, -10 "The object is not of the expected type"
 *   for an hTemplate that is not a template or an hBuffer that is not a
 *   buffer. */
Y_API YResult YTemplateAddVoicesFromBuffer(HYTemplate hTemplate, HYObject hBuffer, YUInt32 flags, YSizeType* pSize,
                                           HYSTemplate* phValue) Y_NOEXCEPT;
/** Gives the template a deep copy (YObjectClone) of a YSTemplate as its voices
 * part.
 * @param[in,out] hTemplate the template; not NULL.
 * @param[in] hSrcValue the YSTemplate copied; not NULL (its message names
 *   hSrcVoices).
 * @param flags YT_ADD_RETURNS_REFERENCE or 0.
 * @param[out] phValue receives the new part's handle, lent (the template holds
 *   the only reference) unless flags carry YT_ADD_RETURNS_REFERENCE, when the
 *   caller gets a reference of its own to release with YObjectUnref; not NULL
 *   (its message names phVoices). NULL after a failure.
 * @return 0, or -11 for a NULL hSrcValue or phValue, the code of YObjectClone,
 *   -11 for a NULL hTemplate, -7 "YTemplate already contains voices" when the
 *   template has the part already, -4 when memory runs out, -10 "The object is
 *   not of the expected type" for an hTemplate that is not a template,
 *   -10 "The object would contain itself" for a copy that holds the template
 *   (an hSrcValue that holds it through other objects). */
Y_API YResult YTemplateAddVoicesCopy(HYTemplate hTemplate, HYSTemplate hSrcValue, YUInt32 flags, HYSTemplate* phValue) Y_NOEXCEPT;
/** Removes the template's voices part and releases the template's reference to
 * it; a template without it is left as it is.
 * @param[in,out] hTemplate the template; not NULL.
 * @return 0, or -11 for a NULL hTemplate, -10 "The object is not of the
 *   expected type" for an hTemplate that is not a template. */
Y_API YResult YTemplateRemoveVoices(HYTemplate hTemplate) Y_NOEXCEPT;

/** @} */

/* Pinned layouts: callers allocate and embed these structures. */
#ifdef __cplusplus
#define Y_BIO_STATIC_ASSERT_ static_assert
#else
#define Y_BIO_STATIC_ASSERT_ _Static_assert
#endif
Y_BIO_STATIC_ASSERT_(sizeof(YFMinutia) == 12, "YFMinutia is 12 bytes");
Y_BIO_STATIC_ASSERT_(offsetof(YFMinutia, Type) == 4 && offsetof(YFMinutia, Angle) == 8 &&
                         offsetof(YFMinutia, Quality) == 9 && offsetof(YFMinutia, Curvature) == 10 &&
                         offsetof(YFMinutia, G) == 11,
                     "YFMinutia fields");
Y_BIO_STATIC_ASSERT_(sizeof(YFCore) == 8 && offsetof(YFCore, Angle) == 4, "YFCore layout");
Y_BIO_STATIC_ASSERT_(sizeof(YFDelta) == 16 && offsetof(YFDelta, Angle1) == 4 && offsetof(YFDelta, Angle3) == 12,
                     "YFDelta layout");
Y_BIO_STATIC_ASSERT_(sizeof(YFDoubleCore) == 4 && offsetof(YFDoubleCore, Y) == 2, "YFDoubleCore layout");
Y_BIO_STATIC_ASSERT_(sizeof(YFMinutiaNeighbor) == 8 && offsetof(YFMinutiaNeighbor, RidgeCount) == 4,
                     "YFMinutiaNeighbor layout");
Y_BIO_STATIC_ASSERT_(sizeof(YLFeaturePoint) == 8 && offsetof(YLFeaturePoint, X) == 2 &&
                         offsetof(YLFeaturePoint, Y) == 4 && offsetof(YLFeaturePoint, Confidence) == 6,
                     "YLFeaturePoint layout");
Y_BIO_STATIC_ASSERT_(offsetof(YEFeatures, Height) == 2 && offsetof(YEFeatures, Data) == sizeof(void*) &&
                         sizeof(YEFeatures) == 2 * sizeof(void*),
                     "YEFeatures layout");
#undef Y_BIO_STATIC_ASSERT_

#endif /* Y_BIOMETRICS_RECORDS_H */
