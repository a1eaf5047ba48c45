// The module kit: what its record builders fill in, the type functions they
// make, the argument checks with their messages, the kind check (its kept
// type, derived types, the refusal naming its parameter, the registers kept
// across its miss path) and the checked class-record access that refuses an
// object of another type.
#include "core/module_kit.h"

#include "core/io.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The object header comes first, and sizeof(KitThing_) includes it: the record below gives the
// whole size as instanceSize, while the base part is sizeof(YObject_).
struct KitThing_ {
  YObject_ header;
  YInt32 value;
};

// The record stands at namespace scope because TypeFunctions takes its address as a template
// argument, which needs static storage. Fields left out here, such as the base type, are filled in
// by the builder.
constexpr YObjectTypeRecord kKitThingRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"KitThing",
    .instanceSize = sizeof(KitThing_),
    .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT,
    .isSealed = Y_TRUE,
});
using KitThing = ycore::TypeFunctions<&kKitThingRecord>;

// Each check returns at once, so their order decides which error is seen. A NULL array passes with
// count 0 and fails with count 1. The sign needs its own check, since -1 also satisfies count <=
// 10.
YResult CheckArray(const void* pValues, YInt32 count) {
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(pValues, count);
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  Y_CHECK_ARG_IN_RANGE(count, count <= 10);
  return Y_OK;
}

YResult Chain(YResult first, bool* pReachedEnd) {
  *pReachedEnd = false;
  // Only a failure code returns here. A positive result such as 5 counts as success and goes on,
  // and the caller then gets Y_OK, not the 5.
  Y_CHECK(first);
  *pReachedEnd = true;
  return Y_OK;
}

}  // namespace

TEST(ModuleKit, ObjectRecordFillsSizesModuleAndDefaults) {
  EXPECT_EQ(kKitThingRecord.common.moduleOf, &YCoreModuleOf);
  EXPECT_EQ(kKitThingRecord.common.baseTypeOf, &YObjectTypeOf);
  // Size and base size are equal because this type adds no class fields to the object record; the
  // stream record below shows them apart.
  EXPECT_EQ(kKitThingRecord.common.size, sizeof(YObjectTypeRecord));
  EXPECT_EQ(kKitThingRecord.common.baseSize, sizeof(YObjectTypeRecord));
  EXPECT_EQ(kKitThingRecord.common.baseInstanceSize, sizeof(YObject_));
  EXPECT_EQ(kKitThingRecord.common.instanceSize, sizeof(KitThing_));
  EXPECT_EQ(kKitThingRecord.common.typeVariable, nullptr);
  EXPECT_EQ(kKitThingRecord.staticInitDone, 0);

  // The two template arguments give the sizes: the full record type for size, the record it
  // extends for baseSize. Only the embedded object part is built here.
  constexpr YStreamTypeRecord kStreamLike = {
      .object = ycore::ObjectPart<YStreamTypeRecord, YObjectTypeRecord>(YCoreModuleOf, {.name = u"S"}),
  };
  EXPECT_EQ(kStreamLike.object.common.size, sizeof(YStreamTypeRecord));
  EXPECT_EQ(kStreamLike.object.common.baseSize, sizeof(YObjectTypeRecord));
  // A root type has to override each base default explicitly; left out, they would make it derive
  // from YObject.
  constexpr YObjectTypeRecord kRoot = ycore::ObjectRecord(
      YCoreModuleOf, {.name = u"R", .baseTypeOf = nullptr, .baseInstanceSize = 0, .baseRecordSize = 0});
  EXPECT_EQ(kRoot.common.baseSize, 0u);

  // Static, because the constexpr record below keeps this array's address, and the address of an
  // automatic array is not a constant expression.
  static constexpr YEnumConstant kValues[] = {{u"One", 1}, {u"Two", 2}};
  constexpr YEnumTypeRecord kEnum =
      ycore::Int32EnumRecord(YCoreModuleOf, ycore::Visibility::Internal, u"E", u"e", Y_FALSE, kValues, 2);
  EXPECT_EQ(kEnum.common.kind, Y_TYPE_KIND_BASIC | Y_TYPE_KIND_ENUM);
  EXPECT_EQ(kEnum.common.size, sizeof(YEnumTypeRecord));
  EXPECT_EQ(kEnum.common.baseSize, sizeof(YBasicTypeRecord));
  EXPECT_EQ(kEnum.isSignNeutral, Y_TRUE);
}

TEST(ModuleKit, TypeFunctionsRegisterOnceAndCreateInstances) {
  HYType hFirst = nullptr;
  HYType hSecond = nullptr;
  Y_ASSERT_OK(KitThing::TypeOf(&hFirst));
  Y_ASSERT_OK(KitThing::TypeOf(&hSecond));
  // One registered type, but two references: each TypeOf call gave its own, so both handles are
  // released below although they are equal.
  EXPECT_EQ(hFirst, hSecond);
  HYObject hObject = nullptr;
  Y_ASSERT_OK(YObjectCreate(KitThing::TypeOf, &hObject));
  EXPECT_EQ(YObjectGetTypeNoRef(hObject), hFirst);
  EXPECT_EQ(YObjectUnref(hObject), 0);
  YObjectUnref(ycore::TypeAsObject(hFirst));
  YObjectUnref(ycore::TypeAsObject(hSecond));
  EXPECT_EQ(KitThing::Define(nullptr), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(ytest::LastMessageW(), u"ppType is NULL");
  ycore::ErrorClearLast();
}

TEST(ModuleKit, ArgumentChecksReportTheirParameter) {
  // CheckArray reads no element, so the row with count 11 can pass this array of three.
  const YInt32 values[3] = {};
  struct Case {
    const void* pValues;
    YInt32 count;
    YResult code;
    std::u16string message;
  };
  const Case cases[] = {
      {nullptr, 0, Y_OK, u""},
      {nullptr, 1, Y_E_ARGUMENT_NULL, u"pValues is NULL"},
      {values, -1, Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero"},
      {values, 11, Y_E_ARGUMENT_OUT_OF_RANGE, u"count is out of range"},
      {values, 3, Y_OK, u""},
  };
  for (const Case& c : cases) {
    ycore::ErrorClearLast();
    EXPECT_EQ(CheckArray(c.pValues, c.count), c.code) << c.count;
    EXPECT_EQ(ytest::LastMessageW(), c.message) << c.count;
  }
  // Starts as true, so that the false seen after the failing call must have been written by Chain.
  bool reachedEnd = true;
  EXPECT_EQ(Chain(Y_E_OVERFLOW, &reachedEnd), Y_E_OVERFLOW);
  EXPECT_FALSE(reachedEnd);
  Y_EXPECT_OK(Chain(5, &reachedEnd));
  EXPECT_TRUE(reachedEnd);
  ycore::ErrorClearLast();
}

namespace {

// A boundary function with the kind check first and many arguments after it,
// integer and floating, that must reach the body unchanged across the check's
// miss path (which runs on every first check and every change of type).
YResult StreamSum(HYStream hStream, YInt64 a, YInt64 b, double x, YInt64 c, double y, YInt64 d, YInt64 e,
                  float z, double* pSum) {
  // This check also covers a NULL stream, which it reports as "hStream is NULL"; no separate check
  // is needed. The weights in the sum differ between arguments of the same type, so a lost or
  // swapped one changes the result.
  Y_CHECK_ARG_KIND(hStream, YStream);
  Y_CHECK_ARG_NULL(pSum);
  *pSum = static_cast<double>(a + 2 * b + 3 * c + 4 * d + 5 * e) + x * 10 + y * 100 + z * 1000;
  return Y_OK;
}

}  // namespace

TEST(ModuleKit, KindCheckPassesTheKindAndItsDerivedTypesAndNamesTheRefusedParameter) {
  HYStream hMemory = nullptr, hOther = nullptr;
  Y_ASSERT_OK(YMemoryStreamCreate(&hMemory));
  Y_ASSERT_OK(YSyncStreamCreate(hMemory, &hOther));  // another stream type
  HYObject hThing = nullptr;
  Y_ASSERT_OK(YObjectCreate(KitThing::TypeOf, &hThing));
  // The streams alternate with the thing: each change of type takes the miss
  // path, and each pass keeps the type for the next call.
  for (int round = 0; round < 3; ++round) {
    // The initializer runs once per round, before the first stream. The second hMemory finds its
    // type kept by the call before it, while hOther arrives as a change of type.
    for (ycore::ForgetKindTypes(); HYStream hStream : {hMemory, hMemory, hOther}) {
      double sum = 0;
      ycore::ErrorClearLast();
      Y_EXPECT_OK(StreamSum(hStream, 1, 2, 0.5, 3, 0.25, 4, 5, 0.125f, &sum));
      // The integers give 1 + 2*2 + 3*3 + 4*4 + 5*5 = 55, and the floating values 0.5*10, 0.25*100
      // and 0.125*1000 add 155, for 210. All of them are exact in binary, so plain equality holds.
      EXPECT_EQ(sum, 1 + 4 + 9 + 16 + 25 + 5 + 25 + 125.0);
      // Forgetting the types sends the same stream through the miss path again, with the same
      // arguments and the same expected sum.
      ycore::ForgetKindTypes();
      Y_EXPECT_OK(StreamSum(hStream, 1, 2, 0.5, 3, 0.25, 4, 5, 0.125f, &sum));
      EXPECT_EQ(sum, 1 + 4 + 9 + 16 + 25 + 5 + 25 + 125.0);
    }
    double sum = -1;
    EXPECT_EQ(StreamSum(reinterpret_cast<HYStream>(hThing), 1, 2, 0.5, 3, 0.25, 4, 5, 0.125f, &sum),
              Y_E_INVALID_ARGUMENT);
    // The sum keeps its -1, which shows that the refusal returned before the body wrote anything.
    EXPECT_EQ(sum, -1);
    const ycore::LastErrorView last = ycore::ErrorPeekLast();
    ASSERT_TRUE(last.hasError);
    EXPECT_EQ(std::u16string(last.message), u"The object is not of the expected type");
    ASSERT_NE(last.paramName, nullptr);
    EXPECT_EQ(std::u16string(last.paramName), u"hStream");
    EXPECT_EQ(StreamSum(nullptr, 1, 2, 0.5, 3, 0.25, 4, 5, 0.125f, &sum), Y_E_ARGUMENT_NULL);
    EXPECT_EQ(ytest::LastMessageW(), u"hStream is NULL");
    // Every object is a YObject; the thing is itself and no stream is one.
    EXPECT_TRUE(ycore::IsKind<YObjectTypeOf>(hThing));
    EXPECT_TRUE(ycore::IsKind<YObjectTypeOf>(hMemory));
    EXPECT_TRUE(ycore::IsKind<KitThing::TypeOf>(hThing));
    EXPECT_FALSE(ycore::IsKind<KitThing::TypeOf>(hMemory));
    EXPECT_FALSE(ycore::IsKind<YStreamTypeOf>(hThing));
  }
  ycore::ErrorClearLast();
  EXPECT_EQ(YObjectUnref(hThing), 0);
  // The stream made over hMemory goes first; the count of 0 on the next line then shows that it
  // left no reference behind.
  EXPECT_EQ(YObjectUnref(reinterpret_cast<HYObject>(hOther)), 0);
  EXPECT_EQ(YObjectUnref(reinterpret_cast<HYObject>(hMemory)), 0);
}

TEST(ModuleKit, ClassRecordChecksTheInstanceType) {
  HYStream hStream = nullptr;
  Y_ASSERT_OK(YMemoryStreamCreate(&hStream));
  HYObject hObject = reinterpret_cast<HYObject>(hStream);
  const YStreamTypeRecord* pStream = nullptr;
  Y_ASSERT_OK(ycore::ClassRecord(hObject, YStreamTypeOf, &pStream));
  // A type handle and its class record are the same address, so the record can be compared with
  // the object's type after a cast.
  EXPECT_EQ(reinterpret_cast<HYType>(const_cast<YStreamTypeRecord*>(pStream)), YObjectGetTypeNoRef(hObject));
  const YTextWriterTypeRecord* pWriter = nullptr;
  EXPECT_EQ(ycore::ClassRecord(hObject, YTextWriterTypeOf, &pWriter), Y_E_INVALID_ARGUMENT);
  EXPECT_EQ(pWriter, nullptr);
  EXPECT_EQ(ytest::LastMessageW(), u"The object is not of the expected type");
  ycore::ErrorClearLast();
  EXPECT_EQ(YObjectUnref(hObject), 0);
}

TEST(ModuleKit, WrappedTextsAreStringsWithoutCopies) {
  const YAChar* szText = "abc";
  YInt32 length = -1;
  Y_ASSERT_OK(ycore::WithWrappedText(szText, [&](HYString hText) { return YStringGetLengthW(hText, &length); }));
  EXPECT_EQ(length, 3);
  // A marker that is not NULL and is never dereferenced: finding NULL afterwards proves that the
  // callback ran and was given a NULL string for the NULL text.
  HYString hSeen = reinterpret_cast<HYString>(1);
  Y_ASSERT_OK(ycore::WithWrappedText(static_cast<const YWChar*>(nullptr), [&](HYString hText) {
                hSeen = hText;
                return Y_OK;
              }));
  EXPECT_EQ(hSeen, nullptr);
}

// A failed platform call reports what YErrorSetLastWin32CallStackW reports
// for the platform error, the thread's unless one is given, with the item as
// the parameter name.
TEST(ModuleKitTest, PlatformErrorReportsTheErrorItsCallAndItsItem) {
  // The texts are owned copies, since the next report replaces the thread's error before two
  // results are compared.
  struct Seen {
    YResult code;
    std::u16string message;
    std::u16string paramName;
    YInt32 externalError;
  };
  // The report is the argument, so it has run before the body peeks at the error. A NULL parameter
  // name becomes an empty text, as a string cannot be built from NULL.
  auto seen = [](YResult code) {
    const ycore::LastErrorView last = ycore::ErrorPeekLast();
    return Seen{code, last.message, last.paramName != nullptr ? last.paramName : u"", last.externalError};
  };
  auto expectSame = [](const Seen& a, const Seen& b) {
    EXPECT_EQ(a.code, b.code);
    EXPECT_EQ(a.message, b.message);
    EXPECT_EQ(a.paramName, b.paramName);
    EXPECT_EQ(a.externalError, b.externalError);
  };
  ycore::Ref<HYString> item;
  Y_ASSERT_OK(YStringCreateW(u"library.dll", -1, item.out()));
  for (YUInt32 error : {2u, 5u, 87u}) {
    SCOPED_TRACE(error);
    const Seen direct = seen(YErrorSetLastWin32CallStackW(error, nullptr, item.get(), u"   at LoadLibraryExW\r\n", 0));
    expectSame(direct, seen(ycore::ReportPlatformError(error, u"   at LoadLibraryExW\r\n", item.get())));
    // This overload takes no error and reads the thread's, so the value is set directly before the
    // call.
    YPlatformSetLastError(error);
    expectSame(direct, seen(ycore::ReportPlatformError(u"   at LoadLibraryExW\r\n", item.get())));
    const Seen unnamed = seen(YErrorSetLastWin32CallStackW(error, nullptr, nullptr, u"   at FreeLibrary\r\n", 0));
    // Set again, because the reports made since may have changed the thread's platform error.
    YPlatformSetLastError(error);
    expectSame(unnamed, seen(ycore::ReportPlatformError(u"   at FreeLibrary\r\n")));
  }
  ycore::ErrorClearLast();
}
