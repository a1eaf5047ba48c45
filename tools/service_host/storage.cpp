// The storage table whose slots call a storage's operations, and the
// identities' helpers.
#include "tools/service_host/storage.h"

#include <cstring>

namespace yhost {
namespace {

// Lets a C-style storage table drive a C++ storage object. AttachTo puts the table and the
// object's address on the pipeline; each slot function recovers the object from StorageContext and
// forwards to its virtual operation. The slots check nothing themselves, so AttachTo must come
// before their use.
PipelineStorage* Of(PWINBIO_PIPELINE p) { return static_cast<PipelineStorage*>(p->StorageContext); }

YHResult GetDatabaseSizeOp(PWINBIO_PIPELINE p, size_t* pAvailable, size_t* pTotal) {
  return Of(p)->GetDatabaseSize(pAvailable, pTotal);
}
YHResult AddRecordOp(PWINBIO_PIPELINE p, WINBIO_STORAGE_RECORD* pRecord) { return Of(p)->AddRecord(pRecord); }
YHResult DeleteRecordOp(PWINBIO_PIPELINE p, WINBIO_IDENTITY* pIdentity, uint8_t subFactor) {
  return Of(p)->DeleteRecord(pIdentity, subFactor);
}
YHResult QueryBySubjectOp(PWINBIO_PIPELINE p, WINBIO_IDENTITY* pIdentity, uint8_t subFactor) {
  return Of(p)->QueryBySubject(pIdentity, subFactor);
}
// The index vector and its length are ignored: the query selects by sub-factor alone.
YHResult QueryByContentOp(PWINBIO_PIPELINE p, uint8_t subFactor, uint32_t*, size_t) {
  return Of(p)->QueryByContent(subFactor);
}
YHResult GetRecordCountOp(PWINBIO_PIPELINE p, size_t* pCount) { return Of(p)->GetRecordCount(pCount); }
YHResult FirstRecordOp(PWINBIO_PIPELINE p) { return Of(p)->FirstRecord(); }
YHResult NextRecordOp(PWINBIO_PIPELINE p) { return Of(p)->NextRecord(); }
YHResult GetCurrentRecordOp(PWINBIO_PIPELINE p, WINBIO_STORAGE_RECORD* pRecord) {
  return Of(p)->GetCurrentRecord(pRecord);
}

}  // namespace

// Only the first four bytes, in the machine's byte order, and the last byte are set. The fixed
// last byte keeps the value from being all zero even for data1 = 0.
WINBIO_IDENTITY GuidIdentity(uint32_t data1) {
  WINBIO_IDENTITY identity{};
  identity.Type = WINBIO_ID_TYPE_GUID;
  std::memcpy(identity.Value, &data1, sizeof data1);
  identity.Value[15] = 0x5A;
  return identity;
}

bool IdentitiesEqual(const WINBIO_IDENTITY& a, const WINBIO_IDENTITY& b) {
  // Types are compared first, so one length fits both sides. Bytes after a GUID's 16 do not count.
  return a.Type == b.Type && std::memcmp(a.Value, b.Value, a.Type == WINBIO_ID_TYPE_GUID ? 16 : 72) == 0;
}

PipelineStorage::PipelineStorage() {
  // Slots not assigned below stay null.
  std::memset(&table_, 0, sizeof table_);
  table_.Header.VersionMajor = 1;
  table_.Header.Type = WINBIO_ADAPTER_TYPE_STORAGE;
  table_.Header.Size = sizeof table_;
  table_.GetDatabaseSize = GetDatabaseSizeOp;
  table_.AddRecord = AddRecordOp;
  table_.DeleteRecord = DeleteRecordOp;
  table_.QueryBySubject = QueryBySubjectOp;
  table_.QueryByContent = QueryByContentOp;
  table_.GetRecordCount = GetRecordCountOp;
  table_.FirstRecord = FirstRecordOp;
  table_.NextRecord = NextRecordOp;
  table_.GetCurrentRecord = GetCurrentRecordOp;
}

void PipelineStorage::AttachTo(WINBIO_PIPELINE* pPipeline) {
  pPipeline->StorageInterface = &table_;
  // The pipeline keeps this address, so the storage must stay in place while attached. The pointer
  // stored is a PipelineStorage*, the type Of casts back to.
  pPipeline->StorageContext = this;
}

}  // namespace yhost
