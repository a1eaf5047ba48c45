// The host's images (image_input.h): format detection, the header's bounds
// before decoding, gray conversion, the resolution and the sensor frame.
#include "tools/service_host/image_input.h"

#include "core/core.h"
#include "core/types.h"
#include "core/values.h"
#include "media/image.h"
#include "tools/sensor_sim/frame_source.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace yhost {
namespace {

// YObjectUnref, which refuses NULL, for what may not have been made.
void Release(HYObject hObject) {
  if (hObject != nullptr) YObjectUnref(hObject);
}

struct Held {
  HYObject h = nullptr;
  ~Held() { Release(h); }
};

// The library's message for a failed call: the thread's last error, or
// the code's default text.
std::string LibraryMessage(YResult result) {
  char text[512] = "";
  HYError hError = nullptr;
  if (Y_SUCCEEDED(YErrorGetLast(nullptr, &hError)) && hError != nullptr) {
    if (Y_FAILED(YErrorGetMessageA(hError, text, static_cast<YInt32>(sizeof text)))) text[0] = 0;
    Release(reinterpret_cast<HYObject>(hError));
  }
  if (text[0] == 0 && Y_FAILED(YErrorGetDefaultMessageA(result, text, static_cast<YInt32>(sizeof text)))) text[0] = 0;
  return text[0] != 0 ? Printable(text) : "error " + std::to_string(result);
}

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", v);
  return text;
}

// A file the library could be given: present, and a regular file.
bool CheckFile(const std::string& path, std::string* pError) {
  struct stat s {};
  if (stat(path.c_str(), &s) != 0) {
    *pError = Printable(path) + ": no such file";
    return false;
  }
  if ((s.st_mode & S_IFMT) == S_IFDIR) {
    *pError = Printable(path) + ": a folder, not an image file";
    return false;
  }
  if (s.st_size == 0) {
    *pError = Printable(path) + ": an empty file, not an image";
    return false;
  }
  return true;
}

// The header's image size, read through the format's info before any
// pixel is decoded.
bool HeaderSize(const std::string& path, HYObject* phFormat, uint64_t* pWidth, uint64_t* pHeight,
                std::string* pError) {
  Held reader, info;
  YResult r = YImageReaderCreateFromFileA(path.c_str(), 0, &reader.h);
  if (Y_FAILED(r)) {
    *pError = Printable(path) + ": " + LibraryMessage(r);
    return false;
  }
  if (reader.h == nullptr) {
    *pError = Printable(path) +
              ": not an image of a format the library reads (BMP, PNG, TIFF, JPEG, JPEG 2000, WSQ, NIST IHead)";
    return false;
  }
  r = YImageReaderReadInfo(reader.h, 0, &info.h);
  if (Y_FAILED(r) || info.h == nullptr) {
    *pError = Printable(path) + ": " + (Y_FAILED(r) ? LibraryMessage(r) : std::string("holds no image"));
    return false;
  }
  YInt64 width = 0, height = 0;
  if (Y_FAILED(YObjectGetPropertyValueA(info.h, "Width", YInt64TypeOf, 0, &width, sizeof width, 1, nullptr)) ||
      Y_FAILED(YObjectGetPropertyValueA(info.h, "Height", YInt64TypeOf, 0, &height, sizeof height, 1, nullptr))) {
    *pError = Printable(path) + ": the header gives no image size";
    return false;
  }
  *pWidth = static_cast<uint64_t>(width < 0 ? -width : width);
  *pHeight = static_cast<uint64_t>(height < 0 ? -height : height);
  return Y_SUCCEEDED(YImageReaderGetFormat(reader.h, phFormat));
}

bool SizeInBounds(const std::string& path, uint64_t width, uint64_t height, std::string* pError) {
  if (width >= 1 && height >= 1 && width <= ysim::kMaxImageSide && height <= ysim::kMaxImageSide) return true;
  *pError = Printable(path) + ": the image is " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels; the host takes 1 to " + std::to_string(ysim::kMaxImageSide) + " pixels each way";
  return false;
}

}  // namespace

std::string Printable(const std::string& text) {
  std::string shown;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      shown += escape;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

bool FrameFromFile(const std::string& path, const FrameRequest& request, std::vector<uint8_t>* pFrame,
                   std::string* pNote, std::string* pError) {
  pNote->clear();
  if (!CheckFile(path, pError)) return false;
  Held format, image, gray;
  uint64_t headerWidth = 0, headerHeight = 0;
  if (!HeaderSize(path, &format.h, &headerWidth, &headerHeight, pError) ||
      !SizeInBounds(path, headerWidth, headerHeight, pError))
    return false;
  YResult r = YImageCreateFromFileA(path.c_str(), format.h, 0, nullptr, &image.h);
  if (Y_FAILED(r) || image.h == nullptr) {
    *pError = Printable(path) + ": " + (Y_FAILED(r) ? LibraryMessage(r) : std::string("holds no image"));
    return false;
  }
  YUInt32 width = 0, height = 0;
  YSingle fileppi = 0;
  YBoolean aspectOnly = Y_FALSE;
  if (Y_FAILED(YImageGetWidth(image.h, &width)) || Y_FAILED(YImageGetHeight(image.h, &height)) ||
      Y_FAILED(YImageGetHorzResolution(image.h, &fileppi)) ||
      Y_FAILED(YImageGetResolutionIsAspectRatio(image.h, &aspectOnly))) {
    *pError = Printable(path) + ": " + LibraryMessage(Y_E_OPERATION_FAILED);
    return false;
  }
  if (!SizeInBounds(path, width, height, pError)) return false;
  double ppi = fileppi;
  if (request.ppi > 0) {
    ppi = request.ppi;
  } else if (aspectOnly || !(ppi > 0)) {
    ppi = kAssumedResolution;
    *pNote = Printable(path) + ": the file states no resolution; taken as 500 ppi (--ppi N sets another)";
  }
  if (!(ppi >= ysim::kMinImageResolution && ppi <= ysim::kMaxImageResolution)) {
    *pError = Printable(path) + ": a resolution of " + Number(ppi) +
              " pixels per inch; the host takes 100 to 2000 ppi (--ppi N overrides the file's)";
    return false;
  }
  r = YImageToGrayscale(image.h, &gray.h);
  YPixelFormat pixelFormat = 0;
  YSizeType stride = 0;
  void* pPixels = nullptr;
  if (Y_FAILED(r) || Y_FAILED(r = YImageGetPixelFormat(gray.h, &pixelFormat)) ||
      Y_FAILED(r = YImageGetStride(gray.h, &stride)) || Y_FAILED(r = YImageGetPixelsPtr(gray.h, &pPixels))) {
    *pError = Printable(path) + ": cannot be turned into gray: " + LibraryMessage(r);
    return false;
  }
  if (pixelFormat != ypfGrayscale8U) {
    *pError = Printable(path) + ": cannot be turned into 8-bit gray";
    return false;
  }
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height);
  for (YUInt32 y = 0; y < height; ++y)
    std::memcpy(rows.data() + static_cast<size_t>(y) * width, static_cast<const uint8_t*>(pPixels) + y * stride,
                width);
  *pFrame = ysim::FrameFromImage(rows.data(), width, height, ppi, request.frameWidth, 255);
  if (pFrame->size() != static_cast<size_t>(request.frameWidth) * 180) {
    *pError = Printable(path) + ": the image gives no sensor frame";
    return false;
  }
  return true;
}

}  // namespace yhost
