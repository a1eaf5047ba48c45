// Tests of the record check and of creation from a buffer object: good and
// truncated blocks of each stored version, and the out-parameters on failure.
#include "biometrics/records/tests/stored_form_support.h"
#include "biometrics/records/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ybiotest::Minutia;
using ybiotest::Ref;
using ybiotest::Save;

TEST(RecordCheckTest, EveryVersionAndItsTruncations) {
  Ref record;
  Y_ASSERT_OK(YFRecordCreate(Y_FALSE, 400, 400, 500, 500, 0, record.out()));
  for (int i = 0; i < 5; ++i) {
    YFMinutia m = Minutia(20 + i * 30, 40 + i * 20, i * 40);
    Y_ASSERT_OK(YFRecordAddMinutia(record, &m));
  }
  for (YUInt32 version : {0x10000000u, 0x20000000u, 0x30000000u}) {
    std::vector<YUInt8> bytes = Save(record, version);
    Y_EXPECT_OK(YFRecordCheck(bytes.data(), bytes.size())) << version;
    Ref buffer;
    Y_ASSERT_OK(YBufferCreateFromPtr(bytes.data(), bytes.size(), Y_FALSE, buffer.out()));
    Y_EXPECT_OK(YFRecordCheckFromBuffer(buffer));
    YSizeType size = 0;
    Ref loaded;
    Y_ASSERT_OK(YFRecordCreateFromBuffer(buffer, 0, &size, loaded.out()));
    EXPECT_EQ(bytes.size(), size);
    EXPECT_EQ(5, ybiotest::MainSetOf(loaded)->minutiae.count);
    // A block cut short fails with the loader's code and leaves nothing behind.
    EXPECT_EQ(Y_E_END_OF_STREAM, YFRecordCheck(bytes.data(), bytes.size() - 1)) << version;
    Ref cut;
    Y_ASSERT_OK(YBufferCreateFromPtr(bytes.data(), bytes.size() - 1, Y_FALSE, cut.out()));
    HYFRecord hOut = reinterpret_cast<HYFRecord>(&size);
    size = 99;
    EXPECT_EQ(Y_E_END_OF_STREAM, YFRecordCreateFromBuffer(cut, 0, &size, &hOut));
    EXPECT_EQ(nullptr, hOut);
    EXPECT_EQ(0u, size);
  }
  const YUInt8 foreign[] = {'Y', 'F', 'R', 0x45, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Y_E_FILE_FORMAT, YFRecordCheck(foreign, sizeof foreign));
  HYFRecord hOut = nullptr;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFRecordCreateFromBuffer(nullptr, 0, nullptr, &hOut));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFRecordCheckFromBuffer(nullptr));
}

}  // namespace
