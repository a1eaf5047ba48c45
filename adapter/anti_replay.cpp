// The anti-replay record: the feature record of the last accepted sample,
// kept in the service's database under a fixed identity (scrambled like the
// templates), and the test that rejects a new sample whose minutiae
// coincide with it.
#include "adapter/adapter_private.h"

#include "biometrics/records.h"
#include "biometrics/records/record_sets.h"
#include "core/types.h"
#include "platform/platform.h"

#include <cstdlib>
#include <cstring>

namespace yadapter {
namespace {

// Remembers one sample as a storage record and tells whether a later sample lies on top of it.
// AntiReplayCheck and AntiReplayRecordStore both walk the database through the pipeline's storage
// interface, which holds the result set and cursor they work on, so the order is query, count,
// first, then current and next. Blobs pass through StoredTemplateScramble with the engine's
// vendor-format GUID on the way in and again on the way out, so both sides need the same GUID.
constexpr uint8_t kAntiReplaySubFactor = 0xF0;

WINBIO_IDENTITY MakeAntiReplayIdentity() {
  WINBIO_IDENTITY identity{};
  identity.Type = WINBIO_ID_TYPE_GUID;
  std::memcpy(identity.Value, &kAntiReplayGuid, sizeof kAntiReplayGuid);
  return identity;
}

// A record's template blob unscrambled into a private copy and loaded.
HYFRecord LoadStoredBlob(const YServiceGuid& guid, const uint8_t* pBlob, size_t size) {
  if (pBlob == nullptr || size == 0) return nullptr;
  // The unscrambling works in place, so it is done on a copy and the storage's own buffer keeps
  // its scrambled bytes.
  auto* copy = static_cast<uint8_t*>(std::malloc(size));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, pBlob, size);
  HYFRecord hRecord = nullptr;
  if (!StoredTemplateScramble(copy, size, guid) || Y_FAILED(YFRecordCreateFromMemory(copy, size, 0, nullptr, &hRecord)))
    hRecord = nullptr;
  // The copy now holds readable minutiae, or part of them after a failure, so it is wiped on both
  // paths before the free.
  YPlatformSecureZero(copy, size);
  std::free(copy);
  return hRecord;
}

void Release(HYFRecord hRecord) {
  if (hRecord != nullptr) YObjectUnref(hRecord);
}

}  // namespace

const WINBIO_IDENTITY AntiReplayIdentity = MakeAntiReplayIdentity();

// Compares every minutia of one record with every minutia of the other and asks for coincident
// pairs numbering at least 80% of the smaller count. A null record, a failed count or fewer than
// eight minutiae on either side answers false.
bool AntiReplayMinutiaeCoincide(void* hNewRecord, void* hStoredRecord) {
  auto hNew = static_cast<HYFRecord>(hNewRecord);
  auto hStored = static_cast<HYFRecord>(hStoredRecord);
  if (hNew == nullptr || hStored == nullptr) return false;
  YInt32 countA = 0, countB = 0;
  // The counts are asked of the public accessor, which checks that both are
  // records; the loop then reads the minutiae in place.
  if (Y_FAILED(YFRecordGetMinutiaCount(hNew, &countA)) || Y_FAILED(YFRecordGetMinutiaCount(hStored, &countB))) return false;
  if (countA <= 7 || countB <= 7) return false;
  const YFMinutia* arA = nullptr;
  const YFMinutia* arB = nullptr;
  YFRecordGetMinutiaeUnchecked(hNew, &arA, &countA);
  YFRecordGetMinutiaeUnchecked(hStored, &arB, &countB);
  YInt32 m = countA < countB ? countA : countB;
  int64_t c = 0;
  for (YInt32 i = 0; i < countA; ++i) {
    const YFMinutia& a = arA[i];
    for (YInt32 j = 0; j < countB; ++j) {
      const YFMinutia& b = arB[j];
      // The angle period here is 255: 0 and 255 are the same direction.
      int d = std::abs(static_cast<int>(a.Angle) - static_cast<int>(b.Angle)) % 255;
      // Folds the difference onto the shorter way round: angles 251 and 3 differ by 248, which
      // becomes 7 and still passes the test below.
      int e = d > 127 ? 255 - d : d;
      if (std::abs(static_cast<int>(a.X) - static_cast<int>(b.X)) < 4 &&
          std::abs(static_cast<int>(a.Y) - static_cast<int>(b.Y)) < 4 && e < 8)
        ++c;
    }
  }
  // With the least allowed count of 8 the bound is 6.4, so seven pairs are needed.
  return static_cast<double>(c) >= 0.8 * static_cast<double>(m);
}

bool AntiReplayCheck(PWINBIO_PIPELINE pPipeline, const uint8_t* pData, size_t size) {
  if (pPipeline == nullptr || pData == nullptr || pPipeline->StorageInterface == nullptr) return false;
  size_t count = 0;
  if (StorageInterfaceQueryByContent(pPipeline, WINBIO_SUBTYPE_ANY, nullptr, 0) != Y_HR_S_OK) return false;
  if (StorageInterfaceGetRecordCount(pPipeline, &count) != Y_HR_S_OK || count == 0) return false;
  if (StorageInterfaceFirstRecord(pPipeline) != Y_HR_S_OK) return false;
  YServiceGuid guid{};
  // Asked before hNew exists, so this return has nothing to release; from the loop on, failures
  // break so that Release(hNew) is reached.
  if (EngineQueryVendorFormat(pPipeline, &guid) != Y_HR_S_OK) return false;
  HYFRecord hNew = nullptr;
  if (Y_FAILED(YFRecordCreateFromMemory(pData, size, 0, nullptr, &hNew))) return false;
  bool replay = false;
  for (size_t i = 0; i < count && !replay; ++i) {
    WINBIO_STORAGE_RECORD record{};
    if (StorageInterfaceGetCurrentRecord(pPipeline, &record) != Y_HR_S_OK) break;
    if (IsAntiReplayIdentity(record.Identity)) {
      HYFRecord hStored = LoadStoredBlob(guid, record.TemplateBlob, record.TemplateBlobSize);
      if (hStored == nullptr) break;
      replay = AntiReplayMinutiaeCoincide(hNew, hStored);
      Release(hStored);
      if (replay) break;
    }
    // The step is skipped after the last record, so the end of the set is never met as an error.
    if (i + 1 < count && StorageInterfaceNextRecord(pPipeline) != Y_HR_S_OK) break;
  }
  Release(hNew);
  return replay;
}

// Replaces the remembered sample: the old record, if found, is deleted before the new one is
// added, and an unexpected storage error on the way is returned at once.
YHResult AntiReplayRecordStore(PWINBIO_PIPELINE pPipeline, const uint8_t* pData, size_t size) {
  if (pPipeline == nullptr || pData == nullptr || pPipeline->StorageInterface == nullptr) return Y_HR_E_POINTER;
  size_t count = 0;
  YHResult result = StorageInterfaceQueryByContent(pPipeline, WINBIO_SUBTYPE_ANY, nullptr, 0);
  if (result != Y_HR_S_OK) return result;
  result = StorageInterfaceGetRecordCount(pPipeline, &count);
  if (result != Y_HR_S_OK) return result;
  // An empty database skips the walk, since asking for a first record there could fail and stop
  // the store.
  if (count != 0) {
    result = StorageInterfaceFirstRecord(pPipeline);
    if (result != Y_HR_S_OK) return result;
    for (size_t i = 0; i < count; ++i) {
      WINBIO_STORAGE_RECORD record{};
      result = StorageInterfaceGetCurrentRecord(pPipeline, &record);
      if (result != Y_HR_S_OK) return result;
      if (IsAntiReplayIdentity(record.Identity)) {
        WINBIO_IDENTITY identity = AntiReplayIdentity;
        result = StorageInterfaceDeleteRecord(pPipeline, &identity, WINBIO_SUBTYPE_ANY);
        if (result == Y_HR_S_OK || result == WINBIO_E_DATABASE_NO_SUCH_RECORD) break;
        return result;
      }
      result = StorageInterfaceNextRecord(pPipeline);
      // Here the step is asked after the last record too, so running out of records is the normal
      // end when none matched.
      if (result == WINBIO_E_DATABASE_NO_MORE_RECORDS) break;
      if (result != Y_HR_S_OK) return result;
    }
  }
  YServiceGuid guid{};
  result = EngineQueryVendorFormat(pPipeline, &guid);
  if (result != Y_HR_S_OK) return result;
  // The record is stored scrambled, as the templates are: it holds the last
  // user's minutiae.
  auto* blob = static_cast<uint8_t*>(std::malloc(size > 0 ? size : 1));
  if (blob == nullptr) return Y_HR_E_OUTOFMEMORY;
  std::memcpy(blob, pData, size);
  if (!StoredTemplateScramble(blob, size, guid)) {
    YPlatformSecureZero(blob, size);
    std::free(blob);
    return Y_HR_E_FAIL;
  }
  WINBIO_IDENTITY identity = AntiReplayIdentity;
  WINBIO_STORAGE_RECORD record{};
  record.Identity = &identity;
  record.SubFactor = kAntiReplaySubFactor;
  record.TemplateBlob = blob;
  record.TemplateBlobSize = size;
  result = StorageInterfaceAddRecord(pPipeline, &record);
  YPlatformSecureZero(blob, size);
  std::free(blob);
  return result;
}

}  // namespace yadapter
