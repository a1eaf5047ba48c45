/** \file
 * YCore's time values: time spans and dates and times.  Part of
 * core/values.h. */
#ifndef Y_CORE_VALUES_DATE_TIME_H
#define Y_CORE_VALUES_DATE_TIME_H

#include "../core.h"
#include "../text.h"
#include "../types.h"

/* ---- Time spans -------------------------------------------------------------- */

/** A duration: a signed count of 100-ns ticks; every 64-bit value is valid.
 * Spans built from parts or units stay within +-922337203685477 ms. */
typedef YInt64 YTimeSpan;

/** @{ */
/** The ticks of one millisecond, second, minute, hour and day. */
#define Y_TICKS_PER_MILLISECOND 10000LL
#define Y_TICKS_PER_SECOND 10000000LL
#define Y_TICKS_PER_MINUTE 600000000LL
#define Y_TICKS_PER_HOUR 36000000000LL
#define Y_TICKS_PER_DAY 864000000000LL
/** @} */

/** @{ */
/** The time span type, and a span from ticks or from parts (days to milliseconds). */
Y_API YResult YTimeSpanDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YTimeSpanTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YTimeSpanFromTicks(YInt64 ticks, YTimeSpan* pTimeSpan) Y_NOEXCEPT;
Y_API YResult YTimeSpanCreate(YInt32 days, YInt32 hours, YInt32 minutes, YInt32 seconds, YInt32 milliseconds,
                              YTimeSpan* pTimeSpan) Y_NOEXCEPT;
/** @} */
/** @{ */
/** A span from a count of units; fractional units rounded half away from
 * zero to whole milliseconds. */
Y_API YResult YTimeSpanFromDays(YDouble value, YTimeSpan* pTimeSpan) Y_NOEXCEPT;
Y_API YResult YTimeSpanFromHours(YDouble value, YTimeSpan* pTimeSpan) Y_NOEXCEPT;
Y_API YResult YTimeSpanFromMinutes(YDouble value, YTimeSpan* pTimeSpan) Y_NOEXCEPT;
Y_API YResult YTimeSpanFromSeconds(YDouble value, YTimeSpan* pTimeSpan) Y_NOEXCEPT;
Y_API YResult YTimeSpanFromMilliseconds(YDouble value, YTimeSpan* pTimeSpan) Y_NOEXCEPT;
/** @} */
/** @{ */
/** Span arithmetic: the sum, the difference, the negation and the absolute
 * value (Duration). */
Y_API YResult YTimeSpanAdd(YTimeSpan value1, YTimeSpan value2, YTimeSpan* pResult) Y_NOEXCEPT;
Y_API YResult YTimeSpanSubtract(YTimeSpan value1, YTimeSpan value2, YTimeSpan* pResult) Y_NOEXCEPT;
Y_API YResult YTimeSpanNegate(YTimeSpan value, YTimeSpan* pResult) Y_NOEXCEPT;
Y_API YResult YTimeSpanDuration(YTimeSpan value, YTimeSpan* pResult) Y_NOEXCEPT;
/** @} */
/** Natural order: -1 when value1 is the smaller. */
Y_API YResult YTimeSpanCompare(YTimeSpan value1, YTimeSpan value2, YInt32* pResult) Y_NOEXCEPT;
/** The parts of the span; each out-parameter may be NULL; parts of a
 * negative span are <= 0. */
Y_API YResult YTimeSpanGetParts(YTimeSpan value, YInt32* pDays, YInt32* pHours, YInt32* pMinutes, YInt32* pSeconds,
                                YInt32* pMilliseconds) Y_NOEXCEPT;
/** @{ */
/** One part of the span (<= 0 for a negative span), the whole span in one
 * unit, fractions kept (Total), or its ticks. */
Y_API YResult YTimeSpanGetDays(YTimeSpan value, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanGetHours(YTimeSpan value, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanGetMinutes(YTimeSpan value, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanGetSeconds(YTimeSpan value, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanGetMilliseconds(YTimeSpan value, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanGetTotalDays(YTimeSpan value, YDouble* pValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanGetTotalHours(YTimeSpan value, YDouble* pValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanGetTotalMinutes(YTimeSpan value, YDouble* pValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanGetTotalSeconds(YTimeSpan value, YDouble* pValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanGetTotalMilliseconds(YTimeSpan value, YDouble* pValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanGetTicks(YTimeSpan value, YInt64* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** Formats "c", "t", "T" (and empty): [d.]hh:mm:ss[.fffffff]; "G":
 * d.hh:mm:ss.fffffff; "g": [d.]h:mm:ss[.fff]. */
Y_API YResult YTimeSpanToString(YTimeSpan value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanToStringA(YTimeSpan value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanToStringW(YTimeSpan value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** Whether a span, or a span from these parts, is valid; answered directly. */
Y_API YBoolean YTimeSpanIsValid(YTimeSpan value) Y_NOEXCEPT;
Y_API YBoolean YTimeSpanArePartsValid(YInt32 days, YInt32 hours, YInt32 minutes, YInt32 seconds,
                                      YInt32 milliseconds) Y_NOEXCEPT;
/** @} */
/** @{ */
/** The reversed sign of the primitive types: -1 when the first is the greater. */
Y_API YResult YTimeSpanCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                     YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YTimeSpanGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YTimeSpanValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                     HYString* phString) Y_NOEXCEPT;
/** @} */

/* ---- Dates and times --------------------------------------------------------- */

/** A point in time: 100-ns ticks since 0001-01-01 00:00:00 (proleptic
 * Gregorian), valid from 0 to Y_DATE_TIME_MAX_TICKS (9999-12-31
 * 23:59:59.9999999). Whether it is local or UTC is the caller's knowledge. */
typedef YInt64 YDateTime;

/** The last valid YDateTime, 9999-12-31 23:59:59.9999999. */
#define Y_DATE_TIME_MAX_TICKS 3155378975999999999LL

/** The days of the week, Sunday first. */
typedef enum YDayOfWeek_ Y_ENUM_BASE {
  ydowSunday = 0,
  ydowMonday = 1,
  ydowTuesday = 2,
  ydowWednesday = 3,
  ydowThursday = 4,
  ydowFriday = 5,
  ydowSaturday = 6
} YDayOfWeek;

/** @{ */
/** The enum type of the days and the date-time type; leap years and the days
 * of a month; and a date and time from ticks, from parts, or from a date
 * alone (midnight). */
Y_API YResult YDayOfWeekDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YDayOfWeekTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YDateTimeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YDateTimeTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YDateTimeIsLeapYear(YInt32 year, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetDaysInMonth(YInt32 year, YInt32 month, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeFromTicks(YInt64 ticks, YDateTime* pDateTime) Y_NOEXCEPT;
Y_API YResult YDateTimeCreate(YInt32 year, YInt32 month, YInt32 day, YInt32 hour, YInt32 minute, YInt32 second,
                              YInt32 millisecond, YDateTime* pDateTime) Y_NOEXCEPT;
Y_API YResult YDateTimeCreateDate(YInt32 year, YInt32 month, YInt32 day, YDateTime* pDateTime) Y_NOEXCEPT;
/** @} */
/** @{ */
/** The clock and the current time zone (whole milliseconds for local times). */
Y_API YResult YDateTimeGetUtcNow(YDateTime* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetNow(YDateTime* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetToday(YDateTime* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeToLocalTime(YDateTime dateTime, YDateTime* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeToUniversalTime(YDateTime dateTime, YDateTime* pResult) Y_NOEXCEPT;
/** @} */
/** The parts of the date and time; every out-parameter may be NULL. */
Y_API YResult YDateTimeGetParts(YDateTime dateTime, YInt32* pYear, YInt32* pDayOfYear, YInt32* pMonth, YInt32* pDay,
                                YDayOfWeek* pDayOfWeek, YInt32* pHour, YInt32* pMinute, YInt32* pSecond,
                                YInt32* pMillisecond) Y_NOEXCEPT;
/** @{ */
/** One part of the date and time, its ticks, its date (midnight) or its time
 * of day. */
Y_API YResult YDateTimeGetYear(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetDayOfYear(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetMonth(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetDay(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetDayOfWeek(YDateTime dateTime, YDayOfWeek* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetHour(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetMinute(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetSecond(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetMillisecond(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetTicks(YDateTime dateTime, YInt64* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetDate(YDateTime dateTime, YDateTime* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetTimeOfDay(YDateTime dateTime, YTimeSpan* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** Date arithmetic: a span or a count of units added or taken away, and the span between two dates. */
Y_API YResult YDateTimeAdd(YDateTime dateTime, YTimeSpan timeSpan, YDateTime* pResult) Y_NOEXCEPT;
Y_API YResult YDateTimeSubtractTimeSpan(YDateTime dateTime, YTimeSpan timeSpan, YDateTime* pResult) Y_NOEXCEPT;
Y_API YResult YDateTimeSubtract(YDateTime value1, YDateTime value2, YTimeSpan* pTimeSpan) Y_NOEXCEPT;
Y_API YResult YDateTimeAddTicks(YDateTime dateTime, YInt64 ticks, YDateTime* pResult) Y_NOEXCEPT;
Y_API YResult YDateTimeAddDays(YDateTime dateTime, YDouble value, YDateTime* pResult) Y_NOEXCEPT;
Y_API YResult YDateTimeAddHours(YDateTime dateTime, YDouble value, YDateTime* pResult) Y_NOEXCEPT;
Y_API YResult YDateTimeAddMinutes(YDateTime dateTime, YDouble value, YDateTime* pResult) Y_NOEXCEPT;
Y_API YResult YDateTimeAddSeconds(YDateTime dateTime, YDouble value, YDateTime* pResult) Y_NOEXCEPT;
Y_API YResult YDateTimeAddMilliseconds(YDateTime dateTime, YDouble value, YDateTime* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** The day is clamped to the length of the resulting month. */
Y_API YResult YDateTimeAddMonths(YDateTime dateTime, YInt32 months, YDateTime* pResult) Y_NOEXCEPT;
Y_API YResult YDateTimeAddYears(YDateTime dateTime, YInt32 years, YDateTime* pResult) Y_NOEXCEPT;
/** @} */
/** Natural order: -1 when value1 is the earlier. */
Y_API YResult YDateTimeCompare(YDateTime value1, YDateTime value2, YInt32* pResult) Y_NOEXCEPT;
/** @{ */
/** Formats "G"/"F" (and empty) yyyy-MM-dd HH:mm:ss, "g"/"f" yyyy-MM-dd HH:mm,
 * "D"/"d" yyyy-MM-dd, "T" HH:mm:ss, "t" HH:mm, "s" yyyy-MM-ddTHH:mm:ss,
 * "O"/"o" yyyy-MM-ddTHH:mm:ss.fffffff, "u" (UTC of a local time)
 * yyyy-MM-dd HH:mm:ssZ. */
Y_API YResult YDateTimeToString(YDateTime dateTime, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YDateTimeToStringA(YDateTime dateTime, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YDateTimeToStringW(YDateTime dateTime, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** Whether a date and time, a date or a set of parts is valid; answered
 * directly. */
Y_API YBoolean YDateTimeIsValid(YDateTime dateTime) Y_NOEXCEPT;
Y_API YBoolean YDateTimeIsValidDate(YInt32 year, YInt32 month, YInt32 day) Y_NOEXCEPT;
Y_API YBoolean YDateTimeIsValidParts(YInt32 year, YInt32 month, YInt32 day, YInt32 hour, YInt32 minute,
                                     YInt32 second, YInt32 millisecond) Y_NOEXCEPT;
/** @} */
/** @{ */
/** The reversed sign of the primitive types: -1 when the first is the later. */
Y_API YResult YDateTimeCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                     YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YDateTimeGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YDateTimeValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                     HYString* phString) Y_NOEXCEPT;
/** @} */

#endif
