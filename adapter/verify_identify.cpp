// Verification, identification and the duplicate check against the stored
// templates.  Each stored template is copied, unscrambled in the copy,
// wrapped and matched; the storage adapter's memory is never written, so a
// storage that hands out its own cache keeps its bytes.
#include "adapter/adapter_private.h"

#include "biometrics/matcher.h"
#include "core/types.h"
#include "platform/platform.h"

#include <cstdlib>
#include <cstring>

namespace yadapter {
namespace {

// One identification of the matcher over stored templates.
struct Identification {
  HYMatcher hMatcher = nullptr;
  void* hDetails = nullptr;
  bool started = false;
  ~Identification() {
    if (started) EngineFeatures().identifyEnd(hMatcher);
    if (hDetails != nullptr) YObjectUnref(static_cast<HYObject>(hDetails));
    if (hMatcher != nullptr) YObjectUnref(hMatcher);
  }
};

// YMCreate, then the start of the identification with a stored form:
// S_OK, E_FAIL (no matcher) or WINBIO_E_BAD_CAPTURE.
YHResult StartIdentification(Identification* pIdentification, void* hProbe) {
  if (Y_FAILED(YMCreate(&pIdentification->hMatcher))) {
    pIdentification->hMatcher = nullptr;
    return Y_HR_E_FAIL;
  }
  if (Y_FAILED(EngineFeatures().identifyStart(pIdentification->hMatcher, hProbe, &pIdentification->hDetails))) {
    pIdentification->hDetails = nullptr;
    return WINBIO_E_BAD_CAPTURE;
  }
  pIdentification->started = true;
  return Y_HR_S_OK;
}

// Compares one stored record: S_OK with *pMatch set,
// WINBIO_E_DATABASE_CORRUPTED for a blob that cannot be wrapped, or E_FAIL
// when the template key cannot be loaded.
YHResult CompareWithRecord(Identification* pIdentification, const YServiceGuid& guid,
                           const WINBIO_STORAGE_RECORD& record, bool* pMatch) {
  *pMatch = false;
  size_t size = record.TemplateBlobSize;
  if (record.TemplateBlob == nullptr && size != 0) return WINBIO_E_DATABASE_CORRUPTED;
  auto* copy = static_cast<uint8_t*>(std::malloc(size > 0 ? size : 1));
  if (copy == nullptr) return WINBIO_E_DATABASE_CORRUPTED;
  if (size > 0) std::memcpy(copy, record.TemplateBlob, size);
  HYObject hBuffer = nullptr;
  YHResult result = Y_HR_S_OK;
  if (!StoredTemplateScramble(copy, size, guid)) {
    result = Y_HR_E_FAIL;  // no template key: nothing is compared
  } else if (Y_FAILED(YBufferCreateFromPtr(copy, size, 0, &hBuffer))) {
    result = WINBIO_E_DATABASE_CORRUPTED;
  } else {
    int32_t score = 0;
    if (Y_FAILED(EngineFeatures().identifyNext(pIdentification->hMatcher, hBuffer, pIdentification->hDetails, &score)))
      score = 0;
    *pMatch = score >= 1;
    YObjectUnref(hBuffer);
  }
  YPlatformSecureZero(copy, size);
  std::free(copy);
  return result;
}

// Scans the records of a content query from the first: S_OK with *pFound
// and the matching record, or the storage's failure.
YHResult ScanForMatch(PWINBIO_PIPELINE pPipeline, Identification* pIdentification, const YServiceGuid& guid,
                      size_t count, WINBIO_STORAGE_RECORD* pFoundRecord, bool* pFound) {
  *pFound = false;
  for (size_t i = 0; i < count; ++i) {
    WINBIO_STORAGE_RECORD record{};
    YHResult result = StorageInterfaceGetCurrentRecord(pPipeline, &record);
    if (result != Y_HR_S_OK) return result;
    if (!IsAntiReplayIdentity(record.Identity)) {
      bool match = false;
      result = CompareWithRecord(pIdentification, guid, record, &match);
      if (result != Y_HR_S_OK) return result;
      if (match) {
        *pFoundRecord = record;
        *pFound = true;
        return Y_HR_S_OK;
      }
    }
    result = StorageInterfaceNextRecord(pPipeline);
    if (result == WINBIO_E_DATABASE_NO_MORE_RECORDS) return Y_HR_S_OK;
    if (result != Y_HR_S_OK) return result;
  }
  return Y_HR_S_OK;
}

// Queries every stored record and scans them for the probe's first match:
// S_OK with *pCount (0: nothing is stored, nothing scanned) and *pFound with
// its record, or the failure of the storage or of the identification's start
// (WINBIO_E_BAD_CAPTURE, which sets *pRejectDetail when one is given).
YHResult FindAmongStored(PWINBIO_PIPELINE pPipeline, void* hProbe, size_t* pCount, WINBIO_STORAGE_RECORD* pFoundRecord,
                         bool* pFound, uint32_t* pRejectDetail) {
  *pCount = 0;
  *pFound = false;
  YHResult result = StorageInterfaceQueryByContent(pPipeline, WINBIO_SUBTYPE_ANY, nullptr, 0);
  if (result != Y_HR_S_OK) return result;
  result = StorageInterfaceGetRecordCount(pPipeline, pCount);
  if (result != Y_HR_S_OK || *pCount == 0) return result;
  result = StorageInterfaceFirstRecord(pPipeline);
  if (result != Y_HR_S_OK) return result;
  YServiceGuid guid{};
  result = EngineQueryVendorFormat(pPipeline, &guid);
  if (result != Y_HR_S_OK) return result;
  Identification identification;
  result = StartIdentification(&identification, hProbe);
  if (result == WINBIO_E_BAD_CAPTURE && pRejectDetail != nullptr) *pRejectDetail = WINBIO_FP_POOR_QUALITY;
  if (result != Y_HR_S_OK) return result;
  return ScanForMatch(pPipeline, &identification, guid, *pCount, pFoundRecord, pFound);
}

}  // namespace

YHResult EngineAdapterVerifyFeatureSet(PWINBIO_PIPELINE pPipeline, WINBIO_IDENTITY* pIdentity, uint8_t subFactor,
                                       YServiceBoolean* pMatch, uint8_t** ppPayloadBlob, size_t* pPayloadBlobSize,
                                       uint8_t** ppHashValue, size_t* pHashSize, uint32_t* pRejectDetail) {
  if (pPipeline == nullptr || pIdentity == nullptr || pMatch == nullptr || ppPayloadBlob == nullptr ||
      pPayloadBlobSize == nullptr || ppHashValue == nullptr || pHashSize == nullptr || pRejectDetail == nullptr)
    return Y_HR_E_POINTER;
  auto* pContext = static_cast<EngineContext*>(pPipeline->EngineContext);
  if (pContext == nullptr || pPipeline->StorageInterface == nullptr) return Y_HR_E_POINTER;
  *pMatch = 0;
  *ppPayloadBlob = nullptr;
  *pPayloadBlobSize = 0;
  *ppHashValue = nullptr;
  *pHashSize = 0;
  *pRejectDetail = 0;
  YHResult result = StorageInterfaceQueryBySubject(pPipeline, pIdentity, subFactor);
  if (result == WINBIO_E_DATABASE_NO_RESULTS) return WINBIO_E_NO_MATCH;
  if (result != Y_HR_S_OK) return result;
  result = StorageInterfaceFirstRecord(pPipeline);
  if (result != Y_HR_S_OK) return result;
  WINBIO_STORAGE_RECORD record{};
  result = StorageInterfaceGetCurrentRecord(pPipeline, &record);
  if (result != Y_HR_S_OK) return result;
  YServiceGuid guid{};
  result = EngineQueryVendorFormat(pPipeline, &guid);
  if (result != Y_HR_S_OK) return result;
  void* hProbe = nullptr;
  bool owned = false;
  SampleExtraction outcome = EngineSampleFeatures(pContext, &hProbe, &owned);
  if (outcome == SampleExtraction::ImageFailed) return Y_HR_E_POINTER;
  if (outcome == SampleExtraction::ExtractorFailed) {
    *pRejectDetail = WINBIO_FP_POOR_QUALITY;
    return Y_HR_E_FAIL;
  }
  if (outcome != SampleExtraction::Usable) {
    *pRejectDetail = WINBIO_FP_POOR_QUALITY;
    return WINBIO_E_BAD_CAPTURE;
  }
  bool match = false;
  {
    Identification identification;
    result = StartIdentification(&identification, hProbe);
    if (result == WINBIO_E_BAD_CAPTURE) *pRejectDetail = WINBIO_FP_POOR_QUALITY;
    if (result == Y_HR_S_OK) result = CompareWithRecord(&identification, guid, record, &match);
  }
  EngineSampleFeaturesDone(hProbe, owned);
  if (result != Y_HR_S_OK) return result;
  if (!match) return WINBIO_E_NO_MATCH;
  *pMatch = 1;
  *ppPayloadBlob = record.PayloadBlob;
  *pPayloadBlobSize = record.PayloadBlobSize;
  return Y_HR_S_OK;
}

YHResult EngineAdapterIdentifyFeatureSet(PWINBIO_PIPELINE pPipeline, WINBIO_IDENTITY* pIdentity,
                                         uint8_t* pSubFactor, uint8_t** ppPayloadBlob, size_t* pPayloadBlobSize,
                                         uint8_t** ppHashValue, size_t* pHashSize, uint32_t* pRejectDetail) {
  if (pPipeline == nullptr || pIdentity == nullptr || pSubFactor == nullptr || ppPayloadBlob == nullptr ||
      pPayloadBlobSize == nullptr || ppHashValue == nullptr || pHashSize == nullptr || pRejectDetail == nullptr)
    return Y_HR_E_POINTER;
  *pRejectDetail = 0;
  auto* pContext = static_cast<EngineContext*>(pPipeline->EngineContext);
  // Without a context there is no sample: answering S_OK would let the
  // service read whatever identity the outputs held.
  if (pContext == nullptr) return WINBIO_E_INVALID_DEVICE_STATE;
  void* hProbe = nullptr;
  bool owned = false;
  SampleExtraction outcome = EngineSampleFeatures(pContext, &hProbe, &owned);
  if (outcome == SampleExtraction::ImageFailed) return Y_HR_E_POINTER;
  if (outcome == SampleExtraction::ExtractorFailed) return Y_HR_E_FAIL;
  if (outcome != SampleExtraction::Usable) {
    *pRejectDetail = WINBIO_FP_POOR_QUALITY;
    return WINBIO_E_BAD_CAPTURE;
  }
  std::memset(pIdentity, 0, sizeof *pIdentity);
  *pSubFactor = 0;
  *ppPayloadBlob = nullptr;
  *pPayloadBlobSize = 0;
  *ppHashValue = nullptr;
  *pHashSize = 0;
  size_t count = 0;
  WINBIO_STORAGE_RECORD found{};
  bool matched = false;
  YHResult result = FindAmongStored(pPipeline, hProbe, &count, &found, &matched, pRejectDetail);
  if (result == Y_HR_S_OK && count == 0) result = WINBIO_E_INVALID_OPERATION;
  if (result == Y_HR_S_OK && !matched) result = WINBIO_E_UNKNOWN_ID;
  if (result == Y_HR_S_OK) {
    if (found.Identity != nullptr) *pIdentity = *found.Identity;
    *pSubFactor = found.SubFactor;
    *ppPayloadBlob = found.PayloadBlob;
    *pPayloadBlobSize = found.PayloadBlobSize;
  }
  EngineSampleFeaturesDone(hProbe, owned);
  if (result == WINBIO_E_DATABASE_NO_RESULTS) result = WINBIO_E_UNKNOWN_ID;
  return result;
}

YHResult EngineAdapterCheckForDuplicate(PWINBIO_PIPELINE pPipeline, WINBIO_IDENTITY* pIdentity,
                                        uint8_t* pSubFactor, YServiceBoolean* pDuplicate) {
  if (pPipeline == nullptr || pIdentity == nullptr || pSubFactor == nullptr || pDuplicate == nullptr)
    return Y_HR_E_POINTER;
  auto* pContext = static_cast<EngineContext*>(pPipeline->EngineContext);
  if (pContext == nullptr) return WINBIO_E_INVALID_DEVICE_STATE;
  // The reference outlives a finished enrollment: only one being collected
  // is checked.
  if (pContext->EnrollmentState != 2 || pContext->EnrollmentReference == nullptr)
    return WINBIO_E_INVALID_DEVICE_STATE;
  StoredFormHolder probe;
  if (Y_FAILED(YObjectSaveToBuffer(static_cast<HYObject>(pContext->EnrollmentReference), 0, probe.out())))
    return WINBIO_E_BAD_CAPTURE;
  size_t count = 0;
  WINBIO_STORAGE_RECORD found{};
  bool matched = false;
  YHResult result = FindAmongStored(pPipeline, probe.get(), &count, &found, &matched, nullptr);
  if (result == Y_HR_S_OK && matched) {
    if (found.Identity != nullptr) *pIdentity = *found.Identity;
    *pSubFactor = found.SubFactor;
    *pDuplicate = 1;
  }
  if (result == WINBIO_E_DATABASE_NO_RESULTS) result = Y_HR_S_OK;
  return result;
}

}  // namespace yadapter
