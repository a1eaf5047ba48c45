// Outside error numbers: their mapping to the library's own codes, the
// message texts of the outside systems, and the reporting families (Win32,
// COM, C runtime, Mac OS, kernel), each of which records a failed outside
// call as its family's error with the outside number and, when the number
// maps to a code of the library, that code around it as the new last error.
// A number that maps to no code of the library stays in its family.
#include "core/runtime/runtime_private.h"
#include "core/text.h"
#include "platform/platform.h"

#include <cerrno>
#include <cstddef>

namespace ycore {

namespace {

// One line of the Win32 mapping table. MapWin32Error takes the first row whose range holds the
// number. The ranges below do not overlap, so their order does not affect the result; a new row
// that overlaps an older one must come before it to have any effect.
struct Win32Row {
  YUInt32 first;  // inclusive range of Win32 error numbers
  YUInt32 last;
  // Must differ from Y_E_WIN32_ERROR, which MapWin32Error returns for an unlisted number and which
  // YErrorSetLastWin32 takes to mean that no mapped record follows.
  YResult code;
  // True in the rows for paths, files, drives, modules and entry points, where the name says which
  // argument could not be found or used. Elsewhere the name is dropped from the mapped record.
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
  // Both ends of a range count. For example, 110 still falls in 108 to 110 and gives Y_E_IO_ERROR,
  // while 111 has a row of its own and gives Y_E_PATH_TOO_LONG with the parameter name kept.
  for (const Win32Row& row : kWin32Rows) {
    if (win32Error >= row.first && win32Error <= row.last) {
      // The pointer is optional: the blocked exit of the text forms wants only the code and passes
      // NULL.
      if (pKeepParamName != nullptr) *pKeepParamName = row.keepParamName;
      return row.code;
    }
  }
  // Written on a miss as well, so a caller that passes a pointer gets a defined value on both
  // paths.
  if (pKeepParamName != nullptr) *pKeepParamName = false;
  return Y_E_WIN32_ERROR;
}

}  // namespace ycore

namespace {

// Adds one frame to the skip count, which sits in the top eight bits of flags. A count of 0xFF
// stays as it is, because a further step would carry out of the 32 bits and lose the count. Each
// layer adds its own frame: a text form called with a count of 0 hands 1 to its worker, which
// hands 2 to YErrorSetLast.
YUInt32 AddSkipFrame(YUInt32 flags) {
  return (flags >> 24) == 0xFFu ? flags : flags + static_cast<YUInt32>(Y_ERROR_FLAG_SKIP_FRAME);
}

}  // namespace

// Fetches the system's text for a Win32 error number as a new string, which the caller must
// release. *phValue is cleared before the text is fetched, so it is NULL when no text can be had.
extern "C" YResult YErrorGetWin32Message(YUInt32 win32Error, HYString* phValue) noexcept {
  ycore::ErrorGuard guard;
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  YInt32 length = 0;
  YWChar* buffer = YPlatformFormatErrorMessage(win32Error, &length);
  if (buffer == nullptr) {
    // The reason for the failed formatting is read at once, before another platform call can
    // replace it. It is then recorded as a Win32 error of its own, with a fixed stack line naming
    // the call that failed.
    return YErrorSetLastWin32CallStackW(YPlatformGetLastError(), nullptr, nullptr, u"   at FormatMessageW\r\n", 0);
  }
  // On success the string takes over the platform's buffer without a copy, and ymmtWin32Local
  // tells it how the buffer is to be freed. On failure the buffer still belongs to this function,
  // which is why it is freed below; freeing it after a success would leave the string pointing at
  // released memory.
  YResult result = YStringAdoptBufferW(buffer, length, ymmtWin32Local, phValue);
  if (Y_FAILED(result)) YPlatformLocalFree(buffer);
  return result;
}

// Call this directly after the failed platform call, since later calls may replace the number.
extern "C" YUInt32 YErrorGetLastWin32Error(void) noexcept { return YPlatformGetLastError(); }

// Kept out of line: it counts as one frame of the skip count.
extern "C" __attribute__((noinline)) YResult YErrorSetLastWin32(YUInt32 win32Error, HYString hMessage, HYString hParamName,
                                      HYString hExternalCallStack, YUInt32 flags) noexcept {
  bool keepParamName = false;
  // The mapping comes before the blocked test because the caller gets the library's code even when
  // nothing is recorded.
  YResult code = ycore::MapWin32Error(win32Error, &keepParamName);
  if (ycore::ErrorReportingBlocked()) return code;
  // Holds the reference to a text fetched here. hMessage itself is only borrowed, from the caller
  // or from hFetched, so hFetched must live until both records are made.
  HYString hFetched = nullptr;
  // A message given by the caller wins over the system's text. When the fetch fails, the records
  // are made with the empty message rather than given up.
  if (YStringIsNullOrEmpty(hMessage) && Y_SUCCEEDED(YErrorGetWin32Message(win32Error, &hFetched))) {
    hMessage = hFetched;
  }
  bool mapped = code != Y_E_WIN32_ERROR;
  YUInt32 nextFlags = AddSkipFrame(flags);
  // The inner record comes first and carries the outside number and the outside call stack. For 2
  // it is Y_E_WIN32_ERROR with number 2, and Y_E_FILE_NOT_FOUND is then put around it. For an
  // unlisted number such as 7 it is the only record, so the flag that holds back its own call
  // stack is left out.
  YErrorSetLast(Y_E_WIN32_ERROR, hMessage, nullptr, static_cast<YInt32>(win32Error), hExternalCallStack,
                mapped ? nextFlags | Y_ERROR_FLAG_KEEP_CALL_STACK : nextFlags);
  if (mapped) {
    // Number and outside stack are left empty here because the inner record already has them. The
    // chain flag ties the two together; without it the outside number would not be reachable from
    // the new last error.
    YErrorSetLast(code, hMessage, keepParamName ? hParamName : nullptr, 0, nullptr,
                  nextFlags | Y_ERROR_FLAG_CHAIN_PREVIOUS);
  }
  // Only the text fetched here is released; a message passed in stays the caller's.
  YStringUnref(hFetched);
  return code;
}

// The text forms of every family wrap their texts under the guard (a text
// that cannot be wrapped leaves the later ones NULL) and call the family's
// worker.  EarlyExit runs first: the Win32 family maps its number without
// recording anything while error reporting is blocked.  The forms stay macros
// so that each is one frame of its own for the skip count.
#define Y_ERROR_SET_LAST_TEXT_FORM(Name, NumberType, Worker, EarlyExit, MessageType, ParamType, StackType)     \
  extern "C" YResult Name(NumberType number, MessageType message, ParamType param, StackType stack,             \
                          YUInt32 flags) noexcept {                                                             \
    EarlyExit                                                                                                   \
    ycore::ErrorTexts<MessageType, ParamType, StackType> texts(message, param, stack);                          \
    return Worker(number, texts.hMessage, texts.hParamName, texts.hExternalCallStack, AddSkipFrame(flags));     \
  }

// The six text forms of one family.
#define Y_ERROR_SET_LAST_TEXT_FORMS(Worker, NumberType, EarlyExit)                                              \
  Y_ERROR_SET_LAST_TEXT_FORM(Worker##CallStackA, NumberType, Worker, EarlyExit, HYString, HYString, const YAChar*) \
  Y_ERROR_SET_LAST_TEXT_FORM(Worker##CallStackW, NumberType, Worker, EarlyExit, HYString, HYString, const YWChar*) \
  Y_ERROR_SET_LAST_TEXT_FORM(Worker##MessageA, NumberType, Worker, EarlyExit, const YAChar*, HYString, const YAChar*) \
  Y_ERROR_SET_LAST_TEXT_FORM(Worker##MessageW, NumberType, Worker, EarlyExit, const YWChar*, HYString, const YWChar*) \
  Y_ERROR_SET_LAST_TEXT_FORM(Worker##A, NumberType, Worker, EarlyExit, const YAChar*, const YAChar*, const YAChar*) \
  Y_ERROR_SET_LAST_TEXT_FORM(Worker##W, NumberType, Worker, EarlyExit, const YWChar*, const YWChar*, const YWChar*)

// Relies on the form's parameter being called number. Returning here skips the wrapping of the
// three texts, whose result would not be used while nothing is recorded.
#define Y_WIN32_BLOCKED_EXIT \
  if (ycore::ErrorReportingBlocked()) return ycore::MapWin32Error(number, nullptr);

// Defines six functions, named by adding CallStackA, CallStackW, MessageA, MessageW, A and W to
// the worker's name. The CallStack forms take only the stack as raw text, the Message forms the
// message and the stack, and the A and W forms the parameter name too.
Y_ERROR_SET_LAST_TEXT_FORMS(YErrorSetLastWin32, YUInt32, Y_WIN32_BLOCKED_EXIT)

#undef Y_WIN32_BLOCKED_EXIT

// ---- The other families: COM results, C runtime errno values, Mac OS error
// numbers and kernel return values ---------------------------------------------

namespace ycore {

// Mac OS error numbers that stand for errno values (the number minus the
// first) and for C++ exception kinds.
constexpr YInt32 kMacErrnoFirstNumber = 100000;
// Inclusive, so the span holds 1000 numbers: 100000 stands for errno 0 and 100999 for errno 999.
constexpr YInt32 kMacErrnoLastNumber = 100999;
// The numbers are negative, so the first of the span is the one furthest from zero. Range tests
// need this order: with the two ends swapped no number would match.
constexpr YInt32 kMacCppFirstNumber = -32049;
constexpr YInt32 kMacCppLastNumber = -32000;

namespace {

// The signed counterpart of Win32Row, shared by the COM, errno, kernel and Mac OS tables.
struct Row {
  // Must be the numerically smaller end. For negative numbers that is the one with the larger
  // magnitude, as in -32007 to -32006.
  YInt32 first;  // inclusive range of outside numbers
  YInt32 last;
  // Must differ from the family code passed to MapByRows, since the workers compare the two to see
  // whether a number was mapped.
  YResult code;
  bool keepParamName;
};

// Searches one table from the top and returns the code of the first row that holds the number, or
// familyCode when there is none. The array is taken by reference so that its length N comes from
// the table itself and rows can be added without changing a count. pKeepParamName may be NULL;
// otherwise it is written on a hit and on a miss.
template <std::size_t N>
YResult MapByRows(const Row (&rows)[N], YInt32 number, YResult familyCode, bool* pKeepParamName) {
  for (const Row& row : rows) {
    if (number >= row.first && number <= row.last) {
      if (pKeepParamName != nullptr) *pKeepParamName = row.keepParamName;
      return row.code;
    }
  }
  if (pKeepParamName != nullptr) *pKeepParamName = false;
  return familyCode;
}

// COM failure values have the top bit set and do not fit a signed 32-bit constant, so the tables
// could not list them without this cast. Hr(0x80004005u) is -2147467259. The order of values with
// the top bit set is preserved, so a range such as 0x8003001D to 0x8003001E still runs upwards.
constexpr YInt32 Hr(YUInt32 value) { return static_cast<YInt32>(value); }

// COM results other than those of the Win32 facility.
constexpr Row kComRows[] = {
    {Hr(0x80004005u), Hr(0x80004005u), Y_E_OPERATION_FAILED, false},      // E_FAIL
    {Hr(0x80030008u), Hr(0x80030008u), Y_E_OUT_OF_MEMORY, false},         // STG_E_INSUFFICIENTMEMORY
    {Hr(0x80004001u), Hr(0x80004001u), Y_E_NOT_IMPLEMENTED, false},       // E_NOTIMPL
    {Hr(0x800300FEu), Hr(0x800300FEu), Y_E_NOT_IMPLEMENTED, false},       // STG_E_UNIMPLEMENTEDFUNCTION
    {Hr(0x80004021u), Hr(0x80004021u), Y_E_NOT_SUPPORTED, false},         // CO_E_NOT_SUPPORTED
    {Hr(0x80030057u), Hr(0x80030057u), Y_E_INVALID_ARGUMENT, false},      // STG_E_INVALIDPARAMETER
    {Hr(0x800300FCu), Hr(0x800300FCu), Y_E_INVALID_ARGUMENT, false},      // STG_E_INVALIDNAME
    {Hr(0x80030004u), Hr(0x80030004u), Y_E_IO_ERROR, false},              // STG_E_TOOMANYOPENFILES
    {Hr(0x80030013u), Hr(0x80030013u), Y_E_IO_ERROR, false},              // STG_E_WRITEFAULT
    {Hr(0x80030019u), Hr(0x80030019u), Y_E_IO_ERROR, false},              // STG_E_SEEKERROR
    {Hr(0x8003001Du), Hr(0x8003001Eu), Y_E_IO_ERROR, false},              // STG_E_WRITEFAULT, STG_E_READFAULT
    {Hr(0x80030021u), Hr(0x80030021u), Y_E_IO_ERROR, false},              // STG_E_LOCKVIOLATION
    {Hr(0x80030050u), Hr(0x80030050u), Y_E_IO_ERROR, false},              // STG_E_FILEALREADYEXISTS
    {Hr(0x80030070u), Hr(0x80030070u), Y_E_IO_ERROR, false},              // STG_E_MEDIUMFULL
    {Hr(0x80030100u), Hr(0x80030100u), Y_E_IO_ERROR, false},
    {Hr(0x80030103u), Hr(0x80030103u), Y_E_IO_ERROR, false},
    {Hr(0x80030003u), Hr(0x80030003u), Y_E_DIRECTORY_NOT_FOUND, true},    // STG_E_PATHNOTFOUND
    {Hr(0x80030002u), Hr(0x80030002u), Y_E_FILE_NOT_FOUND, true},         // STG_E_FILENOTFOUND
    {Hr(0x80030005u), Hr(0x80030005u), Y_E_SECURITY_ERROR, false},        // STG_E_ACCESSDENIED
    {Hr(0x80030020u), Hr(0x80030020u), Y_E_SECURITY_ERROR, false},        // STG_E_SHAREVIOLATION
    {Hr(0x8000401Eu), Hr(0x8000401Eu), Y_E_TIMED_OUT, false},
    {Hr(0x8000402Au), Hr(0x8000402Au), Y_E_TIMED_OUT, false},
    {Hr(0x8001011Fu), Hr(0x8001011Fu), Y_E_TIMED_OUT, false},
    {Hr(0x8004E006u), Hr(0x8004E006u), Y_E_TIMED_OUT, false},
    {Hr(0x8004E024u), Hr(0x8004E024u), Y_E_TIMED_OUT, false},
    {Hr(0x8010000Au), Hr(0x8010000Au), Y_E_TIMED_OUT, false},
};

// C runtime errno values by their names, so that the table holds for the
// host's own numbering.
constexpr Row kSysRows[] = {
    {ENOMEM, ENOMEM, Y_E_OUT_OF_MEMORY, false},
    {ENOSYS, ENOSYS, Y_E_NOT_SUPPORTED, false},
    {E2BIG, E2BIG, Y_E_INVALID_ARGUMENT, false},
    {EINVAL, EINVAL, Y_E_INVALID_ARGUMENT, false},
    {EDOM, EDOM, Y_E_ARGUMENT_OUT_OF_RANGE, false},
    {EILSEQ, EILSEQ, Y_E_ARGUMENT_FORMAT, false},
    {EIO, EIO, Y_E_IO_ERROR, false},
    {ENXIO, ENXIO, Y_E_IO_ERROR, false},
    {EBUSY, EBUSY, Y_E_IO_ERROR, false},
    {EEXIST, EEXIST, Y_E_IO_ERROR, false},
    {EXDEV, EXDEV, Y_E_IO_ERROR, false},
    {ENODEV, ENODEV, Y_E_IO_ERROR, false},
    {ENOTDIR, ENOTDIR, Y_E_IO_ERROR, false},
    {EISDIR, EISDIR, Y_E_IO_ERROR, false},
    {ENFILE, ENFILE, Y_E_IO_ERROR, false},
    {EMFILE, EMFILE, Y_E_IO_ERROR, false},
    {ENOTTY, ENOTTY, Y_E_IO_ERROR, false},
    {EFBIG, EFBIG, Y_E_IO_ERROR, false},
    {ENOSPC, ENOSPC, Y_E_IO_ERROR, false},
    {ESPIPE, ESPIPE, Y_E_IO_ERROR, false},
    {EROFS, EROFS, Y_E_IO_ERROR, false},
    {EMLINK, EMLINK, Y_E_IO_ERROR, false},
    {EPIPE, EPIPE, Y_E_IO_ERROR, false},
    {EDEADLK, EDEADLK, Y_E_IO_ERROR, false},
    {ENOLCK, ENOLCK, Y_E_IO_ERROR, false},
    {ENOTEMPTY, ENOTEMPTY, Y_E_IO_ERROR, false},
    {ERANGE, ERANGE, Y_E_ARITHMETIC_ERROR, false},
    {ENOENT, ENOENT, Y_E_FILE_NOT_FOUND, true},  // Y_E_DIRECTORY_NOT_FOUND with Y_ERROR_FLAG_DIRECTORY
    {ENAMETOOLONG, ENAMETOOLONG, Y_E_PATH_TOO_LONG, true},
    {EPERM, EPERM, Y_E_SECURITY_ERROR, false},
    {EACCES, EACCES, Y_E_SECURITY_ERROR, false},
};

// Kernel return values in the numbering of Mach kernel returns.
constexpr Row kKernelRows[] = {
    {3, 3, Y_E_IO_ERROR, false},            // no space
    {4, 4, Y_E_INVALID_ARGUMENT, false},    // invalid argument
    {5, 5, Y_E_OPERATION_FAILED, false},    // failure
    {49, 49, Y_E_TIMED_OUT, false},         // operation timed out
};

// The same bounds under the names used by MapMacOSError. They are derived from the constants above
// because YErrorSetLastMacOS repeats the range tests: if the two sets drifted apart, the code
// returned and the chain recorded would disagree.
constexpr YInt32 kMacErrnoFirst = kMacErrnoFirstNumber;
constexpr YInt32 kMacErrnoLast = kMacErrnoLastNumber;
constexpr YInt32 kMacCppFirst = kMacCppFirstNumber;
constexpr YInt32 kMacCppLast = kMacCppLastNumber;

// Searched only for numbers from -32049 to -32000. One without a row, such as -32003, becomes
// Y_E_CPP_ERROR and not the general Mac OS code.
constexpr Row kMacCppRows[] = {
    {-32001, -32001, Y_E_OUT_OF_MEMORY, false},     // bad_alloc
    {-32002, -32002, Y_E_INVALID_CAST, false},      // bad_cast
    {-32007, -32006, Y_E_INVALID_ARGUMENT, false},  // invalid_argument, domain_error
    {-32009, -32009, Y_E_ARGUMENT_OUT_OF_RANGE, false},  // out_of_range
    {-32011, -32011, Y_E_OVERFLOW, false},          // length_error
    {-32013, -32012, Y_E_ARITHMETIC_ERROR, false},  // range_error, overflow_error
    {-32014, -32014, Y_E_IO_ERROR, false},          // ios_base::failure
};

// Searched for numbers outside the errno and C++ spans; a row inside either span would not be
// reached. Neighbouring numbers can differ in code: -55 gives Y_E_IO_ERROR and -54 gives
// Y_E_SECURITY_ERROR, while -51 has no row and gives Y_E_MACOS_ERROR. Check both sides before
// widening a range.
constexpr Row kMacRows[] = {
    {-620, -620, Y_E_OUT_OF_MEMORY, false},
    {-108, -108, Y_E_OUT_OF_MEMORY, false},
    {25, 25, Y_E_OUT_OF_MEMORY, false},
    {-4, -4, Y_E_NOT_IMPLEMENTED, false},
    {12, 12, Y_E_NOT_IMPLEMENTED, false},
    {-2053, -2053, Y_E_NOT_SUPPORTED, false},
    {-1858, -1858, Y_E_NOT_SUPPORTED, false},
    {-1426, -1426, Y_E_NOT_SUPPORTED, false},
    {-930, -930, Y_E_NOT_SUPPORTED, false},
    {-2702, -2702, Y_E_OVERFLOW, false},
    {6, 6, Y_E_OVERFLOW, false},
    {-2111, -2111, Y_E_INVALID_ARGUMENT, false},
    {-50, -50, Y_E_INVALID_ARGUMENT, false},
    {-37, -37, Y_E_INVALID_ARGUMENT, false},
    {-190, -190, Y_E_ARGUMENT_OUT_OF_RANGE, false},
    {-92, -92, Y_E_ARGUMENT_OUT_OF_RANGE, false},
    {-1429, -1429, Y_E_IO_ERROR, false},
    {-1425, -1425, Y_E_IO_ERROR, false},
    {-1407, -1407, Y_E_IO_ERROR, false},
    {-1310, -1309, Y_E_IO_ERROR, false},
    {-1306, -1306, Y_E_IO_ERROR, false},
    {-1303, -1302, Y_E_IO_ERROR, false},
    {-189, -189, Y_E_IO_ERROR, false},
    {-124, -123, Y_E_IO_ERROR, false},
    {-65, -65, Y_E_IO_ERROR, false},
    {-60, -55, Y_E_IO_ERROR, false},
    {-53, -52, Y_E_IO_ERROR, false},
    {-48, -44, Y_E_IO_ERROR, false},
    {-42, -42, Y_E_IO_ERROR, false},
    {-40, -40, Y_E_IO_ERROR, false},
    {-38, -38, Y_E_IO_ERROR, false},
    {-36, -36, Y_E_IO_ERROR, false},
    {-34, -33, Y_E_IO_ERROR, false},
    {-28, -27, Y_E_IO_ERROR, false},
    {-24, -17, Y_E_IO_ERROR, false},
    {14, 14, Y_E_IO_ERROR, false},
    {-39, -39, Y_E_END_OF_STREAM, false},
    {-120, -120, Y_E_DIRECTORY_NOT_FOUND, true},
    {-64, -64, Y_E_DRIVE_NOT_FOUND, true},
    {-35, -35, Y_E_DRIVE_NOT_FOUND, true},
    {-2021, -2021, Y_E_FILE_NOT_FOUND, true},
    {-43, -43, Y_E_FILE_NOT_FOUND, true},
    {-2110, -2110, Y_E_PATH_TOO_LONG, true},
    {-1410, -1410, Y_E_PATH_TOO_LONG, true},
    {-29276, -29276, Y_E_SECURITY_ERROR, false},
    {-61, -61, Y_E_SECURITY_ERROR, false},
    {-54, -54, Y_E_SECURITY_ERROR, false},
    {-49, -49, Y_E_SECURITY_ERROR, false},
    {7, 7, Y_E_SECURITY_ERROR, false},
    {-30393, -30393, Y_E_TIMED_OUT, false},
    {-29296, -29296, Y_E_TIMED_OUT, false},
    {-13001, -13001, Y_E_TIMED_OUT, false},
    {-6971, -6971, Y_E_TIMED_OUT, false},
    {-3259, -3259, Y_E_TIMED_OUT, false},
    {-2415, -2415, Y_E_TIMED_OUT, false},
};

}  // namespace

// Splits COM results by their upper half. With 0x8007 there, the lower half is a Win32 error
// number and goes through the Win32 table: 0x80070002 gives 2 and so Y_E_FILE_NOT_FOUND. An
// unlisted one such as 0x80070007 gives Y_E_WIN32_ERROR, not Y_E_COM_ERROR. Other results are
// looked up whole in kComRows.
YResult MapComError(YInt32 hr, bool* pKeepParamName) noexcept {
  // The shift needs the unsigned form: on a negative signed value it would bring in sign bits, and
  // the comparison with 0x8007 would fail.
  auto bits = static_cast<YUInt32>(hr);
  if ((bits >> 16) == 0x8007u) return MapWin32Error(bits & 0xFFFFu, pKeepParamName);
  return MapByRows(kComRows, hr, Y_E_COM_ERROR, pKeepParamName);
}

// Looks up an errno value. The flags matter for one case only: whether a missing entry was meant
// to be a file or a directory, which errno alone cannot tell.
YResult MapSysError(YInt32 errnum, YUInt32 flags, bool* pKeepParamName) noexcept {
  YResult code = MapByRows(kSysRows, errnum, Y_E_SYS_ERROR, pKeepParamName);
  // Only the code changes. The keep flag set by the ENOENT row stays true, so the name is recorded
  // for a missing directory too.
  if (errnum == ENOENT && (flags & Y_ERROR_FLAG_DIRECTORY) != 0) code = Y_E_DIRECTORY_NOT_FOUND;
  return code;
}

// Tries the errno span, then the C++ span, then the general table. An unlisted number gets the
// code of the group it fell in: Y_E_SYS_ERROR, Y_E_CPP_ERROR or Y_E_MACOS_ERROR. The flags reach
// only the errno group, so 100000 + ENOENT with Y_ERROR_FLAG_DIRECTORY gives
// Y_E_DIRECTORY_NOT_FOUND.
YResult MapMacOSError(YInt32 err, YUInt32 flags, bool* pKeepParamName) noexcept {
  if (err >= kMacErrnoFirst && err <= kMacErrnoLast) return MapSysError(err - kMacErrnoFirst, flags, pKeepParamName);
  if (err >= kMacCppFirst && err <= kMacCppLast) return MapByRows(kMacCppRows, err, Y_E_CPP_ERROR, pKeepParamName);
  return MapByRows(kMacRows, err, Y_E_MACOS_ERROR, pKeepParamName);
}

// Takes no keep pointer because this family does not record a parameter name.
YResult MapKernelError(YInt32 err) noexcept { return MapByRows(kKernelRows, err, Y_E_EXTERNAL_ERROR, nullptr); }

}  // namespace ycore

// ---- Message sources ------------------------------------------------------------------

extern "C" YResult YErrorGetSysMessage(YInt32 errnum, HYString* phValue) noexcept {
  ycore::ErrorGuard guard;
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  char text[256];
  // A number for which the platform has no text is reported as an invalid argument, and *phValue
  // stays NULL. YErrorSetLastSys then simply goes on without a message.
  if (!YPlatformGetErrnoMessage(errnum, text, sizeof text)) {
    return Y_REPORT_INVALID_ARG(errnum);
  }
  return YStringCreateA(text, -1, phValue);
}

namespace {

// Shared body of the two buffer forms: fetches the text as a string, lets copyTo write it into the
// caller's buffer, and releases the string whether or not the copy succeeded. If the fetch fails,
// the function returns before szValue is touched. valueSize goes to copyTo as given.
template <typename Char, typename CopyTo>
YResult CopySysMessage(YInt32 errnum, Char* szValue, YInt32 valueSize, CopyTo copyTo) {
  HYString hMessage = nullptr;
  Y_CHECK(YErrorGetSysMessage(errnum, &hMessage));
  YResult result = copyTo(hMessage, szValue, valueSize);
  YStringUnref(hMessage);
  return result;
}

}  // namespace

extern "C" YResult YErrorGetSysMessageA(YInt32 errnum, YAChar* szValue, YInt32 valueSize) noexcept {
  // Guards nest here: YErrorGetSysMessage enters one of its own inside this one, which also covers
  // the copy into the buffer.
  ycore::ErrorGuard guard;
  return CopySysMessage(errnum, szValue, valueSize, YStringCopyToA);
}

extern "C" YResult YErrorGetSysMessageW(YInt32 errnum, YWChar* szValue, YInt32 valueSize) noexcept {
  ycore::ErrorGuard guard;
  return CopySysMessage(errnum, szValue, valueSize, YStringCopyToW);
}

// Mac OS numbers and kernel return values have no message source on this
// platform; the arguments are ignored.
extern "C" YResult YErrorGetMacOSMessage(YInt32 err, HYString* phValue) noexcept {
  (void)err;
  (void)phValue;
  // *phValue is not written, unlike in the other message functions, so a caller must not read it
  // after the failure.
  ycore::ErrorGuard guard;
  return Y_REPORT_INVALID_ARG(err);
}

// Fails in the same way as the Mac OS form and also leaves *phValue as it was.
extern "C" YResult YErrorGetExternalMessage(YInt32 err, HYString* phValue) noexcept {
  (void)err;
  (void)phValue;
  ycore::ErrorGuard guard;
  return Y_REPORT_INVALID_ARG(err);
}

// Read this before calling anything else: even a library call that succeeds may change errno.
extern "C" YInt32 YErrorGetLastSysError(void) noexcept { return errno; }

// ---- Workers ----------------------------------------------------------------------------

namespace {

// The family record and, when the number maps to a code of the library, the
// mapped record around it.  Inlined into each worker so that the worker is
// the one frame its skip count covers.
[[gnu::always_inline]] inline void RecordPair(YResult familyCode, YResult code, bool keepParamName, YInt32 number,
                                              HYString hMessage, HYString hParamName, HYString hExternalCallStack,
                                              YUInt32 nextFlags) {
  // The family code doubles as the sign for no mapping, which is why the mapping functions return
  // it for unlisted numbers.
  bool mapped = code != familyCode;
  // The family record has to come first, because the mapped one chains to whatever is the last
  // error at that moment. When the caller's flags already hold the chain flag, this record in turn
  // goes around the one before it.
  YErrorSetLast(familyCode, hMessage, nullptr, number, hExternalCallStack,
                mapped ? nextFlags | Y_ERROR_FLAG_KEEP_CALL_STACK : nextFlags);
  if (mapped) {
    YErrorSetLast(code, hMessage, keepParamName ? hParamName : nullptr, 0, nullptr,
                  nextFlags | Y_ERROR_FLAG_CHAIN_PREVIOUS);
  }
}

// "   at <source>\r\n" followed by the given external call stack.
HYString ComCallStack(const YWChar* szSource, HYString hGiven) {
  // Returns a new string that the caller must release, or NULL on any failure. With source Foo and
  // a given stack of one line for Bar, the result has the line for Foo first and the line for Bar
  // below it.
  const YWChar* szGiven = nullptr;
  YInt32 givenLength = 0;
  // A given stack that cannot be read counts as empty, so the source line is still produced. The
  // length is reset because szGiven must not be used after the failure.
  if (hGiven != nullptr && Y_FAILED(YStringGetBufferW(hGiven, &givenLength, &szGiven))) givenLength = 0;
  YStringBuilder builder;
  // Returns without the dispose call below, which is for a builder that was set up.
  if (Y_FAILED(YStringBuilderInitW(&builder))) return nullptr;
  HYString hText = nullptr;
  // The first append that fails stops the rest and leaves hText NULL, so no cut-off stack is
  // handed out. The counts 6 and 2 are the lengths of the two literals and must change with them.
  if (Y_SUCCEEDED(YStringBuilderAppendCharsW(&builder, u"   at ", 6)) &&
      Y_SUCCEEDED(YStringBuilderAppendSzW(&builder, szSource)) &&
      Y_SUCCEEDED(YStringBuilderAppendCharsW(&builder, u"\r\n", 2)) &&
      (givenLength == 0 || Y_SUCCEEDED(YStringBuilderAppendCharsW(&builder, szGiven, givenLength)))) {
    if (Y_FAILED(YStringBuilderToStringW(&builder, &hText))) hText = nullptr;
  }
  // Reached after success and after a failed append alike, so the builder's storage goes in both
  // cases.
  YStringBuilderDisposeW(&builder);
  return hText;
}

}  // namespace

// Records a COM failure as a chain of one to three records. For 0x80070002 these are Y_E_COM_ERROR
// with the full result, Y_E_WIN32_ERROR with number 2, and Y_E_FILE_NOT_FOUND. E_FAIL gives two,
// ending in Y_E_OPERATION_FAILED, and an unlisted result outside the Win32 facility gives one.
extern "C" __attribute__((noinline)) YResult YErrorSetLastCom(YInt32 hr, HYString hMessage, HYString hParamName,
                                                               HYString hExternalCallStack, YUInt32 flags) noexcept {
  bool keepParamName = false;
  YResult code = ycore::MapComError(hr, &keepParamName);
  if (ycore::ErrorReportingBlocked()) return code;
  auto bits = static_cast<YUInt32>(hr);
  bool win32Facility = (bits >> 16) == 0x8007u;
  HYString hFetched = nullptr;
  HYString hBuiltStack = nullptr;
  {
    // The guard covers the gathering of texts only. Its scope closes before the first
    // YErrorSetLast, so the records themselves are made outside it.
    ycore::ErrorGuard guard;
    YWChar* szDescription = nullptr;
    YWChar* szSource = nullptr;
    // COM's own error information is preferred over the system's text. The system is asked only
    // when there is no such information at all; if there is some without a description, an empty
    // message stays empty. The source is used for the stack even when the caller gave a message.
    if (YPlatformGetComErrorInfo(&szDescription, &szSource)) {
      if (YStringIsNullOrEmpty(hMessage) && szDescription != nullptr &&
          Y_SUCCEEDED(YStringCreateW(szDescription, -1, &hFetched))) {
        hMessage = hFetched;
      }
      if (szSource != nullptr) hBuiltStack = ComCallStack(szSource, hExternalCallStack);
    } else if (YStringIsNullOrEmpty(hMessage) && Y_SUCCEEDED(YErrorGetWin32Message(bits, &hFetched))) {
      hMessage = hFetched;
    }
    // Both texts start as NULL and belong to this function once fetched. They can go here because
    // the strings created from them are used from now on.
    YPlatformLocalFree(szDescription);
    YPlatformLocalFree(szSource);
  }
  // The built stack already contains the given one. If it could not be built, the given stack is
  // recorded unchanged.
  if (hBuiltStack != nullptr) hExternalCallStack = hBuiltStack;
  YUInt32 nextFlags = AddSkipFrame(flags);
  // True when the COM record will be the last of the chain. A result of the Win32 facility is not
  // final even if its number is unlisted, because YErrorSetLastWin32 still adds a record.
  bool comIsFinal = !win32Facility && code == Y_E_COM_ERROR;
  // Unlike the other families, this record is chained to the previous error whatever flags the
  // caller passed.
  YErrorSetLast(Y_E_COM_ERROR, hMessage, nullptr, hr, hExternalCallStack,
                nextFlags | Y_ERROR_FLAG_CHAIN_PREVIOUS | (comIsFinal ? 0u : Y_ERROR_FLAG_KEEP_CALL_STACK));
  if (win32Facility) {
    // Hands the lower 16 bits to the Win32 worker, which adds its own record and, for a listed
    // number, the mapped one. The outside stack is not passed on, as the COM record has it. The
    // chain flag keeps the COM record underneath.
    code = YErrorSetLastWin32(bits & 0xFFFFu, hMessage, hParamName, nullptr, nextFlags | Y_ERROR_FLAG_CHAIN_PREVIOUS);
  } else if (!comIsFinal) {
    YErrorSetLast(code, hMessage, keepParamName ? hParamName : nullptr, 0, nullptr,
                  nextFlags | Y_ERROR_FLAG_CHAIN_PREVIOUS);
  }
  // Released last, since hMessage and hExternalCallStack may still point to these strings during
  // the calls above.
  YStringUnref(hBuiltStack);
  YStringUnref(hFetched);
  return code;
}

extern "C" __attribute__((noinline)) YResult YErrorSetLastSys(YInt32 errnum, HYString hMessage, HYString hParamName,
                                                               HYString hExternalCallStack, YUInt32 flags) noexcept {
  bool keepParamName = false;
  // Takes the caller's flags as well, because Y_ERROR_FLAG_DIRECTORY decides the code for ENOENT.
  YResult code = ycore::MapSysError(errnum, flags, &keepParamName);
  if (ycore::ErrorReportingBlocked()) return code;
  HYString hFetched = nullptr;
  // Fetched only after the blocked test, so a blocked call costs no more than the table lookup.
  if (YStringIsNullOrEmpty(hMessage) && Y_SUCCEEDED(YErrorGetSysMessage(errnum, &hFetched))) hMessage = hFetched;
  // ENOSPC, for example, gives Y_E_SYS_ERROR with the errno value and Y_E_IO_ERROR around it. A
  // value without a row leaves the first record alone.
  RecordPair(Y_E_SYS_ERROR, code, keepParamName, errnum, hMessage, hParamName, hExternalCallStack,
             AddSkipFrame(flags));
  YStringUnref(hFetched);
  return code;
}

// The family record keeps no call stack of its own when a record follows;
// the last record of the chain captures it.
extern "C" __attribute__((noinline)) YResult YErrorSetLastMacOS(YInt32 err, HYString hMessage, HYString hParamName,
                                                                 HYString hExternalCallStack, YUInt32 flags) noexcept {
  bool keepParamName = false;
  YResult code = ycore::MapMacOSError(err, flags, &keepParamName);
  if (ycore::ErrorReportingBlocked()) return code;
  // The worker's own frame is counted once here, and the same flags serve all three branches
  // below.
  YUInt32 nextFlags = AddSkipFrame(flags);
  if (err >= ycore::kMacErrnoFirstNumber && err <= ycore::kMacErrnoLastNumber) {
    // For 100000 + ENOENT the chain is Y_E_MACOS_ERROR with the full number, Y_E_SYS_ERROR with
    // ENOENT, and then the mapped code. No text is fetched for this first record; if the message
    // is empty, YErrorSetLastSys finds one for the records it adds.
    YErrorSetLast(Y_E_MACOS_ERROR, hMessage, nullptr, err, hExternalCallStack,
                  nextFlags | Y_ERROR_FLAG_KEEP_CALL_STACK);
    // The flags go along so that the directory choice is made as in the mapping above, and both
    // arrive at the same code.
    return YErrorSetLastSys(err - ycore::kMacErrnoFirstNumber, hMessage, hParamName, nullptr,
                            nextFlags | Y_ERROR_FLAG_CHAIN_PREVIOUS);
  }
  if (err >= ycore::kMacCppFirstNumber && err <= ycore::kMacCppLastNumber) {
    YErrorSetLast(Y_E_MACOS_ERROR, hMessage, nullptr, err, hExternalCallStack,
                  nextFlags | Y_ERROR_FLAG_KEEP_CALL_STACK);
    // The C++ record gets number 0 because the Mac OS record below it already holds the number.
    // For -32001 the chain is Y_E_MACOS_ERROR, Y_E_CPP_ERROR and Y_E_OUT_OF_MEMORY; for -32003 it
    // ends with Y_E_CPP_ERROR.
    RecordPair(Y_E_CPP_ERROR, code, keepParamName, 0, hMessage, hParamName, nullptr,
               nextFlags | Y_ERROR_FLAG_CHAIN_PREVIOUS);
    return code;
  }
  // Numbers outside both spans need at most two records: -43 gives Y_E_MACOS_ERROR and
  // Y_E_FILE_NOT_FOUND around it, while -41 has no row and gives only the first.
  RecordPair(Y_E_MACOS_ERROR, code, keepParamName, err, hMessage, hParamName, hExternalCallStack, nextFlags);
  return code;
}

extern "C" __attribute__((noinline)) YResult YErrorSetLastExternal(YInt32 err, HYString hMessage, HYString hParamName,
                                                                    HYString hExternalCallStack, YUInt32 flags) noexcept {
  (void)hParamName;  // this family never records the parameter name
  YResult code = ycore::MapKernelError(err);
  if (ycore::ErrorReportingBlocked()) return code;
  // No text is looked up, so an empty message is recorded as it is. The value 4 gives
  // Y_E_EXTERNAL_ERROR with number 4 and Y_E_INVALID_ARGUMENT around it; 6 has no row and gives
  // only the first.
  RecordPair(Y_E_EXTERNAL_ERROR, code, false, err, hMessage, nullptr, hExternalCallStack, AddSkipFrame(flags));
  return code;
}

// The text forms of the four other workers.
Y_ERROR_SET_LAST_TEXT_FORMS(YErrorSetLastCom, YInt32, )
Y_ERROR_SET_LAST_TEXT_FORMS(YErrorSetLastSys, YInt32, )
Y_ERROR_SET_LAST_TEXT_FORMS(YErrorSetLastMacOS, YInt32, )
Y_ERROR_SET_LAST_TEXT_FORMS(YErrorSetLastExternal, YInt32, )

#undef Y_ERROR_SET_LAST_TEXT_FORMS
#undef Y_ERROR_SET_LAST_TEXT_FORM
