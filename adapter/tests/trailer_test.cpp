// The channel trailer on the engine side: a fresh trailer replaces the
// container and mode, a repeated one only the KeyA, short trailers change
// little or nothing, and every truncation and seeded bit flip of a real
// trailer is imported without a crash or a leak.
#include "adapter/adapter_private.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <random>
#include <vector>

namespace {

using namespace yadapter;

// A sensor-side channel with an image key and a KeyA, and its trailer.
struct SensorSide {
  SensorSide() {
    channel.Container = RecordContainerCreate();
    uint8_t key[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    RecordContainerPut(channel.Container, ChannelRecordImageKey, key, 8, 1);
    for (int i = 0; i < 8; ++i) channel.KeyA[i] = static_cast<uint8_t>(0xC0 + i);
    channel.Flags = 1;
  }
  ~SensorSide() {
    RecordContainerFree(channel.Container);
    WipeAndFree(channel.Trailer, channel.TrailerLength);
  }
  std::vector<uint8_t> Export() {
    size_t length = 0;
    const uint8_t* p = SecureChannelExportTrailer(&channel, &length);
    return std::vector<uint8_t>(p, p + length);
  }
  SecureChannel channel{};
};

TEST(TrailerTest, AFreshTrailerCarriesOnlyTheEnginesKeys) {
  SensorSide sensor;
  std::vector<uint8_t> trailer = sensor.Export();
  ASSERT_EQ(trailer.size(), 85u);
  EXPECT_EQ(trailer.back(), TrailerFreshMarker);
  SecureChannel* pEngine = nullptr;
  SecureChannelImportTrailer(&pEngine, trailer.data(), trailer.size());
  ASSERT_NE(pEngine, nullptr);
  EXPECT_EQ(std::memcmp(pEngine->KeyA, sensor.channel.KeyA, 8), 0);
  EXPECT_EQ(pEngine->Flags.load() & 1u, 1u);
  uint8_t key[8];
  EXPECT_EQ(RecordContainerRead(pEngine->Container, ChannelRecordImageKey, key, 8), 0);
  EXPECT_EQ(key[0], 0x11);
  EXPECT_EQ(RecordContainerRead(pEngine->Container, ChannelRecordBaseKeyA, key, 8), -1) << "no base keys";
  EXPECT_EQ(RecordContainerRead(pEngine->Container, ChannelRecordMixedKey, key, 8), -1);
  SecureChannelCloseEngineSide(&pEngine);
  EXPECT_EQ(pEngine, nullptr);
}

TEST(TrailerTest, ARepeatedTrailerOnlyTakesTheNewKeyA) {
  SensorSide sensor;
  std::vector<uint8_t> fresh = sensor.Export();
  SecureChannel* pEngine = nullptr;
  SecureChannelImportTrailer(&pEngine, fresh.data(), fresh.size());
  RecordContainer* pContainer = pEngine->Container;
  sensor.channel.KeyA[0] ^= 0xFF;
  sensor.channel.Flags = 0;  // a changed mode is not taken from a repeat
  std::vector<uint8_t> repeat = sensor.Export();
  EXPECT_EQ(repeat.back(), 0xED);
  SecureChannelImportTrailer(&pEngine, repeat.data(), repeat.size());
  EXPECT_EQ(pEngine->Container, pContainer);
  EXPECT_EQ(pEngine->Flags.load() & 1u, 1u);
  EXPECT_EQ(pEngine->KeyA[0], sensor.channel.KeyA[0]);
  // 9 bytes are ignored; 10 bytes make a 1-byte blob that does not parse,
  // so only KeyA changes.
  uint8_t keyA0 = pEngine->KeyA[0];
  std::vector<uint8_t> nine(repeat.end() - 9, repeat.end());
  SecureChannelImportTrailer(&pEngine, nine.data(), nine.size());
  EXPECT_EQ(pEngine->KeyA[0], keyA0);
  std::vector<uint8_t> ten(10, 0x33);
  ten[9] = TrailerFreshMarker;
  SecureChannelImportTrailer(&pEngine, ten.data(), ten.size());
  EXPECT_EQ(pEngine->Container, pContainer);
  EXPECT_EQ(pEngine->KeyA[0], 0x33 ^ 0x33);
  SecureChannelCloseEngineSide(&pEngine);
}

// A fresh trailer whose container has no scramble mode record: the mode
// is not made up (from random bytes, or zeros when the source fails), so
// the container is not taken, on a new record as on an existing one.
TEST(TrailerTest, AFreshContainerWithoutItsModeIsNotTaken) {
  RecordContainer* pKeysOnly = RecordContainerCreate();
  const uint8_t key[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
  ASSERT_EQ(RecordContainerPut(pKeysOnly, ChannelRecordImageKey, key, 8, 1), 0);
  uint64_t blobSize = 0;
  uint8_t* pBlob = RecordContainerSerialize(pKeysOnly, &blobSize);
  RecordContainerFree(pKeysOnly);
  ASSERT_NE(pBlob, nullptr);
  std::vector<uint8_t> trailer(pBlob, pBlob + blobSize);
  WipeAndFree(pBlob, static_cast<size_t>(blobSize));
  trailer.resize(trailer.size() + 9, 0);
  trailer.back() = TrailerFreshMarker;
  for (bool existing : {false, true}) {
    SensorSide sensor;
    std::vector<uint8_t> fresh = sensor.Export();
    SecureChannel* pEngine = nullptr;
    if (existing) SecureChannelImportTrailer(&pEngine, fresh.data(), fresh.size());
    RecordContainer* pBefore = pEngine != nullptr ? pEngine->Container : nullptr;
    SecureChannelImportTrailer(&pEngine, trailer.data(), trailer.size());
    ASSERT_NE(pEngine, nullptr);
    EXPECT_EQ(pEngine->Container, pBefore) << existing;
    EXPECT_EQ(pEngine->Flags.load() & 1u, existing ? 1u : 0u) << existing;
    SecureChannelCloseEngineSide(&pEngine);
  }
}

TEST(TrailerTest, TruncationsAndBitFlipsImportSafely) {
  SensorSide sensor;
  std::vector<uint8_t> trailer = sensor.Export();
  for (size_t n = 0; n <= trailer.size(); ++n) {
    SecureChannel* pEngine = nullptr;
    SecureChannelImportTrailer(&pEngine, trailer.data(), n);
    ASSERT_NE(pEngine, nullptr);
    if (n < trailer.size()) {
      EXPECT_EQ(pEngine->Container, nullptr) << n;
    }
    SecureChannelCloseEngineSide(&pEngine);
  }
  std::mt19937 flips(85);
  SecureChannel* pEngine = nullptr;
  SecureChannelImportTrailer(&pEngine, trailer.data(), trailer.size());
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> damaged = trailer;
    damaged[flips() % damaged.size()] ^= static_cast<uint8_t>(1u << (flips() % 8));
    RecordContainer* pBefore = pEngine->Container;
    SecureChannelImportTrailer(&pEngine, damaged.data(), damaged.size());
    // Either the old container stays or a parsed one replaced it.
    EXPECT_TRUE(pEngine->Container == pBefore || pEngine->Container != nullptr);
  }
  SecureChannelCloseEngineSide(&pEngine);
}

}  // namespace
