// Tests of the configuration reader's grammar on real INI-style text:
// sections and their ends, pairs, comments, white space, brackets inside
// headers, UTF-8 that cannot complete, and the trimming helper.
#include "core/io/tests/io_test_support.h"
#include "core/io/tests/test_stream.h"
#include "core/trace/tests/trace_test_support.h"

#include "core/io.h"
#include "core/trace.h"
#include "testing/shared.h"

#include <string>
#include <vector>

namespace {

// The items a reader gives as "S(name)", "P(key|value)", "E(name)", "EOF",
// up to the end or up to a failure ("failed", the error left as the last one).
std::vector<std::string> ReadItems(HYConfigReader hReader) {
  std::vector<std::string> items;
  for (int guard = 0; guard < 100; ++guard) {
    YConfigReaderState state = ycrsNone;
    if (Y_FAILED(YConfigReaderRead(hReader, &state))) {
      items.push_back("failed");
      break;
    }
    HYString hSection = nullptr;
    YConfigReaderGetSection(hReader, &hSection);
    if (state == ycrsEndOfFile) {
      items.push_back(hSection == nullptr ? "EOF" : "EOF with section");
      YStringUnref(hSection);
      break;
    }
    if (state == ycrsSectionStart) items.push_back("S(" + ytest::Narrow(ytest::TextW(hSection)) + ")");
    if (state == ycrsSectionEnd) items.push_back("E(" + ytest::Narrow(ytest::TextW(hSection)) + ")");
    if (state == ycrsKeyValuePair) {
      HYString hKey = nullptr, hValue = nullptr;
      YConfigReaderGetKey(hReader, &hKey);
      YConfigReaderGetValue(hReader, &hValue);
      items.push_back("P(" + ytest::Narrow(ytest::TextW(hKey)) + "|" + ytest::Narrow(ytest::TextW(hValue)) + ")");
      YStringUnref(hKey);
      YStringUnref(hValue);
    }
    YStringUnref(hSection);
  }
  return items;
}

// The items of a text.
std::vector<std::string> Items(const char16_t* szText) {
  HYObject hTextReader = nullptr;
  if (Y_FAILED(YStringReaderCreateW(szText, -1, &hTextReader))) return {"reader failed"};
  HYConfigReader hReader = nullptr;
  if (Y_FAILED(ycore::ConfigReaderCreateFromTextReader(hTextReader, &hReader))) return {"create failed"};
  YObjectUnref(hTextReader);
  std::vector<std::string> items = ReadItems(hReader);
  YObjectUnref(reinterpret_cast<HYObject>(hReader));
  return items;
}

using Items_ = std::vector<std::string>;

TEST(ConfigReader, GrammarOnRealText) {
  struct Case {
    const char16_t* text;
    Items_ items;
  };
  const Case cases[] = {
      {u"", {"EOF"}},                                                                // empty text
      {u"[A]\r\nkey=value\r\n[B]\r\n", {"S(A)", "P(key|value)", "E(A)", "S(B)", "E(B)", "EOF"}},
      {u"[A]\n[B]", {"S(A)", "E(A)", "S(B)", "E(B)", "EOF"}},                       // two headers in a row
      {u"a=1\nb = 2 \n", {"P(a|1)", "P(b|2)", "EOF"}},                               // pairs without a section
      {u"  \t \n# note\n; note\n\n[ Sec tion ]  \n", {"S(Sec tion)", "E(Sec tion)", "EOF"}},
      {u"[S]\n Key One = a b ; note\nk=#x\n", {"S(S)", "P(Key One|a b)", "P(k|)", "E(S)", "EOF"}},
      {u"[a=b]\n", {"P([a|b])", "EOF"}},                                              // "=" before brackets
      {u"[a] [b]\n[x]tail\n", {"S(a] [b)", "E(a] [b)", "S(x)", "E(x)", "EOF"}},     // the last "]" counts
      {u"[open\n]x[\nnot a pair\n", {"EOF"}},                                          // no header at all
      {u"[]\n=v\n", {"S()", "P(|v)", "E()", "EOF"}},                                  // empty name and key
      {u"[S];[T]\n#[U]\n", {"S(S)", "E(S)", "EOF"}},                                  // comments end headers
      {u"[S]\r\nx=1\r\ny=2", {"S(S)", "P(x|1)", "P(y|2)", "E(S)", "EOF"}},           // no final line end
  };
  for (const Case& c : cases) EXPECT_EQ(c.items, Items(c.text)) << ytest::Narrow(c.text);
}

TEST(ConfigReader, StreamTextIsUtf8AfterAByteOrderMark) {
  const char* szText = "\xEF\xBB\xBF[Caf\xC3\xA9]\r\nk = v\r\n";
  ytest::TestStream stream(std::vector<YUInt8>(szText, szText + std::char_traits<char>::length(szText)));
  HYConfigReader hReader = nullptr;
  Y_ASSERT_OK(YConfigReaderCreate(stream.get(), &hReader));
  YConfigReaderState state = ycrsNone;
  Y_ASSERT_OK(YConfigReaderRead(hReader, &state));
  EXPECT_EQ(ycrsSectionStart, state);
  HYString hSection = nullptr;
  YConfigReaderGetSection(hReader, &hSection);
  EXPECT_EQ(u"Caf\u00E9", ytest::TakeTextOrNullW(hSection));
  Y_ASSERT_OK(YConfigReaderRead(hReader, &state));
  EXPECT_EQ(ycrsKeyValuePair, state);
  YObjectUnref(reinterpret_cast<HYObject>(hReader));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YConfigReaderCreate(nullptr, &hReader));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hStream is NULL", u"hStream");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YConfigReaderCreate(stream.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phConfigReader is NULL", u"phConfigReader");
}

// A UTF-8 sequence that can never complete is the read's error, also in the
// last line; the items before its line come first when the stream delivers
// one byte per read (the reader decodes what it has), none when it delivers
// everything at once.
TEST(ConfigReader, SequencesThatCannotCompleteAreErrors) {
  const struct {
    std::string text;
    YSizeType perRead;
    Items_ items;
  } cases[] = {
      {"[s]\nk=ab\xE0" "c", 0, {"failed"}},                                          // letter after E0
      {"[s]\nk=ab\xE0" "c", 1, {"S(s)", "failed"}},                                  // one byte per read
      {"[s]\nk=v\n[t]\nx=\xF4\x90", 1, {"S(s)", "P(k|v)", "E(s)", "S(t)", "failed"}},  // above U+10FFFF
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text.size() << " bytes, per read " << c.perRead);
    ytest::TestStream stream(std::vector<YUInt8>(c.text.begin(), c.text.end()));
    stream.State().maxPerRead = c.perRead;
    HYConfigReader hReader = nullptr;
    Y_ASSERT_OK(YConfigReaderCreate(stream.get(), &hReader));
    EXPECT_EQ(c.items, ReadItems(hReader));
    ytest::ExpectLastError(Y_E_ARGUMENT_FORMAT, nullptr, nullptr);
    YObjectUnref(reinterpret_cast<HYObject>(hReader));
  }
}

TEST(ConfigReader, EndOfFileRepeats) {
  HYObject hTextReader = nullptr;
  Y_ASSERT_OK(YStringReaderCreateW(u"[A]", -1, &hTextReader));
  HYConfigReader hReader = nullptr;
  Y_ASSERT_OK(ycore::ConfigReaderCreateFromTextReader(hTextReader, &hReader));
  YObjectUnref(hTextReader);
  YConfigReaderState state = ycrsNone;
  const YConfigReaderState expected[] = {ycrsSectionStart, ycrsSectionEnd, ycrsEndOfFile, ycrsEndOfFile};
  for (YConfigReaderState e : expected) {
    Y_ASSERT_OK(YConfigReaderRead(hReader, &state));
    EXPECT_EQ(e, state);
  }
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YConfigReaderRead(hReader, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pState is NULL", u"pState");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YConfigReaderRead(nullptr, &state));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hReader is NULL", u"hReader");
  EXPECT_EQ(ycrsNone, state);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YConfigReaderGetKey(hReader, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  YObjectUnref(reinterpret_cast<HYObject>(hReader));
}

TEST(ConfigReader, TrimChecksAndResults) {
  const YWChar* sz = nullptr;
  const YWChar line[] = u"  ab c \t";
  EXPECT_EQ(4, YConfigReaderTrim(line, 0, 8, &sz));
  EXPECT_EQ(line + 2, sz);
  EXPECT_EQ(0, YConfigReaderTrim(line, 0, 2, &sz));
  EXPECT_EQ(0, YConfigReaderTrim(line, 3, 3, &sz));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YConfigReaderTrim(nullptr, 0, 0, &sz));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"szLine is NULL", u"szLine");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YConfigReaderTrim(line, -1, 0, &sz));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex is less than zero", u"startIndex");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YConfigReaderTrim(line, 0, -1, &sz));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"endIndex is less than zero", u"endIndex");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YConfigReaderTrim(line, 3, 2, &sz));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, nullptr, nullptr);
  EXPECT_EQ(nullptr, sz);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YConfigReaderTrim(line, 0, 1, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pszValue is NULL", u"pszValue");
}

}  // namespace
