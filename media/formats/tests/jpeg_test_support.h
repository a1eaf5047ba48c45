// What the IHead, lossless JPEG and JPEG tests share: owned references, the
// bytes of the shared data files, images from raw pixels and their pixels
// back, the properties of an info, and streams that fail on request.
#pragma once

#include "media/formats.h"
#include "media/image/image_private.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef Y_MEDIA_TEST_DATA_DIR
#define Y_MEDIA_TEST_DATA_DIR ""
#endif

namespace jtest {

using Bytes = std::vector<YUInt8>;

using ytest::Ref;

struct StreamRef {
  HYStream h = nullptr;
  StreamRef() = default;
  StreamRef(const StreamRef&) = delete;
  StreamRef& operator=(const StreamRef&) = delete;
  ~StreamRef() {
    if (h != nullptr) YObjectUnref(reinterpret_cast<HYObject>(h));
  }
};

struct StringRef {
  HYString h = nullptr;
  StringRef() = default;
  StringRef(const StringRef&) = delete;
  StringRef& operator=(const StringRef&) = delete;
  ~StringRef() { YStringUnref(h); }
};

using ytest::DataPath;
inline std::string NistPath(const std::string& relative) { return DataPath("nist/imgtools/" + relative); }

using ytest::ReadFile;

// The data file's bytes; the test fails when it is missing.
inline Bytes DataFile(const std::string& path) {
  Bytes bytes = ReadFile(path);
  EXPECT_FALSE(bytes.empty()) << "missing " << path;
  return bytes;
}

// A new image of the format holding the interleaved rows of pixels (rows of
// width x bytes-per-pixel bytes).
inline YResult ImageFromPixels(YPixelFormat format, YUInt32 width, YUInt32 height, const Bytes& pixels,
                               HYObject* phImage) {
  Y_CHECK(YImageCreate(format, width, height, 0, 0, phImage));
  const YSizeType rowBytes = static_cast<YSizeType>(width) * ymedia::PixelSize(format);
  const YSizeType stride = ymedia::ImageStride(*phImage);
  YUInt8* pPlane = ymedia::ImagePlanePtr(*phImage, 0);
  for (YUInt32 y = 0; y < height && (y + 1) * rowBytes <= pixels.size(); ++y) {
    std::memcpy(pPlane + y * stride, pixels.data() + y * rowBytes, rowBytes);
  }
  return Y_OK;
}

// The image's rows without their padding (interleaved single-plane formats).
inline Bytes PixelsOf(HYObject hImage) {
  const YPixelFormat format = ymedia::ImageFormatOf(hImage);
  const YSizeType rowBytes = (static_cast<YSizeType>(ymedia::ImageWidth(hImage)) * ymedia::BitsPerPixel(format) + 7) / 8;
  Bytes out;
  const YUInt8* pPlane = ymedia::ImagePlanePtr(hImage, 0);
  for (YUInt32 y = 0; y < ymedia::ImageHeight(hImage); ++y) {
    const YUInt8* row = pPlane + y * ymedia::ImageStride(hImage);
    out.insert(out.end(), row, row + rowBytes);
  }
  return out;
}

// A property of an object read as T.
template <typename T>
T Property(HYObject hObject, const char* szName, YTypeOfProc pTypeOf) {
  T value{};
  Y_EXPECT_OK(YObjectGetPropertyValueA(hObject, szName, pTypeOf, 0, &value, sizeof value, 1, nullptr))
      << szName << ": " << ytest::Narrow(ytest::Text(ycore::ErrorPeekLast().message));
  return value;
}

inline std::string TextProperty(HYObject hObject, const char* szName) {
  StringRef value;
  Y_EXPECT_OK(YObjectGetPropertyValueA(hObject, szName, YStringTypeOf, 0, &value.h, sizeof value.h, 1, nullptr))
      << szName;
  return value.h == nullptr ? std::string() : ytest::Narrow(ytest::ShownTextW(value.h));
}

// Reads an image and its info from memory with the given format (NULL:
// detected).
inline YResult LoadFromMemory(const Bytes& bytes, HYObject hFormat, YUInt32 flags, HYObject* phInfo,
                              HYObject* phImage) {
  return YImageCreateFromMemory(bytes.empty() ? static_cast<const void*>("") : bytes.data(), bytes.size(), hFormat,
                                flags, nullptr, phInfo, phImage);
}

// The bytes an image saves to with the format and info.
inline Bytes SaveToMemory(HYObject hImage, HYObject hFormat, HYObject hInfo, YResult* pResult = nullptr) {
  void* pBuffer = nullptr;
  YSizeType size = 0;
  const YResult result = YImageSaveToMemory(hImage, hFormat, hInfo, 0, &pBuffer, &size);
  if (pResult != nullptr) {
    *pResult = result;
  } else {
    Y_EXPECT_OK(result);
  }
  Bytes out(static_cast<const YUInt8*>(pBuffer), static_cast<const YUInt8*>(pBuffer) + (pBuffer != nullptr ? size : 0));
  YMemoryFree(pBuffer);
  return out;
}

using ytest::LastMessage;

}  // namespace jtest
