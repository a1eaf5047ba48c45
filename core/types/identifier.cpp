// Identifier text and standard values: the identifier formatter that turns
// declared names of types, members and enum values into displayed names
// (case style, word separators, abbreviations, prefixes and suffix), type
// names made on first use, and the printing and parsing of values as names
// of their standard values, single or as comma-separated sets.
#include "core/types/member_private.h"

#include "core/text.h"
#include "core/values.h"

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Stands for the "*" in a format string: no run of capitals reaches this count, so the general
// style keeps each run as declared.
constexpr YInt32 kNoAbbreviationLimit = Y_INT32_MAX;

bool IsAsciiUpper(YWChar c) { return c >= u'A' && c <= u'Z'; }
bool IsAsciiLower(YWChar c) { return c >= u'a' && c <= u'z'; }
bool IsAsciiLetter(YWChar c) { return IsAsciiUpper(c) || IsAsciiLower(c); }
bool IsAsciiDigit(YWChar c) { return c >= u'0' && c <= u'9'; }
// ASCII upper and lower case lie 32 apart ('A' is 65, 'a' is 97); digits come back unchanged,
// which Letter relies on in upper style.
YWChar ToLower(YWChar c) { return IsAsciiUpper(c) ? static_cast<YWChar>(c + 32) : c; }
YWChar ToUpper(YWChar c) { return IsAsciiLower(c) ? static_cast<YWChar>(c - 32) : c; }

// The formatter's state over the whole output.
class IdentifierWriter {
 public:
  // style holds only the style bits, without the separator, prefix and suffix flags; abbreviation
  // is the longest run of capitals kept as written. One writer builds one output: the caller feeds
  // prefixes, identifier and suffix to Part in order, and word state carries over between them.
  IdentifierWriter(YUInt32 style, bool separators, YInt32 abbreviation)
      : style_(style), separators_(separators), abbreviation_(abbreviation) {}

  // Splits one zero-terminated part into words and appends it to the output. With separators and
  // abbreviation 2, "HTTPServer" becomes "Http_Server": the S starts a word because a small letter
  // follows it, and the four capitals before it exceed the limit. On an invalid character the
  // output is left half written, so the caller must drop it.
  YResult Part(const YWChar* szPart) {
    EndWord();
    atWordBegin_ = true;
    segmentStart_ = true;
    for (const YWChar* p = szPart; *p != 0; ++p) {
      YWChar c = *p;
      if (c == u'_') {
        // A "_" after a word only ends that word, and BeginWord decides whether a separator is
        // written. One with no word before it is copied: "_a" keeps its underscore, and without
        // separators "a_b" gives "ab" while "a__b" gives "a_b".
        if (atWordBegin_) {
          out_.push_back(u'_');
          capitals_ = 0;
        } else {
          EndWord();
          atWordBegin_ = true;
        }
        continue;
      }
      if (c == u'.') {
        // EndWord clears firstWordOfSegment_, so it has to run before the flag is set again below;
        // in the other order camel style would not restart after the dot.
        EndWord();
        out_.push_back(u'.');
        atWordBegin_ = true;
        segmentStart_ = true;
        firstWordOfSegment_ = true;
        suppressSeparator_ = true;
        continue;
      }
      // The joiner writes nothing itself. It stops the next capital from starting a word, so with
      // lower style and separators "Web|Socket" gives "websocket" where "WebSocket" gives
      // "web_socket". Resetting the count also starts a new run of capitals.
      if (c == u'|') {
        afterJoiner_ = true;
        capitals_ = 0;
        continue;
      }
      // A segment must open with a letter, even after leading underscores, because those skip this
      // check and leave segmentStart_ set; digits are accepted from the second character on.
      if (segmentStart_ ? !IsAsciiLetter(c) : !(IsAsciiLetter(c) || IsAsciiDigit(c)))
        return ycore::ReportArgumentFormat(u"Identifier contains invalid char");
      segmentStart_ = false;
      // Reading p[1] is fine on the last character, where it is the terminating zero and so not a
      // small letter. A capital splits only before a small letter: "IOStream" splits at the S,
      // while the O stays in the word begun by I.
      bool splits = inWord_ && !afterJoiner_ && IsAsciiUpper(c) && IsAsciiLower(p[1]);
      if (!inWord_ || splits) {
        if (splits) EndWord();
        BeginWord();
      }
      afterJoiner_ = false;
      Letter(c);
    }
    EndWord();
    return Y_OK;
  }

  const std::u16string& text() const { return out_; }

 private:
  // Writes the separator owed between two words, never before the first word or right after a dot.
  // It must run before Letter adds the word's first character, since Letter reads
  // firstWordOfSegment_ and capitals_.
  void BeginWord() {
    if (separators_ && wroteWord_ && !suppressSeparator_) out_.push_back(u'_');
    if (!wroteWord_) {
      firstWordOfSegment_ = true;
    } else if (!suppressSeparator_) {
      firstWordOfSegment_ = false;
    }
    wroteWord_ = true;
    suppressSeparator_ = false;
    inWord_ = true;
    atWordBegin_ = false;
    capitals_ = 0;
  }

  // Harmless when no word is open: firstWordOfSegment_ then keeps its value, so a dot or a new
  // part followed by underscores does not use up the first word.
  void EndWord() {
    if (inWord_) firstWordOfSegment_ = false;
    inWord_ = false;
    capitals_ = 0;
  }

  // Appends one letter or digit in the chosen style. Only upper style raises small letters;
  // general and camel leave them as declared, so "get_name" without separators becomes "getname".
  void Letter(YWChar c) {
    if (!IsAsciiUpper(c)) {
      capitals_ = 0;
      out_.push_back(style_ == Y_IDENTIFIER_STYLE_UPPER ? ToUpper(c) : c);
      return;
    }
    switch (style_) {
      case Y_IDENTIFIER_STYLE_LOWER:
        out_.push_back(ToLower(c));
        return;
      case Y_IDENTIFIER_STYLE_UPPER:
        out_.push_back(c);
        return;
      case Y_IDENTIFIER_STYLE_CAMEL:
        // The first word is lowered whole, not just its first letter: "IOStream" becomes
        // "ioStream". Later words follow the general rule.
        if (firstWordOfSegment_) {
          out_.push_back(ToLower(c));
          return;
        }
        break;
      default:
        break;
    }
    // General: a run of capitals longer than the abbreviation count keeps
    // only its first capital.
    if (capitals_ == 0) runStart_ = out_.size();
    // With abbreviation 2, "HTTP" grows as "H", "HT", then the third capital passes the limit: it
    // is added small and the loop lowers what follows runStart_, giving "Htt". The P is then
    // simply added small, for "Http".
    if (capitals_ < abbreviation_) {
      out_.push_back(c);
    } else {
      out_.push_back(ToLower(c));
      if (capitals_ == abbreviation_) {
        for (std::size_t i = runStart_ + 1; i < out_.size(); ++i) out_[i] = ToLower(out_[i]);
      }
    }
    // Stops counting at the limit so that the signed counter cannot overflow.
    if (capitals_ < kNoAbbreviationLimit) ++capitals_;
  }

  YUInt32 style_;
  bool separators_;
  YInt32 abbreviation_;
  std::u16string out_;
  bool inWord_ = false;
  bool wroteWord_ = false;          // a word has been written to the output
  bool firstWordOfSegment_ = true;  // the current word is the first of its segment
  bool suppressSeparator_ = false;  // right after "."
  // No letter has been written since the last word ended, so a further "_" is copied instead of
  // ending a word.
  bool atWordBegin_ = true;
  // The next letter or digit is the first of its part or dotted segment, where a digit is refused.
  bool segmentStart_ = true;
  // Set by "|" and cleared by the next letter or digit.
  bool afterJoiner_ = false;
  // Length of the current run of capitals; a small letter, a digit, "|" or a word boundary resets
  // it.
  YInt32 capitals_ = 0;
  // Index in out_ of the current run's first capital; meaningful only while capitals_ is above 0.
  std::size_t runStart_ = 0;
};

YResult ResultString(const std::u16string& text, HYString* phValue) {
  return YStringCreateW(text.c_str(), static_cast<YInt32>(text.size()), phValue);
}

}  // namespace

// ---- Identifier formats -------------------------------------------------------------------

extern "C" YResult YIdentifierFormatParse(HYString hFormat, YInt32* pAbbreviationAllUpperCount,
                                          YUInt32* pFormat) noexcept {
  // Reads a format made of a style letter, an optional limit ("*" or one or two digits) and any
  // mix of "<" and ">". "c3<" means camel style with separators, runs of up to 3 capitals and
  // prefixes. An empty format means general style with limit 2. The outputs are written only on
  // success.
  Y_CHECK_ARG_NULL(pFormat);
  Y_CHECK_ARG_NULL(pAbbreviationAllUpperCount);
  const YWChar* szFormat = nullptr;
  YInt32 length = 0;
  Y_CHECK(YStringGetBufferW(hFormat, &length, &szFormat));
  YUInt32 format = Y_IDENTIFIER_STYLE_GENERAL;
  YInt32 abbreviation = 2;
  if (length > 0) {
    switch (szFormat[0]) {
      // The case of the letter selects separators, but not the same way for each style: small "t"
      // and "c" turn them on, while for lower and upper style it is the capital "L" and "U".
      case u'G': case u'g': case u'T': format = Y_IDENTIFIER_STYLE_GENERAL; break;
      case u't': format = Y_IDENTIFIER_STYLE_GENERAL | Y_IDENTIFIER_SEPARATORS; break;
      case u'l': format = Y_IDENTIFIER_STYLE_LOWER; break;
      case u'L': format = Y_IDENTIFIER_STYLE_LOWER | Y_IDENTIFIER_SEPARATORS; break;
      case u'u': format = Y_IDENTIFIER_STYLE_UPPER; break;
      case u'U': format = Y_IDENTIFIER_STYLE_UPPER | Y_IDENTIFIER_SEPARATORS; break;
      case u'C': format = Y_IDENTIFIER_STYLE_CAMEL; break;
      case u'c': format = Y_IDENTIFIER_STYLE_CAMEL | Y_IDENTIFIER_SEPARATORS; break;
      default:
        return Y_REPORT(Y_E_ARGUMENT_FORMAT, u"Invalid identifier format character in format string", nullptr);
    }
    YInt32 i = 1;
    if (i < length && szFormat[i] == u'*') {
      abbreviation = kNoAbbreviationLimit;
      ++i;
    } else if (i < length && IsAsciiDigit(szFormat[i])) {
      abbreviation = szFormat[i++] - u'0';
      // At most two digits are taken; a third falls through to the modifier loop and is rejected
      // there.
      if (i < length && IsAsciiDigit(szFormat[i])) abbreviation = abbreviation * 10 + (szFormat[i++] - u'0');
    }
    for (; i < length; ++i) {
      if (szFormat[i] == u'<') {
        format |= Y_IDENTIFIER_PREFIXES;
      } else if (szFormat[i] == u'>') {
        format |= Y_IDENTIFIER_SUFFIX;
      } else {
        return Y_REPORT(Y_E_ARGUMENT_FORMAT, u"Invalid identifier format modifier character in format string",
                        nullptr);
      }
    }
  }
  *pAbbreviationAllUpperCount = abbreviation;
  *pFormat = format;
  return Y_OK;
}

// With prefixes, identifier and suffix each a part: a part boundary ends a
// word, and the first-word rules of camel style apply to the first word of
// the whole output (and again after every ".").
extern "C" YResult YIdentifierFormatEx(const YWChar* const* arszPrefixes, YInt32 prefixCount,
                                       const YWChar* szIdentifier, const YWChar* szSuffix, HYString hFormat,
                                       HYString* phValue) noexcept {
  // Format "L<>" with prefix "Y", identifier "ThreadPool" and suffix "Options" gives
  // "y_thread_pool_options"; "C<" gives "yThreadPool", because the prefix counts as the first
  // word.
  if (prefixCount != 0) Y_CHECK_ARG_NULL_AS(arszPrefixes, prefixCount);
  Y_CHECK_ARG_NOT_NEGATIVE(prefixCount);
  if (prefixCount > 2147483645) return ycore::ReportOverflow();
  if (szIdentifier == nullptr || szIdentifier[0] == 0) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"szIdentifier is NULL or an empty string", u"szIdentifier");
  }
  Y_CHECK_ARG_NULL(phValue);
  YInt32 abbreviation = 2;
  YUInt32 format = 0;
  Y_CHECK(YIdentifierFormatParse(hFormat, &abbreviation, &format));
  // The function is noexcept, so a bad_alloc from the growing output must be turned into a result
  // here or it would end the process.
  try {
    IdentifierWriter writer(format & Y_IDENTIFIER_STYLE_MASK, (format & Y_IDENTIFIER_SEPARATORS) != 0, abbreviation);
    if ((format & Y_IDENTIFIER_PREFIXES) != 0) {
      for (YInt32 i = 0; i < prefixCount; ++i) {
        // Prefixes are examined only when the format asks for them. A null or empty prefix is an
        // error, whereas a null or empty suffix is simply left out.
        if (arszPrefixes[i] == nullptr || arszPrefixes[i][0] == 0) {
          return Y_REPORT(Y_E_INVALID_ARGUMENT, u"One of arszPrefixes elements is NULL or an empty string",
                          u"arszPrefixes");
        }
        Y_CHECK(writer.Part(arszPrefixes[i]));
      }
    }
    Y_CHECK(writer.Part(szIdentifier));
    if ((format & Y_IDENTIFIER_SUFFIX) != 0 && szSuffix != nullptr && szSuffix[0] != 0) {
      Y_CHECK(writer.Part(szSuffix));
    }
    return ResultString(writer.text(), phValue);
  } catch (const std::bad_alloc&) {
    return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
  }
}

extern "C" YResult YIdentifierFormat(HYString hIdentifier, HYString hFormat, HYString* phValue) noexcept {
  const YWChar* szIdentifier = nullptr;
  Y_CHECK(YStringGetBufferW(hIdentifier, nullptr, &szIdentifier));
  // No prefixes or suffix are passed, so "<" and ">" in the format are accepted but change
  // nothing.
  return YIdentifierFormatEx(nullptr, 0, szIdentifier, nullptr, hFormat, phValue);
}

extern "C" YResult YIdentifierFormatW(const YWChar* szIdentifier, HYString hFormat, HYString* phValue) noexcept {
  return YIdentifierFormatEx(nullptr, 0, szIdentifier, nullptr, hFormat, phValue);
}

extern "C" YResult YIdentifierFormatA(const YAChar* szIdentifier, HYString hFormat, HYString* phValue) noexcept {
  // Narrow text is wrapped as a string handle for the length of the call, so that the formatter
  // itself only has to deal with wide characters.
  return ycore::WithWrappedText(szIdentifier, [&](HYString hIdentifier) {
    return YIdentifierFormat(hIdentifier, hFormat, phValue);
  });
}

extern "C" YResult YIdentifierFormatStrA(HYString hIdentifier, const YAChar* szFormat, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString hFormat) {
    return YIdentifierFormat(hIdentifier, hFormat, phValue);
  });
}

extern "C" YResult YIdentifierFormatStrW(HYString hIdentifier, const YWChar* szFormat, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString hFormat) {
    return YIdentifierFormat(hIdentifier, hFormat, phValue);
  });
}

extern "C" YResult YIdentifierFormatCharsA(const YAChar* szIdentifier, const YAChar* szFormat,
                                           HYString* phValue) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString hFormat) {
    // The format is wrapped here and the identifier inside YIdentifierFormatA, so both wrappers
    // are alive while the formatter runs.
    return YIdentifierFormatA(szIdentifier, hFormat, phValue);
  });
}

extern "C" YResult YIdentifierFormatCharsW(const YWChar* szIdentifier, const YWChar* szFormat,
                                           HYString* phValue) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString hFormat) {
    // Only the format needs wrapping, since YIdentifierFormatEx takes the identifier as a plain
    // wide pointer.
    return YIdentifierFormatEx(nullptr, 0, szIdentifier, nullptr, hFormat, phValue);
  });
}

// ---- Type names ---------------------------------------------------------------------------------

namespace {

// Makes and publishes the type's cached name; *phName borrows it.
YResult EnsureTypeName(HYType hType, HYString* phName) {
  // Several threads may name the same type at once, without a lock. The acquire load pairs with
  // the exchange below, so a thread that sees the handle also sees the finished string.
  std::atomic_ref<HYString> cachedName(hType->cachedName);
  HYString hName = cachedName.load(std::memory_order_acquire);
  if (hName == nullptr) {
    if (hType->typeVariable == nullptr) return ycore::ReportTypeUnavailable();
    HYString hNew = nullptr;
    Y_CHECK(YIdentifierFormatW(hType->name, nullptr, &hNew));
    HYString hExpected = nullptr;
    // The first thread to exchange null for its string hands that reference over to the type. A
    // loser finds the winner's handle in hExpected, releases its own string and uses the published
    // one, so all callers share one name.
    if (cachedName.compare_exchange_strong(hExpected, hNew, std::memory_order_acq_rel)) {
      hName = hNew;
      YUInt32 hash = 0;
      Y_CHECK(YStringGetHashCode(hName, &hash));
      // Stored by the winning thread after the name is already visible, so a non-null cachedName
      // does not yet tell a reader that the hash is there.
      std::atomic_ref<YInt32>(hType->cachedNameHash).store(static_cast<YInt32>(hash), std::memory_order_relaxed);
    } else {
      YStringUnref(hNew);
      hName = hExpected;
    }
  }
  *phName = hName;
  return Y_OK;
}

}  // namespace

extern "C" YResult YTypeGetName(HYType hType, HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeKind(hType));
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  HYString hName = nullptr;
  Y_CHECK(EnsureTypeName(hType, &hName));
  // EnsureTypeName only lends the cached name, so the caller is given its reference through
  // YStringClone.
  return YStringClone(hName, phValue);
}

extern "C" YResult YTypeGetNameA(HYType hType, YAChar* pValue, YInt32 valueLength) noexcept {
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeKind(hType));
  HYString hName = nullptr;
  Y_CHECK(EnsureTypeName(hType, &hName));
  // The name is borrowed from the type and must not be released here; the copy's result goes
  // straight back to the caller.
  return YStringCopyToA(hName, pValue, valueLength);
}

extern "C" YResult YTypeGetNameW(HYType hType, YWChar* pValue, YInt32 valueLength) noexcept {
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeKind(hType));
  HYString hName = nullptr;
  Y_CHECK(EnsureTypeName(hType, &hName));
  return YStringCopyToW(hName, pValue, valueLength);
}

extern "C" YResult YTypeToString(HYObject hObject, HYString hFormat, HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  HYType pType = ycore::ObjectAsType(hObject);
  Y_CHECK(ycore::CheckTypeKind(pType));
  // Only reads the cache and never fills it; without a cached name the text is formatted anew on
  // each call.
  HYString hName = std::atomic_ref<HYString>(pType->cachedName).load(std::memory_order_acquire);
  YInt32 formatLength = 0;
  Y_CHECK(YStringGetLengthW(hFormat, &formatLength));
  // The cached name was made without a format, so it can answer only a request with an empty one.
  if (hName != nullptr && formatLength == 0) return YStringClone(hName, phValue);
  // Printing an unavailable type yields this placeholder, where the name getters report an error.
  if (pType->typeVariable == nullptr) return YStringCreateW(u"Non-available YType", -1, phValue);
  return YIdentifierFormatW(pType->name, hFormat, phValue);
}

// ---- Standard values of a type --------------------------------------------------------------------

extern "C" YResult YTypeGetStdValueCount(HYType hType, YAttributes attributes, YInt32* pValue) noexcept {
  (void)attributes;
  Y_CHECK_ARG_NULL(pValue);
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeKind(hType));
  // The record may be read as an enum record only after this kind check. Types other than enums
  // and YBoolean have no standard values and report 0.
  if ((hType->kind & Y_TYPE_KIND_ENUM) != 0) {
    *pValue = reinterpret_cast<const YEnumTypeRecord*>(hType)->valueCount;
  } else {
    *pValue = hType->typeCode == ytcBoolean ? 2 : 0;
  }
  return Y_OK;
}

// Index of an enum: the value's name as its enum text without format and
// its low 32 bits; of YBoolean: "False" and "True".
extern "C" YResult YTypeGetStdValue(HYType hType, YAttributes attributes, YInt32 index, void* pValue) noexcept {
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeKind(hType));
  Y_CHECK_ARG_NOT_NEGATIVE(index);
  Y_CHECK_ARG_NULL(pValue);
  const bool isEnum = (hType->kind & Y_TYPE_KIND_ENUM) != 0;
  const auto* pEnum = reinterpret_cast<const YEnumTypeRecord*>(hType);
  // For a type that is neither enum nor YBoolean this is false for every index, so the call ends
  // in a range error. pEnum is read only when isEnum holds.
  const bool inRange = isEnum ? index < pEnum->valueCount : (hType->typeCode == ytcBoolean && index < 2);
  Y_CHECK_ARG_IN_RANGE(index, inRange);
  YSizeType size = 0;
  Y_CHECK(YTypeGetValueSize(hType, &size));
  YUInt64 word = 0;
  // YValueCreate is given size bytes starting at word, so a larger type would be read past its
  // end.
  if (size > sizeof word) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"valueSize is insufficient", u"valueSize");
  HYString hName = nullptr;
  YResult result = Y_OK;
  if (isEnum) {
    // Going through 32 unsigned bits keeps a negative value from spreading into the upper half: -1
    // becomes 0xFFFFFFFF, not 64 set bits.
    word = static_cast<YUInt32>(pEnum->values[index].value);
    result = YEnumConstantToString(hType, &pEnum->values[index], nullptr, &hName);
  } else {
    word = static_cast<YUInt64>(index);
    result = YStringCreateW(index == 0 ? u"False" : u"True", -1, &hName);
  }
  if (Y_FAILED(result)) return result;
  HYObject hValue = nullptr;
  result = YValueCreate(hType, &word, size, Y_TRUE, attributes, &hValue);  // little-endian: the low bytes first
  if (Y_SUCCEEDED(result)) result = YNameValuePairInit(hName, hValue, static_cast<YNameValuePair*>(pValue));
  // Both local references are dropped whether or not the pair was made. The value is released with
  // the variant that keeps the error, as the initialization may just have failed.
  YStringUnref(hName);
  if (hValue != nullptr) YObjectUnrefKeepError(hValue);
  return result;
}

namespace {

// Size of the temporary buffer in FetchedValue, which does not check it; callers must reject
// larger values before constructing one.
constexpr YSizeType kStdValueBytes = 32;

// A standard value fetched into a temporary, disposed at scope end.
class FetchedValue {
 public:
  FetchedValue(HYType hType, YSizeType size) : hType_(hType), size_(size) {}
  // A copy would dispose the same value a second time.
  FetchedValue(const FetchedValue&) = delete;
  FetchedValue& operator=(const FetchedValue&) = delete;
  ~FetchedValue() {
    // After a failed fetch there is no value to dispose. The destructor also runs while a later
    // failure is being returned, hence the guard around DisposeValue.
    if (fetched_ && hType_->DisposeValue != nullptr) {
      ycore::ErrorGuard guard;
      hType_->DisposeValue(bytes_, size_);
    }
  }
  // Call at most once per object, since a second fetch would overwrite a value that was not
  // disposed. pszName may be null when only the value is wanted.
  YResult Fetch(YGetStdValueProc pGetStdValue, YInt32 index, const YWChar** pszName, void* pParam) {
    Y_CHECK(pGetStdValue(index, pszName, bytes_, size_, pParam));
    fetched_ = true;
    return Y_OK;
  }
  const void* data() const { return bytes_; }

 private:
  HYType hType_;
  YSizeType size_;
  alignas(8) YUInt8 bytes_[kStdValueBytes] = {};
  bool fetched_ = false;
};

// A value is a set of bits with Set, or for a flags enum unless SingleValue
// asks for one value.
bool IsSet(HYType hType, YAttributes attributes) {
  // yaSet is tested first, so it wins over yaSingleValue and applies to types that are not enums
  // too.
  if ((attributes & yaSet) != 0) return true;
  return (hType->kind & Y_TYPE_KIND_ENUM) != 0 && reinterpret_cast<const YEnumTypeRecord*>(hType)->isFlagsEnum &&
         (attributes & yaSingleValue) == 0;
}

YResult CheckStdValueArguments(HYType hType, const void* pValue, YSizeType valueSize) {
  Y_CHECK(ycore::CheckTypeAvailable(hType));
  return YTypeCheckValueSize(hType, pValue, valueSize, 1);
}

// Covers the value's bits with names, taking the highest index first. With Read=1, Write=2,
// ReadWrite=3 declared in that order, 7 takes ReadWrite, leaves 4 and prints "4, ReadWrite". A
// combination is preferred only if declared after its parts. Zero prints the last name whose value
// is 0, or empty text if there is none.
YResult SetToString(HYType hType, const void* pValue, YSizeType valueSize, YInt32 count,
                    YGetStdValueProc pGetStdValue, void* pParam, HYString* phValue) {
  YUInt64 remaining = 0;
  Y_CHECK(ycore::ValueToMask(hType, pValue, valueSize, &remaining));
  bool zero = remaining == 0;
  std::vector<const YWChar*> names;  // from the highest index down
  for (YInt32 i = count - 1; i >= 0; --i) {
    if (!zero && remaining == 0) break;
    FetchedValue fetched(hType, valueSize);
    const YWChar* szName = nullptr;
    Y_CHECK(fetched.Fetch(pGetStdValue, i, &szName, pParam));
    YUInt64 mask = 0;
    Y_CHECK(ycore::ValueToMask(hType, fetched.data(), valueSize, &mask));
    if (zero) {
      if (mask == 0) {
        // The pointer is kept after the fetched value is disposed, so the callback's names must
        // stay valid until the text is built.
        names.push_back(szName);
        break;
      }
      continue;
    }
    if (mask != 0 && (remaining & mask) == mask) {
      names.push_back(szName);
      // Clearing the bits stops an overlapping name from matching later: once ReadWrite has taken
      // 3, Read no longer fits.
      remaining &= ~mask;
    }
  }
  if (names.size() + (remaining != 0 ? 1 : 0) > 64) {
    return Y_REPORT(Y_E_NOT_SUPPORTED, u"More than supported number of bits in std value set to string", nullptr);
  }
  std::u16string text;
  if (remaining != 0) {
    YWChar digits[32];
    YResult length = YUInt64ToStringExW(remaining, nullptr, digits, 32, nullptr);
    // On success the result is the number of characters written, which append needs below.
    if (Y_FAILED(length)) return length;
    text.append(digits, static_cast<std::size_t>(length));
  }
  // Names were gathered from the highest index down, so walking backwards prints them in index
  // order, after any leftover number.
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!text.empty()) text.append(u", ");
    text.append(*it);
  }
  return ResultString(text, phValue);
}

}  // namespace

extern "C" YResult YTypeStdValuesToString(HYType hType, YAttributes attributes, const void* pValue,
                                          YSizeType valueSize, YGetStdValueCountProc pGetStdValueCount,
                                          YGetStdValueProc pGetStdValue, void* pParam, HYString hFormat,
                                          HYString* phValue) noexcept {
  Y_CHECK(CheckStdValueArguments(hType, pValue, valueSize));
  // Without yaStdValues the callbacks are not used and may be null.
  if ((attributes & yaStdValues) == 0) return YTypeValueToString(hType, pValue, valueSize, hFormat, phValue);
  Y_CHECK_ARG_NULL(pGetStdValueCount);
  Y_CHECK_ARG_NULL(pGetStdValue);
  Y_CHECK_ARG_NULL(phValue);
  if (valueSize > kStdValueBytes) {
    return Y_REPORT(Y_E_NOT_SUPPORTED, u"Value size to big for std value set to string", nullptr);
  }
  YInt32 count = 0;
  Y_CHECK(pGetStdValueCount(&count, pParam));
  try {
    // Sets are printed without hFormat; the format matters only where the value is printed as
    // plain text.
    if (IsSet(hType, attributes)) return SetToString(hType, pValue, valueSize, count, pGetStdValue, pParam, phValue);
  } catch (const std::bad_alloc&) {
    return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
  }
  // Looks for one equal value by the type's own comparison. When several names share a value, the
  // lowest index wins.
  for (YInt32 i = 0; i < count; ++i) {
    FetchedValue fetched(hType, valueSize);
    const YWChar* szName = nullptr;
    Y_CHECK(fetched.Fetch(pGetStdValue, i, &szName, pParam));
    YBoolean equal = Y_FALSE;
    Y_CHECK(YTypeEqualsValues(hType, fetched.data(), valueSize, pValue, valueSize, &equal));
    if (equal) return YStringCreateW(szName, -1, phValue);
  }
  return YTypeValueToString(hType, pValue, valueSize, hFormat, phValue);
}

namespace {

// The index of the standard value named exactly [pText, pText + length), or -1.
YResult FindStdName(YInt32 count, YGetStdValueProc pGetStdValue, void* pParam, const YWChar* pText, YInt32 length,
                    YInt32* pIndex) {
  *pIndex = -1;
  for (YInt32 i = 0; i < count; ++i) {
    const YWChar* szName = nullptr;
    // Asks for the name alone, with a null buffer of size 0; the callback has to allow this, just
    // as it has to allow a null name pointer when only the value is fetched.
    Y_CHECK(pGetStdValue(i, &szName, nullptr, 0, pParam));
    if (szName == nullptr) continue;
    std::size_t nameLength = std::char_traits<char16_t>::length(szName);
    // The text is a slice without a terminating zero, so lengths are compared first. Case counts,
    // and not finding a name is no error: the result is Y_OK with index -1.
    if (nameLength == static_cast<std::size_t>(length) &&
        std::char_traits<char16_t>::compare(szName, pText, nameLength) == 0) {
      *pIndex = i;
      return Y_OK;
    }
  }
  return Y_OK;
}

}  // namespace

extern "C" YResult YTypeParseStdValues(HYType hType, YAttributes attributes, HYString hString, HYString hFormat,
                                       YGetStdValueCountProc pGetStdValueCount, YGetStdValueProc pGetStdValue,
                                       void* pParam, void* pValue, YSizeType valueSize) noexcept {
  Y_CHECK(CheckStdValueArguments(hType, pValue, valueSize));
  if ((attributes & yaStdValues) == 0) return YTypeParseValue(hType, hString, hFormat, pValue, valueSize);
  Y_CHECK_ARG_NULL(pGetStdValueCount);
  Y_CHECK_ARG_NULL(pGetStdValue);
  YInt32 count = 0;
  Y_CHECK(pGetStdValueCount(&count, pParam));
  const YWChar* pText = nullptr;
  YInt32 length = 0;
  Y_CHECK(YStringGetBufferW(hString, &length, &pText));
  if (!IsSet(hType, attributes)) {
    YInt32 index = -1;
    // A single value is matched as a whole, with no trimming and no splitting at commas.
    Y_CHECK(FindStdName(count, pGetStdValue, pParam, pText, length, &index));
    // Fetched straight into the caller's buffer, so the caller owns the value and no FetchedValue
    // may dispose it.
    if (index >= 0) return pGetStdValue(index, nullptr, pValue, valueSize, pParam);
    return YTypeParseValue(hType, hString, hFormat, pValue, valueSize);
  }
  if (valueSize > kStdValueBytes) {
    return Y_REPORT(Y_E_NOT_SUPPORTED, u"Value size to big for std value set parse", nullptr);
  }
  // Each item is a name or a number, and their bits are combined: "4, ReadWrite" gives 4 | 3 = 7,
  // so printed sets read back. Repeated or overlapping items do no harm.
  YUInt64 mask = 0;
  YInt32 start = 0;
  for (;;) {
    YInt32 end = start;
    while (end < length && pText[end] != u',') ++end;
    YInt32 first = start;
    YInt32 last = end;
    while (first < last && YWCharIsWhiteSpace(pText[first])) ++first;
    while (last > first && YWCharIsWhiteSpace(pText[last - 1])) --last;
    YInt32 index = -1;
    Y_CHECK(FindStdName(count, pGetStdValue, pParam, pText + first, last - first, &index));
    if (index >= 0) {
      FetchedValue fetched(hType, valueSize);
      Y_CHECK(fetched.Fetch(pGetStdValue, index, nullptr, pParam));
      YUInt64 bits = 0;
      Y_CHECK(ycore::ValueToMask(hType, fetched.data(), valueSize, &bits));
      mask |= bits;
    } else {
      YUInt64 number = 0;
      Y_CHECK(YUInt64ParseExCharsW(pText + first, last - first, nullptr, Y_FALSE, &number, nullptr));
      mask |= number;
    }
    // Tested after the item is handled, so an empty string or the end after a trailing comma still
    // goes through the loop as one empty item.
    if (end >= length) break;
    start = end + 1;
  }
  // The caller's buffer is written only here, so an item that fails to parse leaves it untouched.
  return ycore::MaskToValue(hType, mask, pValue, valueSize);
}
