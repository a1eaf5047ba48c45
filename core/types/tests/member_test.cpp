// Tests of members and properties: lookup by name and id along the base
// chain, reads and writes of every kind of member (plain, array, nullable,
// procedures, static), values of another type converted by the cast engine,
// range and standard-value checks, PropertyChanged, the
// by-name entry points and the object forwarders, and the normalisers.
#include "core/types/tests/property_types.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using ptest::gChanged;
using ptest::Object;
using ptest::OnPropertyChanged;
using ptest::TypeHandle;
using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// Clears the state that outlives a single test: the last error, the names collected in gChanged
// and the switch for non-public members. Tests that end in ExpectNoLastError or compare the whole
// of gChanged depend on this clean start.
class MemberTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ycore::ErrorClearLast();
    gChanged.clear();
    ycore::SetReturnNonPublicMembers(false);
  }
  // PublicWritesRaisePropertyChangedOnce turns the switch on and does not turn it off itself;
  // resetting it here keeps that from reaching whatever runs next.
  void TearDown() override { ycore::SetReturnNonPublicMembers(false); }

  // Call this after the object is built. From then on the names of changed properties collect in
  // gChanged, which a test clears between steps to look at one write at a time.
  static void Watch(HYObject hObject) {
    Y_ASSERT_OK(YEventAddProc(&hObject->PropertyChanged, reinterpret_cast<YCallbackProc>(OnPropertyChanged),
                                  nullptr));
  }

  // Reads a 4-byte property in its own type.
  static YInt32 GetInt32(HYObject hObject, const char16_t* szName) {
    // An unlikely start value: if the read fails without storing anything, the caller's comparison
    // fails as well as the check on the result code.
    YInt32 value = -12345;
    Y_EXPECT_OK(YObjectGetPropertyValueW(hObject, szName, ptest::Int32Type::TypeOf, 0, &value, sizeof value, 1,
                                             nullptr));
    return value;
  }
  // Returns the result instead of checking it, so that tests of refused writes can compare the
  // code. The closing Y_TRUE says that a value is present; NullableMembers shows the Y_FALSE case.
  static YResult SetInt32(HYObject hObject, const char16_t* szName, YInt32 value) {
    return YObjectSetPropertyValueW(hObject, szName, ptest::Int32Type::TypeOf, 0, &value, sizeof value, 1, Y_TRUE);
  }
};

// ---- Lookup ------------------------------------------------------------------------------------

TEST_F(MemberTest, FindsByNameThroughTheBaseChainWithHiding) {
  TypeHandle derived(ptest::DerivedType::TypeOf);
  struct Case {
    const char16_t* name;
    const YMemberInfo* expected;
  };
  // Rows are compared by address, so a case proves which table answered and not just that some
  // member of that name exists.
  const Case cases[] = {
      {u"Count", &ptest::kBaseMembers[0]},     // only in the base
      {u"Label", &ptest::kDerivedMembers[9]},  // the derived record hides the base's
      {u"Big", &ptest::kDerivedMembers[0]},
      {u"Shared", &ptest::kDerivedMembers[10]},
  };
  for (const Case& c : cases) {
    YStringHeader header;
    HYString hName = nullptr;
    // The string is built in the caller's header, so the header has to stay alive as long as hName
    // is used; both are local to one pass of the loop. A length of -1 takes the text up to its
    // terminator.
    Y_ASSERT_OK(YStringCreateInHeaderW(c.name, -1, &header, &hName));
    const YMemberInfo* pFound = nullptr;
    // Y_TRUE makes a missing name an error. The next test passes Y_FALSE to get a null row
    // instead.
    Y_EXPECT_OK(YTypeFindProperty(derived.get(), hName, 0, Y_TRUE, &pFound));
    EXPECT_EQ(c.expected, pFound) << ytest::Narrow(c.name);
    YStringUnref(hName);
  }
  ExpectNoLastError();
}

TEST_F(MemberTest, MissingNamesAndCaseSensitivity) {
  TypeHandle derived(ptest::DerivedType::TypeOf);
  // The first name differs from the member Count only in the case of one letter, so finding it
  // would mean that lookup ignores case.
  for (const char16_t* name : {u"count", u"Nothing", u""}) {
    YStringHeader header;
    HYString hName = nullptr;
    Y_ASSERT_OK(YStringCreateInHeaderW(name, -1, &header, &hName));
    // Starts at a real row, so the null expected at the end of this pass must have been stored by
    // the lookups.
    const YMemberInfo* pFound = &ptest::kBaseMembers[0];
    EXPECT_EQ(Y_E_INVALID_PARAMETER_ID, YTypeFindProperty(derived.get(), hName, 0, Y_TRUE, &pFound));
    ExpectLastError(Y_E_INVALID_PARAMETER_ID, u"Property with the specified name not found", nullptr);
    // With Y_FALSE an absent name is a normal answer: the call succeeds and the row is null.
    Y_EXPECT_OK(YTypeFindProperty(derived.get(), hName, 0, Y_FALSE, &pFound));
    EXPECT_EQ(nullptr, pFound);
    YStringUnref(hName);
  }
}

TEST_F(MemberTest, FindsByIdThroughTheBaseChain) {
  TypeHandle derived(ptest::DerivedType::TypeOf);
  const YMemberInfo* pFound = nullptr;
  // Id 2 belongs to the base's Label row. By name the derived Label hides it, but ids are matched
  // on their own, so the derived row with the same name does not get in the way.
  Y_EXPECT_OK(YTypeGetPropertyById(derived.get(), 2, &pFound));
  EXPECT_EQ(&ptest::kBaseMembers[1], pFound);  // the hidden base member is still reached by id
  // 0x30005 keeps 0x0005 in its low 16 bits, so this looks for id 5; the 3 in the upper half is
  // ignored.
  Y_EXPECT_OK(YTypeGetPropertyById(derived.get(), 0x30005, &pFound));
  EXPECT_EQ(&ptest::kDerivedMembers[2], pFound);  // only the low 16 bits count
  // 0 and 0x10000 both come down to 0 in the low 16 bits. An id of 0 means that a member has no
  // id, so it must not match such rows. 99 is simply not in use along the chain.
  for (YInt32 id : {0, 0x10000, 99}) {
    EXPECT_EQ(Y_E_INVALID_PARAMETER_ID, YTypeGetPropertyById(derived.get(), id, &pFound));
    ExpectLastError(Y_E_INVALID_PARAMETER_ID, u"Property with the specified id not found", nullptr);
  }
}

TEST_F(MemberTest, CachedNameIsTheIdentifierAndItsHash) {
  // Fills cachedName and cachedNameHash in the shared table row itself, so it has to come before
  // the reads of those two fields below.
  Y_ASSERT_OK(YMemberInfoInitName(&ptest::kDerivedMembers[1]));
  EXPECT_EQ(u"Ratio", ytest::TextW(ptest::kDerivedMembers[1].cachedName));
  YUInt32 hash = 0;
  Y_ASSERT_OK(YStringGetHashCode(ptest::kDerivedMembers[1].cachedName, &hash));
  // The hash function gives an unsigned value and the row keeps a signed one. The cast changes the
  // reading and not the bits: 0xFFFFFFFF would be compared as -1.
  EXPECT_EQ(static_cast<YInt32>(hash), ptest::kDerivedMembers[1].cachedNameHash);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemberInfoInitName(nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pProperty is NULL", u"pProperty");
}

// ---- Reads and writes ----------------------------------------------------------------------------

TEST_F(MemberTest, NewObjectsHoldTheDefaults) {
  Object object(ptest::DerivedType::TypeOf);
  // Points into the instance owned by object, so it is good only while object lives. Reading the
  // fields directly checks what construction stored, without going through the property code.
  ptest::DerivedInstance* p = object.derived();
  // 7 is the default of Count; the reset tests further down expect the same number to come back.
  EXPECT_EQ(7, p->base.count);
  EXPECT_EQ(u"none", ytest::TextW(p->base.label));
  EXPECT_EQ(0.5, p->ratio);
  EXPECT_EQ(1, p->mode);
  EXPECT_EQ(3, p->readOnly);
  EXPECT_EQ(nullptr, p->title);  // no default
  ExpectNoLastError();
}

TEST_F(MemberTest, SameTypeReadAndWrite) {
  Object object(ptest::DerivedType::TypeOf);
  Y_EXPECT_OK(SetInt32(object.get(), u"Count", 42));
  EXPECT_EQ(42, GetInt32(object.get(), u"Count"));
  // -5 is also the lowest value that Big accepts, as RangeChecks shows, so the sign has to survive
  // and the bound has to be inclusive.
  YInt64 big = -5;
  Y_EXPECT_OK(YObjectSetPropertyValueW(object.get(), u"Big", ptest::Int64Type::TypeOf, 0, &big, sizeof big, 1,
                                           Y_TRUE));
  YInt64 read = 0;
  Y_EXPECT_OK(YObjectGetPropertyValueW(object.get(), u"Big", ptest::Int64Type::TypeOf, 0, &read, sizeof read, 1,
                                           nullptr));
  EXPECT_EQ(-5, read);
  // A text value: the property takes its own reference.
  HYString hText = nullptr;
  Y_ASSERT_OK(YStringCreateW(u"hello", -1, &hText));
  Y_EXPECT_OK(YObjectSetPropertyValueW(object.get(), u"Label", ptest::StringType::TypeOf, 0, &hText,
                                           sizeof hText, 1, Y_TRUE));
  // The test gives up its reference before reading the property back. If the property had kept the
  // handle without a reference of its own, the read below would meet a string that is already
  // gone.
  YStringUnref(hText);
  HYString hRead = nullptr;
  Y_EXPECT_OK(YObjectGetPropertyValueW(object.get(), u"Label", ptest::StringType::TypeOf, 0, &hRead,
                                           sizeof hRead, 1, nullptr));
  EXPECT_EQ(u"hello", ytest::TakeTextW(hRead));
  ExpectNoLastError();
}

// Reads and writes in another type go through the value cast engine: numbers
// of other widths, nullable requests, text parsed and formatted by the
// member's type and standard values.  Range checks apply to the converted value.
TEST_F(MemberTest, ValuesOfAnotherTypeAreConverted) {
  Object object(ptest::DerivedType::TypeOf);
  // Eight bytes are offered to a four-byte member. The value has to be narrowed; copying it at its
  // own size would run over the field behind count.
  YInt64 wide = 3;
  Y_EXPECT_OK(YObjectSetPropertyValueW(object.get(), u"Count", ptest::Int64Type::TypeOf, 0, &wide, sizeof wide,
                                           1, Y_TRUE));
  EXPECT_EQ(3, object.derived()->base.count);
  // Cleared so that the 3 expected below comes from the read and is not left over from the write.
  wide = 0;
  Y_EXPECT_OK(YObjectGetPropertyValueW(object.get(), u"Count", ptest::Int64Type::TypeOf, 0, &wide, sizeof wide,
                                           1, nullptr));
  EXPECT_EQ(3, wide);
  YInt32 value = 0;
  YBoolean has = Y_FALSE;
  // Count is not a nullable member, yet a nullable read of it is allowed. It always has a value,
  // so the flag, which starts as Y_FALSE, must come back as Y_TRUE.
  Y_EXPECT_OK(YObjectGetPropertyValueW(object.get(), u"Count", ptest::Int32Type::TypeOf, yaNullable, &value,
                                           sizeof value, 1, &has));
  EXPECT_EQ(3, value);
  EXPECT_EQ(Y_TRUE, has);
  // 500 fits a YInt32, so the conversion succeeds and the refusal can only come from Count's
  // maximum of 100. The 3 written earlier must still be there afterwards.
  wide = 500;
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YObjectSetPropertyValueW(object.get(), u"Count", ptest::Int64Type::TypeOf, 0,
                                                                &wide, sizeof wide, 1, Y_TRUE));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"Value pValue points to is greater than maximal property value",
                  nullptr);
  EXPECT_EQ(3, object.derived()->base.count);
  // Text into the number and back.
  HYString hText = nullptr;
  Y_ASSERT_OK(YStringCreateW(u"42", -1, &hText));
  // The text 42 is parsed to the number 42, which lies within 0 to 100, and is then stored as a
  // plain YInt32. The read below goes the other way and formats it.
  Y_EXPECT_OK(YObjectSetPropertyValueW(object.get(), u"Count", ptest::StringType::TypeOf, 0, &hText,
                                           sizeof hText, 1, Y_TRUE));
  YStringUnref(hText);
  EXPECT_EQ(42, object.derived()->base.count);
  HYString hRead = nullptr;
  Y_EXPECT_OK(YObjectGetPropertyValueW(object.get(), u"Count", ptest::StringType::TypeOf, 0, &hRead,
                                           sizeof hRead, 1, nullptr));
  EXPECT_EQ(u"42", ytest::TakeTextW(hRead));
  // A member with standard values reads and writes their names.
  Y_ASSERT_OK(YStringCreateW(u"High", -1, &hText));
  Y_EXPECT_OK(YObjectSetPropertyValueW(object.get(), u"Mode", ptest::StringType::TypeOf, 0, &hText,
                                           sizeof hText, 1, Y_TRUE));
  YStringUnref(hText);
  // High is the name of the standard value 2, the last of the three entries that
  // StandardValueCallbacksOfAMember walks through.
  EXPECT_EQ(2, object.derived()->mode);
  Y_EXPECT_OK(YObjectGetPropertyValueW(object.get(), u"Mode", ptest::StringType::TypeOf, 0, &hRead,
                                           sizeof hRead, 1, nullptr));
  EXPECT_EQ(u"High", ytest::TakeTextW(hRead));
  Y_ASSERT_OK(YStringCreateW(u"Bogus", -1, &hText));
  // An unknown name fails while the text is being parsed, hence a format error. A number outside
  // the list gets as far as the list check and gives Y_E_INVALID_ARGUMENT instead, see
  // ExclusiveStandardValues.
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YObjectSetPropertyValueW(object.get(), u"Mode", ptest::StringType::TypeOf, 0,
                                                          &hText, sizeof hText, 1, Y_TRUE));
  YStringUnref(hText);
  // The message is not checked here, so the error is dropped by hand before the next check of the
  // last error.
  ycore::ErrorClearLast();
  EXPECT_EQ(2, object.derived()->mode);
  // No conversion exists between a number and a structure.
  TypeHandle pair(YKeyValuePairTypeOf);
  YKeyValuePair none{};
  EXPECT_EQ(Y_E_INVALID_CAST, YObjectSetPropertyValueW(object.get(), u"Count", YKeyValuePairTypeOf, 0, &none,
                                                       sizeof none, 1, Y_TRUE));
  ExpectLastError(Y_E_INVALID_CAST, u"Can not cast source value to destination value", nullptr);
  // Still the 42 parsed from text above: a failed conversion must not touch the variable.
  EXPECT_EQ(42, object.derived()->base.count);
}

TEST_F(MemberTest, RangeChecks) {
  Object object(ptest::DerivedType::TypeOf);
  struct Case {
    const char16_t* name;
    // Wide enough for both members. Count's cases run from -1 to 101, so the cast to YInt32 in the
    // loop loses nothing.
    YInt64 value;  // written as the member's own type
    YResult expected;
    const char16_t* message;
  };
  const char16_t* less = u"Value pValue points to is less than minimal property value";
  const char16_t* greater = u"Value pValue points to is greater than maximal property value";
  // Both ends of a range belong to it: Count takes 0 and 100 and refuses -1 and 101, Big takes -5
  // and 5 and refuses -6 and 6. For each member the accepted values come first, which the checks
  // after the loop rely on.
  const Case cases[] = {
      {u"Count", 0, Y_OK, nullptr},
      {u"Count", 100, Y_OK, nullptr},
      {u"Count", -1, Y_E_ARGUMENT_OUT_OF_RANGE, less},
      {u"Count", 101, Y_E_ARGUMENT_OUT_OF_RANGE, greater},
      {u"Big", -5, Y_OK, nullptr},
      {u"Big", 5, Y_OK, nullptr},
      {u"Big", -6, Y_E_ARGUMENT_OUT_OF_RANGE, less},
      {u"Big", 6, Y_E_ARGUMENT_OUT_OF_RANGE, greater},
  };
  for (const Case& c : cases) {
    YResult result;
    // Compared as strings, because comparing the two pointers would only compare the addresses of
    // literals.
    if (std::u16string(c.name) == u"Count") {
      result = SetInt32(object.get(), c.name, static_cast<YInt32>(c.value));
    } else {
      result = YObjectSetPropertyValueW(object.get(), c.name, ptest::Int64Type::TypeOf, 0, &c.value, sizeof c.value,
                                        1, Y_TRUE);
    }
    EXPECT_EQ(c.expected, result) << ytest::Narrow(c.name) << " " << c.value;
    if (c.message != nullptr) {
      ExpectLastError(c.expected, c.message, nullptr);
    } else {
      // The case of Big with -5 follows the refused 101 for Count with no explicit clear in
      // between, so the earlier error has to be gone by the time this runs.
      ExpectNoLastError();
    }
  }
  // The refused writes left the last accepted values.
  EXPECT_EQ(100, object.derived()->base.count);
  EXPECT_EQ(5, object.derived()->big);
}

TEST_F(MemberTest, DoubleRangeAndNaN) {
  Object object(ptest::DerivedType::TypeOf);
  struct Case {
    double value;
    YResult expected;
  };
  // Ratio runs from 0.0 to 1.0, both included. NaN needs its own case: it is neither less than the
  // minimum nor greater than the maximum, so a check made only of those two comparisons would let
  // it in.
  const Case cases[] = {
      {0.0, Y_OK},
      {1.0, Y_OK},
      {-0.25, Y_E_ARGUMENT_OUT_OF_RANGE},
      {1.5, Y_E_ARGUMENT_OUT_OF_RANGE},
      {std::numeric_limits<double>::quiet_NaN(), Y_E_ARGUMENT_OUT_OF_RANGE},
      {std::numeric_limits<double>::infinity(), Y_E_ARGUMENT_OUT_OF_RANGE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, YObjectSetPropertyValueW(object.get(), u"Ratio", ptest::DoubleType::TypeOf, 0, &c.value,
                                                   sizeof c.value, 1, Y_TRUE))
        << c.value;
    // Only the result code is checked in this loop; the error is cleared so that one refused case
    // does not carry over into the next.
    ycore::ErrorClearLast();
  }
  // 1.0 is the last accepted value. The four refused ones come after it, NaN and infinity among
  // them, and none may have been stored.
  EXPECT_EQ(1.0, object.derived()->ratio);
}

TEST_F(MemberTest, ExclusiveStandardValues) {
  Object object(ptest::DerivedType::TypeOf);
  Y_EXPECT_OK(SetInt32(object.get(), u"Mode", 2));
  // 3 lies just past the listed values and would fit the variable; only the list of standard
  // values stands in its way.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, SetInt32(object.get(), u"Mode", 3));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"Value pValue points to is not in property standard values list", nullptr);
  EXPECT_EQ(2, object.derived()->mode);
  // A flags enum without a list accepts the declared bits only.
  struct Case {
    YInt32 value;
    YResult expected;
  };
  // The accepted 7 covers the bits 1, 2 and 4. 5 is 4 + 1 and passes although it is a combination,
  // while 9 is 8 + 1 and fails because a single undeclared bit is enough. 5 is the last accepted
  // value, which the check after the loop expects.
  const Case cases[] = {{0, Y_OK}, {1, Y_OK}, {7, Y_OK}, {5, Y_OK}, {8, Y_E_INVALID_ARGUMENT}, {9, Y_E_INVALID_ARGUMENT}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, YObjectSetPropertyValueW(object.get(), u"Flags", ptest::FlagsType::TypeOf, 0, &c.value,
                                                   sizeof c.value, 1, Y_TRUE))
        << c.value;
    ycore::ErrorClearLast();
  }
  EXPECT_EQ(5, object.derived()->flags);
}

TEST_F(MemberTest, ReadOnlyAndMissingMembersFail) {
  Object object(ptest::DerivedType::TypeOf);
  // The three failures in this test have different codes: a member that forbids writing gives
  // Y_E_NOT_SUPPORTED, one with no variable to store into gives Y_E_INVALID_OPERATION, and a name
  // that is not found gives Y_E_INVALID_PARAMETER_ID.
  EXPECT_EQ(Y_E_NOT_SUPPORTED, SetInt32(object.get(), u"ReadOnly", 5));
  ExpectLastError(Y_E_NOT_SUPPORTED, u"The specified property can not be written", nullptr);
  EXPECT_EQ(3, object.derived()->readOnly);
  // A member with a getter only has nothing to write to.
  YBoolean enabled = Y_TRUE;
  EXPECT_EQ(Y_E_INVALID_OPERATION, YObjectSetPropertyValueW(object.get(), u"Enabled", ptest::BooleanType::TypeOf, 0,
                                                            &enabled, sizeof enabled, 1, Y_TRUE));
  ExpectLastError(Y_E_INVALID_OPERATION, u"Value variable is not specified for the property", nullptr);
  EXPECT_EQ(Y_E_INVALID_PARAMETER_ID, SetInt32(object.get(), u"Missing", 5));
  ExpectLastError(Y_E_INVALID_PARAMETER_ID, u"Property with the specified name not found", nullptr);
}

TEST_F(MemberTest, ArgumentChecksOfReads) {
  Object object(ptest::DerivedType::TypeOf);
  YInt32 values[2] = {};
  // Size and count agree with each other, two values in eight bytes, so the missing yaArray is the
  // only thing wrong with the call.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YObjectGetPropertyValueW(object.get(), u"Count", ptest::Int32Type::TypeOf, 0,
                                                           values, sizeof values, 2, nullptr));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"attributes does not specify yaArray and valuesLength is not one",
                  u"valuesLength");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YObjectGetPropertyValueW(object.get(), u"Count", ptest::Int32Type::TypeOf,
                                                                yaArray, values, 0, -1, nullptr));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valuesLength is less than zero", u"valuesLength");
  // The object-level function insists on a value type. The type-level calls below pass null in
  // that place without complaint, and the read of the static member succeeds that way.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectGetPropertyValueW(object.get(), u"Count", nullptr, 0, values, 4, 1, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValueTypeOf is NULL", u"pValueTypeOf");
  TypeHandle derived(ptest::DerivedType::TypeOf);
  // The type-level function takes the address of the object handle, which gives two separate
  // failures: no address at all here, and an address that holds a null handle below.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeGetPropertyValueEx(derived.get(), &ptest::kBaseMembers[0], nullptr, nullptr, 0,
                                                       values, 4, 1, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pData is NULL", u"pData");
  HYObject hNone = nullptr;
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTypeGetPropertyValueEx(derived.get(), &ptest::kBaseMembers[0], &hNone, nullptr,
                                                          0, values, 4, 1, nullptr));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"NULL object specified", nullptr);
  // A static member needs no object.
  YInt32 shared = 0;
  // Row 10 is Shared. The same null handle that was refused for Count is accepted here, because
  // the value lives outside any instance.
  Y_EXPECT_OK(YTypeGetPropertyValueEx(derived.get(), &ptest::kDerivedMembers[10], &hNone, nullptr, 0, &shared,
                                          sizeof shared, 1, nullptr));
  EXPECT_EQ(ptest::gShared, shared);
}

TEST_F(MemberTest, ArrayMembers) {
  Object object(ptest::DerivedType::TypeOf);
  // Holds one reference to each string until the end of the test, so the counts read below stay
  // meaningful whatever the property does with its own.
  std::vector<HYString> texts;
  for (const char16_t* sz : {u"a", u"b", u"c", u"d", u"e"}) {
    HYString h = nullptr;
    Y_ASSERT_OK(YStringCreateW(sz, -1, &h));
    texts.push_back(h);
  }
  // Writes the first count strings as the whole new content of Names. Size and count are passed
  // separately and have to agree, so both are derived from the same number.
  auto write = [&](YInt32 count) {
    return YObjectSetPropertyValueW(object.get(), u"Names", ptest::StringType::TypeOf, yaArray, texts.data(),
                                    sizeof(HYString) * static_cast<YSizeType>(count), count, Y_TRUE);
  };
  Y_EXPECT_OK(write(3));
  EXPECT_EQ(3, object.derived()->nameCount);
  // Each stored string carries a reference of the property's own.
  EXPECT_EQ(2, texts[0]->refCount);
  // Replaces three strings by five, of which the first three are the same objects as before.
  Y_EXPECT_OK(write(5));
  EXPECT_EQ(5, object.derived()->nameCount);
  // The three old values were released once each.
  EXPECT_EQ(2, texts[0]->refCount);
  // This string was not part of the first write, so its 2 comes from a single store: one reference
  // in texts, one in the property.
  EXPECT_EQ(2, texts[4]->refCount);
  // The count alone, then the values.
  EXPECT_EQ(5, YObjectGetPropertyValueW(object.get(), u"Names", ptest::StringType::TypeOf, yaArray, nullptr, 0, 0,
                                        nullptr));
  HYString read[5] = {};
  EXPECT_EQ(5, YObjectGetPropertyValueW(object.get(), u"Names", ptest::StringType::TypeOf, yaArray, read,
                                        sizeof read, 5, nullptr));
  EXPECT_EQ(u"e", ytest::TextW(read[4]));
  // The read gave each handle a reference for the caller, so all five are released here, apart
  // from the references in texts.
  YStringUnrefArray(read, 5);
  HYString small[2] = {};
  // The buffer has to match the count exactly: room for two of five is refused instead of being
  // filled with the first two.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YObjectGetPropertyValueW(object.get(), u"Names", ptest::StringType::TypeOf,
                                                           yaArray, small, sizeof small, 2, nullptr));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"dstValuesLength is not equal to srcValuesLength", nullptr);
  for (HYString h : texts) YStringUnref(h);
  ExpectNoLastError();
}

TEST_F(MemberTest, NullableMembers) {
  Object object(ptest::DerivedType::TypeOf);
  YInt32 value = 11;
  // With yaNullable the last argument decides whether there is a value: Y_TRUE stores the 11 and
  // sets the flag beside it.
  Y_EXPECT_OK(YObjectSetPropertyValueW(object.get(), u"Optional", ptest::Int32Type::TypeOf, yaNullable, &value,
                                           sizeof value, 1, Y_TRUE));
  EXPECT_TRUE(object.derived()->hasOptional);
  YInt32 read = 0;
  YBoolean hasValue = Y_FALSE;
  Y_EXPECT_OK(YObjectGetPropertyValueW(object.get(), u"Optional", ptest::Int32Type::TypeOf, yaNullable, &read,
                                           sizeof read, 1, &hasValue));
  EXPECT_EQ(11, read);
  EXPECT_TRUE(hasValue);
  // value still holds 11, but Y_FALSE makes it meaningless: the flag is cleared and the variable
  // goes to 0, so nothing was copied from the buffer.
  Y_EXPECT_OK(YObjectSetPropertyValueW(object.get(), u"Optional", ptest::Int32Type::TypeOf, yaNullable, &value,
                                           sizeof value, 1, Y_FALSE));
  EXPECT_FALSE(object.derived()->hasOptional);
  EXPECT_EQ(0, object.derived()->optional);
  Y_EXPECT_OK(YObjectGetPropertyValueW(object.get(), u"Optional", ptest::Int32Type::TypeOf, yaNullable, &read,
                                           sizeof read, 1, &hasValue));
  // hasValue was Y_TRUE from the earlier read, so the call has to store Y_FALSE and cannot just
  // leave it alone.
  EXPECT_FALSE(hasValue);
  ExpectNoLastError();
}

TEST_F(MemberTest, ProcedureMembers) {
  Object object(ptest::DerivedType::TypeOf);
  // The counter is a global shared by everything that uses the type, so it is set to zero right
  // before the write that is to be counted.
  ptest::gProcSets = 0;
  Y_EXPECT_OK(SetInt32(object.get(), u"Proc", 4));
  EXPECT_EQ(1, ptest::gProcSets);
  // 4 was written and 40 arrived, so the value went through the set procedure; a direct copy into
  // the variable would have left 4. The read below returns 40 unchanged.
  EXPECT_EQ(40, object.derived()->procValue);
  EXPECT_EQ(40, GetInt32(object.get(), u"Proc"));
  YInt32 value = 1;
  // One YInt32 takes four bytes, and the eight given here are refused although the count is right.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YObjectGetPropertyValueW(object.get(), u"Proc", ptest::Int32Type::TypeOf, 0,
                                                           &value, 8, 1, nullptr));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valuesSize is invalid", u"valuesSize");
}

TEST_F(MemberTest, PublicWritesRaisePropertyChangedOnce) {
  Object object(ptest::DerivedType::TypeOf);
  Watch(object.get());
  Y_EXPECT_OK(SetInt32(object.get(), u"Count", 8));
  // Comparing the whole vector checks the number of events as well as the name: a second event for
  // the same write would make it longer.
  EXPECT_EQ((std::vector<std::u16string>{u"Count"}), gChanged);
  gChanged.clear();
  // The write to a non-public member succeeds, but stays silent as long as the switch is off.
  Y_EXPECT_OK(SetInt32(object.get(), u"Secret", 8));
  EXPECT_TRUE(gChanged.empty());
  // From here on non-public members are treated like public ones, so the next write to Secret is
  // announced. TearDown turns the switch off again.
  ycore::SetReturnNonPublicMembers(true);
  Y_EXPECT_OK(SetInt32(object.get(), u"Secret", 9));
  EXPECT_EQ((std::vector<std::u16string>{u"Secret"}), gChanged);
  gChanged.clear();
  // A refused write changes nothing and raises nothing.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, SetInt32(object.get(), u"Count", -3));
  ycore::ErrorClearLast();
  EXPECT_TRUE(gChanged.empty());
}

TEST_F(MemberTest, TypeLevelEntryPointsAndForwarders) {
  Object object(ptest::DerivedType::TypeOf);
  TypeHandle derived(ptest::DerivedType::TypeOf);
  YInt32 value = 12;
  Y_EXPECT_OK(YObjectSetPropertyValueA(object.get(), "Count", ptest::Int32Type::TypeOf, 0, &value, 4, 1, Y_TRUE));
  YStringHeader header;
  HYString hName = nullptr;
  Y_ASSERT_OK(YStringCreateInHeaderW(u"Count", -1, &header, &hName));
  YInt32 read = 0;
  HYType hInt32 = nullptr;
  // TypeOf hands out a reference that the test has to give back, which happens further down next
  // to the release of hName.
  Y_ASSERT_OK(ptest::Int32Type::TypeOf(&hInt32));
  // This form takes the name and the value type as handles, where the A and W forms take text and
  // a TypeOf function.
  Y_EXPECT_OK(YObjectGetPropertyValue(object.get(), hName, hInt32, 0, &read, 4, 1, nullptr));
  EXPECT_EQ(12, read);
  Y_EXPECT_OK(YTypeGetPropertyValueA(derived.get(), object.get(), "Count", ptest::Int32Type::TypeOf, 0, &read,
                                         4, 1, nullptr));
  value = 13;
  Y_EXPECT_OK(YObjectSetPropertyValue(object.get(), hName, hInt32, 0, &value, 4, 1, Y_TRUE));
  EXPECT_EQ(13, object.derived()->base.count);
  // No value type given: the member's own.
  value = 14;
  // Null stands for the member's own type, so the four bytes are taken as a YInt32.
  Y_EXPECT_OK(YTypeSetPropertyValueW(derived.get(), object.get(), u"Count", nullptr, 0, &value, 4, 1, Y_TRUE));
  EXPECT_EQ(14, object.derived()->base.count);
  Y_EXPECT_OK(YObjectResetPropertyValue(object.get(), hName));
  EXPECT_EQ(7, object.derived()->base.count);
  // Written straight into the instance to move count away from 7; otherwise the next reset would
  // find the default already there and prove nothing.
  object.derived()->base.count = 1;
  Y_EXPECT_OK(YObjectResetPropertyValueA(object.get(), "Count"));
  EXPECT_EQ(7, object.derived()->base.count);
  object.derived()->base.count = 1;
  Y_EXPECT_OK(YObjectResetPropertyValueW(object.get(), u"Count"));
  EXPECT_EQ(7, object.derived()->base.count);
  YStringUnref(hName);
  YObjectUnref(ycore::TypeAsObject(hInt32));
  ExpectNoLastError();
  // Checks of the forwarders and the type-level functions.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectGetPropertyValueW(nullptr, u"Count", ptest::Int32Type::TypeOf, 0, &read, 4, 1,
                                                        nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hObject is NULL", u"hObject");
  // Both arguments are null and the message names hObject, so the object is checked before the
  // name.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectResetPropertyValue(nullptr, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hObject is NULL", u"hObject");
  TypeHandle int32(ptest::Int32Type::TypeOf);
  // The type given is that of a plain number, which has no properties; the call is refused for
  // that reason and not because Count was not found.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTypeResetPropertyValueW(int32.get(), object.get(), u"Count"));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified type is not an object type", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeResetPropertyValueW(nullptr, object.get(), u"Count"));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hType is NULL", u"hType");
}

// A type whose CheckPropertyChange slot refuses every change.
YResult RefuseChange(HYType, HYObject, const YMemberInfo*) {
  // The text is what the test looks for in the last error, which shows that the slot's own report
  // reaches the caller and is not replaced by a general one.
  return Y_REPORT(Y_E_INVALID_OPERATION, u"busy", nullptr);
}

// Adds no fields of its own: the instance size equals that of the base, and Count with its default
// of 7 and its range is found through the base chain. Only the slot differs.
constexpr YObjectTypeRecord MakeGuarded() {
  YObjectTypeRecord record = ytest::ObjectRecord(u"PropGuarded", sizeof(ptest::BaseInstance));
  record.common.baseTypeOf = ptest::BaseType::TypeOf;
  record.common.baseInstanceSize = sizeof(ptest::BaseInstance);
  // The slot sits on the derived type but is asked about inherited members too, which is why it
  // can stop a write to Count.
  record.slots.CheckPropertyChange = RefuseChange;
  return record;
}
// Needs static storage, because its address is the template argument of GuardedType.
constexpr YObjectTypeRecord kGuardedRecord = MakeGuarded();
using GuardedType = ytest::TestType<&kGuardedRecord>;

TEST_F(MemberTest, CheckPropertyChangeGuardsWritesAndResets) {
  Object object(GuardedType::TypeOf);
  // 9 lies within Count's range, so nothing but the slot can refuse it.
  EXPECT_EQ(Y_E_INVALID_OPERATION, SetInt32(object.get(), u"Count", 9));
  ExpectLastError(Y_E_INVALID_OPERATION, u"busy", nullptr);
  EXPECT_EQ(Y_E_INVALID_OPERATION, YObjectResetPropertyValueW(object.get(), u"Count"));
  ExpectLastError(Y_E_INVALID_OPERATION, u"busy", nullptr);
  EXPECT_EQ(7, GetInt32(object.get(), u"Count"));  // reads are not guarded
}

// ---- Constants and standard-value callbacks ------------------------------------------------

TEST_F(MemberTest, ConstantsAsValues) {
  TypeHandle int32(ptest::Int32Type::TypeOf);
  TypeHandle dbl(ptest::DoubleType::TypeOf);
  TypeHandle str(ptest::StringType::TypeOf);
  TypeHandle flags(ptest::FlagsType::TypeOf);
  YUInt8 bytes[16] = {};
  // Starts as Y_TRUE so that the Y_FALSE expected for a number has to be stored by the call.
  YBoolean isString = Y_TRUE;
  YConstValue constant = ycore::ConstInt(-2);
  // The buffer is larger than the four bytes a YInt32 needs, and that is fine: the size is a lower
  // limit, as the refusal of four bytes for a double below confirms.
  Y_EXPECT_OK(YTypeConstValueToValue(int32.get(), &constant, bytes, sizeof bytes, &isString));
  EXPECT_EQ(-2, ptest::Load<YInt32>(bytes));
  EXPECT_FALSE(isString);
  constant = ycore::ConstInt(5);
  Y_EXPECT_OK(YTypeConstValueToValue(flags.get(), &constant, bytes, 4, &isString));  // by the root code
  EXPECT_EQ(5, ptest::Load<YInt32>(bytes));
  constant = ycore::ConstReal(0.25);
  Y_EXPECT_OK(YTypeConstValueToValue(dbl.get(), &constant, bytes, 8, &isString));
  EXPECT_EQ(0.25, ptest::Load<double>(bytes));
  constant = ycore::ConstText(u"text");
  Y_EXPECT_OK(YTypeConstValueToValue(str.get(), &constant, bytes, 8, &isString));
  EXPECT_TRUE(isString);
  // What lands in the buffer is the address of the constant's own text, not a copy, so it is
  // usable only as long as that text exists.
  EXPECT_EQ(constant.u.text, ptest::Load<const YWChar*>(bytes));
  // The constant still holds text and the type is double, yet the error is about the size: four
  // bytes are too few for a double, and that is found first.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTypeConstValueToValue(dbl.get(), &constant, bytes, 4, &isString));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is insufficient", u"valueSize");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeConstValueToValue(dbl.get(), nullptr, bytes, 8, &isString));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pConstValue is NULL", u"pConstValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeConstValueToValue(dbl.get(), &constant, bytes, 8, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pIsString is NULL", u"pIsString");
}

TEST_F(MemberTest, StandardValueCallbacksOfAMember) {
  // Row 2 is Mode. The callbacks get the member itself as their parameter, which is why the null
  // check below names pParam.
  YMemberInfo* pMode = &ptest::kDerivedMembers[2];
  YInt32 count = 0;
  Y_EXPECT_OK(YMemberInfoGetStdValueCount(&count, pMode));
  EXPECT_EQ(3, count);
  const YWChar* szName = nullptr;
  YInt32 value = -1;
  // Entries are counted from 0, so index 2 is the last of three and 3 is the first one refused. A
  // negative index is refused too, with a message of its own.
  Y_EXPECT_OK(YMemberInfoGetStdValue(2, &szName, &value, sizeof value, pMode));
  EXPECT_EQ(u"High", std::u16string(szName));
  EXPECT_EQ(2, value);
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YMemberInfoGetStdValue(3, &szName, nullptr, 0, pMode));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is out of range", u"index");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YMemberInfoGetStdValue(-1, &szName, nullptr, 0, pMode));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is less than zero", u"index");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemberInfoGetStdValueCount(&count, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pParam is NULL", u"pParam");
}

// ---- Normalisers -----------------------------------------------------------------------------

TEST_F(MemberTest, AttributeNormalisers) {
  TypeHandle int32(ptest::Int32Type::TypeOf);
  TypeHandle str(ptest::StringType::TypeOf);
  TypeHandle flags(ptest::FlagsType::TypeOf);
  TypeHandle derived(ptest::DerivedType::TypeOf);
  struct Case {
    HYType hType;
    // Chooses between dropping and refusing: yaNullable together with yaArray fails for the number
    // type with Y_FALSE, but comes out as yaArray alone with Y_TRUE.
    YBoolean dropExtras;
    YAttributes in;
    YResult expected;
    YAttributes out;
  };
  // What survives depends on the type: yaSingleValue stays for the flags type and is dropped for
  // the number, yaCache stays for the object type and is dropped for the number. yaPublic
  // describes a member and not a value, so it goes. For refused cases the last column is not
  // compared.
  const Case cases[] = {
      {int32.get(), Y_FALSE, yaNullable | yaPublic | yaStdValues, Y_OK, yaNullable | yaStdValues},
      {int32.get(), Y_TRUE, yaNullable | yaStdValues | yaArray, Y_OK, yaArray},
      {int32.get(), Y_FALSE, yaNullable | yaArray, Y_E_INVALID_ARGUMENT, 0},
      {str.get(), Y_FALSE, yaNullable, Y_E_INVALID_ARGUMENT, 0},
      {flags.get(), Y_FALSE, yaSingleValue | yaSet, Y_OK, yaSingleValue},
      {int32.get(), Y_FALSE, yaSingleValue | yaCache | yaLocal, Y_OK, 0},
      {derived.get(), Y_FALSE, yaCache, Y_OK, yaCache},
  };
  for (const Case& c : cases) {
    YAttributes attributes = c.in;
    EXPECT_EQ(c.expected, YTypeNormalizeValueAttributes(c.hType, c.dropExtras, &attributes)) << c.in;
    if (c.expected == Y_OK) {
      EXPECT_EQ(c.out, attributes) << c.in;
    } else {
      ExpectLastError(c.expected, u"Type expected to be non-nullable", nullptr);
    }
  }
  YAttributes attributes = yaPublic;
  // Without a type the call still works and strips yaPublic; YTypeNormalizeMemberAttributes at the
  // end of this test refuses a null type.
  Y_EXPECT_OK(YTypeNormalizeValueAttributes(nullptr, Y_FALSE, &attributes));
  EXPECT_EQ(0u, attributes);
  attributes = yaNoRead | yaNoWrite;
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTypeNormalizePropertyAttributes(int32.get(), &attributes));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"Property attributes specify both no read and no write", nullptr);
  // Passes the same variable again, so this relies on the refused call above having left both
  // flags in place.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTypeNormalizeParameterAttributes(int32.get(), &attributes));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"Parameter attributes specify both no read and no write", nullptr);
  // The same five attributes go through both functions. A property keeps all but yaOptional; a
  // parameter keeps only yaMinValue and yaOptional.
  attributes = yaPublic | yaStatic | yaMinValue | yaNoWrite | yaOptional;
  Y_EXPECT_OK(YTypeNormalizePropertyAttributes(int32.get(), &attributes));
  EXPECT_EQ(yaPublic | yaStatic | yaMinValue | yaNoWrite, attributes);
  // Set again because the previous call changed the variable in place.
  attributes = yaPublic | yaStatic | yaMinValue | yaNoWrite | yaOptional;
  Y_EXPECT_OK(YTypeNormalizeParameterAttributes(int32.get(), &attributes));
  EXPECT_EQ(yaMinValue | yaOptional, attributes);
  attributes = yaPublic | yaDeprecated | yaArray;
  Y_EXPECT_OK(YNormalizeMemberAttributes(&attributes));
  EXPECT_EQ(yaPublic | yaDeprecated, attributes);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeNormalizeMemberAttributes(nullptr, &attributes));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hType is NULL", u"hType");
}

// Properties as boxed values: a read gives a new YValue (a YArray for an
// array member, NULL for a nullable one without value); a write takes one.
TEST_F(MemberTest, PropertiesAsValues) {
  Object object(ptest::DerivedType::TypeOf);
  // One header serves several names in turn. Each hName is released before the header is filled
  // again, and that order has to be kept when steps are added.
  YStringHeader header;
  HYString hName = nullptr;
  Y_ASSERT_OK(YStringCreateInHeaderW(u"Count", -1, &header, &hName));
  HYObject hValue = nullptr;
  Y_ASSERT_OK(YObjectGetPropertyAsValue(object.get(), hName, &hValue));
  ASSERT_NE(nullptr, hValue);
  YInt32 count = 0;
  Y_EXPECT_OK(YValueGetInt32Value(hValue, 0, nullptr, &count));
  EXPECT_EQ(7, count);
  YObjectUnref(hValue);
  // Set from a value of another type: a text, converted and range-checked.
  Y_ASSERT_OK(YValueCreateStringW(u"55", 0, &hValue));
  Y_EXPECT_OK(YObjectSetPropertyFromValue(object.get(), hName, hValue));
  YObjectUnref(hValue);
  EXPECT_EQ(55, object.derived()->base.count);
  // 101 is one above Count's maximum. It converts to a YInt32 without trouble, so the range check
  // is what refuses it and the 55 stays.
  Y_ASSERT_OK(YValueCreateInt64(101, 0, &hValue));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YObjectSetPropertyFromValue(object.get(), hName, hValue));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"Value pValue points to is greater than maximal property value",
                  nullptr);
  YObjectUnref(hValue);
  YStringUnref(hName);
  EXPECT_EQ(55, object.derived()->base.count);
  // An array member as a YArray, and back.
  HYString names[2] = {nullptr, nullptr};
  Y_ASSERT_OK(YStringCreateW(u"x", -1, &names[0]));
  Y_ASSERT_OK(YStringCreateW(u"y", -1, &names[1]));
  HYObject hArray = nullptr;
  Y_ASSERT_OK(YArrayCreateByTypeOf(ptest::StringType::TypeOf, names, sizeof names, 2, 0, &hArray));
  // The array took references of its own, so the test can drop its two at once; the texts still
  // appear when the property is read back below.
  YStringUnrefArray(names, 2);
  Y_ASSERT_OK(YStringCreateInHeaderW(u"Names", -1, &header, &hName));
  Y_EXPECT_OK(YObjectSetPropertyFromValue(object.get(), hName, hArray));
  YObjectUnref(hArray);
  EXPECT_EQ(2, object.derived()->nameCount);
  Y_ASSERT_OK(YObjectGetPropertyAsValue(object.get(), hName, &hArray));
  YStringUnref(hName);
  HYString hText = nullptr;
  Y_EXPECT_OK(YObjectToString(hArray, nullptr, &hText));
  EXPECT_EQ(u"[x, y]", ytest::TakeTextW(hText));
  YObjectUnref(hArray);
  // A nullable member without value reads as NULL; a NULL value clears it.
  Y_ASSERT_OK(YStringCreateInHeaderW(u"Optional", -1, &header, &hName));
  // Set directly in the instance, so that there is a value to clear without depending on a
  // property write.
  object.derived()->optional = 4;
  object.derived()->hasOptional = Y_TRUE;
  Y_EXPECT_OK(YObjectSetPropertyFromValue(object.get(), hName, nullptr));
  EXPECT_FALSE(object.derived()->hasOptional);
  // A marker that is not null and not a real object. It only shows that the call stores null; it
  // must not be followed or released.
  hValue = reinterpret_cast<HYObject>(1);
  Y_EXPECT_OK(YObjectGetPropertyAsValue(object.get(), hName, &hValue));
  EXPECT_EQ(nullptr, hValue);
  YStringUnref(hName);
  // A property read through its getter is boxed from the getter's result.
  object.derived()->procValue = 31;
  Y_ASSERT_OK(YStringCreateInHeaderW(u"Proc", -1, &header, &hName));
  Y_ASSERT_OK(YObjectGetPropertyAsValue(object.get(), hName, &hValue));
  YStringUnref(hName);
  Y_EXPECT_OK(YValueGetInt32Value(hValue, 0, nullptr, &count));
  // 31 was stored directly and comes back as 31: the set procedure changes the number, the getter
  // does not.
  EXPECT_EQ(31, count);
  YObjectUnref(hValue);
  ExpectNoLastError();
}

TEST_F(MemberTest, ValuesFromConstants) {
  TypeHandle int32(ptest::Int32Type::TypeOf);
  TypeHandle text(ptest::StringType::TypeOf);
  YConstValue number = ycore::ConstInt(12);
  HYObject hValue = nullptr;
  // The value created belongs to the caller and is released after use, here and for the text
  // below.
  Y_ASSERT_OK(YTypeCreateValueFromConst(int32.get(), 0, &number, &hValue));
  YInt32 value = 0;
  Y_EXPECT_OK(YValueGetInt32Value(hValue, 0, nullptr, &value));
  EXPECT_EQ(12, value);
  YObjectUnref(hValue);
  YConstValue label = ycore::ConstText(u"label");
  Y_ASSERT_OK(YTypeCreateValueFromConst(text.get(), 0, &label, &hValue));
  HYString hText = nullptr;
  Y_EXPECT_OK(YValueGetStringValue(hValue, 0, nullptr, &hText));
  EXPECT_EQ(u"label", ytest::TakeTextW(hText));
  YObjectUnref(hValue);
  hValue = reinterpret_cast<HYObject>(1);
  // A single constant cannot supply an array: the call succeeds but yields no value, and the
  // marker is replaced by null.
  Y_EXPECT_OK(YTypeCreateValueFromConst(int32.get(), yaArray, &number, &hValue));
  EXPECT_EQ(nullptr, hValue);
  YConstValue zero = ycore::ConstInt(0);
  // Under yaNullable a constant of 0 counts as no value, so the result is null and there is
  // nothing to release.
  Y_EXPECT_OK(YTypeCreateValueFromConst(int32.get(), yaNullable, &zero, &hValue));
  EXPECT_EQ(nullptr, hValue);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeCreateValueFromConst(int32.get(), 0, nullptr, &hValue));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pConstValue is NULL", u"pConstValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeCreateValueFromConst(int32.get(), 0, &number, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
}

}  // namespace
