// Tests of rotation and flipping against a per-pixel model of the turn and
// mirror geometry, for every pixel size from 1 to 128 bits and a separated
// format, odd and even sizes, new images and in place; the padding bits
// after a packed row's last pixel must be 0.  Also the enums and the checks.
#include "media/image/image_private.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <tuple>
#include <vector>

namespace {

using Bytes = std::vector<YUInt8>;

using ytest::Ref;

// Fetches the plane through the exported call, so the pixel checks below use the same entry point
// as a caller of the library. The pointer starts as null because the call delivers it through an
// out parameter.
YUInt8* Plane(HYObject hImage, YInt32 p) {
  void* ptr = nullptr;
  Y_EXPECT_OK(YImageGetPlanePtr(hImage, p, &ptr));
  return static_cast<YUInt8*>(ptr);
}

// One pixel of one plane as bytes (sub-byte: the sample in one byte).
Bytes PixelAt(HYObject hImage, YInt32 plane, YUInt32 x, YUInt32 y) {
  const YPixelFormat format = ymedia::ImageFormatOf(hImage);
  const YInt32 bits = ymedia::BitsPerPixel(format);
  const YUInt8* row = Plane(hImage, plane) + ymedia::ImageStride(hImage) * y;
  // Packed samples of 1, 2 or 4 bits never cross a byte, so one byte is enough. The leftmost pixel
  // sits in the highest bits: for 2 bits and x = 5 the bit offset is 10, so the sample is row[1]
  // shifted right by 8 - 2 - 2 = 4 and masked with 3.
  if (bits < 8) {
    const YUInt32 bit = x * bits;
    return Bytes{static_cast<YUInt8>((row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1))};
  }
  // From 8 bits up a pixel is a run of whole bytes in its plane. They are compared as raw bytes,
  // so channel order and channel type do not matter here.
  const YSizeType size = static_cast<YSizeType>(bits / 8);
  return Bytes(row + size * x, row + size * (x + 1));
}

// Where source pixel (x, y) of a W x H image lands for a rotate-flip value.
void Map(YUInt32 value, YUInt32 w, YUInt32 h, YUInt32 x, YUInt32 y, YUInt32* px, YUInt32* py) {
  // The size has to follow the point, since each quarter turn swaps width and height and the next
  // turn needs the height of the image it starts from. For 13 x 5 and value 3, pixel (2, 1) goes
  // to (3, 2), then (10, 3), then (1, 10).
  YUInt32 cw = w, ch = h;
  for (YUInt32 turn = 0; turn < (value & 3); ++turn) {  // (x, y) -> (H - 1 - y, x)
    const YUInt32 nx = ch - 1 - y, ny = x;
    x = nx;
    y = ny;
    std::swap(cw, ch);
  }
  // The mirrors come after the turns and so use the turned size. Value 5 on a 13 x 5 image takes
  // (0, 0) to (4, 0) by the turn, and the mirror over the new width 5 brings it back to (0, 0),
  // which makes the whole a transpose.
  if (value & 4) x = cw - 1 - x;
  if (value & 8) y = ch - 1 - y;
  *px = x;
  *py = y;
}

// Looks at plane 0 and returns early when no bits are left over, which is the case for pixels of
// whole bytes and for widths that fill their last byte.
void ExpectPaddingClear(HYObject hImage) {
  const YPixelFormat format = ymedia::ImageFormatOf(hImage);
  const YInt32 bits = ymedia::BitsPerPixel(format);
  if (bits >= 8) return;
  const YUInt32 width = ymedia::ImageWidth(hImage);
  const YUInt32 used = (width * bits) % 8;
  if (used == 0) return;
  // With leftover bits this index is the partly used byte itself. For 13 pixels of 1 bit, used is
  // 5 and lastByte is 1, and the mask below is (1 << 3) - 1 = 7, the three low bits that must be
  // 0.
  const YSizeType lastByte = width * bits / 8;
  for (YUInt32 y = 0; y < ymedia::ImageHeight(hImage); ++y) {
    const YUInt8 byte = Plane(hImage, 0)[ymedia::ImageStride(hImage) * y + lastByte];
    EXPECT_EQ(0, byte & ((1u << (8 - used)) - 1)) << "row " << y;
  }
}

// Writes random bytes over the whole of each plane, row padding included, and then clears the
// unused bits of packed rows. Without the second step a correct copy of a row would fail
// ExpectPaddingClear.
void FillRandom(HYObject hImage, std::mt19937& random) {
  YSizeType planeSize = 0;
  Y_ASSERT_OK(YImageGetPlaneSize(hImage, &planeSize));
  for (YInt32 p = 0; p < ymedia::ImagePlaneCount(hImage); ++p) {
    for (YSizeType i = 0; i < planeSize; ++i) Plane(hImage, p)[i] = static_cast<YUInt8>(random());
  }
  // The bits after a packed row's last pixel are 0, as in every image the
  // library writes; plain row copies carry them as they are.
  const YInt32 bits = ymedia::BitsPerPixel(ymedia::ImageFormatOf(hImage));
  const YUInt32 used = (ymedia::ImageWidth(hImage) * bits) % 8;
  if (bits >= 8 || used == 0) return;
  // For 13 pixels of 1 bit the mask is 0xF8: the five pixel bits of byte 1 stay and the three
  // after them become 0.
  for (YUInt32 y = 0; y < ymedia::ImageHeight(hImage); ++y) {
    Plane(hImage, 0)[ymedia::ImageStride(hImage) * y + ymedia::ImageWidth(hImage) * bits / 8] &=
        static_cast<YUInt8>(0xFF << (8 - used));
  }
}

class RotateFlipModel : public testing::TestWithParam<YPixelFormat> {};

TEST_P(RotateFlipModel, EveryValueMovesEveryPixelWhereTheGeometrySays) {
  const YPixelFormat format = GetParam();
  // Seeding with the format makes each instance repeatable, so a failure comes back with the same
  // pixels.
  std::mt19937 random(format);
  // Widths 13 and 7 leave a ragged last byte in packed rows, while 8 and 16 fill it. After a
  // quarter turn the heights 5, 6, 3 and 9 become widths, so turned packed results have ragged
  // ends too.
  for (auto [w, h] : {std::pair<YUInt32, YUInt32>{13, 5}, {8, 6}, {7, 3}, {16, 9}}) {
    Ref source;
    Y_ASSERT_OK(YImageCreate(format, w, h, 0, 0, source.out()));
    FillRandom(source.get(), random);
    for (YUInt32 value = 0; value < 16; ++value) {
      SCOPED_TRACE(testing::Message() << "format " << std::hex << format << std::dec << " " << w << "x" << h
                                      << " value " << value);
      Ref result;
      Y_ASSERT_OK(YImageRotateFlip(source.get(), static_cast<YImageRotateFlipType>(value), result.out()));
      // Bit 0 set means one or three quarter turns, and just those exchange width and height. The
      // mirror bits 4 and 8 leave the size alone.
      const bool turned = (value & 1) != 0;
      ASSERT_EQ(turned ? h : w, ymedia::ImageWidth(result.get()));
      ASSERT_EQ(turned ? w : h, ymedia::ImageHeight(result.get()));
      // Mismatches are counted and reported once per value, which keeps a broken turn from
      // printing a failure for each pixel.
      YUInt32 wrong = 0;
      for (YInt32 p = 0; p < ymedia::ImagePlaneCount(source.get()); ++p) {
        for (YUInt32 y = 0; y < h; ++y) {
          for (YUInt32 x = 0; x < w; ++x) {
            YUInt32 dx = 0, dy = 0;
            Map(value, w, h, x, y, &dx, &dy);
            // Source pixels are walked and mapped forward. Map is one to one between images of
            // these sizes, so each result pixel is also checked exactly once.
            if (PixelAt(source.get(), p, x, y) != PixelAt(result.get(), p, dx, dy)) ++wrong;
          }
        }
      }
      EXPECT_EQ(0u, wrong);
      ExpectPaddingClear(result.get());
    }
    // In place: the flips equal the new-image forms.
    for (auto [flip, value] : {std::pair<YResult (*)(HYObject), YUInt32>{YImageFlipX, 4}, {YImageFlipY, 8},
                               {YImageFlipXY, 12}}) {
      // A new copy is made for each flip because the flip overwrites its image, while the source
      // must stay as it was for the next one.
      Ref copy, expected;
      Y_ASSERT_OK(YImageCreateFromImage(format, 0, source.get(), 0, copy.out()));
      Y_ASSERT_OK(YImageRotateFlip(source.get(), static_cast<YImageRotateFlipType>(value), expected.out()));
      Y_ASSERT_OK(flip(copy.get()));
      for (YInt32 p = 0; p < ymedia::ImagePlaneCount(source.get()); ++p) {
        for (YUInt32 y = 0; y < h; ++y) {
          for (YUInt32 x = 0; x < w; ++x) {
            ASSERT_EQ(PixelAt(expected.get(), p, x, y), PixelAt(copy.get(), p, x, y))
                << value << " at " << x << "," << y;
          }
        }
      }
      ExpectPaddingClear(copy.get());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PixelSizes, RotateFlipModel,
                         testing::Values(ypfGrayscale1U, 0x101001u, 0x201001u, ypfGrayscale8U, 0x401001u, ypfRgb8U,
                                         ypfRgbA8U, ypfRgb16U, ypfRgbA16U, 0x503003u, 0x504103u, 0x10303003u));

// Sizes past the 8 x 8 blocks and 256 x 256 tiles of the fast turns and the
// 16-byte row reversals, with ragged edges, through both the SIMD and the
// scalar forms.
class RotateFlipBlocks : public testing::TestWithParam<std::tuple<YPixelFormat, bool>> {};

TEST_P(RotateFlipBlocks, LargeImagesMatchTheGeometry) {
  const auto [format, scalar] = GetParam();
  // The kernel choice is a global flag and not an argument of the calls, so it is set before the
  // first turn and holds for the in-place flips as well.
  const bool previous = ymedia::gForceScalarKernels.exchange(scalar);
  std::mt19937 random(format + 7);
  // 64 x 64 is a whole number of 8 x 8 blocks, while 67 x 41 leaves 3 columns and 1 row over. 257
  // x 515 goes one column past a 256 tile, and 523 x 266 passes the tile edge in both directions.
  for (auto [w, h] :
       {std::pair<YUInt32, YUInt32>{67, 41}, {64, 64}, {40, 137}, {129, 8}, {33, 70}, {523, 266}, {257, 515}}) {
    Ref source;
    Y_ASSERT_OK(YImageCreate(format, w, h, 0, 0, source.out()));
    FillRandom(source.get(), random);
    // The largest sizes, there for the tile edges, take one turn, one mirror
    // and one turn with mirrors only.
    const bool large = w * h > 100000;
    for (YUInt32 value = 0; value < 16; ++value) {
      // Value 11 is 8 + 3, three quarter turns followed by the vertical mirror. The two sizes this
      // applies to have 139118 and 132355 pixels; the next largest has 5480.
      if (large && value != 1 && value != 4 && value != 11) continue;
      SCOPED_TRACE(testing::Message() << w << "x" << h << " value " << value);
      Ref result;
      Y_ASSERT_OK(YImageRotateFlip(source.get(), static_cast<YImageRotateFlipType>(value), result.out()));
      YUInt32 wrong = 0;
      for (YUInt32 y = 0; y < h; ++y) {
        for (YUInt32 x = 0; x < w; ++x) {
          YUInt32 dx = 0, dy = 0;
          Map(value, w, h, x, y, &dx, &dy);
          if (PixelAt(source.get(), 0, x, y) != PixelAt(result.get(), 0, dx, dy)) ++wrong;
        }
      }
      EXPECT_EQ(0u, wrong);
      ExpectPaddingClear(result.get());
    }
    // Both of these flips reverse the pixels inside a row, which is where the in-place row
    // reversal does its work. Large images take the horizontal flip alone.
    for (auto [flip, value] : {std::pair<YResult (*)(HYObject), YUInt32>{YImageFlipX, 4}, {YImageFlipXY, 12}}) {
      if (large && value != 4) continue;
      Ref copy, expected;
      Y_ASSERT_OK(YImageCreateFromImage(format, 0, source.get(), 0, copy.out()));
      Y_ASSERT_OK(YImageRotateFlip(source.get(), static_cast<YImageRotateFlipType>(value), expected.out()));
      Y_ASSERT_OK(flip(copy.get()));
      YUInt32 wrong = 0;
      for (YUInt32 y = 0; y < h; ++y) {
        // The comparison adds 1 for an unequal pixel and 0 for an equal one.
        for (YUInt32 x = 0; x < w; ++x) wrong += PixelAt(expected.get(), 0, x, y) != PixelAt(copy.get(), 0, x, y);
      }
      EXPECT_EQ(0u, wrong) << "in place " << value;
    }
  }
  ymedia::gForceScalarKernels = previous;
}

INSTANTIATE_TEST_SUITE_P(FastForms, RotateFlipBlocks,
                         testing::Combine(testing::Values(ypfGrayscale1U, ypfGrayscale8U, 0x201001u),
                                          testing::Bool()));

TEST(RotateFlip, ResultKeepsRangesPaletteAndSwapsResolutions) {
  Ref image;
  Y_ASSERT_OK(YImageCreate(ypfRgb8UIndexed8, 3, 2, 0, 0, image.out()));
  Y_ASSERT_OK(YImageSetHorzResolution(image.get(), 500));
  Y_ASSERT_OK(YImageSetVertResolution(image.get(), 250));
  Ref turned;
  // A quarter turn makes the old rows into columns, so the horizontal resolution of 500 must come
  // out as the vertical one and 250 as the horizontal one.
  Y_ASSERT_OK(YImageRotateFlip(image.get(), yirftRotate90, turned.out()));
  YSingle horz = 0, vert = 0;
  Y_ASSERT_OK(YImageGetHorzResolution(turned.get(), &horz));
  Y_ASSERT_OK(YImageGetVertResolution(turned.get(), &vert));
  EXPECT_EQ(250.0f, horz);
  EXPECT_EQ(500.0f, vert);
  YInt32 length = 0;
  Y_ASSERT_OK(YImageGetPaletteLength(turned.get(), &length));
  EXPECT_EQ(256, length);
  HYObject hResult = nullptr;
  // 16 is the first number past the sixteen valid values 0 to 15. Each refused call is followed by
  // a look at the last error, which must name the offending parameter.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YImageRotateFlip(image.get(), static_cast<YImageRotateFlipType>(16), &hResult));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"rotateFlipType is invalid", u"rotateFlipType");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YImageRotateFlip(image.get(), yirftRotate90, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phResultImage is NULL", u"phResultImage");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YImageFlipX(nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hImage is NULL", u"hImage");
}

TEST(RotateFlip, EnumsAreRegisteredWithTheirNames) {
  struct Row {
    YTypeOfProc typeOf;
    const char* name;
    YInt32 valueCount;
  };
  // The first two rows expect the same registered name from two different types, so the value
  // counts 9 and 16 are what tells them apart.
  for (const Row& r : {Row{YImageRotateFlipTypeTypeOf, "YImageRotateFlipType", 9},
                       Row{YImageRotateFlipTypeAlternativeTypeOf, "YImageRotateFlipType", 16},
                       Row{YImageRotateTypeTypeOf, "YImageRotateType", 4},
                       Row{YImageFlipTypeTypeOf, "YImageFlipType", 4}}) {
    HYType hType = nullptr;
    Y_ASSERT_OK(r.typeOf(&hType));
    EXPECT_EQ(r.name, ytest::Narrow(hType->name));
    EXPECT_EQ(r.valueCount, reinterpret_cast<const YEnumTypeRecord*>(hType)->valueCount);
    // The type obtained from typeOf is held by reference and is released once its name and count
    // have been compared.
    YObjectUnref(ycore::TypeAsObject(hType));
  }
}

}  // namespace
