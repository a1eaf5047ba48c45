// Tests of the forms the rectangle copy takes: plane pointers, single pixel
// blocks and images on either side (which options each form keeps), new
// images copied from raw pixel blocks with and without resolutions, and the
// row conversion image writers run, against a byte model of the copy.
#include "media/image/image_private.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<YUInt8>;

using ytest::Ref;

// Serves as the format with more than one plane: the single-block forms must refuse it, and the
// plane-pointer form takes it with three planes.
constexpr YPixelFormat kSeparatedRgb = 0x10303003;

// Returns a pointer into the image's own memory, valid only while the image lives. It uses the
// non-fatal check because gtest's fatal ones compile only in functions that return void.
YUInt8* Pixels(HYObject hImage) {
  void* p = nullptr;
  Y_EXPECT_OK(YImageGetPixelsPtr(hImage, &p));
  return static_cast<YUInt8*>(p);
}

// Needed wherever an image is created with stride 0, since the row length is then picked by the
// library and must not be assumed by the test.
YSizeType Stride(HYObject hImage) {
  YSizeType stride = 0;
  Y_EXPECT_OK(YImageGetStride(hImage, &stride));
  return stride;
}

// The standard fixes the sequence of mt19937, so a seed gives the same bytes on every run. Source
// and destination use different seeds, so a byte that was not copied, or was copied to the wrong
// place, shows up as a difference.
Bytes RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (auto& v : bytes) v = static_cast<YUInt8>(random());
  return bytes;
}

// A copy of 8-bit samples: rectangle rows go top-down unless a side is
// bottom-up, where the rectangle's first row meets that side's last one.
struct Rect {
  // Initializers follow this order: {2, 1, 5, 4, 3, 2} takes columns 2 to 6 of rows 1 to 4 and
  // puts them at columns 3 to 7 of rows 2 to 5.
  YUInt32 srcLeft, srcTop, width, height, dstLeft, dstTop;
};
// Writes only the rectangle, so whatever pDst held elsewhere, row padding included, stays as the
// expected value. One sample is one byte, which lets x serve as a byte offset. Nothing is range
// checked: the caller's rectangle must fit both blocks.
void ModelCopy(const Bytes& src, YSizeType srcStride, Bytes* pDst, YSizeType dstStride, const Rect& r, bool srcUp,
               bool dstUp) {
  for (YUInt32 y = 0; y < r.height; ++y) {
    // The flip happens inside the rectangle, not across the whole block. With srcTop 1 and height
    // 4, y = 0 reads row 4 and y = 3 reads row 1.
    const YUInt32 sy = srcUp ? r.srcTop + r.height - 1 - y : r.srcTop + y;
    // With dstTop 2 and height 4, y = 0 writes row 5. If both sides are bottom-up the two flips
    // cancel out and the result equals a top-down copy.
    const YUInt32 dy = dstUp ? r.dstTop + r.height - 1 - y : r.dstTop + y;
    for (YUInt32 x = 0; x < r.width; ++x) (*pDst)[dy * dstStride + r.dstLeft + x] = src[sy * srcStride + r.srcLeft + x];
  }
}

// The block's pixels without its row padding, which copies leave alone.
Bytes Rows(const YUInt8* p, YSizeType stride, YUInt32 width, YUInt32 height) {
  Bytes rows;
  // Each round skips a full stride but keeps only width bytes, so a 13 x 7 block with stride 16
  // gives 91 bytes out of 112.
  for (YUInt32 y = 0; y < height; ++y) rows.insert(rows.end(), p + y * stride, p + y * stride + width);
  return rows;
}

// The buffer works on the vector's own memory, as the tests that copy into a buffer and then read
// the vector rely on. The vector must therefore outlive the buffer and must not be resized
// meanwhile. The caller owns the returned reference and wraps it in a Ref.
HYObject BufferOver(Bytes* pBytes) {
  HYObject h = nullptr;
  Y_EXPECT_OK(YBufferCreateFromPtr(pBytes->data(), pBytes->size(), Y_FALSE, &h));
  return h;
}

// A raw 13 x 7 gray block (stride 16) into a 20 x 10 gray image (stride 24).
constexpr YUInt32 kBlockWidth = 13, kBlockHeight = 7;
// Leaves 3 padding bytes after the 13 pixels of each row, so a copy that mistakes width for stride
// goes wrong from its second row on.
constexpr YSizeType kBlockStride = 16;
constexpr YUInt32 kImageWidth = 20, kImageHeight = 10;

// In the byte model 0x4000 turns the source bottom-up and 0x400 the destination. Here the raw
// block is the source, so only 0x4000 may have an effect, and any other bit that is passed must
// change nothing.
TEST(ImageCopyForms, FromRawSidesIntoAnImageKeepOnlyTheSourceOptions) {
  struct Case {
    const char* name;
    Rect rect;
    YUInt32 flags;
    // Runs the form from the block (pointer and buffer) into the image.
    std::function<YResult(HYObject hImage, Bytes* pBlock, HYObject hBlock, const Rect& r, YUInt32 flags)> run;
  };
  // The inner rectangle touches no edge of either side. The whole one ends exactly in the image's
  // far corner: 6 + 13 = 19 of 20 columns and 3 + 7 = 10 of 10 rows.
  const Rect inner = {2, 1, 5, 4, 3, 2}, whole = {0, 0, kBlockWidth, kBlockHeight, 6, 3};
  // The flags differ by row on purpose: 0x4700 and 0x4400 mix the source option with ones to be
  // ignored, 0x400 alone must act like 0, and 0x4000 alone must flip.
  const Case cases[] = {
      {"FromPlanePtrsEx", inner, 0x4700,
       [](HYObject hImage, Bytes* pBlock, HYObject, const Rect& r, YUInt32 flags) {
         const void* planes[1] = {pBlock->data()};
         const YSizeType sizes[1] = {pBlock->size()};
         return YImageCopyFromPlanePtrsEx(hImage, ypfGrayscale8U, nullptr, nullptr, nullptr, 0, 0, kBlockWidth,
                                          kBlockHeight, kBlockStride, planes, sizes, 1, r.srcLeft, r.srcTop,
                                          r.dstLeft, r.dstTop, r.width, r.height, flags);
       }},
      {"FromPlanePtrs", inner, 0,
       [](HYObject hImage, Bytes* pBlock, HYObject, const Rect& r, YUInt32 flags) {
         const void* planes[1] = {pBlock->data()};
         const YSizeType sizes[1] = {pBlock->size()};
         return YImageCopyFromPlanePtrs(hImage, ypfGrayscale8U, kBlockWidth, kBlockHeight, kBlockStride, planes,
                                        sizes, 1, r.srcLeft, r.srcTop, r.dstLeft, r.dstTop, r.width, r.height, flags);
       }},
      {"FromPixelsPtr", inner, 0x4000,
       [](HYObject hImage, Bytes* pBlock, HYObject, const Rect& r, YUInt32 flags) {
         // The pointer form takes the same geometry as the plane form, but a bare pointer and byte
         // size in place of the one-element arrays.
         return YImageCopyFromPixelsPtr(hImage, ypfGrayscale8U, kBlockWidth, kBlockHeight, kBlockStride,
                                        pBlock->data(), pBlock->size(), r.srcLeft, r.srcTop, r.dstLeft, r.dstTop,
                                        r.width, r.height, flags);
       }},
      {"FromPixels", inner, 0x400,
       [](HYObject hImage, Bytes*, HYObject hBlock, const Rect& r, YUInt32 flags) {
         return YImageCopyFromPixels(hImage, ypfGrayscale8U, kBlockWidth, kBlockHeight, kBlockStride, hBlock,
                                     r.srcLeft, r.srcTop, r.dstLeft, r.dstTop, r.width, r.height, flags);
       }},
      {"AllFromPixelsPtr", whole, 0x4000,
       [](HYObject hImage, Bytes* pBlock, HYObject, const Rect& r, YUInt32 flags) {
         // The forms that copy everything take no source rectangle or size, so only the
         // destination corner of r is passed on. Their rows must use the whole rectangle, or the
         // model would copy something else.
         return YImageCopyAllFromPixelsPtr(hImage, ypfGrayscale8U, kBlockWidth, kBlockHeight, kBlockStride,
                                           pBlock->data(), pBlock->size(), r.dstLeft, r.dstTop, flags);
       }},
      {"AllFromPixels", whole, 0x4400,
       [](HYObject hImage, Bytes*, HYObject hBlock, const Rect& r, YUInt32 flags) {
         return YImageCopyAllFromPixels(hImage, ypfGrayscale8U, kBlockWidth, kBlockHeight, kBlockStride, hBlock,
                                        r.dstLeft, r.dstTop, flags);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes block = RandomBytes(kBlockStride * kBlockHeight, 5);
    // Declared after block, so the buffer is released before the memory it refers to.
    Ref hBlock(BufferOver(&block));
    Ref image;
    // The stride is given as 24, not left to the library, because the model and the comparison
    // below address the image's bytes with it.
    Y_ASSERT_OK(YImageCreate(ypfGrayscale8U, kImageWidth, kImageHeight, 24, 0, image.out()));
    // Random content in the image, padding included, makes any write outside the rectangle
    // visible.
    Bytes before = RandomBytes(24 * kImageHeight, 9);
    std::copy(before.begin(), before.end(), Pixels(image.get()));
    Bytes expected = before;
    // The destination side is fixed to top-down whatever the flags say, which is how the test
    // states that 0x400 is dropped for an image destination.
    ModelCopy(block, kBlockStride, &expected, 24, c.rect, (c.flags & 0x4000) != 0, false);
    Y_ASSERT_OK(c.run(image.get(), &block, hBlock.get(), c.rect, c.flags));
    // Compares all 240 bytes of the image, not only the rectangle.
    EXPECT_EQ(expected, Bytes(Pixels(image.get()), Pixels(image.get()) + expected.size()));
  }
}

// The mirror of the test above: the raw block is now the destination, so only 0x400 may have an
// effect and 0x4000 must be ignored.
TEST(ImageCopyForms, FromAnImageIntoRawSidesKeepOnlyTheDestinationOptions) {
  struct Case {
    const char* name;
    Rect rect;
    YUInt32 flags;
    std::function<YResult(HYObject hImage, Bytes* pBlock, HYObject hBlock, const Rect& r, YUInt32 flags)> run;
  };
  // The image is 13 x 7 (stride 16) here, the block 20 x 10 (stride 24).
  const Rect inner = {2, 1, 5, 4, 3, 2}, whole = {0, 0, kBlockWidth, kBlockHeight, 6, 3};
  // ToPlanePtrsEx passes 0x7400 and must flip the block's side only, while ToPlanePtrs passes
  // 0x4000 alone and must give a plain top-down copy.
  const Case cases[] = {
      {"ToPlanePtrsEx", inner, 0x7400,
       [](HYObject hImage, Bytes* pBlock, HYObject, const Rect& r, YUInt32 flags) {
         // The plane array holds pointers to writable memory here, unlike the const ones of the
         // forms that read from the block.
         void* planes[1] = {pBlock->data()};
         const YSizeType sizes[1] = {pBlock->size()};
         return YImageCopyToPlanePtrsEx(hImage, r.srcLeft, r.srcTop, ypfGrayscale8U, nullptr, nullptr, nullptr, 0, 0,
                                        kImageWidth, kImageHeight, 24, planes, sizes, 1, r.dstLeft, r.dstTop, r.width,
                                        r.height, flags);
       }},
      {"ToPlanePtrs", inner, 0x4000,
       [](HYObject hImage, Bytes* pBlock, HYObject, const Rect& r, YUInt32 flags) {
         void* planes[1] = {pBlock->data()};
         const YSizeType sizes[1] = {pBlock->size()};
         return YImageCopyToPlanePtrs(hImage, r.srcLeft, r.srcTop, ypfGrayscale8U, kImageWidth, kImageHeight, 24,
                                      planes, sizes, 1, r.dstLeft, r.dstTop, r.width, r.height, flags);
       }},
      {"ToPixelsPtr", inner, 0x400,
       [](HYObject hImage, Bytes* pBlock, HYObject, const Rect& r, YUInt32 flags) {
         return YImageCopyToPixelsPtr(hImage, r.srcLeft, r.srcTop, ypfGrayscale8U, kImageWidth, kImageHeight, 24,
                                      pBlock->data(), pBlock->size(), r.dstLeft, r.dstTop, r.width, r.height, flags);
       }},
      {"ToPixels", inner, 0,
       [](HYObject hImage, Bytes*, HYObject hBlock, const Rect& r, YUInt32 flags) {
         return YImageCopyToPixels(hImage, r.srcLeft, r.srcTop, ypfGrayscale8U, kImageWidth, kImageHeight, 24,
                                   hBlock, r.dstLeft, r.dstTop, r.width, r.height, flags);
       }},
      {"AllToPixelsPtr", whole, 0x4400,
       [](HYObject hImage, Bytes* pBlock, HYObject, const Rect& r, YUInt32 flags) {
         // Only the destination corner is passed: the rectangle's size comes from the image, 13 x
         // 7, and not from the larger 20 x 10 block.
         return YImageCopyAllToPixelsPtr(hImage, ypfGrayscale8U, kImageWidth, kImageHeight, 24, pBlock->data(),
                                         pBlock->size(), r.dstLeft, r.dstTop, flags);
       }},
      {"AllToPixels", whole, 0,
       [](HYObject hImage, Bytes*, HYObject hBlock, const Rect& r, YUInt32 flags) {
         return YImageCopyAllToPixels(hImage, ypfGrayscale8U, kImageWidth, kImageHeight, 24, hBlock, r.dstLeft,
                                      r.dstTop, flags);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref image;
    // The explicit stride of 16 makes the image's memory match the 112 source bytes one to one, so
    // a single copy fills it.
    Y_ASSERT_OK(YImageCreate(ypfGrayscale8U, kBlockWidth, kBlockHeight, kBlockStride, 0, image.out()));
    const Bytes source = RandomBytes(kBlockStride * kBlockHeight, 5);
    std::copy(source.begin(), source.end(), Pixels(image.get()));
    Bytes block = RandomBytes(24 * kImageHeight, 9);
    Ref hBlock(BufferOver(&block));
    // Taken before the call, since the copy writes into block itself.
    Bytes expected = block;
    // The source is fixed to top-down, so a form that let 0x4000 through would fail here.
    ModelCopy(source, kBlockStride, &expected, 24, c.rect, false, (c.flags & 0x400) != 0);
    Y_ASSERT_OK(c.run(image.get(), &block, hBlock.get(), c.rect, c.flags));
    // Holds for the buffer forms too, because hBlock writes straight into block.
    EXPECT_EQ(expected, block);
  }
}

TEST(ImageCopyForms, PixelBlocksToPixelBlocksKeepBothSidesOptions) {
  const Rect r = {2, 1, 5, 4, 3, 2};
  // With raw blocks on both sides neither option is dropped, so all four combinations count. For
  // 0x4400 the flips cancel and the expected bytes equal those for 0.
  for (YUInt32 flags : {0u, 0x400u, 0x4000u, 0x4400u}) {
    SCOPED_TRACE(flags);
    const Bytes source = RandomBytes(kBlockStride * kBlockHeight, 3);
    // Both destinations start with the same bytes, so one expected block serves the pointer form
    // and the buffer form.
    Bytes viaPointers = RandomBytes(24 * kImageHeight, 4), viaBuffers = viaPointers;
    Bytes expected = viaPointers;
    ModelCopy(source, kBlockStride, &expected, 24, r, (flags & 0x4000) != 0, (flags & 0x400) != 0);
    Y_ASSERT_OK(YImageCopyPixelsPtr(ypfGrayscale8U, kBlockWidth, kBlockHeight, kBlockStride, source.data(),
                                        source.size(), r.srcLeft, r.srcTop, ypfGrayscale8U, kImageWidth, kImageHeight,
                                        24, viaPointers.data(), viaPointers.size(), r.dstLeft, r.dstTop, r.width,
                                        r.height, flags));
    EXPECT_EQ(expected, viaPointers);
    // The source is const, while BufferOver needs a vector it can hand out as writable memory.
    Bytes sourceCopy = source;
    Ref hSrc(BufferOver(&sourceCopy));
    Ref hDst(BufferOver(&viaBuffers));
    Y_ASSERT_OK(YImageCopyPixels(ypfGrayscale8U, kBlockWidth, kBlockHeight, kBlockStride, hSrc.get(), r.srcLeft,
                                 r.srcTop, ypfGrayscale8U, kImageWidth, kImageHeight, 24, hDst.get(), r.dstLeft,
                                 r.dstTop, r.width, r.height, flags));
    EXPECT_EQ(expected, viaBuffers);
  }
}

TEST(ImageCopyForms, ExtendedFormsTakeRangesAndPalettes) {
  // An indexed block through its palette into an RGB image.
  Bytes palette(256 * 3);
  // Each of the three channels follows a different rule, so swapped channels or a wrong entry size
  // show up. Entry 200 is (200, 55, 120), as 200 * 7 = 1400 keeps only its low 8 bits.
  for (int i = 0; i < 256; ++i) {
    palette[3 * i] = static_cast<YUInt8>(i);
    palette[3 * i + 1] = static_cast<YUInt8>(255 - i);
    palette[3 * i + 2] = static_cast<YUInt8>(i * 7);
  }
  // Includes the first and last entries, 0 and 255 - 1 and their neighbours, so lookups near both
  // ends of the palette are covered.
  const Bytes indexes = {0, 1, 2, 200, 254, 255, 17, 99};  // 4 x 2, stride 4
  const void* planes[1] = {indexes.data()};
  const YSizeType sizes[1] = {indexes.size()};
  Ref rgb;
  Y_ASSERT_OK(YImageCreate(ypfRgb8U, 4, 2, 0, 0, rgb.out()));
  // The palette is described twice, by its 768 bytes and by its 256 entries of 3 bytes. The two
  // null arguments before it leave the value range unset.
  Y_ASSERT_OK(YImageCopyFromPlanePtrsEx(rgb.get(), ypfRgb8UIndexed8, nullptr, nullptr, palette.data(), palette.size(),
                                        256, 4, 2, 4, planes, sizes, 1, 0, 0, 0, 0, 4, 2, 0));
  for (YUInt32 y = 0; y < 2; ++y) {
    for (YUInt32 x = 0; x < 4; ++x) {
      const YUInt8 index = indexes[y * 4 + x];
      // The image was created with stride 0, so its row length is asked for; 4 pixels of 3 bytes
      // need 12 bytes, but a row may be longer.
      const YUInt8* p = Pixels(rgb.get()) + y * Stride(rgb.get()) + 3 * x;
      EXPECT_EQ(index, p[0]);
      EXPECT_EQ(255 - index, p[1]);
      // The cast repeats the wrap to 8 bits made when the palette was filled; without it the
      // product would be compared as a full int.
      EXPECT_EQ(static_cast<YUInt8>(index * 7), p[2]);
    }
  }

  // An image into a block whose range is 50 to 200: 0 and 255 land on the bounds.
  Ref gray;
  Y_ASSERT_OK(YImageCreate(ypfGrayscale8U, 2, 1, 0, 0, gray.out()));
  Pixels(gray.get())[0] = 0;
  Pixels(gray.get())[1] = 255;
  const YUInt8 low = 50, high = 200;
  // The range is passed as arrays of one value each, as a gray pixel has a single channel.
  Ref hMin, hMax;
  Y_ASSERT_OK(YArrayCreateUInt8(&low, 1, 0, hMin.out()));
  Y_ASSERT_OK(YArrayCreateUInt8(&high, 1, 0, hMax.out()));
  // Prefilled with 7, which is neither expected value, so a pixel that was not written would be
  // noticed.
  Bytes out(2, 7);
  void* outPlanes[1] = {out.data()};
  const YSizeType outSizes[1] = {out.size()};
  Y_ASSERT_OK(YImageCopyToPlanePtrsEx(gray.get(), 0, 0, ypfGrayscale8U, hMin.get(), hMax.get(), nullptr, 0, 0, 2, 1, 2,
                                      outPlanes, outSizes, 1, 0, 0, 2, 1, 0));
  EXPECT_EQ((Bytes{50, 200}), out);
}

// Most cases carry a second fault that a later check would report, so the error received proves
// which check runs first. Moving a check in the library can break these cases even if each single
// refusal still works.
TEST(ImageCopyForms, RefuseInTheOrderOfTheirChecks) {
  Bytes memory(64);
  Ref image;
  Y_ASSERT_OK(YImageCreate(ypfGrayscale8U, 8, 8, 8, 0, image.out()));
  // Everything but the two formats is valid: 8 x 8 pixels with stride 8 fit the 64 bytes and the
  // rectangle is a single pixel. A refusal can thus only come from the formats.
  auto pixelsPtr = [&](YPixelFormat sf, YPixelFormat df) {
    return YImageCopyPixelsPtr(sf, 8, 8, 8, memory.data(), memory.size(), 0, 0, df, 8, 8, 8, memory.data(),
                               memory.size(), 0, 0, 1, 1, 0);
  };
  HYObject hNone = nullptr;
  Ref hBuffer(BufferOver(&memory));
  ytest::ExpectErrors({
      {"src invalid", [&] { return pixelsPtr(0xFFFFFFFF, 0xFFFFFFFF); }, Y_E_INVALID_ARGUMENT,
       u"srcPixelFormat is invalid", u"srcPixelFormat"},
      {"src planes", [&] { return pixelsPtr(kSeparatedRgb, 0xFFFFFFFF); }, Y_E_INVALID_ARGUMENT,
       u"srcPixelFormat specifies more than one plane", u"srcPixelFormat"},
      {"dst invalid", [&] { return pixelsPtr(ypfGrayscale8U, 0xFFFFFFFF); }, Y_E_INVALID_ARGUMENT,
       u"dstPixelFormat is invalid", u"dstPixelFormat"},
      {"dst planes", [&] { return pixelsPtr(ypfGrayscale8U, kSeparatedRgb); }, Y_E_INVALID_ARGUMENT,
       u"dstPixelFormat specifies more than one plane", u"dstPixelFormat"},
      {"src buffer",
       [&] {
         // Both buffers are null and the source must be reported. The error names the plane array
         // arhSrcPlanes, although this form takes a single handle.
         return YImageCopyPixels(ypfGrayscale8U, 8, 8, 8, hNone, 0, 0, ypfGrayscale8U, 8, 8, 8, hNone, 0, 0, 1, 1, 0);
       },
       Y_E_ARGUMENT_NULL, u"One of arhSrcPlanes elements is NULL", u"arhSrcPlanes"},
      {"dst buffer",
       [&] {
         return YImageCopyPixels(ypfGrayscale8U, 8, 8, 8, hBuffer.get(), 0, 0, ypfGrayscale8U, 8, 8, 8, hNone, 0, 0, 1,
                                 1, 0);
       },
       Y_E_ARGUMENT_NULL, u"One of arhDstPlanes elements is NULL", u"arhDstPlanes"},
      {"from: block format before the image",
       [&] {
         // The image is null as well, yet the block's format must be reported, so that check comes
         // before any look at the image.
         return YImageCopyFromPixelsPtr(nullptr, kSeparatedRgb, 8, 8, 8, memory.data(), memory.size(), 0, 0, 0, 0, 1,
                                        1, 0);
       },
       Y_E_INVALID_ARGUMENT, u"srcPixelFormat specifies more than one plane", u"srcPixelFormat"},
      {"from: no image",
       [&] {
         // The format is valid this time, which lets the check of the image be reached.
         return YImageCopyAllFromPixelsPtr(nullptr, ypfGrayscale8U, 8, 8, 8, memory.data(), memory.size(), 0, 0, 0);
       },
       Y_E_ARGUMENT_NULL, u"hImage is NULL", u"hImage"},
      {"to: block format",
       [&] { return YImageCopyToPixels(image.get(), 0, 0, 0xFFFFFFFF, 8, 8, 8, hBuffer.get(), 0, 0, 1, 1, 0); },
       Y_E_INVALID_ARGUMENT, u"dstPixelFormat is invalid", u"dstPixelFormat"},
      {"to: no image", [&] { return YImageCopyAllToPixels(nullptr, ypfGrayscale8U, 8, 8, 8, hBuffer.get(), 0, 0, 0); },
       Y_E_ARGUMENT_NULL, u"hImage is NULL", u"hImage"},
      {"to: the core's checks",
       [&] { return YImageCopyAllToPixelsPtr(image.get(), ypfGrayscale8U, 8, 8, 8, memory.data(), 63, 0, 0, 0); },
       Y_E_INVALID_ARGUMENT,
       u"One of arDstPlaneSizes elements is less than expected for dstPixelFormat, dstWidth and dstHeight", nullptr},
      {"to: rectangle past the block",
       [&] {
         // The copied width is the image's 8 pixels, so a left edge of 1 asks for 1 + 8 = 9 of 8
         // columns.
         return YImageCopyAllToPixelsPtr(image.get(), ypfGrayscale8U, 8, 8, 8, memory.data(), memory.size(), 1, 0, 0);
       },
       Y_E_INVALID_ARGUMENT, u"dstLeft plus width is greater than dstWidth", nullptr},
  });
}

TEST(ImageCopyForms, ImageToImageRefusesRectanglesOutsideEitherImage) {
  Ref src, dst;
  // The sizes differ in both directions, 8 x 6 against 5 x 7, so a check made against the wrong
  // image or the wrong side gives a different outcome.
  Y_ASSERT_OK(YImageCreate(ypfGrayscale8U, 8, 6, 8, 0, src.out()));
  Y_ASSERT_OK(YImageCreate(ypfGrayscale8U, 5, 7, 8, 0, dst.out()));
  // Builds a call to be run later by ExpectErrors. The numbers are captured by value because they
  // are gone once copy returns; the two images are captured by reference and outlive the calls.
  auto copy = [&](YUInt32 left, YUInt32 top, YUInt32 width, YUInt32 height, YUInt32 dstLeft, YUInt32 dstTop) {
    return
        [=, &src, &dst] { return YImageCopyToImage(src.get(), left, top, width, height, dst.get(), dstLeft, dstTop); };
  };
  // An edge at 0xFFFFFFFF + 1 does not fit 32 bits and must give an overflow, not wrap to 0 and
  // pass. Otherwise the sums just exceed the limit: 4 + 5 = 9 of 8 columns, 2 + 5 = 7 of 6 rows.
  // Cases with two faults fix the order: source before destination, width before height.
  ytest::ExpectErrors({
      {"source right edge past 32 bits", copy(0xFFFFFFFF, 0, 1, 1, 0, 0), Y_E_OVERFLOW, nullptr, nullptr},
      {"source bottom edge past 32 bits", copy(0, 0xFFFFFFFF, 1, 1, 0, 0), Y_E_OVERFLOW, nullptr, nullptr},
      {"source overflow before the destination", copy(0xFFFFFFFF, 0, 1, 1, 9, 9), Y_E_OVERFLOW, nullptr, nullptr},
      {"past the source's width", copy(4, 0, 5, 1, 0, 0), Y_E_INVALID_ARGUMENT,
       u"left plus width is greater than hSrcImage width", nullptr},
      {"past the source's height", copy(0, 2, 1, 5, 0, 0), Y_E_INVALID_ARGUMENT,
       u"top plus height is greater than hSrcImage height", nullptr},
      {"source width before height", copy(8, 6, 1, 1, 0, 0), Y_E_INVALID_ARGUMENT,
       u"left plus width is greater than hSrcImage width", nullptr},
      {"source before the destination", copy(0, 2, 1, 5, 9, 9), Y_E_INVALID_ARGUMENT,
       u"top plus height is greater than hSrcImage height", nullptr},
      {"destination right edge past 32 bits", copy(0, 0, 1, 1, 0xFFFFFFFF, 0), Y_E_OVERFLOW, nullptr, nullptr},
      {"destination bottom edge past 32 bits", copy(0, 0, 1, 1, 0, 0xFFFFFFFF), Y_E_OVERFLOW, nullptr, nullptr},
      {"past the destination's width", copy(0, 0, 2, 1, 4, 0), Y_E_INVALID_ARGUMENT,
       u"dstLeft plus width is greater than hDstImage width", nullptr},
      {"past the destination's height", copy(0, 0, 1, 2, 0, 6), Y_E_INVALID_ARGUMENT,
       u"dstTop plus height is greater than hDstImage height", nullptr},
      {"destination width before height", copy(0, 0, 1, 1, 5, 7), Y_E_INVALID_ARGUMENT,
       u"dstLeft plus width is greater than hDstImage width", nullptr},
  });
  // Rectangles that end on the far edges are copied.
  Y_EXPECT_OK(YImageCopyToImage(src.get(), 3, 0, 5, 6, dst.get(), 0, 1));
  // One pixel in the last corner of both images: 7 + 1 = 8 and 5 + 1 = 6 in the source, 4 + 1 = 5
  // and 6 + 1 = 7 in the destination.
  Y_EXPECT_OK(YImageCopyToImage(src.get(), 7, 5, 1, 1, dst.get(), 4, 6));
  // An empty rectangle may start right on the far corner, since its edges equal the limits and do
  // not exceed them.
  Y_EXPECT_OK(YImageCopyToImage(src.get(), 8, 6, 0, 0, dst.get(), 5, 7));
}

TEST(ImageCopyForms, CopiesOfPixelBlocksAreNewImages) {
  const Bytes block = RandomBytes(kBlockStride * kBlockHeight, 21);
  // The destination corner is zero because the new image is exactly as large as the rectangle.
  const Rect r = {2, 1, 5, 4, 0, 0};
  // Zeros stand in the 3 padding bytes of each row too, and they are compared, so a new image must
  // have zeroed padding.
  Bytes expected(8 * r.height, 0);  // the copy's stride: 5 rounded up to 8
  ModelCopy(block, kBlockStride, &expected, 8, r, false, false);
  Bytes bufferBytes = block;
  Ref hBlock(BufferOver(&bufferBytes));

  Ref viaPointer, viaBuffer, viaPlanes;
  // The 0 after the format leaves the new image's stride to the library, which the check for 8
  // below relies on.
  Y_ASSERT_OK(YImageCreateCopyOfPixelsPtr(ypfGrayscale8U, 0, kBlockWidth, kBlockHeight, kBlockStride,
                                              block.data(), block.size(), r.srcLeft, r.srcTop, r.width, r.height, 0,
                                              viaPointer.out()));
  Y_ASSERT_OK(YImageCreateCopyOfPixels(ypfGrayscale8U, 0, kBlockWidth, kBlockHeight, kBlockStride, hBlock.get(),
                                       r.srcLeft, r.srcTop, r.width, r.height, 0, viaBuffer.out()));
  const void* planes[1] = {block.data()};
  const YSizeType sizes[1] = {block.size()};
  Y_ASSERT_OK(YImageCreateCopyOfPlanePtrs(ypfGrayscale8U, 0, kBlockWidth, kBlockHeight, kBlockStride, planes,
                                              sizes, 1, r.srcLeft, r.srcTop, r.width, r.height, 0, viaPlanes.out()));
  // The three forms must agree in type, stride and bytes, as they differ only in how the source
  // block is handed over.
  for (HYObject h : {viaPointer.get(), viaBuffer.get(), viaPlanes.get()}) {
    EXPECT_EQ("YGrayscaleImage", ytest::Narrow(YObjectGetTypeNoRef(h)->name));
    // Fatal because the next comparison reads 8 * 4 bytes from the image, which is only valid with
    // this stride.
    ASSERT_EQ(8u, Stride(h));
    EXPECT_EQ(expected, Bytes(Pixels(h), Pixels(h) + expected.size()));
    // Matters for the copy made from the buffer: its pixels must be its own and not the memory
    // behind hBlock.
    EXPECT_NE(Pixels(h), bufferBytes.data());
  }

  // Whole blocks, the raw side read bottom-up through the flags.
  Ref all, allUp;
  Y_ASSERT_OK(YImageCreateCopyOfAllPixelsPtr(ypfGrayscale8U, kBlockWidth, kBlockHeight, kBlockStride,
                                                 kBlockStride, block.data(), block.size(), 0, all.out()));
  // Padding is left out on both sides, since the block's padding is random and the copy need not
  // carry it over.
  EXPECT_EQ(Rows(block.data(), kBlockStride, kBlockWidth, kBlockHeight),
            Rows(Pixels(all.get()), kBlockStride, kBlockWidth, kBlockHeight));
  Y_ASSERT_OK(YImageCreateCopyOfAllPixels(ypfGrayscale8U, kBlockWidth, kBlockHeight, kBlockStride, kBlockStride,
                                          hBlock.get(), 0x4000, allUp.out()));
  // Row 0 of the copy must be the block's row 6 and row 6 its row 0, so the whole block is flipped
  // here, the rectangle being the whole block.
  for (YUInt32 y = 0; y < kBlockHeight; ++y) {
    EXPECT_EQ(0, std::memcmp(Pixels(allUp.get()) + y * kBlockStride,
                             block.data() + (kBlockHeight - 1 - y) * kBlockStride, kBlockWidth))
        << y;
  }

  // An indexed copy keeps the indexes and gets its format's default palette.
  Ref indexed;
  Y_ASSERT_OK(YImageCreateCopyOfAllPixelsPtr(ypfRgb8UIndexed8, kBlockWidth, kBlockHeight, 0, kBlockStride,
                                                 block.data(), block.size(), 0, indexed.out()));
  // Only the first row is compared: the new image's stride was left to the library, so later rows
  // may lie at other offsets than in the block.
  EXPECT_EQ(0, std::memcmp(Pixels(indexed.get()), block.data(), kBlockWidth));
  YInt32 paletteLength = 0;
  Y_ASSERT_OK(YImageGetPaletteLength(indexed.get(), &paletteLength));
  EXPECT_EQ(256, paletteLength);

  // Separated planes: each plane copied on its own.
  const Bytes red = RandomBytes(16, 1), green = RandomBytes(16, 2), blue = RandomBytes(16, 3);
  const void* rgbPlanes[3] = {red.data(), green.data(), blue.data()};
  const YSizeType rgbSizes[3] = {16, 16, 16};
  Ref separated;
  Y_ASSERT_OK(YImageCreateCopyOfPlanePtrs(kSeparatedRgb, 0, 4, 4, 4, rgbPlanes, rgbSizes, 3, 1, 1, 2, 2, 0,
                                              separated.out()));
  for (YInt32 p = 0; p < 3; ++p) {
    const Bytes& plane = p == 0 ? red : p == 1 ? green : blue;
    const YUInt8* pPlane = ymedia::ImagePlanePtr(separated.get(), p);
    // The rectangle starts at (1, 1), so its first pixel is byte 1 * 4 + 1 = 5 of the plane, the
    // next one 6, and the first of its second row 2 * 4 + 1 = 9.
    EXPECT_EQ(plane[5], pPlane[0]) << p;
    EXPECT_EQ(plane[6], pPlane[1]) << p;
    EXPECT_EQ(plane[9], pPlane[Stride(separated.get())]) << p;
  }
}

// Checks both resolutions and that they are not marked as an aspect ratio. A failed fatal check
// leaves only this helper; the calling test goes on.
void ExpectResolutions(HYObject hImage, YSingle horz, YSingle vert) {
  YSingle h = 0, v = 0;
  // Starts as true, the opposite of what is expected, so a getter that wrote nothing would fail
  // the check.
  YBoolean aspect = Y_TRUE;
  Y_ASSERT_OK(YImageGetHorzResolution(hImage, &h));
  Y_ASSERT_OK(YImageGetVertResolution(hImage, &v));
  Y_ASSERT_OK(YImageGetResolutionIsAspectRatio(hImage, &aspect));
  EXPECT_EQ(horz, h);
  EXPECT_EQ(vert, v);
  EXPECT_EQ(Y_FALSE, aspect);
}

TEST(ImageCopyForms, CopiesWithResolutionSetBothAndClearTheAspectFlag) {
  const Bytes block = RandomBytes(kBlockStride * kBlockHeight, 33);
  Bytes bufferBytes = block;
  Ref hBlock(BufferOver(&bufferBytes));
  // The rectangle (3, 2, 6, 4) of a block of (6 + 3) x (4 + 2) pixels.
  Bytes expected(8 * 4, 0);
  ModelCopy(block, kBlockStride, &expected, 8, Rect{3, 2, 6, 4, 0, 0}, false, false);
  Ref a, b;
  // These forms take no block size. They derive it from the rectangle: 3 + 6 = 9 columns and 2 + 4
  // = 6 rows, which the 7-row buffer covers.
  Y_ASSERT_OK(YImageCreateCopyOfPixelsWithResolution(ypfGrayscale8U, 6, 4, 0, 500, 250, kBlockStride, hBlock.get(), 3,
                                                     2, a.out()));
  // The pointer form's block is srcStride x (height + top) bytes: exactly 6 rows here.
  Bytes exact(block.begin(), block.begin() + kBlockStride * 6);
  // The pointer comes without a byte count, so the caller must provide all the derived rows. The
  // vector holds just those 96 bytes, with no seventh row behind them.
  Y_ASSERT_OK(YImageCreateCopyOfPixelsPtrWithResolution(ypfGrayscale8U, 6, 4, 0, 500, 250, kBlockStride,
                                                            exact.data(), 3, 2, b.out()));
  for (HYObject h : {a.get(), b.get()}) {
    EXPECT_EQ(expected, Bytes(Pixels(h), Pixels(h) + expected.size()));
    ExpectResolutions(h, 500, 250);
  }
  Ref c, d;
  Y_ASSERT_OK(YImageCreateCopyOfAllPixelsWithResolution(ypfGrayscale8U, kBlockWidth, kBlockHeight, kBlockStride, 385,
                                                        385, kBlockStride, hBlock.get(), c.out()));
  Y_ASSERT_OK(YImageCreateCopyOfAllPixelsPtrWithResolution(ypfGrayscale8U, kBlockWidth, kBlockHeight,
                                                               kBlockStride, 385, 385, kBlockStride, block.data(),
                                                               d.out()));
  // Equal resolutions of 385 are checked along with the pixels, after the unequal pair above has
  // shown that horizontal and vertical are not swapped.
  for (HYObject h : {c.get(), d.get()}) {
    EXPECT_EQ(Rows(block.data(), kBlockStride, kBlockWidth, kBlockHeight),
              Rows(Pixels(h), kBlockStride, kBlockWidth, kBlockHeight));
    ExpectResolutions(h, 385, 385);
  }

  // Converted copies of an image whose resolutions are an aspect ratio.
  Ref source;
  Y_ASSERT_OK(YImageCreateFromPixelsPtr(ypfGrayscale8U, kBlockWidth, kBlockHeight, kBlockStride,
                                            bufferBytes.data(), bufferBytes.size(), Y_FALSE, 0, source.out()));
  // Without this the flag check on the converted copies would prove nothing about clearing: the
  // source must have the flag set for them to drop it.
  Y_ASSERT_OK(YImageSetResolutionIsAspectRatio(source.get(), Y_TRUE));
  Ref rect, whole;
  // Takes the 4 x 3 rectangle at (1, 1) and converts it to RGB; the next call does the same for
  // the whole image.
  Y_ASSERT_OK(YImageCreateFromImageRectWithResolution(ypfRgb8U, 0, 300, 200, source.get(), 1, 1, 4, 3, rect.out()));
  Y_ASSERT_OK(YImageCreateFromImageWithResolution(ypfRgb8U, 0, 72, 72, source.get(), whole.out()));
  ExpectResolutions(rect.get(), 300, 200);
  ExpectResolutions(whole.get(), 72, 72);
  // The rectangle's first pixel is byte 16 + 1 = 17 of the block. A gray value becomes equal RGB
  // channels, so the first and the third are both compared with it.
  EXPECT_EQ(block[kBlockStride + 1], Pixels(rect.get())[0]);
  EXPECT_EQ(block[kBlockStride + 1], Pixels(rect.get())[2]);
  EXPECT_EQ(kBlockWidth, ymedia::ImageWidth(whole.get()));
}

TEST(ImageCopyForms, NewImageCopiesRefuseInTheOrderOfTheirChecks) {
  Bytes memory(64);
  Ref hBuffer(BufferOver(&memory));
  // Shared by all cases that need a valid result pointer, and checked once at the end.
  HYObject hImage = nullptr;
  // Again the double faults fix the order. The plain forms check format, then source, then result
  // pointer; the forms with a resolution report a null result pointer first, even with a bad
  // format and no buffer.
  ytest::ExpectErrors({
      {"invalid", [&] { return YImageCreateCopyOfPixels(0xFFFFFFFF, 0, 8, 8, 8, nullptr, 0, 0, 1, 1, 0, nullptr); },
       Y_E_INVALID_ARGUMENT, u"pixelFormat is invalid", u"pixelFormat"},
      {"planes", [&] { return YImageCreateCopyOfPixels(kSeparatedRgb, 0, 8, 8, 8, nullptr, 0, 0, 1, 1, 0, nullptr); },
       Y_E_INVALID_ARGUMENT, u"pixelFormat specifies more than one plane", u"pixelFormat"},
      {"no buffer",
       [&] { return YImageCreateCopyOfPixels(ypfGrayscale8U, 0, 8, 8, 8, nullptr, 0, 0, 1, 1, 0, nullptr); },
       Y_E_ARGUMENT_NULL, u"hSrcPixels is NULL", u"hSrcPixels"},
      {"no result",
       [&] { return YImageCreateCopyOfPixels(ypfGrayscale8U, 0, 8, 8, 8, hBuffer.get(), 0, 0, 1, 1, 0, nullptr); },
       Y_E_ARGUMENT_NULL, u"phImage is NULL", u"phImage"},
      {"no pointer",
       [&] { return YImageCreateCopyOfPixelsPtr(ypfGrayscale8U, 0, 8, 8, 8, nullptr, 64, 0, 0, 1, 1, 0, &hImage); },
       Y_E_ARGUMENT_NULL, u"pSrcPixels is NULL", u"pSrcPixels"},
      {"with resolution: the result first",
       [&] { return YImageCreateCopyOfPixelsWithResolution(0xFFFFFFFF, 1, 1, 0, 1, 1, 8, nullptr, 0, 0, nullptr); },
       Y_E_ARGUMENT_NULL, u"phImage is NULL", u"phImage"},
      {"with resolution: block past 2^32",
       [&] {
         // The block's width is left plus width, 0xFFFFFFFF + 2, which no longer fits 32 bits and
         // must be refused before any pixel is read.
         return YImageCreateCopyOfPixelsPtrWithResolution(ypfGrayscale8U, 2, 1, 0, 1, 1, 8, memory.data(),
                                                          0xFFFFFFFFu, 0, &hImage);
       },
       Y_E_OVERFLOW, nullptr, nullptr},
      {"with resolution: the block's rows",
       [&] {
         // Top 1 plus height 8 makes a block of 9 rows, which needs 72 bytes, while the buffer has
         // 64.
         return YImageCreateCopyOfPixelsWithResolution(ypfGrayscale8U, 8, 8, 0, 1, 1, 8, hBuffer.get(), 0, 1, &hImage);
       },
       Y_E_INVALID_ARGUMENT,
       u"One of arSrcPlaneSizes elements is less than expected for srcPixelFormat, srcWidth and srcHeight", nullptr},
      {"from image: the result first",
       [&] { return YImageCreateFromImageRectWithResolution(ypfGrayscale8U, 0, 1, 1, nullptr, 0, 0, 1, 1, nullptr); },
       Y_E_ARGUMENT_NULL, u"phImage is NULL", u"phImage"},
      {"from image: no source",
       [&] { return YImageCreateFromImageWithResolution(ypfGrayscale8U, 0, 1, 1, nullptr, &hImage); },
       Y_E_ARGUMENT_NULL, u"hSrcImage is NULL", u"hSrcImage"},
  });
  // No refusal may leave a handle behind, which nobody would release.
  EXPECT_EQ(nullptr, hImage);
}

TEST(ImageCopyForms, PixelFormatConversionRunsOneImageRowPerExecution) {
  // A 3 x 4 RGB image, rows distinct; read into BGR rows of a caller block.
  Ref image;
  Y_ASSERT_OK(YImageCreate(ypfRgb8U, 3, 4, 0, 0, image.out()));
  const YSizeType stride = Stride(image.get());
  for (YUInt32 y = 0; y < 4; ++y) {
    // Byte i of row y is 16 * y + i, at most 56, so all pixel bytes are distinct and none equals
    // the 0xEE filler used below.
    for (YUInt32 i = 0; i < 9; ++i) Pixels(image.get())[y * stride + i] = static_cast<YUInt8>(16 * y + i);
  }
  // The expected effect of the flags: bottomUp swaps the order of rows, reversed the order of the
  // three channels in a pixel.
  struct Case {
    YUInt32 flags;
    bool bottomUp, reversed;
  };
  // The image is the source here, so 0x4000 must be ignored and behave like 0. The caller's block
  // is the destination, so 0x400 applies to it, and 0x500 reverses the channels as well.
  for (const Case& c : {Case{0, false, false}, Case{0x400, true, false}, Case{0x500, true, true},
                        Case{0x4000, false, false}}) {
    SCOPED_TRACE(c.flags);
    // Rows are 12 bytes long but hold only 9 pixel bytes; the filler marks the 3 that must stay
    // untouched.
    Bytes out(4 * 12, 0xEE);
    void* planes[1] = {out.data()};
    HYPixelFormatConversion hConversion = nullptr;
    Y_ASSERT_OK(YImageCreatePixelFormatConversion(image.get(), ypfRgb8U, nullptr, nullptr, nullptr, 0, 0, planes, 1, 12,
                                                  c.flags, &hConversion));
    // The conversion keeps its position between calls, so it takes as many executions as the image
    // has rows to fill the block.
    for (int row = 0; row < 4; ++row) Y_ASSERT_OK(YPixelFormatConversionExecute(hConversion));
    YObjectUnref(reinterpret_cast<HYObject>(hConversion));
    for (YUInt32 row = 0; row < 4; ++row) {
      const YUInt32 y = c.bottomUp ? 3 - row : row;
      for (YUInt32 x = 0; x < 3; ++x) {
        for (YUInt32 k = 0; k < 3; ++k) {
          const YUInt32 channel = c.reversed ? 2 - k : k;
          // With 0x500, row 0, x = 1 and k = 0 come from image row 3 and channel 2, so the byte
          // must be 48 + 3 + 2 = 53.
          EXPECT_EQ(Pixels(image.get())[y * stride + 3 * x + channel], out[row * 12 + 3 * x + k]) << row << " " << x;
        }
      }
      EXPECT_EQ(0xEE, out[row * 12 + 9]);  // nothing past the row's pixels
    }
  }
  HYPixelFormatConversion hConversion = nullptr;
  // The plane pointer is null, but each case below must fail with its own error regardless.
  void* planes[1] = {nullptr};
  ytest::ExpectErrors({
      {"no image",
       [&] {
         return YImageCreatePixelFormatConversion(nullptr, ypfRgb8U, nullptr, nullptr, nullptr, 0, 0, planes, 1, 12,
                                                  0, &hConversion);
       },
       Y_E_ARGUMENT_NULL, u"hImage is NULL", u"hImage"},
      {"no result",
       [&] {
         return YImageCreatePixelFormatConversion(image.get(), ypfRgb8U, nullptr, nullptr, nullptr, 0, 0, planes, 1, 12,
                                                  0, nullptr);
       },
       Y_E_ARGUMENT_NULL, u"phConversion is NULL", u"phConversion"},
      {"stride past the signed range",
       [&] {
         // 2^63 is one more than the largest signed 64-bit value, so this stride cannot be held as
         // a signed number and must give an overflow.
         return YImageCreatePixelFormatConversion(image.get(), ypfRgb8U, nullptr, nullptr, nullptr, 0, 0, planes, 1,
                                                  YSizeType{1} << 63, 0, &hConversion);
       },
       Y_E_OVERFLOW, nullptr, nullptr},
  });
  // As with the images, a refused call must not hand out a conversion.
  EXPECT_EQ(nullptr, hConversion);
}

}  // namespace
