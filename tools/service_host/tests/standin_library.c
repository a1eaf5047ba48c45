/* A stand-in for the library, built by the host's tests: it reports the
 * version Y_STANDIN_MAJOR.Y_STANDIN_MINOR.0 through the functions the host
 * asks first, or, with Y_STANDIN_NO_VERSION, exports none of them.  Nothing
 * else of the library is there: a host that takes it fails at the next
 * export it looks for. */
#define Y_STANDIN_EXPORT __attribute__((visibility("default")))

#if !defined(Y_STANDIN_NO_VERSION)
/* The library's own parameter types (core/core.h's handles and YInt32),
 * so that a call through the host's pointers has the function's type. */
#include <stdint.h>
typedef struct YObject_* HYObject;
typedef struct YModule_* HYModule;

static int gCoreModule;

Y_STANDIN_EXPORT int32_t YCoreModuleOf(HYModule* phModule) {
  *phModule = (HYModule)&gCoreModule;
  return 0;
}
Y_STANDIN_EXPORT int32_t YModuleGetVersionMajor(HYModule hModule, int32_t* pValue) {
  (void)hModule;
  *pValue = Y_STANDIN_MAJOR;
  return 0;
}
Y_STANDIN_EXPORT int32_t YModuleGetVersionMinor(HYModule hModule, int32_t* pValue) {
  (void)hModule;
  *pValue = Y_STANDIN_MINOR;
  return 0;
}
Y_STANDIN_EXPORT int32_t YModuleGetVersionBuild(HYModule hModule, int32_t* pValue) {
  (void)hModule;
  *pValue = 0;
  return 0;
}
Y_STANDIN_EXPORT int32_t YObjectUnref(HYObject hObject) {
  (void)hObject;
  return 0;
}
#endif

/* Something to export in every form. */
Y_STANDIN_EXPORT int YStandInLibrary(void) { return 1; }
