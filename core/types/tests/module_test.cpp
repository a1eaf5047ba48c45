// Tests of the module object and the module registry: setters and getters,
// the lock after registration, validation, registration once, the clean-up of
// a failed registration, unregistration, first use, and the order of modules
// and of their thread-stop procedures.
#include "core/types.h"
#include "core/text.h"
#include "core/version.h"
#include "core/types/types_private.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// Stop and uninit procedures receive nothing but processEnding, so they report through this
// global. Entries keep call order, and tests compare the whole vector, so a missing, extra or
// reordered call fails.
std::vector<std::string> gCalls;
// Raised by ConfigurableCreate alone; the other create procedures leave it as it is.
int gCreateCalls = 0;

HYObject AsObject(HYModule hModule) { return ycore::ModuleAsObject(hModule); }

// The caller owns the one reference and gives it back with YObjectUnref, which the tests expect to
// return 0.
HYModule NewModule() {
  HYModule hModule = nullptr;
  Y_EXPECT_OK(YModuleCreate(&hModule));
  return hModule;
}

// Reads the name through the public getter and copies it out, so a test can compare it with a
// literal. A null string handle gives an empty text, and the reference from the getter is dropped
// before returning.
std::u16string NameOf(HYModule hModule) {
  HYString hName = nullptr;
  Y_EXPECT_OK(YModuleGetName(hModule, &hName));
  std::u16string text;
  if (hName != nullptr) {
    YInt32 length = 0;
    Y_EXPECT_OK(YStringGetLengthW(hName, &length));
    // The copy needs room for the terminator, which is then trimmed off. For "Name" the length is
    // 4, the buffer has 5 units, the copy must return 4, and the text ends with 4.
    text.resize(static_cast<size_t>(length) + 1);
    EXPECT_EQ(length, YStringCopyToW(hName, text.data(), length + 1));
    text.resize(static_cast<size_t>(length));
  }
  YStringUnref(hName);
  return text;
}

// ---- Modules of the tests: procedures record their calls ------------------------------------

YResult RecordStop(const char* what, YBoolean processEnding) {
  // The flag becomes part of the entry: "A stop" with Y_FALSE is recorded as "A stop false".
  gCalls.push_back(std::string(what) + (processEnding ? " true" : " false"));
  return Y_OK;
}

// Registration variable of the module made by ACreate. It is at file level because AModuleOf fills
// it while the dependence test reads it and unregisters through its address.
HYModule gA = nullptr;

YResult AThreadStop(YBoolean processEnding) noexcept { return RecordStop("A stop", processEnding); }
YResult BThreadStop(YBoolean processEnding) noexcept { return RecordStop("B stop", processEnding); }

// Each step runs only if the one before succeeded, so the first error is the one returned. After a
// failed setter *phModule still holds the new module, which is left to the caller. Settings belong
// here because a registered module refuses its setters.
YResult ACreate(HYModule* phModule) noexcept {
  YResult result = YModuleCreate(phModule);
  if (Y_SUCCEEDED(result)) result = YModuleSetOptions(*phModule, ymoUnicode);
  if (Y_SUCCEEDED(result)) result = YModuleSetThreadStopProc(*phModule, AThreadStop);
  return result;
}

// Gives ACreate and gA the form of a YModuleOfProc, so that module A can stand in a dependence
// table and be registered when a dependent module resolves it.
YResult AModuleOf(HYModule* phModule) noexcept { return ytest::RegisteredModuleOf(ACreate, &gA, phModule); }

YResult BCreate(HYModule* phModule) noexcept {
  // Static storage keeps the table alive after BCreate returns. The order counts: the dependence
  // test expects A at index 1 of the resolved modules, after the core.
  static const YModuleOfProc kDependences[] = {YCoreModuleOf, AModuleOf};
  YResult result = YModuleCreate(phModule);
  if (Y_SUCCEEDED(result)) result = YModuleSetOptions(*phModule, ymoUnicode);
  if (Y_SUCCEEDED(result)) result = YModuleSetDependences(*phModule, kDependences, 2);
  if (Y_SUCCEEDED(result)) result = YModuleSetThreadStopProc(*phModule, BThreadStop);
  return result;
}

// A module whose validation can be made to fail, counting its creations.
YModuleOptions gOptions = ymoLib;

// Reads gOptions when it is called, so a test must assign it before YModuleRegister; SetUp does
// not reset it. ymoLib alone fails validation and ymoUnicode passes. The counter is raised first,
// so a creation that fails later is counted too.
YResult ConfigurableCreate(HYModule* phModule) noexcept {
  ++gCreateCalls;
  YResult result = YModuleCreate(phModule);
  if (Y_SUCCEEDED(result)) result = YModuleSetOptions(*phModule, gOptions);
  return result;
}

// The code and text reported here must reach the caller of YModuleRegister unchanged, even though
// clean-up procedures run in between.
YResult FailingInit() noexcept { return Y_REPORT(Y_E_IO_ERROR, u"init failed", nullptr); }
YResult FailThreadStop(YBoolean processEnding) noexcept { return RecordStop("thread stop", processEnding); }
YResult FailUninit(YBoolean processEnding) noexcept { return RecordStop("uninit", processEnding); }

// The options are valid, so registration gets past validation and reaches the failing init
// procedure. The other two procedures then show which clean-up ran and in what order.
YResult FailingInitCreate(HYModule* phModule) noexcept {
  YResult result = YModuleCreate(phModule);
  if (Y_SUCCEEDED(result)) result = YModuleSetOptions(*phModule, ymoUnicode);
  if (Y_SUCCEEDED(result)) result = YModuleSetInitProc(*phModule, FailingInit);
  if (Y_SUCCEEDED(result)) result = YModuleSetThreadStopProc(*phModule, FailThreadStop);
  if (Y_SUCCEEDED(result)) result = YModuleSetUninitProc(*phModule, FailUninit);
  return result;
}

// SetUp does not reset this counter. A further test that triggers CountingFirstUse would have to
// reset it or compare against its earlier value.
int gFirstUseCalls = 0;
YResult CountingFirstUse() noexcept {
  ++gFirstUseCalls;
  return Y_OK;
}

// With a first-use procedure set, the module stays uninitialized after registration until someone
// asks for the first use.
YResult FirstUseCreate(HYModule* phModule) noexcept {
  YResult result = YModuleCreate(phModule);
  if (Y_SUCCEEDED(result)) result = YModuleSetOptions(*phModule, ymoUnicode);
  if (Y_SUCCEEDED(result)) result = YModuleSetFirstUseProc(*phModule, CountingFirstUse);
  return result;
}

// The least a module needs to pass validation: ymoUnicode, with no name, dependences or
// procedures.
YResult PlainCreate(HYModule* phModule) noexcept {
  YResult result = YModuleCreate(phModule);
  if (Y_SUCCEEDED(result)) result = YModuleSetOptions(*phModule, ymoUnicode);
  return result;
}

// Claims success without a module, so the registry has to check the handle as well as the result.
YResult NullCreate(HYModule* phModule) noexcept {
  *phModule = nullptr;
  return Y_OK;
}

class ModuleTest : public ::testing::Test {
 protected:
  // Clears the recorded calls, the creation count and the last error, which many tests require to
  // be empty at their end. gOptions, gFirstUseCalls and gA carry over from test to test.
  void SetUp() override {
    gCalls.clear();
    gCreateCalls = 0;
    ycore::ErrorClearLast();
  }
};

// ---- Module object ------------------------------------------------------------------------------

TEST_F(ModuleTest, ANewModuleIsEmptyBuiltInAndUnregistered) {
  HYModule hModule = NewModule();
  ASSERT_NE(nullptr, hModule);
  EXPECT_EQ(1, hModule->builtIn);
  EXPECT_EQ(0, hModule->locked);
  EXPECT_EQ(nullptr, hModule->registrationVariable);
  // Starts at a value other than the expected one, so the check fails if the getter writes
  // nothing.
  YModuleOptions options = ymoDebug;
  Y_EXPECT_OK(YModuleGetOptions(hModule, &options));
  EXPECT_EQ(ymoNone, options);
  // A null buffer with length 0 asks for the number of dependences.
  EXPECT_EQ(0, YModuleGetDependences(hModule, nullptr, 0));
  EXPECT_EQ(u"", NameOf(hModule));
  // Releasing an unregistered module touches no variable.
  EXPECT_EQ(0, YObjectUnref(AsObject(hModule)));
  ExpectNoLastError();
}

TEST_F(ModuleTest, SettersAndGetters) {
  HYModule hModule = NewModule();
  Y_EXPECT_OK(YModuleSetNameW(hModule, u"Name"));
  Y_EXPECT_OK(YModuleSetTitleA(hModule, "Title"));
  Y_EXPECT_OK(YModuleSetVersionMajor(hModule, 4));
  Y_EXPECT_OK(YModuleSetVersionMinor(hModule, -1));  // any value is accepted here
  EXPECT_EQ(u"Name", NameOf(hModule));
  HYString hTitle = nullptr;
  Y_EXPECT_OK(YModuleGetTitle(hModule, &hTitle));
  EXPECT_NE(nullptr, hTitle);
  YStringUnref(hTitle);
  HYString hCompany = nullptr;
  Y_EXPECT_OK(YModuleGetCompany(hModule, &hCompany));
  // A text that was never set is not an error: the getter succeeds and gives a null handle.
  EXPECT_EQ(nullptr, hCompany);
  YInt32 value = 0;
  Y_EXPECT_OK(YModuleGetVersionMajor(hModule, &value));
  EXPECT_EQ(4, value);
  Y_EXPECT_OK(YModuleGetVersionMinor(hModule, &value));
  EXPECT_EQ(-1, value);
  // Setting the name it has keeps the same string.
  HYString hBefore = hModule->name;
  HYString hSame = nullptr;
  Y_ASSERT_OK(YModuleGetName(hModule, &hSame));
  Y_EXPECT_OK(YModuleSetName(hModule, hSame));
  // Compares handles, not texts. hBefore holds no reference of its own, but hSame does until after
  // this check, so the string cannot be freed and its address reused in the meantime.
  EXPECT_EQ(hBefore, hModule->name);
  YStringUnref(hSame);
  // ToString of a module is its name.
  HYString hText = nullptr;
  Y_ASSERT_OK(YObjectToString(AsObject(hModule), nullptr, &hText));
  EXPECT_EQ(hModule->name, hText);
  YStringUnref(hText);
  // A result of 0 also shows that the getters and ToString left no extra reference on the module.
  EXPECT_EQ(0, YObjectUnref(AsObject(hModule)));
  ExpectNoLastError();
}

TEST_F(ModuleTest, ArgumentChecks) {
  struct Case {
    const char* name;
    std::function<YResult()> call;
    const char16_t* message;
    const char16_t* paramName;
  };
  HYModule hModule = NewModule();
  YInt32 value = 0;
  // Where a function takes two pointers, separate rows leave out one at a time, as with "get
  // version" and "get version value", so the message and parameter name show which check answered.
  const std::vector<Case> cases = {
      {"create", [] { return YModuleCreate(nullptr); }, u"phModule is NULL", u"phModule"},
      {"set options", [] { return YModuleSetOptions(nullptr, ymoUnicode); }, u"hModule is NULL", u"hModule"},
      {"set name", [] { return YModuleSetNameW(nullptr, u"x"); }, u"hModule is NULL", u"hModule"},
      {"set flags", [] { return YModuleSetFlags(nullptr, 0); }, u"hModule is NULL", u"hModule"},
      {"get version", [&] { return YModuleGetVersionBuild(nullptr, &value); }, u"hModule is NULL", u"hModule"},
      {"get version value", [&] { return YModuleGetVersionBuild(hModule, nullptr); }, u"pValue is NULL", u"pValue"},
      {"get options value", [&] { return YModuleGetOptions(hModule, nullptr); }, u"pValue is NULL", u"pValue"},
      {"get dependences", [] { return YModuleGetDependences(nullptr, nullptr, 0); }, u"hModule is NULL", u"hModule"},
      {"validate", [] { return YModuleValidate(nullptr); }, u"hModule is NULL", u"hModule"},
      {"register create", [] { return YModuleRegister(nullptr, &gA); }, u"pCreate is NULL", u"pCreate"},
      {"register variable", [] { return YModuleRegister(PlainCreate, nullptr); }, u"phModule is NULL",
       u"phModule"},
      {"unregister", [] { return YModuleUnregister(nullptr); }, u"phModule is NULL", u"phModule"},
      {"initialize", [] { return YModuleInitialize(nullptr, Y_TRUE); }, u"hModule is NULL", u"hModule"},
      {"ensure available", [] { return YModuleEnsureAvailable(nullptr, Y_FALSE); },
       u"One of pModuleOf elements is NULL", u"pModuleOf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // YModuleGetDependences fits the same comparison because it returns either a count or an error
    // code.
    EXPECT_EQ(Y_E_ARGUMENT_NULL, c.call());
    ExpectLastError(Y_E_ARGUMENT_NULL, c.message, c.paramName);
  }
  // A handle that is not null is not enough: this module was never registered, so even a call that
  // does not ask for the first use is refused.
  EXPECT_EQ(Y_E_INVALID_OPERATION, YModuleInitialize(hModule, Y_FALSE));
  ExpectLastError(Y_E_INVALID_OPERATION, u"The YModule is not available", nullptr);
  EXPECT_EQ(0, YObjectUnref(AsObject(hModule)));
}

TEST_F(ModuleTest, ValidationOfOptionsDependencesAndVersions) {
  struct Case {
    const char* name;
    YModuleOptions options;
    YInt32 minor;
    YInt32 build;
    const char16_t* message;  // NULL: validates
  };
  const char16_t* kOptions = u"The specified hModule options are incompatible with YCore module options";
  // "Lib alone" fails while "Unicode | Lib" passes, so it is the missing ymoUnicode that is
  // refused. In the last row minor and build are both -1 and the message names the minor, which
  // fixes the order of these two checks.
  const Case cases[] = {
      {"Unicode | Lib", static_cast<YModuleOptions>(ymoUnicode | ymoLib), 0, 0, nullptr},
      {"Lib alone", ymoLib, 0, 0, kOptions},
      {"Unicode | NoUnicode", static_cast<YModuleOptions>(ymoUnicode | ymoNoUnicode), 0, 0, kOptions},
      {"Unicode | NoAnsiFunc", static_cast<YModuleOptions>(ymoUnicode | ymoNoAnsiFunc), 0, 0, kOptions},
      {"build negative", ymoUnicode, 0, -1, u"The specified hModule VersionBuild is less than zero"},
      {"minor before build", ymoUnicode, -1, -1, u"The specified hModule VersionMinor is less than zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HYModule hModule = NewModule();
    // The setters take bad values without complaint; it is YModuleValidate that judges them.
    YModuleSetOptions(hModule, c.options);
    YModuleSetVersionMinor(hModule, c.minor);
    YModuleSetVersionBuild(hModule, c.build);
    if (c.message == nullptr) {
      Y_EXPECT_OK(YModuleValidate(hModule));
      EXPECT_EQ(1, hModule->initialized);  // no first-use procedure
    } else {
      EXPECT_EQ(Y_E_INVALID_ARGUMENT, YModuleValidate(hModule));
      ExpectLastError(Y_E_INVALID_ARGUMENT, c.message, u"hModule");
    }
    // The count reaches 0 in both branches, so validation keeps no reference to the module whether
    // it passes or fails.
    EXPECT_EQ(0, YObjectUnref(AsObject(hModule)));
  }
  // Dependences (core, NULL): the core is resolved, then the NULL one refused;
  // the core's reference goes with the rejected module.
  HYModule hCore = nullptr;
  Y_ASSERT_OK(YCoreModuleOf(&hCore));
  // Taken while this test holds its own reference to the core, so later differences come from
  // hModule. With a count of n here, the failed validation leaves n + 1 and releasing the module
  // brings back n.
  const YInt32 coreCount = hCore->header.refCount;
  HYModule hModule = NewModule();
  const YModuleOfProc dependences[] = {YCoreModuleOf, nullptr};
  YModuleSetOptions(hModule, ymoUnicode);
  // The setter accepts the null entry; the refusal comes when validation walks the table.
  Y_ASSERT_OK(YModuleSetDependences(hModule, dependences, 2));
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YModuleValidate(hModule));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified hModule one of dependences is NULL", nullptr);
  EXPECT_EQ(coreCount + 1, hCore->header.refCount);
  EXPECT_EQ(0, YObjectUnref(AsObject(hModule)));
  EXPECT_EQ(coreCount, hCore->header.refCount);
  YObjectUnref(AsObject(hCore));
}

// ---- Registry --------------------------------------------------------------------------------

TEST_F(ModuleTest, ARegisteredModuleIsLockedAndListed) {
  // Static because the registry remembers the address of the variable, not just the handle. It
  // also lets the lambdas below use it without a capture.
  static HYModule hVariable = nullptr;
  Y_ASSERT_OK(YModuleRegister(PlainCreate, &hVariable));
  ASSERT_NE(nullptr, hVariable);
  EXPECT_EQ(&hVariable, hVariable->registrationVariable);
  // A variable already set: success without calling the create procedure.
  gOptions = ymoUnicode;
  Y_EXPECT_OK(YModuleRegister(ConfigurableCreate, &hVariable));
  // The options were made valid first, so a wrongly made call would succeed unnoticed; the counter
  // is what would reveal it.
  EXPECT_EQ(0, gCreateCalls);
  // Every setter and the flags operation refuse, the field unchanged.
  const std::vector<std::function<YResult()>> setters = {
      [] { return YModuleSetOptions(hVariable, ymoLib); },
      [] { return YModuleSetNameW(hVariable, u"changed"); },
      [] { return YModuleSetVersionMajor(hVariable, 9); },
      [] { return YModuleSetInitProc(hVariable, nullptr); },
      [] { return YModuleSetDependences(hVariable, nullptr, 0); },
      [] { return YModuleSetFlags(AsObject(hVariable), 1); },
  };
  for (const auto& setter : setters) {
    EXPECT_EQ(Y_E_INVALID_OPERATION, setter());
    ExpectLastError(Y_E_INVALID_OPERATION, u"The YModule is locked", nullptr);
  }
  YModuleOptions options = ymoNone;
  Y_EXPECT_OK(YModuleGetOptions(hVariable, &options));
  // The refused setter tried ymoLib and the refused flags call tried 1, yet both fields still hold
  // their values from before.
  EXPECT_EQ(ymoUnicode, options);
  EXPECT_EQ(0u, hVariable->header.flags);
  // The registry lists it after the core module.
  HYModule* arhModules = nullptr;
  YInt32 count = 0;
  Y_ASSERT_OK(YCoreGetModules(&arhModules, &count));
  // At least the core and this module must be there. The upper end stays open, since other modules
  // may be registered in the same process.
  ASSERT_LE(2, count);
  HYModule hCore = nullptr;
  Y_ASSERT_OK(YCoreModuleOf(&hCore));
  EXPECT_EQ(hCore, arhModules[0]);
  bool listed = false;
  // Looks for the module at any position, so the check does not depend on what else is registered.
  for (YInt32 i = 0; i < count; ++i) listed = listed || arhModules[i] == hVariable;
  EXPECT_TRUE(listed);
  Y_EXPECT_OK(YObjectFreeArray(reinterpret_cast<HYObject*>(arhModules), count));
  YObjectUnref(AsObject(hCore));
  // Unregistering with a copy of the variable is refused; then it goes.
  HYModule hCopy = hVariable;
  // The handle is the same but &hCopy is not the address used at registration, and the registry
  // compares addresses.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YModuleUnregister(&hCopy));
  ExpectLastError(Y_E_INVALID_ARGUMENT,
                  u"YModule is unregistered with different pointer to variable that it was registered with", nullptr);
  // The refused call changed nothing: the module is still locked and hVariable still points to it.
  EXPECT_EQ(1, hVariable->locked);
  Y_EXPECT_OK(YModuleUnregister(&hVariable));
  EXPECT_EQ(nullptr, hVariable);
  // A NULL variable: nothing to do.
  Y_EXPECT_OK(YModuleUnregister(&hVariable));
  ExpectNoLastError();
}

TEST_F(ModuleTest, AFailedValidationReleasesTheModuleAndALaterRegistrationSucceeds) {
  static HYModule hVariable = nullptr;
  gOptions = ymoLib;
  // The create procedure does run here; the module is refused afterwards, because ymoLib lacks
  // ymoUnicode.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YModuleRegister(ConfigurableCreate, &hVariable));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified hModule options are incompatible with YCore module options",
                  u"hModule");
  // The variable must stay null, or the next registration would take the module for registered and
  // return without creating one.
  EXPECT_EQ(nullptr, hVariable);
  gOptions = ymoUnicode;
  Y_EXPECT_OK(YModuleRegister(ConfigurableCreate, &hVariable));
  EXPECT_NE(nullptr, hVariable);
  // One creation for the refused attempt and one for the successful one.
  EXPECT_EQ(2, gCreateCalls);
  // Also sets hVariable back to null, which the next check needs: with the variable still set,
  // YModuleRegister would succeed without calling NullCreate.
  Y_EXPECT_OK(YModuleUnregister(&hVariable));
  // A create procedure that makes no module.
  EXPECT_EQ(Y_E_NULL_OBJECT_REFERENCE, YModuleRegister(NullCreate, &hVariable));
  ExpectLastError(Y_E_NULL_OBJECT_REFERENCE, nullptr, nullptr);
}

TEST_F(ModuleTest, AFailingInitStopsAndUninitsTheModuleBeforeItIsReleased) {
  static HYModule hVariable = nullptr;
  EXPECT_EQ(Y_E_IO_ERROR, YModuleRegister(FailingInitCreate, &hVariable));
  ExpectLastError(Y_E_IO_ERROR, u"init failed", nullptr);
  EXPECT_EQ(nullptr, hVariable);
  // Both procedures run although init failed, thread stop before uninit, and with processEnding
  // false. Such procedures must therefore cope with a module whose init did not finish.
  EXPECT_EQ((std::vector<std::string>{"thread stop false", "uninit false"}), gCalls);
}

TEST_F(ModuleTest, FirstUseRunsOnceOnRequest) {
  static HYModule hVariable = nullptr;
  Y_ASSERT_OK(YModuleRegister(FirstUseCreate, &hVariable));
  // Registration alone does not run the first-use procedure.
  EXPECT_EQ(0, hVariable->initialized);
  Y_EXPECT_OK(YModuleInitialize(hVariable, Y_FALSE));
  // Y_FALSE succeeds without running the procedure, as the module is registered.
  EXPECT_EQ(0, gFirstUseCalls);
  Y_EXPECT_OK(YModuleInitialize(hVariable, Y_TRUE));
  Y_EXPECT_OK(YModuleInitialize(hVariable, Y_TRUE));
  // The second request found the module initialized and did not run the procedure again.
  EXPECT_EQ(1, gFirstUseCalls);
  Y_EXPECT_OK(YModuleUnregister(&hVariable));
  // Without a first-use procedure the request succeeds at once.
  Y_ASSERT_OK(YModuleRegister(PlainCreate, &hVariable));
  Y_EXPECT_OK(YModuleInitialize(hVariable, Y_TRUE));
  Y_EXPECT_OK(YModuleUnregister(&hVariable));
  ExpectNoLastError();
}

TEST_F(ModuleTest, DependencesRegisterFirstAndStopLast) {
  static HYModule hB = nullptr;
  // Only B is registered by name. A gets registered because B lists AModuleOf as a dependence,
  // which is why gA is set afterwards.
  Y_ASSERT_OK(YModuleRegister(BCreate, &hB));
  ASSERT_NE(nullptr, gA);
  HYModule* arhModules = nullptr;
  YInt32 count = 0;
  Y_ASSERT_OK(YCoreGetModules(&arhModules, &count));
  // With -1 as "not found", a missing A fails the check against 0, and a missing B fails the
  // comparison with A's index.
  YInt32 indexA = -1;
  YInt32 indexB = -1;
  for (YInt32 i = 0; i < count; ++i) {
    if (arhModules[i] == gA) indexA = i;
    if (arhModules[i] == hB) indexB = i;
  }
  EXPECT_LE(0, indexA);
  // A dependence stands before its dependent in the list, although B's registration was the one
  // requested.
  EXPECT_LT(indexA, indexB);
  Y_EXPECT_OK(YObjectFreeArray(reinterpret_cast<HYObject*>(arhModules), count));
  HYModule resolved[2] = {};
  EXPECT_EQ(2, YModuleGetDependences(hB, nullptr, 0));
  // One slot for two dependences is an error; the list is not cut short.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YModuleGetDependences(hB, resolved, 1));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valuesLength is insufficient", u"valuesLength");
  EXPECT_EQ(2, YModuleGetDependences(hB, resolved, 2));
  EXPECT_EQ(gA, resolved[1]);
  // The successful call handed out a reference for each entry, and these are given back here.
  // Without this the modules would keep extra references.
  YObjectUnrefArray(reinterpret_cast<HYObject*>(resolved), 2);
  gCalls.clear();
  Y_EXPECT_OK(YCoreStopModules(Y_FALSE));
  // Stopping goes against the order of registration, so B can still rely on A while its own stop
  // procedure runs.
  EXPECT_EQ((std::vector<std::string>{"B stop false", "A stop false"}), gCalls);
  gCalls.clear();
  Y_EXPECT_OK(YModuleUnregister(&hB));
  // Unregistering B stops B once more and leaves A alone: a module registered as a dependence does
  // not go with its dependent.
  EXPECT_EQ((std::vector<std::string>{"B stop false"}), gCalls);
  // A therefore needs its own call, made after its dependent B is gone and through the variable it
  // was registered with.
  Y_EXPECT_OK(YModuleUnregister(&gA));
  ExpectNoLastError();
}

TEST_F(ModuleTest, TextsCopiedIntoCallerBuffers) {
  HYModule hModule = NewModule();
  Y_ASSERT_OK(YModuleSetNameW(hModule, u"Module"));
  // With no buffer the result is the length without the terminator.
  EXPECT_EQ(6, YModuleGetNameA(hModule, nullptr, 0));
  YAChar name[8] = {};
  // "Module" has 6 characters and needs 7 with its terminator, so a size of 6 is refused and 7,
  // below, is just enough.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YModuleGetNameA(hModule, name, 6));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is insufficient", u"valueSize");
  EXPECT_EQ(6, YModuleGetNameA(hModule, name, 7));
  EXPECT_STREQ("Module", name);
  YWChar wide[8] = {};
  EXPECT_EQ(6, YModuleGetNameW(hModule, wide, 8));
  EXPECT_EQ(std::u16string(u"Module"), std::u16string(wide));
  // A text that was never set counts as empty, not as an error.
  EXPECT_EQ(0, YModuleGetCopyrightA(hModule, nullptr, 0));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YModuleGetNameA(nullptr, name, 8));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hModule is NULL", u"hModule");
  EXPECT_EQ(0, YObjectUnref(AsObject(hModule)));
}

// The core module reports the package's version: major, minor and patch as
// its major, minor and build, revision 0.
TEST_F(ModuleTest, CoreVersionIsThePackageVersion) {
  HYModule hCore = nullptr;
  Y_ASSERT_OK(YCoreModuleOf(&hCore));
  // Starting at -1 exposes a getter that reports success but writes nothing, above all for the
  // revision, whose expected value is 0.
  YInt32 version[4] = {-1, -1, -1, -1};
  Y_EXPECT_OK(YModuleGetVersionMajor(hCore, &version[0]));
  Y_EXPECT_OK(YModuleGetVersionMinor(hCore, &version[1]));
  Y_EXPECT_OK(YModuleGetVersionBuild(hCore, &version[2]));
  Y_EXPECT_OK(YModuleGetVersionRevision(hCore, &version[3]));
  YObjectUnref(AsObject(hCore));
  // The package has three parts and the module four, so the revision is compared with a fixed 0.
  const YInt32 package[4] = {Y_PACKAGE_VERSION_MAJOR, Y_PACKAGE_VERSION_MINOR, Y_PACKAGE_VERSION_PATCH, 0};
  YLibraryInfoA info;
  Y_ASSERT_OK(YCoreGetInfoA(&info));
  const YInt32 reported[4] = {info.VersionMajor, info.VersionMinor, info.VersionBuild, info.VersionRevision};
  // The same four values are checked along two paths, the core module's getters and the library
  // information, so a failure tells which of them disagrees.
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(package[i], version[i]) << "module version part " << i;
    EXPECT_EQ(package[i], reported[i]) << "library information version part " << i;
  }
}

// The version header a program compiles against names the version the
// library reports at run time: major, minor and patch as the core's major,
// minor and build; the text and the number are made of the same parts.
TEST_F(ModuleTest, VersionHeaderIsWhatTheLibraryReports) {
  YLibraryInfoA info;
  Y_ASSERT_OK(YCoreGetInfoA(&info));
  EXPECT_EQ(YBIO_VERSION_MAJOR, info.VersionMajor);
  EXPECT_EQ(YBIO_VERSION_MINOR, info.VersionMinor);
  EXPECT_EQ(YBIO_VERSION_PATCH, info.VersionBuild);
  const YInt32 package[3] = {Y_PACKAGE_VERSION_MAJOR, Y_PACKAGE_VERSION_MINOR, Y_PACKAGE_VERSION_PATCH};
  // Compares the two sets of macros directly, so a mismatch between the headers shows apart from
  // what the library reports.
  EXPECT_EQ(package[0], YBIO_VERSION_MAJOR);
  EXPECT_EQ(package[1], YBIO_VERSION_MINOR);
  EXPECT_EQ(package[2], YBIO_VERSION_PATCH);
  const std::string text = std::to_string(info.VersionMajor) + "." + std::to_string(info.VersionMinor) + "." +
                           std::to_string(info.VersionBuild);
  EXPECT_EQ(text, YBIO_VERSION_STRING);
  // Two decimal digits each for minor and patch: 4.1.0 gives 4 * 10000 + 1 * 100 + 0 = 40100. A
  // minor or patch of 100 or more would run into the part above it.
  EXPECT_EQ(info.VersionMajor * 10000 + info.VersionMinor * 100 + info.VersionBuild, YBIO_VERSION_NUMBER);
}

TEST_F(ModuleTest, CoreInformation) {
  YLibraryInfoA info;
  // Fills the structure with a nonzero pattern, so the zeros expected below must have been written
  // by YCoreGetInfoA.
  std::memset(&info, 0x55, sizeof info);
  Y_ASSERT_OK(YCoreGetInfoA(&info));
  EXPECT_STREQ("YCore", info.Name);
  // These are literal numbers, unlike in the two tests before, so a change of the package version
  // has to be made here as well.
  EXPECT_EQ(4, info.VersionMajor);
  EXPECT_EQ(1, info.VersionMinor);
  EXPECT_EQ(0, info.VersionBuild);
  EXPECT_EQ(0, info.VersionRevision);
  EXPECT_EQ(0, info.Terminator);
  YLibraryInfoW wideInfo;
  Y_ASSERT_OK(YCoreGetInfoW(&wideInfo));
  EXPECT_EQ(std::u16string(u"YCore"), std::u16string(wideInfo.Name));
  EXPECT_EQ(4, wideInfo.VersionMajor);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YCoreGetInfoA(nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pInfo is NULL", u"pInfo");
  // The core module as registered.
  HYModule hCore = nullptr;
  Y_ASSERT_OK(YCoreModuleOf(&hCore));
  YModuleOptions options = ymoNone;
  Y_ASSERT_OK(YModuleGetOptions(hCore, &options));
  // Compared as a plain number, so a change in the values of the option constants is noticed too,
  // not just a different choice of options.
  EXPECT_EQ(36, static_cast<int>(options));
  EXPECT_EQ(1, hCore->locked);
  // The core depends on no other module, which fits its place at the head of the registry's list.
  EXPECT_EQ(0, YModuleGetDependences(hCore, nullptr, 0));
  YObjectUnref(AsObject(hCore));
}

}  // namespace
