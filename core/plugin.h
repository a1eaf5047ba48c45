/* YCore's plug-ins: the plug-in module, a module that also describes one
 * plug-in (its plug name, the interface type and versions it implements, the
 * plug-ins it cannot work beside, its priority and the procedures a host
 * drives it with), and the checks of plug names and interface descriptions.
 * Plain C; every function is extern "C", never throws, and returns a YResult
 * unless said otherwise. */
#ifndef Y_CORE_PLUGIN_H
#define Y_CORE_PLUGIN_H

#include "core/core.h"
#include "core/text.h"
#include "core/types.h"
#include "core/values.h"

typedef struct YPlugin_* HYPlugin;

/* One interface version a plug-in or a host implements: the range of
 * versions (from in the high 16 bits, to in the low 16 bits, each a YVersion
 * with the major version in its high byte) and the table of operations of
 * that version, opaque to the core.  Arrays of it are copied. */
typedef struct YPluginInterfaceVersion_ {
  YVersionRange VersionRange;
  void* pInterface;
} YPluginInterfaceVersion;

/* Starts the plug-in: its path, the negotiated version, the host's table of
 * that version and the plug-in object. */
typedef YResult (*YPluginPlugProc)(HYString hPath, YVersion interfaceVersion, void* pHostInterface,
                                   HYPlugin hPlugin);
typedef YResult (*YPluginUnplugProc)(void);
/* Hands out a new array (freed with YMemoryFree) of property-descriptor
 * handles, one reference each, and their count. */
typedef YResult (*YPluginGetPropertiesProc)(HYObject** parhProperties, YInt32* pPropertyCount);

/* ---- Plug-in module ------------------------------------------------------------ */

/* A YModule that describes a plug-in.  Created unlocked and empty, filled by
 * the setters, checked and locked at registration; it must be built into the
 * program or this library (options Lib or Exe), name a plug name and an
 * interface description that pass the checks below, and have Plug and
 * Unplug procedures. */
Y_API YResult YPluginModuleCreate(HYModule* phModule) Y_NOEXCEPT;
Y_API YResult YPluginModuleTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YPluginModuleDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YPluginModuleDispose(HYObject hObject) Y_NOEXCEPT;
/* The plug name, with a new reference; the format is not used. */
Y_API YResult YPluginModuleToString(HYObject hObject, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPluginModuleValidate(HYModule hModule) Y_NOEXCEPT;

Y_API YResult YPluginModuleSetPluginName(HYModule hModule, HYString hValue) Y_NOEXCEPT;
Y_API YResult YPluginModuleSetPluginNameA(HYModule hModule, const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YPluginModuleSetPluginNameW(HYModule hModule, const YWChar* szValue) Y_NOEXCEPT;
Y_API YResult YPluginModuleSetInterfaceType(HYModule hModule, HYString hValue) Y_NOEXCEPT;
Y_API YResult YPluginModuleSetInterfaceTypeA(HYModule hModule, const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YPluginModuleSetInterfaceTypeW(HYModule hModule, const YWChar* szValue) Y_NOEXCEPT;
Y_API YResult YPluginModuleSetInterfaceVersions(HYModule hModule, const YPluginInterfaceVersion* arInterfaceVersions,
                                                YInt32 interfaceVersionCount) Y_NOEXCEPT;
Y_API YResult YPluginModuleSetPriority(HYModule hModule, YInt32 value) Y_NOEXCEPT;
/* Plug names separated by ";"; an entry names every plug name it begins. */
Y_API YResult YPluginModuleSetIncompatiblePlugins(HYModule hModule, HYString hValue) Y_NOEXCEPT;
Y_API YResult YPluginModuleSetIncompatiblePluginsA(HYModule hModule, const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YPluginModuleSetIncompatiblePluginsW(HYModule hModule, const YWChar* szValue) Y_NOEXCEPT;
Y_API YResult YPluginModuleSetPlugProc(HYModule hModule, YPluginPlugProc value) Y_NOEXCEPT;
Y_API YResult YPluginModuleSetUnplugProc(HYModule hModule, YPluginUnplugProc value) Y_NOEXCEPT;
Y_API YResult YPluginModuleSetGetPropertiesProc(HYModule hModule, YPluginGetPropertiesProc value) Y_NOEXCEPT;

Y_API YResult YPluginModuleGetPluginName(HYModule hModule, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPluginModuleGetPluginNameA(HYModule hModule, YAChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YPluginModuleGetPluginNameW(HYModule hModule, YWChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YPluginModuleGetInterfaceType(HYModule hModule, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPluginModuleGetInterfaceTypeA(HYModule hModule, YAChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YPluginModuleGetInterfaceTypeW(HYModule hModule, YWChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YPluginModuleGetIncompatiblePlugins(HYModule hModule, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPluginModuleGetIncompatiblePluginsA(HYModule hModule, YAChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YPluginModuleGetIncompatiblePluginsW(HYModule hModule, YWChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
/* The version ranges in order into arValues; the count is the result (with
 * arValues NULL only the count). */
Y_API YResult YPluginModuleGetInterfaceVersions(HYModule hModule, YVersionRange* arValues,
                                                YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YPluginModuleGetPriority(HYModule hModule, YInt32* pValue) Y_NOEXCEPT;

/* ---- Checks ------------------------------------------------------------------------ */

/* A plug name (allowSemicolon false) or a list of them (true): not empty,
 * ASCII only. */
Y_API YResult YPluginCheckName(HYString hValue, YBoolean allowSemicolon) Y_NOEXCEPT;
/* An interface type and its versions: at least one, valid ranges, one per
 * major version, each with an interface table. */
Y_API YResult YPluginCheckInterfaceInfo(HYString hInterfaceType, const YPluginInterfaceVersion* arInterfaceVersions,
                                        YInt32 interfaceVersionCount) Y_NOEXCEPT;

#endif
