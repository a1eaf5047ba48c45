/* A library for the dynamic-library tests: two exported functions and
 * nothing of the core, loaded by its full path from beside the test program. */
#if defined(_WIN32)
#define YTEST_EXPORT __declspec(dllexport)
#else
#define YTEST_EXPORT __attribute__((visibility("default")))
#endif

YTEST_EXPORT int ytest_dll_add(int a, int b) { return a + b; }

YTEST_EXPORT const char* ytest_dll_name(void) { return "ytest_dll"; }
