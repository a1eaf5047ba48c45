// What the extractor's tests share: an owned row-pointer image built from
// pixel values or a generator, an object reference released at scope end,
// the run of an allocating call under every allocation-failure point, and
// the thread's last error.
#pragma once

#include "biometrics/extraction/generalize_private.h"
#include "biometrics/extraction/image_stages_private.h"
#include "biometrics/extraction/orientation_private.h"
#include "biometrics/extraction/pipelines_private.h"
#include "biometrics/extraction/preparation_private.h"
#include "biometrics/extraction/skeleton_private.h"
#include "biometrics/extraction/window_sums_private.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace yextest {

// A row-pointer byte image owned by the test.
class Rows {
 public:
  Rows(YInt32 width, YInt32 height, YUInt8 value = 0) : w_(width), h_(height) {
    Y_EXPECT_OK(YFExtractAllocRows(width, height, &rows_));
    if (rows_ != nullptr) YFExtractFillRows(rows_, value, width, height);
  }
  template <typename F>
  static Rows Generate(YInt32 width, YInt32 height, F f) {
    Rows image(width, height);
    for (YInt32 y = 0; y < height; y++) {
      for (YInt32 x = 0; x < width; x++) image.rows_[y][x] = static_cast<YUInt8>(f(x, y));
    }
    return image;
  }
  Rows(Rows&& other) noexcept
      : w_(other.w_), h_(other.h_), rows_(std::exchange(other.rows_, nullptr)) {}
  Rows& operator=(Rows&& other) noexcept {
    if (this != &other) {
      YFExtractFreeRows(rows_, h_);
      w_ = other.w_;
      h_ = other.h_;
      rows_ = std::exchange(other.rows_, nullptr);
    }
    return *this;
  }
  Rows(const Rows&) = delete;
  Rows& operator=(const Rows&) = delete;
  ~Rows() { YFExtractFreeRows(rows_, h_); }
  YUInt8** get() const { return rows_; }
  YUInt8* operator[](YInt32 y) const { return rows_[y]; }
  YInt32 width() const { return w_; }
  YInt32 height() const { return h_; }
  Rows Copy() const {
    Rows copy(w_, h_);
    YFExtractCopyRows(copy.rows_, rows_, w_, h_);
    return copy;
  }
  std::vector<YUInt8> Pixels() const {
    std::vector<YUInt8> pixels;
    for (YInt32 y = 0; y < h_; y++) pixels.insert(pixels.end(), rows_[y], rows_[y] + w_);
    return pixels;
  }

 private:
  YInt32 w_, h_;
  YUInt8** rows_ = nullptr;
};

using ytest::Ref;

// Runs call with the n-th allocation failing for n = 1, 2, ... until the
// call succeeds: every failure must be -4, and check runs after each
// failure (ASan reports what a failure leaves allocated).  Returns the
// number of allocation points found.
inline int RunUnderAllocationFailures(const std::function<YResult()>& call,
                                      const std::function<void()>& check = [] {}) {
  for (int n = 1; n < 10000; n++) {
    ycore::MemorySetFailCountdown(n);
    YResult result = call();
    ycore::MemorySetFailCountdown(0);
    ycore::ErrorClearLast();
    if (result == Y_OK) return n - 1;
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, result) << "allocation " << n;
    check();
  }
  ADD_FAILURE() << "the call never succeeded";
  return -1;
}

}  // namespace yextest
