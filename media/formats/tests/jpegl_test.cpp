// Lossless JPEG: the encoder against NIST's encoder byte for byte, its
// header choices, and the marker-syntax decoder against NIST's files and the
// encoder's own output.
#include "media/formats/tests/jpeg_test_support.h"

#include "media/formats/jpeg_private.h"
#include "testing/shared.h"
#include "testing/test_data.h"

#include <cmath>

namespace {

using jtest::Bytes;
using jtest::Ref;

// The stream an image encodes to.
Bytes Encode(HYObject hImage, YResult* pResult = nullptr) {
  // The encoder writes into a growing memory stream, whose buffer is then detached and copied into
  // a vector, so callers can index the bytes freely.
  jtest::StreamRef stream;
  Y_EXPECT_OK(YMemoryStreamCreate(&stream.h));
  const YResult result = YJpegLosslessEncodeImage(hImage, stream.h);
  // A caller that passes pResult judges the code itself, as the refusal test does. Without it a
  // failed encode is reported here.
  if (pResult != nullptr) {
    *pResult = result;
  } else {
    Y_EXPECT_OK(result);
  }
  // The buffer is detached after a failed encode too. Detaching makes it the caller's, so it is
  // copied first and then released with YMemoryFree.
  void* pBuffer = nullptr;
  YSizeType size = 0;
  Y_EXPECT_OK(YMemoryStreamDetachBuffer(stream.h, &pBuffer, &size));
  Bytes out(static_cast<YUInt8*>(pBuffer), static_cast<YUInt8*>(pBuffer) + size);
  YMemoryFree(pBuffer);
  return out;
}

// The outcome of a decode. When the header pass fails, result holds its code and pixels stays
// empty; otherwise result is that of the pixel pass.
struct Decoded {
  YResult result;
  ymedia::LosslessJpegHeader header;
  Bytes pixels;  // interleaved
};

// Decodes in two passes over the same stream. The first has no pixel buffer and fills in the
// header, whose size and component count give the buffer for the second. Rows are packed with one
// byte per sample: 5 x 10 with 2 components gives a stride of 10 and 100 bytes.
Decoded Decode(const Bytes& stream) {
  Decoded d{};
  d.result = ymedia::DecodeLosslessJpeg(stream.data(), stream.size(), &d.header, nullptr, 0);
  if (Y_FAILED(d.result)) return d;
  const YSizeType rowStride = static_cast<YSizeType>(d.header.width) * d.header.componentCount;
  d.pixels.assign(rowStride * d.header.height, 0);
  d.result = ymedia::DecodeLosslessJpeg(stream.data(), stream.size(), &d.header, d.pixels.data(), rowStride);
  return d;
}

// The first offset of the two-byte marker FF m, or npos.
YSizeType FindMarker(const Bytes& stream, YUInt8 marker) {
  // Writing the bound as i + 1 keeps the second read inside the stream and also copes with an
  // empty one, where size() - 1 would wrap around. The scan does not follow segment lengths; it
  // takes the first matching byte pair wherever it lies.
  for (YSizeType i = 0; i + 1 < stream.size(); ++i) {
    if (stream[i] == 0xFF && stream[i + 1] == marker) return i;
  }
  return std::string::npos;
}

Bytes FaceRgb() { return jtest::DataFile(jtest::NistPath("data/face/rgb/raw/intrlv/face.raw")); }
Bytes Finger() { return jtest::DataFile(jtest::NistPath("data/finger/gray/raw/finger.raw")); }

TEST(JpegLossless, EncoderReproducesNistsFiles) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref finger;
  Y_ASSERT_OK(jtest::ImageFromPixels(ypfGrayscale8U, 500, 500, Finger(), finger.out()));
  // The resolution ends up in the density bytes and the PPI text, so it must be set for the bytes
  // to match. The face below is left without one and gets "PPI -1".
  Y_ASSERT_OK(YImageSetHorzResolution(finger.get(), 500.0f));
  Y_ASSERT_OK(YImageSetVertResolution(finger.get(), 500.0f));
  EXPECT_TRUE(Encode(finger.get()) == jtest::DataFile(jtest::NistPath("execs/cjpegl/finger_nist.jpl")));

  Ref face;
  Y_ASSERT_OK(jtest::ImageFromPixels(ypfRgb8U, 768, 1024, FaceRgb(), face.out()));
  const Bytes encoded = Encode(face.get());
  EXPECT_TRUE(encoded == jtest::DataFile(jtest::NistPath("execs/cjpegl/face_nist.jpl")));
  // APP0 unit 0 with densities 0, "PPI -1", SOF3 of 17 bytes, tables 0x10 to 0x12.
  ASSERT_GT(encoded.size(), 0x200u);
  // Offset 13 is the density unit: 2 bytes of SOI, 2 of the APP0 marker, 2 of length, 5 of the
  // JFIF identifier and 2 of version come before it.
  EXPECT_EQ(0, encoded[13]);
  EXPECT_NE(std::string(encoded.begin(), encoded.end()).find("PPI -1\nLOSSY 0\nNUM_COMPONENTS 3"), std::string::npos);
  const YSizeType sof = FindMarker(encoded, 0xC3);
  ASSERT_NE(std::string::npos, sof);
  // The low byte of the segment length: 8 fixed bytes plus 3 for each of the 3 components make 17.
  EXPECT_EQ(17, encoded[sof + 3]);
  YSizeType at = 0;
  for (YUInt8 table : {0x10, 0x11, 0x12}) {
    // The search runs on a copy of the tail, so the offset found is relative and the old start is
    // added back. Stepping 2 bytes past each marker makes the next round find the following table.
    // The table byte sits after the marker and the 2 length bytes, hence at + 4.
    at = FindMarker(Bytes(encoded.begin() + static_cast<long>(at), encoded.end()), 0xC4) + at;
    EXPECT_EQ(table, encoded[at + 4]);
    at += 2;
  }
}

TEST(JpegLossless, EncoderEdgeCases) {
  struct Case {
    const char* name;
    YUInt32 width, height;
    YSingle horz, vert;
    bool aspect;
    YUInt8 unit;
    YUInt16 xDensity, yDensity;
    const char* ppi;
  };
  // The unit is 1 for dots per inch and 0 when the densities are a bare ratio or absent. 500.6 is
  // rounded to 501. 70000 does not fit the 16-bit density, and a NaN on one axis drops the valid
  // 300 on the other as well; both cases write densities of 0 and "PPI -1".
  const Case cases[] = {
      {"4 x 4", 4, 4, 0, 0, false, 0, 0, 0, "PPI -1\n"},
      {"3 x 3", 3, 3, 70000, 70000, false, 0, 0, 0, "PPI -1\n"},
      {"aspect 1:2", 4, 4, 1, 2, true, 0, 1, 2, "PPI 1\n"},
      {"500.6 dpi", 4, 4, 500.6f, 500.6f, false, 1, 501, 501, "PPI 501\n"},
      {"no resolution", 4, 4, std::nanf(""), 300, false, 0, 0, 0, "PPI -1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref image;
    // A flat image of 128 equals the initial prediction for 8-bit samples, 2^7, so every
    // difference is 0 and the entropy-coded data can be worked out by hand.
    Y_ASSERT_OK(jtest::ImageFromPixels(ypfGrayscale8U, c.width, c.height, Bytes(c.width * c.height, 128),
                                           image.out()));
    Y_ASSERT_OK(YImageSetHorzResolution(image.get(), c.horz));
    Y_ASSERT_OK(YImageSetVertResolution(image.get(), c.vert));
    Y_ASSERT_OK(YImageSetResolutionIsAspectRatio(image.get(), c.aspect ? Y_TRUE : Y_FALSE));
    const Bytes stream = Encode(image.get());
    ASSERT_GT(stream.size(), 20u);
    EXPECT_EQ(c.unit, stream[13]);
    // Densities are stored high byte first: 501 is 01 F5.
    EXPECT_EQ(c.xDensity, stream[14] << 8 | stream[15]);
    EXPECT_EQ(c.yDensity, stream[16] << 8 | stream[17]);
    EXPECT_NE(std::string(stream.begin(), stream.end()).find(c.ppi), std::string::npos);
    // One code for category 0: the DHT is 20 bytes long, the data 00 00 or 00 7F.
    const YSizeType dht = FindMarker(stream, 0xC4);
    ASSERT_NE(std::string::npos, dht);
    // The length 20 is 2 for itself, 1 for the table byte, 16 code counts and 1 value. Offset 5 is
    // the count of 1-bit codes and offset 21 the single value, category 0.
    EXPECT_EQ(20, stream[dht + 3]);
    EXPECT_EQ(1, stream[dht + 5]);
    EXPECT_EQ(0, stream[dht + 21]);
    const YSizeType sos = FindMarker(stream, 0xDA);
    // The scan header takes 10 bytes for one component: 2 marker, 2 length, 1 count, 2 for the
    // component and 3 parameters. The last 2 bytes of the stream are the EOI marker.
    const Bytes data(stream.begin() + static_cast<long>(sos) + 10, stream.end() - 2);
    // Each sample costs one 0 bit. 4 x 4 gives 16 bits, exactly 00 00; 3 x 3 gives 9 bits, and the
    // 7 left over are filled with ones, so the second byte is 7F.
    EXPECT_EQ(c.width == 4 ? (Bytes{0x00, 0x00}) : (Bytes{0x00, 0x7F}), data);
    const Decoded back = Decode(stream);
    Y_ASSERT_OK(back.result);
    EXPECT_TRUE(back.pixels == Bytes(c.width * c.height, 128));
  }
}

TEST(JpegLossless, EncoderRefusesWhatItCannotWrite) {
  Ref wide, undefined;
  // 65536 is the first width that the frame header's 16-bit field cannot hold.
  Y_ASSERT_OK(YImageCreate(ypfGrayscale8U, 65536, 1, 0, 0, wide.out()));
  YResult result = Y_OK;
  Encode(wide.get(), &result);
  EXPECT_EQ(Y_E_NOT_SUPPORTED, result);
  ytest::ExpectLastError(Y_E_NOT_SUPPORTED,
                         u"Lossless JPEG format does not support images with dimensions greater than 65535", nullptr);
  YPixelFormat format = 0;
  Y_ASSERT_OK(YPixelFormatMake(yptUndefined, yecNone, 2, ycfUnsignedInteger, 8, 0, Y_FALSE, &format));
  Y_ASSERT_OK(YImageCreate(format, 2, 2, 0, 0, undefined.out()));
  Encode(undefined.get(), &result);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, result);
  // No ExpectLastError follows this second refusal, so its error is cleared here and not left for
  // a later test.
  ycore::ErrorClearLast();
}

TEST(JpegLossless, OwnOutputDecodesExactly) {
  // Every kind of image the encoder takes: gray of 16 bits and RGB with alpha go out as 8-bit samples.
  Bytes noise(61 * 37 * 4);
  // A fixed seed gives the same noise in each run. The top byte is used because the low bits of
  // such a generator repeat after short periods.
  YUInt32 state = 12345;
  for (YUInt8& b : noise) {
    state = state * 1103515245u + 12345u;
    b = static_cast<YUInt8>(state >> 24);
  }
  Ref gray, rgba;
  Y_ASSERT_OK(jtest::ImageFromPixels(ypfGrayscale8U, 61, 37, noise, gray.out()));
  Decoded d = Decode(Encode(gray.get()));
  Y_ASSERT_OK(d.result);
  EXPECT_TRUE(d.pixels == Bytes(noise.begin(), noise.begin() + 61 * 37));
  // With no pixels given, ImageFromPixels copies no row. The loop below fills the plane instead,
  // stepping by the image's stride because rows may be padded.
  Y_ASSERT_OK(jtest::ImageFromPixels(ypfRgbA8U, 61, 37, Bytes(), rgba.out()));
  for (YUInt32 y = 0; y < 37; ++y) {
    YUInt8* row = ymedia::ImagePlanePtr(rgba.get(), 0) + y * ymedia::ImageStride(rgba.get());
    for (YUInt32 x = 0; x < 61; ++x) {
      for (int c = 0; c < 3; ++c) row[x * 4 + c] = noise[(y * 61 + x) * 4 + c];
      row[x * 4 + 3] = 255;
    }
  }
  d = Decode(Encode(rgba.get()));
  Y_ASSERT_OK(d.result);
  ASSERT_EQ(3, d.header.componentCount);
  // The noise advances 4 bytes a pixel and the decoded data 3, since alpha is not written: pixel 2
  // compares noise 8 to 10 with output 6 to 8.
  for (YSizeType i = 0; i < 61u * 37u; ++i) {
    for (int c = 0; c < 3; ++c) ASSERT_EQ(noise[i * 4 + c], d.pixels[i * 3 + c]) << i;
  }
}

// ---- The decoder -------------------------------------------------------------------------

TEST(JpegLossless, DecoderReadsNistsFiles) {
  Y_SKIP_WITHOUT_TEST_DATA();
  // A width of 0 leaves the header's dimensions unchecked; the comparison with the reference still
  // fixes the total byte count.
  const struct {
    const char* file;
    const char* reference;
    YInt32 components;
    YUInt32 width, height;
  } cases[] = {
      {"data/finger/gray/jpegl/finger.jpl", "data/finger/gray/raw/finger.raw", 1, 500, 500},
      {"data/face/gray/jpegl/face.jpl", "data/face/gray/raw/face.raw", 1, 0, 0},
      {"data/face/rgb/jpegl/face.jpl", "execs/djpegl/face_nist.raw", 3, 0, 0},
      {"execs/sd_rfmt/sd04_nist.jpl", "execs/djpeglsd/sd04_nist.raw", 1, 512, 512},
      {"execs/sd_rfmt/sd09_nist.jpl", "execs/djpeglsd/sd09_nist.raw", 1, 832, 768},
      {"execs/sd_rfmt/sd10_nist.jpl", "execs/djpeglsd/sd10_nist.raw", 1, 832, 768},
      {"execs/sd_rfmt/sd18_nist.jpl", "execs/djpeglsd/sd18_nist.raw", 1, 592, 448},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Decoded d = Decode(jtest::DataFile(jtest::NistPath(c.file)));
    Y_ASSERT_OK(d.result) << jtest::LastMessage();
    EXPECT_EQ(c.components, d.header.componentCount);
    if (c.width != 0) {
      EXPECT_EQ(c.width, d.header.width);
      EXPECT_EQ(c.height, d.header.height);
    }
    EXPECT_TRUE(d.pixels == jtest::DataFile(jtest::NistPath(c.reference)));
  }
}

TEST(JpegLossless, DecoderRefusesWhatItDoesNotSupport) {
  Y_SKIP_WITHOUT_TEST_DATA();
  // Y sampled 4 x 4 in NIST's YCbCr file.
  Decoded d = Decode(jtest::DataFile(jtest::NistPath("execs/rgb2ycc/face_nist.jpl")));
  EXPECT_EQ(Y_E_NOT_SUPPORTED, d.result);
  ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"Not supported lossless JPEG configuration", nullptr);
  // 12-bit samples.
  Bytes finger = jtest::DataFile(jtest::NistPath("data/finger/gray/jpegl/finger.jpl"));
  const YSizeType sof = FindMarker(finger, 0xC3);
  ASSERT_NE(std::string::npos, sof);
  // The sample precision follows the marker and the 2 length bytes. Only this byte changes, so the
  // refusal comes from the precision.
  finger[sof + 4] = 12;
  d = Decode(finger);
  EXPECT_EQ(Y_E_NOT_SUPPORTED, d.result);
  ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"Not supported lossless JPEG configuration", nullptr);
}

// A stream of the standard's own choices: class-0 tables, an interleaved
// scan, predictor 7, a point transform of 1 and a restart every row.
Bytes StandardStream(YUInt32 width, YUInt32 height) {
  // Every sample even and its difference 0 after the shift: one code, category 0.
  Bytes s = {0xFF, 0xD8};
  // The segment length counts its own 2 bytes but not the marker: the 18-byte table body is
  // written with length 20.
  auto segment = [&](YUInt8 marker, const Bytes& body) {
    s.push_back(0xFF);
    s.push_back(marker);
    s.push_back(static_cast<YUInt8>((body.size() + 2) >> 8));
    s.push_back(static_cast<YUInt8>(body.size() + 2));
    s.insert(s.end(), body.begin(), body.end());
  };
  // The high bytes of height and width are fixed at 0, so both must stay below 256.
  segment(0xC3, {8, 0, static_cast<YUInt8>(height), 0, static_cast<YUInt8>(width), 2, 1, 0x11, 0, 2, 0x11, 0});
  Bytes dht = {0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  segment(0xC4, dht);
  // The restart interval counts MCUs. With both components sampled 1 x 1 an MCU is one pixel, so
  // an interval of width restarts at each row.
  segment(0xDD, {0, static_cast<YUInt8>(width)});
  segment(0xDA, {2, 1, 0x00, 2, 0x00, 7, 0, 1});
  for (YUInt32 y = 0; y < height; ++y) {
    // Markers stand between rows, none before the first, and their numbers cycle through 0 to 7:
    // row 9 gets D0 again.
    if (y != 0) {
      s.push_back(0xFF);
      s.push_back(static_cast<YUInt8>(0xD0 + (y - 1) % 8));
    }
    // 2 x width zero bits, filled with 1 bits.
    const YUInt32 bits = 2 * width;
    for (YUInt32 b = 0; b < bits / 8; ++b) s.push_back(0x00);
    // Width 5 needs 10 bits: one byte 00, then 2 zero bits and 6 ones, 3F. No data byte can be FF,
    // so no byte stuffing is needed.
    if (bits % 8 != 0) s.push_back(static_cast<YUInt8>(0xFF >> (bits % 8)));
  }
  s.push_back(0xFF);
  s.push_back(0xD9);
  return s;
}

TEST(JpegLossless, DecoderFollowsTheStandardsRules) {
  // Ten rows need nine restart markers, enough for the numbering to wrap from D7 to D0.
  const Decoded d = Decode(StandardStream(5, 10));
  Y_ASSERT_OK(d.result) << jtest::LastMessage();
  EXPECT_EQ(2, d.header.componentCount);
  // Every sample is the initial prediction 2^(8 - 1 - 1) = 64, shifted back: 128.
  EXPECT_TRUE(d.pixels == Bytes(5 * 10 * 2, 128));
  // A missing restart marker is damage.
  Bytes broken = StandardStream(5, 10);
  // D3 stands before row 4. Turning it into D5 keeps a valid marker there but breaks the sequence.
  const YSizeType rst = FindMarker(broken, 0xD3);
  ASSERT_NE(std::string::npos, rst);
  broken[rst + 1] = 0xD5;
  EXPECT_EQ(Y_E_FILE_FORMAT, Decode(broken).result);
  ycore::ErrorClearLast();
}

}  // namespace
