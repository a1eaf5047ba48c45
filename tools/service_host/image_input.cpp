// The host's images (image_input.h): the file read once, format detection,
// the header's bounds before decoding, gray from the colour channels, the
// resolution and the sensor frame, all through the loaded library's
// functions.
#include "tools/service_host/image_input.h"

#include "tools/service_host/library_loader.h"
#include "tools/sensor_sim/frame_source.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <utility>

namespace yhost {
namespace {

// YObjectUnref, which refuses NULL, for what may not have been made.
void Release(const ImageFunctions& y, HYObject hObject) {
  if (hObject != nullptr) y.YObjectUnref(hObject);
}

// One reference the host holds while it reads an image, released through
// the library's functions when the holder goes.  get() reads it; a call that
// stores a new reference stores into out(), which releases what was held.
class Held {
 public:
  explicit Held(const ImageFunctions& y, HYObject hObject = nullptr) : y_(y), h_(hObject) {}
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() { Release(y_, h_); }
  HYObject get() const { return h_; }
  HYObject* out() {
    Release(y_, h_);
    h_ = nullptr;
    return &h_;
  }

 private:
  const ImageFunctions& y_;
  HYObject h_ = nullptr;
};

// The library's message for a failed call: the thread's last error, or
// the code's default text.
std::string LibraryMessage(const ImageFunctions& y, YResult result) {
  char text[512] = "";
  HYError hError = nullptr;
  if (Y_SUCCEEDED(y.YErrorGetLast(nullptr, &hError)) && hError != nullptr) {
    if (Y_FAILED(y.YErrorGetMessageA(hError, text, static_cast<YInt32>(sizeof text)))) text[0] = 0;
    Release(y, reinterpret_cast<HYObject>(hError));
  }
  if (text[0] == 0 && Y_FAILED(y.YErrorGetDefaultMessageA(result, text, static_cast<YInt32>(sizeof text))))
    text[0] = 0;
  // A system message ends with a line break of its own.
  size_t length = std::strlen(text);
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r')) text[--length] = 0;
  return text[0] != 0 ? Printable(text) : "error " + std::to_string(result);
}

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", v);
  return text;
}

// A file the host can read an image from: present and not a folder; the
// size of a regular file in *pSize, 0 for any other (a pipe, a FIFO, a
// device, a file of /proc), which tells no size and is read to its end.
// The path's bytes go to the system as they are: on POSIX any name, on
// Windows a name in the process's code page.
bool CheckFile(const std::string& path, uint64_t* pSize, std::string* pError) {
  struct stat s {};
  if (stat(path.c_str(), &s) != 0) {
    *pError = Printable(path) + (errno == ENOENT || errno == ENOTDIR ? std::string(": no such file")
                                                                      : ": " + std::string(std::strerror(errno)));
    return false;
  }
  if ((s.st_mode & S_IFMT) == S_IFDIR) {
    *pError = Printable(path) + ": a folder, not an image file";
    return false;
  }
  *pSize = (s.st_mode & S_IFMT) == S_IFREG && s.st_size > 0 ? static_cast<uint64_t>(s.st_size) : 0;
  return true;
}

// The file's bytes, read once: the header's size and the pixels are both
// taken from this one copy, so that the image checked is the image decoded.
// A file above the size of an uncompressed image of the host's largest size
// with four 16-bit channels, and a megabyte for its headers, is refused:
// unread when its size says so, else once that many bytes have come.  A
// file is empty when it gives no byte (a file of /proc states size 0).
constexpr uint64_t kMaxFileBytes = uint64_t{ysim::kMaxImageSide} * ysim::kMaxImageSide * 8 + (uint64_t{1} << 20);

std::string TooLarge(const std::string& path, uint64_t size) {
  return Printable(path) + ": a file of " + std::to_string(size) + " bytes; the host reads image files of " +
         std::to_string(kMaxFileBytes) + " bytes at most";
}
// A file read past the bound (a device or pipe that does not end): its size
// is unknown, only that it passes the bound.
std::string LongerThanTheBound(const std::string& path) {
  return Printable(path) + ": a file of more than " + std::to_string(kMaxFileBytes) +
         " bytes; the host reads image files of " + std::to_string(kMaxFileBytes) + " bytes at most";
}

// The host opens the file itself: the library reads the image from memory,
// so the path needs no conversion to the library's text, and no name the
// system takes is out of reach.
bool ReadFileBytes(const std::string& path, uint64_t size, std::vector<uint8_t>* pBytes, std::string* pError) {
  if (size > kMaxFileBytes) {
    *pError = TooLarge(path, size);
    return false;
  }
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    *pError = Printable(path) + ": " + (errno != 0 ? std::strerror(errno) : "cannot be opened");
    return false;
  }
  // What the file holds when it is read, up to the limit (it may have
  // changed since its size was taken, and a pipe tells none).  Room is
  // reserved for its size and one byte more, which shows whether it grew
  // meanwhile; a file that grows, or tells no size, gets room for the
  // bound and one byte at once, so that the buffer never doubles and
  // copies on its way: the bytes read are touched a step at a time, and
  // reading stops one byte past the bound.
  constexpr size_t kStep = size_t{1} << 20;
  constexpr size_t kRoom = static_cast<size_t>(kMaxFileBytes) + 1;
  pBytes->clear();
  pBytes->reserve(size != 0 ? static_cast<size_t>(size) + 1 : kRoom);
  size_t filled = 0;
  bool failed = false;
  while (filled < kRoom) {
    if (filled == pBytes->capacity()) pBytes->reserve(kRoom);
    pBytes->resize(filled + std::min(kStep, pBytes->capacity() - filled));
    const size_t count = std::fread(pBytes->data() + filled, 1, pBytes->size() - filled, file);
    filled += count;
    pBytes->resize(filled);
    if (count == 0) {
      failed = std::ferror(file) != 0;
      break;
    }
  }
  const int error = errno;
  std::fclose(file);
  if (failed) {
    *pError = Printable(path) + ": " + (error != 0 ? std::strerror(error) : "cannot be read");
    return false;
  }
  if (filled > kMaxFileBytes) {
    *pError = LongerThanTheBound(path);
    return false;
  }
  if (filled == 0) {
    *pError = Printable(path) + ": an empty file, not an image";
    return false;
  }
  pBytes->resize(filled);
  return true;
}

uint32_t BigEndian32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// The image size of a bare JPEG 2000 code stream from its SIZ segment,
// which follows the start-of-code-stream marker (ISO/IEC 15444-1 A.5.1):
// the reference grid less the image offset.  The JPEG 2000 reader's header
// of a code stream without a JP2 box gives no size.
bool CodeStreamSize(const std::vector<uint8_t>& bytes, uint64_t* pWidth, uint64_t* pHeight) {
  static const uint8_t kStart[4] = {0xFF, 0x4F, 0xFF, 0x51};  // SOC, SIZ
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kStart, sizeof kStart) != 0) return false;
  const uint32_t xsiz = BigEndian32(&bytes[8]), ysiz = BigEndian32(&bytes[12]);
  const uint32_t xosiz = BigEndian32(&bytes[16]), yosiz = BigEndian32(&bytes[20]);
  *pWidth = xsiz > xosiz ? xsiz - xosiz : 0;
  *pHeight = ysiz > yosiz ? ysiz - yosiz : 0;
  return true;
}

// The header's image size, read through the format's info before any
// pixel is decoded; the info is kept for the messages of a refusal.
bool HeaderSize(const ImageFunctions& y, const std::string& path, const std::vector<uint8_t>& bytes,
                HYObject* phFormat, HYObject* phInfo, uint64_t* pWidth, uint64_t* pHeight, std::string* pError) {
  Held reader{y};
  YResult r = y.YImageReaderCreateFromMemory(bytes.data(), bytes.size(), 0, reader.out());
  if (Y_FAILED(r)) {
    *pError = Printable(path) + ": " + LibraryMessage(y, r);
    return false;
  }
  if (reader.get() == nullptr) {
    *pError = Printable(path) +
              ": not an image of a format the library reads (BMP, PNG, TIFF, JPEG, JPEG 2000, WSQ, NIST IHead)";
    return false;
  }
  r = y.YImageReaderReadInfo(reader.get(), 0, phInfo);
  if (Y_FAILED(r) || *phInfo == nullptr) {
    *pError = Printable(path) + ": " + (Y_FAILED(r) ? LibraryMessage(y, r) : std::string("holds no image"));
    return false;
  }
  YInt64 width = 0, height = 0;
  if (Y_FAILED(y.YObjectGetPropertyValueA(*phInfo, "Width", y.YInt64TypeOf, 0, &width, sizeof width, 1, nullptr)) ||
      Y_FAILED(y.YObjectGetPropertyValueA(*phInfo, "Height", y.YInt64TypeOf, 0, &height, sizeof height, 1, nullptr))) {
    *pError = Printable(path) + ": the header gives no image size";
    return false;
  }
  *pWidth = static_cast<uint64_t>(width < 0 ? -width : width);
  *pHeight = static_cast<uint64_t>(height < 0 ? -height : height);
  if (Y_FAILED(y.YImageReaderGetFormat(reader.get(), phFormat))) {
    *pError = Printable(path) + ": " + LibraryMessage(y, Y_E_OPERATION_FAILED);
    return false;
  }
  HYObject hJpeg2K = nullptr;
  if (*pWidth == 0 && *pHeight == 0 && Y_SUCCEEDED(y.YImageFormatGetJpeg2K(&hJpeg2K)) && *phFormat == hJpeg2K)
    CodeStreamSize(bytes, pWidth, pHeight);
  return true;
}

bool SizeInBounds(const std::string& path, uint64_t width, uint64_t height, std::string* pError) {
  if (width >= 1 && height >= 1 && width <= ysim::kMaxImageSide && height <= ysim::kMaxImageSide) return true;
  *pError = Printable(path) + ": the image is " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels; the host takes 1 to " + std::to_string(ysim::kMaxImageSide) + " pixels each way";
  return false;
}

// What the library refused to decode, when it said nothing itself: a JPEG
// of four components (its info's colour space, read from the header).
std::string UnsupportedKind(const ImageFunctions& y, HYObject hFormat, HYObject hInfo) {
  HYObject hJpeg = nullptr;
  YInt32 colorSpace = 0;
  if (Y_FAILED(y.YImageFormatGetJpeg(&hJpeg)) || hFormat != hJpeg ||
      Y_FAILED(y.YObjectGetPropertyValueA(hInfo, "ColorSpace", y.YInt32TypeOf, 0, &colorSpace, sizeof colorSpace, 1,
                                        nullptr)))
    return "";
  if (colorSpace == 4) return "a CMYK JPEG";
  if (colorSpace == 5) return "a YCbCrK JPEG";
  return "";
}

// The image in 8-bit gray made from its colour channels alone.  An alpha
// channel carries nothing in a fingerprint image, and composited over black,
// as the library's gray conversion does, it blackens an opaque 32-bit BMP
// (whose alpha the BMP reader complements) and blotches a PNG with alpha: an
// image with alpha becomes gray with the same alpha, which takes the colours
// as they stand, and the alpha is left there.  *pStep is the bytes from one
// gray value to the next.
YResult GrayOfColours(const ImageFunctions& y, HYObject hImage, HYObject* phGray, YSizeType* pStep) {
  *pStep = 1;
  YPixelFormat pixelFormat = 0;
  YResult r = y.YImageGetPixelFormat(hImage, &pixelFormat);
  if (Y_FAILED(r)) return r;
  const YExtraChannel extra = y.YSampleFormatGetExtraChannel(pixelFormat);
  if (extra == yecNone) return y.YImageToGrayscale(hImage, phGray);
  YPixelFormat grayAndAlpha = 0;
  r = y.YPixelFormatMake(yptGrayscale, extra, 2, ycfUnsignedInteger, 8, 0, Y_FALSE, &grayAndAlpha);
  if (Y_FAILED(r)) return r;
  *pStep = 2;
  return y.YImagesConvert(hImage, grayAndAlpha, nullptr, nullptr, phGray);
}

}  // namespace

bool ResolveImageFunctions(const LoadedAdapter& adapter, ImageFunctions* pFunctions, std::string* pError) {
  ImageFunctions y;
#define Y_HOST_FIND_IMAGE_FUNCTION(name)                                       \
  y.name = reinterpret_cast<decltype(y.name)>(FindExport(adapter, #name));     \
  if (y.name == nullptr) {                                                     \
    *pError = Printable(adapter.path) + " does not export " + #name;          \
    return false;                                                              \
  }
  Y_HOST_IMAGE_FUNCTIONS(Y_HOST_FIND_IMAGE_FUNCTION)
#undef Y_HOST_FIND_IMAGE_FUNCTION
  *pFunctions = y;
  return true;
}

bool FrameFromFile(const ImageFunctions& y, const std::string& path, const FrameRequest& request,
                   std::vector<uint8_t>* pFrame, std::string* pNote, std::string* pError) {
  pNote->clear();
  uint64_t size = 0;
  if (!CheckFile(path, &size, pError)) return false;
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, size, &bytes, pError)) return false;
  return FrameFromBytes(y, path, std::move(bytes), request, pFrame, pNote, pError);
}

bool FrameFromBytes(const ImageFunctions& y, const std::string& path, std::vector<uint8_t> bytes,
                    const FrameRequest& request, std::vector<uint8_t>* pFrame, std::string* pNote,
                    std::string* pError) {
  pNote->clear();
  Held format{y}, info{y}, image{y}, gray{y};
  uint64_t headerWidth = 0, headerHeight = 0;
  if (!HeaderSize(y, path, bytes, format.out(), info.out(), &headerWidth, &headerHeight, pError) ||
      !SizeInBounds(path, headerWidth, headerHeight, pError))
    return false;
  YResult r = y.YImageCreateFromMemory(bytes.data(), bytes.size(), format.get(), 0, nullptr, nullptr, image.out());
  if (Y_FAILED(r) || image.get() == nullptr) {
    std::string reason = Y_FAILED(r) ? LibraryMessage(y, r) : std::string("holds no image");
    const std::string kind = r == Y_E_NOT_SUPPORTED ? UnsupportedKind(y, format.get(), info.get()) : std::string();
    if (!kind.empty()) reason = kind + "; the library reads gray, RGB and YCbCr JPEGs";
    *pError = Printable(path) + ": " + reason;
    return false;
  }
  // The decoded image is all that is needed from here on.
  std::vector<uint8_t>().swap(bytes);
  YUInt32 width = 0, height = 0;
  YSingle fileppi = 0;
  YBoolean aspectOnly = Y_FALSE;
  if (Y_FAILED(y.YImageGetWidth(image.get(), &width)) || Y_FAILED(y.YImageGetHeight(image.get(), &height)) ||
      Y_FAILED(y.YImageGetHorzResolution(image.get(), &fileppi)) ||
      Y_FAILED(y.YImageGetResolutionIsAspectRatio(image.get(), &aspectOnly))) {
    *pError = Printable(path) + ": " + LibraryMessage(y, Y_E_OPERATION_FAILED);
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
  YSizeType step = 1;
  r = GrayOfColours(y, image.get(), gray.out(), &step);
  YPixelFormat pixelFormat = 0;
  YSizeType stride = 0;
  void* pPixels = nullptr;
  if (Y_FAILED(r) || Y_FAILED(r = y.YImageGetPixelFormat(gray.get(), &pixelFormat)) ||
      Y_FAILED(r = y.YImageGetStride(gray.get(), &stride)) ||
      Y_FAILED(r = y.YImageGetPixelsPtr(gray.get(), &pPixels))) {
    *pError = Printable(path) + ": cannot be turned into gray: " + LibraryMessage(y, r);
    return false;
  }
  if (y.YPixelFormatGetPixelType(pixelFormat) != yptGrayscale ||
      static_cast<YSizeType>(y.YPixelFormatGetPixelSize(pixelFormat)) != step ||
      y.YSampleFormatGetBitsPerChannel(pixelFormat) != 8) {
    *pError = Printable(path) + ": cannot be turned into 8-bit gray";
    return false;
  }
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height);
  for (YUInt32 y = 0; y < height; ++y) {
    const uint8_t* pRow = static_cast<const uint8_t*>(pPixels) + y * stride;
    uint8_t* pOut = rows.data() + static_cast<size_t>(y) * width;
    if (step == 1) {
      std::memcpy(pOut, pRow, width);
    } else {
      for (YUInt32 x = 0; x < width; ++x) pOut[x] = pRow[x * step];
    }
  }
  *pFrame = ysim::FrameFromImage(rows.data(), width, height, ppi, request.frameWidth, 255);
  if (pFrame->size() != static_cast<size_t>(request.frameWidth) * ysensor::kFrameHeight) {
    *pError = Printable(path) + ": the image gives no sensor frame";
    return false;
  }
  return true;
}

bool FramesFromFiles(const ImageFunctions& images, const std::vector<std::string>& paths, const FrameRequest& request,
                     std::vector<std::vector<uint8_t>>* pFrames) {
  for (const std::string& path : paths) {
    std::vector<uint8_t> frame;
    std::string note, error;
    if (!FrameFromFile(images, path, request, &frame, &note, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
    if (!note.empty()) std::fprintf(stderr, "%s\n", note.c_str());
    pFrames->push_back(std::move(frame));
  }
  return true;
}

}  // namespace yhost
