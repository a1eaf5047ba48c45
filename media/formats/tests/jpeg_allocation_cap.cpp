// The allocation cap of the IHead, lossless JPEG and JPEG formats' test
// program: under AddressSanitizer no single allocation may exceed 1 GiB, so
// a damaged header that asks for more fails the test instead of passing
// unnoticed.  ASAN_OPTIONS from the environment still override it.

// The runtime looks the function up by its name, which it declares in no
// header.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=1024"; }
