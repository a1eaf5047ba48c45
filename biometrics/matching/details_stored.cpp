// The stored form of matching details: the little-endian record that the
// Serialize and Deserialize slots write and read, its fingers, palms, faces
// and irises parts, the finger and iris item bodies and the sub-details
// records, and saving to and creating from streams and heap blocks.
#include "biometrics/matching/matching_internal.h"

#include <cstring>

namespace {

// Writers stamp these versions and readers refuse a higher one, so a layout change must raise the
// matching constant and keep a branch for the older layout. Among these, the fingers part (from 2)
// and the finger body (from 3) read differently by version: from there on they carry a palm flag
// byte. Record versions 1 to 3 are read the same way.
constexpr YUInt8 kRecordVersion = 3;
constexpr YUInt8 kFingersPartVersion = 2;
constexpr YUInt8 kFacesPartVersion = 1;
constexpr YUInt8 kIrisesPartVersion = 1;
constexpr YUInt8 kFingerBodyVersion = 3;
constexpr YUInt8 kIrisBodyVersion = 1;
// An item count is stored in one byte, so 255 is the largest that survives a round trip.
constexpr YInt32 kMaxItemCount = 255;

// Writers report an out-of-range value in the object with this macro, readers report one in the
// input with Y_STORED_FORMAT. The argument serves only as a name for the report: WriteItemHeader
// uses the macro without having a variable called hMatchingDetails.
#define Y_DETAILS_INVALID() Y_REPORT_INVALID_ARG(hMatchingDetails)
#define Y_STORED_FORMAT() Y_REPORT_CODE(Y_E_FILE_FORMAT)

// The value ranges of a sub-details record, by the owner's modality.
struct SubRanges {
  // Inclusive, with 0 as the lower bound for both center coordinates.
  YInt32 maxCenter;
  // Inclusive and applied to both signs. It is twice maxCenter, and even the palm value 32766
  // still fits the signed 16-bit field.
  YInt32 maxTranslation;
  // Inclusive. Reader and writer also accept a count of -1, which stores no pairs.
  YInt32 maxMatchedCount;
  YInt32 maxPairIndex;  // exclusive
};
// Finger pair indices run from 0 to 254 and take one byte each, palm indices from 0 to 65534 and
// take two. A palm count can reach 65535, which a signed 16-bit field cannot hold, so palms store
// the count in 32 bits.
constexpr SubRanges kFingerRanges = {2047, 4094, 255, 255};
constexpr SubRanges kPalmRanges = {16383, 32766, 65535, 65535};

// Both -1 and 255 are legal, which is why an index is stored as a signed 16-bit value and not as a
// byte.
bool IsIndex(YInt32 value) noexcept { return value >= -1 && value <= 255; }

// A stored face similarity from a score and back: scores 0..180 survive.
YDouble ScoreToSimilarity(YInt32 score) noexcept {
  // Score 100 becomes 0.8 and 180 becomes 1.0. A score of 300 would give 1.3 and is capped, so it
  // reads back as 180. Callers have already refused negative scores.
  YDouble similarity = static_cast<YDouble>(score) / 400.0 + 0.55;
  return similarity > 1.0 ? 1.0 : similarity;
}

// Inverse of ScoreToSimilarity: 0.8 gives about 100.5, which truncates to 100. The added half
// rounds to the nearest score, so a floating-point result just under a whole number does not lose
// a point. Similarities below 0.55 become score 0, and on failure the target keeps its old value.
YResult ReadSimilarityScore(HYBinaryReader hReader, YInt32* pScore) noexcept {
  YDouble similarity = 0;
  Y_CHECK(YBinaryReaderReadDouble(hReader, &similarity));
  // The negated range test also refuses NaN, which fails both comparisons; converting NaN to an
  // integer would be undefined.
  if (!(similarity >= 0.0 && similarity <= 1.0)) return Y_STORED_FORMAT();
  *pScore = similarity < 0.55 ? 0 : static_cast<YInt32>((similarity - 0.55) * 400.0 + 0.5);
  return Y_OK;
}

YResult ReadFlag(HYBinaryReader hReader, YUInt8* pValue) noexcept {
  Y_CHECK(YBinaryReaderReadByte(hReader, pValue));
  if (*pValue > 1) return Y_STORED_FORMAT();
  return Y_OK;
}

// The value is stored through pValue before it is tested, so after a format error the target may
// hold a negative number and must not be used.
YResult ReadScore(HYBinaryReader hReader, YInt32* pValue) noexcept {
  Y_CHECK(YBinaryReaderReadInt32(hReader, pValue));
  if (*pValue < 0) return Y_STORED_FORMAT();
  return Y_OK;
}

// Unlike ReadScore, this leaves the target untouched unless the index is in range.
YResult ReadIndex(HYBinaryReader hReader, YInt32* pValue) noexcept {
  YInt16 value = 0;
  Y_CHECK(YBinaryReaderReadInt16(hReader, &value));
  if (!IsIndex(value)) return Y_STORED_FORMAT();
  *pValue = value;
  return Y_OK;
}

// Releases the items one modality holds and installs an empty, zero-filled
// array of count slots; the items are then added one by one, raising the
// count, so that details cut short anywhere hold only valid handles.
YResult ResetItems(YMatchingDetailsItems* pItems, YInt32 count) noexcept {
  for (; pItems->count > 0; --pItems->count) {
    HYMatchingDetails hItem = pItems->items[pItems->count - 1];
    // The slot is cleared before the release, so the array never keeps a handle whose reference
    // has been given up.
    pItems->items[pItems->count - 1] = nullptr;
    Y_CHECK(YObjectUnref(hItem));
  }
  YMemoryFree(pItems->items);
  // Cleared before the allocation, so that a failing allocation leaves an empty list and not a
  // pointer to freed memory. A count of 0 stops here with no array.
  pItems->items = nullptr;
  if (count == 0) return Y_OK;
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocateArray(sizeof(HYMatchingDetails), count, &pBlock));
  std::memset(pBlock, 0, static_cast<YSizeType>(count) * sizeof(HYMatchingDetails));
  pItems->items = static_cast<HYMatchingDetails*>(pBlock);
  return Y_OK;
}

// Writes the six bytes that open a finger, palm or iris item: the score, then the matched index.
// Face items do not use it because they store their score as a similarity.
YResult WriteItemHeader(HYBinaryWriter hWriter, HYMatchingDetails hItem) noexcept {
  if (hItem == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  const YXMatchingDetails_* p = YXMatchingDetailsOfUnchecked(hItem);
  if (p->base.score < 0 || !IsIndex(p->matchedIndex)) return Y_DETAILS_INVALID();
  Y_CHECK(YBinaryWriterWriteInt32(hWriter, p->base.score));
  Y_CHECK(YBinaryWriterWriteInt16(hWriter, static_cast<YInt16>(p->matchedIndex)));
  return Y_OK;
}

// The count and the items of a fingers, palms or irises part, each written
// with its body.
YResult WriteItemsWithBodies(HYBinaryWriter hWriter, const YMatchingDetailsItems& items,
                             YResult (*writeBody)(HYMatchingDetails, HYBinaryWriter, YUInt32, YUInt8) noexcept,
                             YUInt32 flags, YUInt8 bodyVersion) noexcept {
  // Tested before the count narrows to a byte: 256 would be stored as 0, and the reader would take
  // the items that follow for the next part.
  if (items.count < 0 || items.count > kMaxItemCount) return Y_DETAILS_INVALID();
  Y_CHECK(YBinaryWriterWriteByte(hWriter, items.count));
  for (YInt32 i = 0; i < items.count; ++i) {
    Y_CHECK(WriteItemHeader(hWriter, items.items[i]));
    // Body flag. This writer stores 1 for each item, while the readers also accept 0 for an item
    // that ends after its header.
    Y_CHECK(YBinaryWriterWriteByte(hWriter, 1));
    Y_CHECK(writeBody(items.items[i], hWriter, flags, bodyVersion));
  }
  return Y_OK;
}

}  // namespace

// ---- Sub-details ---------------------------------------------------------------------------

YResult YFSubMatchingDetailsSerialize(HYMatchingDetails hMatchingDetails, HYBinaryWriter hWriter, YUInt32,
                                      YUInt16) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);
  Y_CHECK_ARG_NULL(hWriter);
  const YFSubMatchingDetails_* p = YFSubMatchingDetailsOfUnchecked(hMatchingDetails);
  // The modality decides the ranges and the field widths, and nothing in the record names it, so
  // the reader has to know the type beforehand. The version argument is ignored and the geometry
  // is written in any case, so the record must be read back with version 2 or higher. With two
  // pairs, a finger record takes 23 bytes and a palm record 29.
  const bool isPalm = p->base.biometricType == ybtPalm;
  const SubRanges& r = isPalm ? kPalmRanges : kFingerRanges;
  // Ranges are tested just before the casts that narrow them. Earlier fields are already written
  // by then, so a failed call leaves a partial record in the writer, which the caller has to
  // discard.
  if (p->centerX < 0 || p->centerX > r.maxCenter || p->centerY < 0 || p->centerY > r.maxCenter) {
    return Y_DETAILS_INVALID();
  }
  Y_CHECK(YBinaryWriterWriteUInt16(hWriter, static_cast<YUInt16>(p->centerX)));
  Y_CHECK(YBinaryWriterWriteUInt16(hWriter, static_cast<YUInt16>(p->centerY)));
  Y_CHECK(YBinaryWriterWriteByte(hWriter, p->rotation));
  if (p->translationX < -r.maxTranslation || p->translationX > r.maxTranslation ||
      p->translationY < -r.maxTranslation || p->translationY > r.maxTranslation) {
    return Y_DETAILS_INVALID();
  }
  Y_CHECK(YBinaryWriterWriteInt16(hWriter, static_cast<YInt16>(p->translationX)));
  Y_CHECK(YBinaryWriterWriteInt16(hWriter, static_cast<YInt16>(p->translationY)));
  if (p->matchedCount < -1 || p->matchedCount > r.maxMatchedCount) return Y_DETAILS_INVALID();
  if (isPalm) {
    Y_CHECK(YBinaryWriterWriteInt32(hWriter, p->matchedCount));
  } else {
    Y_CHECK(YBinaryWriterWriteInt16(hWriter, static_cast<YInt16>(p->matchedCount)));
  }
  // A matchedCount of -1 or 0 writes no pairs, and the record goes on with the score.
  for (YInt32 i = 0; i < p->matchedCount; ++i) {
    const YFMatedMinutia& pair = p->matedMinutiae[i];
    if (pair.Index1 < 0 || pair.Index1 >= r.maxPairIndex || pair.Index2 < 0 || pair.Index2 >= r.maxPairIndex) {
      return Y_DETAILS_INVALID();
    }
    if (isPalm) {
      Y_CHECK(YBinaryWriterWriteUInt16(hWriter, static_cast<YUInt16>(pair.Index1)));
      Y_CHECK(YBinaryWriterWriteUInt16(hWriter, static_cast<YUInt16>(pair.Index2)));
    } else {
      Y_CHECK(YBinaryWriterWriteByte(hWriter, pair.Index1));
      Y_CHECK(YBinaryWriterWriteByte(hWriter, pair.Index2));
    }
  }
  // Here -1 is a legal score, while the modality and item scores written elsewhere must be at
  // least 0.
  if (p->base.score < -1) return Y_DETAILS_INVALID();
  Y_CHECK(YBinaryWriterWriteInt32(hWriter, p->base.score));
  if (p->consistencyCount < -1) return Y_DETAILS_INVALID();
  return YBinaryWriterWriteInt32(hWriter, p->consistencyCount);
}

// Fills existing sub-details from one record. Fields are stored as they are read, so a failure
// part way leaves a mixture of new and old values.
YResult YFSubMatchingDetailsDeserialize(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader, YUInt32,
                                        YUInt16 version) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);
  Y_CHECK_ARG_NULL(hReader);
  YFSubMatchingDetails_* p = YFSubMatchingDetailsOfUnchecked(hMatchingDetails);
  HYObject hOwner = nullptr;
  // The owner's type is copied first because it selects the ranges and widths used below. The weak
  // reference yields a counted handle, which is released again at once. If the owner is gone, the
  // type already set on the sub-details is used.
  Y_CHECK(YWeakReferenceGet(&p->owner, &hOwner));
  if (hOwner != nullptr) {
    p->base.biometricType = YMatchingDetailsBaseOfUnchecked(hOwner)->biometricType;
    Y_CHECK(YObjectUnref(hOwner));
  }
  const bool isPalm = p->base.biometricType == ybtPalm;
  const SubRanges& r = isPalm ? kPalmRanges : kFingerRanges;
  // Below version 2 the record starts directly with the pair count, and the center, rotation and
  // translation keep their current values.
  if (version >= 2) {
    YUInt16 centerX = 0, centerY = 0;
    YUInt8 rotation = 0;
    YInt16 translationX = 0, translationY = 0;
    Y_CHECK(YBinaryReaderReadUInt16(hReader, &centerX));
    Y_CHECK(YBinaryReaderReadUInt16(hReader, &centerY));
    if (centerX > r.maxCenter || centerY > r.maxCenter) return Y_STORED_FORMAT();
    p->centerX = centerX;
    p->centerY = centerY;
    Y_CHECK(YBinaryReaderReadByte(hReader, &rotation));
    p->rotation = rotation;
    Y_CHECK(YBinaryReaderReadInt16(hReader, &translationX));
    Y_CHECK(YBinaryReaderReadInt16(hReader, &translationY));
    if (translationX < -r.maxTranslation || translationX > r.maxTranslation || translationY < -r.maxTranslation ||
        translationY > r.maxTranslation) {
      return Y_STORED_FORMAT();
    }
    p->translationX = translationX;
    p->translationY = translationY;
  }
  YInt32 matchedCount = 0;
  if (isPalm) {
    Y_CHECK(YBinaryReaderReadInt32(hReader, &matchedCount));
  } else {
    YInt16 count16 = 0;
    Y_CHECK(YBinaryReaderReadInt16(hReader, &count16));
    matchedCount = count16;
  }
  if (matchedCount < -1 || matchedCount > r.maxMatchedCount) return Y_STORED_FORMAT();
  // The block grows only when it is too small. If reallocation fails, the old pointer, capacity
  // and count are all still in place.
  if (matchedCount > 0 && p->capacity < matchedCount) {
    void* pBlock = p->matedMinutiae;
    Y_CHECK(YMemoryReallocate(&pBlock, static_cast<YSizeType>(matchedCount) * sizeof(YFMatedMinutia)));
    p->matedMinutiae = static_cast<YFMatedMinutia*>(pBlock);
  }
  if (matchedCount > 0) {
    // The count is set before the pairs are read, so zeroing first means that input ending early
    // leaves zero pairs behind the count and not uninitialized memory.
    std::memset(p->matedMinutiae, 0, static_cast<YSizeType>(matchedCount) * sizeof(YFMatedMinutia));
  }
  p->capacity = matchedCount;
  p->matchedCount = matchedCount;
  for (YInt32 i = 0; i < matchedCount; ++i) {
    YInt32 index1 = 0, index2 = 0;
    if (isPalm) {
      YUInt16 a = 0, b = 0;
      Y_CHECK(YBinaryReaderReadUInt16(hReader, &a));
      Y_CHECK(YBinaryReaderReadUInt16(hReader, &b));
      index1 = a;
      index2 = b;
    } else {
      YUInt8 a = 0, b = 0;
      Y_CHECK(YBinaryReaderReadByte(hReader, &a));
      Y_CHECK(YBinaryReaderReadByte(hReader, &b));
      index1 = a;
      index2 = b;
    }
    // Both values come from unsigned reads, so only the upper bound needs a test. A finger index
    // byte of 255 is refused here.
    if (index1 >= r.maxPairIndex || index2 >= r.maxPairIndex) return Y_STORED_FORMAT();
    p->matedMinutiae[i] = {index1, index2};
  }
  YInt32 score = 0, consistencyCount = 0;
  Y_CHECK(YBinaryReaderReadInt32(hReader, &score));
  if (score < -1) return Y_STORED_FORMAT();
  p->base.score = score;
  Y_CHECK(YBinaryReaderReadInt32(hReader, &consistencyCount));
  if (consistencyCount < -1) return Y_STORED_FORMAT();
  p->consistencyCount = consistencyCount;
  return Y_OK;
}

// ---- Item bodies -----------------------------------------------------------------------------

YResult YFMatchingDetailsWriteBody(HYMatchingDetails hMatchingDetails, HYBinaryWriter hWriter, YUInt32 flags,
                                   YUInt8 version) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);
  Y_CHECK_ARG_NULL(hWriter);
  // The body is the version, the palm flag, the score and then the sub-details in array order. No
  // sub-details count is stored, so the reading object must already hold as many as the written
  // one.
  const YFMatchingDetails_* p = YFMatchingDetailsOfUnchecked(hMatchingDetails);
  Y_CHECK(YBinaryWriterWriteByte(hWriter, version));
  Y_CHECK(YBinaryWriterWriteByte(hWriter, p->x.base.biometricType == ybtPalm ? 1 : 0));
  if (p->x.base.score < 0) return Y_REPORT_INVALID_ARG(pMatchingDetails);
  Y_CHECK(YBinaryWriterWriteInt32(hWriter, p->x.base.score));
  for (HYMatchingDetails hSub : p->subDetails) Y_CHECK(YMatchingDetailsBaseSerialize(hSub, hWriter, flags, version));
  return Y_OK;
}

// Fills an item that already exists together with its sub-details; nothing is created here.
YResult YFMatchingDetailsReadBody(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader, YUInt32 flags,
                                  YUInt8 highestVersion) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);
  Y_CHECK_ARG_NULL(hReader);
  YFMatchingDetails_* p = YFMatchingDetailsOfUnchecked(hMatchingDetails);
  YUInt8 version = 0, palm = 0;
  Y_CHECK(YBinaryReaderReadByte(hReader, &version));
  if (version == 0 || version > highestVersion) return Y_STORED_FORMAT();
  if (version >= 3) Y_CHECK(ReadFlag(hReader, &palm));
  // Must be set before the sub-details are read, since a record owned by this item takes its type
  // from here to choose its field widths. A body below version 3 has no flag and is read as a
  // finger.
  p->x.base.biometricType = palm != 0 ? ybtPalm : ybtFinger;
  YInt32 score = 0;
  Y_CHECK(ReadScore(hReader, &score));
  p->x.base.score = score;
  // Every sub-details record inside the stored form carries its geometry.
  for (HYMatchingDetails hSub : p->subDetails) {
    // The version passed on is highestVersion, not the one read from the body. Passing a body
    // version of 1 would make the sub-details reader skip the geometry and take center bytes for
    // the pair count.
    Y_CHECK(YMatchingDetailsBaseDeserialize(hSub, hReader, flags, highestVersion));
  }
  return Y_OK;
}

// An iris body is five bytes, the version and the score, and has no sub-details.
YResult YEMatchingDetailsWriteBody(HYMatchingDetails hMatchingDetails, HYBinaryWriter hWriter, YUInt32,
                                   YUInt8 version) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK(YBinaryWriterWriteByte(hWriter, version));
  YInt32 score = YMatchingDetailsBaseOfUnchecked(hMatchingDetails)->score;
  if (score < 0) return Y_DETAILS_INVALID();
  return YBinaryWriterWriteInt32(hWriter, score);
}

YResult YEMatchingDetailsReadBody(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader, YUInt32,
                                  YUInt8 highestVersion) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);
  Y_CHECK_ARG_NULL(hReader);
  YUInt8 version = 0;
  Y_CHECK(YBinaryReaderReadByte(hReader, &version));
  if (version != 1 || version > highestVersion) return Y_STORED_FORMAT();
  YInt32 score = 0;
  Y_CHECK(ReadScore(hReader, &score));
  // The body repeats the score from the item header, and since it is read later, its value is the
  // one that stays.
  YMatchingDetailsBaseOfUnchecked(hMatchingDetails)->score = score;
  return Y_OK;
}

// ---- Parts -------------------------------------------------------------------------------------

YResult YMatchingDetailsWriteFingersPart(HYMatchingDetails hMatchingDetails, YBoolean isPalm, HYBinaryWriter hWriter,
                                         YUInt32 flags, YUInt8 version) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);
  Y_CHECK_ARG_NULL(hWriter);
  YMatchingDetails_* p = YMatchingDetailsOfUnchecked(hMatchingDetails);
  // Fingers and palms share one layout; the flag written below tells the reader which list to
  // fill. An empty part takes seven bytes: version, flag, four bytes of score and a count of 0.
  const YMatchingDetailsItems& items = isPalm ? p->palms : p->fingers;
  Y_CHECK(YBinaryWriterWriteByte(hWriter, version));
  Y_CHECK(YBinaryWriterWriteByte(hWriter, isPalm ? 1 : 0));
  if (items.score < 0) return Y_REPORT_INVALID_ARG(pMatchDetails);
  Y_CHECK(YBinaryWriterWriteInt32(hWriter, items.score));
  return WriteItemsWithBodies(hWriter, items, YFMatchingDetailsWriteBody, flags, kFingerBodyVersion);
}

// Reads a fingers or palms part; the part's palm flag decides which fields it
// fills, and a part whose fields are in refused fails with -29.
static YResult ReadFingersPart(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader, YUInt32 flags,
                        YUInt8 highestVersion, YBiometricType refused, YBoolean* pIsPalm) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);
  Y_CHECK_ARG_NULL(hReader);
  YMatchingDetails_* p = YMatchingDetailsOfUnchecked(hMatchingDetails);
  YUInt8 version = 0, palm = 0;
  Y_CHECK(YBinaryReaderReadByte(hReader, &version));
  if (version == 0 || version > highestVersion) return Y_STORED_FORMAT();
  // A version 1 part has no flag, so it fills the fingers even when it stands in the palms
  // position.
  if (version >= 2) Y_CHECK(ReadFlag(hReader, &palm));
  // Tested before ResetItems runs, so the items read from the first part are still there when a
  // second one is refused.
  if ((refused & (palm != 0 ? ybtPalm : ybtFinger)) != 0) return Y_STORED_FORMAT();
  if (pIsPalm != nullptr) *pIsPalm = palm != 0 ? Y_TRUE : Y_FALSE;
  YInt32 score = 0;
  Y_CHECK(ReadScore(hReader, &score));
  YUInt8 count = 0;
  Y_CHECK(YBinaryReaderReadByte(hReader, &count));
  YMatchingDetailsItems& items = palm != 0 ? p->palms : p->fingers;
  // Drops the items this modality held before the new ones are read, so a later failure does not
  // bring the old ones back.
  Y_CHECK(ResetItems(&items, count));
  items.score = score;
  for (YInt32 i = 0; i < count; ++i) {
    HYMatchingDetails hItem = nullptr;
    Y_CHECK(YFMatchingDetailsCreate(palm != 0 ? Y_TRUE : Y_FALSE, -1, -1, -1, -1, -1, -1, &hItem));
    // The item joins the list before its fields are read. From then on the details hold the
    // reference, and the early returns below need no cleanup of their own.
    items.items[items.count++] = hItem;
    YInt32 itemScore = 0, matchedIndex = 0;
    Y_CHECK(ReadScore(hReader, &itemScore));
    YMatchingDetailsBaseOfUnchecked(hItem)->score = itemScore;
    Y_CHECK(ReadIndex(hReader, &matchedIndex));
    YXMatchingDetailsOfUnchecked(hItem)->matchedIndex = matchedIndex;
    YUInt8 hasBody = 0;
    Y_CHECK(ReadFlag(hReader, &hasBody));
    // The body's score replaces the one taken from the header. Without a body, the header's score
    // stays.
    if (hasBody != 0) Y_CHECK(YFMatchingDetailsReadBody(hItem, hReader, flags, kFingerBodyVersion));
  }
  return Y_OK;
}

// With ybtNone nothing is refused, so a second call for the same modality replaces the items of
// the first.
YResult YMatchingDetailsReadFingersPart(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader, YUInt32 flags,
                                        YUInt8 highestVersion) noexcept {
  return ReadFingersPart(hMatchingDetails, hReader, flags, highestVersion, ybtNone, nullptr);
}

// Scores are written as similarity doubles, so any above 180 comes back as 180. Face items have
// neither a body flag nor a body: each is ten bytes, a double and a 16-bit index. An empty part
// takes twelve bytes.
YResult YMatchingDetailsWriteFacesPart(HYMatchingDetails hMatchingDetails, HYBinaryWriter hWriter, YUInt32,
                                       YUInt8 version) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);
  Y_CHECK_ARG_NULL(hWriter);
  const YMatchingDetails_* p = YMatchingDetailsOfUnchecked(hMatchingDetails);
  Y_CHECK(YBinaryWriterWriteByte(hWriter, version));
  if (p->faces.score < 0) return Y_DETAILS_INVALID();
  Y_CHECK(YBinaryWriterWriteDouble(hWriter, ScoreToSimilarity(p->faces.score)));
  if (!IsIndex(p->facesMatchedIndex)) return Y_DETAILS_INVALID();
  Y_CHECK(YBinaryWriterWriteInt16(hWriter, static_cast<YInt16>(p->facesMatchedIndex)));
  // The same limit as in WriteItemsWithBodies, repeated because faces do not go through that
  // function.
  if (p->faces.count < 0 || p->faces.count > kMaxItemCount) return Y_DETAILS_INVALID();
  Y_CHECK(YBinaryWriterWriteByte(hWriter, p->faces.count));
  for (YInt32 i = 0; i < p->faces.count; ++i) {
    HYMatchingDetails hItem = p->faces.items[i];
    if (hItem == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
    const YXMatchingDetails_* pItem = YXMatchingDetailsOfUnchecked(hItem);
    if (pItem->base.score < 0 || !IsIndex(pItem->matchedIndex)) return Y_DETAILS_INVALID();
    Y_CHECK(YBinaryWriterWriteDouble(hWriter, ScoreToSimilarity(pItem->base.score)));
    Y_CHECK(YBinaryWriterWriteInt16(hWriter, static_cast<YInt16>(pItem->matchedIndex)));
  }
  return Y_OK;
}

// Mirrors the faces writer field by field. The part's score and index go straight into the object,
// so they change even if a later item fails.
YResult YMatchingDetailsReadFacesPart(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader, YUInt32,
                                      YUInt8 highestVersion) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);
  Y_CHECK_ARG_NULL(hReader);
  YMatchingDetails_* p = YMatchingDetailsOfUnchecked(hMatchingDetails);
  YUInt8 version = 0;
  Y_CHECK(YBinaryReaderReadByte(hReader, &version));
  if (version != 1 || version > highestVersion) return Y_STORED_FORMAT();
  Y_CHECK(ReadSimilarityScore(hReader, &p->faces.score));
  Y_CHECK(ReadIndex(hReader, &p->facesMatchedIndex));
  YUInt8 count = 0;
  Y_CHECK(YBinaryReaderReadByte(hReader, &count));
  // Sets the count back to 0 and sizes the array, so the loop can append by raising the count and
  // never passes the end.
  Y_CHECK(ResetItems(&p->faces, count));
  for (YInt32 i = 0; i < count; ++i) {
    HYMatchingDetails hItem = nullptr;
    Y_CHECK(YLMatchingDetailsCreate(&hItem));
    p->faces.items[p->faces.count++] = hItem;
    Y_CHECK(ReadSimilarityScore(hReader, &YMatchingDetailsBaseOfUnchecked(hItem)->score));
    Y_CHECK(ReadIndex(hReader, &YXMatchingDetailsOfUnchecked(hItem)->matchedIndex));
  }
  return Y_OK;
}

// The iris part has no palm flag, so an empty one takes six bytes. Its items use the same header,
// flag and body sequence as the finger items.
YResult YMatchingDetailsWriteIrisesPart(HYMatchingDetails hMatchingDetails, HYBinaryWriter hWriter, YUInt32 flags,
                                        YUInt8 version) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);
  Y_CHECK_ARG_NULL(hWriter);
  const YMatchingDetails_* p = YMatchingDetailsOfUnchecked(hMatchingDetails);
  Y_CHECK(YBinaryWriterWriteByte(hWriter, version));
  if (p->irises.score < 0) return Y_REPORT_INVALID_ARG(pMatchDetails);
  Y_CHECK(YBinaryWriterWriteInt32(hWriter, p->irises.score));
  return WriteItemsWithBodies(hWriter, p->irises, YEMatchingDetailsWriteBody, flags, kIrisBodyVersion);
}

YResult YMatchingDetailsReadIrisesPart(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader, YUInt32 flags,
                                       YUInt8 highestVersion) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);
  Y_CHECK_ARG_NULL(hReader);
  YMatchingDetails_* p = YMatchingDetailsOfUnchecked(hMatchingDetails);
  YUInt8 version = 0;
  Y_CHECK(YBinaryReaderReadByte(hReader, &version));
  if (version != 1 || version > highestVersion) return Y_STORED_FORMAT();
  Y_CHECK(ReadScore(hReader, &p->irises.score));
  YUInt8 count = 0;
  Y_CHECK(YBinaryReaderReadByte(hReader, &count));
  Y_CHECK(ResetItems(&p->irises, count));
  for (YInt32 i = 0; i < count; ++i) {
    HYMatchingDetails hItem = nullptr;
    Y_CHECK(YEMatchingDetailsCreate(&hItem));
    // Added to the list before its score and index are read, so a failure below leaves the item
    // owned by the details.
    p->irises.items[p->irises.count++] = hItem;
    Y_CHECK(ReadScore(hReader, &YMatchingDetailsBaseOfUnchecked(hItem)->score));
    Y_CHECK(ReadIndex(hReader, &YXMatchingDetailsOfUnchecked(hItem)->matchedIndex));
    YUInt8 hasBody = 0;
    Y_CHECK(ReadFlag(hReader, &hasBody));
    if (hasBody != 0) Y_CHECK(YEMatchingDetailsReadBody(hItem, hReader, flags, kIrisBodyVersion));
  }
  return Y_OK;
}

// ---- The record ----------------------------------------------------------------------------------

YResult YMatchingDetailsSerialize(HYMatchingDetails hMatchingDetails, HYBinaryWriter hWriter, YUInt32 flags,
                                  YUInt16) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);
  Y_CHECK_ARG_NULL(hWriter);
  // The type bits alone decide which parts are written. Items held by a modality whose bit is
  // clear are left out without an error.
  YBiometricType type = YMatchingDetailsBaseOfUnchecked(hMatchingDetails)->biometricType;
  Y_CHECK(YBinaryWriterWriteByte(hWriter, kRecordVersion));
  YInt32 score = YMatchingDetailsBaseOfUnchecked(hMatchingDetails)->score;
  if (score < 0) return Y_DETAILS_INVALID();
  Y_CHECK(YBinaryWriterWriteInt32(hWriter, score));
  const bool hasFingers = (type & ybtFinger) != 0;
  // Each position has a presence byte even when its part is absent, so a record with no modalities
  // is nine bytes: the version, the score and four zero flags.
  Y_CHECK(YBinaryWriterWriteByte(hWriter, hasFingers ? 1 : 0));
  if (hasFingers) Y_CHECK(YMatchingDetailsWriteFingersPart(hMatchingDetails, Y_FALSE, hWriter, flags, kFingersPartVersion));
  const bool hasFaces = (type & ybtFace) != 0;
  Y_CHECK(YBinaryWriterWriteByte(hWriter, hasFaces ? 1 : 0));
  if (hasFaces) Y_CHECK(YMatchingDetailsWriteFacesPart(hMatchingDetails, hWriter, flags, kFacesPartVersion));
  const bool hasIrises = (type & ybtIris) != 0;
  Y_CHECK(YBinaryWriterWriteByte(hWriter, hasIrises ? 1 : 0));
  if (hasIrises) Y_CHECK(YMatchingDetailsWriteIrisesPart(hMatchingDetails, hWriter, flags, kIrisesPartVersion));
  // Palms come last although they share the fingers writer. The order here has to match kOrder in
  // YMatchingDetailsDeserialize.
  const bool hasPalms = (type & ybtPalm) != 0;
  Y_CHECK(YBinaryWriterWriteByte(hWriter, hasPalms ? 1 : 0));
  if (hasPalms) Y_CHECK(YMatchingDetailsWriteFingersPart(hMatchingDetails, Y_TRUE, hWriter, flags, kFingersPartVersion));
  return Y_OK;
}

// Reads into an existing object. Modalities that the record does not contain keep their items and
// their type bits, because nothing is cleared up front.
YResult YMatchingDetailsDeserialize(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader, YUInt32 flags,
                                    YUInt16) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);
  Y_CHECK_ARG_NULL(hReader);
  YMatchingDetailsBase_* pBase = YMatchingDetailsBaseOfUnchecked(hMatchingDetails);
  YUInt8 version = 0;
  Y_CHECK(YBinaryReaderReadByte(hReader, &version));
  if (version == 0 || version > kRecordVersion) return Y_STORED_FORMAT();
  Y_CHECK(ReadScore(hReader, &pBase->score));
  // The modalities whose fields a part of this record filled: a second part
  // that fills the same fields is refused rather than replacing the first.
  YBiometricType filled = ybtNone;
  // A position is where a part stands, not necessarily what it fills: a part in the fingers
  // position with its palm flag set fills the palms.
  constexpr YBiometricType kOrder[] = {ybtFinger, ybtFace, ybtIris, ybtPalm};  // the record's part order
  for (YBiometricType position : kOrder) {
    YUInt8 present = 0;
    Y_CHECK(ReadFlag(hReader, &present));
    if (present == 0) continue;
    YBiometricType fills = position;
    if (position == ybtFinger || position == ybtPalm) {
      YBoolean isPalm = Y_FALSE;
      // The modalities filled so far are passed as the refused set. If the fingers position has
      // filled the palms, a palm part in the last position is refused, but one with its flag at 0
      // is accepted and fills the fingers.
      Y_CHECK(ReadFingersPart(hMatchingDetails, hReader, flags, kFingersPartVersion, filled, &isPalm));
      fills = isPalm ? ybtPalm : ybtFinger;
    } else if (position == ybtFace) {
      Y_CHECK(YMatchingDetailsReadFacesPart(hMatchingDetails, hReader, flags, kFacesPartVersion));
    } else {
      Y_CHECK(YMatchingDetailsReadIrisesPart(hMatchingDetails, hReader, flags, kIrisesPartVersion));
    }
    filled |= fills;
    // The bit is added only after its part was read completely, so a failed part does not announce
    // its modality.
    pBase->biometricType |= fills;
  }
  return Y_OK;
}

// ---- Streams and heap blocks ----------------------------------------------------------------------

namespace {

// Releases a temporary; a failing release replaces a successful result.
template <typename Handle>
YResult Release(Handle hHandle, YResult result) noexcept {
  HYObject hObject = reinterpret_cast<HYObject>(hHandle);
  if (hObject == nullptr) return result;
  // An earlier error takes precedence: the release must not replace the error already reported,
  // hence the variant that keeps it.
  if (Y_FAILED(result)) {
    YObjectUnrefKeepError(hObject);
    return result;
  }
  return YObjectUnref(hObject);
}

}  // namespace

// The writer is released whether or not serialization succeeded, and a failure part way leaves the
// bytes already written in the stream.
YResult YMatchingDetailsSave(HYObject hObject, HYStream hStream, YUInt32 flags) noexcept {
  Y_CHECK_ARG_NULL(hStream);
  HYBinaryWriter hWriter = nullptr;
  Y_CHECK(YBinaryWriterCreate(hStream, yboLittleEndian, &hWriter));
  // The version 0 has no effect on YMatchingDetailsSerialize, which ignores the argument and
  // stamps kRecordVersion itself.
  YResult result = YMatchingDetailsBaseSerialize(hObject, hWriter, flags, 0);
  return Release(hWriter, result);
}

// Saves through a temporary memory stream and hands its buffer to the caller, who then owns the
// block. Each output is cleared as soon as its pointer has passed the null check, so later
// failures leave null and 0.
extern "C" YResult YMatchingDetailsSaveToAllocatedMemory(HYMatchingDetails hMatchingDetails, YUInt32 flags,
                                                        void** ppBuffer, YSizeType* pBufferSize) noexcept {
  if (hMatchingDetails != nullptr) Y_CHECK_KIND(hMatchingDetails, YMatchingDetails);
  Y_CHECK_ARG_NULL(ppBuffer);
  *ppBuffer = nullptr;
  Y_CHECK_ARG_NULL(pBufferSize);
  *pBufferSize = 0;
  HYStream hStream = nullptr;
  Y_CHECK(YMemoryStreamCreate(&hStream));
  YResult result = YObjectSaveToStream(hMatchingDetails, hStream, flags);
  void* pBlock = nullptr;
  YSizeType size = 0;
  // The buffer is detached before the stream is released, so that it outlives the stream.
  if (Y_SUCCEEDED(result)) result = YMemoryStreamDetachBuffer(hStream, &pBlock, &size);
  result = Release(hStream, result);
  // Also reached when saving and detaching worked but the stream's release failed; the detached
  // block is then freed here because the caller will not receive it.
  if (Y_FAILED(result)) {
    YMemoryFree(pBlock);
    return result;
  }
  *ppBuffer = pBlock;
  *pBufferSize = size;
  return Y_OK;
}

// Returns a new object that the caller must release, and only after the whole record was read.
// Until then the output handle stays null.
extern "C" YResult YMatchingDetailsCreateFromStream(HYStream hStream, YUInt32 flags,
                                                   HYMatchingDetails* phMatchingDetails) noexcept {
  Y_CHECK_ARG_NULL(phMatchingDetails);
  *phMatchingDetails = nullptr;
  if (hStream != nullptr) Y_CHECK_KIND(hStream, YStream);
  HYBinaryReader hReader = nullptr;
  Y_CHECK(YBinaryReaderCreate(hStream, yboLittleEndian, &hReader));
  HYObject hObject = nullptr;
  YResult result = YObjectCreate(YMatchingDetailsTypeOf, &hObject);
  if (Y_SUCCEEDED(result)) result = YMatchingDetailsBaseDeserialize(hObject, hReader, flags, 0);
  // The reader is released on both paths before the result is judged, so a failing release also
  // discards the object that was read.
  result = Release(hReader, result);
  if (Y_FAILED(result)) {
    if (hObject != nullptr) YObjectUnrefKeepError(hObject);
    return result;
  }
  *phMatchingDetails = hObject;
  return Y_OK;
}

// Reads like YMatchingDetailsReadFingersPart and also reports which list the part filled. The flag
// is set before the score and items are read, so it may be set even when the call fails.
YResult YMatchingDetailsReadFingersPartEx(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader, YUInt32 flags,
                                          YUInt8 highestVersion, YBoolean* pIsPalm) noexcept {
  return ReadFingersPart(hMatchingDetails, hReader, flags, highestVersion, ybtNone, pIsPalm);
}
