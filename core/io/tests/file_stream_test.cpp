// Tests of the file stream: opening rules (modes, access, sharing, errors
// with their platform numbers), buffering across switches between reading
// and writing, Append's floor, lengths and positions, pipes, exposed handles
// and disposal, and a randomised run against an in-memory model.
#include "core/io/io_private.h"
#include "core/io/tests/temp_file.h"
#include "core/runtime/tests/test_support.h"
#include "core/types/types_private.h"
#include "platform/platform.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using ytest::ExpectLastError;

HYObject AsObject(HYStream h) { return reinterpret_cast<HYObject>(h); }

using ytest::TempFile;

// Each byte is 'A' plus (7i + i/26) mod 26. Since 7 and 26 share no factor, 26 bytes in a row from
// a multiple of 26 are all different, and the next 26 are shifted by one: index 0 gives 'A', 1
// gives 'H', 26 gives 'B'. The text repeats only after 676 bytes, so data taken from a wrong
// offset, such as one buffer of 4,096 too far, does not compare equal.
std::string Pattern(size_t size) {
  std::string text(size, '\0');
  for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('A' + (i * 7 + i / 26) % 26);
  return text;
}

// The -1 it starts from is no valid position, so a call that fails without storing anything cannot
// pass for position 0.
YInt64 Position(HYStream h) {
  YInt64 value = -1;
  Y_EXPECT_OK(YStreamGetPosition(h, &value));
  return value;
}

YInt64 Length(HYStream h) {
  YInt64 value = -1;
  Y_EXPECT_OK(YStreamGetLength(h, &value));
  return value;
}

// Makes a single read call and cuts the string to the count reported, so a short read shows as a
// shorter string and the end of the data as an empty one. It does not loop, which lets the tests
// see where one read stops.
std::string Read(HYStream h, size_t count) {
  std::string text(count, '\0');
  YSizeType done = 0;
  Y_EXPECT_OK(YStreamRead(h, text.data(), count, &done));
  text.resize(done);
  return text;
}

// Moves the platform's pointer by zero bytes from where it stands, which reports it without
// changing it. This goes round the stream, so the result runs ahead of Position() while the stream
// holds bytes read ahead.
int64_t PlatformPointer(void* handle) {
  int64_t position = -1;
  EXPECT_EQ(YPlatformSetFilePointer(handle, 0, Y_PLATFORM_FILE_CURRENT, &position), 1);
  return position;
}

// The outer record's code and parameter name, the Windows number and the
// external call stack of the record inside it; clears the error.
struct PlatformFailure {
  YResult code = 0;
  std::u16string paramName;
  // Stays 0 when no record in the chain has the code Y_E_WIN32_ERROR.
  YInt32 win32Error = 0;
  std::u16string callStack;
};

// Copies what the tests compare out of the error chain before giving up its reference, so the
// result outlives the records. With no error pending it returns the defaults, and the comparisons
// in the caller then fail.
PlatformFailure TakePlatformFailure() {
  PlatformFailure failure;
  HYError hError = nullptr;
  Y_EXPECT_OK(YErrorGetLast(nullptr, &hError));
  if (hError == nullptr) return failure;
  failure.code = hError->code;
  if (hError->paramName != nullptr) {
    const YWChar* sz = nullptr;
    YInt32 length = 0;
    Y_EXPECT_OK(YStringGetBufferW(hError->paramName, &length, &sz));
    failure.paramName.assign(sz, static_cast<size_t>(length));
  }
  // The walk begins at the outer record itself, so a failure that is not wrapped is found too. If
  // several records match, the innermost one decides the number.
  for (HYError h = hError; h != nullptr; h = h->innerError) {
    if (h->code != Y_E_WIN32_ERROR) continue;
    failure.win32Error = h->externalError;
    if (h->externalCallStack != nullptr) {
      const YWChar* sz = nullptr;
      YInt32 length = 0;
      Y_EXPECT_OK(YStringGetBufferW(h->externalCallStack, &length, &sz));
      failure.callStack.assign(sz, static_cast<size_t>(length));
    }
  }
  YObjectUnref(reinterpret_cast<HYObject>(hError));
  return failure;
}

TEST(FileStream, ModeAccessAndShareAreChecked) {
  TempFile file;
  // The three settings are plain integers so that the table can hold values outside the enums;
  // they are cast only at the call.
  struct Case {
    YInt32 mode, access, share;
    YResult code;
    const char16_t* message;
    const char16_t* paramName;
  };
  // In each refused row the first bad setting or combination is the one reported. The accepted
  // rows open the file that already exists, and Truncate, refused with Read above, passes with
  // ReadWrite.
  const Case cases[] = {
      {0, yfaRead, yfsRead, Y_E_ARGUMENT_ENUM, u"mode is an invalid enum value", u"mode"},
      {7, yfaRead, yfsRead, Y_E_ARGUMENT_ENUM, u"mode is an invalid enum value", u"mode"},
      {yfmOpen, 0, yfsRead, Y_E_ARGUMENT_ENUM, u"access is an invalid enum value", u"access"},
      {yfmOpen, 4, yfsRead, Y_E_ARGUMENT_ENUM, u"access is an invalid enum value", u"access"},
      {yfmOpen, yfaRead, 4, Y_E_ARGUMENT_ENUM, u"share is an invalid enum value", u"share"},
      {yfmCreateNew, yfaRead, yfsRead, Y_E_INVALID_ARGUMENT,
       u"file mode yfmCreateNew is not compatible with access mode yfaRead", nullptr},
      {yfmTruncate, yfaRead, yfsRead, Y_E_INVALID_ARGUMENT,
       u"mode yfmTruncate specified with access other than yfaWrite", nullptr},
      {yfmAppend, yfaReadWrite, yfsRead, Y_E_INVALID_ARGUMENT,
       u"mode yfmAppend can only be specified with access yfaWrite", nullptr},
      {yfmAppend, yfaRead, yfsRead, Y_E_INVALID_ARGUMENT,
       u"mode yfmAppend can only be specified with access yfaWrite", nullptr},
      {yfmCreate, yfaRead, yfsRead, Y_OK, nullptr, nullptr},
      {yfmOpenOrCreate, yfaWrite, yfsRead, Y_OK, nullptr, nullptr},
      {yfmTruncate, yfaReadWrite, yfsNone, Y_OK, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    // The handle starts as a non-null dummy, so the null check below proves that a refused call
    // clears the output and did not merely leave it alone.
    HYStream h = reinterpret_cast<HYStream>(1);
    YResult result = YFileStreamCreateWithShare(file.h(), static_cast<YFileMode>(c.mode),
                                                static_cast<YFileAccess>(c.access), static_cast<YFileShare>(c.share), &h);
    EXPECT_EQ(result, c.code) << c.mode << " " << c.access << " " << c.share;
    if (c.code == Y_OK) {
      EXPECT_NE(h, nullptr);
      // The stream must be gone before the next row: the last row shares nothing and could not
      // open the file beside another stream.
      Y_EXPECT_OK(YObjectUnref(AsObject(h)));
    } else {
      EXPECT_EQ(h, nullptr);
      ExpectLastError(c.code, c.message, c.paramName);
    }
  }
}

// Some calls carry two bad arguments at once, and the one reported shows which check comes first.
// A change to the order of the checks in the creator breaks this test even if every check is still
// there.
TEST(FileStream, ArgumentsAreCheckedInOrder) {
  TempFile file;
  HYStream h = nullptr;
  EXPECT_EQ(YFileStreamCreateEx(nullptr, yfmOpen, yfaRead, yfsRead, 16, &h), Y_E_INVALID_ARGUMENT);
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified path is NULL, empty string or white space", nullptr);
  // The length of 3 is passed explicitly below, so the zero becomes part of the string and does
  // not end it.
  const YWChar embedded[] = {u'a', 0, u'b'};
  HYString hEmbedded = nullptr;
  Y_ASSERT_OK(YStringCreateW(embedded, 3, &hEmbedded));
  EXPECT_EQ(YFileStreamCreate(hEmbedded, yfmOpen, &h), Y_E_INVALID_ARGUMENT);
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified path has embedded NULL characters", nullptr);
  YStringUnref(hEmbedded);
  // Mode 0 is invalid too, yet the missing output pointer is what gets reported.
  EXPECT_EQ(YFileStreamCreateEx(file.h(), static_cast<YFileMode>(0), yfaRead, yfsRead, 16, nullptr),
            Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phStream is NULL", u"phStream");
  // Again mode 0 is invalid, but the buffer size is examined before the mode.
  EXPECT_EQ(YFileStreamCreateEx(file.h(), static_cast<YFileMode>(0), yfaRead, yfsRead, 0, &h),
            Y_E_ARGUMENT_OUT_OF_RANGE);
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"bufferSize is less than one", u"bufferSize");
  // 0x80000000 is 2,147,483,648, one more than a signed 32-bit integer can hold. The other
  // arguments are valid here, so the size alone is refused.
  EXPECT_EQ(YFileStreamCreateEx(file.h(), yfmOpen, yfaRead, yfsRead, YSizeType(0x80000000u), &h),
            Y_E_ARGUMENT_OUT_OF_RANGE);
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, nullptr, u"bufferSize");
  EXPECT_EQ(h, nullptr);
}

// The outer record carries the library's code and the path as its parameter name, while the
// platform's own number sits in a record inside it. Both are checked, because several platform
// numbers can end in the same library code.
TEST(FileStream, OpeningFailuresCarryThePlatformNumberAndThePath) {
  TempFile file;
  std::u16string missing = std::u16string(file.w()) + u".missing";
  HYStream h = reinterpret_cast<HYStream>(1);
  EXPECT_EQ(YFileStreamCreateW(missing.c_str(), yfmOpen, &h), Y_E_FILE_NOT_FOUND);
  EXPECT_EQ(h, nullptr);
  PlatformFailure failure = TakePlatformFailure();
  EXPECT_EQ(failure.code, Y_E_FILE_NOT_FOUND);
  EXPECT_EQ(ytest::Narrow(failure.paramName), ytest::Narrow(missing));
  EXPECT_EQ(failure.win32Error, 2);
  // Searching backwards from index 0 can match only at index 0, so this tests that the call stack
  // begins with the line for CreateFileW.
  EXPECT_EQ(ytest::Narrow(failure.callStack).rfind("   at CreateFileW\r\n", 0), 0u) << ytest::Narrow(failure.callStack);

  // Create would make a missing file, so the only thing left to fail is the directory, which does
  // not exist. That separates number 3 from number 2 above.
  std::u16string missingDirectory = std::u16string(file.w()) + u".dir/x";
  EXPECT_EQ(YFileStreamCreateW(missingDirectory.c_str(), yfmCreate, &h), Y_E_DIRECTORY_NOT_FOUND);
  failure = TakePlatformFailure();
  EXPECT_EQ(failure.win32Error, 3);

  // CreateNew on an existing file: the platform's "file exists".
  EXPECT_EQ(YFileStreamCreate(file.h(), yfmCreateNew, &h), Y_E_IO_ERROR);
  failure = TakePlatformFailure();
  EXPECT_EQ(failure.win32Error, 80);

  // Create empties an existing file; Open keeps it.
  file.SetContent("content");
  Y_ASSERT_OK(YFileStreamCreate(file.h(), yfmOpen, &h));
  EXPECT_EQ(Length(h), 7);
  Y_EXPECT_OK(YObjectUnref(AsObject(h)));
  Y_ASSERT_OK(YFileStreamCreate(file.h(), yfmCreate, &h));
  EXPECT_EQ(Length(h), 0);
  Y_EXPECT_OK(YObjectUnref(AsObject(h)));
}

TEST(FileStream, CreatorsChooseAccessAndSharing) {
  TempFile file;
  // These are the accesses that the creator without an access argument picks from the mode: Append
  // only writes, Open only reads, and the other three do both.
  struct Case {
    YFileMode mode;
    bool canRead, canWrite;
  };
  const Case cases[] = {
      {yfmAppend, false, true}, {yfmOpen, true, false}, {yfmCreate, true, true},
      {yfmOpenOrCreate, true, true}, {yfmTruncate, true, true},
  };
  for (const Case& c : cases) {
    HYStream h = nullptr;
    Y_ASSERT_OK(YFileStreamCreate(file.h(), c.mode, &h)) << c.mode;
    YBoolean canRead = Y_FALSE, canWrite = Y_FALSE, canSeek = Y_FALSE;
    Y_EXPECT_OK(YStreamCanRead(h, &canRead));
    Y_EXPECT_OK(YStreamCanWrite(h, &canWrite));
    Y_EXPECT_OK(YStreamCanSeek(h, &canSeek));
    EXPECT_EQ(canRead != 0, c.canRead) << c.mode;
    EXPECT_EQ(canWrite != 0, c.canWrite) << c.mode;
    EXPECT_TRUE(canSeek);
    // Sharing Read: another reader may come (when this one does not write),
    // no other writer.
    HYStream hOther = nullptr;
    // The second opening offers to share everything, so the refusal can only come from what the
    // first stream allows.
    EXPECT_EQ(YFileStreamCreateWithShare(file.h(), yfmOpen, yfaWrite, yfsReadWrite, &hOther), Y_E_SECURITY_ERROR);
    ycore::ErrorClearLast();
    Y_EXPECT_OK(YObjectUnref(AsObject(h)));
  }
  // Access exactly Write shares nothing; other access shares Read.
  HYStream hWriter = nullptr;
  Y_ASSERT_OK(YFileStreamCreateWithAccessA(file.a(), yfmOpen, yfaWrite, &hWriter));
  HYStream hReader = nullptr;
  // The reader itself allows other writers and readers, so the refusal stems from the writer,
  // which shares nothing. Number 32 is the platform's sharing violation.
  EXPECT_EQ(YFileStreamCreateWithShareW(file.w(), yfmOpen, yfaRead, yfsReadWrite, &hReader), Y_E_SECURITY_ERROR);
  PlatformFailure failure = TakePlatformFailure();
  EXPECT_EQ(failure.win32Error, 32);
  Y_EXPECT_OK(YObjectUnref(AsObject(hWriter)));
  HYStream hFirst = nullptr;
  HYStream hSecond = nullptr;
  // Both streams are open at the same moment; the second opening works only because the first
  // shares Read and the second asks for no more than that.
  Y_ASSERT_OK(YFileStreamCreateWithAccessW(file.w(), yfmOpen, yfaRead, &hFirst));
  Y_ASSERT_OK(YFileStreamCreateWithAccess(file.h(), yfmOpen, yfaRead, &hSecond));
  Y_EXPECT_OK(YObjectUnref(AsObject(hSecond)));
  Y_EXPECT_OK(YObjectUnref(AsObject(hFirst)));
}

// A seek before the start is the host's to refuse: the POSIX layer has no
// code of its own for it, so it is the generic host failure there; the
// position stays where it was.
TEST(FileStream, SeekBeforeTheStartIsTheHostsRefusal) {
  TempFile file;
  HYStream h = nullptr;
  Y_ASSERT_OK(YFileStreamCreateA(file.a(), yfmCreate, &h));
  Y_ASSERT_OK(YStreamWrite(h, "abc", 3));
  // The three bytes written put the position at 3, and -1 from the beginning is a target before
  // the file. The check at the end expects 3 again, so a refused seek must not disturb the
  // stream's own count.
  YResult result = YStreamSeek(h, -1, ysoBegin);
#ifdef _WIN32
  EXPECT_TRUE(Y_FAILED(result));
#else
  EXPECT_EQ(result, Y_E_WIN32_ERROR);
  ExpectLastError(Y_E_WIN32_ERROR, u"Win32 error occurred", nullptr);
#endif
  ycore::ErrorClearLast();
  YInt64 position = -1;
  Y_EXPECT_OK(YStreamGetPosition(h, &position));
  EXPECT_EQ(position, 3);
  Y_EXPECT_OK(YObjectUnref(AsObject(h)));
}

// The floor is the length at opening, here 100. After five bytes the position is 105: a seek by -6
// would reach 99 and is refused, while -5 reaches exactly 100 and is allowed. The refused seeks
// leave the position at 105.
TEST(FileStream, AppendStartsAtTheEndAndKeepsItsFloor) {
  TempFile file;
  file.SetContent(Pattern(100));
  HYStream h = nullptr;
  Y_ASSERT_OK(YFileStreamCreateA(file.a(), yfmAppend, &h));
  EXPECT_EQ(Position(h), 100);
  Y_ASSERT_OK(YStreamWrite(h, "tail!", 5));
  EXPECT_EQ(Position(h), 105);
  EXPECT_EQ(YStreamSeek(h, 0, ysoBegin), Y_E_IO_ERROR);
  ExpectLastError(Y_E_IO_ERROR, u"Seek to position before append starting point", nullptr);
  EXPECT_EQ(Position(h), 105);
  EXPECT_EQ(YStreamSeek(h, -6, ysoCurrent), Y_E_IO_ERROR);
  ycore::ErrorClearLast();
  Y_EXPECT_OK(YStreamSeek(h, -5, ysoCurrent));
  EXPECT_EQ(Position(h), 100);
  EXPECT_EQ(YStreamSetLength(h, 50), Y_E_IO_ERROR);
  ExpectLastError(Y_E_IO_ERROR, u"New length lower than append position", nullptr);
  // A length between the floor and the end is allowed: 102 keeps two of the five appended bytes,
  // which is why the file ends in "ta".
  Y_EXPECT_OK(YStreamSetLength(h, 102));
  // Setting the position is not held to the floor as Seek is: 0 is accepted here, although a Seek
  // to the same place was refused above.
  Y_EXPECT_OK(YStreamSetPosition(h, 0));
  EXPECT_EQ(Position(h), 0);
  Y_EXPECT_OK(YObjectUnref(AsObject(h)));
  EXPECT_EQ(file.Content(), Pattern(100) + "ta");
}

// Ten bytes are far fewer than the default buffer holds, so they wait in memory until the flush.
// Position and length must be the same before and after it, or callers would notice when the
// buffer happens to be emptied.
TEST(FileStream, WaitingBytesCountInPositionAndLength) {
  TempFile file;
  HYStream h = nullptr;
  Y_ASSERT_OK(YFileStreamCreate(file.h(), yfmCreate, &h));
  Y_ASSERT_OK(YStreamWrite(h, "0123456789", 10));
  EXPECT_EQ(Position(h), 10);
  EXPECT_EQ(Length(h), 10);
  EXPECT_EQ(file.Content(), "") << "still buffered";
  Y_EXPECT_OK(YStreamFlush(h));
  EXPECT_EQ(Position(h), 10);
  EXPECT_EQ(Length(h), 10);
  EXPECT_EQ(file.Content(), "0123456789");
  Y_EXPECT_OK(ycore::YFileStreamFlushEx(h, Y_TRUE));
  Y_EXPECT_OK(YObjectUnref(AsObject(h)));
}

TEST(FileStream, ReadsFillTheBufferOrGoStraightToTheFile) {
  TempFile file;
  // 10,000 bytes are more than two buffers of 4,096, enough to pass through a fill, a mixed read
  // and a direct read and still leave a short rest of 804.
  const std::string content = Pattern(10000);
  file.SetContent(content);
  HYStream h = nullptr;
  Y_ASSERT_OK(YFileStreamCreate(file.h(), yfmOpen, &h));
  void* handle = nullptr;
  Y_ASSERT_OK(YFileStreamGetHandle(h, &handle));
  // 100 bytes: one fill of 4,096.
  EXPECT_EQ(Read(h, 100), content.substr(0, 100));
  EXPECT_EQ(PlatformPointer(handle), 4096);
  // 5,000 more: 3,996 buffered plus one direct read of 1,004.
  EXPECT_EQ(Read(h, 5000), content.substr(100, 5000));
  EXPECT_EQ(PlatformPointer(handle), 5100);
  EXPECT_EQ(Position(h), 5100);
  // A request of at least the buffer's size goes straight to the file.
  EXPECT_EQ(Read(h, 4096), content.substr(5100, 4096));
  EXPECT_EQ(PlatformPointer(handle), 9196);
  // A short fill ends the read: no second platform read.
  EXPECT_EQ(Read(h, 1000), content.substr(9196, 804));
  EXPECT_EQ(Read(h, 10), "");
  YInt32 value = 0;
  Y_EXPECT_OK(YStreamReadByte(h, &value));
  EXPECT_EQ(value, -1);
  Y_EXPECT_OK(YObjectUnref(AsObject(h)));
}

// The stream must turn waiting writes into file content before it reads, and drop read-ahead
// before it writes. Without the first step the read would miss its place; without the second the
// new byte would land at the end of the read-ahead, here 20 and not 15.
TEST(FileStream, SwitchingBetweenReadingAndWritingKeepsTheOrder) {
  TempFile file;
  file.SetContent("abcdefghij0123456789");
  HYStream h = nullptr;
  Y_ASSERT_OK(YFileStreamCreate(file.h(), yfmOpenOrCreate, &h));
  // Written bytes reach the file before the buffer is filled for reading.
  Y_ASSERT_OK(YStreamWrite(h, "XXXXXXXXXX", 10));
  EXPECT_EQ(Read(h, 5), "01234");
  EXPECT_EQ(file.Content(), "XXXXXXXXXX0123456789");
  // A byte written after reading lands behind what was read, not behind the
  // buffered read data.
  Y_ASSERT_OK(YStreamWriteByte(h, 'Z'));
  // Ten bytes written, five read and one written make 16. The 'Z' replaced the '5' at index 15, so
  // the next byte read is the '6' at index 16.
  EXPECT_EQ(Position(h), 16);
  YInt32 value = 0;
  Y_ASSERT_OK(YStreamReadByte(h, &value));
  EXPECT_EQ(value, '6');
  // The read left the position at 17, so two back is 15, where the 'Z' stands. It must be found
  // there whether or not it has reached the file yet.
  Y_ASSERT_OK(YStreamSeek(h, -2, ysoCurrent));
  Y_ASSERT_OK(YStreamReadByte(h, &value));
  EXPECT_EQ(value, 'Z');
  Y_EXPECT_OK(YObjectUnref(AsObject(h)));
  EXPECT_EQ(file.Content(), "XXXXXXXXXX01234Z6789");
}

TEST(FileStream, SetLengthKeepsALowerPositionAndMovesAHigherOne) {
  TempFile file;
  file.SetContent(Pattern(100));
  HYStream h = nullptr;
  // Open without an access argument gives a read-only stream, which is what makes the next three
  // calls fail.
  Y_ASSERT_OK(YFileStreamCreate(file.h(), yfmOpen, &h));
  EXPECT_EQ(YStreamSetLength(h, 10), Y_E_NOT_SUPPORTED);
  ExpectLastError(Y_E_NOT_SUPPORTED, u"The specified stream does not support writing", nullptr);
  EXPECT_EQ(YStreamWrite(h, "x", 1), Y_E_NOT_SUPPORTED);
  ExpectLastError(Y_E_NOT_SUPPORTED, u"The specified stream does not support writing", nullptr);
  EXPECT_EQ(YStreamWriteByte(h, 1), Y_E_NOT_SUPPORTED);
  ycore::ErrorClearLast();
  Y_EXPECT_OK(YObjectUnref(AsObject(h)));

  Y_ASSERT_OK(YFileStreamCreate(file.h(), yfmOpenOrCreate, &h));
  // Position 40 lies below the new length of 60 and stays. It lies above the next length of 20, so
  // it is pulled back to that end.
  Y_ASSERT_OK(YStreamSetPosition(h, 40));
  Y_EXPECT_OK(YStreamSetLength(h, 60));
  EXPECT_EQ(Position(h), 40);
  EXPECT_EQ(Length(h), 60);
  Y_EXPECT_OK(YStreamSetLength(h, 20));
  EXPECT_EQ(Position(h), 20);
  EXPECT_EQ(Length(h), 20);
  EXPECT_EQ(YStreamSetLength(h, -1), Y_E_ARGUMENT_OUT_OF_RANGE);
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"value is less than zero", u"value");
  EXPECT_EQ(YStreamSetPosition(h, -1), Y_E_ARGUMENT_OUT_OF_RANGE);
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"value is less than zero", u"value");
  EXPECT_EQ(YStreamSeek(h, 0, static_cast<YSeekOrigin>(3)), Y_E_INVALID_ARGUMENT);
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"origin is invalid", u"origin");
  Y_EXPECT_OK(YObjectUnref(AsObject(h)));
  // The calls refused above changed nothing: the file holds exactly the first 20 bytes.
  EXPECT_EQ(file.Content(), Pattern(20));
}

TEST(FileStream, WriteOnlyStreamsRefuseReading) {
  TempFile file;
  HYStream h = nullptr;
  Y_ASSERT_OK(YFileStreamCreateWithAccess(file.h(), yfmOpen, yfaWrite, &h));
  char buffer[4];
  // The 7 makes it visible that a refused read still sets the count to 0, so that a caller who
  // looks only at the count sees no data.
  YSizeType done = 7;
  EXPECT_EQ(YStreamRead(h, buffer, sizeof buffer, &done), Y_E_NOT_SUPPORTED);
  ExpectLastError(Y_E_NOT_SUPPORTED, u"The specified stream does not support reading", nullptr);
  EXPECT_EQ(done, 0u);
  YInt32 value = 0;
  EXPECT_EQ(YStreamReadByte(h, &value), Y_E_NOT_SUPPORTED);
  ExpectLastError(Y_E_NOT_SUPPORTED, u"The specified stream does not support reading", nullptr);
  Y_EXPECT_OK(YObjectUnref(AsObject(h)));
}

// Calls the YFileStream functions directly and not through the YStream ones, so that their own
// checks answer. Each names the parameter at fault, and a null buffer is an error only when the
// size is not zero.
TEST(FileStream, SlotsCheckTheirPointers) {
  TempFile file;
  HYStream h = nullptr;
  Y_ASSERT_OK(YFileStreamCreate(file.h(), yfmOpenOrCreate, &h));
  YSizeType done = 0;
  EXPECT_EQ(YFileStreamRead(h, nullptr, 1, &done), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pBuffer is NULL", u"pBuffer");
  char byte = 0;
  EXPECT_EQ(YFileStreamRead(h, &byte, 1, nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pSizeRead is NULL", u"pSizeRead");
  Y_EXPECT_OK(YFileStreamRead(h, nullptr, 0, &done));
  EXPECT_EQ(YFileStreamWrite(h, nullptr, 1), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pBuffer is NULL", u"pBuffer");
  Y_EXPECT_OK(YFileStreamWrite(h, nullptr, 0));
  EXPECT_EQ(YFileStreamReadByte(h, nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(YFileStreamGetLength(h, nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(YFileStreamGetPosition(h, nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(YFileStreamFlush(nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hStream is NULL", u"hStream");
  EXPECT_EQ(YFileStreamSeek(nullptr, 0, ysoBegin), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hStream is NULL", u"hStream");
  void* handle = nullptr;
  EXPECT_EQ(YFileStreamGetHandle(nullptr, &handle), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hFileStream is NULL", u"hFileStream");
  EXPECT_EQ(YFileStreamGetHandle(h, nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  Y_EXPECT_OK(YObjectUnref(AsObject(h)));
}

// Both streams own their ends of the pipe, so releasing them closes the handles and the test never
// does so itself. The order matters: the reader sees the end of the data only after the writer's
// end is closed.
TEST(FileStream, PipesCannotSeekAndABrokenPipeEndsTheData) {
  void* hRead = nullptr;
  void* hWrite = nullptr;
  ASSERT_EQ(YPlatformCreatePipe(&hRead, &hWrite), 1);
  HYStream hReader = nullptr;
  HYStream hWriter = nullptr;
  Y_ASSERT_OK(YFileStreamCreateFromHandle(hRead, Y_TRUE, yfaRead, &hReader));
  Y_ASSERT_OK(YFileStreamCreateFromHandleEx(hWrite, Y_TRUE, yfaWrite, 8, &hWriter));
  YBoolean canSeek = Y_TRUE;
  Y_EXPECT_OK(YStreamCanSeek(hReader, &canSeek));
  EXPECT_FALSE(canSeek);
  YInt64 value = 0;
  EXPECT_EQ(YStreamGetLength(hReader, &value), Y_E_NOT_SUPPORTED);
  ExpectLastError(Y_E_NOT_SUPPORTED, u"The specified stream does not support seeking", nullptr);
  EXPECT_EQ(YStreamGetPosition(hReader, &value), Y_E_NOT_SUPPORTED);
  ycore::ErrorClearLast();
  EXPECT_EQ(YStreamSeek(hReader, 0, ysoBegin), Y_E_NOT_SUPPORTED);
  ycore::ErrorClearLast();
  EXPECT_EQ(YStreamSetPosition(hReader, 0), Y_E_NOT_SUPPORTED);
  ycore::ErrorClearLast();
  // Asked of the writer, because the reader could be refused merely for not supporting writes,
  // with the same code.
  EXPECT_EQ(YStreamSetLength(hWriter, 0), Y_E_NOT_SUPPORTED);
  ycore::ErrorClearLast();
  // Writes pass through the writer's 8-byte buffer; a read returns what the
  // pipe has at once.
  Y_ASSERT_OK(YStreamWrite(hWriter, "hello", 5));
  Y_ASSERT_OK(YStreamFlush(hWriter));
  // The writer is still open, so waiting to fill all 100 bytes would block for ever. The read has
  // to return with the five that are there.
  EXPECT_EQ(Read(hReader, 100), "hello");
  // Ten bytes are more than the 8-byte buffer holds, and nothing is flushed by hand; all ten must
  // still come out in order.
  Y_ASSERT_OK(YStreamWrite(hWriter, "0123456789", 10));
  Y_EXPECT_OK(YObjectUnref(AsObject(hWriter)));  // writes the rest and closes
  EXPECT_EQ(Read(hReader, 100), "0123456789");
  EXPECT_EQ(Read(hReader, 100), "");
  YInt32 byte = 0;
  Y_EXPECT_OK(YStreamReadByte(hReader, &byte));
  EXPECT_EQ(byte, -1);
  Y_EXPECT_OK(YObjectUnref(AsObject(hReader)));
}

TEST(FileStream, DisposalReportsAFailedWriteAndStillCloses) {
  void* hRead = nullptr;
  void* hWrite = nullptr;
  ASSERT_EQ(YPlatformCreatePipe(&hRead, &hWrite), 1);
  HYStream hWriter = nullptr;
  Y_ASSERT_OK(YFileStreamCreateFromHandle(hWrite, Y_TRUE, yfaWrite, &hWriter));
  // Four bytes fit in the buffer, so this call succeeds and nothing is written to the pipe yet.
  // The failure can then only arise in the disposal, after the reading end has been closed.
  Y_ASSERT_OK(YStreamWrite(hWriter, "lost", 4));
  ASSERT_EQ(YPlatformCloseHandle(hRead), 1);
  EXPECT_LT(YObjectUnref(AsObject(hWriter)), 0);
  // The object system keeps the memory of an object whose disposal failed;
  // the stream's own buffer and handle are gone, the shell is freed here.
  YMemoryFree(hWriter);
  PlatformFailure failure = TakePlatformFailure();
  // Only a non-zero number is required, not a particular one; the call stack shows that it was the
  // write that failed.
  EXPECT_NE(failure.win32Error, 0);
  EXPECT_EQ(ytest::Narrow(failure.callStack).rfind("   at WriteFile\r\n", 0), 0u) << ytest::Narrow(failure.callStack);
}

#if !defined(_WIN32)
// A value that names no open handle of the platform is refused with the
// system's invalid-handle failure and no stream is made: a closed handle, a
// descriptor cast to a pointer and pointers to other memory.  (Windows may
// take small values for handles of the process, and gives a freed handle's
// value to the next handle the process makes, as the failure's report may.)
TEST(FileStream, ValuesThatNameNoOpenHandleAreRefused) {
  TempFile file;
  file.SetContent("0123");
  void* closed = YPlatformCreateFileW(file.w(), Y_PLATFORM_GENERIC_READ, Y_PLATFORM_FILE_SHARE_READ,
                                      Y_PLATFORM_OPEN_EXISTING);
  ASSERT_NE(closed, Y_PLATFORM_INVALID_HANDLE_VALUE);
  ASSERT_EQ(YPlatformCloseHandle(closed), 1);
  // The value was a real handle until the close above, so it is stale and not merely wrong.
  std::vector<void*> values = {closed};
  int word = 0;
  std::vector<unsigned char> block(64, 0x45);
  values.push_back(reinterpret_cast<void*>(static_cast<intptr_t>(1)));
  values.push_back(reinterpret_cast<void*>(static_cast<intptr_t>(3)));
  values.push_back(&word);
  values.push_back(block.data());
  for (void* handle : values) {
    // The refusal must not depend on who would have owned the handle. Access and buffer size are
    // valid, so nothing else can be the cause.
    for (YBoolean owns : {Y_FALSE, Y_TRUE}) {
      SCOPED_TRACE(handle);
      HYStream h = reinterpret_cast<HYStream>(1);
      EXPECT_EQ(YFileStreamCreateFromHandleEx(handle, owns, yfaReadWrite, 16, &h), Y_E_INVALID_ARGUMENT);
      EXPECT_EQ(h, nullptr);
      PlatformFailure failure = TakePlatformFailure();
      EXPECT_EQ(failure.code, Y_E_INVALID_ARGUMENT);
      EXPECT_EQ(failure.win32Error, static_cast<YInt32>(Y_PLATFORM_ERROR_INVALID_HANDLE));
      EXPECT_EQ(ytest::Narrow(failure.callStack).rfind("   at GetFileType\r\n", 0), 0u);
    }
  }
}
#endif

// None of the refused calls may close or spoil the handle, since the same one is used for the
// stream further down. There the stream and the test share one file pointer, and the stream
// compares its own idea of the position with it.
TEST(FileStream, AdoptedHandlesAreCheckedAndStayWithTheirOwner) {
  TempFile file;
  file.SetContent("0123456789");
  HYStream h = reinterpret_cast<HYStream>(1);
  // The share value of 0 lets nobody else open the file, so the content is compared only after the
  // handle is closed.
  void* handle = YPlatformCreateFileW(file.w(), Y_PLATFORM_GENERIC_READ | Y_PLATFORM_GENERIC_WRITE, 0,
                                      Y_PLATFORM_OPEN_EXISTING);
  ASSERT_NE(handle, Y_PLATFORM_INVALID_HANDLE_VALUE);
  EXPECT_EQ(YFileStreamCreateFromHandle(handle, Y_FALSE, static_cast<YFileAccess>(0), &h), Y_E_ARGUMENT_ENUM);
  ExpectLastError(Y_E_ARGUMENT_ENUM, u"access is an invalid enum value", u"access");
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(YFileStreamCreateFromHandleEx(handle, Y_FALSE, yfaRead, 0, &h), Y_E_ARGUMENT_OUT_OF_RANGE);
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"bufferSize is less than one", u"bufferSize");
  EXPECT_EQ(YFileStreamCreateFromHandle(handle, Y_FALSE, yfaRead, nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phStream is NULL", u"phStream");
  EXPECT_EQ(YFileStreamCreateFromHandle(nullptr, Y_FALSE, yfaRead, &h), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"handle is NULL", u"handle");
  EXPECT_EQ(YFileStreamCreateFromHandle(Y_PLATFORM_INVALID_HANDLE_VALUE, Y_FALSE, yfaRead, &h), Y_E_INVALID_ARGUMENT);
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"handle is invalid", u"handle");

  // The stream starts where the handle's pointer stands.
  ASSERT_EQ(YPlatformSetFilePointer(handle, 4, Y_PLATFORM_FILE_BEGIN, nullptr), 1);
  Y_ASSERT_OK(YFileStreamCreateFromHandle(handle, Y_FALSE, yfaReadWrite, &h));
  EXPECT_EQ(Position(h), 4);
  EXPECT_EQ(Read(h, 2), "45");
  // Someone else moves the pointer: the stream adopts it at its next call.
  ASSERT_EQ(YPlatformSetFilePointer(handle, 8, Y_PLATFORM_FILE_BEGIN, nullptr), 1);
  // After reading "45" the stream stood at 6 with the rest of the file buffered. The move to 8
  // makes that buffer useless: the next read must return "89" from the file and not "67" from
  // memory.
  EXPECT_EQ(Position(h), 8);
  EXPECT_EQ(Read(h, 5), "89");
  // Bytes waiting when the pointer moves are dropped with an error.
  Y_ASSERT_OK(YStreamSetPosition(h, 0));
  Y_ASSERT_OK(YStreamWrite(h, "ab", 2));
  ASSERT_EQ(YPlatformSetFilePointer(handle, 5, Y_PLATFORM_FILE_BEGIN, nullptr), 1);
  // The waiting "ab" was meant for offset 0, but the pointer now stands at 5. Writing it there
  // would damage the file, so it is discarded and the position becomes 5; the unchanged content at
  // the end confirms it.
  EXPECT_EQ(YStreamFlush(h), Y_E_IO_ERROR);
  ExpectLastError(Y_E_IO_ERROR, u"Stream position has changed externally", nullptr);
  EXPECT_EQ(Position(h), 5);
  Y_EXPECT_OK(YObjectUnref(AsObject(h)));
  // Not owned: the handle is still open.
  EXPECT_EQ(PlatformPointer(handle), 5);
  EXPECT_EQ(YPlatformCloseHandle(handle), 1);
  EXPECT_EQ(file.Content(), "0123456789");
}

// Random reads, writes, byte operations, seeks and flushes on a stream with a
// 7-byte buffer, against a string that models the file.
TEST(FileStream, RandomOperationsMatchAModel) {
  TempFile file;
  std::string model = Pattern(200);
  file.SetContent(model);
  HYStream h = nullptr;
  Y_ASSERT_OK(YFileStreamCreateEx(file.h(), yfmOpen, yfaReadWrite, yfsRead, 7, &h));
  // A fixed seed, with values reduced by the remainder operator and not by a library distribution,
  // gives the same steps in each run, so a step number in a failure can be reproduced.
  std::mt19937 random(12345);
  // The position may lie up to 9 bytes past the end of the model after a seek, so the cases below
  // must cope with a position greater than the size.
  size_t position = 0;
  for (int step = 0; step < 3000; ++step) {
    switch (random() % 7) {
      case 0: {  // Read
        // Counts from 0 to 19 fall below, on and above the buffer size of 7, so buffered and
        // direct transfers mix.
        size_t count = random() % 20;
        std::string got = Read(h, count);
        // A short read is allowed; what was read must match.
        ASSERT_LE(got.size(), count);
        ASSERT_EQ(got, model.substr(std::min(position, model.size()), got.size())) << step;
        // An empty result is allowed only at the end or when nothing was asked for; otherwise a
        // caller reading until it gets nothing would stop too early.
        if (position < model.size() && count > 0) {
          ASSERT_GT(got.size(), 0u) << step;
        }
        position += got.size();
        break;
      }
      case 1: {  // Write
        size_t count = random() % 20;
        std::string data(count, '\0');
        for (char& c : data) c = static_cast<char>('a' + random() % 26);
        Y_ASSERT_OK(YStreamWrite(h, data.data(), count)) << step;
        // Writing past the end leaves a gap that reads as zeros. With 200 bytes and position 205,
        // a write of three bytes zeroes 200 to 204 and makes the size 208.
        if (model.size() < position) model.resize(position, '\0');
        // Overwrites what overlaps and appends the rest: with 200 bytes, position 195 and ten new
        // bytes, five are replaced by ten and the size becomes 205.
        model.replace(position, std::min(count, model.size() - position), data);
        position += count;
        break;
      }
      case 2: {  // ReadByte
        YInt32 value = 0;
        Y_ASSERT_OK(YStreamReadByte(h, &value));
        if (position < model.size()) {
          ASSERT_EQ(value, static_cast<unsigned char>(model[position])) << step;
          ++position;
        } else {
          ASSERT_EQ(value, -1) << step;
        }
        break;
      }
      case 3: {  // WriteByte
        char c = static_cast<char>('A' + random() % 26);
        Y_ASSERT_OK(YStreamWriteByte(h, static_cast<YInt32>(c))) << step;
        if (model.size() < position) model.resize(position, '\0');
        if (position < model.size()) {
          model[position] = c;
        } else {
          model.push_back(c);
        }
        ++position;
        break;
      }
      case 4: {  // Seek
        YSeekOrigin origin = static_cast<YSeekOrigin>(random() % 3);
        // The target is chosen first and the offset worked out from the origin, so each origin
        // must lead to the same place. With size 200, position 50 and target 20, the offset is 20,
        // -30 or -180. The target is never negative, so no seek here may be refused.
        YInt64 base = origin == ysoBegin ? 0 : origin == ysoCurrent ? static_cast<YInt64>(position)
                                                                    : static_cast<YInt64>(model.size());
        YInt64 target = static_cast<YInt64>(random() % (model.size() + 10));
        Y_ASSERT_OK(YStreamSeek(h, target - base, origin)) << step;
        position = static_cast<size_t>(target);
        break;
      }
      case 5:
        Y_ASSERT_OK(YStreamFlush(h));
        break;
      // Compares position and length without flushing first, so bytes still waiting in the buffer
      // must already be counted in both.
      default:
        ASSERT_EQ(Position(h), static_cast<YInt64>(position)) << step;
        ASSERT_EQ(Length(h), static_cast<YInt64>(std::max(model.size(), size_t(0)))) << step;
        break;
    }
  }
  // The release writes what still waits, so the file can be compared with the whole model only
  // after it.
  Y_EXPECT_OK(YObjectUnref(AsObject(h)));
  EXPECT_EQ(file.Content(), model);
}

// One stream must count as an instance both of its own type and of the general stream type. The
// two type references obtained here are released at the end.
TEST(FileStream, TheTypeIsASealedStream) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YFileStreamTypeOf(&hType));
  HYType hBase = nullptr;
  Y_ASSERT_OK(YStreamTypeOf(&hBase));
  TempFile file;
  HYStream h = nullptr;
  Y_ASSERT_OK(YFileStreamCreate(file.h(), yfmOpen, &h));
  YBoolean is = Y_FALSE;
  Y_EXPECT_OK(YTypeIsInstance(hType, AsObject(h), &is));
  EXPECT_TRUE(is);
  Y_EXPECT_OK(YTypeIsInstance(hBase, AsObject(h), &is));
  EXPECT_TRUE(is);
  Y_EXPECT_OK(YObjectUnref(AsObject(h)));
  YObjectUnref(ycore::TypeAsObject(hBase));
  YObjectUnref(ycore::TypeAsObject(hType));
}

}  // namespace
