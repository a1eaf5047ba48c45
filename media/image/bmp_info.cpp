// The BMP vocabulary: the info type BMP_Info with its 46 read-only header
// properties and its colour table, the eight enumerations of its fields, the
// mask, pixel-format and resolution rules, the preparation of an info for
// writing an image, and the parsing and building of the information headers
// that the BMP reader and writer and the platform-bitmap exchange share.
#include "media/image/image_private.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <iterator>

namespace {

using ymedia::BmpInfoOfUnchecked;
using ymedia::BmpInfo;
using ymedia::ImageInfoTypeRecord;

// ---- Enumerations ---------------------------------------------------------------------

constexpr YEnumConstant kVersionValues[] = {
    {u"None", bmpvNone},          // 0: the platform's BITMAP structure
    {u"One", bmpvOne},            // 1: Windows 1.x
    {u"Two", bmpvTwo},            // 2: the 12-byte core header
    {u"One_OS_2", bmpvOne_OS_2},  // 3: OS/2 1.x
    {u"Three", bmpvThree},        // 4: 40 and 56 bytes
    {u"Two_OS_2", bmpvTwo_OS_2},  // 5: OS/2 2.x
    {u"Four", bmpvFour},          // 6: 108 bytes
    {u"Five", bmpvFive},          // 7: 124 bytes and more
};
static_assert(std::size(kVersionValues) == 8, "8 header forms");

constexpr YEnumConstant kRecordingValues[] = {
    {u"TopDown", bmprTopDown},    // 0
    {u"BottomUp", bmprBottomUp},  // 1
};
static_assert(std::size(kRecordingValues) == 2, "2 row orders");

// These values are the enumeration's own, not the number stored in a file: a stored 3 means
// BitFields in the Windows forms but Huffman1D in OS/2 2.x, and a stored 4 means Jpeg or Rle24.
// MapCompression translates, so a stored value must not be cast to this type.
constexpr YEnumConstant kCompressionValues[] = {
    {u"Uncompressed", bmpcUncompressed},  // 0
    {u"Rle8", bmpcRle8},                  // 1
    {u"Rle4", bmpcRle4},                  // 2
    {u"BitFields", bmpcBitFields},        // 3
    {u"Huffman1D", bmpcHuffman1D},        // 4
    {u"Jpeg", bmpcJpeg},                  // 5
    {u"Rle24", bmpcRle24},                // 6
    {u"Png", bmpcPng},                    // 7
};
static_assert(std::size(kCompressionValues) == 8, "8 compressions");

constexpr YEnumConstant kResolutionUnitsValues[] = {
    {u"PixelsPerMeter", bmpruPixelsPerMeter},  // 0
};
static_assert(std::size(kResolutionUnitsValues) == 1, "1 resolution unit");

// The values equal those stored in an OS/2 2.x header, which lets ReadOs2Fields cast a checked
// value straight to the enumeration. A renumbering here would break that cast.
constexpr YEnumConstant kHalftoningValues[] = {
    {u"None", bmphNone},                      // 0
    {u"ErrorDiffusion", bmphErrorDiffusion},  // 1
    {u"Panda", bmphPanda},                    // 2
    {u"SuperCircle", bmphSuperCircle},        // 3
};
static_assert(std::size(kHalftoningValues) == 4, "4 halftoning algorithms");

constexpr YEnumConstant kColorEncodingValues[] = {
    {u"Rgb", bmpceRgb},  // 0
};
static_assert(std::size(kColorEncodingValues) == 1, "1 colour encoding");

// Headers store four-character codes rather than these values. MapColorSpace turns a code into one
// of them and gives Unknown for a code it does not list.
constexpr YEnumConstant kColorSpaceValues[] = {
    {u"Unknown", bmpcsUnknown},                    // -1
    {u"CalibratedRgb", bmpcsCalibratedRgb},        // 0
    {u"S_RGB", bmpcsS_RGB},                        // 1
    {u"WindowsColorSpace", bmpcsWindowsColorSpace},  // 2
    {u"ProfileLinked", bmpcsProfileLinked},        // 100
    {u"ProfileEmbedded", bmpcsProfileEmbedded},    // 101
};
static_assert(std::size(kColorSpaceValues) == 6, "6 colour spaces");

constexpr YEnumConstant kIntentValues[] = {
    {u"Unknown", bmpiUnknown},                  // -1
    {u"Business", bmpiBusiness},                // 1
    {u"Graphics", bmpiGraphics},                // 2
    {u"Images", bmpiImages},                    // 4
    {u"AbsColorimetric", bmpiAbsColorimetric},  // 8
};
static_assert(std::size(kIntentValues) == 5, "5 intents");

constexpr YEnumTypeRecord kVersionRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"BmpVersion", u"BMPV", Y_FALSE, kVersionValues);
constexpr YEnumTypeRecord kRecordingRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"BmpRecording", u"BMPR", Y_FALSE, kRecordingValues);
constexpr YEnumTypeRecord kCompressionRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"BmpCompression", u"BMPC", Y_FALSE, kCompressionValues);
constexpr YEnumTypeRecord kResolutionUnitsRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"BmpResolutionUnits", u"BMPRU", Y_FALSE, kResolutionUnitsValues);
constexpr YEnumTypeRecord kHalftoningRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"BmpHalftoning", u"BMPH", Y_FALSE, kHalftoningValues);
constexpr YEnumTypeRecord kColorEncodingRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"BmpColorEncoding", u"BMPCE", Y_FALSE, kColorEncodingValues);
constexpr YEnumTypeRecord kColorSpaceRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"BmpColorSpace", u"BMPCS", Y_FALSE, kColorSpaceValues);
constexpr YEnumTypeRecord kIntentRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"BmpIntent", u"BMPI", Y_FALSE, kIntentValues);

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YBmpVersion, kVersionRecord);
Y_DEFINE_TYPE_FUNCTIONS(YBmpRecording, kRecordingRecord);
Y_DEFINE_TYPE_FUNCTIONS(YBmpCompression, kCompressionRecord);
Y_DEFINE_TYPE_FUNCTIONS(YBmpResolutionUnits, kResolutionUnitsRecord);
Y_DEFINE_TYPE_FUNCTIONS(YBmpHalftoning, kHalftoningRecord);
Y_DEFINE_TYPE_FUNCTIONS(YBmpColorEncoding, kColorEncodingRecord);
Y_DEFINE_TYPE_FUNCTIONS(YBmpColorSpace, kColorSpaceRecord);
Y_DEFINE_TYPE_FUNCTIONS(YBmpIntent, kIntentRecord);

namespace {

// ---- BMP_Info -------------------------------------------------------------------------

// Member tables are writable: their cached names are filled on use.
YMemberInfo kBmpInfoMembers[] = {
    Y_FIELD_MEMBER_OF(BmpInfo, Version, YBmpVersionTypeOf).Public().ReadOnly(),                  // 1
    Y_FIELD_MEMBER(BmpInfo, FileSize).Public().ReadOnly(),                                       // 2
    Y_FIELD_MEMBER(BmpInfo, HotSpotX).Public().ReadOnly(),                                       // 3
    Y_FIELD_MEMBER(BmpInfo, HotSpotY).Public().ReadOnly(),                                       // 4
    Y_FIELD_MEMBER(BmpInfo, OffsetToBits).Public().ReadOnly(),                                   // 5
    Y_FIELD_MEMBER(BmpInfo, HeaderSize).Public().ReadOnly(),                                     // 6
    Y_FIELD_MEMBER_OF(BmpInfo, Recording, YBmpRecordingTypeOf).Public().ReadOnly(),              // 7
    Y_FIELD_MEMBER(BmpInfo, Width).Public().ReadOnly(),                                          // 8
    Y_FIELD_MEMBER(BmpInfo, Height).Public().ReadOnly(),                                         // 9
    Y_FIELD_MEMBER_OF(BmpInfo, Stride, YSizeTypeTypeOf).Public().ReadOnly(),                     // 10
    Y_FIELD_MEMBER_OF(BmpInfo, Size, YSizeTypeTypeOf).Public().ReadOnly(),                       // 11
    Y_FIELD_MEMBER(BmpInfo, Planes).Public().ReadOnly(),                                         // 12
    Y_FIELD_MEMBER(BmpInfo, BitsPerPixel).Public().ReadOnly(),                                   // 13
    Y_FIELD_MEMBER_OF(BmpInfo, Compression, YBmpCompressionTypeOf).Public().ReadOnly(),          // 14
    Y_FIELD_MEMBER(BmpInfo, HorzResolution).Public().ReadOnly(),                                 // 15
    Y_FIELD_MEMBER(BmpInfo, VertResolution).Public().ReadOnly(),                                 // 16
    Y_FIELD_MEMBER(BmpInfo, ColorsUsed).Public().ReadOnly(),                                     // 17
    Y_FIELD_MEMBER(BmpInfo, ColorsImportant).Public().ReadOnly(),                                // 18
    Y_FIELD_MEMBER_OF(BmpInfo, ResolutionUnits, YBmpResolutionUnitsTypeOf).Public().ReadOnly(),  // 19
    Y_FIELD_MEMBER(BmpInfo, OS2Reserved).Public().ReadOnly(),                                    // 20
    Y_FIELD_MEMBER_OF(BmpInfo, Halftoning, YBmpHalftoningTypeOf).Public().ReadOnly(),            // 21
    Y_FIELD_MEMBER(BmpInfo, HalftoningSize1).Public().ReadOnly(),                                // 22
    Y_FIELD_MEMBER(BmpInfo, HalftoningSize2).Public().ReadOnly(),                                // 23
    Y_FIELD_MEMBER_OF(BmpInfo, ColorEncoding, YBmpColorEncodingTypeOf).Public().ReadOnly(),      // 24
    Y_FIELD_MEMBER(BmpInfo, OS2Identifier).Public().ReadOnly(),                                  // 25
    Y_FIELD_MEMBER(BmpInfo, RedMask).Public().ReadOnly(),                                        // 26
    Y_FIELD_MEMBER(BmpInfo, GreenMask).Public().ReadOnly(),                                      // 27
    Y_FIELD_MEMBER(BmpInfo, BlueMask).Public().ReadOnly(),                                       // 28
    Y_FIELD_MEMBER(BmpInfo, AlphaMask).Public().ReadOnly(),                                      // 29
    Y_FIELD_MEMBER_OF(BmpInfo, ColorSpace, YBmpColorSpaceTypeOf).Public().ReadOnly(),            // 30
    Y_FIELD_MEMBER(BmpInfo, RedEndpointX).Public().ReadOnly(),                                   // 31
    Y_FIELD_MEMBER(BmpInfo, RedEndpointY).Public().ReadOnly(),                                   // 32
    Y_FIELD_MEMBER(BmpInfo, RedEndpointZ).Public().ReadOnly(),                                   // 33
    Y_FIELD_MEMBER(BmpInfo, GreenEndpointX).Public().ReadOnly(),                                 // 34
    Y_FIELD_MEMBER(BmpInfo, GreenEndpointY).Public().ReadOnly(),                                 // 35
    Y_FIELD_MEMBER(BmpInfo, GreenEndpointZ).Public().ReadOnly(),                                 // 36
    Y_FIELD_MEMBER(BmpInfo, BlueEndpointX).Public().ReadOnly(),                                  // 37
    Y_FIELD_MEMBER(BmpInfo, BlueEndpointY).Public().ReadOnly(),                                  // 38
    Y_FIELD_MEMBER(BmpInfo, BlueEndpointZ).Public().ReadOnly(),                                  // 39
    Y_FIELD_MEMBER(BmpInfo, RedGamma).Public().ReadOnly(),                                       // 40
    Y_FIELD_MEMBER(BmpInfo, GreenGamma).Public().ReadOnly(),                                     // 41
    Y_FIELD_MEMBER(BmpInfo, BlueGamma).Public().ReadOnly(),                                      // 42
    Y_FIELD_MEMBER_OF(BmpInfo, Intent, YBmpIntentTypeOf).Public().ReadOnly(),                    // 43
    Y_FIELD_MEMBER(BmpInfo, ProfileData).Public().ReadOnly(),                                    // 44
    Y_FIELD_MEMBER(BmpInfo, ProfileSize).Public().ReadOnly(),                                    // 45
    Y_FIELD_MEMBER(BmpInfo, Reserved).Public().ReadOnly(),                                       // 46
};
static_assert(std::size(kBmpInfoMembers) == 46, "46 BMP_Info properties");

// Sets the one field whose starting value matters: TopDown has the value 0, so a zeroed field
// would describe an image stored from the top row down, and the writer would then store a negative
// height.
YResult BmpInfoInit(HYObject hObject) {
  BmpInfoOfUnchecked(hObject)->Recording = bmprBottomUp;
  return Y_OK;
}

// Frees the colour table and resets pointer and size together. The rest of the code relies on the
// two agreeing: a size of 0 means there is no table, and clearing the pointer keeps a later call
// or the dispose from freeing the same block twice.
void FreePalette(BmpInfo* pInfo) {
  YMemoryFree(pInfo->pPalette);
  pInfo->pPalette = nullptr;
  pInfo->paletteSize = 0;
}

// The info owns its colour table outright, so this is where the block is released at the end of
// the object's life.
YResult BmpInfoDispose(HYObject hObject) {
  FreePalette(BmpInfoOfUnchecked(hObject));
  return Y_OK;
}

// The base copy, then the source's own colour table when it is a BMP_Info.
YResult BmpInfoCopyFrom(HYObject hInfo, HYObject hSrcInfo) {
  // The base copy runs first, because the source may be some other kind of info that has no colour
  // table. In that case the target's own table is left as it was.
  Y_CHECK(YExpandableObjectCopyFromSlot(hInfo, hSrcInfo));
  YBoolean isBmp = Y_FALSE;
  Y_CHECK(YTypeIsInstanceByTypeOf(YBmpInfoTypeOf, hSrcInfo, &isBmp));
  // Copying an info onto itself must stop here: the next step frees the target's table, which
  // would also be the source's, and the copy would then read freed memory.
  if (!isBmp || hSrcInfo == hInfo) return Y_OK;
  BmpInfo* pInfo = BmpInfoOfUnchecked(hInfo);
  const BmpInfo* pSrc = BmpInfoOfUnchecked(hSrcInfo);
  // The old table goes before the new block is requested. If the allocation fails, the target is
  // left with no table, in a consistent state, rather than with the old one.
  FreePalette(pInfo);
  if (pSrc->paletteSize == 0) return Y_OK;
  void* pBlock = nullptr;
  // A block of its own for the target is required, since each info frees its table on dispose;
  // sharing the pointer would free it twice.
  Y_CHECK(YMemoryAllocate(pSrc->paletteSize, &pBlock));
  std::memcpy(pBlock, pSrc->pPalette, pSrc->paletteSize);
  pInfo->pPalette = static_cast<YUInt8*>(pBlock);
  pInfo->paletteSize = pSrc->paletteSize;
  return Y_OK;
}

// Refuses what the header cannot describe, without regard to any info: YBmpGetImageParams and the
// preparation of an info both call it before relying on the image's format or size.
YResult CheckImage(HYObject hImage) {
  if (ymedia::SampleType(ymedia::ImageFormatOf(hImage)) == yptUndefined) {
    return Y_REPORT(Y_E_NOT_SUPPORTED, u"BMP format does not support images with undefined pixel type", nullptr);
  }
  // The writer stores width and height as signed 32-bit numbers and negates the height for
  // top-down rows, so both must stay at or below 2147483647.
  if (ymedia::ImageWidth(hImage) > static_cast<YUInt32>(INT32_MAX) ||
      ymedia::ImageHeight(hImage) > static_cast<YUInt32>(INT32_MAX)) {
    return Y_REPORT(Y_E_NOT_SUPPORTED, u"BMP format does not support images with dimensions greater than Y_INT_MAX",
                    nullptr);
  }
  return Y_OK;
}

// What a writer needs for this image: bits per pixel and, with alpha, the
// four 8-bit masks; every other field keeps its value.
YResult BmpInfoPrepareForImage(HYObject hInfo, HYObject hImage, HYString, YUInt32) {
  Y_CHECK_ARG_NULL(hInfo);
  if (hImage != nullptr) Y_CHECK(CheckImage(hImage));
  YPixelFormat format = 0;
  Y_CHECK(YImageGetPixelFormat(hImage, &format));
  BmpInfo* pInfo = BmpInfoOfUnchecked(hInfo);
  const bool hasExtra = ymedia::ExtraChannel(format) != yecNone;
  // Indexed images and plain grayscale images are stored through a colour table, so at most 8 bits
  // per pixel are used for them. Grayscale with an extra channel cannot go that way and takes the
  // 32-bit branch.
  if (ymedia::IsIndexed(format) || (ymedia::SampleType(format) == yptGrayscale && !hasExtra)) {
    const YInt32 bits = ymedia::BitsPerPixel(format);
    // Rounds up to a depth that has a pixel format in YBmpGetPixelFormat: 2 bits become 4, 5 bits
    // become 8, and a 16-bit grayscale image is also reduced to 8.
    pInfo->BitsPerPixel = bits == 1 ? 1 : bits <= 4 ? 4 : 8;
  } else if (hasExtra) {
    // The masks place blue in the lowest byte, then green, red and alpha. They do not overlap and
    // each is 8 bits wide, so YBmpGetPixelFormat answers ypfRgbA8U; the non-zero alpha mask also
    // makes BmpGetLayout choose the 108-byte header.
    pInfo->BitsPerPixel = 32;
    pInfo->Compression = bmpcBitFields;
    pInfo->BlueMask = 0xFF;
    pInfo->GreenMask = 0xFF00;
    pInfo->RedMask = 0xFF0000;
    pInfo->AlphaMask = 0xFF000000;
  } else {
    pInfo->BitsPerPixel = 24;
  }
  return Y_OK;
}

// Dispose and CopyFrom belong together here: dispose frees the colour table, so a copy has to
// duplicate it. A further owned pointer in BmpInfo would need a change in both.
constexpr ImageInfoTypeRecord kBmpInfoRecord = {
    .expandable = {
        .object = ycore::ObjectPart<ImageInfoTypeRecord>(YMediaModuleOf, {
            .name = u"BMP_Info",
            .baseTypeOf = YImageInfoTypeOf,
            .baseInstanceSize = sizeof(ymedia::ImageInfo),
            .instanceSize = sizeof(BmpInfo),
            .members = kBmpInfoMembers,
            .isSealed = Y_TRUE,
            .instanceInit = BmpInfoInit,
            .dispose = BmpInfoDispose,
            .isCloneable = Y_TRUE,
        }),
        .CopyFrom = BmpInfoCopyFrom,
    },
    .PrepareForImage = BmpInfoPrepareForImage,
};

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YBmpInfo, kBmpInfoRecord);

// ---- Masks, pixel formats and resolutions -------------------------------------------------

namespace {

// Chooses whom to blame for a bad mask. The same check serves headers being parsed, where the file
// is invalid, and infos handed in by a caller, where the argument is.
YResult MaskError(YBoolean fromFile, const YWChar* szFileMessage, const YWChar* szArgumentMessage) {
  return fromFile ? ycore::FileFormat(szFileMessage) : ycore::ReportInvalidArgument(szArgumentMessage, nullptr);
}

// Dots per inch from pixels per metre, in single precision as the format's
// readers have always computed it: truncate(ppm x 2.54 + 0.5) hundredths,
// saturated at the largest unsigned 32-bit value.
YSingle DotsPerInch(YUInt32 pixelsPerMetre) {
  // For example, 3780 pixels per metre give 9601.2 + 0.5 = 9601.7, cut to 9601 hundredths, hence
  // 96.01 dots per inch; 2835 give 72.01.
  const YSingle hundredths = static_cast<YSingle>(pixelsPerMetre) * 2.54f + 0.5f;
  // The comparison must come before the cast, since converting a float outside the target's range
  // is undefined in C++.
  const YUInt32 whole = hundredths >= 4294967296.0f ? 0xFFFFFFFFu : static_cast<YUInt32>(hundredths);
  return static_cast<YSingle>(whole) / 100.0f;
}

}  // namespace

namespace {

// The checks of YBmpAnalyzeMasks without a report: within two bytes at 16
// bits per pixel, no shared bits, each mask one run of set bits.
bool MasksPassChecks(const BmpInfo* pInfo) noexcept {
  const YUInt32 masks[4] = {pInfo->RedMask, pInfo->GreenMask, pInfo->BlueMask, pInfo->AlphaMask};
  YUInt32 seen = 0;
  for (YUInt32 mask : masks) {
    if (pInfo->BitsPerPixel == 16 && (mask & 0xFFFF0000u) != 0) return false;
    // Collecting the bits seen so far finds an overlap between any two of the four masks in one
    // pass. A mask of 0 shares no bits and passes.
    if ((seen & mask) != 0) return false;
    seen |= mask;
    // Moves the mask's lowest set bit to position 0. Zero is kept apart because its trailing-zero
    // count is 32, and shifting a 32-bit value by 32 is undefined.
    const YUInt32 run = mask == 0 ? 0 : mask >> std::countr_zero(mask);
    // A single run has the form 2^n - 1, so adding 1 clears all its bits: 0x03E0 becomes 0x1F, and
    // 0x1F & 0x20 is 0. A mask of 5 has a gap, and 5 & 6 leaves 4. For 0xFFFFFFFF the sum wraps to
    // 0 and the mask passes.
    if ((run & (run + 1)) != 0) return false;
  }
  return true;
}

}  // namespace

// Scans from the lowest bit for the run's start and the first clear bit after it; a set bit beyond
// that is a second run and an error. 0x07E0 starts at 5 and ends at 11, giving width 6 and shift
// 5. A mask of 0 gives width 0 and shift 32, a shift that must not be applied to a 32-bit value.
// The outputs may be null and are written only on success.
YResult YBmpAnalyzeMask(YUInt32 mask, YInt32* pWidth, YInt32* pShift, YBoolean fromFile) noexcept {
  // 32 stands for "not found yet". It is also the right end for a run that reaches the top bit:
  // 0xFF000000 starts at 24, never meets a clear bit, and so has width 8.
  YInt32 start = 32, end = 32;
  for (YInt32 bit = 0; bit < 32; ++bit) {
    const bool set = ((mask >> bit) & 1u) != 0;
    if (start == 32) {
      if (set) start = bit;
    } else if (end == 32) {
      if (!set) end = bit;
    } else if (set) {
      return MaskError(fromFile, u"BMP mask is not continious", u"mask is not continious");
    }
  }
  if (pWidth != nullptr) *pWidth = end - start;
  if (pShift != nullptr) *pShift = start;
  return Y_OK;
}

// Checks the four masks as a set before measuring them one by one. Any output may be null, so the
// header reader passes nulls to run the checks alone. The masks are measured in the order blue,
// green, red, alpha; when a later one fails, the outputs of the earlier ones have already been
// written.
YResult YBmpAnalyzeMasks(HYObject hInfo, YInt32* pAlphaWidth, YInt32* pRedWidth, YInt32* pGreenWidth,
                         YInt32* pBlueWidth, YInt32* pAlphaShift, YInt32* pRedShift, YInt32* pGreenShift,
                         YInt32* pBlueShift, YBoolean fromFile) noexcept {
  Y_CHECK_ARG_NULL(hInfo);
  const BmpInfo* pInfo = BmpInfoOfUnchecked(hInfo);
  const YUInt32 masks[4] = {pInfo->RedMask, pInfo->GreenMask, pInfo->BlueMask, pInfo->AlphaMask};
  if (pInfo->BitsPerPixel == 16) {
    for (YUInt32 mask : masks) {
      if ((mask & 0xFFFF0000u) != 0) {
        return MaskError(fromFile, u"BMP masks use more than two bytes", u"Masks use more than two bytes");
      }
    }
  }
  // Compares each of the six pairs once. Masks of 0, such as an absent alpha, overlap with
  // nothing.
  for (int a = 0; a < 4; ++a) {
    for (int b = a + 1; b < 4; ++b) {
      if ((masks[a] & masks[b]) != 0) return ycore::FileFormat(u"BMP masks overlap");
    }
  }
  Y_CHECK(YBmpAnalyzeMask(pInfo->BlueMask, pBlueWidth, pBlueShift, fromFile));
  Y_CHECK(YBmpAnalyzeMask(pInfo->GreenMask, pGreenWidth, pGreenShift, fromFile));
  Y_CHECK(YBmpAnalyzeMask(pInfo->RedMask, pRedWidth, pRedShift, fromFile));
  return YBmpAnalyzeMask(pInfo->AlphaMask, pAlphaWidth, pAlphaShift, fromFile);
}

// Derives the pixel format in which the image is held from the info's depth and, at 16 and 32
// bits, from the mask widths. Both directions use it: the reader to create the image, the writer
// as the target of its conversion.
YResult YBmpGetPixelFormat(HYObject hInfo, YPixelFormat* pPixelFormat) noexcept {
  Y_CHECK_ARG_NULL(hInfo);
  Y_CHECK_ARG_NULL(pPixelFormat);
  YInt32 alpha = 0, red = 0, green = 0, blue = 0;
  // The masks are checked at every depth, including those that do not use them. An info with
  // invalid masks would therefore be refused even at 24 bits, which is why the header reader
  // clears such masks.
  Y_CHECK(YBmpAnalyzeMasks(hInfo, &alpha, &red, &green, &blue, nullptr, nullptr, nullptr, nullptr, Y_FALSE));
  switch (BmpInfoOfUnchecked(hInfo)->BitsPerPixel) {
    case 1: *pPixelFormat = ypfRgb8UIndexed1; return Y_OK;
    case 4: *pPixelFormat = ypfRgb8UIndexed4; return Y_OK;
    case 8: *pPixelFormat = ypfRgb8UIndexed8; return Y_OK;
    case 24: *pPixelFormat = ypfRgb8U; return Y_OK;
    case 16:
    case 32:
      // The widest channel decides the sample size. Widths of 5, 6 and 5 with no alpha give
      // ypfRgb8U; widths of 10, 10 and 10 with 2 bits of alpha give ypfRgbA16U.
      if (red <= 8 && green <= 8 && blue <= 8 && alpha <= 8) {
        *pPixelFormat = alpha == 0 ? ypfRgb8U : ypfRgbA8U;
      } else if (red <= 16 && green <= 16 && blue <= 16 && alpha <= 16) {
        *pPixelFormat = alpha == 0 ? ypfRgb16U : ypfRgbA16U;
      } else {
        return Y_REPORT(Y_E_NOT_SUPPORTED, u"More that 16 bits per mask are not supported in BMP", nullptr);
      }
      return Y_OK;
    default:
      // Reached, among others, by a depth of 0, which MapCompression admits for JPEG and PNG data
      // in the Windows forms.
      return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  }
}

// Serves as both a query and a check. Info and image are each optional and examined independently,
// and any output may be null. Without an info the outputs are not written at all, so a caller must
// have set them beforehand.
YResult YBmpGetImageParams(HYObject hInfo, HYObject hImage, YUInt32, YPixelFormat* pPixelFormat,
                           YSingle* pHorzResolution, YSingle* pVertResolution) noexcept {
  if (hInfo != nullptr) {
    YPixelFormat format = 0;
    Y_CHECK(YBmpGetPixelFormat(hInfo, &format));
    const BmpInfo* pInfo = BmpInfoOfUnchecked(hInfo);
    // The outputs are filled only after the format and the unit have been accepted, so a refusal
    // leaves the caller's variables unchanged.
    if (pInfo->ResolutionUnits != bmpruPixelsPerMeter) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
    if (pPixelFormat != nullptr) *pPixelFormat = format;
    if (pHorzResolution != nullptr) *pHorzResolution = DotsPerInch(pInfo->HorzResolution);
    if (pVertResolution != nullptr) *pVertResolution = DotsPerInch(pInfo->VertResolution);
  }
  if (hImage != nullptr) Y_CHECK(CheckImage(hImage));
  return Y_OK;
}

// ---- Reading the information header -------------------------------------------------------

namespace {

// Header sizes of the OS/2 2.x form that stop at a field boundary.
constexpr YUInt32 kOs2HeaderSizes[] = {16, 20, 24, 28, 32, 36, 42, 44, 46, 48, 52, 60, 64};

using ycore::FileFormat;

// The header form of an information header size and the bytes after its
// known fields, or false for a size no form has.
bool VersionOfHeaderSize(YUInt32 size, BmpVersion* pVersion, YUInt32* pExtra) {
  *pExtra = 0;
  // The order of the tests matters: 40, 56, 108 and everything from 124 up are taken first, so the
  // test for 65 and above catches only the sizes between them. Size 80 is OS/2 2.x with 16 extra
  // bytes, and 130 is version five with 6.
  if (size == 12) {
    *pVersion = bmpvTwo;
  } else if (size == 40 || size == 56) {
    *pVersion = bmpvThree;
  } else if (size == 108) {
    *pVersion = bmpvFour;
  } else if (size >= 124) {
    *pVersion = bmpvFive;
    *pExtra = size - 124;
  } else if (size >= 65) {
    *pVersion = bmpvTwo_OS_2;
    *pExtra = size - 64;
  } else {
    // Below 65 bytes only the listed sizes are accepted, since a header that ends inside a field
    // could not be read field by field. Size 56 is absent from the list because it already belongs
    // to the Windows form.
    bool listed = false;
    for (YUInt32 os2 : kOs2HeaderSizes) listed = listed || os2 == size;
    if (!listed) return false;
    *pVersion = bmpvTwo_OS_2;
  }
  return true;
}

// The compression and whether bitsPerPixel goes with it, from the file value
// (at most 5) and the header form.
bool MapCompression(YUInt32 fileValue, BmpVersion version, YUInt32 bits, BmpCompression* pCompression) {
  // Only the Windows forms from version three on can carry bit fields, JPEG or PNG; the stored
  // values 3 and 4 mean something else in OS/2 2.x.
  const bool windows3 = version == bmpvThree || version == bmpvFour || version == bmpvFive;
  const bool os2 = version == bmpvTwo_OS_2;
  // With JPEG or PNG the embedded data describes its own depth, so 0 is allowed beside the usual
  // depths.
  const bool anyBits = bits == 0 || bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
  switch (fileValue) {
    // The accepted depths depend on the form: 1, 4 and 8 bits go with every form, while 16 and 32
    // bits need the platform structure or a Windows form.
    case 0:
      *pCompression = bmpcUncompressed;
      if (bits == 1 || bits == 4 || bits == 8) return true;
      if (bits == 24) return version == bmpvNone || version == bmpvTwo || windows3;
      if (bits == 16 || bits == 32) return version == bmpvNone || windows3;
      return false;
    case 1: *pCompression = bmpcRle8; return bits == 8;
    case 2: *pCompression = bmpcRle4; return bits == 4;
    case 3:
      if (os2) { *pCompression = bmpcHuffman1D; return bits == 1; }
      *pCompression = bmpcBitFields;
      return windows3 && (bits == 16 || bits == 32);
    case 4:
      if (os2) { *pCompression = bmpcRle24; return bits == 24; }
      *pCompression = bmpcJpeg;
      return windows3 && anyBits;
    // The caller has refused values above 5, so only 5 arrives here. Without that check a larger
    // value would be taken for PNG.
    default:
      *pCompression = bmpcPng;
      return windows3 && anyBits;
  }
}

// The codes for linked and embedded profiles count only in version five, the one form for which
// the profile's offset and size are read. In a version four header they become Unknown.
BmpColorSpace MapColorSpace(YUInt32 value, BmpVersion version) {
  switch (value) {
    case 0: return bmpcsCalibratedRgb;
    case 0x57696E20: return bmpcsWindowsColorSpace;  // "Win "
    case 0x73524742: return bmpcsS_RGB;              // "sRGB"
    case 0x4C494E4B: return version == bmpvFive ? bmpcsProfileLinked : bmpcsUnknown;    // "LINK"
    case 0x4D424544: return version == bmpvFive ? bmpcsProfileEmbedded : bmpcsUnknown;  // "MBED"
    default: return bmpcsUnknown;
  }
}

// Only the four single values are recognised. Anything else, such as 3, becomes Unknown and does
// not make the file fail.
BmpIntent MapIntent(YUInt32 value) {
  switch (value) {
    case 1: return bmpiBusiness;
    case 2: return bmpiGraphics;
    case 4: return bmpiImages;
    case 8: return bmpiAbsColorimetric;
    default: return bmpiUnknown;
  }
}

// Little helpers over the binary reader: each reads one field of the width
// and signedness it names.
struct FieldReader {
  HYBinaryReader hReader;
  // The narrow readers go through a local of the stored width because the info's fields are 32
  // bits wide: the assignment then extends the value properly, and the target keeps its old value
  // if the read fails.
  YResult U8(YUInt32* p) const {
    YUInt8 v = 0;
    Y_CHECK(YBinaryReaderReadByte(hReader, &v));
    *p = v;
    return Y_OK;
  }
  YResult U16(YUInt32* p) const {
    YUInt16 v = 0;
    Y_CHECK(YBinaryReaderReadUInt16(hReader, &v));
    *p = v;
    return Y_OK;
  }
  // The signed local carries the sign into the wider target: stored bytes F0 FF give -16, not
  // 65520.
  YResult I16(YInt32* p) const {
    YInt16 v = 0;
    Y_CHECK(YBinaryReaderReadInt16(hReader, &v));
    *p = v;
    return Y_OK;
  }
  YResult U32(YUInt32* p) const { return YBinaryReaderReadUInt32(hReader, p); }
  YResult I32(YInt32* p) const { return YBinaryReaderReadInt32(hReader, p); }
};

// A signed height: its magnitude, and TopDown for a negative value
// (-2^31 overflows where the magnitude must fit 31 bits).
YResult SignedHeight(YInt32 height, bool allowFullMagnitude, BmpInfo* pInfo) {
  // The row order is left alone here, so the caller must have set it to BottomUp beforehand.
  if (height >= 0) {
    pInfo->Height = static_cast<YUInt32>(height);
    return Y_OK;
  }
  if (height == INT32_MIN && !allowFullMagnitude) return ycore::ReportOverflow();
  // Negating in 64 bits avoids signed overflow for -2^31. A stored -600 becomes height 600 with
  // TopDown.
  pInfo->Height = static_cast<YUInt32>(-static_cast<YInt64>(height));
  pInfo->Recording = bmprTopDown;
  return Y_OK;
}

// Steps up to the dimensions: the header size or structure type, the row
// order, width, height and (platform and Windows 1.x forms) bytes per row.
YResult ReadDimensions(const FieldReader& in, BmpInfo* pInfo, YUInt32* pExtra) {
  *pExtra = 0;
  // The version on entry tells what follows in the stream. Any value above bmpvOne only means that
  // a header size comes next, and the real form then replaces it; bmpvNone expects the platform
  // structure's type word; for bmpvOne the reader has already consumed the two type bytes.
  if (pInfo->Version > bmpvOne) {
    Y_CHECK(in.U32(&pInfo->HeaderSize));
    BmpVersion version = bmpvTwo;
    if (!VersionOfHeaderSize(pInfo->HeaderSize, &version, pExtra)) return FileFormat(u"Invalid BMP header size");
    pInfo->Version = version;
  } else if (pInfo->Version == bmpvNone) {
    YInt32 type = 0;
    Y_CHECK(in.I32(&type));
    if (type != 0) return FileFormat(u"Invalid BITMAP.bmType value");
  }
  // Resets the row order before the dimensions, since only a negative height or the platform
  // structure changes it below. An info used for an earlier image would otherwise keep its old
  // order.
  pInfo->Recording = bmprBottomUp;
  switch (pInfo->Version) {
    case bmpvThree:
    case bmpvFour:
    case bmpvFive: {
      YInt32 width = 0, height = 0;
      Y_CHECK(in.I32(&width));
      Y_CHECK(in.I32(&height));
      // A negative width has no meaning here, unlike a negative height. The check comes before the
      // cast to unsigned, which would turn -1 into 4294967295.
      if (width < 0) return FileFormat(u"BMP width is less than zero");
      pInfo->Width = static_cast<YUInt32>(width);
      return SignedHeight(height, false, pInfo);
    }
    // This form stores both dimensions as unsigned 32-bit numbers, so there is no negative height
    // that could state a top-down order.
    case bmpvTwo_OS_2:
      Y_CHECK(in.U32(&pInfo->Width));
      return in.U32(&pInfo->Height);
    case bmpvOne_OS_2:
      Y_CHECK(in.U16(&pInfo->Width));
      return in.U16(&pInfo->Height);
    // The dimensions are signed 16-bit numbers. The smallest height, -32768, is far from the
    // 32-bit limit once widened, so the full magnitude can be allowed.
    case bmpvTwo: {
      YInt32 width = 0, height = 0;
      Y_CHECK(in.I16(&width));
      Y_CHECK(in.I16(&height));
      if (width < 0) return FileFormat(u"BMP width is less than zero");
      pInfo->Width = static_cast<YUInt32>(width);
      return SignedHeight(height, true, pInfo);
    }
    // The header states its bytes per row, as the platform structure does. For the other forms
    // YBmpReadHeader computes the stride from width and depth.
    case bmpvOne: {
      YUInt32 stride = 0;
      Y_CHECK(in.U16(&pInfo->Width));
      Y_CHECK(in.U16(&pInfo->Height));
      Y_CHECK(in.U16(&stride));
      pInfo->Stride = stride;
      return Y_OK;
    }
    // All three values are read before any is judged, and the signs are checked before the casts
    // to unsigned. The rows of this form run from the top down.
    default: {  // the platform structure
      YInt32 width = 0, height = 0, stride = 0;
      Y_CHECK(in.I32(&width));
      Y_CHECK(in.I32(&height));
      Y_CHECK(in.I32(&stride));
      if (width < 0) return FileFormat(u"BITMAP.bmWidth value is less than zero");
      if (height < 0) return FileFormat(u"BITMAP.bmHeight value is less than zero");
      if (stride < 0) return FileFormat(u"BITMAP.bmWidthBytes value is less than zero");
      if (stride % 2 != 0) return FileFormat(u"BITMAP.bmWidthBytes value is not divisible by two");
      pInfo->Width = static_cast<YUInt32>(width);
      pInfo->Height = static_cast<YUInt32>(height);
      pInfo->Stride = static_cast<YSizeType>(stride);
      pInfo->Recording = bmprTopDown;
      return Y_OK;
    }
  }
}

// The image size against the rows the header describes.
YResult CheckSize(BmpInfo* pInfo) {
  const bool platformForm = pInfo->Version == bmpvNone || pInfo->Version == bmpvOne;
  // The length of compressed data cannot be derived from the dimensions, so the header has to
  // state it.
  if (pInfo->Compression != bmpcUncompressed && pInfo->Compression != bmpcBitFields) {
    if (pInfo->Size == 0) return FileFormat(u"Compressed BMP image size is zero");
    // If the file leaves more room after the pixel offset than the stated size, the larger figure
    // wins. With size 1000, file size 1254 and offset 54 the size becomes 1200. Requiring the file
    // size to exceed the offset keeps the unsigned subtraction from wrapping.
    if (pInfo->FileSize != 0 && pInfo->FileSize > pInfo->OffsetToBits &&
        pInfo->FileSize - pInfo->OffsetToBits > pInfo->Size) {
      pInfo->Size = pInfo->FileSize - pInfo->OffsetToBits;
    }
    return Y_OK;
  }
  if (platformForm) {
    // Width x bits per pixel fits 64 bits (both are at most 32 bits wide);
    // stride x 8 must too.
    if (pInfo->Stride > (~YUInt64{0}) / 8) return ycore::ReportOverflow();
    // Compares in bits, so that partly used bytes count: 10 pixels of 1 bit fit a stride of 2 (10
    // against 16), but 17 pixels do not.
    if (static_cast<YUInt64>(pInfo->Width) * pInfo->BitsPerPixel > static_cast<YUInt64>(pInfo->Stride) * 8) {
      return FileFormat(u"BMP stride is less that row size");
    }
  }
  // The division tests the product before it is formed. The height is compared with 0 first, which
  // also keeps the division defined.
  if (pInfo->Height != 0 && pInfo->Stride > (~YUInt64{0}) / pInfo->Height) return ycore::ReportOverflow();
  const YUInt64 expected = static_cast<YUInt64>(pInfo->Stride) * pInfo->Height;
  // Only the platform structure and the Windows 1.x form are held to a stated size. In the other
  // forms a wrong or missing size is common enough to be replaced by the computed one without an
  // error.
  if (pInfo->Size != 0 && pInfo->Size != expected && platformForm) {
    return FileFormat(u"BMP image size is not equal to expected value");
  }
  pInfo->Size = static_cast<YUInt32>(expected);
  return Y_OK;
}

// The OS/2 2.x fields after offset 40, each read when the header reaches
// its end.
YResult ReadOs2Fields(const FieldReader& in, BmpInfo* pInfo) {
  // Each test compares the header size with the end offset of a field, and the order follows the
  // stream. A header of 46 bytes stops after the recording field; one longer than 64 reads
  // everything, and its remainder is skipped later as extra bytes.
  const YUInt32 size = pInfo->HeaderSize;
  YUInt32 value = 0;
  if (size >= 42) {
    Y_CHECK(in.U16(&value));
    if (value != 0) return FileFormat(u"Invalid BMP resolution units value");
    pInfo->ResolutionUnits = bmpruPixelsPerMeter;
  }
  if (size >= 44) Y_CHECK(in.U16(&pInfo->OS2Reserved));
  // The stored 0 means bottom-up, whereas 0 in the enumeration is TopDown. The constant is
  // therefore assigned, and the stored value must not be cast.
  if (size >= 46) {
    Y_CHECK(in.U16(&value));
    if (value != 0) return FileFormat(u"Invalid BMP recording value");
    pInfo->Recording = bmprBottomUp;
  }
  if (size >= 48) {
    Y_CHECK(in.U16(&value));
    // The limit keeps the cast below within the enumeration's four values.
    if (value > 3) return FileFormat(u"Invalid BMP rendering value");
    pInfo->Halftoning = static_cast<BmpHalftoning>(value);
  }
  if (size >= 52) Y_CHECK(in.U32(&pInfo->HalftoningSize1));
  if (size >= 56) Y_CHECK(in.U32(&pInfo->HalftoningSize2));
  // The limit of 100 concerns error diffusion alone; with the other algorithms the same field may
  // hold larger numbers.
  if (pInfo->Halftoning == bmphErrorDiffusion && pInfo->HalftoningSize1 > 100) {
    return FileFormat(u"Invalid BMP error dupling value");
  }
  if (size >= 60) {
    Y_CHECK(in.U32(&value));
    if (value != 0) return FileFormat(u"Invalid BMP color encoding value");
    pInfo->ColorEncoding = bmpceRgb;
  }
  if (size >= 64) Y_CHECK(in.U32(&pInfo->OS2Identifier));
  return Y_OK;
}

// OS/2 2.x stores the resolution unsigned and it is taken as it is. The other forms store it
// signed, and a negative value counts as 0, that is, not stated, instead of failing the file.
YResult ReadResolution(const FieldReader& in, bool os2, YUInt32* pValue) {
  if (os2) return in.U32(pValue);
  YInt32 value = 0;
  Y_CHECK(in.I32(&value));
  *pValue = value < 0 ? 0 : static_cast<YUInt32>(value);
  return Y_OK;
}

}  // namespace

// Reads the fields strictly in stream order, so the steps cannot be rearranged. On entry the
// version must tell what the stream holds, and for a file the size, hot spot and offset to the
// bits must already be filled in. With readPalette the stream ends up past the colour table where
// one is read or skipped; without it the table is only allocated. A failure leaves the info partly
// filled.
YResult YBmpReadHeader(HYBinaryReader hBinaryReader, HYObject hInfo, YBoolean readPalette) noexcept {
  Y_CHECK_ARG_NULL(hInfo);
  BmpInfo* pInfo = BmpInfoOfUnchecked(hInfo);
  const FieldReader in{hBinaryReader};
  YUInt32 extra = 0;
  Y_CHECK(ReadDimensions(in, pInfo, &extra));
  // Taken only now, because ReadDimensions replaces the version given on entry with the form that
  // the header size indicates.
  const BmpVersion version = pInfo->Version;
  const bool platformForm = version == bmpvNone || version == bmpvOne;
  const bool os2 = version == bmpvTwo_OS_2 || version == bmpvOne_OS_2;
  const YUInt32 size = pInfo->HeaderSize;

  // Windows 1.x stores planes and depth in one byte each, the other forms in two. Reading the
  // wrong width would shift every field after them.
  Y_CHECK(version == bmpvOne ? in.U8(&pInfo->Planes) : in.U16(&pInfo->Planes));
  if (pInfo->Planes != 1) return FileFormat(u"BMP number of planes is not one");
  Y_CHECK(version == bmpvOne ? in.U8(&pInfo->BitsPerPixel) : in.U16(&pInfo->BitsPerPixel));

  YUInt32 compression = 0;
  // Headers of 12 and 16 bytes end before this field, and the platform forms have none. The
  // compression then stays 0, which is uncompressed.
  if (!platformForm && size >= 20) Y_CHECK(in.U32(&compression));
  // MapCompression depends on this limit, as it takes every value it does not name for PNG.
  if (compression > 5) return FileFormat(u"Invalid BMP compression value");
  if (!MapCompression(compression, version, pInfo->BitsPerPixel, &pInfo->Compression)) {
    return FileFormat(u"Invalid BMP bits per pixel and compression combination");
  }

  if (!platformForm) {
    YUInt32 imageSize = 0;
    if (size >= 24) Y_CHECK(in.U32(&imageSize));
    pInfo->Size = imageSize;
    // Rows are padded to a multiple of 4 bytes. At width 5 and 24 bits, 120 + 31 = 151 bits make 4
    // whole words, so the stride is 16 for 15 bytes of pixels. The 64-bit cast keeps width times
    // depth from wrapping.
    pInfo->Stride = 4 * ((static_cast<YUInt64>(pInfo->Width) * pInfo->BitsPerPixel + 31) / 32);
  }
  Y_CHECK(CheckSize(pInfo));

  if (!platformForm) {
    // Short OS/2 2.x headers may stop after any of these fields, so each has its own test: one of
    // 28 bytes has the horizontal resolution but not the vertical.
    if (size >= 28) Y_CHECK(ReadResolution(in, os2, &pInfo->HorzResolution));
    if (size >= 32) Y_CHECK(ReadResolution(in, os2, &pInfo->VertResolution));
    if (size >= 36) Y_CHECK(in.U32(&pInfo->ColorsUsed));
  }
  // The colour count is checked where the palette is used (up to 8 bits).
  // A 16-, 24- or 32-bit file's table, which its pixels do not use, is not
  // read from a file or a packed bitmap: its count is not checked, and the
  // entries are stepped over (the pixels then follow them where no offset
  // to the bits is given).  A bitmap section's header, whose table is
  // copied from the section itself, keeps the check and the room.
  const bool paletteUsed = pInfo->BitsPerPixel < 16;
  if (paletteUsed) {
    const YUInt32 maximum = YUInt32{1} << pInfo->BitsPerPixel;
    // A count of 0 stands for the full table of the depth, such as 256 colours at 8 bits. The
    // replacement comes before the count of important colours is compared, so that 16 important
    // colours with a stated count of 0 are accepted.
    if (pInfo->ColorsUsed == 0) pInfo->ColorsUsed = maximum;
    if (pInfo->ColorsUsed > maximum) return FileFormat(u"BMP colors used is greater than maximal palette length");
  } else if (!readPalette && pInfo->ColorsUsed > 256) {
    return FileFormat(u"BMP colors used is greater than 256");
  }
  if (!platformForm && size >= 40) {
    Y_CHECK(in.U32(&pInfo->ColorsImportant));
    if (pInfo->ColorsImportant > pInfo->ColorsUsed) {
      return FileFormat(u"BMP colors important is greater than colors used");
    }
  }

  // The OS/2 fields may set the row order, so they have to be read before the hot spot is
  // converted below.
  if (version == bmpvTwo_OS_2) Y_CHECK(ReadOs2Fields(in, pInfo));
  if (os2) {
    // With bottom-up rows the hot spot is counted from the bottom and is turned into a distance
    // from the top: row 5 of 32 becomes 32 - 5 - 1 = 26. A hot spot of 0, 0 is taken as unset and
    // stays as it is.
    if (pInfo->Recording == bmprBottomUp && (pInfo->HotSpotX != 0 || pInfo->HotSpotY != 0)) {
      pInfo->HotSpotY = pInfo->Height - pInfo->HotSpotY - 1;
    }
    // The hot spot is tested after the flip, against the final coordinates. It also means that an
    // OS/2 image with a width or height of 0 is refused here.
    if (pInfo->HotSpotX >= pInfo->Width) return FileFormat(u"Invalid BMP hot spot x value");
    if (pInfo->HotSpotY >= pInfo->Height) return FileFormat(u"Invalid BMP hot spot y value");
  }

  const bool fullHeader = version == bmpvFour || version == bmpvFive;
  // The masks are present in every header that has room for them, and after a 40-byte header only
  // with bit fields. The alpha mask exists only from 56 bytes on; reading it after a 40-byte
  // header would consume the first colour or pixel bytes.
  if (fullHeader || (version == bmpvThree && size == 56) || pInfo->Compression == bmpcBitFields) {
    Y_CHECK(in.U32(&pInfo->RedMask));
    Y_CHECK(in.U32(&pInfo->GreenMask));
    Y_CHECK(in.U32(&pInfo->BlueMask));
    if (size >= 56) Y_CHECK(in.U32(&pInfo->AlphaMask));
  }
  // Without bit fields the pixels have a fixed layout, so masks read from a longer header are
  // overwritten. At 16 bits that is 5-6-5 for the platform structure and 5-5-5 for the rest; at 32
  // bits it is 8-8-8 with the fourth byte not treated as alpha.
  if ((pInfo->BitsPerPixel == 16 || pInfo->BitsPerPixel == 32) && pInfo->Compression != bmpcBitFields) {
    if (pInfo->BitsPerPixel == 16 && version == bmpvNone) {
      pInfo->RedMask = 0xF800, pInfo->GreenMask = 0x07E0, pInfo->BlueMask = 0x001F;
    } else if (pInfo->BitsPerPixel == 16) {
      pInfo->RedMask = 0x7C00, pInfo->GreenMask = 0x03E0, pInfo->BlueMask = 0x001F;
    } else {
      pInfo->RedMask = 0xFF0000, pInfo->GreenMask = 0xFF00, pInfo->BlueMask = 0xFF;
    }
    pInfo->AlphaMask = 0;
  }
  // Without bit fields the masks of 1-, 4-, 8- and 24-bit files mean nothing,
  // and writers leave whatever they like in the fields of the longer headers:
  // masks that would fail the checks are dropped rather than refused.  Masks
  // that pass stay, so that such a file goes back to the writer as it came.
  if (pInfo->Compression != bmpcBitFields && pInfo->BitsPerPixel != 16 && pInfo->BitsPerPixel != 32 &&
      !MasksPassChecks(pInfo)) {
    // A warning is enough because the pixels do not depend on these masks. They must still be
    // cleared, as the check below and YBmpGetPixelFormat examine the masks at every depth.
    ymedia::TraceReaderWarning("YMedia.Bmp", "BMP colour masks without bit fields are not valid masks: ignored");
    pInfo->RedMask = pInfo->GreenMask = pInfo->BlueMask = pInfo->AlphaMask = 0;
  }
  // From here on the info's masks are known to be valid. What can still fail are masks from a
  // bit-field header, so the error is reported against the file.
  Y_CHECK(YBmpAnalyzeMasks(hInfo, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Y_TRUE));

  if (fullHeader) {
    YUInt32 colorSpace = 0;
    Y_CHECK(in.U32(&colorSpace));
    pInfo->ColorSpace = MapColorSpace(colorSpace, version);
    // The list follows the order in the stream: X, Y and Z for red, then green, then blue.
    for (YInt32* pEndpoint : {&pInfo->RedEndpointX, &pInfo->RedEndpointY, &pInfo->RedEndpointZ,
                              &pInfo->GreenEndpointX, &pInfo->GreenEndpointY, &pInfo->GreenEndpointZ,
                              &pInfo->BlueEndpointX, &pInfo->BlueEndpointY, &pInfo->BlueEndpointZ}) {
      Y_CHECK(in.I32(pEndpoint));
    }
    Y_CHECK(in.U32(&pInfo->RedGamma));
    Y_CHECK(in.U32(&pInfo->GreenGamma));
    Y_CHECK(in.U32(&pInfo->BlueGamma));
  }
  if (version == bmpvFive) {
    YUInt32 intent = 0;
    Y_CHECK(in.U32(&intent));
    pInfo->Intent = MapIntent(intent);
    Y_CHECK(in.U32(&pInfo->ProfileData));
    Y_CHECK(in.U32(&pInfo->ProfileSize));
    // This field completes the 124 known bytes of version five; anything longer was counted as
    // extra by VersionOfHeaderSize.
    Y_CHECK(in.U32(&pInfo->Reserved));
  }
  // The colour table begins after the whole header, so the bytes beyond the known fields have to
  // be passed before it is read or skipped.
  if (extra != 0) Y_CHECK(YBinaryReaderSeek(hBinaryReader, extra, ysoCurrent));

  if (!platformForm && !paletteUsed && readPalette) {
    // An info read for a second time may still hold the table of its earlier image, which would
    // not belong to this one.
    FreePalette(pInfo);
    // With a stated offset the image reader seeks to the pixels itself. Only without one does the
    // position after the table decide where the pixels begin. Multiplying in 64 bits keeps a large
    // colour count from wrapping.
    if (pInfo->ColorsUsed > 0 && pInfo->OffsetToBits == 0) {
      const YInt64 bytes = static_cast<YInt64>(pInfo->ColorsUsed) * ymedia::BmpPaletteEntrySize(version);
      Y_CHECK(YBinaryReaderSeek(hBinaryReader, bytes, ysoCurrent));
    }
  } else if (!platformForm && pInfo->ColorsUsed > 0) {
    FreePalette(pInfo);
    // The count is small by now: at most 256, either through the limit of the depth or through the
    // check made when the table is not read. The product therefore cannot overflow.
    const YSizeType bytes = static_cast<YSizeType>(pInfo->ColorsUsed) * ymedia::BmpPaletteEntrySize(version);
    void* pBlock = nullptr;
    Y_CHECK(YMemoryAllocateZeroed(bytes, &pBlock));
    // The info takes ownership before the read, so a stream that ends inside the table leaks
    // nothing: the block goes with the info.
    pInfo->pPalette = static_cast<YUInt8*>(pBlock);
    pInfo->paletteSize = bytes;
    // Without readPalette the zeroed table stays as room for the caller to fill in.
    if (readPalette) Y_CHECK(YBinaryReaderRead(hBinaryReader, pInfo->pPalette, bytes, Y_TRUE, nullptr));
  }
  return Y_OK;
}

// ---- Bounds before decoding ---------------------------------------------------------------


YResult ymedia::BmpCheckPixelData(const BmpInfo* pInfo, YPixelFormat pixelFormat, YInt64 remainingBytes) noexcept {
  // Rows of these two kinds have a length that follows from the header, so a file that is too
  // short can be refused before memory is taken for the image.
  const bool rows = pInfo->Compression == bmpcUncompressed || pInfo->Compression == bmpcBitFields;
  if (rows && remainingBytes >= 0 && pInfo->Width != 0 && pInfo->Height != 0) {
    // (Height - 1) x Stride + the bytes of the last row; Stride x Height
    // fits 64 bits (the header check), so this does too.
    const YUInt64 lastRow = (static_cast<YUInt64>(pInfo->Width) * pInfo->BitsPerPixel + 7) / 8;
    const YUInt64 needed = static_cast<YUInt64>(pInfo->Height - 1) * pInfo->Stride + lastRow;
    if (needed > static_cast<YUInt64>(remainingBytes)) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
    return Y_OK;
  }
  // Taken for compressed data, for a stream of unknown length (-1) and for empty dimensions, where
  // no byte count can be compared. A limit on the decoded size is applied instead, with a
  // dimension of 0 counted as 1.
  const YUInt32 width = pInfo->Width > 0 ? pInfo->Width : 1;
  const YUInt32 height = pInfo->Height > 0 ? pInfo->Height : 1;
  return ymedia::CheckDecodingLimit(pixelFormat, width, height);
}

// ---- Building the headers for writing -----------------------------------------------------

namespace {

// Pixels per metre for the header from dots per inch, in single precision:
// truncate(dpi x 100 / 2.54 + 0.5), 0 where that does not fit the signed
// 32-bit field (above 2^31, NaN).
YInt32 PixelsPerMetre(YSingle dotsPerInch) {
  // 96 dots per inch give 3779.5 + 0.5, cut to 3780, and 72 give 2835, which are the values
  // DotsPerInch turns back into 96.01 and 72.01.
  const YSingle value = dotsPerInch * 100.0f / 2.54f + 0.5f;
  // The condition is written as a negation on purpose: comparisons with NaN are false, so NaN ends
  // up here too. Casting such a value, or one out of range, would be undefined.
  if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
  return static_cast<YInt32>(value);
}

// Tells whether a reader would assume the same masks without being given them. The values must
// match those YBmpReadHeader fills in for uncompressed 16- and 32-bit data, because the writer
// leaves the masks out when this holds.
bool HasDefaultMasks(const BmpInfo* pInfo) {
  if (pInfo->BitsPerPixel == 16) {
    return pInfo->RedMask == 0x7C00 && pInfo->GreenMask == 0x03E0 && pInfo->BlueMask == 0x001F &&
           pInfo->AlphaMask == 0;
  }
  return pInfo->RedMask == 0xFF0000 && pInfo->GreenMask == 0xFF00 && pInfo->BlueMask == 0xFF &&
         pInfo->AlphaMask == 0;
}

}  // namespace

// Works out sizes and offsets without writing anything, so the writer's check and the header
// builder agree on them. The palette length must be 0 where no palette is written, as each entry
// adds 4 bytes. The layout is filled in even when the overflow error is returned and must not be
// used then.
YResult ymedia::BmpGetLayout(HYObject hImage, HYObject hInfo, YInt32 paletteLength, BmpLayout* pLayout) noexcept {
  const BmpInfo* pInfo = BmpInfoOfUnchecked(hInfo);
  const YUInt32 bits = pInfo->BitsPerPixel;
  pLayout->bitFields = (bits == 16 || bits == 32) && !HasDefaultMasks(pInfo);
  // The 108-byte header has room for the alpha mask; the 40-byte one does not. It is also used
  // when bit fields and a palette occur together, so that the masks lie inside the header.
  pLayout->headerSize = pInfo->AlphaMask != 0 || (pLayout->bitFields && paletteLength > 0) ? 108 : 40;
  // Counts the 14 bytes of the file header, the information header, the palette and any masks that
  // follow a 40-byte header. Examples: 54 for 24 bits, 14 + 40 + 1024 = 1078 for 256 colours, 66
  // for 16 bits with 5-6-5 masks, 122 for 32 bits with alpha. The 14 bytes are included even if
  // the caller writes no file header.
  pLayout->offset = 14 + pLayout->headerSize + 4 * static_cast<YUInt32>(paletteLength) +
                    (pLayout->bitFields && pLayout->headerSize == 40 ? 12 : 0);
  pLayout->stride = 4 * ((static_cast<YUInt64>(ImageWidth(hImage)) * bits + 31) / 32);
  pLayout->imageSize = pLayout->stride * ImageHeight(hImage);
  // Tests the sum of offset and image size, not just the product. The product above may have
  // wrapped by then, which is defined for unsigned numbers, and the error keeps it from being
  // used.
  if (ImageHeight(hImage) != 0 && pLayout->stride > (~YUInt64{0} - pLayout->offset) / ImageHeight(hImage)) {
    return ycore::ReportOverflow();
  }
  return Y_OK;
}

// Writes everything that precedes the pixels and prepares the conversion that produces them row by
// row. On success the caller owns the row buffer and the conversion, and has to release the
// conversion first, as its palette lies in the buffer. On failure both outputs are null, though
// part of the header may already have been written.
YResult YBmpBuildHeader(HYBinaryWriter hBinaryWriter, HYObject hImage, HYObject hInfo, YBoolean writeFileHeader,
                        YUInt32* pWidth, YUInt32* pHeight, YSizeType* pStride, YSizeType* pImageSize,
                        YUInt8** ppRowBuffer, HYPixelFormatConversion* phConversion) noexcept {
  // The outputs are cleared before any check can fail, so that a caller may release both without
  // looking at the result, as WriterWrite does.
  if (phConversion != nullptr) *phConversion = nullptr;
  if (ppRowBuffer != nullptr) *ppRowBuffer = nullptr;
  Y_CHECK_ARG_NULL(hInfo);
  Y_CHECK_ARG_NULL(phConversion);
  Y_CHECK_ARG_NULL(hImage);
  Y_CHECK_ARG_NULL(ppRowBuffer);
  const BmpInfo* pInfo = BmpInfoOfUnchecked(hInfo);
  YPixelFormat target = 0;
  Y_CHECK(YBmpGetPixelFormat(hInfo, &target));
  const YUInt32 width = ymedia::ImageWidth(hImage), height = ymedia::ImageHeight(hImage);
  YInt32 horz = 0, vert = 0;
  // A resolution that is only an aspect ratio has no physical unit, so 0 is written for both
  // directions instead of an invented value.
  if (!ymedia::ConstImageOfUnchecked(hImage)->ResolutionIsAspectRatio) {
    horz = PixelsPerMetre(ymedia::ImageHorzResolution(hImage));
    vert = PixelsPerMetre(ymedia::ImageVertResolution(hImage));
  }

  YInt32 paletteLength = 0;
  ycore::Ref<HYObject> palette;
  Y_CHECK(YImageCreateConvertedPalette(hImage, target, nullptr, nullptr, 0, &paletteLength, palette.out()));
  // The length counts only when there is a palette; left as it was, it would enlarge the offset
  // and start the loop that reads the palette's bytes through a null pointer.
  if (palette.get() == nullptr) paletteLength = 0;
  ymedia::BmpLayout layout;
  Y_CHECK(ymedia::BmpGetLayout(hImage, hInfo, paletteLength, &layout));

  // The row buffer holds one row of the target format; the conversion's
  // palette (which it reads while it runs) is kept right behind it, so that
  // freeing the buffer frees both.
  YUInt64 rowSize = 0;
  if (!ymedia::StrideForBits(static_cast<YUInt64>(ymedia::BitsPerPixel(target)), width, 1, &rowSize)) {
    return ycore::ReportOverflow();
  }
  YSizeType paletteSize = 0;
  const YUInt8* pPaletteBytes = nullptr;
  if (palette.get() != nullptr) {
    Y_CHECK(YBufferGetSize(palette.get(), &paletteSize));
    void* p = nullptr;
    Y_CHECK(YBufferGetPtr(palette.get(), &p));
    pPaletteBytes = static_cast<const YUInt8*>(p);
  }
  void* pBlock = nullptr;
  // The extra byte keeps the request above zero for an image without columns. A row of 100 bytes
  // with a palette of 768 takes 869 bytes.
  Y_CHECK(YMemoryAllocateZeroed(static_cast<YSizeType>(rowSize) + paletteSize + 1, &pBlock));
  YUInt8* pRowBuffer = static_cast<YUInt8*>(pBlock);
  YUInt8* pConversionPalette = pRowBuffer + rowSize;
  if (paletteSize != 0) std::memcpy(pConversionPalette, pPaletteBytes, paletteSize);

  HYPixelFormatConversion hConversion = nullptr;
  void* arpPlanes[1] = {pRowBuffer};
  // Created before the first byte is written, so that an image that cannot be converted leaves the
  // stream untouched. The conversion works on the row buffer and on the palette copy behind it,
  // not on the palette object, which is released when this function returns.
  YResult result = YImageCreatePixelFormatConversion(
      hImage, target, nullptr, nullptr, paletteSize != 0 ? pConversionPalette : nullptr, paletteSize, paletteLength,
      arpPlanes, 1, 0, pInfo->Recording == bmprBottomUp ? 0x400 : 0, &hConversion);

  // Wrapped in a lambda because Y_CHECK returns at the first failure: the return ends only the
  // lambda, and the cleanup below still frees the buffer and the conversion.
  auto write = [&]() -> YResult {
    HYBinaryWriter w = hBinaryWriter;
    if (writeFileHeader) {
      Y_CHECK(YBinaryWriterWriteByte(w, 0x42));
      Y_CHECK(YBinaryWriterWriteByte(w, 0x4D));
      // The field has 32 bits. WriterCheck refuses an image whose offset and size together exceed
      // that, so the check has to come before the write.
      Y_CHECK(YBinaryWriterWriteUInt32(w, static_cast<YUInt32>(layout.offset + layout.imageSize)));
      Y_CHECK(YBinaryWriterWriteUInt16(w, 0));
      Y_CHECK(YBinaryWriterWriteUInt16(w, 0));
      Y_CHECK(YBinaryWriterWriteUInt32(w, layout.offset));
    }
    Y_CHECK(YBinaryWriterWriteUInt32(w, layout.headerSize));
    Y_CHECK(YBinaryWriterWriteInt32(w, static_cast<YInt32>(width)));
    // A negative height is how the format states top-down rows, and SignedHeight turns it back.
    // CheckImage limits the height to 2147483647, for which the negation cannot overflow.
    Y_CHECK(YBinaryWriterWriteInt32(w, pInfo->Recording == bmprTopDown ? -static_cast<YInt32>(height)
                                                                        : static_cast<YInt32>(height)));
    Y_CHECK(YBinaryWriterWriteUInt16(w, 1));
    Y_CHECK(YBinaryWriterWriteUInt16(w, static_cast<YUInt16>(pInfo->BitsPerPixel)));
    // 3 is the stored value that MapCompression reads as bit fields in the Windows forms, and 0 is
    // uncompressed. An alpha mask at a depth other than 16 or 32 enlarges the header but leaves
    // this at 0.
    Y_CHECK(YBinaryWriterWriteUInt32(w, layout.bitFields ? 3 : 0));
    // The image size may be left at 0 for uncompressed and bit-field rows; CheckSize computes it
    // from the stride and the height.
    Y_CHECK(YBinaryWriterWriteUInt32(w, 0));
    Y_CHECK(YBinaryWriterWriteInt32(w, horz));
    Y_CHECK(YBinaryWriterWriteInt32(w, vert));
    Y_CHECK(YBinaryWriterWriteUInt32(w, static_cast<YUInt32>(paletteLength)));
    Y_CHECK(YBinaryWriterWriteUInt32(w, 0));
    // After a 40-byte header these 12 bytes are the separate masks counted in the offset; in the
    // 108-byte header they are its next fields. The order red, green, blue is the one in which the
    // reader takes them.
    if (layout.bitFields || layout.headerSize == 108) {
      Y_CHECK(YBinaryWriterWriteUInt32(w, pInfo->RedMask));
      Y_CHECK(YBinaryWriterWriteUInt32(w, pInfo->GreenMask));
      Y_CHECK(YBinaryWriterWriteUInt32(w, pInfo->BlueMask));
    }
    if (layout.headerSize == 108) {
      Y_CHECK(YBinaryWriterWriteUInt32(w, pInfo->AlphaMask));
      Y_CHECK(YBinaryWriterWriteUInt32(w, 0x57696E20));  // "Win "
      // Twelve fields of 4 bytes. With the first 40 bytes, four masks and the colour space they
      // complete the header: 40 + 16 + 4 + 48 = 108.
      const YUInt8 zeros[48] = {};                        // nine endpoints, three gammas
      Y_CHECK(YBinaryWriterWrite(w, zeros, sizeof zeros));
    }
    for (YInt32 i = 0; i < paletteLength; ++i) {
      // The converted palette holds three bytes per colour, red first, while the file wants blue,
      // green, red and a zero byte. Entry 1 is thus taken from bytes 5, 4 and 3.
      const YUInt8 entry[4] = {pPaletteBytes[3 * i + 2], pPaletteBytes[3 * i + 1], pPaletteBytes[3 * i], 0};
      Y_CHECK(YBinaryWriterWrite(w, entry, sizeof entry));
    }
    return Y_OK;
  };
  if (Y_SUCCEEDED(result)) result = write();
  if (Y_FAILED(result)) {
    // The conversion goes before the buffer that holds its palette, and its release keeps the
    // error already reported, which the caller still has to see.
    if (hConversion != nullptr) YObjectUnrefKeepError(reinterpret_cast<HYObject>(hConversion));
    YMemoryFree(pRowBuffer);
    return result;
  }
  // The outputs are set only after everything has been written, and these four are optional. The
  // stride is that of the file's padded rows, which can be longer than the unpadded row in the
  // buffer.
  if (pWidth != nullptr) *pWidth = width;
  if (pHeight != nullptr) *pHeight = height;
  if (pStride != nullptr) *pStride = static_cast<YSizeType>(layout.stride);
  if (pImageSize != nullptr) *pImageSize = static_cast<YSizeType>(layout.imageSize);
  *ppRowBuffer = pRowBuffer;
  *phConversion = hConversion;
  return Y_OK;
}
