// Composite format strings: the char and the wide engine, which scan a format
// text once, append its literal runs to a YStringBuilder and turn each
// {TYPE[,alignment][:format]} placeholder's argument into padded text, and the
// entry points that format into a new YString or onto a builder.  Both engines
// are one template over the unit type.
#include "core/text/text_private.h"

#include "core/runtime/runtime_private.h"
#include "core/values.h"

#include <array>
#include <climits>
#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>

namespace {

// A format part shorter than this many units is copied onto the engine's
// stack; a longer one becomes a heap string.
constexpr YInt32 kStackFormatUnits = 32;
// Room for the longest text of an integer formatting core.
constexpr YInt32 kTextWorkUnits = 100;

// ---- Type names ------------------------------------------------------------------

// One row per type name, in upper case, searched in this order by both
// engines.
struct TypeNameRow {
  const YAChar* name;
  YStringFormatType code;
};

constexpr TypeNameRow kTypeNames[] = {
    {"C", ysftWChar},           // 1
    {"AC", ysftAChar},          // 2
    {"WC", ysftWChar},          // 3
    {"UI8", ysftUInt8},         // 4
    {"BT", ysftUInt8},          // 5
    {"I8", ysftInt8},           // 6
    {"SB", ysftInt8},           // 7
    {"UI16", ysftUInt16},       // 8
    {"US", ysftUInt16},         // 9
    {"I16", ysftInt16},         // 10
    {"SH", ysftInt16},          // 11
    {"UI32", ysftUInt32},       // 12
    {"UI", ysftUInt32},         // 13
    {"I32", ysftInt32},         // 14
    {"I", ysftInt32},           // 15
    {"UI64", ysftUInt64},       // 16
    {"UL", ysftUInt64},         // 17
    {"I64", ysftInt64},         // 18
    {"L", ysftInt64},           // 19
    {"ST", ysftSizeType},       // 20
    {"SST", ysftSSizeType},     // 21
    {"P", ysftPointer},         // 22
    {"SN", ysftSingle},         // 23
    {"F", ysftSingle},          // 24
    {"D", ysftDouble},          // 25
    {"BL", ysftBoolean},        // 26
    {"B", ysftBoolean},         // 27
    {"S", ysftWideString},      // 28
    {"AS", ysftCharString},     // 29
    {"WS", ysftWideString},     // 30
    {"YS", ysftString},         // 31
    {"R", ysftResult},          // 32
    {"V", ysftTypedValue},      // 33
    {"O", ysftObject},          // 34
};
static_assert(std::size(kTypeNames) == 34, "one row per type name");

// Names are looked up as keys: up to four ASCII units packed into 32 bits,
// the first unit in the lowest byte.
constexpr std::ptrdiff_t kLongestTypeName = 4;

constexpr YUInt32 TypeNameKey(const YAChar* szName) {
  YUInt32 key = 0;
  for (int i = 0; szName[i] != '\0'; ++i) key |= static_cast<YUInt32>(static_cast<unsigned char>(szName[i])) << (8 * i);
  return key;
}

constexpr std::array<YUInt32, std::size(kTypeNames)> MakeTypeNameKeys() {
  std::array<YUInt32, std::size(kTypeNames)> keys{};
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = TypeNameKey(kTypeNames[i].name);
  return keys;
}
constexpr std::array<YUInt32, std::size(kTypeNames)> kTypeNameKeys = MakeTypeNameKeys();

constexpr bool TypeNamesFit() {
  for (const TypeNameRow& row : kTypeNames) {
    if (std::char_traits<char>::length(row.name) > kLongestTypeName) return false;
  }
  return true;
}
static_assert(TypeNamesFit(), "every type name fits a key");

// The code of the name in [pName, pNameEnd), compared case-insensitively over
// its whole length (ASCII letters fold, as everywhere in the library's case
// mapping); 0 when no row matches.  Nothing is trimmed, and an empty name
// matches no row.
template <typename T>
YInt32 LookUpTypeName(const T* pName, const T* pNameEnd) {
  std::ptrdiff_t length = pNameEnd - pName;
  if (length == 0 || length > kLongestTypeName) return 0;
  YUInt32 key = 0;
  for (std::ptrdiff_t i = 0; i < length; ++i) {
    YUInt32 unit = static_cast<std::make_unsigned_t<T>>(pName[i]);
    if (unit - 'a' < 26u) unit -= 'a' - 'A';
    if (unit == 0 || unit > 0x7F) return 0;
    key |= unit << (8 * i);
  }
  for (std::size_t i = 0; i < kTypeNameKeys.size(); ++i) {
    if (kTypeNameKeys[i] == key) return kTypeNames[i].code;
  }
  return 0;
}

// ---- The string and builder functions of each width ---------------------------------

template <typename T>
struct Width;

template <>
struct Width<YAChar> {
  static constexpr YAChar kAlignmentFormat[] = "D+";
  static YResult Get(HYString hValue, const YAChar** ppUnits, YInt32* pLength) {
    return ycore::StringGetA(hValue, ppUnits, pLength);
  }
  static YResult Create(const YAChar* value, YInt32 length, HYString* phValue) {
    return YStringCreateA(value, length, phValue);
  }
  static YResult InHeader(const YAChar* value, YInt32 length, YStringHeader* pHeader, HYString* phValue) {
    return YStringCreateInHeaderA(value, length, pHeader, phValue);
  }
  static YResult ParseInt32(const YAChar* arValue, YInt32 valueLength, YInt32* pValue, YBoolean* pResult) {
    return YInt32ParseExCharsA(arValue, valueLength, kAlignmentFormat, Y_TRUE, pValue, pResult);
  }
  static YResult Init(YStringBuilder* pStringBuilder, YInt32 capacity) {
    return YStringBuilderInitWithCapacityA(pStringBuilder, capacity);
  }
  static YResult Dispose(YStringBuilder* pStringBuilder) { return YStringBuilderDisposeA(pStringBuilder); }
  static YResult Detach(YStringBuilder* pStringBuilder, HYString* phValue) {
    return YStringBuilderDetachStringA(pStringBuilder, phValue);
  }
  static YResult AppendChars(YStringBuilder* pStringBuilder, const YAChar* arValue, YInt32 valueLength) {
    return YStringBuilderAppendCharsA(pStringBuilder, arValue, valueLength);
  }
  static YResult AppendChar(YStringBuilder* pStringBuilder, YAChar value) {
    return YStringBuilderAppendCharA(pStringBuilder, value);
  }
};

template <>
struct Width<YWChar> {
  static constexpr YWChar kAlignmentFormat[] = u"D+";
  static YResult Get(HYString hValue, const YWChar** ppUnits, YInt32* pLength) {
    return ycore::StringGetW(hValue, ppUnits, pLength);
  }
  static YResult Create(const YWChar* value, YInt32 length, HYString* phValue) {
    return YStringCreateW(value, length, phValue);
  }
  static YResult InHeader(const YWChar* value, YInt32 length, YStringHeader* pHeader, HYString* phValue) {
    return YStringCreateInHeaderW(value, length, pHeader, phValue);
  }
  static YResult ParseInt32(const YWChar* arValue, YInt32 valueLength, YInt32* pValue, YBoolean* pResult) {
    return YInt32ParseExCharsW(arValue, valueLength, kAlignmentFormat, Y_TRUE, pValue, pResult);
  }
  static YResult Init(YStringBuilder* pStringBuilder, YInt32 capacity) {
    return YStringBuilderInitWithCapacityW(pStringBuilder, capacity);
  }
  static YResult Dispose(YStringBuilder* pStringBuilder) { return YStringBuilderDisposeW(pStringBuilder); }
  static YResult Detach(YStringBuilder* pStringBuilder, HYString* phValue) {
    return YStringBuilderDetachStringW(pStringBuilder, phValue);
  }
  static YResult AppendChars(YStringBuilder* pStringBuilder, const YWChar* arValue, YInt32 valueLength) {
    return YStringBuilderAppendCharsW(pStringBuilder, arValue, valueLength);
  }
  static YResult AppendChar(YStringBuilder* pStringBuilder, YWChar value) {
    return YStringBuilderAppendCharW(pStringBuilder, value);
  }
};

// ---- One placeholder -----------------------------------------------------------------

// The temporaries of the placeholder being worked, on the engine's stack: its
// format part (a caller-memory header over formatUnits when it is short), and
// its text, either as units (in textUnits or the caller's own string) or as a
// string.  Both strings are released when the placeholder is done or fails; a
// YString argument is only borrowed and never released.
template <typename T>
struct Placeholder {
  Placeholder() = default;
  Placeholder(const Placeholder&) = delete;
  Placeholder& operator=(const Placeholder&) = delete;
  ~Placeholder() {
    YStringUnref(hFormat);
    if (!textBorrowed) YStringUnref(hText);
  }

  HYString hFormat = nullptr;  // the format part, NULL when there is none
  const T* szFormat = nullptr; // its NUL-terminated units, NULL when there is none
  HYString hText = nullptr;    // the text as a string, NULL for the empty text
  bool textBorrowed = false;
  const T* pText = nullptr;    // or the text as units of the engine's width,
  YInt32 textLength = -1;      // and their count (-1: the text is hText)
  YStringHeader formatHeader;
  YStringHeader textHeader;
  T formatUnits[kStackFormatUnits];
  T textUnits[kTextWorkUnits];
};

// Takes a placeholder's argument(s) from the list and makes its text, using
// the format part of the placeholder: as a string in *phText (NULL for the
// empty text), or as units of the engine's width in pText and textLength.
template <typename T>
using ToTextProc = YResult (*)(va_list* pArgs, Placeholder<T>* pPlaceholder, HYString* phText);

// Integer-like values: the formatting core of the engine's width writes into
// the placeholder's work area, so no string is made.  Arg is the argument's
// type after the default promotions; the core takes the low bits.
template <typename T, typename V, typename Arg, YResult (*CoreA)(V, const YAChar*, YAChar*, YInt32, HYString*),
          YResult (*CoreW)(V, const YWChar*, YWChar*, YInt32, HYString*)>
YResult IntegerText(va_list* pArgs, Placeholder<T>* pPlaceholder, HYString*) {
  V value = static_cast<V>(va_arg(*pArgs, Arg));
  YResult length;
  if constexpr (std::is_same_v<T, YAChar>) {
    length = CoreA(value, pPlaceholder->szFormat, pPlaceholder->textUnits, kTextWorkUnits, nullptr);
  } else {
    length = CoreW(value, pPlaceholder->szFormat, pPlaceholder->textUnits, kTextWorkUnits, nullptr);
  }
  if (Y_FAILED(length)) return length;
  pPlaceholder->pText = pPlaceholder->textUnits;
  pPlaceholder->textLength = length;
  return Y_OK;
}

// Floating-point values: a Single arrives promoted to double.  Fixed notation
// of a large value can outgrow the work area, so the text is made in a buffer
// that holds the longest one and becomes a string only when it does not fit.
constexpr YInt32 kFloatTextUnits = 800;

template <typename T, typename V, YResult (*CoreA)(V, const YAChar*, YAChar*, YInt32, HYString*),
          YResult (*CoreW)(V, const YWChar*, YWChar*, YInt32, HYString*)>
YResult FloatText(va_list* pArgs, Placeholder<T>* pPlaceholder, HYString* phText) {
  V value = static_cast<V>(va_arg(*pArgs, double));
  T units[kFloatTextUnits];
  YResult length;
  if constexpr (std::is_same_v<T, YAChar>) {
    length = CoreA(value, pPlaceholder->szFormat, units, kFloatTextUnits, nullptr);
  } else {
    length = CoreW(value, pPlaceholder->szFormat, units, kFloatTextUnits, nullptr);
  }
  if (Y_FAILED(length)) return length;
  if (length > kTextWorkUnits) return Width<T>::Create(units, length, phText);
  std::memcpy(pPlaceholder->textUnits, units, static_cast<YSizeType>(length) * sizeof(T));
  pPlaceholder->pText = pPlaceholder->textUnits;
  pPlaceholder->textLength = length;
  return Y_OK;
}

// Char and wide string arguments: text of the engine's own width is used in
// place; the other width is wrapped in a caller-memory header, which makes
// the engine's form on demand.
template <typename T>
YResult CharStringText(va_list* pArgs, Placeholder<T>* pPlaceholder, HYString* phText) {
  const YAChar* szValue = va_arg(*pArgs, const YAChar*);
  if (szValue == nullptr) return Y_OK;
  if constexpr (std::is_same_v<T, YAChar>) {
    pPlaceholder->pText = szValue;
    return ycore::ArrayLengthA(szValue, -1, &pPlaceholder->textLength);
  } else {
    return YStringCreateInHeaderA(szValue, -1, &pPlaceholder->textHeader, phText);
  }
}

template <typename T>
YResult WideStringText(va_list* pArgs, Placeholder<T>* pPlaceholder, HYString* phText) {
  const YWChar* szValue = va_arg(*pArgs, const YWChar*);
  if (szValue == nullptr) return Y_OK;
  if constexpr (std::is_same_v<T, YWChar>) {
    pPlaceholder->pText = szValue;
    return ycore::ArrayLengthW(szValue, -1, &pPlaceholder->textLength);
  } else {
    return YStringCreateInHeaderW(szValue, -1, &pPlaceholder->textHeader, phText);
  }
}

template <typename T>
YResult StringText(va_list* pArgs, Placeholder<T>* pPlaceholder, HYString* phText) {
  pPlaceholder->textBorrowed = true;
  *phText = va_arg(*pArgs, HYString);
  return Y_OK;
}

// A character argument: its low 8 (AChar) or 16 (WChar) bits, as one
// character of the engine's width written into the work area; a character
// the engine's width cannot hold fails there.  The format part is not used.
template <typename T, typename V, YResult (*CharsA)(V, const YAChar*, YAChar*, YInt32),
          YResult (*CharsW)(V, const YWChar*, YWChar*, YInt32)>
YResult CharacterText(va_list* pArgs, Placeholder<T>* pPlaceholder, HYString*) {
  V value = static_cast<V>(va_arg(*pArgs, int));
  YResult length;
  if constexpr (std::is_same_v<T, YAChar>) {
    length = CharsA(value, nullptr, pPlaceholder->textUnits, kTextWorkUnits);
  } else {
    length = CharsW(value, nullptr, pPlaceholder->textUnits, kTextWorkUnits);
  }
  if (Y_FAILED(length)) return length;
  pPlaceholder->pText = pPlaceholder->textUnits;
  pPlaceholder->textLength = length;
  return Y_OK;
}

// A Boolean argument, with the placeholder's format part as its Boolean
// format ("Yes/No"); a word longer than the work area becomes a string.
template <typename T>
YResult BooleanText(va_list* pArgs, Placeholder<T>* pPlaceholder, HYString* phText) {
  YBoolean value = va_arg(*pArgs, YBoolean);
  auto core = [&](T* szValue, YInt32 valueLength, HYString* phValue) {
    if constexpr (std::is_same_v<T, YAChar>) {
      return YBooleanToStringExA(value, pPlaceholder->szFormat, szValue, valueLength, phValue);
    } else {
      return YBooleanToStringExW(value, pPlaceholder->szFormat, szValue, valueLength, phValue);
    }
  };
  YResult length = core(nullptr, 0, nullptr);
  if (Y_FAILED(length)) return length;
  if (length > kTextWorkUnits) return core(nullptr, 0, phText);
  length = core(pPlaceholder->textUnits, kTextWorkUnits, nullptr);
  if (Y_FAILED(length)) return length;
  pPlaceholder->pText = pPlaceholder->textUnits;
  pPlaceholder->textLength = length;
  return Y_OK;
}

// An object prints through its type's ToString slot with the placeholder's
// format part; a NULL object fails there with "hObject is NULL".
template <typename T>
YResult ObjectText(va_list* pArgs, Placeholder<T>* pPlaceholder, HYString* phText) {
  HYObject hObject = va_arg(*pArgs, HYObject);
  return YObjectToString(hObject, pPlaceholder->hFormat, phText);
}

// A typed value comes as three arguments: its type function, a pointer to the
// value and its size; a NULL type function is refused before the other two
// are taken.  The text is the type's text of the value with the
// placeholder's format.
template <typename T>
YResult TypedValueText(va_list* pArgs, Placeholder<T>* pPlaceholder, HYString* phText) {
  YTypeOfProc pTypeOf = va_arg(*pArgs, YTypeOfProc);
  if (pTypeOf == nullptr) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"NULL YTypeOfProc in format arguments", nullptr);
  const void* pValue = va_arg(*pArgs, const void*);
  YSizeType valueSize = va_arg(*pArgs, YSizeType);
  HYType hType = nullptr;
  Y_CHECK(pTypeOf(&hType));
  YResult result = YTypeValueToString(hType, pValue, valueSize, pPlaceholder->hFormat, phText);
  if (hType != nullptr) YObjectUnrefKeepError(reinterpret_cast<HYObject>(hType));
  return result;
}

// The to-text procedure of every placeholder type, indexed by its code.
template <typename T>
constexpr ToTextProc<T> kToText[] = {
    nullptr,                                                                                // 0 (no type)
    &CharacterText<T, YAChar, &YACharToCharsA, &YACharToCharsW>,                            // 1 AChar
    &CharacterText<T, YWChar, &YWCharToCharsA, &YWCharToCharsW>,                            // 2 WChar
    &IntegerText<T, YUInt8, int, &YUInt8ToStringExA, &YUInt8ToStringExW>,                   // 3 UInt8
    &IntegerText<T, YInt8, int, &YInt8ToStringExA, &YInt8ToStringExW>,                      // 4 Int8
    &IntegerText<T, YUInt16, int, &YUInt16ToStringExA, &YUInt16ToStringExW>,                // 5 UInt16
    &IntegerText<T, YInt16, int, &YInt16ToStringExA, &YInt16ToStringExW>,                   // 6 Int16
    &IntegerText<T, YUInt32, YUInt32, &YUInt32ToStringExA, &YUInt32ToStringExW>,            // 7 UInt32
    &IntegerText<T, YInt32, YInt32, &YInt32ToStringExA, &YInt32ToStringExW>,                // 8 Int32
    &IntegerText<T, YUInt64, YUInt64, &YUInt64ToStringExA, &YUInt64ToStringExW>,            // 9 UInt64
    &IntegerText<T, YInt64, YInt64, &YInt64ToStringExA, &YInt64ToStringExW>,                // 10 Int64
    &IntegerText<T, YSizeType, YSizeType, &YSizeTypeToStringExA, &YSizeTypeToStringExW>,    // 11 SizeType
    &IntegerText<T, YSSizeType, YSSizeType, &YSSizeTypeToStringExA, &YSSizeTypeToStringExW>, // 12 SSizeType
    &IntegerText<T, YPointer, YPointer, &YPointerToStringExA, &YPointerToStringExW>,        // 13 Pointer
    &FloatText<T, YSingle, &YSingleToStringExA, &YSingleToStringExW>,                       // 14 Single
    &FloatText<T, YDouble, &YDoubleToStringExA, &YDoubleToStringExW>,                       // 15 Double
    &BooleanText<T>,                                                                        // 16 Boolean
    &CharStringText<T>,                                                                     // 17 char string
    &WideStringText<T>,                                                                     // 18 wide string
    &StringText<T>,                                                                         // 19 YString
    // A result code prints exactly as a signed 32-bit integer.
    &IntegerText<T, YInt32, YResult, &YInt32ToStringExA, &YInt32ToStringExW>,               // 20 Result
    &TypedValueText<T>,                                                                     // 21 typed value
    &ObjectText<T>,                                                                         // 22 YObject
};
static_assert(std::size(kToText<YAChar>) == ysftObject + 1, "one procedure per placeholder type");
static_assert(std::size(kToText<YWChar>) == ysftObject + 1, "one procedure per placeholder type");

// The format part as a string: on the stack below kStackFormatUnits units,
// else a new heap string.
template <typename T>
YResult MakeFormatPart(Placeholder<T>* pPlaceholder, const T* pUnits, YInt32 length) {
  if (length < kStackFormatUnits) {
    std::memcpy(pPlaceholder->formatUnits, pUnits, static_cast<YSizeType>(length) * sizeof(T));
    pPlaceholder->formatUnits[length] = T(0);
    pPlaceholder->szFormat = pPlaceholder->formatUnits;
    return Width<T>::InHeader(pPlaceholder->formatUnits, length, &pPlaceholder->formatHeader,
                              &pPlaceholder->hFormat);
  }
  Y_CHECK(Width<T>::Create(pUnits, length, &pPlaceholder->hFormat));
  return Width<T>::Get(pPlaceholder->hFormat, &pPlaceholder->szFormat, nullptr);
}

// Appends length units (> 0); when the builder has room they are copied
// straight into its buffer.
template <typename T>
YResult AppendUnits(YStringBuilder* pStringBuilder, const T* pUnits, YInt32 length) {
  if (pStringBuilder->capacity - pStringBuilder->length < length) {
    return Width<T>::AppendChars(pStringBuilder, pUnits, length);
  }
  std::memcpy(static_cast<T*>(pStringBuilder->buffer) + pStringBuilder->length, pUnits,
              static_cast<YSizeType>(length) * sizeof(T));
  pStringBuilder->length += length;
  return Y_OK;
}

// Pads with spaces, one at a time.
template <typename T>
YResult AppendSpaces(YStringBuilder* pStringBuilder, YInt64 count) {
  for (YInt64 i = 0; i < count; ++i) {
    if (pStringBuilder->length < pStringBuilder->capacity) {
      static_cast<T*>(pStringBuilder->buffer)[pStringBuilder->length++] = T(' ');
      continue;
    }
    Y_CHECK(Width<T>::AppendChar(pStringBuilder, T(' ')));
  }
  return Y_OK;
}

// Works the placeholder whose content starts at pContent (behind its '{');
// *ppEnd = its closing '}' once one is found.
template <typename T>
YResult FormatPlaceholder(YStringBuilder* pStringBuilder, const T* pContent, va_list* pArgs, const T** ppEnd) {
  const T* pComma = nullptr;
  const T* pColon = nullptr;
  const T* pEnd = pContent;
  for (;; ++pEnd) {
    T unit = *pEnd;
    if (unit == T('}')) break;
    if (unit == T(0)) return ycore::ReportArgumentFormat(u"Enclosing right brace not found in format string");
    if (unit == T('{')) return ycore::ReportArgumentFormat(u"Unexpected left brace found in format string");
    if (unit == T(',')) {
      if (pComma == nullptr && pColon == nullptr) pComma = pEnd;
    } else if (unit == T(':')) {
      if (pColon == nullptr) pColon = pEnd;
    }
  }
  *ppEnd = pEnd;
  if (pEnd - pContent >= INT_MAX) return ycore::ReportOverflow();

  YInt32 alignment = 0;
  if (pComma != nullptr) {
    const T* pAlignmentEnd = pColon != nullptr ? pColon : pEnd;
    YBoolean parsed = Y_FALSE;
    YResult result =
        Width<T>::ParseInt32(pComma + 1, static_cast<YInt32>(pAlignmentEnd - pComma - 1), &alignment, &parsed);
    if (Y_FAILED(result)) return result;
    if (!parsed) return ycore::ReportArgumentFormat(u"Alignment is not a valid interger in format string");
  }
  const T* pNameEnd = pComma != nullptr ? pComma : pColon != nullptr ? pColon : pEnd;
  YInt32 code = LookUpTypeName(pContent, pNameEnd);
  if (code == 0) return ycore::ReportArgumentFormat(u"Invalid format type in format string");

  Placeholder<T> placeholder;
  if (pColon != nullptr && pEnd - pColon > 1) {
    Y_CHECK(MakeFormatPart(&placeholder, pColon + 1, static_cast<YInt32>(pEnd - pColon - 1)));
  }
  Y_CHECK(kToText<T>[code](pArgs, &placeholder, &placeholder.hText));
  const T* pText = placeholder.pText;
  YInt32 textLength = placeholder.textLength;
  if (textLength < 0) {
    Y_CHECK(Width<T>::Get(placeholder.hText, &pText, &textLength));
  }

  if (alignment > 0) {
    Y_CHECK(AppendSpaces<T>(pStringBuilder, static_cast<YInt64>(alignment) - textLength));
  }
  if (textLength > 0) {
    Y_CHECK(AppendUnits(pStringBuilder, pText, textLength));
  }
  if (alignment < 0) return AppendSpaces<T>(pStringBuilder, -static_cast<YInt64>(alignment) - textLength);
  return Y_OK;
}

// Appends the literal run [pRun, pRunEnd) in one piece.
template <typename T>
YResult AppendRun(YStringBuilder* pStringBuilder, const T* pRun, const T* pRunEnd) {
  std::ptrdiff_t length = pRunEnd - pRun;
  if (length == 0) return Y_OK;
  if (length > INT_MAX) return ycore::ReportOverflow();
  return AppendUnits(pStringBuilder, pRun, static_cast<YInt32>(length));
}

// The engine: one scan, left to right.  A doubled brace is appended as part
// of the literal run before it.
template <typename T>
YResult FormatEngine(YStringBuilder* pStringBuilder, const T* szFormat, va_list* pArgs) {
  const T* pRun = szFormat;
  const T* pUnit = szFormat;
  for (;;) {
    T unit = *pUnit;
    if (unit != T(0) && unit != T('{') && unit != T('}')) {
      ++pUnit;
      continue;
    }
    bool doubled = unit != T(0) && pUnit[1] == unit;
    Y_CHECK(AppendRun(pStringBuilder, pRun, doubled ? pUnit + 1 : pUnit));
    if (unit == T(0)) return Y_OK;
    if (doubled) {
      pUnit += 2;
    } else if (unit == T('{')) {
      const T* pEnd = nullptr;
      Y_CHECK(FormatPlaceholder(pStringBuilder, pUnit + 1, pArgs, &pEnd));
      pUnit = pEnd + 1;
    } else {
      return ycore::ReportArgumentFormat(u"Unexpected right brace found in format string");
    }
    pRun = pUnit;
  }
}

template <typename T>
YResult FormatToBuilder(YStringBuilder* pStringBuilder, const T* szFormat, va_list args) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  Y_CHECK_ARG_NULL(szFormat);
  va_list argsCopy;
  va_copy(argsCopy, args);
  YResult result = FormatEngine(pStringBuilder, szFormat, &argsCopy);
  va_end(argsCopy);
  return result;
}

// Units a new string's builder starts with: room for a typical message line,
// so that one line takes one buffer and no growth.
constexpr YInt32 kFormatStartCapacity = 128;

// Formats into a new builder whose buffer becomes the new string.
template <typename T>
YResult FormatArgs(HYString* phValue, const T* szFormat, va_list args) {
  Y_CHECK_ARG_NULL(phValue);
  YStringBuilder builder;
  Y_CHECK(Width<T>::Init(&builder, kFormatStartCapacity));
  YResult result = FormatToBuilder(&builder, szFormat, args);
  if (Y_SUCCEEDED(result)) result = Width<T>::Detach(&builder, phValue);
  Width<T>::Dispose(&builder);
  return result;
}

YResult FormatStringArgs(HYString* phValue, HYString hFormat, va_list args) {
  Y_CHECK_ARG_NULL(phValue);
  YResult result;
  if (YStringHasBufferW(hFormat)) {
    const YWChar* szFormat = nullptr;
    result = ycore::StringGetW(hFormat, &szFormat, nullptr);
    if (Y_SUCCEEDED(result)) result = FormatArgs(phValue, szFormat, args);
  } else {
    const YAChar* szFormat = nullptr;
    result = ycore::StringGetA(hFormat, &szFormat, nullptr);
    if (Y_SUCCEEDED(result)) result = FormatArgs(phValue, szFormat, args);
  }
  if (Y_FAILED(result)) *phValue = nullptr;
  return result;
}

template <typename T>
YResult AppendFormatStringArgs(YStringBuilder* pStringBuilder, HYString hFormat, va_list args) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  const T* szFormat = nullptr;
  Y_CHECK(Width<T>::Get(hFormat, &szFormat, nullptr));
  return FormatToBuilder(pStringBuilder, szFormat, args);
}

}  // namespace

// ---- Entry points ----------------------------------------------------------------------

extern "C" YResult YStringFormatToBuilderA(YStringBuilder* pStringBuilder, const YAChar* szFormat,
                                           va_list args) noexcept {
  return FormatToBuilder(pStringBuilder, szFormat, args);
}
extern "C" YResult YStringFormatToBuilderW(YStringBuilder* pStringBuilder, const YWChar* szFormat,
                                           va_list args) noexcept {
  return FormatToBuilder(pStringBuilder, szFormat, args);
}

extern "C" YResult YStringFormatArgsA(HYString* phValue, const YAChar* szFormat, va_list args) noexcept {
  return FormatArgs(phValue, szFormat, args);
}
extern "C" YResult YStringFormatArgsW(HYString* phValue, const YWChar* szFormat, va_list args) noexcept {
  return FormatArgs(phValue, szFormat, args);
}

extern "C" YResult YStringFormatA(HYString* phValue, const YAChar* szFormat, ...) noexcept {
  va_list args;
  va_start(args, szFormat);
  YResult result = FormatArgs(phValue, szFormat, args);
  va_end(args);
  return result;
}
extern "C" YResult YStringFormatW(HYString* phValue, const YWChar* szFormat, ...) noexcept {
  va_list args;
  va_start(args, szFormat);
  YResult result = FormatArgs(phValue, szFormat, args);
  va_end(args);
  return result;
}

extern "C" YResult YStringFormatArgs(HYString* phValue, HYString hFormat, va_list args) noexcept {
  return FormatStringArgs(phValue, hFormat, args);
}
extern "C" YResult YStringFormat(HYString* phValue, HYString hFormat, ...) noexcept {
  va_list args;
  va_start(args, hFormat);
  YResult result = FormatStringArgs(phValue, hFormat, args);
  va_end(args);
  return result;
}

extern "C" YResult YStringBuilderAppendFormatArgsA(YStringBuilder* pStringBuilder, const YAChar* szFormat,
                                                   va_list args) noexcept {
  return FormatToBuilder(pStringBuilder, szFormat, args);
}
extern "C" YResult YStringBuilderAppendFormatArgsW(YStringBuilder* pStringBuilder, const YWChar* szFormat,
                                                   va_list args) noexcept {
  return FormatToBuilder(pStringBuilder, szFormat, args);
}

extern "C" YResult YStringBuilderAppendFormatA(YStringBuilder* pStringBuilder, const YAChar* szFormat, ...) noexcept {
  va_list args;
  va_start(args, szFormat);
  YResult result = FormatToBuilder(pStringBuilder, szFormat, args);
  va_end(args);
  return result;
}
extern "C" YResult YStringBuilderAppendFormatW(YStringBuilder* pStringBuilder, const YWChar* szFormat, ...) noexcept {
  va_list args;
  va_start(args, szFormat);
  YResult result = FormatToBuilder(pStringBuilder, szFormat, args);
  va_end(args);
  return result;
}

extern "C" YResult YStringBuilderAppendFormatStringArgsA(YStringBuilder* pStringBuilder, HYString hFormat,
                                                         va_list args) noexcept {
  return AppendFormatStringArgs<YAChar>(pStringBuilder, hFormat, args);
}
extern "C" YResult YStringBuilderAppendFormatStringArgsW(YStringBuilder* pStringBuilder, HYString hFormat,
                                                         va_list args) noexcept {
  return AppendFormatStringArgs<YWChar>(pStringBuilder, hFormat, args);
}

extern "C" YResult YStringBuilderAppendFormatStringA(YStringBuilder* pStringBuilder, HYString hFormat, ...) noexcept {
  va_list args;
  va_start(args, hFormat);
  YResult result = AppendFormatStringArgs<YAChar>(pStringBuilder, hFormat, args);
  va_end(args);
  return result;
}
extern "C" YResult YStringBuilderAppendFormatStringW(YStringBuilder* pStringBuilder, HYString hFormat, ...) noexcept {
  va_list args;
  va_start(args, hFormat);
  YResult result = AppendFormatStringArgs<YWChar>(pStringBuilder, hFormat, args);
  va_end(args);
  return result;
}
