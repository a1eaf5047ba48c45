// Tests of YDateTime and YDayOfWeek: building and splitting calendar parts
// (expected values computed with an independent proleptic Gregorian
// calendar), calendar arithmetic, texts, value slots, and local/UTC
// conversion under fixed time-zone rules.
#include "core/values.h"

#include "core/runtime/tests/test_support.h"
#include "core/types/types_private.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <string>

namespace {

using ytest::TakeResultA;
using ytest::ExpectLastError;

// The last valid tick, at the very end of 9999-12-31. There are 10,000 ticks in a millisecond, so
// the final millisecond of that day starts at kMax - 9999.
constexpr YInt64 kMax = Y_DATE_TIME_MAX_TICKS;

// Calendar parts with the tick count they must give. Tick 0 is midnight of 0001-01-01, a Monday.
// The row for 0001-12-31 23:59:59.999 is 365 days of 864,000,000,000 ticks less one millisecond of
// 10,000, which is 315,359,999,990,000.
struct InstantCase {
  YInt32 year, month, day, hour, minute, second, millisecond;
  YInt64 ticks;
  YInt32 dayOfYear;
  YInt32 dayOfWeek;
};

// Ticks, day of year and weekday (0 Sunday) from Python's datetime.
const InstantCase kInstants[] = {
    {1, 1, 1, 0, 0, 0, 0, 0LL, 1, 1},
    {1, 12, 31, 23, 59, 59, 999, 315359999990000LL, 365, 1},
    {4, 2, 29, 12, 0, 0, 0, 997488000000000LL, 60, 0},
    {100, 3, 1, 1, 2, 3, 4, 31292389230040000LL, 60, 1},
    {400, 12, 31, 0, 0, 0, 0, 126226944000000000LL, 366, 0},
    {1582, 10, 15, 8, 30, 0, 250, 499163346002500000LL, 288, 5},
    {1600, 2, 29, 0, 0, 0, 1, 504645984000010000LL, 60, 2},
    {1601, 1, 1, 0, 0, 0, 0, 504911232000000000LL, 1, 1},
    {1900, 2, 28, 23, 59, 59, 999, 599317055999990000LL, 59, 3},
    {1900, 3, 1, 0, 0, 0, 0, 599317056000000000LL, 60, 4},
    {1970, 1, 1, 0, 0, 0, 0, 621355968000000000LL, 1, 4},
    {2000, 2, 29, 6, 7, 8, 9, 630874012280090000LL, 60, 2},
    {2000, 12, 31, 23, 59, 59, 0, 631139039990000000LL, 366, 0},
    {2024, 3, 5, 14, 7, 9, 123, 638452444291230000LL, 65, 2},
    {2038, 1, 19, 3, 14, 7, 0, 642830804470000000LL, 19, 2},
    {9999, 12, 31, 23, 59, 59, 999, 3155378975999990000LL, 365, 5},
};

TEST(DateTime, CreateAndSplit) {
  for (const InstantCase& c : kInstants) {
    // -1 is no valid instant, so a call that reported success without writing would be caught.
    YDateTime value = -1;
    Y_ASSERT_OK(YDateTimeCreate(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond, &value))
        << c.year;
    EXPECT_EQ(c.ticks, value) << c.year;
    // Sub-millisecond ticks change no part.
    const YDateTime probe = c.ticks + (c.ticks < kMax - 9999 ? 9999 : 0);
    YInt32 year = 0, dayOfYear = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    YDayOfWeek dayOfWeek = ydowSunday;
    // Day of year comes before month, and weekday sits between day and hour. Most of these outputs
    // are plain YInt32 pointers, so a swapped pair would still compile; keep the order exactly.
    Y_ASSERT_OK(YDateTimeGetParts(probe, &year, &dayOfYear, &month, &day, &dayOfWeek, &hour, &minute, &second, &ms));
    EXPECT_EQ(c.year, year);
    EXPECT_EQ(c.dayOfYear, dayOfYear) << c.year;
    EXPECT_EQ(c.month, month) << c.year;
    EXPECT_EQ(c.day, day) << c.year;
    EXPECT_EQ(c.dayOfWeek, static_cast<YInt32>(dayOfWeek)) << c.year;
    EXPECT_EQ(c.hour, hour);
    EXPECT_EQ(c.minute, minute);
    EXPECT_EQ(c.second, second);
    EXPECT_EQ(c.millisecond, ms);
    // The single-part getters must agree with the full split for the same instant.
    YInt32 one = -1;
    Y_EXPECT_OK(YDateTimeGetMonth(probe, &one));
    EXPECT_EQ(c.month, one);
    Y_EXPECT_OK(YDateTimeGetDayOfYear(probe, &one));
    EXPECT_EQ(c.dayOfYear, one);
    YDayOfWeek weekday = ydowSaturday;
    Y_EXPECT_OK(YDateTimeGetDayOfWeek(probe, &weekday));
    EXPECT_EQ(c.dayOfWeek, static_cast<YInt32>(weekday));
    YDateTime date = -1;
    Y_EXPECT_OK(YDateTimeGetDate(probe, &date));
    YDateTime expectedDate = -1;
    Y_EXPECT_OK(YDateTimeCreateDate(c.year, c.month, c.day, &expectedDate));
    EXPECT_EQ(expectedDate, date);
    YTimeSpan timeOfDay = -1;
    Y_EXPECT_OK(YDateTimeGetTimeOfDay(probe, &timeOfDay));
    // Unlike the millisecond part, the time of day keeps the sub-millisecond ticks: for 1970-01-01
    // the probe is 9999 ticks past midnight, and that is the span expected.
    EXPECT_EQ(probe - expectedDate, timeOfDay);
  }
  YInt32 year = 0, dayOfYear = 0;
  // Outputs the caller does not want may be null; here only the year and the day of year are asked
  // for.
  Y_ASSERT_OK(YDateTimeGetParts(kMax, &year, &dayOfYear, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr));
  EXPECT_EQ(9999, year);
  EXPECT_EQ(365, dayOfYear);
}

// Each row spoils exactly one part and leaves the others valid, so the message and parameter name
// must point to that part.
struct BadPartsCase {
  YInt32 year, month, day, hour, minute, second, millisecond;
  const char16_t* message;
  const char16_t* paramName;
};

TEST(DateTime, CreateChecks) {
  const BadPartsCase kCases[] = {
      {0, 1, 1, 0, 0, 0, 0, u"year is out of range", u"year"},
      {10000, 1, 1, 0, 0, 0, 0, u"year is out of range", u"year"},
      {2024, 13, 1, 0, 0, 0, 0, u"month is out of range", u"month"},
      {1900, 2, 29, 0, 0, 0, 0, u"day is out of range", u"day"},
      {2023, 4, 31, 0, 0, 0, 0, u"day is out of range", u"day"},
      {2024, 1, 0, 0, 0, 0, 0, u"day is out of range", u"day"},
      {2024, 1, 1, 24, 0, 0, 0, u"hour is out of range", u"hour"},
      {2024, 1, 1, 0, 60, 0, 0, u"minute is out of range", u"minute"},
      {2024, 1, 1, 0, 0, -1, 0, u"second is out of range", u"second"},
      {2024, 1, 1, 0, 0, 0, 1000, u"millisecond is out of range", u"millisecond"},
  };
  for (const BadPartsCase& c : kCases) {
    YDateTime value = 7;
    // With both a bad part and a null output, the bad part is the one reported, so the parts are
    // checked before the pointer. The null error shows up only with valid parts, as tested after
    // the loop.
    EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE,
              YDateTimeCreate(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond, nullptr));
    ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, c.message, c.paramName);
    EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE,
              YDateTimeCreate(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond, &value));
    EXPECT_EQ(7, value);
    EXPECT_EQ(Y_FALSE, YDateTimeIsValidParts(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond));
  }
  // Century years are leap years only when divisible by 400: 2000 has a February 29, 1900 has
  // none.
  EXPECT_EQ(Y_TRUE, YDateTimeIsValidDate(2000, 2, 29));
  EXPECT_EQ(Y_TRUE, YDateTimeIsValidDate(2024, 2, 29));
  EXPECT_EQ(Y_FALSE, YDateTimeIsValidDate(1900, 2, 29));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YDateTimeCreate(2024, 1, 1, 0, 0, 0, 0, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pDateTime is NULL", u"pDateTime");

  YBoolean leap = Y_FALSE;
  Y_EXPECT_OK(YDateTimeIsLeapYear(2000, &leap));
  EXPECT_EQ(Y_TRUE, leap);
  Y_EXPECT_OK(YDateTimeIsLeapYear(1900, &leap));
  EXPECT_EQ(Y_FALSE, leap);
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YDateTimeIsLeapYear(0, &leap));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"year is out of range", u"year");
  YInt32 days = 0;
  Y_EXPECT_OK(YDateTimeGetDaysInMonth(2024, 2, &days));
  EXPECT_EQ(29, days);
  Y_EXPECT_OK(YDateTimeGetDaysInMonth(2023, 12, &days));
  EXPECT_EQ(31, days);
  // Month 0 is refused: months count from 1, and the year here is valid, so the error names the
  // month.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YDateTimeGetDaysInMonth(2023, 0, &days));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"month is out of range", u"month");

  YDateTime value = 0;
  Y_EXPECT_OK(YDateTimeFromTicks(kMax, &value));
  EXPECT_EQ(kMax, value);
  // Both ends are tested just outside the range 0 to kMax, which is also the range
  // YDateTimeIsValid accepts.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YDateTimeFromTicks(kMax + 1, &value));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"ticks is out of range", u"ticks");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YDateTimeFromTicks(-1, &value));
  EXPECT_EQ(Y_FALSE, YDateTimeIsValid(-1));
  EXPECT_EQ(Y_FALSE, YDateTimeIsValid(kMax + 1));
  EXPECT_EQ(Y_TRUE, YDateTimeIsValid(kMax));
  YInt32 year = 0;
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YDateTimeGetYear(-1, &year));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"dateTime is invalid", u"dateTime");
  // The date is invalid here too, yet the null pointer is reported, so the getter checks its
  // output first. YDateTimeCreate does it the other way round.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YDateTimeGetYear(-1, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
}

// Negative ticks are never a valid instant, which leaves -1 free to mark the rows that must fail.
struct MonthsCase {
  YDateTime start;
  YInt32 months;
  YDateTime expected;  // -1: out of range
};

TEST(DateTime, AddMonths) {
  // Expected values from Python's datetime with the day clamped to the month.
  const MonthsCase kCases[] = {
      {638422920000000000LL, 1, 638447976000000000LL},        // 2024-01-31 10:00:00 +1 -> 2024-02-29 10:00:00
      {638107200000000000LL, 1, 638131392000000000LL},        // 2023-01-31 +1 -> 2023-02-28
      {638474400000000000LL, -1, 638447616000000000LL},       // 2024-03-31 -1 -> 2024-02-29
      {638698213230000000LL, 1, 638724997230000000LL},        // 2024-12-15 01:02:03 +1 -> 2025-01-15 01:02:03
      {638408736000000000LL, -1, 638381952000000000LL},       // 2024-01-15 -1 -> 2023-12-15
      {638408736000000000LL, -13, 638066592000000000LL},      // 2024-01-15 -13 -> 2022-12-15
      {638527967990000000LL, -15, 638132255990000000LL},      // 2024-05-31 23:59:59 -15 -> 2023-02-28 23:59:59
      {0LL, 119987, 3155352192000000000LL},                   // 0001-01-01 +119987 -> 9999-12-01
      {3155378112000000000LL, -119987, 25920000000000LL},     // 9999-12-31 -119987 -> 0001-01-31
      {630873792000000000LL, 36, 631819872000000000LL},       // 2000-02-29 +36 -> 2003-02-28
      {630873792000000000LL, -1200, 599316192000000000LL},    // 2000-02-29 -1200 -> 1900-02-28
      {76896000000000LL, -2, 25920000000000LL},               // 0001-03-31 -2 -> 0001-01-31
      {25920000000000LL, -1, -1},                             // 0001-01-31 -1
      {3155352192000000000LL, 1, -1},                         // 9999-12-01 +1
      {0LL, 120001, -1},                                      // beyond the months limit
  };
  for (const MonthsCase& c : kCases) {
    YDateTime result = 5;
    if (c.expected < 0) {
      EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YDateTimeAddMonths(c.start, c.months, &result)) << c.months;
      ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"value is out of range", u"value");
      // A failed call must not touch the output, so the 5 set above has to remain.
      EXPECT_EQ(5, result);
    } else {
      Y_EXPECT_OK(YDateTimeAddMonths(c.start, c.months, &result)) << c.months;
      EXPECT_EQ(c.expected, result) << c.start << " " << c.months;
    }
  }
  YDateTime result = 0;
  Y_EXPECT_OK(YDateTimeAddYears(630873792000000000LL, 3, &result));  // 2000-02-29 -> 2003-02-28
  EXPECT_EQ(631819872000000000LL, result);
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YDateTimeAddYears(0, 10001, &result));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"value is out of range", u"value");
  YDateTime june9999 = 0;
  Y_ASSERT_OK(YDateTimeCreateDate(9999, 6, 1, &june9999));
  // A step of one year is small enough in itself; what fails is the resulting year 10000. The
  // error still blames the value argument, as it does for the oversized step above.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YDateTimeAddYears(june9999, 1, &result));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"value is out of range", u"value");
}

TEST(DateTime, SpanArithmetic) {
  const YDateTime base = 638452444291230000LL;  // 2024-03-05 14:07:09.123
  YDateTime r = 0;
  // Fractions of a millisecond are rounded to a whole one, with halves going away from zero: 0.5
  // adds 10,000 ticks and -0.5 takes off 10,000.
  Y_EXPECT_OK(YDateTimeAddMilliseconds(base, 0.5, &r));
  EXPECT_EQ(base + Y_TICKS_PER_MILLISECOND, r);
  Y_EXPECT_OK(YDateTimeAddMilliseconds(base, -0.5, &r));
  EXPECT_EQ(base - Y_TICKS_PER_MILLISECOND, r);
  // A day and a half is 129,600,000 whole milliseconds, so no rounding shows and the result is
  // exactly 36 hours later.
  Y_EXPECT_OK(YDateTimeAddDays(base, 1.5, &r));
  EXPECT_EQ(base + 36 * Y_TICKS_PER_HOUR, r);
  Y_EXPECT_OK(YDateTimeAddHours(base, -2, &r));
  EXPECT_EQ(base - 2 * Y_TICKS_PER_HOUR, r);
  Y_EXPECT_OK(YDateTimeAddMinutes(base, 3, &r));
  EXPECT_EQ(base + 3 * Y_TICKS_PER_MINUTE, r);
  Y_EXPECT_OK(YDateTimeAddSeconds(base, 4, &r));
  EXPECT_EQ(base + 4 * Y_TICKS_PER_SECOND, r);
  // Tick counts are integers and are added as they are, with no rounding to milliseconds.
  Y_EXPECT_OK(YDateTimeAddTicks(base, 7, &r));
  EXPECT_EQ(base + 7, r);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YDateTimeAddSeconds(base, std::nan(""), &r));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"value is NaN", u"value");
  // A span too large to be held in ticks is an overflow, which is a different error from a span
  // that fits but leads outside the calendar.
  EXPECT_EQ(Y_E_OVERFLOW, YDateTimeAddDays(base, 1e300, &r));

  r = 3;
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YDateTimeAddTicks(kMax, 1, &r));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"timeSpan is out of range", u"timeSpan");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YDateTimeAdd(0, -1, &r));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YDateTimeAdd(5, INT64_MIN, &r));
  // Adding 5 to INT64_MAX would overflow a signed 64-bit sum, so the range has to be tested
  // without relying on that sum. The output must still hold the 3 set above.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YDateTimeAdd(5, INT64_MAX, &r));
  EXPECT_EQ(3, r);
  Y_EXPECT_OK(YDateTimeAdd(5, -5, &r));
  EXPECT_EQ(0, r);
  // Adding nothing is no shortcut: the starting instant is validated even for a zero span.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YDateTimeAdd(kMax + 1, 0, &r));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"dateTime is invalid", u"dateTime");

  Y_EXPECT_OK(YDateTimeSubtractTimeSpan(10, 10, &r));
  EXPECT_EQ(0, r);
  // Subtracting a negative span moves forward and may land exactly on kMax; one tick further,
  // tested below, fails.
  Y_EXPECT_OK(YDateTimeSubtractTimeSpan(kMax - 1, -1, &r));
  EXPECT_EQ(kMax, r);
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YDateTimeSubtractTimeSpan(10, 11, &r));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"timeSpan is out of range", u"timeSpan");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YDateTimeSubtractTimeSpan(kMax, -1, &r));
  // INT64_MIN has no positive counterpart in 64 bits, so subtraction can't simply negate the span
  // and add it.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YDateTimeSubtractTimeSpan(10, INT64_MIN, &r));

  YTimeSpan span = 0;
  // The difference is signed and reaches from -kMax to kMax, so a span may be negative where an
  // instant may not.
  Y_EXPECT_OK(YDateTimeSubtract(0, kMax, &span));
  EXPECT_EQ(-kMax, span);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YDateTimeSubtract(0, -1, &span));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"value2 is invalid", u"value2");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YDateTimeSubtract(0, 1, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pTimeSpan is NULL", u"pTimeSpan");

  YInt32 c = 9;
  Y_EXPECT_OK(YDateTimeCompare(1, 2, &c));
  EXPECT_EQ(-1, c);
  Y_EXPECT_OK(YDateTimeCompare(kMax, kMax, &c));
  EXPECT_EQ(0, c);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YDateTimeCompare(-5, 2, &c));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"value1 is invalid", u"value1");
}

struct FormatCase {
  const char* format;
  const char* expected;
};

TEST(DateTime, Texts) {
  // The extra 1234 ticks would make the fraction .1231234. The "O" format prints seven digits but
  // fills only the first three from the time, giving .1230000, so such a text does not restore the
  // exact ticks.
  const YDateTime value = 638452444291230000LL + 1234;  // 2024-03-05 14:07:09.123 and a fraction of a ms
  const FormatCase kCases[] = {
      {"", "2024-03-05 14:07:09"},   {nullptr, "2024-03-05 14:07:09"}, {"G", "2024-03-05 14:07:09"},
      {"F", "2024-03-05 14:07:09"},  {"g", "2024-03-05 14:07"},        {"f", "2024-03-05 14:07"},
      {"D", "2024-03-05"},           {"d", "2024-03-05"},              {"T", "14:07:09"},
      {"t", "14:07"},                {"s", "2024-03-05T14:07:09"},     {"O", "2024-03-05T14:07:09.1230000"},
      {"o", "2024-03-05T14:07:09.1230000"},
  };
  for (const FormatCase& c : kCases) {
    HYString h = nullptr;
    EXPECT_EQ(c.expected, TakeResultA(YDateTimeToStringA(value, c.format, &h), h)) << (c.format ? c.format : "NULL");
  }
  HYString h = nullptr;
  EXPECT_EQ("0001-01-01 00:00:00", TakeResultA(YDateTimeToStringW(0, u"G", &h), h));
  EXPECT_EQ("9999-12-31T23:59:59.9990000", TakeResultA(YDateTimeToStringA(kMax, "O", &h), h));
  // An unknown letter and a format longer than one character have separate messages. Both name the
  // parameter hFormat, even though this form takes a char pointer.
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YDateTimeToStringA(value, "x", &h));
  ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Invalid YDateTime format character in format string", u"hFormat");
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YDateTimeToStringA(value, "GG", &h));
  ExpectLastError(Y_E_ARGUMENT_FORMAT, u"YDateTime format string length is greater than one", u"hFormat");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YDateTimeToStringA(-1, "G", &h));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"dateTime is invalid", u"dateTime");
}

TEST(DateTime, TypesAndSlots) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YDateTimeTypeOf(&hType));
  EXPECT_EQ(std::u16string(u"YDateTime"), ytest::Text(hType->name));
  EXPECT_EQ(ytcDateTime, hType->typeCode);
  ASSERT_NE(nullptr, hType->baseType);
  EXPECT_EQ(ytcInt64, hType->baseType->typeCode);
  EXPECT_EQ(8u, hType->instanceSize);
  EXPECT_TRUE(hType->isEquatable && hType->isComparable);
  // The type has no text parser: the flag is false and the slot is null, so the slot must not be
  // called without a look at the flag.
  EXPECT_FALSE(hType->isParsable);
  EXPECT_EQ(nullptr, hType->ParseValue);
  YObjectUnref(ycore::TypeAsObject(hType));

  Y_ASSERT_OK(YDayOfWeekTypeOf(&hType));
  EXPECT_EQ(std::u16string(u"YDayOfWeek"), ytest::Text(hType->name));
  EXPECT_TRUE((hType->kind & Y_TYPE_KIND_ENUM) != 0);
  EXPECT_EQ(std::u16string(u"YDOW"), ytest::Text(hType->valueNamePrefix));
  const auto* record = reinterpret_cast<const YEnumTypeRecord*>(hType);
  // The count must hold before values[6] is read, so this check stops the test on failure.
  ASSERT_EQ(7, record->valueCount);
  EXPECT_EQ(std::u16string(u"Sunday"), ytest::Text(record->values[0].name));
  EXPECT_EQ(std::u16string(u"Saturday"), ytest::Text(record->values[6].name));
  EXPECT_FALSE(record->isFlagsEnum);
  YObjectUnref(ycore::TypeAsObject(hType));

  const YDateTime one = 1, two = 2;
  YInt32 c = 9;
  Y_EXPECT_OK(YDateTimeCompareValues(&one, 8, &two, 8, &c));
  EXPECT_EQ(1, c);  // the reversed sign of the value slots
  Y_EXPECT_OK(YDateTimeCompare(1, 2, &c));
  EXPECT_EQ(-1, c);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YDateTimeCompareValues(&one, 8, &two, 4, &c));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"value2Size is invalid", u"value2Size");
  const YDateTime mixed = 0x0000000100000003LL;
  // The hash folds the two 32-bit halves with exclusive or: high half 1 and low half 3 give 2,
  // where a sum would give 4.
  Y_EXPECT_OK(YDateTimeGetValueHashCode(&mixed, 8, &c));
  EXPECT_EQ(2, c);
  HYString h = nullptr;
  // A null format is allowed and gives a default text. Only the ten characters of the date are
  // compared.
  EXPECT_EQ("0001-01-01", TakeResultA(YDateTimeValueToString(&one, 8, nullptr, &h), h).substr(0, 10));
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YDateTimeValueToString(&one, 7, nullptr, &h));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize");
}

// Clock readings can't be compared with fixed values, so only a lower bound, validity and
// granularity are checked.
TEST(DateTime, Clock) {
  YDateTime utc = 0, now = 0, today = 0;
  Y_ASSERT_OK(YDateTimeGetUtcNow(&utc));
  EXPECT_GT(utc, 638400000000000000LL);  // after 2024
  EXPECT_TRUE(YDateTimeIsValid(utc));
  Y_ASSERT_OK(YDateTimeGetNow(&now));
  // The local time comes in whole milliseconds, and today is a midnight. Tick 0 is itself a
  // midnight, so any midnight is a multiple of a day's ticks.
  EXPECT_EQ(0, now % Y_TICKS_PER_MILLISECOND);
  Y_ASSERT_OK(YDateTimeGetToday(&today));
  EXPECT_EQ(0, today % Y_TICKS_PER_DAY);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YDateTimeGetUtcNow(nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
}

#ifndef _WIN32
// Sets TZ for one test and restores the previous setting afterwards.
class TimeZone {
 public:
  explicit TimeZone(const char* rule) {
    const char* old = std::getenv("TZ");
    hadOld_ = old != nullptr;
    // The text is copied because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    if (hadOld_) old_ = old;
    setenv("TZ", rule, 1);
    // Makes the C library read the new TZ value; changing the environment alone need not affect
    // conversions already set up.
    tzset();
  }
  // Restoring in the destructor also covers a test that leaves early. TZ belongs to the whole
  // process, so no other thread should use local time while an object of this class lives.
  ~TimeZone() {
    if (hadOld_) {
      setenv("TZ", old_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  // Tells an unset TZ from an empty one, which old_ alone could not, as both would leave it empty.
  bool hadOld_ = false;
  std::string old_;
};

struct ZoneCase {
  YDateTime from;
  YDateTime expected;  // -1: overflow
};

// Runs one table through either conversion, which works because both have the same signature. The
// error is only peeked at and then cleared, so that one failing row does not leak into the next.
void ExpectConversions(YResult (*convert)(YDateTime, YDateTime*), const ZoneCase* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    YDateTime result = 11;
    if (cases[i].expected < 0) {
      EXPECT_EQ(Y_E_OVERFLOW, convert(cases[i].from, &result)) << cases[i].from;
      EXPECT_EQ(11, result);
      EXPECT_EQ(Y_E_OVERFLOW, ycore::ErrorPeekLast().code) << cases[i].from;
      ycore::ErrorClearLast();
    } else {
      Y_EXPECT_OK(convert(cases[i].from, &result)) << cases[i].from;
      EXPECT_EQ(cases[i].expected, result) << cases[i].from;
    }
  }
}

TEST(DateTime, LocalTimeUtc) {
  TimeZone zone("UTC");
  // With a zero offset both directions must give the same results, so one table serves both. What
  // remains visible is the cut to whole milliseconds: 5 spare ticks vanish, and kMax becomes kMax
  // - 9999.
  const ZoneCase kCases[] = {
      {638409168001230000LL + 5, 638409168001230000LL},  // sub-millisecond ticks dropped
      {504911232000000000LL, 504911232000000000LL},      // 1601-01-01, the first convertible instant
      {473168736000000000LL, -1},                        // 1500-06-01
      {kMax, kMax - 9999},
  };
  ExpectConversions(YDateTimeToLocalTime, kCases, std::size(kCases));
  ExpectConversions(YDateTimeToUniversalTime, kCases, std::size(kCases));
  HYString h = nullptr;
  EXPECT_EQ("2024-03-05 14:07:09Z", TakeResultA(YDateTimeToStringA(638452444291230000LL, "u", &h), h));
}

TEST(DateTime, LocalTimeCentralEurope) {
  // A POSIX rule with the sign counted westward, so -1 is one hour ahead of UTC. Summer time runs
  // from the last Sunday of March at 02:00 to the last Sunday of October at 03:00 local time.
  TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  // Two different UTC instants, 00:30 and 01:30 on 2024-10-27, both become 02:30 local time, so
  // the way back can't restore both.
  const ZoneCase kToLocal[] = {
      {638409168001230000LL, 638409204001230000LL},  // 2024-01-15 12:00:00.123 UTC -> 13:00:00.123
      {638554320000000000LL, 638554392000000000LL},  // 2024-07-01 12:00 UTC -> 14:00 summer time
      {638655858000000000LL, 638655930000000000LL},  // 2024-10-27 00:30 UTC -> 02:30 summer time
      {638655894000000000LL, 638655930000000000LL},  // 2024-10-27 01:30 UTC -> 02:30 standard time
      {504911232000000000LL, 504911268000000000LL},  // 1601-01-01 00:00 UTC -> 01:00
      {3155378958000000000LL, -1},                   // 9999-12-31 23:30 UTC -> beyond 9999
      {473168736000000000LL, -1},                    // 1500
  };
  ExpectConversions(YDateTimeToLocalTime, kToLocal, std::size(kToLocal));
  // For the skipped 02:30 on 2024-03-31 the winter offset of one hour applies and gives 01:30 UTC,
  // which converts back to 03:30. The 1601 limit is tested on the UTC side, so half past midnight
  // local time fails although the local date is in 1601.
  const ZoneCase kToUtc[] = {
      {638409204001230000LL + 77, 638409168001230000LL},  // 13:00:00.123 -> 12:00:00.123 UTC
      {638554392000000000LL, 638554320000000000LL},       // 14:00 summer -> 12:00 UTC
      {638655930000000000LL, 638655894000000000LL},       // 2024-10-27 02:30, repeated: the later (standard) instant
      {638474490000000000LL, 638474454000000000LL},       // 2024-03-31 02:30, skipped: read with the offset before
      {504911250000000000LL, -1},                         // 1601-01-01 00:30 local is before 1601 in UTC
  };
  ExpectConversions(YDateTimeToUniversalTime, kToUtc, std::size(kToUtc));
  HYString h = nullptr;
  // The "u" format converts to UTC before printing. On March 5 standard time applies, so 14:07:09
  // local becomes 13:07:09Z.
  EXPECT_EQ("2024-03-05 13:07:09Z", TakeResultA(YDateTimeToStringA(638452444291230000LL, "u", &h), h));
}
#endif

}  // namespace
