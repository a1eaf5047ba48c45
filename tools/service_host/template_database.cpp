// The template database on SQLite 3 (template_database.h): its schema, the
// storage table's operations as parameterised statements, the host's
// operations as transactions, and the refusal of files it cannot read.
#include "tools/service_host/template_database.h"

#include <sqlite3.h>

#include "adapter/host_seams.h"
#include "core/kit/byte_cursor.h"
#include "tools/service_host/database_file.h"
#include "tools/service_host/printable.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <tuple>
#include <utility>

namespace yhost {
namespace {

// The schema's version, kept in the file's user_version.
constexpr int kSchemaVersion = 1;
// The slots GetDatabaseSize counts from: the engine refuses a commit at 100,
// and no count of records makes the file unreadable.
constexpr size_t kSlots = 1000;
// Far above any template or payload: a larger blob is a damaged record.
constexpr int kMaxBlob = 1 << 20;

// Records keep the identity's type and the bytes that tell identities apart
// (16 for a GUID, all 72 otherwise, as IdentitiesEqual compares them); names
// keep the GUID of the identity they were given.
constexpr const char* kSchema =
    "CREATE TABLE records (id INTEGER PRIMARY KEY, identity_type INTEGER NOT NULL, identity BLOB NOT NULL,"
    " sub_factor INTEGER NOT NULL, template BLOB NOT NULL, payload BLOB NOT NULL);"
    "CREATE INDEX records_by_subject ON records (identity_type, identity, sub_factor);"
    "CREATE TABLE names (name TEXT PRIMARY KEY, identity BLOB NOT NULL UNIQUE);";

// The first bytes of the single-file format of earlier hosts.
constexpr char kEarlierMagic[4] = {'Y', 'B', 'T', 'D'};
// The first bytes of an SQLite 3 database, its terminating zero included.
constexpr char kSqliteMagic[16] = "SQLite format 3";

// The lines of a damaged name, after "PATH: ": its identity is no GUID, or
// no record has it.  The row is the name's row in the table of names.
std::string DamagedName(const std::string& shownName, int64_t row) {
  return "the name " + shownName + " (row " + std::to_string(row) + " of the names) is damaged";
}
std::string NameWithoutRecord(const std::string& shownName, int64_t row) {
  return "the name " + shownName + " (row " + std::to_string(row) +
         " of the names) has no record: the name or its record is damaged";
}

int IdentityKeySize(const WINBIO_IDENTITY& identity) { return identity.Type == WINBIO_ID_TYPE_GUID ? 16 : 72; }

// The first 100 bytes of a file (an SQLite 3 database's header), or fewer;
// false with the system's reason when it cannot be read.
bool FileHeader(const std::string& path, unsigned char (*pHeader)[100], size_t* pGot, std::string* pReason) {
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    *pReason = std::strerror(errno);
    return false;
  }
  *pGot = std::fread(*pHeader, 1, sizeof *pHeader, f);
  std::fclose(f);
  return true;
}

// Makes a template database of this version in the file at path (empty,
// made by this host); false with the reason.
bool MakeSchema(const std::string& path, std::string* pReason) {
  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
#if defined(SQLITE_OPEN_NOFOLLOW)
  flags |= SQLITE_OPEN_NOFOLLOW;
#endif
  bool ok = sqlite3_open_v2(path.c_str(), &db, flags, nullptr) == SQLITE_OK;
  if (ok) {
    std::string script = std::string("PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL; BEGIN IMMEDIATE;") +
                         kSchema + "PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT";
    ok = sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  if (!ok) {
    *pReason = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
    // A write that fails in the commit leaves no system error behind once
    // SQLite has rolled back: the file keeps the one it failed with.
    int system = db != nullptr ? sqlite3_system_errno(db) : 0;
    if (db != nullptr && system == 0 && sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &system) != SQLITE_OK)
      system = 0;
    if (system != 0) *pReason += " (" + SystemErrorText(system) + ")";
  }
  sqlite3_close_v2(db);
  return ok;
}

}  // namespace

// A row of either table as the one reading (ReadRows) takes it: the stored
// values kept as they are for finding the row, and its typed contents when
// every column is of the type its table keeps.
struct TemplateDatabase::Row {
  int64_t id = 0;      // the row (rowid, or the record's id)
  bool typed = false;  // every column of its type, within its bounds
  bool damaged = false;
  // A name: its bytes as stored (text or blob; "NULL" for none), shown
  // through Printable; its identity in record.identity.
  std::string name;
  bool hasRecord = false;
  // A record: its typed contents, and the stored identity as the queries
  // compare it (the type an integer, the identity a blob).
  StoredRecord record{};
  bool keyed = false;
  int64_t storedType = 0;
  std::vector<uint8_t> storedIdentity;
  bool subIsInteger = false;
  int64_t storedSub = 0;
  const Row* owner = nullptr;  // the good name of a record, if any

  // A stored identity that is identity's, as the queries compare them.
  bool Keys(const WINBIO_IDENTITY& identity) const {
    const size_t n = static_cast<size_t>(IdentityKeySize(identity));
    return keyed && storedType == identity.Type && storedIdentity.size() == n &&
           std::memcmp(storedIdentity.data(), identity.Value, n) == 0;
  }
  // A record that list calls damaged: its own damage, or no good name
  // when it is not the anti-replay record.
  bool DamagedRecord() const {
    return damaged || (owner == nullptr && !yadapter::IsAntiReplayIdentity(&record.identity));
  }
  bool DamagedName() const { return damaged || !hasRecord; }
};

struct TemplateDatabase::Rows {
  std::vector<Row> names, records;  // in row order

  // The first good record of identity and subFactor, or nullptr.
  const Row* Record(const WINBIO_IDENTITY& identity, uint8_t subFactor) const {
    for (const Row& record : records)
      if (!record.damaged && record.record.subFactor == subFactor && IdentitiesEqual(record.record.identity, identity))
        return &record;
    return nullptr;
  }
};

// One prepared statement, finalised at scope end.  Values are bound, never
// written into the SQL.
class TemplateDatabase::Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  ~Statement() { Finish(); }
  // Ends the statement (and the read it keeps open) before scope end.
  void Finish() {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return stmt_ != nullptr && ok_; }
  void Int(int index, int64_t v) { ok_ = ok_ && stmt_ != nullptr && sqlite3_bind_int64(stmt_, index, v) == SQLITE_OK; }
  void Blob(int index, const void* p, size_t n) {
    // An empty blob is bound as a zero-length blob, not as NULL.
    ok_ = ok_ && stmt_ != nullptr &&
          (n == 0 ? sqlite3_bind_zeroblob(stmt_, index, 0)
                  : sqlite3_bind_blob64(stmt_, index, p, n, SQLITE_TRANSIENT)) == SQLITE_OK;
  }
  void Text(int index, const std::string& s) {
    ok_ = ok_ && stmt_ != nullptr &&
          sqlite3_bind_text64(stmt_, index, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
  }
  void Identity(int index, const WINBIO_IDENTITY& identity) {
    Int(index, identity.Type);
    Blob(index + 1, identity.Value, static_cast<size_t>(IdentityKeySize(identity)));
  }
  // SQLITE_ROW, SQLITE_DONE or an error.
  int Step() { return Ok() ? sqlite3_step(stmt_) : SQLITE_ERROR; }
  int64_t ColumnInt(int i) const { return sqlite3_column_int64(stmt_, i); }
  int ColumnType(int i) const { return sqlite3_column_type(stmt_, i); }
  std::string ColumnText(int i) const {
    const unsigned char* p = sqlite3_column_text(stmt_, i);
    return p == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(p),
                                                      static_cast<size_t>(sqlite3_column_bytes(stmt_, i)));
  }
  // The one reading of a row, for every command.  The columns are, from 0:
  // of a name, rowid, name and identity; of a record, id, identity_type,
  // identity, sub_factor, template and payload.  Each value is taken as the
  // type SQLite stored it as (nothing asks for a conversion, so none
  // happens), and its integers are checked before any cast.
  void ReadRow(Table table, Row* pRow) const {
    Row row;
    row.id = ColumnInt(0);
    std::vector<uint8_t> key;
    if (table == Table::kNames) {
      const int type = ColumnType(1);
      const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, 1));
      const size_t n = p != nullptr ? static_cast<size_t>(sqlite3_column_bytes(stmt_, 1)) : 0;
      row.name = type == SQLITE_NULL                         ? std::string("NULL")
                 : type == SQLITE_TEXT || type == SQLITE_BLOB ? std::string(p != nullptr ? p : "", n)
                                                              : ColumnText(1);
      row.record.identity.Type = WINBIO_ID_TYPE_GUID;
      row.typed = type == SQLITE_TEXT && ValidName(row.name) && ColumnBlob(2, 16, &key) && key.size() == 16;
      if (row.typed) std::memcpy(row.record.identity.Value, key.data(), 16);
      // The anti-replay record's identity is never a name's.
      row.typed = row.typed && !yadapter::IsAntiReplayIdentity(&row.record.identity);
    } else {
      row.keyed = ColumnType(1) == SQLITE_INTEGER && ColumnBlob(2, kMaxBlob, &row.storedIdentity);
      row.storedType = ColumnInt(1);
      row.subIsInteger = ColumnType(3) == SQLITE_INTEGER;
      row.storedSub = ColumnInt(3);
      StoredRecord& r = row.record;
      const bool typeOk = row.keyed && row.storedType >= 0 && row.storedType <= 0xFFFFFFFF;
      r.identity.Type = typeOk ? static_cast<uint32_t>(row.storedType) : WINBIO_ID_TYPE_NULL;
      row.typed = typeOk && row.storedIdentity.size() == static_cast<size_t>(IdentityKeySize(r.identity)) &&
                  row.subIsInteger && row.storedSub >= 0 && row.storedSub < WINBIO_SUBTYPE_ANY &&
                  ColumnBlob(4, kMaxBlob, &r.templateBlob) && ColumnBlob(5, kMaxBlob, &r.payload);
      if (row.typed) {
        std::memcpy(r.identity.Value, row.storedIdentity.data(), row.storedIdentity.size());
        r.subFactor = static_cast<uint8_t>(row.storedSub);
      } else {
        r = StoredRecord{};
      }
    }
    row.damaged = !row.typed;
    *pRow = std::move(row);
  }
  // The column's bytes; false when it is not a blob of at most max bytes.
  bool ColumnBlob(int i, int max, std::vector<uint8_t>* pBytes) const {
    if (sqlite3_column_type(stmt_, i) != SQLITE_BLOB) return false;
    const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, i));
    int n = sqlite3_column_bytes(stmt_, i);
    if (n < 0 || n > max || (p == nullptr && n != 0)) return false;
    pBytes->assign(p, p + n);
    return true;
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  bool ok_ = true;
};

TemplateDatabase::~TemplateDatabase() { Close(); }

void TemplateDatabase::Close() {
  operation_ = false;
  if (db_ == nullptr) return;
  if (inTransaction_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  inTransaction_ = false;
  sqlite3_close_v2(db_);
  db_ = nullptr;
  file_ = nullptr;
}


bool TemplateDatabase::Fail(const std::string& what, std::string* pError, bool withSqliteReason) {
  std::string reason = shown_ + ": " + what;
  if (db_ != nullptr && withSqliteReason) reason += ": " + SqliteReason();
  // A database another program holds past the wait is said as such.
  if (const std::string locked = withSqliteReason ? Locked() : std::string(); !locked.empty()) reason = locked;
  // SQLite refuses a journal that is a link, in words of its own.
  if (const std::string link = JournalLink(); db_ != nullptr && withSqliteReason && !link.empty())
    reason = shown_ + ": " + link;
  if (failure_.empty()) failure_ = reason;
  if (pError != nullptr) *pError = reason;
  return false;
}

std::string TemplateDatabase::JournalLink() const {
  std::error_code ec;
  if (resolved_.empty() || std::filesystem::symlink_status(resolved_ + "-journal", ec).type() !=
                               std::filesystem::file_type::symlink)
    return "";
  return "its journal " + shown_ + "-journal is a symbolic link";
}

// SQLite's words for the last failure, with the system's for a failed
// read, write or open (a file-size limit, a folder where a file belongs).
std::string TemplateDatabase::SqliteReason() const {
  std::string reason = sqlite3_errmsg(db_);
  int primary = sqlite3_extended_errcode(db_) & 0xFF;
  int system = sqlite3_system_errno(db_);
  // A write that fails in the commit leaves no system error behind once
  // SQLite has rolled back: the file keeps the one it failed with, as for
  // a new database (MakeSchema).
  if (system == 0 && sqlite3_file_control(db_, "main", SQLITE_FCNTL_LAST_ERRNO, &system) != SQLITE_OK) system = 0;
  if ((primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN) && system != 0)
    reason += " (" + SystemErrorText(system) + ")";
  return reason;
}

// The file's change counter (bytes 24-27 of the header), which every
// committed change moves: read through SQLite's own handle, since closing
// another handle of the file would drop this process's locks on POSIX.
uint32_t TemplateDatabase::ChangeCounter() const {
  unsigned char bytes[4] = {};
  if (file_ != nullptr && file_->pMethods != nullptr) file_->pMethods->xRead(file_, bytes, sizeof bytes, 24);
  return ycore::LoadUInt32BE(bytes);
}

// A busy database: wait in short sleeps of varying length, so that no host
// is passed over for a long sleep while others take turns, and give up
// only when no host has changed the database for the whole timeout (a host
// that holds it and is stuck), never while others make progress.
int TemplateDatabase::BusyWait(void* pSelf, int count) {
  auto* self = static_cast<TemplateDatabase*>(pSelf);
  const auto now = std::chrono::steady_clock::now();
  const uint32_t counter = self->ChangeCounter();
  if (count == 0 || counter != self->seenCounter_) {
    self->seenCounter_ = counter;
    self->giveUpAt_ = now + self->busyWait;
  }
  if (now >= self->giveUpAt_) return 0;
  // 0.2 to 2 ms, from a generator of this host's own.
  self->random_ = self->random_ * 6364136223846793005ull + 1442695040888963407ull;
  const int micros = 200 + static_cast<int>((self->random_ >> 33) % 1800);
  sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  if (vfs != nullptr && vfs->xSleep != nullptr)
    vfs->xSleep(vfs, micros);
  else
    sqlite3_sleep(1);
  return 1;
}

bool LocateDatabase(const std::string& path, std::string* pResolved, std::string* pError) {
  const std::string shown = Printable(path);
#if defined(_WIN32)
  const size_t cut = path.find_last_of("/\\:");
#else
  const size_t cut = path.rfind('/');
#endif
  std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
  std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  if (name.empty() || name == "." || name == "..") {
    // A folder's path: resolved as the folder, which Open then refuses.
    folder = path + "/";
    name.clear();
  }
  std::string resolvedFolder, existing, reason;
  if (!ResolveFolder(folder, &resolvedFolder, &existing, &reason)) {
    *pError = shown + ": cannot open the template database: " + reason;
    return false;
  }
  const std::string resolved = resolvedFolder + name;
  // An existing database needs room for its journal's name beside it
  // ("-journal"); a new one is made as PATH.new-XXXXXX first, with that
  // file's journal.
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_type type = fs::symlink_status(resolved, ec).type();
  const bool creating = type == fs::file_type::not_found || type == fs::file_type::none;
  const size_t margin = std::strlen("-journal") + (creating ? std::strlen(".new-XXXXXX") : 0);
  const size_t nameLimit = FileNameLimit(existing);
  if (nameLimit > margin && name.size() > nameLimit - margin) {
    *pError = shown + ": the database file name is " + std::to_string(name.size()) +
              " bytes long; its folder takes at most " + std::to_string(nameLimit - margin);
    return false;
  }
  const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  const size_t pathLimit = vfs != nullptr && vfs->mxPathname > 0 ? static_cast<size_t>(vfs->mxPathname) : 0;
  if (pathLimit > margin && resolved.size() > pathLimit - margin) {
    *pError = shown + ": the database path is " + std::to_string(resolved.size()) + " bytes long; SQLite takes at most " +
              std::to_string(pathLimit - margin);
    return false;
  }
  *pResolved = resolved;
  return true;
}

bool TemplateDatabase::Open(const std::string& path, std::string* pError) {
  Close();
  path_ = path;
  shown_ = Printable(path);
  resolved_.clear();
  failure_.clear();
  auto refuse = [&](const std::string& reason) {
    *pError = shown_ + ": " + reason;
    Close();
    return false;
  };
  // A refusal in SQLite's words, unless a journal link caused it.
  auto refuseSqlite = [&](const std::string& what) {
    const std::string link = JournalLink(), locked = Locked();
    if (!locked.empty()) {
      *pError = locked;
      Close();
      return false;
    }
    return refuse(!link.empty() ? link : what + SqliteReason());
  };
  // The folders are resolved once: the checks below, the new file and
  // SQLite's open all see the same file, whatever link changes meanwhile
  // (SQLite refuses a link anywhere in the resolved path).
  if (!LocateDatabase(path, &resolved_, pError)) return false;
  const std::string& file = resolved_;
  // Whoever may write the folder owns the database (SQLite rolls it back
  // from a journal found there, and writes into one): checked before any
  // file is made or opened.
#if defined(_WIN32)
  const size_t folderEnd = file.find_last_of("/\\");
#else
  const size_t folderEnd = file.rfind('/');
#endif
  if (!DatabaseFolderIsPrivate(folderEnd == std::string::npos ? std::string() : file.substr(0, folderEnd + 1), pError))
    return false;
  // What makers killed while they made a database here left beside it.
  RemoveAbandonedNewFiles(file);
  // Nothing that writes runs before the file is known to be a template
  // database: a file that is not one is refused from what the file system
  // and its first bytes say, before SQLite opens it (SQLite would take
  // over a write-ahead log beside it, or remove one beside an empty file).
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::file_status status = fs::symlink_status(file, ec);
  if (status.type() == fs::file_type::not_found) {
    // A new database is made whole in a file of its own beside the name,
    // then given the name unless another host was first: no host ever
    // finds a database without its schema.
    std::string temp, reason;
    intptr_t hold = -1;
    if (!CreateFileBeside(file, &temp, &hold, &reason))
      return refuse("cannot create the template database: " + reason);
    if (!MakeSchema(temp, &reason)) {
      RemoveFile(temp);
      RemoveFile(temp + "-journal");
      ReleaseMaker(hold);
      return refuse("cannot create the template database: " + reason);
    }
    bool published = false;
    const bool moved = PublishNewFile(temp, file, &published, &reason);
    ReleaseMaker(hold);
    if (!moved) return refuse("cannot create the template database: " + reason);
    status = fs::symlink_status(file, ec);
  }
  // What the system cannot tell (a folder on the way the user may not
  // search) is said as the system says it.
  if (status.type() == fs::file_type::none && ec) return refuse(ec.message());
  // A link as the file could point the host at any other file.
  if (status.type() == fs::file_type::symlink) {
    *pError = shown_ + " is a symbolic link: the template database must be a file";
    return false;
  }
  if (status.type() == fs::file_type::directory) return refuse("a folder, not a template database");
  if (status.type() != fs::file_type::regular) {
    *pError = shown_ + " is not a regular file";
    return false;
  }
  for (const char* beside : {"-journal", "-wal"}) {
    const std::string other = shown_ + beside;
    fs::file_status s = fs::symlink_status(file + beside, ec);
    if (s.type() == fs::file_type::not_found) continue;
    if (s.type() == fs::file_type::none && ec) return refuse(other + ": " + ec.message());
    if (std::strcmp(beside, "-wal") == 0)
      return refuse("not a template database (it has a write-ahead log, " + other + ")");
    if (s.type() == fs::file_type::symlink) return refuse("its journal " + other + " is a symbolic link");
    if (s.type() != fs::file_type::regular)
      return refuse("its journal " + other + (s.type() == fs::file_type::directory ? " is a folder" : " is not a file") +
                    ": the template database cannot be used");
    std::string journal;
    if (!JournalIsPrivate(file + beside, other, &journal)) return refuse(journal);
  }
  unsigned char header[100] = {};
  size_t got = 0;
  std::string unreadable;
  if (status.type() == fs::file_type::regular && !FileHeader(file, &header, &got, &unreadable))
    return refuse("cannot read the template database: " + unreadable);
  if (got >= sizeof kEarlierMagic && std::memcmp(header, kEarlierMagic, sizeof kEarlierMagic) == 0)
    return refuse("an earlier template database format: enroll again");
  if (got == 0 && status.type() == fs::file_type::regular && fs::file_size(file, ec) == 0 && !ec)
    return refuse("not a template database (an empty file)");
  if (status.type() == fs::file_type::regular &&
      (got < sizeof header || std::memcmp(header, kSqliteMagic, sizeof kSqliteMagic) != 0))
    return refuse("not a template database (not an SQLite 3 database)");
  if (got == sizeof header) {
    if (header[18] == 2 || header[19] == 2) return refuse("not a template database (a write-ahead log database)");
    const uint32_t version = ycore::LoadUInt32BE(header + 60);
    if (version == 0) return refuse("not a template database (it holds other tables)");
    if (version != kSchemaVersion)
      return refuse("a template database of another version (" + std::to_string(version) + "), refused");
  }
  if (!DatabaseFileIsPrivate(file, shown_, pError)) return false;

  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
#if defined(SQLITE_OPEN_NOFOLLOW)
  flags |= SQLITE_OPEN_NOFOLLOW;
#endif
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    if (db_ == nullptr) return refuse("cannot open the template database: out of memory");
    return refuseSqlite("cannot open the template database: ");
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_handler(db_, &TemplateDatabase::BusyWait, this);
  random_ = reinterpret_cast<uintptr_t>(this) ^
            static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file_) != SQLITE_OK) file_ = nullptr;
  // Settings of this connection only: nothing is written.
  if (sqlite3_exec(db_, "PRAGMA trusted_schema = OFF; PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) !=
      SQLITE_OK)
    return refuseSqlite("not a template database: ");
  // The schema, read (a change that a killed host left half done is rolled
  // back here, by the first read).
  Statement read(db_,
                 "SELECT (SELECT user_version FROM pragma_user_version), (SELECT count(*) FROM sqlite_schema"
                 " WHERE type = 'table' AND name IN ('records', 'names'))");
  if (read.Step() != SQLITE_ROW) return refuseSqlite("not a template database: ");
  const int64_t version = read.ColumnInt(0), tables = read.ColumnInt(1);
  read.Finish();
  if (version != kSchemaVersion)
    return refuse(version == 0 ? std::string("not a template database (it holds other tables)")
                               : "a template database of another version (" + std::to_string(version) + "), refused");
  if (tables != 2) return refuse("not a template database (it holds other tables)");
  // A rollback journal synchronised in full: a commit that has returned is
  // on the disk, and a change that a killed host left half done is rolled
  // back by whoever opens the file next.  Writers take the database one at
  // a time anyway (each host operation is one write transaction), so a
  // write-ahead log would add its shared-memory file without letting more
  // run at once; the journal needs only the file and, during a change, one
  // file beside it.  (The file is a template database: it already has this
  // journal, and setting it writes nothing.)
  if (sqlite3_exec(db_, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
    return refuseSqlite("the template database cannot be used: ");
  queried_ = false;
  return true;
}

bool TemplateDatabase::BeginOperation(std::string* pError) {
  if (db_ == nullptr) return Fail("the template database is not open", pError);
  if (operation_) return true;
  failure_.clear();
  operation_ = true;
  beginFailed_ = false;
  return true;
}

// Inside an operation, the write transaction begins with the first read or
// change of the database, so that what comes before it (reading images,
// the engine's extraction) holds no other host up.  Once it could not
// begin, the rest of the operation fails at once.
bool TemplateDatabase::Use() {
  if (!operation_ || inTransaction_) return true;
  if (beginFailed_) return false;
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
    inTransaction_ = true;
    return true;
  }
  beginFailed_ = true;
  Fail("the template database cannot be used", nullptr);
  return false;
}

bool TemplateDatabase::Used(std::string* pError) {
  if (Use()) return true;
  if (pError != nullptr) *pError = failure_;
  return false;
}

bool TemplateDatabase::EndOperation(bool keep, std::string* pError) {
  const bool open = operation_;
  operation_ = false;
  if (!open) {
    if (failure_.empty()) return true;
    *pError = failure_;
    return false;
  }
  queried_ = false;
  if (inTransaction_) {
    inTransaction_ = false;
    if (keep && failure_.empty()) {
      if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
      Fail("the change was not stored", nullptr);
    }
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (failure_.empty()) return true;
  *pError = failure_;
  return false;
}

// ---- Rows -------------------------------------------------------------------------------

bool ValidName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  });
}

bool TemplateDatabase::ReadRows(Rows* pRows, std::string* pError) {
  pRows->names.clear();
  pRows->records.clear();
  if (!Used(pError)) return false;
  // Outside an operation both tables are read in one read transaction, so
  // that they are of one state of the database.
  const bool own = !inTransaction_ && sqlite3_get_autocommit(db_) != 0;
  if (own && sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
    return Fail("cannot read the names", pError);
  struct End {
    sqlite3* db;
    bool own;
    ~End() {
      if (own) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
  } end{db_, own};
  const struct {
    Table table;
    const char* sql;
    std::vector<Row>* pRows;
    const char* what;
  } tables[] = {
      {Table::kNames, "SELECT rowid, name, identity FROM names ORDER BY rowid", &pRows->names, "cannot read the names"},
      {Table::kRecords, "SELECT id, identity_type, identity, sub_factor, template, payload FROM records ORDER BY id",
       &pRows->records, "cannot read the records"},
  };
  for (const auto& t : tables) {
    Statement s(db_, t.sql);
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) {
      t.pRows->emplace_back();
      s.ReadRow(t.table, &t.pRows->back());
    }
    if (rc != SQLITE_DONE) return Fail(t.what, pError);
  }
  // The damage rows give each other: a row that repeats an earlier good
  // row's name or identity, or a record's identity and sub-factor.
  std::vector<Row>& names = pRows->names;
  std::vector<Row>& records = pRows->records;
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = 0; j < i && !names[i].damaged; ++j)
      names[i].damaged = !names[j].damaged && (names[j].name == names[i].name ||
                                               IdentitiesEqual(names[j].record.identity, names[i].record.identity));
  for (size_t i = 0; i < records.size(); ++i)
    for (size_t j = 0; j < i && !records[i].damaged; ++j)
      records[i].damaged = !records[j].damaged && records[j].record.subFactor == records[i].record.subFactor &&
                           IdentitiesEqual(records[j].record.identity, records[i].record.identity);
  // A record belongs to the name whose identity it has as stored, damaged
  // or not; a good record's good name is its owner.
  for (Row& name : names) {
    for (Row& record : records) {
      if (!record.Keys(name.record.identity) || name.record.identity.Type != WINBIO_ID_TYPE_GUID) continue;
      name.hasRecord = true;
      if (!name.damaged && !record.damaged && record.owner == nullptr) record.owner = &name;
    }
  }
  return true;
}

const TemplateDatabase::Row* TemplateDatabase::NameRow(const Rows& rows, const std::string& name) {
  for (const Row& row : rows.names)
    if (row.name == name) return &row;
  return nullptr;
}

std::string TemplateDatabase::Locked() const {
  if (db_ == nullptr) return "";
  const int primary = sqlite3_errcode(db_) & 0xFF;
  if (primary != SQLITE_BUSY && primary != SQLITE_LOCKED) return "";
  const auto ms = busyWait.count();
  const std::string wait = ms % 1000 == 0 ? std::to_string(ms / 1000)
                                           : std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100);
  return shown_ + " is locked by another program (waited " + wait + " s)";
}

// ---- Names -----------------------------------------------------------------------------

bool TemplateDatabase::FindName(const std::string& name, WINBIO_IDENTITY* pIdentity, bool* pFound,
                                std::string* pError) {
  *pFound = false;
  Rows rows;
  if (!ReadRows(&rows, pError)) return false;
  const Row* row = NameRow(rows, name);
  if (row == nullptr) return true;
  if (row->damaged) return Fail(DamagedName(Printable(name), row->id), pError, false);
  *pIdentity = row->record.identity;
  *pFound = true;
  return true;
}

bool TemplateDatabase::NameOf(const WINBIO_IDENTITY& identity, std::string* pName, std::string* pError) {
  pName->clear();
  Rows rows;
  if (!ReadRows(&rows, pError)) return false;
  for (const Row& row : rows.names) {
    if (!row.damaged && IdentitiesEqual(row.record.identity, identity)) {
      *pName = row.name;
      break;
    }
  }
  return true;
}

bool TemplateDatabase::AddName(const std::string& name, const WINBIO_IDENTITY& identity, std::string* pError) {
  if (!Used(pError)) return false;
  if (failWrites) return Fail("cannot store the name (writes fail)", pError);
  Statement s(db_, "INSERT INTO names (name, identity) VALUES (?1, ?2)");
  s.Text(1, name);
  s.Blob(2, identity.Value, 16);
  return s.Step() == SQLITE_DONE || Fail("cannot store the name", pError);
}

bool TemplateDatabase::HasRecord(const WINBIO_IDENTITY& identity, uint8_t subFactor, bool* pHas, std::string* pError) {
  *pHas = false;
  Rows rows;
  if (!ReadRows(&rows, pError)) return false;
  *pHas = rows.Record(identity, subFactor) != nullptr;
  return true;
}

bool TemplateDatabase::UnnamedMatch(const WINBIO_IDENTITY& identity, uint8_t subFactor, std::string* pLine,
                                    std::string* pError) {
  pLine->clear();
  Rows rows;
  if (!ReadRows(&rows, pError)) return false;
  // Another host may have removed it meanwhile: the row is then unknown.
  const Row* record = rows.Record(identity, subFactor);
  const std::string row = record != nullptr ? std::to_string(record->id) : std::string("unknown");
  *pLine = shown_ + ": a damaged record (row " + row + ") matched: it is not named";
  return true;
}

bool TemplateDatabase::NameDamage(const std::string& name, std::vector<std::string>* pLines, std::string* pError) {
  pLines->clear();
  Rows rows;
  if (!ReadRows(&rows, pError)) return false;
  const Row* found = NameRow(rows, name);
  if (found == nullptr) return true;
  if (found->damaged) return Fail(DamagedName(Printable(name), found->id), pError, false);
  for (const Row& record : rows.records)
    if (record.Keys(found->record.identity) && record.damaged)
      pLines->push_back(shown_ + ": a damaged record (row " + std::to_string(record.id) + ") of " + name);
  if (!found->hasRecord) pLines->push_back(shown_ + ": " + NameWithoutRecord(name, found->id));
  return true;
}

bool TemplateDatabase::List(std::vector<Enrolled>* pEnrolled, std::string* pError, std::vector<std::string>* pSkipped) {
  pEnrolled->clear();
  if (pSkipped != nullptr) pSkipped->clear();
  Rows rows;
  if (!ReadRows(&rows, pError)) return false;
  // The good records with a name, by name, sub-factor and row; the others
  // named in row order (the anti-replay record is never listed, and never
  // named when good), then the damaged names.
  std::vector<const Row*> listed;
  for (const Row& record : rows.records) {
    if (!record.DamagedRecord()) {
      if (record.owner != nullptr) listed.push_back(&record);
    } else if (pSkipped != nullptr) {
      pSkipped->push_back(shown_ + ": a damaged record (row " + std::to_string(record.id) + ") is not listed");
    }
  }
  std::sort(listed.begin(), listed.end(), [](const Row* a, const Row* b) {
    return std::tie(a->owner->name, a->record.subFactor, a->id) < std::tie(b->owner->name, b->record.subFactor, b->id);
  });
  for (const Row* record : listed) pEnrolled->push_back({record->owner->name, record->record.subFactor});
  if (pSkipped != nullptr) {
    for (const Row& name : rows.names) {
      if (!name.DamagedName()) continue;
      const std::string shown = Printable(name.name);
      pSkipped->push_back(shown_ + ": " + (name.damaged ? DamagedName(shown, name.id) : NameWithoutRecord(shown, name.id)));
    }
  }
  return true;
}

bool TemplateDatabase::Remove(const std::string& name, uint8_t subFactor, std::vector<uint8_t>* pRemoved,
                              std::string* pError) {
  pRemoved->clear();
  if (!Used(pError)) return false;
  WINBIO_IDENTITY identity{};
  bool found = false;
  if (!FindName(name, &identity, &found, pError)) return false;
  if (!found) return true;
  if (failWrites) return Fail("cannot remove the records (writes fail)", pError);
  queried_ = false;
  Statement records(db_,
                    "DELETE FROM records WHERE identity_type = ?1 AND identity = ?2 AND (?3 = 255 OR sub_factor = ?3)"
                    " AND sub_factor BETWEEN 0 AND 254 RETURNING sub_factor");
  records.Identity(1, identity);
  records.Int(3, subFactor);
  int rc;
  while ((rc = records.Step()) == SQLITE_ROW) pRemoved->push_back(static_cast<uint8_t>(records.ColumnInt(0)));
  if (rc != SQLITE_DONE) return Fail("cannot remove the records", pError);
  std::sort(pRemoved->begin(), pRemoved->end());
  Statement names(db_,
                  "DELETE FROM names WHERE name = ?1 AND NOT EXISTS"
                  " (SELECT 1 FROM records WHERE identity_type = ?2 AND identity = names.identity)");
  names.Text(1, name);
  names.Int(2, WINBIO_ID_TYPE_GUID);
  return names.Step() == SQLITE_DONE || Fail("cannot remove the name", pError);
}

bool TemplateDatabase::RemoveRow(Table table, int64_t row, bool* pDeleted, std::string* pLine, std::string* pError) {
  *pDeleted = false;
  pLine->clear();
  Rows rows;
  if (!ReadRows(&rows, pError)) return false;
  const bool names = table == Table::kNames;
  const std::vector<Row>& all = names ? rows.names : rows.records;
  const auto at = std::find_if(all.begin(), all.end(), [&](const Row& r) { return r.id == row; });
  const std::string n = std::to_string(row);
  if (at == all.end()) {
    *pLine = names ? "no row " + n + " of the names" : "no row " + n + " of the records";
    return true;
  }
  if (!(names ? at->DamagedName() : at->DamagedRecord())) {
    *pLine = names ? "row " + n + " of the names is not damaged: delete " + Printable(at->name) + " removes it"
                   : "row " + n + " of the records is not damaged: delete NAME [--finger N] removes it";
    return true;
  }
  if (failWrites) return Fail("cannot remove the row (writes fail)", pError);
  queried_ = false;
  Statement s(db_, names ? "DELETE FROM names WHERE rowid = ?1" : "DELETE FROM records WHERE id = ?1");
  s.Int(1, row);
  if (s.Step() != SQLITE_DONE) return Fail(names ? "cannot remove the name" : "cannot remove the record", pError);
  *pDeleted = true;
  *pLine = names ? "deleted the damaged name " + Printable(at->name) + " (row " + n + " of the names)"
                 : "deleted the damaged record (row " + n + ")";
  return true;
}

bool TemplateDatabase::Records(std::vector<StoredRecord>* pRecords, std::string* pError) {
  queried_ = false;
  if (!LoadQuery(nullptr, WINBIO_SUBTYPE_ANY)) {
    if (pError != nullptr) *pError = failure_;
    return false;
  }
  *pRecords = result_;
  return true;
}

// ---- The storage table ---------------------------------------------------------------------

// Reads the records a query selects into result_, through the one reading
// of the rows and so in one read transaction (or in the operation's).
// false (the failure kept) when the file cannot be read or a record it
// selects is damaged in itself; a record without a name is handed to the
// engine (the anti-replay record is one), and the host names it when the
// engine answers with it.
bool TemplateDatabase::LoadQuery(const WINBIO_IDENTITY* pIdentity, uint8_t subFactor) {
  result_.clear();
  cursor_ = 0;
  queried_ = false;
  Rows rows;
  if (!ReadRows(&rows, nullptr)) return false;
  for (const Row& record : rows.records) {
    // Selected by the values as stored, as a query would select them.
    if (pIdentity != nullptr && !record.Keys(*pIdentity)) continue;
    if (subFactor != WINBIO_SUBTYPE_ANY && !(record.subIsInteger && record.storedSub == subFactor)) continue;
    if (record.damaged) {
      result_.clear();
      return Fail("a damaged record (row " + std::to_string(record.id) + ") cannot be used", nullptr, false);
    }
    result_.push_back(record.record);
  }
  queried_ = true;
  return true;
}

YHResult TemplateDatabase::GetDatabaseSize(size_t* pAvailable, size_t* pTotal) {
  if (pAvailable == nullptr || pTotal == nullptr) return Y_HR_E_POINTER;
  if (!Use()) return Y_HR_E_FAIL;
  Statement s(db_, "SELECT count(*) FROM records");
  if (s.Step() != SQLITE_ROW) {
    Fail("cannot count the records", nullptr);
    return Y_HR_E_FAIL;
  }
  *pTotal = static_cast<size_t>(s.ColumnInt(0));
  *pAvailable = *pTotal < kSlots ? kSlots - *pTotal : 0;
  return Y_HR_S_OK;
}

YHResult TemplateDatabase::AddRecord(const WINBIO_STORAGE_RECORD* pRecord) {
  if (pRecord == nullptr || pRecord->Identity == nullptr) return Y_HR_E_POINTER;
  queried_ = false;
  if (!Use()) return Y_HR_E_FAIL;
  if (failWrites) {
    Fail("cannot store the record (writes fail)", nullptr);
    return Y_HR_E_FAIL;
  }
  Statement s(db_,
              "INSERT INTO records (identity_type, identity, sub_factor, template, payload)"
              " VALUES (?1, ?2, ?3, ?4, ?5)");
  s.Identity(1, *pRecord->Identity);
  s.Int(3, pRecord->SubFactor);
  s.Blob(4, pRecord->TemplateBlob, pRecord->TemplateBlob != nullptr ? pRecord->TemplateBlobSize : 0);
  s.Blob(5, pRecord->PayloadBlob, pRecord->PayloadBlob != nullptr ? pRecord->PayloadBlobSize : 0);
  if (s.Step() != SQLITE_DONE) {
    Fail("cannot store the record", nullptr);
    return Y_HR_E_FAIL;
  }
  return Y_HR_S_OK;
}

YHResult TemplateDatabase::DeleteRecord(const WINBIO_IDENTITY* pIdentity, uint8_t subFactor) {
  if (pIdentity == nullptr) return Y_HR_E_POINTER;
  queried_ = false;
  if (!Use()) return Y_HR_E_FAIL;
  if (failWrites) {
    Fail("cannot remove the record (writes fail)", nullptr);
    return Y_HR_E_FAIL;
  }
  Statement s(db_,
              "DELETE FROM records WHERE identity_type = ?1 AND identity = ?2 AND (?3 = 255 OR sub_factor = ?3)");
  s.Identity(1, *pIdentity);
  s.Int(3, subFactor);
  if (s.Step() != SQLITE_DONE) {
    Fail("cannot remove the record", nullptr);
    return Y_HR_E_FAIL;
  }
  return sqlite3_changes(db_) == 0 ? WINBIO_E_DATABASE_NO_SUCH_RECORD : Y_HR_S_OK;
}

YHResult TemplateDatabase::QueryBySubject(const WINBIO_IDENTITY* pIdentity, uint8_t subFactor) {
  if (pIdentity == nullptr) return Y_HR_E_POINTER;
  if (!LoadQuery(pIdentity, subFactor))
    return Y_HR_E_FAIL;
  return result_.empty() ? WINBIO_E_DATABASE_NO_RESULTS : Y_HR_S_OK;
}

YHResult TemplateDatabase::QueryByContent(uint8_t subFactor) {
  if (!LoadQuery(nullptr, subFactor))
    return Y_HR_E_FAIL;
  return result_.empty() ? WINBIO_E_DATABASE_NO_RESULTS : Y_HR_S_OK;
}

YHResult TemplateDatabase::GetRecordCount(size_t* pCount) {
  if (pCount == nullptr) return Y_HR_E_POINTER;
  if (!queried_) return WINBIO_E_INVALID_DEVICE_STATE;
  *pCount = result_.size();
  return Y_HR_S_OK;
}

YHResult TemplateDatabase::FirstRecord() {
  if (!queried_) return WINBIO_E_INVALID_DEVICE_STATE;
  cursor_ = 0;
  return result_.empty() ? WINBIO_E_DATABASE_NO_RESULTS : Y_HR_S_OK;
}

YHResult TemplateDatabase::NextRecord() {
  if (!queried_) return WINBIO_E_INVALID_DEVICE_STATE;
  if (cursor_ + 1 >= result_.size()) {
    cursor_ = result_.size();
    return WINBIO_E_DATABASE_NO_MORE_RECORDS;
  }
  ++cursor_;
  return Y_HR_S_OK;
}

YHResult TemplateDatabase::GetCurrentRecord(WINBIO_STORAGE_RECORD* pRecord) {
  if (pRecord == nullptr) return Y_HR_E_POINTER;
  if (!queried_) return WINBIO_E_INVALID_DEVICE_STATE;
  if (cursor_ >= result_.size()) return WINBIO_E_DATABASE_NO_MORE_RECORDS;
  StoredRecord& s = result_[cursor_];
  std::memset(pRecord, 0, sizeof *pRecord);
  pRecord->Identity = &s.identity;
  pRecord->SubFactor = s.subFactor;
  pRecord->TemplateBlob = s.templateBlob.empty() ? nullptr : s.templateBlob.data();
  pRecord->TemplateBlobSize = s.templateBlob.size();
  pRecord->PayloadBlob = s.payload.empty() ? nullptr : s.payload.data();
  pRecord->PayloadBlobSize = s.payload.size();
  return Y_HR_S_OK;
}

}  // namespace yhost
