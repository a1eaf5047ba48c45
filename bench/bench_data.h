// The shared data folder the benchmarks read (Y_BENCH_DATA_DIR, the tests'
// data folder), looked for once before the first benchmark runs: when it is
// not there, that is said on stderr, since the benchmarks that read it then
// skip with an error or run on stand-in inputs.
#pragma once

#include <cstdio>
#include <filesystem>
#include <system_error>

#ifndef Y_BENCH_DATA_DIR
#define Y_BENCH_DATA_DIR ""
#endif

namespace ybench {

inline const bool kDataFolderFound = [] {
  std::error_code error;
  const bool found = std::filesystem::is_directory(Y_BENCH_DATA_DIR, error);
  if (!found) {
    std::fprintf(stderr,
                 "no shared data folder at \"%s\": the benchmarks that read it skip or run on stand-in inputs\n",
                 Y_BENCH_DATA_DIR);
  }
  return found;
}();

}  // namespace ybench
