// The stored records the biometrics benchmarks share: the synthetic .xyt set
// of the shared data saved in version 2.
#pragma once

#include "biometrics/records.h"
#include "tools/xyt/xyt_reader.h"

#include <cstdio>
#include <string>
#include <vector>

#ifndef Y_BENCH_DATA_DIR
#define Y_BENCH_DATA_DIR ""
#endif

namespace ybench {

// The records with minCount..maxCount minutiae, in file order, each given
// the ridge-counts type first when setType is set.
inline std::vector<std::vector<YUInt8>> SyntheticRecords(YInt32 minCount, YInt32 maxCount, bool setType = false,
                                                         YFRidgeCountsType type = yfrctNone) {
  std::vector<std::vector<YUInt8>> out;
  for (int finger = 101; finger <= 110; ++finger) {
    for (int impression = 1; impression <= 8; ++impression) {
      char name[64];
      std::snprintf(name, sizeof name, "/fingerprints/synthetic-10x8-peer/%d_%d.xyt", finger, impression);
      HYFRecord hRecord = nullptr;
      if (Y_FAILED(yxyt::CreateRecord(std::string(Y_BENCH_DATA_DIR) + name, {288, 384, 500}, 0, &hRecord))) continue;
      YInt32 count = 0;
      YFRecordGetMinutiaCount(hRecord, &count);
      YSizeType size = 0;
      if (count >= minCount && count <= maxCount && (!setType || Y_SUCCEEDED(YFRecordSetRidgeCountsType(hRecord, type))) &&
          Y_SUCCEEDED(YFRecordGetSize(hRecord, 0, &size))) {
        std::vector<YUInt8> bytes(size);
        if (Y_SUCCEEDED(YFRecordSaveToMemory(hRecord, bytes.data(), size, 0, &size))) out.push_back(bytes);
      }
      YObjectUnref(hRecord);
    }
  }
  return out;
}

}  // namespace ybench
