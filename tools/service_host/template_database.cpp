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
// How long a host waits for the database while no other host changes it.
constexpr auto kBusyTimeout = std::chrono::seconds(30);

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
  // The one check of a stored record, used by every reader of the records
  // (the storage table's queries, list, verify's and delete's look at a
  // name's records): the columns from first on are identity_type,
  // identity, sub_factor, template and payload.  false, for a damaged
  // record, when the identity type is out of 32 bits, the identity no
  // blob of at most 72 bytes, the sub-factor no integer from 0 to 255, or
  // the template or payload no blob of at most kMaxBlob bytes (the
  // anti-replay record included); the stored integers are checked before
  // any cast.
  bool Record(int first, StoredRecord* pRecord) const {
    StoredRecord r{};
    std::vector<uint8_t> key;
    const int64_t type = ColumnInt(first), sub = ColumnInt(first + 2);
    if (type < 0 || type > 0xFFFFFFFF || ColumnType(first + 2) != SQLITE_INTEGER || sub < 0 || sub > 255 ||
        !ColumnBlob(first + 1, 72, &key) || !ColumnBlob(first + 3, kMaxBlob, &r.templateBlob) ||
        !ColumnBlob(first + 4, kMaxBlob, &r.payload))
      return false;
    r.identity.Type = static_cast<uint32_t>(type);
    // An empty identity leaves the bytes zero.
    if (!key.empty()) std::memcpy(r.identity.Value, key.data(), key.size());
    r.subFactor = static_cast<uint8_t>(sub);
    *pRecord = std::move(r);
    return true;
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
    self->giveUpAt_ = now + kBusyTimeout;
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
    const std::string link = JournalLink();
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

// ---- Names -----------------------------------------------------------------------------

bool TemplateDatabase::FindName(const std::string& name, WINBIO_IDENTITY* pIdentity, bool* pFound,
                                std::string* pError) {
  *pFound = false;
  if (!Used(pError)) return false;
  Statement s(db_, "SELECT identity, rowid FROM names WHERE name = ?1");
  s.Text(1, name);
  int rc = s.Step();
  if (rc == SQLITE_DONE) return true;
  std::vector<uint8_t> guid;
  if (rc != SQLITE_ROW) return Fail("cannot read the names", pError);
  WINBIO_IDENTITY identity{};
  identity.Type = WINBIO_ID_TYPE_GUID;
  if (s.ColumnBlob(0, 16, &guid) && guid.size() == 16) std::memcpy(identity.Value, guid.data(), 16);
  // The anti-replay record's identity is never a name's: a name that has
  // it was changed by another program.
  if (guid.size() != 16 || yadapter::IsAntiReplayIdentity(&identity))
    return Fail(DamagedName(Printable(name), s.ColumnInt(1)), pError, false);
  *pIdentity = identity;
  *pFound = true;
  return true;
}

bool TemplateDatabase::NameOf(const WINBIO_IDENTITY& identity, std::string* pName, std::string* pError) {
  pName->clear();
  if (identity.Type != WINBIO_ID_TYPE_GUID) return true;
  if (!Used(pError)) return false;
  Statement s(db_, "SELECT name FROM names WHERE identity = ?1");
  s.Blob(1, identity.Value, 16);
  int rc = s.Step();
  if (rc == SQLITE_ROW) *pName = s.ColumnText(0);
  return rc == SQLITE_ROW || rc == SQLITE_DONE || Fail("cannot read the names", pError);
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
  if (!Used(pError)) return false;
  Statement s(db_, "SELECT 1 FROM records WHERE identity_type = ?1 AND identity = ?2 AND sub_factor = ?3 LIMIT 1");
  s.Identity(1, identity);
  s.Int(3, subFactor);
  int rc = s.Step();
  *pHas = rc == SQLITE_ROW;
  return rc == SQLITE_ROW || rc == SQLITE_DONE || Fail("cannot read the records", pError);
}

bool TemplateDatabase::UnnamedMatch(const WINBIO_IDENTITY& identity, uint8_t subFactor, std::string* pLine,
                                    std::string* pError) {
  pLine->clear();
  if (!Used(pError)) return false;
  Statement s(db_,
              "SELECT id FROM records WHERE identity_type = ?1 AND identity = ?2 AND sub_factor = ?3 ORDER BY id"
              " LIMIT 1");
  s.Identity(1, identity);
  s.Int(3, subFactor);
  int rc = s.Step();
  int64_t id = rc == SQLITE_ROW ? s.ColumnInt(0) : 0;
  if (rc == SQLITE_DONE) {
    // An identity type changed under the record, or an identity shorter
    // than 16 bytes: its bytes tell it, zero-padded as the records are read.
    Statement bytes(db_, "SELECT id, identity FROM records WHERE sub_factor = ?1 ORDER BY id");
    bytes.Int(1, subFactor);
    while ((rc = bytes.Step()) == SQLITE_ROW) {
      std::vector<uint8_t> key;
      if (!bytes.ColumnBlob(1, 72, &key)) continue;
      key.resize(std::max<size_t>(key.size(), 16), 0);
      if (std::memcmp(key.data(), identity.Value, 16) == 0) {
        id = bytes.ColumnInt(0);
        rc = SQLITE_ROW;
        break;
      }
    }
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Fail("cannot read the records", pError);
  // Another host may have removed it meanwhile: the row is then unknown.
  const std::string row = id != 0 ? std::to_string(id) : std::string("unknown");
  *pLine = shown_ + ": a damaged record (row " + row + ") matched: it is not named";
  return true;
}

bool TemplateDatabase::NameDamage(const std::string& name, std::vector<std::string>* pLines, std::string* pError) {
  pLines->clear();
  WINBIO_IDENTITY identity{};
  bool found = false;
  if (!FindName(name, &identity, &found, pError)) return false;
  if (!found) return true;
  Statement row(db_, "SELECT rowid FROM names WHERE name = ?1");
  row.Text(1, name);
  if (row.Step() != SQLITE_ROW) return Fail("cannot read the names", pError);
  const int64_t nameRow = row.ColumnInt(0);
  // Each record checked as every reader checks it.
  Statement s(db_,
              "SELECT identity_type, identity, sub_factor, template, payload, id FROM records"
              " WHERE identity_type = ?1 AND identity = ?2 ORDER BY id");
  s.Identity(1, identity);
  int rc;
  bool any = false;
  while ((rc = s.Step()) == SQLITE_ROW) {
    any = true;
    StoredRecord record;
    if (!s.Record(0, &record))
      pLines->push_back(shown_ + ": a damaged record (row " + std::to_string(s.ColumnInt(5)) + ") of " + name);
  }
  if (rc != SQLITE_DONE) return Fail("cannot read the records", pError);
  if (!any) pLines->push_back(shown_ + ": " + NameWithoutRecord(name, nameRow));
  return true;
}

bool TemplateDatabase::List(std::vector<Enrolled>* pEnrolled, std::string* pError, std::vector<std::string>* pSkipped) {
  if (!Used(pError)) return false;
  // Every record with its name, if any, checked as every reader checks
  // it: a damaged record is left out and named.  A good record without a
  // name is the engine's anti-replay record, left out, or damaged (its
  // identity changed, so that it matches no name any more).  The
  // anti-replay record is never listed, even under a name that has its
  // identity (that name is damaged, below).
  Statement s(db_,
              "SELECT records.identity_type, records.identity, records.sub_factor, records.template, records.payload,"
              " records.id, names.name FROM records"
              " LEFT JOIN names ON records.identity_type = ?1 AND records.identity = names.identity"
              " ORDER BY names.name, records.sub_factor, records.id");
  s.Int(1, WINBIO_ID_TYPE_GUID);
  pEnrolled->clear();
  if (pSkipped != nullptr) pSkipped->clear();
  int rc;
  while ((rc = s.Step()) == SQLITE_ROW) {
    StoredRecord record;
    const bool good = s.Record(0, &record);
    if (good && yadapter::IsAntiReplayIdentity(&record.identity)) continue;
    if (good && s.ColumnType(6) != SQLITE_NULL) {
      pEnrolled->push_back({s.ColumnText(6), record.subFactor});
      continue;
    }
    if (pSkipped != nullptr)
      pSkipped->push_back(shown_ + ": a damaged record (row " + std::to_string(s.ColumnInt(5)) + ") is not listed");
  }
  if (rc != SQLITE_DONE) return Fail("cannot read the records", pError);
  // A name without a record is damaged as verify and delete call it: the
  // name's identity changed, or its record's; so is a name that has the
  // anti-replay record's identity.
  Statement names(db_,
                  "SELECT name, rowid, typeof(identity) = 'blob' AND length(identity) = 16 AND identity IS NOT ?2"
                  " FROM names WHERE identity IS ?2 OR NOT EXISTS"
                  " (SELECT 1 FROM records WHERE identity_type = ?1 AND identity = names.identity) ORDER BY name");
  names.Int(1, WINBIO_ID_TYPE_GUID);
  names.Blob(2, &yadapter::kAntiReplayGuid, sizeof yadapter::kAntiReplayGuid);
  while ((rc = names.Step()) == SQLITE_ROW) {
    if (pSkipped == nullptr) continue;
    const std::string shown = Printable(names.ColumnText(0));
    pSkipped->push_back(shown_ + ": " + (names.ColumnInt(2) != 0 ? NameWithoutRecord(shown, names.ColumnInt(1))
                                                                  : DamagedName(shown, names.ColumnInt(1))));
  }
  return rc == SQLITE_DONE || Fail("cannot read the names", pError);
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
                    " AND sub_factor BETWEEN 0 AND 255 RETURNING sub_factor");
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

bool TemplateDatabase::Records(std::vector<StoredRecord>* pRecords, std::string* pError) {
  queried_ = false;
  if (!LoadQuery("SELECT identity_type, identity, sub_factor, template, payload, id FROM records ORDER BY id", nullptr,
                 0)) {
    if (pError != nullptr) *pError = failure_;
    return false;
  }
  *pRecords = result_;
  return true;
}

// ---- The storage table ---------------------------------------------------------------------

// Reads the records a query selects into result_, in one statement and so in
// one read transaction (or in the operation's).  false (the failure kept)
// when the file cannot be read or holds a damaged record.
bool TemplateDatabase::LoadQuery(const char* sql, const WINBIO_IDENTITY* pIdentity, uint8_t subFactor) {
  result_.clear();
  cursor_ = 0;
  queried_ = false;
  if (!Use()) return false;
  Statement s(db_, sql);
  if (pIdentity != nullptr) {
    s.Identity(1, *pIdentity);
    s.Int(3, subFactor);
  } else if (std::strstr(sql, "?1") != nullptr) {
    s.Int(1, subFactor);
  }
  int rc;
  while ((rc = s.Step()) == SQLITE_ROW) {
    StoredRecord r{};
    if (!s.Record(0, &r)) {
      result_.clear();
      return Fail("a damaged record (row " + std::to_string(s.ColumnInt(5)) + ") cannot be used", nullptr, false);
    }
    result_.push_back(std::move(r));
  }
  if (rc != SQLITE_DONE) {
    result_.clear();
    return Fail("cannot read the records", nullptr);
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
  if (!LoadQuery("SELECT identity_type, identity, sub_factor, template, payload, id FROM records"
                 " WHERE identity_type = ?1 AND identity = ?2 AND (?3 = 255 OR sub_factor = ?3) ORDER BY id",
                 pIdentity, subFactor))
    return Y_HR_E_FAIL;
  return result_.empty() ? WINBIO_E_DATABASE_NO_RESULTS : Y_HR_S_OK;
}

YHResult TemplateDatabase::QueryByContent(uint8_t subFactor) {
  if (!LoadQuery("SELECT identity_type, identity, sub_factor, template, payload, id FROM records"
                 " WHERE ?1 = 255 OR sub_factor = ?1 ORDER BY id",
                 nullptr, subFactor))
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
