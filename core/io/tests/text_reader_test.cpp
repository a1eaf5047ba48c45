// Tests of the text reader base: the type records, the slots a derived type
// leaves unfilled, the argument checks of the public operations (made before
// any slot runs), and the null text reader with its shared instance.
#include "core/io/tests/io_test_support.h"
#include "testing/shared.h"

namespace {

using ytest::ExpectLastError;

// A reader type that fills none of the eight slots.
constexpr YTextReaderTypeRecord kEmptyReaderRecord = {
    .object = ycore::ObjectPart<YTextReaderTypeRecord>(YCoreModuleOf, {
        .name = u"TestEmptyReader",
        .baseTypeOf = YTextReaderTypeOf,
        .baseInstanceSize = sizeof(YTextReader_),
        .instanceSize = sizeof(YTextReader_),
    }),
};

// Each TypeOf call hands back a type handle with a reference, which the loop drops after comparing
// its name, kind and sealed flag. Only YTextReader is abstract, and only YTextReader and
// YStringReader carry the public flag.
TEST(TextReaderTest, TypeRecords) {
  struct Case {
    YTypeOfProc typeOf;
    const char16_t* name;
    YUInt32 kind;
    bool sealed;
  } cases[] = {
      {YTextReaderTypeOf, u"YTextReader",
       Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC | Y_TYPE_KIND_ABSTRACT, false},
      {YNullTextReaderTypeOf, u"YNullTextReader", Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT, true},
      {YSyncTextReaderTypeOf, u"YSyncTextReader", Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT, true},
      {YStringReaderTypeOf, u"YStringReader", Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC, true},
  };
  for (const Case& c : cases) {
    HYType hType = nullptr;
    Y_ASSERT_OK(c.typeOf(&hType));
    EXPECT_EQ(ytest::Narrow(c.name), ytest::Narrow(hType->name));
    EXPECT_EQ(c.kind, hType->kind) << ytest::Narrow(c.name);
    EXPECT_EQ(c.sealed ? Y_TRUE : Y_FALSE, ycore::ObjectRecord(hType)->isSealed) << ytest::Narrow(c.name);
    EXPECT_EQ(ytcOther, hType->typeCode);
    YObjectUnref(ycore::TypeAsObject(hType));
  }
  // An abstract type can't be instantiated: creation returns a negative code and the handle is
  // still null. The error is cleared so that it doesn't stay behind as the thread of later checks'
  // last error.
  HYObject hReader = nullptr;
  EXPECT_GT(0, YObjectCreate(YTextReaderTypeOf, &hReader));
  EXPECT_EQ(nullptr, hReader);
  ycore::ErrorClearLast();
}

// kEmptyReaderRecord leaves its slots null and names YTextReader as its base, so each call must
// end in the refusal that the base's own slots report, not in a jump through a null pointer.
TEST(TextReaderTest, UnfilledSlotsFailNotImplemented) {
  HYObject hReader = nullptr;
  Y_ASSERT_OK(YObjectCreate(ytest::TestType<&kEmptyReaderRecord>::TypeOf, &hReader));
  YInt32 value = 0;
  YAChar chars[4];
  YWChar units[4];
  HYString hValue = nullptr;
  // All arguments are valid here. A bad one would be refused by the public function before
  // dispatch, and the test would no longer say anything about the slots.
  const std::function<YResult()> calls[] = {
      [&] { return YTextReaderPeekCharA(hReader, &value); },
      [&] { return YTextReaderPeekCharW(hReader, &value); },
      [&] { return YTextReaderReadCharA(hReader, &value); },
      [&] { return YTextReaderReadCharW(hReader, &value); },
      [&] { return YTextReaderReadCharsA(hReader, chars, 4, &value); },
      [&] { return YTextReaderReadCharsW(hReader, units, 4, &value); },
      [&] { return YTextReaderReadLine(hReader, &hValue); },
      [&] { return YTextReaderReadToEnd(hReader, &hValue); },
  };
  for (const auto& call : calls) {
    EXPECT_EQ(Y_E_NOT_IMPLEMENTED, call());
    ExpectLastError(Y_E_NOT_IMPLEMENTED, nullptr, nullptr);
  }
  YObjectUnref(hReader);
}

// The reader holds real text, so a call that got past its checks and consumed something would show
// up in the final ReadToEnd.
TEST(TextReaderTest, PublicArgumentChecks) {
  HYObject hReader = nullptr;
  Y_ASSERT_OK(YStringReaderCreateW(u"abc", -1, &hReader));
  YInt32 value = 0;
  YWChar units[4];
  YAChar chars[4];
  HYString hValue = nullptr;
  // Each case breaks one argument and names the code, message and parameter it must report. A null
  // buffer is refused even with count 0, because the buffer is checked before the count is looked
  // at.
  struct Case {
    const char* what;
    std::function<YResult()> call;
    YResult code;
    const char16_t* message;
    const char16_t* paramName;
  } cases[] = {
      {"PeekCharA hReader", [&] { return YTextReaderPeekCharA(nullptr, &value); }, Y_E_ARGUMENT_NULL,
       u"hReader is NULL", u"hReader"},
      {"ReadCharW pValue", [&] { return YTextReaderReadCharW(hReader, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pValue is NULL", u"pValue"},
      {"ReadCharsW buffer with count 0", [&] { return YTextReaderReadCharsW(hReader, nullptr, 0, &value); },
       Y_E_ARGUMENT_NULL, u"szBuffer is NULL", u"szBuffer"},
      {"ReadCharsA negative", [&] { return YTextReaderReadCharsA(hReader, chars, -1, &value); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than one", u"count"},
      {"ReadCharsW pCharsRead", [&] { return YTextReaderReadCharsW(hReader, units, 1, nullptr); },
       Y_E_ARGUMENT_NULL, u"pCharsRead is NULL", u"pCharsRead"},
      {"ReadLine phValue", [&] { return YTextReaderReadLine(hReader, nullptr); }, Y_E_ARGUMENT_NULL,
       u"phValue is NULL", u"phValue"},
      {"ReadToEnd hReader", [&] { return YTextReaderReadToEnd(nullptr, &hValue); }, Y_E_ARGUMENT_NULL,
       u"hReader is NULL", u"hReader"},
      {"NullTextReaderCreate", [] { return YNullTextReaderCreate(nullptr); }, Y_E_ARGUMENT_NULL,
       u"phReader is NULL", u"phReader"},
      {"GetNull", [] { return YTextReaderGetNull(nullptr); }, Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.code, c.call()) << c.what;
    ExpectLastError(c.code, c.message, c.paramName);
  }
  // Nothing was consumed, and a count of 0 with a buffer succeeds.
  value = 7;
  // The 7 stored beforehand shows that the call itself writes the 0, rather than leaving the
  // variable alone.
  Y_EXPECT_OK(YTextReaderReadCharsW(hReader, units, 0, &value));
  EXPECT_EQ(0, value);
  Y_EXPECT_OK(YTextReaderReadToEnd(hReader, &hValue));
  EXPECT_EQ(u"abc", ytest::TakeTextOrNullW(hValue));
  YObjectUnref(hReader);
}

TEST(TextReaderTest, NullTextReaderStaysAtTheEnd) {
  HYObject hShared = nullptr;
  Y_ASSERT_OK(YTextReaderGetNull(&hShared));
  HYObject hAgain = nullptr;
  Y_ASSERT_OK(YTextReaderGetNull(&hAgain));
  // Both calls give the same object, but each adds a reference, so hAgain is dropped on its own
  // and hShared at the end of the test.
  EXPECT_EQ(hShared, hAgain);
  YObjectUnref(hAgain);
  HYObject hOwn = nullptr;
  Y_ASSERT_OK(YNullTextReaderCreate(&hOwn));
  EXPECT_NE(hShared, hOwn);
  for (HYObject h : {hShared, hOwn}) {
    // The second round shows that reading changes no state: the answers at the end of the text
    // stay the same.
    for (int round = 0; round < 2; ++round) {
      YInt32 value = 0;
      Y_EXPECT_OK(YTextReaderPeekCharA(h, &value));
      EXPECT_EQ(-1, value);
      Y_EXPECT_OK(YTextReaderReadCharW(h, &value));
      EXPECT_EQ(-1, value);
      YWChar units[2] = {u'x', u'y'};
      value = 5;
      // Neither preset value is a possible answer: the 5 must become 0, while the buffer must keep
      // its x because no characters are delivered.
      Y_EXPECT_OK(YTextReaderReadCharsW(h, units, 2, &value));
      EXPECT_EQ(0, value);
      EXPECT_EQ(u'x', units[0]);
      // A non-null dummy handle, used for comparison alone. It makes sure that the null result was
      // stored by the call, which reports the end as a null string and not as an empty one.
      HYString hValue = reinterpret_cast<HYString>(&value);
      Y_EXPECT_OK(YTextReaderReadLine(h, &hValue));
      EXPECT_EQ(nullptr, hValue);
      hValue = reinterpret_cast<HYString>(&value);
      Y_EXPECT_OK(YTextReaderReadToEnd(h, &hValue));
      EXPECT_EQ(nullptr, hValue);
    }
  }
  // The slots check their out-parameters themselves.
  HYType hType = nullptr;
  Y_ASSERT_OK(YNullTextReaderTypeOf(&hType));
  // The type handle points at the type record, so the slots can be called directly. Through the
  // public functions these null arguments would be stopped earlier and the slots' own checks would
  // not run.
  auto* pRecord = reinterpret_cast<YTextReaderTypeRecord*>(hType);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, pRecord->ReadCharA(hOwn, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  // The null buffer isn't what gets reported: this slot never looks at the buffer, so pCharsRead
  // is the argument it complains about.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, pRecord->ReadCharsA(hOwn, nullptr, 1, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pCharsRead is NULL", u"pCharsRead");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, pRecord->ReadLine(hOwn, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  YObjectUnref(ycore::TypeAsObject(hType));
  YObjectUnref(hOwn);
  YObjectUnref(hShared);
}

}  // namespace
