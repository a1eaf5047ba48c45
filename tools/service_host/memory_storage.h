// A storage adapter of the biometric service for the engine half's tests,
// the benchmarks and eval: the version-1 storage table over records held in
// memory.  Knobs choose the empty-database answer, whether records are
// handed out as fresh copies or as the storage's own memory, failing or
// missing slots and the slot counts that GetDatabaseSize reports.  No host
// command stores in it.
#pragma once

#include "tools/service_host/storage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace yhost {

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

}  // namespace yhost
