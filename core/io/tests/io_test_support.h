// Helpers of the text I/O tests (with the shared string helpers): a
// recording text writer, a type derived from YTextWriter that overrides
// WriteCharW alone and keeps every unit it receives (it can be told to fail).
#pragma once

#include "core/io.h"
#include "core/io/io_private.h"
#include "core/runtime/tests/test_support.h"
#include "core/text/tests/string_test_support.h"
#include "core/types/tests/test_types.h"
#include "core/types/types_private.h"
#include "core/values.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

namespace ytest {

struct RecorderInstance {
  YTextWriter_ base;
  YInt32 length;
  YInt32 failAt;       // 0: never; else the write of unit failAt fails
  YBoolean yieldEach;  // yields the thread after every unit
  YWChar units[8192];
};

inline YResult RecorderWriteCharW(HYObject hWriter, YWChar value) noexcept {
  auto* p = reinterpret_cast<RecorderInstance*>(hWriter);
  if (p->failAt != 0 && p->length + 1 >= p->failAt) return Y_REPORT_CODE(Y_E_IO_ERROR);
  if (p->length >= static_cast<YInt32>(sizeof p->units / sizeof p->units[0])) return Y_REPORT_CODE(Y_E_OVERFLOW);
  p->units[p->length++] = value;
  if (p->yieldEach) std::this_thread::yield();
  return Y_OK;
}

inline constexpr YTextWriterTypeRecord kRecorderRecord = {
    .object = ycore::ObjectPart<YTextWriterTypeRecord>(YCoreModuleOf, {
        .name = u"TestRecordingWriter",
        .baseTypeOf = YTextWriterTypeOf,
        .baseInstanceSize = sizeof(YTextWriter_),
        .instanceSize = sizeof(RecorderInstance),
    }),
    .WriteCharW = RecorderWriteCharW,
};

// One recording writer, released with the holder.
class Recorder {
 public:
  Recorder() {
    Y_EXPECT_OK(YObjectCreate(TestType<&kRecorderRecord>::TypeOf, &h));
  }
  ~Recorder() {
    if (h != nullptr) YObjectUnref(h);
  }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  std::u16string Text() const {
    const auto* p = reinterpret_cast<const RecorderInstance*>(h);
    return std::u16string(p->units, static_cast<size_t>(p->length));
  }
  void Clear() { reinterpret_cast<RecorderInstance*>(h)->length = 0; }
  // The write of the unit after the first n fails; -1: none fails.
  void FailAfter(YInt32 n) { reinterpret_cast<RecorderInstance*>(h)->failAt = n < 0 ? 0 : n + 1; }
  void YieldEach(bool on) { reinterpret_cast<RecorderInstance*>(h)->yieldEach = on ? Y_TRUE : Y_FALSE; }

  HYObject h = nullptr;
};

}  // namespace ytest
