// The cast kernels: the table against the castable pairs, argument checks,
// the walk (in place and after a refusal) and, per rule, boundary values of
// the sources and destinations.
#include "core/values/cast_private.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

namespace {

using ycore::CastRule;
using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// As an expected value it stands for NaN in general, since SameValue accepts whatever NaN comes
// back.
constexpr YDouble kNaN = std::numeric_limits<YDouble>::quiet_NaN();
constexpr YDouble kInf = std::numeric_limits<YDouble>::infinity();
constexpr YSingle kNaNf = std::numeric_limits<YSingle>::quiet_NaN();
constexpr YSingle kInff = std::numeric_limits<YSingle>::infinity();
// The tests use these limits as the last accepted values; the neighbours just outside are written
// as powers of two such as 2^63.
constexpr YInt64 kInt64Min = std::numeric_limits<YInt64>::min();
constexpr YInt64 kInt64Max = std::numeric_limits<YInt64>::max();
constexpr YUInt64 kUInt64Max = std::numeric_limits<YUInt64>::max();

// Kernels by rule in the table; the rows follow the castable pairs, with the
// three AChar rows into wider unsigned types zero-extending (Zero 24 + 3,
// Sign 19 - 3).
TEST(CastKernelTable, CountsPerRule) {
  std::map<CastRule, int> counts;
  const ycore::CastKernelEntry* pTable = ycore::CastKernelTable();
  // A rule met for the first time starts at 0, since operator[] creates the missing entry.
  for (int i = 0; i < ycore::kCastKernelCount; ++i) ++counts[pTable[i].rule];
  // The counts add up to 248 rows. Adding or removing a kernel, or moving it to another rule, has
  // to be reflected here.
  const std::map<CastRule, int> expected = {
      {CastRule::Range, 79},      {CastRule::Zero, 27},       {CastRule::Copy, 20},     {CastRule::FromRational, 20},
      {CastRule::Sign, 16},       {CastRule::ToFloat, 16},    {CastRule::ToRational, 16}, {CastRule::Trunc, 16},
      {CastRule::ToComplex, 12},  {CastRule::ToBool, 10},     {CastRule::FromBool, 10}, {CastRule::Rational, 2},
      {CastRule::CodePage, 2},    {CastRule::Widen, 1},       {CastRule::Narrow, 1},
  };
  EXPECT_EQ(expected, counts);
  // The map holds rules that occur in the table, so this fails for a rule that was declared but
  // has no row.
  EXPECT_EQ(ycore::kCastRuleCount, static_cast<int>(counts.size()));
}

TEST(CastKernelTable, LookupFindsEveryRowAndNothingElse) {
  const ycore::CastKernelEntry* pTable = ycore::CastKernelTable();
  int found = 0;
  // The loops try each pair of codes from ytcNone to ytcBuffer, including those with equal codes.
  for (int s = ytcNone; s <= ytcBuffer; ++s) {
    for (int d = ytcNone; d <= ytcBuffer; ++d) {
      ycore::CastKernelProc kernel = ycore::CastKernelFind(static_cast<YTypeCode>(s), static_cast<YTypeCode>(d));
      if (kernel == nullptr) continue;
      ++found;
      // A pair of equal codes has no kernel; where such a cast is allowed, the dispatch copies the
      // bytes.
      EXPECT_NE(s, d);
      EXPECT_NE(ytcComplex, s) << "no kernel reads Complex";
      bool inTable = false;
      // The pointer is compared as well as the pair, so a lookup that lands on a neighbouring row
      // is caught.
      for (int i = 0; i < ycore::kCastKernelCount; ++i) {
        if (pTable[i].srcCode == s && pTable[i].dstCode == d) inTable = pTable[i].kernel == kernel;
      }
      EXPECT_TRUE(inTable) << s << " -> " << d;
    }
  }
  // Together with the check in the loop this rules out unreachable and duplicate rows: a pair is
  // counted once however many rows name it, so a duplicate would leave found below the table's
  // count.
  EXPECT_EQ(ycore::kCastKernelCount, found);
  // Codes outside the enum's range give NULL on either side.
  EXPECT_EQ(nullptr, ycore::CastKernelFind(static_cast<YTypeCode>(-1), ytcInt32));
  EXPECT_EQ(nullptr, ycore::CastKernelFind(ytcInt32, static_cast<YTypeCode>(99)));
  EXPECT_EQ(ycore::YCastUInt8RowToInt8, ycore::CastKernelFind(ytcByte, ytcSByte));
  // The missing row behind the dispatch's refusal to cast a Result to UInt32.
  EXPECT_EQ(nullptr, ycore::CastKernelFind(ytcResult, ytcUInt32));
}

TEST(CastKernelArguments, NullRows) {
  // Drops an error left by earlier code, so the check after the next call speaks for that call
  // alone.
  ycore::ErrorClearLast();
  // An empty row needs no pointers, so NULL is accepted for both.
  Y_EXPECT_OK(ycore::YCastSSizeTypeRowToInt32(nullptr, nullptr, 0));
  ExpectNoLastError();
  // With both rows NULL the source is reported, which fixes the order of the two checks.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, ycore::YCastSSizeTypeRowToInt32(nullptr, nullptr, 3));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pSrcRow is NULL", u"pSrcRow");
  YSSizeType source[3] = {1, 2, 3};
  EXPECT_EQ(Y_E_ARGUMENT_NULL, ycore::YCastSSizeTypeRowToInt32(nullptr, source, 3));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pDstRow is NULL", u"pDstRow");
}

TEST(CastKernelWalk, RefusalKeepsEarlierElements) {
  // 200 exceeds the 127 of Int8. The walk stops there, so 3 and 4 stay unconverted although they
  // would fit.
  const YUInt8 source[4] = {1, 200, 3, 4};
  YInt8 destination[4] = {9, 9, 9, 9};
  EXPECT_EQ(Y_E_OVERFLOW, ycore::YCastUInt8RowToInt8(destination, source, 4));
  ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  EXPECT_EQ((std::vector<YInt8>{1, 9, 9, 9}), std::vector<YInt8>(destination, destination + 4));
}

TEST(CastKernelWalk, WideningInPlaceWalksFromTheEnd) {
  // Six bytes hold the widened row; the three source bytes lie at its front. The alignment lets
  // the same storage be used as a row of YUInt16.
  alignas(8) YUInt8 row[6] = {};
  const YInt8 values[3] = {1, -1, 2};
  std::memcpy(row, values, 3);
  // Element i moves from byte i to bytes 2i and 2i+1. Starting at the front, element 0 would
  // overwrite source byte 1 before it was read. From the end, 2 goes to bytes 4 and 5, then -1 is
  // refused.
  EXPECT_EQ(Y_E_OVERFLOW, ycore::YCastInt8RowToUInt16(row, row, 3));
  ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  YUInt16 last = 0;
  std::memcpy(&last, row + 4, 2);
  EXPECT_EQ(2, last);  // element 2 converted
  // Bytes 0 and 1 still hold the sources 1 and -1, so after a refusal in place the row is a mix of
  // old and new elements.
  EXPECT_EQ(1, row[0]);  // element 0 untouched
  EXPECT_EQ(0xFF, row[1]);

  const YInt8 good[3] = {1, 5, 2};
  // Restores just the three source bytes; what the failed run left in the others is overwritten by
  // the conversion.
  std::memcpy(row, good, 3);
  Y_EXPECT_OK(ycore::YCastInt8RowToUInt16(row, row, 3));
  YUInt16 widened[3];
  std::memcpy(widened, row, 6);
  EXPECT_EQ((std::vector<YUInt16>{1, 5, 2}), std::vector<YUInt16>(widened, widened + 3));
}

TEST(CastKernelWalk, NarrowingInPlace) {
  YInt64 row[3] = {-5, 7, 100};
  // Here the walk has to start at the front: element i moves from byte 8i to byte i. Starting at
  // the end, writing element 2 to byte 2 would damage the still unread element 0.
  Y_EXPECT_OK(ycore::YCastInt64RowToInt8(row, row, 3));
  YInt8 narrowed[3];
  std::memcpy(narrowed, row, 3);
  EXPECT_EQ((std::vector<YInt8>{-5, 7, 100}), std::vector<YInt8>(narrowed, narrowed + 3));
}

// ---- One element per case ---------------------------------------------------------------

template <typename D>
bool SameValue(const D& expected, const D& actual) {
  if constexpr (std::is_floating_point_v<D>) {
    // A NaN matches by kind, not by its bits, as its payload is not part of what is expected.
    if (std::isnan(expected)) return std::isnan(actual);
  }
  // Comparing bytes keeps -0.0 and 0.0 apart, which the floating-point cases rely on. Complex and
  // rational values are compared this way too.
  return std::memcmp(&expected, &actual, sizeof(D)) == 0;
}

// The kernels take rows without a type, so the compiler cannot check S and D against the kernel
// named in a call. They must be its real element types, or wrong sizes are read and written.
template <typename S, typename D>
struct Case {
  S in;
  YResult result;  // Y_OK or the failure
  // Ignored when result is a failure; those rows carry 0 or {} as filler.
  D out;           // the value written on success
};

// Runs each case through kernel: a success writes out, a failure writes
// nothing and records -8 with the code alone.
template <typename S, typename D>
void RunCases(const char* name, ycore::CastKernelProc kernel, const std::vector<Case<S, D>>& cases) {
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(std::string(name) + " case " + std::to_string(i));
    const Case<S, D>& c = cases[i];
    D destination;
    // The pattern makes a write visible: after a failure the destination must still match the
    // snapshot taken next.
    std::memset(&destination, 0xAB, sizeof destination);
    D untouched = destination;
    // Without this, an error from an earlier case could be mistaken for one from the case at hand.
    ycore::ErrorClearLast();
    EXPECT_EQ(c.result, kernel(&destination, &c.in, 1));
    if (c.result == Y_OK) {
      EXPECT_TRUE(SameValue(c.out, destination));
      ExpectNoLastError();
    } else {
      EXPECT_EQ(0, std::memcmp(&untouched, &destination, sizeof destination));
      // The NULL message and parameter name state that an overflow carries neither.
      if (c.result == Y_E_OVERFLOW) ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
    }
  }
}

constexpr YResult kOk = Y_OK;
constexpr YResult kOver = Y_E_OVERFLOW;

// Equal widths and no test: the bits move over unchanged. The byte 0xC8 is 200 as UInt8 and -56 as
// Int8, and both become the same AChar.
TEST(CastKernelRules, Copy) {
  RunCases<YAChar, YUInt8>("AChar->UInt8", ycore::YCastACharRowToUInt8, {{'\xFF', kOk, 255}, {'A', kOk, 65}});
  RunCases<YUInt8, YAChar>("UInt8->AChar", ycore::YCastUInt8RowToAChar, {{200, kOk, '\xC8'}});
  RunCases<YInt8, YAChar>("Int8->AChar", ycore::YCastInt8RowToAChar, {{-56, kOk, '\xC8'}});
  RunCases<YUInt64, YSizeType>("UInt64->SizeType", ycore::YCastUInt64RowToSizeType, {{kUInt64Max, kOk, kUInt64Max}});
  // A pointer with 64 set bits reads as -1, so no range test applies to this pair.
  RunCases<YPointer, YInt64>("Pointer->Int64", ycore::YCastPointerRowToInt64,
                        {{reinterpret_cast<YPointer>(~YUInt64{0}), kOk, -1}});
  RunCases<YInt32, YResult>("Int32->Result", ycore::YCastInt32RowToResult, {{-2147483647 - 1, kOk, -2147483647 - 1}});
  RunCases<YWChar, YUInt16>("WChar->UInt16", ycore::YCastWCharRowToUInt16, {{0xFFFF, kOk, 0xFFFF}});
}

TEST(CastKernelRules, ZeroExtension) {
  // Here the top bit is part of the number, so 255 stays 255 and does not turn into -1.
  RunCases<YUInt8, YInt16>("UInt8->Int16", ycore::YCastUInt8RowToInt16, {{255, kOk, 255}, {0, kOk, 0}});
  RunCases<YUInt32, YInt64>("UInt32->Int64", ycore::YCastUInt32RowToInt64, {{4294967295u, kOk, 4294967295}});
  RunCases<YWChar, YInt32>("WChar->Int32", ycore::YCastWCharRowToInt32, {{0xFFFF, kOk, 65535}});
  // The upper half of the pointer becomes zero; compare the Int32 source in the next test, which
  // fills it with the sign.
  RunCases<YUInt32, YPointer>("UInt32->Pointer", ycore::YCastUInt32RowToPointer,
                         {{4294967295u, kOk, reinterpret_cast<YPointer>(YUInt64{4294967295u})}});
  // AChar keeps the byte's value in the wider unsigned types.
  RunCases<YAChar, YUInt16>("AChar->UInt16", ycore::YCastACharRowToUInt16, {{'\xFF', kOk, 255}, {'\x7F', kOk, 127}});
  RunCases<YAChar, YUInt32>("AChar->UInt32", ycore::YCastACharRowToUInt32, {{'\xC8', kOk, 200}});
  RunCases<YAChar, YUInt64>("AChar->UInt64", ycore::YCastACharRowToUInt64, {{'\xFF', kOk, 255}});
}

TEST(CastKernelRules, SignExtension) {
  RunCases<YInt8, YInt16>("Int8->Int16", ycore::YCastInt8RowToInt16, {{-128, kOk, -128}, {127, kOk, 127}});
  RunCases<YInt32, YInt64>("Int32->Int64", ycore::YCastInt32RowToInt64, {{-1, kOk, -1}});
  // The same byte 0xFF gives 255 in the wider unsigned types but -1 here: for AChar the
  // destination's signedness picks the extension.
  RunCases<YAChar, YInt32>("AChar->Int32", ycore::YCastACharRowToInt32, {{'\xFF', kOk, -1}, {'A', kOk, 65}});
  // 0xC8 is 200, and 200 - 256 gives -56.
  RunCases<YAChar, YInt16>("AChar->Int16", ycore::YCastACharRowToInt16, {{'\xC8', kOk, -56}});
  // -1 is sign-extended to 64 bits before it becomes a pointer, hence the set upper half.
  RunCases<YInt32, YPointer>("Int32->Pointer", ycore::YCastInt32RowToPointer,
                        {{-1, kOk, reinterpret_cast<YPointer>(~YUInt64{0})}});
  RunCases<YResult, YInt64>("Result->Int64", ycore::YCastResultRowToInt64, {{-8, kOk, -8}});
  RunCases<YInt16, YResult>("Int16->Result", ycore::YCastInt16RowToResult, {{-32768, kOk, -32768}});
}

TEST(CastKernelRules, RangeTest) {
  // The rows sit on both sides of the limit: 127 is the last value accepted and 128 the first
  // refused.
  RunCases<YUInt8, YInt8>("UInt8->Int8", ycore::YCastUInt8RowToInt8, {{127, kOk, 127}, {128, kOver, 0}, {200, kOver, 0}});
  RunCases<YInt8, YUInt8>("Int8->UInt8", ycore::YCastInt8RowToUInt8, {{-1, kOver, 0}, {0, kOk, 0}, {127, kOk, 127}});
  RunCases<YUInt16, YInt16>("UInt16->Int16", ycore::YCastUInt16RowToInt16,
                       {{32767, kOk, 32767}, {32768, kOver, 0}, {40000, kOver, 0}});
  RunCases<YWChar, YInt16>("WChar->Int16", ycore::YCastWCharRowToInt16, {{32767, kOk, 32767}, {40000, kOver, 0}});
  // Both limits need a test for a wider signed source, so the rows take the last value inside and
  // the first outside at either end.
  RunCases<YSSizeType, YInt8>("SSizeType->Int8", ycore::YCastSSizeTypeRowToInt8,
                         {{-5, kOk, -5}, {-128, kOk, -128}, {-129, kOver, 0}, {127, kOk, 127}, {128, kOver, 0}});
  RunCases<YSSizeType, YInt16>("SSizeType->Int16", ycore::YCastSSizeTypeRowToInt16,
                          {{-32768, kOk, -32768}, {-32769, kOver, 0}, {32767, kOk, 32767}, {32768, kOver, 0}});
  RunCases<YSSizeType, YInt32>("SSizeType->Int32", ycore::YCastSSizeTypeRowToInt32,
                          {{-2147483648LL, kOk, -2147483647 - 1},
                           {-2147483649LL, kOver, 0},
                           {2147483647, kOk, 2147483647},
                           {2147483648LL, kOver, 0}});
  RunCases<YUInt32, YInt32>("UInt32->Int32", ycore::YCastUInt32RowToInt32,
                       {{2147483647u, kOk, 2147483647}, {2147483648u, kOver, 0}, {4294967295u, kOver, 0}});
  // Only the sign can fail here, because the largest Int64 fits UInt64.
  RunCases<YInt64, YUInt64>("Int64->UInt64", ycore::YCastInt64RowToUInt64,
                       {{-1, kOver, 0}, {kInt64Max, kOk, static_cast<YUInt64>(kInt64Max)}});
  // The reverse case: an unsigned source has just the upper limit, and 2^63 is the first value
  // past it.
  RunCases<YUInt64, YInt64>("UInt64->Int64", ycore::YCastUInt64RowToInt64,
                       {{static_cast<YUInt64>(kInt64Max), kOk, kInt64Max}, {YUInt64{1} << 63, kOver, 0}});
  // The lowest Int64 has its lower 32 bits clear, so a kernel that merely cut the value would
  // deliver 0 instead of failing.
  RunCases<YInt64, YUInt32>("Int64->UInt32", ycore::YCastInt64RowToUInt32,
                       {{4294967295LL, kOk, 4294967295u}, {4294967296LL, kOver, 0}, {kInt64Min, kOver, 0}});
  // The pointer reads as unsigned towards UInt32 and as signed towards Int32.
  YPointer allOnes = reinterpret_cast<YPointer>(~YUInt64{0});
  // As a signed number, 64 set bits are -1 and fit, while 0x80000000 is 2147483648 and does not.
  RunCases<YPointer, YInt32>("Pointer->Int32", ycore::YCastPointerRowToInt32,
                        {{allOnes, kOk, -1}, {reinterpret_cast<YPointer>(YUInt64{0x80000000u}), kOver, 0}});
  // Read as unsigned, the same 64 set bits are far too large, whereas 0xFFFFFFFF is the exact
  // upper limit.
  RunCases<YPointer, YUInt32>("Pointer->UInt32", ycore::YCastPointerRowToUInt32,
                         {{allOnes, kOver, 0}, {reinterpret_cast<YPointer>(YUInt64{0xFFFFFFFFu}), kOk, 0xFFFFFFFFu}});
  // AChar as a destination takes the source's signedness.
  RunCases<YUInt16, YAChar>("UInt16->AChar", ycore::YCastUInt16RowToAChar, {{200, kOk, '\xC8'}, {256, kOver, 0}});
  // From a signed source the range is -128..127, so the 200 that passes from UInt16 fails here,
  // and -56 gives the byte 0xC8.
  RunCases<YInt16, YAChar>("Int16->AChar", ycore::YCastInt16RowToAChar,
                      {{200, kOver, 0}, {-56, kOk, '\xC8'}, {-128, kOk, '\x80'}, {-129, kOver, 0}});
  RunCases<YUInt64, YAChar>("UInt64->AChar", ycore::YCastUInt64RowToAChar, {{255, kOk, '\xFF'}});
  // Both size types require 0..2^63-1 of each other.
  RunCases<YSizeType, YSSizeType>("SizeType->SSizeType", ycore::YCastSizeTypeRowToSSizeType,
                             {{static_cast<YSizeType>(kInt64Max), kOk, kInt64Max}, {YSizeType{1} << 63, kOver, 0}});
  RunCases<YSSizeType, YSizeType>("SSizeType->SizeType", ycore::YCastSSizeTypeRowToSizeType,
                             {{kInt64Max, kOk, static_cast<YSizeType>(kInt64Max)}, {-1, kOver, 0}});
  // Result has the limits of a 32-bit signed number, tested at -2^31 and 2^31.
  RunCases<YInt64, YResult>("Int64->Result", ycore::YCastInt64RowToResult,
                       {{-2147483648LL, kOk, -2147483647 - 1}, {2147483648LL, kOver, 0}});
  RunCases<YResult, YInt8>("Result->Int8", ycore::YCastResultRowToInt8, {{-8, kOk, -8}, {-129, kOver, 0}});
}

TEST(CastKernelRules, IntegerToFloat) {
  // Singles above 2^24 lie 2 apart, so both odd inputs are ties and go to the even significand:
  // 16777217 down to 16777216, 16777219 up to 16777220. Lost precision is not a failure.
  RunCases<YInt32, YSingle>("Int32->Single", ycore::YCastInt32RowToSingle,
                       {{16777217, kOk, 16777216.0f}, {16777219, kOk, 16777220.0f}, {-1, kOk, -1.0f}});
  // The largest UInt64 rounds up to 2^64, and 2^63 must not come out negative, as it would from a
  // signed conversion.
  RunCases<YUInt64, YDouble>("UInt64->Double", ycore::YCastUInt64RowToDouble,
                        {{kUInt64Max, kOk, 1.8446744073709552e19}, {YUInt64{1} << 63, kOk, 9223372036854775808.0}});
  // 2^53 + 1 is the first integer a double cannot hold; the tie goes to the even neighbour 2^53.
  RunCases<YInt64, YDouble>("Int64->Double", ycore::YCastInt64RowToDouble,
                       {{kInt64Min, kOk, -9223372036854775808.0}, {(YInt64{1} << 53) + 1, kOk, 9007199254740992.0}});
  RunCases<YUInt32, YDouble>("UInt32->Double", ycore::YCastUInt32RowToDouble, {{4294967295u, kOk, 4294967295.0}});
  // Rounded once: 2^63 + 2^39 + 1 lies just above the midpoint of two singles.
  RunCases<YUInt64, YSingle>("UInt64->Single", ycore::YCastUInt64RowToSingle,
                        {{(YUInt64{1} << 63) + (YUInt64{1} << 39) + 1, kOk, 9223373136366403584.0f}});
}

TEST(CastKernelRules, FloatWidenAndNarrow) {
  // Widening is exact, so 0.1f shows the digits of the single, not those of 0.1. Infinity and the
  // sign of zero pass through.
  RunCases<YSingle, YDouble>("Single->Double", ycore::YCastSingleRowToDouble,
                        {{-0.0f, kOk, -0.0}, {kInff, kOk, kInf}, {kNaNf, kOk, kNaN}, {0.1f, kOk, 0.10000000149011612},
                         {1e-45f, kOk, 1.401298464324817e-45}});
  // Results too large for a single fail, and so does an infinite source, while NaN passes. Values
  // too small are no failure: 1e-50 becomes 0. The decision falls after rounding, so a value
  // slightly above the largest single still succeeds if it rounds down to it.
  RunCases<YDouble, YSingle>("Double->Single", ycore::YCastDoubleRowToSingle,
                        {{1e39, kOver, 0},
                         {kInf, kOver, 0},
                         {-kInf, kOver, 0},
                         {1e-50, kOk, 0.0f},
                         {kNaN, kOk, kNaNf},
                         {-0.0, kOk, -0.0f},
                         {3.4028235677973362e38, kOk, 3.4028234663852886e38f},  // just below the midpoint
                         {3.4028235677973366e38, kOver, 0},                      // 2^128 - 2^103: rounds to 2^128
                         {-3.4028235677973366e38, kOver, 0},
                         {1e-40, kOk, 1e-40f},                                   // subnormal
                         {0.1, kOk, 0.1f}});
}

TEST(CastKernelRules, Truncation) {
  // The limits apply to the value before its fraction is dropped: 127.5 is refused although
  // cutting it would give 127, and likewise -128.5. Inside the range the cut goes towards zero, so
  // -1.9 becomes -1.
  RunCases<YSingle, YInt8>("Single->Int8", ycore::YCastSingleRowToInt8,
                      {{127.0f, kOk, 127},
                       {127.5f, kOver, 0},
                       {-128.0f, kOk, -128},
                       {-128.5f, kOver, 0},
                       {-0.5f, kOk, 0},
                       {-1.9f, kOk, -1},
                       {kNaNf, kOver, 0},
                       {kInff, kOver, 0},
                       {-kInff, kOver, 0},
                       {1e-45f, kOk, 0}});
  // -0.5 is below zero and refused even though it would cut to 0; -0.0 equals zero and passes.
  RunCases<YSingle, YUInt8>("Single->UInt8", ycore::YCastSingleRowToUInt8,
                       {{-0.5f, kOver, 0}, {-0.0f, kOk, 0}, {255.0f, kOk, 255}, {255.5f, kOver, 0},
                        {255.9f, kOver, 0}, {kNaNf, kOver, 0}});
  // 2147483520 is 2^31 - 128, the largest single below 2^31. The largest Int32 itself has no
  // single: it would round to 2^31, which must be refused.
  RunCases<YSingle, YInt32>("Single->Int32", ycore::YCastSingleRowToInt32,
                       {{2147483648.0f, kOver, 0}, {2147483520.0f, kOk, 2147483520}, {-2147483648.0f, kOk, -2147483647 - 1},
                        {kNaNf, kOver, 0}});
  RunCases<YSingle, YUInt32>("Single->UInt32", ycore::YCastSingleRowToUInt32,
                        {{4294967296.0f, kOver, 0}, {4294967040.0f, kOk, 4294967040u}});
  // A double can hold the largest Int32 and fractions above it, so 2147483647.5 is already
  // outside. A test against 2^31 alone would let it through.
  RunCases<YDouble, YInt32>("Double->Int32", ycore::YCastDoubleRowToInt32,
                       {{2147483647.0, kOk, 2147483647}, {2147483647.5, kOver, 0}, {-2147483648.9, kOver, 0},
                        {-2147483648.0, kOk, -2147483647 - 1}, {kNaN, kOver, 0}});
  // 2^63 - 1 has no double and rounds to 2^63, so accepting values up to the converted maximum
  // would admit 2^63. The last good value is 2^63 - 1024.
  RunCases<YDouble, YInt64>("Double->Int64", ycore::YCastDoubleRowToInt64,
                       {{9223372036854775808.0, kOver, 0},
                        {9223372036854774784.0, kOk, 9223372036854774784},
                        {-9223372036854775808.0, kOk, kInt64Min},
                        {-kInf, kOver, 0},
                        {kNaN, kOver, 0}});
  // 2^63 must pass, which a detour through Int64 could not deliver; the last double below 2^64 is
  // 2^64 - 2048.
  RunCases<YDouble, YUInt64>("Double->UInt64", ycore::YCastDoubleRowToUInt64,
                        {{18446744073709551616.0, kOver, 0},
                         {18446744073709549568.0, kOk, 18446744073709549568u},
                         {9223372036854775808.0, kOk, YUInt64{1} << 63},
                         {kNaN, kOver, 0},
                         {kInf, kOver, 0}});
  // The smallest positive double is inside the range and cuts to 0, while 65535.999 is above the
  // limit.
  RunCases<YDouble, YUInt16>("Double->UInt16", ycore::YCastDoubleRowToUInt16,
                        {{65535.999, kOver, 0}, {65535.0, kOk, 65535}, {4.9e-324, kOk, 0}});
}

TEST(CastKernelRules, Boolean) {
  // The result is 0 or 1, not a copy of the source: -7 becomes 1.
  RunCases<YInt32, YBoolean>("Int32->Boolean", ycore::YCastInt32RowToBoolean, {{0, kOk, 0}, {-7, kOk, 1}});
  // The lower 32 bits of 2^40 are zero, so cutting the value before testing it would give false.
  RunCases<YUInt64, YBoolean>("UInt64->Boolean", ycore::YCastUInt64RowToBoolean, {{YUInt64{1} << 40, kOk, 1}});
  // Both zeros are false. NaN is unequal to zero and therefore true, as is the smallest subnormal.
  RunCases<YSingle, YBoolean>("Single->Boolean", ycore::YCastSingleRowToBoolean,
                         {{-0.0f, kOk, 0}, {0.0f, kOk, 0}, {kNaNf, kOk, 1}, {-kInff, kOk, 1}, {1e-45f, kOk, 1}});
  RunCases<YDouble, YBoolean>("Double->Boolean", ycore::YCastDoubleRowToBoolean, {{-0.0, kOk, 0}, {kNaN, kOk, 1}});
  // A stored YBoolean can be something other than 0 or 1, so it is reduced first: 5 and -1 both
  // give 1.
  RunCases<YBoolean, YUInt8>("Boolean->UInt8", ycore::YCastBooleanRowToUInt8, {{5, kOk, 1}, {0, kOk, 0}, {-1, kOk, 1}});
  RunCases<YBoolean, YDouble>("Boolean->Double", ycore::YCastBooleanRowToDouble, {{5, kOk, 1.0}, {0, kOk, 0.0}});
  // The lowest Int32 is also just true and gives 1.0, not its own magnitude.
  RunCases<YBoolean, YSingle>("Boolean->Single", ycore::YCastBooleanRowToSingle, {{-2147483647 - 1, kOk, 1.0f}});
  RunCases<YBoolean, YInt64>("Boolean->Int64", ycore::YCastBooleanRowToInt64, {{2, kOk, 1}});
}

TEST(CastKernelRules, ToRational) {
  // The value becomes the numerator over 1. Numerators have 32 bits, so 4294967295 is the last
  // that fits and 2^32 overflows.
  RunCases<YUInt64, YURational>("UInt64->URational", ycore::YCastUInt64RowToURational,
                           {{4294967295u, kOk, {4294967295u, 1}}, {4294967296u, kOver, {}}});
  RunCases<YInt64, YURational>("Int64->URational", ycore::YCastInt64RowToURational, {{-1, kOver, {}}, {0, kOk, {0, 1}}});
  // The signed numerator takes -2^31 up to 2^31 - 1; the rows fall one step outside at both ends.
  RunCases<YInt64, YRational>("Int64->Rational", ycore::YCastInt64RowToRational,
                         {{-2147483648LL, kOk, {-2147483647 - 1, 1}}, {-2147483649LL, kOver, {}},
                          {2147483648LL, kOver, {}}});
  // UInt32 above 2^31 - 1 does not fit the signed numerator.
  RunCases<YUInt32, YRational>("UInt32->Rational", ycore::YCastUInt32RowToRational,
                          {{2147483647u, kOk, {2147483647, 1}}, {2147483648u, kOver, {}}, {4294967295u, kOver, {}}});
  RunCases<YInt8, YURational>("Int8->URational", ycore::YCastInt8RowToURational, {{-1, kOver, {}}, {127, kOk, {127, 1}}});
}

TEST(CastKernelRules, BetweenRationals) {
  // Numerator and denominator are tested separately: -1/-2 is refused although its value is
  // positive. A zero denominator is carried over as it is.
  RunCases<YRational, YURational>("Rational->URational", ycore::YCastRationalRowToURational,
                             {{{-1, -2}, kOver, {}}, {{1, -2}, kOver, {}}, {{1, 0}, kOk, {1, 0}},
                              {{2147483647, 3}, kOk, {2147483647u, 3}}});
  // Either part can overflow, shown with 2^31 in each place. The fraction is not reduced: 6/4
  // stays 6/4.
  RunCases<YURational, YRational>("URational->Rational", ycore::YCastURationalRowToRational,
                             {{{2147483648u, 1}, kOver, {}}, {{1, 2147483648u}, kOver, {}}, {{6, 4}, kOk, {6, 4}},
                              {{0, 0}, kOk, {0, 0}}});
}

TEST(CastKernelRules, FromRational) {
  // An integer has no place for infinity or NaN, so 3/0 and 0/0 both overflow. 7/2 is 3.5 and cuts
  // to 3.
  RunCases<YURational, YInt32>("URational->Int32", ycore::YCastURationalRowToInt32,
                          {{{3, 0}, kOver, 0}, {{0, 0}, kOver, 0}, {{7, 2}, kOk, 3},
                           {{4294967295u, 1}, kOver, 0}});
  // 3/0 is infinite and refused, as in the Double to Single cast, while 0/0 passes as NaN.
  RunCases<YURational, YSingle>("URational->Single", ycore::YCastURationalRowToSingle,
                           {{{3, 0}, kOver, 0}, {{0, 0}, kOk, kNaNf}, {{1, 3}, kOk, 0.333333343f}});
  // Double takes the infinity that Single refuses, and 4294967295/2 keeps its half.
  RunCases<YURational, YDouble>("URational->Double", ycore::YCastURationalRowToDouble,
                           {{{3, 0}, kOk, kInf}, {{0, 0}, kOk, kNaN}, {{4294967295u, 2}, kOk, 2147483647.5}});
  // The cut goes towards zero, so -3.5 becomes -3 and not -4.
  RunCases<YRational, YInt32>("Rational->Int32", ycore::YCastRationalRowToInt32, {{{-7, 2}, kOk, -3}, {{-1, 0}, kOver, 0}});
  // The range applies to the quotient before cutting, as for floating-point sources: -1/2 and
  // 511/2 = 255.5 fail, 510/2 = 255 fits.
  RunCases<YRational, YUInt8>("Rational->UInt8", ycore::YCastRationalRowToUInt8,
                         {{{-7, 2}, kOver, 0}, {{-1, 2}, kOver, 0}, {{510, 2}, kOk, 255}, {{511, 2}, kOver, 0}});
  // The sign may sit in the denominator: 1/-4 is -0.25.
  RunCases<YRational, YDouble>("Rational->Double", ycore::YCastRationalRowToDouble,
                          {{{-1, 0}, kOk, -kInf}, {{1, -4}, kOk, -0.25}});
  RunCases<YRational, YSingle>("Rational->Single", ycore::YCastRationalRowToSingle, {{{-1, 0}, kOver, 0}, {{-1, 4}, kOk, -0.25f}});
}

TEST(CastKernelRules, ToComplex) {
  RunCases<YUInt64, YComplex>("UInt64->Complex", ycore::YCastUInt64RowToComplex, {{kUInt64Max, kOk, {1.8446744073709552e19, 0.0}}});
  RunCases<YInt8, YComplex>("Int8->Complex", ycore::YCastInt8RowToComplex, {{-128, kOk, {-128.0, 0.0}}});
  // The real part goes through the widening of a single to a double, so it keeps that single's
  // digits and the sign of zero.
  RunCases<YSingle, YComplex>("Single->Complex", ycore::YCastSingleRowToComplex,
                         {{0.1f, kOk, {0.10000000149011612, 0.0}}, {-0.0f, kOk, {-0.0, 0.0}}});
  RunCases<YDouble, YComplex>("Double->Complex", ycore::YCastDoubleRowToComplex, {{-kInf, kOk, {-kInf, 0.0}}});
  RunCases<YRational, YComplex>("Rational->Complex", ycore::YCastRationalRowToComplex, {{{-1, 4}, kOk, {-0.25, 0.0}}});
  // A zero denominator is no failure here, because the real part is a double and can hold the
  // infinity.
  RunCases<YURational, YComplex>("URational->Complex", ycore::YCastURationalRowToComplex, {{{1, 0}, kOk, {kInf, 0.0}}});
  // The imaginary part is +0.0, sign bit clear.
  YComplex out{};
  YInt32 value = -3;
  Y_EXPECT_OK(ycore::YCastInt32RowToComplex(&out, &value, 1));
  EXPECT_FALSE(std::signbit(out.Imaginary));
}

TEST(CastKernelRules, CodePage) {
  // These bytes follow the code page, not the number: the euro sign U+20AC becomes 0x80, as in
  // Windows-1252, although its value is far beyond one byte.
  RunCases<YWChar, YAChar>("WChar->AChar", ycore::YCastWCharRowToAChar,
                      {{u'A', kOk, 'A'}, {0x20AC, kOk, '\x80'}, {0x00FF, kOk, '\xFF'}});
  // The way back also goes through the code page. Extending the byte 0x80 would give 0x0080 or
  // 0xFF80, not 0x20AC.
  RunCases<YAChar, YWChar>("AChar->WChar", ycore::YCastACharRowToWChar,
                      {{'A', kOk, u'A'}, {'\x80', kOk, 0x20AC}, {'\x81', kOk, 0x0081}, {'\xFF', kOk, 0x00FF}});
  // A character the code page lacks, and a surrogate half, fail with the
  // decoder's failure; the elements before it stay converted.
  for (YWChar bad : {YWChar{0x0100}, YWChar{0xD800}, YWChar{0xDC00}}) {
    // The bad unit sits between two good ones, which shows both what is kept before it and what is
    // left alone after it.
    const YWChar source[3] = {u'x', bad, u'y'};
    YAChar destination[3] = {'-', '-', '-'};
    ycore::ErrorClearLast();
    YResult result = ycore::YCastWCharRowToAChar(destination, source, 3);
    // The exact code is left open; it has to be negative and, by the next check, the same as the
    // one recorded.
    EXPECT_LT(result, 0) << static_cast<int>(bad);
    EXPECT_EQ(result, ycore::ErrorPeekLast().code);
    EXPECT_EQ('x', destination[0]);
    EXPECT_EQ('-', destination[1]);
    EXPECT_EQ('-', destination[2]);
  }
  // Widened in place.
  alignas(2) YAChar row[6] = {'a', '\x80', 'c'};
  Y_EXPECT_OK(ycore::YCastACharRowToWChar(row, row, 3));
  YWChar units[3];
  std::memcpy(units, row, sizeof units);
  EXPECT_EQ(u'a', units[0]);
  EXPECT_EQ(0x20AC, units[1]);
  EXPECT_EQ(u'c', units[2]);
}

}  // namespace
