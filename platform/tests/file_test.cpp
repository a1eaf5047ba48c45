// The platform layer's files, against whichever backend is built: creation
// dispositions, share modes, the file pointer, reads and writes, the end of
// file, pipes, attributes and deletion, and the Windows error numbers of
// their failures.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A fresh name in the temporary directory with a suffix: a temporary file
// is made for the unique name and deleted again, so nothing is there.
std::u16string TempName(const char16_t* suffix) {
  char16_t directory[Y_PLATFORM_MAX_PATH + 1] = {};
  uint32_t length = YPlatformGetTempPathW(Y_PLATFORM_MAX_PATH + 1, directory);
  EXPECT_GT(length, 0u);
  char16_t name[Y_PLATFORM_MAX_PATH + 1] = {};
  // The 0 asks for a unique name to be chosen, and in that case the call also creates the file to
  // reserve it, which is why it has to be deleted below.
  EXPECT_NE(YPlatformGetTempFileNameW(directory, u"ypf", 0, name), 0u);
  std::u16string path(name);
  YPlatformDeleteFileW(name);
  return path + suffix;
}

// A file name deleted when the test ends.
struct ScopedPath {
  std::u16string path;
  explicit ScopedPath(const char16_t* suffix = u"") : path(TempName(suffix)) {}
  // The result is ignored, since a test may have deleted the file itself or never made it. An open
  // file refuses deletion, so the tests close their handles before the path goes out of scope.
  ~ScopedPath() { YPlatformDeleteFileW(path.c_str()); }
  const char16_t* c_str() const { return path.c_str(); }
};

constexpr uint32_t kRead = Y_PLATFORM_GENERIC_READ;
constexpr uint32_t kWrite = Y_PLATFORM_GENERIC_WRITE;
constexpr uint32_t kReadWrite = kRead | kWrite;
constexpr uint32_t kShareRead = Y_PLATFORM_FILE_SHARE_READ;
constexpr uint32_t kShareWrite = Y_PLATFORM_FILE_SHARE_WRITE;
constexpr uint32_t kShareBoth = kShareRead | kShareWrite;

// A failed opening gives Y_PLATFORM_INVALID_HANDLE_VALUE, not null, and that is what the tests
// compare with. The caller closes the handle.
void* Open(const ScopedPath& path, uint32_t access, uint32_t share, uint32_t disposition) {
  return YPlatformCreateFileW(path.c_str(), access, share, disposition);
}

void WriteText(void* h, const char* text) {
  uint32_t written = 0;
  // An ASSERT macro returns from the function it stands in, so this helper has to be void, and a
  // failure here ends the helper but not the test that called it.
  ASSERT_EQ(YPlatformWriteFile(h, text, static_cast<uint32_t>(std::strlen(text)), &written), 1);
  ASSERT_EQ(written, std::strlen(text));
}

// Reads from the current file pointer, not from the start, and leaves the pointer at the end.
// Texts longer than the buffer take several rounds. A failed read ends the loop just as the end of
// file does, so the caller sees only a shorter text.
std::string ReadAll(void* h) {
  std::string text;
  char buffer[64];
  uint32_t done = 0;
  while (YPlatformReadFile(h, buffer, sizeof buffer, &done) == 1 && done > 0) text.append(buffer, done);
  return text;
}

int64_t Size(void* h) {
  // Starts at -1, which no test expects as a size, so a call that fails without storing anything
  // can't pass for an empty file.
  int64_t size = -1;
  EXPECT_EQ(YPlatformGetFileSize(h, &size), 1);
  return size;
}

// Makes a file holding text.
void MakeFile(const ScopedPath& path, const char* text) {
  // CREATE_ALWAYS lets a test call this again on the same path to restore the content. The handle
  // shares nothing, so it is closed before returning; otherwise the test's own openings would be
  // refused.
  void* h = Open(path, kWrite, 0, Y_PLATFORM_CREATE_ALWAYS);
  ASSERT_NE(h, Y_PLATFORM_INVALID_HANDLE_VALUE);
  WriteText(h, text);
  ASSERT_EQ(YPlatformCloseHandle(h), 1);
}

// The parts run in order on one path, each starting from the state the last one left: first
// missing, then holding "hello", then emptied, then deleted and made anew.
TEST(PlatformFile, DispositionsCreateOpenAndEmptyAsWindowsDoes) {
  ScopedPath path;
  // Missing file: the opening dispositions fail with ERROR_FILE_NOT_FOUND.
  for (uint32_t disposition : {Y_PLATFORM_OPEN_EXISTING, Y_PLATFORM_TRUNCATE_EXISTING}) {
    EXPECT_EQ(Open(path, kReadWrite, 0, disposition), Y_PLATFORM_INVALID_HANDLE_VALUE) << disposition;
    // The last error is read straight after the failing call, before another platform call can
    // replace it.
    EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_FILE_NOT_FOUND) << disposition;
  }
  MakeFile(path, "hello");
  // CREATE_NEW refuses an existing file; OPEN_ALWAYS and OPEN_EXISTING keep the content.
  EXPECT_EQ(Open(path, kReadWrite, 0, Y_PLATFORM_CREATE_NEW), Y_PLATFORM_INVALID_HANDLE_VALUE);
  EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_FILE_EXISTS);
  for (uint32_t disposition : {Y_PLATFORM_OPEN_EXISTING, Y_PLATFORM_OPEN_ALWAYS}) {
    // Share mode 0 makes the opening exclusive, so each round has to close its handle before the
    // next one can open the file.
    void* h = Open(path, kRead, 0, disposition);
    ASSERT_NE(h, Y_PLATFORM_INVALID_HANDLE_VALUE) << disposition;
    EXPECT_EQ(ReadAll(h), "hello") << disposition;
    EXPECT_EQ(YPlatformCloseHandle(h), 1);
  }
  // TRUNCATE_EXISTING and CREATE_ALWAYS empty it.
  for (uint32_t disposition : {Y_PLATFORM_TRUNCATE_EXISTING, Y_PLATFORM_CREATE_ALWAYS}) {
    // Refilled in every round: the round before left the file empty, and the size check would then
    // prove nothing about the second disposition.
    MakeFile(path, "hello");
    void* h = Open(path, kReadWrite, 0, disposition);
    ASSERT_NE(h, Y_PLATFORM_INVALID_HANDLE_VALUE) << disposition;
    EXPECT_EQ(Size(h), 0) << disposition;
    EXPECT_EQ(YPlatformCloseHandle(h), 1);
  }
  // CREATE_NEW and OPEN_ALWAYS make a missing file.
  for (uint32_t disposition : {Y_PLATFORM_CREATE_NEW, Y_PLATFORM_OPEN_ALWAYS}) {
    // Removes what the previous part or round left. CREATE_NEW would fail on an existing file, and
    // OPEN_ALWAYS would merely open it.
    ASSERT_EQ(YPlatformDeleteFileW(path.c_str()), 1);
    void* h = Open(path, kWrite, 0, disposition);
    ASSERT_NE(h, Y_PLATFORM_INVALID_HANDLE_VALUE) << disposition;
    EXPECT_EQ(Size(h), 0);
    EXPECT_EQ(YPlatformCloseHandle(h), 1);
    EXPECT_EQ(YPlatformGetFileAttributesW(path.c_str()) & Y_PLATFORM_FILE_ATTRIBUTE_DIRECTORY, 0u);
  }
}

// Tells apart two kinds of missing: a path whose parent directory does not exist gives
// PATH_NOT_FOUND, a missing name in an existing directory FILE_NOT_FOUND.
TEST(PlatformFile, MissingDirectoriesAndDirectoriesGiveTheirNumbers) {
  // The suffix turns the unique name into a directory that was never made, with a file name below
  // it.
  ScopedPath missingDirectory(u"-dir/file.txt");
  EXPECT_EQ(YPlatformCreateFileW(missingDirectory.c_str(), kRead, 0, Y_PLATFORM_OPEN_EXISTING),
            Y_PLATFORM_INVALID_HANDLE_VALUE);
  EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_PATH_NOT_FOUND);
  // Even a creating disposition makes only the file, never the directory above it.
  EXPECT_EQ(YPlatformCreateFileW(missingDirectory.c_str(), kWrite, 0, Y_PLATFORM_CREATE_ALWAYS),
            Y_PLATFORM_INVALID_HANDLE_VALUE);
  EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(YPlatformGetFileAttributesW(missingDirectory.c_str()), Y_PLATFORM_INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(YPlatformDeleteFileW(missingDirectory.c_str()), 0);
  EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_PATH_NOT_FOUND);

  // The temporary directory itself: attributes say directory, opening and
  // deleting it are refused with ERROR_ACCESS_DENIED.
  char16_t directory[Y_PLATFORM_MAX_PATH + 1] = {};
  ASSERT_GT(YPlatformGetTempPathW(Y_PLATFORM_MAX_PATH + 1, directory), 0u);
  EXPECT_EQ(YPlatformGetFileAttributesW(directory) & Y_PLATFORM_FILE_ATTRIBUTE_DIRECTORY,
            Y_PLATFORM_FILE_ATTRIBUTE_DIRECTORY);
  // Reading, full sharing and OPEN_EXISTING leave nothing else to object to, so the refusal comes
  // from the target being a directory.
  EXPECT_EQ(YPlatformCreateFileW(directory, kRead, kShareBoth, Y_PLATFORM_OPEN_EXISTING),
            Y_PLATFORM_INVALID_HANDLE_VALUE);
  EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_ACCESS_DENIED);
  std::u16string withoutSeparator(directory);
  // The temporary path ends in a separator; without it the name is that of the directory itself.
  withoutSeparator.pop_back();
  EXPECT_EQ(YPlatformDeleteFileW(withoutSeparator.c_str()), 0);
  EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_ACCESS_DENIED);

  // Here the parent is the temporary directory, which exists, so the same calls now report the
  // file as missing.
  ScopedPath missingFile;
  EXPECT_EQ(YPlatformGetFileAttributesW(missingFile.c_str()), Y_PLATFORM_INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(YPlatformDeleteFileW(missingFile.c_str()), 0);
  EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_FILE_NOT_FOUND);
}

// The Windows compatibility rules: a second opening must share what the
// first uses and use only what the first shares.
TEST(PlatformFile, ShareModesFollowTheWindowsRules) {
  ScopedPath path;
  MakeFile(path, "x");
  struct Case {
    // Access is what an opening does itself, share is what it lets others do. Both openings are
    // checked against each other, so swapping the two sides of a case does not change its outcome.
    uint32_t firstAccess, firstShare, secondAccess, secondShare;
    bool allowed;
  };
  // Example, the fourth case: the first writes and shares reading, the second reads and shares
  // writing, so each use is covered by the other's share. In the fifth the second shares only
  // reading while the first writes, and it is refused although its own reading is allowed.
  const Case cases[] = {
      {kRead, kShareRead, kRead, kShareRead, true},         // readers together
      {kRead, kShareRead, kWrite, kShareRead, false},       // the first shares no writing
      {kRead, kShareRead, kRead, 0, false},                 // the second denies the first's reading
      {kWrite, kShareRead, kRead, kShareWrite, true},       // each shares what the other uses
      {kWrite, kShareRead, kRead, kShareRead, false},       // the second denies the first's writing
      {kReadWrite, kShareBoth, kReadWrite, kShareBoth, true},
      {kReadWrite, 0, kRead, kShareBoth, false},            // exclusive
      {kWrite, kShareBoth, kWrite, kShareWrite, true},
  };
  for (const Case& c : cases) {
    void* first = Open(path, c.firstAccess, c.firstShare, Y_PLATFORM_OPEN_EXISTING);
    ASSERT_NE(first, Y_PLATFORM_INVALID_HANDLE_VALUE);
    void* second = Open(path, c.secondAccess, c.secondShare, Y_PLATFORM_OPEN_EXISTING);
    if (c.allowed) {
      EXPECT_NE(second, Y_PLATFORM_INVALID_HANDLE_VALUE) << c.firstAccess << " " << c.secondAccess;
      // EXPECT does not stop the test, so after an unexpected refusal there is no handle to close.
      if (second != Y_PLATFORM_INVALID_HANDLE_VALUE) {
        EXPECT_EQ(YPlatformCloseHandle(second), 1);
      }
    } else {
      EXPECT_EQ(second, Y_PLATFORM_INVALID_HANDLE_VALUE) << c.firstAccess << " " << c.secondAccess;
      EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_SHARING_VIOLATION);
    }
    // Ends the case with the file closed; a handle left open would take part in the next case's
    // check.
    EXPECT_EQ(YPlatformCloseHandle(first), 1);
  }
  // A refused CREATE_ALWAYS leaves the content; closing frees the file again.
  void* exclusive = Open(path, kRead, 0, Y_PLATFORM_OPEN_EXISTING);
  ASSERT_NE(exclusive, Y_PLATFORM_INVALID_HANDLE_VALUE);
  EXPECT_EQ(Open(path, kWrite, kShareBoth, Y_PLATFORM_CREATE_ALWAYS), Y_PLATFORM_INVALID_HANDLE_VALUE);
  EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_SHARING_VIOLATION);
  // The one byte "x" is still there, so the share check came before the emptying that
  // CREATE_ALWAYS asks for.
  EXPECT_EQ(Size(exclusive), 1);
  // An open file cannot be deleted.
  EXPECT_EQ(YPlatformDeleteFileW(path.c_str()), 0);
  EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_SHARING_VIOLATION);
  EXPECT_EQ(YPlatformCloseHandle(exclusive), 1);
  // Asking for both accesses while sharing nothing succeeds only if no earlier opening still
  // counts against the file, those of refused attempts included.
  void* again = Open(path, kReadWrite, 0, Y_PLATFORM_OPEN_EXISTING);
  ASSERT_NE(again, Y_PLATFORM_INVALID_HANDLE_VALUE);
  EXPECT_EQ(YPlatformCloseHandle(again), 1);
  EXPECT_EQ(YPlatformDeleteFileW(path.c_str()), 1);
}

// One handle is used throughout, and each step relies on where the one before left the file
// pointer.
TEST(PlatformFile, PointerReadsWritesAndEndOfFile) {
  ScopedPath path;
  void* h = Open(path, kReadWrite, 0, Y_PLATFORM_CREATE_NEW);
  ASSERT_NE(h, Y_PLATFORM_INVALID_HANDLE_VALUE);
  EXPECT_EQ(YPlatformGetFileType(h), Y_PLATFORM_FILE_TYPE_DISK);
  WriteText(h, "0123456789");
  int64_t position = -1;
  // A move by 0 from the current position changes nothing and reports the pointer, here 10 after
  // ten bytes written.
  EXPECT_EQ(YPlatformSetFilePointer(h, 0, Y_PLATFORM_FILE_CURRENT, &position), 1);
  EXPECT_EQ(position, 10);
  // Four back from the end of ten bytes is 6, so the read below yields the last four and leaves
  // the pointer at 10 again.
  EXPECT_EQ(YPlatformSetFilePointer(h, -4, Y_PLATFORM_FILE_END, &position), 1);
  EXPECT_EQ(position, 6);
  EXPECT_EQ(ReadAll(h), "6789");
  // Reading at the end gives 0 bytes and success.
  char byte = 0;
  // A start value other than 0 shows that the call itself stores the count.
  uint32_t done = 99;
  EXPECT_EQ(YPlatformReadFile(h, &byte, 1, &done), 1);
  EXPECT_EQ(done, 0u);
  // Before the start: ERROR_NEGATIVE_SEEK, the pointer stays.
  EXPECT_EQ(YPlatformSetFilePointer(h, -1, Y_PLATFORM_FILE_BEGIN, &position), 0);
  EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_NEGATIVE_SEEK);
  // From 10, a move by -11 would land on -1. The pointer is still 10 afterwards, so neither
  // refused move took effect.
  EXPECT_EQ(YPlatformSetFilePointer(h, -11, Y_PLATFORM_FILE_CURRENT, &position), 0);
  EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_NEGATIVE_SEEK);
  EXPECT_EQ(YPlatformSetFilePointer(h, 0, Y_PLATFORM_FILE_CURRENT, &position), 1);
  EXPECT_EQ(position, 10);
  // The end of file at the pointer: shorter, then longer (zero bytes).
  EXPECT_EQ(YPlatformSetFilePointer(h, 3, Y_PLATFORM_FILE_BEGIN, nullptr), 1);
  // Cuts the file at the pointer, leaving "012".
  EXPECT_EQ(YPlatformSetEndOfFile(h), 1);
  EXPECT_EQ(Size(h), 3);
  // The pointer may go past the end. The move alone does not lengthen the file; setting the end
  // there does, from 3 bytes to 5.
  EXPECT_EQ(YPlatformSetFilePointer(h, 5, Y_PLATFORM_FILE_BEGIN, nullptr), 1);
  EXPECT_EQ(YPlatformSetEndOfFile(h), 1);
  EXPECT_EQ(Size(h), 5);
  EXPECT_EQ(YPlatformSetFilePointer(h, 0, Y_PLATFORM_FILE_BEGIN, nullptr), 1);
  // The length is given because a string built from the bare literal would stop at the first zero
  // byte.
  EXPECT_EQ(ReadAll(h), std::string("012\0\0", 5));
  EXPECT_EQ(YPlatformFlushFileBuffers(h), 1);
  EXPECT_EQ(YPlatformCloseHandle(h), 1);
}

TEST(PlatformFile, AccessTheHandleLacksIsDenied) {
  ScopedPath path;
  MakeFile(path, "abc");
  // Both handles share reading and writing, so they can be open together and the refusals below
  // stem from each handle's own access, not from the share modes.
  void* reader = Open(path, kRead, kShareBoth, Y_PLATFORM_OPEN_EXISTING);
  ASSERT_NE(reader, Y_PLATFORM_INVALID_HANDLE_VALUE);
  uint32_t done = 99;
  EXPECT_EQ(YPlatformWriteFile(reader, "x", 1, &done), 0);
  EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_ACCESS_DENIED);
  // A refused write still stores a count of 0 over the 99.
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(YPlatformSetEndOfFile(reader), 0);
  // Kept in a variable because the check below compares it with two numbers and prints it on
  // failure.
  uint32_t error = YPlatformGetLastError();
  // Windows denies access; Wine reports the parameter as incorrect.
  EXPECT_TRUE(error == Y_PLATFORM_ERROR_ACCESS_DENIED || error == Y_PLATFORM_ERROR_INVALID_PARAMETER) << error;
  void* writer = Open(path, kWrite, kShareBoth, Y_PLATFORM_OPEN_EXISTING);
  ASSERT_NE(writer, Y_PLATFORM_INVALID_HANDLE_VALUE);
  char buffer[4];
  // The mirror case: a handle opened only for writing can't read, even though the file shares
  // reading.
  EXPECT_EQ(YPlatformReadFile(writer, buffer, sizeof buffer, &done), 0);
  EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_ACCESS_DENIED);
  EXPECT_EQ(YPlatformCloseHandle(writer), 1);
  EXPECT_EQ(YPlatformCloseHandle(reader), 1);
}

// Closes first the writing end, then, on a second pipe, the reading end, since each side learns of
// the other's end through a different call.
TEST(PlatformFile, PipesCarryBytesAndBreakWhenAnEndCloses) {
  void* hRead = nullptr;
  void* hWrite = nullptr;
  ASSERT_EQ(YPlatformCreatePipe(&hRead, &hWrite), 1);
  EXPECT_EQ(YPlatformGetFileType(hRead), Y_PLATFORM_FILE_TYPE_PIPE);
  EXPECT_EQ(YPlatformGetFileType(hWrite), Y_PLATFORM_FILE_TYPE_PIPE);
  WriteText(hWrite, "pipe");
  char buffer[16];
  uint32_t done = 0;
  // Asks for 16 bytes and gets the 4 that are there: a pipe read returns what is available instead
  // of waiting to fill the buffer.
  ASSERT_EQ(YPlatformReadFile(hRead, buffer, sizeof buffer, &done), 1);
  EXPECT_EQ(std::string(buffer, done), "pipe");
  EXPECT_EQ(YPlatformCloseHandle(hWrite), 1);
  // The pipe was drained above and has no writer left. Unlike a file at its end, which succeeds
  // with 0 bytes, this read fails.
  EXPECT_EQ(YPlatformReadFile(hRead, buffer, sizeof buffer, &done), 0);
  EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_BROKEN_PIPE);
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(YPlatformCloseHandle(hRead), 1);

  // Writing with the reader gone fails (and on POSIX raises no signal).
  ASSERT_EQ(YPlatformCreatePipe(&hRead, &hWrite), 1);
  EXPECT_EQ(YPlatformCloseHandle(hRead), 1);
  EXPECT_EQ(YPlatformWriteFile(hWrite, "x", 1, &done), 0);
  uint32_t error = YPlatformGetLastError();
  // Either number is accepted, since the test runs against whichever backend is built.
  EXPECT_TRUE(error == Y_PLATFORM_ERROR_BROKEN_PIPE || error == 232u) << error;  // 232: ERROR_NO_DATA
  EXPECT_EQ(YPlatformCloseHandle(hWrite), 1);
}

TEST(PlatformFile, BadHandlesAndArgumentsFail) {
  char buffer[4];
  uint32_t done = 0;
  int64_t value = 0;
  // The cast gives both list elements the type void*; a bare nullptr has a type of its own, and
  // the list's element type could not be deduced.
  for (void* h : {static_cast<void*>(nullptr), Y_PLATFORM_INVALID_HANDLE_VALUE}) {
    EXPECT_EQ(YPlatformReadFile(h, buffer, 1, &done), 0);
    EXPECT_EQ(YPlatformWriteFile(h, buffer, 1, &done), 0);
    EXPECT_EQ(YPlatformSetFilePointer(h, 0, Y_PLATFORM_FILE_CURRENT, &value), 0);
    EXPECT_EQ(YPlatformGetFileSize(h, &value), 0);
    // Only the failing result is checked in this loop, not the error numbers.
    EXPECT_EQ(YPlatformSetEndOfFile(h), 0);
  }
  ScopedPath path;
  // The last argument, 0, is no valid disposition. Access, share mode and the fresh name are all
  // in order, so the error can only be about that argument.
  EXPECT_EQ(Open(path, kReadWrite, 0, 0), Y_PLATFORM_INVALID_HANDLE_VALUE);
  EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_INVALID_PARAMETER);
}

}  // namespace
