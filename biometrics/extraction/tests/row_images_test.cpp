// Row-pointer work images: allocation in the three forms, freeing, copy,
// fill and invert, the zero-height and NULL cases, a fill that stops at a row
// it cannot fill, allocation failures at every point leaving nothing
// allocated and *pRows NULL, and the holders of work images and owned lists.
#include "biometrics/extraction/tests/extraction_test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

TEST(RowImagesTest, AZeroFilledImageReadsZeroAndCopiesFillsAndInvertsRowByRow) {
  YUInt8** zero = nullptr;
  Y_ASSERT_OK(YFExtractAllocZeroRows(7, 5, &zero));
  for (int y = 0; y < 5; y++) {
    for (int x = 0; x < 7; x++) EXPECT_EQ(0, zero[y][x]);
  }
  yextest::Rows source = yextest::Rows::Generate(7, 5, [](int x, int y) { return 10 * y + x; });
  Y_ASSERT_OK(YFExtractCopyRows(zero, source.get(), 7, 5));
  EXPECT_EQ(source.Pixels(), yextest::Rows::Generate(7, 5, [&](int x, int y) { return zero[y][x]; }).Pixels());
  Y_ASSERT_OK(YFExtractInvertRows(zero, zero, 7, 5));
  EXPECT_EQ(255 - 43, zero[4][3]);
  Y_ASSERT_OK(YFExtractFillRows(zero, 9, 7, 5));
  EXPECT_EQ(9, zero[4][6]);
  YFExtractFreeRows(zero, 5);
}

// Images whose rows lie in one buffer, one after another or with gaps,
// apart, the same or overlapping: the copy and the inversion give what
// doing them row by row in the rows' order gives.
TEST(RowImagesTest, CopiesAndInversionsOfRowsInOneBufferGoRowByRowInOrder) {
  struct Case {
    const char* name;
    int srcAt, srcStride, dstAt, dstStride;
  };
  const int w = 37, h = 6;
  const Case cases[] = {
      {"apart, no gaps", 0, w, 400, w},      {"apart, the source with gaps", 0, w + 3, 400, w},
      {"apart, the copy with gaps", 0, w, 400, w + 5}, {"the same rows", 10, w, 10, w},
      {"the copy a row lower", 0, w, w, w},  {"the copy half a row higher", 20, w, 2, w},
  };
  for (const Case& c : cases) {
    for (bool invert : {false, true}) {
      std::vector<YUInt8> buffer(700), expected;
      for (size_t i = 0; i < buffer.size(); i++) buffer[i] = static_cast<YUInt8>(i * 7 + 3);
      expected = buffer;
      std::vector<YUInt8*> src(h), dst(h), expectedSrc(h), expectedDst(h);
      for (int y = 0; y < h; y++) {
        src[y] = buffer.data() + c.srcAt + y * c.srcStride;
        dst[y] = buffer.data() + c.dstAt + y * c.dstStride;
        expectedSrc[y] = expected.data() + c.srcAt + y * c.srcStride;
        expectedDst[y] = expected.data() + c.dstAt + y * c.dstStride;
      }
      for (int y = 0; y < h; y++) {
        std::vector<YUInt8> row(expectedSrc[y], expectedSrc[y] + w);
        for (int x = 0; x < w; x++) expectedDst[y][x] = static_cast<YUInt8>(invert ? 255 - row[x] : row[x]);
      }
      Y_ASSERT_OK(invert ? YFExtractInvertRows(src.data(), dst.data(), w, h)
                         : YFExtractCopyRows(dst.data(), src.data(), w, h));
      EXPECT_EQ(expected, buffer) << c.name << (invert ? ", inverted" : ", copied");
    }
  }
}

TEST(RowImagesTest, HeightZeroDoesNothingAndNullImagesAreRefusedWithoutAMessage) {
  YUInt8** rows = nullptr;
  Y_ASSERT_OK(YFExtractAllocRows(4, 0, &rows));
  Y_EXPECT_OK(YFExtractCopyRows(rows, rows, 4, 0));
  Y_EXPECT_OK(YFExtractFillRows(rows, 1, 4, 0));
  Y_EXPECT_OK(YFExtractInvertRows(rows, rows, 4, 0));
  YFExtractFreeRows(rows, 0);
  YFExtractFreeRows(static_cast<YUInt8**>(nullptr), 3);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractCopyRows(nullptr, rows, 4, 1));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractFillRows(nullptr, 0, 4, 1));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractInvertRows(rows, nullptr, 4, 1));
  ycore::ErrorClearLast();
}

TEST(RowImagesTest, AFillSetsEveryByteOfItsRowsAndNothingBeyond) {
  // Widths around the vector steps; each row is its own block of exactly
  // width bytes, so a byte written beyond it is a sanitizer report.
  for (YInt32 width : {1, 7, 15, 16, 17, 31, 32, 33, 64, 255}) {
    for (YUInt8 value : {YUInt8{0}, YUInt8{1}, YUInt8{128}, YUInt8{255}}) {
      yextest::Rows rows = yextest::Rows::Generate(width, 3, [](int x, int y) { return x + y + 2; });
      Y_ASSERT_OK(YFExtractFillRows(rows.get(), value, width, 3));
      EXPECT_EQ(std::vector<YUInt8>(static_cast<size_t>(width) * 3, value), rows.Pixels()) << width;
    }
  }
}

TEST(RowImagesTest, AFillStopsAtTheFirstRowItCannotFill) {
  // Row 2 of 5 is missing: rows 0 and 1 are filled, the fill's error comes
  // back and rows 3 and 4 keep their values.  A missing row of width 0 needs
  // no filling.
  yextest::Rows image(6, 5, 3);
  YUInt8* rows[5] = {image[0], image[1], nullptr, image[3], image[4]};
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractFillRows(rows, 200, 6, 5));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pRow is NULL", u"pRow");
  for (YInt32 y : {0, 1, 3, 4}) {
    EXPECT_EQ(std::vector<YUInt8>(6, y < 2 ? 200 : 3), std::vector<YUInt8>(image[y], image[y] + 6)) << y;
  }
  Y_EXPECT_OK(YFExtractFillRows(rows, 9, 0, 5));
  EXPECT_EQ(200, image[0][0]);
}

TEST(RowImagesTest, AnAllocationFailingPartWayLeavesNothingAllocated) {
  YUInt8** bytes = reinterpret_cast<YUInt8**>(1);
  int points = yextest::RunUnderAllocationFailures([&] { return YFExtractAllocRows(16, 9, &bytes); },
                                                   [&] { EXPECT_EQ(nullptr, bytes); });
  EXPECT_EQ(10, points);
  YFExtractFreeRows(bytes, 9);
  YUInt8** zeroed = reinterpret_cast<YUInt8**>(1);
  EXPECT_EQ(4, yextest::RunUnderAllocationFailures([&] { return YFExtractAllocZeroRows(3, 3, &zeroed); },
                                                   [&] { EXPECT_EQ(nullptr, zeroed); }));
  YFExtractFreeRows(zeroed, 3);
  YInt32** ints = reinterpret_cast<YInt32**>(1);
  EXPECT_EQ(6, yextest::RunUnderAllocationFailures([&] { return YFExtractAllocIntRows(5, 5, &ints); },
                                                   [&] { EXPECT_EQ(nullptr, ints); }));
  ints[4][4] = -7;
  YFExtractFreeRows(ints, 5);
}

// The stages' work images of bytes, zero-filled on request, and of 32-bit
// values: a second allocation replacing the first, an allocation failure
// leaving the image empty, the 32-bit rows 16-byte multiples apart in one
// allocation, and the views of a byte image carrying its size and rows.
TEST(RowImagesTest, AWorkImageIsZeroFilledOnRequestHoldsIntegersAndGivesItsViews) {
  YFExtractWorkImage bytes;
  EXPECT_EQ(nullptr, bytes.get());
  EXPECT_EQ(1, yextest::RunUnderAllocationFailures([&] { return bytes.AllocateZeroed(6, 4); },
                                                   [&] { EXPECT_EQ(nullptr, bytes.get()); }));
  for (int y = 0; y < 4; y++) {
    for (int x = 0; x < 6; x++) EXPECT_EQ(0, bytes.get()[y][x]);
  }
  Y_ASSERT_OK(bytes.Allocate(3, 9));
  bytes.get()[8][2] = 200;
  EXPECT_EQ(200, bytes.get()[8][2]);
  const YFExtractPlane<YUInt8> plane = bytes.Plane();
  const YFExtractPlane<const YUInt8> read = bytes.ReadPlane();
  EXPECT_EQ(3, plane.w);
  EXPECT_EQ(9, plane.h);
  EXPECT_EQ(bytes.get(), plane.rows);
  EXPECT_EQ(3, read.w);
  EXPECT_EQ(9, read.h);
  EXPECT_EQ(bytes.get(), read.rows);
  YFExtractWorkImageOf<YInt32> ints;
  EXPECT_EQ(1, yextest::RunUnderAllocationFailures([&] { return ints.Allocate(5, 5); },
                                                   [&] { EXPECT_EQ(nullptr, ints.get()); }));
  ASSERT_NE(nullptr, ints.get());
  for (int y = 0; y < 5; y++) {
    for (int x = 0; x < 5; x++) ints.get()[y][x] = -1000 * y - x;
    if (y > 0) {
      const std::ptrdiff_t apart =
          reinterpret_cast<YUInt8*>(ints.get()[y]) - reinterpret_cast<YUInt8*>(ints.get()[y - 1]);
      EXPECT_GE(apart, 5 * 4);
      EXPECT_EQ(0, apart % 16);
    }
  }
  for (int y = 0; y < 5; y++) {
    for (int x = 0; x < 5; x++) ASSERT_EQ(-1000 * y - x, ints.get()[y][x]);
  }
}

// Every row of image at width w and height h holds its own bytes: rows at
// least w bytes and a 16-byte multiple apart, each written and read back.
void ExpectSeparateRows(const YFExtractWorkImage& image, YInt32 w, YInt32 h) {
  ASSERT_NE(nullptr, image.get());
  EXPECT_EQ(w, image.Plane().w);
  EXPECT_EQ(h, image.Plane().h);
  YUInt8** rows = image.get();
  for (YInt32 y = 0; y < h; y++) {
    for (YInt32 x = 0; x < w; x++) rows[y][x] = static_cast<YUInt8>(y * 7 + x);
    if (y > 0) {
      EXPECT_GE(rows[y] - rows[y - 1], w);
      EXPECT_EQ(0, (rows[y] - rows[y - 1]) % 16);
    }
  }
  for (YInt32 y = 0; y < h; y++) {
    for (YInt32 x = 0; x < w; x++) ASSERT_EQ(static_cast<YUInt8>(y * 7 + x), rows[y][x]);
  }
}

// The passes' set of work images: an image given back is laid out again in
// its own allocation for a size it holds (the largest kept one that does),
// a size none holds is a new allocation, and an empty image or one past the
// set's room is not kept; Reshape keeps the allocation only while it holds
// the size.
TEST(RowImagesTest, TheWorkImageSetLaysImagesOutAgainInTheAllocationsGivenBack) {
  YFExtractWorkImageSet set;
  YFExtractWorkImage small, large, empty;
  Y_ASSERT_OK(set.Take(20, 10, &small));
  Y_ASSERT_OK(set.Take(100, 50, &large));
  ExpectSeparateRows(small, 20, 10);
  ExpectSeparateRows(large, 100, 50);
  YUInt8* const smallFirst = small.get()[0];
  YUInt8* const largeFirst = large.get()[0];
  set.Give(&small);
  set.Give(&large);
  set.Give(&empty);
  EXPECT_EQ(nullptr, small.get());
  EXPECT_EQ(nullptr, large.get());

  // 30 x 12 fits only the large allocation, 16 x 8 then the small one; a
  // third image of that size finds nothing kept.
  YFExtractWorkImage a, b, c;
  Y_ASSERT_OK(set.Take(30, 12, &a));
  EXPECT_EQ(largeFirst, a.get()[0]);
  ExpectSeparateRows(a, 30, 12);
  Y_ASSERT_OK(set.Take(16, 8, &b));
  EXPECT_EQ(smallFirst, b.get()[0]);
  ExpectSeparateRows(b, 16, 8);
  Y_ASSERT_OK(set.Take(16, 8, &c));
  EXPECT_NE(nullptr, c.get());
  EXPECT_NE(smallFirst, c.get()[0]);
  EXPECT_NE(largeFirst, c.get()[0]);
  ExpectSeparateRows(c, 16, 8);

  // Reshape: smaller in place, larger in a new allocation.
  Y_ASSERT_OK(a.Reshape(64, 40));
  EXPECT_EQ(largeFirst, a.get()[0]);
  ExpectSeparateRows(a, 64, 40);
  Y_ASSERT_OK(a.Reshape(101, 50));
  ExpectSeparateRows(a, 101, 50);

  // More images than the set has room for are freed, not kept.
  std::vector<YFExtractWorkImage> many(20);
  for (YFExtractWorkImage& image : many) Y_ASSERT_OK(image.Allocate(8, 8));
  for (YFExtractWorkImage& image : many) set.Give(&image);
  for (YFExtractWorkImage& image : many) EXPECT_EQ(nullptr, image.get());
  set.Clear();
  Y_ASSERT_OK(set.Take(8, 8, &b));
  ExpectSeparateRows(b, 8, 8);
}

// An owned list: a heap list of the element size asked for, released by
// its holder; a failed creation leaves NULL.
TEST(RowImagesTest, AnOwnedListIsAHeapListOfTheElementSizeAskedFor) {
  for (YSizeType elementSize : {YSizeType{4}, YSizeType{8}, YSizeType{40}}) {
    SCOPED_TRACE(testing::Message() << elementSize);
    YFExtractOwnedList list;
    EXPECT_LE(1, yextest::RunUnderAllocationFailures([&] { return YFExtractCreateList(elementSize, list.out()); },
                                                     [&] { EXPECT_EQ(nullptr, list.get()); }));
    ASSERT_NE(nullptr, list.get());
    EXPECT_EQ(elementSize, list.get()->elementSize);
    EXPECT_EQ(0, list.get()->count);
    std::vector<YUInt8> element(elementSize, 0x5A);
    Y_ASSERT_OK(YListAdd(list.get(), nullptr, element.data(), elementSize));
    EXPECT_EQ(1, list.get()->count);
  }
  YFExtractFreeList(nullptr);
}

// The pipelines' work image: rows of its width, 16-byte multiples apart in
// one allocation (each row's bytes its own), handed on by a move; an empty
// or negative size as YFExtractAllocRows gives it.
TEST(RowImagesTest, AWorkImageIsOneAllocationOfSeparateRows) {
  for (auto [w, h] : std::vector<std::pair<YInt32, YInt32>>{{1, 1}, {15, 3}, {16, 2}, {17, 5}, {100, 37}}) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    YFExtractWorkImage image;
    EXPECT_EQ(1, yextest::RunUnderAllocationFailures([&] { return image.Allocate(w, h); },
                                                     [&] { EXPECT_EQ(nullptr, image.get()); }));
    YUInt8** rows = image.get();
    ASSERT_NE(nullptr, rows);
    for (YInt32 y = 0; y < h; y++) {
      for (YInt32 x = 0; x < w; x++) rows[y][x] = static_cast<YUInt8>(y * 31 + x);
      if (y > 0) {
        const std::ptrdiff_t apart = rows[y] - rows[y - 1];
        EXPECT_GE(apart, w);
        EXPECT_EQ(0, apart % 16);
      }
    }
    YFExtractWorkImage next;
    next = std::move(image);
    EXPECT_EQ(nullptr, image.get());
    ASSERT_EQ(rows, next.get());
    for (YInt32 y = 0; y < h; y++) {
      for (YInt32 x = 0; x < w; x++) ASSERT_EQ(static_cast<YUInt8>(y * 31 + x), next.get()[y][x]);
    }
    next.Free();
    EXPECT_EQ(nullptr, next.get());
    next.Free();
  }
  for (auto [w, h] : std::vector<std::pair<YInt32, YInt32>>{{0, 4}, {4, 0}, {-1, 3}, {3, -1}}) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    YUInt8** rows = nullptr;
    const YResult expected = YFExtractAllocRows(w, h, &rows);
    YFExtractFreeRows(rows, std::max(h, 0));
    ycore::ErrorClearLast();
    YFExtractWorkImage image;
    EXPECT_EQ(expected, image.Allocate(w, h));
    ycore::ErrorClearLast();
    const YResult expectedZeroed = YFExtractAllocZeroRows(w, h, &rows);
    YFExtractFreeRows(rows, std::max(h, 0));
    ycore::ErrorClearLast();
    EXPECT_EQ(expectedZeroed, image.AllocateZeroed(w, h));
    ycore::ErrorClearLast();
    YInt32** intRows = nullptr;
    const YResult expectedInts = YFExtractAllocIntRows(w, h, &intRows);
    YFExtractFreeRows(intRows, std::max(h, 0));
    ycore::ErrorClearLast();
    YFExtractWorkImageOf<YInt32> ints;
    EXPECT_EQ(expectedInts, ints.Allocate(w, h));
    ycore::ErrorClearLast();
  }
}

}  // namespace
