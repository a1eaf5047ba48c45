// Tests of the trace event cache: one cache per thread, reset per event,
// values taken on first request, and the ids of the creating thread.
#include "core/trace/tests/trace_test_support.h"

#include "core/trace.h"
#include "platform/platform.h"
#include "testing/shared.h"

#include <thread>

namespace {

// Exercises the trace event cache through its C functions, reading the handle's fields directly
// where a getter would fill in the value being checked. A cache comes from GetCurrent or Create,
// answers a few getters and is then given back through AsObject, which only recasts the handle for
// YObjectUnref. Where a second thread takes part, it ends with YCoreThreadStop and is joined
// before the comparisons, so its writes to the captured locals are complete by then.
HYObject AsObject(HYTraceEventCache h) { return reinterpret_cast<HYObject>(h); }

TEST(TraceEventCache, OneCachePerThreadResetPerEvent) {
  HYTraceEventCache hFirst = nullptr;
  Y_ASSERT_OK(YTraceEventCacheGetCurrent(&hFirst));
  YInt64 timestamp = 0;
  YDateTime dateTime = 0;
  HYString hCallStack = nullptr;
  Y_ASSERT_OK(YTraceEventCacheGetTimestamp(hFirst, &timestamp));
  Y_ASSERT_OK(YTraceEventCacheGetDateTime(hFirst, &dateTime));
  Y_ASSERT_OK(YTraceEventCacheGetCallStack(hFirst, &hCallStack));
  EXPECT_NE(-1, timestamp);
  EXPECT_NE(0, dateTime);
  EXPECT_NE(nullptr, hFirst->callStack);
  // Asked again within the event: the same values.
  YInt64 again = 0;
  YTraceEventCacheGetTimestamp(hFirst, &again);
  EXPECT_EQ(timestamp, again);
  YStringUnref(hCallStack);
  HYTraceEventCache hSecond = nullptr;
  Y_ASSERT_OK(YTraceEventCacheGetCurrent(&hSecond));
  EXPECT_EQ(hFirst, hSecond);
  // Read as fields, since a getter would take a fresh value. -1, 0 and null mean "not taken yet",
  // and hFirst is the same object, so its old values are gone too.
  EXPECT_EQ(-1, hSecond->timestamp);
  EXPECT_EQ(0, hSecond->dateTime);
  EXPECT_EQ(nullptr, hSecond->callStack);
  // Both handles name one object, but each GetCurrent call handed out a reference, so two are
  // returned.
  YObjectUnref(AsObject(hSecond));
  YObjectUnref(AsObject(hFirst));
}

TEST(TraceEventCache, ThreadsHaveTheirOwnCachesAndIds) {
  HYTraceEventCache hMine = nullptr;
  Y_ASSERT_OK(YTraceEventCacheGetCurrent(&hMine));
  YSizeType myThread = 0, myProcess = 0;
  YTraceEventCacheGetThreadId(hMine, &myThread);
  YTraceEventCacheGetProcessId(hMine, &myProcess);
  YSizeType current = 0;
  YThreadGetCurrentId(&current);
  EXPECT_EQ(current, myThread);
  HYTraceEventCache hOther = nullptr;
  YSizeType otherThread = 0, otherProcess = 0;
  std::thread thread([&] {
    YTraceEventCacheGetCurrent(&hOther);
    YTraceEventCacheGetThreadId(hOther, &otherThread);
    YTraceEventCacheGetProcessId(hOther, &otherProcess);
    YObjectUnref(AsObject(hOther));
    YCoreThreadStop();
  });
  thread.join();
  // hOther has already been unreferenced and serves only as an address here. hMine is still held,
  // so the other cache cannot have reused its address.
  EXPECT_NE(hMine, hOther);
  EXPECT_NE(myThread, otherThread);
  EXPECT_EQ(myProcess, otherProcess);
  EXPECT_EQ(static_cast<YSizeType>(YPlatformGetCurrentProcessId()), myProcess);
  YObjectUnref(AsObject(hMine));
}

TEST(TraceEventCache, CreatedCacheKeepsTheCreatorsThread) {
  HYTraceEventCache hCache = nullptr;
  Y_ASSERT_OK(YTraceEventCacheCreate(&hCache));
  HYTraceEventCache hCurrent = nullptr;
  YTraceEventCacheGetCurrent(&hCurrent);
  EXPECT_NE(hCurrent, hCache);
  YObjectUnref(AsObject(hCurrent));
  YSizeType creator = 0, seen = 0;
  YTraceEventCacheGetThreadId(hCache, &creator);
  std::thread thread([&] {
    YTraceEventCacheGetThreadId(hCache, &seen);
    YCoreThreadStop();
  });
  thread.join();
  EXPECT_EQ(creator, seen);
  YObjectUnref(AsObject(hCache));
}

TEST(TraceEventCache, CallStackIsEmptyWithoutSymbols) {
  // With the variable set, the call stack may hold text, so the emptiness check below would not
  // apply.
  if (YCoreGetEnvironmentVariableRaw("Y_CALL_STACK_USE_SYMBOLS", nullptr) != nullptr) GTEST_SKIP();
  HYTraceEventCache hCache = nullptr;
  Y_ASSERT_OK(YTraceEventCacheCreate(&hCache));
  HYString hText = nullptr;
  Y_ASSERT_OK(YTraceEventCacheGetCallStack(hCache, &hText));
  EXPECT_TRUE(YStringIsNullOrEmpty(hText));
  YStringUnref(hText);
  Y_ASSERT_OK(YTraceEventCacheReset(hCache));
  EXPECT_EQ(nullptr, hCache->callStack);
  YObjectUnref(AsObject(hCache));
}

TEST(TraceEventCache, ArgumentChecks) {
  YSizeType value = 0;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTraceEventCacheGetProcessId(nullptr, &value));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hTraceEventCache is NULL", u"hTraceEventCache");
  HYTraceEventCache hCache = nullptr;
  Y_ASSERT_OK(YTraceEventCacheCreate(&hCache));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTraceEventCacheGetThreadId(hCache, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  // Both arguments are null; the error names the handle, so that check comes first.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTraceEventCacheGetCallStack(nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hTraceEventCache is NULL", u"hTraceEventCache");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTraceEventCacheGetCurrent(nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  YObjectUnref(AsObject(hCache));
}

}  // namespace
