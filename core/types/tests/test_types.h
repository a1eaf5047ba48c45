// Registered types for the tests: a definition function and a type function
// made from a record template (with the list of the test types registered so
// far), a test's reference to one, and the building of basic and object records.
#pragma once

#include "core/types.h"
#include "core/types/types_private.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace ytest {

// The definition function of the record *kRecord.
template <const auto* kRecord>
YResult DefineFromTemplate(HYType* ppType) noexcept {
  if (ppType == nullptr) return YErrorSetLastW(Y_E_ARGUMENT_NULL, u"ppType is NULL", u"ppType", 0, nullptr, 0);
  return ycore::TypeDefineFrom(kRecord, sizeof *kRecord, ppType);
}

// The type variables of every test type registered so far, each once, for
// the check of what a test leaves registered (fresh_state_listener.h).
inline std::mutex& RegisteredTestTypesLock() {
  static std::mutex lock;
  return lock;
}
inline std::vector<HYType*>& RegisteredTestTypesList() {
  static std::vector<HYType*> variables;
  return variables;
}
inline void NoteRegisteredTestType(HYType* phVariable) {
  std::lock_guard<std::mutex> guard(RegisteredTestTypesLock());
  std::vector<HYType*>& variables = RegisteredTestTypesList();
  for (HYType* p : variables) {
    if (p == phVariable) return;
  }
  variables.push_back(phVariable);
}
inline std::vector<HYType*> RegisteredTestTypes() {
  std::lock_guard<std::mutex> guard(RegisteredTestTypesLock());
  return RegisteredTestTypesList();
}

// The type variable and the type function of the record *kRecord.
template <const auto* kRecord>
struct TestType {
  static inline HYType variable = nullptr;
  static YResult TypeOf(HYType* phType) noexcept {
    if (ycore::TypeVariableLoad(&variable) == nullptr) {
      YResult result = YTypeRegister(DefineFromTemplate<kRecord>, &variable);
      if (Y_FAILED(result)) {
        if (phType != nullptr) *phType = nullptr;
        return result;
      }
      NoteRegisteredTestType(&variable);
    }
    return ycore::TypeRefOut(variable, phType);
  }
};

// The test's own reference to a registered test type.
template <const auto* kRecord>
HYType TestTypeRef() {
  HYType hType = nullptr;
  EXPECT_EQ(Y_OK, TestType<kRecord>::TypeOf(&hType));
  return hType;
}

// A basic value type without base, in the core module.
constexpr YBasicTypeRecord BasicRecord(const YWChar* name, YSizeType instanceSize, YBoolean isEquatable,
                                       YTypeDisposeValueProc disposeValue = nullptr,
                                       YTypeCopyValueProc copyValue = nullptr,
                                       YTypeSetValueProc setValue = nullptr,
                                       YTypeEqualsValuesProc equalsValues = nullptr) {
  YBasicTypeRecord record{};
  record.common.moduleOf = YCoreModuleOf;
  record.common.size = sizeof(YBasicTypeRecord);
  record.common.instanceSize = instanceSize;
  record.common.typeCode = ytcOther;
  record.common.kind = Y_TYPE_KIND_BASIC | Y_TYPE_KIND_PUBLIC;
  record.common.name = name;
  record.common.isEquatable = isEquatable;
  record.common.DisposeValue = disposeValue;
  record.common.CopyValue = copyValue;
  record.common.SetValue = setValue;
  record.common.EqualsValues = equalsValues;
  return record;
}

// An object class derived from YObject with no slot of its own.
constexpr YObjectTypeRecord ObjectRecord(const YWChar* name, YSizeType instanceSize = sizeof(YObject_)) {
  YObjectTypeRecord record{};
  record.common.moduleOf = YCoreModuleOf;
  record.common.baseTypeOf = YObjectTypeOf;
  record.common.baseSize = sizeof(YObjectTypeRecord);
  record.common.size = sizeof(YObjectTypeRecord);
  record.common.baseInstanceSize = sizeof(YObject_);
  record.common.instanceSize = instanceSize;
  record.common.typeCode = ytcOther;
  record.common.kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC;
  record.common.name = name;
  return record;
}

}  // namespace ytest
