// Tests of the string reader: characters, peeks, blocks, lines and the rest
// of the text over a YString and over char and wide arrays, the choice and
// fixing of the mode, the creation checks, and the argument checks of its
// slots.
#include "core/io/tests/io_test_support.h"
#include "testing/shared.h"

#include <vector>

namespace {

using ytest::ExpectLastError;

// A reader over a new wide string of the text.
HYObject ReaderOver(const std::u16string& text) {
  // The caller owns only the returned reader and must release it with YObjectUnref. The string is
  // dropped here straight after creation, so each test built on this helper also shows that the
  // reader goes on working without the caller's reference.
  HYString hText = nullptr;
  Y_EXPECT_OK(YStringCreateW(text.data(), static_cast<YInt32>(text.size()), &hText));
  HYObject hReader = nullptr;
  Y_EXPECT_OK(YStringReaderCreate(hText, &hReader));
  YStringUnref(hText);
  return hReader;
}

// Collects lines until the reader signals the end, which it does by succeeding with a NULL string.
// An empty line is a non-NULL empty string, so the loop does not mistake it for the end.
std::vector<std::u16string> Lines(HYObject hReader) {
  std::vector<std::u16string> lines;
  // The bound keeps a reader that never signals the end from hanging the test; the longest table
  // entry below has three lines.
  for (int i = 0; i < 100; ++i) {
    HYString hLine = nullptr;
    Y_EXPECT_OK(YTextReaderReadLine(hReader, &hLine));
    if (hLine == nullptr) break;
    lines.push_back(ytest::TakeTextOrNullW(hLine));
  }
  return lines;
}

TEST(StringReaderTest, CharactersAndPeeks) {
  HYObject hReader = ReaderOver(u"ab");
  // Each character is peeked twice before it is read: the second peek must give the same value,
  // which shows that a peek does not advance the position.
  for (YWChar expected : {u'a', u'b'}) {
    YInt32 value = 0;
    Y_ASSERT_OK(YTextReaderPeekCharW(hReader, &value));
    EXPECT_EQ(expected, value);
    Y_ASSERT_OK(YTextReaderPeekCharW(hReader, &value));
    EXPECT_EQ(expected, value);
    Y_ASSERT_OK(YTextReaderReadCharW(hReader, &value));
    EXPECT_EQ(expected, value);
  }
  // Past the end both calls succeed and give -1, and the second round shows that this state is
  // stable. No character can be confused with -1, because units widen to values from 0 to 65535.
  for (int i = 0; i < 2; ++i) {
    YInt32 value = 0;
    Y_EXPECT_OK(YTextReaderReadCharW(hReader, &value));
    EXPECT_EQ(-1, value);
    Y_EXPECT_OK(YTextReaderPeekCharW(hReader, &value));
    EXPECT_EQ(-1, value);
  }
  YObjectUnref(hReader);
}

TEST(StringReaderTest, CharsWidenWithoutSign) {
  // With a signed char type '\xFF' is -1, the same value as the end mark. Expecting 255, and 128
  // for '\x80', proves that chars are widened as unsigned. The array has no terminator, so its
  // length is passed explicitly.
  const YAChar text[] = {'\x80', '\xFE', '\xFF', 'a'};
  HYObject hReader = nullptr;
  Y_ASSERT_OK(YStringReaderCreateA(text, 4, &hReader));
  for (YInt32 expected : {128, 254, 255, 97, -1}) {
    YInt32 value = 0;
    Y_ASSERT_OK(YTextReaderReadCharA(hReader, &value));
    EXPECT_EQ(expected, value);
  }
  YObjectUnref(hReader);
  // The wide counterpart: 0xFFFF taken as a signed 16-bit value would be -1 and look like the end
  // of the text.
  const YWChar units[] = {0xFFFF, 0x8000};
  Y_ASSERT_OK(YStringReaderCreateW(units, 2, &hReader));
  for (YInt32 expected : {65535, 32768, -1}) {
    YInt32 value = 0;
    Y_ASSERT_OK(YTextReaderReadCharW(hReader, &value));
    EXPECT_EQ(expected, value);
  }
  YObjectUnref(hReader);
}

TEST(StringReaderTest, Lines) {
  // A lone \r, a lone \n and the pair \r\n each end one line. In "a\n\rb" the \n ends "a", the \r
  // then ends an empty line, and "b" follows. In "\r\r\n" the first \r stands alone and the rest
  // is one pair, which gives two empty lines. A terminator at the very end adds no further line,
  // so "a\r" is one line and an empty text has none.
  const struct {
    const char16_t* text;
    std::vector<std::u16string> lines;
  } cases[] = {
      {u"a\r\nb", {u"a", u"b"}},
      {u"a\n\rb", {u"a", u"", u"b"}},
      {u"a\n\r", {u"a", u""}},
      {u"a\r", {u"a"}},
      {u"\n\n", {u"", u""}},
      {u"\r\r\n", {u"", u""}},
      {u"", {}},
      {u"no terminator", {u"no terminator"}},
      {u"x\r\n\r\ny\n", {u"x", u"", u"y"}},
  };
  for (const auto& c : cases) {
    HYObject hReader = ReaderOver(c.text);
    EXPECT_EQ(c.lines, Lines(hReader)) << ytest::Narrow(c.text);
    // The reader's handle serves only as a non-NULL marker, so the NULL found afterwards must have
    // been written by the call.
    HYString hLine = reinterpret_cast<HYString>(hReader);
    Y_EXPECT_OK(YTextReaderReadLine(hReader, &hLine));
    EXPECT_EQ(nullptr, hLine);
    YObjectUnref(hReader);
    // The same lines from a char array.
    std::string narrow = ytest::Narrow(c.text);
    // A length of -1 means the text runs to its terminator, which works here because no case
    // contains a NUL.
    Y_ASSERT_OK(YStringReaderCreateA(narrow.c_str(), -1, &hReader));
    EXPECT_EQ(c.lines, Lines(hReader)) << narrow;
    YObjectUnref(hReader);
  }
}

TEST(StringReaderTest, RestOfTheText) {
  HYObject hReader = ReaderOver(u"head\nbody");
  HYString hRest = nullptr;
  HYString hLine = nullptr;
  Y_ASSERT_OK(YTextReaderReadLine(hReader, &hLine));
  EXPECT_EQ(u"head", ytest::TakeTextOrNullW(hLine));
  Y_ASSERT_OK(YTextReaderReadToEnd(hReader, &hRest));
  EXPECT_EQ(u"body", ytest::TakeTextOrNullW(hRest));
  // At the end ReadToEnd gives an empty string and not NULL, unlike ReadLine, which marks the end
  // with NULL.
  Y_ASSERT_OK(YTextReaderReadToEnd(hReader, &hRest));
  ASSERT_NE(nullptr, hRest);
  EXPECT_EQ(u"", ytest::TakeTextOrNullW(hRest));
  YObjectUnref(hReader);

  // Here nothing has been consumed beforehand, so the rest is the complete text.
  hReader = ReaderOver(u"whole");
  Y_ASSERT_OK(YTextReaderReadToEnd(hReader, &hRest));
  EXPECT_EQ(u"whole", ytest::TakeTextOrNullW(hRest));
  YObjectUnref(hReader);
}

TEST(StringReaderTest, Blocks) {
  HYObject hReader = nullptr;
  Y_ASSERT_OK(YStringReaderCreateW(u"abcde", -1, &hReader));
  YWChar units[8] = {};
  YInt32 read = -1;
  // The five characters come out as 2, then 3, then 0. A request for more than is left is a short
  // read that succeeds, and a count of 0 marks the end. Each block is stored from the start of the
  // buffer.
  Y_ASSERT_OK(YTextReaderReadCharsW(hReader, units, 2, &read));
  EXPECT_EQ(2, read);
  EXPECT_EQ(u"ab", std::u16string(units, 2));
  Y_ASSERT_OK(YTextReaderReadCharsW(hReader, units, 8, &read));
  EXPECT_EQ(3, read);
  EXPECT_EQ(u"cde", std::u16string(units, 3));
  Y_ASSERT_OK(YTextReaderReadCharsW(hReader, units, 8, &read));
  EXPECT_EQ(0, read);
  YObjectUnref(hReader);
}

TEST(StringReaderTest, ArrayLengths) {
  // The embedded NUL tells the two length rules apart: with -1 the text ends before it and is "a",
  // while an explicit 3 makes it an ordinary character of "a\0b".
  const YAChar text[] = {'a', '\0', 'b', '\0'};
  HYObject hReader = nullptr;
  HYString hRest = nullptr;
  Y_ASSERT_OK(YStringReaderCreateA(text, -1, &hReader));
  Y_ASSERT_OK(YTextReaderReadToEnd(hReader, &hRest));
  EXPECT_EQ(u"a", ytest::TakeTextOrNullW(hRest));
  YObjectUnref(hReader);
  Y_ASSERT_OK(YStringReaderCreateA(text, 3, &hReader));
  YAChar chars[4] = {};
  YInt32 read = 0;
  // Four chars are requested but the reader was given three, so the array's last NUL is not part
  // of the text.
  Y_ASSERT_OK(YTextReaderReadCharsA(hReader, chars, 4, &read));
  EXPECT_EQ(3, read);
  // Both strings are built with an explicit length, because construction from a bare pointer would
  // stop at the NUL and compare only "a".
  EXPECT_EQ(std::string("a\0b", 3), std::string(chars, 3));
  YObjectUnref(hReader);

  // A NULL array is an empty text when the length is -1 or 0. With a positive length it is an
  // argument error, as ArgumentChecks shows with 5.
  for (YInt32 length : {-1, 0}) {
    Y_ASSERT_OK(YStringReaderCreateA(nullptr, length, &hReader));
    YInt32 value = 0;
    Y_EXPECT_OK(YTextReaderReadCharA(hReader, &value));
    EXPECT_EQ(-1, value);
    HYString hLine = nullptr;
    Y_EXPECT_OK(YTextReaderReadLine(hReader, &hLine));
    EXPECT_EQ(nullptr, hLine);
    Y_ASSERT_OK(YTextReaderReadToEnd(hReader, &hRest));
    EXPECT_EQ(u"", ytest::TakeTextOrNullW(hRest));
    YObjectUnref(hReader);
    Y_ASSERT_OK(YStringReaderCreateW(nullptr, length, &hReader));
    YObjectUnref(hReader);
  }
}

TEST(StringReaderTest, Modes) {
  // A wide array starts in wide mode.
  HYObject hReader = nullptr;
  Y_ASSERT_OK(YStringReaderCreateW(u"w", -1, &hReader));
  YInt32 value = 0;
  // An array reader has its mode from creation, so even the very first read in the other form is
  // refused.
  EXPECT_EQ(Y_E_INVALID_OPERATION, YTextReaderReadCharA(hReader, &value));
  ExpectLastError(Y_E_INVALID_OPERATION, u"Reading has already started in wide char format", nullptr);
  YObjectUnref(hReader);
  // A char array starts in char mode, and lines are read in it.
  Y_ASSERT_OK(YStringReaderCreateA("c\nd", -1, &hReader));
  // A peek is bound by the mode just as a read is, although it consumes nothing.
  EXPECT_EQ(Y_E_INVALID_OPERATION, YTextReaderPeekCharW(hReader, &value));
  ExpectLastError(Y_E_INVALID_OPERATION, u"Reading has already started in ansi char format", nullptr);
  HYString hLine = nullptr;
  Y_ASSERT_OK(YTextReaderReadLine(hReader, &hLine));
  // Comparing the text alone would not show in which form the line was built; the char buffer on
  // the returned string does.
  EXPECT_TRUE(YStringHasBufferA(hLine));
  EXPECT_EQ(u"c", ytest::TakeTextOrNullW(hLine));
  YObjectUnref(hReader);

  // Over a string: the first line read fixes wide mode.
  hReader = ReaderOver(u"l1\nl2");
  // A reader over a string starts without a fixed mode. ReadLine has no char or wide variant to
  // choose by, so it settles the mode itself, and the char read after it fails.
  Y_ASSERT_OK(YTextReaderReadLine(hReader, &hLine));
  EXPECT_EQ(u"l1", ytest::TakeTextOrNullW(hLine));
  EXPECT_EQ(Y_E_INVALID_OPERATION, YTextReaderReadCharA(hReader, &value));
  ycore::ErrorClearLast();
  YObjectUnref(hReader);

  // Over a string with a char form only: the first char read loads it and
  // later lines are char lines; a wide read is refused.
  HYString hChars = nullptr;
  // The hex escape ends before the x, which is not a hex digit, so the text is byte 0xE9, "x", a
  // line end and "y".
  Y_ASSERT_OK(YStringCreateA("\xe9x\r\ny", -1, &hChars));
  Y_ASSERT_OK(YStringReaderCreate(hChars, &hReader));
  // The string is released before the first read, so the reader must itself hold whatever it loads
  // later.
  YStringUnref(hChars);
  Y_ASSERT_OK(YTextReaderReadCharA(hReader, &value));
  EXPECT_EQ(0xE9, value);
  Y_ASSERT_OK(YTextReaderReadLine(hReader, &hLine));
  EXPECT_EQ(u"x", ytest::TakeTextOrNullW(hLine));
  YAChar chars[2];
  // The cast only satisfies the signature. The two chars have room for the single wide unit
  // requested, and the call is refused anyway.
  EXPECT_EQ(Y_E_INVALID_OPERATION, YTextReaderReadCharsW(hReader, reinterpret_cast<YWChar*>(chars), 1, &value));
  ycore::ErrorClearLast();
  // Getting "y" shows that the refused wide read consumed nothing. Of the two chars requested only
  // one is left, so the count is 1.
  Y_ASSERT_OK(YTextReaderReadCharsA(hReader, chars, 2, &value));
  EXPECT_EQ(1, value);
  EXPECT_EQ('y', chars[0]);
  YObjectUnref(hReader);

  // The same string read wide gives its UTF-16 form.
  Y_ASSERT_OK(YStringCreateA("\xe9", -1, &hChars));
  Y_ASSERT_OK(YStringReaderCreate(hChars, &hReader));
  YStringUnref(hChars);
  // The expected value relies on the char encoding mapping byte 0xE9 to U+00E9, as Latin-1 does.
  Y_ASSERT_OK(YTextReaderReadCharW(hReader, &value));
  EXPECT_EQ(0xE9, value);
  YObjectUnref(hReader);
}

// A string in a caller's header is copied: the reader does not depend on it.
TEST(StringReaderTest, CopiesAStringInAHeader) {
  YWChar buffer[] = u"kept";
  YStringHeader header;
  HYString hWrapped = nullptr;
  Y_ASSERT_OK(YStringCreateInHeaderW(buffer, -1, &header, &hWrapped));
  HYObject hReader = nullptr;
  Y_ASSERT_OK(YStringReaderCreate(hWrapped, &hReader));
  YStringUnref(hWrapped);
  // Changes the caller's memory after the reader was created. A reader still pointing into the
  // buffer would return "Xept".
  buffer[0] = u'X';
  HYString hRest = nullptr;
  Y_ASSERT_OK(YTextReaderReadToEnd(hReader, &hRest));
  EXPECT_EQ(u"kept", ytest::TakeTextOrNullW(hRest));
  YObjectUnref(hReader);
}

TEST(StringReaderTest, ArgumentChecks) {
  HYObject hReader = nullptr;
  Y_ASSERT_OK(YStringReaderCreateW(u"abc", -1, &hReader));
  HYType hType = nullptr;
  Y_ASSERT_OK(YStringReaderTypeOf(&hType));
  // The type handle is viewed as its record so that the slots can be called directly, which
  // exercises their own checks and not those of the public functions.
  auto* pRecord = reinterpret_cast<YTextReaderTypeRecord*>(hType);
  HYObject hOut = hReader;
  YInt32 value = 0;
  YWChar units[2];
  // Each case names the expected code, message and parameter. The calls capture the locals by
  // reference, so they see the value hOut has when the loop runs them.
  struct Case {
    const char* what;
    std::function<YResult()> call;
    YResult code;
    const char16_t* message;
    const char16_t* paramName;
  } cases[] = {
      {"Create hValue", [&] { return YStringReaderCreate(nullptr, &hOut); }, Y_E_ARGUMENT_NULL, u"hValue is NULL",
       u"hValue"},
      {"Create phReader",
       [&] {
         // A valid string is needed here, so that the NULL phReader is the only thing left to
         // complain about.
         ytest::Str text(u"t");
         return YStringReaderCreate(text.h, nullptr);
       },
       Y_E_ARGUMENT_NULL, u"phReader is NULL", u"phReader"},
      {"CreateA below -1", [&] { return YStringReaderCreateA("a", -2, &hOut); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"valueLength is less than minus one", u"valueLength"},
      {"CreateA NULL array", [&] { return YStringReaderCreateA(nullptr, 5, &hOut); }, Y_E_ARGUMENT_NULL,
       u"arValue is NULL", u"arValue"},
      {"CreateW phReader", [&] { return YStringReaderCreateW(u"a", -1, nullptr); }, Y_E_ARGUMENT_NULL,
       u"phReader is NULL", u"phReader"},
      {"slot hReader", [&] { return pRecord->ReadCharW(nullptr, &value); }, Y_E_ARGUMENT_NULL, u"hReader is NULL",
       u"hReader"},
      {"slot pValue", [&] { return pRecord->PeekCharW(hReader, nullptr); }, Y_E_ARGUMENT_NULL, u"pValue is NULL",
       u"pValue"},
      {"slot count", [&] { return pRecord->ReadCharsW(hReader, units, -1, &value); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"count is less than zero", u"count"},
      {"slot arBuffer", [&] { return pRecord->ReadCharsW(hReader, nullptr, 1, &value); }, Y_E_ARGUMENT_NULL,
       u"arBuffer is NULL", u"arBuffer"},
      {"slot pCharsRead", [&] { return pRecord->ReadCharsW(hReader, units, 1, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pCharsRead is NULL", u"pCharsRead"},
      {"slot phValue", [&] { return pRecord->ReadToEnd(hReader, nullptr); }, Y_E_ARGUMENT_NULL, u"phValue is NULL",
       u"phValue"},
  };
  for (const Case& c : cases) {
    // Set anew for each case because a failing create may have changed it. The reader itself stays
    // reachable through hReader for the later calls and the release.
    hOut = hReader;
    EXPECT_EQ(c.code, c.call()) << c.what;
    ExpectLastError(c.code, c.message, c.paramName);
  }
  // The slot accepts a NULL buffer with a count of 0; nothing was consumed.
  Y_EXPECT_OK(pRecord->ReadCharsW(hReader, nullptr, 0, &value));
  EXPECT_EQ(0, value);
  // The first character is still next, so none of the failed slot calls above moved the position
  // either.
  Y_EXPECT_OK(YTextReaderReadCharW(hReader, &value));
  EXPECT_EQ(u'a', value);
  YObjectUnref(ycore::TypeAsObject(hType));
  YObjectUnref(hReader);
}

}  // namespace
