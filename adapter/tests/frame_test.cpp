// Frame unscrambling in block and interleaved modes against the sensor's
// scrambler, the reach of a changed byte (its block and the next), the
// reference subtraction, the reading of widths and markers, and a frame
// turned into the engine's RGB image.
#include "adapter/adapter_private.h"

#include "core/types.h"
#include "core/values.h"
#include "media/image.h"
#include "platform/platform.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <random>
#include <vector>

namespace {

using namespace yadapter;

const uint8_t kImageKey[8] = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};

struct ChannelHolder {
  explicit ChannelHolder(bool blockMode) {
    pChannel = new SecureChannel{};
    pChannel->Container = RecordContainerCreate();
    RecordContainerPut(pChannel->Container, ChannelRecordImageKey, kImageKey, 8, 1);
    for (int i = 0; i < 8; ++i) pChannel->KeyA[i] = static_cast<uint8_t>(0xA0 + 3 * i);
    pChannel->Flags = blockMode ? 1u : 0u;
  }
  ~ChannelHolder() {
    RecordContainerFree(pChannel->Container);
    delete pChannel;
  }
  SecureChannel* pChannel;
};

std::vector<uint8_t> Pattern(uint32_t width, uint32_t seed) {
  std::vector<uint8_t> pixels(width * kFrameHeight);
  std::mt19937 random(seed);
  for (auto& p : pixels) p = static_cast<uint8_t>(random());
  return pixels;
}

struct ModeCase {
  uint32_t width;
  bool blockMode;
};
const ModeCase kModes[] = {{kWideWidth, true}, {kNarrowWidth, true}, {kWideWidth, false}, {kNarrowWidth, false}};

TEST(FrameTest, UnscramblingInvertsTheSensorsScramblerInBothModes) {
  for (const ModeCase& c : kModes) {
    ChannelHolder holder(c.blockMode);
    std::vector<uint8_t> pixels = Pattern(c.width, c.width);
    std::vector<uint8_t> frame(pixels.size());
    MechanismFrameScramble(kImageKey, holder.pChannel->KeyA, c.blockMode, pixels.data(), frame.data(), c.width,
                           kFrameHeight);
    EXPECT_NE(frame, pixels);
    FrameUnscramble(holder.pChannel, frame.data(), c.width, kFrameHeight);
    EXPECT_EQ(frame, pixels) << c.width << (c.blockMode ? " block" : " interleaved");
  }
}

// Which unscrambled bytes a change of delivered byte i reaches: block mode
// works on consecutive delivered blocks, interleaved mode on blocks of two
// half-columns (delivered positions), so the reach is given as output
// positions of delivered blocks m and m + 1.
TEST(FrameTest, AChangedByteReachesItsBlockAndTheNextOnly) {
  for (const ModeCase& c : kModes) {
    ChannelHolder holder(c.blockMode);
    std::vector<uint8_t> pixels = Pattern(c.width, 3);
    std::vector<uint8_t> delivered(pixels.size());
    MechanismFrameScramble(kImageKey, holder.pChannel->KeyA, c.blockMode, pixels.data(), delivered.data(), c.width,
                           kFrameHeight);
    std::vector<uint8_t> damaged = delivered;
    size_t changed = c.blockMode ? 8 * 100 + 5 : 3 * kFrameHeight + 9;  // block m somewhere inside
    damaged[changed] ^= 0x40;
    std::vector<uint8_t> a = delivered, b = damaged;
    FrameUnscramble(holder.pChannel, a.data(), c.width, kFrameHeight);
    FrameUnscramble(holder.pChannel, b.data(), c.width, kFrameHeight);
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
    EXPECT_GE(differing, 2u);
    EXPECT_LE(differing, 16u) << "blocks m and m + 1 only";
  }
}

// Without the channel's image key the engine half makes up no key of its
// own (random bytes would need a working random source, and its noise can
// extract as a template): the frame is refused and left as it came.
TEST(FrameTest, WithoutAnImageKeyNoFrameIsUnscrambled) {
  enum class Keys { NoChannel, NoContainer, NoImageKeyRecord };
  for (Keys keys : {Keys::NoChannel, Keys::NoContainer, Keys::NoImageKeyRecord}) {
    ChannelHolder holder(true);
    SecureChannel* pChannel = holder.pChannel;
    if (keys == Keys::NoChannel) pChannel = nullptr;
    if (keys == Keys::NoContainer) {
      RecordContainerFree(holder.pChannel->Container);
      holder.pChannel->Container = nullptr;
    }
    if (keys == Keys::NoImageKeyRecord) RecordContainerDelete(holder.pChannel->Container, ChannelRecordImageKey);
    std::vector<uint8_t> frame = Pattern(kWideWidth, 9), copy = frame;
    EXPECT_FALSE(FrameUnscramble(pChannel, frame.data(), kWideWidth, kFrameHeight)) << static_cast<int>(keys);
    EXPECT_EQ(frame, copy) << static_cast<int>(keys);
  }
}

struct SubtractCase {
  uint8_t frame, reference, result;
};

TEST(FrameTest, SubtractingTheReference) {
  const SubtractCase cases[] = {{100, 200, 155}, {200, 100, 255}, {0, 0, 255}, {0, 255, 0}, {255, 255, 255}};
  for (const SubtractCase& c : cases) {
    uint8_t frame = c.frame;
    FrameSubtractReference(&frame, &c.reference, 1);
    EXPECT_EQ(frame, c.result) << int(c.frame) << " - " << int(c.reference);
  }
}

TEST(FrameTest, ASampleWithoutTrailerIsReadAs256Wide) {
  std::vector<uint8_t> sample(kImageAreaBytes, 0);
  // A narrow marker is present, but with no trailer it does not count.
  sample[46076] = 0x10;
  sample[46077] = 0x00;
  uint16_t narrow = static_cast<uint16_t>(0x0010 - FrameMarkerDelta);
  sample[46074] = static_cast<uint8_t>(narrow);
  sample[46075] = static_cast<uint8_t>(narrow >> 8);
  WINBIO_BDB_ANSI_381_RECORD header{};
  EngineContext context{};
  context.RecordHeader = &header;
  context.SampleBuffer = sample.data();
  context.SampleBufferSize = sample.size();
  std::vector<uint8_t> frame1(kWideFrameBytes), frame2(kWideFrameBytes);
  int32_t hasReference = -1;
  EXPECT_FALSE(SampleUnscrambleFrames(&context, frame1.data(), frame2.data(), &hasReference))
      << "no trailer and no earlier one: no key for the frames";
  EXPECT_EQ(header.HorizontalLineLength, 256);
  EXPECT_EQ(header.VerticalLineLength, 180);
  EXPECT_EQ(hasReference, 1);
  EXPECT_EQ(frame1, std::vector<uint8_t>(kWideFrameBytes)) << "left as it was";
  SecureChannelCloseEngineSide(&context.Channel);
}

// The image's whole pixel buffer, padding included.
std::vector<uint8_t> ImageBytes(HYObject hImage) {
  void* p = nullptr;
  YUInt32 height = 0;
  YSizeType stride = 0;
  if (Y_FAILED(YImageGetPixelsPtr(hImage, &p)) || Y_FAILED(YImageGetHeight(hImage, &height)) ||
      Y_FAILED(YImageGetStride(hImage, &stride)) || p == nullptr)
    return {};
  const auto* b = static_cast<const uint8_t*>(p);
  return std::vector<uint8_t>(b, b + static_cast<size_t>(stride) * height);
}

// The frame in the RGB image is byte for byte the image made by setting
// each pixel to a three-value array of its gray level; an image too small
// for the frame is refused as before.
TEST(FrameTest, AFrameFillsTheImageAsPixelByPixelCallsWould) {
  std::mt19937 random(47);
  for (uint32_t width : {256u, 180u}) {
    std::vector<uint8_t> frame(width * kFrameHeight);
    for (uint8_t& v : frame) v = static_cast<uint8_t>(random());
    WINBIO_BDB_ANSI_381_RECORD header{};
    header.HorizontalLineLength = static_cast<uint16_t>(width);
    header.VerticalLineLength = static_cast<uint16_t>(kFrameHeight);
    EngineContext context{};
    context.RecordHeader = &header;
    HYObject hImage = nullptr, hExpected = nullptr;
    Y_ASSERT_OK(YImageCreate(ypfRgb8U, width, kFrameHeight, 0, 0, &hImage));
    Y_ASSERT_OK(YImageCreate(ypfRgb8U, width, kFrameHeight, 0, 0, &hExpected));
    ASSERT_EQ(SampleFrameToImage(&context, frame.data(), hImage), Y_HR_S_OK);
    for (uint32_t y = 0; y < kFrameHeight; ++y) {
      for (uint32_t x = 0; x < width; ++x) {
        YUInt8 v = frame[y * width + x];
        YUInt8 values[3] = {v, v, v};
        HYObject hValue = nullptr;
        Y_ASSERT_OK(YArrayCreateUInt8(values, 3, 0, &hValue));
        Y_ASSERT_OK(YImageSetPixel(hExpected, x, y, hValue));
        YObjectUnref(hValue);
      }
    }
    EXPECT_EQ(ImageBytes(hImage), ImageBytes(hExpected)) << width;
    YSingle horz = 0, vert = 0;
    YImageGetHorzResolution(hImage, &horz);
    YImageGetVertResolution(hImage, &vert);
    EXPECT_EQ(horz, 385.0f);
    EXPECT_EQ(vert, 385.0f);
    YObjectUnref(hImage);
    YObjectUnref(hExpected);
    HYObject hSmall = nullptr;
    Y_ASSERT_OK(YImageCreate(ypfRgb8U, width - 1, kFrameHeight, 0, 0, &hSmall));
    EXPECT_EQ(SampleFrameToImage(&context, frame.data(), hSmall), Y_HR_E_POINTER) << width;
    YObjectUnref(hSmall);
  }
}

}  // namespace
