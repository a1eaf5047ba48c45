// YArray: the typed creators and readers, text, object and pointer arrays,
// the count and index checks, the attributes an array keeps, the roll-back
// of a creation or a read whose element copy fails part-way, and readers on
// several threads at once.
#include "core/values/tests/value_support.h"

#include "core/values/values_private.h"
#include "testing/shared.h"

#include <cstdint>
#include <cstring>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

using vtest::Ref;
using vtest::RefCount;
using vtest::TypeHold;
using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// A value type whose copies are counted while they live; copying the value
// 13 fails, so that a copy of several elements fails part-way.
int gLive = 0;
struct Counted {
  YInt64 value;
};
YResult CountedDispose(void*, YSizeType) {
  --gLive;
  return Y_OK;
}
YResult CountedCopy(const void* pSrc, YSizeType, void* pDst, YSizeType) {
  const auto* pValue = static_cast<const Counted*>(pSrc);
  if (pValue->value == 13) return Y_REPORT(Y_E_INVALID_OPERATION, u"unlucky copy", nullptr);
  *static_cast<Counted*>(pDst) = *pValue;
  ++gLive;
  return Y_OK;
}
YResult CountedSet(const void* pSrc, YSizeType size, void* pDst, YSizeType) {
  CountedDispose(pDst, size);
  return CountedCopy(pSrc, size, pDst, size);
}
constexpr YBasicTypeRecord kCountedRecord =
    ytest::BasicRecord(u"ArrayTestCounted", sizeof(Counted), Y_TRUE, CountedDispose, CountedCopy, CountedSet);
using CountedType = ytest::TestType<&kCountedRecord>;

class ArrayTest : public ::testing::Test {
 protected:
  void SetUp() override { ycore::ErrorClearLast(); }
  TypeHold arrays{YArrayTypeOf};
};

TEST_F(ArrayTest, TheTypeRecord) {
  HYType hType = arrays.get();
  EXPECT_EQ(ytcArray, hType->typeCode);
  EXPECT_EQ(128u, hType->instanceSize);
  TypeHold values(YValueTypeOf);
  EXPECT_EQ(values.get(), hType->baseType);
  YBoolean sealed = Y_FALSE;
  Y_EXPECT_OK(YTypeIsSealed(hType, &sealed));
  EXPECT_NE(Y_FALSE, sealed);
}

TEST_F(ArrayTest, TypedArrays) {
  const YInt32 row[3] = {4, -5, 6};
  Ref array;
  Y_ASSERT_OK(YArrayCreateInt32(row, 3, yaNullable, array.out()));
  YInt32 length = 0;
  Y_EXPECT_OK(YArrayGetLength(array.get(), &length));
  EXPECT_EQ(3, length);
  YSizeType size = 0;
  Y_EXPECT_OK(YValueGetSize(array.get(), &size));
  EXPECT_EQ(12u, size);
  YAttributes attributes = 0;
  Y_EXPECT_OK(YValueGetAttributes(array.get(), &attributes));
  EXPECT_EQ(static_cast<YAttributes>(yaArray), attributes);
  double doubles[3] = {};
  Y_EXPECT_OK(YArrayGetDoubleValues(array.get(), 0, nullptr, doubles, 3));
  EXPECT_EQ(4.0, doubles[0]);
  EXPECT_EQ(-5.0, doubles[1]);
  EXPECT_EQ(6.0, doubles[2]);
  YInt64 element = 0;
  Y_EXPECT_OK(YArrayGetInt64Value(array.get(), 1, 0, nullptr, &element));
  EXPECT_EQ(-5, element);
  HYString hText = nullptr;
  Y_EXPECT_OK(YArrayGetStringValue(array.get(), 2, 0, nullptr, &hText));
  EXPECT_EQ(u"6", ytest::TakeTextW(hText));
  // -5 has no unsigned form: the kernel refuses it.
  YUInt32 unsignedValues[3] = {};
  EXPECT_EQ(Y_E_OVERFLOW, YArrayGetUInt32Values(array.get(), 0, nullptr, unsignedValues, 3));
  ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  // The array's whole text.
  Y_EXPECT_OK(YObjectToString(array.get(), nullptr, &hText));
  EXPECT_EQ(u"[4, -5, 6]", ytest::TakeTextW(hText));
  // Other widths and kinds.
  const YWChar chars[2] = {u'a', u'b'};
  Ref wide;
  Y_ASSERT_OK(YArrayCreateWChar(chars, 2, 0, wide.out()));
  YAChar narrow[2] = {};
  Y_EXPECT_OK(YArrayGetACharValues(wide.get(), 0, nullptr, narrow, 2));
  EXPECT_EQ('b', narrow[1]);
  ExpectNoLastError();
}

TEST_F(ArrayTest, CountAndIndexChecks) {
  const YInt32 row[3] = {1, 2, 3};
  Ref empty;
  Y_ASSERT_OK(YArrayCreateInt32(nullptr, 0, 0, empty.out()));
  ASSERT_NE(nullptr, empty.get());
  YInt32 length = 9;
  Y_EXPECT_OK(YArrayGetLength(empty.get(), &length));
  EXPECT_EQ(0, length);
  HYObject hArray = reinterpret_cast<HYObject>(1);
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YArrayCreateInt32(row, -1, 0, &hArray));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valuesLength is less than zero", u"valuesLength");
  EXPECT_EQ(nullptr, hArray);
  Ref array;
  Y_ASSERT_OK(YArrayCreateInt32(row, 3, 0, array.out()));
  HYObject hElement = reinterpret_cast<HYObject>(1);
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YArrayGetElement(array.get(), 3, &hElement));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is out of range", u"index");
  EXPECT_EQ(nullptr, hElement);
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YArrayGetElement(array.get(), -1, &hElement));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is less than zero", u"index");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YArrayGetElement(nullptr, 0, &hElement));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hArray is NULL", u"hArray");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YArrayGetLength(nullptr, &length));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hArray is NULL", u"hArray");
  YInt32 small[2] = {};
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YArrayGetInt32Values(array.get(), 0, nullptr, small, 2));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"dstValuesLength is not equal to srcValuesLength", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YArrayGetInt32Values(array.get(), 0, nullptr, small, -2));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valuesLength is less than zero", u"valuesLength");
  // One element as a single value of its own.
  Ref single;
  Y_ASSERT_OK(YArrayGetElement(array.get(), 2, single.out()));
  YAttributes attributes = yaArray;
  Y_EXPECT_OK(YValueGetAttributes(single.get(), &attributes));
  EXPECT_EQ(0u, attributes);
  YInt32 value = 0;
  Y_EXPECT_OK(YValueGetInt32Value(single.get(), 0, nullptr, &value));
  EXPECT_EQ(3, value);
}

TEST_F(ArrayTest, TextArrays) {
  const YWChar* texts[2] = {u"first", u"second"};
  Ref array;
  Y_ASSERT_OK(YArrayCreateStringW(texts, 2, 0, array.out()));
  HYString hText = nullptr;
  Y_EXPECT_OK(YArrayGetStringValue(array.get(), 1, 0, nullptr, &hText));
  EXPECT_EQ(u"second", ytest::TakeTextW(hText));
  const YAChar* numbers[3] = {"1", "22", "333"};
  Ref parsed;
  Y_ASSERT_OK(YArrayCreateStringA(numbers, 3, 0, parsed.out()));
  YInt16 values[3] = {};
  Y_EXPECT_OK(YArrayGetInt16Values(parsed.get(), 0, nullptr, values, 3));
  EXPECT_EQ(333, values[2]);
  HYString handles[3] = {};
  Y_EXPECT_OK(YArrayGetStringValues(parsed.get(), 0, nullptr, handles, 3));
  EXPECT_EQ(u"22", ytest::TakeTextW(handles[1]));
  YStringUnref(handles[0]);
  YStringUnref(handles[2]);
  Ref empty;
  Y_EXPECT_OK(YArrayCreateStringW(nullptr, 0, 0, empty.out()));
  Y_EXPECT_OK(YObjectToString(empty.get(), nullptr, &hText));
  EXPECT_EQ(u"[]", ytest::TakeTextW(hText));
  HYObject hArray = reinterpret_cast<HYObject>(1);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YArrayCreateStringA(nullptr, 1, 0, &hArray));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"arValues is NULL", u"arValues");
  EXPECT_EQ(nullptr, hArray);
}

TEST_F(ArrayTest, ObjectArrays) {
  TypeHold int32(YInt32TypeOf), buffers(YBufferTypeOf);
  HYObject hBuffer = nullptr;
  Y_ASSERT_OK(YBufferCreate(4, &hBuffer));
  Ref buffer(hBuffer);
  const HYObject row[2] = {hBuffer, nullptr};
  Ref array;
  Y_ASSERT_OK(YArrayCreateObjectByTypeOf(YBufferTypeOf, row, 2, 0, array.out()));
  EXPECT_EQ(2, RefCount(hBuffer));
  HYObject hOut = nullptr;
  Y_EXPECT_OK(YArrayGetObjectValueByTypeOf(array.get(), 0, YObjectTypeOf, 0, nullptr, &hOut));
  EXPECT_EQ(hBuffer, hOut);
  EXPECT_EQ(3, RefCount(hBuffer));
  YObjectUnref(hOut);
  HYObject out[2] = {};
  Y_EXPECT_OK(YArrayGetObjectValues(array.get(), buffers.get(), 0, nullptr, out, 2));
  EXPECT_EQ(hBuffer, out[0]);
  EXPECT_EQ(nullptr, out[1]);
  YObjectUnref(out[0]);
  HYObject hArray = reinterpret_cast<HYObject>(1);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YArrayCreateObject(int32.get(), row, 2, 0, &hArray));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified type is non-object", nullptr);
  EXPECT_EQ(nullptr, hArray);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YArrayCreateObject(nullptr, row, 2, 0, &hArray));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hType is NULL", u"hType");
  // A handle that is not of the element type is refused.
  Ref value;
  Y_ASSERT_OK(YValueCreateInt32(1, 0, value.out()));
  const HYObject mixed[2] = {hBuffer, value.get()};
  EXPECT_EQ(Y_E_INVALID_CAST, YArrayCreateObject(buffers.get(), mixed, 2, 0, &hArray));
  ExpectLastError(Y_E_INVALID_CAST, u"Source object is not of destination type", nullptr);
  EXPECT_EQ(2, RefCount(hBuffer));
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YArrayGetObjectValue(array.get(), 0, int32.get(), 0, nullptr, &hOut));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified type is non-object", nullptr);
}

int gPointerFrees = 0;
YResult FreePointer(YPointer value, void* pParam) {
  ++gPointerFrees;
  static_cast<std::vector<YPointer>*>(pParam)->push_back(value);
  return Y_OK;
}

TEST_F(ArrayTest, PointerArraysFreeEachElement) {
  std::vector<YPointer> freed;
  const YPointer row[3] = {reinterpret_cast<YPointer>(1), reinterpret_cast<YPointer>(2), nullptr};
  HYObject hArray = nullptr;
  Y_ASSERT_OK(YArrayCreatePointerWithFreeProc(row, 3, reinterpret_cast<YCallbackProc>(FreePointer), &freed,
                                                  nullptr, nullptr, nullptr, nullptr, 0, &hArray));
  YPointer second = nullptr;
  Y_EXPECT_OK(YArrayGetPointerValue(hArray, 1, 0, nullptr, &second));
  EXPECT_EQ(row[1], second);
  EXPECT_TRUE(freed.empty());
  YObjectUnref(hArray);
  ASSERT_EQ(3u, freed.size());
  EXPECT_EQ(row[0], freed[0]);
  EXPECT_EQ(row[2], freed[2]);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YArrayCreatePointerWithFree(row, 3, nullptr, nullptr, nullptr, 0, &hArray));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hFree is NULL", u"hFree");
  HYCallback hFree = nullptr;
  Y_ASSERT_OK(YCallbackCreate(reinterpret_cast<YCallbackProc>(FreePointer), &freed, &hFree));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YArrayCreatePointerWithFree(row, -1, hFree, nullptr, nullptr, 0, &hArray));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valuesLength is less than zero", u"valuesLength");
  Y_EXPECT_OK(YCallbackUnref(hFree));
  EXPECT_EQ(3u, freed.size());
}

// A creation whose third copy fails takes back the two copies made; so does
// a read into caller memory.
TEST_F(ArrayTest, AFailingElementCopyRollsBack) {
  TypeHold counted(CountedType::TypeOf);
  const Counted good[3] = {{1}, {2}, {3}};
  const Counted bad[3] = {{1}, {2}, {13}};
  gLive = 0;
  HYObject hArray = reinterpret_cast<HYObject>(1);
  EXPECT_EQ(Y_E_INVALID_OPERATION, YArrayCreate(counted.get(), bad, sizeof bad, 3, 0, &hArray));
  ExpectLastError(Y_E_INVALID_OPERATION, u"unlucky copy", nullptr);
  EXPECT_EQ(nullptr, hArray);
  EXPECT_EQ(0, gLive);
  {
    Ref array;
    Y_ASSERT_OK(YArrayCreate(counted.get(), good, sizeof good, 3, 0, array.out()));
    EXPECT_EQ(3, gLive);
    Counted out[3] = {{9}, {9}, {9}};
    Y_EXPECT_OK(YArrayGetValues(array.get(), counted.get(), 0, nullptr, out, sizeof out, 3));
    EXPECT_EQ(6, gLive);
    Y_EXPECT_OK(YTypeDisposeValues(counted.get(), out, sizeof out, 3));
    EXPECT_EQ(3, gLive);
    // An array holding the failing value, made by adoption, cannot be read.
    void* pBlock = nullptr;
    Y_ASSERT_OK(YMemoryAllocate(sizeof bad, &pBlock));
    std::memcpy(pBlock, bad, sizeof bad);
    gLive += 3;
    Ref adopted;
    Y_ASSERT_OK(YArrayCreate(counted.get(), pBlock, sizeof bad, 3, yaPromoteValue, adopted.out()));
    EXPECT_EQ(6, gLive);
    EXPECT_EQ(Y_E_INVALID_OPERATION, YArrayGetValues(adopted.get(), counted.get(), 0, nullptr, out, sizeof out, 3));
    ExpectLastError(Y_E_INVALID_OPERATION, u"unlucky copy", nullptr);
    EXPECT_EQ(6, gLive);
    EXPECT_EQ(0, out[0].value);
    EXPECT_EQ(0, out[1].value);
  }
  EXPECT_EQ(0, gLive);
}

// Every typed creator copies into the array's own storage; an array adopting
// a block with the same bytes is equal to it in everything the API shows:
// element type, length, size, attributes, text and every element.  Releasing
// both gives back every reference they took.
template <typename T, typename Create>
void ExpectCopyMatchesAdoption(YTypeOfProc pTypeOf, const std::vector<T>& values, Create create) {
  SCOPED_TRACE(::testing::Message() << "elements " << values.size());
  TypeHold element(pTypeOf);
  HYObject hElementType = ycore::TypeAsObject(element.get());
  const YInt32 typeCount = RefCount(hElementType);
  const YInt32 length = static_cast<YInt32>(values.size());
  {
    Ref copied;
    Y_ASSERT_OK(create(values.empty() ? nullptr : values.data(), length, yaNullable, copied.out()));
    void* pBlock = nullptr;
    Y_ASSERT_OK(YMemoryAllocate(values.size() * sizeof(T), &pBlock));
    if constexpr (std::is_same_v<T, HYString>) {
      // The adopting array takes over one reference of each string.
      for (YSizeType i = 0; i < values.size(); ++i) {
        Y_ASSERT_OK(YStringClone(values[i], static_cast<HYString*>(pBlock) + i));
      }
    } else if (!values.empty()) {
      std::memcpy(pBlock, values.data(), values.size() * sizeof(T));
    }
    Ref adopted;
    Y_ASSERT_OK(YArrayCreate(element.get(), pBlock, values.size() * sizeof(T), length, yaPromoteValue,
                                 adopted.out()));
    EXPECT_EQ(typeCount + 2, RefCount(hElementType));
    for (HYObject hArray : {copied.get(), adopted.get()}) {
      EXPECT_EQ(1, RefCount(hArray));
      HYType hType = nullptr;
      Y_ASSERT_OK(YValueGetType(hArray, &hType));
      EXPECT_EQ(element.get(), hType);
      YObjectUnref(ycore::TypeAsObject(hType));
      YInt32 got = -1;
      Y_EXPECT_OK(YArrayGetLength(hArray, &got));
      EXPECT_EQ(length, got);
      YSizeType size = 0;
      Y_EXPECT_OK(YValueGetSize(hArray, &size));
      EXPECT_EQ(values.size() * sizeof(T), size);
      YAttributes attributes = 0;
      Y_EXPECT_OK(YValueGetAttributes(hArray, &attributes));
      EXPECT_EQ(static_cast<YAttributes>(yaArray), attributes);
    }
    void* pValues = nullptr;
    Y_ASSERT_OK(YValueGetPtr(copied.get(), &pValues));
    if (values.empty()) {
      EXPECT_EQ(nullptr, pValues);
    } else {
      EXPECT_NE(static_cast<const void*>(values.data()), pValues);
      EXPECT_EQ(0, std::memcmp(values.data(), pValues, values.size() * sizeof(T)));
    }
    YBoolean equal = Y_FALSE;
    Y_EXPECT_OK(YObjectEquals(copied.get(), adopted.get(), &equal));
    EXPECT_NE(Y_FALSE, equal);
    HYString hCopiedText = nullptr;
    HYString hAdoptedText = nullptr;
    Y_EXPECT_OK(YObjectToString(copied.get(), nullptr, &hCopiedText));
    Y_EXPECT_OK(YObjectToString(adopted.get(), nullptr, &hAdoptedText));
    EXPECT_EQ(ytest::TakeTextW(hAdoptedText), ytest::TakeTextW(hCopiedText));
    for (YInt32 i = 0; i < length; ++i) {
      std::vector<YUInt8> fromCopied(sizeof(T)), fromAdopted(sizeof(T));
      Y_EXPECT_OK(YArrayGetValue(copied.get(), i, element.get(), 0, nullptr, fromCopied.data(), sizeof(T)));
      Y_EXPECT_OK(YArrayGetValue(adopted.get(), i, element.get(), 0, nullptr, fromAdopted.data(), sizeof(T)));
      EXPECT_EQ(fromAdopted, fromCopied) << "element " << i;
      Y_EXPECT_OK(YTypeDisposeValue(element.get(), fromCopied.data(), sizeof(T)));
      Y_EXPECT_OK(YTypeDisposeValue(element.get(), fromAdopted.data(), sizeof(T)));
    }
  }
  EXPECT_EQ(typeCount, RefCount(hElementType));
}

template <typename T>
std::vector<T> Ramp(YInt32 count) {
  std::vector<T> values;
  for (YInt32 i = 0; i < count; ++i) values.push_back(static_cast<T>(i * 37 + 1));
  return values;
}

TEST_F(ArrayTest, TypedCopiesMatchAdoptedBlocks) {
  for (YInt32 count : {0, 1, 3, 1000}) {
    ExpectCopyMatchesAdoption(YUInt8TypeOf, Ramp<YUInt8>(count), YArrayCreateUInt8);
    ExpectCopyMatchesAdoption(YInt8TypeOf, Ramp<YInt8>(count), YArrayCreateInt8);
    ExpectCopyMatchesAdoption(YUInt16TypeOf, Ramp<YUInt16>(count), YArrayCreateUInt16);
    ExpectCopyMatchesAdoption(YInt16TypeOf, Ramp<YInt16>(count), YArrayCreateInt16);
    ExpectCopyMatchesAdoption(YUInt32TypeOf, Ramp<YUInt32>(count), YArrayCreateUInt32);
    ExpectCopyMatchesAdoption(YInt32TypeOf, Ramp<YInt32>(count), YArrayCreateInt32);
    ExpectCopyMatchesAdoption(YUInt64TypeOf, Ramp<YUInt64>(count), YArrayCreateUInt64);
    ExpectCopyMatchesAdoption(YInt64TypeOf, Ramp<YInt64>(count), YArrayCreateInt64);
    ExpectCopyMatchesAdoption(YSingleTypeOf, Ramp<YSingle>(count), YArrayCreateSingle);
    ExpectCopyMatchesAdoption(YDoubleTypeOf, Ramp<YDouble>(count), YArrayCreateDouble);
    ExpectCopyMatchesAdoption(YSizeTypeTypeOf, Ramp<YSizeType>(count), YArrayCreateSizeType);
    ExpectCopyMatchesAdoption(YSSizeTypeTypeOf, Ramp<YSSizeType>(count), YArrayCreateSSizeType);
    ExpectCopyMatchesAdoption(YResultTypeOf, Ramp<YResult>(count), YArrayCreateResult);
    ExpectCopyMatchesAdoption(YACharTypeOf, Ramp<YAChar>(count), YArrayCreateAChar);
    ExpectCopyMatchesAdoption(YWCharTypeOf, Ramp<YWChar>(count), YArrayCreateWChar);
    std::vector<YBoolean> booleans;
    std::vector<YPointer> pointers;
    std::vector<HYString> strings;
    for (YInt32 i = 0; i < count; ++i) {
      booleans.push_back(i % 3 == 0 ? Y_TRUE : Y_FALSE);
      pointers.push_back(reinterpret_cast<YPointer>(static_cast<std::uintptr_t>(i) * 16 + 8));
      HYString hString = nullptr;
      Y_ASSERT_OK(YStringCreateW(i % 2 == 0 ? u"even" : u"odd", -1, &hString));
      strings.push_back(hString);
    }
    ExpectCopyMatchesAdoption(YBooleanTypeOf, booleans, YArrayCreateBoolean);
    ExpectCopyMatchesAdoption(YPointerTypeOf, pointers, YArrayCreatePointer);
    // Each string array holds references of its own, given back at its
    // release (the leak check sees any left).
    ExpectCopyMatchesAdoption(YStringTypeOf, strings, YArrayCreateString);
    YStringUnrefArray(strings.data(), count);
  }
  ExpectNoLastError();
}

// A creation whose one allocation fails leaves nothing behind.
TEST_F(ArrayTest, AFailedAllocationLeavesNothing) {
  TypeHold element(YUInt8TypeOf);
  const YInt32 arrayCount = RefCount(ycore::TypeAsObject(arrays.get()));
  const YInt32 elementCount = RefCount(ycore::TypeAsObject(element.get()));
  const YUInt8 row[3] = {1, 2, 3};
  HYObject hArray = reinterpret_cast<HYObject>(1);
  ycore::MemorySetFailCountdown(1);
  EXPECT_EQ(Y_E_OUT_OF_MEMORY, YArrayCreateUInt8(row, 3, 0, &hArray));
  ycore::MemorySetFailCountdown(0);
  ExpectLastError(Y_E_OUT_OF_MEMORY, nullptr, nullptr);
  EXPECT_EQ(nullptr, hArray);
  EXPECT_EQ(arrayCount, RefCount(ycore::TypeAsObject(arrays.get())));
  EXPECT_EQ(elementCount, RefCount(ycore::TypeAsObject(element.get())));
}

// An array never changes: any number of threads read it at once.
TEST_F(ArrayTest, ReadersOnSeveralThreads) {
  std::vector<YInt32> row(1000);
  for (YInt32 i = 0; i < 1000; ++i) row[i] = i;
  Ref array;
  Y_ASSERT_OK(YArrayCreateInt32(row.data(), 1000, 0, array.out()));
  std::vector<std::thread> threads;
  std::vector<int> errors(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (YInt32 i = 0; i < 1000; ++i) {
        YInt64 value = -1;
        if (YArrayGetInt64Value(array.get(), i, 0, nullptr, &value) != Y_OK || value != i) ++errors[t];
        HYObject hElement = nullptr;
        if (YArrayGetElement(array.get(), i, &hElement) != Y_OK) ++errors[t];
        YObjectUnref(hElement);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int count : errors) EXPECT_EQ(0, count);
  EXPECT_EQ(1, RefCount(array.get()));
}

}  // namespace
