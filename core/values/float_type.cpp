// The YSingle and YDouble value types: their method sets over the
// floating-point formatting and parsing cores (char, wide and YString forms,
// plain and try parsing), the four value slots of their type records, the
// records themselves and the type functions that register them on first use.
#include "core/module_kit.h"
#include "core/values/values_private.h"

#include "core/runtime/runtime_private.h"
#include "core/text/text_private.h"
#include "core/types/types_private.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

// The cores of each type, by character form.
template <typename T>
struct Cores;

// Each specialization gives the templates below one spelling, Cores<T>::Format and
// Cores<T>::Parse, for four differently named C functions. T picks the specialization and the
// pointer type of the format picks the char or wide overload. The primary template is only
// declared, so using the templates with a value type that has no specialization fails to compile.
template <>
struct Cores<YSingle> {
  // The core delivers in one of two ways, chosen by phValue. With phValue it makes a new string
  // and ignores szValue and valueLength. Without it the text goes to szValue and the result is the
  // text's length, so a non-negative result is not always Y_OK.
  static YResult Format(YSingle value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                        HYString* phValue) {
    return YSingleToStringExA(value, szFormat, szValue, valueLength, phValue);
  }
  // Overload resolution rests on szFormat, so callers must pass a typed pointer even when it is
  // null. A bare nullptr there, together with a null szValue, would fit both overloads and not
  // compile.
  static YResult Format(YSingle value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                        HYString* phValue) {
    return YSingleToStringExW(value, szFormat, szValue, valueLength, phValue);
  }
  // The text and the format share one character type, so a caller holding them in different forms
  // must bring one over to the other first. pResult matters only when tryParse is set, which is
  // why the plain parsers can pass null for it.
  static YResult Parse(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat, YBoolean tryParse,
                       YSingle* pValue, YBoolean* pResult) {
    return YSingleParseExCharsA(arValue, valueLength, szFormat, tryParse, pValue, pResult);
  }
  static YResult Parse(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat, YBoolean tryParse,
                       YSingle* pValue, YBoolean* pResult) {
    return YSingleParseExCharsW(arValue, valueLength, szFormat, tryParse, pValue, pResult);
  }
};

// The signatures mirror those of the YSingle specialization apart from the value type. The shared
// templates compile against both, so a change to a parameter list here has to be made there as
// well.
template <>
struct Cores<YDouble> {
  static YResult Format(YDouble value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                        HYString* phValue) {
    return YDoubleToStringExA(value, szFormat, szValue, valueLength, phValue);
  }
  static YResult Format(YDouble value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                        HYString* phValue) {
    return YDoubleToStringExW(value, szFormat, szValue, valueLength, phValue);
  }
  static YResult Parse(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat, YBoolean tryParse,
                       YDouble* pValue, YBoolean* pResult) {
    return YDoubleParseExCharsA(arValue, valueLength, szFormat, tryParse, pValue, pResult);
  }
  static YResult Parse(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat, YBoolean tryParse,
                       YDouble* pValue, YBoolean* pResult) {
    return YDoubleParseExCharsW(arValue, valueLength, szFormat, tryParse, pValue, pResult);
  }
};

// Folds every non-negative core result into Y_OK and passes failures through unchanged: 5 becomes
// Y_OK, -13 stays -13. The ToChars functions must not go through it, because their non-negative
// result is the text length the caller asked for.
YResult Success(YResult result) { return result < 0 ? result : Y_OK; }

// Char is deduced from szFormat and selects the core. The null buffer with capacity 0 is harmless
// here because the core does not use them once it has phValue.
template <typename T, typename Char>
YResult ToStringForm(T value, const Char* szFormat, HYString* phValue) {
  // This check has to come before the call. A null phValue would switch the core to buffer mode,
  // where a null buffer merely asks for the length, and Success would turn that length into Y_OK
  // with no string delivered.
  Y_CHECK_ARG_NULL(phValue);
  return Success(Cores<T>::Format(value, szFormat, nullptr, 0, phValue));
}

// The YString-format form: the wide core when the format holds a wide form.
template <typename T>
YResult ToStringOfString(T value, HYString hFormat, HYString* phValue) {
  // Needed for the same reason as in ToStringForm, and also because the failure path below writes
  // through phValue.
  Y_CHECK_ARG_NULL(phValue);
  YResult result;
  // The format is the only string involved, so its stored form alone decides which core runs. Each
  // branch declares its own typed szFormat, and that type selects the Format overload.
  if (YStringHasBufferW(hFormat)) {
    const YWChar* szFormat = nullptr;
    result = ycore::StringGetW(hFormat, &szFormat, nullptr);
    if (Y_SUCCEEDED(result)) result = Cores<T>::Format(value, szFormat, nullptr, 0, phValue);
  } else {
    const YAChar* szFormat = nullptr;
    result = ycore::StringGetA(hFormat, &szFormat, nullptr);
    if (Y_SUCCEEDED(result)) result = Cores<T>::Format(value, szFormat, nullptr, 0, phValue);
  }
  // When fetching the format's buffer fails, the core never runs and nothing has written *phValue
  // yet. Clearing it here gives the caller null on every failure past the argument check,
  // whichever of the two steps failed.
  if (Y_FAILED(result)) *phValue = nullptr;
  return Success(result);
}

// The parser over a string's buffer of the format's character form.
template <typename T, typename Char>
YResult ParseString(HYString hValue, const Char* szFormat, YBoolean tryParse, T* pValue, YBoolean* pResult) {
  // Char comes from the format pointer, and the text is then fetched in that same form, since a
  // parsing core takes both in one character type. A wide format therefore makes the text be read
  // as wide, whatever form the caller had in mind for it.
  const Char* arValue = nullptr;
  YInt32 length = 0;
  Y_CHECK(ycore::TextForm<Char>::Get(hValue, &arValue, &length));
  // The length travels with the pointer, so the core does not have to search for a terminating
  // NUL. Null checks of pValue and pResult are left to the core, which alone knows from tryParse
  // whether pResult is required.
  return Success(Cores<T>::Parse(arValue, length, szFormat, tryParse, pValue, pResult));
}

// The YString form: the wide parser when the text holds a wide form.
template <typename T>
YResult ParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, T* pValue, YBoolean* pResult) {
  // Here the text decides and the format follows, the reverse of ToStringOfString, where there is
  // no text to look at. A wide text with a char format thus has its format fetched as wide, and
  // the type of szFormat then leads ParseString to the wide parser.
  if (YStringHasBufferW(hValue)) {
    const YWChar* szFormat = nullptr;
    Y_CHECK(ycore::StringGetW(hFormat, &szFormat, nullptr));
    return ParseString(hValue, szFormat, tryParse, pValue, pResult);
  }
  // Reached only for a text without a wide form. The char pointer type makes ParseString fetch the
  // text as char and call the A core.
  const YAChar* szFormat = nullptr;
  Y_CHECK(ycore::StringGetA(hFormat, &szFormat, nullptr));
  return ParseString(hValue, szFormat, tryParse, pValue, pResult);
}

// ---- Value slots ----------------------------------------------------------------------

template <typename T>
T ReadValue(const void* pValue) {
  T value;
  // Copying the bytes avoids any demand on the alignment of pValue, which a cast to T* and a read
  // would make. Exactly sizeof(T) bytes are read, so callers must have checked the pointer and the
  // size beforehand.
  std::memcpy(&value, pValue, sizeof value);
  return value;
}

// The order of the CompareValues slots, in the type system's reversed sign:
// -1 when value1 is the greater, 1 when it is the smaller, 0 when equal.
// -0 equals +0.  A NaN (any sign or payload) is smaller than every number and
// equal to another NaN, so that a NaN never compares equal to a number and
// the order stays total for sorting and range checks.
template <typename T>
YInt32 ReversedOrder(T value1, T value2) {
  const bool nan1 = std::isnan(value1);
  const bool nan2 = std::isnan(value2);
  // NaNs must be settled first, because both comparisons below are false for a NaN and would
  // report it equal to every number. NaN against 1.0 gives 1 (the smaller), 1.0 against NaN gives
  // -1, and two NaNs give 0.
  if (nan1 || nan2) return nan1 == nan2 ? 0 : nan1 ? 1 : -1;
  // For 3.0 and 2.0 this gives -1, the opposite of the usual sign, so callers sorting in ascending
  // order must read the result accordingly. Infinities need no special case, and +0 against -0
  // fails both tests and ends at 0.
  if (value1 > value2) return -1;
  if (value1 < value2) return 1;
  return 0;
}

// Arguments are checked in parameter order and the first bad one decides the error, so a null
// pValue1 with a wrong size reports the null. T cannot be deduced from the void pointers, so the
// exported slots name it explicitly.
template <typename T>
YResult CompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2, YSizeType value2Size,
                      YInt32* pResult) {
  Y_CHECK_ARG_NULL(pValue1);
  // The size must match exactly, as ReadValue copies sizeof(T) bytes without looking at it. The
  // documented messages quote the parameter names, so renaming value1Size or value2Size would put
  // the code out of step with the header.
  if (value1Size != sizeof(T)) return Y_REPORT_INVALID_ARG(value1Size);
  Y_CHECK_ARG_NULL(pValue2);
  if (value2Size != sizeof(T)) return Y_REPORT_INVALID_ARG(value2Size);
  Y_CHECK_ARG_NULL(pResult);
  *pResult = ReversedOrder(ReadValue<T>(pValue1), ReadValue<T>(pValue2));
  return Y_OK;
}

// The bit pattern itself is the hash: 1.0f gives 0x3F800000.
YUInt32 HashOf(YSingle value) { return std::bit_cast<YUInt32>(value); }
// Both halves have to take part, since many simple values have a low half of zero. 1.0 is
// 0x3FF0000000000000 and hashes to 0x3FF00000, while 1.1 is 0x3FF199999999999A and hashes to
// 0x9999999A ^ 0x3FF19999 = 0xA6680003.
YUInt32 HashOf(YDouble value) {
  const auto bits = std::bit_cast<YUInt64>(value);
  return static_cast<YUInt32>(bits) ^ static_cast<YUInt32>(bits >> 32);
}

// ReadValue's type selects the HashOf overload. The slot hands the hash out as a signed number
// with the same 32 bits, so a set top bit shows as a negative result: -1.0f hashes to 0xBF800000
// and arrives as -1082130432.
template <typename T>
YResult GetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) {
  Y_CHECK_ARG_NULL(pValue);
  if (valueSize != sizeof(T)) return Y_REPORT_INVALID_ARG(valueSize);
  Y_CHECK_ARG_NULL(pResult);
  *pResult = static_cast<YInt32>(HashOf(ReadValue<T>(pValue)));
  return Y_OK;
}

// Checks only what is needed to read the value and leaves phString to ToStringOfString. An error
// in pValue or valueSize is therefore reported before a null phString, and in those cases
// *phString is not written.
template <typename T>
YResult ValueToString(const void* pValue, YSizeType valueSize, HYString hFormat, HYString* phString) {
  Y_CHECK_ARG_NULL(pValue);
  if (valueSize != sizeof(T)) return Y_REPORT_INVALID_ARG(valueSize);
  return ToStringOfString(ReadValue<T>(pValue), hFormat, phString);
}

template <typename T>
YResult ParseValue(HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue, YSizeType valueSize,
                   YBoolean* pResult) {
  // The size is the only guard on the untyped target: the core writes a whole T through the cast
  // pointer, so a smaller buffer would be overrun. A null pValue is left for the core to report.
  // Unlike the reading slots, this one stores through a T*, so the storage must be aligned for T.
  if (valueSize != sizeof(T)) return Y_REPORT_INVALID_ARG(valueSize);
  return ParseEx(hValue, hFormat, tryParse, static_cast<T*>(pValue), pResult);
}

// ---- Type records -----------------------------------------------------------------------

// Root types, equal and ordered by value (the CompareValues slots give the
// order of the type system), parsable.
constexpr YBasicTypeRecord kSingleRecord = ycore::BasicRecord(YCoreModuleOf, {
    .name = u"YSingle",
    .instanceSize = sizeof(YSingle),
    .typeCode = ytcSingle,
    .isEquatable = Y_TRUE,
    .isComparable = Y_TRUE,
    .isParsable = Y_TRUE,
    .valueSlots = {
        .CompareValues = YSingleCompareValues,
        .GetValueHashCode = YSingleGetValueHashCode,
        .ValueToString = YSingleValueToString,
        .ParseValue = YSingleParseValue,
    },
});
// Differs from kSingleRecord only in name, size, type code and slots. The slots are the exported
// functions that the macro below defines; their declarations are enough to name them here.
// instanceSize has to agree with the sizeof(T) that each slot insists on, or calls passing the
// record's size would be refused.
constexpr YBasicTypeRecord kDoubleRecord = ycore::BasicRecord(YCoreModuleOf, {
    .name = u"YDouble",
    .instanceSize = sizeof(YDouble),
    .typeCode = ytcDouble,
    .isEquatable = Y_TRUE,
    .isComparable = Y_TRUE,
    .isParsable = Y_TRUE,
    .valueSlots = {
        .CompareValues = YDoubleCompareValues,
        .GetValueHashCode = YDoubleGetValueHashCode,
        .ValueToString = YDoubleValueToString,
        .ParseValue = YDoubleParseValue,
    },
});

}  // namespace

// The method set of each type: Name is the type's name, T its value type.
#define Y_DEFINE_FLOAT_METHODS(Name, T)                                                                           \
  extern "C" YResult Name##ToCharsA(T value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) noexcept { \
    return Cores<T>::Format(value, szFormat, szValue, valueLength, nullptr);                                      \
  }                                                                                                               \
  extern "C" YResult Name##ToCharsW(T value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) noexcept { \
    return Cores<T>::Format(value, szFormat, szValue, valueLength, nullptr);                                      \
  }                                                                                                               \
  extern "C" YResult Name##ToStringA(T value, const YAChar* szFormat, HYString* phValue) noexcept {               \
    return ToStringForm(value, szFormat, phValue);                                                                \
  }                                                                                                               \
  extern "C" YResult Name##ToStringW(T value, const YWChar* szFormat, HYString* phValue) noexcept {               \
    return ToStringForm(value, szFormat, phValue);                                                                \
  }                                                                                                               \
  extern "C" YResult Name##ToString(T value, HYString hFormat, HYString* phValue) noexcept {                      \
    return ToStringOfString(value, hFormat, phValue);                                                             \
  }                                                                                                               \
  extern "C" YResult Name##ParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, T* pValue,               \
                                   YBoolean* pResult) noexcept {                                                  \
    return ParseEx(hValue, hFormat, tryParse, pValue, pResult);                                                   \
  }                                                                                                               \
  extern "C" YResult Name##TryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,      \
                                          T* pValue, YBoolean* pResult) noexcept {                                \
    return Success(Cores<T>::Parse(arValue, valueLength, szFormat, Y_TRUE, pValue, pResult));                     \
  }                                                                                                               \
  extern "C" YResult Name##TryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,      \
                                          T* pValue, YBoolean* pResult) noexcept {                                \
    return Success(Cores<T>::Parse(arValue, valueLength, szFormat, Y_TRUE, pValue, pResult));                     \
  }                                                                                                               \
  extern "C" YResult Name##TryParseA(HYString hValue, const YAChar* szFormat, T* pValue,                          \
                                     YBoolean* pResult) noexcept {                                                \
    return ParseString(hValue, szFormat, Y_TRUE, pValue, pResult);                                                \
  }                                                                                                               \
  extern "C" YResult Name##TryParseW(HYString hValue, const YWChar* szFormat, T* pValue,                          \
                                     YBoolean* pResult) noexcept {                                                \
    return ParseString(hValue, szFormat, Y_TRUE, pValue, pResult);                                                \
  }                                                                                                               \
  extern "C" YResult Name##TryParse(HYString hValue, HYString hFormat, T* pValue, YBoolean* pResult) noexcept {   \
    return ParseEx(hValue, hFormat, Y_TRUE, pValue, pResult);                                                     \
  }                                                                                                               \
  extern "C" YResult Name##ParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,         \
                                       T* pValue) noexcept {                                                      \
    return Success(Cores<T>::Parse(arValue, valueLength, szFormat, Y_FALSE, pValue, nullptr));                    \
  }                                                                                                               \
  extern "C" YResult Name##ParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,         \
                                       T* pValue) noexcept {                                                      \
    return Success(Cores<T>::Parse(arValue, valueLength, szFormat, Y_FALSE, pValue, nullptr));                    \
  }                                                                                                               \
  extern "C" YResult Name##ParseA(HYString hValue, const YAChar* szFormat, T* pValue) noexcept {                  \
    return ParseString(hValue, szFormat, Y_FALSE, pValue, nullptr);                                               \
  }                                                                                                               \
  extern "C" YResult Name##ParseW(HYString hValue, const YWChar* szFormat, T* pValue) noexcept {                  \
    return ParseString(hValue, szFormat, Y_FALSE, pValue, nullptr);                                               \
  }                                                                                                               \
  extern "C" YResult Name##Parse(HYString hValue, HYString hFormat, T* pValue) noexcept {                         \
    return ParseEx(hValue, hFormat, Y_FALSE, pValue, nullptr);                                                    \
  }                                                                                                               \
  extern "C" YResult Name##CompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,          \
                                         YSizeType value2Size, YInt32* pResult) noexcept {                        \
    return CompareValues<T>(pValue1, value1Size, pValue2, value2Size, pResult);                                   \
  }                                                                                                               \
  extern "C" YResult Name##GetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) noexcept {  \
    return GetValueHashCode<T>(pValue, valueSize, pResult);                                                       \
  }                                                                                                               \
  extern "C" YResult Name##ValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,               \
                                         HYString* phString) noexcept {                                           \
    return ValueToString<T>(pValue, valueSize, hFormat, phString);                                                \
  }                                                                                                               \
  extern "C" YResult Name##ParseValue(HYType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue, \
                                      YSizeType valueSize, YBoolean* pResult) noexcept {                          \
    return ParseValue<T>(hValue, hFormat, tryParse, pValue, valueSize, pResult);                                  \
  }

// Name is pasted into the function names while T selects the templates. The ToChars functions
// return the core's result untouched because it carries the length, and the other text functions
// end in Success. TryParse variants pass Y_TRUE with the caller's pResult, and Parse variants pass
// Y_FALSE with a null one. The ParseValue slot drops its type argument, as T is already fixed.
// Both expansions must stay below the templates they use.
Y_DEFINE_FLOAT_METHODS(YSingle, YSingle)
Y_DEFINE_FLOAT_METHODS(YDouble, YDouble)

#undef Y_DEFINE_FLOAT_METHODS

extern "C" YUInt32 YSingleGetHashCode(YSingle value) noexcept { return HashOf(value); }
// The argument's type picks the folding overload. This returns the same 32 bits as the
// GetValueHashCode slot, but unsigned and with no error path.
extern "C" YUInt32 YDoubleGetHashCode(YDouble value) noexcept { return HashOf(value); }

// Supplies YSingleDefineType and YSingleTypeOf, tying the constant record above to the registry.
// The record itself stays constant, as DefineType hands out a freshly allocated one for
// registration.
Y_DEFINE_TYPE_FUNCTIONS(YSingle, kSingleRecord);
// The same pair for YDouble. Each type is registered on its own first use, so neither depends on
// the other having been asked for.
Y_DEFINE_TYPE_FUNCTIONS(YDouble, kDoubleRecord);
