// YBinaryReader: binary values from a stream (bytes, blocks, integers, IEEE
// numbers in the reader's byte order) and characters decoded from its
// encoding through a 128-byte decode buffer.  Bytes the character operations
// read but did not decode are moved back into a seekable stream and kept for
// the next call on any other, so that no data is lost; the low surrogate of a
// character read one UTF-16 unit at a time waits for the next wide call.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

struct YBinaryReader_ {
  YObject_ header;
  HYStream hStream;           // one reference
  YByteOrder byteOrder;
  YEncoding encoding;
  YBoolean canSeek;           // the stream's flag at creation
  YSizeType unitSize;         // bytes per code unit of the encoding
  YSizeType maxBytesPerCharA; // bytes one char can take in the encoding
  YSizeType maxBytesPerCharW; // bytes one UTF-16 unit can take in the encoding
  YUInt8* pDecodeBuffer;      // made by the first character operation
  YSizeType decodeBufferSize;
  YSizeType heldSize;         // bytes read from the stream, not yet consumed, at the buffer's start
  YInt32 pendingLowSurrogate; // the second unit of a pair handed out by halves, or -1
};

namespace {

using ycore::StreamAsObject;

constexpr YSizeType kDecodeBufferSize = 128;
// The most bytes one code point takes in any encoding (a surrogate pair in
// UTF-8 and UTF-16, one unit in UTF-32): no fewer are needed before deciding
// that the bytes held make no character.
constexpr YSizeType kMaxCodePointBytes = 4;

HYBinaryReader gNullReader = nullptr;

HYObject AsObject(HYBinaryReader hReader) { return reinterpret_cast<HYObject>(hReader); }

// Reverses the bytes of a value in place.
template <typename T>
void SwapInPlace(T* pValue) {
  if constexpr (sizeof(T) > 1) {
    auto* p = reinterpret_cast<YUInt8*>(pValue);
    std::reverse(p, p + sizeof(T));
  }
}

// ---- Held bytes ---------------------------------------------------------------------

// Moves up to size held bytes to pOut; returns how many.
YSizeType TakeHeld(HYBinaryReader hReader, void* pOut, YSizeType size) {
  YSizeType n = std::min(size, hReader->heldSize);
  if (n == 0) return 0;
  std::memcpy(pOut, hReader->pDecodeBuffer, n);
  std::memmove(hReader->pDecodeBuffer, hReader->pDecodeBuffer + n, hReader->heldSize - n);
  hReader->heldSize -= n;
  return n;
}

void ConsumeHeld(HYBinaryReader hReader, YSizeType n) {
  std::memmove(hReader->pDecodeBuffer, hReader->pDecodeBuffer + n, hReader->heldSize - n);
  hReader->heldSize -= n;
}

YResult EnsureDecodeBuffer(HYBinaryReader hReader) {
  if (hReader->pDecodeBuffer != nullptr) return Y_OK;
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocate(kDecodeBufferSize, &pBlock));
  hReader->pDecodeBuffer = static_cast<YUInt8*>(pBlock);
  hReader->decodeBufferSize = kDecodeBufferSize;
  return Y_OK;
}

// The end of a character operation: a seekable stream takes the bytes held
// back, so that its position stays right behind what was consumed.  The
// operation's failure comes first; a failed move keeps the bytes held.
YResult GiveBack(HYBinaryReader hReader, YResult result) {
  if (!hReader->canSeek || hReader->heldSize == 0) return result;
  YResult seekResult = YStreamSeek(hReader->hStream, -static_cast<YInt64>(hReader->heldSize), ysoCurrent);
  if (Y_SUCCEEDED(seekResult)) hReader->heldSize = 0;
  return Y_FAILED(result) ? result : seekResult;
}

// One block read appended to the bytes held.
YResult ReadMore(HYBinaryReader hReader, YSizeType size, YSizeType* pGot) {
  *pGot = 0;
  Y_CHECK(YStreamRead(hReader->hStream, hReader->pDecodeBuffer + hReader->heldSize, size, pGot));
  hReader->heldSize += *pGot;
  return Y_OK;
}

// One byte appended; *pEnd when the stream has none.
YResult ReadOneMore(HYBinaryReader hReader, bool* pEnd) {
  *pEnd = false;
  if (hReader->heldSize >= hReader->decodeBufferSize) return ycore::ReportOverflow();
  YInt32 value = -1;
  Y_CHECK(YStreamReadByte(hReader->hStream, &value));
  if (value < 0) {
    *pEnd = true;
    return Y_OK;
  }
  hReader->pDecodeBuffer[hReader->heldSize++] = static_cast<YUInt8>(value);
  return Y_OK;
}

// Decodes the bytes held into at most length chars (A) or units (W).
YResult DecodeHeld(HYBinaryReader hReader, bool wide, void* pOut, YInt32 length, YSizeType* pUsed,
                   YInt32* pProduced) {
  *pUsed = 0;
  *pProduced = 0;
  if (wide) {
    return YEncodingDecodeW(hReader->encoding, hReader->pDecodeBuffer, hReader->heldSize, Y_TRUE, pUsed,
                            static_cast<YWChar*>(pOut), length, pProduced);
  }
  return YEncodingDecodeA(hReader->encoding, hReader->pDecodeBuffer, hReader->heldSize, Y_TRUE, pUsed,
                          static_cast<YAChar*>(pOut), length, pProduced);
}

// With one unit wanted and none decoded: the bytes held may start a pair.
// On success the first unit goes to *pFirst, the second waits, the bytes
// are consumed (peek: neither).
YResult TryPair(HYBinaryReader hReader, bool peek, YWChar* pFirst, bool* pDone) {
  *pDone = false;
  YWChar pair[2] = {};
  YSizeType used = 0;
  YInt32 produced = 0;
  Y_CHECK(DecodeHeld(hReader, true, pair, 2, &used, &produced));
  if (produced != 2) return Y_OK;
  *pFirst = pair[0];
  if (!peek) {
    ConsumeHeld(hReader, used);
    hReader->pendingLowSurrogate = pair[1];
  }
  *pDone = true;
  return Y_OK;
}

YSizeType GiveUpSize(HYBinaryReader hReader, bool wide, YUInt64 count) {
  YUInt64 perChar = wide ? hReader->maxBytesPerCharW : hReader->maxBytesPerCharA;
  YUInt64 size = perChar * count;
  return static_cast<YSizeType>(std::max<YUInt64>(size, kMaxCodePointBytes));
}

// One character: *pValue is the character as an unsigned value, or -1 at the
// end of the data (or when the bytes there make no whole character).
YResult DecodeCharCore(HYBinaryReader hReader, bool wide, bool peek, YInt32* pValue) {
  *pValue = -1;
  if (wide && hReader->pendingLowSurrogate >= 0) {
    *pValue = hReader->pendingLowSurrogate;
    if (!peek) hReader->pendingLowSurrogate = -1;
    return Y_OK;
  }
  Y_CHECK(EnsureDecodeBuffer(hReader));
  YResult result = Y_OK;
  if (hReader->heldSize < hReader->unitSize) {
    YSizeType got = 0;
    Y_CHECK(ReadMore(hReader, hReader->unitSize - hReader->heldSize, &got));
  }
  YSizeType giveUp = GiveUpSize(hReader, wide, 1);
  while (hReader->heldSize > 0) {
    union {
      YAChar a;
      YWChar w;
    } out{};
    YSizeType used = 0;
    YInt32 produced = 0;
    Y_CHECK(
        DecodeHeld(hReader, wide, wide ? static_cast<void*>(&out.w) : static_cast<void*>(&out.a), 1, &used, &produced));
    if (produced == 1) {
      *pValue = wide ? static_cast<YInt32>(out.w) : static_cast<YInt32>(static_cast<unsigned char>(out.a));
      if (!peek) ConsumeHeld(hReader, used);
      return Y_OK;
    }
    if (wide) {
      bool done = false;
      YWChar first = 0;
      Y_CHECK(TryPair(hReader, peek, &first, &done));
      if (done) {
        *pValue = first;
        return Y_OK;
      }
    }
    if (hReader->heldSize >= giveUp) return Y_OK;
    bool end = false;
    result = ReadOneMore(hReader, &end);
    if (Y_FAILED(result) || end) return result;
  }
  return Y_OK;
}

// The one-character decoders of the char and wide operations.
YResult YBinaryReaderDecodeCharA(HYBinaryReader hReader, bool peek, YInt32* pValue) {
  return GiveBack(hReader, DecodeCharCore(hReader, false, peek, pValue));
}

YResult YBinaryReaderDecodeCharW(HYBinaryReader hReader, bool peek, YInt32* pValue) {
  return GiveBack(hReader, DecodeCharCore(hReader, true, peek, pValue));
}

// Up to count characters into arChars; *pCountRead the number delivered.
YResult ReadCharsCore(HYBinaryReader hReader, bool wide, void* arChars, YInt32 count, YInt32* pCountRead) {
  Y_CHECK(EnsureDecodeBuffer(hReader));
  YSizeType charSize = wide ? sizeof(YWChar) : sizeof(YAChar);
  auto* pOut = static_cast<YUInt8*>(arChars);
  YInt32 remaining = count;
  auto deliver = [&](YInt32 n) {
    pOut += static_cast<YSizeType>(n) * charSize;
    remaining -= n;
    *pCountRead += n;
  };
  if (wide && remaining > 0 && hReader->pendingLowSurrogate >= 0) {
    *reinterpret_cast<YWChar*>(pOut) = static_cast<YWChar>(hReader->pendingLowSurrogate);
    hReader->pendingLowSurrogate = -1;
    deliver(1);
  }
  bool decodeFirst = hReader->heldSize > 0;
  bool blockRead = true;
  while (remaining > 0) {
    if (decodeFirst) {
      YSizeType used = 0;
      YInt32 produced = 0;
      Y_CHECK(DecodeHeld(hReader, wide, pOut, remaining, &used, &produced));
      if (produced > 0) {
        ConsumeHeld(hReader, used);
        deliver(produced);
        blockRead = true;
      } else {
        blockRead = false;
      }
      if (wide && remaining == 1 && hReader->heldSize > 0) {
        bool done = false;
        YWChar first = 0;
        Y_CHECK(TryPair(hReader, false, &first, &done));
        if (done) {
          *reinterpret_cast<YWChar*>(pOut) = first;
          deliver(1);
          break;
        }
      }
      if (remaining == 0) break;
      if (produced == 0 && hReader->heldSize >= GiveUpSize(hReader, wide, static_cast<YUInt64>(remaining))) break;
    }
    if (blockRead) {
      YSizeType room = hReader->decodeBufferSize - hReader->heldSize;
      if (room == 0) return ycore::ReportOverflow();
      YSizeType size = room;
      if (static_cast<YUInt64>(remaining) <= room) {
        size = static_cast<YSizeType>(std::min<YUInt64>(room, static_cast<YUInt64>(remaining) * hReader->unitSize));
      }
      YSizeType got = 0;
      Y_CHECK(ReadMore(hReader, size, &got));
      if (got == 0) break;
    } else {
      bool end = false;
      Y_CHECK(ReadOneMore(hReader, &end));
      if (end) break;
    }
    decodeFirst = true;
  }
  return Y_OK;
}

YResult ReadChars(HYBinaryReader hReader, bool wide, void* arChars, YInt32 count, YBoolean readAll,
                  YInt32* pCountRead) {
  Y_CHECK_ARG_KIND(hReader, YBinaryReader);
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arChars, count);
  if (!readAll) Y_CHECK_ARG_NULL(pCountRead);
  YInt32 countRead = 0;
  if (pCountRead != nullptr) *pCountRead = 0;
  YResult result = GiveBack(hReader, ReadCharsCore(hReader, wide, arChars, count, &countRead));
  if (pCountRead != nullptr) *pCountRead = countRead;
  if (Y_FAILED(result)) return result;
  if (readAll && countRead < count) return ycore::ReportEndOfStream();
  return Y_OK;
}

template <typename Char>
YResult ReadNewChars(HYBinaryReader hReader, YInt32 count, YBoolean readAll, YInt32* pCharCount, Char** parChars) {
  Y_CHECK_ARG_NULL(parChars);
  *parChars = nullptr;
  if (!readAll) Y_CHECK_ARG_NULL(pCharCount);
  if (pCharCount != nullptr) *pCharCount = 0;
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocateArray(sizeof(Char), count, &pBlock));
  YInt32 countRead = 0;
  YResult result = ReadChars(hReader, sizeof(Char) == sizeof(YWChar), pBlock, count, readAll, &countRead);
  if (Y_FAILED(result)) {
    YMemoryFree(pBlock);
    if (pCharCount != nullptr) *pCharCount = 0;
    return result;
  }
  *parChars = static_cast<Char*>(pBlock);
  if (pCharCount != nullptr) *pCharCount = countRead;
  return Y_OK;
}

// ---- Values ----------------------------------------------------------------------------

// Exactly size bytes into pOut: the bytes held first, then the stream, each
// read asking for what is still missing.
YResult ReadExact(HYBinaryReader hReader, void* pOut, YSizeType size) {
  auto* p = static_cast<YUInt8*>(pOut);
  YSizeType done = TakeHeld(hReader, p, size);
  while (done < size) {
    YSizeType got = 0;
    Y_CHECK(YStreamRead(hReader->hStream, p + done, size - done, &got));
    if (got == 0) return ycore::ReportEndOfStream();
    done += got;
  }
  return Y_OK;
}

template <typename T>
YResult ReadValue(HYBinaryReader hReader, T* pValue) {
  Y_CHECK_ARG_KIND(hReader, YBinaryReader);
  Y_CHECK_ARG_NULL_AS(pValue, pBuffer);
  Y_CHECK(ReadExact(hReader, pValue, sizeof(T)));
  if (YByteOrderNeedsSwap(hReader->byteOrder)) {
    if constexpr (std::is_same_v<T, YSingle>) {
      *pValue = YMemorySwapBytesSingle(*pValue);
    } else if constexpr (std::is_same_v<T, YDouble>) {
      *pValue = YMemorySwapBytesDouble(*pValue);
    } else {
      SwapInPlace(pValue);
    }
  }
  return Y_OK;
}

constexpr YObjectTypeRecord kBinaryReaderRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YBinaryReader",
    .instanceSize = sizeof(YBinaryReader_),
    .isSealed = Y_TRUE,
    .staticInit = YBinaryReaderInitStatic,
    .staticUninit = YBinaryReaderUninitStatic,
    .dispose = YBinaryReaderDisposeInstance,
});

}  // namespace

// ---- The type and the shared null reader ----------------------------------------------

Y_DEFINE_TYPE_FUNCTIONS(YBinaryReader, kBinaryReaderRecord);

extern "C" YResult YBinaryReaderInitStatic(void) noexcept {
  ycore::Ref<HYStream> nullStream;
  Y_CHECK(YStreamGetNull(nullStream.out()));
  return YBinaryReaderCreateEx(nullStream.get(), YByteOrderGetMachine(), yeUtf8, &gNullReader);
}

extern "C" YResult YBinaryReaderUninitStatic(void) noexcept {
  return ycore::UnrefVariable(&gNullReader);
}

// The decode buffer is freed even when the release of the stream fails.
extern "C" YResult YBinaryReaderDisposeInstance(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YBinaryReader);
  HYBinaryReader hReader = reinterpret_cast<HYBinaryReader>(hObject);
  YMemoryFree(hReader->pDecodeBuffer);
  hReader->pDecodeBuffer = nullptr;
  hReader->decodeBufferSize = 0;
  hReader->heldSize = 0;
  HYStream hStream = hReader->hStream;
  hReader->hStream = nullptr;
  if (hStream == nullptr) return Y_OK;
  YResult result = YObjectUnref(StreamAsObject(hStream));
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YBinaryReaderGetNull(HYBinaryReader* phReader) noexcept {
  Y_CHECK_ARG_NULL(phReader);
  *phReader = nullptr;
  Y_CHECK(YTypeInitializeByTypeOf(YBinaryReaderTypeOf));
  if (gNullReader == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  return YObjectRefOut(AsObject(gNullReader), reinterpret_cast<HYObject*>(phReader));
}

// ---- Creation and accessors --------------------------------------------------------------

extern "C" YResult YBinaryReaderCreateEx(HYStream hStream, YByteOrder byteOrder, YEncoding encoding,
                                         HYBinaryReader* phReader) noexcept {
  if (phReader != nullptr) *phReader = nullptr;
  Y_CHECK_ARG_KIND(hStream, YStream);
  if (!YByteOrderIsValid(byteOrder)) {
    return Y_REPORT_INVALID_ENUM(byteOrder);
  }
  Y_CHECK_ARG_ENUM(YEncodingIsValid(encoding), encoding);
  Y_CHECK_ARG_NULL(phReader);
  YBoolean canRead = Y_FALSE;
  Y_CHECK(YStreamCanRead(hStream, &canRead));
  if (!canRead) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified stream does not support reading", nullptr);
  HYObject hObject = nullptr;
  Y_CHECK(YObjectCreate(YBinaryReaderTypeOf, &hObject));
  if (hObject == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  HYBinaryReader hReader = reinterpret_cast<HYBinaryReader>(hObject);
  hReader->pendingLowSurrogate = -1;
  YResult result = YObjectSetVariable(StreamAsObject(hStream), reinterpret_cast<HYObject*>(&hReader->hStream));
  if (Y_SUCCEEDED(result)) {
    hReader->byteOrder = byteOrder;
    hReader->encoding = encoding;
    result = YStreamCanSeek(hStream, &hReader->canSeek);
  }
  if (Y_SUCCEEDED(result)) result = YEncodingGetUnitSize(encoding, &hReader->unitSize);
  if (Y_SUCCEEDED(result)) result = YEncodingGetMaxByteCountA(encoding, 1, &hReader->maxBytesPerCharA);
  if (Y_SUCCEEDED(result)) result = YEncodingGetMaxByteCountW(encoding, 1, &hReader->maxBytesPerCharW);
  if (Y_FAILED(result)) {
    YObjectUnrefKeepError(hObject);
    return result;
  }
  *phReader = hReader;
  return Y_OK;
}

extern "C" YResult YBinaryReaderCreate(HYStream hStream, YByteOrder byteOrder, HYBinaryReader* phReader) noexcept {
  return YBinaryReaderCreateEx(hStream, byteOrder, yeUtf8, phReader);
}

extern "C" YResult YBinaryReaderGetStream(HYBinaryReader hReader, HYStream* phStream) noexcept {
  if (hReader == nullptr) {
    if (phStream != nullptr) *phStream = nullptr;
    return Y_REPORT(Y_E_ARGUMENT_NULL, u"hReader is NULL", u"hReader");
  }
  Y_CHECK_KIND(hReader, YBinaryReader);
  return YObjectRefOut(StreamAsObject(hReader->hStream), reinterpret_cast<HYObject*>(phStream));
}

extern "C" YResult YBinaryReaderGetByteOrder(HYBinaryReader hReader, YByteOrder* pValue) noexcept {
  Y_CHECK_ARG_KIND(hReader, YBinaryReader);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = hReader->byteOrder;
  return Y_OK;
}

// The position of the next byte the reader hands out: the stream's, less the
// bytes held for a stream that cannot seek.
extern "C" YResult YBinaryReaderGetPosition(HYBinaryReader hReader, YInt64* pValue) noexcept {
  Y_CHECK_ARG_KIND(hReader, YBinaryReader);
  Y_CHECK(YStreamGetPosition(hReader->hStream, pValue));
  *pValue -= static_cast<YInt64>(hReader->heldSize);
  return Y_OK;
}

extern "C" YResult YBinaryReaderSetPosition(HYBinaryReader hReader, YInt64 value) noexcept {
  Y_CHECK_ARG_KIND(hReader, YBinaryReader);
  Y_CHECK(YStreamSetPosition(hReader->hStream, value));
  hReader->heldSize = 0;
  hReader->pendingLowSurrogate = -1;
  return Y_OK;
}

// A seek from the current position counts from the next byte the reader
// hands out.
extern "C" YResult YBinaryReaderSeek(HYBinaryReader hReader, YInt64 offset, YSeekOrigin origin) noexcept {
  Y_CHECK_ARG_KIND(hReader, YBinaryReader);
  YInt64 held = static_cast<YInt64>(hReader->heldSize);
  if (origin == ysoCurrent && held > 0) {
    if (offset < INT64_MIN + held) return ycore::ReportOverflow();
    offset -= held;
  }
  Y_CHECK(YStreamSeek(hReader->hStream, offset, origin));
  hReader->heldSize = 0;
  hReader->pendingLowSurrogate = -1;
  return Y_OK;
}

// ---- Bytes and values ---------------------------------------------------------------------

extern "C" YResult YBinaryReaderReadByte(HYBinaryReader hReader, YUInt8* pValue) noexcept {
  Y_CHECK_ARG_KIND(hReader, YBinaryReader);
  Y_CHECK_ARG_NULL(pValue);
  if (TakeHeld(hReader, pValue, 1) == 1) return Y_OK;
  YInt32 value = -1;
  Y_CHECK(YStreamReadByte(hReader->hStream, &value));
  if (value < 0) return ycore::ReportEndOfStream();
  *pValue = static_cast<YUInt8>(value);
  return Y_OK;
}

extern "C" YResult YBinaryReaderReadSByte(HYBinaryReader hReader, YInt8* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  YUInt8 byte = 0;
  Y_CHECK(YBinaryReaderReadByte(hReader, &byte));
  *pValue = static_cast<YInt8>(byte);
  return Y_OK;
}

extern "C" YResult YBinaryReaderReadBoolean(HYBinaryReader hReader, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  YUInt8 byte = 0;
  Y_CHECK(YBinaryReaderReadByte(hReader, &byte));
  *pValue = byte != 0 ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

extern "C" YResult YBinaryReaderReadUInt16(HYBinaryReader hReader, YUInt16* pValue) noexcept {
  return ReadValue(hReader, pValue);
}
extern "C" YResult YBinaryReaderReadInt16(HYBinaryReader hReader, YInt16* pValue) noexcept {
  return ReadValue(hReader, pValue);
}
extern "C" YResult YBinaryReaderReadUInt32(HYBinaryReader hReader, YUInt32* pValue) noexcept {
  return ReadValue(hReader, pValue);
}
extern "C" YResult YBinaryReaderReadInt32(HYBinaryReader hReader, YInt32* pValue) noexcept {
  return ReadValue(hReader, pValue);
}
extern "C" YResult YBinaryReaderReadUInt64(HYBinaryReader hReader, YUInt64* pValue) noexcept {
  return ReadValue(hReader, pValue);
}
extern "C" YResult YBinaryReaderReadInt64(HYBinaryReader hReader, YInt64* pValue) noexcept {
  return ReadValue(hReader, pValue);
}
extern "C" YResult YBinaryReaderReadSingle(HYBinaryReader hReader, YSingle* pValue) noexcept {
  return ReadValue(hReader, pValue);
}
extern "C" YResult YBinaryReaderReadDouble(HYBinaryReader hReader, YDouble* pValue) noexcept {
  return ReadValue(hReader, pValue);
}

extern "C" YResult YBinaryReaderRead(HYBinaryReader hReader, void* pBuffer, YSizeType bufferSize, YBoolean readAll,
                                     YSizeType* pSizeRead) noexcept {
  Y_CHECK_ARG_KIND(hReader, YBinaryReader);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(pBuffer, bufferSize);
  if (pSizeRead != nullptr) *pSizeRead = 0;
  if (!readAll) Y_CHECK_ARG_NULL(pSizeRead);
  auto* p = static_cast<YUInt8*>(pBuffer);
  YSizeType done = bufferSize == 0 ? 0 : TakeHeld(hReader, p, bufferSize);
  if (pSizeRead != nullptr) *pSizeRead = done;
  while (done < bufferSize) {
    YSizeType got = 0;
    Y_CHECK(YStreamRead(hReader->hStream, p + done, bufferSize - done, &got));
    if (got == 0) break;
    done += got;
    if (pSizeRead != nullptr) *pSizeRead = done;
  }
  if (readAll && done < bufferSize) return ycore::ReportEndOfStream();
  return Y_OK;
}

extern "C" YResult YBinaryReaderReadBuffer(HYBinaryReader hReader, HYObject hBuffer, YBoolean readAll,
                                           YSizeType* pSizeRead) noexcept {
  Y_CHECK_ARG_NULL(hBuffer);
  Y_CHECK_ARG_KIND(hReader, YBinaryReader);
  Y_CHECK_KIND(hBuffer, YBuffer);
  YBuffer_* pBuffer = reinterpret_cast<YBuffer_*>(hBuffer);
  return YBinaryReaderRead(hReader, pBuffer->ptr, pBuffer->size, readAll, pSizeRead);
}

extern "C" YResult YBinaryReaderReadNewBuffer(HYBinaryReader hReader, YSizeType size, YBoolean readAll,
                                              HYObject* phBuffer) noexcept {
  Y_CHECK_ARG_NULL(phBuffer);
  *phBuffer = nullptr;
  HYObject hBuffer = nullptr;
  Y_CHECK(YBufferCreate(size, &hBuffer));
  YBuffer_* pBuffer = reinterpret_cast<YBuffer_*>(hBuffer);
  // The buffer's own size field receives the count read.
  YResult result = YBinaryReaderRead(hReader, pBuffer->ptr, pBuffer->size, readAll, &pBuffer->size);
  if (Y_FAILED(result)) {
    YObjectUnrefKeepError(hBuffer);
    return result;
  }
  *phBuffer = hBuffer;
  return Y_OK;
}

// ---- Characters -----------------------------------------------------------------------------

namespace {

using CharDecoder = YResult (*)(HYBinaryReader, bool, YInt32*);

// A peek in either form: a reader whose stream cannot seek peeks nothing (-1).
template <CharDecoder Decode>
YResult PeekChar(HYBinaryReader hReader, YInt32* pValue) {
  Y_CHECK_ARG_KIND(hReader, YBinaryReader);
  Y_CHECK_ARG_NULL(pValue);
  if (!hReader->canSeek) {
    *pValue = -1;
    return Y_OK;
  }
  return Decode(hReader, true, pValue);
}

// One character in either form; the end of the stream is an error here.
template <CharDecoder Decode, typename Char>
YResult ReadOneChar(HYBinaryReader hReader, Char* pValue) {
  Y_CHECK_ARG_NULL(pValue);
  Y_CHECK_ARG_KIND(hReader, YBinaryReader);
  YInt32 value = -1;
  Y_CHECK(Decode(hReader, false, &value));
  if (value < 0) return ycore::ReportEndOfStream();
  *pValue = static_cast<Char>(value);
  return Y_OK;
}

}  // namespace

extern "C" YResult YBinaryReaderReadNextCharA(HYBinaryReader hReader, YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hReader, YBinaryReader);
  Y_CHECK_ARG_NULL(pValue);
  return YBinaryReaderDecodeCharA(hReader, false, pValue);
}

extern "C" YResult YBinaryReaderReadNextCharW(HYBinaryReader hReader, YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hReader, YBinaryReader);
  Y_CHECK_ARG_NULL(pValue);
  return YBinaryReaderDecodeCharW(hReader, false, pValue);
}

extern "C" YResult YBinaryReaderPeekCharA(HYBinaryReader hReader, YInt32* pValue) noexcept {
  return PeekChar<YBinaryReaderDecodeCharA>(hReader, pValue);
}

extern "C" YResult YBinaryReaderPeekCharW(HYBinaryReader hReader, YInt32* pValue) noexcept {
  return PeekChar<YBinaryReaderDecodeCharW>(hReader, pValue);
}

extern "C" YResult YBinaryReaderReadCharA(HYBinaryReader hReader, YAChar* pValue) noexcept {
  return ReadOneChar<YBinaryReaderDecodeCharA>(hReader, pValue);
}

extern "C" YResult YBinaryReaderReadCharW(HYBinaryReader hReader, YWChar* pValue) noexcept {
  return ReadOneChar<YBinaryReaderDecodeCharW>(hReader, pValue);
}

extern "C" YResult YBinaryReaderReadCharsA(HYBinaryReader hReader, YAChar* arChars, YInt32 count, YBoolean readAll,
                                           YInt32* pCountRead) noexcept {
  return ReadChars(hReader, false, arChars, count, readAll, pCountRead);
}

extern "C" YResult YBinaryReaderReadCharsW(HYBinaryReader hReader, YWChar* arChars, YInt32 count, YBoolean readAll,
                                           YInt32* pCountRead) noexcept {
  return ReadChars(hReader, true, arChars, count, readAll, pCountRead);
}

extern "C" YResult YBinaryReaderReadNewCharsA(HYBinaryReader hReader, YInt32 count, YBoolean readAll,
                                              YInt32* pCharCount, YAChar** parChars) noexcept {
  return ReadNewChars(hReader, count, readAll, pCharCount, parChars);
}

extern "C" YResult YBinaryReaderReadNewCharsW(HYBinaryReader hReader, YInt32 count, YBoolean readAll,
                                              YInt32* pCharCount, YWChar** parChars) noexcept {
  return ReadNewChars(hReader, count, readAll, pCharCount, parChars);
}
