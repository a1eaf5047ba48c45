// YStreamWriter: the text writer that collects chars or UTF-16 units in a
// text buffer, encodes them in one YEncoding into a byte buffer and writes
// the bytes to a YStream, with the encoding's byte-order mark in front of the
// first bytes; its creators over a stream and over a file; and
// YNullStreamWriter with the shared null stream writer.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

#include <cstddef>
#include <cstring>

static_assert(offsetof(YStreamWriter_, stream) == sizeof(YTextWriter_), "stream writer layout");
static_assert(offsetof(YStreamWriter_, pending) == 140, "stream writer layout");
static_assert(sizeof(YStreamWriter_) == 144, "stream writer layout");
static_assert(offsetof(YStreamWriterTypeRecord, GetStream) == sizeof(YTextWriterTypeRecord), "stream writer slots");
static_assert(sizeof(YStreamWriterTypeRecord) == sizeof(YTextWriterTypeRecord) + 3 * sizeof(void*),
              "stream writer slots");

namespace {

using ycore::CallSlot;
using ycore::StreamAsObject;
using Record = YStreamWriterTypeRecord;

constexpr YSizeType kDefaultBufferSize = 1024;

HYObject gNullStreamWriter = nullptr;

YStreamWriter_* WriterOfUnchecked(HYObject hObject) { return reinterpret_cast<YStreamWriter_*>(hObject); }

// The operations that reach into the fields of a stream writer refuse other
// objects instead of reading past their end.
// The stream writer's own refusal of another kind of object (not NULL).
YResult CheckedStreamWriter(HYObject hWriter) {
  if (ycore::IsKind<YStreamWriterTypeOf>(hWriter)) return Y_OK;
  return Y_REPORT(Y_E_INVALID_OPERATION, u"The object is not a YStreamWriter", nullptr);
}

// ---- Modes, the flush step and appending -------------------------------------------------

// The text-buffer capacity of one mode: bufferSize over the encoding's most
// bytes for one element (so a full text buffer always encodes into the byte
// buffer in one call), at most the largest 32-bit count.
YResult Capacity(YEncoding encoding, YSizeType bufferSize, bool wide, YInt32* pCapacity) {
  YSizeType maxBytes = 0;
  Y_CHECK(wide ? YEncodingGetMaxByteCountW(encoding, 1, &maxBytes) : YEncodingGetMaxByteCountA(encoding, 1, &maxBytes));
  YSizeType capacity = maxBytes == 0 ? 0 : bufferSize / maxBytes;
  *pCapacity = capacity > static_cast<YSizeType>(Y_INT32_MAX) ? Y_INT32_MAX : static_cast<YInt32>(capacity);
  return Y_OK;
}

YResult YStreamWriterSelectCharMode(YStreamWriter_* pWriter) {
  if (!pWriter->charMode && !pWriter->wideMode) pWriter->charMode = Y_TRUE;
  if (pWriter->wideMode) {
    return Y_REPORT(Y_E_INVALID_OPERATION, u"Writer has already started in wide char format", nullptr);
  }
  if (pWriter->charBuffer != nullptr) return Y_OK;
  YInt32 capacity = 0;
  Y_CHECK(Capacity(pWriter->encoding, pWriter->bufferSize, false, &capacity));
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocateZeroedArray(sizeof(YAChar), capacity, &pBlock));
  pWriter->charBuffer = static_cast<YAChar*>(pBlock);
  pWriter->capacity = capacity;
  return Y_OK;
}

YResult YStreamWriterSelectWideMode(YStreamWriter_* pWriter) {
  if (!pWriter->charMode && !pWriter->wideMode) pWriter->wideMode = Y_TRUE;
  if (pWriter->charMode) {
    return Y_REPORT(Y_E_INVALID_OPERATION, u"Writer has already started in ansi char format", nullptr);
  }
  if (pWriter->wideBuffer != nullptr) return Y_OK;
  YInt32 capacity = 0;
  Y_CHECK(Capacity(pWriter->encoding, pWriter->bufferSize, true, &capacity));
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocateZeroedArray(sizeof(YWChar), capacity, &pBlock));
  pWriter->wideBuffer = static_cast<YWChar*>(pBlock);
  pWriter->capacity = capacity;
  return Y_OK;
}

// Writes the byte-order mark once.  The flag is set first, so a mark whose
// write failed is not tried again.
YResult WritePreamble(YStreamWriter_* pWriter) {
  if (pWriter->preambleWritten) return Y_OK;
  pWriter->preambleWritten = Y_TRUE;
  YSizeType length = 0;
  YResult result = YEncodingGetPreambleLength(pWriter->encoding, &length);
  if (Y_FAILED(result) || length == 0) return result;
  YUInt8 preamble[8];
  YSizeType written = 0;
  Y_CHECK(YEncodingGetPreamble(pWriter->encoding, preamble, sizeof preamble, &written));
  return YStreamWrite(pWriter->stream, preamble, written);
}

// Encodes the pending elements as complete text (a high surrogate or a lead
// byte at the very end stays pending) and writes the bytes.
template <typename Char>
YResult EncodePending(YStreamWriter_* pWriter, Char* pText) {
  YInt32 used = 0;
  YSizeType produced = 0;
  YResult result = Y_OK;
  if constexpr (sizeof(Char) == 1) {
    result = YEncodingEncodeA(pWriter->encoding, pText, pWriter->pending, Y_TRUE, &used, pWriter->byteBuffer,
                              pWriter->bufferSize, &produced);
  } else {
    result = YEncodingEncodeW(pWriter->encoding, pText, pWriter->pending, Y_TRUE, &used, pWriter->byteBuffer,
                              pWriter->bufferSize, &produced);
  }
  if (Y_FAILED(result) || used == 0) return result;
  std::memmove(pText, pText + used, static_cast<size_t>(pWriter->pending - used) * sizeof(Char));
  pWriter->pending -= used;
  return YStreamWrite(pWriter->stream, pWriter->byteBuffer, produced);
}

// The flush step of one mode; with flushStream the stream is flushed too.
template <typename Char>
YResult FlushChars(YStreamWriter_* pWriter, Char* pText, bool flushStream) {
  if (pWriter->pending == 0 && !flushStream) return Y_OK;
  if (pWriter->stream != nullptr) {
    Y_CHECK(WritePreamble(pWriter));
  }
  if (pWriter->pending > 0) {
    Y_CHECK(EncodePending(pWriter, pText));
  }
  if (flushStream && pWriter->stream != nullptr) return YStreamFlush(pWriter->stream);
  return Y_OK;
}

YResult YStreamWriterFlushCharsA(YStreamWriter_* pWriter, bool flushStream) {
  return FlushChars(pWriter, pWriter->charBuffer, flushStream);
}

YResult YStreamWriterFlushCharsW(YStreamWriter_* pWriter, bool flushStream) {
  return FlushChars(pWriter, pWriter->wideBuffer, flushStream);
}

// The flush step of whatever mode is set (no mode: the wide form, with
// nothing pending).
YResult FlushStep(YStreamWriter_* pWriter, bool flushStream) {
  return pWriter->charMode ? YStreamWriterFlushCharsA(pWriter, flushStream)
                           : YStreamWriterFlushCharsW(pWriter, flushStream);
}

// Appends count elements to the text buffer of the mode, flushing it without
// a stream flush whenever it is full; AutoFlush flushes down to the stream
// at the end, also for a count of 0.
template <typename Char>
YResult Append(YStreamWriter_* pWriter, Char* pText, const Char* arValue, YInt32 count) {
  while (count > 0) {
    if (pWriter->pending == pWriter->capacity && pWriter->pending > 0) {
      Y_CHECK(FlushChars(pWriter, pText, false));
    }
    YInt32 n = pWriter->capacity - pWriter->pending;
    if (n > count) n = count;
    // The capacity admits at least two elements, and the encoder always takes
    // all but a trailing high surrogate, so a full buffer always drains.
    if (n <= 0) return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
    std::memcpy(pText + pWriter->pending, arValue, static_cast<size_t>(n) * sizeof(Char));
    pWriter->pending += n;
    arValue += n;
    count -= n;
  }
  if (pWriter->AutoFlush) return FlushChars(pWriter, pText, true);
  return Y_OK;
}

// ---- Slots of YStreamWriter ------------------------------------------------------------

YResult SlotGetEncoding(HYObject hWriter, YEncoding* pValue) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = WriterOfUnchecked(hWriter)->encoding;
  return Y_OK;
}

YResult SlotFlush(HYObject hWriter) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return FlushStep(WriterOfUnchecked(hWriter), true);
}

YResult YStreamWriterWriteCharsA(HYObject hWriter, const YAChar* arValue, YInt32 valueLength) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  YStreamWriter_* pWriter = WriterOfUnchecked(hWriter);
  Y_CHECK(YStreamWriterSelectCharMode(pWriter));
  Y_CHECK_ARG_NULL(arValue);
  return Append(pWriter, pWriter->charBuffer, arValue, valueLength);
}

YResult YStreamWriterWriteCharsW(HYObject hWriter, const YWChar* arValue, YInt32 valueLength) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  YStreamWriter_* pWriter = WriterOfUnchecked(hWriter);
  Y_CHECK(YStreamWriterSelectWideMode(pWriter));
  Y_CHECK_ARG_NULL(arValue);
  return Append(pWriter, pWriter->wideBuffer, arValue, valueLength);
}

YResult SlotWriteCharA(HYObject hWriter, YAChar value) noexcept { return YStreamWriterWriteCharsA(hWriter, &value, 1); }
YResult SlotWriteCharW(HYObject hWriter, YWChar value) noexcept { return YStreamWriterWriteCharsW(hWriter, &value, 1); }

// A string goes in whichever mode is set; with none, the form it holds
// chooses (the UTF-16 form first).
YResult YStreamWriterWriteString(HYObject hWriter, HYString hValue) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  if (hValue == nullptr) return Y_OK;
  YStreamWriter_* pWriter = WriterOfUnchecked(hWriter);
  bool wide = pWriter->wideMode || (!pWriter->charMode && (YStringHasBufferW(hValue) || !YStringHasBufferA(hValue)));
  YInt32 length = 0;
  if (wide) {
    Y_CHECK(YStreamWriterSelectWideMode(pWriter));
    const YWChar* pUnits = nullptr;
    Y_CHECK(YStringGetBufferW(hValue, &length, &pUnits));
    return Append(pWriter, pWriter->wideBuffer, pUnits, length);
  }
  Y_CHECK(YStreamWriterSelectCharMode(pWriter));
  const YAChar* pChars = nullptr;
  Y_CHECK(YStringGetBufferA(hValue, &length, &pChars));
  return Append(pWriter, pWriter->charBuffer, pChars, length);
}

YResult SlotGetStream(HYObject hWriter, HYStream* phValue) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return YObjectRefOut(StreamAsObject(WriterOfUnchecked(hWriter)->stream), reinterpret_cast<HYObject*>(phValue));
}

YResult SlotGetAutoFlush(HYObject hWriter, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = WriterOfUnchecked(hWriter)->AutoFlush;
  return Y_OK;
}

YResult SlotSetAutoFlush(HYObject hWriter, YBoolean value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  WriterOfUnchecked(hWriter)->AutoFlush = value;
  if (value) return FlushStep(WriterOfUnchecked(hWriter), true);
  return Y_OK;
}

// ---- Slots of YNullStreamWriter --------------------------------------------------------

YResult NullGetEncoding(HYObject hWriter, YEncoding* pValue) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = yeUtf16LE;
  return Y_OK;
}

YResult NullWriteCharA(HYObject, YAChar) noexcept { return Y_OK; }
YResult NullWriteCharW(HYObject, YWChar) noexcept { return Y_OK; }
YResult NullWriteCharsA(HYObject, const YAChar*, YInt32) noexcept { return Y_OK; }
YResult NullWriteCharsW(HYObject, const YWChar*, YInt32) noexcept { return Y_OK; }
YResult NullWriteString(HYObject, HYString) noexcept { return Y_OK; }
YResult NullWriteLine(HYObject) noexcept { return Y_OK; }

YResult NullGetStream(HYObject, HYStream* phValue) noexcept {
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  return Y_OK;
}

YResult NullGetAutoFlush(HYObject, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = Y_FALSE;
  return Y_OK;
}

YResult NullSetAutoFlush(HYObject, YBoolean) noexcept { return Y_OK; }

// ---- Type records ----------------------------------------------------------------------

constexpr Record kStreamWriterRecord = {
    .writer = {
        .object = ycore::ObjectPart<YStreamWriterTypeRecord, YTextWriterTypeRecord>(YCoreModuleOf, {
            .name = u"YStreamWriter",
            .baseTypeOf = YTextWriterTypeOf,
            .baseInstanceSize = sizeof(YTextWriter_),
            .instanceSize = sizeof(YStreamWriter_),
            .staticInit = YStreamWriterInitStatic,
            .staticUninit = YStreamWriterUninitStatic,
            .dispose = YStreamWriterDispose,
        }),
        .GetEncoding = SlotGetEncoding,
        .Flush = SlotFlush,
        .WriteCharA = SlotWriteCharA,
        .WriteCharW = SlotWriteCharW,
        .WriteCharsA = YStreamWriterWriteCharsA,
        .WriteCharsW = YStreamWriterWriteCharsW,
        .WriteString = YStreamWriterWriteString,
    },
    .GetStream = SlotGetStream,
    .GetAutoFlush = SlotGetAutoFlush,
    .SetAutoFlush = SlotSetAutoFlush,
};

// Unset text writer slots are inherited from YStreamWriter.
constexpr Record kNullStreamWriterRecord = {
    .writer = {
        .object = ycore::ObjectPart<YStreamWriterTypeRecord>(YCoreModuleOf, {
            .name = u"YNullStreamWriter",
            .baseTypeOf = YStreamWriterTypeOf,
            .baseInstanceSize = sizeof(YStreamWriter_),
            .instanceSize = sizeof(YStreamWriter_),
            .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT,
            .isSealed = Y_TRUE,
        }),
        .GetEncoding = NullGetEncoding,
        .WriteCharA = NullWriteCharA,
        .WriteCharW = NullWriteCharW,
        .WriteCharsA = NullWriteCharsA,
        .WriteCharsW = NullWriteCharsW,
        .WriteString = NullWriteString,
        .WriteLine = NullWriteLine,
    },
    .GetStream = NullGetStream,
    .GetAutoFlush = NullGetAutoFlush,
    .SetAutoFlush = NullSetAutoFlush,
};

// Fills a new writer over hStream (its fields all zero).
YResult YStreamWriterInit(YStreamWriter_* pWriter, HYStream hStream, YEncoding encoding, YSizeType bufferSize) {
  Y_CHECK(YObjectSetVariable(StreamAsObject(hStream), reinterpret_cast<HYObject*>(&pWriter->stream)));
  pWriter->encoding = encoding;
  pWriter->bufferSize = bufferSize;
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocate(bufferSize, &pBlock));
  pWriter->byteBuffer = static_cast<YUInt8*>(pBlock);
  YBoolean canSeek = Y_FALSE;
  Y_CHECK(YStreamCanSeek(hStream, &canSeek));
  if (canSeek) {
    YInt64 position = 0;
    Y_CHECK(YStreamGetPosition(hStream, &position));
    // A stream already past its start (a file appended to) gets no mark.
    if (position > 0) pWriter->preambleWritten = Y_TRUE;
  }
  return Y_OK;
}

// A buffer too small for one element of either mode could never make
// progress; a wide text buffer needs room for two units, so that a trailing
// high surrogate always finds its low surrogate beside it.  Encodings that
// are not converted at all (Utf7) pass here and fail at the first write.
YResult CheckBufferSize(YEncoding encoding, YSizeType bufferSize) {
  YInt32 charCapacity = 0;
  YInt32 wideCapacity = 0;
  if (Y_FAILED(Capacity(encoding, bufferSize, false, &charCapacity)) ||
      Y_FAILED(Capacity(encoding, bufferSize, true, &wideCapacity))) {
    ycore::ErrorClearLast();
    return Y_OK;
  }
  if (charCapacity < 1 || wideCapacity < 2) {
    return ycore::ReportOutOfRange(u"bufferSize is too small for the encoding", u"bufferSize");
  }
  return Y_OK;
}

YResult CreateOverStream(HYStream hStream, YEncoding encoding, YSizeType bufferSize, HYObject* phWriter) {
  ycore::Ref<HYObject> writer;
  Y_CHECK(YObjectCreate(YStreamWriterTypeOf, writer.out()));
  if (writer.get() == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  Y_CHECK(YStreamWriterInit(WriterOfUnchecked(writer.get()), hStream, encoding, bufferSize));
  *phWriter = writer.release();
  return Y_OK;
}

}  // namespace

// ---- The types -------------------------------------------------------------------------

Y_DEFINE_TYPE_FUNCTIONS(YStreamWriter, kStreamWriterRecord);

Y_DEFINE_TYPE_FUNCTIONS(YNullStreamWriter, kNullStreamWriterRecord);

extern "C" YResult YStreamWriterInitStatic(void) noexcept {
  HYObject hWriter = nullptr;
  Y_CHECK(YNullStreamWriterCreate(&hWriter));
  gNullStreamWriter = hWriter;
  return Y_OK;
}

extern "C" YResult YStreamWriterUninitStatic(void) noexcept {
  return ycore::UnrefVariable(&gNullStreamWriter);
}

// The last flush runs first; the buffers are freed and the stream released
// whatever it gave, and the first failure is returned.
extern "C" YResult YStreamWriterDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YStreamWriter);
  YStreamWriter_* pWriter = WriterOfUnchecked(hObject);
  YResult result = FlushStep(pWriter, true);
  YMemoryFree(pWriter->byteBuffer);
  YMemoryFree(pWriter->charBuffer);
  YMemoryFree(pWriter->wideBuffer);
  pWriter->byteBuffer = nullptr;
  pWriter->charBuffer = nullptr;
  pWriter->wideBuffer = nullptr;
  pWriter->pending = 0;
  if (pWriter->stream != nullptr) {
    YResult releaseResult = YObjectUnref(StreamAsObject(pWriter->stream));
    pWriter->stream = nullptr;
    if (Y_FAILED(releaseResult) && Y_SUCCEEDED(result)) result = releaseResult;
  }
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YStreamWriterGetNull(HYObject* phWriter) noexcept {
  return ycore::SharedNullOut(YStreamWriterTypeOf, &gNullStreamWriter, phWriter);
}

extern "C" YResult YNullStreamWriterCreate(HYObject* phWriter) noexcept {
  Y_CHECK_ARG_NULL(phWriter);
  return ycore::NullObjectCreate(YNullStreamWriterTypeOf, phWriter);
}

// ---- Creators ----------------------------------------------------------------------------

extern "C" YResult YStreamWriterCreateEx(HYStream hStream, YEncoding encoding, YSizeType bufferSize,
                                         HYObject* phWriter) noexcept {
  Y_CHECK_ARG_KIND(hStream, YStream);
  if (!YEncodingIsValid(encoding)) {
    return Y_REPORT_INVALID_ENUM(encoding);
  }
  Y_CHECK(CheckBufferSize(encoding, bufferSize));
  Y_CHECK_ARG_NULL(phWriter);
  *phWriter = nullptr;
  return CreateOverStream(hStream, encoding, bufferSize, phWriter);
}

extern "C" YResult YStreamWriterCreateWithEncoding(HYStream hStream, YEncoding encoding, HYObject* phWriter) noexcept {
  return YStreamWriterCreateEx(hStream, encoding, kDefaultBufferSize, phWriter);
}

extern "C" YResult YStreamWriterCreate(HYStream hStream, HYObject* phWriter) noexcept {
  return YStreamWriterCreateEx(hStream, yeUtf8, kDefaultBufferSize, phWriter);
}

// ---- Creation over a file ----------------------------------------------------------------

// The arguments are checked before the file is opened, so a refused call
// leaves an existing file untouched.  The file is opened (and, without
// append, emptied) before the writer exists; the writer then holds the only
// reference to the file stream, and releasing the writer closes the file.
extern "C" YResult YStreamWriterCreateFromFileEx(HYString hFileName, YBoolean append, YEncoding encoding,
                                                 YSizeType bufferSize, HYObject* phWriter) noexcept {
  Y_CHECK_ARG_NULL(hFileName);
  if (!YEncodingIsValid(encoding)) {
    return Y_REPORT_INVALID_ENUM(encondig);
  }
  Y_CHECK(CheckBufferSize(encoding, bufferSize));
  Y_CHECK_ARG_NULL(phWriter);
  *phWriter = nullptr;
  // On success the writer holds its own reference, so this one is not the last.
  ycore::Ref<HYStream> stream;
  Y_CHECK(YFileStreamCreateWithShare(hFileName, append ? yfmAppend : yfmCreate, yfaWrite, yfsRead, stream.out()));
  Y_CHECK(CreateOverStream(stream.get(), encoding, bufferSize, phWriter));
  return Y_OK;
}

extern "C" YResult YStreamWriterCreateFromFileWithEncoding(HYString hFileName, YBoolean append, YEncoding encoding,
                                                           HYObject* phWriter) noexcept {
  return YStreamWriterCreateFromFileEx(hFileName, append, encoding, kDefaultBufferSize, phWriter);
}

extern "C" YResult YStreamWriterCreateFromFile(HYString hFileName, YBoolean append, HYObject* phWriter) noexcept {
  return YStreamWriterCreateFromFileEx(hFileName, append, yeUtf16LE, kDefaultBufferSize, phWriter);
}

namespace {

// The char and wide name forms: the name wrapped in a header on the stack.
template <typename Char, typename... Args>
YResult WithFileName(const Char* szFileName, YResult (*pProc)(HYString, Args...), Args... args) {
  return ycore::WithWrappedText(szFileName, [&](HYString hFileName) { return pProc(hFileName, args...); });
}

}  // namespace

extern "C" YResult YStreamWriterCreateFromFileExA(const YAChar* szFileName, YBoolean append, YEncoding encoding,
                                                  YSizeType bufferSize, HYObject* phWriter) noexcept {
  return WithFileName(szFileName, YStreamWriterCreateFromFileEx, append, encoding, bufferSize, phWriter);
}
extern "C" YResult YStreamWriterCreateFromFileExW(const YWChar* szFileName, YBoolean append, YEncoding encoding,
                                                  YSizeType bufferSize, HYObject* phWriter) noexcept {
  return WithFileName(szFileName, YStreamWriterCreateFromFileEx, append, encoding, bufferSize, phWriter);
}
extern "C" YResult YStreamWriterCreateFromFileWithEncodingA(const YAChar* szFileName, YBoolean append,
                                                            YEncoding encoding, HYObject* phWriter) noexcept {
  return WithFileName(szFileName, YStreamWriterCreateFromFileWithEncoding, append, encoding, phWriter);
}
extern "C" YResult YStreamWriterCreateFromFileWithEncodingW(const YWChar* szFileName, YBoolean append,
                                                            YEncoding encoding, HYObject* phWriter) noexcept {
  return WithFileName(szFileName, YStreamWriterCreateFromFileWithEncoding, append, encoding, phWriter);
}
extern "C" YResult YStreamWriterCreateFromFileA(const YAChar* szFileName, YBoolean append,
                                                HYObject* phWriter) noexcept {
  return WithFileName(szFileName, YStreamWriterCreateFromFile, append, phWriter);
}
extern "C" YResult YStreamWriterCreateFromFileW(const YWChar* szFileName, YBoolean append,
                                                HYObject* phWriter) noexcept {
  return WithFileName(szFileName, YStreamWriterCreateFromFile, append, phWriter);
}

// ---- Operations of slots 43-45 and the preamble flag ------------------------------------------

extern "C" YResult YStreamWriterGetStream(HYObject hWriter, HYStream* phValue) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK_ARG_NULL(phValue);
  Y_CHECK(CheckedStreamWriter(hWriter));
  return CallSlot<Record, &Record::GetStream>(hWriter, YStreamWriterTypeOf, phValue);
}

extern "C" YResult YStreamWriterGetAutoFlush(HYObject hWriter, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK_ARG_NULL(pValue);
  Y_CHECK(CheckedStreamWriter(hWriter));
  return CallSlot<Record, &Record::GetAutoFlush>(hWriter, YStreamWriterTypeOf, pValue);
}

extern "C" YResult YStreamWriterSetAutoFlush(HYObject hWriter, YBoolean value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK(CheckedStreamWriter(hWriter));
  return CallSlot<Record, &Record::SetAutoFlush>(hWriter, YStreamWriterTypeOf, value);
}

extern "C" YResult YStreamWriterSetPreambleWritten(HYObject hWriter, YBoolean value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK(CheckedStreamWriter(hWriter));
  WriterOfUnchecked(hWriter)->preambleWritten = value;
  return Y_OK;
}
