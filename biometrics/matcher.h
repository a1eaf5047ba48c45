/** \file
 * YBiometrics' matching: the matcher object YMatcher with its parameter
 * table and the enums of its parameters, and the matching-details objects
 * that say how a score came about (YMatchingDetails with one item per probe
 * record and modality, the finger and palm items with their six sub-details).
 * Plain C; every function is extern "C" and never throws. */
#ifndef Y_BIOMETRICS_MATCHER_H
#define Y_BIOMETRICS_MATCHER_H

#include "records.h"
#include "../core/core.h"
#include "../core/io.h"
#include "../core/types.h"

/** \addtogroup matching
 * @{ */

/* ---- Enumerations ---------------------------------------------------------------- */

/** How much of the search the matcher does: low, medium or high speed,
 * trading accuracy for time. */
typedef YInt32 YMatchingSpeed;
#define ymsLow 0      /**< the widest search, the slowest */
#define ymsMedium 128 /**< a narrower search (fingers, palms and irises) */
#define ymsHigh 256   /**< the narrowest, the fastest; fingers and palms take it only with EnableBlockedParams */

/** How the scores of several modalities are fused: always, or select by face
 * or by iris first, then fuse. */
typedef YInt32 YMFusionType;
#define ymftFuseAlways 0           /**< every modality's score is added */
#define ymftSelectByFaceThenFuse 1 /**< faces first; below their threshold the score is 0 */
#define ymftSelectByIrisThenFuse 2 /**< irises first; below their threshold the score is 0 */

/** Makes a fresh definition record of the YMatchingSpeed enumeration, the
 * one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YMatchingSpeedDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YMatchingSpeed enumeration (Low, Medium, High),
 * registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YMatchingSpeedTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YMFusionType enumeration, the one
 * the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YMFusionTypeDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YMFusionType enumeration (FuseAlways,
 * SelectByFaceThenFuse, SelectByIrisThenFuse), registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YMFusionTypeTypeOf(HYType* phType) Y_NOEXCEPT;

/* ---- Matcher ---------------------------------------------------------------------- */

/** A matcher: 170 parameters reached through the object parameter and
 * property functions (general ones with part 0, modality ones with parts
 * 10..49 and their codes, or part 0 and the flat id). One matcher runs one
 * identification or verification at a time; separate matchers may run at
 * once. Released with YObjectUnref. */
typedef HYObject HYMatcher;

#define YM_PARAMETER_ENABLE_BLOCKED_PARAMS 1             /**< EnableBlockedParams: lets the hooks take the blocked values (High speed) */
#define YM_PARAMETER_MATCHING_THRESHOLD 100              /**< MatchingThreshold: a score below it is reported as 0 (48 by default) */
#define YM_PARAMETER_MATCHING_THRESHOLD_DOUBLE 101       /**< MatchingThresholdDouble: the threshold on the 0..1 scale */
#define YM_PARAMETER_FUSION_TYPE 200                     /**< FusionType: a YMFusionType */
#define YM_PARAMETER_FACES_MATCHING_THRESHOLD_DOUBLE 210 /**< FacesMatchingThresholdDouble: the face threshold on the 0..1 scale */
#define YM_PARAMETER_FACES_B 211                         /**< FacesB: the offset of the 0..1 scale */
#define YM_PARAMETER_FACES_K 212                         /**< FacesK: the factor of the 0..1 scale */
#define YM_PARAMETER_FACES_MATCHING_THRESHOLD 215        /**< FacesMatchingThreshold: the face score a face-first fusion needs */
#define YM_PARAMETER_IRISES_MATCHING_THRESHOLD 220       /**< IrisesMatchingThreshold: the iris score an iris-first fusion needs */
#define YM_PARAMETER_NORMALIZE_SCORE 300                 /**< NormalizeScore: the summed score of several modalities fused */
/** The palm twin of a finger parameter id: the finger id plus this offset. */
#define YM_PALM_PARAMETER_OFFSET 24000

/** Makes a fresh definition record of the YMatcher object type (its 170
 * parameters and its slots), the one the type function registers; a program
 * has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YMatcherDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YMatcher type, registering it (and the
 * YBiometrics module) on first use; the parameter and property functions
 * find the matcher's parameters through it.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YMatcherTypeOf(HYType* phType) Y_NOEXCEPT;
/** Creates a matcher with every parameter at its default and the reset rules
 * applied (low speed, mode General, fingers' UsePro and UseAsm on).
 * @param[out] phMatcher receives the new matcher (one reference, released
 *   with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phMatcher, -4 when memory runs out. */
Y_API YResult YMCreate(HYMatcher* phMatcher) Y_NOEXCEPT;
/** Ends a running identification, then applies the finger, face, iris and
 * palm reset rules, which set the parameters that follow from others (the
 * speed and mode values, the face normalisation factor, the iris stages);
 * the other parameters keep their values.
 * @param[in] hMatcher the matcher; not NULL.
 * @return 0, or -11 for a NULL hMatcher, or the code of ending the
 *   identification, -10 "The object is not of the expected type" for an
 *   hMatcher that is not a matcher. */
Y_API YResult YMResetParameters(HYMatcher hMatcher) Y_NOEXCEPT;

/** The matcher's Dispose slot, which runs when its last reference goes: it
 * ends a running identification and frees the prepared data of every
 * modality.
 * @param[in,out] hObject the matcher; not NULL.
 * @return 0, or -11 for a NULL hObject, or the code of the first step that
 *   fails, -10 "The object is not of the expected type" for an hObject that is
 *   not a matcher. */
Y_API YResult YMDispose(HYObject hObject) Y_NOEXCEPT;
/** The matcher's Reset slot, which YObjectReset calls after giving every
 * parameter its default: it applies the reset rules, as YMResetParameters.
 * @param[in] hType the type the slot is called for; not read.
 * @param[in,out] hObject the matcher; not NULL.
 * @return 0, or -11 for a NULL hObject, or the code of ending a running
 *   identification, -10 "The object is not of the expected type" for an hObject
 *   that is not a matcher. */
Y_API YResult YMReset(HYType hType, HYObject hObject) Y_NOEXCEPT;
/** The matcher's MapParameter slot, which the parameter functions call: a
 * modality part (10..49) and its code become part 0 and the flat parameter
 * id; part 0 goes to the base type's slot; any other part is left as it is.
 * @param[in,out] phType the type the parameter is looked up in; passed on
 *   for part 0 only.
 * @param[in,out] phObject the object that holds the parameter; passed on
 *   for part 0 only.
 * @param[in,out] pPartId the part (its low 16 bits); 0 after a mapping; not
 *   NULL.
 * @param[in,out] pCode the parameter code; the flat id after a mapping (the
 *   high 16 bits pass unchanged); not NULL.
 * @return 0, or -11 for a NULL pPartId or pCode; a code in no range of the
 *   part is no failure here (the parameter function given the part then
 *   refuses it). */
Y_API YResult YMMapParameter(HYType* phType, HYObject* phObject, YInt32* pPartId, YInt32* pCode) Y_NOEXCEPT;
/** The matcher's CheckPropertyChange slot: after the base type's check it
 * refuses every parameter or property write while an identification runs.
 * @param[in] hType the matcher's type.
 * @param[in] hObject the matcher; NULL passes this slot's own check.
 * @param[in] pProperty the parameter about to be written.
 * @return 0, or -7 while the matcher identifies, or the base check's code, -10
 *   "The object is not of the expected type" for an hObject that is not a
 *   matcher. */
Y_API YResult YMCheckPropertyChange(HYType hType, HYObject hObject, const YMemberInfo* pProperty) Y_NOEXCEPT;
/** The matcher's CopyParameters slot, which the object copy calls once it
 * has copied every parameter value: it copies once more the values the
 * hooks keep (the blocked switch, the speeds and modes, the face
 * normalisation).
 * @param[in,out] hDstObject the destination matcher; not NULL.
 * @param[in] hSrcObject the source matcher; not NULL.
 * @return 0, or -11 for a NULL hDstObject (its message names hObject) or
 *   hSrcObject, -7 while the destination identifies, -10 "The object is not of
 *   the expected type" for an hDstObject that is not a matcher or an hSrcObject
 *   that is not a matcher. */
Y_API YResult YMCopyParameters(HYObject hDstObject, HYObject hSrcObject) Y_NOEXCEPT;
/** The set hook of EnableBlockedParams: stores the value and lets later
 * finger and palm speed writes take High (a speed already turned into
 * Medium stays).
 * @param[in,out] hMatcher the matcher; not NULL.
 * @param value non-zero to allow the blocked values.
 * @return 0, or -11 for a NULL hMatcher (its message names hObject), -10 "The
 *   object is not of the expected type" for an hMatcher that is not a
 *   matcher. */
Y_API YResult YMSetEnableBlockedParams(HYMatcher hMatcher, YBoolean value) Y_NOEXCEPT;
/** The set hook of Fingers.Params.UsePro: stores the value.
 * @param[in,out] hMatcher the matcher; not NULL.
 * @param value the new value.
 * @return 0, or -11 for a NULL hMatcher (its message names hObject), -10 "The
 *   object is not of the expected type" for an hMatcher that is not a
 *   matcher. */
Y_API YResult YMSetFingersParamsUsePro(HYMatcher hMatcher, YBoolean value) Y_NOEXCEPT;
/** The set hook of Fingers.Params.UseAsm: stores the value.
 * @param[in,out] hMatcher the matcher; not NULL.
 * @param value the new value.
 * @return 0, or -11 for a NULL hMatcher (its message names hObject), -10 "The
 *   object is not of the expected type" for an hMatcher that is not a
 *   matcher. */
Y_API YResult YMSetFingersParamsUseAsm(HYMatcher hMatcher, YBoolean value) Y_NOEXCEPT;
/** The set hook of Fingers.MatchingSpeed: stores the speed (High becomes
 * Medium unless EnableBlockedParams is set), sets the finger pairing rules
 * of that speed and retunes the finger factors for speed and mode.
 * @param[in,out] hMatcher the matcher; not NULL.
 * @param value a YMatchingSpeed; another value takes factors of 1000.
 * @return 0, or -11 for a NULL hMatcher (its message names hObject), -10 "The
 *   object is not of the expected type" for an hMatcher that is not a
 *   matcher. */
Y_API YResult YMSetFingersMatchingSpeed(HYMatcher hMatcher, YMatchingSpeed value) Y_NOEXCEPT;
/** The set hook of Fingers.Mode: stores the scanner mode and retunes the
 * finger factors for speed and mode (a mode not in the list takes General's).
 * @param[in,out] hMatcher the matcher; not NULL.
 * @param value the scanner mode.
 * @return 0, or -11 for a NULL hMatcher (its message names hObject), -10 "The
 *   object is not of the expected type" for an hMatcher that is not a
 *   matcher. */
Y_API YResult YMSetFingersMode(HYMatcher hMatcher, YUInt32 value) Y_NOEXCEPT;
/** The set hook of Faces.Params.Normalization.ScoreLow: stores the value,
 * lowered just below ScoreHigh when it is above it, and recomputes the
 * normalisation factor.
 * @param[in,out] hMatcher the matcher; not NULL.
 * @param value the low normalisation score.
 * @return 0, or -11 for a NULL hMatcher (its message names hObject), -10 "The
 *   object is not of the expected type" for an hMatcher that is not a
 *   matcher. */
Y_API YResult YMSetFacesNormalizationScoreLow(HYMatcher hMatcher, YDouble value) Y_NOEXCEPT;
/** The set hook of Faces.Params.Normalization.ScoreHigh: stores the value,
 * raised just above ScoreLow when it is below it, and recomputes the
 * normalisation factor.
 * @param[in,out] hMatcher the matcher; not NULL.
 * @param value the high normalisation score.
 * @return 0, or -11 for a NULL hMatcher (its message names hObject), -10 "The
 *   object is not of the expected type" for an hMatcher that is not a
 *   matcher. */
Y_API YResult YMSetFacesNormalizationScoreHigh(HYMatcher hMatcher, YDouble value) Y_NOEXCEPT;
/** The set hook of Faces.MatchingSpeed: stores Low or High with the share
 * of the search it does; faces have no Medium speed.
 * @param[in,out] hMatcher the matcher; not NULL.
 * @param value ymsLow or ymsHigh.
 * @return 0, or -11 for a NULL hMatcher (its message names hObject), -10
 *   for ymsMedium (the stored speed stays), -10 "The object is not of the
 *   expected type" for an hMatcher that is not a matcher. */
Y_API YResult YMSetFacesMatchingSpeed(HYMatcher hMatcher, YMatchingSpeed value) Y_NOEXCEPT;
/** The set hook of Irises.MatchingSpeed: stores the speed and sets the iris
 * stages of that speed (shifts, thresholds, the approximate compact match).
 * @param[in,out] hMatcher the matcher; not NULL.
 * @param value a YMatchingSpeed.
 * @return 0, or -11 for a NULL hMatcher (its message names hObject), -10 "The
 *   object is not of the expected type" for an hMatcher that is not a
 *   matcher. */
Y_API YResult YMSetIrisesMatchingSpeed(HYMatcher hMatcher, YMatchingSpeed value) Y_NOEXCEPT;
/** The set hook of Palms.Params.UsePro: stores the value.
 * @param[in,out] hMatcher the matcher; not NULL.
 * @param value the new value.
 * @return 0, or -11 for a NULL hMatcher (its message names hObject), -10 "The
 *   object is not of the expected type" for an hMatcher that is not a
 *   matcher. */
Y_API YResult YMSetPalmsParamsUsePro(HYMatcher hMatcher, YBoolean value) Y_NOEXCEPT;
/** The set hook of Palms.Params.UseAsm: stores the value.
 * @param[in,out] hMatcher the matcher; not NULL.
 * @param value the new value.
 * @return 0, or -11 for a NULL hMatcher (its message names hObject), -10 "The
 *   object is not of the expected type" for an hMatcher that is not a
 *   matcher. */
Y_API YResult YMSetPalmsParamsUseAsm(HYMatcher hMatcher, YBoolean value) Y_NOEXCEPT;
/** The set hook of Palms.MatchingSpeed: stores the speed (High becomes
 * Medium unless EnableBlockedParams is set), sets the palm pairing rules of
 * that speed and retunes the palm factors.
 * @param[in,out] hMatcher the matcher; not NULL.
 * @param value a YMatchingSpeed; another value takes factors of 1000.
 * @return 0, or -11 for a NULL hMatcher (its message names hObject), -10 "The
 *   object is not of the expected type" for an hMatcher that is not a
 *   matcher. */
Y_API YResult YMSetPalmsMatchingSpeed(HYMatcher hMatcher, YMatchingSpeed value) Y_NOEXCEPT;
/** The set hook of Palms.Mode: stores the scanner mode and retunes the palm
 * factors (palms take the speed's factor unscaled by the mode).
 * @param[in,out] hMatcher the matcher; not NULL.
 * @param value the scanner mode.
 * @return 0, or -11 for a NULL hMatcher (its message names hObject), -10 "The
 *   object is not of the expected type" for an hMatcher that is not a
 *   matcher. */
Y_API YResult YMSetPalmsMode(HYMatcher hMatcher, YUInt32 value) Y_NOEXCEPT;
/** The get hook of FacesMatchingThresholdDouble: FacesMatchingThreshold on
 * the 0..1 scale, threshold / FacesK + FacesB.
 * @param[in] hMatcher the matcher; not NULL.
 * @param[out] pValue receives the threshold; not NULL.
 * @return 0, or -11 for a NULL hMatcher (its message names hObject) or
 *   pValue, -10 "The object is not of the expected type" for an hMatcher that
 *   is not a matcher. */
Y_API YResult YMGetFacesMatchingThresholdDouble(HYMatcher hMatcher, YDouble* pValue) Y_NOEXCEPT;
/** The set hook of FacesMatchingThresholdDouble: stores a threshold of the
 * 0..1 scale as FacesMatchingThreshold, (value - FacesB) x FacesK rounded
 * (0 when not positive).
 * @param[in,out] hMatcher the matcher; not NULL.
 * @param value the threshold, 0 to 1.
 * @return 0, or -11 for a NULL hMatcher (its message names hObject), -12
 *   for a value outside 0..1 or not a number (its message names pValue; the
 *   stored threshold stays), -10 "The object is not of the expected type" for
 *   an hMatcher that is not a matcher. */
Y_API YResult YMSetFacesMatchingThresholdDouble(HYMatcher hMatcher, YDouble value) Y_NOEXCEPT;
/** The get hook of MatchingThresholdDouble: MatchingThreshold on the 0..1
 * scale, threshold / FacesK + FacesB.
 * @param[in] hMatcher the matcher; not NULL.
 * @param[out] pValue receives the threshold; not NULL.
 * @return 0, or -11 for a NULL hMatcher (its message names hObject) or
 *   pValue, -10 "The object is not of the expected type" for an hMatcher that
 *   is not a matcher. */
Y_API YResult YMGetMatchingThresholdDouble(HYMatcher hMatcher, YDouble* pValue) Y_NOEXCEPT;
/** The set hook of MatchingThresholdDouble: stores a threshold of the 0..1
 * scale as MatchingThreshold, (value - FacesB) x FacesK rounded (0 when not
 * positive).
 * @param[in,out] hMatcher the matcher; not NULL.
 * @param value the threshold, 0 to 1.
 * @return 0, or -11 for a NULL hMatcher (its message names hObject), -12
 *   for a value outside 0..1 or not a number (its message names pValue; the
 *   stored threshold stays), -10 "The object is not of the expected type" for
 *   an hMatcher that is not a matcher. */
Y_API YResult YMSetMatchingThresholdDouble(HYMatcher hMatcher, YDouble value) Y_NOEXCEPT;

/* ---- Matching details ----------------------------------------------------------------- */

/** Matching details, which say how a score came about: one item per probe
 * record and modality, the finger and palm items with their six sub-details.
 * Released with YObjectUnref. */
typedef HYObject HYMatchingDetails;

/** One mated minutia pair: an index into the probe set's minutiae and one
 * into the gallery set's (8 bytes). */
typedef struct YFMatedMinutia_ {
  YInt32 Index1; /**< the probe's minutia index */
  YInt32 Index2; /**< the gallery's minutia index */
} YFMatedMinutia;

/** The record of a matching-details type: the object slots and four class
 * slots. */
typedef struct YMatchingDetailsBaseTypeRecord_ {
  YObjectTypeRecord object; /**< the object record */
  /** Behind YMatchingDetailsBaseClear. */
  YResult (*Clear)(HYMatchingDetails hMatchingDetails);
  /** Behind YMatchingDetailsBaseCopyFrom. */
  YResult (*CopyFrom)(HYMatchingDetails hMatchingDetails, HYMatchingDetails hSrcMatchingDetails);
  /** Behind YMatchingDetailsBaseDeserialize. */
  YResult (*Deserialize)(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader, YUInt32 flags,
                         YUInt16 version);
  /** Behind YMatchingDetailsBaseSerialize. */
  YResult (*Serialize)(HYMatchingDetails hMatchingDetails, HYBinaryWriter hWriter, YUInt32 flags,
                       YUInt16 version);
} YMatchingDetailsBaseTypeRecord;

/** Makes a fresh definition record of YMatchingDetailsBase, the abstract
 * base of every matching-details type; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YMatchingDetailsBaseDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YMatchingDetailsBase type, registering it on
 * first use; YTypeIsInstance with it tells matching details of any kind.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YMatchingDetailsBaseTypeOf(HYType* phType) Y_NOEXCEPT;
/** Clears the results held by details of any kind through their own type's
 * Clear: the scores, and per kind the matched indexes, the alignments and
 * the mated pairs; the biometric type, the counts and the items stay.
 * @param[in,out] hMatchingDetails the details; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails, -10 for an object that is
 *   not matching details, -10 "The object is not of the expected type" for an
 *   hMatchingDetails that is not matching details. */
Y_API YResult YMatchingDetailsBaseClear(HYMatchingDetails hMatchingDetails) Y_NOEXCEPT;
/** Copies the results of other details of the same kind and shape into
 * these, through their own type's CopyFrom; the destination keeps its
 * biometric type.
 * @param[in,out] hMatchingDetails the destination; not NULL.
 * @param[in] hSrcMatchingDetails the source; not NULL.
 * @return 0, or -11 for a NULL argument, -10 for an object that is not
 *   matching details, a source with other item counts or a set with more
 *   pairs than the destination's set holds (the values copied before the
 *   mismatch stay), -10 "The object is not of the expected type" for an
 *   hMatchingDetails that is not matching details or an hSrcMatchingDetails
 *   that is not matching details. */
Y_API YResult YMatchingDetailsBaseCopyFrom(HYMatchingDetails hMatchingDetails,
                                           HYMatchingDetails hSrcMatchingDetails) Y_NOEXCEPT;
/** Reads the details' stored form of one version from a binary reader,
 * through their own type's Deserialize (whole details read their record
 * with every part; the base reads a score).
 * @param[in,out] hMatchingDetails the details to fill; not NULL.
 * @param[in] hReader the reader, left after the last byte read; not NULL.
 * @param flags reading flags, 0.
 * @param version the form's version where the type's form has versions of
 *   its own (sub-details); whole details and items read theirs from the
 *   stored bytes.
 * @return 0, or -11 for a NULL argument, -10 for an object that is not
 *   matching details, -29 for a malformed or negative field, -15 for a
 *   stream that ends too soon, -4 when memory runs out, -10 "The object is not
 *   of the expected type" for an hMatchingDetails that is not matching details
 *   or an hReader that is not a binary reader. */
Y_API YResult YMatchingDetailsBaseDeserialize(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader,
                                              YUInt32 flags, YUInt16 version) Y_NOEXCEPT;
/** Writes the details' stored form of one version through a binary writer,
 * through their own type's Serialize.
 * @param[in] hMatchingDetails the details; not NULL.
 * @param[in] hWriter the writer; not NULL.
 * @param flags writing flags, 0.
 * @param version the form's version where the type's form has versions of
 *   its own (sub-details); whole details and items write their current
 *   one.
 * @return 0, or -11 for a NULL argument, -10 for an object that is not
 *   matching details or for a value the stored form cannot hold (a negative
 *   score, a pair index over 254 in a finger set), -3 for a missing item,
 *   or the writer's stream's code when writing fails, -10 "The object is not of
 *   the expected type" for an hMatchingDetails that is not matching details or
 *   an hWriter that is not a binary writer. */
Y_API YResult YMatchingDetailsBaseSerialize(HYMatchingDetails hMatchingDetails, HYBinaryWriter hWriter,
                                            YUInt32 flags, YUInt16 version) Y_NOEXCEPT;
/** Tells which biometric the details are of: one ybt value for an item,
 * the bits of every modality held for whole details.
 * @param[in] hMatchingDetails the details; not NULL.
 * @param[out] pValue receives the YBiometricType; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YMatchingDetailsBaseGetBiometricType(HYMatchingDetails hMatchingDetails,
                                                   YBiometricType* pValue) Y_NOEXCEPT;
/** Gives the score the details hold: the fused score for whole details, the
 * item's or set's own for an item or sub-details.
 * @param[in] hMatchingDetails the details; not NULL.
 * @param[out] pValue receives the score; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YMatchingDetailsBaseGetScore(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;

/** Makes a fresh definition record of the YMatchingDetails type (the whole
 * details of one comparison); a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YMatchingDetailsDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YMatchingDetails type, registering it on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YMatchingDetailsTypeOf(HYType* phType) Y_NOEXCEPT;
/** Creates empty whole details: no items, every score 0, FacesMatchedIndex
 * -1. An identification fills the details it creates itself; these serve a
 * caller who reads a stored form into them.
 * @param[out] phMatchingDetails receives the new details (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phMatchingDetails, -4 when memory runs out. */
Y_API YResult YMatchingDetailsCreate(HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;
/** Gives the fingers' share of the fused score in whole details (0 when
 * the templates hold no finger records).
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param[out] pValue receives the score; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YMatchingDetailsGetFingersScore(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/** Gives the number of finger items in whole details, one per finger
 * record of the probe.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YMatchingDetailsGetFingerCount(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/** Gives the faces' share of the fused score in whole details (0 when
 * the templates hold no face records).
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param[out] pValue receives the score; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YMatchingDetailsGetFacesScore(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/** Gives the index of the face item that decided the faces' score (-1 in
 * new or cleared details).
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param[out] pValue receives the index; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YMatchingDetailsGetFacesMatchedIndex(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/** Gives the number of face items in whole details, one per face
 * record of the probe.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YMatchingDetailsGetFaceCount(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/** Gives the irises' share of the fused score in whole details (0 when
 * the templates hold no iris records).
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param[out] pValue receives the score; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YMatchingDetailsGetIrisesScore(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/** Gives the number of iris items in whole details, one per iris
 * record of the probe.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YMatchingDetailsGetIrisCount(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/** Gives the palms' share of the fused score in whole details (0 when
 * the templates hold no palm records).
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param[out] pValue receives the score; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YMatchingDetailsGetPalmsScore(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/** Gives the number of palm items in whole details, one per palm
 * record of the probe.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YMatchingDetailsGetPalmCount(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/** Gives the voices' share of the fused score in whole details (0 when
 * the templates hold no voice records).
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param[out] pValue receives the score; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YMatchingDetailsGetVoicesScore(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/** Gives the number of voice items in whole details, one per voice
 * record of the probe.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YMatchingDetailsGetVoiceCount(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/** Lends one finger item by its index; the handle stays valid while the
 * whole details live, and the caller releases nothing.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param index the item's index, 0 to FingerCount - 1.
 * @param[out] phValue receives the item; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or phValue, -12 for a
 *   negative index, -10 for an index at or past FingerCount, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YMatchingDetailsGetFingerRaw(HYMatchingDetails hMatchingDetails, YInt32 index,
                                           HYMatchingDetails* phValue) Y_NOEXCEPT;
/** Hands out one finger item by its index, with a reference of its own.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param index the item's index, 0 to FingerCount - 1.
 * @param[out] phValue receives the item (one reference, released with
 *   YObjectUnref); not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or phValue, -12 for a
 *   negative index, -10 for an index at or past FingerCount, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YMatchingDetailsGetFinger(HYMatchingDetails hMatchingDetails, YInt32 index,
                                        HYMatchingDetails* phValue) Y_NOEXCEPT;
/** Lends one face item by its index; the handle stays valid while the
 * whole details live, and the caller releases nothing.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param index the item's index, 0 to FaceCount - 1.
 * @param[out] phValue receives the item; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or phValue, -12 for a
 *   negative index, -10 for an index at or past FaceCount, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YMatchingDetailsGetFaceRaw(HYMatchingDetails hMatchingDetails, YInt32 index,
                                         HYMatchingDetails* phValue) Y_NOEXCEPT;
/** Hands out one face item by its index, with a reference of its own.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param index the item's index, 0 to FaceCount - 1.
 * @param[out] phValue receives the item (one reference, released with
 *   YObjectUnref); not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or phValue, -12 for a
 *   negative index, -10 for an index at or past FaceCount, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YMatchingDetailsGetFace(HYMatchingDetails hMatchingDetails, YInt32 index,
                                      HYMatchingDetails* phValue) Y_NOEXCEPT;
/** Lends one iris item by its index; the handle stays valid while the
 * whole details live, and the caller releases nothing.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param index the item's index, 0 to IrisCount - 1.
 * @param[out] phValue receives the item; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or phValue, -12 for a
 *   negative index, -10 for an index at or past IrisCount, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YMatchingDetailsGetIrisRaw(HYMatchingDetails hMatchingDetails, YInt32 index,
                                         HYMatchingDetails* phValue) Y_NOEXCEPT;
/** Hands out one iris item by its index, with a reference of its own.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param index the item's index, 0 to IrisCount - 1.
 * @param[out] phValue receives the item (one reference, released with
 *   YObjectUnref); not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or phValue, -12 for a
 *   negative index, -10 for an index at or past IrisCount, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YMatchingDetailsGetIris(HYMatchingDetails hMatchingDetails, YInt32 index,
                                      HYMatchingDetails* phValue) Y_NOEXCEPT;
/** Lends one palm item by its index; the handle stays valid while the
 * whole details live, and the caller releases nothing.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param index the item's index, 0 to PalmCount - 1.
 * @param[out] phValue receives the item; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or phValue, -12 for a
 *   negative index, -10 for an index at or past PalmCount, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YMatchingDetailsGetPalmRaw(HYMatchingDetails hMatchingDetails, YInt32 index,
                                         HYMatchingDetails* phValue) Y_NOEXCEPT;
/** Hands out one palm item by its index, with a reference of its own.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param index the item's index, 0 to PalmCount - 1.
 * @param[out] phValue receives the item (one reference, released with
 *   YObjectUnref); not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or phValue, -12 for a
 *   negative index, -10 for an index at or past PalmCount, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YMatchingDetailsGetPalm(HYMatchingDetails hMatchingDetails, YInt32 index,
                                      HYMatchingDetails* phValue) Y_NOEXCEPT;
/** Lends one voice item by its index; the handle stays valid while the
 * whole details live, and the caller releases nothing.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param index the item's index, 0 to VoiceCount - 1.
 * @param[out] phValue receives the item; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or phValue, -12 for a
 *   negative index, -10 for an index at or past VoiceCount, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YMatchingDetailsGetVoiceRaw(HYMatchingDetails hMatchingDetails, YInt32 index,
                                          HYMatchingDetails* phValue) Y_NOEXCEPT;
/** Hands out one voice item by its index, with a reference of its own.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param index the item's index, 0 to VoiceCount - 1.
 * @param[out] phValue receives the item (one reference, released with
 *   YObjectUnref); not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or phValue, -12 for a
 *   negative index, -10 for an index at or past VoiceCount, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YMatchingDetailsGetVoice(HYMatchingDetails hMatchingDetails, YInt32 index,
                                       HYMatchingDetails* phValue) Y_NOEXCEPT;

/** Saves whole details in their stored form into a new memory block.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param flags saving flags, 0.
 * @param[out] ppBuffer receives the block, which the caller frees with
 *   YMemoryFree; not NULL. NULL after a failure.
 * @param[out] pBufferSize receives the block's size in bytes; not NULL.
 * @return 0, or -11 for a NULL argument, -10 for a value the stored form
 *   cannot hold (a negative score, a pair index over 254 in a finger set),
 *   -3 for a missing item, -4 when memory runs out, -10 "The object is not of
 *   the expected type" for an hMatchingDetails that is not matching details. */
Y_API YResult YMatchingDetailsSaveToAllocatedMemory(HYMatchingDetails hMatchingDetails, YUInt32 flags,
                                                   void** ppBuffer, YSizeType* pBufferSize) Y_NOEXCEPT;
/** Reads new whole details from their stored form in a stream, which is
 * left after the last byte read.
 * @param[in] hStream the stream; not NULL.
 * @param flags reading flags, 0.
 * @param[out] phMatchingDetails receives the new details (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL argument, -29 for a malformed record (a
 *   version other than 1 to 3, a value out of its range), -15 for a stream
 *   that ends too soon, -4 when memory runs out, -10 "The object is not of the
 *   expected type" for an hStream that is not a stream. */
Y_API YResult YMatchingDetailsCreateFromStream(HYStream hStream, YUInt32 flags,
                                              HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;

/** Makes a fresh definition record of YXMatchingDetails, the abstract base
 * of the per-modality items; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YXMatchingDetailsDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YXMatchingDetails type, registering it on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YXMatchingDetailsTypeOf(HYType* phType) Y_NOEXCEPT;
/** Sets the biometric type an item is of; the item types' Create functions
 * call it.
 * @param[in,out] hMatchingDetails the item; not NULL.
 * @param biometricType a YBiometricType; no bit at or above 0x200000.
 * @return 0, or -11 for a NULL hMatchingDetails, -10 for a biometric type
 *   with a bit at or above 0x200000, -10 "The object is not of the expected
 *   type" for an hMatchingDetails that is not the matching details of a
 *   modality. */
Y_API YResult YXMatchingDetailsInit(HYMatchingDetails hMatchingDetails, YBiometricType biometricType) Y_NOEXCEPT;
/** Gives the index of the gallery record that gave the item its score (-1
 * before any scoring).
 * @param[in] hMatchingDetails the item; not NULL.
 * @param[out] pValue receives the index; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not the matching
 *   details of a modality. */
Y_API YResult YXMatchingDetailsGetMatchedIndex(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;

/** Makes a fresh definition record of YFMatchingDetails, the finger and
 * palm item type; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YFMatchingDetailsDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YFMatchingDetails type, registering it on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YFMatchingDetailsTypeOf(HYType* phType) Y_NOEXCEPT;
/** Creates a cleared finger or palm item with its six sub-details, one per
 * minutiae set of the probe record (main, inverted, not filtered, not
 * filtered inverted, light, light inverted).
 * @param isPalm non-zero for a palm item, 0 for a finger item.
 * @param minutiaCount1 the minutia count of the probe's main set, the most
 *   pairs its sub-details can hold; -1 for a set not used. At most 255 for a
 *   finger, 65535 for a palm.
 * @param minutiaCount2 the same for the inverted set.
 * @param minutiaCount3 the same for the not filtered set.
 * @param minutiaCount4 the same for the not filtered inverted set.
 * @param minutiaCount5 the same for the light set.
 * @param minutiaCount6 the same for the light inverted set.
 * @param[out] phMatchingDetails receives the new item (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phMatchingDetails, -12 for a count below -1
 *   or above the kind's limit, -4 when memory runs out. */
Y_API YResult YFMatchingDetailsCreate(YBoolean isPalm, YInt32 minutiaCount1, YInt32 minutiaCount2,
                                      YInt32 minutiaCount3, YInt32 minutiaCount4, YInt32 minutiaCount5,
                                      YInt32 minutiaCount6, HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;
/** Gives the x of the centre of rotation of the item's main sub-details,
 * in probe record units.
 * @param[in] hMatchingDetails the finger or palm item; not NULL.
 * @param[out] pValue receives the coordinate; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not finger or
 *   palm matching details. */
Y_API YResult YFMatchingDetailsGetCenterX(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/** Gives the y of the centre of rotation of the item's main sub-details.
 * @param[in] hMatchingDetails the finger or palm item; not NULL.
 * @param[out] pValue receives the coordinate; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not finger or
 *   palm matching details. */
Y_API YResult YFMatchingDetailsGetCenterY(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/** Gives the rotation of the item's main sub-details that brings the
 * gallery onto the probe, in 256ths of a turn.
 * @param[in] hMatchingDetails the finger or palm item; not NULL.
 * @param[out] pValue receives the rotation; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not finger or
 *   palm matching details. */
Y_API YResult YFMatchingDetailsGetRotation(HYMatchingDetails hMatchingDetails, YUInt8* pValue) Y_NOEXCEPT;
/** Gives the x translation of the item's main sub-details that brings the
 * gallery onto the probe.
 * @param[in] hMatchingDetails the finger or palm item; not NULL.
 * @param[out] pValue receives the translation; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not finger or
 *   palm matching details. */
Y_API YResult YFMatchingDetailsGetTranslationX(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/** Gives the y translation of the item's main sub-details that brings the
 * gallery onto the probe.
 * @param[in] hMatchingDetails the finger or palm item; not NULL.
 * @param[out] pValue receives the translation; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not finger or
 *   palm matching details. */
Y_API YResult YFMatchingDetailsGetTranslationY(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/** Copies the mated minutia pairs of the item's main sub-details into the
 * caller's array, or counts them.
 * @param[in] hMatchingDetails the finger or palm item; not NULL.
 * @param[out] arValues the array to fill, or NULL to ask for the count only.
 * @param valuesLength the array's length in pairs.
 * @return the number of pairs (0 or more), or -11 for a NULL
 *   hMatchingDetails, -12 for a negative valuesLength, -10 for an array
 *   shorter than the pairs (messages name dstLength), -10 "The object is not of
 *   the expected type" for an hMatchingDetails that is not finger or palm
 *   matching details. */
Y_API YResult YFMatchingDetailsGetMatedMinutiae(HYMatchingDetails hMatchingDetails, YFMatedMinutia* arValues,
                                                YInt32 valuesLength) Y_NOEXCEPT;

/** Makes a fresh definition record of YLMatchingDetails, the face item
 * type; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YLMatchingDetailsDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YLMatchingDetails type, registering it on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YLMatchingDetailsTypeOf(HYType* phType) Y_NOEXCEPT;
/** Creates a cleared face item (biometric type ybtFace).
 * @param[out] phMatchingDetails receives the new item (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phMatchingDetails, -4 when memory runs out. */
Y_API YResult YLMatchingDetailsCreate(HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;
/** Makes a fresh definition record of YEMatchingDetails, the iris item
 * type; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YEMatchingDetailsDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YEMatchingDetails type, registering it on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YEMatchingDetailsTypeOf(HYType* phType) Y_NOEXCEPT;
/** Creates a cleared iris item (biometric type ybtIris).
 * @param[out] phMatchingDetails receives the new item (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phMatchingDetails, -4 when memory runs out. */
Y_API YResult YEMatchingDetailsCreate(HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;
/** Gives the iris item's own byte value (0 in a cleared item).
 * @param[in] hMatchingDetails the iris item; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not iris matching
 *   details. */
Y_API YResult YEMatchingDetailsGetValue(HYMatchingDetails hMatchingDetails, YUInt8* pValue) Y_NOEXCEPT;
/** Makes a fresh definition record of YSMatchingDetails, the voice item
 * type; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YSMatchingDetailsDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YSMatchingDetails type, registering it on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YSMatchingDetailsTypeOf(HYType* phType) Y_NOEXCEPT;
/** Creates a cleared voice item (biometric type ybtVoice).
 * @param[out] phMatchingDetails receives the new item (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phMatchingDetails, -4 when memory runs out. */
Y_API YResult YSMatchingDetailsCreate(HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;

/** Makes a fresh definition record of YFSubMatchingDetails, the details of
 * one minutiae set of a finger or palm item; a program has no need to call
 * it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YFSubMatchingDetailsDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YFSubMatchingDetails type, registering it on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YFSubMatchingDetailsTypeOf(HYType* phType) Y_NOEXCEPT;
/** Creates the details of one minutiae set, owned by a finger or palm item
 * (which it names through a weak reference), with room for the pairs of a
 * set of minutiaCount minutiae.
 * @param[in] hOwner the finger or palm item; not NULL.
 * @param minutiaCount the set's minutia count, -1 for a set not used; at
 *   most 255 under a finger item, 65535 under a palm item.
 * @param[out] phMatchingDetails receives the new sub-details (one
 *   reference, released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phMatchingDetails or hOwner, -12 for a count
 *   below -1 or above the owner's limit, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hOwner that is not matching
 *   details. */
Y_API YResult YFSubMatchingDetailsCreate(HYMatchingDetails hOwner, YInt32 minutiaCount,
                                         HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;
/** Gives the x of the set's centre of rotation, in probe record units.
 * @param[in] hMatchingDetails the sub-details; not NULL.
 * @param[out] pValue receives the coordinate; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not sub-record
 *   matching details. */
Y_API YResult YFSubMatchingDetailsGetCenterX(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/** Gives the y of the set's centre of rotation.
 * @param[in] hMatchingDetails the sub-details; not NULL.
 * @param[out] pValue receives the coordinate; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not sub-record
 *   matching details. */
Y_API YResult YFSubMatchingDetailsGetCenterY(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/** Gives the set's rotation that brings the gallery onto the probe, in
 * 256ths of a turn.
 * @param[in] hMatchingDetails the sub-details; not NULL.
 * @param[out] pValue receives the rotation; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not sub-record
 *   matching details. */
Y_API YResult YFSubMatchingDetailsGetRotation(HYMatchingDetails hMatchingDetails, YUInt8* pValue) Y_NOEXCEPT;
/** Gives the set's x translation that brings the gallery onto the probe.
 * @param[in] hMatchingDetails the sub-details; not NULL.
 * @param[out] pValue receives the translation; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not sub-record
 *   matching details. */
Y_API YResult YFSubMatchingDetailsGetTranslationX(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/** Gives the set's y translation that brings the gallery onto the probe.
 * @param[in] hMatchingDetails the sub-details; not NULL.
 * @param[out] pValue receives the translation; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pValue, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not sub-record
 *   matching details. */
Y_API YResult YFSubMatchingDetailsGetTranslationY(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/** Copies the set's mated minutia pairs into the caller's array, or counts
 * them (0 for a cleared set).
 * @param[in] hMatchingDetails the sub-details; not NULL.
 * @param[out] arValues the array to fill, or NULL to ask for the count only.
 * @param valuesLength the array's length in pairs.
 * @return the number of pairs (0 or more), or -11 for a NULL
 *   hMatchingDetails, -12 for a negative valuesLength, -10 for an array
 *   shorter than the pairs (messages name dstLength), -10 "The object is not of
 *   the expected type" for an hMatchingDetails that is not sub-record matching
 *   details. */
Y_API YResult YFSubMatchingDetailsGetMatedMinutiae(HYMatchingDetails hMatchingDetails, YFMatedMinutia* arValues,
                                                   YInt32 valuesLength) Y_NOEXCEPT;

/* ---- Identification and verification ------------------------------------------------ */

/** Starts an identification with a probe template: the probe's records are
 * prepared once for the gallery templates that YMIdentifyNextEx then
 * scores, until YMIdentifyEnd. While it runs, the matcher refuses parameter
 * writes and copies (-7).
 * @param[in] hMatcher the matcher; not NULL, and not identifying already.
 * @param[in] pTemplate the probe: stored bytes of a YTemplate, or of a
 *   finger, face, iris, palm or voice record or record-list template alone;
 *   not NULL.
 * @param templateSize the bytes at pTemplate.
 * @param[out] phMatchingDetails receives new whole details that every
 *   scoring refreshes (one reference, released with YObjectUnref, after
 *   the identification or before); NULL asks for none.
 * @return 0, or -11 for a NULL hMatcher or pTemplate (its message names
 *   pBuffer), -10 "The object is not of the expected type" for an hMatcher
 *   that is not a matcher, -7 when an identification runs already (it goes
 *   on unchanged), -29 for a malformed template, -15 for one cut short, -4
 *   when memory runs out. After a failure the matcher is not identifying. */
Y_API YResult YMIdentifyStartEx(HYMatcher hMatcher, const void* pTemplate, YSizeType templateSize,
                                HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;
/** Scores one gallery template against the probe of the running
 * identification: the modalities both hold are scored, their scores added
 * (fused when NormalizeScore is on and FusionType selects), and a total
 * below MatchingThreshold reported as 0. The finger and palm records of
 * gallery templates met before are scored from the decoded copies the
 * matcher kept of them (at most 1,024 records and about 4 MB for the
 * fingers and as much for the palms, held until the matcher is released or
 * their loading parameters change); the scores are those of a first
 * meeting.
 * @param[in] hMatcher the identifying matcher; not NULL.
 * @param[in] pTemplate the gallery template, in the forms the start takes;
 *   not NULL.
 * @param templateSize the bytes at pTemplate.
 * @param[in,out] hMatchingDetails the details the start handed out, cleared
 *   and filled again; NULL when the start was asked for none.
 * @param[out] pScore receives the score, 0 or more; not NULL.
 * @return 0, or -11 for a NULL hMatcher, pTemplate or pScore, -10 "The
 *   object is not of the expected type" for an hMatcher that is not a
 *   matcher, -7 when no identification runs, -10 "Matching details handle is
 *   not the same as returned by the last call to YMIdentifyStartEx()" for an
 *   hMatchingDetails other than the one the start handed out (an object of
 *   another type among them), -29 for a malformed template, -15 for one cut
 *   short, -4 when memory runs out. A failure leaves the identification
 *   running. */
Y_API YResult YMIdentifyNextEx(HYMatcher hMatcher, const void* pTemplate, YSizeType templateSize,
                               HYMatchingDetails hMatchingDetails, YInt32* pScore) Y_NOEXCEPT;
/** Ends the running identification and lets the matcher take parameter
 * writes again; the probe's prepared data stay for the next one.
 * @param[in] hMatcher the identifying matcher; not NULL.
 * @return 0, or -11 for a NULL hMatcher, -7 when no identification runs, -10
 *   "The object is not of the expected type" for an hMatcher that is not a
 *   matcher. */
Y_API YResult YMIdentifyEnd(HYMatcher hMatcher) Y_NOEXCEPT;
/** Verifies a probe template against one gallery template: an
 * identification started with the first, one scoring of the second and its
 * end.
 * @param[in] hMatcher the matcher; not NULL, and not identifying.
 * @param[in] pTemplate1 the probe, in the forms YMIdentifyStartEx takes;
 *   not NULL.
 * @param template1Size the bytes at pTemplate1.
 * @param[in] pTemplate2 the gallery template; not NULL.
 * @param template2Size the bytes at pTemplate2.
 * @param[out] phMatchingDetails receives new whole details of the
 *   comparison (one reference, released with YObjectUnref); NULL asks for
 *   none. NULL after a failure.
 * @param[out] pScore receives the score (0 below MatchingThreshold); not
 *   NULL.
 * @return 0, or the codes of YMIdentifyStartEx and YMIdentifyNextEx: -11
 *   for a NULL hMatcher, template or pScore, -7 when the matcher identifies
 *   already, -29 for a malformed template, -15 for one cut short, -4 when
 *   memory runs out, -10 "The object is not of the expected type" for an
 *   hMatcher that is not a matcher. */
Y_API YResult YMVerifyEx(HYMatcher hMatcher, const void* pTemplate1, YSizeType template1Size, const void* pTemplate2,
                         YSizeType template2Size, HYMatchingDetails* phMatchingDetails, YInt32* pScore) Y_NOEXCEPT;
/** YMIdentifyStartEx with the probe template in a YBuffer.
 * @param[in] hMatcher the matcher; not NULL, and not identifying already.
 * @param[in] hTemplate the buffer holding the probe template; not NULL.
 * @param[out] phMatchingDetails receives new whole details (one reference,
 *   released with YObjectUnref); NULL asks for none. NULL after a failure.
 * @return 0, or -11 "hBuffer is NULL" for a NULL hTemplate, or the codes of
 *   YMIdentifyStartEx, -10 "The object is not of the expected type" for an
 *   hMatcher that is not a matcher or an hTemplate that is not a buffer. */
Y_API YResult YMIdentifyStartExFromBuffer(HYMatcher hMatcher, HYObject hTemplate,
                                          HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;
/** YMIdentifyNextEx with the gallery template in a YBuffer.
 * @param[in] hMatcher the identifying matcher; not NULL.
 * @param[in] hTemplate the buffer holding the gallery template; not NULL.
 * @param[in,out] hMatchingDetails the details the start handed out, or NULL
 *   when it was asked for none.
 * @param[out] pScore receives the score; not NULL.
 * @return 0, or -11 "hBuffer is NULL" for a NULL hTemplate, -10 "The object is
 *   not of the expected type" for an hMatcher that is not a matcher or an
 *   hTemplate that is not a buffer, or the codes of YMIdentifyNextEx (-10
 *   "Matching details handle is not the same as returned by the last call to
 *   YMIdentifyStartEx()" for an hMatchingDetails other than the one the start
 *   handed out). */
Y_API YResult YMIdentifyNextExFromBuffer(HYMatcher hMatcher, HYObject hTemplate, HYMatchingDetails hMatchingDetails,
                                         YInt32* pScore) Y_NOEXCEPT;
/** YMVerifyEx with the two templates in YBuffers.
 * @param[in] hMatcher the matcher; not NULL, and not identifying.
 * @param[in] hTemplate1 the buffer holding the probe; not NULL.
 * @param[in] hTemplate2 the buffer holding the gallery template; not NULL.
 * @param[out] phMatchingDetails receives new whole details (one reference,
 *   released with YObjectUnref); NULL asks for none. NULL after a failure.
 * @param[out] pScore receives the score; not NULL.
 * @return 0, or -11 "hBuffer is NULL" for a NULL hTemplate1 or hTemplate2, or
 *   the codes of YMVerifyEx, -10 "The object is not of the expected type" for
 *   an hMatcher that is not a matcher or an hTemplate1 that is not a buffer or
 *   an hTemplate2 that is not a buffer. */
Y_API YResult YMVerifyExFromBuffer(HYMatcher hMatcher, HYObject hTemplate1, HYObject hTemplate2,
                                   HYMatchingDetails* phMatchingDetails, YInt32* pScore) Y_NOEXCEPT;
/** Converts the finger and palm records of a template object to the
 * ridge-counts kind this matcher's finger and palm parameters match with,
 * ahead of matching; the face, iris and voice records need nothing.
 * @param[in] hMatcher the matcher; not NULL.
 * @param[in,out] hTemplate the template object; not NULL.
 * @return 0, or -11 for a NULL hMatcher or hTemplate, -4 when memory runs
 *   out, or the record functions' codes as they come, -10 "The object is not of
 *   the expected type" for an hMatcher that is not a matcher or an hTemplate
 *   that is not a template. */
Y_API YResult YMPrepareTemplate(HYMatcher hMatcher, HYTemplate hTemplate) Y_NOEXCEPT;
/** Fuses the summed scores of several modalities into one score, on the
 * scale of 10 points per factor of ten in likelihood; it answers directly
 * and records nothing.
 * @param modalityCount the number of modalities summed; below 2 the sum is
 *   returned as it is.
 * @param scoreSum the sum of their scores.
 * @return the fused score, 0 to 2147483647. */
Y_API YInt32 YMFuseScores(YInt32 modalityCount, YInt32 scoreSum) Y_NOEXCEPT;
/** Corrects the best score of count comparisons for their number (10 x
 * log10(count) less, at least 0); it answers directly and records nothing.
 * @param count the number of comparisons; below 2 the score is returned as
 *   it is.
 * @param score the best score.
 * @return the corrected score, 0 to 2147483647. */
Y_API YInt32 YMAdjustScoreByCount(YInt32 count, YInt32 score) Y_NOEXCEPT;
/** Reads new whole details from their stored form in a YBuffer.
 * @param[in] hBuffer the buffer; not NULL.
 * @param flags reading flags, 0.
 * @param[out] pSize receives the bytes read, also after a failed read; NULL
 *   when not wanted.
 * @param[out] phMatchingDetails receives the new details (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hBuffer or phMatchingDetails, -29 for a
 *   malformed record, -15 for one cut short, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hBuffer that is not a buffer. */
Y_API YResult YMatchingDetailsCreateFromBuffer(HYObject hBuffer, YUInt32 flags, YSizeType* pSize,
                                              HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;
/** Reads new whole details from their stored form in memory.
 * @param[in] pBuffer the stored bytes; not NULL unless bufferSize is 0.
 * @param bufferSize the bytes at pBuffer.
 * @param flags reading flags, 0.
 * @param[out] pSize receives the bytes read, also after a failed read; NULL
 *   when not wanted.
 * @param[out] phMatchingDetails receives the new details (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL pBuffer with a size or a NULL
 *   phMatchingDetails, -29 for a malformed record, -15 for one cut short,
 *   -4 when memory runs out. */
Y_API YResult YMatchingDetailsCreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                              YSizeType* pSize, HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;

/* ---- Plain matching-details structures ------------------------------------------------ */

/** Caller-read copy of one finger or palm item, shown through its main
 * sub-details. Each structure holds one reference on the YMatchingDetails it
 * was made from, owns the structures and arrays it points to (allocated with
 * YMemoryAllocateZeroed, freed by its Free), and can be refilled from its
 * details (Fill), saved in their stored form (Write to a stream,
 * SaveToBuffer as a new YBuffer, SaveToAllocatedMemory as a block the caller
 * frees with YMemoryFree) and read back (CreateFrom...). Create makes a new
 * structure the caller frees with its Free; Free and Reset never fail and
 * keep the thread's last error. */
typedef struct YFMatchDetails_ {
  /** @{ */
  /** Whether the item is a palm's, its score, its alignment (centre,
   * rotation, translation), its MatchedCount mated pairs in an array of
   * MatedMinutiaeCapacity, the details it was made from and the item's index
   * in them. */
  YInt32 IsPalm;
  YInt32 Score;
  YInt32 CenterX;
  YInt32 CenterY;
  YUInt8 Rotation;
  YInt32 TranslationX;
  YInt32 TranslationY;
  YInt32 MatchedCount;
  YFMatedMinutia* MatedMinutiae;
  YInt32 MatedMinutiaeCapacity;
  HYMatchingDetails hMatchingDetails;
  YInt32 Index;
  /** @} */
} YFMatchDetails;

/** One finger or palm item of a list: its score, the gallery record it
 * matched and its details. */
typedef struct YFMatchDetailsListItem_ {
  /** @{ */
  /** The score, the matched gallery index and the item's structure (owned by
   * the list). */
  YInt32 Score;
  YInt32 MatchedIndex;
  YFMatchDetails* Details;
  /** @} */
} YFMatchDetailsListItem;

/** Caller-read copy of the finger (or palm) part of matching details. Each
 * structure holds one reference on the YMatchingDetails it was made from,
 * owns the structures and arrays it points to (allocated with
 * YMemoryAllocateZeroed, freed by its Free), and can be refilled from its
 * details (Fill), saved in their stored form (Write to a stream,
 * SaveToBuffer as a new YBuffer, SaveToAllocatedMemory as a block the caller
 * frees with YMemoryFree) and read back (CreateFrom...). Create makes a new
 * structure the caller frees with its Free; Free and Reset never fail and
 * keep the thread's last error. */
typedef struct YFMatchDetailsList_ {
  /** @{ */
  /** Whether it is the palm part, the fused score, the Count items and the
   * details it was made from. */
  YInt32 IsPalm;
  YInt32 Score;
  YInt32 Count;
  YFMatchDetailsListItem* Items;
  HYMatchingDetails hMatchingDetails;
  /** @} */
} YFMatchDetailsList;

/** One face item of a list: its score and the gallery record it matched. */
typedef struct YLMatchDetailsListItem_ {
  /** @{ */
  /** The score and the matched gallery index. */
  YDouble Score;
  YInt32 MatchedIndex;
  /** @} */
} YLMatchDetailsListItem;

/** Caller-read copy of the face part of matching details. Each structure
 * holds one reference on the YMatchingDetails it was made from, owns the
 * structures and arrays it points to (allocated with YMemoryAllocateZeroed,
 * freed by its Free), and can be refilled from its details (Fill), saved in
 * their stored form (Write to a stream, SaveToBuffer as a new YBuffer,
 * SaveToAllocatedMemory as a block the caller frees with YMemoryFree) and
 * read back (CreateFrom...). Create makes a new structure the caller frees
 * with its Free; Free and Reset never fail and keep the thread's last error. */
typedef struct YLMatchDetailsList_ {
  /** @{ */
  /** The fused score, the matched face, the Count items and the details it
   * was made from. */
  YDouble Score;
  YInt32 MatchedIndex;
  YInt32 Count;
  YLMatchDetailsListItem* Items;
  HYMatchingDetails hMatchingDetails;
  /** @} */
} YLMatchDetailsList;

/** Caller-read copy of one iris item. Each structure holds one reference on
 * the YMatchingDetails it was made from, owns the structures and arrays it
 * points to (allocated with YMemoryAllocateZeroed, freed by its Free), and
 * can be refilled from its details (Fill), saved in their stored form (Write
 * to a stream, SaveToBuffer as a new YBuffer, SaveToAllocatedMemory as a
 * block the caller frees with YMemoryFree) and read back (CreateFrom...).
 * Create makes a new structure the caller frees with its Free; Free and
 * Reset never fail and keep the thread's last error. */
typedef struct YEMatchDetails_ {
  /** @{ */
  /** The score, the details it was made from and the item's index in them. */
  YInt32 Score;
  HYMatchingDetails hMatchingDetails;
  YInt32 Index;
  /** @} */
} YEMatchDetails;

/** One iris item of a list: its score, the gallery record it matched and its
 * details. */
typedef struct YEMatchDetailsListItem_ {
  /** @{ */
  /** The score, the matched gallery index and the item's structure (owned by
   * the list). */
  YInt32 Score;
  YInt32 MatchedIndex;
  YEMatchDetails* Details;
  /** @} */
} YEMatchDetailsListItem;

/** Caller-read copy of the iris part of matching details. Each structure
 * holds one reference on the YMatchingDetails it was made from, owns the
 * structures and arrays it points to (allocated with YMemoryAllocateZeroed,
 * freed by its Free), and can be refilled from its details (Fill), saved in
 * their stored form (Write to a stream, SaveToBuffer as a new YBuffer,
 * SaveToAllocatedMemory as a block the caller frees with YMemoryFree) and
 * read back (CreateFrom...). Create makes a new structure the caller frees
 * with its Free; Free and Reset never fail and keep the thread's last error. */
typedef struct YEMatchDetailsList_ {
  /** @{ */
  /** The fused score, the Count items and the details it was made from. */
  YInt32 Score;
  YInt32 Count;
  YEMatchDetailsListItem* Items;
  HYMatchingDetails hMatchingDetails;
  /** @} */
} YEMatchDetailsList;

/** Caller-read copy of the whole matching details: the fused score and the
 * finger, face, iris and palm parts.
 * Each structure holds one reference on the YMatchingDetails it was made
 * from, owns the structures and arrays it points to (allocated with
 * YMemoryAllocateZeroed, freed by its Free), and can be refilled from its
 * details (Fill), saved in their stored form (Write to a stream,
 * SaveToBuffer as a new YBuffer, SaveToAllocatedMemory as a block the caller
 * frees with YMemoryFree) and read back (CreateFrom...). Create makes a new
 * structure the caller frees with its Free; Free and Reset never fail and
 * keep the thread's last error. */
typedef struct YMatchDetails_ {
  /** @{ */
  /** The fused score, the four parts and the details it was made from. */
  YInt32 Score;
  YFMatchDetailsList* Fingers;
  YLMatchDetailsList* Faces;
  YEMatchDetailsList* Irises;
  YFMatchDetailsList* Palms;
  HYMatchingDetails hMatchingDetails;
  /** @} */
} YMatchDetails;

/** Makes a YMatchDetails structure of whole details: the fused score and
 * a structure for each modality part the details hold. The structure adopts
 * the caller's reference on the details when it succeeds (YMatchDetailsFree
 * releases it); after a failure the caller keeps it.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param[out] ppMatchDetails receives the structure, which the caller frees
 *   with YMatchDetailsFree; not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL ppMatchDetails or hMatchingDetails, -3 for a
 *   missing item, -4 when memory runs out, -10 "The object is not of the
 *   expected type" for an hMatchingDetails that is not matching details. */
Y_API YResult YMatchDetailsCreate(HYMatchingDetails hMatchingDetails, YMatchDetails** ppMatchDetails) Y_NOEXCEPT;
/** Gives a YMatchDetails structure the caller owns the part structures it
 * lacks for the modalities the details hold (fingers, faces, irises,
 * palms), each filled from the details; parts it has already stay as they
 * are.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param[in,out] pMatchDetails the structure; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pMatchDetails, -3 for a
 *   missing item, -4 when memory runs out, -10 "The object is not of the
 *   expected type" for an hMatchingDetails that is not matching details. */
Y_API YResult YMatchDetailsCreateParts(HYMatchingDetails hMatchingDetails, YMatchDetails* pMatchDetails) Y_NOEXCEPT;
/** Refills a YMatchDetails structure from whole details: the fused score
 * and every part, the parts it lacks created. The structure's own
 * reference on the details is not changed.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param[in,out] pMatchDetails the structure; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pMatchDetails, -3 for a
 *   missing item, -4 when memory runs out, -10 "The object is not of the
 *   expected type" for an hMatchingDetails that is not matching details. */
Y_API YResult YMatchDetailsFill(HYMatchingDetails hMatchingDetails, YMatchDetails* pMatchDetails) Y_NOEXCEPT;
/** Frees a YMatchDetails structure (the whole details): releases its reference
 * on the details, frees the arrays and structures it owns and the structure
 * itself. It never fails and keeps the thread's last error.
 * @param[in] pMatchDetails the structure; NULL does nothing.
 * @return 0. */
Y_API YResult YMatchDetailsFree(YMatchDetails* pMatchDetails) Y_NOEXCEPT;
/** Clears the details a YMatchDetails structure was made from (as
 * YMatchingDetailsBaseClear, so their scores and alignments are cleared for
 * every holder) and refills the structure from them. It never fails and
 * keeps the thread's last error; a step that fails leaves the rest undone.
 * @param[in,out] pMatchDetails the structure; NULL does nothing.
 * @return 0. */
Y_API YResult YMatchDetailsReset(YMatchDetails* pMatchDetails) Y_NOEXCEPT;
/** Writes the whole details record (as YMatchingDetailsSaveToAllocatedMemory
 * writes it), from the details the YMatchDetails structure was made from, to
 * a stream.
 * @param[in] pMatchDetails the structure; not NULL.
 * @param[in] hStream the stream, written at its position; not NULL.
 * @return 0, or -11 for a NULL pMatchDetails or hStream, -10 for a value
 *   the stored form cannot hold (a negative score, a pair index over 254 in
 *   a finger set) or a stream that cannot be written, -3 for a missing
 *   item, or the stream's code when writing fails, -10 "The object is not of
 *   the expected type" for an hStream that is not a stream. */
Y_API YResult YMatchDetailsWrite(YMatchDetails* pMatchDetails, HYStream hStream) Y_NOEXCEPT;
/** Saves the whole details record (as YMatchingDetailsSaveToAllocatedMemory
 * writes it), from the details the YMatchDetails structure was made from,
 * into a new YBuffer.
 * @param[in] pMatchDetails the structure; not NULL.
 * @param[out] phBuffer receives the buffer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL pMatchDetails or phBuffer, -10 for a value
 *   the stored form cannot hold, -3 for a missing item, -4 when memory runs
 *   out. */
Y_API YResult YMatchDetailsSaveToBuffer(YMatchDetails* pMatchDetails, HYObject* phBuffer) Y_NOEXCEPT;
/** Saves the whole details record (as YMatchingDetailsSaveToAllocatedMemory
 * writes it), from the details the YMatchDetails structure was made from,
 * into a new memory block.
 * @param[in] pMatchDetails the structure; not NULL.
 * @param[out] ppBuffer receives the block, which the caller frees with
 *   YMemoryFree; not NULL. NULL after a failure.
 * @param[out] pBufferSize receives the block's size in bytes; 0 after a
 *   failure.
 * @return 0, or -11 for a NULL pMatchDetails, ppBuffer or pBufferSize, -10
 *   for a value the stored form cannot hold, -3 for a missing item, -4 when
 *   memory runs out. */
Y_API YResult YMatchDetailsSaveToAllocatedMemory(YMatchDetails* pMatchDetails, void** ppBuffer,
                                                 YSizeType* pBufferSize) Y_NOEXCEPT;
/** Reads the whole details record (as YMatchingDetailsSaveToAllocatedMemory
 * writes it) from a stream into new details and makes a new YMatchDetails
 * structure on them; the stream is left after the last byte read.
 * @param[in] hStream the stream; not NULL.
 * @param[out] ppMatchDetails receives the structure, which holds the only
 *   reference on the new details; the caller frees it with
 *   YMatchDetailsFree. Not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hStream or ppMatchDetails, -29 for a
 *   malformed form, -15 for one cut short, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hStream that is not a stream. */
Y_API YResult YMatchDetailsCreateFromStream(HYStream hStream, YMatchDetails** ppMatchDetails) Y_NOEXCEPT;
/** Reads the whole details record (as YMatchingDetailsSaveToAllocatedMemory
 * writes it) from a YBuffer into new details and makes a new YMatchDetails
 * structure on them.
 * @param[in] hBuffer the buffer; not NULL.
 * @param[out] ppMatchDetails receives the structure, which the caller frees
 *   with YMatchDetailsFree; not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hBuffer or ppMatchDetails, -29 for a
 *   malformed form, -15 for one cut short, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hBuffer that is not a buffer. */
Y_API YResult YMatchDetailsCreateFromBuffer(HYObject hBuffer, YMatchDetails** ppMatchDetails) Y_NOEXCEPT;
/** Reads the whole details record (as YMatchingDetailsSaveToAllocatedMemory
 * writes it) from memory into new details and makes a new YMatchDetails
 * structure on them.
 * @param[in] pBuffer the stored bytes; not NULL unless bufferSize is 0.
 * @param bufferSize the bytes at pBuffer.
 * @param[out] ppMatchDetails receives the structure, which the caller frees
 *   with YMatchDetailsFree; not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL pBuffer with a size or a NULL
 *   ppMatchDetails, -29 for a malformed form, -15 for one cut short, -4
 *   when memory runs out. */
Y_API YResult YMatchDetailsCreateFromMemory(const void* pBuffer, YSizeType bufferSize,
                                            YMatchDetails** ppMatchDetails) Y_NOEXCEPT;

/** Makes a YFMatchDetailsList structure of the finger or the palm part of
 * whole details: the part's score and an item per finger or palm record,
 * each with its YFMatchDetails. The structure takes a reference of its own
 * on the details.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param isPalm non-zero for the palm part, 0 for the finger part.
 * @param[out] ppMatchDetails receives the structure, which the caller frees
 *   with YFMatchDetailsListFree; not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL ppMatchDetails (its message names pp) or
 *   hMatchingDetails, -3 for a missing item or sub-details, -4 when memory
 *   runs out, -10 "The object is not of the expected type" for an
 *   hMatchingDetails that is not matching details. */
Y_API YResult YFMatchDetailsListCreate(HYMatchingDetails hMatchingDetails, YBoolean isPalm,
                                       YFMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;
/** Refills a YFMatchDetailsList structure from the finger or the palm part
 * of whole details, growing its item array to the part's count; its own
 * reference on the details is not changed.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param isPalm non-zero for the palm part, 0 for the finger part.
 * @param[in,out] pMatchDetails the structure; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pMatchDetails, -3 for a
 *   missing item or sub-details, -4 when memory runs out, -10 "The object is
 *   not of the expected type" for an hMatchingDetails that is not matching
 *   details. */
Y_API YResult YFMatchDetailsListFill(HYMatchingDetails hMatchingDetails, YBoolean isPalm,
                                     YFMatchDetailsList* pMatchDetails) Y_NOEXCEPT;
/** Frees a YFMatchDetailsList structure (the finger or palm part): releases
 * its reference on the details, frees the arrays and structures it owns and
 * the structure itself. It never fails and keeps the thread's last error.
 * @param[in] pMatchDetails the structure; NULL does nothing.
 * @return 0. */
Y_API YResult YFMatchDetailsListFree(YFMatchDetailsList* pMatchDetails) Y_NOEXCEPT;
/** Clears the details a YFMatchDetailsList structure was made from (as
 * YMatchingDetailsBaseClear, so their scores and alignments are cleared for
 * every holder) and refills the structure from them. It never fails and
 * keeps the thread's last error; a step that fails leaves the rest undone.
 * @param[in,out] pMatchDetails the structure; NULL does nothing.
 * @return 0. */
Y_API YResult YFMatchDetailsListReset(YFMatchDetailsList* pMatchDetails) Y_NOEXCEPT;
/** Writes the fingers or palms part of the details record, from the details
 * the YFMatchDetailsList structure was made from, to a stream.
 * @param[in] pMatchDetails the structure; not NULL.
 * @param[in] hStream the stream, written at its position; not NULL.
 * @return 0, or -11 for a NULL pMatchDetails or hStream, -10 for a value
 *   the stored form cannot hold (a negative score, a pair index over 254 in
 *   a finger set) or a stream that cannot be written, -3 for a missing
 *   item, or the stream's code when writing fails, -10 "The object is not of
 *   the expected type" for an hStream that is not a stream. */
Y_API YResult YFMatchDetailsListWrite(YFMatchDetailsList* pMatchDetails, HYStream hStream) Y_NOEXCEPT;
/** Saves the fingers or palms part of the details record, from the details the
 * YFMatchDetailsList structure was made from, into a new YBuffer.
 * @param[in] pMatchDetails the structure; not NULL.
 * @param[out] phBuffer receives the buffer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL pMatchDetails or phBuffer, -10 for a value
 *   the stored form cannot hold, -3 for a missing item, -4 when memory runs
 *   out. */
Y_API YResult YFMatchDetailsListSaveToBuffer(YFMatchDetailsList* pMatchDetails, HYObject* phBuffer) Y_NOEXCEPT;
/** Saves the fingers or palms part of the details record, from the details the
 * YFMatchDetailsList structure was made from, into a new memory block.
 * @param[in] pMatchDetails the structure; not NULL.
 * @param[out] ppBuffer receives the block, which the caller frees with
 *   YMemoryFree; not NULL. NULL after a failure.
 * @param[out] pBufferSize receives the block's size in bytes; 0 after a
 *   failure.
 * @return 0, or -11 for a NULL pMatchDetails, ppBuffer or pBufferSize, -10
 *   for a value the stored form cannot hold, -3 for a missing item, -4 when
 *   memory runs out. */
Y_API YResult YFMatchDetailsListSaveToAllocatedMemory(YFMatchDetailsList* pMatchDetails, void** ppBuffer,
                                                      YSizeType* pBufferSize) Y_NOEXCEPT;
/** Reads the fingers or palms part of the details record from a stream into
 * new details and makes a new YFMatchDetailsList structure on them; the
 * stream is left after the last byte read.
 * @param[in] hStream the stream; not NULL.
 * @param[out] ppMatchDetails receives the structure, which holds the only
 *   reference on the new details; the caller frees it with
 *   YFMatchDetailsListFree. Not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hStream or ppMatchDetails, -29 for a
 *   malformed form, -15 for one cut short, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hStream that is not a stream. */
Y_API YResult YFMatchDetailsListCreateFromStream(HYStream hStream, YFMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;
/** Reads the fingers or palms part of the details record from a YBuffer into
 * new details and makes a new YFMatchDetailsList structure on them.
 * @param[in] hBuffer the buffer; not NULL.
 * @param[out] ppMatchDetails receives the structure, which the caller frees
 *   with YFMatchDetailsListFree; not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hBuffer or ppMatchDetails, -29 for a
 *   malformed form, -15 for one cut short, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hBuffer that is not a buffer. */
Y_API YResult YFMatchDetailsListCreateFromBuffer(HYObject hBuffer, YFMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;
/** Reads the fingers or palms part of the details record from memory into new
 * details and makes a new YFMatchDetailsList structure on them.
 * @param[in] pBuffer the stored bytes; not NULL unless bufferSize is 0.
 * @param bufferSize the bytes at pBuffer.
 * @param[out] ppMatchDetails receives the structure, which the caller frees
 *   with YFMatchDetailsListFree; not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL pBuffer with a size or a NULL
 *   ppMatchDetails, -29 for a malformed form, -15 for one cut short, -4
 *   when memory runs out. */
Y_API YResult YFMatchDetailsListCreateFromMemory(const void* pBuffer, YSizeType bufferSize,
                                                 YFMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;

/** Makes a YLMatchDetailsList structure of the face part of whole details:
 * the part's score, the matched face and an item per face record. The
 * structure takes a reference of its own on the details.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param[out] ppMatchDetails receives the structure, which the caller frees
 *   with YLMatchDetailsListFree; not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL ppMatchDetails (its message names pp) or
 *   hMatchingDetails, -3 for a missing item, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hMatchingDetails that is not
 *   matching details. */
Y_API YResult YLMatchDetailsListCreate(HYMatchingDetails hMatchingDetails, YLMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;
/** Refills a YLMatchDetailsList structure from the face part of whole
 * details, growing its item array to the part's count; its own reference
 * on the details is not changed.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param[in,out] pMatchDetails the structure; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pMatchDetails, -3 for a
 *   missing item, -4 when memory runs out, -10 "The object is not of the
 *   expected type" for an hMatchingDetails that is not matching details. */
Y_API YResult YLMatchDetailsListFill(HYMatchingDetails hMatchingDetails, YLMatchDetailsList* pMatchDetails) Y_NOEXCEPT;
/** Frees a YLMatchDetailsList structure (the face part): releases its
 * reference on the details, frees the arrays and structures it owns and the
 * structure itself. It never fails and keeps the thread's last error.
 * @param[in] pMatchDetails the structure; NULL does nothing.
 * @return 0. */
Y_API YResult YLMatchDetailsListFree(YLMatchDetailsList* pMatchDetails) Y_NOEXCEPT;
/** Clears the details a YLMatchDetailsList structure was made from (as
 * YMatchingDetailsBaseClear, so their scores and alignments are cleared for
 * every holder) and refills the structure from them. It never fails and
 * keeps the thread's last error; a step that fails leaves the rest undone.
 * @param[in,out] pMatchDetails the structure; NULL does nothing.
 * @return 0. */
Y_API YResult YLMatchDetailsListReset(YLMatchDetailsList* pMatchDetails) Y_NOEXCEPT;
/** Writes the faces part of the details record, from the details the
 * YLMatchDetailsList structure was made from, to a stream.
 * @param[in] pMatchDetails the structure; not NULL.
 * @param[in] hStream the stream, written at its position; not NULL.
 * @return 0, or -11 for a NULL pMatchDetails or hStream, -10 for a value
 *   the stored form cannot hold (a negative score, a pair index over 254 in
 *   a finger set) or a stream that cannot be written, -3 for a missing
 *   item, or the stream's code when writing fails, -10 "The object is not of
 *   the expected type" for an hStream that is not a stream. */
Y_API YResult YLMatchDetailsListWrite(YLMatchDetailsList* pMatchDetails, HYStream hStream) Y_NOEXCEPT;
/** Saves the faces part of the details record, from the details the
 * YLMatchDetailsList structure was made from, into a new YBuffer.
 * @param[in] pMatchDetails the structure; not NULL.
 * @param[out] phBuffer receives the buffer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL pMatchDetails or phBuffer, -10 for a value
 *   the stored form cannot hold, -3 for a missing item, -4 when memory runs
 *   out. */
Y_API YResult YLMatchDetailsListSaveToBuffer(YLMatchDetailsList* pMatchDetails, HYObject* phBuffer) Y_NOEXCEPT;
/** Saves the faces part of the details record, from the details the
 * YLMatchDetailsList structure was made from, into a new memory block.
 * @param[in] pMatchDetails the structure; not NULL.
 * @param[out] ppBuffer receives the block, which the caller frees with
 *   YMemoryFree; not NULL. NULL after a failure.
 * @param[out] pBufferSize receives the block's size in bytes; 0 after a
 *   failure.
 * @return 0, or -11 for a NULL pMatchDetails, ppBuffer or pBufferSize, -10
 *   for a value the stored form cannot hold, -3 for a missing item, -4 when
 *   memory runs out. */
Y_API YResult YLMatchDetailsListSaveToAllocatedMemory(YLMatchDetailsList* pMatchDetails, void** ppBuffer,
                                                      YSizeType* pBufferSize) Y_NOEXCEPT;
/** Reads the faces part of the details record from a stream into new details
 * and makes a new YLMatchDetailsList structure on them; the stream is left
 * after the last byte read.
 * @param[in] hStream the stream; not NULL.
 * @param[out] ppMatchDetails receives the structure, which holds the only
 *   reference on the new details; the caller frees it with
 *   YLMatchDetailsListFree. Not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hStream or ppMatchDetails, -29 for a
 *   malformed form, -15 for one cut short, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hStream that is not a stream. */
Y_API YResult YLMatchDetailsListCreateFromStream(HYStream hStream, YLMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;
/** Reads the faces part of the details record from a YBuffer into new details
 * and makes a new YLMatchDetailsList structure on them.
 * @param[in] hBuffer the buffer; not NULL.
 * @param[out] ppMatchDetails receives the structure, which the caller frees
 *   with YLMatchDetailsListFree; not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hBuffer or ppMatchDetails, -29 for a
 *   malformed form, -15 for one cut short, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hBuffer that is not a buffer. */
Y_API YResult YLMatchDetailsListCreateFromBuffer(HYObject hBuffer, YLMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;
/** Reads the faces part of the details record from memory into new details and
 * makes a new YLMatchDetailsList structure on them.
 * @param[in] pBuffer the stored bytes; not NULL unless bufferSize is 0.
 * @param bufferSize the bytes at pBuffer.
 * @param[out] ppMatchDetails receives the structure, which the caller frees
 *   with YLMatchDetailsListFree; not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL pBuffer with a size or a NULL
 *   ppMatchDetails, -29 for a malformed form, -15 for one cut short, -4
 *   when memory runs out. */
Y_API YResult YLMatchDetailsListCreateFromMemory(const void* pBuffer, YSizeType bufferSize,
                                                 YLMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;

/** Makes a YEMatchDetailsList structure of the iris part of whole details:
 * the part's score and an item per iris record, each with its
 * YEMatchDetails. The structure takes a reference of its own on the
 * details.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param[out] ppMatchDetails receives the structure, which the caller frees
 *   with YEMatchDetailsListFree; not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL ppMatchDetails (its message names pp) or
 *   hMatchingDetails, -3 for a missing item, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hMatchingDetails that is not
 *   matching details. */
Y_API YResult YEMatchDetailsListCreate(HYMatchingDetails hMatchingDetails, YEMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;
/** Refills a YEMatchDetailsList structure from the iris part of whole
 * details, growing its item array to the part's count; its own reference
 * on the details is not changed.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param[in,out] pMatchDetails the structure; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pMatchDetails, -3 for a
 *   missing item, -4 when memory runs out, -10 "The object is not of the
 *   expected type" for an hMatchingDetails that is not matching details. */
Y_API YResult YEMatchDetailsListFill(HYMatchingDetails hMatchingDetails, YEMatchDetailsList* pMatchDetails) Y_NOEXCEPT;
/** Frees a YEMatchDetailsList structure (the iris part): releases its
 * reference on the details, frees the arrays and structures it owns and the
 * structure itself. It never fails and keeps the thread's last error.
 * @param[in] pMatchDetails the structure; NULL does nothing.
 * @return 0. */
Y_API YResult YEMatchDetailsListFree(YEMatchDetailsList* pMatchDetails) Y_NOEXCEPT;
/** Clears the details a YEMatchDetailsList structure was made from (as
 * YMatchingDetailsBaseClear, so their scores and alignments are cleared for
 * every holder) and refills the structure from them. It never fails and
 * keeps the thread's last error; a step that fails leaves the rest undone.
 * @param[in,out] pMatchDetails the structure; NULL does nothing.
 * @return 0. */
Y_API YResult YEMatchDetailsListReset(YEMatchDetailsList* pMatchDetails) Y_NOEXCEPT;
/** Writes the irises part of the details record, from the details the
 * YEMatchDetailsList structure was made from, to a stream.
 * @param[in] pMatchDetails the structure; not NULL.
 * @param[in] hStream the stream, written at its position; not NULL.
 * @return 0, or -11 for a NULL pMatchDetails or hStream, -10 for a value
 *   the stored form cannot hold (a negative score, a pair index over 254 in
 *   a finger set) or a stream that cannot be written, -3 for a missing
 *   item, or the stream's code when writing fails, -10 "The object is not of
 *   the expected type" for an hStream that is not a stream. */
Y_API YResult YEMatchDetailsListWrite(YEMatchDetailsList* pMatchDetails, HYStream hStream) Y_NOEXCEPT;
/** Saves the irises part of the details record, from the details the
 * YEMatchDetailsList structure was made from, into a new YBuffer.
 * @param[in] pMatchDetails the structure; not NULL.
 * @param[out] phBuffer receives the buffer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL pMatchDetails or phBuffer, -10 for a value
 *   the stored form cannot hold, -3 for a missing item, -4 when memory runs
 *   out. */
Y_API YResult YEMatchDetailsListSaveToBuffer(YEMatchDetailsList* pMatchDetails, HYObject* phBuffer) Y_NOEXCEPT;
/** Saves the irises part of the details record, from the details the
 * YEMatchDetailsList structure was made from, into a new memory block.
 * @param[in] pMatchDetails the structure; not NULL.
 * @param[out] ppBuffer receives the block, which the caller frees with
 *   YMemoryFree; not NULL. NULL after a failure.
 * @param[out] pBufferSize receives the block's size in bytes; 0 after a
 *   failure.
 * @return 0, or -11 for a NULL pMatchDetails, ppBuffer or pBufferSize, -10
 *   for a value the stored form cannot hold, -3 for a missing item, -4 when
 *   memory runs out. */
Y_API YResult YEMatchDetailsListSaveToAllocatedMemory(YEMatchDetailsList* pMatchDetails, void** ppBuffer,
                                                      YSizeType* pBufferSize) Y_NOEXCEPT;
/** Reads the irises part of the details record from a stream into new details
 * and makes a new YEMatchDetailsList structure on them; the stream is left
 * after the last byte read.
 * @param[in] hStream the stream; not NULL.
 * @param[out] ppMatchDetails receives the structure, which holds the only
 *   reference on the new details; the caller frees it with
 *   YEMatchDetailsListFree. Not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hStream or ppMatchDetails, -29 for a
 *   malformed form, -15 for one cut short, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hStream that is not a stream. */
Y_API YResult YEMatchDetailsListCreateFromStream(HYStream hStream, YEMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;
/** Reads the irises part of the details record from a YBuffer into new details
 * and makes a new YEMatchDetailsList structure on them.
 * @param[in] hBuffer the buffer; not NULL.
 * @param[out] ppMatchDetails receives the structure, which the caller frees
 *   with YEMatchDetailsListFree; not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hBuffer or ppMatchDetails, -29 for a
 *   malformed form, -15 for one cut short, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hBuffer that is not a buffer. */
Y_API YResult YEMatchDetailsListCreateFromBuffer(HYObject hBuffer, YEMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;
/** Reads the irises part of the details record from memory into new details
 * and makes a new YEMatchDetailsList structure on them.
 * @param[in] pBuffer the stored bytes; not NULL unless bufferSize is 0.
 * @param bufferSize the bytes at pBuffer.
 * @param[out] ppMatchDetails receives the structure, which the caller frees
 *   with YEMatchDetailsListFree; not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL pBuffer with a size or a NULL
 *   ppMatchDetails, -29 for a malformed form, -15 for one cut short, -4
 *   when memory runs out. */
Y_API YResult YEMatchDetailsListCreateFromMemory(const void* pBuffer, YSizeType bufferSize,
                                                 YEMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;

/** Makes a YFMatchDetails structure of one finger or palm item of whole
 * details, shown through its main sub-details: score, alignment and mated
 * pairs. The structure takes a reference of its own on the details.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param isPalm non-zero for a palm item, 0 for a finger item.
 * @param index the item's index among the fingers or palms.
 * @param[out] ppMatchDetails receives the structure, which the caller frees
 *   with YFMatchDetailsFree; not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL ppMatchDetails (its message names pp) or
 *   hMatchingDetails, -3 for an index with no item or an item without main
 *   sub-details, -4 when memory runs out, -10 "The object is not of the
 *   expected type" for an hMatchingDetails that is not matching details. */
Y_API YResult YFMatchDetailsCreate(HYMatchingDetails hMatchingDetails, YBoolean isPalm, YInt32 index,
                                   YFMatchDetails** ppMatchDetails) Y_NOEXCEPT;
/** Refills a YFMatchDetails structure from one finger or palm item of whole
 * details, growing its pair array as needed; its own reference on the
 * details is not changed.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param isPalm non-zero for a palm item, 0 for a finger item.
 * @param index the item's index among the fingers or palms.
 * @param[in,out] pMatchDetails the structure; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pMatchDetails, -3 for an
 *   index with no item or an item without main sub-details, -4 when memory
 *   runs out, -10 "The object is not of the expected type" for an
 *   hMatchingDetails that is not matching details. */
Y_API YResult YFMatchDetailsFill(HYMatchingDetails hMatchingDetails, YBoolean isPalm, YInt32 index,
                                 YFMatchDetails* pMatchDetails) Y_NOEXCEPT;
/** Frees a YFMatchDetails structure (one finger or palm item): releases its
 * reference on the details, frees the arrays and structures it owns and the
 * structure itself. It never fails and keeps the thread's last error.
 * @param[in] pMatchDetails the structure; NULL does nothing.
 * @return 0. */
Y_API YResult YFMatchDetailsFree(YFMatchDetails* pMatchDetails) Y_NOEXCEPT;
/** Clears the details a YFMatchDetails structure was made from (as
 * YMatchingDetailsBaseClear, so their scores and alignments are cleared for
 * every holder) and refills the structure from them. It never fails and
 * keeps the thread's last error; a step that fails leaves the rest undone.
 * @param[in,out] pMatchDetails the structure; NULL does nothing.
 * @return 0. */
Y_API YResult YFMatchDetailsReset(YFMatchDetails* pMatchDetails) Y_NOEXCEPT;
/** Writes one finger or palm item's body, from the details the YFMatchDetails
 * structure was made from, to a stream.
 * @param[in] pMatchDetails the structure; not NULL.
 * @param[in] hStream the stream, written at its position; not NULL.
 * @return 0, or -11 for a NULL pMatchDetails or hStream, -10 for a value
 *   the stored form cannot hold (a negative score, a pair index over 254 in
 *   a finger set) or a stream that cannot be written, -3 for a missing
 *   item, or the stream's code when writing fails, -10 "The object is not of
 *   the expected type" for an hStream that is not a stream. */
Y_API YResult YFMatchDetailsWrite(YFMatchDetails* pMatchDetails, HYStream hStream) Y_NOEXCEPT;
/** Saves one finger or palm item's body, from the details the YFMatchDetails
 * structure was made from, into a new YBuffer.
 * @param[in] pMatchDetails the structure; not NULL.
 * @param[out] phBuffer receives the buffer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL pMatchDetails or phBuffer, -10 for a value
 *   the stored form cannot hold, -3 for a missing item, -4 when memory runs
 *   out. */
Y_API YResult YFMatchDetailsSaveToBuffer(YFMatchDetails* pMatchDetails, HYObject* phBuffer) Y_NOEXCEPT;
/** Saves one finger or palm item's body, from the details the YFMatchDetails
 * structure was made from, into a new memory block.
 * @param[in] pMatchDetails the structure; not NULL.
 * @param[out] ppBuffer receives the block, which the caller frees with
 *   YMemoryFree; not NULL. NULL after a failure.
 * @param[out] pBufferSize receives the block's size in bytes; 0 after a
 *   failure.
 * @return 0, or -11 for a NULL pMatchDetails, ppBuffer or pBufferSize, -10
 *   for a value the stored form cannot hold, -3 for a missing item, -4 when
 *   memory runs out. */
Y_API YResult YFMatchDetailsSaveToAllocatedMemory(YFMatchDetails* pMatchDetails, void** ppBuffer,
                                                  YSizeType* pBufferSize) Y_NOEXCEPT;
/** Reads one finger or palm item's body from a stream into new details and
 * makes a new YFMatchDetails structure on them; the stream is left after the
 * last byte read.
 * @param[in] hStream the stream; not NULL.
 * @param[out] ppMatchDetails receives the structure, which holds the only
 *   reference on the new details; the caller frees it with
 *   YFMatchDetailsFree. Not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hStream or ppMatchDetails, -29 for a
 *   malformed form, -15 for one cut short, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hStream that is not a stream. */
Y_API YResult YFMatchDetailsCreateFromStream(HYStream hStream, YFMatchDetails** ppMatchDetails) Y_NOEXCEPT;
/** Reads one finger or palm item's body from a YBuffer into new details and
 * makes a new YFMatchDetails structure on them.
 * @param[in] hBuffer the buffer; not NULL.
 * @param[out] ppMatchDetails receives the structure, which the caller frees
 *   with YFMatchDetailsFree; not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hBuffer or ppMatchDetails, -29 for a
 *   malformed form, -15 for one cut short, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hBuffer that is not a buffer. */
Y_API YResult YFMatchDetailsCreateFromBuffer(HYObject hBuffer, YFMatchDetails** ppMatchDetails) Y_NOEXCEPT;
/** Reads one finger or palm item's body from memory into new details and makes
 * a new YFMatchDetails structure on them.
 * @param[in] pBuffer the stored bytes; not NULL unless bufferSize is 0.
 * @param bufferSize the bytes at pBuffer.
 * @param[out] ppMatchDetails receives the structure, which the caller frees
 *   with YFMatchDetailsFree; not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL pBuffer with a size or a NULL
 *   ppMatchDetails, -29 for a malformed form, -15 for one cut short, -4
 *   when memory runs out. */
Y_API YResult YFMatchDetailsCreateFromMemory(const void* pBuffer, YSizeType bufferSize,
                                             YFMatchDetails** ppMatchDetails) Y_NOEXCEPT;

/** Makes a YEMatchDetails structure of one iris item of whole details: its
 * score. The structure takes a reference of its own on the details.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param index the item's index among the irises.
 * @param[out] ppMatchDetails receives the structure, which the caller frees
 *   with YEMatchDetailsFree; not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL ppMatchDetails (its message names pp) or
 *   hMatchingDetails, -3 for an index with no item, -4 when memory runs out,
 *   -10 "The object is not of the expected type" for an hMatchingDetails that
 *   is not matching details. */
Y_API YResult YEMatchDetailsCreate(HYMatchingDetails hMatchingDetails, YInt32 index,
                                   YEMatchDetails** ppMatchDetails) Y_NOEXCEPT;
/** Refills a YEMatchDetails structure from one iris item of whole details;
 * its own reference on the details is not changed.
 * @param[in] hMatchingDetails the whole details; not NULL.
 * @param index the item's index among the irises.
 * @param[in,out] pMatchDetails the structure; not NULL.
 * @return 0, or -11 for a NULL hMatchingDetails or pMatchDetails, -3 for an
 *   index with no item, -10 "The object is not of the expected type" for an
 *   hMatchingDetails that is not matching details. */
Y_API YResult YEMatchDetailsFill(HYMatchingDetails hMatchingDetails, YInt32 index,
                                 YEMatchDetails* pMatchDetails) Y_NOEXCEPT;
/** Frees a YEMatchDetails structure (one iris item): releases its reference on
 * the details, frees the arrays and structures it owns and the structure
 * itself. It never fails and keeps the thread's last error.
 * @param[in] pMatchDetails the structure; NULL does nothing.
 * @return 0. */
Y_API YResult YEMatchDetailsFree(YEMatchDetails* pMatchDetails) Y_NOEXCEPT;
/** Clears the details a YEMatchDetails structure was made from (as
 * YMatchingDetailsBaseClear, so their scores and alignments are cleared for
 * every holder) and refills the structure from them. It never fails and
 * keeps the thread's last error; a step that fails leaves the rest undone.
 * @param[in,out] pMatchDetails the structure; NULL does nothing.
 * @return 0. */
Y_API YResult YEMatchDetailsReset(YEMatchDetails* pMatchDetails) Y_NOEXCEPT;
/** Writes one iris item's body, from the details the YEMatchDetails structure
 * was made from, to a stream.
 * @param[in] pMatchDetails the structure; not NULL.
 * @param[in] hStream the stream, written at its position; not NULL.
 * @return 0, or -11 for a NULL pMatchDetails or hStream, -10 for a value
 *   the stored form cannot hold (a negative score, a pair index over 254 in
 *   a finger set) or a stream that cannot be written, -3 for a missing
 *   item, or the stream's code when writing fails, -10 "The object is not of
 *   the expected type" for an hStream that is not a stream. */
Y_API YResult YEMatchDetailsWrite(YEMatchDetails* pMatchDetails, HYStream hStream) Y_NOEXCEPT;
/** Saves one iris item's body, from the details the YEMatchDetails structure
 * was made from, into a new YBuffer.
 * @param[in] pMatchDetails the structure; not NULL.
 * @param[out] phBuffer receives the buffer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL pMatchDetails or phBuffer, -10 for a value
 *   the stored form cannot hold, -3 for a missing item, -4 when memory runs
 *   out. */
Y_API YResult YEMatchDetailsSaveToBuffer(YEMatchDetails* pMatchDetails, HYObject* phBuffer) Y_NOEXCEPT;
/** Saves one iris item's body, from the details the YEMatchDetails structure
 * was made from, into a new memory block.
 * @param[in] pMatchDetails the structure; not NULL.
 * @param[out] ppBuffer receives the block, which the caller frees with
 *   YMemoryFree; not NULL. NULL after a failure.
 * @param[out] pBufferSize receives the block's size in bytes; 0 after a
 *   failure.
 * @return 0, or -11 for a NULL pMatchDetails, ppBuffer or pBufferSize, -10
 *   for a value the stored form cannot hold, -3 for a missing item, -4 when
 *   memory runs out. */
Y_API YResult YEMatchDetailsSaveToAllocatedMemory(YEMatchDetails* pMatchDetails, void** ppBuffer,
                                                  YSizeType* pBufferSize) Y_NOEXCEPT;
/** Reads one iris item's body from a stream into new details and makes a new
 * YEMatchDetails structure on them; the stream is left after the last byte
 * read.
 * @param[in] hStream the stream; not NULL.
 * @param[out] ppMatchDetails receives the structure, which holds the only
 *   reference on the new details; the caller frees it with YEMatchDetailsFree.
 *   Not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hStream or ppMatchDetails, -29 for a
 *   malformed form, -15 for one cut short, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hStream that is not a stream. */
Y_API YResult YEMatchDetailsCreateFromStream(HYStream hStream, YEMatchDetails** ppMatchDetails) Y_NOEXCEPT;
/** Reads one iris item's body from a YBuffer into new details and makes a new
 * YEMatchDetails structure on them.
 * @param[in] hBuffer the buffer; not NULL.
 * @param[out] ppMatchDetails receives the structure, which the caller frees
 *   with YEMatchDetailsFree; not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hBuffer or ppMatchDetails, -29 for a
 *   malformed form, -15 for one cut short, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hBuffer that is not a buffer. */
Y_API YResult YEMatchDetailsCreateFromBuffer(HYObject hBuffer, YEMatchDetails** ppMatchDetails) Y_NOEXCEPT;
/** Reads one iris item's body from memory into new details and makes a new
 * YEMatchDetails structure on them.
 * @param[in] pBuffer the stored bytes; not NULL unless bufferSize is 0.
 * @param bufferSize the bytes at pBuffer.
 * @param[out] ppMatchDetails receives the structure, which the caller frees
 *   with YEMatchDetailsFree; not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL pBuffer with a size or a NULL
 *   ppMatchDetails, -29 for a malformed form, -15 for one cut short, -4 when
 *   memory runs out. */
Y_API YResult YEMatchDetailsCreateFromMemory(const void* pBuffer, YSizeType bufferSize,
                                             YEMatchDetails** ppMatchDetails) Y_NOEXCEPT;

/** YMIdentifyStartEx with the details as a plain structure: the start asks
 * for details when ppMatchDetails is given and makes a YMatchDetails
 * structure on them.
 * @param[in] hMatcher the matcher; not NULL, and not identifying already.
 * @param[in] pTemplate the probe template, as YMIdentifyStartEx takes it;
 *   not NULL.
 * @param templateSize the bytes at pTemplate.
 * @param[out] ppMatchDetails receives the structure, which every
 *   YMIdentifyNext refreshes and the caller frees with YMatchDetailsFree;
 *   NULL asks for none. NULL after a failure.
 * @return 0, or the codes of YMIdentifyStartEx and YMatchDetailsCreate;
 *   when the structure cannot be made the identification ends, -10 "The object
 *   is not of the expected type" for an hMatcher that is not a matcher. */
Y_API YResult YMIdentifyStart(HYMatcher hMatcher, const void* pTemplate, YSizeType templateSize,
                              YMatchDetails** ppMatchDetails) Y_NOEXCEPT;
/** YMIdentifyNextEx with the details as the plain structure the start
 * handed out, which is refilled after the scoring.
 * @param[in] hMatcher the identifying matcher; not NULL.
 * @param[in] pTemplate the gallery template; not NULL.
 * @param templateSize the bytes at pTemplate.
 * @param[in,out] pMatchDetails the structure YMIdentifyStart handed out, or
 *   NULL when it was asked for none.
 * @param[out] pScore receives the score; not NULL.
 * @return 0, or the codes of YMIdentifyNextEx (-10 for a structure not made
 *   by the running identification's start) and of YMatchDetailsFill, -10 "The
 *   object is not of the expected type" for an hMatcher that is not a
 *   matcher. */
Y_API YResult YMIdentifyNext(HYMatcher hMatcher, const void* pTemplate, YSizeType templateSize,
                             YMatchDetails* pMatchDetails, YInt32* pScore) Y_NOEXCEPT;
/** YMVerifyEx with the details as a plain structure.
 * @param[in] hMatcher the matcher; not NULL, and not identifying.
 * @param[in] pTemplate1 the probe template; not NULL.
 * @param template1Size the bytes at pTemplate1.
 * @param[in] pTemplate2 the gallery template; not NULL.
 * @param template2Size the bytes at pTemplate2.
 * @param[out] ppMatchDetails receives a new structure of the comparison's
 *   details, which the caller frees with YMatchDetailsFree; NULL asks for
 *   none. NULL after a failure.
 * @param[out] pScore receives the score; not NULL.
 * @return 0, or the codes of YMVerifyEx and YMatchDetailsCreate, -10 "The
 *   object is not of the expected type" for an hMatcher that is not a
 *   matcher. */
Y_API YResult YMVerify(HYMatcher hMatcher, const void* pTemplate1, YSizeType template1Size, const void* pTemplate2,
                       YSizeType template2Size, YMatchDetails** ppMatchDetails, YInt32* pScore) Y_NOEXCEPT;
/** YMIdentifyStart with the probe template in a YBuffer.
 * @param[in] hMatcher the matcher; not NULL, and not identifying already.
 * @param[in] hTemplate the buffer holding the probe template; not NULL.
 * @param[out] ppMatchDetails receives the structure, which the caller frees
 *   with YMatchDetailsFree; NULL asks for none. NULL after a failure.
 * @return 0, or -11 "hBuffer is NULL" for a NULL hTemplate, or the codes of
 *   YMIdentifyStart, -10 "The object is not of the expected type" for an
 *   hMatcher that is not a matcher or an hTemplate that is not a buffer. */
Y_API YResult YMIdentifyStartFromBuffer(HYMatcher hMatcher, HYObject hTemplate,
                                        YMatchDetails** ppMatchDetails) Y_NOEXCEPT;
/** YMIdentifyNext with the gallery template in a YBuffer.
 * @param[in] hMatcher the identifying matcher; not NULL.
 * @param[in] hTemplate the buffer holding the gallery template; not NULL.
 * @param[in,out] pMatchDetails the structure the start handed out, or NULL.
 * @param[out] pScore receives the score; not NULL.
 * @return 0, or -11 "hBuffer is NULL" for a NULL hTemplate, or the codes of
 *   YMIdentifyNext, -10 "The object is not of the expected type" for an
 *   hMatcher that is not a matcher or an hTemplate that is not a buffer. */
Y_API YResult YMIdentifyNextFromBuffer(HYMatcher hMatcher, HYObject hTemplate, YMatchDetails* pMatchDetails,
                                       YInt32* pScore) Y_NOEXCEPT;
/** YMVerify with the two templates in YBuffers.
 * @param[in] hMatcher the matcher; not NULL, and not identifying.
 * @param[in] hTemplate1 the buffer holding the probe; not NULL.
 * @param[in] hTemplate2 the buffer holding the gallery template; not NULL.
 * @param[out] ppMatchDetails receives a new structure, which the caller
 *   frees with YMatchDetailsFree; NULL asks for none. NULL after a failure.
 * @param[out] pScore receives the score; not NULL.
 * @return 0, or -11 "hBuffer is NULL" for a NULL hTemplate1 or hTemplate2, or
 *   the codes of YMVerify, -10 "The object is not of the expected type" for an
 *   hMatcher that is not a matcher or an hTemplate1 that is not a buffer or an
 *   hTemplate2 that is not a buffer. */
Y_API YResult YMVerifyFromBuffer(HYMatcher hMatcher, HYObject hTemplate1, HYObject hTemplate2,
                                 YMatchDetails** ppMatchDetails, YInt32* pScore) Y_NOEXCEPT;

/** @} */

#endif /* Y_BIOMETRICS_MATCHER_H */
