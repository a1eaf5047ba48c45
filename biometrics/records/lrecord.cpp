// YLRecord, the features of one face: creation, clone (whole or capped) and
// disposal, the attribute accessors and the stored form "YLR" with its four
// header layouts.  The shared operations (creation from memory, reload,
// checks, getters) are in modality_record.cpp.
#include "biometrics/records/records_internal.h"

#include <cstring>

// The dispose slot: the object system hands it an object of the type.
YResult YLRecordDisposeUnchecked(HYObject hObject) noexcept;

namespace {

constexpr YObjectTypeRecord kLRecordRecord = ycore::ObjectRecord(YBiometricsModuleOf, {
    .name = u"YLRecord",
    .instanceSize = sizeof(YLRecord_),
    .dispose = YLRecordDisposeUnchecked,
    .isCloneable = Y_TRUE,
    .isSerializable = Y_TRUE,
    .isMemorySerializable = Y_TRUE,
    .slots = {.Clone = YLRecordClone, .GetSize = YLRecordGetSize, .SaveToMemory = YLRecordSaveToMemory},
});

constexpr YSizeType kHeaderSize = 20;
constexpr YSizeType kMinimalHeaderSize = 15;
// From minor version 1 on a reader keeps at most this many subrecords.
constexpr YInt32 kMaxSubrecords = 25;

YLSubrecord_* Entries(YLRecord_* pRecord) { return static_cast<YLSubrecord_*>(pRecord->subrecords.items); }

const YLSubrecord_* Entries(const YLRecord_* pRecord) {
  return static_cast<const YLSubrecord_*>(pRecord->subrecords.items);
}

// Owned buffers of a reusable record are 16-byte aligned.
bool IsAligned(const YLRecord_* pRecord) { return (pRecord->header.flags & YMR_REUSABLE) != 0; }

void FreeEntry(YLRecord_* pRecord, YLSubrecord_* pEntry) {
  if (pEntry->owned) {
    if (IsAligned(pRecord)) {
      YMemoryFreeAligned(pEntry->data);
    } else {
      YMemoryFree(pEntry->data);
    }
    --pRecord->ownedCount;
  }
  pEntry->data = nullptr;
  pEntry->owned = Y_FALSE;
}

// Gives the entry an owned buffer of size bytes (size > 0), keeping what an
// owned one held.
YResult ReallocateEntry(YLRecord_* pRecord, YLSubrecord_* pEntry, YSizeType size) {
  void* pBlock = pEntry->owned ? pEntry->data : nullptr;
  if (IsAligned(pRecord)) {
    Y_CHECK(YMemoryReallocateAligned(&pBlock, size, 16, 0));
  } else {
    Y_CHECK(YMemoryReallocate(&pBlock, size));
  }
  pEntry->data = static_cast<YUInt8*>(pBlock);
  if (!pEntry->owned) ++pRecord->ownedCount;
  pEntry->owned = Y_TRUE;
  return Y_OK;
}

YResult CloneRecord(const YLRecord_* pSource, YInt32 subrecordCount, YSizeType maxSubrecordSize, HYObject* phClone) {
  ycore::Ref<HYObject> clone;
  Y_CHECK(YLRecordCreate(pSource->header.flags, clone.out()));
  YLRecord_* pClone = YLRecordOfUnchecked(clone.get());
  pClone->attribute1 = pSource->attribute1;
  pClone->attribute2 = pSource->attribute2;
  pClone->attribute3 = pSource->attribute3;
  pClone->attribute4 = pSource->attribute4;
  pClone->subrecordSize = pSource->subrecordSize < maxSubrecordSize ? pSource->subrecordSize : maxSubrecordSize;
  Y_CHECK(YListEnsureCapacity(&pClone->subrecords, subrecordCount));
  // The copies are the clone's own, whatever marks it carries.
  for (YInt32 i = 0; i < subrecordCount; ++i) {
    YLSubrecord_ entry{};
    if (pClone->subrecordSize != 0) {
      Y_CHECK(ReallocateEntry(pClone, &entry, pClone->subrecordSize));
      std::memcpy(entry.data, Entries(pSource)[i].data, pClone->subrecordSize);
    }
    YResult result = YListAdd(&pClone->subrecords, nullptr, &entry, sizeof entry);
    if (Y_FAILED(result)) {
      FreeEntry(pClone, &entry);
      return result;
    }
  }
  *phClone = clone.release();
  return Y_OK;
}

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YLRecord, kLRecordRecord);

// ---- Creation and lifetime -----------------------------------------------------------------

extern "C" YResult YLRecordCreate(YUInt32 flags, HYLRecord* phRecord) noexcept {
  Y_CHECK_ARG_NULL(phRecord);
  ycore::Ref<HYObject> record;
  Y_CHECK(YModalityRecordCreateObject(YLRecordTypeOf, flags, record.out()));
  YLRecord_* pRecord = YLRecordOfUnchecked(record.get());
  pRecord->attribute1 = 255;
  pRecord->attribute2 = 1;
  pRecord->subrecordSize = 0;
  pRecord->attribute3 = 0;
  pRecord->attribute4 = 0;
  pRecord->ownedCount = 0;
  Y_CHECK(YListInit(&pRecord->subrecords, sizeof(YLSubrecord_), nullptr));
  *phRecord = record.release();
  return Y_OK;
}

YResult YLRecordDisposeUnchecked(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  YLRecord_* pRecord = YLRecordOfUnchecked(hObject);
  for (YInt32 i = 0; i < pRecord->subrecords.count; ++i) FreeEntry(pRecord, &Entries(pRecord)[i]);
  return YListDispose(&pRecord->subrecords);
}

extern "C" YResult YLRecordDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YLRecord);
  return YLRecordDisposeUnchecked(hObject);
}

extern "C" YResult YLRecordCloneEx(HYLRecord hRecord, YInt32 subrecordCount, YSizeType maxSubrecordSize,
                                   HYLRecord* phClonedRecord) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YLRecord);
  Y_CHECK_ARG_NULL(phClonedRecord);
  *phClonedRecord = nullptr;
  const YLRecord_* pSource = YLRecordOfUnchecked(hRecord);
  Y_CHECK_ARG_IN_RANGE(subrecordCount, subrecordCount >= 0 && subrecordCount <= pSource->subrecords.count);
  return CloneRecord(pSource, subrecordCount, maxSubrecordSize, phClonedRecord);
}

extern "C" YResult YLRecordClone(HYObject hRecord, HYObject* phClonedObject) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YLRecord);
  Y_CHECK_ARG_NULL(phClonedObject);
  *phClonedObject = nullptr;
  const YLRecord_* pSource = YLRecordOfUnchecked(hRecord);
  return CloneRecord(pSource, pSource->subrecords.count, pSource->subrecordSize, phClonedObject);
}

// ---- Accessors ------------------------------------------------------------------------------

extern "C" YResult YLRecordGetAttribute1(HYLRecord hRecord, YUInt8* pValue) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YLRecord);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = YLRecordOfUnchecked(hRecord)->attribute1;
  return Y_OK;
}

extern "C" YResult YLRecordSetAttribute1(HYLRecord hRecord, YUInt8 value) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YLRecord);
  YLRecordOfUnchecked(hRecord)->attribute1 = value;
  return Y_OK;
}

extern "C" YResult YLRecordGetAttribute3(HYLRecord hRecord, YInt16* pValue) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YLRecord);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = YLRecordOfUnchecked(hRecord)->attribute3;
  return Y_OK;
}

extern "C" YResult YLRecordSetAttribute3(HYLRecord hRecord, YInt16 value) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YLRecord);
  YLRecordOfUnchecked(hRecord)->attribute3 = value;
  return Y_OK;
}

// ---- Stored form -----------------------------------------------------------------------------

YResult YLRecordReadFromMemory(HYLRecord hRecord, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                               YBoolean isLoad, YSizeType* pSize) noexcept {
  (void)flags;
  (void)isLoad;
  Y_CHECK_ARG_NULL(hRecord);
  if (pSize != nullptr) *pSize = 0;
  Y_CHECK_ARG_NULL(pBuffer);
  YLRecord_* pRecord = YLRecordOfUnchecked(hRecord);
  const YUInt8* pData = static_cast<const YUInt8*>(pBuffer);
  ycore::ByteCursor cursor(pData, bufferSize);
  if (bufferSize < 3) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  if (pData[0] != 'Y' || pData[1] != 'L' || pData[2] != 'R') {
    return ycore::FileFormat(u"Invalid YLRecord signature");
  }
  if (bufferSize < kMinimalHeaderSize) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  // The header of the minor version in one bounded read, then its fields.
  static constexpr YSizeType kMinorHeaderSizes[4] = {15, 16, 18, 20};
  YUInt8 lead[9];
  Y_CHECK(cursor.PeekBlock(lead, sizeof lead));
  YInt32 minor = lead[3] & 0xF;
  if ((lead[3] >> 4) != 3) return ycore::FileFormat(u"Incompatible YLRecord major version");
  // The stored size is handed back as the bytes used: it cannot exceed the
  // bytes present, though a smaller one is taken as it is.
  YUInt32 totalSize = ycore::LoadUInt32LE(lead + 4);
  if (totalSize > bufferSize) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  YUInt8 header[kHeaderSize] = {};
  YUInt8 headerSize = lead[8];
  if (headerSize < kMinimalHeaderSize) {
    return ycore::FileFormat(u"YLRecord stored header size is less than minimal possible value");
  }
  if (headerSize > bufferSize) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  Y_CHECK(cursor.ReadBlock(header, kMinorHeaderSizes[minor > 3 ? 3 : minor]));
  // SubrecordSize, the count and Attributes 1 and 2 wait until the
  // subrecords are known to fit; Attributes 3 and 4 are taken as met.
  YUInt8 attribute1 = 255, count = 0, attribute2 = 0;
  YUInt32 subrecordSize = 0;
  if (minor == 0) {
    subrecordSize = ycore::LoadUInt32LE(header + 9);
    count = header[13];
    attribute2 = header[14];
  } else {
    attribute1 = header[9];
    count = header[10];
    attribute2 = header[11];
    subrecordSize = ycore::LoadUInt32LE(header + 12);
    if (minor >= 2) pRecord->attribute3 = static_cast<YInt16>(header[16] | header[17] << 8);
    if (minor >= 3) pRecord->attribute4 = static_cast<YInt16>(header[18] | header[19] << 8);
  }
  YInt32 n = count;
  if (minor >= 1 && n > kMaxSubrecords) n = kMaxSubrecords;
  // Every subrecord must be present before the list or a buffer changes.
  Y_CHECK(cursor.Seek(headerSize));
  Y_CHECK(cursor.CheckAvailable(static_cast<YUInt64>(n), subrecordSize));

  const YUInt8* pSubrecords = nullptr;
  YSizeType h = subrecordSize, s = pRecord->subrecordSize;
  Y_CHECK(cursor.View(static_cast<YSizeType>(n) * h, &pSubrecords));
  bool noCopy = (pRecord->header.flags & YMR_NO_COPY) != 0;
  YList* pList = &pRecord->subrecords;
  // Without subrecords no buffer holds the present size, which a stored
  // record without subrecords may have set to anything up to 4 GiB: the
  // record starts from a size of 0, so that new buffers are of the new size.
  if (pList->count == 0) {
    pRecord->subrecordSize = 0;
    s = 0;
  }
  if (pList->capacity < n) Y_CHECK(YListEnsureCapacity(pList, n));
  while (pList->count < n) {
    YLSubrecord_ entry{};
    // At least the present size, so that every owned buffer keeps holding
    // SubrecordSize bytes should a later step fail.
    YSizeType size = h > s ? h : s;
    if (!noCopy && s != 0) Y_CHECK(ReallocateEntry(pRecord, &entry, size));
    YResult result = YListAdd(pList, nullptr, &entry, sizeof entry);
    if (Y_FAILED(result)) {
      FreeEntry(pRecord, &entry);
      return result;
    }
  }
  while (pList->count > n) {
    FreeEntry(pRecord, &Entries(pRecord)[pList->count - 1]);
    Y_CHECK(YListRemoveAt(pList, pList->count - 1));
  }
  YLSubrecord_* pEntries = Entries(pRecord);
  if (!noCopy && h != 0) {
    for (YInt32 i = 0; i < n; ++i) {
      if (h > s || !pEntries[i].owned) Y_CHECK(ReallocateEntry(pRecord, &pEntries[i], h > s ? h : s));
    }
  }
  pRecord->attribute1 = attribute1;
  pRecord->attribute2 = attribute2;
  pRecord->subrecordSize = h;
  if (noCopy) {
    // Owned buffers (a clone's copies) go before the entries point into the data.
    if (pRecord->ownedCount != 0) {
      for (YInt32 i = 0; i < n; ++i) {
        if (pEntries[i].owned) FreeEntry(pRecord, &pEntries[i]);
      }
    }
    for (YInt32 i = 0; i < n; ++i) pEntries[i].data = const_cast<YUInt8*>(pSubrecords + static_cast<YSizeType>(i) * h);
  } else if (h != 0) {
    for (YInt32 i = 0; i < n; ++i) std::memcpy(pEntries[i].data, pSubrecords + static_cast<YSizeType>(i) * h, h);
  }
  if (pSize != nullptr) *pSize = totalSize;
  return Y_OK;
}

namespace {

constexpr YSizeType kMinorZeroHeaderSize = 15;

// A record of more than 25 subrecords is written at minor version 0, whose
// count every reader takes whole; that form has no Attribute3 and 4 and
// reads Attribute1 as 255, so it is written only when those hold the values
// a reader gives back (as after reading a minor-0 record); any other such
// record is refused rather than written to be read short.
YResult WrittenHeaderSize(const YLRecord_* pRecord, YUInt64 n, YSizeType* pHeaderSize) {
  *pHeaderSize = kHeaderSize;
  if (n <= static_cast<YUInt64>(kMaxSubrecords)) return Y_OK;
  if (pRecord->attribute1 != 255 || pRecord->attribute3 != 0 || pRecord->attribute4 != 0) {
    return ycore::ReportInvalidArgument(
        u"YLRecord of more than 25 subrecords can be saved only with Attribute1 255 and Attribute3 and Attribute4 0",
        u"hRecord");
  }
  *pHeaderSize = kMinorZeroHeaderSize;
  return Y_OK;
}

}  // namespace

YResult YLRecordMeasure(const YLRecord_* pRecord, YUInt32 flags, YUInt64* pSize) noexcept {
  bool firstOnly = (flags & YLR_FIRST_SUBRECORD_ONLY) != 0;
  // The first subrecord of a record that has none cannot be written: the
  // size query fails as the save would, before any buffer is asked for (a
  // stored record without subrecords may declare a size of up to 4 GiB).
  if (firstOnly && pRecord->subrecords.count == 0 && pRecord->subrecordSize != 0) {
    return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
  }
  YUInt64 n = firstOnly ? 1u : static_cast<YUInt64>(pRecord->subrecords.count);
  // The count is one byte and the size four.
  if (n > 255 || pRecord->subrecordSize > UINT32_MAX) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  YSizeType headerSize = 0;
  Y_CHECK(WrittenHeaderSize(pRecord, n, &headerSize));
  YUInt64 size = headerSize + n * pRecord->subrecordSize;
  if (size > UINT32_MAX) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  *pSize = size;
  return Y_OK;
}

YResult YLRecordEmit(const YLRecord_* pRecord, YUInt32 flags, YUInt64 size, ycore::ByteWriter* pWriter) noexcept {
  YInt32 n = (flags & YLR_FIRST_SUBRECORD_ONLY) != 0 ? 1 : pRecord->subrecords.count;
  YSizeType headerSize = 0;
  Y_CHECK(WrittenHeaderSize(pRecord, static_cast<YUInt64>(n), &headerSize));
  Y_CHECK(pWriter->WriteBlock("YLR", 3));
  if (headerSize == kMinorZeroHeaderSize) {
    Y_CHECK(pWriter->WriteUInt8(0x30));
    Y_CHECK(pWriter->WriteUInt32LE(static_cast<YUInt32>(size)));
    Y_CHECK(pWriter->WriteUInt8(kMinorZeroHeaderSize));
    Y_CHECK(pWriter->WriteUInt32LE(static_cast<YUInt32>(pRecord->subrecordSize)));
    Y_CHECK(pWriter->WriteUInt8(static_cast<YUInt32>(n)));
    Y_CHECK(pWriter->WriteUInt8(static_cast<YUInt32>(pRecord->attribute2)));
  } else {
    Y_CHECK(pWriter->WriteUInt8(0x33));
    Y_CHECK(pWriter->WriteUInt32LE(static_cast<YUInt32>(size)));
    Y_CHECK(pWriter->WriteUInt8(kHeaderSize));
    Y_CHECK(pWriter->WriteUInt8(pRecord->attribute1));
    Y_CHECK(pWriter->WriteUInt8(static_cast<YUInt32>(n)));
    Y_CHECK(pWriter->WriteUInt8(static_cast<YUInt32>(pRecord->attribute2)));
    Y_CHECK(pWriter->WriteUInt32LE(static_cast<YUInt32>(pRecord->subrecordSize)));
    Y_CHECK(pWriter->WriteUInt16LE(static_cast<YUInt16>(pRecord->attribute3)));
    Y_CHECK(pWriter->WriteUInt16LE(static_cast<YUInt16>(pRecord->attribute4)));
  }
  // The size query has refused the first-only option on a record without
  // subrecords unless they are of 0 bytes.
  YInt32 present = n < pRecord->subrecords.count ? n : pRecord->subrecords.count;
  for (YInt32 i = 0; i < present; ++i) {
    if (pRecord->subrecordSize != 0) Y_CHECK(pWriter->WriteBlock(Entries(pRecord)[i].data, pRecord->subrecordSize));
  }
  return Y_OK;
}
