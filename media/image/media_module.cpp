// The two media modules, YMedia and YMediaProc: their module functions,
// descriptions and information getters, and the three static types of
// YMediaProc.  Nothing at start-up names either module: the first type that
// asks for its module function registers it, dependences first.
#include "media/image/image_private.h"

#include <atomic>
#include <iterator>

namespace {

// One handle per module, NULL until the registry stores the module into it
// under its lock; read here without the lock.
HYModule gMediaModule = nullptr;
HYModule gMediaProcModule = nullptr;

// What a module's description holds beyond its dependences.
struct ModuleTexts {
  const YWChar* name;
  const YWChar* title;
  const YWChar* product;
  YInt32 versionMajor;
  YInt32 versionMinor;
};

// Every module of the library carries one maker.
constexpr const YWChar* kCompany = u"Ambrivex";
constexpr const YWChar* kCopyright = u"Copyright (C) Ambrivex";

constexpr ModuleTexts kMediaTexts = {u"YMedia", u"Ambrivex Media 4.1", u"Ambrivex Media", 4, 1};
constexpr ModuleTexts kMediaProcTexts = {u"YMediaProc", u"Ambrivex Media Processing 4.5",
                                         u"Ambrivex Media Processing", 4, 5};

constexpr YModuleOfProc kMediaDependences[] = {
    YCoreModuleOf,  // every type of the media module builds on the core's
};
constexpr YModuleOfProc kMediaProcDependences[] = {
    YCoreModuleOf,   // registered first
    YMediaModuleOf,  // then the media module
};
static_assert(std::size(kMediaDependences) == 1 && std::size(kMediaProcDependences) == 2, "dependences");

HYModule LoadVariable(HYModule* phVariable) {
  return std::atomic_ref<HYModule>(*phVariable).load(std::memory_order_acquire);
}

// The module function's body: registers the module on first use, then hands
// out a counted reference (a NULL phModule still registers, then fails with
// "phValue is NULL").
YResult ModuleOf(YModuleCreateProc pCreate, HYModule* phVariable, HYModule* phModule) {
  if (LoadVariable(phVariable) == nullptr) {
    YResult result = YModuleRegister(pCreate, phVariable);
    if (Y_FAILED(result)) {
      if (phModule != nullptr) *phModule = nullptr;
      return result;
    }
  }
  HYObject hObject = nullptr;
  YResult result = YObjectRefOut(ycore::ModuleAsObject(LoadVariable(phVariable)),
                                 phModule == nullptr ? nullptr : &hObject);
  if (phModule != nullptr) *phModule = Y_FAILED(result) ? nullptr : reinterpret_cast<HYModule>(hObject);
  return Y_FAILED(result) ? result : Y_OK;
}

// The create procedure's body: a new module filled by the describing
// procedure; released again when that fails.
YResult ModuleCreate(YResult (*pInit)(HYModule), HYModule* phModule) {
  HYModule hModule = nullptr;
  YResult result = YModuleCreate(&hModule);
  if (Y_SUCCEEDED(result)) result = pInit(hModule);
  if (Y_FAILED(result)) {
    *phModule = nullptr;
    if (hModule != nullptr) YObjectUnrefKeepError(ycore::ModuleAsObject(hModule));
    return result;
  }
  *phModule = hModule;
  return Y_OK;
}

// The description, in the order the setters are called; the first failure
// stops it.  No init, first-use, thread or uninit procedures.
YResult ModuleInit(HYModule hModule, const YModuleOfProc* arpDependences, YInt32 dependenceCount,
                   const ModuleTexts& texts) {
  YResult result = YModuleSetOptions(hModule, static_cast<YModuleOptions>(ymoUnicode | ymoLib));
  if (Y_SUCCEEDED(result)) result = YModuleSetDependences(hModule, arpDependences, dependenceCount);
  if (Y_SUCCEEDED(result)) result = YModuleSetNameW(hModule, texts.name);
  if (Y_SUCCEEDED(result)) result = YModuleSetTitleW(hModule, texts.title);
  if (Y_SUCCEEDED(result)) result = YModuleSetProductW(hModule, texts.product);
  if (Y_SUCCEEDED(result)) result = YModuleSetCompanyW(hModule, kCompany);
  if (Y_SUCCEEDED(result)) result = YModuleSetCopyrightW(hModule, kCopyright);
  if (Y_SUCCEEDED(result)) result = YModuleSetVersionMajor(hModule, texts.versionMajor);
  if (Y_SUCCEEDED(result)) result = YModuleSetVersionMinor(hModule, texts.versionMinor);
  if (Y_SUCCEEDED(result)) result = YModuleSetVersionBuild(hModule, 0);
  if (Y_SUCCEEDED(result)) result = YModuleSetVersionRevision(hModule, 0);
  return Y_FAILED(result) ? result : Y_OK;
}

// The three static types of the processing module: no instances, no
// members, no class slots of their own.
constexpr YObjectTypeRecord kGIPRecord = ycore::ObjectRecord(YMediaProcModuleOf, {
    .name = u"YGIP",
    .isStatic = Y_TRUE,
});
constexpr YObjectTypeRecord kRGBIPRecord = ycore::ObjectRecord(YMediaProcModuleOf, {
    .name = u"YRGBIP",
    .isStatic = Y_TRUE,
});
constexpr YObjectTypeRecord kSoundProcRecord = ycore::ObjectRecord(YMediaProcModuleOf, {
    .name = u"YSoundProc",
    .isStatic = Y_TRUE,
});

}  // namespace

// ---- YMedia ------------------------------------------------------------------------

extern "C" YResult YMediaModuleOf(HYModule* phModule) noexcept {
  return ModuleOf(YMediaModuleCreate, &gMediaModule, phModule);
}

extern "C" YResult YMediaModuleCreate(HYModule* phModule) noexcept {
  Y_CHECK_ARG_NULL(phModule);
  return ModuleCreate(YMediaModuleInit, phModule);
}

extern "C" YResult YMediaModuleInit(HYModule hModule) noexcept {
  return ModuleInit(hModule, kMediaDependences, static_cast<YInt32>(std::size(kMediaDependences)), kMediaTexts);
}

extern "C" YResult YMediaGetInfoA(YLibraryInfoA* pInfo) noexcept {
  return ycore::GetInfo(pInfo, YMediaModuleOf, YStringCopyToA, kMediaTexts.versionMajor, kMediaTexts.versionMinor,
                        0, 0);
}

extern "C" YResult YMediaGetInfoW(YLibraryInfoW* pInfo) noexcept {
  return ycore::GetInfo(pInfo, YMediaModuleOf, YStringCopyToW, kMediaTexts.versionMajor, kMediaTexts.versionMinor,
                        0, 0);
}

// ---- YMediaProc --------------------------------------------------------------------

extern "C" YResult YMediaProcModuleOf(HYModule* phModule) noexcept {
  return ModuleOf(YMediaProcModuleCreate, &gMediaProcModule, phModule);
}

extern "C" YResult YMediaProcModuleCreate(HYModule* phModule) noexcept {
  Y_CHECK_ARG_NULL(phModule);
  return ModuleCreate(YMediaProcModuleInit, phModule);
}

extern "C" YResult YMediaProcModuleInit(HYModule hModule) noexcept {
  return ModuleInit(hModule, kMediaProcDependences, static_cast<YInt32>(std::size(kMediaProcDependences)),
                    kMediaProcTexts);
}

extern "C" YResult YMediaProcGetInfoA(YLibraryInfoA* pInfo) noexcept {
  return ycore::GetInfo(pInfo, YMediaProcModuleOf, YStringCopyToA, kMediaProcTexts.versionMajor,
                        kMediaProcTexts.versionMinor, 0, 0);
}

extern "C" YResult YMediaProcGetInfoW(YLibraryInfoW* pInfo) noexcept {
  return ycore::GetInfo(pInfo, YMediaProcModuleOf, YStringCopyToW, kMediaProcTexts.versionMajor,
                        kMediaProcTexts.versionMinor, 0, 0);
}

Y_DEFINE_TYPE_FUNCTIONS(YGIP, kGIPRecord);
Y_DEFINE_TYPE_FUNCTIONS(YRGBIP, kRGBIPRecord);
Y_DEFINE_TYPE_FUNCTIONS(YSoundProc, kSoundProcRecord);
