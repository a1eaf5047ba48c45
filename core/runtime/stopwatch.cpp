// The stopwatch: intervals measured in timestamp units of the performance
// counter (or, without one, 100-ns ticks of the system clock) and reported in
// those units, in 100-ns ticks and in milliseconds.  The counter's frequency
// is read once, by the static initialisation of YStopwatch.
#include "core/runtime/runtime_private.h"
#include "core/module_kit.h"

#include "core/types/types_private.h"
#include "platform/platform.h"

namespace {

// A tick is 100 ns, so a second holds 10,000,000 of them. The constant is both the numerator of
// the tick ratio and the reported frequency when there is no counter.
constexpr YInt64 kTicksPerSecond = 10000000;
constexpr YInt64 kTicksPerMillisecond = 10000;
// File times count from 1601-01-01, ticks from 0001-01-01.
constexpr YInt64 kFileTimeToTicks = 504911232000000000;

// These three values describe one clock and must change together, which YStopwatchInitStatic does.
// The initial values already describe the system clock, where a timestamp is a tick and the ratio
// is therefore 1.0.
YBoolean gIsHighResolution = Y_FALSE;
YInt64 gFrequency = kTicksPerSecond;
double gTickRatio = 1.0;

// For the functions that take no stopwatch handle: they read the clock settings directly, so they
// must first make sure that the static initialisation has run.
YResult Initialize() { return YTypeInitializeByTypeOf(YStopwatchTypeOf); }

// The current timestamp, after the static initialisation.
YResult Now(YInt64* pValue) {
  // The choice of clock is made once, so the start and the end of an interval come from the same
  // source and can be subtracted.
  if (gIsHighResolution) {
    if (!YPlatformQueryPerformanceCounter(pValue)) {
      return YErrorSetLastWin32CallStackW(YPlatformGetLastError(), nullptr, nullptr,
                                          u"   at QueryPerformanceCounter\r\n", 0);
    }
    return Y_OK;
  }
  // The ticks of the current UTC date-time.
  YUInt64 fileTime = 0;
  YPlatformGetSystemTimeAsFileTime(&fileTime);
  // Checked before the addition, so the sum cannot pass INT64_MAX. The comparison is unsigned,
  // which also rejects a file time with its top bit set before the cast could turn it negative.
  if (fileTime > static_cast<YUInt64>(INT64_MAX - kFileTimeToTicks)) return ycore::ReportOverflow();
  *pValue = static_cast<YInt64>(fileTime) + kFileTimeToTicks;
  return Y_OK;
}

// The elapsed field holds finished intervals only; a running one is added on the fly and not
// stored. With elapsed 500, start 1000 and now 1200 the result is 700 while running, and 500 when
// stopped, whatever now is.
YInt64 ElapsedTimestamps(HYStopwatch hStopwatch, YInt64 now) {
  return hStopwatch->isRunning ? hStopwatch->elapsed + (now - hStopwatch->startTimestamp) : hStopwatch->elapsed;
}

YResult GetElapsedTimestamps(HYStopwatch hStopwatch, YInt64* pValue) {
  YInt64 now = 0;
  // A stopped stopwatch does not read the clock, so it cannot fail here; now stays 0 and is
  // ignored.
  if (hStopwatch->isRunning) {
    Y_CHECK(Now(&now));
  }
  *pValue = ElapsedTimestamps(hStopwatch, now);
  return Y_OK;
}

}  // namespace

namespace ycore {

// The cast drops the fraction. At a frequency of 3,000,000 the ratio is about 3.33, so 2
// timestamps give 6.67 and the result is 6 ticks.
YInt64 StopwatchTimestampsToTicks(YInt64 timestamps, bool isHighResolution, double tickRatio) noexcept {
  if (!isHighResolution) return timestamps;
  return static_cast<YInt64>(static_cast<double>(timestamps) * tickRatio);
}

}  // namespace ycore

extern "C" YResult YStopwatchInitStatic(void) noexcept {
  YInt64 frequency = 0;
  // The test for a positive frequency protects the division below. A missing counter is no error:
  // the else branch selects the system clock and the function still returns Y_OK.
  if (YPlatformQueryPerformanceFrequency(&frequency) && frequency > 0) {
    gIsHighResolution = Y_TRUE;
    gFrequency = frequency;
    gTickRatio = static_cast<double>(kTicksPerSecond) / static_cast<double>(frequency);
  } else {
    gIsHighResolution = Y_FALSE;
    gFrequency = kTicksPerSecond;
    gTickRatio = 1.0;
  }
  return Y_OK;
}

extern "C" YResult YStopwatchGetTimestamp(YInt64* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  Y_CHECK(Initialize());
  return Now(pValue);
}

extern "C" YResult YStopwatchIsHighResolution(YBoolean* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  Y_CHECK(Initialize());
  *pValue = gIsHighResolution;
  return Y_OK;
}

extern "C" YResult YStopwatchGetFrequency(YInt64* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  Y_CHECK(Initialize());
  *pValue = gFrequency;
  return Y_OK;
}

extern "C" YResult YStopwatchCreate(HYStopwatch* phStopwatch) noexcept {
  Y_CHECK_ARG_NULL(phStopwatch);
  HYObject hObject = nullptr;
  YResult result = YObjectCreate(YStopwatchTypeOf, &hObject);
  *phStopwatch = Y_FAILED(result) ? nullptr : reinterpret_cast<HYStopwatch>(hObject);
  // Any success code other than Y_OK is reduced to Y_OK.
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YStopwatchStartNew(HYStopwatch* phStopwatch) noexcept {
  Y_CHECK(YStopwatchCreate(phStopwatch));
  YResult result = YStopwatchStart(*phStopwatch);
  if (Y_FAILED(result)) {
    // The caller never sees a stopwatch that failed to start: the new object is released, the
    // handle is set to null and the error of the start is returned.
    YObjectUnrefKeepError(reinterpret_cast<HYObject>(*phStopwatch));
    *phStopwatch = nullptr;
  }
  return result;
}

extern "C" YResult YStopwatchStart(HYStopwatch hStopwatch) noexcept {
  Y_CHECK_ARG_KIND(hStopwatch, YStopwatch);
  // Starting a running stopwatch changes nothing, so the interval under way keeps its original
  // start.
  if (hStopwatch->isRunning) return Y_OK;
  YInt64 now = 0;
  // The clock is read before any field changes, so a failed read leaves the stopwatch stopped with
  // its total intact.
  Y_CHECK(Now(&now));
  hStopwatch->startTimestamp = now;
  hStopwatch->isRunning = Y_TRUE;
  return Y_OK;
}

extern "C" YResult YStopwatchStop(HYStopwatch hStopwatch) noexcept {
  Y_CHECK_ARG_KIND(hStopwatch, YStopwatch);
  // Without this return a second stop would add the time since the old start once more.
  if (!hStopwatch->isRunning) return Y_OK;
  YInt64 now = 0;
  Y_CHECK(Now(&now));
  hStopwatch->isRunning = Y_FALSE;
  // Intervals add up over start and stop cycles: 300 timestamps and later 200 give 500. Only a
  // reset or a restart clears the sum.
  hStopwatch->elapsed += now - hStopwatch->startTimestamp;
  return Y_OK;
}

extern "C" YResult YStopwatchReset(HYStopwatch hStopwatch) noexcept {
  Y_CHECK_ARG_KIND(hStopwatch, YStopwatch);
  hStopwatch->isRunning = Y_FALSE;
  hStopwatch->elapsed = 0;
  hStopwatch->startTimestamp = 0;
  return Y_OK;
}

// Unlike YStopwatchStart this acts on a running stopwatch too and discards its interval. The clock
// is read first, so on failure the old measurement survives, which a reset followed by a start
// would not ensure.
extern "C" YResult YStopwatchRestart(HYStopwatch hStopwatch) noexcept {
  Y_CHECK_ARG_KIND(hStopwatch, YStopwatch);
  YInt64 now = 0;
  Y_CHECK(Now(&now));
  hStopwatch->startTimestamp = now;
  hStopwatch->isRunning = Y_TRUE;
  hStopwatch->elapsed = 0;
  return Y_OK;
}

extern "C" YResult YStopwatchIsRunning(HYStopwatch hStopwatch, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_KIND(hStopwatch, YStopwatch);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = hStopwatch->isRunning;
  return Y_OK;
}

extern "C" YResult YStopwatchGetElapsedTimestamps(HYStopwatch hStopwatch, YInt64* pValue) noexcept {
  Y_CHECK_ARG_KIND(hStopwatch, YStopwatch);
  Y_CHECK_ARG_NULL(pValue);
  return GetElapsedTimestamps(hStopwatch, pValue);
}

extern "C" YResult YStopwatchGetElapsed(HYStopwatch hStopwatch, YInt64* pValue) noexcept {
  Y_CHECK_ARG_KIND(hStopwatch, YStopwatch);
  Y_CHECK_ARG_NULL(pValue);
  YInt64 timestamps = 0;
  Y_CHECK(GetElapsedTimestamps(hStopwatch, &timestamps));
  *pValue = ycore::StopwatchTimestampsToTicks(timestamps, gIsHighResolution != 0, gTickRatio);
  return Y_OK;
}

extern "C" YResult YStopwatchGetElapsedMilliseconds(HYStopwatch hStopwatch, YInt64* pValue) noexcept {
  Y_CHECK_ARG_KIND(hStopwatch, YStopwatch);
  Y_CHECK_ARG_NULL(pValue);
  YInt64 ticks = 0;
  // Milliseconds are derived from whole ticks and truncated again: 19,999 ticks give 1 ms.
  Y_CHECK(YStopwatchGetElapsed(hStopwatch, &ticks));
  *pValue = ticks / kTicksPerMillisecond;
  return Y_OK;
}

// ---- The YStopwatch type --------------------------------------------------------------

namespace {

// The staticInit entry ties the clock selection to the initialisation of the type, which
// Initialize requests through YStopwatchTypeOf.
constexpr YObjectTypeRecord kStopwatchRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YStopwatch",
    .instanceSize = sizeof(YStopwatch_),
    .isSealed = Y_TRUE,
    .staticInit = YStopwatchInitStatic,
});

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YStopwatch, kStopwatchRecord);
