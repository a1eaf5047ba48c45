// Files on Windows: the system's own file functions behind the platform
// layer's names (CreateFileW with no security attributes, so handles are
// not inherited), pipes, attributes and deletion; and the system's
// temporary directory and temporary file names.
#include "platform/platform.h"
#include "platform/std_handle.h"

#include <windows.h>

namespace {

// Both types are 16-bit units on Windows, so the same memory is passed on without conversion.
LPCWSTR Wide(const char16_t* sz) { return reinterpret_cast<LPCWSTR>(sz); }

}  // namespace

extern "C" uint32_t YPlatformGetTempPathW(uint32_t size, char16_t* szBuffer) {
  return GetTempPathW(size, reinterpret_cast<wchar_t*>(szBuffer));
}

extern "C" uint32_t YPlatformGetTempFileNameW(const char16_t* szDirectory, const char16_t* szPrefix, uint32_t unique,
                                              char16_t* szBuffer) {
  // A unique value of 0 lets the system choose a number and create the file; any other value only
  // builds the name. The buffer must hold MAX_PATH characters.
  return GetTempFileNameW(Wide(szDirectory), Wide(szPrefix), unique, reinterpret_cast<wchar_t*>(szBuffer));
}

extern "C" void* YPlatformCreateFileW(const char16_t* szPath, uint32_t desiredAccess, uint32_t shareMode,
                                      uint32_t creationDisposition) {
  // No overlapped flag is set, so reads and writes on this handle block, as the null records in
  // the calls below expect. Failure is INVALID_HANDLE_VALUE, not null.
  return CreateFileW(Wide(szPath), desiredAccess, shareMode, nullptr, creationDisposition, 0, nullptr);
}

// A log file: opened for appending or created, write access with read
// sharing, the file pointer at the end.
extern "C" void* YPlatformCreateLogFileW(const char16_t* szPath) {
  // Others may read the log while it is open, but a second open for writing fails with a sharing
  // violation.
  HANDLE hFile = CreateFileW(Wide(szPath), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) return hFile;
  LARGE_INTEGER zero = {};
  if (!SetFilePointerEx(hFile, zero, nullptr, FILE_END)) {
    // CloseHandle may change the last error, so the reason for the failed seek is saved around it.
    DWORD error = GetLastError();
    CloseHandle(hFile);
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  return hFile;
}

extern "C" int YPlatformSetStdHandle(uint32_t stdHandle, void* hHandle) {
  return SetStdHandle(stdHandle, hHandle) ? 1 : 0;
}

extern "C" int YPlatformCreatePipe(void** phRead, void** phWrite) {
  if (phRead == nullptr || phWrite == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  *phRead = nullptr;
  *phWrite = nullptr;
  // The caller's two slots are already cleared, so a failed call leaves nulls there and not stale
  // handles.
  HANDLE hRead = nullptr;
  HANDLE hWrite = nullptr;
  if (!CreatePipe(&hRead, &hWrite, nullptr, 0)) return 0;
  *phRead = hRead;
  *phWrite = hWrite;
  return 1;
}

extern "C" uint32_t YPlatformGetFileType(void* hFile) {
  // An unknown type is also the result of a failure. Clearing the error first lets the caller tell
  // them apart.
  SetLastError(NO_ERROR);
  return GetFileType(hFile);
}

extern "C" int YPlatformSetFilePointer(void* hFile, int64_t distance, uint32_t moveMethod, int64_t* pNewPosition) {
  LARGE_INTEGER move;
  move.QuadPart = distance;
  LARGE_INTEGER position;
  // A distance of -10 from FILE_END in a 100-byte file gives 90; 0 from FILE_CURRENT just reads
  // the position.
  if (!SetFilePointerEx(hFile, move, &position, moveMethod)) return 0;
  if (pNewPosition != nullptr) *pNewPosition = position.QuadPart;
  return 1;
}

extern "C" int YPlatformReadFile(void* hFile, void* pBuffer, uint32_t count, uint32_t* pRead) {
  DWORD done = 0;
  BOOL ok = ReadFile(hFile, pBuffer, count, &done, nullptr);
  // Success with 0 bytes read from a file means its end was reached.
  if (pRead != nullptr) *pRead = ok ? done : 0;
  return ok ? 1 : 0;
}

extern "C" int YPlatformWriteFile(void* hFile, const void* pBuffer, uint32_t count, uint32_t* pWritten) {
  DWORD done = 0;
  BOOL ok = WriteFile(hFile, pBuffer, count, &done, nullptr);
  // Unlike a read, a failed write still reports the count the system gave.
  if (pWritten != nullptr) *pWritten = done;
  return ok ? 1 : 0;
}

// The file is cut or extended at the current file pointer, so move that first.
extern "C" int YPlatformSetEndOfFile(void* hFile) { return SetEndOfFile(hFile) ? 1 : 0; }

extern "C" int YPlatformGetFileSize(void* hFile, int64_t* pSize) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(hFile, &size)) return 0;
  if (pSize != nullptr) *pSize = size.QuadPart;
  return 1;
}

extern "C" int YPlatformFlushFileBuffers(void* hFile) { return FlushFileBuffers(hFile) ? 1 : 0; }

extern "C" uint32_t YPlatformGetFileAttributesW(const char16_t* szPath) { return GetFileAttributesW(Wide(szPath)); }

extern "C" int YPlatformDeleteFileW(const char16_t* szPath) { return DeleteFileW(Wide(szPath)) ? 1 : 0; }
