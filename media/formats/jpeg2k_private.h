// The JPEG_2K_Info instance, the reader and writer instances, and the header,
// box and plane routines the JPEG 2000 files share.  Every routine records its
// failure as the thread's last error.
#pragma once

#include "media/formats/formats_private.h"

namespace ymedia {

// A JPEG_2K_Info: the JP2 header fields in property order, each array with
// its length (arrays are owned and freed by the type system), the palette
// values between the palette fields and the component mapping, and the
// encoding choice.
struct Jpeg2KInfo {
  ImageInfo base;
  YUInt32 Brand;
  YUInt32 MinorVersion;
  YUInt32* Compatibilities;
  YInt32 CompatibilitiesLength;
  YUInt32 Width;
  YUInt32 Height;
  YUInt16 ComponentCount;
  YUInt8 BitsPerComponent;
  YUInt8 CompressionType;
  YBoolean UnknownColorspace;
  YUInt8 IntelectualProperty;
  YUInt8* BitsPerComponents;
  YInt32 BitsPerComponentsLength;
  YUInt8 SpecificationMethod;
  Jpeg2KColorspace Colorspace;
  YInt32 PaletteEntryCount;
  YUInt8 PaletteColumnCount;
  YUInt8* PaletteColumnBitDepths;
  YInt32 PaletteColumnBitDepthsLength;
  YInt32** paletteValues;       // owned columns of PaletteEntryCount values, NULL without a palette
  YInt32 paletteValueColumnCount;
  Jpeg2KComponentMapping* ComponentMappings;
  YInt32 ComponentMappingsLength;
  Jpeg2KChannelDefinition* ChannelDefinitions;
  YInt32 ChannelDefinitionsLength;
  YUInt16 VRcN, VRcD, HRcN, HRcD;
  YInt8 VRcE, HRcE;
  YUInt16 VRdN, VRdD, HRdN, HRdD;
  YInt8 VRdE, HRdE;
  Jpeg2KProfile Profile;
  YSingle Ratio;
};

inline Jpeg2KInfo* Jpeg2KInfoOfUnchecked(HYObject hInfo) noexcept { return reinterpret_cast<Jpeg2KInfo*>(hInfo); }

// Frees the palette value columns and their table.
void Jpeg2KFreePaletteValues(Jpeg2KInfo* pInfo) noexcept;
// Replaces an array property with a zeroed one of length elements.
YResult Jpeg2KAllocateArray(void** ppArray, YInt32* pLength, YSizeType elementSize, YInt32 length) noexcept;

// An open box: its length, type and the content bytes not yet consumed.
struct Jp2Box {
  YUInt32 length;
  YUInt32 type;
  YUInt32 remaining;
};

// The JPEG_2K_Reader: the framework's part, the big-endian binary reader over
// the stream, the stream's bytes from the start of the read (every box is
// read through a cursor over them) and the stack of open boxes.
struct Jpeg2KReader {
  ImageReader base;
  HYBinaryReader hBinaryReader;
  HYObject hData;  // YBuffer of the bytes read, NULL before a read
  ycore::ByteCursor cursor;
  YStack boxes;
  YBoolean boxesReady;
};

inline Jpeg2KReader* Jpeg2KReaderOfUnchecked(HYObject hReader) noexcept {
  return reinterpret_cast<Jpeg2KReader*>(hReader);
}

// The JPEG_2K_Writer: the framework's part, the big-endian binary writer and
// the stack of open boxes.
struct Jpeg2KWriter {
  ImageWriter base;
  HYBinaryWriter hBinaryWriter;
  YStack boxes;
  YBoolean boxesReady;
};

inline Jpeg2KWriter* Jpeg2KWriterOfUnchecked(HYObject hWriter) noexcept {
  return reinterpret_cast<Jpeg2KWriter*>(hWriter);
}

// The depth byte of JP2: bit 7 signed, bits 0-6 the depth minus one.
constexpr YInt32 Jp2Depth(YUInt8 depthByte) { return (depthByte & 0x7F) + 1; }
constexpr bool Jp2IsSigned(YUInt8 depthByte) { return (depthByte & 0x80) != 0; }

// The four-character box types and brands.
constexpr YUInt32 Jp2Tag(char a, char b, char c, char d) {
  return (YUInt32{static_cast<YUInt8>(a)} << 24) | (YUInt32{static_cast<YUInt8>(b)} << 16) |
         (YUInt32{static_cast<YUInt8>(c)} << 8) | YUInt32{static_cast<YUInt8>(d)};
}
constexpr YUInt32 kJp2Ftyp = Jp2Tag('f', 't', 'y', 'p');
constexpr YUInt32 kJp2Jp2h = Jp2Tag('j', 'p', '2', 'h');
constexpr YUInt32 kJp2Ihdr = Jp2Tag('i', 'h', 'd', 'r');
constexpr YUInt32 kJp2Bpcc = Jp2Tag('b', 'p', 'c', 'c');
constexpr YUInt32 kJp2Colr = Jp2Tag('c', 'o', 'l', 'r');
constexpr YUInt32 kJp2Pclr = Jp2Tag('p', 'c', 'l', 'r');
constexpr YUInt32 kJp2Cmap = Jp2Tag('c', 'm', 'a', 'p');
constexpr YUInt32 kJp2Cdef = Jp2Tag('c', 'd', 'e', 'f');
constexpr YUInt32 kJp2Res = Jp2Tag('r', 'e', 's', ' ');
constexpr YUInt32 kJp2Resc = Jp2Tag('r', 'e', 's', 'c');
constexpr YUInt32 kJp2Resd = Jp2Tag('r', 'e', 's', 'd');
constexpr YUInt32 kJp2Jp2c = Jp2Tag('j', 'p', '2', 'c');
constexpr YUInt32 kJp2Brand = Jp2Tag('j', 'p', '2', ' ');
constexpr YUInt8 kJp2Signature[12] = {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};

// ---- Box reading (over the reader's cursor, counted against the open boxes)
YResult YJp2BoxReaderRead(Jpeg2KReader* pReader, void* pBuffer, YSizeType size) noexcept;
YResult YJp2BoxReaderReadByte(Jpeg2KReader* pReader, YUInt8* pValue) noexcept;
YResult YJp2BoxReaderReadSByte(Jpeg2KReader* pReader, YInt8* pValue) noexcept;
YResult YJp2BoxReaderReadUInt16(Jpeg2KReader* pReader, YUInt16* pValue) noexcept;
YResult YJp2BoxReaderReadUInt32(Jpeg2KReader* pReader, YUInt32* pValue) noexcept;
YResult YJp2BoxReaderBeginBox(Jpeg2KReader* pReader, YUInt32* pBoxType) noexcept;
YResult YJp2BoxReaderGetRemaining(Jpeg2KReader* pReader, YUInt32* pValue) noexcept;
YResult YJp2BoxReaderEndBox(Jpeg2KReader* pReader) noexcept;
YResult YJp2BoxReaderSkipBox(Jpeg2KReader* pReader) noexcept;
YResult YJp2ReadSignature(Jpeg2KReader* pReader, YBoolean* pIsCodestream) noexcept;
YResult YJp2ReadFileTypeBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept;
YResult YJp2ReadHeaderBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept;
YResult YJp2ReadImageHeaderBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept;
YResult YJp2ReadBitsPerComponentBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept;
YResult YJp2ReadColourSpecificationBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept;
YResult YJp2ReadPaletteBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept;
YResult YJp2ReadComponentMappingBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept;
YResult YJp2ReadChannelDefinitionBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept;
YResult YJp2ReadResolutionBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept;
YResult YJp2ReadResolutionFields(Jpeg2KReader* pReader, YUInt16* pVN, YUInt16* pVD, YUInt16* pHN, YUInt16* pHD,
                                 YInt8* pVE, YInt8* pHE) noexcept;
// The code stream of the jp2c box: *ppData points into the reader's bytes.
YResult YJp2ReadCodestreamBox(Jpeg2KReader* pReader, const YUInt8** ppData, YSizeType* pSize) noexcept;

// ---- Header and pixel format
// The channel mapping: one entry per image channel, owned by the caller
// (YMemoryFree).
YResult YJpeg2KInfoToPixelFormat(HYObject hInfo, YUInt32 flags, YPixelFormat* pPixelFormat,
                                 Jpeg2KComponentMapping** pMapping, YInt32* pPaletteComponent) noexcept;
YResult YJpeg2KInfoCheckImage(HYObject hInfo, HYObject hImage, YUInt32 flags, YPixelFormat* pPixelFormat,
                              Jpeg2KComponentMapping** pMapping, YInt32* pPaletteComponent) noexcept;
YResult YJpeg2KInfoFromPixelFormat(HYObject hInfo, YPixelFormat pixelFormat) noexcept;
YResult YJpeg2KInfoPrepareForImage(HYObject hInfo, HYObject hImage, HYString hFileName, YUInt32 flags);

// ---- Planes
YResult YJpeg2KCopyPlane(YUInt32 w, YUInt32 h, YUInt32 dx, YUInt32 dy, const YInt32* pIndices, YInt32 paletteLength,
                         YInt32 precision, YBoolean isSigned, const YInt32* pValues, YPixelFormat pixelFormat,
                         YUInt32 width, YUInt32 height, YUInt8* pPlane, YSizeType rowStride,
                         YSizeType pixelStep) noexcept;
YResult YJpeg2KYccToRgb(YUInt32 width, YUInt32 height, YPixelFormat pixelFormat, YUInt8* pY, YUInt8* pCb, YUInt8* pCr,
                        YSizeType rowStride, YSizeType pixelStep) noexcept;

// ---- Box writing
YResult YJp2BoxWriterWrite(Jpeg2KWriter* pWriter, const void* pBuffer, YSizeType size) noexcept;
YResult YJp2BoxWriterWriteByte(Jpeg2KWriter* pWriter, YUInt8 value) noexcept;
YResult YJp2BoxWriterWriteSByte(Jpeg2KWriter* pWriter, YInt8 value) noexcept;
YResult YJp2BoxWriterWriteUInt16(Jpeg2KWriter* pWriter, YUInt16 value) noexcept;
YResult YJp2BoxWriterWriteUInt32(Jpeg2KWriter* pWriter, YUInt32 value) noexcept;
YResult YJp2BoxWriterBeginBox(Jpeg2KWriter* pWriter, YUInt32 type, YUInt32 contentLength) noexcept;
YResult YJp2BoxWriterEndBox(Jpeg2KWriter* pWriter) noexcept;
YResult YJp2WriteSignature(Jpeg2KWriter* pWriter) noexcept;
YResult YJp2WriteFileTypeBox(Jpeg2KWriter* pWriter) noexcept;
YResult YJp2WriteImageHeaderBox(Jpeg2KWriter* pWriter, const Jpeg2KInfo* pInfo, YUInt32 width,
                                YUInt32 height) noexcept;
YResult YJp2GetColourSpecificationBoxLength(const Jpeg2KInfo* pInfo, YUInt32* pLength) noexcept;
YResult YJp2WriteColourSpecificationBox(Jpeg2KWriter* pWriter, const Jpeg2KInfo* pInfo) noexcept;
YResult YJp2GetPaletteBoxLength(const Jpeg2KInfo* pInfo, YUInt64* pLength) noexcept;
YResult YJp2WritePaletteBox(Jpeg2KWriter* pWriter, const Jpeg2KInfo* pInfo) noexcept;
YResult YJp2WriteComponentMappingBox(Jpeg2KWriter* pWriter, const Jpeg2KInfo* pInfo) noexcept;
YResult YJp2WriteChannelDefinitionBox(Jpeg2KWriter* pWriter, const Jpeg2KInfo* pInfo) noexcept;
YResult YJp2WriteResolutionBox(Jpeg2KWriter* pWriter, YSingle horizontal, YSingle vertical) noexcept;
YResult YJp2WriteHeaderBox(Jpeg2KWriter* pWriter, const Jpeg2KInfo* pInfo, HYObject hImage) noexcept;
YResult YJp2WriteCodestreamBox(Jpeg2KWriter* pWriter, const void* pBuffer, YSizeType size) noexcept;
// Dots per inch as N / D x 10^E pixels per metre; false when there is no
// such fraction (a resolution that is not finite and above 0).
bool YJp2ResolutionToRational(YDouble resolution, YUInt16* pNumerator, YUInt16* pDenominator,
                              YInt8* pExponent) noexcept;
// The image palette as PaletteEntryCount x channels signed 32-bit columns.
YResult YJpeg2KGetPaletteValues(HYObject hImage, YPixelFormat pixelFormat, YInt32*** pararPaletteValues,
                                YInt32* pColumnCount) noexcept;

}  // namespace ymedia
