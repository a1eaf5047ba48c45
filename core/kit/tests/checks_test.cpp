// The kit's checks and reports: the NULL check under the variable's own name,
// under the name the error gives and for an array's elements, the checks that
// come with a condition, the reports by meaning, and the report of a malformed
// input with and without its own message.  The checks header comes first, so that it is shown to
// stand on the core header.
#include "core/kit/checks.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

namespace {

using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// The macro itself returns the code from this function, so Y_OK is reached only for a pointer that
// is set.
YResult CheckOwnName(const void* pData) {
  Y_CHECK_ARG_NULL(pData);
  return Y_OK;
}

// What is tested and what is named are separate arguments: a NULL pOwner reports "pData is NULL",
// and no variable pData has to exist here.
YResult CheckReportedName(const void* pOwner) {
  Y_CHECK_ARG_NULL_AS(pOwner, pData);
  return Y_OK;
}

// The tested argument may be an expression. ppHolder is dereferenced without a check, so callers
// pass the address of a pointer, even when that pointer is NULL.
YResult CheckMember(const void* const* ppHolder) {
  Y_CHECK_ARG_NULL_AS(*ppHolder, hHolder);
  return Y_OK;
}

YResult CheckElements(const void* const* arpItems) {
  // The macro is the whole body of an unbraced loop, so it must act as one statement. Two elements
  // are read, so the array needs at least two; the first NULL one ends the function, and the
  // message names the array, not the index.
  for (int i = 0; i < 2; ++i) Y_CHECK_ARG_ELEMENT_NULL(arpItems[i], arpItems);
  return Y_OK;
}

YResult CheckElementValues(const int* arValues) {
  for (int i = 0; i < 2; ++i) Y_CHECK_ARG_ELEMENT_VALID(arValues[i] >= 0, arValues);
  return Y_OK;
}

YResult CheckWhenAsked(bool asked, const void* pResult) {
  // If the macro expanded to several separate statements, only the first would depend on asked,
  // and a NULL pResult could be reported although no check was asked for.
  if (asked) Y_CHECK_ARG_NULL(pResult);
  return Y_OK;
}

}  // namespace

TEST(KitChecks, NullChecksReportTheNameTheErrorGives) {
  const int value = 0;
  const void* pValue = &value;
  const void* pNull = nullptr;
  const void* const bothSet[] = {pValue, pValue};
  const void* const secondNull[] = {pValue, nullptr};
  struct Case {
    YResult (*call)(const void*, const void*);
    const void* argument;
    const char16_t* message;  // NULL: the call succeeds
    const char16_t* paramName;
  };
  // One const void* argument serves all rows; those for CheckMember and CheckElements cast it back
  // to a pointer to pointers. &pNull is thus a set holder whose content is NULL, and secondNull
  // makes the loop pass one element before it fails.
  const Case cases[] = {
      {[](const void* p, const void*) { return CheckOwnName(p); }, pNull, u"pData is NULL", u"pData"},
      {[](const void* p, const void*) { return CheckOwnName(p); }, pValue, nullptr, nullptr},
      {[](const void* p, const void*) { return CheckReportedName(p); }, pNull, u"pData is NULL", u"pData"},
      {[](const void* p, const void*) { return CheckReportedName(p); }, pValue, nullptr, nullptr},
      {[](const void* p, const void*) { return CheckMember(static_cast<const void* const*>(p)); }, &pNull,
       u"hHolder is NULL", u"hHolder"},
      {[](const void* p, const void*) { return CheckMember(static_cast<const void* const*>(p)); }, &pValue, nullptr,
       nullptr},
      {[](const void* p, const void*) { return CheckElements(static_cast<const void* const*>(p)); }, bothSet,
       nullptr, nullptr},
      {[](const void* p, const void*) { return CheckElements(static_cast<const void* const*>(p)); }, secondNull,
       u"One of arpItems elements is NULL", u"arpItems"},
      {[](const void* p, const void*) { return CheckWhenAsked(true, p); }, pNull, u"pResult is NULL", u"pResult"},
      {[](const void* p, const void*) { return CheckWhenAsked(false, p); }, pNull, nullptr, nullptr},
  };
  // The error is cleared once, not for each row. Row 1 expects no error straight after row 0
  // reported one, so the table relies on the earlier error being gone when ExpectNoLastError
  // looks.
  ycore::ErrorClearLast();
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    if (c.message == nullptr) {
      Y_EXPECT_OK(c.call(c.argument, nullptr));
      ExpectNoLastError();
    } else {
      EXPECT_EQ(Y_E_ARGUMENT_NULL, c.call(c.argument, nullptr));
      ExpectLastError(Y_E_ARGUMENT_NULL, c.message, c.paramName);
    }
  }
}

TEST(KitChecks, FileFormatReportsItsMessageOrTheCodesOwn) {
  ycore::ErrorClearLast();
  EXPECT_EQ(Y_E_FILE_FORMAT, ycore::FileFormat(u"Invalid JP2 signature"));
  ExpectLastError(Y_E_FILE_FORMAT, u"Invalid JP2 signature", nullptr);

  // Without a message the error carries the same text as a report of the code alone.
  EXPECT_EQ(Y_E_FILE_FORMAT, Y_REPORT_CODE(Y_E_FILE_FORMAT));
  ycore::LastErrorView byCode = ycore::ErrorPeekLast();
  ASSERT_TRUE(byCode.hasError);
  // A copy, taken before the clear below, so the later comparison does not depend on what the view
  // points to.
  const std::u16string codeText(byCode.message);
  EXPECT_FALSE(codeText.empty());
  // Without this clear the error of the code-alone report would remain, with the same code and
  // text, and a FileFormat() that stored nothing would still pass.
  ycore::ErrorClearLast();
  EXPECT_EQ(Y_E_FILE_FORMAT, ycore::FileFormat());
  ExpectLastError(Y_E_FILE_FORMAT, codeText.c_str(), nullptr);
}

TEST(KitChecks, ElementCheckReportsTheArrayByName) {
  const int valid[] = {0, 1};
  // The bad value comes second, so a check of the first element alone would miss it; 0 is the
  // lowest value that passes.
  const int secondInvalid[] = {0, -1};
  ycore::ErrorClearLast();
  Y_EXPECT_OK(CheckElementValues(valid));
  ExpectNoLastError();
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, CheckElementValues(secondInvalid));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"One of arValues elements is invalid", u"arValues");
}

TEST(KitChecks, ReportsByMeaningGiveTheirCodeMessageAndName) {
  ycore::ErrorClearLast();
  // The default text is read from a real report instead of being spelled out. It stands in for a
  // NULL message in the table, so a new row with a NULL message and another code would be compared
  // with the overflow text.
  Y_REPORT_CODE(Y_E_OVERFLOW);
  const std::u16string overflowText(ycore::ErrorPeekLast().message);
  struct Case {
    YResult (*report)();
    YResult code;
    const char16_t* message;  // NULL: the code's default message
    const char16_t* paramName;
  };
  // Y_REPORT_INVALID_ARG takes a bare word: no width is declared here, and both the message and
  // the name come from its spelling.
  const Case cases[] = {
      {[] { return ycore::ReportOverflow(); }, Y_E_OVERFLOW, nullptr, nullptr},
      {[] { return ycore::ReportOutOfRange(u"index is out of range", u"index"); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"index is out of range", u"index"},
      {[] { return ycore::ReportOutOfRange(u"Value is out of range", nullptr); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"Value is out of range", nullptr},
      {[] { return ycore::ReportInvalidArgument(u"count is not a multiple of 4", u"count"); }, Y_E_INVALID_ARGUMENT,
       u"count is not a multiple of 4", u"count"},
      {[] { return ycore::ReportCannotRead(); }, Y_E_NOT_SUPPORTED, u"The specified stream does not support reading",
       nullptr},
      {[] { return ycore::ReportCannotWrite(); }, Y_E_NOT_SUPPORTED, u"The specified stream does not support writing",
       nullptr},
      {[] { return Y_REPORT_INVALID_ARG(width); }, Y_E_INVALID_ARGUMENT, u"width is invalid", u"width"},
      {[] { return ycore::ReportCannotSeek(); }, Y_E_NOT_SUPPORTED, u"The specified stream does not support seeking",
       nullptr},
      {[] { return ycore::ReportInvalidOperation(u"YStack is empty"); }, Y_E_INVALID_OPERATION, u"YStack is empty",
       nullptr},
      {[] { return ycore::ReportTypeUnavailable(); }, Y_E_INVALID_OPERATION, u"YType is not available", nullptr},
      {[] { return ycore::ReportArgumentFormat(u"Identifier contains invalid char"); }, Y_E_ARGUMENT_FORMAT,
       u"Identifier contains invalid char", nullptr},
      {[] { return ycore::ReportNotSupported(u"Unsupported compression"); }, Y_E_NOT_SUPPORTED,
       u"Unsupported compression", nullptr},
      {[] { return ycore::ReportCannotCast(); }, Y_E_INVALID_CAST, u"Can not cast source value to destination value",
       nullptr},
      {[] { return ycore::ReportCannotCast(u"Source object is not of destination type"); }, Y_E_INVALID_CAST,
       u"Source object is not of destination type", nullptr},
      {[] { return ycore::ReportNotObjectType(); }, Y_E_INVALID_ARGUMENT, u"The specified type is not an object type",
       nullptr},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    // Several rows share a code, such as Y_E_NOT_SUPPORTED, so the clear makes sure that the error
    // checked is the row's own.
    ycore::ErrorClearLast();
    EXPECT_EQ(c.code, c.report());
    ExpectLastError(c.code, c.message != nullptr ? c.message : overflowText.c_str(), c.paramName);
  }
}

// The reports that give their code's own message give what a report of the
// code alone gives.
TEST(KitChecks, ReportsWithoutAMessageGiveTheCodesOwn) {
  struct Case {
    YResult (*report)();
    YResult code;
  };
  const Case cases[] = {
      {[] { return ycore::ReportNullObject(); }, Y_E_NULL_OBJECT_REFERENCE},
      {[] { return ycore::ReportEndOfStream(); }, Y_E_END_OF_STREAM},
      {[] { return ycore::ReportNotSupported(); }, Y_E_NOT_SUPPORTED},
      {[] { return ycore::FileFormat(); }, Y_E_FILE_FORMAT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ycore::ErrorClearLast();
    Y_REPORT_CODE(c.code);
    const std::u16string codeText(ycore::ErrorPeekLast().message);
    // The code-alone report has left the very error that is expected next; it must go, or a report
    // that stored nothing would pass.
    ycore::ErrorClearLast();
    EXPECT_EQ(c.code, c.report());
    ExpectLastError(c.code, codeText.c_str(), nullptr);
  }
}
