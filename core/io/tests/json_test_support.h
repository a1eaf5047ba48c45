// Helpers of the JSON reader tests: a text reader of the tests' own that
// hands out the units of a source in chunks of a chosen size (or generates
// them), and the token stream of a reader read to its end or its first
// failure, with the failure's code and message.
#pragma once

#include "core/io.h"
#include "core/io/io_private.h"
#include "core/runtime/tests/test_support.h"
#include "core/text/tests/string_test_support.h"
#include "core/types/tests/test_types.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace ytest {

// Where a chunked reader's units come from.
class UnitSource {
 public:
  virtual ~UnitSource() = default;
  // Writes up to count units; 0 at the end.
  virtual YInt32 Fill(YWChar* pUnits, YInt32 count) = 0;
};

// The units of a text, at most chunk units per call.
class TextSource : public UnitSource {
 public:
  TextSource(std::u16string text, YInt32 chunk) : text_(std::move(text)), chunk_(chunk) {}
  YInt32 Fill(YWChar* pUnits, YInt32 count) override {
    size_t n = std::min<size_t>({static_cast<size_t>(count), static_cast<size_t>(chunk_), text_.size() - next_});
    if (n > 0) std::memcpy(pUnits, text_.data() + next_, n * sizeof(YWChar));
    next_ += n;
    return static_cast<YInt32>(n);
  }

 private:
  std::u16string text_;
  YInt32 chunk_;
  size_t next_ = 0;
};

struct ChunkReaderInstance {
  YTextReader_ base;
  UnitSource* source;  // not owned
};

inline YResult ChunkReaderReadCharsW(HYObject hReader, YWChar* pBuffer, YInt32 count, YInt32* pCharsRead) noexcept {
  auto* p = reinterpret_cast<ChunkReaderInstance*>(hReader);
  *pCharsRead = p->source->Fill(pBuffer, count);
  return Y_OK;
}

inline constexpr YTextReaderTypeRecord kChunkReaderRecord = {
    .object = ycore::ObjectPart<YTextReaderTypeRecord>(YCoreModuleOf, {
        .name = u"TestChunkReader",
        .baseTypeOf = YTextReaderTypeOf,
        .baseInstanceSize = sizeof(YTextReader_),
        .instanceSize = sizeof(ChunkReaderInstance),
    }),
    .ReadCharsW = ChunkReaderReadCharsW,
};

// A JSON reader over a chunked reader of a source; released with the holder.
class ChunkedJson {
 public:
  explicit ChunkedJson(UnitSource* pSource) {
    HYObject hText = nullptr;
    Y_EXPECT_OK(YObjectCreate(TestType<&kChunkReaderRecord>::TypeOf, &hText));
    reinterpret_cast<ChunkReaderInstance*>(hText)->source = pSource;
    Y_EXPECT_OK(YJsonReaderCreate(hText, &h));
    YObjectUnref(hText);
  }
  ~ChunkedJson() {
    if (h != nullptr) YObjectUnref(h);
  }
  ChunkedJson(const ChunkedJson&) = delete;
  ChunkedJson& operator=(const ChunkedJson&) = delete;
  HYObject h = nullptr;
};

struct JsonToken {
  Y_JSON_TOKEN kind;
  bool hasText;
  std::u16string text;
  bool operator==(const JsonToken& other) const {
    return kind == other.kind && hasText == other.hasText && text == other.text;
  }
};

inline std::ostream& operator<<(std::ostream& os, const JsonToken& t) {
  return os << static_cast<int>(t.kind) << (t.hasText ? " '" + Narrow(t.text) + "'" : std::string(" NULL"));
}

// The tokens up to the end (code 0) or the first failure (its code and
// message); limit bounds the reads (code 1 when it was reached).
struct JsonRun {
  std::vector<JsonToken> tokens;
  YResult code = 0;
  std::u16string message;
};

inline JsonRun ReadJson(HYObject hReader, size_t limit = 1u << 20) {
  JsonRun run;
  for (size_t i = 0; i <= limit; ++i) {
    if (i == limit) {
      run.code = 1;
      return run;
    }
    YBoolean read = Y_FALSE;
    YResult result = YJsonReaderRead(hReader, &read);
    if (Y_FAILED(result)) {
      ycore::LastErrorView last = ycore::ErrorPeekLast();
      run.code = result;
      run.message = Text(last.message);
      ycore::ErrorClearLast();
      return run;
    }
    if (!read) return run;
    JsonToken token{};
    Y_EXPECT_OK(YJsonReaderGetTokenType(hReader, &token.kind));
    HYString hValue = nullptr;
    Y_EXPECT_OK(YJsonReaderGetValue(hReader, &hValue));
    token.hasText = hValue != nullptr;
    if (hValue != nullptr) {
      const YWChar* pUnits = nullptr;
      YInt32 length = 0;
      Y_EXPECT_OK(YStringGetBufferW(hValue, nullptr, &pUnits));
      Y_EXPECT_OK(YStringGetLengthW(hValue, &length));
      token.text.assign(pUnits, static_cast<size_t>(length));
      YStringUnref(hValue);
    }
    run.tokens.push_back(std::move(token));
  }
  return run;
}

// A text read whole through a JSON reader over a string (NULs included).
inline JsonRun ReadJsonText(const std::u16string& text, size_t limit = 1u << 20) {
  HYString hText = nullptr;
  Y_EXPECT_OK(YStringCreateW(text.data(), static_cast<YInt32>(text.size()), &hText));
  HYObject hReader = nullptr;
  Y_EXPECT_OK(YJsonReaderCreateFromString(hText, &hReader));
  YStringUnref(hText);
  JsonRun run = ReadJson(hReader, limit);
  YObjectUnref(hReader);
  return run;
}

// The same text handed out chunk units at a time.
inline JsonRun ReadJsonChunked(const std::u16string& text, YInt32 chunk, size_t limit = 1u << 20) {
  TextSource source(text, chunk);
  ChunkedJson json(&source);
  return ReadJson(json.h, limit);
}

}  // namespace ytest
