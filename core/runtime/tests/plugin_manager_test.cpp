// Tests of plug-ins and their manager with plug-in modules of this program:
// interface negotiation, one scenario table of modules and steps (states and
// the ordered log of Plug, Unplug, host callbacks and events after each
// step), the failure of each callback and handler, the argument checks, the
// disabled list, a plug-in module in a library of its own, and the registry.
#include "core/plugin.h"
#include "core/io.h"
#include "core/runtime/tests/module_query.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using ytest::Narrow;

// Packs each end as major << 8 | minor, the lower end in the high 16 bits and the upper end in the
// low 16: Range(2, 0, 2, 1) is 0x02000201. A minor above 255 would spill into the major.
constexpr YVersionRange Range(int fromMajor, int fromMinor, int toMajor, int toMinor) {
  return static_cast<YVersionRange>(((fromMajor << 8 | fromMinor) << 16) | (toMajor << 8 | toMinor));
}

// Stand for the interface tables of both sides. The tests compare their addresses to see which
// version entry was chosen; the values are not read.
int gHostTable1 = 0, gHostTable2 = 0;
int gPluginTable1 = 0, gPluginTable2 = 0;

// ---- Plug-in modules of the program ------------------------------------------------------

struct ModuleLayout {
  const char16_t* name;
  YInt32 priority = 0;
  // Plug names separated by semicolons, or NULL for none. The scenarios expect an entry to match
  // every name that begins with it.
  const char16_t* incompatible = nullptr;
  // The default shares 2.0 to 2.1 with the 2.0 to 2.2 of kHostVersions, so a layout that gives no
  // versions gets through negotiation.
  std::vector<YPluginInterfaceVersion> versions = {{Range(2, 0, 2, 1), &gPluginTable2}};
  const char16_t* interfaceType = u"Scan";
};

// Each slot is a set of functions made from templates, because the unplug and describe procedures
// receive nothing that tells them which module they serve. A larger count needs more entries in
// gSlots and kDescribe too.
constexpr int kSlots = 4;
ModuleLayout gSlots[kSlots] = {{u"A"}, {u"A"}, {u"A"}, {u"A"}};
int gPending = 0;

// What the host and the modules did, in order; and what fails next.
std::vector<std::string> gLog;
std::string gFail;  // the name of the one procedure that fails once
// The code that Fail reports. The constructor of Host clears gFail but not this, so a test that
// changes it puts -1 back, the code the failure table expects.
YResult gFailCode = -1;
std::set<std::string> gUnwanted;  // plug names hIsPluginUsed answers false for
// Calls of Lock that succeeded minus calls of Unlock; it must be 0 whenever no manager call is
// running.
int gLockDepth = 0;
// Counted apart from the depth so that a test can show that no hUnlock followed a failed hLock.
int gUnlockCalls = 0;
// Makes PlugSlot sleep, for the test that expects a plug time above zero. Host does not reset it.
bool gSlowPlug = false;

// Clears the name as it matches, so the failure happens once and a retry succeeds. An empty gFail
// afterwards also proves that the named procedure was reached.
bool FailsNow(const std::string& what) {
  if (gFail != what) return false;
  gFail.clear();
  return true;
}

// Records the message as the last error along with gFailCode and passes on the result, so a test
// can look for both the code and the text in what the manager reports or the plug-in keeps.
YResult Fail(const char16_t* szMessage) { return YErrorSetLastW(gFailCode, szMessage, nullptr, 0, nullptr, 0); }

// Takes the name from the plug-in's text form: the plug name for a module of this program, and
// "YPlugin" for one added by file name, as the failure table shows. A failed conversion gives "?",
// which no expected text contains.
std::string NameOf(HYPlugin hPlugin) {
  HYString hText = nullptr;
  if (Y_FAILED(YObjectToString(reinterpret_cast<HYObject>(hPlugin), nullptr, &hText))) return "?";
  std::string name = Narrow(ytest::ShownTextW(hText));
  YStringUnref(hText);
  return name;
}

// The slot number is compiled in and the layout is read at the time of the call, so gSlots must
// not change while a host still uses the slot. The entry is logged before the failure check, which
// is why a failing plug still shows up in the log.
template <int N>
YResult PlugSlot(HYString, YVersion, void*, HYPlugin) noexcept {
  std::string name = Narrow(gSlots[N].name);
  gLog.push_back("Plug " + name);
  // Two milliseconds are enough for the measured plug time to come out above zero.
  if (gSlowPlug) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  if (FailsNow("Plug " + name)) return Fail(u"plug failed");
  return Y_OK;
}

// Has no failure of its own: a failing unplug is provoked through the host's hBeforeUnplug and
// hAfterUnplug instead.
template <int N>
YResult UnplugSlot() noexcept {
  gLog.push_back("Unplug " + Narrow(gSlots[N].name));
  return Y_OK;
}

// Builds the module of one slot from its layout when the module is registered, so the layout has
// to be in gSlots before that. After the first failure the remaining calls are skipped and that
// first code is returned.
template <int N>
YResult DescribeSlot(HYModule* phModule) noexcept {
  const ModuleLayout& layout = gSlots[N];
  YResult result = YPluginModuleCreate(phModule);
  HYModule hModule = Y_SUCCEEDED(result) ? *phModule : nullptr;
  // Gives PluginManagerTest0 to PluginManagerTest3. The module names differ even where two slots
  // share a plug name, as the duplicate scenarios need. One digit suffices for four slots.
  std::u16string moduleName = u"PluginManagerTest" + std::u16string(1, static_cast<char16_t>(u'0' + N));
  if (Y_SUCCEEDED(result)) result = YModuleSetOptions(hModule, static_cast<YModuleOptions>(ymoUnicode | ymoExe));
  if (Y_SUCCEEDED(result)) result = YModuleSetNameW(hModule, moduleName.c_str());
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetPluginNameW(hModule, layout.name);
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetInterfaceTypeW(hModule, layout.interfaceType);
  if (Y_SUCCEEDED(result)) {
    result = YPluginModuleSetInterfaceVersions(hModule, layout.versions.data(), static_cast<YInt32>(layout.versions.size()));
  }
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetIncompatiblePluginsW(hModule, layout.incompatible);
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetPriority(hModule, layout.priority);
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetPlugProc(hModule, PlugSlot<N>);
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetUnplugProc(hModule, UnplugSlot<N>);
  return result;
}

// Entry i describes slot i, and Host keeps the resulting registration in modules[i], so one index
// serves layout, procedure and module.
constexpr YModuleCreateProc kDescribe[kSlots] = {DescribeSlot<0>, DescribeSlot<1>, DescribeSlot<2>, DescribeSlot<3>};

// ---- The host ------------------------------------------------------------------------------

YResult CheckInterface(HYPlugin hPlugin, void*) noexcept {
  // Works while the plug-in is being added: a refusal does not make the adding fail but leaves the
  // plug-in in the InvalidInterface state with this error.
  if (FailsNow("hCheckInterface")) return Fail(u"interface refused");
  (void)hPlugin;
  return Y_OK;
}
YResult IsPluginUsed(HYPlugin hPlugin, YBoolean* pResult, void*) noexcept {
  // A failure returns before pResult is written, so the manager gets an error and no answer.
  if (FailsNow("hIsPluginUsed")) return Fail(u"used failed");
  *pResult = gUnwanted.count(NameOf(hPlugin)) == 0 ? Y_TRUE : Y_FALSE;
  // The answer goes by plug name, so two plug-ins of the same name are wanted or unwanted
  // together.
  return Y_OK;
}
// The shared body of the three host steps. The text in what is both the beginning of the log entry
// and the name that gFail is compared with, and the entry is logged before the failure, so a
// failing step is seen in the log.
YResult HostStep(const char* what, HYPlugin hPlugin) {
  gLog.push_back(std::string(what) + " " + NameOf(hPlugin));
  if (FailsNow(what)) return Fail(u"host step failed");
  return Y_OK;
}
YResult AfterPlug(HYPlugin hPlugin, void*) noexcept { return HostStep("hAfterPlug", hPlugin); }
YResult BeforeUnplug(HYPlugin hPlugin, void*) noexcept { return HostStep("hBeforeUnplug", hPlugin); }
YResult AfterUnplug(HYPlugin hPlugin, void*) noexcept { return HostStep("hAfterUnplug", hPlugin); }
// Fails before it counts, so a refused lock is not held and the manager must not unlock it. An
// unlock all the same would take the depth to -1.
YResult Lock(void*) noexcept {
  if (FailsNow("hLock")) return Fail(u"lock failed");
  ++gLockDepth;
  return Y_OK;
}
// Gives the lock back before it may fail: a failing hUnlock reports an error but still leaves the
// depth balanced.
YResult Unlock(void*) noexcept {
  --gLockDepth;
  ++gUnlockCalls;
  if (FailsNow("hUnlock")) return Fail(u"unlock failed");
  return Y_OK;
}

// Short names for the expected texts of the tables. A state without a case here shows as "other",
// which fails the comparison instead of passing unnoticed.
const char* StateName(YPluginState state) {
  switch (state) {
    case ypsNone: return "None";
    case ypsInvalidModule: return "InvalidModule";
    case ypsInterfaceTypeMismatch: return "InterfaceTypeMismatch";
    case ypsInterfaceVersionMismatch: return "InterfaceVersionMismatch";
    case ypsInvalidInterface: return "InvalidInterface";
    case ypsUnplugged: return "Unplugged";
    case ypsUnused: return "Unused";
    case ypsDisabled: return "Disabled";
    case ypsDuplicate: return "Duplicate";
    case ypsIncompatibleWithOtherPlugins: return "Incompatible";
    case ypsPluggingError: return "PluggingError";
    case ypsPlugged: return "Plugged";
    default: return "other";
  }
}

// Runs before the change and can refuse it. It writes no log entry, so an expected log shows a
// state only once it has been reached.
YResult OnStateChanging(HYPlugin hPlugin, void*) noexcept {
  if (FailsNow("StateChanging")) return Fail(u"changing refused");
  (void)hPlugin;
  return Y_OK;
}
// Reads the state from the plug-in during the event, so the log tells what a handler would see at
// that moment. The entry is written even when the handler then fails, because the state has
// already changed.
YResult OnStateChanged(HYPlugin hPlugin, void*) noexcept {
  YPluginState state = ypsNone;
  YPluginGetState(hPlugin, &state);
  gLog.push_back(NameOf(hPlugin) + "=" + StateName(state));
  if (FailsNow("StateChanged")) return Fail(u"changed refused");
  return Y_OK;
}
// As in HostStep, one text is both the log entry and the failure name, so the names in the failure
// table must match the ones passed below.
YResult OnManagerEvent(const char* what) {
  gLog.push_back(what);
  if (FailsNow(what)) return Fail(u"event refused");
  return Y_OK;
}
YResult OnPluginsChanging(HYPluginManager, void*) noexcept { return OnManagerEvent("PluginsChanging"); }
YResult OnPluginsChanged(HYPluginManager, void*) noexcept { return OnManagerEvent("PluginsChanged"); }
YResult OnPluginAdded(HYPluginManager, HYPlugin, void*) noexcept { return OnManagerEvent("PluginAdded"); }
YResult OnDisabledChanging(HYPluginManager, void*) noexcept { return OnManagerEvent("DisabledPluginsChanging"); }
YResult OnDisabledChanged(HYPluginManager, void*) noexcept { return OnManagerEvent("DisabledPluginsChanged"); }

// One range for each major version, each with its own table, so the table a plug-in receives tells
// which major was agreed on.
const YPluginInterfaceVersion kHostVersions[] = {{Range(1, 0, 1, 5), &gHostTable1}, {Range(2, 0, 2, 2), &gHostTable2}};

// A manager of the "Scan" interface with every callback of the host, and
// the registered modules of the first count slots added to it in order.
class Host {
 public:
  // Starts from cleared records, so a failure to be injected must be set after construction. The
  // layouts of the first count slots must already be in gSlots, and count may not exceed kSlots.
  Host(int count, bool allowUnplug, bool withIsUsed = true,
       const YPluginInterfaceVersion* arVersions = kHostVersions, YInt32 versionCount = 2) {
    gLog.clear();
    gFail.clear();
    gUnwanted.clear();
    gLockDepth = 0;
    gUnlockCalls = 0;
    Y_EXPECT_OK(YPluginManagerCreateProcW(u"Scan", arVersions, versionCount, u"reserved",
                                              allowUnplug ? Y_TRUE : Y_FALSE, CheckInterface, nullptr,
                                              withIsUsed ? IsPluginUsed : nullptr, nullptr, AfterPlug, nullptr,
                                              BeforeUnplug, nullptr, AfterUnplug, nullptr, Lock, nullptr, Unlock,
                                              nullptr, &manager));
    // Creation failed and has been reported; the calls below would have no manager to work on. The
    // destructor tests for the same NULL.
    if (manager == nullptr) return;
    YPluginManagerAddPluginsChangingHandler(manager, OnPluginsChanging, nullptr);
    YPluginManagerAddPluginsChangedHandler(manager, OnPluginsChanged, nullptr);
    YPluginManagerAddPluginAddedHandler(manager, OnPluginAdded, nullptr);
    YPluginManagerAddDisabledPluginsChangingHandler(manager, OnDisabledChanging, nullptr);
    YPluginManagerAddDisabledPluginsChangedHandler(manager, OnDisabledChanged, nullptr);
    for (int i = 0; i < count; ++i) {
      gPending = i;
      Y_EXPECT_OK(YModuleRegister(kDescribe[i], &modules[i]));
      HYPlugin hPlugin = nullptr;
      // The test of the paths relies on "sub": it expects each plug-in's path to be the plug-ins
      // directory combined with it.
      Y_EXPECT_OK(YPluginManagerAddPluginModuleW(manager, modules[i], u"sub", &hPlugin));
      if (hPlugin != nullptr) {
        // The state handlers need the plug-in, so they can be attached only after it was added.
        // State changes during the adding are therefore not logged.
        YPluginAddStateChangingHandler(hPlugin, OnStateChanging, nullptr);
        YPluginAddStateChangedHandler(hPlugin, OnStateChanged, nullptr);
        // Keeps the reference that the adding returned; the destructor releases it.
        plugins.push_back(hPlugin);
      }
    }
    // Drops the PluginsChanging, PluginsChanged and PluginAdded entries of the setup, so the log
    // begins with the first action of the test.
    gLog.clear();
  }
  // Takes things down in reverse order: the manager is uninitialised and released first, while the
  // modules are still registered and their unplug procedures can run, and only then are the
  // modules unregistered. Tests that have uninitialised the manager themselves rely on a second
  // call succeeding.
  ~Host() {
    if (manager != nullptr) {
      // A failure that was set but not used up would otherwise strike during the uninitialising.
      gFail.clear();
      Y_EXPECT_OK(YPluginManagerUninitialize(manager));
      for (HYPlugin hPlugin : plugins) YObjectUnref(reinterpret_cast<HYObject>(hPlugin));
      Y_EXPECT_OK(YObjectUnref(reinterpret_cast<HYObject>(manager)));
    }
    for (HYModule& hModule : modules) {
      if (hModule != nullptr) {
        Y_EXPECT_OK(YModuleUnregister(&hModule));
      }
    }
    EXPECT_EQ(0, gLockDepth);
  }
  // A copy would release the same manager, plug-ins and modules a second time.
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // "A=Plugged B=Duplicate", in list order.
  std::string States() const {
    std::string out;
    YInt32 count = 0;
    YPluginManagerGetPluginCount(manager, &count);
    for (YInt32 i = 0; i < count; ++i) {
      HYPlugin hPlugin = nullptr;
      // A plug-in that cannot be fetched makes the whole text "?", which equals no expected one.
      if (Y_FAILED(YPluginManagerGetPlugin(manager, i, &hPlugin))) return "?";
      YPluginState state = ypsNone;
      YPluginGetState(hPlugin, &state);
      if (!out.empty()) out += ' ';
      out += NameOf(hPlugin) + "=" + StateName(state);
      // Each fetched plug-in comes with a reference, which is given back before the next turn.
      YObjectUnref(reinterpret_cast<HYObject>(hPlugin));
    }
    return out;
  }

  HYPluginManager manager = nullptr;
  // Unused entries stay NULL and are skipped by the destructor. A test that registers a module
  // itself stores it here to have it unregistered.
  HYModule modules[kSlots] = {};
  // Holds a reference for each entry, in the order of adding; the numbers in "plug 0" and "unplug
  // 0" are indexes into it.
  std::vector<HYPlugin> plugins;
};

// A text wrapped in a string header for one scope.
struct Str {
  explicit Str(const char16_t* sz) { YStringCreateInHeaderW(sz, -1, &header, &handle); }
  ~Str() { YStringUnref(handle); }
  // A copy would release the same handle twice.
  Str(const Str&) = delete;
  Str& operator=(const Str&) = delete;
  YStringHeader header;
  HYString handle = nullptr;
};

// Empties the log as it reads it, so each expectation covers what happened since the previous
// call. An empty text means that nothing was logged.
std::string TakeLog() {
  std::string out;
  for (const std::string& entry : gLog) {
    if (!out.empty()) out += ", ";
    out += entry;
  }
  gLog.clear();
  return out;
}

// Overwrites the first slots and leaves the others as they were, so a Host must not be given a
// count above the number of layouts set here.
void SetSlots(std::initializer_list<ModuleLayout> layouts) {
  int i = 0;
  for (const ModuleLayout& layout : layouts) gSlots[i++] = layout;
}

// ---- Negotiation -------------------------------------------------------------------------------

TEST(PluginNegotiation, TakesTheHighestSharedMajorAtTheHighestSharedMinor) {
  // The module offers 2.1 to 2.4 and 1.3 to 1.7, the host 1.0 to 1.5 and 2.0 to 2.2. Both majors
  // overlap, so the higher one, 2, is taken, and within it the lower of the two upper ends, minor
  // 2.
  SetSlots({{u"A", 0, nullptr, {{Range(2, 1, 2, 4), &gPluginTable2}, {Range(1, 3, 1, 7), &gPluginTable1}}}});
  {
    // The inner block ends this host before SetSlots rewrites the slot that its module reads.
    Host host(1, true);
    HYPlugin hPlugin = host.plugins.at(0);
    YVersion version = 0;
    Y_EXPECT_OK(YPluginGetInterfaceVersion(hPlugin, &version));
    // Version 2.2, with the major in the high byte.
    EXPECT_EQ(0x0202, version);
    void* pInterface = nullptr;
    Y_EXPECT_OK(YPluginGetInterface(hPlugin, &pInterface));
    EXPECT_EQ(&gPluginTable2, pInterface);
    EXPECT_EQ(hPlugin->pHostInterface, &gHostTable2);
    EXPECT_EQ("A=Unplugged", host.States());
  }
  SetSlots({{u"A", 0, nullptr, {{Range(2, 0, 2, 2), &gPluginTable2}}}});
  // The same major is not enough: 2.0 to 2.2 and 2.3 to 2.5 have no minor in common. The plug-all
  // that follows succeeds but leaves the state as it is and raises no event.
  const YPluginInterfaceVersion narrowHost[] = {{Range(2, 3, 2, 5), &gHostTable2}};
  {
    Host host(1, true, true, narrowHost, 1);
    EXPECT_EQ("A=InterfaceVersionMismatch", host.States());
    Y_EXPECT_OK(YPluginManagerPlugAll(host.manager));
    EXPECT_EQ("A=InterfaceVersionMismatch", host.States());
    EXPECT_EQ("", TakeLog());
  }
  // The version range would suit the host; only the interface type differs, so the mismatch must
  // come from the type.
  SetSlots({{u"A", 0, nullptr, {{Range(2, 0, 2, 1), &gPluginTable2}}, u"Print"}});
  {
    Host host(1, true);
    EXPECT_EQ("A=InterfaceTypeMismatch", host.States());
  }
}

// ---- Scenarios -----------------------------------------------------------------------------

struct Step {
  const char* action;  // plug-all, unplug-all, replug, refresh, disable X, enable X, unwanted X, plug N, unplug N
  YResult code;
  const char* states;
  // The entries of this step alone; an empty text demands that the step called no module or host
  // step and raised no logged event.
  const char* log;
};

struct Scenario {
  const char* name;
  // At most kSlots layouts; the position is the slot and also the N of "plug N".
  std::vector<ModuleLayout> modules;
  bool allowUnplug;
  std::vector<Step> steps;
};

// Turns the text of a step into a call. The whole names are compared first; the others are split
// at the first space into a verb and a plug name or index.
YResult RunAction(Host& host, const std::string& action) {
  auto argument = [&](size_t skip) { return action.substr(skip); };
  if (action == "plug-all") return YPluginManagerPlugAll(host.manager);
  if (action == "unplug-all") return YPluginManagerUnplugAll(host.manager);
  if (action == "replug") return YPluginManagerReplug(host.manager);
  if (action == "refresh") return YPluginManagerRefresh(host.manager);
  std::u16string name;
  for (char c : argument(action.find(' ') + 1)) name.push_back(static_cast<char16_t>(c));
  // rfind with position 0 can match at the very beginning only, so it tests for a prefix: "unplug
  // 0" is not taken for "plug ".
  if (action.rfind("disable ", 0) == 0) return YPluginManagerDisablePluginW(host.manager, name.c_str(), nullptr);
  if (action.rfind("enable ", 0) == 0) return YPluginManagerEnablePluginW(host.manager, name.c_str(), nullptr);
  if (action.rfind("unwanted ", 0) == 0) {
    // Changes only the answer of IsPluginUsed and calls no manager function; the plug-in keeps its
    // state until a later refresh or replug asks again.
    gUnwanted.insert(Narrow(name));
    return Y_OK;
  }
  if (action.rfind("wanted ", 0) == 0) {
    gUnwanted.erase(Narrow(name));
    return Y_OK;
  }
  // One digit, the character minus u'0'; "unplug 0" gives 0. An index without a plug-in makes at()
  // throw.
  int index = name[0] - u'0';
  if (action.rfind("plug ", 0) == 0) return YPluginPlug(host.plugins.at(index));
  if (action.rfind("unplug ", 0) == 0) return YPluginUnplug(host.plugins.at(index));
  // A misspelt action in a table fails the test instead of passing as a step that did nothing.
  ADD_FAILURE() << "unknown action " << action;
  return Y_E_NOT_IMPLEMENTED;
}

// A refresh pass re-decides every Disabled, Duplicate and Incompatible
// plug-in, so each of them raises StateChanged again, unchanged.
TEST(PluginManagerScenario, StatesAndLogAfterEachStep) {
  // In the first row the lower priority S is decided first and becomes Duplicate, the other S is
  // plugged, and the refresh pass then repeats S=Duplicate, hence the entry on both sides of the
  // plugging. Entries of the incompatible list match beginnings: "Lat" hits Later, and the empty
  // entry in "X;;Y" hits B and C. Without unplug support, explicit requests to unplug are refused
  // with Y_E_NOT_SUPPORTED, while refresh and replug succeed and leave the plugged ones alone.
  const Scenario scenarios[] = {
      {"the higher priority of two same names wins", {{u"S", 1}, {u"S", 2}}, true,
       {{"plug-all", Y_OK, "S=Duplicate S=Plugged", "S=Duplicate, Plug S, hAfterPlug S, S=Plugged, S=Duplicate"}}},
      {"with equal priorities the first decided wins", {{u"S", 1}, {u"S", 1}}, true,
       {{"plug-all", Y_OK, "S=Plugged S=Duplicate", "Plug S, hAfterPlug S, S=Plugged, S=Duplicate, S=Duplicate"}}},
      {"a plugged plug-in's second entry names a later one", {{u"A", 0, u"X;Later"}, {u"Later"}}, true,
       {{"plug-all", Y_OK, "A=Plugged Later=Incompatible", "Plug A, hAfterPlug A, A=Plugged, Later=Incompatible, Later=Incompatible"}}},
      {"an entry naming the beginning of a plug name", {{u"A", 0, u"Lat"}, {u"Later"}}, true,
       {{"plug-all", Y_OK, "A=Plugged Later=Incompatible", "Plug A, hAfterPlug A, A=Plugged, Later=Incompatible, Later=Incompatible"}}},
      {"an empty entry names every plug-in", {{u"A", 0, u"X;;Y"}, {u"B"}, {u"C"}}, true,
       {{"plug-all", Y_OK, "A=Plugged B=Incompatible C=Incompatible",
         "Plug A, hAfterPlug A, A=Plugged, B=Incompatible, C=Incompatible, B=Incompatible, C=Incompatible"}}},
      {"a higher priority competitor not yet plugged", {{u"A", 0, u"B"}, {u"B", 5}}, true,
       {{"plug-all", Y_OK, "A=Incompatible B=Plugged", "A=Incompatible, Plug B, hAfterPlug B, B=Plugged, A=Incompatible"}}},
      {"disabling a plugged plug-in and enabling it again", {{u"A"}, {u"B"}}, true,
       {{"plug-all", Y_OK, "A=Plugged B=Plugged", "Plug A, hAfterPlug A, A=Plugged, Plug B, hAfterPlug B, B=Plugged"},
        {"disable A", Y_OK, "A=Disabled B=Plugged",
         "DisabledPluginsChanging, hBeforeUnplug A, Unplug A, hAfterUnplug A, A=Disabled, A=Disabled, DisabledPluginsChanged"},
        {"enable A", Y_OK, "A=Plugged B=Plugged",
         "DisabledPluginsChanging, Plug A, hAfterPlug A, A=Plugged, DisabledPluginsChanged"}}},
      {"a disabled higher priority name does not compete", {{u"A", 0, u"B"}, {u"B", 5}}, true,
       {{"disable B", Y_OK, "A=Unplugged B=Unplugged", "DisabledPluginsChanging, DisabledPluginsChanged"},
        {"plug-all", Y_OK, "A=Plugged B=Disabled", "Plug A, hAfterPlug A, A=Plugged, B=Disabled, B=Disabled"}}},
      {"hIsPluginUsed turning false, then true", {{u"A"}}, true,
       {{"plug-all", Y_OK, "A=Plugged", "Plug A, hAfterPlug A, A=Plugged"},
        {"unwanted A", Y_OK, "A=Plugged", ""},
        {"replug", Y_OK, "A=Unused", "hBeforeUnplug A, Unplug A, hAfterUnplug A, A=Unplugged, A=Unused"},
        {"wanted A", Y_OK, "A=Unused", ""},
        {"refresh", Y_OK, "A=Plugged", "Plug A, hAfterPlug A, A=Plugged"}}},
      {"unplug-all and replug", {{u"A"}, {u"B"}}, true,
       {{"plug-all", Y_OK, "A=Plugged B=Plugged", "Plug A, hAfterPlug A, A=Plugged, Plug B, hAfterPlug B, B=Plugged"},
        {"unplug 0", Y_OK, "A=Unplugged B=Plugged", "hBeforeUnplug A, Unplug A, hAfterUnplug A, A=Unplugged"},
        {"replug", Y_OK, "A=Unplugged B=Plugged",
         "hBeforeUnplug B, Unplug B, hAfterUnplug B, B=Unplugged, Plug B, hAfterPlug B, B=Plugged"},
        {"unplug-all", Y_OK, "A=Unplugged B=Unplugged", "hBeforeUnplug B, Unplug B, hAfterUnplug B, B=Unplugged"},
        {"plug 0", Y_OK, "A=Plugged B=Unplugged", "Plug A, hAfterPlug A, A=Plugged"}}},
      {"without unplug support", {{u"A"}, {u"B"}}, false,
       {{"plug-all", Y_OK, "A=Plugged B=Plugged", "Plug A, hAfterPlug A, A=Plugged, Plug B, hAfterPlug B, B=Plugged"},
        {"unwanted A", Y_OK, "A=Plugged B=Plugged", ""},
        {"refresh", Y_OK, "A=Plugged B=Plugged", ""},
        {"unplug-all", Y_E_NOT_SUPPORTED, "A=Plugged B=Plugged", ""},
        {"unplug 0", Y_E_NOT_SUPPORTED, "A=Plugged B=Plugged", ""},
        {"disable A", Y_E_NOT_SUPPORTED, "A=Plugged B=Plugged", ""},
        {"replug", Y_OK, "A=Plugged B=Plugged", ""}}},
  };
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    int i = 0;
    // Has to come before the Host, whose constructor registers modules from these slots. The host
    // of the previous turn is gone by now.
    for (const ModuleLayout& layout : scenario.modules) gSlots[i++] = layout;
    Host host(static_cast<int>(scenario.modules.size()), scenario.allowUnplug);
    for (const Step& step : scenario.steps) {
      SCOPED_TRACE(step.action);
      EXPECT_EQ(step.code, RunAction(host, step.action));
      EXPECT_EQ(step.states, host.States());
      // Reading the states does not write to the log, so the comparison above leaves this one
      // undisturbed.
      EXPECT_EQ(step.log, TakeLog());
      EXPECT_EQ(0, gLockDepth);
    }
  }
}

// ---- Failures ------------------------------------------------------------------------------------

struct FailureCase {
  // Spelled exactly as the name that the procedure passes to FailsNow.
  const char* failing;
  const char* action;  // as in the scenarios; "add" adds a plug-in by file name
  const char* before;  // an action that runs first, or NULL
  YResult code;
  const char* states;
  const char* log;
};

TEST(PluginManagerFailure, EachCallbackAndHandlerFailingOnce) {
  // Where the failure falls decides what remains. hLock, hIsPluginUsed and StateChanging fail
  // before the plugging, so A stays Unplugged and the log is empty. hAfterPlug, StateChanged and
  // hUnlock fail after it: the caller gets the error, yet A stays Plugged. A failing
  // PluginsChanged or PluginAdded likewise leaves the new plug-in in the list, though the call
  // returns no handle for it.
  const FailureCase cases[] = {
      {"hLock", "plug-all", nullptr, -1, "A=Unplugged", ""},
      {"hUnlock", "plug-all", nullptr, -1, "A=Plugged", "Plug A, hAfterPlug A, A=Plugged"},
      {"hIsPluginUsed", "plug-all", nullptr, -1, "A=Unplugged", ""},
      {"hAfterPlug", "plug-all", nullptr, -1, "A=Plugged", "Plug A, hAfterPlug A, A=Plugged"},
      {"hBeforeUnplug", "unplug-all", "plug-all", -1, "A=Plugged", "hBeforeUnplug A, A=Plugged"},
      {"hAfterUnplug", "unplug-all", "plug-all", -1, "A=Plugged", "hBeforeUnplug A, Unplug A, hAfterUnplug A, A=Plugged"},
      {"StateChanging", "plug-all", nullptr, -1, "A=Unplugged", ""},
      {"StateChanged", "plug-all", nullptr, -1, "A=Plugged", "Plug A, hAfterPlug A, A=Plugged"},
      {"PluginsChanging", "add", nullptr, -1, "A=Unplugged", "PluginsChanging"},
      {"PluginsChanged", "add", nullptr, -1, "A=Unplugged YPlugin=InvalidModule", "PluginsChanging, PluginsChanged"},
      {"PluginAdded", "add", nullptr, -1, "A=Unplugged YPlugin=InvalidModule",
       "PluginsChanging, PluginsChanged, PluginAdded"},
      {"DisabledPluginsChanging", "disable A", nullptr, -1, "A=Unplugged", "DisabledPluginsChanging"},
      {"DisabledPluginsChanged", "disable A", "plug-all", -1, "A=Disabled",
       "DisabledPluginsChanging, hBeforeUnplug A, Unplug A, hAfterUnplug A, A=Disabled, A=Disabled, "
       "DisabledPluginsChanged"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.failing);
    SetSlots({{u"A"}});
    Host host(1, true);
    if (c.before != nullptr) {
      // Runs before any failure is set, so the preparation itself must succeed; its log entries
      // are then dropped.
      Y_ASSERT_OK(RunAction(host, c.before));
      TakeLog();
    }
    gFail = c.failing;
    int unlocksBefore = gUnlockCalls;
    // Starts as a value that is not NULL, so the check below shows that the failing call wrote
    // NULL.
    HYPlugin hAdded = reinterpret_cast<HYPlugin>(1);
    YResult code = std::string(c.action) == "add"
                       ? YPluginManagerAddPluginW(host.manager, u"/plugins/scan.so", &hAdded)
                       : RunAction(host, c.action);
    EXPECT_EQ(c.code, code);
    if (std::string(c.action) == "add") {
      EXPECT_EQ(nullptr, hAdded);
    }
    if (std::string(c.failing) == "hLock") {
      // A lock that was not obtained must not be released.
      EXPECT_EQ(unlocksBefore, gUnlockCalls);
    }
    // FailsNow clears the name when it strikes, so a name left here means that the action did not
    // reach the procedure.
    EXPECT_EQ("", gFail) << "did not run";
    EXPECT_EQ(c.states, host.States());
    EXPECT_EQ(c.log, TakeLog());
    // The injected failure is still recorded as the last error and would be carried into the next
    // case.
    ycore::ErrorClearLast();
  }
}

TEST(PluginManagerFailure, ARefusedInterfaceIsFinal) {
  SetSlots({{u"A"}});
  gFail = "hCheckInterface";
  gFailCode = -10;
  // Built without plug-ins, because the failure has to be set between the construction, which
  // clears gFail, and the adding of the module.
  Host host(0, true);
  gFail = "hCheckInterface";
  gPending = 0;
  Y_ASSERT_OK(YModuleRegister(kDescribe[0], &host.modules[0]));
  HYPlugin hPlugin = nullptr;
  // The refusal is not the result of this call: it succeeds, and the plug-in itself keeps the code
  // and the error.
  Y_ASSERT_OK(YPluginManagerAddPluginModule(host.manager, host.modules[0], nullptr, &hPlugin));
  host.plugins.push_back(hPlugin);
  YResult code = 0;
  Y_EXPECT_OK(YPluginGetErrorCode(hPlugin, &code));
  EXPECT_EQ(-10, code);
  HYError hError = nullptr;
  Y_ASSERT_OK(YPluginGetError(hPlugin, &hError));
  ASSERT_NE(nullptr, hError);
  EXPECT_EQ(u"interface refused", ytest::ShownTextW(hError->message));
  YObjectUnref(reinterpret_cast<HYObject>(hError));
  // Plugging succeeds as a whole and passes over the refused plug-in, whose state does not change.
  Y_EXPECT_OK(YPluginManagerPlugAll(host.manager));
  EXPECT_EQ("A=InvalidInterface", host.States());
  gFailCode = -1;
}

TEST(PluginManagerFailure, AFailingPlugIsRecordedAndUnpluggedOnce) {
  SetSlots({{u"A"}});
  Host host(1, true);
  gFail = "Plug A";
  gFailCode = -14;
  gSlowPlug = true;
  // One failing plug-in does not fail the request; its error is kept in the plug-in.
  Y_EXPECT_OK(YPluginManagerPlugAll(host.manager));
  gSlowPlug = false;
  gFailCode = -1;
  EXPECT_EQ("A=PluggingError", host.States());
  // The failed Plug is followed by no hAfterPlug, but by one complete unplug sequence, so a module
  // can give back what it had set up. One state event closes it.
  EXPECT_EQ("Plug A, hBeforeUnplug A, Unplug A, hAfterUnplug A, A=PluggingError", TakeLog());
  HYPlugin hPlugin = host.plugins.at(0);
  YResult code = 0;
  YPluginGetErrorCode(hPlugin, &code);
  EXPECT_EQ(-14, code);
  HYError hError = nullptr;
  Y_ASSERT_OK(YPluginGetError(hPlugin, &hError));
  ASSERT_NE(nullptr, hError);
  EXPECT_EQ(u"plug failed", ytest::ShownTextW(hError->message));
  YObjectUnref(reinterpret_cast<HYObject>(hError));
  YInt64 plugTime = 0;
  Y_EXPECT_OK(YPluginGetPlugTime(hPlugin, &plugTime));
  // The time is recorded for a failed plug too; the sleep in PlugSlot keeps it above zero.
  EXPECT_GT(plugTime, 0);
  // A refresh leaves a plugging error alone; a plug request tries again.
  Y_EXPECT_OK(YPluginManagerRefresh(host.manager));
  EXPECT_EQ("", TakeLog());
  // The injected failure was used up by the first attempt, so this one succeeds and also resets
  // the error code to 0.
  Y_EXPECT_OK(YPluginPlug(hPlugin));
  EXPECT_EQ("A=Plugged", host.States());
  YPluginGetErrorCode(hPlugin, &code);
  EXPECT_EQ(0, code);
}

// ---- Checks and the disabled list ---------------------------------------------------------------------

TEST(PluginManagerChecks, RefusedArgumentsWithTheirMessages) {
  SetSlots({{u"A"}});
  Host host(1, true);
  HYPluginManager hManager = host.manager;
  HYPlugin hPlugin = nullptr;
  HYCallback hCallback = nullptr;
  // Serves as a non-NULL argument in calls that are refused for another one.
  Y_ASSERT_OK(YCallbackCreate(reinterpret_cast<YCallbackProc>(Lock), nullptr, &hCallback));
  HYPluginManager hNew = nullptr;
  // The ranges 2.0 to 2.1 and 2.3 to 2.4 do not overlap, yet they are refused, because a major may
  // appear only once.
  const YPluginInterfaceVersion sameMajor[] = {{Range(2, 0, 2, 1), &gHostTable1}, {Range(2, 3, 2, 4), &gHostTable2}};
  // Neither a place nor the -1 expected below, so the check shows that the refused call wrote it.
  YInt32 index = 7;
  // Each row gives the call, its code, its message and the argument blamed; the last is NULL where
  // the message concerns two arguments together.
  ytest::ExpectErrors({
      {"create without hCheckInterface",
       [&] { return YPluginManagerCreate(nullptr, kHostVersions, 2, nullptr, Y_TRUE, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, hCallback, hCallback, &hNew); },
       Y_E_ARGUMENT_NULL, u"hCheckInterface is NULL", u"hCheckInterface"},
      {"create without hLock",
       [&] { return YPluginManagerCreate(nullptr, kHostVersions, 2, nullptr, Y_TRUE, hCallback, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, hCallback, &hNew); },
       Y_E_ARGUMENT_NULL, u"hLock is NULL", u"hLock"},
      {"create without hUnlock",
       [&] { return YPluginManagerCreate(nullptr, kHostVersions, 2, nullptr, Y_TRUE, hCallback, nullptr, nullptr,
                                         nullptr, nullptr, hCallback, nullptr, &hNew); },
       Y_E_ARGUMENT_NULL, u"hUnlock is NULL", u"hUnlock"},
      {"create with two of one major",
       [&] { return YPluginManagerCreateProcW(u"Scan", sameMajor, 2, nullptr, Y_TRUE, CheckInterface, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Lock,
                                              nullptr, Unlock, nullptr, &hNew); },
       Y_E_INVALID_ARGUMENT, u"Two arInterfaceVersions elements specify the same major version", u"arInterfaceVersions"},
      {"add by file without name", [&] { return YPluginManagerAddPluginW(hManager, u"", &hPlugin); },
       Y_E_INVALID_ARGUMENT, u"hFileName is NULL or an empty string", u"hFileName"},
      {"add without module", [&] { return YPluginManagerAddPluginModule(hManager, nullptr, nullptr, &hPlugin); },
       Y_E_ARGUMENT_NULL, u"hModule is NULL", u"hModule"},
      {"disable a list", [&] { return YPluginManagerDisablePluginW(hManager, u"A;B", &index); }, Y_E_INVALID_ARGUMENT,
       u"szValue contains semicolon character", u"szValue"},
      {"directory empty", [&] { return YPluginManagerSetPluginsDirectoryW(hManager, u""); }, Y_E_INVALID_ARGUMENT,
       u"hValue is NULL or an empty string", u"hValue"},
      {"create plug-in without both",
       [&] { return YPluginCreate(hManager, nullptr, nullptr, nullptr, &hPlugin); }, Y_E_INVALID_ARGUMENT,
       u"Both hFileName and hModule are NULL", nullptr},
      {"create plug-in with both",
       [&] { Str file(u"x.so"); return YPluginCreate(hManager, host.modules[0], nullptr, file.handle, &hPlugin); },
       Y_E_INVALID_ARGUMENT, u"Both hFileName and hModule are not NULL", nullptr},
      {"state of NULL", [&] { YPluginState s; return YPluginGetState(nullptr, &s); }, Y_E_ARGUMENT_NULL,
       u"hPlugin is NULL", u"hPlugin"},
      {"interface out", [&] { return YPluginGetInterface(host.plugins.at(0), nullptr); }, Y_E_ARGUMENT_NULL,
       u"ppValue is NULL", u"ppValue"},
  });
  EXPECT_EQ(-1, index);
  EXPECT_EQ(nullptr, hNew);
  YCallbackUnref(hCallback);
}

TEST(PluginManagerDisabled, SortedPlacesAndNamesNotDisabled) {
  SetSlots({{u"A"}});
  // Without plug-ins, since the disabled list takes names that no plug-in of the manager has.
  Host host(0, true);
  YInt32 index = 9;
  // The list is kept sorted and index receives the place, or -1 when nothing changes. Enabling A
  // in the empty list gives -1, B goes to 0, A goes before it to 0, A again gives -1, and C goes
  // to 2.
  Y_EXPECT_OK(YPluginManagerEnablePluginW(host.manager, u"A", &index));
  EXPECT_EQ(-1, index);
  Y_EXPECT_OK(YPluginManagerDisablePluginW(host.manager, u"B", &index));
  EXPECT_EQ(0, index);
  Y_EXPECT_OK(YPluginManagerDisablePluginW(host.manager, u"A", &index));
  EXPECT_EQ(0, index);
  Y_EXPECT_OK(YPluginManagerDisablePluginW(host.manager, u"A", &index));
  EXPECT_EQ(-1, index);
  Y_EXPECT_OK(YPluginManagerDisablePluginW(host.manager, u"C", &index));
  EXPECT_EQ(2, index);
  YInt32 count = 0;
  Y_EXPECT_OK(YPluginManagerGetDisabledPluginCount(host.manager, &count));
  ASSERT_EQ(3, count);
  std::string names;
  for (YInt32 i = 0; i < count; ++i) {
    YAChar sz[8] = {};
    // The result is the length without the terminator: one character for each name.
    EXPECT_EQ(1, YPluginManagerGetDisabledPluginA(host.manager, i, sz, sizeof sz));
    names += sz;
  }
  EXPECT_EQ("ABC", names);
  Y_EXPECT_OK(YPluginManagerEnablePluginW(host.manager, u"B", &index));
  // The place that B had between A and C before it was removed.
  EXPECT_EQ(1, index);
  Y_EXPECT_OK(YPluginManagerEnableAllPlugins(host.manager));
  Y_EXPECT_OK(YPluginManagerGetDisabledPluginCount(host.manager, &count));
  EXPECT_EQ(0, count);
}

// ---- Files, directory, uninitialisation and the registry -------------------------------------------------

TEST(PluginManager, APluginAddedByFileIsRecordedAsAnInvalidModule) {
  SetSlots({{u"A"}});
  Host host(0, true);
  HYPlugin hPlugin = nullptr;
  Y_ASSERT_OK(YPluginManagerAddPluginA(host.manager, "/opt/plugins/scan.so", &hPlugin));
  EXPECT_EQ("PluginsChanging, PluginsChanged, PluginAdded", TakeLog());
  YPluginState state = ypsNone;
  Y_EXPECT_OK(YPluginGetState(hPlugin, &state));
  EXPECT_EQ(ypsInvalidModule, state);
  YAChar sz[64] = {};
  // The length of the path in characters, without the terminator.
  EXPECT_EQ(20, YPluginGetFileNameA(hPlugin, sz, sizeof sz));
  EXPECT_STREQ("/opt/plugins/scan.so", sz);
  HYString hDirectory = nullptr;
  // The temporary Str lives until the end of the full expression, so its handle stays valid during
  // the call.
  Y_ASSERT_OK(YPathGetDirectoryName(Str(u"/opt/plugins/scan.so").handle, &hDirectory));
  EXPECT_EQ(ytest::ShownTextW(hDirectory), ytest::ShownTextW(hPlugin->path));
  YStringUnref(hDirectory);
  HYModule hModule = reinterpret_cast<HYModule>(1);
  Y_EXPECT_OK(YPluginGetModule(hPlugin, &hModule));
  EXPECT_EQ(nullptr, hModule);
  // Neither plugging nor enabling moves a plug-in out of InvalidModule, though both calls succeed.
  Y_EXPECT_OK(YPluginManagerPlugAll(host.manager));
  Y_EXPECT_OK(YPluginEnable(hPlugin));
  Y_EXPECT_OK(YPluginGetState(hPlugin, &state));
  EXPECT_EQ(ypsInvalidModule, state);
  HYPlugin hFound = reinterpret_cast<HYPlugin>(1);
  Y_EXPECT_OK(YPluginManagerFindPluginW(host.manager, u"A", &hFound));
  // Finding nothing is a success with a NULL result. Slot A is laid out but was not added to this
  // manager.
  EXPECT_EQ(nullptr, hFound);
  // This reference was not put into host.plugins, so the destructor of Host does not release it.
  YObjectUnref(reinterpret_cast<HYObject>(hPlugin));
}

TEST(PluginManager, PathsFindingAndTheDirectory) {
  SetSlots({{u"A"}, {u"B"}});
  Host host(2, true);
  HYString hDirectory = nullptr;
  Y_ASSERT_OK(YPluginManagerGetPluginsDirectory(host.manager, &hDirectory));
  HYString hExpected = nullptr;
  // With no module given, this is the file of the program, whose directory is the expected default
  // for the plug-ins.
  Y_ASSERT_OK(YDllGetModuleFileName(nullptr, &hExpected));
  HYString hExpectedDirectory = nullptr;
  Y_ASSERT_OK(YPathGetDirectoryName(hExpected, &hExpectedDirectory));
  EXPECT_EQ(ytest::ShownTextW(hExpectedDirectory), ytest::ShownTextW(hDirectory));
  HYString hPluginPath = nullptr;
  Y_ASSERT_OK(YPathCombine(hDirectory, Str(u"sub").handle, &hPluginPath));
  EXPECT_EQ(ytest::ShownTextW(hPluginPath), ytest::ShownTextW(host.plugins.at(0)->path));
  for (HYString h : {hDirectory, hExpected, hExpectedDirectory, hPluginPath}) YStringUnref(h);

  HYPlugin hFound = nullptr;
  Y_ASSERT_OK(YPluginManagerFindPluginA(host.manager, "B", &hFound));
  EXPECT_EQ(host.plugins.at(1), hFound);
  YObjectUnref(reinterpret_cast<HYObject>(hFound));
  HYObject hOwner = nullptr;
  Y_ASSERT_OK(YObjectGetOwner(reinterpret_cast<HYObject>(host.plugins.at(0)), &hOwner));
  EXPECT_EQ(reinterpret_cast<HYObject>(host.manager), hOwner);
  YObjectUnref(hOwner);
}

TEST(PluginManager, AnUninitialisedManagerRefusesPlugging) {
  SetSlots({{u"A"}});
  Host host(1, true);
  Y_ASSERT_OK(YPluginManagerPlugAll(host.manager));
  TakeLog();
  Y_ASSERT_OK(YPluginManagerUninitialize(host.manager));
  // Uninitialising unplugs with the full set of host steps when the manager supports unplugging.
  EXPECT_EQ("hBeforeUnplug A, Unplug A, hAfterUnplug A, A=Unplugged", TakeLog());
  Y_EXPECT_OK(YPluginManagerRefresh(host.manager));
  Y_EXPECT_OK(YPluginManagerUnplugAll(host.manager));
  // Requests with nothing left to do still succeed after uninitialising; only the plugging below
  // is refused.
  Y_EXPECT_OK(YPluginUnplug(host.plugins.at(0)));
  EXPECT_EQ(Y_E_INVALID_OPERATION, YPluginManagerPlugAll(host.manager));
  ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"YPluginManager is uninitialized", nullptr);
  EXPECT_EQ(Y_E_INVALID_OPERATION, YPluginPlug(host.plugins.at(0)));
  ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"YPluginManager is uninitialized", nullptr);
}

// A plug-in's own enable and disable meet its manager's refusals: no
// unplugging for a manager that does not allow it, nothing once uninitialised.
TEST(PluginManager, APluginsEnableAndDisableMeetItsManagersRefusals) {
  SetSlots({{u"A"}});
  {
    Host host(1, false);
    Y_ASSERT_OK(YPluginManagerPlugAll(host.manager));
    EXPECT_EQ(Y_E_NOT_SUPPORTED, YPluginDisable(host.plugins.at(0)));
    Y_EXPECT_OK(YPluginEnable(host.plugins.at(0)));
  }
  TakeLog();
  Host host(1, true);
  Y_ASSERT_OK(YPluginManagerUninitialize(host.manager));
  EXPECT_EQ(Y_E_INVALID_OPERATION, YPluginEnable(host.plugins.at(0)));
  ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"YPluginManager is uninitialized", nullptr);
  EXPECT_EQ(Y_E_INVALID_OPERATION, YPluginDisable(host.plugins.at(0)));
  ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"YPluginManager is uninitialized", nullptr);
}

TEST(PluginManager, ADisposedManagerWithoutUnplugSupportUnplugsItsPlugins) {
  SetSlots({{u"A"}});
  {
    Host host(1, false);
    Y_ASSERT_OK(YPluginManagerPlugAll(host.manager));
    // Drops the entries of the plugging, so what is read after the block comes from the
    // destruction of the host alone. The log is global and outlives it.
    TakeLog();
  }
  // Uninitialising could not unplug it; the disposal did, without the host.
  EXPECT_EQ("Unplug A", TakeLog());
}

// ---- A plug-in module in a library of its own ------------------------------------------------

// The test library beside the program, named by the host's rules.
std::string LibraryBesideProgram(const char16_t* szName) {
  HYString hProgram = nullptr, hFileName = nullptr;
  Y_EXPECT_OK(YDllGetModuleFileName(nullptr, &hProgram));
  Y_EXPECT_OK(YDllMakeFileNameW(szName, &hFileName));
  std::string path = Narrow(ytest::ShownTextW(hProgram));
  // Keeps everything up to and including the last separator of either kind. Without a separator
  // npos + 1 wraps to 0, and the bare file name remains.
  path = path.substr(0, path.find_last_of("\\/") + 1) + Narrow(ytest::ShownTextW(hFileName));
  YStringUnref(hProgram);
  YStringUnref(hFileName);
  return path;
}

TEST(PluginManagerLibrary, ARefusedLibraryModuleLeavesTheManagerWorking) {
  SetSlots({{u"A"}});
  Host host(0, true);
  std::string path = LibraryBesideProgram(u"ytest_plugin");
  HYDll hDll = nullptr;
  Y_ASSERT_OK(YDllLoadA(path.c_str(), &hDll));
  void* pModuleOf = nullptr;
  Y_ASSERT_OK(YDllGetProcAddressA(hDll, "ytest_plugin_ModuleOf", &pModuleOf));
  ASSERT_NE(nullptr, pModuleOf);
  HYModule hLibraryModule = nullptr;
  // The library asks for its module and is refused, because the core is part of the program and
  // not a DLL. The output must stay NULL.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, reinterpret_cast<YModuleOfProc>(pModuleOf)(&hLibraryModule));
  EXPECT_EQ(nullptr, hLibraryModule);
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified hModule is DLL and YCore module is not DLL",
                         u"hModule");
  Y_EXPECT_OK(YObjectUnref(reinterpret_cast<HYObject>(hDll)));
  // Releasing the library object must really unload it, so the refused module may not have kept a
  // reference; the host's own query confirms it.
  EXPECT_FALSE(ytest::IsModuleLoaded(path));
  // The same manager goes on with a module of the program.
  Y_ASSERT_OK(YModuleRegister(kDescribe[0], &host.modules[0]));
  HYPlugin hPlugin = nullptr;
  Y_ASSERT_OK(YPluginManagerAddPluginModuleW(host.manager, host.modules[0], u"sub", &hPlugin));
  host.plugins.push_back(hPlugin);
  TakeLog();
  Y_ASSERT_OK(YPluginManagerPlugAll(host.manager));
  EXPECT_EQ("A=Plugged", host.States());
  // No A=Plugged here: this plug-in was added by hand, without the state handlers that the
  // constructor of Host attaches.
  EXPECT_EQ("Plug A, hAfterPlug A", TakeLog());
}

TEST(PluginManagerLibrary, APluginAddedByTheLibrarysPathLeavesItUnloaded) {
  Host host(0, true);
  std::string path = LibraryBesideProgram(u"ytest_plugin");
  HYPlugin hPlugin = nullptr;
  Y_ASSERT_OK(YPluginManagerAddPluginA(host.manager, path.c_str(), &hPlugin));
  host.plugins.push_back(hPlugin);
  // Would be the moment to load the library; the checks below expect InvalidModule and a library
  // that is still not loaded.
  Y_ASSERT_OK(YPluginManagerPlugAll(host.manager));
  YPluginState state = ypsNone;
  Y_EXPECT_OK(YPluginGetState(hPlugin, &state));
  EXPECT_EQ(ypsInvalidModule, state);
  HYString hFileName = nullptr;
  Y_ASSERT_OK(YPluginGetFileName(hPlugin, &hFileName));
  EXPECT_EQ(path, Narrow(ytest::ShownTextW(hFileName)));
  YStringUnref(hFileName);
  EXPECT_FALSE(ytest::IsModuleLoaded(path));
}

TEST(PluginManagerRegistry, HoldsInitialisedManagersUntilUninitializeAll) {
  SetSlots({{u"A"}});
  Host host(1, true);
  Y_ASSERT_OK(YPluginManagerPlugAll(host.manager));
  TakeLog();
  HYPluginManager* arManagers = nullptr;
  YInt32 count = 0;
  Y_ASSERT_OK(YPluginManagerGetAll(&arManagers, &count));
  // Also requires that managers of earlier tests have left the registry.
  ASSERT_EQ(1, count);
  EXPECT_EQ(host.manager, arManagers[0]);
  // The caller receives a reference to each manager as well as the array, so both have to be given
  // back.
  YObjectUnref(reinterpret_cast<HYObject>(arManagers[0]));
  YMemoryFree(arManagers);
  Y_ASSERT_OK(YPluginManagerUninitializeAll());
  EXPECT_EQ("hBeforeUnplug A, Unplug A, hAfterUnplug A, A=Unplugged", TakeLog());
  Y_ASSERT_OK(YPluginManagerGetAll(&arManagers, &count));
  EXPECT_EQ(0, count);
  // An empty registry gives a NULL array, so there is nothing to free.
  EXPECT_EQ(nullptr, arManagers);
}

}  // namespace
