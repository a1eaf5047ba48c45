// The host's images: a file of any format the library reads (found by its
// signature), read once by the host itself (its path's bytes as the system
// gives them, so that any file name the system takes can be read), its
// header's size checked before the pixels are decoded, turned into 8-bit
// gray from its colour channels (alpha ignored) at its resolution and made
// into a sensor frame.  The images are read by the loaded library's own
// exported functions: the host starts no library core of its own and
// carries no copy of the image code.  The library's public headers below
// give the types of the functions it finds by name (decltype), nothing of
// their code is linked.  Its messages show the file's path through
// Printable (printable.h).
#pragma once

#include "adapter/sensor_frame.h"
#include "core/core.h"
#include "core/io.h"
#include "core/types.h"
#include "core/values.h"
#include "media/image.h"
#include "tools/service_host/printable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace yhost {

struct LoadedAdapter;

// The library's functions the image input calls, each found by its name.
#define Y_HOST_IMAGE_FUNCTIONS(X)                                                                               \
  X(YObjectUnref) X(YObjectGetPropertyValueA) X(YInt32TypeOf) X(YInt64TypeOf) X(YErrorGetLast)                  \
  X(YErrorGetMessageA) X(YErrorGetDefaultMessageA) X(YImageReaderCreateFromMemory) X(YImageReaderReadInfo)      \
  X(YImageReaderGetFormat) X(YImageFormatGetJpeg) X(YImageFormatGetJpeg2K) X(YImageCreateFromMemory)            \
  X(YImageGetWidth) X(YImageGetHeight) X(YImageGetHorzResolution) X(YImageGetResolutionIsAspectRatio)           \
  X(YImageGetPixelFormat) X(YImageGetStride) X(YImageGetPixelsPtr) X(YImageToGrayscale) X(YImagesConvert)       \
  X(YPixelFormatMake) X(YPixelFormatGetPixelType) X(YPixelFormatGetPixelSize) X(YSampleFormatGetExtraChannel)   \
  X(YSampleFormatGetBitsPerChannel)

struct ImageFunctions {
#define Y_HOST_IMAGE_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;
  Y_HOST_IMAGE_FUNCTIONS(Y_HOST_IMAGE_FUNCTION_POINTER)
#undef Y_HOST_IMAGE_FUNCTION_POINTER
};

// The image functions of the loaded library; false, with the library's path
// and the name of the first one it does not export in *pError ("PATH does
// not export NAME"), when it lacks any.
bool ResolveImageFunctions(const LoadedAdapter& adapter, ImageFunctions* pFunctions, std::string* pError);

// The resolution taken for a file that states none.
constexpr double kAssumedResolution = 500.0;

struct FrameRequest {
  uint32_t frameWidth = ysensor::kWideFrameWidth;  // or ysensor::kNarrowFrameWidth
  double ppi = 0;  // above 0: overrides the file's resolution
};

// The frame (frameWidth x 180) of the image in the file at path.  false
// with the reason in *pError (naming the file) when the file is missing or
// not a readable image, or when its size or resolution lies outside the
// frame source's bounds; *pNote is set when the resolution was assumed.
// The file is read by the functions of images.
bool FrameFromFile(const ImageFunctions& images, const std::string& path, const FrameRequest& request,
                   std::vector<uint8_t>* pFrame, std::string* pNote, std::string* pError);

// The frame of an image file's bytes, as FrameFromFile makes it from the
// bytes it read: path names the file in the messages.  The bytes are
// released once the image is decoded.
bool FrameFromBytes(const ImageFunctions& images, const std::string& path, std::vector<uint8_t> bytes,
                    const FrameRequest& request, std::vector<uint8_t>* pFrame, std::string* pNote,
                    std::string* pError);

// The frames of the files at paths, in order, appended to *pFrames; a
// resolution taken as 500 ppi is said on standard error, and so is the
// reason when a file gives no frame (false, the files after it unread).
bool FramesFromFiles(const ImageFunctions& images, const std::vector<std::string>& paths, const FrameRequest& request,
                     std::vector<std::vector<uint8_t>>* pFrames);

}  // namespace yhost
