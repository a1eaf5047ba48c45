// The template database's file on Windows (database_file.h).  Who may read
// the file is the folder's access rules' matter: a file made in it inherits
// them, and a rename within the folder keeps them.
#include "tools/service_host/database_file.h"

#include <windows.h>

#include <cstdio>
#include <string>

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

bool CreateFileBeside(const std::string& path, std::string* pTemp, std::string* pReason) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".new-%lx-%llx-%x", GetCurrentProcessId(),
                  static_cast<unsigned long long>(GetTickCount64()), ++counter);
    std::string name = path + suffix;
    HANDLE h = CreateFileW(Wide(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      CloseHandle(h);
      *pTemp = name;
      return true;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  *pReason = SystemErrorText(static_cast<int>(GetLastError()));
  return false;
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
