// Tests of the typed appends of YStringBuilder: the default text of every
// value kind in both widths, insertion at an index, the builder's own
// checks, and objects.
#include "core/text.h"
#include "core/values.h"

#include "core/runtime/tests/test_support.h"
#include "core/types/types_private.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using ytest::ExpectLastError;
using ytest::ExpectNoLastError;
using ytest::TextA;
using ytest::TextW;

// Appends one value of each kind to a char and a wide builder, separated by '|'.
TEST(StringBuilderValue, AppendsDefaultTexts) {
  // One builder per width takes the same values, so a single expected string at the end checks
  // both sets of functions.
  YStringBuilder a;
  YStringBuilder w;
  YStringBuilderInitA(&a);
  YStringBuilderInitW(&w);
  // Both appends have already run when the lambda body starts, since they are its arguments. The
  // separators therefore land after the value just written, and a failed append shows up as an
  // empty field.
  auto both = [&](YResult ra, YResult rw) {
    Y_EXPECT_OK(ra);
    Y_EXPECT_OK(rw);
    YStringBuilderAppendCharA(&a, '|');
    YStringBuilderAppendCharW(&w, u'|');
  };
  // Any non-zero value counts as true, so 2 gives "True" and not "2".
  both(YStringBuilderAppendBooleanA(&a, 2), YStringBuilderAppendBooleanW(&w, 2));
  both(YStringBuilderAppendBooleanA(&a, 0), YStringBuilderAppendBooleanW(&w, 0));
  both(YStringBuilderAppendInt8A(&a, -128), YStringBuilderAppendInt8W(&w, -128));
  both(YStringBuilderAppendInt16A(&a, -300), YStringBuilderAppendInt16W(&w, -300));
  both(YStringBuilderAppendInt32A(&a, -5), YStringBuilderAppendInt32W(&w, -5));
  // INT64_MIN has no positive counterpart in 64 bits, so the digits 9223372036854775808 cannot
  // come from simply negating the signed value.
  both(YStringBuilderAppendInt64A(&a, INT64_MIN), YStringBuilderAppendInt64W(&w, INT64_MIN));
  both(YStringBuilderAppendUInt8A(&a, 255), YStringBuilderAppendUInt8W(&w, 255));
  both(YStringBuilderAppendUInt16A(&a, 65535), YStringBuilderAppendUInt16W(&w, 65535));
  both(YStringBuilderAppendUInt32A(&a, 4000000000u), YStringBuilderAppendUInt32W(&w, 4000000000u));
  both(YStringBuilderAppendUInt64A(&a, UINT64_MAX), YStringBuilderAppendUInt64W(&w, UINT64_MAX));
  both(YStringBuilderAppendSizeTypeA(&a, 12), YStringBuilderAppendSizeTypeW(&w, 12));
  both(YStringBuilderAppendSSizeTypeA(&a, -12), YStringBuilderAppendSSizeTypeW(&w, -12));
  // The pointer text is 16 uppercase hexadecimal digits with no prefix: 0xBEEF becomes twelve
  // zeros followed by BEEF.
  both(YStringBuilderAppendPointerA(&a, reinterpret_cast<void*>(0xBEEF)),
       YStringBuilderAppendPointerW(&w, reinterpret_cast<void*>(0xBEEF)));
  // A result code is written as a signed decimal number, here -11, and not as its symbolic name.
  both(YStringBuilderAppendResultA(&a, Y_E_ARGUMENT_NULL), YStringBuilderAppendResultW(&w, Y_E_ARGUMENT_NULL));
  const std::string expected =
      "True|False|-128|-300|-5|-9223372036854775808|255|65535|4000000000|18446744073709551615|12|-12|"
      "000000000000BEEF|-11|";
  EXPECT_EQ(expected, TextA(a));
  // The expected text is pure ASCII, so widening it char by char gives the exact UTF-16 text.
  EXPECT_EQ(std::u16string(expected.begin(), expected.end()), TextW(w));
  YStringBuilderDisposeA(&a);
  YStringBuilderDisposeW(&w);
  ExpectNoLastError();
}

TEST(StringBuilderValue, InsertsAtTheIndex) {
  YStringBuilder a;
  YStringBuilderInitFromCharsA(&a, "[]", -1);
  // The text grows from "[]" to "[42]", then to "True[42]" by the insertion at 0. The last call
  // passes the current length as the index, which is legal and acts as an append.
  Y_EXPECT_OK(YStringBuilderInsertInt32A(&a, 1, 42));
  Y_EXPECT_OK(YStringBuilderInsertBooleanA(&a, 0, 1));
  Y_EXPECT_OK(YStringBuilderInsertUInt64A(&a, a.length, 7));
  EXPECT_EQ("True[42]7", TextA(a));
  // One past the length is already out of range, and so is -1 below. Both calls must fail without
  // touching the text, which is compared again afterwards.
  EXPECT_GT(0, YStringBuilderInsertInt16A(&a, a.length + 1, 3));
  ycore::ErrorClearLast();
  EXPECT_GT(0, YStringBuilderInsertResultA(&a, -1, 3));
  ycore::ErrorClearLast();
  EXPECT_EQ("True[42]7", TextA(a));
  YStringBuilderDisposeA(&a);
  YStringBuilder w;
  YStringBuilderInitFromCharsW(&w, u"ab", -1);
  // "ab" becomes "a-1b", then the zero goes in front to give "0a-1b".
  Y_EXPECT_OK(YStringBuilderInsertInt8W(&w, 1, -1));
  Y_EXPECT_OK(YStringBuilderInsertSSizeTypeW(&w, 0, 0));
  EXPECT_EQ(u"0a-1b", TextW(w));
  YStringBuilderDisposeW(&w);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringBuilderAppendInt32W(nullptr, 1));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pStringBuilder is NULL", u"pStringBuilder");
}

TEST(StringBuilderValue, FloatingPointTexts) {
  YStringBuilder a;
  YStringBuilder w;
  YStringBuilderInitA(&a);
  YStringBuilderInitW(&w);
  // The order of calls decides the result. The two appends give "0.5-2.25", then the two
  // insertions at 0 put 1.5 and after it Infinity in front. The wide builder likewise goes from
  // "NaN3" to "-0.25NaN3" to "0.125-0.25NaN3", and 3.0 loses its fraction.
  Y_EXPECT_OK(YStringBuilderAppendSingleA(&a, 0.5f));
  Y_EXPECT_OK(YStringBuilderAppendDoubleA(&a, -2.25));
  Y_EXPECT_OK(YStringBuilderInsertSingleA(&a, 0, 1.5f));
  Y_EXPECT_OK(YStringBuilderInsertDoubleA(&a, 0, std::numeric_limits<double>::infinity()));
  Y_EXPECT_OK(YStringBuilderAppendSingleW(&w, std::numeric_limits<float>::quiet_NaN()));
  Y_EXPECT_OK(YStringBuilderAppendDoubleW(&w, 3.0));
  Y_EXPECT_OK(YStringBuilderInsertSingleW(&w, 0, -0.25f));
  Y_EXPECT_OK(YStringBuilderInsertDoubleW(&w, 0, 0.125));
  // The default texts: the shortest that reads back, NaN and infinities by name.
  EXPECT_EQ("Infinity1.50.5-2.25", TextA(a));
  EXPECT_EQ(u"0.125-0.25NaN3", TextW(w));
  EXPECT_GT(0, YStringBuilderInsertDoubleA(&a, a.length + 1, 1.0));
  // The expected failure has set the last error, which must be cleared or the check at the end of
  // the test would trip over it.
  ycore::ErrorClearLast();
  YStringBuilderDisposeA(&a);
  YStringBuilderDisposeW(&w);
  ExpectNoLastError();
}

TEST(StringBuilderValue, ValuesOfAType) {
  YStringBuilder a;
  YStringBuilder w;
  YStringBuilderInitFromCharsA(&a, "<>", -1);
  YStringBuilderInitW(&w);
  HYType hInt32 = nullptr;
  Y_ASSERT_OK(YInt32TypeOf(&hInt32));
  const YInt32 value = -17;
  const YUInt16 small = 65535;
  // Traced from "<>": "<-17>", then "<-17>-17", then "<-17>-1765535", and finally 65535 in front.
  // The ValueOf calls take the function that yields the type instead of a handle, so the test has
  // no second handle to release.
  Y_EXPECT_OK(YStringBuilderInsertValueA(&a, 1, hInt32, &value, sizeof value));
  Y_EXPECT_OK(YStringBuilderAppendValueA(&a, hInt32, &value, sizeof value));
  Y_EXPECT_OK(YStringBuilderAppendValueOfA(&a, YUInt16TypeOf, &small, sizeof small));
  Y_EXPECT_OK(YStringBuilderInsertValueOfA(&a, 0, YUInt16TypeOf, &small, sizeof small));
  EXPECT_EQ("65535<-17>-1765535", TextA(a));
  Y_EXPECT_OK(YStringBuilderAppendValueW(&w, hInt32, &value, sizeof value));
  Y_EXPECT_OK(YStringBuilderInsertValueW(&w, 0, hInt32, &value, sizeof value));
  Y_EXPECT_OK(YStringBuilderAppendValueOfW(&w, YUInt16TypeOf, &small, sizeof small));
  // Index 3 falls right after the first "-17" of "-17-1765535", so the result reads "-17",
  // "65535", "-17", "65535".
  Y_EXPECT_OK(YStringBuilderInsertValueOfW(&w, 3, YUInt16TypeOf, &small, sizeof small));
  EXPECT_EQ(u"-1765535-1765535", TextW(w));
  ExpectNoLastError();

  // A failure of the text or of the arguments inserts nothing.
  const YInt32 length = a.length;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringBuilderAppendValueOfA(&a, nullptr, &value, sizeof value));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pTypeOf is NULL", u"pTypeOf");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringBuilderInsertValueOfW(&w, 0, nullptr, &value, sizeof value));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pTypeOf is NULL", u"pTypeOf");
  // The value has the four bytes of a YInt32, so a size of 8 must be refused.
  EXPECT_GT(0, YStringBuilderAppendValueA(&a, hInt32, &value, 8));  // the size of another type
  ycore::ErrorClearLast();
  EXPECT_GT(0, YStringBuilderAppendValueA(&a, nullptr, &value, sizeof value));
  ycore::ErrorClearLast();
  EXPECT_GT(0, YStringBuilderInsertValueOfA(&a, length + 1, YUInt16TypeOf, &small, sizeof small));
  ycore::ErrorClearLast();
  // The length taken before the failing calls is still the length after them, so none of them left
  // a partial text behind.
  EXPECT_EQ(length, a.length);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringBuilderAppendValueOfW(nullptr, YUInt16TypeOf, &small, sizeof small));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pStringBuilder is NULL", u"pStringBuilder");
  // The handle obtained from YInt32TypeOf carries a reference that this test has to give back,
  // after the last call that uses it.
  YObjectUnref(ycore::TypeAsObject(hInt32));
  YStringBuilderDisposeA(&a);
  YStringBuilderDisposeW(&w);
}

TEST(StringBuilderValue, Objects) {
  YStringBuilder a;
  YStringBuilderInitA(&a);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringBuilderAppendObjectA(&a, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hObject is NULL", u"hObject");
  EXPECT_EQ(0, a.length);
  // A type is an object whose text is its name.
  HYType hType = nullptr;
  Y_ASSERT_OK(YInt32TypeOf(&hType));
  Y_EXPECT_OK(YStringBuilderAppendObjectA(&a, ycore::TypeAsObject(hType)));
  Y_EXPECT_OK(YStringBuilderInsertObjectA(&a, 0, ycore::TypeAsObject(hType)));
  EXPECT_EQ("YInt32YInt32", TextA(a));
  YStringBuilder w;
  YStringBuilderInitW(&w);
  Y_EXPECT_OK(YStringBuilderAppendObjectW(&w, ycore::TypeAsObject(hType)));
  // Index 1 splits the existing name: "Y", then the whole "YInt32", then "Int32".
  Y_EXPECT_OK(YStringBuilderInsertObjectW(&w, 1, ycore::TypeAsObject(hType)));
  EXPECT_EQ(u"YYInt32Int32", TextW(w));
  YObjectUnref(ycore::TypeAsObject(hType));
  YStringBuilderDisposeA(&a);
  YStringBuilderDisposeW(&w);
}

}  // namespace
