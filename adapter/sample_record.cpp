// The sample record that the sensor half hands to the engine half: the
// finger frame, the reference frame or a filler read backwards from the
// finger frame, the in-band markers, the frame size in the ANSI 381 line
// lengths and the channel trailer; and the engine side's reading of it: the
// frame width, the unscrambling of both frames and the reference subtraction.
#include "adapter/adapter_private.h"

#include "core/kit/byte_cursor.h"
#include "platform/platform.h"

#include <cstring>
#include <vector>

namespace yadapter {
namespace {

using Layout = SampleRecordLayout;
using ycore::LoadUInt16LE;
using ycore::StoreUInt16LE;
using ycore::StoreUInt32LE;

// The frame bytes a capture buffer may hand over: its CaptureData.Size, at
// most one wide frame, at most what its allocation holds after the head.
uint32_t FrameBytes(const uint8_t* pBuffer, uint32_t allocated) {
  const auto* pData = reinterpret_cast<const WINBIO_CAPTURE_DATA*>(pBuffer);
  uint32_t n = pData->CaptureDataSize;
  if (n > kWideFrameBytes) n = kWideFrameBytes;
  uint32_t room = allocated > Y_CAPTURE_DATA_HEAD ? allocated - Y_CAPTURE_DATA_HEAD : 0;
  return n < room ? n : room;
}

bool HasImageKey(const SecureChannel* pChannel) {
  uint8_t key[8];
  bool has = pChannel != nullptr && RecordContainerRead(pChannel->Container, ChannelRecordImageKey, key, 8) == 0;
  YPlatformSecureZero(key, sizeof key);
  return has;
}

bool NoEnrollmentBit(uint8_t purpose) {
  return (purpose & (WINBIO_PURPOSE_ENROLL | WINBIO_PURPOSE_ENROLL_FOR_VERIFICATION |
                     WINBIO_PURPOSE_ENROLL_FOR_IDENTIFICATION)) == 0;
}

}  // namespace

YHResult SensorAdapterPushDataToEngine(PWINBIO_PIPELINE pPipeline, uint8_t purpose, uint8_t flags,
                                       uint32_t* pRejectDetail) {
  (void)flags;
  if (pPipeline == nullptr || pRejectDetail == nullptr) return Y_HR_E_POINTER;
  auto* pContext = static_cast<SensorContext*>(pPipeline->SensorContext);
  if (pContext == nullptr) return WINBIO_E_INVALID_DEVICE_STATE;
  *pRejectDetail = 0;
  if (pContext->CaptureBuffer == nullptr || pContext->CaptureBufferLength < Y_CAPTURE_DATA_HEAD)
    return WINBIO_E_NO_CAPTURE_DATA;
  const auto* pFinger = reinterpret_cast<const WINBIO_CAPTURE_DATA*>(pContext->CaptureBuffer);
  if (pFinger->SensorStatus != WINBIO_SENSOR_ACCEPT || pFinger->CaptureDataSize == 0) return WINBIO_E_BAD_CAPTURE;
  bool referenceTaken = pContext->ReferenceFrameTaken.load() != 0 && pContext->ReferenceBuffer != nullptr &&
                        pContext->ReferenceBufferLength >= Y_CAPTURE_DATA_HEAD;
  const auto* pReference = referenceTaken ? reinterpret_cast<const WINBIO_CAPTURE_DATA*>(pContext->ReferenceBuffer)
                                          : nullptr;
  if (referenceTaken && NoEnrollmentBit(pContext->Purpose) && pReference->SensorStatus != WINBIO_SENSOR_ACCEPT)
    return WINBIO_E_BAD_CAPTURE;
  if (pFinger->WinBioHresult == WINBIO_E_BAD_CAPTURE) {
    *pRejectDetail = pFinger->RejectDetail;
    return WINBIO_E_BAD_CAPTURE;
  }
  if (referenceTaken && pReference->WinBioHresult == WINBIO_E_BAD_CAPTURE) {
    *pRejectDetail = pReference->RejectDetail;
    return WINBIO_E_BAD_CAPTURE;
  }
  size_t t = 0;
  const uint8_t* pTrailer = nullptr;
  if (pContext->Channel != nullptr) {
    // A sample goes with its trailer or not at all: without it the engine
    // would have no key for the frames.  The trailer fails as the set-up
    // does when a key cannot be drawn.
    pTrailer = SecureChannelExportTrailer(pContext->Channel, &t);
    if (pTrailer == nullptr) return WINBIO_E_DEVICE_FAILURE;
  }
  size_t total = Layout::kImageArea + kImageAreaBytes + t;
  auto* pRecord = static_cast<uint8_t*>(AdapterHeapAlloc(total));
  if (pRecord == nullptr) return Y_HR_E_OUTOFMEMORY;
  uint8_t* area = pRecord + Layout::kImageArea;
  uint32_t l = FrameBytes(pContext->CaptureBuffer, pContext->CaptureBufferLength);
  std::memcpy(area, pFinger->CaptureDataBytes, l);
  uint32_t r = 0;
  if (referenceTaken) {
    r = FrameBytes(pContext->ReferenceBuffer, pContext->ReferenceBufferLength);
    std::memcpy(area + l, pReference->CaptureDataBytes, r);
  }
  size_t fill = kImageAreaBytes - l - r;
  const uint8_t* finger = pFinger->CaptureDataBytes;
  for (size_t j = 0; j < fill; ++j) area[l + r + j] = finger[(fill - 1 - j + finger[0]) % l];
  // The narrow marker lies inside a 180-wide reference frame (bytes
  // 46,074..46,077): it is written into the filler only.
  uint16_t width = static_cast<uint16_t>(l == kWideFrameBytes ? kWideWidth : kNarrowWidth);
  if (l < kWideFrameBytes && r == 0) {
    StoreUInt16LE(area + kNarrowMarkerOffset,
                  static_cast<uint16_t>(LoadUInt16LE(area + kNarrowMarkerOffset + 2) - FrameMarkerDelta));
  }
  if (r == 0) StoreUInt16LE(area + l + 6, static_cast<uint16_t>(LoadUInt16LE(area + l + 4) - FrameMarkerDelta));
  if (t > 0) std::memcpy(area + kImageAreaBytes, pTrailer, t);
  uint32_t blockLength = static_cast<uint32_t>(Layout::kBlockHeadBytes + kImageAreaBytes + t);
  StoreUInt32LE(pRecord + Layout::kHeaderBlockSizeAt, static_cast<uint32_t>(Layout::kHeaderBlockBytes));
  StoreUInt32LE(pRecord + Layout::kHeaderBlockOffsetAt, static_cast<uint32_t>(Layout::kHeaderBlock));
  StoreUInt32LE(pRecord + Layout::kStandardBlockSizeAt, blockLength);
  StoreUInt32LE(pRecord + Layout::kStandardBlockOffsetAt, static_cast<uint32_t>(Layout::kStandardBlock));
  pRecord[Layout::kHeaderBlock + Layout::kSubtypeAt] = 2;
  pRecord[Layout::kHeaderBlock + Layout::kPurposeAt] = purpose;
  uint8_t* pImageRecord = pRecord + Layout::kImageRecord;
  StoreUInt32LE(pImageRecord + Layout::kBlockLengthAt, blockLength);
  StoreUInt16LE(pImageRecord + Layout::kLineWidthAt, width);
  StoreUInt16LE(pImageRecord + Layout::kLineHeightAt, static_cast<uint16_t>(kFrameHeight));
  YHResult result = EngineInterfaceAcceptSampleData(pPipeline, reinterpret_cast<WINBIO_BIR*>(pRecord), total, purpose,
                                                    pRejectDetail);
  AdapterHeapFreeWiped(pRecord, total);
  return result;
}

bool FrameUnscramble(const SecureChannel* pChannel, uint8_t* pFrame, uint32_t width, uint32_t height) {
  uint8_t key[8], c[8], p[8];
  if (pChannel == nullptr || RecordContainerRead(pChannel->Container, ChannelRecordImageKey, key, 8) != 0) {
    YPlatformSecureZero(key, sizeof key);
    return false;
  }
  std::memcpy(c, pChannel->KeyA, 8);
  uint32_t bytes = width * height;
  if ((pChannel->Flags.load() & 1u) != 0) {
    for (uint32_t offset = 0; offset + 8 <= bytes; offset += 8) {
      uint8_t* b = pFrame + offset;
      ScramblerUnmixBlock(p, b, key);
      XorBlock8(p, p, c);
      std::memcpy(c, b, 8);
      std::memcpy(b, p, 8);
    }
  } else {
    std::vector<uint8_t> input(pFrame, pFrame + bytes);
    uint8_t b[8];
    for (uint32_t q = 0; q + 4 <= height; q += 4) {
      for (uint32_t k = 0; k < width / 2; ++k) {
        std::memcpy(b, input.data() + 2 * k * height + q, 4);
        std::memcpy(b + 4, input.data() + (2 * k + 1) * height + q, 4);
        ScramblerUnmixBlock(p, b, key);
        XorBlock8(p, p, c);
        std::memcpy(c, b, 8);
        for (uint32_t i = 0; i < 4; ++i) {
          uint32_t row = height - 1 - q - i;
          pFrame[row * width + 2 * k] = p[i];
          pFrame[row * width + 2 * k + 1] = p[4 + i];
        }
      }
    }
    YPlatformSecureZero(input.data(), input.size());
  }
  YPlatformSecureZero(key, sizeof key);
  YPlatformSecureZero(c, sizeof c);
  YPlatformSecureZero(p, sizeof p);
  return true;
}

void FrameSubtractReference(uint8_t* pFrame, const uint8_t* pReference, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    int value = pFrame[i] - pReference[i] + 255;
    pFrame[i] = static_cast<uint8_t>(value > 255 ? 255 : value);
  }
}

bool SampleUnscrambleFrames(EngineContext* pContext, uint8_t* pFrame1, uint8_t* pFrame2, int32_t* pHasReference) {
  *pHasReference = 0;
  // The held sample's own length (the buffer may be larger after a longer
  // one); a context that never held a sample has only its capacity.
  size_t s = pContext->SamplePayloadLength != 0 ? pContext->SamplePayloadLength : pContext->SampleBufferSize;
  const uint8_t* sample = pContext->SampleBuffer;
  if (sample == nullptr || s < kImageAreaBytes) return false;
  ycore::ByteCursor cursor(sample, s);
  uint32_t width = kWideWidth;
  uint16_t lineWidth = pContext->RecordHeader != nullptr ? pContext->RecordHeader->HorizontalLineLength : 0;
  uint16_t lineHeight = pContext->RecordHeader != nullptr ? pContext->RecordHeader->VerticalLineLength : 0;
  if (s > kImageAreaBytes) {
    // The line lengths, which the sensor half writes, are preferred; the
    // narrow marker decides only for a record without them.
    if (lineHeight == kFrameHeight && (lineWidth == kWideWidth || lineWidth == kNarrowWidth)) {
      width = lineWidth;
    } else if (LoadUInt16LE(sample + kNarrowMarkerOffset + 2) ==
               static_cast<uint16_t>(LoadUInt16LE(sample + kNarrowMarkerOffset) + FrameMarkerDelta)) {
      width = kNarrowWidth;
    }
    const YUInt8* pTrailer = nullptr;
    if (cursor.Seek(kImageAreaBytes) == Y_OK && cursor.View(s - kImageAreaBytes, &pTrailer) == Y_OK)
      SecureChannelImportTrailer(&pContext->Channel, pTrailer, s - kImageAreaBytes);
  }
  uint32_t frameBytes = width * kFrameHeight;
  if (pContext->RecordHeader != nullptr) {
    pContext->RecordHeader->HorizontalLineLength = static_cast<uint16_t>(width);
    pContext->RecordHeader->VerticalLineLength = static_cast<uint16_t>(kFrameHeight);
  }
  *pHasReference = LoadUInt16LE(sample + frameBytes + 4) !=
                           static_cast<uint16_t>(LoadUInt16LE(sample + frameBytes + 6) + FrameMarkerDelta)
                       ? 1
                       : 0;
  // Without the channel's image key the frames are not unscrambled at all:
  // a key of the engine's own would only make noise of them, and some noise
  // extracts as a template.
  const SecureChannel* pChannel = pContext->Channel;
  if (!HasImageKey(pChannel)) return false;
  std::memcpy(pFrame1, sample, kWideFrameBytes);
  if (!FrameUnscramble(pChannel, pFrame1, width, kFrameHeight)) return false;
  if (*pHasReference != 0) {
    std::memcpy(pFrame2, sample + frameBytes, kWideFrameBytes);
    if (!FrameUnscramble(pChannel, pFrame2, width, kFrameHeight)) return false;
  }
  return true;
}

}  // namespace yadapter
