// The WSQ reader against NIST's references: the decoded pixels of NIST's
// files beside the outputs of NIST's decoder (tolerance one grey level, the
// difference counts printed), the comment blocks, resolutions and bit rates
// they give, and the pairs the extractor tests use.
#include "media/formats/tests/wsq_test_support.h"
#include "testing/shared.h"

#include <cstdio>

namespace {

using namespace wsqtest;

struct DecodeCase {
  const char* file;
  const char* reference;  // raw pixels, or NULL
  YUInt32 width;
  YUInt32 height;
  YSingle bitRate;
};

constexpr DecodeCase kDecodeCases[] = {
    {"nist/imgtools/data/finger/gray/wsq/finger.wsq", "nist/imgtools/execs/dwsq/finger_nist.raw", 500, 500, 0.75f},
    {"nist/imgtools/execs/sd_rfmt/sd14_nist.wsq", "nist/imgtools/execs/dwsq14/sd14_nist.raw", 832, 768, 0.75f},
    {"nist/imgtools/execs/wrwsqcom/finger_nist.wsq", "nist/imgtools/execs/dwsq/finger_nist.raw", 500, 500, 0.75f},
    {"nist/imgtools/execs/cwsq/finger_nist.wsq", nullptr, 500, 500, 0.75f},
};

TEST(WsqDecode, NistFilesMatchNistDecoder) {
  WSQ_REQUIRE_DATA();
  for (const DecodeCase& c : kDecodeCases) {
    SCOPED_TRACE(c.file);
    Ref info, image;
    Y_ASSERT_OK(Decode(ReadFile(DataPath(c.file)), 0, &info, &image));
    YUInt32 width = 0, height = 0;
    YSingle resolution = 0, bitRate = 0;
    YBoolean hasNistCom = Y_FALSE;
    YPixelFormat format = 0;
    Y_ASSERT_OK(YImageGetPixelFormat(image.h, &format));
    EXPECT_EQ(ypfGrayscale8U, format);
    Y_ASSERT_OK(YImageGetWidth(image.h, &width));
    Y_ASSERT_OK(YImageGetHeight(image.h, &height));
    EXPECT_EQ(c.width, width);
    EXPECT_EQ(c.height, height);
    Y_ASSERT_OK(YImageGetHorzResolution(image.h, &resolution));
    EXPECT_EQ(500.0f, resolution);
    Y_ASSERT_OK(YWsqInfoGetBitRate(info.h, &bitRate));
    EXPECT_EQ(c.bitRate, bitRate);
    Y_ASSERT_OK(YWsqInfoGetHasNISTCom(info.h, &hasNistCom));
    EXPECT_TRUE(hasNistCom);
    if (c.reference == nullptr) continue;
    const Bytes reference = ReadFile(DataPath(c.reference));
    ASSERT_EQ(reference.size(), size_t{width} * height);
    const Difference d = Compare(Pixels(image.h), reference);
    std::printf("[ decode ] %s: %zu of %zu pixels differ from NIST's decoder, %zu by more than 1 (largest %d)\n",
                c.file, d.differing, reference.size(), d.beyondOne, d.largest);
    EXPECT_EQ(0u, d.beyondOne);
  }
}

// Another decoder's output of finger.wsq differs from NIST's by one grey
// level in places: the tolerance is needed.
TEST(WsqDecode, AnotherDecoderNeedsTheTolerance) {
  WSQ_REQUIRE_DATA();
  const Bytes other = ReadFile(DataPath("nist/generated-ihead/finger-from-wsq-uncompressed.ihead"));
  const Bytes nist = ReadFile(DataPath("nist/imgtools/execs/dwsq/finger_nist.raw"));
  ASSERT_EQ(other.size(), 296 + nist.size());
  const Bytes pixels(other.begin() + 296, other.end());
  const Difference d = Compare(pixels, nist);
  EXPECT_GT(d.differing, 0u);
  EXPECT_EQ(0u, d.beyondOne);
  Ref image;
  Y_ASSERT_OK(Decode(ReadFile(DataPath("nist/imgtools/data/finger/gray/wsq/finger.wsq")), 0, nullptr, &image));
  EXPECT_EQ(0u, Compare(Pixels(image.h), pixels).beyondOne);
}

TEST(WsqDecode, CommentBlocks) {
  WSQ_REQUIRE_DATA();
  {
    Ref info, image, block;
    Y_ASSERT_OK(Decode(ReadFile(DataPath("nist/imgtools/data/finger/gray/wsq/finger.wsq")), 0, &info, &image));
    Y_ASSERT_OK(YWsqInfoGetNISTCom(info.h, block.out()));
    EXPECT_EQ(ReadFile(DataPath("nist/imgtools/execs/rdwsqcom/finger_nist.ncm")), SaveComment(block.h));
  }
  {
    Ref info, image, block;
    Y_ASSERT_OK(Decode(ReadFile(DataPath("nist/imgtools/execs/sd_rfmt/sd14_nist.wsq")), 0, &info, &image));
    Y_ASSERT_OK(YWsqInfoGetNISTCom(info.h, block.out()));
    EXPECT_EQ("f0000001.wsq", Value(block.h, "HISTORY"));
    EXPECT_EQ("-1.000000", Value(block.h, "WSQ_BITRATE"));
  }
  {
    // The second comment is plain text: the first (NIST) block stays.
    Ref info, image, block, plain;
    Y_ASSERT_OK(Decode(ReadFile(DataPath("nist/imgtools/execs/wrwsqcom/finger_nist.wsq")), 0, &info, &image));
    Y_ASSERT_OK(YWsqInfoGetNISTCom(info.h, block.out()));
    Ref plainInfo;
    Y_ASSERT_OK(Decode(ReadFile(DataPath("nist/imgtools/data/finger/gray/wsq/finger.wsq")), 0, &plainInfo,
                           nullptr));
    Y_ASSERT_OK(YWsqInfoGetNISTCom(plainInfo.h, plain.out()));
    EXPECT_EQ(SaveComment(plain.h), SaveComment(block.h));
  }
}

TEST(WsqDecode, PairsHaveTheirCommentSizes) {
  WSQ_REQUIRE_DATA();
  for (const char* name : {"a011p_02", "a011p_03", "a011p_04", "a011p_05", "a011r_02", "a011r_03", "a011r_04",
                           "a011r_05"}) {
    SCOPED_TRACE(name);
    Ref info, image, block;
    Y_ASSERT_OK(Decode(ReadFile(DataPath(std::string("nist/pairs/") + name + ".wsq")), 0, &info, &image));
    Y_ASSERT_OK(YWsqInfoGetNISTCom(info.h, block.out()));
    YUInt32 width = 0, height = 0;
    YSingle resolution = 0;
    YImageGetWidth(image.h, &width);
    YImageGetHeight(image.h, &height);
    YImageGetHorzResolution(image.h, &resolution);
    EXPECT_EQ(Value(block.h, "PIX_WIDTH"), std::to_string(width));
    EXPECT_EQ(Value(block.h, "PIX_HEIGHT"), std::to_string(height));
    EXPECT_EQ(500.0f, resolution);
    EXPECT_EQ(name[4] == 'p' ? "500" : "-1", Value(block.h, "PPI"));
  }
}

TEST(WsqDecode, KeepsSubbandsAndCoefficientsOnRequest) {
  WSQ_REQUIRE_DATA();
  const Bytes file = ReadFile(DataPath("nist/imgtools/data/finger/gray/wsq/finger.wsq"));
  Ref info, image;
  Y_ASSERT_OK(Decode(file, 0, &info, &image));
  EXPECT_EQ(0, YWsqInfoGetBinIndex(info.h, nullptr, 0));
  Y_ASSERT_OK(Decode(file, ymedia::kWsqKeepCoefficients, &info, &image));
  std::vector<YRect> subbands(64);
  ASSERT_EQ(64, YWsqInfoGetSubbands(info.h, subbands.data(), 64));
  EXPECT_EQ(0, subbands[0].X);
  EXPECT_EQ(16, subbands[0].Width);
  EXPECT_EQ(16, subbands[3].X);
  EXPECT_EQ(16, subbands[3].Height);
  ASSERT_EQ(250000, YWsqInfoGetBinIndex(info.h, nullptr, 0));
  std::vector<YInt16> bins(250000);
  ASSERT_EQ(250000, YWsqInfoGetBinIndex(info.h, bins.data(), 250000));
  size_t nonZero = 0;
  for (YInt16 v : bins) nonZero += v != 0;
  EXPECT_GT(nonZero, 1000u);
  std::vector<YDouble> qbin(64);
  ASSERT_EQ(64, YWsqInfoGetQBin(info.h, qbin.data(), 64));
  EXPECT_GT(qbin[0], 0);
  EXPECT_EQ(0, qbin[63]);
  YUInt16 number = 0;
  Y_ASSERT_OK(YWsqInfoGetImplementationNumber(info.h, &number));
  EXPECT_NE(ymedia::kWsqImplementationNumber, number);  // NIST's own number
  // A copy keeps the coefficients.
  Ref copy;
  Y_ASSERT_OK(YObjectClone(info.h, copy.out()));
  EXPECT_EQ(250000, YWsqInfoGetBinIndex(copy.h, nullptr, 0));
}

}  // namespace

namespace {

using namespace wsqtest;

// The properties through the type system (by their identifier names, e.g.
// "HasNistCom"): defaults, the setter's range and
// the arrays.
TEST(WsqInfoProperties, DefaultsRangesAndArrays) {
  Ref info;
  Y_ASSERT_OK(YImageFormatCreateInfo(WsqFormat(), info.out()));
  YSingle rate = 0;
  Y_ASSERT_OK(YObjectGetPropertyValueA(info.h, "BitRate", YSingleTypeOf, 0, &rate, sizeof rate, 1, nullptr));
  EXPECT_EQ(0.75f, rate);
  YBoolean has = Y_FALSE;
  Y_ASSERT_OK(YObjectGetPropertyValueA(info.h, "HasNistCom", YBooleanTypeOf, 0, &has, sizeof has, 1, nullptr))
      << ytest::LastMessage();
  EXPECT_TRUE(has);
  YUInt16 number = 0;
  Y_ASSERT_OK(YObjectGetPropertyValueA(info.h, "ImplementationNumber", YUInt16TypeOf, 0, &number, sizeof number,
                                           1, nullptr));
  EXPECT_EQ(ymedia::kWsqImplementationNumber, number);
  const YSingle tooHigh = 8.5f;
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE,
            YObjectSetPropertyValueA(info.h, "BitRate", YSingleTypeOf, 0, &tooHigh, sizeof tooHigh, 1, Y_TRUE));
  std::vector<YDouble> qbin(64, -1);
  EXPECT_EQ(64, YObjectGetPropertyValueA(info.h, "QBin", YDoubleTypeOf, yaArray, qbin.data(), 64 * sizeof(YDouble), 64,
                                         nullptr));
  EXPECT_EQ(std::vector<YDouble>(64, 0), qbin);
  Ref block;
  Y_ASSERT_OK(YWsqInfoGetNISTCom(info.h, block.out()));
  const Bytes saved = SaveComment(block.h);
  EXPECT_EQ("NIST_COM 1\n", std::string(saved.begin(), saved.end()));
}

}  // namespace
