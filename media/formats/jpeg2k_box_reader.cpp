// The JP2 box reader: primitives that read through the bounds-checked cursor
// over the file's bytes and count every read against the innermost open box,
// and one parser per box of the signature, the File Type box, the JP2 Header
// superbox with its inner boxes, and the Contiguous Codestream box.
#include "media/formats/jpeg2k_private.h"

#include <lcms2.h>

#include <cstdio>
#include <iterator>

namespace {

using ymedia::Jp2Box;
using ymedia::Jpeg2KInfo;
using ymedia::Jpeg2KReader;

using ycore::FileFormat;

// Gives the innermost open box, or null at file level, where reads are bounded by the cursor
// alone. The pointer leads into the stack's own items, so use it before the next push or pop and
// don't keep it across one.
Jp2Box* TopBox(Jpeg2KReader* pReader) {
  if (pReader->boxes.count == 0) return nullptr;
  return static_cast<Jp2Box*>(pReader->boxes.items) + (pReader->boxes.count - 1);
}

// Charges and reads through the cursor; a short stream fails with -15 and
// leaves the box count as it was.
template <typename T, typename Read>
YResult ReadValue(Jpeg2KReader* pReader, T* pValue, Read read) {
  Y_CHECK_ARG_NULL(pReader);
  Y_CHECK_ARG_NULL(pValue);
  Jp2Box* pBox = TopBox(pReader);
  // The box limit is tested before the cursor moves, and the charge is made only after the read
  // has succeeded. With 3 bytes left in the box, a 4-byte read fails here and neither the cursor
  // nor the count changes.
  if (pBox != nullptr && pBox->remaining < sizeof(T)) return FileFormat(u"Unexpected end of JP2 box");
  Y_CHECK(read(pReader->cursor, pValue));
  if (pBox != nullptr) pBox->remaining -= static_cast<YUInt32>(sizeof(T));
  return Y_OK;
}

// Proves that count elements of elementSize bytes remain in the stream
// before anything sized by them is allocated.
YResult CheckAvailable(Jpeg2KReader* pReader, YUInt64 count, YUInt64 elementSize) {
  // This measures against the whole stream, not the open box; the box's own limit is still
  // enforced by each read that follows. A box that claims far more content than the file holds
  // therefore fails before memory is requested for it.
  return pReader->cursor.CheckAvailable(count, elementSize);
}

template <typename T>
YResult AllocateArray(T** ppArray, YInt32* pLength, YInt32 length) {
  // The element type is erased here, so sizeof(T) is what tells the shared allocator how large
  // each element is.
  return ymedia::Jpeg2KAllocateArray(reinterpret_cast<void**>(ppArray), pLength, sizeof(T), length);
}

// The enumerated colour spaces that the extended JP2 family defines besides
// sRGB, gray and sYCC (16-18): bi-level, YCbCr, CMYK, CIELab, e-sRGB and the
// like.  They are valid values the reader does not decode.
bool IsExtendedColourSpace(YUInt32 value) {
  // The list separates two failures: a value found here is reported as not supported, while any
  // other value outside 16-18 makes the file malformed. So 12 gives Y_E_NOT_SUPPORTED and 5 gives
  // a format error.
  constexpr YUInt32 kDefined[] = {0, 1, 3, 4, 9, 11, 12, 13, 14, 15, 19, 20, 21, 22, 23, 24};
  for (YUInt32 v : kDefined) {
    if (v == value) return true;
  }
  return false;
}

}  // namespace

namespace ymedia {

namespace {

// Opens the next box, which must be of the expected type.
YResult BeginExpectedBox(Jpeg2KReader* pReader, YUInt32 expected, const YWChar* szMessage) {
  // The box is already pushed when its type is compared, so a mismatch returns with that box still
  // open. The parsers here don't unwind the box stack on errors; after a failure the reader's
  // position and stack are not fit for further parsing.
  YUInt32 type = 0;
  Y_CHECK(YJp2BoxReaderBeginBox(pReader, &type));
  return type == expected ? Y_OK : FileFormat(szMessage);
}

}  // namespace

// ---- Primitives -------------------------------------------------------------------------

YResult YJp2BoxReaderRead(Jpeg2KReader* pReader, void* pBuffer, YSizeType size) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(pBuffer, size);
  Jp2Box* pBox = TopBox(pReader);
  // Same order as in ReadValue: limit, read, then charge. The narrowing cast below can't lose
  // bits, because size has been shown to be no larger than the 32-bit remaining count.
  if (pBox != nullptr && pBox->remaining < size) return FileFormat(u"Unexpected end of JP2 box");
  Y_CHECK(pReader->cursor.ReadBlock(pBuffer, size));
  if (pBox != nullptr) pBox->remaining -= static_cast<YUInt32>(size);
  return Y_OK;
}

// The typed readers differ only in the cursor call they pass; null checks, the box limit and the
// charge are all in ReadValue.
YResult YJp2BoxReaderReadByte(Jpeg2KReader* pReader, YUInt8* pValue) noexcept {
  return ReadValue(pReader, pValue, [](ycore::ByteCursor& c, YUInt8* p) { return c.ReadUInt8(p); });
}

YResult YJp2BoxReaderReadSByte(Jpeg2KReader* pReader, YInt8* pValue) noexcept {
  return ReadValue(pReader, pValue, [](ycore::ByteCursor& c, YInt8* p) { return c.ReadInt8(p); });
}

YResult YJp2BoxReaderReadUInt16(Jpeg2KReader* pReader, YUInt16* pValue) noexcept {
  return ReadValue(pReader, pValue, [](ycore::ByteCursor& c, YUInt16* p) { return c.ReadUInt16BE(p); });
}

// Multi-byte fields are big-endian, so the bytes 00 00 00 0C read as 12.
YResult YJp2BoxReaderReadUInt32(Jpeg2KReader* pReader, YUInt32* pValue) noexcept {
  return ReadValue(pReader, pValue, [](ycore::ByteCursor& c, YUInt32* p) { return c.ReadUInt32BE(p); });
}

YResult YJp2BoxReaderBeginBox(Jpeg2KReader* pReader, YUInt32* pBoxType) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  Y_CHECK_ARG_NULL(pBoxType);
  YUInt32 length32 = 0, type = 0;
  // The header is read through the counting primitives, so its 8 or 16 bytes are charged to the
  // enclosing box, if there is one. Only the content is still to be charged further down.
  Y_CHECK(YJp2BoxReaderReadUInt32(pReader, &length32));
  Y_CHECK(YJp2BoxReaderReadUInt32(pReader, &type));
  YUInt64 length = length32, headerSize = 8;
  // A length of 1 announces a 64-bit length after the type. Box counts are kept in 32 bits, so the
  // upper half has to be zero, and the header is then 16 bytes long.
  if (length32 == 1) {
    YUInt32 high = 0, low = 0;
    Y_CHECK(YJp2BoxReaderReadUInt32(pReader, &high));
    if (high != 0) return Y_REPORT(Y_E_NOT_SUPPORTED, u"Cannot handle JP2 box sizes higher than 2^32", nullptr);
    Y_CHECK(YJp2BoxReaderReadUInt32(pReader, &low));
    length = low;
    headerSize = 16;
  }
  Jp2Box* pOuter = TopBox(pReader);
  // A length of 0 means the box runs to the end of its container: the enclosing box's remaining
  // bytes, or the rest of the stream at file level. The header has already been consumed, so its
  // size is added back to give a total like the other cases. With 100 bytes left after an 8-byte
  // header, length becomes 108 and content 100.
  if (length == 0) {
    length = (pOuter != nullptr ? YUInt64{pOuter->remaining} : YUInt64{pReader->cursor.Remaining()}) + headerSize;
    if (length > 0xFFFFFFFFu) return ycore::ReportOverflow();
  }
  // The stated length includes the header, so a smaller one would make the unsigned subtraction
  // below wrap to a huge content size.
  if (length < headerSize) return FileFormat(u"JP2 box length is less than its header");
  const YUInt64 content = length - headerSize;
  // The whole content is taken from the enclosing box now, so later reads need only charge the
  // inner box. If the outer box has 45 bytes left and the inner length is 22, the header reads
  // leave 37 and this leaves 23, which is exactly what follows the inner box.
  if (pOuter != nullptr) {
    if (content > pOuter->remaining) return FileFormat(u"JP2 box length is greater than outter box content length");
    pOuter->remaining -= static_cast<YUInt32>(content);
  }
  const Jp2Box box = {static_cast<YUInt32>(length), type, static_cast<YUInt32>(content)};
  // pOuter is not used after this push, which may change the storage it points into.
  Y_CHECK(YStackPush(&pReader->boxes, nullptr, &box, sizeof box));
  *pBoxType = type;
  return Y_OK;
}

YResult YJp2BoxReaderGetRemaining(Jpeg2KReader* pReader, YUInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  Y_CHECK_ARG_NULL(pValue);
  Jp2Box box{};
  // Peeking copies the top box, so the caller gets a snapshot that later reads do not update; the
  // loops here ask again on each pass.
  Y_CHECK(YStackPeek(&pReader->boxes, nullptr, &box, sizeof box));
  *pValue = box.remaining;
  return Y_OK;
}

YResult YJp2BoxReaderEndBox(Jpeg2KReader* pReader) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  YUInt32 remaining = 0;
  Y_CHECK(YJp2BoxReaderGetRemaining(pReader, &remaining));
  // Leftover bytes are an error and leave the box open, so a parser ending this way has to consume
  // its content exactly. Nothing is given back to the enclosing box on the pop, because it was
  // charged for the full content when the box began.
  if (remaining != 0) return FileFormat(u"JP2 box contains more content than expected");
  return YStackPop(&pReader->boxes, nullptr, nullptr, 0);
}

YResult YJp2BoxReaderSkipBox(Jpeg2KReader* pReader) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  YUInt32 remaining = 0;
  Y_CHECK(YJp2BoxReaderGetRemaining(pReader, &remaining));
  // Only the unread part is skipped, so this also works after a parser has read some of the
  // fields, as the colour specification parser does with its first three bytes.
  Y_CHECK(pReader->cursor.Skip(remaining));
  return YStackPop(&pReader->boxes, nullptr, nullptr, 0);
}

// ---- Signature and File Type --------------------------------------------------------------

YResult YJp2ReadSignature(Jpeg2KReader* pReader, YBoolean* pIsCodestream) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  Y_CHECK_ARG_NULL(pIsCodestream);
  YUInt8 bytes[12] = {};
  Y_CHECK(YJp2BoxReaderRead(pReader, bytes, 2));
  // Two bytes are enough to tell a raw codestream, which starts with FF 4F, from the signature
  // box, which starts with 00 00. The cursor goes back so that the decoder sees the marker again.
  // Seeking does not restore a box's count, so this must run with no box open.
  if (bytes[0] == 0xFF && bytes[1] == 0x4F) {
    Y_CHECK(pReader->cursor.Seek(pReader->cursor.Position() - 2));
    *pIsCodestream = Y_TRUE;
    return Y_OK;
  }
  // The signature is compared as twelve plain bytes and not opened as a box, so the stack is still
  // empty when the File Type box is read next.
  Y_CHECK(YJp2BoxReaderRead(pReader, bytes + 2, 10));
  for (YSizeType i = 0; i < sizeof bytes; ++i) {
    if (bytes[i] != kJp2Signature[i]) return FileFormat(u"Invalid JP2 signature");
  }
  *pIsCodestream = Y_FALSE;
  return Y_OK;
}

YResult YJp2ReadFileTypeBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  Y_CHECK_ARG_NULL(pInfo);
  // This parser opens its own box, as the image header parser does; those called from the table in
  // YJp2ReadHeaderBox get theirs already open.
  Y_CHECK(BeginExpectedBox(pReader, kJp2Ftyp, u"Expected JP2 FTYP box"));
  Y_CHECK(YJp2BoxReaderReadUInt32(pReader, &pInfo->Brand));
  Y_CHECK(YJp2BoxReaderReadUInt32(pReader, &pInfo->MinorVersion));
  YUInt32 remaining = 0;
  Y_CHECK(YJp2BoxReaderGetRemaining(pReader, &remaining));
  // The list fills the rest of the box, four bytes an entry. With 10 bytes left the count is 2,
  // and the 2 bytes over make YJp2BoxReaderEndBox refuse the file. The quotient of a 32-bit size
  // by 4 fits a signed 32-bit count.
  const YInt32 count = static_cast<YInt32>(remaining / 4);
  Y_CHECK(CheckAvailable(pReader, static_cast<YUInt64>(count), 4));
  Y_CHECK(AllocateArray(&pInfo->Compatibilities, &pInfo->CompatibilitiesLength, count));
  bool compatible = false;
  for (YInt32 i = 0; i < count; ++i) {
    Y_CHECK(YJp2BoxReaderReadUInt32(pReader, &pInfo->Compatibilities[i]));
    compatible = compatible || pInfo->Compatibilities[i] == kJp2Brand;
  }
  Y_CHECK(YJp2BoxReaderEndBox(pReader));
  // Support is decided by the compatibility list alone; Brand is stored but not tested. A file
  // with another brand is accepted if kJp2Brand is in its list, and an empty list is refused.
  if (!compatible) return Y_REPORT(Y_E_NOT_SUPPORTED, u"Incompatible version of JP2 file", nullptr);
  return Y_OK;
}

// ---- JP2 Header ----------------------------------------------------------------------------

YResult YJp2ReadImageHeaderBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  Y_CHECK_ARG_NULL(pInfo);
  Y_CHECK(BeginExpectedBox(pReader, kJp2Ihdr, u"Expected JP2 IHDR box"));
  Y_CHECK(YJp2BoxReaderReadUInt32(pReader, &pInfo->Height));
  Y_CHECK(YJp2BoxReaderReadUInt32(pReader, &pInfo->Width));
  Y_CHECK(YJp2BoxReaderReadUInt16(pReader, &pInfo->ComponentCount));
  // The later parsers size the component depth array and check component indices by this count, so
  // it has to be within range before they run.
  if (pInfo->ComponentCount < 1 || pInfo->ComponentCount > 16384) {
    return FileFormat(u"JP2 IHDR.NC field value is out of range");
  }
  Y_CHECK(YJp2BoxReaderReadByte(pReader, &pInfo->BitsPerComponent));
  // 255 means that the components have their own depths in a Bits Per Component box, which
  // CheckHeader then demands. Otherwise the top bit is the sign flag and the low seven bits are
  // limited to 37: 0x87 is masked to 7 and passes, while 0x26 is 38 and fails.
  if (pInfo->BitsPerComponent != 255 && (pInfo->BitsPerComponent & 0x7F) > 37) {
    return FileFormat(u"JP2 IHDR.BPC field value is invalid");
  }
  Y_CHECK(YJp2BoxReaderReadByte(pReader, &pInfo->CompressionType));
  if (pInfo->CompressionType != 7) return FileFormat(u"JP2 IHDR.C field value is invalid");
  YUInt8 unknown = 0;
  Y_CHECK(YJp2BoxReaderReadByte(pReader, &unknown));
  if (unknown > 1) return FileFormat(u"JP2 IHDR.C Unk field values is invalid");
  pInfo->UnknownColorspace = unknown;
  Y_CHECK(YJp2BoxReaderReadByte(pReader, &pInfo->IntelectualProperty));
  if (pInfo->IntelectualProperty > 1) return FileFormat(u"JP2 IHDR.IPR field value is invalid");
  return YJp2BoxReaderEndBox(pReader);
}

YResult YJp2ReadBitsPerComponentBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  Y_CHECK_ARG_NULL(pInfo);
  // One byte per component is expected, so the image header must have been read first. A box with
  // fewer bytes fails in the reads and one with more fails in YJp2BoxReaderEndBox.
  Y_CHECK(CheckAvailable(pReader, pInfo->ComponentCount, 1));
  Y_CHECK(AllocateArray(&pInfo->BitsPerComponents, &pInfo->BitsPerComponentsLength, pInfo->ComponentCount));
  for (YInt32 i = 0; i < pInfo->ComponentCount; ++i) {
    Y_CHECK(YJp2BoxReaderReadByte(pReader, &pInfo->BitsPerComponents[i]));
    if ((pInfo->BitsPerComponents[i] & 0x7F) > 37) return FileFormat(u"One of JP2 BPC fields is invalid");
  }
  return YJp2BoxReaderEndBox(pReader);
}

YResult YJp2ReadColourSpecificationBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  Y_CHECK_ARG_NULL(pInfo);
  YUInt8 precedence = 0, approximation = 0;
  Y_CHECK(YJp2BoxReaderReadByte(pReader, &pInfo->SpecificationMethod));
  Y_CHECK(YJp2BoxReaderReadByte(pReader, &precedence));
  // Precedence and approximation are read only to step over them; neither affects the result.
  Y_CHECK(YJp2BoxReaderReadByte(pReader, &approximation));
  if (pInfo->SpecificationMethod == 1) {
    YUInt32 enumerated = 0;
    Y_CHECK(YJp2BoxReaderReadUInt32(pReader, &enumerated));
    if (enumerated < 16 || enumerated > 18) {
      if (!IsExtendedColourSpace(enumerated)) return FileFormat(u"JP2 COLR.EnumCS field value is out of range");
      char text[64];
      std::snprintf(text, sizeof text, "JP2 color space %u is not supported", static_cast<unsigned>(enumerated));
      return YErrorSetLastA(Y_E_NOT_SUPPORTED, text, nullptr, 0, nullptr, 0);
    }
    // The file's number is cast straight to the enum, so the enumerators for 16 to 18 have to keep
    // those values.
    pInfo->Colorspace = static_cast<Jpeg2KColorspace>(enumerated);
    return YJp2BoxReaderEndBox(pReader);
  }
  if (pInfo->SpecificationMethod == 2) {
    YUInt32 size = 0;
    Y_CHECK(YJp2BoxReaderGetRemaining(pReader, &size));
    // The profile is read in place: the cursor's bytes are the file's.
    Y_CHECK(CheckAvailable(pReader, size, 1));
    const YUInt8* pProfile = nullptr;
    Y_CHECK(pReader->cursor.View(size, &pProfile));
    // View takes the bytes from the cursor without charging the box, so the count is cleared by
    // hand. Without this YJp2BoxReaderEndBox would report the whole profile as unread content.
    TopBox(pReader)->remaining = 0;
    // The profile is opened only to learn its colour space and is closed before anything else can
    // return. A profile that is neither gray nor RGB gives j2kcUnknown, for which CheckHeader
    // makes no colour count comparison.
    cmsHPROFILE hProfile = cmsOpenProfileFromMem(pProfile, size);
    if (hProfile == nullptr) return FileFormat(u"Embedded JP2 ICC profile is invalid");
    const cmsColorSpaceSignature space = cmsGetColorSpace(hProfile);
    cmsCloseProfile(hProfile);
    pInfo->Colorspace = space == cmsSigGrayData ? j2kcGrayscale : space == cmsSigRgbData ? j2kcsRGB : j2kcUnknown;
    return YJp2BoxReaderEndBox(pReader);
  }
  // Other specification methods are tolerated: the colour space stays unknown and the rest of the
  // box is skipped.
  pInfo->Colorspace = j2kcUnknown;
  return YJp2BoxReaderSkipBox(pReader);
}

YResult YJp2ReadPaletteBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  Y_CHECK_ARG_NULL(pInfo);
  YUInt16 entries = 0;
  Y_CHECK(YJp2BoxReaderReadUInt16(pReader, &entries));
  if (entries < 1 || entries > 1024) return FileFormat(u"JP2 PCLR.NE field value is out of range");
  pInfo->PaletteEntryCount = entries;
  Y_CHECK(YJp2BoxReaderReadByte(pReader, &pInfo->PaletteColumnCount));
  const YInt32 columns = pInfo->PaletteColumnCount;
  if (columns == 0) return FileFormat(u"JP2 PCLR.NPC field value is out of range");
  Y_CHECK(CheckAvailable(pReader, static_cast<YUInt64>(columns), 1));
  Y_CHECK(AllocateArray(&pInfo->PaletteColumnBitDepths, &pInfo->PaletteColumnBitDepthsLength, columns));
  YUInt64 entrySize = 0;
  for (YInt32 c = 0; c < columns; ++c) {
    Y_CHECK(YJp2BoxReaderReadByte(pReader, &pInfo->PaletteColumnBitDepths[c]));
    if ((pInfo->PaletteColumnBitDepths[c] & 0x7F) > 37) {
      return FileFormat(u"One of JP2 PCLR.Bi fields contains invalid value");
    }
    // Each column is stored in whole bytes, so its depth is rounded up. Columns of 8 and 12 bits
    // take 1 and 2 bytes, which makes 3 bytes an entry.
    entrySize += static_cast<YUInt64>((Jp2Depth(pInfo->PaletteColumnBitDepths[c]) + 7) / 8);
  }
  // Entries times entry size has to be present in the stream before the tables are allocated: 256
  // entries of 3 bytes need 768 bytes.
  Y_CHECK(CheckAvailable(pReader, entries, entrySize));
  Jpeg2KFreePaletteValues(pInfo);
  void* pTable = nullptr;
  Y_CHECK(YMemoryAllocateZeroed(sizeof(YInt32*) * static_cast<YSizeType>(columns), &pTable));
  // The zeroed table and its column count are attached to the info before the columns are
  // allocated. If a column allocation fails, the info still owns what exists and the missing
  // columns are null.
  pInfo->paletteValues = static_cast<YInt32**>(pTable);
  pInfo->paletteValueColumnCount = columns;
  for (YInt32 c = 0; c < columns; ++c) {
    void* pColumn = nullptr;
    Y_CHECK(YMemoryAllocateZeroed(sizeof(YInt32) * entries, &pColumn));
    pInfo->paletteValues[c] = static_cast<YInt32*>(pColumn);
  }
  // The file stores entry after entry, each with all its columns, while the table is kept by
  // column; hence the index order [c][i] at the end.
  for (YInt32 i = 0; i < entries; ++i) {
    for (YInt32 c = 0; c < columns; ++c) {
      const YUInt8 depthByte = pInfo->PaletteColumnBitDepths[c];
      const YInt32 depth = Jp2Depth(depthByte);
      YUInt32 value = 0;
      if (depth <= 8) {
        YUInt8 v = 0;
        Y_CHECK(YJp2BoxReaderReadByte(pReader, &v));
        value = v;
      } else if (depth <= 16) {
        YUInt16 v = 0;
        Y_CHECK(YJp2BoxReaderReadUInt16(pReader, &v));
        value = v;
      } else if (depth <= 24) {
        // Three-byte values are read as a high byte and a 16-bit low part: 0x12 and 0x3456 give
        // 0x123456.
        YUInt8 high = 0;
        YUInt16 low = 0;
        Y_CHECK(YJp2BoxReaderReadByte(pReader, &high));
        Y_CHECK(YJp2BoxReaderReadUInt16(pReader, &low));
        value = YUInt32{high} * 65536u + low;
      } else if (depth <= 32) {
        Y_CHECK(YJp2BoxReaderReadUInt32(pReader, &value));
      } else {
        // The depth check above lets some depths over 32 through; they are refused here, when the
        // first such value is reached.
        return Y_REPORT(Y_E_NOT_SUPPORTED, u"More than 32 bits per palette entry are not supported in JP2", nullptr);
      }
      YInt64 signedValue = value;
      if (Jp2IsSigned(depthByte) && depth < 64) {
        // Signed columns are sign-extended from their own depth. At 8 bits half is 128, so 0xFF
        // becomes 255 - 256 = -1 and 0x7F stays 127. The 64-bit type is needed because at 32 bits
        // 2 * half is 2^32.
        const YInt64 half = YInt64{1} << (depth - 1);
        signedValue = static_cast<YInt64>(value & ((YUInt64{1} << depth) - 1));
        if (signedValue >= half) signedValue -= 2 * half;
      }
      pInfo->paletteValues[c][i] = static_cast<YInt32>(signedValue);
    }
  }
  return YJp2BoxReaderEndBox(pReader);
}

YResult YJp2ReadComponentMappingBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  Y_CHECK_ARG_NULL(pInfo);
  YUInt32 size = 0;
  Y_CHECK(YJp2BoxReaderGetRemaining(pReader, &size));
  // At least one 4-byte mapping is required. Any 1 to 3 bytes left over after the last whole one
  // are caught by YJp2BoxReaderEndBox.
  if (size < 4) return FileFormat(u"JP2 CMAP box is empty");
  const YInt32 count = static_cast<YInt32>(size / 4);
  Y_CHECK(CheckAvailable(pReader, static_cast<YUInt64>(count), 4));
  Y_CHECK(AllocateArray(&pInfo->ComponentMappings, &pInfo->ComponentMappingsLength, count));
  for (YInt32 i = 0; i < count; ++i) {
    Jpeg2KComponentMapping& entry = pInfo->ComponentMappings[i];
    YUInt8 mapType = 0;
    Y_CHECK(YJp2BoxReaderReadUInt16(pReader, &entry.Index));
    if (entry.Index >= pInfo->ComponentCount) return FileFormat(u"One of JP2 CMAP.CMPi field values is out of range");
    Y_CHECK(YJp2BoxReaderReadByte(pReader, &mapType));
    if (mapType > 1) return FileFormat(u"One of JP2 CMAP.MTYPi fields contains invalid value");
    entry.MapType = static_cast<Jpeg2KComponentMapType>(mapType);
    // The column can't be checked against the palette yet, since the palette box may come later in
    // the header; CheckHeader does that. Here it is only required to be 0 for a mapping that does
    // not use the palette.
    Y_CHECK(YJp2BoxReaderReadByte(pReader, &entry.PaletteColumn));
    if (mapType == 0 && entry.PaletteColumn != 0) {
      return FileFormat(u"One of JP2 CMAP.PCOLi fields contains non-zero value");
    }
  }
  return YJp2BoxReaderEndBox(pReader);
}

YResult YJp2ReadChannelDefinitionBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  Y_CHECK_ARG_NULL(pInfo);
  YUInt16 count = 0;
  Y_CHECK(YJp2BoxReaderReadUInt16(pReader, &count));
  if (count == 0) return FileFormat(u"JP2 CDEF.N value is invalid");
  Y_CHECK(CheckAvailable(pReader, count, 6));
  Y_CHECK(AllocateArray(&pInfo->ChannelDefinitions, &pInfo->ChannelDefinitionsLength, count));
  auto isOpacity = [](Jpeg2KChannelType t) { return t == j2kctOpacity || t == j2kctPremultipliedOpacity; };
  YInt32 largest = 0;
  for (YInt32 i = 0; i < count; ++i) {
    Jpeg2KChannelDefinition& definition = pInfo->ChannelDefinitions[i];
    YUInt16 type = 0;
    Y_CHECK(YJp2BoxReaderReadUInt16(pReader, &definition.Index));
    Y_CHECK(YJp2BoxReaderReadUInt16(pReader, &type));
    // Types 0, 1 and 2 and the unspecified type 65535 are the accepted ones. The rules below tie
    // each to its association, where 0 is the whole image, 65535 is none, and other values number
    // a colour from 1.
    if (type > 2 && type != 65535) return FileFormat(u"One of JP2 CDEF.TYPi fields contains invalid value");
    definition.Type = static_cast<Jpeg2KChannelType>(type);
    Y_CHECK(YJp2BoxReaderReadUInt16(pReader, &definition.Association));
    const YUInt16 association = definition.Association;
    if (definition.Type == j2kctColor && (association == 0 || association == 65535)) {
      return FileFormat(u"One of JP2 CDEFi fields specifies color channel with association to whole image or no association");
    }
    if (isOpacity(definition.Type) && association == 65535) {
      return FileFormat(u"One of JP2 CDEFi fields specifies opacity channel with no association");
    }
    if (definition.Type == j2kctUnspecified && association != 65535) {
      return FileFormat(u"One of JP2 CDEFi fields specifies unspecified channel with association");
    }
    if (definition.Type != j2kctUnspecified && association != 65535) {
      for (YInt32 j = 0; j < i; ++j) {
        const Jpeg2KChannelDefinition& earlier = pInfo->ChannelDefinitions[j];
        if (earlier.Type == definition.Type && earlier.Association == association) {
          return FileFormat(u"Two of JP2 CDEFi fields specifies same channel type and association");
        }
        // Opacity for the whole image overlaps opacity for any single colour, so 0 on either side
        // is a conflict. Opacity for 0 and for 2 is refused, while separate opacity channels for 1
        // and 2 are allowed.
        if (isOpacity(earlier.Type) && isOpacity(definition.Type) &&
            (earlier.Association == association || earlier.Association == 0 || association == 0)) {
          return FileFormat(u"Two of JP2 CDEFi fields specifies different opacity for the same association");
        }
      }
      // Opacity associations count here too, so an opacity channel for colour 4 requires a colour
      // channel 4 in the check below.
      if (association > largest) largest = association;
    }
  }
  if (largest == 0) return FileFormat(u"JP2 CDEFi fields do not specify accosiation for any color");
  // Colours have to be numbered without gaps: associations 1 and 3 alone are refused because 2 is
  // missing. CheckHeader relies on this when it takes the largest association as the number of
  // colours.
  for (YInt32 colour = 1; colour <= largest; ++colour) {
    bool found = false;
    for (YInt32 i = 0; i < count && !found; ++i) {
      found = pInfo->ChannelDefinitions[i].Type == j2kctColor && pInfo->ChannelDefinitions[i].Association == colour;
    }
    if (!found) return FileFormat(u"JP2 CDEFi fields do not specify accosiations for all colors");
  }
  return YJp2BoxReaderEndBox(pReader);
}

YResult YJp2ReadResolutionFields(Jpeg2KReader* pReader, YUInt16* pVN, YUInt16* pVD, YUInt16* pHN, YUInt16* pHD,
                                 YInt8* pVE, YInt8* pHE) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  // The order is fixed by the file: the vertical fraction, the horizontal fraction, then the two
  // signed exponents. That is ten bytes, and the caller's YJp2BoxReaderEndBox refuses a box with
  // more.
  Y_CHECK(YJp2BoxReaderReadUInt16(pReader, pVN));
  Y_CHECK(YJp2BoxReaderReadUInt16(pReader, pVD));
  Y_CHECK(YJp2BoxReaderReadUInt16(pReader, pHN));
  Y_CHECK(YJp2BoxReaderReadUInt16(pReader, pHD));
  Y_CHECK(YJp2BoxReaderReadSByte(pReader, pVE));
  return YJp2BoxReaderReadSByte(pReader, pHE);
}

YResult YJp2ReadResolutionBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  Y_CHECK_ARG_NULL(pInfo);
  bool capture = false, display = false;
  // The two inner boxes may come in either order, each at most once. Unlike the JP2 Header loop,
  // this one refuses unknown types instead of skipping them. It ends because each box header uses
  // up at least 8 bytes of the enclosing count.
  for (;;) {
    YUInt32 remaining = 0;
    Y_CHECK(YJp2BoxReaderGetRemaining(pReader, &remaining));
    if (remaining == 0) break;
    YUInt32 type = 0;
    Y_CHECK(YJp2BoxReaderBeginBox(pReader, &type));
    if (type == kJp2Resc) {
      if (capture) return FileFormat(u"More than one Capture Resolution box inside a JP2 Resolution box");
      capture = true;
      Y_CHECK(YJp2ReadResolutionFields(pReader, &pInfo->VRcN, &pInfo->VRcD, &pInfo->HRcN, &pInfo->HRcD, &pInfo->VRcE,
                                       &pInfo->HRcE));
    } else if (type == kJp2Resd) {
      if (display) return FileFormat(u"More than one Default Display Resolution box inside a JP2 Resolution box");
      display = true;
      Y_CHECK(YJp2ReadResolutionFields(pReader, &pInfo->VRdN, &pInfo->VRdD, &pInfo->HRdN, &pInfo->HRdD, &pInfo->VRdE,
                                       &pInfo->HRdE));
    } else {
      return FileFormat(u"Expected JP2 RESC or RESD box");
    }
    Y_CHECK(YJp2BoxReaderEndBox(pReader));
  }
  Y_CHECK(YJp2BoxReaderEndBox(pReader));
  if (!capture && !display) {
    return FileFormat(u"Neither Capture Resolution nor Default Display Resolution box found inside JP2 Resolution box");
  }
  return Y_OK;
}

namespace {

// The header's consistency checks after its last inner box.
YResult CheckHeader(const Jpeg2KInfo* pInfo, bool hasBpcc, bool hasColr, bool hasPclr, bool hasCmap, bool hasCdef) {
  // These checks compare boxes with one another and therefore wait until all of them are read, as
  // their order in the header is not fixed. The Bits Per Component box must be present exactly
  // when the image header's depth is 255.
  if (pInfo->BitsPerComponent == 255 && !hasBpcc) {
    return FileFormat(u"JP2 Bits Per Component box not found inside a JP2 Header box");
  }
  if (pInfo->BitsPerComponent != 255 && hasBpcc) {
    return FileFormat(u"Unexpected JP2 Bits Per Component box found inside a JP2 Header box");
  }
  if (!hasColr) return FileFormat(u"JP2 Color specification box not found inside a JP2 Header box");
  // Returns the raw depth byte with its sign flag, from the image header if one depth serves all
  // components, else from the component's own entry.
  auto componentDepth = [pInfo](YUInt16 index) -> YUInt8 {
    if (pInfo->BitsPerComponent != 255) return pInfo->BitsPerComponent;
    return index < pInfo->BitsPerComponentsLength ? pInfo->BitsPerComponents[index] : 0;
  };
  if (hasPclr || hasCmap) {
    if (!hasCmap) {
      return FileFormat(u"As the JP2 Header box contains a Palette box, it must also contain a Component Mapping box");
    }
    for (YInt32 i = 0; i < pInfo->ComponentMappingsLength; ++i) {
      const Jpeg2KComponentMapping& entry = pInfo->ComponentMappings[i];
      if (entry.MapType == j2kcmtDirectUse) continue;
      if (entry.MapType != j2kcmtPaletteMapping) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
      if (!hasPclr) return FileFormat(u"JP2 CMAP.MTYPi uses palette but it is not present");
      if (entry.PaletteColumn >= pInfo->PaletteColumnCount) {
        return FileFormat(u"One of JP2 CMAP.PCOLi field values is out of range");
      }
      // A component's samples serve as palette indices here, so they must not be negative.
      if (Jp2IsSigned(componentDepth(entry.Index))) {
        return FileFormat(u"One of JP2 CMAP field specifies palette mapping channel from signed component");
      }
    }
  }
  // A component mapping replaces the components as the source of channels: one component mapped to
  // three palette columns gives three channels.
  YInt32 channels = hasCmap ? pInfo->ComponentMappingsLength : pInfo->ComponentCount;
  if (hasCdef) {
    YInt32 largest = 0;
    for (YInt32 i = 0; i < pInfo->ChannelDefinitionsLength; ++i) {
      const Jpeg2KChannelDefinition& definition = pInfo->ChannelDefinitions[i];
      if (definition.Index >= channels) return FileFormat(u"One of JP2 CDEF.CNi field values is out of range");
      if (definition.Type == j2kctOpacity || definition.Type == j2kctPremultipliedOpacity) {
        YUInt8 depthByte = 0;
        if (hasCmap) {
          // The lookup is in range because definition.Index was just tested against channels,
          // which is the mapping length in this case.
          const Jpeg2KComponentMapping& entry = pInfo->ComponentMappings[definition.Index];
          depthByte = entry.MapType == j2kcmtPaletteMapping && entry.PaletteColumn < pInfo->PaletteColumnBitDepthsLength
                          ? pInfo->PaletteColumnBitDepths[entry.PaletteColumn]
                          : componentDepth(entry.Index);
        } else {
          depthByte = componentDepth(definition.Index);
        }
        if (Jp2IsSigned(depthByte)) {
          return FileFormat(u"One of JP2 CDEFi fields specifies opacity channel with signed component");
        }
      }
      if (definition.Association != 65535 && definition.Association > largest) largest = definition.Association;
    }
    // With channel definitions only colours are counted, so opacity drops out: three colours and
    // an opacity channel for the whole image give 3.
    channels = largest;
  }
  YInt32 colours = 0;
  if (pInfo->Colorspace == j2kcsRGB || pInfo->Colorspace == j2kcsYCC) colours = 3;
  if (pInfo->Colorspace == j2kcGrayscale) colours = 1;
  // A one-channel sRGB header without a palette is a gray image as written
  // by common fingerprint encoders; it is read as gray.
  if (pInfo->Colorspace == j2kcsRGB && channels == 1 && !hasPclr) colours = 1;
  // Zero colours means an unknown space, which is not compared. Without channel definitions one
  // extra channel is tolerated, so sRGB passes with 3 or 4 channels but not 5; with definitions
  // the colour count has to match exactly.
  if (colours != 0 && channels != colours && (hasCdef || channels != colours + 1)) {
    return Y_REPORT(Y_E_NOT_SUPPORTED,
                    u"JP2 Header box specifies color channels for not the same number of channels than it is in the color space",
                    nullptr);
  }
  return Y_OK;
}

}  // namespace

YResult YJp2ReadHeaderBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  Y_CHECK_ARG_NULL(pInfo);
  for (;;) {
    YUInt32 type = 0;
    Y_CHECK(YJp2BoxReaderBeginBox(pReader, &type));
    if (type == kJp2Jp2h) break;
    // Boxes before the header are skipped, but a codestream ahead of it means the header can no
    // longer be used for decoding it.
    if (type == kJp2Jp2c) return FileFormat(u"Expected JP2 JP2H box");
    Y_CHECK(YJp2BoxReaderSkipBox(pReader));
  }
  // The image header has to be the first inner box, because the parsers below depend on its
  // component count.
  Y_CHECK(YJp2ReadImageHeaderBox(pReader, pInfo));
  // The inner boxes this reader parses; a second one of each is refused,
  // except colr, whose later boxes are skipped.
  struct InnerBox {
    YUInt32 type;
    // Null means that a repeated box is skipped instead of refused, so the first colour
    // specification is the one that counts.
    const YWChar* szSecond;
    YResult (*parse)(Jpeg2KReader*, Jpeg2KInfo*) noexcept;
  };
  // The order of the rows matters: their indices are used in seen, and the first five are passed
  // to CheckHeader by position. A new row belongs at the end, or that call must change with it.
  static constexpr InnerBox kInnerBoxes[] = {
      {kJp2Bpcc, u"More than one Bits Per Component box inside a JP2 Header box", YJp2ReadBitsPerComponentBox},  // bpcc
      {kJp2Colr, nullptr, YJp2ReadColourSpecificationBox},                                                 // colr
      {kJp2Pclr, u"More than one Palette box inside a JP2 Header box", YJp2ReadPaletteBox},                // pclr
      {kJp2Cmap, u"More than one Component Mapping box inside a JP2 Header box", YJp2ReadComponentMappingBox},  // cmap
      {kJp2Cdef, u"More than one Channel Definition box inside a JP2 Header box", YJp2ReadChannelDefinitionBox},  // cdef
      {kJp2Res, u"More than one Resolution box inside a JP2 Header box", YJp2ReadResolutionBox},           // res
  };
  bool seen[std::size(kInnerBoxes)] = {};
  for (;;) {
    YUInt32 remaining = 0;
    Y_CHECK(YJp2BoxReaderGetRemaining(pReader, &remaining));
    if (remaining == 0) break;
    YUInt32 type = 0;
    Y_CHECK(YJp2BoxReaderBeginBox(pReader, &type));
    YSizeType i = 0;
    while (i < std::size(kInnerBoxes) && kInnerBoxes[i].type != type) ++i;
    // An index equal to the table size means an unknown type. This test comes first, so seen and
    // the table are never read past their end.
    if (i == std::size(kInnerBoxes) || (seen[i] && kInnerBoxes[i].szSecond == nullptr)) {
      Y_CHECK(YJp2BoxReaderSkipBox(pReader));
    } else if (seen[i]) {
      return FileFormat(kInnerBoxes[i].szSecond);
    } else {
      seen[i] = true;
      Y_CHECK(kInnerBoxes[i].parse(pReader, pInfo));
    }
  }
  // The arguments are bpcc, colr, pclr, cmap and cdef in that order. The resolution box is
  // optional and has no bearing on the others, so its flag is not passed.
  Y_CHECK(CheckHeader(pInfo, seen[0], seen[1], seen[2], seen[3], seen[4]));
  return YJp2BoxReaderEndBox(pReader);
}

YResult YJp2ReadCodestreamBox(Jpeg2KReader* pReader, const YUInt8** ppData, YSizeType* pSize) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  Y_CHECK_ARG_NULL(ppData);
  Y_CHECK_ARG_NULL(pSize);
  // There is no separate case for a missing codestream: at the end of the stream
  // YJp2BoxReaderBeginBox fails to read a header and that error is returned.
  for (;;) {
    YUInt32 type = 0;
    Y_CHECK(YJp2BoxReaderBeginBox(pReader, &type));
    if (type == kJp2Jp2c) break;
    Y_CHECK(YJp2BoxReaderSkipBox(pReader));
  }
  YUInt32 length = 0;
  Y_CHECK(YJp2BoxReaderGetRemaining(pReader, &length));
  // A truncated last box is read as far as the stream goes.
  const YSizeType size = length < pReader->cursor.Remaining() ? length : pReader->cursor.Remaining();
  // The caller gets a view of the cursor's bytes, not a copy, so it must not free them or use them
  // once they are gone. If the box claims 1000 bytes and 600 are left, the size given back is 600.
  Y_CHECK(pReader->cursor.View(size, ppData));
  *pSize = size;
  // The box is popped directly because View did not charge it; YJp2BoxReaderEndBox would see the
  // full count and refuse.
  return YStackPop(&pReader->boxes, nullptr, nullptr, 0);
}

}  // namespace ymedia
