// YFile's text operations: opening a file as a stream reader or writer, and
// reading or writing a whole file as one text, as lines or as a sequence of
// strings.  Text is read as UTF-8 unless a byte-order mark says otherwise,
// and written as UTF-16LE with its mark unless an encoding is given; the
// readers and writers use 1,024-byte buffers over 4,096-byte file streams.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

namespace {

using ycore::ClearOnFailure;
using ycore::UnrefAfter;
using ycore::WithPath;

// The content of the text operations in its three forms.
struct Content {
  // At most one member is set; the Of helpers further down fill one and leave the rest NULL.
  // WriteContent reads h last, so a Content with nothing set is written as a NULL string.
  HYString h = nullptr;
  const YAChar* szA = nullptr;
  const YWChar* szW = nullptr;
};

// The tests run in a fixed order, szA, szW, then h. A NULL char text therefore passes both tests
// and ends in the string call with a NULL h, which gives NULL the same outcome in all three forms.
YResult WriteContent(HYObject hWriter, const Content& content) {
  if (content.szA != nullptr) return YTextWriterWriteSzA(hWriter, content.szA);
  if (content.szW != nullptr) return YTextWriterWriteSzW(hWriter, content.szW);
  return YTextWriterWriteString(hWriter, content.h);
}

// Writes or appends one text: the writer is made, written and released
// (which flushes it and closes the file).
YResult WriteText(HYString hPath, const Content& content, YBoolean append, YEncoding encoding) {
  HYObject hWriter = nullptr;
  // A failure here returns at once: no writer exists yet, so there is nothing to release.
  Y_CHECK(YStreamWriterCreateFromFileWithEncoding(hPath, append, encoding, &hWriter));
  // The result is kept instead of being checked with Y_CHECK, because an early return here would
  // leave the writer unreleased and the file open.
  YResult result = WriteContent(hWriter, content);
  // The release runs after a failed write too. As it flushes, it can fail by itself, and that
  // failure has to reach the caller even when the write succeeded.
  return UnrefAfter(hWriter, result);
}

// The array forms of the strings operations.
struct Strings {
  // One of the three arrays is set, or none when the caller passed NULL. The struct alone can't
  // tell a NULL handle array from a NULL char array, so CheckStrings and WriteStrings take
  // isHandleArray beside it.
  const HYString* arh = nullptr;
  const YAChar* const* arszA = nullptr;
  const YWChar* const* arszW = nullptr;
  // Number of elements in whichever array is set; 0 makes a NULL array acceptable.
  YInt32 count = 0;
};

// The array is checked before the file is opened, so that a refused call
// leaves an existing file as it was.
YResult CheckStrings(const Strings& strings, bool isHandleArray) {
  // A sz array counts as missing only if both the char and the wide pointer are NULL, since one of
  // them is NULL in any case.
  bool missing = isHandleArray ? strings.arh == nullptr : (strings.arszA == nullptr && strings.arszW == nullptr);
  // NULL with a count of 0 is an empty sequence and passes; NULL with a count of 3 is refused. The
  // flag then decides whether the error names arhContent or arszContent, the parameter the caller
  // really has.
  if (missing && strings.count != 0) {
    if (isHandleArray) return Y_REPORT(Y_E_ARGUMENT_NULL, u"arhContent is NULL", u"arhContent");
    return Y_REPORT(Y_E_ARGUMENT_NULL, u"arszContent is NULL", u"arszContent");
  }
  return Y_OK;
}

// Common end of all the Append and Write strings operations. isHandleArray must be true exactly
// when the Strings came from OfHandles, because it selects both the NULL test and the member that
// is read.
YResult WriteStrings(HYString hPath, const Strings& strings, bool isHandleArray, YBoolean append,
                     YEncoding encoding) {
  // The path is tested before the array, so a call with both wrong reports the path. Both tests
  // must stay above the creation of the writer, which with append false empties an existing file.
  Y_CHECK(YPathValidate(hPath));
  Y_CHECK(CheckStrings(strings, isHandleArray));
  HYObject hWriter = nullptr;
  Y_CHECK(YStreamWriterCreateFromFileWithEncoding(hPath, append, encoding, &hWriter));
  // From here on the writer must be released on each way out, so the branches below only store
  // their result and meet again at UnrefAfter.
  YResult result = Y_OK;
  if (isHandleArray) {
    result = ycore::YFileWriteStringsToWriter(hWriter, strings.arh, strings.count);
  } else if (strings.arszA != nullptr) {
    result = ycore::YFileWriteStringsToWriterA(hWriter, strings.arszA, strings.count);
  } else {
    // This branch also takes the sz call whose array is NULL and whose count is 0: both sz
    // pointers are NULL then, and the loop it reaches runs zero times.
    result = ycore::YFileWriteStringsToWriterW(hWriter, strings.arszW, strings.count);
  }
  // A failure at one element doesn't undo the elements before it; the writer is released all the
  // same and the error is returned.
  return UnrefAfter(hWriter, result);
}

}  // namespace

// ---- Steps shared by the operations -------------------------------------------------------

namespace ycore {

// Collects the lines in a typed list and then detaches the list's array as the result. The reader
// is borrowed: it is neither opened nor released here, which YFileReadAllLinesWithEncoding does
// around this call.
YResult YFileReadLinesFromReader(HYObject hReader, HYString** parhContent, YInt32* pContentLength) noexcept {
  // Both pointers are checked before the list is set up, so these early returns have nothing to
  // dispose.
  Y_CHECK_ARG_NULL(parhContent);
  Y_CHECK_ARG_NULL(pContentLength);
  YList lines;
  // The element type is given as YStringTypeOf so that the list treats its elements as string
  // references; the add and detach calls below must name the same type.
  Y_CHECK(YListInitByTypeOf(&lines, sizeof(HYString), YStringTypeOf));
  YResult result = Y_OK;
  for (;;) {
    // Reset on each pass, so that a NULL after the read means the end of the text and not a handle
    // left over from the line before.
    HYString hLine = nullptr;
    result = YTextReaderReadLine(hReader, &hLine);
    // The end of the text is a successful read that yields NULL. An empty line is a string of
    // length 0 and not NULL, so it is added and the loop goes on. For a text of "a", an empty line
    // and "b", the loop adds three elements and stops on the fourth read.
    if (Y_FAILED(result) || hLine == nullptr) break;
    result = YListAddByTypeOf(&lines, YStringTypeOf, &hLine, sizeof hLine);
    // The list keeps its own reference to the line, so the one obtained from the reader is dropped
    // here. This comes before the test of the add's result so that a failed add doesn't leak the
    // line.
    YStringUnref(hLine);
    if (Y_FAILED(result)) break;
  }
  // The out-parameters are written only once the detach has worked; a read or add that failed
  // halfway hands out no partial set of lines.
  if (Y_SUCCEEDED(result)) {
    void* pValues = nullptr;
    YInt32 count = 0;
    // Detaching moves the array out of the list, so the dispose below no longer covers the strings
    // and the caller becomes their owner.
    result = YListDetachArrayByTypeOf(&lines, sizeof(HYString), YStringTypeOf, &pValues, &count);
    if (Y_SUCCEEDED(result)) {
      *parhContent = static_cast<HYString*>(pValues);
      *pContentLength = count;
    }
  }
  // Runs after success and failure alike; after a failure it is what releases the lines gathered
  // so far.
  YResult disposed = YListDispose(&lines);
  // The first error wins: a failed dispose is returned only when reading and detaching both
  // succeeded.
  return Y_SUCCEEDED(result) && Y_FAILED(disposed) ? disposed : result;
}

// The elements back to back, no separator; a NULL element writes nothing;
// the first failing write ends the loop.
YResult YFileWriteStringsToWriter(HYObject hWriter, const HYString* arhContent, YInt32 count) noexcept {
  // WriteStrings has already made this test through CheckStrings; it is repeated for callers that
  // come here directly with a writer of their own.
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arhContent, count);
  for (YInt32 i = 0; i < count; ++i) {
    // A NULL element goes on to the writer's string call, unlike in the char and wide forms, which
    // skip it themselves. For the elements "ab", NULL, "c" the text written is "abc".
    Y_CHECK(YTextWriterWriteString(hWriter, arhContent[i]));
  }
  return Y_OK;
}

namespace {

// The char and wide forms: a NULL element writes nothing.
template <typename Char>
YResult WriteSzStrings(HYObject hWriter, const Char* const* arszContent, YInt32 count,
                       YResult (*write)(HYObject, const Char*) noexcept) {
  // The count is compared as a signed number in the loop below, so a count of 0 or less writes
  // nothing.
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arszContent, count);
  for (YInt32 i = 0; i < count; ++i) {
    // The skip keeps NULL elements away from the write function, so its handling of NULL doesn't
    // matter here.
    if (arszContent[i] == nullptr) continue;
    Y_CHECK(write(hWriter, arszContent[i]));
  }
  return Y_OK;
}

}  // namespace

YResult YFileWriteStringsToWriterA(HYObject hWriter, const YAChar* const* arszContent, YInt32 count) noexcept {
  // Char is deduced from the array and from the write function together, so pairing a char array
  // with the wide writer doesn't compile.
  return WriteSzStrings(hWriter, arszContent, count, YTextWriterWriteSzA);
}

YResult YFileWriteStringsToWriterW(HYObject hWriter, const YWChar* const* arszContent, YInt32 count) noexcept {
  return WriteSzStrings(hWriter, arszContent, count, YTextWriterWriteSzW);
}

}  // namespace ycore

// ---- Opening text readers and writers --------------------------------------------------

extern "C" YResult YFileOpenText(HYString hPath, HYObject* phReader) noexcept {
  // The caller receives the reader and has to release it; the same holds for the readers and
  // writers returned by the functions that follow.
  return YStreamReaderCreateFromFile(hPath, phReader);
}
extern "C" YResult YFileOpenTextA(const YAChar* szPath, HYObject* phReader) noexcept {
  return YStreamReaderCreateFromFileA(szPath, phReader);
}
extern "C" YResult YFileOpenTextW(const YWChar* szPath, HYObject* phReader) noexcept {
  return YStreamReaderCreateFromFileW(szPath, phReader);
}

extern "C" YResult YFileAppendText(HYString hPath, HYObject* phWriter) noexcept {
  // Y_TRUE is the append argument: new text goes after what the file already holds. The encoding
  // is left to the stream writer's default, so kTextEncoding below has no part in it.
  return YStreamWriterCreateFromFile(hPath, Y_TRUE, phWriter);
}
extern "C" YResult YFileAppendTextA(const YAChar* szPath, HYObject* phWriter) noexcept {
  return YStreamWriterCreateFromFileA(szPath, Y_TRUE, phWriter);
}
extern "C" YResult YFileAppendTextW(const YWChar* szPath, HYObject* phWriter) noexcept {
  return YStreamWriterCreateFromFileW(szPath, Y_TRUE, phWriter);
}

extern "C" YResult YFileCreateText(HYString hPath, HYObject* phWriter) noexcept {
  // The same call as in YFileAppendText with append off, so the text of an existing file is
  // replaced.
  return YStreamWriterCreateFromFile(hPath, Y_FALSE, phWriter);
}
extern "C" YResult YFileCreateTextA(const YAChar* szPath, HYObject* phWriter) noexcept {
  return YStreamWriterCreateFromFileA(szPath, Y_FALSE, phWriter);
}
extern "C" YResult YFileCreateTextW(const YWChar* szPath, HYObject* phWriter) noexcept {
  return YStreamWriterCreateFromFileW(szPath, Y_FALSE, phWriter);
}

// ---- Whole text and lines ---------------------------------------------------------------

extern "C" YResult YFileReadAllTextWithEncoding(HYString hPath, YEncoding encoding, YBoolean detectEncoding,
                                                HYString* phContent) noexcept {
  // Checked before the file is opened, then cleared, so that a failure further down leaves the
  // caller with NULL and not an old handle. The lines form below opens the file first.
  Y_CHECK_ARG_NULL(phContent);
  *phContent = nullptr;
  HYObject hReader = nullptr;
  Y_CHECK(YStreamReaderCreateFromFileWithEncoding(hPath, encoding, detectEncoding, &hReader));
  HYString hContent = nullptr;
  YResult result = YTextReaderReadToEnd(hReader, &hContent);
  // The reader is released whether or not the read worked, and a failed release turns a successful
  // read into a failure.
  result = UnrefAfter(hReader, result);
  if (Y_FAILED(result)) {
    // Needed when the read succeeded but the release failed: hContent then holds a text that the
    // caller won't get.
    YStringUnref(hContent);
    return result;
  }
  *phContent = hContent;
  return Y_OK;
}
extern "C" YResult YFileReadAllTextWithEncodingA(const YAChar* szPath, YEncoding encoding, YBoolean detectEncoding,
                                                 HYString* phContent) noexcept {
  // The function called through WithPath clears *phContent itself, but only if it is reached.
  // ClearOnFailure covers the case where the path string can't be made and the call ends before
  // that.
  return ClearOnFailure(WithPath(szPath, YFileReadAllTextWithEncoding, encoding, detectEncoding, phContent), phContent);
}
extern "C" YResult YFileReadAllTextWithEncodingW(const YWChar* szPath, YEncoding encoding, YBoolean detectEncoding,
                                                 HYString* phContent) noexcept {
  return ClearOnFailure(WithPath(szPath, YFileReadAllTextWithEncoding, encoding, detectEncoding, phContent), phContent);
}
extern "C" YResult YFileReadAllText(HYString hPath, HYString* phContent) noexcept {
  // UTF-8 is the fallback and Y_TRUE turns on detection by byte-order mark. Detection is what lets
  // a file from YFileWriteAllText, UTF-16LE with its mark, be read back here without naming an
  // encoding.
  return YFileReadAllTextWithEncoding(hPath, yeUtf8, Y_TRUE, phContent);
}
extern "C" YResult YFileReadAllTextA(const YAChar* szPath, HYString* phContent) noexcept {
  return YFileReadAllTextWithEncodingA(szPath, yeUtf8, Y_TRUE, phContent);
}
extern "C" YResult YFileReadAllTextW(const YWChar* szPath, HYString* phContent) noexcept {
  return YFileReadAllTextWithEncodingW(szPath, yeUtf8, Y_TRUE, phContent);
}

// The file is opened before the two out-parameters are checked.
extern "C" YResult YFileReadAllLinesWithEncoding(HYString hPath, YEncoding encoding, YBoolean detectEncoding,
                                                 HYString** parhContent, YInt32* pContentLength) noexcept {
  HYObject hReader = nullptr;
  Y_CHECK(YStreamReaderCreateFromFileWithEncoding(hPath, encoding, detectEncoding, &hReader));
  // A NULL out-parameter is refused inside this call, so the reader is already open then and still
  // goes through the release below.
  YResult result = ycore::YFileReadLinesFromReader(hReader, parhContent, pContentLength);
  // Kept apart from result, because the test below must know whether the lines had been handed out
  // before the release failed.
  YResult released = UnrefAfter(hReader, result);
  // A successful result also proves that both out-parameters are non-NULL, so the block may
  // dereference them.
  if (Y_SUCCEEDED(result) && Y_FAILED(released)) {
    // The lines were handed out before the release failed: take them back.
    YObjectFreeArrayKeepError(reinterpret_cast<HYObject*>(*parhContent), *pContentLength);
    *parhContent = nullptr;
    *pContentLength = 0;
  }
  return released;
}
extern "C" YResult YFileReadAllLinesWithEncodingA(const YAChar* szPath, YEncoding encoding, YBoolean detectEncoding,
                                                  HYString** parhContent, YInt32* pContentLength) noexcept {
  // No ClearOnFailure here, unlike in the text form: if the path string can't be made, the two
  // out-parameters keep their old values, so they mean something only after success.
  return WithPath(szPath, YFileReadAllLinesWithEncoding, encoding, detectEncoding, parhContent, pContentLength);
}
extern "C" YResult YFileReadAllLinesWithEncodingW(const YWChar* szPath, YEncoding encoding, YBoolean detectEncoding,
                                                  HYString** parhContent, YInt32* pContentLength) noexcept {
  return WithPath(szPath, YFileReadAllLinesWithEncoding, encoding, detectEncoding, parhContent, pContentLength);
}
extern "C" YResult YFileReadAllLines(HYString hPath, HYString** parhContent, YInt32* pContentLength) noexcept {
  return YFileReadAllLinesWithEncoding(hPath, yeUtf8, Y_TRUE, parhContent, pContentLength);
}
extern "C" YResult YFileReadAllLinesA(const YAChar* szPath, HYString** parhContent, YInt32* pContentLength) noexcept {
  return YFileReadAllLinesWithEncodingA(szPath, yeUtf8, Y_TRUE, parhContent, pContentLength);
}
extern "C" YResult YFileReadAllLinesW(const YWChar* szPath, HYString** parhContent, YInt32* pContentLength) noexcept {
  return YFileReadAllLinesWithEncodingW(szPath, yeUtf8, Y_TRUE, parhContent, pContentLength);
}

// ---- Writing and appending text ---------------------------------------------------------

namespace {

// The path is validated before the file is opened (and, for the Write
// operations, emptied); the content needs no check (NULL writes nothing).
YResult TextOperation(HYString hPath, const Content& content, YBoolean append, YEncoding encoding) {
  Y_CHECK(YPathValidate(hPath));
  return WriteText(hPath, content, append, encoding);
}

// Each helper sets one member and leaves the others at NULL, which the order of tests in
// WriteContent relies on.
Content OfString(HYString h) { Content c; c.h = h; return c; }
Content OfA(const YAChar* sz) { Content c; c.szA = sz; return c; }
Content OfW(const YWChar* sz) { Content c; c.szW = sz; return c; }
// This overload pair lets the TextSz template pick the member from the type of its content, so one
// body serves char and wide.
Content OfSz(const YAChar* sz) { return OfA(sz); }
Content OfSz(const YWChar* sz) { return OfW(sz); }

// The path and the content both char or both wide; an empty content writes
// nothing, as a NULL one does.
template <typename Char>
YResult TextSz(const Char* szPath, const Char* szContent, YBoolean append, YEncoding encoding) {
  // The lambda holds szContent, append and encoding by reference; that is sound because the path
  // string and the call exist only within this statement.
  return ycore::WithWrappedText(szPath, [&](HYString hPath) {
    return TextOperation(hPath, OfSz(szContent), append, encoding);
  });
}

// The default of the whole-text and strings operations that take no encoding. Reading uses UTF-8
// as its fallback instead, so a text written with this default depends on its mark to be read
// back.
constexpr YEncoding kTextEncoding = yeUtf16LE;

}  // namespace

// In this family no suffix means that path and content are both string handles, SzA and SzW keep
// the path as a handle with a char or wide content, and A and W take both as char or wide.
extern "C" YResult YFileAppendAllTextWithEncoding(HYString hPath, HYString hContent, YEncoding encoding) noexcept {
  return TextOperation(hPath, OfString(hContent), Y_TRUE, encoding);
}
extern "C" YResult YFileAppendAllTextWithEncodingSzA(HYString hPath, const YAChar* szContent,
                                                     YEncoding encoding) noexcept {
  return TextOperation(hPath, OfA(szContent), Y_TRUE, encoding);
}
extern "C" YResult YFileAppendAllTextWithEncodingSzW(HYString hPath, const YWChar* szContent,
                                                     YEncoding encoding) noexcept {
  return TextOperation(hPath, OfW(szContent), Y_TRUE, encoding);
}
extern "C" YResult YFileAppendAllTextWithEncodingA(const YAChar* szPath, const YAChar* szContent,
                                                   YEncoding encoding) noexcept {
  // The A and W forms must make a string of the path first, so they go through TextSz; from
  // TextOperation on they follow the same steps as the handle forms.
  return TextSz(szPath, szContent, Y_TRUE, encoding);
}
extern "C" YResult YFileAppendAllTextWithEncodingW(const YWChar* szPath, const YWChar* szContent,
                                                   YEncoding encoding) noexcept {
  return TextSz(szPath, szContent, Y_TRUE, encoding);
}
extern "C" YResult YFileAppendAllText(HYString hPath, HYString hContent) noexcept {
  return YFileAppendAllTextWithEncoding(hPath, hContent, kTextEncoding);
}
extern "C" YResult YFileAppendAllTextSzA(HYString hPath, const YAChar* szContent) noexcept {
  return YFileAppendAllTextWithEncodingSzA(hPath, szContent, kTextEncoding);
}
extern "C" YResult YFileAppendAllTextSzW(HYString hPath, const YWChar* szContent) noexcept {
  return YFileAppendAllTextWithEncodingSzW(hPath, szContent, kTextEncoding);
}
extern "C" YResult YFileAppendAllTextA(const YAChar* szPath, const YAChar* szContent) noexcept {
  return YFileAppendAllTextWithEncodingA(szPath, szContent, kTextEncoding);
}
extern "C" YResult YFileAppendAllTextW(const YWChar* szPath, const YWChar* szContent) noexcept {
  return YFileAppendAllTextWithEncodingW(szPath, szContent, kTextEncoding);
}

extern "C" YResult YFileWriteAllTextWithEncoding(HYString hPath, HYString hContent, YEncoding encoding) noexcept {
  // Y_FALSE is the one difference from the append form. A NULL content still opens the file, so a
  // valid call with NULL leaves an existing file without its former text.
  return TextOperation(hPath, OfString(hContent), Y_FALSE, encoding);
}
extern "C" YResult YFileWriteAllTextWithEncodingSzA(HYString hPath, const YAChar* szContent,
                                                    YEncoding encoding) noexcept {
  return TextOperation(hPath, OfA(szContent), Y_FALSE, encoding);
}
extern "C" YResult YFileWriteAllTextWithEncodingSzW(HYString hPath, const YWChar* szContent,
                                                    YEncoding encoding) noexcept {
  return TextOperation(hPath, OfW(szContent), Y_FALSE, encoding);
}
extern "C" YResult YFileWriteAllTextWithEncodingA(const YAChar* szPath, const YAChar* szContent,
                                                  YEncoding encoding) noexcept {
  return TextSz(szPath, szContent, Y_FALSE, encoding);
}
extern "C" YResult YFileWriteAllTextWithEncodingW(const YWChar* szPath, const YWChar* szContent,
                                                  YEncoding encoding) noexcept {
  return TextSz(szPath, szContent, Y_FALSE, encoding);
}
extern "C" YResult YFileWriteAllText(HYString hPath, HYString hContent) noexcept {
  return YFileWriteAllTextWithEncoding(hPath, hContent, kTextEncoding);
}
extern "C" YResult YFileWriteAllTextSzA(HYString hPath, const YAChar* szContent) noexcept {
  return YFileWriteAllTextWithEncodingSzA(hPath, szContent, kTextEncoding);
}
extern "C" YResult YFileWriteAllTextSzW(HYString hPath, const YWChar* szContent) noexcept {
  return YFileWriteAllTextWithEncodingSzW(hPath, szContent, kTextEncoding);
}
extern "C" YResult YFileWriteAllTextA(const YAChar* szPath, const YAChar* szContent) noexcept {
  return YFileWriteAllTextWithEncodingA(szPath, szContent, kTextEncoding);
}
extern "C" YResult YFileWriteAllTextW(const YWChar* szPath, const YWChar* szContent) noexcept {
  return YFileWriteAllTextWithEncodingW(szPath, szContent, kTextEncoding);
}

// ---- Writing and appending strings ------------------------------------------------------

namespace {

// Goes together with isHandleArray set to true in WriteStrings. With a NULL array and a count of
// 2, that flag is what makes the error name arhContent.
Strings OfHandles(const HYString* arh, YInt32 count) { Strings s; s.arh = arh; s.count = count; return s; }
Strings OfArrayA(const YAChar* const* ar, YInt32 count) { Strings s; s.arszA = ar; s.count = count; return s; }
Strings OfArrayW(const YWChar* const* ar, YInt32 count) { Strings s; s.arszW = ar; s.count = count; return s; }

// The char and wide path forms of an array of char or wide strings.
template <typename Char>
YResult StringsSz(const Char* szPath, const Strings& strings, YBoolean append, YEncoding encoding) {
  // The path string is made before WriteStrings looks at the array, so a path that can't be
  // wrapped is reported ahead of a missing array.
  return ycore::WithWrappedText(szPath, [&](HYString hPath) {
    // The flag is fixed to false because only char and wide arrays arrive here; handle arrays call
    // WriteStrings directly.
    return WriteStrings(hPath, strings, false, append, encoding);
  });
}

}  // namespace

extern "C" YResult YFileAppendAllStringsWithEncoding(HYString hPath, const HYString* arhContent, YInt32 count,
                                                     YEncoding encoding) noexcept {
  // The true marks the handle array and must match OfHandles; the Y_TRUE after it is the append
  // argument. The two look alike but are independent.
  return WriteStrings(hPath, OfHandles(arhContent, count), true, Y_TRUE, encoding);
}
extern "C" YResult YFileAppendAllStringsWithEncodingSzA(HYString hPath, const YAChar* const* arszContent, YInt32 count,
                                                        YEncoding encoding) noexcept {
  return WriteStrings(hPath, OfArrayA(arszContent, count), false, Y_TRUE, encoding);
}
extern "C" YResult YFileAppendAllStringsWithEncodingSzW(HYString hPath, const YWChar* const* arszContent, YInt32 count,
                                                        YEncoding encoding) noexcept {
  return WriteStrings(hPath, OfArrayW(arszContent, count), false, Y_TRUE, encoding);
}
extern "C" YResult YFileAppendAllStringsWithEncodingA(const YAChar* szPath, const YAChar* const* arszContent,
                                                      YInt32 count, YEncoding encoding) noexcept {
  return StringsSz(szPath, OfArrayA(arszContent, count), Y_TRUE, encoding);
}
extern "C" YResult YFileAppendAllStringsWithEncodingW(const YWChar* szPath, const YWChar* const* arszContent,
                                                      YInt32 count, YEncoding encoding) noexcept {
  return StringsSz(szPath, OfArrayW(arszContent, count), Y_TRUE, encoding);
}
extern "C" YResult YFileAppendAllStrings(HYString hPath, const HYString* arhContent, YInt32 count) noexcept {
  // The forms without an encoding only add kTextEncoding and forward to their namesake, so checks
  // and order of steps are the same in both.
  return YFileAppendAllStringsWithEncoding(hPath, arhContent, count, kTextEncoding);
}
extern "C" YResult YFileAppendAllStringsSzA(HYString hPath, const YAChar* const* arszContent, YInt32 count) noexcept {
  return YFileAppendAllStringsWithEncodingSzA(hPath, arszContent, count, kTextEncoding);
}
extern "C" YResult YFileAppendAllStringsSzW(HYString hPath, const YWChar* const* arszContent, YInt32 count) noexcept {
  return YFileAppendAllStringsWithEncodingSzW(hPath, arszContent, count, kTextEncoding);
}
extern "C" YResult YFileAppendAllStringsA(const YAChar* szPath, const YAChar* const* arszContent,
                                          YInt32 count) noexcept {
  return YFileAppendAllStringsWithEncodingA(szPath, arszContent, count, kTextEncoding);
}
extern "C" YResult YFileAppendAllStringsW(const YWChar* szPath, const YWChar* const* arszContent,
                                          YInt32 count) noexcept {
  return YFileAppendAllStringsWithEncodingW(szPath, arszContent, count, kTextEncoding);
}

extern "C" YResult YFileWriteAllStringsWithEncoding(HYString hPath, const HYString* arhContent, YInt32 count,
                                                    YEncoding encoding) noexcept {
  // With a count of 0 the array may be NULL: the check passes, the file is opened with append off,
  // and no element is written. The call thus succeeds in replacing the old text with nothing.
  return WriteStrings(hPath, OfHandles(arhContent, count), true, Y_FALSE, encoding);
}
extern "C" YResult YFileWriteAllStringsWithEncodingSzA(HYString hPath, const YAChar* const* arszContent, YInt32 count,
                                                       YEncoding encoding) noexcept {
  return WriteStrings(hPath, OfArrayA(arszContent, count), false, Y_FALSE, encoding);
}
extern "C" YResult YFileWriteAllStringsWithEncodingSzW(HYString hPath, const YWChar* const* arszContent, YInt32 count,
                                                       YEncoding encoding) noexcept {
  return WriteStrings(hPath, OfArrayW(arszContent, count), false, Y_FALSE, encoding);
}
extern "C" YResult YFileWriteAllStringsWithEncodingA(const YAChar* szPath, const YAChar* const* arszContent,
                                                     YInt32 count, YEncoding encoding) noexcept {
  // Path and elements share one character type by this signature, though StringsSz itself would
  // accept a char path with a wide array, since Strings carries either.
  return StringsSz(szPath, OfArrayA(arszContent, count), Y_FALSE, encoding);
}
extern "C" YResult YFileWriteAllStringsWithEncodingW(const YWChar* szPath, const YWChar* const* arszContent,
                                                     YInt32 count, YEncoding encoding) noexcept {
  return StringsSz(szPath, OfArrayW(arszContent, count), Y_FALSE, encoding);
}
extern "C" YResult YFileWriteAllStrings(HYString hPath, const HYString* arhContent, YInt32 count) noexcept {
  return YFileWriteAllStringsWithEncoding(hPath, arhContent, count, kTextEncoding);
}
extern "C" YResult YFileWriteAllStringsSzA(HYString hPath, const YAChar* const* arszContent, YInt32 count) noexcept {
  return YFileWriteAllStringsWithEncodingSzA(hPath, arszContent, count, kTextEncoding);
}
extern "C" YResult YFileWriteAllStringsSzW(HYString hPath, const YWChar* const* arszContent, YInt32 count) noexcept {
  return YFileWriteAllStringsWithEncodingSzW(hPath, arszContent, count, kTextEncoding);
}
extern "C" YResult YFileWriteAllStringsA(const YAChar* szPath, const YAChar* const* arszContent,
                                         YInt32 count) noexcept {
  return YFileWriteAllStringsWithEncodingA(szPath, arszContent, count, kTextEncoding);
}
extern "C" YResult YFileWriteAllStringsW(const YWChar* szPath, const YWChar* const* arszContent,
                                         YInt32 count) noexcept {
  // The wide call passes from here through the encoding form and StringsSz to WriteStrings, where
  // path and array are checked before the file is emptied.
  return YFileWriteAllStringsWithEncodingW(szPath, arszContent, count, kTextEncoding);
}
