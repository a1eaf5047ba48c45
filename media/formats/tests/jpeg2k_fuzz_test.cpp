// The JPEG 2000 reader on hostile input: OpenJPEG's non-regression files
// (crashers of older decoders), the files whose headers ask for gigabytes,
// small streams that state more tiles than they hold, and truncations and
// seeded bit flips of real files.  Every read
// gives an image or a negative code, without a crash, a hang or a leak.
#include "media/formats/tests/jpeg2k_support.h"

#include "core/kit/holders.h"
#include "media/formats/jpeg2k_opj_bridge.h"
#include "testing/heap_peak.h"
#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using jp2test::DataPath;

YResult Decode(const std::vector<YUInt8>& bytes, std::string* pMessage = nullptr) {
  ycore::Ref<HYObject> image;
  const YResult result = YJpeg2KLoadImageFromMemory(bytes.data(), bytes.size(), image.out());
  if (Y_FAILED(result)) {
    EXPECT_EQ(image.get(), nullptr);
    if (pMessage != nullptr) {
      HYError hError = nullptr;
      YAChar text[512] = {};
      if (Y_SUCCEEDED(YErrorGetLast(nullptr, &hError)) && hError != nullptr) {
        YErrorGetMessageA(hError, text, sizeof text);
        YObjectUnref(reinterpret_cast<HYObject>(hError));
      }
      *pMessage = text;
    }
  } else {
    EXPECT_NE(image.get(), nullptr);
  }
  return result;
}

TEST(Jpeg2KFuzz, NonRegressionFilesGiveAnImageOrAnError) {
  Y_SKIP_WITHOUT_TEST_DATA();
  const std::filesystem::path root = DataPath("jpeg2000-suite/input/nonregression");
  size_t files = 0, decoded = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || extension == ".txt" || extension == ".tif") continue;
    SCOPED_TRACE(entry.path().string());
    std::vector<YUInt8> bytes;
    ASSERT_TRUE(jp2test::ReadFile(entry.path().string(), &bytes));
    const YResult result = Decode(bytes);
    ++files;
    decoded += Y_SUCCEEDED(result);
  }
  EXPECT_GT(files, 100u);
  std::printf("non-regression set: %zu files, %zu decoded\n", files, decoded);
}

TEST(Jpeg2KFuzz, OversizedHeadersAreRefusedBeforeDecoding) {
  Y_SKIP_WITHOUT_TEST_DATA();
  struct Case {
    const char* file;
    YResult code;
    const char* message;
  };
  const Case cases[] = {
      // 13,799 tiles in 31,129 bytes, refused before OpenJPEG allocates for them.
      {"broken.jpc", Y_E_FILE_FORMAT, "JPEG 2000 code stream is too short for the tiles it states"},
      {"issue432.jp2", Y_E_FILE_FORMAT, "JPEG 2000 code stream info does not match JP2 header"},
      {"edf_c2_1000671.jp2", Y_E_FILE_FORMAT, "JP2 IHDR.NC field value is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<YUInt8> bytes;
    ASSERT_TRUE(jp2test::ReadFile(DataPath(std::string("jpeg2000-suite/input/nonregression/") + c.file), &bytes));
    // The messages are those of the checks on the code stream's header,
    // which run before any sample is decoded.
    std::string message;
    EXPECT_EQ(Decode(bytes, &message), c.code);
    EXPECT_EQ(message, c.message);
  }
}

// ---- Tiles the stream cannot hold ------------------------------------------------------------

using Bytes = std::vector<YUInt8>;

void Put16(Bytes* p, YUInt32 v) {
  p->push_back(static_cast<YUInt8>(v >> 8));
  p->push_back(static_cast<YUInt8>(v));
}
void Put32(Bytes* p, YUInt32 v) {
  Put16(p, v >> 16);
  Put16(p, v & 0xFFFF);
}

// A code stream of width x height pixels in tiles of tileWidth x tileHeight,
// 8-bit components, no wavelet levels, and its first tileParts tiles each in
// one tile-part of one empty packet per component (every sample 128).
Bytes TiledStream(YUInt32 width, YUInt32 height, YUInt32 tileWidth, YUInt32 tileHeight, YUInt32 components,
                  YUInt32 tileParts) {
  Bytes b = {0xFF, 0x4F, 0xFF, 0x51};
  Put16(&b, 38 + 3 * components);
  Put16(&b, 0);
  for (YUInt32 v : {width, height, 0u, 0u, tileWidth, tileHeight, 0u, 0u}) Put32(&b, v);
  Put16(&b, components);
  for (YUInt32 i = 0; i < components; ++i) b.insert(b.end(), {7, 1, 1});
  b.insert(b.end(), {0xFF, 0x52, 0, 12, 0, 0, 0, 1, 0, 0, 4, 4, 0, 1});  // COD
  b.insert(b.end(), {0xFF, 0x5C, 0, 4, 0x40, 0x40});                     // QCD
  for (YUInt32 tile = 0; tile < tileParts; ++tile) {
    b.insert(b.end(), {0xFF, 0x90, 0, 10});
    Put16(&b, tile);
    Put32(&b, 14 + components);
    b.insert(b.end(), {0, 1, 0xFF, 0x93});
    b.insert(b.end(), components, 0);
  }
  b.insert(b.end(), {0xFF, 0xD9});
  return b;
}

// The same stream as a JP2 file.
Bytes Jp2Of(const Bytes& codestream, YUInt32 width, YUInt32 height, YUInt32 components) {
  auto box = [](const char* type, const Bytes& content) {
    Bytes b;
    Put32(&b, static_cast<YUInt32>(content.size() + 8));
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), content.begin(), content.end());
    return b;
  };
  Bytes ihdr;
  Put32(&ihdr, height);
  Put32(&ihdr, width);
  Put16(&ihdr, components);
  ihdr.insert(ihdr.end(), {7, 7, 0, 0});
  const Bytes colr = {1, 0, 0, 0, 0, 0, 16};  // sRGB
  Bytes file = {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};
  for (const Bytes& b : {box("ftyp", {0x6A, 0x70, 0x32, 0x20, 0, 0, 0, 0, 0x6A, 0x70, 0x32, 0x20}),
                         box("jp2h", [&] {
                           Bytes h = box("ihdr", ihdr);
                           const Bytes c = box("colr", colr);
                           h.insert(h.end(), c.begin(), c.end());
                           return h;
                         }()),
                         box("jp2c", codestream)}) {
    file.insert(file.end(), b.begin(), b.end());
  }
  return file;
}

// A SIZ of a few bytes can state up to 65,535 tiles, for each of which
// OpenJPEG allocates its parameters while it reads the main header, before
// it reads one tile.  A stream whose bytes after SIZ cannot hold a tile-part
// per tile is refused before that (-29), as is one whose tiles' parameters
// would pass the decoding limit (-6); each tile-part of these streams is
// whole, so a refusal comes from the count alone.
TEST(Jpeg2KFuzz, TilesTheStreamCannotHoldOrTheLimitCannotTakeAreRefusedFirst) {
  const std::string tooShort = "JPEG 2000 code stream is too short for the tiles it states";
  const std::string limit = "Image dimensions exceed the decoding limit";
  struct Case {
    const char* name;
    Bytes bytes;
    YResult code;
    const std::string& message;
  };
  Bytes afterUnknown = TiledStream(4096, 15, 1, 1, 8, 0);
  afterUnknown.insert(afterUnknown.begin() + 2, {0xFF, 0x30, 0x00, 0x04, 0xAB, 0xCD});
  const Case cases[] = {
      {"65,294 x 1 in 1 x 1 tiles, 257 components, 140 tile-parts", TiledStream(65294, 1, 1, 1, 257, 140),
       Y_E_FILE_FORMAT, tooShort},
      {"4,096 x 15 in 1 x 1 tiles, 8 components", TiledStream(4096, 15, 1, 1, 8, 0), Y_E_FILE_FORMAT, tooShort},
      {"4,096 x 15 in 1 x 1 tiles, 16 components", TiledStream(4096, 15, 1, 1, 16, 0), Y_E_FILE_FORMAT, tooShort},
      {"8 components, SIZ after an unknown marker OpenJPEG scans over", afterUnknown, Y_E_FILE_FORMAT, tooShort},
      {"4,096 x 15 in 1 x 1 tiles, 3 components, in a JP2 file", Jp2Of(TiledStream(4096, 15, 1, 1, 3, 0), 4096, 15, 3),
       Y_E_FILE_FORMAT, tooShort},
      {"4 tiles, the first tile-part only", TiledStream(16, 16, 8, 8, 1, 1), Y_E_FILE_FORMAT, tooShort},
      {"65,535 tiles of 16 components, every tile-part there", TiledStream(65535, 1, 1, 1, 16, 65535),
       Y_E_NOT_SUPPORTED, limit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message;
    EXPECT_EQ(Decode(c.bytes, &message), c.code);
    EXPECT_EQ(message, c.message);
  }
  // Bytes enough for a tile-part per tile: OpenJPEG reads the stream.  The
  // stream of 4 tiles without its last tile-part and its end marker has 14
  // bytes a tile after SIZ; one byte less is refused.
  const Bytes whole = TiledStream(16, 16, 8, 8, 1, 4);
  {
    ycore::Ref<HYObject> image;
    Y_EXPECT_OK(YJpeg2KLoadImageFromMemory(whole.data(), whole.size(), image.out()));
    const jp2test::Samples samples = jp2test::SamplesOf(image.get());
    EXPECT_EQ(samples.width, 16u);
    EXPECT_EQ(samples.at(15, 15, 0), 128);
  }
  const size_t sizEnd = 2 + 2 + 38 + 3;
  const Bytes held(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(sizEnd + 4 * 14));
  std::string message;
  Decode(held, &message);
  EXPECT_NE(message, tooShort);
  const Bytes lacking(held.begin(), held.end() - 1);
  EXPECT_EQ(Decode(lacking, &message), Y_E_FILE_FORMAT);
  EXPECT_EQ(message, tooShort);
}

// ---- Tiles the stream lacks ------------------------------------------------------------------

// One tile-part of PartsStream: its tile, TPsot and TNsot, the bytes of
// padding after its packets (which OpenJPEG passes over), and whether it
// carries the tile's packets (an empty one per component) or nothing.
struct Part {
  YUInt32 tile;
  YUInt8 index = 0, count = 1;
  YUInt32 padding = 0;
  bool packets = true;
  bool toTheEnd = false;  // Psot 0: the last tile-part, running to the end marker
};

// A code stream of 8-bit components in 8 x 8 tiles (as TiledStream) with
// the tile-parts given, in that order.
Bytes PartsStream(YUInt32 width, YUInt32 height, YUInt32 components, const std::vector<Part>& parts) {
  Bytes b = TiledStream(width, height, 8, 8, components, 0);
  b.resize(b.size() - 2);  // the end marker
  for (const Part& part : parts) {
    const YUInt32 data = (part.packets ? components : 0) + part.padding;
    b.insert(b.end(), {0xFF, 0x90, 0, 10});
    Put16(&b, part.tile);
    Put32(&b, part.toTheEnd ? 0 : 14 + data);
    b.insert(b.end(), {part.index, part.count, 0xFF, 0x93});
    b.insert(b.end(), data, 0);
  }
  b.insert(b.end(), {0xFF, 0xD9});
  return b;
}

// A stream in which a tile has no tile-part, or fewer than its SOT states,
// is refused before OpenJPEG decodes it (which would give the missing tiles
// black), bare and in a JP2 file, however many bytes it holds; one whose
// later tile-part states more tile-parts than its first is refused as
// contradicting itself; streams that
// hold every tile read, in any order, in several tile-parts, with a count of
// 0 (unknown) or a last tile-part that runs to the end.
TEST(Jpeg2KFuzz, StreamsMissingTilesAreRefused) {
  const std::string missing = "JPEG 2000 code stream is damaged or cut short: a tile-part is missing";
  // 32 x 32 in 16 tiles; the first three each padded to 100 bytes.
  std::vector<Part> three;
  for (YUInt32 tile = 0; tile < 3; ++tile) three.push_back({tile, 0, 1, 85});
  std::vector<Part> all, reversed, unknownCounts, lastToTheEnd;
  for (YUInt32 tile = 0; tile < 16; ++tile) {
    all.push_back({tile});
    reversed.push_back({15 - tile});
    unknownCounts.push_back({tile, 0, 0});
    lastToTheEnd.push_back({tile, 0, 1, 0, true, tile == 15});
  }
  std::vector<Part> lacking7(all.begin(), all.end() - 1);
  lacking7.push_back({15, 0, 0, 30});
  lacking7.erase(lacking7.begin() + 7);  // tile 7 absent, tile 15 padded
  std::vector<Part> split = all, splitShort = all;
  split[5] = {5, 0, 2};
  split.insert(split.begin() + 6, Part{5, 1, 2, 0, false});
  splitShort[5] = {5, 0, 2};
  // Tile 5's second tile-part states 3 where its first states 2: nothing is
  // missing, the counts disagree.  The other way round the last count holds
  // (as OpenJPEG takes it) and the tile is whole.
  std::vector<Part> moreStated = split, fewerStated = split;
  moreStated[6].count = 3;
  fewerStated[5].count = 3;
  const std::string contradict = "JPEG 2000 code stream is damaged: its tile-parts contradict each other's count";
  struct Case {
    const char* name;
    Bytes bytes;
    YResult code;
    const std::string* message = nullptr;
  };
  const Bytes threeOf16 = PartsStream(32, 32, 1, three);
  const Case cases[] = {
      {"16 tiles, 3 tile-parts of 100 bytes", threeOf16, Y_E_FILE_FORMAT},
      {"16 tiles, 3 tile-parts of 100 bytes, in a JP2 file", Jp2Of(threeOf16, 32, 32, 1), Y_E_FILE_FORMAT},
      {"16 tiles, tile 7 absent", PartsStream(32, 32, 1, lacking7), Y_E_FILE_FORMAT},
      {"16 tiles of 3 components, tile 0 absent", PartsStream(32, 32, 3, {all.begin() + 1, all.end()}),
       Y_E_FILE_FORMAT},
      {"tile 5 states 2 tile-parts and has 1", PartsStream(32, 32, 1, splitShort), Y_E_FILE_FORMAT},
      {"tile 5 in 2 tile-parts, the second stating 3", PartsStream(32, 32, 1, moreStated), Y_E_FILE_FORMAT,
       &contradict},
      {"tile 5 in 2 tile-parts, the first stating 3", PartsStream(32, 32, 1, fewerStated), Y_OK},
      {"every tile", PartsStream(32, 32, 1, all), Y_OK},
      {"every tile, in reverse order", PartsStream(32, 32, 1, reversed), Y_OK},
      {"every tile, counts unknown", PartsStream(32, 32, 1, unknownCounts), Y_OK},
      {"every tile, the last to the end", PartsStream(32, 32, 1, lastToTheEnd), Y_OK},
      {"tile 5 in 2 tile-parts", PartsStream(32, 32, 1, split), Y_OK},
      {"every tile of 3 components, in a JP2 file", Jp2Of(PartsStream(32, 32, 3, all), 32, 32, 3), Y_OK},
  };
  // SOC, SIZ, COD, QCD, the tile-parts, EOC: 322 bytes after SIZ, more than
  // the 16 x 14 the byte count asks for.
  ASSERT_EQ(2u + 43 + 14 + 6 + 3 * 100 + 2, threeOf16.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message;
    EXPECT_EQ(Decode(c.bytes, &message), c.code);
    if (c.code != Y_OK) {
      EXPECT_EQ(message, c.message != nullptr ? *c.message : missing);
    }
  }
}

// The parameters OpenJPEG allocates for the tiles count against the decoding
// limit before it reads the main header: 8,792 bytes a tile and 1,080 a tile
// and component; before it decodes, its decoding's memory counts with them:
// 4 bytes a sample of the image and, with several tiles, of the tile it
// decodes, 386 bytes a code block and 330 a precinct of that tile, its packet
// iterator (320 bytes, 24 + 16 a component of one resolution, 536 a
// component to set it up, and its table of 2 bytes for each of 2 layers
// x 1 resolution x 1 precinct a component), the stream's bytes (its copy
// and the reader's) and 96 KiB, and the image the reader fills.  Here 4
// tiles of 8 x 8 samples, each a code block and a precinct per component:
// 4 x 256 + 4 x 64 + 386 + 330 + 24 + 16 + 536 + 4 = 2,576 bytes a
// component beside the parameters, and 16 x 16 bytes of image a component.
TEST(Jpeg2KFuzz, TileParametersCountAgainstTheDecodingLimit) {
  const YUInt64 saved = ymedia::gDecodingLimit.load();
  struct Case {
    YUInt32 components;
    YUInt64 limit;  // beside the stream's bytes, the 96 KiB and the iterator's 320
    YResult code;
  };
  const Case cases[] = {
      {1, 4 * (8792 + 1080) + 2576 + 256, Y_OK},
      {1, 4 * (8792 + 1080) + 2576 + 256 - 1, Y_E_NOT_SUPPORTED},
      {3, 4 * (8792 + 3 * 1080) + 3 * (2576 + 256), Y_OK},
      {3, 4 * (8792 + 3 * 1080) + 3 * (2576 + 256) - 1, Y_E_NOT_SUPPORTED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.components << " components, limit " << c.limit);
    const Bytes stream = TiledStream(16, 16, 8, 8, c.components, 4);
    ymedia::gDecodingLimit = c.limit + 2 * stream.size() + 96 * 1024 + 320;
    std::string message;
    EXPECT_EQ(Decode(stream, &message), c.code);
    ymedia::gDecodingLimit = saved;
    if (c.code != Y_OK) {
      EXPECT_EQ(message, "Image dimensions exceed the decoding limit");
    }
    // The parameters alone, before the main header is read.
    ymedia::gDecodingLimit = 4 * (8792 + c.components * 1080) - 1;
    EXPECT_EQ(Decode(stream, &message), Y_E_NOT_SUPPORTED);
    ymedia::gDecodingLimit = saved;
  }
}

// A code stream of one tile of width x height pixels with 8-bit components,
// `levels` wavelet levels, code blocks of 2^block samples a side, precincts
// of 2^precinct a side at every resolution (0: none given), `layers`
// quality layers, `changes` progression order changes in a POC segment of
// the main header, and one empty tile-part.  With tilePartBlock, the
// tile-part header holds a COD of its own with code blocks of
// 2^tilePartBlock and tilePartLayers layers (0: as many as the main header).
Bytes CodedStream(YUInt32 width, YUInt32 height, YUInt32 components, YUInt8 levels, YUInt8 block, YUInt8 precinct,
                  YUInt8 tilePartBlock = 0, YUInt16 layers = 1, YUInt16 tilePartLayers = 0, YUInt32 changes = 0) {
  Bytes b = TiledStream(width, height, width, height, components, 0);
  b.resize(b.size() - 2 - 14 - 6);  // the end marker, COD and QCD
  auto cod = [&](Bytes* p, YUInt8 exponent, YUInt16 codLayers) {
    const YUInt8 scod = precinct != 0 ? 1 : 0;
    p->insert(p->end(), {0xFF, 0x52});
    Put16(p, 12 + (precinct != 0 ? levels + 1u : 0u));
    p->insert(p->end(), {scod, 0});
    Put16(p, codLayers);
    p->insert(p->end(), {0, levels, static_cast<YUInt8>(exponent - 2), static_cast<YUInt8>(exponent - 2), 0, 1});
    if (precinct != 0) p->insert(p->end(), levels + 1u, static_cast<YUInt8>(precinct << 4 | precinct));
  };
  cod(&b, block, layers);
  b.insert(b.end(), {0xFF, 0x5C});
  Put16(&b, 3 + 3 * levels + 1);
  b.insert(b.end(), 3 * levels + 2u, 0x40);
  if (changes != 0) {
    // Each change runs over every resolution, component and layer, in LRCP.
    const bool wide = components >= 257;
    b.insert(b.end(), {0xFF, 0x5F});
    Put16(&b, 2 + changes * (wide ? 9 : 7));
    for (YUInt32 i = 0; i < changes; ++i) {
      b.push_back(0);                                  // RSpoc
      wide ? Put16(&b, 0) : b.push_back(0);            // CSpoc
      Put16(&b, layers);                               // LYEpoc
      b.push_back(static_cast<YUInt8>(levels + 1));    // REpoc
      wide ? Put16(&b, components) : b.push_back(static_cast<YUInt8>(components));  // CEpoc (0: 256)
      b.push_back(0);                                  // Ppoc
    }
  }
  Bytes header;
  if (tilePartBlock != 0) cod(&header, tilePartBlock, tilePartLayers != 0 ? tilePartLayers : layers);
  b.insert(b.end(), {0xFF, 0x90, 0, 10, 0, 0});
  Put32(&b, static_cast<YUInt32>(14 + header.size() + components));
  b.insert(b.end(), {0, 1});
  b.insert(b.end(), header.begin(), header.end());
  b.insert(b.end(), {0xFF, 0x93});
  b.insert(b.end(), components, 0);
  b.insert(b.end(), {0xFF, 0xD9});
  return b;
}

// OpenJPEG's decoding takes memory for every code block and precinct of a
// tile beside its 32-bit samples: a stream of a hundred bytes stating
// 8,192 x 8,192 pixels of 3 components in code blocks of 4 x 4 would take
// over 5 GB (12.6 million code blocks), one with precincts of 2 x 2 more.
// Such streams are refused before OpenJPEG decodes them (in milliseconds),
// also where only a tile-part header gives the small code blocks; the same
// codings at sizes the limit takes decode.
TEST(Jpeg2KFuzz, TheDecodingsMemoryCountsAgainstTheDecodingLimit) {
  struct Case {
    const char* name;
    Bytes bytes;
    YResult code;
  };
  const Case cases[] = {
      {"8,192 x 8,192 x 3, code blocks of 4 x 4", CodedStream(8192, 8192, 3, 5, 2, 0), Y_E_NOT_SUPPORTED},
      {"8,192 x 8,192 x 3, precincts of 2 x 2", CodedStream(8192, 8192, 3, 5, 6, 1), Y_E_NOT_SUPPORTED},
      {"8,192 x 8,192 x 3, code blocks of 4 x 4 in the tile-part header", CodedStream(8192, 8192, 3, 5, 6, 0, 2),
       Y_E_NOT_SUPPORTED},
      {"8,192 x 8,192 x 3, code blocks of 4 x 4, in a JP2 file",
       Jp2Of(CodedStream(8192, 8192, 3, 5, 2, 0), 8192, 8192, 3), Y_E_NOT_SUPPORTED},
      {"2,048 x 2,048 x 3, code blocks of 64 x 64", CodedStream(2048, 2048, 3, 5, 6, 0), Y_OK},
      {"512 x 512 x 3, code blocks of 4 x 4", CodedStream(512, 512, 3, 5, 2, 0), Y_OK},
      {"256 x 256, precincts of 2 x 2, code blocks of 4 x 4 in the tile-part header",
       CodedStream(256, 256, 1, 5, 6, 1, 2), Y_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_LT(c.bytes.size(), 200u);
    std::string message;
    EXPECT_EQ(Decode(c.bytes, &message), c.code);
    if (c.code != Y_OK) {
      EXPECT_EQ(message, "Image dimensions exceed the decoding limit");
    }
  }
}

// OpenJPEG's packet iterators share a table of 2 bytes for each of (layers
// + 1) x resolutions x components x precincts of the largest resolution: a
// stream of about a hundred bytes stating 65,535 layers over 64 x 64 pixels
// in precincts of 2 x 2 would have it allocate 805,306,368 bytes at once.
// Such streams are refused before OpenJPEG decodes them, also where only a
// tile-part header states the layers; the same streams with few layers read.
TEST(Jpeg2KFuzz, QualityLayersCountAgainstTheDecodingLimit) {
  const YUInt64 saved = ymedia::gDecodingLimit.exchange(YUInt64{16} << 20);
  struct Case {
    const char* name;
    Bytes bytes;
    YResult code;
    YUInt64 table;  // the packets' table the estimate holds at least
  };
  const Case cases[] = {
      {"65,535 layers", CodedStream(64, 64, 1, 5, 2, 1, 0, 65535), Y_E_NOT_SUPPORTED, 805306368},
      {"65,535 layers in the tile-part header", CodedStream(64, 64, 1, 5, 2, 1, 2, 1, 65535), Y_E_NOT_SUPPORTED,
       805306368},
      {"14,755 layers", CodedStream(64, 64, 1, 5, 2, 1, 0, 14755), Y_E_NOT_SUPPORTED, 14756ull * 6 * 1024 * 2},
      {"65,535 layers, 3 components, no precincts given", CodedStream(64, 64, 3, 5, 2, 0, 0, 65535), Y_OK,
       65536ull * 6 * 3 * 2},
      {"100 layers", CodedStream(64, 64, 1, 5, 2, 1, 0, 100), Y_OK, 101ull * 6 * 1024 * 2},
      {"1 layer", CodedStream(64, 64, 1, 5, 2, 1), Y_OK, 2ull * 6 * 1024 * 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_LT(c.bytes.size(), 130u);
    std::string message;
    EXPECT_EQ(Decode(c.bytes, &message), c.code);
    EXPECT_GE(ymedia::opj::gLastDecodeEstimate.load(), c.table);
    if (c.code != Y_OK) {
      EXPECT_EQ(message, "Image dimensions exceed the decoding limit");
    }
  }
  ymedia::gDecodingLimit = saved;
}

// A load's peak heap stays within the decoding limit that accepts it: the
// estimate the limit is compared with (OpenJPEG's memory, the reader's copy
// of the stream and the image it fills) refuses the load one byte below it,
// and the heap the whole load holds at its peak, measured with the
// sanitizer's allocation hooks, is at most 1.05 times it.  Over crafted
// streams of every cost the estimate counts and every JPEG 2000 file of the
// shared data that loads.
struct PeakRecord {
  double worst = 0;  // the largest peak / estimate seen
  std::string worstName;
  size_t loads = 0;
  std::vector<std::string> refused;  // what did not load, and why
};

void ExpectPeakWithinTheEstimate(const std::string& name, const Bytes& bytes, PeakRecord* pRecord) {
  SCOPED_TRACE(name);
  YUInt64 peak = 0;
  {
    ytest::HeapPeak measure;
    ycore::Ref<HYObject> image;
    const YResult result = YJpeg2KLoadImageFromMemory(bytes.data(), bytes.size(), image.out());
    if (Y_FAILED(result)) {
      pRecord->refused.push_back(name + ": " + std::to_string(result) + " " + ytest::TakeLastMessage());
      return;
    }
    image.reset();
    peak = measure.Peak();
    EXPECT_FALSE(measure.Overflowed());
  }
  const YUInt64 estimate = ymedia::opj::gLastDecodeEstimate.load();
  ++pRecord->loads;
  const double ratio = static_cast<double>(peak) / static_cast<double>(estimate);
  if (ratio > pRecord->worst) pRecord->worst = ratio, pRecord->worstName = name;
  EXPECT_LE(static_cast<double>(peak), 1.05 * static_cast<double>(estimate)) << "peak " << peak << ", estimate "
                                                                              << estimate;
  const YUInt64 saved = ymedia::gDecodingLimit.exchange(estimate - 1);
  std::string message;
  EXPECT_EQ(Decode(bytes, &message), Y_E_NOT_SUPPORTED);
  ymedia::gDecodingLimit = saved;
}

TEST(Jpeg2KPeak, CraftedStreamsPeakWithinTheLimitThatTakesThem) {
  if (!ytest::HeapPeak::Available()) GTEST_SKIP() << "the build has no allocation hooks";
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"2,048 x 2,048 x 3, code blocks of 64 x 64", CodedStream(2048, 2048, 3, 5, 6, 0)},
      {"512 x 512 x 3, code blocks of 4 x 4", CodedStream(512, 512, 3, 5, 2, 0)},
      {"256 x 256, precincts of 2 x 2, code blocks of 4 x 4 in the tile-part header",
       CodedStream(256, 256, 1, 5, 6, 1, 2)},
      {"64 x 64, precincts of 2 x 2, 2,000 layers", CodedStream(64, 64, 1, 5, 2, 1, 0, 2000)},
      {"64 x 64 x 4, 31 progression order changes", CodedStream(64, 64, 4, 5, 6, 0, 0, 1, 0, 31)},
      {"65,536 x 1, 5 levels", CodedStream(65536, 1, 1, 5, 6, 0)},
      {"16 x 16 in 4 tiles", TiledStream(16, 16, 8, 8, 1, 4)},
      {"2,048 x 2,048 x 3 in a JP2 file", Jp2Of(CodedStream(2048, 2048, 3, 5, 6, 0), 2048, 2048, 3)},
  };
  PeakRecord record;
  for (const auto& c : cases) ExpectPeakWithinTheEstimate(c.name, c.bytes, &record);
  EXPECT_EQ(record.loads, std::size(cases));
  for (const std::string& refusal : record.refused) ADD_FAILURE() << refusal;
  std::printf("crafted streams: %zu loads, largest peak / estimate %.3f (%s)\n", record.loads, record.worst,
              record.worstName.c_str());
}

TEST(Jpeg2KPeak, SharedFilesPeakWithinTheLimitThatTakesThem) {
  Y_SKIP_WITHOUT_TEST_DATA();
  if (!ytest::HeapPeak::Available()) GTEST_SKIP() << "the build has no allocation hooks";
  const char* const extensions[] = {".jp2", ".j2k", ".j2c", ".jpc", ".jph", ".jhc", ".jp2l"};
  std::vector<std::filesystem::path> files;
  for (const char* folder : {"jpeg2000-suite", "nist"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataPath(folder))) {
      std::string extension = entry.path().extension().string();
      std::transform(extension.begin(), extension.end(), extension.begin(), [](char ch) {
        return static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
      });
      if (entry.is_regular_file() && std::find(std::begin(extensions), std::end(extensions), extension) !=
                                         std::end(extensions)) {
        files.push_back(entry.path());
      }
    }
  }
  std::sort(files.begin(), files.end());
  PeakRecord record;
  for (const auto& file : files) {
    std::vector<YUInt8> bytes;
    ASSERT_TRUE(jp2test::ReadFile(file.string(), &bytes));
    ExpectPeakWithinTheEstimate(file.string(), bytes, &record);
  }
  EXPECT_GT(record.loads, 70u);
  std::printf("shared files: %zu of %zu load, largest peak / estimate %.3f (%s)\n", record.loads, files.size(),
              record.worst, record.worstName.c_str());
}

const char* const kFuzzFiles[] = {
    "nist/imgtools/data/finger/gray/jp2/finger.jp2",   "nist/imgtools/data/finger/gray/jp2/003_R02.jp2",
    "nist/imgtools/data/face/rgb/jp2/face.jp2",        "jpeg2000-suite/input/conformance/file1.jp2",
    "jpeg2000-suite/input/conformance/file2.jp2",      "jpeg2000-suite/input/conformance/file3.jp2",
    "jpeg2000-suite/input/conformance/file4.jp2",      "jpeg2000-suite/input/conformance/file5.jp2",
    "jpeg2000-suite/input/conformance/file6.jp2",      "jpeg2000-suite/input/conformance/file8.jp2",
    "jpeg2000-suite/input/conformance/file9.jp2",
};

TEST(Jpeg2KFuzz, Truncations) {
  Y_SKIP_WITHOUT_TEST_DATA();
  for (const char* file : kFuzzFiles) {
    SCOPED_TRACE(file);
    std::vector<YUInt8> bytes;
    ASSERT_TRUE(jp2test::ReadFile(DataPath(file), &bytes));
    // Every cut inside the first 200 bytes (the boxes and the main header),
    // then a dozen through the code stream.
    std::vector<size_t> cuts;
    for (size_t n = 0; n < 200 && n < bytes.size(); n += 3) cuts.push_back(n);
    for (size_t k = 1; k < 12; ++k) cuts.push_back(bytes.size() * k / 12);
    for (size_t n : cuts) {
      std::vector<YUInt8> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
      Decode(cut);
    }
  }
}

// 2,000 seeded flips in eight parts of 250, each a CTest entry of its own.
void RunFlips(YUInt32 seed, int count) {
  YUInt32 state = seed;
  auto next = [&state]() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  std::vector<std::vector<YUInt8>> sources;
  for (const char* file : kFuzzFiles) {
    std::vector<YUInt8> bytes;
    ASSERT_TRUE(jp2test::ReadFile(DataPath(file), &bytes)) << file;
    sources.push_back(std::move(bytes));
  }
  for (int i = 0; i < count; ++i) {
    std::vector<YUInt8> bytes = sources[static_cast<size_t>(i) % sources.size()];
    // Flips land in the boxes and the main header half of the time.
    const size_t span = (next() & 1) != 0 && bytes.size() > 400 ? 400 : bytes.size();
    for (int k = 1 + static_cast<int>(next() % 3); k > 0; --k) {
      bytes[next() % span] ^= static_cast<YUInt8>(1u << (next() % 8));
    }
    SCOPED_TRACE(i);
    Decode(bytes);
  }
}

TEST(Jpeg2KFuzzFlipsA, SeededBitFlips) {
  Y_SKIP_WITHOUT_TEST_DATA();
  RunFlips(20261217u, 250);
}
TEST(Jpeg2KFuzzFlipsB, SeededBitFlips) {
  Y_SKIP_WITHOUT_TEST_DATA();
  RunFlips(20261218u, 250);
}
TEST(Jpeg2KFuzzFlipsC, SeededBitFlips) {
  Y_SKIP_WITHOUT_TEST_DATA();
  RunFlips(20261219u, 250);
}
TEST(Jpeg2KFuzzFlipsD, SeededBitFlips) {
  Y_SKIP_WITHOUT_TEST_DATA();
  RunFlips(20261220u, 250);
}
TEST(Jpeg2KFuzzFlipsE, SeededBitFlips) {
  Y_SKIP_WITHOUT_TEST_DATA();
  RunFlips(20261221u, 250);
}
TEST(Jpeg2KFuzzFlipsF, SeededBitFlips) {
  Y_SKIP_WITHOUT_TEST_DATA();
  RunFlips(20261222u, 250);
}
TEST(Jpeg2KFuzzFlipsG, SeededBitFlips) {
  Y_SKIP_WITHOUT_TEST_DATA();
  RunFlips(20261223u, 250);
}
TEST(Jpeg2KFuzzFlipsH, SeededBitFlips) {
  Y_SKIP_WITHOUT_TEST_DATA();
  RunFlips(20261224u, 250);
}

}  // namespace
