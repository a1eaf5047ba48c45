// The template database's file on Windows (database_file.h).  Who may read
// the file is the folder's access rules' matter: a file made in it inherits
// them, and a rename within the folder keeps them.
#include "tools/service_host/database_file.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace yhost {
namespace {

std::wstring Wide(const std::string& utf8) {
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

std::string Narrow(const std::wstring& wide) {
  int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
  return utf8;
}

}  // namespace

bool ResolveFolder(const std::string& folder, std::string* pResolved, std::string* pExisting, std::string* pReason) {
  const std::wstring given = Wide(folder.empty() ? std::string(".") : folder);
  DWORD n = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
  std::wstring full(n, L'\0');
  if (n != 0) n = GetFullPathNameW(given.c_str(), n, full.data(), nullptr);
  if (n == 0 || n >= full.size()) {
    *pReason = SystemErrorText(static_cast<int>(GetLastError()));
    return false;
  }
  full.resize(n);
  if (full.back() != L'\\' && full.back() != L'/') full += L'\\';
  *pResolved = Narrow(full);
  *pExisting = *pResolved;
  return true;
}

// The system's file functions judge a name's length themselves.
size_t FileNameLimit(const std::string&) { return 0; }

bool DatabaseFileIsPrivate(const std::string&, const std::string&, std::string*) { return true; }

// The folder's and the journal's access rules are the system's matter too:
// nothing more is checked.
bool DatabaseFolderIsPrivate(const std::string&, std::string*) { return true; }

bool JournalIsPrivate(const std::string&, const std::string&, std::string*) { return true; }

namespace {

// The maker's lock: one byte far past any data and past SQLite's own lock
// bytes, locked on a handle of the maker's own, which goes with its
// process.  The handle reads only and shares everything, so that SQLite
// opens the file beside it and the maker's move gives it its name.
bool LockMaker(HANDLE h, bool wait) {
  OVERLAPPED at{};
  at.Offset = 0xFFFFFFF0u;
  at.OffsetHigh = 0x7FFFFFFFu;
  return LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY), 0, 1, 0, &at) != 0;
}

bool DeletePending(HANDLE h) {
  FILE_STANDARD_INFO info{};
  return GetFileInformationByHandleEx(h, FileStandardInfo, &info, sizeof info) != 0 && info.DeletePending;
}

}  // namespace

bool CreateFileBeside(const std::string& path, std::string* pTemp, intptr_t* pHold, std::string* pReason) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".new-%lx-%llx-%x", GetCurrentProcessId(),
                  static_cast<unsigned long long>(GetTickCount64()), ++counter);
    std::string name = path + suffix;
    HANDLE h = CreateFileW(Wide(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      if (GetLastError() != ERROR_FILE_EXISTS) break;
      continue;
    }
    // Another host's sweep may take the file between its making and the
    // lock: it is this maker's only when no delete is pending on it.
    if (LockMaker(h, true) && !DeletePending(h)) {
      *pTemp = name;
      *pHold = reinterpret_cast<intptr_t>(h);
      return true;
    }
    CloseHandle(h);
  }
  *pReason = SystemErrorText(static_cast<int>(GetLastError()));
  return false;
}

void ReleaseMaker(intptr_t hold) {
  if (hold != -1 && hold != 0) CloseHandle(reinterpret_cast<HANDLE>(hold));
}

void RemoveAbandonedNewFiles(const std::string& path) {
  const size_t cut = path.find_last_of("/\\:");
  const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
  const std::string prefix = (cut == std::string::npos ? path : path.substr(cut + 1)) + ".new-";
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(Wide(folder + prefix + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  std::vector<std::string> names;
  do {
    std::string name = Narrow(found.cFileName);
    const std::string journal = "-journal";
    if (name.size() > journal.size() && name.compare(name.size() - journal.size(), journal.size(), journal) == 0)
      name.resize(name.size() - journal.size());
    if (name.size() > prefix.size()) names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (const std::string& name : names) {
    const std::string file = folder + name;
    // A live maker's SQLite handle shares no deletion, and its own lock is
    // held: either keeps the file.
    HANDLE h = CreateFileW(Wide(file).c_str(), GENERIC_READ | DELETE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      // A journal whose file is gone: no host makes a database there.
      if (GetLastError() == ERROR_FILE_NOT_FOUND) DeleteFileW(Wide(file + "-journal").c_str());
      continue;
    }
    if (LockMaker(h, false)) {
      DeleteFileW(Wide(file + "-journal").c_str());
      FILE_DISPOSITION_INFO gone{};
      gone.DeleteFile = TRUE;
      SetFileInformationByHandle(h, FileDispositionInfo, &gone, sizeof gone);
    }
    CloseHandle(h);
  }
}

bool PublishNewFile(const std::string& temp, const std::string& path, bool* pPublished, std::string* pReason) {
  // Without MOVEFILE_REPLACE_EXISTING the move never replaces path.
  BOOL moved = MoveFileExW(Wide(temp).c_str(), Wide(path).c_str(), MOVEFILE_WRITE_THROUGH);
  DWORD error = GetLastError();
  *pPublished = moved != 0;
  if (moved) return true;
  DeleteFileW(Wide(temp).c_str());
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return true;
  *pReason = SystemErrorText(static_cast<int>(error));
  return false;
}

void RemoveFile(const std::string& path) { DeleteFileW(Wide(path).c_str()); }

std::string SystemErrorText(int code) {
  char text[256] = {};
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           static_cast<DWORD>(code), 0, text, sizeof text, nullptr);
  while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r' || text[n - 1] == ' ' || text[n - 1] == '.')) --n;
  if (n == 0) return "Windows error " + std::to_string(code);
  return std::string(text, n);
}

void FailWritesPastTheFileSizeLimit() {}

}  // namespace yhost
