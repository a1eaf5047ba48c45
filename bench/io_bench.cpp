// Benchmarks of the streams: a growable memory stream written up to 64 MiB
// in blocks of several sizes (beside appends to a std::vector as reference),
// and binary writer values into a memory stream.
#include "core/io.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Times a memory stream filled from empty to 64 MiB, in blocks or a byte at a time, with a
// std::vector grown by the same blocks as the yardstick, and 32-bit values sent through a binary
// writer. The fill benchmarks make a new container in every iteration, so the cost of growing is
// part of the time, while the writer benchmark keeps one stream and rewinds it. The block sizes
// 64, 4096 and 65536 all divide this total, so each fill writes exactly 67108864 bytes, in
// 1048576, 16384 or 1024 calls.
constexpr YSizeType kTotal = 64u << 20;

void BM_MemoryStreamGrowTo64MiB(benchmark::State& state) {
  const YSizeType block = static_cast<YSizeType>(state.range(0));
  std::vector<YUInt8> data(block, 0xA5);
  for (auto _ : state) {
    HYStream h = nullptr;
    YMemoryStreamCreate(&h);
    for (YSizeType written = 0; written < kTotal; written += block) YStreamWrite(h, data.data(), block);
    YInt64 length = 0;
    YStreamGetLength(h, &length);
    benchmark::DoNotOptimize(length);
    YObjectUnref(reinterpret_cast<HYObject>(h));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kTotal));
}
BENCHMARK(BM_MemoryStreamGrowTo64MiB)->Arg(64)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond);

void BM_VectorGrowTo64MiB(benchmark::State& state) {
  const YSizeType block = static_cast<YSizeType>(state.range(0));
  std::vector<YUInt8> data(block, 0xA5);
  for (auto _ : state) {
    std::vector<YUInt8> v;
    for (YSizeType written = 0; written < kTotal; written += block) v.insert(v.end(), data.begin(), data.end());
    benchmark::DoNotOptimize(v.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kTotal));
}
BENCHMARK(BM_VectorGrowTo64MiB)->Arg(64)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond);

void BM_MemoryStreamWriteByteTo64MiB(benchmark::State& state) {
  for (auto _ : state) {
    HYStream h = nullptr;
    YMemoryStreamCreate(&h);
    for (YSizeType written = 0; written < kTotal; ++written) YStreamWriteByte(h, static_cast<YInt32>(written));
    YObjectUnref(reinterpret_cast<HYObject>(h));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kTotal));
}
BENCHMARK(BM_MemoryStreamWriteByteTo64MiB)->Unit(benchmark::kMillisecond);

void BM_BinaryWriterUInt32(benchmark::State& state) {
  HYStream h = nullptr;
  YMemoryStreamCreate(&h);
  HYBinaryWriter hWriter = nullptr;
  YBinaryWriterCreate(h, yboBigEndian, &hWriter);
  YUInt32 value = 0;
  for (auto _ : state) {
    // True for 0 and then once per 1048576 values, so the stream is rewound after each 4 MiB
    // (1048576 x 4 bytes) and does not grow with the iteration count. After the first round the
    // writes land on positions already written.
    if ((value & 0xFFFFF) == 0) YStreamSetPosition(h, 0);
    YBinaryWriterWriteUInt32(hWriter, value++);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4);
  YObjectUnref(reinterpret_cast<HYObject>(hWriter));
  YObjectUnref(reinterpret_cast<HYObject>(h));
}
BENCHMARK(BM_BinaryWriterUInt32);

}  // namespace
