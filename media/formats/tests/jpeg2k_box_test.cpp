// The JP2 boxes and header rules on small built files: the box structure
// and its refusals, the inner boxes' checks, the header-to-pixel-format
// rules, the plane copy and colour conversion, and JPEG_2K_Info's encoding
// choice and copies.
#include "media/formats/tests/jpeg2k_support.h"

#include "core/kit/holders.h"
#include "media/formats/jpeg2k_opj_bridge.h"
#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using Bytes = std::vector<YUInt8>;

void Put32(Bytes* p, YUInt32 v) {
  for (int s = 24; s >= 0; s -= 8) p->push_back(static_cast<YUInt8>(v >> s));
}
void Put16(Bytes* p, YUInt16 v) {
  p->push_back(static_cast<YUInt8>(v >> 8));
  p->push_back(static_cast<YUInt8>(v));
}
Bytes Box(const char* type, const Bytes& content) {
  Bytes b;
  Put32(&b, static_cast<YUInt32>(content.size() + 8));
  b.insert(b.end(), type, type + 4);
  b.insert(b.end(), content.begin(), content.end());
  return b;
}
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes b;
  for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
  return b;
}
Bytes Ihdr(YUInt32 width, YUInt32 height, YUInt16 components, YUInt8 depth) {
  Bytes c;
  Put32(&c, height);
  Put32(&c, width);
  Put16(&c, components);
  c.push_back(depth);
  c.push_back(7);
  c.push_back(0);
  c.push_back(0);
  return Box("ihdr", c);
}
Bytes Colr(YUInt32 space) {
  Bytes c = {1, 0, 0};
  Put32(&c, space);
  return Box("colr", c);
}
Bytes Signature() { return {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A}; }
Bytes Ftyp(YUInt32 brand, std::initializer_list<YUInt32> list) {
  Bytes c;
  Put32(&c, brand);
  Put32(&c, 0);
  for (YUInt32 v : list) Put32(&c, v);
  return Box("ftyp", c);
}
constexpr YUInt32 kJp2 = 0x6A703220;

Bytes File(const Bytes& header) { return Cat({Signature(), Ftyp(kJp2, {kJp2}), Box("jp2h", header)}); }

struct Header {
  YResult result = 0;
  std::string message;
  ycore::Ref<HYObject> info;
  YInt64 position = -1;  // the stream's position after the read
};


// Reads the header only, as the framework does for an info.
void ReadHeader(const Bytes& file, Header* pHeader) {
  ycore::Ref<HYObject> format, reader;
  Y_ASSERT_OK(YImageFormatGetJpeg2KRef(format.out()));
  HYStream hStream = nullptr;
  Y_ASSERT_OK(YMemoryStreamCreateFromMemory(const_cast<YUInt8*>(file.data()), file.size(), yfaRead, Y_FALSE, &hStream));
  YResult result = YImageReaderCreate(format.get(), hStream, 0, reader.out());
  if (Y_SUCCEEDED(result)) result = YImageReaderReadInfo(reader.get(), 0, pHeader->info.out());
  pHeader->result = result;
  if (Y_FAILED(result)) pHeader->message = ytest::TakeLastMessage();
  YStreamGetPosition(hStream, &pHeader->position);
  YObjectUnref(reinterpret_cast<HYObject>(hStream));
}

TEST(Jpeg2KBoxes, HeaderRefusals) {
  Bytes xl = {0, 0, 0, 1, 'j', 'p', '2', 'h', 0, 0, 0, 1, 0, 0, 0, 0};
  struct Case {
    const char* name;
    Bytes file;
    YResult code;
    const char* message;
  };
  const Case cases[] = {
      {"bad signature", Cat({Bytes{0, 0, 0, 12, 'j', 'P', ' ', ' ', 13, 10, 0x87, 9}}), Y_E_FILE_FORMAT,
       "Invalid JP2 signature"},
      {"no ftyp", Cat({Signature(), Box("jp2h", {})}), Y_E_FILE_FORMAT, "Expected JP2 FTYP box"},
      {"incompatible", Cat({Signature(), Ftyp(0x6A707820, {0x6A707820})}), Y_E_NOT_SUPPORTED,
       "Incompatible version of JP2 file"},
      {"XLBox 2^32", Cat({Signature(), Ftyp(kJp2, {kJp2}), xl}), Y_E_NOT_SUPPORTED,
       "Cannot handle JP2 box sizes higher than 2^32"},
      {"jp2c first", Cat({Signature(), Ftyp(kJp2, {kJp2}), Box("jp2c", {0xFF, 0x4F})}), Y_E_FILE_FORMAT,
       "Expected JP2 JP2H box"},
      {"NC 16385", File(Cat({Ihdr(8, 8, 16385, 7), Colr(17)})), Y_E_FILE_FORMAT,
       "JP2 IHDR.NC field value is out of range"},
      {"BPC 38", File(Cat({Ihdr(8, 8, 1, 38), Colr(17)})), Y_E_FILE_FORMAT, "JP2 IHDR.BPC field value is invalid"},
      {"no colr", File(Ihdr(8, 8, 1, 7)), Y_E_FILE_FORMAT,
       "JP2 Color specification box not found inside a JP2 Header box"},
      {"EnumCS 19", File(Cat({Ihdr(8, 8, 1, 7), Colr(19)})), Y_E_NOT_SUPPORTED, "JP2 color space 19 is not supported"},
      {"EnumCS 25", File(Cat({Ihdr(8, 8, 1, 7), Colr(25)})), Y_E_FILE_FORMAT,
       "JP2 COLR.EnumCS field value is out of range"},
      {"cmap of 6 bytes", File(Cat({Ihdr(8, 8, 1, 7), Colr(17), Box("cmap", {0, 0, 0, 0, 0, 0})})), Y_E_FILE_FORMAT,
       "JP2 box contains more content than expected"},
      {"two opacities", File(Cat({Ihdr(8, 8, 4, 7), Colr(16),
                                  Box("cdef", {0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 1})})),
       Y_E_FILE_FORMAT, "Two of JP2 CDEFi fields specifies different opacity for the same association"},
      {"RGB with association 4",
       File(Cat({Ihdr(8, 8, 4, 7), Colr(16),
                 Box("cdef", {0, 4, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 2, 0, 2, 0, 0, 0, 3, 0, 3, 0, 0, 0, 4})})),
       Y_E_NOT_SUPPORTED,
       "JP2 Header box specifies color channels for not the same number of channels than it is in the color space"},
      {"bpcc without 255", File(Cat({Ihdr(8, 8, 1, 7), Box("bpcc", {7}), Colr(17)})), Y_E_FILE_FORMAT,
       "Unexpected JP2 Bits Per Component box found inside a JP2 Header box"},
      {"inner box too long", File(Cat({Ihdr(8, 8, 1, 7), Bytes{0, 0, 1, 0, 'x', 'x', 'x', 'x'}})), Y_E_FILE_FORMAT,
       "JP2 box length is greater than outter box content length"},
      {"pclr without cmap",
       File(Cat({Ihdr(8, 8, 1, 7), Colr(16), Box("pclr", {0, 1, 1, 7, 9})})), Y_E_FILE_FORMAT,
       "As the JP2 Header box contains a Palette box, it must also contain a Component Mapping box"},
      {"huge ftyp list", Cat({Signature(), Bytes{0x7F, 0, 0, 0, 'f', 't', 'y', 'p'}, Bytes(8, 0)}), Y_E_END_OF_STREAM,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Header header;
    ReadHeader(c.file, &header);
    EXPECT_EQ(header.result, c.code);
    if (c.message != nullptr) {
      EXPECT_EQ(header.message, c.message);
    }
  }
}

// Enumerated colour spaces: sRGB, gray and sYCC are read; the other values
// the extended family defines are valid but not decoded (-6, naming the
// value); every value outside that table is malformed (-29).
TEST(Jpeg2KBoxes, EnumeratedColourSpaces) {
  constexpr YUInt32 kRead[] = {16, 17, 18};
  constexpr YUInt32 kDefined[] = {0, 1, 3, 4, 9, 11, 12, 13, 14, 15, 19, 20, 21, 22, 23, 24};
  auto in = [](const auto& list, YUInt32 v) { return std::find(std::begin(list), std::end(list), v) != std::end(list); };
  std::vector<YUInt32> values;
  for (YUInt32 v = 0; v <= 40; ++v) values.push_back(v);
  for (YUInt32 v : {255u, 256u, 0x10000u, 0x80000010u, 0xFFFFFFFFu}) values.push_back(v);
  for (YUInt32 v : values) {
    SCOPED_TRACE(v);
    const YUInt16 components = v == 16 || v == 18 ? 3 : 1;
    Header header;
    ReadHeader(File(Cat({Ihdr(8, 8, components, 7), Colr(v)})), &header);
    if (in(kRead, v)) {
      Y_EXPECT_OK(header.result) << header.message;
    } else if (in(kDefined, v)) {
      EXPECT_EQ(header.result, Y_E_NOT_SUPPORTED);
      EXPECT_EQ(header.message, "JP2 color space " + std::to_string(v) + " is not supported");
    } else {
      EXPECT_EQ(header.result, Y_E_FILE_FORMAT);
      EXPECT_EQ(header.message, "JP2 COLR.EnumCS field value is out of range");
    }
  }
}

TEST(Jpeg2KBoxes, AcceptedHeaders) {
  struct Case {
    const char* name;
    Bytes file;
  };
  const Case cases[] = {
      {"BPC 37", File(Cat({Ihdr(8, 8, 1, 37), Colr(17)}))},
      {"RGB with 4 components", File(Cat({Ihdr(8, 8, 4, 7), Colr(16)}))},
      {"resd only", File(Cat({Ihdr(8, 8, 1, 7), Colr(17), Box("res ", Box("resd", Bytes(10, 1)))}))},
      {"two colr", File(Cat({Ihdr(8, 8, 1, 7), Colr(17), Box("colr", {2, 0, 0})}))},
      {"jpx brand listing jp2", Cat({Signature(), Ftyp(0x6A707820, {0x6A707820, kJp2}),
                                     Box("jp2h", Cat({Ihdr(8, 8, 1, 7), Colr(17)}))})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Header header;
    ReadHeader(c.file, &header);
    Y_ASSERT_OK(header.result) << header.message;
    const ymedia::Jpeg2KInfo* pInfo = ymedia::AsJpeg2KInfo(header.info.get());
    EXPECT_EQ(pInfo->SpecificationMethod, 1);
    EXPECT_EQ(pInfo->VRcD, 0);
  }
}

TEST(Jpeg2KBoxes, HeaderReadStopsAfterTheHeaderBox) {
  const Bytes header = File(Cat({Ihdr(8, 8, 1, 7), Colr(17)}));
  Header read;
  ReadHeader(Cat({header, Box("jp2c", Bytes(100, 0))}), &read);
  Y_ASSERT_OK(read.result) << read.message;
  EXPECT_EQ(read.position, static_cast<YInt64>(header.size()));
}

TEST(Jpeg2KBoxes, BareCodeStreamHeader) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<YUInt8> stream;
  ASSERT_TRUE(jp2test::ReadFile(jp2test::DataPath("jpeg2000-suite/input/conformance/a2_colr.j2c"), &stream));
  ycore::Ref<HYObject> format, info, image;
  Y_ASSERT_OK(YImageFormatGetJpeg2KRef(format.out()));
  Y_ASSERT_OK(YImageCreateFromMemory(stream.data(), stream.size(), format.get(), 0, nullptr, info.out(), image.out()));
  const ymedia::Jpeg2KInfo* pInfo = ymedia::AsJpeg2KInfo(info.get());
  EXPECT_EQ(pInfo->Brand, 0u);
  EXPECT_EQ(pInfo->Colorspace, j2kcsRGB);
  EXPECT_EQ(pInfo->BitsPerComponent, 255);
  ASSERT_EQ(pInfo->BitsPerComponentsLength, 3);
  EXPECT_EQ(pInfo->BitsPerComponents[0], 7);
  EXPECT_EQ(ymedia::SampleType(ymedia::ImageFormatOf(image.get())), yptRgb);
}

TEST(Jpeg2KBoxes, CodeStreamSizeMustMatchTheHeader) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<YUInt8> stream;
  ASSERT_TRUE(jp2test::ReadFile(jp2test::DataPath("jpeg2000-suite/input/conformance/a1_mono.j2c"), &stream));
  ycore::Ref<HYObject> good;
  Y_ASSERT_OK(YJpeg2KLoadImageFromMemory(stream.data(), stream.size(), good.out()));
  const YUInt32 width = ymedia::ImageWidth(good.get()), height = ymedia::ImageHeight(good.get());
  const Bytes codestream(stream.begin(), stream.end());
  ycore::Ref<HYObject> image;
  const Bytes wrong = Cat({File(Cat({Ihdr(width + 1, height, 1, 7), Colr(17)})), Box("jp2c", codestream)});
  EXPECT_EQ(YJpeg2KLoadImageFromMemory(wrong.data(), wrong.size(), image.out()), Y_E_FILE_FORMAT);
  EXPECT_EQ(ytest::TakeLastMessage(), "JPEG 2000 code stream info does not match JP2 header");
  // The same code stream in a matching header, its jp2c box running to the
  // end of the file (length 0).
  Bytes open = Cat({File(Cat({Ihdr(width, height, 1, 7), Colr(17)})), Bytes{0, 0, 0, 0, 'j', 'p', '2', 'c'},
                    codestream});
  Y_ASSERT_OK(YJpeg2KLoadImageFromMemory(open.data(), open.size(), image.out())) << ytest::TakeLastMessage();
  EXPECT_EQ(jp2test::SamplesOf(image.get()).values, jp2test::SamplesOf(good.get()).values);
}

// ---- High-throughput code streams -----------------------------------------------------------

// Where a code stream's code-block style byte sits besides the main
// header's COD segment: a COC in the main header, a COD or COC in the first
// tile's tile-part header, a COD in the second tile's (also after an empty
// tile-part, its SOT alone).
enum class StylePlace { MainCod, MainCoc, FirstTileCod, FirstTileCoc, SecondTileCod, AfterEmptyTilePart };

struct StreamSigns {
  bool rsizBit = false, cap = false;
  YUInt8 style = 0;  // the code-block style byte at `place`
  StylePlace place = StylePlace::MainCod;
  YUInt16 components = 1;
};

Bytes CodSegment(YUInt8 style) { return {0xFF, 0x52, 0, 12, 0, 0, 0, 1, 0, 0, 2, 2, style, 1}; }

// A COC segment: its component index is one byte below 257 components, else two.
Bytes CocSegment(YUInt16 components, YUInt8 style) {
  Bytes b = {0xFF, 0x53};
  Put16(&b, components < 257 ? 9 : 10);
  if (components >= 257) b.push_back(0);
  b.insert(b.end(), {0, 0, 0, 2, 2, style, 1});
  return b;
}

// A tile-part of tile `tile` with these header segments and a few bytes of data.
Bytes TilePart(YUInt16 tile, const Bytes& segments) {
  Bytes b = {0xFF, 0x90, 0, 10};
  Put16(&b, tile);
  Put32(&b, static_cast<YUInt32>(12 + segments.size() + 5));
  b.insert(b.end(), {0, 1});
  b.insert(b.end(), segments.begin(), segments.end());
  b.insert(b.end(), {0xFF, 0x93, 0x12, 0x34, 0x56});
  return b;
}

// A 16 x 16 code stream of two 16 x 8 tiles, 8-bit components: marked as
// high-throughput by Rsiz bit 14 or by a CAP segment (or neither), with the
// given code-block style byte in one COD or COC segment.
Bytes SmallCodestream(const StreamSigns& signs) {
  Bytes b = {0xFF, 0x4F, 0xFF, 0x51};
  Put16(&b, static_cast<YUInt16>(38 + 3 * signs.components));
  Put16(&b, signs.rsizBit ? 0x4000 : 0);
  for (YUInt32 v : {16u, 16u, 0u, 0u, 16u, 8u, 0u, 0u}) Put32(&b, v);
  Put16(&b, signs.components);
  for (YUInt16 i = 0; i < signs.components; ++i) b.insert(b.end(), {7, 1, 1});
  if (signs.cap) {
    b.insert(b.end(), {0xFF, 0x50});
    Put16(&b, 8);
    Put32(&b, 0x00020000);
    Put16(&b, 0);
  }
  const YUInt8 mainStyle = signs.place == StylePlace::MainCod ? signs.style : 0;
  b = Cat({b, CodSegment(mainStyle)});
  if (signs.place == StylePlace::MainCoc) b = Cat({b, CocSegment(signs.components, signs.style)});
  b.insert(b.end(), {0xFF, 0x5C, 0, 4, 0x40, 0x40});
  const Bytes firstTile = signs.place == StylePlace::FirstTileCod   ? CodSegment(signs.style)
                          : signs.place == StylePlace::FirstTileCoc ? CocSegment(signs.components, signs.style)
                                                                    : Bytes{};
  const bool afterEmpty = signs.place == StylePlace::AfterEmptyTilePart;
  const Bytes secondTile =
      signs.place == StylePlace::SecondTileCod || afterEmpty ? CodSegment(signs.style) : Bytes{};
  const Bytes emptyPart = {0xFF, 0x90, 0, 10, 0, 1, 0, 0, 0, 12, 0, 2};
  return Cat({b, TilePart(0, firstTile), afterEmpty ? emptyPart : Bytes{}, TilePart(1, secondTile),
              Bytes{0xFF, 0xD9}});
}

// A release of OpenJPEG that fails on such streams (2.5.0 and earlier) never
// sees them: bare and inside a JP2 file, they are refused with -6 first,
// whether a sign announces the coding or only a style byte selects it, in
// the main header or in any tile-part header.  Streams whose style bytes
// keep that bit clear are not refused for it.
TEST(Jpeg2KReader, HighThroughputCodeStreamsWithAnOpenJpegThatFailsOnThem) {
  const std::string version = ymedia::opj::LibraryVersion();
  RecordProperty("openjpeg", version);
  if (version == "2.5.0") {
    EXPECT_TRUE(ymedia::opj::RefusesHighThroughput());
  }
  const bool refuses = ymedia::opj::RefusesHighThroughput();
  const std::string message = "High-throughput JPEG 2000 code streams are not supported with this OpenJPEG version";
  struct Case {
    const char* name;
    StreamSigns signs;
    bool highThroughput;
  };
  using enum StylePlace;
  const Case cases[] = {
      {"Rsiz bit 14", {true, false, 0x40, MainCod, 1}, true},
      {"CAP segment", {false, true, 0x40, MainCod, 1}, true},
      {"both", {true, true, 0x40, MainCod, 1}, true},
      {"neither", {false, false, 0, MainCod, 1}, false},
      {"style 0x48 in the main COD, no sign", {false, false, 0x48, MainCod, 1}, true},
      {"mixed style 0xC0, no sign", {false, false, 0xC0, MainCod, 1}, true},
      {"style 0x40 in a main COC", {false, false, 0x40, MainCoc, 1}, true},
      {"style 0x40 in a main COC, 257 components", {false, false, 0x40, MainCoc, 257}, true},
      {"style 0x40 in the first tile-part's COD", {false, false, 0x40, FirstTileCod, 1}, true},
      {"style 0x40 in the first tile-part's COC", {false, false, 0x40, FirstTileCoc, 1}, true},
      {"style 0x40 in the first tile-part's COC, 257 components", {false, false, 0x40, FirstTileCoc, 257}, true},
      {"style 0x40 in the second tile's COD", {false, false, 0x40, SecondTileCod, 1}, true},
      {"style 0x40 in a COD after an empty tile-part", {false, false, 0x40, AfterEmptyTilePart, 1}, true},
      {"every other style bit in the main COD", {false, false, 0x3F, MainCod, 1}, false},
      {"every other style bit in a main COC", {false, false, 0xBF, MainCoc, 1}, false},
      {"every other style bit in a COC, 257 components", {false, false, 0xBF, FirstTileCoc, 257}, false},
      {"every other style bit in the second tile's COD", {false, false, 0x3F, SecondTileCod, 1}, false},
  };
  for (const Case& c : cases) {
    const Bytes codestream = SmallCodestream(c.signs);
    const Bytes jp2 = Cat({File(Cat({Ihdr(16, 16, c.signs.components, 7), Colr(17)})), Box("jp2c", codestream)});
    for (const Bytes* pFile : {&codestream, &jp2}) {
      // A JP2 header's gray colour space holds one channel: the
      // many-component streams are tried bare only.
      if (pFile == &jp2 && c.signs.components != 1) continue;
      SCOPED_TRACE(std::string(c.name) + (pFile == &jp2 ? " in JP2" : " bare"));
      ycore::Ref<HYObject> image;
      const YResult result = YJpeg2KLoadImageFromMemory(pFile->data(), pFile->size(), image.out());
      if (c.highThroughput && refuses) {
        EXPECT_EQ(result, Y_E_NOT_SUPPORTED);
        EXPECT_EQ(ytest::TakeLastMessage(), message);
        EXPECT_EQ(image.get(), nullptr);
      } else if (Y_FAILED(result)) {
        EXPECT_NE(ytest::TakeLastMessage(), message);
      }
      ycore::ErrorClearLast();
    }
  }
}

// ---- Header to pixel format -------------------------------------------------------------

TEST(Jpeg2KHeader, PixelFormats) {
  ycore::Ref<HYObject> format;
  Y_ASSERT_OK(YImageFormatGetJpeg2KRef(format.out()));
  struct Case {
    const char* name;
    Jpeg2KColorspace colorspace;
    YUInt16 components;
    std::vector<YUInt8> depths;  // one: BitsPerComponent; more: BitsPerComponents
    Jpeg2KProfile profile;
    YResult result;
    YPixelFormat expected;
  };
  YPixelFormat rgba8 = 0, signed16x2 = 0, gray16 = 0, gray32 = 0, gray64 = 0;
  YPixelFormatMake(yptRgb, yecAlpha, 4, ycfUnsignedInteger, 8, 0, Y_TRUE, &rgba8);
  YPixelFormatMake(yptGrayscale, yecAlpha, 2, ycfSignedInteger, 16, 0, Y_TRUE, &signed16x2);
  YPixelFormatMake(yptGrayscale, yecNone, 1, ycfUnsignedInteger, 16, 0, Y_FALSE, &gray16);
  YPixelFormatMake(yptGrayscale, yecNone, 1, ycfUnsignedInteger, 32, 0, Y_FALSE, &gray32);
  YPixelFormatMake(yptGrayscale, yecNone, 1, ycfUnsignedInteger, 64, 0, Y_FALSE, &gray64);
  const Case cases[] = {
      {"sRGB 4 components", j2kcsRGB, 4, {7}, jpeg2kpNone, Y_OK, rgba8},
      {"gray 3 components", j2kcGrayscale, 3, {7}, jpeg2kpNone, Y_E_INVALID_ARGUMENT, 0},
      {"signed and unsigned", j2kcGrayscale, 2, {0x87, 7}, jpeg2kpNone, Y_OK, signed16x2},
      {"depth 12", j2kcGrayscale, 1, {11}, jpeg2kpNone, Y_OK, gray16},
      {"depth 17", j2kcGrayscale, 1, {16}, jpeg2kpNone, Y_OK, gray32},
      {"depth 33", j2kcGrayscale, 1, {32}, jpeg2kpNone, Y_OK, gray64},
      {"fingerprint profile", j2kcsRGB, 3, {15}, jpeg2kpFingerprint_1000_PPI, Y_OK, ypfGrayscale8U},
      {"face profile drops alpha", j2kcsRGB, 4, {7}, jpeg2kpFaceLossy, Y_OK, ypfRgb8U | (YUInt32{1} << 28)},
      {"unknown colour space", j2kcUnknown, 1, {7}, jpeg2kpNone, Y_E_NOT_SUPPORTED, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ycore::Ref<HYObject> info;
    Y_ASSERT_OK(YImageFormatCreateInfo(format.get(), info.out()));
    ymedia::Jpeg2KInfo* pInfo = ymedia::AsJpeg2KInfo(info.get());
    pInfo->Colorspace = c.colorspace;
    pInfo->ComponentCount = c.components;
    pInfo->Profile = c.profile;
    if (c.depths.size() == 1) {
      pInfo->BitsPerComponent = c.depths[0];
    } else {
      pInfo->BitsPerComponent = 255;
      Y_ASSERT_OK(ymedia::Jpeg2KAllocateArray(reinterpret_cast<void**>(&pInfo->BitsPerComponents),
                                              &pInfo->BitsPerComponentsLength, 1,
                                              static_cast<YInt32>(c.depths.size())));
      std::memcpy(pInfo->BitsPerComponents, c.depths.data(), c.depths.size());
    }
    YPixelFormat result = 0;
    Jpeg2KComponentMapping* pMapping = nullptr;
    EXPECT_EQ(ymedia::YJpeg2KInfoToPixelFormat(info.get(), 0, &result, &pMapping, nullptr), c.result);
    if (c.result == Y_OK) {
      EXPECT_EQ(result, c.expected);
      ASSERT_NE(pMapping, nullptr);
      EXPECT_EQ(pMapping[0].Index, 0);
    } else {
      EXPECT_EQ(pMapping, nullptr);
    }
    YMemoryFree(pMapping);
  }
}

// ---- Planes ------------------------------------------------------------------------------

TEST(Jpeg2KPlanes, RescaleAndReplicate) {
  YPixelFormat signed16 = 0;
  YPixelFormatMake(yptGrayscale, yecNone, 1, ycfSignedInteger, 16, 0, Y_FALSE, &signed16);
  YPixelFormat unsigned16 = 0;
  YPixelFormatMake(yptGrayscale, yecNone, 1, ycfUnsignedInteger, 16, 0, Y_FALSE, &unsigned16);
  const YInt32 twelve[] = {4095, 0, 2048};
  YUInt16 out[3] = {};
  Y_ASSERT_OK(ymedia::YJpeg2KCopyPlane(3, 1, 1, 1, nullptr, 0, 12, Y_FALSE, twelve, unsigned16, 3, 1,
                                       reinterpret_cast<YUInt8*>(out), 6, 2));
  EXPECT_EQ(out[0], 65535);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[2], (2048u * 65535u + 2047u) / 4095u);
  const YInt32 eight[] = {255, 0};
  YInt16 signedOut[2] = {};
  Y_ASSERT_OK(ymedia::YJpeg2KCopyPlane(2, 1, 1, 1, nullptr, 0, 8, Y_FALSE, eight, signed16, 2, 1,
                                       reinterpret_cast<YUInt8*>(signedOut), 4, 2));
  EXPECT_EQ(signedOut[0], 32767);
  EXPECT_EQ(signedOut[1], -32768);
  // A 2 x 2 component over a 3 x 3 image, the last column and row cut.
  const YInt32 quarter[] = {1, 2, 3, 4};
  YUInt8 image[9] = {};
  Y_ASSERT_OK(ymedia::YJpeg2KCopyPlane(2, 2, 2, 2, nullptr, 0, 8, Y_FALSE, quarter, ypfGrayscale8U, 3, 3, image, 3, 1));
  const YUInt8 expected[9] = {1, 1, 2, 1, 1, 2, 3, 3, 4};
  EXPECT_EQ(std::memcmp(image, expected, 9), 0);
  // Indices outside the palette give 0.
  const YInt32 indices[] = {0, 1, 5, -1};
  const YInt32 palette[] = {10, 20};
  YUInt8 mapped[4] = {9, 9, 9, 9};
  Y_ASSERT_OK(
      ymedia::YJpeg2KCopyPlane(4, 1, 1, 1, indices, 2, 8, Y_FALSE, palette, ypfGrayscale8U, 4, 1, mapped, 4, 1));
  const YUInt8 expectedMapped[4] = {10, 20, 0, 0};
  EXPECT_EQ(std::memcmp(mapped, expectedMapped, 4), 0);
  EXPECT_EQ(ymedia::YJpeg2KCopyPlane(1, 1, 1, 1, nullptr, 0, 8, Y_FALSE, nullptr, ypfGrayscale8U, 1, 1, mapped, 1, 1),
            Y_E_ARGUMENT_NULL);
}

TEST(Jpeg2KPlanes, YccToRgbClamps) {
  YUInt8 y = 128, cb = 128, cr = 255;
  Y_ASSERT_OK(ymedia::YJpeg2KYccToRgb(1, 1, ypfRgb8U, &y, &cb, &cr, 1, 1));
  EXPECT_EQ(y, 255);                                                     // 128 + 1.402 x 127 = 306.05
  EXPECT_EQ(cb, static_cast<YUInt8>(128 - 0.71414 * 127 + 0.5));         // G
  EXPECT_EQ(cr, 128);                                                    // B
}

// ---- Info ----------------------------------------------------------------------------------

TEST(Jpeg2KInfo, ProfileAndRatio) {
  ycore::Ref<HYObject> format, info;
  Y_ASSERT_OK(YImageFormatGetJpeg2KRef(format.out()));
  Y_ASSERT_OK(YImageFormatCreateInfo(format.get(), info.out()));
  Jpeg2KProfile profile = jpeg2kpFaceLossy;
  YSingle ratio = 0;
  Y_ASSERT_OK(YJpeg2KInfoGetProfile(info.get(), &profile));
  Y_ASSERT_OK(YJpeg2KInfoGetRatio(info.get(), &ratio));
  EXPECT_EQ(profile, jpeg2kpNone);
  EXPECT_EQ(ratio, 10.0f);
  EXPECT_EQ(ymedia::AsJpeg2KInfo(info.get())->CompressionType, 7);
  Y_ASSERT_OK(YJpeg2KInfoSetProfile(info.get(), jpeg2kpFaceLossless));
  Y_ASSERT_OK(YJpeg2KInfoSetRatio(info.get(), 20));
  YJpeg2KInfoGetProfile(info.get(), &profile);
  EXPECT_EQ(profile, jpeg2kpNone);
  Y_ASSERT_OK(YJpeg2KInfoSetProfile(info.get(), jpeg2kpFaceLossy));
  YJpeg2KInfoGetRatio(info.get(), &ratio);
  EXPECT_EQ(ratio, 20.0f);
  EXPECT_EQ(YJpeg2KInfoSetProfile(info.get(), static_cast<Jpeg2KProfile>(1001)), Y_E_ARGUMENT_ENUM);
  EXPECT_EQ(ytest::TakeLastMessage(), "value is an invalid enum value");
  YJpeg2KInfoGetProfile(info.get(), &profile);
  EXPECT_EQ(profile, jpeg2kpFaceLossy);
  EXPECT_EQ(YJpeg2KInfoGetProfile(nullptr, &profile), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(YJpeg2KInfoSetRatio(nullptr, 1), Y_E_ARGUMENT_NULL);
}

TEST(Jpeg2KInfo, CopiesOwnTheirPaletteValues) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<YUInt8> bytes;
  ASSERT_TRUE(jp2test::ReadFile(jp2test::DataPath("jpeg2000-suite/input/conformance/file9.jp2"), &bytes));
  ycore::Ref<HYObject> format, info, copy;
  Y_ASSERT_OK(YImageFormatGetJpeg2KRef(format.out()));
  ycore::Ref<HYObject> image;
  Y_ASSERT_OK(YImageCreateFromMemory(bytes.data(), bytes.size(), format.get(), 0, nullptr, info.out(), image.out()));
  const ymedia::Jpeg2KInfo* pSource = ymedia::AsJpeg2KInfo(info.get());
  ASSERT_NE(pSource->paletteValues, nullptr);
  Y_ASSERT_OK(YObjectClone(info.get(), copy.out()));
  const ymedia::Jpeg2KInfo* pCopy = ymedia::AsJpeg2KInfo(copy.get());
  ASSERT_NE(pCopy->paletteValues, nullptr);
  EXPECT_NE(pCopy->paletteValues, pSource->paletteValues);
  EXPECT_EQ(pCopy->PaletteEntryCount, pSource->PaletteEntryCount);
  const std::vector<YInt32> before(pSource->paletteValues[0], pSource->paletteValues[0] + pSource->PaletteEntryCount);
  YObjectUnref(info.release());
  YObjectUnref(image.release());
  EXPECT_EQ(std::vector<YInt32>(pCopy->paletteValues[0], pCopy->paletteValues[0] + pCopy->PaletteEntryCount), before);
  // A plain info carries no palette values.
  ycore::Ref<HYObject> plain, target;
  Y_ASSERT_OK(YImageInfoCreate(plain.out()));
  Y_ASSERT_OK(YImageFormatCreateInfo(format.get(), target.out()));
  Y_ASSERT_OK(YExpandableObjectCopyFrom(target.get(), plain.get()));
  EXPECT_EQ(ymedia::AsJpeg2KInfo(target.get())->paletteValues, nullptr);
}

}  // namespace
