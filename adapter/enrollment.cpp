// Enrollment: several captures of one finger become one stored template.
// The first usable sample is the enrollment's reference; every later one
// must match it.  Each accepted sample is kept as a compact template, and
// the commit merges them, writes the merged template in the finger record
// form, scrambles it and adds it to the service's database.
//
// The reference and the samples are a user's minutiae: they are wiped and
// released as soon as the enrollment is over (a successful commit, a
// discard, a new enrollment, ClearContext or Detach).  A commit whose
// AddRecord fails keeps them, so that the service can commit again.
#include "adapter/adapter_private.h"
#include "adapter/compact_template.h"

#include "biometrics/matcher.h"
#include "biometrics/records.h"
#include "biometrics/records/record_sets.h"
#include "core/types.h"
#include "platform/platform.h"

#include <cstring>

namespace yadapter {
namespace {

constexpr uint32_t kDatabaseSlotLimit = 100;
constexpr int32_t kSamplesToComplete = 2;  // two matching samples complete an enrollment
constexpr int32_t kFeatureSets = 6;        // the main set and the derived sets of a feature record

YList* SampleList(EngineContext* pContext) { return static_cast<YList*>(pContext->EnrollmentSamples); }

// Overwrites a feature record's minutiae, in every set, and its singular
// points before the record is released.
void WipeAndReleaseRecord(void* hRecordRaw) {
  auto hRecord = static_cast<HYFRecord>(hRecordRaw);
  if (hRecord == nullptr) return;
  const YFMinutia blank{};
  for (YInt32 k = 0; k < kFeatureSets; ++k) {
    HYFSubRecord hSet = nullptr;
    if (Y_FAILED(YFRecordGetSubRecordRaw(hRecord, k, &hSet)) || hSet == nullptr) continue;
    YInt32 n = 0;
    if (Y_SUCCEEDED(YFSubRecordGetMinutiaCount(hSet, &n)))
      for (YInt32 i = 0; i < n; ++i) YFSubRecordSetMinutia(hSet, i, &blank);
    YFSubRecordClear(hSet);
  }
  YFRecordClearCores(hRecord);
  YFRecordClearDeltas(hRecord);
  YFRecordClearDoubleCores(hRecord);
  YObjectUnref(hRecord);
}

void ReleaseReference(EngineContext* pContext) {
  WipeAndReleaseRecord(pContext->EnrollmentReference);
  pContext->EnrollmentReference = nullptr;
}

// Frees every sample template (CompactTemplateFree wipes the minutiae) and
// the list itself.
void ReleaseSamples(EngineContext* pContext) {
  YList* pList = SampleList(pContext);
  if (pList == nullptr) return;
  YInt32 count = 0;
  if (Y_FAILED(YListGetCount(pList, &count))) count = 0;
  for (YInt32 i = 0; i < count; ++i) {
    CompactTemplate* pTemplate = nullptr;
    if (Y_SUCCEEDED(YListGet(pList, i, nullptr, &pTemplate, sizeof pTemplate))) CompactTemplateFree(pTemplate);
  }
  YListDispose(pList);
  AdapterHeapFree(pList);
  pContext->EnrollmentSamples = nullptr;
}

// Reads a sample's stored form into a compact template and appends it to
// the samples: S_OK, WINBIO_E_BAD_CAPTURE with reject detail 7 for a form
// the toolkit cannot read, or E_OUTOFMEMORY.
YHResult AppendSample(EngineContext* pContext, const uint8_t* pForm, size_t formSize, uint32_t* pRejectDetail) {
  CompactTemplate* pTemplate = nullptr;
  if (CompactTemplateReadYfr(pForm, formSize, &pTemplate) != 0 || pTemplate == nullptr) {
    *pRejectDetail = WINBIO_FP_POOR_QUALITY;
    return WINBIO_E_BAD_CAPTURE;
  }
  if (Y_FAILED(YListAdd(SampleList(pContext), nullptr, &pTemplate, sizeof pTemplate))) {
    CompactTemplateFree(pTemplate);
    return Y_HR_E_OUTOFMEMORY;
  }
  return Y_HR_S_OK;
}

// The first sample: its compact template is the first of the samples and
// its feature record the reference.
YHResult TakeFirstSample(EngineContext* pContext, const uint8_t* pForm, size_t formSize, uint32_t* pRejectDetail) {
  HYFRecord hRecord = nullptr;
  if (Y_FAILED(YFRecordCreateFromMemory(pForm, formSize, 0, nullptr, &hRecord))) {
    *pRejectDetail = WINBIO_FP_POOR_QUALITY;
    return WINBIO_E_BAD_CAPTURE;
  }
  YHResult result = AppendSample(pContext, pForm, formSize, pRejectDetail);
  if (result != Y_HR_S_OK) {
    WipeAndReleaseRecord(hRecord);
    return result;
  }
  ReleaseReference(pContext);
  pContext->EnrollmentReference = hRecord;
  pContext->EnrollmentState = 2;
  pContext->EnrollmentSampleCount = 1;
  return WINBIO_I_MORE_DATA;
}

// Whether a later sample matches the reference with the library's matcher:
// S_OK, or the failure (WINBIO_E_BAD_CAPTURE with the reject detail set for a
// sample that does not match).
YHResult MatchReference(EngineContext* pContext, HYObject hForm, uint32_t* pRejectDetail) {
  ycore::Ref<HYMatcher> matcher;
  if (Y_FAILED(YMCreate(matcher.out()))) return Y_HR_E_FAIL;
  StoredFormHolder reference;
  if (Y_FAILED(YObjectSaveToBuffer(static_cast<HYObject>(pContext->EnrollmentReference), 0, reference.out())))
    return Y_HR_E_POINTER;
  ycore::Ref<HYMatchingDetails> details;
  YInt32 score = 0;
  if (Y_FAILED(YMVerifyExFromBuffer(matcher.get(), reference.get(), hForm, details.out(), &score)))
    return WINBIO_E_BAD_CAPTURE;
  if (score < 1) {
    *pRejectDetail = WINBIO_FP_POOR_QUALITY;
    return WINBIO_E_BAD_CAPTURE;
  }
  return Y_HR_S_OK;
}

// A later sample: it must match the reference, then it joins the samples.
YHResult TakeLaterSample(EngineContext* pContext, HYObject hForm, const uint8_t* pForm, size_t formSize,
                         uint32_t* pRejectDetail) {
  YHResult result = MatchReference(pContext, hForm, pRejectDetail);
  if (result != Y_HR_S_OK) return result;
  result = AppendSample(pContext, pForm, formSize, pRejectDetail);
  if (result != Y_HR_S_OK) return result;
  pContext->EnrollmentSampleCount += 1;
  return pContext->EnrollmentSampleCount < kSamplesToComplete ? WINBIO_I_MORE_DATA : Y_HR_S_OK;
}

// A toolkit failure of the commit (merge or writer): E_OUTOFMEMORY for a
// lack of memory, E_FAIL for anything else.
// The merge's template, freed when its holder goes.
using MergedTemplate = ycore::Holder<CompactTemplate*, CompactTemplateFree>;

YHResult CommitFailure(int32_t code) { return code == kCompactOutOfMemory ? Y_HR_E_OUTOFMEMORY : Y_HR_E_FAIL; }

// The merged template in the stored form: the finger record written into a
// new buffer and scrambled.  S_OK with *phBuffer, or the failure.  A merge
// that keeps no minutia gives a template of no minutia and no image, whose
// record no reader takes: it fails as a failing merge does, and nothing is
// stored.
YHResult StoredTemplateOf(PWINBIO_PIPELINE pPipeline, CompactTemplate** ppSamples, int32_t count,
                          HYObject* phBuffer) {
  *phBuffer = nullptr;
  int32_t threshold = 0;
  TemplateMergeDefaultThreshold(&threshold);
  MergedTemplate merged;
  int32_t code = TemplateMerge(ppSamples, count, &threshold, merged.out());
  if (code != 0 || merged.get() == nullptr) return CommitFailure(code != 0 ? code : kCompactInternal);
  if (merged.get()->mainCount == 0) return CommitFailure(kCompactInternal);
  size_t size = 0;
  code = CompactTemplateGetYfrSize(merged.get(), &size);
  if (code != 0) return CommitFailure(code);
  StoredFormHolder buffer;
  void* pBytes = nullptr;
  if (Y_FAILED(YBufferCreate(size, buffer.out())) || Y_FAILED(YBufferGetPtr(buffer.get(), &pBytes)) ||
      pBytes == nullptr)
    return Y_HR_E_OUTOFMEMORY;
  code = CompactTemplateWriteYfr(merged.get(), static_cast<uint8_t*>(pBytes), &size);
  if (code != 0) return CommitFailure(code);
  YServiceGuid guid{};
  YHResult result = EngineQueryVendorFormat(pPipeline, &guid);
  if (result != Y_HR_S_OK) return result;
  // Without the template key nothing is stored (the holder wipes the
  // template as it goes).
  if (!StoredTemplateScramble(static_cast<uint8_t*>(pBytes), size, guid)) return Y_HR_E_FAIL;
  *phBuffer = buffer.release();
  return Y_HR_S_OK;
}

}  // namespace

void EngineWipeHeldSample(EngineContext* pContext) {
  EngineForgetSampleFeatures(pContext);
  if (pContext->RecordHeader != nullptr) YPlatformSecureZero(pContext->RecordHeader, sizeof *pContext->RecordHeader);
  size_t n = pContext->SampleBufferSize < kWideFrameBytes ? pContext->SampleBufferSize : kWideFrameBytes;
  if (pContext->SampleBuffer != nullptr) YPlatformSecureZero(pContext->SampleBuffer, n);
}

void EnrollmentRelease(EngineContext* pContext) {
  if (pContext == nullptr) return;
  ReleaseSamples(pContext);
  ReleaseReference(pContext);
}

YHResult EngineAdapterCreateEnrollment(PWINBIO_PIPELINE pPipeline) {
  if (pPipeline == nullptr) return Y_HR_E_POINTER;
  auto* pContext = static_cast<EngineContext*>(pPipeline->EngineContext);
  if (pContext == nullptr) return WINBIO_E_INVALID_DEVICE_STATE;
  // An unfinished enrollment ends here, its reference with it.
  EnrollmentRelease(pContext);
  pContext->EnrollmentState = 0;
  pContext->EnrollmentSampleCount = 0;
  auto* pList = static_cast<YList*>(AdapterHeapAlloc(sizeof(YList)));
  if (pList == nullptr) return Y_HR_E_OUTOFMEMORY;
  if (Y_FAILED(YListInit(pList, sizeof(CompactTemplate*), nullptr))) {
    AdapterHeapFree(pList);
    return Y_HR_E_OUTOFMEMORY;
  }
  pContext->EnrollmentSamples = pList;
  pContext->EnrollmentState = 1;
  return Y_HR_S_OK;
}

YHResult EngineAdapterUpdateEnrollment(PWINBIO_PIPELINE pPipeline, uint32_t* pRejectDetail) {
  if (pPipeline == nullptr || pRejectDetail == nullptr) return Y_HR_E_POINTER;
  auto* pContext = static_cast<EngineContext*>(pPipeline->EngineContext);
  // Without a context nothing was collected: S_OK would tell the service
  // that the enrollment is complete.
  if (pContext == nullptr || pContext->EnrollmentState == 0 || SampleList(pContext) == nullptr)
    return WINBIO_E_INVALID_DEVICE_STATE;
  void* hForm = nullptr;
  bool owned = false;
  SampleExtraction outcome = EngineSampleFeatures(pContext, &hForm, &owned);
  switch (outcome) {
    case SampleExtraction::ImageFailed: return Y_HR_E_POINTER;
    case SampleExtraction::ExtractorFailed: return Y_HR_E_FAIL;
    case SampleExtraction::ExtractionFailed: return WINBIO_E_BAD_CAPTURE;
    case SampleExtraction::Unusable: *pRejectDetail = WINBIO_FP_POOR_QUALITY; return WINBIO_E_BAD_CAPTURE;
    case SampleExtraction::Usable: break;
  }
  auto hBuffer = static_cast<HYObject>(hForm);
  void* pData = nullptr;
  YSizeType size = 0;
  YHResult result = Y_HR_E_POINTER;
  if (Y_SUCCEEDED(YBufferGetPtr(hBuffer, &pData)) && Y_SUCCEEDED(YBufferGetSize(hBuffer, &size)) && pData != nullptr) {
    const auto* pForm = static_cast<const uint8_t*>(pData);
    if (pContext->EnrollmentState == 1)
      result = TakeFirstSample(pContext, pForm, size, pRejectDetail);
    else if (pContext->EnrollmentReference != nullptr)
      result = TakeLaterSample(pContext, hBuffer, pForm, size, pRejectDetail);
    else
      result = WINBIO_E_INVALID_DEVICE_STATE;
  }
  EngineSampleFeaturesDone(hForm, owned);
  return result;
}

YHResult EngineAdapterGetEnrollmentStatus(PWINBIO_PIPELINE pPipeline, uint32_t* pRejectDetail) {
  if (pPipeline == nullptr || pRejectDetail == nullptr || pPipeline->EngineContext == nullptr)
    return Y_HR_E_POINTER;
  auto* pContext = static_cast<EngineContext*>(pPipeline->EngineContext);
  switch (pContext->EnrollmentState) {
    case 0: return WINBIO_E_INVALID_DEVICE_STATE;
    case 1: return WINBIO_I_MORE_DATA;
    default: break;
  }
  if (pContext->LastExtractionStatus != kExtractionTemplateCreated) {
    *pRejectDetail = WINBIO_FP_POOR_QUALITY;
    return WINBIO_E_BAD_CAPTURE;
  }
  // Complete only once a second sample has matched the first.
  return pContext->EnrollmentSampleCount < kSamplesToComplete ? WINBIO_I_MORE_DATA : Y_HR_S_OK;
}

YHResult EngineAdapterGetEnrollmentHash(PWINBIO_PIPELINE pPipeline, uint8_t** ppHash, size_t* pHashSize) {
  if (pPipeline == nullptr || ppHash == nullptr || pHashSize == nullptr) return Y_HR_E_POINTER;
  return Y_HR_E_NOTIMPL;
}

YHResult EngineAdapterCommitEnrollment(PWINBIO_PIPELINE pPipeline, WINBIO_IDENTITY* pIdentity, uint8_t subFactor,
                                       uint8_t* pPayloadBlob, size_t payloadBlobSize) {
  if (pPipeline == nullptr || pIdentity == nullptr) return Y_HR_E_POINTER;
  if ((pPayloadBlob != nullptr) != (payloadBlobSize != 0)) return Y_HR_E_INVALIDARG;
  auto* pContext = static_cast<EngineContext*>(pPipeline->EngineContext);
  if (pContext == nullptr || pContext->EnrollmentReference == nullptr) return WINBIO_E_INVALID_DEVICE_STATE;
  size_t available = 0, total = 0;
  YHResult result = StorageInterfaceGetDatabaseSize(pPipeline, &available, &total);
  if (result != Y_HR_S_OK) return result;
  if (total >= kDatabaseSlotLimit) return WINBIO_E_DATABASE_FULL;
  // The list, not the sample count, says what there is to merge: after a
  // failed AddRecord the count is 0 while the samples wait for a retry.
  if (SampleList(pContext) == nullptr) return WINBIO_E_INVALID_DEVICE_STATE;
  void* pArray = nullptr;
  YInt32 count = 0;
  if (Y_FAILED(YListToArray(SampleList(pContext), sizeof(CompactTemplate*), nullptr, &pArray, &count)))
    return Y_HR_E_OUTOFMEMORY;
  if (count < kSamplesToComplete) {
    YMemoryFree(pArray);
    return WINBIO_E_INVALID_DEVICE_STATE;
  }
  HYObject hStored = nullptr;
  result = StoredTemplateOf(pPipeline, static_cast<CompactTemplate**>(pArray), count, &hStored);
  YMemoryFree(pArray);
  if (result != Y_HR_S_OK) return result;
  void* pBytes = nullptr;
  YSizeType size = 0;
  YBufferGetPtr(hStored, &pBytes);
  YBufferGetSize(hStored, &size);
  // The payload is only checked for consistency: the stored record carries none.
  WINBIO_STORAGE_RECORD record{};
  record.Identity = pIdentity;
  record.SubFactor = subFactor;
  record.TemplateBlob = static_cast<uint8_t*>(pBytes);
  record.TemplateBlobSize = size;
  result = StorageInterfaceAddRecord(pPipeline, &record);
  pContext->EnrollmentState = 0;
  pContext->EnrollmentSampleCount = 0;
  ReleaseStoredForm(hStored);
  if (result == Y_HR_S_OK) {
    EngineWipeHeldSample(pContext);
    EnrollmentRelease(pContext);
  }
  return result;
}

YHResult EngineAdapterDiscardEnrollment(PWINBIO_PIPELINE pPipeline) {
  if (pPipeline == nullptr) return Y_HR_E_POINTER;
  auto* pContext = static_cast<EngineContext*>(pPipeline->EngineContext);
  if (pContext == nullptr) return Y_HR_S_OK;
  EnrollmentRelease(pContext);
  pContext->EnrollmentState = 0;
  pContext->EnrollmentSampleCount = 0;
  return Y_HR_S_OK;
}

}  // namespace yadapter
