// Benchmarks of the buffered file stream: sequential reads and writes of
// 1 MiB in 4 KiB and in 1-byte calls, beside the C library's fread and
// fwrite with a buffer of the same size (4,096 bytes).
#include "core/core.h"
#include "core/io.h"
#include "core/text.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The loops that advance by chunk write exactly this many bytes only when chunk divides it: 4096
// takes 256 calls, 1 takes 1,048,576. A chunk of 3000 would take 350 calls and write 1,050,000
// bytes, while SetBytesProcessed still counted 1,048,576.
constexpr size_t kFileSize = 1 << 20;
// Reaches only the setvbuf calls of the stdio benchmarks; YFileStreamCreate is given no buffer
// size.
constexpr size_t kBufferSize = 4096;

// A temporary file of kFileSize bytes, made once and deleted at exit.
class BenchFile {
 public:
  BenchFile() {
    YPathGetTempFileName(&hPath_);
    const YWChar* sz = nullptr;
    YInt32 length = 0;
    YStringGetBufferW(hPath_, &length, &sz);
    // Keeps one byte of each wide unit, so narrow_ names the same file as hPath_ as long as the
    // path is plain ASCII.
    for (YInt32 i = 0; i < length; ++i) narrow_.push_back(static_cast<char>(sz[i]));
    // The file has its full size before any benchmark opens it. BM_FileStreamReadByte needs this,
    // as it prepares no content of its own and may be run alone through a filter.
    std::vector<char> data(kFileSize, 'x');
    FILE* f = std::fopen(narrow_.c_str(), "wb");
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
  }
  ~BenchFile() {
    std::remove(narrow_.c_str());
    YStringUnref(hPath_);
  }
  HYString h() const { return hPath_; }
  const char* narrow() const { return narrow_.c_str(); }

 private:
  HYString hPath_ = nullptr;
  std::string narrow_;
};

// Built on the first call and shared by all benchmarks here, so each one finds the content the one
// before it left.
BenchFile& File() {
  static BenchFile file;
  return file;
}

void BM_FileStreamWrite(benchmark::State& state) {
  const size_t chunk = static_cast<size_t>(state.range(0));
  std::vector<char> data(chunk, 'y');
  for (auto _ : state) {
    HYStream h = nullptr;
    YFileStreamCreate(File().h(), yfmCreate, &h);
    for (size_t done = 0; done < kFileSize; done += chunk) YStreamWrite(h, data.data(), chunk);
    // Releasing the stream stays inside the timed loop, so work done at release is counted, just
    // as fclose is in BM_StdioWrite.
    YObjectUnref(reinterpret_cast<HYObject>(h));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileSize));
}
BENCHMARK(BM_FileStreamWrite)->Arg(4096)->Arg(1);

void BM_FileStreamWriteByte(benchmark::State& state) {
  for (auto _ : state) {
    HYStream h = nullptr;
    YFileStreamCreate(File().h(), yfmCreate, &h);
    for (size_t done = 0; done < kFileSize; ++done) YStreamWriteByte(h, 'y');
    YObjectUnref(reinterpret_cast<HYObject>(h));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileSize));
}
BENCHMARK(BM_FileStreamWriteByte);

void BM_StdioWrite(benchmark::State& state) {
  const size_t chunk = static_cast<size_t>(state.range(0));
  std::vector<char> data(chunk, 'y');
  for (auto _ : state) {
    FILE* f = std::fopen(File().narrow(), "wb");
    // Must stand between fopen and the first write; with a null buffer the library provides the
    // storage itself.
    std::setvbuf(f, nullptr, _IOFBF, kBufferSize);
    for (size_t done = 0; done < kFileSize; done += chunk) std::fwrite(data.data(), 1, chunk, f);
    std::fclose(f);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileSize));
}
BENCHMARK(BM_StdioWrite)->Arg(4096)->Arg(1);

void BM_FileStreamRead(benchmark::State& state) {
  const size_t chunk = static_cast<size_t>(state.range(0));
  std::vector<char> data(chunk);
  HYStream hPrepare = nullptr;
  YFileStreamCreate(File().h(), yfmCreate, &hPrepare);
  std::vector<char> content(kFileSize, 'x');
  YStreamWrite(hPrepare, content.data(), content.size());
  // The writer is released before the timed loop opens the same file for reading.
  YObjectUnref(reinterpret_cast<HYObject>(hPrepare));
  for (auto _ : state) {
    HYStream h = nullptr;
    YFileStreamCreate(File().h(), yfmOpen, &h);
    size_t total = 0;
    // Set by each read. The loop ends on a status other than Y_OK or on a read of 0 bytes, so with
    // full reads of 4096 there are 256 calls with data and one empty call.
    YSizeType done = 0;
    while (YStreamRead(h, data.data(), chunk, &done) == Y_OK && done > 0) total += done;
    benchmark::DoNotOptimize(total);
    YObjectUnref(reinterpret_cast<HYObject>(h));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileSize));
}
BENCHMARK(BM_FileStreamRead)->Arg(4096)->Arg(1);

void BM_FileStreamReadByte(benchmark::State& state) {
  for (auto _ : state) {
    HYStream h = nullptr;
    YFileStreamCreate(File().h(), yfmOpen, &h);
    // Sums byte values, not a count: a file full of 'x' (120) gives 125,829,120.
    size_t total = 0;
    // Wider than a byte so that a negative value can end the loop; a zero byte in the file does
    // not end it.
    YInt32 value = 0;
    while (YStreamReadByte(h, &value) == Y_OK && value >= 0) total += static_cast<size_t>(value);
    benchmark::DoNotOptimize(total);
    YObjectUnref(reinterpret_cast<HYObject>(h));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileSize));
}
BENCHMARK(BM_FileStreamReadByte);

void BM_StdioRead(benchmark::State& state) {
  const size_t chunk = static_cast<size_t>(state.range(0));
  std::vector<char> data(chunk);
  FILE* prepare = std::fopen(File().narrow(), "wb");
  std::vector<char> content(kFileSize, 'x');
  std::fwrite(content.data(), 1, content.size(), prepare);
  // Closing flushes the content, so the loop below reads the whole file.
  std::fclose(prepare);
  for (auto _ : state) {
    FILE* f = std::fopen(File().narrow(), "rb");
    std::setvbuf(f, nullptr, _IOFBF, kBufferSize);
    size_t total = 0;
    size_t done = 0;
    while ((done = std::fread(data.data(), 1, chunk, f)) > 0) total += done;
    benchmark::DoNotOptimize(total);
    std::fclose(f);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileSize));
}
BENCHMARK(BM_StdioRead)->Arg(4096)->Arg(1);

}  // namespace
