// A storage adapter of the biometric service for the engine half's tests,
// the benchmarks and the service host: the version-1 storage table over
// records held in memory, optionally backed by one file that every change
// rewrites whole.  Knobs choose the empty-database answer, whether records
// are handed out as fresh copies or as the storage's own memory, failing or
// missing slots and the slot counts that GetDatabaseSize reports.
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

class MemoryStorage {
 public:
  enum class EmptyAnswer { NoResults, OkWithCountZero };
  enum class Slot { AddRecord, DeleteRecord, QueryBySubject, QueryByContent, GetRecordCount, FirstRecord,
                    NextRecord, GetCurrentRecord, GetDatabaseSize, Count };

  MemoryStorage();
  // Hangs the storage on a pipeline (StorageInterface and StorageContext).
  void AttachTo(WINBIO_PIPELINE* pPipeline);

  // Backs the records with the file at path: its records are read (a
  // missing file is an empty database), and from then on every change is
  // written whole to a temporary file beside it, which then replaces it.
  // A file that is not a whole template database is refused: false, with
  // the reason in *pError, and the records stay as they were.  The file's
  // database offers 1,000 slots.
  bool OpenFile(const std::string& path, std::string* pError);
  const std::string& FilePath() const { return path_; }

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
  YHResult GetDatabaseSize(size_t* pAvailable, size_t* pTotal);
  YHResult AddRecord(const WINBIO_STORAGE_RECORD* pRecord);
  YHResult DeleteRecord(const WINBIO_IDENTITY* pIdentity, uint8_t subFactor);
  YHResult QueryBySubject(const WINBIO_IDENTITY* pIdentity, uint8_t subFactor);
  YHResult QueryByContent(uint8_t subFactor);
  YHResult GetRecordCount(size_t* pCount);
  YHResult FirstRecord();
  YHResult NextRecord();
  YHResult GetCurrentRecord(WINBIO_STORAGE_RECORD* pRecord);

 private:
  bool Failing(Slot slot, YHResult* pResult) const;
  bool Save();  // true when there is no file or it was written
  std::string path_;
  WINBIO_STORAGE_INTERFACE table_;
  YHResult failures_[static_cast<int>(Slot::Count)];
  std::vector<size_t> result_;  // the current query's record indices
  size_t cursor_ = 0;
  bool queried_ = false;
  // The fresh copies handed out by the last GetCurrentRecord.
  WINBIO_IDENTITY identityCopy_;
  std::vector<uint8_t> templateCopy_;
  std::vector<uint8_t> payloadCopy_;
};

// The bytes of a template database file holding records, and the records of
// such a file (false with the reason when it is damaged).
std::vector<uint8_t> DatabaseFileBytes(const std::vector<StoredRecord>& records);
bool ReadDatabaseFile(const std::vector<uint8_t>& bytes, std::vector<StoredRecord>* pRecords, std::string* pError);

// Reads the whole file at path (false when it cannot be opened or read;
// *pMissing tells a file that does not exist).
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* pBytes, bool* pMissing);
// Writes bytes to a new temporary file beside path (mode 0600, never
// through a link), flushes it and renames it over path; false with the
// reason when any step fails, path being left as it was.
bool RewriteFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* pError);

// Identities of a GUID with the given first word.
WINBIO_IDENTITY GuidIdentity(uint32_t data1);
bool IdentitiesEqual(const WINBIO_IDENTITY& a, const WINBIO_IDENTITY& b);

}  // namespace yhost
