// A storage adapter of the biometric service for the engine half's tests,
// the benchmarks and the service host's eval: the version-1 storage table
// over records held in memory.  Knobs choose the empty-database answer,
// whether records are handed out as fresh copies or as the storage's own
// memory, failing or missing slots and the slot counts that GetDatabaseSize
// reports.  The host's file is its template database (template_database.h).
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

class MemoryStorage : public PipelineStorage {
 public:
  enum class EmptyAnswer { NoResults, OkWithCountZero };
  enum class Slot { AddRecord, DeleteRecord, QueryBySubject, QueryByContent, GetRecordCount, FirstRecord,
                    NextRecord, GetCurrentRecord, GetDatabaseSize, Count };

  MemoryStorage();

  // Knobs.
  EmptyAnswer emptyAnswer = EmptyAnswer::NoResults;
  bool handOutCache = false;           // GetCurrentRecord hands out the storage's own memory
  size_t reportedTotalSlots = 0;       // added to the record count by GetDatabaseSize
  size_t capacity = 100;               // the slots GetDatabaseSize counts available ones from
  void FailSlot(Slot slot, YHResult result);  // the slot answers result from now on
  void RemoveSlot(Slot slot);                 // the table's slot is NULL

  std::vector<StoredRecord> records;
  int addCalls = 0;
  int deleteCalls = 0;

  // The operations, reached through the table.
  YHResult GetDatabaseSize(size_t* pAvailable, size_t* pTotal) override;
  YHResult AddRecord(const WINBIO_STORAGE_RECORD* pRecord) override;
  YHResult DeleteRecord(const WINBIO_IDENTITY* pIdentity, uint8_t subFactor) override;
  YHResult QueryBySubject(const WINBIO_IDENTITY* pIdentity, uint8_t subFactor) override;
  YHResult QueryByContent(uint8_t subFactor) override;
  YHResult GetRecordCount(size_t* pCount) override;
  YHResult FirstRecord() override;
  YHResult NextRecord() override;
  YHResult GetCurrentRecord(WINBIO_STORAGE_RECORD* pRecord) override;

 private:
  bool Failing(Slot slot, YHResult* pResult) const;
  YHResult failures_[static_cast<int>(Slot::Count)];
  std::vector<size_t> result_;  // the current query's record indices
  size_t cursor_ = 0;
  bool queried_ = false;
  // The fresh copies handed out by the last GetCurrentRecord.
  WINBIO_IDENTITY identityCopy_;
  std::vector<uint8_t> templateCopy_;
  std::vector<uint8_t> payloadCopy_;
};

// Identities of a GUID with the given first word.
WINBIO_IDENTITY GuidIdentity(uint32_t data1);
bool IdentitiesEqual(const WINBIO_IDENTITY& a, const WINBIO_IDENTITY& b);

}  // namespace yhost
