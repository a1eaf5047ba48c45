// YSRecord, the features of one voice sample: creation, clone and disposal,
// the header accessors, the bit code of a BFB frame, and the stored form "YSR"
// with its CFB and BFB blocks.  The shared operations (creation from memory,
// reload, checks, getters) are in modality_record.cpp.
#include "biometrics/records/records_internal.h"

#include <cstring>

// The dispose slot: the object system hands it an object of the type.
YResult YSRecordDisposeUnchecked(HYObject hObject) noexcept;

namespace {

// The dispose slot takes the unchecked function, while callers from outside go through
// YSRecordDispose, which checks the kind first.
constexpr YObjectTypeRecord kSRecordRecord = ycore::ObjectRecord(YBiometricsModuleOf, {
    .name = u"YSRecord",
    .instanceSize = sizeof(YSRecord_),
    .dispose = YSRecordDisposeUnchecked,
    .isSerializable = Y_TRUE,
    .isMemorySerializable = Y_TRUE,
    .slots = {.Clone = YSRecordClone, .GetSize = YSRecordGetSize, .SaveToMemory = YSRecordSaveToMemory},
});

// The written header: signature 3, version 1, total size 4, header size 1, phrase id 4, attribute
// 2, block count 4, two qualities, and 3 zeros, together 24 bytes.
constexpr YSizeType kHeaderSize = 24;
// The same header up to the block count, without the qualities and the zeros: 3 + 1 + 4 + 1 + 4 +
// 2 + 4 = 19.
constexpr YSizeType kMinimalHeaderSize = 19;
// Both subheader sizes are counted from the start of the block, so they include the 8 bytes of tag
// and block size.
constexpr YSizeType kCfbSubheaderSize = 28;
constexpr YSizeType kBfbSubheaderSize = 24;
// A value of n bits needs 2n bits of its 64-bit word, n for presence and n for the bits
// themselves, so n cannot exceed 32.
constexpr YInt32 kMaxBitsPerValue = 32;
// The memory a record's stored counts may ask for: the BFB words of
// FrameCount x ValuesPerFrame, which a frame of no bits keeps without
// storing, so the bytes present cannot bound them.  The bound is of the
// kind and size of the images' decoding limit (1 GiB), the records' own.
constexpr YUInt64 kDecodingLimit = YUInt64{1} << 30;

// The bytes of a frame's bit string.
YInt64 FrameBytes(YInt64 bits) { return bits > 0 ? (bits + 7) / 8 : 0; }

// The number of CFB values of a record: (D + 2T) x M.
YInt64 CfbCount(YInt64 dimension, YInt64 triangleSize, YInt64 componentCount) {
  // With dimension 2 the triangle size is 3, and 4 components need (2 + 6) x 4 = 32 values.
  return (dimension + 2 * triangleSize) * componentCount;
}

// Lets go of the CFB values, whoever owns them. Memory is freed only when the record allocated it;
// a pointer into a caller's buffer is just forgotten.
void FreeValues(YSRecord_* pRecord) {
  if (pRecord->ownsValues) YMemoryFreeAligned(const_cast<void*>(pRecord->values));
  pRecord->values = nullptr;
  pRecord->valuesCapacity = 0;
  pRecord->ownsValues = Y_FALSE;
}

// A 16-byte aligned block of count floats, a copy of pSource when given.
YResult AllocateFloats(YInt64 count, const void* pSource, void** ppBlock) {
  *ppBlock = nullptr;
  // No values is a success with a null block, so a caller must look at the pointer, not just the
  // result, before it claims ownership.
  if (count <= 0) return Y_OK;
  // A block from here must go back through YMemoryFreeAligned, not YMemoryFree as the features and
  // the frame bit counts do.
  Y_CHECK(YMemoryAllocateAligned(static_cast<YSizeType>(count) * sizeof(YSingle), 16, 0, ppBlock));
  if (pSource != nullptr) std::memcpy(*ppBlock, pSource, static_cast<YSizeType>(count) * sizeof(YSingle));
  return Y_OK;
}

// Reads a block's fields at fixed offsets through a cursor over the whole
// buffer; the caller has proved that the offsets lie inside.
struct BlockReader {
  ycore::ByteCursor cursor;
  YSizeType start;
  YResult Seek(YSizeType offset) { return cursor.Seek(static_cast<YUInt64>(start) + offset); }
};

// Reads the BFB block that starts at offset p. The cursor runs over the whole buffer and not just
// the block, so the caller must compare *pConsumed with the block size afterwards. Fields go into
// the record as they are read, and after an error the record may be partly filled.
YResult ReadBfb(YSRecord_* pRecord, const YUInt8* pData, YSizeType bufferSize, YSizeType p, YUInt32 blockSize,
                YUInt64* pConsumed) {
  // The subheader's 24 bytes, then the whole subheader it declares, must be
  // in the buffer, and nothing beyond: a block of no frame or of one short
  // frame may end the record.
  if (p + kBfbSubheaderSize > bufferSize) return ycore::ReportEndOfStream();
  ycore::ByteCursor cursor(pData, bufferSize);
  YUInt16 subheaderSize = 0;
  // The tag and block size at p were read by the caller; the subheader size follows them.
  Y_CHECK(cursor.Seek(p + 8));
  Y_CHECK(cursor.ReadUInt16LE(&subheaderSize));
  if (subheaderSize < kBfbSubheaderSize)
    return ycore::FileFormat(u"YSRecord stored subheader size is less than minimal possible value");
  // A subheader longer than 24 bytes is accepted, and the seek before the frames passes over its
  // extra bytes.
  if (p + subheaderSize > bufferSize) return ycore::ReportEndOfStream();
  YInt32 value1 = 0, value2 = 0, valuesPerFrame = 0;
  YUInt8 bitsPerValue = 0, frameCount = 0;
  Y_CHECK(cursor.ReadInt32LE(&value1));
  Y_CHECK(cursor.ReadInt32LE(&value2));
  Y_CHECK(cursor.ReadUInt8(&bitsPerValue));
  Y_CHECK(cursor.ReadInt32LE(&valuesPerFrame));
  Y_CHECK(cursor.ReadUInt8(&frameCount));
  pRecord->bfbValue1 = value1;
  pRecord->bfbValue2 = value2;
  pRecord->bitsPerValue = bitsPerValue;
  pRecord->valuesPerFrame = valuesPerFrame;
  pRecord->frameCount = frameCount;
  // The product is formed in 64 bits: up to 255 frames times a 32-bit count would not fit in 32.
  YInt64 wordCount = static_cast<YInt64>(frameCount) * valuesPerFrame;
  // Bit codes without meaning, and more words than the decoding bound allows
  // (which also keeps their count within the array's), are refused before
  // anything grows.
  static_assert(kDecodingLimit / sizeof(YUInt64) <= INT32_MAX);
  // The bound is 2^30 / 8 = 134217728 words.
  if (valuesPerFrame > 0 &&
      (bitsPerValue > kMaxBitsPerValue || static_cast<YUInt64>(wordCount) > kDecodingLimit / sizeof(YUInt64)))
    return ycore::FileFormat(u"YSRecord is invalid");
  // A frame's bits are bounded by its words (64 a word) and must be in the
  // block; a frame of no bits stores no words, so its count alone proves
  // nothing about the memory the words take.  The words are therefore
  // allocated at once only when the block's bits could hold one per word;
  // otherwise at the first frame that carries bits, once its count lies
  // within what its words need (n to 2n bits a word, the decoder's own
  // rule), which bounds them by that frame's bytes.  When no frame carries
  // bits, such a record's words are all zero and it keeps no array.
  const bool wordsAtOnce = wordCount <= 8 * (static_cast<YInt64>(blockSize) - subheaderSize);
  // Provides room for wordCount words. An array that is already large enough is kept with its
  // contents; a new one starts at zero, so frames without bits read as zero words in it. The
  // pointer and capacity are cleared before the allocation, so that a failure does not leave the
  // record pointing at freed memory.
  auto allocateWords = [&]() -> YResult {
    if (pRecord->featuresCapacity >= wordCount) return Y_OK;
    YMemoryFree(pRecord->features);
    pRecord->features = nullptr;
    pRecord->featuresCapacity = 0;
    void* pBlock = nullptr;
    Y_CHECK(YMemoryAllocateZeroedArray(sizeof(YUInt64), static_cast<YInt32>(wordCount), &pBlock));
    pRecord->features = static_cast<YUInt64*>(pBlock);
    pRecord->featuresCapacity = static_cast<YInt32>(wordCount);
    return Y_OK;
  };
  // With a block of 124 bytes and a subheader of 24, the remaining 100 bytes hold 800 bits, so up
  // to 800 words are allocated here. A larger count waits for a frame that carries bits.
  if (wordsAtOnce) Y_CHECK(allocateWords());
  // The counts need no such delay: there are at most 255 frames.
  if (pRecord->frameBitCountsCapacity < frameCount) {
    YMemoryFree(pRecord->frameBitCounts);
    pRecord->frameBitCounts = nullptr;
    pRecord->frameBitCountsCapacity = 0;
    void* pBlock = nullptr;
    Y_CHECK(YMemoryAllocateZeroedArray(sizeof(YInt32), frameCount, &pBlock));
    pRecord->frameBitCounts = static_cast<YInt32*>(pBlock);
    pRecord->frameBitCountsCapacity = frameCount;
  }
  Y_CHECK(cursor.Seek(p + subheaderSize));
  // With no values in a frame no frame entries are read, and the block's consumed size ends with
  // the subheader.
  if (valuesPerFrame != 0) {
    YInt64 maxBits = 64 * static_cast<YInt64>(valuesPerFrame);
    bool wordsReady = wordsAtOnce;
    for (YInt32 f = 0; f < frameCount; ++f) {
      YInt32 bits = 0;
      Y_CHECK(cursor.ReadInt32LE(&bits));
      // No value can code to more than 64 bits, so a frame of 10 values has at most 640. The check
      // also comes before the count is used to take bytes from the cursor.
      if (bits > maxBits) return ycore::FileFormat(u"YSRecord is invalid");
      pRecord->frameBitCounts[f] = bits;
      if (bits == 0) continue;  // the frame's words keep what the array held
      YInt64 byteCount = FrameBytes(bits);
      const YUInt8* pBits = nullptr;
      Y_CHECK(cursor.View(static_cast<YSizeType>(byteCount), &pBits));
      if (!wordsReady) {
        // A bit position codes to one bit when absent and two when present. 100 values of 8 bits
        // therefore take 800 to 1600 bits, and a count outside that range is refused before memory
        // is spent on it.
        YInt64 least = static_cast<YInt64>(valuesPerFrame) * bitsPerValue;
        if (bits < least || bits > 2 * least) return ycore::FileFormat(u"Inconsistent YSRecord");
        Y_CHECK(allocateWords());
        wordsReady = true;
      }
      YUInt64* pWords = valuesPerFrame > 0 ? pRecord->features + static_cast<YSizeType>(f) * valuesPerFrame : nullptr;
      // The decoder fails unless the values use up exactly the stored number of bits, so a frame
      // that disagrees with its own count ends the read here.
      Y_CHECK(YSRecordDecodeFrameBits(pBits, static_cast<YSizeType>(byteCount), bits, bitsPerValue,
                                      pWords == nullptr ? pRecord->features : pWords,
                                      valuesPerFrame > 0 ? valuesPerFrame : 0));
    }
    if (!wordsReady && pRecord->featuresCapacity < wordCount) {
      // No frame carried bits: no words of an earlier record stay readable.
      YMemoryFree(pRecord->features);
      pRecord->features = nullptr;
      pRecord->featuresCapacity = 0;
    }
  }
  *pConsumed = cursor.Position() - p;
  return Y_OK;
}

// Reads the CFB block that starts at offset p, either copying its values into an aligned block of
// the record or, with YMR_NO_COPY, pointing into the caller's buffer. As in ReadBfb, the caller
// checks *pConsumed against the block size.
YResult ReadCfb(YSRecord_* pRecord, const YUInt8* pData, YSizeType bufferSize, YSizeType p, YUInt32 blockSize,
                YUInt64* pConsumed) {
  if (p + 36 > bufferSize) return ycore::ReportEndOfStream();
  ycore::ByteCursor cursor(pData, bufferSize);
  YUInt16 subheaderSize = 0;
  Y_CHECK(cursor.Seek(p + 8));
  Y_CHECK(cursor.ReadUInt16LE(&subheaderSize));
  if (subheaderSize < kCfbSubheaderSize)
    return ycore::FileFormat(u"YSRecord stored subheader size is less than minimal possible value");
  if (p + 10 + subheaderSize > bufferSize) return ycore::ReportEndOfStream();
  YInt32 value1 = 0, value2 = 0;
  YInt16 value3 = 0;
  YUInt8 dimension = 0, componentCount = 0;
  YSingle value4 = 0;
  Y_CHECK(cursor.ReadInt32LE(&value1));
  Y_CHECK(cursor.ReadInt32LE(&value2));
  Y_CHECK(cursor.ReadInt16LE(&value3));
  Y_CHECK(cursor.ReadUInt8(&dimension));
  Y_CHECK(cursor.ReadSingleLE(&value4));
  Y_CHECK(cursor.ReadUInt8(&componentCount));
  pRecord->cfbValue1 = value1;
  pRecord->cfbValue2 = value2;
  pRecord->cfbValue3 = value3;
  pRecord->cfbValue4 = value4;
  // The dimension is one byte, so the triangle size is at most 255 x 256 / 2 = 32640. The count
  // then stays within 65535 x 255 = 16711425, which is why it can be cast to 32 bits below.
  YInt32 triangleSize = dimension * (dimension + 1) / 2;
  YInt64 count = CfbCount(dimension, triangleSize, componentCount);
  // The values must lie in the block before they are copied or referenced.
  if (subheaderSize + 4 * count > static_cast<YInt64>(blockSize)) return ycore::FileFormat(u"YSRecord is invalid");
  // The shape is stored only once the values are known to fit in the block, so a refused block
  // does not leave a shape without its values.
  pRecord->dimension = dimension;
  pRecord->triangleSize = triangleSize;
  pRecord->componentCount = componentCount;
  const YUInt8* pValues = nullptr;
  Y_CHECK(cursor.Seek(p + subheaderSize));
  Y_CHECK(cursor.View(static_cast<YSizeType>(4 * count), &pValues));
  // The values stay in the caller's buffer, which must then outlive the record's use of them.
  // Their alignment is whatever their place in the buffer gives, not the 16 bytes of an owned
  // block. Values the record owned before are freed first.
  if ((pRecord->header.flags & YMR_NO_COPY) != 0) {
    FreeValues(pRecord);
    if (triangleSize != 0) {
      pRecord->values = pValues;
      pRecord->valuesCapacity = static_cast<YInt32>(count);
    }
  } else if (count > 0) {
    // An owned block that is large enough is reused and keeps its larger capacity. A borrowed one
    // must be replaced, because the copy below would otherwise write into the caller's buffer.
    if (!pRecord->ownsValues || pRecord->valuesCapacity < count) {
      FreeValues(pRecord);
      void* pBlock = nullptr;
      Y_CHECK(AllocateFloats(count, nullptr, &pBlock));
      pRecord->values = pBlock;
      pRecord->valuesCapacity = static_cast<YInt32>(count);
      pRecord->ownsValues = Y_TRUE;
    }
    std::memcpy(const_cast<void*>(pRecord->values), pValues, static_cast<YSizeType>(4 * count));
  }
  *pConsumed = static_cast<YUInt64>(subheaderSize) + static_cast<YUInt64>(4 * count);
  return Y_OK;
}

// YSRecordMeasure and YSRecordEmit both decide by this function and by WritesCfb, so the measured
// size and the written blocks cover the same parts when the flags are the same.
bool WritesBfb(const YSRecord_* pRecord, YUInt32 flags) {
  return pRecord->valuesPerFrame != 0 && (flags & YSR_SKIP_BFB) == 0;
}
// Either count at zero leaves the block out, which is how YSRecordSetHasCfb drops it by clearing
// the triangle size alone.
bool WritesCfb(const YSRecord_* pRecord, YUInt32 flags) {
  return pRecord->componentCount != 0 && pRecord->triangleSize != 0 && (flags & YSR_SKIP_CFB) == 0;
}

// Sums the subheader and the frames, after checking that the record really holds a bit count for
// every frame. YSRecordEmit relies on this check when it indexes frameBitCounts.
YResult MeasureBfb(const YSRecord_* pRecord, YUInt64* pSize) {
  if (pRecord->frameCount > 0 && (pRecord->frameBitCounts == nullptr ||
                                  pRecord->frameBitCountsCapacity < pRecord->frameCount)) {
    return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  }
  YUInt64 size = kBfbSubheaderSize;
  // A frame takes 4 bytes for its count and then its bits rounded up to whole bytes. Two frames of
  // 0 and 13 bits make 24 + 4 + 4 + 2 = 34 bytes.
  for (YInt32 f = 0; f < pRecord->frameCount; ++f) size += 4 + static_cast<YUInt64>(FrameBytes(pRecord->frameBitCounts[f]));
  *pSize = size;
  return Y_OK;
}

// Refuses a shape that the values array cannot fill, so that YSRecordEmit does not read past it.
// For 32 values the block takes 28 + 128 = 156 bytes.
YResult MeasureCfb(const YSRecord_* pRecord, YUInt64* pSize) {
  YInt64 count = CfbCount(pRecord->dimension, pRecord->triangleSize, pRecord->componentCount);
  if (count < 0 || (count > 0 && (pRecord->values == nullptr || pRecord->valuesCapacity < count))) {
    return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  }
  *pSize = kCfbSubheaderSize + 4 * static_cast<YUInt64>(count);
  return Y_OK;
}

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YSRecord, kSRecordRecord);

// ---- Creation and lifetime -----------------------------------------------------------------

extern "C" YResult YSRecordCreate(YUInt32 flags, HYSRecord* phRecord) noexcept {
  Y_CHECK_ARG_NULL(phRecord);
  // Every field starts at zero, the qualities included.
  return YModalityRecordCreateObject(YSRecordTypeOf, flags, phRecord);
}

// Releases the four buffers of a record known to be of the right type. Pointers and capacities are
// cleared together, so the object does not keep an address or size of freed memory.
YResult YSRecordDisposeUnchecked(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  YSRecord_* pRecord = YSRecordOfUnchecked(hObject);
  FreeValues(pRecord);
  // The prepared values come from AllocateFloats when a record is cloned, hence the aligned free.
  YMemoryFreeAligned(pRecord->preparedValues);
  pRecord->preparedValues = nullptr;
  pRecord->preparedCapacity = 0;
  pRecord->prepared = Y_FALSE;
  YMemoryFree(pRecord->features);
  pRecord->features = nullptr;
  pRecord->featuresCapacity = 0;
  YMemoryFree(pRecord->frameBitCounts);
  pRecord->frameBitCounts = nullptr;
  pRecord->frameBitCountsCapacity = 0;
  return Y_OK;
}

extern "C" YResult YSRecordDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YSRecord);
  return YSRecordDisposeUnchecked(hObject);
}

// Makes an independent copy, except that values borrowed from a caller's buffer remain shared. The
// new record is held by a Ref until it is complete, so an early return releases the partial clone
// and leaves the output null.
extern "C" YResult YSRecordClone(HYObject hRecord, HYObject* phClonedObject) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YSRecord);
  Y_CHECK_ARG_NULL(phClonedObject);
  *phClonedObject = nullptr;
  const YSRecord_* pSource = YSRecordOfUnchecked(hRecord);
  ycore::Ref<HYObject> clone;
  // The flags go along, YMR_NO_COPY included, so a later read into the clone treats its buffer as
  // the source would.
  Y_CHECK(YSRecordCreate(pSource->header.flags, clone.out()));
  YSRecord_* pClone = YSRecordOfUnchecked(clone.get());
  pClone->phraseId = pSource->phraseId;
  pClone->attribute = pSource->attribute;
  pClone->quality1 = pSource->quality1;
  pClone->quality2 = pSource->quality2;
  pClone->bitsPerValue = pSource->bitsPerValue;
  pClone->bfbValue1 = pSource->bfbValue1;
  pClone->bfbValue2 = pSource->bfbValue2;
  pClone->valuesPerFrame = pSource->valuesPerFrame;
  pClone->frameCount = pSource->frameCount;
  pClone->cfbValue1 = pSource->cfbValue1;
  pClone->cfbValue2 = pSource->cfbValue2;
  pClone->cfbValue3 = pSource->cfbValue3;
  pClone->cfbValue4 = pSource->cfbValue4;
  pClone->dimension = pSource->dimension;
  pClone->triangleSize = pSource->triangleSize;
  pClone->componentCount = pSource->componentCount;
  void* pBlock = nullptr;
  // Buffers are copied by capacity and not by the counts in use. The copy fills the whole new
  // array, so it need not be zeroed first.
  if (pSource->featuresCapacity > 0) {
    Y_CHECK(YMemoryAllocateArray(sizeof(YUInt64), pSource->featuresCapacity, &pBlock));
    std::memcpy(pBlock, pSource->features, sizeof(YUInt64) * static_cast<YSizeType>(pSource->featuresCapacity));
    pClone->features = static_cast<YUInt64*>(pBlock);
    pClone->featuresCapacity = pSource->featuresCapacity;
  }
  if (pSource->frameBitCountsCapacity > 0) {
    Y_CHECK(YMemoryAllocateArray(sizeof(YInt32), pSource->frameBitCountsCapacity, &pBlock));
    std::memcpy(pBlock, pSource->frameBitCounts, sizeof(YInt32) * static_cast<YSizeType>(pSource->frameBitCountsCapacity));
    pClone->frameBitCounts = static_cast<YInt32*>(pBlock);
    pClone->frameBitCountsCapacity = pSource->frameBitCountsCapacity;
  }
  if (pSource->preparedCapacity > 0) {
    Y_CHECK(AllocateFloats(pSource->preparedCapacity, pSource->preparedValues, &pBlock));
    pClone->preparedValues = static_cast<YSingle*>(pBlock);
    pClone->preparedCapacity = pSource->preparedCapacity;
  }
  if (pSource->ownsValues) {
    Y_CHECK(AllocateFloats(pSource->valuesCapacity, pSource->values, &pBlock));
    pClone->values = pBlock;
    // An owned source with no capacity gives a null block, and the clone then owns nothing.
    pClone->ownsValues = pBlock != nullptr ? Y_TRUE : Y_FALSE;
  } else {
    // Values in a caller's buffer stay there: the clone refers to them too.
    pClone->values = pSource->values;
  }
  // The capacity follows the pointer, so a clone without values does not claim room for some.
  pClone->valuesCapacity = pClone->values != nullptr ? pSource->valuesCapacity : 0;
  *phClonedObject = clone.release();
  return Y_OK;
}

// ---- Accessors ------------------------------------------------------------------------------

extern "C" YResult YSRecordGetPhraseId(HYSRecord hRecord, YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YSRecord);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = YSRecordOfUnchecked(hRecord)->phraseId;
  return Y_OK;
}

extern "C" YResult YSRecordSetPhraseId(HYSRecord hRecord, YInt32 value) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YSRecord);
  YSRecordOfUnchecked(hRecord)->phraseId = value;
  return Y_OK;
}

extern "C" YResult YSRecordGetAttribute(HYSRecord hRecord, YInt16* pValue) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YSRecord);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = YSRecordOfUnchecked(hRecord)->attribute;
  return Y_OK;
}

extern "C" YResult YSRecordSetAttribute(HYSRecord hRecord, YInt16 value) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YSRecord);
  YSRecordOfUnchecked(hRecord)->attribute = value;
  return Y_OK;
}

extern "C" YResult YSRecordGetQuality1(HYSRecord hRecord, YUInt8* pValue) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YSRecord);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = YSRecordOfUnchecked(hRecord)->quality1;
  return Y_OK;
}

extern "C" YResult YSRecordSetQuality1(HYSRecord hRecord, YUInt8 value) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YSRecord);
  // A value the quality rule rejects returns an error and leaves the stored quality as it was.
  Y_CHECK_ARG_IN_RANGE(value, YBiometricQualityIsValid(value));
  YSRecordOfUnchecked(hRecord)->quality1 = value;
  return Y_OK;
}

extern "C" YResult YSRecordGetQuality2(HYSRecord hRecord, YUInt8* pValue) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YSRecord);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = YSRecordOfUnchecked(hRecord)->quality2;
  return Y_OK;
}

extern "C" YResult YSRecordSetQuality2(HYSRecord hRecord, YUInt8 value) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YSRecord);
  Y_CHECK_ARG_IN_RANGE(value, YBiometricQualityIsValid(value));
  YSRecordOfUnchecked(hRecord)->quality2 = value;
  return Y_OK;
}

// There is no separate flag: a positive number of values per frame is what makes the record have a
// BFB part.
extern "C" YResult YSRecordHasBfb(HYSRecord hRecord, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YSRecord);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = YSRecordOfUnchecked(hRecord)->valuesPerFrame > 0 ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

extern "C" YResult YSRecordSetHasBfb(HYSRecord hRecord, YBoolean value) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YSRecord);
  // Dropping the features keeps their buffers; true changes nothing.
  if (!value) YSRecordOfUnchecked(hRecord)->valuesPerFrame = 0;
  return Y_OK;
}

// As with the BFB part, presence is derived, here from the triangle size.
extern "C" YResult YSRecordHasCfb(HYSRecord hRecord, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YSRecord);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = YSRecordOfUnchecked(hRecord)->triangleSize > 0 ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

extern "C" YResult YSRecordSetHasCfb(HYSRecord hRecord, YBoolean value) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YSRecord);
  // The values, the dimension and the component count stay, but with a zero triangle size the
  // record reports no CFB part and the writer leaves it out. As above, true changes nothing.
  if (!value) YSRecordOfUnchecked(hRecord)->triangleSize = 0;
  return Y_OK;
}

// ---- The bit code of a frame -----------------------------------------------------------------

extern "C" YResult YSRecordEncodeFrameBits(const YUInt64* pFeatures, YInt32 valueCount, YInt32 bitsPerValue,
                                           void* pBuffer, YSizeType bufferSize, YInt32* pBitsWritten) noexcept {
  // Codes values of n bits whose words hold a presence mask in bits n to 2n - 1 and the value bits
  // in 0 to n - 1. From the highest position down it emits the presence bit and, when that is 1,
  // the value bit. With n = 2 the word 1010 (binary) becomes the bits 1, 1, 0, stored as the byte
  // 0xC0 with a count of 3. A null pBuffer only counts the bits.
  Y_CHECK_ARG_NULL(pFeatures);
  Y_CHECK_ARG_IN_RANGE(bitsPerValue, bitsPerValue >= 0 && bitsPerValue <= kMaxBitsPerValue);
  Y_CHECK_ARG_NULL(pBitsWritten);
  YUInt8* pOut = static_cast<YUInt8*>(pBuffer);
  YUInt64 position = 0;
  // Adds one bit, the most significant of a byte first, and returns false when the buffer is full.
  auto emit = [&](YUInt64 bit) -> bool {
    if (pOut != nullptr) {
      YUInt64 byte = position >> 3;
      if (byte >= bufferSize) return false;
      YUInt32 shift = 7 - static_cast<YUInt32>(position & 7);
      // A byte is cleared when its first bit arrives, so the buffer may hold anything beforehand
      // and the unused low bits of the last byte end up zero.
      if (shift == 7) pOut[byte] = 0;
      pOut[byte] = static_cast<YUInt8>(pOut[byte] | (bit << shift));
    }
    ++position;
    return true;
  };
  YInt32 n = bitsPerValue;
  for (YInt32 i = 0; i < valueCount; ++i) {
    YUInt64 word = pFeatures[i];
    for (YInt32 k = n - 1; k >= 0; --k) {
      YUInt64 present = (word >> (n + k)) & 1;
      if (!emit(present)) return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
      if (present != 0 && !emit((word >> k) & 1)) return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
    }
    // Checking once per value is enough, as a value adds at most 64 bits to the 64-bit position.
    if (position > INT32_MAX) return ycore::ReportOverflow();
  }
  *pBitsWritten = static_cast<YInt32>(position);
  return Y_OK;
}

extern "C" YResult YSRecordDecodeFrameBits(const void* pBuffer, YSizeType byteCount, YInt32 bitCount,
                                           YInt32 bitsPerValue, YUInt64* pFeatures, YInt32 valueCount) noexcept {
  // Inverse of YSRecordEncodeFrameBits. It succeeds only when valueCount values take exactly
  // bitCount bits; on a mismatch some of pFeatures may already be written.
  Y_CHECK_ARG_NULL(pBuffer);
  Y_CHECK_ARG_IN_RANGE(bitsPerValue, bitsPerValue >= 0 && bitsPerValue <= kMaxBitsPerValue);
  Y_CHECK_ARG_NULL(pFeatures);
  // A count of 13 bits needs 2 bytes, and one byte would be refused here. This check is what
  // allows the loop to read up to byteLimit without looking at byteCount again.
  if (static_cast<YUInt64>(bitCount < 0 ? 0 : bitCount) > 8 * static_cast<YUInt64>(byteCount)) {
    return ycore::FileFormat(u"Inconsistent YSRecord");
  }
  // The bits come from a 64-bit window refilled from the bytes, most
  // significant first; no byte at or past ceil(bitCount / 8) is read.  A
  // position takes its presence bit and, when that is 1, its value bit: both
  // are peeked at once and 1 + presence bits consumed, without a branch on
  // the data.
  const YUInt8* pIn = static_cast<const YUInt8*>(pBuffer);
  const YInt64 end = bitCount;
  const YSizeType byteLimit = end > 0 ? static_cast<YSizeType>((end + 7) / 8) : 0;
  YSizeType nextByte = 0;
  YUInt64 window = 0;
  YInt32 windowBits = 0;
  YInt64 position = 0;
  YInt32 n = bitsPerValue;
  for (YInt32 i = 0; i < valueCount; ++i) {
    YUInt64 word = 0;
    for (YInt32 k = n - 1; k >= 0; --k) {
      // One position peeks at two bits, so a refill is due when fewer than two remain. Unread bits
      // sit at the top of the window; stopping above 56 keeps the shift for the next byte from
      // going negative. Once the bytes run out zeros follow, and the position check below decides
      // whether that matters.
      if (windowBits < 2) {
        while (windowBits <= 56 && nextByte < byteLimit) {
          window |= static_cast<YUInt64>(pIn[nextByte++]) << (56 - windowBits);
          windowBits += 8;
        }
      }
      YUInt32 present = static_cast<YUInt32>(window >> 63);
      // Masking with the presence bit keeps only the lowest of the two peeked bits, and makes it 0
      // when the position is absent. Thus 11 gives value 1 and 10 gives value 0, each using two
      // bits, while 01 gives nothing and uses one, leaving its 1 for the next position.
      YUInt32 bit = static_cast<YUInt32>(window >> 62) & present;
      YInt32 used = 1 + static_cast<YInt32>(present);
      // Every bit read lies below bitCount.
      if (position + used > end) return ycore::FileFormat(u"Inconsistent YSRecord");
      position += used;
      window <<= used;
      windowBits -= used;
      word |= (static_cast<YUInt64>(present) << (n + k)) | (static_cast<YUInt64>(bit) << k);
    }
    pFeatures[i] = word;
  }
  // Bits left over mean that the count does not belong to this number of values and bits per
  // value.
  if (position != end) return ycore::FileFormat(u"Inconsistent YSRecord");
  return Y_OK;
}

// ---- Stored form -----------------------------------------------------------------------------

YResult YSRecordReadFromMemory(HYSRecord hRecord, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                               YBoolean isLoad, YSizeType* pSize) noexcept {
  (void)isLoad;
  // Fills the record from a stored "YSR": first the header, then its blocks by their declared
  // sizes. The record is reset before the input is checked, so a failed read loses its earlier
  // header fields.
  Y_CHECK_ARG_NULL(hRecord);
  if (pSize != nullptr) *pSize = 0;
  Y_CHECK_ARG_NULL(pBuffer);
  YSRecord_* pRecord = YSRecordOfUnchecked(hRecord);
  // The header fields start over; the buffers and their capacities stay.
  pRecord->phraseId = 0;
  pRecord->attribute = 0;
  // Both qualities keep this 254 when the stored minor version is 0, which has no quality bytes.
  pRecord->quality1 = 254;
  pRecord->quality2 = 254;
  pRecord->bitsPerValue = 0;
  pRecord->bfbValue1 = 0;
  pRecord->bfbValue2 = 0;
  pRecord->valuesPerFrame = 0;
  pRecord->frameCount = 0;
  pRecord->cfbValue1 = 0;
  pRecord->cfbValue2 = 0;
  pRecord->cfbValue3 = 0;
  pRecord->cfbValue4 = 0;
  pRecord->dimension = 0;
  pRecord->triangleSize = 0;
  pRecord->componentCount = 0;
  pRecord->prepared = Y_FALSE;

  const YUInt8* pData = static_cast<const YUInt8*>(pBuffer);
  ycore::ByteCursor cursor(pData, bufferSize);
  // The signature is tested as soon as three bytes are present. A buffer of 10 bytes with another
  // signature is therefore a format error, while 10 bytes that begin with "YSR" are the end of the
  // stream.
  if (bufferSize < 3) return ycore::ReportEndOfStream();
  if (pData[0] != 'Y' || pData[1] != 'S' || pData[2] != 'R') {
    return ycore::FileFormat(u"Invalid YSRecord signature");
  }
  if (bufferSize < kMinimalHeaderSize) return ycore::ReportEndOfStream();
  YUInt8 version = 0, headerSize = 0;
  YUInt32 totalSize = 0, blockCount = 0;
  YInt32 phraseId = 0;
  YInt16 attribute = 0;
  Y_CHECK(cursor.Seek(3));
  Y_CHECK(cursor.ReadUInt8(&version));
  // The upper four bits are the major version and the lower four the minor: 0x21 is 2 and 1.
  if ((version >> 4) != 2) return ycore::FileFormat(u"Incompatible YSRecord major version");
  Y_CHECK(cursor.ReadUInt32LE(&totalSize));
  // The buffer may be longer than the record. The surplus is left alone, and *pSize tells the
  // caller where the record ended.
  if (totalSize > bufferSize) return ycore::ReportEndOfStream();
  Y_CHECK(cursor.ReadUInt8(&headerSize));
  if (headerSize < kMinimalHeaderSize) {
    return ycore::FileFormat(u"YSRecord stored header size is less than minimal possible value");
  }
  // This check makes bufferSize - p start out non-negative in the block loop.
  if (headerSize > bufferSize) return ycore::ReportEndOfStream();
  Y_CHECK(cursor.ReadInt32LE(&phraseId));
  Y_CHECK(cursor.ReadInt16LE(&attribute));
  Y_CHECK(cursor.ReadUInt32LE(&blockCount));
  pRecord->phraseId = phraseId;
  pRecord->attribute = attribute;
  if ((version & 0xF) != 0) {
    Y_CHECK(cursor.ReadUInt8(&pRecord->quality1));
    Y_CHECK(cursor.ReadUInt8(&pRecord->quality2));
  }

  // Blocks begin after the declared header size, so the zeros or later fields behind the known
  // ones are passed over.
  YSizeType p = headerSize;
  for (YInt32 i = 0; i < static_cast<YInt32>(blockCount); ++i) {
    if (bufferSize - p < 8) return ycore::ReportEndOfStream();
    YUInt8 tag[4] = {};
    YUInt32 blockSize = 0;
    Y_CHECK(cursor.Seek(p));
    Y_CHECK(cursor.ReadBlock(tag, 4));
    Y_CHECK(cursor.ReadUInt32LE(&blockSize));
    // A block must at least hold its tag and size. This also means that p advances by 8 or more on
    // each pass.
    if (blockSize < 8) return ycore::FileFormat(u"YSRecord is invalid");
    // Keeps p within the buffer after the step below, which the subtraction at the top of the loop
    // depends on.
    if (blockSize > bufferSize - p) return ycore::ReportEndOfStream();
    // A block with an unknown tag, another major version or a skip flag counts as just its 8-byte
    // head and is stepped over by its declared size.
    YUInt64 consumed = 8;
    bool majorOne = (tag[3] >> 4) == 1;
    if (tag[0] == 'B' && tag[1] == 'F' && tag[2] == 'B' && majorOne && (flags & YSR_SKIP_BFB) == 0) {
      Y_CHECK(ReadBfb(pRecord, pData, bufferSize, p, blockSize, &consumed));
    } else if (tag[0] == 'C' && tag[1] == 'F' && tag[2] == 'B' && majorOne && (flags & YSR_SKIP_CFB) == 0) {
      Y_CHECK(ReadCfb(pRecord, pData, bufferSize, p, blockSize, &consumed));
    }
    // A reader that went past its block has taken bytes of the next one. Using fewer bytes than
    // declared is accepted, and the rest is passed over.
    if (consumed > blockSize) return ycore::FileFormat(u"YSRecord is invalid");
    p += blockSize;
  }
  // Header and blocks must add up to the declared total: a header of 24 with blocks of 156 and 34
  // bytes requires 214.
  if (p != totalSize) return ycore::FileFormat(u"YSRecord is invalid");
  if (pSize != nullptr) *pSize = totalSize;
  return Y_OK;
}

// Gives the size YSRecordEmit will produce for the same record and flags. The part measures also
// refuse records whose arrays are too small for their counts.
YResult YSRecordMeasure(const YSRecord_* pRecord, YUInt32 flags, YUInt64* pSize) noexcept {
  YUInt64 size = kHeaderSize, blockSize = 0;
  if (WritesCfb(pRecord, flags)) {
    Y_CHECK(MeasureCfb(pRecord, &blockSize));
    size += blockSize;
  }
  if (WritesBfb(pRecord, flags)) {
    Y_CHECK(MeasureBfb(pRecord, &blockSize));
    size += blockSize;
  }
  // The stored total size is a 32-bit field.
  if (size > UINT32_MAX) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  *pSize = size;
  return Y_OK;
}

// Writes the header, then the CFB and the BFB block. The size is written into the header as given,
// so it must come from YSRecordMeasure with the same flags and an unchanged record.
YResult YSRecordEmit(const YSRecord_* pRecord, YUInt32 flags, YUInt64 size, ycore::ByteWriter* pWriter) noexcept {
  bool cfb = WritesCfb(pRecord, flags), bfb = WritesBfb(pRecord, flags);
  Y_CHECK(pWriter->WriteBlock("YSR", 3));
  // Major version 2, minor 1: the nonzero minor version tells the reader that the two quality
  // bytes are there.
  Y_CHECK(pWriter->WriteUInt8(0x21));
  Y_CHECK(pWriter->WriteUInt32LE(static_cast<YUInt32>(size)));
  Y_CHECK(pWriter->WriteUInt8(kHeaderSize));
  Y_CHECK(pWriter->WriteUInt32LE(static_cast<YUInt32>(pRecord->phraseId)));
  Y_CHECK(pWriter->WriteUInt16LE(static_cast<YUInt16>(pRecord->attribute)));
  // The reader loops by this count, so it has to match the blocks written below.
  Y_CHECK(pWriter->WriteUInt32LE((cfb ? 1u : 0u) + (bfb ? 1u : 0u)));
  Y_CHECK(pWriter->WriteUInt8(pRecord->quality1));
  Y_CHECK(pWriter->WriteUInt8(pRecord->quality2));
  Y_CHECK(pWriter->WriteZeros(3));
  if (cfb) {
    YUInt64 blockSize = 0;
    // Measuring again also checks that the values array holds what WriteBlock copies below.
    Y_CHECK(MeasureCfb(pRecord, &blockSize));
    YSizeType start = pWriter->Written();
    Y_CHECK(pWriter->WriteBlock("CFB", 3));
    Y_CHECK(pWriter->WriteUInt8(0x10));
    Y_CHECK(pWriter->WriteUInt32LE(static_cast<YUInt32>(blockSize)));
    Y_CHECK(pWriter->WriteUInt16LE(kCfbSubheaderSize));
    Y_CHECK(pWriter->WriteUInt32LE(static_cast<YUInt32>(pRecord->cfbValue1)));
    Y_CHECK(pWriter->WriteUInt32LE(static_cast<YUInt32>(pRecord->cfbValue2)));
    Y_CHECK(pWriter->WriteUInt16LE(static_cast<YUInt16>(pRecord->cfbValue3)));
    Y_CHECK(pWriter->WriteUInt8(static_cast<YUInt32>(pRecord->dimension)));
    Y_CHECK(pWriter->WriteBlock(&pRecord->cfbValue4, 4));
    Y_CHECK(pWriter->WriteUInt8(static_cast<YUInt32>(pRecord->componentCount)));
    Y_CHECK(pWriter->WriteZeros(2));
    // What remains of the block after its 28-byte subheader is exactly the values, 4 bytes each.
    Y_CHECK(pWriter->WriteBlock(pRecord->values, static_cast<YSizeType>(blockSize - kCfbSubheaderSize)));
    // The block size was written before the contents, so a difference would send the reader to the
    // wrong offset for the next block.
    if (pWriter->Written() - start != blockSize) return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
  }
  if (bfb) {
    YUInt64 blockSize = 0;
    Y_CHECK(MeasureBfb(pRecord, &blockSize));
    YSizeType start = pWriter->Written();
    Y_CHECK(pWriter->WriteBlock("BFB", 3));
    Y_CHECK(pWriter->WriteUInt8(0x10));
    Y_CHECK(pWriter->WriteUInt32LE(static_cast<YUInt32>(blockSize)));
    Y_CHECK(pWriter->WriteUInt16LE(kBfbSubheaderSize));
    Y_CHECK(pWriter->WriteUInt32LE(static_cast<YUInt32>(pRecord->bfbValue1)));
    Y_CHECK(pWriter->WriteUInt32LE(static_cast<YUInt32>(pRecord->bfbValue2)));
    Y_CHECK(pWriter->WriteUInt8(static_cast<YUInt32>(pRecord->bitsPerValue)));
    Y_CHECK(pWriter->WriteUInt32LE(static_cast<YUInt32>(pRecord->valuesPerFrame)));
    Y_CHECK(pWriter->WriteUInt8(static_cast<YUInt32>(pRecord->frameCount)));
    YInt64 wordCount = static_cast<YInt64>(pRecord->frameCount) * pRecord->valuesPerFrame;
    for (YInt32 f = 0; f < pRecord->frameCount; ++f) {
      YInt32 bits = pRecord->frameBitCounts[f];
      Y_CHECK(pWriter->WriteUInt32LE(static_cast<YUInt32>(bits)));
      // A frame without bits is stored as its count alone, and its words are not looked at.
      if (bits == 0) continue;
      // This is tested only for a frame with bits, because ReadBfb may leave a record whose frames
      // carry none without a words array. Such a record can still be written.
      if (pRecord->valuesPerFrame <= 0 || wordCount > pRecord->featuresCapacity) {
        return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
      }
      YSizeType byteCount = static_cast<YSizeType>(FrameBytes(bits));
      YUInt8* pSpan = nullptr;
      // The encoder fills the reserved bytes in place. It fails by itself when the words need more
      // than byteCount bytes; differences within the last byte, or too few bits, show up in the
      // count it returns.
      Y_CHECK(pWriter->WriteSpan(byteCount, &pSpan));
      YInt32 written = 0;
      Y_CHECK(YSRecordEncodeFrameBits(pRecord->features + static_cast<YSizeType>(f) * pRecord->valuesPerFrame,
                                      pRecord->valuesPerFrame, pRecord->bitsPerValue, pSpan, byteCount, &written));
      // A bit count that disagrees with the words would not read back.
      if (written != bits) return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
    }
    if (pWriter->Written() - start != blockSize) return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
  }
  return Y_OK;
}
