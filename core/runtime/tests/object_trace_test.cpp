// Tests of object tracing: with Y_OBJECT_TRACE set before the core starts,
// creating, referencing, releasing and disposing an object write Verbose
// debug lines, and a failing trace never changes what counting returns.
// Each scenario runs in a child process of its own, which starts the core.
#include "core/runtime/runtime_private.h"
#include "core/trace.h"
#include "platform/platform.h"
#include "core/runtime/tests/child_scenario.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string gDebugText;

void Sink(const char* szText, const char16_t* szWideText) {
  if (szText != nullptr) gDebugText += szText;
  for (const char16_t* p = szWideText; p != nullptr && *p != 0; ++p) gDebugText.push_back(*p < 128 ? char(*p) : '?');
}

void SetEnvironment(const char* szName, const char* szValue) {
#if defined(_WIN32)
  _putenv_s(szName, szValue);
#else
  setenv(szName, szValue, 1);
#endif
}

void TracesTheLifeOfAnObject() {
  SetEnvironment("Y_OBJECT_TRACE", "1");
  CHECK_IN_CHILD(Y_SUCCEEDED(YCoreStart()));
  YPlatformSetDebugSink(Sink);
  gDebugText.clear();
  HYStopwatch hStopwatch = nullptr;
  CHECK_IN_CHILD(Y_SUCCEEDED(YStopwatchCreate(&hStopwatch)));
  auto hObject = reinterpret_cast<HYObject>(hStopwatch);
  CHECK_IN_CHILD(YObjectRef(hObject) == 2);
  CHECK_IN_CHILD(YObjectUnref(hObject) == 1);
  CHECK_IN_CHILD(YObjectUnref(hObject) == 0);
  YPlatformSetDebugSink(nullptr);
  CHECK_IN_CHILD(gDebugText.find("VERBOSE: YObjectInit: [TID: ") != std::string::npos);
  CHECK_IN_CHILD(gDebugText.find(" (1) YStopwatch {") != std::string::npos);
  CHECK_IN_CHILD(gDebugText.find("VERBOSE: YObjectRef: [TID: ") != std::string::npos);
  CHECK_IN_CHILD(gDebugText.find(" (2) YStopwatch {") != std::string::npos);
  CHECK_IN_CHILD(gDebugText.find("VERBOSE: YObjectUnref: [TID: ") != std::string::npos);
  CHECK_IN_CHILD(gDebugText.find("VERBOSE: YObjectDispose: [TID: ") != std::string::npos);
  CHECK_IN_CHILD(gDebugText.find("}\r\n") != std::string::npos);
  CHECK_IN_CHILD(gDebugText.find("Init") < gDebugText.find("YObjectDispose"));
  YCoreStop(Y_FALSE);
}

void FailingTraceKeepsTheCount() {
  SetEnvironment("Y_OBJECT_TRACE", "1");
  CHECK_IN_CHILD(Y_SUCCEEDED(YCoreStart()));
  HYStopwatch hStopwatch = nullptr;
  CHECK_IN_CHILD(Y_SUCCEEDED(YStopwatchCreate(&hStopwatch)));
  auto hObject = reinterpret_cast<HYObject>(hStopwatch);
  YPlatformSetDebugSink(Sink);
  // The trace line's first allocation fails: the reference is taken and its
  // count returned all the same, and the release still frees the object.
  ycore::MemorySetFailCountdown(1);
  CHECK_IN_CHILD(YObjectRef(hObject) == 2);
  ycore::MemorySetFailCountdown(1);
  CHECK_IN_CHILD(YObjectUnref(hObject) == 1);
  ycore::MemorySetFailCountdown(0);
  CHECK_IN_CHILD(YObjectUnref(hObject) == 0);
  YPlatformSetDebugSink(nullptr);
  YCoreStop(Y_FALSE);
}

void NoTraceWithoutTheSwitch() {
  CHECK_IN_CHILD(Y_SUCCEEDED(YCoreStart()));
  YPlatformSetDebugSink(Sink);
  gDebugText.clear();
  HYStopwatch hStopwatch = nullptr;
  CHECK_IN_CHILD(Y_SUCCEEDED(YStopwatchCreate(&hStopwatch)));
  YObjectUnref(reinterpret_cast<HYObject>(hStopwatch));
  YPlatformSetDebugSink(nullptr);
  CHECK_IN_CHILD(gDebugText.find("YObject") == std::string::npos);
  YCoreStop(Y_FALSE);
}

TEST(ObjectTrace, TracesTheLifeOfAnObject) { EXPECT_SCENARIO(TracesTheLifeOfAnObject); }
TEST(ObjectTrace, FailingTraceKeepsTheCount) { EXPECT_SCENARIO(FailingTraceKeepsTheCount); }
TEST(ObjectTrace, NoTraceWithoutTheSwitch) { EXPECT_SCENARIO(NoTraceWithoutTheSwitch); }

TEST(ObjectTrace, TraceEventNeedsAnObject) {
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectTraceEvent(nullptr, ytetVerbose, u"S", Y_TRUE));
}

}  // namespace
