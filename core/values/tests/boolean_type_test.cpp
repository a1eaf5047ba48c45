// Tests of YBoolean: the words of the default and of custom formats in both
// widths, measuring and short buffers, the shared "True" and "False", the
// parsers with trimming, case folding and the try form, and the type's record
// and value slots.
#include "core/values.h"

#include "core/runtime/tests/test_support.h"
#include "core/types/types_private.h"
#include "core/values/values_private.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// One row drives the buffer and string-handle forms in both widths, so a new row has to hold for
// the char and the wide path alike.
struct FormatCase {
  YBoolean value;
  const char* format;  // NULL: the default words
  // Its size is also the expected return value, so lengths are counted without a terminator:
  // "True" gives 4.
  const char* text;
};

TEST(BooleanType, Formatting) {
  // The format splits at its first slash, so "On/Off/Auto" with 0 gives "Off/Auto". An empty side
  // yields empty text, as "/No" does with 1. Without a slash the format replaces just the true
  // word, so "Yes" with 0 falls back to "False". A nonzero value such as -7 counts as true.
  const FormatCase kCases[] = {
      {1, nullptr, "True"},       {0, nullptr, "False"},      {-7, nullptr, "True"},       {1, "", "True"},
      {1, "Yes/No", "Yes"},       {0, "Yes/No", "No"},        {0, "On/Off/Auto", "Off/Auto"},
      {1, "/No", ""},             {0, "Yes/", ""},            {1, "Yes", "Yes"},           {0, "Yes", "False"},
  };
  for (const FormatCase& c : kCases) {
    SCOPED_TRACE(c.format == nullptr ? "(null)" : c.format);
    const std::string text = c.text;
    std::u16string wideFormat;
    // Copying char by char is a valid widening because the formats in the table are plain ASCII.
    if (c.format != nullptr) wideFormat.assign(c.format, c.format + std::char_traits<char>::length(c.format));
    // NULL stays NULL instead of becoming an empty string, so the wide form meets both the missing
    // and the empty format.
    const YWChar* szWideFormat = c.format == nullptr ? nullptr : wideFormat.c_str();
    // A NULL buffer of length 0 asks for the length alone and is not an error.
    EXPECT_EQ(static_cast<YResult>(text.size()), YBooleanToStringExA(c.value, c.format, nullptr, 0, nullptr));
    // Sixteen units hold the longest text, "Off/Auto" with 8 characters, and its terminator.
    YAChar bufferA[16] = {};
    YWChar bufferW[16] = {};
    EXPECT_EQ(static_cast<YResult>(text.size()), YBooleanToStringExA(c.value, c.format, bufferA, 16, nullptr));
    EXPECT_EQ(text, std::string(bufferA));
    EXPECT_EQ(static_cast<YResult>(text.size()), YBooleanToStringExW(c.value, szWideFormat, bufferW, 16, nullptr));
    EXPECT_EQ(std::u16string(text.begin(), text.end()), std::u16string(bufferW));
    // The handle is reused below, so the first string has to be released before the second call
    // overwrites it.
    HYString hText = nullptr;
    Y_ASSERT_OK(YBooleanToStringA(c.value, c.format, &hText));
    EXPECT_EQ(text, ytest::TextA(hText));
    YStringUnref(hText);
    Y_ASSERT_OK(YBooleanToStringW(c.value, szWideFormat, &hText));
    EXPECT_EQ(text, ytest::TextA(hText));
    YStringUnref(hText);
    EXPECT_EQ(static_cast<YResult>(text.size()), YBooleanToCharsA(c.value, c.format, bufferA, 16));
  }
  ExpectNoLastError();
}

TEST(BooleanType, ShortBufferAndSharedWords) {
  YAChar buffer[3];
  // "False" has 5 characters and cannot fit in 3. The call refuses instead of cutting the word
  // short.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YBooleanToStringExA(0, nullptr, buffer, 3, nullptr));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueLength is insufficient", u"valueLength");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YBooleanToStringExW(1, u"Yes/No", reinterpret_cast<YWChar*>(buffer), 1, nullptr));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueLength is insufficient", u"valueLength");
  // The same value and format that failed above can still be measured, since a NULL buffer of
  // length 0 skips the size check.
  EXPECT_EQ(5, YBooleanToStringExA(0, nullptr, nullptr, 0, nullptr));
  // Repeated calls share the cached string.
  HYString hFirst = nullptr;
  HYString hSecond = nullptr;
  HYString hCached = nullptr;
  Y_ASSERT_OK(YBooleanToString(1, nullptr, &hFirst));
  Y_ASSERT_OK(YBooleanToStringW(1, u"", &hSecond));
  Y_ASSERT_OK(ycore::PrimitiveTextGet(ycore::PrimitiveText::True, &hCached));
  // Handles are compared, not texts: two equal but separate strings would fail here. A missing and
  // an empty format must both lead to the cached word.
  EXPECT_EQ(hCached, hFirst);
  EXPECT_EQ(hFirst, hSecond);
  YStringUnref(hFirst);
  YStringUnref(hSecond);
  // A YString format picks the core by its form.
  HYString hFormat = nullptr;
  Y_ASSERT_OK(YStringCreateW(u"ja/nein", -1, &hFormat));
  // The value 0 takes the part after the slash, "nein".
  Y_ASSERT_OK(YBooleanToString(0, hFormat, &hFirst));
  EXPECT_EQ("nein", ytest::TextA(hFirst));
  YStringUnref(hFirst);
  YStringUnref(hFormat);
}

struct ParseCase {
  const char* text;
  // -1 reads up to the terminator; other lengths count characters, so "Truex" with 4 is read as
  // "True".
  YInt32 length;
  const char* format;
  bool recognised;
  // Checked for recognised rows alone; the others expect the caller's value to stay as it was.
  YBoolean value;
};

TEST(BooleanType, Parsing) {
  // White space is trimmed at both ends but not inside, so "Tr ue" is refused. Custom words
  // replace the default ones: "True" is unknown to "Yes/No". With "/No" the true word is empty, so
  // "" and two blanks both parse as 1, while the default words refuse "". A format without a slash
  // keeps "False" as its false word.
  const ParseCase kCases[] = {
      {" true ", -1, nullptr, true, 1},   {"FALSE", -1, nullptr, true, 0},     {"\t\nTrUe\r", -1, "", true, 1},
      {"yes", -1, "Yes/No", true, 1},     {"NO", -1, "Yes/No", true, 0},       {"yes", -1, nullptr, false, 0},
      {"True", -1, "Yes/No", false, 0},   {"", -1, "/No", true, 1},            {"  ", 2, "/No", true, 1},
      {"Off/Auto", -1, "On/Off/Auto", true, 0}, {"Truex", 4, nullptr, true, 1}, {"", 0, nullptr, false, 0},
      {"false", -1, "Yes", true, 0},      {"Tr ue", -1, nullptr, false, 0},
  };
  for (const ParseCase& c : kCases) {
    SCOPED_TRACE(c.text);
    // 42 is neither parse result, so it shows whether a refusal left the output alone.
    YBoolean value = 42;
    // Starting at true means a refusal has to write false, not merely leave the flag untouched.
    YBoolean ok = Y_TRUE;
    // In the try form an unrecognised text is still a success; the flag alone tells the two
    // outcomes apart.
    Y_EXPECT_OK(YBooleanParseExCharsA(c.text, c.length, c.format, Y_TRUE, &value, &ok));
    EXPECT_EQ(c.recognised, ok != 0);
    EXPECT_EQ(c.recognised ? c.value : 42, value);
    std::u16string wide(c.text, c.text + std::char_traits<char>::length(c.text));
    std::u16string wideFormat;
    if (c.format != nullptr) wideFormat.assign(c.format, c.format + std::char_traits<char>::length(c.format));
    value = 42;
    // The wide run takes the form without try, where pResult may be NULL and a refusal becomes an
    // error code.
    YResult result = YBooleanParseExCharsW(wide.c_str(), c.length, c.format == nullptr ? nullptr : wideFormat.c_str(),
                                           Y_FALSE, &value, nullptr);
    if (c.recognised) {
      Y_EXPECT_OK(result);
      EXPECT_EQ(c.value, value);
    } else {
      EXPECT_EQ(Y_E_ARGUMENT_FORMAT, result);
      ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Boolean value not recognized in the string", nullptr);
      EXPECT_EQ(42, value);
    }
  }
  // The last row is a refusal, so this holds only if ExpectLastError also takes the recorded error
  // away.
  ExpectNoLastError();
}

TEST(BooleanType, ParseArgumentChecks) {
  YBoolean value = 0;
  YBoolean ok = 0;
  // -1 is the lowest length accepted, so -2 is the first value out of range.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YBooleanParseExCharsA("x", -2, nullptr, Y_FALSE, &value, nullptr));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than minus one", u"valueLength");
  // A NULL text with a positive length is refused, unlike NULL with -1 further down.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBooleanParseExCharsA(nullptr, 3, nullptr, Y_FALSE, &value, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"arValue is NULL", u"arValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBooleanParseExCharsW(u"True", -1, nullptr, Y_FALSE, nullptr, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  // pResult is required once the try form is asked for; the Parsing test passes NULL there without
  // it.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBooleanParseExCharsW(u"True", -1, nullptr, Y_TRUE, &value, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  // A NULL text is the empty text.
  Y_EXPECT_OK(YBooleanParseExCharsA(nullptr, -1, nullptr, Y_TRUE, &value, &ok));
  EXPECT_FALSE(ok);
  // The method set over strings.
  HYString hValue = nullptr;
  Y_ASSERT_OK(YStringCreateW(u" FaLsE", -1, &hValue));
  // Set to the opposite of the expected result, so a call that writes nothing would be noticed.
  value = 1;
  Y_EXPECT_OK(YBooleanParse(hValue, nullptr, &value));
  EXPECT_EQ(0, value);
  value = 1;
  Y_EXPECT_OK(YBooleanTryParseA(hValue, nullptr, &value, &ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(0, value);
  YStringUnref(hValue);
}

TEST(BooleanType, RecordAndSlots) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YBooleanTypeOf(&hType));
  // The record's fields are read before the reference is given back below.
  EXPECT_EQ(std::u16string(u"YBoolean"), ytest::Text(hType->name));
  EXPECT_EQ(ytcBoolean, hType->typeCode);
  EXPECT_EQ(4u, hType->instanceSize);
  EXPECT_EQ(YBooleanCompareValues, hType->CompareValues);
  EXPECT_EQ(YBooleanParseValue, hType->ParseValue);
  YObjectUnref(ycore::TypeAsObject(hType));
  const YBoolean minus = -1;
  const YBoolean one = 1;
  YInt32 order = 0;
  // A result of 1 shows that -1 and 1 are not folded to the same truth value first, since they
  // would then compare as equal.
  Y_EXPECT_OK(YBooleanCompareValues(&minus, 4, &one, 4, &order));
  EXPECT_EQ(1, order);
  YInt32 hash = 0;
  Y_EXPECT_OK(YBooleanGetValueHashCode(&minus, 4, &hash));
  // The hash is the stored number itself, so two true values such as -1 and 1 can hash
  // differently.
  EXPECT_EQ(-1, hash);
  HYString hText = nullptr;
  Y_ASSERT_OK(YBooleanValueToString(&one, 4, nullptr, &hText));
  EXPECT_EQ("True", ytest::TextA(hText));
  YStringUnref(hText);
  // The slot wants the full 4 bytes of a YBoolean, so a size of 1 is refused.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YBooleanValueToString(&one, 1, nullptr, &hText));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize");
}

}  // namespace
