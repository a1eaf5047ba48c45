// The JPEG 2000 writer, checked by reading its files back: the boxes and
// their lengths, the profiles' code-stream settings and quality, lossless
// round trips, alpha, signed samples, small images, refusals, and OpenJPEG's
// own dump tool reading every file the tests make.
#include "media/formats/jpeg2k_opj_bridge.h"
#include "media/formats/tests/jpeg2k_support.h"

#include "core/kit/holders.h"
#include "testing/test_data.h"
#include "testing/temp_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using jp2test::DataPath;
// An image reference that can be returned.
struct ObjectRef {
  HYObject hObject = nullptr;
  ObjectRef() = default;
  // The source gives up its handle, so only one destructor releases the reference; the deleted
  // copies keep it that way.
  ObjectRef(ObjectRef&& other) noexcept : hObject(other.hObject) { other.hObject = nullptr; }
  ObjectRef(const ObjectRef&) = delete;
  ObjectRef& operator=(const ObjectRef&) = delete;
  ~ObjectRef() {
    if (hObject != nullptr) YObjectUnref(hObject);
  }
};

// The bytes are widened before the shift, since a top byte of 0x80 or more shifted by 24 would not
// fit a signed int.
YUInt32 BE32(const YUInt8* p) { return (YUInt32{p[0]} << 24) | (YUInt32{p[1]} << 16) | (YUInt32{p[2]} << 8) | p[3]; }
YUInt16 BE16(const YUInt8* p) { return static_cast<YUInt16>((p[0] << 8) | p[1]); }

// The outcome of one save; bytes stays empty when the save hands back no buffer.
struct Written {
  std::vector<YUInt8> bytes;
  YResult result = 0;
};

// A file saved to memory by save(ppBuffer, pSize).
template <typename Save>
Written SaveToMemory(Save save) {
  Written w;
  void* p = nullptr;
  YSizeType size = 0;
  w.result = save(&p, &size);
  // The bytes are copied out before the buffer is freed, so a Written owns its data and needs no
  // release.
  if (p != nullptr) w.bytes.assign(static_cast<YUInt8*>(p), static_cast<YUInt8*>(p) + size);
  YMemoryFree(p);
  return w;
}

// A ratio of 10 asks for about a tenth of the raw size; the tests that compare samples exactly
// pass 0.
Written SaveWithRatio(HYObject hImage, YSingle ratio) {
  return SaveToMemory([&](void** pp, YSizeType* pSize) {
    return YJpeg2KSaveImageToMemoryWithRatio(hImage, ratio, pp, pSize);
  });
}

Written SaveWithProfile(HYObject hImage, Jpeg2KProfile profile) {
  return SaveToMemory([&](void** pp, YSizeType* pSize) {
    return YJpeg2KSaveImageToMemoryWithProfile(hImage, profile, pp, pSize);
  });
}

// The content of the first box of type at top level, or inside jp2h.
bool FindBox(const std::vector<YUInt8>& file, const char* type, size_t* pOffset, size_t* pLength) {
  // Starts after the signature box, which takes the first 12 bytes of the file.
  size_t pos = 12;
  while (pos + 8 <= file.size()) {
    const YUInt32 length = BE32(&file[pos]);
    // The type is compared before the superbox check below, so jp2h and res can be found
    // themselves as well as searched. The stored length counts the 8-byte box header, which the
    // result leaves out.
    if (std::memcmp(&file[pos + 4], type, 4) == 0) {
      *pOffset = pos + 8;
      *pLength = length - 8;
      return true;
    }
    // Stepping over just the header makes the children part of the same flat walk. After the last
    // child, pos stands on the box that follows the superbox.
    if (std::memcmp(&file[pos + 4], "jp2h", 4) == 0 || std::memcmp(&file[pos + 4], "res ", 4) == 0) {
      pos += 8;  // into the superbox
      continue;
    }
    // A length below 8 cannot cover its own header, and a length of 0 would keep the walk on the
    // same box for ever.
    if (length < 8) return false;
    pos += length;
  }
  return false;
}

// The COD marker's progression, layers and resolutions of a code stream.
struct Coding {
  // The values -1 and 0 remain when the file has no code stream or no COD marker, so a comparison
  // with real settings then fails.
  YInt32 progression = -1, layers = 0, resolutions = 0, transform = -1, wavelet = -1;
};
Coding CodingOf(const std::vector<YUInt8>& file) {
  size_t offset = 0, length = 0;
  Coding coding;
  if (!FindBox(file, "jp2c", &offset, &length)) return coding;
  // Starts past the two-byte SOC marker, which has no length field, and then goes from segment to
  // segment of the main header.
  for (size_t p = offset + 2; p + 4 < offset + length; ) {
    const YUInt16 marker = BE16(&file[p]);
    const YUInt16 segment = BE16(&file[p + 2]);
    // COD holds its marker, length and style in the first five bytes. Progression, layers and
    // component transform follow at 5, 6 and 8, the decomposition levels at 9, and the wavelet at
    // 13 after three code-block bytes.
    if (marker == 0xFF52) {
      coding.progression = file[p + 5];
      coding.layers = BE16(&file[p + 6]);
      coding.transform = file[p + 8];
      // The file stores decomposition levels, one less than the resolutions: 5 levels make 6
      // resolutions.
      coding.resolutions = file[p + 9] + 1;
      coding.wavelet = file[p + 13];
      return coding;
    }
    // The segment length counts its own two bytes but not the marker's, hence the extra 2.
    p += 2 + segment;
  }
  return coding;
}

// The same seed and size give the same image on every run, so a test can be repeated and PeerFiles
// can rebuild an image from its arguments.
ObjectRef MakeImage(YPixelFormat format, YUInt32 width, YUInt32 height, YUInt32 seed) {
  ObjectRef image;
  Y_EXPECT_OK(YImageCreate(format, width, height, 0, 0, &image.hObject));
  YUInt32 state = seed;
  for (YInt32 p = 0; p < ymedia::ImagePlaneCount(image.hObject); ++p) {
    YUInt8* pPlane = ymedia::ImagePlanePtr(image.hObject, p);
    // Runs over whole rows including any padding; x below therefore counts bytes, not pixels.
    for (YSizeType i = 0; i < ymedia::ImageStride(image.hObject) * height; ++i) {
      state = state * 1103515245u + 12345u;
      // Smooth content with a little noise, so that it compresses.
      const YSizeType x = i % ymedia::ImageStride(image.hObject), y = i / ymedia::ImageStride(image.hObject);
      // At byte 100 of row 40 in plane 0 this is (300 + 80) / 4 = 95 plus noise of 0 to 3. Larger
      // sums wrap at 256, which puts some sharp edges into big images.
      pPlane[i] = static_cast<YUInt8>((x * 3 + y * 2 + p * 50) / 4 + ((state >> 16) & 3));
    }
  }
  return image;
}

// A failed load is recorded without ending the test, because gtest's fatal checks need a void
// function. The tests that compare samples therefore check the handle first.
ObjectRef LoadBack(const Written& w) {
  ObjectRef image;
  Y_EXPECT_OK(YJpeg2KLoadImageFromMemory(w.bytes.data(), w.bytes.size(), &image.hObject));
  return image;
}

// The peak is fixed at 255, so this fits 8-bit samples only. A mean squared error of 1 gives about
// 48.1 dB and equal inputs give infinity; b must be at least as long as a.
double Psnr(const std::vector<YInt64>& a, const std::vector<YInt64>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += static_cast<double>((a[i] - b[i]) * (a[i] - b[i]));
  const double mse = sum / static_cast<double>(a.size());
  return 10 * std::log10(255.0 * 255.0 / mse);
}


TEST(Jpeg2KWriter, GrayImageBoxesAndLengths) {
  ObjectRef image = MakeImage(ypfGrayscale8U, 500, 400, 1);
  Y_ASSERT_OK(YImageSetHorzResolution(image.hObject, 500));
  Y_ASSERT_OK(YImageSetVertResolution(image.hObject, 500));
  const Written w = SaveWithRatio(image.hObject, 10);
  Y_ASSERT_OK(w.result);
  const std::vector<YUInt8>& f = w.bytes;
  ASSERT_GT(f.size(), 110u);
  const YUInt8 signature[] = {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};
  EXPECT_EQ(std::memcmp(f.data(), signature, 12), 0);
  const YUInt8 ftyp[] = {0, 0, 0, 20, 'f', 't', 'y', 'p', 'j', 'p', '2', ' ', 0, 0, 0, 0, 'j', 'p', '2', ' '};
  EXPECT_EQ(std::memcmp(f.data() + 12, ftyp, 20), 0);
  // The header box is 8 bytes of its own, 22 of ihdr, 15 of colr and 26 of res, 71 in all. It
  // starts at 12 + 20 = 32, so the code-stream box starts at 103.
  EXPECT_EQ(BE32(&f[32]), 8u + 33u + 4u + 26u);
  EXPECT_EQ(std::memcmp(&f[36], "jp2h", 4), 0);
  // Height comes before width: 0x0190 is 400 and 0x01F4 is 500. The depth is stored less one, so
  // the first 7 means 8 bits; the second is the compression type.
  const YUInt8 ihdr[] = {0, 0, 0, 22, 'i', 'h', 'd', 'r', 0, 0, 0x01, 0x90, 0, 0, 0x01, 0xF4, 0, 1, 7, 7, 0, 0};
  EXPECT_EQ(std::memcmp(&f[40], ihdr, sizeof ihdr), 0);
  // Method 1 names the colour space by number, and 17 is greyscale.
  const YUInt8 colr[] = {0, 0, 0, 15, 'c', 'o', 'l', 'r', 1, 0, 0, 0, 0, 0, 17};
  EXPECT_EQ(std::memcmp(&f[62], colr, sizeof colr), 0);
  // The resolution is in samples per metre: 500 / 0.0254 is about 19685, written as 25/127 times
  // 10 to the 5th for each axis.
  const YUInt8 res[] = {0, 0, 0, 26, 'r', 'e', 's', ' ', 0, 0, 0, 18, 'r', 'e', 's', 'c',
                        0, 25, 0, 127, 0, 25, 0, 127, 5, 5};
  EXPECT_EQ(std::memcmp(&f[77], res, sizeof res), 0);
  // The code-stream box must reach exactly to the end of the file.
  EXPECT_EQ(BE32(&f[103]), f.size() - 103);
  EXPECT_EQ(std::memcmp(&f[107], "jp2c", 4), 0);
  const Coding coding = CodingOf(f);
  EXPECT_EQ(coding.layers, 1);
  EXPECT_EQ(coding.wavelet, 1);  // reversible 5-3
  EXPECT_EQ(coding.progression, 0);
  // One layer at ratio 10.
  EXPECT_NEAR(static_cast<double>(f.size()), 500.0 * 400.0 / 10.0, 500.0 * 400.0 / 10.0 * 0.05);
  ObjectRef back = LoadBack(w);
  EXPECT_NEAR(ymedia::ImageHorzResolution(back.hObject), 500.0f, 0.01f);

  // Clearing one axis is enough to drop the whole res box, though the vertical resolution is still
  // 500; the header box shrinks by 26 bytes to 45.
  Y_ASSERT_OK(YImageSetHorzResolution(image.hObject, 0));
  const Written plain = SaveWithRatio(image.hObject, 10);
  Y_ASSERT_OK(plain.result);
  EXPECT_EQ(BE32(&plain.bytes[32]), 8u + 33u + 4u);
  size_t offset = 0, length = 0;
  EXPECT_FALSE(FindBox(plain.bytes, "res ", &offset, &length));
}

TEST(Jpeg2KWriter, ResolutionFractions) {
  struct Case {
    double dpi;
    YUInt16 n, d;
    YInt8 e;
  };
  // Each fraction is dpi / 0.0254 in lowest terms with a power of ten: 96 dpi is 48/127 times 10
  // to the 4th, about 3779.5 per metre, and 254 dpi is exactly 10000.
  for (const Case& c : {Case{1000, 50, 127, 5}, Case{96, 48, 127, 4}, Case{254, 1, 1, 4}, Case{500, 25, 127, 5}}) {
    SCOPED_TRACE(c.dpi);
    YUInt16 n = 0, d = 0;
    YInt8 e = 0;
    ASSERT_TRUE(ymedia::YJp2ResolutionToRational(c.dpi, &n, &d, &e));
    EXPECT_EQ(n, c.n);
    EXPECT_EQ(d, c.d);
    EXPECT_EQ(e, c.e);
  }
  YUInt16 n = 0, d = 0;
  YInt8 e = 0;
  // Values that have no usable fraction must be reported by a false return.
  EXPECT_FALSE(ymedia::YJp2ResolutionToRational(INFINITY, &n, &d, &e));
  EXPECT_FALSE(ymedia::YJp2ResolutionToRational(0, &n, &d, &e));
  EXPECT_FALSE(ymedia::YJp2ResolutionToRational(NAN, &n, &d, &e));
}

TEST(Jpeg2KWriter, FingerprintProfileOnNistFingerprint) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<YUInt8> raw;
  ASSERT_TRUE(jp2test::ReadFile(DataPath("nist/imgtools/data/finger/gray/raw/003_R02.raw"), &raw));
  // The raw file has no header, so its size must be exactly width times height.
  ASSERT_EQ(raw.size(), 908u * 1007u);
  ObjectRef image;
  Y_ASSERT_OK(YImageCreate(ypfGrayscale8U, 908, 1007, 0, 0, &image.hObject));
  // Copied row by row because the image's stride may be wider than the 908 bytes of a raw row.
  for (YUInt32 y = 0; y < 1007; ++y) {
    std::memcpy(ymedia::ImagePlanePtr(image.hObject, 0) + y * ymedia::ImageStride(image.hObject), &raw[y * 908], 908);
  }
  YImageSetHorzResolution(image.hObject, 1000);
  YImageSetVertResolution(image.hObject, 1000);
  const Written w = SaveWithProfile(image.hObject, jpeg2kpFingerprint_1000_PPI);
  Y_ASSERT_OK(w.result);
  // The size may differ by 2 per cent, about 1257 bytes either way.
  EXPECT_NEAR(static_cast<double>(w.bytes.size()), 62866.0, 62866.0 * 0.02);
  const Coding coding = CodingOf(w.bytes);
  EXPECT_EQ(coding.layers, 9);
  EXPECT_EQ(coding.progression, 2);  // RPCL
  EXPECT_EQ(coding.resolutions, 6);
  EXPECT_EQ(coding.wavelet, 0);      // irreversible 9-7
  ObjectRef back = LoadBack(w);
  ASSERT_NE(back.hObject, nullptr);
  std::vector<YInt64> original(raw.begin(), raw.end());
  const double psnr = Psnr(original, jp2test::SamplesOf(back.hObject).values);
  EXPECT_GE(psnr, 38.0);
  // The first layer alone carries the highest ratio.
  size_t offset = 0, length = 0;
  ASSERT_TRUE(FindBox(w.bytes, "jp2c", &offset, &length));
  ymedia::opj::Decoder decoder;
  // Goes to the decoder directly, with 1 as the last argument, to get the coarse picture; it must
  // stay under 30 dB where the full file reaches at least 38.
  Y_ASSERT_OK(decoder.ReadHeader(&w.bytes[offset], length, 1));
  Y_ASSERT_OK(decoder.Decode());
  const ymedia::opj::Component c = decoder.GetComponent(0);
  std::vector<YInt64> first(c.data, c.data + static_cast<size_t>(c.w) * c.h);
  const double firstPsnr = Psnr(original, first);
  EXPECT_LT(firstPsnr, 30.0);
  std::printf("Fingerprint_1000_PPI: %zu bytes, %.2f dB, first layer %.2f dB\n", w.bytes.size(), psnr, firstPsnr);
}

ObjectRef NistFace() {
  std::vector<YUInt8> raw;
  EXPECT_TRUE(jp2test::ReadFile(DataPath("nist/imgtools/data/face/rgb/raw/intrlv/face.raw"), &raw));
  ObjectRef image;
  Y_EXPECT_OK(YImageCreate(ypfRgb8U, 768, 1024, 0, 0, &image.hObject));
  // The size check in the loop condition keeps a missing or short file from being read past its
  // end; the expectation above has already failed the test for a missing one.
  for (YUInt32 y = 0; y < 1024 && raw.size() == 768u * 1024u * 3u; ++y) {
    std::memcpy(ymedia::ImagePlanePtr(image.hObject, 0) + y * ymedia::ImageStride(image.hObject), &raw[y * 768 * 3],
                768 * 3);
  }
  return image;
}

TEST(Jpeg2KWriter, FaceProfiles) {
  Y_SKIP_WITHOUT_TEST_DATA();
  ObjectRef image = NistFace();
  const Written lossy = SaveWithProfile(image.hObject, jpeg2kpFaceLossy);
  Y_ASSERT_OK(lossy.result);
  const Coding coding = CodingOf(lossy.bytes);
  EXPECT_EQ(coding.resolutions, 4);  // 1024 -> 512 -> 256 -> 128 -> 64
  EXPECT_EQ(coding.layers, 10);
  EXPECT_EQ(coding.progression, 1);  // RLCP
  // A value of 1 means the three colour components were transformed together before coding.
  EXPECT_EQ(coding.transform, 1);
  const Written lossless = SaveWithProfile(image.hObject, jpeg2kpFaceLossless);
  Y_ASSERT_OK(lossless.result);
  ObjectRef back = LoadBack(lossless);
  ASSERT_NE(back.hObject, nullptr);
  // SamplesOf gives the same order for interleaved and separate planes, so the comparison holds
  // even if the loaded image has another layout.
  EXPECT_EQ(jp2test::SamplesOf(back.hObject).values, jp2test::SamplesOf(image.hObject).values);
}

TEST(Jpeg2KWriter, LosslessRoundTrips) {
  YPixelFormat signed16 = 0;
  Y_ASSERT_OK(YPixelFormatMake(yptGrayscale, yecNone, 1, ycfSignedInteger, 16, 0, Y_FALSE, &signed16));
  struct Case {
    const char* name;
    YPixelFormat format;
  };
  for (const Case& c : {Case{"gray8", ypfGrayscale8U}, Case{"rgb8", ypfRgb8U}, Case{"rgb16", ypfRgb16U},
                        Case{"signed16", signed16}}) {
    SCOPED_TRACE(c.name);
    // Both sides are odd, so halving them for the wavelet levels leaves uneven parts.
    ObjectRef image = MakeImage(c.format, 61, 47, 7);
    if (c.format == signed16) {
      // Negative samples too.
      auto* p = reinterpret_cast<YInt16*>(ymedia::ImagePlanePtr(image.hObject, 0));
      // The two ends of the range and a small negative value show up a lost sign or an offset that
      // is wrong by one.
      p[0] = -32768;
      p[1] = -5;
      p[2] = 32767;
    }
    const Written w = SaveWithRatio(image.hObject, 0);
    Y_ASSERT_OK(w.result);
    ObjectRef back = LoadBack(w);
    ASSERT_NE(back.hObject, nullptr);
    // An interleaved format with several channels is expected back with bit 28 added; the
    // single-channel formats come back unchanged.
    EXPECT_EQ(ymedia::ImageFormatOf(back.hObject), ymedia::InterleavedFormat(c.format) == c.format &&
                                                           ymedia::ChannelCount(c.format) > 1
                                                       ? (c.format | (YUInt32{1} << 28))
                                                       : c.format);
    EXPECT_EQ(jp2test::SamplesOf(back.hObject).values, jp2test::SamplesOf(image.hObject).values);
  }
}

TEST(Jpeg2KWriter, IndexedImageWritesPaletteAndMapping) {
  ObjectRef image;
  Y_ASSERT_OK(YImageCreate(ypfRgb8UIndexed8, 40, 30, 0, 0, &image.hObject));
  YUInt8 palette[16 * 3];
  for (int i = 0; i < 16 * 3; ++i) palette[i] = static_cast<YUInt8>(i * 5);
  Y_ASSERT_OK(YImageSetPaletteFromMemory(image.hObject, palette, sizeof palette, 16));
  for (YUInt32 y = 0; y < 30; ++y) {
    for (YUInt32 x = 0; x < 40; ++x) {
      // The indices run from 0 to 15, so each of the 16 palette entries is used and none beyond
      // them.
      ymedia::ImagePlanePtr(image.hObject, 0)[y * ymedia::ImageStride(image.hObject) + x] =
          static_cast<YUInt8>((x + y) % 16);
    }
  }
  // Ratio 10 would allow loss, yet the samples must come back exactly: a changed index would pick
  // another colour altogether.
  const Written w = SaveWithRatio(image.hObject, 10);
  Y_ASSERT_OK(w.result);
  size_t offset = 0, length = 0;
  ASSERT_TRUE(FindBox(w.bytes, "pclr", &offset, &length));
  // Two bytes for the entry count, one for the column count and one depth byte for each of three
  // columns, then 16 entries of 3 bytes: 54 in all.
  EXPECT_EQ(length, 3u + 3u + 16u * 3u);
  EXPECT_EQ(BE16(&w.bytes[offset]), 16);
  EXPECT_EQ(w.bytes[offset + 2], 3);
  ASSERT_TRUE(FindBox(w.bytes, "cmap", &offset, &length));
  // Each channel takes four bytes: component 0 in two, 1 for mapping through the palette, then the
  // palette column.
  const YUInt8 cmap[] = {0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 1, 2};
  ASSERT_EQ(length, sizeof cmap);
  EXPECT_EQ(std::memcmp(&w.bytes[offset], cmap, sizeof cmap), 0);
  ObjectRef back = LoadBack(w);
  ASSERT_NE(back.hObject, nullptr);
  EXPECT_EQ(ymedia::ImageFormatOf(back.hObject), ypfRgb8UIndexed8);
  EXPECT_EQ(jp2test::SamplesOf(back.hObject).values, jp2test::SamplesOf(image.hObject).values);
}

TEST(Jpeg2KWriter, AlphaGetsSixChannelDefinitions) {
  ObjectRef image = MakeImage(ypfRgbA8U, 33, 21, 3);
  const Written w = SaveWithRatio(image.hObject, 0);
  Y_ASSERT_OK(w.result);
  size_t offset = 0, length = 0;
  ASSERT_TRUE(FindBox(w.bytes, "cdef", &offset, &length));
  ASSERT_EQ(length, 2u + 6u * 6u);
  EXPECT_EQ(BE16(&w.bytes[offset]), 6);
  // Each record is channel, type and association. Colours have type 0 and belong to colour 1, 2 or
  // 3; the alpha channel 3 has type 1 and is listed once for each colour.
  const YUInt16 expected[6][3] = {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {3, 1, 1}, {3, 1, 2}, {3, 1, 3}};
  for (int i = 0; i < 6; ++i) {
    for (int k = 0; k < 3; ++k) EXPECT_EQ(BE16(&w.bytes[offset + 2 + i * 6 + k * 2]), expected[i][k]);
  }
  // With alpha the components are coded without the colour transform, unlike the RGB face above.
  EXPECT_EQ(CodingOf(w.bytes).transform, 0);
  ObjectRef back = LoadBack(w);
  ASSERT_NE(back.hObject, nullptr);
  EXPECT_EQ(ymedia::ExtraChannel(ymedia::ImageFormatOf(back.hObject)), yecAlpha);
  EXPECT_EQ(jp2test::SamplesOf(back.hObject).values, jp2test::SamplesOf(image.hObject).values);
}

TEST(Jpeg2KWriter, SmallImagesCapTheResolutions) {
  ObjectRef image = MakeImage(ypfGrayscale8U, 20, 20, 5);
  for (Jpeg2KProfile profile : {jpeg2kpNone, jpeg2kpFingerprint_1000_PPI, jpeg2kpFaceLossy, jpeg2kpFaceLossless}) {
    SCOPED_TRACE(static_cast<int>(profile));
    const Written w = SaveWithProfile(image.hObject, profile);
    Y_ASSERT_OK(w.result);
    // Five resolutions are four halvings of 20, to 10, 5, 3 and 2. The face profiles keep a single
    // resolution, so no halving at all.
    EXPECT_EQ(CodingOf(w.bytes).resolutions, profile == jpeg2kpFaceLossy || profile == jpeg2kpFaceLossless ? 1 : 5);
  }
}

TEST(Jpeg2KWriter, InvalidProfileWritesNothing) {
  ObjectRef image = MakeImage(ypfGrayscale8U, 20, 20, 5);
  HYStream hStream = nullptr;
  Y_ASSERT_OK(YMemoryStreamCreate(&hStream));
  // The cast makes a value that is no profile; the save must refuse it before it touches the
  // stream.
  EXPECT_EQ(YJpeg2KSaveImageToStreamWithProfile(image.hObject, static_cast<Jpeg2KProfile>(1001), hStream),
            Y_E_ARGUMENT_ENUM);
  // Starts at -1 so that the 0 expected below can only come from the call.
  YInt64 length = -1;
  Y_EXPECT_OK(YStreamGetLength(hStream, &length));
  EXPECT_EQ(length, 0);
  // The stream is not held by an ObjectRef, so it is released by hand.
  YObjectUnref(reinterpret_cast<HYObject>(hStream));
}

#ifdef Y_OPJ_DUMP
// The files of the writer tests above, made again for the peer.
std::vector<std::pair<std::string, Written>> PeerFiles() {
  std::vector<std::pair<std::string, Written>> files;
  YPixelFormat signed16 = 0;
  YPixelFormatMake(yptGrayscale, yecNone, 1, ycfSignedInteger, 16, 0, Y_FALSE, &signed16);
  ObjectRef gray = MakeImage(ypfGrayscale8U, 500, 400, 1);
  YImageSetHorzResolution(gray.hObject, 500);
  YImageSetVertResolution(gray.hObject, 500);
  files.emplace_back("gray500", SaveWithRatio(gray.hObject, 10));
  ObjectRef face = NistFace();
  files.emplace_back("facelossy", SaveWithProfile(face.hObject, jpeg2kpFaceLossy));
  files.emplace_back("facelossless", SaveWithProfile(face.hObject, jpeg2kpFaceLossless));
  files.emplace_back("fingerprint", SaveWithProfile(gray.hObject, jpeg2kpFingerprint_1000_PPI));
  for (YPixelFormat format : {ypfRgb16U, signed16, ypfRgbA8U}) {
    ObjectRef image = MakeImage(format, 61, 47, 7);
    // The format's number in the name keeps the temporary files of the three formats apart.
    files.emplace_back("format" + std::to_string(format), SaveWithRatio(image.hObject, 0));
  }
  ObjectRef indexed;
  YImageCreate(ypfRgb8UIndexed8, 40, 30, 0, 0, &indexed.hObject);
  files.emplace_back("indexed", SaveWithRatio(indexed.hObject, 10));
  ObjectRef small = MakeImage(ypfGrayscale8U, 20, 20, 5);
  files.emplace_back("small", SaveWithProfile(small.hObject, jpeg2kpFaceLossy));
  return files;
}
#endif

// OpenJPEG's dump tool reads what the writer makes and reports our size,
// components, layers and progression.
TEST(Jpeg2KWriterPeer, OpjDumpReadsEveryFile) {
  Y_SKIP_WITHOUT_TEST_DATA();
#ifndef Y_OPJ_DUMP
  GTEST_SKIP() << "opj_dump is not installed";
#else
  for (const auto& [name, w] : PeerFiles()) {
    Y_ASSERT_OK(w.result) << name;
    SCOPED_TRACE(name);
    const std::string path = ytest::ProcessTempPath("jpeg2k_peer_" + name + ".jp2");
    FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(w.bytes.data(), 1, w.bytes.size(), out);
    std::fclose(out);
    // The tool's error output joins its normal output, so a failed check can print both.
    const std::string command = std::string(Y_OPJ_DUMP) + " -i '" + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char chunk[4096];
    // Reads until the tool closes its output, so it cannot block on a full pipe, before pclose
    // collects its exit status.
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) text.append(chunk, n);
    EXPECT_EQ(pclose(pipe), 0) << text;
    std::remove(path.c_str());
    ObjectRef back = LoadBack(w);
    ASSERT_NE(back.hObject, nullptr);
    const YPixelFormat format = ymedia::ImageFormatOf(back.hObject);
    // An indexed file codes one component of indices and keeps its colours in the palette box,
    // while the loaded format may report several channels.
    const int components = ymedia::IsIndexed(format) ? 1 : ymedia::ChannelCount(format);
    EXPECT_NE(text.find("x1=" + std::to_string(ymedia::ImageWidth(back.hObject)) + ", y1=" +
                        std::to_string(ymedia::ImageHeight(back.hObject))),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("numcomps=" + std::to_string(components)), std::string::npos) << text;
    const Coding coding = CodingOf(w.bytes);
    EXPECT_NE(text.find("numlayers=" + std::to_string(coding.layers)), std::string::npos) << text;
    // The progression as the tool prints it (%#x).
    const std::string progression = coding.progression == 0 ? "0" : "0x" + std::to_string(coding.progression);
    EXPECT_NE(text.find("prg=" + progression + "\n"), std::string::npos) << text;
    // The closing line break makes the number match whole, so an expected 1 is not found in a
    // printed 10.
    EXPECT_NE(text.find("numresolutions=" + std::to_string(coding.resolutions) + "\n"), std::string::npos) << text;
  }
#endif
}

}  // namespace
