/** \file
 * YBiometrics' fingerprint and palm feature extractor YFExtractor: its
 * creation as a finger or palm extractor, its parameters (read and written
 * through the object parameter and property functions), the scanner Mode
 * that retunes a few of them, and the three enumerations of its interface.
 * Plain C; every function is extern "C" and never throws. */
#ifndef Y_BIOMETRICS_EXTRACTOR_H
#define Y_BIOMETRICS_EXTRACTOR_H

#include "../core/core.h"
#include "../core/types.h"
#include "records.h"

/* ---- Enumerations ---------------------------------------------------------------- */

/** The image written back into the caller's image after an extraction: none,
 * the binarised or the skeletonised image. */
typedef YInt32 YfeReturnedImage;
/** @{ */
/** The values of YfeReturnedImage. */
#define yferiNone 0
#define yferiBinarized 1
#define yferiSkeletonized 2
/** @} */

/** Which extra sub-records an extracted record keeps: small keeps none, the
 * larger sizes more. */
typedef YInt32 YfeTemplateSize;
/** @{ */
/** The values of YfeTemplateSize. */
#define yfetsSmall 0
#define yfetsSmallMedium 64
#define yfetsLargeMedium 128
#define yfetsLarge 256
/** @} */

/** The outcome of an extraction that did not fail: a template was made, or
 * why none was (too few minutiae, a failed quality check, a failed matching). */
typedef YInt32 YfeExtractionStatus;
/** @{ */
/** The values of YfeExtractionStatus. */
#define yfeesTemplateCreated 1
#define yfeesTooFewMinutiae 90
#define yfeesQualityCheckFailed 100
#define yfeesMatchingFailed 200
/** @} */

/** @{ */
/** The enum types of the three extractor enumerations. */
Y_API YResult YfeReturnedImageDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YfeReturnedImageTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YfeTemplateSizeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YfeTemplateSizeTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YfeExtractionStatusDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YfeExtractionStatusTypeOf(HYType* phType) Y_NOEXCEPT;
/** @} */

/* ---- The extractor ------------------------------------------------------------------ */

/** A fingerprint or palm print feature extractor: an object that holds only
 * its parameters (read and written through the object parameter and property
 * functions). One extractor must not extract on two threads at once: an
 * extraction writes a few of its parameters while it runs; separate
 * extractors may run at once. Released with YObjectUnref. */
typedef HYObject HYFExtractor;

/** @{ */
/** The extractor type. */
Y_API YResult YFExtractorDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YFExtractorTypeOf(HYType* phType) Y_NOEXCEPT;
/** @} */

/** @{ */
/** A new finger extractor (YfeCreate) or, for a non-zero isPalm, a palm
 * extractor, every parameter at the default of its kind; the caller releases
 * it with YObjectUnref. */
Y_API YResult YfeCreate(HYFExtractor* phExtractor) Y_NOEXCEPT;
Y_API YResult YfeCreateEx(YBoolean isPalm, HYFExtractor* phExtractor) Y_NOEXCEPT;
/** @} */
/** Whether the extractor makes palm records. */
Y_API YResult YfeIsPalm(HYFExtractor hExtractor, YBoolean* pValue) Y_NOEXCEPT;

/** Sets the parameters without a stored default for the extractor's kind,
 * and Mode 0. */
Y_API YResult YfeResetParameters(HYFExtractor hExtractor) Y_NOEXCEPT;
/** @{ */
/** Stores Mode and applies it to both pipeline blocks (ApplyMode); the two
 * others apply the stored Mode to one block each. */
Y_API YResult YfeApplyMode(HYFExtractor hExtractor, YUInt32 mode) Y_NOEXCEPT;
Y_API YResult YfeApplyModeToParams(HYFExtractor hExtractor) Y_NOEXCEPT;
Y_API YResult YfeApplyModeToLightParams(HYFExtractor hExtractor) Y_NOEXCEPT;
/** @} */

/** @{ */
/** The Reset and CopyParameters object slots of YFExtractor, reached through
 * the object functions; copying between a finger and a palm extractor fails
 * with -10 and leaves the destination with its own kind's parameters. */
Y_API YResult YfeReset(HYType hType, HYObject hObject) Y_NOEXCEPT;
Y_API YResult YfeCopyParameters(HYObject hObject, HYObject hSrcObject) Y_NOEXCEPT;
/** @} */

/** @{ */
/** The set hooks of the parameters that need more than a range check; the
 * parameter functions call them after checking the value against the
 * parameter's range and values. */
Y_API YResult YfeSetMode(HYObject hObject, YUInt32 value) Y_NOEXCEPT;
Y_API YResult YfeSetExtractSingularPoints(HYObject hObject, YBoolean value) Y_NOEXCEPT;
Y_API YResult YfeSetExtractCurvatures(HYObject hObject, YBoolean value) Y_NOEXCEPT;
Y_API YResult YfeSetExtractGs(HYObject hObject, YBoolean value) Y_NOEXCEPT;
Y_API YResult YfeSetExtractedRidgeCounts(HYObject hObject, YFRidgeCountsType value) Y_NOEXCEPT;
Y_API YResult YfeSetReturnedImage(HYObject hObject, YfeReturnedImage value) Y_NOEXCEPT;
Y_API YResult YfeSetMinMinutiaCount(HYObject hObject, YInt32 value) Y_NOEXCEPT;
Y_API YResult YfeSetMaxMinutiaCount(HYObject hObject, YInt32 value) Y_NOEXCEPT;
Y_API YResult YfeSetMaxCoreCount(HYObject hObject, YInt32 value) Y_NOEXCEPT;
Y_API YResult YfeSetMaxDeltaCount(HYObject hObject, YInt32 value) Y_NOEXCEPT;
Y_API YResult YfeSetMaxDoubleCoreCount(HYObject hObject, YInt32 value) Y_NOEXCEPT;
Y_API YResult YfeSetTemplateSize(HYObject hObject, YfeTemplateSize value) Y_NOEXCEPT;
Y_API YResult YfeSetUseQuality(HYObject hObject, YBoolean value) Y_NOEXCEPT;
Y_API YResult YfeSetUseSubRecordQualities(HYObject hObject, YBoolean value) Y_NOEXCEPT;
Y_API YResult YfeSetGeneralizationMinMinutiaCount(HYObject hObject, YInt32 value) Y_NOEXCEPT;
/** @} */

/* ---- Extraction ------------------------------------------------------------------- */

/** Extracts a new record from an 8-bit grayscale image (hImage; convert
 * another with YImageToGrayscale) of a finger position and impression type.
 * The result is 0 for every extraction status, which *pExtractionStatus
 * tells; *phRecord receives the record (one reference, released with
 * YObjectUnref) only with status yfeesTemplateCreated and is NULL otherwise.
 * With the default ReturnedImage the processed image is written back into
 * hImage. */
Y_API YResult YfeExtract(HYFExtractor hExtractor, HYObject hImage, YFPosition position,
                         YFImpressionType impressionType, YfeExtractionStatus* pExtractionStatus,
                         HYFRecord* phRecord) Y_NOEXCEPT;
/** Re-runs the image stages on an existing record made by this extractor
 * kind: the record keeps its minutiae and singular points and gets fresh
 * per-minutia attributes. -10 for a record another extractor made. */
Y_API YResult YfeExtractToRecord(HYFExtractor hExtractor, HYObject hImage, HYFRecord hRecord) Y_NOEXCEPT;

/** Turns 3 to 10 records of one finger (or palm) into one generalised
 * record; *pBaseTemplateIndex names the best-ranked input. The result is 0
 * for every extraction status; the record (a new reference) is returned only
 * with yfeesTemplateCreated. */
Y_API YResult YfeGeneralize(HYFExtractor hExtractor, YInt32 recordCount, const HYFRecord* arhRecords,
                            YfeExtractionStatus* pExtractionStatus, YInt32* pBaseTemplateIndex,
                            HYFRecord* phRecord) Y_NOEXCEPT;

/* ---- Records derived from an extracted record --------------------------------------- */

/** A new finger record holding the light-pass minutiae of a large extracted
 * record, without the inverted ones when skipInverted is set, with the ridge
 * counts when keepRidgeCounts is. */
Y_API YResult YfeCreateLightRecord(HYFRecord hRecord, YBoolean skipInverted, YBoolean keepRidgeCounts,
                                   HYFRecord* phLightRecord) Y_NOEXCEPT;
/** A new finger record with the header, main minutiae, singular points and
 * block orientations of any record. */
Y_API YResult YfeCreateSmallRecord(HYFRecord hRecord, HYFRecord* phSmallRecord) Y_NOEXCEPT;
/** *pValue = 1 when the record keeps no extra sub-records. */
Y_API YResult YfeIsSmallRecord(HYFRecord hRecord, YBoolean* pValue) Y_NOEXCEPT;

#endif /* Y_BIOMETRICS_EXTRACTOR_H */
