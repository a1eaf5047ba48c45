// NIST_Com: the "NIST_COM" attribute block of NIST fingerprint files.  The
// instance holds one list of items (key, key hash, value), item 0 being the
// header whose value is the item count.  The block parses from and saves to
// its text form: one "key value" line per item, ended by a line feed.
//
// The header is protected: the index operations refuse index 0 (-12) and the
// key operations refuse the key "NIST_COM" (-10), so that the count line can
// be neither lost nor doubled.
#include "media/formats/wsq_private.h"

namespace {

// Keeps an ordered list of key and value strings and moves it between memory and line-based text.
// The exported functions check the handle, then the text and the index, and hand over to a few
// internal helpers: MakeItem builds an item owning its strings, and YNistComInsertItem or
// YNistComReplaceItem puts it in the list. Text comes in through Parse, which appends items as
// read, and goes out through YNistComSaveToStream in list order. The shared state is the item
// count, kept twice: as the length of the list and as the text value of item 0. So an edit that
// adds or removes items must finish with YNistComUpdateCount.
struct NistComItem {
  HYString Key;
  // Hash of Key, stored so that YNistComFind can skip most items without comparing text. It must
  // be the hash of the Key beside it, or the item cannot be found.
  YUInt32 KeyHash;
  // An owned reference like Key. MakeItem stores the empty string where no value is given.
  HYString Value;
};

struct NistCom {
  // Must stay the first member: an object handle is cast straight to NistCom*.
  YObject_ header;
  // Holds NistComItem entries by value. The list moves them as plain bytes, so the references
  // inside are counted by hand through MakeItem and ReleaseItem.
  YList items;
};

// Casts without looking at the type, so exported functions call CheckedBlock before they come
// here.
NistCom* NistComOfUnchecked(HYObject hNistCom) { return reinterpret_cast<NistCom*>(hNistCom); }

constexpr YWChar kHeaderKey[] = u"NIST_COM";
constexpr YInt32 kHeaderKeyLength = 8;

// Points into the list's storage. Fetch it again after an insertion or removal, which may move the
// items.
NistComItem* Items(NistCom* pBlock) { return static_cast<NistComItem*>(pBlock->items.items); }

// The kind check of a block handed in: -11 for NULL, -10 with a message of
// its own for an object of another type.
YResult CheckedBlock(HYObject hNistCom) {
  Y_CHECK_ARG_NULL(hNistCom);
  if (!ycore::IsKind<YNistComTypeOf>(hNistCom)) {
    return ycore::ReportInvalidArgument(u"hNistCom is not a NIST_Com", u"hNistCom");
  }
  return Y_OK;
}

// Presets an empty text, so that a NULL string reads as length 0 with a usable pointer and callers
// need no NULL case of their own.
YResult Units(HYString hString, const YWChar** ppUnits, YInt32* pLength) {
  *ppUnits = u"";
  *pLength = 0;
  if (hString == nullptr) return Y_OK;
  return YStringGetBufferW(hString, pLength, ppUnits);
}

bool IsHeaderKey(HYString hKey) {
  const YWChar* p = nullptr;
  YInt32 length = 0;
  if (Y_FAILED(Units(hKey, &p, &length))) {
    // A key whose text cannot be read counts as not being the header. The error is cleared because
    // it is not passed on to the caller.
    ycore::ErrorClearLast();
    return false;
  }
  // The length is compared first, so the loop below cannot run past kHeaderKey. The match is
  // exact: "nist_com" is an ordinary key.
  if (length != kHeaderKeyLength) return false;
  for (YInt32 i = 0; i < length; ++i) {
    if (p[i] != kHeaderKey[i]) return false;
  }
  return true;
}

// The units of a key or value against the rule: below 128 and not white space.
YResult CheckUnits(HYString hText, const YWChar* szNonAscii, const YWChar* szWhiteSpace) {
  const YWChar* p = nullptr;
  YInt32 length = 0;
  Y_CHECK(Units(hText, &p, &length));
  // An empty or NULL text passes, which is what lets a value be absent; YNistComCheckKey refuses
  // an empty key itself. White space must be kept out because SplitLine cuts at it: a value "a b"
  // would be saved whole but read back as "a".
  for (YInt32 i = 0; i < length; ++i) {
    // Tested before white space, so a no-break space (160) is reported as non-ASCII. The limit
    // also matches the ASCII encoding used for saving and parsing.
    if (p[i] >= 128) return Y_REPORT(Y_E_ARGUMENT_FORMAT, szNonAscii, nullptr);
    if (YWCharIsWhiteSpace(p[i])) return Y_REPORT(Y_E_ARGUMENT_FORMAT, szWhiteSpace, nullptr);
  }
  return Y_OK;
}

YResult ReleaseItem(NistComItem* pItem) {
  YStringUnref(pItem->Key);
  YStringUnref(pItem->Value);
  // The pointers are cleared so that an item still in the list does not keep handles it no longer
  // owns.
  pItem->Key = nullptr;
  pItem->Value = nullptr;
  return Y_OK;
}

// ---- Type ----

YResult NistComInit(HYObject hObject) {
  // Leaves the list without even a header item; whoever creates the block has to append that
  // first.
  return YListInit(&NistComOfUnchecked(hObject)->items, sizeof(NistComItem), nullptr);
}

YResult NistComDispose(HYObject hObject) {
  NistCom* pBlock = NistComOfUnchecked(hObject);
  // The strings must go before the list, since the loop reads them from the storage that
  // YListDispose gives up.
  for (YInt32 i = 0; i < pBlock->items.count; ++i) ReleaseItem(&Items(pBlock)[i]);
  return YListDispose(&pBlock->items);
}

// Declared ahead because the type record below names it, while its body needs helpers that depend
// on the type functions defined after that record.
YResult NistComClone(HYObject hObject, HYObject* phClonedObject);
YResult NistComSave(HYObject hObject, HYStream hStream, YUInt32) { return YNistComSaveToStream(hObject, hStream); }

constexpr YObjectTypeRecord kNistComRecord = ycore::ObjectRecord(YMediaModuleOf, {
    .name = u"NIST_Com",
    .instanceSize = sizeof(NistCom),
    .isSealed = Y_TRUE,
    .instanceInit = NistComInit,
    .dispose = NistComDispose,
    .isCloneable = Y_TRUE,
    .slots = {
        .Clone = NistComClone,
        .Save = NistComSave,
    },
});

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YNistCom, kNistComRecord);

// ---- Internal helpers ----

namespace {

// Gives a block with no items at all. Parse and NistComClone append their own header as the first
// item, and YNistComCreate adds a fresh one.
YResult YNistComCreateEmpty(HYObject* phNistCom) { return YObjectCreate(YNistComTypeOf, phNistCom); }

// Rewrites the header's value from the list length. The header counts itself, so a block with two
// pairs says "3".
YResult YNistComUpdateCount(HYObject hNistCom) {
  NistCom* pBlock = NistComOfUnchecked(hNistCom);
  // Without items there is no header to write to.
  if (pBlock->items.count == 0) return Y_OK;
  ycore::Ref<HYString> count;
  // The new text is made before the old one is released, so a failure here leaves the header with
  // a valid value.
  Y_CHECK(YInt32ToString(pBlock->items.count, nullptr, count.out()));
  NistComItem* pHeader = &Items(pBlock)[0];
  YStringUnref(pHeader->Value);
  pHeader->Value = count.release();
  return Y_OK;
}

YResult HashOf(HYString hKey, YUInt32* pHash) {
  if (hKey == nullptr) {
    *pHash = 0;
    return Y_OK;
  }
  return YStringGetHashCode(hKey, pHash);
}

// A new item with its own references (an absent value is the empty string).
YResult MakeItem(HYString hKey, YUInt32 keyHash, HYString hValue, NistComItem* pItem) {
  // The references stay in these holders until every step has succeeded. A failure part way
  // releases them and leaves *pItem untouched.
  ycore::Ref<HYString> key, value;
  Y_CHECK(YStringClone(hKey, key.out()));
  if (key.get() == nullptr) Y_CHECK(YStringGetEmpty(key.out()));
  // A keyHash of 0 means "not known yet". A key whose hash really is 0 is merely hashed again,
  // with the same result.
  if (keyHash == 0) Y_CHECK(HashOf(key.get(), &keyHash));
  if (hValue != nullptr) {
    Y_CHECK(YStringClone(hValue, value.out()));
  } else {
    Y_CHECK(YStringGetEmpty(value.out()));
  }
  pItem->Key = key.release();
  pItem->KeyHash = keyHash;
  pItem->Value = value.release();
  return Y_OK;
}

YResult YNistComInsertItem(HYObject hNistCom, YInt32 index, HYString hKey, YUInt32 keyHash, HYString hValue) {
  NistComItem item{};
  Y_CHECK(MakeItem(hKey, keyHash, hValue, &item));
  YResult result = YListInsert(&NistComOfUnchecked(hNistCom)->items, index, nullptr, &item, sizeof item);
  // After a successful insertion the list's copy owns the strings; only on failure do they still
  // belong to the local item.
  if (Y_FAILED(result)) ReleaseItem(&item);
  return result;
}

YResult YNistComReplaceItem(HYObject hNistCom, YInt32 index, HYString hKey, YUInt32 keyHash, HYString hValue) {
  NistCom* pBlock = NistComOfUnchecked(hNistCom);
  Y_CHECK_ARG_IN_RANGE(index, index >= 0 && index < pBlock->items.count);
  NistComItem item{};
  // Built before the old item is released, for two reasons: a failure keeps the old item, and hKey
  // may be the old item's own Key, as when YNistComSetValue calls, and must not lose its last
  // reference first.
  Y_CHECK(MakeItem(hKey, keyHash, hValue, &item));
  NistComItem* pOld = &Items(pBlock)[index];
  ReleaseItem(pOld);
  *pOld = item;
  return Y_OK;
}

// The first item with the key: hash first, then the units.  *pIndex is -1
// when there is none (a NULL or empty key finds nothing).
YResult YNistComFind(HYObject hNistCom, HYString hKey, YBoolean checkKey, YUInt32* pKeyHash, YInt32* pIndex,
                     NistComItem** ppItem) {
  *pIndex = -1;
  // On a match *ppItem points into the list's storage, so it is good only until the list changes.
  if (ppItem != nullptr) *ppItem = nullptr;
  // YNistComSetValue asks for this check because it may go on to store the key. YNistComGetValue
  // does not, so a malformed key is simply not found.
  if (checkKey) Y_CHECK(YNistComCheckKey(hKey));
  const YWChar* pKey = nullptr;
  YInt32 keyLength = 0;
  Y_CHECK(Units(hKey, &pKey, &keyLength));
  YUInt32 hash = 0;
  Y_CHECK(HashOf(hKey, &hash));
  // Handed back even when nothing matches, so that the caller can append the key without hashing
  // it again.
  if (pKeyHash != nullptr) *pKeyHash = hash;
  if (keyLength == 0) return Y_OK;
  NistCom* pBlock = NistComOfUnchecked(hNistCom);
  for (YInt32 i = 0; i < pBlock->items.count; ++i) {
    NistComItem* pItem = &Items(pBlock)[i];
    if (pItem->KeyHash != hash) continue;
    const YWChar* p = nullptr;
    YInt32 length = 0;
    Y_CHECK(Units(pItem->Key, &p, &length));
    // Equal hashes do not prove equal keys, so length and units decide. The length test comes
    // first and keeps memcmp within both texts.
    if (length != keyLength || std::memcmp(p, pKey, sizeof(YWChar) * static_cast<YSizeType>(length)) != 0) continue;
    *pIndex = i;
    if (ppItem != nullptr) *ppItem = pItem;
    return Y_OK;
  }
  return Y_OK;
}

YResult NistComClone(HYObject hObject, HYObject* phClonedObject) {
  Y_CHECK_ARG_NULL(hObject);
  Y_CHECK_ARG_NULL(phClonedObject);
  *phClonedObject = nullptr;
  ycore::Ref<HYObject> clone;
  Y_CHECK(YNistComCreateEmpty(clone.out()));
  NistCom* pBlock = NistComOfUnchecked(hObject);
  for (YInt32 i = 0; i < pBlock->items.count; ++i) {
    const NistComItem& item = Items(pBlock)[i];
    // Copies the header like any other item, with the stored hashes. Its count text is already
    // right for the copy, so YNistComUpdateCount is not needed.
    Y_CHECK(ymedia::YNistComAppendItem(clone.get(), item.Key, item.KeyHash, item.Value));
  }
  *phClonedObject = clone.release();
  return Y_OK;
}

// Validated insertion before index (index 0 is the header's place).
YResult InsertValidated(HYObject hNistCom, YInt32 index, HYString hKey, HYString hValue) {
  Y_CHECK(YNistComCheckKey(hKey));
  Y_CHECK(YNistComCheckValue(hValue));
  if (IsHeaderKey(hKey)) return ycore::ReportInvalidArgument(u"Key is reserved", nullptr);
  NistCom* pBlock = NistComOfUnchecked(hNistCom);
  Y_CHECK_ARG_NOT_NEGATIVE(index);
  // An index equal to the count appends. With three items 1, 2 and 3 are accepted, while 0 and 4
  // are refused.
  Y_CHECK_ARG_IN_RANGE(index, index != 0 && index <= pBlock->items.count);
  // The hash is passed as 0 for MakeItem to work out. No search for an equal key is made, so
  // adding can give duplicates, of which YNistComFind returns the first.
  Y_CHECK(YNistComInsertItem(hNistCom, index, hKey, 0, hValue));
  return YNistComUpdateCount(hNistCom);
}

bool IsBlank(YWChar c) { return YWCharIsWhiteSpace(c) != Y_FALSE; }

// Splits a line into its first two words; a missing word has length 0.
void SplitLine(const YWChar* p, YInt32 length, YInt32* pKeyStart, YInt32* pKeyLength, YInt32* pValueStart,
               YInt32* pValueLength) {
  // Four scans in turn: blanks, key, blanks, value. For "FOO  a b" the key starts at 0 with length
  // 3 and the value at 5 with length 1; the "b" is dropped. For "FOO " the value starts at 4 with
  // length 0.
  YInt32 i = 0;
  while (i < length && IsBlank(p[i])) ++i;
  *pKeyStart = i;
  while (i < length && !IsBlank(p[i])) ++i;
  *pKeyLength = i - *pKeyStart;
  while (i < length && IsBlank(p[i])) ++i;
  *pValueStart = i;
  while (i < length && !IsBlank(p[i])) ++i;
  *pValueLength = i - *pValueStart;
}

YResult Parse(HYStream hStream, HYObject* phNistCom) {
  ycore::Ref<HYObject> block, reader;
  Y_CHECK(YNistComCreateEmpty(block.out()));
  Y_CHECK(YStreamReaderCreateWithEncoding(hStream, yeAscii, Y_FALSE, reader.out()));
  // Starts at 1 so that the loop reads the header line, whose value then sets the real number.
  // "NIST_COM 3" leads to two more lines, and anything after them is not parsed.
  YInt32 expected = 1;
  for (YInt32 read = 0; read < expected;) {
    ycore::Ref<HYString> line;
    Y_CHECK(YTextReaderReadLine(reader.get(), line.out()));
    const YWChar* p = nullptr;
    YInt32 length = 0;
    Y_CHECK(Units(line.get(), &p, &length));
    YInt32 keyStart = 0, keyLength = 0, valueStart = 0, valueLength = 0;
    SplitLine(p, length, &keyStart, &keyLength, &valueStart, &valueLength);
    // A blank line ends the parse with the same error as a missing one, so the counted lines must
    // follow each other without gaps.
    if (line.get() == nullptr || keyLength == 0) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
    ycore::Ref<HYString> key, value;
    Y_CHECK(YStringCreateW(p + keyStart, keyLength, key.out()));
    // A missing value stays NULL and is stored as the empty string, which is how a line saved with
    // an empty value comes back.
    if (valueLength > 0) Y_CHECK(YStringCreateW(p + valueStart, valueLength, value.out()));
    if (read == 0) {
      if (!IsHeaderKey(key.get())) return ycore::FileFormat(u"Invalid NIST_COM signature");
      YInt32 count = 0;
      YBoolean parsed = Y_FALSE;
      if (value.get() != nullptr) Y_CHECK(YInt32TryParseW(value.get(), u"D", &count, &parsed));
      // A header without a value leaves parsed false and is refused here. A count below 1 cannot
      // be right, as the header itself is included.
      if (!parsed || count < 1) {
        return ycore::FileFormat(u"NIST_COM signature has invalid number of items");
      }
      expected = count;
    }
    // Appends directly because InsertValidated refuses the header key and index 0, and the first
    // line needs both. The count text comes from the file, so it is not rewritten.
    Y_CHECK(ymedia::YNistComAppendItem(block.get(), key.get(), 0, value.get()));
    ++read;
  }
  *phNistCom = block.release();
  return Y_OK;
}

YResult CreateFromBufferChecked(HYObject hBuffer, YSizeType* pSize, HYObject* phNistCom) {
  HYStream hStream = nullptr;
  Y_CHECK(YMemoryStreamCreateFromBuffer(hBuffer, yfaRead, Y_FALSE, &hStream));
  // Holds the stream so that it is released on each way out, including a failed parse.
  ycore::Ref<HYObject> stream(ymedia::StreamObject(hStream));
  Y_CHECK(Parse(hStream, phNistCom));
  if (pSize != nullptr) {
    YInt64 position = 0;
    // The size is an extra: if the position cannot be read, the block is still returned and *pSize
    // keeps what it had.
    if (Y_SUCCEEDED(YStreamGetPosition(hStream, &position))) *pSize = static_cast<YSizeType>(position);
  }
  return Y_OK;
}

}  // namespace

namespace ymedia {

YResult YNistComAppendItem(HYObject hNistCom, HYString hKey, YUInt32 keyHash, HYString hValue) noexcept {
  // Performs no checks on key or value and does not touch the header's count; callers that change
  // a finished block update the count afterwards.
  return YNistComInsertItem(hNistCom, NistComOfUnchecked(hNistCom)->items.count, hKey, keyHash, hValue);
}

}  // namespace ymedia

// ---- Rules ----

extern "C" YResult YNistComCheckKey(HYString hKey) noexcept {
  YInt32 length = 0;
  // A NULL key keeps length 0 and is refused below as empty.
  if (hKey != nullptr) Y_CHECK(YStringGetLengthW(hKey, &length));
  if (length == 0) return ycore::ReportInvalidArgument(u"Key is empty", nullptr);
  return CheckUnits(hKey, u"Non-ASCII char in Key", u"Key contains whitespace");
}

extern "C" YResult YNistComCheckValue(HYString hValue) noexcept {
  return CheckUnits(hValue, u"Non-ASCII char in Value", u"Value contains whitespace");
}

// ---- Creation, parsing and saving ----

extern "C" YResult YNistComCreate(YUInt32, HYObject* phNistCom) noexcept {
  Y_CHECK_ARG_NULL(phNistCom);
  *phNistCom = nullptr;
  ycore::Ref<HYObject> block;
  Y_CHECK(YNistComCreateEmpty(block.out()));
  Y_CHECK(ycore::WithWrappedText(
      kHeaderKey, [&](HYString hKey) { return ymedia::YNistComAppendItem(block.get(), hKey, 0, nullptr); }));
  // The header was appended with an empty value; this turns it into "1".
  Y_CHECK(YNistComUpdateCount(block.get()));
  *phNistCom = block.release();
  return Y_OK;
}

extern "C" YResult YNistComCreateFromStream(HYStream hStream, YUInt32, HYObject* phNistCom) noexcept {
  Y_CHECK_ARG_KIND(hStream, YStream);
  Y_CHECK_ARG_NULL(phNistCom);
  *phNistCom = nullptr;
  return Parse(hStream, phNistCom);
}

extern "C" YResult YNistComCreateFromFile(HYString hFileName, YUInt32 flags, HYObject* phNistCom) noexcept {
  Y_CHECK_ARG_NULL(phNistCom);
  *phNistCom = nullptr;
  HYStream hStream = nullptr;
  Y_CHECK(YFileStreamCreate(hFileName, yfmOpen, &hStream));
  // Holds the file stream for the length of the parse and releases it on return.
  ycore::Ref<HYObject> stream(ymedia::StreamObject(hStream));
  return YNistComCreateFromStream(hStream, flags, phNistCom);
}

extern "C" YResult YNistComCreateFromFileA(const YAChar* szFileName, YUInt32 flags, HYObject* phNistCom) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YNistComCreateFromFile(h, flags, phNistCom); });
}

extern "C" YResult YNistComCreateFromFileW(const YWChar* szFileName, YUInt32 flags, HYObject* phNistCom) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YNistComCreateFromFile(h, flags, phNistCom); });
}

extern "C" YResult YNistComCreateFromBuffer(HYObject hBuffer, YUInt32, YSizeType* pSize,
                                            HYObject* phNistCom) noexcept {
  Y_CHECK_ARG_KIND(hBuffer, YBuffer);
  Y_CHECK_ARG_NULL(phNistCom);
  *phNistCom = nullptr;
  return CreateFromBufferChecked(hBuffer, pSize, phNistCom);
}

extern "C" YResult YNistComCreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                            YSizeType* pSize, HYObject* phNistCom) noexcept {
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(pBuffer, bufferSize);
  Y_CHECK_ARG_NULL(phNistCom);
  *phNistCom = nullptr;
  ycore::Ref<HYObject> buffer;
  // The cast drops const only to fit the parameter: the buffer is read through a stream opened
  // with yfaRead. It wraps the caller's memory just for this call.
  Y_CHECK(YBufferCreateFromPtr(const_cast<void*>(pBuffer), bufferSize, Y_FALSE, buffer.out()));
  return YNistComCreateFromBuffer(buffer.get(), flags, pSize, phNistCom);
}

extern "C" YResult YNistComSaveToStream(HYObject hNistCom, HYStream hStream) noexcept {
  Y_CHECK(CheckedBlock(hNistCom));
  Y_CHECK_ARG_KIND(hStream, YStream);
  ycore::Ref<HYObject> writer;
  Y_CHECK(YStreamWriterCreateWithEncoding(hStream, yeAscii, writer.out()));
  // Set explicitly so that the saved lines end in a single line feed whatever the writer's default
  // is.
  Y_CHECK(YTextWriterSetNewLineW(writer.get(), u"\n"));
  NistCom* pBlock = NistComOfUnchecked(hNistCom);
  for (YInt32 i = 0; i < pBlock->items.count; ++i) {
    const NistComItem& item = Items(pBlock)[i];
    Y_CHECK(YTextWriterWriteString(writer.get(), item.Key));
    // The space is written even before an empty value, giving "FOO " and the line end; SplitLine
    // reads that as a key without a value.
    Y_CHECK(YTextWriterWriteCharW(writer.get(), u' '));
    Y_CHECK(YTextWriterWriteLineString(writer.get(), item.Value));
  }
  // Text may still be held by the writer, so the result of the flush decides whether the save
  // succeeded.
  return YTextWriterFlush(writer.get());
}

extern "C" YResult YNistComSaveToFile(HYObject hNistCom, HYString hFileName) noexcept {
  // Checked before the file is opened with yfmCreate, so that a wrong object does not create or
  // replace a file.
  Y_CHECK(CheckedBlock(hNistCom));
  HYStream hStream = nullptr;
  Y_CHECK(YFileStreamCreate(hFileName, yfmCreate, &hStream));
  ycore::Ref<HYObject> stream(ymedia::StreamObject(hStream));
  return YNistComSaveToStream(hNistCom, hStream);
}

extern "C" YResult YNistComSaveToFileA(HYObject hNistCom, const YAChar* szFileName) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YNistComSaveToFile(hNistCom, h); });
}

extern "C" YResult YNistComSaveToFileW(HYObject hNistCom, const YWChar* szFileName) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YNistComSaveToFile(hNistCom, h); });
}

// ---- Items ----

extern "C" YResult YNistComGetCount(HYObject hNistCom, YInt32* pValue) noexcept {
  Y_CHECK(CheckedBlock(hNistCom));
  Y_CHECK_ARG_NULL(pValue);
  *pValue = NistComOfUnchecked(hNistCom)->items.count;
  return Y_OK;
}

extern "C" YResult YNistComGetPair(HYObject hNistCom, YInt32 index, YNameStringPair* pValue) noexcept {
  Y_CHECK(CheckedBlock(hNistCom));
  Y_CHECK_ARG_NULL(pValue);
  NistCom* pBlock = NistComOfUnchecked(hNistCom);
  Y_CHECK_ARG_NOT_NEGATIVE(index);
  // Index 0 is allowed for reading and gives the header with its count.
  Y_CHECK_ARG_IN_RANGE(index, index < pBlock->items.count);
  const NistComItem& item = Items(pBlock)[index];
  // Both strings are obtained before *pValue is written, so a failure does not leave half a pair.
  // On success the caller owns both references.
  ycore::Ref<HYString> key, value;
  Y_CHECK(YStringClone(item.Key, key.out()));
  Y_CHECK(YStringClone(item.Value, value.out()));
  pValue->Key = key.release();
  pValue->Value = value.release();
  return Y_OK;
}

extern "C" YResult YNistComSetPair(HYObject hNistCom, YInt32 index, const YNameStringPair* pValue) noexcept {
  Y_CHECK(CheckedBlock(hNistCom));
  Y_CHECK_ARG_NULL(pValue);
  Y_CHECK(YNistComCheckKey(pValue->Key));
  Y_CHECK(YNistComCheckValue(pValue->Value));
  if (IsHeaderKey(pValue->Key)) return ycore::ReportInvalidArgument(u"Key is reserved", nullptr);
  Y_CHECK_ARG_NOT_NEGATIVE(index);
  // Only the header is excluded here; YNistComReplaceItem checks the upper bound. Replacing keeps
  // the number of items, so the count is not updated.
  Y_CHECK_ARG_IN_RANGE(index, index != 0);
  return YNistComReplaceItem(hNistCom, index, pValue->Key, 0, pValue->Value);
}

extern "C" YResult YNistComInsertPair(HYObject hNistCom, YInt32 index, const YNameStringPair* pValue) noexcept {
  Y_CHECK(CheckedBlock(hNistCom));
  Y_CHECK_ARG_NULL(pValue);
  return InsertValidated(hNistCom, index, pValue->Key, pValue->Value);
}

extern "C" YResult YNistComAddPair(HYObject hNistCom, const YNameStringPair* pValue) noexcept {
  Y_CHECK(CheckedBlock(hNistCom));
  Y_CHECK_ARG_NULL(pValue);
  return InsertValidated(hNistCom, NistComOfUnchecked(hNistCom)->items.count, pValue->Key, pValue->Value);
}

extern "C" YResult YNistComRemoveAt(HYObject hNistCom, YInt32 index) noexcept {
  Y_CHECK(CheckedBlock(hNistCom));
  NistCom* pBlock = NistComOfUnchecked(hNistCom);
  Y_CHECK_ARG_NOT_NEGATIVE(index);
  Y_CHECK_ARG_IN_RANGE(index, index != 0 && index < pBlock->items.count);
  // A copy of the item, taken because its slot is gone after the removal. The strings are released
  // only once YListRemoveAt has succeeded; until then the list still owns them.
  NistComItem item = Items(pBlock)[index];
  Y_CHECK(YListRemoveAt(&pBlock->items, index));
  ReleaseItem(&item);
  return YNistComUpdateCount(hNistCom);
}

extern "C" YResult YNistComClear(HYObject hNistCom) noexcept {
  Y_CHECK(CheckedBlock(hNistCom));
  NistCom* pBlock = NistComOfUnchecked(hNistCom);
  const YInt32 count = pBlock->items.count;
  // Nothing but the header, or nothing at all, is left to clear.
  if (count <= 1) return Y_OK;
  for (YInt32 i = 1; i < count; ++i) ReleaseItem(&Items(pBlock)[i]);
  // Item 0 stays. With four items, 1 to 3 are released above and three are removed starting at 1,
  // after which the header says "1".
  Y_CHECK(YListRemoveRange(&pBlock->items, 1, count - 1));
  return YNistComUpdateCount(hNistCom);
}

extern "C" YResult YNistComGetValue(HYObject hNistCom, HYString hKey, HYString* phValue) noexcept {
  Y_CHECK(CheckedBlock(hNistCom));
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  YInt32 index = -1;
  NistComItem* pItem = nullptr;
  Y_CHECK(YNistComFind(hNistCom, hKey, Y_FALSE, nullptr, &index, &pItem));
  // An unknown key is not an error: the call succeeds with *phValue NULL. The key "NIST_COM" is
  // found like any other and gives the count.
  if (pItem == nullptr) return Y_OK;
  return YStringClone(pItem->Value, phValue);
}

extern "C" YResult YNistComGetValueA(HYObject hNistCom, const YAChar* szKey, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szKey, [&](HYString h) { return YNistComGetValue(hNistCom, h, phValue); });
}

extern "C" YResult YNistComGetValueW(HYObject hNistCom, const YWChar* szKey, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szKey, [&](HYString h) { return YNistComGetValue(hNistCom, h, phValue); });
}

extern "C" YResult YNistComSetValue(HYObject hNistCom, HYString hKey, HYString hValue) noexcept {
  Y_CHECK(CheckedBlock(hNistCom));
  YUInt32 hash = 0;
  YInt32 index = -1;
  Y_CHECK(YNistComFind(hNistCom, hKey, Y_TRUE, &hash, &index, nullptr));
  Y_CHECK(YNistComCheckValue(hValue));
  // Needed before the replacement below, since the search does find the header, at index 0.
  if (IsHeaderKey(hKey)) return ycore::ReportInvalidArgument(u"Key is reserved", nullptr);
  if (index > 0) {
    // Reuses the stored key and the hash just computed. If the key occurs more than once, only its
    // first item changes.
    return YNistComReplaceItem(hNistCom, index, Items(NistComOfUnchecked(hNistCom))[index].Key, hash, hValue);
  }
  Y_CHECK(ymedia::YNistComAppendItem(hNistCom, hKey, hash, hValue));
  // Only the append changes the number of items, so only this path updates the header.
  return YNistComUpdateCount(hNistCom);
}

extern "C" YResult YNistComSetValueKeyA(HYObject hNistCom, const YAChar* szKey, HYString hValue) noexcept {
  return ycore::WithWrappedText(szKey, [&](HYString h) { return YNistComSetValue(hNistCom, h, hValue); });
}

extern "C" YResult YNistComSetValueKeyW(HYObject hNistCom, const YWChar* szKey, HYString hValue) noexcept {
  return ycore::WithWrappedText(szKey, [&](HYString h) { return YNistComSetValue(hNistCom, h, hValue); });
}

extern "C" YResult YNistComSetValueA(HYObject hNistCom, const YAChar* szKey, const YAChar* szValue) noexcept {
  // Wraps the value first and leaves the key to YNistComSetValueKeyA, so both temporary strings
  // last until the inner call returns.
  return ycore::WithWrappedText(szValue, [&](HYString v) { return YNistComSetValueKeyA(hNistCom, szKey, v); });
}

extern "C" YResult YNistComSetValueW(HYObject hNistCom, const YWChar* szKey, const YWChar* szValue) noexcept {
  return ycore::WithWrappedText(szValue, [&](HYString v) { return YNistComSetValueKeyW(hNistCom, szKey, v); });
}

extern "C" YResult YNistComAdd(HYObject hNistCom, HYString hKey, HYString hValue) noexcept {
  Y_CHECK(CheckedBlock(hNistCom));
  // Inserting at the current count places the pair last. Unlike YNistComSetValue, this never
  // overwrites an existing key.
  return InsertValidated(hNistCom, NistComOfUnchecked(hNistCom)->items.count, hKey, hValue);
}

extern "C" YResult YNistComAddKeyA(HYObject hNistCom, const YAChar* szKey, HYString hValue) noexcept {
  return ycore::WithWrappedText(szKey, [&](HYString h) { return YNistComAdd(hNistCom, h, hValue); });
}

extern "C" YResult YNistComAddKeyW(HYObject hNistCom, const YWChar* szKey, HYString hValue) noexcept {
  return ycore::WithWrappedText(szKey, [&](HYString h) { return YNistComAdd(hNistCom, h, hValue); });
}

extern "C" YResult YNistComAddA(HYObject hNistCom, const YAChar* szKey, const YAChar* szValue) noexcept {
  // Nests like YNistComSetValueA: the value is wrapped here, the key in YNistComAddKeyA.
  return ycore::WithWrappedText(szValue, [&](HYString v) { return YNistComAddKeyA(hNistCom, szKey, v); });
}

extern "C" YResult YNistComAddW(HYObject hNistCom, const YWChar* szKey, const YWChar* szValue) noexcept {
  return ycore::WithWrappedText(szValue, [&](HYString v) { return YNistComAddKeyW(hNistCom, szKey, v); });
}
