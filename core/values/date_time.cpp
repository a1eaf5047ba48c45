// YDateTime, 100-ns ticks since 0001-01-01 in the proleptic Gregorian
// calendar: building from and splitting into calendar parts, calendar
// arithmetic, the clock and the local/UTC conversions of the platform, the
// eight text forms and the type record over YInt64; and the YDayOfWeek enum.
#include "core/module_kit.h"
#include "core/values/primitive_private.h"
#include "core/values/time_private.h"

#include "platform/platform.h"

#include <iterator>

namespace {

// The bound is the last tick of 9999-12-31: 3652059 days of 864000000000 ticks, less one. The two
// file-time constants below add up to exactly this value, so the three must change together.
constexpr YInt64 kMaxTicks = Y_DATE_TIME_MAX_TICKS;
// Ticks from 0001-01-01 to 1601-01-01, the epoch of the platform's file times.
constexpr YInt64 kFileTimeOffset = 504911232000000000LL;
// The largest file time that still gives a valid date-time.
constexpr YInt64 kMaxFileTime = 2650467743999999999LL;

// Days before each month, January first; the 13th entry is the year's length.
constexpr YInt32 kDaysToMonthCommon[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
// From index 2 on, each entry is one more than in the common table. A month's length is the
// difference of two neighbours, so March of a leap year has 91 - 60 = 31 days, and the 13th entry
// is what gives December its length.
constexpr YInt32 kDaysToMonthLeap[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// A century year is a leap year only when 400 divides it: 2000 is one, 1900 is not.
bool IsLeap(YInt32 year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }
const YInt32* DaysToMonth(YInt32 year) { return IsLeap(year) ? kDaysToMonthLeap : kDaysToMonthCommon; }
// The month must already be known to be 1 to 12, since it indexes the table directly and 0 or 13
// would read outside it.
YInt32 DaysIn(YInt32 year, YInt32 month) { return DaysToMonth(year)[month] - DaysToMonth(year)[month - 1]; }

// Negative values are invalid too (the ticks compared unsigned).
bool Valid(YDateTime value) { return static_cast<YUInt64>(value) <= static_cast<YUInt64>(kMaxTicks); }

YResult OutOfRange(const YWChar* message, const YWChar* paramName) {
  return ycore::ReportOutOfRange(message, paramName);
}

// The first failing part's message, or nullptr when the parts make a date-time.
const YWChar* CheckParts(YInt32 year, YInt32 month, YInt32 day, YInt32 hour, YInt32 minute, YInt32 second,
                         YInt32 millisecond, const YWChar** pParamName) {
  // The order of the tests matters: year and month come before the day because DaysIn uses the
  // month as an index. The parameter name is written only on failure, together with the message.
  const YWChar* message = nullptr;
  if (year < 1 || year > 9999) {
    message = u"year is out of range", *pParamName = u"year";
  } else if (month < 1 || month > 12) {
    message = u"month is out of range", *pParamName = u"month";
  } else if (day < 1 || day > DaysIn(year, month)) {
    message = u"day is out of range", *pParamName = u"day";
  } else if (hour < 0 || hour > 23) {
    message = u"hour is out of range", *pParamName = u"hour";
  } else if (minute < 0 || minute > 59) {
    message = u"minute is out of range", *pParamName = u"minute";
  } else if (second < 0 || second > 59) {
    message = u"second is out of range", *pParamName = u"second";
  } else if (millisecond < 0 || millisecond > 999) {
    message = u"millisecond is out of range", *pParamName = u"millisecond";
  }
  return message;
}

// Ticks of checked parts.
YDateTime FromParts(YInt32 year, YInt32 month, YInt32 day, YInt32 hour, YInt32 minute, YInt32 second,
                    YInt32 millisecond) {
  // Counts the full years before this one; being 64 bits wide, it also keeps the day and tick
  // products below from overflowing 32 bits.
  YInt64 y = year - 1;
  // Adds 365 days for each earlier year, one for each earlier leap year, the days of the earlier
  // months and the earlier days of this month. For 2000-03-01, y is 1999: 729635 + 499 - 19 + 4 +
  // 60 + 1 - 1 = 730179 days.
  YInt64 days = 365 * y + y / 4 - y / 100 + y / 400 + DaysToMonth(year)[month - 1] + day - 1;
  // Each step turns the total into the next smaller unit before adding that unit's part. One day
  // and 02:03:04.005 gives 26 hours, 1563 minutes, 93784 seconds and 93784005 milliseconds, then
  // the ticks.
  return ((((days * 24 + hour) * 60 + minute) * 60 + second) * 1000 + millisecond) * Y_TICKS_PER_MILLISECOND;
}

// The calendar part of a date-time; dayOfYear, month and day count from 1, and the time of day is
// not kept.
struct DateParts {
  YInt32 year, dayOfYear, month, day;
};

// Year, day of year, month and day by the 400-, 100-, 4- and 1-year cycles.
DateParts SplitDate(YDateTime value) {
  // The division drops the time of day. The value must be valid: a negative one would give
  // negative remainders and a table index below the array.
  YInt64 days = value / Y_TICKS_PER_DAY;
  // 400 years hold 146097 days: 400 * 365 plus 97 leap days.
  YInt32 c400 = static_cast<YInt32>(days / 146097);
  YInt32 r = static_cast<YInt32>(days % 146097);
  // A century counts 36524 days here, but the fourth of a cycle has one more, since its last year
  // is a leap year. Day 146096 of a cycle therefore divides to 4 and is pulled back to 3, leaving
  // r = 36524.
  YInt32 c100 = r / 36524;
  if (c100 == 4) c100 = 3;  // the last day of a 400-year cycle
  r -= c100 * 36524;
  // Four years hold 1461 days. With r at most 36524, c4 is at most 24.
  YInt32 c4 = r / 1461;
  r %= 1461;
  // The fourth year of a group may have 366 days, so r = 1460 divides to 4; pulled back to 3, it
  // leaves r = 365, the 366th day.
  YInt32 c1 = r / 365;
  if (c1 == 4) c1 = 3;  // the last day of a leap year
  r -= c1 * 365;
  DateParts parts;
  // The cycles count completed years, so one is added to name the current year. Day 146096 gives 0
  // + 300 + 96 + 3 + 1 = 400.
  parts.year = 400 * c400 + 100 * c100 + 4 * c4 + c1 + 1;
  parts.dayOfYear = r + 1;
  // c1 == 3 is a year divisible by 4. With c4 == 24 it also ends a century, and is a leap year
  // only in the last century of the cycle: 1900 has c100 == 2 and takes the common table, 2000 has
  // c100 == 3 and takes the leap one.
  const YInt32* table = (c1 == 3 && (c4 != 24 || c100 == 3)) ? kDaysToMonthLeap : kDaysToMonthCommon;
  // The guess is a month number at or before the right one, and the loop moves it up to the first
  // month that ends after day r. In a common year r = 59 starts at 1, passes 31 and 59 and stops
  // at 3: 1 March. It ends by index 12, whose entry is greater than any r.
  YInt32 i = (r >> 6) + 1;  // no month is shorter than 28 days, so r / 64 never overshoots
  while (table[i] <= r) ++i;
  parts.month = i;
  parts.day = r - table[i - 1] + 1;
  return parts;
}

// Turns an error number of the platform layer into the library's error result, with the name of
// the failing call as a line of stack text.
YResult ReportPlatform(YUInt32 error, const char* szCall) {
  // "   at <call>\r\n", the external call stack of the failing step.
  char stack[64] = "   at ";
  // This is the length of the "   at " prefix, so the call name overwrites its terminator; a
  // changed prefix needs a changed number.
  size_t n = 6;
  // The limit keeps three bytes free for the line end and the terminator, so a call name longer
  // than 55 characters is cut.
  for (const char* p = szCall; *p != '\0' && n < sizeof stack - 3; ++p) stack[n++] = *p;
  stack[n++] = '\r';
  stack[n++] = '\n';
  stack[n] = '\0';
  return YErrorSetLastWin32CallStackA(error, nullptr, nullptr, stack, 0);
}

// Local and UTC through the platform; before 1601 and beyond the file-time
// range of a valid date-time the conversion overflows.
template <bool kToLocal>
YResult Convert(YDateTime value, YDateTime* pResult) {
  // This has to come before the subtraction below, whose negative result would become a huge
  // unsigned file time.
  if (value < kFileTimeOffset) return ycore::ReportOverflow();
  const char* szCall = "";
  int64_t converted = 0;
  uint64_t fileTime = static_cast<uint64_t>(value - kFileTimeOffset);
  // The template argument fixes the direction at compile time; the range checks and the error path
  // are shared by both directions.
  uint32_t error = kToLocal ? YPlatformFileTimeToLocalTime(fileTime, &converted, &szCall)
                            : YPlatformLocalTimeToFileTime(fileTime, &converted, &szCall);
  if (error != 0) return ReportPlatform(error, szCall);
  // A time zone shift can push a time near either end out of range. Testing before the offset is
  // added keeps the sum within 0 to kMaxTicks, and *pResult is written only on success.
  if (converted < 0 || converted > kMaxFileTime) return ycore::ReportOverflow();
  *pResult = converted + kFileTimeOffset;
  return Y_OK;
}

constexpr YEnumConstant kDayOfWeekValues[] = {
    {u"Sunday", ydowSunday},
    {u"Monday", ydowMonday},
    {u"Tuesday", ydowTuesday},
    {u"Wednesday", ydowWednesday},
    {u"Thursday", ydowThursday},
    {u"Friday", ydowFriday},
    {u"Saturday", ydowSaturday},
};
// The seven values run from 0 to 6, the same range as the remainder that YDateTimeGetParts casts
// to this enum.
static_assert(std::size(kDayOfWeekValues) == 7, "7 day names");

// The enum's text forms come from the enum text of the type system.
constexpr YEnumTypeRecord kDayOfWeekRecord = ycore::Int32EnumRecord(
    YCoreModuleOf, ycore::Visibility::Public, u"YDayOfWeek", u"YDOW", Y_FALSE, kDayOfWeekValues);

// Stored as an YInt64 of ticks; equal and ordered as ticks.
constexpr YBasicTypeRecord kDateTimeRecord = ycore::BasicRecord(YCoreModuleOf, {
    .name = u"YDateTime",
    .baseTypeOf = YInt64TypeOf,
    .baseInstanceSize = sizeof(YDateTime),
    .instanceSize = sizeof(YDateTime),
    .typeCode = ytcDateTime,
    .isEquatable = Y_TRUE,
    .isComparable = Y_TRUE,
    .valueSlots = {
        .CompareValues = YDateTimeCompareValues,
        .GetValueHashCode = YDateTimeGetValueHashCode,
        .ValueToString = YDateTimeValueToString,
    },
    .baseRecordSize = sizeof(YBasicTypeRecord),
});

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YDayOfWeek, kDayOfWeekRecord);
Y_DEFINE_TYPE_FUNCTIONS(YDateTime, kDateTimeRecord);

// ---- Calendar ------------------------------------------------------------------

extern "C" YResult YDateTimeIsLeapYear(YInt32 year, YBoolean* pValue) noexcept {
  // The year is tested before the pointer, so a bad year is the error reported even when pValue is
  // null.
  Y_CHECK_ARG_IN_RANGE(year, year >= 1 && year <= 9999);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = IsLeap(year) ? Y_TRUE : Y_FALSE;
  return Y_OK;
}
extern "C" YResult YDateTimeGetDaysInMonth(YInt32 year, YInt32 month, YInt32* pValue) noexcept {
  Y_CHECK_ARG_IN_RANGE(year, year >= 1 && year <= 9999);
  // DaysIn depends on this check, as it indexes its table with the month.
  Y_CHECK_ARG_IN_RANGE(month, month >= 1 && month <= 12);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = DaysIn(year, month);
  return Y_OK;
}
extern "C" YResult YDateTimeFromTicks(YInt64 ticks, YDateTime* pDateTime) noexcept {
  // The only check needed, since a date-time is stored as its bare tick count.
  Y_CHECK_ARG_IN_RANGE(ticks, Valid(ticks));
  Y_CHECK_ARG_NULL(pDateTime);
  *pDateTime = ticks;
  return Y_OK;
}
extern "C" YResult YDateTimeCreate(YInt32 year, YInt32 month, YInt32 day, YInt32 hour, YInt32 minute, YInt32 second,
                                   YInt32 millisecond, YDateTime* pDateTime) noexcept {
  // The parts are checked before the output pointer, so a wrong part is reported first. FromParts
  // does no checking of its own and relies on this.
  const YWChar* paramName = nullptr;
  const YWChar* message = CheckParts(year, month, day, hour, minute, second, millisecond, &paramName);
  if (message != nullptr) return OutOfRange(message, paramName);
  Y_CHECK_ARG_NULL(pDateTime);
  *pDateTime = FromParts(year, month, day, hour, minute, second, millisecond);
  return Y_OK;
}
extern "C" YResult YDateTimeCreateDate(YInt32 year, YInt32 month, YInt32 day, YDateTime* pDateTime) noexcept {
  return YDateTimeCreate(year, month, day, 0, 0, 0, 0, pDateTime);
}
extern "C" YBoolean YDateTimeIsValid(YDateTime dateTime) noexcept { return Valid(dateTime) ? Y_TRUE : Y_FALSE; }
extern "C" YBoolean YDateTimeIsValidDate(YInt32 year, YInt32 month, YInt32 day) noexcept {
  return YDateTimeIsValidParts(year, month, day, 0, 0, 0, 0);
}
extern "C" YBoolean YDateTimeIsValidParts(YInt32 year, YInt32 month, YInt32 day, YInt32 hour, YInt32 minute,
                                          YInt32 second, YInt32 millisecond) noexcept {
  // CheckParts needs somewhere to write the name of a failing part; here it is thrown away and
  // only the yes or no is kept. No error is reported on this path.
  const YWChar* paramName = nullptr;
  return CheckParts(year, month, day, hour, minute, second, millisecond, &paramName) == nullptr ? Y_TRUE : Y_FALSE;
}

// ---- Clock and time zones ----------------------------------------------------------

extern "C" YResult YDateTimeGetUtcNow(YDateTime* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  uint64_t fileTime = 0;
  YPlatformGetSystemTimeAsFileTime(&fileTime);
  // The comparison is unsigned, so the cast and the addition below cannot overflow: the largest
  // accepted file time lands exactly on kMaxTicks.
  if (fileTime > static_cast<uint64_t>(kMaxFileTime)) return ycore::ReportOverflow();
  *pValue = static_cast<YDateTime>(fileTime) + kFileTimeOffset;
  return Y_OK;
}
extern "C" YResult YDateTimeGetNow(YDateTime* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  // The UTC time goes into a local variable, so a failed clock reading leaves *pValue untouched.
  YDateTime utc = 0;
  Y_CHECK(YDateTimeGetUtcNow(&utc));
  return Convert<true>(utc, pValue);
}
extern "C" YResult YDateTimeGetToday(YDateTime* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  // The time is already local when it is cut to a whole day, so the result is the local midnight
  // and not the UTC one.
  YDateTime now = 0;
  Y_CHECK(YDateTimeGetNow(&now));
  *pValue = now - now % Y_TICKS_PER_DAY;
  return Y_OK;
}
extern "C" YResult YDateTimeToLocalTime(YDateTime dateTime, YDateTime* pValue) noexcept {
  // Rejects values outside the calendar as a bad argument; Convert then reports valid dates before
  // 1601 as an overflow.
  Y_CHECK_ARG_VALID(Valid(dateTime), dateTime);
  Y_CHECK_ARG_NULL(pValue);
  return Convert<true>(dateTime, pValue);
}
extern "C" YResult YDateTimeToUniversalTime(YDateTime dateTime, YDateTime* pResult) noexcept {
  Y_CHECK_ARG_VALID(Valid(dateTime), dateTime);
  Y_CHECK_ARG_NULL(pResult);
  return Convert<false>(dateTime, pResult);
}

// ---- Parts -----------------------------------------------------------------------

extern "C" YResult YDateTimeGetParts(YDateTime dateTime, YInt32* pYear, YInt32* pDayOfYear, YInt32* pMonth,
                                     YInt32* pDay, YDayOfWeek* pDayOfWeek, YInt32* pHour, YInt32* pMinute,
                                     YInt32* pSecond, YInt32* pMillisecond) noexcept {
  // This single check covers all the divisions below, which rely on the value not being negative.
  Y_CHECK_ARG_VALID(Valid(dateTime), dateTime);
  // The calendar split is the costly step, so it is skipped when only the weekday or parts of the
  // time are wanted.
  if (pYear != nullptr || pDayOfYear != nullptr || pMonth != nullptr || pDay != nullptr) {
    DateParts parts = SplitDate(dateTime);
    if (pYear != nullptr) *pYear = parts.year;
    if (pDayOfYear != nullptr) *pDayOfYear = parts.dayOfYear;
    if (pMonth != nullptr) *pMonth = parts.month;
    if (pDay != nullptr) *pDay = parts.day;
  }
  // 0001-01-01 was a Monday.
  if (pDayOfWeek != nullptr) *pDayOfWeek = static_cast<YDayOfWeek>((dateTime / Y_TICKS_PER_DAY + 1) % 7);
  // Whole units since the start are counted first, then reduced by the next larger unit. Hour 49
  // of the count is 2 * 24 + 1, so it gives 1. The remainder is small, so the cast to 32 bits
  // loses nothing.
  if (pHour != nullptr) *pHour = static_cast<YInt32>((dateTime / Y_TICKS_PER_HOUR) % 24);
  if (pMinute != nullptr) *pMinute = static_cast<YInt32>((dateTime / Y_TICKS_PER_MINUTE) % 60);
  if (pSecond != nullptr) *pSecond = static_cast<YInt32>((dateTime / Y_TICKS_PER_SECOND) % 60);
  if (pMillisecond != nullptr) *pMillisecond = static_cast<YInt32>((dateTime / Y_TICKS_PER_MILLISECOND) % 1000);
  return Y_OK;
}

// Each generated getter passes nine pointers with pValue in the place of its part. It needs its
// own null check, because YDateTimeGetParts takes null as "not wanted" and would succeed without
// giving a result.
#define Y_DATE_TIME_PART(Name, Type, ...)                                                  \
  extern "C" YResult YDateTimeGet##Name(YDateTime dateTime, Type* pValue) noexcept {       \
    Y_CHECK_ARG_NULL(pValue);                                                              \
    return YDateTimeGetParts(dateTime, __VA_ARGS__);                                       \
  }
// The place of pValue must follow the parameter order of YDateTimeGetParts. The compiler catches a
// misplaced DayOfWeek by its pointer type, but a swap among the YInt32 parts would compile and
// return the wrong part.
Y_DATE_TIME_PART(Year, YInt32, pValue, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)
Y_DATE_TIME_PART(DayOfYear, YInt32, nullptr, pValue, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)
Y_DATE_TIME_PART(Month, YInt32, nullptr, nullptr, pValue, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)
Y_DATE_TIME_PART(Day, YInt32, nullptr, nullptr, nullptr, pValue, nullptr, nullptr, nullptr, nullptr, nullptr)
Y_DATE_TIME_PART(DayOfWeek, YDayOfWeek, nullptr, nullptr, nullptr, nullptr, pValue, nullptr, nullptr, nullptr, nullptr)
Y_DATE_TIME_PART(Hour, YInt32, nullptr, nullptr, nullptr, nullptr, nullptr, pValue, nullptr, nullptr, nullptr)
Y_DATE_TIME_PART(Minute, YInt32, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, pValue, nullptr, nullptr)
Y_DATE_TIME_PART(Second, YInt32, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, pValue, nullptr)
Y_DATE_TIME_PART(Millisecond, YInt32, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, pValue)
#undef Y_DATE_TIME_PART

extern "C" YResult YDateTimeGetTicks(YDateTime dateTime, YInt64* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  Y_CHECK_ARG_VALID(Valid(dateTime), dateTime);
  *pValue = dateTime;
  return Y_OK;
}
extern "C" YResult YDateTimeGetDate(YDateTime dateTime, YDateTime* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  // With the value known to be 0 or more, the remainder is the time since midnight, and
  // subtracting it can only round down to the start of the same day.
  Y_CHECK_ARG_VALID(Valid(dateTime), dateTime);
  *pValue = dateTime - dateTime % Y_TICKS_PER_DAY;
  return Y_OK;
}
extern "C" YResult YDateTimeGetTimeOfDay(YDateTime dateTime, YTimeSpan* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  // The result then lies between 0 and one tick less than a day.
  Y_CHECK_ARG_VALID(Valid(dateTime), dateTime);
  *pValue = dateTime % Y_TICKS_PER_DAY;
  return Y_OK;
}

// ---- Arithmetic --------------------------------------------------------------------

extern "C" YResult YDateTimeAdd(YDateTime dateTime, YTimeSpan timeSpan, YDateTime* pResult) noexcept {
  // Validity comes first because the bounds below are computed from the value: for a valid one,
  // neither -dateTime nor kMaxTicks - dateTime can overflow.
  Y_CHECK_ARG_VALID(Valid(dateTime), dateTime);
  Y_CHECK_ARG_NULL(pResult);
  // The span is compared with the room left on its side instead of testing a finished sum, which
  // might wrap. At kMaxTicks a span of 1 exceeds the remaining 0 and is refused; at 10 a span of
  // -10 is accepted and gives 0.
  if (timeSpan < 0 ? timeSpan < -dateTime : timeSpan > kMaxTicks - dateTime) {
    return OutOfRange(u"timeSpan is out of range", u"timeSpan");
  }
  *pResult = dateTime + timeSpan;
  return Y_OK;
}
extern "C" YResult YDateTimeSubtractTimeSpan(YDateTime dateTime, YTimeSpan timeSpan, YDateTime* pResult) noexcept {
  // The span itself is never negated, since the smallest 64-bit value has no positive counterpart.
  // From tick 10, a span of 10 gives 0 and a span of 11 is refused.
  Y_CHECK_ARG_VALID(Valid(dateTime), dateTime);
  Y_CHECK_ARG_NULL(pResult);
  // The mirror of the sum; a valid date-time minus any 64-bit span cannot
  // wrap when the span is compared against the bounds first.
  if (timeSpan > 0 ? timeSpan > dateTime : timeSpan < dateTime - kMaxTicks) {
    return OutOfRange(u"timeSpan is out of range", u"timeSpan");
  }
  *pResult = dateTime - timeSpan;
  return Y_OK;
}
extern "C" YResult YDateTimeSubtract(YDateTime value1, YDateTime value2, YTimeSpan* pTimeSpan) noexcept {
  Y_CHECK_ARG_VALID(Valid(value1), value1);
  Y_CHECK_ARG_VALID(Valid(value2), value2);
  Y_CHECK_ARG_NULL(pTimeSpan);
  // Both values lie between 0 and kMaxTicks, so their difference fits in 64 bits and the
  // subtraction has no overflow to report.
  return YTimeSpanSubtract(value1, value2, pTimeSpan);
}
extern "C" YResult YDateTimeAddTicks(YDateTime dateTime, YInt64 ticks, YDateTime* pResult) noexcept {
  YTimeSpan span = 0;
  // The range is left to YDateTimeAdd, so a sum outside the calendar is reported under the name
  // timeSpan, not ticks.
  YResult result = YTimeSpanFromTicks(ticks, &span);
  return Y_FAILED(result) ? result : YDateTimeAdd(dateTime, span, pResult);
}

// The number is turned into a span before the date-time is looked at, so a NaN or an overflow in
// value is reported ahead of an invalid dateTime. Adding 1.5 days adds a span of 1296000000000
// ticks.
#define Y_DATE_TIME_ADD_UNIT(Unit)                                                                      \
  extern "C" YResult YDateTimeAdd##Unit(YDateTime dateTime, YDouble value, YDateTime* pResult) noexcept { \
    YTimeSpan span = 0;                                                                                 \
    YResult result = YTimeSpanFrom##Unit(value, &span);                                                 \
    return Y_FAILED(result) ? result : YDateTimeAdd(dateTime, span, pResult);                           \
  }
Y_DATE_TIME_ADD_UNIT(Days)
Y_DATE_TIME_ADD_UNIT(Hours)
Y_DATE_TIME_ADD_UNIT(Minutes)
Y_DATE_TIME_ADD_UNIT(Seconds)
Y_DATE_TIME_ADD_UNIT(Milliseconds)
#undef Y_DATE_TIME_ADD_UNIT

extern "C" YResult YDateTimeAddMonths(YDateTime dateTime, YInt32 months, YDateTime* pResult) noexcept {
  // The limit equals 10000 years of 12 months, enough to cross the whole calendar, and keeps the
  // 32-bit month and year sums far from overflow.
  if (months < -120000 || months > 120000) return OutOfRange(u"value is out of range", u"value");
  Y_CHECK_ARG_NULL(pResult);
  Y_CHECK_ARG_VALID(Valid(dateTime), dateTime);
  DateParts parts = SplitDate(dateTime);
  // The remainder takes the sign of months, so m lies between -10 and 23 and one correction by 12
  // is enough. January 2024 minus 13 months gives m = 0 and y = 2023, corrected to December 2022.
  YInt32 m = parts.month + months % 12;
  YInt32 y = parts.year + months / 12;
  if (m <= 0) {
    y -= 1;
    m += 12;
  } else if (m > 12) {
    y += 1;
    m -= 12;
  }
  // This must come before DaysIn and FromParts, which do not check the year.
  if (y < 1 || y > 9999) return OutOfRange(u"value is out of range", u"value");
  // The day is cut to the length of the target month, so 31 January 2023 plus one month is 28
  // February. The time of day is added back as raw ticks below, which also keeps the part finer
  // than a millisecond.
  YInt32 day = parts.day < DaysIn(y, m) ? parts.day : DaysIn(y, m);
  *pResult = FromParts(y, m, day, 0, 0, 0, 0) + dateTime % Y_TICKS_PER_DAY;
  return Y_OK;
}
extern "C" YResult YDateTimeAddYears(YDateTime dateTime, YInt32 years, YDateTime* pResult) noexcept {
  // The bound keeps years * 12 within the 120000 months that YDateTimeAddMonths accepts.
  if (years < -10000 || years > 10000) return OutOfRange(u"value is out of range", u"value");
  return YDateTimeAddMonths(dateTime, years * 12, pResult);
}
// Gives -1 when the first value is the earlier, the opposite sign of YDateTimeCompareValues; the
// two cannot stand in for each other.
extern "C" YResult YDateTimeCompare(YDateTime value1, YDateTime value2, YInt32* pResult) noexcept {
  Y_CHECK_ARG_VALID(Valid(value1), value1);
  Y_CHECK_ARG_VALID(Valid(value2), value2);
  Y_CHECK_ARG_NULL(pResult);
  *pResult = value1 < value2 ? -1 : (value1 > value2 ? 1 : 0);
  return Y_OK;
}

// ---- Text ----------------------------------------------------------------------------

extern "C" YResult YDateTimeToString(YDateTime dateTime, HYString hFormat, HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(phValue);
  YInt32 format = 0;
  Y_CHECK(ycore::TimeFormatChar(hFormat, &format));
  // A negative code stands for a format of more than one character, while 0 stands for an empty
  // one and is handled in the switch.
  if (format < 0) {
    return Y_REPORT(Y_E_ARGUMENT_FORMAT, u"YDateTime format string length is greater than one", u"hFormat");
  }
  Y_CHECK_ARG_VALID(Valid(dateTime), dateTime);
  // The starting values describe the default form with date, time and seconds; the cases below
  // change only what differs from it.
  bool date = true, time = true, seconds = true, fraction = false;
  YWChar separator = u' ';
  YWChar suffix = 0;
  switch (format) {
    case 0: case u'G': case u'F': break;
    case u'g': case u'f': seconds = false; break;
    case u'D': case u'd': time = false; break;
    case u'T': date = false; break;
    case u't': date = false, seconds = false; break;
    case u's': separator = u'T'; break;
    case u'O': case u'o': separator = u'T', fraction = true; break;
    case u'u':
      suffix = u'Z';
      // The input is passed by value, so the same variable can take the result. The conversion
      // must come before the split into parts, and its failure ends the call, so "u" fails for
      // dates before 1601.
      Y_CHECK(YDateTimeToUniversalTime(dateTime, &dateTime));
      break;
    default:
      return Y_REPORT(Y_E_ARGUMENT_FORMAT, u"Invalid YDateTime format character in format string", u"hFormat");
  }
  YInt32 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
  // The result can be ignored, because the value was checked above and a converted one is in range
  // as well.
  YDateTimeGetParts(dateTime, &year, nullptr, &month, &day, nullptr, &hour, &minute, &second, &millisecond);
  // The longest form takes 27 characters. The text is never terminated; its length is passed on
  // when the string is made.
  YWChar text[32];  // "9999-12-31T23:59:59.9990000" at most
  YWChar* p = text;
  if (date) {
    p = ycore::TimeDigits(p, year, 4);
    *p++ = u'-';
    p = ycore::TimeDigits(p, month, 2);
    *p++ = u'-';
    p = ycore::TimeDigits(p, day, 2);
    // The separator belongs only between the two halves, so a date on its own ends after the day.
    if (time) *p++ = separator;
  }
  if (time) {
    p = ycore::TimeDigits(p, hour, 2);
    *p++ = u':';
    p = ycore::TimeDigits(p, minute, 2);
    if (seconds) {
      *p++ = u':';
      p = ycore::TimeDigits(p, second, 2);
    }
    if (fraction) {
      *p++ = u'.';
      // Scales the milliseconds to ticks to fill seven digits: 5 ms becomes 50000, written as
      // 0050000. Ticks below a millisecond are not shown.
      p = ycore::TimeDigits(p, static_cast<YInt64>(millisecond) * 10000, 7);
    }
  }
  if (suffix != 0) *p++ = suffix;
  return YStringCreateW(text, static_cast<YInt32>(p - text), phValue);
}
extern "C" YResult YDateTimeToStringA(YDateTime dateTime, const YAChar* szFormat, HYString* phValue) noexcept {
  // The helper supplies the format as a string handle, and the lambda passes it to
  // YDateTimeToString, so the checks and forms are written only once.
  return ycore::WithTimeFormat(szFormat,
                               [&](HYString hFormat) { return YDateTimeToString(dateTime, hFormat, phValue); });
}
extern "C" YResult YDateTimeToStringW(YDateTime dateTime, const YWChar* szFormat, HYString* phValue) noexcept {
  return ycore::WithTimeFormat(szFormat,
                               [&](HYString hFormat) { return YDateTimeToString(dateTime, hFormat, phValue); });
}

// ---- Value slots ---------------------------------------------------------------------

// The reversed sign of the value slots: -1 when the first date-time is the later.
extern "C" YResult YDateTimeCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                          YSizeType value2Size, YInt32* pResult) noexcept {
  // The ticks are compared as plain integers without a validity check, so values outside the
  // calendar are ordered too.
  return YInt64CompareValues(pValue1, value1Size, pValue2, value2Size, pResult);
}
extern "C" YResult YDateTimeGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) noexcept {
  // The hash is taken from the same ticks that the comparison uses, so equal date-times have equal
  // hash codes.
  return YInt64GetValueHashCode(pValue, valueSize, pResult);
}
extern "C" YResult YDateTimeValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                          HYString* phString) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  // The size must match exactly before the copy below, which reads that many bytes.
  if (valueSize != sizeof(YDateTime)) return Y_REPORT_INVALID_ARG(valueSize);
  YDateTime value;
  // Copying the bytes works for any alignment of pValue, which a cast and a direct read would not.
  std::memcpy(&value, pValue, sizeof value);
  return YDateTimeToString(value, hFormat, phString);
}
