// What the matching tests share: stored records made from .xyt files of the
// shared data, a matcher's finger or palm parameters, and one comparison of
// a prepared probe with stored gallery records.
#pragma once

#include "biometrics/matching/matching_internal.h"
#include "biometrics/records/tests/test_support.h"
#include "tools/xyt/xyt_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ymatchtest {

using Bytes = std::vector<YUInt8>;

// A record saved in version 2.
inline Bytes Save(HYFRecord hRecord) {
  YSizeType size = 0;
  EXPECT_EQ(YFRecordGetSize(hRecord, 0, &size), Y_OK);
  Bytes bytes(size);
  EXPECT_EQ(YFRecordSaveToMemory(hRecord, bytes.data(), bytes.size(), 0, &size), Y_OK);
  bytes.resize(size);
  return bytes;
}

// The stored record of a file of the shared data set.
inline Bytes XytRecord(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  yxyt::XytImage image{};
  EXPECT_TRUE(yxyt::KnownImage(name, &image)) << name;
  ybiotest::Ref record;
  EXPECT_EQ(yxyt::CreateRecord(path, image, 0, record.out()), Y_OK) << path;
  if (record.get() == nullptr) return Bytes();
  return Save(record);
}

// The default parameters of a new matcher.
struct Params {
  YFMatchCoreParams core;
  YUInt8 maximalRotation;
};
inline Params DefaultParams(bool isPalm = false) {
  ybiotest::Ref matcher;
  EXPECT_EQ(YMCreate(matcher.out()), Y_OK);
  const YFMatchParams& block = isPalm ? YMatcherOf(matcher)->palms : YMatcherOf(matcher)->fingers;
  return {block.Params, block.MaximalRotation};
}

// A working data with its probe prepared; scores gallery records.
class Comparer {
 public:
  Comparer(const Params& params, const Bytes& probe, bool isPalm = false) : params_(params), isPalm_(isPalm) {
    EXPECT_EQ(YFMatchCreateData(isPalm, &params_.core, &data_), Y_OK);
    if (data_ != nullptr) {
      EXPECT_EQ(YFMatchPrepareProbe(data_, isPalm, probe.data(), probe.size(), &params_.core, nullptr), Y_OK);
    }
  }
  ~Comparer() { YFMatchFreeData(data_); }
  Comparer(const Comparer&) = delete;
  Comparer& operator=(const Comparer&) = delete;

  YResult Match(const Bytes& gallery, YInt32* pScore, bool fill = true) {
    YResult result = YFMatchRecords(data_, isPalm_, gallery.data(), gallery.size(), &params_.core,
                                    params_.maximalRotation, fill ? Y_TRUE : Y_FALSE);
    *pScore = -1;
    if (Y_SUCCEEDED(result)) {
      EXPECT_EQ(YMatchingDetailsBaseGetScore(data_->hDetails, pScore), Y_OK);
    }
    return result;
  }
  YInt32 Score(const Bytes& gallery, bool fill = true) {
    YInt32 score = -1;
    EXPECT_EQ(Match(gallery, &score, fill), Y_OK);
    return score;
  }
  YFMatchData* data() const { return data_; }
  HYMatchingDetails details() const { return data_->hDetails; }
  HYMatchingDetails main() const { return YFMatchingDetailsOf(data_->hDetails)->subDetails[kYFSubRecordMain]; }

 private:
  Params params_;
  bool isPalm_;
  YFMatchData* data_ = nullptr;
};

inline std::string NistXyt(const std::string& name) {
  return ybiotest::DataDir() + "/nist/bozorth3/data/" + name + ".xyt";
}
inline std::string SyntheticXyt(YInt32 finger, YInt32 impression) {
  return ybiotest::DataDir() + "/fingerprints/synthetic-10x8-peer/" + std::to_string(100 + finger) + "_" +
         std::to_string(impression) + ".xyt";
}

}  // namespace ymatchtest
