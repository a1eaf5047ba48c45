// The stored form of matching details: the byte layouts of empty details and
// of a cleared finger item, a round trip of every stored modality, records
// cut at every byte, hand-made records the reader must refuse or convert,
// and the fingers part read alone.
#include "biometrics/matching/matching_internal.h"
#include "biometrics/records/tests/test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ybiotest::Ref;
using Bytes = std::vector<YUInt8>;

// Callers use the returned handle without releasing it, so it must not outlive the item it came
// from.
HYMatchingDetails Sub(HYMatchingDetails hItem, YInt32 k) {
  HYMatchingDetails hSub = nullptr;
  Y_EXPECT_OK(YFMatchingDetailsGetSubMatchingDetailsRaw(hItem, k, &hSub));
  return hSub;
}

// Installs count new items of a modality; make creates each one.
template <typename Make>
void Install(HYMatchingDetails hDetails, YBiometricType modality, YInt32 count, Make make) {
  HYMatchingDetails* arhItems = nullptr;
  Y_ASSERT_OK(YMemoryAllocateArray(sizeof(HYMatchingDetails), count, reinterpret_cast<void**>(&arhItems)));
  // Neither the array nor the items are released here afterwards: the install call takes them
  // over. With a count of 0 the loop makes nothing and an empty list is installed.
  for (YInt32 i = 0; i < count; ++i) arhItems[i] = make(i);
  Y_ASSERT_OK(YMatchingDetailsInstallItems(hDetails, modality, arhItems, count));
}

// Four of the six counts take minutiaCount and two are -1. Tests that write pairs straight into a
// record must stay within this count, as with 20 pairs in a capacity of 30.
HYMatchingDetails NewFinger(YBoolean isPalm, YInt32 minutiaCount) {
  HYMatchingDetails h = nullptr;
  Y_EXPECT_OK(YFMatchingDetailsCreate(isPalm, minutiaCount, minutiaCount, -1, -1, minutiaCount, minutiaCount, &h));
  return h;
}

Bytes Save(HYMatchingDetails hDetails, YResult expected = Y_OK) {
  void* pBlock = nullptr;
  // Starts at a value other than 0, so the check below proves that a failed save wrote the size.
  YSizeType size = 7;
  EXPECT_EQ(YMatchingDetailsSaveToAllocatedMemory(hDetails, 0, &pBlock, &size), expected);
  Bytes bytes(static_cast<const YUInt8*>(pBlock), static_cast<const YUInt8*>(pBlock) + size);
  // A refused save must give back neither a block nor a length. The vector built above is then
  // empty, as it spans zero bytes from null.
  if (expected != Y_OK) {
    EXPECT_EQ(pBlock, nullptr);
    EXPECT_EQ(size, 0u);
  }
  YMemoryFree(pBlock);
  return bytes;
}

// Reads details from bytes; *pConsumed takes the stream position after it.
YResult Load(Bytes bytes, Ref* pDetails, YInt64* pConsumed = nullptr) {
  HYStream hStream = nullptr;
  // The stream reads from the buffer of bytes, which was taken by value; the local stream holder
  // is destroyed before that parameter.
  Y_CHECK(YMemoryStreamCreateFromMemory(bytes.data(), bytes.size(), yfaRead, Y_FALSE, &hStream));
  Ref stream(reinterpret_cast<HYObject>(hStream));
  YResult result = YMatchingDetailsCreateFromStream(hStream, 0, pDetails->out());
  // The position is taken whether or not the read succeeded.
  if (pConsumed != nullptr) {
    Y_EXPECT_OK(YStreamGetPosition(hStream, pConsumed));
  }
  return result;
}

// Details of every stored modality: two finger items with pairs and geometry,
// a palm item with a large pair count, two faces and an iris.
void MakeFullDetails(Ref* pDetails) {
  Y_ASSERT_OK(YMatchingDetailsCreate(pDetails->out()));
  HYMatchingDetails h = pDetails->get();
  Install(h, ybtFinger, 2, [](YInt32 i) {
    HYMatchingDetails hItem = NewFinger(Y_FALSE, 30);
    YXMatchingDetailsOfUnchecked(hItem)->base.score = 50 + i;
    // One item has a matched index and the other has -1, so both the set and the unset form go
    // through the stored record.
    YXMatchingDetailsOfUnchecked(hItem)->matchedIndex = i == 0 ? 3 : -1;
    YFSubMatchingDetails_* p = YFSubMatchingDetailsOfUnchecked(Sub(hItem, kYFSubRecordMain));
    // The second index runs from 254 down to 235. 254 is the highest index a finger pair can
    // store; 255 is refused, as a later test shows.
    for (YInt32 k = 0; k < 20; ++k) p->matedMinutiae[k] = {k, 254 - k};
    p->matchedCount = 20;
    p->centerX = 2047;
    p->centerY = 12;
    p->rotation = 200;
    // One translation is negative and the other positive, so a lost sign would show after the
    // round trip.
    p->translationX = -4094;
    p->translationY = 4094;
    p->base.score = 50 + i;
    p->consistencyCount = 9;
    return hItem;
  });
  Install(h, ybtPalm, 1, [](YInt32) {
    // 40,000 pairs exceed 32,767, so a count read back as a signed 16-bit number would turn into
    // -25,536.
    HYMatchingDetails hItem = NewFinger(Y_TRUE, 40000);
    YXMatchingDetailsOfUnchecked(hItem)->base.score = 77;
    // 255 is the highest matched index the reader accepts; 256 is refused in the fingers part
    // cases below.
    YXMatchingDetailsOfUnchecked(hItem)->matchedIndex = 255;
    YFSubMatchingDetails_* p = YFSubMatchingDetailsOfUnchecked(Sub(hItem, kYFSubRecordLight));
    // The second index runs from 65534 down to 25535, values that do not fit in one byte as finger
    // indexes do.
    for (YInt32 k = 0; k < 40000; ++k) p->matedMinutiae[k] = {k, 65534 - k};
    p->matchedCount = 40000;
    p->centerX = 16383;
    p->translationX = -32766;
    return hItem;
  });
  Install(h, ybtFace, 2, [](YInt32 i) {
    HYMatchingDetails hItem = nullptr;
    Y_EXPECT_OK(YLMatchingDetailsCreate(&hItem));
    YXMatchingDetailsOfUnchecked(hItem)->base.score = 100 * i;
    YXMatchingDetailsOfUnchecked(hItem)->matchedIndex = i;
    return hItem;
  });
  Install(h, ybtIris, 1, [](YInt32) {
    HYMatchingDetails hItem = nullptr;
    Y_EXPECT_OK(YEMatchingDetailsCreate(&hItem));
    YXMatchingDetailsOfUnchecked(hItem)->base.score = 33;
    YXMatchingDetailsOfUnchecked(hItem)->matchedIndex = 4;
    return hItem;
  });
  YMatchingDetails_* p = YMatchingDetailsOfUnchecked(h);
  // The scores of the whole and of the four parts all differ, so a value stored in or read from
  // the wrong part would be noticed.
  p->base.score = 90;
  p->fingers.score = 73;
  p->palms.score = 77;
  p->faces.score = 100;
  p->facesMatchedIndex = 1;
  p->irises.score = 33;
}

TEST(DetailsStoredTest, EmptyDetailsStoreAsNineBytes) {
  Ref details;
  Y_ASSERT_OK(YMatchingDetailsCreate(details.out()));
  // The version byte 3, four bytes of score, and one zero flag for each of the four stored
  // modalities that is absent.
  EXPECT_EQ(Save(details), (Bytes{3, 0, 0, 0, 0, 0, 0, 0, 0}));
  YSizeType size = 0;
  // The size is computed separately from the saving and has to agree with it.
  Y_EXPECT_OK(YObjectGetSize(details, 0, &size));
  EXPECT_EQ(size, 9u);
}

TEST(DetailsStoredTest, ClearedFingerItemStoresInOneHundredFortyThreeBytes) {
  Ref details;
  Y_ASSERT_OK(YMatchingDetailsCreate(details.out()));
  // A count of -1 gives records without pair arrays, whose unset fields are stored as 0xFF bytes.
  Install(details, ybtFinger, 1, [](YInt32) { return NewFinger(Y_FALSE, -1); });
  // The total adds up as 6 bytes of record header with the fingers flag, 7 of part, 7 of item and
  // 6 of body, then six records of 19 bytes and 3 closing flags: 26 + 114 + 3 = 143.
  Bytes expected = {3, 0, 0, 0, 0, 1, /* part */ 2, 0, 0, 0, 0, 0, 1, /* item */ 0, 0, 0, 0, 0xFF, 0xFF, 1,
                    /* body */ 3, 0, 0, 0, 0, 0};
  for (YInt32 k = 0; k < kYFSubMatchingDetailsCount; ++k) {
    // Nine zero bytes of geometry come first in each record. The ten 0xFF bytes are the fields
    // holding -1, beginning with the two-byte pair count.
    expected.insert(expected.end(), 9, 0);
    expected.insert(expected.end(), 10, 0xFF);
  }
  // The faces, irises and palms are absent.
  expected.insert(expected.end(), {0, 0, 0});
  Bytes bytes = Save(details);
  EXPECT_EQ(bytes.size(), 143u);
  EXPECT_EQ(bytes, expected);
}

TEST(DetailsStoredTest, EveryStoredModalityRoundTrips) {
  Ref details;
  MakeFullDetails(&details);
  Bytes bytes = Save(details);
  Ref read;
  YInt64 consumed = 0;
  Bytes withTail = bytes;
  // A stray byte after the record shows that the reader stops at the record's own end: the
  // position must equal the length without this byte.
  withTail.push_back(0xAB);
  Y_ASSERT_OK(Load(withTail, &read, &consumed));
  EXPECT_EQ(consumed, static_cast<YInt64>(bytes.size()));
  // Saving what was read and comparing the bytes covers all stored fields at once; the checks
  // below pick out values that are easy to get wrong.
  EXPECT_EQ(Save(read), bytes);

  YBiometricType type = 0;
  Y_ASSERT_OK(YMatchingDetailsBaseGetBiometricType(read, &type));
  // The type of the whole is the combination of the bits of the modalities it holds.
  EXPECT_EQ(type, ybtFinger | ybtFace | ybtIris | ybtPalm);
  HYMatchingDetails hPalm = nullptr;
  Y_ASSERT_OK(YMatchingDetailsGetPalmRaw(read, 0, &hPalm));
  YInt32 matchedCount = 0;
  Y_ASSERT_OK(YFSubMatchingDetailsGetMatchedCount(Sub(hPalm, kYFSubRecordLight), &matchedCount));
  EXPECT_EQ(matchedCount, 40000);
  YFMatedMinutia last{};
  std::vector<YFMatedMinutia> pairs(40000);
  EXPECT_EQ(YFSubMatchingDetailsGetMatedMinutiae(Sub(hPalm, kYFSubRecordLight), pairs.data(), 40000), 40000);
  last = pairs.back();
  // The last pair was made with k = 39999, so its second index is 65534 - 39999 = 25535.
  EXPECT_EQ(last.Index1, 39999);
  EXPECT_EQ(last.Index2, 65534 - 39999);
  HYMatchingDetails hFinger = nullptr;
  Y_ASSERT_OK(YMatchingDetailsGetFingerRaw(read, 1, &hFinger));
  YInt32 value = 0;
  Y_ASSERT_OK(YFMatchingDetailsGetTranslationX(hFinger, &value));
  EXPECT_EQ(value, -4094);
  Y_ASSERT_OK(YXMatchingDetailsGetMatchedIndex(hFinger, &value));
  // The stored 0xFFFF has to come back as -1 and not as 65535.
  EXPECT_EQ(value, -1);
}

TEST(DetailsStoredTest, VoicesAreNotStored) {
  Ref details;
  Y_ASSERT_OK(YMatchingDetailsCreate(details.out()));
  Install(details, ybtVoice, 2, [](YInt32) {
    HYMatchingDetails hItem = nullptr;
    Y_EXPECT_OK(YSMatchingDetailsCreate(&hItem));
    return hItem;
  });
  Bytes bytes = Save(details);
  // The same nine bytes as for empty details: two voice items leave no flag or count behind.
  EXPECT_EQ(bytes, (Bytes{3, 0, 0, 0, 0, 0, 0, 0, 0}));
  Ref read;
  Y_ASSERT_OK(Load(bytes, &read));
  // Starts at -1 so that the 0 expected below must have been written by the call.
  YInt32 count = -1;
  Y_ASSERT_OK(YMatchingDetailsGetVoiceCount(read, &count));
  EXPECT_EQ(count, 0);
  Y_ASSERT_OK(YMatchingDetailsGetFacesMatchedIndex(read, &count));
  // Without a faces part the index reads 0, whereas a faces part that is present but empty can
  // carry -1, as a later test shows.
  EXPECT_EQ(count, 0);
}

// A record cut at any byte fails with the end of the stream, leaves no
// allocation behind and never hands out details.
TEST(DetailsStoredTest, EveryTruncationFailsWithEndOfStream) {
  Ref details;
  MakeFullDetails(&details);
  // The palm item's 40,000 pairs make the full record long; cut a short one
  // at every byte and the long one at a stride.
  Ref small;
  Y_ASSERT_OK(YMatchingDetailsCreate(small.out()));
  // This record holds a finger, a face and an iris item, so cutting it at each byte reaches inside
  // the layouts of three modalities.
  Install(small, ybtFinger, 1, [](YInt32) {
    HYMatchingDetails hItem = NewFinger(Y_FALSE, 4);
    YFSubMatchingDetails_* p = YFSubMatchingDetailsOfUnchecked(Sub(hItem, kYFSubRecordMain));
    for (YInt32 k = 0; k < 4; ++k) p->matedMinutiae[k] = {k, k + 1};
    p->matchedCount = 4;
    return hItem;
  });
  Install(small, ybtFace, 1, [](YInt32) {
    HYMatchingDetails hItem = nullptr;
    Y_EXPECT_OK(YLMatchingDetailsCreate(&hItem));
    return hItem;
  });
  Install(small, ybtIris, 1, [](YInt32) {
    HYMatchingDetails hItem = nullptr;
    Y_EXPECT_OK(YEMatchingDetailsCreate(&hItem));
    return hItem;
  });
  YMatchingDetailsOfUnchecked(small.get())->facesMatchedIndex = 0;
  struct Case {
    Bytes bytes;
    YSizeType stride;
  };
  // With a stride of 499 the long record is cut at 0, 499, 998 and so on, which keeps the number
  // of reads small.
  const Case cases[] = {{Save(small), 1}, {Save(details), 499}};
  for (const Case& c : cases) {
    // The full length is left out because that read would succeed. Length 0, an empty stream, is
    // included.
    for (YSizeType length = 0; length < c.bytes.size(); length += c.stride) {
      Ref read;
      EXPECT_EQ(Load(Bytes(c.bytes.begin(), c.bytes.begin() + static_cast<std::ptrdiff_t>(length)), &read),
                Y_E_END_OF_STREAM)
          << "length " << length;
      // The output must be null as well, so a caller cannot pick up details that were read
      // halfway.
      EXPECT_EQ(read.get(), nullptr);
    }
  }
}

// Hand-made records: the version byte, the fingers part versions and palm
// flag, face similarities and pair indexes.
TEST(DetailsStoredTest, HandMadeRecords) {
  // The header is the version byte and a little-endian score of 5 in four bytes; the parts follow
  // from byte 5.
  auto record = [](YUInt8 version, const Bytes& parts) {
    Bytes bytes(5 + parts.size(), 0);
    bytes[0] = version;
    bytes[1] = 5;
    for (size_t i = 0; i < parts.size(); ++i) bytes[5 + i] = parts[i];
    return bytes;
  };
  // A face part of similarity s: version 1, the double, index -1, no items.
  auto faces = [](YDouble similarity) {
    // The fingers flag 0, the faces flag 1 and the faces part's version 1.
    Bytes bytes = {0, 1, 1};
    // Copies the double as it lies in memory, which matches the little-endian record on a
    // little-endian host.
    const YUInt8* p = reinterpret_cast<const YUInt8*>(&similarity);
    bytes.insert(bytes.end(), p, p + 8);
    // The index -1 in two bytes, an item count of 0, and the flags of the absent irises and palms.
    bytes.insert(bytes.end(), {0xFF, 0xFF, 0, 0, 0});
    return bytes;
  };
  struct Case {
    const char* name;
    Bytes bytes;
    YResult expected;
    YBiometricType type;
    YInt32 facesScore;
  };
  // Record versions 1 to 3 are accepted. The positions are fingers, faces, irises and palms, but a
  // fingers or palms part fills the fields its own content names: version 1 has no palm flag and
  // counts as fingers even in the palms position. Two parts that both fill the finger fields are
  // therefore refused.
  const Case cases[] = {
      {"version 0", record(0, {0, 0, 0, 0}), Y_E_FILE_FORMAT, 0, 0},
      {"version 4", record(4, {0, 0, 0, 0}), Y_E_FILE_FORMAT, 0, 0},
      {"version 1", record(1, {0, 0, 0, 0}), Y_OK, 0, 0},
      {"version 2", record(2, {0, 0, 0, 0}), Y_OK, 0, 0},
      {"present flag 2", record(3, {2, 0, 0, 0}), Y_E_FILE_FORMAT, 0, 0},
      {"fingers part version 1 in the palms position", record(3, {0, 0, 0, 1, 1, 0, 0, 0, 0, 0}), Y_OK, ybtFinger,
       0},
      {"palm-flagged part in the fingers position", record(3, {1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0}), Y_OK, ybtPalm, 0},
      {"two parts filling the finger fields",
       record(3, {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}), Y_E_FILE_FORMAT, 0, 0},
      {"fingers part version 3", record(3, {1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}), Y_E_FILE_FORMAT, 0, 0},
      {"face similarity 0.5 reads 0", record(3, faces(0.5)), Y_OK, ybtFace, 0},
      {"face similarity 1.0 reads 180", record(3, faces(1.0)), Y_OK, ybtFace, 180},
      {"face similarity 1.5", record(3, faces(1.5)), Y_E_FILE_FORMAT, 0, 0},
  };
  for (const Case& c : cases) {
    Ref read;
    ASSERT_EQ(Load(c.bytes, &read), c.expected) << c.name;
    // A refused record hands out no details, so there is nothing to query.
    if (c.expected != Y_OK) continue;
    // Starts at -1 because 0 is an expected type here, and an unwritten value must not pass for
    // it.
    YBiometricType type = -1;
    YInt32 value = -1;
    Y_ASSERT_OK(YMatchingDetailsBaseGetBiometricType(read, &type));
    EXPECT_EQ(type, c.type) << c.name;
    Y_ASSERT_OK(YMatchingDetailsBaseGetScore(read, &value));
    // Each record here was built with a score of 5, whatever its version.
    EXPECT_EQ(value, 5) << c.name;
    Y_ASSERT_OK(YMatchingDetailsGetFacesScore(read, &value));
    EXPECT_EQ(value, c.facesScore) << c.name;
  }
}

TEST(DetailsStoredTest, FaceScoreAboveOneHundredEightyReadsBackAsOneHundredEighty) {
  Ref details;
  Y_ASSERT_OK(YMatchingDetailsCreate(details.out()));
  // With a count of 0 the function is not called, but the faces part becomes present and is stored
  // without items.
  Install(details, ybtFace, 0, [](YInt32) { return HYMatchingDetails{}; });
  YMatchingDetailsOfUnchecked(details.get())->faces.score = 200;
  Ref read;
  Y_ASSERT_OK(Load(Save(details), &read));
  YInt32 value = 0;
  Y_ASSERT_OK(YMatchingDetailsGetFacesScore(read, &value));
  // A faces part stores a similarity, not the score. The similarity 1.0 reads as 180 and larger
  // ones are refused, so a score of 200 cannot come back whole.
  EXPECT_EQ(value, 180);
  Y_ASSERT_OK(YMatchingDetailsGetFacesMatchedIndex(read, &value));
  // An empty faces part has no matched face, and its index is stored and read as -1.
  EXPECT_EQ(value, -1);
}

TEST(DetailsStoredTest, FingerPairIndexTwoHundredFiftyFiveIsRefusedBothWays) {
  Ref details;
  Y_ASSERT_OK(YMatchingDetailsCreate(details.out()));
  Install(details, ybtFinger, 1, [](YInt32) {
    HYMatchingDetails hItem = NewFinger(Y_FALSE, 2);
    YFSubMatchingDetails_* p = YFSubMatchingDetailsOfUnchecked(Sub(hItem, kYFSubRecordMain));
    // 254 is the highest index allowed, so the save below succeeds; raising it by one makes both
    // directions refuse it.
    p->matedMinutiae[0] = {1, 254};
    p->matchedCount = 1;
    return hItem;
  });
  Bytes bytes = Save(details);
  // The 143 bytes of an item without pairs plus one pair of two single-byte indexes.
  ASSERT_EQ(bytes.size(), 145u);
  // The pair of the main record follows the record, part, item and body
  // headers (26 bytes) and the record's 9 geometry and 2 count bytes.
  ASSERT_EQ(bytes[26 + 11], 1);
  ASSERT_EQ(bytes[26 + 12], 254);
  bytes[26 + 12] = 255;
  Ref read;
  EXPECT_EQ(Load(bytes, &read), Y_E_FILE_FORMAT);

  HYMatchingDetails hItem = nullptr;
  Y_ASSERT_OK(YMatchingDetailsGetFingerRaw(details, 0, &hItem));
  // The details in memory still hold 254, as only the saved bytes were patched. Writing 255
  // straight into the pair now tests the writer's own check.
  YFSubMatchingDetailsOfUnchecked(Sub(hItem, kYFSubRecordMain))->matedMinutiae[0].Index2 = 255;
  Save(details, Y_E_INVALID_ARGUMENT);
}

// Reading into details that already hold items releases the items a part
// replaces (a leak would show under the leak checker).
TEST(DetailsStoredTest, ReadingIntoHeldDetailsReplacesTheirItems) {
  Ref details;
  MakeFullDetails(&details);
  Bytes bytes = Save(details);
  HYStream hStream = nullptr;
  Y_ASSERT_OK(YMemoryStreamCreateFromMemory(bytes.data(), bytes.size(), yfaRead, Y_FALSE, &hStream));
  Ref stream(reinterpret_cast<HYObject>(hStream));
  HYBinaryReader hReader = nullptr;
  // Creating details from a stream would give a new object, so a reader is made by hand to read
  // into the existing one.
  Y_ASSERT_OK(YBinaryReaderCreate(hStream, yboLittleEndian, &hReader));
  Ref reader(reinterpret_cast<HYObject>(hReader));
  Y_ASSERT_OK(YMatchingDetailsBaseDeserialize(details, hReader, 0, 0));
  // Equal bytes also show that the items were replaced and not added to: appended ones would make
  // the record longer.
  EXPECT_EQ(Save(details), bytes);
}

// Random bit flips never crash or leak, and whatever was read disposes and
// clears.
TEST(DetailsStoredTest, BitFlipsLeaveDisposableDetails) {
  Ref small;
  Y_ASSERT_OK(YMatchingDetailsCreate(small.out()));
  Install(small, ybtFinger, 2, [](YInt32 i) {
    HYMatchingDetails hItem = NewFinger(Y_FALSE, 6);
    YFSubMatchingDetails_* p = YFSubMatchingDetailsOfUnchecked(Sub(hItem, kYFSubRecordMain));
    for (YInt32 k = 0; k < 6; ++k) p->matedMinutiae[k] = {k, k + i};
    p->matchedCount = 6;
    return hItem;
  });
  Install(small, ybtIris, 1, [](YInt32) {
    HYMatchingDetails hItem = nullptr;
    Y_EXPECT_OK(YEMatchingDetailsCreate(&hItem));
    return hItem;
  });
  const Bytes bytes = Save(small);
  // A fixed start gives the same flips on each run, so a failure can be repeated. The state
  // carries on from round to round.
  YUInt32 state = 12345;
  for (YInt32 round = 0; round < 3000; ++round) {
    Bytes flipped = bytes;
    // One to four flips per round: round 0 makes one, round 3 makes four, round 4 one again. Two
    // flips may hit the same bit and cancel out.
    for (YInt32 k = 0; k < 1 + round % 4; ++k) {
      state = state * 1103515245u + 12345u;
      // The lowest bits of such a generator repeat after few steps, so they are shifted out before
      // the remainder is taken. Bit 13, for example, is bit 5 of byte 1.
      YSizeType bit = (state >> 8) % (flipped.size() * 8);
      flipped[bit / 8] ^= static_cast<YUInt8>(1u << (bit % 8));
    }
    // Read through the dispatcher so that a failed read leaves its details.
    Ref details;
    Y_ASSERT_OK(YMatchingDetailsCreate(details.out()));
    HYStream hStream = nullptr;
    Y_ASSERT_OK(YMemoryStreamCreateFromMemory(flipped.data(), flipped.size(), yfaRead, Y_FALSE, &hStream));
    Ref stream(reinterpret_cast<HYObject>(hStream));
    HYBinaryReader hReader = nullptr;
    Y_ASSERT_OK(YBinaryReaderCreate(hStream, yboLittleEndian, &hReader));
    Ref reader(reinterpret_cast<HYObject>(hReader));
    YResult result = YMatchingDetailsBaseDeserialize(details, hReader, 0, 0);
    // A flip in a plain value may still leave a valid record, so success is allowed alongside the
    // two errors of a damaged or shortened one.
    EXPECT_TRUE(result == Y_OK || result == Y_E_FILE_FORMAT || result == Y_E_END_OF_STREAM) << result;
    // Clearing has to work on details that a failed read left partly filled.
    Y_EXPECT_OK(YMatchingDetailsBaseClear(details));
    // Released by hand and not by the holder, so the result of the disposal can be checked too.
    Y_EXPECT_OK(YObjectUnref(details.release()));
  }
}

// The bytes a part writer writes into a new stream.
template <typename Write>
Bytes WritePart(Write write) {
  HYStream hStream = nullptr;
  Y_EXPECT_OK(YMemoryStreamCreate(&hStream));
  Ref stream(reinterpret_cast<HYObject>(hStream));
  HYBinaryWriter hWriter = nullptr;
  Y_EXPECT_OK(YBinaryWriterCreate(hStream, yboLittleEndian, &hWriter));
  Ref writer(reinterpret_cast<HYObject>(hWriter));
  Y_EXPECT_OK(write(hWriter));
  // The writer is let go before the stream gives up its buffer, so nothing can write to the stream
  // after that.
  writer.reset();
  void* pBlock = nullptr;
  YSizeType size = 0;
  // The detached block now belongs to this function, which copies it and then frees it.
  Y_EXPECT_OK(YMemoryStreamDetachBuffer(hStream, &pBlock, &size));
  Bytes bytes(static_cast<const YUInt8*>(pBlock), static_cast<const YUInt8*>(pBlock) + size);
  YMemoryFree(pBlock);
  return bytes;
}

// Reads a fingers or palms part from bytes into details, accepting versions
// up to highest; *pConsumed takes the stream position after it.
YResult ReadFingersPart(Bytes bytes, HYMatchingDetails hDetails, YUInt8 highest, YInt64* pConsumed = nullptr) {
  HYStream hStream = nullptr;
  Y_EXPECT_OK(YMemoryStreamCreateFromMemory(bytes.data(), bytes.size(), yfaRead, Y_FALSE, &hStream));
  Ref stream(reinterpret_cast<HYObject>(hStream));
  HYBinaryReader hReader = nullptr;
  Y_EXPECT_OK(YBinaryReaderCreate(hStream, yboLittleEndian, &hReader));
  Ref reader(reinterpret_cast<HYObject>(hReader));
  // Errors are returned and not checked here, since callers also pass damaged parts and null
  // details.
  YResult result = YMatchingDetailsReadFingersPart(hDetails, hReader, 0, highest);
  if (pConsumed != nullptr) {
    Y_EXPECT_OK(YStreamGetPosition(hStream, pConsumed));
  }
  return result;
}

// The fingers and the palms part as the record holds them read back alone:
// the part's own palm flag chooses the fields, the reader stops after the
// part, and the details read write the same part again, also when read into
// details that already hold items.
TEST(DetailsStoredTest, FingersPartReadsBackWhatItsWriterWrites) {
  Ref details;
  MakeFullDetails(&details);
  const Bytes record = Save(details);
  for (YBoolean palm : {Y_FALSE, Y_TRUE}) {
    SCOPED_TRACE(palm ? "palms" : "fingers");
    // The 2 matches the version byte that the fingers part carries in a whole record; otherwise
    // the comparison with the record's bytes below would fail.
    Bytes part = WritePart([&](HYBinaryWriter hWriter) {
      return YMatchingDetailsWriteFingersPart(details, palm, hWriter, 0, 2);
    });
    // The part must be shorter than the record, which also keeps the iterator arithmetic below
    // within the record.
    ASSERT_LT(part.size(), record.size());
    // The fingers part follows the record's first 6 bytes; the palms part ends it.
    if (palm) {
      EXPECT_EQ(Bytes(record.end() - static_cast<std::ptrdiff_t>(part.size()), record.end()), part);
    } else {
      // Six bytes come first: the version, four bytes of score and the flag that says the fingers
      // are present.
      EXPECT_EQ(Bytes(record.begin() + 6, record.begin() + 6 + static_cast<std::ptrdiff_t>(part.size())), part);
    }
    Ref read;
    Y_ASSERT_OK(YMatchingDetailsCreate(read.out()));
    // The second round reads into details already filled by the first. The finger count must stay
    // 2 and not grow to 4.
    for (int round = 0; round < 2; ++round) {
      Bytes withTail = part;
      withTail.push_back(0xAB);
      YInt64 consumed = 0;
      Y_ASSERT_OK(ReadFingersPart(withTail, read, 2, &consumed));
      EXPECT_EQ(static_cast<YInt64>(part.size()), consumed);
      YInt32 fingers = -1, palms = -1, score = -1;
      Y_ASSERT_OK(YMatchingDetailsGetFingerCount(read, &fingers));
      Y_ASSERT_OK(YMatchingDetailsGetPalmCount(read, &palms));
      // Just one of the two counts is filled, chosen by the flag in the part and not by an
      // argument of the read.
      EXPECT_EQ(palm ? 0 : 2, fingers);
      EXPECT_EQ(palm ? 1 : 0, palms);
      Y_ASSERT_OK(palm ? YMatchingDetailsGetPalmsScore(read, &score) : YMatchingDetailsGetFingersScore(read, &score));
      // 77 and 73 are the palms and fingers scores set in MakeFullDetails.
      EXPECT_EQ(palm ? 77 : 73, score);
      EXPECT_EQ(part, WritePart([&](HYBinaryWriter hWriter) {
                  return YMatchingDetailsWriteFingersPart(read, palm, hWriter, 0, 2);
                }));
    }
  }
}

// Hand-made parts: the versions the highest version admits, the palm flag,
// the ranges of scores, indexes and flags, an item without a body and a part
// cut short.
TEST(DetailsStoredTest, FingersPartVersionsFlagsAndRanges) {
  // An item header: score, index, body flag.
  auto item = [](YUInt32 score, YUInt16 index, YUInt8 body) {
    // Seven little-endian bytes: item(9, 3, 0) gives 9 0 0 0 3 0 0.
    return Bytes{static_cast<YUInt8>(score),        static_cast<YUInt8>(score >> 8), static_cast<YUInt8>(score >> 16),
                 static_cast<YUInt8>(score >> 24), static_cast<YUInt8>(index),      static_cast<YUInt8>(index >> 8),
                 body};
  };
  // A part of the version's layout with one item (no item when it is empty).
  auto part = [](YUInt8 version, YUInt8 palm, YUInt32 score, const Bytes& one) {
    Bytes b = {version};
    // Version 1 has no palm byte, so its header is one byte shorter: 6 bytes against 7.
    if (version != 1) b.push_back(palm);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<YUInt8>(score >> (8 * i)));
    b.push_back(one.empty() ? 0 : 1);
    b.insert(b.end(), one.begin(), one.end());
    return b;
  };
  struct Case {
    const char* name;
    Bytes bytes;
    YUInt8 highest;
    YResult code;
    bool palm;       // the fields filled
    YInt32 index;    // the item's MatchedIndex, when there is an item
  };
  // The index is a signed 16-bit number accepted from -1 to 255: 0xFFFF reads as -1, while 0xFFFE,
  // which is -2, and 256 are refused. Scores with the top bit set are negative and refused, for
  // the part as for an item. A body flag of 1 promises a body, so a part that ends there runs out
  // of stream.
  const Case cases[] = {
      {"version 1 has no palm byte", part(1, 0, 5, item(9, 3, 0)), 2, Y_OK, false, 3},
      {"version 1 when 1 is the highest", part(1, 0, 5, item(9, 3, 0)), 1, Y_OK, false, 3},
      {"version 2 above the highest", part(2, 0, 5, item(9, 3, 0)), 1, Y_E_FILE_FORMAT, false, 0},
      {"version 0", part(0, 0, 5, {}), 2, Y_E_FILE_FORMAT, false, 0},
      {"version 3", part(3, 0, 5, {}), 2, Y_E_FILE_FORMAT, false, 0},
      {"palm flag 2", part(2, 2, 5, {}), 2, Y_E_FILE_FORMAT, false, 0},
      {"palm part", part(2, 1, 5, item(9, 0xFFFF, 0)), 2, Y_OK, true, -1},
      {"empty fingers part", part(2, 0, 5, {}), 2, Y_OK, false, 0},
      {"negative part score", part(2, 0, 0x80000000u, {}), 2, Y_E_FILE_FORMAT, false, 0},
      {"negative item score", part(2, 0, 5, item(0xFFFFFFFFu, 3, 0)), 2, Y_E_FILE_FORMAT, false, 0},
      {"item index 255", part(2, 0, 5, item(9, 255, 0)), 2, Y_OK, false, 255},
      {"item index 256", part(2, 0, 5, item(9, 256, 0)), 2, Y_E_FILE_FORMAT, false, 0},
      {"item index -2", part(2, 0, 5, item(9, 0xFFFE, 0)), 2, Y_E_FILE_FORMAT, false, 0},
      {"body flag 2", part(2, 0, 5, item(9, 3, 2)), 2, Y_E_FILE_FORMAT, false, 0},
      {"body flag 1 without a body", part(2, 0, 5, item(9, 3, 1)), 2, Y_E_END_OF_STREAM, false, 0},
      {"cut in the item", Bytes{2, 0, 5, 0, 0, 0, 1, 9, 0}, 2, Y_E_END_OF_STREAM, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref read;
    Y_ASSERT_OK(YMatchingDetailsCreate(read.out()));
    YInt64 consumed = 0;
    ASSERT_EQ(c.code, ReadFingersPart(c.bytes, read, c.highest, &consumed));
    // After a refusal the contents of the details are not looked at, only the code.
    if (c.code != Y_OK) continue;
    EXPECT_EQ(static_cast<YInt64>(c.bytes.size()), consumed);
    // Bytes beyond the header mean that there is an item: version 1 with one item has 6 + 7 = 13
    // bytes, version 2 has 14.
    const bool hasItem = c.bytes.size() > (c.bytes[0] == 1 ? 6u : 7u);
    YInt32 fingers = -1, palms = -1, score = -1;
    Y_ASSERT_OK(YMatchingDetailsGetFingerCount(read, &fingers));
    Y_ASSERT_OK(YMatchingDetailsGetPalmCount(read, &palms));
    EXPECT_EQ(!c.palm && hasItem ? 1 : 0, fingers);
    EXPECT_EQ(c.palm && hasItem ? 1 : 0, palms);
    Y_ASSERT_OK(c.palm ? YMatchingDetailsGetPalmsScore(read, &score) : YMatchingDetailsGetFingersScore(read, &score));
    // Each accepted case has a part score of 5 and, if there is an item, an item score of 9, so
    // mixing up the two would show.
    EXPECT_EQ(5, score);
    if (!hasItem) continue;
    HYMatchingDetails hItem = nullptr;
    Y_ASSERT_OK(c.palm ? YMatchingDetailsGetPalmRaw(read, 0, &hItem) : YMatchingDetailsGetFingerRaw(read, 0, &hItem));
    YInt32 value = -1;
    Y_ASSERT_OK(YMatchingDetailsBaseGetScore(hItem, &value));
    EXPECT_EQ(9, value);
    Y_ASSERT_OK(YXMatchingDetailsGetMatchedIndex(hItem, &value));
    EXPECT_EQ(c.index, value);
    YBiometricType type = 0;
    Y_ASSERT_OK(YMatchingDetailsBaseGetBiometricType(hItem, &type));
    // The item's own type must follow the palm flag as well, even though it came without a body.
    EXPECT_EQ(c.palm ? ybtPalm : ybtFinger, type);
  }
  Ref read;
  Y_ASSERT_OK(YMatchingDetailsCreate(read.out()));
  Bytes empty = part(2, 0, 5, {});
  EXPECT_EQ(Y_E_ARGUMENT_NULL, ReadFingersPart(empty, nullptr, 2));
  // The message must name the argument that was null, not merely report the code.
  EXPECT_EQ("hMatchingDetails is NULL", ytest::TakeLastMessage());
  // Called directly, because the helper above always makes a reader of its own.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMatchingDetailsReadFingersPart(read, nullptr, 0, 2));
  EXPECT_EQ("hReader is NULL", ytest::TakeLastMessage());
}

TEST(DetailsStoredTest, OutParametersAreChecked) {
  Ref details;
  Y_ASSERT_OK(YMatchingDetailsCreate(details.out()));
  YSizeType size = 0;
  void* pBlock = nullptr;
  // Each of the two saving calls leaves out one output and passes the other, so both checks are
  // reached separately.
  EXPECT_EQ(YMatchingDetailsSaveToAllocatedMemory(details, 0, nullptr, &size), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(YMatchingDetailsSaveToAllocatedMemory(details, 0, &pBlock, nullptr), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(YMatchingDetailsCreateFromStream(nullptr, 0, nullptr), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(YObjectSaveToStream(details, nullptr, 0), Y_E_ARGUMENT_NULL);
}

}  // namespace
