// The one door to OpenJPEG: a code-stream decoder that reads the main header
// first (so that the caller checks sizes before any sample is decoded) and
// then decodes, and an encoder from component planes to a code stream in
// memory.  Only jpeg2k_opj_bridge.cpp includes the library's header.
#pragma once

#include "core/core.h"
#include "core/kit/holders.h"

#include <atomic>

namespace ymedia::opj {

enum class ColorSpace { Unspecified, Srgb, Gray, Sycc, Other };

// One component as the decoder describes it; data is NULL before decoding.
struct Component {
  YUInt32 dx, dy, w, h, x0, y0;
  YInt32 precision;
  bool isSigned;
  const YInt32* data;
};

// The image area on the reference grid and the components.
struct Header {
  YUInt32 x0, y0, x1, y1;
  YUInt32 componentCount;
  ColorSpace colorSpace;
};

// Whether the linked OpenJPEG is a release that cannot be given
// high-throughput code streams (2.5.0 and earlier), which the decoder then
// refuses with -6 before the library sees them; and its version text.
bool RefusesHighThroughput() noexcept;
const char* LibraryVersion() noexcept;

class Decoder {
 public:
  Decoder() noexcept = default;
  ~Decoder();
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  // Reads the main header of the code stream at pData, which must outlive
  // the decoder.  layers 0 decodes all quality layers.
  YResult ReadHeader(const YUInt8* pData, YSizeType size, YUInt32 layers = 0) noexcept;
  Header GetHeader() const noexcept;
  Component GetComponent(YUInt32 index) const noexcept;
  // Decodes every component; afterwards GetComponent gives the samples.
  // ownBytes: the memory the caller holds while the decoder lives (its copy
  // of the stream, the image it fills), counted with OpenJPEG's own against
  // the decoding limit before anything is decoded.
  YResult Decode(YUInt64 ownBytes = 0) noexcept;

 private:
  void* codec_ = nullptr;
  void* stream_ = nullptr;
  void* image_ = nullptr;
  void* state_ = nullptr;  // the byte source and the handlers' state
  YResult result_ = 0;     // the first error the library reported
};

// The memory the last decoding on any thread was estimated to take with its
// caller's (what the decoding limit was compared with): for the tests that
// measure a load's peak heap against it.
extern std::atomic<YUInt64> gLastDecodeEstimate;

enum class Progression { LRCP, RLCP, RPCL };

struct EncodeSettings {
  bool irreversible;
  YInt32 resolutions;
  Progression progression;
  YInt32 layerCount;      // 1 .. 10
  float rates[10];        // per layer, highest ratio first; 0 lossless
  bool componentTransform;
};

// The image to encode: components of width x height 32-bit samples.
class EncodeImage {
 public:
  EncodeImage() noexcept = default;
  ~EncodeImage();
  EncodeImage(const EncodeImage&) = delete;
  EncodeImage& operator=(const EncodeImage&) = delete;
  // count components of precision bits, signed or not.
  YResult Create(YUInt32 width, YUInt32 height, YInt32 count, YInt32 precision, bool isSigned,
                 ColorSpace colorSpace) noexcept;
  YInt32* ComponentData(YInt32 index) noexcept;
  void* get() const noexcept { return image_; }

 private:
  void* image_ = nullptr;
};

// A code stream in memory, owned by its block.
struct EncodedStream {
  ycore::Block block;
  YSizeType size = 0;       // highest offset written
  YSizeType capacity = 0;
  YSizeType position = 0;
  YUInt8* data() const noexcept { return block.as<YUInt8>(); }
};

// Encodes the image with the settings; -1 with OpenJPEG's text as the message
// when its error handler gave one.
YResult Encode(const EncodeSettings& settings, EncodeImage& image, EncodedStream* pOut) noexcept;

}  // namespace ymedia::opj
