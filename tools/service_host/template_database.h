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

  // Every command reads the rows of both tables through one reading
  // (ReadRows), which types each column as it is stored: a name is TEXT
  // within the naming rule (ValidName) with a GUID of 16 bytes that is not
  // the anti-replay record's; a record's identity type is an INTEGER of 32
  // bits, its identity a BLOB of the size that type gives (16 bytes for a
  // GUID, 72 otherwise), its sub-factor an INTEGER from 0 to 254 and its
  // template and payload BLOBs of at most 1 MiB.  A row that repeats an
  // earlier row's name, identity or (for a record) identity and sub-factor
  // is damaged too, and so is a good record that no good name has (but the
  // anti-replay record) and a good name that no record has.  Damaged rows
  // are named by their row: "row N" of the records, "row N of the names".

  // The names of the enrolled people, each with its identity.  A name is
  // found by its bytes whatever type they are stored as; a damaged one
  // fails FindName: "PATH: the name NAME (row N of the names) is damaged".
  bool FindName(const std::string& name, WINBIO_IDENTITY* pIdentity, bool* pFound, std::string* pError);
  bool NameOf(const WINBIO_IDENTITY& identity, std::string* pName, std::string* pError);  // "" for none
  bool AddName(const std::string& name, const WINBIO_IDENTITY& identity, std::string* pError);
  // Whether identity has a record of subFactor.
  bool HasRecord(const WINBIO_IDENTITY& identity, uint8_t subFactor, bool* pHas, std::string* pError);
  // A record the engine answered with that has no name (and is not the
  // anti-replay record) is damaged, as list calls it: *pLine gets "PATH: a
  // damaged record (row N) matched: it is not named" for the first record
  // of identity and subFactor, or "(row unknown)" when another host
  // removed it meanwhile.
  bool UnnamedMatch(const WINBIO_IDENTITY& identity, uint8_t subFactor, std::string* pLine, std::string* pError);
  // The damage of name's records, a line each in *pLines: a damaged record
  // of its identity ("PATH: a damaged record (row N) of NAME"), or no
  // record of its identity at all ("PATH: the name NAME (row N of the
  // names) has no record: the name or its record is damaged").  Empty for
  // a name that is not there; a damaged name fails as for FindName.
  bool NameDamage(const std::string& name, std::vector<std::string>* pLines, std::string* pError);
  struct Enrolled {
    std::string name;
    uint8_t subFactor;
  };
  // Every good record that has a name, by name and sub-factor.  *pSkipped
  // (when given) gets a line for each damaged record (the anti-replay
  // record is left out silently), then one for each damaged name.
  bool List(std::vector<Enrolled>* pEnrolled, std::string* pError, std::vector<std::string>* pSkipped = nullptr);
  // Removes name's records of subFactor (all of them for
  // WINBIO_SUBTYPE_ANY), and the name once it has none; *pRemoved gets the
  // sub-factors of the records removed.  A record whose sub-factor is out
  // of range is left (NameDamage names it).
  bool Remove(const std::string& name, uint8_t subFactor, std::vector<uint8_t>* pRemoved, std::string* pError);
  // A row that list calls damaged, by the reference list gives it: the
  // table ("names" or "records") and the row.  *pLine gets what was done:
  // "deleted the damaged record (row N)", "deleted the damaged name NAME
  // (row N of the names)"; *pDeleted is false, with the reason in *pLine,
  // for a row that is not there ("no row N of the records") or is not
  // damaged ("row N of the names is not damaged: delete NAME removes it").
  enum class Table { kNames, kRecords };
  bool RemoveRow(Table table, int64_t row, bool* pDeleted, std::string* pLine, std::string* pError);
  // Every record, in the order they were added.
  bool Records(std::vector<StoredRecord>* pRecords, std::string* pError);

  // Every change fails, as on a full disk (tests).
  bool failWrites = false;
  // How long a busy database is waited for while no other host changes it
  // (tests shorten it); the message of a database still busy says it.
  std::chrono::milliseconds busyWait = std::chrono::seconds(30);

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
  struct Row;
  struct Rows;
  // Every row of both tables through the one reading, with the damage the
  // rows give each other; in the operation's transaction, or in one read
  // transaction of its own.
  bool ReadRows(Rows* pRows, std::string* pError);
  // The first name row of those bytes, or nullptr.
  static const Row* NameRow(const Rows& rows, const std::string& name);
  // "PATH is locked by another program (waited N s)" when the last
  // statement met the lock, else empty.
  std::string Locked() const;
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
  // The records of pIdentity (every one when nullptr) and subFactor
  // (every one for WINBIO_SUBTYPE_ANY) into result_.
  bool LoadQuery(const WINBIO_IDENTITY* pIdentity, uint8_t subFactor);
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

// The naming rule: 1 to 64 letters, digits, '.', '_' or '-'.
bool ValidName(const std::string& name);

}  // namespace yhost
