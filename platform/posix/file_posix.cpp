// Files on POSIX with the semantics of the Windows file functions: handle
// records over close-on-exec descriptors, the creation dispositions as open
// flags, share modes enforced among this process's handles (a table keyed by
// device and inode), pipes, attributes and deletion; and temporary files
// (mkstemp: O_CREAT|O_EXCL, mode 0600, so no other user can have placed or
// opened the name first).
#include "platform/platform.h"
#include "platform/std_handle.h"
#include "platform/posix/handle_posix.h"
#include "platform/posix/text_posix.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The directory in UTF-16 with its trailing '/'.
bool TempDirectory(std::u16string* pOut) {
  const char* szDir = std::getenv("TMPDIR");
  if (szDir == nullptr || szDir[0] != '/') szDir = "/tmp";
  if (!yplatform::Utf8ToUtf16(szDir, pOut)) return false;
  if (pOut->back() != u'/') pOut->push_back(u'/');
  return true;
}

bool CopyOut(const std::u16string& text, char16_t* szBuffer) {
  if (text.size() >= Y_PLATFORM_MAX_PATH) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  text.copy(szBuffer, text.size());
  szBuffer[text.size()] = 0;
  return true;
}

}  // namespace

extern "C" uint32_t YPlatformGetTempPathW(uint32_t size, char16_t* szBuffer) {
  std::u16string dir;
  if (!TempDirectory(&dir)) return 0;
  if (dir.size() + 1 > size || szBuffer == nullptr) return static_cast<uint32_t>(dir.size() + 1);
  dir.copy(szBuffer, dir.size());
  szBuffer[dir.size()] = 0;
  return static_cast<uint32_t>(dir.size());
}

extern "C" uint32_t YPlatformGetTempFileNameW(const char16_t* szDirectory, const char16_t* szPrefix, uint32_t unique,
                                              char16_t* szBuffer) {
  if (szDirectory == nullptr || szBuffer == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string name(szDirectory);
  if (!name.empty() && name.back() != u'/') name.push_back(u'/');
  for (int i = 0; szPrefix != nullptr && i < 3 && szPrefix[i] != 0; ++i) name.push_back(szPrefix[i]);
  if (unique != 0) {
    static const char16_t kHex[] = u"0123456789ABCDEF";
    char16_t digits[8];
    int count = 0;
    for (uint32_t v = unique; v != 0; v >>= 4) digits[count++] = kHex[v & 0xF];
    while (count > 0) name.push_back(digits[--count]);
    name += u".tmp";
    return CopyOut(name, szBuffer) ? unique : 0;
  }
  // mkstemp replaces the six X; the name must fit the caller's buffer.
  if (name.size() + 6 >= Y_PLATFORM_MAX_PATH) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_FILENAME_EXCED_RANGE);
    return 0;
  }
  std::string path;
  if (!yplatform::Utf16ToUtf8(name.c_str(), &path)) return 0;
  path += "XXXXXX";
  int fd;
  do {
    fd = mkstemp(path.data());
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // The name itself is new: ENOENT can only mean a missing directory.
    YPlatformSetLastError(YPlatformErrorFromErrno(errno, 1));
    return 0;
  }
  close(fd);
  std::u16string created;
  if (!yplatform::Utf8ToUtf16(path.c_str(), &created) || !CopyOut(created, szBuffer)) {
    unlink(path.c_str());
    return 0;
  }
  // The number Windows would report: any non-zero value; the name is unique.
  return 1;
}

// ---- File handles -------------------------------------------------------------------

namespace {

struct File {
  yplatform::HandleHeader header;
  int fd;
  uint32_t access;  // GENERIC_READ and GENERIC_WRITE bits
  uint32_t share;   // FILE_SHARE_READ and FILE_SHARE_WRITE bits
  bool inTable;     // registered in the share table (regular files)
  bool regular;     // a regular file: no pipe rules, no SIGPIPE
  dev_t device;
  ino_t inode;
  File* pNext;  // the share table's chain
  File* pPrevious;
};

// The share table: every open regular file of the process, keyed by device
// and inode.  A process holds few files, so the table is a chain searched in
// full; the records are the entries, so registering never allocates.
pthread_mutex_t gShareLock = PTHREAD_MUTEX_INITIALIZER;
File* gShareFirst = nullptr;

// The Windows rule: a new opening is refused when it asks for an access that
// an open handle does not share, or shares less than an open handle uses.
bool ShareConflicts(dev_t device, ino_t inode, uint32_t access, uint32_t share) {
  for (File* p = gShareFirst; p != nullptr; p = p->pNext) {
    if (p->device != device || p->inode != inode) continue;
    if ((access & Y_PLATFORM_GENERIC_READ) != 0 && (p->share & Y_PLATFORM_FILE_SHARE_READ) == 0) return true;
    if ((access & Y_PLATFORM_GENERIC_WRITE) != 0 && (p->share & Y_PLATFORM_FILE_SHARE_WRITE) == 0) return true;
    if ((p->access & Y_PLATFORM_GENERIC_READ) != 0 && (share & Y_PLATFORM_FILE_SHARE_READ) == 0) return true;
    if ((p->access & Y_PLATFORM_GENERIC_WRITE) != 0 && (share & Y_PLATFORM_FILE_SHARE_WRITE) == 0) return true;
  }
  return false;
}

bool IsOpenInProcess(dev_t device, ino_t inode) {
  for (File* p = gShareFirst; p != nullptr; p = p->pNext) {
    if (p->device == device && p->inode == inode) return true;
  }
  return false;
}

void ShareRegister(File* pFile) {
  pFile->pPrevious = nullptr;
  pFile->pNext = gShareFirst;
  if (gShareFirst != nullptr) gShareFirst->pPrevious = pFile;
  gShareFirst = pFile;
  pFile->inTable = true;
}

void ShareUnregister(File* pFile) {
  if (!pFile->inTable) return;
  if (pFile->pPrevious != nullptr) {
    pFile->pPrevious->pNext = pFile->pNext;
  } else {
    gShareFirst = pFile->pNext;
  }
  if (pFile->pNext != nullptr) pFile->pNext->pPrevious = pFile->pPrevious;
  pFile->inTable = false;
}

struct ShareLock {
  ShareLock() { pthread_mutex_lock(&gShareLock); }
  ~ShareLock() { pthread_mutex_unlock(&gShareLock); }
  ShareLock(const ShareLock&) = delete;
  ShareLock& operator=(const ShareLock&) = delete;
};

// A handle the file functions accept, held for the call: a file or pipe
// record, or a standard stream record (standard input reads, standard output
// and error write).  For anything else fd is -1 and ERROR_INVALID_HANDLE is
// set.
class FileCall {
 public:
  explicit FileCall(void* hFile) {
    if (hFile == nullptr || hFile == Y_PLATFORM_INVALID_HANDLE_VALUE) {
      YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
      return;
    }
    int stream = yplatform::StdStreamDescriptor(hFile);
    if (stream >= 0) {
      fd = stream;
      access = stream == 0 ? Y_PLATFORM_GENERIC_READ : Y_PLATFORM_GENERIC_WRITE;
      return;
    }
    if (!held_.Hold(hFile, yplatform::HandleKind::File)) {
      YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
      return;
    }
    fd = held_->fd;
    access = held_->access;
    regular = held_->regular;
  }

  int fd = -1;
  uint32_t access = 0;   // GENERIC_READ and GENERIC_WRITE bits
  bool regular = false;  // known to be a regular file

 private:
  yplatform::Held<File> held_;
};

// ENOENT names the missing last component (2) when the parent directory is
// there, else a missing directory on the way (3).
bool ParentMissing(const std::string& path) {
  std::string::size_type slash = path.find_last_of('/');
  std::string parent = slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
  struct stat info;
  return stat(parent.c_str(), &info) != 0 || !S_ISDIR(info.st_mode);
}

void SetPathError(int errnum, const std::string& path) {
  YPlatformSetLastError(YPlatformErrorFromErrno(errnum, errnum == ENOENT && ParentMissing(path) ? 1 : 0));
}

// The Windows number of a failed read or write on a descriptor: a device
// fault (EIO) is the read or write fault Windows reports for it, an I/O
// error to the caller as on Windows, not the general failure EIO maps to
// elsewhere.
void SetIoError(int errnum, bool writing) {
  if (errnum == EIO) {
    YPlatformSetLastError(writing ? Y_PLATFORM_ERROR_WRITE_FAULT : Y_PLATFORM_ERROR_READ_FAULT);
    return;
  }
  YPlatformSetLastError(errnum == EPIPE ? Y_PLATFORM_ERROR_BROKEN_PIPE : YPlatformErrorFromErrno(errnum, 0));
}

// Leaves the share table, closes the descriptor and frees the record: the
// close's result, with errno.
int FinishFile(File* pFile) {
  {
    ShareLock lock;
    ShareUnregister(pFile);
  }
  // close is never retried: on Linux the descriptor is gone even after EINTR.
  int rc = close(pFile->fd);
  int saved = errno;
  std::free(pFile);
  errno = saved;
  return rc;
}

void DestroyFile(yplatform::HandleHeader* pRecord) { FinishFile(reinterpret_cast<File*>(pRecord)); }

// A new file record over fd, not yet registered; nullptr when memory runs out.
File* NewFile(int fd, uint32_t access, uint32_t share) {
  auto* pFile = static_cast<File*>(std::calloc(1, sizeof(File)));
  if (pFile == nullptr) return nullptr;
  pFile->header.kind = yplatform::HandleKind::File;
  pFile->header.pDestroy = DestroyFile;
  pFile->fd = fd;
  pFile->access = access;
  pFile->share = share;
  return pFile;
}

// Opens a file or pipe handle over a descriptor: a new record (entered in
// the share table when info, the descriptor's, names a regular file) and
// its value.  INVALID_HANDLE_VALUE with the descriptor closed and
// ERROR_NOT_ENOUGH_MEMORY set when memory runs out.  Called with the share
// table locked for a regular file.
void* OpenHandle(int fd, uint32_t access, uint32_t share, const struct stat* info) {
  File* pFile = NewFile(fd, access, share);
  void* h = pFile != nullptr ? yplatform::RegisterHandle(&pFile->header) : nullptr;
  if (h == nullptr) {
    std::free(pFile);
    close(fd);
    YPlatformSetLastError(Y_PLATFORM_ERROR_NOT_ENOUGH_MEMORY);
    return Y_PLATFORM_INVALID_HANDLE_VALUE;
  }
  pFile->regular = info != nullptr && S_ISREG(info->st_mode);
  if (pFile->regular) {
    pFile->device = info->st_dev;
    pFile->inode = info->st_ino;
    ShareRegister(pFile);
  }
  return h;
}

bool IsPipeDescriptor(int fd) {
  struct stat info;
  return fstat(fd, &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode));
}

// A write to a pipe whose reader is gone raises SIGPIPE, which would end the
// process; the signal is blocked on this thread for the write and a pending
// one consumed, so the write fails with EPIPE instead.
ssize_t WriteWithoutSigpipe(int fd, const void* pData, size_t size) {
  sigset_t pipeSet;
  sigset_t previous;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  sigset_t pendingBefore;
  sigpending(&pendingBefore);
  bool alreadyPending = sigismember(&pendingBefore, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipeSet, &previous);
  ssize_t n;
  do {
    n = write(fd, pData, size);
  } while (n < 0 && errno == EINTR);
  int saved = errno;
  if (n < 0 && saved == EPIPE && !alreadyPending) {
    const timespec zero = {0, 0};
    while (sigtimedwait(&pipeSet, nullptr, &zero) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = saved;
  return n;
}

}  // namespace

// The descriptor closes with the last call that uses it: when none does, here,
// and its error is the close's.
int yplatform::CloseFile(void* hFile) {
  HandleHeader* pRecord = UnregisterHandle(hFile, HandleKind::File);
  if (pRecord == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
    return 0;
  }
  if (!DropHold(pRecord)) return 1;
  if (FinishFile(reinterpret_cast<File*>(pRecord)) != 0 && errno != EINTR) {
    SetLastErrorFromErrno(errno);
    return 0;
  }
  return 1;
}

extern "C" void* YPlatformCreateFileW(const char16_t* szPath, uint32_t desiredAccess, uint32_t shareMode,
                                      uint32_t creationDisposition) {
  if (szPath == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return Y_PLATFORM_INVALID_HANDLE_VALUE;
  }
  std::string path;
  if (!yplatform::Utf16ToUtf8(szPath, &path)) return Y_PLATFORM_INVALID_HANDLE_VALUE;
  if (path.empty()) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_PATH_NOT_FOUND);
    return Y_PLATFORM_INVALID_HANDLE_VALUE;
  }
  bool read = (desiredAccess & Y_PLATFORM_GENERIC_READ) != 0;
  bool write = (desiredAccess & Y_PLATFORM_GENERIC_WRITE) != 0;
  int flags = O_CLOEXEC | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
  bool truncates = false;
  switch (creationDisposition) {
    case Y_PLATFORM_CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case Y_PLATFORM_CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; truncates = true; break;
    case Y_PLATFORM_OPEN_EXISTING: break;
    case Y_PLATFORM_OPEN_ALWAYS: flags |= O_CREAT; break;
    case Y_PLATFORM_TRUNCATE_EXISTING:
      if (!write) {
        YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
        return Y_PLATFORM_INVALID_HANDLE_VALUE;
      }
      flags |= O_TRUNC;
      truncates = true;
      break;
    default:
      YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
      return Y_PLATFORM_INVALID_HANDLE_VALUE;
  }
  uint32_t share = shareMode & (Y_PLATFORM_FILE_SHARE_READ | Y_PLATFORM_FILE_SHARE_WRITE);
  // The table stays locked from the share test to the registration, so that
  // no other opening of this process slips in between.
  ShareLock lock;
  struct stat info;
  if (truncates && stat(path.c_str(), &info) == 0) {
    // Windows refuses before it empties the file; the test comes first here too.
    if (S_ISDIR(info.st_mode)) {
      YPlatformSetLastError(Y_PLATFORM_ERROR_ACCESS_DENIED);
      return Y_PLATFORM_INVALID_HANDLE_VALUE;
    }
    if (ShareConflicts(info.st_dev, info.st_ino, desiredAccess, share)) {
      YPlatformSetLastError(Y_PLATFORM_ERROR_SHARING_VIOLATION);
      return Y_PLATFORM_INVALID_HANDLE_VALUE;
    }
  }
  int fd;
  do {
    fd = open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    SetPathError(errno, path);
    return Y_PLATFORM_INVALID_HANDLE_VALUE;
  }
  if (fstat(fd, &info) != 0) {
    int saved = errno;
    close(fd);
    yplatform::SetLastErrorFromErrno(saved);
    return Y_PLATFORM_INVALID_HANDLE_VALUE;
  }
  if (S_ISDIR(info.st_mode)) {
    close(fd);
    YPlatformSetLastError(Y_PLATFORM_ERROR_ACCESS_DENIED);
    return Y_PLATFORM_INVALID_HANDLE_VALUE;
  }
  if (S_ISREG(info.st_mode) && !truncates && ShareConflicts(info.st_dev, info.st_ino, desiredAccess, share)) {
    close(fd);
    YPlatformSetLastError(Y_PLATFORM_ERROR_SHARING_VIOLATION);
    return Y_PLATFORM_INVALID_HANDLE_VALUE;
  }
  return OpenHandle(fd, desiredAccess & (Y_PLATFORM_GENERIC_READ | Y_PLATFORM_GENERIC_WRITE), share, &info);
}

// A log file: opened for appending or created, without following a
// symbolic link in the last component (ELOOP gives ERROR_ACCESS_DENIED),
// close-on-exec, mode 0600 when created, write access with read sharing, and
// the file pointer at the end.
extern "C" void* YPlatformCreateLogFileW(const char16_t* szPath) {
  if (szPath == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return Y_PLATFORM_INVALID_HANDLE_VALUE;
  }
  std::string path;
  if (!yplatform::Utf16ToUtf8(szPath, &path)) return Y_PLATFORM_INVALID_HANDLE_VALUE;
  if (path.empty()) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_PATH_NOT_FOUND);
    return Y_PLATFORM_INVALID_HANDLE_VALUE;
  }
  ShareLock lock;
  int fd;
  do {
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == ELOOP) {
      YPlatformSetLastError(Y_PLATFORM_ERROR_ACCESS_DENIED);
    } else {
      SetPathError(errno, path);
    }
    return Y_PLATFORM_INVALID_HANDLE_VALUE;
  }
  struct stat info;
  if (fstat(fd, &info) != 0 || lseek(fd, 0, SEEK_END) < 0) {
    int saved = errno;
    close(fd);
    yplatform::SetLastErrorFromErrno(saved);
    return Y_PLATFORM_INVALID_HANDLE_VALUE;
  }
  if (S_ISREG(info.st_mode) &&
      ShareConflicts(info.st_dev, info.st_ino, Y_PLATFORM_GENERIC_WRITE, Y_PLATFORM_FILE_SHARE_READ)) {
    close(fd);
    YPlatformSetLastError(Y_PLATFORM_ERROR_SHARING_VIOLATION);
    return Y_PLATFORM_INVALID_HANDLE_VALUE;
  }
  return OpenHandle(fd, Y_PLATFORM_GENERIC_WRITE, Y_PLATFORM_FILE_SHARE_READ, &info);
}

// Makes a file or pipe handle the process's standard input, output or error:
// the standard descriptor becomes a duplicate of the handle's descriptor.
extern "C" int YPlatformSetStdHandle(uint32_t stdHandle, void* hHandle) {
  int target = stdHandle == Y_PLATFORM_STD_INPUT_HANDLE    ? 0
               : stdHandle == Y_PLATFORM_STD_OUTPUT_HANDLE ? 1
               : stdHandle == Y_PLATFORM_STD_ERROR_HANDLE  ? 2
                                                           : -1;
  if (target < 0) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return 0;
  }
  FileCall file(hHandle);
  if (file.fd < 0) return 0;
  int rc;
  do {
    rc = dup2(file.fd, target);
  } while (rc < 0 && errno == EINTR);
  if (rc < 0) {
    yplatform::SetLastErrorFromErrno(errno);
    return 0;
  }
  return 1;
}

extern "C" int YPlatformCreatePipe(void** phRead, void** phWrite) {
  if (phRead == nullptr || phWrite == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return 0;
  }
  *phRead = nullptr;
  *phWrite = nullptr;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    yplatform::SetLastErrorFromErrno(errno);
    return 0;
  }
  void* hRead = OpenHandle(fds[0], Y_PLATFORM_GENERIC_READ, 0, nullptr);
  if (hRead == Y_PLATFORM_INVALID_HANDLE_VALUE) {
    close(fds[1]);
    return 0;
  }
  void* hWrite = OpenHandle(fds[1], Y_PLATFORM_GENERIC_WRITE, 0, nullptr);
  if (hWrite == Y_PLATFORM_INVALID_HANDLE_VALUE) {
    yplatform::CloseFile(hRead);
    YPlatformSetLastError(Y_PLATFORM_ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  *phRead = hRead;
  *phWrite = hWrite;
  return 1;
}

extern "C" uint32_t YPlatformGetFileType(void* hFile) {
  FileCall file(hFile);
  int fd = file.fd;
  if (fd < 0) return Y_PLATFORM_FILE_TYPE_UNKNOWN;
  struct stat info;
  if (fstat(fd, &info) != 0) {
    yplatform::SetLastErrorFromErrno(errno);
    return Y_PLATFORM_FILE_TYPE_UNKNOWN;
  }
  YPlatformSetLastError(Y_PLATFORM_ERROR_SUCCESS);
  if (S_ISREG(info.st_mode) || S_ISBLK(info.st_mode)) return Y_PLATFORM_FILE_TYPE_DISK;
  if (S_ISCHR(info.st_mode)) return Y_PLATFORM_FILE_TYPE_CHAR;
  if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) return Y_PLATFORM_FILE_TYPE_PIPE;
  return Y_PLATFORM_FILE_TYPE_UNKNOWN;
}

extern "C" int YPlatformSetFilePointer(void* hFile, int64_t distance, uint32_t moveMethod, int64_t* pNewPosition) {
  FileCall file(hFile);
  int fd = file.fd;
  if (fd < 0) return 0;
  int whence;
  switch (moveMethod) {
    case Y_PLATFORM_FILE_BEGIN: whence = SEEK_SET; break;
    case Y_PLATFORM_FILE_CURRENT: whence = SEEK_CUR; break;
    case Y_PLATFORM_FILE_END: whence = SEEK_END; break;
    default: YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER); return 0;
  }
  if (moveMethod == Y_PLATFORM_FILE_BEGIN && distance < 0) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_NEGATIVE_SEEK);
    return 0;
  }
  off_t position = lseek(fd, static_cast<off_t>(distance), whence);
  if (position < 0) {
    // EINVAL: the new position would lie before the start of the file.
    YPlatformSetLastError(errno == EINVAL ? Y_PLATFORM_ERROR_NEGATIVE_SEEK : YPlatformErrorFromErrno(errno, 0));
    return 0;
  }
  if (pNewPosition != nullptr) *pNewPosition = static_cast<int64_t>(position);
  return 1;
}

extern "C" int YPlatformReadFile(void* hFile, void* pBuffer, uint32_t count, uint32_t* pRead) {
  if (pRead != nullptr) *pRead = 0;
  FileCall file(hFile);
  int fd = file.fd;
  if (fd < 0) return 0;
  uint32_t access = file.access;
  bool regular = file.regular;
  if ((access & Y_PLATFORM_GENERIC_READ) == 0) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_ACCESS_DENIED);
    return 0;
  }
  if (pBuffer == nullptr && count != 0) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (count == 0) return 1;
  ssize_t n;
  do {
    n = read(fd, pBuffer, count);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    SetIoError(errno, false);
    return 0;
  }
  // A pipe whose writers are all gone reads as broken, as on Windows.
  if (n == 0 && !regular && IsPipeDescriptor(fd)) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_BROKEN_PIPE);
    return 0;
  }
  if (pRead != nullptr) *pRead = static_cast<uint32_t>(n);
  return 1;
}

extern "C" int YPlatformWriteFile(void* hFile, const void* pBuffer, uint32_t count, uint32_t* pWritten) {
  if (pWritten != nullptr) *pWritten = 0;
  FileCall file(hFile);
  int fd = file.fd;
  if (fd < 0) return 0;
  uint32_t access = file.access;
  bool regular = file.regular;
  if ((access & Y_PLATFORM_GENERIC_WRITE) == 0) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_ACCESS_DENIED);
    return 0;
  }
  if (pBuffer == nullptr && count != 0) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A synchronous write completes: partial writes are continued.
  const char* p = static_cast<const char*>(pBuffer);
  uint32_t done = 0;
  while (done < count) {
    ssize_t n;
    if (regular) {
      do {
        n = write(fd, p + done, count - done);
      } while (n < 0 && errno == EINTR);
    } else {
      n = WriteWithoutSigpipe(fd, p + done, count - done);
    }
    if (n < 0) {
      SetIoError(errno, true);
      if (pWritten != nullptr) *pWritten = done;
      return 0;
    }
    if (n == 0) {
      YPlatformSetLastError(Y_PLATFORM_ERROR_DISK_FULL);
      if (pWritten != nullptr) *pWritten = done;
      return 0;
    }
    done += static_cast<uint32_t>(n);
  }
  if (pWritten != nullptr) *pWritten = done;
  return 1;
}

extern "C" int YPlatformSetEndOfFile(void* hFile) {
  FileCall file(hFile);
  int fd = file.fd;
  if (fd < 0) return 0;
  uint32_t access = file.access;
  if ((access & Y_PLATFORM_GENERIC_WRITE) == 0) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_ACCESS_DENIED);
    return 0;
  }
  off_t position = lseek(fd, 0, SEEK_CUR);
  int rc = position < 0 ? -1 : 0;
  while (rc == 0 && (rc = ftruncate(fd, position)) != 0 && errno == EINTR) rc = 0;
  if (rc != 0) {
    yplatform::SetLastErrorFromErrno(errno);
    return 0;
  }
  return 1;
}

extern "C" int YPlatformGetFileSize(void* hFile, int64_t* pSize) {
  FileCall file(hFile);
  int fd = file.fd;
  if (fd < 0) return 0;
  struct stat info;
  if (fstat(fd, &info) != 0) {
    yplatform::SetLastErrorFromErrno(errno);
    return 0;
  }
  if (pSize != nullptr) *pSize = static_cast<int64_t>(info.st_size);
  return 1;
}

extern "C" int YPlatformFlushFileBuffers(void* hFile) {
  FileCall file(hFile);
  int fd = file.fd;
  if (fd < 0) return 0;
  struct stat info;
  if (fstat(fd, &info) == 0 && !S_ISREG(info.st_mode)) return 1;
  int rc;
  do {
    rc = fsync(fd);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    yplatform::SetLastErrorFromErrno(errno);
    return 0;
  }
  return 1;
}

extern "C" uint32_t YPlatformGetFileAttributesW(const char16_t* szPath) {
  if (szPath == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return Y_PLATFORM_INVALID_FILE_ATTRIBUTES;
  }
  std::string path;
  if (!yplatform::Utf16ToUtf8(szPath, &path)) return Y_PLATFORM_INVALID_FILE_ATTRIBUTES;
  if (path.empty()) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_PATH_NOT_FOUND);
    return Y_PLATFORM_INVALID_FILE_ATTRIBUTES;
  }
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    SetPathError(errno, path);
    return Y_PLATFORM_INVALID_FILE_ATTRIBUTES;
  }
  return S_ISDIR(info.st_mode) ? Y_PLATFORM_FILE_ATTRIBUTE_DIRECTORY : Y_PLATFORM_FILE_ATTRIBUTE_NORMAL;
}

extern "C" int YPlatformDeleteFileW(const char16_t* szPath) {
  if (szPath == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string path;
  if (!yplatform::Utf16ToUtf8(szPath, &path)) return 0;
  if (path.empty()) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_PATH_NOT_FOUND);
    return 0;
  }
  ShareLock lock;
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) {
    SetPathError(errno, path);
    return 0;
  }
  if (S_ISDIR(info.st_mode)) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_ACCESS_DENIED);
    return 0;
  }
  // The handles of this process share no deletion, as on Windows.
  if (S_ISREG(info.st_mode) && IsOpenInProcess(info.st_dev, info.st_ino)) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_SHARING_VIOLATION);
    return 0;
  }
  if (unlink(path.c_str()) != 0) {
    SetPathError(errno, path);
    return 0;
  }
  return 1;
}
