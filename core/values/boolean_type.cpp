// YBoolean as a registered primitive type: its text cores (the words "True"
// and "False", or the two words of a "trueword/falseword" format), its
// parsers, which trim white space and compare the words ignoring ASCII case,
// and its method set from the primitive template.
#include "core/values/primitive_private.h"

#include <cstddef>

namespace {

template <typename T>
struct BooleanText;

template <>
struct BooleanText<YAChar> {
  static constexpr YAChar kTrue[] = "True";
  static constexpr YAChar kFalse[] = "False";
  static bool IsWhiteSpace(YAChar value) { return YACharIsWhiteSpace(value) != 0; }
  static YResult Equals(const YAChar* ar1, YInt32 length1, const YAChar* ar2, YInt32 length2, YBoolean* pResult) {
    return YStringEqualsArraysA(ar1, length1, ar2, length2, Y_TRUE, pResult);
  }
};

template <>
struct BooleanText<YWChar> {
  static constexpr YWChar kTrue[] = u"True";
  static constexpr YWChar kFalse[] = u"False";
  static bool IsWhiteSpace(YWChar value) { return YWCharIsWhiteSpace(value) != 0; }
  static YResult Equals(const YWChar* ar1, YInt32 length1, const YWChar* ar2, YInt32 length2, YBoolean* pResult) {
    return YStringEqualsArraysW(ar1, length1, ar2, length2, Y_TRUE, pResult);
  }
};

constexpr std::size_t kWordLimit = 0x7FFFFFFF;  // a word of 2^31 - 1 units or more overflows

// The true and the false word of a format.
template <typename T>
struct Words {
  const T* trueWord = BooleanText<T>::kTrue;
  YInt32 trueLength = 4;
  const T* falseWord = BooleanText<T>::kFalse;
  YInt32 falseLength = 5;
};

// Splits a non-empty format at its first '/'; the false word runs to the end
// and may hold further '/'.  A format without '/' names only the true word:
// false keeps its default word "False" (our choice; nothing past the end of
// the format is read).
template <typename T>
YResult SplitFormat(const T* szFormat, Words<T>* pWords) {
  std::size_t length = 0;
  std::size_t slash = kWordLimit + 1;
  for (; szFormat[length] != T(0); ++length) {
    if (szFormat[length] == T('/') && slash > kWordLimit) slash = length;
  }
  std::size_t trueLength = slash > kWordLimit ? length : slash;
  if (trueLength >= kWordLimit) return ycore::ReportOverflow();
  pWords->trueWord = szFormat;
  pWords->trueLength = static_cast<YInt32>(trueLength);
  if (slash <= kWordLimit) {
    std::size_t falseLength = length - slash - 1;
    if (falseLength >= kWordLimit) return ycore::ReportOverflow();
    pWords->falseWord = szFormat + slash + 1;
    pWords->falseLength = static_cast<YInt32>(falseLength);
  }
  return Y_OK;
}

template <typename T>
YResult Fail(YResult result, HYString* phValue) {
  if (phValue != nullptr) *phValue = nullptr;
  return result;
}

template <typename T>
YResult FormatBoolean(YBoolean value, const T* szFormat, T* szValue, YInt32 valueLength, HYString* phValue) {
  Words<T> words;
  bool custom = szFormat != nullptr && szFormat[0] != T(0);
  if (custom) {
    YResult result = SplitFormat(szFormat, &words);
    if (Y_FAILED(result)) return Fail<T>(result, phValue);
  }
  const T* pWord = value != 0 ? words.trueWord : words.falseWord;
  YInt32 length = value != 0 ? words.trueLength : words.falseLength;
  if (phValue != nullptr) {
    if (!custom) {
      // The default words share the cached strings; after the core's
      // shut-down the cache is empty and a string of the word is made.
      HYString hCached = nullptr;
      YResult result =
          ycore::PrimitiveTextGet(value != 0 ? ycore::PrimitiveText::True : ycore::PrimitiveText::False, &hCached);
      if (Y_FAILED(result)) return Fail<T>(result, phValue);
      if (hCached != nullptr) return YStringClone(hCached, phValue);
    }
    YResult result = ycore::TextForm<T>::Create(pWord, length, phValue);
    return Y_FAILED(result) ? Fail<T>(result, phValue) : Y_OK;
  }
  if (szValue != nullptr) {
    if (valueLength < length) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"valueLength is insufficient", u"valueLength");
    for (YInt32 i = 0; i < length; ++i) szValue[i] = pWord[i];
  }
  return length;
}

template <typename T>
YResult ParseBoolean(const T* arValue, YInt32 valueLength, const T* szFormat, YBoolean tryParse, YBoolean* pValue,
                     YBoolean* pResult) {
  if (valueLength < -1) {
    return ycore::ReportOutOfRange(u"valueLength is less than minus one", u"valueLength");
  }
  if (valueLength > 0) Y_CHECK_ARG_NULL(arValue);
  Y_CHECK_ARG_NULL(pValue);
  if (tryParse) Y_CHECK_ARG_NULL(pResult);
  Words<T> words;
  if (szFormat != nullptr && szFormat[0] != T(0)) {
    Y_CHECK(SplitFormat(szFormat, &words));
  }
  std::size_t end = 0;
  if (arValue != nullptr) {
    if (valueLength >= 0) {
      end = static_cast<std::size_t>(valueLength);
    } else {
      while (arValue[end] != T(0)) ++end;
      if (end >= kWordLimit + 1) return ycore::ReportOverflow();
    }
  }
  std::size_t start = 0;
  while (start < end && BooleanText<T>::IsWhiteSpace(arValue[start])) ++start;
  while (end > start && BooleanText<T>::IsWhiteSpace(arValue[end - 1])) --end;
  const T* pText = arValue == nullptr ? nullptr : arValue + start;
  auto textLength = static_cast<YInt32>(end - start);
  if (tryParse) *pResult = Y_TRUE;
  YBoolean equal = Y_FALSE;
  Y_CHECK(BooleanText<T>::Equals(pText, textLength, words.trueWord, words.trueLength, &equal));
  if (equal) {
    *pValue = Y_TRUE;
    return Y_OK;
  }
  Y_CHECK(BooleanText<T>::Equals(pText, textLength, words.falseWord, words.falseLength, &equal));
  if (equal) {
    *pValue = Y_FALSE;
    return Y_OK;
  }
  if (tryParse) {
    *pResult = Y_FALSE;
    return Y_OK;
  }
  return Y_REPORT(Y_E_ARGUMENT_FORMAT, u"Boolean value not recognized in the string", nullptr);
}

}  // namespace

extern "C" YResult YBooleanToStringExA(YBoolean value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                                       HYString* phValue) noexcept {
  return FormatBoolean(value, szFormat, szValue, valueLength, phValue);
}

extern "C" YResult YBooleanToStringExW(YBoolean value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                                       HYString* phValue) noexcept {
  return FormatBoolean(value, szFormat, szValue, valueLength, phValue);
}

extern "C" YResult YBooleanParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                         YBoolean tryParse, YBoolean* pValue, YBoolean* pResult) noexcept {
  return ParseBoolean(arValue, valueLength, szFormat, tryParse, pValue, pResult);
}

extern "C" YResult YBooleanParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                         YBoolean tryParse, YBoolean* pValue, YBoolean* pResult) noexcept {
  return ParseBoolean(arValue, valueLength, szFormat, tryParse, pValue, pResult);
}

// Ordered as a signed 32-bit number; the hash is the stored value.
Y_DEFINE_PRIMITIVE_TYPE(Boolean, YBoolean, YInt32, YBooleanToStringExA, YBooleanToStringExW, YBooleanParseExCharsA,
                        YBooleanParseExCharsW, ytcBoolean)
