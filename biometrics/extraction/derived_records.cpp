// Records derived from an extracted record without extracting again: the
// light record, whose minutiae are the light pass's, the small record, which
// keeps the main set alone, the test for a small record, and the extra
// sub-records a template size keeps.
#include "biometrics/extraction/extraction_private.h"

namespace {

// The CBEFF product types of a record from the extraction driver and of a
// light record made here.
constexpr YUInt16 kExtractedProductType = 0x100;
constexpr YUInt16 kLightProductType = 0x200;
// The extra sub-records a record of a template size keeps.
YUInt32 SubRecordMaskFor(YfeTemplateSize size) noexcept {
  switch (size) {
    case yfetsSmall:
      return 0;
    case yfetsSmallMedium:
      return yfsrtInverted;
    case yfetsLargeMedium:
      return yfsrtInverted | yfsrtNotFiltered | yfsrtNotFilteredInverted;
    default:
      return yfsrtInverted | yfsrtNotFiltered | yfsrtNotFilteredInverted | yfsrtLight | yfsrtLightInverted;
  }
}

// The sub-record mask of a large record: all five extra sets.
constexpr YFSubRecordTypes kLargeSubRecordTypes = yfsrtNotFilteredAndLightWithInverted;

// A new finger record of the source's size and resolutions, with the
// header fields every derived record copies.  A derived record is always a
// finger record: a palm source's position becomes Unknown and a palm
// impression type the finger default, so that the record's kind, which its
// position decides, stays finger.
YResult CreateDerived(const YFRecord_* pSource, ycore::Ref<HYObject>* pRecord) noexcept {
  Y_CHECK(YFRecordCreate(Y_FALSE, pSource->width, pSource->height, pSource->horzResolution, pSource->vertResolution,
                         0, pRecord->out()));
  if (pRecord->get() == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  YFRecord_* p = YFRecordOfUnchecked(pRecord->get());
  if (YFPositionIsNonPalm(pSource->position)) p->position = pSource->position;
  if (YFImpressionTypeIsFinger(pSource->impressionType)) p->impressionType = pSource->impressionType;
  p->patternClass = pSource->patternClass;
  p->quality = pSource->quality;
  p->g = pSource->g;
  p->minutiaFormat = pSource->minutiaFormat;
  return Y_OK;
}

// Set k of the new record from set sourceK of the source: the quality byte,
// the minutiae and either the source's neighbour entries or as many empty
// ones.  The new record keeps plain neighbour indexes.
YResult CopySet(HYFRecord hRecord, YInt32 k, HYFRecord hSource, YInt32 sourceK, bool keepEntries) noexcept {
  HYFSubRecord hSet = nullptr, hSourceSet = nullptr;
  Y_CHECK(YFRecordGetSubRecordRaw(hRecord, k, &hSet));
  Y_CHECK(YFRecordGetSubRecordRaw(hSource, sourceK, &hSourceSet));
  Y_CHECK(YFSubRecordUpdate(hSourceSet));
  Y_CHECK(YFSubRecordUpdate(hSet));
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSet);
  const YFSubRecord_* pSource = YFSubRecordOfUnchecked(hSourceSet);
  pSet->quality = pSource->quality;
  Y_CHECK(YListAddList(&pSet->minutiae, &pSource->minutiae));
  if (keepEntries) {
    Y_CHECK(YListAddList(&pSet->neighbors, &pSource->neighbors));
    return YFSubRecordStripNeighborDistances(pSet);
  }
  for (YInt32 i = 0; i < pSource->neighbors.count; ++i) {
    Y_CHECK(YListAdd(&pSet->neighbors, nullptr, &kYFEmptyNeighborEntry, sizeof kYFEmptyNeighborEntry));
  }
  return Y_OK;
}

// The singular points and the block orientations of the source.
YResult CopySingularPoints(HYFRecord hRecord, const YFRecord_* pSource) noexcept {
  YFRecord_* p = YFRecordOfUnchecked(hRecord);
  Y_CHECK(YListAddList(&p->cores, &pSource->cores));
  Y_CHECK(YListAddList(&p->deltas, &pSource->deltas));
  Y_CHECK(YListAddList(&p->doubleCores, &pSource->doubleCores));
  return YFRecordSetBlockOrientations(hRecord, pSource->boWidth, pSource->boHeight, pSource->blockOrientations,
                                      pSource->boWidth * pSource->boHeight);
}

}  // namespace

YFSubRecordTypes YFExtractSubRecordMask(YfeTemplateSize templateSize) noexcept {
  return static_cast<YFSubRecordTypes>(SubRecordMaskFor(templateSize));
}

extern "C" YResult YfeCreateLightRecord(HYFRecord hRecord, YBoolean skipInverted, YBoolean keepRidgeCounts,
                                        HYFRecord* phLightRecord) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  const YFRecord_* pSource = YFRecordOfUnchecked(hRecord);
  if (pSource->cbeffProductType != kExtractedProductType) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified hRecord is not generated with non-light extractor", nullptr);
  }
  if (pSource->subRecordTypes != kLargeSubRecordTypes) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified hRecord is not large", nullptr);
  }
  Y_CHECK_ARG_NULL(phLightRecord);
  *phLightRecord = nullptr;
  ycore::Ref<HYObject> light;
  Y_CHECK(CreateDerived(pSource, &light));
  YFRecord_* p = YFRecordOfUnchecked(light.get());
  p->cbeffProductType = kLightProductType;
  p->subRecordTypes = skipInverted ? yfsrtNone : yfsrtInverted;
  if (keepRidgeCounts) Y_CHECK(YFRecordSetRidgeCountsType(light.get(), pSource->ridgeCountsType));
  const bool keep = keepRidgeCounts != 0;
  Y_CHECK(CopySet(light.get(), kYFSubRecordMain, hRecord, kYFSubRecordLight, keep));
  if (!skipInverted) Y_CHECK(CopySet(light.get(), kYFSubRecordInverted, hRecord, kYFSubRecordLightInverted, keep));
  Y_CHECK(CopySingularPoints(light.get(), pSource));
  *phLightRecord = light.release();
  return Y_OK;
}

extern "C" YResult YfeCreateSmallRecord(HYFRecord hRecord, HYFRecord* phSmallRecord) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  Y_CHECK_ARG_NULL(phSmallRecord);
  *phSmallRecord = nullptr;
  const YFRecord_* pSource = YFRecordOfUnchecked(hRecord);
  ycore::Ref<HYObject> smallRecord;
  Y_CHECK(CreateDerived(pSource, &smallRecord));
  YFRecord_* p = YFRecordOfUnchecked(smallRecord.get());
  p->subRecordTypes = yfsrtNone;
  p->cbeffProductType = pSource->cbeffProductType;
  Y_CHECK(YFRecordSetRidgeCountsType(smallRecord.get(), pSource->ridgeCountsType));
  Y_CHECK(CopySet(smallRecord.get(), kYFSubRecordMain, hRecord, kYFSubRecordMain, true));
  Y_CHECK(CopySingularPoints(smallRecord.get(), pSource));
  *phSmallRecord = smallRecord.release();
  return Y_OK;
}

extern "C" YResult YfeIsSmallRecord(HYFRecord hRecord, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = YFRecordOfUnchecked(hRecord)->subRecordTypes == yfsrtNone ? Y_TRUE : Y_FALSE;
  return Y_OK;
}
