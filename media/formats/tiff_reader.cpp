// The TIFF reader: the header at Open, then one image file directory per
// Read, in chain order.  Every block of the file (directory, entry values,
// strips and tiles) is proven to lie inside the stream before anything is
// allocated for it, and is then taken apart through the kit's byte cursor.
// The chain is followed with a set of the directories already read, so a
// directory that points back into the chain ends it.
#include "media/formats/tiff_private.h"

#include <bit>
#include <cstdio>
#include <cstring>

namespace {

using ycore::ByteCursor;
using ymedia::TiffInfoOfUnchecked;
using ymedia::TiffInfo;
using ymedia::TiffReader;

// The ImageReader part is the first member, so the object handle and the TiffReader share one
// address. The cast checks nothing: the caller must already know that the handle is a TIFF reader
// and not NULL.
TiffReader* TiffReaderOfUnchecked(HYObject hReader) { return reinterpret_cast<TiffReader*>(hReader); }

using ycore::FileFormat;

// ---- Values in the file's byte order ------------------------------------------------------

YResult ReadUInt16(ByteCursor* pCursor, YByteOrder order, YUInt16* pValue) {
  // The order comes from the file's first two bytes and not from the machine, so the same helper
  // serves II and MM files. The bytes 01 00 read as 1 in a little-endian file and as 256 in a
  // big-endian one.
  return order == yboBigEndian ? pCursor->ReadUInt16BE(pValue) : pCursor->ReadUInt16LE(pValue);
}

YResult ReadUInt32(ByteCursor* pCursor, YByteOrder order, YUInt32* pValue) {
  return order == yboBigEndian ? pCursor->ReadUInt32BE(pValue) : pCursor->ReadUInt32LE(pValue);
}

YResult ReadUInt64(ByteCursor* pCursor, YByteOrder order, YUInt64* pValue) {
  return order == yboBigEndian ? pCursor->ReadUInt64BE(pValue) : pCursor->ReadUInt64LE(pValue);
}

// The element type and size of a field type; false for types outside 1-12.
bool ElementOf(YUInt16 fieldType, YTypeOfProc* pTypeOf, YUInt32* pSize) {
  // The size is what one counted unit takes in the file, and multiplied by the entry's count it
  // decides whether the value sits in the entry or behind an offset. On false both outputs are
  // left untouched, so callers must not use them then.
  switch (fieldType) {
    case tifftByte: case tifftUndefined: *pTypeOf = YUInt8TypeOf; *pSize = 1; return true;
    // The count of an ASCII entry is in characters, so the size is 1 although the array elements
    // are string handles. CreateStrings, not ToMachineOrder, builds these elements.
    case tifftAscii: *pTypeOf = YStringTypeOf; *pSize = 1; return true;
    case tifftShort: *pTypeOf = YUInt16TypeOf; *pSize = 2; return true;
    case tifftLong: *pTypeOf = YUInt32TypeOf; *pSize = 4; return true;
    case tifftRational: *pTypeOf = YURationalTypeOf; *pSize = 8; return true;
    case tifftSByte: *pTypeOf = YInt8TypeOf; *pSize = 1; return true;
    case tifftSShort: *pTypeOf = YInt16TypeOf; *pSize = 2; return true;
    case tifftSLong: *pTypeOf = YInt32TypeOf; *pSize = 4; return true;
    case tifftSRational: *pTypeOf = YRationalTypeOf; *pSize = 8; return true;
    case tifftFloat: *pTypeOf = YSingleTypeOf; *pSize = 4; return true;
    case tifftDouble: *pTypeOf = YDoubleTypeOf; *pSize = 8; return true;
    default: return false;
  }
}

// Whether an entry of fieldType may stand where expectedType is asked for.
bool Accepts(YUInt16 expectedType, YUInt16 fieldType) {
  // A narrower type may stand in where its whole range fits the wider one: a SHORT is taken where
  // LONG is asked for, but a LONG is refused where SHORT is. Expected type 0 takes any type, even
  // one ElementOf does not know. Types without a case of their own, such as ASCII and RATIONAL,
  // must match exactly.
  switch (expectedType) {
    case 0: return true;
    case tifftShort: return fieldType == tifftShort || fieldType == tifftByte;
    case tifftLong: return fieldType == tifftLong || fieldType == tifftShort || fieldType == tifftByte;
    case tifftSShort: return fieldType == tifftSShort || fieldType == tifftByte || fieldType == tifftSByte;
    case tifftSLong:
      return fieldType == tifftSLong || fieldType == tifftShort || fieldType == tifftSShort || fieldType == tifftByte ||
             fieldType == tifftSByte;
    case tifftDouble: return fieldType == tifftDouble || fieldType == tifftFloat;
    default: return fieldType == expectedType;
  }
}

// The raw values as elements in machine order: each element is assembled in
// the file's byte order (both halves of a rational on their own).
void ToMachineOrder(const YUInt8* pRaw, YUInt32 count, YUInt32 size, YUInt16 fieldType, YByteOrder order,
                    YUInt8* pValues) {
  // The cursor spans exactly count * size bytes, the same number the loop consumes, so the reads
  // below cannot run out and their results are not checked. The caller must supply both blocks at
  // that length.
  ByteCursor cursor(pRaw, static_cast<YSizeType>(count) * size);
  // A rational is two 4-byte numbers, not one 8-byte number. Converting it in one piece would
  // exchange numerator and denominator whenever file and machine order differ, so 3 rationals are
  // handled as 6 values of width 4.
  const YUInt32 parts = fieldType == tifftRational || fieldType == tifftSRational ? 2 : 1;
  const YUInt32 width = size / parts;
  // The index is 64 bits wide because i * width can pass 2^32: the count goes up to 2^31 - 1 and
  // an element up to 8 bytes.
  for (YUInt64 i = 0; i < static_cast<YUInt64>(count) * parts; ++i) {
    YUInt8* p = pValues + i * width;
    if (width == 1) {
      YUInt8 v = 0;
      cursor.ReadUInt8(&v);
      *p = v;
    } else if (width == 2) {
      YUInt16 v = 0;
      ReadUInt16(&cursor, order, &v);
      std::memcpy(p, &v, 2);
    } else if (width == 4) {
      YUInt32 v = 0;
      ReadUInt32(&cursor, order, &v);
      std::memcpy(p, &v, 4);
    } else {
      YUInt64 v = 0;
      ReadUInt64(&cursor, order, &v);
      std::memcpy(p, &v, 8);
    }
  }
}

// The strings of an ASCII value: a NUL is appended when the value does not
// end in one, then the text before the last NUL is split at every NUL
// (empty strings included).
YResult CreateStrings(const YUInt8* pText, YUInt32 count, HYObject* phArray) {
  // For the four bytes A, NUL, B, NUL the length becomes 3, one NUL remains inside it and two
  // strings result, A and B. An empty value has length 0 and still gives one empty string, so the
  // array made here has at least one element.
  YUInt32 length = count > 0 && pText[count - 1] == 0 ? count - 1 : count;
  YInt32 strings = 1;
  // The total fits YInt32 even at the largest count the callers let through: 2^31 - 1 NUL bytes
  // leave a length of 2^31 - 2 and give 2^31 - 1 strings.
  for (YUInt32 i = 0; i < length; ++i) strings += pText[i] == 0 ? 1 : 0;
  void* pBlock = nullptr;
  // Zeroed handles matter for the failure path: when creating a string fails midway, the slots not
  // reached yet are NULL while the whole array is given to YStringFreeArray.
  Y_CHECK(YMemoryAllocateZeroedArray(sizeof(HYString), strings, &pBlock));
  HYString* arStrings = static_cast<HYString*>(pBlock);
  YResult result = Y_OK;
  YUInt32 start = 0;
  for (YInt32 s = 0; s < strings && Y_SUCCEEDED(result); ++s) {
    YUInt32 end = start;
    while (end < length && pText[end] != 0) ++end;
    result = YStringCreateA(reinterpret_cast<const YAChar*>(pText + start), static_cast<YInt32>(end - start),
                            &arStrings[s]);
    // Steps over the NUL that ended this string. After the last string start may lie past length,
    // but the loop ends there and the text is not touched again.
    start = end + 1;
  }
  if (Y_SUCCEEDED(result)) {
    result = YArrayCreateByTypeOf(YStringTypeOf, arStrings, sizeof(HYString) * static_cast<YSizeType>(strings),
                                  strings, yaPromoteValue, phArray);
    // On success the new array has taken over both the block and the strings in it, so neither may
    // be freed here. On failure they still belong to this function and are freed below.
    if (Y_SUCCEEDED(result)) return Y_OK;
  }
  YStringFreeArray(arStrings, strings);
  return result;
}

// ---- Directory chain ----------------------------------------------------------------------

bool WasVisited(const TiffReader* pReader, YInt64 position) {
  // A plain search over the positions read so far. It compares absolute positions, so the caller
  // must add the base position to a file offset before asking.
  for (YInt32 i = 0; i < pReader->VisitedCount; ++i) {
    if (pReader->VisitedDirectories[i] == position) return true;
  }
  return false;
}

// Appends without looking for a duplicate; the caller asks WasVisited before it follows a link.
// Room grows 8, 16, 32 and so on.
YResult MarkVisited(TiffReader* pReader, YInt64 position) {
  if (pReader->VisitedCount == pReader->VisitedCapacity) {
    YInt32 capacity = pReader->VisitedCapacity == 0 ? 8 : pReader->VisitedCapacity * 2;
    void* pBlock = nullptr;
    // The larger block is taken before the old one is given up, so a failed allocation leaves the
    // list and its counts as they were.
    Y_CHECK(YMemoryAllocate(sizeof(YInt64) * static_cast<YSizeType>(capacity), &pBlock));
    if (pReader->VisitedCount != 0) {
      std::memcpy(pBlock, pReader->VisitedDirectories, sizeof(YInt64) * static_cast<YSizeType>(pReader->VisitedCount));
    }
    YMemoryFree(pReader->VisitedDirectories);
    pReader->VisitedDirectories = static_cast<YInt64*>(pBlock);
    pReader->VisitedCapacity = capacity;
  }
  pReader->VisitedDirectories[pReader->VisitedCount++] = position;
  return Y_OK;
}

// Base position + offset as an absolute position.
YResult AbsolutePosition(const TiffReader* pReader, YUInt32 offset, YInt64* pPosition) {
  YUInt64 position = 0;
  // The base comes from the stream and the offset from the file, so their sum is checked for
  // overflow. Whether the position lies inside the stream is not tested here; that happens in
  // TiffCheckAvailable when something is read from it.
  Y_CHECK(ycore::SizeAdd(static_cast<YUInt64>(pReader->BasePosition), offset, &position));
  *pPosition = static_cast<YInt64>(position);
  return Y_OK;
}

}  // namespace

namespace ymedia {

YResult TiffCheckAvailable(const TiffReader* pReader, YUInt64 count) noexcept {
  // The room left is found by subtraction, because Position + count could overflow with a huge
  // count. With an end of 100 and a position of 96, 4 bytes pass and 5 fail; a count of 0 passes
  // at the very end. The two position tests come first so that the difference cannot be negative
  // when it is cast to unsigned.
  if (pReader->Position < 0 || pReader->Position > pReader->StreamEnd ||
      count > static_cast<YUInt64>(pReader->StreamEnd - pReader->Position)) {
    return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  }
  return Y_OK;
}

YResult TiffReadBlock(TiffReader* pReader, void* pDst, YUInt64 count) noexcept {
  Y_CHECK(TiffCheckAvailable(pReader, count));
  if (count == 0) return Y_OK;
  // The stream's own position is not relied on: TiffMemoryStart moves it to 0, and directory,
  // values and parts lie at unrelated places. Each read therefore seeks to the reader's Position
  // first.
  Y_CHECK(YStreamSeek(pReader->base.Stream, pReader->Position, ysoBegin));
  YSizeType read = 0;
  Y_CHECK(YStreamRead(pReader->base.Stream, pDst, static_cast<YSizeType>(count), &read));
  // A stream may deliver fewer bytes than asked for without failing. That counts as the end of the
  // stream, and Position stays where it was because it advances only after a full read.
  if (read != count) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  pReader->Position += static_cast<YInt64>(count);
  return Y_OK;
}

const YUInt8* TiffMemoryStart(TiffReader* pReader) noexcept {
  YBoolean isMemory = Y_FALSE;
  void* pStart = nullptr;
  // Any failure in this chain just means that bytes cannot be read in place, so it is turned into
  // NULL and the recorded error is cleared. The seek to 0 makes the returned pointer the start of
  // the stream, which lets callers add an absolute position to it.
  if (Y_FAILED(YTypeIsInstanceByTypeOf(YMemoryStreamTypeOf, reinterpret_cast<HYObject>(pReader->base.Stream),
                                       &isMemory)) ||
      !isMemory || Y_FAILED(YStreamSeek(pReader->base.Stream, 0, ysoBegin)) ||
      Y_FAILED(YMemoryStreamGetPositionPointer(pReader->base.Stream, &pStart)) || pStart == nullptr) {
    ycore::ErrorClearLast();
    return nullptr;
  }
  return static_cast<const YUInt8*>(pStart);
}

YResult TiffPeekBlock(TiffReader* pReader, YUInt64 count, const YUInt8** ppBytes, const YUInt8* pStart) noexcept {
  *ppBytes = nullptr;
  // The range is checked before the pointer is formed, since a pointer into memory gives no later
  // chance to notice a block that runs past the end.
  Y_CHECK(TiffCheckAvailable(pReader, count));
  // A count of 0 gives OK with a NULL pointer, just as a stream that is not in memory does. A
  // caller that falls back to TiffReadBlock on NULL gets the right result in both cases, as that
  // reads nothing for 0.
  if (count == 0) return Y_OK;
  if (pStart == nullptr) pStart = TiffMemoryStart(pReader);
  // Position is left alone here, so the caller can read the same block with TiffReadBlock instead.
  if (pStart == nullptr) return Y_OK;
  *ppBytes = pStart + pReader->Position;
  pReader->Position += static_cast<YInt64>(count);
  return Y_OK;
}

}  // namespace ymedia

namespace {

// Reads the 4-byte offset of an entry's value field, keeps in *pLastPosition
// where the entry continues, and moves the reader to base + offset.
YResult YTiffReaderSeekToOffset(TiffReader* pReader, ByteCursor* pEntry, YInt64 basePosition,
                                YSizeType* pLastPosition) {
  YUInt32 offset = 0;
  Y_CHECK(ReadUInt32(pEntry, pReader->ByteOrder, &offset));
  *pLastPosition = pEntry->Position();
  YUInt64 position = 0;
  // The sum is checked for overflow only. The caller still has to prove with TiffCheckAvailable
  // that the value's bytes lie inside the stream.
  Y_CHECK(ycore::SizeAdd(static_cast<YUInt64>(basePosition), offset, &position));
  pReader->Position = static_cast<YInt64>(position);
  return Y_OK;
}

// An entry's field type and count, checked against the tag's expected type
// and count (0: any count).
YResult YTiffReaderEntryShape(TiffReader* pReader, ByteCursor* pEntry, YUInt16 expectedType, YUInt32 expectedCount,
                              YUInt16* pFieldType, YUInt32* pCount) {
  // Field type and count take 2 and 4 bytes, which leaves the cursor at the 4-byte value field.
  // The functions that take the value from there depend on this position.
  Y_CHECK(ReadUInt16(pEntry, pReader->ByteOrder, pFieldType));
  Y_CHECK(ReadUInt32(pEntry, pReader->ByteOrder, pCount));
  // Counts are stored as YInt32 further on, so anything above 2^31 - 1 is refused before the type
  // and count are compared. This bound also keeps count times element size below 2^34.
  if (*pCount > 0x7FFFFFFFu) return ycore::ReportOverflow();
  if (!Accepts(expectedType, *pFieldType)) return FileFormat(u"Unexpected tag type in TIFF");
  if (expectedCount != 0 && expectedCount != *pCount) return FileFormat(u"Unexpected tag count in TIFF");
  return Y_OK;
}

// An entry's value bytes: in the entry itself when they fit its four bytes,
// else read from the offset it gives into a block the caller holds, the entry
// cursor left after the offset.
YResult YTiffReaderEntryBytes(TiffReader* pReader, ByteCursor* pEntry, YUInt64 byteCount, const YUInt8** ppRaw,
                              ycore::Block* pOwnRaw) {
  // All 4 bytes of the field are consumed even when the value is shorter, so that the cursor
  // reaches the next entry. Two SHORT values take 4 bytes and are found here; three take 6 and lie
  // at an offset. Short values start at the field's first byte in either byte order, so callers
  // read them element by element.
  if (byteCount <= 4) return pEntry->View(4, ppRaw);
  YSizeType lastPosition = 0;
  // This moves the reader's Position away from the directory. It does no harm to the entry loop,
  // which works on a copy of the whole directory already in memory.
  Y_CHECK(YTiffReaderSeekToOffset(pReader, pEntry, pReader->BasePosition, &lastPosition));
  Y_CHECK(TiffCheckAvailable(pReader, byteCount));
  Y_CHECK(YMemoryAllocate(static_cast<YSizeType>(byteCount), pOwnRaw->out()));
  // The pointer handed back refers to the caller's block, so that block must live as long as the
  // raw bytes are in use.
  Y_CHECK(TiffReadBlock(pReader, pOwnRaw->get(), byteCount));
  *ppRaw = pOwnRaw->as<const YUInt8>();
  return pEntry->Seek(lastPosition);
}

}  // namespace

namespace ymedia {

// The field type, count and values of the entry at the cursor (its tag
// already read); the cursor ends at the next entry.  phArray NULL only checks
// and skips.  A field type outside 1-12 gives no array (*phArray NULL).
YResult YTiffReaderReadEntryValues(TiffReader* pReader, ByteCursor* pEntry, YUInt16 expectedType,
                                   YUInt32 expectedCount, HYObject* phArray) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  if (phArray != nullptr) *phArray = nullptr;
  YUInt16 fieldType = 0;
  YUInt32 count = 0;
  Y_CHECK(YTiffReaderEntryShape(pReader, pEntry, expectedType, expectedCount, &fieldType, &count));
  YTypeOfProc pTypeOf = nullptr;
  YUInt32 size = 0;
  // Either no values are wanted or their size is unknown, so the value field is stepped over
  // without being read as an offset. An entry that is merely skipped therefore cannot fail because
  // its offset is bad.
  if (phArray == nullptr || !ElementOf(fieldType, &pTypeOf, &size)) return pEntry->Skip(4);
  const YUInt64 byteCount = static_cast<YUInt64>(count) * size;  // below 2^34
  const YUInt8* pRaw = nullptr;
  ycore::Block ownRaw;
  Y_CHECK(YTiffReaderEntryBytes(pReader, pEntry, byteCount, &pRaw, &ownRaw));
  // Text is handled before the test for an empty value, because a count of 0 still gives an array
  // with one empty string, while the other types give an array of length 0.
  if (fieldType == tifftAscii) return CreateStrings(pRaw, count, phArray);
  if (count == 0) return YArrayCreateByTypeOf(pTypeOf, nullptr, 0, 0, 0, phArray);
  ycore::Block values;
  // A second block is needed because the raw bytes may lie in the directory copy or be in the
  // other byte order. The array takes this block over, while the raw one is freed on return.
  Y_CHECK(YMemoryAllocate(static_cast<YSizeType>(byteCount), values.out()));
  ToMachineOrder(pRaw, count, size, fieldType, pReader->ByteOrder, values.as<YUInt8>());
  Y_CHECK(YArrayCreateByTypeOf(pTypeOf, values.get(), static_cast<YSizeType>(byteCount), static_cast<YInt32>(count),
                               yaPromoteValue, phArray));
  values.release();  // the array owns the values now
  return Y_OK;
}

}  // namespace ymedia

namespace {

// ---- Tags ------------------------------------------------------------------------------------

constexpr YUInt16 kInteger = tifftLong;  // BYTE, SHORT or LONG

// The values of an integer or rational entry, read without an array object:
// integers widened to UInt32 (a few in place, more in a block), a rational
// as its two halves.
struct EntryNumbers {
  // Four places cover the common single-value tags and short lists such as three BitsPerSample
  // values without an allocation. pValues points into the object itself until a block is taken, so
  // pass the struct by pointer or reference: a copy's pValues would still point at the original.
  YUInt32 inlineValues[4] = {};
  ycore::Block block;
  const YUInt32* pValues = inlineValues;
  YInt32 count = 0;
  YURational rational = {};
};

// The field type, count and values of an integer or rational entry at the
// cursor (its tag already read), with the checks and messages of
// YTiffReaderReadEntryValues; the cursor ends at the next entry.
YResult ReadEntryNumbers(TiffReader* pReader, ByteCursor* pEntry, YUInt16 expectedType, YUInt32 expectedCount,
                         EntryNumbers* pNumbers) {
  YUInt16 fieldType = 0;
  YUInt32 count = 0;
  // The callers ask for kInteger or tifftRational, and this check limits the field type
  // accordingly. That is why the result of ElementOf below needs no test and why the last branch
  // of the loop can take its values as LONG.
  Y_CHECK(YTiffReaderEntryShape(pReader, pEntry, expectedType, expectedCount, &fieldType, &count));
  YTypeOfProc pTypeOf = nullptr;
  YUInt32 size = 0;
  ElementOf(fieldType, &pTypeOf, &size);  // BYTE, SHORT, LONG or RATIONAL here
  const YUInt64 byteCount = static_cast<YUInt64>(count) * size;  // below 2^34
  const YUInt8* pRaw = nullptr;
  ycore::Block ownRaw;
  Y_CHECK(YTiffReaderEntryBytes(pReader, pEntry, byteCount, &pRaw, &ownRaw));
  pNumbers->count = static_cast<YInt32>(count);
  ByteCursor cursor(pRaw, static_cast<YSizeType>(byteCount));
  if (fieldType == tifftRational) {
    // One pair is read however many the entry holds; the rational tags are single-valued, so their
    // expected count of 1 has already been enforced. The integer values stay zero in this case.
    if (count > 0) {
      Y_CHECK(ReadUInt32(&cursor, pReader->ByteOrder, &pNumbers->rational.Numerator));
      Y_CHECK(ReadUInt32(&cursor, pReader->ByteOrder, &pNumbers->rational.Denominator));
    }
    return Y_OK;
  }
  YUInt32* pValues = pNumbers->inlineValues;
  // The limit is a number of values, not of bytes. Three LONG values are read from an offset in
  // the file yet still fit the inline places, while five BYTE values need the block.
  if (count > 4) {
    Y_CHECK(YMemoryAllocate(static_cast<YSizeType>(count) * sizeof(YUInt32), pNumbers->block.out()));
    pValues = pNumbers->block.as<YUInt32>();
    pNumbers->pValues = pValues;
  }
  for (YUInt32 i = 0; i < count; ++i) {
    if (size == 1) {
      YUInt8 v = 0;
      cursor.ReadUInt8(&v);
      pValues[i] = v;
    } else if (size == 2) {
      YUInt16 v = 0;
      ReadUInt16(&cursor, pReader->ByteOrder, &v);
      pValues[i] = v;
    } else {
      ReadUInt32(&cursor, pReader->ByteOrder, &pValues[i]);
    }
  }
  return Y_OK;
}

// What the entries of one directory have shown so far, for decisions the info's fields alone
// cannot settle. A byte count of 0, for example, does not tell an absent tag from one still to
// come. A new state is used for each directory.
struct DirectoryState {
  bool newSubfileTypeSeen = false;
  bool byteCountsSeen = false;
  bool bitsPerSampleSeen = false;
};

void Replace(HYObject* phField, ycore::Ref<HYObject>* pArray) {
  // The old value is let go first, then the field takes over the reference held in pArray, which
  // is empty afterwards. The caller must not use the array through it again.
  ycore::ClearHandle(phField);
  *phField = pArray->release();
}

// The expected type and count of a known tag; false for unknown tags.
bool TagShape(YUInt16 tag, YUInt16* pType, bool* pSingle) {
  *pSingle = true;
  // A tag listed here must also have its effect in ApplyTag or ApplyArrayTag: an integer tag
  // missing from ApplyTag is read, checked and then dropped without an error. pSingle becomes an
  // expected count of 1, and not single becomes 0, any count, unless ExpectedCount has a rule of
  // its own.
  switch (tag) {
    case 254: case 255: case 256: case 257: case 259: case 262: case 263: case 264: case 265: case 266: case 274:
    case 277: case 278: case 284: case 292: case 293: case 296: case 317: case 322: case 323:
      *pType = kInteger;
      return true;
    case 282: case 283: case 286: case 287:
      *pType = tifftRational;
      return true;
    // This tag carries two values. Its count of 2 comes from ExpectedCount, which answers for it
    // before it would turn to the single flag.
    case 297:
      *pType = kInteger;
      return true;
    case 258: case 273: case 279: case 324: case 325: case 338: case 339:
      *pType = kInteger;
      *pSingle = false;
      return true;
    case 269: case 270: case 271: case 272: case 285: case 305: case 306: case 315: case 316: case 33432:
      *pType = tifftAscii;
      *pSingle = false;
      return true;
    // The element type of the palette and the sample bounds is left open, and they are kept as
    // arrays of whatever type the file uses. Their lengths are checked later in CheckDirectory,
    // when the sample count is final.
    case 320: case 340: case 341:
      *pType = 0;
      *pSingle = false;
      return true;
    default:
      return false;
  }
}

HYObject* AsciiField(TiffInfo* pInfo, YUInt16 tag) {
  switch (tag) {
    case 269: return &pInfo->DocumentName;
    case 270: return &pInfo->ImageDescription;
    case 271: return &pInfo->Make;
    case 272: return &pInfo->Model;
    case 285: return &pInfo->PageName;
    case 305: return &pInfo->Software;
    case 306: return &pInfo->DateTime;
    case 315: return &pInfo->Artist;
    case 316: return &pInfo->HostComputer;
    default: return &pInfo->Copyright;
  }
}

// StripOffsets and TileOffsets: the array's values into new entries.
YResult PartOffsets(TiffInfo* pInfo, const YUInt32* pValues, YInt32 count, TiffDataOrganization organization,
                    const YWChar* szCount, const YWChar* szValue) {
  if (count == 0) return FileFormat(szCount);
  // All values are tested before anything is allocated or replaced, so a refused entry leaves the
  // info's parts as they were.
  for (YInt32 i = 0; i < count; ++i) {
    if (pValues[i] == 0) return FileFormat(szValue);
  }
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocateZeroedArray(sizeof(TiffDataPartInfo), count, &pBlock));
  TiffDataPartInfo* pParts = static_cast<TiffDataPartInfo*>(pBlock);
  // The byte counts start at 0 and are filled in by PartByteCounts when that tag arrives. They
  // remain 0 if it never does, which CheckDirectory accepts for uncompressed data only.
  for (YInt32 i = 0; i < count; ++i) pParts[i] = {pValues[i], 0};
  YMemoryFree(pInfo->DataPartInfos);
  pInfo->DataPartInfos = pParts;
  pInfo->DataPartCount = count;
  pInfo->DataOrganization = organization;
  return Y_OK;
}

YResult PartByteCounts(TiffInfo* pInfo, const YUInt32* pValues, YInt32 count, const YWChar* szValue) {
  // Writing into DataPartInfos relies on count being equal to DataPartCount. ExpectedCount asks
  // for exactly that number and YTiffReaderEntryShape enforces it before the values get here.
  for (YInt32 i = 0; i < count; ++i) {
    if (pValues[i] == 0) return FileFormat(szValue);
  }
  for (YInt32 i = 0; i < count; ++i) pInfo->DataPartInfos[i].ByteCount = pValues[i];
  return Y_OK;
}

YResult BitsPerSample(TiffInfo* pInfo, const YUInt32* pValues, YInt32 count) {
  if (count == 0) return FileFormat(u"Invalid TIFF BitsPerSample count");
  for (YInt32 i = 0; i < count; ++i) {
    if (pValues[i] == 0) return FileFormat(u"Invalid TIFF BitsPerSample value");
  }
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocateZeroedArray(sizeof(TiffSampleInfo), count, &pBlock));
  TiffSampleInfo* pSamples = static_cast<TiffSampleInfo*>(pBlock);
  // Each sample starts as an unsigned integer that is not an extra sample. The tags ExtraSamples
  // and SampleFormat have higher numbers, so they can refine these entries afterwards.
  for (YInt32 i = 0; i < count; ++i) pSamples[i] = {pValues[i], tiffsfUnsignedInteger, tiffestNone};
  YMemoryFree(pInfo->SampleInfos);
  pInfo->SampleInfos = pSamples;
  // The number of bit counts sets the number of samples; the tag SamplesPerPixel is later compared
  // with it and does not set it. Entry and count must change together, because other code indexes
  // SampleInfos up to SamplesPerPixel.
  pInfo->SamplesPerPixel = count;
  return Y_OK;
}

YResult PerSample(TiffInfo* pInfo, const YUInt32* pValues, YInt32 count, bool extra) {
  if (extra) {
    // Without this limit the first index below would be negative. As many extra samples as samples
    // are still accepted here; whether enough color samples remain is for CheckDirectory to
    // decide.
    if (count > pInfo->SamplesPerPixel) return FileFormat(u"Invalid TIFF ExtraSamples value");
    pInfo->ExtraSamples = count;
    // Extra samples are the last ones of a pixel. With 4 samples and 1 extra value, first is 3 and
    // the fourth sample receives the type.
    const YInt32 first = pInfo->SamplesPerPixel - count;
    for (YInt32 i = 0; i < count; ++i) {
      pInfo->SampleInfos[first + i].ExtraType = static_cast<YInt32>(pValues[i]);
    }
  } else {
    for (YInt32 i = 0; i < count && i < pInfo->SamplesPerPixel; ++i) {
      pInfo->SampleInfos[i].Format = static_cast<YInt32>(pValues[i]);
    }
  }
  return Y_OK;
}

// One known tag's effect on the info, from its values: integers as UInt32, a
// rational as read.
YResult ApplyTag(TiffInfo* pInfo, DirectoryState* pState, YUInt16 tag, const EntryNumbers& numbers) {
  const YUInt32* pValues = numbers.pValues;
  const YInt32 count = numbers.count;
  // For a rational entry this is 0, because its two halves are kept in numbers.rational and the
  // integer values stay zero. The rational cases below therefore do not use v.
  const YUInt32 v = count > 0 && pValues != nullptr ? pValues[0] : 0;
  switch (tag) {
    case 254: pInfo->SubfileType = static_cast<YInt32>(v); pState->newSubfileTypeSeen = true; return Y_OK;
    case 255:
      // The older tag 255 counts only when 254 was absent. Because tags arrive in ascending order,
      // 254 has been seen by now if it exists. Values other than 1, 2 and 3 leave the field as it
      // is.
      if (!pState->newSubfileTypeSeen) {
        if (v == 1) pInfo->SubfileType = tiffstNone;
        if (v == 2) pInfo->SubfileType = tiffstReducedResolution;
        if (v == 3) pInfo->SubfileType = tiffstPage;
      }
      return Y_OK;
    case 256:
      if (v == 0) return FileFormat(u"Invalid TIFF image width");
      pInfo->Width = v;
      return Y_OK;
    case 257:
      if (v == 0) return FileFormat(u"Invalid TIFF image length");
      pInfo->Height = v;
      return Y_OK;
    case 258:
      // The flag is set only after the samples were replaced. Without it YTiffReaderReadImage sets
      // the first sample to 1 bit once the entries are done.
      Y_CHECK(BitsPerSample(pInfo, pValues, count));
      pState->bitsPerSampleSeen = true;
      return Y_OK;
    case 259: pInfo->Compression = static_cast<YInt32>(v); return Y_OK;
    case 262: pInfo->PhotometricInterpretation = static_cast<YInt32>(v); return Y_OK;
    case 263: pInfo->Threshholding = static_cast<YInt32>(v); return Y_OK;
    case 264: pInfo->CellWidth = v; return Y_OK;
    case 265: pInfo->CellHeight = v; return Y_OK;
    case 266: pInfo->FillOrder = static_cast<YInt32>(v); return Y_OK;
    case 273:
      return PartOffsets(pInfo, pValues, count, tiffdoStrips, u"Invalid TIFF StripOffsets count",
                         u"Invalid TIFF StripOffsets value");
    case 274: pInfo->Orientation = static_cast<YInt32>(v); return Y_OK;
    case 277:
      // BitsPerSample has the lower number, so its count is already in place. Three bit counts
      // with a SamplesPerPixel of 1 are refused; without BitsPerSample the value is compared with
      // the count the info started with.
      if (v != static_cast<YUInt32>(pInfo->SamplesPerPixel)) {
        return FileFormat(u"SamplesPerPixel value does not match SampleCount");
      }
      return Y_OK;
    case 278:
      if (v == 0) return FileFormat(u"Invalid TIFF RowsPerStrip value");
      pInfo->RowsPerStrip = v;
      return Y_OK;
    case 279:
      Y_CHECK(PartByteCounts(pInfo, pValues, count, u"Invalid TIFF StripByteCounts value"));
      pState->byteCountsSeen = true;
      return Y_OK;
    case 282: pInfo->XResolution = numbers.rational; return Y_OK;
    case 283: pInfo->YResolution = numbers.rational; return Y_OK;
    case 284: pInfo->PlanarConfiguration = static_cast<YInt32>(v); return Y_OK;
    case 286: pInfo->XPosition = numbers.rational; return Y_OK;
    case 287: pInfo->YPosition = numbers.rational; return Y_OK;
    case 292: pInfo->T4Options = v; return Y_OK;
    case 293: pInfo->T6Options = v; return Y_OK;
    case 296: pInfo->ResolutionUnit = static_cast<YInt32>(v); return Y_OK;
    case 297:
      pInfo->PageNumber = v;
      pInfo->NumberOfPages = pValues[1];  // the count is checked to be 2
      return Y_OK;
    case 317: pInfo->Predictor = static_cast<YInt32>(v); return Y_OK;
    case 322:
      // Tile sides must be multiples of 16: 256 passes, while 100 leaves a remainder of 4 and is
      // refused. This also keeps a zero divisor from the file out of the tile counts in
      // CheckDirectory.
      if (v == 0 || v % 16 != 0) return FileFormat(u"Invalid TIFF TileWidth value");
      pInfo->TileWidth = v;
      return Y_OK;
    case 323:
      if (v == 0 || v % 16 != 0) return FileFormat(u"Invalid TIFF TileLength value");
      pInfo->TileHeight = v;
      return Y_OK;
    case 324:
      // The parts can only come from StripOffsets at this point, as a repeated tag is not applied
      // a second time. StripOffsets needs no matching test, because its lower number always puts
      // it first.
      if (pInfo->DataPartCount != 0) return FileFormat(u"Both StripOffsets and TileOffsets present in TIFF");
      return PartOffsets(pInfo, pValues, count, tiffdoTiles, u"Invalid TIFF TileOffsets count",
                         u"Invalid TIFF TileOffsets value");
    case 325:
      Y_CHECK(PartByteCounts(pInfo, pValues, count, u"Invalid TIFF TileByteCounts value"));
      pState->byteCountsSeen = true;
      return Y_OK;
    case 338: return PerSample(pInfo, pValues, count, true);
    case 339: return PerSample(pInfo, pValues, count, false);
    default: return Y_OK;
  }
}

// A known tag kept as its values' array: the palette, the sample bounds and
// the ASCII tags.
void ApplyArrayTag(TiffInfo* pInfo, YUInt16 tag, ycore::Ref<HYObject>* pArray) {
  switch (tag) {
    case 320: Replace(&pInfo->ColorMap, pArray); return;
    case 340: Replace(&pInfo->SMinSampleValue, pArray); return;
    case 341: Replace(&pInfo->SMaxSampleValue, pArray); return;
    default: Replace(AsciiField(pInfo, tag), pArray); return;
  }
}

// The expected count of a known tag, checked before its values are read.
YResult ExpectedCount(const TiffInfo* pInfo, YUInt16 tag, YUInt32* pCount) {
  switch (tag) {
    case 279:
      // An expected count of 0 means any count, so having no parts must be an error of its own
      // here. Passing it on would switch the count check off, and PartByteCounts would write into
      // entries that do not exist.
      if (pInfo->DataPartCount == 0) return FileFormat(u"TIFF StripByteCounts without StripOffsets");
      *pCount = static_cast<YUInt32>(pInfo->DataPartCount);
      return Y_OK;
    case 325:
      // Parts that came from StripOffsets do not satisfy TileByteCounts, even if tile sizes were
      // given as well; the change from strips to tiles happens later, in CheckDirectory.
      if (pInfo->DataPartCount == 0 || pInfo->DataOrganization != tiffdoTiles) {
        return FileFormat(u"TIFF TileByteCounts without TileOffsets");
      }
      *pCount = static_cast<YUInt32>(pInfo->DataPartCount);
      return Y_OK;
    case 339: *pCount = static_cast<YUInt32>(pInfo->SamplesPerPixel); return Y_OK;
    case 297: *pCount = 2; return Y_OK;
    default: {
      YUInt16 type = 0;
      bool single = false;
      TagShape(tag, &type, &single);
      *pCount = single ? 1 : 0;
      return Y_OK;
    }
  }
}

// Tags that say nothing about the pixels, as other writers get them wrong: a
// one-value PageNumber, an ASCII tag stored as BYTE, a position or a cell
// size with two values.  Such an entry is passed over when its field type or
// count is not the expected one (the overflow check of the count stays);
// every other tag keeps every check.
bool MayPassOver(YUInt16 tag) {
  switch (tag) {
    case 263: case 264: case 265:                                      // Threshholding, CellWidth, CellLength
    case 269: case 270: case 271: case 272: case 285:                  // the names and descriptions
    case 286: case 287:                                                // XPosition, YPosition
    case 297:                                                          // PageNumber
    case 305: case 306: case 315: case 316: case 33432:                // Software ... Copyright
      return true;
    default:
      return false;
  }
}

// Whether the entry at the cursor (its tag read) is one to pass over; the
// cursor does not move.
YResult ShouldPassOver(const TiffReader* pReader, const ByteCursor& entry, YUInt16 tag, YUInt16 expectedType,
                       YUInt32 expectedCount, bool* pPassOver) {
  *pPassOver = false;
  if (!MayPassOver(tag)) return Y_OK;
  // The copy moves and the original stays, so that an entry which is not passed over can be read
  // from its field type as usual.
  ByteCursor peek = entry;
  YUInt16 fieldType = 0;
  YUInt32 count = 0;
  Y_CHECK(ReadUInt16(&peek, pReader->ByteOrder, &fieldType));
  Y_CHECK(ReadUInt32(&peek, pReader->ByteOrder, &count));
  // An oversized count is not passed over: the normal read that follows meets the same count and
  // reports the overflow.
  if (count > 0x7FFFFFFFu) return Y_OK;
  if (Accepts(expectedType, fieldType) && (expectedCount == 0 || expectedCount == count)) return Y_OK;
  *pPassOver = true;
  char text[96];
  // The longest text has 67 characters, with two 5-digit numbers and one of 10 digits, so it fits
  // the buffer with its NUL.
  std::snprintf(text, sizeof text, "TIFF tag %u of field type %u and count %u passed over", static_cast<unsigned>(tag),
                static_cast<unsigned>(fieldType), static_cast<unsigned>(count));
  ymedia::TraceReaderWarning("YMedia.Tiff", text);
  return Y_OK;
}

YResult KeepUnknownTag(TiffInfo* pInfo, YUInt16 tag, ycore::Ref<HYObject>* pArray) {
  // There is no array when the field type is outside 1-12, and such a tag is left out without an
  // error. Capacity is the directory's entry count, so every other tag that comes here finds room.
  if (pArray->get() == nullptr || pInfo->UnknownTagCount >= pInfo->UnknownTagCapacity) return Y_OK;
  ycore::Ref<HYObject> key;
  Y_CHECK(YValueCreateUInt16(tag, 0, key.out()));
  Y_CHECK(YKeyValuePairInit(key.get(), pArray->get(), &pInfo->UnknownTags[pInfo->UnknownTagCount]));
  // Counted only once the pair is complete, so that a failure leaves no half-built pair inside the
  // count.
  ++pInfo->UnknownTagCount;
  return Y_OK;
}

// ---- Checks after the entries -----------------------------------------------------------------

YUInt64 CeilDiv(YUInt64 a, YUInt64 b) { return a / b + (a % b != 0 ? 1 : 0); }

YResult CheckDirectory(TiffInfo* pInfo, const DirectoryState& state) {
  // A photometric value of -1 is how the info says that the tag was absent. The other three are 0
  // when absent, since 0 is refused when those tags are applied.
  if (pInfo->Width == 0 || pInfo->Height == 0 || pInfo->PhotometricInterpretation == -1 ||
      pInfo->DataPartCount == 0) {
    return FileFormat(u"At least one of the required TIFF tags is missing");
  }
  const YUInt64 spp = static_cast<YUInt64>(pInfo->SamplesPerPixel);
  const YUInt64 planes = pInfo->PlanarConfiguration == tiffpcPlanar ? spp : 1;
  // Some directories list their tiles under StripOffsets and StripByteCounts. Two tile sizes are
  // taken as proof of that, and the parts are then checked as tiles. One size alone is not enough
  // and is cleared below.
  if (pInfo->DataOrganization == tiffdoStrips && pInfo->TileWidth != 0 && pInfo->TileHeight != 0) {
    pInfo->DataOrganization = tiffdoTiles;
  }
  if (pInfo->DataOrganization == tiffdoStrips) {
    if (!state.byteCountsSeen && pInfo->Compression != tiffcUncompressed) return Y_REPORT_CODE(Y_E_FILE_FORMAT);
    // A height of 100 with 32 rows per strip gives 4 strips, the last of them 4 rows high. With
    // three separate planes the directory must list 12. RowsPerStrip above the height, as large as
    // 2^32 - 1, means one strip per plane.
    const YUInt64 strips =
        pInfo->RowsPerStrip > pInfo->Height ? 1 : CeilDiv(pInfo->Height, pInfo->RowsPerStrip);
    if (strips * planes != static_cast<YUInt64>(pInfo->DataPartCount)) return Y_REPORT_CODE(Y_E_FILE_FORMAT);
    // A lone TileWidth or TileLength may have been stored. Clearing the tile fields here, and
    // RowsPerStrip in the other branch, leaves just the values of the layout in use.
    pInfo->TileWidth = pInfo->TileHeight = 0;
    pInfo->TilesHorz = pInfo->TilesVert = 0;
  } else {
    pInfo->RowsPerStrip = 0;
    if (!state.byteCountsSeen && pInfo->Compression != tiffcUncompressed) {
      return FileFormat(u"TIFF TileByteCounts not defined even though compression is used");
    }
    // Must come before the divisions below: tiles listed under TileOffsets reach this point even
    // if one or both size tags were absent.
    if (pInfo->TileWidth == 0 || pInfo->TileHeight == 0) return FileFormat(u"Invalid TIFF tile size");
    // A 1000 x 600 image with 256 x 256 tiles needs 4 across and 3 down, so 12 parts, or 36 with
    // three separate planes. Partly covered tiles at the right and bottom edges count in full.
    const YUInt64 horz = pInfo->TileWidth > pInfo->Width ? 1 : CeilDiv(pInfo->Width, pInfo->TileWidth);
    const YUInt64 vert = pInfo->TileHeight > pInfo->Height ? 1 : CeilDiv(pInfo->Height, pInfo->TileHeight);
    YUInt64 tiles = 0;  // each factor is below 2^32, the planes below 2^31
    if (Y_FAILED(ycore::SizeMultiply(horz, vert, planes, &tiles)) ||
        tiles != static_cast<YUInt64>(pInfo->DataPartCount)) {
      return FileFormat(u"Incorrect TIFF tile count");
    }
    // The casts lose nothing: a tile side read from the file is at least 16, so even a width of
    // 2^32 - 1 gives no more than 2^28 tiles.
    pInfo->TilesHorz = static_cast<YInt32>(horz);
    pInfo->TilesVert = static_cast<YInt32>(vert);
  }
  const YInt32 x = pInfo->ExtraSamples;
  const YInt32 n = pInfo->SamplesPerPixel;
  // Here the sample counts are final, so the layout can be held against the photometric value.
  // Values without a case pass this switch unchecked.
  switch (pInfo->PhotometricInterpretation) {
    case tiffpiWhiteIsZero:
    case tiffpiBlackIsZero:
      // One sample must remain after the declared extras. Two samples with none declared are
      // accepted too, so gray with an undeclared second sample can be read.
      if (!(n - x == 1 || (n == 2 && x == 0))) {
        return FileFormat(u"Invalid TIFF SamplesPerPixel or ExtraSamplesCount for monochrome PhotometricInterpretation");
      }
      break;
    case tiffpiRGB:
      // Three samples with no extras pass, as do four with or without one declared extra. Five
      // samples with one declared extra leave 4 and are refused.
      if (!(n - x == 3 || (n == 4 && x == 0))) {
        return FileFormat(u"Invalid TIFF SamplesPerPixel or ExtraSamplesCount for RGB PhotometricInterpretation");
      }
      break;
    case tiffpiRGB_Palette: {
      if (n != 1) return FileFormat(u"TIFF SamplesPerPixel value is not 1 for indexed image");
      if (x != 0) return FileFormat(u"TIFF ExtraSamples defined for indexed image");
      if (pInfo->SampleInfos[0].Format != tiffsfUnsignedInteger) {
        return FileFormat(u"Invalid TIFF pixel format for indexed image");
      }
      // 3 x 2^BitCount only where the shift is defined; larger counts cannot match.
      YInt32 length = 0;
      if (pInfo->ColorMap != nullptr) Y_CHECK(YArrayGetLength(pInfo->ColorMap, &length));
      const YUInt32 bits = pInfo->SampleInfos[0].BitCount;
      // The map holds one value per color for each of red, green and blue: 8 bits need 768 values
      // and 4 bits need 48. The multiplication is done in 64 bits, so it cannot wrap for counts up
      // to 31. An absent map has length 0 and is refused as well.
      if (bits >= 32 || length == 0 || static_cast<YUInt64>(length) != 3 * (YUInt64{1} << bits)) {
        return FileFormat(u"Inconsistent number of colors in TIFF palette");
      }
      break;
    }
    default: break;
  }
  YInt32 length = 0;
  if (pInfo->SMinSampleValue != nullptr) {
    Y_CHECK(YArrayGetLength(pInfo->SMinSampleValue, &length));
    // One bound per sample is expected. An empty array is let through as if no bound had been
    // given.
    if (length != 0 && length != n) return FileFormat(u"Invalid TIFF SMinSampleValue count");
  }
  if (pInfo->SMaxSampleValue != nullptr) {
    Y_CHECK(YArrayGetLength(pInfo->SMaxSampleValue, &length));
    if (length != 0 && length != n) return FileFormat(u"Invalid TIFF SMaxSampleValue count");
  }
  return Y_OK;
}

}  // namespace

namespace ymedia {

// Reads the directory whole, applies its entries one by one, notes where the chain goes on, checks
// the combined result and only then decodes. Fields whose tags are absent keep what hInfo brought
// along, so it has to come in its initial state. After a failure it may be partly filled.
YResult YTiffReaderReadImage(HYObject hReader, YUInt32 flags, HYObject hInfo, HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(hInfo);
  TiffReader* pReader = TiffReaderOfUnchecked(hReader);
  TiffInfo* pInfo = TiffInfoOfUnchecked(hInfo);
  const YInt64 directoryPosition = pReader->Position;
  YUInt8 countBytes[2] = {};
  Y_CHECK(TiffReadBlock(pReader, countBytes, 2));
  ByteCursor countCursor(countBytes, 2);
  YUInt16 entryCount = 0;
  Y_CHECK(ReadUInt16(&countCursor, pReader->ByteOrder, &entryCount));
  pInfo->ByteOrder = pReader->ByteOrder;
  // Twelve bytes per entry plus the 4-byte offset of the next directory: 3 entries make 40 bytes.
  // The largest possible directory, 65535 entries, stays below 800 KB.
  const YUInt64 directorySize = 12u * static_cast<YUInt64>(entryCount) + 4;
  void* pBlock = nullptr;
  Y_CHECK(TiffCheckAvailable(pReader, directorySize));
  Y_CHECK(YMemoryAllocate(static_cast<YSizeType>(directorySize), &pBlock));
  ycore::Block directory(pBlock);
  Y_CHECK(TiffReadBlock(pReader, pBlock, directorySize));
  if ((flags & 0x10000u) != 0 && entryCount != 0) {
    void* pPairs = nullptr;
    Y_CHECK(YMemoryAllocateZeroedArray(sizeof(YKeyValuePair), entryCount, &pPairs));
    pInfo->UnknownTags = static_cast<YKeyValuePair*>(pPairs);
    // Room for the case that every entry is unknown. Without the flag the capacity is not set here
    // and nothing is kept.
    pInfo->UnknownTagCapacity = entryCount;
  }
  ByteCursor cursor(pBlock, static_cast<YSizeType>(directorySize));
  DirectoryState state;
  // Lower than any tag, so a first entry with tag 0 is neither out of order nor a repeat.
  YInt32 previousTag = -1;
  for (YUInt16 i = 0; i < entryCount; ++i) {
    YUInt16 tag = 0;
    Y_CHECK(ReadUInt16(&cursor, pReader->ByteOrder, &tag));
    // Ascending order is more than a formality: ApplyTag and ExpectedCount count on BitsPerSample
    // before SamplesPerPixel and on offsets before byte counts. Equal neighbors are let through
    // and handled below.
    if (static_cast<YInt32>(tag) < previousTag) return FileFormat(u"Invalid tag order in TIFF");
    YUInt16 expectedType = 0;
    bool single = false;
    // A repeated tag is treated as unknown, so the first entry decides and the later one cannot
    // replace values that other tags were already checked against. With the flag set it is kept
    // among the unknown tags.
    const bool known = static_cast<YInt32>(tag) != previousTag && TagShape(tag, &expectedType, &single);
    previousTag = tag;
    ycore::Ref<HYObject> array;
    if (!known) {
      const bool keep = (flags & 0x10000u) != 0;
      // Type 0 and count 0 accept whatever the entry says. Without the flag no array is asked for,
      // so the values are neither read nor proven to exist.
      Y_CHECK(YTiffReaderReadEntryValues(pReader, &cursor, 0, 0, keep ? array.out() : nullptr));
      if (keep) Y_CHECK(KeepUnknownTag(pInfo, tag, &array));
      continue;
    }
    YUInt32 expectedCount = 0;
    // This has to be computed entry by entry, since for byte counts and sample formats it depends
    // on tags already applied.
    Y_CHECK(ExpectedCount(pInfo, tag, &expectedCount));
    bool passOver = false;
    Y_CHECK(ShouldPassOver(pReader, cursor, tag, expectedType, expectedCount, &passOver));
    if (passOver) {
      Y_CHECK(cursor.Skip(10));  // field type, count and value field
      continue;
    }
    if (expectedType == kInteger || expectedType == tifftRational) {
      EntryNumbers numbers;
      Y_CHECK(ReadEntryNumbers(pReader, &cursor, expectedType, expectedCount, &numbers));
      Y_CHECK(ApplyTag(pInfo, &state, tag, numbers));
      continue;
    }
    Y_CHECK(YTiffReaderReadEntryValues(pReader, &cursor, expectedType, expectedCount, array.out()));
    if (array.get() == nullptr) continue;  // a field type without element type: as if absent
    ApplyArrayTag(pInfo, tag, &array);
  }
  YUInt32 nextOffset = 0;
  // Every way through the loop consumes the full 12 bytes of its entry, so the cursor now stands
  // at the last 4 bytes of the block.
  Y_CHECK(ReadUInt32(&cursor, pReader->ByteOrder, &nextOffset));
  // The current directory is entered before its link is tested. In the other order a directory
  // that points to itself would be read twice.
  Y_CHECK(MarkVisited(pReader, directoryPosition));
  if (nextOffset != 0) {
    YInt64 next = 0;
    Y_CHECK(AbsolutePosition(pReader, nextOffset, &next));
    // The new position is not tested against the stream here; a bad link shows up as an error of
    // the next Read and leaves this image usable.
    pReader->NextDirectoryPosition = WasVisited(pReader, next) ? -1 : next;
  }
  // Without BitsPerSample a pixel is one sample of 1 bit (the information
  // object itself starts with a BitCount of 0).
  if (!state.bitsPerSampleSeen && pInfo->SampleInfos != nullptr) pInfo->SampleInfos[0].BitCount = 1;
  // The next position is already stored at this point. If the check or the decoding fails, the
  // chain can still be followed, whereas an error among the entries ends it.
  Y_CHECK(CheckDirectory(pInfo, state));
  if (phImage == nullptr) return Y_OK;
  return YTiffReaderDecodeImage(pReader, flags, hInfo, phImage);
}

}  // namespace ymedia

namespace {

// ---- Reader slots ---------------------------------------------------------------------------

YResult YTiffReaderIsMultiImage(HYObject, YBoolean* pValue) {
  // The answer is the same for any TIFF file, as a directory chain may hold several images; the
  // file is not examined for it.
  Y_CHECK_ARG_NULL(pValue);
  *pValue = Y_TRUE;
  return Y_OK;
}

YResult YTiffReaderOpen(HYObject hReader, YUInt32) {
  Y_CHECK_ARG_NULL(hReader);
  TiffReader* pReader = TiffReaderOfUnchecked(hReader);
  HYStream hStream = pReader->base.Stream;
  // The data may begin in the middle of a stream. Starting at position 1000, a file offset of 8
  // leads to the absolute position 1008.
  Y_CHECK(YStreamGetPosition(hStream, &pReader->BasePosition));
  Y_CHECK(YStreamGetLength(hStream, &pReader->StreamEnd));
  pReader->Position = pReader->BasePosition;
  pReader->NextDirectoryPosition = -1;
  YUInt8 header[8] = {};
  // The header is taken in steps of 2, 2 and 4 bytes, so that a very short file of another kind is
  // refused for its header and not for ending too early.
  Y_CHECK(TiffReadBlock(pReader, header, 2));
  if (header[0] == 'I' && header[1] == 'I') {
    pReader->ByteOrder = yboLittleEndian;
  } else if (header[0] == 'M' && header[1] == 'M') {
    pReader->ByteOrder = yboBigEndian;
  } else {
    return FileFormat(u"Invalid file header");
  }
  Y_CHECK(TiffReadBlock(pReader, header + 2, 2));
  // The cursor covers all 8 bytes although the last 4 are not read yet. They are filled in before
  // the cursor gets to them.
  ByteCursor cursor(header, sizeof header);
  Y_CHECK(cursor.Skip(2));
  YUInt16 magic = 0;
  Y_CHECK(ReadUInt16(&cursor, pReader->ByteOrder, &magic));
  // The number is read in the order just found, so its bytes are 2A 00 in an II file and 00 2A in
  // an MM file. A mismatch between mark and order is refused here.
  if (magic != 42) return FileFormat(u"Invalid magic");
  Y_CHECK(TiffReadBlock(pReader, header + 4, 4));
  YUInt32 offset = 0;
  Y_CHECK(ReadUInt32(&cursor, pReader->ByteOrder, &offset));
  // A first offset of 0: the file holds no directory, so no image; refused
  // here, as a load that succeeded without an image would be taken for one.
  if (offset == 0) return FileFormat(u"TIFF file contains no image file directory");
  // No directory is read yet. The first Read starts from this position, and an offset beyond the
  // stream is noticed there.
  return AbsolutePosition(pReader, offset, &pReader->NextDirectoryPosition);
}

YResult YTiffReaderRead(HYObject hReader, YUInt32 flags, HYObject hInfo, HYObject* phImage, YBoolean* pRead) {
  if (phImage != nullptr) *phImage = nullptr;
  if (pRead != nullptr) *pRead = Y_FALSE;
  Y_CHECK_ARG_NULL(hReader);
  TiffReader* pReader = TiffReaderOfUnchecked(hReader);
  // The end of the chain is not an error: the result is OK with pRead false and no image. A caller
  // that loops over the images must therefore look at pRead and not just at the result.
  if (pReader->NextDirectoryPosition == -1) return Y_OK;
  pReader->Position = pReader->NextDirectoryPosition;
  // Cleared before the read, so the chain counts as ended unless YTiffReaderReadImage finds a
  // further directory. It also keeps a directory that fails among its entries from being tried
  // again by the next call.
  pReader->NextDirectoryPosition = -1;
  ycore::Ref<HYObject> image;
  // The image is held locally until the read has succeeded, so *phImage stays NULL on failure.
  // When the caller wants no image, the NULL passed on limits the work to reading and checking the
  // directory.
  Y_CHECK(ymedia::YTiffReaderReadImage(hReader, flags, hInfo, phImage != nullptr ? image.out() : nullptr));
  if (phImage != nullptr) *phImage = image.release();
  if (pRead != nullptr) *pRead = Y_TRUE;
  return Y_OK;
}

YResult YTiffReaderDisposeInstance(HYObject hReader) {
  TiffReader* pReader = TiffReaderOfUnchecked(hReader);
  // The visited list is the one block the TIFF part of the reader owns. Pointer and counts are
  // cleared together so that they keep agreeing.
  YMemoryFree(pReader->VisitedDirectories);
  pReader->VisitedDirectories = nullptr;
  pReader->VisitedCount = pReader->VisitedCapacity = 0;
  return Y_OK;
}

// Connects the functions above to the general image reader: callers reach Open and Read through
// these slots. The instance size is that of TiffReader, which begins with the ImageReader part, so
// code that knows just the base works on the same object.
constexpr ymedia::ImageReaderTypeRecord kTiffReaderRecord = {
    .object = ycore::ObjectPart<ymedia::ImageReaderTypeRecord>(YMediaModuleOf, {
        .name = u"TIFF_Reader",
        .baseTypeOf = YImageReaderTypeOf,
        .baseInstanceSize = sizeof(ymedia::ImageReader),
        .instanceSize = sizeof(TiffReader),
        .isSealed = Y_TRUE,
        .dispose = YTiffReaderDisposeInstance,
    }),
    .IsMultiImage = YTiffReaderIsMultiImage,
    .Open = YTiffReaderOpen,
    .Read = YTiffReaderRead,
};

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YTiffReader, kTiffReaderRecord);
