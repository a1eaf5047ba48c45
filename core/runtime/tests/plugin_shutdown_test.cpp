// The core's shut-down with plug-ins, each scenario in a child process: the
// last stop unplugs plugged plug-ins before the modules' uninit procedures
// run, a stop at process end calls no plug-in, and a manager without unplug
// support unplugs its plug-in when the shut-down disposes it.
#include "core/plugin.h"
#include "core/runtime/tests/child_scenario.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gCalls;
int gHostTable = 0;
int gPluginTable = 0;

constexpr YVersionRange kRange = (0x0100u << 16) | 0x0102u;  // 1.0 to 1.2

YResult Plug(HYString, YVersion, void*, HYPlugin) noexcept {
  gCalls.push_back("Plug");
  return Y_OK;
}
YResult Unplug() noexcept {
  gCalls.push_back("Unplug");
  return Y_OK;
}
YResult Uninit(YBoolean processEnding) noexcept {
  gCalls.push_back(processEnding ? "uninit true" : "uninit false");
  return Y_OK;
}

YResult Describe(HYModule* phModule) noexcept {
  const YPluginInterfaceVersion versions[] = {{kRange, &gPluginTable}};
  YResult result = YPluginModuleCreate(phModule);
  HYModule hModule = Y_SUCCEEDED(result) ? *phModule : nullptr;
  if (Y_SUCCEEDED(result)) result = YModuleSetOptions(hModule, static_cast<YModuleOptions>(ymoUnicode | ymoExe));
  if (Y_SUCCEEDED(result)) result = YModuleSetNameW(hModule, u"ShutdownPlugin");
  if (Y_SUCCEEDED(result)) result = YModuleSetUninitProc(hModule, Uninit);
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetPluginNameW(hModule, u"P");
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetInterfaceTypeW(hModule, u"Scan");
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetInterfaceVersions(hModule, versions, 1);
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetPlugProc(hModule, Plug);
  if (Y_SUCCEEDED(result)) result = YPluginModuleSetUnplugProc(hModule, Unplug);
  return result;
}

YResult Accept(HYPlugin, void*) noexcept { return Y_OK; }
YResult NoLock(void*) noexcept { return Y_OK; }

HYModule gModule = nullptr;

// Starts the core, registers the plug-in module, plugs it into a new
// manager and lets go of every handle but the registry's.
void PlugOne(bool allowUnplug) {
  CHECK_IN_CHILD(YCoreStart() == Y_OK);
  CHECK_IN_CHILD(YModuleRegister(Describe, &gModule) == Y_OK);
  const YPluginInterfaceVersion hostVersions[] = {{kRange, &gHostTable}};
  HYPluginManager hManager = nullptr;
  CHECK_IN_CHILD(YPluginManagerCreateProcW(u"Scan", hostVersions, 1, nullptr, allowUnplug ? Y_TRUE : Y_FALSE, Accept,
                                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, NoLock, nullptr, NoLock, nullptr, &hManager) == Y_OK);
  HYPlugin hPlugin = nullptr;
  CHECK_IN_CHILD(YPluginManagerAddPluginModule(hManager, gModule, nullptr, &hPlugin) == Y_OK);
  CHECK_IN_CHILD(YPluginManagerPlugAll(hManager) == Y_OK);
  YPluginState state = ypsNone;
  CHECK_IN_CHILD(YPluginGetState(hPlugin, &state) == Y_OK && state == ypsPlugged);
  YObjectUnref(reinterpret_cast<HYObject>(hPlugin));
  YObjectUnref(reinterpret_cast<HYObject>(hManager));
  gCalls.clear();
}

bool Calls(const std::vector<std::string>& expected) {
  if (gCalls == expected) return true;
  for (const std::string& call : gCalls) std::fprintf(stderr, "call: %s\n", call.c_str());
  return false;
}

bool NoManagers() {
  HYPluginManager* arManagers = nullptr;
  YInt32 count = -1;
  return YPluginManagerGetAll(&arManagers, &count) == Y_OK && count == 0 && arManagers == nullptr;
}

void TheLastStopUnplugsBeforeTheModulesEnd() {
  PlugOne(true);
  CHECK_IN_CHILD(YCoreStop(Y_FALSE) == Y_OK);
  CHECK_IN_CHILD(Calls({"Unplug", "uninit false"}));
  CHECK_IN_CHILD(NoManagers());
}

TEST(PluginShutdown, TheLastStopUnplugsBeforeTheModulesEnd) {
  EXPECT_SCENARIO(TheLastStopUnplugsBeforeTheModulesEnd);
}

void AStopAtProcessEndCallsNoPlugin() {
  PlugOne(true);
  CHECK_IN_CHILD(YCoreStop(Y_TRUE) == Y_OK);
  CHECK_IN_CHILD(Calls({"uninit true"}));
}

TEST(PluginShutdown, AStopAtProcessEndCallsNoPlugin) { EXPECT_SCENARIO(AStopAtProcessEndCallsNoPlugin); }

void AManagerWithoutUnplugSupportUnplugsAtDisposal() {
  PlugOne(false);
  CHECK_IN_CHILD(YCoreStop(Y_FALSE) == Y_OK);
  // Uninitialising cannot unplug; dropping the registry's reference disposes
  // the manager and its plug-in, whose disposal unplugs the module.
  CHECK_IN_CHILD(Calls({"Unplug", "uninit false"}));
  CHECK_IN_CHILD(NoManagers());
}

TEST(PluginShutdown, AManagerWithoutUnplugSupportUnplugsAtDisposal) {
  EXPECT_SCENARIO(AManagerWithoutUnplugSupportUnplugsAtDisposal);
}

}  // namespace
