// What the test programs share beyond the core's own test helpers: the
// holder of one object reference, the path of a file of the shared test
// data, a whole file's bytes and the message of the thread's last error.
// Built once as the test-support library ytest_support.
#pragma once

#include "core/types.h"

#include <string>
#include <utility>
#include <vector>

namespace ytest {

// Holds one reference to an object and drops it when it goes.
struct Ref {
  HYObject h = nullptr;

  Ref() = default;
  explicit Ref(HYObject hObject) : h(hObject) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  Ref(Ref&& other) noexcept : h(std::exchange(other.h, nullptr)) {}
  Ref& operator=(Ref&& other) noexcept {
    std::swap(h, other.h);
    return *this;
  }
  ~Ref() { reset(); }

  void reset() {
    if (h != nullptr) YObjectUnref(h);
    h = nullptr;
  }
  HYObject get() const { return h; }
  // The slot for a call that returns a new reference; what the holder had
  // stays (a call may leave its output alone).
  HYObject* out() { return &h; }
  template <typename Handle>
  Handle* outAs() {
    return reinterpret_cast<Handle*>(&h);
  }
  template <typename Handle>
  Handle as() const {
    return reinterpret_cast<Handle>(h);
  }
};

// A file of the shared test data folder, given relative to it; the Windows
// build reads it through Wine's drive Z:.
std::string DataPath(const std::string& relative);

// The whole file, empty when it cannot be read.
std::vector<YUInt8> ReadFile(const std::string& path);

// The message of the thread's last error, left in place; empty when none is
// recorded.
std::string LastMessage();

}  // namespace ytest
