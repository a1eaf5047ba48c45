// Tests of the voice record: the frame bit code (the format's example and
// random round trips for 1, 24 and 32 value bits), the stored form with both
// blocks read and written back byte for byte, the block options, no-copy
// reads, skipped blocks, and the bounds of the CFB and BFB blocks.
#include "biometrics/records/records_internal.h"
#include "biometrics/records/tests/modality_builders.h"
#include "biometrics/records/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using ybiotest::Bytes;
using ytest::TakeLastMessage;
using ybiotest::Ref;
using ybiotest::VoiceBytes;
using ybiotest::VoiceLayout;

std::vector<YUInt8> Save(HYObject hRecord, YUInt32 flags) {
  YSizeType size = 0;
  Y_EXPECT_OK(YSRecordGetSize(hRecord, flags, &size));
  std::vector<YUInt8> bytes(size);
  YSizeType written = 0;
  Y_EXPECT_OK(YSRecordSaveToMemory(hRecord, bytes.data(), bytes.size(), flags, &written));
  EXPECT_EQ(size, written);
  return bytes;
}

VoiceLayout BothBlocks(int n, int words) {
  std::mt19937 random(static_cast<unsigned>(n * 1000 + words));
  VoiceLayout layout;
  layout.bitsPerValue = n;
  layout.frames = {ybiotest::RandomFrame(random, n, words), ybiotest::RandomFrame(random, n, words)};
  return layout;
}

TEST(SRecordBitCodeTest, TheThreeWordFrameIsNineBits) {
  // Presence 11, 00, 10 and values 01, 00, 10 with n = 2.
  const YUInt64 words[3] = {0xD, 0x0, 0xA};
  YUInt8 out[2] = {0xFF, 0xFF};
  YInt32 bits = 0;
  Y_ASSERT_OK(YSRecordEncodeFrameBits(words, 3, 2, out, sizeof out, &bits));
  EXPECT_EQ(9, bits);
  EXPECT_EQ(0xB3, out[0]);
  EXPECT_EQ(0x00, out[1]);
  YUInt64 back[3] = {1, 2, 3};
  Y_ASSERT_OK(YSRecordDecodeFrameBits(out, 2, 9, 2, back, 3));
  EXPECT_EQ(0xDu, back[0]);
  EXPECT_EQ(0x0u, back[1]);
  EXPECT_EQ(0xAu, back[2]);
  // Counting only, and a buffer one byte short.
  Y_ASSERT_OK(YSRecordEncodeFrameBits(words, 3, 2, nullptr, 0, &bits));
  EXPECT_EQ(9, bits);
  EXPECT_EQ(Y_E_OPERATION_FAILED, YSRecordEncodeFrameBits(words, 3, 2, out, 1, &bits));
}

TEST(SRecordBitCodeTest, RandomFramesRoundTrip) {
  for (int n : {1, 24, 32}) {
    std::mt19937 random(static_cast<unsigned>(n));
    for (int trial = 0; trial < 50; ++trial) {
      std::vector<YUInt64> words = ybiotest::RandomFrame(random, n, 1 + trial % 17);
      // Every presence pattern shows up over the trials for n = 1; for
      // wider words the extremes are set on purpose.
      if (trial == 0) for (YUInt64& w : words) w = 0;
      if (trial == 1) for (YUInt64& w : words) w = n == 32 ? ~0ull : (YUInt64{1} << (2 * n)) - 1;
      YInt32 bits = 0;
      Y_ASSERT_OK(YSRecordEncodeFrameBits(words.data(), static_cast<YInt32>(words.size()), n, nullptr, 0, &bits));
      ASSERT_GE(bits, static_cast<YInt32>(words.size()) * n);
      ASSERT_LE(bits, 2 * static_cast<YInt32>(words.size()) * n);
      std::vector<YUInt8> code(static_cast<size_t>((bits + 7) / 8));
      YInt32 written = 0;
      Y_ASSERT_OK(YSRecordEncodeFrameBits(words.data(), static_cast<YInt32>(words.size()), n, code.data(),
                                              code.size(), &written));
      ASSERT_EQ(bits, written);
      std::vector<YUInt64> back(words.size(), 0x5555);
      Y_ASSERT_OK(YSRecordDecodeFrameBits(code.data(), code.size(), bits, n, back.data(),
                                              static_cast<YInt32>(back.size())));
      ASSERT_EQ(words, back) << "n " << n << " trial " << trial;
      // One bit more or less than the words need is inconsistent.
      if (bits > 0) {
        EXPECT_EQ(Y_E_FILE_FORMAT, YSRecordDecodeFrameBits(code.data(), code.size(), bits - 1, n, back.data(),
                                                           static_cast<YInt32>(back.size())));
        EXPECT_EQ("Inconsistent YSRecord", TakeLastMessage());
      }
      code.push_back(0);
      EXPECT_EQ(Y_E_FILE_FORMAT, YSRecordDecodeFrameBits(code.data(), code.size(), bits + 1, n, back.data(),
                                                         static_cast<YInt32>(back.size())));
    }
  }
}

TEST(SRecordBitCodeTest, ArgumentsAreChecked) {
  YUInt64 word = 0;
  YUInt8 byte = 0;
  YInt32 bits = 0;
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YSRecordEncodeFrameBits(&word, 1, 33, nullptr, 0, &bits));
  EXPECT_EQ("bitsPerValue is out of range", TakeLastMessage());
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YSRecordDecodeFrameBits(&byte, 1, 0, -1, &word, 1));
  EXPECT_EQ("bitsPerValue is out of range", TakeLastMessage());
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YSRecordEncodeFrameBits(nullptr, 1, 2, nullptr, 0, &bits));
  EXPECT_EQ("pFeatures is NULL", TakeLastMessage());
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YSRecordEncodeFrameBits(&word, 1, 2, nullptr, 0, nullptr));
  EXPECT_EQ("pBitsWritten is NULL", TakeLastMessage());
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YSRecordDecodeFrameBits(nullptr, 1, 0, 2, &word, 1));
  EXPECT_EQ("pBuffer is NULL", TakeLastMessage());
  EXPECT_EQ(Y_E_FILE_FORMAT, YSRecordDecodeFrameBits(&byte, 1, 9, 2, &word, 1));
}

TEST(SRecordTest, BothBlocksReadAndWriteBackByteForByte) {
  for (int n : {1, 24, 32}) {
    std::vector<YUInt8> stored = VoiceBytes(BothBlocks(n, 200));
    Ref record;
    YSizeType size = 0;
    Y_ASSERT_OK(YSRecordCreateFromMemory(stored.data(), stored.size(), 0, &size, record.out())) << n;
    EXPECT_EQ(stored.size(), size);
    EXPECT_EQ(stored, Save(record, 0)) << n;
    const YSRecord_* p = YSRecordOfUnchecked(record);
    EXPECT_EQ(7, p->phraseId);
    EXPECT_EQ(-3, p->attribute);
    EXPECT_EQ(40, p->quality1);
    EXPECT_EQ(200, p->valuesPerFrame);
    EXPECT_EQ(2, p->frameCount);
    EXPECT_EQ(6, p->triangleSize);
    EXPECT_EQ(-2, p->cfbValue3);
    EXPECT_TRUE(p->ownsValues);
    YBoolean has = Y_FALSE;
    Y_ASSERT_OK(YSRecordHasBfb(record, &has));
    EXPECT_TRUE(has);
    Y_ASSERT_OK(YSRecordHasCfb(record, &has));
    EXPECT_TRUE(has);
  }
}

TEST(SRecordTest, SkippedBlocksAreNeitherReadNorWritten) {
  std::vector<YUInt8> stored = VoiceBytes(BothBlocks(24, 20));
  Ref record;
  Y_ASSERT_OK(YSRecordCreateFromMemory(stored.data(), stored.size(), YSR_SKIP_CFB, nullptr, record.out()));
  std::vector<YUInt8> saved = Save(record, 0);
  ASSERT_GE(saved.size(), 24u);
  EXPECT_EQ(1u, saved[15]);
  EXPECT_EQ('B', saved[24]);
  // Dropping the CFB features on the object: 24 plus the BFB block only.
  Y_ASSERT_OK(YSRecordCreateFromMemory(stored.data(), stored.size(), 0, nullptr, record.out()));
  YSizeType withBoth = 0, withBfb = 0, withoutBfb = 0;
  Y_ASSERT_OK(YSRecordGetSize(record, 0, &withBoth));
  Y_ASSERT_OK(YSRecordSetHasCfb(record, Y_FALSE));
  Y_ASSERT_OK(YSRecordGetSize(record, 0, &withBfb));
  EXPECT_EQ(withBoth - (28 + 4 * 15 * 2), withBfb);
  Y_ASSERT_OK(YSRecordGetSize(record, YSR_SKIP_BFB, &withoutBfb));
  EXPECT_EQ(24u, withoutBfb);
}

TEST(SRecordTest, NoCopyReadRefersToTheValuesAndDecodesTheWords) {
  VoiceLayout layout = BothBlocks(24, 8);
  std::vector<YUInt8> stored = VoiceBytes(layout);
  Ref record;
  Y_ASSERT_OK(YSRecordCreateFromMemory(stored.data(), stored.size(), YMR_NO_COPY, nullptr, record.out()));
  const YSRecord_* p = YSRecordOfUnchecked(record);
  YSizeType size = 0;
  const YUInt8* values = static_cast<const YUInt8*>(YSRecordValues(p, &size));
  EXPECT_FALSE(p->ownsValues);
  EXPECT_EQ(stored.data() + 24 + 28, values);
  EXPECT_EQ(4u * 30, size);
  for (size_t f = 0; f < 2; ++f) {
    for (size_t w = 0; w < 8; ++w) EXPECT_EQ(layout.frames[f][w], p->features[f * 8 + w]);
  }
}

TEST(SRecordTest, BlockCountZeroAndSkippedBlocks) {
  // Minor 0 without blocks: qualities unknown; valid only when the total is the header.
  Bytes empty;
  empty.Text("YSR").U8(0x20).U32(19).U8(19).U32(5).U16(1).U32(0);
  Ref record;
  Y_ASSERT_OK(YSRecordCreateFromMemory(empty.v.data(), empty.v.size(), 0, nullptr, record.out()));
  YUInt8 quality = 0;
  Y_ASSERT_OK(YSRecordGetQuality1(record, &quality));
  EXPECT_EQ(254, quality);
  Y_ASSERT_OK(YSRecordGetQuality2FromMemory(empty.v.data(), empty.v.size(), &quality));
  EXPECT_EQ(254, quality);
  empty.Put32(4, 20);
  empty.U8(0);
  EXPECT_EQ(Y_E_FILE_FORMAT, YSRecordCheck(empty.v.data(), empty.v.size()));
  EXPECT_EQ("YSRecord is invalid", TakeLastMessage());
  // An unknown tag and a BFB of version 2 are skipped by their size and counted.
  for (const char* tag : {"XYZ", "BFB"}) {
    Bytes b;
    b.Text("YSR").U8(0x21).U32(24 + 12).U8(24).U32(5).U16(1).U32(1).U8(1).U8(2).U8(0).U8(0).U8(0);
    b.Text(tag).U8(0x20).U32(12).U32(0xFFFFFFFF);
    Y_ASSERT_OK(YSRecordCreateFromMemory(b.v.data(), b.v.size(), 0, nullptr, record.out())) << tag;
    YBoolean has = Y_TRUE;
    Y_ASSERT_OK(YSRecordHasBfb(record, &has));
    EXPECT_FALSE(has);
  }
}

// The block bounds that hold before anything is copied or grown.
TEST(SRecordTest, BlocksThatCannotHoldTheirContentAreInvalid) {
  struct Case {
    const char* what;
    size_t offset;  // from the block start
    YUInt32 value;
    int width;
  };
  const Case cases[] = {
      {"CFB dimension 255 and 255 components", 20, 255, 1},
      {"CFB components", 25, 200, 1},
      {"BFB bits per value 33", 18, 33, 1},
      {"BFB a huge word count", 19, 0x7FFFFFFF, 4},
  };
  VoiceLayout layout = BothBlocks(24, 4);
  std::vector<YUInt8> stored = VoiceBytes(layout);
  size_t cfb = 24, bfb = 24 + 28 + 4 * 30;
  for (const Case& c : cases) {
    std::vector<YUInt8> bytes = stored;
    size_t at = (c.what[0] == 'C' ? cfb : bfb) + c.offset;
    for (int i = 0; i < c.width; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<YUInt8>(c.value >> (8 * i));
    if (c.value == 0x7FFFFFFF) {
      // Zero-bit frames: the words cost nothing in the block.
      bytes[bfb + 24] = bytes[bfb + 25] = bytes[bfb + 26] = bytes[bfb + 27] = 0;
    }
    EXPECT_EQ(Y_E_FILE_FORMAT, YSRecordCheck(bytes.data(), bytes.size())) << c.what;
    EXPECT_EQ("YSRecord is invalid", TakeLastMessage()) << c.what;
  }
}

// The writer puts the BFB block last, so a block of no frame or of a few
// short ones ends the record: every such record the writer writes loads,
// saves to the same bytes and loads again, behind a CFB block or alone.
TEST(SRecordTest, ShortBfbBlocksAtTheEndRoundTrip) {
  struct Case {
    const char* what;
    YInt32 bitsPerValue;
    std::vector<std::vector<YUInt64>> frames;
    YInt32 valuesPerFrame;
  };
  const Case cases[] = {
      {"no frame", 24, {}, 3},
      {"one frame of no bit", 0, {{0}}, 0},
      {"one frame of one byte", 1, {{0x3}}, 0},
      {"one frame of five bytes", 20, {{0xFFFFFull << 20}}, 0},
      {"two frames of one byte", 2, {{0x4}, {0xF}}, 0},
      {"one frame of six bytes", 24, {{0xFFFFFFull << 24 | 0x123456}}, 0},
  };
  for (const Case& c : cases) {
    for (YInt32 dimension : {0, 3}) {
      SCOPED_TRACE(testing::Message() << c.what << (dimension != 0 ? ", after a CFB block" : ", alone"));
      VoiceLayout layout;
      layout.dimension = dimension;
      layout.bitsPerValue = c.bitsPerValue;
      layout.frames = c.frames;
      layout.valuesPerFrame = c.valuesPerFrame;
      std::vector<YUInt8> stored = VoiceBytes(layout);
      Ref record;
      YSizeType size = 0;
      Y_ASSERT_OK(YSRecordCreateFromMemory(stored.data(), stored.size(), 0, &size, record.out())) << TakeLastMessage();
      EXPECT_EQ(stored.size(), size);
      std::vector<YUInt8> saved = Save(record, 0);
      EXPECT_EQ(stored, saved);
      Ref reloaded;
      Y_ASSERT_OK(YSRecordCreate(YMR_REUSABLE, reloaded.out()));
      Y_ASSERT_OK(YSRecordLoadFromMemory(reloaded, saved.data(), saved.size(), 0, &size)) << TakeLastMessage();
      EXPECT_EQ(saved.size(), size);
      const YSRecord_* p = YSRecordOfUnchecked(reloaded);
      YInt32 words = c.valuesPerFrame != 0 ? c.valuesPerFrame : static_cast<YInt32>(c.frames[0].size());
      EXPECT_EQ(words, p->valuesPerFrame);
      ASSERT_EQ(static_cast<YInt32>(c.frames.size()), p->frameCount);
      for (size_t f = 0; f < c.frames.size(); ++f) {
        for (size_t w = 0; w < c.frames[f].size(); ++w) EXPECT_EQ(c.frames[f][w], p->features[f * words + w]) << f;
      }
      EXPECT_EQ(dimension * (dimension + 1) / 2, p->triangleSize);
      EXPECT_EQ(saved, Save(reloaded, 0));
    }
  }
}

// The BFB subheader's own bounds: its 24 bytes, then the subheader size it
// gives, must lie in the buffer.
TEST(SRecordTest, BfbSubheaderBounds) {
  struct Case {
    const char* what;
    YUInt32 blockSize;
    YUInt32 subheaderSize;
    YResult result;
  };
  const Case cases[] = {
      {"the buffer ends inside the 24 bytes", 23, 24, Y_E_END_OF_STREAM},
      {"the subheader runs past the buffer", 24, 25, Y_E_END_OF_STREAM},
      {"a subheader of 23 bytes", 24, 23, Y_E_FILE_FORMAT},
      {"a longer subheader, no frame", 30, 30, Y_OK},
  };
  for (const Case& c : cases) {
    Bytes b;
    b.Text("YSR").U8(0x21).U32(24 + c.blockSize).U8(24).U32(5).U16(1).U32(1).U8(1).U8(2).U8(0).U8(0).U8(0);
    b.Text("BFB").U8(0x10).U32(c.blockSize).U16(c.subheaderSize).U32(21).U32(22).U8(8).U32(4).U8(0);
    b.v.resize(24 + c.blockSize);
    Ref record;
    EXPECT_EQ(c.result, YSRecordCreateFromMemory(b.v.data(), b.v.size(), 0, nullptr, record.out())) << c.what;
    if (c.result == Y_E_FILE_FORMAT) {
      EXPECT_EQ("YSRecord stored subheader size is less than minimal possible value", TakeLastMessage());
    }
  }
}

// Frames of no bits store no words: a block of such frames holds any word
// count, loads, saves without the slack it may have had, and that loads back
// to the same record; the words are zero, and none are allocated for them
// when the block's bits could not hold one a word (words: whether the first
// load keeps an array).  The first frame that
// carries bits must lie within what its words need before the words grow.
TEST(SRecordTest, ZeroBitFramesOfAnyWordCountRoundTrip) {
  struct Case {
    const char* what;
    YInt32 valuesPerFrame;
    std::vector<YUInt32> bits;  // per frame; a frame of bits carries 0xFF bytes
    size_t slack;               // bytes after the frames, inside the block
    YResult result;
    bool words;  // the loaded record keeps a words array
  };
  const Case cases[] = {
      {"33 words, one frame of no bit and a slack byte", 33, {0}, 1, Y_OK, true},
      {"33 words, one frame of no bit", 33, {0}, 0, Y_OK, false},
      {"255 frames of no bit, 500,000 words each", 500000, std::vector<YUInt32>(255, 0), 0, Y_OK, false},
      {"a frame of no bit, then 40 words of 2 bits present", 40, {0, 160}, 0, Y_OK, true},
      {"nine frames of no bit, then 400 words of 2 bits present", 400, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1600}, 0, Y_OK,
       true},
      {"nine frames of no bit, then too few bits for 400 words", 400, {0, 0, 0, 0, 0, 0, 0, 0, 0, 72}, 0,
       Y_E_FILE_FORMAT, false},
      {"4 words in a long block", 4, {0, 0}, 0, Y_OK, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes block;
    for (YUInt32 bits : c.bits) {
      block.U32(bits);
      for (YUInt32 i = 0; i < (bits + 7) / 8; ++i) block.U8(0xFF);
    }
    block.v.resize(block.v.size() + c.slack);
    YUInt32 blockSize = static_cast<YUInt32>(24 + block.v.size());
    Bytes b;
    b.Text("YSR").U8(0x21).U32(24 + blockSize).U8(24).U32(5).U16(1).U32(1).U8(1).U8(2).U8(0).U8(0).U8(0);
    b.Text("BFB").U8(0x10).U32(blockSize).U16(24).U32(21).U32(22).U8(2).U32(static_cast<YUInt32>(c.valuesPerFrame));
    b.U8(static_cast<YUInt8>(c.bits.size()));
    b.v.insert(b.v.end(), block.v.begin(), block.v.end());
    Ref record;
    YSizeType size = 0;
    ASSERT_EQ(c.result, YSRecordCreateFromMemory(b.v.data(), b.v.size(), 0, &size, record.out()));
    if (c.result != Y_OK) {
      EXPECT_EQ("Inconsistent YSRecord", TakeLastMessage());
      continue;
    }
    EXPECT_EQ(b.v.size(), size);
    const YSRecord_* p = YSRecordOfUnchecked(record);
    EXPECT_EQ(c.words, p->features != nullptr);
    for (YInt32 i = 0; i < p->featuresCapacity && i < c.valuesPerFrame; ++i) EXPECT_EQ(0u, p->features[i]);
    std::vector<YUInt8> saved = Save(record, 0);
    EXPECT_EQ(b.v.size() - c.slack, saved.size());
    Ref reloaded;
    Y_ASSERT_OK(YSRecordCreateFromMemory(saved.data(), saved.size(), 0, &size, reloaded.out())) << TakeLastMessage();
    EXPECT_EQ(saved.size(), size);
    const YSRecord_* q = YSRecordOfUnchecked(reloaded);
    EXPECT_EQ(p->valuesPerFrame, q->valuesPerFrame);
    ASSERT_EQ(p->frameCount, q->frameCount);
    for (YInt32 f = 0; f < p->frameCount; ++f) EXPECT_EQ(p->frameBitCounts[f], q->frameBitCounts[f]);
    // Words a record keeps no array for are zero.
    auto word = [](const YSRecord_* r, YInt64 i) { return i < r->featuresCapacity ? r->features[i] : 0u; };
    const YInt64 words = static_cast<YInt64>(p->frameCount) * p->valuesPerFrame;
    for (YInt64 i = 0; i < words && i < 100000; ++i) EXPECT_EQ(word(p, i), word(q, i)) << i;
    EXPECT_EQ(saved, Save(reloaded, 0));
  }
}

// A BFB block made of per-frame bit counts, each frame's bits 0xFF bytes.
std::vector<YUInt8> BfbRecord(YUInt8 bitsPerValue, YUInt32 valuesPerFrame, const std::vector<YUInt32>& bits) {
  Bytes frames;
  for (YUInt32 count : bits) {
    frames.U32(count);
    frames.v.resize(frames.v.size() + (count + 7) / 8, 0xFF);
  }
  YUInt32 blockSize = static_cast<YUInt32>(24 + frames.v.size());
  Bytes b;
  b.Text("YSR").U8(0x21).U32(24 + blockSize).U8(24).U32(5).U16(1).U32(1).U8(1).U8(2).U8(0).U8(0).U8(0);
  b.Text("BFB").U8(0x10).U32(blockSize).U16(24).U32(21).U32(22).U8(bitsPerValue).U32(valuesPerFrame);
  b.U8(static_cast<YUInt8>(bits.size()));
  b.v.insert(b.v.end(), frames.v.begin(), frames.v.end());
  return b.v;
}

// Frames of no bits keep their words without storing them, so the bytes of
// a record cannot bound FrameCount x ValuesPerFrame: the words' memory is
// bounded by the decoding limit (1 GiB, 2^27 words) before anything is
// allocated, whether or not a frame carries bits.
TEST(SRecordTest, WordsBeyondTheDecodingLimitAreRefused) {
  struct Case {
    const char* what;
    YUInt32 valuesPerFrame;
    std::vector<YUInt32> bits;
    YResult result;
  };
  const Case cases[] = {
      {"128 frames of no bit, 2^20 words each: the limit", 1u << 20, std::vector<YUInt32>(128, 0), Y_OK},
      {"128 frames of no bit, 2^20 + 1 words each", (1u << 20) + 1, std::vector<YUInt32>(128, 0), Y_E_FILE_FORMAT},
      {"255 frames of no bit, 8 M words each", 8000000, std::vector<YUInt32>(255, 0), Y_E_FILE_FORMAT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<YUInt8> stored = BfbRecord(2, c.valuesPerFrame, c.bits);
    Ref record;
    ASSERT_EQ(c.result, YSRecordCreateFromMemory(stored.data(), stored.size(), 0, nullptr, record.out()));
    if (c.result != Y_OK) {
      EXPECT_EQ("YSRecord is invalid", TakeLastMessage());
    }
  }
}

// 255 frames of 1,000,000 values at 1 bit, frame 0 carrying its 1,000,000
// bits and the others none: 126,068 bytes that would ask for 2,040,000,000
// bytes of words.
TEST(SRecordTest, OneBitCarryingFrameCannotAskForGigabytes) {
  std::vector<YUInt32> bits(255, 0);
  bits[0] = 1000000;
  std::vector<YUInt8> stored = BfbRecord(1, 1000000, bits);
  ASSERT_EQ(126068u, stored.size());
  Ref record;
  EXPECT_EQ(Y_E_FILE_FORMAT, YSRecordCreateFromMemory(stored.data(), stored.size(), 0, nullptr, record.out()));
  EXPECT_EQ("YSRecord is invalid", TakeLastMessage());
  EXPECT_EQ(Y_E_FILE_FORMAT, YSRecordCheck(stored.data(), stored.size()));
}

TEST(SRecordTest, QualitySettersTakeQualities) {
  Ref record;
  Y_ASSERT_OK(YSRecordCreate(0, record.out()));
  Y_EXPECT_OK(YSRecordSetQuality1(record, 254));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YSRecordSetQuality2(record, 101));
  EXPECT_EQ("value is out of range", TakeLastMessage());
  YUInt8 quality = 1;
  Y_ASSERT_OK(YSRecordGetQuality2(record, &quality));
  EXPECT_EQ(0, quality);
}

}  // namespace
