// Tests of the stream writer and stream reader over files: the bytes a file
// writer leaves (mark and text), appending without a second mark, emptying
// on creation, the checks that come before the file is opened, and reading a
// file back with mark detection.
#include "core/io/io_private.h"
#include "core/io/tests/temp_file.h"
#include "core/runtime/tests/test_support.h"
#include "core/types/types_private.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ytest::ExpectLastError;
using ytest::TempFile;

// The explicit length of 8 is needed because the text holds zero bytes: built from the bare
// literal, the string would stop after FF FE 61. The bytes are the UTF-16LE mark FF FE, then 61
// 00, 62 00 and 63 00 for "abc".
const std::string kUtf16Abc("\xFF\xFE\x61\x00\x62\x00\x63\x00", 8);

// Selects which of the three create functions a helper calls: the one taking a string handle, the
// A form or the W form. The same expectations can then be run against each.
enum class NameForm { String, Char, Wide };

// Hands the create call's result back unchanged, so the caller decides how a failure counts. The
// return after the switch is reached only for a value that is no enumerator.
YResult CreateWriter(NameForm form, const TempFile& file, YBoolean append, HYObject* phWriter) {
  switch (form) {
    case NameForm::String: return YStreamWriterCreateFromFile(file.h(), append, phWriter);
    case NameForm::Char: return YStreamWriterCreateFromFileA(file.a(), append, phWriter);
    case NameForm::Wide: return YStreamWriterCreateFromFileW(file.w(), append, phWriter);
  }
  return Y_E_OPERATION_FAILED;
}

// Gives neither an encoding nor a detection flag, so what the tests read back through it rests on
// the mark in the file.
YResult CreateReader(NameForm form, const TempFile& file, HYObject* phReader) {
  switch (form) {
    case NameForm::String: return YStreamReaderCreateFromFile(file.h(), phReader);
    case NameForm::Char: return YStreamReaderCreateFromFileA(file.a(), phReader);
    case NameForm::Wide: return YStreamReaderCreateFromFileW(file.w(), phReader);
  }
  return Y_E_OPERATION_FAILED;
}

// Writes text through a new file writer and releases it.
void WriteThrough(NameForm form, const TempFile& file, YBoolean append, const char* text) {
  // ASSERT macros of GoogleTest leave only the function they stand in, and only a void one. A
  // failed creation therefore ends this helper, while the calling test goes on to its own
  // comparisons.
  HYObject hWriter = nullptr;
  Y_ASSERT_OK(CreateWriter(form, file, append, &hWriter));
  ASSERT_NE(hWriter, nullptr);
  Y_EXPECT_OK(YTextWriterWriteSzA(hWriter, text));
  // The release comes before any caller looks at the file: the tests compare Content() only when
  // no writer is left that could still hold unwritten text.
  Y_EXPECT_OK(YObjectUnref(hWriter));
}

std::u16string ReadThrough(NameForm form, const TempFile& file) {
  HYObject hReader = nullptr;
  Y_EXPECT_OK(CreateReader(form, file, &hReader));
  // A function that returns a value cannot use ASSERT macros, so a failed creation yields a text
  // that no test expects, and the caller's comparison fails as well.
  if (hReader == nullptr) return u"<no reader>";
  HYString hText = nullptr;
  Y_EXPECT_OK(YTextReaderReadToEnd(hReader, &hText));
  Y_EXPECT_OK(YObjectUnref(hReader));
  return ytest::TakeTextOrNullW(hText);
}

// Each TEST_P on this fixture runs once per name form given at the instantiation below.
class StreamFileNameForms : public ::testing::TestWithParam<NameForm> {};

TEST_P(StreamFileNameForms, WriterLeavesUtf16MarkAndTextAndReaderReadsItBack) {
  TempFile file;
  // The old content is 24 bytes and the new one 8. A writer that overwrote from the start without
  // emptying the file would leave 16 old bytes behind, and the comparison would show them.
  file.SetContent("old content that must go");
  WriteThrough(GetParam(), file, Y_FALSE, "abc");
  EXPECT_EQ(file.Content(), kUtf16Abc);
  EXPECT_EQ(ReadThrough(GetParam(), file), u"abc");
}

TEST_P(StreamFileNameForms, AppendAddsNoSecondMark) {
  TempFile file;
  WriteThrough(GetParam(), file, Y_FALSE, "ab");
  // The first writer leaves FF FE 61 00 62 00, and this one may add only 63 00. A second mark
  // would make the file 10 bytes long and put U+FEFF in the middle of the text.
  WriteThrough(GetParam(), file, Y_TRUE, "c");
  EXPECT_EQ(file.Content(), kUtf16Abc);
  EXPECT_EQ(ReadThrough(GetParam(), file), u"abc");
}

INSTANTIATE_TEST_SUITE_P(All, StreamFileNameForms,
                         ::testing::Values(NameForm::String, NameForm::Char, NameForm::Wide));

TEST(StreamWriterFromFile, AppendToEmptyOrMissingFileWritesTheMark) {
  TempFile file;  // exists, empty
  // Append alone does not suppress the mark: the file has no bytes yet, so the text would
  // otherwise start without one.
  WriteThrough(NameForm::String, file, Y_TRUE, "abc");
  EXPECT_EQ(file.Content(), kUtf16Abc);

  // With the file gone, the append has to create it and then treat it like the empty one above.
  Y_ASSERT_OK(YFileDelete(file.h()));
  WriteThrough(NameForm::Wide, file, Y_TRUE, "abc");
  EXPECT_EQ(file.Content(), kUtf16Abc);
}

TEST(StreamWriterFromFile, ReleasedWithoutWritesLeavesTheMarkOnly) {
  TempFile file;
  HYObject hWriter = nullptr;
  Y_ASSERT_OK(YStreamWriterCreateFromFile(file.h(), Y_FALSE, &hWriter));
  // No write call comes before this release, so the mark must not depend on text being written.
  Y_EXPECT_OK(YObjectUnref(hWriter));
  EXPECT_EQ(file.Content(), std::string("\xFF\xFE", 2));
}

TEST(StreamWriterFromFile, GivenEncodingAndBufferSize) {
  TempFile file;
  HYObject hWriter = nullptr;
  Y_ASSERT_OK(YStreamWriterCreateFromFileWithEncodingA(file.a(), Y_FALSE, yeUtf8, &hWriter));
  YEncoding encoding = yeDefault;
  Y_EXPECT_OK(YTextWriterGetEncoding(hWriter, &encoding));
  EXPECT_EQ(encoding, yeUtf8);
  // U+00E9 becomes C3 A9 in UTF-8, after the three mark bytes EF BB BF.
  Y_EXPECT_OK(YTextWriterWriteSzW(hWriter, u"\u00e9"));
  Y_EXPECT_OK(YObjectUnref(hWriter));
  EXPECT_EQ(file.Content(), "\xEF\xBB\xBF\xC3\xA9");

  // A tiny buffer still writes the whole text.
  Y_ASSERT_OK(YStreamWriterCreateFromFileExW(file.w(), Y_FALSE, yeUtf16BE, 8, &hWriter));
  // Eight characters of two bytes each make 16 bytes, and the mark brings the file to 18.
  Y_EXPECT_OK(YTextWriterWriteSzA(hWriter, "abcdefgh"));
  Y_EXPECT_OK(YObjectUnref(hWriter));
  // Each \0 ends before the letter after it, since no letter is an octal digit. The length is
  // given because the first zero byte would otherwise end the string.
  EXPECT_EQ(file.Content(), std::string("\xFE\xFF\0a\0b\0c\0d\0e\0f\0g\0h", 18));
  EXPECT_EQ(ReadThrough(NameForm::String, file), u"abcdefgh");
}

// The writer holds the file stream; the stream it reports is the file.
TEST(StreamWriterFromFile, OwnsTheFileStream) {
  TempFile file;
  HYObject hWriter = nullptr;
  Y_ASSERT_OK(YStreamWriterCreateFromFile(file.h(), Y_FALSE, &hWriter));
  HYStream hStream = nullptr;
  Y_ASSERT_OK(YStreamWriterGetStream(hWriter, &hStream));
  // Both flags start as the opposite of what is expected, so a call that succeeds without setting
  // its flag is noticed.
  YBoolean canWrite = Y_FALSE;
  YBoolean canRead = Y_TRUE;
  Y_EXPECT_OK(YStreamCanWrite(hStream, &canWrite));
  Y_EXPECT_OK(YStreamCanRead(hStream, &canRead));
  EXPECT_TRUE(canWrite);
  EXPECT_FALSE(canRead);
  Y_EXPECT_OK(YObjectUnref(hWriter));
  // The stream outlives the writer only through our reference.
  Y_EXPECT_OK(YStreamWrite(hStream, "x", 1));
  Y_EXPECT_OK(YObjectUnref(reinterpret_cast<HYObject>(hStream)));
  // Compared only after the last reference to the stream is gone. The single byte lands directly
  // behind the mark, which shows that the mark was already written when the writer was released.
  EXPECT_EQ(file.Content(), std::string("\xFF\xFEx", 3));
}

TEST(StreamWriterFromFile, ArgumentsAreCheckedBeforeTheFileIsOpened) {
  TempFile file;
  file.SetContent("keep");
  // An address that is no object, used only to fill the out parameter; it must not be released.
  HYObject hWriter = reinterpret_cast<HYObject>(&file);

  EXPECT_EQ(YStreamWriterCreateFromFileEx(nullptr, Y_FALSE, yeUtf8, 1024, &hWriter), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hFileName is NULL", u"hFileName");

  // One value above the range and one below it, so that both ends of the enum check are covered.
  for (YInt32 encoding : {8, -1}) {
    EXPECT_EQ(YStreamWriterCreateFromFileEx(file.h(), Y_FALSE, static_cast<YEncoding>(encoding), 1024, &hWriter),
              Y_E_ARGUMENT_ENUM);
    ExpectLastError(Y_E_ARGUMENT_ENUM, u"encondig is an invalid enum value", u"encondig");
  }
  EXPECT_EQ(YStreamWriterCreateFromFileEx(file.h(), Y_FALSE, yeUtf8, 0, &hWriter), Y_E_ARGUMENT_OUT_OF_RANGE);
  EXPECT_EQ(YStreamWriterCreateFromFile(file.h(), Y_FALSE, nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phWriter is NULL", u"phWriter");
  // The calls above passed Y_FALSE for append, which empties a file once it is opened. The
  // surviving text shows that they were refused before that.
  EXPECT_EQ(file.Content(), "keep");

  // A refused call does not create a missing file either.
  Y_ASSERT_OK(YFileDelete(file.h()));
  // Append to a missing file creates it when the arguments are good, so its absence afterwards
  // shows that the encoding was checked first.
  EXPECT_EQ(YStreamWriterCreateFromFileWithEncoding(file.h(), Y_TRUE, static_cast<YEncoding>(8), &hWriter),
            Y_E_ARGUMENT_ENUM);
  YBoolean exists = Y_TRUE;
  Y_EXPECT_OK(YFileExists(file.h(), &exists));
  EXPECT_FALSE(exists);
}

TEST(StreamWriterFromFile, OpenFailurePassesThroughWithNullOut) {
  TempFile file;
  // Uses the temporary file's own path with a suffix as a directory name. No such directory is
  // made here, so the file in it cannot be opened. Only failure is required, not a particular
  // code.
  std::u16string missingDir = std::u16string(file.w()) + u".missing/x.txt";
  // Starts non-null so that the null check below proves that the failing call cleared it.
  HYObject hWriter = reinterpret_cast<HYObject>(&file);
  EXPECT_TRUE(Y_FAILED(YStreamWriterCreateFromFileW(missingDir.c_str(), Y_FALSE, &hWriter)));
  EXPECT_EQ(hWriter, nullptr);
}

TEST(StreamReaderFromFile, MissingFileFailsWithNullOut) {
  TempFile file;
  Y_ASSERT_OK(YFileDelete(file.h()));
  HYObject hReader = reinterpret_cast<HYObject>(&file);
  EXPECT_EQ(YStreamReaderCreateFromFile(file.h(), &hReader), Y_E_FILE_NOT_FOUND);
  EXPECT_EQ(hReader, nullptr);
  // Set again because the first call has already cleared it; without this the second null check
  // would prove nothing.
  hReader = reinterpret_cast<HYObject>(&file);
  EXPECT_EQ(YStreamReaderCreateFromFileWithEncodingA(file.a(), yeUtf8, Y_FALSE, &hReader), Y_E_FILE_NOT_FOUND);
  EXPECT_EQ(hReader, nullptr);
}

TEST(StreamReaderFromFile, GivenEncodingWithAndWithoutDetection) {
  TempFile file;
  file.SetContent(std::string("\xFF\xFE\x61\x00", 4));
  HYObject hReader = nullptr;
  // Detection finds the UTF-16LE mark although Utf8 is given.
  Y_ASSERT_OK(YStreamReaderCreateFromFileWithEncodingW(file.w(), yeUtf8, Y_TRUE, &hReader));
  HYString hText = nullptr;
  Y_EXPECT_OK(YTextReaderReadToEnd(hReader, &hText));
  EXPECT_EQ(ytest::TakeTextOrNullW(hText), u"a");
  // Asked for after the text has been read, so the answer reflects the mark that was found and not
  // the encoding passed in.
  YEncoding encoding = yeDefault;
  Y_EXPECT_OK(YStreamReaderGetEncoding(hReader, &encoding));
  EXPECT_EQ(encoding, yeUtf16LE);
  Y_EXPECT_OK(YObjectUnref(hReader));

  // Without detection the given encoding reads the bytes as they are.
  file.SetContent("a\xC3\xA9");
  // The buffer size of 4 is the smallest accepted; 3 is refused in the next test. The three bytes
  // carry no mark and decode to two characters.
  Y_ASSERT_OK(YStreamReaderCreateFromFileExA(file.a(), yeUtf8, Y_FALSE, 4, &hReader));
  Y_EXPECT_OK(YTextReaderReadToEnd(hReader, &hText));
  EXPECT_EQ(ytest::TakeTextOrNullW(hText), u"a\u00e9");
  Y_EXPECT_OK(YObjectUnref(hReader));
}

TEST(StreamReaderFromFile, CheckFailuresReleaseTheFile) {
  TempFile file;
  file.SetContent("abc");
  HYObject hReader = reinterpret_cast<HYObject>(&file);
  // Each refused call must let go of the file, whichever argument was at fault, or the delete at
  // the end could fail on platforms that lock open files.
  EXPECT_EQ(YStreamReaderCreateFromFileEx(file.h(), yeUtf8, Y_TRUE, 3, &hReader), Y_E_ARGUMENT_OUT_OF_RANGE);
  EXPECT_EQ(hReader, nullptr);
  EXPECT_EQ(YStreamReaderCreateFromFileEx(file.h(), static_cast<YEncoding>(8), Y_TRUE, 1024, &hReader),
            Y_E_ARGUMENT_ENUM);
  EXPECT_EQ(YStreamReaderCreateFromFile(file.h(), nullptr), Y_E_ARGUMENT_NULL);
  // Nothing keeps the file open: it can be deleted (also where open files cannot).
  Y_EXPECT_OK(YFileDelete(file.h()));
}

}  // namespace
