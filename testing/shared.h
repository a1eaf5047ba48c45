// What the test programs share beyond the core's own test helpers: the
// kit's holder of one object reference with the tests' conveniences, the path of a file of the shared test
// data, a whole file's bytes, the message of the thread's last error (left
// or taken, narrow or wide), the checks of a call's result that print it,
// the texts of strings and string builders, and a call of a va_list form.
// Built once as the test-support library ytest_support.
#pragma once

#include "core/text.h"
#include "core/types.h"
#include "core/kit/holders.h"
#include "core/runtime/runtime_private.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstddef>
#include <string>
#include <vector>

namespace ytest {

// The kit's holder of one object reference (ycore::Ref) with what tests add:
// it reads as its handle where a call takes one, moves (a test helper returns
// it), and outAs<>() and as<>() serve handles of other types.
struct Ref : ycore::Ref<HYObject> {
  Ref() = default;
  explicit Ref(HYObject hObject) noexcept : ycore::Ref<HYObject>(hObject) {}
  Ref(Ref&& other) noexcept : ycore::Ref<HYObject>(other.release()) {}
  Ref& operator=(Ref&& other) noexcept {
    HYObject hOther = other.release();
    *out() = hOther;
    return *this;
  }

  operator HYObject() const noexcept { return get(); }
  template <typename Handle>
  Handle* outAs() noexcept {
    return reinterpret_cast<Handle*>(out());
  }
  template <typename Handle>
  Handle as() const noexcept {
    return reinterpret_cast<Handle>(get());
  }
};

// A file of the shared test data folder, given relative to it; the Windows
// build reads it through Wine's drive Z:.
std::string DataPath(const std::string& relative);

// The whole file, empty when it cannot be read.
std::vector<YUInt8> ReadFile(const std::string& path);

// The message of the thread's last error, left in place; empty when none is
// recorded.  Written here whole, as the check below that uses it, so that a
// program that links the core but not this support library can use both.
inline std::string LastMessage() {
  const ycore::LastErrorView last = ycore::ErrorPeekLast();
  std::string text;
  if (!last.hasError) return text;
  for (const YWChar* p = last.message; p != nullptr && *p != 0; ++p) {
    text.push_back(*p < 128 ? static_cast<char>(*p) : '?');
  }
  return text;
}

// The message of the thread's last error, which reading takes away (the
// error is read through the public interface, which clears it); empty when
// none is recorded.
inline std::string TakeLastMessage() {
  HYError hError = nullptr;
  if (Y_FAILED(YErrorGetLast(nullptr, &hError)) || hError == nullptr) return std::string();
  char text[512] = {};
  YResult result = YErrorGetMessageA(hError, text, static_cast<YInt32>(sizeof text));
  YObjectUnref(reinterpret_cast<HYObject>(hError));
  return Y_FAILED(result) ? std::string() : std::string(text);
}

// The message of the thread's last error in its wide text, left in place;
// empty when none is recorded.
inline std::u16string LastMessageW() {
  const ycore::LastErrorView last = ycore::ErrorPeekLast();
  return last.hasError && last.message != nullptr ? std::u16string(last.message) : std::u16string();
}

// The same, and the error is cleared, so that what follows starts without
// one.
inline std::u16string TakeLastMessageW() {
  std::u16string text = LastMessageW();
  ycore::ErrorClearLast();
  return text;
}

// The predicate of Y_EXPECT_OK and Y_ASSERT_OK: success when the result is
// Y_OK, else a failure that names the call, its result and the thread's last
// error (its code and message).
inline ::testing::AssertionResult ResultIsOk(const char* expression, YResult result) {
  if (result == Y_OK) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << expression << " returned " << result;
  const ycore::LastErrorView last = ycore::ErrorPeekLast();
  if (!last.hasError) return failure << "; no error recorded";
  return failure << "; the last error: " << last.code << " \"" << LastMessage() << "\"";
}

}  // namespace ytest

// A call that must return Y_OK; a failure prints the library's own error,
// not only the number.
#define Y_EXPECT_OK(expr) EXPECT_PRED_FORMAT1(::ytest::ResultIsOk, expr)
#define Y_ASSERT_OK(expr) ASSERT_PRED_FORMAT1(::ytest::ResultIsOk, expr)

namespace ytest {

// The texts of strings and string builders.  A string reads as the library
// reads it: the NULL string is the empty text.  The W forms read the wide
// buffer; the A forms read the char buffer, which the library makes from a
// wide-only string through its ANSI code page.  A failed read fails the test
// and gives the empty text, except in ShownTextW, which is for messages.

// The wide text of a string, which stays the caller's.
inline std::u16string TextW(HYString hString) {
  const YWChar* sz = nullptr;
  YInt32 length = 0;
  Y_EXPECT_OK(YStringGetBufferW(hString, &length, &sz));
  return sz == nullptr ? std::u16string() : std::u16string(sz, static_cast<std::size_t>(length));
}

// The same, releasing the string.
inline std::u16string TakeTextW(HYString hString) {
  std::u16string text = TextW(hString);
  YStringUnref(hString);
  return text;
}

// As TakeTextW, but the NULL string gives "<NULL>", so that a check tells a
// NULL result from an empty one.
inline std::u16string TakeTextOrNullW(HYString hString) {
  if (hString == nullptr) return u"<NULL>";
  return TakeTextW(hString);
}

// The char text of a string, which stays the caller's.
inline std::string TextA(HYString hString) {
  const YAChar* sz = nullptr;
  YInt32 length = 0;
  Y_EXPECT_OK(YStringGetBufferA(hString, &length, &sz));
  return sz == nullptr ? std::string() : std::string(sz, static_cast<std::size_t>(length));
}

// The char text of the string a call returned into hString, which is
// released.  The call's result must be Y_OK; when it is not, the text is empty
// and hString is left alone.  hString is a reference so that it is read after
// the call in TakeResultA(YSomethingToString(..., &h), h).
inline std::string TakeResultA(YResult result, HYString& hString) {
  Y_EXPECT_OK(result);
  if (result != Y_OK) return std::string();
  std::string text = TextA(hString);
  YStringUnref(hString);
  return text;
}

// The wide text of a string for a message or a comparison that must not
// fail on its own: "<null>" for NULL, "<failed>" when it cannot be read.  The
// string stays the caller's.
inline std::u16string ShownTextW(HYString hString) {
  if (hString == nullptr) return u"<null>";
  const YWChar* sz = nullptr;
  if (Y_FAILED(YStringGetBufferW(hString, nullptr, &sz))) return u"<failed>";
  return sz;
}

// The same, releasing the string.
inline std::u16string TakeShownTextW(HYString hString) {
  std::u16string text = ShownTextW(hString);
  YStringUnref(hString);
  return text;
}

// The text a builder holds, up to its length.
inline std::string TextA(const YStringBuilder& builder) {
  return std::string(static_cast<const char*>(builder.buffer), static_cast<std::size_t>(builder.length));
}

inline std::u16string TextW(const YStringBuilder& builder) {
  return std::u16string(static_cast<const char16_t*>(builder.buffer), static_cast<std::size_t>(builder.length));
}

// Any function taking a va_list, called with the arguments after the first.
template <class Call>
YResult WithArgList(Call call, int last, ...) {
  va_list args;
  va_start(args, last);
  YResult result = call(args);
  va_end(args);
  return result;
}

}  // namespace ytest
