// The in-memory storage adapter: records in a vector, one query at a time
// with a cursor, as the service's own storage adapter behaves for the
// engine half (no results, no more records, no such record); and its file,
// rewritten whole on every change and read back through the byte cursor.
#include "tools/service_host/storage.h"

#include "core/kit/byte_cursor.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace yhost {
namespace {

MemoryStorage* Of(PWINBIO_PIPELINE pPipeline) { return static_cast<MemoryStorage*>(pPipeline->StorageContext); }

YHResult GetDatabaseSizeOp(PWINBIO_PIPELINE p, size_t* pAvailable, size_t* pTotal) {
  return Of(p)->GetDatabaseSize(pAvailable, pTotal);
}
YHResult AddRecordOp(PWINBIO_PIPELINE p, WINBIO_STORAGE_RECORD* pRecord) { return Of(p)->AddRecord(pRecord); }
YHResult DeleteRecordOp(PWINBIO_PIPELINE p, WINBIO_IDENTITY* pIdentity, uint8_t subFactor) {
  return Of(p)->DeleteRecord(pIdentity, subFactor);
}
YHResult QueryBySubjectOp(PWINBIO_PIPELINE p, WINBIO_IDENTITY* pIdentity, uint8_t subFactor) {
  return Of(p)->QueryBySubject(pIdentity, subFactor);
}
YHResult QueryByContentOp(PWINBIO_PIPELINE p, uint8_t subFactor, uint32_t*, size_t) {
  return Of(p)->QueryByContent(subFactor);
}
YHResult GetRecordCountOp(PWINBIO_PIPELINE p, size_t* pCount) { return Of(p)->GetRecordCount(pCount); }
YHResult FirstRecordOp(PWINBIO_PIPELINE p) { return Of(p)->FirstRecord(); }
YHResult NextRecordOp(PWINBIO_PIPELINE p) { return Of(p)->NextRecord(); }
YHResult GetCurrentRecordOp(PWINBIO_PIPELINE p, WINBIO_STORAGE_RECORD* pRecord) {
  return Of(p)->GetCurrentRecord(pRecord);
}

bool SubFactorMatches(uint8_t wanted, uint8_t stored) { return wanted == WINBIO_SUBTYPE_ANY || wanted == stored; }

}  // namespace

WINBIO_IDENTITY GuidIdentity(uint32_t data1) {
  WINBIO_IDENTITY identity{};
  identity.Type = WINBIO_ID_TYPE_GUID;
  std::memcpy(identity.Value, &data1, sizeof data1);
  identity.Value[15] = 0x5A;
  return identity;
}

bool IdentitiesEqual(const WINBIO_IDENTITY& a, const WINBIO_IDENTITY& b) {
  return a.Type == b.Type && std::memcmp(a.Value, b.Value, a.Type == WINBIO_ID_TYPE_GUID ? 16 : 72) == 0;
}

MemoryStorage::MemoryStorage() {
  std::memset(&table_, 0, sizeof table_);
  table_.Header.VersionMajor = 1;
  table_.Header.Type = WINBIO_ADAPTER_TYPE_STORAGE;
  table_.Header.Size = sizeof table_;
  table_.GetDatabaseSize = GetDatabaseSizeOp;
  table_.AddRecord = AddRecordOp;
  table_.DeleteRecord = DeleteRecordOp;
  table_.QueryBySubject = QueryBySubjectOp;
  table_.QueryByContent = QueryByContentOp;
  table_.GetRecordCount = GetRecordCountOp;
  table_.FirstRecord = FirstRecordOp;
  table_.NextRecord = NextRecordOp;
  table_.GetCurrentRecord = GetCurrentRecordOp;
  for (auto& f : failures_) f = Y_HR_S_OK;
  std::memset(&identityCopy_, 0, sizeof identityCopy_);
}

void MemoryStorage::AttachTo(WINBIO_PIPELINE* pPipeline) {
  pPipeline->StorageInterface = &table_;
  pPipeline->StorageContext = this;
}

void MemoryStorage::FailSlot(Slot slot, YHResult result) { failures_[static_cast<int>(slot)] = result; }

void MemoryStorage::RemoveSlot(Slot slot) {
  switch (slot) {
    case Slot::AddRecord: table_.AddRecord = nullptr; break;
    case Slot::DeleteRecord: table_.DeleteRecord = nullptr; break;
    case Slot::QueryBySubject: table_.QueryBySubject = nullptr; break;
    case Slot::QueryByContent: table_.QueryByContent = nullptr; break;
    case Slot::GetRecordCount: table_.GetRecordCount = nullptr; break;
    case Slot::FirstRecord: table_.FirstRecord = nullptr; break;
    case Slot::NextRecord: table_.NextRecord = nullptr; break;
    case Slot::GetCurrentRecord: table_.GetCurrentRecord = nullptr; break;
    case Slot::GetDatabaseSize: table_.GetDatabaseSize = nullptr; break;
    case Slot::Count: break;
  }
}

bool MemoryStorage::Failing(Slot slot, YHResult* pResult) const {
  *pResult = failures_[static_cast<int>(slot)];
  return *pResult != Y_HR_S_OK;
}

YHResult MemoryStorage::GetDatabaseSize(size_t* pAvailable, size_t* pTotal) {
  YHResult r;
  if (Failing(Slot::GetDatabaseSize, &r)) return r;
  if (pAvailable == nullptr || pTotal == nullptr) return Y_HR_E_POINTER;
  *pTotal = reportedTotalSlots + records.size();
  *pAvailable = *pTotal < capacity ? capacity - *pTotal : 0;
  return Y_HR_S_OK;
}

YHResult MemoryStorage::AddRecord(const WINBIO_STORAGE_RECORD* pRecord) {
  YHResult r;
  ++addCalls;
  if (Failing(Slot::AddRecord, &r)) return r;
  if (pRecord == nullptr || pRecord->Identity == nullptr) return Y_HR_E_POINTER;
  StoredRecord stored{};
  stored.identity = *pRecord->Identity;
  stored.subFactor = pRecord->SubFactor;
  if (pRecord->TemplateBlob != nullptr)
    stored.templateBlob.assign(pRecord->TemplateBlob, pRecord->TemplateBlob + pRecord->TemplateBlobSize);
  if (pRecord->PayloadBlob != nullptr)
    stored.payload.assign(pRecord->PayloadBlob, pRecord->PayloadBlob + pRecord->PayloadBlobSize);
  records.push_back(std::move(stored));
  queried_ = false;
  if (!Save()) {
    records.pop_back();
    return Y_HR_E_FAIL;
  }
  return Y_HR_S_OK;
}

YHResult MemoryStorage::DeleteRecord(const WINBIO_IDENTITY* pIdentity, uint8_t subFactor) {
  YHResult r;
  ++deleteCalls;
  if (Failing(Slot::DeleteRecord, &r)) return r;
  if (pIdentity == nullptr) return Y_HR_E_POINTER;
  std::vector<StoredRecord> before = records;
  std::erase_if(records, [&](const StoredRecord& s) {
    return IdentitiesEqual(s.identity, *pIdentity) && SubFactorMatches(subFactor, s.subFactor);
  });
  queried_ = false;
  if (records.size() == before.size()) return WINBIO_E_DATABASE_NO_SUCH_RECORD;
  if (!Save()) {
    records = std::move(before);
    return Y_HR_E_FAIL;
  }
  return Y_HR_S_OK;
}

YHResult MemoryStorage::QueryBySubject(const WINBIO_IDENTITY* pIdentity, uint8_t subFactor) {
  YHResult r;
  if (Failing(Slot::QueryBySubject, &r)) return r;
  if (pIdentity == nullptr) return Y_HR_E_POINTER;
  result_.clear();
  for (size_t i = 0; i < records.size(); ++i)
    if (IdentitiesEqual(records[i].identity, *pIdentity) && SubFactorMatches(subFactor, records[i].subFactor))
      result_.push_back(i);
  cursor_ = 0;
  queried_ = true;
  return result_.empty() ? WINBIO_E_DATABASE_NO_RESULTS : Y_HR_S_OK;
}

YHResult MemoryStorage::QueryByContent(uint8_t subFactor) {
  YHResult r;
  if (Failing(Slot::QueryByContent, &r)) return r;
  result_.clear();
  for (size_t i = 0; i < records.size(); ++i)
    if (SubFactorMatches(subFactor, records[i].subFactor)) result_.push_back(i);
  cursor_ = 0;
  queried_ = true;
  if (result_.empty() && emptyAnswer == EmptyAnswer::NoResults) return WINBIO_E_DATABASE_NO_RESULTS;
  return Y_HR_S_OK;
}

YHResult MemoryStorage::GetRecordCount(size_t* pCount) {
  YHResult r;
  if (Failing(Slot::GetRecordCount, &r)) return r;
  if (pCount == nullptr) return Y_HR_E_POINTER;
  if (!queried_) return WINBIO_E_INVALID_DEVICE_STATE;
  *pCount = result_.size();
  return Y_HR_S_OK;
}

YHResult MemoryStorage::FirstRecord() {
  YHResult r;
  if (Failing(Slot::FirstRecord, &r)) return r;
  if (!queried_) return WINBIO_E_INVALID_DEVICE_STATE;
  cursor_ = 0;
  return result_.empty() ? WINBIO_E_DATABASE_NO_RESULTS : Y_HR_S_OK;
}

YHResult MemoryStorage::NextRecord() {
  YHResult r;
  if (Failing(Slot::NextRecord, &r)) return r;
  if (!queried_) return WINBIO_E_INVALID_DEVICE_STATE;
  if (cursor_ + 1 >= result_.size()) {
    cursor_ = result_.size();
    return WINBIO_E_DATABASE_NO_MORE_RECORDS;
  }
  ++cursor_;
  return Y_HR_S_OK;
}

YHResult MemoryStorage::GetCurrentRecord(WINBIO_STORAGE_RECORD* pRecord) {
  YHResult r;
  if (Failing(Slot::GetCurrentRecord, &r)) return r;
  if (pRecord == nullptr) return Y_HR_E_POINTER;
  if (!queried_) return WINBIO_E_INVALID_DEVICE_STATE;
  if (cursor_ >= result_.size()) return WINBIO_E_DATABASE_NO_MORE_RECORDS;
  StoredRecord& s = records[result_[cursor_]];
  std::memset(pRecord, 0, sizeof *pRecord);
  pRecord->SubFactor = s.subFactor;
  if (handOutCache) {
    pRecord->Identity = &s.identity;
    pRecord->TemplateBlob = s.templateBlob.empty() ? nullptr : s.templateBlob.data();
    pRecord->PayloadBlob = s.payload.empty() ? nullptr : s.payload.data();
  } else {
    identityCopy_ = s.identity;
    templateCopy_ = s.templateBlob;
    payloadCopy_ = s.payload;
    pRecord->Identity = &identityCopy_;
    pRecord->TemplateBlob = templateCopy_.empty() ? nullptr : templateCopy_.data();
    pRecord->PayloadBlob = payloadCopy_.empty() ? nullptr : payloadCopy_.data();
  }
  pRecord->TemplateBlobSize = s.templateBlob.size();
  pRecord->PayloadBlobSize = s.payload.size();
  if (s.nullTemplate) pRecord->TemplateBlob = nullptr;
  return Y_HR_S_OK;
}

// ---- The file -------------------------------------------------------------------
//
// Little-endian throughout: "YBTD", the version (1) and the record count as
// 32-bit words; per record the identity (its type as a 32-bit word, then its
// 72 value bytes), the sub-factor byte, the template blob and the payload,
// each as a 32-bit length and its bytes; last the CRC-32 of everything
// before it, so that a flipped bit anywhere is found.

namespace {

constexpr uint8_t kMagic[4] = {'Y', 'B', 'T', 'D'};
constexpr uint32_t kVersion = 1;
constexpr uint32_t kMaxRecords = 1000;       // the slots the file offers
constexpr uint32_t kMaxBlob = 1u << 20;      // far above any template

uint32_t Crc32(const uint8_t* p, size_t n) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutLE32(std::vector<uint8_t>* pOut, uint32_t v) {
  for (int i = 0; i < 4; ++i) pOut->push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutBlock(std::vector<uint8_t>* pOut, const std::vector<uint8_t>& bytes) {
  PutLE32(pOut, static_cast<uint32_t>(bytes.size()));
  pOut->insert(pOut->end(), bytes.begin(), bytes.end());
}

bool ReadBlock(ycore::ByteCursor* pCursor, std::vector<uint8_t>* pBytes) {
  YUInt32 length = 0;
  const YUInt8* p = nullptr;
  if (Y_FAILED(pCursor->ReadUInt32LE(&length)) || length > kMaxBlob || Y_FAILED(pCursor->View(length, &p)))
    return false;
  pBytes->assign(p, p + length);
  return true;
}

}  // namespace

std::vector<uint8_t> DatabaseFileBytes(const std::vector<StoredRecord>& records) {
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  PutLE32(&out, kVersion);
  PutLE32(&out, static_cast<uint32_t>(records.size()));
  for (const StoredRecord& r : records) {
    PutLE32(&out, r.identity.Type);
    out.insert(out.end(), r.identity.Value, r.identity.Value + sizeof r.identity.Value);
    out.push_back(r.subFactor);
    PutBlock(&out, r.templateBlob);
    PutBlock(&out, r.payload);
  }
  PutLE32(&out, Crc32(out.data(), out.size()));
  return out;
}

bool ReadDatabaseFile(const std::vector<uint8_t>& bytes, std::vector<StoredRecord>* pRecords, std::string* pError) {
  auto fail = [&](const char* reason) {
    *pError = reason;
    return false;
  };
  if (bytes.size() < 16) return fail("too short for a template database");
  if (std::memcmp(bytes.data(), kMagic, 4) != 0) return fail("not a template database");
  ycore::ByteCursor whole(bytes.data(), bytes.size());
  YUInt32 crc = 0;
  if (Y_FAILED(whole.Seek(bytes.size() - 4)) || Y_FAILED(whole.ReadUInt32LE(&crc)) ||
      crc != Crc32(bytes.data(), bytes.size() - 4))
    return fail("its checksum does not match (damaged or truncated)");
  ycore::ByteCursor cursor(bytes.data(), bytes.size() - 4);
  YUInt32 version = 0, count = 0;
  if (Y_FAILED(cursor.Skip(4)) || Y_FAILED(cursor.ReadUInt32LE(&version)) || Y_FAILED(cursor.ReadUInt32LE(&count)))
    return fail("truncated header");
  if (version != kVersion) return fail("unknown version");
  if (count > kMaxRecords) return fail("more records than the database has slots");
  std::vector<StoredRecord> records;
  for (YUInt32 i = 0; i < count; ++i) {
    StoredRecord r{};
    if (Y_FAILED(cursor.ReadUInt32LE(&r.identity.Type)) ||
        Y_FAILED(cursor.ReadBlock(r.identity.Value, sizeof r.identity.Value)) ||
        Y_FAILED(cursor.ReadUInt8(&r.subFactor)) || !ReadBlock(&cursor, &r.templateBlob) ||
        !ReadBlock(&cursor, &r.payload))
      return fail("a record is truncated");
    records.push_back(std::move(r));
  }
  if (!cursor.AtEnd()) return fail("bytes after the last record");
  *pRecords = std::move(records);
  return true;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* pBytes, bool* pMissing) {
  *pMissing = false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    *pMissing = errno == ENOENT;
    return false;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  bool ok = std::ferror(f) == 0;
  std::fclose(f);
  if (ok) *pBytes = std::move(bytes);
  return ok;
}

bool RewriteFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* pError) {
  const std::string temp = path + ".tmp";
#if defined(_WIN32)
  // Windows keeps who may read the file in its access control list, which
  // the folder's inherited rules decide.
  HANDLE h = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    *pError = "cannot create " + temp;
    return false;
  }
  DWORD written = 0;
  bool ok = bytes.empty() || (WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                              written == bytes.size());
  ok = FlushFileBuffers(h) && ok;
  CloseHandle(h);
  if (!ok || !MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileA(temp.c_str());
    *pError = "cannot write " + path;
    return false;
  }
  return true;
#else
  auto fail = [&](const char* what) {
    *pError = std::string(what) + " " + temp + ": " + std::strerror(errno);
    return false;
  };
  // Created anew, readable by the owner only, never through a link; a
  // temporary file left by an interrupted write is replaced.
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = open(temp.c_str(), flags, 0600);
  if (fd < 0 && errno == EEXIST && unlink(temp.c_str()) == 0) fd = open(temp.c_str(), flags, 0600);
  if (fd < 0) return fail("cannot create");
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  bool ok = done == bytes.size() && fchmod(fd, 0600) == 0 && fsync(fd) == 0;
  int saved = errno;
  ok = close(fd) == 0 && ok;
  if (!ok) {
    unlink(temp.c_str());
    errno = saved;
    return fail("cannot write");
  }
  if (rename(temp.c_str(), path.c_str()) != 0) {
    saved = errno;
    unlink(temp.c_str());
    errno = saved;
    return fail("cannot rename");
  }
  return true;
#endif
}

bool MemoryStorage::OpenFile(const std::string& path, std::string* pError) {
  std::vector<uint8_t> bytes;
  bool missing = false;
  std::vector<StoredRecord> loaded;
  if (!ReadWholeFile(path, &bytes, &missing)) {
    if (!missing) {
      *pError = path + ": cannot read the template database: " + std::strerror(errno);
      return false;
    }
  } else {
    std::string reason;
    if (!ReadDatabaseFile(bytes, &loaded, &reason)) {
      *pError = path + ": damaged template database, refused (" + reason + ")";
      return false;
    }
  }
  records = std::move(loaded);
  path_ = path;
  capacity = kMaxRecords;
  queried_ = false;
  return true;
}

bool MemoryStorage::Save() {
  if (path_.empty()) return true;
  std::string error;
  if (RewriteFile(path_, DatabaseFileBytes(records), &error)) return true;
  std::fprintf(stderr, "%s\n", error.c_str());
  return false;
}

}  // namespace yhost
