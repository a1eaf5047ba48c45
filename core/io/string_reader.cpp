// YStringReader: the sealed text reader over text already in memory, a
// YString (held by a reference of its own, its char or wide form loaded by
// the first read) or a caller's char or wide array (kept by pointer, in the
// array's mode from the start).  Nothing is decoded; only lines and the rest
// of the text are copied, into new strings.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

#include <cstring>

namespace {

struct StringReader {
  YTextReader_ base;
  HYString value;             // counted; NULL for a reader over a caller's array
  YInt32 position;            // index of the next character, 0 to length
  YInt32 length;              // characters of the form in use
  YBoolean charMode;
  YBoolean wideMode;
  const YAChar* chars;        // the char text; not owned
  const YWChar* wideChars;    // the wide text; not owned
};

using Record = YTextReaderTypeRecord;

StringReader* ReaderOfUnchecked(HYObject hObject) { return reinterpret_cast<StringReader*>(hObject); }

// Fixes char mode, loading the string's char form on the first char read.
YResult LoadCharMode(StringReader* pReader) {
  if (pReader->charMode) return Y_OK;
  if (pReader->wideMode) return ycore::ReportInvalidOperation(u"Reading has already started in wide char format");
  if (pReader->value != nullptr) {
    const YAChar* pChars = nullptr;
    YInt32 length = 0;
    Y_CHECK(YStringGetBufferA(pReader->value, nullptr, &pChars));
    Y_CHECK(YStringGetLengthA(pReader->value, &length));
    pReader->chars = pChars;
    pReader->length = length;
  }
  pReader->charMode = Y_TRUE;
  return Y_OK;
}

YResult LoadWideMode(StringReader* pReader) {
  if (pReader->wideMode) return Y_OK;
  if (pReader->charMode) return ycore::ReportInvalidOperation(u"Reading has already started in ansi char format");
  if (pReader->value != nullptr) {
    const YWChar* pUnits = nullptr;
    YInt32 length = 0;
    Y_CHECK(YStringGetBufferW(pReader->value, nullptr, &pUnits));
    Y_CHECK(YStringGetLengthW(pReader->value, &length));
    pReader->wideChars = pUnits;
    pReader->length = length;
  }
  pReader->wideMode = Y_TRUE;
  return Y_OK;
}

// Lines and the rest read in char mode only when char mode is already fixed.
bool LinesInCharMode(const StringReader* pReader) { return pReader->charMode && !pReader->wideMode; }

YInt32 CharAt(const StringReader* pReader, YInt32 index, bool charMode) {
  return charMode ? static_cast<YInt32>(static_cast<YUInt8>(pReader->chars[index]))
                  : static_cast<YInt32>(pReader->wideChars[index]);
}

YResult CreateText(const StringReader* pReader, bool charMode, YInt32 start, YInt32 end, HYString* phValue) {
  if (charMode) return YStringCreateA(pReader->chars + start, end - start, phValue);
  return YStringCreateW(pReader->wideChars + start, end - start, phValue);
}

template <bool kCharMode, bool kConsume>
YResult ReadChar(HYObject hReader, YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(pValue);
  StringReader* pReader = ReaderOfUnchecked(hReader);
  Y_CHECK(kCharMode ? LoadCharMode(pReader) : LoadWideMode(pReader));
  if (pReader->position == pReader->length) {
    *pValue = -1;
    return Y_OK;
  }
  *pValue = CharAt(pReader, pReader->position, kCharMode);
  if (kConsume) ++pReader->position;
  return Y_OK;
}

template <typename Char>
YResult ReadChars(HYObject hReader, Char* arBuffer, YInt32 count, YInt32* pCharsRead) noexcept {
  constexpr bool kCharMode = sizeof(Char) == 1;
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arBuffer, count);
  Y_CHECK_ARG_NULL(pCharsRead);
  StringReader* pReader = ReaderOfUnchecked(hReader);
  Y_CHECK(kCharMode ? LoadCharMode(pReader) : LoadWideMode(pReader));
  YInt32 n = pReader->length - pReader->position;
  if (n > 0) {
    if (n > count) n = count;
    const void* pSource = nullptr;
    if constexpr (kCharMode) {
      pSource = pReader->chars + pReader->position;
    } else {
      pSource = pReader->wideChars + pReader->position;
    }
    if (n > 0) std::memcpy(arBuffer, pSource, static_cast<size_t>(n) * sizeof(Char));
    pReader->position += n;
  } else {
    n = 0;
  }
  *pCharsRead = n;
  return Y_OK;
}

// Loads the mode that lines and the rest of the text are read in.
YResult LoadLineMode(StringReader* pReader, bool* pCharMode) {
  *pCharMode = LinesInCharMode(pReader);
  return *pCharMode ? Y_OK : LoadWideMode(pReader);
}

YResult ReadLine(HYObject hReader, HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(phValue);
  StringReader* pReader = ReaderOfUnchecked(hReader);
  bool charMode = false;
  Y_CHECK(LoadLineMode(pReader, &charMode));
  YInt32 start = pReader->position;
  YInt32 i = start;
  while (i < pReader->length) {
    YInt32 c = CharAt(pReader, i, charMode);
    if (c == 10 || c == 13) break;
    ++i;
  }
  if (i == pReader->length && start == pReader->length) {
    *phValue = nullptr;
    return Y_OK;
  }
  HYString hLine = nullptr;
  YResult result = CreateText(pReader, charMode, start, i, &hLine);
  if (Y_FAILED(result)) {
    *phValue = nullptr;
    return result;
  }
  YInt32 next = i;
  if (i < pReader->length) {
    next = i + 1;
    if (CharAt(pReader, i, charMode) == 13 && next < pReader->length && CharAt(pReader, next, charMode) == 10) ++next;
  }
  pReader->position = next;
  *phValue = hLine;
  return Y_OK;
}

YResult ReadToEnd(HYObject hReader, HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(phValue);
  StringReader* pReader = ReaderOfUnchecked(hReader);
  bool charMode = false;
  Y_CHECK(LoadLineMode(pReader, &charMode));
  HYString hRest = nullptr;
  YResult result = CreateText(pReader, charMode, pReader->position, pReader->length, &hRest);
  if (Y_FAILED(result)) {
    *phValue = nullptr;
    return result;
  }
  pReader->position = pReader->length;
  *phValue = hRest;
  return Y_OK;
}

constexpr Record kStringReaderRecord = {
    .object = ycore::ObjectPart<YTextReaderTypeRecord>(YCoreModuleOf, {
        .name = u"YStringReader",
        .baseTypeOf = YTextReaderTypeOf,
        .baseInstanceSize = sizeof(YTextReader_),
        .instanceSize = sizeof(StringReader),
        .isSealed = Y_TRUE,
        .dispose = YStringReaderDispose,
    }),
    .PeekCharA = ReadChar<true, false>,
    .PeekCharW = ReadChar<false, false>,
    .ReadCharA = ReadChar<true, true>,
    .ReadCharW = ReadChar<false, true>,
    .ReadCharsA = ReadChars<YAChar>,
    .ReadCharsW = ReadChars<YWChar>,
    .ReadLine = ReadLine,
    .ReadToEnd = ReadToEnd,
};

YResult CreateReader(HYObject* phReader, StringReader** ppReader) {
  HYObject hReader = nullptr;
  Y_CHECK(YObjectCreate(YStringReaderTypeOf, &hReader));
  if (hReader == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  *phReader = hReader;
  *ppReader = ReaderOfUnchecked(hReader);
  return Y_OK;
}

// The array forms: checks, then a reader in the array's mode.
template <typename Char>
YResult CreateOverArray(const Char* arValue, YInt32 valueLength, HYObject* phReader) {
  if (valueLength < -1) {
    return ycore::ReportOutOfRange(u"valueLength is less than minus one", u"valueLength");
  }
  if (valueLength != 0 && valueLength != -1) Y_CHECK_ARG_NULL(arValue);
  Y_CHECK_ARG_NULL(phReader);
  *phReader = nullptr;
  ycore::Ref<HYObject> reader;
  StringReader* pReader = nullptr;
  Y_CHECK(CreateReader(reader.out(), &pReader));
  YResult length = Y_OK;
  if constexpr (sizeof(Char) == 1) {
    pReader->chars = arValue;
    pReader->charMode = Y_TRUE;
    length = YStringGetArrayLengthA(arValue, valueLength);
  } else {
    pReader->wideChars = arValue;
    pReader->wideMode = Y_TRUE;
    length = YStringGetArrayLengthW(arValue, valueLength);
  }
  if (Y_FAILED(length)) return length;
  pReader->length = length;
  *phReader = reader.release();
  return Y_OK;
}

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YStringReader, kStringReaderRecord);

extern "C" YResult YStringReaderDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YStringReader);
  StringReader* pReader = ReaderOfUnchecked(hObject);
  YStringUnref(pReader->value);
  pReader->value = nullptr;
  return Y_OK;
}

extern "C" YResult YStringReaderCreate(HYString hValue, HYObject* phReader) noexcept {
  Y_CHECK_ARG_NULL(hValue);
  Y_CHECK_ARG_NULL(phReader);
  *phReader = nullptr;
  ycore::Ref<HYObject> reader;
  StringReader* pReader = nullptr;
  Y_CHECK(CreateReader(reader.out(), &pReader));
  // A string in a caller's header is copied, so the reader never depends on it.
  Y_CHECK(YStringClone(hValue, &pReader->value));
  *phReader = reader.release();
  return Y_OK;
}

extern "C" YResult YStringReaderCreateA(const YAChar* arValue, YInt32 valueLength, HYObject* phReader) noexcept {
  return CreateOverArray(arValue, valueLength, phReader);
}

extern "C" YResult YStringReaderCreateW(const YWChar* arValue, YInt32 valueLength, HYObject* phReader) noexcept {
  return CreateOverArray(arValue, valueLength, phReader);
}
