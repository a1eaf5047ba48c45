// The service host: its template database, and the service's sequences
// over the adapter loaded as the service loads it (dlopen of libybio.so
// natively, LoadLibraryW of ybio.dll under Windows), with the simulated
// sensor fed frames of the synthetic fingerprint set and the database in a
// temporary folder.
#include "adapter/host_seams.h"
#include "platform/platform.h"
#include "media/formats.h"
#include "media/image.h"
#include "testing/test_data.h"
#include "tools/service_host/database_file.h"
#include "tools/service_host/folder_rule.h"
#include "tools/service_host/image_input.h"
#include "tools/service_host/library_loader.h"
#include "tools/service_host/pipeline.h"
#include "tools/service_host/printable.h"
#include "tools/service_host/road.h"
#include "tools/service_host/memory_storage.h"
#include "tools/service_host/template_database.h"
#include "tools/service_host/tests/hot_journal.h"
#include "tools/service_host/tests/temp_folder.h"
#include "testing/shared.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>

#if !defined(_WIN32)
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

namespace {

using yhost::MemoryStorage;
using yhost::ServicePipeline;
using yhost::TemplateDatabase;
using yhosttest::TempFolder;

const WINBIO_IDENTITY kAlice = yhost::GuidIdentity(0xA11CEu);
const WINBIO_IDENTITY kBob = yhost::GuidIdentity(0xB0Bu);

yhost::StoredRecord Record(const WINBIO_IDENTITY& identity, uint8_t subFactor, std::vector<uint8_t> blob) {
  yhost::StoredRecord r{};
  r.identity = identity;
  r.subFactor = subFactor;
  r.templateBlob = std::move(blob);
  return r;
}

template <typename Storage>
YHResult Add(Storage* pStorage, const yhost::StoredRecord& r) {
  WINBIO_STORAGE_RECORD record{};
  WINBIO_IDENTITY identity = r.identity;
  record.Identity = &identity;
  record.SubFactor = r.subFactor;
  record.TemplateBlob = const_cast<uint8_t*>(r.templateBlob.data());
  record.TemplateBlobSize = r.templateBlob.size();
  return pStorage->AddRecord(&record);
}

// ---- The template database ---------------------------------------------------------------

std::vector<yhost::StoredRecord> AllRecords(TemplateDatabase* pDatabase) {
  std::vector<yhost::StoredRecord> records;
  std::string error;
  EXPECT_TRUE(pDatabase->Records(&records, &error)) << error;
  return records;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using Names = std::vector<std::pair<std::string, WINBIO_IDENTITY>>;

// The database most tests begin with: the file db opened by *pDatabase and
// given the names, then the records, in that order.  With pDatabase NULL the
// database is closed again, and *pBytes (where given) receives the file as
// it was left.  Run under ASSERT_NO_FATAL_FAILURE: a step that fails ends
// the test.
void SetUpDatabase(const std::string& db, TemplateDatabase* pDatabase, const Names& names,
                   const std::vector<yhost::StoredRecord>& records, std::string* pBytes = nullptr) {
  {
    TemplateDatabase closedAgain;
    TemplateDatabase* pOpened = pDatabase != nullptr ? pDatabase : &closedAgain;
    std::string error;
    ASSERT_TRUE(pOpened->Open(db, &error)) << error;
    for (const auto& [name, identity] : names) ASSERT_TRUE(pOpened->AddName(name, identity, &error)) << error;
    for (const auto& r : records) ASSERT_EQ(Add(pOpened, r), Y_HR_S_OK) << pOpened->Failure();
  }
  if (pDatabase == nullptr && pBytes != nullptr) *pBytes = ReadFile(db);
}

TEST(HostDatabaseTest, RecordsOutliveTheDatabaseAndEveryOneIsCounted) {
  TempFolder folder;
  const std::string db = folder.File("t.db");
  std::string error;
  {
    TemplateDatabase database;
    ASSERT_TRUE(database.Open(db, &error)) << error;  // a missing file is an empty database
    EXPECT_TRUE(AllRecords(&database).empty());
    EXPECT_EQ(Add(&database, Record(kAlice, 2, {1, 2, 3})), Y_HR_S_OK);
    EXPECT_EQ(Add(&database, Record(kBob, 7, std::vector<uint8_t>(300, 0xAB))), Y_HR_S_OK);
    WINBIO_IDENTITY bob = kBob;
    EXPECT_EQ(database.DeleteRecord(&bob, 7), Y_HR_S_OK);
    EXPECT_EQ(database.DeleteRecord(&bob, 7), WINBIO_E_DATABASE_NO_SUCH_RECORD);
    EXPECT_EQ(Add(&database, Record(kBob, 3, {})), Y_HR_S_OK);
  }
  TemplateDatabase again;
  ASSERT_TRUE(again.Open(db, &error)) << error;
  std::vector<yhost::StoredRecord> records = AllRecords(&again);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_TRUE(yhost::IdentitiesEqual(records[0].identity, kAlice));
  EXPECT_EQ(records[0].subFactor, 2);
  EXPECT_EQ(records[0].templateBlob, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(records[1].subFactor, 3);
  EXPECT_TRUE(records[1].templateBlob.empty());
  size_t available = 0, total = 0;
  EXPECT_EQ(again.GetDatabaseSize(&available, &total), Y_HR_S_OK);
  EXPECT_EQ(available, 998u);
  EXPECT_EQ(total, 2u);
  EXPECT_FALSE(std::filesystem::exists(db + "-journal")) << "no change is left open";
#if !defined(_WIN32)
  struct stat st {};
  ASSERT_EQ(stat(db.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
#endif
}

TEST(HostDatabaseTest, NoNumberOfRecordsMakesTheDatabaseUnreadable) {
  TempFolder folder;
  const std::string db = folder.File("t.db");
  std::string error;
  {
    TemplateDatabase database;
    ASSERT_TRUE(database.Open(db, &error)) << error;
    ASSERT_TRUE(database.BeginOperation(&error)) << error;
    for (uint32_t i = 0; i < 1001; ++i) ASSERT_EQ(Add(&database, Record(yhost::GuidIdentity(i), 1, {9})), Y_HR_S_OK);
    ASSERT_TRUE(database.EndOperation(true, &error)) << error;
  }
  TemplateDatabase again;
  ASSERT_TRUE(again.Open(db, &error)) << error;
  size_t available = 7, total = 0, count = 0;
  EXPECT_EQ(again.GetDatabaseSize(&available, &total), Y_HR_S_OK);
  EXPECT_EQ(available, 0u);
  EXPECT_EQ(total, 1001u);
  EXPECT_EQ(again.QueryByContent(WINBIO_SUBTYPE_ANY), Y_HR_S_OK);
  EXPECT_EQ(again.GetRecordCount(&count), Y_HR_S_OK);
  EXPECT_EQ(count, 1001u);
}

TEST(HostDatabaseTest, QueriesAnswerAsTheMemoryStorageDoes) {
  TempFolder folder;
  TemplateDatabase database;
  MemoryStorage memory;
  std::string error;
  ASSERT_TRUE(database.Open(folder.File("t.db"), &error)) << error;
  for (const auto& r : {Record(kAlice, 2, {1}), Record(kBob, 2, {2}), Record(kAlice, 3, {3})}) {
    ASSERT_EQ(Add(&database, r), Y_HR_S_OK);
    ASSERT_EQ(Add(&memory, r), Y_HR_S_OK);
  }
  // Each query's answers, count and records, through the whole cursor.
  auto walk = [](auto* pStorage, auto query) {
    std::string seen = std::to_string(query(pStorage));
    size_t count = 0;
    seen += " " + std::to_string(pStorage->GetRecordCount(&count)) + " " + std::to_string(count);
    seen += " " + std::to_string(pStorage->FirstRecord());
    for (size_t i = 0; i < count + 1; ++i) {
      WINBIO_STORAGE_RECORD record{};
      YHResult r = pStorage->GetCurrentRecord(&record);
      seen += " " + std::to_string(r);
      if (r == Y_HR_S_OK)
        seen += ":" + std::to_string(record.SubFactor) + "/" + std::to_string(record.TemplateBlob[0]);
      seen += " " + std::to_string(pStorage->NextRecord());
    }
    return seen;
  };
  const WINBIO_IDENTITY alice = kAlice, nobody = yhost::GuidIdentity(77);
  struct Query {
    const char* name;
    std::function<YHResult(TemplateDatabase*)> database;
    std::function<YHResult(MemoryStorage*)> memory;
  };
  const Query queries[] = {
      {"alice, any finger", [&](TemplateDatabase* p) { return p->QueryBySubject(&alice, WINBIO_SUBTYPE_ANY); },
       [&](MemoryStorage* p) { return p->QueryBySubject(&alice, WINBIO_SUBTYPE_ANY); }},
      {"alice, finger 3", [&](TemplateDatabase* p) { return p->QueryBySubject(&alice, 3); },
       [&](MemoryStorage* p) { return p->QueryBySubject(&alice, 3); }},
      {"nobody", [&](TemplateDatabase* p) { return p->QueryBySubject(&nobody, WINBIO_SUBTYPE_ANY); },
       [&](MemoryStorage* p) { return p->QueryBySubject(&nobody, WINBIO_SUBTYPE_ANY); }},
      {"content, any", [](TemplateDatabase* p) { return p->QueryByContent(WINBIO_SUBTYPE_ANY); },
       [](MemoryStorage* p) { return p->QueryByContent(WINBIO_SUBTYPE_ANY); }},
      {"content, finger 2", [](TemplateDatabase* p) { return p->QueryByContent(2); },
       [](MemoryStorage* p) { return p->QueryByContent(2); }},
      {"content, finger 9", [](TemplateDatabase* p) { return p->QueryByContent(9); },
       [](MemoryStorage* p) { return p->QueryByContent(9); }},
  };
  for (const Query& q : queries) EXPECT_EQ(walk(&database, q.database), walk(&memory, q.memory)) << q.name;
  // No query since the last change: the cursor answers as the memory's does.
  ASSERT_EQ(Add(&database, Record(kBob, 4, {4})), Y_HR_S_OK);
  ASSERT_EQ(Add(&memory, Record(kBob, 4, {4})), Y_HR_S_OK);
  size_t count = 0;
  EXPECT_EQ(database.GetRecordCount(&count), memory.GetRecordCount(&count));
}

TEST(HostDatabaseTest, FilesThatAreNoTemplateDatabaseAreRefusedAndLeftAlone) {
  TempFolder folder;
  std::string error;
  {
    // A database of something else.
    TemplateDatabase scratch;
    ASSERT_TRUE(scratch.Open(folder.File("made.db"), &error)) << error;
  }
  std::string made = ReadFile(folder.File("made.db"));
  ASSERT_GT(made.size(), 100u);
  std::string otherVersion = made;
  otherVersion[63] = 7;  // the user_version word (big-endian at offset 60)
  struct Row {
    const char* what;
    std::string bytes;
    const char* message;
  };
  const Row rows[] = {
      {"the earlier single-file format", std::string("YBTD\x01\0\0\0\0\0\0\0", 12) + std::string(4, '\x5a'),
       "an earlier template database format: enroll again"},
      {"text", "alice 0123456789abcdef0123456789abcdef\n", "not a template database"},
      {"a schema of another version", otherVersion, "another version (7)"},
  };
  for (const Row& row : rows) {
    const std::string path = folder.File("x.db");
    WriteFile(path, row.bytes);
    TemplateDatabase database;
    EXPECT_FALSE(database.Open(path, &error)) << row.what;
    EXPECT_NE(error.find(path + ": "), std::string::npos) << row.what << ": " << error;
    EXPECT_NE(error.find(row.message), std::string::npos) << row.what << ": " << error;
    EXPECT_EQ(ReadFile(path), row.bytes) << row.what << ": the refused file is unchanged";
  }
}

// Every file of a folder, by name, with its bytes.
std::map<std::string, std::string> FolderFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename().string()] =
        entry.is_regular_file() ? ReadFile(entry.path().string()) : std::string("(not a file)");
  return files;
}

// SQL run on a connection of the test's own; false with SQLite's message.
bool RunSql(sqlite3* db, const char* sql) {
  char* message = nullptr;
  bool ok = sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK;
  if (!ok) ADD_FAILURE() << sql << ": " << (message != nullptr ? message : "?");
  sqlite3_free(message);
  return ok;
}

// Another program's SQLite files left as they are, beside their names: a
// database in write-ahead-log mode whose last rows are still in its -wal
// file (with the -shm file), the same database file alone, an empty file
// (alone and with the -wal of another), random bytes.  The host refuses
// each before SQLite could take over the log, and no byte of any file in
// the folder changes, nor does a file come or go.
TEST(HostDatabaseTest, ARefusedFileAndTheFilesBesideItAreLeftByteForByte) {
  TempFolder made;
  const std::string wal = made.File("wal.db");
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(wal.c_str(), &writer), SQLITE_OK);
  ASSERT_TRUE(RunSql(writer, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                             "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT);"
                             "INSERT INTO notes (text) VALUES ('kept in the log'), ('and this');"));
  // The files as the writer leaves them while it runs: the rows in the log.
  const std::string walDb = ReadFile(wal), walLog = ReadFile(wal + "-wal"), walShm = ReadFile(wal + "-shm");
  sqlite3_close(writer);
  ASSERT_GT(walLog.size(), 0u);
  ASSERT_GT(walShm.size(), 0u);
  std::mt19937 random(54);
  std::string noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  struct Row {
    const char* what;
    std::map<std::string, std::string> files;  // beside x.db, by suffix
    const char* message;
  };
  const Row rows[] = {
      {"a write-ahead-log database with its log", {{"", walDb}, {"-wal", walLog}, {"-shm", walShm}},
       "not a template database"},
      {"a write-ahead-log database alone", {{"", walDb}}, "not a template database (a write-ahead log database)"},
      {"an empty file", {{"", ""}}, "not a template database (an empty file)"},
      {"an empty file with a log", {{"", ""}, {"-wal", walLog}}, "not a template database"},
      {"random bytes", {{"", noise}}, "not a template database (not an SQLite 3 database)"},
  };
  for (const Row& row : rows) {
    TempFolder folder;
    const std::string path = folder.File("x.db");
    for (const auto& [suffix, bytes] : row.files) WriteFile(path + suffix, bytes);
#if !defined(_WIN32)
    for (const auto& [suffix, bytes] : row.files) chmod((path + suffix).c_str(), 0600);
#endif
    const auto before = FolderFiles(folder.File(""));
    std::string error;
    {
      TemplateDatabase database;
      EXPECT_FALSE(database.Open(path, &error)) << row.what;
    }
    EXPECT_NE(error.find(path + ": " + row.message), std::string::npos) << row.what << ": " << error;
    EXPECT_EQ(FolderFiles(folder.File("")), before) << row.what << ": every file as it was";
  }
}

// A journal path taken by a folder is named, and the database is left.
TEST(HostDatabaseTest, AJournalPathThatIsAFolderIsNamed) {
  TempFolder folder;
  const std::string db = folder.File("t.db");
  std::string bytes, error;
  ASSERT_NO_FATAL_FAILURE(SetUpDatabase(db, nullptr, {}, {}, &bytes));
  std::filesystem::create_directory(db + "-journal");
  TemplateDatabase database;
  EXPECT_FALSE(database.Open(db, &error));
  EXPECT_EQ(error, db + ": its journal " + db + "-journal is a folder: the template database cannot be used");
  EXPECT_EQ(ReadFile(db), bytes);
}

// An access-control list as its extended attribute holds it.
std::vector<uint8_t> AclBytes(uint32_t version, const std::vector<yhost::AclEntry>& entries) {
  std::vector<uint8_t> b;
  const auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  put(version, 4);
  for (const yhost::AclEntry& e : entries) {
    put(e.tag, 2);
    put(e.perm, 2);
    put(e.id, 4);
  }
  return b;
}

#if !defined(_WIN32)
// The test's user as the host's messages name it.
std::string OwnName() {
  const passwd* own = getpwuid(geteuid());
  return own != nullptr ? own->pw_name : std::to_string(geteuid());
}

// On POSIX the templates are their owner's only: a database file that its
// group or other users may read or change is refused, naming its mode and
// the remedy, and left as it was; once it is the owner's only it opens.
TEST(HostDatabaseTest, ADatabaseOthersMayReadIsRefusedAndLeftAsItWas) {
  TempFolder folder;
  const std::string db = folder.File("t.db");
  std::string bytes, error;
  ASSERT_NO_FATAL_FAILURE(SetUpDatabase(db, nullptr, {}, {Record(kAlice, 2, {1, 2, 3})}, &bytes));
  struct Row {
    mode_t mode;
    const char* shown;
  };
  for (const Row& row : {Row{0644, "0644"}, Row{0640, "0640"}, Row{0604, "0604"}, Row{0620, "0620"}, Row{0602, "0602"}}) {
    ASSERT_EQ(chmod(db.c_str(), row.mode), 0);
    TemplateDatabase database;
    EXPECT_FALSE(database.Open(db, &error)) << row.shown;
    EXPECT_EQ(error, db + ": mode " + row.shown + " lets other users read or change the templates: refused (chmod 600 " +
                         db + " makes it its owner's only)");
    struct stat st {};
    ASSERT_EQ(stat(db.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, row.mode) << "the mode is left";
    EXPECT_EQ(ReadFile(db), bytes) << row.shown;
  }
  ASSERT_EQ(chmod(db.c_str(), 0600), 0);
  TemplateDatabase database;
  ASSERT_TRUE(database.Open(db, &error)) << error;
  EXPECT_EQ(AllRecords(&database).size(), 1u);
}

// A killed host's database and hot journal (hot_journal.h), made in a
// folder of the test's own from a database of one record.
using yhosttest::HotPair;
HotPair MakeHotPair(const TempFolder& scratch) {
  const std::string db = scratch.File("hot.db");
  std::string error;
  {
    TemplateDatabase database;
    EXPECT_TRUE(database.Open(db, &error)) << error;
    EXPECT_EQ(Add(&database, Record(kAlice, 2, {1, 2, 3})), Y_HR_S_OK);
  }
  HotPair pair = yhosttest::HalfDoneChange(db);
  EXPECT_GT(pair.journal.size(), 512u);
  return pair;
}

void PlantHotPair(const HotPair& pair, const std::string& db) {
  WriteFile(db, pair.db);
  WriteFile(db + "-journal", pair.journal);
  chmod(db.c_str(), 0600);
  chmod((db + "-journal").c_str(), 0600);
}

// Whoever may write the database's folder owns the database: SQLite rolls
// the file back from any hot journal it finds beside it, and journals into
// a file of that name that is already there.  A folder that its group or
// other users may write (sticky or not) is refused before any file is made
// in it or opened, naming the folder, its mode and the remedy: a hot journal
// planted there is left unplayed, the database and the journal byte for
// byte as they were.  In the owner's own folder the same journal is a
// killed host's and is rolled back.
TEST(HostDatabaseTest, AFolderOthersMayWriteIsRefusedBeforeAnyFileIsMadeOrRolledBack) {
  TempFolder scratch;
  const HotPair pair = MakeHotPair(scratch);
  struct Row {
    mode_t mode;
    const char* shown;
  };
  for (const Row& row : {Row{0777, "0777"}, Row{01777, "1777"}, Row{0770, "0770"}, Row{0720, "0720"},
                         Row{0702, "0702"}}) {
    TempFolder folder;
    const std::string planted = folder.File("planted"), fresh = folder.File("fresh");
    yhosttest::MakeOwnFolders(planted);
    yhosttest::MakeOwnFolders(fresh);
    PlantHotPair(pair, planted + "/t.db");
    ASSERT_EQ(chmod(planted.c_str(), row.mode), 0);
    ASSERT_EQ(chmod(fresh.c_str(), row.mode), 0);
    const auto before = FolderFiles(planted);
    for (const std::string& in : {planted, fresh}) {
      const std::string resolved = std::filesystem::canonical(in).string();
      std::string error;
      TemplateDatabase database;
      EXPECT_FALSE(database.Open(in + "/t.db", &error)) << row.shown;
      EXPECT_EQ(error, resolved + " (mode " + row.shown +
                           ") can be written by others: the template database must be in a folder only its owner "
                           "can write; chmod go-w " + resolved);
    }
    EXPECT_EQ(FolderFiles(planted), before) << row.shown << ": no rollback, every file as it was";
    EXPECT_TRUE(std::filesystem::is_empty(fresh)) << row.shown << ": no file made";
    ASSERT_EQ(chmod(planted.c_str(), 0700), 0);
  }
  // The same files in the owner's own folder: the journal is rolled back.
  TempFolder own;
  const std::string db = own.File("t.db");
  PlantHotPair(pair, db);
  std::string error;
  TemplateDatabase database;
  ASSERT_TRUE(database.Open(db, &error)) << error;
  EXPECT_EQ(AllRecords(&database).size(), 1u) << "the deleted record is back";
  EXPECT_FALSE(std::filesystem::exists(db + "-journal"));
  EXPECT_NE(ReadFile(db), pair.db) << "rolled back";
}

// A folder above the database's that other users may write without the
// sticky bit could have the database's folder moved away and another put in
// its place: refused, naming it; a sticky one is not when root owns it (as
// /tmp), and is when the user does (the test as another user than root).
TEST(HostDatabaseTest, AFolderAboveThatOthersMayWriteWithoutTheStickyBitIsRefused) {
  for (mode_t mode : {mode_t{0777}, mode_t{01777}}) {
    TempFolder folder;
    const std::string above = folder.File("shared"), in = above + "/mine";
    yhosttest::MakeOwnFolders(in);
    ASSERT_EQ(chmod(above.c_str(), mode), 0);
    std::string error;
    TemplateDatabase database;
    const bool opened = database.Open(in + "/t.db", &error);
    if (mode == 01777 && geteuid() == 0) {
      EXPECT_TRUE(opened) << error;
    } else {
      const std::string resolvedAbove = std::filesystem::canonical(above).string();
      EXPECT_FALSE(opened);
      EXPECT_EQ(error, resolvedAbove + " (mode " + (mode == 01777 ? "1777" : "0777") + ", owner " + OwnName() +
                           "), a folder above the template database's folder " +
                           std::filesystem::canonical(in).string() +
                           ", can be written by other users: another folder could take the database's; "
                           "chmod g-w,o-w " + resolvedAbove);
      EXPECT_TRUE(std::filesystem::is_empty(in)) << "no file made";
    }
    ASSERT_EQ(chmod(above.c_str(), 0700), 0);
  }
}

// An access-control list on a folder above that lets another user write
// it is such a write: refused, naming him; under a mask without write the
// same entry lets him write nothing, and the folder passes.  Where the file
// system keeps no such lists, skipped.
TEST(HostDatabaseTest, AFolderAboveThatAnAccessControlListLetsAnotherUserWriteIsRefused) {
  TempFolder folder;
  const std::string above = folder.File("listed"), in = above + "/mine";
  yhosttest::MakeOwnFolders(in);
  ASSERT_EQ(chmod(above.c_str(), 0755), 0);
  const auto setAcl = [&](uint16_t mask) {
    const uint32_t none = 0xFFFFFFFFu;
    const std::vector<uint8_t> b = AclBytes(2, {{yhost::kAclUserObj, 7, none}, {yhost::kAclUser, 7, 65534},
                                                {yhost::kAclGroupObj, 5, none}, {yhost::kAclMask, mask, none},
                                                {yhost::kAclOther, 5, none}});
    return setxattr(above.c_str(), "system.posix_acl_access", b.data(), b.size(), 0) == 0;
  };
  if (!setAcl(7)) GTEST_SKIP() << "no access-control lists here: " << std::strerror(errno);
  const passwd* named = getpwuid(65534);
  const std::string other = named != nullptr ? named->pw_name : "user 65534, whom the system cannot name";
  const std::string resolvedAbove = std::filesystem::canonical(above).string();
  std::string error;
  {
    TemplateDatabase database;
    EXPECT_FALSE(database.Open(in + "/t.db", &error));
    EXPECT_EQ(error, resolvedAbove + " (mode 0775, owner " + OwnName() +
                         "), a folder above the template database's folder " +
                         std::filesystem::canonical(in).string() +
                         ", can be written through its access-control list by " + other +
                         ": another folder could take the database's; chmod g-w,o-w " + resolvedAbove);
    EXPECT_TRUE(std::filesystem::is_empty(in)) << "no file made";
  }
  ASSERT_TRUE(setAcl(5));
  TemplateDatabase database;
  EXPECT_TRUE(database.Open(in + "/t.db", &error)) << error;
}

// A journal file that is already there receives the pages of the next
// change, the templates among them: one with a second name (a hard link
// another user made) is refused, and so is one of another owner (where the
// test may make one: as root), the database and the other name left.
TEST(HostDatabaseTest, AJournalWithASecondLinkOrAnotherOwnerIsRefused) {
  TempFolder folder;
  const std::string db = folder.File("t.db");
  std::string bytes, error;
  ASSERT_NO_FATAL_FAILURE(SetUpDatabase(db, nullptr, {}, {Record(kAlice, 2, {1, 2, 3})}, &bytes));
  const std::string elsewhere = folder.File("elsewhere");
  WriteFile(elsewhere, "");
  ASSERT_EQ(chmod(elsewhere.c_str(), 0600), 0);
  ASSERT_EQ(link(elsewhere.c_str(), (db + "-journal").c_str()), 0);
  {
    TemplateDatabase database;
    EXPECT_FALSE(database.Open(db, &error));
    EXPECT_EQ(error, db + ": its journal " + db +
                         "-journal has 2 links: the template database cannot be used (its pages would reach the "
                         "other names)");
  }
  EXPECT_EQ(ReadFile(elsewhere), "");
  EXPECT_EQ(ReadFile(db), bytes);
  ASSERT_EQ(unlink((db + "-journal").c_str()), 0);
  if (geteuid() == 0) {
    // Root may give the journal, and the folder, to another user: one the
    // system names, and one it cannot (named by number).
    const auto userText = [](uid_t id) {
      const passwd* named = getpwuid(id);
      return named != nullptr ? std::string(named->pw_name)
                              : "user " + std::to_string(id) + ", whom the system cannot name";
    };
    uid_t unnamed = 4000000;
    while (getpwuid(unnamed) != nullptr) ++unnamed;
    for (uid_t owner : {uid_t{65534}, unnamed}) {
      SCOPED_TRACE(owner);
      WriteFile(db + "-journal", "");
      ASSERT_EQ(chown((db + "-journal").c_str(), owner, owner), 0);
      {
        TemplateDatabase database;
        EXPECT_FALSE(database.Open(db, &error));
        EXPECT_EQ(error, db + ": its journal " + db + "-journal is owned by " + userText(owner) +
                             ": the template database cannot be used (remove the journal if it is not the user's "
                             "own)");
      }
      ASSERT_EQ(unlink((db + "-journal").c_str()), 0);
    }
    const std::string theirs = folder.File("theirs");
    yhosttest::MakeOwnFolders(theirs);
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
    TemplateDatabase database;
    EXPECT_FALSE(database.Open(theirs + "/t.db", &error));
    const std::string resolved = std::filesystem::canonical(theirs).string();
    const std::string other = userText(65534);
    EXPECT_EQ(error, resolved + " (mode 0700) is owned by " + other +
                         ": the template database must be in a folder of its own user's or root's; chown " +
                         OwnName() + " " + resolved);
    EXPECT_TRUE(std::filesystem::is_empty(theirs));
  }
  EXPECT_EQ(ReadFile(db), bytes);
  TemplateDatabase database;
  ASSERT_TRUE(database.Open(db, &error)) << error;
  EXPECT_EQ(AllRecords(&database).size(), 1u);
}
#endif

// The rule over each folder on the way to the database, as a table over
// what the system says of the folder, so that it needs no other users:
// alice (1000) opens /home/alice/db/t.db; bob is 1001, staff a group of
// both, 1002 and group 4242 have no names.
TEST(HostDatabaseTest, TheFolderRuleRefusesEveryFolderAnotherUserMayChange) {
  using yhost::FolderPlace;
  using yhost::FolderUser;
  using yhost::FolderView;
  using yhost::GroupView;
  const FolderUser alice{1000, "alice"};
  const GroupView aliceOnly{1000, "alice", {1000}, false}, withRoot{0, "root", {0, 1000}, false},
      staff{50, "staff", {1000, 1001}, false}, unnamed{4242, "", {}, false}, stranger{1000, "alice", {1000}, true};
  // A view as a folder without an access-control list shows it.
  const auto view = [](const char* path, uint32_t mode, uint32_t owner, const char* ownerName, GroupView group) {
    FolderView v;
    v.shown = path;
    v.mode = mode;
    v.owner = owner;
    v.ownerName = ownerName;
    v.group = group;
    v.groupWrites = (mode & 020) != 0;
    v.othersWrite = (mode & 02) != 0;
    return v;
  };
  const auto withAcl = [](FolderView v, std::vector<FolderUser> users, std::vector<GroupView> groups) {
    v.aclUsers = std::move(users);
    v.aclGroups = std::move(groups);
    return v;
  };
  FolderView unreadable = view("/home", 0755, 0, "root", aliceOnly);
  unreadable.aclUnreadable = "Input/output error";
  const std::string above = ", a folder above the template database's folder /home/alice/db, ";
  const std::string taken = ": another folder could take the database's; ";
  const std::string own = "/home/alice/db (mode ";
  struct Row {
    const char* what;
    FolderView folder;
    FolderPlace place;
    FolderUser user;
    std::string refusal;  // empty: the folder passes
  };
  const Row rows[] = {
      // The folders above.
      {"root's", view("/home", 0755, 0, "root", withRoot), FolderPlace::kAbove, alice, ""},
      {"the user's", view("/home", 0755, 1000, "alice", aliceOnly), FolderPlace::kAbove, alice, ""},
      {"another user's", view("/home", 0755, 1001, "bob", staff), FolderPlace::kAbove, alice,
       "/home (mode 0755, owner bob)" + above + "belongs to another user" + taken + "chown alice /home"},
      {"an owner without a name", view("/home", 0755, 1002, "", staff), FolderPlace::kAbove, alice,
       "/home (mode 0755, owner 1002)" + above + "belongs to user 1002, whom the system cannot name" + taken +
           "chown alice /home"},
      {"others write", view("/home", 0777, 0, "root", withRoot), FolderPlace::kAbove, alice,
       "/home (mode 0777, owner root)" + above + "can be written by other users" + taken + "chmod g-w,o-w /home"},
      {"root's sticky folder", view("/tmp", 01777, 0, "root", withRoot), FolderPlace::kAbove, alice, ""},
      {"root's sticky folder of a shared group", view("/tmp", 01775, 0, "root", staff), FolderPlace::kAbove, alice,
       ""},
      {"another user's sticky folder", view("/home", 01777, 1001, "bob", staff), FolderPlace::kAbove, alice,
       "/home (mode 1777, owner bob)" + above + "belongs to another user" + taken + "chown alice /home"},
      {"the user's sticky folder others write", view("/home", 01777, 1000, "alice", aliceOnly), FolderPlace::kAbove,
       alice,
       "/home (mode 1777, owner alice)" + above + "can be written by other users" + taken + "chmod g-w,o-w /home"},
      {"the user's private group writes", view("/home", 0775, 1000, "alice", aliceOnly), FolderPlace::kAbove, alice,
       ""},
      {"a group of the user and root writes", view("/home", 0775, 0, "root", withRoot), FolderPlace::kAbove, alice,
       ""},
      {"a shared group writes", view("/home", 0775, 1000, "alice", staff), FolderPlace::kAbove, alice,
       "/home (mode 0775, owner alice)" + above + "can be written by its group staff, which has members other than "
                                                  "alice" + taken + "chmod g-w,o-w /home"},
      {"a group without a name writes", view("/home", 0770, 0, "root", unnamed), FolderPlace::kAbove, alice,
       "/home (mode 0770, owner root)" + above + "can be written by its group 4242, which the system cannot name" +
           taken + "chmod g-w,o-w /home"},
      {"a group with a member without a name writes", view("/home", 0775, 0, "root", stranger), FolderPlace::kAbove,
       alice,
       "/home (mode 0775, owner root)" + above + "can be written by its group alice, which has members other than "
                                                 "alice" + taken + "chmod g-w,o-w /home"},
      {"a shared group that may not write", view("/home", 0755, 0, "root", staff), FolderPlace::kAbove, alice, ""},
      {"a list lets another user write", withAcl(view("/home", 0775, 1000, "alice", aliceOnly), {{1001, "bob"}}, {}),
       FolderPlace::kAbove, alice,
       "/home (mode 0775, owner alice)" + above + "can be written through its access-control list by bob" + taken +
           "chmod g-w,o-w /home"},
      {"a list lets a user without a name write",
       withAcl(view("/home", 0775, 0, "root", aliceOnly), {{1003, ""}}, {}), FolderPlace::kAbove, alice,
       "/home (mode 0775, owner root)" + above +
           "can be written through its access-control list by user 1003, whom the system cannot name" + taken +
           "chmod g-w,o-w /home"},
      {"a list lets the user and root write",
       withAcl(view("/home", 0775, 0, "root", aliceOnly), {{1000, "alice"}, {0, "root"}}, {}), FolderPlace::kAbove,
       alice, ""},
      {"a list lets a shared group write", withAcl(view("/home", 0775, 0, "root", aliceOnly), {}, {staff}),
       FolderPlace::kAbove, alice,
       "/home (mode 0775, owner root)" + above +
           "can be written through its access-control list by the group staff, which has members other than alice" +
           taken + "chmod g-w,o-w /home"},
      {"a list lets the user's own group write", withAcl(view("/home", 0775, 0, "root", aliceOnly), {}, {aliceOnly}),
       FolderPlace::kAbove, alice, ""},
      {"a list that cannot be read", unreadable, FolderPlace::kAbove, alice,
       "/home (mode 0755, owner root)" + above +
           "has an access-control list the host cannot read (Input/output error): the template database cannot be "
           "used"},
      {"a user without a name", view("/home", 0755, 1001, "bob", staff), FolderPlace::kAbove, FolderUser{1000, ""},
       "/home (mode 0755, owner bob)" + above + "belongs to another user" + taken + "chown 1000 /home"},
      // The database's own folder: its owner's alone, whatever its group.
      {"own, the user's", view("/home/alice/db", 0700, 1000, "alice", aliceOnly), FolderPlace::kDatabaseFolder, alice,
       ""},
      {"own, root's", view("/home/alice/db", 0755, 0, "root", withRoot), FolderPlace::kDatabaseFolder, alice, ""},
      {"own, the private group writes", view("/home/alice/db", 0770, 1000, "alice", aliceOnly),
       FolderPlace::kDatabaseFolder, alice,
       own + "0770) can be written by others: the template database must be in a folder only its owner can write; "
             "chmod go-w /home/alice/db"},
      {"own, root's sticky folder", view("/home/alice/db", 01777, 0, "root", withRoot), FolderPlace::kDatabaseFolder,
       alice,
       own + "1777) can be written by others: the template database must be in a folder only its owner can write; "
             "chmod go-w /home/alice/db"},
      {"own, another user's", view("/home/alice/db", 0700, 1001, "bob", staff), FolderPlace::kDatabaseFolder, alice,
       own + "0700) is owned by bob: the template database must be in a folder of its own user's or root's; chown "
             "alice /home/alice/db"},
      {"own, an owner without a name", view("/home/alice/db", 0700, 1002, "", staff), FolderPlace::kDatabaseFolder,
       alice,
       own + "0700) is owned by user 1002, whom the system cannot name: the template database must be in a folder "
             "of its own user's or root's; chown alice /home/alice/db"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(yhost::FolderRefusal(row.folder, row.place, row.user, "/home/alice/db"), row.refusal) << row.what;
}

// The access-control list as its extended attribute holds it, and who its
// entries let write: the mask limits the named entries and the group's.
TEST(HostDatabaseTest, AnAccessControlListIsReadForItsWriters) {
  using yhost::AclEntry;
  const auto bytes = AclBytes;
  const std::vector<AclEntry> named = {{yhost::kAclUserObj, 7, 0xFFFFFFFFu}, {yhost::kAclUser, 7, 1001},
                                       {yhost::kAclUser, 5, 1002},          {yhost::kAclGroupObj, 7, 0xFFFFFFFFu},
                                       {yhost::kAclGroup, 6, 50},           {yhost::kAclMask, 7, 0xFFFFFFFFu},
                                       {yhost::kAclOther, 5, 0xFFFFFFFFu}};
  std::vector<AclEntry> read;
  std::vector<uint8_t> b = bytes(2, named);
  ASSERT_TRUE(yhost::ParsePosixAcl(b.data(), b.size(), &read));
  ASSERT_EQ(read.size(), named.size());
  EXPECT_EQ(read[1].id, 1001u);
  EXPECT_EQ(read[4].perm, 6u);
  yhost::AclWriters writers = yhost::WritersOf(read);
  EXPECT_TRUE(writers.group);
  EXPECT_FALSE(writers.others);
  EXPECT_EQ(writers.users, std::vector<uint32_t>{1001});
  EXPECT_EQ(writers.groups, std::vector<uint32_t>{50});
  // A mask without write: only the owner writes.
  std::vector<AclEntry> masked = named;
  masked[5].perm = 5;
  masked[6].perm = 7;
  writers = yhost::WritersOf(masked);
  EXPECT_FALSE(writers.group);
  EXPECT_TRUE(writers.others) << "the other entry is not masked";
  EXPECT_TRUE(writers.users.empty());
  EXPECT_TRUE(writers.groups.empty());
  // The three base entries alone: the group's entry is not masked.
  writers = yhost::WritersOf({{yhost::kAclUserObj, 7, 0}, {yhost::kAclGroupObj, 7, 0}, {yhost::kAclOther, 5, 0}});
  EXPECT_TRUE(writers.group);
  // Other layouts are not read.
  for (const std::vector<uint8_t>& bad : {bytes(1, named), std::vector<uint8_t>(b.begin(), b.end() - 3),
                                          std::vector<uint8_t>(b.begin(), b.begin() + 2)})
    EXPECT_FALSE(yhost::ParsePosixAcl(bad.data(), bad.size(), &read)) << bad.size();
}

// A record whose bytes are not a record fails the read as "a damaged
// record" naming its row, with no word of SQLite's about the row that was
// read.
TEST(HostDatabaseTest, ADamagedRecordIsCalledSo) {
  TempFolder folder;
  const std::string db = folder.File("t.db");
  TemplateDatabase database;
  ASSERT_NO_FATAL_FAILURE(SetUpDatabase(db, &database, {}, {Record(kAlice, 2, {1, 2, 3})}));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  EXPECT_TRUE(RunSql(other, "UPDATE records SET template = 'text, not a blob'"));
  sqlite3_close(other);
  EXPECT_EQ(database.QueryByContent(WINBIO_SUBTYPE_ANY), Y_HR_E_FAIL);
  EXPECT_EQ(database.Failure(), db + ": a damaged record (row 1) cannot be used");
}

// list leaves out the records it cannot name and says which: a record
// whose identity is no GUID's any more, one whose identity was changed (so
// that it matches no name), one whose sub-factor is out of range.  The
// anti-replay record has no name by design and is left out silently.
TEST(HostDatabaseTest, ListLeavesOutEachDamagedRecordAndNamesIt) {
  TempFolder folder;
  const std::string db = folder.File("t.db");
  TemplateDatabase database;
  std::string error;
  const WINBIO_IDENTITY carol = yhost::GuidIdentity(0xCA701u);
  ASSERT_NO_FATAL_FAILURE(SetUpDatabase(db, &database, {{"alice", kAlice}, {"bob", kBob}, {"carol", carol}},
                                        {Record(kAlice, 2, {1}), Record(kBob, 2, {2}), Record(carol, 3, {3}),
                                         Record(yadapter::AntiReplayIdentity, 0xF0, {4}), Record(kAlice, 4, {5})}));
  std::vector<TemplateDatabase::Enrolled> enrolled;
  std::vector<std::string> skipped;
  ASSERT_TRUE(database.List(&enrolled, &error, &skipped)) << error;
  EXPECT_EQ(enrolled.size(), 4u);
  EXPECT_TRUE(skipped.empty()) << skipped.front();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  EXPECT_TRUE(RunSql(other, "UPDATE records SET identity = X'00112233' WHERE id = 2;"
                            "UPDATE records SET identity = substr(identity, 1, 15) || X'A5' WHERE id = 3;"
                            "UPDATE records SET sub_factor = 300 WHERE id = 5"));
  sqlite3_close(other);
  ASSERT_TRUE(database.List(&enrolled, &error, &skipped)) << error;
  ASSERT_EQ(enrolled.size(), 1u);
  EXPECT_EQ(enrolled[0].name, "alice");
  EXPECT_EQ(enrolled[0].subFactor, 2);
  // bob and carol are left without a record: each name is named too.
  const std::string recordless = " of the names) has no record: the name or its record is damaged";
  EXPECT_EQ(skipped, (std::vector<std::string>{db + ": a damaged record (row 2) is not listed",
                                               db + ": a damaged record (row 3) is not listed",
                                               db + ": a damaged record (row 5) is not listed",
                                               db + ": the name bob (row 2" + recordless,
                                               db + ": the name carol (row 3" + recordless}));
  EXPECT_TRUE(database.List(&enrolled, &error)) << "without the lines, the good records alone";
  EXPECT_EQ(enrolled.size(), 1u);
}

// Every reader checks a record alike: a record damaged in any of its
// columns is left out of list and named, makes the name it belongs to
// damaged for verify and delete, and fails every query that reads it; the
// good record beside it stays listed and readable by its subject.
TEST(HostDatabaseTest, EveryReaderCallsARecordDamagedAlike) {
  const std::string recordless = "the name alice (row 1 of the names) has no record: the name or its record is damaged";
  const std::string ofAlice = "a damaged record (row 1) of alice";
  struct Kind {
    const char* what;
    const char* sql;
    std::string named;  // NameDamage's line, after "DB: "
  };
  const Kind kinds[] = {
      {"sub-factor -5", "UPDATE records SET sub_factor = -5 WHERE id = 1", ofAlice},
      {"sub-factor 300", "UPDATE records SET sub_factor = 300 WHERE id = 1", ofAlice},
      {"sub-factor as text", "UPDATE records SET sub_factor = 'two' WHERE id = 1", ofAlice},
      {"a template over 1 MiB", "UPDATE records SET template = zeroblob(1048577) WHERE id = 1", ofAlice},
      {"a template as text", "UPDATE records SET template = 'text' WHERE id = 1", ofAlice},
      {"a payload over 1 MiB", "UPDATE records SET payload = zeroblob(1048577) WHERE id = 1", ofAlice},
      {"a payload as a number", "UPDATE records SET payload = 5 WHERE id = 1", ofAlice},
      {"an identity over 72 bytes", "UPDATE records SET identity = zeroblob(73) WHERE id = 1", recordless},
      {"an identity type past 32 bits", "UPDATE records SET identity_type = 4294967297 WHERE id = 1", recordless},
  };
  for (const Kind& kind : kinds) {
    TempFolder folder;
    const std::string db = folder.File("t.db");
    TemplateDatabase database;
    std::string error;
    ASSERT_NO_FATAL_FAILURE(SetUpDatabase(db, &database, {{"alice", kAlice}, {"bob", kBob}},
                                          {Record(kAlice, 2, {1, 2, 3}), Record(kBob, 2, {4, 5, 6})}));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    ASSERT_TRUE(RunSql(other, kind.sql)) << kind.what;
    sqlite3_close(other);
    std::vector<TemplateDatabase::Enrolled> enrolled;
    std::vector<std::string> skipped;
    ASSERT_TRUE(database.List(&enrolled, &error, &skipped)) << error;
    ASSERT_EQ(enrolled.size(), 1u) << kind.what;
    EXPECT_EQ(enrolled[0].name, "bob") << kind.what;
    ASSERT_FALSE(skipped.empty()) << kind.what;
    EXPECT_EQ(skipped[0], db + ": a damaged record (row 1) is not listed") << kind.what;
    std::vector<std::string> lines;
    ASSERT_TRUE(database.NameDamage("alice", &lines, &error)) << error;
    EXPECT_EQ(lines, std::vector<std::string>{db + ": " + kind.named}) << kind.what;
    ASSERT_TRUE(database.NameDamage("bob", &lines, &error)) << error;
    EXPECT_TRUE(lines.empty()) << kind.what;
    EXPECT_EQ(database.QueryByContent(WINBIO_SUBTYPE_ANY), Y_HR_E_FAIL) << kind.what;
    EXPECT_EQ(database.Failure(), db + ": a damaged record (row 1) cannot be used") << kind.what;
    TemplateDatabase again;
    ASSERT_TRUE(again.Open(db, &error)) << error;
    EXPECT_EQ(again.QueryBySubject(&kBob, 2), Y_HR_S_OK) << kind.what;
  }
}

// A database another program holds is waited for, and then said to be
// locked, by every statement that can meet the lock: the opening's first
// read, a read outside an operation (FindName, List, a query), the
// operation's first read or change, and its commit, which waits for a
// reader to finish.  The wait is shortened here; the host's is 30 s.
TEST(HostDatabaseTest, ALockedDatabaseIsSaidSoByEveryStatement) {
  TempFolder folder;
  const std::string db = folder.File("t.db");
  ASSERT_NO_FATAL_FAILURE(SetUpDatabase(db, nullptr, {{"alice", kAlice}}, {Record(kAlice, 2, {1, 2, 3})}));
  EXPECT_EQ(TemplateDatabase().busyWait, std::chrono::seconds(30));
  const std::string locked = db + " is locked by another program (waited 0.2 s)";
  struct Row {
    const char* what;
    const char* hold;  // what the other program holds the database with
    bool openFirst;    // opened before the other program takes it
    std::function<std::string(TemplateDatabase*)> statement;  // its failure
  };
  auto failure = [](TemplateDatabase* pDatabase) { return pDatabase->Failure(); };
  const Row rows[] = {
      {"the opening", "BEGIN EXCLUSIVE", false, nullptr},
      {"a name read alone", "BEGIN EXCLUSIVE", true,
       [](TemplateDatabase* pDatabase) {
         WINBIO_IDENTITY identity{};
         bool found = false;
         std::string error;
         EXPECT_FALSE(pDatabase->FindName("alice", &identity, &found, &error));
         return error;
       }},
      {"list", "BEGIN EXCLUSIVE", true,
       [](TemplateDatabase* pDatabase) {
         std::vector<TemplateDatabase::Enrolled> enrolled;
         std::string error;
         EXPECT_FALSE(pDatabase->List(&enrolled, &error));
         return error;
       }},
      {"a query", "BEGIN EXCLUSIVE", true,
       [&](TemplateDatabase* pDatabase) {
         EXPECT_EQ(pDatabase->QueryByContent(WINBIO_SUBTYPE_ANY), Y_HR_E_FAIL);
         return failure(pDatabase);
       }},
      {"an operation's first change", "BEGIN IMMEDIATE", true,
       [](TemplateDatabase* pDatabase) {
         std::string error;
         EXPECT_TRUE(pDatabase->BeginOperation(&error)) << error;
         EXPECT_EQ(Add(pDatabase, Record(kAlice, 3, {4})), Y_HR_E_FAIL);
         EXPECT_FALSE(pDatabase->EndOperation(true, &error));
         return error;
       }},
      {"an operation's commit", "", true,
       [](TemplateDatabase* pDatabase) {
         std::string error;
         EXPECT_TRUE(pDatabase->BeginOperation(&error)) << error;
         EXPECT_EQ(Add(pDatabase, Record(kAlice, 3, {4})), Y_HR_S_OK);
         // Another program reads meanwhile, and holds its read.
         sqlite3* reader = nullptr;
         EXPECT_EQ(sqlite3_open(pDatabase->Path().c_str(), &reader), SQLITE_OK);
         EXPECT_TRUE(RunSql(reader, "BEGIN; SELECT count(*) FROM records"));
         EXPECT_FALSE(pDatabase->EndOperation(true, &error));
         sqlite3_close(reader);
         return error;
       }},
  };
  for (const Row& row : rows) {
    TemplateDatabase database;
    database.busyWait = std::chrono::milliseconds(200);
    std::string error;
    if (row.openFirst) {
      ASSERT_TRUE(database.Open(db, &error)) << error;
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    if (*row.hold != '\0') {
      ASSERT_TRUE(RunSql(other, row.hold)) << row.what;
    }
    const auto start = std::chrono::steady_clock::now();
    if (row.statement) {
      error = row.statement(&database);
    } else {
      EXPECT_FALSE(database.Open(db, &error)) << row.what;
    }
    EXPECT_EQ(error, locked) << row.what;
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200)) << row.what << ": no wait";
    sqlite3_close(other);  // its transaction rolled back
  }
  // Nothing was changed, and the database opens and reads again.
  TemplateDatabase database;
  std::string error;
  ASSERT_TRUE(database.Open(db, &error)) << error;
  EXPECT_EQ(AllRecords(&database).size(), 1u);
}

// The anti-replay record's identity is never a name's: a name that has it
// is damaged for FindName (and so for verify, enroll and delete) and for
// list, and removing it by that name removes nothing.
TEST(HostDatabaseTest, ANameWithTheAntiReplayIdentityIsDamaged) {
  TempFolder folder;
  const std::string db = folder.File("t.db");
  TemplateDatabase database;
  std::string error;
  ASSERT_NO_FATAL_FAILURE(SetUpDatabase(db, &database, {{"alice", kAlice}, {"bob", yadapter::AntiReplayIdentity}},
                                        {Record(kAlice, 2, {1}), Record(yadapter::AntiReplayIdentity, 0xF0, {2})}));
  const std::string damaged = db + ": the name bob (row 2 of the names) is damaged";
  WINBIO_IDENTITY identity{};
  bool found = true;
  EXPECT_FALSE(database.FindName("bob", &identity, &found, &error));
  EXPECT_FALSE(found);
  EXPECT_EQ(error, damaged);
  std::vector<TemplateDatabase::Enrolled> enrolled;
  std::vector<std::string> skipped;
  ASSERT_TRUE(database.List(&enrolled, &error, &skipped)) << error;
  ASSERT_EQ(enrolled.size(), 1u);
  EXPECT_EQ(enrolled[0].name, "alice");
  EXPECT_EQ(skipped, std::vector<std::string>{damaged});
  std::vector<uint8_t> removed;
  EXPECT_FALSE(database.Remove("bob", WINBIO_SUBTYPE_ANY, &removed, &error));
  EXPECT_TRUE(removed.empty());
  EXPECT_EQ(AllRecords(&database).size(), 2u) << "the anti-replay record stays";
}

// What a maker of a new database left when it was killed (its file and
// journal beside the database) goes with the next open; the file of a live
// maker, which holds its lock, stays until the maker lets it go.
TEST(HostDatabaseTest, AKilledMakersFilesGoALiveMakersStay) {
  namespace fs = std::filesystem;
  TempFolder folder;
  const std::string db = folder.File("t.db");
  WriteFile(db + ".new-Ab1XyZ", "left");
  WriteFile(db + ".new-Ab1XyZ-journal", "left");
  WriteFile(folder.File("other.db.new-Ab1XyZ"), "left");
  std::string live, reason;
  intptr_t hold = -1;
  ASSERT_TRUE(yhost::CreateFileBeside(db, &live, &hold, &reason)) << reason;
  WriteFile(live + "-journal", "live");
  TemplateDatabase database;
  std::string error;
  ASSERT_TRUE(database.Open(db, &error)) << error;
  EXPECT_FALSE(fs::exists(db + ".new-Ab1XyZ"));
  EXPECT_FALSE(fs::exists(db + ".new-Ab1XyZ-journal"));
  EXPECT_TRUE(fs::exists(folder.File("other.db.new-Ab1XyZ")));
  EXPECT_TRUE(fs::exists(live)) << "a live maker's file";
  EXPECT_TRUE(fs::exists(live + "-journal"));
  yhost::ReleaseMaker(hold);
  TemplateDatabase next;
  ASSERT_TRUE(next.Open(db, &error)) << error;
  EXPECT_FALSE(fs::exists(live)) << "its maker let it go";
  EXPECT_FALSE(fs::exists(live + "-journal"));
}

// The one escaper of what the host echoes: C0 controls, DEL, C1 controls
// (U+0080 to U+009F, a terminal's CSI among them) and every byte that is
// not part of valid UTF-8 are shown as \xNN; valid UTF-8 stays as it is.
TEST(HostPrintableTest, ControlsAndInvalidUtf8AreEscapedValidUtf8Stays) {
  struct Row {
    const char* what;
    std::string text;
    std::string shown;
  };
  const std::string wide = "\xC2\xA0\xC3\xA9 \xE2\x82\xAC \xED\x9F\xBF \xEE\x80\x80 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF";
  const Row rows[] = {
      {"ASCII", "alice_1.bmp ~!", "alice_1.bmp ~!"},
      {"C0 and DEL", "a\x1b[2J\x7f\n\t\x01", "a\\x1B[2J\\x7F\\x0A\\x09\\x01"},
      {"a NUL", std::string("a\0b", 3), "a\\x00b"},
      {"C1: CSI, the first and the last", "\xC2\x9B" "31m\xC2\x80\xC2\x9F", "\\xC2\\x9B31m\\xC2\\x80\\xC2\\x9F"},
      {"two to four bytes, about the surrogates and up to U+10FFFF", wide, wide},
      {"a lone continuation byte", "a\x80z\xBF", "a\\x80z\\xBF"},
      {"a sequence cut short, at the end and before ASCII", "\xE2\x82|\xF0\x9F\x98", "\\xE2\\x82|\\xF0\\x9F\\x98"},
      {"a lead byte before another lead", "\xC3\xC3\xA9", "\\xC3\xC3\xA9"},
      {"overlong forms", "\xC0\xAF\xC1\x9B\xE0\x82\x9B\xF0\x80\x80\xAF", "\\xC0\\xAF\\xC1\\x9B\\xE0\\x82\\x9B\\xF0\\x80\\x80\\xAF"},
      {"surrogates", "\xED\xA0\x80\xED\xBF\xBF", "\\xED\\xA0\\x80\\xED\\xBF\\xBF"},
      {"past U+10FFFF", "\xF4\x90\x80\x80\xF5\x80\xFE\xFF", "\\xF4\\x90\\x80\\x80\\xF5\\x80\\xFE\\xFF"},
  };
  for (const Row& row : rows) EXPECT_EQ(yhost::Printable(row.text), row.shown) << row.what;
}

// The database's path is shown through the same escaper in the host's
// messages: no control of the path reaches the terminal.
TEST(HostDatabaseTest, ThePathIsShownEscaped) {
  TempFolder folder;
  const std::string db = folder.File("missing\x1b[2J\xC2\x9B\xFF") + "/t.db";
  TemplateDatabase database;
  std::string error;
  EXPECT_FALSE(database.Open(db, &error));
  EXPECT_EQ(error.rfind(yhost::Printable(db) + ": cannot create the template database: ", 0), 0u) << error;
  EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
  EXPECT_EQ(error.find("\xC2\x9B"), std::string::npos) << error;
}

#if !defined(_WIN32)
// The folders on the database's path may be links (a home folder on another
// mount, a link to a link, a relative one): the database is made (through
// the file it is built in), found and used through them, and messages name
// the path as given.  The file itself may not be a link, nor a dangling
// one: it is refused, saying so, and what it points at is left as it was.
TEST(HostDatabaseTest, FoldersOnThePathMayBeLinksTheFileMayNot) {
  namespace fs = std::filesystem;
  TempFolder folder;
  const std::string real = folder.File("real");
  yhosttest::MakeOwnFolders(real + "/inner");
  fs::create_directory_symlink(real, folder.File("link"));
  fs::create_directory_symlink("link", folder.File("link-to-link"));
  fs::create_directory_symlink(folder.File("link") + "/inner", folder.File("inner-link"));
  const std::string through = folder.File("link-to-link") + "/inner/t.db";
  std::string error;
  {
    TemplateDatabase database;
    ASSERT_TRUE(database.Open(through, &error)) << error;
    EXPECT_EQ(database.Path(), through);
    ASSERT_EQ(Add(&database, Record(kAlice, 2, {1, 2, 3})), Y_HR_S_OK) << database.Failure();
  }
  EXPECT_EQ(FolderFiles(real + "/inner").size(), 1u) << "the database alone, made where the links lead";
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(real + "/inner/t.db")));
  for (const std::string& path : {real + "/inner/t.db", folder.File("inner-link") + "/t.db", through}) {
    TemplateDatabase database;
    ASSERT_TRUE(database.Open(path, &error)) << path << ": " << error;
    EXPECT_EQ(AllRecords(&database).size(), 1u) << path;
  }
  WriteFile(real + "/inner/x.db", "not a database");
  {
    TemplateDatabase database;
    EXPECT_FALSE(database.Open(folder.File("link") + "/inner/x.db", &error));
    EXPECT_EQ(error, folder.File("link") + "/inner/x.db: not a template database (not an SQLite 3 database)");
  }
  const std::string bytes = ReadFile(real + "/inner/t.db");
  fs::create_symlink(real + "/inner/t.db", folder.File("file-link.db"));
  fs::create_symlink("real/inner/none.db", folder.File("dangling.db"));
  for (const std::string& link : {folder.File("file-link.db"), folder.File("dangling.db"), folder.File("link") + "/../file-link.db"}) {
    TemplateDatabase database;
    EXPECT_FALSE(database.Open(link, &error)) << link;
    EXPECT_EQ(error, link + " is a symbolic link: the template database must be a file");
  }
  EXPECT_EQ(ReadFile(real + "/inner/t.db"), bytes);
  EXPECT_EQ(FolderFiles(real + "/inner").size(), 2u) << "nothing made where the dangling link points";
}

// The limits of SQLite and of the file system, as the system gives them: a
// new database's full path (its links resolved) and its file name leave
// room for the file it is built in (".new-XXXXXX") and that file's journal,
// an existing one's for its journal ("-journal").  At each limit the
// database opens and takes a change; one byte past it the path is refused,
// naming the limit, and nothing is made.
TEST(HostDatabaseTest, PathAndNameLimitsAtEachEdge) {
  namespace fs = std::filesystem;
  TempFolder folder;
  const std::string base = fs::canonical(folder.File("")).string();
  const size_t pathMax = static_cast<size_t>(sqlite3_vfs_find(nullptr)->mxPathname);
  const size_t nameMax = static_cast<size_t>(pathconf(base.c_str(), _PC_NAME_MAX));
  ASSERT_GE(nameMax, 128u);
  ASSERT_LT(base.size() + 100, pathMax);
  // A folder deep enough that a full path at SQLite's limit has a short
  // name (31 to 91 bytes).
  std::string deep = base;
  while (deep.size() < pathMax - 100) deep += "/" + std::string(50, 'f');
  yhosttest::MakeOwnFolders(deep);
  auto file = [](const std::string& in, size_t length, char c) { return in + "/" + std::string(length, c); };
  auto shown = [](const std::string& path, bool name, size_t n, size_t m) {
    return path + (name ? ": the database file name is " : ": the database path is ") + std::to_string(n) +
           (name ? " bytes long; its folder takes at most " : " bytes long; SQLite takes at most ") + std::to_string(m);
  };
  struct Row {
    const char* what;
    std::string path;
    bool exists;
    std::string refusal;  // empty: it opens
  };
  const size_t newName = nameMax - 19, oldName = nameMax - 8, newPath = pathMax - 19, oldPath = pathMax - 8;
  const std::string lastNew = file(deep, newPath - deep.size() - 1, 'p');
  const std::string lastOld = file(deep, oldPath - deep.size() - 1, 'q');
  const Row rows[] = {
      {"a new name at the limit", file(base, newName, 'n'), false, ""},
      {"a new name past it", file(base, newName + 1, 'n'), false, shown(file(base, newName + 1, 'n'), true, newName + 1, newName)},
      {"an existing name at the limit", file(base, oldName, 'o'), true, ""},
      {"an existing name past it", file(base, oldName + 1, 'o'), true, shown(file(base, oldName + 1, 'o'), true, oldName + 1, oldName)},
      {"a new path at the limit", lastNew, false, ""},
      {"a new path past it", lastNew + "p", false, shown(lastNew + "p", false, newPath + 1, newPath)},
      {"an existing path at the limit", lastOld, true, ""},
      {"an existing path past it", lastOld + "q", true, shown(lastOld + "q", false, oldPath + 1, oldPath)},
  };
  for (const Row& row : rows) {
    const std::string in = row.path.substr(0, row.path.rfind('/'));
    std::string error;
    if (row.exists) {
      // An existing database, made under a short name and renamed.
      {
        TemplateDatabase made;
        ASSERT_TRUE(made.Open(in + "/s.db", &error)) << error;
      }
      fs::rename(in + "/s.db", row.path);
    }
    const auto before = FolderFiles(in);
    {
      TemplateDatabase database;
      const bool opened = database.Open(row.path, &error);
      EXPECT_EQ(opened, row.refusal.empty()) << row.what << ": " << error;
      if (opened) {
        EXPECT_EQ(Add(&database, Record(kAlice, 2, {1})), Y_HR_S_OK) << row.what << ": " << database.Failure();
      } else {
        EXPECT_EQ(error, row.refusal) << row.what;
        EXPECT_EQ(FolderFiles(in), before) << row.what << ": nothing made, nothing changed";
      }
    }
    fs::remove(row.path);
  }
  // A relative path counts as the full path it stands for.
  const std::string cwd = fs::current_path().string();
  ASSERT_EQ(chdir(deep.c_str()), 0);
  const std::string relative(newPath + 1 - deep.size() - 1, 'r');
  std::string error;
  TemplateDatabase database;
  EXPECT_FALSE(database.Open(relative, &error));
  ASSERT_EQ(chdir(cwd.c_str()), 0);
  EXPECT_EQ(error, shown(relative, false, newPath + 1, newPath));
}
#endif

// An operation takes the database at its first read or change: until then
// another host changes it freely, and what the operation then reads and
// changes is still one transaction.
TEST(HostDatabaseTest, AnOperationTakesTheDatabaseAtItsFirstUse) {
  TempFolder folder;
  const std::string db = folder.File("t.db");
  TemplateDatabase first, second;
  std::string error;
  ASSERT_TRUE(first.Open(db, &error)) << error;
  ASSERT_TRUE(second.Open(db, &error)) << error;
  ASSERT_TRUE(first.BeginOperation(&error)) << error;
  ASSERT_TRUE(second.BeginOperation(&error)) << error;
  ASSERT_EQ(Add(&second, Record(kBob, 2, {2})), Y_HR_S_OK) << second.Failure();
  ASSERT_TRUE(second.EndOperation(true, &error)) << error;
  bool has = false;
  EXPECT_TRUE(first.HasRecord(kBob, 2, &has, &error)) << error;
  EXPECT_TRUE(has) << "the other host's change, made before the first use";
  EXPECT_TRUE(first.HasRecord(kBob, 3, &has, &error)) << error;
  EXPECT_FALSE(has) << "another finger";
  ASSERT_EQ(Add(&first, Record(kAlice, 2, {1})), Y_HR_S_OK);
  EXPECT_TRUE(first.EndOperation(false, &error)) << error;
  EXPECT_EQ(AllRecords(&first).size(), 1u) << "the operation's change went with it";
}

TEST(HostDatabaseTest, AnOperationIsKeptWholeOrNotAtAll) {
  TempFolder folder;
  const std::string db = folder.File("t.db");
  TemplateDatabase database;
  std::string error;
  ASSERT_TRUE(database.Open(db, &error)) << error;
  auto enroll = [&](const WINBIO_IDENTITY& identity, bool keep) {
    EXPECT_TRUE(database.BeginOperation(&error)) << error;
    EXPECT_TRUE(database.AddName("alice", identity, &error)) << error;
    EXPECT_EQ(Add(&database, Record(identity, 2, {1, 2})), Y_HR_S_OK);
    return database.EndOperation(keep, &error);
  };
  EXPECT_TRUE(enroll(kAlice, false)) << "a rollback is no failure";
  EXPECT_TRUE(AllRecords(&database).empty());
  WINBIO_IDENTITY found{};
  bool known = true;
  EXPECT_TRUE(database.FindName("alice", &found, &known, &error));
  EXPECT_FALSE(known) << "the name went with its record";
  EXPECT_TRUE(enroll(kAlice, true)) << error;
  EXPECT_EQ(AllRecords(&database).size(), 1u);
  EXPECT_TRUE(database.FindName("alice", &found, &known, &error));
  EXPECT_TRUE(known);
  EXPECT_TRUE(yhost::IdentitiesEqual(found, kAlice));
  EXPECT_TRUE(database.Failure().empty());

  // A write that fails inside an operation fails the operation, and the
  // changes made before it in the operation are rolled back with it.
  TemplateDatabase other;
  ASSERT_TRUE(other.Open(db, &error)) << error;
  ASSERT_TRUE(other.BeginOperation(&error)) << error;
  WINBIO_IDENTITY alice = kAlice;
  EXPECT_EQ(other.DeleteRecord(&alice, WINBIO_SUBTYPE_ANY), Y_HR_S_OK);
  other.failWrites = true;
  EXPECT_EQ(Add(&other, Record(kAlice, 2, {3})), Y_HR_E_FAIL);
  EXPECT_FALSE(other.EndOperation(true, &error));
  EXPECT_NE(error.find(db + ": cannot store the record"), std::string::npos) << error;
  EXPECT_EQ(AllRecords(&database).size(), 1u) << "the delete was rolled back";
}

TEST(HostDatabaseTest, NamesAreListedAndRemovedWithTheirRecords) {
  TempFolder folder;
  TemplateDatabase database;
  std::string error;
  ASSERT_NO_FATAL_FAILURE(SetUpDatabase(folder.File("t.db"), &database, {{"bob", kBob}, {"alice", kAlice}},
                                        {Record(kBob, 2, {1}), Record(kAlice, 3, {2}), Record(kAlice, 1, {3}),
                                         Record(yadapter::AntiReplayIdentity, 0xF0, {4})}));
  auto list = [&] {
    std::vector<TemplateDatabase::Enrolled> enrolled;
    EXPECT_TRUE(database.List(&enrolled, &error)) << error;
    std::string text;
    for (const auto& e : enrolled) text += e.name + " " + std::to_string(e.subFactor) + ";";
    return text;
  };
  EXPECT_EQ(list(), "alice 1;alice 3;bob 2;") << "the anti-replay record has no name";
  struct Step {
    const char* name;
    uint8_t finger;
    std::vector<uint8_t> removed;
    const char* left;
  };
  const Step steps[] = {
      {"carol", WINBIO_SUBTYPE_ANY, {}, "alice 1;alice 3;bob 2;"},
      {"alice", 5, {}, "alice 1;alice 3;bob 2;"},
      {"alice", 3, {3}, "alice 1;bob 2;"},
      {"bob", WINBIO_SUBTYPE_ANY, {2}, "alice 1;"},
      {"alice", WINBIO_SUBTYPE_ANY, {1}, ""},
  };
  for (const Step& step : steps) {
    std::vector<uint8_t> removed;
    EXPECT_TRUE(database.Remove(step.name, step.finger, &removed, &error)) << error;
    EXPECT_EQ(removed, step.removed) << step.name << " " << int(step.finger);
    EXPECT_EQ(list(), step.left) << step.name << " " << int(step.finger);
  }
  WINBIO_IDENTITY found{};
  bool known = true;
  EXPECT_TRUE(database.FindName("alice", &found, &known, &error));
  EXPECT_FALSE(known) << "a name without records is gone";
  EXPECT_TRUE(database.FindName("bob", &found, &known, &error));
  EXPECT_FALSE(known);
  EXPECT_EQ(AllRecords(&database).size(), 1u) << "the anti-replay record stays";
}

// ---- The road through the loaded library ---------------------------------------------------

struct Impression {
  int finger, impression;
};
// The pairs the engine's road tests measured: 102_1 enrolled, 102_2 and
// 102_8 well above the threshold against it; 107_1 and 109_4 score 0
// against every other finger.
constexpr Impression kAliceEnrolled = {102, 1};
constexpr Impression kAliceProbe = {102, 2};
constexpr Impression kAliceOther = {102, 8};
constexpr Impression kBobEnrolled = {107, 1};
constexpr Impression kStranger = {109, 4};

const std::vector<uint8_t>& Frame(Impression which, uint32_t width = ysensor::kWideFrameWidth) {
  static std::map<std::pair<int, uint32_t>, std::vector<uint8_t>> cache;
  std::vector<uint8_t>& frame = cache[{which.finger * 10 + which.impression, width}];
  if (frame.empty()) frame = yhost::SyntheticFrame(Y_TEST_DATA_DIR, which.finger, which.impression, width);
  EXPECT_FALSE(frame.empty()) << which.finger << "_" << which.impression;
  return frame;
}

const yhost::LoadedAdapter& Adapter() {
  static yhost::LoadedAdapter adapter;
  static std::string error;
  if (adapter.engine == nullptr && error.empty()) {
    if (!yhost::LoadAdapter(Y_HOST_LIBRARY, &adapter, &error)) ADD_FAILURE() << error;
  }
  return adapter;
}

// The loaded library's image functions, through which the host reads its
// images.
const yhost::ImageFunctions& LibraryImages() {
  static yhost::ImageFunctions images;
  static std::string error;
  if (images.YObjectUnref == nullptr && error.empty() && Adapter().engine != nullptr) {
    if (!yhost::ResolveImageFunctions(Adapter(), &images, &error)) ADD_FAILURE() << error;
  }
  return images;
}

class HostRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Adapter().engine, nullptr);
    std::string error;
    ASSERT_TRUE(storage_.Open(folder_.File("t.db"), &error)) << error;
    Attach(ysensor::kWideFrameWidth);
  }
  void Attach(uint32_t width) {
    pipeline_ = std::make_unique<ServicePipeline>(Adapter(), &storage_);
    std::string error;
    ASSERT_TRUE(pipeline_->Attach(width, &error)) << error;
  }
  // A template stored as enrollment stores one, made by the host's copy.
  void Store(const WINBIO_IDENTITY& identity, uint8_t subFactor, Impression which,
             uint32_t width = ysensor::kWideFrameWidth) {
    static std::map<std::pair<int, uint32_t>, std::vector<uint8_t>> cache;
    std::vector<uint8_t>& made = cache[{which.finger * 10 + which.impression, width}];
    if (made.empty()) made = yhost::EnrolledTemplateOf(Frame(which, width), width);
    ASSERT_FALSE(made.empty());
    std::vector<uint8_t> blob = made;
    yadapter::StoredTemplateScramble(blob.data(), blob.size(), yadapter::AdapterVendorFormat);
    ASSERT_EQ(Add(&storage_, Record(identity, subFactor, blob)), Y_HR_S_OK);
  }
  bool EnrollmentBuilt() {
    YHResult r = pipeline_->CreateEnrollment();
    pipeline_->DiscardEnrollment();
    return r != Y_HR_E_NOTIMPL;
  }
  std::vector<yhost::StoredRecord> Records() { return AllRecords(&storage_); }
  size_t UserRecords() {
    size_t n = 0;
    for (const auto& r : Records()) n += !yadapter::IsAntiReplayIdentity(&r.identity);
    return n;
  }

  TempFolder folder_;
  TemplateDatabase storage_;
  std::unique_ptr<ServicePipeline> pipeline_;
};

TEST_F(HostRoadTest, StoredTemplatesVerifyAndIdentify) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Store(kAlice, 2, kAliceEnrolled);
  Store(kBob, 2, kBobEnrolled);
  ServicePipeline::Verdict v = yhost::VerifyFrame(pipeline_.get(), Frame(kAliceProbe), kAlice, 2);
  EXPECT_EQ(v.result, Y_HR_S_OK);
  EXPECT_TRUE(v.match);
  EXPECT_EQ(yhost::VerifyFrame(pipeline_.get(), Frame(kAliceOther), kBob, 2).result, WINBIO_E_NO_MATCH);
  ServicePipeline::Found f = yhost::IdentifyFrame(pipeline_.get(), Frame(kAliceProbe));
  EXPECT_EQ(f.result, Y_HR_S_OK);
  EXPECT_TRUE(yhost::IdentitiesEqual(f.identity, kAlice));
  EXPECT_EQ(f.subFactor, 2);
  EXPECT_EQ(yhost::IdentifyFrame(pipeline_.get(), Frame(kStranger)).result, WINBIO_E_UNKNOWN_ID);
}

TEST_F(HostRoadTest, TheSameFrameTwiceIsAReplay) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Store(kAlice, 2, kAliceEnrolled);
  EXPECT_TRUE(yhost::VerifyFrame(pipeline_.get(), Frame(kAliceProbe), kAlice, 2).match);
  ServicePipeline::Verdict v = yhost::VerifyFrame(pipeline_.get(), Frame(kAliceProbe), kAlice, 2);
  EXPECT_EQ(v.result, WINBIO_E_BAD_CAPTURE);
  EXPECT_EQ(v.reject, WINBIO_FP_POOR_QUALITY);
}

TEST_F(HostRoadTest, AnAntiReplayRecordThatCannotBeStoredFailsTheOperation) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Store(kAlice, 2, kAliceEnrolled);
  std::string error;
  // The engine ignores the failed store, as the service's engine does, and
  // answers a match; the operation around it fails, and a replay of the
  // same image is not stopped by a record that was never stored.
  storage_.failWrites = true;
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(storage_.BeginOperation(&error)) << error;
    ServicePipeline::Verdict v = yhost::VerifyFrame(pipeline_.get(), Frame(kAliceProbe), kAlice, 2);
    EXPECT_EQ(v.result, Y_HR_S_OK) << round;
    EXPECT_TRUE(v.match) << round;
    EXPECT_FALSE(storage_.EndOperation(true, &error)) << round;
    EXPECT_NE(error.find(storage_.Path() + ": cannot "), std::string::npos) << error;
  }
  ASSERT_TRUE(storage_.BeginOperation(&error));
  EXPECT_EQ(yhost::IdentifyFrame(pipeline_.get(), Frame(kAliceOther)).result, Y_HR_S_OK);
  EXPECT_FALSE(storage_.EndOperation(true, &error));
  EXPECT_EQ(Records().size(), 1u) << "no anti-replay record";
}

TEST_F(HostRoadTest, NarrowFramesVerify) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Attach(ysensor::kNarrowFrameWidth);
  Store(kAlice, 2, kAliceEnrolled, ysensor::kNarrowFrameWidth);
  EXPECT_TRUE(yhost::VerifyFrame(pipeline_.get(), Frame(kAliceProbe, ysensor::kNarrowFrameWidth), kAlice, 2).match);
}

TEST_F(HostRoadTest, RecordsPersistForTheNextHost) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Store(kAlice, 2, kAliceEnrolled);
  pipeline_.reset();
  TemplateDatabase next;
  std::string error;
  ASSERT_TRUE(next.Open(storage_.Path(), &error)) << error;
  ServicePipeline again(Adapter(), &next);
  ASSERT_TRUE(again.Attach(ysensor::kWideFrameWidth, &error)) << error;
  EXPECT_TRUE(yhost::VerifyFrame(&again, Frame(kAliceProbe), kAlice, 2).match);
}

// ---- Enrollment through the loaded library ---------------------------------------------

std::vector<std::vector<uint8_t>> Frames(std::initializer_list<Impression> which,
                                         uint32_t width = ysensor::kWideFrameWidth) {
  std::vector<std::vector<uint8_t>> frames;
  for (Impression i : which) frames.push_back(Frame(i, width));
  return frames;
}

TEST_F(HostRoadTest, EnrollThenVerifyAndIdentify) {
  Y_SKIP_WITHOUT_TEST_DATA();
  ASSERT_TRUE(EnrollmentBuilt()) << "the library's enrollment answers E_NOTIMPL";
  yhost::EnrollResult e =
      yhost::Enroll(pipeline_.get(), Frames({{102, 1}, kBobEnrolled, {102, 2}, {102, 3}}), kAlice, 2);
  ASSERT_EQ(e.end, yhost::EnrollResult::Enrolled) << yhost::ResultName(e.result);
  ASSERT_EQ(e.steps.size(), 4u);
  EXPECT_EQ(e.steps[0].result, WINBIO_I_MORE_DATA);
  EXPECT_EQ(e.steps[1].result, WINBIO_E_BAD_CAPTURE) << "another finger in between";
  EXPECT_EQ(e.steps[1].reject, WINBIO_FP_POOR_QUALITY);
  EXPECT_EQ(e.steps[2].result, Y_HR_S_OK);
  EXPECT_EQ(e.steps[3].result, Y_HR_S_OK);
  EXPECT_EQ(UserRecords(), 1u);
  EXPECT_TRUE(yhost::VerifyFrame(pipeline_.get(), Frame({102, 5}), kAlice, 2).match);
  EXPECT_EQ(yhost::VerifyFrame(pipeline_.get(), Frame({107, 2}), kAlice, 2).result, WINBIO_E_NO_MATCH);
  ServicePipeline::Found f = yhost::IdentifyFrame(pipeline_.get(), Frame({102, 6}));
  EXPECT_EQ(f.result, Y_HR_S_OK);
  EXPECT_TRUE(yhost::IdentitiesEqual(f.identity, kAlice));
  EXPECT_EQ(yhost::IdentifyFrame(pipeline_.get(), Frame(kStranger)).result, WINBIO_E_UNKNOWN_ID);

  // Alice's finger under another name: found, and nothing is stored.
  e = yhost::Enroll(pipeline_.get(), Frames({{102, 4}, {102, 7}}), kBob, 2);
  EXPECT_EQ(e.end, yhost::EnrollResult::Duplicate);
  EXPECT_TRUE(yhost::IdentitiesEqual(e.duplicateOf, kAlice));
  EXPECT_EQ(e.duplicateSubFactor, 2);
  EXPECT_EQ(UserRecords(), 1u);
}

TEST_F(HostRoadTest, TheRecordLimitKeepsTheEnrollment) {
  Y_SKIP_WITHOUT_TEST_DATA();
  ASSERT_TRUE(EnrollmentBuilt()) << "the library's enrollment answers E_NOTIMPL";
  // 98 records of a finger nobody enrolls, then the anti-replay record
  // (an empty database answers "no results", and the engine then stores
  // none).
  for (uint32_t i = 0; i < 98; ++i) Store(yhost::GuidIdentity(1000 + i), 5, kStranger);
  EXPECT_EQ(yhost::IdentifyFrame(pipeline_.get(), Frame({110, 5})).result, WINBIO_E_UNKNOWN_ID);
  ASSERT_EQ(Records().size(), 99u);
  ASSERT_TRUE(yadapter::IsAntiReplayIdentity(&Records().back().identity));
  yhost::EnrollResult e = yhost::Enroll(pipeline_.get(), Frames({{102, 1}, {102, 2}}), kAlice, 2);
  EXPECT_EQ(e.end, yhost::EnrollResult::Enrolled) << "at 99 records the commit proceeds";
  ASSERT_EQ(Records().size(), 100u);
  // The next commit is refused and the enrollment stays for a retry.
  ASSERT_EQ(pipeline_->ClearContext(), Y_HR_S_OK);
  ASSERT_EQ(pipeline_->CreateEnrollment(), Y_HR_S_OK);
  for (Impression i : {Impression{105, 1}, Impression{105, 2}}) {
    ASSERT_EQ(pipeline_->Capture(Frame(i), WINBIO_PURPOSE_ENROLL).result, Y_HR_S_OK);
    pipeline_->UpdateEnrollment();
  }
  EXPECT_EQ(pipeline_->CommitEnrollment(kBob, 4), WINBIO_E_DATABASE_FULL);
  EXPECT_EQ(Records().size(), 100u);
  WINBIO_IDENTITY filler = yhost::GuidIdentity(1000);
  ASSERT_EQ(storage_.DeleteRecord(&filler, 5), Y_HR_S_OK);
  EXPECT_EQ(pipeline_->CommitEnrollment(kBob, 4), Y_HR_S_OK);
  EXPECT_TRUE(yhost::IdentitiesEqual(Records().back().identity, kBob));
}

// The 100-record rule at both edges.  Enrollment is refused once 100
// records are stored, the anti-replay record among them: 99 enrolled
// fingers and the anti-replay record leave no room.  The anti-replay
// record is always stored: 100 fingers enrolled before the first
// verification make 101 records, and the verification still answers.
TEST_F(HostRoadTest, TheRecordLimitCountsTheAntiReplayRecordWhichIsAlwaysStored) {
  Y_SKIP_WITHOUT_TEST_DATA();
  ASSERT_TRUE(EnrollmentBuilt()) << "the library's enrollment answers E_NOTIMPL";
  auto enrollBob = [&] { return yhost::Enroll(pipeline_.get(), Frames({{105, 1}, {105, 2}}), kBob, 4); };
  size_t available = 0, total = 0;
  // 99 enrolled and the anti-replay record: full.
  Store(kAlice, 2, kAliceEnrolled);
  for (uint32_t i = 0; i < 98; ++i) Store(yhost::GuidIdentity(1000 + i), 5, kStranger);
  EXPECT_TRUE(yhost::VerifyFrame(pipeline_.get(), Frame(kAliceProbe), kAlice, 2).match);
  ASSERT_EQ(Records().size(), 100u);
  ASSERT_TRUE(yadapter::IsAntiReplayIdentity(&Records().back().identity));
  yhost::EnrollResult e = enrollBob();
  EXPECT_EQ(e.end, yhost::EnrollResult::Refused);
  EXPECT_EQ(e.result, WINBIO_E_DATABASE_FULL);
  EXPECT_EQ(Records().size(), 100u);

  // 100 enrolled before the first verification: it answers, and its
  // anti-replay record is the 101st.
  WINBIO_IDENTITY antiReplay = yadapter::AntiReplayIdentity;
  ASSERT_EQ(storage_.DeleteRecord(&antiReplay, WINBIO_SUBTYPE_ANY), Y_HR_S_OK);
  Store(yhost::GuidIdentity(2000), 5, kStranger);
  ASSERT_EQ(Records().size(), 100u);
  ASSERT_EQ(UserRecords(), 100u);
  EXPECT_TRUE(yhost::VerifyFrame(pipeline_.get(), Frame(kAliceOther), kAlice, 2).match);
  ASSERT_EQ(Records().size(), 101u);
  EXPECT_TRUE(yadapter::IsAntiReplayIdentity(&Records().back().identity));
  EXPECT_EQ(storage_.GetDatabaseSize(&available, &total), Y_HR_S_OK);
  EXPECT_EQ(total, 101u);
  e = enrollBob();
  EXPECT_EQ(e.end, yhost::EnrollResult::Refused);
  EXPECT_EQ(Records().size(), 101u);
  ServicePipeline::Found f = yhost::IdentifyFrame(pipeline_.get(), Frame(kAliceProbe));
  EXPECT_EQ(f.result, Y_HR_S_OK) << "a database of 101 records is used as any other";
  EXPECT_TRUE(yhost::IdentitiesEqual(f.identity, kAlice));
  EXPECT_EQ(Records().size(), 101u) << "the anti-replay record was replaced, not added";
}

TEST_F(HostRoadTest, NarrowFramesEnrollAndVerify) {
  Y_SKIP_WITHOUT_TEST_DATA();
  ASSERT_TRUE(EnrollmentBuilt()) << "the library's enrollment answers E_NOTIMPL";
  Attach(ysensor::kNarrowFrameWidth);
  yhost::EnrollResult e =
      yhost::Enroll(pipeline_.get(), Frames({{102, 1}, {102, 2}, {102, 3}}, ysensor::kNarrowFrameWidth), kAlice, 2);
  ASSERT_EQ(e.end, yhost::EnrollResult::Enrolled) << yhost::ResultName(e.result);
  EXPECT_TRUE(yhost::VerifyFrame(pipeline_.get(), Frame({102, 5}, ysensor::kNarrowFrameWidth), kAlice, 2).match);
  // Enrolled from wide frames, verified from narrow ones.
  Attach(ysensor::kWideFrameWidth);
  e = yhost::Enroll(pipeline_.get(), Frames({{104, 1}, {104, 2}, {104, 3}}), kBob, 2);
  ASSERT_EQ(e.end, yhost::EnrollResult::Enrolled) << yhost::ResultName(e.result);
  Attach(ysensor::kNarrowFrameWidth);
  EXPECT_TRUE(yhost::VerifyFrame(pipeline_.get(), Frame({104, 5}, ysensor::kNarrowFrameWidth), kBob, 2).match);
}

// ---- Device trouble on the host's road -----------------------------------------------------

TEST_F(HostRoadTest, FailedCapturesAreRetriedAndEnrollmentCompletes) {
  Y_SKIP_WITHOUT_TEST_DATA();
  ASSERT_TRUE(EnrollmentBuilt()) << "the library's enrollment answers E_NOTIMPL";
  ysim::SensorSimulator* sim = pipeline_->Sensor();
  ASSERT_EQ(pipeline_->ClearContext(), Y_HR_S_OK);
  ASSERT_EQ(pipeline_->CreateEnrollment(), Y_HR_S_OK);
  struct Row {
    const char* trouble;
    Impression image;
    YHResult update;
  };
  const Row rows[] = {{"ERROR_SEM_TIMEOUT", {102, 1}, WINBIO_I_MORE_DATA},
                      {"ERROR_OPERATION_ABORTED", {102, 2}, Y_HR_S_OK},
                      {"channel lost", {102, 3}, Y_HR_S_OK}};
  sim->QueueFingerCaptureError(121);
  for (const Row& row : rows) {
    if (row.image.impression == 2) sim->QueueFingerCaptureError(995);
    if (row.image.impression == 3) sim->QueueChannelLost(1);
    EXPECT_EQ(pipeline_->Capture(Frame(row.image), WINBIO_PURPOSE_ENROLL).result, Y_HR_S_OK) << row.trouble;
    EXPECT_EQ(pipeline_->UpdateEnrollment().result, row.update) << row.trouble;
  }
  EXPECT_EQ(pipeline_->CommitEnrollment(kAlice, 2), Y_HR_S_OK);
  // Four failures in a row fail that capture alone.
  for (int i = 0; i < 4; ++i) sim->QueueFingerCaptureError(121);
  EXPECT_EQ(pipeline_->Capture(Frame({102, 5}), WINBIO_PURPOSE_VERIFY).result, WINBIO_E_CANCELED);
  EXPECT_TRUE(yhost::VerifyFrame(pipeline_.get(), Frame({102, 5}), kAlice, 2).match);
}

TEST_F(HostRoadTest, ACaptureWithoutAFingerIsCancelledAndTheNextWorks) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Store(kAlice, 2, kAliceEnrolled);
  pipeline_->Sensor()->SetFingerAlwaysPresent(false);
  pipeline_->captureWaitMs = 200;
  EXPECT_EQ(pipeline_->Capture(Frame(kAliceProbe), WINBIO_PURPOSE_VERIFY).result, WINBIO_E_CANCELED);
  pipeline_->Sensor()->SetFingerAlwaysPresent(true);
  EXPECT_TRUE(yhost::VerifyFrame(pipeline_.get(), Frame(kAliceProbe), kAlice, 2).match);
}

TEST_F(HostRoadTest, ACancelDuringStartCaptureCancelsTheCaptureAndTheNextWorks) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Store(kAlice, 2, kAliceEnrolled);
  ysim::SensorSimulator* sim = pipeline_->Sensor();
  const WINBIO_SENSOR_INTERFACE* sensor = Adapter().sensor;
  PWINBIO_PIPELINE pipeline = pipeline_->Pipeline();
  // StartCapture's reference frame is held on the device until Cancel has
  // begun on another thread; the finger capture it then starts waits for a
  // finger that never comes.
  sim->SetFingerAlwaysPresent(false);
  sim->SetReferenceWaits(true);
  ASSERT_EQ(pipeline_->ClearContext(), Y_HR_S_OK);
  sim->SetFinger(Frame(kAliceProbe));
  YHResult started = Y_HR_E_FAIL;
  YOverlapped* pOverlapped = nullptr;
  std::thread start([&] { started = sensor->StartCapture(pipeline, WINBIO_PURPOSE_VERIFY, &pOverlapped); });
  sim->WaitForPendingCaptures(1);
  YHResult cancelled = Y_HR_E_FAIL;
  std::thread cancel([&] { cancelled = sensor->Cancel(pipeline); });
  while (!yadapter::SensorCancelInProgressForTesting(pipeline->SensorContext)) std::this_thread::yield();
  sim->PlaceFinger();  // the reference frame; StartCapture goes on, Cancel waits for it
  start.join();
  cancel.join();
  EXPECT_EQ(started, Y_HR_S_OK);
  EXPECT_NE(pOverlapped, nullptr);
  EXPECT_EQ(cancelled, Y_HR_S_OK);
  EXPECT_EQ(sim->PendingCaptures(), 0u) << "the finger capture was cancelled on the device";
  uint32_t reject = 0;
  EXPECT_EQ(sensor->FinishCapture(pipeline, &reject), WINBIO_E_CANCELED);
  sim->SetReferenceWaits(false);
  sim->SetFingerAlwaysPresent(true);
  EXPECT_TRUE(yhost::VerifyFrame(pipeline_.get(), Frame(kAliceProbe), kAlice, 2).match);
}

TEST_F(HostRoadTest, WrongChallengeAnswersFailTheDeviceAndNothingIsAccepted) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Store(kAlice, 2, kAliceEnrolled);
  ysim::SensorSimulator* sim = pipeline_->Sensor();
  sim->SetWrongChallengeAnswers(-1);
  EXPECT_EQ(pipeline_->Capture(Frame(kAliceProbe), WINBIO_PURPOSE_VERIFY).result, WINBIO_E_DEVICE_FAILURE);
  EXPECT_EQ(sim->CommandCount(yadapter::SensorCmdChallenge), 3u) << "the firmware saw three set-ups";
  EXPECT_EQ(sim->RequestCount(0x440014u), 0u) << "no capture starts";
  EXPECT_EQ(Records().size(), 1u) << "no sample reached the engine";
  // A device that answers again is agreed with anew.
  sim->SetWrongChallengeAnswers(0);
  EXPECT_TRUE(yhost::VerifyFrame(pipeline_.get(), Frame(kAliceProbe), kAlice, 2).match);
  EXPECT_EQ(sim->CommandCount(yadapter::SensorCmdChallenge), 4u);
}

TEST_F(HostRoadTest, ProbeValuesAroundTheReferenceThresholdGiveOneOutcome) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Store(kAlice, 2, kAliceEnrolled);
  // 79 takes a reference frame of the white ground, 80 does not: the same
  // verdicts either way.
  const Impression probes[] = {kAliceProbe, kAliceOther};
  for (int probe : {79, 80}) {
    pipeline_->Sensor()->SetProbeScript({{probe, 16}});
    for (Impression i : probes) {
      EXPECT_TRUE(yhost::VerifyFrame(pipeline_.get(), Frame(i), kAlice, 2).match) << probe;
      EXPECT_EQ(yhost::VerifyFrame(pipeline_.get(), Frame(kStranger), kAlice, 2).result, WINBIO_E_NO_MATCH) << probe;
    }
  }
}

// ---- The clock, on the linked adapter (its clock is internal) ------------------------------

std::atomic<int64_t> gFakeNow{1000000};
int64_t FakeNow() { return gFakeNow.load(); }
void FakeSleep(uint32_t) { YPlatformSleep(2); }

TEST(HostLinkedRoadTest, AClockJumpAndAStatusByteOf0SetTheChannelUpAgain) {
  Y_SKIP_WITHOUT_TEST_DATA();
  const yadapter::ChannelClockHook hook{FakeNow, FakeSleep};
  yadapter::SecureChannelSetClockHook(&hook);
  yhost::LoadedAdapter linked;
  linked.sensor = &yadapter::kSensorInterface;
  linked.engine = &yadapter::kEngineInterface;
  linked.device = {YPlatformDeviceRegister, YPlatformDeviceUnregister, YPlatformDeviceComplete};
  linked.wait = YPlatformWaitForSingleObject;
  MemoryStorage storage;
  std::vector<uint8_t> blob = yhost::EnrolledTemplateOf(Frame(kAliceEnrolled), ysensor::kWideFrameWidth);
  yadapter::StoredTemplateScramble(blob.data(), blob.size(), yadapter::AdapterVendorFormat);
  ASSERT_EQ(Add(&storage, Record(kAlice, 2, blob)), Y_HR_S_OK);
  {
    ServicePipeline pipeline(linked, &storage);
    std::string error;
    ASSERT_TRUE(pipeline.Attach(ysensor::kWideFrameWidth, &error)) << error;
    ASSERT_TRUE(yhost::VerifyFrame(&pipeline, Frame(kAliceProbe), kAlice, 2).match);
    gFakeNow += 3;
    YPlatformSleep(60);  // the clock-watch thread wakes every 2 ms on this clock
    uint32_t setUps = yadapter::SecureChannelSetUpCount();
    EXPECT_TRUE(yhost::VerifyFrame(&pipeline, Frame(kAliceOther), kAlice, 2).match) << "after a +3 s jump";
    EXPECT_EQ(yadapter::SecureChannelSetUpCount() - setUps, 1u);
    pipeline.Sensor()->SetStatusByte(0);
    yadapter::SensorSetLastStatusCheckForTesting(pipeline.Pipeline()->SensorContext, gFakeNow.load() - 6);
    setUps = yadapter::SecureChannelSetUpCount();
    EXPECT_TRUE(yhost::VerifyFrame(&pipeline, Frame(kAliceProbe), kAlice, 2).match) << "after a status byte of 0";
    EXPECT_EQ(yadapter::SecureChannelSetUpCount() - setUps, 1u);
  }
  yadapter::SecureChannelSetClockHook(nullptr);
}

// ---- Images of every format ----------------------------------------------------------------
//
// The host reads its images through yhost::FrameFromFile: alice's finger
// is enrolled from the synthetic BMPs 102_1-3, then verified with 102_5 in
// each format and form the host reads: the set's own TIFF twin, the BMP
// written by the library in the format (PNG, JPEG and JPEG 2000 where the
// build has their libraries), the bare code stream of that JPEG 2000 file,
// and the gray pixels with an alpha channel that carries nothing (a 32-bit
// bit-field BMP as other programs write it, opaque with alpha 255; PNGs
// whose alpha varies in blocks).  The set's TIFFs and a bare code stream
// state no resolution: the host says it takes them as 500 ppi.

// The image functions are the loaded library's own, each found by its name:
// every one is there, and is the address the library exports under it; a
// library that lacks one is refused naming the library's file (escaped) and
// the first missing function.
TEST(HostImageFunctionsTest, AreTheLoadedLibrarysExports) {
  ASSERT_NE(Adapter().engine, nullptr);
  yhost::ImageFunctions images;
  std::string error;
  ASSERT_TRUE(yhost::ResolveImageFunctions(Adapter(), &images, &error)) << error;
  EXPECT_EQ(reinterpret_cast<void*>(images.YImageCreateFromMemory),
            yhost::FindExport(Adapter(), "YImageCreateFromMemory"));
  EXPECT_EQ(reinterpret_cast<void*>(images.YSampleFormatGetBitsPerChannel),
            yhost::FindExport(Adapter(), "YSampleFormatGetBitsPerChannel"));
  // Not the test program's own linked copies.
  EXPECT_NE(reinterpret_cast<void*>(images.YImageCreateFromMemory), reinterpret_cast<void*>(&::YImageCreateFromMemory));
  EXPECT_EQ(yhost::FindExport(Adapter(), "YNoSuchFunction"), nullptr);
  yhost::LoadedAdapter none;
  none.path = "no/lib\x1B.so";
  yhost::ImageFunctions untouched;
  EXPECT_FALSE(yhost::ResolveImageFunctions(none, &untouched, &error));
  EXPECT_EQ(error, "no/lib\\x1B.so does not export YObjectUnref");
  EXPECT_EQ(untouched.YObjectUnref, nullptr);
}

std::string SyntheticFile(int finger, int impression, const char* extension) {
  return std::string(Y_TEST_DATA_DIR) + "/fingerprints/synthetic-10x8/" + std::to_string(finger) + "_" +
         std::to_string(impression) + "." + extension;
}

// The gray pixels of an image, row after row.
std::vector<uint8_t> GrayPixels(HYObject hImage, YUInt32* pWidth, YUInt32* pHeight) {
  HYObject hGray = nullptr;
  std::vector<uint8_t> pixels;
  YSizeType stride = 0;
  void* p = nullptr;
  if (YImageToGrayscale(hImage, &hGray) == Y_OK && YImageGetWidth(hGray, pWidth) == Y_OK &&
      YImageGetHeight(hGray, pHeight) == Y_OK && YImageGetStride(hGray, &stride) == Y_OK &&
      YImageGetPixelsPtr(hGray, &p) == Y_OK) {
    for (YUInt32 y = 0; y < *pHeight; ++y) {
      const uint8_t* pRow = static_cast<uint8_t*>(p) + y * stride;
      pixels.insert(pixels.end(), pRow, pRow + *pWidth);
    }
  }
  if (hGray != nullptr) YObjectUnref(hGray);
  return pixels;
}

void PutLE(std::string* pOut, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) pOut->push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// A 32-bit BMP with a BITMAPV4HEADER, bit fields R 0x00FF0000, G 0x0000FF00,
// B 0x000000FF and A 0xFF000000, every alpha 255, at 500 ppi: an opaque
// image with alpha as other programs write it.
YResult WriteOpaque32BitBmp(HYObject hImage, const char* path) {
  YUInt32 width = 0, height = 0;
  const std::vector<uint8_t> gray = GrayPixels(hImage, &width, &height);
  if (gray.empty()) return Y_E_OPERATION_FAILED;
  const uint32_t pixelBytes = width * height * 4, offset = 14 + 108;
  std::string bytes = "BM";
  PutLE(&bytes, offset + pixelBytes, 4);
  PutLE(&bytes, 0, 4);
  PutLE(&bytes, offset, 4);
  for (uint32_t v : {108u, width, height}) PutLE(&bytes, v, 4);
  PutLE(&bytes, 1, 2);   // planes
  PutLE(&bytes, 32, 2);  // bits per pixel
  for (uint32_t v : {3u, pixelBytes, 19685u, 19685u, 0u, 0u, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u,
                     0x73524742u})  // BI_BITFIELDS ... the masks, 'sRGB'
    PutLE(&bytes, v, 4);
  bytes.append(36 + 12, '\0');  // end points and gammas, unused with sRGB
  for (YUInt32 y = height; y-- > 0;) {  // bottom-up
    for (YUInt32 x = 0; x < width; ++x) {
      const uint8_t v = gray[static_cast<size_t>(y) * width + x];
      bytes += {static_cast<char>(v), static_cast<char>(v), static_cast<char>(v), static_cast<char>(0xFF)};
    }
  }
  WriteFile(path, bytes);
  return Y_OK;
}

#if defined(Y_HOST_TEST_WRITES_PNG)
// The gray pixels as gray (channels 1) or RGB (3) with an alpha that is 255
// and 32 in 8 x 8 blocks: over black, the image would be blotched.
YResult WritePngWithAlpha(HYObject hImage, const char* path, YPixelType type, YInt32 colours) {
  YUInt32 width = 0, height = 0;
  const std::vector<uint8_t> gray = GrayPixels(hImage, &width, &height);
  YPixelFormat format = 0;
  HYObject hOut = nullptr;
  YResult r = gray.empty() ? Y_E_OPERATION_FAILED
                          : YPixelFormatMake(type, yecAlpha, colours + 1, ycfUnsignedInteger, 8, 0, Y_FALSE, &format);
  if (r == Y_OK) r = YImageCreateWithResolution(format, width, height, 0, 500, 500, &hOut);
  YSizeType stride = 0;
  void* p = nullptr;
  if (r == Y_OK) r = YImageGetStride(hOut, &stride);
  if (r == Y_OK) r = YImageGetPixelsPtr(hOut, &p);
  if (r == Y_OK) {
    for (YUInt32 y = 0; y < height; ++y) {
      uint8_t* pRow = static_cast<uint8_t*>(p) + y * stride;
      for (YUInt32 x = 0; x < width; ++x) {
        for (YInt32 c = 0; c < colours; ++c) pRow[x * (colours + 1) + c] = gray[static_cast<size_t>(y) * width + x];
        pRow[x * (colours + 1) + colours] = ((x >> 3) ^ (y >> 3)) & 1 ? 255 : 32;
      }
    }
    r = YPngSaveImageToFileA(hOut, 6, path);
  }
  if (hOut != nullptr) YObjectUnref(hOut);
  return r;
}
#endif

#if defined(Y_HOST_TEST_WRITES_OPENJPEG)
// The contents of the JP2 file's code stream box (jp2c), as a bare code
// stream of its own.
YResult WriteCodeStream(HYObject hImage, const char* path) {
  const std::string jp2 = std::string(path) + ".jp2";
  YResult r = YJpeg2KSaveImageToFileWithRatioA(hImage, 10, jp2.c_str());
  if (r != Y_OK) return r;
  const std::string file = ReadFile(jp2);
  auto be32 = [&](size_t at) {
    return uint32_t{static_cast<uint8_t>(file[at])} << 24 | uint32_t{static_cast<uint8_t>(file[at + 1])} << 16 |
           uint32_t{static_cast<uint8_t>(file[at + 2])} << 8 | static_cast<uint8_t>(file[at + 3]);
  };
  for (size_t at = 0; at + 8 <= file.size();) {
    size_t length = be32(at);
    if (length == 0) length = file.size() - at;
    if (length < 8 || at + length > file.size()) break;
    if (file.compare(at + 4, 4, "jp2c") == 0) {
      WriteFile(path, file.substr(at + 8, length - 8));
      return Y_OK;
    }
    at += length;
  }
  return Y_E_OPERATION_FAILED;
}
#endif

using Writer = YResult (*)(HYObject hImage, const char* path);
struct FormatRow {
  const char* name;
  const char* extension;
  Writer write;  // nullptr: the synthetic set's own file
  bool statesResolution;
  bool hasAlpha = false;  // the file's image has an alpha channel
};

const FormatRow kFormats[] = {
    {"Bmp", "bmp", nullptr, true},
    {"Tiff", "tif", nullptr, false},
#if defined(Y_HOST_TEST_WRITES_PNG)
    {"Png", "png", [](HYObject h, const char* path) { return YPngSaveImageToFileA(h, 6, path); }, true},
#endif
#if defined(Y_HOST_TEST_WRITES_JPEG)
    {"Jpeg", "jpg", [](HYObject h, const char* path) { return YJpegSaveImageToFileA(h, 95, path); }, true},
    {"LosslessJpeg", "jpl", [](HYObject h, const char* path) { return YJpegSaveImageLosslessToFileA(h, path); },
     true},
#endif
#if defined(Y_HOST_TEST_WRITES_OPENJPEG)
    {"Jpeg2000", "jp2", [](HYObject h, const char* path) { return YJpeg2KSaveImageToFileWithRatioA(h, 10, path); },
     true},
#endif
    {"Wsq", "wsq", [](HYObject h, const char* path) { return YWsqSaveImageToFileA(h, 2.25f, path); }, true},
    {"IHead", "ihead", [](HYObject h, const char* path) { return YIHeadSaveImageToFileA(h, path); }, true},
#if defined(Y_HOST_TEST_WRITES_OPENJPEG)
    {"Jpeg2000CodeStream", "j2c", WriteCodeStream, false},
#endif
    {"OpaqueBmpWithAlpha", "bmp", WriteOpaque32BitBmp, true, true},
#if defined(Y_HOST_TEST_WRITES_PNG)
    {"RgbPngWithAlpha", "png",
     [](HYObject h, const char* path) { return WritePngWithAlpha(h, path, yptRgb, 3); }, true, true},
    {"GrayPngWithAlpha", "png",
     [](HYObject h, const char* path) { return WritePngWithAlpha(h, path, yptGrayscale, 1); }, true, true},
#endif
};

class HostImageFormatTest : public HostRoadTest, public ::testing::WithParamInterface<FormatRow> {
 protected:
  std::vector<uint8_t> FrameOf(const std::string& path, bool statesResolution = true) {
    std::vector<uint8_t> frame;
    std::string note, error;
    EXPECT_TRUE(yhost::FrameFromFile(LibraryImages(), path, yhost::FrameRequest{}, &frame, &note, &error)) << error;
    if (statesResolution)
      EXPECT_EQ(note, "") << "the resolution of " << path;
    else
      EXPECT_EQ(note, path + ": the file states no resolution; taken as 500 ppi (--ppi N sets another)");
    return frame;
  }
};

TEST_P(HostImageFormatTest, AFingerEnrolledFromBmpsVerifiesWithTheFormat) {
  Y_SKIP_WITHOUT_TEST_DATA();
  if (!EnrollmentBuilt()) GTEST_SKIP() << "the library's enrollment answers E_NOTIMPL";
  const FormatRow& row = GetParam();
  std::string probe = SyntheticFile(102, 5, row.extension);
  if (row.write != nullptr) {
    HYObject hImage = nullptr;
    Y_ASSERT_OK(YImageCreateFromFileA(SyntheticFile(102, 5, "bmp").c_str(), nullptr, 0, nullptr, &hImage));
    probe = folder_.File(std::string("102_5.") + row.extension);
    YResult written = row.write(hImage, probe.c_str());
    YObjectUnref(hImage);
    Y_ASSERT_OK(written);
    // The file holds what the row says: its alpha channel, if any.
    YPixelFormat format = 0;
    Y_ASSERT_OK(YImageCreateFromFileA(probe.c_str(), nullptr, 0, nullptr, &hImage)) << probe;
    Y_EXPECT_OK(YImageGetPixelFormat(hImage, &format));
    YObjectUnref(hImage);
    EXPECT_EQ(YSampleFormatGetExtraChannel(format) != yecNone, row.hasAlpha) << row.name;
  }
  std::vector<std::vector<uint8_t>> frames;
  for (int i = 1; i <= 3; ++i) frames.push_back(FrameOf(SyntheticFile(102, i, "bmp")));
  yhost::EnrollResult e = yhost::Enroll(pipeline_.get(), frames, kAlice, 2);
  ASSERT_EQ(e.end, yhost::EnrollResult::Enrolled) << yhost::ResultName(e.result);
  ServicePipeline::Verdict v = yhost::VerifyFrame(pipeline_.get(), FrameOf(probe, row.statesResolution), kAlice, 2);
  EXPECT_EQ(v.result, Y_HR_S_OK) << yhost::ResultName(v.result);
  EXPECT_TRUE(v.match) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Formats, HostImageFormatTest, ::testing::ValuesIn(kFormats),
                         [](const ::testing::TestParamInfo<FormatRow>& info) { return std::string(info.param.name); });

// NIST's plain and rolled impressions (WSQ, 500 ppi): a finger enrolled
// from its two impressions verifies and is identified; another finger of
// the same hand does not match it.
TEST_F(HostRoadTest, NistWsqPairsEnrollVerifyAndIdentify) {
  Y_SKIP_WITHOUT_TEST_DATA();
  if (!EnrollmentBuilt()) GTEST_SKIP() << "the library's enrollment answers E_NOTIMPL";
  auto pair = [](const char* kind, int finger) {
    char name[32];
    std::snprintf(name, sizeof name, "a011%s_%02d.wsq", kind, finger);
    return std::string(Y_TEST_DATA_DIR) + "/nist/pairs/" + name;
  };
  auto frame = [](const std::string& path) {
    std::vector<uint8_t> f;
    std::string note, error;
    EXPECT_TRUE(yhost::FrameFromFile(LibraryImages(), path, yhost::FrameRequest{}, &f, &note, &error)) << error;
    EXPECT_EQ(note, "");
    return f;
  };
  yhost::EnrollResult e = yhost::Enroll(pipeline_.get(), {frame(pair("p", 2)), frame(pair("r", 2))}, kAlice, 2);
  ASSERT_EQ(e.end, yhost::EnrollResult::Enrolled) << yhost::ResultName(e.result);
  EXPECT_TRUE(yhost::VerifyFrame(pipeline_.get(), frame(pair("p", 2)), kAlice, 2).match);
  EXPECT_EQ(yhost::VerifyFrame(pipeline_.get(), frame(pair("p", 3)), kAlice, 2).result, WINBIO_E_NO_MATCH);
  ServicePipeline::Found f = yhost::IdentifyFrame(pipeline_.get(), frame(pair("r", 2)));
  EXPECT_EQ(f.result, Y_HR_S_OK) << yhost::ResultName(f.result);
  EXPECT_TRUE(yhost::IdentitiesEqual(f.identity, kAlice));
}

}  // namespace
