// A counted text value type for the container tests (lists, stacks): each
// value points at a heap record with a reference count (copy adds a
// reference, dispose releases one), and its copy, dispose and equality can be
// made to fail at their n-th call.  The live records are counted for leaks.
#pragma once

#include "core/runtime/runtime_private.h"
#include "core/types.h"

#include <cstring>

namespace ytest::counted {

struct TestText {
  YInt32 refs;
  YInt32 content;
};

constexpr YResult kCopyFailed = Y_E_OPERATION_FAILED;
constexpr YResult kDisposeFailed = Y_E_CORE_ERROR;
constexpr YResult kEqualsFailed = Y_E_ARITHMETIC_ERROR;
constexpr YSizeType kTextSize = sizeof(TestText*);

inline YInt32 gLiveTexts = 0;
// Countdowns: when set to n, the n-th call from now fails (0: never).
inline YInt32 gCopyCountdown = 0;
inline YInt32 gDisposeCountdown = 0;
inline YInt32 gEqualsCountdown = 0;
inline YInt32 gEqualsCalls = 0;

inline bool CountdownHits(YInt32& countdown) { return countdown > 0 && --countdown == 0; }

inline TestText* NewText(YInt32 content) {
  ++gLiveTexts;
  return new TestText{1, content};
}

inline void ReleaseText(TestText* pText) {
  if (pText != nullptr && --pText->refs == 0) {
    --gLiveTexts;
    delete pText;
  }
}

inline TestText* Ref(TestText* pText) {
  if (pText != nullptr) ++pText->refs;
  return pText;
}

inline TestText* Load(const void* pValue) {
  TestText* pText;
  std::memcpy(&pText, pValue, sizeof pText);
  return pText;
}

inline void Store(void* pValue, TestText* pText) { std::memcpy(pValue, &pText, sizeof pText); }

inline YResult TextDisposeValue(void* pValue, YSizeType) {
  if (CountdownHits(gDisposeCountdown)) return Y_REPORT_CODE(kDisposeFailed);
  ReleaseText(Load(pValue));
  return Y_OK;
}

inline YResult TextCopyValue(const void* pSrcValue, YSizeType, void* pDstValue, YSizeType) {
  if (CountdownHits(gCopyCountdown)) return Y_REPORT_CODE(kCopyFailed);
  Store(pDstValue, Ref(Load(pSrcValue)));
  return Y_OK;
}

inline YResult TextSetValue(const void* pSrcValue, YSizeType, void* pDstValue, YSizeType) {
  TestText* pOld = Load(pDstValue);
  Store(pDstValue, Ref(Load(pSrcValue)));
  ReleaseText(pOld);
  return Y_OK;
}

inline YResult TextEqualsValues(const void* pValue1, YSizeType, const void* pValue2, YSizeType, YBoolean* pResult) {
  ++gEqualsCalls;
  if (CountdownHits(gEqualsCountdown)) return Y_REPORT_CODE(kEqualsFailed);
  TestText* p1 = Load(pValue1);
  TestText* p2 = Load(pValue2);
  bool equal = p1 == nullptr || p2 == nullptr ? p1 == p2 : p1->content == p2->content;
  *pResult = equal ? Y_TRUE : Y_FALSE;
  // A non-negative result of a procedure reaches the caller as 0.
  return 1;
}

}  // namespace ytest::counted
