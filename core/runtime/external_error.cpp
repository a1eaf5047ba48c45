// Outside error numbers: their mapping to the library's own codes, the
// system's message texts, and the Win32 reporting family, which records a
// failed system call as a -91 error with the outside number and, when the
// number maps to a code of the library, that code around it as the new last
// error.  A number that maps to no code of the library stays in its family.
#include "core/runtime/runtime_private.h"
#include "core/text.h"
#include "platform/platform.h"

namespace ycore {

namespace {

struct Win32Row {
  YUInt32 first;  // inclusive range of Win32 error numbers
  YUInt32 last;
  YResult code;
  bool keepParamName;  // the caller's parameter name is recorded with the mapped error
};

// Win32 error numbers, decimal.
constexpr Win32Row kWin32Rows[] = {
    {8, 8, Y_E_OUT_OF_MEMORY, false},          // ERROR_NOT_ENOUGH_MEMORY
    {14, 14, Y_E_OUT_OF_MEMORY, false},        // ERROR_OUTOFMEMORY
    {120, 120, Y_E_NOT_IMPLEMENTED, false},    // ERROR_CALL_NOT_IMPLEMENTED
    {1, 1, Y_E_NOT_SUPPORTED, false},          // ERROR_INVALID_FUNCTION
    {50, 50, Y_E_NOT_SUPPORTED, false},        // ERROR_NOT_SUPPORTED
    {534, 534, Y_E_OVERFLOW, false},           // ERROR_ARITHMETIC_OVERFLOW
    {6, 6, Y_E_INVALID_ARGUMENT, false},       // ERROR_INVALID_HANDLE
    {87, 87, Y_E_INVALID_ARGUMENT, false},     // ERROR_INVALID_PARAMETER
    {122, 122, Y_E_INVALID_ARGUMENT, false},   // ERROR_INSUFFICIENT_BUFFER
    {160, 161, Y_E_INVALID_ARGUMENT, false},   // ERROR_BAD_ARGUMENTS, ERROR_BAD_PATHNAME
    {4, 4, Y_E_IO_ERROR, false},               // ERROR_TOO_MANY_OPEN_FILES
    {16, 17, Y_E_IO_ERROR, false},             // ERROR_CURRENT_DIRECTORY, ERROR_NOT_SAME_DEVICE
    {19, 19, Y_E_IO_ERROR, false},             // ERROR_WRITE_PROTECT
    {21, 21, Y_E_IO_ERROR, false},             // ERROR_NOT_READY
    {25, 25, Y_E_IO_ERROR, false},             // ERROR_SEEK
    {29, 30, Y_E_IO_ERROR, false},             // ERROR_WRITE_FAULT, ERROR_READ_FAULT
    {33, 33, Y_E_IO_ERROR, false},             // ERROR_LOCK_VIOLATION
    {39, 39, Y_E_IO_ERROR, false},             // ERROR_HANDLE_DISK_FULL
    {51, 51, Y_E_IO_ERROR, false},             // ERROR_REM_NOT_LIST
    {53, 55, Y_E_IO_ERROR, false},             // ERROR_BAD_NETPATH .. ERROR_DEV_NOT_EXIST
    {67, 67, Y_E_IO_ERROR, false},             // ERROR_BAD_NET_NAME
    {80, 80, Y_E_IO_ERROR, false},             // ERROR_FILE_EXISTS
    {82, 82, Y_E_IO_ERROR, false},             // ERROR_CANNOT_MAKE
    {88, 88, Y_E_IO_ERROR, false},             // ERROR_NET_WRITE_FAULT
    {108, 110, Y_E_IO_ERROR, false},           // ERROR_DRIVE_LOCKED .. ERROR_OPEN_FAILED
    {112, 112, Y_E_IO_ERROR, false},           // ERROR_DISK_FULL
    {132, 132, Y_E_IO_ERROR, false},           // ERROR_SEEK_ON_DEVICE
    {183, 183, Y_E_IO_ERROR, false},           // ERROR_ALREADY_EXISTS
    {223, 223, Y_E_IO_ERROR, false},           // ERROR_FILE_TOO_LARGE
    {995, 997, Y_E_IO_ERROR, false},           // ERROR_OPERATION_ABORTED .. ERROR_IO_PENDING
    {38, 38, Y_E_END_OF_STREAM, false},        // ERROR_HANDLE_EOF
    {3, 3, Y_E_DIRECTORY_NOT_FOUND, true},     // ERROR_PATH_NOT_FOUND
    {15, 15, Y_E_DRIVE_NOT_FOUND, true},       // ERROR_INVALID_DRIVE
    {2, 2, Y_E_FILE_NOT_FOUND, true},          // ERROR_FILE_NOT_FOUND
    {111, 111, Y_E_PATH_TOO_LONG, true},       // ERROR_BUFFER_OVERFLOW
    {206, 206, Y_E_PATH_TOO_LONG, true},       // ERROR_FILENAME_EXCED_RANGE
    {5, 5, Y_E_SECURITY_ERROR, false},         // ERROR_ACCESS_DENIED
    {32, 32, Y_E_SECURITY_ERROR, false},       // ERROR_SHARING_VIOLATION
    {65, 65, Y_E_SECURITY_ERROR, false},       // ERROR_NETWORK_ACCESS_DENIED
    {193, 193, Y_E_MODULE_FORMAT, true},       // ERROR_BAD_EXE_FORMAT
    {126, 126, Y_E_MODULE_NOT_FOUND, true},    // ERROR_MOD_NOT_FOUND
    {127, 127, Y_E_ENTRY_POINT_NOT_FOUND, true},  // ERROR_PROC_NOT_FOUND
    {121, 121, Y_E_TIMED_OUT, false},          // ERROR_SEM_TIMEOUT
    {258, 258, Y_E_TIMED_OUT, false},          // WAIT_TIMEOUT
    {594, 594, Y_E_TIMED_OUT, false},
    {1053, 1053, Y_E_TIMED_OUT, false},        // ERROR_SERVICE_REQUEST_TIMEOUT
    {1121, 1121, Y_E_TIMED_OUT, false},
    {1460, 1460, Y_E_TIMED_OUT, false},        // ERROR_TIMEOUT
    {5910, 5910, Y_E_TIMED_OUT, false},
    {7012, 7012, Y_E_TIMED_OUT, false},
    {7040, 7040, Y_E_TIMED_OUT, false},
    {8014, 8014, Y_E_TIMED_OUT, false},
    {9705, 9705, Y_E_TIMED_OUT, false},
    {13805, 13805, Y_E_TIMED_OUT, false},
    {10000, 11999, Y_E_SOCKET_ERROR, false},   // Windows Sockets
};

}  // namespace

// The library's code for a Win32 error number; Y_E_WIN32_ERROR when none.
YResult MapWin32Error(YUInt32 win32Error, bool* pKeepParamName) noexcept {
  for (const Win32Row& row : kWin32Rows) {
    if (win32Error >= row.first && win32Error <= row.last) {
      if (pKeepParamName != nullptr) *pKeepParamName = row.keepParamName;
      return row.code;
    }
  }
  if (pKeepParamName != nullptr) *pKeepParamName = false;
  return Y_E_WIN32_ERROR;
}

}  // namespace ycore

namespace {

YUInt32 AddSkipFrame(YUInt32 flags) {
  return (flags >> 24) == 0xFFu ? flags : flags + static_cast<YUInt32>(Y_ERROR_FLAG_SKIP_FRAME);
}

}  // namespace

extern "C" YResult YErrorGetWin32Message(YUInt32 win32Error, HYString* phValue) noexcept {
  ycore::ErrorGuard guard;
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  YInt32 length = 0;
  YWChar* buffer = YPlatformFormatErrorMessage(win32Error, &length);
  if (buffer == nullptr) {
    return YErrorSetLastWin32CallStackW(YPlatformGetLastError(), nullptr, nullptr, u"   at FormatMessageW\r\n", 0);
  }
  YResult result = YStringAdoptBufferW(buffer, length, ymmtWin32Local, phValue);
  if (Y_FAILED(result)) YPlatformLocalFree(buffer);
  return result;
}

extern "C" YUInt32 YErrorGetLastWin32Error(void) noexcept { return YPlatformGetLastError(); }

// Kept out of line: it counts as one frame of the skip count.
extern "C" __attribute__((noinline)) YResult YErrorSetLastWin32(YUInt32 win32Error, HYString hMessage, HYString hParamName,
                                      HYString hExternalCallStack, YUInt32 flags) noexcept {
  bool keepParamName = false;
  YResult code = ycore::MapWin32Error(win32Error, &keepParamName);
  if (ycore::ErrorReportingBlocked()) return code;
  HYString hFetched = nullptr;
  if (YStringIsNullOrEmpty(hMessage) && Y_SUCCEEDED(YErrorGetWin32Message(win32Error, &hFetched))) {
    hMessage = hFetched;
  }
  bool mapped = code != Y_E_WIN32_ERROR;
  YUInt32 nextFlags = AddSkipFrame(flags);
  YErrorSetLast(Y_E_WIN32_ERROR, hMessage, nullptr, static_cast<YInt32>(win32Error), hExternalCallStack,
                mapped ? nextFlags | Y_ERROR_FLAG_KEEP_CALL_STACK : nextFlags);
  if (mapped) {
    YErrorSetLast(code, hMessage, keepParamName ? hParamName : nullptr, 0, nullptr,
                  nextFlags | Y_ERROR_FLAG_CHAIN_PREVIOUS);
  }
  YStringUnref(hFetched);
  return code;
}

namespace {

YResult Wrap(const YAChar* sz, YStringHeader* pHeader, HYString* phValue) {
  return YStringCreateInHeaderA(sz, -1, pHeader, phValue);
}
YResult Wrap(const YWChar* sz, YStringHeader* pHeader, HYString* phValue) {
  return YStringCreateInHeaderW(sz, -1, pHeader, phValue);
}
YResult Wrap(HYString hValue, YStringHeader*, HYString* phValue) {
  *phValue = hValue;
  return Y_OK;
}
template <typename Text>
void Unwrap(Text, HYString hValue) {
  YStringUnref(hValue);
}
void Unwrap(HYString, HYString) {}

}  // namespace

// The text forms wrap their texts under the guard (a text that cannot be
// wrapped leaves the later ones NULL) and call the worker.
#define Y_ERROR_SET_LAST_WIN32_FORM(Name, MessageType, ParamType, StackType)                                   \
  extern "C" YResult Name(YUInt32 win32Error, MessageType message, ParamType param, StackType stack,            \
                          YUInt32 flags) noexcept {                                                             \
    if (ycore::ErrorReportingBlocked()) return ycore::MapWin32Error(win32Error, nullptr);                      \
    YStringHeader headers[3];                                                                                   \
    HYString hMessage = nullptr;                                                                                \
    HYString hParamName = nullptr;                                                                              \
    HYString hStack = nullptr;                                                                                  \
    {                                                                                                           \
      ycore::ErrorGuard guard;                                                                                  \
      if (Y_SUCCEEDED(Wrap(message, &headers[0], &hMessage)) && Y_SUCCEEDED(Wrap(param, &headers[1], &hParamName))) \
        Wrap(stack, &headers[2], &hStack);                                                                      \
    }                                                                                                           \
    YResult code = YErrorSetLastWin32(win32Error, hMessage, hParamName, hStack, AddSkipFrame(flags));           \
    Unwrap(stack, hStack);                                                                                      \
    Unwrap(param, hParamName);                                                                                  \
    Unwrap(message, hMessage);                                                                                  \
    return code;                                                                                                \
  }

Y_ERROR_SET_LAST_WIN32_FORM(YErrorSetLastWin32CallStackA, HYString, HYString, const YAChar*)
Y_ERROR_SET_LAST_WIN32_FORM(YErrorSetLastWin32CallStackW, HYString, HYString, const YWChar*)
Y_ERROR_SET_LAST_WIN32_FORM(YErrorSetLastWin32MessageA, const YAChar*, HYString, const YAChar*)
Y_ERROR_SET_LAST_WIN32_FORM(YErrorSetLastWin32MessageW, const YWChar*, HYString, const YWChar*)
Y_ERROR_SET_LAST_WIN32_FORM(YErrorSetLastWin32A, const YAChar*, const YAChar*, const YAChar*)
Y_ERROR_SET_LAST_WIN32_FORM(YErrorSetLastWin32W, const YWChar*, const YWChar*, const YWChar*)

#undef Y_ERROR_SET_LAST_WIN32_FORM
