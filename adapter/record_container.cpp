// The secure record container: binary records keyed by a non-negative id,
// each kept DES-enciphered under a random key of its own, serialised to a
// self-contained blob (blob key at its head, payload enciphered again under
// it, payload length masked with bits of that key) and parsed back.  Every
// block that held key material or record data is wiped before it is freed.
#include "adapter/adapter_private.h"

#include "core/kit/byte_cursor.h"
#include "platform/platform.h"

#include <cstdlib>
#include <cstring>

namespace yadapter {
namespace {

// The head is the 8-byte blob key followed by the 4-byte masked length. It stays outside the
// enciphered payload, because BlobBufferOpen needs the key before it can decipher anything.
constexpr uint64_t kBlobHeaderSize = 12;
// Id, element size and element count at 4 bytes each, the 8-byte record key, then the 4-byte data
// length: 4 + 4 + 4 + 8 + 4 = 24. Being a multiple of 8, the header enciphers as three whole DES
// blocks with no padding.
constexpr uint64_t kRecordHeaderSize = 24;
constexpr uint64_t kBlobGrowth = 1024;
// Records stay far below this; it keeps every length inside DES's int32.
constexpr uint64_t kMaxRecordBytes = 0x7FFFFFF0u;

// The length mask: the blob key as a big-endian 64-bit number, shifted
// right by 3, its low 32 bits.
uint32_t LengthMask(const uint8_t key[8]) {
  // For key bytes 01 02 03 04 05 06 07 08, k is 0x0102030405060708 and the mask is 0x80A0C0E1. The
  // top three bits of the mask come from the low bits of key[3], which is why the shift is done in
  // 64 bits before the cast.
  uint64_t k = 0;
  for (int i = 0; i < 8; ++i) k = k << 8 | key[i];
  return static_cast<uint32_t>(k >> 3);
}

// Stored byte i of the length field is byte i of L (big-endian) xor bits
// 8i..8i+7 of the mask.
void MaskLength(uint8_t field[4], uint32_t length, uint32_t mask) {
  // With the mask 0x80A0C0E1 a length of 32 is first stored as 00 00 00 20, then xored with E1 C0
  // A0 80, giving E1 C0 A0 A0. The length is big-endian while the mask is taken from its low byte
  // up, and UnmaskLength depends on that same pairing.
  ycore::StoreUInt32BE(field, length);
  for (int i = 0; i < 4; ++i) field[i] ^= static_cast<uint8_t>(mask >> (8 * i));
}

// Xor undoes itself, so applying the same mask bytes in the same order restores the big-endian
// length. The field itself is left untouched.
uint32_t UnmaskLength(const uint8_t field[4], uint32_t mask) {
  uint8_t plain[4];
  for (int i = 0; i < 4; ++i) plain[i] = field[i] ^ static_cast<uint8_t>(mask >> (8 * i));
  return ycore::LoadUInt32BE(plain);
}

// Yields the exact byte count and the count padded to DES blocks: 5 elements of 3 bytes give 15
// and 16. Both outputs are left unset when the size, the count or the limit refuses the record
// before the product is formed.
bool RecordByteCount(uint64_t elementSize, uint64_t elementCount, uint64_t* pBytes, uint64_t* pPadded) {
  if (elementSize == 0 || elementCount == 0) return false;
  // Dividing the limit instead of multiplying the inputs keeps the product from wrapping round, so
  // a huge count cannot pass as a small record.
  if (elementCount > kMaxRecordBytes / elementSize) return false;
  *pBytes = elementSize * elementCount;
  *pPadded = RoundUpToMultiple(*pBytes, 8);
  return *pPadded <= kMaxRecordBytes;
}

// The zeroed allocation leaves the schedule and the next link null. ContainerRecordNewKey relies
// on the null schedule, and must run before any block is written. The caller passes the padded
// length that matches size times count, since DataLength later recomputes it from those fields.
ContainerRecord* NewRecord(int32_t id, uint64_t elementSize, uint64_t elementCount, uint64_t padded) {
  auto* pRecord = static_cast<ContainerRecord*>(std::calloc(1, sizeof(ContainerRecord)));
  if (pRecord == nullptr) return nullptr;
  pRecord->id = id;
  pRecord->elementSize = elementSize;
  pRecord->elementCount = elementCount;
  pRecord->data = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(padded), 1));
  if (pRecord->data == nullptr) {
    std::free(pRecord);
    return nullptr;
  }
  return pRecord;
}

// The allocated length is not stored but derived from the element size and count, so those two
// fields must keep step with the data block.
uint64_t DataLength(const ContainerRecord* pRecord) {
  return RoundUpToMultiple(pRecord->elementSize * pRecord->elementCount, 8);
}

}  // namespace

// Works for any non-zero m as long as n + m - 1 does not wrap: with m = 8, 13 becomes 20 / 8 * 8 =
// 16, while 16 stays 16 and 0 stays 0.
uint64_t RoundUpToMultiple(uint64_t n, uint64_t m) { return (n + m - 1) / m * m; }

// Gives the start of the block that holds byte n: with m = 8, 13 becomes 8 and 16 stays 16.
uint64_t RoundDownToMultiple(uint64_t n, uint64_t m) { return n / m * m; }

// The block must come from malloc or calloc, and length must not exceed its allocation, because
// that many bytes are overwritten before the free. Null is accepted, so callers can pass an
// optional buffer without a test.
void WipeAndFree(void* pBlock, size_t length) {
  if (pBlock == nullptr) return;
  YPlatformSecureZero(pBlock, length);
  std::free(pBlock);
}

void ContainerRecordFree(ContainerRecord* pRecord) {
  if (pRecord == nullptr) return;
  DesKeyScheduleFree(pRecord->schedule);
  // The length comes from the record's own fields, so the data has to go before the record is
  // wiped.
  if (pRecord->data != nullptr) WipeAndFree(pRecord->data, static_cast<size_t>(DataLength(pRecord)));
  WipeAndFree(pRecord, sizeof *pRecord);
}

int32_t ContainerRecordNewKey(ContainerRecord* pRecord) {
  // A record that already has a schedule is refused: a new key would leave data enciphered under
  // the old one unreadable.
  if (pRecord == nullptr || pRecord->schedule != nullptr) return -1;
  if (!AdapterSecureRandom(pRecord->key, sizeof pRecord->key)) return -1;
  pRecord->schedule = DesKeyScheduleCreate(pRecord->key, 8);
  return pRecord->schedule == nullptr ? -1 : 0;
}

// ---- Block helpers over a record's enciphered data ----------------------------

int32_t ContainerRecordReadBlocks(const ContainerRecord* pRecord, uint64_t offset, uint8_t* pOut, uint64_t blocks) {
  // An empty range counts as success and never reaches the cipher, so callers may pass the
  // quotient of a length by 8 without testing it. The offset must be a multiple of 8, and the
  // range must lie within the data block. ECB deciphers each block on its own, which is what makes
  // reading from the middle of a record possible.
  if (blocks == 0) return 0;
  return DesCryptEcb(pRecord->schedule, pRecord->data + offset, static_cast<int32_t>(8 * blocks), 0, pOut) < 0 ? -1
                                                                                                                : 0;
}

int32_t ContainerRecordWriteBlocks(ContainerRecord* pRecord, uint64_t offset, const uint8_t* pIn, uint64_t blocks) {
  // The counterpart of the read helper, with the same rules for offset and range. Whole blocks are
  // replaced, so a caller with fewer than 8 bytes has to go through
  // ContainerRecordWritePartialBlock.
  if (blocks == 0) return 0;
  return DesCryptEcb(pRecord->schedule, pIn, static_cast<int32_t>(8 * blocks), 1, pRecord->data + offset) < 0 ? -1 : 0;
}

int32_t ContainerRecordReadPartialBlock(const ContainerRecord* pRecord, uint64_t blockOffset, size_t position,
                                        uint8_t* pOut, size_t n) {
  // DES works on whole blocks, so the block is deciphered locally and just n bytes from position
  // are copied out; position + n must not exceed 8. The local copy is wiped because it also holds
  // neighbouring bytes the caller did not ask for.
  uint8_t block[8];
  int32_t result = ContainerRecordReadBlocks(pRecord, blockOffset, block, 1);
  if (result == 0) std::memcpy(pOut, block + position, n);
  YPlatformSecureZero(block, sizeof block);
  return result;
}

int32_t ContainerRecordReadBlockHead(const ContainerRecord* pRecord, uint64_t blockOffset, uint8_t* pOut, size_t n) {
  return ContainerRecordReadPartialBlock(pRecord, blockOffset, 0, pOut, n);
}

int32_t ContainerRecordReadBlockTail(const ContainerRecord* pRecord, uint64_t blockOffset, uint8_t* pOut, size_t n) {
  // The tail is the last n bytes of the block: n = 3 copies bytes 5 to 7. n must not exceed 8, or
  // the position would wrap.
  return ContainerRecordReadPartialBlock(pRecord, blockOffset, 8 - n, pOut, n);
}

int32_t ContainerRecordWritePartialBlock(ContainerRecord* pRecord, uint64_t blockOffset, uint64_t dataLength,
                                         size_t position, const uint8_t* pIn, size_t n) {
  uint8_t block[8] = {};
  // Read, change, write back: the block is deciphered first so that the bytes outside the written
  // range survive. At or past dataLength nothing has been enciphered yet, and deciphering the
  // zero-filled memory there would yield noise, so such a block starts from zeros instead.
  if (blockOffset < dataLength && ContainerRecordReadBlocks(pRecord, blockOffset, block, 1) != 0) return -1;
  std::memcpy(block + position, pIn, n);
  int32_t result = ContainerRecordWriteBlocks(pRecord, blockOffset, block, 1);
  YPlatformSecureZero(block, sizeof block);
  return result;
}

int32_t ContainerRecordWriteBlockHead(ContainerRecord* pRecord, uint64_t blockOffset, uint64_t dataLength,
                                      const uint8_t* pIn, size_t n) {
  return ContainerRecordWritePartialBlock(pRecord, blockOffset, dataLength, 0, pIn, n);
}

int32_t ContainerRecordWriteBlockTail(ContainerRecord* pRecord, uint64_t blockOffset, uint64_t dataLength,
                                      const uint8_t* pIn, size_t n) {
  return ContainerRecordWritePartialBlock(pRecord, blockOffset, dataLength, 8 - n, pIn, n);
}

// Mode 0 writes one element at index; mode 1 appends count elements after
// the record's current bytes, growing the data block first.  The range is
// written as a leading partial block, whole blocks and a trailing partial
// block.
int32_t ContainerRecordWriteElements(ContainerRecord* pRecord, int32_t mode, const uint8_t* pData, uint64_t index,
                                     uint64_t count) {
  // Example of an append: a record of three 5-byte elements holds 15 bytes in a 16-byte block, and
  // two more arrive. The range is 15 to 25 and the data grows to 32 bytes. One byte completes the
  // block at 8, one whole block goes to 16, and the last byte goes into the block at 24, which
  // lies past the old length and starts from zeros.
  uint64_t size = pRecord->elementSize;
  uint64_t oldBytes = size * pRecord->elementCount;
  uint64_t oldLength = RoundUpToMultiple(oldBytes, 8);
  uint64_t start = mode == 0 ? index * size : oldBytes;
  uint64_t bytes = mode == 0 ? size : size * count;
  // This stays at the old length even after the block has grown, because it tells the partial
  // writes which blocks hold enciphered data that must be read first.
  uint64_t dataLength = oldLength;
  if (mode == 1) {
    // A count beyond every record's size is refused before it is added, so
    // that the new count cannot wrap round to a small one.
    uint64_t newBytes = 0, newLength = 0;
    if (count > kMaxRecordBytes || !RecordByteCount(size, pRecord->elementCount + count, &newBytes, &newLength))
      return -1;
    // Nothing is reallocated when the new elements fit into the padding of the last block, for
    // example going from 5 to 8 bytes.
    if (newLength > oldLength) {
      auto* grown = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(newLength), 1));
      if (grown == nullptr) return -1;
      // The enciphered bytes move as they are, since the record keeps its key and ECB does not
      // depend on a block's address.
      std::memcpy(grown, pRecord->data, static_cast<size_t>(oldLength));
      WipeAndFree(pRecord->data, static_cast<size_t>(oldLength));
      pRecord->data = grown;
    }
  }
  uint64_t end = start + bytes;
  uint64_t position = start;
  const uint8_t* source = pData;
  while (position < end) {
    uint64_t blockOffset = RoundDownToMultiple(position, 8);
    size_t inBlock = static_cast<size_t>(position - blockOffset);
    // On a block boundary with at least 8 bytes left, all remaining whole blocks go in one call.
    // After that fewer than 8 bytes can remain, so the loop ends with at most one partial block.
    if (inBlock == 0 && end - position >= 8) {
      uint64_t blocks = (end - position) / 8;
      if (ContainerRecordWriteBlocks(pRecord, blockOffset, source, blocks) != 0) return -1;
      position += 8 * blocks;
      source += 8 * blocks;
      continue;
    }
    // Takes the smaller of what is left to write and what is left in this block, so that the next
    // round starts on a block boundary or the loop ends.
    size_t n = static_cast<size_t>(end - position < 8 - inBlock ? end - position : 8 - inBlock);
    if (ContainerRecordWritePartialBlock(pRecord, blockOffset, dataLength, inBlock, source, n) != 0) return -1;
    position += n;
    source += n;
  }
  return 0;
}

// ---- The container ------------------------------------------------------------

ContainerRecord** RecordContainerFindLink(ContainerRecord** ppStart, int32_t id) {
  // Returns the address of the link that points to the record, so that it can be unlinked without
  // a special case for the first one. For an id that is not there the result is the address of the
  // closing null link; a null result means a bad argument.
  if (ppStart == nullptr || id < 0) return nullptr;
  ContainerRecord** ppLink = ppStart;
  while (*ppLink != nullptr && (*ppLink)->id != id) ppLink = &(*ppLink)->next;
  return ppLink;
}

namespace {
ContainerRecord* FindRecord(const RecordContainer* pContainer, int32_t id) {
  if (pContainer == nullptr || id < 0) return nullptr;
  ContainerRecord* p = pContainer->head;
  while (p != nullptr && p->id != id) p = p->next;
  return p;
}
}  // namespace

int32_t RecordContainerPut(RecordContainer* pContainer, int32_t id, const void* pData, uint64_t elementSize,
                           uint64_t elementCount) {
  if (pContainer == nullptr || pData == nullptr || id < 0) return -1;
  uint64_t bytes = 0, padded = 0;
  // Empty records are refused here along with oversized ones, so a stored record has at least one
  // element and at least one block of data.
  if (!RecordByteCount(elementSize, elementCount, &bytes, &padded)) return -1;
  ContainerRecord* pRecord = NewRecord(id, elementSize, elementCount, padded);
  if (pRecord == nullptr) return -1;
  if (ContainerRecordNewKey(pRecord) != 0) {
    ContainerRecordFree(pRecord);
    return -1;
  }
  const uint8_t* source = static_cast<const uint8_t*>(pData);
  uint8_t* temporary = nullptr;
  // The cipher reads whole blocks, so data of 15 bytes is first copied into a zeroed 16-byte
  // buffer; enciphering straight from pData would read past the caller's block. Data that already
  // fills its blocks is used in place.
  if (bytes < padded) {
    temporary = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(padded), 1));
    if (temporary == nullptr) {
      ContainerRecordFree(pRecord);
      return -1;
    }
    std::memcpy(temporary, pData, static_cast<size_t>(bytes));
    source = temporary;
  }
  int32_t result = ContainerRecordWriteBlocks(pRecord, 0, source, padded / 8);
  WipeAndFree(temporary, static_cast<size_t>(padded));
  if (result != 0) {
    ContainerRecordFree(pRecord);
    return -1;
  }
  // The old record with this id goes only after the new one is complete, so that any failure above
  // leaves the container as it was. The result is ignored because having nothing to replace is
  // normal.
  RecordContainerDelete(pContainer, id);
  pRecord->next = pContainer->head;
  pContainer->head = pRecord;
  return 0;
}

int32_t RecordContainerRead(const RecordContainer* pContainer, int32_t id, void* pBuffer, uint64_t bufferSize) {
  if (pBuffer == nullptr) return -1;
  const ContainerRecord* pRecord = FindRecord(pContainer, id);
  if (pRecord == nullptr) return -1;
  uint64_t bytes = pRecord->elementSize * pRecord->elementCount;
  if (bufferSize < bytes) return -1;
  auto* out = static_cast<uint8_t*>(pBuffer);
  // Whole blocks are deciphered straight into the caller's buffer and the rest goes through a
  // local block. For 20 bytes that is 16 directly and 4 copied, so nothing is written past byte 20
  // even when the buffer is exactly that long.
  uint64_t whole = bytes / 8;
  if (ContainerRecordReadBlocks(pRecord, 0, out, whole) != 0) return -1;
  if (bytes % 8 != 0 && ContainerRecordReadBlockHead(pRecord, 8 * whole, out + 8 * whole, bytes % 8) != 0) return -1;
  return 0;
}

int32_t RecordContainerGetInfo(const RecordContainer* pContainer, int32_t id, uint64_t* pElementSize,
                               uint64_t* pElementCount) {
  if (pElementSize == nullptr || pElementCount == nullptr) return -1;
  const ContainerRecord* pRecord = FindRecord(pContainer, id);
  if (pRecord == nullptr) return -1;
  *pElementSize = pRecord->elementSize;
  *pElementCount = pRecord->elementCount;
  return 0;
}

int32_t RecordContainerReadElement(const RecordContainer* pContainer, int32_t id, void* pBuffer, uint64_t elementSize,
                                   uint64_t index) {
  if (pBuffer == nullptr || elementSize == 0) return -1;
  const ContainerRecord* pRecord = FindRecord(pContainer, id);
  // The element size must match the stored one, because the index is turned into a byte offset
  // with it. The index check keeps the range inside the record.
  if (pRecord == nullptr || pRecord->elementSize != elementSize || index >= pRecord->elementCount) return -1;
  auto* out = static_cast<uint8_t*>(pBuffer);
  uint64_t position = index * elementSize;
  uint64_t end = position + elementSize;
  // The same walk as in ContainerRecordWriteElements, but reading. Element 1 of 12 bytes covers
  // bytes 12 to 24: 4 bytes come from the block at 8, then the whole block at 16.
  while (position < end) {
    uint64_t blockOffset = RoundDownToMultiple(position, 8);
    size_t inBlock = static_cast<size_t>(position - blockOffset);
    if (inBlock == 0 && end - position >= 8) {
      uint64_t blocks = (end - position) / 8;
      if (ContainerRecordReadBlocks(pRecord, blockOffset, out, blocks) != 0) return -1;
      position += 8 * blocks;
      out += 8 * blocks;
      continue;
    }
    size_t n = static_cast<size_t>(end - position < 8 - inBlock ? end - position : 8 - inBlock);
    if (ContainerRecordReadPartialBlock(pRecord, blockOffset, inBlock, out, n) != 0) return -1;
    position += n;
    out += n;
  }
  return 0;
}

int32_t RecordContainerWriteElement(RecordContainer* pContainer, int32_t id, const void* pData, uint64_t elementSize,
                                    uint64_t index) {
  if (pData == nullptr || elementSize == 0) return -1;
  ContainerRecord* pRecord = FindRecord(pContainer, id);
  // ContainerRecordWriteElements does not check the index in mode 0, so this test is what keeps
  // the write inside the data block.
  if (pRecord == nullptr || pRecord->elementSize != elementSize || index >= pRecord->elementCount) return -1;
  return ContainerRecordWriteElements(pRecord, 0, static_cast<const uint8_t*>(pData), index, 1);
}

int32_t RecordContainerAppend(RecordContainer* pContainer, int32_t id, const void* pData, uint64_t elementSize,
                              uint64_t count) {
  if (pContainer == nullptr || pData == nullptr || id < 0 || elementSize == 0 || count == 0) return -1;
  ContainerRecord* pRecord = FindRecord(pContainer, id);
  // Appending to an id that does not exist creates the record, with its own fresh key.
  if (pRecord == nullptr) return RecordContainerPut(pContainer, id, pData, elementSize, count);
  if (pRecord->elementSize != elementSize) return -1;
  if (ContainerRecordWriteElements(pRecord, 1, static_cast<const uint8_t*>(pData), 0, count) != 0) return -1;
  // The count is raised only after the elements are written. ContainerRecordWriteElements works
  // out the old end of the data from it and leaves the update to this caller.
  pRecord->elementCount += count;
  return 0;
}

int32_t RecordContainerDelete(RecordContainer* pContainer, int32_t id) {
  if (pContainer == nullptr || id < 0) return -1;
  ContainerRecord** ppLink = RecordContainerFindLink(&pContainer->head, id);
  // A missing id gives 1, which keeps it apart from a bad argument (-1) and from a deletion (0).
  if (*ppLink == nullptr) return 1;
  ContainerRecord* pRecord = *ppLink;
  *ppLink = pRecord->next;
  ContainerRecordFree(pRecord);
  return 0;
}

void RecordContainerFree(RecordContainer* pContainer) {
  if (pContainer == nullptr) return;
  ContainerRecord* p = pContainer->head;
  while (p != nullptr) {
    // The link is saved first because freeing the record also wipes it.
    ContainerRecord* next = p->next;
    ContainerRecordFree(p);
    p = next;
  }
  WipeAndFree(pContainer, sizeof *pContainer);
}

RecordContainer* RecordContainerCreate() {
  return static_cast<RecordContainer*>(std::calloc(1, sizeof(RecordContainer)));
}

// ---- Blob buffers ---------------------------------------------------------------

void BlobBufferFree(RecordBlobBuffer* pBuffer) {
  if (pBuffer == nullptr) return;
  WipeAndFree(pBuffer->data, static_cast<size_t>(pBuffer->capacity));
  DesKeyScheduleFree(pBuffer->schedule);
  WipeAndFree(pBuffer, sizeof *pBuffer);
}

void BlobBufferNewKey(RecordBlobBuffer* pBuffer) {
  // The error flag is sticky: once set, the later buffer calls do nothing or fail, so callers can
  // make a run of calls and test it once at the end.
  if (pBuffer->error != 0) return;
  if (pBuffer->schedule != nullptr || !AdapterSecureRandom(pBuffer->blobKey, 8)) {
    pBuffer->error = 1;
    return;
  }
  pBuffer->schedule = DesKeyScheduleCreate(pBuffer->blobKey, 8);
  if (pBuffer->schedule == nullptr) pBuffer->error = 1;
}

RecordBlobBuffer* BlobBufferCreate() {
  auto* pBuffer = static_cast<RecordBlobBuffer*>(std::calloc(1, sizeof(RecordBlobBuffer)));
  if (pBuffer == nullptr) return nullptr;
  pBuffer->data = static_cast<uint8_t*>(std::calloc(kBlobGrowth, 1));
  if (pBuffer->data == nullptr) {
    std::free(pBuffer);
    return nullptr;
  }
  pBuffer->capacity = kBlobGrowth;
  // The key is drawn before anything is written, since the records are enciphered under it as they
  // are added.
  BlobBufferNewKey(pBuffer);
  if (pBuffer->error != 0) {
    BlobBufferFree(pBuffer);
    return nullptr;
  }
  return pBuffer;
}

void BlobBufferReserve(RecordBlobBuffer* pBuffer, uint64_t n) {
  if (pBuffer->error != 0) return;
  // A request for no bytes counts as an error, both here and in the read calls.
  if (n == 0) {
    pBuffer->error = 1;
    return;
  }
  // Growth happens even when the request would fill the buffer exactly. With 1024 bytes, position
  // 12 and a request of 1032, the new capacity is 1024 + 1032 + 1024 = 3080.
  if (pBuffer->position + n < pBuffer->capacity) return;
  uint64_t capacity = pBuffer->capacity + n + kBlobGrowth;
  auto* grown = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(capacity), 1));
  if (grown == nullptr) {
    pBuffer->error = 1;
    return;
  }
  // The bytes up to the position are the ones written so far, so they are all that has to move.
  // The old block is wiped over its whole capacity, as it holds the blob key at its head.
  std::memcpy(grown, pBuffer->data, static_cast<size_t>(pBuffer->position));
  WipeAndFree(pBuffer->data, static_cast<size_t>(pBuffer->capacity));
  pBuffer->data = grown;
  pBuffer->capacity = capacity;
}

void BlobBufferAppend(RecordBlobBuffer* pBuffer, const void* pBytes, uint64_t n) {
  BlobBufferReserve(pBuffer, n);
  if (pBuffer->error != 0) return;
  std::memcpy(pBuffer->data + pBuffer->position, pBytes, static_cast<size_t>(n));
  pBuffer->position += n;
}

void BlobBufferAppendInt32(RecordBlobBuffer* pBuffer, uint32_t value) { BlobBufferAppend(pBuffer, &value, 4); }

void BlobBufferReadBytes(RecordBlobBuffer* pBuffer, void* pOut, uint64_t n) {
  if (pBuffer->error != 0) return;
  ycore::ByteCursor cursor(pBuffer->data, static_cast<YSizeType>(pBuffer->capacity));
  // Remaining is asked first so that a short blob fails quietly: the
  // container reports only -1 or NULL.
  if (n == 0 || cursor.Seek(pBuffer->position) != Y_OK || cursor.Remaining() < n ||
      cursor.ReadBlock(pOut, static_cast<YSizeType>(n)) != Y_OK) {
    pBuffer->error = 1;
    return;
  }
  pBuffer->position += n;
}

uint32_t BlobBufferReadInt32(RecordBlobBuffer* pBuffer) {
  uint8_t bytes[4] = {};
  BlobBufferReadBytes(pBuffer, bytes, 4);
  // This value can also be read from a well-formed buffer, so a caller has to look at the error
  // flag to recognise a failure.
  if (pBuffer->error != 0) return 0xFFFFFFFFu;
  return ycore::LoadUInt32BE(bytes);
}

uint8_t* BlobBufferReadAlloc(RecordBlobBuffer* pBuffer, uint64_t n) {
  if (pBuffer->error != 0) return nullptr;
  // The length is compared with what is left before anything is allocated, so a length that the
  // buffer cannot back does not cause a large allocation. The caller owns the returned block.
  if (n == 0 || pBuffer->capacity - pBuffer->position < n) {
    pBuffer->error = 1;
    return nullptr;
  }
  auto* block = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(n)));
  if (block == nullptr) {
    pBuffer->error = 1;
    return nullptr;
  }
  BlobBufferReadBytes(pBuffer, block, n);
  if (pBuffer->error != 0) {
    WipeAndFree(block, static_cast<size_t>(n));
    return nullptr;
  }
  return block;
}

// Appends one record: its 24-byte header and its D data bytes, each
// enciphered under the blob key.
void BlobBufferWriteRecord(RecordBlobBuffer* pBuffer, const ContainerRecord* pRecord) {
  uint64_t length = DataLength(pRecord);
  // Room for header and data is reserved in one step, so the output pointer taken below stays
  // valid for both cipher calls.
  BlobBufferReserve(pBuffer, kRecordHeaderSize + length);
  if (pBuffer->error != 0) return;
  uint8_t header[kRecordHeaderSize];
  ycore::StoreUInt32BE(header, static_cast<uint32_t>(pRecord->id));
  ycore::StoreUInt32BE(header + 4, static_cast<uint32_t>(pRecord->elementSize));
  ycore::StoreUInt32BE(header + 8, static_cast<uint32_t>(pRecord->elementCount));
  std::memcpy(header + 12, pRecord->key, 8);
  ycore::StoreUInt32BE(header + 20, static_cast<uint32_t>(length));
  uint8_t* out = pBuffer->data + pBuffer->position;
  // The record's data is already enciphered under its own key and gets a second layer here, while
  // its key travels in the header under the blob key alone. The position moves only if both calls
  // succeed.
  if (DesCryptEcb(pBuffer->schedule, header, kRecordHeaderSize, 1, out) < 0 ||
      DesCryptEcb(pBuffer->schedule, pRecord->data, static_cast<int32_t>(length), 1, out + kRecordHeaderSize) < 0) {
    pBuffer->error = 1;
  } else {
    pBuffer->position += kRecordHeaderSize + length;
  }
  YPlatformSecureZero(header, sizeof header);
}

// Reads one record of the deciphered payload; NULL with the error flag set
// when it is short or disagrees with its own header.
ContainerRecord* BlobBufferReadRecord(RecordBlobBuffer* pBuffer) {
  // The fields are read in the order BlobBufferWriteRecord stores them. A short buffer sets the
  // error flag, and the single test below covers all five reads before any value is used.
  uint32_t id = BlobBufferReadInt32(pBuffer);
  uint32_t elementSize = BlobBufferReadInt32(pBuffer);
  uint32_t elementCount = BlobBufferReadInt32(pBuffer);
  uint8_t key[8] = {};
  BlobBufferReadBytes(pBuffer, key, 8);
  uint32_t length = BlobBufferReadInt32(pBuffer);
  uint64_t bytes = 0, padded = 0;
  // The stored length must equal the one derived from size and count: 5 elements of 3 bytes demand
  // 16. DataLength relies on this later when the data is wiped. An id with its top bit set would
  // be negative and is refused.
  if (pBuffer->error != 0 || static_cast<int32_t>(id) < 0 || !RecordByteCount(elementSize, elementCount, &bytes, &padded) ||
      padded != length || pBuffer->capacity - pBuffer->position < length) {
    pBuffer->error = 1;
    YPlatformSecureZero(key, sizeof key);
    return nullptr;
  }
  auto* pRecord = static_cast<ContainerRecord*>(std::calloc(1, sizeof(ContainerRecord)));
  if (pRecord == nullptr) {
    pBuffer->error = 1;
    YPlatformSecureZero(key, sizeof key);
    return nullptr;
  }
  pRecord->id = static_cast<int32_t>(id);
  pRecord->elementSize = elementSize;
  pRecord->elementCount = elementCount;
  std::memcpy(pRecord->key, key, 8);
  YPlatformSecureZero(key, sizeof key);
  // The blob layer is already off, but the data is still enciphered under the record's own key. It
  // is kept that way and needs only the schedule rebuilt, so loading a container does not expose
  // record contents.
  pRecord->schedule = DesKeyScheduleCreate(pRecord->key, 8);
  pRecord->data = BlobBufferReadAlloc(pBuffer, length);
  if (pRecord->schedule == nullptr || pRecord->data == nullptr) {
    pBuffer->error = 1;
    ContainerRecordFree(pRecord);
    return nullptr;
  }
  return pRecord;
}

// Checks the blob's header and deciphers its payload into a new buffer
// whose capacity is the payload size.
RecordBlobBuffer* BlobBufferOpen(const uint8_t* pBlob, uint64_t size) {
  if (pBlob == nullptr || size < kBlobHeaderSize) return nullptr;
  ycore::ByteCursor cursor(pBlob, static_cast<YSizeType>(size));
  uint8_t key[8];
  uint8_t field[4];
  if (cursor.ReadBlock(key, 8) != Y_OK || cursor.ReadBlock(field, 4) != Y_OK) return nullptr;
  uint64_t payload = cursor.Remaining();
  uint64_t length = UnmaskLength(field, LengthMask(key));
  // The unmasked length, rounded up to a block, must account for exactly the bytes after the head:
  // a 44-byte blob must yield 25 to 32. The upper limit keeps the payload within the int32 length
  // that DesCryptEcb takes.
  if (RoundUpToMultiple(length, 8) != payload || payload > kMaxRecordBytes) {
    YPlatformSecureZero(key, sizeof key);
    return nullptr;
  }
  auto* pBuffer = static_cast<RecordBlobBuffer*>(std::calloc(1, sizeof(RecordBlobBuffer)));
  if (pBuffer == nullptr) {
    YPlatformSecureZero(key, sizeof key);
    return nullptr;
  }
  std::memcpy(pBuffer->blobKey, key, 8);
  YPlatformSecureZero(key, sizeof key);
  pBuffer->schedule = DesKeyScheduleCreate(pBuffer->blobKey, 8);
  pBuffer->capacity = payload;
  // An empty payload is legal and stands for a container without records. It gets no data block,
  // and the tests below accept the null pointer in that case alone.
  if (payload > 0) pBuffer->data = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(payload)));
  const YUInt8* pPayload = nullptr;
  if (pBuffer->schedule == nullptr || (payload > 0 && pBuffer->data == nullptr) ||
      (payload > 0 && (cursor.View(static_cast<YSizeType>(payload), &pPayload) != Y_OK ||
                       DesCryptEcb(pBuffer->schedule, pPayload, static_cast<int32_t>(payload), 0, pBuffer->data) < 0))) {
    if (pBuffer->data == nullptr) pBuffer->capacity = 0;
    BlobBufferFree(pBuffer);
    return nullptr;
  }
  return pBuffer;
}

uint8_t* RecordContainerSerialize(const RecordContainer* pContainer, uint64_t* pSize) {
  if (pContainer == nullptr || pSize == nullptr) return nullptr;
  RecordBlobBuffer* pBuffer = BlobBufferCreate();
  if (pBuffer == nullptr) return nullptr;
  BlobBufferAppend(pBuffer, pBuffer->blobKey, 8);
  // Holds the place of the length field, which can be filled in only once all records are written
  // and the total is known.
  BlobBufferAppendInt32(pBuffer, 0);
  for (const ContainerRecord* p = pContainer->head; p != nullptr; p = p->next) BlobBufferWriteRecord(pBuffer, p);
  if (pBuffer->error != 0) {
    BlobBufferFree(pBuffer);
    return nullptr;
  }
  // The payload length leaves out the 12-byte head: one record with 8 data bytes ends at position
  // 44 and stores 32. The data pointer is read only now, because any append may have moved the
  // buffer.
  MaskLength(pBuffer->data + 8, static_cast<uint32_t>(pBuffer->position - kBlobHeaderSize),
             LengthMask(pBuffer->blobKey));
  uint8_t* pBlob = pBuffer->data;
  *pSize = pBuffer->position;
  // The blob is handed over whole; the bytes past the position were never
  // written (zero), so the caller wipes exactly *pSize bytes.
  pBuffer->data = nullptr;
  pBuffer->capacity = 0;
  BlobBufferFree(pBuffer);
  return pBlob;
}

RecordContainer* RecordContainerParse(const uint8_t* pBlob, uint64_t size) {
  RecordBlobBuffer* pBuffer = BlobBufferOpen(pBlob, size);
  if (pBuffer == nullptr) return nullptr;
  RecordContainer* pContainer = RecordContainerCreate();
  if (pContainer == nullptr) {
    BlobBufferFree(pBuffer);
    return nullptr;
  }
  // The capacity here is the exact payload size, so the loop ends cleanly when the last record
  // ends on it. Leftover bytes too short for a record set the error flag and fail the whole parse.
  while (pBuffer->error == 0 && pBuffer->position < pBuffer->capacity) {
    ContainerRecord* pRecord = BlobBufferReadRecord(pBuffer);
    if (pRecord == nullptr) break;
    // Ids are unique within a container: a blob that repeats one is refused.
    if (FindRecord(pContainer, pRecord->id) != nullptr) {
      ContainerRecordFree(pRecord);
      pBuffer->error = 1;
      break;
    }
    // Each record goes in at the head, so a container that has been serialised and parsed holds
    // its records in reverse order. Lookup goes by id and is not affected.
    pRecord->next = pContainer->head;
    pContainer->head = pRecord;
  }
  // The flag is saved before the buffer that holds it is wiped. A failure at any record discards
  // the ones already read, so the caller gets a complete container or null.
  bool failed = pBuffer->error != 0;
  BlobBufferFree(pBuffer);
  if (failed) {
    RecordContainerFree(pContainer);
    return nullptr;
  }
  return pContainer;
}

}  // namespace yadapter
