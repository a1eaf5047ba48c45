// Tests of YTimeSpan: construction from parts and units, checked arithmetic,
// components and totals, the four text forms, and the type's value slots.
#include "core/values.h"

#include "core/runtime/tests/test_support.h"
#include "core/types/types_private.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using ytest::TakeResultA;
using ytest::ExpectLastError;

// A span is a signed 64-bit count of ticks, and expected values are written in milliseconds and
// scaled by this. The tests below rely on 10000 ticks: 9999 is still under a millisecond.
constexpr YInt64 kMs = Y_TICKS_PER_MILLISECOND;

// The five parts are the arguments of YTimeSpanCreate, and expectedMs is their sum in
// milliseconds.
struct CreateCase {
  YInt32 days, hours, minutes, seconds, milliseconds;
  YInt64 expectedMs;
};

TEST(TimeSpan, CreateFromParts) {
  // Parts may exceed their usual range and mix signs: -1 hour and 30 minutes give -30 minutes. The
  // first row adds up as 86400000 + 7200000 + 180000 + 4000 + 5 = 93784005. The fifth uses 24000
  // days, whose milliseconds no longer fit 32 bits, so the sum must be formed in 64.
  const CreateCase kCases[] = {
      {1, 2, 3, 4, 5, 93784005},
      {0, 0, 90, 0, 0, 90 * 60000},
      {0, -1, 30, 0, 0, -30 * 60000},
      {0, 0, 0, 0, -1, -1},
      {INT32_MAX / 86400000 * 1000, 0, 0, 0, INT32_MAX, static_cast<YInt64>(INT32_MAX / 86400000 * 1000) * 86400000 + INT32_MAX},
      {0, 0, 0, 0, 0, 0},
  };
  for (const CreateCase& c : kCases) {
    // A start value that no row expects, so even the all-zero row proves that the result was
    // written.
    YTimeSpan span = -7;
    Y_ASSERT_OK(YTimeSpanCreate(c.days, c.hours, c.minutes, c.seconds, c.milliseconds, &span)) << c.expectedMs;
    EXPECT_EQ(c.expectedMs * kMs, span);
    EXPECT_EQ(Y_TRUE, YTimeSpanArePartsValid(c.days, c.hours, c.minutes, c.seconds, c.milliseconds));
  }
  // 922337203685477 ms is the limit in either direction.
  YTimeSpan span = 42;
  // The largest whole millisecond: INT64_MAX ticks divided by 10000 is 922337203685477.58, so one
  // millisecond more, scaled to ticks, would overflow.
  Y_EXPECT_OK(YTimeSpanCreate(10675199, 2, 48, 5, 477, &span));
  EXPECT_EQ(922337203685477LL * kMs, span);
  EXPECT_EQ(Y_E_OVERFLOW, YTimeSpanCreate(10675199, 2, 48, 5, 478, &span));
  EXPECT_EQ(922337203685477LL * kMs, span);
  EXPECT_EQ(Y_E_OVERFLOW, YTimeSpanCreate(-10675199, -2, -48, -5, -478, &span));
  EXPECT_EQ(Y_FALSE, YTimeSpanArePartsValid(10675199, 2, 48, 5, 478));
  // All five maxima come to about 1.9e17 milliseconds, which fits 64 bits but exceeds the limit,
  // so the refusal comes from the range check and not from wrapping.
  EXPECT_EQ(Y_FALSE, YTimeSpanArePartsValid(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX));
  EXPECT_EQ(Y_E_OVERFLOW, YTimeSpanCreate(INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, &span));
  // These parts would overflow too; the null pointer is reported first.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTimeSpanCreate(10675199, 2, 48, 5, 478, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pTimeSpan is NULL", u"pTimeSpan");
  Y_EXPECT_OK(YTimeSpanFromTicks(-3, &span));
  EXPECT_EQ(-3, span);
  // Raw ticks have no such limit: INT64_MIN is a valid span although no set of parts can produce
  // it.
  EXPECT_EQ(Y_TRUE, YTimeSpanIsValid(INT64_MIN));
}

using FromUnitProc = YResult (*)(YDouble, YTimeSpan*);

// expectedMs counts only in rows that succeed; failing rows must leave the output as it was.
struct UnitCase {
  FromUnitProc proc;
  YDouble value;
  YResult expected;
  YInt64 expectedMs;
};

TEST(TimeSpan, FromUnits) {
  const double kInf = std::numeric_limits<double>::infinity();
  // Results are rounded to whole milliseconds with halves going away from zero: 0.5 gives 1, -0.5
  // gives -1, 2.4 gives 2 and -2.6 gives -3.
  const UnitCase kCases[] = {
      {YTimeSpanFromMilliseconds, 0.5, Y_OK, 1},
      {YTimeSpanFromMilliseconds, -0.5, Y_OK, -1},
      {YTimeSpanFromMilliseconds, 2.4, Y_OK, 2},
      {YTimeSpanFromMilliseconds, -2.6, Y_OK, -3},
      {YTimeSpanFromSeconds, 1.25, Y_OK, 1250},
      {YTimeSpanFromMinutes, -1.5, Y_OK, -90000},
      {YTimeSpanFromHours, 0.25, Y_OK, 900000},
      {YTimeSpanFromDays, 2, Y_OK, 172800000},
      {YTimeSpanFromDays, 1e300, Y_E_OVERFLOW, 0},
      {YTimeSpanFromSeconds, kInf, Y_E_OVERFLOW, 0},
      {YTimeSpanFromSeconds, -kInf, Y_E_OVERFLOW, 0},
      {YTimeSpanFromMilliseconds, 922337203685476.0, Y_OK, 922337203685476LL},
      {YTimeSpanFromMilliseconds, 922337203685477.0, Y_E_OVERFLOW, 0},  // rounds up past the limit
  };
  for (const UnitCase& c : kCases) {
    YTimeSpan span = 99;
    ASSERT_EQ(c.expected, c.proc(c.value, &span)) << c.value;
    // 99 is the value set before the call, so a failing row passes only if the output was left
    // alone.
    EXPECT_EQ(c.expected == Y_OK ? c.expectedMs * kMs : 99, span) << c.value;
  }
  YTimeSpan span = 99;
  // NaN is an invalid argument, not an overflow as infinity is. The call below shows that a null
  // output pointer is reported before NaN.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTimeSpanFromHours(std::nan(""), &span));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"value is NaN", u"value");
  EXPECT_EQ(99, span);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTimeSpanFromHours(std::nan(""), nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pTimeSpan is NULL", u"pTimeSpan");
}

TEST(TimeSpan, Arithmetic) {
  YTimeSpan r = 5;
  Y_EXPECT_OK(YTimeSpanAdd(3, -10, &r));
  EXPECT_EQ(-7, r);
  EXPECT_EQ(Y_E_OVERFLOW, YTimeSpanAdd(INT64_MAX, 1, &r));
  EXPECT_EQ(Y_E_OVERFLOW, YTimeSpanAdd(INT64_MIN, -1, &r));
  Y_EXPECT_OK(YTimeSpanSubtract(3, 10, &r));
  EXPECT_EQ(-7, r);
  EXPECT_EQ(Y_E_OVERFLOW, YTimeSpanSubtract(INT64_MIN, 1, &r));
  // The exact result is 2^63, one more than INT64_MAX, so subtracting the minimum from zero must
  // be refused.
  EXPECT_EQ(Y_E_OVERFLOW, YTimeSpanSubtract(0, INT64_MIN, &r));
  // r still holds the last good result after the failed subtractions.
  EXPECT_EQ(-7, r);
  // The maximum can be negated but the minimum has no positive counterpart; YTimeSpanDuration,
  // which gives the absolute value, fails on it for the same reason.
  Y_EXPECT_OK(YTimeSpanNegate(INT64_MAX, &r));
  EXPECT_EQ(-INT64_MAX, r);
  EXPECT_EQ(Y_E_OVERFLOW, YTimeSpanNegate(INT64_MIN, &r));
  Y_EXPECT_OK(YTimeSpanDuration(-5, &r));
  EXPECT_EQ(5, r);
  EXPECT_EQ(Y_E_OVERFLOW, YTimeSpanDuration(INT64_MIN, &r));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTimeSpanNegate(INT64_MIN, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  YInt32 c = 9;
  // The sign follows the first operand: smaller gives -1. The type's value slot uses the opposite
  // sign.
  Y_EXPECT_OK(YTimeSpanCompare(1, 2, &c));
  EXPECT_EQ(-1, c);
  Y_EXPECT_OK(YTimeSpanCompare(2, 1, &c));
  EXPECT_EQ(1, c);
  Y_EXPECT_OK(YTimeSpanCompare(INT64_MIN, INT64_MIN, &c));
  EXPECT_EQ(0, c);
}

struct PartsCase {
  YTimeSpan value;
  YInt32 days, hours, minutes, seconds, milliseconds;
};

TEST(TimeSpan, Parts) {
  // Parts are cut toward zero and each carries the sign of the span: -90 minutes is -1 hour and
  // -30 minutes. The 9999 spare ticks are dropped, not rounded, so 4.005 seconds and a bit stays 5
  // milliseconds.
  const PartsCase kCases[] = {
      {-90 * 60000 * kMs, 0, -1, -30, 0, 0},
      {(3 * 86400000LL + 4 * 3600000) * kMs, 3, 4, 0, 0, 0},
      {93784005 * kMs + 9999, 1, 2, 3, 4, 5},
      {-(93784005 * kMs + 9999), -1, -2, -3, -4, -5},
      {INT64_MAX, 10675199, 2, 48, 5, 477},
      {INT64_MIN, -10675199, -2, -48, -5, -477},
      {9999, 0, 0, 0, 0, 0},
  };
  for (const PartsCase& c : kCases) {
    // 99 appears in no expected column, so a part that isn't written shows up.
    YInt32 d = 99, h = 99, m = 99, s = 99, ms = 99;
    Y_ASSERT_OK(YTimeSpanGetParts(c.value, &d, &h, &m, &s, &ms));
    EXPECT_EQ(c.days, d) << c.value;
    EXPECT_EQ(c.hours, h) << c.value;
    EXPECT_EQ(c.minutes, m) << c.value;
    EXPECT_EQ(c.seconds, s) << c.value;
    EXPECT_EQ(c.milliseconds, ms) << c.value;
    YInt32 one = 99;
    Y_EXPECT_OK(YTimeSpanGetDays(c.value, &one));
    EXPECT_EQ(c.days, one);
    Y_EXPECT_OK(YTimeSpanGetHours(c.value, &one));
    EXPECT_EQ(c.hours, one);
    Y_EXPECT_OK(YTimeSpanGetMinutes(c.value, &one));
    EXPECT_EQ(c.minutes, one);
    Y_EXPECT_OK(YTimeSpanGetSeconds(c.value, &one));
    EXPECT_EQ(c.seconds, one);
    Y_EXPECT_OK(YTimeSpanGetMilliseconds(c.value, &one));
    EXPECT_EQ(c.milliseconds, one);
    // One part asked alone.
    YInt32 only = 99;
    // Null means that a part isn't wanted, and the others are still computed in full. The single
    // getters, by contrast, refuse a null pointer.
    Y_EXPECT_OK(YTimeSpanGetParts(c.value, nullptr, nullptr, &only, nullptr, nullptr));
    EXPECT_EQ(c.minutes, only);
    Y_EXPECT_OK(YTimeSpanGetParts(c.value, &only, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(c.days, only);
  }
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTimeSpanGetDays(0, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
}

TEST(TimeSpan, Totals) {
  const YTimeSpan value = 36 * 3600000LL * kMs;  // a day and a half
  YDouble d = 0;
  Y_EXPECT_OK(YTimeSpanGetTotalDays(value, &d));
  EXPECT_DOUBLE_EQ(1.5, d);
  Y_EXPECT_OK(YTimeSpanGetTotalHours(value, &d));
  EXPECT_DOUBLE_EQ(36, d);
  Y_EXPECT_OK(YTimeSpanGetTotalMinutes(value, &d));
  EXPECT_DOUBLE_EQ(2160, d);
  Y_EXPECT_OK(YTimeSpanGetTotalSeconds(value, &d));
  EXPECT_DOUBLE_EQ(129600, d);
  // Unlike the parts, totals keep ticks below a millisecond: 15 / 10000 = 0.0015.
  Y_EXPECT_OK(YTimeSpanGetTotalMilliseconds(15, &d));
  EXPECT_DOUBLE_EQ(0.0015, d);
  // Plain division would give about -922337203685477.58; the total is held at the
  // whole-millisecond limit instead, and likewise for the maximum.
  Y_EXPECT_OK(YTimeSpanGetTotalMilliseconds(INT64_MIN, &d));
  EXPECT_EQ(-922337203685477.0, d);
  Y_EXPECT_OK(YTimeSpanGetTotalMilliseconds(INT64_MAX, &d));
  EXPECT_EQ(922337203685477.0, d);
  YInt64 ticks = 0;
  Y_EXPECT_OK(YTimeSpanGetTicks(-12, &ticks));
  EXPECT_EQ(-12, ticks);
}

struct TextCase {
  YTimeSpan value;
  const char* format;
  const char* expected;
};

TEST(TimeSpan, Texts) {
  const YTimeSpan k1d = (86400000LL + 2 * 3600000 + 3 * 60000 + 4000 + 5) * kMs;  // 1.02:03:04.005
  const YTimeSpan k2h = (2 * 3600000LL + 3 * 60000 + 4000) * kMs;                 // 02:03:04
  const YTimeSpan k50 = (12 * 3600000LL + 50) * kMs;                               // 12:00:00.050
  // "c", "t", "T", null and empty give the constant form, which leaves out zero days and a zero
  // fraction. "G" prints both regardless, while "g" also drops the hour's leading zero and
  // shortens the fraction to three digits. The seven-digit fraction counts ticks, so 5 ms reads
  // 0050000, yet ticks below a millisecond are cut: INT64_MAX ends in 4770000.
  const TextCase kCases[] = {
      {k1d, "c", "1.02:03:04.0050000"},
      {k1d, "t", "1.02:03:04.0050000"},
      {k1d, "T", "1.02:03:04.0050000"},
      {k1d, "", "1.02:03:04.0050000"},
      {k1d, nullptr, "1.02:03:04.0050000"},
      {k1d, "G", "1.02:03:04.0050000"},
      {k1d, "g", "1.2:03:04.005"},
      {k2h, "c", "02:03:04"},
      {k2h, "G", "0.02:03:04.0000000"},
      {k2h, "g", "2:03:04"},
      {k50, "g", "12:00:00.050"},
      {k50, "c", "12:00:00.0500000"},
      {-90 * 1000 * kMs, "c", "-00:01:30"},
      {-90 * 1000 * kMs, "g", "-0:01:30"},
      {-k1d, "G", "-1.02:03:04.0050000"},
      {9999, "c", "00:00:00"},  // below a millisecond
      {INT64_MAX, "c", "10675199.02:48:05.4770000"},
      {INT64_MIN, "c", "-10675199.02:48:05.4770000"},
      {INT64_MIN, "g", "-10675199.2:48:05.477"},
  };
  for (const TextCase& c : kCases) {
    HYString h = nullptr;
    EXPECT_EQ(c.expected, TakeResultA(YTimeSpanToStringA(c.value, c.format, &h), h)) << c.expected;
  }
  HYString h = nullptr;
  EXPECT_EQ("1.2:03:04.005", TakeResultA(YTimeSpanToStringW(k1d, u"g", &h), h));
  EXPECT_EQ("1.02:03:04.0050000", TakeResultA(YTimeSpanToString(k1d, nullptr, &h), h));
  // The case of the letter matters only for "G" and "g" above. Both format errors name hFormat,
  // also when the caller passed plain text and not a handle.
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YTimeSpanToStringA(k1d, "x", &h));
  ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Invalid YTimeSpan format character in format string", u"hFormat");
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YTimeSpanToStringW(k1d, u"cc", &h));
  ExpectLastError(Y_E_ARGUMENT_FORMAT, u"YTimeSpan format string length is greater than one", u"hFormat");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTimeSpanToStringA(k1d, "c", nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
}

TEST(TimeSpan, TypeAndSlots) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YTimeSpanTypeOf(&hType));
  EXPECT_EQ(std::u16string(u"YTimeSpan"), ytest::Text(hType->name));
  EXPECT_EQ(ytcTimeSpan, hType->typeCode);
  ASSERT_NE(nullptr, hType->baseType);
  EXPECT_EQ(ytcInt64, hType->baseType->typeCode);
  EXPECT_EQ(8u, hType->instanceSize);
  EXPECT_TRUE(hType->isEquatable && hType->isComparable);
  EXPECT_FALSE(hType->isParsable);
  EXPECT_EQ(nullptr, hType->ParseValue);
  // The slot holds the very function that is exercised directly below.
  EXPECT_EQ(YTimeSpanCompareValues, hType->CompareValues);
  YObjectUnref(ycore::TypeAsObject(hType));

  const YTimeSpan one = 1, two = 2;
  YInt32 c = 9;
  // Comparing 1 with 2 gives 1 here, whereas YTimeSpanCompare gives -1, so the two must not be
  // swapped for each other.
  Y_EXPECT_OK(YTimeSpanCompareValues(&one, 8, &two, 8, &c));
  EXPECT_EQ(1, c);  // the reversed sign of the value slots
  Y_EXPECT_OK(YTimeSpanCompareValues(&two, 8, &one, 8, &c));
  EXPECT_EQ(-1, c);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTimeSpanCompareValues(&one, 4, &two, 8, &c));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"value1Size is invalid", u"value1Size");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTimeSpanCompareValues(&one, 8, &two, 7, &c));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"value2Size is invalid", u"value2Size");
  // Has bits in both halves: the expected hash merges 0x12345678 with 1, so a hash of the low half
  // alone would give 1 and fail.
  const YTimeSpan mixed = static_cast<YTimeSpan>(0x1234567800000001ULL);
  Y_EXPECT_OK(YTimeSpanGetValueHashCode(&mixed, 8, &c));
  EXPECT_EQ(0x12345679, c);
  HYString h = nullptr;
  const YTimeSpan span = -90 * 1000 * kMs;
  // A null format in the slot means the constant form, so 90 seconds negated prints with padded
  // hours.
  EXPECT_EQ("-00:01:30", TakeResultA(YTimeSpanValueToString(&span, 8, nullptr, &h), h));
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTimeSpanValueToString(&span, 4, nullptr, &h));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize");
}

}  // namespace
