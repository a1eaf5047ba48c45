// YStreamReader: the text reader that reads a YStream in blocks into a byte
// buffer, drops the encoding's byte-order mark, can recognise the encoding
// from a mark at the start of the text, and decodes the bytes into chars of
// the ANSI code page or UTF-16 units; its creators over a stream; and
// YNullStreamReader with the shared null stream reader.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

#include <cstring>

namespace {

using ycore::CallSlot;
using ycore::StreamAsObject;
using Record = YStreamReaderTypeRecord;

constexpr YSizeType kDefaultBufferSize = 1024;
// Room for one whole character and one whole mark.
constexpr YSizeType kMinBufferSize = 4;

struct StreamReader {
  YTextReader_ base;
  HYStream stream;          // counted
  YEncoding encoding;       // replaced when detection finds a mark
  YBoolean detectEncoding;  // detection from a mark is armed
  YBoolean checkPreamble;   // the check for the encoding's own mark is pending
  YUInt8* byteBuffer;       // bytes read and not yet decoded
  YSizeType bufferSize;
  YSizeType byteCount;      // bytes held at the front of byteBuffer
  YSizeType checkedCount;   // held bytes already compared with the mark
  YBoolean charMode;
  YBoolean wideMode;
  YAChar* charBuffer;
  YWChar* wideBuffer;
  YUInt32 charCapacity;     // of the buffer of the mode
  YInt32 charCount;         // characters produced by the last fill
  YInt32 charPosition;      // next character to hand out
};

HYObject gNullStreamReader = nullptr;

StreamReader* ReaderOfUnchecked(HYObject hObject) { return reinterpret_cast<StreamReader*>(hObject); }

// The marks that detection knows, in the order the encoding services match them.
struct Mark {
  YUInt8 bytes[4];
  YSizeType length;
};
constexpr Mark kMarks[] = {
    {{0xEF, 0xBB, 0xBF, 0x00}, 3},  // Utf8
    {{0xFE, 0xFF, 0x00, 0x00}, 2},  // Utf16BE
    {{0xFF, 0xFE, 0x00, 0x00}, 4},  // Utf32LE
    {{0xFF, 0xFE, 0x00, 0x00}, 2},  // Utf16LE
    {{0x00, 0x00, 0xFE, 0xFF}, 4},  // Utf32BE
};
static_assert(sizeof kMarks / sizeof kMarks[0] == 5, "one row per mark");

// True when the held bytes begin a mark longer than they are: more bytes
// decide which mark (if any) the text begins with.
bool BeginsLongerMark(const YUInt8* pBytes, YSizeType count) {
  for (const Mark& mark : kMarks) {
    if (mark.length > count && std::memcmp(pBytes, mark.bytes, count) == 0) return true;
  }
  return false;
}

// The stream reader's own refusal of another kind of object (not NULL).
YResult CheckedStreamReader(HYObject hReader) {
  if (ycore::IsKind<YStreamReaderTypeOf>(hReader)) return Y_OK;
  return Y_REPORT(Y_E_INVALID_OPERATION, u"The object is not a YStreamReader", nullptr);
}

void DropFront(StreamReader* pReader, YSizeType count) {
  std::memmove(pReader->byteBuffer, pReader->byteBuffer + count, pReader->byteCount - count);
  pReader->byteCount -= count;
}

// ---- Modes ---------------------------------------------------------------------------------

// (Re)allocates the character buffer of the mode for the current encoding.
YResult AllocateCharBuffer(StreamReader* pReader) {
  YInt32 capacity = 0;
  Y_CHECK(pReader->charMode ? YEncodingGetMaxCharCountA(pReader->encoding, pReader->bufferSize, &capacity)
                            : YEncodingGetMaxCharCountW(pReader->encoding, pReader->bufferSize, &capacity));
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocateZeroedArray(pReader->charMode ? sizeof(YAChar) : sizeof(YWChar), capacity, &pBlock));
  if (pReader->charMode) {
    YMemoryFree(pReader->charBuffer);
    pReader->charBuffer = static_cast<YAChar*>(pBlock);
  } else {
    YMemoryFree(pReader->wideBuffer);
    pReader->wideBuffer = static_cast<YWChar*>(pBlock);
  }
  pReader->charCapacity = static_cast<YUInt32>(capacity);
  return Y_OK;
}

YResult YStreamReaderSelectCharMode(StreamReader* pReader) {
  if (pReader->wideMode) {
    return Y_REPORT(Y_E_INVALID_OPERATION, u"Reading has already started in wide char format", nullptr);
  }
  pReader->charMode = Y_TRUE;
  return pReader->charBuffer == nullptr ? AllocateCharBuffer(pReader) : Y_OK;
}

YResult YStreamReaderSelectWideMode(StreamReader* pReader) {
  if (pReader->charMode) {
    return Y_REPORT(Y_E_INVALID_OPERATION, u"Reading has already started in ansi char format", nullptr);
  }
  pReader->wideMode = Y_TRUE;
  return pReader->wideBuffer == nullptr ? AllocateCharBuffer(pReader) : Y_OK;
}

// ---- Filling ---------------------------------------------------------------------------------

enum class Check { Done, ReadMore };

// Compares the held bytes with the encoding's own mark as far as they go; a
// whole mark is dropped (and detection disarmed), a difference ends the check.
YResult YStreamReaderSkipPreamble(StreamReader* pReader, Check* pCheck) {
  *pCheck = Check::Done;
  YUInt8 preamble[8];
  YSizeType length = 0;
  Y_CHECK(YEncodingGetPreamble(pReader->encoding, preamble, sizeof preamble, &length));
  YSizeType end = pReader->byteCount < length ? pReader->byteCount : length;
  if (std::memcmp(pReader->byteBuffer + pReader->checkedCount, preamble + pReader->checkedCount,
                  end - pReader->checkedCount) != 0) {
    pReader->checkPreamble = Y_FALSE;
    pReader->checkedCount = 0;
    return Y_OK;
  }
  if (pReader->byteCount >= length) {
    DropFront(pReader, length);
    pReader->checkPreamble = Y_FALSE;
    pReader->checkedCount = 0;
    pReader->detectEncoding = Y_FALSE;
    return Y_OK;
  }
  pReader->checkedCount = pReader->byteCount;
  *pCheck = Check::ReadMore;
  return Y_OK;
}

// Looks for a mark at the front of the held bytes; a mark found replaces the
// encoding, is dropped, and the character buffer is made for the new
// encoding.  While the held bytes may still grow into a longer mark (and the
// stream has more), the decision waits for more bytes, so that a stream that
// delivers one byte per read is detected like one that delivers them all.
YResult YStreamReaderDetectEncoding(StreamReader* pReader, bool atEnd, Check* pCheck) {
  *pCheck = Check::Done;
  if (!atEnd && (pReader->byteCount < 2 || BeginsLongerMark(pReader->byteBuffer, pReader->byteCount))) {
    *pCheck = Check::ReadMore;
    return Y_OK;
  }
  if (pReader->byteCount < 2) return Y_OK;
  pReader->detectEncoding = Y_FALSE;
  YSizeType length = 0;
  YEncoding encoding = yeDefault;
  YResult result = YEncodingDetectPreamble(pReader->byteBuffer, pReader->byteCount, &length, &encoding);
  if (Y_FAILED(result) || encoding == yeDefault) return result;
  pReader->encoding = encoding;
  pReader->checkPreamble = Y_FALSE;
  DropFront(pReader, length);
  return AllocateCharBuffer(pReader);
}

// Decodes the held bytes into the buffer of the mode, keeping the bytes of a
// character cut off at the end for the next read.
YResult Decode(StreamReader* pReader) {
  YSizeType used = 0;
  YInt32 produced = 0;
  YInt32 capacity = static_cast<YInt32>(pReader->charCapacity);
  Y_CHECK(pReader->charMode ? YEncodingDecodeA(pReader->encoding, pReader->byteBuffer, pReader->byteCount,
                                               Y_TRUE, &used, pReader->charBuffer, capacity, &produced)
                            : YEncodingDecodeW(pReader->encoding, pReader->byteBuffer, pReader->byteCount,
                                               Y_TRUE, &used, pReader->wideBuffer, capacity, &produced));
  DropFront(pReader, used);
  pReader->charCount = produced;
  return Y_OK;
}

// Refills the character buffer once every decoded character has been handed
// out; no characters afterwards means the end of the text.  A decoding error
// keeps the bytes it met, so every later read reports it again.
YResult YStreamReaderFillBuffer(StreamReader* pReader) {
  pReader->charPosition = 0;
  pReader->charCount = 0;
  for (;;) {
    YSizeType sizeRead = 0;
    Y_CHECK(YStreamRead(pReader->stream, pReader->byteBuffer + pReader->byteCount,
                        pReader->bufferSize - pReader->byteCount, &sizeRead));
    pReader->byteCount += sizeRead;
    const bool atEnd = sizeRead == 0;
    if (atEnd && pReader->byteCount == 0) return Y_OK;
    Check check = Check::Done;
    if (pReader->checkPreamble) {
      Y_CHECK(YStreamReaderSkipPreamble(pReader, &check));
      if (check == Check::ReadMore) {
        if (!atEnd) continue;
        // A partial mark at the end is no character; the check stays pending
        // for a stream that delivers more later.
        pReader->byteCount = 0;
        pReader->checkedCount = 0;
        return Y_OK;
      }
    }
    if (pReader->detectEncoding) {
      Y_CHECK(YStreamReaderDetectEncoding(pReader, atEnd, &check));
      if (check == Check::ReadMore) continue;
    }
    Y_CHECK(Decode(pReader));
    if (pReader->charCount > 0) {
      // Once text has been decoded no mark can follow.
      pReader->detectEncoding = Y_FALSE;
      return Y_OK;
    }
    if (atEnd) {
      // The beginning of a character that the stream did not complete.
      pReader->byteCount = 0;
      pReader->checkedCount = 0;
      return Y_OK;
    }
  }
}

// ---- Slots ----------------------------------------------------------------------------------

YResult SelectMode(StreamReader* pReader, bool charMode) {
  return charMode ? YStreamReaderSelectCharMode(pReader) : YStreamReaderSelectWideMode(pReader);
}

template <bool kCharMode, bool kConsume>
YResult ReadChar(HYObject hReader, YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(pValue);
  StreamReader* pReader = ReaderOfUnchecked(hReader);
  Y_CHECK(SelectMode(pReader, kCharMode));
  if (pReader->charPosition == pReader->charCount) {
    Y_CHECK(YStreamReaderFillBuffer(pReader));
    if (pReader->charCount == 0) {
      *pValue = -1;
      return Y_OK;
    }
  }
  *pValue = kCharMode ? static_cast<YInt32>(static_cast<YUInt8>(pReader->charBuffer[pReader->charPosition]))
                      : static_cast<YInt32>(pReader->wideBuffer[pReader->charPosition]);
  if (kConsume) ++pReader->charPosition;
  return Y_OK;
}

template <typename Char>
const Char* Decoded(const StreamReader* pReader) {
  if constexpr (sizeof(Char) == 1) {
    return pReader->charBuffer;
  } else {
    return pReader->wideBuffer;
  }
}

template <typename Char>
YResult ReadChars(HYObject hReader, Char* arValues, YInt32 count, YInt32* pCharsRead) noexcept {
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arValues, count);
  if (count < 0) return ycore::ReportOutOfRange(u"count is less than one", u"count");
  Y_CHECK_ARG_NULL(pCharsRead);
  StreamReader* pReader = ReaderOfUnchecked(hReader);
  Y_CHECK(SelectMode(pReader, sizeof(Char) == 1));
  YInt32 copied = 0;
  while (copied < count) {
    if (pReader->charPosition == pReader->charCount) {
      Y_CHECK(YStreamReaderFillBuffer(pReader));
      if (pReader->charCount == 0) break;
    }
    YInt32 n = pReader->charCount - pReader->charPosition;
    if (n > count - copied) n = count - copied;
    std::memcpy(arValues + copied, Decoded<Char>(pReader) + pReader->charPosition, static_cast<size_t>(n) * sizeof(Char));
    pReader->charPosition += n;
    copied += n;
  }
  *pCharsRead = copied;
  return Y_OK;
}

template <typename Char>
YResult Append(YStringBuilder* pBuilder, const Char* pChars, YInt32 count) {
  if constexpr (sizeof(Char) == 1) {
    return YStringBuilderAppendCharsA(pBuilder, pChars, count);
  } else {
    return YStringBuilderAppendCharsW(pBuilder, pChars, count);
  }
}

// The builder's text as a new string that adopts its buffer; an empty text
// that was not terminated gives NULL when emptyIsNull is set.
template <typename Char>
YResult DetachText(YStringBuilder* pBuilder, bool emptyIsNull, HYString* phValue) {
  Char* pBuffer = nullptr;
  YInt32 length = 0;
  YResult result = Y_OK;
  if constexpr (sizeof(Char) == 1) {
    result = YStringBuilderDetachBufferA(pBuilder, Y_TRUE, &pBuffer, &length);
  } else {
    result = YStringBuilderDetachBufferW(pBuilder, Y_TRUE, &pBuffer, &length);
  }
  if (Y_FAILED(result)) return result;
  if (length == 0 && emptyIsNull) {
    YMemoryFree(pBuffer);
    *phValue = nullptr;
    return Y_OK;
  }
  if constexpr (sizeof(Char) == 1) {
    result = YStringAdoptBufferA(pBuffer, length, ymmtDefault, phValue);
  } else {
    result = YStringAdoptBufferW(pBuffer, length, ymmtDefault, phValue);
  }
  if (Y_FAILED(result)) YMemoryFree(pBuffer);
  return result;
}

template <typename Char>
YResult ReadLineOf(StreamReader* pReader, YStringBuilder* pBuilder, bool* pTerminated) {
  for (;;) {
    const Char* pChars = Decoded<Char>(pReader);
    YInt32 i = pReader->charPosition;
    while (i < pReader->charCount && pChars[i] != 13 && pChars[i] != 10) ++i;
    Y_CHECK(Append(pBuilder, pChars + pReader->charPosition, i - pReader->charPosition));
    if (i < pReader->charCount) {
      bool carriageReturn = pChars[i] == 13;
      pReader->charPosition = i + 1;
      *pTerminated = true;
      if (!carriageReturn) return Y_OK;
      if (pReader->charPosition < pReader->charCount) {
        if (pChars[pReader->charPosition] == 10) ++pReader->charPosition;
        return Y_OK;
      }
      // The CR ended the decoded text: a LF that begins the next load belongs to it.
      Y_CHECK(YStreamReaderFillBuffer(pReader));
      if (pReader->charCount > 0 && Decoded<Char>(pReader)[0] == 10) pReader->charPosition = 1;
      return Y_OK;
    }
    pReader->charPosition = pReader->charCount;
    Y_CHECK(YStreamReaderFillBuffer(pReader));
    if (pReader->charCount == 0) return Y_OK;
  }
}

template <typename Char>
YResult ReadToEndOf(StreamReader* pReader, YStringBuilder* pBuilder) {
  for (;;) {
    Y_CHECK(Append(pBuilder, Decoded<Char>(pReader) + pReader->charPosition,
                   pReader->charCount - pReader->charPosition));
    pReader->charPosition = pReader->charCount;
    Y_CHECK(YStreamReaderFillBuffer(pReader));
    if (pReader->charCount == 0) return Y_OK;
  }
}

template <typename Char>
YResult ReadText(StreamReader* pReader, bool line, HYString* phValue) {
  YStringBuilder builder;
  if constexpr (sizeof(Char) == 1) {
    YStringBuilderInitA(&builder);
  } else {
    YStringBuilderInitW(&builder);
  }
  bool terminated = false;
  YResult result = line ? ReadLineOf<Char>(pReader, &builder, &terminated) : ReadToEndOf<Char>(pReader, &builder);
  if (Y_SUCCEEDED(result)) result = DetachText<Char>(&builder, line && !terminated, phValue);
  if constexpr (sizeof(Char) == 1) {
    YStringBuilderDisposeA(&builder);
  } else {
    YStringBuilderDisposeW(&builder);
  }
  if (Y_FAILED(result)) *phValue = nullptr;
  return result;
}

YResult YStreamReaderReadLineA(StreamReader* pReader, HYString* phValue) { return ReadText<YAChar>(pReader, true, phValue); }
YResult YStreamReaderReadLineW(StreamReader* pReader, HYString* phValue) { return ReadText<YWChar>(pReader, true, phValue); }
YResult YStreamReaderReadToEndA(StreamReader* pReader, HYString* phValue) {
  return ReadText<YAChar>(pReader, false, phValue);
}
YResult YStreamReaderReadToEndW(StreamReader* pReader, HYString* phValue) {
  return ReadText<YWChar>(pReader, false, phValue);
}

// Lines and the rest of the text are read in char mode only once char mode
// is fixed; otherwise they fix wide mode.
template <bool kLine>
YResult ReadTextSlot(HYObject hReader, HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(phValue);
  StreamReader* pReader = ReaderOfUnchecked(hReader);
  const bool charMode = pReader->charMode != 0;
  Y_CHECK(SelectMode(pReader, charMode));
  if (charMode) return kLine ? YStreamReaderReadLineA(pReader, phValue) : YStreamReaderReadToEndA(pReader, phValue);
  return kLine ? YStreamReaderReadLineW(pReader, phValue) : YStreamReaderReadToEndW(pReader, phValue);
}

YResult SlotGetStream(HYObject hReader, HYStream* phValue) noexcept {
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(phValue);
  HYObject hStream = StreamAsObject(ReaderOfUnchecked(hReader)->stream);
  YResult result = YObjectRefOut(hStream, reinterpret_cast<HYObject*>(phValue));
  if (Y_FAILED(result)) *phValue = nullptr;
  return result;
}

YResult SlotGetEncoding(HYObject hReader, YEncoding* pValue) noexcept {
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = ReaderOfUnchecked(hReader)->encoding;
  return Y_OK;
}

// ---- The null stream reader ----------------------------------------------------------------

YResult NullChar(HYObject, YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = -1;
  return Y_OK;
}

template <typename Char>
YResult NullChars(HYObject, Char*, YInt32, YInt32* pCharsRead) noexcept {
  Y_CHECK_ARG_NULL(pCharsRead);
  *pCharsRead = 0;
  return Y_OK;
}

YResult NullString(HYObject, HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  return Y_OK;
}

YResult NullGetStream(HYObject, HYStream* phValue) noexcept {
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  return Y_OK;
}

YResult NullGetEncoding(HYObject, YEncoding* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = yeUtf16LE;
  return Y_OK;
}

constexpr Record kStreamReaderRecord = {
    .reader = {
        .object = ycore::ObjectPart<YStreamReaderTypeRecord, YTextReaderTypeRecord>(YCoreModuleOf, {
            .name = u"YStreamReader",
            .baseTypeOf = YTextReaderTypeOf,
            .baseInstanceSize = sizeof(YTextReader_),
            .instanceSize = sizeof(StreamReader),
            .staticInit = YStreamReaderInitStatic,
            .staticUninit = YStreamReaderUninitStatic,
            .dispose = YStreamReaderDispose,
        }),
        .PeekCharA = ReadChar<true, false>,
        .PeekCharW = ReadChar<false, false>,
        .ReadCharA = ReadChar<true, true>,
        .ReadCharW = ReadChar<false, true>,
        .ReadCharsA = ReadChars<YAChar>,
        .ReadCharsW = ReadChars<YWChar>,
        .ReadLine = ReadTextSlot<true>,
        .ReadToEnd = ReadTextSlot<false>,
    },
    .GetStream = SlotGetStream,
    .GetEncoding = SlotGetEncoding,
};

constexpr Record kNullStreamReaderRecord = {
    .reader = {
        .object = ycore::ObjectPart<YStreamReaderTypeRecord>(YCoreModuleOf, {
            .name = u"YNullStreamReader",
            .baseTypeOf = YStreamReaderTypeOf,
            .baseInstanceSize = sizeof(StreamReader),
            .instanceSize = sizeof(StreamReader),
            .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT,
            .isSealed = Y_TRUE,
        }),
        .PeekCharA = NullChar,
        .PeekCharW = NullChar,
        .ReadCharA = NullChar,
        .ReadCharW = NullChar,
        .ReadCharsA = NullChars<YAChar>,
        .ReadCharsW = NullChars<YWChar>,
        .ReadLine = NullString,
        .ReadToEnd = NullString,
    },
    .GetStream = NullGetStream,
    .GetEncoding = NullGetEncoding,
};

}  // namespace

// ---- The types -------------------------------------------------------------------------

Y_DEFINE_TYPE_FUNCTIONS(YStreamReader, kStreamReaderRecord);

Y_DEFINE_TYPE_FUNCTIONS(YNullStreamReader, kNullStreamReaderRecord);

extern "C" YResult YStreamReaderInitStatic(void) noexcept {
  HYObject hReader = nullptr;
  Y_CHECK(YNullStreamReaderCreate(&hReader));
  gNullStreamReader = hReader;
  return Y_OK;
}

extern "C" YResult YStreamReaderUninitStatic(void) noexcept {
  return ycore::UnrefVariable(&gNullStreamReader);
}

extern "C" YResult YStreamReaderDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YStreamReader);
  StreamReader* pReader = ReaderOfUnchecked(hObject);
  YMemoryFree(pReader->byteBuffer);
  YMemoryFree(pReader->charBuffer);
  YMemoryFree(pReader->wideBuffer);
  pReader->byteBuffer = nullptr;
  pReader->charBuffer = nullptr;
  pReader->wideBuffer = nullptr;
  if (pReader->stream == nullptr) return Y_OK;
  YResult result = YObjectUnref(StreamAsObject(pReader->stream));
  pReader->stream = nullptr;
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YStreamReaderGetNull(HYObject* phReader) noexcept {
  return ycore::SharedNullOut(YStreamReaderTypeOf, &gNullStreamReader, phReader);
}

extern "C" YResult YNullStreamReaderCreate(HYObject* phReader) noexcept {
  Y_CHECK_ARG_NULL(phReader);
  return ycore::NullObjectCreate(YNullStreamReaderTypeOf, phReader);
}

// ---- Creators ----------------------------------------------------------------------------

// Nothing is read from the stream at creation.
extern "C" YResult YStreamReaderCreateEx(HYStream hStream, YEncoding encoding, YBoolean detectEncoding,
                                         YSizeType bufferSize, HYObject* phReader) noexcept {
  Y_CHECK_ARG_KIND(hStream, YStream);
  if (!YEncodingIsValid(encoding)) {
    return Y_REPORT_INVALID_ENUM(encoding);
  }
  // Smaller buffers could not hold one whole character and one whole mark.
  if (bufferSize < kMinBufferSize) {
    return ycore::ReportOutOfRange(u"bufferSize is less than four", u"bufferSize");
  }
  Y_CHECK_ARG_NULL(phReader);
  *phReader = nullptr;
  YBoolean canRead = Y_FALSE;
  Y_CHECK(YStreamCanRead(hStream, &canRead));
  if (!canRead) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified stream does not support reading", nullptr);
  HYObject hReader = nullptr;
  Y_CHECK(YObjectCreate(YStreamReaderTypeOf, &hReader));
  if (hReader == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  StreamReader* pReader = ReaderOfUnchecked(hReader);
  YResult result = YObjectSetVariable(StreamAsObject(hStream), reinterpret_cast<HYObject*>(&pReader->stream));
  pReader->encoding = encoding;
  pReader->detectEncoding = detectEncoding ? Y_TRUE : Y_FALSE;
  YSizeType preambleLength = 0;
  if (Y_SUCCEEDED(result)) result = YEncodingGetPreambleLength(encoding, &preambleLength);
  pReader->checkPreamble = preambleLength > 0 ? Y_TRUE : Y_FALSE;
  pReader->bufferSize = bufferSize;
  void* pBlock = nullptr;
  if (Y_SUCCEEDED(result)) result = YMemoryAllocate(bufferSize, &pBlock);
  pReader->byteBuffer = static_cast<YUInt8*>(pBlock);
  if (Y_FAILED(result)) {
    YObjectUnrefKeepError(hReader);
    return result;
  }
  *phReader = hReader;
  return Y_OK;
}

extern "C" YResult YStreamReaderCreateWithEncoding(HYStream hStream, YEncoding encoding, YBoolean detectEncoding,
                                                   HYObject* phReader) noexcept {
  return YStreamReaderCreateEx(hStream, encoding, detectEncoding, kDefaultBufferSize, phReader);
}

extern "C" YResult YStreamReaderCreate(HYStream hStream, HYObject* phReader) noexcept {
  return YStreamReaderCreateEx(hStream, yeUtf8, Y_TRUE, kDefaultBufferSize, phReader);
}

// ---- Creation over a file ----------------------------------------------------------------

// The file is opened for reading, sharing Read; the reader then holds the
// only reference to the file stream, so the file stays open exactly as long
// as the reader lives.  Failures to open the file come before the checks of
// the other arguments.
extern "C" YResult YStreamReaderCreateFromFileEx(HYString hFileName, YEncoding encoding, YBoolean detectEncoding,
                                                 YSizeType bufferSize, HYObject* phReader) noexcept {
  HYStream hStream = nullptr;
  YResult result = YFileStreamCreate(hFileName, yfmOpen, &hStream);
  if (Y_FAILED(result)) {
    if (phReader != nullptr) *phReader = nullptr;
    return result;
  }
  result = YStreamReaderCreateEx(hStream, encoding, detectEncoding, bufferSize, phReader);
  if (Y_FAILED(result)) {
    if (phReader != nullptr) *phReader = nullptr;
    YObjectUnrefKeepError(ycore::StreamAsObject(hStream));
    return result;
  }
  // The reader holds its own reference, so this one cannot be the last.
  YObjectUnrefKeepError(ycore::StreamAsObject(hStream));
  return Y_OK;
}

extern "C" YResult YStreamReaderCreateFromFileWithEncoding(HYString hFileName, YEncoding encoding,
                                                           YBoolean detectEncoding, HYObject* phReader) noexcept {
  return YStreamReaderCreateFromFileEx(hFileName, encoding, detectEncoding, kDefaultBufferSize, phReader);
}

extern "C" YResult YStreamReaderCreateFromFile(HYString hFileName, HYObject* phReader) noexcept {
  return YStreamReaderCreateFromFileEx(hFileName, yeUtf8, Y_TRUE, kDefaultBufferSize, phReader);
}

namespace {

// The char and wide name forms: the name wrapped in a header on the stack.
template <typename Char, typename... Args>
YResult WithFileName(const Char* szFileName, YResult (*pProc)(HYString, Args...), Args... args) {
  return ycore::WithWrappedText(szFileName, [&](HYString hFileName) { return pProc(hFileName, args...); });
}

}  // namespace

extern "C" YResult YStreamReaderCreateFromFileExA(const YAChar* szFileName, YEncoding encoding,
                                                  YBoolean detectEncoding, YSizeType bufferSize,
                                                  HYObject* phReader) noexcept {
  return WithFileName(szFileName, YStreamReaderCreateFromFileEx, encoding, detectEncoding, bufferSize, phReader);
}
extern "C" YResult YStreamReaderCreateFromFileExW(const YWChar* szFileName, YEncoding encoding,
                                                  YBoolean detectEncoding, YSizeType bufferSize,
                                                  HYObject* phReader) noexcept {
  return WithFileName(szFileName, YStreamReaderCreateFromFileEx, encoding, detectEncoding, bufferSize, phReader);
}
extern "C" YResult YStreamReaderCreateFromFileWithEncodingA(const YAChar* szFileName, YEncoding encoding,
                                                            YBoolean detectEncoding, HYObject* phReader) noexcept {
  return WithFileName(szFileName, YStreamReaderCreateFromFileWithEncoding, encoding, detectEncoding, phReader);
}
extern "C" YResult YStreamReaderCreateFromFileWithEncodingW(const YWChar* szFileName, YEncoding encoding,
                                                            YBoolean detectEncoding, HYObject* phReader) noexcept {
  return WithFileName(szFileName, YStreamReaderCreateFromFileWithEncoding, encoding, detectEncoding, phReader);
}
extern "C" YResult YStreamReaderCreateFromFileA(const YAChar* szFileName, HYObject* phReader) noexcept {
  return WithFileName(szFileName, YStreamReaderCreateFromFile, phReader);
}
extern "C" YResult YStreamReaderCreateFromFileW(const YWChar* szFileName, HYObject* phReader) noexcept {
  return WithFileName(szFileName, YStreamReaderCreateFromFile, phReader);
}

// ---- Operations of stream readers ----------------------------------------------------------

extern "C" YResult YStreamReaderGetStream(HYObject hReader, HYStream* phValue) noexcept {
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(phValue);
  Y_CHECK(CheckedStreamReader(hReader));
  return CallSlot<Record, &Record::GetStream>(hReader, YStreamReaderTypeOf, phValue);
}

extern "C" YResult YStreamReaderGetEncoding(HYObject hReader, YEncoding* pValue) noexcept {
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(pValue);
  Y_CHECK(CheckedStreamReader(hReader));
  return CallSlot<Record, &Record::GetEncoding>(hReader, YStreamReaderTypeOf, pValue);
}

// Asks the stream only when every decoded character has been handed out and
// a mode has been fixed.
extern "C" YResult YStreamReaderIsEndOfStream(HYObject hReader, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(pValue);
  Y_CHECK(CheckedStreamReader(hReader));
  StreamReader* pReader = ReaderOfUnchecked(hReader);
  if (pReader->stream == nullptr) {
    *pValue = Y_TRUE;
    return Y_OK;
  }
  if (pReader->charPosition < pReader->charCount || (!pReader->charMode && !pReader->wideMode)) {
    *pValue = Y_FALSE;
    return Y_OK;
  }
  Y_CHECK(YStreamReaderFillBuffer(pReader));
  *pValue = pReader->charCount == 0 ? Y_TRUE : Y_FALSE;
  return Y_OK;
}
