// The WSQ reader against NIST's references: the decoded pixels of NIST's
// files beside the outputs of NIST's decoder (tolerance one grey level, the
// difference counts printed), the comment blocks, resolutions and bit rates
// they give, and the pairs the extractor tests use; skipping a segment
// against the segment readers on real files, and its length checks.
#include "media/formats/tests/wsq_test_support.h"
#include "testing/shared.h"

#include <cstdio>

namespace {

using namespace wsqtest;

// One file with what its decode must give. The table drives the pixel comparison and also supplies
// file names to the segment walk further down.
struct DecodeCase {
  const char* file;
  const char* reference;  // raw pixels, or NULL
  YUInt32 width;
  YUInt32 height;
  YSingle bitRate;
};

// Two of the files share one reference output. The last row has none, so its size, format,
// resolution and bit rate are checked but its pixels are not.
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
    Y_ASSERT_OK(YImageGetPixelFormat(image.get(), &format));
    EXPECT_EQ(ypfGrayscale8U, format);
    Y_ASSERT_OK(YImageGetWidth(image.get(), &width));
    Y_ASSERT_OK(YImageGetHeight(image.get(), &height));
    EXPECT_EQ(c.width, width);
    EXPECT_EQ(c.height, height);
    Y_ASSERT_OK(YImageGetHorzResolution(image.get(), &resolution));
    EXPECT_EQ(500.0f, resolution);
    Y_ASSERT_OK(YWsqInfoGetBitRate(info.get(), &bitRate));
    // Exact comparison of floats is sound here because 0.75 is 3/4, which a binary float holds
    // without rounding.
    EXPECT_EQ(c.bitRate, bitRate);
    Y_ASSERT_OK(YWsqInfoGetHasNISTCom(info.get(), &hasNistCom));
    EXPECT_TRUE(hasNistCom);
    // What follows needs a reference; the header checks above have already run for this file.
    if (c.reference == nullptr) continue;
    const Bytes reference = ReadFile(DataPath(c.reference));
    // The reference is headerless with one byte a pixel, 832 * 768 = 638976 bytes for the larger
    // image. The size has to agree before the two buffers are compared position by position. The
    // product is formed in size_t.
    ASSERT_EQ(reference.size(), size_t{width} * height);
    // The number of differing pixels is printed for information; the test fails only on
    // differences of more than one grey level.
    const Difference d = Compare(Pixels(image.get()), reference);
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
  // The first 296 bytes of this file come before the pixels and are cut off below. The size check
  // ensures that exactly one image of the same size as the reference remains.
  ASSERT_EQ(other.size(), 296 + nist.size());
  const Bytes pixels(other.begin() + 296, other.end());
  const Difference d = Compare(pixels, nist);
  // At least one pixel has to differ, otherwise this pair would not show that an exact comparison
  // is too strict.
  EXPECT_GT(d.differing, 0u);
  EXPECT_EQ(0u, d.beyondOne);
  Ref image;
  Y_ASSERT_OK(Decode(ReadFile(DataPath("nist/imgtools/data/finger/gray/wsq/finger.wsq")), 0, nullptr, &image));
  // Being within one level of NIST's output does not imply this: decoders giving 99 and 101 would
  // both be within one of 100 and yet differ by two.
  EXPECT_EQ(0u, Compare(Pixels(image.get()), pixels).beyondOne);
}

// Covers three cases: a block saved back must equal the reference text byte for byte, single
// values must be readable by name, and a second comment must not replace the first.
TEST(WsqDecode, CommentBlocks) {
  WSQ_REQUIRE_DATA();
  {
    Ref info, image, block;
    Y_ASSERT_OK(Decode(ReadFile(DataPath("nist/imgtools/data/finger/gray/wsq/finger.wsq")), 0, &info, &image));
    Y_ASSERT_OK(YWsqInfoGetNISTCom(info.get(), block.out()));
    // Compares the whole saved block, so the order of the pairs and their formatting count as well
    // as their values.
    EXPECT_EQ(ReadFile(DataPath("nist/imgtools/execs/rdwsqcom/finger_nist.ncm")), SaveComment(block.get()));
  }
  {
    Ref info, image, block;
    Y_ASSERT_OK(Decode(ReadFile(DataPath("nist/imgtools/execs/sd_rfmt/sd14_nist.wsq")), 0, &info, &image));
    Y_ASSERT_OK(YWsqInfoGetNISTCom(info.get(), block.out()));
    EXPECT_EQ("f0000001.wsq", Value(block.get(), "HISTORY"));
    // The block keeps its values as text. This one is negative although kDecodeCases expects a bit
    // rate of 0.75 from the same file, so the info's bit rate does not come from this pair.
    EXPECT_EQ("-1.000000", Value(block.get(), "WSQ_BITRATE"));
  }
  {
    // The second comment is plain text: the first (NIST) block stays.
    Ref info, image, block, plain;
    Y_ASSERT_OK(Decode(ReadFile(DataPath("nist/imgtools/execs/wrwsqcom/finger_nist.wsq")), 0, &info, &image));
    Y_ASSERT_OK(YWsqInfoGetNISTCom(info.get(), block.out()));
    Ref plainInfo;
    // The null image pointer asks for the info alone; the comment block has to be there without
    // the pixels being requested.
    Y_ASSERT_OK(Decode(ReadFile(DataPath("nist/imgtools/data/finger/gray/wsq/finger.wsq")), 0, &plainInfo,
                           nullptr));
    Y_ASSERT_OK(YWsqInfoGetNISTCom(plainInfo.get(), plain.out()));
    // The file with the added comment must give the same block as the file without it.
    EXPECT_EQ(SaveComment(plain.get()), SaveComment(block.get()));
  }
}

TEST(WsqDecode, PairsHaveTheirCommentSizes) {
  WSQ_REQUIRE_DATA();
  for (const char* name : {"a011p_02", "a011p_03", "a011p_04", "a011p_05", "a011r_02", "a011r_03", "a011r_04",
                           "a011r_05"}) {
    SCOPED_TRACE(name);
    Ref info, image, block;
    Y_ASSERT_OK(Decode(ReadFile(DataPath(std::string("nist/pairs/") + name + ".wsq")), 0, &info, &image));
    Y_ASSERT_OK(YWsqInfoGetNISTCom(info.get(), block.out()));
    YUInt32 width = 0, height = 0;
    YSingle resolution = 0;
    // The results of these three calls are not checked: the variables start at 0, so a getter that
    // failed without writing would show up in the comparisons below.
    YImageGetWidth(image.get(), &width);
    YImageGetHeight(image.get(), &height);
    YImageGetHorzResolution(image.get(), &resolution);
    // The comment stores sizes as decimal text, so the numbers are converted to strings for the
    // comparison.
    EXPECT_EQ(Value(block.get(), "PIX_WIDTH"), std::to_string(width));
    EXPECT_EQ(Value(block.get(), "PIX_HEIGHT"), std::to_string(height));
    EXPECT_EQ(500.0f, resolution);
    // The fifth character of the name, as in "a011p_02", tells the two groups apart. The 'r' files
    // have -1 as their PPI, yet the image resolution checked above is 500 for both groups.
    EXPECT_EQ(name[4] == 'p' ? "500" : "-1", Value(block.get(), "PPI"));
  }
}

TEST(WsqDecode, KeepsSubbandsAndCoefficientsOnRequest) {
  WSQ_REQUIRE_DATA();
  const Bytes file = ReadFile(DataPath("nist/imgtools/data/finger/gray/wsq/finger.wsq"));
  Ref info, image;
  Y_ASSERT_OK(Decode(file, 0, &info, &image));
  // A null buffer with length 0 asks for the number of elements. Without the flag the coefficients
  // are not kept, so the count is 0.
  EXPECT_EQ(0, YWsqInfoGetBinIndex(info.get(), nullptr, 0));
  // The same file and the same references again, now with the flag; the checks below work on this
  // second info.
  Y_ASSERT_OK(Decode(file, ymedia::kWsqKeepCoefficients, &info, &image));
  std::vector<YRect> subbands(64);
  ASSERT_EQ(64, YWsqInfoGetSubbands(info.get(), subbands.data(), 64));
  // Spot checks on the layout: the first subband starts at the left edge and is 16 wide, and the
  // fourth starts right after it at 16.
  EXPECT_EQ(0, subbands[0].X);
  EXPECT_EQ(16, subbands[0].Width);
  EXPECT_EQ(16, subbands[3].X);
  EXPECT_EQ(16, subbands[3].Height);
  // One coefficient a pixel: 500 * 500 = 250000.
  ASSERT_EQ(250000, YWsqInfoGetBinIndex(info.get(), nullptr, 0));
  std::vector<YInt16> bins(250000);
  ASSERT_EQ(250000, YWsqInfoGetBinIndex(info.get(), bins.data(), 250000));
  // The count alone would be right for a buffer of zeros, so the contents have to show a fair
  // number of nonzero values. Each comparison adds 0 or 1.
  size_t nonZero = 0;
  for (YInt16 v : bins) nonZero += v != 0;
  EXPECT_GT(nonZero, 1000u);
  std::vector<YDouble> qbin(64);
  ASSERT_EQ(64, YWsqInfoGetQBin(info.get(), qbin.data(), 64));
  EXPECT_GT(qbin[0], 0);
  EXPECT_EQ(0, qbin[63]);
  YUInt16 number = 0;
  Y_ASSERT_OK(YWsqInfoGetImplementationNumber(info.get(), &number));
  EXPECT_NE(ymedia::kWsqImplementationNumber, number);  // NIST's own number
  // A copy keeps the coefficients.
  Ref copy;
  // The clone is asked for its own count, which would be 0 if copying dropped the coefficients.
  Y_ASSERT_OK(YObjectClone(info.get(), copy.out()));
  EXPECT_EQ(250000, YWsqInfoGetBinIndex(copy.get(), nullptr, 0));
}

}  // namespace

namespace {

using namespace wsqtest;

// The properties through the type system (by their identifier names, e.g.
// "HasNistCom"): defaults, the setter's range and
// the arrays.
TEST(WsqInfoProperties, DefaultsRangesAndArrays) {
  // This info comes from the format and not from a decoded file, so the values read below are the
  // defaults.
  Ref info;
  Y_ASSERT_OK(YImageFormatCreateInfo(WsqFormat(), info.out()));
  YSingle rate = 0;
  Y_ASSERT_OK(YObjectGetPropertyValueA(info.get(), "BitRate", YSingleTypeOf, 0, &rate, sizeof rate, 1, nullptr));
  EXPECT_EQ(0.75f, rate);
  // Starts as false because true is expected; the same holds for the zeros that the rate and the
  // number start from.
  YBoolean has = Y_FALSE;
  Y_ASSERT_OK(YObjectGetPropertyValueA(info.get(), "HasNistCom", YBooleanTypeOf, 0, &has, sizeof has, 1, nullptr))
      << ytest::LastMessage();
  EXPECT_TRUE(has);
  YUInt16 number = 0;
  Y_ASSERT_OK(YObjectGetPropertyValueA(info.get(), "ImplementationNumber", YUInt16TypeOf, 0, &number, sizeof number, 1,
                                       nullptr));
  EXPECT_EQ(ymedia::kWsqImplementationNumber, number);
  // A value above the accepted range must be refused with a range error and not clamped.
  const YSingle tooHigh = 8.5f;
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE,
            YObjectSetPropertyValueA(info.get(), "BitRate", YSingleTypeOf, 0, &tooHigh, sizeof tooHigh, 1, Y_TRUE));
  // Filled with -1 so that the zeros expected below can only have been written by the call.
  std::vector<YDouble> qbin(64, -1);
  // For an array the call returns the number of elements, not a plain success code. The buffer
  // size is given in bytes, 64 * 8 = 512, and the length in elements.
  EXPECT_EQ(64, YObjectGetPropertyValueA(info.get(), "QBin", YDoubleTypeOf, yaArray, qbin.data(), 64 * sizeof(YDouble),
                                         64, nullptr));
  EXPECT_EQ(std::vector<YDouble>(64, 0), qbin);
  Ref block;
  Y_ASSERT_OK(YWsqInfoGetNISTCom(info.get(), block.out()));
  const Bytes saved = SaveComment(block.get());
  // An info that never saw a file still has a comment block, holding just this line, which agrees
  // with the HasNistCom default above.
  EXPECT_EQ("NIST_COM 1\n", std::string(saved.begin(), saved.end()));
}

}  // namespace

namespace {

using namespace wsqtest;
using ycore::ByteCursor;

// The segments that may stand before a frame or block header. The skipping cursor uses this set to
// pass what YWsqReadTables passes for the reading one, so the two have to agree on it or the
// cursors stop at different markers.
bool IsTableMarker(YUInt16 marker) {
  return marker == ymedia::kWsqDtt || marker == ymedia::kWsqDqt || marker == ymedia::kWsqDht ||
         marker == ymedia::kWsqDri || marker == ymedia::kWsqCom;
}

// The position of the first marker after the entropy-coded data that starts
// at from (a 0xFF there is followed by a stuffed 0 or is a restart marker).
YSizeType NextSegmentAfterBlock(const Bytes& file, YSizeType from) {
  // Returns the position of the 0xFF, so that a marker read can start there. In 12 FF 00 34 FF A1
  // the stuffed pair at 1 is passed over and the result is 4. Writing the bound as i + 1 avoids
  // wrapping on an empty file.
  for (YSizeType i = from; i + 1 < file.size(); i++) {
    if (file[i] == 0xFF && file[i + 1] >= 0xA0 && file[i + 1] <= 0xA8) return i;
  }
  // With no marker left the position is the end of the file, where the next marker read fails and
  // ends the walk.
  return file.size();
}

// Walks a file twice, once through the segment readers of the decoder and
// once skipping every segment, and checks that both stop at the same markers
// and positions: the table segments before each block, the frame header and
// each block header.  Returns the blocks walked.
int ExpectSkippingFollowsTheReaders(const Bytes& file) {
  // A full decode comes first to obtain an info object, which the segment readers need as their
  // target. If it gives none, the 0 returned falls below the minimum number of blocks the callers
  // expect.
  Ref info, image;
  Y_EXPECT_OK(Decode(file, 0, &info, &image));
  if (info.get() == nullptr) return 0;
  ymedia::WsqInfo* pInfo = ymedia::WsqInfoOfUnchecked(info.get());
  // Two independent positions over the same bytes; the walk consists of comparing them after each
  // stage.
  ByteCursor read(file.data(), file.size()), skip(file.data(), file.size());
  YUInt16 readMarker = 0, skipMarker = 0;
  int blocks = 0;
  // Each step must succeed; the first failure ends the walk.
  bool ok = true;
  // Records the first failure with the number of blocks passed so far and returns whether the walk
  // may go on. The call being checked is an argument and so runs before this body; it is the ||
  // chains and the returns at the call sites that keep later calls from running.
  auto step = [&](const char* what, YResult result) {
    if (ok && result != Y_OK) {
      ADD_FAILURE() << what << " failed with " << result << " \"" << ytest::TakeLastMessage() << "\" after "
                    << blocks << " blocks";
      ok = false;
    }
    return ok;
  };
  if (!step("the start", ymedia::YWsqReadMarker(&read, &readMarker)) ||
      !step("the start", ymedia::YWsqReadMarker(&skip, &skipMarker))) {
    return blocks;
  }
  EXPECT_EQ(ymedia::kWsqSoi, skipMarker);
  for (;;) {
    // One round goes from marker to marker. Both cursors read the next marker, then the reading
    // one parses the tables and ends with the first marker that is not a table.
    if (!step("a marker", ymedia::YWsqReadMarker(&read, &readMarker)) ||
        !step("a marker", ymedia::YWsqReadMarker(&skip, &skipMarker)) ||
        !step("the tables", ymedia::YWsqReadTables(&read, pInfo, &readMarker))) {
      return blocks;
    }
    // The same stretch for the other cursor, one segment at a time: skip the body, then read the
    // marker behind it.
    while (IsTableMarker(skipMarker)) {
      if (!step("a skip", ymedia::YWsqSkipSegment(&skip)) ||
          !step("a marker", ymedia::YWsqReadMarker(&skip, &skipMarker))) {
        return blocks;
      }
    }
    EXPECT_EQ(readMarker, skipMarker);
    EXPECT_EQ(read.Position(), skip.Position());
    // The mismatch is already recorded; from different places the cursors would give nothing but
    // follow-on failures.
    if (readMarker != skipMarker || read.Position() != skip.Position()) return blocks;
    if (readMarker == ymedia::kWsqSof) {
      if (!step("the frame header", ymedia::YWsqReadFrameHeader(&read, pInfo))) return blocks;
    } else if (readMarker == ymedia::kWsqSob) {
      // The body of a block header is a single byte. With the two bytes of the length, which
      // counts itself, both cursors have to move by 3.
      YUInt8 table = 0;
      if (!step("the block header", ymedia::YWsqExpectSegmentLength(&read, 1)) ||
          !step("the block header", read.ReadUInt8(&table))) {
        return blocks;
      }
      blocks++;
    } else {
      // Whatever is neither a frame nor a block header has to be the end marker. It has no length
      // to skip, so the walk returns before the skip below.
      EXPECT_EQ(ymedia::kWsqEoi, readMarker);
      return blocks;
    }
    // The counterpart of the frame or block header that the other cursor has just read field by
    // field.
    if (!step("a skip", ymedia::YWsqSkipSegment(&skip))) return blocks;
    EXPECT_EQ(read.Position(), skip.Position()) << std::hex << readMarker;
    if (read.Position() != skip.Position()) return blocks;
    if (readMarker == ymedia::kWsqSob) {
      // The coded data behind a block header has no length of its own, so its end is found by
      // searching for the next marker, and both cursors are set there.
      const YSizeType next = NextSegmentAfterBlock(file, skip.Position());
      if (!step("a seek", read.Seek(next)) || !step("a seek", skip.Seek(next))) return blocks;
    }
  }
}

TEST(WsqSegments, SkippingASegmentLandsWhereItsReaderEnds) {
  WSQ_REQUIRE_DATA();
  std::vector<std::string> names;
  for (const DecodeCase& c : kDecodeCases) names.push_back(c.file);
  names.push_back("nist/pairs/a011r_02.wsq");
  names.push_back("fingerprint-pairs/wsq-original.wsq");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const Bytes file = ReadFile(DataPath(name));
    ASSERT_FALSE(file.empty());
    // The walk records its own failures; the count additionally catches one that ended early
    // without any.
    EXPECT_GE(ExpectSkippingFollowsTheReaders(file), 3) << "a file holds a block per group of subbands";
  }
  // A file of this writer, comment included.
  const Bytes raw = ReadFile(DataPath("nist/imgtools/data/finger/gray/raw/finger.raw"));
  // 500 * 500 pixels at one byte each, the dimensions passed to MakeGray below.
  ASSERT_EQ(250000u, raw.size());
  Ref image;
  Y_ASSERT_OK(MakeGray(raw, 500, 500, 500, &image));
  Bytes encoded;
  // Encoded without an info, so the file has the writer's default settings.
  Y_ASSERT_OK(Encode(image.get(), nullptr, 0, &encoded));
  SCOPED_TRACE("written here");
  EXPECT_GE(ExpectSkippingFollowsTheReaders(encoded), 3);
}

TEST(WsqSegments, ASegmentLengthBelowTwoOrPastTheEndIsRefused) {
  // The largest length two bytes can hold is 65535 and includes those two bytes, which leaves
  // 65533 for the body. The extra byte at the end shows that the skip stops at the body's end and
  // not at the end of the buffer.
  Bytes largest = {0xFF, 0xFF};
  largest.resize(2 + 65533 + 1, 0x5A);
  struct Case {
    const char* name;
    Bytes bytes;  // from the length on
    YResult code;
    const char* message;
    YSizeType position;  // after a skip that succeeds
  };
  // The length counts its own two bytes: 0x0005 means three bytes of body and a final position of
  // 5, 0x0002 an empty body, and 0 or 1 cannot occur. A length of 6 with just three bytes behind
  // it runs past the end.
  const Case kCases[] = {
      {"no length", {}, Y_E_END_OF_STREAM, nullptr, 0},
      {"half a length", {0x00}, Y_E_END_OF_STREAM, nullptr, 0},
      {"length 0", {0x00, 0x00, 0x01}, Y_E_FILE_FORMAT, "WSQ segment length is invalid", 0},
      {"length 1", {0x00, 0x01, 0x01}, Y_E_FILE_FORMAT, "WSQ segment length is invalid", 0},
      {"an empty body", {0x00, 0x02, 0xFF}, Y_OK, nullptr, 2},
      {"three bytes of body", {0x00, 0x05, 1, 2, 3, 0xFF}, Y_OK, nullptr, 5},
      {"the body at the end", {0x00, 0x05, 1, 2, 3}, Y_OK, nullptr, 5},
      {"a body cut short", {0x00, 0x06, 1, 2, 3}, Y_E_END_OF_STREAM, nullptr, 0},
      {"the largest length", largest, Y_OK, nullptr, 65535},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Clears what an earlier case may have left, so that the message compared below belongs to
    // this skip.
    ycore::ErrorClearLast();
    ByteCursor cursor(c.bytes.data(), c.bytes.size());
    const YResult result = ymedia::YWsqSkipSegment(&cursor);
    EXPECT_EQ(c.code, result);
    if (result == Y_OK) {
      EXPECT_EQ(c.position, cursor.Position());
    } else {
      // Fetched even where the table names no message; for those rows the code alone is compared.
      const std::string message = ytest::TakeLastMessage();
      if (c.message != nullptr) {
        EXPECT_EQ(c.message, message);
      }
    }
  }
  // A null cursor is reported as an argument error with its own message, not as a damaged file.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, ymedia::YWsqSkipSegment(nullptr));
  EXPECT_EQ("pReader is NULL", ytest::TakeLastMessage());
}

}  // namespace
