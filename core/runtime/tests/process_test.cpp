// Tests of process objects: the shared current-process object, an object over
// a real handle of a process (this one, opened by id), ownership of the
// handle, and the argument checks.
#include "core/runtime/runtime_private.h"
#include "core/runtime/tests/test_support.h"
#include "core/text.h"
#include "platform/platform.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ytest::ExpectLastError;

// The test program's own file name without directory and extension.
constexpr const char16_t* kProgramName = u"ycore_tests";

void ExpectDescribesThisProgram(HYProcess hProcess) {
  YUInt64 id = 0;
  Y_ASSERT_OK(YProcessGetId(hProcess, &id));
  EXPECT_EQ(id, YPlatformGetCurrentProcessId());
  HYString hName = nullptr;
  Y_ASSERT_OK(YProcessGetName(hProcess, &hName));
  EXPECT_EQ(ytest::TakeTextW(hName), kProgramName);
  HYString hFile = nullptr;
  Y_ASSERT_OK(YProcessGetMainModuleFileName(hProcess, &hFile));
  std::u16string file = ytest::TakeTextW(hFile);
  EXPECT_NE(file.find(kProgramName), std::u16string::npos) << ytest::Narrow(file);
  EXPECT_TRUE(file[0] == u'/' || file[1] == u':') << "a full path: " << ytest::Narrow(file);
}

TEST(ProcessTest, CurrentProcessIsSharedAndDescribesThisProgram) {
  HYProcess hFirst = nullptr;
  HYProcess hSecond = nullptr;
  Y_ASSERT_OK(YProcessGetCurrent(&hFirst));
  Y_ASSERT_OK(YProcessGetCurrent(&hSecond));
  EXPECT_EQ(hFirst, hSecond);
  void* handle = nullptr;
  Y_ASSERT_OK(YProcessGetHandle(hFirst, &handle));
  EXPECT_EQ(handle, YPlatformGetCurrentProcess());
  ExpectDescribesThisProgram(hFirst);
  YObjectUnref(reinterpret_cast<HYObject>(hFirst));
  YObjectUnref(reinterpret_cast<HYObject>(hSecond));
}

TEST(ProcessTest, ObjectOverAProcessHandle) {
  // This process opened by its id is a process like any other: its id and
  // name come through the handle.
  void* handle = YPlatformOpenProcess(YPlatformGetCurrentProcessId());
  ASSERT_NE(handle, nullptr);
  HYProcess hProcess = nullptr;
  Y_ASSERT_OK(YProcessFromHandle(handle, Y_FALSE, &hProcess));
  ExpectDescribesThisProgram(hProcess);
  YObjectUnref(reinterpret_cast<HYObject>(hProcess));
  // Not owned: still ours to close.
  EXPECT_NE(YPlatformCloseHandle(handle), 0);

  // Owned: the object closes it (a handle left open would be reported as a
  // leak by the sanitizer's leak check).
  handle = YPlatformOpenProcess(YPlatformGetCurrentProcessId());
  ASSERT_NE(handle, nullptr);
  Y_ASSERT_OK(YProcessFromHandle(handle, Y_TRUE, &hProcess));
  YObjectUnref(reinterpret_cast<HYObject>(hProcess));
}

TEST(ProcessTest, ArgumentChecks) {
  EXPECT_EQ(YProcessFromHandle(nullptr, Y_FALSE, nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phProcess is NULL", u"phProcess");
  HYProcess hProcess = reinterpret_cast<HYProcess>(1);
  EXPECT_EQ(YProcessFromHandle(nullptr, Y_FALSE, &hProcess), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"handle is NULL", u"handle");
  EXPECT_EQ(hProcess, nullptr);
  EXPECT_EQ(YProcessGetCurrent(nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phProcess is NULL", u"phProcess");
  YUInt64 id = 0;
  EXPECT_EQ(YProcessGetId(nullptr, &id), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hProcess is NULL", u"hProcess");
  HYProcess hCurrent = nullptr;
  Y_ASSERT_OK(YProcessGetCurrent(&hCurrent));
  EXPECT_EQ(YProcessGetId(hCurrent, nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(YProcessGetHandle(hCurrent, nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  YObjectUnref(reinterpret_cast<HYObject>(hCurrent));
}

}  // namespace
