// The integer kernels of the most frequent 8- and 16-bit conversions with
// default ranges and the table that chooses them: channel reorderings, gray
// to RGB, RGB to gray and 8-bit palette lookups.  The RGB-to-gray kernel hands
// the shapes its SSSE3 form covers to fast_kernels_ssse3.cpp.
#include "media/image/image_private.h"

#include <cstddef>
#include <iterator>

namespace ymedia {

// FindFastKernel does not consult this flag: a lookup returns the same kernel whether it is set or
// not.
std::atomic<bool> gDisableFastPaths{false};

}  // namespace ymedia

namespace {

// Where logical channel k of a layout with `colours` colour channels and
// (when kExtra) one extra channel sits: colour g at g + e, or colours - 1 - g
// + e when reversed; the extra channel (k == colours) at 0 when first, else
// last.  Layouts without an extra channel have no extra-first order.
template <int kColours, bool kExtra>
constexpr int ChannelPosition(int k, bool reverse, bool extraFirst) {
  // The shift that an extra channel in front imposes on the colours. With three colours, reversed
  // and extra first, channels 0, 1 and 2 land at 3, 2 and 1 and the extra channel at 0.
  const int e = kExtra && extraFirst ? 1 : 0;
  // Without an extra channel k does not get this far, because Reorder stops at kCount, which then
  // equals kColours.
  if (k == kColours) return e ? 0 : kColours;
  return (reverse ? kColours - 1 - k : k) + e;
}

// Copies every logical channel of every pixel from its source position to its
// destination position.  One pixel is read whole before it is written, so a
// row converted onto itself stays right.
template <typename T, int kColours, bool kExtra>
YInt32 Reorder(void* const* arpDstChannels, YInt32 dstStep, YBoolean dstReverse, YBoolean dstExtraFirst,
               const void* const* arpSrcChannels, YInt32 srcStep, YBoolean srcReverse, YBoolean srcExtraFirst,
               YInt32 length) noexcept {
  // Both sides share this channel count; the kernel changes order and spacing, not the number of
  // channels.
  constexpr int kCount = kColours + (kExtra ? 1 : 0);
  T* dst[kCount];
  const T* src[kCount];
  for (int k = 0; k < kCount; ++k) {
    // The pointer arrays are ordered by position in the layout, while dst and src are ordered by
    // logical channel. After this loop equal k means the same channel on both sides, so the pixel
    // loop needs no knowledge of the flags.
    dst[k] = static_cast<T*>(arpDstChannels[ChannelPosition<kColours, kExtra>(k, dstReverse, dstExtraFirst)]);
    src[k] = static_cast<const T*>(arpSrcChannels[ChannelPosition<kColours, kExtra>(k, srcReverse, srcExtraFirst)]);
  }
  // Steps count elements of T, not bytes: packed 16-bit RGB has step 3, not 6. They are widened so
  // that i * step is computed in pointer width and cannot overflow 32 bits on long rows.
  const std::ptrdiff_t ds = dstStep, ss = srcStep;
  for (std::ptrdiff_t i = 0; i < length; ++i) {
    // Needed when source and destination are the same row. Reversing 10, 20, 30 in place channel
    // by channel would first put 10 over the 30 and then read it back, giving 10, 20, 10 instead
    // of 30, 20, 10.
    T pixel[kCount];
    for (int k = 0; k < kCount; ++k) pixel[k] = src[k][i * ss];
    for (int k = 0; k < kCount; ++k) dst[k][i * ds] = pixel[k];
  }
  return 0;
}

// Red, green and blue positions of an 8-bit RGB side (and of a palette entry).
struct RgbPositions {
  // Each member is an index into the channel pointers or, for a palette, a byte offset inside a
  // 3-byte entry.
  int red, green, blue;
};
// Reversal swaps red and blue and leaves green at 1. There is no room for an extra channel, so
// this serves plain three-channel layouts.
constexpr RgbPositions RgbAt(YBoolean reverse) { return reverse ? RgbPositions{2, 1, 0} : RgbPositions{0, 1, 2}; }

// Whether the SSSE3 form may run: asked once, at the first table lookup or
// kernel call, so that executions query nothing.
bool SimdGrayAvailable() noexcept {
  // A function-local static is initialised once, even when several threads arrive together; later
  // calls just read the stored answer.
  static const bool available = ymedia::Ssse3KernelsAvailable();
  return available;
}

}  // namespace

// Values are moved without being interpreted, which is why the table can use this kernel for
// signed as well as unsigned 8-bit RGB. The unnamed parameters are the palettes and their lengths,
// which play no part here. The extra-first flags are passed on but have no effect without an extra
// channel.
YInt32 YPixelFormatFastRgb8ToRgb8(void* const* arpDstChannels, YInt32 dstStep, const void*, YInt32,
                                  YBoolean dstReverse, YBoolean dstExtraFirst, const void* const* arpSrcChannels,
                                  YInt32 srcStep, const void*, YInt32, YBoolean srcReverse, YBoolean srcExtraFirst,
                                  YInt32 length) noexcept {
  return Reorder<YUInt8, 3, false>(arpDstChannels, dstStep, dstReverse, dstExtraFirst, arpSrcChannels, srcStep,
                                   srcReverse, srcExtraFirst, length);
}

// Same as the 8-bit form with 16-bit elements, so the channel pointers must be aligned for YUInt16
// and the steps counted in such elements.
YInt32 YPixelFormatFastRgb16ToRgb16(void* const* arpDstChannels, YInt32 dstStep, const void*, YInt32,
                                    YBoolean dstReverse, YBoolean dstExtraFirst, const void* const* arpSrcChannels,
                                    YInt32 srcStep, const void*, YInt32, YBoolean srcReverse, YBoolean srcExtraFirst,
                                    YInt32 length) noexcept {
  return Reorder<YUInt16, 3, false>(arpDstChannels, dstStep, dstReverse, dstExtraFirst, arpSrcChannels, srcStep,
                                    srcReverse, srcExtraFirst, length);
}

// The extra channel is copied like a colour and nothing is multiplied or divided by it. The table
// therefore pairs A formats with A formats and PA formats with PA formats, and a mixed pair must
// not be added with this kernel.
YInt32 YPixelFormatFastRgbA8ToRgbA8(void* const* arpDstChannels, YInt32 dstStep, const void*, YInt32,
                                    YBoolean dstReverse, YBoolean dstExtraFirst, const void* const* arpSrcChannels,
                                    YInt32 srcStep, const void*, YInt32, YBoolean srcReverse, YBoolean srcExtraFirst,
                                    YInt32 length) noexcept {
  return Reorder<YUInt8, 3, true>(arpDstChannels, dstStep, dstReverse, dstExtraFirst, arpSrcChannels, srcStep,
                                  srcReverse, srcExtraFirst, length);
}

// Serves the four 16-bit RGB formats with an extra channel, signed or not, under the same
// condition that both sides treat that channel alike.
YInt32 YPixelFormatFastRgbA16ToRgbA16(void* const* arpDstChannels, YInt32 dstStep, const void*, YInt32,
                                      YBoolean dstReverse, YBoolean dstExtraFirst, const void* const* arpSrcChannels,
                                      YInt32 srcStep, const void*, YInt32, YBoolean srcReverse,
                                      YBoolean srcExtraFirst, YInt32 length) noexcept {
  return Reorder<YUInt16, 3, true>(arpDstChannels, dstStep, dstReverse, dstExtraFirst, arpSrcChannels, srcStep,
                                   srcReverse, srcExtraFirst, length);
}

// With a single colour the reverse flags change nothing, since 1 - 1 - 0 is still 0. Only the
// extra-first flags matter: if they differ, the two channels of each pixel change places.
YInt32 YPixelFormatFastGrayA8ToGrayA8(void* const* arpDstChannels, YInt32 dstStep, const void*, YInt32,
                                      YBoolean dstReverse, YBoolean dstExtraFirst, const void* const* arpSrcChannels,
                                      YInt32 srcStep, const void*, YInt32, YBoolean srcReverse,
                                      YBoolean srcExtraFirst, YInt32 length) noexcept {
  return Reorder<YUInt8, 1, true>(arpDstChannels, dstStep, dstReverse, dstExtraFirst, arpSrcChannels, srcStep,
                                  srcReverse, srcExtraFirst, length);
}

// The 16-bit twin of the kernel above; again only a difference in the extra-first flags changes
// the order.
YInt32 YPixelFormatFastGrayA16ToGrayA16(void* const* arpDstChannels, YInt32 dstStep, const void*, YInt32,
                                        YBoolean dstReverse, YBoolean dstExtraFirst,
                                        const void* const* arpSrcChannels, YInt32 srcStep, const void*, YInt32,
                                        YBoolean srcReverse, YBoolean srcExtraFirst, YInt32 length) noexcept {
  return Reorder<YUInt16, 1, true>(arpDstChannels, dstStep, dstReverse, dstExtraFirst, arpSrcChannels, srcStep,
                                   srcReverse, srcExtraFirst, length);
}

YInt32 YPixelFormatFastGray8ToRgb8(void* const* arpDstChannels, YInt32 dstStep, const void*, YInt32, YBoolean,
                                   YBoolean, const void* const* arpSrcChannels, YInt32 srcStep, const void*, YInt32,
                                   YBoolean, YBoolean, YInt32 length) noexcept {
  // Red, green and blue all take the gray value, so their order does not matter.
  YUInt8* red = static_cast<YUInt8*>(arpDstChannels[0]);
  // The three destination pointers are taken by position, which also works for separate planes:
  // the step then is that of one plane.
  YUInt8* green = static_cast<YUInt8*>(arpDstChannels[1]);
  YUInt8* blue = static_cast<YUInt8*>(arpDstChannels[2]);
  const YUInt8* gray = static_cast<const YUInt8*>(arpSrcChannels[0]);
  const std::ptrdiff_t ds = dstStep, ss = srcStep;
  for (std::ptrdiff_t i = 0; i < length; ++i) {
    // Unlike the reordering kernels, this one needs a destination apart from a packed source: with
    // steps 1 and 3 the first pixel writes bytes 0 to 2, where the gray values of pixels 1 and 2
    // would lie.
    const YUInt8 value = gray[i * ss];
    red[i * ds] = value;
    green[i * ds] = value;
    blue[i * ds] = value;
  }
  return 0;
}

YInt32 YPixelFormatFastRgb8ToGray8(void* const* arpDstChannels, YInt32 dstStep, const void*, YInt32, YBoolean,
                                   YBoolean, const void* const* arpSrcChannels, YInt32 srcStep, const void*, YInt32,
                                   YBoolean srcReverse, YBoolean, YInt32 length) noexcept {
  // The force flag is tested first, so setting it keeps every row in the scalar loop. Relaxed
  // order is enough because no other data depends on the flag. The SIMD function returns false for
  // a shape it does not cover, and the scalar loop then converts the row from its first pixel;
  // true means the whole row is done.
  if (!ymedia::gForceScalarKernels.load(std::memory_order_relaxed) && SimdGrayAvailable() &&
      ymedia::FastRgb8ToGray8Simd(arpDstChannels, dstStep, arpSrcChannels, srcStep, srcReverse, length)) {
    return 0;
  }
  // Reversal is settled once by choosing the pointers, so the loop below is the same for both
  // orders.
  const RgbPositions at = RgbAt(srcReverse);
  const YUInt8* red = static_cast<const YUInt8*>(arpSrcChannels[at.red]);
  const YUInt8* green = static_cast<const YUInt8*>(arpSrcChannels[at.green]);
  const YUInt8* blue = static_cast<const YUInt8*>(arpSrcChannels[at.blue]);
  YUInt8* gray = static_cast<YUInt8*>(arpDstChannels[0]);
  const std::ptrdiff_t ds = dstStep, ss = srcStep;
  for (std::ptrdiff_t i = 0; i < length; ++i) {
    // The palette kernel uses this same function, so a colour gives the same gray whether it comes
    // from a pixel or from a palette entry.
    gray[i * ds] = ymedia::GrayFromRgb8(red[i * ss], green[i * ss], blue[i * ss]);
  }
  return 0;
}

YInt32 YPixelFormatFastIndexed8ToGray8(void* const* arpDstChannels, YInt32 dstStep, const void*, YInt32, YBoolean,
                                       YBoolean, const void* const* arpSrcChannels, YInt32, const void* pSrcPalette,
                                       YInt32 srcPaletteLength, YBoolean srcReverse, YBoolean,
                                       YInt32 length) noexcept {
  // Indexes are consecutive bytes whatever the step; an index at or past the
  // palette length gives black.
  const RgbPositions at = RgbAt(srcReverse);
  // The palette is packed, three bytes per entry, and srcReverse describes the order inside those
  // entries; the index bytes have no channel order.
  const YUInt8* palette = static_cast<const YUInt8*>(pSrcPalette);
  const YUInt8* index = static_cast<const YUInt8*>(arpSrcChannels[0]);
  YUInt8* gray = static_cast<YUInt8*>(arpDstChannels[0]);
  const std::ptrdiff_t ds = dstStep;
  for (std::ptrdiff_t i = 0; i < length; ++i) {
    // Widened to a signed 32-bit value to match the type of the palette length; the largest offset
    // is 3 * 255 = 765.
    const YInt32 n = index[i];
    YUInt8 value = 0;
    // The test comes before the palette is touched, so a length of 0 reads nothing from it. With
    // 16 entries, index 15 is looked up and index 16 gives 0.
    if (n < srcPaletteLength) {
      // Index 5 starts at byte 15; red is then byte 15, or byte 17 when the palette is reversed.
      const YUInt8* entry = palette + 3 * n;
      value = ymedia::GrayFromRgb8(entry[at.red], entry[at.green], entry[at.blue]);
    }
    gray[i * ds] = value;
  }
  return 0;
}

YInt32 YPixelFormatFastIndexed8ToRgb8(void* const* arpDstChannels, YInt32 dstStep, const void*, YInt32,
                                      YBoolean dstReverse, YBoolean, const void* const* arpSrcChannels, YInt32,
                                      const void* pSrcPalette, YInt32 srcPaletteLength, YBoolean srcReverse, YBoolean,
                                      YInt32 length) noexcept {
  // The palette's order and the destination's order are independent. A reversed entry 30, 20, 10
  // has red 10, which goes to position 0 of a plain destination and to position 2 of a reversed
  // one.
  const RgbPositions from = RgbAt(srcReverse), to = RgbAt(dstReverse);
  const YUInt8* palette = static_cast<const YUInt8*>(pSrcPalette);
  const YUInt8* index = static_cast<const YUInt8*>(arpSrcChannels[0]);
  YUInt8* red = static_cast<YUInt8*>(arpDstChannels[to.red]);
  YUInt8* green = static_cast<YUInt8*>(arpDstChannels[to.green]);
  YUInt8* blue = static_cast<YUInt8*>(arpDstChannels[to.blue]);
  const std::ptrdiff_t ds = dstStep;
  for (std::ptrdiff_t i = 0; i < length; ++i) {
    // The index is read at i, without a step, because indexes lie in consecutive bytes; the
    // destination step applies to the three writes below.
    const YInt32 n = index[i];
    // Black is the starting value, so an index at or past the palette length still writes its
    // pixel and does not leave old bytes in the row.
    YUInt8 r = 0, g = 0, b = 0;
    if (n < srcPaletteLength) {
      const YUInt8* entry = palette + 3 * n;
      r = entry[from.red];
      g = entry[from.green];
      b = entry[from.blue];
    }
    red[i * ds] = r;
    green[i * ds] = g;
    blue[i * ds] = b;
  }
  return 0;
}

// ---- The fast-path table -------------------------------------------------------------------
//
// Each destination's sources, in the order they are searched.

namespace {

// Both sources carry 8-bit RGB values, directly or through a palette. Gray to the same gray has no
// entry, so that lookup yields null.
constexpr YPixelFormatFastPathSource kToGrayscale8U[] = {
    {0x303003, YPixelFormatFastRgb8ToGray8},      // Rgb8U
    {0x4303003, YPixelFormatFastIndexed8ToGray8}, // Rgb8UIndexed8
};
// From here on, the arrays with a single source pair a format with itself. The kernel then has
// just channel order and spacing to change, which is why signed and unsigned formats can share it.
constexpr YPixelFormatFastPathSource kToGrayscaleA8U[] = {{0x302101, YPixelFormatFastGrayA8ToGrayA8}};
constexpr YPixelFormatFastPathSource kToGrayscaleA8S[] = {{0x312101, YPixelFormatFastGrayA8ToGrayA8}};
constexpr YPixelFormatFastPathSource kToGrayscalePA8U[] = {{0x302201, YPixelFormatFastGrayA8ToGrayA8}};
constexpr YPixelFormatFastPathSource kToGrayscalePA8S[] = {{0x312201, YPixelFormatFastGrayA8ToGrayA8}};
constexpr YPixelFormatFastPathSource kToGrayscaleA16U[] = {{0x402101, YPixelFormatFastGrayA16ToGrayA16}};
constexpr YPixelFormatFastPathSource kToGrayscaleA16S[] = {{0x412101, YPixelFormatFastGrayA16ToGrayA16}};
constexpr YPixelFormatFastPathSource kToGrayscalePA16U[] = {{0x402201, YPixelFormatFastGrayA16ToGrayA16}};
constexpr YPixelFormatFastPathSource kToGrayscalePA16S[] = {{0x412201, YPixelFormatFastGrayA16ToGrayA16}};
// The three keys differ, so their order affects how soon a match is found, not which kernel is
// returned.
constexpr YPixelFormatFastPathSource kToRgb8U[] = {
    {0x303003, YPixelFormatFastRgb8ToRgb8},      // Rgb8U
    {0x301001, YPixelFormatFastGray8ToRgb8},     // Grayscale8U
    {0x4303003, YPixelFormatFastIndexed8ToRgb8}, // Rgb8UIndexed8
};
// Only the signed format itself is listed: the gray and palette kernels are paired with the
// unsigned destination alone.
constexpr YPixelFormatFastPathSource kToRgb8S[] = {{0x313003, YPixelFormatFastRgb8ToRgb8}};
constexpr YPixelFormatFastPathSource kToRgbA8U[] = {{0x304103, YPixelFormatFastRgbA8ToRgbA8}};
constexpr YPixelFormatFastPathSource kToRgbA8S[] = {{0x314103, YPixelFormatFastRgbA8ToRgbA8}};
constexpr YPixelFormatFastPathSource kToRgbPA8U[] = {{0x304203, YPixelFormatFastRgbA8ToRgbA8}};
constexpr YPixelFormatFastPathSource kToRgbPA8S[] = {{0x314203, YPixelFormatFastRgbA8ToRgbA8}};
constexpr YPixelFormatFastPathSource kToRgb16U[] = {{0x403003, YPixelFormatFastRgb16ToRgb16}};
constexpr YPixelFormatFastPathSource kToRgb16S[] = {{0x413003, YPixelFormatFastRgb16ToRgb16}};
constexpr YPixelFormatFastPathSource kToRgbA16U[] = {{0x404103, YPixelFormatFastRgbA16ToRgbA16}};
constexpr YPixelFormatFastPathSource kToRgbA16S[] = {{0x414103, YPixelFormatFastRgbA16ToRgbA16}};
constexpr YPixelFormatFastPathSource kToRgbPA16U[] = {{0x404203, YPixelFormatFastRgbA16ToRgbA16}};
constexpr YPixelFormatFastPathSource kToRgbPA16S[] = {{0x414203, YPixelFormatFastRgbA16ToRgbA16}};

template <std::size_t n>
constexpr YInt32 CountOf(const YPixelFormatFastPathSource (&)[n]) {
  // The length is deduced from the array type, so a row's count follows its source list when
  // entries are added, and passing a bare pointer does not compile.
  return static_cast<YInt32>(n);
}

}  // namespace

// Names the source array once for both pointer and count, so the two cannot come from different
// lists.
#define Y_FAST_ROW(destination, sources) {destination, sources, CountOf(sources)}
// A const object at namespace scope has internal linkage by default; extern gives this definition
// external linkage so that other translation units can refer to it. Each destination may have one
// row only, because the search stops at the first match.
extern const YPixelFormatFastPathRow YPixelFormatFastPathTable[] = {
    Y_FAST_ROW(0x301001, kToGrayscale8U),    // Grayscale8U
    Y_FAST_ROW(0x302101, kToGrayscaleA8U),   // GrayscaleA8U
    Y_FAST_ROW(0x312101, kToGrayscaleA8S),   // GrayscaleA8S
    Y_FAST_ROW(0x302201, kToGrayscalePA8U),  // GrayscalePA8U
    Y_FAST_ROW(0x312201, kToGrayscalePA8S),  // GrayscalePA8S
    Y_FAST_ROW(0x402101, kToGrayscaleA16U),  // GrayscaleA16U
    Y_FAST_ROW(0x412101, kToGrayscaleA16S),  // GrayscaleA16S
    Y_FAST_ROW(0x402201, kToGrayscalePA16U), // GrayscalePA16U
    Y_FAST_ROW(0x412201, kToGrayscalePA16S), // GrayscalePA16S
    Y_FAST_ROW(0x303003, kToRgb8U),          // Rgb8U
    Y_FAST_ROW(0x313003, kToRgb8S),          // Rgb8S
    Y_FAST_ROW(0x304103, kToRgbA8U),         // RgbA8U
    Y_FAST_ROW(0x314103, kToRgbA8S),         // RgbA8S
    Y_FAST_ROW(0x304203, kToRgbPA8U),        // RgbPA8U
    Y_FAST_ROW(0x314203, kToRgbPA8S),        // RgbPA8S
    Y_FAST_ROW(0x403003, kToRgb16U),         // Rgb16U
    Y_FAST_ROW(0x413003, kToRgb16S),         // Rgb16S
    Y_FAST_ROW(0x404103, kToRgbA16U),        // RgbA16U
    Y_FAST_ROW(0x414103, kToRgbA16S),        // RgbA16S
    Y_FAST_ROW(0x404203, kToRgbPA16U),       // RgbPA16U
    Y_FAST_ROW(0x414203, kToRgbPA16S),       // RgbPA16S
};
#undef Y_FAST_ROW
// Adding or removing a destination row means changing this number as well.
static_assert(std::size(YPixelFormatFastPathTable) == 21, "one row per destination of a fast kernel");

namespace ymedia {

// Both keys must be interleaved formats, as in the table. Destination 0x303003 with source
// 0x4303003 finds the third entry of its row, the palette lookup. Null means that no kernel is
// listed for the pair. The keys say nothing about ranges, so the caller must make sure that
// default ranges apply.
YPixelFormatFastKernel FindFastKernel(YPixelFormat interleavedDst, YPixelFormat interleavedSrc) noexcept {
  // A conversion looks its kernel up when it is created; the processor is
  // asked here too, so that no execution has to.
  SimdGrayAvailable();
  for (const YPixelFormatFastPathRow& row : YPixelFormatFastPathTable) {
    if (row.destination != interleavedDst) continue;
    for (YInt32 i = 0; i < row.sourceCount; ++i) {
      if (row.sources[i].source == interleavedSrc) return row.sources[i].kernel;
    }
    // The destination has no second row, so searching the rest of the table could not find the
    // source.
    return nullptr;
  }
  return nullptr;
}

}  // namespace ymedia
