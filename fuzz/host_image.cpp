// The host's image path (tools/service_host), from an image file's bytes to
// the sensor frame the host extracts from, through the library's functions
// linked here rather than found in a loaded library: a file either gives a
// whole frame (the host's wide frame, at the file's resolution, or at 500 ppi
// for a file that states none, which a note naming the file then says) or is
// refused with a message naming it; a file that gives a frame is one the
// library loads, of a size within the host's bounds.  The resolution is
// checked by the frame itself: it is the frame the host makes when that
// resolution is asked for.
#include "fuzz/fuzz_support.h"
#include "tools/sensor_sim/frame_source.h"
#include "tools/service_host/image_input.h"

#include <string>
#include <vector>

namespace {

using namespace yfuzz;

const char kPath[] = "fuzz input";

yhost::ImageFunctions LinkedFunctions() {
  yhost::ImageFunctions y;
#define Y_FUZZ_LINKED_FUNCTION(name) y.name = &::name;
  Y_HOST_IMAGE_FUNCTIONS(Y_FUZZ_LINKED_FUNCTION)
#undef Y_FUZZ_LINKED_FUNCTION
  return y;
}

bool StartsWithPath(const std::string& text) { return text.rfind(std::string(kPath) + ": ", 0) == 0; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartLibrary();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const yhost::ImageFunctions images = LinkedFunctions();
  const yhost::FrameRequest request;
  std::vector<uint8_t> frame;
  std::string note, error;
  if (!yhost::FrameFromBytes(images, kPath, std::vector<uint8_t>(data, data + size), request, &frame, &note,
                             &error)) {
    Require(StartsWithPath(error), "a refused image file is named in the message");
    return 0;
  }
  Require(error.empty(), "a frame comes without an error");
  Require(frame.size() == static_cast<size_t>(request.frameWidth) * ysensor::kFrameHeight, "a frame is whole");
  Ref info, image;
  Require(Y_SUCCEEDED(YImageCreateFromMemory(data, size, nullptr, 0, nullptr, info.out(), image.out())),
          "the library loads an image the host takes");
  const ImageShape shape = CheckImage(image);
  Require(shape.width <= ysim::kMaxImageSide && shape.height <= ysim::kMaxImageSide,
          "the host takes images within its bounds");
  // The resolution the host takes: the file's, or 500 ppi (with a note) for
  // a file that states none (0, or only an aspect ratio).
  YSingle stated = 0;
  YBoolean aspectOnly = Y_FALSE;
  Require(Y_SUCCEEDED(YImageGetHorzResolution(image, &stated)) &&
              Y_SUCCEEDED(YImageGetResolutionIsAspectRatio(image, &aspectOnly)),
          "a loaded image has a resolution");
  const bool statesNone = aspectOnly != Y_FALSE || !(stated > 0);
  Require(statesNone ? StartsWithPath(note) : note.empty(),
          "a note, naming the file, says when the resolution was assumed, and only then");
  yhost::FrameRequest at = request;
  at.ppi = statesNone ? yhost::kAssumedResolution : stated;
  std::vector<uint8_t> expected;
  std::string atNote, atError;
  Require(yhost::FrameFromBytes(images, kPath, std::vector<uint8_t>(data, data + size), at, &expected, &atNote,
                                &atError),
          "the host takes the image at the resolution it took");
  Require(frame == expected, "the frame is made at the file's resolution, or at 500 ppi for a file without one");
  return 0;
}
