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

/** \addtogroup extraction
 * @{ */

/* ---- Enumerations ---------------------------------------------------------------- */

/** The image written back into the caller's image after an extraction: none,
 * the binarised or the skeletonised image. */
typedef YInt32 YfeReturnedImage;
#define yferiNone 0         /**< nothing is written back */
#define yferiBinarized 1    /**< the binarised image is written back */
#define yferiSkeletonized 2 /**< the skeleton (thinned ridges) is written back */

/** Which extra sub-records an extracted record keeps: small keeps none, the
 * larger sizes more. */
typedef YInt32 YfeTemplateSize;
#define yfetsSmall 0         /**< the main sub-record only */
#define yfetsSmallMedium 64  /**< and the inverted minutiae */
#define yfetsLargeMedium 128 /**< and the unfiltered and unfiltered inverted ones */
#define yfetsLarge 256       /**< and the light pass's minutiae and their inverted twins */

/** The outcome of an extraction that did not fail: a template was made, or why
 * none was (too few minutiae, a failed quality check, a failed matching). */
typedef YInt32 YfeExtractionStatus;
#define yfeesTemplateCreated 1      /**< a record was made */
#define yfeesTooFewMinutiae 90      /**< fewer minutiae than the minimal count */
#define yfeesQualityCheckFailed 100 /**< the record's quality is below QualityThreshold */
#define yfeesMatchingFailed 200     /**< generalisation: the records do not match each other */

/** Makes a fresh definition record of the YFE_Returned_Image enumeration,
 * the one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YfeReturnedImageDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YFE_Returned_Image enumeration (values None,
 * Binarized, Skeletonized), registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YfeReturnedImageTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YFE_Template_Size enumeration,
 * the one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YfeTemplateSizeDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YFE_Template_Size enumeration (values Small,
 * SmallMedium, LargeMedium, Large), registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YfeTemplateSizeTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YFE_Extraction_Status
 * enumeration, the one the type function registers; a program has no need
 * to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YfeExtractionStatusDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YFE_Extraction_Status enumeration (values
 * TemplateCreated, TooFewMinutiae, QualityCheckFailed, MatchingFailed),
 * registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YfeExtractionStatusTypeOf(HYType* phType) Y_NOEXCEPT;

/* ---- The extractor ------------------------------------------------------------------ */

/** A fingerprint or palm print feature extractor: an object that holds only
 * its parameters (read and written through the object parameter and property
 * functions). One extractor must not extract on two threads at once: an
 * extraction writes a few of its parameters while it runs; separate
 * extractors may run at once. Released with YObjectUnref. */
typedef HYObject HYFExtractor;

/** Makes a fresh definition record of the YFExtractor object type (its 168
 * parameters and its Reset and CopyParameters slots), the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YFExtractorDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YFExtractor type, registering it (and the
 * YBiometrics module) on first use; the parameter and property functions
 * find the extractor's parameters through it.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YFExtractorTypeOf(HYType* phType) Y_NOEXCEPT;

/** Creates a finger extractor with every parameter at its finger default;
 * the same as YfeCreateEx with isPalm 0.
 * @param[out] phExtractor receives the new extractor (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phExtractor, -4 when memory runs out. */
Y_API YResult YfeCreate(HYFExtractor* phExtractor) Y_NOEXCEPT;
/** Creates a finger or a palm extractor with every parameter at the default
 * of its kind (the kind is fixed for the extractor's life).
 * @param isPalm 0 for a finger extractor, any other value for a palm one.
 * @param[out] phExtractor receives the new extractor (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phExtractor, -4 when memory runs out. */
Y_API YResult YfeCreateEx(YBoolean isPalm, HYFExtractor* phExtractor) Y_NOEXCEPT;
/** Tells whether the extractor makes palm records (it was created as a palm
 * extractor).
 * @param[in] hExtractor the extractor; not NULL.
 * @param[out] pValue receives 1 for a palm extractor, 0 for a finger one;
 *   not NULL.
 * @return 0, or -11 for a NULL hExtractor or pValue, -10 "The object is not of
 *   the expected type" for an hExtractor that is not an extractor. */
Y_API YResult YfeIsPalm(HYFExtractor hExtractor, YBoolean* pValue) Y_NOEXCEPT;

/** Sets the parameters whose defaults depend on the extractor's kind (the
 * counts, the template size, the quality settings, the returned image and
 * the ridge-counts kind) to the defaults of its kind, and Mode to 0. The
 * parameters with a default of their own keep their values; an object reset
 * (YObjectReset) restores those as well.
 * @param[in] hExtractor the extractor; not NULL.
 * @return 0, or -11 for a NULL hExtractor, -10 "The object is not of the
 *   expected type" for an hExtractor that is not an extractor. */
Y_API YResult YfeResetParameters(HYFExtractor hExtractor) Y_NOEXCEPT;
/** Stores a scanner Mode and retunes both pipeline blocks for it, as
 * setting the Mode parameter does, but without checking the value against
 * the Mode list: a mode without tuned values changes no other parameter.
 * Values that an earlier mode set stay where the new one is silent.
 * @param[in] hExtractor the extractor; not NULL.
 * @param mode the scanner mode, stored as it is.
 * @return 0, or -11 for a NULL hExtractor, -10 "The object is not of the
 *   expected type" for an hExtractor that is not an extractor. */
Y_API YResult YfeApplyMode(HYFExtractor hExtractor, YUInt32 mode) Y_NOEXCEPT;
/** Writes the tuned values of the stored Mode into the full pipeline's
 * parameters (Params.*); a mode without tuned values changes nothing.
 * @param[in] hExtractor the extractor; not NULL.
 * @return 0, or -11 for a NULL hExtractor, -10 "The object is not of the
 *   expected type" for an hExtractor that is not an extractor. */
Y_API YResult YfeApplyModeToParams(HYFExtractor hExtractor) Y_NOEXCEPT;
/** Writes the tuned values of the stored Mode into the light pass's
 * parameters (LightParams.*); a mode without tuned values changes nothing.
 * @param[in] hExtractor the extractor; not NULL.
 * @return 0, or -11 for a NULL hExtractor, -10 "The object is not of the
 *   expected type" for an hExtractor that is not an extractor. */
Y_API YResult YfeApplyModeToLightParams(HYFExtractor hExtractor) Y_NOEXCEPT;

/** The extractor's Reset slot, which YObjectReset calls after giving every
 * parameter with a default of its own that default: it sets the others to
 * the defaults of the extractor's kind, as YfeResetParameters does.
 * @param[in] hType the type the slot is called for; not read.
 * @param[in] hObject the extractor; not NULL.
 * @return 0, or -11 for a NULL hObject (its message names hExtractor), -10 "The
 *   object is not of the expected type" for an hObject that is not an
 *   extractor. */
Y_API YResult YfeReset(HYType hType, HYObject hObject) Y_NOEXCEPT;
/** The extractor's CopyParameters slot, which the object copy calls once it
 * has copied every parameter value: it copies the parameters whose defaults
 * depend on the kind, and Mode, once more field by field (no hook runs and
 * Mode is not applied again).
 * @param[in,out] hObject the destination extractor; not NULL.
 * @param[in] hSrcObject the source extractor; not NULL.
 * @return 0, or -11 for a NULL hObject or hSrcObject, -10 when one is a
 *   finger and the other a palm extractor; the destination then gets the
 *   defaults of its own kind for the kind-dependent parameters, and keeps
 *   the other values the copy gave it, -10 "The object is not of the expected
 *   type" for an hObject that is not an extractor or an hSrcObject that is not
 *   an extractor. */
Y_API YResult YfeCopyParameters(HYObject hObject, HYObject hSrcObject) Y_NOEXCEPT;

/** The set hook of Mode: stores the value and retunes both pipeline blocks
 * for it (as YfeApplyMode). The parameter functions have checked the value
 * against the Mode list before they call it; called directly, it takes any
 * value.
 * @param[in,out] hObject the extractor; not NULL.
 * @param value the scanner mode.
 * @return 0, or -11 for a NULL hObject, -10 "The object is not of the expected
 *   type" for an hObject that is not an extractor. */
Y_API YResult YfeSetMode(HYObject hObject, YUInt32 value) Y_NOEXCEPT;
/** The set hook of ExtractSingularPoints (cores, deltas and double cores
 * kept in the record): a palm extractor stores 0 whatever the value unless
 * its EnableBlockedParams is set; any other stores the value.
 * @param[in,out] hObject the extractor; not NULL.
 * @param value non-zero to keep singular points.
 * @return 0, or -11 for a NULL hObject; a value forced to 0 is no failure, -10
 *   "The object is not of the expected type" for an hObject that is not an
 *   extractor. */
Y_API YResult YfeSetExtractSingularPoints(HYObject hObject, YBoolean value) Y_NOEXCEPT;
/** The set hook of ExtractCurvatures (a curvature per minutia in the
 * record): stores the value.
 * @param[in,out] hObject the extractor; not NULL.
 * @param value non-zero to keep curvatures.
 * @return 0, or -11 for a NULL hObject, -10 "The object is not of the expected
 *   type" for an hObject that is not an extractor. */
Y_API YResult YfeSetExtractCurvatures(HYObject hObject, YBoolean value) Y_NOEXCEPT;
/** The set hook of ExtractGs (a G value per minutia in the record): stores
 * the value.
 * @param[in,out] hObject the extractor; not NULL.
 * @param value non-zero to keep G values.
 * @return 0, or -11 for a NULL hObject, -10 "The object is not of the expected
 *   type" for an hObject that is not an extractor. */
Y_API YResult YfeSetExtractGs(HYObject hObject, YBoolean value) Y_NOEXCEPT;
/** The set hook of ExtractedRidgeCounts (the ridge-counts kind of the
 * records made): stores one of yfrctNone, yfrctFourNeighbors,
 * yfrctEightNeighbors, yfrctFourNeighborsWithIndexes and
 * yfrctEightNeighborsWithIndexes.
 * @param[in,out] hObject the extractor; not NULL.
 * @param value the ridge-counts kind; yfrctUnspecified is refused.
 * @return 0, or -11 for a NULL hObject, -16 for yfrctUnspecified or a value
 *   that is no ridge-counts kind (the stored value stays), -10 "The object is
 *   not of the expected type" for an hObject that is not an extractor. */
Y_API YResult YfeSetExtractedRidgeCounts(HYObject hObject, YFRidgeCountsType value) Y_NOEXCEPT;
/** The set hook of ReturnedImage (what an extraction writes back into the
 * caller's image): stores the value. The parameter functions have checked
 * it against YfeReturnedImage before they call it; called directly, it
 * takes any value, and a value other than yferiNone then writes back the
 * binarised image.
 * @param[in,out] hObject the extractor; not NULL.
 * @param value a YfeReturnedImage value.
 * @return 0, or -11 for a NULL hObject, -10 "The object is not of the expected
 *   type" for an hObject that is not an extractor. */
Y_API YResult YfeSetReturnedImage(HYObject hObject, YfeReturnedImage value) Y_NOEXCEPT;
/** The set hook of MinMinutiaCount (fewer minutiae give status
 * yfeesTooFewMinutiae): stores a count of 0 to 255 on a finger extractor,
 * 0 to 65535 on a palm extractor. It is not checked against
 * MaxMinutiaCount.
 * @param[in,out] hObject the extractor; not NULL.
 * @param value the count.
 * @return 0, or -11 for a NULL hObject, -12 for a count outside the range
 *   of the extractor's kind (the stored value stays), -10 "The object is not of
 *   the expected type" for an hObject that is not an extractor. */
Y_API YResult YfeSetMinMinutiaCount(HYObject hObject, YInt32 value) Y_NOEXCEPT;
/** The set hook of MaxMinutiaCount (the minutiae kept per sub-record):
 * stores a count of 0 to 255 on a finger extractor, 0 to 65535 on a palm
 * extractor.
 * @param[in,out] hObject the extractor; not NULL.
 * @param value the count.
 * @return 0, or -11 for a NULL hObject, -12 for a count outside the range
 *   of the extractor's kind (the stored value stays), -10 "The object is not of
 *   the expected type" for an hObject that is not an extractor. */
Y_API YResult YfeSetMaxMinutiaCount(HYObject hObject, YInt32 value) Y_NOEXCEPT;
/** The set hook of MaxCoreCount (the cores kept): stores a count of 0 to
 * 15 on a finger extractor, 0 to 255 on a palm extractor.
 * @param[in,out] hObject the extractor; not NULL.
 * @param value the count.
 * @return 0, or -11 for a NULL hObject, -12 for a count outside the range
 *   of the extractor's kind (the stored value stays), -10 "The object is not of
 *   the expected type" for an hObject that is not an extractor. */
Y_API YResult YfeSetMaxCoreCount(HYObject hObject, YInt32 value) Y_NOEXCEPT;
/** The set hook of MaxDeltaCount (the deltas kept): stores a count of 0 to
 * 15 on a finger extractor, 0 to 255 on a palm extractor.
 * @param[in,out] hObject the extractor; not NULL.
 * @param value the count.
 * @return 0, or -11 for a NULL hObject, -12 for a count outside the range
 *   of the extractor's kind (the stored value stays), -10 "The object is not of
 *   the expected type" for an hObject that is not an extractor. */
Y_API YResult YfeSetMaxDeltaCount(HYObject hObject, YInt32 value) Y_NOEXCEPT;
/** The set hook of MaxDoubleCoreCount (the double cores kept): stores a
 * count of 0 to 15 on a finger extractor, 0 to 255 on a palm extractor.
 * @param[in,out] hObject the extractor; not NULL.
 * @param value the count.
 * @return 0, or -11 for a NULL hObject, -12 for a count outside the range
 *   of the extractor's kind (the stored value stays), -10 "The object is not of
 *   the expected type" for an hObject that is not an extractor. */
Y_API YResult YfeSetMaxDoubleCoreCount(HYObject hObject, YInt32 value) Y_NOEXCEPT;
/** The set hook of TemplateSize (the extra sub-records a record keeps): a
 * palm extractor stores yfetsSmall whatever the value unless its
 * EnableBlockedParams is set; any other stores the value. The parameter
 * functions have checked it against YfeTemplateSize before they call it;
 * called directly, it takes any value.
 * @param[in,out] hObject the extractor; not NULL.
 * @param value a YfeTemplateSize value.
 * @return 0, or -11 for a NULL hObject; a value forced to yfetsSmall is no
 *   failure, -10 "The object is not of the expected type" for an hObject that
 *   is not an extractor. */
Y_API YResult YfeSetTemplateSize(HYObject hObject, YfeTemplateSize value) Y_NOEXCEPT;
/** The set hook of UseQuality (the record quality rated by matching the
 * record against itself): a palm extractor stores 0 whatever the value
 * unless its EnableBlockedParams is set; any other stores the value.
 * @param[in,out] hObject the extractor; not NULL.
 * @param value non-zero to rate the record.
 * @return 0, or -11 for a NULL hObject; a value forced to 0 is no failure, -10
 *   "The object is not of the expected type" for an hObject that is not an
 *   extractor. */
Y_API YResult YfeSetUseQuality(HYObject hObject, YBoolean value) Y_NOEXCEPT;
/** The set hook of UseSubRecordQualities (each sub-record's quality rated
 * by matching the record against itself): a palm extractor stores 0
 * whatever the value unless its EnableBlockedParams is set; any other
 * stores the value.
 * @param[in,out] hObject the extractor; not NULL.
 * @param value non-zero to rate the sub-records.
 * @return 0, or -11 for a NULL hObject; a value forced to 0 is no failure, -10
 *   "The object is not of the expected type" for an hObject that is not an
 *   extractor. */
Y_API YResult YfeSetUseSubRecordQualities(HYObject hObject, YBoolean value) Y_NOEXCEPT;
/** The set hook of GeneralizationMinMinutiaCount (fewer minutiae in a
 * generalised record give status yfeesTooFewMinutiae): stores a count of
 * 0 to 255 on a finger extractor, 0 to 65535 on a palm extractor.
 * @param[in,out] hObject the extractor; not NULL.
 * @param value the count.
 * @return 0, or -11 for a NULL hObject, -12 for a count outside the range
 *   of the extractor's kind (the stored value stays), -10 "The object is not of
 *   the expected type" for an hObject that is not an extractor. */
Y_API YResult YfeSetGeneralizationMinMinutiaCount(HYObject hObject, YInt32 value) Y_NOEXCEPT;

/* ---- Extraction ------------------------------------------------------------------- */

/** Extracts a new record of minutiae, singular points and ridge counts from
 * a fingerprint or palm print image, and tells how the extraction ended.
 * A finger extractor needs a finger position (or yfpUnknown), a palm
 * extractor a palm position. With ReturnedImage at its default the
 * processed (binarised) image is written back into hImage.
 * @param[in] hExtractor the extractor; not NULL. It must not extract on
 *   another thread at the same time.
 * @param[in,out] hImage the image: 8-bit grayscale (convert another with
 *   YImageToGrayscale) with the full range 0..255 as its minimum and
 *   maximum value, sides of at most 65535 pixels and true resolutions of
 *   50 to 5000 pixels per inch; not NULL.
 * @param position the finger or palm position of the print, stored in the
 *   record.
 * @param impressionType a finger or palm impression type that suits
 *   position, stored in the record.
 * @param[out] pExtractionStatus receives yfeesTemplateCreated,
 *   yfeesTooFewMinutiae or yfeesQualityCheckFailed; not NULL.
 * @param[out] phRecord receives the new record (one reference, released
 *   with YObjectUnref) with status yfeesTemplateCreated, NULL with any other
 *   status and after a failure; not NULL.
 * @return 0 for every status, or a failure: -11 for a NULL hExtractor,
 *   hImage, pExtractionStatus or phRecord; -10 for an impression type that
 *   is neither a finger nor a palm one, a position that is neither a single
 *   finger nor a palm, a position that does not suit the impression type or
 *   the extractor's kind, an image that is not 8-bit grayscale, has another
 *   minimum or maximum value, a resolution given as an aspect ratio, a side
 *   over 65535, a resolution below 50 (or not a number) or above 5000, or a
 *   processing window over 65535 pixels a side; -12 when
 *   ProcHorzResolution or ProcVertResolution is below 2 or
 *   Params.FilteringNecessaryIterations plus
 *   Params.FilteringAdditionalIterations is over 7; -4 when memory runs
 *   out, -10 "The object is not of the expected type" for an hExtractor that is
 *   not an extractor or an hImage that is not an image. */
Y_API YResult YfeExtract(HYFExtractor hExtractor, HYObject hImage, YFPosition position,
                         YFImpressionType impressionType, YfeExtractionStatus* pExtractionStatus,
                         HYFRecord* phRecord) Y_NOEXCEPT;
/** Runs the image stages again over an existing record made by an extractor
 * of this kind: the record keeps its minutiae and singular points and gets
 * fresh per-minutia attributes from the image; its extra sub-records are
 * dropped and its qualities become 255. No status is reported.
 * @param[in] hExtractor the extractor; not NULL.
 * @param[in,out] hImage the image, with the same demands as for YfeExtract;
 *   not NULL.
 * @param[in,out] hRecord the record to update, made by YfeExtract; not
 *   NULL. After a failure it may be left partly updated.
 * @return 0, or -11 for a NULL hExtractor, hImage or hRecord; -10 for a
 *   record of the other kind (palm against finger), a record no extractor
 *   made (its CBEFF product type is not 0x100) or an image YfeExtract
 *   refuses; -12 for the parameters YfeExtract refuses; -4 when memory
 *   runs out, -10 "The object is not of the expected type" for an hExtractor
 *   that is not an extractor or an hImage that is not an image or an hRecord
 *   that is not a finger or palm record. */
Y_API YResult YfeExtractToRecord(HYFExtractor hExtractor, HYObject hImage, HYFRecord hRecord) Y_NOEXCEPT;

/** Turns 3 to 10 records of one finger (or palm) into one generalised
 * record: the records are matched against each other, the best-ranked one
 * becomes the base and, with GeneralizationBestTemplateCount over 1, the
 * minutiae the best records share are merged into it. The input records
 * are not changed.
 * @param[in] hExtractor the extractor, whose Generalization* parameters
 *   apply; not NULL.
 * @param recordCount the number of records, 3 to 10.
 * @param[in] arhRecords the records, recordCount of them, each not NULL and
 *   of the extractor's kind; the array not NULL.
 * @param[out] pExtractionStatus receives yfeesTemplateCreated,
 *   yfeesTooFewMinutiae (the result holds fewer than
 *   GeneralizationMinMinutiaCount minutiae) or yfeesMatchingFailed (two
 *   records scored below GeneralizationThreshold); not NULL.
 * @param[out] pBaseTemplateIndex receives the index in arhRecords of the
 *   base record with yfeesTemplateCreated, -1 otherwise; not NULL.
 * @param[out] phRecord receives the generalised record (one reference,
 *   released with YObjectUnref) with yfeesTemplateCreated, NULL otherwise
 *   and after a failure; not NULL.
 * @return 0 for every status, or a failure: -11 for a NULL hExtractor,
 *   arhRecords (its message names arHRecords), phRecord, pBaseTemplateIndex
 *   or pExtractionStatus, or a NULL element of arhRecords; -12 for a
 *   recordCount outside 3..10; -10 for a record of the other kind (palm
 *   against finger); -4 when memory runs out; the matcher's and the record
 *   functions' codes as they come, -10 "The object is not of the expected type"
 *   for an hExtractor that is not an extractor. */
Y_API YResult YfeGeneralize(HYFExtractor hExtractor, YInt32 recordCount, const HYFRecord* arhRecords,
                            YfeExtractionStatus* pExtractionStatus, YInt32* pBaseTemplateIndex,
                            HYFRecord* phRecord) Y_NOEXCEPT;

/* ---- Records derived from an extracted record --------------------------------------- */

/** Makes a finger record of the minutiae that the light (half-resolution)
 * pass of an extraction found, from a large record (TemplateSize
 * yfetsLarge). The new record carries the source's header values, singular
 * points and block orientations, and CBEFF product type 0x200.
 * @param[in] hRecord the source record, made by YfeExtract with all its
 *   extra sub-records; not NULL. A palm record gives a finger record too.
 * @param skipInverted non-zero to leave out the inverted minutiae (the new
 *   record then keeps no extra sub-record), 0 to keep them in its Inverted
 *   sub-record.
 * @param keepRidgeCounts non-zero to keep the source's ridge-counts kind and
 *   neighbour tables, 0 for empty neighbour entries.
 * @param[out] phLightRecord receives the new record (one reference, released
 *   with YObjectUnref); not NULL. NULL after a failure past the checks.
 * @return 0, or -11 for a NULL hRecord or phLightRecord; -10 for a record
 *   no extractor made (CBEFF product type not 0x100, a light record
 *   included) or one that is not large (checked before phLightRecord); -4
 *   when memory runs out, -10 "The object is not of the expected type" for an
 *   hRecord that is not a finger or palm record. */
Y_API YResult YfeCreateLightRecord(HYFRecord hRecord, YBoolean skipInverted, YBoolean keepRidgeCounts,
                                   HYFRecord* phLightRecord) Y_NOEXCEPT;
/** Makes a finger record with the header values, the main minutiae and
 * their neighbour table, the singular points and the block orientations of
 * any record, and no extra sub-records.
 * @param[in] hRecord the source record; not NULL.
 * @param[out] phSmallRecord receives the new record (one reference, released
 *   with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hRecord or phSmallRecord, -4 when memory runs
 *   out, -10 "The object is not of the expected type" for an hRecord that is
 *   not a finger or palm record. */
Y_API YResult YfeCreateSmallRecord(HYFRecord hRecord, HYFRecord* phSmallRecord) Y_NOEXCEPT;
/** Tells whether a record keeps no extra sub-records (its sub-record mask
 * is 0), as a record extracted with TemplateSize yfetsSmall does.
 * @param[in] hRecord the record; not NULL.
 * @param[out] pValue receives 1 for a small record, 0 otherwise; not NULL.
 * @return 0, or -11 for a NULL hRecord or pValue, -10 "The object is not of the
 *   expected type" for an hRecord that is not a finger or palm record. */
Y_API YResult YfeIsSmallRecord(HYFRecord hRecord, YBoolean* pValue) Y_NOEXCEPT;

/** @} */

#endif /* Y_BIOMETRICS_EXTRACTOR_H */
