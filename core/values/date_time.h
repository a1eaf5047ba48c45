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

/** \ingroup values
 * Makes a fresh definition record of the time span type for the registry
 * (YTypeRegister calls it through YTimeSpanTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YTimeSpanDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the time span type (its values are YTimeSpan ticks), registered on
 * its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YTimeSpanTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes a time span of a number of ticks; every 64-bit value is a span.
 * @param ticks The 100-ns ticks.
 * @param[out] pTimeSpan Receives the span. Not NULL.
 * @return Y_OK; -11 when pTimeSpan is NULL. */
Y_API YResult YTimeSpanFromTicks(YInt64 ticks, YTimeSpan* pTimeSpan) Y_NOEXCEPT;
/** \ingroup values
 * Makes a time span of days, hours, minutes, seconds and milliseconds, which
 * may be of any sign and size as long as their sum stays within
 * +-922337203685477 ms.
 * @param days The days.
 * @param hours The hours.
 * @param minutes The minutes.
 * @param seconds The seconds.
 * @param milliseconds The milliseconds.
 * @param[out] pTimeSpan Receives the span. Not NULL.
 * @return Y_OK; -11 when pTimeSpan is NULL; -8 "Overflow occurred" for parts
 *         whose sum lies beyond +-922337203685477 ms. */
Y_API YResult YTimeSpanCreate(YInt32 days, YInt32 hours, YInt32 minutes, YInt32 seconds, YInt32 milliseconds,
                              YTimeSpan* pTimeSpan) Y_NOEXCEPT;
/** \ingroup values
 * Makes a time span of a number of days, a fraction rounded half away from
 * zero to whole milliseconds.
 * @param value The days.
 * @param[out] pTimeSpan Receives the span. Not NULL.
 * @return Y_OK; -11 when pTimeSpan is NULL; -10 "value is NaN"; -8 "Overflow
 *         occurred" for a value beyond +-922337203685477 ms (an infinity
 *         included). */
Y_API YResult YTimeSpanFromDays(YDouble value, YTimeSpan* pTimeSpan) Y_NOEXCEPT;
/** \ingroup values
 * Makes a time span of a number of hours, a fraction rounded half away from
 * zero to whole milliseconds.
 * @param value The hours.
 * @param[out] pTimeSpan Receives the span. Not NULL.
 * @return Y_OK; -11 when pTimeSpan is NULL; -10 "value is NaN"; -8 "Overflow
 *         occurred" for a value beyond +-922337203685477 ms (an infinity
 *         included). */
Y_API YResult YTimeSpanFromHours(YDouble value, YTimeSpan* pTimeSpan) Y_NOEXCEPT;
/** \ingroup values
 * Makes a time span of a number of minutes, a fraction rounded half away from
 * zero to whole milliseconds.
 * @param value The minutes.
 * @param[out] pTimeSpan Receives the span. Not NULL.
 * @return Y_OK; -11 when pTimeSpan is NULL; -10 "value is NaN"; -8 "Overflow
 *         occurred" for a value beyond +-922337203685477 ms (an infinity
 *         included). */
Y_API YResult YTimeSpanFromMinutes(YDouble value, YTimeSpan* pTimeSpan) Y_NOEXCEPT;
/** \ingroup values
 * Makes a time span of a number of seconds, a fraction rounded half away from
 * zero to whole milliseconds.
 * @param value The seconds.
 * @param[out] pTimeSpan Receives the span. Not NULL.
 * @return Y_OK; -11 when pTimeSpan is NULL; -10 "value is NaN"; -8 "Overflow
 *         occurred" for a value beyond +-922337203685477 ms (an infinity
 *         included). */
Y_API YResult YTimeSpanFromSeconds(YDouble value, YTimeSpan* pTimeSpan) Y_NOEXCEPT;
/** \ingroup values
 * Makes a time span of a number of milliseconds, a fraction rounded half away
 * from zero to whole milliseconds.
 * @param value The milliseconds.
 * @param[out] pTimeSpan Receives the span. Not NULL.
 * @return Y_OK; -11 when pTimeSpan is NULL; -10 "value is NaN"; -8 "Overflow
 *         occurred" for a value beyond +-922337203685477 ms (an infinity
 *         included). */
Y_API YResult YTimeSpanFromMilliseconds(YDouble value, YTimeSpan* pTimeSpan) Y_NOEXCEPT;
/** \ingroup values
 * Adds two time spans.
 * @param value1 The first span.
 * @param value2 The second span.
 * @param[out] pResult Receives the sum. Not NULL.
 * @return Y_OK; -11 when pResult is NULL; -8 "Overflow occurred" for a sum
 *         beyond the 64-bit range of ticks. */
Y_API YResult YTimeSpanAdd(YTimeSpan value1, YTimeSpan value2, YTimeSpan* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Subtracts a time span from another.
 * @param value1 The span subtracted from.
 * @param value2 The span subtracted.
 * @param[out] pResult Receives value1 - value2. Not NULL.
 * @return Y_OK; -11 when pResult is NULL; -8 "Overflow occurred" for a
 *         difference beyond the 64-bit range of ticks. */
Y_API YResult YTimeSpanSubtract(YTimeSpan value1, YTimeSpan value2, YTimeSpan* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Gives a time span with the opposite sign.
 * @param value The span.
 * @param[out] pResult Receives -value. Not NULL.
 * @return Y_OK; -11 when pResult is NULL; -8 "Overflow occurred" for the
 *         smallest span, whose opposite has no 64-bit value. */
Y_API YResult YTimeSpanNegate(YTimeSpan value, YTimeSpan* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Gives the length of a time span without its sign.
 * @param value The span.
 * @param[out] pResult Receives the absolute value. Not NULL.
 * @return Y_OK; -11 when pResult is NULL; -8 "Overflow occurred" for the
 *         smallest span, whose absolute value has no 64-bit value. */
Y_API YResult YTimeSpanDuration(YTimeSpan value, YTimeSpan* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Compares two time spans in their natural order.
 * @param value1 The first span.
 * @param value2 The second span.
 * @param[out] pResult Receives -1 when value1 is the shorter (signed), 1 when
 *        it is the longer, 0 when they are equal. Not NULL.
 * @return Y_OK; -11 when pResult is NULL. */
Y_API YResult YTimeSpanCompare(YTimeSpan value1, YTimeSpan value2, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Splits a time span into whole days, hours (0 to 23), minutes, seconds and
 * milliseconds; the parts of a negative span are 0 or less.
 * @param value The span.
 * @param[out] pDays Receives the days; NULL when not wanted.
 * @param[out] pHours Receives the hours; NULL when not wanted.
 * @param[out] pMinutes Receives the minutes; NULL when not wanted.
 * @param[out] pSeconds Receives the seconds; NULL when not wanted.
 * @param[out] pMilliseconds Receives the milliseconds; NULL when not wanted.
 * @return Y_OK, always. */
Y_API YResult YTimeSpanGetParts(YTimeSpan value, YInt32* pDays, YInt32* pHours, YInt32* pMinutes, YInt32* pSeconds,
                                YInt32* pMilliseconds) Y_NOEXCEPT;
/** \ingroup values
 * Gives one part of a time span: its whole days (0 or less for a negative
 * span).
 * @param value The span.
 * @param[out] pValue Receives the part. Not NULL.
 * @return Y_OK; -11 when pValue is NULL. */
Y_API YResult YTimeSpanGetDays(YTimeSpan value, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives one part of a time span: its hours of the day part, -23 to 23 (0 or
 * less for a negative span).
 * @param value The span.
 * @param[out] pValue Receives the part. Not NULL.
 * @return Y_OK; -11 when pValue is NULL. */
Y_API YResult YTimeSpanGetHours(YTimeSpan value, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives one part of a time span: its minutes of the hour part, -59 to 59 (0 or
 * less for a negative span).
 * @param value The span.
 * @param[out] pValue Receives the part. Not NULL.
 * @return Y_OK; -11 when pValue is NULL. */
Y_API YResult YTimeSpanGetMinutes(YTimeSpan value, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives one part of a time span: its seconds of the minute part, -59 to 59 (0
 * or less for a negative span).
 * @param value The span.
 * @param[out] pValue Receives the part. Not NULL.
 * @return Y_OK; -11 when pValue is NULL. */
Y_API YResult YTimeSpanGetSeconds(YTimeSpan value, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives one part of a time span: its milliseconds of the second part, -999 to
 * 999 (0 or less for a negative span).
 * @param value The span.
 * @param[out] pValue Receives the part. Not NULL.
 * @return Y_OK; -11 when pValue is NULL. */
Y_API YResult YTimeSpanGetMilliseconds(YTimeSpan value, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives the whole time span in days, fractions kept.
 * @param value The span.
 * @param[out] pValue Receives the span in days. Not NULL.
 * @return Y_OK; -11 when pValue is NULL. */
Y_API YResult YTimeSpanGetTotalDays(YTimeSpan value, YDouble* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives the whole time span in hours, fractions kept.
 * @param value The span.
 * @param[out] pValue Receives the span in hours. Not NULL.
 * @return Y_OK; -11 when pValue is NULL. */
Y_API YResult YTimeSpanGetTotalHours(YTimeSpan value, YDouble* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives the whole time span in minutes, fractions kept.
 * @param value The span.
 * @param[out] pValue Receives the span in minutes. Not NULL.
 * @return Y_OK; -11 when pValue is NULL. */
Y_API YResult YTimeSpanGetTotalMinutes(YTimeSpan value, YDouble* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives the whole time span in seconds, fractions kept.
 * @param value The span.
 * @param[out] pValue Receives the span in seconds. Not NULL.
 * @return Y_OK; -11 when pValue is NULL. */
Y_API YResult YTimeSpanGetTotalSeconds(YTimeSpan value, YDouble* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives the whole time span in milliseconds, fractions kept, limited to
 * +-922337203685477.
 * @param value The span.
 * @param[out] pValue Receives the span in milliseconds. Not NULL.
 * @return Y_OK; -11 when pValue is NULL. */
Y_API YResult YTimeSpanGetTotalMilliseconds(YTimeSpan value, YDouble* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives the ticks of a time span.
 * @param value The span.
 * @param[out] pValue Receives the ticks. Not NULL.
 * @return Y_OK; -11 when pValue is NULL. */
Y_API YResult YTimeSpanGetTicks(YTimeSpan value, YInt64* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Writes a time span as text in one of its formats.
 * @param value The span.
 * @param hFormat The format: "c", "t", "T" or empty for
 *        [-][d.]hh:mm:ss[.fffffff] (the days and the seven fraction digits
 *        only when not 0), "G" for [-]d.hh:mm:ss.fffffff, "g" for
 *        [-][d.]h:mm:ss[.fff]. NULL is empty.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 "YTimeSpan format string length
 *         is greater than one"; -13 "Invalid YTimeSpan format character in
 *         format string". */
Y_API YResult YTimeSpanToString(YTimeSpan value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes a time span as text, as YTimeSpanToString does, with the format as
 * char text (A) or UTF-16 text (W).
 * @param value The span.
 * @param szFormat The format, NUL-terminated, as YTimeSpanToString takes it;
 *        NULL is empty.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 "YTimeSpan format string length
 *         is greater than one"; -13 "Invalid YTimeSpan format character in
 *         format string". */
Y_API YResult YTimeSpanToStringA(YTimeSpan value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanToStringW(YTimeSpan value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Tells whether a time span is valid: every 64-bit value is, so the answer is
 * always Y_TRUE.
 * @param value The span.
 * @return Y_TRUE, directly; nothing is recorded. */
Y_API YBoolean YTimeSpanIsValid(YTimeSpan value) Y_NOEXCEPT;
/** \ingroup values
 * Tells whether parts make a time span, as YTimeSpanCreate takes them: their
 * sum must stay within +-922337203685477 ms.
 * @param days The days.
 * @param hours The hours.
 * @param minutes The minutes.
 * @param seconds The seconds.
 * @param milliseconds The milliseconds.
 * @return Y_TRUE or Y_FALSE, directly; nothing is recorded. */
Y_API YBoolean YTimeSpanArePartsValid(YInt32 days, YInt32 hours, YInt32 minutes, YInt32 seconds,
                                      YInt32 milliseconds) Y_NOEXCEPT;
/** \ingroup values
 * The type's value slot that compares two time spans with the reversed sign of
 * the primitive types.
 * @param[in] pValue1 The first span. Not NULL.
 * @param value1Size The size of the value: 8.
 * @param[in] pValue2 The second span. Not NULL.
 * @param value2Size The size of the value: 8.
 * @param[out] pResult Receives -1 when the first span is the longer, 1 when it
 *        is the shorter, 0 when they are equal. Not NULL.
 * @return Y_OK; -11 when pValue1, pValue2 or pResult is NULL; -10 "value1Size
 *         is invalid" or "value2Size is invalid" for a size other than 8. */
Y_API YResult YTimeSpanCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                     YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The type's value slot that gives the hash code of a time span: the low 32
 * bits of its ticks XOR the high ones.
 * @param[in] pValue The span. Not NULL.
 * @param valueSize The size of the value: 8.
 * @param[out] pResult Receives the hash code. Not NULL.
 * @return Y_OK; -11 when pValue or pResult is NULL; -10 "valueSize is invalid"
 *         for a size other than 8. */
Y_API YResult YTimeSpanGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The type's value slot that writes a time span as text, as YTimeSpanToString
 * does.
 * @param[in] pValue The span. Not NULL.
 * @param valueSize The size of the value: 8.
 * @param hFormat The format, as YTimeSpanToString takes it; NULL is empty.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL; -10 "valueSize is
 *         invalid" for a size other than 8; -13 for an invalid format, as
 *         YTimeSpanToString. */
Y_API YResult YTimeSpanValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                     HYString* phString) Y_NOEXCEPT;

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

/** \ingroup values
 * Makes a fresh definition record of the enum type YDayOfWeek ("YDOW") for the
 * registry (YTypeRegister calls it through YDayOfWeekTypeOf; a program has no
 * need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YDayOfWeekDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the enum type YDayOfWeek ("YDOW"), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YDayOfWeekTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the date-time type for the registry
 * (YTypeRegister calls it through YDateTimeTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YDateTimeDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the date-time type (its values are YDateTime ticks), registered on
 * its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YDateTimeTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Tells whether a year of the Gregorian calendar is a leap year.
 * @param year The year, 1 to 9999.
 * @param[out] pValue Receives Y_TRUE for a leap year. Not NULL.
 * @return Y_OK; -12 "year is out of range"; -11 when pValue is NULL. */
Y_API YResult YDateTimeIsLeapYear(YInt32 year, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives the number of days of a month.
 * @param year The year, 1 to 9999.
 * @param month The month, 1 to 12.
 * @param[out] pValue Receives 28 to 31. Not NULL.
 * @return Y_OK; -12 "year is out of range" or "month is out of range"; -11
 *         when pValue is NULL. */
Y_API YResult YDateTimeGetDaysInMonth(YInt32 year, YInt32 month, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Makes a date and time of a number of ticks, checking them.
 * @param ticks The 100-ns ticks since 0001-01-01 00:00:00, 0 to
 *        Y_DATE_TIME_MAX_TICKS.
 * @param[out] pDateTime Receives the date and time. Not NULL.
 * @return Y_OK; -12 "ticks is out of range"; -11 when pDateTime is NULL. */
Y_API YResult YDateTimeFromTicks(YInt64 ticks, YDateTime* pDateTime) Y_NOEXCEPT;
/** \ingroup values
 * Makes a date and time of its parts, the first part out of range refused.
 * @param year The year, 1 to 9999.
 * @param month The month, 1 to 12.
 * @param day The day, 1 to the days of the month.
 * @param hour The hour, 0 to 23.
 * @param minute The minute, 0 to 59.
 * @param second The second, 0 to 59.
 * @param millisecond The millisecond, 0 to 999.
 * @param[out] pDateTime Receives the date and time. Not NULL.
 * @return Y_OK; -12 "year is out of range" (and likewise "month", "day",
 *         "hour", "minute", "second" or "millisecond is out of range") for the
 *         first part out of its range; -11 when pDateTime is NULL. */
Y_API YResult YDateTimeCreate(YInt32 year, YInt32 month, YInt32 day, YInt32 hour, YInt32 minute, YInt32 second,
                              YInt32 millisecond, YDateTime* pDateTime) Y_NOEXCEPT;
/** \ingroup values
 * Makes the date and time of a date at midnight.
 * @param year The year, 1 to 9999.
 * @param month The month, 1 to 12.
 * @param day The day, 1 to the days of the month.
 * @param[out] pDateTime Receives the date and time. Not NULL.
 * @return Y_OK; -12 "year is out of range", "month is out of range" or "day is
 *         out of range"; -11 when pDateTime is NULL. */
Y_API YResult YDateTimeCreateDate(YInt32 year, YInt32 month, YInt32 day, YDateTime* pDateTime) Y_NOEXCEPT;
/** \ingroup values
 * Gives the current date and time in UTC from the system clock.
 * @param[out] pValue Receives the date and time. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -8 "Overflow occurred" for a clock
 *         beyond the year 9999. */
Y_API YResult YDateTimeGetUtcNow(YDateTime* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives the current local date and time, the system clock converted with the
 * current time zone (whole milliseconds).
 * @param[out] pValue Receives the date and time. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -8 "Overflow occurred" for a time the
 *         conversion cannot give; a failure of the system's conversion, mapped
 *         from its error number. */
Y_API YResult YDateTimeGetNow(YDateTime* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives the current local date at midnight.
 * @param[out] pValue Receives the date. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; the failures of YDateTimeGetNow. */
Y_API YResult YDateTimeGetToday(YDateTime* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Converts a UTC date and time to local time with the current time zone (whole
 * milliseconds).
 * @param dateTime The UTC date and time, valid from 0 to
 *        Y_DATE_TIME_MAX_TICKS.
 * @param[out] pValue Receives the local time. Not NULL.
 * @return Y_OK; -10 "dateTime is invalid" for a date and time outside 0 to
 *         Y_DATE_TIME_MAX_TICKS; -11 when pValue is NULL; -8 "Overflow
 *         occurred" before the year 1601 or for a result beyond the valid
 *         range; a failure of the system's conversion, mapped from its error
 *         number. */
Y_API YResult YDateTimeToLocalTime(YDateTime dateTime, YDateTime* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Converts a local date and time to UTC with the current time zone (whole
 * milliseconds).
 * @param dateTime The local date and time, valid from 0 to
 *        Y_DATE_TIME_MAX_TICKS.
 * @param[out] pResult Receives the UTC time. Not NULL.
 * @return Y_OK; -10 "dateTime is invalid" for a date and time outside 0 to
 *         Y_DATE_TIME_MAX_TICKS; -11 when pResult is NULL; -8 "Overflow
 *         occurred" before the year 1601 or for a result beyond the valid
 *         range; a failure of the system's conversion, mapped from its error
 *         number. */
Y_API YResult YDateTimeToUniversalTime(YDateTime dateTime, YDateTime* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Splits a date and time into its parts.
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param[out] pYear Receives the year; NULL when not wanted.
 * @param[out] pDayOfYear Receives the day of the year, from 1; NULL when not
 *        wanted.
 * @param[out] pMonth Receives the month, 1 to 12; NULL when not wanted.
 * @param[out] pDay Receives the day of the month, from 1; NULL when not
 *        wanted.
 * @param[out] pDayOfWeek Receives the day of the week; NULL when not wanted.
 * @param[out] pHour Receives the hour; NULL when not wanted.
 * @param[out] pMinute Receives the minute; NULL when not wanted.
 * @param[out] pSecond Receives the second; NULL when not wanted.
 * @param[out] pMillisecond Receives the millisecond; NULL when not wanted.
 * @return Y_OK; -10 "dateTime is invalid" for a date and time outside 0 to
 *         Y_DATE_TIME_MAX_TICKS. */
Y_API YResult YDateTimeGetParts(YDateTime dateTime, YInt32* pYear, YInt32* pDayOfYear, YInt32* pMonth, YInt32* pDay,
                                YDayOfWeek* pDayOfWeek, YInt32* pHour, YInt32* pMinute, YInt32* pSecond,
                                YInt32* pMillisecond) Y_NOEXCEPT;
/** \ingroup values
 * Gives one part of a date and time: its year.
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param[out] pValue Receives the part. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -10 "dateTime is invalid" for a date
 *         and time outside 0 to Y_DATE_TIME_MAX_TICKS. */
Y_API YResult YDateTimeGetYear(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives one part of a date and time: its day of the year, from 1.
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param[out] pValue Receives the part. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -10 "dateTime is invalid" for a date
 *         and time outside 0 to Y_DATE_TIME_MAX_TICKS. */
Y_API YResult YDateTimeGetDayOfYear(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives one part of a date and time: its month, 1 to 12.
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param[out] pValue Receives the part. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -10 "dateTime is invalid" for a date
 *         and time outside 0 to Y_DATE_TIME_MAX_TICKS. */
Y_API YResult YDateTimeGetMonth(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives one part of a date and time: its day of the month, from 1.
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param[out] pValue Receives the part. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -10 "dateTime is invalid" for a date
 *         and time outside 0 to Y_DATE_TIME_MAX_TICKS. */
Y_API YResult YDateTimeGetDay(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives one part of a date and time: its day of the week.
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param[out] pValue Receives the part. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -10 "dateTime is invalid" for a date
 *         and time outside 0 to Y_DATE_TIME_MAX_TICKS. */
Y_API YResult YDateTimeGetDayOfWeek(YDateTime dateTime, YDayOfWeek* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives one part of a date and time: its hour, 0 to 23.
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param[out] pValue Receives the part. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -10 "dateTime is invalid" for a date
 *         and time outside 0 to Y_DATE_TIME_MAX_TICKS. */
Y_API YResult YDateTimeGetHour(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives one part of a date and time: its minute, 0 to 59.
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param[out] pValue Receives the part. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -10 "dateTime is invalid" for a date
 *         and time outside 0 to Y_DATE_TIME_MAX_TICKS. */
Y_API YResult YDateTimeGetMinute(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives one part of a date and time: its second, 0 to 59.
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param[out] pValue Receives the part. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -10 "dateTime is invalid" for a date
 *         and time outside 0 to Y_DATE_TIME_MAX_TICKS. */
Y_API YResult YDateTimeGetSecond(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives one part of a date and time: its millisecond, 0 to 999.
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param[out] pValue Receives the part. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -10 "dateTime is invalid" for a date
 *         and time outside 0 to Y_DATE_TIME_MAX_TICKS. */
Y_API YResult YDateTimeGetMillisecond(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives the ticks of a date and time.
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param[out] pValue Receives the ticks. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -10 "dateTime is invalid" for a date
 *         and time outside 0 to Y_DATE_TIME_MAX_TICKS. */
Y_API YResult YDateTimeGetTicks(YDateTime dateTime, YInt64* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives the date of a date and time, at midnight.
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param[out] pValue Receives the date. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -10 "dateTime is invalid" for a date
 *         and time outside 0 to Y_DATE_TIME_MAX_TICKS. */
Y_API YResult YDateTimeGetDate(YDateTime dateTime, YDateTime* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives the time of day of a date and time, as the span since midnight.
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param[out] pValue Receives the span. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -10 "dateTime is invalid" for a date
 *         and time outside 0 to Y_DATE_TIME_MAX_TICKS. */
Y_API YResult YDateTimeGetTimeOfDay(YDateTime dateTime, YTimeSpan* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Adds a time span to a date and time.
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param timeSpan The span, of either sign.
 * @param[out] pResult Receives the sum. Not NULL.
 * @return Y_OK; -10 "dateTime is invalid" for a date and time outside 0 to
 *         Y_DATE_TIME_MAX_TICKS; -11 when pResult is NULL; -12 "timeSpan is
 *         out of range" for a sum outside the valid range. */
Y_API YResult YDateTimeAdd(YDateTime dateTime, YTimeSpan timeSpan, YDateTime* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Takes a time span away from a date and time.
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param timeSpan The span, of either sign.
 * @param[out] pResult Receives the difference. Not NULL.
 * @return Y_OK; -10 "dateTime is invalid" for a date and time outside 0 to
 *         Y_DATE_TIME_MAX_TICKS; -11 when pResult is NULL; -12 "timeSpan is
 *         out of range" for a result outside the valid range. */
Y_API YResult YDateTimeSubtractTimeSpan(YDateTime dateTime, YTimeSpan timeSpan, YDateTime* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Gives the time span between two dates and times.
 * @param value1 The later date and time (for a positive span), valid.
 * @param value2 The date and time subtracted, valid.
 * @param[out] pTimeSpan Receives value1 - value2. Not NULL.
 * @return Y_OK; -10 "value1 is invalid" for a date and time outside 0 to
 *         Y_DATE_TIME_MAX_TICKS, and likewise "value2 is invalid"; -11 when
 *         pTimeSpan is NULL. */
Y_API YResult YDateTimeSubtract(YDateTime value1, YDateTime value2, YTimeSpan* pTimeSpan) Y_NOEXCEPT;
/** \ingroup values
 * Adds a number of ticks to a date and time.
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param ticks The ticks, of either sign.
 * @param[out] pResult Receives the sum. Not NULL.
 * @return Y_OK; -11 when pResult is NULL; -10 "dateTime is invalid" for a date
 *         and time outside 0 to Y_DATE_TIME_MAX_TICKS; -12 "timeSpan is out of
 *         range" for a sum outside the valid range. */
Y_API YResult YDateTimeAddTicks(YDateTime dateTime, YInt64 ticks, YDateTime* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Adds a number of days to a date and time, a fraction rounded half away from
 * zero to whole milliseconds (as YTimeSpanFromDays).
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param value The days, of either sign.
 * @param[out] pResult Receives the sum. Not NULL.
 * @return Y_OK; -11 when pResult is NULL; -10 "value is NaN"; -8 "Overflow
 *         occurred" for a value beyond +-922337203685477 ms; -10 "dateTime is
 *         invalid" for a date and time outside 0 to Y_DATE_TIME_MAX_TICKS; -12
 *         "timeSpan is out of range" for a sum outside the valid range. */
Y_API YResult YDateTimeAddDays(YDateTime dateTime, YDouble value, YDateTime* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Adds a number of hours to a date and time, a fraction rounded half away from
 * zero to whole milliseconds (as YTimeSpanFromHours).
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param value The hours, of either sign.
 * @param[out] pResult Receives the sum. Not NULL.
 * @return Y_OK; -11 when pResult is NULL; -10 "value is NaN"; -8 "Overflow
 *         occurred" for a value beyond +-922337203685477 ms; -10 "dateTime is
 *         invalid" for a date and time outside 0 to Y_DATE_TIME_MAX_TICKS; -12
 *         "timeSpan is out of range" for a sum outside the valid range. */
Y_API YResult YDateTimeAddHours(YDateTime dateTime, YDouble value, YDateTime* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Adds a number of minutes to a date and time, a fraction rounded half away
 * from zero to whole milliseconds (as YTimeSpanFromMinutes).
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param value The minutes, of either sign.
 * @param[out] pResult Receives the sum. Not NULL.
 * @return Y_OK; -11 when pResult is NULL; -10 "value is NaN"; -8 "Overflow
 *         occurred" for a value beyond +-922337203685477 ms; -10 "dateTime is
 *         invalid" for a date and time outside 0 to Y_DATE_TIME_MAX_TICKS; -12
 *         "timeSpan is out of range" for a sum outside the valid range. */
Y_API YResult YDateTimeAddMinutes(YDateTime dateTime, YDouble value, YDateTime* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Adds a number of seconds to a date and time, a fraction rounded half away
 * from zero to whole milliseconds (as YTimeSpanFromSeconds).
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param value The seconds, of either sign.
 * @param[out] pResult Receives the sum. Not NULL.
 * @return Y_OK; -11 when pResult is NULL; -10 "value is NaN"; -8 "Overflow
 *         occurred" for a value beyond +-922337203685477 ms; -10 "dateTime is
 *         invalid" for a date and time outside 0 to Y_DATE_TIME_MAX_TICKS; -12
 *         "timeSpan is out of range" for a sum outside the valid range. */
Y_API YResult YDateTimeAddSeconds(YDateTime dateTime, YDouble value, YDateTime* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Adds a number of milliseconds to a date and time, a fraction rounded half
 * away from zero to whole milliseconds (as YTimeSpanFromMilliseconds).
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param value The milliseconds, of either sign.
 * @param[out] pResult Receives the sum. Not NULL.
 * @return Y_OK; -11 when pResult is NULL; -10 "value is NaN"; -8 "Overflow
 *         occurred" for a value beyond +-922337203685477 ms; -10 "dateTime is
 *         invalid" for a date and time outside 0 to Y_DATE_TIME_MAX_TICKS; -12
 *         "timeSpan is out of range" for a sum outside the valid range. */
Y_API YResult YDateTimeAddMilliseconds(YDateTime dateTime, YDouble value, YDateTime* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Adds a number of months to a date and time; the day is clamped to the length
 * of the resulting month and the time of day kept.
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param months The months, -120000 to 120000.
 * @param[out] pResult Receives the result. Not NULL.
 * @return Y_OK; -12 "value is out of range" for months outside -120000 to
 *         120000 or a result outside the years 1 to 9999; -11 when pResult is
 *         NULL; -10 "dateTime is invalid" for a date and time outside 0 to
 *         Y_DATE_TIME_MAX_TICKS. */
Y_API YResult YDateTimeAddMonths(YDateTime dateTime, YInt32 months, YDateTime* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Adds a number of years to a date and time; 29 February becomes 28 February
 * in a common year, and the time of day is kept.
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param years The years, -10000 to 10000.
 * @param[out] pResult Receives the result. Not NULL.
 * @return Y_OK; -12 "value is out of range" for years outside -10000 to 10000
 *         or a result outside the years 1 to 9999; -11 when pResult is NULL;
 *         -10 "dateTime is invalid" for a date and time outside 0 to
 *         Y_DATE_TIME_MAX_TICKS. */
Y_API YResult YDateTimeAddYears(YDateTime dateTime, YInt32 years, YDateTime* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Compares two dates and times in their natural order.
 * @param value1 The first date and time, valid.
 * @param value2 The second date and time, valid.
 * @param[out] pResult Receives -1 when value1 is the earlier, 1 when it is the
 *        later, 0 when they are equal. Not NULL.
 * @return Y_OK; -10 "value1 is invalid" for a date and time outside 0 to
 *         Y_DATE_TIME_MAX_TICKS, and likewise "value2 is invalid"; -11 when
 *         pResult is NULL. */
Y_API YResult YDateTimeCompare(YDateTime value1, YDateTime value2, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Writes a date and time as text in one of its formats.
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param hFormat The format: "G", "F" or empty for yyyy-MM-dd HH:mm:ss, "g" or
 *        "f" for yyyy-MM-dd HH:mm, "D" or "d" for yyyy-MM-dd, "T" for
 *        HH:mm:ss, "t" for HH:mm, "s" for yyyy-MM-ddTHH:mm:ss, "O" or "o" for
 *        yyyy-MM-ddTHH:mm:ss.fffffff (milliseconds only), "u" for the UTC time
 *        of a local date and time as yyyy-MM-dd HH:mm:ssZ. NULL is empty.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 "YDateTime format string length
 *         is greater than one"; -10 "dateTime is invalid" for a date and time
 *         outside 0 to Y_DATE_TIME_MAX_TICKS; -13 "Invalid YDateTime format
 *         character in format string"; with "u", the failures of
 *         YDateTimeToUniversalTime. */
Y_API YResult YDateTimeToString(YDateTime dateTime, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes a date and time as text, as YDateTimeToString does, with the format
 * as char text (A) or UTF-16 text (W).
 * @param dateTime The date and time, valid from 0 to Y_DATE_TIME_MAX_TICKS.
 * @param szFormat The format, NUL-terminated, as YDateTimeToString takes it;
 *        NULL is empty.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -10 "dateTime is invalid" for a date
 *         and time outside 0 to Y_DATE_TIME_MAX_TICKS; -13 "YDateTime format
 *         string length is greater than one"; -13 "Invalid YDateTime format
 *         character in format string"; with "u", the failures of
 *         YDateTimeToUniversalTime. */
Y_API YResult YDateTimeToStringA(YDateTime dateTime, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YDateTimeToStringW(YDateTime dateTime, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Tells whether a date and time is valid: 0 to Y_DATE_TIME_MAX_TICKS.
 * @param dateTime The date and time.
 * @return Y_TRUE or Y_FALSE, directly; nothing is recorded. */
Y_API YBoolean YDateTimeIsValid(YDateTime dateTime) Y_NOEXCEPT;
/** \ingroup values
 * Tells whether a year, month and day make a date of the years 1 to 9999.
 * @param year The year.
 * @param month The month.
 * @param day The day.
 * @return Y_TRUE or Y_FALSE, directly; nothing is recorded. */
Y_API YBoolean YDateTimeIsValidDate(YInt32 year, YInt32 month, YInt32 day) Y_NOEXCEPT;
/** \ingroup values
 * Tells whether parts make a date and time, as YDateTimeCreate takes them.
 * @param year The year.
 * @param month The month.
 * @param day The day.
 * @param hour The hour.
 * @param minute The minute.
 * @param second The second.
 * @param millisecond The millisecond.
 * @return Y_TRUE or Y_FALSE, directly; nothing is recorded. */
Y_API YBoolean YDateTimeIsValidParts(YInt32 year, YInt32 month, YInt32 day, YInt32 hour, YInt32 minute,
                                     YInt32 second, YInt32 millisecond) Y_NOEXCEPT;
/** \ingroup values
 * The type's value slot that compares two dates and times with the reversed
 * sign of the primitive types (their validity is not checked).
 * @param[in] pValue1 The first date and time. Not NULL.
 * @param value1Size The size of the value: 8.
 * @param[in] pValue2 The second date and time. Not NULL.
 * @param value2Size The size of the value: 8.
 * @param[out] pResult Receives -1 when the first is the later, 1 when it is
 *        the earlier, 0 when they are equal. Not NULL.
 * @return Y_OK; -11 when pValue1, pValue2 or pResult is NULL; -10 "value1Size
 *         is invalid" or "value2Size is invalid" for a size other than 8. */
Y_API YResult YDateTimeCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                     YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The type's value slot that gives the hash code of a date and time: the low
 * 32 bits of its ticks XOR the high ones.
 * @param[in] pValue The date and time. Not NULL.
 * @param valueSize The size of the value: 8.
 * @param[out] pResult Receives the hash code. Not NULL.
 * @return Y_OK; -11 when pValue or pResult is NULL; -10 "valueSize is invalid"
 *         for a size other than 8. */
Y_API YResult YDateTimeGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The type's value slot that writes a date and time as text, as
 * YDateTimeToString does.
 * @param[in] pValue The date and time. Not NULL.
 * @param valueSize The size of the value: 8.
 * @param hFormat The format, as YDateTimeToString takes it; NULL is empty.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL; -10 "valueSize is
 *         invalid" for a size other than 8; the failures of YDateTimeToString. */
Y_API YResult YDateTimeValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                     HYString* phString) Y_NOEXCEPT;

#endif
