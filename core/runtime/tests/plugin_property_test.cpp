// Tests of the properties plug-in modules give their plug-ins: listing, reads,
// writes and resets through the module's procedures and the fall-through to
// the type's own slots, a look-up between two names of equal hash, a
// descriptor that two plug-ins want, failed fetches tried again, the owner
// and its event, and the checks of the descriptor's creation.
#include "core/plugin.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using ytest::Narrow;

// Only the addresses of these two serve, as the interface tables of the host's and the modules'
// version entries; nothing here reads their values.
int gHostTable = 0, gPluginTable = 0;
// The managers and the modules pass this same range, 0x01000101 once the halves are joined.
constexpr YVersionRange kRange = static_cast<YVersionRange>((0x0100u << 16) | 0x0101u);

// ---- What the modules hand out ---------------------------------------------------------------

// One property of a module: its name and which procedures it has.
struct PropertyLayout {
  std::u16string name;
  // When false, MakeDescriptor passes no SetValue, so a write is refused before it reaches the
  // module; resettable does the same for ResetValue.
  bool writable = true;
  bool resettable = true;
};

// The key is the plug-in alone, not the property, so a value written as "Gain" is also what "Mode"
// of the same plug-in reads.
std::map<HYPlugin, YInt32> gValues;     // each plug-in's value of every property
std::vector<std::string> gCalls;        // the procedures' calls, in order
// Descriptors keep pointers to these elements as their procedures' parameter, so a test fills the
// vector before it builds a Host and leaves it alone while descriptors may still be used.
std::vector<PropertyLayout> gProperties;  // what GetProperties makes
// The test that sets this holds the reference; GetProperties takes a further one for each array it
// hands out.
HYObject gShared = nullptr;             // handed out instead, when set
int gFetches = 0;
int gFailFetches = 0;                   // fetches that fail before one succeeds
// The NULL takes the place of the last descriptor, so the ones before it are real and have to be
// released by whoever refuses the array.
bool gNullElement = false;              // the next fetch holds a NULL element
int gOwnerChanges = 0;

// The call is recorded before the type is checked, so a refused read shows up in gCalls too. A
// plug-in that was not written yet reads 0, because the map look-up adds a zero entry.
YResult GetValue(HYPlugin hPlugin, HYType hValueType, YAttributes, void* pValue, YSizeType valueSize, YInt32,
                 YBoolean* pHasValue, void* pParam) noexcept {
  gCalls.push_back("get " + Narrow(static_cast<PropertyLayout*>(pParam)->name));
  HYType hInt32 = nullptr;
  YInt32TypeOf(&hInt32);
  bool asked = hValueType == hInt32 && valueSize == sizeof(YInt32);
  // YInt32TypeOf hands out a reference, which is given back before either way out; the comparison
  // above needs just the handle's value.
  YObjectUnref(ycore::TypeAsObject(hInt32));
  if (!asked) return YErrorSetLastW(Y_E_INVALID_ARGUMENT, u"not an Int32", nullptr, 0, nullptr, 0);
  *static_cast<YInt32*>(pValue) = gValues[hPlugin];
  if (pHasValue != nullptr) *pHasValue = Y_TRUE;
  return Y_OK;
}

YResult SetValue(HYPlugin hPlugin, HYType, YAttributes, const void* pValue, YSizeType, YInt32, YBoolean,
                 void* pParam) noexcept {
  gCalls.push_back("set " + Narrow(static_cast<PropertyLayout*>(pParam)->name));
  gValues[hPlugin] = *static_cast<const YInt32*>(pValue);
  return Y_OK;
}

// Stores 0, the same value a plug-in has before its first write.
YResult ResetValue(HYPlugin hPlugin, void* pParam) noexcept {
  gCalls.push_back("reset " + Narrow(static_cast<PropertyLayout*>(pParam)->name));
  gValues[hPlugin] = 0;
  return Y_OK;
}

// Runs both when an owner is set and when it is cleared, so a descriptor that is taken and then
// freed counts twice.
YResult OnOwnerChanged(HYObject, void*) noexcept {
  ++gOwnerChanges;
  return Y_OK;
}

// The caller gets the reference and must keep *pLayout alive as long as the descriptor's
// procedures may run, since its address is their parameter. Returns NULL when creation fails, with
// the test marked as failed.
HYObject MakeDescriptor(PropertyLayout* pLayout) {
  HYType hInt32 = nullptr;
  YInt32TypeOf(&hInt32);
  HYObject hDescriptor = nullptr;
  Y_EXPECT_OK(YPluginPropertyDescriptorCreateW(pLayout->name.c_str(), hInt32, 0, GetValue,
                                                   pLayout->writable ? SetValue : nullptr,
                                                   pLayout->resettable ? ResetValue : nullptr, pLayout, &hDescriptor));
  YObjectUnref(ycore::TypeAsObject(hInt32));
  if (hDescriptor != nullptr) {
    // Added before the descriptor reaches a plug-in, so that the first setting of an owner is
    // counted as well.
    YObjectAddOwnerChangedHandler(hDescriptor, reinterpret_cast<YCallbackProc>(OnOwnerChanged), nullptr);
  }
  return hDescriptor;
}

// The array and the references in it go to the caller. Failed fetches are counted in gFetches too,
// and they return before the out parameters are written.
YResult GetProperties(HYObject** parhProperties, YInt32* pPropertyCount) noexcept {
  ++gFetches;
  if (gFailFetches > 0) {
    --gFailFetches;
    return YErrorSetLastW(Y_E_OPERATION_FAILED, u"fetch failed", nullptr, 0, nullptr, 0);
  }
  YInt32 count = gShared != nullptr ? 1 : static_cast<YInt32>(gProperties.size());
  void* pBlock = nullptr;
  // With no properties nothing is allocated, and the caller gets a NULL array with count 0.
  if (count > 0) YMemoryAllocateZeroedArray(sizeof(HYObject), count, &pBlock);
  HYObject* arhProperties = static_cast<HYObject*>(pBlock);
  if (gShared != nullptr) {
    // The array needs a reference of its own; the one in gShared stays with the test.
    YObjectRefOut(gShared, &arhProperties[0]);
  } else {
    for (YInt32 i = 0; i < count; ++i) {
      arhProperties[i] = gNullElement && i == count - 1 ? nullptr : MakeDescriptor(&gProperties[i]);
    }
  }
  // Cleared after one fetch, so the next try gets a complete array.
  gNullElement = false;
  *parhProperties = arhProperties;
  *pPropertyCount = count;
  return Y_OK;
}

YResult Plug(HYString, YVersion, void*, HYPlugin) noexcept { return Y_OK; }
YResult Unplug() noexcept { return Y_OK; }

// A template because the module procedure has no parameter through which to tell modules apart: N
// gives each its own name, "PluginPropertyTest0" for 0, and must be a single digit. Each step runs
// only while the earlier ones succeeded, so the first failure is what comes back.
template <int N, bool kWithProperties>
YResult Describe(HYModule* phModule) noexcept {
  YResult result = YPluginModuleCreate(phModule);
  HYModule hModule = Y_SUCCEEDED(result) ? *phModule : nullptr;
  std::u16string name = u"PluginPropertyTest" + std::u16string(1, static_cast<char16_t>(u'0' + N));
  YPluginInterfaceVersion version = {kRange, &gPluginTable};
  if (Y_SUCCEEDED(result)) result = YModuleSetOptions(hModule, static_cast<YModuleOptions>(ymoUnicode | ymoExe));
  if (Y_SUCCEEDED(result)) result = YModuleSetNameW(hModule, name.c_str());
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetPluginNameW(hModule, name.c_str());
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetInterfaceTypeW(hModule, u"Scan");
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetInterfaceVersions(hModule, &version, 1);
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetPlugProc(hModule, Plug);
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetUnplugProc(hModule, Unplug);
  // Left out for kWithProperties false, which gives a module that has no procedure for properties
  // at all.
  if (Y_SUCCEEDED(result) && kWithProperties) result = YPluginModuleSetGetPropertiesProc(hModule, GetProperties);
  return result;
}

// ---- The host ----------------------------------------------------------------------------------

YResult CheckInterface(HYPlugin, void*) noexcept { return Y_OK; }
// Stands in for two of the manager's callbacks; it takes no lock and just reports success.
YResult Lock(void*) noexcept { return Y_OK; }

// Two managers, each with the plug-in of one module with properties (the
// first without, when asked), so that either plug-in can go alone.
class Host {
 public:
  // Resets the counters and recorded calls but not gProperties or gShared. Tests that want a
  // failing fetch or a NULL element must therefore ask for it after the Host is built. Adding the
  // plug-ins fetches no properties: the first listing is expected to bring gFetches to 1.
  explicit Host(bool withProperties = true) {
    gValues.clear();
    gCalls.clear();
    gFetches = 0;
    gFailFetches = 0;
    gNullElement = false;
    gOwnerChanges = 0;
    YPluginInterfaceVersion version = {kRange, &gHostTable};
    YModuleCreateProc describe[2] = {Describe<0, true>, Describe<1, true>};
    // Only the first module changes; the second keeps its properties, so a test can compare the
    // two.
    if (!withProperties) describe[0] = Describe<0, false>;
    for (int i = 0; i < 2; ++i) {
      Y_EXPECT_OK(YPluginManagerCreateProcW(u"Scan", &version, 1, nullptr, Y_TRUE, CheckInterface, nullptr,
                                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                nullptr, Lock, nullptr, Lock, nullptr, &managers[i]));
      Y_EXPECT_OK(YModuleRegister(describe[i], &modules[i]));
      Y_EXPECT_OK(YPluginManagerAddPluginModuleW(managers[i], modules[i], u"sub", &plugins[i]));
    }
  }
  // Plug-ins and managers go first, and the modules they came from are unregistered last.
  ~Host() {
    for (int i = 0; i < 2; ++i) Release(i);
    for (HYModule& hModule : modules) Y_EXPECT_OK(YModuleUnregister(&hModule));
  }
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Disposes plug-in i with its manager.
  void Release(int i) {
    // The handles are set to NULL once released, so a test may call Release(0) itself and the
    // destructor's second call does nothing.
    if (plugins[i] != nullptr) YObjectUnref(reinterpret_cast<HYObject>(plugins[i]));
    plugins[i] = nullptr;
    if (managers[i] != nullptr) {
      Y_EXPECT_OK(YPluginManagerUninitialize(managers[i]));
      Y_EXPECT_OK(YObjectUnref(reinterpret_cast<HYObject>(managers[i])));
    }
    managers[i] = nullptr;
  }

  // The same index in the three arrays belongs together: plugins[i] comes from modules[i] and was
  // added to managers[i].
  HYPluginManager managers[2] = {};
  HYModule modules[2] = {};
  HYPlugin plugins[2] = {};
};

// A text wrapped in a string header for one scope.
struct Str {
  // The handle relies on the header inside this object, which is why copying is deleted. A
  // temporary Str in an argument list lives until the whole call has returned, long enough for the
  // callee.
  explicit Str(const char16_t* sz) { YStringCreateInHeaderW(sz, -1, &header, &handle); }
  ~Str() { YStringUnref(handle); }
  Str(const Str&) = delete;
  Str& operator=(const Str&) = delete;
  YStringHeader header;
  HYString handle = nullptr;
};

// A plain cast that adds no reference, so the result must not be released on its own.
HYObject AsObject(HYPlugin hPlugin) { return reinterpret_cast<HYObject>(hPlugin); }

// The names of a plug-in's listed properties, "Gain,Mode"; the failure code
// when listing fails.
std::string ListedNames(HYPlugin hPlugin) {
  HYObject* arhProperties = nullptr;
  YInt32 count = 0;
  YResult result = YTypeDescriptorGetObjectProperties(AsObject(hPlugin), &arhProperties, &count);
  // The code becomes part of the text, so that one comparison covers both outcomes. An empty list
  // gives "", which differs from a failure.
  if (Y_FAILED(result)) return "failed " + std::to_string(result);
  std::string names;
  for (YInt32 i = 0; i < count; ++i) {
    HYString hName = nullptr;
    YDescriptorGetName(arhProperties[i], &hName);
    if (i > 0) names += ',';
    names += Narrow(ytest::ShownTextW(hName));
    // Each name fetched is a reference of its own and is released before the next one overwrites
    // the handle.
    YStringUnref(hName);
  }
  YObjectFreeArray(arhProperties, count);
  return names;
}

// The type is passed as the function YInt32TypeOf, not as a handle. The flag for "has a value" is
// dropped; callers look at the result code and the value.
YResult ReadInt32(HYPlugin hPlugin, const char16_t* szName, YInt32* pValue) {
  YBoolean hasValue = Y_FALSE;
  return YObjectGetPropertyValueW(AsObject(hPlugin), szName, YInt32TypeOf, 0, pValue, sizeof *pValue, 1, &hasValue);
}

YResult WriteInt32(HYPlugin hPlugin, const char16_t* szName, YInt32 value) {
  return YObjectSetPropertyValueW(AsObject(hPlugin), szName, YInt32TypeOf, 0, &value, sizeof value, 1, Y_TRUE);
}

// Empties the record as it reads it, so each check sees the calls made since the previous one, and
// "" means that no procedure ran.
std::string TakeCalls() {
  std::string out;
  for (const std::string& call : gCalls) out += (out.empty() ? "" : ", ") + call;
  gCalls.clear();
  return out;
}

// ---- Listing, reads and writes ------------------------------------------------------------------

TEST(PluginProperties, AreListedOwnedByThePluginAndFetchedOnce) {
  gProperties = {{u"Gain"}, {u"Mode", false, false}};
  // A descriptor left in gShared would be handed out in place of gProperties.
  gShared = nullptr;
  Host host;
  EXPECT_EQ("Gain,Mode", ListedNames(host.plugins[0]));
  EXPECT_EQ(1, gFetches);
  // One change for each of the two descriptors, as each gets its owner.
  EXPECT_EQ(2, gOwnerChanges);
  EXPECT_EQ("Gain,Mode", ListedNames(host.plugins[0]));
  // Still 1: the second listing is answered from the descriptors already fetched.
  EXPECT_EQ(1, gFetches);
  HYObject hProperty = nullptr;
  // This reference keeps the descriptor alive past its plug-in, so that the cleared owner can be
  // seen below.
  Y_ASSERT_OK(YPluginFindProperty(host.plugins[0], Str(u"Mode").handle, &hProperty));
  ASSERT_NE(nullptr, hProperty);
  HYObject hOwner = nullptr;
  Y_ASSERT_OK(YObjectGetOwner(hProperty, &hOwner));
  EXPECT_EQ(AsObject(host.plugins[0]), hOwner);
  YObjectUnref(hOwner);
  // Disposing the plug-in clears the owner and says so.
  host.Release(0);
  // The two changes from the fetch plus one for each descriptor whose owner is cleared make 4.
  EXPECT_EQ(4, gOwnerChanges);
  // A value that is not NULL beforehand shows that the call itself writes the NULL.
  hOwner = reinterpret_cast<HYObject>(1);
  Y_ASSERT_OK(YObjectGetOwner(hProperty, &hOwner));
  EXPECT_EQ(nullptr, hOwner);
  YObjectUnref(hProperty);
}

TEST(PluginProperties, ReadsWritesAndResetsGoThroughTheModule) {
  gProperties = {{u"Gain"}, {u"Mode", false, false}};
  gShared = nullptr;
  Host host;
  HYPlugin hFirst = host.plugins[0], hSecond = host.plugins[1];
  Y_EXPECT_OK(WriteInt32(hFirst, u"Gain", 7));
  Y_EXPECT_OK(WriteInt32(hSecond, u"Gain", 9));
  YInt32 value = 0;
  Y_EXPECT_OK(ReadInt32(hFirst, u"Gain", &value));
  EXPECT_EQ(7, value);
  // Reads 9 although it was written as "Gain", because the module keeps one value per plug-in. The
  // 7 of the first plug-in must not appear here.
  Y_EXPECT_OK(ReadInt32(hSecond, u"Mode", &value));
  EXPECT_EQ(9, value);
  Y_EXPECT_OK(YObjectResetPropertyValueW(AsObject(hFirst), u"Gain"));
  Y_EXPECT_OK(ReadInt32(hFirst, u"Gain", &value));
  EXPECT_EQ(0, value);
  EXPECT_EQ("set Gain, set Gain, get Gain, get Mode, reset Gain, get Gain", TakeCalls());
  // Without the procedures the descriptor refuses.
  ytest::ExpectErrors({
      {"write", [&] { return WriteInt32(hFirst, u"Mode", 1); }, Y_E_INVALID_OPERATION,
       u"The specified property can not be written", nullptr},
      {"reset", [&] { return YObjectResetPropertyValueW(AsObject(hFirst), u"Mode"); }, Y_E_INVALID_OPERATION,
       u"The specified property can not be reset", nullptr},
  });
  // Both refusals came from the descriptor, before any procedure of the module was called.
  EXPECT_EQ("", TakeCalls());
}

TEST(PluginProperties, OtherNamesGoToTheTypesOwnSlots) {
  gProperties = {{u"Gain"}};
  gShared = nullptr;
  Host host(false);
  // A module without GetProperties: nothing listed, no error.
  EXPECT_EQ("", ListedNames(host.plugins[0]));
  EXPECT_EQ("Gain", ListedNames(host.plugins[1]));
  HYType hType = nullptr;
  Y_ASSERT_OK(YPluginTypeOf(&hType));
  HYType hInt32 = nullptr;
  Y_ASSERT_OK(YInt32TypeOf(&hInt32));
  YInt32 value = 0;
  YBoolean hasValue = Y_FALSE;
  // The name in another case is not found among the descriptors: the answer
  // is the object slots' own.
  for (HYPlugin hPlugin : host.plugins) {
    for (const char16_t* szName : {u"gain", u"Flags"}) {
      SCOPED_TRACE(Narrow(szName));
      // Cleared so that the error checked afterwards can only come from the call just before the
      // check.
      ycore::ErrorClearLast();
      // Asks the default slot directly and takes its code as the expected one, so the test holds
      // no code of its own for an unknown name.
      YResult expected = YObjectDefaultGetPropertyValue(hType, AsObject(hPlugin), Str(szName).handle, hInt32,
                                                        0, &value, sizeof value, 1, &hasValue);
      // If the default slot succeeded, the comparisons below would no longer show a refusal.
      ASSERT_TRUE(Y_FAILED(expected));
      ycore::ErrorClearLast();
      EXPECT_EQ(expected, ReadInt32(hPlugin, szName, &value));
      ytest::ExpectLastError(expected, u"Property with the specified name not found", nullptr);
      EXPECT_EQ(expected, WriteInt32(hPlugin, szName, 1));
      ytest::ExpectLastError(expected, u"Property with the specified name not found", nullptr);
      EXPECT_EQ(expected, YObjectResetPropertyValueW(AsObject(hPlugin), szName));
      ytest::ExpectLastError(expected, u"Property with the specified name not found", nullptr);
    }
  }
  // Even for the second plug-in, which has "Gain", the unknown names did not reach the module's
  // procedures.
  EXPECT_EQ("", TakeCalls());
  // The type's own listing (no object) is the base slot's.
  HYObject* arhProperties = reinterpret_cast<HYObject*>(1);
  YInt32 count = -1;
  Y_EXPECT_OK(YPluginGetProperties(hType, nullptr, &arhProperties, &count));
  EXPECT_EQ(nullptr, arhProperties);
  EXPECT_EQ(0, count);
  YObjectUnref(ycore::TypeAsObject(hType));
  YObjectUnref(ycore::TypeAsObject(hInt32));
}

// Two identifiers of equal hash, found by search among names of ten small
// letters after a "P" (long enough for the hash to wrap; short digit runs do
// not collide), which the identifier format keeps as they are.
std::pair<std::u16string, std::u16string> EqualHashNames() {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz";
  std::unordered_map<YUInt32, std::u16string> seen;
  // A 32-bit hash has about 4.3 billion values, and a million names form about 500 billion pairs.
  // With an even spread that gives over a hundred collisions, so the search ends well before the
  // limit.
  for (YUInt64 i = 0; i < 1000000; ++i) {
    std::u16string name = u"P";
    // Writes the number as ten base-26 digits, lowest first: i = 0 gives 12345, digits 21, 6, 18
    // and then zeros, so "Pvgsaaaaaaa". The largest number, about 7.9 billion, is far below 26 to
    // the tenth, so no two values of i give the same name.
    for (YUInt64 n = i * 7919 + 12345, k = 0; k < 10; ++k, n /= 26) {
      name += static_cast<char16_t>(kLetters[n % 26]);
    }
    YUInt32 hash = 0;
    YStringGetHashCode(Str(name.c_str()).handle, &hash);
    // When the hash is already there, emplace leaves the older name in place and returns its
    // entry; as the names all differ, the two form a genuine collision.
    auto [it, added] = seen.emplace(hash, name);
    if (!added) return {it->second, name};
  }
  // An empty pair says that no collision was found; the caller must check for it.
  return {};
}

TEST(PluginProperties, ALookUpBetweenNamesOfEqualHashComparesTheNames) {
  auto [first, second] = EqualHashNames();
  ASSERT_FALSE(first.empty());
  YUInt32 hash1 = 0, hash2 = 0;
  YStringGetHashCode(Str(first.c_str()).handle, &hash1);
  YStringGetHashCode(Str(second.c_str()).handle, &hash2);
  // Without equal hashes the rest would pass even if the look-up compared nothing but hashes.
  ASSERT_EQ(hash1, hash2);
  gProperties = {{first}, {second}};
  gShared = nullptr;
  Host host;
  for (const std::u16string& name : {first, second}) {
    HYObject hProperty = nullptr;
    Y_ASSERT_OK(YPluginFindProperty(host.plugins[0], Str(name.c_str()).handle, &hProperty));
    ASSERT_NE(nullptr, hProperty);
    HYString hName = nullptr;
    YDescriptorGetName(hProperty, &hName);
    // A look-up that stopped at the hash would return the same descriptor for both names, and one
    // of the two rounds would fail here.
    EXPECT_EQ(Narrow(name), Narrow(ytest::ShownTextW(hName)));
    YStringUnref(hName);
    YObjectUnref(hProperty);
    YInt32 value = 0;
    Y_EXPECT_OK(ReadInt32(host.plugins[0], name.c_str(), &value));
  }
  // The recorded names come from each descriptor's own layout, so this shows that reads also reach
  // the right one of the two.
  EXPECT_EQ("get " + Narrow(first) + ", get " + Narrow(second), TakeCalls());
  // Neither an empty name nor another one finds anything.
  for (const char16_t* szName : {u"", u"P"}) {
    // Finding nothing counts as success with a NULL result, and the starting value shows that the
    // NULL is written.
    HYObject hProperty = reinterpret_cast<HYObject>(1);
    Y_EXPECT_OK(YPluginFindProperty(host.plugins[0], Str(szName).handle, &hProperty));
    EXPECT_EQ(nullptr, hProperty);
  }
}

// ---- Owners and failed fetches ------------------------------------------------------------------

TEST(PluginProperties, ADescriptorOwnedByAnotherPluginIsRefusedUntilItIsFree) {
  // Static because the shared descriptor keeps its address as the procedures' parameter.
  static PropertyLayout layout = {u"Gain"};
  gShared = nullptr;
  Host host;
  // The test's own reference keeps the descriptor alive when the first plug-in goes, so that the
  // second can take it.
  gShared = MakeDescriptor(&layout);
  ASSERT_NE(nullptr, gShared);
  EXPECT_EQ("Gain", ListedNames(host.plugins[0]));
  ycore::ErrorClearLast();
  EXPECT_EQ("failed " + std::to_string(Y_E_INVALID_OPERATION), ListedNames(host.plugins[1]));
  ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"Retrieved YPlugin property is already owned", nullptr);
  YInt32 value = 0;
  // A read needs the descriptors as well, so it reports the failed fetch rather than an unknown
  // name.
  EXPECT_EQ(Y_E_INVALID_OPERATION, ReadInt32(host.plugins[1], u"Gain", &value));
  ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"Retrieved YPlugin property is already owned", nullptr);
  // One fetch by the first plug-in and two refused ones by the second, for the listing and the
  // read: a refusal is not remembered.
  EXPECT_EQ(3, gFetches);
  // Once the first plug-in is gone the descriptor is free, and the second
  // plug-in's next access fetches it.
  host.Release(0);
  EXPECT_EQ("Gain", ListedNames(host.plugins[1]));
  HYObject hOwner = nullptr;
  Y_ASSERT_OK(YObjectGetOwner(gShared, &hOwner));
  EXPECT_EQ(AsObject(host.plugins[1]), hOwner);
  YObjectUnref(hOwner);
  EXPECT_EQ(4, gFetches);
  // Gives back the test's reference while the second plug-in still holds its own, and the NULL
  // keeps later fetches from handing out this descriptor.
  YObjectUnref(gShared);
  gShared = nullptr;
}

TEST(PluginProperties, AFailedFetchIsTriedAgain) {
  gProperties = {{u"Gain"}, {u"Mode"}};
  gShared = nullptr;
  Host host;
  // Set after the Host is built, because its constructor sets the count back to 0.
  gFailFetches = 1;
  ycore::ErrorClearLast();
  EXPECT_EQ("failed " + std::to_string(Y_E_OPERATION_FAILED), ListedNames(host.plugins[0]));
  ytest::ExpectLastError(Y_E_OPERATION_FAILED, u"fetch failed", nullptr);
  // An array with a NULL element is refused and released whole.
  gNullElement = true;
  YInt32 value = 0;
  // The read asks for "Gain", which is a valid first element, yet it fails because the NULL behind
  // it spoils the whole array.
  EXPECT_EQ(Y_E_NULL_OBJECT_REFERENCE, ReadInt32(host.plugins[0], u"Gain", &value));
  ycore::ErrorClearLast();
  Y_EXPECT_OK(ReadInt32(host.plugins[0], u"Gain", &value));
  EXPECT_EQ("Gain,Mode", ListedNames(host.plugins[0]));
  // The failing fetch, the one with the NULL element and the one that succeeded; the last listing
  // needed no other.
  EXPECT_EQ(3, gFetches);
}

// ---- Creation -------------------------------------------------------------------------------------

TEST(PluginPropertyDescriptor, CreationChecksItsArguments) {
  HYType hInt32 = nullptr;
  Y_ASSERT_OK(YInt32TypeOf(&hInt32));
  HYObject hDescriptor = nullptr;
  ytest::ExpectErrors({
      {"name", [&] { return YPluginPropertyDescriptorCreateW(u"", hInt32, 0, GetValue, nullptr, nullptr, nullptr,
                                                             &hDescriptor); },
       Y_E_INVALID_ARGUMENT, u"hName is NULL or an empty string", u"hName"},
      {"type", [&] { return YPluginPropertyDescriptorCreateA("Gain", nullptr, 0, GetValue, nullptr, nullptr, nullptr,
                                                             &hDescriptor); },
       Y_E_ARGUMENT_NULL, u"hPropertyType is NULL", u"hPropertyType"},
      {"get", [&] { return YPluginPropertyDescriptorCreateA("Gain", hInt32, 0, nullptr, nullptr, nullptr, nullptr,
                                                            &hDescriptor); },
       Y_E_ARGUMENT_NULL, u"pGetValue is NULL", u"pGetValue"},
      {"out", [&] { return YPluginPropertyDescriptorCreateA("Gain", hInt32, 0, GetValue, nullptr, nullptr, nullptr,
                                                            nullptr); },
       Y_E_ARGUMENT_NULL, u"phPropertyDescriptor is NULL", u"phPropertyDescriptor"},
      {"not a plug-in", [&] {
         // The descriptor is created properly and then passed as its own component, an object at
         // hand that is not a plug-in. The error must come from the read, so a failed creation
         // returns early.
         YResult result = YPluginPropertyDescriptorCreateA("Gain", hInt32, 0, GetValue, nullptr, nullptr, nullptr,
                                                           &hDescriptor);
         if (Y_FAILED(result)) return result;
         YInt32 value = 0;
         result = YPropertyDescriptorGetValue(hDescriptor, hDescriptor, hInt32, 0, &value, sizeof value, 1, nullptr);
         // The plain release could disturb the last error, which ExpectErrors still has to
         // compare.
         YObjectUnrefKeepError(hDescriptor);
         return result;
       },
       Y_E_INVALID_ARGUMENT, u"The specified hComponent is not an YPlugin", nullptr},
  });
  // The descriptor names its component and value types.
  Y_ASSERT_OK(YPluginPropertyDescriptorCreateA("Gain", hInt32, 0, GetValue, nullptr, nullptr, nullptr,
                                                   &hDescriptor));
  // Here hPlugin is the plug-in type, not a plug-in.
  HYType hPropertyType = nullptr, hComponentType = nullptr, hPlugin = nullptr;
  Y_EXPECT_OK(YPropertyDescriptorGetPropertyType(hDescriptor, &hPropertyType));
  EXPECT_EQ(hInt32, hPropertyType);
  Y_EXPECT_OK(YMemberDescriptorGetComponentType(hDescriptor, &hComponentType));
  Y_ASSERT_OK(YPluginTypeOf(&hPlugin));
  EXPECT_EQ(hPlugin, hComponentType);
  // Each call handed out its own reference, so the Int32 type, held in both hPropertyType and
  // hInt32, is rightly released twice, and so is the plug-in type.
  for (HYType h : {hPropertyType, hComponentType, hPlugin, hInt32}) YObjectUnref(ycore::TypeAsObject(h));
  YObjectUnref(hDescriptor);
}

}  // namespace
