// The service host's template database: the version-1 storage table over
// one SQLite 3 file that holds the enrolled records and the names they were
// enrolled under, shared by any number of host processes at once.  Every
// change is one transaction; a failed read or write is remembered so that
// the host reports the operation as failed whatever the engine answered.
#pragma once

#include "tools/service_host/storage.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_file;

namespace yhost {

class TemplateDatabase : public PipelineStorage {
 public:
  TemplateDatabase() = default;
  ~TemplateDatabase() override;
  TemplateDatabase(const TemplateDatabase&) = delete;
  TemplateDatabase& operator=(const TemplateDatabase&) = delete;

  // Opens the database at path, creating it (mode 0600 on POSIX) when it
  // does not exist.  The path's folders may be links: they are resolved
  // once (LocateDatabase), and every step uses the resolved path; the file
  // itself may not be a link.  A file that is not a template database of
  // this version (the single-file format of earlier hosts, an empty file,
  // another program's database), and on POSIX one that others than its
  // owner may read or change, is refused and left as it was: false with a
  // message naming the file as given (through Printable) and the reason.
  bool Open(const std::string& path, std::string* pError);
  const std::string& Path() const { return path_; }

  // One operation of the host.  Everything read and changed between
  // BeginOperation and EndOperation is one transaction; the database is
  // taken for writing at the operation's first read or change (waiting
  // while another host holds it), not before.  EndOperation commits it when
  // keep is true and nothing failed, and otherwise rolls it back; it
  // answers false, with the reason, when any read or write failed since the
  // operation began, or when the commit failed.
  bool BeginOperation(std::string* pError);
  bool EndOperation(bool keep, std::string* pError);
  // The first read or write that failed since the database was opened or
  // the operation began (a message naming the file and the reason), or empty.
  const std::string& Failure() const { return failure_; }

  // The names of the enrolled people, each with its identity.  A name whose
  // identity is no GUID fails FindName: "PATH: the name NAME (row N of the
  // names) is damaged".
  bool FindName(const std::string& name, WINBIO_IDENTITY* pIdentity, bool* pFound, std::string* pError);
  bool NameOf(const WINBIO_IDENTITY& identity, std::string* pName, std::string* pError);  // "" for none
  bool AddName(const std::string& name, const WINBIO_IDENTITY& identity, std::string* pError);
  // Whether identity has a record of subFactor.
  bool HasRecord(const WINBIO_IDENTITY& identity, uint8_t subFactor, bool* pHas, std::string* pError);
  // A record the engine answered with that has no name (and is not the
  // anti-replay record) is damaged, as list calls it: *pLine gets "PATH: a
  // damaged record (row N) matched: it is not named" for the first record
  // of identity and subFactor (found by its bytes, zero-padded as records
  // are read, when its identity type or length changed), or stays empty
  // when there is none.
  bool UnnamedMatch(const WINBIO_IDENTITY& identity, uint8_t subFactor, std::string* pLine, std::string* pError);
  // The damage of name's records, a line each in *pLines: a record of its
  // identity whose sub-factor is out of range ("PATH: a damaged record (row
  // N) of NAME"), or no record of its identity at all ("PATH: the name NAME
  // (row N of the names) has no record: the name or its record is
  // damaged").  Empty for a name that is not there.
  bool NameDamage(const std::string& name, std::vector<std::string>* pLines, std::string* pError);
  struct Enrolled {
    std::string name;
    uint8_t subFactor;
  };
  // Every record that has a name, by name and sub-factor.  A record that
  // should have one and does not, or whose identity or sub-factor is
  // damaged, is left out; *pSkipped (when given) gets a line for each, and
  // one for each name without a record or with a damaged identity.
  bool List(std::vector<Enrolled>* pEnrolled, std::string* pError, std::vector<std::string>* pSkipped = nullptr);
  // Removes name's records of subFactor (all of them for
  // WINBIO_SUBTYPE_ANY), and the name once it has none; *pRemoved gets the
  // sub-factors of the records removed.  A record whose sub-factor is out
  // of range is left (NameDamage names it).
  bool Remove(const std::string& name, uint8_t subFactor, std::vector<uint8_t>* pRemoved, std::string* pError);
  // Every record, in the order they were added.
  bool Records(std::vector<StoredRecord>* pRecords, std::string* pError);

  // Every change fails, as on a full disk (tests).
  bool failWrites = false;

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
  class Statement;
  // false, the reason (and SQLite's, unless withSqliteReason is false) kept and given.
  bool Fail(const std::string& what, std::string* pError, bool withSqliteReason = true);
  std::string SqliteReason() const;
  // "its journal PATH-journal is a symbolic link" when it is one now (a
  // link put there while SQLite used the database), else empty.
  std::string JournalLink() const;
  bool Use();                      // the operation's transaction begun
  bool Used(std::string* pError);  // the same, the failure given
  uint32_t ChangeCounter() const;
  static int BusyWait(void* pSelf, int count);
  bool LoadQuery(const char* sql, const WINBIO_IDENTITY* pIdentity, uint8_t subFactor);
  void Close();

  sqlite3* db_ = nullptr;
  std::string path_;      // as given
  std::string shown_;     // as given, for messages
  std::string resolved_;  // what every step uses
  std::string failure_;
  sqlite3_file* file_ = nullptr;
  bool operation_ = false;      // between BeginOperation and EndOperation
  bool inTransaction_ = false;  // the operation's transaction begun
  bool beginFailed_ = false;
  // The busy wait: the change counter last seen and when to give up.
  uint32_t seenCounter_ = 0;
  std::chrono::steady_clock::time_point giveUpAt_{};
  uint64_t random_ = 0;
  // The current query's records, read in one transaction; handed out by
  // GetCurrentRecord until the next query or change.
  std::vector<StoredRecord> result_;
  size_t cursor_ = 0;
  bool queried_ = false;
};

// Where the template database at path is: the path with its folders'
// links resolved, as one absolute path that every step of Open uses.
// false, with a message naming path as given, when the folder cannot be
// found, or when the path passes what SQLite or the file system take: a
// new database (made as PATH.new-XXXXXX, with its journal) takes a full
// path of at most SQLite's longest path less 19 bytes and a file name of
// at most the folder's longest file name less 19, an existing one 8 less
// each (its journal's "-journal").  Nothing is made before this check.
bool LocateDatabase(const std::string& path, std::string* pResolved, std::string* pError);

}  // namespace yhost
