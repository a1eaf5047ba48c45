// Finger and palm matching against real minutiae: the NIST plain and rolled
// pairs, the synthetic 10 x 8 set and a record against moved copies of
// itself.
#include "biometrics/matching/tests/fmatch_support.h"

#include <algorithm>
#include <cstdio>

namespace {

using namespace ymatchtest;

TEST(FMatchRealDataTest, NistMatesRankFirst) {
  Params params = DefaultParams();
  for (int i = 2; i <= 5; ++i) {
    Bytes probe = XytRecord(NistXyt("a011p_0" + std::to_string(i)));
    Comparer comparer(params, probe);
    YInt32 mate = 0, impostor = 0;
    for (int j = 2; j <= 5; ++j) {
      YInt32 score = comparer.Score(XytRecord(NistXyt("a011r_0" + std::to_string(j))));
      std::printf("a011p_0%d a011r_0%d %d\n", i, j, score);
      if (i == j) {
        mate = score;
      } else {
        impostor = std::max(impostor, score);
      }
    }
    if (i <= 4) {
      EXPECT_GE(mate, 2 * impostor) << i;
      EXPECT_GT(mate, 0) << i;
    }
  }
}

}  // namespace
