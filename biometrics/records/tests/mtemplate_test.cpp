// Tests of the multi-modal template: the stored form against headers and
// parts assembled by hand (bare parts and records, versions, header sizes,
// repeated and unknown parts, stored sizes), the size calculation and the
// writer's refusals, the YTemplate object with all five parts (save, load,
// check, clone), its attach and set rules, the reference handed out by the
// add functions, the flags it hands to every part, and truncated and mutated
// templates under the sanitizers.
#include "biometrics/records/records_internal.h"
#include "biometrics/records/tests/modality_builders.h"
#include "biometrics/records/tests/stored_form_support.h"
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
using ybiotest::Minutia;
using ybiotest::FingerRecord;
using ybiotest::PalmRecord;
using ybiotest::Ref;

// ---- Builders ----------------------------------------------------------------------------

std::vector<YUInt8> VoiceRecord(unsigned seed) {
  // The generator is seeded here and nowhere else, so one seed gives the same record on every run,
  // and a failing case can be repeated. Two frames are drawn one after the other from the same
  // generator, so the second differs from the first.
  std::mt19937 random(seed);
  ybiotest::VoiceLayout layout;
  layout.frames = {ybiotest::RandomFrame(random, 24, 6), ybiotest::RandomFrame(random, 24, 6)};
  return ybiotest::VoiceBytes(layout);
}

// Asks for the size first, allocates exactly that much, then saves with the same flags. The two
// calls must agree: different flags could change the size between them. The last check holds the
// size calculation to the number of bytes really written. A failed call marks the test as failed
// but does not stop it, so the returned bytes mean something only when no check failed.
std::vector<YUInt8> SaveObject(HYObject h, YUInt32 flags) {
  YSizeType size = 0;
  Y_EXPECT_OK(YObjectGetSize(h, flags, &size)) << TakeLastMessage();
  std::vector<YUInt8> bytes(size);
  YSizeType written = 0;
  Y_EXPECT_OK(YObjectSaveToMemory(h, bytes.data(), bytes.size(), flags, &written)) << TakeLastMessage();
  EXPECT_EQ(size, written);
  return bytes;
}

// A stored record-list template or multi-modal template assembled by hand:
// magic, version, stored size, header size, count, filler up to the header
// size, the pieces and extra bytes counted by the stored size.
std::vector<YUInt8> Assemble(const char* magic, const std::vector<std::vector<YUInt8>>& pieces, int headerSize = 10,
                             int version = 0x10, int extraSize = 0, int count = -1) {
  // Reads three characters of the magic, so the caller must supply at least three, a zero
  // included. The high half of the version byte is the major number and the low half the minor:
  // 0x1F is read back as 0x010F.
  std::vector<YUInt8> out = {static_cast<YUInt8>(magic[0]), static_cast<YUInt8>(magic[1]),
                             static_cast<YUInt8>(magic[2]), static_cast<YUInt8>(version)};
  // The stored size covers header, pieces and extra bytes, and does not depend on the count
  // argument. A header of 10 with one piece of 12 gives 22, stored as 16 00 00 00 in hex because
  // the low byte goes first.
  size_t total = static_cast<size_t>(headerSize) + static_cast<size_t>(extraSize);
  for (const auto& piece : pieces) total += piece.size();
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<YUInt8>(total >> (8 * i)));
  out.push_back(static_cast<YUInt8>(headerSize));
  // A negative count stands for the true number of pieces. Any other value is written as it is,
  // which lets a test store a count that disagrees with the pieces.
  out.push_back(static_cast<YUInt8>(count < 0 ? static_cast<int>(pieces.size()) : count));
  // Ten bytes are in place by now, so headerSize must be at least 10, or this call would cut the
  // fields just written. With 12 it adds two filler bytes, and a reader that assumed a fixed
  // ten-byte header would take 0xAB for the start of the first piece.
  out.resize(static_cast<size_t>(headerSize), 0xAB);
  for (const auto& piece : pieces) out.insert(out.end(), piece.begin(), piece.end());
  out.insert(out.end(), static_cast<size_t>(extraSize), 0);
  return out;
}

// Wraps parts in a YTemplate header. The defaults give a well-formed template, and each test
// changes just the argument it is about.
std::vector<YUInt8> Multi(const std::vector<std::vector<YUInt8>>& parts, int headerSize = 10, int version = 0x10,
                          int extraSize = 0, int count = -1) {
  // The third magic byte is zero. The temporary string lives until the end of the full expression,
  // so the pointer stays valid for the whole call to Assemble.
  return Assemble(std::string("YT\0", 3).c_str(), parts, headerSize, version, extraSize, count);
}

// The record-list templates of the five parts, each built from stored records.
struct PartBytes {
  // The two records have different format versions, 2 and 3, so a finger template with mixed
  // records runs through each test that uses this part.
  std::vector<YUInt8> fingers = Assemble("YFT", {FingerRecord(5), FingerRecord(7, 0x30000000u)});
  std::vector<YUInt8> faces = Assemble("YLT", {ybiotest::FaceBytes(3, 2, 24), ybiotest::FaceBytes(1, 3, 16)});
  std::vector<YUInt8> irises = Assemble("YET", {ybiotest::IrisFullAndSmall()});
  std::vector<YUInt8> palms = Assemble("YPT", {PalmRecord(6), PalmRecord(4)});
  std::vector<YUInt8> voices = Assemble("YST", {VoiceRecord(3), VoiceRecord(4)});
  // The order here is that of the part indexes and of the parts in a saved template. Tests use the
  // same index for this list and for the reader's outputs, so the order must not change.
  std::vector<std::vector<YUInt8>> All() const { return {fingers, faces, irises, palms, voices}; }
};

// What YTemplateReadParts gives, every output asked for.
struct Parts {
  // The starting values are ones that no good read in these tests returns, so an output the reader
  // forgets to set shows up in a comparison.
  YResult result = Y_OK;
  YUInt16 version = 0xEEEE;
  YUInt32 size = 0xEEEEEEEE;
  YUInt8 headerSize = 0xEE;
  const void* p[kYTemplatePartCount] = {};
  YSizeType n[kYTemplatePartCount] = {};
};

// The pointers in the result point into pBuffer and not to copies, so the buffer must outlive the
// returned Parts.
Parts ReadAll(const void* pBuffer, YSizeType bufferSize) {
  Parts r;
  // Each output starts with a wrong value: a pointer that is not NULL and a size of 77. For an
  // absent part the reader has to write NULL and 0 itself, since leaving the output alone would
  // fail the test.
  for (YInt32 i = 0; i < kYTemplatePartCount; ++i) {
    r.p[i] = &r;  // must be cleared by the reader
    r.n[i] = 77;
  }
  // The pairs run in part index order: fingers, faces, irises, palms, voices. The loops over
  // kYTemplatePartCount depend on this match.
  r.result = YTemplateReadParts(pBuffer, bufferSize, &r.version, &r.size, &r.headerSize, &r.p[0], &r.n[0], &r.p[1],
                                &r.n[1], &r.p[2], &r.n[2], &r.p[3], &r.n[3], &r.p[4], &r.n[4]);
  return r;
}
// The vector must stay alive and keep its size while the result is in use, because the part
// pointers refer to its storage.
Parts ReadAll(const std::vector<YUInt8>& bytes) { return ReadAll(bytes.data(), bytes.size()); }

// ---- Stored form ---------------------------------------------------------------------------

TEST(MTemplateFormatTest, HeaderAloneAndTwoParts) {
  std::vector<YUInt8> header(10);
  YSizeType size = 0;
  // A NULL pointer together with a size of 0 marks a part as absent. With all five absent the
  // writer still produces a valid template, which is the header alone.
  Y_ASSERT_OK(YTemplateWriteParts(nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, header.data(),
                                      header.size(), &size));
  // Magic with its zero third byte, version 1.0, a stored size of 10 with the low byte first, a
  // header size of 10 and a count of 0.
  EXPECT_EQ((std::vector<YUInt8>{'Y', 'T', 0, 0x10, 10, 0, 0, 0, 10, 0}), header);
  Parts r = ReadAll(header);
  Y_ASSERT_OK(r.result);
  // The stored byte 0x10 is split into major 1 and minor 0, which the reader reports as 0x0100.
  EXPECT_EQ(0x0100, r.version);
  EXPECT_EQ(10u, r.size);
  EXPECT_EQ(10, r.headerSize);
  for (YInt32 i = 0; i < kYTemplatePartCount; ++i) {
    EXPECT_EQ(nullptr, r.p[i]);
    EXPECT_EQ(0u, r.n[i]);
  }
  Y_EXPECT_OK(YTemplateCheck(header.data(), header.size()));

  // Fingers and voices: header, fingers, voices, count 2.
  PartBytes parts;
  // Five bytes more than needed, filled with a marker. The writer must accept a larger buffer and
  // report the size of the template, not that of the buffer.
  std::vector<YUInt8> out(10 + parts.fingers.size() + parts.voices.size() + 5, 0xCD);
  Y_ASSERT_OK(YTemplateWriteParts(parts.fingers.data(), parts.fingers.size(), nullptr, 0, nullptr, 0, nullptr, 0,
                                      parts.voices.data(), parts.voices.size(), out.data(), out.size(), &size))
      << TakeLastMessage();
  std::vector<YUInt8> expected = Multi({parts.fingers, parts.voices});
  EXPECT_EQ(expected.size(), size);
  // Compares just the written range. The five spare bytes are left out, since nothing is promised
  // about them here.
  EXPECT_EQ(expected, std::vector<YUInt8>(out.begin(), out.begin() + static_cast<long>(size)));
  r = ReadAll(out);  // trailing bytes past the stored size are not looked at
  Y_ASSERT_OK(r.result) << TakeLastMessage();
  // The first part starts directly behind the header and the next directly behind the first, with
  // no padding. The pointers lie in the caller's buffer, which shows that nothing is copied.
  EXPECT_EQ(out.data() + 10, r.p[kYTemplateFingers]);
  EXPECT_EQ(parts.fingers.size(), r.n[kYTemplateFingers]);
  EXPECT_EQ(out.data() + 10 + parts.fingers.size(), r.p[kYTemplateVoices]);
  EXPECT_EQ(parts.voices.size(), r.n[kYTemplateVoices]);
  EXPECT_EQ(nullptr, r.p[kYTemplateFaces]);
  Y_EXPECT_OK(YTemplateCheck(out.data(), out.size())) << TakeLastMessage();
  YSizeType stored = 0;
  // The size query answers from the header, so here too the five spare bytes do not count.
  Y_EXPECT_OK(YTemplateGetSizeFromMemory(out.data(), out.size(), &stored));
  EXPECT_EQ(expected.size(), stored);
}

// Parts may be stored in any order, because each is recognised by its own magic. The test also
// covers a part of unknown kind, a header longer than ten bytes and a higher minor version.
TEST(MTemplateFormatTest, ReaderAcceptsAnyOrderLongerHeadersAndMinorVersions) {
  PartBytes parts;
  // A bare ten-byte header with a magic that none of the five parts uses. Its own stored size is
  // what lets a reader step over it.
  std::vector<YUInt8> unknown = Assemble("YXT", {});
  // The header is 12 bytes long, two of them filler, and the version is 1.15. The count is 4, so
  // the unknown part is counted like the others.
  std::vector<YUInt8> bytes = Multi({parts.voices, unknown, parts.palms, parts.fingers}, 12, 0x1F);
  Parts r = ReadAll(bytes);
  Y_ASSERT_OK(r.result) << TakeLastMessage();
  EXPECT_EQ(0x010F, r.version);
  EXPECT_EQ(12, r.headerSize);
  EXPECT_EQ(bytes.data() + 12, r.p[kYTemplateVoices]);
  // The palms are found only when the reader moves on by the unknown part's stored size, here ten
  // bytes. A reader that stopped there or ignored its length would miss this offset.
  EXPECT_EQ(bytes.data() + 12 + parts.voices.size() + unknown.size(), r.p[kYTemplatePalms]);
  EXPECT_EQ(parts.fingers.size(), r.n[kYTemplateFingers]);
  Y_EXPECT_OK(YTemplateCheck(bytes.data(), bytes.size())) << TakeLastMessage();
}

// One damaged buffer with the answers expected for it. The full result is shared by the reader,
// the check and the loader, while a header-only read may still succeed on the same bytes.
struct RefusalCase {
  const char* name;
  std::vector<YUInt8> bytes;
  YResult result;
  const char* message;  // nullptr: the code's default message
  YResult headerOnly;   // the same data read with every part output NULL
};

// Sends each damaged buffer through four calls: full read, check, header-only read and creation of
// an object. Damage in the header fails all four. Damage among the parts passes the header-only
// read, because that one does not walk the parts.
TEST(MTemplateFormatTest, ReaderRefusals) {
  PartBytes parts;
  std::vector<YUInt8> good = Multi({parts.fingers, parts.faces});
  // Takes the bytes by value, so the good template stays as it was for the next row. The patch
  // must fit: offset plus patch length may not pass the end of the bytes.
  auto with = [](std::vector<YUInt8> bytes, size_t at, std::vector<YUInt8> patch) {
    std::copy(patch.begin(), patch.end(), bytes.begin() + static_cast<long>(at));
    return bytes;
  };
  // Offsets into the good template: 4 is its stored size, 8 its header size, and 10 + 4 the stored
  // size of its first part. That last patch claims 65535 bytes. A count of 2 with one part leaves
  // no bytes for a second header, while a count of 1 with two parts leaves the second as excess.
  // Nine bytes are one too few for a part header.
  const RefusalCase cases[] = {
      {"two bytes", {'Y', 'T'}, Y_E_END_OF_STREAM, "Unexpected end of stream", Y_E_END_OF_STREAM},
      {"nine bytes", std::vector<YUInt8>(good.begin(), good.begin() + 9), Y_E_END_OF_STREAM, nullptr,
       Y_E_END_OF_STREAM},
      {"bare palm record magic", {'Y', 'P', 'R', 0x30, 0, 0, 0, 0, 0, 0, 0, 0}, Y_E_FILE_FORMAT,
       "Invalid YTemplate format identifier", Y_E_FILE_FORMAT},
      {"not a Y", {'X', 'F', 'T', 0x10, 10, 0, 0, 0, 10, 0}, Y_E_FILE_FORMAT, "Invalid YTemplate format identifier",
       Y_E_FILE_FORMAT},
      {"version 2.1", Multi({parts.fingers}, 10, 0x21), Y_E_FILE_FORMAT, "Invalid YTemplate version",
       Y_E_FILE_FORMAT},
      {"header size 9", with(good, 8, {9}), Y_E_FILE_FORMAT,
       "YTemplate stored header size is less than minimal possible value", Y_E_FILE_FORMAT},
      {"stored size below the header", with(good, 4, {9, 0, 0, 0}), Y_E_FILE_FORMAT,
       "YTemplate stored size is less than expected", Y_E_FILE_FORMAT},
      {"stored size past the buffer", std::vector<YUInt8>(good.begin(), good.end() - 1), Y_E_END_OF_STREAM, nullptr,
       Y_E_END_OF_STREAM},
      {"two finger templates", Multi({parts.fingers, parts.fingers}), Y_E_FILE_FORMAT,
       "More than one finger YFTemplate in a YTemplate", Y_OK},
      {"two face templates", Multi({parts.faces, parts.irises, parts.faces}), Y_E_FILE_FORMAT,
       "More than one YLTemplate in a YTemplate", Y_OK},
      {"two iris templates", Multi({parts.irises, parts.irises}), Y_E_FILE_FORMAT,
       "More than one YETemplate in a YTemplate", Y_OK},
      {"two palm templates", Multi({parts.palms, parts.palms}), Y_E_FILE_FORMAT,
       "More than one palm YFTemplate in a YTemplate", Y_OK},
      {"two voice templates", Multi({parts.voices, parts.voices}), Y_E_FILE_FORMAT,
       "More than one YSTemplate in a YTemplate", Y_OK},
      {"trailing bytes within the stored size", Multi({parts.fingers}, 10, 0x10, 4), Y_E_FILE_FORMAT,
       "YTemplate size is greater than expected", Y_OK},
      {"count above the parts", Multi({parts.fingers}, 10, 0x10, 0, 2), Y_E_FILE_FORMAT,
       "Invalid stored YTemplate size: no space for sub template header", Y_OK},
      {"count below the parts", Multi({parts.fingers, parts.faces}, 10, 0x10, 0, 1), Y_E_FILE_FORMAT,
       "YTemplate size is greater than expected", Y_OK},
      {"part larger than its room", with(good, 10 + 4, {0xFF, 0xFF, 0, 0}), Y_E_FILE_FORMAT,
       "Invalid stored YTemplate size: no space for sub template", Y_OK},
      {"nine bytes left for a part", Multi({std::vector<YUInt8>(9, 'Y')}), Y_E_FILE_FORMAT,
       "Invalid stored YTemplate size: no space for sub template header", Y_OK},
  };
  for (const RefusalCase& c : cases) {
    // The block is exactly as long as the data, so under the sanitizers a read of even one byte
    // past the end is reported. A vector may have spare capacity that would hide it.
    std::unique_ptr<YUInt8[]> block(new YUInt8[c.bytes.size()]);
    std::memcpy(block.get(), c.bytes.data(), c.bytes.size());
    EXPECT_EQ(c.result, ReadAll(block.get(), c.bytes.size()).result) << c.name;
    if (c.message != nullptr) {
      // The message must be taken straight after the read, before the calls below can replace it
      // with their own.
      EXPECT_EQ(c.message, TakeLastMessage()) << c.name;
    }
    EXPECT_EQ(c.result, YTemplateCheck(block.get(), c.bytes.size())) << c.name;
    YUInt32 size = 0;
    // No part output is requested, so only the header is judged. This is what the headerOnly
    // column describes.
    EXPECT_EQ(c.headerOnly, YTemplateReadParts(block.get(), c.bytes.size(), nullptr, &size, nullptr, nullptr, nullptr,
                                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))
        << c.name;
    // The handle starts as a non-null value that is not an object. A failed creation must set it
    // to NULL, or a caller could go on to use or release it.
    HYObject h = reinterpret_cast<HYObject>(&size);
    EXPECT_EQ(c.result, YTemplateCreateFromMemory(block.get(), c.bytes.size(), 0, nullptr, &h)) << c.name;
    EXPECT_EQ(nullptr, h) << c.name;
  }
  // Drops the error left by the last refused call, so that it does not carry over into the next
  // test on this thread.
  ycore::ErrorClearLast();
}

TEST(MTemplateFormatTest, PartsBeforeAFailureKeepTheirOutputs) {
  PartBytes parts;
  // The walk fails at the third part, the second finger template. The two parts before it have
  // already been handed out, and the finger output still points to the first of the pair.
  std::vector<YUInt8> bytes = Multi({parts.faces, parts.fingers, parts.fingers});
  Parts r = ReadAll(bytes);
  EXPECT_EQ(Y_E_FILE_FORMAT, r.result);
  EXPECT_EQ(bytes.data() + 10, r.p[kYTemplateFaces]);
  EXPECT_EQ(bytes.data() + 10 + parts.faces.size(), r.p[kYTemplateFingers]);
  // The reader clears the outputs before it walks: voices were never reached, yet the marker set
  // by ReadAll is gone.
  EXPECT_EQ(nullptr, r.p[kYTemplateVoices]);
  // A header with damaged parts reads with no part outputs: the parts are not walked.
  std::vector<YUInt8> damaged = Multi({std::vector<YUInt8>(12, 0)}, 10, 0x10, 0, 3);
  YUInt16 version = 0;
  // The buffer holds one part of twelve zero bytes and claims three parts, but its header is
  // consistent: 10 + 12 = 22 bytes stored and present. That is enough for a read that asks for the
  // version alone.
  Y_EXPECT_OK(YTemplateReadParts(damaged.data(), damaged.size(), &version, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(0x0100, version);
  YSizeType size = 0;
  // The size query does not walk the parts either, so it returns 22 for the damaged template.
  Y_EXPECT_OK(YTemplateGetSizeFromMemory(damaged.data(), damaged.size(), &size));
  EXPECT_EQ(damaged.size(), size);
  EXPECT_EQ(Y_E_FILE_FORMAT, ReadAll(damaged).result);
  ycore::ErrorClearLast();
}

// One buffer that has no YTemplate header of its own, and the part it must be reported as.
struct BareCase {
  const char* name;
  std::vector<YUInt8> bytes;
  YInt32 part;
  // Zero stands for the whole length of the bytes. The version-3 finger row needs it, since its
  // record is built inside the table and its size has no name there.
  size_t storedSize;  // what the size output receives
};

// A single part or a single record is accepted wherever a template is expected and read as a
// template holding that one part. All the entry points must agree on the part and on the size.
TEST(MTemplateFormatTest, BarePartsAndRecords) {
  PartBytes parts;
  std::vector<YUInt8> finger = FingerRecord(9);
  std::vector<YUInt8> longer = finger;  // the matcher's road: a version-2 record, trailing bytes included
  // Six bytes follow the record. Two different sizes are then expected: the part size covers the
  // whole buffer with those six, and the size output is that of the record alone.
  longer.resize(finger.size() + 6, 0x5A);
  std::vector<YUInt8> palm = PalmRecord(5);
  std::vector<YUInt8> face = ybiotest::FaceBytes(2, 2, 20), iris = ybiotest::IrisCompact(), voice = VoiceRecord(9);
  const BareCase cases[] = {
      {"version-2 finger record", longer, kYTemplateFingers, finger.size()},
      {"version-3 finger record", FingerRecord(4, 0x30000000u), kYTemplateFingers, 0},
      {"palm record", palm, kYTemplatePalms, palm.size()},
      {"face record", face, kYTemplateFaces, face.size()},
      {"iris record", iris, kYTemplateIrises, iris.size()},
      {"voice record", voice, kYTemplateVoices, voice.size()},
      {"finger template", parts.fingers, kYTemplateFingers, parts.fingers.size()},
      {"palm template", parts.palms, kYTemplatePalms, parts.palms.size()},
      {"face template", parts.faces, kYTemplateFaces, parts.faces.size()},
      {"iris template", parts.irises, kYTemplateIrises, parts.irises.size()},
      {"voice template", parts.voices, kYTemplateVoices, parts.voices.size()},
  };
  for (const BareCase& c : cases) {
    Parts r = ReadAll(c.bytes);
    Y_ASSERT_OK(r.result) << c.name << ": " << TakeLastMessage();
    // Exactly one part output may be set, and it covers the buffer from its first byte to its
    // last. The other four must be NULL and 0.
    for (YInt32 i = 0; i < kYTemplatePartCount; ++i) {
      EXPECT_EQ(i == c.part ? c.bytes.data() : nullptr, r.p[i]) << c.name << " " << i;
      EXPECT_EQ(i == c.part ? c.bytes.size() : 0u, r.n[i]) << c.name << " " << i;
    }
    // There is no YTemplate header to take these two values from, so the reader reports 0 for
    // both.
    EXPECT_EQ(0, r.version) << c.name;
    EXPECT_EQ(0, r.headerSize) << c.name;
    EXPECT_EQ(c.storedSize == 0 ? c.bytes.size() : c.storedSize, r.size) << c.name;
    Y_EXPECT_OK(YTemplateCheck(c.bytes.data(), c.bytes.size())) << c.name << ": " << TakeLastMessage();
    // Loaded as a template holding that one part.
    Ref loaded;
    YSizeType size = 0;
    Y_ASSERT_OK(YTemplateCreateFromMemory(c.bytes.data(), c.bytes.size(), 0, &size, loaded.out())) << c.name;
    // The loader must report the same number of used bytes as the reader. For the first row that
    // leaves out the six trailing bytes.
    EXPECT_EQ(r.size, size);
    HYObject hPart = nullptr;
    // The table is in part index order, so c.part selects the matching getter. A raw getter adds
    // no reference, so the handle is not released here.
    YResult (*const getRaw[])(HYObject, HYObject*) = {YTemplateGetFingersRaw, YTemplateGetFacesRaw,
                                                      YTemplateGetIrisesRaw, YTemplateGetPalmsRaw,
                                                      YTemplateGetVoicesRaw};
    Y_ASSERT_OK(getRaw[c.part](loaded, &hPart));
    EXPECT_NE(nullptr, hPart) << c.name;
  }
  // A bare part fails as its own reader says.
  std::vector<YUInt8> shortRecord(finger.begin(), finger.begin() + 8);
  // Eight bytes are enough to recognise a finger record but not to read its header, so the answer
  // is the end of the stream and not an unknown format.
  EXPECT_EQ(Y_E_END_OF_STREAM, ReadAll(shortRecord).result);
  std::vector<YUInt8> badVersion = parts.irises;
  // Byte 3 holds the version, and 0x20 means major version 2. The magic is untouched, so the
  // buffer still counts as an iris template and the iris reader reports the error.
  badVersion[3] = 0x20;
  EXPECT_EQ(Y_E_FILE_FORMAT, ReadAll(badVersion).result);
  EXPECT_EQ("Invalid YETemplate version", TakeLastMessage());
  // Fingers or palms are told by the kind function first.
  badVersion = parts.palms;
  badVersion[3] = 0x20;
  EXPECT_EQ(Y_E_FILE_FORMAT, ReadAll(badVersion).result);
  EXPECT_EQ("Invalid YFTemplate major version", TakeLastMessage());
}

// The same bytes are asked about in three ways: through the record header queries, as a whole
// template and as a record list. The answers of the record queries are the reference, and the
// other two must give the same result, message, size and kind.
TEST(MTemplateFormatTest, BareRecordsAnswerAsTheRecordHeaderQueries) {
  std::vector<YUInt8> v2 = FingerRecord(9), v3 = FingerRecord(4, 0x30000000u), palm = PalmRecord(5);
  // Keeps the first n bytes. n must not be larger than the data.
  auto cut = [](const std::vector<YUInt8>& bytes, size_t n) {
    return std::vector<YUInt8>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
  };
  // Changes just the version byte of a copy. The rest keeps the layout of the old version, so the
  // header checks see a version that does not match the content.
  auto withVersion = [](std::vector<YUInt8> bytes, YUInt8 version) {
    bytes[3] = version;
    return bytes;
  };
  // The table holds no expected results, because the loop takes them from the record queries. The
  // cuts lie at and just below the lengths in the names, such as 18 and 19, since a header check
  // that is off by one differs exactly there.
  const struct {
    const char* name;
    std::vector<YUInt8> bytes;
  } cases[] = {
      {"whole version 2", v2},
      {"whole version 3", v3},
      {"whole palm", palm},
      {"magic only", cut(v2, 3)},
      {"version 2 below 19", cut(v2, 18)},
      {"version 2.0 of 19", cut(withVersion(v2, 0x20), 19)},
      {"version 2.1 below 22", cut(withVersion(v2, 0x21), 21)},
      {"version 2.4 below 24", cut(withVersion(v2, 0x24), 23)},
      {"version 2.4 of 32", cut(withVersion(v2, 0x24), 32)},
      {"version 3 below 32", cut(v3, 31)},
      {"version 3 of 32", cut(v3, 32)},
      {"palm of 32", cut(palm, 32)},
      {"major version 1", withVersion(v2, 0x10)},
      {"major version 4", withVersion(v3, 0x40)},
  };
  for (const auto& c : cases) {
    YSizeType expectedSize = 0;
    YFPosition position = 0;
    YResult expected = YFRecordGetSizeFromMemory(c.bytes.data(), c.bytes.size(), &expectedSize);
    // The message is saved at once, because the calls below overwrite it. An empty string stands
    // for success, so that both outcomes can be compared in one way.
    std::string message = Y_FAILED(expected) ? TakeLastMessage() : std::string();
    // The position is asked for only when the header was readable. Otherwise it stays 0, and the
    // kind worked out from it is not used.
    if (Y_SUCCEEDED(expected)) {
      Y_ASSERT_OK(YFRecordGetPositionFromMemory(c.bytes.data(), c.bytes.size(), &position));
    }
    // Finger and palm are told apart by the position in the record, and this decides in which of
    // the two outputs the record must appear.
    bool isPalm = YFPositionIsPalm(position) != Y_FALSE;
    Parts r = ReadAll(c.bytes);
    EXPECT_EQ(expected, r.result) << c.name;
    EXPECT_EQ(message, Y_FAILED(r.result) ? TakeLastMessage() : std::string()) << c.name;
    if (Y_SUCCEEDED(r.result)) {
      EXPECT_EQ(static_cast<YUInt32>(expectedSize), r.size) << c.name;
      EXPECT_EQ(c.bytes.data(), r.p[isPalm ? kYTemplatePalms : kYTemplateFingers]) << c.name;
    }
    YBoolean palmRead = Y_FALSE;
    YUInt32 size = 0;
    YInt32 count = 0;
    // The function is not told how long these arrays are, so they must hold the largest possible
    // number of records. A record list stores its count in one byte, so that is 255 at most.
    const void* arpRecords[256];
    YSizeType arRecordSizes[256];
    YResult result = YFTemplateReadRecords(c.bytes.data(), c.bytes.size(), &palmRead, nullptr, &size, nullptr, &count,
                                           arpRecords, arRecordSizes);
    EXPECT_EQ(expected, result) << c.name;
    EXPECT_EQ(message, Y_FAILED(result) ? TakeLastMessage() : std::string()) << c.name;
    if (Y_SUCCEEDED(result)) {
      EXPECT_EQ(static_cast<YUInt32>(expectedSize), size) << c.name;
      EXPECT_EQ(isPalm, palmRead != Y_FALSE) << c.name;
      // A bare record counts as a list of one, and its size is that of the whole buffer, as in the
      // template reader.
      EXPECT_EQ(1, count) << c.name;
      EXPECT_EQ(c.bytes.size(), arRecordSizes[0]) << c.name;
    }
  }
}

TEST(MTemplateFormatTest, SizeCalculation) {
  YSizeType size = 0;
  Y_EXPECT_OK(YTemplateCalculateSize(0, 0, 0, 0, 0, &size));
  EXPECT_EQ(10u, size);
  // 10 for the header plus 10 + 20 + 0 + 40 + 50 gives 130. The zero is an absent part and adds
  // nothing.
  Y_EXPECT_OK(YTemplateCalculateSize(10, 20, 0, 40, 50, &size));
  EXPECT_EQ(130u, size);
  const char* const names[] = {"fingersTemplateSize", "facesTemplateSize", "irisesTemplateSize", "palmsTemplateSize",
                               "voicesTemplateSize"};
  // One size at a time is set to 5, which is neither 0 for absent nor the ten bytes a part header
  // takes. The message must name the argument at fault, so this loop also catches arguments that
  // were mixed up.
  for (YInt32 i = 0; i < kYTemplatePartCount; ++i) {
    YSizeType sizes[kYTemplatePartCount] = {10, 10, 10, 10, 10};
    sizes[i] = 5;
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTemplateCalculateSize(sizes[0], sizes[1], sizes[2], sizes[3], sizes[4], &size));
    EXPECT_EQ(std::string(names[i]) + " is less than minimal possible value", TakeLastMessage());
  }
  // The largest total that fits the four-byte size field: 0xFFFFFFFF - 30, two parts of 10 and the
  // header of 10 make exactly 0xFFFFFFFF.
  Y_EXPECT_OK(YTemplateCalculateSize(0xFFFFFFFFu - 30, 10, 10, 0, 0, &size));
  EXPECT_EQ(0xFFFFFFFFu, size);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTemplateCalculateSize(0, 0, 0, 0, 1, &size));
  // The same sizes with one more part of 11 bytes pass the limit.
  EXPECT_EQ(Y_E_OVERFLOW, YTemplateCalculateSize(0xFFFFFFFFu - 30, 10, 10, 0, 11, &size));
  EXPECT_EQ("YTemplate size is greater than Y_UINT_MAX", TakeLastMessage());
  // With both sizes at their maximum a plain sum would wrap round to 8 and look small. The
  // overflow has to be noticed before or during the addition, not from the total.
  EXPECT_EQ(Y_E_OVERFLOW, YTemplateCalculateSize(~YSizeType{0}, ~YSizeType{0}, 0, 0, 0, &size));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTemplateCalculateSize(0, 0, 0, 0, 0, nullptr));
  EXPECT_EQ("pSize is NULL", TakeLastMessage());
}

TEST(MTemplateFormatTest, WriterRefusals) {
  PartBytes parts;
  std::vector<YUInt8> out(1 << 17);
  YSizeType size = 0;
  // Writes a template with a single part, the other four being absent. bufferSize is only the
  // length the writer is told, so a test can claim a short buffer while the real one is large
  // enough.
  auto write = [&](YInt32 part, const void* p, YSizeType n, YSizeType bufferSize = 1 << 17) {
    const void* ps[kYTemplatePartCount] = {};
    YSizeType ns[kYTemplatePartCount] = {};
    ps[part] = p;
    ns[part] = n;
    return YTemplateWriteParts(ps[0], ns[0], ps[1], ns[1], ps[2], ns[2], ps[3], ns[3], ps[4], ns[4], out.data(),
                               bufferSize, &size);
  };
  const char* const pointerNames[] = {"pFingersTemplate", "pFacesTemplate", "pIrisesTemplate", "pPalmsTemplate",
                                      "pVoicesTemplate"};
  const char* const magicMessages[] = {
      "pFingersTemplate does not specify a finger YFTemplate", "pFacesTemplate does not specify a YLTemplate",
      "pIrisesTemplate does not specify a YETemplate", "pPalmsTemplate does not specify a palm YFTemplate",
      "pVoicesTemplate does not specify a YSTemplate"};
  const char* const sizeMessages[] = {"fingersTemplateSize value is not equal to finger YFTemplate stored size",
                                      "facesTemplateSize value is not equal to YLTemplate stored size",
                                      "irisesTemplateSize value is not equal to YETemplate stored size",
                                      "palmsTemplateSize value is not equal to palm YFTemplate stored size",
                                      "voicesTemplateSize value is not equal to YSTemplate stored size"};
  std::vector<std::vector<YUInt8>> all = parts.All();
  for (YInt32 i = 0; i < kYTemplatePartCount; ++i) {
    // A size without a pointer is an error. Only NULL together with 0 means that the part is
    // absent.
    EXPECT_EQ(Y_E_ARGUMENT_NULL, write(i, nullptr, 20));
    EXPECT_EQ(std::string(pointerNames[i]) + " is NULL", TakeLastMessage());
    // Offers the next part in the list, with the fingers following the voices. Its bytes are well
    // formed, so the magic is the only thing wrong with them.
    const std::vector<YUInt8>& other = all[(i + 1) % kYTemplatePartCount];
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, write(i, other.data(), other.size()));
    EXPECT_EQ(magicMessages[i], TakeLastMessage());
    // The writer compares the size it is given with the size stored in the part. One byte less is
    // refused, although the part's bytes themselves are good.
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, write(i, all[i].data(), all[i].size() - 1));
    EXPECT_EQ(sizeMessages[i], TakeLastMessage());
    // A pointer with size 0 does not count as absent. It is treated as a part of the wrong size.
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, write(i, all[i].data(), 0));
    EXPECT_EQ(sizeMessages[i], TakeLastMessage());
    // The template needs the part and ten bytes of header. Nine are offered, the closest value
    // that must fail.
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, write(i, all[i].data(), all[i].size(), all[i].size() + 9));
    EXPECT_EQ("bufferSize is insufficient", TakeLastMessage());
    Y_ASSERT_OK(write(i, all[i].data(), all[i].size())) << TakeLastMessage();
    EXPECT_EQ(Multi({all[i]}), std::vector<YUInt8>(out.begin(), out.begin() + static_cast<long>(size)));
  }
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTemplateWriteParts(nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                                   nullptr, 10, &size));
  EXPECT_EQ("pBuffer is NULL", TakeLastMessage());
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTemplateWriteParts(nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                                   out.data(), 10, nullptr));
  EXPECT_EQ("pSize is NULL", TakeLastMessage());
  // Writing in place: the parts already lie behind the header.
  std::vector<YUInt8> inPlace = Multi({parts.faces, parts.irises});
  std::vector<YUInt8> expected = inPlace;
  // The header is cleared first, so the comparison at the end can succeed only when the writer
  // fills in all ten bytes again. The parts are passed from the places they are to be written to,
  // so source and destination are the same memory and must come through unchanged.
  std::fill(inPlace.begin(), inPlace.begin() + 10, 0);
  Y_ASSERT_OK(YTemplateWriteParts(nullptr, 0, inPlace.data() + 10, parts.faces.size(),
                                      inPlace.data() + 10 + parts.faces.size(), parts.irises.size(), nullptr, 0,
                                      nullptr, 0, inPlace.data(), inPlace.size(), &size));
  EXPECT_EQ(expected, inPlace);
}

// ---- The object ------------------------------------------------------------------------------

// A template of all five parts, made through the add functions.
Ref FiveParts(const PartBytes& parts) {
  // The parts are added in index order. No flag asks for references, so h is a borrowed handle
  // that may be overwritten by the next call without a release.
  Ref t;
  Y_EXPECT_OK(YTemplateCreate(0, t.out()));
  HYObject h = nullptr;
  Y_EXPECT_OK(YTemplateAddFingersFromMemory(t, parts.fingers.data(), parts.fingers.size(), 0, nullptr, &h));
  Y_EXPECT_OK(YTemplateAddFacesFromMemory(t, parts.faces.data(), parts.faces.size(), 0, nullptr, &h));
  Y_EXPECT_OK(YTemplateAddIrisesFromMemory(t, parts.irises.data(), parts.irises.size(), 0, nullptr, &h));
  Y_EXPECT_OK(YTemplateAddPalmsFromMemory(t, parts.palms.data(), parts.palms.size(), 0, nullptr, &h));
  Y_EXPECT_OK(YTemplateAddVoicesFromMemory(t, parts.voices.data(), parts.voices.size(), 0, nullptr, &h));
  // release gives up the handle and the new Ref takes it over, so the template keeps its single
  // reference on the way out.
  return Ref(t.release());
}

// The saved bytes of each part of a template, as the part saves alone.
std::vector<std::vector<YUInt8>> SavedParts(HYObject hTemplate, YUInt32 flags) {
  // Same order as the parts in a saved template, which allows the result to be passed straight to
  // Multi as the expected content.
  YResult (*const getRaw[])(HYObject, HYObject*) = {YTemplateGetFingersRaw, YTemplateGetFacesRaw,
                                                    YTemplateGetIrisesRaw, YTemplateGetPalmsRaw,
                                                    YTemplateGetVoicesRaw};
  std::vector<std::vector<YUInt8>> out;
  for (auto get : getRaw) {
    HYObject hPart = nullptr;
    Y_EXPECT_OK(get(hTemplate, &hPart));
    // An absent part is skipped and leaves no empty entry. Positions in the result match the part
    // indexes only when the template has all five.
    if (hPart != nullptr) out.push_back(SaveObject(hPart, flags));
  }
  return out;
}

TEST(MTemplateObjectTest, AllFivePartsRoundTrip) {
  PartBytes parts;
  // Fingers from the shared .xyt records when they are here.
  Ref xytFingers;
  // Y_FALSE makes a finger template; Y_TRUE would make one for palms.
  Y_ASSERT_OK(YFTemplateCreate(Y_FALSE, 0, xytFingers.out()));
  int variant = 0;
  for (const auto& [path, image] : ybiotest::SomeFiles()) {
    // The variant number goes up with each file, so the records are not all built alike. It also
    // serves as the count of files found.
    Ref record = ybiotest::RichRecord(path, image, yfrctEightNeighborsWithIndexes, variant++);
    Y_ASSERT_OK(YFTemplateAddRecord(xytFingers, record, nullptr));
  }
  // Without shared files the count is 0, and the test goes on with the hand-built finger part.
  if (variant > 0) parts.fingers = SaveObject(xytFingers, 0);

  Ref t = FiveParts(parts);
  // The header and each part's own saved bytes, in stored order.
  std::vector<std::vector<YUInt8>> saved = SavedParts(t, 0);
  // This has to stop the test when it fails, because the loop below uses five entries by index.
  ASSERT_EQ(5u, saved.size());
  // The expected bytes are put together without the template's own writer: a header, then each
  // part as it saves by itself. A template must add nothing else to its parts.
  std::vector<YUInt8> expected = Multi(saved);
  YSizeType size = 0;
  Y_ASSERT_OK(YObjectGetSize(t, 0, &size));
  EXPECT_EQ(expected.size(), size);
  std::vector<YUInt8> stored = SaveObject(t, 0);
  EXPECT_EQ(expected, stored);

  Parts r = ReadAll(stored);
  Y_ASSERT_OK(r.result);
  // Running offset of the next part. It starts behind the ten-byte header and grows by each part's
  // size, so a gap or an overlap between two parts shows up in the next comparison.
  size_t at = 10;
  for (YInt32 i = 0; i < kYTemplatePartCount; ++i) {
    EXPECT_EQ(stored.data() + at, r.p[i]) << i;
    EXPECT_EQ(saved[static_cast<size_t>(i)].size(), r.n[i]) << i;
    at += r.n[i];
  }
  Y_EXPECT_OK(YTemplateCheck(stored.data(), stored.size())) << TakeLastMessage();

  Ref loaded;
  Y_ASSERT_OK(YTemplateCreateFromMemory(stored.data(), stored.size(), 0, &size, loaded.out())) << TakeLastMessage();
  EXPECT_EQ(stored.size(), size);
  // Loading and saving again must give the same bytes, so nothing is lost or rearranged on the
  // way.
  EXPECT_EQ(stored, SaveObject(loaded, 0));

  Ref clone;
  Y_ASSERT_OK(YObjectClone(t, clone.out()));
  EXPECT_EQ(stored, SaveObject(clone, 0));
  YResult (*const getRaw[])(HYObject, HYObject*) = {YTemplateGetFingersRaw, YTemplateGetFacesRaw,
                                                    YTemplateGetIrisesRaw, YTemplateGetPalmsRaw,
                                                    YTemplateGetVoicesRaw};
  for (auto get : getRaw) {
    HYObject a = nullptr, b = nullptr;
    Y_ASSERT_OK(get(t, &a));
    Y_ASSERT_OK(get(clone, &b));
    EXPECT_NE(a, b);  // a clone of each part, not the part itself
  }
  // The clone outlives its source.
  t.reset();
  EXPECT_EQ(stored, SaveObject(clone, 0));

  // From a buffer object.
  Ref buffer;
  Y_ASSERT_OK(YBufferCreateFromPtr(stored.data(), stored.size(), Y_FALSE, buffer.out()));
  Ref fromBuffer;
  Y_ASSERT_OK(YTemplateCreateFromBuffer(buffer, 0, &size, fromBuffer.out()));
  EXPECT_EQ(stored, SaveObject(fromBuffer, 0));
  Y_EXPECT_OK(YTemplateCheckFromBuffer(buffer));
  YSizeType fromBufferSize = 0;
  Y_EXPECT_OK(YTemplateGetSizeFromBuffer(buffer, &fromBufferSize));
  EXPECT_EQ(stored.size(), fromBufferSize);
}

TEST(MTemplateObjectTest, EmptyTemplateAndTypeSettings) {
  Ref t;
  Y_ASSERT_OK(YTemplateCreate(0x7FFFFFFF, t.out()));  // flags are not used
  // The object with no parts saves the same ten bytes as YTemplateWriteParts with every part
  // absent.
  EXPECT_EQ((std::vector<YUInt8>{'Y', 'T', 0, 0x10, 10, 0, 0, 0, 10, 0}), SaveObject(t, 0));
  // One byte less than the smallest template.
  std::vector<YUInt8> small(9);
  YSizeType size = 0;
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YObjectSaveToMemory(t, small.data(), small.size(), 0, &size));
  EXPECT_EQ("bufferSize is insufficient", TakeLastMessage());
  HYType hType = nullptr;
  Y_ASSERT_OK(YTemplateTypeOf(&hType));
  YBoolean value = Y_FALSE;
  Y_EXPECT_OK(YTypeIsSealed(hType, &value));
  EXPECT_EQ(Y_TRUE, value);
  Y_EXPECT_OK(YTypeIsCloneable(hType, &value));
  EXPECT_EQ(Y_TRUE, value);
  Y_EXPECT_OK(YTypeIsSerializable(hType, &value));
  EXPECT_EQ(Y_TRUE, value);
  Y_EXPECT_OK(YTypeIsMemorySerializable(hType, &value));
  EXPECT_EQ(Y_TRUE, value);
  // The type handle came with a reference of its own, which is given back here.
  YObjectUnref(ycore::TypeAsObject(hType));
}

TEST(MTemplateObjectTest, AttachAndSetRules) {
  PartBytes parts;
  Ref t;
  Y_ASSERT_OK(YTemplateCreate(0, t.out()));
  HYObject hFingers = nullptr, h = nullptr;
  Y_ASSERT_OK(YTemplateAddFingers(t, 0, &hFingers));
  // The handle is set to a junk value first, so that the check after the refused call shows it was
  // really cleared.
  h = reinterpret_cast<HYObject>(&h);
  EXPECT_EQ(Y_E_INVALID_OPERATION, YTemplateAddFingers(t, 0, &h));
  EXPECT_EQ("YTemplate already contains fingers", TakeLastMessage());
  EXPECT_EQ(nullptr, h);
  HYObject hGot = nullptr;
  Y_ASSERT_OK(YTemplateGetFingersRaw(t, &hGot));
  // The refused second add has not replaced the part: the handle from the first add is still the
  // one attached.
  EXPECT_EQ(hFingers, hGot);

  // Finger and palm parts keep their kinds.
  Ref palm;
  Y_ASSERT_OK(YFTemplateCreate(Y_TRUE, 0, palm.out()));
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTemplateSetFingers(t, palm));
  EXPECT_EQ("Can not set palm YFTemplate as fingers to the YTemplate", TakeLastMessage());
  // The finger part belongs to this very template, yet it is refused as palms by its kind alone.
  // The palm slot must stay empty, which is checked further down.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTemplateSetPalms(t, hFingers));
  EXPECT_EQ("Can not set finger YFTemplate as palms to the YTemplate", TakeLastMessage());
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTemplateAddFingersCopy(t, palm, 0, &h));
  EXPECT_EQ("Can not add palm YFTemplate as fingers to the YTemplate", TakeLastMessage());
  EXPECT_EQ(Y_E_INVALID_ARGUMENT,
            YTemplateAddPalmsFromMemory(t, parts.fingers.data(), parts.fingers.size(), 0, nullptr, &h));
  EXPECT_EQ("Can not add finger YFTemplate as palms to the YTemplate", TakeLastMessage());
  EXPECT_EQ(nullptr, h);
  Y_ASSERT_OK(YTemplateGetPalmsRaw(t, &hGot));
  EXPECT_EQ(nullptr, hGot);  // unchanged
  Y_ASSERT_OK(YTemplateSetPalms(t, palm));
  Y_ASSERT_OK(YTemplateGetPalms(t, &hGot));
  // Set attaches the object itself and not a copy. This getter, unlike the raw one, hands out a
  // reference, so the handle is released on the next line.
  EXPECT_EQ(palm.get(), hGot);
  YObjectUnref(hGot);
  // Set with NULL removes.
  Y_ASSERT_OK(YTemplateSetFingers(t, nullptr));
  Y_ASSERT_OK(YTemplateGetFingers(t, &hGot));
  EXPECT_EQ(nullptr, hGot);
  Y_ASSERT_OK(YTemplateAddFingers(t, 0, &hFingers));  // room again

  // Faces, irises and voices are set without a type test.
  Ref iris;
  Y_ASSERT_OK(YETemplateCreate(0, iris.out()));
  Y_ASSERT_OK(YTemplateSetFaces(t, iris));
  Y_ASSERT_OK(YTemplateGetFacesRaw(t, &hGot));
  EXPECT_EQ(iris.get(), hGot);
  Y_ASSERT_OK(YTemplateRemoveFaces(t));
  Y_ASSERT_OK(YTemplateGetFacesRaw(t, &hGot));
  EXPECT_EQ(nullptr, hGot);
  Y_ASSERT_OK(YTemplateRemoveFaces(t));  // nothing to remove

  // Parts outlive the template when their callers hold references.
  HYObject hKept = nullptr;
  // The getter's reference goes to kept, so the palm part can still be used after Clear has
  // detached it from the template.
  Y_ASSERT_OK(YTemplateGetPalms(t, &hKept));
  Ref kept(hKept);
  Y_ASSERT_OK(YTemplateClear(t));
  Y_ASSERT_OK(YTemplateGetPalmsRaw(t, &hGot));
  EXPECT_EQ(nullptr, hGot);
  YInt32 count = -1;
  Y_EXPECT_OK(YFTemplateGetRecordCount(kept, &count));
  // The palm template was created without records, so 0 is a real answer from the living object.
  // The -1 before the call would show an output that was not written.
  EXPECT_EQ(0, count);
}

// Each add form with and without YT_ADD_RETURNS_REFERENCE: with it the
// caller releases the part, without it the caller must not.  A wrong count
// shows as a leak or a double release under the sanitizers.
TEST(MTemplateObjectTest, AddedPartsFollowTheReferenceRule) {
  PartBytes parts;
  Ref buffer;
  Y_ASSERT_OK(YBufferCreateFromPtr(parts.irises.data(), parts.irises.size(), Y_FALSE, buffer.out()));
  Ref source;
  Y_ASSERT_OK(YSTemplateCreateFromMemory(parts.voices.data(), parts.voices.size(), 0, nullptr, source.out()));
  // One round without the flag and one with it. Each round uses all the add forms: an empty part,
  // one from memory, one from a buffer object and a copy of an existing part.
  for (YUInt32 flags : {0u, static_cast<YUInt32>(YT_ADD_RETURNS_REFERENCE)}) {
    Ref t;
    Y_ASSERT_OK(YTemplateCreate(0, t.out()));
    HYObject h[5] = {};
    Y_ASSERT_OK(YTemplateAddFingers(t, flags, &h[0]));
    Y_ASSERT_OK(YTemplateAddFacesFromMemory(t, parts.faces.data(), parts.faces.size(), flags, nullptr, &h[1]));
    YSizeType size = 0;
    Y_ASSERT_OK(YTemplateAddIrisesFromBuffer(t, buffer, flags, &size, &h[2]));
    EXPECT_EQ(parts.irises.size(), size);
    Y_ASSERT_OK(YTemplateAddPalms(t, flags, &h[3]));
    Y_ASSERT_OK(YTemplateAddVoicesCopy(t, source, flags, &h[4]));
    // The copy form must attach a new object. The source stays with its owner and is used again in
    // the second round.
    EXPECT_NE(source.get(), h[4]);
    YResult (*const getRaw[])(HYObject, HYObject*) = {YTemplateGetFingersRaw, YTemplateGetFacesRaw,
                                                      YTemplateGetIrisesRaw, YTemplateGetPalmsRaw,
                                                      YTemplateGetVoicesRaw};
    for (int i = 0; i < 5; ++i) {
      HYObject hGot = nullptr;
      Y_ASSERT_OK(getRaw[i](t, &hGot));
      EXPECT_EQ(h[i], hGot);
    }
    t.reset();  // the template's references go; the caller's own stay
    // After the reset the handles of the first round belong to nobody and must not be touched. In
    // the second round the caller's references keep the parts alive, which the record count of 2
    // shows, and each of the five is then released once.
    if (flags != 0) {
      YInt32 count = 0;
      Y_EXPECT_OK(YSTemplateGetRecordCount(h[4], &count));
      EXPECT_EQ(2, count);
      for (HYObject hPart : h) YObjectUnref(hPart);
    }
  }
}

TEST(MTemplateObjectTest, FlagsReachEveryPartAndRecord) {
  PartBytes parts;
  Ref t = FiveParts(parts);
  // The first record of each part only, and 0x10000: the fingers' ridge
  // counts, the voices' BFB blocks and all face subrecords but the first.
  for (YUInt32 flags : {static_cast<YUInt32>(YT_FIRST_RECORD_ONLY), static_cast<YUInt32>(YFR_SKIP_RIDGE_COUNTS),
                        static_cast<YUInt32>(YT_FIRST_RECORD_ONLY | YFR_SKIP_RIDGE_COUNTS)}) {
    std::vector<std::vector<YUInt8>> saved = SavedParts(t, flags);
    std::vector<YUInt8> stored = SaveObject(t, flags);
    // The template saved with flags must equal a header and the parts saved one by one with the
    // same flags. A part that did not receive the flags would differ in size or content.
    EXPECT_EQ(Multi(saved), stored) << flags;
    // Guards against a test that passes for nothing: were the flags ignored everywhere, the
    // comparison above would still hold, but the size would not shrink.
    EXPECT_LT(stored.size(), SaveObject(t, 0).size());
    Parts r = ReadAll(stored);
    Y_ASSERT_OK(r.result);
    YInt32 count = 0;
    Y_EXPECT_OK(YLTemplateGetRecordCountFromMemory(r.p[kYTemplateFaces], r.n[kYTemplateFaces], &count));
    // The face part has two records. The first-record flag leaves one, while the other flag by
    // itself keeps both and drops data inside them.
    EXPECT_EQ((flags & YT_FIRST_RECORD_ONLY) != 0 ? 1 : 2, count);
  }
  // Loading with 0x100 makes the first record of each part and reports the
  // stored size of all.
  std::vector<YUInt8> stored = SaveObject(t, 0);
  Ref first;
  YSizeType size = 0;
  Y_ASSERT_OK(YTemplateCreateFromMemory(stored.data(), stored.size(), YT_FIRST_RECORD_ONLY, &size, first.out()));
  EXPECT_EQ(stored.size(), size);
  HYObject hPart = nullptr;
  YInt32 count = 0;
  Y_ASSERT_OK(YTemplateGetPalmsRaw(first, &hPart));
  Y_ASSERT_OK(YFTemplateGetRecordCount(hPart, &count));
  // The stored palm and voice parts have two records each, so a count of 1 shows that the load
  // flag reached the parts.
  EXPECT_EQ(1, count);
  Y_ASSERT_OK(YTemplateGetVoicesRaw(first, &hPart));
  Y_ASSERT_OK(YSTemplateGetRecordCount(hPart, &count));
  EXPECT_EQ(1, count);
  // Record version 1 cannot stand in a template, inside a YTemplate too.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YObjectGetSize(t, 0x10000000u, &size));
  EXPECT_EQ("flags specify V1 for YFRecord", TakeLastMessage());
}

TEST(MTemplateObjectTest, SavingRefusesWhatThePartsRefuse) {
  // A palm record in the finger part sizes, then fails as the part's writer says.
  Ref t;
  Y_ASSERT_OK(YTemplateCreate(0, t.out()));
  HYObject hFingers = nullptr, hRecord = nullptr;
  Y_ASSERT_OK(YTemplateAddFingers(t, 0, &hFingers));
  std::vector<YUInt8> palm = PalmRecord(3);
  // Adding does not compare the record's kind with that of the part, so the palm record gets in.
  // The kinds are compared when the part is written.
  Y_ASSERT_OK(YFTemplateAddRecordFromMemory(hFingers, palm.data(), palm.size(), 0, nullptr, &hRecord));
  YSizeType size = 0;
  // The size must be found without an error, so that the buffer below has exactly the right length
  // and the save can fail for no other reason than the kind.
  Y_ASSERT_OK(YObjectGetSize(t, 0, &size));
  std::vector<YUInt8> out(size);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YObjectSaveToMemory(t, out.data(), out.size(), 0, &size));
  EXPECT_EQ("One of arPRecords elements specifies finger YFRecord in palm YFTemplate or vice versa", TakeLastMessage());
  // A NULL record in a face part.
  Ref faces;
  Y_ASSERT_OK(YTemplateCreate(0, faces.out()));
  HYObject hFaces = nullptr;
  Y_ASSERT_OK(YTemplateAddFaces(faces, 0, &hFaces));
  // The list takes a NULL record. The failure comes when the size of each record is asked for, so
  // in this case even the size query is refused.
  Y_ASSERT_OK(YLTemplateAddRecord(hFaces, nullptr, nullptr));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectGetSize(faces, 0, &size));
  EXPECT_EQ("hObject is NULL", TakeLastMessage());
}

struct ArgumentCase {
  const char* name;
  // A plain function pointer, so a lambda in the table may not capture anything. This is why the
  // test keeps its shared values in static variables.
  YResult (*call)();
  YResult result;
  const char* message;
};

TEST(MTemplateObjectTest, ArgumentChecks) {
  // A valid empty template in the first ten bytes, and six more to make room for a save. The calls
  // that use it with good bytes must therefore fail because of their other arguments.
  static YUInt8 bytes[16] = {'Y', 'T', 0, 0x10, 10, 0, 0, 0, 10, 0};
  static HYObject hOut = nullptr;
  static HYObject hTemplate = nullptr;
  Ref t;
  Y_ASSERT_OK(YTemplateCreate(0, t.out()));
  // A borrowed handle for the lambdas, valid as long as t lives.
  hTemplate = t.get();
  // Some rows pass two bad arguments at once, and the expected message then fixes which is checked
  // first. A plain add with both NULL names phFingers and not hTemplate, and an add of a copy
  // names the source before the output.
  const ArgumentCase cases[] = {
      {"create", [] { return YTemplateCreate(0, nullptr); }, Y_E_ARGUMENT_NULL, "phTemplate is NULL"},
      {"create from memory: phTemplate", [] { return YTemplateCreateFromMemory(bytes, 10, 0, nullptr, nullptr); },
       Y_E_ARGUMENT_NULL, "phTemplate is NULL"},
      {"create from memory: pBuffer", [] { return YTemplateCreateFromMemory(nullptr, 0, 0, nullptr, &hOut); },
       Y_E_ARGUMENT_NULL, "pBuffer is NULL"},
      {"create from buffer", [] { return YTemplateCreateFromBuffer(nullptr, 0, nullptr, &hOut); }, Y_E_ARGUMENT_NULL,
       "hBuffer is NULL"},
      {"clear", [] { return YTemplateClear(nullptr); }, Y_E_ARGUMENT_NULL, "hTemplate is NULL"},
      {"raw getter: hTemplate", [] { return YTemplateGetIrisesRaw(nullptr, &hOut); }, Y_E_ARGUMENT_NULL,
       "hTemplate is NULL"},
      {"raw getter: phValue", [] { return YTemplateGetIrisesRaw(hTemplate, nullptr); }, Y_E_ARGUMENT_NULL,
       "phValue is NULL"},
      {"getter: phValue", [] { return YTemplateGetVoices(hTemplate, nullptr); }, Y_E_ARGUMENT_NULL,
       "phValue is NULL"},
      {"set", [] { return YTemplateSetFaces(nullptr, nullptr); }, Y_E_ARGUMENT_NULL, "hTemplate is NULL"},
      {"add: phValue first", [] { return YTemplateAddFingers(nullptr, 0, nullptr); }, Y_E_ARGUMENT_NULL,
       "phFingers is NULL"},
      {"add: hTemplate", [] { return YTemplateAddFaces(nullptr, 0, &hOut); }, Y_E_ARGUMENT_NULL, "hTemplate is NULL"},
      {"add from memory", [] { return YTemplateAddIrisesFromMemory(hTemplate, bytes, 10, 0, nullptr, nullptr); },
       Y_E_ARGUMENT_NULL, "phIrises is NULL"},
      {"add from buffer", [] { return YTemplateAddPalmsFromBuffer(hTemplate, nullptr, 0, nullptr, &hOut); },
       Y_E_ARGUMENT_NULL, "hBuffer is NULL"},
      {"add copy: source first", [] { return YTemplateAddVoicesCopy(hTemplate, nullptr, 0, nullptr); },
       Y_E_ARGUMENT_NULL, "hSrcVoices is NULL"},
      {"add copy: phValue", [] { return YTemplateAddPalmsCopy(hTemplate, hTemplate, 0, nullptr); },
       Y_E_ARGUMENT_NULL, "phPalms is NULL"},
      {"remove", [] { return YTemplateRemoveIrises(nullptr); }, Y_E_ARGUMENT_NULL, "hTemplate is NULL"},
      {"save: pBuffer", [] {
         YSizeType size = 0;
         return YObjectSaveToMemory(hTemplate, nullptr, 10, 0, &size);
       },
       Y_E_ARGUMENT_NULL, "pBuffer is NULL"},
      {"save: pSize", [] { return YObjectSaveToMemory(hTemplate, bytes, 16, 0, nullptr); }, Y_E_ARGUMENT_NULL,
       "pSize is NULL"},
      {"clone", [] { return YObjectClone(hTemplate, nullptr); }, Y_E_ARGUMENT_NULL, "phClonedObject is NULL"},
      {"read parts", [] {
         return YTemplateReadParts(nullptr, 10, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
       },
       Y_E_ARGUMENT_NULL, "pBuffer is NULL"},
      {"size from memory", [] { return YTemplateGetSizeFromMemory(bytes, 10, nullptr); }, Y_E_ARGUMENT_NULL,
       "pValue is NULL"},
  };
  for (const ArgumentCase& c : cases) {
    hOut = reinterpret_cast<HYObject>(bytes);
    EXPECT_EQ(c.result, c.call()) << c.name;
    EXPECT_EQ(c.message, TakeLastMessage()) << c.name;
  }
  // The add functions' pSize is 0 on failure; their out-handle NULL.
  YSizeType size = 5;
  HYObject h = reinterpret_cast<HYObject>(bytes);
  // The bytes are a good YTemplate but not a face template, so the add fails with a format error.
  // Both outputs hold other values beforehand and must be reset by the failed call.
  EXPECT_EQ(Y_E_FILE_FORMAT, YTemplateAddFacesFromMemory(hTemplate, bytes, 10, 0, &size, &h));
  EXPECT_EQ(0u, size);
  EXPECT_EQ(nullptr, h);
}

// ---- Damaged input -------------------------------------------------------------------------

// Every entry point on one mutant in a heap block of exactly its size: each
// ends in success or a clean failure, with nothing leaked.
void RunOne(const std::vector<YUInt8>& bytes) {
  std::unique_ptr<YUInt8[]> block(new YUInt8[bytes.size()]);
  // The data pointer of an empty vector may be NULL, and memcpy may not be given NULL even for
  // zero bytes.
  if (!bytes.empty()) std::memcpy(block.get(), bytes.data(), bytes.size());
  const YUInt8* p = block.get();
  YSizeType n = bytes.size();
  YUInt32 size = 0;
  // The header-only read takes a different path from the full one below. Its result is ignored,
  // since a mutant may be valid or not, and what counts is that no memory outside the block is
  // touched.
  YTemplateReadParts(p, n, nullptr, &size, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
  Parts parts = ReadAll(p, n);
  if (Y_SUCCEEDED(parts.result)) {
    for (YInt32 i = 0; i < kYTemplatePartCount; ++i) {
      if (parts.p[i] == nullptr) continue;
      // What the reader hands out lies inside the data.
      EXPECT_GE(static_cast<const YUInt8*>(parts.p[i]), p);
      // Start and end are both checked, because a damaged size could leave the start inside the
      // block while the end lies outside it.
      EXPECT_LE(static_cast<const YUInt8*>(parts.p[i]) + parts.n[i], p + n);
    }
  }
  YTemplateCheck(p, n);
  // The second round loads just the first record of each part, so the loader has to step over data
  // that it does not turn into objects.
  for (YUInt32 flags : {0u, static_cast<YUInt32>(YT_FIRST_RECORD_ONLY)}) {
    HYObject h = nullptr;
    YSizeType stored = 0;
    if (Y_SUCCEEDED(YTemplateCreateFromMemory(p, n, flags, &stored, &h))) {
      YSizeType saved = 0;
      // An object that loads may still refuse to be saved, and that is allowed. It is saved only
      // when its size is known, into a buffer of exactly that size.
      if (Y_SUCCEEDED(YObjectGetSize(h, 0, &saved))) {
        std::vector<YUInt8> out(saved);
        YObjectSaveToMemory(h, out.data(), out.size(), 0, &saved);
      }
      YObjectUnref(h);
    } else {
      // A handle left behind after a failure would be an object that nobody releases.
      EXPECT_EQ(nullptr, h);
    }
  }
  ycore::ErrorClearLast();
}

// The header fields of the template and of each part and its first record:
// the stored sizes, header sizes, counts and version bytes.
std::vector<size_t> HotOffsets(const std::vector<YUInt8>& seed) {
  // Byte 3 is the version, 4 to 7 the stored size, 8 the header size and 9 the count.
  std::vector<size_t> hot = {3, 4, 5, 6, 7, 8, 9};
  Parts parts = ReadAll(seed);
  for (YInt32 i = 0; i < kYTemplatePartCount; ++i) {
    if (parts.p[i] == nullptr) continue;
    // Position of the part within the seed. For a bare part or record this is 0, and its first
    // offsets then repeat those already in the list, which just makes them more likely to be
    // picked.
    size_t at = static_cast<size_t>(static_cast<const YUInt8*>(parts.p[i]) - seed.data());
    // 3 to 9 are the same fields in the part's header. With a ten-byte part header its first
    // record starts at 10, so 13 is that record's version byte and 14 to 17 are its bytes 4 to 7.
    for (size_t k : {3, 4, 5, 6, 7, 8, 9, 13, 14, 15, 16, 17}) hot.push_back(at + k);
  }
  return hot;
}

std::vector<std::vector<YUInt8>> Seeds() {
  PartBytes parts;
  // Six starting points in all: the full template, two parts out of order behind a longer header,
  // two bare records, a bare part, and a template saved from an object with version-3 records and
  // no ridge counts.
  std::vector<std::vector<YUInt8>> seeds = {Multi(parts.All()), Multi({parts.voices, parts.fingers}, 12),
                                            FingerRecord(6), PalmRecord(4), parts.faces};
  Ref t = FiveParts(parts);
  seeds.push_back(SaveObject(t, YFR_SKIP_RIDGE_COUNTS | 0x30000000u));
  return seeds;
}

// The generator has a fixed seed, so each run makes the same mutants. It runs on from one seed
// template to the next, so a change to the list or to the number of mutations also changes the
// mutants that come later.
void Fuzz(unsigned mutations) {
  std::mt19937 random(21);
  for (const std::vector<YUInt8>& seed : Seeds()) {
    // Each proper prefix, from no bytes at all to one byte short of the whole.
    for (size_t length = 0; length < seed.size(); ++length) {
      RunOne(std::vector<YUInt8>(seed.begin(), seed.begin() + static_cast<long>(length)));
    }
    std::vector<size_t> hot = HotOffsets(seed);
    for (unsigned m = 0; m < mutations; ++m) {
      std::vector<YUInt8> bytes = seed;
      // The three kinds of damage take turns, so 300 mutations give 100 of each.
      switch (m % 3) {
        case 0:
          // Flips a single bit, so this mutant differs from the seed in every case. The two kinds
          // below may happen to write the value that was already there.
          bytes[random() % bytes.size()] ^= static_cast<YUInt8>(1u << (random() % 8));
          break;
        case 1:
          bytes[random() % bytes.size()] = static_cast<YUInt8>(random());
          break;
        default:
          // Aims at the header fields, which random positions would rarely hit in a large
          // template. The remainder keeps the position inside a seed that is shorter than an
          // offset in the list.
          bytes[hot[random() % hot.size()] % bytes.size()] = static_cast<YUInt8>(random());
          break;
      }
      RunOne(bytes);
    }
  }
}

// 300 mutations for each of the six seeds, 1800 mutants, on top of all the truncations.
TEST(MTemplateFuzzTest, TruncationsAndMutationsFailCleanly) { Fuzz(300); }

// The same run with 120000 mutants. It stands in a suite of its own, so that it can be selected or
// left out by name.
TEST(MTemplateFuzzLongTest, ManyMutations) { Fuzz(20000); }

}  // namespace
