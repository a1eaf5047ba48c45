// Tests of the pair struct types YKeyValuePair and YNameValuePair: their
// records, the reference counts their Init, Copy, Set and Dispose change,
// assignment to itself, and the checks of their value slots.
#include "core/values.h"

#include "core/runtime/tests/test_support.h"
#include "core/types/tests/test_types.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

namespace {

constexpr YObjectTypeRecord kPairObjectRecord = ytest::ObjectRecord(u"PairTestObject");
using PairObject = ytest::TestType<&kPairObjectRecord>;

// An object the test holds one reference to.
struct Obj {
  // The tests' counts start from this one reference: a fresh Obj reads 1, and each pair that holds
  // the object adds one more.
  HYObject h = nullptr;
  // EXPECT is used because a constructor cannot hold an ASSERT, which returns from the function it
  // stands in.
  Obj() { Y_EXPECT_OK(YObjectCreate(PairObject::TypeOf, &h)); }
  ~Obj() { YObjectUnref(h); }
  // Reads the count straight from the object's header, so asking for it does not change it.
  YInt32 count() const { return h->refCount; }
};

TEST(KeyValuePair, Records) {
  struct {
    YTypeOfProc typeOf;
    const char16_t* name;
    const char16_t* keyName;
  } const kCases[] = {
      {YKeyValuePairTypeOf, u"YKeyValuePair", u"Key"},
      {YNameValuePairTypeOf, u"YNameValuePair", u"Key"},
  };
  for (const auto& c : kCases) {
    HYType hType = nullptr;
    // The call hands out a reference to the type, given back by the YObjectUnref at the end of the
    // loop body.
    Y_ASSERT_OK(c.typeOf(&hType));
    EXPECT_EQ(ytest::Narrow(c.name), ytest::Narrow(ytest::Text(hType->name)));
    EXPECT_EQ(static_cast<YUInt32>(Y_TYPE_KIND_STRUCT | Y_TYPE_KIND_PUBLIC), hType->kind);
    // Sixteen bytes are two 8-byte pointers, which matches the offsets 0 and 8 checked below.
    EXPECT_EQ(16u, hType->instanceSize);
    EXPECT_EQ(ytcOther, hType->typeCode);
    EXPECT_NE(nullptr, hType->DisposeValue);
    EXPECT_NE(nullptr, hType->CopyValue);
    EXPECT_NE(nullptr, hType->SetValue);
    // The kind checked above includes the struct flag; the fields are reached by viewing the same
    // record as a struct type's.
    const auto* pStruct = reinterpret_cast<const YStructTypeRecord*>(hType);
    // ASSERT rather than EXPECT, since fields[0] and fields[1] are indexed next.
    ASSERT_EQ(2, pStruct->fieldCount);
    EXPECT_EQ(ytest::Narrow(c.keyName), ytest::Narrow(ytest::Text(pStruct->fields[0].name)));
    EXPECT_EQ(0u, pStruct->fields[0].valueOffset);
    EXPECT_EQ("Value", ytest::Narrow(ytest::Text(pStruct->fields[1].name)));
    EXPECT_EQ(8u, pStruct->fields[1].valueOffset);
    YObjectUnref(ycore::TypeAsObject(hType));
  }
}

TEST(KeyValuePair, InitCopySetDispose) {
  Obj key;
  Obj value;
  YKeyValuePair empty;
  // A null key and a null value are valid: they are stored as null, and the dispose below accepts
  // them.
  Y_ASSERT_OK(YKeyValuePairInit(nullptr, nullptr, &empty));
  EXPECT_EQ(nullptr, empty.Key);
  EXPECT_EQ(nullptr, empty.Value);
  Y_EXPECT_OK(YKeyValuePairDispose(&empty));

  YKeyValuePair pair;
  // Init takes its own reference to each object, so both counts go from 1 to 2 and the caller
  // keeps the one it had.
  Y_ASSERT_OK(YKeyValuePairInit(key.h, value.h, &pair));
  EXPECT_EQ(2, key.count());
  EXPECT_EQ(2, value.count());
  YKeyValuePair copy;
  // Copy fills a pair that has no earlier contents, taking one more reference to each object (2 to
  // 3); Set is the call that replaces what a pair already holds.
  Y_ASSERT_OK(YKeyValuePairCopyValue(&pair, 16, &copy, 16));
  EXPECT_EQ(3, key.count());
  EXPECT_EQ(key.h, copy.Key);
  // Assigning to itself keeps the counts; assigning the empty pair releases.
  Y_ASSERT_OK(YKeyValuePairSet(&copy, &copy));
  EXPECT_EQ(3, key.count());
  EXPECT_EQ(3, value.count());
  // The old key of copy is released (3 to 2) and null takes its place, so copy holds nothing
  // afterwards and needs no dispose.
  Y_ASSERT_OK(YKeyValuePairSetValue(&empty, 16, &copy, 16));
  EXPECT_EQ(2, key.count());
  EXPECT_EQ(nullptr, copy.Key);
  // The pair's references were the last besides those of the two Obj, so both counts are back at
  // 1.
  Y_EXPECT_OK(YKeyValuePairDisposeValue(&pair, 16));
  EXPECT_EQ(1, key.count());
  EXPECT_EQ(1, value.count());
}

TEST(KeyValuePair, NameValuePair) {
  Obj value;
  YWChar name[] = u"Name";
  YNameValuePair pair;
  Y_ASSERT_OK(YNameValuePairInitW(name, value.h, &pair));
  EXPECT_EQ(2, value.count());
  name[0] = u'X';  // the key does not share the caller's text
  YBoolean equal = Y_FALSE;
  Y_ASSERT_OK(YStringEqualsCharsW(pair.Key, u"Name", -1, Y_FALSE, &equal));
  EXPECT_TRUE(equal);

  YNameValuePair other;
  Y_ASSERT_OK(YNameValuePairInitA("Other", nullptr, &other));
  // The key survives only if Set does not drop the old string before taking the new one, as here
  // both are the same string; reading its text below shows that it is still there.
  Y_ASSERT_OK(YNameValuePairSet(&pair, &pair));
  EXPECT_EQ(2, value.count());
  Y_ASSERT_OK(YStringEqualsCharsW(pair.Key, u"Name", -1, Y_FALSE, &equal));
  EXPECT_TRUE(equal);
  // The value of other was null, so this adds a reference (2 to 3), and its key changes from
  // "Other" to "Name".
  Y_ASSERT_OK(YNameValuePairSetValue(&pair, 16, &other, 16));
  EXPECT_EQ(3, value.count());
  Y_ASSERT_OK(YStringEqualsCharsW(other.Key, u"Name", -1, Y_FALSE, &equal));
  EXPECT_TRUE(equal);
  YNameValuePair copy;
  Y_ASSERT_OK(YNameValuePairCopy(&other, &copy));
  EXPECT_EQ(4, value.count());
  // Three pairs hold the value here; disposing of them, by either form of the call, takes the
  // count from 4 back to 1.
  Y_EXPECT_OK(YNameValuePairDispose(&copy));
  Y_EXPECT_OK(YNameValuePairDisposeValue(&other, 16));
  Y_EXPECT_OK(YNameValuePairDispose(&pair));
  EXPECT_EQ(1, value.count());

  // Through the type system's generic copy and dispose.
  HYType hType = nullptr;
  Y_ASSERT_OK(YNameValuePairTypeOf(&hType));
  // Both pairs were disposed of above, so they can be filled again: Init brings the count to 2 and
  // the generic copy to 3.
  Y_ASSERT_OK(YNameValuePairInitW(u"Key", value.h, &pair));
  Y_ASSERT_OK(YTypeCopyValue(hType, &pair, 16, &copy, 16));
  EXPECT_EQ(3, value.count());
  Y_EXPECT_OK(YTypeDisposeValue(hType, &copy, 16));
  Y_EXPECT_OK(YTypeDisposeValue(hType, &pair, 16));
  EXPECT_EQ(1, value.count());
  YObjectUnref(ycore::TypeAsObject(hType));
}

TEST(KeyValuePair, ArgumentErrors) {
  // Zeroed pairs hold no references, so nothing needs releasing whatever the calls below return.
  YKeyValuePair pair{};
  YNameValuePair named{};
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YKeyValuePairInit(nullptr, nullptr, nullptr));
  // The last error is checked straight after its call, before the next failing call replaces it.
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YNameValuePairInitW(u"A", nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YKeyValuePairCopy(nullptr, &pair));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pSrcValue is NULL", u"pSrcValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YNameValuePairSet(&named, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pDstValue is NULL", u"pDstValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YNameValuePairDispose(nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");

  // The slots check sizes in parameter order: the source before the destination.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YKeyValuePairCopyValue(&pair, 8, nullptr, 16));
  // The destination was null as well; only the source's size is reported because it is checked
  // first.
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"srcValueSize is invalid", u"srcValueSize");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YKeyValuePairSetValue(nullptr, 16, &pair, 16));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pSrcValue is NULL", u"pSrcValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YNameValuePairCopyValue(&named, 16, nullptr, 16));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pDstValue is NULL", u"pDstValue");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YNameValuePairSetValue(&named, 16, &named, 15));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"dstValueSize is invalid", u"dstValueSize");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YKeyValuePairDisposeValue(nullptr, 16));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  // The size must be exactly 16: a larger one is refused just as the 15 above is.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YNameValuePairDisposeValue(&named, 32));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize");
}

}  // namespace
