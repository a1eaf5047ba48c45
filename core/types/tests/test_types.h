// Registered types for the tests: a definition function and a type function
// made from a record template (with the list of the test types registered so
// far), a test's reference to one, and the building of basic and object records.
#pragma once

#include "core/module_kit.h"
#include "core/types.h"
#include "core/types/types_private.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace ytest {

// The definition function of the record *kRecord.
template <const auto* kRecord>
constexpr YTypeDefineProc DefineFromTemplate = ycore::TypeFunctions<kRecord>::Define;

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

// The type variable and the type function of the record *kRecord: the
// kit's, with the variable noted among the registered test types once the
// type is registered.
template <const auto* kRecord>
struct TestType {
  static inline HYType& variable = ycore::TypeFunctions<kRecord>::variable;
  static YResult TypeOf(HYType* phType) noexcept {
    const bool registers = ycore::TypeVariableLoad(&variable) == nullptr;
    YResult result = ycore::TypeFunctions<kRecord>::TypeOf(phType);
    if (registers && Y_SUCCEEDED(result)) NoteRegisteredTestType(&variable);
    return result;
  }
};

// The test's own reference to a registered test type.
template <const auto* kRecord>
HYType TestTypeRef() {
  HYType hType = nullptr;
  Y_EXPECT_OK(TestType<kRecord>::TypeOf(&hType));
  return hType;
}

// A basic value type without base, in the core module.
constexpr YBasicTypeRecord BasicRecord(const YWChar* name, YSizeType instanceSize, YBoolean isEquatable,
                                       YTypeDisposeValueProc disposeValue = nullptr,
                                       YTypeCopyValueProc copyValue = nullptr,
                                       YTypeSetValueProc setValue = nullptr,
                                       YTypeEqualsValuesProc equalsValues = nullptr) {
  return ycore::BasicRecord(YCoreModuleOf, {
      .name = name,
      .instanceSize = instanceSize,
      .isEquatable = isEquatable,
      .valueSlots = {
          .DisposeValue = disposeValue,
          .CopyValue = copyValue,
          .SetValue = setValue,
          .EqualsValues = equalsValues,
      },
  });
}

// An object class derived from YObject with no slot of its own.
constexpr YObjectTypeRecord ObjectRecord(const YWChar* name, YSizeType instanceSize = sizeof(YObject_)) {
  return ycore::ObjectRecord(YCoreModuleOf, {
      .name = name,
      .instanceSize = instanceSize,
  });
}

}  // namespace ytest
