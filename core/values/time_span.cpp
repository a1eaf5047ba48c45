// YTimeSpan: a signed count of 100-ns ticks.  Construction from parts and
// from fractional units, checked arithmetic, the component and total
// accessors, the four text forms and the type record over YInt64.
#include "core/module_kit.h"
#include "core/values/primitive_private.h"
#include "core/values/time_private.h"

#include <cmath>
#include <cstdint>

namespace {

// The largest whole number of milliseconds whose ticks fit in 64 bits.
constexpr YInt64 kMaxMilliseconds = 922337203685477LL;

// Stored as an YInt64 of ticks; equal and ordered as ticks.
constexpr YBasicTypeRecord kTimeSpanRecord = ycore::BasicRecord(YCoreModuleOf, {
    .name = u"YTimeSpan",
    .baseTypeOf = YInt64TypeOf,
    .baseInstanceSize = sizeof(YTimeSpan),
    .instanceSize = sizeof(YTimeSpan),
    .typeCode = ytcTimeSpan,
    .isEquatable = Y_TRUE,
    .isComparable = Y_TRUE,
    .valueSlots = {
        .CompareValues = YTimeSpanCompareValues,
        .GetValueHashCode = YTimeSpanGetValueHashCode,
        .ValueToString = YTimeSpanValueToString,
    },
    .baseRecordSize = sizeof(YBasicTypeRecord),
});

// Milliseconds of the parts, computed in 64 bits (the products of 32-bit
// parts stay far below the 64-bit limit); false outside the span range.
bool PartsToMilliseconds(YInt32 days, YInt32 hours, YInt32 minutes, YInt32 seconds, YInt32 milliseconds,
                         YInt64* pMilliseconds) {
  // The cast on days makes the whole chain 64-bit. Parts may exceed their usual range or differ in
  // sign, as they are simply summed: 1 day, 2 hours, 3 minutes, 4 seconds and 5 ms give 93784005.
  YInt64 total = ((((static_cast<YInt64>(days) * 24 + hours) * 60 + minutes) * 60 + seconds) * 1000) + milliseconds;
  if (total < -kMaxMilliseconds || total > kMaxMilliseconds) return false;
  *pMilliseconds = total;
  return true;
}

// Shared by the five creators from a fractional count; they differ only in how many milliseconds
// their unit has. The result is always a whole number of milliseconds: 1.5 ms becomes 1.5 + 0.5 =
// 2 ms or 20000 ticks, and -1.5 ms becomes -2 ms, because the cast below cuts towards zero.
YResult FromUnit(YDouble value, YDouble unitMilliseconds, YTimeSpan* pTimeSpan) {
  Y_CHECK_ARG_NULL(pTimeSpan);
  if (std::isnan(value)) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"value is NaN", u"value");
  // Half away from zero to whole milliseconds, in double arithmetic.
  YDouble ms = value * unitMilliseconds + (value >= 0 ? 0.5 : -0.5);
  // Tested before the cast, since converting a double outside the 64-bit range to an integer is
  // undefined. An infinite value also ends here and is reported as overflow.
  if (!(ms >= -static_cast<YDouble>(kMaxMilliseconds) && ms <= static_cast<YDouble>(kMaxMilliseconds))) {
    return ycore::ReportOverflow();
  }
  *pTimeSpan = static_cast<YInt64>(ms) * Y_TICKS_PER_MILLISECOND;
  return Y_OK;
}

struct Parts {
  YInt32 days, hours, minutes, seconds, milliseconds;
};

// C++ division cuts towards zero, so all parts of a negative span are zero or negative: minus 90
// minutes gives hours -1 and minutes -30. Ticks below a whole millisecond are dropped. The largest
// day count is 10675199, so the casts to 32 bits lose nothing.
Parts Split(YTimeSpan value) {
  YInt64 totalHours = value / Y_TICKS_PER_HOUR;
  return Parts{
      static_cast<YInt32>(totalHours / 24),
      static_cast<YInt32>(totalHours % 24),
      static_cast<YInt32>((value / Y_TICKS_PER_MINUTE) % 60),
      static_cast<YInt32>((value / Y_TICKS_PER_SECOND) % 60),
      static_cast<YInt32>((value / Y_TICKS_PER_MILLISECOND) % 1000),
  };
}

// Widens before negating, because the smallest 32-bit number has no positive counterpart in 32
// bits.
YInt64 Abs(YInt32 value) { return value < 0 ? -static_cast<YInt64>(value) : value; }

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YTimeSpan, kTimeSpanRecord);

// Every 64-bit count is a span, so there is no range check. This also admits the minimum, which
// the creators from parts and units cannot produce and which has no negation.
extern "C" YResult YTimeSpanFromTicks(YInt64 ticks, YTimeSpan* pTimeSpan) noexcept {
  Y_CHECK_ARG_NULL(pTimeSpan);
  *pTimeSpan = ticks;
  return Y_OK;
}
extern "C" YResult YTimeSpanCreate(YInt32 days, YInt32 hours, YInt32 minutes, YInt32 seconds, YInt32 milliseconds,
                                   YTimeSpan* pTimeSpan) noexcept {
  Y_CHECK_ARG_NULL(pTimeSpan);
  YInt64 total = 0;
  // The output is written only after the check, so an overflow leaves the caller's variable as it
  // was. The limit in milliseconds also guarantees that the multiplication by ticks below fits.
  if (!PartsToMilliseconds(days, hours, minutes, seconds, milliseconds, &total)) return ycore::ReportOverflow();
  *pTimeSpan = total * Y_TICKS_PER_MILLISECOND;
  return Y_OK;
}
extern "C" YResult YTimeSpanFromDays(YDouble value, YTimeSpan* pTimeSpan) noexcept {
  return FromUnit(value, 86400000.0, pTimeSpan);
}
extern "C" YResult YTimeSpanFromHours(YDouble value, YTimeSpan* pTimeSpan) noexcept {
  return FromUnit(value, 3600000.0, pTimeSpan);
}
extern "C" YResult YTimeSpanFromMinutes(YDouble value, YTimeSpan* pTimeSpan) noexcept {
  return FromUnit(value, 60000.0, pTimeSpan);
}
extern "C" YResult YTimeSpanFromSeconds(YDouble value, YTimeSpan* pTimeSpan) noexcept {
  return FromUnit(value, 1000.0, pTimeSpan);
}
extern "C" YResult YTimeSpanFromMilliseconds(YDouble value, YTimeSpan* pTimeSpan) noexcept {
  return FromUnit(value, 1.0, pTimeSpan);
}

extern "C" YResult YTimeSpanAdd(YTimeSpan value1, YTimeSpan value2, YTimeSpan* pResult) noexcept {
  Y_CHECK_ARG_NULL(pResult);
  YTimeSpan sum = 0;
  // The builtin reports overflow without undefined behaviour, and the sum goes through a local
  // variable so that a wrapped result never reaches the caller.
  if (__builtin_add_overflow(value1, value2, &sum)) return ycore::ReportOverflow();
  *pResult = sum;
  return Y_OK;
}
extern "C" YResult YTimeSpanSubtract(YTimeSpan value1, YTimeSpan value2, YTimeSpan* pResult) noexcept {
  Y_CHECK_ARG_NULL(pResult);
  YTimeSpan difference = 0;
  if (__builtin_sub_overflow(value1, value2, &difference)) return ycore::ReportOverflow();
  *pResult = difference;
  return Y_OK;
}
extern "C" YResult YTimeSpanNegate(YTimeSpan value, YTimeSpan* pResult) noexcept {
  Y_CHECK_ARG_NULL(pResult);
  // The range of 64-bit integers has one more negative number than positive ones, so the minimum
  // cannot be negated; doing so would be undefined.
  if (value == INT64_MIN) return ycore::ReportOverflow();
  *pResult = -value;
  return Y_OK;
}
extern "C" YResult YTimeSpanDuration(YTimeSpan value, YTimeSpan* pResult) noexcept {
  Y_CHECK_ARG_NULL(pResult);
  // Same limit as in YTimeSpanNegate: the length of the minimum span is one tick more than the
  // largest value.
  if (value == INT64_MIN) return ycore::ReportOverflow();
  *pResult = value < 0 ? -value : value;
  return Y_OK;
}
// Uses the usual sign, -1 when the first span is the shorter one. Do not swap it for
// YTimeSpanCompareValues, whose sign is reversed.
extern "C" YResult YTimeSpanCompare(YTimeSpan value1, YTimeSpan value2, YInt32* pResult) noexcept {
  Y_CHECK_ARG_NULL(pResult);
  *pResult = value1 < value2 ? -1 : (value1 > value2 ? 1 : 0);
  return Y_OK;
}

// Each part is a few divisions of the ticks; computing all of them and
// writing the asked ones gives the same values as computing only those.
extern "C" YResult YTimeSpanGetParts(YTimeSpan value, YInt32* pDays, YInt32* pHours, YInt32* pMinutes,
                                     YInt32* pSeconds, YInt32* pMilliseconds) noexcept {
  // NULL is allowed for each output, so a caller can ask for just the parts it needs.
  Parts parts = Split(value);
  if (pDays != nullptr) *pDays = parts.days;
  if (pHours != nullptr) *pHours = parts.hours;
  if (pMinutes != nullptr) *pMinutes = parts.minutes;
  if (pSeconds != nullptr) *pSeconds = parts.seconds;
  if (pMilliseconds != nullptr) *pMilliseconds = parts.milliseconds;
  return Y_OK;
}
extern "C" YResult YTimeSpanGetDays(YTimeSpan value, YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = static_cast<YInt32>(value / Y_TICKS_PER_DAY);
  return Y_OK;
}
// The hours left after whole days, from -23 to 23, not the whole length in hours: a span of 25
// hours gives 1 here and about 25.0 from YTimeSpanGetTotalHours.
extern "C" YResult YTimeSpanGetHours(YTimeSpan value, YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = Split(value).hours;
  return Y_OK;
}
extern "C" YResult YTimeSpanGetMinutes(YTimeSpan value, YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = Split(value).minutes;
  return Y_OK;
}
extern "C" YResult YTimeSpanGetSeconds(YTimeSpan value, YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = Split(value).seconds;
  return Y_OK;
}
extern "C" YResult YTimeSpanGetMilliseconds(YTimeSpan value, YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = Split(value).milliseconds;
  return Y_OK;
}
// The total forms express the whole span in one unit, with fraction and sign: 36 hours give about
// 1.5 days. They multiply by a rounded reciprocal, so the last bits can differ from an exact
// division.
extern "C" YResult YTimeSpanGetTotalDays(YTimeSpan value, YDouble* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = static_cast<YDouble>(value) * (1.0 / 864000000000.0);
  return Y_OK;
}
extern "C" YResult YTimeSpanGetTotalHours(YTimeSpan value, YDouble* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = static_cast<YDouble>(value) * (1.0 / 36000000000.0);
  return Y_OK;
}
extern "C" YResult YTimeSpanGetTotalMinutes(YTimeSpan value, YDouble* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = static_cast<YDouble>(value) * (1.0 / 600000000.0);
  return Y_OK;
}
extern "C" YResult YTimeSpanGetTotalSeconds(YTimeSpan value, YDouble* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = static_cast<YDouble>(value) * 1e-7;
  return Y_OK;
}
extern "C" YResult YTimeSpanGetTotalMilliseconds(YTimeSpan value, YDouble* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  YDouble ms = static_cast<YDouble>(value) * 0.0001;
  // The largest tick count is about 922337203685477.58 ms, a little over the whole-millisecond
  // limit of this file, so results at both ends are cut to that limit.
  const YDouble limit = static_cast<YDouble>(kMaxMilliseconds);
  *pValue = ms > limit ? limit : (ms < -limit ? -limit : ms);
  return Y_OK;
}
extern "C" YResult YTimeSpanGetTicks(YTimeSpan value, YInt64* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = value;
  return Y_OK;
}

// The text: [-][days.]hours:mm:ss[.fraction].  "c" (and "t", "T", empty)
// shows days and seven fraction digits only when not zero; "G" always; "g"
// writes one hour digit below 10 and the milliseconds as three digits, so
// that 5 ms reads ".005" and not a half second.
extern "C" YResult YTimeSpanToString(YTimeSpan value, HYString hFormat, HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(phValue);
  YInt32 format = 0;
  Y_CHECK(ycore::TimeFormatChar(hFormat, &format));
  if (format < 0) {
    return Y_REPORT(Y_E_ARGUMENT_FORMAT, u"YTimeSpan format string length is greater than one", u"hFormat");
  }
  bool general = false;
  bool shortForm = false;
  switch (format) {
    case 0: case u'c': case u't': case u'T': break;
    case u'G': general = true; break;
    case u'g': shortForm = true; break;
    default:
      return Y_REPORT(Y_E_ARGUMENT_FORMAT, u"Invalid YTimeSpan format character in format string", u"hFormat");
  }
  // With 1 day, 2 hours, 3 minutes, 4 seconds and 5 ms, the default format gives
  // "1.02:03:04.0050000" and "g" gives "1.2:03:04.005". A zero span is "00:00:00" by default and
  // "0.00:00:00.0000000" with "G".
  Parts parts = Split(value);
  YWChar text[40];  // "-10675199.02:48:05.4770000" at most
  YWChar* p = text;
  // The sign is written once, in front. The parts of a negative span carry it too, and TimeDigits
  // accepts no negative number, so each part passes through Abs.
  if (value < 0) *p++ = u'-';
  if (general || parts.days != 0) {
    p = ycore::TimeDigits(p, Abs(parts.days), 1);
    *p++ = u'.';
  }
  p = ycore::TimeDigits(p, Abs(parts.hours), shortForm ? 1 : 2);
  *p++ = u':';
  p = ycore::TimeDigits(p, Abs(parts.minutes), 2);
  *p++ = u':';
  p = ycore::TimeDigits(p, Abs(parts.seconds), 2);
  if (general || parts.milliseconds != 0) {
    *p++ = u'.';
    // The seven digits count ticks, hence the factor 10000: 5 ms become 50000, padded to
    // "0050000".
    p = shortForm ? ycore::TimeDigits(p, Abs(parts.milliseconds), 3)
                  : ycore::TimeDigits(p, Abs(parts.milliseconds) * 10000, 7);
  }
  // The length is passed explicitly because the buffer has no terminating zero.
  return YStringCreateW(text, static_cast<YInt32>(p - text), phValue);
}
extern "C" YResult YTimeSpanToStringA(YTimeSpan value, const YAChar* szFormat, HYString* phValue) noexcept {
  return ycore::WithTimeFormat(szFormat, [&](HYString hFormat) { return YTimeSpanToString(value, hFormat, phValue); });
}
extern "C" YResult YTimeSpanToStringW(YTimeSpan value, const YWChar* szFormat, HYString* phValue) noexcept {
  return ycore::WithTimeFormat(szFormat, [&](HYString hFormat) { return YTimeSpanToString(value, hFormat, phValue); });
}

extern "C" YBoolean YTimeSpanIsValid(YTimeSpan) noexcept { return Y_TRUE; }
// Runs the same conversion as YTimeSpanCreate and discards the total, so both agree on which parts
// are accepted. It checks the sum and not the single parts: 25 hours or 90 minutes are valid.
extern "C" YBoolean YTimeSpanArePartsValid(YInt32 days, YInt32 hours, YInt32 minutes, YInt32 seconds,
                                           YInt32 milliseconds) noexcept {
  YInt64 total = 0;
  return PartsToMilliseconds(days, hours, minutes, seconds, milliseconds, &total) ? Y_TRUE : Y_FALSE;
}

// The slots of the signed 64-bit ticks: the reversed sign of the value slots
// (-1 when the first span is the longer) and low XOR high 32 bits.
extern "C" YResult YTimeSpanCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                          YSizeType value2Size, YInt32* pResult) noexcept {
  return YInt64CompareValues(pValue1, value1Size, pValue2, value2Size, pResult);
}
extern "C" YResult YTimeSpanGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) noexcept {
  return YInt64GetValueHashCode(pValue, valueSize, pResult);
}
extern "C" YResult YTimeSpanValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                          HYString* phString) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  if (valueSize != sizeof(YTimeSpan)) return Y_REPORT_INVALID_ARG(valueSize);
  YTimeSpan value;
  // Copied byte by byte because the caller's pointer is untyped and need not be aligned for a
  // 64-bit read. The size check above must come first, as it ensures that 8 bytes are there.
  std::memcpy(&value, pValue, sizeof value);
  return YTimeSpanToString(value, hFormat, phString);
}
