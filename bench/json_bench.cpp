// Benchmarks of the JSON reader: a generated 10 MiB document read token by
// token from memory, beside reading the same text through the text reader
// alone (YTextReaderReadCharsW in 1,024-unit blocks), both over a string
// reader of its UTF-16 text and over a stream reader of its UTF-8 bytes in a
// memory stream; the counter bufferUnits is the reader's largest buffer.
#include "core/core.h"
#include "core/io.h"
#include "core/io/io_private.h"
#include "core/text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Objects of names, numbers, literals and short strings in one array.
const std::u16string& Document() {
  static const std::u16string text = [] {
    std::u16string s = u"[";
    for (int i = 0; s.size() < (size_t{10} << 20) / sizeof(char16_t); ++i) {
      std::string item = "{\"id\": " + std::to_string(i) + ", \"name\": \"item number " + std::to_string(i) +
                         "\", \"ok\": " + (i % 2 ? "true" : "false") + ", \"v\": [" + std::to_string(i * 0.25) +
                         ", null, -" + std::to_string(i % 977) + "]},\n";
      s.append(item.begin(), item.end());
    }
    s += u"0]";
    return s;
  }();
  return text;
}

std::string& Utf8() {
  static std::string bytes(Document().begin(), Document().end());  // the document is ASCII
  return bytes;
}

HYObject NewStringReader() {
  HYObject h = nullptr;
  YStringReaderCreateW(Document().data(), static_cast<YInt32>(Document().size()), &h);
  return h;
}

HYObject NewStreamReader() {
  HYStream hStream = nullptr;
  YMemoryStreamCreateFromMemory(Utf8().data(), Utf8().size(), yfaRead, Y_FALSE, &hStream);
  HYObject h = nullptr;
  YStreamReaderCreate(hStream, &h);
  YObjectUnref(reinterpret_cast<HYObject>(hStream));
  return h;
}

HYObject NewReader(benchmark::State& state) { return state.range(0) == 0 ? NewStringReader() : NewStreamReader(); }

void BM_JsonReaderTokens(benchmark::State& state) {
  YInt32 capacity = 0;
  for (auto _ : state) {
    HYObject hText = NewReader(state);
    HYObject hJson = nullptr;
    YJsonReaderCreate(hText, &hJson);
    YObjectUnref(hText);
    YBoolean read = Y_TRUE;
    YInt64 tokens = 0;
    while (read && Y_SUCCEEDED(YJsonReaderRead(hJson, &read))) tokens += read;
    benchmark::DoNotOptimize(tokens);
    ycore::JsonReaderGetBufferCapacity(hJson, &capacity);
    YObjectUnref(hJson);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size() * sizeof(char16_t)));
  state.counters["bufferUnits"] = capacity;
}
BENCHMARK(BM_JsonReaderTokens)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);  // 0 string, 1 UTF-8 stream

void BM_TextReaderBlocks(benchmark::State& state) {
  YWChar block[1024];
  for (auto _ : state) {
    HYObject hText = NewReader(state);
    YInt32 n = 0;
    YInt64 units = 0;
    do {
      YTextReaderReadCharsW(hText, block, 1024, &n);
      units += n;
    } while (n > 0);
    benchmark::DoNotOptimize(units);
    YObjectUnref(hText);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size() * sizeof(char16_t)));
}
BENCHMARK(BM_TextReaderBlocks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);  // 0 string, 1 UTF-8 stream

}  // namespace
