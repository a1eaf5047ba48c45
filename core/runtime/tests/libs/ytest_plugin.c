/* A library that describes a plug-in module of its own through the core's
 * public functions, which it takes from the test program that loads it (the
 * program exports them).  The module lives in this library (options without
 * Lib or Exe), so registration refuses it. */
#include "core/plugin.h"

#if defined(_WIN32)
#define YTEST_EXPORT __declspec(dllexport)
#else
#define YTEST_EXPORT __attribute__((visibility("default")))
#endif

static HYModule gModule = NULL;
static int gTable = 0;

static YResult Plug(HYString hPath, YVersion interfaceVersion, void* pHostInterface, HYPlugin hPlugin) {
  (void)hPath;
  (void)interfaceVersion;
  (void)pHostInterface;
  (void)hPlugin;
  return Y_OK;
}

static YResult Unplug(void) { return Y_OK; }

static YResult Create(HYModule* phModule) {
  YPluginInterfaceVersion version;
  YResult result = YPluginModuleCreate(phModule);
  version.VersionRange = (YVersionRange)((0x0100u << 16) | 0x0102u);
  version.pInterface = &gTable;
  if (Y_SUCCEEDED(result)) result = YModuleSetOptions(*phModule, ymoUnicode);
  if (Y_SUCCEEDED(result)) result = YModuleSetNameA(*phModule, "ytest_plugin");
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetPluginNameA(*phModule, "LibraryPlugin");
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetInterfaceTypeA(*phModule, "Scan");
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetInterfaceVersions(*phModule, &version, 1);
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetPlugProc(*phModule, Plug);
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetUnplugProc(*phModule, Unplug);
  return result;
}

/* The module-of procedure: registers the module on first use. */
YTEST_EXPORT YResult ytest_plugin_ModuleOf(HYModule* phModule) {
  HYObject hObject = NULL;
  YResult result = Y_OK;
  if (gModule == NULL) result = YModuleRegister(Create, &gModule);
  if (Y_FAILED(result)) return result;
  result = YObjectRefOut((HYObject)gModule, &hObject);
  *phModule = (HYModule)hObject;
  return result;
}
