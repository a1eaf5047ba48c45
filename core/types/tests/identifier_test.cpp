// Tests of identifier text and standard values: the identifier formatter in
// every style with abbreviations, joiners, segments, prefixes and suffix;
// format and identifier errors; type names and the text of type records; and
// values printed and parsed as names of standard values, single or as sets.
#include "core/types/tests/property_types.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ptest::TypeHandle;
using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// Checks the identifier formatter and the parser of its format strings, the names of type records,
// and the conversion of standard values to text and back. Most tests send a table of rows through
// one call and compare the text, value or error. Format and StdText reduce a call to a string and
// turn a failure into "<error>", which then shows as an ordinary mismatch. The tests of sets reach
// their value tables through a member row, whose address is passed as the parameter of the two
// callbacks that count and fetch standard values. The last error is cleared before each test, so
// the final checks for no error cover the whole body.
class IdentifierTest : public ::testing::Test {
 protected:
  void SetUp() override { ycore::ErrorClearLast(); }
};

// Goes through the form that takes plain character strings. On failure the last error is left set,
// so the check at the end of the calling test notices it too.
std::u16string Format(const char16_t* szIdentifier, const char16_t* szFormat) {
  HYString hValue = nullptr;
  YResult result = YIdentifierFormatCharsW(szIdentifier, szFormat, &hValue);
  if (Y_FAILED(result)) return u"<error>";
  return ytest::TakeTextW(hValue);
}

// The letter picks the style and, by its case, whether words are parted by underscores, but not in
// one direction for all letters. L, U, c and t put underscores in, while l, u, C and T leave them
// out. G and g both do without.
TEST_F(IdentifierTest, EveryStyle) {
  struct Case {
    const char16_t* identifier;
    const char16_t* format;
    const char16_t* expected;
  };
  // A run of capitals is kept as an abbreviation up to a limit, 2 when the format gives none: ID
  // stays, while XML becomes Xml. G3 raises the limit, so XMLReader stays, and the star keeps it
  // as well. The bar joins two pieces without a separator, so I|Head_Info gives IHEAD_INFO in
  // style U, whereas an underscore in the input parts words and disappears in style G. A digit
  // stays with the word before it, as in value2_size.
  const Case cases[] = {
      {u"MaxCroppedWidth", nullptr, u"MaxCroppedWidth"},
      {u"MaxCroppedWidth", u"", u"MaxCroppedWidth"},
      {u"MaxCroppedWidth", u"G", u"MaxCroppedWidth"},
      {u"MaxCroppedWidth", u"C", u"maxCroppedWidth"},
      {u"MaxCroppedWidth", u"c", u"max_Cropped_Width"},
      {u"MaxCroppedWidth", u"L", u"max_cropped_width"},
      {u"MaxCroppedWidth", u"l", u"maxcroppedwidth"},
      {u"MaxCroppedWidth", u"U", u"MAX_CROPPED_WIDTH"},
      {u"MaxCroppedWidth", u"u", u"MAXCROPPEDWIDTH"},
      {u"MaxCroppedWidth", u"t", u"Max_Cropped_Width"},
      {u"MaxCroppedWidth", u"T", u"MaxCroppedWidth"},
      {u"MaxCroppedWidth", u"g", u"MaxCroppedWidth"},
      // Abbreviations.
      {u"ID", nullptr, u"ID"},
      {u"XML", nullptr, u"Xml"},
      {u"XMLReader", nullptr, u"XmlReader"},
      {u"XMLReader", u"G*", u"XMLReader"},
      {u"XMLReader", u"G3", u"XMLReader"},
      {u"XMLReader", u"G1", u"XmlReader"},
      {u"XMLReader", u"U", u"XML_READER"},
      {u"XMLReader", u"C", u"xmlReader"},
      {u"ReadXML", u"L", u"readxml"},  // a word ends only before a capital followed by a small letter
      // Segments after ".".
      {u"Fingers.Mode", u"U", u"FINGERS.MODE"},
      {u"Fingers.MaxCount", u"C", u"fingers.maxCount"},
      {u"Fingers.MaxCount", u"L", u"fingers.max_count"},
      // The joiner and separators.
      {u"I|Head_Info", nullptr, u"IHeadInfo"},
      {u"I|Head_Info", u"U", u"IHEAD_INFO"},
      {u"Head_Info", u"G", u"HeadInfo"},
      {u"_Private", u"G", u"_Private"},
      {u"Value2Size", u"L", u"value2_size"},
  };
  for (const Case& c : cases) {
    // All rows share this line, so the message names the identifier and the format. A null format
    // is printed as a word because it has no text to narrow.
    EXPECT_EQ(std::u16string(c.expected), Format(c.identifier, c.format))
        << ytest::Narrow(c.identifier) << " / " << (c.format == nullptr ? "NULL" : ytest::Narrow(c.format));
  }
  ExpectNoLastError();
}

TEST_F(IdentifierTest, PrefixesAndSuffix) {
  const YWChar* prefixes[] = {u"YA"};
  struct Case {
    const char16_t* format;
    const char16_t* suffix;
    const char16_t* expected;
  };
  // A prefix counts as a word of its own: U< puts an underscore after YA, and C< makes it the
  // first word, in small letters. With G< it stays YA, as two capitals are within the default
  // limit. An empty suffix adds neither text nor an underscore.
  const Case cases[] = {
      {u"G", nullptr, u"Public"},             // prefixes only with "<"
      {u"G<", nullptr, u"YAPublic"},
      {u"U<", nullptr, u"YA_PUBLIC"},
      {u"C<", nullptr, u"yaPublic"},
      {u"G<>", u"Flag", u"YAPublicFlag"},
      {u"L>", u"Flag", u"public_flag"},
      {u"L>", u"", u"public"},
  };
  for (const Case& c : cases) {
    YStringHeader header;
    HYString hFormat = nullptr;
    // The string is built over the header on the stack, so it must be released before the header
    // goes out of scope at the end of the round. The length -1 means that the text runs up to its
    // terminating zero.
    Y_ASSERT_OK(YStringCreateInHeaderW(c.format, -1, &header, &hFormat));
    HYString hValue = nullptr;
    Y_ASSERT_OK(YIdentifierFormatEx(prefixes, 1, u"Public", c.suffix, hFormat, &hValue));
    EXPECT_EQ(std::u16string(c.expected), ytest::TakeTextW(hValue)) << ytest::Narrow(c.format);
    YStringUnref(hFormat);
  }
}

TEST_F(IdentifierTest, Errors) {
  struct Case {
    const char16_t* identifier;
    const char16_t* format;
    YResult code;
    const char16_t* message;
  };
  // G3x fails on a character that is no modifier and G123 on its third digit, as a limit has at
  // most two. A digit is refused only at the start of an identifier, for Value2Size is accepted
  // elsewhere. The accented letter shows that letters outside ASCII are refused too.
  const Case cases[] = {
      {u"Abc", u"X", Y_E_ARGUMENT_FORMAT, u"Invalid identifier format character in format string"},
      {u"Abc", u"G3x", Y_E_ARGUMENT_FORMAT, u"Invalid identifier format modifier character in format string"},
      {u"Abc", u"G123", Y_E_ARGUMENT_FORMAT, u"Invalid identifier format modifier character in format string"},
      {u"1Abc", nullptr, Y_E_ARGUMENT_FORMAT, u"Identifier contains invalid char"},
      {u"Ab c", nullptr, Y_E_ARGUMENT_FORMAT, u"Identifier contains invalid char"},
      {u"Ab-c", nullptr, Y_E_ARGUMENT_FORMAT, u"Identifier contains invalid char"},
      {u"A\u00e9", nullptr, Y_E_ARGUMENT_FORMAT, u"Identifier contains invalid char"},
      {u"", nullptr, Y_E_INVALID_ARGUMENT, u"szIdentifier is NULL or an empty string"},
  };
  for (const Case& c : cases) {
    HYString hValue = nullptr;
    EXPECT_EQ(c.code, YIdentifierFormatCharsW(c.identifier, c.format, &hValue)) << ytest::Narrow(c.identifier);
    // Only the row with the empty identifier has this code, so the code is enough to tell whether
    // a parameter name is expected.
    ExpectLastError(c.code, c.message, c.code == Y_E_INVALID_ARGUMENT ? u"szIdentifier" : nullptr);
    EXPECT_EQ(nullptr, hValue);
  }
  HYString hValue = nullptr;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YIdentifierFormatEx(nullptr, 1, u"Abc", nullptr, nullptr, &hValue));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"prefixCount is NULL", u"prefixCount");
  // The empty second element matters only to the call with a count of 2; the call with -1 already
  // fails on the count.
  const YWChar* prefixes[] = {u"P", u""};
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YIdentifierFormatEx(prefixes, -1, u"Abc", nullptr, nullptr, &hValue));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"prefixCount is less than zero", u"prefixCount");
  YStringHeader header;
  HYString hFormat = nullptr;
  Y_ASSERT_OK(YStringCreateInHeaderW(u"G<", -1, &header, &hFormat));
  // The format has to ask for prefixes here. With it the elements are used, and the empty one
  // makes the call fail.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YIdentifierFormatEx(prefixes, 2, u"Abc", nullptr, hFormat, &hValue));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"One of arszPrefixes elements is NULL or an empty string", u"arszPrefixes");
  YStringUnref(hFormat);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YIdentifierFormatW(u"Abc", nullptr, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
}

TEST_F(IdentifierTest, FormatParse) {
  struct Case {
    const char16_t* format;
    YInt32 abbreviation;
    YUInt32 word;
  };
  // The parser splits a format into the abbreviation limit and a word of style and option bits.
  // For c12<> that is 12, the camel style, and the bits for separators, prefixes and suffix. Style
  // t has no value of its own: it is the general style with separators. A missing format counts as
  // the general style with limit 2.
  const Case cases[] = {
      {nullptr, 2, Y_IDENTIFIER_STYLE_GENERAL},
      {u"l", 2, Y_IDENTIFIER_STYLE_LOWER},
      {u"U7", 7, Y_IDENTIFIER_STYLE_UPPER | Y_IDENTIFIER_SEPARATORS},
      {u"c12<>", 12, Y_IDENTIFIER_STYLE_CAMEL | Y_IDENTIFIER_SEPARATORS | Y_IDENTIFIER_PREFIXES | Y_IDENTIFIER_SUFFIX},
      {u"t>", 2, Y_IDENTIFIER_STYLE_GENERAL | Y_IDENTIFIER_SEPARATORS | Y_IDENTIFIER_SUFFIX},
  };
  for (const Case& c : cases) {
    YStringHeader header;
    HYString hFormat = nullptr;
    Y_ASSERT_OK(YStringCreateInHeaderW(c.format, -1, &header, &hFormat));
    // Starts from a value that no row expects, so an output that was never written fails the
    // comparison.
    YInt32 abbreviation = -1;
    YUInt32 word = 0xFFu;
    Y_EXPECT_OK(YIdentifierFormatParse(hFormat, &abbreviation, &word));
    EXPECT_EQ(c.abbreviation, abbreviation);
    EXPECT_EQ(c.word, word);
    YStringUnref(hFormat);
  }
  YInt32 abbreviation = 0;
  // The missing format string is not the reason for this failure, since null stands for the
  // default. The error concerns the output for the style word.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YIdentifierFormatParse(nullptr, &abbreviation, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pFormat is NULL", u"pFormat");
}

// Sends the same identifier through the forms that take string handles, wide characters or narrow
// characters. They must agree, whichever kind the identifier and the format come in.
TEST_F(IdentifierTest, TextForms) {
  YStringHeader header;
  HYString hIdentifier = nullptr;
  Y_ASSERT_OK(YStringCreateInHeaderW(u"MaxValue", -1, &header, &hIdentifier));
  HYString hValue = nullptr;
  // The identifier is a handle and the format narrow text. The result is read as wide text all the
  // same, so the kind of the input does not decide the kind of the output.
  Y_ASSERT_OK(YIdentifierFormatStrA(hIdentifier, "L", &hValue));
  EXPECT_EQ(u"max_value", ytest::TakeTextW(hValue));
  Y_ASSERT_OK(YIdentifierFormatStrW(hIdentifier, u"U", &hValue));
  EXPECT_EQ(u"MAX_VALUE", ytest::TakeTextW(hValue));
  Y_ASSERT_OK(YIdentifierFormat(hIdentifier, nullptr, &hValue));
  EXPECT_EQ(u"MaxValue", ytest::TakeTextW(hValue));
  Y_ASSERT_OK(YIdentifierFormatA("MaxValue", nullptr, &hValue));
  EXPECT_EQ(u"MaxValue", ytest::TakeTextW(hValue));
  Y_ASSERT_OK(YIdentifierFormatCharsA("MaxValue", "C", &hValue));
  EXPECT_EQ(u"maxValue", ytest::TakeTextW(hValue));
  YStringUnref(hIdentifier);
}

// ---- Type names --------------------------------------------------------------------------

TEST_F(IdentifierTest, TypeNames) {
  TypeHandle type(ptest::DerivedType::TypeOf);
  HYString hName = nullptr;
  Y_ASSERT_OK(YTypeGetName(type.get(), &hName));
  EXPECT_EQ(u"PropDerived", ytest::TakeTextW(hName));
  // Asking for the name leaves it on the type record, where later requests find it.
  EXPECT_NE(nullptr, type.get()->cachedName);
  YUInt32 hash = 0;
  Y_ASSERT_OK(YStringGetHashCode(type.get()->cachedName, &hash));
  // The record keeps the hash as a signed number, hence the cast. It has to be the hash of the
  // cached string itself, or lookups by hash would miss the type.
  EXPECT_EQ(static_cast<YInt32>(hash), type.get()->cachedNameHash);
  YWChar wide[32] = {};
  // The result is the length without the terminating zero: 4 letters of Prop and 7 of Derived make
  // 11.
  EXPECT_EQ(11, YTypeGetNameW(type.get(), wide, 32));
  EXPECT_EQ(u"PropDerived", std::u16string(wide));
  YAChar narrow[32] = {};
  EXPECT_EQ(11, YTypeGetNameA(type.get(), narrow, 32));
  // A null buffer of size 0 asks for the length only, so a caller can find out how much room to
  // provide.
  EXPECT_EQ(11, YTypeGetNameA(type.get(), nullptr, 0));
  // Room for 4 characters is too little for 11. The call fails instead of cutting the name short.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTypeGetNameA(type.get(), narrow, 4));
  ycore::ErrorClearLast();
  // The text of a type record: its name, or formatted.
  HYString hText = nullptr;
  Y_ASSERT_OK(YObjectToString(ycore::TypeAsObject(type.get()), nullptr, &hText));
  EXPECT_EQ(u"PropDerived", ytest::TakeTextW(hText));
  // Calls the text function of type records directly; the call above reaches the same text through
  // the general object function.
  Y_ASSERT_OK(YTypeToString(ycore::TypeAsObject(type.get()), nullptr, &hText));
  EXPECT_EQ(u"PropDerived", ytest::TakeTextW(hText));
  YStringHeader header;
  HYString hFormat = nullptr;
  Y_ASSERT_OK(YStringCreateInHeaderW(u"U", -1, &header, &hFormat));
  // With a format the name goes through the identifier formatter, which splits PropDerived into
  // two words.
  Y_ASSERT_OK(YTypeToString(ycore::TypeAsObject(type.get()), hFormat, &hText));
  EXPECT_EQ(u"PROP_DERIVED", ytest::TakeTextW(hText));
  YStringUnref(hFormat);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeGetName(nullptr, &hName));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hType is NULL", u"hType");
}

TEST_F(IdentifierTest, NamesOfUnavailableTypes) {
  // A record that was never registered: no name can be made, but one made
  // before stays.
  YBasicTypeRecord record = ytest::BasicRecord(u"Gone", 4, Y_TRUE);
  HYString hName = nullptr;
  EXPECT_EQ(Y_E_INVALID_OPERATION, YTypeGetName(&record.common, &hName));
  ExpectLastError(Y_E_INVALID_OPERATION, u"YType is not available", nullptr);
  HYString hText = nullptr;
  // Turning the record into text does not fail where YTypeGetName does; it gives a fixed text
  // instead.
  Y_ASSERT_OK(YTypeToString(ycore::TypeAsObject(&record.common), nullptr, &hText));
  EXPECT_EQ(u"Non-available YType", ytest::TakeTextW(hText));
  Y_ASSERT_OK(YStringCreateW(u"Gone", -1, &record.common.cachedName));
  // The same record now has a name although it is still unregistered, so the cached name must be
  // looked at before the check for availability.
  Y_ASSERT_OK(YTypeGetName(&record.common, &hName));
  EXPECT_EQ(u"Gone", ytest::TakeTextW(hName));
  // The record is a local variable that was filled by hand, so the test itself has to release the
  // name.
  YStringUnref(record.common.cachedName);
}

// ---- Standard values ------------------------------------------------------------------------

// Standard values of a set, given by a table of their own.
const YStdValue kSetValues[] = {
    {u"None", ycore::ConstInt(0)},  // None
    {u"A", ycore::ConstInt(1)},     // A
    {u"B", ycore::ConstInt(2)},     // B
    {u"AB", ycore::ConstInt(3)},    // AB
};

// Serves only to carry the table. YMemberInfoGetStdValueCount and YMemberInfoGetStdValue receive
// the address of this row and read the values from it.
YMemberInfo kSetMember[] = {
    ycore::MemberRow(u"Set", ptest::Int32Type::TypeOf, 0).StdValues(kSetValues),  // Set
};

// The value is a copy whose address and size are passed on, and the size must equal the instance
// size of the type. pParam has to be a member row, as the two callbacks expect one.
std::u16string StdText(HYType hType, YAttributes attributes, YInt32 value, void* pParam) {
  HYString hValue = nullptr;
  YResult result = YTypeStdValuesToString(hType, attributes, &value, sizeof value, YMemberInfoGetStdValueCount,
                                          YMemberInfoGetStdValue, pParam, nullptr, &hValue);
  if (Y_FAILED(result)) return u"<error>";
  return ytest::TakeTextW(hValue);
}

TEST_F(IdentifierTest, StandardValuesToText) {
  TypeHandle int32(ptest::Int32Type::TypeOf);
  struct Case {
    YAttributes attributes;
    YInt32 value;
    const char16_t* expected;
  };
  // Without yaSet only an exact match gives a name, so 7 is printed as a number although its bits
  // include A and B. With yaSet the value is taken apart: from 11, AB takes 3 and the remaining 8
  // is printed in front. Zero has no bits to take apart and finds its own entry, None.
  const Case cases[] = {
      {yaStdValues, 2, u"B"},
      {yaStdValues, 3, u"AB"},
      {yaStdValues, 7, u"7"},             // no standard value: the value's own text
      {0, 2, u"2"},                       // without StdValues
      {yaStdValues | yaSet, 3, u"AB"},    // the last fitting value first
      {yaStdValues | yaSet, 11, u"8, AB"},
      {yaStdValues | yaSet, 0, u"None"},
      {yaStdValues | yaSet, 8, u"8"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::u16string(c.expected), StdText(int32.get(), c.attributes, c.value, &kSetMember[0]))
        << c.attributes << " " << c.value;
  }
  ExpectNoLastError();
}

TEST_F(IdentifierTest, StandardValuesOfTwoBitsPlusAnUndeclaredBit) {
  // A set with A (1) and B (2) only: 11 prints as the rest, then A, then B.
  static const YStdValue kTwo[] = {{u"A", ycore::ConstInt(1)}, {u"B", ycore::ConstInt(2)}};
  static YMemberInfo kTwoMember[] = {ycore::MemberRow(u"Two", ptest::Int32Type::TypeOf, 0).StdValues(kTwo)};
  TypeHandle int32(ptest::Int32Type::TypeOf);
  // The search runs from the end of the table: B takes 2, then A takes 1, and 8 is left. Each find
  // is put in front of the text so far, which leaves the names in table order behind the rest.
  EXPECT_EQ(u"8, A, B", StdText(int32.get(), yaStdValues | yaSet, 11, &kTwoMember[0]));
}

TEST_F(IdentifierTest, ParseStandardValues) {
  TypeHandle int32(ptest::Int32Type::TypeOf);
  struct Case {
    YAttributes attributes;
    const char16_t* text;
    YResult expected;
    YInt32 value;
  };
  // In a set the text is split at commas, blanks around a part are ignored, and the parts are
  // combined. Names and numbers may be mixed, so " A ,8" gives 1 and 8, together 9. Without yaSet
  // the whole text is taken as one name or number.
  const Case cases[] = {
      {yaStdValues, u"B", Y_OK, 2},
      {yaStdValues, u"42", Y_OK, 42},          // not a name: the type's parser
      {yaStdValues | yaSet, u"A, B", Y_OK, 3},
      {yaStdValues | yaSet, u" A ,8", Y_OK, 9},
      {yaStdValues | yaSet, u"None", Y_OK, 0},
      {yaStdValues | yaSet, u"A,", Y_E_ARGUMENT_FORMAT, 0},  // an empty part is no number
      {yaStdValues | yaSet, u"a", Y_E_ARGUMENT_FORMAT, 0},   // names are case-sensitive
  };
  for (const Case& c : cases) {
    YStringHeader header;
    HYString hText = nullptr;
    Y_ASSERT_OK(YStringCreateInHeaderW(c.text, -1, &header, &hText));
    YInt32 value = -1;
    EXPECT_EQ(c.expected, YTypeParseStdValues(int32.get(), c.attributes, hText, nullptr, YMemberInfoGetStdValueCount,
                                              YMemberInfoGetStdValue, &kSetMember[0], &value, sizeof value))
        << ytest::Narrow(c.text);
    // The value column counts for successful rows only. A refused row leaves its error behind,
    // which is cleared so that it does not reach the next row.
    if (c.expected == Y_OK) {
      EXPECT_EQ(c.value, value) << ytest::Narrow(c.text);
    } else {
      ycore::ErrorClearLast();
    }
    YStringUnref(hText);
  }
}

TEST_F(IdentifierTest, StandardValueChecksAndCounts) {
  TypeHandle int32(ptest::Int32Type::TypeOf);
  TypeHandle flags(ptest::FlagsType::TypeOf);
  TypeHandle boolean(ptest::BooleanType::TypeOf);
  YInt32 value = 0;
  HYString hValue = nullptr;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeStdValuesToString(int32.get(), yaStdValues, &value, sizeof value, nullptr,
                                                      YMemberInfoGetStdValue, nullptr, nullptr, &hValue));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pGetStdValueCount is NULL", u"pGetStdValueCount");
  // Both callbacks are missing here as well, yet the error is about the size, 2 bytes instead of
  // 4. The size must therefore be checked before the callbacks.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTypeStdValuesToString(int32.get(), yaStdValues, &value, 2, nullptr, nullptr,
                                                         nullptr, nullptr, &hValue));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"Value size is not equal to specified type instance size", nullptr);
  struct Case {
    HYType hType;
    YInt32 count;
  };
  // A plain integer type has no standard values and reports 0, which is a success and not an
  // error.
  const Case cases[] = {{int32.get(), 0}, {flags.get(), 3}, {boolean.get(), 2}};
  for (const Case& c : cases) {
    YInt32 count = -1;
    Y_EXPECT_OK(YTypeGetStdValueCount(c.hType, 0, &count));
    EXPECT_EQ(c.count, count);
  }
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeGetStdValueCount(int32.get(), 0, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
}

// Standard values as name-value pairs: an enum's names with their values, and
// False and True of the Boolean type.
TEST_F(IdentifierTest, StandardValuesAsPairs) {
  TypeHandle flags(ptest::FlagsType::TypeOf);
  TypeHandle boolean(YBooleanTypeOf);
  TypeHandle int32(ptest::Int32Type::TypeOf);
  YNameValuePair pair{};
  // The index is a position in the list of names and not a value: position 1 is B, whose value is
  // 2.
  Y_ASSERT_OK(YTypeGetStdValue(flags.get(), 0, 1, &pair));
  EXPECT_EQ(u"B", ytest::TextW(pair.Key));
  YInt32 value = 0;
  Y_EXPECT_OK(YValueGetInt32Value(pair.Value, 0, nullptr, &value));
  EXPECT_EQ(2, value);
  HYType hValueType = nullptr;
  Y_ASSERT_OK(YValueGetType(pair.Value, &hValueType));
  // The value in the pair keeps the enum type, although it can be read as an Int32.
  EXPECT_EQ(flags.get(), hValueType);
  YObjectUnref(ycore::TypeAsObject(hValueType));
  // The pair owns its key and value. It has to be disposed before it is filled again, or the first
  // contents would leak.
  Y_EXPECT_OK(YNameValuePairDispose(&pair));
  Y_ASSERT_OK(YTypeGetStdValue(boolean.get(), 0, 1, &pair));
  EXPECT_EQ(u"True", ytest::TextW(pair.Key));
  YBoolean truth = Y_FALSE;
  Y_EXPECT_OK(YValueGetBooleanValue(pair.Value, 0, nullptr, &truth));
  EXPECT_EQ(Y_TRUE, truth);
  Y_EXPECT_OK(YNameValuePairDispose(&pair));
  // The two Boolean values have the indexes 0 and 1, so 2 is the first one out of range.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YTypeGetStdValue(boolean.get(), 0, 2, &pair));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is out of range", u"index");
  // A negative index has the same code as one that is too large but a message of its own.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YTypeGetStdValue(flags.get(), 0, -1, &pair));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is less than zero", u"index");
  // As Int32 has no standard values, even index 0 is out of range; callers should ask for the
  // count first.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YTypeGetStdValue(int32.get(), 0, 0, &pair));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is out of range", u"index");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeGetStdValue(nullptr, 0, 0, &pair));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hType is NULL", u"hType");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeGetStdValue(flags.get(), 0, 0, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
}

}  // namespace
