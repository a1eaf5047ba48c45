// The argument checks and reporting macros every module uses, the reports by
// meaning and the report of a malformed input.  They stand on the core's
// public header alone, so that a reader such as the byte cursor takes nothing
// else in with them.
// Private to the library: module code includes it, the C headers do not.
#pragma once

#include "core/core.h"

// ---- Reports --------------------------------------------------------------------

// Reports a failure with a message and a parameter name (NULL for none).
#define Y_REPORT(code, message, paramName) YErrorSetLastW((code), (message), (paramName), 0, nullptr, 0)
// Reports a failure with the code's default message.
#define Y_REPORT_CODE(code) YErrorSetLastCallStackA((code), nullptr, nullptr, 0, nullptr, 0)

// ---- Checks ---------------------------------------------------------------------

// Returns the result of expr when it failed: the one way to pass a failure
// on.  A function names the result only where cleanup follows the failure.
#define Y_CHECK(expr)                                          \
  do {                                                         \
    YResult y_check_result_ = (expr);                          \
    if (Y_FAILED(y_check_result_)) return y_check_result_;     \
  } while (0)

// Argument checks: one line each, in parameter order.  The message and the
// parameter name are the parameter's own name, "<name> is NULL" (-11).
#define Y_CHECK_ARG_NULL(p)                                                              \
  do {                                                                                   \
    if ((p) == nullptr) return YErrorSetLastW(Y_E_ARGUMENT_NULL, u"" #p " is NULL", u"" #p, 0, nullptr, 0); \
  } while (0)

// "<name> is NULL" (-11) for p, where the name the error gives is not the
// variable's own: a public parameter name kept by an inner function, or one
// name shared by the functions of a family.
#define Y_CHECK_ARG_NULL_AS(p, name)                                                                    \
  do {                                                                                                  \
    if ((p) == nullptr) return YErrorSetLastW(Y_E_ARGUMENT_NULL, u"" #name " is NULL", u"" #name, 0, nullptr, 0); \
  } while (0)

// "One of <array> elements is NULL" (-11) for p, an element of the array
// argument named, or a procedure argument whose error speaks of elements.
#define Y_CHECK_ARG_ELEMENT_NULL(p, array)                                                                    \
  do {                                                                                                       \
    if ((p) == nullptr)                                                                                      \
      return YErrorSetLastW(Y_E_ARGUMENT_NULL, u"One of " #array " elements is NULL", u"" #array, 0, nullptr, 0); \
  } while (0)

// "<p> is NULL" (-11) unless count is 0: an array argument that may be NULL
// when it holds nothing.
#define Y_CHECK_ARG_NULL_UNLESS_EMPTY(p, count)                                                  \
  do {                                                                                           \
    if ((p) == nullptr && (count) != 0)                                                          \
      return YErrorSetLastW(Y_E_ARGUMENT_NULL, u"" #p " is NULL", u"" #p, 0, nullptr, 0);        \
  } while (0)

// "<name> is invalid" (-10): an argument whose value the function cannot
// take.
#define Y_REPORT_INVALID_ARG(name) \
  YErrorSetLastW(Y_E_INVALID_ARGUMENT, u"" #name " is invalid", u"" #name, 0, nullptr, 0)

// Returns that report unless valid holds.
#define Y_CHECK_ARG_VALID(valid, name)                     \
  do {                                                     \
    if (!(valid)) return Y_REPORT_INVALID_ARG(name);       \
  } while (0)

// "One of <array> elements is invalid" (-10): an element of the array
// argument named that the function cannot take.
#define Y_REPORT_INVALID_ELEMENT(array) \
  YErrorSetLastW(Y_E_INVALID_ARGUMENT, u"One of " #array " elements is invalid", u"" #array, 0, nullptr, 0)

// Returns that report unless valid holds.
#define Y_CHECK_ARG_ELEMENT_VALID(valid, array)            \
  do {                                                     \
    if (!(valid)) return Y_REPORT_INVALID_ELEMENT(array);  \
  } while (0)

// "<name> is an invalid enum value" (-16): an enum argument outside its
// values.  The name is the one the error gives (a public parameter's, at
// times a field's or a misspelt one: the message stays as it was).
#define Y_REPORT_INVALID_ENUM(name) \
  YErrorSetLastW(Y_E_ARGUMENT_ENUM, u"" #name " is an invalid enum value", u"" #name, 0, nullptr, 0)

// Returns that report unless valid holds.
#define Y_CHECK_ARG_ENUM(valid, name)                      \
  do {                                                     \
    if (!(valid)) return Y_REPORT_INVALID_ENUM(name);      \
  } while (0)

// "<n> is less than zero" (-12) for a negative count, length or index.
#define Y_CHECK_ARG_NOT_NEGATIVE(n)                                                                       \
  do {                                                                                                    \
    if ((n) < 0)                                                                                          \
      return YErrorSetLastW(Y_E_ARGUMENT_OUT_OF_RANGE, u"" #n " is less than zero", u"" #n, 0, nullptr, 0); \
  } while (0)

// "<n> is out of range" (-12) unless inRange holds.
#define Y_CHECK_ARG_IN_RANGE(n, inRange)                                                                 \
  do {                                                                                                   \
    if (!(inRange))                                                                                      \
      return YErrorSetLastW(Y_E_ARGUMENT_OUT_OF_RANGE, u"" #n " is out of range", u"" #n, 0, nullptr, 0); \
  } while (0)

namespace ycore {

// ---- Reports by meaning ------------------------------------------------------------
// One report per meaning, each returning the code it reports, for the
// failures whose words are not a parameter's name alone (those are the
// checks above).

// A size, count or position that does not fit its type (-8), with the code's
// default message.
inline YResult ReportOverflow() noexcept { return Y_REPORT_CODE(Y_E_OVERFLOW); }

// A count, index or position outside what the call takes (-12), with its
// message and the parameter it names (NULL for none).
inline YResult ReportOutOfRange(const YWChar* szMessage, const YWChar* szParamName) noexcept {
  return Y_REPORT(Y_E_ARGUMENT_OUT_OF_RANGE, szMessage, szParamName);
}

// An argument the function cannot take (-10), with its message and the
// parameter it names (NULL for none): for the messages that say more than
// "<name> is invalid" (Y_REPORT_INVALID_ARG).
inline YResult ReportInvalidArgument(const YWChar* szMessage, const YWChar* szParamName) noexcept {
  return Y_REPORT(Y_E_INVALID_ARGUMENT, szMessage, szParamName);
}

// A stream that does not read, does not write or does not seek (-6).
inline YResult ReportCannotRead() noexcept {
  return Y_REPORT(Y_E_NOT_SUPPORTED, u"The specified stream does not support reading", nullptr);
}
inline YResult ReportCannotWrite() noexcept {
  return Y_REPORT(Y_E_NOT_SUPPORTED, u"The specified stream does not support writing", nullptr);
}
inline YResult ReportCannotSeek() noexcept {
  return Y_REPORT(Y_E_NOT_SUPPORTED, u"The specified stream does not support seeking", nullptr);
}

// A call the object's state or kind does not allow now (-7), with its
// message.
inline YResult ReportInvalidOperation(const YWChar* szMessage) noexcept {
  return Y_REPORT(Y_E_INVALID_OPERATION, szMessage, nullptr);
}

// A type whose type variable is gone: "YType is not available" (-7).
inline YResult ReportTypeUnavailable() noexcept { return ReportInvalidOperation(u"YType is not available"); }

// A text whose form the call cannot read (-13), with its message.
inline YResult ReportArgumentFormat(const YWChar* szMessage) noexcept {
  return Y_REPORT(Y_E_ARGUMENT_FORMAT, szMessage, nullptr);
}

// What the call, the stream or the format does not support (-6), with its
// message, or with the code's default message when there is none.
inline YResult ReportNotSupported(const YWChar* szMessage = nullptr) noexcept {
  return Y_REPORT(Y_E_NOT_SUPPORTED, szMessage, nullptr);
}

// An object, a base or a part that is not there (-3), with the code's
// default message.
inline YResult ReportNullObject() noexcept { return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE); }

// A value of one type that cannot become a value of the other (-18), with
// its message ("Can not cast source value to destination value" unless the
// call says more).
inline YResult ReportCannotCast(const YWChar* szMessage = u"Can not cast source value to destination value") noexcept {
  return Y_REPORT(Y_E_INVALID_CAST, szMessage, nullptr);
}

// A type argument that must be an object type and is not (-10).
inline YResult ReportNotObjectType() noexcept {
  return ReportInvalidArgument(u"The specified type is not an object type", nullptr);
}

// The end of the data before what the call needed (-15), with the code's
// default message.
inline YResult ReportEndOfStream() noexcept { return Y_REPORT_CODE(Y_E_END_OF_STREAM); }

// Reports a malformed file or record (Y_E_FILE_FORMAT) with the message given,
// or with the code's default message when there is none; it names no
// parameter.
inline YResult FileFormat(const YWChar* szMessage = nullptr) noexcept {
  return Y_REPORT(Y_E_FILE_FORMAT, szMessage, nullptr);
}

}  // namespace ycore
