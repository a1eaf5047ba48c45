// What the WSQ and NIST comment tests share: owned references, the bytes of
// the shared data files, decoding and encoding through the framework with the
// registered WSQ format, and pixel comparison.
#pragma once

#include "media/formats/wsq_private.h"
#include "testing/shared.h"
#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef Y_MEDIA_TEST_DATA_DIR
#define Y_MEDIA_TEST_DATA_DIR ""
#endif

namespace wsqtest {

using Bytes = std::vector<YUInt8>;

using ytest::Ref;

struct Str {
  HYString h = nullptr;
  Str() = default;
  Str(const Str&) = delete;
  Str& operator=(const Str&) = delete;
  ~Str() { YStringUnref(h); }
  HYString* out() {
    YStringUnref(h);
    h = nullptr;
    return &h;
  }
};

using ytest::DataPath;

using ytest::ReadFile;

inline bool HaveData() { return !ReadFile(DataPath("nist/imgtools/data/finger/gray/wsq/finger.wsq")).empty(); }

#define WSQ_REQUIRE_DATA()                                              \
  do {                                                                  \
    Y_SKIP_WITHOUT_TEST_DATA();                                         \
    ASSERT_TRUE(::wsqtest::HaveData()) << "no NIST test data";          \
  } while (0)

inline HYObject WsqFormat() {
  HYObject hFormat = nullptr;
  Y_EXPECT_OK(YImageFormatGetWsq(&hFormat));
  return hFormat;
}

// Decodes bytes with the WSQ format; the info and image on success.
inline YResult Decode(const Bytes& bytes, YUInt32 flags, Ref* pInfo, Ref* pImage) {
  Ref buffer;
  Y_CHECK(YBufferCreateFromPtr(const_cast<YUInt8*>(bytes.data()), bytes.size(), Y_FALSE, buffer.out()));
  return YImageCreateFromBuffer(buffer.get(), WsqFormat(), flags, nullptr, pInfo != nullptr ? pInfo->out() : nullptr,
                                pImage != nullptr ? pImage->out() : nullptr);
}

// Encodes an image with an info (NULL: a fresh one) and flags.
inline YResult Encode(HYObject hImage, HYObject hInfo, YUInt32 flags, Bytes* pBytes) {
  void* p = nullptr;
  YSizeType size = 0;
  YResult result = YImageSaveToMemory(hImage, WsqFormat(), hInfo, flags, &p, &size);
  if (Y_SUCCEEDED(result)) pBytes->assign(static_cast<YUInt8*>(p), static_cast<YUInt8*>(p) + size);
  YMemoryFree(p);
  return result;
}

// The pixels of an 8-bit gray image, row by row without padding.
inline Bytes Pixels(HYObject hImage) {
  YUInt32 width = 0, height = 0;
  YSizeType stride = 0;
  void* p = nullptr;
  Y_EXPECT_OK(YImageGetWidth(hImage, &width));
  Y_EXPECT_OK(YImageGetHeight(hImage, &height));
  Y_EXPECT_OK(YImageGetStride(hImage, &stride));
  Y_EXPECT_OK(YImageGetPixelsPtr(hImage, &p));
  Bytes out;
  for (YUInt32 y = 0; y < height; ++y) {
    const YUInt8* row = static_cast<const YUInt8*>(p) + y * stride;
    out.insert(out.end(), row, row + width);
  }
  return out;
}

// A gray image of the given pixels (row-major, no padding).
inline YResult MakeGray(const Bytes& pixels, YUInt32 width, YUInt32 height, YSingle resolution, Ref* pImage) {
  Y_CHECK(YImageCreate(ypfGrayscale8U, width, height, 0, 0, pImage->out()));
  void* p = nullptr;
  YSizeType stride = 0;
  YImageGetPixelsPtr(pImage->get(), &p);
  YImageGetStride(pImage->get(), &stride);
  for (YUInt32 y = 0; y < height; ++y) {
    std::copy(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width,
              pixels.begin() + static_cast<std::ptrdiff_t>(y + 1) * width, static_cast<YUInt8*>(p) + y * stride);
  }
  YImageSetHorzResolution(pImage->get(), resolution);
  return YImageSetVertResolution(pImage->get(), resolution);
}

struct Difference {
  size_t differing = 0;   // pixels that differ at all
  size_t beyondOne = 0;   // pixels that differ by more than 1
  int largest = 0;
};

inline Difference Compare(const Bytes& a, const Bytes& b) {
  Difference d;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const int delta = std::abs(int(a[i]) - int(b[i]));
    if (delta > 0) ++d.differing;
    if (delta > 1) ++d.beyondOne;
    if (delta > d.largest) d.largest = delta;
  }
  return d;
}

inline double Psnr(const Bytes& a, const Bytes& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
  const double mse = sum / double(a.size());
  return 10 * std::log10(255.0 * 255.0 / mse);
}

inline std::string Value(HYObject hNistCom, const char* key) {
  Str value;
  Y_EXPECT_OK(YNistComGetValueA(hNistCom, key, value.out()));
  return value.h == nullptr ? std::string("<none>") : ytest::TextA(value.h);
}

inline Bytes SaveComment(HYObject hNistCom) {
  Ref buffer;
  Y_EXPECT_OK(YObjectSaveToBuffer(hNistCom, 0, buffer.out()));
  void* p = nullptr;
  YSizeType size = 0;
  YBufferGetPtr(buffer.get(), &p);
  YBufferGetSize(buffer.get(), &size);
  return Bytes(static_cast<YUInt8*>(p), static_cast<YUInt8*>(p) + size);
}

}  // namespace wsqtest
