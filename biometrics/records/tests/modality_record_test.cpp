// Tests of the shape the voice, iris and face records share: the header
// check of the getters, the argument orders that differ per record, reload
// and write rules, the writer against the size and save slots, ownership of
// clones of no-copy records, and fuzzing of the three readers with truncated
// and mutated writer output.
#include "biometrics/records/records_internal.h"
#include "biometrics/records/tests/modality_builders.h"
#include "biometrics/records/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using ytest::TakeLastMessage;
using ybiotest::Ref;

// One record type through its public functions.
struct Kind {
  const char* name;
  // The flags are creation marks such as YMR_REUSABLE and YMR_NO_COPY.
  YResult (*create)(YUInt32 flags, HYObject* phRecord);
  // Arguments are the buffer, its size, the flags, the number of bytes consumed (may be NULL) and
  // the new record.
  YResult (*createFromMemory)(const void*, YSizeType, YUInt32, YSizeType*, HYObject*);
  // Loads into an existing record. A second load succeeds only if the record was created with
  // YMR_REUSABLE.
  YResult (*load)(HYObject, const void*, YSizeType, YUInt32, YSizeType*);
  YResult (*check)(const void*, YSizeType);
  YResult (*clone)(HYObject, HYObject*);
  // The flags here are write options such as YSR_SKIP_BFB, and must match those given to save for
  // the size to fit.
  YResult (*getSize)(HYObject, YUInt32, YSizeType*);
  YResult (*save)(HYObject, void*, YSizeType, YUInt32, YSizeType*);
  YResult (*storedVersion)(const void*, YSizeType, YUInt8*, YUInt8*);
  YResult (*sizeFromMemory)(const void*, YSizeType, YSizeType*);
  YResult (*checkBuffer)(HYObject);
  YResult (*sizeFromBuffer)(HYObject, YSizeType*);
  YResult (*createFromBuffer)(HYObject, YUInt32, YSizeType*, HYObject*);
  // Must return the same bytes on each call, because tests build the seed twice and compare a
  // saved copy with the first.
  std::vector<YUInt8> (*seed)();
  // The second byte of the stored record. RunMutant also uses it to choose the getters that fit
  // the record.
  YUInt8 magic1;
  // The shortest input the header getters accept; one byte less gives Y_E_END_OF_STREAM. For voice
  // this is 19, less than the 24-byte header that VoiceBytes writes; for face it is the 15 bytes
  // of the minor version 0 header.
  YSizeType minimalLength;
  // Stored in the high four bits of byte 3, with the minor version in the low four.
  YUInt8 major;
  // The YBoolean selects size-only mode, where the size is reported and nothing is written.
  YResult (*write)(HYObject, void*, YSizeType, YUInt32, YBoolean, YSizeType*);
};

// These wrappers give the three creators one signature for the table. The iris creator takes two
// more leading arguments, fixed here at 1.
YResult CreateVoice(YUInt32 flags, HYObject* ph) { return YSRecordCreate(flags, ph); }
YResult CreateIris(YUInt32 flags, HYObject* ph) { return YERecordCreate(1, 1, flags, ph); }
YResult CreateFace(YUInt32 flags, HYObject* ph) { return YLRecordCreate(flags, ph); }

// The generator has a fixed seed, so each call gives identical bytes. The layout's defaults add a
// CFB block, so the record holds both kinds of block.
std::vector<YUInt8> VoiceSeed() {
  std::mt19937 random(3);
  ybiotest::VoiceLayout layout;
  layout.frames = {ybiotest::RandomFrame(random, 24, 6), ybiotest::RandomFrame(random, 24, 6)};
  return ybiotest::VoiceBytes(layout);
}
// Minor version 3 with three subrecords of 24 bytes: 20 + 3 * 24 = 92 bytes.
std::vector<YUInt8> FaceSeed() { return ybiotest::FaceBytes(3, 3, 24); }

// The order matters: the write test and Seeds pick entries by index, 0 for voice, 1 for iris and 2
// for face.
const Kind kKinds[] = {
    {"voice", CreateVoice, YSRecordCreateFromMemory, YSRecordLoadFromMemory, YSRecordCheck, YSRecordClone,
     YSRecordGetSize, YSRecordSaveToMemory, YSRecordGetStoredVersion, YSRecordGetSizeFromMemory, YSRecordCheckBuffer,
     YSRecordGetSizeFromBuffer, YSRecordCreateFromBuffer, VoiceSeed, 'S', 19, 2, YSRecordWrite},
    {"iris", CreateIris, YERecordCreateFromMemory, YERecordLoadFromMemory, YERecordCheck, YERecordClone,
     YERecordGetSize, YERecordSaveToMemory, YERecordGetStoredVersion, YERecordGetSizeFromMemory, YERecordCheckBuffer,
     YERecordGetSizeFromBuffer, YERecordCreateFromBuffer, ybiotest::IrisFullAndSmall, 'E', 16, 1, YERecordWrite},
    {"face", CreateFace, YLRecordCreateFromMemory, YLRecordLoadFromMemory, YLRecordCheck, YLRecordClone,
     YLRecordGetSize, YLRecordSaveToMemory, YLRecordGetStoredVersion, YLRecordGetSizeFromMemory, YLRecordCheckBuffer,
     YLRecordGetSizeFromBuffer, YLRecordCreateFromBuffer, FaceSeed, 'L', 15, 3, YLRecordWrite},
};

TEST(ModalityRecordTest, HeaderCheckOfTheGetters) {
  for (const Kind& kind : kKinds) {
    std::vector<YUInt8> stored = kind.seed();
    YSizeType size = 0;
    // Two bytes cannot hold the three-letter mark, so the length is reported before the contents
    // are judged. With three bytes, as below, a wrong letter is a format error.
    EXPECT_EQ(Y_E_END_OF_STREAM, kind.check(stored.data(), 2)) << kind.name;
    std::vector<YUInt8> wrong = stored;
    wrong[1] = 'Q';
    EXPECT_EQ(Y_E_FILE_FORMAT, kind.check(wrong.data(), 3)) << kind.name;
    EXPECT_EQ(Y_E_FILE_FORMAT, kind.sizeFromMemory(wrong.data(), wrong.size(), &size)) << kind.name;
    EXPECT_EQ(Y_E_END_OF_STREAM, kind.sizeFromMemory(stored.data(), kind.minimalLength - 1, &size)) << kind.name;
    std::vector<YUInt8> other = stored;
    // Raises only the major version and keeps the minor one: the voice byte 0x21 becomes 0x31.
    other[3] = static_cast<YUInt8>(((kind.major + 1) << 4) | (other[3] & 0xF));
    EXPECT_EQ(Y_E_FILE_FORMAT, kind.sizeFromMemory(other.data(), other.size(), &size)) << kind.name;
    Y_ASSERT_OK(kind.sizeFromMemory(stored.data(), stored.size(), &size)) << kind.name;
    EXPECT_EQ(stored.size(), size);
    YUInt8 major = 0, minor = 0;
    Y_ASSERT_OK(kind.storedVersion(stored.data(), stored.size(), &major, &minor));
    EXPECT_EQ(kind.major, major);
    EXPECT_EQ(stored[3] & 0xF, minor);
    // The getters' buffer forms.
    HYObject hBuffer = nullptr;
    Y_ASSERT_OK(YBufferCreate(stored.size(), &hBuffer));
    // The Ref takes over the reference, so a failed assertion further down does not leak the
    // buffer.
    Ref buffer(hBuffer);
    void* p = nullptr;
    Y_ASSERT_OK(YBufferGetPtr(hBuffer, &p));
    std::memcpy(p, stored.data(), stored.size());
    Y_EXPECT_OK(kind.checkBuffer(hBuffer)) << kind.name;
    YSizeType fromBuffer = 0;
    Y_ASSERT_OK(kind.sizeFromBuffer(hBuffer, &fromBuffer));
    EXPECT_EQ(stored.size(), fromBuffer);
    Ref record;
    Y_ASSERT_OK(kind.createFromBuffer(hBuffer, 0, &fromBuffer, record.out())) << kind.name;
    EXPECT_EQ(stored.size(), fromBuffer);
  }
}

// Most calls pass several bad arguments at once, so the message tells which parameter the function
// checks first. The order differs between records and between functions of one record.
TEST(ModalityRecordTest, ArgumentOrdersOfEachRecord) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing.
    YResult (*call)();
    YResult code;
    const char* message;
  };
  const Case cases[] = {
      {"voice create: pBuffer first",
       [] { return YSRecordCreateFromMemory(nullptr, 0, 0, nullptr, nullptr); }, Y_E_ARGUMENT_NULL, "pBuffer is NULL"},
      {"iris create: phRecord first",
       [] { return YERecordCreateFromMemory(nullptr, 0, 0, nullptr, nullptr); }, Y_E_ARGUMENT_NULL, "phRecord is NULL"},
      {"face create: pBuffer first",
       [] { return YLRecordCreateFromMemory(nullptr, 0, 0, nullptr, nullptr); }, Y_E_ARGUMENT_NULL, "pBuffer is NULL"},
      {"voice size: pValue first", [] { return YSRecordGetSizeFromMemory(nullptr, 0, nullptr); }, Y_E_ARGUMENT_NULL,
       "pValue is NULL"},
      {"voice phrase: pBuffer first", [] { return YSRecordGetPhraseIdFromMemory(nullptr, 0, nullptr); },
       Y_E_ARGUMENT_NULL, "pBuffer is NULL"},
      {"iris width: pValue first", [] { return YERecordGetWidthFromMemory(nullptr, 0, nullptr); }, Y_E_ARGUMENT_NULL,
       "pValue is NULL"},
      {"face size: pValue first", [] { return YLRecordGetSizeFromMemory(nullptr, 0, nullptr); }, Y_E_ARGUMENT_NULL,
       "pValue is NULL"},
      {"face attribute 1: pBuffer first", [] { return YLRecordGetAttribute1FromMemory(nullptr, 0, nullptr); },
       Y_E_ARGUMENT_NULL, "pBuffer is NULL"},
      {"write: pBuffer without room", [] {
         HYObject h = nullptr;
         YSRecordCreate(0, &h);
         YSizeType size = 0;
         // A NULL buffer with a nonzero size is a NULL argument error; with size 0, as in
         // ReloadAndWriteRules, it counts as too little room instead.
         YResult r = YSRecordSaveToMemory(h, nullptr, 4, 0, &size);
         // The record is released before the result is judged, so the message has to outlast it.
         YObjectUnref(h);
         return r;
       }, Y_E_ARGUMENT_NULL, "pBuffer is NULL"},
      {"clone: phClonedObject", [] {
         HYObject h = nullptr;
         YERecordCreate(1, 1, 0, &h);
         YResult r = YERecordClone(h, nullptr);
         YObjectUnref(h);
         return r;
       }, Y_E_ARGUMENT_NULL, "phClonedObject is NULL"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.code, c.call()) << c.what;
    // The message is taken after each call, so that one case cannot be judged by the text of
    // another.
    EXPECT_EQ(c.message, TakeLastMessage()) << c.what;
  }
  // The iris getters report a NULL buffer with the code's own text.
  YUInt8 value = 0;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YERecordGetAttributeFromMemory(nullptr, 0, &value));
  EXPECT_NE("pBuffer is NULL", TakeLastMessage());
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YERecordGetStoredVersion(nullptr, 0, nullptr, nullptr));
  EXPECT_NE("pBuffer is NULL", TakeLastMessage());
}

TEST(ModalityRecordTest, ReloadAndWriteRules) {
  for (const Kind& kind : kKinds) {
    std::vector<YUInt8> stored = kind.seed();
    Ref record;
    Y_ASSERT_OK(kind.createFromMemory(stored.data(), stored.size(), 0, nullptr, record.out())) << kind.name;
    // The record was created with flags 0, without YMR_REUSABLE, so loading into it again is
    // refused.
    EXPECT_EQ(Y_E_INVALID_OPERATION, kind.load(record, stored.data(), stored.size(), 0, nullptr)) << kind.name;
    YSizeType size = 0;
    Y_ASSERT_OK(kind.getSize(record, 0, &size));
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, kind.save(record, nullptr, 0, 0, &size)) << kind.name;
    std::vector<YUInt8> out(size, 0xAB);
    YSizeType written = 0;
    // One byte too few must be noticed before anything is written; the fill of 0xAB shows that no
    // part of the record got out.
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, kind.save(record, out.data(), size - 1, 0, &written)) << kind.name;
    EXPECT_EQ("bufferSize is insufficient", TakeLastMessage());
    EXPECT_EQ(std::vector<YUInt8>(size, 0xAB), out) << kind.name;
    Y_ASSERT_OK(kind.save(record, out.data(), size, 0, &written));
    // Loading and saving without options gives back the seed byte for byte.
    EXPECT_EQ(stored, out) << kind.name;
    // The creation marks are kept, nothing else.
    Y_ASSERT_OK(kind.create(0xFFFFFFFFu, record.out()));
    // Of the 32 bits passed in, only bits 26 and 27 remain.
    EXPECT_EQ(0xC000000u, record.get()->flags) << kind.name;
  }
}

// Write is the size query and the save in one: in size-only mode it gives
// what GetSize gives and touches no buffer, otherwise it writes the bytes
// SaveToMemory writes, which read back as a record of that size and write
// again to the same bytes, under every option the record honours.
TEST(ModalityRecordTest, WriteMeasuresAndWritesWhatTheSlotsDo) {
  struct Case {
    // Index into kKinds.
    size_t kind;
    YUInt32 flags;
    const char* what;
  };
  const Case cases[] = {
      {0, 0, "voice"},
      {0, YSR_SKIP_BFB, "voice without BFB"},
      {0, YSR_SKIP_CFB, "voice without CFB"},
      {0, YSR_SKIP_BFB | YSR_SKIP_CFB, "voice without blocks"},
      {1, 0, "iris"},
      {1, 0xFFFF0000u, "iris, which honours no option"},
      {2, 0, "face"},
      {2, YLR_FIRST_SUBRECORD_ONLY, "face, first subrecord only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Kind& kind = kKinds[c.kind];
    std::vector<YUInt8> stored = kind.seed();
    Ref record;
    Y_ASSERT_OK(kind.createFromMemory(stored.data(), stored.size(), 0, nullptr, record.out()));
    YSizeType size = 0, slot = 0, object = 0;
    Y_ASSERT_OK(kind.write(record, nullptr, 0, c.flags, Y_TRUE, &size));
    Y_ASSERT_OK(kind.getSize(record, c.flags, &slot));
    // The generic object call must reach the same size code as the record's own function.
    Y_ASSERT_OK(YObjectGetSize(record, c.flags, &object));
    EXPECT_EQ(slot, size);
    EXPECT_EQ(slot, object);
    // Options may leave parts out, so only a write without them can be compared with the seed.
    if (c.flags == 0) {
      EXPECT_EQ(stored.size(), size);
    }
    // Size-only mode neither needs room nor writes.
    YUInt8 one = 0xAB;
    YSizeType measured = 0;
    Y_ASSERT_OK(kind.write(record, &one, 1, c.flags, Y_TRUE, &measured));
    EXPECT_EQ(size, measured);
    EXPECT_EQ(0xAB, one);
    // Four bytes more than needed: the writer is told of the larger room and must still stop at
    // size, which the untouched 0xAB tail proves.
    std::vector<YUInt8> out(size + 4, 0xAB);
    YSizeType written = 0;
    // The failing write comes first, while the whole buffer still holds the fill, so any early
    // output would show.
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, kind.write(record, out.data(), size - 1, c.flags, Y_FALSE, &written));
    EXPECT_EQ("bufferSize is insufficient", TakeLastMessage());
    EXPECT_EQ(std::vector<YUInt8>(size + 4, 0xAB), out);
    Y_ASSERT_OK(kind.write(record, out.data(), out.size(), c.flags, Y_FALSE, &written));
    EXPECT_EQ(size, written);
    EXPECT_EQ(std::vector<YUInt8>(4, 0xAB), std::vector<YUInt8>(out.begin() + static_cast<std::ptrdiff_t>(size), out.end()));
    // Drops the tail so that the buffer holds exactly the record for the comparisons and the
    // reload below.
    out.resize(size);
    std::vector<YUInt8> saved(size);
    Y_ASSERT_OK(kind.save(record, saved.data(), saved.size(), c.flags, &written));
    EXPECT_EQ(saved, out);
    if (c.flags == 0) {
      EXPECT_EQ(stored, out);
    }
    // The header names the size written, and the bytes read back as such.
    YSizeType headerSize = 0;
    Y_ASSERT_OK(kind.sizeFromMemory(out.data(), out.size(), &headerSize));
    EXPECT_EQ(size, headerSize);
    Ref again;
    YSizeType consumed = 0;
    Y_ASSERT_OK(kind.createFromMemory(out.data(), out.size(), 0, &consumed, again.out()));
    EXPECT_EQ(size, consumed);
    std::vector<YUInt8> rewritten(size);
    // Options are 0 this time: what they left out is already missing from the reloaded record, so
    // a plain write must give the same bytes.
    Y_ASSERT_OK(kind.write(again, rewritten.data(), rewritten.size(), 0, Y_FALSE, &written));
    EXPECT_EQ(out, rewritten);
    if (c.kind == 0) {
      YBoolean hasBfb = Y_TRUE, hasCfb = Y_TRUE;
      Y_ASSERT_OK(YSRecordHasBfb(again, &hasBfb));
      Y_ASSERT_OK(YSRecordHasCfb(again, &hasCfb));
      // A block is present after the reload exactly when its skip option was not given.
      EXPECT_EQ((c.flags & YSR_SKIP_BFB) == 0, hasBfb != Y_FALSE);
      EXPECT_EQ((c.flags & YSR_SKIP_CFB) == 0, hasCfb != Y_FALSE);
    }
    if (c.kind == 2) {
      YInt32 count = YLRecordSubrecordCount(YLRecordOfUnchecked(again));
      // FaceSeed holds three subrecords, and the option keeps one.
      EXPECT_EQ(c.flags == 0 ? 3 : 1, count);
    }
  }
  // The checks, in parameter order.
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    std::vector<YUInt8> stored = kind.seed();
    Ref record;
    Y_ASSERT_OK(kind.createFromMemory(stored.data(), stored.size(), 0, nullptr, record.out()));
    YSizeType size = 0;
    YUInt8 byte = 0;
    // Each call leaves a later argument bad as well, or only the last one, so the message proves
    // the order: record, buffer, size pointer, then room.
    EXPECT_EQ(Y_E_ARGUMENT_NULL, kind.write(nullptr, nullptr, 4, 0, Y_FALSE, nullptr));
    EXPECT_EQ("hRecord is NULL", TakeLastMessage());
    // Size-only mode does not lift the pointer checks: a NULL buffer with a nonzero size is still
    // an error.
    EXPECT_EQ(Y_E_ARGUMENT_NULL, kind.write(record, nullptr, 4, 0, Y_TRUE, nullptr));
    EXPECT_EQ("pBuffer is NULL", TakeLastMessage());
    EXPECT_EQ(Y_E_ARGUMENT_NULL, kind.write(record, &byte, 1, 0, Y_TRUE, nullptr));
    EXPECT_EQ("pSize is NULL", TakeLastMessage());
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, kind.write(record, nullptr, 0, 0, Y_FALSE, &size));
    EXPECT_EQ("bufferSize is insufficient", TakeLastMessage());
  }
  // A face record without subrecords but with a subrecord size cannot write
  // its first subrecord: both modes fail alike.
  std::vector<YUInt8> empty = ybiotest::FaceBytes(3, 0, 100);
  Ref face;
  Y_ASSERT_OK(YLRecordCreateFromMemory(empty.data(), empty.size(), 0, nullptr, face.out()));
  // The 200 bytes exceed the 20-byte header plus one subrecord of 100, so the failure cannot come
  // from lack of room.
  std::vector<YUInt8> out(200);
  YSizeType size = 0;
  EXPECT_EQ(Y_E_OPERATION_FAILED, YLRecordWrite(face, nullptr, 0, YLR_FIRST_SUBRECORD_ONLY, Y_TRUE, &size));
  EXPECT_EQ(Y_E_OPERATION_FAILED,
            YLRecordWrite(face, out.data(), out.size(), YLR_FIRST_SUBRECORD_ONLY, Y_FALSE, &size));
}

// A clone of a no-copy record owns its copies; reloading the clone and
// releasing both frees everything (LeakSanitizer watches).
TEST(ModalityRecordTest, ClonesOfNoCopyRecordsOwnTheirCopies) {
  for (const Kind& kind : kKinds) {
    std::vector<YUInt8> stored = kind.seed();
    Ref record, clone;
    // A no-copy record may refer to the caller's bytes, so stored has to outlive it.
    Y_ASSERT_OK(kind.createFromMemory(stored.data(), stored.size(), YMR_REUSABLE | YMR_NO_COPY, nullptr,
                                          record.out()));
    Y_ASSERT_OK(kind.clone(record, clone.out())) << kind.name;
    // The clone inherits both marks, and YMR_REUSABLE is what allows the reload below.
    EXPECT_EQ(record.get()->flags, clone.get()->flags);
    std::vector<YUInt8> again = kind.seed();
    Y_ASSERT_OK(kind.load(clone, again.data(), again.size(), 0, nullptr)) << kind.name;
    YSizeType size = 0;
    Y_ASSERT_OK(kind.getSize(clone, 0, &size));
    std::vector<YUInt8> out(size);
    Y_ASSERT_OK(kind.save(clone, out.data(), size, 0, &size));
    EXPECT_EQ(stored, out);
    // A clone of the clone, before and after a copying record's reload.
    Ref second;
    Y_ASSERT_OK(kind.clone(clone, second.out()));
    // The clone was declared before again and would outlive the bytes it was loaded from if it
    // were not released here. It also goes before second, which must not depend on it.
    clone.reset();
    record.reset();
  }
  // The iris and face clones' data lies outside the source's buffer.
  std::vector<YUInt8> face = FaceSeed();
  Ref record, clone;
  Y_ASSERT_OK(YLRecordCreateFromMemory(face.data(), face.size(), YMR_NO_COPY, nullptr, record.out()));
  Y_ASSERT_OK(YLRecordClone(record, clone.out()));
  const YUInt8* p = static_cast<const YUInt8*>(YLRecordSubrecord(YLRecordOfUnchecked(clone), 0));
  // The pointer must lie outside the range from the first byte of face to its end; inside it, the
  // clone would still share the caller's memory.
  EXPECT_TRUE(p < face.data() || p >= face.data() + face.size());
}

// ---- Fuzzing --------------------------------------------------------------------------------

struct Field {
  // Offset from the start of the stored record. The width is in bytes, and Fuzz writes the value
  // low byte first.
  size_t offset;
  int width;
};

// The size, count and dimension fields of each seed.
std::vector<Field> FieldsOf(const char* name, const std::vector<YUInt8>& seed) {
  std::string kind = name;
  if (kind == "voice" || kind == "voice-n1" || kind == "voice-n32") {
    // Total size, header size and block count. The phrase id and attribute between them, bytes 9
    // to 14, are plain values and left out.
    std::vector<Field> fields = {{4, 4}, {8, 1}, {15, 4}};
    // Blocks start where the header size in byte 8 says, at 24 for the built seeds. Eight bytes
    // must remain so that the block's own size can be read.
    for (size_t p = seed[8]; p + 8 <= seed.size();) {
      // Low byte first. The top byte is widened before its shift, because as an int a value of
      // 0x80 or more would run into the sign bit.
      size_t blockSize = seed[p + 4] | seed[p + 5] << 8 | seed[p + 6] << 16 | static_cast<size_t>(seed[p + 7]) << 24;
      fields.push_back({p + 4, 4});
      fields.push_back({p + 8, 2});
      if (seed[p] == 'C') {
        fields.push_back({p + 20, 1});  // D
        fields.push_back({p + 25, 1});  // M
      } else {
        fields.push_back({p + 18, 1});  // BitsPerValue
        fields.push_back({p + 19, 4});  // ValuesPerFrame
        fields.push_back({p + 23, 1});  // FrameCount
        fields.push_back({p + 24, 4});  // the first frame's bit count
      }
      // A block cannot be smaller than the eight bytes just read, and a size of 0 would keep the
      // loop in place for good.
      if (blockSize < 8) break;
      p += blockSize;
    }
    return fields;
  }
  // Pixels of the first 64 by 32 set run from byte 20 to 20 + 2048 = 2068, where the second set's
  // width and height follow. The compact record is only 20 + 962 = 982 bytes long, so Fuzz skips
  // those last two fields for it.
  if (kind == "iris" || kind == "iris-compact") return {{4, 2}, {6, 1}, {11, 1}, {15, 1}, {16, 2}, {18, 2}, {2068, 2}, {2070, 2}};
  // Minor version 0 stores the subrecord size before the count; the later ones put the count at 10
  // and the size at 12.
  if (kind == "face-0") return {{4, 4}, {8, 1}, {9, 4}, {13, 1}};
  return {{4, 4}, {8, 1}, {10, 1}, {12, 4}};
}

struct Seed {
  const char* name;
  const Kind* kind;
  std::vector<YUInt8> bytes;
};

std::vector<Seed> Seeds() {
  std::vector<Seed> seeds;
  // Value widths at both ends of the range and one between. RandomFrame builds the mask for 32 in
  // a case of its own.
  for (int n : {1, 24, 32}) {
    std::mt19937 random(static_cast<unsigned>(n));
    ybiotest::VoiceLayout layout;
    layout.bitsPerValue = n;
    layout.frames = {ybiotest::RandomFrame(random, n, 5), ybiotest::RandomFrame(random, n, 5)};
    // The names are looked up again in FieldsOf, so the two must agree.
    seeds.push_back({n == 1 ? "voice-n1" : n == 24 ? "voice" : "voice-n32", &kKinds[0], ybiotest::VoiceBytes(layout)});
  }
  seeds.push_back({"iris", &kKinds[1], ybiotest::IrisFullAndSmall()});
  seeds.push_back({"iris-compact", &kKinds[1], ybiotest::IrisCompact()});
  // The four face seeds cover the header sizes 15, 16, 18 and 20.
  seeds.push_back({"face-0", &kKinds[2], ybiotest::FaceBytes(0, 2, 12)});
  seeds.push_back({"face-1", &kKinds[2], ybiotest::FaceBytes(1, 2, 12)});
  seeds.push_back({"face-2", &kKinds[2], ybiotest::FaceBytes(2, 2, 12)});
  seeds.push_back({"face-3", &kKinds[2], ybiotest::FaceBytes(3, 3, 12)});
  return seeds;
}

// The results that damaged input may give. Any other code fails the test, since the callers pass
// valid arguments and only the bytes are wrong.
bool IsClean(YResult result) {
  return result == Y_OK || result == Y_E_END_OF_STREAM || result == Y_E_FILE_FORMAT || result == Y_E_OVERFLOW;
}

// Runs one mutant in an exactly sized heap block: a fresh record, the
// matchers' reusable no-copy reload, a save of what loaded, and the getters.
void RunMutant(const Kind& kind, HYObject hGallery, const std::vector<YUInt8>& mutant,
               std::unique_ptr<YUInt8[]>* pKeep) {
  // The block is exactly as long as the mutant, so a read past its end leaves the allocation and a
  // memory checker can catch it.
  std::unique_ptr<YUInt8[]> block(new YUInt8[mutant.size() == 0 ? 1 : mutant.size()]);
  if (!mutant.empty()) std::memcpy(block.get(), mutant.data(), mutant.size());
  // For an empty mutant the pointer is one past a one-byte block: not NULL, so the argument check
  // lets it through, yet even a single byte read there is out of bounds.
  const YUInt8* p = mutant.empty() ? block.get() + 1 : block.get();
  HYObject hRecord = nullptr;
  YResult result = kind.createFromMemory(p, mutant.size(), 0, nullptr, &hRecord);
  ASSERT_TRUE(IsClean(result)) << kind.name << " " << result;
  // A failed create is expected for many mutants and may leave no record to release.
  if (hRecord != nullptr) YObjectUnref(hRecord);
  // Until this reload the gallery may still refer to the previous mutant's block, which pKeep
  // holds.
  result = kind.load(hGallery, p, mutant.size(), 0, nullptr);
  ASSERT_TRUE(IsClean(result)) << kind.name << " " << result;
  if (result == Y_OK) {
    YSizeType size = 0;
    // Caps the output at 16 MiB, so that a damaged size field that still loads cannot demand a
    // huge allocation. The result of the save is not judged; it runs for its memory accesses.
    if (Y_SUCCEEDED(kind.getSize(hGallery, 0, &size)) && size < (1u << 24)) {
      std::vector<YUInt8> out(size);
      kind.save(hGallery, out.data(), out.size(), 0, &size);
    }
  }
  YSizeType size = 0;
  YUInt8 major = 0, minor = 0, byte = 0;
  YInt16 word = 0;
  YInt32 dword = 0;
  // The getters parse the bytes on their own, so they run even when both loads have refused the
  // mutant.
  ASSERT_TRUE(IsClean(kind.sizeFromMemory(p, mutant.size(), &size)));
  ASSERT_TRUE(IsClean(kind.storedVersion(p, mutant.size(), &major, &minor)));
  if (kind.magic1 == 'S') {
    ASSERT_TRUE(IsClean(YSRecordGetPhraseIdFromMemory(p, mutant.size(), &dword)));
    ASSERT_TRUE(IsClean(YSRecordGetAttributeFromMemory(p, mutant.size(), &word)));
    ASSERT_TRUE(IsClean(YSRecordGetQuality1FromMemory(p, mutant.size(), &byte)));
    ASSERT_TRUE(IsClean(YSRecordGetQuality2FromMemory(p, mutant.size(), &byte)));
  } else if (kind.magic1 == 'E') {
    YEPosition position = 0;
    ASSERT_TRUE(IsClean(YERecordGetPositionFromMemory(p, mutant.size(), &position)));
    ASSERT_TRUE(IsClean(YERecordGetWidthFromMemory(p, mutant.size(), &word)));
    ASSERT_TRUE(IsClean(YERecordGetHeightFromMemory(p, mutant.size(), &word)));
    ASSERT_TRUE(IsClean(YERecordGetAttributeFromMemory(p, mutant.size(), &byte)));
    ASSERT_TRUE(IsClean(YERecordGetGenerationFromMemory(p, mutant.size(), &word)));
  } else {
    ASSERT_TRUE(IsClean(YLRecordGetAttribute1FromMemory(p, mutant.size(), &byte)));
    ASSERT_TRUE(IsClean(YLRecordGetAttribute3FromMemory(p, mutant.size(), &word)));
  }
  // The gallery record may point into this block until its next reload.
  *pKeep = std::move(block);
}

// Each seed goes through three rounds: every truncation, chosen values in its size and count
// fields, and random bit flips. One gallery record is reloaded throughout, so state left by one
// mutant meets the next.
void Fuzz(int flipsPerSeed, unsigned seedValue) {
  // Narrow fields take only the low bytes: 0x100 becomes 0 in a one-byte field, and 0xFFFF becomes
  // 0xFF.
  const YUInt32 kValues[] = {0, 1, 2, 3, 8, 24, 25, 26, 33, 0x7F, 0xFF, 0x100, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF};
  for (const Seed& seed : Seeds()) {
    const Kind& kind = *seed.kind;
    Ref gallery;
    Y_ASSERT_OK(kind.create(YMR_REUSABLE | YMR_NO_COPY, gallery.out()));
    std::unique_ptr<YUInt8[]> keep;
    // The unchanged seed must load; otherwise the mutants would only exercise the first check that
    // fails.
    Y_ASSERT_OK(kind.load(gallery, seed.bytes.data(), seed.bytes.size(), 0, nullptr)) << seed.name;
    // Lengths run from 0 to one less than the full record.
    for (size_t n = 0; n < seed.bytes.size(); ++n) {
      RunMutant(kind, gallery, std::vector<YUInt8>(seed.bytes.begin(), seed.bytes.begin() + static_cast<long>(n)),
                &keep);
      // A fatal assertion leaves only RunMutant, so the loop has to stop by itself.
      if (::testing::Test::HasFatalFailure()) return;
    }
    for (const Field& field : FieldsOf(seed.name, seed.bytes)) {
      if (field.offset + static_cast<size_t>(field.width) > seed.bytes.size()) continue;
      for (YUInt32 value : kValues) {
        std::vector<YUInt8> mutant = seed.bytes;
        for (int i = 0; i < field.width; ++i) mutant[field.offset + static_cast<size_t>(i)] = static_cast<YUInt8>(value >> (8 * i));
        RunMutant(kind, gallery, mutant, &keep);
        if (::testing::Test::HasFatalFailure()) return;
      }
    }
    // A fixed seed repeats the same sequence in each run, so a failing mutant can be reproduced.
    std::mt19937 random(seedValue);
    for (int i = 0; i < flipsPerSeed; ++i) {
      std::vector<YUInt8> mutant = seed.bytes;
      // One to four flips. Two may hit the same bit and cancel out, so a mutant can equal its
      // seed.
      int flips = 1 + static_cast<int>(random() % 4);
      for (int k = 0; k < flips; ++k) mutant[random() % mutant.size()] ^= static_cast<YUInt8>(1u << (random() % 8));
      RunMutant(kind, gallery, mutant, &keep);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// With nine seeds this makes 2,700 flipped mutants, besides the truncations and overwrites.
TEST(ModalityFuzzTest, TruncationsOverwritesAndBitFlips) { Fuzz(300, 1); }

// A separate suite name lets a filter leave out this long run of 180,000 flipped mutants. Its
// generator seed differs from the short run's, so it does not begin with the same ones.
TEST(ModalityFuzzLongTest, ManyBitFlips) { Fuzz(20000, 2); }

}  // namespace
