// Tests of the whole-file operations: existence and attributes of files,
// directories and missing paths with their error codes, deletion, the
// opening combinations of mode, access and sharing, and whole reads and
// writes of bytes.
#include "core/io/io_private.h"
#include "core/io/tests/temp_file.h"
#include "core/runtime/tests/test_support.h"
#include "core/types/types_private.h"
#include "platform/platform.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using ytest::ExpectLastError;

// The object functions take an HYObject, so a stream handle is reinterpreted before it goes to
// YObjectUnref. The cast adds no reference: whoever owned the stream still has exactly one to
// release.
HYObject AsObject(HYStream h) { return reinterpret_cast<HYObject>(h); }

using ytest::TempFile;

// The temporary directory without its trailing separator.
std::u16string TempDirectory() {
  HYString hPath = nullptr;
  Y_EXPECT_OK(YPathGetTempPath(&hPath));
  std::u16string directory = ytest::TakeTextW(hPath);
  // Exactly one character is dropped, so the path must be non-empty and end in a single separator.
  directory.pop_back();
  return directory;
}

// The external call stack of the Windows record in the last error; clears it.
std::string TakeCallStack(YResult* pCode, std::u16string* pParamName) {
  // The two out-parameters are written only when there is something to report: both stay as they
  // were without a last error, and *pParamName also when the error names no parameter. Callers
  // therefore initialise them first.
  HYError hError = nullptr;
  Y_EXPECT_OK(YErrorGetLast(nullptr, &hError));
  std::string stack;
  if (hError == nullptr) return stack;
  *pCode = hError->code;
  if (hError->paramName != nullptr) {
    const YWChar* sz = nullptr;
    YInt32 length = 0;
    Y_EXPECT_OK(YStringGetBufferW(hError->paramName, &length, &sz));
    pParamName->assign(sz, static_cast<size_t>(length));
  }
  // The walk goes from the outermost error inwards and each stack found replaces the one before,
  // so the innermost recorded stack is returned. The code and the parameter name, by contrast,
  // come from the outermost error.
  for (HYError h = hError; h != nullptr; h = h->innerError) {
    if (h->externalCallStack == nullptr) continue;
    const YWChar* sz = nullptr;
    YInt32 length = 0;
    Y_EXPECT_OK(YStringGetBufferW(h->externalCallStack, &length, &sz));
    stack = ytest::Narrow(std::u16string(sz, static_cast<size_t>(length)));
  }
  // The buffers read above belong to strings held by the error. Their text has been copied by now,
  // so the reference can go; releasing it earlier would leave sz dangling.
  YObjectUnref(reinterpret_cast<HYObject>(hError));
  return stack;
}

TEST(File, ExistsIsFalseForAnythingButAFileAndNeverFails) {
  TempFile file;
  YBoolean value = Y_FALSE;
  Y_EXPECT_OK(YFileExists(file.h(), &value));
  EXPECT_TRUE(value);
  Y_EXPECT_OK(YFileExistsA(file.a(), &value));
  EXPECT_TRUE(value);
  Y_EXPECT_OK(YFileExistsW(file.w(), &value));
  EXPECT_TRUE(value);
  std::u16string directory = TempDirectory();
  // Two kinds of absence are covered: a missing name in an existing directory, and a path whose
  // parent directory is itself missing. Both must give false here, though YFileGetAttributesW
  // tells them apart by error code.
  std::u16string missing = std::u16string(file.w()) + u".missing";
  std::u16string throughMissing = std::u16string(file.w()) + u".dir/x";
  // The length 3 is passed explicitly because a scan for the terminator would stop after the first
  // character and create the plain name "a".
  const YWChar embedded[] = {u'a', 0, u'b'};
  HYString hEmbedded = nullptr;
  Y_ASSERT_OK(YStringCreateW(embedded, 3, &hEmbedded));
  HYString hEmpty = nullptr;
  Y_ASSERT_OK(YStringGetEmpty(&hEmpty));
  for (const YWChar* sz : {directory.c_str(), missing.c_str(), throughMissing.c_str(), u"", u"   "}) {
    // The value is set to true before each call, so a call that succeeds without writing its
    // result fails the check.
    value = Y_TRUE;
    Y_EXPECT_OK(YFileExistsW(sz, &value)) << ytest::Narrow(sz);
    EXPECT_FALSE(value) << ytest::Narrow(sz);
  }
  for (HYString h : {static_cast<HYString>(nullptr), hEmpty, hEmbedded}) {
    value = Y_TRUE;
    Y_EXPECT_OK(YFileExists(h, &value));
    EXPECT_FALSE(value);
  }
  value = Y_TRUE;
  Y_EXPECT_OK(YFileExistsA(nullptr, &value));
  EXPECT_FALSE(value);
  // None of the false answers above may leave an error behind. This has to run before the next
  // call, which records one on purpose.
  ytest::ExpectNoLastError();
  EXPECT_EQ(YFileExists(file.h(), nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  YStringUnref(hEmbedded);
  YStringUnref(hEmpty);
}

TEST(File, AttributesNameDirectoriesAndFailWithThePathsError) {
  TempFile file;
  // Starting from -1 keeps an unwritten result from passing as yfatNone.
  YFileAttributes value = static_cast<YFileAttributes>(-1);
  Y_EXPECT_OK(YFileGetAttributes(file.h(), &value));
  EXPECT_EQ(value, yfatNone);
  std::u16string directory = TempDirectory();
  Y_EXPECT_OK(YFileGetAttributesW(directory.c_str(), &value));
  EXPECT_EQ(value, yfatDirectory);

  std::u16string missing = std::u16string(file.w()) + u".missing";
  EXPECT_EQ(YFileGetAttributesW(missing.c_str(), &value), Y_E_FILE_NOT_FOUND);
  YResult code = 0;
  std::u16string paramName;
  // Searching backwards from position 0 can match only at position 0, so a result of 0 means
  // "starts with". Whatever follows the first frame is left unchecked. The parameter name checked
  // below holds the offending path, not the name of a C parameter.
  EXPECT_EQ(TakeCallStack(&code, &paramName).rfind("   at GetFileAttributesW\r\n", 0), 0u);
  EXPECT_EQ(code, Y_E_FILE_NOT_FOUND);
  EXPECT_EQ(ytest::Narrow(paramName), ytest::Narrow(missing));
  std::u16string throughMissing = std::u16string(file.w()) + u".dir/x";
  EXPECT_EQ(YFileGetAttributesW(throughMissing.c_str(), &value), Y_E_DIRECTORY_NOT_FOUND);
  ycore::ErrorClearLast();

  EXPECT_EQ(YFileGetAttributesW(u" ", &value), Y_E_INVALID_ARGUMENT);
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified path is NULL, empty string or white space", nullptr);
  EXPECT_EQ(YFileGetAttributes(file.h(), nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");

  EXPECT_EQ(YFileAttributesFromWin32(0x10), yfatDirectory);
  // 0x30 is 0x10 and 0x20 together. As 0x10 alone gives yfatDirectory and 0x20 alone gives
  // yfatNone, the second bit must be dropped from the combination rather than passed through.
  EXPECT_EQ(YFileAttributesFromWin32(0x30), yfatDirectory);
  EXPECT_EQ(YFileAttributesFromWin32(0x20), yfatNone);
  EXPECT_EQ(YFileAttributesFromWin32(0), yfatNone);
}

TEST(File, DeleteRemovesAFileAndReportsWhatStopsIt) {
  TempFile file;
  Y_EXPECT_OK(YFileDelete(file.h()));
  YBoolean exists = Y_TRUE;
  Y_EXPECT_OK(YFileExists(file.h(), &exists));
  EXPECT_FALSE(exists);
  EXPECT_EQ(YFileDeleteA(file.a()), Y_E_FILE_NOT_FOUND);
  YResult code = 0;
  std::u16string paramName;
  // The call was made through the char variant, yet the first frame names YFileDeleteW, and the
  // parameter name equals the wide path. A change to how the variants forward to each other would
  // show here.
  EXPECT_EQ(TakeCallStack(&code, &paramName).rfind("   at YFileDeleteW\r\n", 0), 0u);
  EXPECT_EQ(ytest::Narrow(paramName), ytest::Narrow(file.w()));
  // An open file cannot be deleted (sharing violation).
  file.SetContent("x");
  HYStream h = nullptr;
  // The file was deleted at the start of the test; SetContent has put it back, so the refusal
  // below comes from the open stream and not from a missing file.
  Y_ASSERT_OK(YFileOpenRead(file.h(), &h));
  EXPECT_EQ(YFileDeleteW(file.w()), Y_E_SECURITY_ERROR);
  ycore::ErrorClearLast();
  Y_EXPECT_OK(YObjectUnref(AsObject(h)));
  EXPECT_EQ(YFileDelete(nullptr), Y_E_INVALID_ARGUMENT);
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified path is NULL, empty string or white space", nullptr);
}

TEST(File, OpeningCombinationsChooseModeAccessAndSharing) {
  TempFile file;
  file.SetContent("0123456789");
  // The lambdas in the table capture nothing, so they convert to this plain function pointer. That
  // lets one table mix handle, char and wide variants whose parameter lists differ.
  struct Case {
    const char* name;
    YResult (*open)(const TempFile&, HYStream*);
    bool canRead, canWrite;
    YInt64 length;  // after opening the 10-byte file
    bool othersMayRead;
  };
  // The length tells whether opening cut the file: the Create rows leave 0 bytes, while OpenWrite
  // and OpenOrCreate keep all 10. Sharing does not follow from access alone: Create and
  // CreateWithBufferSize both read and write, but only the first lets others read.
  const Case cases[] = {
      {"OpenRead", [](const TempFile& f, HYStream* ph) { return YFileOpenRead(f.h(), ph); }, true, false, 10, true},
      {"OpenWrite", [](const TempFile& f, HYStream* ph) { return YFileOpenWriteA(f.a(), ph); }, false, true, 10, false},
      {"Create", [](const TempFile& f, HYStream* ph) { return YFileCreateW(f.w(), ph); }, true, true, 0, true},
      {"CreateWithBufferSize",
       [](const TempFile& f, HYStream* ph) { return YFileCreateWithBufferSize(f.h(), 16, ph); }, true, true, 0, false},
      {"Open(OpenOrCreate)", [](const TempFile& f, HYStream* ph) { return YFileOpen(f.h(), yfmOpenOrCreate, ph); },
       true, true, 10, true},
      {"OpenWithAccess(Write)",
       [](const TempFile& f, HYStream* ph) { return YFileOpenWithAccessW(f.w(), yfmOpen, yfaWrite, ph); }, false, true,
       10, false},
      {"OpenWithShare",
       [](const TempFile& f, HYStream* ph) { return YFileOpenWithShareA(f.a(), yfmOpen, yfaRead, yfsReadWrite, ph); },
       true, false, 10, true},
  };
  for (const Case& c : cases) {
    // The content is restored in every round because the Create rows empty the file, and the rows
    // after them expect 10 bytes again.
    file.SetContent("0123456789");
    HYStream h = nullptr;
    Y_ASSERT_OK(c.open(file, &h)) << c.name;
    YBoolean canRead = Y_FALSE, canWrite = Y_FALSE;
    Y_EXPECT_OK(YStreamCanRead(h, &canRead));
    Y_EXPECT_OK(YStreamCanWrite(h, &canWrite));
    EXPECT_EQ(canRead != 0, c.canRead) << c.name;
    EXPECT_EQ(canWrite != 0, c.canWrite) << c.name;
    YInt64 length = -1;
    Y_EXPECT_OK(YStreamGetLength(h, &length));
    EXPECT_EQ(length, c.length) << c.name;
    HYStream hOther = nullptr;
    // The second opening asks only to read and itself shares both reading and writing, so it
    // raises no objection to the first stream's access. Whether it succeeds then depends on what
    // the first stream shares.
    YResult other = YFileOpenWithShare(file.h(), yfmOpen, yfaRead, yfsReadWrite, &hOther);
    EXPECT_EQ(other == Y_OK, c.othersMayRead) << c.name;
    if (other == Y_OK) {
      Y_EXPECT_OK(YObjectUnref(AsObject(hOther)));
    } else {
      EXPECT_EQ(other, Y_E_SECURITY_ERROR) << c.name;
      ycore::ErrorClearLast();
    }
    Y_EXPECT_OK(YObjectUnref(AsObject(h)));
  }
  // The handle starts as a non-null dummy, so the null check below proves that a failed open
  // resets it. The dummy must never be released.
  HYStream h = reinterpret_cast<HYStream>(1);
  std::u16string missing = std::u16string(file.w()) + u".missing";
  EXPECT_EQ(YFileOpenReadW(missing.c_str(), &h), Y_E_FILE_NOT_FOUND);
  EXPECT_EQ(h, nullptr);
  ycore::ErrorClearLast();
}

TEST(File, WholeBytesGoOutAndComeBack) {
  TempFile file;
  std::string data(10000, '\0');
  // Since 31 is odd, i * 31 + 7 runs through all 256 byte values before repeating: 7, 38, 69 and
  // so on. Zero bytes and line ends are thus included, and both text translation and stopping at a
  // terminator would change the result.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 31 + 7);
  Y_EXPECT_OK(YFileWriteAllBytes(file.h(), data.data(), data.size()));
  EXPECT_EQ(file.Content(), data);
  HYObject hContent = nullptr;
  Y_ASSERT_OK(YFileReadAllBytesA(file.a(), &hContent));
  void* p = nullptr;
  YSizeType size = 0;
  // The pointer leads into the buffer's own memory, so hContent is kept until the comparison is
  // done. It is also needed below as the source of another write.
  Y_ASSERT_OK(YBufferGetPtr(hContent, &p));
  Y_ASSERT_OK(YBufferGetSize(hContent, &size));
  EXPECT_EQ(std::string(static_cast<const char*>(p), size), data);
  // Writing again replaces the content; from a buffer too.
  Y_EXPECT_OK(YFileWriteAllBytesW(file.w(), "abc", 3));
  EXPECT_EQ(file.Content(), "abc");
  // The file holds "abc" at this point, so getting the 10000 bytes back shows that the buffer has
  // its own copy and does not follow the file.
  Y_EXPECT_OK(YFileWriteAllBytesFromBufferA(file.a(), hContent));
  EXPECT_EQ(file.Content(), data);
  YObjectUnref(hContent);
  // An empty file gives an empty buffer.
  EXPECT_EQ(YFileWriteAllBytesFromBuffer(file.h(), nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hBuffer is NULL", u"hBuffer");
  // A null block is accepted when its size is 0 and cuts the file to nothing. With a non-zero size
  // it is an error, as the next test shows.
  Y_EXPECT_OK(YFileWriteAllBytes(file.h(), nullptr, 0));
  Y_ASSERT_OK(YFileReadAllBytesW(file.w(), &hContent));
  Y_ASSERT_OK(YBufferGetSize(hContent, &size));
  EXPECT_EQ(size, 0u);
  YObjectUnref(hContent);
}

TEST(File, ARefusedBlockLeavesTheFileAlone) {
  TempFile file;
  file.SetContent("precious");
  EXPECT_EQ(YFileWriteAllBytes(file.h(), nullptr, 5), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pBuffer is NULL", u"pBuffer");
  // Opening for a whole write discards the old content, so the arguments have to be checked first.
  // A later check would return the same error but leave an empty file.
  EXPECT_EQ(file.Content(), "precious");
  EXPECT_EQ(YFileWriteAllBytes(nullptr, "x", 1), Y_E_INVALID_ARGUMENT);
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified path is NULL, empty string or white space", nullptr);
}

TEST(File, ReadAllBytesChecksItsOutParameterAndThePath) {
  TempFile file;
  EXPECT_EQ(YFileReadAllBytes(file.h(), nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phContent is NULL", u"phContent");
  HYObject hContent = reinterpret_cast<HYObject>(1);
  std::u16string missing = std::u16string(file.w()) + u".missing";
  EXPECT_EQ(YFileReadAllBytesW(missing.c_str(), &hContent), Y_E_FILE_NOT_FOUND);
  // A failed read turns the dummy handle into null, so a caller may test the handle as well as the
  // result.
  EXPECT_EQ(hContent, nullptr);
  ycore::ErrorClearLast();
}

TEST(File, TheTypesAreStaticAndFlags) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YFileTypeOf(&hType));
  HYString hName = nullptr;
  Y_ASSERT_OK(YTypeToString(ycore::TypeAsObject(hType), nullptr, &hName));
  const YWChar* sz = nullptr;
  YInt32 length = 0;
  Y_ASSERT_OK(YStringGetBufferW(hName, &length, &sz));
  // sz points into hName, so the comparison has to come before the string is released.
  EXPECT_EQ(std::u16string(sz, static_cast<size_t>(length)), u"YFile");
  YStringUnref(hName);
  HYObject hObject = nullptr;
  // YObjectCreate receives the type function itself, not the handle it yields. Any negative result
  // passes; no particular code is required.
  EXPECT_LT(YObjectCreate(YFileTypeOf, &hObject), 0) << "a static type has no instances";
  ycore::ErrorClearLast();
  // The type handle came with a reference of its own, which is given back here through the object
  // view of the type.
  YObjectUnref(ycore::TypeAsObject(hType));
  HYType hAttributes = nullptr;
  Y_ASSERT_OK(YFileAttributesTypeOf(&hAttributes));
  Y_ASSERT_OK(YTypeToString(ycore::TypeAsObject(hAttributes), nullptr, &hName));
  Y_ASSERT_OK(YStringGetBufferW(hName, &length, &sz));
  EXPECT_EQ(std::u16string(sz, static_cast<size_t>(length)), u"YFileAttributes");
  YStringUnref(hName);
  YObjectUnref(ycore::TypeAsObject(hAttributes));
}

}  // namespace
