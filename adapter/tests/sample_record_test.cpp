// Sample records built from captures of the simulated sensor: a real
// 256 x 180 frame and its 180 x 180 crop in block and interleaved modes come
// back exact from SampleUnscrambleFrames, a background reference subtracts
// away, and the filler, markers and line lengths follow the frame width and
// the reference frame.  The frame file is read as raw bytes (an 8-bit BMP).
#include "adapter/tests/sensor_fixture.h"
#include "testing/test_data.h"

#include <cstdio>
#include <string>

namespace {

using namespace yadapter;
using namespace yadapter_test;

// The 8-bit grey BMP's pixels, top row first.
std::vector<uint8_t> ReadFrameFile() {
  std::string path = std::string(Y_TEST_DATA_DIR) + "/sensor-captures/capture-05-256x180.bmp";
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return {};
  // The expected size is 1,078 bytes of headers and palette plus 256 x 180 pixels. A missing or
  // short file gives an empty vector, which the caller's size check reports.
  std::vector<uint8_t> bytes(47158);
  size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  if (n != bytes.size()) return {};
  uint32_t offset = bytes[10] | bytes[11] << 8;
  std::vector<uint8_t> pixels(256 * 180);
  // BMP rows are stored bottom first, so row 0 is taken from stored row 179. A width of 256 is a
  // multiple of 4, so the rows carry no padding.
  for (uint32_t row = 0; row < 180; ++row)
    std::memcpy(pixels.data() + row * 256, bytes.data() + offset + (179 - row) * 256, 256);
  return pixels;
}

// Keeps the middle columns: (256 - 180) / 2 = 38 are dropped on each side, leaving 38 to 217.
std::vector<uint8_t> Crop180(const std::vector<uint8_t>& wide) {
  std::vector<uint8_t> narrow(180 * 180);
  for (uint32_t row = 0; row < 180; ++row) std::memcpy(narrow.data() + row * 180, wide.data() + row * 256 + 38, 180);
  return narrow;
}

// Reads a little-endian word; offset + 1 must still lie inside the vector.
uint16_t WordAt(const std::vector<uint8_t>& v, size_t offset) {
  return static_cast<uint16_t>(v[offset] | v[offset + 1] << 8);
}

class SampleRecordTest : public SensorFixture {
 protected:
  // One capture of pixels (width x 180) with the reference decided by the
  // probe value; block or interleaved scrambling.
  std::vector<uint8_t> CaptureRecord(uint32_t width, const std::vector<uint8_t>& pixels, bool reference,
                                     bool blockMode) {
    // The sensor is set up again for each width, so one test can capture several records without
    // state from the capture before.
    Destroy();
    Make(width, AdapterDefaultChannelKeys());
    sim_->SetFinger(pixels);
    // A uniform background of 255 is the value that subtraction must leave without effect on the
    // finger frame.
    sim_->SetBackground(std::vector<uint8_t>(pixels.size(), 255));
    sim_->SetBlockMode(blockMode);
    sim_->SetFingerAlwaysPresent(true);
    sim_->SetProbeScript({{reference ? 10 : 90, 16}});
    YOverlapped* pOverlapped = nullptr;
    EXPECT_EQ(SensorAdapterStartCapture(&pipeline_, WINBIO_PURPOSE_VERIFY, &pOverlapped), Y_HR_S_OK);
    // The adapter's channel has to agree with the mode set on the simulator. It is changed after
    // the start and before the capture is finished and pushed.
    if (!blockMode) Context()->Channel->Flags = 0;  // the firmware scrambles interleaved
    // The wait has no limit, so a capture that never signals its event hangs the test instead of
    // failing it.
    YPlatformWaitForSingleObject(pOverlapped->hEvent, Y_PLATFORM_INFINITE);
    uint32_t reject = 0;
    EXPECT_EQ(SensorAdapterFinishCapture(&pipeline_, &reject), Y_HR_S_OK);
    return Push();
  }
};

TEST_F(SampleRecordTest, ARealFrameComesBackExactInBothModesAndWidths) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<uint8_t> wide = ReadFrameFile();
  ASSERT_EQ(wide.size(), 256u * 180) << "the shared sensor capture";
  struct Case {
    uint32_t width;
    bool blockMode;
  };
  for (const Case c : {Case{256, true}, Case{256, false}, Case{180, true}, Case{180, false}}) {
    std::vector<uint8_t> pixels = c.width == 256 ? wide : Crop180(wide);
    std::vector<uint8_t> record = CaptureRecord(c.width, pixels, true, c.blockMode);
    // The record has the same length for both widths; a narrow frame leaves more room for filler.
    ASSERT_EQ(record.size(), 92296u + 85u);
    EngineView view(record);
    // Both buffers are sized for the wide frame. A 180-wide frame uses only the first 32,400
    // bytes, and the comparisons stop there.
    std::vector<uint8_t> frame1(kWideFrameBytes), frame2(kWideFrameBytes);
    int32_t hasReference = 0;
    SampleUnscrambleFrames(&view.context, frame1.data(), frame2.data(), &hasReference);
    EXPECT_EQ(view.header.HorizontalLineLength, c.width);
    ASSERT_EQ(hasReference, 1);
    // Checked before the subtraction as well, so an error in unscrambling is told apart from one
    // in subtracting.
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), frame1.begin())) << c.width << " " << c.blockMode;
    // The background reference (all 255) subtracts away.
    FrameSubtractReference(frame1.data(), frame2.data(), pixels.size());
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), frame1.begin()));
  }
}

TEST_F(SampleRecordTest, FillerMarkersAndLineLengthsFollowWidthAndReference) {
  struct Case {
    uint32_t width;
    bool reference;
  };
  for (const Case c : {Case{256, true}, Case{256, false}, Case{180, true}, Case{180, false}}) {
    std::vector<uint8_t> pixels(c.width * 180);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 + 1);
    std::vector<uint8_t> record = CaptureRecord(c.width, pixels, c.reference, true);
    ASSERT_EQ(record.size(), 92296u + 85u);
    std::vector<uint8_t> area(record.begin() + 136, record.begin() + 136 + kImageAreaBytes);
    // The image area holds the finger frame, then the reference if there is one, then filler. l is
    // 46,080 or 32,400 bytes, and r is either the same or 0.
    size_t l = c.width * 180, r = c.reference ? l : 0;
    EXPECT_EQ(WordAt(record, 124), c.width) << "horizontal line length";
    EXPECT_EQ(WordAt(record, 126), 180) << "vertical line length";
    EXPECT_EQ(record[44], 2);
    EXPECT_EQ(record[45], WINBIO_PURPOSE_VERIFY);
    // The marker is a pair of words that differ by FrameMarkerDelta; the cast makes the sum wrap
    // at 16 bits. With a reference, these offsets fall inside the reference frame and hold image
    // data.
    bool noReferenceMarker = WordAt(area, l + 4) == static_cast<uint16_t>(WordAt(area, l + 6) + FrameMarkerDelta);
    EXPECT_EQ(noReferenceMarker, !c.reference);
    // These offsets are past the end of a narrow finger frame (32,400) but inside a wide one
    // (46,080). A narrow reference covers 32,400 to 64,799 and so contains them too, which is why
    // the marker is expected only for a narrow frame without one.
    bool narrowMarker = WordAt(area, 46076) == static_cast<uint16_t>(WordAt(area, 46074) + FrameMarkerDelta);
    EXPECT_EQ(narrowMarker, c.width == 180 && !c.reference) << "never inside a narrow reference frame";
    size_t n = kImageAreaBytes - l - r;
    // The filler is copied from the finger bytes as they stand in the record, still scrambled, so
    // they are not compared with pixels.
    const uint8_t* finger = area.data();
    if (n > 0) {
      size_t last = n - 1;
      EXPECT_EQ(area[l + r + last], finger[(finger[0]) % l]) << "the last filler byte";
      // Filler byte j comes from finger index (n - 1 - j + finger[0]) % l, running backwards
      // through the frame. Offset 100 is clear of the marker words at l + 4 and l + 6.
      EXPECT_EQ(area[l + r + 100], finger[(n - 1 - 100 + finger[0]) % l]);
    }
    EngineView view(record);
    std::vector<uint8_t> frame1(kWideFrameBytes), frame2(kWideFrameBytes);
    // Starting at -1 shows that the call really writes 0 when there is no reference.
    int32_t hasReference = -1;
    SampleUnscrambleFrames(&view.context, frame1.data(), frame2.data(), &hasReference);
    EXPECT_EQ(hasReference, c.reference ? 1 : 0) << c.width;
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), frame1.begin()));
  }
}

// Takes one good capture, then edits its buffers in place and pushes again, so each refusal has a
// single known cause.
TEST_F(SampleRecordTest, CaptureFailuresBuildNoRecord) {
  sim_->SetFingerAlwaysPresent(true);
  ASSERT_EQ(Capture(), Y_HR_S_OK);
  auto* pData = reinterpret_cast<WINBIO_CAPTURE_DATA*>(Context()->CaptureBuffer);
  uint32_t reject = 0;
  pData->SensorStatus = 2;
  // Samples from before this point are dropped, so the check that gSamples is empty covers just
  // the two refused pushes.
  gSamples.clear();
  EXPECT_EQ(SensorAdapterPushDataToEngine(&pipeline_, 1, 0, &reject), WINBIO_E_BAD_CAPTURE);
  pData->SensorStatus = WINBIO_SENSOR_ACCEPT;
  // The sensor status is now accepted, but the capture's own result is a failure. The push must
  // return it and hand on the reject detail.
  pData->WinBioHresult = WINBIO_E_BAD_CAPTURE;
  pData->RejectDetail = WINBIO_FP_POOR_QUALITY;
  EXPECT_EQ(SensorAdapterPushDataToEngine(&pipeline_, 1, 0, &reject), WINBIO_E_BAD_CAPTURE);
  EXPECT_EQ(reject, WINBIO_FP_POOR_QUALITY);
  EXPECT_TRUE(gSamples.empty());
  // An enrollment capture keeps a reference frame that was not accepted.
  pData->WinBioHresult = 0;
  Context()->Purpose = WINBIO_PURPOSE_ENROLL_FOR_VERIFICATION;
  Context()->ReferenceFrameTaken = 1;
  reinterpret_cast<WINBIO_CAPTURE_DATA*>(Context()->ReferenceBuffer)->SensorStatus = 2;
  EXPECT_EQ(SensorAdapterPushDataToEngine(&pipeline_, 8, 0, &reject), Y_HR_S_OK);
  // The buffers stay as they were, with the reference still not accepted. Only the purpose in the
  // context and the second argument change, and the push is now refused.
  Context()->Purpose = WINBIO_PURPOSE_VERIFY;
  EXPECT_EQ(SensorAdapterPushDataToEngine(&pipeline_, 1, 0, &reject), WINBIO_E_BAD_CAPTURE);
}

}  // namespace
