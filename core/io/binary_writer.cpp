// YBinaryWriter: binary values to a stream (bytes, blocks, integers and IEEE
// numbers in the writer's byte order) and characters encoded into its
// encoding through a 128-byte encode buffer, one stream write per buffer-full.
// Nothing stays in the writer between calls.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

#include <algorithm>
#include <type_traits>

// A writer instance, laid out with the common object header first so that a handle can be cast to
// HYObject and back. CreateEx fills the stream, byte order and encoding. It does not touch the two
// buffer fields, so EnsureEncodeBuffer relies on a new instance starting with a null
// pEncodeBuffer.
struct YBinaryWriter_ {
  YObject_ header;
  HYStream hStream;        // one reference
  YByteOrder byteOrder;
  YEncoding encoding;
  YUInt8* pEncodeBuffer;   // made by the first character operation
  YSizeType encodeBufferSize;
};

namespace {

using ycore::StreamAsObject;

// In bytes. The buffer must hold at least the longest encoded form of one character: if not even
// one fitted, a pass in WriteChars could consume nothing and be taken for text that ends inside a
// character.
constexpr YSizeType kEncodeBufferSize = 128;

// Holds one reference from YBinaryWriterInitStatic until YBinaryWriterUninitStatic; GetNull hands
// out further references to the same object.
HYBinaryWriter gNullWriter = nullptr;

HYObject AsObject(HYBinaryWriter hWriter) { return reinterpret_cast<HYObject>(hWriter); }

// Allocates on first use and keeps the buffer until the instance is disposed, so writers that only
// send bytes and numbers never pay for it. If the allocation fails, both fields stay unchanged and
// a later call tries again.
YResult EnsureEncodeBuffer(HYBinaryWriter hWriter) {
  if (hWriter->pEncodeBuffer != nullptr) return Y_OK;
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocate(kEncodeBufferSize, &pBlock));
  hWriter->pEncodeBuffer = static_cast<YUInt8*>(pBlock);
  hWriter->encodeBufferSize = kEncodeBufferSize;
  return Y_OK;
}

// Sends exactly sizeof(T) bytes in one stream write, so the parameter type of the calling function
// fixes the width in the stream.
template <typename T>
YResult WriteValue(HYBinaryWriter hWriter, T value) {
  // The swap works on this copy, whose storage is then handed to the stream as raw bytes.
  T local = value;
  Y_CHECK_ARG_KIND(hWriter, YBinaryWriter);
  if (YByteOrderNeedsSwap(hWriter->byteOrder)) {
    if constexpr (std::is_same_v<T, YSingle>) {
      local = YMemorySwapBytesSingle(local);
    } else if constexpr (std::is_same_v<T, YDouble>) {
      local = YMemorySwapBytesDouble(local);
    } else {
      // Reverses the integer in place for either direction of the swap. With a YUInt16 of 0x1234
      // on a little-endian machine, memory holds 34 12 and the stream receives 12 34.
      auto* p = reinterpret_cast<YUInt8*>(&local);
      std::reverse(p, p + sizeof(T));
    }
  }
  return YStreamWrite(hWriter->hStream, &local, sizeof local);
}

// Picks the converter by character width. EnsureEncodeBuffer must have succeeded first, because
// the output goes to pEncodeBuffer. The count and *pUsed are in characters of the chosen width,
// *pProduced is in bytes. With allowPartial the converter may stop before the end of the input;
// without it the input counts as complete text.
YResult Encode(HYBinaryWriter hWriter, bool wide, const void* pChars, YInt32 count, YBoolean allowPartial,
               YInt32* pUsed, YSizeType* pProduced) {
  *pProduced = 0;
  if (wide) {
    return YEncodingEncodeW(hWriter->encoding, static_cast<const YWChar*>(pChars), count, allowPartial, pUsed,
                            hWriter->pEncodeBuffer, hWriter->encodeBufferSize, pProduced);
  }
  return YEncodingEncodeA(hWriter->encoding, static_cast<const YAChar*>(pChars), count, allowPartial, pUsed,
                          hWriter->pEncodeBuffer, hWriter->encodeBufferSize, pProduced);
}

YResult WriteChar(HYBinaryWriter hWriter, bool wide, const void* pChar) {
  Y_CHECK_ARG_KIND(hWriter, YBinaryWriter);
  Y_CHECK(EnsureEncodeBuffer(hWriter));
  YInt32 used = 0;
  YSizeType produced = 0;
  // The single character is encoded as complete text. Half of a surrogate pair therefore cannot
  // wait for its other half in the next call; pairs have to go through WriteChars.
  Y_CHECK(Encode(hWriter, wide, pChar, 1, Y_FALSE, &used, &produced));
  return YStreamWrite(hWriter->hStream, hWriter->pEncodeBuffer, produced);
}

// Passes of at most one buffer-full.  A pass that consumes nothing meets an
// array that ends inside a character: the rest is encoded once more as
// complete text, so that the encoder reports the incomplete character (-13).
YResult WriteChars(HYBinaryWriter hWriter, bool wide, const void* arChars, YInt32 count) {
  Y_CHECK_ARG_KIND(hWriter, YBinaryWriter);
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arChars, count);
  Y_CHECK(EnsureEncodeBuffer(hWriter));
  const auto* p = static_cast<const YUInt8*>(arChars);
  YSizeType charSize = wide ? sizeof(YWChar) : sizeof(YAChar);
  // For 300 ASCII characters in UTF-8, full passes take 128, 128 and 44 characters: count goes
  // 300, 172, 44, 0 with three stream writes. A count of 0 skips the loop and succeeds. When a
  // later pass fails, the bytes of earlier passes are already in the stream and stay there.
  while (count > 0) {
    YInt32 used = 0;
    YSizeType produced = 0;
    Y_CHECK(Encode(hWriter, wide, p, count, Y_TRUE, &used, &produced));
    // Without this exit the loop would never end, since count shrinks only by used.
    if (used == 0) {
      Y_CHECK(Encode(hWriter, wide, p, count, Y_FALSE, &used, &produced));
      // Reached only when the strict encoding succeeds after all; the call still fails, and what
      // that encoding produced is not written.
      return Y_REPORT(Y_E_ARGUMENT_FORMAT, u"The characters end inside a character", nullptr);
    }
    Y_CHECK(YStreamWrite(hWriter->hStream, hWriter->pEncodeBuffer, produced));
    // p counts bytes while used counts characters, hence the scaling: 10 characters of 2 bytes
    // move it by 20.
    p += static_cast<YSizeType>(used) * charSize;
    count -= used;
  }
  return Y_OK;
}

// Ties the type to its callbacks: the static pair creates and drops the shared null writer, and
// dispose releases what one instance owns.
constexpr YObjectTypeRecord kBinaryWriterRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YBinaryWriter",
    .instanceSize = sizeof(YBinaryWriter_),
    .isSealed = Y_TRUE,
    .staticInit = YBinaryWriterInitStatic,
    .staticUninit = YBinaryWriterUninitStatic,
    .dispose = YBinaryWriterDisposeInstance,
});

}  // namespace

// ---- The type and the shared null writer ----------------------------------------------

Y_DEFINE_TYPE_FUNCTIONS(YBinaryWriter, kBinaryWriterRecord);

// The local reference to the null stream ends with this function; the writer keeps the one it took
// in CreateEx. The null stream has to report itself writable, or CreateEx refuses it and the
// type's initialization fails.
extern "C" YResult YBinaryWriterInitStatic(void) noexcept {
  ycore::Ref<HYStream> nullStream;
  Y_CHECK(YStreamGetNull(nullStream.out()));
  return YBinaryWriterCreateEx(nullStream.get(), YByteOrderGetMachine(), yeUtf8, &gNullWriter);
}

extern "C" YResult YBinaryWriterUninitStatic(void) noexcept {
  return ycore::UnrefVariable(&gNullWriter);
}

// The encode buffer is freed even when the release of the stream fails; the
// first failure is returned.
extern "C" YResult YBinaryWriterDisposeInstance(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YBinaryWriter);
  HYBinaryWriter hWriter = reinterpret_cast<HYBinaryWriter>(hObject);
  YResult result = Y_OK;
  HYStream hStream = hWriter->hStream;
  // The field is cleared before the release, so a repeated dispose finds null and does not release
  // the stream twice.
  hWriter->hStream = nullptr;
  if (hStream != nullptr) result = YObjectUnref(StreamAsObject(hStream));
  // The pointer is still null here if the writer never handled characters.
  YMemoryFree(hWriter->pEncodeBuffer);
  hWriter->pEncodeBuffer = nullptr;
  hWriter->encodeBufferSize = 0;
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YBinaryWriterGetNull(HYBinaryWriter* phWriter) noexcept {
  Y_CHECK_ARG_NULL(phWriter);
  *phWriter = nullptr;
  // Runs the static initialization if it is still due, which is what fills gNullWriter.
  Y_CHECK(YTypeInitializeByTypeOf(YBinaryWriterTypeOf));
  if (gNullWriter == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  return YObjectRefOut(AsObject(gNullWriter), reinterpret_cast<HYObject*>(phWriter));
}

// ---- Creation and accessors --------------------------------------------------------------

// Nothing is computed from the encoding here: one the converter cannot
// handle (Utf7) fails at the first character written.
extern "C" YResult YBinaryWriterCreateEx(HYStream hStream, YByteOrder byteOrder, YEncoding encoding,
                                         HYBinaryWriter* phWriter) noexcept {
  // Cleared ahead of the checks so that a caller sees null after every failure; a null phWriter
  // itself is reported only after the stream, byte order and encoding have passed.
  if (phWriter != nullptr) *phWriter = nullptr;
  Y_CHECK_ARG_KIND(hStream, YStream);
  if (!YByteOrderIsValid(byteOrder)) {
    return Y_REPORT_INVALID_ENUM(byteOrder);
  }
  Y_CHECK_ARG_ENUM(YEncodingIsValid(encoding), encoding);
  Y_CHECK_ARG_NULL(phWriter);
  YBoolean canWrite = Y_FALSE;
  // Asked once, at creation. The write functions do not ask again and simply return the result of
  // the stream.
  Y_CHECK(YStreamCanWrite(hStream, &canWrite));
  if (!canWrite) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified stream does not support writing", nullptr);
  ycore::Ref<HYObject> object;
  Y_CHECK(YObjectCreate(YBinaryWriterTypeOf, object.out()));
  if (object.get() == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  HYBinaryWriter hWriter = reinterpret_cast<HYBinaryWriter>(object.get());
  // The writer takes its own reference, so the caller may drop its handle to the stream
  // afterwards.
  Y_CHECK(YObjectSetVariable(StreamAsObject(hStream), reinterpret_cast<HYObject*>(&hWriter->hStream)));
  hWriter->byteOrder = byteOrder;
  hWriter->encoding = encoding;
  *phWriter = reinterpret_cast<HYBinaryWriter>(object.release());
  return Y_OK;
}

extern "C" YResult YBinaryWriterCreate(HYStream hStream, YByteOrder byteOrder, HYBinaryWriter* phWriter) noexcept {
  return YBinaryWriterCreateEx(hStream, byteOrder, yeUtf8, phWriter);
}

extern "C" YResult YBinaryWriterGetStream(HYBinaryWriter hWriter, HYStream* phStream) noexcept {
  // Handled by hand because the output must be cleared before the null writer is reported.
  if (hWriter == nullptr) {
    if (phStream != nullptr) *phStream = nullptr;
    return Y_REPORT(Y_E_ARGUMENT_NULL, u"hWriter is NULL", u"hWriter");
  }
  Y_CHECK_KIND(hWriter, YBinaryWriter);
  return YObjectRefOut(StreamAsObject(hWriter->hStream), reinterpret_cast<HYObject*>(phStream));
}

extern "C" YResult YBinaryWriterGetByteOrder(HYBinaryWriter hWriter, YByteOrder* pValue) noexcept {
  Y_CHECK_ARG_KIND(hWriter, YBinaryWriter);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = hWriter->byteOrder;
  return Y_OK;
}

// The writer has no pending bytes of its own, so this only passes the request to the stream.
extern "C" YResult YBinaryWriterFlush(HYBinaryWriter hWriter) noexcept {
  Y_CHECK_ARG_KIND(hWriter, YBinaryWriter);
  return YStreamFlush(hWriter->hStream);
}

extern "C" YResult YBinaryWriterGetPosition(HYBinaryWriter hWriter, YInt64* pValue) noexcept {
  Y_CHECK_ARG_KIND(hWriter, YBinaryWriter);
  return YStreamGetPosition(hWriter->hStream, pValue);
}

// Moves the shared stream itself, so everyone else using that stream sees the new position too.
extern "C" YResult YBinaryWriterSetPosition(HYBinaryWriter hWriter, YInt64 value) noexcept {
  Y_CHECK_ARG_KIND(hWriter, YBinaryWriter);
  return YStreamSetPosition(hWriter->hStream, value);
}

extern "C" YResult YBinaryWriterSeek(HYBinaryWriter hWriter, YInt64 offset, YSeekOrigin origin) noexcept {
  Y_CHECK_ARG_KIND(hWriter, YBinaryWriter);
  return YStreamSeek(hWriter->hStream, offset, origin);
}

// ---- Bytes, blocks and values -----------------------------------------------------------------

extern "C" YResult YBinaryWriterWriteByte(HYBinaryWriter hWriter, YInt32 value) noexcept {
  Y_CHECK_ARG_KIND(hWriter, YBinaryWriter);
  return YStreamWriteByte(hWriter->hStream, value);
}

// The value goes to the stream as the same YInt32 that WriteByte passes; no range check or sign
// handling happens here.
extern "C" YResult YBinaryWriterWriteSByte(HYBinaryWriter hWriter, YInt32 value) noexcept {
  Y_CHECK_ARG_KIND(hWriter, YBinaryWriter);
  return YStreamWriteByte(hWriter->hStream, value);
}

extern "C" YResult YBinaryWriterWriteBoolean(HYBinaryWriter hWriter, YBoolean value) noexcept {
  Y_CHECK_ARG_KIND(hWriter, YBinaryWriter);
  // Any nonzero value is normalized, so 5 is stored as 1.
  return YStreamWriteByte(hWriter->hStream, value != 0 ? 1 : 0);
}

extern "C" YResult YBinaryWriterWriteUInt16(HYBinaryWriter hWriter, YUInt16 value) noexcept {
  return WriteValue(hWriter, value);
}
extern "C" YResult YBinaryWriterWriteInt16(HYBinaryWriter hWriter, YInt16 value) noexcept {
  return WriteValue(hWriter, value);
}
extern "C" YResult YBinaryWriterWriteUInt32(HYBinaryWriter hWriter, YUInt32 value) noexcept {
  return WriteValue(hWriter, value);
}
extern "C" YResult YBinaryWriterWriteInt32(HYBinaryWriter hWriter, YInt32 value) noexcept {
  return WriteValue(hWriter, value);
}
extern "C" YResult YBinaryWriterWriteUInt64(HYBinaryWriter hWriter, YUInt64 value) noexcept {
  return WriteValue(hWriter, value);
}
extern "C" YResult YBinaryWriterWriteInt64(HYBinaryWriter hWriter, YInt64 value) noexcept {
  return WriteValue(hWriter, value);
}
extern "C" YResult YBinaryWriterWriteSingle(HYBinaryWriter hWriter, YSingle value) noexcept {
  return WriteValue(hWriter, value);
}
extern "C" YResult YBinaryWriterWriteDouble(HYBinaryWriter hWriter, YDouble value) noexcept {
  return WriteValue(hWriter, value);
}

// The block goes out as it is: byte order is not applied and no length is written, so a reader has
// to know the size.
extern "C" YResult YBinaryWriterWrite(HYBinaryWriter hWriter, const void* pBuffer, YSizeType bufferSize) noexcept {
  Y_CHECK_ARG_KIND(hWriter, YBinaryWriter);
  return YStreamWrite(hWriter->hStream, pBuffer, bufferSize);
}

extern "C" YResult YBinaryWriterWriteBuffer(HYBinaryWriter hWriter, HYObject hBuffer) noexcept {
  // Checked before the writer, so with both handles null the error names hBuffer.
  Y_CHECK_ARG_NULL(hBuffer);
  Y_CHECK_ARG_KIND(hWriter, YBinaryWriter);
  Y_CHECK_KIND(hBuffer, YBuffer);
  const YBuffer_* pBuffer = reinterpret_cast<const YBuffer_*>(hBuffer);
  return YStreamWrite(hWriter->hStream, pBuffer->ptr, pBuffer->size);
}

// ---- Characters ---------------------------------------------------------------------------------

extern "C" YResult YBinaryWriterWriteCharA(HYBinaryWriter hWriter, YAChar value) noexcept {
  return WriteChar(hWriter, false, &value);
}

extern "C" YResult YBinaryWriterWriteCharW(HYBinaryWriter hWriter, YWChar value) noexcept {
  return WriteChar(hWriter, true, &value);
}

extern "C" YResult YBinaryWriterWriteCharsA(HYBinaryWriter hWriter, const YAChar* arChars, YInt32 count) noexcept {
  return WriteChars(hWriter, false, arChars, count);
}

// The count is in YWChar units, not in characters as a reader sees them: a surrogate pair counts
// as 2. Neither a length nor a terminator is added.
extern "C" YResult YBinaryWriterWriteCharsW(HYBinaryWriter hWriter, const YWChar* arChars, YInt32 count) noexcept {
  return WriteChars(hWriter, true, arChars, count);
}
