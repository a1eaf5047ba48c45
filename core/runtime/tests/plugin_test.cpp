// Tests of the plug-in module: the plug-name and interface-description checks,
// the validity check that registration runs (each refusal with its message),
// the setters refusing a registered module, and the getters.
#include "core/plugin.h"
#include "core/runtime/tests/module_query.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ytest::ExpectLastError;
using ytest::Narrow;

// A version range from two versions major.minor.
constexpr YVersionRange Range(int fromMajor, int fromMinor, int toMajor, int toMinor) {
  // Each version takes 16 bits, major in the high byte and minor in the low one, and the lower
  // bound goes into the upper half. Range(2, 4, 2, 3) gives 0x0204 and 0x0203, together
  // 0x02040203. A minor above 255 would spill into the major.
  return static_cast<YVersionRange>(((fromMajor << 8 | fromMinor) << 16) | (toMajor << 8 | toMinor));
}

// Only the addresses of these two matter here: they give the version entries non-null interface
// pointers that differ from each other.
int gTableA = 0;
int gTableB = 0;

// Plug and Unplug do nothing but have to exist, because registration refuses a description in
// which either procedure is NULL.
YResult Plug(HYString, YVersion, void*, HYPlugin) noexcept { return Y_OK; }
YResult Unplug() noexcept { return Y_OK; }

// ---- Checks ------------------------------------------------------------------------------

struct NameCase {
  const char16_t* value;
  // Chooses between a single name and a list of names separated by semicolons; the same text can
  // pass one way and fail the other.
  YBoolean allowSemicolon;
  YResult code;
  const char16_t* message;
  const char16_t* paramName;
};

TEST(PluginCheckName, AcceptsAsciiNamesAndListsOnly) {
  const NameCase cases[] = {
      {u"Scanner", Y_FALSE, Y_OK, nullptr, nullptr},
      {u"Scanner;Reader", Y_TRUE, Y_OK, nullptr, nullptr},
      {u"Scanner;Reader", Y_FALSE, Y_E_INVALID_ARGUMENT, u"szValue contains semicolon character", u"szValue"},
      {u"Sc\u00e4nner", Y_FALSE, Y_E_INVALID_ARGUMENT, u"szValue contains non-ASCII characters", u"szValue"},
      {u"Sc\u00e4nner", Y_TRUE, Y_E_INVALID_ARGUMENT, u"szValue contains non-ASCII characters", u"szValue"},
      {u";\u00e4", Y_FALSE, Y_E_INVALID_ARGUMENT, u"szValue contains semicolon character", u"szValue"},
      {u"", Y_TRUE, Y_E_INVALID_ARGUMENT, u"hValue is NULL or an empty string", u"hValue"},
      {nullptr, Y_FALSE, Y_E_INVALID_ARGUMENT, u"hValue is NULL or an empty string", u"hValue"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(Narrow(ytest::Text(c.value)));
    // The header is a local of this pass, so the string made in it is released before the pass
    // ends and no handle outlives its storage.
    YStringHeader header;
    HYString hValue = nullptr;
    Y_ASSERT_OK(YStringCreateInHeaderW(c.value, -1, &header, &hValue));
    // Whatever the last error holds after the check must come from the check itself; an error left
    // by an earlier step would make the success rows fail.
    ycore::ErrorClearLast();
    EXPECT_EQ(c.code, YPluginCheckName(hValue, c.allowSemicolon));
    if (c.code == Y_OK) {
      ytest::ExpectNoLastError();
    } else {
      ExpectLastError(c.code, c.message, c.paramName);
    }
    YStringUnref(hValue);
  }
}

struct InterfaceCase {
  const char* name;
  const char16_t* type;
  std::vector<YPluginInterfaceVersion> versions;
  // An explicit count lets a row contradict its array: "no array" claims one element without
  // having any, and "count 0" hides the one it has.
  YInt32 count;  // -1: the vector's size
  YResult code;
  const char16_t* message;
  const char16_t* paramName;
};

TEST(PluginCheckInterfaceInfo, ChecksTypeRangesMajorsAndTables) {
  const char16_t* kInvalidRange = u"One of arInterfaceVersions elements specifies invalid version range";
  // A range has to start above 0.0, must not run backwards and has to stay within one major, so
  // 2.0 to 3.1 is refused although it ascends. Majors may not repeat even when the ranges leave a
  // gap: 2.0-2.1 beside 2.5-2.6 fails, while 1.0-1.9 beside 2.0-2.1 passes.
  const InterfaceCase cases[] = {
      {"2.0-2.3", u"Scan", {{Range(2, 0, 2, 3), &gTableA}}, -1, Y_OK, nullptr, nullptr},
      {"majors 1 and 2", u"Scan", {{Range(1, 0, 1, 9), &gTableA}, {Range(2, 0, 2, 1), &gTableB}}, -1, Y_OK, nullptr,
       nullptr},
      {"from 0.0", u"Scan", {{Range(0, 0, 0, 3), &gTableA}}, -1, Y_E_INVALID_ARGUMENT, kInvalidRange,
       u"arInterfaceVersions"},
      {"2.4-2.3", u"Scan", {{Range(2, 4, 2, 3), &gTableA}}, -1, Y_E_INVALID_ARGUMENT, kInvalidRange,
       u"arInterfaceVersions"},
      {"2.0-3.1", u"Scan", {{Range(2, 0, 3, 1), &gTableA}}, -1, Y_E_INVALID_ARGUMENT, kInvalidRange,
       u"arInterfaceVersions"},
      {"same major apart", u"Scan", {{Range(2, 0, 2, 1), &gTableA}, {Range(2, 5, 2, 6), &gTableB}}, -1,
       Y_E_INVALID_ARGUMENT, u"Two arInterfaceVersions elements specify the same major version",
       u"arInterfaceVersions"},
      {"NULL table", u"Scan", {{Range(1, 0, 1, 0), nullptr}}, -1, Y_E_INVALID_ARGUMENT,
       u"arInterfaceVersions element specifies NULL interface", u"arInterfaceVersions"},
      {"no type", u"", {{Range(1, 0, 1, 0), &gTableA}}, -1, Y_E_INVALID_ARGUMENT,
       u"hInterfaceType is NULL or an empty string", u"hInterfaceType"},
      {"no array", u"Scan", {}, 1, Y_E_ARGUMENT_NULL, u"arInterfaceVersions is NULL", u"arInterfaceVersions"},
      {"count 0", u"Scan", {{Range(1, 0, 1, 0), &gTableA}}, 0, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"interfaceVersionCount is less than one", u"interfaceVersionCount"},
  };
  for (const InterfaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    YStringHeader header;
    HYString hType = nullptr;
    Y_ASSERT_OK(YStringCreateInHeaderW(c.type, -1, &header, &hType));
    YInt32 count = c.count < 0 ? static_cast<YInt32>(c.versions.size()) : c.count;
    ycore::ErrorClearLast();
    // data() of an empty vector need not be NULL, so the NULL is passed explicitly. In the "no
    // array" row the count stays 1, which leaves the missing array as the only fault.
    EXPECT_EQ(c.code, YPluginCheckInterfaceInfo(hType, c.versions.empty() ? nullptr : c.versions.data(), count));
    if (c.code == Y_OK) {
      ytest::ExpectNoLastError();
    } else {
      ExpectLastError(c.code, c.message, c.paramName);
    }
    YStringUnref(hType);
  }
}

// ---- Validation at registration -----------------------------------------------------------

std::vector<YPluginInterfaceVersion> OneVersion(YVersionRange range, void* pInterface) {
  std::vector<YPluginInterfaceVersion> versions(1);
  versions[0].VersionRange = range;
  versions[0].pInterface = pInterface;
  return versions;
}

// What the module-describing procedure fills in; each case changes one thing.
struct Description {
  // The defaults together form a description that is meant to pass. A case that changes one member
  // can therefore attribute the refusal to that member alone.
  YModuleOptions options = static_cast<YModuleOptions>(ymoUnicode | ymoExe);
  const char16_t* pluginName = u"Scanner";
  const char16_t* interfaceType = u"Scan";
  std::vector<YPluginInterfaceVersion> versions = OneVersion(Range(1, 0, 1, 2), &gTableA);
  const char16_t* incompatible = nullptr;
  YPluginPlugProc plug = Plug;
  YPluginUnplugProc unplug = Unplug;
};

// The describing procedure receives nothing but the address for the new module, so the tests hand
// it their input through this global. It has to be filled before YModuleRegister runs, and each
// test that changes it puts the defaults back at its end.
Description gDescription;

// YModuleRegister calls this to build the module. Each step runs only if all before it succeeded,
// so the first failure is the result returned. The setters have to let faulty values through,
// since the validation cases expect the message of the check at registration and not one from a
// setter.
YResult DescribeModule(HYModule* phModule) noexcept {
  YResult result = YPluginModuleCreate(phModule);
  HYModule hModule = Y_SUCCEEDED(result) ? *phModule : nullptr;
  if (Y_SUCCEEDED(result)) result = YModuleSetOptions(hModule, gDescription.options);
  if (Y_SUCCEEDED(result)) result = YModuleSetNameW(hModule, u"PluginTestModule");
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetPluginNameW(hModule, gDescription.pluginName);
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetInterfaceTypeW(hModule, gDescription.interfaceType);
  if (Y_SUCCEEDED(result)) {
    // After versions.clear() the vector may still return a non-null pointer along with the count
    // 0. The "no versions" case nevertheless expects "arInterfaceVersions is NULL", so a count of
    // 0 has to be treated as having no array.
    result = YPluginModuleSetInterfaceVersions(hModule, gDescription.versions.data(),
                                               static_cast<YInt32>(gDescription.versions.size()));
  }
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetIncompatiblePluginsW(hModule, gDescription.incompatible);
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetPlugProc(hModule, gDescription.plug);
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetUnplugProc(hModule, gDescription.unplug);
  return result;
}

// The last error's code, message, parameter name and the message of its
// inner error (empty when it has none); takes the error.
struct Reported {
  YResult code = 0;
  std::string message;
  std::string paramName;
  std::string innerMessage;
};

Reported TakeReported() {
  Reported reported;
  HYError hError = nullptr;
  Y_EXPECT_OK(YErrorGetLast(nullptr, &hError));
  // Without an error the code stays 0, which then fails the caller's comparison with the expected
  // code instead of crashing on a NULL handle.
  if (hError == nullptr) return reported;
  reported.code = hError->code;
  reported.message = Narrow(ytest::ShownTextW(hError->message));
  if (hError->paramName != nullptr) reported.paramName = Narrow(ytest::ShownTextW(hError->paramName));
  if (hError->innerError != nullptr) reported.innerMessage = Narrow(ytest::ShownTextW(hError->innerError->message));
  // The texts are already copied into the result at this point, so nothing in it depends on the
  // error object once this reference is dropped. Only the first inner error is looked at, not a
  // longer chain.
  YObjectUnref(reinterpret_cast<HYObject>(hError));
  ycore::ErrorClearLast();
  return reported;
}

struct ValidationCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing; they work
  // only on the description passed to them.
  void (*change)(Description& d);
  const char16_t* message;
  const char* innerMessage;  // the failed check's error kept inside, or NULL
};

TEST(PluginModuleValidate, RefusesEachFaultWithItsMessage) {
  const ValidationCase cases[] = {
      {"options Unicode only", [](Description& d) { d.options = ymoUnicode; },
       u"The specified hModule is DLL and YCore module is not DLL", nullptr},
      {"plug name list", [](Description& d) { d.pluginName = u"A;B"; }, u"The specified hModule PluginName is invalid",
       "szValue contains semicolon character"},
      {"no plug name", [](Description& d) { d.pluginName = nullptr; }, u"The specified hModule PluginName is invalid",
       "hValue is NULL or an empty string"},
      {"no versions", [](Description& d) { d.versions.clear(); }, u"The specified hModule interface info is inalid",
       "arInterfaceVersions is NULL"},
      {"non-ASCII list", [](Description& d) { d.incompatible = u"A;\u00e9"; },
       u"The specified hModule IncompatiblePlugins is invalid", "szValue contains non-ASCII characters"},
      {"no Plug", [](Description& d) { d.plug = nullptr; }, u"The specified hModule Plug is NULL", nullptr},
      {"no Unplug", [](Description& d) { d.unplug = nullptr; }, u"The specified hModule Unplug is NULL", nullptr},
  };
  for (const ValidationCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from the defaults each time keeps the previous case's fault out of this one.
    gDescription = Description();
    c.change(gDescription);
    HYModule hVariable = nullptr;
    ycore::ErrorClearLast();
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, YModuleRegister(DescribeModule, &hVariable));
    // A refused registration must leave the caller's variable NULL, so no handle to a rejected
    // module gets out.
    EXPECT_EQ(nullptr, hVariable);
    Reported reported = TakeReported();
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, reported.code);
    EXPECT_EQ(Narrow(c.message), reported.message);
    // The parameter named is that of the validity check, which receives the module, and not one of
    // YModuleRegister, which was called with a procedure and a variable.
    EXPECT_EQ("hModule", reported.paramName);
    EXPECT_EQ(c.innerMessage != nullptr ? c.innerMessage : "", reported.innerMessage);
  }
  gDescription = Description();
}

TEST(PluginModuleValidate, AcceptsAWholeDescriptionAndLocksIt) {
  // Unicode combined with either the program or the library option is accepted; Unicode alone is
  // the case refused above.
  for (YModuleOptions options : {static_cast<YModuleOptions>(ymoUnicode | ymoExe),
                                 static_cast<YModuleOptions>(ymoUnicode | ymoLib)}) {
    gDescription = Description();
    gDescription.options = options;
    // The empty entry between the two semicolons is deliberate: a list containing one still passes
    // validation.
    gDescription.incompatible = u"Reader;;Old";
    gDescription.versions = OneVersion(Range(1, 0, 1, 2), &gTableA);
    gDescription.versions.push_back(OneVersion(Range(2, 0, 2, 0), &gTableB)[0]);
    HYModule hVariable = nullptr;
    Y_ASSERT_OK(YModuleRegister(DescribeModule, &hVariable));
    ASSERT_NE(nullptr, hVariable);

    // Several of these calls pass NULL or an empty array and must still report the lock, so the
    // lock decides the outcome whatever the argument is.
    ytest::ExpectErrors({
        {"name", [&] { return YPluginModuleSetPluginNameW(hVariable, u"Other"); }, Y_E_INVALID_OPERATION,
         u"The YModule is locked", nullptr},
        {"priority", [&] { return YPluginModuleSetPriority(hVariable, 3); }, Y_E_INVALID_OPERATION,
         u"The YModule is locked", nullptr},
        {"versions", [&] { return YPluginModuleSetInterfaceVersions(hVariable, nullptr, 0); }, Y_E_INVALID_OPERATION,
         u"The YModule is locked", nullptr},
        {"Unplug", [&] { return YPluginModuleSetUnplugProc(hVariable, nullptr); }, Y_E_INVALID_OPERATION,
         u"The YModule is locked", nullptr},
        {"name A", [&] { return YPluginModuleSetPluginNameA(hVariable, "Other"); }, Y_E_INVALID_OPERATION,
         u"The YModule is locked", nullptr},
        {"interface A", [&] { return YPluginModuleSetInterfaceTypeA(hVariable, "Other"); }, Y_E_INVALID_OPERATION,
         u"The YModule is locked", nullptr},
        {"interface W", [&] { return YPluginModuleSetInterfaceTypeW(hVariable, u"Other"); }, Y_E_INVALID_OPERATION,
         u"The YModule is locked", nullptr},
        {"incompatible", [&] { return YPluginModuleSetIncompatiblePlugins(hVariable, nullptr); },
         Y_E_INVALID_OPERATION, u"The YModule is locked", nullptr},
        {"incompatible A", [&] { return YPluginModuleSetIncompatiblePluginsA(hVariable, "Old"); },
         Y_E_INVALID_OPERATION, u"The YModule is locked", nullptr},
        {"incompatible W", [&] { return YPluginModuleSetIncompatiblePluginsW(hVariable, u"Old"); },
         Y_E_INVALID_OPERATION, u"The YModule is locked", nullptr},
        {"Plug", [&] { return YPluginModuleSetPlugProc(hVariable, nullptr); }, Y_E_INVALID_OPERATION,
         u"The YModule is locked", nullptr},
        {"GetProperties", [&] { return YPluginModuleSetGetPropertiesProc(hVariable, nullptr); },
         Y_E_INVALID_OPERATION, u"The YModule is locked", nullptr},
    });

    YAChar szName[16] = {};
    // The result is the length without the terminator, 7 for "Scanner". The buffer size counts
    // characters, and sizeof gives that number because a narrow character is one byte.
    EXPECT_EQ(7, YPluginModuleGetPluginNameA(hVariable, szName, sizeof szName));
    EXPECT_STREQ("Scanner", szName);
    HYString hText = nullptr;
    // The module's text form is its plug-in name, not the module name "PluginTestModule" that the
    // describing procedure also sets.
    Y_ASSERT_OK(YObjectToString(reinterpret_cast<HYObject>(hVariable), nullptr, &hText));
    EXPECT_EQ(u"Scanner", ytest::ShownTextW(hText));
    YStringUnref(hText);
    YVersionRange ranges[2] = {};
    // A NULL buffer of length 0 asks only for the number of ranges. A buffer that is given has to
    // hold them all: with room for 1 of the 2, the result is an error code instead of a count. The
    // ranges come back in the order in which they were described.
    EXPECT_EQ(2, YPluginModuleGetInterfaceVersions(hVariable, nullptr, 0));
    EXPECT_EQ(2, YPluginModuleGetInterfaceVersions(hVariable, ranges, 2));
    EXPECT_EQ(Range(1, 0, 1, 2), ranges[0]);
    EXPECT_EQ(Range(2, 0, 2, 0), ranges[1]);
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, YPluginModuleGetInterfaceVersions(hVariable, ranges, 1));
    ExpectLastError(Y_E_INVALID_ARGUMENT, u"valuesLength is insufficient", u"valuesLength");
    // The describing procedure sets no priority, so 0 is the default. Starting from -1 shows that
    // the getter really wrote it.
    YInt32 priority = -1;
    Y_EXPECT_OK(YPluginModuleGetPriority(hVariable, &priority));
    EXPECT_EQ(0, priority);
    // The next pass registers the same procedure under the same module name, so this registration
    // has to end first.
    Y_ASSERT_OK(YModuleUnregister(&hVariable));
  }
  gDescription = Description();
}

TEST(PluginModule, ArgumentsAreChecked) {
  HYString hValue = nullptr;
  YInt32 value = 0;
  ytest::ExpectErrors({
      {"Create", [] { return YPluginModuleCreate(nullptr); }, Y_E_ARGUMENT_NULL, u"phModule is NULL", u"phModule"},
      {"SetPluginName", [] { return YPluginModuleSetPluginNameA(nullptr, "x"); }, Y_E_ARGUMENT_NULL,
       u"hModule is NULL", u"hModule"},
      {"SetPriority", [] { return YPluginModuleSetPriority(nullptr, 1); }, Y_E_ARGUMENT_NULL, u"hModule is NULL",
       u"hModule"},
      {"GetInterfaceType", [&] { return YPluginModuleGetInterfaceType(nullptr, &hValue); }, Y_E_ARGUMENT_NULL,
       u"hModule is NULL", u"hModule"},
      {"GetPriority", [&] { return YPluginModuleGetPriority(nullptr, &value); }, Y_E_ARGUMENT_NULL,
       u"hModule is NULL", u"hModule"},
  });
  // This module is created directly and never registered, so it is given back by dropping the
  // reference and not through YModuleUnregister. A real handle is needed here to get past the
  // hModule check to the one on pValue.
  HYModule hModule = nullptr;
  Y_ASSERT_OK(YPluginModuleCreate(&hModule));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YPluginModuleGetPriority(hModule, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  // An unregistered plug-in module is not built into the library.
  EXPECT_EQ(0, hModule->builtIn);
  Y_EXPECT_OK(YObjectUnref(reinterpret_cast<HYObject>(hModule)));
}

// ---- A plug-in module in a library of its own -----------------------------------------------

// A library beside the test program, named by the host's rules.
std::string LibraryBesideProgram(const char16_t* szName) {
  HYString hProgram = nullptr;
  // A NULL library handle asks for the path of the running program.
  Y_EXPECT_OK(YDllGetModuleFileName(nullptr, &hProgram));
  std::string path = Narrow(ytest::ShownTextW(hProgram));
  YStringUnref(hProgram);
  HYString hFileName = nullptr;
  Y_EXPECT_OK(YDllMakeFileNameW(szName, &hFileName));
  std::string fileName = Narrow(ytest::ShownTextW(hFileName));
  YStringUnref(hFileName);
  // Either kind of slash ends the directory part, which keeps its slash: "/a/b/prog" has its last
  // one at index 4, so the first 5 characters, "/a/b/", remain. With no slash at all, npos + 1
  // wraps to 0 and only the file name is left.
  return path.substr(0, path.find_last_of("\\/") + 1) + fileName;
}

TEST(PluginModuleLibrary, AModuleInALibraryOfItsOwnIsRefused) {
  std::string path = LibraryBesideProgram(u"ytest_plugin");
  HYDll hDll = nullptr;
  Y_ASSERT_OK(YDllLoadA(path.c_str(), &hDll));
  void* pModuleOf = nullptr;
  Y_ASSERT_OK(YDllGetProcAddressA(hDll, "ytest_plugin_ModuleOf", &pModuleOf));
  ASSERT_NE(nullptr, pModuleOf);
  HYModule hModule = nullptr;
  // The exported function registers the library's module and passes on the result. The cast is
  // valid only while the export keeps the signature of YModuleOfProc.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, reinterpret_cast<YModuleOfProc>(pModuleOf)(&hModule));
  EXPECT_EQ(nullptr, hModule);
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified hModule is DLL and YCore module is not DLL", u"hModule");
  // Nothing of the library stays registered, so it can go.
  Y_EXPECT_OK(YObjectUnref(reinterpret_cast<HYObject>(hDll)));
  // pModuleOf points into the library and must not be called from here on. If a registration had
  // survived the refusal and kept the library loaded, this check would show it.
  EXPECT_FALSE(ytest::IsModuleLoaded(path));
}

}  // namespace
