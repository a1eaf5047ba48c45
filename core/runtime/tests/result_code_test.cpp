// Result codes: default messages and their copy-out forms.
#include "core/runtime/tests/test_support.h"

#include <climits>
#include <cstring>

namespace {

struct MessageCase {
  YResult code;
  const char16_t* message;
};

TEST(ResultCode, DefaultMessages) {
  // Zero and positive codes have an empty text, and negative codes without a message of their own
  // share the unknown-error text. Neighbours such as -32 and -33, -89 and -90 or -101 and -102 pin
  // where that text starts and stops.
  const MessageCase cases[] = {
      {0, u""},
      {12345, u""},
      {-1, u"Operation failed"},
      {-3, u"Attemted to reference a NULL object"},
      {-4, u"Out of memory"},
      {-7, u"Attempted to execute operation that is not valid for the object"},
      {-32, u"Key not found"},
      {-33, u"Unknown error occurred"},
      {-89, u"Unknown error occurred"},
      {-90, u"External error occurred"},
      {-96, u"C++ error occurred"},
      {-97, u"JVM error occurred"},
      {-98, u"Unknown error occurred"},
      {-99, u"Unknown error occurred"},
      {-100, u"Invalid parameter Id"},
      {-101, u"Attempted to set read-only parameter"},
      {-102, u"Unknown error occurred"},
      {INT_MIN, u"Unknown error occurred"},
  };
  for (const MessageCase& c : cases) {
    EXPECT_EQ(ytest::Narrow(c.message), ytest::Narrow(YErrorGetDefaultMessageRaw(c.code))) << "code " << c.code;
  }
}

TEST(ResultCode, CopyOutLengthQueryAndBufferSizes) {
  // "Out of memory" has 13 characters. A NULL buffer of size 0 only measures, size 13 is refused
  // because the zero does not fit, and 14 is just enough.
  EXPECT_EQ(13, YErrorGetDefaultMessageA(-4, nullptr, 0));
  char small[13];
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YErrorGetDefaultMessageA(-4, small, 13));
  char exact[14];
  EXPECT_EQ(13, YErrorGetDefaultMessageA(-4, exact, 14));
  EXPECT_STREQ("Out of memory", exact);

  YWChar wide[32];
  EXPECT_EQ(13, YErrorGetDefaultMessageW(-4, wide, 32));
  EXPECT_EQ(u"Out of memory", std::u16string(wide));
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YErrorGetDefaultMessageW(-4, wide, 13));
}

// The copying forms run under the reporting guard: their own failures are
// returned but never become the thread's last error.
TEST(ResultCode, FailuresAreNotRecorded) {
  ycore::ErrorClearLast();
  char buffer[4];
  // The buffer could hold an empty text, but the copying forms refuse codes that are not negative,
  // here 0 and then 12345, although the Raw form answers both with "". The third call fails for
  // its size instead.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YErrorGetDefaultMessageA(0, buffer, 4));
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YErrorGetDefaultMessageW(12345, nullptr, 0));
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YErrorGetDefaultMessageA(-4, buffer, 4));
  ytest::ExpectNoLastError();
}

TEST(ResultCode, ReportingRecordsCodeMessageAndParameter) {
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YErrorSetLastW(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue", 0, nullptr, 0));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  // No message is passed, so the code's default text is recorded in its place.
  EXPECT_EQ(Y_E_OVERFLOW, YErrorSetLastCallStackA(Y_E_OVERFLOW, nullptr, nullptr, 0, nullptr, 0));
  ytest::ExpectLastError(Y_E_OVERFLOW, u"Overflow occurred", nullptr);
}

TEST(ResultCode, Win32NumbersMapToLibraryCodes) {
  struct Win32Case {
    YUInt32 number;
    YResult code;
  };
  // The rows 9999, 10000, 11999 and 12000 mark both ends of an inclusive range that maps to -31.
  // Numbers without a mapping give -91, and so does 0, which is not treated as success.
  const Win32Case cases[] = {
      {8, -4}, {14, -4}, {120, -5}, {1, -6}, {534, -8}, {87, -10}, {161, -10}, {4, -14}, {997, -14},
      {38, -15}, {3, -19}, {15, -20}, {2, -21}, {206, -23}, {5, -24}, {65, -24}, {193, -26}, {126, -27},
      {127, -28}, {258, -30}, {13805, -30}, {10000, -31}, {11999, -31}, {12000, -91}, {0, -91}, {9999, -91},
  };
  for (const Win32Case& c : cases) {
    EXPECT_EQ(c.code, YErrorSetLastWin32CallStackW(c.number, nullptr, nullptr, u"   at TlsAlloc\r\n", 0))
        << "win32 " << c.number;
    // Several numbers share one library code, so the original number is kept beside it as the
    // external error and can still be told apart.
    ycore::LastErrorView last = ycore::ErrorPeekLast();
    EXPECT_EQ(static_cast<YInt32>(c.number), last.externalError);
  }
  // The last row's error would otherwise stay on this thread after the test.
  ycore::ErrorClearLast();
}

}  // namespace
