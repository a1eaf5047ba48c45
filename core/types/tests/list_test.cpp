// Tests of the growable list and of the value operations of a type that it
// calls.  Three test types stand beside plain byte lists: a 4-byte integer, an
// 8-byte integer, and a counted text whose values point at heap records with a
// reference count (copy adds a reference, dispose releases one), whose copy,
// dispose and equality can be made to fail at their n-th call.
#include "core/types.h"
#include "core/types/types_private.h"
#include "core/types/tests/test_types.h"
#include "core/runtime/tests/test_support.h"
#include "core/types/tests/counted_text.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using ytest::ErrorCase;
using ytest::ExpectErrors;
using ytest::ExpectLastError;
using ytest::ExpectNoLastError;
using ytest::TestTypeRef;
using namespace ytest::counted;

// The text type as its type function hands it out.
HYType gTextType = nullptr;
// Both globals are set by the fixture's SetUp and cleared by TearDown. A type function gets no
// context argument, so it has to find its type in a global.
HYType gIntType = nullptr;

// Hands the type out with an added reference that the caller must release. The ByTypeOf forms of
// the list calls do so, which ByTypeOfFormsReleaseTheType checks through the count. On failure
// phType is not written.
YResult TextTypeOf(HYType* phType) {
  // YObjectRef returns the new count on success, a positive number, so the test is for failure and
  // not for a difference from Y_OK. The count is not passed on.
  YResult result = YObjectRef(ycore::TypeAsObject(gTextType));
  if (Y_FAILED(result)) return result;
  *phType = gTextType;
  return Y_OK;
}

// The same contract as TextTypeOf, for the integer type; used to give a text list a type function
// of the wrong type.
YResult IntTypeOf(HYType* phType) {
  YResult result = YObjectRef(ycore::TypeAsObject(gIntType));
  if (Y_FAILED(result)) return result;
  *phType = gIntType;
  return Y_OK;
}

// Leaves phType unwritten, so a caller must return this code before it looks at the type.
YResult FailingTypeOf(HYType*) { return Y_REPORT(Y_E_NOT_SUPPORTED, u"no such type", nullptr); }

// The references held besides the registry's own one.
YInt32 RefCount(HYType hType) { return hType->header.refCount - 1; }

// ---- The registered test types -------------------------------------------------------------

constexpr YBasicTypeRecord kIntRecord = ytest::BasicRecord(u"ListTestInt", 4, Y_TRUE);
// Has no procedures of its own, so its values are copied and compared as plain bytes; 8 bytes wide
// to reach the 64-bit comparison.
constexpr YBasicTypeRecord kInt8Record = ytest::BasicRecord(u"ListTestInt8", 8, Y_TRUE);
// The one record here with procedures. A value of this type is a pointer of kTextSize bytes to a
// counted record, so copying it adds a reference and disposing it releases one.
constexpr YBasicTypeRecord kTextRecord = ytest::BasicRecord(u"ListTestText", kTextSize, Y_TRUE, TextDisposeValue,
                                                            TextCopyValue, TextSetValue, TextEqualsValues);
// Two such values still fit in a size, as 2 * (max / 2) is at most the maximum, while three do
// not. That makes the size product overflow with a length as small as 3.
constexpr YBasicTypeRecord kHugeRecord = ytest::BasicRecord(u"ListTestHuge", Y_SIZE_TYPE_MAX / 2, Y_TRUE);
// The last argument turns equality off: two values of this type do not compare equal even when
// their bytes are the same.
constexpr YBasicTypeRecord kOpaqueRecord = ytest::BasicRecord(u"ListTestOpaque", 4, Y_FALSE);
// No integer has this size, so its equality has to go through the byte comparison.
constexpr YBasicTypeRecord kThreeRecord = ytest::BasicRecord(u"ListTestThree", 3, Y_TRUE);
// A type of its own, so that a test can set its reference count to 0 without disturbing the types
// the fixture checks in TearDown.
constexpr YBasicTypeRecord kBrokenRecord = ytest::BasicRecord(u"ListTestBroken", 4, Y_TRUE);
// An object type, not a value type: YObjectCreate makes instances of it for the reference count
// test.
constexpr YObjectTypeRecord kCountedRecord = ytest::ObjectRecord(u"ListTestCounted");

// Test-held references to a row of texts with the contents 0, 1, 2, ...
class Texts {
 public:
  // Each record starts with a count of 1, which belongs to this object. While a list also holds a
  // copy the count is 2, which is how the tests below tell who holds what.
  explicit Texts(YInt32 n, YInt32 firstContent = 0) {
    for (YInt32 i = 0; i < n; ++i) texts_.push_back(NewText(firstContent + i));
  }
  // Releases just the reference taken at creation. A record that a list still refers to outlives
  // this object and shows up in the fixture's check of gLiveTexts.
  ~Texts() {
    for (TestText* p : texts_) ReleaseText(p);
  }
  // A copied row would release the same references twice.
  Texts(const Texts&) = delete;
  Texts& operator=(const Texts&) = delete;

  // The pointer is borrowed: no reference is added, and it is good for as long as this object or
  // another holder keeps the record.
  TestText* operator[](size_t i) const { return texts_[i]; }
  // The row of pointers is itself a row of text values, so data() can be passed as pValues, and
  // the address of its entry i as a single value.
  TestText* const* data() const { return texts_.data(); }
  YInt32 size() const { return static_cast<YInt32>(texts_.size()); }
  YSizeType bytes() const { return texts_.size() * kTextSize; }
  // A snapshot of the counts in row order, so one comparison shows both the elements that changed
  // and those that must not have.
  std::vector<YInt32> Refs() const {
    std::vector<YInt32> refs;
    for (TestText* p : texts_) refs.push_back(p->refs);
    return refs;
  }

 private:
  std::vector<TestText*> texts_;
};

// ---- Helpers over lists ---------------------------------------------------------------

YResult AddInt(YList* pList, YInt32 value) { return YListAdd(pList, nullptr, &value, sizeof value); }

// Reads the list's memory directly instead of calling the functions under test. The elements must
// be 4 bytes wide; the slots between count and capacity are left out.
std::vector<YInt32> Ints(const YList& list) {
  const auto* p = static_cast<const YInt32*>(list.items);
  return std::vector<YInt32>(p, p + list.count);
}

// Collects the stored pointers without adding references, so taking this snapshot does not alter
// the counts being checked. An emptied slot comes out as NULL.
std::vector<TestText*> TextItems(const YList& list) {
  std::vector<TestText*> out;
  for (YInt32 i = 0; i < list.count; ++i) out.push_back(Load(static_cast<YUInt8*>(list.items) + i * kTextSize));
  return out;
}

// Range(3, 2) gives {3, 4}; a count of 0 gives an empty vector.
std::vector<YInt32> Range(YInt32 first, YInt32 count) {
  std::vector<YInt32> v;
  for (YInt32 i = 0; i < count; ++i) v.push_back(first + i);
  return v;
}

// Holds one reference to each of the three main types for the length of a test. A test must
// dispose its lists before it ends, since TearDown expects the registry's reference to be the last
// one left.
class ListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A countdown of 0 means that no failure is armed; a value n makes the n-th call from then on
    // fail. A tripped countdown does not fire again, so tests repeat the call without resetting
    // it.
    gCopyCountdown = gDisposeCountdown = gEqualsCountdown = gEqualsCalls = 0;
    gLiveTexts = 0;
    // Adds a reference to the registry's own, so RefCount gives 1 for a type no list is using.
    int_ = TestTypeRef<&kIntRecord>();
    int8_ = TestTypeRef<&kInt8Record>();
    text_ = TestTypeRef<&kTextRecord>();
    ASSERT_NE(nullptr, int_);
    ASSERT_NE(nullptr, int8_);
    ASSERT_NE(nullptr, text_);
    gTextType = text_;
    gIntType = int_;
    // Starts without a recorded error, which the tests that end in ExpectNoLastError rely on.
    ycore::ErrorClearLast();
  }

  void TearDown() override {
    gCopyCountdown = gDisposeCountdown = gEqualsCountdown = 0;
    // Every list released its reference: the registry's is the last one.
    EXPECT_EQ(1, YObjectUnref(ycore::TypeAsObject(int_)));
    EXPECT_EQ(1, YObjectUnref(ycore::TypeAsObject(int8_)));
    EXPECT_EQ(1, YObjectUnref(ycore::TypeAsObject(text_)));
    gTextType = gIntType = nullptr;
    // The lists and Texts objects of the test body are gone by now, so a live record means that a
    // copy was made and not released.
    EXPECT_EQ(0, gLiveTexts) << "text records leaked";
  }

  // A text list holding a copy of each of the texts.
  void InitTextList(YList* pList, const Texts& texts) {
    // An element size of 0 tells the list to take the size from the type.
    Y_ASSERT_OK(YListInit(pList, 0, text_));
    // Each record now has two references, the one in texts and the one in the list, so Refs()
    // starts at 2 throughout.
    Y_ASSERT_OK(YListAddRange(pList, text_, texts.data(), texts.bytes(), texts.size()));
  }

  // Makes a list without an element type, so passing int_ as the value type is a mismatch that the
  // refusal tests use. Values go in one at a time and the capacity doubles on the way: 3 values
  // leave a capacity of 4, 5 values one of 8.
  void InitIntList(YList* pList, const std::vector<YInt32>& values) {
    Y_ASSERT_OK(YListInit(pList, sizeof(YInt32), nullptr));
    for (YInt32 v : values) Y_ASSERT_OK(AddInt(pList, v));
  }

  HYType int_ = nullptr;
  HYType int8_ = nullptr;
  HYType text_ = nullptr;
};

// ---- Objects and value operations -------------------------------------------------------

TEST_F(ListTest, ObjectRefAndUnrefCountAndFreeAtZero) {
  HYObject hObject = nullptr;
  // A new object comes with a count of 1 owned by the creator. YObjectRef and YObjectUnref both
  // return the count after the change, hence 2 for the first added reference.
  Y_ASSERT_OK(YObjectCreate(ytest::TestType<&kCountedRecord>::TypeOf, &hObject));
  EXPECT_EQ(2, YObjectRef(hObject));
  EXPECT_EQ(3, YObjectRef(hObject));
  EXPECT_EQ(2, YObjectUnref(hObject));
  EXPECT_EQ(1, YObjectUnref(hObject));
  EXPECT_EQ(0, YObjectUnref(hObject));  // freed; ASan checks no leak
  ExpectNoLastError();
}

TEST_F(ListTest, ObjectRefAndUnrefRefuseNullOverflowAndZeroCount) {
  HYObject hObject = ycore::TypeAsObject(int_);
  ExpectErrors({
      {"ref NULL", [] { return YObjectRef(nullptr); }, Y_E_ARGUMENT_NULL, u"hObject is NULL", u"hObject"},
      {"unref NULL", [] { return YObjectUnref(nullptr); }, Y_E_ARGUMENT_NULL, u"hObject is NULL", u"hObject"},
  });
  // The count is overwritten by hand below and must be put back, or the release in TearDown would
  // not give 1.
  const YInt32 held = hObject->refCount;
  hObject->refCount = Y_INT32_MAX;
  EXPECT_EQ(Y_E_OVERFLOW, YObjectRef(hObject));
  ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  // A refused reference must leave the count alone; wrapping past the maximum would make it
  // negative.
  EXPECT_EQ(Y_INT32_MAX, hObject->refCount);
  hObject->refCount = 0;
  EXPECT_EQ(Y_E_INVALID_OPERATION, YObjectUnref(hObject));
  ExpectLastError(Y_E_INVALID_OPERATION, u"YObject ref count is less than or equal to zero", nullptr);
  // The refused release does not take the count below zero.
  EXPECT_EQ(0, hObject->refCount);
  hObject->refCount = held;
}

// Covers the argument tests of the value operations. In the overflow case the product of the
// type's size and a length of 3 is refused before the given size of 4 is compared with anything.
TEST_F(ListTest, TypeValueChecks) {
  HYType hHuge = TestTypeRef<&kHugeRecord>();  // a value size whose triple does not fit in a size
  ASSERT_NE(nullptr, hHuge);
  YInt32 a = 1;
  YInt32 b = 2;
  YBoolean equal = Y_FALSE;
  YSizeType size = 0;
  ExpectErrors({
      {"size: hType NULL", [&] { return YTypeGetValueSize(nullptr, &size); }, Y_E_ARGUMENT_NULL, u"hType is NULL",
       u"hType"},
      {"size: pValue NULL", [&] { return YTypeGetValueSize(int_, nullptr); }, Y_E_ARGUMENT_NULL, u"pValue is NULL",
       u"pValue"},
      {"check: pValue NULL", [&] { return YTypeCheckValueSize(int_, nullptr, 4, 1); }, Y_E_ARGUMENT_NULL,
       u"pValue is NULL", u"pValue"},
      {"check: negative length", [&] { return YTypeCheckValueSize(int_, &a, 4, -1); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"valuesLength is less than zero", u"valuesLength"},
      {"check: overflow", [&] { return YTypeCheckValueSize(hHuge, &a, 4, 3); }, Y_E_OVERFLOW, nullptr, nullptr},
      {"check: size", [&] { return YTypeCheckValueSize(int_, &a, 8, 1); }, Y_E_INVALID_ARGUMENT,
       u"Value size is not equal to specified type instance size", nullptr},
      {"dispose: hType NULL", [&] { return YTypeDisposeValue(nullptr, &a, 4); }, Y_E_ARGUMENT_NULL,
       u"hType is NULL", u"hType"},
      {"dispose: size", [&] { return YTypeDisposeValue(int_, &a, 3); }, Y_E_INVALID_ARGUMENT,
       u"Value size is not equal to specified type instance size", nullptr},
      {"dispose values: NULL", [&] { return YTypeDisposeValues(int_, nullptr, 8, 2); }, Y_E_ARGUMENT_NULL,
       u"pValues is NULL", u"pValues"},
      {"copy: source NULL", [&] { return YTypeCopyValue(int_, nullptr, 4, &b, 4); }, Y_E_ARGUMENT_NULL,
       u"pSrcValue is NULL", u"pSrcValue"},
      {"copy: destination size", [&] { return YTypeCopyValue(int_, &a, 4, &b, 2); }, Y_E_INVALID_ARGUMENT,
       u"Value size is not equal to specified type instance size", nullptr},
      {"set: destination NULL", [&] { return YTypeSetValue(int_, &a, 4, nullptr, 4); }, Y_E_ARGUMENT_NULL,
       u"pDstValue is NULL", u"pDstValue"},
      {"equals: hType NULL", [&] { return YTypeEqualsValues(nullptr, &a, 4, &b, 4, &equal); }, Y_E_ARGUMENT_NULL,
       u"hType is NULL", u"hType"},
      {"equals: second size", [&] { return YTypeEqualsValues(int_, &a, 4, &b, 5, &equal); }, Y_E_INVALID_ARGUMENT,
       u"Value size is not equal to specified type instance size", nullptr},
      {"equals: pResult NULL", [&] { return YTypeEqualsValues(int_, &a, 4, &b, 4, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pResult is NULL", u"pResult"},
  });
  // No values at all pass for any type, also without one.
  Y_EXPECT_OK(YTypeCheckValueSize(hHuge, nullptr, 0, 0));
  // A total size of 0 with a NULL pointer counts as no values whatever the length says, here 5,
  // and the type is then not needed either.
  Y_EXPECT_OK(YTypeCheckValueSize(nullptr, nullptr, 0, 5));
  Y_ASSERT_OK(YTypeGetValueSize(int8_, &size));
  EXPECT_EQ(8u, size);
  EXPECT_EQ(1, YObjectUnref(ycore::TypeAsObject(hHuge)));
}

// Runs the operations first on a type without procedures, where bytes are copied and dispose does
// nothing, and then on the text type, where the same calls move references.
TEST_F(ListTest, TypeCopySetAndDisposeUseTheProceduresOrBytes) {
  YInt32 a = 7;
  YInt32 b = 0;
  Y_EXPECT_OK(YTypeCopyValue(int_, &a, 4, &b, 4));
  EXPECT_EQ(7, b);
  a = 9;
  Y_EXPECT_OK(YTypeSetValue(int_, &a, 4, &b, 4));
  EXPECT_EQ(9, b);
  Y_EXPECT_OK(YTypeDisposeValue(int_, &b, 4));
  YInt32 row[2] = {5, 6};
  Y_EXPECT_OK(YTypeDisposeValues(int_, row, sizeof row, 2));  // nothing to release: untouched
  EXPECT_EQ(5, row[0]);
  EXPECT_EQ(6, row[1]);

  Texts texts(3);
  TestText* pCopy = nullptr;
  // Copy treats the destination as empty and releases nothing there. The result is the same
  // pointer with one more reference, not a second record.
  Y_EXPECT_OK(YTypeCopyValue(text_, &texts.data()[0], kTextSize, &pCopy, kTextSize));
  EXPECT_EQ(texts[0], pCopy);
  EXPECT_EQ(2, texts[0]->refs);
  // Set, unlike copy, releases the value it overwrites: the count of texts[0] drops from 2 back to
  // 1 while that of texts[1] rises to 2.
  Y_EXPECT_OK(YTypeSetValue(text_, &texts.data()[1], kTextSize, &pCopy, kTextSize));
  EXPECT_EQ(texts[1], pCopy);
  EXPECT_EQ((std::vector<YInt32>{1, 2, 1}), texts.Refs());
  Y_EXPECT_OK(YTypeDisposeValue(text_, &pCopy, kTextSize));
  EXPECT_EQ((std::vector<YInt32>{1, 1, 1}), texts.Refs());

  // Disposing a row zeroes each value after it; a failure stops the walk.
  TestText* copies[3] = {Ref(texts[0]), Ref(texts[1]), Ref(texts[2])};
  // The first dispose succeeds and its slot is zeroed; the second fails and leaves copies[1] in
  // place, with copies[2] not reached.
  gDisposeCountdown = 2;
  EXPECT_EQ(kDisposeFailed, YTypeDisposeValues(text_, copies, sizeof copies, 3));
  // The failure was intended, and its recorded error would trip the ExpectNoLastError at the end
  // of the test.
  ycore::ErrorClearLast();
  EXPECT_EQ(nullptr, copies[0]);
  EXPECT_EQ(texts[1], copies[1]);
  // The walk can be taken up again at the value that failed. Here the remaining two are disposed,
  // so no reference is lost.
  Y_EXPECT_OK(YTypeDisposeValues(text_, &copies[1], 2 * kTextSize, 2));
  EXPECT_EQ(nullptr, copies[2]);
  EXPECT_EQ((std::vector<YInt32>{1, 1, 1}), texts.Refs());
  ExpectNoLastError();
}

TEST_F(ListTest, TypeEqualsValuesFallbacks) {
  HYType hOpaque = TestTypeRef<&kOpaqueRecord>();  // equality not defined for its values
  HYType hThree = TestTypeRef<&kThreeRecord>();    // compared byte by byte
  ASSERT_NE(nullptr, hOpaque);
  ASSERT_NE(nullptr, hThree);
  // One comparison through YTypeEqualsValues; the vectors hold the raw bytes of the two values,
  // and their lengths are passed as the value sizes.
  struct Case {
    const char* name;
    HYType hType;
    std::vector<YUInt8> value1;
    std::vector<YUInt8> value2;
    YBoolean expected;
  };
  // The pairs that differ do so in their last byte, so a comparison that stopped early would
  // wrongly report them equal. The 8-byte pair, for example, has the same first seven bytes.
  const std::vector<Case> cases = {
      {"int equal", int_, {1, 2, 3, 4}, {1, 2, 3, 4}, Y_TRUE},                                // integer compare
      {"int differs in last byte", int_, {1, 2, 3, 4}, {1, 2, 3, 5}, Y_FALSE},                // integer compare
      {"8-byte equal", int8_, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}, Y_TRUE},    // 64-bit compare
      {"8-byte differs", int8_, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 0}, Y_FALSE}, // 64-bit compare
      {"3 bytes equal", hThree, {9, 8, 7}, {9, 8, 7}, Y_TRUE},                                // byte compare
      {"3 bytes differ", hThree, {9, 8, 7}, {9, 8, 6}, Y_FALSE},                              // byte compare
      {"not equatable, same bytes", hOpaque, {1, 1, 1, 1}, {1, 1, 1, 1}, Y_FALSE},            // never equal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with a value that is neither Y_TRUE nor Y_FALSE, so a result that was not written
    // cannot pass for an answer.
    YBoolean result = -5;
    Y_EXPECT_OK(YTypeEqualsValues(c.hType, c.value1.data(), c.value1.size(), c.value2.data(), c.value2.size(),
                                      &result));
    EXPECT_EQ(c.expected, result);
  }
  // With the procedure: its own rule, and its positive result becomes 0.
  Texts texts(2);
  // Has the content of texts[0] but lives at another address. Comparing the stored pointers would
  // say different, so a true answer proves that the type's own procedure ran.
  TestText* pOther = NewText(0);
  YBoolean result = Y_FALSE;
  Y_EXPECT_OK(YTypeEqualsValues(text_, &texts.data()[0], kTextSize, &pOther, kTextSize, &result));
  EXPECT_EQ(Y_TRUE, result);
  Y_EXPECT_OK(YTypeEqualsValues(text_, &texts.data()[1], kTextSize, &pOther, kTextSize, &result));
  EXPECT_EQ(Y_FALSE, result);
  ReleaseText(pOther);
  EXPECT_EQ(1, YObjectUnref(ycore::TypeAsObject(hOpaque)));
  EXPECT_EQ(1, YObjectUnref(ycore::TypeAsObject(hThree)));
  ExpectNoLastError();
}

// ---- Initialisation and disposal ----------------------------------------------------------

TEST_F(ListTest, InitRefusesBadArguments) {
  // Zeroed so that the check of items after the refusals means something: a refused init must not
  // have allocated or stored a block.
  YList list{};
  // Each case gives an argument that init must turn down. The last pairs an element size of 4 with
  // the 8-byte type: a size and a type may both be given, but they must agree.
  ExpectErrors({
      {"pList NULL", [&] { return YListInit(nullptr, 4, nullptr); }, Y_E_ARGUMENT_NULL, u"pList is NULL", u"pList"},
      {"no size, no type", [&] { return YListInit(&list, 0, nullptr); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"elementSize is zero", u"elementSize"},
      {"negative capacity", [&] { return YListInitCapacity(&list, 4, nullptr, -1); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"capacity is less than zero", u"capacity"},
      {"negative max", [&] { return YListInitEx(&list, 4, nullptr, 0, -1, -1, 0); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"maxCapacity is less than zero", u"maxCapacity"},
      {"capacity above max", [&] { return YListInitEx(&list, 4, nullptr, 11, 10, -1, 0); }, Y_E_INVALID_ARGUMENT,
       u"capacity is greater than maxCapacity", nullptr},
      {"size differs from the type's", [&] { return YListInit(&list, 4, int8_); }, Y_E_INVALID_ARGUMENT,
       u"elementSize is not equal to hElementType value size", nullptr},
  });
  // A refused init keeps no reference to the type; the 1 is the fixture's.
  EXPECT_EQ(1, RefCount(int8_));
  EXPECT_EQ(nullptr, list.items);
}

TEST_F(ListTest, InitTakesTheTypeSizeAndReferenceAndDisposeReleasesIt) {
  YList list;
  // Filled with a non-zero pattern, so the checks below prove that init sets the fields itself and
  // does not count on zeroed memory.
  std::memset(&list, 0xA5, sizeof list);
  Y_ASSERT_OK(YListInit(&list, 0, int8_));
  EXPECT_EQ(8u, list.elementSize);
  EXPECT_EQ(int8_, list.elementType);
  // One reference is the fixture's and one the list's, which it holds until it is disposed.
  EXPECT_EQ(2, RefCount(int8_));
  // The short form's defaults: no practical limit on the capacity, growth by doubling (-1), no
  // special alignment, and no block until the first element needs one.
  EXPECT_EQ(Y_INT32_MAX, list.maxCapacity);
  EXPECT_EQ(-1, list.growth);
  EXPECT_EQ(0, list.capacity);
  EXPECT_EQ(0, list.count);
  EXPECT_EQ(0u, list.alignment);
  EXPECT_EQ(nullptr, list.items);
  Y_ASSERT_OK(YListDispose(&list));
  EXPECT_EQ(1, RefCount(int8_));
  YList zero{};
  // Dispose resets the whole structure and not just the item pointer, so the list can be
  // initialised again, as happens next.
  EXPECT_EQ(0, std::memcmp(&zero, &list, sizeof list));

  // The given capacity is allocated at once and exactly, 5 slots, without rounding by the growth
  // rule.
  Y_ASSERT_OK(YListInitEx(&list, 8, int8_, 5, 9, 3, 32));
  EXPECT_EQ(5, list.capacity);
  EXPECT_EQ(9, list.maxCapacity);
  EXPECT_EQ(3, list.growth);
  EXPECT_EQ(32u, list.alignment);
  EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(list.items) % 32);
  Y_ASSERT_OK(YListDispose(&list));
  ExpectNoLastError();
}

TEST_F(ListTest, InitWhoseItemsCannotBeAllocatedReleasesTheType) {
  YList list;
  std::memset(&list, 0xA5, sizeof list);
  // Kept for the comparison at the end of the test, which covers the whole structure.
  YList before = list;
  {
    // Makes the first allocation within this block fail. The block closes before the checks, so
    // they run with allocation back to normal.
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YListInitCapacity(&list, 0, text_, 4));
  }
  ExpectLastError(Y_E_OUT_OF_MEMORY, nullptr, nullptr);
  // Back to the fixture's one reference: a failed init must not leave the type counted for a list
  // that does not exist.
  EXPECT_EQ(1, RefCount(text_));
  // A failed init writes nothing to the list, so the structure still holds the fill pattern. It
  // must not be disposed after such a failure.
  EXPECT_EQ(0, std::memcmp(&before, &list, sizeof list));
}

TEST_F(ListTest, DisposeWhoseElementDisposeFailsKeepsTheRest) {
  Texts texts(3);
  YList list;
  InitTextList(&list, texts);
  // Element 0 is released and its slot zeroed; the dispose of element 1 fails and ends the walk.
  gDisposeCountdown = 2;
  EXPECT_EQ(kDisposeFailed, YListDispose(&list));
  ycore::ErrorClearLast();
  // The count stays at 3 although slot 0 is now empty, and the type is kept too, so the list is
  // still whole enough to be disposed again.
  EXPECT_EQ(3, list.count);
  EXPECT_EQ((std::vector<TestText*>{nullptr, texts[1], texts[2]}), TextItems(list));
  EXPECT_EQ(text_, list.elementType);
  EXPECT_EQ((std::vector<YInt32>{1, 2, 2}), texts.Refs());
  // The second attempt passes over the zeroed slot without releasing texts[0] again, then frees
  // the other two and drops the type reference.
  Y_ASSERT_OK(YListDispose(&list));
  EXPECT_EQ((std::vector<YInt32>{1, 1, 1}), texts.Refs());
  EXPECT_EQ(1, RefCount(text_));
}

// ---- Growth and capacity ------------------------------------------------------------------

TEST_F(ListTest, GrowthRule) {
  struct Case {
    const char* name;
    // A positive growth is a fixed step. A negative growth -n adds max(capacity, 4) / n, so -1
    // doubles and -2 adds half. Zero forbids growing, which FixedListIsNeitherGrowableNorResizable
    // covers.
    YInt32 growth;
    YInt32 capacity;
    std::vector<YInt32> capacities;  // capacity after the 1st, 2nd, ... add
  };
  // Worked through: with -2 a capacity of 10 goes to 10 + 5 = 15 and then to 15 + 7 = 22, the
  // division rounding down. With -4 it rises by 1 from 0 up to 8, where 8 / 4 first gives a step
  // of 2 and leads to 10.
  const std::vector<Case> cases = {
      {"doubling from 0", -1, 0, {4, 4, 4, 4, 8, 8, 8, 8, 16}},
      {"half again from 10", -2, 10, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 15, 15, 15, 15, 15, 22}},
      {"fixed step of 3", 3, 0, {3, 3, 3, 6, 6, 6, 9}},
      {"quarter from 0", -4, 0, {1, 2, 3, 4, 5, 6, 7, 8, 10}},
      // max(capacity, 4) / 5 is 0 below capacity 5: the list grows one at a time.
      {"step of zero", -5, 0, {1, 2, 3, 4, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    YList list;
    Y_ASSERT_OK(YListInitEx(&list, sizeof(YInt32), nullptr, c.capacity, Y_INT32_MAX, c.growth, 0));
    std::vector<YInt32> capacities;
    // Records the capacity after each add, so the table shows at which element the list grew as
    // well as by how much.
    for (size_t i = 0; i < c.capacities.size(); ++i) {
      Y_ASSERT_OK(AddInt(&list, static_cast<YInt32>(i)));
      capacities.push_back(list.capacity);
    }
    EXPECT_EQ(c.capacities, capacities);
    // The values must survive the moves to larger blocks.
    EXPECT_EQ(Range(0, static_cast<YInt32>(c.capacities.size())), Ints(list));
    Y_ASSERT_OK(YListDispose(&list));
  }
  // One request may take several steps.
  YList list;
  Y_ASSERT_OK(YListInitEx(&list, 1, nullptr, 0, Y_INT32_MAX, 3, 0));
  // With steps of 3 the capacity runs through 3, 6 and 9 and stops at 12, the first one that holds
  // 10.
  Y_ASSERT_OK(YListEnsureCapacity(&list, 10));
  EXPECT_EQ(12, list.capacity);
  // A request that is already met changes nothing, although it equals the capacity exactly.
  Y_ASSERT_OK(YListEnsureCapacity(&list, 12));
  EXPECT_EQ(12, list.capacity);
  // EnsureRoom asks for free slots beyond the count. The count is 0 here, so 13 are needed, and
  // one step from 12 gives 15.
  Y_ASSERT_OK(YListEnsureRoom(&list, 13));
  EXPECT_EQ(15, list.capacity);
  Y_ASSERT_OK(YListDispose(&list));
  ExpectNoLastError();
}

TEST_F(ListTest, GrowthStopsAtTheLargestCapacity) {
  // Steps of 10^9 from 0 pass 2147483647 on the third; the candidate is then
  // 2147483647 itself: above a max capacity one below it, and within a max
  // capacity of 2147483647, where only the memory for it is missing.
  YList list;
  // The maximum is one below the largest 32-bit value, so a candidate capped at that value is
  // still refused.
  Y_ASSERT_OK(YListInitEx(&list, 1, nullptr, 0, Y_INT32_MAX - 1, 1000000000, 0));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YListEnsureCapacity(&list, 2000000001));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"value is greater than YList max capacity", u"value");
  Y_ASSERT_OK(YListDispose(&list));

  Y_ASSERT_OK(YListInitEx(&list, 1, nullptr, 0, Y_INT32_MAX, 1000000000, 0));
  {
    // Lets the arithmetic run to its end without really asking the system for about two gigabytes.
    // The result shows that the capacity itself was accepted.
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YListEnsureCapacity(&list, 2000000001));
  }
  ExpectLastError(Y_E_OUT_OF_MEMORY, nullptr, nullptr);
  EXPECT_EQ(0, list.capacity);
  EXPECT_EQ(nullptr, list.items);
  Y_ASSERT_OK(YListDispose(&list));

  // Doubling near the top: max(capacity, 4) from 1500000000 passes the limit.
  Y_ASSERT_OK(YListInitEx(&list, 1, nullptr, 0, Y_INT32_MAX - 1, -1, 0));
  list.capacity = 1500000000;  // pretend: only the arithmetic runs, nothing is allocated
  // Doubling would give 3000000000, past 2147483647, so the candidate is capped there and then
  // found to be one above this list's maximum.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YListEnsureCapacity(&list, 1500000001));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"value is greater than YList max capacity", u"value");
  // No block stands behind the pretended capacity, so it is taken back before the list is
  // disposed.
  list.capacity = 0;
  Y_ASSERT_OK(YListDispose(&list));
}

TEST_F(ListTest, FixedListIsNeitherGrowableNorResizable) {
  YList list;
  // Capacity 2 with a maximum of 10: there would be room to grow, so the refusals below come from
  // the growth of 0 and not from the limit.
  Y_ASSERT_OK(YListInitEx(&list, sizeof(YInt32), nullptr, 2, 10, 0, 0));
  Y_ASSERT_OK(AddInt(&list, 1));
  Y_ASSERT_OK(AddInt(&list, 2));
  EXPECT_EQ(Y_E_NOT_SUPPORTED, AddInt(&list, 3));
  ExpectLastError(Y_E_NOT_SUPPORTED, u"YList is not growable", nullptr);
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YListSetCapacity(&list, 5));
  ExpectLastError(Y_E_NOT_SUPPORTED, u"YList is not resizable", nullptr);
  // Setting the capacity the list already has is not a change, so even a fixed list accepts it.
  Y_EXPECT_OK(YListSetCapacity(&list, 2));
  EXPECT_EQ((std::vector<YInt32>{1, 2}), Ints(list));
  Y_ASSERT_OK(YListDispose(&list));
}

TEST_F(ListTest, GrowthBeyondMaxCapacityFails) {
  YList list;
  // Starts at 64 of at most 100 so that one doubling overshoots the maximum.
  Y_ASSERT_OK(YListInitEx(&list, sizeof(YInt32), nullptr, 64, 100, -1, 0));
  for (YInt32 i = 0; i < 64; ++i) Y_ASSERT_OK(AddInt(&list, i));
  // Growing doubles 64 to 128, which is above 100. The candidate is not cut down to the maximum:
  // the add fails and the list stays as it was.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, AddInt(&list, 64));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"value is greater than YList max capacity", u"value");
  EXPECT_EQ(64, list.count);
  EXPECT_EQ(64, list.capacity);
  // An explicit request may go right up to the maximum, which is how the slots from 64 to 100 can
  // still be used.
  Y_EXPECT_OK(YListSetCapacity(&list, 100));
  Y_EXPECT_OK(AddInt(&list, 64));
  EXPECT_EQ(Range(0, 65), Ints(list));
  Y_ASSERT_OK(YListDispose(&list));
}

TEST_F(ListTest, CapacityAndCountRefuseBadValues) {
  YList list;
  // Three values added one by one leave a capacity of 4, as read back below.
  InitIntList(&list, {1, 2, 3});
  YInt32 value = 0;
  // A capacity below the count is refused and does not drop elements. In the overflow case the 3
  // elements present plus a room of Y_INT32_MAX - 2 come to one more than a 32-bit integer holds.
  ExpectErrors({
      {"get capacity: pList", [&] { return YListGetCapacity(nullptr, &value); }, Y_E_ARGUMENT_NULL,
       u"pList is NULL", u"pList"},
      {"get capacity: pValue", [&] { return YListGetCapacity(&list, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pValue is NULL", u"pValue"},
      {"get count: pValue", [&] { return YListGetCount(&list, nullptr); }, Y_E_ARGUMENT_NULL, u"pValue is NULL",
       u"pValue"},
      {"set capacity: negative", [&] { return YListSetCapacity(&list, -1); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"value is less than zero", u"value"},
      {"set capacity: below count", [&] { return YListSetCapacity(&list, 2); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"value is less than YList count", u"value"},
      {"ensure capacity: negative", [&] { return YListEnsureCapacity(&list, -1); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"value is less than zero", u"value"},
      {"ensure room: negative", [&] { return YListEnsureRoom(&list, -1); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"count is less than zero", u"count"},
      {"ensure room: overflow", [&] { return YListEnsureRoom(&list, Y_INT32_MAX - 2); }, Y_E_OVERFLOW, nullptr,
       nullptr},
      {"set count: negative", [&] { return YListSetCount(&list, -1); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"value is less than zero", u"value"},
      {"set count: pList", [&] { return YListSetCount(nullptr, 1); }, Y_E_ARGUMENT_NULL, u"pList is NULL", u"pList"},
  });
  Y_ASSERT_OK(YListGetCapacity(&list, &value));
  EXPECT_EQ(4, value);
  Y_ASSERT_OK(YListGetCount(&list, &value));
  EXPECT_EQ(3, value);
  EXPECT_EQ((std::vector<YInt32>{1, 2, 3}), Ints(list));
  Y_ASSERT_OK(YListDispose(&list));

  YList fixed;
  Y_ASSERT_OK(YListInitEx(&fixed, 4, nullptr, 0, 10, -1, 0));
  // The maximum also binds an explicit request: 11 is refused where at most 10 is allowed.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YListSetCapacity(&fixed, 11));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"value is greater than YList max capacity", u"value");
  Y_ASSERT_OK(YListDispose(&fixed));
}

TEST_F(ListTest, SetCapacityZeroFreesTheItems) {
  YList list;
  Y_ASSERT_OK(YListInitCapacity(&list, sizeof(YInt32), nullptr, 8));
  ASSERT_NE(nullptr, list.items);
  // The list is empty, so a capacity of 0 is not below the count and the block can be given up
  // altogether.
  Y_ASSERT_OK(YListSetCapacity(&list, 0));
  EXPECT_EQ(nullptr, list.items);
  EXPECT_EQ(0, list.capacity);
  // The list stays usable and the growth rule starts over from 0, giving 4 and not the former 8.
  Y_ASSERT_OK(AddInt(&list, 5));
  EXPECT_EQ(4, list.capacity);
  Y_ASSERT_OK(YListDispose(&list));
}

// Run once with the default alignment and once with 64, as a list must be left intact by a failed
// growth in either case.
TEST_F(ListTest, FailedGrowthLeavesTheListUnchanged) {
  for (YSizeType alignment : {YSizeType{0}, YSizeType{64}}) {
    SCOPED_TRACE(alignment);
    YList list;
    Y_ASSERT_OK(YListInitEx(&list, sizeof(YInt32), nullptr, 0, Y_INT32_MAX, -1, alignment));
    for (YInt32 i = 0; i < 4; ++i) Y_ASSERT_OK(AddInt(&list, i));
    // Four elements fill the capacity of 4, so the next add must allocate. The address is kept to
    // show that the old block is still in use after the failure.
    void* pItems = list.items;
    {
      ytest::FailAllocation fail(1);
      EXPECT_EQ(Y_E_OUT_OF_MEMORY, AddInt(&list, 4));
    }
    ExpectLastError(Y_E_OUT_OF_MEMORY, nullptr, nullptr);
    EXPECT_EQ(4, list.count);
    EXPECT_EQ(4, list.capacity);
    EXPECT_EQ(pItems, list.items);
    EXPECT_EQ(Range(0, 4), Ints(list));
    int values[3] = {7, 8, 9};
    {
      ytest::FailAllocation fail(1);
      // Seven elements would need a larger block. The failure has to come before the tail from
      // index 1 on is moved, or the four values would no longer be in order.
      EXPECT_EQ(Y_E_OUT_OF_MEMORY, YListInsertRange(&list, 1, nullptr, values, sizeof values, 3));
    }
    ExpectLastError(Y_E_OUT_OF_MEMORY, nullptr, nullptr);
    EXPECT_EQ(Range(0, 4), Ints(list));
    EXPECT_EQ(4, list.capacity);
    Y_ASSERT_OK(YListDispose(&list));
  }
}

TEST_F(ListTest, AlignedListKeepsItsAlignmentAcrossGrowth) {
  for (YSizeType alignment : {YSizeType{16}, YSizeType{64}, YSizeType{256}}) {
    SCOPED_TRACE(alignment);
    YList list;
    // Elements of 12 bytes do not divide evenly into these alignments, so it is the start of the
    // block that is aligned and not each element.
    Y_ASSERT_OK(YListInitEx(&list, 12, nullptr, 0, Y_INT32_MAX, -1, alignment));
    for (YInt32 i = 0; i < 100; ++i) {
      // Three different numbers derived from i, so a block copied short or at the wrong offset
      // shows up in the loop below.
      YInt32 value[3] = {i, -i, 2 * i};
      Y_ASSERT_OK(YListAdd(&list, nullptr, value, sizeof value));
      // Checked after each add because the block moves several times: the capacity goes through 4,
      // 8, 16, 32, 64 and 128 on the way to 100 elements.
      ASSERT_EQ(0u, reinterpret_cast<std::uintptr_t>(list.items) % alignment) << "after add " << i;
    }
    const auto* p = static_cast<const YInt32*>(list.items);
    for (YInt32 i = 0; i < 100; ++i) {
      ASSERT_EQ(i, p[3 * i]);
      ASSERT_EQ(-i, p[3 * i + 1]);
      ASSERT_EQ(2 * i, p[3 * i + 2]);
    }
    // Shrinks the capacity from 128 to exactly the count. This resize must keep the alignment and
    // the last element as well.
    Y_ASSERT_OK(YListSetCapacity(&list, 100));
    EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(list.items) % alignment);
    EXPECT_EQ(99, static_cast<const YInt32*>(list.items)[3 * 99]);
    Y_ASSERT_OK(YListDispose(&list));  // frees through the aligned block's origin
  }
}

TEST_F(ListTest, SetCountRemovesOrAddsAtTheEnd) {
  YList ints;
  InitIntList(&ints, {1, 2, 3, 4, 5});
  Y_ASSERT_OK(YListSetCount(&ints, 2));
  EXPECT_EQ((std::vector<YInt32>{1, 2}), Ints(ints));
  // Adds 18 slots to an untyped list. The test looks at the count and the capacity but not at the
  // contents of the new slots.
  Y_ASSERT_OK(YListSetCount(&ints, 20));
  EXPECT_EQ(20, ints.count);
  EXPECT_GE(ints.capacity, 20);
  Y_ASSERT_OK(YListDispose(&ints));

  Texts texts(4);
  YList list;
  InitTextList(&list, texts);
  // Shortening a typed list disposes the elements cut off, so texts 1 to 3 are back to the one
  // reference the test holds.
  Y_ASSERT_OK(YListSetCount(&list, 1));
  EXPECT_EQ((std::vector<YInt32>{2, 1, 1, 1}), texts.Refs());
  // New elements of a typed list are zeroed, which for the text type means NULL pointers that can
  // later be disposed without harm.
  Y_ASSERT_OK(YListSetCount(&list, 6));
  EXPECT_EQ((std::vector<TestText*>{texts[0], nullptr, nullptr, nullptr, nullptr, nullptr}), TextItems(list));
  // Setting the count it already has must neither dispose nor add anything.
  Y_ASSERT_OK(YListSetCount(&list, 6));
  Y_ASSERT_OK(YListDispose(&list));
  EXPECT_EQ((std::vector<YInt32>{1, 1, 1, 1}), texts.Refs());
  ExpectNoLastError();
}

// ---- Slot addresses ---------------------------------------------------------------------

TEST_F(ListTest, PointerAccess) {
  YList list;
  InitIntList(&list, {10, 20, 30});
  void* p = nullptr;
  Y_ASSERT_OK(YListGetPtr(&list, 2, sizeof(YInt32), nullptr, &p));
  EXPECT_EQ(static_cast<YInt32*>(list.items) + 2, p);
  Y_ASSERT_OK(YListGetBegin(&list, sizeof(YInt32), nullptr, &p));
  EXPECT_EQ(list.items, p);
  Y_ASSERT_OK(YListGetEnd(&list, sizeof(YInt32), nullptr, &p));
  // The end lies after the last element, not after the last slot: the count is 3 while the
  // capacity is 4.
  EXPECT_EQ(static_cast<YInt32*>(list.items) + 3, p);
  // An index equal to the count is refused here, because the address is meant to hold an element;
  // the extended form below can relax that to allow the end.
  ExpectErrors({
      {"pList", [&] { return YListGetPtr(nullptr, 0, 4, nullptr, &p); }, Y_E_ARGUMENT_NULL, u"pList is NULL",
       u"pList"},
      {"negative index", [&] { return YListGetPtr(&list, -1, 4, nullptr, &p); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"index is less than zero", u"index"},
      {"index at count", [&] { return YListGetPtr(&list, 3, 4, nullptr, &p); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"index is greater than or equal to YList count", u"index"},
      {"no size, no type", [&] { return YListGetPtr(&list, 0, 0, nullptr, &p); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"elementSize is zero", u"elementSize"},
      {"other type", [&] { return YListGetPtr(&list, 0, 4, int_, &p); }, Y_E_INVALID_ARGUMENT,
       u"hValueType is not equal to YList element type", u"hValueType"},
      {"other size", [&] { return YListGetBegin(&list, 8, nullptr, &p); }, Y_E_INVALID_ARGUMENT,
       u"elementSize is not equal to YList element size", u"elementSize"},
      {"ppValue", [&] { return YListGetEnd(&list, 4, nullptr, nullptr); }, Y_E_ARGUMENT_NULL, u"ppValue is NULL",
       u"ppValue"},
      // Without the element test the address may be the end but not beyond it.
      {"unchecked past the end", [&] { return YListGetPtrEx(&list, 4, 4, nullptr, Y_FALSE, &p); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"index is greater than YList count", u"index"},
      {"unchecked negative", [&] { return YListGetPtrEx(&list, -1, 4, nullptr, Y_FALSE, &p); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"index is less than zero", u"index"},
  });
  Y_ASSERT_OK(YListDispose(&list));

  // A typed list matches by type alone, by size alone, or by both.
  Texts texts(2);
  InitTextList(&list, texts);
  Y_ASSERT_OK(YListGetPtr(&list, 1, 0, text_, &p));
  EXPECT_EQ(texts[1], Load(p));
  Y_ASSERT_OK(YListGetPtr(&list, 1, kTextSize, nullptr, &p));
  Y_ASSERT_OK(YListGetPtr(&list, 1, kTextSize, text_, &p));
  Y_ASSERT_OK(YListDispose(&list));

  // An empty list answers begin and end without the type and size tests.
  Y_ASSERT_OK(YListInit(&list, 4, nullptr));
  // Set to something other than NULL, so the checks below show that the call really wrote NULL.
  p = &list;
  // Both the size of 8 and the type are wrong for this list of 4-byte untyped elements, yet the
  // call succeeds since there is no element to misread.
  Y_ASSERT_OK(YListGetBegin(&list, 8, int_, &p));
  EXPECT_EQ(nullptr, p);
  Y_ASSERT_OK(YListGetEnd(&list, 8, int_, &p));
  EXPECT_EQ(nullptr, p);
  Y_ASSERT_OK(YListDispose(&list));
}

// ---- Element access and insertion ----------------------------------------------------------

TEST_F(ListTest, GetAndSet) {
  YList ints;
  InitIntList(&ints, {10, 20, 30});
  YInt32 value = 0;
  Y_ASSERT_OK(YListGet(&ints, 1, nullptr, &value, sizeof value));
  EXPECT_EQ(20, value);
  value = 25;
  // On an untyped list, set simply overwrites the bytes of the slot.
  Y_ASSERT_OK(YListSet(&ints, 1, nullptr, &value, sizeof value));
  EXPECT_EQ((std::vector<YInt32>{10, 25, 30}), Ints(ints));
  ExpectErrors({
      {"get: pList", [&] { return YListGet(nullptr, 0, nullptr, &value, 4); }, Y_E_ARGUMENT_NULL, u"pList is NULL",
       u"pList"},
      {"get: negative index", [&] { return YListGet(&ints, -1, nullptr, &value, 4); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"index is less than zero", u"index"},
      {"get: index at count", [&] { return YListGet(&ints, 3, nullptr, &value, 4); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"index is greater than or equal to YList count", u"index"},
      {"get: type", [&] { return YListGet(&ints, 0, int_, &value, 4); }, Y_E_INVALID_ARGUMENT,
       u"hValueType is not equal to YList element type", u"hValueType"},
      {"get: pValue", [&] { return YListGet(&ints, 0, nullptr, nullptr, 4); }, Y_E_ARGUMENT_NULL, u"pValue is NULL",
       u"pValue"},
      {"get: size", [&] { return YListGet(&ints, 0, nullptr, &value, 2); }, Y_E_INVALID_ARGUMENT,
       u"valueSize is not equal to YList element size", u"valueSize"},
      {"set: index at count", [&] { return YListSet(&ints, 3, nullptr, &value, 4); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"index is greater than or equal to YList count", u"index"},
      {"set: size", [&] { return YListSet(&ints, 0, nullptr, &value, 8); }, Y_E_INVALID_ARGUMENT,
       u"valueSize is not equal to YList element size", u"valueSize"},
  });
  // None of the refused calls, the sets included, may have touched the elements.
  EXPECT_EQ((std::vector<YInt32>{10, 25, 30}), Ints(ints));
  Y_ASSERT_OK(YListDispose(&ints));

  // Typed: Get hands out a counted copy; Set replaces, releasing the old value.
  Texts texts(3);
  YList list;
  InitTextList(&list, texts);
  TestText* pCopy = nullptr;
  // The copy adds a reference: one for the test, one for the list and one for pCopy make 3. The
  // caller has to release it, as the next lines do.
  Y_ASSERT_OK(YListGet(&list, 2, text_, &pCopy, kTextSize));
  EXPECT_EQ(texts[2], pCopy);
  EXPECT_EQ(3, texts[2]->refs);
  ReleaseText(pCopy);
  // The old value of slot 0 loses the list's reference and falls to 1. The new one is now in the
  // list twice, which gives it 3.
  Y_ASSERT_OK(YListSet(&list, 0, text_, &texts.data()[2], kTextSize));
  EXPECT_EQ((std::vector<TestText*>{texts[2], texts[1], texts[2]}), TextItems(list));
  EXPECT_EQ((std::vector<YInt32>{1, 2, 3}), texts.Refs());
  // With a typed list the type must be passed to get and set; a matching size alone is not enough,
  // unlike for YListGetPtr.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YListSet(&list, 0, nullptr, &texts.data()[2], kTextSize));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"hValueType is not equal to YList element type", u"hValueType");
  Y_ASSERT_OK(YListDispose(&list));
  EXPECT_EQ((std::vector<YInt32>{1, 1, 1}), texts.Refs());
}

TEST_F(ListTest, InsertAtEveryPlace) {
  YList list;
  InitIntList(&list, {1, 2, 3});
  YInt32 value = 9;
  // Inserting at 0 gives {9, 1, 2, 3}, and at 2 gives {9, 1, 9, 2, 3}. The last insert uses the
  // count of 5 as its index.
  Y_ASSERT_OK(YListInsert(&list, 0, nullptr, &value, sizeof value));
  Y_ASSERT_OK(YListInsert(&list, 2, nullptr, &value, sizeof value));
  Y_ASSERT_OK(YListInsert(&list, 5, nullptr, &value, sizeof value));  // at count: appends
  EXPECT_EQ((std::vector<YInt32>{9, 1, 9, 2, 3, 9}), Ints(list));
  // The list has 6 elements by now, so 7 is the first index that is refused; 6 would append.
  ExpectErrors({
      {"pList", [&] { return YListInsert(nullptr, 0, nullptr, &value, 4); }, Y_E_ARGUMENT_NULL, u"pList is NULL",
       u"pList"},
      {"negative index", [&] { return YListInsert(&list, -1, nullptr, &value, 4); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"index is less than zero", u"index"},
      {"index past count", [&] { return YListInsert(&list, 7, nullptr, &value, 4); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"index is greater than YList count", u"index"},
      {"type", [&] { return YListInsert(&list, 0, int_, &value, 4); }, Y_E_INVALID_ARGUMENT,
       u"hValueType is not equal to YList element type", u"hValueType"},
      {"pValue", [&] { return YListInsert(&list, 0, nullptr, nullptr, 4); }, Y_E_ARGUMENT_NULL, u"pValue is NULL",
       u"pValue"},
      {"size", [&] { return YListAdd(&list, nullptr, &value, 3); }, Y_E_INVALID_ARGUMENT,
       u"valueSize is not equal to YList element size", u"valueSize"},
      {"add: pList", [&] { return YListAdd(nullptr, nullptr, &value, 4); }, Y_E_ARGUMENT_NULL, u"pList is NULL",
       u"pList"},
  });
  EXPECT_EQ((std::vector<YInt32>{9, 1, 9, 2, 3, 9}), Ints(list));
  Y_ASSERT_OK(YListDispose(&list));
}

TEST_F(ListTest, TypedInsertWhoseCopyFailsMovesTheTailBack) {
  Texts texts(4);
  YList list;
  InitTextList(&list, texts);
  // Four texts fill a capacity of 4, so the insert below first has to grow the list, and that
  // growth must be undone too.
  YInt32 capacity = list.capacity;
  // The insert's single copy is the one that fails, after the list has made room for it.
  gCopyCountdown = 1;
  EXPECT_EQ(kCopyFailed, YListInsert(&list, 1, text_, &texts.data()[0], kTextSize));
  ExpectLastError(kCopyFailed, nullptr, nullptr);
  EXPECT_EQ((std::vector<TestText*>{texts[0], texts[1], texts[2], texts[3]}), TextItems(list));
  EXPECT_EQ(capacity, list.capacity);  // the growth for the new element is undone
  // No element gained or lost a reference: moving the tail there and back shifts the pointers
  // without copying values through the type.
  EXPECT_EQ((std::vector<YInt32>{2, 2, 2, 2}), texts.Refs());
  // The same call succeeds now that the countdown has tripped, which shows that the list was left
  // in working order.
  Y_ASSERT_OK(YListInsert(&list, 1, text_, &texts.data()[0], kTextSize));
  EXPECT_EQ((std::vector<TestText*>{texts[0], texts[0], texts[1], texts[2], texts[3]}), TextItems(list));
  Y_ASSERT_OK(YListDispose(&list));
  EXPECT_EQ((std::vector<YInt32>{1, 1, 1, 1}), texts.Refs());
}

TEST_F(ListTest, InsertRange) {
  YList list;
  InitIntList(&list, {1, 2});
  YInt32 values[3] = {7, 8, 9};
  // Inserting at 1 moves the 2 behind the three new values: {1, 7, 8, 9, 2}. The next call then
  // appends the first two of them.
  Y_ASSERT_OK(YListInsertRange(&list, 1, nullptr, values, sizeof values, 3));
  Y_ASSERT_OK(YListAddRange(&list, nullptr, values, 2 * sizeof(YInt32), 2));
  // A length of 0 is accepted with a NULL pointer and a size of 0, and changes nothing.
  Y_ASSERT_OK(YListInsertRange(&list, 0, nullptr, nullptr, 0, 0));
  EXPECT_EQ((std::vector<YInt32>{1, 7, 8, 9, 2, 7, 8}), Ints(list));
  // Some cases break two arguments at once to fix the order of the tests: a negative index comes
  // first, then a negative length, then an index past the count, then the type, then the NULL
  // pointer. Index 99 with length -1, for example, reports the length.
  ExpectErrors({
      {"pList", [&] { return YListInsertRange(nullptr, 0, nullptr, values, 12, 3); }, Y_E_ARGUMENT_NULL,
       u"pList is NULL", u"pList"},
      {"negative index", [&] { return YListInsertRange(&list, -1, nullptr, values, 12, -1); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"index is less than zero", u"index"},
      {"negative length", [&] { return YListInsertRange(&list, 99, nullptr, values, 12, -1); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"valuesLength is less than zero", u"valuesLength"},
      {"index past count", [&] { return YListInsertRange(&list, 8, int_, values, 12, 3); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"index is greater than YList count", u"index"},
      {"type", [&] { return YListInsertRange(&list, 0, int_, nullptr, 12, 3); }, Y_E_INVALID_ARGUMENT,
       u"hValueType is not equal to YList element type", u"hValueType"},
      {"pValues", [&] { return YListInsertRange(&list, 0, nullptr, nullptr, 12, 3); }, Y_E_ARGUMENT_NULL,
       u"pValues is NULL", u"pValues"},
      {"size", [&] { return YListAddRange(&list, nullptr, values, 12, 2); }, Y_E_INVALID_ARGUMENT,
       u"valuesSize is not equal to YList element size times valuesLength", nullptr},
      {"add: pList", [&] { return YListAddRange(nullptr, nullptr, values, 12, 3); }, Y_E_ARGUMENT_NULL,
       u"pList is NULL", u"pList"},
  });
  EXPECT_EQ((std::vector<YInt32>{1, 7, 8, 9, 2, 7, 8}), Ints(list));
  Y_ASSERT_OK(YListDispose(&list));

  // elementSize × valuesLength beyond the largest size.
  YList wide;
  // An empty list needs no block, so such an enormous element size can be set up without
  // allocating.
  Y_ASSERT_OK(YListInit(&wide, Y_SIZE_TYPE_MAX / 2, nullptr));
  // The product of the element size and 3 is worked out, and refused, before it could be compared
  // with the given size of 12.
  EXPECT_EQ(Y_E_OVERFLOW, YListInsertRange(&wide, 0, nullptr, values, 12, 3));
  ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  Y_ASSERT_OK(YListDispose(&wide));
}

TEST_F(ListTest, TypedInsertRangeWhoseCopyFailsLeavesTheListAsBefore) {
  // Contents 100 and 101, apart from the 0 to 4 of the values to be inserted.
  Texts held(2, 100);
  Texts values(5);
  YList list;
  InitTextList(&list, held);
  // The two elements have a capacity of 4, and five more need a growth to 8, so the roll-back has
  // to restore the capacity as well as the elements.
  const YInt32 capacity = list.capacity;
  std::vector<TestText*> itemsBefore = TextItems(list);
  gCopyCountdown = 4;  // values 0 to 2 are copied, value 3 fails
  EXPECT_EQ(kCopyFailed, YListInsertRange(&list, 1, text_, values.data(), values.bytes(), values.size()));
  ExpectLastError(kCopyFailed, nullptr, nullptr);
  EXPECT_EQ(2, list.count);
  EXPECT_EQ(capacity, list.capacity);  // the growth for the range is undone
  EXPECT_EQ(itemsBefore, TextItems(list));
  EXPECT_EQ((std::vector<YInt32>{1, 1, 1, 1, 1}), values.Refs());  // copies 0 to 2 disposed
  EXPECT_EQ((std::vector<YInt32>{2, 2}), held.Refs());

  // A failing dispose ends the roll-back with its own code; the tail still moves back.
  gCopyCountdown = 4;
  // The order matters for the result: the copies are undone from the last to the first, so after
  // the failure at copy 1 both it and copy 0 still hold their references.
  gDisposeCountdown = 2;  // the dispose of copy 2 succeeds, that of copy 1 fails
  EXPECT_EQ(kDisposeFailed, YListInsertRange(&list, 1, text_, values.data(), values.bytes(), values.size()));
  ExpectLastError(kDisposeFailed, nullptr, nullptr);
  // The two copies left over are no longer in the list, whose own elements are back in place.
  // Disposing the list would not release them.
  EXPECT_EQ(itemsBefore, TextItems(list));
  EXPECT_EQ((std::vector<YInt32>{2, 2, 1, 1, 1}), values.Refs());
  ReleaseText(values[0]);  // the copies the roll-back could not dispose
  ReleaseText(values[1]);

  // After two failed attempts the same insert goes through, giving seven elements with the old
  // second one at the end.
  Y_ASSERT_OK(YListInsertRange(&list, 1, text_, values.data(), values.bytes(), values.size()));
  EXPECT_EQ((std::vector<TestText*>{held[0], values[0], values[1], values[2], values[3], values[4], held[1]}),
            TextItems(list));
  Y_ASSERT_OK(YListDispose(&list));
  EXPECT_EQ((std::vector<YInt32>{1, 1, 1, 1, 1}), values.Refs());
  EXPECT_EQ((std::vector<YInt32>{1, 1}), held.Refs());
}

TEST_F(ListTest, InsertListAndValuesFromTheListItself) {
  YList a;
  YList b;
  InitIntList(&a, {1, 2, 3});
  InitIntList(&b, {7, 8});
  // The elements of b are copied, so b is unchanged and still has its own 7 and 8.
  Y_ASSERT_OK(YListInsertList(&a, 1, &b));
  EXPECT_EQ((std::vector<YInt32>{1, 7, 8, 2, 3}), Ints(a));
  // Source and destination are one list, whose count changes during the call. The result must hold
  // the two original elements twice, not run on into the new ones.
  Y_ASSERT_OK(YListAddList(&b, &b));  // a list into itself
  EXPECT_EQ((std::vector<YInt32>{7, 8, 7, 8}), Ints(b));
  // Values taken from the list's own slots, across a growth.
  ASSERT_EQ(4, b.capacity);
  // The source is {8, 7, 8}, starting at the list's own slot 1. Seven elements do not fit in 4
  // slots, so the block is replaced while it is being read from, and the tail moves too; the
  // values must still arrive as they were before the call.
  Y_ASSERT_OK(YListInsertRange(&b, 0, nullptr, static_cast<YInt32*>(b.items) + 1, 3 * sizeof(YInt32), 3));
  EXPECT_EQ((std::vector<YInt32>{8, 7, 8, 7, 8, 7, 8}), Ints(b));
  // Copies the list's first value to its end. Seven elements in a capacity of 8 leave room, so
  // this one needs no growth.
  Y_ASSERT_OK(YListAdd(&b, nullptr, static_cast<YInt32*>(b.items), sizeof(YInt32)));
  EXPECT_EQ((std::vector<YInt32>{8, 7, 8, 7, 8, 7, 8, 8}), Ints(b));

  YList texts;
  Y_ASSERT_OK(YListInit(&texts, 0, text_));
  YList wide;
  Y_ASSERT_OK(YListInit(&wide, 8, nullptr));
  // Both texts and wide are empty, so the type and the size of the source list are tested even
  // when there is nothing to copy. These refusals name hValueType and valueSize, as the calls for
  // single values do.
  ExpectErrors({
      {"pList", [&] { return YListInsertList(nullptr, 0, &b); }, Y_E_ARGUMENT_NULL, u"pList is NULL", u"pList"},
      {"pSrcList", [&] { return YListInsertList(&a, 0, nullptr); }, Y_E_ARGUMENT_NULL, u"pSrcList is NULL",
       u"pSrcList"},
      {"types differ", [&] { return YListAddList(&a, &texts); }, Y_E_INVALID_ARGUMENT,
       u"Source YList element type is not equal to YList element type", u"hValueType"},
      {"sizes differ", [&] { return YListAddList(&a, &wide); }, Y_E_INVALID_ARGUMENT,
       u"Source YList element size is not equal to YList element size", u"valueSize"},
      {"index past count", [&] { return YListInsertList(&a, 6, &b); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"index is greater than YList count", u"index"},
  });
  EXPECT_EQ((std::vector<YInt32>{1, 7, 8, 2, 3}), Ints(a));
  Y_ASSERT_OK(YListDispose(&wide));
  Y_ASSERT_OK(YListDispose(&texts));
  Y_ASSERT_OK(YListDispose(&a));
  Y_ASSERT_OK(YListDispose(&b));

  // A typed list into itself holds one reference per element.
  Texts held(3);
  YList list;
  InitTextList(&list, held);
  // The result is element 0, then the three old elements, then the old tail. Each record is now in
  // the list twice and held once by the test, hence counts of 3.
  Y_ASSERT_OK(YListInsertList(&list, 1, &list));
  EXPECT_EQ((std::vector<TestText*>{held[0], held[0], held[1], held[2], held[1], held[2]}), TextItems(list));
  EXPECT_EQ((std::vector<YInt32>{3, 3, 3}), held.Refs());
  Y_ASSERT_OK(YListDispose(&list));
  EXPECT_EQ((std::vector<YInt32>{1, 1, 1}), held.Refs());
}

// ---- Removal -------------------------------------------------------------------------------

TEST_F(ListTest, RemoveReleasesReferencesAndClearKeepsCapacity) {
  Texts texts(6);
  YList list;
  InitTextList(&list, texts);
  // Takes out texts[1], leaving texts 0, 2, 3, 4 and 5, so the range removed next from index 1 is
  // texts[2] and texts[3].
  Y_ASSERT_OK(YListRemoveAt(&list, 1));
  EXPECT_EQ((std::vector<YInt32>{2, 1, 2, 2, 2, 2}), texts.Refs());
  Y_ASSERT_OK(YListRemoveRange(&list, 1, 2));
  EXPECT_EQ((std::vector<YInt32>{2, 1, 1, 1, 2, 2}), texts.Refs());
  EXPECT_EQ((std::vector<TestText*>{texts[0], texts[4], texts[5]}), TextItems(list));
  YInt32 index = 0;
  TestText* pProbe = NewText(5);  // equal in content to texts[5]
  // Finds the element through the type's equality and returns where it was. What is released is
  // the list's reference to texts[5]; the probe stays the test's own.
  Y_ASSERT_OK(YListRemove(&list, text_, &pProbe, kTextSize, &index));
  EXPECT_EQ(2, index);
  // Not finding the value counts as success; the index of -1 is what tells the caller.
  Y_ASSERT_OK(YListRemove(&list, text_, &pProbe, kTextSize, &index));
  EXPECT_EQ(-1, index);
  // The index may be left out by passing NULL.
  Y_ASSERT_OK(YListRemove(&list, text_, &texts.data()[4], kTextSize, nullptr));
  ReleaseText(pProbe);
  EXPECT_EQ((std::vector<TestText*>{texts[0]}), TextItems(list));
  YInt32 capacity = list.capacity;
  // Clearing releases the elements but keeps the block, so refilling the list up to the old
  // capacity needs no allocation. YListSetCapacity with 0 would free it.
  Y_ASSERT_OK(YListClear(&list));
  EXPECT_EQ(0, list.count);
  EXPECT_EQ(capacity, list.capacity);
  EXPECT_NE(nullptr, list.items);
  EXPECT_EQ((std::vector<YInt32>{1, 1, 1, 1, 1, 1}), texts.Refs());
  Y_ASSERT_OK(YListDispose(&list));
  ExpectNoLastError();
}

TEST_F(ListTest, RemoveRefusesBadArguments) {
  YList list;
  InitIntList(&list, {1, 2, 3});
  YInt32 value = 2;
  // In the overflow case 1 + Y_INT32_MAX does not fit in 32 bits and gets its own code. In the
  // case after it 2 + 2 is 4, which fits but is more than the 3 elements.
  ExpectErrors({
      {"at: pList", [&] { return YListRemoveAt(nullptr, 0); }, Y_E_ARGUMENT_NULL, u"pList is NULL", u"pList"},
      {"at: negative", [&] { return YListRemoveAt(&list, -1); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"index is less than zero", u"index"},
      {"at: count", [&] { return YListRemoveAt(&list, 3); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"index is greater than or equal to YList count", u"index"},
      {"range: negative index", [&] { return YListRemoveRange(&list, -1, 1); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"index is less than zero", u"index"},
      {"range: negative count", [&] { return YListRemoveRange(&list, 0, -1); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"count is less than zero", u"count"},
      {"range: overflow", [&] { return YListRemoveRange(&list, 1, Y_INT32_MAX); }, Y_E_OVERFLOW, nullptr, nullptr},
      {"range: past count", [&] { return YListRemoveRange(&list, 2, 2); }, Y_E_INVALID_ARGUMENT,
       u"index plus count is greater than YList count", nullptr},
      {"value: pList", [&] { return YListRemove(nullptr, nullptr, &value, 4, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pList is NULL", u"pList"},
      {"value: type", [&] { return YListRemove(&list, int_, &value, 4, nullptr); }, Y_E_INVALID_ARGUMENT,
       u"hValueType is not equal to YList element type", u"hValueType"},
      {"clear: pList", [&] { return YListClear(nullptr); }, Y_E_ARGUMENT_NULL, u"pList is NULL", u"pList"},
  });
  EXPECT_EQ((std::vector<YInt32>{1, 2, 3}), Ints(list));
  // An empty range may start at the count itself.
  Y_ASSERT_OK(YListRemoveRange(&list, 3, 0));
  Y_ASSERT_OK(YListRemove(&list, nullptr, &value, 4, nullptr));
  EXPECT_EQ((std::vector<YInt32>{1, 3}), Ints(list));
  Y_ASSERT_OK(YListDispose(&list));
}

TEST_F(ListTest, RemoveWhoseDisposeFails) {
  Texts texts(5);
  YList list;
  InitTextList(&list, texts);
  gDisposeCountdown = 3;  // elements 1 and 2 are disposed, element 3 fails
  EXPECT_EQ(kDisposeFailed, YListRemoveRange(&list, 1, 3));
  ExpectLastError(kDisposeFailed, nullptr, nullptr);
  // The range is not closed after a failure: the count stays at 5, the disposed slots are left as
  // NULL, and elements 3 and 4 have not moved.
  EXPECT_EQ((std::vector<TestText*>{texts[0], nullptr, nullptr, texts[3], texts[4]}), TextItems(list));
  EXPECT_EQ((std::vector<YInt32>{2, 1, 1, 2, 2}), texts.Refs());
  // Fails the very first dispose, so removing the last element leaves both the element and the
  // count as they were.
  gDisposeCountdown = 1;
  EXPECT_EQ(kDisposeFailed, YListRemoveAt(&list, 4));
  ExpectLastError(kDisposeFailed, nullptr, nullptr);
  EXPECT_EQ(5, list.count);
  EXPECT_EQ(texts[4], TextItems(list)[4]);
  // Disposing accepts the two NULL slots and releases the three elements that remain.
  Y_ASSERT_OK(YListDispose(&list));
  EXPECT_EQ((std::vector<YInt32>{1, 1, 1, 1, 1}), texts.Refs());
}

// ---- Searches --------------------------------------------------------------------------------

TEST_F(ListTest, ForwardSearch) {
  YList list;
  // Each value occurs twice, so the start index decides which one is found: 6 stands at 1 and at
  // 4.
  InitIntList(&list, {5, 6, 7, 5, 6, 7});
  YInt32 value = 6;
  // A number no search here returns, so a result that was not written would be noticed.
  YInt32 result = 99;
  Y_ASSERT_OK(YListIndexOf(&list, nullptr, &value, 4, &result));
  EXPECT_EQ(1, result);
  Y_ASSERT_OK(YListIndexOfFrom(&list, nullptr, &value, 4, 2, &result));
  EXPECT_EQ(4, result);
  // Two elements from index 2 are 7 and 5; the 6 at index 4 is just outside.
  Y_ASSERT_OK(YListIndexOfEx(&list, nullptr, &value, 4, 2, 2, &result));
  EXPECT_EQ(-1, result);
  // A start equal to the count is allowed and leaves nothing to search; 7, one further, is refused
  // below.
  Y_ASSERT_OK(YListIndexOfFrom(&list, nullptr, &value, 4, 6, &result));
  EXPECT_EQ(-1, result);
  YBoolean contains = Y_FALSE;
  Y_ASSERT_OK(YListContains(&list, nullptr, &value, 4, &contains));
  EXPECT_EQ(Y_TRUE, contains);
  value = 4;
  Y_ASSERT_OK(YListContains(&list, nullptr, &value, 4, &contains));
  EXPECT_EQ(Y_FALSE, contains);
  // Several cases are wrong in more than one way and so fix the order of the tests: list, value,
  // result, type, size, start, count. IndexOfFrom is the exception, since it looks at its start
  // index before the value and the result.
  ExpectErrors({
      {"pList", [&] { return YListIndexOfEx(nullptr, nullptr, &value, 4, 0, 1, &result); }, Y_E_ARGUMENT_NULL,
       u"pList is NULL", u"pList"},
      {"pValue", [&] { return YListIndexOfEx(&list, int_, nullptr, 4, -1, 1, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pValue is NULL", u"pValue"},
      {"pResult", [&] { return YListIndexOfEx(&list, int_, &value, 4, -1, 1, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pResult is NULL", u"pResult"},
      {"type", [&] { return YListIndexOfEx(&list, int_, &value, 2, -1, 1, &result); }, Y_E_INVALID_ARGUMENT,
       u"hValueType is not equal to YList element type", u"hValueType"},
      {"size", [&] { return YListIndexOfEx(&list, nullptr, &value, 2, -1, 1, &result); }, Y_E_INVALID_ARGUMENT,
       u"valueSize is not equal to YList element size", u"valueSize"},
      {"negative start", [&] { return YListIndexOfEx(&list, nullptr, &value, 4, -1, -1, &result); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex is less than zero", u"startIndex"},
      {"negative count", [&] { return YListIndexOfEx(&list, nullptr, &value, 4, 0, -1, &result); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count"},
      {"overflow", [&] { return YListIndexOfEx(&list, nullptr, &value, 4, 2, Y_INT32_MAX, &result); }, Y_E_OVERFLOW,
       nullptr, nullptr},
      {"past count", [&] { return YListIndexOfEx(&list, nullptr, &value, 4, 2, 5, &result); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex plus count is greater than YList count", u"startIndex"},
      {"from: negative", [&] { return YListIndexOfFrom(&list, int_, nullptr, 4, -1, nullptr); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex is less than zero", u"startIndex"},
      {"from: past count", [&] { return YListIndexOfFrom(&list, nullptr, &value, 4, 7, &result); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex is greater than YList count", u"startIndex"},
      {"index of: pList", [&] { return YListIndexOf(nullptr, nullptr, &value, 4, &result); }, Y_E_ARGUMENT_NULL,
       u"pList is NULL", u"pList"},
      // Contains tests its result before the list.
      {"contains: pResult", [&] { return YListContains(nullptr, nullptr, &value, 4, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pResult is NULL", u"pResult"},
      {"contains: pList", [&] { return YListContains(nullptr, nullptr, &value, 4, &contains); }, Y_E_ARGUMENT_NULL,
       u"pList is NULL", u"pList"},
  });
  Y_ASSERT_OK(YListDispose(&list));
}

TEST_F(ListTest, BackwardSearch) {
  YList list;
  // Each element equals its index, so the expected results can be read straight off the values.
  InitIntList(&list, Range(0, 10));
  struct Case {
    YInt32 value;
    YInt32 expected;  // LastIndexOfEx from 5, two elements: only 5 and 4 are looked at
  };
  // The values 3 and 6 lie just outside the two elements looked at, one on each side, and must not
  // be found.
  for (const Case& c : std::vector<Case>{{3, -1}, {4, 4}, {5, 5}, {6, -1}}) {
    SCOPED_TRACE(c.value);
    YInt32 result = 99;
    Y_ASSERT_OK(YListLastIndexOfEx(&list, nullptr, &c.value, 4, 5, 2, &result));
    EXPECT_EQ(c.expected, result);
  }
  YInt32 value = 0;
  YInt32 result = 99;
  Y_ASSERT_OK(YListLastIndexOfFrom(&list, nullptr, &value, 4, 3, &result));
  EXPECT_EQ(0, result);
  // A start of -1 stands for nothing left to search and gives -1, not an error, so a caller may
  // pass the index before a match at 0.
  Y_ASSERT_OK(YListLastIndexOfFrom(&list, nullptr, &value, 4, -1, &result));
  EXPECT_EQ(-1, result);
  value = 9;
  Y_ASSERT_OK(YListLastIndexOf(&list, nullptr, &value, 4, &result));
  EXPECT_EQ(9, result);
  // Going back 4 elements from 2 would end at 2 - 4 + 1 = -1, which is below the first element and
  // is refused; a count of 3 would just fit.
  ExpectErrors({
      {"pList", [&] { return YListLastIndexOfEx(nullptr, nullptr, &value, 4, 0, 1, &result); }, Y_E_ARGUMENT_NULL,
       u"pList is NULL", u"pList"},
      {"pValue", [&] { return YListLastIndexOfEx(&list, int_, nullptr, 4, 0, 1, &result); }, Y_E_ARGUMENT_NULL,
       u"pValue is NULL", u"pValue"},
      {"pResult", [&] { return YListLastIndexOfEx(&list, int_, &value, 4, 0, 1, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pResult is NULL", u"pResult"},
      {"type", [&] { return YListLastIndexOfEx(&list, int_, &value, 4, 0, 1, &result); }, Y_E_INVALID_ARGUMENT,
       u"hValueType is not equal to YList element type", u"hValueType"},
      {"size", [&] { return YListLastIndexOfEx(&list, nullptr, &value, 8, 0, 1, &result); }, Y_E_INVALID_ARGUMENT,
       u"valueSize is not equal to YList element size", u"valueSize"},
      {"start at count", [&] { return YListLastIndexOfEx(&list, nullptr, &value, 4, 10, 1, &result); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex is greater than or equal to YList count", u"startIndex"},
      {"below the start", [&] { return YListLastIndexOfEx(&list, nullptr, &value, 4, 2, 4, &result); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex minus count plus one is less than zero", nullptr},
      {"from: below minus one", [&] { return YListLastIndexOfFrom(&list, nullptr, &value, 4, -2, &result); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex is less than minus one", u"startIndex"},
      {"from: at count", [&] { return YListLastIndexOfFrom(&list, nullptr, &value, 4, 10, &result); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex is greater than or equal to YList count", u"startIndex"},
      {"last index of: pList", [&] { return YListLastIndexOf(nullptr, nullptr, &value, 4, &result); },
       Y_E_ARGUMENT_NULL, u"pList is NULL", u"pList"},
  });
  Y_ASSERT_OK(YListDispose(&list));

  YList empty;
  Y_ASSERT_OK(YListInit(&empty, 4, nullptr));
  result = 99;
  Y_ASSERT_OK(YListLastIndexOf(&empty, nullptr, &value, 4, &result));
  EXPECT_EQ(-1, result);
  result = 99;
  // For an empty list the lower bound is -1 and not 0: -1 - 1 + 1 is -1 and passes, while the
  // count of 2 below gives -2 and is refused.
  Y_ASSERT_OK(YListLastIndexOfEx(&empty, nullptr, &value, 4, -1, 1, &result));
  EXPECT_EQ(-1, result);
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YListLastIndexOfEx(&empty, nullptr, &value, 4, -1, 2, &result));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex minus count plus one is less than minus one", nullptr);
  Y_ASSERT_OK(YListDispose(&empty));
}

TEST_F(ListTest, TypedSearchesCompareThroughTheType) {
  Texts texts(8);
  YList list;
  InitTextList(&list, texts);
  TestText* pProbe = NewText(5);  // another record, equal in content to texts[5]
  YInt32 result = 99;
  gEqualsCalls = 0;
  Y_ASSERT_OK(YListLastIndexOfEx(&list, text_, &pProbe, kTextSize, 5, 2, &result));
  EXPECT_EQ(5, result);
  // The search goes backwards from 5 and stops at the first match, so it compares once.
  EXPECT_EQ(1, gEqualsCalls);
  // The content is changed in place to match texts[3], which lies outside the two elements
  // searched next.
  pProbe->content = 3;
  gEqualsCalls = 0;
  Y_ASSERT_OK(YListLastIndexOfEx(&list, text_, &pProbe, kTextSize, 5, 2, &result));
  EXPECT_EQ(-1, result);
  EXPECT_EQ(2, gEqualsCalls);  // elements 5 and 4 only
  gEqualsCalls = 0;
  Y_ASSERT_OK(YListIndexOf(&list, text_, &pProbe, kTextSize, &result));
  EXPECT_EQ(3, result);
  // Elements 0 to 3 are compared and the search ends at the match; the other four are not looked
  // at.
  EXPECT_EQ(4, gEqualsCalls);
  // Element 0 is compared without a match, and the comparison with element 1 fails. The search
  // must pass that code on and not treat it as unequal.
  gEqualsCountdown = 2;
  result = 77;
  EXPECT_EQ(kEqualsFailed, YListIndexOf(&list, text_, &pProbe, kTextSize, &result));
  ExpectLastError(kEqualsFailed, nullptr, nullptr);
  EXPECT_EQ(77, result);  // not written on failure
  ReleaseText(pProbe);
  Y_ASSERT_OK(YListDispose(&list));

  // A type without its own equality compares the stored bytes.
  YList wide;
  Y_ASSERT_OK(YListInit(&wide, 0, int8_));
  // The two values differ in their upper four bytes alone; the lower 32 bits of both are zero.
  // Comparing just 4 bytes would wrongly find the second value at index 0.
  for (YInt64 v : {YInt64{1} << 40, YInt64{2} << 40}) Y_ASSERT_OK(YListAdd(&wide, int8_, &v, 8));
  YInt64 v = YInt64{2} << 40;
  Y_ASSERT_OK(YListIndexOf(&wide, int8_, &v, 8, &result));
  EXPECT_EQ(1, result);
  Y_ASSERT_OK(YListDispose(&wide));
}

// ---- Copies out -------------------------------------------------------------------------------

TEST_F(ListTest, CopyTo) {
  YList list;
  InitIntList(&list, {1, 2, 3, 4});
  YInt32 out[4] = {};
  EXPECT_EQ(2, YListCopyToEx(&list, 1, 2, nullptr, nullptr, 0, 0));  // size query
  EXPECT_EQ(4, YListCopyTo(&list, nullptr, nullptr, 0, 0));
  // The buffer may be larger than needed: the result is the number of elements copied, 2, not the
  // 4 slots offered.
  EXPECT_EQ(2, YListCopyToEx(&list, 1, 2, nullptr, out, sizeof out, 4));
  EXPECT_EQ(2, out[0]);
  EXPECT_EQ(3, out[1]);
  EXPECT_EQ(4, YListCopyTo(&list, nullptr, out, sizeof out, 4));
  EXPECT_EQ((std::vector<YInt32>{1, 2, 3, 4}), std::vector<YInt32>(out, out + 4));
  EXPECT_EQ(0, YListCopyToEx(&list, 1, 0, int_, nullptr, 0, 0));  // nothing to copy: no type test
  // The size must match the length given, 4 * 4 = 16, so 12 is refused. With a length of 3 the 12
  // bytes do match, but three slots are too few for four elements. A size query with elements to
  // copy still tests the type.
  ExpectErrors({
      {"pList", [&] { return YListCopyToEx(nullptr, 0, 1, nullptr, out, 16, 4); }, Y_E_ARGUMENT_NULL,
       u"pList is NULL", u"pList"},
      {"negative index", [&] { return YListCopyToEx(&list, -1, 1, nullptr, out, 16, 4); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"index is less than zero", u"index"},
      {"negative count", [&] { return YListCopyToEx(&list, 0, -1, nullptr, out, 16, 4); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"count is less than zero", u"count"},
      {"overflow", [&] { return YListCopyToEx(&list, 1, Y_INT32_MAX, nullptr, out, 16, 4); }, Y_E_OVERFLOW, nullptr,
       nullptr},
      {"past count", [&] { return YListCopyToEx(&list, 3, 2, nullptr, out, 16, 4); }, Y_E_INVALID_ARGUMENT,
       u"index plus count is greater than YList count", nullptr},
      {"pValues", [&] { return YListCopyToEx(&list, 0, 1, nullptr, nullptr, 16, -1); }, Y_E_ARGUMENT_NULL,
       u"pValues is NULL", u"pValues"},
      {"negative length", [&] { return YListCopyToEx(&list, 0, 1, int_, out, 16, -1); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"valuesLength is less than zero", u"valuesLength"},
      {"type", [&] { return YListCopyToEx(&list, 0, 1, int_, nullptr, 0, 0); }, Y_E_INVALID_ARGUMENT,
       u"hValueType is not equal to YList element type", u"hValueType"},
      {"size", [&] { return YListCopyTo(&list, nullptr, out, 12, 4); }, Y_E_INVALID_ARGUMENT,
       u"valuesSize is not equal to YList element size times valuesLength", nullptr},
      {"insufficient", [&] { return YListCopyTo(&list, nullptr, out, 12, 3); }, Y_E_INVALID_ARGUMENT,
       u"valuesLength is insufficient", u"valuesLength"},
      {"copy to: pList", [&] { return YListCopyTo(nullptr, nullptr, out, 16, 4); }, Y_E_ARGUMENT_NULL,
       u"pList is NULL", u"pList"},
  });
  Y_ASSERT_OK(YListDispose(&list));

  YList wide;
  Y_ASSERT_OK(YListInit(&wide, Y_SIZE_TYPE_MAX / 2, nullptr));
  wide.count = 1;  // pretend: the overflow test comes before any element is read
  EXPECT_EQ(Y_E_OVERFLOW, YListCopyToEx(&wide, 0, 1, nullptr, out, 16, 3));
  ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  // There are no items behind the pretended count, so it is reset before dispose would walk over
  // them.
  wide.count = 0;
  Y_ASSERT_OK(YListDispose(&wide));
}

TEST_F(ListTest, TypedCopyToHandsOutReferencesAndRollsBack) {
  Texts texts(4);
  YList list;
  InitTextList(&list, texts);
  TestText* out[4] = {};
  // Copies three elements, adding a reference to each. The caller now owns those references and
  // must dispose them, as is done two lines below.
  EXPECT_EQ(3, YListCopyToEx(&list, 1, 3, text_, out, sizeof out, 4));
  EXPECT_EQ((std::vector<YInt32>{2, 3, 3, 3}), texts.Refs());
  Y_EXPECT_OK(YTypeDisposeValues(text_, out, 3 * kTextSize, 3));
  // Two copies succeed and the third fails. The roll-back disposes the first two, which leaves the
  // output array as empty as it was.
  gCopyCountdown = 3;
  EXPECT_EQ(kCopyFailed, YListCopyTo(&list, text_, out, sizeof out, 4));
  ExpectLastError(kCopyFailed, nullptr, nullptr);
  EXPECT_EQ((std::vector<TestText*>{nullptr, nullptr, nullptr, nullptr}), std::vector<TestText*>(out, out + 4));
  EXPECT_EQ((std::vector<YInt32>{2, 2, 2, 2}), texts.Refs());
  // A failing dispose ends the roll-back with its own code.
  gCopyCountdown = 3;
  // The first dispose of the roll-back fails, so both copies made so far stay in the output array
  // with their references.
  gDisposeCountdown = 1;
  EXPECT_EQ(kDisposeFailed, YListCopyTo(&list, text_, out, sizeof out, 4));
  ExpectLastError(kDisposeFailed, nullptr, nullptr);
  EXPECT_EQ((std::vector<TestText*>{texts[0], texts[1], nullptr, nullptr}), std::vector<TestText*>(out, out + 4));
  // The caller can still clean up after such a failure, because the copies not undone are where it
  // can reach them.
  Y_EXPECT_OK(YTypeDisposeValues(text_, out, 2 * kTextSize, 2));
  Y_ASSERT_OK(YListDispose(&list));
  EXPECT_EQ((std::vector<YInt32>{1, 1, 1, 1}), texts.Refs());
}

TEST_F(ListTest, ToArray) {
  YList list;
  Y_ASSERT_OK(YListInit(&list, 4, nullptr));
  void* pValues = &list;
  YInt32 length = 99;
  // An empty list gives a NULL array and a length of 0. Both variables start with other values, so
  // it is clear that they were written.
  Y_ASSERT_OK(YListToArray(&list, 4, nullptr, &pValues, &length));
  EXPECT_EQ(nullptr, pValues);
  EXPECT_EQ(0, length);
  for (YInt32 v : {1, 2, 3, 4}) Y_ASSERT_OK(AddInt(&list, v));
  // The array is a new block owned by the caller, who frees it with YMemoryFree; the list keeps
  // its elements.
  Y_ASSERT_OK(YListToArrayEx(&list, 1, 2, 4, nullptr, &pValues, &length));
  ASSERT_EQ(2, length);
  EXPECT_EQ(2, static_cast<YInt32*>(pValues)[0]);
  EXPECT_EQ(3, static_cast<YInt32*>(pValues)[1]);
  YMemoryFree(pValues);
  // The cases for the element size and the type also pass an index of -1, yet report the size or
  // the type, so those are tested before the range.
  ExpectErrors({
      {"pList", [&] { return YListToArray(nullptr, 4, nullptr, &pValues, &length); }, Y_E_ARGUMENT_NULL,
       u"pList is NULL", u"pList"},
      {"no size, no type", [&] { return YListToArrayEx(&list, -1, 1, 0, nullptr, &pValues, &length); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"elementSize is zero", u"elementSize"},
      {"type", [&] { return YListToArrayEx(&list, -1, 1, 4, int_, &pValues, &length); }, Y_E_INVALID_ARGUMENT,
       u"hValueType is not equal to YList element type", u"hValueType"},
      {"size", [&] { return YListToArrayEx(&list, -1, 1, 8, nullptr, &pValues, &length); }, Y_E_INVALID_ARGUMENT,
       u"elementSize is not equal to YList element size", u"elementSize"},
      {"negative index", [&] { return YListToArrayEx(&list, -1, 1, 4, nullptr, &pValues, &length); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"index is less than zero", u"index"},
      {"negative count", [&] { return YListToArrayEx(&list, 0, -1, 4, nullptr, &pValues, &length); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count"},
      {"overflow", [&] { return YListToArrayEx(&list, 1, Y_INT32_MAX, 4, nullptr, &pValues, &length); },
       Y_E_OVERFLOW, nullptr, nullptr},
      {"past count", [&] { return YListToArrayEx(&list, 1, 4, 4, nullptr, &pValues, &length); },
       Y_E_INVALID_ARGUMENT, u"index plus count is greater than YList count", nullptr},
      {"ppValues", [&] { return YListToArray(&list, 4, nullptr, nullptr, &length); }, Y_E_ARGUMENT_NULL,
       u"ppValues is NULL", u"ppValues"},
      {"pValuesLength", [&] { return YListToArray(&list, 4, nullptr, &pValues, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pValuesLength is NULL", u"pValuesLength"},
  });
  // Set to known values again, because the failing call below must leave both outputs unwritten.
  pValues = &list;
  length = 99;
  {
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YListToArray(&list, 4, nullptr, &pValues, &length));
  }
  ExpectLastError(Y_E_OUT_OF_MEMORY, nullptr, nullptr);
  EXPECT_EQ(&list, pValues);
  EXPECT_EQ(99, length);
  Y_ASSERT_OK(YListDispose(&list));

  // Typed: counted copies, taken by type or by size; a failing copy undoes them.
  Texts texts(3);
  InitTextList(&list, texts);
  // Each copied element adds a reference, giving 3. The elements must be disposed before the block
  // is freed, as freeing it releases no references.
  Y_ASSERT_OK(YListToArray(&list, 0, text_, &pValues, &length));
  ASSERT_EQ(3, length);
  EXPECT_EQ((std::vector<YInt32>{3, 3, 3}), texts.Refs());
  Y_EXPECT_OK(YTypeDisposeValues(text_, pValues, 3 * kTextSize, 3));
  YMemoryFree(pValues);
  pValues = &list;
  gCopyCountdown = 3;
  // The type is left out here and the size is enough, but the copies still go through the list's
  // own type, which is why the armed failure is reached.
  EXPECT_EQ(kCopyFailed, YListToArray(&list, kTextSize, nullptr, &pValues, &length));
  ExpectLastError(kCopyFailed, nullptr, nullptr);
  EXPECT_EQ(&list, pValues);
  EXPECT_EQ((std::vector<YInt32>{2, 2, 2}), texts.Refs());
  Y_ASSERT_OK(YListDispose(&list));
}

TEST_F(ListTest, DetachArrayThenReuse) {
  Texts texts(3);
  YList list;
  InitTextList(&list, texts);
  void* pValues = nullptr;
  YInt32 length = 0;
  // The refusals come before the hand-over, so the list still has its three elements and its block
  // afterwards.
  ExpectErrors({
      {"pList", [&] { return YListDetachArray(nullptr, 0, text_, &pValues, &length); }, Y_E_ARGUMENT_NULL,
       u"pList is NULL", u"pList"},
      {"type", [&] { return YListDetachArray(&list, 0, int_, &pValues, &length); }, Y_E_INVALID_ARGUMENT,
       u"hValueType is not equal to YList element type", u"hValueType"},
      {"size", [&] { return YListDetachArray(&list, 4, text_, &pValues, &length); }, Y_E_INVALID_ARGUMENT,
       u"elementSize is not equal to YList element size", u"elementSize"},
      {"no size, no type", [&] { return YListDetachArray(&list, 0, nullptr, nullptr, &length); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"elementSize is zero", u"elementSize"},
      {"ppValues", [&] { return YListDetachArray(&list, 0, text_, nullptr, &length); }, Y_E_ARGUMENT_NULL,
       u"ppValues is NULL", u"ppValues"},
      {"pValuesLength", [&] { return YListDetachArray(&list, 0, text_, &pValues, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pValuesLength is NULL", u"pValuesLength"},
  });
  void* pItems = list.items;
  // The list gives its own block away instead of copying it: the address is the same and the
  // counts do not change. The list is left empty but keeps its type, so it can be used further.
  Y_ASSERT_OK(YListDetachArray(&list, kTextSize, nullptr, &pValues, &length));
  EXPECT_EQ(pItems, pValues);
  EXPECT_EQ(3, length);
  EXPECT_EQ(0, list.count);
  EXPECT_EQ(0, list.capacity);
  EXPECT_EQ(nullptr, list.items);
  EXPECT_EQ(text_, list.elementType);
  // The caller owns the elements and the block.
  Y_EXPECT_OK(YTypeDisposeValues(text_, pValues, 3 * kTextSize, 3));
  YMemoryFree(pValues);
  EXPECT_EQ((std::vector<YInt32>{1, 1, 1}), texts.Refs());
  Y_ASSERT_OK(YListAdd(&list, text_, &texts.data()[1], kTextSize));
  EXPECT_EQ((std::vector<TestText*>{texts[1]}), TextItems(list));
  // With its block gone, the list grows from 0 again as a new one would.
  EXPECT_EQ(4, list.capacity);
  Y_ASSERT_OK(YListDispose(&list));

  YList aligned;
  Y_ASSERT_OK(YListInitEx(&aligned, 4, nullptr, 2, 10, -1, 64));
  Y_ASSERT_OK(AddInt(&aligned, 5));
  Y_ASSERT_OK(YListDetachArray(&aligned, 4, nullptr, &pValues, &length));
  EXPECT_EQ(1, length);
  EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(pValues) % 64);
  // The block of a list with an alignment has to go back through YMemoryFreeAligned, where a list
  // without one uses YMemoryFree.
  YMemoryFreeAligned(pValues);
  Y_ASSERT_OK(YListDispose(&aligned));
}

// ---- The forms that take a type function ----------------------------------------------------

TEST_F(ListTest, ByTypeOfFormsReleaseTheType) {
  Texts texts(3);
  YList list;
  Y_ASSERT_OK(YListInitByTypeOf(&list, 0, TextTypeOf));
  EXPECT_EQ(text_, list.elementType);
  EXPECT_EQ(2, RefCount(text_));  // the list's reference only
  Y_ASSERT_OK(YListAddRangeByTypeOf(&list, TextTypeOf, texts.data(), texts.bytes(), texts.size()));
  // The state that each case below must restore, since the loop compares the list with it after
  // each call. Cases that change the list therefore undo their change themselves.
  const std::vector<TestText*> items = TextItems(list);
  TestText* const* v = texts.data();
  void* p = nullptr;
  YInt32 index = 0;
  YBoolean found = Y_FALSE;
  TestText* out[3] = {};
  // The expected result is Y_OK for most forms, a number of elements for the copying ones, and a
  // refusal for the last two cases.
  struct Case {
    const char* name;
    std::function<YResult()> call;
    YResult expected;
  };
  const std::vector<Case> cases = {
      {"GetPtr", [&] { return YListGetPtrByTypeOf(&list, 1, 0, TextTypeOf, &p); }, Y_OK},
      {"GetBegin", [&] { return YListGetBeginByTypeOf(&list, 0, TextTypeOf, &p); }, Y_OK},
      {"GetEnd", [&] { return YListGetEndByTypeOf(&list, 0, TextTypeOf, &p); }, Y_OK},
      {"Get", [&] {
         YResult r = YListGetByTypeOf(&list, 1, TextTypeOf, &out[0], kTextSize);
         ReleaseText(out[0]);
         return r;
       }, Y_OK},
      {"Set", [&] { return YListSetByTypeOf(&list, 1, TextTypeOf, &v[1], kTextSize); }, Y_OK},
      {"Insert", [&] {
         // The inserted element is taken out again at once, which also releases the reference the
         // list took for it.
         YResult r = YListInsertByTypeOf(&list, 0, TextTypeOf, &v[2], kTextSize);
         Y_EXPECT_OK(YListRemoveAt(&list, 0));
         return r;
       }, Y_OK},
      {"Add", [&] {
         YResult r = YListAddByTypeOf(&list, TextTypeOf, &v[2], kTextSize);
         Y_EXPECT_OK(YListRemoveAt(&list, 3));
         return r;
       }, Y_OK},
      {"InsertRange", [&] {
         YResult r = YListInsertRangeByTypeOf(&list, 1, TextTypeOf, v, 2 * kTextSize, 2);
         Y_EXPECT_OK(YListRemoveRange(&list, 1, 2));
         return r;
       }, Y_OK},
      {"AddRange", [&] {
         YResult r = YListAddRangeByTypeOf(&list, TextTypeOf, v, 2 * kTextSize, 2);
         Y_EXPECT_OK(YListRemoveRange(&list, 3, 2));
         return r;
       }, Y_OK},
      {"Remove", [&] {
         // The added copy of text 0 sits at index 3, so the removal must pick the first match, at
         // 0. That leaves 1, 2, 0. Inserting text 0 in front and removing index 3 brings back 0,
         // 1, 2.
         Y_EXPECT_OK(YListAdd(&list, text_, &v[0], kTextSize));
         YResult r = YListRemoveByTypeOf(&list, TextTypeOf, &v[0], kTextSize, &index);
         EXPECT_EQ(0, index);
         Y_EXPECT_OK(YListInsert(&list, 0, text_, &v[0], kTextSize));
         Y_EXPECT_OK(YListRemoveAt(&list, 3));
         return r;
       }, Y_OK},
      {"IndexOfEx", [&] { return YListIndexOfExByTypeOf(&list, TextTypeOf, &v[2], kTextSize, 0, 3, &index); }, Y_OK},
      {"IndexOfFrom", [&] { return YListIndexOfFromByTypeOf(&list, TextTypeOf, &v[2], kTextSize, 1, &index); }, Y_OK},
      {"IndexOf", [&] { return YListIndexOfByTypeOf(&list, TextTypeOf, &v[2], kTextSize, &index); }, Y_OK},
      {"LastIndexOfEx",
       [&] { return YListLastIndexOfExByTypeOf(&list, TextTypeOf, &v[0], kTextSize, 2, 3, &index); }, Y_OK},
      {"LastIndexOfFrom",
       [&] { return YListLastIndexOfFromByTypeOf(&list, TextTypeOf, &v[0], kTextSize, 2, &index); }, Y_OK},
      {"LastIndexOf", [&] { return YListLastIndexOfByTypeOf(&list, TextTypeOf, &v[0], kTextSize, &index); }, Y_OK},
      {"Contains", [&] { return YListContainsByTypeOf(&list, TextTypeOf, &v[0], kTextSize, &found); }, Y_OK},
      {"CopyToEx", [&] {
         YResult r = YListCopyToExByTypeOf(&list, 1, 2, TextTypeOf, out, sizeof out, 3);
         // The two copies handed out are released here, or the counts checked after the case would
         // be too high.
         Y_EXPECT_OK(YTypeDisposeValues(text_, out, 2 * kTextSize, 2));
         return r;
       }, 2},
      {"CopyTo", [&] {
         YResult r = YListCopyToByTypeOf(&list, TextTypeOf, out, sizeof out, 3);
         Y_EXPECT_OK(YTypeDisposeValues(text_, out, sizeof out, 3));
         return r;
       }, 3},
      {"ToArrayEx", [&] {
         YInt32 length = 0;
         YResult r = YListToArrayExByTypeOf(&list, 0, 2, 0, TextTypeOf, &p, &length);
         Y_EXPECT_OK(YTypeDisposeValues(text_, p, 2 * kTextSize, 2));
         YMemoryFree(p);
         return r;
       }, Y_OK},
      {"ToArray", [&] {
         YInt32 length = 0;
         YResult r = YListToArrayByTypeOf(&list, 0, TextTypeOf, &p, &length);
         Y_EXPECT_OK(YTypeDisposeValues(text_, p, 3 * kTextSize, 3));
         YMemoryFree(p);
         return r;
       }, Y_OK},
      {"DetachArray", [&] {
         YInt32 length = 0;
         YResult r = YListDetachArrayByTypeOf(&list, 0, TextTypeOf, &p, &length);
         // The detached array refills the list, which takes references of its own. Disposing the
         // array then brings the counts back to 2.
         Y_EXPECT_OK(YListAddRange(&list, text_, p, 3 * kTextSize, 3));
         Y_EXPECT_OK(YTypeDisposeValues(text_, p, 3 * kTextSize, 3));
         YMemoryFree(p);
         return r;
       }, Y_OK},
      {"a type function of another type", [&] { return YListIndexOfByTypeOf(&list, IntTypeOf, &v[0], 4, &index); },
       Y_E_INVALID_ARGUMENT},
      {"a failing type function", [&] { return YListAddByTypeOf(&list, FailingTypeOf, &v[0], kTextSize); },
       Y_E_NOT_SUPPORTED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ycore::ErrorClearLast();
    EXPECT_EQ(c.expected, c.call());
    // One reference is the fixture's and one the list's. The one that the type function added must
    // be gone after each call, whether it succeeded or was refused.
    EXPECT_EQ(2, RefCount(text_));
    // Matters for the case with IntTypeOf: the type turned down as a mismatch must be released
    // too.
    EXPECT_EQ(1, RefCount(int_));
    EXPECT_EQ(items, TextItems(list));
    EXPECT_EQ((std::vector<YInt32>{2, 2, 2}), texts.Refs());
  }
  Y_ASSERT_OK(YListDispose(&list));

  // The init forms, and no type function at all.
  Y_ASSERT_OK(YListInitExByTypeOf(&list, 0, IntTypeOf, 3, 5, 2, 16));
  // The size of 0 was replaced by the size of the type that the function returned.
  EXPECT_EQ(4u, list.elementSize);
  EXPECT_EQ(2, RefCount(int_));
  Y_ASSERT_OK(YListDispose(&list));
  // No type function means a list without a type, so here the element size has to be given.
  Y_ASSERT_OK(YListInitCapacityByTypeOf(&list, 4, nullptr, 3));
  EXPECT_EQ(nullptr, list.elementType);
  EXPECT_EQ(3, list.capacity);
  YInt32 value = 4;
  Y_ASSERT_OK(YListAddByTypeOf(&list, nullptr, &value, 4));
  Y_ASSERT_OK(YListIndexOfByTypeOf(&list, nullptr, &value, 4, &index));
  EXPECT_EQ(0, index);
  Y_ASSERT_OK(YListDispose(&list));
  EXPECT_EQ(1, RefCount(int_));
  // With neither a size nor a type function there is nothing to take the element size from, as in
  // the form that takes a type directly.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YListInitByTypeOf(&list, 0, nullptr));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"elementSize is zero", u"elementSize");
}

// Set by the test below and read by BrokenTypeOf, which as a type function has no other way to get
// at it.
HYType gBrokenType = nullptr;

// Hands out a type without taking a reference, so that its release fails.
YResult BrokenTypeOf(HYType* phType) {
  *phType = gBrokenType;
  return Y_OK;
}

TEST_F(ListTest, ByTypeOfFailingReleaseReplacesSuccess) {
  gBrokenType = TestTypeRef<&kBrokenRecord>();
  ASSERT_NE(nullptr, gBrokenType);
  // Saved before the count is forced to 0, the value at which YObjectUnref refuses to release.
  const YInt32 held = gBrokenType->header.refCount;
  gBrokenType->header.refCount = 0;
  YList list;
  Y_ASSERT_OK(YListInit(&list, 4, nullptr));
  void* p = nullptr;
  // An empty list answers begin without the type test: the call succeeds and its release fails.
  EXPECT_EQ(Y_E_INVALID_OPERATION, YListGetBeginByTypeOf(&list, 4, BrokenTypeOf, &p));
  ExpectLastError(Y_E_INVALID_OPERATION, u"YObject ref count is less than or equal to zero", nullptr);
  // A failure of the call itself is kept.
  YInt32 value = 1;
  // The list has no type, so the add is refused as a mismatch. The release then fails as well, but
  // the caller gets the first failure, which says more about what went wrong.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YListAddByTypeOf(&list, BrokenTypeOf, &value, 4));
  Y_ASSERT_OK(YListDispose(&list));
  // The count must be put back before the release below, which would otherwise be refused like the
  // ones provoked above.
  gBrokenType->header.refCount = held;
  EXPECT_EQ(1, YObjectUnref(ycore::TypeAsObject(gBrokenType)));
  gBrokenType = nullptr;
}

}  // namespace
