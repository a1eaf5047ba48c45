// The plug-in module: a YModule that also describes one plug-in (plug name,
// interface type and versions, incompatible plug-ins, priority, the Plug,
// Unplug and GetProperties procedures), its validity check at registration,
// and the two text checks the plug-in code shares: plug names and interface
// descriptions.
#include "core/plugin.h"
#include "core/runtime/runtime_private.h"
#include "core/module_kit.h"
#include "core/types/module_private.h"

#include <cstring>

namespace {

// A plain cast with no kind check, so the caller must first have proved that hModule is a
// YPluginModule. The entry points below do that with Y_CHECK_KIND or Y_CHECK_ARG_KIND; on a plain
// YModule the plug-in fields would lie beyond the object.
YPluginModule_* PluginModuleOfUnchecked(HYModule hModule) { return reinterpret_cast<YPluginModule_*>(hModule); }

using TextField = HYString YPluginModule_::*;

using ycore::module_fields::GetText;
using ycore::module_fields::SetProc;
using ycore::module_fields::SetText;
using ycore::module_fields::SetWrappedText;

// Copies the chosen field into the caller's buffer through YStringCopyToA and returns that call's
// result unchanged. The null check has to be here because the getters skip their kind check when
// the module is null.
YResult CopyTextA(HYModule hModule, YAChar* pValue, YInt32 valueSize, TextField field) {
  Y_CHECK_ARG_NULL(hModule);
  return YStringCopyToA(PluginModuleOfUnchecked(hModule)->*field, pValue, valueSize);
}

// Works as CopyTextA does, for a buffer of wide characters.
YResult CopyTextW(HYModule hModule, YWChar* pValue, YInt32 valueSize, TextField field) {
  Y_CHECK_ARG_NULL(hModule);
  return YStringCopyToW(PluginModuleOfUnchecked(hModule)->*field, pValue, valueSize);
}

constexpr YInt32 kMaxNameLength = 0x3FFFFFFF;  // 2^30 - 1 units

// A range packs its lower bound above the low 16 bits and its upper bound in them: 0x01000102
// gives 0x0100 here and 0x0102 from RangeTo.
YVersion RangeFrom(YVersionRange range) { return static_cast<YVersion>(range >> 16); }
YVersion RangeTo(YVersionRange range) { return static_cast<YVersion>(range & 0xFFFF); }
// The low 8 bits of a version are its minor number and the bits above them its major: 0x0102 is
// major 1, minor 2.
YUInt32 Major(YVersion version) { return version >> 8; }
YUInt32 Minor(YVersion version) { return version & 0xFF; }

// A check that failed inside the validity check becomes the inner error of
// the validity check's own.
YResult ReportChained(const YWChar* szMessage) {
  // Chaining picks up the last error set, so nothing that sets or clears an error may run between
  // the failed check and this call.
  return YErrorSetLastW(Y_E_INVALID_ARGUMENT, szMessage, u"hModule", 0, nullptr, Y_ERROR_FLAG_CHAIN_PREVIOUS);
}

}  // namespace

// ---- Checks -------------------------------------------------------------------------

extern "C" YResult YPluginCheckName(HYString hValue, YBoolean allowSemicolon) noexcept {
  // Empty text is an error here. A caller for which it is legal has to test for it before calling,
  // as YPluginModuleValidate does for the incompatible plug-ins.
  if (YStringIsNullOrEmpty(hValue)) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"hValue is NULL or an empty string", u"hValue");
  const YWChar* sz = nullptr;
  Y_CHECK(YStringGetBufferW(hValue, nullptr, &sz));
  // Counted in 64 bits, so the count cannot wrap before it is compared with kMaxNameLength after
  // the loop.
  YInt64 count = 0;
  for (const YWChar* p = sz; *p != 0; ++p, ++count) {
    if (*p >= 128) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"szValue contains non-ASCII characters", u"szValue");
    // A single plug name may not hold a semicolon, while the incompatible plug-ins text may;
    // YPluginModuleValidate passes Y_FALSE for the first and Y_TRUE for the second.
    if (!allowSemicolon && *p == u';') {
      return Y_REPORT(Y_E_INVALID_ARGUMENT, u"szValue contains semicolon character", u"szValue");
    }
  }
  if (count > kMaxNameLength) return ycore::ReportOverflow();
  return Y_OK;
}

// Walks the elements once and stops at the first bad one. An accepted list has at least one
// element, a well-formed range and a non-null interface in each, and no major version twice, so a
// major version picks out at most one element.
extern "C" YResult YPluginCheckInterfaceInfo(HYString hInterfaceType, const YPluginInterfaceVersion* arInterfaceVersions,
                                             YInt32 interfaceVersionCount) noexcept {
  if (YStringIsNullOrEmpty(hInterfaceType)) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"hInterfaceType is NULL or an empty string", u"hInterfaceType");
  }
  Y_CHECK_ARG_NULL(arInterfaceVersions);
  if (interfaceVersionCount < 1) {
    return ycore::ReportOutOfRange(u"interfaceVersionCount is less than one", u"interfaceVersionCount");
  }
  // One flag for each major number. RangeTo masks its result to 16 bits, so the major of the upper
  // bound is at most 255, and the range check below proves the lower bound has the same major
  // before it is used as an index.
  bool seen[256] = {};
  for (YInt32 i = 0; i < interfaceVersionCount; ++i) {
    const YPluginInterfaceVersion& element = arInterfaceVersions[i];
    YVersion from = RangeFrom(element.VersionRange);
    YVersion to = RangeTo(element.VersionRange);
    // Both ends must share a major version and the minors must not run backwards. 0x01000102 (1.0
    // to 1.2) passes; 0x01020100 fails on its minors, 0x01000200 crosses from major 1 to major 2,
    // and a lower bound of 0.0 is refused outright.
    if (from == 0 || Major(from) != Major(to) || Minor(from) > Minor(to)) {
      return Y_REPORT(Y_E_INVALID_ARGUMENT, u"One of arInterfaceVersions elements specifies invalid version range",
                      u"arInterfaceVersions");
    }
    // Ranges that do not overlap still clash if they share a major: 0x01000102 followed by
    // 0x01030105 is refused, since both are major 1.
    if (seen[Major(from)]) {
      return Y_REPORT(Y_E_INVALID_ARGUMENT, u"Two arInterfaceVersions elements specify the same major version",
                      u"arInterfaceVersions");
    }
    seen[Major(from)] = true;
    if (element.pInterface == nullptr) {
      return Y_REPORT(Y_E_INVALID_ARGUMENT, u"arInterfaceVersions element specifies NULL interface",
                      u"arInterfaceVersions");
    }
  }
  return Y_OK;
}

// ---- The YPluginModule type -----------------------------------------------------------

extern "C" YResult YPluginModuleDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YPluginModule);
  YPluginModule_* pModule = reinterpret_cast<YPluginModule_*>(hObject);
  for (HYString* phText : {&pModule->pluginName, &pModule->interfaceType, &pModule->incompatiblePlugins}) {
    ycore::ClearHandle(phText);
  }
  YMemoryFree(pModule->interfaceVersions);
  // The pointer and the count are reset together, so that the getter's loop never sees a count
  // without its array.
  pModule->interfaceVersions = nullptr;
  pModule->interfaceVersionCount = 0;
  return Y_OK;
}

// A plug-in module shows itself as its plug name; the format is ignored.
extern "C" YResult YPluginModuleToString(HYObject hObject, HYString hFormat, HYString* phValue) noexcept {
  (void)hFormat;
  Y_CHECK_ARG_KIND(hObject, YPluginModule);
  return YStringClone(reinterpret_cast<YPluginModule_*>(hObject)->pluginName, phValue);
}

// Runs the checks of the base module first, then those of the plug-in fields, and returns at the
// first failure. The setters store values without these checks, so an incomplete or malformed
// module is noticed here and not when it is filled in.
extern "C" YResult YPluginModuleValidate(HYModule hModule) noexcept {
  Y_CHECK_ARG_KIND(hModule, YPluginModule);
  Y_CHECK(YModuleValidate(hModule));
  YPluginModule_* pModule = PluginModuleOfUnchecked(hModule);
  // The core is always built as a library of its own program (Lib): nothing
  // could keep a plug-in's own dynamic library loaded while its procedures run.
  if ((hModule->options & (ymoLib | ymoExe)) == 0) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified hModule is DLL and YCore module is not DLL", u"hModule");
  }
  // The checker reports its own error about hValue or szValue; ReportChained then wraps it in one
  // that names hModule, which is the argument this caller passed.
  if (Y_FAILED(YPluginCheckName(pModule->pluginName, Y_FALSE))) {
    return ReportChained(u"The specified hModule PluginName is invalid");
  }
  if (Y_FAILED(YPluginCheckInterfaceInfo(pModule->interfaceType, pModule->interfaceVersions,
                                         pModule->interfaceVersionCount))) {
    return ReportChained(u"The specified hModule interface info is inalid");
  }
  // Having no incompatible plug-ins is legal, but YPluginCheckName refuses empty text, hence the
  // test before the call.
  if (!YStringIsNullOrEmpty(pModule->incompatiblePlugins) &&
      Y_FAILED(YPluginCheckName(pModule->incompatiblePlugins, Y_TRUE))) {
    return ReportChained(u"The specified hModule IncompatiblePlugins is invalid");
  }
  // Plug and Unplug are mandatory. GetProperties is not checked, because YPluginEnsureProperties
  // takes a null procedure to mean that the plug-in has no properties of its own.
  if (pModule->plug == nullptr) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified hModule Plug is NULL", u"hModule");
  if (pModule->unplug == nullptr) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified hModule Unplug is NULL", u"hModule");
  }
  return Y_OK;
}

namespace {

// Describes the type to the object system: YModule is the base, and the slots replaced are
// dispose, ToString and Validate. Both sizes must follow the structures, since YPluginModule_
// extends YModule_ in place and the casts above rely on that layout.
constexpr YModuleTypeRecord kPluginModuleRecord = {
    .object = ycore::ObjectPart<YModuleTypeRecord>(YCoreModuleOf, {
        .name = u"YPluginModule",
        .baseTypeOf = YModuleTypeOf,
        .baseInstanceSize = sizeof(YModule_),
        .instanceSize = sizeof(YPluginModule_),
        .dispose = YPluginModuleDispose,
        .slots = {
            .ToString = YPluginModuleToString,
        },
    }),
    .Validate = YPluginModuleValidate,
};

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YPluginModule, kPluginModuleRecord);

// ---- Creation, setters and getters ------------------------------------------------------

// Unlike YModuleCreate, the module is not marked as built into the library.
extern "C" YResult YPluginModuleCreate(HYModule* phModule) noexcept {
  Y_CHECK_ARG_NULL(phModule);
  *phModule = nullptr;
  HYObject hObject = nullptr;
  Y_CHECK(YObjectCreate(YPluginModuleTypeOf, &hObject));
  // A creation that reports success but yields no object is turned into an error, so success here
  // means a non-null module.
  if (hObject == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  *phModule = reinterpret_cast<HYModule>(hObject);
  return Y_OK;
}

// A null module skips the kind check and is left to SetText. The other text and procedure setters
// below follow the same pattern with SetText, SetWrappedText or SetProc.
extern "C" YResult YPluginModuleSetPluginName(HYModule hModule, HYString hValue) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YPluginModule);
  return SetText(hModule, hValue, &YPluginModule_::pluginName);
}
extern "C" YResult YPluginModuleSetPluginNameA(HYModule hModule, const YAChar* szValue) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YPluginModule);
  return SetWrappedText(hModule, szValue, &YPluginModule_::pluginName);
}
extern "C" YResult YPluginModuleSetPluginNameW(HYModule hModule, const YWChar* szValue) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YPluginModule);
  return SetWrappedText(hModule, szValue, &YPluginModule_::pluginName);
}
extern "C" YResult YPluginModuleSetInterfaceType(HYModule hModule, HYString hValue) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YPluginModule);
  return SetText(hModule, hValue, &YPluginModule_::interfaceType);
}
extern "C" YResult YPluginModuleSetInterfaceTypeA(HYModule hModule, const YAChar* szValue) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YPluginModule);
  return SetWrappedText(hModule, szValue, &YPluginModule_::interfaceType);
}
extern "C" YResult YPluginModuleSetInterfaceTypeW(HYModule hModule, const YWChar* szValue) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YPluginModule);
  return SetWrappedText(hModule, szValue, &YPluginModule_::interfaceType);
}
extern "C" YResult YPluginModuleSetIncompatiblePlugins(HYModule hModule, HYString hValue) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YPluginModule);
  return SetText(hModule, hValue, &YPluginModule_::incompatiblePlugins);
}
extern "C" YResult YPluginModuleSetIncompatiblePluginsA(HYModule hModule, const YAChar* szValue) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YPluginModule);
  return SetWrappedText(hModule, szValue, &YPluginModule_::incompatiblePlugins);
}
extern "C" YResult YPluginModuleSetIncompatiblePluginsW(HYModule hModule, const YWChar* szValue) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YPluginModule);
  return SetWrappedText(hModule, szValue, &YPluginModule_::incompatiblePlugins);
}

// Replaces the whole list with a copy, so the caller may release its array afterwards. The
// pInterface addresses are copied as they are, so what they point to must outlive the module's use
// of it. A null array or a count below 1 clears the list, which YPluginModuleValidate will then
// refuse.
extern "C" YResult YPluginModuleSetInterfaceVersions(HYModule hModule, const YPluginInterfaceVersion* arInterfaceVersions,
                                                     YInt32 interfaceVersionCount) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YPluginModule);
  Y_CHECK_MODULE_UNLOCKED(hModule);
  YPluginModule_* pModule = PluginModuleOfUnchecked(hModule);
  void* pBlock = nullptr;
  if (interfaceVersionCount > 0 && arInterfaceVersions != nullptr) {
    // The new block is allocated and filled before the old one is freed: a failed allocation
    // leaves the former list intact, and the module's own array may be passed in.
    Y_CHECK(YMemoryAllocateArray(sizeof(YPluginInterfaceVersion), interfaceVersionCount, &pBlock));
    std::memcpy(pBlock, arInterfaceVersions,
                sizeof(YPluginInterfaceVersion) * static_cast<YSizeType>(interfaceVersionCount));
  }
  YMemoryFree(pModule->interfaceVersions);
  pModule->interfaceVersions = static_cast<YPluginInterfaceVersion*>(pBlock);
  pModule->interfaceVersionCount = pBlock != nullptr ? interfaceVersionCount : 0;
  return Y_OK;
}

// Stores the value as given; no range is enforced here or in YPluginModuleValidate.
extern "C" YResult YPluginModuleSetPriority(HYModule hModule, YInt32 value) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YPluginModule);
  Y_CHECK_MODULE_UNLOCKED(hModule);
  PluginModuleOfUnchecked(hModule)->priority = value;
  return Y_OK;
}

extern "C" YResult YPluginModuleSetPlugProc(HYModule hModule, YPluginPlugProc value) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YPluginModule);
  return SetProc(hModule, value, &YPluginModule_::plug);
}
extern "C" YResult YPluginModuleSetUnplugProc(HYModule hModule, YPluginUnplugProc value) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YPluginModule);
  return SetProc(hModule, value, &YPluginModule_::unplug);
}
extern "C" YResult YPluginModuleSetGetPropertiesProc(HYModule hModule, YPluginGetPropertiesProc value) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YPluginModule);
  return SetProc(hModule, value, &YPluginModule_::getProperties);
}

extern "C" YResult YPluginModuleGetPluginName(HYModule hModule, HYString* phValue) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YPluginModule);
  return GetText(hModule, phValue, &YPluginModule_::pluginName);
}
// In the A and W getters a null module passes the kind check and is refused by CopyTextA or
// CopyTextW.
extern "C" YResult YPluginModuleGetPluginNameA(HYModule hModule, YAChar* pValue, YInt32 valueSize) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YPluginModule);
  return CopyTextA(hModule, pValue, valueSize, &YPluginModule_::pluginName);
}
extern "C" YResult YPluginModuleGetPluginNameW(HYModule hModule, YWChar* pValue, YInt32 valueSize) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YPluginModule);
  return CopyTextW(hModule, pValue, valueSize, &YPluginModule_::pluginName);
}
extern "C" YResult YPluginModuleGetInterfaceType(HYModule hModule, HYString* phValue) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YPluginModule);
  return GetText(hModule, phValue, &YPluginModule_::interfaceType);
}
extern "C" YResult YPluginModuleGetInterfaceTypeA(HYModule hModule, YAChar* pValue, YInt32 valueSize) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YPluginModule);
  return CopyTextA(hModule, pValue, valueSize, &YPluginModule_::interfaceType);
}
extern "C" YResult YPluginModuleGetInterfaceTypeW(HYModule hModule, YWChar* pValue, YInt32 valueSize) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YPluginModule);
  return CopyTextW(hModule, pValue, valueSize, &YPluginModule_::interfaceType);
}
extern "C" YResult YPluginModuleGetIncompatiblePlugins(HYModule hModule, HYString* phValue) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YPluginModule);
  return GetText(hModule, phValue, &YPluginModule_::incompatiblePlugins);
}
extern "C" YResult YPluginModuleGetIncompatiblePluginsA(HYModule hModule, YAChar* pValue, YInt32 valueSize) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YPluginModule);
  return CopyTextA(hModule, pValue, valueSize, &YPluginModule_::incompatiblePlugins);
}
extern "C" YResult YPluginModuleGetIncompatiblePluginsW(HYModule hModule, YWChar* pValue, YInt32 valueSize) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YPluginModule);
  return CopyTextW(hModule, pValue, valueSize, &YPluginModule_::incompatiblePlugins);
}

// Returns the number of ranges in place of a plain success code, so callers should test for
// failure and not for equality with Y_OK. Calling with a null arValues gets the count, for
// instance 3; a second call with room for at least 3 fills the array. The interface pointers are
// not handed out.
extern "C" YResult YPluginModuleGetInterfaceVersions(HYModule hModule, YVersionRange* arValues,
                                                     YInt32 valuesLength) noexcept {
  Y_CHECK_ARG_KIND(hModule, YPluginModule);
  YPluginModule_* pModule = PluginModuleOfUnchecked(hModule);
  YInt32 count = pModule->interfaceVersionCount;
  if (arValues == nullptr) return count;
  // A short buffer is refused before anything is written, so no partial list comes back. In a
  // longer one the entries past count stay untouched.
  if (valuesLength < count) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"valuesLength is insufficient", u"valuesLength");
  for (YInt32 i = 0; i < count; ++i) arValues[i] = pModule->interfaceVersions[i].VersionRange;
  return count;
}

extern "C" YResult YPluginModuleGetPriority(HYModule hModule, YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hModule, YPluginModule);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = PluginModuleOfUnchecked(hModule)->priority;
  return Y_OK;
}
