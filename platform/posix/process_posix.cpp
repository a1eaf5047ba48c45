// Processes and clocks on POSIX: process handle records (the current process
// has a static pseudo handle), main module names from /proc/<pid>/exe, the
// monotonic clock as the performance counter and the real-time clock as the
// system file time.
#include "platform/platform.h"
#include "platform/posix/handle_posix.h"
#include "platform/posix/module_posix.h"
#include "platform/posix/text_posix.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace {

struct Process {
  yplatform::HandleHeader header;
  pid_t pid;  // 0: the current process, whatever its id
};

Process gCurrentProcess = {yplatform::StaticHeader(yplatform::HandleKind::Process), 0};

void DestroyProcess(yplatform::HandleHeader* pRecord) { std::free(pRecord); }

// The process a handle names, held for the call by *pHeld: the current
// process's pseudo handle or an open record; nullptr with ERROR_INVALID_HANDLE
// for anything else.
Process* UseProcess(void* hProcess, yplatform::Held<Process>* pHeld) {
  if (hProcess == &gCurrentProcess) return &gCurrentProcess;
  if (!pHeld->Hold(hProcess, yplatform::HandleKind::Process)) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return pHeld->get();
}

// The target of a /proc link, read whole however long it is.
bool ReadLink(const std::string& link, std::string* pTarget) {
  std::string buffer(256, '\0');
  for (;;) {
    ssize_t n = readlink(link.c_str(), buffer.data(), buffer.size());
    if (n < 0) {
      yplatform::SetLastErrorFromErrno(errno);
      return false;
    }
    if (static_cast<size_t>(n) < buffer.size()) {
      buffer.resize(static_cast<size_t>(n));
      *pTarget = buffer;
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}

// Copies a name out by the rules of GetModuleFileNameW.
uint32_t CopyName(const std::string& utf8, char16_t* szBuffer, uint32_t size) {
  std::u16string name;
  if (!yplatform::Utf8ToUtf16(utf8.c_str(), &name)) return 0;
  if (name.size() >= size) {
    name.copy(szBuffer, size - 1);
    szBuffer[size - 1] = 0;
    YPlatformSetLastError(Y_PLATFORM_ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  name.copy(szBuffer, name.size());
  szBuffer[name.size()] = 0;
  return static_cast<uint32_t>(name.size());
}

// The decimal digits of a process id.  (std::to_string would bring in the
// standard library's digit table, a process-unique symbol that keeps a
// shared library from ever being unloaded.)
std::string Decimal(pid_t pid) {
  char digits[16];
  int count = 0;
  auto value = static_cast<uint32_t>(pid);
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  std::string out;
  while (count > 0) out.push_back(digits[--count]);
  return out;
}

uint32_t ModuleFileName(pid_t pid, char16_t* szBuffer, uint32_t size) {
  if (szBuffer == nullptr || size == 0) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string target;
  std::string link = pid == 0 ? std::string("/proc/self/exe") : "/proc/" + Decimal(pid) + "/exe";
  if (!ReadLink(link, &target)) return 0;
  return CopyName(target, szBuffer, size);
}

}  // namespace

namespace yplatform {

int CloseProcess(void* hProcess) {
  if (hProcess == &gCurrentProcess) return 1;
  HandleHeader* pRecord = UnregisterHandle(hProcess, HandleKind::Process);
  if (pRecord == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
    return 0;
  }
  ReleaseHandle(pRecord);
  return 1;
}

bool IsProcessHandle(const void* h) {
  return h == &gCurrentProcess || LiveHandleKind(h) == HandleKind::Process;
}

uint32_t ProcessIdOf(void* hProcess) {
  Held<Process> held;
  Process* process = UseProcess(hProcess, &held);
  if (process == nullptr) return 0;
  return process->pid == 0 ? static_cast<uint32_t>(getpid()) : static_cast<uint32_t>(process->pid);
}

}  // namespace yplatform

extern "C" void* YPlatformGetCurrentProcess(void) { return &gCurrentProcess; }

extern "C" uint32_t YPlatformGetCurrentProcessId(void) { return static_cast<uint32_t>(getpid()); }

extern "C" void* YPlatformOpenProcess(uint32_t processId) {
  // A process that exists answers signal 0, or refuses it for lack of rights.
  if (processId == 0 || (kill(static_cast<pid_t>(processId), 0) != 0 && errno != EPERM)) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* process = static_cast<Process*>(std::malloc(sizeof(Process)));
  if (process == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  process->header = {yplatform::HandleKind::Process, 0, DestroyProcess};
  process->pid = static_cast<pid_t>(processId);
  void* h = yplatform::RegisterHandle(&process->header);
  if (h == nullptr) std::free(process);
  return h;
}

extern "C" uint32_t YPlatformGetModuleFileNameW(void* hModule, char16_t* szBuffer, uint32_t size) {
  if (hModule == nullptr) return ModuleFileName(0, szBuffer, size);
  if (szBuffer == nullptr || size == 0) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string name;
  if (!yplatform::ModuleFileName(hModule, &name)) return 0;
  return CopyName(name, szBuffer, size);
}

extern "C" uint32_t YPlatformGetModuleFileNameExW(void* hProcess, void* hModule, char16_t* szBuffer, uint32_t size) {
  yplatform::Held<Process> held;
  Process* process = UseProcess(hProcess, &held);
  if (process == nullptr) return 0;
  if (hModule != nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_MOD_NOT_FOUND);
    return 0;
  }
  return ModuleFileName(process->pid, szBuffer, size);
}

extern "C" int YPlatformQueryPerformanceFrequency(int64_t* pValue) {
  *pValue = 1000000000;
  return 1;
}

extern "C" int YPlatformQueryPerformanceCounter(int64_t* pValue) {
  timespec now;
  if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) {
    yplatform::SetLastErrorFromErrno(errno);
    return 0;
  }
  *pValue = static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
  return 1;
}

extern "C" void YPlatformGetSystemTimeAsFileTime(uint64_t* pValue) {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  // 11,644,473,600 seconds lie between 1601-01-01 and 1970-01-01.
  *pValue = (static_cast<uint64_t>(now.tv_sec) + 11644473600u) * 10000000u + static_cast<uint64_t>(now.tv_nsec) / 100u;
}

// ---- Time zones ----------------------------------------------------------------
//
// UTC to local adds the C library's offset (tm_gmtoff of localtime_r) in force
// at the instant.  Local to UTC is the inverse: a local time L is read with
// the offset o in force after a transition near it when L - o is an instant
// at which o holds, else with the offset before it.  So a local time that
// occurs twice (the hour repeated when clocks go back) maps to the later
// instant, the one in standard time, and a local time that never occurs (the
// hour skipped when clocks go forward) maps with the offset before the gap:
// 02:30 in a gap from 02:00 to 03:00 becomes the instant that reads 03:30.
namespace {

constexpr int64_t kUnitsPerSecond = 10000000;
constexpr int64_t kUnitsPerMillisecond = 10000;
constexpr int64_t kUnitsPerDay = 864000000000;
constexpr int64_t kSecondsFrom1601To1970 = 11644473600;
constexpr uint32_t kErrorInvalidParameter = 87;

// The zone's offset from UTC in file-time units at a UTC instant.
bool OffsetAt(int64_t fileTime, int64_t* pOffset) {
  int64_t seconds = fileTime / kUnitsPerSecond;
  if (fileTime % kUnitsPerSecond < 0) --seconds;  // floor, for instants before 1601
  time_t t = static_cast<time_t>(seconds - kSecondsFrom1601To1970);
  tm parts;
  if (localtime_r(&t, &parts) == nullptr) return false;
  *pOffset = static_cast<int64_t>(parts.tm_gmtoff) * kUnitsPerSecond;
  return true;
}

}  // namespace

extern "C" uint32_t YPlatformFileTimeToLocalTime(uint64_t fileTime, int64_t* pLocalTime, const char** pszCall) {
  int64_t utc = static_cast<int64_t>(fileTime - fileTime % kUnitsPerMillisecond);
  int64_t offset = 0;
  if (utc < 0 || !OffsetAt(utc, &offset)) {
    *pszCall = "SystemTimeToTzSpecificLocalTime";
    return kErrorInvalidParameter;
  }
  *pLocalTime = utc + offset;
  return 0;
}

extern "C" uint32_t YPlatformLocalTimeToFileTime(uint64_t localTime, int64_t* pFileTime, const char** pszCall) {
  int64_t local = static_cast<int64_t>(localTime - localTime % kUnitsPerMillisecond);
  int64_t before = 0, after = 0, check = 0;
  if (local < 0 || !OffsetAt(local - kUnitsPerDay, &before) || !OffsetAt(local + kUnitsPerDay, &after)) {
    *pszCall = "TzSpecificLocalTimeToSystemTime";
    return kErrorInvalidParameter;
  }
  int64_t offset = before;
  if (OffsetAt(local - after, &check) && check == after) offset = after;
  *pFileTime = local - offset;
  return 0;
}
