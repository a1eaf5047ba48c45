// Tests of the text writer base: NewLine, the typed writes and their texts,
// the line forms, the argument checks, the default slots seen through a
// derived writer that overrides WriteCharW alone, and the null text writer.
#include "core/io/tests/io_test_support.h"
#include "testing/shared.h"

#include <cmath>
#include <cstdarg>
#include <limits>

namespace {

using ytest::ExpectLastError;
using ytest::Recorder;

// Same checks as for the readers, plus the record size: a type whose size didn't cover the whole
// YTextWriterTypeRecord would have no room for the writer slots after the object part.
TEST(TextWriterTest, TypeRecords) {
  struct Case {
    YTypeOfProc typeOf;
    const char16_t* name;
    YUInt32 kind;
    bool sealed;
  } cases[] = {
      {YTextWriterTypeOf, u"YTextWriter",
       Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC | Y_TYPE_KIND_ABSTRACT, false},
      {YNullTextWriterTypeOf, u"YNullTextWriter", Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT, true},
      {YSyncTextWriterTypeOf, u"YSyncTextWriter", Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT, true},
  };
  for (const Case& c : cases) {
    HYType hType = nullptr;
    Y_ASSERT_OK(c.typeOf(&hType));
    EXPECT_EQ(ytest::Narrow(c.name), ytest::Narrow(hType->name));
    EXPECT_EQ(c.kind, hType->kind) << ytest::Narrow(c.name);
    EXPECT_EQ(c.sealed ? Y_TRUE : Y_FALSE, ycore::ObjectRecord(hType)->isSealed) << ytest::Narrow(c.name);
    EXPECT_EQ(ytcOther, hType->typeCode);
    EXPECT_EQ(sizeof(YTextWriterTypeRecord), hType->size);
    YObjectUnref(ycore::TypeAsObject(hType));
  }
  HYObject hWriter = nullptr;
  // YTextWriter is abstract, so creation has to fail with a negative code and leave no handle
  // behind.
  EXPECT_GT(0, YObjectCreate(YTextWriterTypeOf, &hWriter));
  EXPECT_EQ(nullptr, hWriter);
  ycore::ErrorClearLast();
}

// Follows NewLine from its default through a change and back. Null and empty values don't mean "no
// line end": they restore the default \r\n.
TEST(TextWriterTest, NewLine) {
  Recorder writer;
  HYString hNewLine = nullptr;
  Y_ASSERT_OK(YTextWriterGetNewLine(writer.h, &hNewLine));
  EXPECT_EQ(u"\r\n", ytest::TextW(hNewLine));
  // The getter returns the stored handle itself, not a copy of the text, and adds a reference that
  // the caller must drop.
  EXPECT_EQ(hNewLine, reinterpret_cast<YTextWriter_*>(writer.h)->NewLine);
  YStringUnref(hNewLine);

  Y_ASSERT_OK(YTextWriterSetNewLineA(writer.h, "\n"));
  Y_ASSERT_OK(YTextWriterWriteLineInt32(writer.h, 7));
  Y_ASSERT_OK(YTextWriterWriteLineSzW(writer.h, u"x"));
  // Both line forms read the writer's current NewLine, so 7 and x are each followed by the single
  // \n set above.
  EXPECT_EQ(u"7\nx\n", writer.Text());

  // The stored string is the writer's own copy, not the caller's header.
  Y_ASSERT_OK(YTextWriterGetNewLine(writer.h, &hNewLine));
  EXPECT_EQ(u"\n", ytest::TextW(hNewLine));
  Y_EXPECT_OK(YTextWriterSetNewLine(writer.h, hNewLine));  // the same handle: nothing changes
  YStringUnref(hNewLine);

  HYString hEmpty = nullptr;
  Y_ASSERT_OK(YStringGetEmpty(&hEmpty));
  // Each round first sets "--", so the \r\n that follows can only come from the reset and not from
  // the round before.
  for (HYString hValue : {static_cast<HYString>(nullptr), hEmpty}) {
    Y_ASSERT_OK(YTextWriterSetNewLineW(writer.h, u"--"));
    Y_ASSERT_OK(YTextWriterSetNewLine(writer.h, hValue));
    // Clear drops the text recorded so far, so the comparison below sees just the line end written
    // next.
    writer.Clear();
    Y_ASSERT_OK(YTextWriterWriteLine(writer.h));
    EXPECT_EQ(u"\r\n", writer.Text());
  }
  YStringUnref(hEmpty);
  Y_ASSERT_OK(YTextWriterSetNewLineA(writer.h, "|"));
  // A null narrow string resets NewLine too. The "|" set just before makes the reset visible.
  Y_ASSERT_OK(YTextWriterSetNewLineA(writer.h, nullptr));
  writer.Clear();
  Y_ASSERT_OK(YTextWriterWriteLine(writer.h));
  EXPECT_EQ(u"\r\n", writer.Text());
}

// Sends one value through each typed write and compares the text that arrives unit by unit in the
// recorder. Extreme values such as the smallest Int64 and the largest UInt64 check that no digit
// or sign is lost in the conversion.
TEST(TextWriterTest, TypedTexts) {
  int anObject = 0;
  (void)anObject;
  HYType hInt32 = nullptr;
  // The type handle serves two cases: as the type of a raw value, and as an object whose text is
  // its type name, YInt32.
  Y_ASSERT_OK(YInt32TypeOf(&hInt32));
  YInt32 valueOfType = -42;
  // Nonzero counts as true, so Boolean 2 gives True. A pointer is padded to 16 hex digits: 0x1234
  // becomes 0000000000001234. Null objects and strings are valid and write nothing. The narrow
  // byte 0x80 is widened through the code page to the euro sign U+20AC, not to U+0080. The array
  // forms go by the given length and not by a terminator, so "xyz" with length 2 writes xy.
  struct Case {
    const char* what;
    std::function<YResult(HYObject)> write;
    const char16_t* expected;
  } cases[] = {
      {"Boolean 2", [](HYObject h) { return YTextWriterWriteBoolean(h, 2); }, u"True"},
      {"Boolean 0", [](HYObject h) { return YTextWriterWriteBoolean(h, 0); }, u"False"},
      {"Result -11", [](HYObject h) { return YTextWriterWriteResult(h, -11); }, u"-11"},
      {"Pointer", [](HYObject h) { return YTextWriterWritePointer(h, reinterpret_cast<void*>(0x1234)); },
       u"0000000000001234"},
      {"Int32 -5", [](HYObject h) { return YTextWriterWriteInt32(h, -5); }, u"-5"},
      {"UInt32 max", [](HYObject h) { return YTextWriterWriteUInt32(h, 4294967295u); }, u"4294967295"},
      {"UInt64 max", [](HYObject h) { return YTextWriterWriteUInt64(h, 18446744073709551615ull); },
       u"18446744073709551615"},
      {"Int64 min", [](HYObject h) { return YTextWriterWriteInt64(h, std::numeric_limits<YInt64>::min()); },
       u"-9223372036854775808"},
      {"SizeType 0", [](HYObject h) { return YTextWriterWriteSizeType(h, 0); }, u"0"},
      {"SSizeType -1", [](HYObject h) { return YTextWriterWriteSSizeType(h, -1); }, u"-1"},
      {"Single", [](HYObject h) { return YTextWriterWriteSingle(h, 1.5f); }, u"1.5"},
      {"Double", [](HYObject h) { return YTextWriterWriteDouble(h, -0.25); }, u"-0.25"},
      {"Double NaN", [](HYObject h) { return YTextWriterWriteDouble(h, std::nan("")); }, u"NaN"},
      {"Single -Infinity",
       [](HYObject h) { return YTextWriterWriteSingle(h, -std::numeric_limits<float>::infinity()); }, u"-Infinity"},
      {"Value", [&](HYObject h) { return YTextWriterWriteValue(h, hInt32, &valueOfType, sizeof valueOfType); },
       u"-42"},
      {"ValueByTypeOf",
       [&](HYObject h) { return YTextWriterWriteValueByTypeOf(h, YInt32TypeOf, &valueOfType, sizeof valueOfType); },
       u"-42"},
      {"Object", [&](HYObject h) { return YTextWriterWriteObject(h, ycore::TypeAsObject(hInt32)); }, u"YInt32"},
      {"Object NULL", [](HYObject h) { return YTextWriterWriteObject(h, nullptr); }, u""},
      {"String NULL", [](HYObject h) { return YTextWriterWriteString(h, nullptr); }, u""},
      {"SzA", [](HYObject h) { return YTextWriterWriteSzA(h, "abc"); }, u"abc"},
      {"SzA NULL", [](HYObject h) { return YTextWriterWriteSzA(h, nullptr); }, u""},
      {"SzW", [](HYObject h) { return YTextWriterWriteSzW(h, u"\u00e9\U0001F600"); }, u"\u00e9\U0001F600"},
      {"FormatA", [](HYObject h) { return YTextWriterWriteFormatA(h, "{I}+{I}", 1, 2); }, u"1+2"},
      {"FormatW", [](HYObject h) { return YTextWriterWriteFormatW(h, u"<{S}>", u"s"); }, u"<s>"},
      {"FormatString",
       [](HYObject h) {
         // The format string object is local to the lambda and must outlive the write; its
         // destructor runs after the result has been computed. H8 asks for eight hex digits, so
         // 255 is padded to 000000FF.
         ytest::Str format(u"{UI:H8}");
         return YTextWriterWriteFormatString(h, format.h, 255u);
       },
       u"000000FF"},
      {"CharsA widened", [](HYObject h) { return YTextWriterWriteCharsA(h, "a\x80", 2); }, u"a\u20ac"},
      {"CharsW", [](HYObject h) { return YTextWriterWriteCharsW(h, u"xyz", 2); }, u"xy"},
      {"CharsA empty", [](HYObject h) { return YTextWriterWriteCharsA(h, "a", 0); }, u""},
  };
  // A new recorder for each case keeps the expected text free of what earlier cases wrote.
  for (const Case& c : cases) {
    Recorder writer;
    Y_EXPECT_OK(c.write(writer.h)) << c.what;
    EXPECT_EQ(ytest::Narrow(c.expected), ytest::Narrow(writer.Text())) << c.what;
    // A successful write must not leave an error behind, not even for the null and empty inputs.
    ytest::ExpectNoLastError();
  }
  // Released only after the loop, because the Value and Object lambdas capture the handle by
  // reference.
  YObjectUnref(ycore::TypeAsObject(hInt32));
}

// Every line form writes its value, then NewLine, through the public
// WriteLine; the recorder sees each unit through WriteCharW.
TEST(TextWriterTest, LineForms) {
  YInt32 value = 9;
  // The expected texts leave out the line end, which the loop adds. Null objects and strings write
  // an empty value but still end the line, so they give the same result as the plain Line case. A
  // null pointer isn't empty: it is written as 16 zeros.
  struct Case {
    const char* what;
    std::function<YResult(HYObject)> write;
    const char16_t* expected;
  } cases[] = {
      {"Line", [](HYObject h) { return YTextWriterWriteLine(h); }, u""},
      {"CharW", [](HYObject h) { return YTextWriterWriteLineCharW(h, u'w'); }, u"w"},
      {"CharsA", [](HYObject h) { return YTextWriterWriteLineCharsA(h, "ab", 2); }, u"ab"},
      {"CharsW", [](HYObject h) { return YTextWriterWriteLineCharsW(h, u"cd", 2); }, u"cd"},
      {"UInt32", [](HYObject h) { return YTextWriterWriteLineUInt32(h, 1); }, u"1"},
      {"Int32", [](HYObject h) { return YTextWriterWriteLineInt32(h, -2); }, u"-2"},
      {"UInt64", [](HYObject h) { return YTextWriterWriteLineUInt64(h, 3); }, u"3"},
      {"Int64", [](HYObject h) { return YTextWriterWriteLineInt64(h, -4); }, u"-4"},
      {"Single", [](HYObject h) { return YTextWriterWriteLineSingle(h, 0.5f); }, u"0.5"},
      {"Double", [](HYObject h) { return YTextWriterWriteLineDouble(h, 2.0); }, u"2"},
      {"Boolean", [](HYObject h) { return YTextWriterWriteLineBoolean(h, 0); }, u"False"},
      {"SizeType", [](HYObject h) { return YTextWriterWriteLineSizeType(h, 5); }, u"5"},
      {"SSizeType", [](HYObject h) { return YTextWriterWriteLineSSizeType(h, -6); }, u"-6"},
      {"Pointer", [](HYObject h) { return YTextWriterWriteLinePointer(h, nullptr); }, u"0000000000000000"},
      {"Result", [](HYObject h) { return YTextWriterWriteLineResult(h, 0); }, u"0"},
      {"ValueByTypeOf",
       [&](HYObject h) { return YTextWriterWriteLineValueByTypeOf(h, YInt32TypeOf, &value, sizeof value); }, u"9"},
      {"Object NULL", [](HYObject h) { return YTextWriterWriteLineObject(h, nullptr); }, u""},
      {"String NULL", [](HYObject h) { return YTextWriterWriteLineString(h, nullptr); }, u""},
      {"SzA", [](HYObject h) { return YTextWriterWriteLineSzA(h, "t"); }, u"t"},
      {"SzW", [](HYObject h) { return YTextWriterWriteLineSzW(h, u"u"); }, u"u"},
      {"FormatA", [](HYObject h) { return YTextWriterWriteLineFormatA(h, "{I}", 10); }, u"10"},
      {"FormatW", [](HYObject h) { return YTextWriterWriteLineFormatW(h, u"{I}", 11); }, u"11"},
      {"FormatString",
       [](HYObject h) {
         // Kept in a named local so that the handle stays valid until the line form has returned.
         ytest::Str format(u"{I}");
         return YTextWriterWriteLineFormatString(h, format.h, 12);
       },
       u"12"},
  };
  for (const Case& c : cases) {
    Recorder writer;
    Y_EXPECT_OK(c.write(writer.h)) << c.what;
    // The recorder keeps its default NewLine, so every case has to end in exactly one \r\n. For
    // Int32 the whole text is "-2\r\n".
    EXPECT_EQ(ytest::Narrow(c.expected) + "\r\n", ytest::Narrow(writer.Text())) << c.what;
  }
}

// Covers two kinds of failure. If the text can't be made, nothing reaches the writer at all; if
// the writer fails midway, the part already accepted remains and isn't rolled back.
TEST(TextWriterTest, FailedTextWritesNothing) {
  Recorder writer;
  YInt32 value = 1;
  // A value of no type and a malformed format make no text: nothing is
  // written, and a line form writes no NewLine either.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTextWriterWriteValue(writer.h, nullptr, &value, sizeof value));
  // The last error is cleared after each expected failure, so that the next check starts without
  // one.
  ycore::ErrorClearLast();
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTextWriterWriteLineValue(writer.h, nullptr, &value, sizeof value));
  ycore::ErrorClearLast();
  // The placeholder {I} is fine in other cases; here its specifier E makes the format malformed,
  // which is found before the first unit goes out.
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YTextWriterWriteLineFormatW(writer.h, u"{I:E}", 1));
  ycore::ErrorClearLast();
  // One check covers all three failures: had any of them written a value or a line end, the text
  // would not be empty.
  EXPECT_EQ(u"", writer.Text());

  // A failing unit ends the write; the units before it stay written.
  writer.FailAfter(3);
  // The recorder accepts three units, a, b and c, and fails on the fourth. The error goes back to
  // the caller unchanged, and neither the rest of the value nor the line end follows.
  EXPECT_EQ(Y_E_IO_ERROR, YTextWriterWriteLineSzW(writer.h, u"abcdef"));
  EXPECT_EQ(u"abc", writer.Text());
  // A negative limit turns the failure off again. The writer stays usable after an error, and the
  // "!" lands right after the units that were kept.
  writer.FailAfter(-1);
  ycore::ErrorClearLast();
  Y_EXPECT_OK(YTextWriterWriteSzW(writer.h, u"!"));
  EXPECT_EQ(u"abc!", writer.Text());
}

// The recorder fills WriteCharW and not WriteCharA. The narrow single-character form isn't widened
// and passed to WriteCharW by default, so it is refused, while the narrow array form does work
// through WriteCharW, as the CharsA cases above show.
TEST(TextWriterTest, UnfilledSlotsOfTheBase) {
  Recorder writer;
  YEncoding encoding = yeUtf8;
  EXPECT_EQ(Y_E_NOT_IMPLEMENTED, YTextWriterGetEncoding(writer.h, &encoding));
  ExpectLastError(Y_E_NOT_IMPLEMENTED, nullptr, nullptr);
  EXPECT_EQ(Y_E_NOT_IMPLEMENTED, YTextWriterWriteCharA(writer.h, 'a'));
  ExpectLastError(Y_E_NOT_IMPLEMENTED, nullptr, nullptr);
  // The character is refused first, so the line form stops there. The empty text at the end shows
  // that no line end was written either.
  EXPECT_EQ(Y_E_NOT_IMPLEMENTED, YTextWriterWriteLineCharA(writer.h, 'a'));
  ycore::ErrorClearLast();
  // Flush is the exception among the unfilled slots: the base's version succeeds, so a writer that
  // has nothing to flush needs no slot of its own.
  Y_EXPECT_OK(YTextWriterFlush(writer.h));
  EXPECT_EQ(u"", writer.Text());
}

// A derived writer that fills no write slot: both char forms refuse, and the
// array forms' default loop over WriteCharW meets the same refusal (with
// nothing written before it).
constexpr YTextWriterTypeRecord kBareWriterRecord = {
    .object = ycore::ObjectPart<YTextWriterTypeRecord>(YCoreModuleOf, {
        .name = u"TestBareWriter",
        .baseTypeOf = YTextWriterTypeOf,
        .baseInstanceSize = sizeof(YTextWriter_),
        .instanceSize = sizeof(YTextWriter_),
    }),
};

// With WriteCharW missing as well, the default paths have nowhere to send their units. Each form
// must pass on the refusal instead of reporting success for text that was dropped.
TEST(TextWriterTest, UnfilledWriteSlots) {
  HYObject hWriter = nullptr;
  Y_ASSERT_OK(YObjectCreate(ytest::TestType<&kBareWriterRecord>::TypeOf, &hWriter));
  const YAChar chars[] = {'a', 'b'};
  const YWChar units[] = {u'a', u'b'};
  // WriteSzW is included because it has no character slot of its own name to miss: its failure
  // shows that the refusal also comes back through the string form.
  struct Case {
    const char* what;
    std::function<YResult()> call;
  } cases[] = {
      {"WriteCharA", [&] { return YTextWriterWriteCharA(hWriter, 'a'); }},
      {"WriteCharW", [&] { return YTextWriterWriteCharW(hWriter, u'a'); }},
      {"WriteCharsA", [&] { return YTextWriterWriteCharsA(hWriter, chars, 2); }},
      {"WriteCharsW", [&] { return YTextWriterWriteCharsW(hWriter, units, 2); }},
      {"WriteSzW", [&] { return YTextWriterWriteSzW(hWriter, u"ab"); }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Y_E_NOT_IMPLEMENTED, c.call()) << c.what;
    ExpectLastError(Y_E_NOT_IMPLEMENTED, nullptr, nullptr);
  }
  // Writing nothing reaches no slot.
  Y_EXPECT_OK(YTextWriterWriteCharsW(hWriter, units, 0));
  // The test holds the only reference it was given, so this ends the writer's use, and the result
  // of the release is checked as well.
  Y_EXPECT_OK(YObjectUnref(hWriter));
}

using ytest::WithArgList;

// The argument-list forms check the writer as the variadic forms do.
TEST(TextWriterTest, ArgumentListFormsCheckTheWriter) {
  using Call = YResult (*)(va_list);
  // The lambdas capture nothing, so they convert to the plain function pointer type Call. Two of
  // them pass a null format along with the null writer, and since hWriter is still the name
  // reported, the writer is checked before the format.
  const Call calls[] = {
      [](va_list a) { return YTextWriterWriteFormatStringArgs(nullptr, nullptr, a); },
      [](va_list a) { return YTextWriterWriteFormatArgsA(nullptr, "{I}", a); },
      [](va_list a) { return YTextWriterWriteFormatArgsW(nullptr, u"{I}", a); },
      [](va_list a) { return YTextWriterWriteLineFormatStringArgs(nullptr, nullptr, a); },
      [](va_list a) { return YTextWriterWriteLineFormatArgsA(nullptr, "{I}", a); },
      [](va_list a) { return YTextWriterWriteLineFormatArgsW(nullptr, u"{I}", a); },
  };
  for (Call call : calls) {
    // The 1 is the value that {I} would take. It isn't used, because each call stops at the null
    // writer.
    EXPECT_EQ(Y_E_ARGUMENT_NULL, WithArgList(call, 0, 1));
    ExpectLastError(Y_E_ARGUMENT_NULL, u"hWriter is NULL", u"hWriter");
  }
}

// Checks the codes, messages and parameter names, and also which argument is reported when several
// are wrong. Callers see that order through the last error, so rearranging the checks in a
// function changes its behaviour.
TEST(TextWriterTest, ArgumentChecks) {
  Recorder writer;
  YEncoding encoding = yeDefault;
  YInt32 value = 0;
  // "CharsA hWriter first" passes three bad arguments, a null writer, a null array and length -1,
  // and must name the writer. ValueByTypeOf goes the other way: with both null it names pTypeOf,
  // and the writer is reported only once the type function is valid. A null array is refused even
  // with length 0, whereas a valid array with length 0 is accepted and writes nothing.
  struct Case {
    const char* what;
    std::function<YResult()> call;
    YResult code;
    const char16_t* message;
    const char16_t* paramName;
  } cases[] = {
      {"GetEncoding hWriter", [&] { return YTextWriterGetEncoding(nullptr, &encoding); }, Y_E_ARGUMENT_NULL,
       u"hWriter is NULL", u"hWriter"},
      {"GetEncoding pValue", [&] { return YTextWriterGetEncoding(writer.h, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pValue is NULL", u"pValue"},
      {"Flush", [] { return YTextWriterFlush(nullptr); }, Y_E_ARGUMENT_NULL, u"hWriter is NULL", u"hWriter"},
      {"SetNewLineA", [] { return YTextWriterSetNewLineA(nullptr, "x"); }, Y_E_ARGUMENT_NULL, u"hWriter is NULL",
       u"hWriter"},
      {"WriteSzW", [] { return YTextWriterWriteSzW(nullptr, u"x"); }, Y_E_ARGUMENT_NULL, u"hWriter is NULL",
       u"hWriter"},
      {"WriteLineFormatA", [] { return YTextWriterWriteLineFormatA(nullptr, "x"); }, Y_E_ARGUMENT_NULL,
       u"hWriter is NULL", u"hWriter"},
      {"CharsA NULL array", [&] { return YTextWriterWriteCharsA(writer.h, nullptr, 0); }, Y_E_ARGUMENT_NULL,
       u"arValue is NULL", u"arValue"},
      {"CharsW negative", [&] { return YTextWriterWriteCharsW(writer.h, u"a", -1); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"valueLength is less than zero", u"valueLength"},
      {"LineCharsA negative", [&] { return YTextWriterWriteLineCharsA(writer.h, "a", -1); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than zero", u"valueLength"},
      {"CharsA hWriter first", [] { return YTextWriterWriteCharsA(nullptr, nullptr, -1); }, Y_E_ARGUMENT_NULL,
       u"hWriter is NULL", u"hWriter"},
      {"ValueByTypeOf pTypeOf first",
       [&] { return YTextWriterWriteValueByTypeOf(nullptr, nullptr, &value, sizeof value); }, Y_E_ARGUMENT_NULL,
       u"pTypeOf is NULL", u"pTypeOf"},
      {"LineValueByTypeOf hWriter",
       [&] { return YTextWriterWriteLineValueByTypeOf(nullptr, YInt32TypeOf, &value, sizeof value); },
       Y_E_ARGUMENT_NULL, u"hWriter is NULL", u"hWriter"},
      {"NullTextWriterCreate", [] { return YNullTextWriterCreate(nullptr); }, Y_E_ARGUMENT_NULL,
       u"phWriter is NULL", u"phWriter"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.code, c.call()) << c.what;
    // The last error is compared right after its call, before the next case can replace it.
    ExpectLastError(c.code, c.message, c.paramName);
  }
  // The cases that use the real recorder were all refused before any unit was written.
  EXPECT_EQ(u"", writer.Text());
}

// The null writer accepts and drops all output, but it isn't a blind no-op: arguments and formats
// are still checked, and NewLine can still be set and read back.
TEST(TextWriterTest, NullTextWriter) {
  HYObject hNull = nullptr;
  Y_ASSERT_OK(YTextWriterGetNull(&hNull));
  HYObject hAgain = nullptr;
  Y_ASSERT_OK(YTextWriterGetNull(&hAgain));
  EXPECT_EQ(hNull, hAgain);
  // The count is read while hAgain still holds its reference, and only the difference is tested,
  // because the total includes references held outside this test. Reading it after the release is
  // valid because hNull keeps the object alive.
  const YInt32 count = hNull->refCount;
  YObjectUnref(hAgain);
  EXPECT_EQ(count - 1, hNull->refCount);

  HYObject hOwn = nullptr;
  Y_ASSERT_OK(YNullTextWriterCreate(&hOwn));
  EXPECT_NE(hNull, hOwn);
  for (HYObject h : {hNull, hOwn}) {
    // Starts at a value other than the expected one, so yeDefault must have been stored by the
    // call.
    YEncoding encoding = yeUtf8;
    Y_EXPECT_OK(YTextWriterGetEncoding(h, &encoding));
    EXPECT_EQ(yeDefault, encoding);
    Y_EXPECT_OK(YTextWriterWriteCharA(h, 'a'));
    Y_EXPECT_OK(YTextWriterWriteCharW(h, u'a'));
    Y_EXPECT_OK(YTextWriterWriteCharsA(h, "ab", 2));
    Y_EXPECT_OK(YTextWriterWriteLineCharsW(h, u"ab", 2));
    Y_EXPECT_OK(YTextWriterWriteLineInt32(h, 5));
    Y_EXPECT_OK(YTextWriterWriteFormatA(h, "{I}", 5));
    Y_EXPECT_OK(YTextWriterWriteLine(h));
    Y_EXPECT_OK(YTextWriterFlush(h));
    // The text is formatted before it is dropped, so a malformed format fails here just as it does
    // with a real writer.
    EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YTextWriterWriteFormatW(h, u"{I:E}", 1));
    ycore::ErrorClearLast();
    EXPECT_EQ(Y_E_ARGUMENT_NULL, YTextWriterGetEncoding(h, nullptr));
    ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  }
  // Its NewLine is its own.
  Y_EXPECT_OK(YTextWriterSetNewLineA(hOwn, "\n"));
  HYString hNewLine = nullptr;
  Y_ASSERT_OK(YTextWriterGetNewLine(hOwn, &hNewLine));
  // The change was made on hOwn. The shared null writer is left alone, since a NewLine set there
  // would be seen by everyone who uses that object.
  EXPECT_EQ(u"\n", ytest::TextW(hNewLine));
  YStringUnref(hNewLine);
  YObjectUnref(hOwn);
  // Drops only the reference this test got from YTextWriterGetNull.
  YObjectUnref(hNull);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTextWriterGetNull(nullptr));
  ycore::ErrorClearLast();
}

}  // namespace
