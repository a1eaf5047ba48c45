/* A library whose import nothing provides: loading it binds its imports at
 * once, so the load itself fails. */
extern int ytest_dll_nowhere(int value);

__attribute__((visibility("default"))) int ytest_dll_unresolved(int value) { return ytest_dll_nowhere(value) + 1; }
