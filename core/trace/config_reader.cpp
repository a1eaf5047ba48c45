// The configuration reader: INI-style text read one item at a time from a
// text reader (over a stream or a file): the start of a section, a key and
// value pair, the end of a section, or the end of the text.  A comment runs
// from the first "#" or ";" to the end of its line; there is no quoting.
#include "core/trace/trace_private.h"

#include "core/module_kit.h"
#include "core/io.h"
#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

#include <iterator>

// Turns lines of text into items that the caller pulls one at a time. YConfigReaderRead goes
// through Read, which takes lines from the text reader until ParseLine finds a pair or a header,
// and the getters then hand out the text of that item. What must last between calls lives in the
// handle: the open section, a header waiting for its turn, and the line that the key and value
// point into. Each read drops the previous pair, so its key and value must be fetched before the
// next read. The create functions end in CreateOver, which ties a new handle to its text reader.
struct YConfigReader_ {
  YObject_ header;
  HYObject hReader;          // the text reader of the lines; one reference
  HYString hLine;            // the current line while the item is a pair
  HYString hSection;         // the current section; NULL before the first
  HYString hPendingSection;  // a header read while another section was open
  const YWChar* szKey;       // into hLine
  YInt32 keyLength;
  const YWChar* szValue;     // into hLine
  YInt32 valueLength;
  // Set when the text reader gives no more lines; from then on Read answers without asking hReader
  // again.
  YBoolean endOfInput;
};

namespace {

// A reader over a text reader, which it references.
YResult CreateOver(HYObject hTextReader, HYConfigReader* phConfigReader) {
  ycore::Ref<HYConfigReader> reader;
  Y_CHECK(YObjectCreate(YConfigReaderTypeOf, reinterpret_cast<HYObject*>(reader.out())));
  if (reader.get() == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  // The reader takes its own reference here, so the caller may release its text reader as soon as
  // the create call returns.
  Y_CHECK(YObjectSetVariable(hTextReader, &reader.get()->hReader));
  *phConfigReader = reader.release();
  return Y_OK;
}

// One line: a pair, a section header, or nothing (*pState stays None).
YResult ParseLine(HYConfigReader h, HYString hLine, YConfigReaderState* pState) {
  const YWChar* sz = nullptr;
  YInt32 length = 0;
  Y_CHECK(YStringGetBufferW(hLine, &length, &sz));
  YInt32 end = length;
  YInt32 equals = -1;
  YInt32 open = -1;
  YInt32 close = -1;
  // One pass finds all the marks. A comment stops the scan, so marks behind it do not count:
  // "[S];[T]" is the header S alone.
  for (YInt32 i = 0; i < length; ++i) {
    YWChar c = sz[i];
    if (c == u'#' || c == u';') {
      end = i;
      break;
    }
    // Only the first "=" splits the line, so a value may contain more of them.
    if (c == u'=' && equals < 0) equals = i;
    if (c == u'[' && open < 0) open = i;
    // The last "]" after the first "[" wins. In "[a] [b]" open is 0 and close is 6, which gives
    // the name "a] [b".
    if (c == u']' && open >= 0) close = i;
  }
  YResult result = Y_OK;
  // A pair is tested before a header, so "[a=b]" is the key "[a" with the value "b]".
  if (equals >= 0) {
    result = YConfigReaderTrim(sz, 0, equals, &h->szKey);
    if (Y_FAILED(result)) return result;
    h->keyLength = result;
    result = YConfigReaderTrim(sz, equals + 1, end, &h->szValue);
    if (Y_FAILED(result)) return result;
    h->valueLength = result;
    // The key and value point into the buffer of this line, so the handle takes over the line's
    // reference and keeps it until the next read.
    h->hLine = hLine;
    *pState = ycrsKeyValuePair;
    return Y_OK;
  }
  if (open < 0 || close < 0) return Y_OK;
  const YWChar* szName = nullptr;
  result = YConfigReaderTrim(sz, open + 1, close, &szName);
  if (Y_FAILED(result)) return result;
  HYString hName = nullptr;
  Y_CHECK(YStringCreateW(szName, result, &hName));
  // A new header first closes the open section. Its name waits in hPendingSection while hSection
  // still holds the name of the section that ends.
  if (h->hSection != nullptr) {
    h->hPendingSection = hName;
    *pState = ycrsSectionEnd;
  } else {
    h->hSection = hName;
    *pState = ycrsSectionStart;
  }
  // The name was copied into its own string, so nothing needs the line any more. On an error, or
  // when the state stays None, the line is left for Read to release.
  YStringUnref(hLine);
  return Y_OK;
}

YResult Read(HYConfigReader h, YConfigReaderState* pState) {
  // The old line goes first, and the pointers into it are cleared with it so that none is left
  // dangling.
  ycore::ClearHandle(&h->hLine);
  h->szKey = nullptr;
  h->keyLength = 0;
  h->szValue = nullptr;
  h->valueLength = 0;
  if (h->endOfInput) {
    ycore::ClearHandle(&h->hSection);
    *pState = ycrsEndOfFile;
    return Y_OK;
  }
  // Second half of a section change: "[A]" followed by "[B]" gives the start of A, the end of A,
  // and then here the start of B without reading a line.
  if (h->hPendingSection != nullptr) {
    YStringUnref(h->hSection);
    h->hSection = h->hPendingSection;
    h->hPendingSection = nullptr;
    *pState = ycrsSectionStart;
    return Y_OK;
  }
  for (;;) {
    HYString hLine = nullptr;
    Y_CHECK(YTextReaderReadLine(h->hReader, &hLine));
    // No line means the end of the text. A section still open gets its end item now, with its name
    // still readable, and the next read clears the name and gives the end of file, which then
    // repeats.
    if (hLine == nullptr) {
      h->endOfInput = Y_TRUE;
      *pState = h->hSection != nullptr ? ycrsSectionEnd : ycrsEndOfFile;
      return Y_OK;
    }
    YConfigReaderState state = ycrsNone;
    YResult result = ParseLine(h, hLine, &state);
    if (Y_FAILED(result) || state == ycrsNone) {
      // The line is kept only by a pair.
      if (h->hLine != hLine) YStringUnref(hLine);
      if (Y_FAILED(result)) return result;
      continue;
    }
    *pState = state;
    return Y_OK;
  }
}

}  // namespace

namespace ycore {

YResult ConfigReaderCreateFromTextReader(HYObject hTextReader, HYConfigReader* phConfigReader) noexcept {
  Y_CHECK_ARG_NULL(hTextReader);
  Y_CHECK_ARG_NULL(phConfigReader);
  *phConfigReader = nullptr;
  return CreateOver(hTextReader, phConfigReader);
}

}  // namespace ycore

extern "C" YResult YConfigReaderDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YConfigReader);
  auto h = reinterpret_cast<HYConfigReader>(hObject);
  ycore::ClearHandle(&h->hLine);
  ycore::ClearHandle(&h->hSection);
  ycore::ClearHandle(&h->hPendingSection);
  // The field is cleared before the release, so the handle keeps no stale pointer even when the
  // release fails.
  HYObject hReader = h->hReader;
  h->hReader = nullptr;
  if (hReader != nullptr) {
    Y_CHECK(YObjectUnref(hReader));
  }
  return Y_OK;
}

extern "C" YResult YConfigReaderCreate(HYStream hStream, HYConfigReader* phConfigReader) noexcept {
  Y_CHECK_ARG_KIND(hStream, YStream);
  Y_CHECK_ARG_NULL(phConfigReader);
  *phConfigReader = nullptr;
  ycore::Ref<HYObject> textReader;
  Y_CHECK(ycore::ConfigStreamReaderCreate(hStream, textReader.out()));
  // The local reference ends with this scope; the one taken in CreateOver keeps the text reader
  // alive.
  return CreateOver(textReader.get(), phConfigReader);
}

extern "C" YResult YConfigReaderCreateFromFile(HYString hFileName, HYConfigReader* phReader) noexcept {
  Y_CHECK_ARG_NULL(phReader);
  *phReader = nullptr;
  ycore::Ref<HYStream> stream;
  Y_CHECK(ycore::ConfigFileStreamOpen(hFileName, stream.out()));
  return YConfigReaderCreate(stream.get(), phReader);
}

extern "C" YResult YConfigReaderCreateFromFileA(const YAChar* szFileName, HYConfigReader* phReader) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString hFileName) {
    return YConfigReaderCreateFromFile(hFileName, phReader);
  });
}

extern "C" YResult YConfigReaderCreateFromFileW(const YWChar* szFileName, HYConfigReader* phReader) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString hFileName) {
    return YConfigReaderCreateFromFile(hFileName, phReader);
  });
}

extern "C" YResult YConfigReaderRead(HYConfigReader hReader, YConfigReaderState* pState) noexcept {
  // The output is reset before the handle is checked, so a refused or failed read leaves None in
  // it.
  if (pState != nullptr) *pState = ycrsNone;
  Y_CHECK_ARG_KIND(hReader, YConfigReader);
  Y_CHECK_ARG_NULL(pState);
  YConfigReaderState state = ycrsNone;
  Y_CHECK(Read(hReader, &state));
  *pState = state;
  return Y_OK;
}

// At a section end this is still the name of the section that closes. It is NULL before the first
// header and at the end of the file.
extern "C" YResult YConfigReaderGetSection(HYConfigReader hReader, HYString* phValue) noexcept {
  Y_CHECK_ARG_KIND(hReader, YConfigReader);
  Y_CHECK_ARG_NULL(phValue);
  return YStringClone(hReader->hSection, phValue);
}

// Makes a new string, so the caller's key outlives the line it was cut from.
extern "C" YResult YConfigReaderGetKey(HYConfigReader hReader, HYString* phValue) noexcept {
  Y_CHECK_ARG_KIND(hReader, YConfigReader);
  Y_CHECK_ARG_NULL(phValue);
  return YStringCreateW(hReader->szKey, hReader->keyLength, phValue);
}

extern "C" YResult YConfigReaderGetValue(HYConfigReader hReader, HYString* phValue) noexcept {
  Y_CHECK_ARG_KIND(hReader, YConfigReader);
  Y_CHECK_ARG_NULL(phValue);
  return YStringCreateW(hReader->szValue, hReader->valueLength, phValue);
}

// Narrows the half-open range from startIndex to endIndex without copying: *pszValue points into
// szLine and the result is the length, so the text is not zero-terminated at its end. For "  ab c
// \t" with 0 and 8 the start moves to 2 and the end to 6, giving 4. A range of white space only
// gives 0.
extern "C" YResult YConfigReaderTrim(const YWChar* szLine, YInt32 startIndex, YInt32 endIndex,
                                     const YWChar** pszValue) noexcept {
  if (pszValue != nullptr) *pszValue = nullptr;
  Y_CHECK_ARG_NULL(szLine);
  if (startIndex < 0) return ycore::ReportOutOfRange(u"startIndex is less than zero", u"startIndex");
  if (endIndex < 0) return ycore::ReportOutOfRange(u"endIndex is less than zero", u"endIndex");
  if (startIndex > endIndex) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  Y_CHECK_ARG_NULL(pszValue);
  while (startIndex < endIndex && YWCharIsWhiteSpace(szLine[startIndex])) ++startIndex;
  while (endIndex > startIndex && YWCharIsWhiteSpace(szLine[endIndex - 1])) --endIndex;
  *pszValue = szLine + startIndex;
  return endIndex - startIndex;
}

// ---- The types ---------------------------------------------------------------------------

namespace {

constexpr YEnumConstant kStateValues[] = {
    {u"None", ycrsNone},                  // 0
    {u"KeyValuePair", ycrsKeyValuePair},  // 1
    {u"SectionStart", ycrsSectionStart},  // 2
    {u"SectionEnd", ycrsSectionEnd},      // 3
    {u"EndOfFile", ycrsEndOfFile},        // 4
};
// Stops the build when a row is added or removed without a change to this count.
static_assert(std::size(kStateValues) == 5, "5 reader states");

constexpr YEnumTypeRecord kStateRecord =
    ycore::Int32EnumRecord(YCoreModuleOf, ycore::Visibility::Public, u"YConfigReaderState", u"YCRS", Y_FALSE,
                           kStateValues);

constexpr YObjectTypeRecord kConfigReaderRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YConfigReader",
    .instanceSize = sizeof(YConfigReader_),
    .isSealed = Y_TRUE,
    .dispose = YConfigReaderDispose,
});

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YConfigReaderState, kStateRecord);

Y_DEFINE_TYPE_FUNCTIONS(YConfigReader, kConfigReaderRecord);
