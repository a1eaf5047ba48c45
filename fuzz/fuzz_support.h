// What the fuzz targets share: the library started once, a holder of object
// references, the contract check that stops the run with a message, the
// checks every loaded image passes, and the round trip of a stored record
// (loads, saves, the saved bytes load and save to themselves).
#pragma once

#include "biometrics/records.h"
#include "core/core.h"
#include "core/types.h"
#include "media/image.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace yfuzz {

using Bytes = std::vector<YUInt8>;

// Stops the run: the input breaks a contract a caller relies on.
[[noreturn]] inline void Broken(const char* what) {
  std::fprintf(stderr, "fuzz contract broken: %s\n", what);
  std::abort();
}
inline void Require(bool holds, const char* what) {
  if (!holds) Broken(what);
}

// Starts the core and registers the modules the targets use, once.
void StartLibrary();

// One reference, released at the end of its scope.
class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  ~Ref() { Reset(); }
  void Reset() {
    if (h_ != nullptr) YObjectUnref(h_);
    h_ = nullptr;
  }
  HYObject* out() {
    Reset();
    return &h_;
  }
  template <typename T>
  T* outAs() {
    Reset();
    return reinterpret_cast<T*>(&h_);
  }
  HYObject get() const { return h_; }
  operator HYObject() const { return h_; }

 private:
  HYObject h_ = nullptr;
};

struct ImageShape {
  YUInt32 width = 0, height = 0;
  YPixelFormat format = 0;
};

// A loaded image: its sizes agree with its format, every byte of its planes
// can be read; returns its shape.
ImageShape CheckImage(HYObject hImage);

// The image's rows packed without padding (plane 0), for comparisons.
Bytes PackedRows(HYObject hImage);

// The round trip of a stored record kind: when the input loads, the record
// is sized and saves (size query and save agree), the saved bytes load, and
// they save again to the same bytes.
template <typename Create, typename GetSize, typename Save>
void RoundTrip(const YUInt8* data, size_t size, YUInt32 loadFlags, YUInt32 saveFlags, Create create,
               GetSize getSize, Save save) {
  auto saveRecord = [&](HYObject hRecord, Bytes* pOut) {
    YSizeType storedSize = 0;
    Require(Y_SUCCEEDED(getSize(hRecord, saveFlags, &storedSize)), "a loaded record is sized");
    pOut->assign(storedSize, 0);
    YSizeType written = 0;
    Require(Y_SUCCEEDED(save(hRecord, pOut->data(), pOut->size(), saveFlags, &written)), "a loaded record saves");
    Require(written == storedSize, "a save writes the size it announced");
  };
  Ref record;
  YSizeType used = 0;
  if (Y_FAILED(create(data, size, loadFlags, &used, record.out()))) return;
  Require(used <= size, "a load uses at most the bytes given");
  Bytes first;
  saveRecord(record, &first);
  Ref again;
  YSizeType usedAgain = 0;
  Require(Y_SUCCEEDED(create(first.data(), first.size(), loadFlags, &usedAgain, again.out())),
          "a saved record loads");
  Require(usedAgain == first.size(), "a saved record loads whole");
  Bytes second;
  saveRecord(again, &second);
  Require(first == second, "a reloaded record saves to the same bytes");
}

}  // namespace yfuzz
