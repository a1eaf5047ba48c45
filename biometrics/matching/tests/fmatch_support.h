// What the matching tests share: stored records made from .xyt files of the
// shared data, a matcher's finger or palm parameters, and one comparison of
// a prepared probe with stored gallery records; the kit's SIMD switch read
// under the modules' names.
#pragma once

#include "biometrics/matching/matching_internal.h"
#include "biometrics/records/tests/test_support.h"
#include "biometrics/records/tests/xyt_fixtures.h"
#include "core/kit/simd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The kit's SIMD switch read under the matcher's and the neighbour search's
// names, beside their setters.
inline YBoolean YFMatchIsSimdDisabled() noexcept { return ycore::IsSimdDisabled() ? Y_TRUE : Y_FALSE; }
inline YBoolean YFNeighborIsSimdDisabled() noexcept { return ycore::IsSimdDisabled() ? Y_TRUE : Y_FALSE; }

namespace ymatchtest {

using Bytes = std::vector<YUInt8>;

// A record saved in version 2.
inline Bytes Save(HYFRecord hRecord) {
  YSizeType size = 0;
  Y_EXPECT_OK(YFRecordGetSize(hRecord, 0, &size));
  Bytes bytes(size);
  Y_EXPECT_OK(YFRecordSaveToMemory(hRecord, bytes.data(), bytes.size(), 0, &size));
  bytes.resize(size);
  return bytes;
}

// The stored record of a file of the shared data set.
inline Bytes XytRecord(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  yxyt::XytImage image{};
  EXPECT_TRUE(ybiotest::FixtureImage(name, &image)) << name;
  ybiotest::Ref record;
  Y_EXPECT_OK(yxyt::CreateRecord(path, image, 0, record.out())) << path;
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
  Y_EXPECT_OK(YMCreate(matcher.out()));
  const YFMatchParams& block = isPalm ? YMatcherOfUnchecked(matcher)->palms : YMatcherOfUnchecked(matcher)->fingers;
  return {block.Params, block.MaximalRotation};
}

// A working data with its probe prepared; scores gallery records.
class Comparer {
 public:
  Comparer(const Params& params, const Bytes& probe, bool isPalm = false) : params_(params), isPalm_(isPalm) {
    Y_EXPECT_OK(YFMatchCreateData(isPalm, &params_.core, &data_));
    if (data_ != nullptr) {
      Y_EXPECT_OK(YFMatchPrepareProbe(data_, isPalm, probe.data(), probe.size(), &params_.core, nullptr));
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
      Y_EXPECT_OK(YMatchingDetailsBaseGetScore(data_->hDetails, pScore));
    }
    return result;
  }
  YInt32 Score(const Bytes& gallery, bool fill = true) {
    YInt32 score = -1;
    Y_EXPECT_OK(Match(gallery, &score, fill));
    return score;
  }
  YFMatchData* data() const { return data_; }
  HYMatchingDetails details() const { return data_->hDetails; }
  HYMatchingDetails main() const { return YFMatchingDetailsOfUnchecked(data_->hDetails)->subDetails[kYFSubRecordMain]; }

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

// A stored face or iris record-list template of stored records, through the
// kind's size and write functions.
using RecordListSizeProc = YResult (*)(YInt32 recordCount, const YSizeType* arRecordSizes, YSizeType* pSize);
using RecordListWriteProc = YResult (*)(YInt32 recordCount, const void* const* arpRecords,
                                        const YSizeType* arRecordSizes, void* pBuffer, YSizeType bufferSize,
                                        YSizeType* pSize);
inline Bytes RecordList(RecordListSizeProc calculate, RecordListWriteProc write, const std::vector<Bytes>& records) {
  std::vector<const void*> pointers;
  std::vector<YSizeType> sizes;
  for (const Bytes& r : records) {
    pointers.push_back(r.data());
    sizes.push_back(r.size());
  }
  YInt32 n = static_cast<YInt32>(records.size());
  YSizeType size = 0;
  Y_EXPECT_OK(calculate(n, sizes.data(), &size));
  Bytes bytes(size);
  Y_EXPECT_OK(write(n, pointers.data(), sizes.data(), bytes.data(), bytes.size(), &size));
  bytes.resize(size);
  return bytes;
}

// A stored finger template of one stored record.
inline Bytes FingerList(const Bytes& record) {
  YSizeType size = record.size(), written = 0;
  const void* pRecord = record.data();
  Y_EXPECT_OK(YFTemplateCalculateSize(Y_FALSE, 1, &size, &written));
  Bytes bytes(written);
  Y_EXPECT_OK(YFTemplateWriteRecords(Y_FALSE, 1, &pRecord, &size, bytes.data(), bytes.size(), &written));
  return bytes;
}

// A stored finger template of stored records.
inline Bytes FingerList(const std::vector<Bytes>& records) {
  return RecordList(
      [](YInt32 n, const YSizeType* arSizes, YSizeType* pSize) {
        return YFTemplateCalculateSize(Y_FALSE, n, arSizes, pSize);
      },
      [](YInt32 n, const void* const* arpRecords, const YSizeType* arSizes, void* pBuffer, YSizeType bufferSize,
         YSizeType* pSize) { return YFTemplateWriteRecords(Y_FALSE, n, arpRecords, arSizes, pBuffer, bufferSize, pSize); },
      records);
}

// The argument checks of a modality's identification steps, in their order,
// and a start and end on a probe part of one record: the count is kept on
// a failed read, the list keeps its one entry after the end.
template <typename Data, typename CoreParams, typename Block, typename Start, typename Next, typename End,
          typename Free>
void CheckIdentifySteps(Start start, Next next, End end, Free freeData, const Bytes& probe, const CoreParams& params) {
  Block block{};
  YUInt32 count = 7;
  YList list{};
  Y_ASSERT_OK(YListInit(&list, sizeof(void*), nullptr));
  EXPECT_EQ(start(nullptr, 0, nullptr, nullptr, nullptr, nullptr), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(ytest::TakeLastMessage(), "pTemplate is NULL");
  EXPECT_EQ(start(probe.data(), probe.size(), nullptr, &count, &list, nullptr), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(ytest::TakeLastMessage(), "pParams is NULL");
  EXPECT_EQ(start(probe.data(), probe.size(), &params, &count, nullptr, nullptr), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(ytest::TakeLastMessage(), "pDataList is NULL");
  YInt32 score = -1;
  EXPECT_EQ(next(&block, 0, nullptr, probe.data(), probe.size(), nullptr, &score), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(ytest::TakeLastMessage(), "pDataList is NULL");
  EXPECT_LT(start(probe.data(), probe.size() - 1, &params, &count, &list, nullptr), 0);
  EXPECT_EQ(count, 7u);
  Y_EXPECT_OK(start(probe.data(), probe.size(), &params, &count, &list, nullptr));
  EXPECT_EQ(count, 1u);
  Y_EXPECT_OK(end(&count, &list));
  EXPECT_EQ(count, 0u);
  ASSERT_EQ(list.count, 1);
  Y_EXPECT_OK(freeData(static_cast<Data**>(list.items)[0]));
  Y_EXPECT_OK(YListDispose(&list));
  EXPECT_EQ(end(nullptr, nullptr), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(ytest::TakeLastMessage(), "pCount is NULL");
}

}  // namespace ymatchtest
