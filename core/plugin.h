/** \file
 * YCore's plug-ins: the plug-in module, a module that also describes one
 * plug-in (its plug name, the interface type and versions it implements, the
 * plug-ins it cannot work beside, its priority and the procedures a host
 * drives it with), the checks of plug names and interface descriptions, the
 * plug-in object with its states and the properties its module gives it,
 * and the manager that hosts plug-ins of one interface family.  Plain C; every function is extern "C", never throws, and returns a YResult
 * unless said otherwise. */
#ifndef Y_CORE_PLUGIN_H
#define Y_CORE_PLUGIN_H

#include "core.h"
#include "text.h"
#include "types.h"
#include "values.h"

/** A plug-in: an object that a plug-in manager makes for each plug-in module
 * it finds, with its state and the interface it negotiated; released with
 * YObjectUnref. */
typedef struct YPlugin_* HYPlugin;
/** A plug-in manager: the host's side of one interface type, which finds,
 * plugs and unplugs the plug-ins of that interface; released with
 * YObjectUnref. */
typedef struct YPluginManager_* HYPluginManager;

/** One interface version a plug-in or a host implements: the range of
 * versions (from in the high 16 bits, to in the low 16 bits, each a YVersion
 * with the major version in its high byte) and the table of operations of
 * that version, opaque to the core. Arrays of it are copied. */
typedef struct YPluginInterfaceVersion_ {
  /** @{ */
  /** The range of versions and the table of operations. */
  YVersionRange VersionRange;
  void* pInterface;
  /** @} */
} YPluginInterfaceVersion;

/** Starts the plug-in: its path, the negotiated version, the host's table of
 * that version and the plug-in object. */
typedef YResult (*YPluginPlugProc)(HYString hPath, YVersion interfaceVersion, void* pHostInterface,
                                   HYPlugin hPlugin);
/** Stops the plug-in. */
typedef YResult (*YPluginUnplugProc)(void);
/** Hands out a new array (freed with YMemoryFree) of property-descriptor
 * handles, one reference each, and their count. */
typedef YResult (*YPluginGetPropertiesProc)(HYObject** parhProperties, YInt32* pPropertyCount);

/* ---- Plug-in module ------------------------------------------------------------ */

/** \ingroup plugins
 * Makes an empty, unlocked plug-in module for the caller to fill with the
 * setters below before it registers it (YModuleRegister checks it with
 * YPluginModuleValidate and locks it).  Unlike YModuleCreate's, the module
 * is not marked as built into the library.
 * @param[out] phModule receives the new module, released with YObjectUnref
 *   (or handed to the registry); NULL on failure. Not NULL.
 * @return 0, or -11 for a NULL phModule, -4 when memory runs out, or the
 *   registry's code when the type cannot be registered (-7 once the core is
 *   shutting down). */
Y_API YResult YPluginModuleCreate(HYModule* phModule) Y_NOEXCEPT;
/** \ingroup plugins
 * Hands out the registered YPluginModule type (a YModule with a plug-in's
 * description), registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YPluginModuleTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup plugins
 * Makes a fresh definition record of the YPluginModule type, the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YPluginModuleDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup plugins
 * The plug-in module's Dispose slot, which runs when its last reference goes:
 * it releases the plug name, the interface type, the incompatible plug-ins
 * and the copied interface versions; a program does not call it.
 * @param[in] hObject the plug-in module; not NULL.
 * @return 0, or -11 for a NULL hObject; -10 "The object is not of the expected
 *   type" for an hObject that is not a plug-in module. */
Y_API YResult YPluginModuleDispose(HYObject hObject) Y_NOEXCEPT;
/** \ingroup plugins
 * The plug-in module's ToString slot: its text is its plug name.
 * @param[in] hObject the plug-in module; not NULL.
 * @param hFormat not used; may be NULL.
 * @param[out] phValue receives a new reference to the plug name, released
 *   with YStringUnref (NULL while the module has none); not NULL.
 * @return 0, or -11 for a NULL hObject or phValue; -10 "The object is not of
 *   the expected type" for an hObject that is not a plug-in module. */
Y_API YResult YPluginModuleToString(HYObject hObject, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup plugins
 * The plug-in module's Validate slot, which registration runs: YModuleValidate's
 * checks, then that the module is built into the program or this library
 * (options Lib or Exe), that its plug name passes YPluginCheckName without
 * semicolons, that its interface type and versions pass
 * YPluginCheckInterfaceInfo, that its incompatible plug-ins, when set, pass
 * YPluginCheckName with semicolons, and that it has Plug and Unplug
 * procedures.  A failed name or interface check is kept as the inner error.
 * @param[in] hModule the plug-in module; not NULL.
 * @return 0, or -11 for a NULL hModule; -10 for each fault above ("The
 *   specified hModule is DLL and YCore module is not DLL", "The specified
 *   hModule PluginName is invalid", "The specified hModule interface info is
 *   inalid", "The specified hModule IncompatiblePlugins is invalid", "The
 *   specified hModule Plug is NULL", "The specified hModule Unplug is NULL"),
 *   or the code of YModuleValidate that fails; -10 "The object is not of the
 *   expected type" for an hModule that is not a plug-in module. */
Y_API YResult YPluginModuleValidate(HYModule hModule) Y_NOEXCEPT;

/** \ingroup plugins
 * Sets the plug-in module's plug name, the name a host knows the plug-in by
 * (checked at registration: ASCII, not empty, no semicolon); the module keeps
 * its own reference.
 * @param[in] hModule the plug-in module, not yet registered; not NULL.
 * @param[in] hValue the name; NULL clears it.
 * @return 0, or -11 for a NULL hModule, -7 once the module is locked ("The
 *   YModule is locked"); -10 "The object is not of the expected type" for an
 *   hModule that is not a plug-in module. */
Y_API YResult YPluginModuleSetPluginName(HYModule hModule, HYString hValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup plugins
 * Sets the plug-in module's plug name from a NUL-terminated text (ANSI code
 * page or UTF-16), copied.
 * @param[in] hModule the plug-in module, not yet registered; not NULL.
 * @param[in] szValue the name; NULL clears it.
 * @return 0, or -11 for a NULL hModule, -7 once the module is locked ("The
 *   YModule is locked"), -4 when memory runs out; -10 "The object is not of the
 *   expected type" for an hModule that is not a plug-in module. */
Y_API YResult YPluginModuleSetPluginNameA(HYModule hModule, const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YPluginModuleSetPluginNameW(HYModule hModule, const YWChar* szValue) Y_NOEXCEPT;
/** @} */
/** \ingroup plugins
 * Sets the interface type the plug-in implements, the text a manager matches
 * against its own; the module keeps its own reference.
 * @param[in] hModule the plug-in module, not yet registered; not NULL.
 * @param[in] hValue the interface type; NULL clears it.
 * @return 0, or -11 for a NULL hModule, -7 once the module is locked ("The
 *   YModule is locked"); -10 "The object is not of the expected type" for an
 *   hModule that is not a plug-in module. */
Y_API YResult YPluginModuleSetInterfaceType(HYModule hModule, HYString hValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup plugins
 * Sets the interface type the plug-in implements from a NUL-terminated text
 * (ANSI code page or UTF-16), copied.
 * @param[in] hModule the plug-in module, not yet registered; not NULL.
 * @param[in] szValue the interface type; NULL clears it.
 * @return 0, or -11 for a NULL hModule, -7 once the module is locked ("The
 *   YModule is locked"), -4 when memory runs out; -10 "The object is not of the
 *   expected type" for an hModule that is not a plug-in module. */
Y_API YResult YPluginModuleSetInterfaceTypeA(HYModule hModule, const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YPluginModuleSetInterfaceTypeW(HYModule hModule, const YWChar* szValue) Y_NOEXCEPT;
/** @} */
/** \ingroup plugins
 * Sets the interface versions the plug-in implements, copied; they are
 * checked at registration (see YPluginCheckInterfaceInfo).
 * @param[in] hModule the plug-in module, not yet registered; not NULL.
 * @param[in] arInterfaceVersions the versions; NULL clears them.
 * @param interfaceVersionCount the elements of arInterfaceVersions; 0 or less
 *   clears them.
 * @return 0, or -11 for a NULL hModule, -7 once the module is locked ("The
 *   YModule is locked"), -4 when memory runs out; -10 "The object is not of the
 *   expected type" for an hModule that is not a plug-in module. */
Y_API YResult YPluginModuleSetInterfaceVersions(HYModule hModule, const YPluginInterfaceVersion* arInterfaceVersions,
                                                YInt32 interfaceVersionCount) Y_NOEXCEPT;
/** \ingroup plugins
 * Sets the plug-in's priority (0 until set), by which a manager orders its
 * plug-ins.
 * @param[in] hModule the plug-in module, not yet registered; not NULL.
 * @param value the priority; any value.
 * @return 0, or -11 for a NULL hModule, -7 once the module is locked ("The
 *   YModule is locked"); -10 "The object is not of the expected type" for an
 *   hModule that is not a plug-in module. */
Y_API YResult YPluginModuleSetPriority(HYModule hModule, YInt32 value) Y_NOEXCEPT;
/** \ingroup plugins
 * Sets the plug-ins this one cannot work beside: plug names separated by
 * ";", an entry naming every plug name it begins (checked at registration
 * when not empty); the module keeps its own reference.
 * @param[in] hModule the plug-in module, not yet registered; not NULL.
 * @param[in] hValue the list; NULL clears it.
 * @return 0, or -11 for a NULL hModule, -7 once the module is locked ("The
 *   YModule is locked"); -10 "The object is not of the expected type" for an
 *   hModule that is not a plug-in module. */
Y_API YResult YPluginModuleSetIncompatiblePlugins(HYModule hModule, HYString hValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup plugins
 * Sets the plug-ins this one cannot work beside from a NUL-terminated text
 * (ANSI code page or UTF-16), copied: plug names separated by ";", an entry
 * naming every plug name it begins.
 * @param[in] hModule the plug-in module, not yet registered; not NULL.
 * @param[in] szValue the list; NULL clears it.
 * @return 0, or -11 for a NULL hModule, -7 once the module is locked ("The
 *   YModule is locked"), -4 when memory runs out; -10 "The object is not of the
 *   expected type" for an hModule that is not a plug-in module. */
Y_API YResult YPluginModuleSetIncompatiblePluginsA(HYModule hModule, const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YPluginModuleSetIncompatiblePluginsW(HYModule hModule, const YWChar* szValue) Y_NOEXCEPT;
/** @} */
/** \ingroup plugins
 * Sets the procedure a host calls to start the plug-in (required at
 * registration).
 * @param[in] hModule the plug-in module, not yet registered; not NULL.
 * @param value the procedure; NULL clears it.
 * @return 0, or -11 for a NULL hModule, -7 once the module is locked ("The
 *   YModule is locked"); -10 "The object is not of the expected type" for an
 *   hModule that is not a plug-in module. */
Y_API YResult YPluginModuleSetPlugProc(HYModule hModule, YPluginPlugProc value) Y_NOEXCEPT;
/** \ingroup plugins
 * Sets the procedure a host calls to stop the plug-in (required at
 * registration).
 * @param[in] hModule the plug-in module, not yet registered; not NULL.
 * @param value the procedure; NULL clears it.
 * @return 0, or -11 for a NULL hModule, -7 once the module is locked ("The
 *   YModule is locked"); -10 "The object is not of the expected type" for an
 *   hModule that is not a plug-in module. */
Y_API YResult YPluginModuleSetUnplugProc(HYModule hModule, YPluginUnplugProc value) Y_NOEXCEPT;
/** \ingroup plugins
 * Sets the optional procedure that hands out the descriptors of the
 * plug-in's properties.
 * @param[in] hModule the plug-in module, not yet registered; not NULL.
 * @param value the procedure; NULL for a plug-in without properties.
 * @return 0, or -11 for a NULL hModule, -7 once the module is locked ("The
 *   YModule is locked"); -10 "The object is not of the expected type" for an
 *   hModule that is not a plug-in module. */
Y_API YResult YPluginModuleSetGetPropertiesProc(HYModule hModule, YPluginGetPropertiesProc value) Y_NOEXCEPT;

/** \ingroup plugins
 * Gives the plug-in module's plug name.
 * @param[in] hModule the plug-in module; not NULL.
 * @param[out] phValue receives a new reference to the name, released with
 *   YStringUnref (NULL when none is set); not NULL.
 * @return 0, or -11 for a NULL hModule or phValue; -10 "The object is not of
 *   the expected type" for an hModule that is not a plug-in module. */
Y_API YResult YPluginModuleGetPluginName(HYModule hModule, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup plugins
 * Copies the plug-in module's plug name (in the ANSI code page or as UTF-16)
 * into the caller's buffer, with its NUL, or gives its length.
 * @param[in] hModule the plug-in module; not NULL.
 * @param[out] pValue the buffer, or NULL to ask for the length only.
 * @param valueSize the buffer's size in characters, the NUL included.
 * @return the length without the NUL, or -11 for a NULL hModule, -10 for a
 *   buffer too small ("valueSize is insufficient"), -4 when memory runs out;
 *   -10 "The object is not of the expected type" for an hModule that is not a
 *   plug-in module. */
Y_API YResult YPluginModuleGetPluginNameA(HYModule hModule, YAChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YPluginModuleGetPluginNameW(HYModule hModule, YWChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
/** @} */
/** \ingroup plugins
 * Gives the interface type the plug-in implements.
 * @param[in] hModule the plug-in module; not NULL.
 * @param[out] phValue receives a new reference to the type's text, released
 *   with YStringUnref (NULL when none is set); not NULL.
 * @return 0, or -11 for a NULL hModule or phValue; -10 "The object is not of
 *   the expected type" for an hModule that is not a plug-in module. */
Y_API YResult YPluginModuleGetInterfaceType(HYModule hModule, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup plugins
 * Copies the interface type the plug-in implements (in the ANSI code page or
 * as UTF-16) into the caller's buffer, with its NUL, or gives its length.
 * @param[in] hModule the plug-in module; not NULL.
 * @param[out] pValue the buffer, or NULL to ask for the length only.
 * @param valueSize the buffer's size in characters, the NUL included.
 * @return the length without the NUL, or -11 for a NULL hModule, -10 for a
 *   buffer too small ("valueSize is insufficient"), -4 when memory runs out;
 *   -10 "The object is not of the expected type" for an hModule that is not a
 *   plug-in module. */
Y_API YResult YPluginModuleGetInterfaceTypeA(HYModule hModule, YAChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YPluginModuleGetInterfaceTypeW(HYModule hModule, YWChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
/** @} */
/** \ingroup plugins
 * Gives the list of plug-ins this one cannot work beside, as it was set.
 * @param[in] hModule the plug-in module; not NULL.
 * @param[out] phValue receives a new reference to the list, released with
 *   YStringUnref (NULL when none is set); not NULL.
 * @return 0, or -11 for a NULL hModule or phValue; -10 "The object is not of
 *   the expected type" for an hModule that is not a plug-in module. */
Y_API YResult YPluginModuleGetIncompatiblePlugins(HYModule hModule, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup plugins
 * Copies the list of plug-ins this one cannot work beside (in the ANSI code
 * page or as UTF-16) into the caller's buffer, with its NUL, or gives its
 * length.
 * @param[in] hModule the plug-in module; not NULL.
 * @param[out] pValue the buffer, or NULL to ask for the length only.
 * @param valueSize the buffer's size in characters, the NUL included.
 * @return the length without the NUL, or -11 for a NULL hModule, -10 for a
 *   buffer too small ("valueSize is insufficient"), -4 when memory runs out;
 *   -10 "The object is not of the expected type" for an hModule that is not a
 *   plug-in module. */
Y_API YResult YPluginModuleGetIncompatiblePluginsA(HYModule hModule, YAChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YPluginModuleGetIncompatiblePluginsW(HYModule hModule, YWChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
/** @} */
/** \ingroup plugins
 * Copies the version ranges of the plug-in's interface versions, in their
 * order, or gives their count.
 * @param[in] hModule the plug-in module; not NULL.
 * @param[out] arValues the array, or NULL to ask for the count only.
 * @param valuesLength the elements of arValues.
 * @return the count, or -11 for a NULL hModule, -10 for an array too short
 *   ("valuesLength is insufficient"); -10 "The object is not of the expected
 *   type" for an hModule that is not a plug-in module. */
Y_API YResult YPluginModuleGetInterfaceVersions(HYModule hModule, YVersionRange* arValues,
                                                YInt32 valuesLength) Y_NOEXCEPT;
/** \ingroup plugins
 * Gives the plug-in's priority (0 until set).
 * @param[in] hModule the plug-in module; not NULL.
 * @param[out] pValue receives the priority; not NULL.
 * @return 0, or -11 for a NULL hModule or pValue; -10 "The object is not of the
 *   expected type" for an hModule that is not a plug-in module. */
Y_API YResult YPluginModuleGetPriority(HYModule hModule, YInt32* pValue) Y_NOEXCEPT;

/* ---- Checks ------------------------------------------------------------------------ */

/** \ingroup plugins
 * Checks a plug name (allowSemicolon false) or a list of them separated by
 * ";" (true): not NULL, not empty, ASCII only, at most 2^30 - 1 characters.
 * @param[in] hValue the name or list.
 * @param allowSemicolon whether semicolons may separate names.
 * @return 0, or -10 for a NULL or empty hValue ("hValue is NULL or an empty
 *   string"), a character above 127 ("szValue contains non-ASCII
 *   characters"), a semicolon where none is allowed ("szValue contains
 *   semicolon character"); -8 for a text longer than 2^30 - 1 characters. */
Y_API YResult YPluginCheckName(HYString hValue, YBoolean allowSemicolon) Y_NOEXCEPT;
/** \ingroup plugins
 * Checks an interface description: an interface type, and versions that are
 * at least one, each a valid range (a from version above 0, of the same major
 * version as its to version, with a minor version not above its to's), no
 * two of one major version, each with an interface table.
 * @param[in] hInterfaceType the interface type; not NULL, not empty.
 * @param[in] arInterfaceVersions the versions; not NULL.
 * @param interfaceVersionCount the elements of arInterfaceVersions; at least
 *   1.
 * @return 0, or -10 for a NULL or empty hInterfaceType ("hInterfaceType is
 *   NULL or an empty string"), -11 for a NULL arInterfaceVersions, -12 for a
 *   count below 1 ("interfaceVersionCount is less than one"), -10 for an
 *   invalid range ("One of arInterfaceVersions elements specifies invalid
 *   version range"), a repeated major version ("Two arInterfaceVersions
 *   elements specify the same major version") or a NULL table
 *   ("arInterfaceVersions element specifies NULL interface"). */
Y_API YResult YPluginCheckInterfaceInfo(HYString hInterfaceType, const YPluginInterfaceVersion* arInterfaceVersions,
                                        YInt32 interfaceVersionCount) Y_NOEXCEPT;

/* ---- Plug-in ------------------------------------------------------------------------ */

/** The life-cycle state of a plug-in. States below ypsUnplugged are final. */
typedef enum YPluginState_ Y_ENUM_BASE {
  ypsNone = 0,
  ypsLoadError = 1,
  ypsNotRecognized = 2,
  ypsInvalidModule = 3,
  ypsInterfaceTypeMismatch = 4,
  ypsInterfaceVersionMismatch = 5,
  ypsInvalidInterface = 6,
  ypsUnplugged = 64,
  ypsUnused = 65,
  ypsDisabled = 66,
  ypsDuplicate = 67,
  ypsIncompatibleWithOtherPlugins = 68,
  ypsPluggingError = 69,
  ypsPlugged = 128
} YPluginState;

/** @{ */
/** Procedures of the manager's callbacks (the interface check, the lock and
 * unlock, whether a plug-in is in use) and of the plug-in and manager
 * events. */
typedef YResult (*YPluginCallbackProc)(HYPlugin hPlugin, void* pParam);
typedef YResult (*YPluginIsUsedProc)(HYPlugin hPlugin, YBoolean* pResult, void* pParam);
typedef YResult (*YPluginManagerLockProc)(void* pParam);
typedef YResult (*YPluginManagerEventProc)(HYPluginManager hPluginManager, void* pParam);
typedef YResult (*YPluginManagerPluginAddedProc)(HYPluginManager hPluginManager, HYPlugin hPlugin, void* pParam);
/** @} */

/** \ingroup plugins
 * Hands out the registered YPluginState enumeration (the states of
 * YPluginState, its prefix "YPS"), registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YPluginStateTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup plugins
 * Makes a fresh definition record of the YPluginState enumeration, the one
 * the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YPluginStateDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup plugins
 * Hands out the registered YPlugin type (its properties are those its
 * module's GetProperties procedure gives), registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YPluginTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup plugins
 * Makes a fresh definition record of the YPlugin type, the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YPluginDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup plugins
 * The plug-in's Dispose slot, which runs when its last reference goes: it
 * resets the plug-in (unplugging it when it is plugged, see YPluginReset),
 * then releases its error, module, path, file name, events, owner and
 * properties; a program does not call it.
 * @param[in] hObject the plug-in; not NULL.
 * @return 0, or -11 for a NULL hObject, or the code of the reset that
 *   fails; -10 "The object is not of the expected type" for an hObject that is
 *   not a plug-in. */
Y_API YResult YPluginDispose(HYObject hObject) Y_NOEXCEPT;
/** \ingroup plugins
 * The plug-in's ToString slot: with a module, the module's text (its plug
 * name); without one, the object's default text.
 * @param[in] hObject the plug-in; not NULL.
 * @param[in] hFormat passed to the default text when there is no module; may
 *   be NULL.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL hObject or phValue, -4 when memory runs
 *   out; -10 "The object is not of the expected type" for an hObject that is
 *   not a plug-in. */
Y_API YResult YPluginToString(HYObject hObject, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup plugins
 * The plug-in's GetOwner slot: gives the manager that hosts the plug-in.
 * @param[in] hObject the plug-in; not NULL.
 * @param[out] phValue receives a new reference to the manager, released with
 *   YObjectUnref, or NULL once the manager is gone or has detached the
 *   plug-in; not NULL.
 * @return 0, or -11 for a NULL hObject or phValue; -10 "The object is not of
 *   the expected type" for an hObject that is not a plug-in. */
Y_API YResult YPluginGetOwner(HYObject hObject, HYObject* phValue) Y_NOEXCEPT;

/** \ingroup plugins
 * Asks the plug-in's manager to plug it: under the manager's lock the
 * plug-in is plugged when it may be (see YPluginRequestPlug), and the
 * manager's plug-ins are refreshed when its state changed.
 * @param[in] hPlugin the plug-in; not NULL.
 * @return 0, or -11 for a NULL hPlugin, -3 once the manager is gone or has
 *   detached the plug-in, -7 while the manager is not initialised
 *   ("YPluginManager is uninitialized"), or the code of the manager's lock or
 *   unlock procedure, of the request or of the refresh that fails; -10 "The
 *   object is not of the expected type" for an hPlugin that is not a
 *   plug-in. */
Y_API YResult YPluginPlug(HYPlugin hPlugin) Y_NOEXCEPT;
/** \ingroup plugins
 * Asks the plug-in's manager to unplug it: under the manager's lock the
 * plug-in is unplugged when it is plugged (see YPluginRequestUnplug), and the
 * manager's plug-ins are refreshed when its state changed; while the manager
 * is not initialised nothing is done.
 * @param[in] hPlugin the plug-in; not NULL.
 * @return 0, or -11 for a NULL hPlugin, -3 once the manager is gone or has
 *   detached the plug-in, -6 for a manager that does not allow unplugging, or
 *   the code of the manager's lock or unlock procedure, of the request or of
 *   the refresh that fails; -10 "The object is not of the expected type" for an
 *   hPlugin that is not a plug-in. */
Y_API YResult YPluginUnplug(HYPlugin hPlugin) Y_NOEXCEPT;
/** \ingroup plugins
 * Enables the plug-in's plug name in its manager, as
 * YPluginManagerEnablePlugin does; a plug-in without a module changes
 * nothing.
 * @param[in] hPlugin the plug-in; not NULL.
 * @return 0, or -11 for a NULL hPlugin, -11 once the manager is gone or has
 *   detached the plug-in (its message names hPluginManager), or the codes of
 *   YPluginManagerEnablePlugin (-7 while the manager is not initialised); -10
 *   "The object is not of the expected type" for an hPlugin that is not a
 *   plug-in. */
Y_API YResult YPluginEnable(HYPlugin hPlugin) Y_NOEXCEPT;
/** \ingroup plugins
 * Disables the plug-in's plug name in its manager, as
 * YPluginManagerDisablePlugin does (unplugging the plug-ins of that name); a
 * plug-in without a module changes nothing.
 * @param[in] hPlugin the plug-in; not NULL.
 * @return 0, or -11 for a NULL hPlugin, -11 once the manager is gone or has
 *   detached the plug-in (its message names hPluginManager), or the codes of
 *   YPluginManagerDisablePlugin (-7 while the manager is not initialised, -6
 *   for a manager that does not allow unplugging); -10 "The object is not of
 *   the expected type" for an hPlugin that is not a plug-in. */
Y_API YResult YPluginDisable(HYPlugin hPlugin) Y_NOEXCEPT;

/** \ingroup plugins
 * Gives the name of the file the plug-in was found in.
 * @param[in] hPlugin the plug-in; not NULL.
 * @param[out] phValue receives a new reference to the name, released with
 *   YStringUnref (NULL when it has none); not NULL.
 * @return 0, or -11 for a NULL hPlugin or phValue; -10 "The object is not of
 *   the expected type" for an hPlugin that is not a plug-in. */
Y_API YResult YPluginGetFileName(HYPlugin hPlugin, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup plugins
 * Copies the name of the file the plug-in was found in (in the ANSI code page
 * or as UTF-16) into the caller's buffer, with its NUL, or gives its length.
 * @param[in] hPlugin the plug-in; not NULL.
 * @param[out] pValue the buffer, or NULL to ask for the length only.
 * @param valueSize the buffer's size in characters, the NUL included.
 * @return the length without the NUL, or -11 for a NULL hPlugin, -10 for a
 *   buffer too small ("valueSize is insufficient"), -4 when memory runs out;
 *   -10 "The object is not of the expected type" for an hPlugin that is not a
 *   plug-in. */
Y_API YResult YPluginGetFileNameA(HYPlugin hPlugin, YAChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YPluginGetFileNameW(HYPlugin hPlugin, YWChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
/** @} */
/** \ingroup plugins
 * Gives the plug-in's life-cycle state.
 * @param[in] hPlugin the plug-in; not NULL.
 * @param[out] pValue receives the state; not NULL.
 * @return 0, or -11 for a NULL hPlugin or pValue; -10 "The object is not of the
 *   expected type" for an hPlugin that is not a plug-in. */
Y_API YResult YPluginGetState(HYPlugin hPlugin, YPluginState* pValue) Y_NOEXCEPT;
/** \ingroup plugins
 * Gives the code of the failure that left the plug-in in a failed state (0
 * for none).
 * @param[in] hPlugin the plug-in; not NULL.
 * @param[out] pValue receives the code; not NULL.
 * @return 0, or -11 for a NULL hPlugin or pValue; -10 "The object is not of the
 *   expected type" for an hPlugin that is not a plug-in. */
Y_API YResult YPluginGetErrorCode(HYPlugin hPlugin, YResult* pValue) Y_NOEXCEPT;
/** \ingroup plugins
 * Gives the error that left the plug-in in a failed state.
 * @param[in] hPlugin the plug-in; not NULL.
 * @param[out] phValue receives a new reference to the error, released with
 *   YObjectUnref, or NULL for none; not NULL.
 * @return 0, or -11 for a NULL hPlugin, or for a NULL phValue (its message
 *   names pValue); -10 "The object is not of the expected type" for an hPlugin
 *   that is not a plug-in. */
Y_API YResult YPluginGetError(HYPlugin hPlugin, HYError* phValue) Y_NOEXCEPT;
/** \ingroup plugins
 * Gives the plug-in's reserved value, always 0: nothing sets it.
 * @param[in] hPlugin the plug-in; not NULL.
 * @param[out] pValue receives 0; not NULL.
 * @return 0, or -11 for a NULL hPlugin or pValue; -10 "The object is not of the
 *   expected type" for an hPlugin that is not a plug-in. */
Y_API YResult YPluginGetReserved(HYPlugin hPlugin, YInt64* pValue) Y_NOEXCEPT;
/** \ingroup plugins
 * Gives the plug-in's module.
 * @param[in] hPlugin the plug-in; not NULL.
 * @param[out] phValue receives a new reference to the module, released with
 *   YObjectUnref, or NULL for a plug-in without one; not NULL.
 * @return 0, or -11 for a NULL hPlugin, or for a NULL phValue (its message
 *   names pValue); -10 "The object is not of the expected type" for an hPlugin
 *   that is not a plug-in. */
Y_API YResult YPluginGetModule(HYPlugin hPlugin, HYModule* phValue) Y_NOEXCEPT;
/** \ingroup plugins
 * Gives the interface version negotiated with the manager's when the plug-in
 * was made: the highest major version both share, at the highest minor both
 * support (0 when they share none).
 * @param[in] hPlugin the plug-in; not NULL.
 * @param[out] pValue receives the version; not NULL.
 * @return 0, or -11 for a NULL hPlugin or pValue; -10 "The object is not of the
 *   expected type" for an hPlugin that is not a plug-in. */
Y_API YResult YPluginGetInterfaceVersion(HYPlugin hPlugin, YVersion* pValue) Y_NOEXCEPT;
/** \ingroup plugins
 * Gives the plug-in's table of operations of the negotiated interface
 * version, owned by the plug-in (NULL when none was negotiated).
 * @param[in] hPlugin the plug-in; not NULL.
 * @param[out] ppValue receives the table; not NULL.
 * @return 0, or -11 for a NULL hPlugin or ppValue; -10 "The object is not of
 *   the expected type" for an hPlugin that is not a plug-in. */
Y_API YResult YPluginGetInterface(HYPlugin hPlugin, void** ppValue) Y_NOEXCEPT;
/** \ingroup plugins
 * Gives how long the last plugging took, in 100-ns stopwatch ticks (0 after
 * a reset).
 * @param[in] hPlugin the plug-in; not NULL.
 * @param[out] pValue receives the ticks; not NULL.
 * @return 0, or -11 for a NULL hPlugin or pValue; -10 "The object is not of the
 *   expected type" for an hPlugin that is not a plug-in. */
Y_API YResult YPluginGetPlugTime(HYPlugin hPlugin, YInt64* pValue) Y_NOEXCEPT;

/** \ingroup plugins
 * Adds a callback to the plug-in's StateChanging event, raised before each change of its state; the
 * callback is called as YResult proc(HYPlugin hPlugin, void* pParam).  A NULL
 * callback adds nothing.
 * @param[in] hPlugin the plug-in; not NULL.
 * @param[in] hCallback the callback; the event keeps a reference of its own.
 * @return 0, or -11 for a NULL hPlugin, -4 when memory runs out; -10 "The
 *   object is not of the expected type" for an hPlugin that is not a
 *   plug-in. */
Y_API YResult YPluginAddStateChangingCallback(HYPlugin hPlugin, HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup plugins
 * Adds a procedure with its parameter to the plug-in's StateChanging event, as
 * YPluginAddStateChangingCallback does with a callback made of them.
 * @param[in] hPlugin the plug-in; not NULL.
 * @param pProc the procedure; NULL with a NULL pParam adds nothing.
 * @param pParam its parameter.
 * @return 0, or -11 for a NULL hPlugin or ("pProc is NULL") for a NULL pProc
 *   with a pParam that is not, -4 when memory runs out; -10 "The object is not
 *   of the expected type" for an hPlugin that is not a plug-in. */
Y_API YResult YPluginAddStateChangingHandler(HYPlugin hPlugin, YPluginCallbackProc pProc, void* pParam) Y_NOEXCEPT;
/** \ingroup plugins
 * Removes a callback from the plug-in's StateChanging event: of several equal ones
 * the one added last.  A NULL callback, or one never added, changes nothing.
 * @param[in] hPlugin the plug-in; not NULL.
 * @param[in] hCallback the callback to remove, compared as YCallbackEquals
 *   does.
 * @return 0, also when nothing matched, or -11 for a NULL hPlugin; -10 "The
 *   object is not of the expected type" for an hPlugin that is not a
 *   plug-in. */
Y_API YResult YPluginRemoveStateChangingCallback(HYPlugin hPlugin, HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup plugins
 * Removes a procedure with its parameter from the plug-in's StateChanging event,
 * found by the pair, as YPluginRemoveStateChangingCallback does.
 * @param[in] hPlugin the plug-in; not NULL.
 * @param pProc the procedure it was added with; NULL with a NULL pParam
 *   removes nothing.
 * @param pParam its parameter.
 * @return 0, also when nothing matched, or -11 for a NULL hPlugin or ("pProc
 *   is NULL") for a NULL pProc with a pParam that is not; -4 when memory runs
 *   out; -10 "The object is not of the expected type" for an hPlugin that is
 *   not a plug-in. */
Y_API YResult YPluginRemoveStateChangingHandler(HYPlugin hPlugin, YPluginCallbackProc pProc, void* pParam) Y_NOEXCEPT;
/** \ingroup plugins
 * Adds a callback to the plug-in's StateChanged event, raised after each change of its state; the
 * callback is called as YResult proc(HYPlugin hPlugin, void* pParam).  A NULL
 * callback adds nothing.
 * @param[in] hPlugin the plug-in; not NULL.
 * @param[in] hCallback the callback; the event keeps a reference of its own.
 * @return 0, or -11 for a NULL hPlugin, -4 when memory runs out; -10 "The
 *   object is not of the expected type" for an hPlugin that is not a
 *   plug-in. */
Y_API YResult YPluginAddStateChangedCallback(HYPlugin hPlugin, HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup plugins
 * Adds a procedure with its parameter to the plug-in's StateChanged event, as
 * YPluginAddStateChangedCallback does with a callback made of them.
 * @param[in] hPlugin the plug-in; not NULL.
 * @param pProc the procedure; NULL with a NULL pParam adds nothing.
 * @param pParam its parameter.
 * @return 0, or -11 for a NULL hPlugin or ("pProc is NULL") for a NULL pProc
 *   with a pParam that is not, -4 when memory runs out; -10 "The object is not
 *   of the expected type" for an hPlugin that is not a plug-in. */
Y_API YResult YPluginAddStateChangedHandler(HYPlugin hPlugin, YPluginCallbackProc pProc, void* pParam) Y_NOEXCEPT;
/** \ingroup plugins
 * Removes a callback from the plug-in's StateChanged event: of several equal ones
 * the one added last.  A NULL callback, or one never added, changes nothing.
 * @param[in] hPlugin the plug-in; not NULL.
 * @param[in] hCallback the callback to remove, compared as YCallbackEquals
 *   does.
 * @return 0, also when nothing matched, or -11 for a NULL hPlugin; -10 "The
 *   object is not of the expected type" for an hPlugin that is not a
 *   plug-in. */
Y_API YResult YPluginRemoveStateChangedCallback(HYPlugin hPlugin, HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup plugins
 * Removes a procedure with its parameter from the plug-in's StateChanged event,
 * found by the pair, as YPluginRemoveStateChangedCallback does.
 * @param[in] hPlugin the plug-in; not NULL.
 * @param pProc the procedure it was added with; NULL with a NULL pParam
 *   removes nothing.
 * @param pParam its parameter.
 * @return 0, also when nothing matched, or -11 for a NULL hPlugin or ("pProc
 *   is NULL") for a NULL pProc with a pParam that is not; -4 when memory runs
 *   out; -10 "The object is not of the expected type" for an hPlugin that is
 *   not a plug-in. */
Y_API YResult YPluginRemoveStateChangedHandler(HYPlugin hPlugin, YPluginCallbackProc pProc, void* pParam) Y_NOEXCEPT;

/** \ingroup plugins
 * Makes a plug-in for a manager, of a registered plug-in module or of a file
 * name (one of the two), and decides its first state: a file name, a module
 * that is not a registered plug-in module, gives ypsInvalidModule; an
 * interface type other than the manager's ypsInterfaceTypeMismatch; no
 * interface version shared with the manager's ypsInterfaceVersionMismatch;
 * a refusal of the manager's interface check ypsInvalidInterface (its code
 * and error kept); otherwise ypsUnplugged, with the negotiated version.  The
 * manager's side of a plug-in, not for other callers.
 * @param[in] hPluginManager the manager, held weakly as the owner; not NULL.
 * @param[in] hModule the plug-in module (the plug-in keeps a reference when
 *   it is a registered plug-in module), or NULL with a file name.
 * @param[in] hPath the path handed to the Plug procedure; may be NULL.
 * @param[in] hFileName the file the plug-in was found in, or NULL (or empty)
 *   with a module.
 * @param[out] phPlugin receives the new plug-in, released with YObjectUnref;
 *   NULL on failure. Not NULL.
 * @return 0, or -11 for a NULL hPluginManager or phPlugin, -10 for neither
 *   or both of hModule and hFileName ("Both hFileName and hModule are NULL",
 *   "Both hFileName and hModule are not NULL"), -4 when memory runs out; -10
 *   "The object is not of the expected type" for an hPluginManager that is not
 *   a plug-in manager or an hModule that is not a module. */
Y_API YResult YPluginCreate(HYPluginManager hPluginManager, HYModule hModule, HYString hPath, HYString hFileName,
                            HYPlugin* phPlugin) Y_NOEXCEPT;
/** \ingroup plugins
 * The engine of every change of a plug-in's state, between minState and
 * maxState: a plug-in in a final state, below minState, or plugged in a
 * manager that does not allow unplugging is left alone.  With maxState above
 * ypsUnplugged the plug-in is wanted (unless the manager's is-used procedure
 * says otherwise) and, when not above maxState, reset and tried again (see
 * YPluginTryPlug); otherwise it is reset to ypsUnused (maxState above
 * ypsUnplugged, not wanted) or ypsUnplugged.  StateChanging and StateChanged
 * are raised around each change.  The manager's side of a plug-in, not for
 * other callers.
 * @param[in] hPlugin the plug-in; not NULL.
 * @param minState the lowest state that may change.
 * @param maxState the highest state it may be plugged from; at most
 *   ypsUnplugged to unplug.
 * @param[out] pHasChanged receives whether the state changed (Y_FALSE on
 *   failure); not NULL.
 * @return 0, or -11 for a NULL hPlugin or pHasChanged, -3 once the manager
 *   is gone or has detached the plug-in, or the code of the is-used
 *   procedure, of an event's handler, of the reset or of the plugging that
 *   fails; -10 "The object is not of the expected type" for an hPlugin that is
 *   not a plug-in. */
Y_API YResult YPluginChangeState(HYPlugin hPlugin, YPluginState minState, YPluginState maxState,
                                 YBoolean* pHasChanged) Y_NOEXCEPT;
/** \ingroup plugins
 * Resets the plug-in to ypsUnused: clears its error code, error and plug
 * time, and when it is plugged unplugs it (the manager's before-unplug
 * procedure, the module's Unplug, whose failure is kept as the plug-in's
 * error, and the manager's after-unplug procedure; without a manager only
 * the Unplug).  The manager's side of a plug-in, not for other callers.
 * @param[in] pPlugin the plug-in; not NULL.
 * @return 0, or -11 for a NULL pPlugin, or the code of the manager's before-
 *   or after-unplug procedure that fails (the state then stays); -10 "The
 *   object is not of the expected type" for a pPlugin that is not a plug-in. */
Y_API YResult YPluginReset(HYPlugin pPlugin) Y_NOEXCEPT;
/** \ingroup plugins
 * Tries to plug a plug-in in the ypsUnused state (any other is left alone):
 * it becomes ypsDisabled when its plug name is disabled, ypsDuplicate beside
 * a plug-in of its name in a state above ypsDuplicate or of a higher
 * priority, ypsIncompatibleWithOtherPlugins beside one that either lists as
 * incompatible and that is plugged, or of a higher priority and not
 * disabled; otherwise its
 * module's Plug procedure is called (then the manager's after-plug
 * procedure), timed, and a failure leaves it in ypsPluggingError with the
 * code and the error kept.  The manager's side of a plug-in, not for other
 * callers.
 * @param[in] pPlugin the plug-in; not NULL.
 * @return 0, also when the Plug procedure fails, or -11 for a NULL pPlugin,
 *   -3 once the manager is gone or has detached the plug-in, -4 when memory
 *   runs out, or the code of the manager's after-plug procedure or of the
 *   reset after a failed Plug that fails; -10 "The object is not of the
 *   expected type" for a pPlugin that is not a plug-in. */
Y_API YResult YPluginTryPlug(HYPlugin pPlugin) Y_NOEXCEPT;
/** \ingroup plugins
 * Plugs the plug-in when it may be: YPluginChangeState from ypsUnplugged to
 * ypsPluggingError.  The manager's side of a plug-in, not for other callers;
 * a program calls YPluginPlug.
 * @param[in] hPlugin the plug-in; not NULL.
 * @param[out] pHasChanged receives whether the state changed; not NULL.
 * @return the codes of YPluginChangeState; -10 "The object is not of the
 *   expected type" for an hPlugin that is not a plug-in. */
Y_API YResult YPluginRequestPlug(HYPlugin hPlugin, YBoolean* pHasChanged) Y_NOEXCEPT;
/** \ingroup plugins
 * Unplugs the plug-in when it is in use: YPluginChangeState from ypsUnused to
 * ypsUnplugged.  The manager's side of a plug-in, not for other callers; a
 * program calls YPluginUnplug.
 * @param[in] hPlugin the plug-in; not NULL.
 * @param[out] pHasChanged receives whether the state changed; not NULL.
 * @return the codes of YPluginChangeState; -10 "The object is not of the
 *   expected type" for an hPlugin that is not a plug-in. */
Y_API YResult YPluginRequestUnplug(HYPlugin hPlugin, YBoolean* pHasChanged) Y_NOEXCEPT;
/** \ingroup plugins
 * Detaches the plug-in from its manager, which goes away: its owner becomes
 * NULL and its OwnerChanged event is raised.  The manager's side of a
 * plug-in, not for other callers.
 * @param[in] hPlugin the plug-in; not NULL.
 * @return 0, or -11 for a NULL hPlugin, or the code of an OwnerChanged
 *   handler that fails; -10 "The object is not of the expected type" for an
 *   hPlugin that is not a plug-in. */
Y_API YResult YPluginDetach(HYPlugin hPlugin) Y_NOEXCEPT;

/* ---- Plug-in properties ------------------------------------------------------------ */

/** @{ */
/** The procedures behind a plug-in property: read, write and reset the value
 * the property has for one plug-in, with the parameter given at creation. */
typedef YResult (*YPluginPropertyGetProc)(HYPlugin hPlugin, HYType hValueType, YAttributes attributes, void* pValue,
                                          YSizeType valueSize, YInt32 valuesLength, YBoolean* pHasValue,
                                          void* pParam);
typedef YResult (*YPluginPropertySetProc)(HYPlugin hPlugin, HYType hValueType, YAttributes attributes,
                                          const void* pValue, YSizeType valueSize, YInt32 valuesLength,
                                          YBoolean hasValue, void* pParam);
typedef YResult (*YPluginPropertyResetProc)(HYPlugin hPlugin, void* pParam);
/** @} */

/** \ingroup plugins
 * Hands out the registered YPluginPropertyDescriptor type, the property
 * descriptor a plug-in module hands out from its GetProperties procedure,
 * registering it on first use.  Its owner (GetOwner; OwnerChanged when it
 * changes) is the plug-in that fetched it, held weakly; one descriptor serves
 * one plug-in.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YPluginPropertyDescriptorTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup plugins
 * Makes a fresh definition record of the YPluginPropertyDescriptor type, the
 * one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YPluginPropertyDescriptorDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup plugins
 * Makes a plug-in property descriptor: a property of a name and a type whose
 * value for a plug-in the procedures read, write and reset.
 * @param[in] hName the property's name; not NULL, not empty.
 * @param[in] hPropertyType the property's type; the descriptor keeps a
 *   reference. Not NULL.
 * @param attributes the property's attributes.
 * @param pGetValue reads the value; not NULL.
 * @param pSetValue writes the value; NULL refuses writes.
 * @param pResetValue resets the value; NULL refuses resets.
 * @param pParam the parameter handed to the procedures.
 * @param[out] phPropertyDescriptor receives the new descriptor, released
 *   with YObjectUnref; not NULL.
 * @return 0, or -10 for a NULL or empty hName ("hName is NULL or an empty
 *   string"), -11 for a NULL hPropertyType, pGetValue or
 *   phPropertyDescriptor, -4 when memory runs out; -10 "The object is not of
 *   the expected type" for an hPropertyType that is not a type. */
Y_API YResult YPluginPropertyDescriptorCreate(HYString hName, HYType hPropertyType, YAttributes attributes,
                                              YPluginPropertyGetProc pGetValue, YPluginPropertySetProc pSetValue,
                                              YPluginPropertyResetProc pResetValue, void* pParam,
                                              HYObject* phPropertyDescriptor) Y_NOEXCEPT;
/** @{ */
/** \ingroup plugins
 * Makes a plug-in property descriptor of a name given as a NUL-terminated
 * text (ANSI code page or UTF-16), as YPluginPropertyDescriptorCreate does.
 * @param[in] szName the property's name; not NULL, not empty.
 * @param[in] hPropertyType the property's type; the descriptor keeps a
 *   reference. Not NULL.
 * @param attributes the property's attributes.
 * @param pGetValue reads the value; not NULL.
 * @param pSetValue writes the value; NULL refuses writes.
 * @param pResetValue resets the value; NULL refuses resets.
 * @param pParam the parameter handed to the procedures.
 * @param[out] phPropertyDescriptor receives the new descriptor, released
 *   with YObjectUnref; not NULL.
 * @return 0, or -10 for a NULL or empty szName ("hName is NULL or an empty
 *   string"), -11 for a NULL hPropertyType, pGetValue or
 *   phPropertyDescriptor, -4 when memory runs out; -10 "The object is not of
 *   the expected type" for an hPropertyType that is not a type. */
Y_API YResult YPluginPropertyDescriptorCreateA(const YAChar* szName, HYType hPropertyType, YAttributes attributes,
                                               YPluginPropertyGetProc pGetValue, YPluginPropertySetProc pSetValue,
                                               YPluginPropertyResetProc pResetValue, void* pParam,
                                               HYObject* phPropertyDescriptor) Y_NOEXCEPT;
Y_API YResult YPluginPropertyDescriptorCreateW(const YWChar* szName, HYType hPropertyType, YAttributes attributes,
                                               YPluginPropertyGetProc pGetValue, YPluginPropertySetProc pSetValue,
                                               YPluginPropertyResetProc pResetValue, void* pParam,
                                               HYObject* phPropertyDescriptor) Y_NOEXCEPT;
/** @} */

/** \ingroup plugins
 * Fetches the plug-in's properties from its module's GetProperties procedure
 * once, on the first property access, and makes the plug-in their owner; a
 * failed fetch is tried again on the next.  A plug-in without a module or
 * procedure has none.
 * @param[in] pPlugin the plug-in; not NULL.
 * @return 0, or -11 for a NULL pPlugin, -3 for a count that does not
 *   describe the array or a NULL descriptor in it, -10 for a descriptor that
 *   is not a plug-in property descriptor ("Retrieved YPlugin property is not
 *   an YPluginPropertyDescriptor"), -7 for one another plug-in owns
 *   ("Retrieved YPlugin property is already owned"), or the code of the
 *   GetProperties procedure that fails; -10 "The object is not of the expected
 *   type" for a pPlugin that is not a plug-in. */
Y_API YResult YPluginEnsureProperties(HYPlugin pPlugin) Y_NOEXCEPT;
/** \ingroup plugins
 * Finds the plug-in's property of a name (compared with case), fetching the
 * properties first (see YPluginEnsureProperties).
 * @param[in] pPlugin the plug-in; not NULL.
 * @param[in] hName the name; NULL or empty finds none.
 * @param[out] phProperty receives a new reference to the descriptor,
 *   released with YObjectUnref, or NULL when none has the name; not NULL.
 * @return 0, or -11 for a NULL pPlugin or phProperty, or the codes of
 *   YPluginEnsureProperties; -10 "The object is not of the expected type" for a
 *   pPlugin that is not a plug-in. */
Y_API YResult YPluginFindProperty(HYPlugin pPlugin, HYString hName, HYObject* phProperty) Y_NOEXCEPT;
/** \ingroup plugins
 * The plug-in's GetProperties slot: with a plug-in, a copy of its properties
 * (fetched first, see YPluginEnsureProperties); with a NULL hObject, the
 * type's properties as YObject's slot gives them.
 * @param[in] hType the type asked about.
 * @param[in] hObject the plug-in, or NULL for the type's properties.
 * @param[out] parhProperties receives a new array of new references (NULL
 *   for none), which the caller frees with YObjectFreeArray; not NULL.
 * @param[out] pPropertyCount receives the count; not NULL.
 * @return 0, or -11 for a NULL parhProperties or pPropertyCount, -4 when
 *   memory runs out, or the codes of YPluginEnsureProperties or of YObject's
 *   slot; -10 "The object is not of the expected type" for an hType that is not
 *   a type or an hObject that is not a plug-in. */
Y_API YResult YPluginGetProperties(HYType hType, HYObject hObject, HYObject** parhProperties,
                                   YInt32* pPropertyCount) Y_NOEXCEPT;
/** \ingroup plugins
 * The plug-in's GetPropertyValue slot: reads the property of the name
 * through the plug-in's descriptor of that name (see
 * YPropertyDescriptorGetValue), or, without one, through YObject's slot.
 * @param[in] hType the type the property is looked up on.
 * @param[in] hObject the plug-in; NULL goes to YObject's slot.
 * @param[in] hName the property's name.
 * @param[in] hValueType the type of the value asked for.
 * @param attributes the attributes of the value asked for.
 * @param[out] pValue receives the value.
 * @param valueSize the bytes at pValue.
 * @param valuesLength the number of values pValue holds (1 without yaArray).
 * @param[out] pHasValue receives whether there is a value.
 * @return 0, or the codes of YPluginFindProperty, of
 *   YPropertyDescriptorGetValue or of YObject's slot; -10 "The object is not of
 *   the expected type" for an hType or hValueType that is not a type or an
 *   hObject that is not a plug-in. */
Y_API YResult YPluginGetPropertyValue(HYType hType, HYObject hObject, HYString hName, HYType hValueType,
                                      YUInt32 attributes, void* pValue, YSizeType valueSize, YInt32 valuesLength,
                                      YBoolean* pHasValue) Y_NOEXCEPT;
/** \ingroup plugins
 * The plug-in's SetPropertyValue slot: writes the property of the name
 * through the plug-in's descriptor of that name (see
 * YPropertyDescriptorSetValue), or, without one, through YObject's slot.
 * @param[in] hType the type the property is looked up on.
 * @param[in] hObject the plug-in; NULL goes to YObject's slot.
 * @param[in] hName the property's name.
 * @param[in] hValueType the type of the value given.
 * @param attributes the attributes of the value given.
 * @param[in] pValue the value.
 * @param valueSize the bytes at pValue.
 * @param valuesLength the number of values pValue holds (1 without yaArray).
 * @param hasValue whether there is a value.
 * @return 0, or the codes of YPluginFindProperty, of
 *   YPropertyDescriptorSetValue or of YObject's slot; -10 "The object is not of
 *   the expected type" for an hType or hValueType that is not a type or an
 *   hObject that is not a plug-in. */
Y_API YResult YPluginSetPropertyValue(HYType hType, HYObject hObject, HYString hName, HYType hValueType,
                                      YUInt32 attributes, const void* pValue, YSizeType valueSize,
                                      YInt32 valuesLength, YBoolean hasValue) Y_NOEXCEPT;
/** \ingroup plugins
 * The plug-in's ResetPropertyValue slot: resets the property of the name
 * through the plug-in's descriptor of that name (see
 * YPropertyDescriptorResetValue), or, without one, through YObject's slot.
 * @param[in] hType the type the property is looked up on.
 * @param[in] hObject the plug-in; NULL goes to YObject's slot.
 * @param[in] hName the property's name.
 * @return 0, or the codes of YPluginFindProperty, of
 *   YPropertyDescriptorResetValue or of YObject's slot; -10 "The object is not
 *   of the expected type" for an hType that is not a type or an hObject that is
 *   not a plug-in. */
Y_API YResult YPluginResetPropertyValue(HYType hType, HYObject hObject, HYString hName) Y_NOEXCEPT;

/* ---- Plug-in manager ---------------------------------------------------------------- */

/** \ingroup plugins
 * Creates a plug-in manager of an interface type and its versions with the
 * host's callbacks, initialised and entered in the registry of managers (so
 * that the core's stop uninitialises it); its plug-ins folder starts as the
 * folder of the file that holds the library.
 * @param[in] hInterfaceType the interface type the plug-ins implement; not
 *   NULL, not empty.
 * @param[in] arInterfaceVersions the versions hosted, copied; not NULL.
 * @param interfaceVersionCount the elements of arInterfaceVersions; at least
 *   1 (a count below 1 leaves no versions: -11 as for a NULL array).
 * @param[in] hReservedText a text kept with the manager; may be NULL.
 * @param allowUnplug whether plug-ins may be unplugged (and so disabled).
 * @param[in] hCheckInterface the interface check, YResult proc(HYPlugin,
 *   void*); not NULL.
 * @param[in] hIsPluginUsed whether a plug-in is in use, YResult
 *   proc(HYPlugin, YBoolean*, void*); may be NULL.
 * @param[in] hAfterPlug run after a plug-in is plugged; may be NULL.
 * @param[in] hBeforeUnplug run before a plug-in is unplugged; may be NULL.
 * @param[in] hAfterUnplug run after a plug-in is unplugged; may be NULL.
 * @param[in] hLock takes the host's lock, YResult proc(void*); not NULL. It
 *   must let the thread that holds the lock take it again.
 * @param[in] hUnlock releases the host's lock; not NULL.
 * @param[out] phPluginManager receives the manager, released with
 *   YObjectUnref; NULL on failure. Not NULL.
 * @return 0, or -11 for a NULL hCheckInterface, hLock, hUnlock or
 *   phPluginManager (in that order), the codes of YPluginCheckInterfaceInfo
 *   for the interface type and versions (-10, -11), -4 when memory runs out,
 *   or the code of finding the library's file. */
Y_API YResult YPluginManagerCreate(HYString hInterfaceType, const YPluginInterfaceVersion* arInterfaceVersions,
                                   YInt32 interfaceVersionCount, HYString hReservedText, YBoolean allowUnplug,
                                   HYCallback hCheckInterface, HYCallback hIsPluginUsed, HYCallback hAfterPlug,
                                   HYCallback hBeforeUnplug, HYCallback hAfterUnplug, HYCallback hLock,
                                   HYCallback hUnlock, HYPluginManager* phPluginManager) Y_NOEXCEPT;
/** @{ */
/** \ingroup plugins
 * Creates a plug-in manager as YPluginManagerCreate does, the texts given as
 * NUL-terminated texts (ANSI code page or UTF-16) and each callback as a
 * procedure with its parameter (a pair of two NULLs gives no callback).
 * @param[in] szInterfaceType the interface type; not NULL, not empty.
 * @param[in] arInterfaceVersions the versions hosted, copied; not NULL.
 * @param interfaceVersionCount the elements of arInterfaceVersions; at least
 *   1.
 * @param[in] szReservedText a text kept with the manager; may be NULL.
 * @param allowUnplug whether plug-ins may be unplugged (and so disabled).
 * @param pCheckInterface the interface check; not NULL.
 * @param pCheckInterfaceParam its parameter.
 * @param pIsPluginUsed whether a plug-in is in use; may be NULL.
 * @param pIsPluginUsedParam its parameter.
 * @param pAfterPlug run after a plug-in is plugged; may be NULL.
 * @param pAfterPlugParam its parameter.
 * @param pBeforeUnplug run before a plug-in is unplugged; may be NULL.
 * @param pBeforeUnplugParam its parameter.
 * @param pAfterUnplug run after a plug-in is unplugged; may be NULL.
 * @param pAfterUnplugParam its parameter.
 * @param pLock takes the host's lock (re-entrant); not NULL.
 * @param pLockParam its parameter.
 * @param pUnlock releases the host's lock; not NULL.
 * @param pUnlockParam its parameter.
 * @param[out] phPluginManager receives the manager, released with
 *   YObjectUnref; NULL on failure. Not NULL.
 * @return 0, or -11 for a NULL procedure with a parameter ("pProc is NULL"),
 *   or the codes of YPluginManagerCreate (-11 naming hCheckInterface, hLock
 *   or hUnlock for a missing pair). */
Y_API YResult YPluginManagerCreateProcA(const YAChar* szInterfaceType, const YPluginInterfaceVersion* arInterfaceVersions,
                                        YInt32 interfaceVersionCount, const YAChar* szReservedText,
                                        YBoolean allowUnplug, YPluginCallbackProc pCheckInterface,
                                        void* pCheckInterfaceParam, YPluginIsUsedProc pIsPluginUsed,
                                        void* pIsPluginUsedParam, YPluginCallbackProc pAfterPlug,
                                        void* pAfterPlugParam, YPluginCallbackProc pBeforeUnplug,
                                        void* pBeforeUnplugParam, YPluginCallbackProc pAfterUnplug,
                                        void* pAfterUnplugParam, YPluginManagerLockProc pLock, void* pLockParam,
                                        YPluginManagerLockProc pUnlock, void* pUnlockParam,
                                        HYPluginManager* phPluginManager) Y_NOEXCEPT;
Y_API YResult YPluginManagerCreateProcW(const YWChar* szInterfaceType, const YPluginInterfaceVersion* arInterfaceVersions,
                                        YInt32 interfaceVersionCount, const YWChar* szReservedText,
                                        YBoolean allowUnplug, YPluginCallbackProc pCheckInterface,
                                        void* pCheckInterfaceParam, YPluginIsUsedProc pIsPluginUsed,
                                        void* pIsPluginUsedParam, YPluginCallbackProc pAfterPlug,
                                        void* pAfterPlugParam, YPluginCallbackProc pBeforeUnplug,
                                        void* pBeforeUnplugParam, YPluginCallbackProc pAfterUnplug,
                                        void* pAfterUnplugParam, YPluginManagerLockProc pLock, void* pLockParam,
                                        YPluginManagerLockProc pUnlock, void* pUnlockParam,
                                        HYPluginManager* phPluginManager) Y_NOEXCEPT;
/** @} */
/** \ingroup plugins
 * Hands out the registered YPluginManager type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YPluginManagerTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup plugins
 * Makes a fresh definition record of the YPluginManager type, the one the
 * type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YPluginManagerDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup plugins
 * The manager's Dispose slot, which runs when its last reference goes: it
 * uninitialises a manager still initialised, detaches every plug-in (a
 * plug-in whose last reference was the list's is disposed without a
 * manager), and releases its texts, versions, lists, callbacks and events; a
 * program does not call it.
 * @param[in] hObject the manager; not NULL.
 * @return 0, or -11 for a NULL hObject, or the code of the uninitialisation,
 *   of a detaching or of an event's disposal that fails (the first); -10 "The
 *   object is not of the expected type" for an hObject that is not a plug-in
 *   manager. */
Y_API YResult YPluginManagerDispose(HYObject hObject) Y_NOEXCEPT;
/** \ingroup plugins
 * Sets up the registry of initialised managers, once (again after
 * YPluginManagerUninitStatic); the core's start calls it.
 * @return 0, or -4 when memory runs out. */
Y_API YResult YPluginManagerInitStatic(void) Y_NOEXCEPT;
/** \ingroup plugins
 * Uninitialises every registered manager (YPluginManagerUninitializeAll) and
 * tears the registry down, releasing its references; the core's shut-down
 * calls it.  Without a registry nothing is done.
 * @return 0, or the code of YPluginManagerUninitializeAll that fails (the
 *   registry then stays). */
Y_API YResult YPluginManagerUninitStatic(void) Y_NOEXCEPT;

/** \ingroup plugins
 * Gives the number of plug-ins in the manager's list.
 * @param[in] hPluginManager the manager; not NULL.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL hPluginManager or pValue; -10 "The object is not
 *   of the expected type" for an hPluginManager that is not a plug-in
 *   manager. */
Y_API YResult YPluginManagerGetPluginCount(HYPluginManager hPluginManager, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup plugins
 * Gives the plug-in at a place of the manager's list.
 * @param[in] hPluginManager the manager; not NULL.
 * @param index the place, from 0 to the count less one.
 * @param[out] phPlugin receives a new reference to the plug-in, released
 *   with YObjectUnref; NULL on failure. Not NULL.
 * @return 0, or -11 for a NULL hPluginManager or phPlugin, -12 for an index
 *   below 0 or not below the count ("index is greater than or equal to YList
 *   count"); -10 "The object is not of the expected type" for an hPluginManager
 *   that is not a plug-in manager. */
Y_API YResult YPluginManagerGetPlugin(HYPluginManager hPluginManager, YInt32 index, HYPlugin* phPlugin) Y_NOEXCEPT;
/** \ingroup plugins
 * Finds the first plug-in of the manager's list whose module has a plug name
 * (compared with case).
 * @param[in] hPluginManager the manager; not NULL.
 * @param[in] hPluginName the plug name; NULL or empty finds none.
 * @param[out] phValue receives a new reference to the plug-in, released with
 *   YObjectUnref, or NULL when none has the name; not NULL.
 * @return 0, or -11 for a NULL hPluginManager or phValue; -10 "The object is
 *   not of the expected type" for an hPluginManager that is not a plug-in
 *   manager. */
Y_API YResult YPluginManagerFindPlugin(HYPluginManager hPluginManager, HYString hPluginName,
                                       HYPlugin* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup plugins
 * Finds the first plug-in of the manager's list whose module has a plug name
 * given as a NUL-terminated text (ANSI code page or UTF-16), as
 * YPluginManagerFindPlugin does.
 * @param[in] hPluginManager the manager; not NULL.
 * @param[in] szPluginName the plug name; NULL or empty finds none.
 * @param[out] phValue receives a new reference to the plug-in, released with
 *   YObjectUnref, or NULL when none has the name; not NULL.
 * @return 0, or -11 for a NULL hPluginManager or phValue, -4 when memory
 *   runs out; -10 "The object is not of the expected type" for an
 *   hPluginManager that is not a plug-in manager. */
Y_API YResult YPluginManagerFindPluginA(HYPluginManager hPluginManager, const YAChar* szPluginName,
                                        HYPlugin* phValue) Y_NOEXCEPT;
Y_API YResult YPluginManagerFindPluginW(HYPluginManager hPluginManager, const YWChar* szPluginName,
                                        HYPlugin* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup plugins
 * Adds a plug-in for a plug-in module to the manager's list, inside the
 * host's lock, raising PluginsChanging and PluginsChanged around it and
 * PluginAdded after it; the plug-in's path is hPath against the plug-ins
 * folder.
 * @param[in] hPluginManager the manager, initialised; not NULL.
 * @param[in] hModule the plug-in module; not NULL.
 * @param[in] hPath the plug-in's path: a rooted one as it is, a relative one
 *   against the plug-ins folder; NULL or empty for the folder itself.
 * @param[out] phPlugin receives a new reference to the new plug-in, released
 *   with YObjectUnref; NULL on failure. Not NULL.
 * @return 0, or -11 for a NULL hPluginManager, hModule or phPlugin, -7 for an
 *   uninitialised manager ("YPluginManager is uninitialized"), the codes of
 *   YPluginCreate, of the host's lock and unlock or of a handler that fails,
 *   -4 when memory runs out; -10 "The object is not of the expected type" for
 *   an hPluginManager that is not a plug-in manager or an hModule that is not a
 *   module. */
Y_API YResult YPluginManagerAddPluginModule(HYPluginManager hPluginManager, HYModule hModule, HYString hPath,
                                            HYPlugin* phPlugin) Y_NOEXCEPT;
/** @{ */
/** \ingroup plugins
 * Adds a plug-in for a plug-in module as YPluginManagerAddPluginModule does,
 * the path given as a NUL-terminated text (ANSI code page or UTF-16).
 * @param[in] hPluginManager the manager, initialised; not NULL.
 * @param[in] hModule the plug-in module; not NULL.
 * @param[in] szPath the plug-in's path; NULL or empty for the plug-ins
 *   folder.
 * @param[out] phPlugin receives a new reference to the new plug-in, released
 *   with YObjectUnref; NULL on failure. Not NULL.
 * @return 0, or the codes of YPluginManagerAddPluginModule; -10 "The object is
 *   not of the expected type" for an hPluginManager that is not a plug-in
 *   manager or an hModule that is not a module. */
Y_API YResult YPluginManagerAddPluginModuleA(HYPluginManager hPluginManager, HYModule hModule, const YAChar* szPath,
                                             HYPlugin* phPlugin) Y_NOEXCEPT;
Y_API YResult YPluginManagerAddPluginModuleW(HYPluginManager hPluginManager, HYModule hModule, const YWChar* szPath,
                                             HYPlugin* phPlugin) Y_NOEXCEPT;
/** @} */
/** \ingroup plugins
 * Records a plug-in named by a file in the manager's list, as
 * YPluginManagerAddPluginModule does; no library is loaded, so the plug-in
 * stays ypsInvalidModule.
 * @param[in] hPluginManager the manager, initialised; not NULL.
 * @param[in] hFileName the plug-in's file; not NULL, not empty.
 * @param[out] phPlugin receives a new reference to the new plug-in, released
 *   with YObjectUnref; NULL on failure. Not NULL.
 * @return 0, or -11 for a NULL hPluginManager or phPlugin, -7 for an
 *   uninitialised manager ("YPluginManager is uninitialized"), -10 for a NULL
 *   or empty hFileName ("hFileName is NULL or an empty string"), the codes of
 *   YPluginCreate, of the host's lock and unlock or of a handler that fails,
 *   -4 when memory runs out; -10 "The object is not of the expected type" for
 *   an hPluginManager that is not a plug-in manager. */
Y_API YResult YPluginManagerAddPlugin(HYPluginManager hPluginManager, HYString hFileName, HYPlugin* phPlugin) Y_NOEXCEPT;
/** @{ */
/** \ingroup plugins
 * Records a plug-in named by a file given as a NUL-terminated text (ANSI code
 * page or UTF-16), as YPluginManagerAddPlugin does.
 * @param[in] hPluginManager the manager, initialised; not NULL.
 * @param[in] szFileName the plug-in's file; not NULL, not empty.
 * @param[out] phPlugin receives a new reference to the new plug-in, released
 *   with YObjectUnref; NULL on failure. Not NULL.
 * @return 0, or the codes of YPluginManagerAddPlugin; -10 "The object is not of
 *   the expected type" for an hPluginManager that is not a plug-in manager. */
Y_API YResult YPluginManagerAddPluginA(HYPluginManager hPluginManager, const YAChar* szFileName,
                                       HYPlugin* phPlugin) Y_NOEXCEPT;
Y_API YResult YPluginManagerAddPluginW(HYPluginManager hPluginManager, const YWChar* szFileName,
                                       HYPlugin* phPlugin) Y_NOEXCEPT;
/** @} */
/** \ingroup plugins
 * Asks every plug-in to plug (YPluginRequestPlug, in list order) inside the
 * host's lock, then re-decides the plug-ins when any changed.
 * @param[in] hPluginManager the manager, initialised; not NULL.
 * @return 0, or -11 for a NULL hPluginManager, -7 for an uninitialised
 *   manager ("YPluginManager is uninitialized"), or the code of a request, of
 *   the re-decision or of the host's lock and unlock that fails; -10 "The
 *   object is not of the expected type" for an hPluginManager that is not a
 *   plug-in manager. */
Y_API YResult YPluginManagerPlugAll(HYPluginManager hPluginManager) Y_NOEXCEPT;
/** \ingroup plugins
 * Asks every plug-in to unplug (YPluginRequestUnplug, last to first) inside
 * the host's lock, then re-decides the plug-ins when any changed; an
 * uninitialised manager does nothing.
 * @param[in] hPluginManager the manager; not NULL.
 * @return 0, or -11 for a NULL hPluginManager, -6 when the manager does not
 *   allow unplugging, or the code of a request, of the re-decision or of the
 *   host's lock and unlock that fails; -10 "The object is not of the expected
 *   type" for an hPluginManager that is not a plug-in manager. */
Y_API YResult YPluginManagerUnplugAll(HYPluginManager hPluginManager) Y_NOEXCEPT;
/** \ingroup plugins
 * Unplugs the plug-ins in use (when the manager allows unplugging) and plugs
 * those again, inside the host's lock; plug-ins that were not in use stay as
 * they were.
 * @param[in] hPluginManager the manager, initialised; not NULL.
 * @return 0, or -11 for a NULL hPluginManager, -7 for an uninitialised
 *   manager ("YPluginManager is uninitialized"), -4 when memory runs out, or
 *   the code of a request, of the re-decision or of the host's lock and
 *   unlock that fails; -10 "The object is not of the expected type" for an
 *   hPluginManager that is not a plug-in manager. */
Y_API YResult YPluginManagerReplug(HYPluginManager hPluginManager) Y_NOEXCEPT;
/** \ingroup plugins
 * Replugs as YPluginManagerReplug does; nothing sets the manager flag that
 * force would override, so force changes nothing.
 * @param[in] hPluginManager the manager, initialised; not NULL.
 * @param force not used.
 * @return 0, or the codes of YPluginManagerReplug; -10 "The object is not of
 *   the expected type" for an hPluginManager that is not a plug-in manager. */
Y_API YResult YPluginManagerReplugEx(HYPluginManager hPluginManager, YInt32 force) Y_NOEXCEPT;
/** \ingroup plugins
 * Re-decides the plug-ins as YPluginManagerRefreshPlugins does, inside the
 * host's lock; an uninitialised manager does nothing.
 * @param[in] hPluginManager the manager; not NULL.
 * @return 0, or -11 for a NULL hPluginManager, or the code of a state change
 *   or of the host's lock and unlock that fails; -10 "The object is not of the
 *   expected type" for an hPluginManager that is not a plug-in manager. */
Y_API YResult YPluginManagerRefresh(HYPluginManager hPluginManager) Y_NOEXCEPT;
/** \ingroup plugins
 * Re-decides every plug-in between ypsUnused and
 * ypsIncompatibleWithOtherPlugins, pass after pass until a pass changes
 * nothing; the caller holds the host's lock.
 * @param[in] hPluginManager the manager; not NULL.
 * @return 0, or -11 for a NULL hPluginManager, or the code of a state change
 *   that fails; -10 "The object is not of the expected type" for an
 *   hPluginManager that is not a plug-in manager. */
Y_API YResult YPluginManagerRefreshPlugins(HYPluginManager hPluginManager) Y_NOEXCEPT;
/** \ingroup plugins
 * Adds a plug name to the manager's sorted list of disabled names, inside
 * the host's lock and between DisabledPluginsChanging and
 * DisabledPluginsChanged, and unplugs the plug-ins in use of that name; a
 * name disabled already changes nothing.
 * @param[in] hPluginManager the manager, initialised; not NULL.
 * @param[in] hPluginName the plug name, checked as YPluginCheckName checks
 *   it without semicolons.
 * @param[out] pIndex receives the name's place in the sorted list, or -1 when
 *   it was disabled already or on failure; may be NULL.
 * @return 0, or -11 for a NULL hPluginManager, -7 for an uninitialised
 *   manager ("YPluginManager is uninitialized"), the codes of
 *   YPluginCheckName (-10, -8), -6 when the manager does not allow
 *   unplugging, -4 when memory runs out, or the code of a state change, a
 *   handler or the host's lock and unlock that fails; -10 "The object is not of
 *   the expected type" for an hPluginManager that is not a plug-in manager. */
Y_API YResult YPluginManagerDisablePlugin(HYPluginManager hPluginManager, HYString hPluginName,
                                          YInt32* pIndex) Y_NOEXCEPT;
/** @{ */
/** \ingroup plugins
 * Disables a plug name given as a NUL-terminated text (ANSI code page or
 * UTF-16), as YPluginManagerDisablePlugin does.
 * @param[in] hPluginManager the manager, initialised; not NULL.
 * @param[in] szPluginName the plug name.
 * @param[out] pIndex receives the name's place, or -1; may be NULL.
 * @return 0, or the codes of YPluginManagerDisablePlugin; -10 "The object is
 *   not of the expected type" for an hPluginManager that is not a plug-in
 *   manager. */
Y_API YResult YPluginManagerDisablePluginA(HYPluginManager hPluginManager, const YAChar* szPluginName,
                                           YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YPluginManagerDisablePluginW(HYPluginManager hPluginManager, const YWChar* szPluginName,
                                           YInt32* pIndex) Y_NOEXCEPT;
/** @} */
/** \ingroup plugins
 * Takes a plug name off the manager's disabled names, as
 * YPluginManagerEnablePluginAt does at its place; a name not disabled
 * changes nothing.
 * @param[in] hPluginManager the manager, initialised; not NULL.
 * @param[in] hPluginName the plug name, checked as YPluginCheckName checks
 *   it without semicolons.
 * @param[out] pIndex receives the place the name had, or -1 when it was not
 *   disabled or on failure; may be NULL.
 * @return 0, or -11 for a NULL hPluginManager, -7 for an uninitialised
 *   manager ("YPluginManager is uninitialized"), the codes of
 *   YPluginCheckName (-10, -8), or the codes of
 *   YPluginManagerEnablePluginAt; -10 "The object is not of the expected type"
 *   for an hPluginManager that is not a plug-in manager. */
Y_API YResult YPluginManagerEnablePlugin(HYPluginManager hPluginManager, HYString hPluginName,
                                         YInt32* pIndex) Y_NOEXCEPT;
/** @{ */
/** \ingroup plugins
 * Takes a plug name given as a NUL-terminated text (ANSI code page or
 * UTF-16) off the disabled names, as YPluginManagerEnablePlugin does.
 * @param[in] hPluginManager the manager, initialised; not NULL.
 * @param[in] szPluginName the plug name.
 * @param[out] pIndex receives the place the name had, or -1; may be NULL.
 * @return 0, or the codes of YPluginManagerEnablePlugin; -10 "The object is not
 *   of the expected type" for an hPluginManager that is not a plug-in
 *   manager. */
Y_API YResult YPluginManagerEnablePluginA(HYPluginManager hPluginManager, const YAChar* szPluginName,
                                          YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YPluginManagerEnablePluginW(HYPluginManager hPluginManager, const YWChar* szPluginName,
                                          YInt32* pIndex) Y_NOEXCEPT;
/** @} */
/** \ingroup plugins
 * Removes the disabled plug name at a place of the sorted list, inside the
 * host's lock and between DisabledPluginsChanging and DisabledPluginsChanged
 * (raised also after a failed change), then re-decides the plug-ins.
 * @param[in] hPluginManager the manager, initialised; not NULL.
 * @param index the place, from 0 to the count less one.
 * @return 0, or -11 for a NULL hPluginManager, -7 for an uninitialised
 *   manager ("YPluginManager is uninitialized"), -12 for an index outside the
 *   list ("index is less than zero", "index is greater than or equal to YList
 *   count"), or the code of the re-decision, a handler or the host's lock and
 *   unlock that fails; -10 "The object is not of the expected type" for an
 *   hPluginManager that is not a plug-in manager. */
Y_API YResult YPluginManagerEnablePluginAt(HYPluginManager hPluginManager, YInt32 index) Y_NOEXCEPT;
/** \ingroup plugins
 * Empties the manager's disabled names, as YPluginManagerEnablePluginAt does
 * for one, then re-decides the plug-ins.
 * @param[in] hPluginManager the manager, initialised; not NULL.
 * @return 0, or -11 for a NULL hPluginManager, -7 for an uninitialised
 *   manager ("YPluginManager is uninitialized"), or the code of the
 *   re-decision, a handler or the host's lock and unlock that fails; -10 "The
 *   object is not of the expected type" for an hPluginManager that is not a
 *   plug-in manager. */
Y_API YResult YPluginManagerEnableAllPlugins(HYPluginManager hPluginManager) Y_NOEXCEPT;
/** \ingroup plugins
 * Gives the number of the manager's disabled plug names.
 * @param[in] hPluginManager the manager; not NULL.
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL hPluginManager or pValue; -10 "The object is not
 *   of the expected type" for an hPluginManager that is not a plug-in
 *   manager. */
Y_API YResult YPluginManagerGetDisabledPluginCount(HYPluginManager hPluginManager, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup plugins
 * Gives the disabled plug name at a place of the sorted list.
 * @param[in] hPluginManager the manager; not NULL.
 * @param index the place, from 0 to the count less one.
 * @param[out] phValue receives a new reference to the name, released with
 *   YStringUnref; NULL on failure. Not NULL.
 * @return 0, or -11 for a NULL hPluginManager or phValue, -12 for an index
 *   outside the list ("index is less than zero", "index is greater than or
 *   equal to YList count"); -10 "The object is not of the expected type" for an
 *   hPluginManager that is not a plug-in manager. */
Y_API YResult YPluginManagerGetDisabledPlugin(HYPluginManager hPluginManager, YInt32 index,
                                              HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup plugins
 * Copies the disabled plug name at a place (in the ANSI code page or as
 * UTF-16) into the caller's buffer, with its NUL, or gives its length.
 * @param[in] hPluginManager the manager; not NULL.
 * @param index the place, from 0 to the count less one.
 * @param[out] pValue the buffer, or NULL to ask for the length only.
 * @param valueSize the buffer's size in characters, the NUL included.
 * @return the length without the NUL, or -11 for a NULL hPluginManager, -12
 *   for an index outside the list, -10 for a buffer too small ("valueSize is
 *   insufficient"), -4 when memory runs out; -10 "The object is not of the
 *   expected type" for an hPluginManager that is not a plug-in manager. */
Y_API YResult YPluginManagerGetDisabledPluginA(HYPluginManager hPluginManager, YInt32 index, YAChar* pValue,
                                               YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YPluginManagerGetDisabledPluginW(HYPluginManager hPluginManager, YInt32 index, YWChar* pValue,
                                               YInt32 valueSize) Y_NOEXCEPT;
/** @} */
/** \ingroup plugins
 * Gives the folder the manager's relative plug-in paths are taken against
 * (at first the folder of the file that holds the library).
 * @param[in] hPluginManager the manager; not NULL.
 * @param[out] phValue receives a new reference to the folder, released with
 *   YStringUnref; not NULL.
 * @return 0, or -11 for a NULL hPluginManager or phValue; -10 "The object is
 *   not of the expected type" for an hPluginManager that is not a plug-in
 *   manager. */
Y_API YResult YPluginManagerGetPluginsDirectory(HYPluginManager hPluginManager, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup plugins
 * Copies the manager's plug-ins folder (in the ANSI code page or as UTF-16)
 * into the caller's buffer, with its NUL, or gives its length.
 * @param[in] hPluginManager the manager; not NULL.
 * @param[out] pValue the buffer, or NULL to ask for the length only.
 * @param valueSize the buffer's size in characters, the NUL included.
 * @return the length without the NUL, or -11 for a NULL hPluginManager, -10
 *   for a buffer too small ("valueSize is insufficient"), -4 when memory runs
 *   out; -10 "The object is not of the expected type" for an hPluginManager
 *   that is not a plug-in manager. */
Y_API YResult YPluginManagerGetPluginsDirectoryA(HYPluginManager hPluginManager, YAChar* pValue,
                                                 YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YPluginManagerGetPluginsDirectoryW(HYPluginManager hPluginManager, YWChar* pValue,
                                                 YInt32 valueSize) Y_NOEXCEPT;
/** @} */
/** \ingroup plugins
 * Sets the manager's plug-ins folder, inside the host's lock; plug-ins added
 * before keep their paths.
 * @param[in] hPluginManager the manager, initialised; not NULL.
 * @param[in] hValue the folder; not NULL, not empty.
 * @return 0, or -11 for a NULL hPluginManager, -7 for an uninitialised
 *   manager ("YPluginManager is uninitialized"), -10 for a NULL or empty
 *   hValue ("hValue is NULL or an empty string"), or the code of the host's
 *   lock and unlock that fails; -10 "The object is not of the expected type"
 *   for an hPluginManager that is not a plug-in manager. */
Y_API YResult YPluginManagerSetPluginsDirectory(HYPluginManager hPluginManager, HYString hValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup plugins
 * Sets the manager's plug-ins folder from a NUL-terminated text (ANSI code
 * page or UTF-16), as YPluginManagerSetPluginsDirectory does.
 * @param[in] hPluginManager the manager, initialised; not NULL.
 * @param[in] szValue the folder; not NULL, not empty.
 * @return 0, or the codes of YPluginManagerSetPluginsDirectory, -4 when
 *   memory runs out; -10 "The object is not of the expected type" for an
 *   hPluginManager that is not a plug-in manager. */
Y_API YResult YPluginManagerSetPluginsDirectoryA(HYPluginManager hPluginManager, const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YPluginManagerSetPluginsDirectoryW(HYPluginManager hPluginManager, const YWChar* szValue) Y_NOEXCEPT;
/** @} */
/** \ingroup plugins
 * Gives the interface type the manager hosts.
 * @param[in] hPluginManager the manager; not NULL.
 * @param[out] phValue receives a new reference to the type's text, released
 *   with YStringUnref; not NULL.
 * @return 0, or -11 for a NULL hPluginManager or phValue; -10 "The object is
 *   not of the expected type" for an hPluginManager that is not a plug-in
 *   manager. */
Y_API YResult YPluginManagerGetInterfaceType(HYPluginManager hPluginManager, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup plugins
 * Copies the interface type the manager hosts (in the ANSI code page or as
 * UTF-16) into the caller's buffer, with its NUL, or gives its length.
 * @param[in] hPluginManager the manager; not NULL.
 * @param[out] pValue the buffer, or NULL to ask for the length only.
 * @param valueSize the buffer's size in characters, the NUL included.
 * @return the length without the NUL, or -11 for a NULL hPluginManager, -10
 *   for a buffer too small ("valueSize is insufficient"), -4 when memory runs
 *   out; -10 "The object is not of the expected type" for an hPluginManager
 *   that is not a plug-in manager. */
Y_API YResult YPluginManagerGetInterfaceTypeA(HYPluginManager hPluginManager, YAChar* pValue,
                                              YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YPluginManagerGetInterfaceTypeW(HYPluginManager hPluginManager, YWChar* pValue,
                                              YInt32 valueSize) Y_NOEXCEPT;
/** @} */
/** \ingroup plugins
 * Copies the version ranges of the interface versions the manager hosts, in
 * their order, or gives their count.
 * @param[in] hPluginManager the manager; not NULL.
 * @param[out] arValues the array, or NULL to ask for the count only.
 * @param valuesLength the elements of arValues.
 * @return the count, or -11 for a NULL hPluginManager, -10 for an array too
 *   short ("valuesLength is insufficient"); -10 "The object is not of the
 *   expected type" for an hPluginManager that is not a plug-in manager. */
Y_API YResult YPluginManagerGetInterfaceVersions(HYPluginManager hPluginManager, YVersionRange* arValues,
                                                 YInt32 valuesLength) Y_NOEXCEPT;
/** \ingroup plugins
 * Gives whether the manager allows unplugging its plug-ins, as it was made.
 * @param[in] hPluginManager the manager; not NULL.
 * @param[out] pValue receives Y_TRUE or Y_FALSE; not NULL.
 * @return 0, or -11 for a NULL hPluginManager or pValue; -10 "The object is not
 *   of the expected type" for an hPluginManager that is not a plug-in
 *   manager. */
Y_API YResult YPluginManagerGetAllowUnplug(HYPluginManager hPluginManager, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup plugins
 * Uninitialises a manager: inside the host's lock asks every plug-in to
 * unplug (last to first), takes the manager out of the registry of managers
 * (dropping the registry's reference) and marks it uninitialised, so that
 * plugging and adding are refused afterwards; the core's shut-down does it
 * for every manager.
 * @param[in] hPluginManager the manager; not NULL.
 * @return 0, or -11 for a NULL hPluginManager, or the code of an unplug
 *   request or of the host's lock and unlock that fails (the manager then
 *   stays initialised); -10 "The object is not of the expected type" for an
 *   hPluginManager that is not a plug-in manager. */
Y_API YResult YPluginManagerUninitialize(HYPluginManager hPluginManager) Y_NOEXCEPT;

/** \ingroup plugins
 * Adds a callback to the manager's PluginsChanging event, raised before a plug-in is added to the manager's list; the
 * callback is called as YResult proc(HYPluginManager hPluginManager, void* pParam).  A NULL callback adds nothing.
 * @param[in] hPluginManager the manager; not NULL.
 * @param[in] hCallback the callback; the event keeps a reference of its own.
 * @return 0, or -11 for a NULL hPluginManager, -4 when memory runs out; -10
 *   "The object is not of the expected type" for an hPluginManager that is not
 *   a plug-in manager. */
Y_API YResult YPluginManagerAddPluginsChangingCallback(HYPluginManager hPluginManager, HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup plugins
 * Adds a procedure with its parameter to the manager's PluginsChanging event, as
 * YPluginManagerAddPluginsChangingCallback does with a callback made of them.
 * @param[in] hPluginManager the manager; not NULL.
 * @param pProc the procedure; NULL with a NULL pParam adds nothing.
 * @param pParam its parameter.
 * @return 0, or -11 for a NULL hPluginManager or ("pProc is NULL") for a NULL
 *   pProc with a pParam that is not, -4 when memory runs out; -10 "The object
 *   is not of the expected type" for an hPluginManager that is not a plug-in
 *   manager. */
Y_API YResult YPluginManagerAddPluginsChangingHandler(HYPluginManager hPluginManager, YPluginManagerEventProc pProc,
    void* pParam) Y_NOEXCEPT;
/** \ingroup plugins
 * Removes a callback from the manager's PluginsChanging event: of several equal
 * ones the one added last.  A NULL callback, or one never added, changes
 * nothing.
 * @param[in] hPluginManager the manager; not NULL.
 * @param[in] hCallback the callback to remove, compared as YCallbackEquals
 *   does.
 * @return 0, also when nothing matched, or -11 for a NULL hPluginManager; -10
 *   "The object is not of the expected type" for an hPluginManager that is not
 *   a plug-in manager. */
Y_API YResult YPluginManagerRemovePluginsChangingCallback(HYPluginManager hPluginManager, HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup plugins
 * Removes a procedure with its parameter from the manager's PluginsChanging event,
 * found by the pair, as YPluginManagerRemovePluginsChangingCallback does.
 * @param[in] hPluginManager the manager; not NULL.
 * @param pProc the procedure it was added with; NULL with a NULL pParam
 *   removes nothing.
 * @param pParam its parameter.
 * @return 0, also when nothing matched, or -11 for a NULL hPluginManager or
 *   ("pProc is NULL") for a NULL pProc with a pParam that is not; -4 when
 *   memory runs out; -10 "The object is not of the expected type" for an
 *   hPluginManager that is not a plug-in manager. */
Y_API YResult YPluginManagerRemovePluginsChangingHandler(HYPluginManager hPluginManager, YPluginManagerEventProc pProc,
    void* pParam) Y_NOEXCEPT;
/** \ingroup plugins
 * Adds a callback to the manager's PluginsChanged event, raised after a plug-in is added to the manager's list, also when its creation failed; the
 * callback is called as YResult proc(HYPluginManager hPluginManager, void* pParam).  A NULL callback adds nothing.
 * @param[in] hPluginManager the manager; not NULL.
 * @param[in] hCallback the callback; the event keeps a reference of its own.
 * @return 0, or -11 for a NULL hPluginManager, -4 when memory runs out; -10
 *   "The object is not of the expected type" for an hPluginManager that is not
 *   a plug-in manager. */
Y_API YResult YPluginManagerAddPluginsChangedCallback(HYPluginManager hPluginManager, HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup plugins
 * Adds a procedure with its parameter to the manager's PluginsChanged event, as
 * YPluginManagerAddPluginsChangedCallback does with a callback made of them.
 * @param[in] hPluginManager the manager; not NULL.
 * @param pProc the procedure; NULL with a NULL pParam adds nothing.
 * @param pParam its parameter.
 * @return 0, or -11 for a NULL hPluginManager or ("pProc is NULL") for a NULL
 *   pProc with a pParam that is not, -4 when memory runs out; -10 "The object
 *   is not of the expected type" for an hPluginManager that is not a plug-in
 *   manager. */
Y_API YResult YPluginManagerAddPluginsChangedHandler(HYPluginManager hPluginManager, YPluginManagerEventProc pProc,
    void* pParam) Y_NOEXCEPT;
/** \ingroup plugins
 * Removes a callback from the manager's PluginsChanged event: of several equal
 * ones the one added last.  A NULL callback, or one never added, changes
 * nothing.
 * @param[in] hPluginManager the manager; not NULL.
 * @param[in] hCallback the callback to remove, compared as YCallbackEquals
 *   does.
 * @return 0, also when nothing matched, or -11 for a NULL hPluginManager; -10
 *   "The object is not of the expected type" for an hPluginManager that is not
 *   a plug-in manager. */
Y_API YResult YPluginManagerRemovePluginsChangedCallback(HYPluginManager hPluginManager, HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup plugins
 * Removes a procedure with its parameter from the manager's PluginsChanged event,
 * found by the pair, as YPluginManagerRemovePluginsChangedCallback does.
 * @param[in] hPluginManager the manager; not NULL.
 * @param pProc the procedure it was added with; NULL with a NULL pParam
 *   removes nothing.
 * @param pParam its parameter.
 * @return 0, also when nothing matched, or -11 for a NULL hPluginManager or
 *   ("pProc is NULL") for a NULL pProc with a pParam that is not; -4 when
 *   memory runs out; -10 "The object is not of the expected type" for an
 *   hPluginManager that is not a plug-in manager. */
Y_API YResult YPluginManagerRemovePluginsChangedHandler(HYPluginManager hPluginManager, YPluginManagerEventProc pProc,
    void* pParam) Y_NOEXCEPT;
/** \ingroup plugins
 * Adds a callback to the manager's PluginAdded event, raised with each plug-in added, after the manager's lock is released; the
 * callback is called as YResult proc(HYPluginManager hPluginManager, HYPlugin hPlugin, void* pParam).  A NULL callback adds nothing.
 * @param[in] hPluginManager the manager; not NULL.
 * @param[in] hCallback the callback; the event keeps a reference of its own.
 * @return 0, or -11 for a NULL hPluginManager, -4 when memory runs out; -10
 *   "The object is not of the expected type" for an hPluginManager that is not
 *   a plug-in manager. */
Y_API YResult YPluginManagerAddPluginAddedCallback(HYPluginManager hPluginManager, HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup plugins
 * Adds a procedure with its parameter to the manager's PluginAdded event, as
 * YPluginManagerAddPluginAddedCallback does with a callback made of them.
 * @param[in] hPluginManager the manager; not NULL.
 * @param pProc the procedure; NULL with a NULL pParam adds nothing.
 * @param pParam its parameter.
 * @return 0, or -11 for a NULL hPluginManager or ("pProc is NULL") for a NULL
 *   pProc with a pParam that is not, -4 when memory runs out; -10 "The object
 *   is not of the expected type" for an hPluginManager that is not a plug-in
 *   manager. */
Y_API YResult YPluginManagerAddPluginAddedHandler(HYPluginManager hPluginManager, YPluginManagerPluginAddedProc pProc,
    void* pParam) Y_NOEXCEPT;
/** \ingroup plugins
 * Removes a callback from the manager's PluginAdded event: of several equal
 * ones the one added last.  A NULL callback, or one never added, changes
 * nothing.
 * @param[in] hPluginManager the manager; not NULL.
 * @param[in] hCallback the callback to remove, compared as YCallbackEquals
 *   does.
 * @return 0, also when nothing matched, or -11 for a NULL hPluginManager; -10
 *   "The object is not of the expected type" for an hPluginManager that is not
 *   a plug-in manager. */
Y_API YResult YPluginManagerRemovePluginAddedCallback(HYPluginManager hPluginManager, HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup plugins
 * Removes a procedure with its parameter from the manager's PluginAdded event,
 * found by the pair, as YPluginManagerRemovePluginAddedCallback does.
 * @param[in] hPluginManager the manager; not NULL.
 * @param pProc the procedure it was added with; NULL with a NULL pParam
 *   removes nothing.
 * @param pParam its parameter.
 * @return 0, also when nothing matched, or -11 for a NULL hPluginManager or
 *   ("pProc is NULL") for a NULL pProc with a pParam that is not; -4 when
 *   memory runs out; -10 "The object is not of the expected type" for an
 *   hPluginManager that is not a plug-in manager. */
Y_API YResult YPluginManagerRemovePluginAddedHandler(HYPluginManager hPluginManager, YPluginManagerPluginAddedProc pProc,
    void* pParam) Y_NOEXCEPT;
/** \ingroup plugins
 * Adds a callback to the manager's DisabledPluginsChanging event, raised before the manager's list of disabled plug names changes; the
 * callback is called as YResult proc(HYPluginManager hPluginManager, void* pParam).  A NULL callback adds nothing.
 * @param[in] hPluginManager the manager; not NULL.
 * @param[in] hCallback the callback; the event keeps a reference of its own.
 * @return 0, or -11 for a NULL hPluginManager, -4 when memory runs out; -10
 *   "The object is not of the expected type" for an hPluginManager that is not
 *   a plug-in manager. */
Y_API YResult YPluginManagerAddDisabledPluginsChangingCallback(HYPluginManager hPluginManager, HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup plugins
 * Adds a procedure with its parameter to the manager's DisabledPluginsChanging event, as
 * YPluginManagerAddDisabledPluginsChangingCallback does with a callback made of them.
 * @param[in] hPluginManager the manager; not NULL.
 * @param pProc the procedure; NULL with a NULL pParam adds nothing.
 * @param pParam its parameter.
 * @return 0, or -11 for a NULL hPluginManager or ("pProc is NULL") for a NULL
 *   pProc with a pParam that is not, -4 when memory runs out; -10 "The object
 *   is not of the expected type" for an hPluginManager that is not a plug-in
 *   manager. */
Y_API YResult YPluginManagerAddDisabledPluginsChangingHandler(HYPluginManager hPluginManager, YPluginManagerEventProc pProc,
    void* pParam) Y_NOEXCEPT;
/** \ingroup plugins
 * Removes a callback from the manager's DisabledPluginsChanging event: of several equal
 * ones the one added last.  A NULL callback, or one never added, changes
 * nothing.
 * @param[in] hPluginManager the manager; not NULL.
 * @param[in] hCallback the callback to remove, compared as YCallbackEquals
 *   does.
 * @return 0, also when nothing matched, or -11 for a NULL hPluginManager; -10
 *   "The object is not of the expected type" for an hPluginManager that is not
 *   a plug-in manager. */
Y_API YResult YPluginManagerRemoveDisabledPluginsChangingCallback(HYPluginManager hPluginManager, HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup plugins
 * Removes a procedure with its parameter from the manager's DisabledPluginsChanging event,
 * found by the pair, as YPluginManagerRemoveDisabledPluginsChangingCallback does.
 * @param[in] hPluginManager the manager; not NULL.
 * @param pProc the procedure it was added with; NULL with a NULL pParam
 *   removes nothing.
 * @param pParam its parameter.
 * @return 0, also when nothing matched, or -11 for a NULL hPluginManager or
 *   ("pProc is NULL") for a NULL pProc with a pParam that is not; -4 when
 *   memory runs out; -10 "The object is not of the expected type" for an
 *   hPluginManager that is not a plug-in manager. */
Y_API YResult YPluginManagerRemoveDisabledPluginsChangingHandler(HYPluginManager hPluginManager, YPluginManagerEventProc pProc,
    void* pParam) Y_NOEXCEPT;
/** \ingroup plugins
 * Adds a callback to the manager's DisabledPluginsChanged event, raised after the manager's list of disabled plug names changes; the
 * callback is called as YResult proc(HYPluginManager hPluginManager, void* pParam).  A NULL callback adds nothing.
 * @param[in] hPluginManager the manager; not NULL.
 * @param[in] hCallback the callback; the event keeps a reference of its own.
 * @return 0, or -11 for a NULL hPluginManager, -4 when memory runs out; -10
 *   "The object is not of the expected type" for an hPluginManager that is not
 *   a plug-in manager. */
Y_API YResult YPluginManagerAddDisabledPluginsChangedCallback(HYPluginManager hPluginManager, HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup plugins
 * Adds a procedure with its parameter to the manager's DisabledPluginsChanged event, as
 * YPluginManagerAddDisabledPluginsChangedCallback does with a callback made of them.
 * @param[in] hPluginManager the manager; not NULL.
 * @param pProc the procedure; NULL with a NULL pParam adds nothing.
 * @param pParam its parameter.
 * @return 0, or -11 for a NULL hPluginManager or ("pProc is NULL") for a NULL
 *   pProc with a pParam that is not, -4 when memory runs out; -10 "The object
 *   is not of the expected type" for an hPluginManager that is not a plug-in
 *   manager. */
Y_API YResult YPluginManagerAddDisabledPluginsChangedHandler(HYPluginManager hPluginManager, YPluginManagerEventProc pProc,
    void* pParam) Y_NOEXCEPT;
/** \ingroup plugins
 * Removes a callback from the manager's DisabledPluginsChanged event: of several equal
 * ones the one added last.  A NULL callback, or one never added, changes
 * nothing.
 * @param[in] hPluginManager the manager; not NULL.
 * @param[in] hCallback the callback to remove, compared as YCallbackEquals
 *   does.
 * @return 0, also when nothing matched, or -11 for a NULL hPluginManager; -10
 *   "The object is not of the expected type" for an hPluginManager that is not
 *   a plug-in manager. */
Y_API YResult YPluginManagerRemoveDisabledPluginsChangedCallback(HYPluginManager hPluginManager, HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup plugins
 * Removes a procedure with its parameter from the manager's DisabledPluginsChanged event,
 * found by the pair, as YPluginManagerRemoveDisabledPluginsChangedCallback does.
 * @param[in] hPluginManager the manager; not NULL.
 * @param pProc the procedure it was added with; NULL with a NULL pParam
 *   removes nothing.
 * @param pParam its parameter.
 * @return 0, also when nothing matched, or -11 for a NULL hPluginManager or
 *   ("pProc is NULL") for a NULL pProc with a pParam that is not; -4 when
 *   memory runs out; -10 "The object is not of the expected type" for an
 *   hPluginManager that is not a plug-in manager. */
Y_API YResult YPluginManagerRemoveDisabledPluginsChangedHandler(HYPluginManager hPluginManager, YPluginManagerEventProc pProc,
    void* pParam) Y_NOEXCEPT;

/** \ingroup plugins
 * Gives the initialised managers of the registry; none before
 * YPluginManagerInitStatic or after YPluginManagerUninitStatic.
 * @param[out] parhPluginManagers receives a new array (NULL for none) of new
 *   references; the caller releases each with YObjectUnref and frees the
 *   array with YMemoryFree. Not NULL.
 * @param[out] pCount receives the count; not NULL.
 * @return 0, or -11 for a NULL parhPluginManagers or pCount, -4 when memory
 *   runs out. */
Y_API YResult YPluginManagerGetAll(HYPluginManager** parhPluginManagers, YInt32* pCount) Y_NOEXCEPT;
/** \ingroup plugins
 * Uninitialises every manager of the registry, the last created first, as
 * YPluginManagerUninitialize does; the core's shut-down does it.  Without a
 * registry nothing is done.
 * @return 0, or the code of the first uninitialisation that fails, which
 *   ends the walk. */
Y_API YResult YPluginManagerUninitializeAll(void) Y_NOEXCEPT;

#endif
