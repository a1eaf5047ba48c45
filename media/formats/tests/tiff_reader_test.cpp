// The TIFF reader over small files the tests build: the directory pass and
// its checks and messages, entry values, the chain, strips, tiles and planes,
// predictors, resolutions, sample ranges, the one-call loaders and the
// hand-made faults that must fail cleanly without large allocations.
#include "media/formats/tests/tiff_test_support.h"
#include "testing/shared.h"

#include <cstring>
#include <functional>

namespace {

using namespace tifftest;

constexpr YUInt16 kByte = 1, kAscii = 2, kShort = 3, kLong = 4, kRational = 5, kSShort = 8;

YUInt64 Rat(YUInt32 numerator, YUInt32 denominator) { return (YUInt64{numerator} << 32) | denominator; }

// A strip image: its dimensions, samples and photometric interpretation;
// the data is one strip, written before the directory.
struct Strip {
  YUInt32 width = 4, height = 2, bits = 8, samples = 1, photometric = 1, compression = 1;
  Bytes data = Bytes(8, 0);
  bool byteCounts = true;
};

void AddStrip(TiffBuilder* pBuilder, const Strip& s) {
  const YUInt32 offset = pBuilder->Data(s.data);
  pBuilder->Add(256, kLong, {s.width});
  pBuilder->Add(257, kLong, {s.height});
  pBuilder->Add(258, kShort, std::vector<YUInt64>(s.samples, s.bits));
  pBuilder->Add(259, kShort, {s.compression});
  pBuilder->Add(262, kShort, {s.photometric});
  pBuilder->Add(273, kLong, {offset});
  pBuilder->Add(277, kShort, {s.samples});
  if (s.byteCounts) pBuilder->Add(279, kLong, {s.data.size()});
}

Bytes StripFile(const Strip& s, bool bigEndian = false) {
  TiffBuilder builder(bigEndian);
  AddStrip(&builder, s);
  return builder.Finish();
}

// The first read: its code, message and results.
struct First {
  YResult result;
  std::u16string message;
  Ref info, image;
};

First ReadFirst(const Bytes& file, YUInt32 flags = 0, bool wantImage = true) {
  std::vector<ReadResult> results = ReadAll(file, flags, wantImage, 1);
  First first{Y_OK, u"", {}, {}};
  if (results.empty()) return first;
  first.result = results[0].result;
  first.message = ytest::TakeLastMessageW();
  first.info = std::move(results[0].info);
  first.image = std::move(results[0].image);
  return first;
}

TEST(TiffReader, MinimalFileGivesOneImageThenNone) {
  Strip s;
  s.data = {1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<ReadResult> results = ReadAll(StripFile(s), 0);
  ASSERT_EQ(1u, results.size());
  Y_ASSERT_OK(results[0].result);
  EXPECT_EQ(s.data, Samples(results[0].image.get()));
  YPixelFormat format = 0;
  Y_ASSERT_OK(YImageGetPixelFormat(results[0].image.get(), &format));
  EXPECT_EQ(ypfGrayscale8U, format);
  const ymedia::TiffInfo* pInfo = Info(results[0].info);
  EXPECT_EQ(4u, pInfo->Width);
  EXPECT_EQ(tiffdoStrips, pInfo->DataOrganization);
  EXPECT_EQ(1, pInfo->DataPartCount);
}

TEST(TiffReader, NewInfoHasTheDefaults) {
  Ref info;
  Y_ASSERT_OK(YObjectCreate(YTiffInfoTypeOf, info.out()));
  const ymedia::TiffInfo* p = Info(info);
  ASSERT_EQ(1, p->SamplesPerPixel);
  EXPECT_EQ(0u, p->SampleInfos[0].BitCount);
  EXPECT_EQ(tiffsfUnsignedInteger, p->SampleInfos[0].Format);
  EXPECT_EQ(tiffestNone, p->SampleInfos[0].ExtraType);
  EXPECT_EQ(-1, p->PhotometricInterpretation);
  EXPECT_EQ(0xFFFFFFFFu, p->RowsPerStrip);
  EXPECT_EQ(tiffruInch, p->ResolutionUnit);
  EXPECT_EQ(0xFFFFFFFFu, p->PageNumber);
  EXPECT_EQ(0u, p->NumberOfPages);
  Ref clone;
  Y_EXPECT_OK(YObjectClone(info.get(), clone.out()));
}

TEST(TiffReader, BigEndianValuesComeOutInMachineOrder) {
  Strip s;
  s.width = 2;
  s.height = 1;
  s.bits = 16;
  s.data = {0x12, 0x34, 0xAB, 0xCD};
  TiffBuilder builder(true);
  AddStrip(&builder, s);
  builder.Add(282, kRational, {Rat(200, 1)});
  builder.Add(283, kRational, {Rat(300, 2)});
  builder.Add(296, kShort, {3});
  First first = ReadFirst(builder.Finish());
  Y_ASSERT_OK(first.result);
  EXPECT_EQ((Bytes{0x34, 0x12, 0xCD, 0xAB}), Samples(first.image.get()));
  EXPECT_EQ(200u, Info(first.info)->XResolution.Numerator);
  EXPECT_EQ(tiffruCentimeter, Info(first.info)->ResolutionUnit);
  YSingle horz = 0, vert = 0;
  Y_ASSERT_OK(YImageGetHorzResolution(first.image.get(), &horz));
  Y_ASSERT_OK(YImageGetVertResolution(first.image.get(), &vert));
  EXPECT_FLOAT_EQ(508.0f, horz);
  EXPECT_FLOAT_EQ(381.0f, vert);
}

// Integer values of each accepted field type, held in the entry or after the
// directory, in both byte orders: strips of one row each, their offsets and
// byte counts, and a per-sample BitsPerSample.
TEST(TiffReader, IntegerValuesOfEachWidthAndPlace) {
  struct Case {
    bool big;
    YUInt16 offsetType, countType, bitsType;
    YUInt32 strips;
  };
  for (const Case& c : {Case{false, kShort, kByte, kByte, 2}, Case{true, kShort, kByte, kShort, 2},
                        Case{false, kLong, kShort, kShort, 1}, Case{true, kLong, kLong, kByte, 1},
                        Case{false, kShort, kByte, kShort, 6}, Case{true, kShort, kShort, kByte, 6},
                        Case{false, kLong, kLong, kLong, 6}, Case{true, kLong, kByte, kShort, 6}}) {
    SCOPED_TRACE(testing::Message() << c.big << " " << c.offsetType << " " << c.countType << " " << c.bitsType << " "
                                    << c.strips);
    TiffBuilder builder(c.big);
    std::vector<YUInt64> offsets, counts;
    Bytes samples;
    for (YUInt32 i = 0; i < c.strips; ++i) {
      Bytes row;
      for (YUInt32 k = 0; k < 6; ++k) row.push_back(static_cast<YUInt8>(10 * i + k));
      offsets.push_back(builder.Data(row));
      counts.push_back(row.size());
      samples.insert(samples.end(), row.begin(), row.end());
    }
    builder.Add(256, kShort, {2});
    builder.Add(257, kLong, {c.strips});
    builder.Add(258, c.bitsType, {8, 8, 8});
    builder.Add(262, kShort, {2});
    builder.Add(273, c.offsetType, offsets);
    builder.Add(277, kShort, {3});
    builder.Add(278, kShort, {1});
    builder.Add(279, c.countType, counts);
    First first = ReadFirst(builder.Finish());
    Y_ASSERT_OK(first.result);
    EXPECT_EQ(samples, Samples(first.image.get()));
    const ymedia::TiffInfo* p = Info(first.info);
    ASSERT_EQ(static_cast<YInt32>(c.strips), p->DataPartCount);
    for (YUInt32 i = 0; i < c.strips; ++i) {
      EXPECT_EQ(offsets[i], p->DataPartInfos[i].Offset);
      EXPECT_EQ(6u, p->DataPartInfos[i].ByteCount);
    }
    ASSERT_EQ(3, p->SamplesPerPixel);
    for (YInt32 i = 0; i < 3; ++i) EXPECT_EQ(8u, p->SampleInfos[i].BitCount);
    EXPECT_EQ(1u, p->RowsPerStrip);
  }
}

TEST(TiffReader, ResolutionUnits) {
  struct Case {
    YUInt32 unit;
    YUInt64 x, y;
    YSingle horz, vert;
    YBoolean aspect;
  };
  for (const Case& c : {Case{1, Rat(1, 1), Rat(2, 1), 1.0f, 2.0f, Y_TRUE}, Case{2, Rat(300, 1), Rat(7, 0), 300.0f, 0.0f, Y_FALSE},
                        Case{3, Rat(200, 1), Rat(100, 1), 508.0f, 254.0f, Y_FALSE}, Case{9, Rat(1, 1), Rat(1, 1), 0.0f, 0.0f, Y_FALSE}}) {
    SCOPED_TRACE(c.unit);
    TiffBuilder builder;
    AddStrip(&builder, Strip{});
    builder.Add(282, kRational, {c.x});
    builder.Add(283, kRational, {c.y});
    builder.Add(296, kShort, {c.unit});
    First first = ReadFirst(builder.Finish());
    Y_ASSERT_OK(first.result);
    YSingle horz = -1, vert = -1;
    YBoolean aspect = Y_FALSE;
    Y_ASSERT_OK(YImageGetHorzResolution(first.image.get(), &horz));
    Y_ASSERT_OK(YImageGetVertResolution(first.image.get(), &vert));
    Y_ASSERT_OK(YImageGetResolutionIsAspectRatio(first.image.get(), &aspect));
    EXPECT_FLOAT_EQ(c.horz, horz);
    EXPECT_FLOAT_EQ(c.vert, vert);
    EXPECT_EQ(c.aspect, aspect);
  }
}

TEST(TiffReader, DirectoryChecksAndTheirMessages) {
  struct Case {
    const char* name;
    std::function<void(TiffBuilder*)> build;
    YResult code;
    const char16_t* message;  // NULL: the default message
  };
  const Strip plain;
  const std::vector<Case> cases = {
      {"tags out of order",
       [&](TiffBuilder* b) {
         b->Add(256, kLong, {4});
         b->Add(258, kShort, {8});
         b->Add(257, kLong, {2});
       },
       Y_E_FILE_FORMAT, u"Invalid tag order in TIFF"},
      {"ImageWidth as SSHORT", [&](TiffBuilder* b) { b->Add(256, kSShort, {4}); }, Y_E_FILE_FORMAT,
       u"Unexpected tag type in TIFF"},
      {"ImageWidth of two values", [&](TiffBuilder* b) { b->Add(256, kLong, {4, 4}); }, Y_E_FILE_FORMAT,
       u"Unexpected tag count in TIFF"},
      {"width 0", [&](TiffBuilder* b) { b->Add(256, kShort, {0}); }, Y_E_FILE_FORMAT, u"Invalid TIFF image width"},
      {"SamplesPerPixel without BitsPerSample", [&](TiffBuilder* b) { b->Add(277, kShort, {3}); }, Y_E_FILE_FORMAT,
       u"SamplesPerPixel value does not match SampleCount"},
      {"TileWidth 100", [&](TiffBuilder* b) { b->Add(322, kShort, {100}); }, Y_E_FILE_FORMAT,
       u"Invalid TIFF TileWidth value"},
      {"StripOffsets and TileOffsets",
       [&](TiffBuilder* b) {
         b->Add(273, kLong, {8});
         b->Add(324, kLong, {8});
       },
       Y_E_FILE_FORMAT, u"Both StripOffsets and TileOffsets present in TIFF"},
      {"StripByteCounts first", [&](TiffBuilder* b) { b->Add(279, kLong, {8}); }, Y_E_FILE_FORMAT,
       u"TIFF StripByteCounts without StripOffsets"},
      {"no photometric interpretation",
       [&](TiffBuilder* b) {
         b->Add(256, kLong, {4});
         b->Add(257, kLong, {2});
         b->Add(273, kLong, {8});
       },
       Y_E_FILE_FORMAT, u"At least one of the required TIFF tags is missing"},
      {"LZW without StripByteCounts",
       [&](TiffBuilder* b) {
         Strip s;
         s.compression = 5;
         s.byteCounts = false;
         AddStrip(b, s);
       },
       Y_E_FILE_FORMAT, nullptr},
      {"palette BitsPerSample 40",
       [&](TiffBuilder* b) {
         Strip s;
         s.photometric = 3;
         s.bits = 40;
         AddStrip(b, s);
         b->Add(320, kShort, std::vector<YUInt64>(6, 0));
       },
       Y_E_FILE_FORMAT, u"Inconsistent number of colors in TIFF palette"},
      {"RGB with one sample", [&](TiffBuilder* b) {
         Strip s;
         s.photometric = 2;
         AddStrip(b, s);
       },
       Y_E_FILE_FORMAT, u"Invalid TIFF SamplesPerPixel or ExtraSamplesCount for RGB PhotometricInterpretation"},
      {"StripByteCounts of 4,000,000,000",
       [&](TiffBuilder* b) {
         Strip s;
         s.compression = 5;
         s.byteCounts = false;
         AddStrip(b, s);
         b->Add(279, kLong, {4000000000u});
       },
       Y_E_FILE_FORMAT, u"TIFF strip or tile lies outside the file"},
      {"a strip count that does not fit the rows",
       [&](TiffBuilder* b) {
         AddStrip(b, plain);
         b->Add(278, kShort, {1});
       },
       Y_E_FILE_FORMAT, nullptr},
      {"uncompressed strip of the wrong size",
       [&](TiffBuilder* b) {
         Strip s;
         s.data = Bytes(6, 0);
         AddStrip(b, s);
       },
       Y_E_FILE_FORMAT, nullptr},
      {"4-bit samples, three per pixel",
       [&](TiffBuilder* b) {
         Strip s;
         s.bits = 4;
         s.samples = 3;
         s.photometric = 2;
         s.data = Bytes(12, 0);
         AddStrip(b, s);
       },
       Y_E_NOT_SUPPORTED, u"Operation is not supported"},
      {"YCbCr", [&](TiffBuilder* b) {
         Strip s;
         s.photometric = 6;
         s.samples = 3;
         s.data = Bytes(24, 0);
         AddStrip(b, s);
       },
       Y_E_NOT_SUPPORTED, u"Unknown pixel type not supported"},
      {"bottom-up orientation", [&](TiffBuilder* b) {
         AddStrip(b, plain);
         b->Add(274, kShort, {4});
       },
       Y_E_NOT_SUPPORTED, u"Not supported orientation"},
      {"tile of 16 x 2^31 on 16 x 16",
       [&](TiffBuilder* b) {
         b->Add(256, kShort, {16});
         b->Add(257, kShort, {16});
         b->Add(258, kShort, {8});
         b->Add(259, kShort, {5});
         b->Add(262, kShort, {1});
         b->Add(322, kShort, {16});
         b->Add(323, kLong, {0x80000000u});
         b->Add(324, kLong, {8});
         b->Add(325, kLong, {4});
       },
       Y_E_NOT_SUPPORTED, u"Image dimensions exceed the decoding limit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TiffBuilder builder;
    c.build(&builder);
    First first = ReadFirst(builder.Finish(0, 0xFFFFFFFFu, std::string(c.name) != "tags out of order"));
    EXPECT_EQ(c.code, first.result);
    EXPECT_EQ(nullptr, first.image.get());
    if (c.message != nullptr) {
      EXPECT_EQ(ytest::Narrow(c.message), ytest::Narrow(first.message));
    } else {
      EXPECT_EQ(ytest::Narrow(YErrorGetDefaultMessageRaw(c.code)), ytest::Narrow(first.message));
    }
  }
}

TEST(TiffReader, HugeCountsInASmallFileFailBeforeAllocating) {
  // Counts of 0x7FFFFFFF in a file of 200 bytes: the values would lie
  // outside the stream.
  for (YUInt16 tag : {273, 320}) {
    SCOPED_TRACE(tag);
    TiffBuilder builder;
    builder.Add(256, kLong, {4});
    builder.Add(257, kLong, {2});
    builder.AddRaw(tag, kShort, 0x7FFFFFFFu, {0x40, 0, 0, 0});
    Bytes file = builder.Finish();
    file.resize(200, 0);
    First first = ReadFirst(file);
    EXPECT_EQ(Y_E_END_OF_STREAM, first.result);
  }
  TiffBuilder builder;
  builder.AddRaw(256, kLong, 0x80000000u, {0, 0, 0, 0});
  EXPECT_EQ(Y_E_OVERFLOW, ReadFirst(builder.Finish()).result);
}

// Before the image is allocated, every strip the directory states must lie
// inside the file, and its bytes must be able to describe the strip: an
// uncompressed one its whole bytes, an LZW one at most 4,096 bytes a code
// of 9 bits, a PackBits one 64 bytes a byte, a Group 3 or 4 one a bit a
// row.  Small files stating huge images allocate nothing large; the same
// shapes with the bytes they need read.
TEST(TiffReader, StatedStripsMustLieInTheFileAndDescribeTheImage) {
  const std::u16string outside = u"TIFF strip or tile lies outside the file";
  const std::u16string tooShort = u"TIFF strip or tile data is too short";
  auto file = [](YUInt32 width, YUInt32 height, YUInt32 bits, YUInt32 compression, YUInt32 photometric,
                 const Bytes& data, YUInt64 byteCount, YUInt64 offsetShift = 0) {
    TiffBuilder builder;
    const YUInt32 offset = builder.Data(data);
    builder.Add(256, kLong, {width});
    builder.Add(257, kLong, {height});
    builder.Add(258, kShort, {bits});
    builder.Add(259, kShort, {compression});
    builder.Add(262, kShort, {photometric});
    builder.Add(273, kLong, {offset + offsetShift});
    builder.Add(277, kShort, {1});
    builder.Add(279, kLong, {byteCount});
    return builder.Finish();
  };
  const Bytes lzw = LzwEncode(Bytes(64, 7));
  struct Case {
    const char* name;
    Bytes bytes;
    YResult code;
    const std::u16string* message;
  };
  const Case cases[] = {
      {"uncompressed 524,576 x 384, 33,554,433 bytes stated", file(524576, 384, 8, 1, 1, Bytes(16, 0), 33554433),
       Y_E_FILE_FORMAT, &outside},
      {"uncompressed 8 x 4, the strip past the end", file(8, 4, 8, 1, 1, Bytes(32, 0), 32, 1000), Y_E_FILE_FORMAT,
       &outside},
      {"uncompressed 8 x 4", file(8, 4, 8, 1, 1, Bytes(32, 0), 32), Y_OK, nullptr},
      {"LZW 59,761 x 3,122 from 200 bytes", file(59761, 3122, 8, 5, 1, Bytes(200, 0x80), 200), Y_E_FILE_FORMAT,
       &tooShort},
      {"LZW, 1,000 bytes stated of 200", file(100, 100, 8, 5, 1, Bytes(200, 0x80), 1000), Y_E_FILE_FORMAT, &outside},
      {"LZW 8 x 8", file(8, 8, 8, 5, 1, lzw, lzw.size()), Y_OK, nullptr},
      {"PackBits 100,000 x 1,000 from 100 bytes", file(100000, 1000, 8, 32773, 1, Bytes(100, 0x81), 100),
       Y_E_FILE_FORMAT, &tooShort},
      {"Group 4 526,741 x 3,369 from 400 bytes", file(526741, 3369, 1, 4, 0, Bytes(400, 0), 400), Y_E_FILE_FORMAT,
       &tooShort},
      {"Group 3 8 x 3,369 from 400 bytes", file(8, 3369, 1, 3, 0, Bytes(400, 0), 400), Y_E_FILE_FORMAT, &tooShort},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ytest::RequestCap cap(YSizeType{64} << 20);
    const First first = ReadFirst(c.bytes);
    EXPECT_EQ(c.code, first.result);
    if (c.message != nullptr) {
      EXPECT_EQ(*c.message, first.message);
    }
    EXPECT_EQ(0, cap.refused());
  }
}

TEST(TiffReader, ChainEndsAtOffsetZeroAndAtDirectoriesAlreadyRead) {
  // First offset 0: no directory at all, refused when the reader opens.
  TiffBuilder none;
  AddStrip(&none, Strip{});
  std::vector<ReadResult> noDirectory = ReadAll(none.Finish(0, 0), 0);
  ASSERT_EQ(1u, noDirectory.size());
  EXPECT_EQ(Y_E_FILE_FORMAT, noDirectory[0].result);
  EXPECT_EQ(u"TIFF file contains no image file directory", ytest::TakeLastMessageW());
  // A directory that points at itself: one image.
  TiffBuilder self;
  AddStrip(&self, Strip{});
  Bytes file = self.Finish();
  const YUInt32 directory = file[4] | file[5] << 8;
  const size_t nextAt = directory + 2 + 12 * 8;
  file[nextAt] = static_cast<YUInt8>(directory);
  file[nextAt + 1] = static_cast<YUInt8>(directory >> 8);
  std::vector<ReadResult> results = ReadAll(file, 0);
  ASSERT_EQ(1u, results.size());
  Y_EXPECT_OK(results[0].result);
  // The one-call loader takes the first image.
  Ref image;
  Y_EXPECT_OK(YTiffCreateImageFromMemory(file.data(), file.size(), image.out()));
  EXPECT_NE(nullptr, image.get());
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTiffCreateImageFromMemory(file.data(), file.size(), nullptr));
  ycore::ErrorClearLast();
}

// The 8-byte file of a header whose first directory offset is 0 holds no
// image: every one-call load refuses it rather than succeed without one.
TEST(TiffReader, HeaderWithoutDirectoryIsRefusedByEveryLoad) {
  for (const Bytes& file : {Bytes{'I', 'I', 42, 0, 0, 0, 0, 0}, Bytes{'M', 'M', 0, 42, 0, 0, 0, 0}}) {
    Ref image;
    EXPECT_EQ(Y_E_FILE_FORMAT, YTiffCreateImageFromMemory(file.data(), file.size(), image.out()));
    EXPECT_EQ(u"TIFF file contains no image file directory", ytest::TakeLastMessageW());
    EXPECT_EQ(nullptr, image.get());
    YSizeType size = 0;
    EXPECT_EQ(Y_E_FILE_FORMAT, YImageCreateFromMemory(file.data(), file.size(), nullptr, 0, &size, nullptr,
                                                      image.out()));
    EXPECT_EQ(u"TIFF file contains no image file directory", ytest::TakeLastMessageW());
    EXPECT_EQ(nullptr, image.get());
    Ref reader;
    EXPECT_EQ(Y_E_FILE_FORMAT, YImageReaderCreateFromMemory(file.data(), file.size(), 0, reader.out()));
    EXPECT_EQ(nullptr, reader.get());
    ycore::ErrorClearLast();
  }
  // After the last directory a read still gives no image with result 0.
  std::vector<ReadResult> results = ReadAll(StripFile(Strip{}), 0, true, 3);
  ASSERT_EQ(1u, results.size());
  Ref reader;
  const Bytes file = StripFile(Strip{});
  Y_ASSERT_OK(YImageReaderCreateFromMemory(file.data(), file.size(), 0, reader.out()));
  Ref first, second;
  Y_ASSERT_OK(YImageReaderRead(reader.get(), 0, nullptr, first.out()));
  EXPECT_NE(nullptr, first.get());
  Y_EXPECT_OK(YImageReaderRead(reader.get(), 0, nullptr, second.out()));
  EXPECT_EQ(nullptr, second.get());
}

// Tags that say nothing about the pixels are passed over when their field
// type or count is not the expected one; every other tag keeps its checks.
TEST(TiffReader, DescriptiveTagsOfTheWrongShapeArePassedOver) {
  struct Case {
    const char* name;
    std::function<void(TiffBuilder*)> build;
    YResult code;
    const char16_t* message;
    std::function<void(const ymedia::TiffInfo*)> check;
  };
  const std::vector<Case> cases = {
      {"PageNumber of one value", [](TiffBuilder* b) { b->Add(297, kShort, {3}); }, Y_OK, nullptr,
       [](const ymedia::TiffInfo* p) {
         EXPECT_EQ(0xFFFFFFFFu, p->PageNumber);
         EXPECT_EQ(0u, p->NumberOfPages);
       }},
      {"PageNumber of two values", [](TiffBuilder* b) { b->Add(297, kShort, {3, 7}); }, Y_OK, nullptr,
       [](const ymedia::TiffInfo* p) {
         EXPECT_EQ(3u, p->PageNumber);
         EXPECT_EQ(7u, p->NumberOfPages);
       }},
      {"PageNumber as RATIONAL", [](TiffBuilder* b) { b->Add(297, kRational, {Rat(1, 2), Rat(2, 1)}); }, Y_OK,
       nullptr, [](const ymedia::TiffInfo* p) { EXPECT_EQ(0xFFFFFFFFu, p->PageNumber); }},
      {"ImageDescription as BYTE", [](TiffBuilder* b) { b->Add(270, kByte, {'a', 'b', 0}); }, Y_OK, nullptr,
       [](const ymedia::TiffInfo* p) { EXPECT_EQ(nullptr, p->ImageDescription); }},
      {"Copyright as SHORT", [](TiffBuilder* b) { b->Add(33432, kShort, {1}); }, Y_OK, nullptr,
       [](const ymedia::TiffInfo* p) { EXPECT_EQ(nullptr, p->Copyright); }},
      {"Software as ASCII of any count", [](TiffBuilder* b) { b->AddRaw(305, kAscii, 6, {'a', 'b'}); },
       Y_E_END_OF_STREAM, nullptr, nullptr},
      {"XPosition as SHORT", [](TiffBuilder* b) { b->Add(286, kShort, {1}); }, Y_OK, nullptr,
       [](const ymedia::TiffInfo* p) { EXPECT_EQ(0u, p->XPosition.Denominator); }},
      {"YPosition of two values", [](TiffBuilder* b) { b->Add(287, kRational, {Rat(1, 1), Rat(2, 1)}); }, Y_OK,
       nullptr, [](const ymedia::TiffInfo* p) { EXPECT_EQ(0u, p->YPosition.Denominator); }},
      {"Threshholding as RATIONAL", [](TiffBuilder* b) { b->Add(263, kRational, {Rat(2, 1)}); }, Y_OK, nullptr,
       [](const ymedia::TiffInfo* p) { EXPECT_EQ(tiffthNone, p->Threshholding); }},
      {"CellWidth and CellLength of two values",
       [](TiffBuilder* b) {
         b->Add(264, kShort, {4, 4});
         b->Add(265, kShort, {2, 2});
       },
       Y_OK, nullptr,
       [](const ymedia::TiffInfo* p) {
         EXPECT_EQ(0u, p->CellWidth);
         EXPECT_EQ(0u, p->CellHeight);
       }},
      {"CellWidth of one value is read", [](TiffBuilder* b) { b->Add(264, kShort, {4}); }, Y_OK, nullptr,
       [](const ymedia::TiffInfo* p) { EXPECT_EQ(4u, p->CellWidth); }},
      {"PageNumber count above the limit", [](TiffBuilder* b) { b->AddRaw(297, kShort, 0x80000000u, {0, 0, 0, 0}); },
       Y_E_OVERFLOW, nullptr, nullptr},
      {"Orientation of two values", [](TiffBuilder* b) { b->Add(274, kShort, {1, 1}); }, Y_E_FILE_FORMAT,
       u"Unexpected tag count in TIFF", nullptr},
      {"XResolution as SHORT", [](TiffBuilder* b) { b->Add(282, kShort, {72}); }, Y_E_FILE_FORMAT,
       u"Unexpected tag type in TIFF", nullptr},
      {"ResolutionUnit of two values", [](TiffBuilder* b) { b->Add(296, kShort, {2, 2}); }, Y_E_FILE_FORMAT,
       u"Unexpected tag count in TIFF", nullptr},
      {"T4Options as RATIONAL", [](TiffBuilder* b) { b->Add(292, kRational, {Rat(1, 1)}); }, Y_E_FILE_FORMAT,
       u"Unexpected tag type in TIFF", nullptr},
  };
  Strip s;
  s.data = {1, 2, 3, 4, 5, 6, 7, 8};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TiffBuilder builder;
    AddStrip(&builder, s);
    c.build(&builder);
    First first = ReadFirst(builder.Finish());
    EXPECT_EQ(c.code, first.result);
    if (c.message != nullptr) {
      EXPECT_EQ(std::u16string(c.message), first.message);
    }
    if (c.code != Y_OK) continue;
    ASSERT_NE(nullptr, first.image.get());
    EXPECT_EQ(s.data, Samples(first.image.get()));
    c.check(Info(first.info));
  }
}

TEST(TiffReader, FormatIsDetectedByItsTwoHeaders) {
  for (const Bytes& header : {Bytes{'I', 'I', 42, 0}, Bytes{'M', 'M', 0, 42}, Bytes{'I', 'I', 0, 42}}) {
    Bytes file = header;
    file.resize(16, 0);
    file[4] = file[7] = 8;  // a first directory offset other than 0 in either byte order
    Ref reader;
    Y_ASSERT_OK(YImageReaderCreateFromMemory(file.data(), file.size(), 0, reader.out()));
    HYObject hFormat = nullptr;
    if (reader.get() != nullptr) {
      Y_ASSERT_OK(YImageReaderGetFormatNoRef(reader.get(), &hFormat));
    }
    const bool tiff = header[2] != 0 || header[0] == 'M';
    const YWChar* pName = nullptr;
    if (hFormat != nullptr) YStringGetBufferW(ymedia::ImageFormatOfUnchecked(hFormat)->Name, nullptr, &pName);
    EXPECT_EQ(tiff, pName != nullptr && std::u16string(pName) == u"TIFF");
    ycore::ErrorClearLast();
  }
}

TEST(TiffReader, AsciiValuesAndRepeatedTags) {
  struct Case {
    Bytes text;
    std::vector<std::string> strings;
  };
  for (const Case& c : {Case{{'a', 'b', 'c', 0, 'd', 'e', 'f', 0}, {"abc", "def"}}, Case{{'a', 'b', 'c'}, {"abc"}},
                        Case{{'a', 0, 0, 'b', 0}, {"a", "", "b"}}, Case{{}, {""}}}) {
    TiffBuilder builder;
    AddStrip(&builder, Strip{});
    builder.AddRaw(270, kAscii, static_cast<YUInt32>(c.text.size()), c.text);
    builder.AddRaw(270, kAscii, 2, {'x', 0});
    First first = ReadFirst(builder.Finish(), 0x10000);
    Y_ASSERT_OK(first.result);
    const ymedia::TiffInfo* p = Info(first.info);
    ASSERT_NE(nullptr, p->ImageDescription);
    YInt32 length = 0;
    Y_ASSERT_OK(YArrayGetLength(p->ImageDescription, &length));
    ASSERT_EQ(static_cast<YInt32>(c.strings.size()), length);
    HYString arStrings[8] = {};
    Y_ASSERT_OK(YArrayGetStringValues(p->ImageDescription, 0, nullptr, arStrings, length));
    for (YInt32 i = 0; i < length; ++i) {
      EXPECT_EQ(c.strings[i], ytest::Narrow(ytest::ShownTextW(arStrings[i])));
      YStringUnref(arStrings[i]);
    }
    // The second 270 is an unknown tag, kept with flag 0x10000.
    ASSERT_EQ(1, p->UnknownTagCount);
    YUInt16 tag = 0;
    Y_ASSERT_OK(YValueGetValueByTypeOf(p->UnknownTags[0].Key, YUInt16TypeOf, 0, nullptr, &tag, sizeof tag));
    EXPECT_EQ(270, tag);
    EXPECT_EQ(0, Info(ReadFirst(builder.Finish()).info)->UnknownTagCount);
  }
}

TEST(TiffReader, InfoOnlyReadSkipsThePixelChecks) {
  Strip s;
  s.bits = 12;
  s.compression = 5;
  First first = ReadFirst(StripFile(s), 0, false);
  Y_EXPECT_OK(first.result);
  EXPECT_NE(nullptr, first.info.get());
  EXPECT_EQ(Y_E_NOT_SUPPORTED, ReadFirst(StripFile(s)).result);
}

TEST(TiffReader, TilesAreClippedAtTheRightAndBottom) {
  // 100 x 50 in 32 x 16 tiles: 4 x 4 tiles, each filled with its index.
  TiffBuilder builder;
  std::vector<YUInt64> offsets, counts;
  for (int t = 0; t < 16; ++t) {
    offsets.push_back(builder.Data(Bytes(32 * 16, static_cast<YUInt8>(t))));
    counts.push_back(32 * 16);
  }
  builder.Add(256, kShort, {100});
  builder.Add(257, kShort, {50});
  builder.Add(258, kShort, {8});
  builder.Add(262, kShort, {1});
  builder.Add(322, kShort, {32});
  builder.Add(323, kShort, {16});
  builder.Add(324, kLong, offsets);
  builder.Add(325, kLong, counts);
  First first = ReadFirst(builder.Finish());
  Y_ASSERT_OK(first.result);
  EXPECT_EQ(4, Info(first.info)->TilesHorz);
  EXPECT_EQ(4, Info(first.info)->TilesVert);
  const Bytes samples = Samples(first.image.get());
  ASSERT_EQ(5000u, samples.size());
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 100; ++x) {
      ASSERT_EQ((y / 16) * 4 + x / 32, samples[y * 100 + x]) << x << "," << y;
    }
  }
}

TEST(TiffReader, PlanarStripsGoToTheirPlanes) {
  // RGB 2 x 6, RowsPerStrip 2: strips 0-2 plane 0, 3-5 plane 1, 6-8 plane 2.
  TiffBuilder builder;
  std::vector<YUInt64> offsets, counts;
  for (int strip = 0; strip < 9; ++strip) {
    offsets.push_back(builder.Data(Bytes(4, static_cast<YUInt8>(10 + strip))));
    counts.push_back(4);
  }
  builder.Add(256, kShort, {2});
  builder.Add(257, kShort, {6});
  builder.Add(258, kShort, {8, 8, 8});
  builder.Add(262, kShort, {2});
  builder.Add(273, kLong, offsets);
  builder.Add(277, kShort, {3});
  builder.Add(278, kShort, {2});
  builder.Add(279, kLong, counts);
  builder.Add(284, kShort, {2});
  First first = ReadFirst(builder.Finish());
  Y_ASSERT_OK(first.result);
  Bytes expected;
  for (int strip = 0; strip < 9; ++strip) expected.insert(expected.end(), 4, static_cast<YUInt8>(10 + strip));
  EXPECT_EQ(expected, Samples(first.image.get()));
}

TEST(TiffReader, StripsOfTheLastRowsAreShort) {
  // Height 40, RowsPerStrip 16: strips of 16, 16 and 8 rows.
  TiffBuilder builder;
  std::vector<YUInt64> offsets;
  for (int strip = 0; strip < 3; ++strip) offsets.push_back(builder.Data(Bytes(strip < 2 ? 16 : 8, static_cast<YUInt8>(strip + 1))));
  builder.Add(256, kShort, {1});
  builder.Add(257, kShort, {40});
  builder.Add(258, kShort, {8});
  builder.Add(262, kShort, {1});
  builder.Add(273, kLong, offsets);
  builder.Add(278, kShort, {16});
  First first = ReadFirst(builder.Finish());
  Y_ASSERT_OK(first.result);
  Bytes expected(16, 1);
  expected.insert(expected.end(), 16, 2);
  expected.insert(expected.end(), 8, 3);
  EXPECT_EQ(expected, Samples(first.image.get()));
}

// LZW or PackBits data of the bytes (literal runs of at most 128 for
// PackBits).
Bytes Coded(YUInt32 compression, const Bytes& bytes) {
  if (compression == 5) return LzwEncode(bytes);
  Bytes data;
  for (size_t at = 0; at < bytes.size(); at += 128) {
    const size_t n = std::min<size_t>(128, bytes.size() - at);
    data.push_back(static_cast<YUInt8>(n - 1));
    data.insert(data.end(), bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + n));
  }
  return data;
}

// The bytes first, first + 1, ... (count of them, modulo 256).
Bytes Counting(YUInt32 first, YUInt32 count) {
  Bytes bytes;
  for (YUInt32 i = 0; i < count; ++i) bytes.push_back(static_cast<YUInt8>(first + i));
  return bytes;
}

// LZW and PackBits parts whose data ends before the part is full are
// refused, in strips and in tiles; whole parts fill every byte of a plane,
// and every row's padding is zero (the image is not zeroed beforehand).
TEST(TiffReader, PartsCutShortAreRefusedAndPaddingIsZero) {
  for (YUInt32 compression : {5u, 32773u}) {
    SCOPED_TRACE(compression);
    for (YUInt32 count : {7u, 14u, 15u}) {  // 5 x 3: rows of 5 bytes, 8 apart
      SCOPED_TRACE(count);
      Strip s;
      s.width = 5, s.height = 3, s.compression = compression;
      s.data = Coded(compression, Counting(1, count));
      First first = ReadFirst(StripFile(s));
      if (count < 15) {
        EXPECT_EQ(Y_E_FILE_FORMAT, first.result);
        EXPECT_EQ(u"TIFF strip or tile data is too short", first.message);
        EXPECT_EQ(nullptr, first.image.get());
        continue;
      }
      Y_ASSERT_OK(first.result);
      ASSERT_EQ(8u, ymedia::ImageStride(first.image.get()));
      const YUInt8* p = ymedia::ImagePlanePtr(first.image.get(), 0);
      EXPECT_EQ(Bytes({1, 2, 3, 4, 5, 0, 0, 0, 6, 7, 8, 9, 10, 0, 0, 0, 11, 12, 13, 14, 15, 0, 0, 0}),
                Bytes(p, p + 24));
    }
    // 20 x 20 in 16 x 16 tiles: tile t holds the bytes t * 40 + 1 on; with
    // short set, tile `short` ends 5 bytes early.
    for (int cut = -1; cut < 4; ++cut) {
      SCOPED_TRACE(cut);
      TiffBuilder builder;
      std::vector<YUInt64> offsets, counts;
      for (YUInt32 t = 0; t < 4; ++t) {
        const Bytes data = Coded(compression, Counting(t * 40 + 1, static_cast<int>(t) == cut ? 251 : 256));
        offsets.push_back(builder.Data(data));
        counts.push_back(data.size());
      }
      builder.Add(256, kShort, {20});
      builder.Add(257, kShort, {20});
      builder.Add(258, kShort, {8});
      builder.Add(259, kShort, {compression});
      builder.Add(262, kShort, {1});
      builder.Add(322, kShort, {16});
      builder.Add(323, kShort, {16});
      builder.Add(324, kLong, offsets);
      builder.Add(325, kLong, counts);
      First first = ReadFirst(builder.Finish());
      if (cut >= 0) {
        EXPECT_EQ(Y_E_FILE_FORMAT, first.result);
        EXPECT_EQ(u"TIFF strip or tile data is too short", first.message);
        EXPECT_EQ(nullptr, first.image.get());
        continue;
      }
      Y_ASSERT_OK(first.result);
      const YSizeType stride = ymedia::ImageStride(first.image.get());
      ASSERT_EQ(24u, stride);
      const YUInt8* p = ymedia::ImagePlanePtr(first.image.get(), 0);
      for (YUInt32 y = 0; y < 20; ++y) {
        for (YUInt32 x = 0; x < stride; ++x) {
          const YUInt32 t = (y / 16) * 2 + x / 16, i = (y % 16) * 16 + x % 16;
          const YUInt32 expected = x < 20 ? (t * 40 + 1 + i) & 0xFF : 0;
          ASSERT_EQ(expected, p[y * stride + x]) << x << "," << y;
        }
      }
    }
  }
}

// A 16 x 4 strip of 200 everywhere whose data holds one byte more than the
// strip (the last LZW string or PackBits run reaches past it) reads as its
// exact twin; one byte less is refused.
TEST(TiffReader, LastStringOrRunPastTheStripIsCutToIt) {
  for (YUInt32 compression : {5u, 32773u}) {
    SCOPED_TRACE(compression);
    for (YUInt32 count : {64u, 65u, 63u}) {
      SCOPED_TRACE(count);
      Strip s;
      s.width = 16, s.height = 4, s.compression = compression;
      s.data = compression == 5 ? LzwEncode(Bytes(count, 200)) : Bytes{static_cast<YUInt8>(257 - count), 200};
      First first = ReadFirst(StripFile(s));
      if (count < 64) {
        EXPECT_EQ(Y_E_FILE_FORMAT, first.result);
        EXPECT_EQ(u"TIFF strip or tile data is too short", first.message);
        continue;
      }
      Y_ASSERT_OK(first.result);
      EXPECT_EQ(Bytes(64, 200), Samples(first.image.get()));
    }
  }
}

TEST(TiffReader, PredictorsAndCompressions) {
  struct Case {
    const char* name;
    bool bigEndian;
    YUInt32 bits, compression, predictor, format;
    Bytes data, expected;
  };
  const std::vector<Case> cases = {
      {"8-bit differences", false, 8, 1, 2, 1, {10, 1, 1, 1, 200, 100, 0, 0}, {10, 11, 12, 13, 200, 44, 44, 44}},
      {"16-bit big-endian differences", true, 16, 1, 2, 1,
       {0x01, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0x00, 0x02, 0, 0, 0, 0, 0, 0, 0, 0},
       {0x00, 0x01, 0x01, 0x01, 0x00, 0x01, 0x02, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"PackBits", false, 8, 32773, 1, 1, {0xFD, 7, 0x03, 1, 2, 3, 4}, {7, 7, 7, 7, 1, 2, 3, 4}},
      {"reversed fill order", false, 8, 1, 1, 1, {0x01, 0x80, 0x0F, 0, 0, 0, 0, 0x03}, {0x80, 0x01, 0xF0, 0, 0, 0, 0, 0xC0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Strip s;
    s.bits = c.bits;
    s.compression = c.compression;
    s.data = c.data;
    TiffBuilder builder(c.bigEndian);
    AddStrip(&builder, s);
    if (c.predictor != 1) builder.Add(317, kShort, {c.predictor});
    if (std::string(c.name) == "reversed fill order") builder.Add(266, kShort, {2});
    First first = ReadFirst(builder.Finish());
    Y_ASSERT_OK(first.result);
    EXPECT_EQ(c.expected, Samples(first.image.get()));
  }
}

// 32-bit floats 1.5, -2.25, 100, 0.125 as the floating-point predictor
// codes a row: bytes in planes from the most significant, then differenced
// per byte.
Bytes FloatPredicted(const std::vector<float>& values, size_t samples = 1) {
  const size_t n = values.size();
  Bytes planes(4 * n);
  for (size_t j = 0; j < n; ++j) {
    YUInt32 bits = 0;
    std::memcpy(&bits, &values[j], 4);
    for (int p = 0; p < 4; ++p) planes[p * n + j] = static_cast<YUInt8>(bits >> (24 - 8 * p));
  }
  for (size_t k = planes.size() - 1; k >= samples; --k) planes[k] = static_cast<YUInt8>(planes[k] - planes[k - samples]);
  return planes;
}

TEST(TiffReader, FloatingPointPredictorIgnoresTheByteOrder) {
  const std::vector<float> values = {1.5f, -2.25f, 100.0f, 0.125f};
  for (bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian);
    Strip s;
    s.width = 4;
    s.height = 1;
    s.bits = 32;
    s.data = FloatPredicted(values);
    TiffBuilder builder(bigEndian);
    AddStrip(&builder, s);
    builder.Add(317, kShort, {3});
    builder.Add(339, kShort, {3});
    First first = ReadFirst(builder.Finish());
    Y_ASSERT_OK(first.result);
    const Bytes samples = Samples(first.image.get());
    ASSERT_EQ(16u, samples.size());
    std::vector<float> decoded(4);
    std::memcpy(decoded.data(), samples.data(), 16);
    EXPECT_EQ(values, decoded);
  }
}

// A 20 x 20 gray or RGB file of the layout given, with or without one more
// sample of unspecified meaning (ExtraSamples 0) after the colour samples.
struct SampleLayout {
  const char* name;
  YUInt32 photometric, colour, bits, format;  // format: SampleFormat
  bool planar, tiles, bigEndian;
  YUInt32 predictor, compression;
};

Bytes SampleLayoutFile(const SampleLayout& l, bool extra) {
  constexpr YUInt32 kSide = 20, kStripRows = 7, kTile = 16;
  const YUInt32 spp = l.colour + (extra ? 1 : 0), size = l.bits / 8;
  const YUInt32 partWidth = l.tiles ? kTile : kSide, partHeight = l.tiles ? kTile : kStripRows;
  // The value of sample c at (x, y); the extra sample is 0xA5 in every byte.
  auto value = [&](YUInt32 x, YUInt32 y, YUInt32 c) -> YUInt64 {
    if (c == l.colour) return 0xA5A5A5A5A5A5A5A5u;
    if (l.format == 3) {
      const float f = static_cast<float>(x) * 0.75f - static_cast<float>(y * 3 + c);
      YUInt32 bits32 = 0;
      std::memcpy(&bits32, &f, 4);
      return bits32;
    }
    return (x * 37u + y * 101u + c * 59u) * 0x9E3779B1u;
  };
  TiffBuilder builder(l.bigEndian);
  std::vector<YUInt64> offsets, counts;
  const YUInt32 planes = l.planar ? spp : 1, perPixel = l.planar ? 1 : spp;
  for (YUInt32 p = 0; p < planes; ++p) {
    for (YUInt32 py = 0; py < kSide; py += partHeight) {
      for (YUInt32 px = 0; px < kSide; px += partWidth) {
        const YUInt32 rows = l.tiles ? kTile : std::min(partHeight, kSide - py);
        Bytes raw;
        for (YUInt32 y = py; y < py + rows; ++y) {
          std::vector<YUInt64> row;
          std::vector<float> floats;
          for (YUInt32 x = px; x < px + partWidth; ++x) {
            for (YUInt32 k = 0; k < perPixel; ++k) {
              const YUInt64 v = x < kSide && y < kSide ? value(x, y, l.planar ? p : k) : 0;
              row.push_back(v);
              float f = 0;
              const YUInt32 v32 = static_cast<YUInt32>(v);
              std::memcpy(&f, &v32, 4);
              floats.push_back(f);
            }
          }
          if (l.predictor == 3) {
            const Bytes coded = FloatPredicted(floats, perPixel);
            raw.insert(raw.end(), coded.begin(), coded.end());
            continue;
          }
          if (l.predictor == 2) {
            for (size_t i = row.size() - 1; i >= perPixel; --i) row[i] -= row[i - perPixel];
          }
          for (YUInt64 v : row) {
            for (YUInt32 b = 0; b < size; ++b) raw.push_back(static_cast<YUInt8>(v >> (8 * (l.bigEndian ? size - 1 - b : b))));
          }
        }
        const Bytes data = l.compression == 1 ? raw : Coded(l.compression, raw);
        offsets.push_back(builder.Data(data));
        counts.push_back(data.size());
      }
    }
  }
  builder.Add(256, kShort, {kSide});
  builder.Add(257, kShort, {kSide});
  builder.Add(258, kShort, std::vector<YUInt64>(spp, l.bits));
  builder.Add(259, kShort, {l.compression});
  builder.Add(262, kShort, {l.photometric});
  builder.Add(277, kShort, {spp});
  if (l.planar) builder.Add(284, kShort, {2});
  if (l.predictor != 1) builder.Add(317, kShort, {l.predictor});
  if (extra) builder.Add(338, kShort, {0});
  builder.Add(339, kShort, std::vector<YUInt64>(spp, l.format));
  if (l.tiles) {
    builder.Add(322, kShort, {kTile});
    builder.Add(323, kShort, {kTile});
    builder.Add(324, kLong, offsets);
    builder.Add(325, kLong, counts);
  } else {
    builder.Add(273, kLong, offsets);
    builder.Add(278, kShort, {kStripRows});
    builder.Add(279, kLong, counts);
  }
  return builder.Finish();
}

// An extra sample of unspecified meaning is passed over: the file reads as
// its twin without it, contiguous (the predictor runs over every sample) or
// planar (the extra plane's parts unread), in strips and tiles.
TEST(TiffReader, UnspecifiedExtraSampleIsPassedOver) {
  const SampleLayout layouts[] = {
      {"RGB 8", 2, 3, 8, 1, false, false, false, 1, 1},
      {"RGB 8 differences LZW", 2, 3, 8, 1, false, false, false, 2, 5},
      {"RGB 16 big-endian differences PackBits", 2, 3, 16, 1, false, false, true, 2, 32773},
      {"RGB 16 big-endian", 2, 3, 16, 1, false, false, true, 1, 1},
      {"RGB 8 tiles LZW", 2, 3, 8, 1, false, true, false, 2, 5},
      {"RGB 8 planar", 2, 3, 8, 1, true, false, false, 1, 1},
      {"RGB 16 planar tiles LZW", 2, 3, 16, 1, true, true, false, 2, 5},
      {"RGB 32-bit float predictor", 2, 3, 32, 3, false, false, false, 3, 5},
      {"gray 8 differences", 1, 1, 8, 1, false, false, false, 2, 1},
      {"gray 16 planar", 1, 1, 16, 1, true, false, false, 1, 32773},
      {"white-is-zero 8 tiles", 0, 1, 8, 1, false, true, false, 1, 1},
  };
  for (const SampleLayout& l : layouts) {
    SCOPED_TRACE(l.name);
    First withExtra = ReadFirst(SampleLayoutFile(l, true));
    Y_ASSERT_OK(withExtra.result);
    SampleLayout plain = l;
    plain.tiles = false, plain.predictor = 1, plain.compression = 1;
    First twin = ReadFirst(SampleLayoutFile(plain, false));
    Y_ASSERT_OK(twin.result);
    YPixelFormat format = 0, twinFormat = 0;
    Y_ASSERT_OK(YImageGetPixelFormat(withExtra.image.get(), &format));
    Y_ASSERT_OK(YImageGetPixelFormat(twin.image.get(), &twinFormat));
    EXPECT_EQ(twinFormat, format);
    EXPECT_EQ(static_cast<YInt32>(l.colour), YSampleFormatGetChannelCount(format));
    EXPECT_EQ(Samples(twin.image.get()), Samples(withExtra.image.get()));
  }
  // With no gray or RGB interpretation the extra sample is refused as such
  // files are, or read as a channel of an undefined pixel (flags bit 0).
  SampleLayout cmyk = {"CMYK", 5, 4, 8, 1, false, false, false, 1, 1};
  First refused = ReadFirst(SampleLayoutFile(cmyk, true));
  EXPECT_EQ(Y_E_NOT_SUPPORTED, refused.result);
  EXPECT_EQ(u"Unknown pixel type not supported", refused.message);
  First undefined = ReadFirst(SampleLayoutFile(cmyk, true), 0x1);
  Y_ASSERT_OK(undefined.result);
  YPixelFormat format = 0;
  Y_ASSERT_OK(YImageGetPixelFormat(undefined.image.get(), &format));
  EXPECT_EQ(5, YSampleFormatGetChannelCount(format));
}

TEST(TiffReader, WhiteIsZeroAndSampleRanges) {
  Strip s;
  s.photometric = 0;
  TiffBuilder builder;
  AddStrip(&builder, s);
  builder.Add(340, kByte, {10});
  builder.Add(341, kByte, {200});
  First first = ReadFirst(builder.Finish());
  Y_ASSERT_OK(first.result);
  Ref minValue, maxValue;
  Y_ASSERT_OK(YImageGetMinValue(first.image.get(), minValue.out()));
  Y_ASSERT_OK(YImageGetMaxValue(first.image.get(), maxValue.out()));
  YUInt32 lo = 0, hi = 0;
  Y_ASSERT_OK(YArrayGetUInt32Value(minValue.get(), 0, 0, nullptr, &lo));
  Y_ASSERT_OK(YArrayGetUInt32Value(maxValue.get(), 0, 0, nullptr, &hi));
  EXPECT_EQ(200u, lo);
  EXPECT_EQ(10u, hi);
  // A SHORT range does not suit 8-bit samples.
  TiffBuilder mismatched;
  AddStrip(&mismatched, s);
  mismatched.Add(340, kShort, {10});
  First refused = ReadFirst(mismatched.Finish());
  EXPECT_EQ(Y_E_FILE_FORMAT, refused.result);
  EXPECT_EQ("TIFF SMinSampleValue or SMaxSampleValue type do not match sample format", ytest::Narrow(refused.message));
}

TEST(TiffReader, UnknownFieldTypesAreSkipped) {
  // Type 13 on an unknown tag and on ColorMap: skipped, with or without 0x10000.
  for (YUInt32 flags : {0u, 0x10000u}) {
    TiffBuilder builder;
    AddStrip(&builder, Strip{});
    builder.AddRaw(320, 13, 1, {0, 0, 0, 0});
    builder.AddRaw(34665, 13, 1, {0, 0, 0, 0});
    First first = ReadFirst(builder.Finish(), flags);
    Y_EXPECT_OK(first.result);
    EXPECT_EQ(nullptr, Info(first.info)->ColorMap);
    EXPECT_EQ(0, Info(first.info)->UnknownTagCount);
  }
}

}  // namespace

namespace {

using namespace tifftest;

// Group 4 rows as the encoder writes them (Group 3 with these options).
Bytes Group4(const Bytes& rows, YUInt32 width, size_t stride, int group3Options = -1) {
  Bytes source = rows;
  Ref hSrc, hStream;
  Y_EXPECT_OK(YBufferCreateFromPtr(source.data(), source.size(), Y_FALSE, hSrc.out()));
  Y_EXPECT_OK(YMemoryStreamCreate(reinterpret_cast<HYStream*>(hStream.out())));
  if (group3Options >= 0) {
    Y_EXPECT_OK(YCcittEncodeGroup3(hSrc.get(), width, stride, static_cast<YUInt32>(group3Options),
                                   reinterpret_cast<HYStream>(hStream.get())));
  } else {
    Y_EXPECT_OK(YCcittEncodeGroup4(hSrc.get(), width, stride, 0, reinterpret_cast<HYStream>(hStream.get())));
  }
  void* p = nullptr;
  YSizeType size = 0;
  Y_EXPECT_OK(YMemoryStreamToArray(reinterpret_cast<HYStream>(hStream.get()), &size, &p));
  Bytes out(static_cast<YUInt8*>(p), static_cast<YUInt8*>(p) + size);
  YMemoryFree(p);
  return out;
}

TEST(TiffReader, FaxTilesOfTheRightColumnDecodeWhole) {
  // 20 x 16 in 16 x 16 Group 4 tiles: the right tile, coded at its full
  // width, shows its first 4 columns.
  Bytes left(32), right(32);
  for (int y = 0; y < 16; ++y) {
    left[2 * y] = static_cast<YUInt8>(0x80 >> (y % 8));
    left[2 * y + 1] = static_cast<YUInt8>(y);
    right[2 * y] = static_cast<YUInt8>(y % 2 ? 0xA5 : 0x3C);
    right[2 * y + 1] = 0xFF;
  }
  TiffBuilder builder;
  const Bytes codedLeft = Group4(left, 16, 2), codedRight = Group4(right, 16, 2);
  const YUInt32 offsetLeft = builder.Data(codedLeft), offsetRight = builder.Data(codedRight);
  builder.Add(256, kShort, {20});
  builder.Add(257, kShort, {16});
  builder.Add(258, kShort, {1});
  builder.Add(259, kShort, {4});
  builder.Add(262, kShort, {0});
  builder.Add(322, kShort, {16});
  builder.Add(323, kShort, {16});
  builder.Add(324, kLong, {offsetLeft, offsetRight});
  builder.Add(325, kLong, {codedLeft.size(), codedRight.size()});
  First first = ReadFirst(builder.Finish());
  Y_ASSERT_OK(first.result);
  const Bytes samples = Samples(first.image.get());
  ASSERT_EQ(48u, samples.size());
  for (int y = 0; y < 16; ++y) {
    EXPECT_EQ(left[2 * y], samples[3 * y]) << y;
    EXPECT_EQ(left[2 * y + 1], samples[3 * y + 1]) << y;
    EXPECT_EQ(right[2 * y] & 0xF0, samples[3 * y + 2] & 0xF0) << y;  // the bits past the width are padding
  }
}

TEST(TiffReader, FaxStripCodedForFewerRowsIsRefused) {
  // 13 x 6 in two Group 4 strips of 3 rows: the first all black (its
  // buffer then holds set bits), the second coded for one row only: its
  // data ends before its rows are decoded, and the image is refused.
  const Bytes black = {0xFF, 0xF8, 0xFF, 0xF8, 0xFF, 0xF8};
  const Bytes one = {0xA5, 0x50};
  const Bytes codedBlack = Group4(black, 13, 2), codedOne = Group4(one, 13, 2);
  TiffBuilder builder;
  const YUInt32 offsetBlack = builder.Data(codedBlack), offsetOne = builder.Data(codedOne);
  builder.Add(256, kShort, {13});
  builder.Add(257, kShort, {6});
  builder.Add(258, kShort, {1});
  builder.Add(259, kShort, {4});
  builder.Add(262, kShort, {0});
  builder.Add(273, kLong, {offsetBlack, offsetOne});
  builder.Add(278, kShort, {3});
  builder.Add(279, kLong, {codedBlack.size(), codedOne.size()});
  First first = ReadFirst(builder.Finish());
  EXPECT_EQ(Y_E_FILE_FORMAT, first.result);
  EXPECT_EQ(u"TIFF strip or tile data is too short", first.message);
  EXPECT_EQ(nullptr, first.image.get());
}

// A 96 x 64 Group 4 checkerboard of 8 x 8 squares in one strip (or Group 3
// with the T4Options given).
struct Checkerboard {
  Bytes rows, coded;
  int group3Options;
  explicit Checkerboard(int t4Options = -1) : rows(12 * 64), group3Options(t4Options) {
    for (size_t y = 0; y < 64; ++y) {
      for (size_t x = 0; x < 12; ++x) rows[y * 12 + x] = ((x + y / 8) % 2) != 0 ? 0xFF : 0x00;
    }
    coded = Group4(rows, 96, 12, group3Options);
  }
  First Read(const Bytes& data, YUInt32 byteCount) const {
    TiffBuilder builder;
    const YUInt32 offset = builder.Data(data);
    builder.Add(256, kShort, {96});
    builder.Add(257, kShort, {64});
    builder.Add(258, kShort, {1});
    builder.Add(259, kShort, {group3Options >= 0 ? 3u : 4u});
    if (group3Options >= 0) builder.Add(292, kLong, {static_cast<YUInt32>(group3Options)});
    builder.Add(262, kShort, {0});
    builder.Add(273, kLong, {offset});
    builder.Add(279, kLong, {byteCount});
    return ReadFirst(builder.Finish());
  }
};

// Group 4 data that ends before the part's rows are decoded is refused
// (its byte count lowered), as LZW and PackBits parts are; data lacking only
// its end-of-facsimile-block code after the last row, or half of it, reads
// whole.
TEST(TiffReader, FaxDataEndingBeforeTheLastRowIsRefused) {
  const Checkerboard board;
  for (YUInt32 lowered : {4u, 8u, 20u, 60u}) {
    SCOPED_TRACE(lowered);
    ASSERT_GT(board.coded.size(), lowered);
    First first = board.Read(board.coded, static_cast<YUInt32>(board.coded.size()) - lowered);
    EXPECT_EQ(Y_E_FILE_FORMAT, first.result);
    EXPECT_EQ(u"TIFF strip or tile data is too short", first.message);
    EXPECT_EQ(nullptr, first.image.get());
  }
  // The end-of-facsimile-block code: two EOLs (000000000001), the last ones
  // of the data.
  auto bit = [&board](size_t i) { return (board.coded[i / 8] >> (7 - i % 8)) & 1; };
  size_t eofb = board.coded.size() * 8;
  for (size_t at = board.coded.size() * 8 - 24 + 1; at-- > 0;) {
    bool match = true;
    for (size_t k = 0; k < 24 && match; ++k) match = bit(at + k) == (k == 11 || k == 23 ? 1 : 0);
    if (match) {
      eofb = at;
      break;
    }
  }
  ASSERT_LT(eofb, board.coded.size() * 8);
  for (size_t kept : {size_t{0}, size_t{12}}) {
    SCOPED_TRACE(kept == 0 ? "without its EOFB" : "with half of its EOFB");
    const size_t bits = eofb + kept;
    Bytes data(board.coded.begin(), board.coded.begin() + static_cast<std::ptrdiff_t>((bits + 7) / 8));
    if (bits % 8 != 0) data.back() = static_cast<YUInt8>(data.back() & (0xFF00 >> (bits % 8)));
    First first = board.Read(data, static_cast<YUInt32>(data.size()));
    Y_ASSERT_OK(first.result);
    EXPECT_EQ(board.rows, Samples(first.image.get()));
  }
  First whole = board.Read(board.coded, static_cast<YUInt32>(board.coded.size()));
  Y_ASSERT_OK(whole.result);
  EXPECT_EQ(board.rows, Samples(whole.image.get()));
  // Group 3 data, one- and two-dimensional, cut inside its rows likewise.
  for (int options : {0, 1}) {
    SCOPED_TRACE(options == 0 ? "Group 3, one-dimensional" : "Group 3, two-dimensional");
    const Checkerboard fax3(options);
    First read = fax3.Read(fax3.coded, static_cast<YUInt32>(fax3.coded.size()));
    Y_ASSERT_OK(read.result);
    EXPECT_EQ(fax3.rows, Samples(read.image.get()));
    // Without the return-to-control codes after the last row (six EOLs, the
    // encoder's last 9 bytes), or half of them, the data reads whole.
    for (YUInt32 dropped : {9u, 4u}) {
      SCOPED_TRACE(dropped);
      First withoutEnd = fax3.Read(fax3.coded, static_cast<YUInt32>(fax3.coded.size()) - dropped);
      Y_ASSERT_OK(withoutEnd.result);
      EXPECT_EQ(fax3.rows, Samples(withoutEnd.image.get()));
    }
    for (YUInt32 kept : {static_cast<YUInt32>(fax3.coded.size() / 2), static_cast<YUInt32>(fax3.coded.size() / 4)}) {
      SCOPED_TRACE(kept);
      First cut = fax3.Read(fax3.coded, kept);
      EXPECT_EQ(Y_E_FILE_FORMAT, cut.result);
      EXPECT_EQ(u"TIFF strip or tile data is too short", cut.message);
    }
  }
}

// Where the end-of-facsimile-block (two EOLs, 000000000001 twice) of Group 4
// data begins, in bits: the last such pattern of the data.
size_t EofbBit(const Bytes& coded) {
  auto bit = [&coded](size_t i) { return (coded[i / 8] >> (7 - i % 8)) & 1; };
  for (size_t at = coded.size() * 8 - 24 + 1; at-- > 0;) {
    bool match = true;
    for (size_t k = 0; k < 24 && match; ++k) match = bit(at + k) == (k == 11 || k == 23 ? 1 : 0);
    if (match) return at;
  }
  return coded.size() * 8;
}

// The first `rows` rows of the checkerboard in Group 4, then, where the next
// row's codes would begin, 32 bits of 0: an invalid code (no code has more
// than eleven 0 bits in a row but EOL, which ends in a 1).
Bytes Group4WithAnInvalidCodeAfter(const Checkerboard& board, size_t rows) {
  const Bytes first(board.rows.begin(), board.rows.begin() + static_cast<std::ptrdiff_t>(rows * 12));
  const Bytes coded = Group4(first, 96, 12);
  const size_t bits = EofbBit(coded);
  Bytes data(coded.begin(), coded.begin() + static_cast<std::ptrdiff_t>((bits + 7) / 8));
  if (bits % 8 != 0) data.back() = static_cast<YUInt8>(data.back() & (0xFF00 >> (bits % 8)));
  data.insert(data.end(), 4, 0);
  return data;
}

// Group 4 data has no EOL to take the rows up again at: after an invalid
// code every row reads white.  A part in which the decoder meets one before
// its last row is refused; one met in the last row costs only that row, and
// the part reads as it did.  The public decoder keeps its rule: the call
// succeeds, the rows after the invalid code white.
TEST(TiffReader, Group4DataWithAnInvalidCodeBeforeTheLastRowIsRefused) {
  const Checkerboard board;
  struct Case {
    size_t rowsCoded;
    bool refused;
  };
  for (const Case c : {Case{0, true}, Case{16, true}, Case{62, true}, Case{63, false}}) {
    SCOPED_TRACE(c.rowsCoded);
    const Bytes data = Group4WithAnInvalidCodeAfter(board, c.rowsCoded);
    First first = board.Read(data, static_cast<YUInt32>(data.size()));
    Bytes expected = board.rows;
    std::fill(expected.begin() + static_cast<std::ptrdiff_t>(c.rowsCoded * 12), expected.end(), 0);
    if (c.refused) {
      EXPECT_EQ(Y_E_FILE_FORMAT, first.result);
      // Data of less than a bit a row cannot hold the part: refused before it is decoded.
      EXPECT_EQ(data.size() * 8 < 64 ? u"TIFF strip or tile data is too short" : u"TIFF strip or tile data is damaged",
                first.message);
      EXPECT_EQ(nullptr, first.image.get());
    } else {
      Y_ASSERT_OK(first.result);
      EXPECT_EQ(expected, Samples(first.image.get()));
    }
    Bytes source = data, rows(board.rows.size(), 0x55);
    Ref hSrc, hDst;
    Y_ASSERT_OK(YBufferCreateFromPtr(source.data(), source.size(), Y_FALSE, hSrc.out()));
    Y_ASSERT_OK(YBufferCreateFromPtr(rows.data(), rows.size(), Y_FALSE, hDst.out()));
    Y_EXPECT_OK(YCcittDecodeGroup4(hSrc.get(), 96, 12, 0, hDst.get()));
    EXPECT_EQ(expected, rows);
  }
}

// Group 3 data of which no row decodes is refused: bits of another coding
// that hold no EOL (the checkerboard's Group 4 codes without their
// end-of-facsimile-block), tagged one- or two-dimensional.  A Group 3 row
// with an invalid code costs that row: the decoder takes the rows up again
// at the next EOL, and the part reads.
TEST(TiffReader, Group3DataOfWhichNoRowDecodesIsRefused) {
  const Checkerboard group4;
  const size_t bits = EofbBit(group4.coded);
  const Bytes noEol(group4.coded.begin(), group4.coded.begin() + static_cast<std::ptrdiff_t>(bits / 8));
  for (int options : {0, 1}) {
    SCOPED_TRACE(options);
    const Checkerboard board(options);
    First first = board.Read(noEol, static_cast<YUInt32>(noEol.size()));
    EXPECT_EQ(Y_E_FILE_FORMAT, first.result);
    EXPECT_EQ(u"TIFF strip or tile data is damaged", first.message);
    EXPECT_EQ(nullptr, first.image.get());
    // 16 bits of 0 inside a row a third of the way down.
    Bytes damaged = board.coded;
    const size_t at = damaged.size() / 3;
    damaged[at] = 0;
    damaged[at + 1] = 0;
    First read = board.Read(damaged, static_cast<YUInt32>(damaged.size()));
    Y_ASSERT_OK(read.result);
    const Bytes samples = Samples(read.image.get());
    ASSERT_EQ(board.rows.size(), samples.size());
    EXPECT_NE(board.rows, samples);
    // The rows before the damage and the last band read as coded.
    EXPECT_TRUE(std::equal(board.rows.begin(), board.rows.begin() + 12 * 16, samples.begin()));
    EXPECT_TRUE(std::equal(board.rows.end() - 12 * 8, board.rows.end(), samples.end() - 12 * 8));
  }
}

// A bilevel Group 4 strip without BitsPerSample is one sample of 1 bit: it
// reads as its twin with the tag (in the information too).
TEST(TiffReader, BitsPerSampleDefaultsToOneBit) {
  Bytes rows(2 * 12);
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<YUInt8>(i % 2 ? 0xF0 : 0x3C ^ i);
  const Bytes coded = Group4(rows, 16, 2);
  Bytes twin;
  for (bool tag : {true, false}) {
    SCOPED_TRACE(tag);
    TiffBuilder builder;
    const YUInt32 offset = builder.Data(coded);
    builder.Add(256, kShort, {16});
    builder.Add(257, kShort, {12});
    if (tag) builder.Add(258, kShort, {1});
    builder.Add(259, kShort, {4});
    builder.Add(262, kShort, {0});
    builder.Add(273, kLong, {offset});
    builder.Add(279, kLong, {coded.size()});
    First first = ReadFirst(builder.Finish());
    Y_ASSERT_OK(first.result);
    EXPECT_EQ(1, Info(first.info)->SamplesPerPixel);
    EXPECT_EQ(1u, Info(first.info)->SampleInfos[0].BitCount);
    const Bytes samples = Samples(first.image.get());
    EXPECT_EQ(rows, samples);
    if (tag) twin = samples;
    EXPECT_EQ(twin, samples);
  }
}

}  // namespace
