// YERecord, the features of one eye: creation, clone and disposal, the header
// accessors, the conversions between the full, compact and small feature
// forms, and the stored form "YER".  The shared operations (creation from
// memory, reload, checks, getters) are in modality_record.cpp.
#include "biometrics/records/records_internal.h"

#include <cstring>

// The dispose slot: the object system hands it an object of the type.
YResult YERecordDisposeUnchecked(HYObject hObject) noexcept;

namespace {

// The dispose slot takes the unchecked function, while YERecordDispose is the entry that tests the
// kind of the handle first.
constexpr YObjectTypeRecord kERecordRecord = ycore::ObjectRecord(YBiometricsModuleOf, {
    .name = u"YERecord",
    .instanceSize = sizeof(YERecord_),
    .dispose = YERecordDisposeUnchecked,
    .isCloneable = Y_TRUE,
    .isSerializable = Y_TRUE,
    .isMemorySerializable = Y_TRUE,
    .slots = {.Clone = YERecordClone, .GetSize = YERecordGetSize, .SaveToMemory = YERecordSaveToMemory},
});

// The fields written by YERecordEmit add up to this: signature 3, version 1, total size 2, header
// size 1, width 2, height 2, position 1, attribute 1, generation 2 and set count 1.
constexpr YSizeType kHeaderSize = 16;

// The feature forms.
constexpr YUInt16 kFullWidth = 64, kFullHeight = 32;
// The small form is plane 0 of the compact form with its 15 rows extended to 16.
constexpr YUInt16 kSmallWidth = 16, kSmallHeight = 16;
// 962 is the two leading bytes plus four planes of 240. The form is declared as one column wide,
// so Width * Height is still its length in bytes.
constexpr YUInt16 kCompactWidth = 1, kCompactHeight = 962;
// The compact body: four planes of 15 rows of 16 bytes, after bytes 1 and 6.
constexpr YSizeType kPlaneSize = 240;
// 64 columns at two bits each fill 16 bytes.
constexpr YSizeType kPlaneRowSize = 16;
constexpr YInt32 kCompactRows = 15;
constexpr YSizeType kBodyOffset = 2;  // byte 1 - 4
// The two bits each plane takes from a full byte, the higher first.
constexpr YInt32 kPlaneBits[4][2] = {
    {6, 2},  // plane 0
    {4, 0},  // plane 1
    {7, 3},  // plane 2
    {5, 1},  // plane 3
};

// Only an owned block is freed. A set loaded without copying points into the caller's buffer and
// is merely forgotten. All fields are reset, so the set can be filled again or freed a second
// time.
void FreeSet(YEFeatureSet_* pSet) {
  if (pSet->owned) YMemoryFree(pSet->features.Data);
  pSet->features.Data = nullptr;
  pSet->features.Width = 0;
  pSet->features.Height = 0;
  pSet->capacity = 0;
  pSet->owned = Y_FALSE;
}

// The shape is tested before the two leading bytes are read. A shape of 1 x 962 means that both
// are present, provided Data really has that length.
bool IsCompact(const YEFeatures* pFeatures) {
  return pFeatures->Width == kCompactWidth && pFeatures->Height == kCompactHeight && pFeatures->Data != nullptr &&
         pFeatures->Data[0] == 1 && pFeatures->Data[1] == 6;
}

// The destination of a conversion, emptied: no size, no data.
void Empty(YEFeatures* pDst) {
  // The destination's Data is freed here and reallocated in Resize, so it must come from the
  // YMemory functions or be null. It cannot point to a static or stack buffer.
  YMemoryFree(pDst->Data);
  pDst->Data = nullptr;
  pDst->Width = 0;
  pDst->Height = 0;
}

// Resizes the destination to width x height zero bytes; empties it on failure.
YResult Resize(YEFeatures* pDst, YUInt16 width, YUInt16 height) {
  void* pBlock = pDst->Data;
  YSizeType size = YSizeType{width} * height;
  YResult result = YMemoryReallocate(&pBlock, size);
  if (Y_FAILED(result)) {
    Empty(pDst);
    return result;
  }
  // Zeroing matters to YERecordPackFeatures, which ORs bit pairs into the bytes and would
  // otherwise mix them with old contents.
  std::memset(pBlock, 0, size);
  pDst->Data = static_cast<YUInt8*>(pBlock);
  pDst->Width = width;
  pDst->Height = height;
  return Y_OK;
}

// The full column of compact column c.
constexpr YInt32 FullColumn(YInt32 c) { return (c + 16) % 64; }

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YERecord, kERecordRecord);

// ---- Creation and lifetime -----------------------------------------------------------------

extern "C" YResult YERecordCreate(YInt16 width, YInt16 height, YUInt32 flags, HYERecord* phRecord) noexcept {
  // A new record starts with the unknown position, attribute 255 and generation 0. Width and
  // height are stored as given, without a range check.
  Y_CHECK_ARG_NULL(phRecord);
  Y_CHECK(YModalityRecordCreateObject(YERecordTypeOf, flags, phRecord));
  YERecord_* pRecord = YERecordOfUnchecked(*phRecord);
  pRecord->width = width;
  pRecord->height = height;
  pRecord->attribute = 255;
  pRecord->generation = 0;
  pRecord->position = yepUnknown;
  return Y_OK;
}

YResult YERecordDisposeUnchecked(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  YERecord_* pRecord = YERecordOfUnchecked(hObject);
  // The loop covers the whole array and not just featureSetCount entries, so the result does not
  // depend on the count being right.
  for (YEFeatureSet_& set : pRecord->featureSets) FreeSet(&set);
  pRecord->featureSetCount = 0;
  return Y_OK;
}

extern "C" YResult YERecordDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YERecord);
  return YERecordDisposeUnchecked(hObject);
}

extern "C" YResult YERecordClone(HYObject hRecord, HYObject* phClonedObject) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YERecord);
  Y_CHECK_ARG_NULL(phClonedObject);
  *phClonedObject = nullptr;
  const YERecord_* pSource = YERecordOfUnchecked(hRecord);
  ycore::Ref<HYObject> clone;
  // The clone takes over the source's flags, and the Ref holder releases it, together with the
  // sets copied so far, if a later allocation fails.
  Y_CHECK(YERecordCreate(pSource->width, pSource->height, pSource->header.flags, clone.out()));
  YERecord_* pClone = YERecordOfUnchecked(clone.get());
  pClone->attribute = pSource->attribute;
  pClone->generation = pSource->generation;
  pClone->position = pSource->position;
  // Every set is copied and owned by the clone, whatever the marks say.
  for (YInt32 k = 0; k < pSource->featureSetCount; ++k) {
    const YEFeatures& source = pSource->featureSets[k].features;
    YEFeatureSet_& set = pClone->featureSets[k];
    YSizeType size = YSizeType{source.Width} * source.Height;
    // An empty set gets no block: its Data stays null and only its dimensions are copied.
    if (size != 0) {
      void* pBlock = nullptr;
      Y_CHECK(YMemoryAllocate(size, &pBlock));
      std::memcpy(pBlock, source.Data, size);
      set.features.Data = static_cast<YUInt8*>(pBlock);
      set.capacity = size;
      set.owned = Y_TRUE;
    }
    set.features.Width = source.Width;
    set.features.Height = source.Height;
    // The count grows with each finished set, so it never includes one that has not been copied.
    pClone->featureSetCount = k + 1;
  }
  *phClonedObject = clone.release();
  return Y_OK;
}

// ---- Accessors ------------------------------------------------------------------------------

extern "C" YResult YERecordGetWidth(HYERecord hRecord, YInt16* pValue) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YERecord);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = YERecordOfUnchecked(hRecord)->width;
  return Y_OK;
}

extern "C" YResult YERecordGetHeight(HYERecord hRecord, YInt16* pValue) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YERecord);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = YERecordOfUnchecked(hRecord)->height;
  return Y_OK;
}

extern "C" YResult YERecordGetPosition(HYERecord hRecord, YEPosition* pValue) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YERecord);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = YERecordOfUnchecked(hRecord)->position;
  return Y_OK;
}

extern "C" YResult YERecordSetPosition(HYERecord hRecord, YEPosition value) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YERecord);
  // Values that do not name a single eye are rejected and the old position stays. Reading a stored
  // record applies its own test, position below yepBoth.
  Y_CHECK_ARG_ENUM(YEPositionIsSingleEye(value), value);
  YERecordOfUnchecked(hRecord)->position = value;
  return Y_OK;
}

extern "C" YResult YERecordGetAttribute(HYERecord hRecord, YUInt8* pValue) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YERecord);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = YERecordOfUnchecked(hRecord)->attribute;
  return Y_OK;
}

extern "C" YResult YERecordSetAttribute(HYERecord hRecord, YUInt8 value) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YERecord);
  YERecordOfUnchecked(hRecord)->attribute = value;
  return Y_OK;
}

extern "C" YResult YERecordGetGeneration(HYERecord hRecord, YInt16* pValue) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YERecord);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = YERecordOfUnchecked(hRecord)->generation;
  return Y_OK;
}

extern "C" YResult YERecordSetGeneration(HYERecord hRecord, YInt16 value) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YERecord);
  YERecordOfUnchecked(hRecord)->generation = value;
  return Y_OK;
}

// ---- Conversions ------------------------------------------------------------------------------

// Compact row i carries full row 2i; compact column c is full column
// (c + 16) mod 64, and plane byte j holds compact columns 4j..4j+3, the
// first in its two highest bits, two bits of each full byte per plane.
extern "C" YResult YERecordPackFeatures(const YEFeatures* pSrcFeatures, YEFeatures* pDstFeatures) noexcept {
  // A null argument returns with the destination untouched, whereas the later argument failures
  // also empty it.
  Y_CHECK_ARG_NULL(pSrcFeatures);
  Y_CHECK_ARG_NULL(pDstFeatures);
  // Only the exact 64 x 32 form is accepted, because the loops below use fixed dimensions and do
  // not look at the source's own again.
  if (pSrcFeatures->Width != kFullWidth || pSrcFeatures->Height != kFullHeight || pSrcFeatures->Data == nullptr) {
    Empty(pDstFeatures);
    return Y_REPORT_INVALID_ARG(pSrcFeatures);
  }
  const YUInt8* pSrc = pSrcFeatures->Data;
  // Source and destination may not share a block, as Resize would reallocate and zero the bytes
  // still to be read.
  if (pSrc == pDstFeatures->Data) {
    Empty(pDstFeatures);
    return Y_REPORT_INVALID_ARG(pSrcFeatures);
  }
  Y_CHECK(Resize(pDstFeatures, kCompactWidth, kCompactHeight));
  YUInt8* pDst = pDstFeatures->Data;
  pDst[0] = 1;
  pDst[1] = 6;
  YUInt8* pBody = pDst + kBodyOffset;
  for (YInt32 i = 0; i < kCompactRows; ++i) {
    // Only the even rows 0 to 28 are read. The odd rows and row 30 are dropped, and unpacking
    // fills them by repetition, so a full form survives the round trip only if its rows already
    // repeat that way.
    const YUInt8* pRow = pSrc + static_cast<YSizeType>(2 * i) * kFullWidth;
    for (YInt32 c = 0; c < kFullWidth; ++c) {
      YUInt32 full = pRow[FullColumn(c)];
      // Four columns share a plane byte: c % 4 = 0 gives shift 6, the highest pair, and c % 4 = 3
      // gives shift 0.
      YInt32 shift = 6 - 2 * (c % 4);
      for (YInt32 plane = 0; plane < 4; ++plane) {
        // The byte 0xA5 has bits 7, 5, 2 and 0 set, so it gives the pairs 01, 01, 10 and 10 for
        // planes 0 to 3.
        YUInt32 pair = (((full >> kPlaneBits[plane][0]) & 1u) << 1) | ((full >> kPlaneBits[plane][1]) & 1u);
        // The planes lie one after another: plane 2, row 1, column 5 is body byte 480 + 16 + 1 =
        // 497.
        YUInt8& out = pBody[plane * kPlaneSize + static_cast<YSizeType>(i) * kPlaneRowSize + static_cast<YSizeType>(c / 4)];
        out = static_cast<YUInt8>(out | (pair << shift));
      }
    }
  }
  return Y_OK;
}

extern "C" YResult YERecordUnpackFeatures(const YEFeatures* pSrcFeatures, YEFeatures* pDstFeatures) noexcept {
  Y_CHECK_ARG_NULL(pSrcFeatures);
  Y_CHECK_ARG_NULL(pDstFeatures);
  // The compact test has to pass before the body is read, and a shared block is refused for the
  // same reason as in packing.
  if (!IsCompact(pSrcFeatures) || pSrcFeatures->Data == pDstFeatures->Data) {
    Empty(pDstFeatures);
    return Y_REPORT_INVALID_ARG(pSrcFeatures);
  }
  const YUInt8* pBody = pSrcFeatures->Data + kBodyOffset;
  Y_CHECK(Resize(pDstFeatures, kFullWidth, kFullHeight));
  YUInt8* pDst = pDstFeatures->Data;
  for (YInt32 i = 0; i < kCompactRows; ++i) {
    YUInt8* pRow = pDst + static_cast<YSizeType>(2 * i) * kFullWidth;
    for (YInt32 c = 0; c < kFullWidth; ++c) {
      YInt32 shift = 6 - 2 * (c % 4);
      YUInt32 full = 0;
      for (YInt32 plane = 0; plane < 4; ++plane) {
        YUInt32 pair =
            (pBody[plane * kPlaneSize + static_cast<YSizeType>(i) * kPlaneRowSize + static_cast<YSizeType>(c / 4)] >>
             shift) & 3u;
        // The same kPlaneBits table puts the bits back, so pack and unpack stay inverse on the
        // rows kept: the pair 01 of plane 0 sets bit 2 again.
        full |= ((pair >> 1) << kPlaneBits[plane][0]) | ((pair & 1u) << kPlaneBits[plane][1]);
      }
      pRow[FullColumn(c)] = static_cast<YUInt8>(full);
    }
    // Each even row is copied into the odd row after it, so compact row 14 fills rows 28 and 29.
    std::memcpy(pRow + kFullWidth, pRow, kFullWidth);
  }
  // Rows 30 and 31 repeat rows 28 and 29.
  std::memcpy(pDst + 30 * kFullWidth, pDst + 28 * kFullWidth, 2 * kFullWidth);
  return Y_OK;
}

// Reads plane 0 alone, so each small byte holds bits 6 and 2 of four neighbouring full bytes. No
// unpacking is needed.
extern "C" YResult YERecordGetSmallFeatures(const YEFeatures* pSrcFeatures, YEFeatures* pDstFeatures) noexcept {
  Y_CHECK_ARG_NULL(pSrcFeatures);
  Y_CHECK_ARG_NULL(pDstFeatures);
  if (!IsCompact(pSrcFeatures) || pSrcFeatures->Data == pDstFeatures->Data) {
    Empty(pDstFeatures);
    return Y_REPORT_INVALID_ARG(pSrcFeatures);
  }
  const YUInt8* pPlane0 = pSrcFeatures->Data + kBodyOffset;
  Y_CHECK(Resize(pDstFeatures, kSmallWidth, kSmallHeight));
  YUInt8* pDst = pDstFeatures->Data;
  // Small byte j covers full columns 4j..4j+3: plane byte (j + 12) mod 16.
  for (YInt32 i = 0; i < kCompactRows; ++i) {
    const YUInt8* pRow = pPlane0 + static_cast<YSizeType>(i) * kPlaneRowSize;
    YUInt8* pOut = pDst + static_cast<YSizeType>(i) * kSmallWidth;
    // This undoes the column shift of 16: plane bytes 12 to 15 hold compact columns 48 to 63,
    // which are full columns 0 to 15, so they go first.
    std::memcpy(pOut, pRow + 12, 4);
    std::memcpy(pOut + 4, pRow, 12);
  }
  // The compact form has only 15 rows, so the sixteenth repeats the last one.
  std::memcpy(pDst + 15 * kSmallWidth, pDst + 14 * kSmallWidth, kSmallWidth);
  return Y_OK;
}

// ---- Stored form -----------------------------------------------------------------------------

YResult YERecordReadFromMemory(HYERecord hRecord, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                               YBoolean isLoad, YSizeType* pSize) noexcept {
  (void)flags;
  (void)isLoad;
  Y_CHECK_ARG_NULL(hRecord);
  // The size is cleared before the other checks, so a failed read reports 0 bytes used.
  if (pSize != nullptr) *pSize = 0;
  Y_CHECK_ARG_NULL(pBuffer);
  YERecord_* pRecord = YERecordOfUnchecked(hRecord);
  const YUInt8* pData = static_cast<const YUInt8*>(pBuffer);
  // Three bytes are enough to judge the signature. A short buffer with foreign contents is thus
  // reported as a bad format and not as a truncated record.
  if (bufferSize < 3) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  if (pData[0] != 'Y' || pData[1] != 'E' || pData[2] != 'R') {
    return ycore::FileFormat(u"Invalid YERecord signature");
  }
  if (bufferSize < kHeaderSize) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  // The fixed header is present: its fields in their order.
  const YUInt8* header = pData;
  // Only the high nibble, the major version, has to match. The low nibble is ignored, so 0x10 and
  // 0x13 are both accepted.
  if ((header[3] >> 4) != 1) return ycore::FileFormat(u"Incompatible YERecord major version");
  // The stored size is handed back as the bytes used: it cannot exceed the
  // bytes present, though a smaller one is taken as it is.
  YUInt16 totalSize = ycore::LoadUInt16LE(header + 4);
  if (totalSize > bufferSize) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  YUInt8 headerSize = header[6];
  // A header longer than 16 bytes is accepted, and its extra bytes are skipped because the sets
  // are read from headerSize on.
  if (headerSize < kHeaderSize) {
    return ycore::FileFormat(u"YERecord stored header size is less than minimal possible value");
  }
  if (headerSize > bufferSize) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  YUInt8 position = header[11];
  // From here on the record itself is changed. A later failure leaves it partly updated, so after
  // an error its contents should not be relied on.
  pRecord->width = static_cast<YInt16>(ycore::LoadUInt16LE(header + 7));
  pRecord->height = static_cast<YInt16>(ycore::LoadUInt16LE(header + 9));
  pRecord->position = position;
  if (position >= yepBoth) return ycore::FileFormat(u"Invalid eye position stored in YERecord");
  pRecord->attribute = header[12];
  pRecord->generation = static_cast<YInt16>(ycore::LoadUInt16LE(header + 13));
  YUInt8 setCount = header[15];
  if (setCount == 0) return Y_REPORT_CODE(Y_E_FILE_FORMAT);
  // At most two sets are taken: a stored count of 3 or more reads the first two and leaves the
  // rest of the buffer alone.
  YInt32 count = setCount >= 3 ? 2 : setCount;

  // With this flag the sets point into pBuffer, which must then stay valid and unchanged for as
  // long as the record uses them.
  bool noCopy = (pRecord->header.flags & YMR_NO_COPY) != 0;
  // The sets follow the stored header; offset never passes bufferSize, so
  // what remains is bufferSize - offset.
  YSizeType offset = headerSize;
  for (YInt32 k = 0; k < count; ++k) {
    // The set's header and bytes must be present before anything grows.
    if (bufferSize - offset < 4) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
    const YUInt8* setHeader = pData + offset;
    offset += 4;
    YUInt16 setWidth = ycore::LoadUInt16LE(setHeader), setHeight = ycore::LoadUInt16LE(setHeader + 2);
    YSizeType size = YSizeType{setWidth} * setHeight;
    if (bufferSize - offset < size) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
    const YUInt8* pBytes = pData + offset;
    offset += size;
    // An entry beyond the current count is reset first, so that the code below starts from a set
    // without data.
    if (pRecord->featureSetCount <= k) {
      FreeSet(&pRecord->featureSets[k]);
      pRecord->featureSetCount = k + 1;
    }
    YEFeatureSet_& set = pRecord->featureSets[k];
    if (noCopy) {
      FreeSet(&set);
      set.features.Data = const_cast<YUInt8*>(pBytes);
    } else if (size != 0) {
      // An owned block is reused when it is large enough. A borrowed pointer must not reach
      // YMemoryReallocate, so the block then starts from null.
      if (!set.owned || set.capacity < size) {
        void* pBlock = set.owned ? set.features.Data : nullptr;
        Y_CHECK(YMemoryReallocate(&pBlock, size));
        set.features.Data = static_cast<YUInt8*>(pBlock);
        set.capacity = size;
        set.owned = Y_TRUE;
      }
      std::memcpy(set.features.Data, pBytes, size);
    }
    set.features.Width = setWidth;
    set.features.Height = setHeight;
  }
  // A reload can bring fewer sets than the record had, and the surplus ones are released before
  // the count drops.
  for (YInt32 k = count; k < pRecord->featureSetCount; ++k) FreeSet(&pRecord->featureSets[k]);
  pRecord->featureSetCount = count;

  const YEFeatures& first = pRecord->featureSets[0].features;
  bool shapeOk = false;
  // Two layouts are valid: two sets, the full form followed by the small one, or a single set in
  // the compact form.
  if (count == 2) {
    const YEFeatures& second = pRecord->featureSets[1].features;
    shapeOk = first.Width == kFullWidth && first.Height == kFullHeight && second.Width == kSmallWidth &&
              second.Height == kSmallHeight;
  } else {
    shapeOk = IsCompact(&first);
  }
  if (!shapeOk) return Y_REPORT_CODE(Y_E_FILE_FORMAT);
  if (pSize != nullptr) *pSize = totalSize;
  return Y_OK;
}

YResult YERecordMeasure(const YERecord_* pRecord, YUInt32 flags, YUInt64* pSize) noexcept {
  (void)flags;
  YUInt64 size = kHeaderSize;
  for (YInt32 k = 0; k < pRecord->featureSetCount; ++k) {
    const YEFeatures& set = pRecord->featureSets[k].features;
    // Each set costs 4 bytes for its dimensions plus its data. A compact record takes 16 + 4 + 962
    // = 982 bytes, and a full and small pair takes 16 + 2052 + 260 = 2328.
    size += 4 + YUInt64{set.Width} * set.Height;
  }
  // The total size is a 16-bit field.
  if (size > 0xFFFF) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  *pSize = size;
  return Y_OK;
}

// Writes the fields in the order of the offsets that YERecordReadFromMemory uses, so the two must
// change together. The size must be the one from YERecordMeasure, which has checked that it fits
// in 16 bits.
YResult YERecordEmit(const YERecord_* pRecord, YUInt32 flags, YUInt64 size, ycore::ByteWriter* pWriter) noexcept {
  (void)flags;
  Y_CHECK(pWriter->WriteBlock("YER", 3));
  // Major version 1 sits in the high nibble, the part that the reader compares.
  Y_CHECK(pWriter->WriteUInt8(0x10));
  Y_CHECK(pWriter->WriteUInt16LE(static_cast<YUInt32>(size)));
  Y_CHECK(pWriter->WriteUInt8(kHeaderSize));
  Y_CHECK(pWriter->WriteUInt16LE(static_cast<YUInt16>(pRecord->width)));
  Y_CHECK(pWriter->WriteUInt16LE(static_cast<YUInt16>(pRecord->height)));
  Y_CHECK(pWriter->WriteUInt8(static_cast<YUInt32>(pRecord->position)));
  Y_CHECK(pWriter->WriteUInt8(pRecord->attribute));
  Y_CHECK(pWriter->WriteUInt16LE(static_cast<YUInt16>(pRecord->generation)));
  Y_CHECK(pWriter->WriteUInt8(static_cast<YUInt32>(pRecord->featureSetCount)));
  for (YInt32 k = 0; k < pRecord->featureSetCount; ++k) {
    const YEFeatures& set = pRecord->featureSets[k].features;
    Y_CHECK(pWriter->WriteUInt16LE(set.Width));
    Y_CHECK(pWriter->WriteUInt16LE(set.Height));
    Y_CHECK(pWriter->WriteBlock(set.Data, YSizeType{set.Width} * set.Height));
  }
  return Y_OK;
}
