// The JP2 boxes and header rules on small built files: the box structure
// and its refusals, the inner boxes' checks, the header-to-pixel-format
// rules, the plane copy and colour conversion, and JPEG_2K_Info's encoding
// choice and copies.
#include "media/formats/tests/jpeg2k_support.h"

#include "core/kit/holders.h"
#include "media/formats/jpeg2k_opj_bridge.h"
#include "media/formats/tests/jpeg2k_opj_direct.h"
#include "media/formats/tests/jpeg2k_opj_stream.h"
#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
    const ymedia::Jpeg2KInfo* pInfo = ymedia::Jpeg2KInfoOfUnchecked(header.info.get());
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
  const ymedia::Jpeg2KInfo* pInfo = ymedia::Jpeg2KInfoOfUnchecked(info.get());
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
  // An unknown marker FF30 with a length of 0x16 inserted before the segment
  // at `place`: a walk by lengths steps over that segment, OpenJPEG (which
  // reads no length for a marker it does not know) scans on to it.
  bool wrapped = false;
};

const Bytes kUnknownWrapper = {0xFF, 0x30, 0x00, 0x16};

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
  const Bytes wrapper = signs.wrapped ? kUnknownWrapper : Bytes{};
  const YUInt8 mainStyle = signs.place == StylePlace::MainCod ? signs.style : 0;
  b = Cat({b, signs.place == StylePlace::MainCod ? wrapper : Bytes{}, CodSegment(mainStyle)});
  if (signs.place == StylePlace::MainCoc) b = Cat({b, wrapper, CocSegment(signs.components, signs.style)});
  b.insert(b.end(), {0xFF, 0x5C, 0, 4, 0x40, 0x40});
  const Bytes firstTile = signs.place == StylePlace::FirstTileCod ? Cat({wrapper, CodSegment(signs.style)})
                          : signs.place == StylePlace::FirstTileCoc
                              ? Cat({wrapper, CocSegment(signs.components, signs.style)})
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
// the main header or in any tile-part header, also where an unknown marker
// before the segment would make a walk by lengths step over it.  Streams
// whose style bytes keep that bit clear are not refused for it.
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
      {"style 0x48 in the main COD after FF30 0016", {false, false, 0x48, MainCod, 1, true}, true},
      {"style 0x48 in a main COC after FF30 0016", {false, false, 0x48, MainCoc, 1, true}, true},
      {"style 0x48 in a main COC after FF30 0016, 257 components", {false, false, 0x48, MainCoc, 257, true}, true},
      {"style 0x48 in the first tile-part's COD after FF30 0016", {false, false, 0x48, FirstTileCod, 1, true}, true},
      {"style 0x48 in the first tile-part's COC after FF30 0016", {false, false, 0x48, FirstTileCoc, 1, true}, true},
      {"style 0x08 in the main COD after FF30 0016", {false, false, 0x08, MainCod, 1, true}, false},
      {"style 0x08 in a main COC after FF30 0016", {false, false, 0x08, MainCoc, 1, true}, false},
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

// ---- The guard against OpenJPEG's own reading --------------------------------------------------

// The code stream of a JP2 file (its first jp2c box), or the bytes
// themselves when they start with SOC; empty for anything else.
Bytes CodestreamOf(const Bytes& file) {
  if (file.size() >= 2 && file[0] == 0xFF && file[1] == 0x4F) return file;
  size_t at = 0;
  while (at + 8 <= file.size()) {
    YUInt64 length = YUInt64{file[at]} << 24 | YUInt64{file[at + 1]} << 16 | YUInt64{file[at + 2]} << 8 | file[at + 3];
    size_t header = 8;
    if (length == 1 && at + 16 <= file.size()) {
      length = 0;
      for (int i = 0; i < 8; ++i) length = length << 8 | file[at + 8 + i];
      header = 16;
    } else if (length == 0) {
      length = file.size() - at;
    }
    if (length < header || length > file.size() - at) return {};
    if (std::memcmp(&file[at + 4], "jp2c", 4) == 0) {
      return Bytes(file.begin() + static_cast<std::ptrdiff_t>(at + header),
                   file.begin() + static_cast<std::ptrdiff_t>(at + length));
    }
    at += static_cast<size_t>(length);
  }
  return {};
}

// A 32 x 32 gray code stream of OpenJPEG's own encoding, with the style byte
// of its COD segment set to `style`: with bit 0x40, code blocks that were not
// coded that way, as a damaged high-throughput stream.
Bytes EncodedCodestream(YUInt8 style) {
  ymedia::opj::EncodeImage image;
  EXPECT_EQ(image.Create(32, 32, 1, 8, false, ymedia::opj::ColorSpace::Gray), Y_OK);
  YInt32* pSamples = image.ComponentData(0);
  for (YInt32 i = 0; i < 32 * 32; ++i) pSamples[i] = (i * 7 + i / 32 * 13) % 251;
  ymedia::opj::EncodeSettings settings = {false, 3, ymedia::opj::Progression::LRCP, 1, {0}, false};
  ymedia::opj::EncodedStream out;
  EXPECT_EQ(ymedia::opj::Encode(settings, image, &out), Y_OK);
  Bytes b(out.data(), out.data() + out.size);
  for (size_t i = 2; i + 14 <= b.size(); ++i) {
    if (b[i] == 0xFF && b[i + 1] == 0x52) {
      b[i + 12] = style;
      break;
    }
  }
  return b;
}

// A stand-in for a damaged high-throughput stream that OpenJPEG 2.5.0 cannot
// decode without ending the process (its MEL decoder's assertion): an 8 x 8
// one-bit image of OpenJPEG's own encoding, one resolution, its COD style
// given bit 0x40, and the last bytes of its one code block set so that the
// block's MEL segment, `scup` bytes from its end, starts with FF 90.
Bytes HighThroughputStandIn(YUInt32 scup) {
  ymedia::opj::EncodeImage image;
  EXPECT_EQ(image.Create(8, 8, 1, 1, false, ymedia::opj::ColorSpace::Gray), Y_OK);
  YInt32* pSamples = image.ComponentData(0);
  for (YInt32 i = 0; i < 64; ++i) pSamples[i] = (i * 37 / 7 + i / 8) % 2;
  ymedia::opj::EncodeSettings settings = {false, 1, ymedia::opj::Progression::LRCP, 1, {0}, false};
  ymedia::opj::EncodedStream out;
  EXPECT_EQ(ymedia::opj::Encode(settings, image, &out), Y_OK);
  Bytes b(out.data(), out.data() + out.size);
  for (size_t i = 2; i + 14 <= b.size(); ++i) {
    if (b[i] == 0xFF && b[i + 1] == 0x52) {
      b[i + 12] |= 0x40;
      break;
    }
  }
  const size_t end = b.size() - 2;  // the code block runs up to EOC
  if (b.size() < 40 || end < scup + 2) return b;
  b[end - 2] = static_cast<YUInt8>((b[end - 2] & 0xF0) | (scup & 0x0F));
  b[end - 1] = static_cast<YUInt8>(scup >> 4);
  b[end - scup] = 0xFF;
  b[end - scup + 1] = 0x90;
  return b;
}

// The stand-in's COD moved: the main header's keeps its style without bit
// 0x40, and a copy with the bit goes into the tile-part header (its Psot
// grown), after an unknown marker FF30 0016 or not.
Bytes StyleInTilePart(const Bytes& standIn, bool wrapped) {
  Bytes b = standIn;
  size_t cod = 0, sot = 0;
  for (size_t i = 2; i + 14 <= b.size() && (cod == 0 || sot == 0); ++i) {
    if (cod == 0 && b[i] == 0xFF && b[i + 1] == 0x52) cod = i;
    if (sot == 0 && b[i] == 0xFF && b[i + 1] == 0x90) sot = i;
  }
  if (cod == 0 || sot == 0) return b;
  const Bytes segment = Cat({wrapped ? kUnknownWrapper : Bytes{}, Bytes(b.begin() + static_cast<std::ptrdiff_t>(cod),
                                                                        b.begin() + static_cast<std::ptrdiff_t>(cod + 14))});
  b[cod + 12] &= static_cast<YUInt8>(~0x40);
  YUInt32 psot = YUInt32{b[sot + 6]} << 24 | YUInt32{b[sot + 7]} << 16 | YUInt32{b[sot + 8]} << 8 | b[sot + 9];
  if (psot != 0) psot += static_cast<YUInt32>(segment.size());
  for (int k = 0; k < 4; ++k) b[sot + 6 + k] = static_cast<YUInt8>(psot >> (24 - 8 * k));
  b.insert(b.begin() + static_cast<std::ptrdiff_t>(sot + 12), segment.begin(), segment.end());
  return b;
}

// OpenJPEG's own decoding of the stream, with no guard before it.
void DecodeDirectly(const Bytes& codestream) {
  jp2test::OpjMemory memory(codestream);
  opj_image_t* image = nullptr;
  if (memory.codec != nullptr && opj_read_header(memory.stream, memory.codec, &image)) {
    opj_decode(memory.codec, memory.stream, image);
  }
  if (image != nullptr) opj_image_destroy(image);
}

// The offsets of the marker segments of the main header and of the first
// tile-part header, walked by their lengths: where generated variants put
// their insertions.
std::vector<size_t> SegmentStarts(const Bytes& b) {
  std::vector<size_t> starts;
  size_t at = 2;
  while (at + 4 <= b.size() && b[at] == 0xFF && b[at + 1] != 0x93) {
    starts.push_back(at);
    at += b[at + 1] == 0x90 ? 12 : 2 + (size_t{b[at + 2]} << 8 | b[at + 3]);
  }
  if (at + 2 <= b.size()) starts.push_back(at);
  return starts;
}

// Whether any COD or COC segment of a tile-part header (between an SOT and
// the next SOD) could have a style byte with bit 0x40.  The main header's
// are OpenJPEG's parse above; besides those only such a stream can reach the
// high-throughput decoder, so the child decodes, slow forks of an
// instrumented process, are kept to those.
bool TilePartMayHoldHighThroughputStyle(const Bytes& b) {
  bool inTilePartHeader = false;
  for (size_t i = 0; i + 1 < b.size(); ++i) {
    if (b[i] != 0xFF) continue;
    if (b[i + 1] == 0x90) inTilePartHeader = true;
    if (b[i + 1] == 0x93) inTilePartHeader = false;
    if (!inTilePartHeader || (b[i + 1] != 0x52 && b[i + 1] != 0x53)) continue;
    for (size_t offset : {size_t{9}, size_t{10}, size_t{12}}) {
      if (i + offset < b.size() && (b[i + offset] & 0x40) != 0) return true;
    }
  }
  return false;
}

void LoadInChild(const Bytes& bytes) {
  ycore::Ref<HYObject> image;
  YJpeg2KLoadImageFromMemory(bytes.data(), bytes.size(), image.out());
}

// The high-throughput guard decides as OpenJPEG reads: for every code stream
// the tests and the shared data hold, and for a few thousand variants of
// small ones (unknown markers of any length before any segment, COD and COC
// segments of any style inserted, bytes changed), the guard refuses whenever
// OpenJPEG's parse of the main header gives a style with bit 0x40; and a
// stream it lets through does not end the process when it is decoded
// (tried in a child process, where the host can fork: tile-part headers are
// read by OpenJPEG only while it decodes).
TEST(Jpeg2KReader, HighThroughputGuardAgreesWithOpenJpeg) {
  if (!ymedia::opj::RefusesHighThroughput()) GTEST_SKIP() << "this OpenJPEG decodes high-throughput streams";
  const std::string message = "High-throughput JPEG 2000 code streams are not supported with this OpenJPEG version";
  std::vector<Bytes> streams;
  // The shared data's streams when the folder is there (without it the
  // generated variants below still run).
  const std::filesystem::path root = jp2test::DataPath("");
  std::error_code error;
  for (auto it = ::ytest::kHaveTestData ? std::filesystem::recursive_directory_iterator(root, error)
                                        : std::filesystem::recursive_directory_iterator();
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const std::string extension = it->path().extension().string();
    if (!it->is_regular_file()) continue;
    for (const char* e : {".j2k", ".j2c", ".jp2", ".jpc", ".jph", ".jhc", ".jpx", ".jpf"}) {
      if (extension != e) continue;
      Bytes file;
      ASSERT_TRUE(jp2test::ReadFile(it->path().string(), &file));
      Bytes codestream = CodestreamOf(file);
      if (!codestream.empty()) streams.push_back(std::move(codestream));
    }
  }
  if (::ytest::kHaveTestData) {
    EXPECT_GT(streams.size(), 100u);
  }
  const size_t dataStreams = streams.size();
  // The tests' own streams.
  std::vector<Bytes> bases;
  using enum StylePlace;
  for (StylePlace place : {MainCod, MainCoc, FirstTileCod, FirstTileCoc, SecondTileCod, AfterEmptyTilePart}) {
    for (YUInt8 style : {YUInt8{0}, YUInt8{0x08}, YUInt8{0x40}, YUInt8{0x48}, YUInt8{0xC0}}) {
      for (bool wrapped : {false, true}) {
        if (wrapped && (place == SecondTileCod || place == AfterEmptyTilePart)) continue;
        bases.push_back(SmallCodestream({false, false, style, place, 1, wrapped}));
      }
    }
  }
  for (YUInt8 style : {YUInt8{0}, YUInt8{0x48}}) bases.push_back(EncodedCodestream(style));
  // The stand-ins of a stream OpenJPEG 2.5.0 aborts on (which one aborts
  // depends on where the block's bytes lie in memory), as they are, after
  // FF30 0016 inserted before their COD, and with the style in their
  // tile-part header.
  const size_t firstStandIn = bases.size();
  for (YUInt32 scup : {4u, 5u, 6u}) {
    const Bytes standIn = HighThroughputStandIn(scup);
    size_t cod = 2;
    while (cod + 1 < standIn.size() && !(standIn[cod] == 0xFF && standIn[cod + 1] == 0x52)) ++cod;
    bases.push_back(standIn);
    Bytes wrapped = standIn;
    wrapped.insert(wrapped.begin() + static_cast<std::ptrdiff_t>(cod), kUnknownWrapper.begin(), kUnknownWrapper.end());
    bases.push_back(std::move(wrapped));
    bases.push_back(StyleInTilePart(standIn, false));
    bases.push_back(StyleInTilePart(standIn, true));
  }
  // How many of them end OpenJPEG's process when it decodes them unguarded.
  size_t standInsAborting = 0;
  for (size_t i = firstStandIn; i < bases.size(); ++i) {
    standInsAborting += jp2test::DecodeInChild(bases[i], DecodeDirectly) == jp2test::ChildDecode::Killed;
  }
  streams.insert(streams.end(), bases.begin(), bases.end());
  // Generated variants, from a fixed seed.
  YUInt32 seed = 12345;
  auto next = [&seed](YUInt32 n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  for (int i = 0; i < 3000; ++i) {
    Bytes b = bases[next(static_cast<YUInt32>(bases.size()))];
    const std::vector<size_t> starts = SegmentStarts(b);
    const size_t at = starts.empty() ? 2 : starts[next(static_cast<YUInt32>(starts.size()))];
    Bytes insert;
    switch (next(4)) {
      case 0:  // an unknown marker of any length, its bytes not there
        insert = {0xFF, static_cast<YUInt8>(0x30 + next(16)), 0, static_cast<YUInt8>(2 + next(40))};
        break;
      case 1:  // an unknown marker whose length covers the next segment
        insert = kUnknownWrapper;
        break;
      case 2:  // a COD of any style
        insert = CodSegment(static_cast<YUInt8>(next(256)));
        break;
      default:  // a COC of any style, after an unknown marker or not
        insert = Cat({next(2) == 0 ? kUnknownWrapper : Bytes{}, CocSegment(1, static_cast<YUInt8>(next(256)))});
        break;
    }
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), insert.begin(), insert.end());
    if (next(3) == 0) b[2 + next(static_cast<YUInt32>(std::min<size_t>(b.size() - 2, 120)))] = static_cast<YUInt8>(next(256));
    streams.push_back(std::move(b));
  }
  // The child's end is seen: an abort in it marks the stream.
  bool childAvailable = true;
  {
    const jp2test::ChildDecode aborted = jp2test::DecodeInChild({}, [](const Bytes&) { std::abort(); });
    childAvailable = aborted != jp2test::ChildDecode::Unavailable;
    if (childAvailable) {
      EXPECT_EQ(aborted, jp2test::ChildDecode::Killed);
    }
  }
  size_t refused = 0, refusedForTiles = 0, selectedByMain = 0, childDecodes = 0;
  for (size_t i = 0; i < streams.size(); ++i) {
    const Bytes& codestream = streams[i];
    SCOPED_TRACE(i < dataStreams ? "data stream " + std::to_string(i) : "generated stream " + std::to_string(i));
    bool guardRefused = false, tilesRefused = false;
    {
      ymedia::opj::Decoder decoder;
      const YResult result = decoder.ReadHeader(codestream.data(), codestream.size());
      const std::string text = ytest::TakeLastMessage();
      guardRefused = result == Y_E_NOT_SUPPORTED && text == message;
      // The check of the tiles runs before OpenJPEG reads the header: what
      // it refuses (a bit flip in SIZ) OpenJPEG never sees.
      tilesRefused =
          (result == Y_E_FILE_FORMAT && text == "JPEG 2000 code stream is too short for the tiles it states") ||
          (result == Y_E_NOT_SUPPORTED && text == "Image dimensions exceed the decoding limit");
      ycore::ErrorClearLast();
    }
    refused += guardRefused;
    refusedForTiles += tilesRefused;
    const jp2test::MainHeaderParse parse = jp2test::OpenJpegMainHeader(codestream);
    if (parse.highThroughputStyle) {
      ++selectedByMain;
      EXPECT_TRUE(guardRefused || tilesRefused);
    }
    if (!guardRefused && !tilesRefused && parse.read && childAvailable &&
        TilePartMayHoldHighThroughputStyle(codestream)) {
      const jp2test::ChildDecode end = jp2test::DecodeInChild(codestream, LoadInChild);
      childAvailable = end != jp2test::ChildDecode::Unavailable;
      childDecodes += childAvailable;
      EXPECT_NE(end, jp2test::ChildDecode::Killed);
    }
  }
  EXPECT_GT(selectedByMain, 100u);
  RecordProperty("streams", static_cast<int>(streams.size()));
  std::printf("%zu streams (%zu from the data), %zu refused (%zu more for their tiles), %zu with a 0x40 style in "
              "OpenJPEG's main header, %zu decoded in a child%s; %zu of %zu stand-ins end OpenJPEG's process "
              "unguarded\n",
              streams.size(), dataStreams, refused, refusedForTiles, selectedByMain, childDecodes,
              childAvailable ? "" : " (no child processes on this host)", standInsAborting,
              bases.size() - firstStandIn);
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
    ymedia::Jpeg2KInfo* pInfo = ymedia::Jpeg2KInfoOfUnchecked(info.get());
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
  EXPECT_EQ(ymedia::Jpeg2KInfoOfUnchecked(info.get())->CompressionType, 7);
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
  const ymedia::Jpeg2KInfo* pSource = ymedia::Jpeg2KInfoOfUnchecked(info.get());
  ASSERT_NE(pSource->paletteValues, nullptr);
  Y_ASSERT_OK(YObjectClone(info.get(), copy.out()));
  const ymedia::Jpeg2KInfo* pCopy = ymedia::Jpeg2KInfoOfUnchecked(copy.get());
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
  EXPECT_EQ(ymedia::Jpeg2KInfoOfUnchecked(target.get())->paletteValues, nullptr);
}

}  // namespace
