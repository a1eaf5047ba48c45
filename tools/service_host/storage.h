// A storage adapter of the biometric service as the host's pipeline hangs
// it on the engine: the version-1 storage table over a storage's
// operations, the stored records and identities.  The host's file is its
// template database (template_database.h); the engine half's tests, the
// benchmarks and eval keep their records in memory (memory_storage.h).
#pragma once

#include "adapter/service_abi.h"

#include <cstdint>
#include <string>
#include <vector>

namespace yhost {

struct StoredRecord {
  WINBIO_IDENTITY identity;
  uint8_t subFactor;
  std::vector<uint8_t> templateBlob;
  std::vector<uint8_t> payload;
  bool nullTemplate = false;  // hands out a NULL blob with the blob's size
};

// A storage adapter as the pipeline knows it: the version-1 storage table,
// whose slots call the operations below, hung on the pipeline
// (StorageInterface and StorageContext).
class PipelineStorage {
 public:
  PipelineStorage();
  virtual ~PipelineStorage() = default;
  void AttachTo(WINBIO_PIPELINE* pPipeline);

  // The operations, reached through the table.
  virtual YHResult GetDatabaseSize(size_t* pAvailable, size_t* pTotal) = 0;
  virtual YHResult AddRecord(const WINBIO_STORAGE_RECORD* pRecord) = 0;
  virtual YHResult DeleteRecord(const WINBIO_IDENTITY* pIdentity, uint8_t subFactor) = 0;
  virtual YHResult QueryBySubject(const WINBIO_IDENTITY* pIdentity, uint8_t subFactor) = 0;
  virtual YHResult QueryByContent(uint8_t subFactor) = 0;
  virtual YHResult GetRecordCount(size_t* pCount) = 0;
  virtual YHResult FirstRecord() = 0;
  virtual YHResult NextRecord() = 0;
  virtual YHResult GetCurrentRecord(WINBIO_STORAGE_RECORD* pRecord) = 0;
 protected:
  WINBIO_STORAGE_INTERFACE table_;
};

// Identities of a GUID with the given first word.
WINBIO_IDENTITY GuidIdentity(uint32_t data1);
bool IdentitiesEqual(const WINBIO_IDENTITY& a, const WINBIO_IDENTITY& b);

}  // namespace yhost
