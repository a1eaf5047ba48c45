// Tests of the whole-file text operations: text written as UTF-16LE with its
// mark and read back through mark detection, UTF-8 and empty files, UTF-8
// that cannot complete, lines, strings written back to back, appending
// without a second mark, the given encodings, and the checks that come
// before the file is touched.
#include "core/io/io_private.h"
#include "core/io/tests/temp_file.h"
#include "core/runtime/tests/test_support.h"
#include "core/text/tests/string_test_support.h"
#include "core/types/types_private.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ytest::ExpectLastError;
using ytest::TempFile;
using ytest::Str;
using ytest::TakeTextOrNullW;

// This is U+FEFF with its low byte first, the prefix expected wherever a test writes to a fresh
// file without naming an encoding.
const std::string kUtf16Mark("\xFF\xFE", 2);

TEST(FileText, WrittenTextIsUtf16WithItsMarkAndReadsBack) {
  TempFile file;
  // The text mixes a character above ASCII, a CR LF pair that must survive unchanged, and U+1F600,
  // which takes two UTF-16 units.
  Str text(u"h\u00E9llo\r\nw\U0001F600rld");
  Y_ASSERT_OK(YFileWriteAllText(file.h(), text.h));
  std::string bytes = file.Content();
  // This assertion ends the test on a short file; otherwise substr(2, 4) would throw for fewer
  // than two bytes.
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes.substr(0, 2), kUtf16Mark);
  // The literal contains zero bytes, so its length is given. In UTF-16LE "h" is 68 00 and U+00E9
  // is E9 00.
  EXPECT_EQ(bytes.substr(2, 4), std::string("h\0\xE9\0", 4));
  HYString hContent = nullptr;
  Y_ASSERT_OK(YFileReadAllText(file.h(), &hContent));
  EXPECT_EQ(TakeTextOrNullW(hContent), u"h\u00E9llo\r\nw\U0001F600rld");
  Y_ASSERT_OK(YFileReadAllTextW(file.w(), &hContent));
  EXPECT_EQ(TakeTextOrNullW(hContent), u"h\u00E9llo\r\nw\U0001F600rld");
}

TEST(FileText, Utf8MarksAreDroppedAndEmptyFilesGiveEmptyText) {
  TempFile file;
  // The literal is split because a hex escape takes every hex digit that follows: the letters of
  // "caf" would otherwise be read as part of \xBF.
  file.SetContent("\xEF\xBB\xBF" "caf\xC3\xA9");
  HYString hContent = nullptr;
  Y_ASSERT_OK(YFileReadAllTextA(file.a(), &hContent));
  EXPECT_EQ(TakeTextOrNullW(hContent), u"caf\u00E9");
  file.SetContent("");
  Y_ASSERT_OK(YFileReadAllText(file.h(), &hContent));
  EXPECT_EQ(TakeTextOrNullW(hContent), u"");
  EXPECT_EQ(YFileReadAllText(file.h(), nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phContent is NULL", u"phContent");
  // Without detection the given encoding's own mark is still dropped, while
  // another encoding's mark is read as text.
  file.SetContent("\xEF\xBB\xBF" "a");
  Y_ASSERT_OK(YFileReadAllTextWithEncoding(file.h(), yeUtf8, Y_FALSE, &hContent));
  EXPECT_EQ(TakeTextOrNullW(hContent), u"a");
  // Read as big-endian, the pairs FF FE and 61 00 become U+FFFE and U+6100. Little-endian would
  // have seen its mark and the letter "a".
  file.SetContent(std::string("\xFF\xFE" "a\0", 4));
  Y_ASSERT_OK(YFileReadAllTextWithEncoding(file.h(), yeUtf16BE, Y_FALSE, &hContent));
  EXPECT_EQ(TakeTextOrNullW(hContent), u"\uFFFE\u6100");
}

TEST(FileText, LinesLoseTheirTerminators) {
  TempFile file;
  struct Case {
    std::string content;
    std::vector<std::u16string> lines;
  };
  // CR, LF and CR LF each end one line, and a terminator at the very end adds no empty line. In
  // "a\r\rb\n\nc\r\n" the second CR and the second LF each close an empty line, while the last CR
  // LF counts once: five lines. An empty file has none.
  const Case cases[] = {
      {"a\r\nb\r\n", {u"a", u"b"}},
      {"a\nb", {u"a", u"b"}},
      {"", {}},
      {"\r\n\r\nx", {u"", u"", u"x"}},
      {"a\rb\r", {u"a", u"b"}},
      {"a\r\rb\n\nc\r\n", {u"a", u"", u"b", u"", u"c"}},
      {"\xEF\xBB\xBF" "x\ny", {u"x", u"y"}},
  };
  for (const Case& c : cases) {
    file.SetContent(c.content);
    HYString* arhLines = nullptr;
    YInt32 count = -1;
    Y_ASSERT_OK(YFileReadAllLines(file.h(), &arhLines, &count));
    // The count is asserted, not just expected, because the loop below indexes both the array and
    // the expected lines by it.
    ASSERT_EQ(count, static_cast<YInt32>(c.lines.size())) << c.content;
    for (YInt32 i = 0; i < count; ++i) EXPECT_EQ(TakeTextOrNullW(arhLines[i]), c.lines[static_cast<size_t>(i)]);
    // There are two levels of ownership: each line is a string that the helper has taken in the
    // loop, and the array that held them is freed on its own.
    YMemoryFree(arhLines);
  }
  HYString* arhLines = nullptr;
  YInt32 count = 0;
  EXPECT_EQ(YFileReadAllLinesA(file.a(), nullptr, &count), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"parhContent is NULL", u"parhContent");
  EXPECT_EQ(YFileReadAllLinesW(file.w(), &arhLines, nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pContentLength is NULL", u"pContentLength");
}

// A UTF-8 sequence that can never complete fails the whole read, also when
// it ends the file or the reader's 1,024-byte buffer cuts it: no text is
// returned with the rest missing.
TEST(FileText, SequencesThatCannotCompleteFailTheRead) {
  TempFile file;
  const struct {
    std::string content;
    const char16_t* message;
  } cases[] = {
      {"AB\xF0" "CD", u"Missing four-byte UTF-8 sequence bytes"},                         // letters after F0
      {"x\ny\xE0z", u"Missing three-byte UTF-8 sequence bytes"},                           // second line
      {"\xEF\xBB\xBF" "a\xC0", u"Missing two-byte UTF-8 sequence bytes"},                 // after a mark, at the end
      {std::string(1023, 'a') + "\xE0" "b", u"Missing three-byte UTF-8 sequence bytes"},  // E0 ends the buffer
  };
  // In the last case 1023 letters and E0 make exactly 1,024 bytes, so the reader must carry the
  // open sequence into the next block before "b" proves it broken. In the first, F0 needs three
  // continuation bytes and "C" is not one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content.size());
    file.SetContent(c.content);
    // The dummy value shows that the failed read sets the handle to null instead of leaving it
    // alone.
    HYString hContent = reinterpret_cast<HYString>(1);
    EXPECT_EQ(YFileReadAllTextA(file.a(), &hContent), Y_E_ARGUMENT_FORMAT);
    ExpectLastError(Y_E_ARGUMENT_FORMAT, c.message, nullptr);
    EXPECT_EQ(hContent, nullptr);
    HYString* arhLines = nullptr;
    YInt32 count = -1;
    EXPECT_EQ(YFileReadAllLines(file.h(), &arhLines, &count), Y_E_ARGUMENT_FORMAT);
    ExpectLastError(Y_E_ARGUMENT_FORMAT, c.message, nullptr);
    // The failure covers the lines already complete: with "x\ny\xE0z" the first line "x" is valid,
    // but no array is handed out.
    EXPECT_EQ(arhLines, nullptr);
  }
}

TEST(FileText, StringsGoBackToBackAndAppendingAddsNoSecondMark) {
  TempFile file;
  Str a(u"a");
  Str b(u"b");
  // The null entry counts towards the 3 but writes nothing, so "a" and "b" end up next to each
  // other with no separator.
  const HYString strings[] = {a.h, nullptr, b.h};
  Y_ASSERT_OK(YFileWriteAllStrings(file.h(), strings, 3));
  EXPECT_EQ(file.Content(), kUtf16Mark + std::string("a\0b\0", 4));
  Y_ASSERT_OK(YFileAppendAllStrings(file.h(), strings, 3));
  EXPECT_EQ(file.Content(), kUtf16Mark + std::string("a\0b\0a\0b\0", 8));
  const YAChar* charStrings[] = {"x", "y"};
  Y_ASSERT_OK(YFileAppendAllStringsA(file.a(), charStrings, 2));
  // The char strings are widened on the way out: "x" is stored as 78 00, matching the UTF-16
  // already in the file.
  EXPECT_EQ(file.Content(), kUtf16Mark + std::string("a\0b\0a\0b\0x\0y\0", 12));
  const YWChar* wideStrings[] = {u"1", nullptr, u"2"};
  Y_ASSERT_OK(YFileWriteAllStringsSzW(file.h(), wideStrings, 3));
  // The literal is split because "\02" would be one octal escape, not a zero byte followed by the
  // digit 2.
  EXPECT_EQ(file.Content(), kUtf16Mark + std::string("1\0" "2\0", 4));
  // Count 0: the file holds only the mark.
  Y_ASSERT_OK(YFileWriteAllStringsW(file.w(), nullptr, 0));
  // A null array is accepted when the count is 0, and the old content is still replaced. The next
  // test shows that a non-zero count makes it an error.
  EXPECT_EQ(file.Content(), kUtf16Mark);
}

TEST(FileText, ARefusedArrayLeavesTheFileAlone) {
  TempFile file;
  file.SetContent("precious");
  EXPECT_EQ(YFileWriteAllStrings(file.h(), nullptr, 2), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"arhContent is NULL", u"arhContent");
  EXPECT_EQ(YFileWriteAllStringsSzA(file.h(), nullptr, 1), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"arszContent is NULL", u"arszContent");
  EXPECT_EQ(YFileAppendAllStringsW(file.w(), nullptr, 1), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"arszContent is NULL", u"arszContent");
  EXPECT_EQ(YFileWriteAllTextA(" ", "x"), Y_E_INVALID_ARGUMENT);
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified path is NULL, empty string or white space", nullptr);
  // Three different functions were refused on this file, two that replace and one that appends.
  // Unchanged content shows that their array checks come before the opening that would cut the
  // file.
  EXPECT_EQ(file.Content(), "precious");
}

TEST(FileText, AppendingTextAndGivenEncodings) {
  TempFile file;
  Y_ASSERT_OK(YFileWriteAllTextWithEncodingA(file.a(), "ab", yeUtf8));
  EXPECT_EQ(file.Content(), "\xEF\xBB\xBF" "ab");
  Y_ASSERT_OK(YFileAppendAllTextWithEncodingSzW(file.h(), u"\u00E9", yeUtf8));
  EXPECT_EQ(file.Content(), "\xEF\xBB\xBF" "ab\xC3\xA9");
  Y_ASSERT_OK(YFileAppendAllTextA(file.a(), nullptr));
  // Null text is treated as empty: the append succeeds and the bytes stay the same.
  EXPECT_EQ(file.Content(), "\xEF\xBB\xBF" "ab\xC3\xA9");
  HYString hContent = nullptr;
  Y_ASSERT_OK(YFileReadAllTextWithEncodingW(file.w(), yeUtf16LE, Y_TRUE, &hContent));
  EXPECT_EQ(TakeTextOrNullW(hContent), u"ab\u00E9") << "the mark wins over the given encoding";
  // An invalid encoding is refused before the file is opened.
  EXPECT_EQ(YFileWriteAllTextWithEncodingSzA(file.h(), "x", static_cast<YEncoding>(8)), Y_E_ARGUMENT_ENUM);
  // The refusal records an error as well as returning it, so it is cleared here before the test
  // goes on.
  ycore::ErrorClearLast();
  EXPECT_EQ(file.Content(), "\xEF\xBB\xBF" "ab\xC3\xA9");
  // Appending to a missing file makes it, with the mark.
  Y_ASSERT_OK(YFileDelete(file.h()));
  Y_ASSERT_OK(YFileAppendAllTextSzA(file.h(), "z"));
  EXPECT_EQ(file.Content(), kUtf16Mark + std::string("z\0", 2));
}

TEST(FileText, ReadersAndWritersOpenOverTheFile) {
  TempFile file;
  HYObject hWriter = nullptr;
  Y_ASSERT_OK(YFileCreateTextW(file.w(), &hWriter));
  Y_ASSERT_OK(YTextWriterWriteSzA(hWriter, "one"));
  // No flush or close is called, so releasing the writer is what completes the file. It has to
  // happen before the next opening, which expects to find the text "one".
  Y_ASSERT_OK(YObjectUnref(hWriter));
  Y_ASSERT_OK(YFileAppendTextA(file.a(), &hWriter));
  Y_ASSERT_OK(YTextWriterWriteSzA(hWriter, "two"));
  Y_ASSERT_OK(YObjectUnref(hWriter));
  HYObject hReader = nullptr;
  Y_ASSERT_OK(YFileOpenText(file.h(), &hReader));
  HYString hContent = nullptr;
  Y_ASSERT_OK(YTextReaderReadToEnd(hReader, &hContent));
  // A second mark from YFileAppendTextA would sit in the middle of the file, where it is read as a
  // character between "one" and "two".
  EXPECT_EQ(TakeTextOrNullW(hContent), u"onetwo");
  Y_ASSERT_OK(YObjectUnref(hReader));
  Y_ASSERT_OK(YFileCreateText(file.h(), &hWriter));
  Y_ASSERT_OK(YObjectUnref(hWriter));
  // Nothing was written through this writer, yet the old text is gone and the mark is there:
  // creating it is enough for both.
  EXPECT_EQ(file.Content(), kUtf16Mark);
  std::u16string missing = std::u16string(file.w()) + u".missing";
  hReader = reinterpret_cast<HYObject>(1);
  EXPECT_EQ(YFileOpenTextW(missing.c_str(), &hReader), Y_E_FILE_NOT_FOUND);
  EXPECT_EQ(hReader, nullptr);
  ycore::ErrorClearLast();
}

// Each encoding with a mark writes it in front of the text; each reads back
// through detection and through the given encoding.
TEST(FileText, RoundTripsInEachEncoding) {
  struct Case {
    YEncoding encoding;
    std::string bytes;  // of "a\u00E9"
  };
  // Lengths are explicit because most of these literals contain zero bytes. They add up as mark
  // plus text: 3 + 1 + 2 for UTF-8, 2 + 2 * 2 for UTF-16 and 4 + 2 * 4 for UTF-32.
  const Case cases[] = {
      {yeUtf8, std::string("\xEF\xBB\xBF" "a\xC3\xA9", 6)},                           // mark EF BB BF
      {yeUtf16LE, std::string("\xFF\xFE" "a\0\xE9\0", 6)},                            // mark FF FE
      {yeUtf16BE, std::string("\xFE\xFF\0a\0\xE9", 6)},                               // mark FE FF
      {yeUtf32LE, std::string("\xFF\xFE\0\0" "a\0\0\0\xE9\0\0\0", 12)},              // mark FF FE 00 00
      {yeUtf32BE, std::string("\0\0\xFE\xFF\0\0\0a\0\0\0\xE9", 12)},                 // mark 00 00 FE FF
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.encoding));
    TempFile file;
    // The old content is longer than any of the new ones, so a write that failed to cut the file
    // would leave a visible tail.
    file.SetContent("old content, longer than the new one");
    Y_ASSERT_OK(YFileWriteAllTextWithEncodingSzW(file.h(), u"a\u00E9", c.encoding));
    EXPECT_EQ(file.Content(), c.bytes);
    HYString hContent = nullptr;
    // The UTF-32LE mark FF FE 00 00 begins with the UTF-16LE mark FF FE. Detection must try the
    // longer one first, or that case would read as UTF-16 text starting with U+0000.
    Y_ASSERT_OK(YFileReadAllText(file.h(), &hContent));
    EXPECT_EQ(TakeTextOrNullW(hContent), u"a\u00E9");
    // Detection is off here, so this checks that the given encoding removes its own mark.
    Y_ASSERT_OK(YFileReadAllTextWithEncodingA(file.a(), c.encoding, Y_FALSE, &hContent));
    EXPECT_EQ(TakeTextOrNullW(hContent), u"a\u00E9");
    // Appending adds the text without a second mark.
    Y_ASSERT_OK(YFileAppendAllTextWithEncodingW(file.w(), u"\r\nb", c.encoding));
    HYString* arhLines = nullptr;
    YInt32 count = 0;
    Y_ASSERT_OK(YFileReadAllLinesWithEncoding(file.h(), c.encoding, Y_TRUE, &arhLines, &count));
    // The appended text starts with CR LF, which closes the first line and makes "b" the second. A
    // second mark would appear at the end of the first line and fail its comparison.
    ASSERT_EQ(count, 2);
    EXPECT_EQ(TakeTextOrNullW(arhLines[0]), u"a\u00E9");
    EXPECT_EQ(TakeTextOrNullW(arhLines[1]), u"b");
    YMemoryFree(arhLines);
  }
}

// Encodings without a mark write the text alone.
TEST(FileText, AsciiWritesNoMark) {
  TempFile file;
  Y_ASSERT_OK(YFileWriteAllTextWithEncodingA(file.a(), "abc", yeAscii));
  EXPECT_EQ(file.Content(), "abc");
  const YAChar* strings[] = {"d", "e"};
  Y_ASSERT_OK(YFileAppendAllStringsWithEncodingSzA(file.h(), strings, 2, yeAscii));
  // ASCII has no mark to repeat or leave out, so appending is plain concatenation, again without
  // separators between the strings.
  EXPECT_EQ(file.Content(), "abcde");
}

TEST(FileText, MissingFilesAreReported) {
  TempFile file;
  // Deleting the file leaves the TempFile's path usable, which gives a name known to be missing in
  // an existing directory.
  Y_ASSERT_OK(YFileDelete(file.h()));
  HYString hContent = reinterpret_cast<HYString>(1);
  EXPECT_EQ(YFileReadAllText(file.h(), &hContent), Y_E_FILE_NOT_FOUND);
  EXPECT_EQ(hContent, nullptr);
  hContent = reinterpret_cast<HYString>(1);
  EXPECT_EQ(YFileReadAllTextWithEncodingW(file.w(), yeUtf8, Y_TRUE, &hContent), Y_E_FILE_NOT_FOUND);
  EXPECT_EQ(hContent, nullptr);
  HYString* arhLines = nullptr;
  YInt32 count = -1;
  EXPECT_EQ(YFileReadAllLinesA(file.a(), &arhLines, &count), Y_E_FILE_NOT_FOUND);
  EXPECT_EQ(arhLines, nullptr);
  // On failure the count keeps its old value and is not set to 0, so callers must look at the
  // result before using it.
  EXPECT_EQ(count, -1);
  // The missing file is reported before the out-parameters are looked at.
  EXPECT_EQ(YFileReadAllLines(file.h(), nullptr, nullptr), Y_E_FILE_NOT_FOUND);
  ycore::ErrorClearLast();
  // A missing directory cannot be written into.
  std::u16string inMissingDir = std::u16string(file.w()) + u".missing/x.txt";
  // Only failure as such is required here, not a particular code. Writing creates a missing file
  // but not a missing directory.
  EXPECT_TRUE(Y_FAILED(YFileWriteAllTextW(inMissingDir.c_str(), u"x")));
  ycore::ErrorClearLast();
}

TEST(FileText, WriteAllTextChecksThePathFirst) {
  // Both arguments are null, and the path's error is the one reported, which fixes the order of
  // the checks.
  EXPECT_EQ(YFileWriteAllText(nullptr, nullptr), Y_E_INVALID_ARGUMENT);
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified path is NULL, empty string or white space", nullptr);
  const YWChar embedded[] = {u'a', u'\0', u'b'};
  HYString hPath = nullptr;
  Y_ASSERT_OK(YStringCreateW(embedded, 3, &hPath));
  // The three characters reach the check whole because the string carries its length. The path is
  // refused rather than shortened to "a", which would write to a different file.
  EXPECT_EQ(YFileWriteAllTextSzA(hPath, "x"), Y_E_INVALID_ARGUMENT);
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified path has embedded NULL characters", nullptr);
  YStringUnref(hPath);
}

}  // namespace
