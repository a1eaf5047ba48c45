// The compiler that built the benchmarks, in the context every run prints
// before its figures (and in its JSON output), so that each run says which
// compiler's code it timed or counted.
#include <benchmark/benchmark.h>

namespace {

#if defined(__clang__)
constexpr const char* kCompiler = "clang " __clang_version__;
#elif defined(__GNUC__)
constexpr const char* kCompiler = "gcc " __VERSION__;
#elif defined(_MSC_VER)
constexpr const char* kCompiler = "msvc";
#else
constexpr const char* kCompiler = "unknown";
#endif

[[maybe_unused]] const bool kCompilerAdded = [] {
  benchmark::AddCustomContext("compiler", kCompiler);
  return true;
}();

}  // namespace
