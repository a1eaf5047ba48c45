// The host's options for AddressSanitizer, in the sanitizer build only.  The
// host's first calls into the loaded library touch the library's
// thread-local values while the process has made few allocations, so the
// block the loader allocates for them may be the first in a fresh region
// of the sanitizer's heap: 16 bytes into a page.  AddressSanitizer takes a
// block at that offset for one with an old glibc header in front of it,
// reads a start and a size from the bytes before it, and LeakSanitizer's
// scan at exit then reads that made-up range and crashes.  Leaving the
// loader's thread-local blocks out of the scan loses nothing: the
// library's thread-local values hold no pointers.  ASAN_OPTIONS from the
// environment still override it.

// The runtime looks the function up by its name, which it declares in no
// header.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
