// Tests of the stream writer: the bytes it writes in every encoding (byte-order
// mark, line ends, surrogate pairs; the expected bytes were made with iconv),
// when the mark is written, mode fixing, the text buffer's blocks, AutoFlush,
// the creation checks and buffer sizes, and the null stream writer.
#include "core/io/tests/io_test_support.h"
#include "core/io/tests/test_stream.h"
#include "testing/shared.h"

#include <vector>

namespace {

using ytest::ExpectLastError;
using ytest::TestStream;
using Bytes = std::vector<YUInt8>;

// A writer over the stream; released with the holder.
struct Writer {
  HYObject h = nullptr;
  Writer(HYStream hStream, YEncoding encoding, YSizeType bufferSize = 1024) {
    // An expectation, as gtest's fatal assertions can not be used in a constructor. If creation
    // leaves h null, Release does nothing.
    Y_EXPECT_OK(YStreamWriterCreateEx(hStream, encoding, bufferSize, &h));
  }
  ~Writer() { Release(); }
  // Lets a test end the writer early, so that the pending text reaches the stream before the bytes
  // are compared. Clearing h makes the second call, from the destructor, do nothing.
  void Release() {
    if (h != nullptr) {
      // A negative result would be a failure code, so this also catches an error raised while the
      // writer is being released.
      EXPECT_LE(0, YObjectUnref(h));
    }
    h = nullptr;
  }
  // A copy would hold the same handle and release it a second time.
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
};

// "Ab", e acute, the euro sign and U+1F600 (a surrogate pair) in a line, then
// -12 in a line, each encoding's bytes with its mark as iconv gives them for
// the text with U+FEFF in front.
TEST(StreamWriterTest, BytesOfEveryEncoding) {
  const struct {
    YEncoding encoding;
    Bytes expected;
  } cases[] = {
      {yeUtf8, {0xef, 0xbb, 0xbf, 0x41, 0x62, 0xc3, 0xa9, 0xe2, 0x82, 0xac, 0xf0, 0x9f, 0x98, 0x80, 0x0d, 0x0a, 0x2d,
                0x31, 0x32, 0x0d, 0x0a}},
      {yeUtf16LE, {0xff, 0xfe, 0x41, 0x00, 0x62, 0x00, 0xe9, 0x00, 0xac, 0x20, 0x3d, 0xd8, 0x00, 0xde, 0x0d, 0x00,
                   0x0a, 0x00, 0x2d, 0x00, 0x31, 0x00, 0x32, 0x00, 0x0d, 0x00, 0x0a, 0x00}},
      {yeUtf16BE, {0xfe, 0xff, 0x00, 0x41, 0x00, 0x62, 0x00, 0xe9, 0x20, 0xac, 0xd8, 0x3d, 0xde, 0x00, 0x00, 0x0d,
                   0x00, 0x0a, 0x00, 0x2d, 0x00, 0x31, 0x00, 0x32, 0x00, 0x0d, 0x00, 0x0a}},
      {yeUtf32LE, {0xff, 0xfe, 0x00, 0x00, 0x41, 0x00, 0x00, 0x00, 0x62, 0x00, 0x00, 0x00, 0xe9, 0x00, 0x00, 0x00,
                   0xac, 0x20, 0x00, 0x00, 0x00, 0xf6, 0x01, 0x00, 0x0d, 0x00, 0x00, 0x00, 0x0a, 0x00, 0x00, 0x00,
                   0x2d, 0x00, 0x00, 0x00, 0x31, 0x00, 0x00, 0x00, 0x32, 0x00, 0x00, 0x00, 0x0d, 0x00, 0x00, 0x00,
                   0x0a, 0x00, 0x00, 0x00}},
      {yeUtf32BE, {0x00, 0x00, 0xfe, 0xff, 0x00, 0x00, 0x00, 0x41, 0x00, 0x00, 0x00, 0x62, 0x00, 0x00, 0x00, 0xe9,
                   0x00, 0x00, 0x20, 0xac, 0x00, 0x01, 0xf6, 0x00, 0x00, 0x00, 0x00, 0x0d, 0x00, 0x00, 0x00, 0x0a,
                   0x00, 0x00, 0x00, 0x2d, 0x00, 0x00, 0x00, 0x31, 0x00, 0x00, 0x00, 0x32, 0x00, 0x00, 0x00, 0x0d,
                   0x00, 0x00, 0x00, 0x0a}},
  };
  for (const auto& c : cases) {
    // Whole, and with a text buffer so small that the pair meets its edges.
    for (YSizeType bufferSize : {YSizeType{1024}, YSizeType{8}, YSizeType{9}}) {
      TestStream stream;
      // Declared after the stream, so that it is destroyed first: its release still writes into
      // the stream.
      Writer writer(stream.get(), c.encoding, bufferSize);
      Y_EXPECT_OK(YTextWriterWriteLineSzW(writer.h, u"Ab\u00e9\u20ac\U0001F600"));
      Y_EXPECT_OK(YTextWriterWriteLineInt32(writer.h, -12));
      // There is no flush in this loop, so the release has to write out what is still in the
      // buffer.
      writer.Release();
      EXPECT_EQ(c.expected, stream.State().data) << c.encoding << " buffer " << bufferSize;
    }
  }
  // The char form of the code page through char writes.
  TestStream stream;
  {
    Writer writer(stream.get(), yeDefault);
    // The length is given, and the bytes above 0x7f pass through unchanged: no conversion takes
    // place and no mark precedes them.
    Y_EXPECT_OK(YTextWriterWriteCharsA(writer.h, "Ab\xe9\x80", 4));
    Y_EXPECT_OK(YTextWriterWriteLine(writer.h));
  }
  EXPECT_EQ((Bytes{0x41, 0x62, 0xe9, 0x80, 0x0d, 0x0a}), stream.State().data);
}

TEST(StreamWriterTest, WhenTheMarkIsWritten) {
  {
    // YStreamWriterCreate: UTF-8, the mark before the first text.
    TestStream stream;
    HYObject hWriter = nullptr;
    Y_ASSERT_OK(YStreamWriterCreate(stream.get(), &hWriter));
    YEncoding encoding = yeDefault;
    Y_EXPECT_OK(YTextWriterGetEncoding(hWriter, &encoding));
    EXPECT_EQ(yeUtf8, encoding);
    // Creating the writer touches nothing in the stream; the mark waits for the first flush.
    EXPECT_TRUE(stream.State().data.empty());
    Y_EXPECT_OK(YTextWriterWriteSzA(hWriter, "x"));
    // The text sits in the writer's buffer until this call, which puts the mark in front of it.
    Y_EXPECT_OK(YTextWriterFlush(hWriter));
    EXPECT_EQ((Bytes{0xef, 0xbb, 0xbf, 'x'}), stream.State().data);
    YObjectUnref(hWriter);
  }
  {
    TestStream stream;
    Writer writer(stream.get(), yeUtf8);
    // Telling the writer that the mark is already there, before the first write, keeps it out of
    // the output.
    Y_EXPECT_OK(YStreamWriterSetPreambleWritten(writer.h, Y_TRUE));
    Y_EXPECT_OK(YTextWriterWriteSzA(writer.h, "x"));
    writer.Release();
    EXPECT_EQ((Bytes{'x'}), stream.State().data);
  }
  {
    // Cleared again, the flag makes the next flush write the mark once more.
    TestStream stream;
    Writer writer(stream.get(), yeUtf16LE);
    // A flush without any text still writes the mark, and doing so sets the flag that the next
    // line clears.
    Y_EXPECT_OK(YTextWriterFlush(writer.h));
    Y_EXPECT_OK(YStreamWriterSetPreambleWritten(writer.h, Y_FALSE));
    Y_EXPECT_OK(YTextWriterFlush(writer.h));
    EXPECT_EQ((Bytes{0xff, 0xfe, 0xff, 0xfe}), stream.State().data);
  }
  // Created and released without a write: the mark alone, or nothing.
  const struct {
    YEncoding encoding;
    Bytes expected;
  } released[] = {{yeUtf16LE, {0xff, 0xfe}}, {yeAscii, {}}, {yeDefault, {}}, {yeUtf32BE, {0, 0, 0xfe, 0xff}}};
  for (const auto& c : released) {
    // The writer lives only in the inner block, so its release has written the mark by the time
    // the bytes are compared. ASCII and the default code page have no mark and leave the stream
    // empty.
    TestStream stream;
    { Writer writer(stream.get(), c.encoding); }
    EXPECT_EQ(c.expected, stream.State().data) << c.encoding;
  }
  {
    // A seekable stream already past its start gets no mark (a file appended to).
    TestStream stream(Bytes{'o', 'l', 'd'});
    // The position is set before the writer exists, so the writer meets a stream that is already
    // at 3.
    stream.State().position = 3;
    { Writer writer(stream.get(), yeUtf8); }
    EXPECT_EQ((Bytes{'o', 'l', 'd'}), stream.State().data);
    // Without seeking, the position does not hold the mark back, so the writer puts it out as for
    // a new stream.
    TestStream unseekable(Bytes{}, true, true, false);
    { Writer writer(unseekable.get(), yeUtf8); }
    EXPECT_EQ((Bytes{0xef, 0xbb, 0xbf}), unseekable.State().data);
  }
}

TEST(StreamWriterTest, ModesAreFixedByTheFirstWrite) {
  TestStream stream;
  {
    Writer writer(stream.get(), yeUtf8);
    Y_EXPECT_OK(YTextWriterWriteCharsA(writer.h, "ab", 2));
    // The refusal neither changes the mode nor leaves a trace: the char write after it succeeds,
    // and the expected bytes hold no c.
    EXPECT_EQ(Y_E_INVALID_OPERATION, YTextWriterWriteCharW(writer.h, u'c'));
    ExpectLastError(Y_E_INVALID_OPERATION, u"Writer has already started in ansi char format", nullptr);
    Y_EXPECT_OK(YTextWriterWriteCharA(writer.h, 'd'));
    Y_EXPECT_OK(YTextWriterWriteSzW(writer.h, u"e"));  // a string goes in either mode
    // A typed write is accepted in char mode too. It fixes wide mode only where no mode has been
    // chosen yet, as the second stream shows.
    Y_EXPECT_OK(YTextWriterWriteLineInt32(writer.h, 1));
  }
  EXPECT_EQ((Bytes{0xef, 0xbb, 0xbf, 'a', 'b', 'd', 'e', '1', '\r', '\n'}), stream.State().data);

  TestStream wide;
  {
    Writer writer(wide.get(), yeUtf8);
    Y_EXPECT_OK(YTextWriterWriteInt32(writer.h, 7));  // typed writes fix wide mode
    // The same rule in the other direction: once wide mode is fixed, char arrays are refused while
    // strings of chars still go in.
    EXPECT_EQ(Y_E_INVALID_OPERATION, YTextWriterWriteCharsA(writer.h, "x", 1));
    ExpectLastError(Y_E_INVALID_OPERATION, u"Writer has already started in wide char format", nullptr);
    Y_EXPECT_OK(YTextWriterWriteSzA(writer.h, "z"));
  }
  EXPECT_EQ((Bytes{0xef, 0xbb, 0xbf, '7', 'z'}), wide.State().data);

  // A string chooses the mode by the form it holds.
  HYString hChars = nullptr;
  // Made from chars, so the string holds the char form and will put the writer into char mode.
  Y_ASSERT_OK(YStringCreateA("c", -1, &hChars));
  {
    TestStream s;
    Writer writer(s.get(), yeUtf8);
    Y_EXPECT_OK(YTextWriterWriteString(writer.h, hChars));
    EXPECT_EQ(Y_E_INVALID_OPERATION, YTextWriterWriteCharW(writer.h, u'w'));
    // The refusal was expected, so its error is cleared and does not linger for later code.
    ycore::ErrorClearLast();
  }
  YStringUnref(hChars);
  {
    TestStream s;
    Writer writer(s.get(), yeUtf8);
    // This string holds 16-bit units, so the writer ends up in wide mode and refuses the single
    // char below.
    ytest::Str units(u"w");
    Y_EXPECT_OK(YTextWriterWriteString(writer.h, units.h));
    EXPECT_EQ(Y_E_INVALID_OPERATION, YTextWriterWriteCharA(writer.h, 'c'));
    ycore::ErrorClearLast();
  }
  {
    // An empty char array fixes char mode too.
    TestStream s;
    Writer writer(s.get(), yeUtf8);
    Y_EXPECT_OK(YTextWriterWriteCharsA(writer.h, "", 0));
    EXPECT_EQ(Y_E_INVALID_OPERATION, YTextWriterWriteCharW(writer.h, u'w'));
    ycore::ErrorClearLast();
  }
}

TEST(StreamWriterTest, Utf7FailsEveryWrite) {
  TestStream stream;
  // UTF-7 is a valid enum value, so the creation succeeds and the refusal comes only with a write.
  Writer writer(stream.get(), yeUtf7);
  EXPECT_EQ(Y_E_NOT_IMPLEMENTED, YTextWriterWriteSzW(writer.h, u"x"));
  EXPECT_EQ(Y_E_NOT_IMPLEMENTED, YTextWriterWriteCharW(writer.h, u'x'));
  ycore::ErrorClearLast();
  // With nothing pending the flush succeeds, and it writes no mark either, as the empty stream at
  // the end shows.
  Y_EXPECT_OK(YTextWriterFlush(writer.h));
  writer.Release();
  EXPECT_TRUE(stream.State().data.empty());
}

// 1024 bytes of UTF-8 hold 341 units: the 342nd finds the buffer full, so the
// mark and 341 bytes go out in two writes and one unit stays pending.
TEST(StreamWriterTest, TextBufferBlocks) {
  // One call with the whole array and 342 calls with one unit each must fill the buffer alike and
  // produce the same writes.
  for (bool oneCall : {true, false}) {
    TestStream stream;
    Writer writer(stream.get(), yeUtf8);
    // The buffer counts three bytes for a unit, the most that UTF-8 needs: 341 * 3 = 1023 fits
    // into 1024, 342 * 3 = 1026 does not. The letter a takes one byte, so the full buffer goes out
    // as 341 bytes.
    std::u16string text(342, u'a');
    if (oneCall) {
      Y_EXPECT_OK(YTextWriterWriteCharsW(writer.h, text.data(), 342));
    } else {
      for (int i = 0; i < 342; ++i) Y_EXPECT_OK(YTextWriterWriteCharW(writer.h, u'a'));
    }
    EXPECT_EQ((std::vector<YSizeType>{3, 341}), stream.State().writes);
    Y_EXPECT_OK(YTextWriterFlush(writer.h));
    // The flush adds only the pending unit. The mark is not repeated, which gives 3 + 342 bytes in
    // all.
    EXPECT_EQ((std::vector<YSizeType>{3, 341, 1}), stream.State().writes);
    EXPECT_EQ(3u + 342u, stream.State().data.size());
  }
}

TEST(StreamWriterTest, AutoFlush) {
  TestStream stream;
  Writer writer(stream.get(), yeUtf16LE);
  // Neither true nor false, so that the check below proves the getter wrote the value.
  YBoolean autoFlush = 7;
  Y_EXPECT_OK(YStreamWriterGetAutoFlush(writer.h, &autoFlush));
  EXPECT_EQ(Y_FALSE, autoFlush);
  Y_EXPECT_OK(YTextWriterWriteString(writer.h, nullptr));  // no mode, no flush
  EXPECT_TRUE(stream.State().writes.empty());
  Y_EXPECT_OK(YStreamWriterSetAutoFlush(writer.h, 5));   // flushes at once: the mark
  Y_EXPECT_OK(YStreamWriterGetAutoFlush(writer.h, &autoFlush));
  // The value is kept as given and not reduced to 1, so callers should test for nonzero rather
  // than compare with Y_TRUE.
  EXPECT_EQ(5, autoFlush);
  EXPECT_EQ((std::vector<YSizeType>{2}), stream.State().writes);
  Y_EXPECT_OK(YTextWriterWriteSzW(writer.h, u"a"));
  // One UTF-16 unit is two bytes, and it leaves without an explicit flush.
  EXPECT_EQ((std::vector<YSizeType>{2, 2}), stream.State().writes);
  Y_EXPECT_OK(YTextWriterWriteLineSzW(writer.h, u"b"));  // the value, then NewLine
  // The value and the line end are flushed apart: two bytes for b, then four for the carriage
  // return and line feed.
  EXPECT_EQ((std::vector<YSizeType>{2, 2, 2, 4}), stream.State().writes);
  Y_EXPECT_OK(YTextWriterWriteSzW(writer.h, u""));
  // An empty string leaves nothing to flush, so the stream sees no write of zero bytes.
  EXPECT_EQ(4u, stream.State().writes.size());
}

TEST(StreamWriterTest, CreationChecks) {
  TestStream stream;
  // The lambdas below capture this by reference. It must stay null through all the refused calls,
  // which the loop checks after each one.
  HYObject hWriter = nullptr;
  struct Case {
    // Only names the case in the output of a failing check.
    const char* what;
    std::function<YResult()> call;
    YResult code;
    const char16_t* message;
    const char16_t* paramName;
  } cases[] = {
      {"hStream", [&] { return YStreamWriterCreate(nullptr, &hWriter); }, Y_E_ARGUMENT_NULL, u"hStream is NULL",
       u"hStream"},
      {"encoding 8", [&] { return YStreamWriterCreateWithEncoding(stream.get(), static_cast<YEncoding>(8), &hWriter); },
       Y_E_ARGUMENT_ENUM, u"encoding is an invalid enum value", u"encoding"},
      {"encoding -1",
       [&] { return YStreamWriterCreateEx(stream.get(), static_cast<YEncoding>(-1), 1024, &hWriter); },
       Y_E_ARGUMENT_ENUM, u"encoding is an invalid enum value", u"encoding"},
      {"bufferSize 0", [&] { return YStreamWriterCreateEx(stream.get(), yeUtf8, 0, &hWriter); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"bufferSize is too small for the encoding", u"bufferSize"},
      {"bufferSize 5 for UTF-8", [&] { return YStreamWriterCreateEx(stream.get(), yeUtf8, 5, &hWriter); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"bufferSize is too small for the encoding", u"bufferSize"},
      {"bufferSize 7 for UTF-32", [&] { return YStreamWriterCreateEx(stream.get(), yeUtf32LE, 7, &hWriter); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"bufferSize is too small for the encoding", u"bufferSize"},
      {"phWriter", [&] { return YStreamWriterCreate(stream.get(), nullptr); }, Y_E_ARGUMENT_NULL,
       u"phWriter is NULL", u"phWriter"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.code, c.call()) << c.what;
    // The last error has to be read right after the call, before the next case replaces it.
    ExpectLastError(c.code, c.message, c.paramName);
    EXPECT_EQ(nullptr, hWriter) << c.what;
  }
  // The smallest sizes that work: six bytes of UTF-8 hold two units.
  {
    Writer writer(stream.get(), yeUtf8, 6);
    // The x shifts the second pair: with room for two units, x and the first half of that pair
    // fill a block. The pair must still come out as one sequence of four bytes, not as two broken
    // halves. That a pair needs two units also explains the limits above: 6 bytes for UTF-8 and 8
    // for UTF-32.
    Y_EXPECT_OK(YTextWriterWriteSzW(writer.h, u"\U0001F600x\U0001F600"));
  }
  // The bytes start with the mark, so the refused creations above wrote nothing to this stream.
  EXPECT_EQ((Bytes{0xef, 0xbb, 0xbf, 0xf0, 0x9f, 0x98, 0x80, 'x', 0xf0, 0x9f, 0x98, 0x80}), stream.State().data);
}

TEST(StreamWriterTest, StreamAndOtherObjects) {
  TestStream stream;
  Writer writer(stream.get(), yeUtf8);
  // Taken after the writer was created, so that a reference held by the writer is already counted
  // and only the getter's effect is measured.
  const YInt32 count = ycore::StreamAsObject(stream.get())->refCount;
  HYStream hStream = nullptr;
  Y_ASSERT_OK(YStreamWriterGetStream(writer.h, &hStream));
  EXPECT_EQ(stream.get(), hStream);
  // The getter adds a reference for the caller, who has to release it.
  EXPECT_EQ(count + 1, ycore::StreamAsObject(stream.get())->refCount);
  ytest::Release(hStream);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStreamWriterGetStream(writer.h, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  // Both arguments are null, and the error names hWriter: the handle is checked before the
  // out-parameter.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStreamWriterGetAutoFlush(nullptr, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hWriter is NULL", u"hWriter");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStreamWriterSetPreambleWritten(nullptr, 1));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hWriter is NULL", u"hWriter");
  // Another kind of writer is refused rather than read past its end.
  ytest::Recorder other;
  EXPECT_EQ(Y_E_INVALID_OPERATION, YStreamWriterSetPreambleWritten(other.h, 1));
  ycore::ErrorClearLast();
  EXPECT_EQ(Y_E_INVALID_OPERATION, YStreamWriterGetStream(other.h, &hStream));
  ycore::ErrorClearLast();
}

TEST(StreamWriterTest, NullStreamWriter) {
  HYObject hNull = nullptr;
  Y_ASSERT_OK(YStreamWriterGetNull(&hNull));
  HYObject hAgain = nullptr;
  Y_ASSERT_OK(YStreamWriterGetNull(&hAgain));
  // The null writer is shared: both calls give the same object, each with a reference that has to
  // be released.
  EXPECT_EQ(hNull, hAgain);
  YObjectUnref(hAgain);
  YEncoding encoding = yeDefault;
  Y_EXPECT_OK(YTextWriterGetEncoding(hNull, &encoding));
  EXPECT_EQ(yeUtf16LE, encoding);
  // Any value other than null will do; it is never used as a stream and only proves that the
  // getter overwrites it with null.
  HYStream hStream = reinterpret_cast<HYStream>(hNull);
  Y_EXPECT_OK(YStreamWriterGetStream(hNull, &hStream));
  EXPECT_EQ(nullptr, hStream);
  YBoolean autoFlush = 9;
  Y_EXPECT_OK(YStreamWriterSetAutoFlush(hNull, 1));
  Y_EXPECT_OK(YStreamWriterGetAutoFlush(hNull, &autoFlush));
  // The setter succeeds but the setting is dropped, so the getter still reports false.
  EXPECT_EQ(Y_FALSE, autoFlush);
  Y_EXPECT_OK(YTextWriterWriteLineSzW(hNull, u"gone"));
  // A char array straight after a wide string succeeds: unlike a real stream writer, this one
  // fixes no mode.
  Y_EXPECT_OK(YTextWriterWriteCharsA(hNull, "ab", 2));
  Y_EXPECT_OK(YTextWriterWriteLineDouble(hNull, 1.5));
  Y_EXPECT_OK(YTextWriterFlush(hNull));
  HYObject hOwn = nullptr;
  Y_ASSERT_OK(YNullStreamWriterCreate(&hOwn));
  // The create function makes a separate object, which can be released without touching the shared
  // one.
  EXPECT_NE(hNull, hOwn);
  Y_EXPECT_OK(YTextWriterWriteSzA(hOwn, "x"));
  EXPECT_LE(0, YObjectUnref(hOwn));
  YObjectUnref(hNull);

  HYType hType = nullptr;
  Y_ASSERT_OK(YStreamWriterTypeOf(&hType));
  EXPECT_EQ(ytest::Narrow(u"YStreamWriter"), ytest::Narrow(hType->name));
  EXPECT_EQ(Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC, hType->kind);
  YObjectUnref(ycore::TypeAsObject(hType));
  // The handle variable is used again, which is fine only because the first type's reference was
  // released just before.
  Y_ASSERT_OK(YNullStreamWriterTypeOf(&hType));
  EXPECT_EQ(ytest::Narrow(u"YNullStreamWriter"), ytest::Narrow(hType->name));
  // Sealed, so no other type can derive from the null writer's type.
  EXPECT_EQ(Y_TRUE, ycore::ObjectRecord(hType)->isSealed);
  YObjectUnref(ycore::TypeAsObject(hType));
}

}  // namespace
