// The module object: the descriptor of one module (options, dependences,
// lifecycle procedures, name and texts, version), filled through setters
// until registration locks it, and its validation, which resolves the
// dependences.  Also the YModule type record.
#include "core/types/types_private.h"

#include "core/module_kit.h"
#include "core/types/module_private.h"
#include "core/runtime/runtime_private.h"
#include "core/text.h"

#include <cstring>
#include <initializer_list>

// Hands back the failing code of the report, so a setter can return it as its own result.
YResult ycore::ModuleReportLocked() noexcept {
  return Y_REPORT(Y_E_INVALID_OPERATION, u"The YModule is locked", nullptr);
}

namespace {

using ycore::module_fields::GetText;
using ycore::module_fields::SetProc;
using ycore::module_fields::SetText;
using ycore::module_fields::SetWrappedText;

// Stores the number unchecked: a value of -1 is accepted here with Y_OK and makes YModuleValidate
// fail later, so the failure shows at registration and not at the setter.
YResult SetVersion(HYModule hModule, YInt32 value, YInt32 YModule_::*field) {
  Y_CHECK_MODULE_UNLOCKED(hModule);
  hModule->*field = value;
  return Y_OK;
}

YResult GetVersion(HYModule hModule, YInt32* pValue, YInt32 YModule_::*field) {
  Y_CHECK_ARG_NULL(hModule);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = hModule->*field;
  return Y_OK;
}

// The module hObject is, unchecked: for the handles the caller has checked or made.
HYModule ModuleOfUnchecked(HYObject hObject) { return reinterpret_cast<HYModule>(hObject); }

// -11 "hModule is NULL", then -10 "The object is not of the expected type"
// for a handle that is not a module.
YResult CheckModule(HYModule hModule) {
  Y_CHECK_ARG_KIND(hModule, YModule);
  return Y_OK;
}

}  // namespace

// ---- The YModule type -----------------------------------------------------------

extern "C" YResult YModuleDispose(HYObject hObject) noexcept {
  // Undoes only the module level. YObjectDispose calls this through the type record and then goes
  // on to the base levels itself, so the header and its events must not be touched here.
  Y_CHECK_ARG_NULL(hObject);
  Y_CHECK_KIND(hObject, YModule);
  HYModule hModule = ModuleOfUnchecked(hObject);
  // The array can hold NULL entries when validation stopped part way; YObjectFreeArray skips them.
  // If a release fails, the method returns with resolved still set, and the entries released
  // before it are already NULL, so they are not released twice.
  if (hModule->resolved != nullptr) {
    Y_CHECK(YObjectFreeArray(reinterpret_cast<HYObject*>(hModule->resolved), hModule->resolvedCount));
    hModule->resolved = nullptr;
    hModule->resolvedCount = 0;
  }
  // These are plain procedure pointers, not references, so freeing the block is enough. The
  // references live in resolved.
  YMemoryFree(hModule->dependences);
  hModule->dependences = nullptr;
  hModule->dependenceCount = 0;
  for (HYString* phText : {&hModule->name, &hModule->title, &hModule->product, &hModule->company,
                           &hModule->copyright}) {
    ycore::ClearHandle(phText);
  }
  // Keeps the variable the module was registered with from pointing at freed memory. The registry
  // sets registrationVariable to NULL beforehand where that variable must not be written.
  if (hModule->registrationVariable != nullptr) *hModule->registrationVariable = nullptr;
  return Y_OK;
}

// The text of a module is its name.
extern "C" YResult YModuleToString(HYObject hObject, HYString hFormat, HYString* phValue) noexcept {
  (void)hFormat;
  Y_CHECK_ARG_NULL(hObject);
  Y_CHECK_KIND(hObject, YModule);
  // The format is ignored, and the caller gets a reference of its own to release.
  return YStringClone(ModuleOfUnchecked(hObject)->name, phValue);
}

extern "C" YResult YModuleSetFlags(HYObject hObject, YUInt32 flags) noexcept {
  Y_CHECK_ARG_NULL_AS(hObject, hModule);
  Y_CHECK_KIND(hObject, YModule);
  HYModule hModule = ModuleOfUnchecked(hObject);
  // The flags sit in the object header, but they follow the same rule as the descriptor's fields:
  // registration freezes them.
  Y_CHECK_MODULE_UNLOCKED(hModule);
  hModule->header.flags = flags;
  return Y_OK;
}

// Registration calls this through the type record's Validate slot before it locks the module.
// Besides checking, it fills resolved and may set initialized, so it changes the module and is
// more than a test.
extern "C" YResult YModuleValidate(HYModule hModule) noexcept {
  Y_CHECK(CheckModule(hModule));
  Y_CHECK_ARG_NULL(hModule);
  // Of these three options exactly ymoUnicode must be set; options outside the mask are not looked
  // at. For example, ymoUnicode together with ymoNoAnsiFunc is refused.
  constexpr YInt32 kUnicodeMask = ymoUnicode | ymoNoAnsiFunc | ymoNoUnicode;
  if ((hModule->options & kUnicodeMask) != ymoUnicode) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified hModule options are incompatible with YCore module options",
                    u"hModule");
  }
  // The block must be zeroed because the loop below can fail part way. With three dependences and
  // a failure at the second that yields no handle, the array is {first, NULL, NULL}, and
  // YModuleDispose releases just the first.
  if (hModule->resolved == nullptr && hModule->dependenceCount > 0) {
    void* pBlock = nullptr;
    Y_CHECK(YMemoryAllocateZeroedArray(sizeof(HYModule), hModule->dependenceCount, &pBlock));
    hModule->resolved = static_cast<HYModule*>(pBlock);
    hModule->resolvedCount = hModule->dependenceCount;
  }
  for (YInt32 i = 0; i < hModule->dependenceCount; ++i) {
    YModuleOfProc pModuleOf = hModule->dependences[i];
    // YModuleSetDependences copies its entries unseen, so a NULL procedure is first noticed here.
    if (pModuleOf == nullptr) {
      return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified hModule one of dependences is NULL", nullptr);
    }
    // The reference written into the slot belongs to this module until it is disposed. A
    // dependence that registers itself during this call enters the registry's list before this
    // module does, and the order of the start and stop walks rests on that.
    Y_CHECK(pModuleOf(&hModule->resolved[i]));
  }
  // Each value is paired with its message and tested in this order, so the first negative part is
  // the one reported: 1, -2, -3, 0 fails with the VersionMinor text. Zero is valid.
  const struct {
    YInt32 value;
    const YWChar* message;
  } versions[] = {
      {hModule->versionMajor, u"The specified hModule VersionMajor is less than zero"},        // Major
      {hModule->versionMinor, u"The specified hModule VersionMinor is less than zero"},        // Minor
      {hModule->versionBuild, u"The specified hModule VersionBuild is less than zero"},        // Build
      {hModule->versionRevision, u"The specified hModule VersionRevision is less than zero"},  // Revision
  };
  static_assert(sizeof versions / sizeof versions[0] == 4, "four version parts");
  for (const auto& version : versions) {
    if (version.value < 0) return Y_REPORT(Y_E_INVALID_ARGUMENT, version.message, u"hModule");
  }
  // Without a first-use procedure there is nothing left to run. YModuleInitialize relies on this
  // mark: it calls firstUseProc without a NULL test once it finds initialized unset.
  if (hModule->firstUseProc == nullptr) hModule->initialized = 1;
  return Y_OK;
}

namespace {

// RegisterLocked reaches Validate through the type of the created object, so a type whose record
// begins with this one can put its own validation in the slot.
constexpr YModuleTypeRecord kModuleRecord = {
    .object = ycore::ObjectPart<YModuleTypeRecord, YObjectTypeRecord>(YCoreModuleOf, {
        .name = u"YModule",
        .instanceSize = sizeof(YModule_),
        .dispose = YModuleDispose,
        .slots = {
            .ToString = YModuleToString,
            .SetFlags = YModuleSetFlags,
        },
    }),
    .Validate = YModuleValidate,
};

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YModule, kModuleRecord);

// ---- Creation, setters and getters ---------------------------------------------------

extern "C" YResult YModuleCreate(HYModule* phModule) noexcept {
  Y_CHECK_ARG_NULL(phModule);
  *phModule = nullptr;
  HYObject hObject = nullptr;
  // The new object carries one reference, which passes to the caller. When the caller is the
  // registry, that same reference keeps the module alive until it is unregistered.
  Y_CHECK(YObjectCreate(YModuleTypeOf, &hObject));
  if (hObject == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  HYModule hModule = ModuleOfUnchecked(hObject);
  hModule->builtIn = 1;
  *phModule = hModule;
  return Y_OK;
}

// Any combination is stored; YModuleValidate decides whether it is acceptable.
extern "C" YResult YModuleSetOptions(HYModule hModule, YModuleOptions value) noexcept {
  Y_CHECK(CheckModule(hModule));
  Y_CHECK_MODULE_UNLOCKED(hModule);
  hModule->options = value;
  return Y_OK;
}

// The list is copied, so the caller's array may go away after the call. A count of 0 removes the
// dependences set before.
extern "C" YResult YModuleSetDependences(HYModule hModule, const YModuleOfProc* arpModuleOf, YInt32 count) noexcept {
  Y_CHECK(CheckModule(hModule));
  Y_CHECK_MODULE_UNLOCKED(hModule);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arpModuleOf, count);
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  void* pBlock = nullptr;
  if (count > 0) {
    // The new block is made and filled before the old one is freed, so a failed allocation leaves
    // the previous list and count in force.
    Y_CHECK(YMemoryAllocateArray(sizeof(YModuleOfProc), count, &pBlock));
    std::memcpy(pBlock, arpModuleOf, sizeof(YModuleOfProc) * static_cast<YSizeType>(count));
  }
  YMemoryFree(hModule->dependences);
  hModule->dependences = static_cast<YModuleOfProc*>(pBlock);
  hModule->dependenceCount = count;
  return Y_OK;
}

// The procedure runs during registration, under the registry lock and with the module already
// locked, so it cannot call the setters. NULL means no such step.
extern "C" YResult YModuleSetInitProc(HYModule hModule, YModuleProc value) noexcept {
  Y_CHECK(CheckModule(hModule));
  return SetProc(hModule, value, &YModule_::initProc);
}
// Has to be set before validation, which takes a NULL here to mean that the module is initialised.
extern "C" YResult YModuleSetFirstUseProc(HYModule hModule, YModuleProc value) noexcept {
  Y_CHECK(CheckModule(hModule));
  return SetProc(hModule, value, &YModule_::firstUseProc);
}
extern "C" YResult YModuleSetThreadStartProc(HYModule hModule, YModuleProc value) noexcept {
  Y_CHECK(CheckModule(hModule));
  return SetProc(hModule, value, &YModule_::threadStartProc);
}
// The procedure gets Y_FALSE when the module is unregistered or its registration is undone, and
// the caller's processEnding value from YCoreStopModules.
extern "C" YResult YModuleSetThreadStopProc(HYModule hModule, YModuleStopProc value) noexcept {
  Y_CHECK(CheckModule(hModule));
  return SetProc(hModule, value, &YModule_::threadStopProc);
}
extern "C" YResult YModuleSetUninitProc(HYModule hModule, YModuleStopProc value) noexcept {
  Y_CHECK(CheckModule(hModule));
  return SetProc(hModule, value, &YModule_::uninitProc);
}

// One use makes six functions; Name gives YModuleSetName, YModuleSetNameA, YModuleSetNameW and the
// three matching getters. The A and W getters read hModule->member directly, so the field must be
// declared in YModule_ itself, and CheckModule has to come before that access.
#define Y_MODULE_TEXT(Field, member)                                                                  \
  extern "C" YResult YModuleSet##Field(HYModule hModule, HYString hValue) noexcept {                 \
    Y_CHECK(CheckModule(hModule));                                                                  \
    return SetText(hModule, hValue, &YModule_::member);                                             \
  }                                                                                                 \
  extern "C" YResult YModuleSet##Field##A(HYModule hModule, const YAChar* szValue) noexcept {       \
    Y_CHECK(CheckModule(hModule));                                                                  \
    return SetWrappedText(hModule, szValue, &YModule_::member);                                     \
  }                                                                                                 \
  extern "C" YResult YModuleSet##Field##W(HYModule hModule, const YWChar* szValue) noexcept {       \
    Y_CHECK(CheckModule(hModule));                                                                  \
    return SetWrappedText(hModule, szValue, &YModule_::member);                                     \
  }                                                                                                 \
  extern "C" YResult YModuleGet##Field(HYModule hModule, HYString* phValue) noexcept {              \
    Y_CHECK(CheckModule(hModule));                                                                  \
    return GetText(hModule, phValue, &YModule_::member);                                            \
  }                                                                                                 \
  extern "C" YResult YModuleGet##Field##A(HYModule hModule, YAChar* pValue, YInt32 valueSize) noexcept { \
    Y_CHECK(CheckModule(hModule));                                                                  \
    return YStringCopyToA(hModule->member, pValue, valueSize);                                      \
  }                                                                                                 \
  extern "C" YResult YModuleGet##Field##W(HYModule hModule, YWChar* pValue, YInt32 valueSize) noexcept { \
    Y_CHECK(CheckModule(hModule));                                                                  \
    return YStringCopyToW(hModule->member, pValue, valueSize);                                      \
  }

// A text added to this list also has to be added to the release loop in YModuleDispose, or its
// reference would leak.
Y_MODULE_TEXT(Name, name)
Y_MODULE_TEXT(Title, title)
Y_MODULE_TEXT(Product, product)
Y_MODULE_TEXT(Company, company)
Y_MODULE_TEXT(Copyright, copyright)

extern "C" YResult YModuleSetVersionMajor(HYModule hModule, YInt32 value) noexcept {
  Y_CHECK(CheckModule(hModule));
  return SetVersion(hModule, value, &YModule_::versionMajor);
}
extern "C" YResult YModuleSetVersionMinor(HYModule hModule, YInt32 value) noexcept {
  Y_CHECK(CheckModule(hModule));
  return SetVersion(hModule, value, &YModule_::versionMinor);
}
extern "C" YResult YModuleSetVersionBuild(HYModule hModule, YInt32 value) noexcept {
  Y_CHECK(CheckModule(hModule));
  return SetVersion(hModule, value, &YModule_::versionBuild);
}
extern "C" YResult YModuleSetVersionRevision(HYModule hModule, YInt32 value) noexcept {
  Y_CHECK(CheckModule(hModule));
  return SetVersion(hModule, value, &YModule_::versionRevision);
}
extern "C" YResult YModuleGetVersionMajor(HYModule hModule, YInt32* pValue) noexcept {
  Y_CHECK(CheckModule(hModule));
  return GetVersion(hModule, pValue, &YModule_::versionMajor);
}
extern "C" YResult YModuleGetVersionMinor(HYModule hModule, YInt32* pValue) noexcept {
  Y_CHECK(CheckModule(hModule));
  return GetVersion(hModule, pValue, &YModule_::versionMinor);
}
extern "C" YResult YModuleGetVersionBuild(HYModule hModule, YInt32* pValue) noexcept {
  Y_CHECK(CheckModule(hModule));
  return GetVersion(hModule, pValue, &YModule_::versionBuild);
}
extern "C" YResult YModuleGetVersionRevision(HYModule hModule, YInt32* pValue) noexcept {
  Y_CHECK(CheckModule(hModule));
  return GetVersion(hModule, pValue, &YModule_::versionRevision);
}

extern "C" YResult YModuleGetOptions(HYModule hModule, YModuleOptions* pValue) noexcept {
  Y_CHECK(CheckModule(hModule));
  Y_CHECK_ARG_NULL(hModule);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = hModule->options;
  return Y_OK;
}

// Reports the resolved modules, not the procedures that were set, so the result is 0 until
// validation has run. With two dependences, a NULL arhValues returns 2, an array of two receives
// two references the caller must release, and a valuesLength of 1 fails.
extern "C" YResult YModuleGetDependences(HYModule hModule, HYModule* arhValues, YInt32 valuesLength) noexcept {
  Y_CHECK(CheckModule(hModule));
  Y_CHECK_ARG_NULL(hModule);
  return YObjectCopyArrayTo(reinterpret_cast<const HYObject*>(hModule->resolved), hModule->resolvedCount,
                            reinterpret_cast<HYObject*>(arhValues), valuesLength);
}
