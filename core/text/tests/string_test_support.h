// String helpers shared by the core's tests: a holder that owns a string
// handle (made from a text or taken over from a call, with an out-parameter
// slot preset to a marker), strings made from char and wide texts, the shared
// empty string, and the form-choice rule over a list of strings.  The texts
// of a string are read through testing/shared.h.
#pragma once

#include "core/text.h"
#include "core/text/text_private.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace ytest {

// A string handle the test owns, released at the end of its scope: made from
// a wide text (NULL: the NULL handle) or taken over from a call.
class Str {
 public:
  Str() = default;
  explicit Str(HYString hString) : h(hString) {}
  explicit Str(const char16_t* sz) {
    if (sz != nullptr) {
      Y_EXPECT_OK(YStringCreateW(sz, -1, &h));
    }
  }
  ~Str() { Release(); }
  Str(const Str&) = delete;
  Str& operator=(const Str&) = delete;

  HYString get() const { return h; }
  // The out-parameter slot, preset to a marker so that a NULL store shows.
  HYString* out() {
    Release();
    h = Marker();
    return &h;
  }
  static HYString Marker() { return reinterpret_cast<HYString>(static_cast<uintptr_t>(0x1000)); }
  // The wide text of the string (NULL: empty).
  std::u16string Text() const { return TextW(h); }

  HYString h = nullptr;

 private:
  void Release() {
    if (h != Marker()) YStringUnref(h);
    h = nullptr;
  }
};

inline HYString NewA(const char* text, YInt32 length = -1) {
  HYString h = nullptr;
  Y_EXPECT_OK(YStringCreateA(text, length, &h));
  return h;
}

inline HYString NewW(const char16_t* text, YInt32 length = -1) {
  HYString h = nullptr;
  Y_EXPECT_OK(YStringCreateW(text, length, &h));
  return h;
}

// The shared empty string, without a reference of the caller's.
inline HYString SharedEmpty() {
  HYString h = nullptr;
  Y_EXPECT_OK(YStringGetEmpty(&h));
  YStringUnref(h);
  return h;
}

}  // namespace ytest

namespace ycore {

// The form-choice rule over a list of strings (NULL: none): true when any of
// them holds a wide form.
inline bool StringPrefersWide(const HYString* arhStrings, YInt32 count) noexcept {
  if (arhStrings == nullptr) return false;
  for (YInt32 i = 0; i < count; ++i) {
    if (StringPrefersWide(arhStrings[i])) return true;
  }
  return false;
}

}  // namespace ycore
