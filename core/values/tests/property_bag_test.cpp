// Tests of YPropertyBag: entries and keys, the text form parsed and printed,
// clones sharing values, and applying a bag to an object's properties.
#include "core/values/tests/value_support.h"
#include "core/types/member_private.h"
#include "testing/shared.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {

using vtest::Ref;
using ycore::MemberRow;

// The caller owns the returned bag and gets NULL if parsing failed. A failure is recorded without
// stopping the test, so callers that go on to use the handle may want their own check.
HYObject Parse(const char16_t* szText) {
  HYObject hBag = nullptr;
  Y_EXPECT_OK(YPropertyBagParseCharsW(szText, nullptr, &hBag)) << ytest::Narrow(szText);
  return hBag;
}

std::u16string KeyAt(HYObject hBag, YInt32 index) {
  HYString hKey = nullptr;
  Y_EXPECT_OK(YPropertyBagGetKey(hBag, index, &hKey));
  return ytest::TakeTextW(hKey);
}

// The value text of an entry, "<none>" for an entry without value.
std::u16string ValueAt(HYObject hBag, YInt32 index) {
  // An entry may exist without a value; the call then succeeds with a NULL handle. Otherwise the
  // handle is a reference of its own, released once its text is made.
  HYObject hValue = nullptr;
  Y_EXPECT_OK(YPropertyBagGetValueAt(hBag, index, &hValue));
  if (hValue == nullptr) return u"<none>";
  HYString hText = nullptr;
  Y_EXPECT_OK(YObjectToString(hValue, nullptr, &hText));
  YObjectUnref(hValue);
  return ytest::TakeTextW(hText);
}

std::vector<std::u16string> Entries(HYObject hBag) {
  YInt32 count = 0;
  Y_EXPECT_OK(YPropertyBagGetCount(hBag, &count));
  std::vector<std::u16string> entries;
  for (YInt32 i = 0; i < count; ++i) entries.push_back(KeyAt(hBag, i) + u"|" + ValueAt(hBag, i));
  return entries;
}

std::u16string Print(HYObject hBag) {
  HYString hText = nullptr;
  Y_EXPECT_OK(YObjectToString(hBag, nullptr, &hText));
  return ytest::TakeTextW(hText);
}

// The caller owns the new value; the tests wrap it in a Ref so that its reference count can be
// followed.
HYObject NewInt(YInt32 value) {
  HYObject hValue = nullptr;
  Y_EXPECT_OK(YValueCreateInt32(value, 0, &hValue));
  return hValue;
}

// ---- Parsing and printing -------------------------------------------------------------------

struct ParseCase {
  const char16_t* text;
  std::vector<std::u16string> entries;
  // The text printed from the parsed bag. It can differ from the input, since trimmed spaces and a
  // trailing semicolon do not come back.
  const char16_t* printed;
};

TEST(PropertyBagTest, ParsesTrimmedEntriesInOrder) {
  const ParseCase cases[] = {
      {u" a = 1 ; b=x y ;c=", {u"a|1", u"b|x y", u"c|<none>"}, u"a=1;b=x y;c="},  // trimmed, inner space kept
      {u"a=b=c", {u"a|b=c"}, u"a=b=c"},                                          // later '=' is value text
      {u"a=1;", {u"a|1"}, u"a=1"},                                               // trailing ';'
      {u"a=1;b=2", {u"a|1", u"b|2"}, u"a=1;b=2"},                                // round trip
      {u"Key=1;key=2", {u"Key|1", u"key|2"}, u"Key=1;key=2"},                    // case-sensitive keys
      {u"", {}, u""},                                                            // empty text
      {u"  \t ", {}, u""},                                                       // white space only
      {u"c=", {u"c|<none>"}, u"c="},                                             // no value
  };
  for (const ParseCase& c : cases) {
    Ref bag(Parse(c.text));
    // Stops here on a NULL bag, because the helpers below read from the handle.
    ASSERT_NE(nullptr, bag.get()) << ytest::Narrow(c.text);
    EXPECT_EQ(c.entries, Entries(bag.get())) << ytest::Narrow(c.text);
    EXPECT_EQ(std::u16string(c.printed), Print(bag.get())) << ytest::Narrow(c.text);
  }
}

struct BadCase {
  const char16_t* text;
  YResult code;
  const char16_t* message;
  // Tells how the try form treats the error. Bad syntax becomes success with FALSE and no last
  // error; a duplicate key is still returned as an error.
  bool reportedByTry;
};

TEST(PropertyBagTest, RefusesMalformedTexts) {
  // An empty segment is refused between two entries, while the single semicolon at the end of a=1;
  // is accepted in the test above.
  const BadCase cases[] = {
      {u"abc", Y_E_ARGUMENT_FORMAT, u"Equals sign not found inside string", false},        // no '='
      {u"a=1;;b=2", Y_E_ARGUMENT_FORMAT, u"Equals sign not found inside string", false},   // empty segment
      {u"=x", Y_E_ARGUMENT_FORMAT, u"Key not found inside string", false},                 // no key
      {u"=", Y_E_ARGUMENT_FORMAT, u"Key not found inside string", false},                  // no key
      {u"a=1;a=2", Y_E_INVALID_ARGUMENT, u"Property with the specified key already exists in the YPropertyBag",
       true},                                                                              // duplicate key
  };
  for (const BadCase& c : cases) {
    ycore::ErrorClearLast();
    // A non-NULL filler that is no real object: the failing call must replace it with NULL.
    HYObject hBag = reinterpret_cast<HYObject>(1);
    EXPECT_EQ(c.code, YPropertyBagParseCharsW(c.text, nullptr, &hBag)) << ytest::Narrow(c.text);
    EXPECT_EQ(nullptr, hBag);
    // Only the duplicate key is an argument error and names a parameter; the format errors carry
    // none.
    ytest::ExpectLastError(c.code, c.message, c.code == Y_E_INVALID_ARGUMENT ? u"hKey" : nullptr);

    // Drops the error of the plain parse, which would otherwise be taken for one left by the try
    // form.
    ycore::ErrorClearLast();
    YBoolean parsed = Y_TRUE;
    hBag = reinterpret_cast<HYObject>(1);
    YResult result = YPropertyBagTryParseCharsW(c.text, nullptr, &hBag, &parsed);
    EXPECT_EQ(nullptr, hBag);
    EXPECT_FALSE(parsed);
    if (c.reportedByTry) {
      EXPECT_EQ(c.code, result) << ytest::Narrow(c.text);
      ytest::ExpectLastError(c.code, c.message, u"hKey");
    } else {
      Y_EXPECT_OK(result) << ytest::Narrow(c.text);
      ytest::ExpectNoLastError();
    }
  }
}

TEST(PropertyBagTest, NulInsideTextIsAnErrorButEndsTheTextAtTheEnd) {
  // The array has no terminator, and the string is made with its explicit length of 7, so the NUL
  // in the middle is part of the text. The handle form of the parse is used because the character
  // forms take no length.
  const YWChar inner[] = {u'a', u'=', u'1', u'\0', u'b', u'=', u'2'};
  HYString hText = nullptr;
  Y_ASSERT_OK(YStringCreateW(inner, 7, &hText));
  HYObject hBag = nullptr;
  ycore::ErrorClearLast();
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YPropertyBagParse(hText, nullptr, &hBag));
  ytest::ExpectLastError(Y_E_ARGUMENT_FORMAT, u"NULL character inside string", nullptr);
  YStringUnref(hText);
  // Here the NUL is the last of the 4 counted characters. It is dropped, so the value is 1 and not
  // 1 followed by a NUL.
  const YWChar last[] = {u'a', u'=', u'1', u'\0'};
  Y_ASSERT_OK(YStringCreateW(last, 4, &hText));
  Y_ASSERT_OK(YPropertyBagParse(hText, nullptr, &hBag));
  Ref bag(hBag);
  EXPECT_EQ((std::vector<std::u16string>{u"a|1"}), Entries(bag.get()));
  YStringUnref(hText);
}

TEST(PropertyBagTest, TryParseGivesBagAndTrue) {
  HYObject hBag = nullptr;
  YBoolean parsed = Y_FALSE;
  Y_ASSERT_OK(YPropertyBagTryParseCharsA("abc=1", nullptr, &hBag, &parsed));
  Ref bag(hBag);
  EXPECT_TRUE(parsed);
  EXPECT_EQ((std::vector<std::u16string>{u"abc|1"}), Entries(bag.get()));
  ycore::ErrorClearLast();
  // The result pointer is required in the try form even when the text is good. bag already owns
  // the first handle, so reusing hBag as output loses nothing.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YPropertyBagTryParseCharsA("a=1", nullptr, &hBag, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YPropertyBagParseCharsA("a=1", nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
}

// A heap request that fails at any step of a parse or a try-parse is -4 and
// leaves no bag behind (the sanitizer build finds what a step would leak).
TEST(PropertyBagTest, AFailedAllocationAtAnyStepOfAParseIsOutOfMemory) {
  const char16_t* const kText = u"a=1; b=2";
  Ref warm(Parse(kText));  // the types are registered before the steps are counted
  for (bool tryParse : {false, true}) {
    bool parsedWhole = false;
    // Fails the first heap request, then the second, and so on, until a run needs fewer requests
    // than the countdown and succeeds. That run ends the loop; the limit of 500 only keeps it from
    // running forever.
    for (YInt32 step = 1; !parsedWhole && step < 500; ++step) {
      HYObject hBag = reinterpret_cast<HYObject>(1);
      YBoolean parsed = Y_FALSE;
      ycore::ErrorClearLast();
      ycore::MemorySetFailCountdown(step);
      const YResult result = tryParse ? YPropertyBagTryParseCharsW(kText, nullptr, &hBag, &parsed)
                                      : YPropertyBagParseCharsW(kText, nullptr, &hBag);
      // Disarms the countdown at once. After a successful run it is still pending and could
      // otherwise hit a request made by the checks below.
      ycore::MemorySetFailCountdown(0);
      if (Y_SUCCEEDED(result)) {
        parsedWhole = true;
        Ref bag(hBag);
        EXPECT_EQ((std::vector<std::u16string>{u"a|1", u"b|2"}), Entries(bag.get())) << step;
        continue;
      }
      EXPECT_EQ(Y_E_OUT_OF_MEMORY, result) << "step " << step << (tryParse ? " of the try-parse" : "");
      EXPECT_EQ(nullptr, hBag) << step;
      EXPECT_FALSE(parsed) << step;
      ytest::ExpectLastError(Y_E_OUT_OF_MEMORY, nullptr, nullptr);
    }
    // Without this, a parse that failed at all the steps up to the limit would pass unnoticed.
    EXPECT_TRUE(parsedWhole);
  }
}

// ---- Entries ---------------------------------------------------------------------------------

TEST(PropertyBagTest, AddSetRemoveAndLookUp) {
  HYObject hBag = nullptr;
  Y_ASSERT_OK(YPropertyBagCreate(&hBag));
  Ref bag(hBag);
  Ref one(NewInt(1));
  Ref two(NewInt(2));
  Y_ASSERT_OK(YPropertyBagAddW(hBag, u"a", one.get()));
  // NULL is a valid value and makes an entry that has a key only.
  Y_ASSERT_OK(YPropertyBagAddA(hBag, "b", nullptr));
  ycore::ErrorClearLast();
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YPropertyBagAddW(hBag, u"a", two.get()));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"Property with the specified key already exists in the YPropertyBag",
                         u"hKey");
  // An empty key and a NULL key are refused alike, by Add as well as by Set.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YPropertyBagAddW(hBag, u"", two.get()));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"hKey is NULL or an empty string", u"hKey");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YPropertyBagSet(hBag, nullptr, two.get()));

  // Set keeps the position of an existing key and shares the value.
  Y_ASSERT_OK(YPropertyBagSetW(hBag, u"a", two.get()));
  EXPECT_EQ((std::vector<std::u16string>{u"a|2", u"b|<none>"}), Entries(hBag));
  // One reference is the test's and one the entry's, so the two refused adds above kept none. The
  // value that was replaced is back to the test's own reference.
  EXPECT_EQ(2, vtest::RefCount(two.get()));
  EXPECT_EQ(1, vtest::RefCount(one.get()));
  Y_ASSERT_OK(YPropertyBagSetW(hBag, u"c", one.get()));
  EXPECT_EQ((std::vector<std::u16string>{u"a|2", u"b|<none>", u"c|1"}), Entries(hBag));

  YBoolean result = Y_FALSE;
  Y_ASSERT_OK(YPropertyBagContainsKeyW(hBag, u"c", &result));
  EXPECT_TRUE(result);
  Y_ASSERT_OK(YPropertyBagContainsKeyW(hBag, u"C", &result));
  EXPECT_FALSE(result);
  // Asking for a NULL key is no error, unlike setting one: the answer is just FALSE.
  Y_ASSERT_OK(YPropertyBagContainsKey(hBag, nullptr, &result));
  EXPECT_FALSE(result);
  HYObject hValue = nullptr;
  // A missing key is an ordinary answer here, success with FALSE and NULL, while GetValue below
  // turns it into an error.
  Y_ASSERT_OK(YPropertyBagTryGetValueW(hBag, u"x", &hValue, &result));
  EXPECT_FALSE(result);
  EXPECT_EQ(nullptr, hValue);
  ycore::ErrorClearLast();
  EXPECT_EQ(Y_E_KEY_NOT_FOUND, YPropertyBagGetValueW(hBag, u"x", &hValue));
  ytest::ExpectLastError(Y_E_KEY_NOT_FOUND, u"Property with the specified key is not found in the YPropertyBag",
                         nullptr);
  Y_ASSERT_OK(YPropertyBagGetValueA(hBag, "a", &hValue));
  EXPECT_EQ(two.get(), hValue);
  YObjectUnref(hValue);

  YNameValuePair pair{};
  Y_ASSERT_OK(YPropertyBagGetPair(hBag, 2, &pair));
  EXPECT_EQ(one.get(), pair.Value);
  // Gives back what the pair holds, so that the count checked after Clear is the test's own
  // reference alone.
  YNameValuePairDispose(&pair);
  ycore::ErrorClearLast();
  // The count is 3, so 3 is the first index out of range. The index is what gets reported,
  // although the output pointer is NULL too.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YPropertyBagGetKey(hBag, 3, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is greater than or equal to YList count", u"index");

  Y_ASSERT_OK(YPropertyBagRemoveW(hBag, u"missing", &result));
  EXPECT_FALSE(result);
  Y_ASSERT_OK(YPropertyBagRemoveW(hBag, u"a", &result));
  EXPECT_TRUE(result);
  EXPECT_EQ(1, vtest::RefCount(two.get()));
  // Removing a has moved b to index 0 and c to index 1, so this drops b and leaves c.
  Y_ASSERT_OK(YPropertyBagRemoveAt(hBag, 0));
  EXPECT_EQ((std::vector<std::u16string>{u"c|1"}), Entries(hBag));
  Y_ASSERT_OK(YPropertyBagClear(hBag));
  EXPECT_EQ(1, vtest::RefCount(one.get()));
  // Both arguments are NULL; the error names the bag, not the count pointer.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YPropertyBagGetCount(nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hPropertyBag is NULL", u"hPropertyBag");
}

TEST(PropertyBagTest, CloneCopiesKeysAndSharesValues) {
  Ref bag(Parse(u"a=1;b=2"));
  HYObject hClone = nullptr;
  Y_ASSERT_OK(YObjectClone(bag.get(), &hClone));
  Ref clone(hClone);
  EXPECT_EQ(Entries(bag.get()), Entries(clone.get()));
  HYObject hOriginal = nullptr;
  HYObject hCopy = nullptr;
  // The equal handles below show that the clone holds the same value object, not an equal copy of
  // it.
  Y_ASSERT_OK(YPropertyBagGetValueAt(bag.get(), 1, &hOriginal));
  Y_ASSERT_OK(YPropertyBagGetValueAt(clone.get(), 1, &hCopy));
  EXPECT_EQ(hOriginal, hCopy);
  YObjectUnref(hOriginal);
  YObjectUnref(hCopy);
  // Remove accepts NULL when the caller does not want the answer. The original keeps both entries,
  // so the two bags share values but not their entry lists.
  Y_ASSERT_OK(YPropertyBagRemoveW(clone.get(), u"a", nullptr));
  EXPECT_EQ(2u, Entries(bag.get()).size());
}

// ---- Applying --------------------------------------------------------------------------------

struct TargetInstance {
  // Must stay first: the object handle is cast to this struct, so both have to start at the same
  // address.
  YObject_ header;
  YInt32 width;
  YInt32 secret;
  YInt32 fixed;
  HYString label;
};

// Binds each name to a type and a field offset. A row without Public is hidden from ApplyTo, and
// one with ReadOnly is found but refused. The type given must match the field, since a write goes
// to that offset.
YMemberInfo kTargetMembers[] = {
    MemberRow(u"Width", YInt32TypeOf, offsetof(TargetInstance, width)).Public(),             // Width
    MemberRow(u"Secret", YInt32TypeOf, offsetof(TargetInstance, secret)),                    // Secret
    MemberRow(u"Fixed", YInt32TypeOf, offsetof(TargetInstance, fixed)).Public().ReadOnly(),  // Fixed
    MemberRow(u"Label", YStringTypeOf, offsetof(TargetInstance, label)).Public(),            // Label
};

constexpr YObjectTypeRecord MakeTarget() {
  YObjectTypeRecord record = ytest::ObjectRecord(u"BagTarget", sizeof(TargetInstance));
  record.common.members = kTargetMembers;
  // Has to equal the number of rows in kTargetMembers; change both together.
  record.common.memberCount = 4;
  return record;
}
// Its address is a template argument of TestType and it points to the member table, so both need
// static storage.
constexpr YObjectTypeRecord kTargetRecord = MakeTarget();
using TargetType = ytest::TestType<&kTargetRecord>;

TEST(PropertyBagTest, ApplyWritesPublicWritablePropertiesFromText) {
  HYObject hTarget = nullptr;
  Y_ASSERT_OK(YObjectCreate(TargetType::TypeOf, &hTarget));
  Ref target(hTarget);
  // Reads the fields directly, so the checks do not depend on the property functions being tested.
  auto* pTarget = reinterpret_cast<TargetInstance*>(hTarget);
  // The parsed values are text; applying them converts 42 to the 32-bit integer of Width and keeps
  // the inner space of the label.
  Ref bag(Parse(u"Width = 42; Label = two words"));
  Y_ASSERT_OK(YPropertyBagApplyTo(bag.get(), hTarget));
  EXPECT_EQ(42, pTarget->width);
  YInt32 length = 0;
  const YWChar* sz = nullptr;
  Y_ASSERT_OK(YStringGetBufferW(pTarget->label, &length, &sz));
  EXPECT_EQ(u"two words", std::u16string(sz, length));

  struct Refused {
    const char16_t* text;
    YResult code;
    const char16_t* message;
  };
  // In each row a good entry comes before the refused one, to show how far applying gets. A
  // non-public name gives the same error as an undeclared one, and Width2 shows that a name must
  // match whole.
  const Refused refused[] = {
      {u"Width=7;Secret=5", Y_E_INVALID_PARAMETER_ID, u"Property with the specified name not found"},  // non-public
      {u"Width=7;Fixed=5", Y_E_INVALID_OPERATION, u"The specified property can not be written"},       // read-only
      {u"Width=7;Nothing=5", Y_E_INVALID_PARAMETER_ID, u"Property with the specified name not found"}, // undeclared
      {u"Width=7;Width2=x", Y_E_INVALID_PARAMETER_ID, u"Property with the specified name not found"},  // undeclared
  };
  for (const Refused& r : refused) {
    // Reset for each row, so that a 7 found afterwards was written by this row's bag.
    pTarget->width = 0;
    Ref other(Parse(r.text));
    ycore::ErrorClearLast();
    EXPECT_EQ(r.code, YPropertyBagApplyTo(other.get(), hTarget)) << ytest::Narrow(r.text);
    ytest::ExpectLastError(r.code, r.message, nullptr);
    EXPECT_EQ(7, pTarget->width);  // entries before the failure stay written
    EXPECT_EQ(0, pTarget->secret);
    EXPECT_EQ(0, pTarget->fixed);
  }
  // The property exists and can be written, but its text is no number; the conversion's format
  // error is what the caller gets.
  Ref bad(Parse(u"Width=abc"));
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YPropertyBagApplyTo(bad.get(), hTarget));
}

}  // namespace
