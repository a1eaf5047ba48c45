// Benchmarks of the text writers: a stream writer encoding UTF-16 text as
// UTF-8 into a stream that discards the bytes (so the figure is the writer's
// buffering and the encoder), in blocks and one unit at a time, for ASCII
// text and for text with two- to four-byte characters.
#include "core/io.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// 64 Ki units of text: ASCII words, or words with e acute, the euro sign and
// U+1F600 among them.
std::u16string MakeText(bool mixed) {
  const std::u16string word = mixed ? u"caf\u00e9 \u20ac5 \U0001F600 " : u"plain text ";
  std::u16string text;
  while (text.size() < 65536) text += word;
  text.resize(65536);
  if (text.back() >= 0xD800 && text.back() < 0xDC00) text.back() = u' ';
  return text;
}

HYObject CreateWriter(benchmark::State& state) {
  HYStream hStream = nullptr;
  HYObject hWriter = nullptr;
  if (Y_FAILED(YStreamGetNull(&hStream)) || Y_FAILED(YStreamWriterCreate(hStream, &hWriter))) {
    state.SkipWithError("no writer");
  }
  if (hStream != nullptr) YObjectUnref(reinterpret_cast<HYObject>(hStream));
  return hWriter;
}

// Blocks of state.range(1) units through YTextWriterWriteCharsW.
void BM_StreamWriterUtf16ToUtf8(benchmark::State& state) {
  const std::u16string text = MakeText(state.range(0) != 0);
  const YInt32 block = static_cast<YInt32>(state.range(1));
  HYObject hWriter = CreateWriter(state);
  if (hWriter == nullptr) return;
  for (auto _ : state) {
    for (size_t i = 0; i < text.size(); i += static_cast<size_t>(block)) {
      if (Y_FAILED(YTextWriterWriteCharsW(hWriter, text.data() + i, block))) state.SkipWithError("write failed");
    }
    if (Y_FAILED(YTextWriterFlush(hWriter))) state.SkipWithError("flush failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size() * 2));
  YObjectUnref(hWriter);
}
BENCHMARK(BM_StreamWriterUtf16ToUtf8)->ArgNames({"mixed", "block"})->Args({0, 4096})->Args({1, 4096})->Args({1, 64});

// One unit per call: the public operation, the slot and the text buffer.
void BM_StreamWriterCharW(benchmark::State& state) {
  const std::u16string text = MakeText(true);
  HYObject hWriter = CreateWriter(state);
  if (hWriter == nullptr) return;
  for (auto _ : state) {
    for (YWChar unit : text) {
      if (Y_FAILED(YTextWriterWriteCharW(hWriter, unit))) state.SkipWithError("write failed");
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size() * 2));
  YObjectUnref(hWriter);
}
BENCHMARK(BM_StreamWriterCharW);

}  // namespace
