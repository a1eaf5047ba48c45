// Helpers of the tests of the value cast engine, YValue and YArray: holders
// that release a type, an object or a string at scope end, the reference
// count of an object, and a new string made from a text.
#pragma once

#include "core/runtime/tests/test_support.h"
#include "core/text.h"
#include "core/types/tests/test_types.h"
#include "core/values.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace vtest {

// A registered type held for the test's duration.
class TypeHold {
 public:
  explicit TypeHold(YTypeOfProc pTypeOf) { Y_EXPECT_OK(pTypeOf(&hType_)); }
  ~TypeHold() { YObjectUnref(ycore::TypeAsObject(hType_)); }
  TypeHold(const TypeHold&) = delete;
  TypeHold& operator=(const TypeHold&) = delete;
  HYType get() const { return hType_; }

 private:
  HYType hType_ = nullptr;
};

using ytest::Ref;

inline YInt32 RefCount(HYObject hObject) {
  return std::atomic_ref<YInt32>(hObject->refCount).load();
}

inline HYString NewText(const char16_t* sz) {
  HYString hString = nullptr;
  Y_EXPECT_OK(YStringCreateW(sz, -1, &hString));
  return hString;
}

// One value cast without standard values, copy semantics unless isSet.
template <typename S, typename D>
YResult CastOne(HYType hSrc, YAttributes srcAttributes, const S& value, HYType hDst, YAttributes dstAttributes,
                D* pOut, YBoolean* pDstHasValue = nullptr, YBoolean isSet = Y_FALSE, HYString hFormat = nullptr) {
  return YCastValues(hSrc, srcAttributes, &value, sizeof value, 1, Y_TRUE, nullptr, nullptr, nullptr, hDst,
                     dstAttributes, pOut, sizeof *pOut, 1, pDstHasValue, nullptr, nullptr, nullptr, isSet, hFormat);
}

}  // namespace vtest
