// A stream type for the I/O tests: bytes in a vector, capabilities chosen at
// creation, an optional limit of bytes per read (to play a pipe that delivers
// little at a time), and a log of every read and write it was asked for, so
// that tests can count block sizes and calls.
#pragma once

#include "core/io.h"
#include "core/io/io_private.h"
#include "core/types/types_private.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace ytest {

struct TestStreamState {
  std::vector<YUInt8> data;
  YInt64 position = 0;
  YSizeType maxPerRead = 0;            // 0: no limit
  std::vector<YSizeType> readRequests;  // bufferSize of each Read
  std::vector<YSizeType> readResults;   // bytes each Read delivered
  std::vector<YSizeType> writes;        // bufferSize of each Write
  int readByteCalls = 0;
  int seekCalls = 0;
  YResult failRead = Y_OK;              // a negative code: every Read fails with it
};

struct TestStream_ {
  YStream_ base;
  TestStreamState* state;
};

inline TestStreamState* StateOf(HYStream h) { return reinterpret_cast<TestStream_*>(h)->state; }

inline YResult TestFlush(HYStream) noexcept { return Y_OK; }
inline YResult TestGetLength(HYStream h, YInt64* p) noexcept {
  *p = static_cast<YInt64>(StateOf(h)->data.size());
  return Y_OK;
}
inline YResult TestSetLength(HYStream h, YInt64 v) noexcept {
  StateOf(h)->data.resize(static_cast<size_t>(v));
  return Y_OK;
}
inline YResult TestGetPosition(HYStream h, YInt64* p) noexcept {
  if (!h->canSeek) return YErrorSetLastW(Y_E_NOT_SUPPORTED, u"The stream does not support seeking", nullptr, 0, nullptr, 0);
  *p = StateOf(h)->position;
  return Y_OK;
}
inline YResult TestSetPosition(HYStream h, YInt64 v) noexcept {
  if (!h->canSeek) return YErrorSetLastW(Y_E_NOT_SUPPORTED, u"The stream does not support seeking", nullptr, 0, nullptr, 0);
  StateOf(h)->position = v;
  return Y_OK;
}
inline YResult TestSeek(HYStream h, YInt64 offset, YSeekOrigin origin) noexcept {
  TestStreamState* s = StateOf(h);
  ++s->seekCalls;
  if (!h->canSeek) return YErrorSetLastW(Y_E_NOT_SUPPORTED, u"The stream does not support seeking", nullptr, 0, nullptr, 0);
  YInt64 base = origin == ysoBegin ? 0 : origin == ysoCurrent ? s->position : static_cast<YInt64>(s->data.size());
  s->position = base + offset;
  return Y_OK;
}
inline YResult TestReadByte(HYStream h, YInt32* p) noexcept {
  TestStreamState* s = StateOf(h);
  ++s->readByteCalls;
  if (s->position >= static_cast<YInt64>(s->data.size())) {
    *p = -1;
    return Y_OK;
  }
  *p = s->data[static_cast<size_t>(s->position++)];
  return Y_OK;
}
inline YResult TestRead(HYStream h, void* pBuffer, YSizeType size, YSizeType* pRead) noexcept {
  TestStreamState* s = StateOf(h);
  s->readRequests.push_back(size);
  if (s->failRead < 0) return YErrorSetLastW(s->failRead, u"read failed", nullptr, 0, nullptr, 0);
  YInt64 left = static_cast<YInt64>(s->data.size()) - s->position;
  YSizeType n = left <= 0 ? 0 : (static_cast<YUInt64>(left) < size ? static_cast<YSizeType>(left) : size);
  if (s->maxPerRead != 0 && n > s->maxPerRead) n = s->maxPerRead;
  if (n > 0) std::memcpy(pBuffer, s->data.data() + s->position, n);
  s->position += static_cast<YInt64>(n);
  s->readResults.push_back(n);
  *pRead = n;
  return Y_OK;
}
inline YResult TestWriteByte(HYStream h, YUInt8 v) noexcept {
  TestStreamState* s = StateOf(h);
  if (s->position == static_cast<YInt64>(s->data.size())) s->data.push_back(v);
  else s->data[static_cast<size_t>(s->position)] = v;
  ++s->position;
  return Y_OK;
}
inline YResult TestWrite(HYStream h, const void* pBuffer, YSizeType size) noexcept {
  TestStreamState* s = StateOf(h);
  s->writes.push_back(size);
  const YUInt8* p = static_cast<const YUInt8*>(pBuffer);
  for (YSizeType i = 0; i < size; ++i) TestWriteByte(h, p[i]);
  return Y_OK;
}
inline YResult TestDispose(HYObject hObject) noexcept {
  TestStream_* p = reinterpret_cast<TestStream_*>(hObject);
  delete p->state;
  p->state = nullptr;
  return Y_OK;
}

// Sealed and internal: not listed among the module's public types.
inline constexpr YStreamTypeRecord kTestStreamRecord = {
    .object = ycore::ObjectPart<YStreamTypeRecord>(YCoreModuleOf, {
        .name = u"TestStream",
        .baseTypeOf = YStreamTypeOf,
        .baseInstanceSize = sizeof(YStream_),
        .instanceSize = sizeof(TestStream_),
        .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT,
        .isSealed = Y_TRUE,
        .dispose = TestDispose,
    }),
    .Flush = TestFlush,
    .GetLength = TestGetLength,
    .SetLength = TestSetLength,
    .GetPosition = TestGetPosition,
    .SetPosition = TestSetPosition,
    .Seek = TestSeek,
    .ReadByte = TestReadByte,
    .Read = TestRead,
    .WriteByte = TestWriteByte,
    .Write = TestWrite,
};

inline YResult TestStreamTypeOf(HYType* phType) noexcept {
  return ycore::TypeFunctions<&kTestStreamRecord>::TypeOf(phType);
}

// A test stream holding data; the state stays reachable through State().
class TestStream {
 public:
  explicit TestStream(std::vector<YUInt8> data = {}, bool canRead = true, bool canWrite = true, bool canSeek = true) {
    HYObject hObject = nullptr;
    Y_EXPECT_OK(YObjectCreate(TestStreamTypeOf, &hObject));
    h_ = ycore::ObjectAsStream(hObject);
    auto* p = reinterpret_cast<TestStream_*>(hObject);
    p->state = new TestStreamState();
    p->state->data = std::move(data);
    YStreamSetCapabilities(h_, canRead, canWrite, canSeek);
  }
  ~TestStream() {
    if (h_ != nullptr) YObjectUnref(ycore::StreamAsObject(h_));
  }
  TestStream(const TestStream&) = delete;
  TestStream& operator=(const TestStream&) = delete;
  HYStream get() const { return h_; }
  TestStreamState& State() const { return *StateOf(h_); }

 private:
  HYStream h_ = nullptr;
};

// Drops one reference to a stream or other object.
inline void Release(HYStream h) {
  if (h != nullptr) {
    EXPECT_LE(0, YObjectUnref(ycore::StreamAsObject(h)));
  }
}

}  // namespace ytest
