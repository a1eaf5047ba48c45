// The template database on SQLite 3 (template_database.h): its schema, the
// storage table's operations as parameterised statements, the host's
// operations as transactions, and the refusal of files it cannot read.
#include "tools/service_host/template_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#if !defined(_WIN32)
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace yhost {
namespace {

// The schema's version, kept in the file's user_version.
constexpr int kSchemaVersion = 1;
// The slots GetDatabaseSize counts from: the engine refuses a commit at 100,
// and no count of records makes the file unreadable.
constexpr size_t kSlots = 1000;
// Far above any template or payload: a larger blob is a damaged record.
constexpr int kMaxBlob = 1 << 20;
// How long a host waits for another that holds the database.
constexpr int kBusyTimeoutMs = 30000;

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


int IdentityKeySize(const WINBIO_IDENTITY& identity) { return identity.Type == WINBIO_ID_TYPE_GUID ? 16 : 72; }

// What a file starts with: false when it does not exist or cannot be read.
bool FileStart(const std::string& path, char (*pStart)[4], size_t* pSize) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  *pSize = std::fread(*pStart, 1, sizeof *pStart, f);
  std::fclose(f);
  return true;
}

}  // namespace

// One prepared statement, finalised at scope end.  Values are bound, never
// written into the SQL.
class TemplateDatabase::Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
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
  std::string ColumnText(int i) const {
    const unsigned char* p = sqlite3_column_text(stmt_, i);
    return p == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(p),
                                                      static_cast<size_t>(sqlite3_column_bytes(stmt_, i)));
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
  if (db_ == nullptr) return;
  if (inOperation_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  inOperation_ = false;
  sqlite3_close_v2(db_);
  db_ = nullptr;
}


bool TemplateDatabase::Fail(const std::string& what, std::string* pError) {
  std::string reason = path_ + ": " + what;
  if (db_ != nullptr) reason += std::string(": ") + sqlite3_errmsg(db_);
  if (failure_.empty()) failure_ = reason;
  if (pError != nullptr) *pError = reason;
  return false;
}

bool TemplateDatabase::Execute(const char* sql, std::string* pError) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  return Fail("the template database cannot be used", pError);
}

bool TemplateDatabase::Open(const std::string& path, std::string* pError) {
  Close();
  path_ = path;
  failure_.clear();
  auto refuse = [&](const std::string& reason) {
    *pError = path + ": " + reason;
    Close();
    return false;
  };
  char start[4] = {};
  size_t size = 0;
  if (FileStart(path, &start, &size)) {
    if (size == sizeof start && std::memcmp(start, kEarlierMagic, sizeof start) == 0)
      return refuse("an earlier template database format: enroll again");
  } else {
#if !defined(_WIN32)
    // Created here, readable by the owner only and never through a link:
    // SQLite gives its journal the file's mode.  (Windows keeps who may read
    // the file in its access control list, which the folder's rules decide.)
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST)
      return refuse(std::string("cannot create the template database: ") + std::strerror(errno));
    if (fd >= 0) close(fd);
#endif
  }
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
#if defined(SQLITE_OPEN_NOFOLLOW)
  flags |= SQLITE_OPEN_NOFOLLOW;
#endif
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    return refuse("cannot open the template database: " + reason);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // A rollback journal synchronised in full: a commit that has returned is
  // on the disk, and a change that a killed host left half done is rolled
  // back by whoever opens the file next.  Writers take the database one at
  // a time anyway (each host operation is one write transaction), so a
  // write-ahead log would add its shared-memory file without letting more
  // run at once; the journal needs only the file and, during a change, one
  // file beside it.
  if (sqlite3_exec(db_, "PRAGMA trusted_schema = OFF; PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL",
                   nullptr, nullptr, nullptr) != SQLITE_OK)
    return refuse(std::string("not a template database: ") + sqlite3_errmsg(db_));
  // The schema, made once under the write lock by the first host.  Each
  // read is finished before the lock is asked for: a host that still held
  // its read could not be waited for.
  auto userVersion = [&](int* pVersion, int64_t* pTables) {
    Statement read(db_,
                   "SELECT (SELECT user_version FROM pragma_user_version), (SELECT count(*) FROM sqlite_schema)");
    if (read.Step() != SQLITE_ROW) return false;
    *pVersion = static_cast<int>(read.ColumnInt(0));
    *pTables = read.ColumnInt(1);
    return true;
  };
  int version = -1;
  int64_t tables = 0;
  if (!userVersion(&version, &tables)) return refuse(std::string("not a template database: ") + sqlite3_errmsg(db_));
  if (version == 0 && tables == 0) {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
      return refuse(std::string("cannot create the template database: ") + sqlite3_errmsg(db_));
    bool ok = userVersion(&version, &tables);  // another host may have been first
    if (ok && version == 0 && tables == 0) {
      ok = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_exec(db_, "PRAGMA user_version = 1", nullptr, nullptr, nullptr) == SQLITE_OK;
      version = kSchemaVersion;
    }
    if (!ok || sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      std::string reason = sqlite3_errmsg(db_);
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return refuse("cannot create the template database: " + reason);
    }
  }
  if (version == 0) return refuse("not a template database (it holds other tables)");
  if (version != kSchemaVersion)
    return refuse("a template database of another version (" + std::to_string(version) + "), refused");
  queried_ = false;
  return true;
}

bool TemplateDatabase::BeginOperation(std::string* pError) {
  if (db_ == nullptr) return Fail("the template database is not open", pError);
  if (inOperation_) return true;
  failure_.clear();
  if (!Execute("BEGIN IMMEDIATE", pError)) return false;
  inOperation_ = true;
  return true;
}

bool TemplateDatabase::EndOperation(bool keep, std::string* pError) {
  const bool open = inOperation_;
  inOperation_ = false;
  if (!open) {
    if (failure_.empty()) return true;
    *pError = failure_;
    return false;
  }
  queried_ = false;
  if (keep && failure_.empty()) {
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Fail("the change was not stored", nullptr);
  }
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  if (failure_.empty()) return true;
  *pError = failure_;
  return false;
}

// ---- Names -----------------------------------------------------------------------------

bool TemplateDatabase::FindName(const std::string& name, WINBIO_IDENTITY* pIdentity, bool* pFound,
                                std::string* pError) {
  Statement s(db_, "SELECT identity FROM names WHERE name = ?1");
  s.Text(1, name);
  int rc = s.Step();
  *pFound = false;
  if (rc == SQLITE_DONE) return true;
  std::vector<uint8_t> guid;
  if (rc != SQLITE_ROW) return Fail("cannot read the names", pError);
  if (!s.ColumnBlob(0, 16, &guid) || guid.size() != 16) return Fail("a damaged name", pError);
  *pIdentity = WINBIO_IDENTITY{};
  pIdentity->Type = WINBIO_ID_TYPE_GUID;
  std::memcpy(pIdentity->Value, guid.data(), 16);
  *pFound = true;
  return true;
}

bool TemplateDatabase::NameOf(const WINBIO_IDENTITY& identity, std::string* pName, std::string* pError) {
  pName->clear();
  if (identity.Type != WINBIO_ID_TYPE_GUID) return true;
  Statement s(db_, "SELECT name FROM names WHERE identity = ?1");
  s.Blob(1, identity.Value, 16);
  int rc = s.Step();
  if (rc == SQLITE_ROW) *pName = s.ColumnText(0);
  return rc == SQLITE_ROW || rc == SQLITE_DONE || Fail("cannot read the names", pError);
}

bool TemplateDatabase::AddName(const std::string& name, const WINBIO_IDENTITY& identity, std::string* pError) {
  if (failWrites) return Fail("cannot store the name (writes fail)", pError);
  Statement s(db_, "INSERT INTO names (name, identity) VALUES (?1, ?2)");
  s.Text(1, name);
  s.Blob(2, identity.Value, 16);
  return s.Step() == SQLITE_DONE || Fail("cannot store the name", pError);
}

bool TemplateDatabase::List(std::vector<Enrolled>* pEnrolled, std::string* pError) {
  Statement s(db_,
              "SELECT names.name, records.sub_factor FROM records JOIN names"
              " ON records.identity_type = ?1 AND records.identity = names.identity"
              " ORDER BY names.name, records.sub_factor, records.id");
  s.Int(1, WINBIO_ID_TYPE_GUID);
  pEnrolled->clear();
  int rc;
  while ((rc = s.Step()) == SQLITE_ROW)
    pEnrolled->push_back({s.ColumnText(0), static_cast<uint8_t>(s.ColumnInt(1))});
  return rc == SQLITE_DONE || Fail("cannot read the records", pError);
}

bool TemplateDatabase::Remove(const std::string& name, uint8_t subFactor, std::vector<uint8_t>* pRemoved,
                              std::string* pError) {
  pRemoved->clear();
  WINBIO_IDENTITY identity{};
  bool found = false;
  if (!FindName(name, &identity, &found, pError)) return false;
  if (!found) return true;
  if (failWrites) return Fail("cannot remove the records (writes fail)", pError);
  queried_ = false;
  Statement records(db_,
                    "DELETE FROM records WHERE identity_type = ?1 AND identity = ?2 AND (?3 = 255 OR sub_factor = ?3)"
                    " RETURNING sub_factor");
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
  if (!LoadQuery("SELECT identity_type, identity, sub_factor, template, payload FROM records ORDER BY id", nullptr,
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
    std::vector<uint8_t> key;
    int64_t type = s.ColumnInt(0), sub = s.ColumnInt(2);
    if (type < 0 || type > 0xFFFFFFFF || sub < 0 || sub > 255 || !s.ColumnBlob(1, 72, &key) ||
        !s.ColumnBlob(3, kMaxBlob, &r.templateBlob) || !s.ColumnBlob(4, kMaxBlob, &r.payload)) {
      result_.clear();
      return Fail("a damaged record", nullptr);
    }
    r.identity.Type = static_cast<uint32_t>(type);
    std::memcpy(r.identity.Value, key.data(), key.size());
    r.subFactor = static_cast<uint8_t>(sub);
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
  if (!LoadQuery("SELECT identity_type, identity, sub_factor, template, payload FROM records"
                 " WHERE identity_type = ?1 AND identity = ?2 AND (?3 = 255 OR sub_factor = ?3) ORDER BY id",
                 pIdentity, subFactor))
    return Y_HR_E_FAIL;
  return result_.empty() ? WINBIO_E_DATABASE_NO_RESULTS : Y_HR_S_OK;
}

YHResult TemplateDatabase::QueryByContent(uint8_t subFactor) {
  if (!LoadQuery("SELECT identity_type, identity, sub_factor, template, payload FROM records"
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
