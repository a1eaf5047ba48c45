// Tests of the shared primitive texts: each is made once and then shared, and
// concurrent first uses agree on one string.
#include "core/values/values_private.h"

#include "testing/shared.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(PrimitiveTextTest, EachTextIsMadeOnceAndShared) {
  const struct { ycore::PrimitiveText which; const char16_t* text; } cases[] = {
      {ycore::PrimitiveText::NaN, u"NaN"},
      {ycore::PrimitiveText::Infinity, u"Infinity"},
      {ycore::PrimitiveText::True, u"True"},
      {ycore::PrimitiveText::False, u"False"},
  };
  for (const auto& c : cases) {
    HYString hFirst = nullptr;
    HYString hSecond = nullptr;
    Y_ASSERT_OK(ycore::PrimitiveTextGet(c.which, &hFirst));
    Y_ASSERT_OK(ycore::PrimitiveTextGet(c.which, &hSecond));
    EXPECT_EQ(hFirst, hSecond);
    EXPECT_EQ(ytest::TextW(hFirst), c.text);
  }
}

TEST(PrimitiveTextTest, ConcurrentFirstUsesAgree) {
  // Infinity may already be cached by the test above; the threads still must
  // all see one handle.
  std::vector<HYString> seen(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back(
        [&seen, i] { Y_EXPECT_OK(ycore::PrimitiveTextGet(ycore::PrimitiveText::Infinity, &seen[i])); });
  }
  for (auto& t : threads) t.join();
  for (HYString h : seen) EXPECT_EQ(h, seen[0]);
}

}  // namespace
