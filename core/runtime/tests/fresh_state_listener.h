// The GoogleTest listener that gives each test of a program the state of a
// fresh process: it clears the thread's last error around every test, and it
// fails a test that leaves a module of its own registered (with the test types
// registered in it), withdrawing that module so that the next test starts clean.
#pragma once

#include "core/runtime/runtime_private.h"
#include "core/text.h"
#include "core/types.h"
#include "core/types/types_private.h"
#include "core/types/tests/test_types.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ytest {

class FreshStateListener : public ::testing::EmptyTestEventListener {
 public:
  // Installs the listener in the program's listener list (which owns it).
  static void Install() { ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStateListener); }

  void OnTestStart(const ::testing::TestInfo&) override {
    ycore::ErrorClearLast();
    modulesAtStart_ = Modules();
  }

  // Runs before the result printer reports the test (end events are sent to
  // the listeners in reverse order), so a failure added here is the test's own.
  void OnTestEnd(const ::testing::TestInfo&) override {
    // A test that ends right after checking an expected error leaves it set.
    ycore::ErrorClearLast();
    for (const Registration& module : Modules()) {
      if (Contains(modulesAtStart_, module)) continue;
      ADD_FAILURE() << "the test left the module \"" << ModuleName(module.handle)
                    << "\" registered with its types: " << TypeNames(module.handle);
      YResult result = YModuleUnregister(module.variable);
      ycore::ErrorClearLast();
      Y_EXPECT_OK(result) << "the module left behind could not be unregistered";
    }
    modulesAtStart_.clear();
  }

 private:
  struct Registration {
    HYModule handle;
    HYModule* variable;
    bool operator==(const Registration& other) const {
      return handle == other.handle && variable == other.variable;
    }
  };

  static bool Contains(const std::vector<Registration>& modules, const Registration& module) {
    for (const Registration& m : modules) {
      if (m == module) return true;
    }
    return false;
  }

  // The modules registered now, read from the module registry's list.
  static std::vector<Registration> Modules() {
    std::vector<Registration> modules;
    if (!ycore::TypeRegistryReady()) return modules;
    ycore::RegistryGuard guard;
    YList* pList = ycore::ModuleList();
    if (pList == nullptr || pList->items == nullptr) return modules;
    const auto* items = static_cast<const HYModule*>(pList->items);
    for (YInt32 i = 0; i < pList->count; ++i) {
      modules.push_back({items[i], items[i]->registrationVariable});
    }
    return modules;
  }

  static std::string Narrow(const YWChar* sz) {
    std::string out;
    for (; sz != nullptr && *sz != 0; ++sz) out.push_back(*sz < 128 ? static_cast<char>(*sz) : '?');
    return out;
  }

  static std::string ModuleName(HYModule hModule) {
    const YWChar* sz = nullptr;
    if (hModule->name != nullptr) YStringGetBufferW(hModule->name, nullptr, &sz);
    return sz == nullptr ? std::string("(unnamed)") : Narrow(sz);
  }

  // The names of the test types registered in the module.
  static std::string TypeNames(HYModule hModule) {
    std::string names;
    for (HYType* phVariable : RegisteredTestTypes()) {
      HYType hType = ycore::TypeVariableLoad(phVariable);
      if (hType == nullptr || hType->module != hModule) continue;
      if (!names.empty()) names += ", ";
      names += Narrow(hType->name);
    }
    return names.empty() ? std::string("none of the test types") : names;
  }

  std::vector<Registration> modulesAtStart_;
};

}  // namespace ytest
