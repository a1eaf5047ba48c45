// Tests of the stream reader: byte-order marks dropped and detected (also
// from a stream that delivers one byte per read), characters split between
// reads, the line rules across buffer loads, the rest of the text, modes,
// the end of the stream, errors of the stream and of decoding (UTF-8 that
// cannot complete fails at once), the creation and slot checks, and the null
// stream reader.
#include "core/io/tests/io_test_support.h"
#include "core/io/tests/test_stream.h"
#include "testing/shared.h"

#include <string>
#include <vector>

namespace {

using ytest::ExpectLastError;
using ytest::TestStream;
using Bytes = std::vector<YUInt8>;

// Copies by iterator range, so zero bytes inside the string are kept.
Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A reader over the stream; released with the holder.
struct Reader {
  HYObject h = nullptr;
  Reader(HYStream hStream, YEncoding encoding, YBoolean detect, YSizeType bufferSize = 1024) {
    // Failures are only recorded, since GoogleTest's fatal assertions cannot be used in a
    // constructor. If creation fails, h stays null and the destructor releases nothing.
    Y_EXPECT_OK(YStreamReaderCreateEx(hStream, encoding, detect, bufferSize, &h));
  }
  explicit Reader(HYStream hStream) { Y_EXPECT_OK(YStreamReaderCreate(hStream, &h)); }
  ~Reader() {
    if (h != nullptr) {
      EXPECT_LE(0, YObjectUnref(h));
    }
  }
  // A copy would hold the same handle without a reference of its own, and both destructors would
  // release it.
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // Reads from the current position, so a second call gives an empty text unless the stream has
  // grown in between.
  std::u16string ToEnd() {
    HYString hRest = nullptr;
    Y_EXPECT_OK(YTextReaderReadToEnd(h, &hRest));
    return ytest::TakeTextOrNullW(hRest);
  }
  YEncoding Encoding() {
    YEncoding encoding = yeDefault;
    Y_EXPECT_OK(YStreamReaderGetEncoding(h, &encoding));
    return encoding;
  }
};

TEST(StreamReaderTest, MarksAreDroppedAndDetected) {
  // In each row, encoding is what the reader is created with and after is what it must report once
  // the text is read. FF FE 00 00 begins like the UTF-16LE mark, so the UTF-32LE row fails if two
  // bytes are enough to decide. Two zero bytes could start the UTF-32BE mark, but the stream ends
  // there and they must come out as text. With detection off, EF BB BF 00 is plain UTF-16LE: the
  // units 0xBBEF and 0x00BF.
  const struct {
    const char* what;
    YEncoding encoding;
    YBoolean detect;
    Bytes data;
    std::u16string text;
    YEncoding after;
  } cases[] = {
      {"UTF-8 mark", yeUtf8, Y_TRUE, {0xef, 0xbb, 0xbf, 'h', 0xc3, 0xa9}, u"h\u00e9", yeUtf8},
      {"UTF-16LE mark", yeUtf8, Y_TRUE, {0xff, 0xfe, 'h', 0, 0xac, 0x20}, u"h\u20ac", yeUtf16LE},
      {"UTF-16BE mark", yeUtf8, Y_TRUE, {0xfe, 0xff, 0, 'h', 0xd8, 0x3d, 0xde, 0x00}, u"h\U0001F600", yeUtf16BE},
      {"UTF-32LE mark", yeUtf8, Y_TRUE, {0xff, 0xfe, 0, 0, 'h', 0, 0, 0}, u"h", yeUtf32LE},
      {"UTF-32BE mark", yeUtf8, Y_TRUE, {0, 0, 0xfe, 0xff, 0, 0, 0, 'h'}, u"h", yeUtf32BE},
      {"no mark", yeUtf8, Y_TRUE, {'h', 'i', 0xc3, 0xa9}, u"hi\u00e9", yeUtf8},
      {"one byte, no mark", yeUtf8, Y_TRUE, {'h'}, u"h", yeUtf8},
      {"two zero bytes", yeUtf8, Y_TRUE, {0, 0}, std::u16string(2, u'\0'), yeUtf8},
      {"own mark, detection off", yeUtf16LE, Y_FALSE, {0xff, 0xfe, 'h', 0}, u"h", yeUtf16LE},
      {"another mark kept as text", yeUtf16LE, Y_FALSE, {0xef, 0xbb, 0xbf, 0x00}, u"\ubbef\u00bf", yeUtf16LE},
      {"ASCII, no detection", yeAscii, Y_FALSE, {'a', 'b'}, u"ab", yeAscii},
  };
  for (const auto& c : cases) {
    // Zero sets no limit on a read. One byte per read makes each mark arrive in pieces, so the
    // reader has to wait before it can decide.
    for (YSizeType perRead : {YSizeType{0}, YSizeType{1}}) {
      TestStream stream(c.data);
      stream.State().maxPerRead = perRead;
      Reader reader(stream.get(), c.encoding, c.detect);
      EXPECT_EQ(ytest::Narrow(c.text), ytest::Narrow(reader.ToEnd())) << c.what << " per read " << perRead;
      // The sizes match only if this second read to the end returns nothing, so no text is
      // delivered twice.
      EXPECT_EQ(c.text.size(), reader.ToEnd().size() + c.text.size()) << c.what;
      EXPECT_EQ(c.after, reader.Encoding()) << c.what << " per read " << perRead;
    }
  }
}

// Once text has been decoded, bytes that look like a mark are text.
TEST(StreamReaderTest, NoDetectionAfterText) {
  TestStream stream(Bytes{'a', 0xef, 0xbb, 0xbf, 'b'});
  // With one byte per read, 'a' is decoded before EF BB BF arrives. Those three bytes then decode
  // to the character U+FEFF, which must stay in the text.
  stream.State().maxPerRead = 1;
  Reader reader(stream.get());
  YInt32 value = 0;
  Y_ASSERT_OK(YTextReaderReadCharW(reader.h, &value));
  EXPECT_EQ(u'a', value);
  EXPECT_EQ(u"\ufeffb", reader.ToEnd());
  EXPECT_EQ(yeUtf8, reader.Encoding());
}

TEST(StreamReaderTest, CharactersSplitBetweenReads) {
  // The 1023 letters make C3 the 1024th byte, so the two bytes of U+00E9 fall on either side of
  // the first buffer load.
  std::string text(1023, 'a');
  text += "\xc3\xa9\xe2\x82\xac tail";
  std::u16string expected(1023, u'a');
  expected += u"\u00e9\u20ac tail";
  // One byte per read also splits the three bytes of U+20AC, whatever the size of the buffer.
  for (YSizeType perRead : {YSizeType{0}, YSizeType{1}, YSizeType{7}}) {
    TestStream stream(BytesOf(text));
    stream.State().maxPerRead = perRead;
    Reader reader(stream.get());
    EXPECT_EQ(expected, reader.ToEnd()) << perRead;
  }
  // A text that ends inside a character ends without it and without error.
  TestStream cut(Bytes{'o', 'k', 0xe2, 0x82});
  Reader reader(cut.get());
  EXPECT_EQ(u"ok", reader.ToEnd());
  ytest::ExpectNoLastError();
}

TEST(StreamReaderTest, Lines) {
  // A CR with an LF after it ends one line, but LF then CR ends two, so "a\n\rb" has an empty line
  // in the middle. An ending at the very end of the text starts no further line: "a\r" is one line
  // and "\n\n" is two. The 1500 letters exceed one buffer load, so that line has to be put
  // together from more than one.
  const struct {
    std::string text;
    std::vector<std::u16string> lines;
  } cases[] = {
      {"a\r\nb", {u"a", u"b"}},
      {"a\r", {u"a"}},
      {"\n\n", {u"", u""}},
      {"", {}},
      {"a\n\rb", {u"a", u"", u"b"}},
      // The CR ends the first buffer load and the LF begins the next.
      {std::string(1023, 'x') + "\r\ny", {std::u16string(1023, u'x'), u"y"}},
      {std::string(1500, 'z'), {std::u16string(1500, u'z')}},
  };
  for (const auto& c : cases) {
    for (YSizeType perRead : {YSizeType{0}, YSizeType{1}}) {
      TestStream stream(BytesOf(c.text));
      stream.State().maxPerRead = perRead;
      Reader reader(stream.get());
      std::vector<std::u16string> lines;
      // The bound stops a reader that never reports the end from looping forever; the longest case
      // has three lines.
      for (int i = 0; i < 10; ++i) {
        HYString hLine = nullptr;
        Y_ASSERT_OK(YTextReaderReadLine(reader.h, &hLine));
        // Only a null handle means the end. An empty line is a string with no characters and must
        // be collected.
        if (hLine == nullptr) break;
        lines.push_back(ytest::TakeTextOrNullW(hLine));
      }
      EXPECT_EQ(c.lines, lines) << c.text.size() << " per read " << perRead;
      // Reading on past the end keeps giving null with success.
      HYString hLine = nullptr;
      Y_EXPECT_OK(YTextReaderReadLine(reader.h, &hLine));
      EXPECT_EQ(nullptr, hLine);
    }
  }
}

TEST(StreamReaderTest, RestBlocksAndTheEnd) {
  TestStream stream(BytesOf("head\nbody"));
  Reader reader(stream.get());
  YBoolean atEnd = Y_TRUE;
  Y_EXPECT_OK(YStreamReaderIsEndOfStream(reader.h, &atEnd));
  EXPECT_EQ(Y_FALSE, atEnd);
  HYString hLine = nullptr;
  Y_ASSERT_OK(YTextReaderReadLine(reader.h, &hLine));
  EXPECT_EQ(u"head", ytest::TakeTextOrNullW(hLine));
  YWChar units[16] = {};
  YInt32 read = 0;
  // The line read has consumed "head" and its LF, so the next two units are "bo".
  Y_ASSERT_OK(YTextReaderReadCharsW(reader.h, units, 2, &read));
  EXPECT_EQ(2, read);
  EXPECT_EQ(u"bo", std::u16string(units, 2));
  // Asking for more than is left gives a short count with success: 16 wanted, 2 delivered. The
  // call after it gets 0, which is how a block read reports the end.
  Y_ASSERT_OK(YTextReaderReadCharsW(reader.h, units, 16, &read));
  EXPECT_EQ(2, read);
  EXPECT_EQ(u"dy", std::u16string(units, 2));
  Y_ASSERT_OK(YTextReaderReadCharsW(reader.h, units, 16, &read));
  EXPECT_EQ(0, read);
  Y_EXPECT_OK(YStreamReaderIsEndOfStream(reader.h, &atEnd));
  EXPECT_EQ(Y_TRUE, atEnd);
  EXPECT_EQ(u"", reader.ToEnd());
  // A stream that grows is read further.
  stream.State().data.push_back('!');
  YInt32 value = 0;
  // Peeking does not consume, so the read to the end below still finds the same character.
  Y_ASSERT_OK(YTextReaderPeekCharW(reader.h, &value));
  EXPECT_EQ(u'!', value);
  EXPECT_EQ(u"!", reader.ToEnd());

  TestStream empty;
  Reader emptyReader(empty.get());
  Y_EXPECT_OK(YStreamReaderIsEndOfStream(emptyReader.h, &atEnd));
  EXPECT_EQ(Y_FALSE, atEnd);  // no read yet
  // The end is known only after a read has met it. This call returns -1 with success, and the flag
  // changes from false to true.
  Y_ASSERT_OK(YTextReaderReadCharW(emptyReader.h, &value));
  EXPECT_EQ(-1, value);
  Y_EXPECT_OK(YStreamReaderIsEndOfStream(emptyReader.h, &atEnd));
  EXPECT_EQ(Y_TRUE, atEnd);
  HYString hRest = nullptr;
  Y_ASSERT_OK(YTextReaderReadToEnd(emptyReader.h, &hRest));
  // An empty rest is a string without characters, not null as with ReadLine at the end.
  ASSERT_NE(nullptr, hRest);
  YStringUnref(hRest);
}

TEST(StreamReaderTest, Modes) {
  {
    TestStream stream(BytesOf("l1\nl2"));
    Reader reader(stream.get());
    HYString hLine = nullptr;
    // The first read fixes whether the reader works in wide or char form. A line read that comes
    // first chooses wide, so the char read below is refused.
    Y_ASSERT_OK(YTextReaderReadLine(reader.h, &hLine));
    EXPECT_TRUE(YStringHasBufferW(hLine));
    EXPECT_EQ(u"l1", ytest::TakeTextOrNullW(hLine));
    YInt32 value = 0;
    EXPECT_EQ(Y_E_INVALID_OPERATION, YTextReaderReadCharA(reader.h, &value));
    ExpectLastError(Y_E_INVALID_OPERATION, u"Reading has already started in wide char format", nullptr);
  }
  {
    // Char mode decodes into the code page: e acute is 0xE9.
    TestStream stream(BytesOf("\xc3\xa9x\r\ny"));
    Reader reader(stream.get());
    YInt32 value = 0;
    // Reading a char first fixes the char form, and the line read after it follows: its string has
    // a char buffer, not a wide one.
    Y_ASSERT_OK(YTextReaderReadCharA(reader.h, &value));
    EXPECT_EQ(0xE9, value);
    HYString hLine = nullptr;
    Y_ASSERT_OK(YTextReaderReadLine(reader.h, &hLine));
    EXPECT_TRUE(YStringHasBufferA(hLine));
    EXPECT_EQ(u"x", ytest::TakeTextOrNullW(hLine));
    YWChar units[2];
    // Here value only receives the count. The refused call must consume nothing, since the 'y' is
    // still there for the char read below.
    EXPECT_EQ(Y_E_INVALID_OPERATION, YTextReaderReadCharsW(reader.h, units, 1, &value));
    ExpectLastError(Y_E_INVALID_OPERATION, u"Reading has already started in ansi char format", nullptr);
    YAChar chars[4];
    Y_ASSERT_OK(YTextReaderReadCharsA(reader.h, chars, 4, &value));
    // Four chars are asked for, but only 'y' is left after the line ending.
    EXPECT_EQ(1, value);
    EXPECT_EQ('y', chars[0]);
  }
  {
    // Utf7 is created and fails at the first read.
    TestStream stream(BytesOf("x"));
    Reader reader(stream.get(), yeUtf7, Y_FALSE);
    YInt32 value = 0;
    EXPECT_EQ(Y_E_NOT_IMPLEMENTED, YTextReaderReadCharW(reader.h, &value));
    // Only the code is checked here. The stored error is cleared so that it does not carry over
    // into later checks.
    ycore::ErrorClearLast();
  }
}

TEST(StreamReaderTest, Errors) {
  {
    // Invalid UTF-8 is the read's error, and stays so.
    TestStream stream(Bytes{'a', 0xff, 'b'});
    Reader reader(stream.get(), yeUtf8, Y_FALSE);
    YInt32 value = 0;
    // 0xFF can never occur in UTF-8. The good 'a' before it is not delivered either, because it is
    // in the same load and that load fails as a whole.
    EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YTextReaderReadCharW(reader.h, &value));
    ycore::ErrorClearLast();
    // The same call again must not step over the bad byte and go on with 'b'.
    EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YTextReaderReadCharW(reader.h, &value));
    ycore::ErrorClearLast();
  }
  {
    TestStream stream(BytesOf("abc"));
    // Makes the stream's own read fail; the reader has to pass that code on unchanged.
    stream.State().failRead = Y_E_IO_ERROR;
    Reader reader(stream.get());
    // Any non-null value will do: it shows that the failed read clears the out parameter.
    HYString hLine = reinterpret_cast<HYString>(stream.get());
    EXPECT_EQ(Y_E_IO_ERROR, YTextReaderReadLine(reader.h, &hLine));
    EXPECT_EQ(nullptr, hLine);
    ycore::ErrorClearLast();
  }
}

// A UTF-8 sequence that can never complete is the read's error as soon as
// its bytes are in, whether the stream delivers everything at once or one
// byte per read; the characters after it are never dropped silently.  The
// message names the sequence as far as its bytes had arrived.
TEST(StreamReaderTest, SequencesThatCannotCompleteAreErrors) {
  // A sequence is reported as missing bytes when it is ruled out before its full length is in, and
  // as invalid when all its bytes are there.
  const char16_t* const kMissing3 = u"Missing three-byte UTF-8 sequence bytes";
  const char16_t* const kMissing4 = u"Missing four-byte UTF-8 sequence bytes";
  // Only ED A0 80 gives different messages. At once, all three bytes are present and the sequence
  // is invalid. Byte by byte, A0 already rules it out, because ED allows only 80 to 9F next, so
  // the error comes before 80 arrives. Likewise F4 allows at most 8F, so 90 cannot follow it; 41
  // is no continuation byte; and C0 never starts a valid sequence.
  const struct {
    Bytes data;
    const char16_t* atOnce;
    const char16_t* byteByByte;
  } cases[] = {
      {{0x41, 0xe0, 0x41}, kMissing3, kMissing3},                                 // letter after E0
      {{0x41, 0x42, 0xf0, 0x41, 0x42}, kMissing4, kMissing4},                     // letters after F0
      {{0x41, 0xed, 0xa0, 0x80, 0x42}, u"Invalid three-byte UTF-8 sequence", kMissing3},  // surrogate
      {{0x41, 0xf4, 0x90}, kMissing4, kMissing4},                                 // above U+10FFFF, at the end
      {{0x41, 0xc0}, u"Missing two-byte UTF-8 sequence bytes", u"Missing two-byte UTF-8 sequence bytes"},  // C0
  };
  for (const auto& c : cases) {
    for (YSizeType perRead : {YSizeType{0}, YSizeType{1}}) {
      SCOPED_TRACE(testing::Message() << c.data.size() << " bytes, per read " << perRead);
      TestStream stream(c.data);
      stream.State().maxPerRead = perRead;
      Reader reader(stream.get(), yeUtf8, Y_FALSE);
      HYString hRest = reinterpret_cast<HYString>(stream.get());
      // The 'A' that starts each case is valid, yet the call returns no partial text: it fails and
      // clears the handle.
      EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YTextReaderReadToEnd(reader.h, &hRest));
      ExpectLastError(Y_E_ARGUMENT_FORMAT, perRead == 0 ? c.atOnce : c.byteByByte, nullptr);
      EXPECT_EQ(nullptr, hRest);
      // The error stays.
      YInt32 value = 0;
      EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YTextReaderReadCharW(reader.h, &value));
      ycore::ErrorClearLast();
    }
  }
}

TEST(StreamReaderTest, CreationAndSlotChecks) {
  TestStream stream;
  TestStream writeOnly(Bytes{}, false, true, true);
  HYObject hReader = nullptr;
  // The calls are stored as functions so that each runs just before its own error is checked. Made
  // while the table is built, they would overwrite one another's last error.
  struct Case {
    const char* what;
    std::function<YResult()> call;
    YResult code;
    const char16_t* message;
    const char16_t* paramName;
  } cases[] = {
      {"hStream", [&] { return YStreamReaderCreate(nullptr, &hReader); }, Y_E_ARGUMENT_NULL, u"hStream is NULL",
       u"hStream"},
      {"encoding", [&] { return YStreamReaderCreateWithEncoding(stream.get(), static_cast<YEncoding>(8), 1, &hReader); },
       Y_E_ARGUMENT_ENUM, u"encoding is an invalid enum value", u"encoding"},
      {"bufferSize", [&] { return YStreamReaderCreateEx(stream.get(), yeUtf8, 1, 3, &hReader); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"bufferSize is less than four", u"bufferSize"},
      {"phReader", [&] { return YStreamReaderCreate(stream.get(), nullptr); }, Y_E_ARGUMENT_NULL,
       u"phReader is NULL", u"phReader"},
      {"not readable", [&] { return YStreamReaderCreate(writeOnly.get(), &hReader); }, Y_E_INVALID_ARGUMENT,
       u"The specified stream does not support reading", nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.code, c.call()) << c.what;
    ExpectLastError(c.code, c.message, c.paramName);
    // hReader is shared by all rows and never filled, so a refused call that still handed out a
    // reader would show here.
    EXPECT_EQ(nullptr, hReader) << c.what;
  }
  // A size of 4 is the lowest accepted, one above the refused 3 in the table.
  Reader reader(stream.get(), yeUtf8, Y_TRUE, 4);
  HYType hType = nullptr;
  Y_ASSERT_OK(YStreamReaderTypeOf(&hType));
  // The slots are called through the type record and not through the YTextReader functions, so the
  // checks tested are those of the slots themselves.
  auto* pRecord = reinterpret_cast<YTextReaderTypeRecord*>(hType);
  YInt32 value = 0;
  YWChar units[2];
  EXPECT_EQ(Y_E_ARGUMENT_NULL, pRecord->ReadCharsW(reader.h, nullptr, 1, &value));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"arValues is NULL", u"arValues");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, pRecord->ReadCharsW(reader.h, units, -1, &value));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than one", u"count");
  // Both arguments are null, and the error must name the reader, which fixes the order of the
  // checks.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, pRecord->ReadLine(nullptr, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hReader is NULL", u"hReader");
  YObjectUnref(ycore::TypeAsObject(hType));

  HYStream hStream = nullptr;
  Y_ASSERT_OK(YStreamReaderGetStream(reader.h, &hStream));
  // The reader reports the very stream it was given, not a wrapper. The handle comes with a
  // reference, which is released next.
  EXPECT_EQ(stream.get(), hStream);
  ytest::Release(hStream);
  // Another kind of reader is refused.
  HYObject hOther = nullptr;
  // A string reader is a text reader too, but it has no stream, so functions meant for stream
  // readers must refuse it by its type.
  Y_ASSERT_OK(YStringReaderCreateW(u"x", -1, &hOther));
  YBoolean atEnd = Y_FALSE;
  EXPECT_EQ(Y_E_INVALID_OPERATION, YStreamReaderIsEndOfStream(hOther, &atEnd));
  ycore::ErrorClearLast();
  YObjectUnref(hOther);
}

TEST(StreamReaderTest, NullStreamReader) {
  HYObject hNull = nullptr;
  Y_ASSERT_OK(YStreamReaderGetNull(&hNull));
  HYObject hAgain = nullptr;
  // Both calls give the same shared object, but each gives a reference of its own, so hAgain and
  // hNull are released separately.
  Y_ASSERT_OK(YStreamReaderGetNull(&hAgain));
  EXPECT_EQ(hNull, hAgain);
  YObjectUnref(hAgain);
  YEncoding encoding = yeDefault;
  Y_EXPECT_OK(YStreamReaderGetEncoding(hNull, &encoding));
  EXPECT_EQ(yeUtf16LE, encoding);
  // Starts non-null to show that the call succeeds and still writes null: this reader has no
  // stream.
  HYStream hStream = reinterpret_cast<HYStream>(hNull);
  Y_EXPECT_OK(YStreamReaderGetStream(hNull, &hStream));
  EXPECT_EQ(nullptr, hStream);
  YInt32 value = 0;
  Y_EXPECT_OK(YTextReaderReadCharA(hNull, &value));
  EXPECT_EQ(-1, value);
  HYString hLine = reinterpret_cast<HYString>(hNull);
  Y_EXPECT_OK(YTextReaderReadToEnd(hNull, &hLine));
  // Null here, whereas a reader over an empty stream gives an empty string.
  EXPECT_EQ(nullptr, hLine);
  YBoolean atEnd = Y_FALSE;
  Y_EXPECT_OK(YStreamReaderIsEndOfStream(hNull, &atEnd));
  // True although no read has loaded anything, whereas a reader over an empty stream says false
  // until its first read.
  EXPECT_EQ(Y_TRUE, atEnd);
  HYObject hOwn = nullptr;
  // Creating one gives an object separate from the shared one, with its own reference to release.
  Y_ASSERT_OK(YNullStreamReaderCreate(&hOwn));
  EXPECT_NE(hNull, hOwn);
  YObjectUnref(hOwn);
  YObjectUnref(hNull);
}

}  // namespace
