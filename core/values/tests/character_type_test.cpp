// Tests of YAChar and YWChar: one-character texts in both widths through the
// Default (Windows-1252) table, the single-character parsers with and without
// conversion, and the records, ordering and hashing of the two types.
#include "core/values.h"

#include "core/runtime/tests/test_support.h"
#include "core/types/types_private.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

TEST(CharacterType, Text) {
  YAChar bufferA[4] = {};
  YWChar bufferW[4] = {};
  // A null buffer with length 0 is a size query: it reports the one character needed and writes
  // nothing.
  EXPECT_EQ(1, YACharToCharsA('A', nullptr, nullptr, 0));
  EXPECT_EQ(1, YACharToCharsA('A', "X", bufferA, 4));
  EXPECT_EQ('A', bufferA[0]);
  // A real buffer of length 0 is an error, unlike the null one above. The count and the error
  // share one return value, and the failures checked here come back negative, so callers must test
  // the sign before using the result as a length.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YACharToCharsA('A', nullptr, bufferA, 0));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueLength is insufficient", u"valueLength");
  EXPECT_EQ(1, YWCharToCharsW(u'\u20AC', nullptr, bufferW, 4));
  EXPECT_EQ(u'\u20AC', bufferW[0]);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YWCharToCharsW(u'x', nullptr, bufferW, -1));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueLength is insufficient", u"valueLength");
  // Across widths through the Windows-1252 table.
  EXPECT_EQ(1, YACharToCharsW('\x80', nullptr, bufferW, 4));
  EXPECT_EQ(u'\u20AC', bufferW[0]);
  // Windows-1252 assigns no character to byte 0x81. The conversion still succeeds and gives the
  // code unit with the same number, U+0081.
  EXPECT_EQ(1, YACharToCharsW('\x81', nullptr, bufferW, 4));
  EXPECT_EQ(u'\u0081', bufferW[0]);
  EXPECT_EQ(1, YWCharToCharsA(u'\u00E9', nullptr, bufferA, 4));
  EXPECT_EQ('\xE9', bufferA[0]);
  EXPECT_GT(0, YWCharToCharsA(u'\u4E00', nullptr, bufferA, 4));  // no Windows-1252 char
  // Clears the error the failed conversion left behind, because the test ends by expecting that no
  // error is set.
  ycore::ErrorClearLast();
  EXPECT_GT(0, YWCharToCharsA(u'\xD800', nullptr, bufferA, 4));  // a lone surrogate
  ycore::ErrorClearLast();

  // Strings of one character; the format is not read.
  HYString hText = nullptr;
  Y_ASSERT_OK(YACharToStringW('\xE9', u"whatever", &hText));
  EXPECT_EQ(std::u16string(u"\u00E9"), ytest::TextW(hText));
  YStringUnref(hText);
  // The A form takes a narrow format, but the text it builds is not limited to Windows-1252:
  // U+4E00, which the narrow buffer call above refused, comes through whole.
  Y_ASSERT_OK(YWCharToStringA(u'\u4E00', "X", &hText));
  EXPECT_EQ(std::u16string(u"\u4E00"), ytest::TextW(hText));
  YStringUnref(hText);
  // A NUL character gives a text of length 1, not an empty one, so the length can't come from
  // searching for a terminator.
  Y_ASSERT_OK(YACharToString('\0', nullptr, &hText));
  YInt32 length = -1;
  Y_EXPECT_OK(YStringGetLengthA(hText, &length));
  EXPECT_EQ(1, length);
  YStringUnref(hText);
  ExpectNoLastError();
}

// One input and its outcome. A length of -1 means the text runs to its terminator, and value is
// compared only when accepted is true.
struct CharParseCase {
  const char* text;
  YInt32 length;
  bool accepted;
  YAChar value;
};

TEST(CharacterType, ParsingSameWidth) {
  // The explicit length decides what counts as the text: "AB" with length 1 is just 'A' and
  // passes, "AB" with length 2 fails, and "A" with length 0 is empty and fails. Blanks are not
  // trimmed.
  const CharParseCase kCases[] = {
      {"A", -1, true, 'A'},  {"AB", -1, false, 0}, {"", -1, false, 0}, {" A", -1, false, 0}, {"A ", -1, false, 0},
      {"\0", 1, true, '\0'}, {"AB", 1, true, 'A'}, {"AB", 2, false, 0}, {"A", 0, false, 0},
  };
  for (const CharParseCase& c : kCases) {
    SCOPED_TRACE(c.text);
    YAChar value = '?';
    YBoolean ok = Y_FALSE;
    Y_EXPECT_OK(YACharParseExCharsA(c.text, c.length, nullptr, Y_TRUE, &value, &ok));
    EXPECT_EQ(c.accepted, ok != 0);
    // A rejected text must leave the output alone, so the '?' set before the call has to survive.
    EXPECT_EQ(c.accepted ? c.value : '?', value);
    // Widens the text char by char, which is enough because the table holds only ASCII. A given
    // length is used as it stands, so the one-NUL case keeps its NUL; only -1 measures up to the
    // terminator.
    std::u16string wide(c.text, c.text + (c.length >= 0 ? c.length : std::char_traits<char>::length(c.text)));
    YWChar unit = u'?';
    // The wide parser runs without the try flag, so bad text comes back as an error code with a
    // message, and the result pointer may be null.
    YResult result = YWCharParseExCharsW(c.length == -1 ? wide.c_str() : wide.data(), c.length, nullptr, Y_FALSE,
                                         &unit, nullptr);
    if (c.accepted) {
      Y_EXPECT_OK(result);
      EXPECT_EQ(static_cast<YWChar>(c.value), unit);
    } else {
      EXPECT_EQ(Y_E_ARGUMENT_FORMAT, result);
      ExpectLastError(Y_E_ARGUMENT_FORMAT, u"String does not consist of a single character", nullptr);
      EXPECT_EQ(u'?', unit);
    }
  }
}

TEST(CharacterType, ParsingAcrossWidths) {
  YAChar value = 0;
  YBoolean ok = Y_FALSE;
  Y_EXPECT_OK(YACharParseExCharsW(u"\u00E9", -1, nullptr, Y_TRUE, &value, &ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ('\xE9', value);
  Y_EXPECT_OK(YACharParseExCharsW(u"\u20AC", 1, nullptr, Y_FALSE, &value, nullptr));
  EXPECT_EQ('\x80', value);
  // A character without a Windows-1252 form is bad text, quietly in the try form.
  value = '?';
  Y_EXPECT_OK(YACharParseExCharsW(u"\u4E00", -1, nullptr, Y_TRUE, &value, &ok));
  EXPECT_FALSE(ok);
  EXPECT_EQ('?', value);
  ExpectNoLastError();
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YACharParseExCharsW(u"\u4E00", -1, nullptr, Y_FALSE, &value, nullptr));
  ExpectLastError(Y_E_ARGUMENT_FORMAT, u"String does not consist of a single character", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YACharParseExCharsW(u"ab", -1, nullptr, Y_FALSE, &value, nullptr));
  ycore::ErrorClearLast();

  YWChar unit = 0;
  Y_EXPECT_OK(YWCharParseExCharsA("\x80", -1, nullptr, Y_TRUE, &unit, &ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(u'\u20AC', unit);
  // Byte 0x9D is unassigned in Windows-1252 and, like 0x81 in the other test, parses to the code
  // unit of the same number.
  Y_EXPECT_OK(YWCharParseExCharsA("\x9D", 1, nullptr, Y_FALSE, &unit, nullptr));
  EXPECT_EQ(u'\u009D', unit);
  // A surrogate pair is two units, not one character.
  Y_EXPECT_OK(YWCharParseExCharsW(u"\U0001F600", -1, nullptr, Y_TRUE, &unit, &ok));
  EXPECT_FALSE(ok);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YACharParseExCharsW(u"a", -1, nullptr, Y_FALSE, nullptr, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  // The result pointer is required once the try flag is set, since it is the only way to report
  // bad text there. The calls with Y_FALSE pass null for it.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YWCharParseExCharsA("a", -1, nullptr, Y_TRUE, &unit, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  // Of the negative lengths, -1 has a meaning; -5 is refused before the text is judged.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YWCharParseExCharsA("a", -5, nullptr, Y_FALSE, &unit, nullptr));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than minus one", u"valueLength");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YACharParseExCharsA(nullptr, 2, nullptr, Y_FALSE, &value, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"arValue is NULL", u"arValue");

  // The string forms choose by the value's form.
  HYString hValue = nullptr;
  // One wide string feeds both parsers: the narrow one has to convert U+00FC to byte 0xFC, while
  // the wide one takes the unit unchanged.
  Y_ASSERT_OK(YStringCreateW(u"\u00FC", -1, &hValue));
  Y_EXPECT_OK(YACharParse(hValue, nullptr, &value));
  EXPECT_EQ('\xFC', value);
  Y_EXPECT_OK(YWCharParse(hValue, nullptr, &unit));
  EXPECT_EQ(u'\u00FC', unit);
  YStringUnref(hValue);
}

TEST(CharacterType, RecordsAndSlots) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YACharTypeOf(&hType));
  EXPECT_EQ(std::u16string(u"YAChar"), ytest::Text(hType->name));
  EXPECT_EQ(ytcAChar, hType->typeCode);
  EXPECT_EQ(1u, hType->instanceSize);
  // The type handle is a counted reference, so it is released before hType is reused for the next
  // type.
  YObjectUnref(ycore::TypeAsObject(hType));
  Y_ASSERT_OK(YWCharTypeOf(&hType));
  EXPECT_EQ(std::u16string(u"YWChar"), ytest::Text(hType->name));
  EXPECT_EQ(ytcWChar, hType->typeCode);
  EXPECT_EQ(2u, hType->instanceSize);
  YObjectUnref(ycore::TypeAsObject(hType));

  const YAChar high = '\x80';
  const YAChar low = '\x7F';
  YInt32 order = 0;
  // The value slots report order with the sign reversed: 1 means the first value is smaller. As a
  // signed byte 0x80 is -128, below 127, hence 1.
  Y_EXPECT_OK(YACharCompareValues(&high, 1, &low, 1, &order));
  EXPECT_EQ(1, order);  // 0x80 is -128, the smaller
  const YWChar unitHigh = 0x80;
  const YWChar unitLow = 0x7F;
  // Wide units are unsigned, so the same bit patterns order the other way: 128 is above 127, and
  // the reversed sign gives -1.
  Y_EXPECT_OK(YWCharCompareValues(&unitHigh, 2, &unitLow, 2, &order));
  EXPECT_EQ(-1, order);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YWCharCompareValues(&unitHigh, 1, &unitLow, 2, &order));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"value1Size is invalid", u"value1Size");
  YInt32 hash = 0;
  // The hash is the value widened to 32 bits, with its sign for the narrow type (0x80 gives -128)
  // and without for the wide one (0xFFFF gives 65535).
  Y_EXPECT_OK(YACharGetValueHashCode(&high, 1, &hash));
  EXPECT_EQ(-128, hash);
  const YWChar unit = 0xFFFF;
  Y_EXPECT_OK(YWCharGetValueHashCode(&unit, 2, &hash));
  EXPECT_EQ(0xFFFF, hash);
  HYString hText = nullptr;
  Y_ASSERT_OK(YWCharValueToString(&unit, 2, nullptr, &hText));
  EXPECT_EQ(std::u16string(u"\uFFFF"), ytest::TextW(hText));
  YStringUnref(hText);
  HYString hValue = nullptr;
  Y_ASSERT_OK(YStringCreateA("q", -1, &hValue));
  YAChar parsed = 0;
  YBoolean ok = Y_FALSE;
  Y_EXPECT_OK(YACharParseValue(nullptr, hValue, nullptr, Y_TRUE, &parsed, 1, &ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ('q', parsed);
  // The size must match the type exactly. A wrong size is a caller error and is returned even in
  // the try form, although "q" itself would parse.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YACharParseValue(nullptr, hValue, nullptr, Y_TRUE, &parsed, 2, &ok));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize");
  YStringUnref(hValue);
}

}  // namespace
