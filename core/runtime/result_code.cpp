// Result codes and their default messages.  The messages are static UTF-16
// texts; every negative code without a message of its own reads as
// "Unknown error occurred", every code of 0 or more as the empty text.
#include "core/runtime/runtime_private.h"
#include "core/text.h"

namespace {

// The library's own failures, -1 to -32, indexed by -code - 1.
constexpr const YWChar* kOwnMessages[] = {
    u"Operation failed",                                                 // -1 Y_E_OPERATION_FAILED
    u"Core error occurred",                                              // -2 Y_E_CORE_ERROR
    u"Attemted to reference a NULL object",                              // -3 Y_E_NULL_OBJECT_REFERENCE
    u"Out of memory",                                                    // -4 Y_E_OUT_OF_MEMORY
    u"Operation is not implemented",                                     // -5 Y_E_NOT_IMPLEMENTED
    u"Operation is not supported",                                       // -6 Y_E_NOT_SUPPORTED
    u"Attempted to execute operation that is not valid for the object",  // -7 Y_E_INVALID_OPERATION
    u"Overflow occurred",                                                // -8 Y_E_OVERFLOW
    u"Access with index was out of range",                               // -9 Y_E_INDEX_OUT_OF_RANGE
    u"Invalid argument",                                                 // -10 Y_E_INVALID_ARGUMENT
    u"Argument is NULL",                                                 // -11 Y_E_ARGUMENT_NULL
    u"Argument is out of range",                                         // -12 Y_E_ARGUMENT_OUT_OF_RANGE
    u"Argument format is invalid",                                       // -13 Y_E_ARGUMENT_FORMAT
    u"IO error occurred",                                                // -14 Y_E_IO_ERROR
    u"Unexpected end of stream",                                         // -15 Y_E_END_OF_STREAM
    u"Argument is an invalid enum value",                                // -16 Y_E_ARGUMENT_ENUM
    u"Arithmetic error occurred",                                        // -17 Y_E_ARITHMETIC_ERROR
    u"The cast is invalid",                                              // -18 Y_E_INVALID_CAST
    u"Directory not found",                                              // -19 Y_E_DIRECTORY_NOT_FOUND
    u"Drive not found",                                                  // -20 Y_E_DRIVE_NOT_FOUND
    u"File not found",                                                   // -21 Y_E_FILE_NOT_FOUND
    u"Error loading module from file",                                   // -22 Y_E_MODULE_LOAD_ERROR
    u"Path is too long",                                                 // -23 Y_E_PATH_TOO_LONG
    u"Security error occurred",                                          // -24 Y_E_SECURITY_ERROR
    u"The wait completed due to an abandoned mutex",                     // -25 Y_E_ABANDONED_MUTEX
    u"Module has invalid format",                                        // -26 Y_E_MODULE_FORMAT
    u"Module not found",                                                 // -27 Y_E_MODULE_NOT_FOUND
    u"Entry point not found in a module",                                // -28 Y_E_ENTRY_POINT_NOT_FOUND
    u"File or stream format is invalid",                                 // -29 Y_E_FILE_FORMAT
    u"Operation timed out",                                              // -30 Y_E_TIMED_OUT
    u"Socket error occurred",                                            // -31 Y_E_SOCKET_ERROR
    u"Key not found",                                                    // -32 Y_E_KEY_NOT_FOUND
};
static_assert(sizeof(kOwnMessages) / sizeof(kOwnMessages[0]) == 32, "one message per code -1 to -32");

// The outside families, -90 to -97, indexed by -code - 90.
constexpr const YWChar* kExternalMessages[] = {
    u"External error occurred",  // -90 Y_E_EXTERNAL_ERROR
    u"Win32 error occurred",     // -91 Y_E_WIN32_ERROR
    u"COM error occurred",       // -92 Y_E_COM_ERROR
    u"CLR error occurred",       // -93 Y_E_CLR_ERROR
    u"Sys error occurred",       // -94 Y_E_SYS_ERROR
    u"MacOS error occurred",     // -95 Y_E_MACOS_ERROR
    u"C++ error occurred",       // -96 Y_E_CPP_ERROR
    u"JVM error occurred",       // -97 Y_E_JVM_ERROR
};
static_assert(sizeof(kExternalMessages) / sizeof(kExternalMessages[0]) == 8, "one message per code -90 to -97");

// Property and parameter access, -100 and -101, indexed by -code - 100.
constexpr const YWChar* kParameterMessages[] = {
    u"Invalid parameter Id",                  // -100 Y_E_INVALID_PARAMETER_ID
    u"Attempted to set read-only parameter",  // -101 Y_E_READ_ONLY_PARAMETER
};
static_assert(sizeof(kParameterMessages) / sizeof(kParameterMessages[0]) == 2, "one message per code -100 to -101");

constexpr const YWChar kUnknownMessage[] = u"Unknown error occurred";
constexpr const YWChar kEmptyMessage[] = u"";

YInt32 TextLength(const YWChar* sz) {
  YInt32 n = 0;
  while (sz[n] != 0) ++n;
  return n;
}

// Copy-out contract of the string functions: the result is the text's length;
// a NULL buffer only asks for it; the buffer must hold the text and its
// terminator.
template <typename Char>
YResult CopyOut(const YWChar* szText, Char* szValue, YInt32 valueSize) {
  YInt32 length = TextLength(szText);
  if (szValue == nullptr) return length;
  if (valueSize < 0) return ycore::ReportOutOfRange(u"valueSize is less than zero", u"valueSize");
  if (valueSize <= length) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"valueSize is insufficient", u"valueSize");
  // The messages are ASCII, so each unit is also the char form's unit.
  for (YInt32 i = 0; i < length; ++i) szValue[i] = static_cast<Char>(szText[i]);
  szValue[length] = 0;
  return length;
}

template <typename Char>
YResult GetDefaultMessageTo(YResult code, Char* szValue, YInt32 valueSize) {
  if (code >= 0) return Y_REPORT_INVALID_ARG(code);
  return CopyOut(YErrorGetDefaultMessageRaw(code), szValue, valueSize);
}

}  // namespace

extern "C" const YWChar* YErrorGetDefaultMessageRaw(YResult code) noexcept {
  if (code >= 0) return kEmptyMessage;
  if (code >= -32) return kOwnMessages[-code - 1];
  if (code <= -90 && code >= -97) return kExternalMessages[-code - 90];
  if (code <= -100 && code >= -101) return kParameterMessages[-code - 100];
  return kUnknownMessage;
}

// The copying forms run under the reporting guard: a failure they report is
// returned but never becomes the thread's last error.
extern "C" YResult YErrorGetDefaultMessageA(YResult code, YAChar* szValue, YInt32 valueSize) noexcept {
  ycore::ErrorGuard guard;
  return GetDefaultMessageTo(code, szValue, valueSize);
}

extern "C" YResult YErrorGetDefaultMessageW(YResult code, YWChar* szValue, YInt32 valueSize) noexcept {
  ycore::ErrorGuard guard;
  return GetDefaultMessageTo(code, szValue, valueSize);
}

extern "C" YResult YErrorGetDefaultMessage(YResult code, HYString* phValue) noexcept {
  ycore::ErrorGuard guard;
  if (code >= 0) return Y_REPORT_INVALID_ARG(code);
  Y_CHECK_ARG_NULL(phValue);
  return YStringCreateW(YErrorGetDefaultMessageRaw(code), -1, phValue);
}
