// Tests of the byte-order and bit-order helpers: single-value and row swaps
// (copy and in place), byte inversion, bit reversal, and the argument checks
// of the row and buffer functions.
#include "core/core.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

using RowProc = YResult (*)(void*, const void*, YSizeType);

struct RowCase {
  const char* name;
  RowProc proc;
  // The size in bytes of one element. The functions take their count in elements, so a row
  // occupies count * elementSize bytes.
  YSizeType elementSize;
  bool byteBuffer;  // the byte-buffer functions name their arguments pDstBuffer/pSrcBuffer
};

const RowCase kRowCases[] = {
    {"SwapRow16", YMemorySwapRow16, 2, false},          // 16-bit elements
    {"SwapRow32", YMemorySwapRow32, 4, false},          // 32-bit elements
    {"SwapRow64", YMemorySwapRow64, 8, false},          // 64-bit elements
    {"SwapRowSingle", YMemorySwapRowSingle, 4, false},  // floats
    {"SwapRowDouble", YMemorySwapRowDouble, 8, false},  // doubles
    {"InvertBytes", YMemoryInvertBytes, 1, true},       // byte complement
    {"ReverseBits", YMemoryReverseBits, 1, true},       // bit order in bytes
};
// Adding or removing a table row stops the build until this number is changed as well.
static_assert(sizeof(kRowCases) / sizeof(kRowCases[0]) == 7, "one case per row function");

// The bytes run 1, 38, 75 and so on, modulo 256. As 37 is odd, no value repeats within 256 bytes,
// so in the rows used here, at most 56 bytes long, a byte in the wrong place changes the
// comparison.
std::vector<YUInt8> Counting(YSizeType size) {
  std::vector<YUInt8> bytes(size);
  for (YSizeType i = 0; i < size; ++i) bytes[i] = static_cast<YUInt8>(i * 37 + 1);
  return bytes;
}

// The row with the bytes of every elementSize-byte element reversed.
std::vector<YUInt8> Reversed(const std::vector<YUInt8>& bytes, YSizeType elementSize) {
  std::vector<YUInt8> result(bytes.size());
  // The size must be a multiple of elementSize, otherwise the inner loop would read past the end.
  // For 4-byte elements, result bytes 0 to 3 come from source bytes 3 to 0.
  for (YSizeType i = 0; i < bytes.size(); i += elementSize) {
    for (YSizeType j = 0; j < elementSize; ++j) result[i + j] = bytes[i + elementSize - 1 - j];
  }
  return result;
}

TEST(ByteOrderTest, SwapsSingleValues) {
  YSingle single = 1.5f;
  YSingle swapped = YMemorySwapBytesSingle(single);
  // The values are compared as raw bytes, because a swapped float is just a bit pattern: 1.5f is
  // 0x3FC00000 and becomes 0x0000C03F, a subnormal number.
  YUInt8 in[4], out[4];
  std::memcpy(in, &single, 4);
  std::memcpy(out, &swapped, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i], in[3 - i]);
  YSingle back = YMemorySwapBytesSingle(swapped);
  EXPECT_EQ(std::memcmp(&back, &single, 4), 0);

  YDouble value = -1234.0625;
  YDouble swappedDouble = YMemorySwapBytesDouble(value);
  YUInt8 inD[8], outD[8];
  std::memcpy(inD, &value, 8);
  std::memcpy(outD, &swappedDouble, 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(outD[i], inD[7 - i]);
}

TEST(ByteOrderTest, SwapRowsReverseTheBytesOfEachElement) {
  for (const RowCase& c : kRowCases) {
    // The byte-buffer functions change bits within each byte and leave the byte order alone, so
    // Reversed does not predict their output.
    if (c.byteBuffer) continue;
    SCOPED_TRACE(c.name);
    const YSizeType count = 5;
    std::vector<YUInt8> source = Counting(count * c.elementSize);
    // The destination starts as zeros, and the source pattern has no zero byte in its first 83
    // bytes. A function that took the count for bytes and stopped early would leave visible gaps.
    std::vector<YUInt8> destination(source.size());
    Y_ASSERT_OK(c.proc(destination.data(), source.data(), count));
    EXPECT_EQ(destination, Reversed(source, c.elementSize));
    // The copying form must leave its source as it was.
    EXPECT_EQ(source, Counting(count * c.elementSize));
  }
}

TEST(ByteOrderTest, SwapInPlaceTwiceRestoresTheRow) {
  for (const RowCase& c : kRowCases) {
    if (c.byteBuffer) continue;
    SCOPED_TRACE(c.name);
    const YSizeType count = 7;
    std::vector<YUInt8> row = Counting(count * c.elementSize);
    // Source and destination are the same memory, so an element has to be read completely before
    // any of its bytes is overwritten. The second call undoes the first, as reversing twice is the
    // identity.
    Y_ASSERT_OK(c.proc(row.data(), row.data(), count));
    EXPECT_EQ(row, Reversed(Counting(count * c.elementSize), c.elementSize));
    Y_ASSERT_OK(c.proc(row.data(), row.data(), count));
    EXPECT_EQ(row, Counting(count * c.elementSize));
  }
}

TEST(ByteOrderTest, SwapRow16InPlaceExchangesTheTwoBytes) {
  // Literal bytes check the result independently of the Reversed helper that the table tests rely
  // on.
  YUInt8 row[] = {0x12, 0x34, 0xAB, 0xCD};
  Y_ASSERT_OK(YMemorySwapRow16(row, row, 2));
  const YUInt8 expected[] = {0x34, 0x12, 0xCD, 0xAB};
  EXPECT_EQ(std::memcmp(row, expected, sizeof(row)), 0);
}

TEST(ByteOrderTest, SwapRowDoubleMatchesSwapRow64) {
  const YDouble values[] = {1.0, -2.5, 3.14159, 1e300};
  YUInt8 viaDouble[sizeof(values)], via64[sizeof(values)];
  // Both functions get the same 32 bytes, and the outputs are compared with memcmp because swapped
  // doubles may have no meaningful numeric comparison.
  Y_ASSERT_OK(YMemorySwapRowDouble(viaDouble, values, 4));
  Y_ASSERT_OK(YMemorySwapRow64(via64, values, 4));
  EXPECT_EQ(std::memcmp(viaDouble, via64, sizeof(values)), 0);
}

TEST(ByteOrderTest, SwapRowsNeedNoAlignment) {
  // One leading byte, then two 8-byte elements. The row starts at buffer + 1, so byte 0 must keep
  // its 0 while 1 to 8 becomes 8 to 1 and 9 to 16 becomes 16 to 9.
  YUInt8 buffer[1 + 16];
  for (int i = 0; i < 17; ++i) buffer[i] = static_cast<YUInt8>(i);
  Y_ASSERT_OK(YMemorySwapRow64(buffer + 1, buffer + 1, 2));
  const YUInt8 expected[] = {0, 8, 7, 6, 5, 4, 3, 2, 1, 16, 15, 14, 13, 12, 11, 10, 9};
  EXPECT_EQ(std::memcmp(buffer, expected, sizeof(buffer)), 0);
}

TEST(ByteOrderTest, ReverseBitsByte) {
  struct Case {
    YUInt8 value;
    YUInt8 expected;
  };
  // The mixed pattern shows the mirroring: 0x12 is 00010010, which read backwards is 01001000, or
  // 0x48.
  const Case cases[] = {
      {0x00, 0x00},  // nothing set
      {0x01, 0x80},  // bit 0 becomes bit 7
      {0x03, 0xC0},  // two low bits
      {0x0F, 0xF0},  // low nibble
      {0xFF, 0xFF},  // all set
      {0x12, 0x48},  // mixed pattern
  };
  static_assert(sizeof(cases) / sizeof(cases[0]) == 6, "reversal cases");
  // The cast to int makes a failure print the value as a number and not as a character.
  for (const Case& c : cases) EXPECT_EQ(YMemoryReverseBitsByte(c.value), c.expected) << int(c.value);
  // Reversal is its own inverse, checked for every byte value. The counter is an int because a
  // YUInt8 would wrap from 255 to 0 and the loop would not end.
  for (int i = 0; i < 256; ++i) {
    YUInt8 value = static_cast<YUInt8>(i);
    EXPECT_EQ(YMemoryReverseBitsByte(YMemoryReverseBitsByte(value)), value);
  }
}

TEST(ByteOrderTest, ReverseBitsOfABuffer) {
  YUInt8 buffer[] = {0x01, 0x0F, 0xFF, 0x12};
  YUInt8 copy[4] = {};
  Y_ASSERT_OK(YMemoryReverseBits(copy, buffer, 4));
  const YUInt8 expected[] = {0x80, 0xF0, 0xFF, 0x48};
  EXPECT_EQ(std::memcmp(copy, expected, 4), 0);
  // The first call wrote only to the copy, so the buffer still holds the original bytes and the
  // in-place form must give the same result.
  Y_ASSERT_OK(YMemoryReverseBits(buffer, buffer, 4));
  EXPECT_EQ(std::memcmp(buffer, expected, 4), 0);
}

TEST(ByteOrderTest, InvertBytes) {
  // Complementing 0x5A, which is 01011010, gives 10100101, or 0xA5. Inverting again in place
  // brings the source bytes back.
  const YUInt8 source[] = {0x00, 0x5A};
  YUInt8 destination[2] = {};
  Y_ASSERT_OK(YMemoryInvertBytes(destination, source, 2));
  EXPECT_EQ(destination[0], 0xFF);
  EXPECT_EQ(destination[1], 0xA5);
  Y_ASSERT_OK(YMemoryInvertBytes(destination, destination, 2));
  EXPECT_EQ(std::memcmp(destination, source, 2), 0);
}

TEST(ByteOrderTest, CountZeroLooksAtNoPointer) {
  // Cleared first, so that an error left by an earlier test cannot be mistaken for one set here.
  ycore::ErrorClearLast();
  for (const RowCase& c : kRowCases) {
    SCOPED_TRACE(c.name);
    // A count of zero succeeds before either pointer is checked, so null is accepted for both.
    Y_EXPECT_OK(c.proc(nullptr, nullptr, 0));
    ExpectNoLastError();
  }
}

TEST(ByteOrderTest, NullArgumentsAreReportedSourceFirst) {
  for (const RowCase& c : kRowCases) {
    SCOPED_TRACE(c.name);
    const char16_t* srcMessage = c.byteBuffer ? u"pSrcBuffer is NULL" : u"pSrcRow is NULL";
    const char16_t* srcName = c.byteBuffer ? u"pSrcBuffer" : u"pSrcRow";
    const char16_t* dstMessage = c.byteBuffer ? u"pDstBuffer is NULL" : u"pDstRow is NULL";
    const char16_t* dstName = c.byteBuffer ? u"pDstBuffer" : u"pDstRow";
    // Eight bytes hold one element of the widest type, so each function in the table can be given
    // this row with a count of 1.
    YUInt8 row[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The count must not be 0 here, as that would bypass the null checks. With both pointers null
    // the source is the one reported, which fixes the order of the checks.
    EXPECT_EQ(c.proc(nullptr, nullptr, 1), Y_E_ARGUMENT_NULL);
    ExpectLastError(Y_E_ARGUMENT_NULL, srcMessage, srcName);
    EXPECT_EQ(c.proc(row, nullptr, 1), Y_E_ARGUMENT_NULL);
    ExpectLastError(Y_E_ARGUMENT_NULL, srcMessage, srcName);
    EXPECT_EQ(c.proc(nullptr, row, 1), Y_E_ARGUMENT_NULL);
    ExpectLastError(Y_E_ARGUMENT_NULL, dstMessage, dstName);
    const YUInt8 unchanged[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The row was the destination of the second call and the source of the third; a refused call
    // must not have written to it.
    EXPECT_EQ(std::memcmp(row, unchanged, 8), 0);
  }
}

}  // namespace
