// The palette of an indexed destination: the source's own palette when the
// destination's indexes reach all of it, else one of the eight built-in
// palettes (gray ramps and colour palettes of 2, 4, 16 and 256 entries),
// converted into the destination's palette format, ranges and channel order.
#include "media/image/image_private.h"

#include <array>

namespace {

// Built-in palettes are Rgb8U entries: red, green, blue.
struct Rgb {
  YUInt8 r, g, b;
};

constexpr Rgb kColour2[] = {
    {0, 0, 0},        // 0 black
    {255, 255, 255},  // 1 white
};
static_assert(sizeof kColour2 / sizeof kColour2[0] == 2, "1-bit colour palette");

constexpr Rgb kColour4[] = {
    {0, 0, 0},        // 0 black
    {128, 128, 0},    // 1 olive
    {0, 128, 128},    // 2 teal
    {255, 255, 255},  // 3 white
};
static_assert(sizeof kColour4 / sizeof kColour4[0] == 4, "2-bit colour palette");

constexpr Rgb kColour16[] = {
    {0, 0, 0},        // 0 black
    {128, 0, 0},      // 1 maroon
    {0, 128, 0},      // 2 green
    {128, 128, 0},    // 3 olive
    {0, 0, 128},      // 4 navy
    {128, 0, 128},    // 5 purple
    {0, 128, 128},    // 6 teal
    {128, 128, 128},  // 7 gray
    {192, 192, 192},  // 8 silver
    {255, 0, 0},      // 9 red
    {0, 255, 0},      // 10 lime
    {255, 255, 0},    // 11 yellow
    {0, 0, 255},      // 12 blue
    {255, 0, 255},    // 13 fuchsia
    {0, 255, 255},    // 14 aqua
    {255, 255, 255},  // 15 white
};
static_assert(sizeof kColour16 / sizeof kColour16[0] == 16, "4-bit colour palette");

// The fixed entries of the 256-colour palette: the first ten and the last ten.
constexpr Rgb kColour256Head[] = {
    {0, 0, 0},        // 0
    {128, 0, 0},      // 1
    {0, 128, 0},      // 2
    {128, 128, 0},    // 3
    {0, 0, 128},      // 4
    {128, 0, 128},    // 5
    {0, 128, 128},    // 6
    {192, 192, 192},  // 7
    {192, 220, 192},  // 8
    {166, 202, 240},  // 9
};
static_assert(sizeof kColour256Head / sizeof kColour256Head[0] == 10, "256-colour palette, entries 0-9");

constexpr Rgb kColour256Tail[] = {
    {255, 251, 240},  // 246
    {160, 160, 164},  // 247
    {128, 128, 128},  // 248
    {255, 0, 0},      // 249
    {0, 255, 0},      // 250
    {255, 255, 0},    // 251
    {0, 0, 255},      // 252
    {255, 0, 255},    // 253
    {0, 255, 255},    // 254
    {255, 255, 255},  // 255
};
static_assert(sizeof kColour256Tail / sizeof kColour256Tail[0] == 10, "256-colour palette, entries 246-255");

// Entries 10-245: a cube of 8 reds, 8 greens and 4 blues taken by index.
constexpr std::array<Rgb, 256> MakeColour256() {
  // The array is value-initialised because a constexpr function may not leave a local
  // uninitialised before C++20, although the three loops below set all 256 entries.
  std::array<Rgb, 256> palette{};
  for (int i = 0; i < 10; ++i) palette[i] = kColour256Head[i];
  // The cube is indexed by the entry number itself, not by i - 10. Entry 10 gives red 32 * 2 = 64,
  // green 32 * 1 = 32 and blue 0. The largest products are 224 and 192, so the casts to a byte
  // lose nothing.
  for (int i = 10; i < 246; ++i) {
    palette[i] = {static_cast<YUInt8>(32 * (i % 8)), static_cast<YUInt8>(32 * ((i / 8) % 8)),
                  static_cast<YUInt8>(64 * (i / 64))};
  }
  for (int i = 246; i < 256; ++i) palette[i] = kColour256Tail[i - 246];
  return palette;
}
constexpr std::array<Rgb, 256> kColour256 = MakeColour256();
static_assert(kColour256[10].r == 64 && kColour256[10].g == 32 && kColour256[10].b == 0, "entry 10");
static_assert(kColour256[245].r == 160 && kColour256[245].g == 192 && kColour256[245].b == 192, "entry 245");

// Gray ramps: entry i of n is i x 255 / (n - 1) in all three channels.
template <int kEntries>
constexpr std::array<Rgb, kEntries> MakeGrayRamp() {
  std::array<Rgb, kEntries> palette{};
  for (int i = 0; i < kEntries; ++i) {
    // The step is divided first, which is exact for the four sizes used: 255, 85, 17 and 1. A size
    // whose count less one does not divide 255 would miss white: 8 entries would step by 36 and
    // end at 252.
    const auto v = static_cast<YUInt8>(i * (255 / (kEntries - 1)));
    palette[i] = {v, v, v};
  }
  return palette;
}
constexpr auto kGray2 = MakeGrayRamp<2>();
constexpr auto kGray4 = MakeGrayRamp<4>();
constexpr auto kGray16 = MakeGrayRamp<16>();
constexpr auto kGray256 = MakeGrayRamp<256>();
static_assert(kGray4[1].r == 85 && kGray4[2].r == 170 && kGray16[1].r == 17 && kGray256[200].r == 200, "gray ramps");
// The arrays are handed to the converter as raw bytes, so padding inside Rgb would shift every
// entry after the first.
static_assert(sizeof(Rgb) == 3, "built-in palettes are Rgb8U entries");

// A gray and a colour palette of the same length for one index width. The pointers refer to static
// arrays, so nobody frees them.
struct BuiltIn {
  const Rgb* gray;
  const Rgb* colour;
  YInt32 length;
};

// By bits per index: 1, 2, 4, 8.
constexpr BuiltIn kBuiltIns[] = {
    {kGray2.data(), kColour2, 2},              // 1 bit
    {kGray4.data(), kColour4, 4},              // 2 bits
    {kGray16.data(), kColour16, 16},           // 4 bits
    {kGray256.data(), kColour256.data(), 256}, // 8 bits
};
static_assert(sizeof kBuiltIns / sizeof kBuiltIns[0] == 4, "one built-in pair per index width");

// Null for a width without a built-in pair, which the caller reports as not implemented.
const BuiltIn* FindBuiltIn(YInt32 bitsPerIndex) {
  switch (bitsPerIndex) {
    case 1: return &kBuiltIns[0];
    case 2: return &kBuiltIns[1];
    case 4: return &kBuiltIns[2];
    case 8: return &kBuiltIns[3];
    default: return nullptr;
  }
}

// Accepts null for either pointer, because it runs before the caller has checked them.
void ClearOut(YInt32* pLength, HYObject* phPalette) {
  if (pLength != nullptr) *pLength = 0;
  if (phPalette != nullptr) *phPalette = nullptr;
}

}  // namespace

extern "C" YResult YPixelFormatCreateDstPalette(YPixelFormat srcPixelFormat, HYObject hSrcMinValue,
                                                HYObject hSrcMaxValue, const void* pSrcPalette,
                                                YSizeType srcPaletteSize, YInt32 srcPaletteLength,
                                                YBoolean srcReverse, YBoolean srcExtraFirst,
                                                YPixelFormat dstPixelFormat, HYObject hDstMinValue,
                                                HYObject hDstMaxValue, YBoolean dstReverse, YBoolean dstExtraFirst,
                                                YInt32* pDstPaletteLength, HYObject* phDstPalette) noexcept {
  using namespace ymedia;
  // Cleared before the first check, so that every later failure, and each early success, leaves
  // length 0 and a null handle.
  ClearOut(pDstPaletteLength, phDstPalette);
  if (hSrcMinValue != nullptr) Y_CHECK_KIND(hSrcMinValue, YValue);
  if (hSrcMaxValue != nullptr) Y_CHECK_KIND(hSrcMaxValue, YValue);
  if (hDstMinValue != nullptr) Y_CHECK_KIND(hDstMinValue, YValue);
  if (hDstMaxValue != nullptr) Y_CHECK_KIND(hDstMaxValue, YValue);
  // Format 0 passes as a source without a format; it is not indexed, so it ends up with a built-in
  // palette.
  if (srcPixelFormat != 0 && !IsValidPixelFormat(srcPixelFormat)) {
    return Y_REPORT_INVALID_ARG(srcPixelFormat);
  }
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(pSrcPalette, srcPaletteSize);
  Y_CHECK_ARG_NOT_NEGATIVE(srcPaletteLength);
  // The limit applies to indexed sources. For others a non-zero length gets past this line and is
  // refused below with its own message.
  Y_CHECK_ARG_IN_RANGE(srcPaletteLength, srcPaletteLength <= MaxPaletteLength(srcPixelFormat) ||
                                             !IsIndexed(srcPixelFormat));
  // Stays 0 for a source that is not indexed, so the comparison below then demands an empty
  // palette.
  YSizeType expectedSize = 0;
  if (IsIndexed(srcPixelFormat)) {
    Y_CHECK(YPixelFormatGetPaletteSize(srcPixelFormat, srcPaletteLength, &expectedSize));
  } else if (srcPaletteLength != 0) {
    return ycore::ReportInvalidArgument(u"srcPaletteLength is not zero", nullptr);
  }
  // The size must match exactly; a larger buffer with spare bytes at its end is refused too.
  if (srcPaletteSize != expectedSize) {
    return ycore::ReportInvalidArgument(u"srcPaletteSize do not match srcPaletteLength and srcPixelFormat", nullptr);
  }
  if (!IsValidPixelFormat(dstPixelFormat)) {
    return Y_REPORT_INVALID_ARG(dstPixelFormat);
  }
  Y_CHECK_ARG_NULL(phDstPalette);
  Y_CHECK_ARG_NULL(pDstPaletteLength);
  // A destination without indexes needs no palette: success, with the cleared outputs. The null
  // checks come first, so both output pointers are required even here.
  if (!IsIndexed(dstPixelFormat)) return Y_OK;

  // The palette to convert, in its own format, ranges and order.
  YPixelFormat chosenFormat = ypfRgb8U;
  // These initial values describe a built-in palette: red, green, blue order and no explicit
  // range. The source branch below replaces them all.
  HYObject hChosenMin = nullptr, hChosenMax = nullptr;
  bool chosenReverse = false, chosenExtraFirst = false;
  const void* pChosen = nullptr;
  YInt32 chosenLength = 0;
  // The actual number of entries decides, not the source's index width: a 16-entry palette of an
  // 8-bit source still serves a destination whose limit is 16. One entry more and the built-in
  // palette is used instead.
  if (IsIndexed(srcPixelFormat) && MaxPaletteLength(dstPixelFormat) >= srcPaletteLength) {
    chosenFormat = PaletteFormat(srcPixelFormat);
    hChosenMin = hSrcMinValue;
    hChosenMax = hSrcMaxValue;
    chosenReverse = srcReverse != Y_FALSE;
    chosenExtraFirst = srcExtraFirst != Y_FALSE;
    pChosen = pSrcPalette;
    chosenLength = srcPaletteLength;
  } else {
    const BuiltIn* pBuiltIn = FindBuiltIn(BitsPerIndex(dstPixelFormat));
    if (pBuiltIn == nullptr) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
    // The source's sample type picks the ramp, not the destination's, so a gray source gets gray
    // entries even when the destination palette has colour channels.
    pChosen = SampleType(srcPixelFormat) == yptGrayscale ? pBuiltIn->gray : pBuiltIn->colour;
    chosenLength = pBuiltIn->length;
  }
  // Null can only come from an empty source palette passed without a pointer, since the built-in
  // pointers are set. The outputs stay cleared.
  if (pChosen == nullptr) return Y_OK;

  const YPixelFormat dstFormat = PaletteFormat(dstPixelFormat);
  YSizeType size = 0;
  // The length is that of the chosen palette, not the destination's maximum: a 4-entry source
  // palette gives 4 entries to an 8-bit destination.
  Y_CHECK(YPixelFormatGetPaletteSize(dstPixelFormat, chosenLength, &size));
  void* pBytes = nullptr;
  if (size != 0) Y_CHECK(YMemoryAllocate(size, &pBytes));
  void* dstPlanes[1] = {pBytes};
  const void* srcPlanes[1] = {pChosen};
  YResult result = Y_OK;
  // A source palette with a pointer but no entries arrives here with length 0 and has nothing to
  // convert.
  if (chosenLength != 0) {
    // The entries are converted like a row of chosenLength pixels in a single plane. Neither side
    // is indexed at this point, hence the null palettes. The result is kept instead of returned at
    // once, because pBytes must be freed on failure.
    result = YPixelFormatConvert(dstFormat, hDstMinValue, hDstMaxValue, nullptr, 0, 0, dstPlanes, 1, 0, dstReverse,
                                 dstExtraFirst, chosenFormat, hChosenMin, hChosenMax, nullptr, 0, 0, srcPlanes, 1, 0,
                                 chosenReverse ? Y_TRUE : Y_FALSE, chosenExtraFirst ? Y_TRUE : Y_FALSE, chosenLength);
  }
  HYObject hBuffer = nullptr;
  // On success the bytes are left to the buffer, so from here on they must not be freed in this
  // function.
  if (!Y_FAILED(result)) result = YBufferCreateFromPtr(pBytes, size, Y_TRUE, &hBuffer);
  if (Y_FAILED(result)) {
    // Reached when either the conversion or the buffer creation failed. The outputs are written
    // after this block, so the caller still sees 0 and null.
    YMemoryFree(pBytes);
    return result;
  }
  *phDstPalette = hBuffer;
  *pDstPaletteLength = chosenLength;
  return Y_OK;
}
