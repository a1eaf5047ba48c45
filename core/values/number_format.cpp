// Number format strings: the one-letter notation, the optional precision of
// one or two digits and the modifiers, read into a format word and a
// precision.  The char and wide forms share one reader over the unit type;
// every formatter and parser of numbers reads its format through it.
#include "core/values.h"
#include "core/runtime/runtime_private.h"

#include <type_traits>

namespace {

// The format letters (upper case) and the format word each gives alone.
struct FormatLetter {
  char letter;
  YUInt32 formatWord;  // read for formatting
  YUInt32 parseWord;   // read for parsing: no exact precision
};

constexpr FormatLetter kFormatLetters[] = {
    {'B', Y_NUMBER_FORMAT_BINARY, Y_NUMBER_FORMAT_BINARY},                  // binary
    {'C', Y_NUMBER_FORMAT_CHARACTER_CODE, Y_NUMBER_FORMAT_CHARACTER_CODE},  // character code
    {'D', Y_NUMBER_FORMAT_DECIMAL, Y_NUMBER_FORMAT_DECIMAL},                // decimal
    {'E', Y_NUMBER_FORMAT_EXPONENTIAL | Y_NUMBER_FORMAT_EXACT_PRECISION,
     Y_NUMBER_FORMAT_EXPONENTIAL},                                          // exponential
    {'F', Y_NUMBER_FORMAT_DECIMAL | Y_NUMBER_FORMAT_EXACT_PRECISION,
     Y_NUMBER_FORMAT_DECIMAL},                                              // fixed-point
    {'G', Y_NUMBER_FORMAT_GENERAL, Y_NUMBER_FORMAT_GENERAL},                // general
    {'H', Y_NUMBER_FORMAT_HEXADECIMAL, Y_NUMBER_FORMAT_HEXADECIMAL},        // hexadecimal
    {'O', Y_NUMBER_FORMAT_OCTAL, Y_NUMBER_FORMAT_OCTAL},                    // octal
    {'P', Y_NUMBER_FORMAT_DECIMAL | Y_NUMBER_FORMAT_EXACT_PRECISION | Y_NUMBER_FORMAT_PERCENT,
     Y_NUMBER_FORMAT_DECIMAL | Y_NUMBER_FORMAT_PERCENT},                    // percent
    {'X', Y_NUMBER_FORMAT_HEXADECIMAL, Y_NUMBER_FORMAT_HEXADECIMAL},        // hexadecimal
};
static_assert(sizeof(kFormatLetters) / sizeof(kFormatLetters[0]) == 10, "ten format letters");

// Case of the letter as the C runtime sees it in the C locale.
YUInt32 UpperUnit(YAChar c) { return static_cast<unsigned char>(YACharToUpper(c)); }
YUInt32 UpperUnit(YWChar c) { return YWCharToUpper(c); }
bool IsLowerUnit(YAChar c) { return YACharIsLower(c) != 0; }
bool IsLowerUnit(YWChar c) { return YWCharIsLower(c) != 0; }

template <typename Char>
YUInt32 Unit(Char c) {
  return static_cast<std::make_unsigned_t<Char>>(c);
}

template <typename Char>
bool IsPrecisionDigit(Char c) {
  return Unit(c) >= '0' && Unit(c) <= '9';
}

template <typename Char>
YResult ParseFormat(const Char* szFormat, YBoolean forParse, YInt32* pPrecision, YUInt32* pFormat) {
  Y_CHECK_ARG_NULL(pFormat);
  if (!forParse) Y_CHECK_ARG_NULL(pPrecision);
  *pFormat = 0;
  if (!forParse) *pPrecision = -1;
  if (szFormat == nullptr || szFormat[0] == 0) return Y_OK;

  const YUInt32 upper = UpperUnit(szFormat[0]);
  const FormatLetter* letter = nullptr;
  for (const FormatLetter& row : kFormatLetters) {
    if (upper == static_cast<YUInt32>(row.letter)) {
      letter = &row;
      break;
    }
  }
  if (letter == nullptr) {
    return Y_REPORT(Y_E_ARGUMENT_FORMAT, u"Invalid number format character in format string", nullptr);
  }
  YUInt32 word = forParse ? letter->parseWord : letter->formatWord;
  if (IsLowerUnit(szFormat[0])) word |= Y_NUMBER_FORMAT_LOWER_CASE;
  *pFormat = word;

  const Char* p = szFormat + 1;
  if (IsPrecisionDigit(*p)) {
    YInt32 precision = static_cast<YInt32>(Unit(*p) - '0');
    ++p;
    if (IsPrecisionDigit(*p)) {
      precision = precision * 10 + static_cast<YInt32>(Unit(*p) - '0');
      ++p;
    }
    if (pPrecision != nullptr) *pPrecision = precision;
  }

  for (; *p != 0; ++p) {
    switch (Unit(*p)) {
      case '!': word |= Y_NUMBER_FORMAT_SPECIAL_VALUES; break;
      case '%': word |= Y_NUMBER_FORMAT_PERCENT; break;
      case '+': word |= Y_NUMBER_FORMAT_PLUS_SIGN; break;
      case '<': word |= Y_NUMBER_FORMAT_LEADING_WHITE_SPACE; break;
      case '=': word |= Y_NUMBER_FORMAT_EXACT_PRECISION; break;
      case '>': word |= Y_NUMBER_FORMAT_TRAILING_WHITE_SPACE; break;
      case '^': word |= Y_NUMBER_FORMAT_BIG_ENDIAN; break;
      case '~': word &= ~Y_NUMBER_FORMAT_EXACT_PRECISION; break;
      default:
        *pFormat = word;
        return Y_REPORT(Y_E_ARGUMENT_FORMAT, u"Invalid number format modifier character in format string", nullptr);
    }
  }
  *pFormat = word;
  return Y_OK;
}

}  // namespace

extern "C" YResult YNumberParseFormatA(const YAChar* szFormat, YBoolean forParse, YInt32* pPrecision,
                                       YUInt32* pFormat) noexcept {
  return ParseFormat(szFormat, forParse, pPrecision, pFormat);
}

extern "C" YResult YNumberParseFormatW(const YWChar* szFormat, YBoolean forParse, YInt32* pPrecision,
                                       YUInt32* pFormat) noexcept {
  return ParseFormat(szFormat, forParse, pPrecision, pFormat);
}
