// The system's message texts for Windows error numbers.  On Windows they come
// from the system (FormatMessageW); elsewhere from a table of the numbers the
// library maps to its own codes, written as the system words them, CR LF
// included.  A number without a text fails as the system fails for it.
#include "platform/platform.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <cstdlib>
#include <cstring>
#endif

namespace {

// ERROR_MR_MID_NOT_FOUND: the system has no message for the number.
constexpr uint32_t kMessageNotFound = 317u;

#if !defined(_WIN32)

// One known error number with its text, compiled only where FormatMessageW is not available. The
// texts are string literals that live as long as the program, so a row owns nothing and its
// pointer must never be freed or written through.
struct MessageRow {
  // The lookup key. If two rows carried the same number, the earlier one would win, since the
  // search stops at its first match.
  uint32_t error;
  // Zero-terminated UTF-16. The closing CR LF is part of the text and is counted in the length
  // handed to the caller.
  const char16_t* text;
};

// Sorted by number.
constexpr MessageRow kMessages[] = {
    {1, u"Incorrect function.\r\n"},                                                               // ERROR_INVALID_FUNCTION
    {2, u"The system cannot find the file specified.\r\n"},                                        // ERROR_FILE_NOT_FOUND
    {3, u"The system cannot find the path specified.\r\n"},                                        // ERROR_PATH_NOT_FOUND
    {4, u"The system cannot open the file.\r\n"},                                                  // ERROR_TOO_MANY_OPEN_FILES
    {5, u"Access is denied.\r\n"},                                                                 // ERROR_ACCESS_DENIED
    {6, u"The handle is invalid.\r\n"},                                                            // ERROR_INVALID_HANDLE
    {8, u"Not enough memory resources are available to process this command.\r\n"},               // ERROR_NOT_ENOUGH_MEMORY
    {14, u"Not enough memory resources are available to complete this operation.\r\n"},           // ERROR_OUTOFMEMORY
    {15, u"The system cannot find the drive specified.\r\n"},                                      // ERROR_INVALID_DRIVE
    {16, u"The directory cannot be removed.\r\n"},                                                 // ERROR_CURRENT_DIRECTORY
    {17, u"The system cannot move the file to a different disk drive.\r\n"},                       // ERROR_NOT_SAME_DEVICE
    {19, u"The media is write protected.\r\n"},                                                    // ERROR_WRITE_PROTECT
    {21, u"The device is not ready.\r\n"},                                                         // ERROR_NOT_READY
    {25, u"The drive cannot locate a specific area or track on the disk.\r\n"},                    // ERROR_SEEK
    {29, u"The system cannot write to the specified device.\r\n"},                                 // ERROR_WRITE_FAULT
    {30, u"The system cannot read from the specified device.\r\n"},                                // ERROR_READ_FAULT
    {32, u"The process cannot access the file because it is being used by another process.\r\n"}, // ERROR_SHARING_VIOLATION
    {33, u"The process cannot access the file because another process has locked a portion of the file.\r\n"},  // ERROR_LOCK_VIOLATION
    {38, u"Reached the end of the file.\r\n"},                                                     // ERROR_HANDLE_EOF
    {39, u"The disk is full.\r\n"},                                                                // ERROR_HANDLE_DISK_FULL
    {50, u"The request is not supported.\r\n"},                                                    // ERROR_NOT_SUPPORTED
    {53, u"The network path was not found.\r\n"},                                                  // ERROR_BAD_NETPATH
    {54, u"The network is busy.\r\n"},                                                             // ERROR_NETWORK_BUSY
    {55, u"The specified network resource or device is no longer available.\r\n"},                 // ERROR_DEV_NOT_EXIST
    {65, u"Network access is denied.\r\n"},                                                        // ERROR_NETWORK_ACCESS_DENIED
    {67, u"The network name cannot be found.\r\n"},                                                // ERROR_BAD_NET_NAME
    {80, u"The file exists.\r\n"},                                                                 // ERROR_FILE_EXISTS
    {82, u"The directory or file cannot be created.\r\n"},                                         // ERROR_CANNOT_MAKE
    {87, u"The parameter is incorrect.\r\n"},                                                      // ERROR_INVALID_PARAMETER
    {88, u"A write fault occurred on the network.\r\n"},                                           // ERROR_NET_WRITE_FAULT
    {108, u"The disk is in use or locked by another process.\r\n"},                                // ERROR_DRIVE_LOCKED
    {109, u"The pipe has been ended.\r\n"},                                                        // ERROR_BROKEN_PIPE
    {110, u"The system cannot open the device or file specified.\r\n"},                            // ERROR_OPEN_FAILED
    {111, u"The file name is too long.\r\n"},                                                      // ERROR_BUFFER_OVERFLOW
    {112, u"There is not enough space on the disk.\r\n"},                                          // ERROR_DISK_FULL
    {120, u"This function is not supported on this system.\r\n"},                                  // ERROR_CALL_NOT_IMPLEMENTED
    {121, u"The semaphore timeout period has expired.\r\n"},                                       // ERROR_SEM_TIMEOUT
    {122, u"The data area passed to a system call is too small.\r\n"},                             // ERROR_INSUFFICIENT_BUFFER
    {126, u"The specified module could not be found.\r\n"},                                        // ERROR_MOD_NOT_FOUND
    {127, u"The specified procedure could not be found.\r\n"},                                     // ERROR_PROC_NOT_FOUND
    {132, u"The file pointer cannot be set on the specified device or file.\r\n"},                 // ERROR_SEEK_ON_DEVICE
    {160, u"One or more arguments are not correct.\r\n"},                                          // ERROR_BAD_ARGUMENTS
    {161, u"The specified path is invalid.\r\n"},                                                  // ERROR_BAD_PATHNAME
    {183, u"Cannot create a file when that file already exists.\r\n"},                             // ERROR_ALREADY_EXISTS
    {193, u"%1 is not a valid Win32 application.\r\n"},                                            // ERROR_BAD_EXE_FORMAT
    {206, u"The filename or extension is too long.\r\n"},                                          // ERROR_FILENAME_EXCED_RANGE
    {223, u"The file size exceeds the limit allowed and cannot be saved.\r\n"},                    // ERROR_FILE_TOO_LARGE
    {258, u"The wait operation timed out.\r\n"},                                                   // WAIT_TIMEOUT
    {534, u"Arithmetic result exceeded 32 bits.\r\n"},                                             // ERROR_ARITHMETIC_OVERFLOW
    {995, u"The I/O operation has been aborted because of either a thread exit or an application request.\r\n"},  // ERROR_OPERATION_ABORTED
    {996, u"Overlapped I/O event is not in a signaled state.\r\n"},                                // ERROR_IO_INCOMPLETE
    {997, u"Overlapped I/O operation is in progress.\r\n"},                                        // ERROR_IO_PENDING
    {1053, u"The service did not respond to the start or control request in a timely fashion.\r\n"},  // ERROR_SERVICE_REQUEST_TIMEOUT
    {1460, u"This operation returned because the timeout period expired.\r\n"},                    // ERROR_TIMEOUT
    {10035, u"A non-blocking socket operation could not be completed immediately.\r\n"},           // WSAEWOULDBLOCK
    {10048, u"Only one usage of each socket address (protocol/network address/port) is normally permitted.\r\n"},  // WSAEADDRINUSE
    {10054, u"An existing connection was forcibly closed by the remote host.\r\n"},                // WSAECONNRESET
    {10060, u"A connection attempt failed because the connected party did not properly respond after a period of time, or established connection failed because connected host has failed to respond.\r\n"},  // WSAETIMEDOUT
    {10061, u"No connection could be made because the target machine actively refused it.\r\n"},  // WSAECONNREFUSED
};
// Adding or removing a row means changing this count too, so a row lost in an edit stops the
// build. It checks the number of rows only: a wrong order or a repeated number still compiles.
static_assert(sizeof kMessages / sizeof kMessages[0] == 59, "one row per message");

// Scans the rows from the start and compares for equality, so the result does not depend on the
// table's order. For 5 it returns the "Access is denied." text; for 7, which falls between the
// rows 6 and 8, it runs through the whole table and returns null. The result points into the
// table, which is why the caller below copies it before handing it out.
const char16_t* FindMessage(uint32_t error) {
  for (const MessageRow& row : kMessages) {
    if (row.error == error) return row.text;
  }
  return nullptr;
}

#endif

}  // namespace

// Returns a new zero-terminated buffer that the caller owns, or null with the thread's last error
// set. The buffer comes from the system's local heap on Windows and from malloc elsewhere, so the
// release has to match the platform. pLength may be null; otherwise it receives the length in
// UTF-16 units without the terminator. With the table's text for 5 that is 17 characters plus CR
// LF, so 19.
extern "C" char16_t* YPlatformFormatErrorMessage(uint32_t error, int32_t* pLength) {
  // Cleared before anything can fail, so every null return leaves a length of 0 and not the
  // caller's old value.
  if (pLength != nullptr) *pLength = 0;
#if defined(_WIN32)
  // The casts between wchar_t and char16_t pointers below rely on the two having the same size.
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 on Windows");
  LPWSTR buffer = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the buffer and stores its address
  // through the fifth argument, hence the address of the pointer cast to a string pointer; the
  // size of 0 is then only a minimum. FORMAT_MESSAGE_IGNORE_INSERTS keeps placeholders such as the
  // %1 in the text for 193 as they are, which is needed because no arguments are passed. Language
  // 0 leaves the choice of language to the system.
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                                    FORMAT_MESSAGE_ALLOCATE_BUFFER,
                                nullptr, error, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
  if (length == 0 || buffer == nullptr) {
    if (buffer != nullptr) LocalFree(buffer);
    // An error the system has set is kept. The fallback covers only a last error of 0, so that a
    // null return never comes with a last error that reads as success.
    if (GetLastError() == 0) SetLastError(kMessageNotFound);
    return nullptr;
  }
  // The system's count already leaves out the terminator, as does the count in the other branch.
  if (pLength != nullptr) *pLength = static_cast<int32_t>(length);
  // Ownership passes to the caller here; memory the system allocated this way is released with
  // LocalFree.
  return reinterpret_cast<char16_t*>(buffer);
#else
  const char16_t* szText = FindMessage(error);
  if (szText == nullptr) {
    // The same number the Windows branch falls back to, so callers can test for one value on
    // either platform.
    YPlatformSetLastError(kMessageNotFound);
    return nullptr;
  }
  // Counted by hand because strlen works on bytes and wcslen on wchar_t, which is often four bytes
  // wide outside Windows.
  size_t length = 0;
  while (szText[length] != 0) ++length;
  // One unit more than the length, for the terminator: the 19 units for error 5 take 20 * 2 = 40
  // bytes.
  auto* buffer = static_cast<char16_t*>(std::malloc((length + 1) * sizeof(char16_t)));
  if (buffer == nullptr) {
    // A different code from the one for a missing text, so a caller can tell a failed allocation
    // from an unknown number.
    YPlatformSetLastError(Y_PLATFORM_ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // The extra unit copies the terminator along with the text, so none has to be written
  // separately.
  std::memcpy(buffer, szText, (length + 1) * sizeof(char16_t));
  // Set only once the copy exists, so a failed allocation still reports 0.
  if (pLength != nullptr) *pLength = static_cast<int32_t>(length);
  return buffer;
#endif
}
