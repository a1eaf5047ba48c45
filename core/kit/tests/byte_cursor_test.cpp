// Tests of the byte cursor and the size arithmetic: every value read at the
// last byte and one past it, values in both byte orders against known byte
// patterns (NaN payloads included), blocks, views and slices, seeking and
// skipping to the end and beyond, and sums, products and available-count
// checks at and past the 64-bit limit.
#include "core/kit/byte_cursor.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using ycore::ByteCursor;
using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

constexpr const char16_t* kEndOfStreamText = u"Unexpected end of stream";
constexpr const char16_t* kOverflowText = u"Overflow occurred";
constexpr YUInt8 kSentinel = 0xCD;  // fills outputs that a failed read must leave alone

// Every test starts and ends with no last error on the thread.
class ByteCursorTest : public ::testing::Test {
 protected:
  void SetUp() override { ycore::ErrorClearLast(); }
  void TearDown() override { ycore::ErrorClearLast(); }
};

using SizeArithmeticTest = ByteCursorTest;

void ExpectEndOfStream(YResult result) {
  EXPECT_EQ(Y_E_END_OF_STREAM, result);
  ExpectLastError(Y_E_END_OF_STREAM, kEndOfStreamText, nullptr);
}

void ExpectOverflow(YResult result) {
  EXPECT_EQ(Y_E_OVERFLOW, result);
  ExpectLastError(Y_E_OVERFLOW, kOverflowText, nullptr);
}

// ---- Every value read form, called through one signature ----------------------------

// Reads or peeks one value into pOut (sizeof the value bytes).  The value
// starts as pOut's bytes, so what a failed read leaves in it shows in pOut.
using ValueProc = YResult (*)(ByteCursor& cursor, YUInt8* pOut);

template <typename T, YResult (ByteCursor::*kRead)(T*)>
YResult CallRead(ByteCursor& cursor, YUInt8* pOut) {
  T value;
  std::memcpy(&value, pOut, sizeof(T));
  YResult result = (cursor.*kRead)(&value);
  std::memcpy(pOut, &value, sizeof(T));
  return result;
}

template <typename T, YResult (ByteCursor::*kPeek)(T*) const>
YResult CallPeek(ByteCursor& cursor, YUInt8* pOut) {
  T value;
  std::memcpy(&value, pOut, sizeof(T));
  YResult result = (cursor.*kPeek)(&value);
  std::memcpy(pOut, &value, sizeof(T));
  return result;
}

struct ReadForm {
  const char* name;
  YSizeType size;
  ValueProc read;
  ValueProc peek;
};

#define Y_READ_FORM(T, Name) \
  { #Name, sizeof(T), CallRead<T, &ByteCursor::Read##Name>, CallPeek<T, &ByteCursor::Peek##Name> }

const ReadForm kReadForms[] = {
    Y_READ_FORM(YUInt8, UInt8),        // unsigned byte
    Y_READ_FORM(YInt8, Int8),          // signed byte
    Y_READ_FORM(YUInt16, UInt16LE),    // 16-bit unsigned, little-endian
    Y_READ_FORM(YUInt16, UInt16BE),    // 16-bit unsigned, big-endian
    Y_READ_FORM(YInt16, Int16LE),      // 16-bit signed, little-endian
    Y_READ_FORM(YInt16, Int16BE),      // 16-bit signed, big-endian
    Y_READ_FORM(YUInt32, UInt32LE),    // 32-bit unsigned, little-endian
    Y_READ_FORM(YUInt32, UInt32BE),    // 32-bit unsigned, big-endian
    Y_READ_FORM(YInt32, Int32LE),      // 32-bit signed, little-endian
    Y_READ_FORM(YInt32, Int32BE),      // 32-bit signed, big-endian
    Y_READ_FORM(YUInt64, UInt64LE),    // 64-bit unsigned, little-endian
    Y_READ_FORM(YUInt64, UInt64BE),    // 64-bit unsigned, big-endian
    Y_READ_FORM(YInt64, Int64LE),      // 64-bit signed, little-endian
    Y_READ_FORM(YInt64, Int64BE),      // 64-bit signed, big-endian
    Y_READ_FORM(YSingle, SingleLE),    // single, little-endian
    Y_READ_FORM(YSingle, SingleBE),    // single, big-endian
    Y_READ_FORM(YDouble, DoubleLE),    // double, little-endian
    Y_READ_FORM(YDouble, DoubleBE),    // double, big-endian
};
static_assert(sizeof(kReadForms) / sizeof(kReadForms[0]) == 18, "one row per value read form");

#undef Y_READ_FORM

const ReadForm& FormNamed(const char* name) {
  for (const ReadForm& form : kReadForms) {
    if (std::strcmp(form.name, name) == 0) return form;
  }
  ADD_FAILURE() << "no read form " << name;
  return kReadForms[0];
}

// The first size bytes of pOut as an unsigned integer of that width, in the
// host's order: the bit pattern of the value a form delivered.
YUInt64 BitsIn(const YUInt8* pOut, YSizeType size) {
  switch (size) {
    case 1: return pOut[0];
    case 2: { YUInt16 v; std::memcpy(&v, pOut, 2); return v; }
    case 4: { YUInt32 v; std::memcpy(&v, pOut, 4); return v; }
    default: { YUInt64 v; std::memcpy(&v, pOut, 8); return v; }
  }
}

// The bit pattern of a value, zero-extended: what BitsIn gives for it.
template <typename T>
constexpr YUInt64 Bits(T value) {
  if constexpr (sizeof(T) == 1) return std::bit_cast<YUInt8>(value);
  if constexpr (sizeof(T) == 2) return std::bit_cast<YUInt16>(value);
  if constexpr (sizeof(T) == 4) return std::bit_cast<YUInt32>(value);
  if constexpr (sizeof(T) == 8) return std::bit_cast<YUInt64>(value);
}

TEST_F(ByteCursorTest, EveryReadSucceedsAtTheLastByte) {
  for (const ReadForm& form : kReadForms) {
    SCOPED_TRACE(form.name);
    // Three bytes before the value so that the position is not 0.
    std::vector<YUInt8> bytes(3 + form.size, 0x5A);
    for (ValueProc proc : {form.peek, form.read}) {
      ByteCursor cursor(bytes.data(), bytes.size());
      Y_ASSERT_OK(cursor.Seek(3));
      YUInt8 out[8];
      std::memset(out, kSentinel, sizeof(out));
      Y_EXPECT_OK(proc(cursor, out));
      EXPECT_EQ(std::vector<YUInt8>(form.size, 0x5A), std::vector<YUInt8>(out, out + form.size));
      EXPECT_EQ(proc == form.read ? bytes.size() : 3u, cursor.Position());
      EXPECT_EQ(proc == form.read, cursor.AtEnd());
    }
    ExpectNoLastError();
  }
}

TEST_F(ByteCursorTest, EveryReadOnePastTheEndFailsAndChangesNothing) {
  for (const ReadForm& form : kReadForms) {
    SCOPED_TRACE(form.name);
    // One byte short of the value after three bytes.
    std::vector<YUInt8> bytes(3 + form.size - 1, 0x5A);
    for (ValueProc proc : {form.read, form.peek}) {
      ByteCursor cursor(bytes.data(), bytes.size());
      Y_ASSERT_OK(cursor.Seek(3));
      YUInt8 out[8];
      std::memset(out, kSentinel, sizeof(out));
      ExpectEndOfStream(proc(cursor, out));
      EXPECT_EQ(3u, cursor.Position());
      EXPECT_EQ(std::vector<YUInt8>(8, kSentinel), std::vector<YUInt8>(out, out + 8));
    }
  }
}

TEST_F(ByteCursorTest, EveryReadFailsOnAnEmptyBuffer) {
  const YUInt8 one[1] = {0x11};
  for (const ReadForm& form : kReadForms) {
    SCOPED_TRACE(form.name);
    // No memory, memory of size 0, and a NULL data with a size, which reads as empty.
    for (ByteCursor cursor : {ByteCursor(), ByteCursor(one, 0), ByteCursor(nullptr, 16)}) {
      EXPECT_EQ(0u, cursor.Size());
      EXPECT_TRUE(cursor.AtEnd());
      for (ValueProc proc : {form.read, form.peek}) {
        YUInt8 out[8];
        std::memset(out, kSentinel, sizeof(out));
        ExpectEndOfStream(proc(cursor, out));
        EXPECT_EQ(0u, cursor.Position());
        EXPECT_EQ(kSentinel, out[0]);
      }
    }
  }
}

// ---- Values against known byte patterns ---------------------------------------------

struct ValueCase {
  const char* form;
  std::vector<YUInt8> bytes;
  YUInt64 expected;  // the value's bit pattern
};

constexpr YDouble kInfinity = std::numeric_limits<YDouble>::infinity();

const ValueCase kValueCases[] = {
    {"UInt8", {0xA5}, 0xA5},                                                                // byte
    {"Int8", {0x80}, Bits<YInt8>(-128)},                                                    // most negative
    {"Int8", {0x7F}, Bits<YInt8>(127)},                                                     // most positive
    {"UInt16LE", {0x34, 0x12}, 0x1234},                                                     // low byte first
    {"UInt16BE", {0x12, 0x34}, 0x1234},                                                     // high byte first
    {"UInt16BE", {0x34, 0x12}, 0x3412},                                                     // the other order
    {"Int16LE", {0xFE, 0xFF}, Bits<YInt16>(-2)},                                            // negative
    {"Int16BE", {0x80, 0x00}, Bits<YInt16>(INT16_MIN)},                                     // most negative
    {"UInt32LE", {0x78, 0x56, 0x34, 0x12}, 0x12345678},                                     // low byte first
    {"UInt32BE", {0x12, 0x34, 0x56, 0x78}, 0x12345678},                                     // high byte first
    {"UInt32LE", {0xFF, 0xFF, 0xFF, 0xFF}, UINT32_MAX},                                     // all ones
    {"Int32LE", {0x00, 0x00, 0x00, 0x80}, Bits<YInt32>(INT32_MIN)},                         // most negative
    {"Int32BE", {0xFF, 0xFF, 0xFF, 0xFE}, Bits<YInt32>(-2)},                                // negative
    {"UInt64LE", {0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01}, 0x0123456789ABCDEFull},  // low byte first
    {"UInt64BE", {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}, 0x0123456789ABCDEFull},  // high byte first
    {"Int64LE", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, Bits<YInt64>(-1)},        // minus one
    {"Int64BE", {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}, Bits(INT64_MIN + 1)},     // above the minimum
    {"SingleLE", {0x00, 0x00, 0xC0, 0x3F}, Bits<YSingle>(1.5f)},                            // 1.5
    {"SingleBE", {0x3F, 0xC0, 0x00, 0x00}, Bits<YSingle>(1.5f)},                            // 1.5
    {"SingleBE", {0x80, 0x00, 0x00, 0x00}, Bits<YSingle>(-0.0f)},                           // negative zero
    {"SingleBE", {0x7F, 0x80, 0x00, 0x01}, 0x7F800001},                                     // signalling NaN, payload 1
    {"SingleLE", {0x01, 0x00, 0xC0, 0xFF}, 0xFFC00001},                                     // negative quiet NaN
    {"DoubleLE", {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F}, Bits<YDouble>(1.5)},     // 1.5
    {"DoubleBE", {0x3F, 0xF8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, Bits<YDouble>(1.5)},     // 1.5
    {"DoubleBE", {0xFF, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, Bits(-kInfinity)},       // negative infinity
    {"DoubleBE", {0x7F, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}, 0x7FF0000000000001ull},  // signalling NaN, payload 1
    {"DoubleLE", {0xEF, 0xBE, 0xAD, 0xDE, 0x00, 0x00, 0xF8, 0x7F}, 0x7FF80000DEADBEEFull},  // quiet NaN with payload
};

TEST_F(ByteCursorTest, ReadsValuesInTheNamedByteOrder) {
  for (const ValueCase& c : kValueCases) {
    const ReadForm& form = FormNamed(c.form);
    SCOPED_TRACE(c.form);
    ASSERT_EQ(form.size, c.bytes.size());
    // One byte before the value so that it sits at an odd address.
    ASSERT_LE(c.bytes.size(), 8u);
    YUInt8 bytes[9] = {};
    std::memcpy(bytes + 1, c.bytes.data(), c.bytes.size());
    ByteCursor cursor(bytes, c.bytes.size() + 1);
    Y_ASSERT_OK(cursor.Skip(1));
    YUInt8 out[8];
    std::memset(out, kSentinel, sizeof(out));
    Y_ASSERT_OK(form.peek(cursor, out));
    EXPECT_EQ(c.expected, BitsIn(out, form.size)) << "peeked";
    EXPECT_EQ(1u, cursor.Position());
    std::memset(out, kSentinel, sizeof(out));
    Y_ASSERT_OK(form.read(cursor, out));
    EXPECT_EQ(c.expected, BitsIn(out, form.size)) << "read";
    EXPECT_TRUE(cursor.AtEnd());
  }
  ExpectNoLastError();
}

TEST_F(ByteCursorTest, ReadsOneValueAfterAnother) {
  const YUInt8 bytes[] = {0x7F, 0x00, 0x2A, 0x2A, 0x00, 0x00, 0x00, 0xFF, 0xFE};
  ByteCursor cursor(bytes, sizeof(bytes));
  YInt8 a = 0;
  YUInt16 b = 0;
  YUInt32 c = 0;
  YInt16 d = 0;
  Y_ASSERT_OK(cursor.ReadInt8(&a));
  Y_ASSERT_OK(cursor.ReadUInt16BE(&b));
  Y_ASSERT_OK(cursor.ReadUInt32LE(&c));
  EXPECT_EQ(7u, cursor.Position());
  EXPECT_EQ(2u, cursor.Remaining());
  Y_ASSERT_OK(cursor.ReadInt16BE(&d));
  EXPECT_EQ(127, a);
  EXPECT_EQ(0x002Au, b);
  EXPECT_EQ(0x2Au, c);
  EXPECT_EQ(-2, d);
  EXPECT_TRUE(cursor.AtEnd());
  EXPECT_EQ(0u, cursor.Remaining());
  ExpectNoLastError();
}

// ---- Blocks, views and slices -------------------------------------------------------

TEST_F(ByteCursorTest, ReadsBlocksUpToTheEnd) {
  const YUInt8 bytes[] = {1, 2, 3, 4, 5};
  ByteCursor cursor(bytes, sizeof(bytes));
  Y_ASSERT_OK(cursor.Skip(1));
  YUInt8 out[4] = {kSentinel, kSentinel, kSentinel, kSentinel};
  Y_ASSERT_OK(cursor.PeekBlock(out, 4));
  EXPECT_EQ(1u, cursor.Position());
  std::memset(out, kSentinel, sizeof(out));
  Y_ASSERT_OK(cursor.ReadBlock(out, 4));
  EXPECT_EQ(0, std::memcmp(out, bytes + 1, 4));
  EXPECT_TRUE(cursor.AtEnd());
  // No bytes at the end, with no destination.
  Y_EXPECT_OK(cursor.ReadBlock(nullptr, 0));
  Y_EXPECT_OK(cursor.PeekBlock(nullptr, 0));
  ExpectNoLastError();
}

TEST_F(ByteCursorTest, FailedBlockReadsChangeNothing) {
  const YUInt8 bytes[] = {1, 2, 3, 4, 5};
  // One past the end, and counts that wrap an unchecked position + count.
  for (YSizeType count : {YSizeType{5}, SIZE_MAX, SIZE_MAX - 1}) {
    SCOPED_TRACE(count);
    ByteCursor cursor(bytes, sizeof(bytes));
    Y_ASSERT_OK(cursor.Skip(1));
    YUInt8 out[8];
    std::memset(out, kSentinel, sizeof(out));
    // The destination is only 8 bytes: a read that ignored the check would
    // also overrun it, which AddressSanitizer reports.
    ExpectEndOfStream(cursor.PeekBlock(out, count));
    ExpectEndOfStream(cursor.ReadBlock(out, count));
    EXPECT_EQ(1u, cursor.Position());
    EXPECT_EQ(std::vector<YUInt8>(8, kSentinel), std::vector<YUInt8>(out, out + 8));
  }
}

TEST_F(ByteCursorTest, ViewPointsIntoTheMemory) {
  const YUInt8 bytes[] = {1, 2, 3, 4, 5};
  ByteCursor cursor(bytes, sizeof(bytes));
  Y_ASSERT_OK(cursor.Skip(2));
  const YUInt8* pView = nullptr;
  Y_ASSERT_OK(cursor.View(3, &pView));
  EXPECT_EQ(bytes + 2, pView);
  EXPECT_TRUE(cursor.AtEnd());
  Y_ASSERT_OK(cursor.View(0, &pView));
  EXPECT_EQ(bytes + 5, pView);
  ExpectNoLastError();
}

TEST_F(ByteCursorTest, FailedViewsChangeNothing) {
  const YUInt8 bytes[] = {1, 2, 3, 4, 5};
  for (YSizeType count : {YSizeType{4}, SIZE_MAX}) {
    SCOPED_TRACE(count);
    ByteCursor cursor(bytes, sizeof(bytes));
    Y_ASSERT_OK(cursor.Skip(2));
    const YUInt8 unchanged = 0;
    const YUInt8* pView = &unchanged;
    ExpectEndOfStream(cursor.View(count, &pView));
    EXPECT_EQ(&unchanged, pView);
    EXPECT_EQ(2u, cursor.Position());
  }
}

TEST_F(ByteCursorTest, SliceEndsAtItsOwnLength) {
  // A two-byte length, that many bytes of record, then a trailer.
  const YUInt8 bytes[] = {0x00, 0x03, 0xA1, 0xA2, 0xA3, 0xEE};
  ByteCursor cursor(bytes, sizeof(bytes));
  YUInt16 length = 0;
  Y_ASSERT_OK(cursor.ReadUInt16BE(&length));
  ByteCursor record;
  Y_ASSERT_OK(cursor.Slice(length, &record));
  EXPECT_EQ(5u, cursor.Position());
  EXPECT_EQ(3u, record.Size());
  EXPECT_EQ(0u, record.Position());
  YUInt16 first = 0;
  Y_ASSERT_OK(record.ReadUInt16LE(&first));
  EXPECT_EQ(0xA2A1u, first);
  // The trailer follows in memory, but not in the slice.
  YUInt16 beyond = 0;
  ExpectEndOfStream(record.ReadUInt16LE(&beyond));
  EXPECT_EQ(2u, record.Position());

  ByteCursor untouched(bytes, 1);
  ExpectEndOfStream(cursor.Slice(2, &untouched));
  EXPECT_EQ(5u, cursor.Position());
  EXPECT_EQ(1u, untouched.Size());
}

// ---- Seek and Skip ------------------------------------------------------------------

struct MoveCase {
  const char* name;
  bool seek;           // Seek(argument), else Skip(argument)
  YSizeType start;     // position before the move, in a buffer of 8 bytes
  YUInt64 argument;
  YResult expected;
  YSizeType position;  // position after the move
};

const MoveCase kMoveCases[] = {
    {"seek to the start", true, 5, 0, Y_OK, 0},                                  // back to 0
    {"seek inside", true, 0, 3, Y_OK, 3},                                        // forward
    {"seek to the end", true, 2, 8, Y_OK, 8},                                    // Size() is the end
    {"seek one past the end", true, 2, 9, Y_E_END_OF_STREAM, 2},                 // beyond
    {"seek past 32 bits", true, 2, (1ull << 32) + 1, Y_E_END_OF_STREAM, 2},      // not truncated
    {"seek to the largest", true, 2, UINT64_MAX, Y_E_END_OF_STREAM, 2},          // far beyond
    {"skip nothing at the end", false, 8, 0, Y_OK, 8},                           // no move
    {"skip to the end", false, 3, 5, Y_OK, 8},                                   // what remains
    {"skip one past the end", false, 3, 6, Y_E_END_OF_STREAM, 3},                // beyond
    {"skip past the end at the end", false, 8, 1, Y_E_END_OF_STREAM, 8},         // nothing remains
    {"skip a wrapping count", false, 3, UINT64_MAX - 2, Y_E_END_OF_STREAM, 3},   // start + count wraps to 0
    {"skip past 32 bits", false, 3, (1ull << 32) + 1, Y_E_END_OF_STREAM, 3},     // not truncated
};

TEST_F(ByteCursorTest, SeeksAndSkipsWithinTheBuffer) {
  const YUInt8 bytes[8] = {};
  for (const MoveCase& c : kMoveCases) {
    SCOPED_TRACE(c.name);
    ByteCursor cursor(bytes, sizeof(bytes));
    Y_ASSERT_OK(cursor.Seek(c.start));
    YResult result = c.seek ? cursor.Seek(c.argument) : cursor.Skip(c.argument);
    if (c.expected == Y_OK) {
      Y_EXPECT_OK(result);
      ExpectNoLastError();
    } else {
      ExpectEndOfStream(result);
    }
    EXPECT_EQ(c.position, cursor.Position());
    EXPECT_EQ(8u - c.position, cursor.Remaining());
  }
}

// ---- Available counts ---------------------------------------------------------------

struct AvailableCase {
  YUInt64 count;
  YUInt64 elementSize;
  YResult expected;  // with 12 bytes remaining
};

const AvailableCase kAvailableCases[] = {
    {12, 1, Y_OK},                                         // exactly what remains
    {3, 4, Y_OK},                                          // exactly, in elements
    {13, 1, Y_E_END_OF_STREAM},                            // one byte more
    {2, 7, Y_E_END_OF_STREAM},                             // two bytes more
    {0, UINT64_MAX, Y_OK},                                 // no elements
    {UINT64_MAX, 0, Y_OK},                                 // elements of no size
    {UINT64_MAX, 1, Y_E_END_OF_STREAM},                    // largest count, no overflow
    {(1ull << 32) + 1, (1ull << 32) - 1, Y_E_END_OF_STREAM},  // product UINT64_MAX, no overflow
    {1ull << 32, 1ull << 32, Y_E_OVERFLOW},                // 2^64
    {1ull << 61, 8, Y_E_OVERFLOW},                         // 2^64: would wrap to 0 and pass
    {(1ull << 63) + 1, 2, Y_E_OVERFLOW},                   // would wrap to 2 and pass
    {UINT64_MAX, UINT64_MAX, Y_E_OVERFLOW},                // largest of both
};

TEST_F(ByteCursorTest, ChecksThatCountsFitInWhatRemains) {
  const YUInt8 bytes[16] = {};
  for (const AvailableCase& c : kAvailableCases) {
    SCOPED_TRACE(::testing::Message() << c.count << " x " << c.elementSize);
    ByteCursor cursor(bytes, sizeof(bytes));
    Y_ASSERT_OK(cursor.Seek(4));
    YResult result = cursor.CheckAvailable(c.count, c.elementSize);
    if (c.expected == Y_OK) {
      Y_EXPECT_OK(result);
      ExpectNoLastError();
    } else if (c.expected == Y_E_OVERFLOW) {
      ExpectOverflow(result);
    } else {
      ExpectEndOfStream(result);
    }
    EXPECT_EQ(4u, cursor.Position());
  }
}

// ---- Size arithmetic ----------------------------------------------------------------

struct SizeCase {
  YUInt64 a;
  YUInt64 b;
  bool overflows;
  YUInt64 result;  // when it does not
};

const SizeCase kSumCases[] = {
    {UINT64_MAX, 1, true, 0},                         // UINT64_MAX + 1
    {1, UINT64_MAX, true, 0},                         // either order
    {1ull << 63, 1ull << 63, true, 0},                // 2^64
    {UINT64_MAX, UINT64_MAX, true, 0},                // largest of both
    {UINT64_MAX - 1, 1, false, UINT64_MAX},           // just at the limit
    {UINT64_MAX, 0, false, UINT64_MAX},               // nothing added
    {(1ull << 63) - 1, 1ull << 63, false, UINT64_MAX},  // halves to the limit
    {1ull << 32, 1ull << 32, false, 1ull << 33},      // past 32 bits
};

const SizeCase kProductCases[] = {
    {1ull << 32, 1ull << 32, true, 0},                          // 2^64
    {UINT64_MAX, 2, true, 0},                                   // twice the largest
    {2, 1ull << 63, true, 0},                                   // 2^64, small first
    {UINT64_MAX, UINT64_MAX, true, 0},                          // largest of both
    {(1ull << 32) + 1, 1ull << 32, true, 0},                    // just past the limit
    {(1ull << 32) + 1, (1ull << 32) - 1, false, UINT64_MAX},    // just at the limit
    {1ull << 32, (1ull << 32) - 1, false, UINT64_MAX - UINT32_MAX},  // just below it
    {UINT64_MAX, 1, false, UINT64_MAX},                         // largest once
    {0, UINT64_MAX, false, 0},                                  // zero first
    {UINT64_MAX, 0, false, 0},                                  // zero last
    {65536, 65536, false, 1ull << 32},                          // past 32 bits
};

TEST_F(SizeArithmeticTest, AddsOrReportsOverflow) {
  for (const SizeCase& c : kSumCases) {
    SCOPED_TRACE(::testing::Message() << c.a << " + " << c.b);
    YUInt64 result = 12345;
    if (c.overflows) {
      ExpectOverflow(ycore::SizeAdd(c.a, c.b, &result));
      EXPECT_EQ(12345u, result);
    } else {
      Y_EXPECT_OK(ycore::SizeAdd(c.a, c.b, &result));
      EXPECT_EQ(c.result, result);
      ExpectNoLastError();
    }
  }
}

TEST_F(SizeArithmeticTest, MultipliesOrReportsOverflow) {
  for (const SizeCase& c : kProductCases) {
    SCOPED_TRACE(::testing::Message() << c.a << " * " << c.b);
    YUInt64 result = 12345;
    if (c.overflows) {
      ExpectOverflow(ycore::SizeMultiply(c.a, c.b, &result));
      EXPECT_EQ(12345u, result);
    } else {
      Y_EXPECT_OK(ycore::SizeMultiply(c.a, c.b, &result));
      EXPECT_EQ(c.result, result);
      ExpectNoLastError();
    }
  }
}

struct ThreeFactorCase {
  YUInt64 a, b, c;
  bool overflows;
  YUInt64 result;
};

const ThreeFactorCase kThreeFactorCases[] = {
    {1ull << 21, 1ull << 21, 1ull << 21, false, 1ull << 63},    // 2^63 fits
    {1ull << 21, 1ull << 21, 1ull << 22, true, 0},              // 2^64
    {1ull << 22, 1ull << 22, 1ull << 22, true, 0},              // 2^66
    {1ull << 32, 1ull << 32, 1, true, 0},                       // the first product overflows
    {1, 1ull << 32, 1ull << 32, true, 0},                       // the second product overflows
    {1ull << 32, 1ull << 32, 0, false, 0},                      // a zero factor last
    {0, 1ull << 32, 1ull << 32, false, 0},                      // a zero factor first
    {1, 1, UINT64_MAX, false, UINT64_MAX},                      // the largest
    {100000, 100000, 4, false, 40000000000ull},                 // an image past 32 bits
};

TEST_F(SizeArithmeticTest, MultipliesThreeFactorsOrReportsOverflow) {
  for (const ThreeFactorCase& c : kThreeFactorCases) {
    SCOPED_TRACE(::testing::Message() << c.a << " * " << c.b << " * " << c.c);
    YUInt64 result = 12345;
    if (c.overflows) {
      ExpectOverflow(ycore::SizeMultiply(c.a, c.b, c.c, &result));
      EXPECT_EQ(12345u, result);
    } else {
      Y_EXPECT_OK(ycore::SizeMultiply(c.a, c.b, c.c, &result));
      EXPECT_EQ(c.result, result);
      ExpectNoLastError();
    }
  }
}

// ---- Fixed-offset loads and stores ----------------------------------------------------

TEST_F(ByteCursorTest, StoresAndLoadsAtOddAddressesInTheNamedByteOrder) {
  // One byte before each value so that it sits at an odd address; the bytes
  // around it must stay as they were.
  YUInt8 bytes[6];
  std::memset(bytes, kSentinel, sizeof(bytes));
  ycore::StoreUInt16LE(bytes + 1, 0xBEEF);
  const YUInt8 expected16[] = {kSentinel, 0xEF, 0xBE, kSentinel, kSentinel, kSentinel};
  EXPECT_EQ(0, std::memcmp(expected16, bytes, sizeof(bytes)));
  EXPECT_EQ(0xBEEFu, ycore::LoadUInt16LE(bytes + 1));

  std::memset(bytes, kSentinel, sizeof(bytes));
  ycore::StoreUInt32LE(bytes + 1, 0xDEADBEEFu);
  const YUInt8 expected32[] = {kSentinel, 0xEF, 0xBE, 0xAD, 0xDE, kSentinel};
  EXPECT_EQ(0, std::memcmp(expected32, bytes, sizeof(bytes)));
  EXPECT_EQ(0xDEADBEEFu, ycore::LoadUInt32LE(bytes + 1));

  std::memset(bytes, kSentinel, sizeof(bytes));
  ycore::StoreUInt16BE(bytes + 1, 0xBEEF);
  const YUInt8 expected16BE[] = {kSentinel, 0xBE, 0xEF, kSentinel, kSentinel, kSentinel};
  EXPECT_EQ(0, std::memcmp(expected16BE, bytes, sizeof(bytes)));

  std::memset(bytes, kSentinel, sizeof(bytes));
  ycore::StoreUInt32BE(bytes + 1, 0xDEADBEEFu);
  const YUInt8 expected32BE[] = {kSentinel, 0xDE, 0xAD, 0xBE, 0xEF, kSentinel};
  EXPECT_EQ(0, std::memcmp(expected32BE, bytes, sizeof(bytes)));
  EXPECT_EQ(0xDEADBEEFu, ycore::LoadUInt32BE(bytes + 1));
  ByteCursor bigEndian(bytes + 1, 4);
  YUInt32 bigValue = 0;
  Y_ASSERT_OK(bigEndian.ReadUInt32BE(&bigValue));
  EXPECT_EQ(0xDEADBEEFu, bigValue);

  std::memset(bytes, kSentinel, sizeof(bytes));
  ycore::StoreUInt32LE(bytes + 1, 0xDEADBEEFu);
  // What the store writes the cursor reads back.
  ByteCursor cursor(bytes + 1, 4);
  YUInt32 value = 0;
  Y_ASSERT_OK(cursor.ReadUInt32LE(&value));
  EXPECT_EQ(0xDEADBEEFu, value);
  ExpectNoLastError();
}

// The writer stores each value in the order named after the one before,
// counts what it wrote, zero-fills a span it hands out, and refuses a write
// that does not fit whole: nothing written, the count unchanged, -1 with the
// code's own message.  A NULL buffer takes nothing whatever its size says.
TEST_F(ByteCursorTest, TheWriterWritesInOrderUpToItsEndAndNoFurther) {
  YUInt8 bytes[12];
  std::memset(bytes, kSentinel, sizeof(bytes));
  ycore::ByteWriter writer(bytes, 11);
  Y_ASSERT_OK(writer.WriteUInt8(0x1FF));  // the low byte only
  Y_ASSERT_OK(writer.WriteUInt16LE(0xBEEF));
  Y_ASSERT_OK(writer.WriteUInt32LE(0xDEADBEEFu));
  const YUInt8 block[] = {0x11, 0x22};
  Y_ASSERT_OK(writer.WriteBlock(block, sizeof(block)));
  YUInt8* pSpan = nullptr;
  Y_ASSERT_OK(writer.WriteSpan(1, &pSpan));
  EXPECT_EQ(bytes + 9, pSpan);
  Y_ASSERT_OK(writer.WriteZeros(0));
  EXPECT_EQ(10u, writer.Written());
  const YUInt8 expected[] = {0xFF, 0xEF, 0xBE, 0xEF, 0xBE, 0xAD, 0xDE, 0x11, 0x22, 0x00, kSentinel, kSentinel};
  EXPECT_EQ(0, std::memcmp(expected, bytes, sizeof(bytes)));

  // One byte is left: every write of more fails and changes nothing.
  struct Case {
    const char* name;
    YResult (*write)(ycore::ByteWriter*);
  };
  const Case cases[] = {
      {"16-bit", [](ycore::ByteWriter* w) { return w->WriteUInt16LE(1); }},
      {"32-bit", [](ycore::ByteWriter* w) { return w->WriteUInt32LE(1); }},
      {"block", [](ycore::ByteWriter* w) { return w->WriteBlock("ab", 2); }},
      {"zeros", [](ycore::ByteWriter* w) { return w->WriteZeros(2); }},
      {"huge span", [](ycore::ByteWriter* w) {
         YUInt8* p = nullptr;
         return w->WriteSpan(SIZE_MAX, &p);
       }},
  };
  for (const Case& c : cases) {
    ycore::ErrorClearLast();
    EXPECT_EQ(Y_E_OPERATION_FAILED, c.write(&writer)) << c.name;
    ExpectLastError(Y_E_OPERATION_FAILED, u"Operation failed", nullptr);
    EXPECT_EQ(10u, writer.Written()) << c.name;
    EXPECT_EQ(0, std::memcmp(expected, bytes, sizeof(bytes))) << c.name;
  }
  ycore::ErrorClearLast();
  Y_ASSERT_OK(writer.WriteUInt8(7));  // the last byte still fits
  EXPECT_EQ(7, bytes[10]);
  EXPECT_EQ(kSentinel, bytes[11]);

  ycore::ByteWriter none(nullptr, 64);
  Y_EXPECT_OK(none.WriteZeros(0));
  EXPECT_EQ(Y_E_OPERATION_FAILED, none.WriteUInt8(0));
  ycore::ErrorClearLast();
}

}  // namespace
