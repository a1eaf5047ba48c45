// The two media modules, YMedia and YMediaProc: their module functions,
// descriptions and information getters, and the three static types of
// YMediaProc.  Nothing at start-up names either module: the first type that
// asks for its module function registers it, dependences first.
#include "media/image/image_private.h"

#include "core/kit/library_module.h"

#include <iterator>

namespace {

// One handle per module, NULL until the registry stores the module into it
// under its lock; read here without the lock.
HYModule gMediaModule = nullptr;
HYModule gMediaProcModule = nullptr;

constexpr YModuleOfProc kMediaDependences[] = {
    YCoreModuleOf,  // every type of the media module builds on the core's
};
constexpr YModuleOfProc kMediaProcDependences[] = {
    YCoreModuleOf,   // registered first
    YMediaModuleOf,  // then the media module
};
static_assert(std::size(kMediaDependences) == 1 && std::size(kMediaProcDependences) == 2, "dependences");

constexpr ycore::LibraryModuleDescription kMediaDescription = {
    .dependences = kMediaDependences,
    .dependenceCount = static_cast<YInt32>(std::size(kMediaDependences)),
    .name = u"YMedia",
    .title = u"Ambrivex Media 4.1",
    .product = u"Ambrivex Media",
    .versionMajor = 4,
    .versionMinor = 1,
};
constexpr ycore::LibraryModuleDescription kMediaProcDescription = {
    .dependences = kMediaProcDependences,
    .dependenceCount = static_cast<YInt32>(std::size(kMediaProcDependences)),
    .name = u"YMediaProc",
    .title = u"Ambrivex Media Processing 4.5",
    .product = u"Ambrivex Media Processing",
    .versionMajor = 4,
    .versionMinor = 5,
};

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
  return ycore::LibraryModuleOf(YMediaModuleCreate, &gMediaModule, phModule);
}

extern "C" YResult YMediaModuleCreate(HYModule* phModule) noexcept {
  return ycore::LibraryModuleCreate(YMediaModuleInit, phModule);
}

extern "C" YResult YMediaModuleInit(HYModule hModule) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YModule);
  return ycore::LibraryModuleDescribe(hModule, kMediaDescription);
}

extern "C" YResult YMediaGetInfoA(YLibraryInfoA* pInfo) noexcept {
  return ycore::GetInfo(pInfo, YMediaModuleOf, YStringCopyToA, kMediaDescription.versionMajor, kMediaDescription.versionMinor,
                        0, 0);
}

extern "C" YResult YMediaGetInfoW(YLibraryInfoW* pInfo) noexcept {
  return ycore::GetInfo(pInfo, YMediaModuleOf, YStringCopyToW, kMediaDescription.versionMajor, kMediaDescription.versionMinor,
                        0, 0);
}

// ---- YMediaProc --------------------------------------------------------------------

extern "C" YResult YMediaProcModuleOf(HYModule* phModule) noexcept {
  return ycore::LibraryModuleOf(YMediaProcModuleCreate, &gMediaProcModule, phModule);
}

extern "C" YResult YMediaProcModuleCreate(HYModule* phModule) noexcept {
  return ycore::LibraryModuleCreate(YMediaProcModuleInit, phModule);
}

extern "C" YResult YMediaProcModuleInit(HYModule hModule) noexcept {
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YModule);
  return ycore::LibraryModuleDescribe(hModule, kMediaProcDescription);
}

extern "C" YResult YMediaProcGetInfoA(YLibraryInfoA* pInfo) noexcept {
  return ycore::GetInfo(pInfo, YMediaProcModuleOf, YStringCopyToA, kMediaProcDescription.versionMajor,
                        kMediaProcDescription.versionMinor, 0, 0);
}

extern "C" YResult YMediaProcGetInfoW(YLibraryInfoW* pInfo) noexcept {
  return ycore::GetInfo(pInfo, YMediaProcModuleOf, YStringCopyToW, kMediaProcDescription.versionMajor,
                        kMediaProcDescription.versionMinor, 0, 0);
}

Y_DEFINE_TYPE_FUNCTIONS(YGIP, kGIPRecord);
Y_DEFINE_TYPE_FUNCTIONS(YRGBIP, kRGBIPRecord);
Y_DEFINE_TYPE_FUNCTIONS(YSoundProc, kSoundProcRecord);
