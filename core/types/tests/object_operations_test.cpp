// Tests of the public object operations: equality, order, hash, text, owner,
// type and cloning through the slots of small test types, and the handlers
// of the Disposing, OwnerChanged and PropertyChanged events.
#include "core/types.h"
#include "core/text.h"
#include "core/types/types_private.h"
#include "core/types/tests/property_types.h"
#include "core/types/tests/test_types.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// A value object: equality, order, hash, text and cloning by its number; its
// owner is whatever the test stores.
struct ValueObject {
  // The header must stay the first field, because AsValue turns an object handle directly into a
  // pointer to the whole instance.
  YObject_ header;
  YInt32 value;
  // CreateValue never sets this field, so ValueDispose relies on a new instance starting with NULL
  // here. Tests fill it through YObjectSetVariable, which takes the reference that ValueDispose
  // gives back.
  HYObject owner;  // counted
};

// The cast is unchecked: the handle must be non-null and belong to an instance laid out as
// ValueObject, which covers the value type and the type derived from it.
ValueObject* AsValue(HYObject hObject) { return reinterpret_cast<ValueObject*>(hObject); }

// Counts runs of ValueDispose since SetUp, so a test can tell that a clone it has no handle to was
// really destroyed.
YInt32 gDisposed = 0;
YResult gCloneResult = Y_OK;  // a failure makes the Clone slot fail after making the clone

// Counts first, so the run is recorded even if releasing the owner fails. The result of that
// release becomes the result of the dispose.
YResult ValueDispose(HYObject hObject) {
  ++gDisposed;
  if (AsValue(hObject)->owner != nullptr) return YObjectUnref(AsValue(hObject)->owner);
  return Y_OK;
}

// Both handles are dereferenced without a check, so the null cases of the equality test pass only
// when YObjectEquals settles them before it calls this slot.
YResult ValueEquals(HYObject hObject, HYObject hOther, YBoolean* pResult) {
  *pResult = AsValue(hObject)->value == AsValue(hOther)->value ? Y_TRUE : Y_FALSE;
  return 1;  // a positive slot result is success
}

// Like ValueEquals, this needs two non-null value objects. The result comes from comparisons
// rather than from a - b, which would overflow for operands far apart, such as the smallest YInt32
// and 1.
YResult ValueCompareTo(HYObject hObject, HYObject hOther, YInt32* pResult) {
  YInt32 a = AsValue(hObject)->value;
  YInt32 b = AsValue(hOther)->value;
  *pResult = a < b ? -1 : (a > b ? 1 : 0);
  return Y_OK;
}

// Equal numbers give equal hashes, in agreement with ValueEquals. The factor makes the hash differ
// from the stored number, so 3 gives 93 and a test can tell the two apart.
YResult ValueGetHashCode(HYObject hObject, YInt32* pValue) {
  *pValue = AsValue(hObject)->value * 31;
  return Y_OK;
}

// "V<value>", then "/" and the format when one is given.
YResult ValueToString(HYObject hObject, HYString hFormat, HYString* phValue) {
  std::u16string text = u"V";
  // std::to_string yields only digits and perhaps a minus sign, so widening each char by itself
  // gives the correct UTF-16 text.
  for (char c : std::to_string(AsValue(hObject)->value)) text.push_back(static_cast<char16_t>(c));
  if (hFormat != nullptr) {
    const YWChar* szFormat = nullptr;
    YInt32 length = 0;
    YResult result = YStringGetBufferW(hFormat, &length, &szFormat);
    // Leaves before phValue is written, so a failure hands out no string.
    if (Y_FAILED(result)) return result;
    text += u"/";
    // Appends by the reported length instead of looking for a terminator. For 42 and the format
    // "x8" the text is now "V42/x8".
    text.append(szFormat, static_cast<size_t>(length));
  }
  return YStringCreateW(text.c_str(), static_cast<YInt32>(text.size()), phValue);
}

// YObjectRefOut adds a reference for the caller, who has to release it; the field keeps its own.
YResult ValueGetOwner(HYObject hObject, HYObject* phValue) { return YObjectRefOut(AsValue(hObject)->owner, phValue); }

// Declared ahead to break a circle: CreateValue needs ValueType, its record needs ValueClone, and
// ValueClone calls CreateValue.
YResult CreateValue(YInt32 value, HYObject* phObject);

// Only the number is carried over. The clone starts without an owner, whatever the source has.
YResult ValueClone(HYObject hObject, HYObject* phClonedObject) {
  YResult result = CreateValue(AsValue(hObject)->value, phClonedObject);
  if (Y_FAILED(result)) return result;
  // At this point phClonedObject already holds a live clone. Reporting a failure now leaves the
  // cleanup to YObjectClone, which is what the clone test checks.
  if (Y_FAILED(gCloneResult)) return Y_REPORT(gCloneResult, u"clone failed late", nullptr);
  return Y_OK;
}

constexpr YObjectTypeRecord MakeValueRecord() {
  // The size covers the two fields behind the header; passing a smaller one would leave no room
  // for them in the instance.
  YObjectTypeRecord record = ytest::ObjectRecord(u"OpsTestValue", sizeof(ValueObject));
  record.dispose = ValueDispose;
  // The plain type leaves this flag alone, and YObjectClone is expected to refuse its objects.
  record.isCloneable = Y_TRUE;
  record.slots.Equals = ValueEquals;
  record.slots.CompareTo = ValueCompareTo;
  record.slots.GetHashCode = ValueGetHashCode;
  record.slots.ToString = ValueToString;
  record.slots.GetOwner = ValueGetOwner;
  record.slots.Clone = ValueClone;
  return record;
}
// The record needs static storage because its address is the template argument of ValueType, which
// ties one type to one record.
constexpr YObjectTypeRecord kValueRecord = MakeValueRecord();
using ValueType = ytest::TestType<&kValueRecord>;

// A type derived from the value type: of a different type for YObjectCompare.
constexpr YObjectTypeRecord MakeDerivedValueRecord() {
  // The derived type adds no fields, so its instance size equals that of its base and AsValue
  // still fits.
  YObjectTypeRecord record = ytest::ObjectRecord(u"OpsTestDerivedValue", sizeof(ValueObject));
  record.common.baseTypeOf = ValueType::TypeOf;
  // Has to match the instance size given in the base type's own record.
  record.common.baseInstanceSize = sizeof(ValueObject);
  return record;
}
constexpr YObjectTypeRecord kDerivedValueRecord = MakeDerivedValueRecord();
using DerivedValueType = ytest::TestType<&kDerivedValueRecord>;

// Sets no slots of its own, so its objects show the default behaviour: equality by identity, a
// hash of the address, the type name as text and no owner.
constexpr YObjectTypeRecord kPlainRecord = ytest::ObjectRecord(u"OpsTestPlain");
using PlainType = ytest::TestType<&kPlainRecord>;

// The number is stored only after a successful creation, since otherwise there may be no object
// behind phObject. The caller owns the one reference of the new object.
YResult CreateValue(YInt32 value, HYObject* phObject) {
  YResult result = YObjectCreate(ValueType::TypeOf, phObject);
  if (Y_SUCCEEDED(result)) AsValue(*phObject)->value = value;
  return result;
}

// A failed creation is recorded as a test failure but does not end the test. The caller must
// release the returned handle.
HYObject NewValue(YInt32 value) {
  HYObject hObject = nullptr;
  Y_EXPECT_OK(CreateValue(value, &hObject));
  return hObject;
}

HYObject NewOf(YTypeOfProc pTypeOf) {
  HYObject hObject = nullptr;
  Y_EXPECT_OK(YObjectCreate(pTypeOf, &hObject));
  return hObject;
}

// Turns a failure into a visible text, so a comparison in a test fails with something readable.
// The string is copied before its reference is released.
std::string TextOf(HYObject hObject, const YWChar* szFormat) {
  HYString hText = nullptr;
  if (Y_FAILED(YObjectToStringW(hObject, szFormat, &hText))) return "<error>";
  std::string text = ytest::Narrow(ytest::ShownTextW(hText));
  YStringUnref(hText);
  return text;
}

class ObjectOperationsTest : public ::testing::Test {
 protected:
  // The counters and the last error outlive a single test, so they are reset here; a leftover
  // error would break the ExpectNoLastError checks.
  void SetUp() override {
    gDisposed = 0;
    gCloneResult = Y_OK;
    ycore::ErrorClearLast();
  }
};

TEST_F(ObjectOperationsTest, EqualsHandlesNullWithoutASlotAndDispatchesOtherwise) {
  HYObject hOne = NewValue(1);
  HYObject hOtherOne = NewValue(1);
  HYObject hTwo = NewValue(2);
  HYObject hPlain = NewOf(PlainType::TypeOf);
  HYObject hOtherPlain = NewOf(PlainType::TypeOf);
  struct Case {
    HYObject a;
    HYObject b;
    YBoolean expected;
  } cases[] = {
      {nullptr, nullptr, Y_TRUE},  {nullptr, hOne, Y_FALSE},        {hOne, nullptr, Y_FALSE},
      {hOne, hOtherOne, Y_TRUE},   {hOne, hTwo, Y_FALSE},           {hPlain, hPlain, Y_TRUE},
      {hPlain, hOtherPlain, Y_FALSE},
  };
  for (const Case& c : cases) {
    // Starts at a value that no case expects, so a call that succeeds without writing its result
    // is noticed.
    YBoolean result = 7;
    Y_EXPECT_OK(YObjectEquals(c.a, c.b, &result));
    EXPECT_EQ(c.expected, result);
  }
  ExpectNoLastError();
  // Comes after the check for no last error, because this call sets one.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectEquals(hOne, hTwo, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  for (HYObject h : {hOne, hOtherOne, hTwo, hPlain, hOtherPlain}) YObjectUnref(h);
}

TEST_F(ObjectOperationsTest, CompareOrdersOneTypeOnly) {
  HYObject hOne = NewValue(1);
  HYObject hTwo = NewValue(2);
  HYObject hDerived = NewOf(DerivedValueType::TypeOf);
  HYObject hPlain = NewOf(PlainType::TypeOf);
  // Starts outside -1, 0 and 1, so a result left unwritten cannot pass for an order.
  YInt32 order = 5;
  Y_EXPECT_OK(YObjectCompare(hOne, hTwo, &order));
  EXPECT_EQ(-1, order);
  Y_EXPECT_OK(YObjectCompare(hTwo, hOne, &order));
  EXPECT_EQ(1, order);
  // NULL is a valid second operand and sorts before every object, hence 1 and no error.
  Y_EXPECT_OK(YObjectCompare(hOne, nullptr, &order));
  EXPECT_EQ(1, order);
  // A derived type counts as a different type.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YObjectCompare(hOne, hDerived, &order));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"hOtherObject is not of the same type as hObject", u"hOtherObject");
  // Even an object compared with itself is refused when its type has no order; identity is not
  // taken as a shortcut to 0.
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YObjectCompare(hPlain, hPlain, &order));
  ExpectLastError(Y_E_NOT_SUPPORTED, u"The specified object is not comparable", nullptr);
  // Values of type YObject: the second value ordered against the first.
  Y_EXPECT_OK(YObjectCompareValues(&hOne, 8, &hTwo, 8, &order));
  // The second value is 2 and the first is 1, so the answer is 1, the opposite sign of
  // YObjectCompare(hOne, hTwo) above.
  EXPECT_EQ(1, order);
  for (HYObject h : {hOne, hTwo, hDerived, hPlain}) YObjectUnref(h);
}

TEST_F(ObjectOperationsTest, HashCodeThroughTheSlot) {
  HYObject hValue = NewValue(3);
  HYObject hPlain = NewOf(PlainType::TypeOf);
  YInt32 hash = 0;
  Y_EXPECT_OK(YObjectGetHashCode(hValue, &hash));
  EXPECT_EQ(93, hash);
  Y_EXPECT_OK(YObjectGetHashCode(hPlain, &hash));
  // The default hash folds the address by XOR of its upper and lower 32 bits. An address of
  // 0x100000010 would give 0x10 ^ 0x1 = 0x11. The work is done unsigned and only the end result
  // becomes a YInt32.
  auto bits = static_cast<YUInt64>(reinterpret_cast<std::uintptr_t>(hPlain));
  EXPECT_EQ(static_cast<YInt32>(static_cast<YUInt32>(bits ^ (bits >> 32))), hash);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectGetHashCode(nullptr, &hash));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hObject is NULL", u"hObject");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectGetHashCode(hValue, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  // A stored NULL handle hashes to 0; a stored handle as the object does.
  HYObject hNull = nullptr;
  Y_EXPECT_OK(YObjectGetValueHashCode(&hNull, 8, &hash));
  EXPECT_EQ(0, hash);
  Y_EXPECT_OK(YObjectGetValueHashCode(&hValue, 8, &hash));
  EXPECT_EQ(93, hash);
  YObjectUnref(hValue);
  YObjectUnref(hPlain);
}

TEST_F(ObjectOperationsTest, TextFormsPassTheFormatOn) {
  HYObject hValue = NewValue(42);
  HYObject hPlain = NewOf(PlainType::TypeOf);
  EXPECT_EQ("V42", TextOf(hValue, nullptr));
  EXPECT_EQ("V42/x8", TextOf(hValue, u"x8"));
  HYString hText = nullptr;
  // The narrow entry point must reach the same slot with the format converted to a string object,
  // so "G" appears behind the slash.
  Y_ASSERT_OK(YObjectToStringA(hValue, "G", &hText));
  EXPECT_EQ("V42/G", ytest::Narrow(ytest::ShownTextW(hText)));
  YStringUnref(hText);
  // The default text is the type's name; the format is ignored.
  EXPECT_EQ("OpsTestPlain", TextOf(hPlain, u"x8"));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectToStringA(nullptr, "G", &hText));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hObject is NULL", u"hObject");
  YObjectUnref(hValue);
  YObjectUnref(hPlain);
}

TEST_F(ObjectOperationsTest, OwnerWithAndWithoutAReference) {
  HYObject hOwner = NewOf(PlainType::TypeOf);
  HYObject hValue = NewValue(1);
  // Stores a counted reference in the field, which raises the owner's count from 1 to 2.
  Y_ASSERT_OK(YObjectSetVariable(hOwner, &AsValue(hValue)->owner));
  HYObject hResult = nullptr;
  Y_ASSERT_OK(YObjectGetOwner(hValue, &hResult));
  EXPECT_EQ(hOwner, hResult);
  // Three references: the one from creation, the one in the field and the one just handed out in
  // hResult.
  EXPECT_EQ(3, hOwner->refCount);
  YObjectUnref(hResult);
  hResult = nullptr;
  Y_ASSERT_OK(YObjectGetOwnerNoRef(hValue, &hResult));
  EXPECT_EQ(hOwner, hResult);
  // Still 2, so this variant added nothing and hResult must not be released.
  EXPECT_EQ(2, hOwner->refCount);
  // The default has no owner.
  hResult = hOwner;
  // hResult was preset to a live handle, so NULL afterwards proves that the call wrote it.
  Y_EXPECT_OK(YObjectGetOwnerNoRef(hOwner, &hResult));
  EXPECT_EQ(nullptr, hResult);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectGetOwner(hOwner, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  YObjectUnref(hValue);
  // Destroying the value ran ValueDispose, which released the field's reference: 2 goes back to 1.
  EXPECT_EQ(1, hOwner->refCount);
  YObjectUnref(hOwner);
}

TEST_F(ObjectOperationsTest, GetTypeHandsOutACountedType) {
  HYObject hValue = NewValue(1);
  // The type object is shared and has other holders, so the test compares with this count rather
  // than with a fixed number.
  YInt32 before = hValue->type->header.refCount;
  HYType hType = nullptr;
  Y_ASSERT_OK(YObjectGetType(hValue, &hType));
  EXPECT_EQ(hValue->type, hType);
  EXPECT_EQ(before + 1, hType->header.refCount);
  // A type is itself a counted object, so the handed-out reference is released through its object
  // handle.
  YObjectUnref(ycore::TypeAsObject(hType));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectGetType(nullptr, &hType));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hObject is NULL", u"hObject");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectGetType(hValue, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  YObjectUnref(hValue);
}

TEST_F(ObjectOperationsTest, CloneThroughTheSlot) {
  HYObject hValue = NewValue(9);
  HYObject hClone = nullptr;
  Y_ASSERT_OK(YObjectClone(hValue, &hClone));
  ASSERT_NE(nullptr, hClone);
  EXPECT_NE(hValue, hClone);
  EXPECT_EQ(9, AsValue(hClone)->value);
  EXPECT_EQ(1, hClone->refCount);
  YObjectUnref(hClone);
  // The one disposal is that of the clone; hValue is still alive.
  EXPECT_EQ(1, gDisposed);

  // A slot that fails after making its clone: the clone goes, NULL comes back.
  gCloneResult = Y_E_IO_ERROR;
  // Preset to a live handle, so the NULL expected below shows that the output was overwritten. No
  // reference is lost, as hValue still holds it.
  hClone = hValue;
  EXPECT_EQ(Y_E_IO_ERROR, YObjectClone(hValue, &hClone));
  ExpectLastError(Y_E_IO_ERROR, u"clone failed late", nullptr);
  EXPECT_EQ(nullptr, hClone);
  // The second disposal is the clone the failing slot had made. The test never got a handle to it,
  // so YObjectClone must have released it.
  EXPECT_EQ(2, gDisposed);

  HYObject hPlain = NewOf(PlainType::TypeOf);
  hClone = hPlain;
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YObjectClone(hPlain, &hClone));
  ExpectLastError(Y_E_NOT_SUPPORTED, u"The specified object does not support cloning", nullptr);
  EXPECT_EQ(nullptr, hClone);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectClone(hPlain, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phClonedObject is NULL", u"phClonedObject");
  YObjectUnref(hPlain);
  YObjectUnref(hValue);
}

TEST_F(ObjectOperationsTest, ATypeThatIsNotAvailableCallsNoSlot) {
  HYObject hValue = NewValue(1);
  HYType hType = hValue->type;
  // Clearing typeVariable makes the type count as not available. The pointer is kept so that it
  // can be put back at the end.
  HYType* phVariable = hType->typeVariable;
  hType->typeVariable = nullptr;
  YBoolean equal = Y_FALSE;
  // An object is compared with itself, which would otherwise be equal, so the error shows that the
  // type is checked before any answer is given.
  EXPECT_EQ(Y_E_INVALID_OPERATION, YObjectEquals(hValue, hValue, &equal));
  ExpectLastError(Y_E_INVALID_OPERATION, u"YType is not available", nullptr);
  HYObject hClone = nullptr;
  EXPECT_EQ(Y_E_INVALID_OPERATION, YObjectClone(hValue, &hClone));
  ExpectLastError(Y_E_INVALID_OPERATION, u"YType is not available", nullptr);
  // Text is the exception: the call succeeds with a fixed description, since TextOf would return
  // "<error>" on a failure.
  EXPECT_EQ("YObject with non-available type", TextOf(hValue, nullptr));
  EXPECT_EQ(Y_E_INVALID_OPERATION, YObjectReset(hValue));
  ExpectLastError(Y_E_INVALID_OPERATION, u"YType is not available", nullptr);
  EXPECT_EQ(Y_E_INVALID_OPERATION, YObjectCopyFrom(hValue, hValue));
  ExpectLastError(Y_E_INVALID_OPERATION, u"YType is not available", nullptr);
  // Restored before the release, because the disposal goes through this type and other tests
  // create objects of it.
  hType->typeVariable = phVariable;
  YObjectUnref(hValue);
}

// ---- Reset and copy --------------------------------------------------------------------------

TEST_F(ObjectOperationsTest, ResetRestoresTheDefaultsOfEveryLevelOfTheObjectsType) {
  ptest::Object object(ptest::DerivedType::TypeOf);
  ptest::DerivedInstance* p = object.derived();
  // These values differ from the defaults, so a level that the reset skipped would show: count
  // would stay 50 instead of 7, and ratio 0.9 instead of 0.5.
  p->base.count = 50;
  p->ratio = 0.9;
  p->mode = 2;
  p->secret = 4;
  Y_ASSERT_OK(YObjectReset(object.get()));
  EXPECT_EQ(7, p->base.count);                        // base level
  EXPECT_EQ(u"none", ytest::TextW(p->base.label));     // base level, a counted text
  EXPECT_EQ(0.5, p->ratio);                           // derived level
  EXPECT_EQ(1, p->mode);
  EXPECT_EQ(4, p->secret);                            // no default: unchanged
  ExpectNoLastError();
}

TEST_F(ObjectOperationsTest, CopyFromCopiesTheLevelsOfTheDestinationsType) {
  ptest::Object source(ptest::DerivedType::TypeOf);
  // Neither 33 nor 0.25 is a default of its field, so finding them in the destination proves a
  // copy.
  source.derived()->base.count = 33;
  source.derived()->ratio = 0.25;
  ptest::Object destination(ptest::DerivedType::TypeOf);
  Y_ASSERT_OK(YObjectCopyFrom(destination.get(), source.get()));
  EXPECT_EQ(33, destination.derived()->base.count);
  EXPECT_EQ(0.25, destination.derived()->ratio);

  // A base destination takes the base level of a derived source.
  ptest::Object base(ptest::BaseType::TypeOf);
  // The destination's type decides how much is copied, so the derived fields of the source have no
  // part in this.
  Y_ASSERT_OK(YObjectCopyFrom(base.get(), source.get()));
  EXPECT_EQ(33, reinterpret_cast<ptest::BaseInstance*>(base.get())->count);
  ExpectNoLastError();

  // A derived destination cannot take a base source; nothing is copied.
  reinterpret_cast<ptest::BaseInstance*>(base.get())->count = 5;
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YObjectCopyFrom(destination.get(), base.get()));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified hObject is not an instance of hType", nullptr);
  // The count is still 33 from the first copy and not the 5 of the refused source, so the type
  // check comes before any field is written.
  EXPECT_EQ(33, destination.derived()->base.count);
}

// Each CopyFrom call passes one valid object, so the error can name only the parameter that is
// NULL.
TEST_F(ObjectOperationsTest, ResetAndCopyFromRefuseNullObjects) {
  ptest::Object object(ptest::BaseType::TypeOf);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectReset(nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hObject is NULL", u"hObject");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectCopyFrom(nullptr, object.get()));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hDstObject is NULL", u"hDstObject");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectCopyFrom(object.get(), nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hSrcObject is NULL", u"hSrcObject");
}

// ---- Events ----------------------------------------------------------------------------------

std::vector<std::string> gCalls;

// The parameter must point to a C string. It serves as the handler's tag in gCalls, where tests
// read which handlers ran and in what order.
YResult OnEvent(HYObject, void* pParam) {
  gCalls.push_back(static_cast<const char*>(pParam));
  return Y_OK;
}

// Records its tag before failing, so the trace shows that it was reached.
YResult FailingOnEvent(HYObject, void* pParam) {
  gCalls.push_back(static_cast<const char*>(pParam));
  return Y_REPORT(Y_E_IO_ERROR, u"handler failed", nullptr);
}

// Records the tag and the property name, for example "a:Width". A NULL name is recorded as
// "<null>".
YResult OnPropertyChanged(HYObject, HYString hName, void* pParam) {
  gCalls.push_back(std::string(static_cast<const char*>(pParam)) + ":" +
                   ytest::Narrow(ytest::ShownTextW(hName)));
  return Y_OK;
}

// The inner result can be ignored because OnPropertyChanged returns Y_OK in every case.
YResult FailingOnPropertyChanged(HYObject hObject, HYString hName, void* pParam) {
  OnPropertyChanged(hObject, hName, pParam);
  return Y_REPORT(Y_E_IO_ERROR, u"handler failed", nullptr);
}

// Handlers of different signatures are registered through one pointer type. The pointer has to be
// called with its real signature again, so OnPropertyChanged may be added only to the
// PropertyChanged event and OnEvent only to the others.
template <typename Proc>
YCallbackProc AsProc(Proc pProc) {
  return reinterpret_cast<YCallbackProc>(pProc);
}

// Tags are writable arrays because handler parameters are plain void*. They have static storage,
// so they are still valid when a handler runs during TearDown.
char kA[] = "a";
char kB[] = "b";
char kC[] = "c";

class ObjectEventsTest : public ObjectOperationsTest {
 protected:
  void SetUp() override {
    ObjectOperationsTest::SetUp();
    gCalls.clear();
    hObject_ = NewOf(PlainType::TypeOf);
  }
  // Runs even when an assertion ends the test early. A test that releases the object itself must
  // set hObject_ to NULL to avoid a second release here.
  void TearDown() override {
    if (hObject_ != nullptr) YObjectUnref(hObject_);
  }
  HYObject hObject_ = nullptr;
};

TEST_F(ObjectEventsTest, PropertyChangedCallsHandlersInOrderWithTheName) {
  Y_ASSERT_OK(YObjectAddPropertyChangedHandler(hObject_, AsProc(OnPropertyChanged), kA));
  Y_ASSERT_OK(YObjectAddPropertyChangedHandler(hObject_, AsProc(OnPropertyChanged), kB));
  Y_EXPECT_OK(YObjectRaisePropertyChangedW(hObject_, u"Width"));
  Y_EXPECT_OK(YObjectRaisePropertyChangedA(hObject_, "Height"));
  Y_EXPECT_OK(YObjectRaisePropertyChanged(hObject_, nullptr));
  // Each raise finishes all its handlers before the next one starts, and within a raise they run
  // in the order they were added.
  EXPECT_EQ((std::vector<std::string>{"a:Width", "b:Width", "a:Height", "b:Height", "a:<null>", "b:<null>"}), gCalls);
  ExpectNoLastError();
}

TEST_F(ObjectEventsTest, AFailingHandlerStopsTheInvocation) {
  Y_ASSERT_OK(YObjectAddPropertyChangedHandler(hObject_, AsProc(OnPropertyChanged), kA));
  Y_ASSERT_OK(YObjectAddPropertyChangedHandler(hObject_, AsProc(FailingOnPropertyChanged), kB));
  Y_ASSERT_OK(YObjectAddPropertyChangedHandler(hObject_, AsProc(OnPropertyChanged), kC));
  EXPECT_EQ(Y_E_IO_ERROR, YObjectRaisePropertyChangedW(hObject_, u"P"));
  ExpectLastError(Y_E_IO_ERROR, u"handler failed", nullptr);
  // The third handler is missing: the failure of the second ends the invocation, and its error
  // comes back to the raiser unchanged.
  EXPECT_EQ((std::vector<std::string>{"a:P", "b:P"}), gCalls);
}

TEST_F(ObjectEventsTest, WithoutHandlersRaisingSucceeds) {
  Y_EXPECT_OK(YObjectRaisePropertyChangedW(hObject_, u"P"));
  Y_EXPECT_OK(YObjectRaiseOwnerChanged(hObject_));
  EXPECT_TRUE(gCalls.empty());
}

TEST_F(ObjectEventsTest, OwnerChangedRunsBeforePropertyChangedWithOwner) {
  // Added first but expected last, which shows that the order between the two events does not
  // depend on when handlers were added.
  Y_ASSERT_OK(YObjectAddPropertyChangedHandler(hObject_, AsProc(OnPropertyChanged), kC));
  Y_ASSERT_OK(YObjectAddOwnerChangedHandler(hObject_, AsProc(OnEvent), kA));
  Y_ASSERT_OK(YObjectAddOwnerChangedHandler(hObject_, AsProc(OnEvent), kB));
  Y_EXPECT_OK(YObjectRaiseOwnerChanged(hObject_));
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c:Owner"}), gCalls);
}

TEST_F(ObjectEventsTest, AFailingOwnerChangedHandlerSkipsPropertyChanged) {
  Y_ASSERT_OK(YObjectAddPropertyChangedHandler(hObject_, AsProc(OnPropertyChanged), kC));
  Y_ASSERT_OK(YObjectAddOwnerChangedHandler(hObject_, AsProc(FailingOnEvent), kA));
  Y_ASSERT_OK(YObjectAddOwnerChangedHandler(hObject_, AsProc(OnEvent), kB));
  EXPECT_EQ(Y_E_IO_ERROR, YObjectRaiseOwnerChanged(hObject_));
  ExpectLastError(Y_E_IO_ERROR, u"handler failed", nullptr);
  // One failure skips both the remaining OwnerChanged handler and the whole PropertyChanged event.
  EXPECT_EQ((std::vector<std::string>{"a"}), gCalls);
}

TEST_F(ObjectEventsTest, RemovedHandlersAndCallbacksAreNotCalled) {
  HYCallback hCallback = nullptr;
  Y_ASSERT_OK(YCallbackCreate(AsProc(OnEvent), kC, &hCallback));
  Y_ASSERT_OK(YObjectAddOwnerChangedHandler(hObject_, AsProc(OnEvent), kA));
  Y_ASSERT_OK(YObjectAddOwnerChangedHandler(hObject_, AsProc(OnEvent), kB));
  Y_ASSERT_OK(YObjectAddOwnerChangedCallback(hObject_, hCallback));
  // Both handlers share one procedure, so the parameter must take part in the match; only the one
  // added with kA goes.
  Y_ASSERT_OK(YObjectRemoveOwnerChangedHandler(hObject_, AsProc(OnEvent), kA));
  Y_EXPECT_OK(YObjectRaiseOwnerChanged(hObject_));
  EXPECT_EQ((std::vector<std::string>{"b", "c"}), gCalls);
  gCalls.clear();
  Y_ASSERT_OK(YObjectRemoveOwnerChangedCallback(hObject_, hCallback));
  Y_ASSERT_OK(YObjectRemoveOwnerChangedHandler(hObject_, AsProc(OnEvent), kB));
  Y_EXPECT_OK(YObjectRaiseOwnerChanged(hObject_));
  EXPECT_TRUE(gCalls.empty());

  // Released only now because the removal above still needs the handle to find the callback.
  YCallbackUnref(hCallback);
}

TEST_F(ObjectEventsTest, DisposingHandlersRunInOrderAtTheLastRelease) {
  HYCallback hCallback = nullptr;
  Y_ASSERT_OK(YCallbackCreate(AsProc(OnEvent), kC, &hCallback));
  Y_ASSERT_OK(YObjectAddDisposingHandler(hObject_, AsProc(OnEvent), kA));
  Y_ASSERT_OK(YObjectAddDisposingHandler(hObject_, AsProc(OnEvent), kB));
  Y_ASSERT_OK(YObjectAddDisposingCallback(hObject_, hCallback));
  Y_ASSERT_OK(YObjectRemoveDisposingHandler(hObject_, AsProc(OnEvent), kB));
  // This handler belongs to another event, and the missing "b:" entry below shows that disposal
  // does not raise PropertyChanged.
  Y_ASSERT_OK(YObjectAddPropertyChangedHandler(hObject_, AsProc(OnPropertyChanged), kB));
  // The test gives up its reference before the event fires. The callback still runs, so the event
  // holds a reference of its own.
  YCallbackUnref(hCallback);
  EXPECT_EQ(0, YObjectUnref(hObject_));
  // The object is gone, so TearDown must not release it again.
  hObject_ = nullptr;
  EXPECT_EQ((std::vector<std::string>{"a", "c"}), gCalls);
}

TEST_F(ObjectEventsTest, ANullObjectIsRefusedByEveryEventFunction) {
  using Call = YResult (*)();
  // Static, so the lambdas below can use it without a capture; only captureless lambdas convert to
  // the plain function pointer type Call.
  static HYCallback hNoCallback = nullptr;
  const Call calls[] = {
      [] { return YObjectAddDisposingCallback(nullptr, hNoCallback); },
      [] { return YObjectAddDisposingHandler(nullptr, AsProc(OnEvent), kA); },
      [] { return YObjectRemoveDisposingCallback(nullptr, hNoCallback); },
      [] { return YObjectRemoveDisposingHandler(nullptr, AsProc(OnEvent), kA); },
      [] { return YObjectAddOwnerChangedCallback(nullptr, hNoCallback); },
      [] { return YObjectAddOwnerChangedHandler(nullptr, AsProc(OnEvent), kA); },
      [] { return YObjectRemoveOwnerChangedCallback(nullptr, hNoCallback); },
      [] { return YObjectRemoveOwnerChangedHandler(nullptr, AsProc(OnEvent), kA); },
      [] { return YObjectAddPropertyChangedCallback(nullptr, hNoCallback); },
      [] { return YObjectAddPropertyChangedHandler(nullptr, AsProc(OnPropertyChanged), kA); },
      [] { return YObjectRemovePropertyChangedCallback(nullptr, hNoCallback); },
      [] { return YObjectRemovePropertyChangedHandler(nullptr, AsProc(OnPropertyChanged), kA); },
      [] { return YObjectRaisePropertyChanged(nullptr, nullptr); },
      [] { return YObjectRaisePropertyChangedA(nullptr, "P"); },
      [] { return YObjectRaisePropertyChangedW(nullptr, u"P"); },
      [] { return YObjectRaiseOwnerChanged(nullptr); },
  };
  for (Call call : calls) {
    // The callback variants get a NULL callback as well, yet the error must name hObject, so the
    // object has to be checked first.
    EXPECT_EQ(Y_E_ARGUMENT_NULL, call());
    ExpectLastError(Y_E_ARGUMENT_NULL, u"hObject is NULL", u"hObject");
  }
}

}  // namespace
