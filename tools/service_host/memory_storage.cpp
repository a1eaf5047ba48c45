// The in-memory storage adapter: records in a vector, one query at a time
// with a cursor, as the service's own storage adapter behaves for the
// engine half (no results, no more records, no such record).
#include "tools/service_host/memory_storage.h"

#include <cstring>

namespace yhost {
namespace {

// The wildcard works only on the wanted side: a record stored with WINBIO_SUBTYPE_ANY matches a
// request for that same value and no specific sub-factor.
bool SubFactorMatches(uint8_t wanted, uint8_t stored) { return wanted == WINBIO_SUBTYPE_ANY || wanted == stored; }

}  // namespace

MemoryStorage::MemoryStorage() {
  // Success in an entry means no forced failure, so every slot starts out working.
  for (auto& f : failures_) f = Y_HR_S_OK;
  std::memset(&identityCopy_, 0, sizeof identityCopy_);
}


// The forced result stays in place until another call replaces it; passing Y_HR_S_OK turns the
// failure off again.
void MemoryStorage::FailSlot(Slot slot, YHResult result) { failures_[static_cast<int>(slot)] = result; }

// Clears the entry in table_, so a caller going through the table finds a null pointer. With
// FailSlot the entry stays and the call returns an error.
void MemoryStorage::RemoveSlot(Slot slot) {
  switch (slot) {
    case Slot::AddRecord: table_.AddRecord = nullptr; break;
    case Slot::DeleteRecord: table_.DeleteRecord = nullptr; break;
    case Slot::QueryBySubject: table_.QueryBySubject = nullptr; break;
    case Slot::QueryByContent: table_.QueryByContent = nullptr; break;
    case Slot::GetRecordCount: table_.GetRecordCount = nullptr; break;
    case Slot::FirstRecord: table_.FirstRecord = nullptr; break;
    case Slot::NextRecord: table_.NextRecord = nullptr; break;
    case Slot::GetCurrentRecord: table_.GetCurrentRecord = nullptr; break;
    case Slot::GetDatabaseSize: table_.GetDatabaseSize = nullptr; break;
    case Slot::Count: break;
  }
}

// Anything other than Y_HR_S_OK counts as a failure, even a different success code. Callers test
// this before their arguments, so a forced result wins over a null pointer error.
bool MemoryStorage::Failing(Slot slot, YHResult* pResult) const {
  *pResult = failures_[static_cast<int>(slot)];
  return *pResult != Y_HR_S_OK;
}

// Available space is clamped at zero because the unsigned result would otherwise wrap: capacity 10
// with a total of 12 reports 0.
YHResult MemoryStorage::GetDatabaseSize(size_t* pAvailable, size_t* pTotal) {
  YHResult r;
  if (Failing(Slot::GetDatabaseSize, &r)) return r;
  if (pAvailable == nullptr || pTotal == nullptr) return Y_HR_E_POINTER;
  *pTotal = reportedTotalSlots + records.size();
  *pAvailable = *pTotal < capacity ? capacity - *pTotal : 0;
  return Y_HR_S_OK;
}

YHResult MemoryStorage::AddRecord(const WINBIO_STORAGE_RECORD* pRecord) {
  YHResult r;
  // Counted before the failure check, so rejected attempts are included.
  ++addCalls;
  if (Failing(Slot::AddRecord, &r)) return r;
  if (pRecord == nullptr || pRecord->Identity == nullptr) return Y_HR_E_POINTER;
  // The identity and both blobs are copied, so the caller may release its buffers after the call.
  // A null blob is stored as empty, whatever size came with it.
  StoredRecord stored{};
  stored.identity = *pRecord->Identity;
  stored.subFactor = pRecord->SubFactor;
  if (pRecord->TemplateBlob != nullptr)
    stored.templateBlob.assign(pRecord->TemplateBlob, pRecord->TemplateBlob + pRecord->TemplateBlobSize);
  if (pRecord->PayloadBlob != nullptr)
    stored.payload.assign(pRecord->PayloadBlob, pRecord->PayloadBlob + pRecord->PayloadBlobSize);
  records.push_back(std::move(stored));
  // The old result set does not cover the new record, so a fresh query is needed before counting
  // or stepping.
  queried_ = false;
  return Y_HR_S_OK;
}

YHResult MemoryStorage::DeleteRecord(const WINBIO_IDENTITY* pIdentity, uint8_t subFactor) {
  YHResult r;
  ++deleteCalls;
  if (Failing(Slot::DeleteRecord, &r)) return r;
  if (pIdentity == nullptr) return Y_HR_E_POINTER;
  // Removes every match, not just the first; the wildcard sub-factor clears all records of the
  // identity.
  size_t removed = std::erase_if(records, [&](const StoredRecord& s) {
    return IdentitiesEqual(s.identity, *pIdentity) && SubFactorMatches(subFactor, s.subFactor);
  });
  // Erasing shifts later records down, so saved positions go stale: after deleting one of three,
  // index 2 is out of range.
  queried_ = false;
  return removed == 0 ? WINBIO_E_DATABASE_NO_SUCH_RECORD : Y_HR_S_OK;
}

YHResult MemoryStorage::QueryBySubject(const WINBIO_IDENTITY* pIdentity, uint8_t subFactor) {
  YHResult r;
  if (Failing(Slot::QueryBySubject, &r)) return r;
  if (pIdentity == nullptr) return Y_HR_E_POINTER;
  // result_ holds positions in records, not copies. The early returns above leave the previous
  // query usable.
  result_.clear();
  for (size_t i = 0; i < records.size(); ++i)
    if (IdentitiesEqual(records[i].identity, *pIdentity) && SubFactorMatches(subFactor, records[i].subFactor))
      result_.push_back(i);
  cursor_ = 0;
  // Set even when nothing matched, so GetRecordCount then answers 0 instead of an invalid state.
  queried_ = true;
  return result_.empty() ? WINBIO_E_DATABASE_NO_RESULTS : Y_HR_S_OK;
}

YHResult MemoryStorage::QueryByContent(uint8_t subFactor) {
  YHResult r;
  if (Failing(Slot::QueryByContent, &r)) return r;
  result_.clear();
  for (size_t i = 0; i < records.size(); ++i)
    if (SubFactorMatches(subFactor, records[i].subFactor)) result_.push_back(i);
  cursor_ = 0;
  queried_ = true;
  // Unlike QueryBySubject, an empty match can be reported as success here, depending on
  // emptyAnswer; FirstRecord still returns no results afterwards.
  if (result_.empty() && emptyAnswer == EmptyAnswer::NoResults) return WINBIO_E_DATABASE_NO_RESULTS;
  return Y_HR_S_OK;
}

YHResult MemoryStorage::GetRecordCount(size_t* pCount) {
  YHResult r;
  if (Failing(Slot::GetRecordCount, &r)) return r;
  if (pCount == nullptr) return Y_HR_E_POINTER;
  if (!queried_) return WINBIO_E_INVALID_DEVICE_STATE;
  *pCount = result_.size();
  return Y_HR_S_OK;
}

YHResult MemoryStorage::FirstRecord() {
  YHResult r;
  if (Failing(Slot::FirstRecord, &r)) return r;
  if (!queried_) return WINBIO_E_INVALID_DEVICE_STATE;
  cursor_ = 0;
  return result_.empty() ? WINBIO_E_DATABASE_NO_RESULTS : Y_HR_S_OK;
}

YHResult MemoryStorage::NextRecord() {
  YHResult r;
  if (Failing(Slot::NextRecord, &r)) return r;
  if (!queried_) return WINBIO_E_INVALID_DEVICE_STATE;
  // Adding to the cursor avoids the wrap that size minus one would give on an empty set. With two
  // results, the first call moves 0 to 1; the second parks the cursor at 2, where GetCurrentRecord
  // also reports no more records until FirstRecord rewinds.
  if (cursor_ + 1 >= result_.size()) {
    cursor_ = result_.size();
    return WINBIO_E_DATABASE_NO_MORE_RECORDS;
  }
  ++cursor_;
  return Y_HR_S_OK;
}

YHResult MemoryStorage::GetCurrentRecord(WINBIO_STORAGE_RECORD* pRecord) {
  YHResult r;
  if (Failing(Slot::GetCurrentRecord, &r)) return r;
  if (pRecord == nullptr) return Y_HR_E_POINTER;
  if (!queried_) return WINBIO_E_INVALID_DEVICE_STATE;
  if (cursor_ >= result_.size()) return WINBIO_E_DATABASE_NO_MORE_RECORDS;
  StoredRecord& s = records[result_[cursor_]];
  std::memset(pRecord, 0, sizeof *pRecord);
  pRecord->SubFactor = s.subFactor;
  // These pointers reach straight into records, so writes through them change the stored data, and
  // adding or deleting records can invalidate them.
  if (handOutCache) {
    pRecord->Identity = &s.identity;
    pRecord->TemplateBlob = s.templateBlob.empty() ? nullptr : s.templateBlob.data();
    pRecord->PayloadBlob = s.payload.empty() ? nullptr : s.payload.data();
  } else {
    // The copies live in members, so the pointers survive changes to records but are overwritten
    // by the next GetCurrentRecord that takes this branch.
    identityCopy_ = s.identity;
    templateCopy_ = s.templateBlob;
    payloadCopy_ = s.payload;
    pRecord->Identity = &identityCopy_;
    pRecord->TemplateBlob = templateCopy_.empty() ? nullptr : templateCopy_.data();
    pRecord->PayloadBlob = payloadCopy_.empty() ? nullptr : payloadCopy_.data();
  }
  pRecord->TemplateBlobSize = s.templateBlob.size();
  pRecord->PayloadBlobSize = s.payload.size();
  // Applied after both branches so it overrides either pointer; the size keeps its stored value,
  // giving a null template with a possibly nonzero length.
  if (s.nullTemplate) pRecord->TemplateBlob = nullptr;
  return Y_HR_S_OK;
}

}  // namespace yhost
