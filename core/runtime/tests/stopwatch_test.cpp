// Tests of the stopwatch: the conversion of timestamp units into ticks for
// several counter frequencies, the state machine of start, stop, reset and
// restart, and the argument checks.
#include "core/runtime/runtime_private.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

namespace {

using ytest::ExpectLastError;

// Pins the stopwatch to exact values where the arithmetic is fixed and to bounds where the live
// counter takes part. The tests write and read the object's elapsed and startTimestamp fields
// directly, both in counter units, so an interval can be set up without waiting and the state left
// by a call can be seen. The getters then turn those fields into timestamps, ticks or
// milliseconds. An object made by a test is released at its end through its HYObject form.
TEST(StopwatchTest, TimestampsBecomeTicks) {
  const struct { YInt64 frequency; bool highResolution; YInt64 timestamps; YInt64 ticks; } cases[] = {
      {10000000, true, 12345, 12345},          // ratio 1.0
      {3579545, true, 3579545, 10000000},      // one second
      {3579545, true, 1, 2},                   // 2.79 truncated
      {3579545, true, -1, -2},                 // toward zero
      {1000000000, true, 1999, 19},            // nanosecond counter
      {1000000000, true, 1000000000, 10000000},
      {0, false, 987654321, 987654321},        // without a counter the units are ticks
  };
  for (const auto& c : cases) {
    // The ratio is ticks per counter unit: at 1000000000 Hz it is 0.01, so 1999 units give 19.99
    // and truncate to 19. The conditional also keeps the row with frequency 0 from dividing by
    // zero.
    double ratio = c.highResolution ? 10000000.0 / static_cast<double>(c.frequency) : 1.0;
    EXPECT_EQ(ycore::StopwatchTimestampsToTicks(c.timestamps, c.highResolution, ratio), c.ticks)
        << c.frequency << " Hz, " << c.timestamps;
  }
}

TEST(StopwatchTest, MillisecondsTruncateTowardZero) {
  // 19,999 ticks of elapsed time, with the counter's own frequency.
  YInt64 frequency = 0;
  Y_ASSERT_OK(YStopwatchGetFrequency(&frequency));
  HYStopwatch hStopwatch = nullptr;
  Y_ASSERT_OK(YStopwatchCreate(&hStopwatch));
  for (YInt64 ticks : {YInt64{19999}, YInt64{-19999}, YInt64{20000}}) {
    // Whole units are lost here when the counter is coarser than a tick. At 3579545 Hz, 19999
    // ticks become 7158 units, which convert back to 19996 ticks. The expected value is therefore
    // read back with YStopwatchGetElapsed instead of being taken from ticks.
    hStopwatch->elapsed = ticks * frequency / 10000000;
    YInt64 expectedTicks = 0;
    Y_ASSERT_OK(YStopwatchGetElapsed(hStopwatch, &expectedTicks));
    YInt64 milliseconds = 0;
    Y_ASSERT_OK(YStopwatchGetElapsedMilliseconds(hStopwatch, &milliseconds));
    // A millisecond is 10000 ticks, and C++ integer division truncates toward zero for negative
    // values too.
    EXPECT_EQ(milliseconds, expectedTicks / 10000);
  }
  hStopwatch->elapsed = 19999 * frequency / 10000000;
  YInt64 milliseconds = 0;
  Y_ASSERT_OK(YStopwatchGetElapsedMilliseconds(hStopwatch, &milliseconds));
  // A literal expectation, independent of the other getter: 1.9999 ms must give 1, where rounding
  // would give 2. The negative case below must give -1, where flooring would give -2.
  EXPECT_EQ(milliseconds, 1);
  hStopwatch->elapsed = -19999 * frequency / 10000000;
  Y_ASSERT_OK(YStopwatchGetElapsedMilliseconds(hStopwatch, &milliseconds));
  EXPECT_EQ(milliseconds, -1);
  YObjectUnref(reinterpret_cast<HYObject>(hStopwatch));
}

TEST(StopwatchTest, StartStopResetRestart) {
  HYStopwatch hStopwatch = nullptr;
  Y_ASSERT_OK(YStopwatchCreate(&hStopwatch));
  // Starts as the opposite of the expected answer, like elapsed = -1 below, so a getter that wrote
  // nothing would fail the test.
  YBoolean running = Y_TRUE;
  Y_ASSERT_OK(YStopwatchIsRunning(hStopwatch, &running));
  EXPECT_FALSE(running);
  YInt64 elapsed = -1;
  Y_ASSERT_OK(YStopwatchGetElapsedTimestamps(hStopwatch, &elapsed));
  EXPECT_EQ(elapsed, 0);

  Y_ASSERT_OK(YStopwatchStart(hStopwatch));
  YInt64 firstStart = hStopwatch->startTimestamp;
  Y_ASSERT_OK(YStopwatchStart(hStopwatch));
  EXPECT_EQ(hStopwatch->startTimestamp, firstStart) << "a second start keeps the first";
  Y_ASSERT_OK(YStopwatchStop(hStopwatch));
  YInt64 afterFirst = hStopwatch->elapsed;
  // Zero is allowed because start and stop can fall within the same counter unit.
  EXPECT_GE(afterFirst, 0);
  Y_ASSERT_OK(YStopwatchStop(hStopwatch));
  EXPECT_EQ(hStopwatch->elapsed, afterFirst) << "stopping a stopped stopwatch changes nothing";

  // A second interval adds to the first.
  Y_ASSERT_OK(YStopwatchStart(hStopwatch));
  YInt64 secondStart = hStopwatch->startTimestamp;
  Y_ASSERT_OK(YStopwatchStop(hStopwatch));
  // Read after the stop, so now - secondStart is at least as long as the second interval. With
  // afterFirst 40, secondStart 100 and now 130, elapsed must lie between 40 and 70.
  YInt64 now = 0;
  Y_ASSERT_OK(YStopwatchGetTimestamp(&now));
  EXPECT_GE(hStopwatch->elapsed, afterFirst);
  EXPECT_LE(hStopwatch->elapsed, afterFirst + (now - secondStart));

  // While running the elapsed time includes the open interval.
  Y_ASSERT_OK(YStopwatchStart(hStopwatch));
  hStopwatch->startTimestamp -= 1000;  // as if it had started 1000 units earlier
  Y_ASSERT_OK(YStopwatchGetElapsedTimestamps(hStopwatch, &elapsed));
  // The field still holds only the closed intervals; the getter adds the open one to its result
  // without storing it.
  EXPECT_GE(elapsed, hStopwatch->elapsed + 1000);

  Y_ASSERT_OK(YStopwatchReset(hStopwatch));
  Y_ASSERT_OK(YStopwatchIsRunning(hStopwatch, &running));
  EXPECT_FALSE(running) << "reset stops a running stopwatch";
  EXPECT_EQ(hStopwatch->elapsed, 0);
  EXPECT_EQ(hStopwatch->startTimestamp, 0);

  // Reset has just left 0 here, so a nonzero value is planted to show that restart clears it.
  hStopwatch->elapsed = 555;
  Y_ASSERT_OK(YStopwatchRestart(hStopwatch));
  Y_ASSERT_OK(YStopwatchIsRunning(hStopwatch, &running));
  EXPECT_TRUE(running);
  EXPECT_EQ(hStopwatch->elapsed, 0);
  // Released before YStopwatchStartNew overwrites the handle, which would otherwise lose this
  // object.
  YObjectUnref(reinterpret_cast<HYObject>(hStopwatch));

  Y_ASSERT_OK(YStopwatchStartNew(&hStopwatch));
  Y_ASSERT_OK(YStopwatchIsRunning(hStopwatch, &running));
  EXPECT_TRUE(running);
  YObjectUnref(reinterpret_cast<HYObject>(hStopwatch));
}

TEST(StopwatchTest, ClockProperties) {
  YBoolean highResolution = Y_FALSE;
  Y_ASSERT_OK(YStopwatchIsHighResolution(&highResolution));
  EXPECT_TRUE(highResolution) << "every supported host has a performance counter";
  YInt64 first = 0;
  YInt64 second = 0;
  Y_ASSERT_OK(YStopwatchGetTimestamp(&first));
  Y_ASSERT_OK(YStopwatchGetTimestamp(&second));
  // Equality is allowed: two close reads can return the same value.
  EXPECT_GE(second, first) << "the counter never runs backwards";
}

TEST(StopwatchTest, ArgumentChecks) {
  EXPECT_EQ(YStopwatchGetTimestamp(nullptr), Y_E_ARGUMENT_NULL);
  // Also clears the error, so the next check sees only what its own call records.
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(YStopwatchGetFrequency(nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(YStopwatchCreate(nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phStopwatch is NULL", u"phStopwatch");
  YResult (*ops[])(HYStopwatch) = {YStopwatchStart, YStopwatchStop, YStopwatchReset, YStopwatchRestart};
  for (auto op : ops) {
    EXPECT_EQ(op(nullptr), Y_E_ARGUMENT_NULL);
    ExpectLastError(Y_E_ARGUMENT_NULL, u"hStopwatch is NULL", u"hStopwatch");
  }
  YInt64 value = 0;
  EXPECT_EQ(YStopwatchGetElapsed(nullptr, &value), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hStopwatch is NULL", u"hStopwatch");
  // A real object, so the NULL out pointer is the only thing left to refuse.
  HYStopwatch hStopwatch = nullptr;
  Y_ASSERT_OK(YStopwatchCreate(&hStopwatch));
  EXPECT_EQ(YStopwatchGetElapsedMilliseconds(hStopwatch, nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  YObjectUnref(reinterpret_cast<HYObject>(hStopwatch));
}

}  // namespace
