// What the adapter's files share inside the adapter: the random generator,
// MD5 and base64, DES, the secure record container, the channel mechanism
// shared with the sensor firmware, the vendor command protocol, the secure
// channel, the two contexts and the sensor half's routines.  Not a public
// header: the service reaches the adapter through adapter/adapter.h only.
#pragma once

#include "adapter/channel_mechanism.h"
#include "adapter/service_abi.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace yadapter {

// ---- Random generator, MD5, base64 -------------------------------------------------

void RandomSeed(uint32_t seed);
void RandomReseedXor(uint32_t value);
void RandomAddEntropy(const void* pBytes, size_t length);
void RandomSeedFromSystem();
uint32_t RandomNextUInt32();
void RandomFillBytes(void* pBuffer, size_t length);
uint32_t RandomGetSeed();
// Tests only: the never-seeded state of a fresh process, and a copy of the
// 624 state words with the index.
void RandomStateClearForTesting();
void RandomStateSnapshotForTesting(uint32_t* pWords, int32_t* pIndex);
// Key material: length bytes from the system's cryptographic source; false
// (the buffer zeroed) in the unlikely case that the source fails.
bool AdapterSecureRandom(void* pBuffer, size_t length);

struct Md5Context {
  uint32_t bitCount[2];  // message bits so far, low word first
  uint32_t chaining[4];  // A, B, C, D
  uint8_t buffer[64];    // the partial input block
  uint8_t digest[16];    // filled by Md5Final
};
void Md5Init(Md5Context* pContext);
void Md5Update(Md5Context* pContext, const void* pBytes, size_t length);
void Md5Final(Md5Context* pContext);
void Md5Transform(uint32_t chaining[4], const uint8_t block[64]);

size_t Base64EncodedLength(size_t n);
size_t Base64DecodedLength(size_t n);
size_t Base64Encode(char* out, const uint8_t* in, size_t n);
int32_t Base64Decode(uint8_t* out, const char* text, size_t n);

// ---- DES ---------------------------------------------------------------------------

struct DesKeySchedule {
  int32_t subkeys[16][48];  // one int32 per bit, subkey 1 first, in PC-2's order
};
static_assert(sizeof(DesKeySchedule) == 3072, "a key schedule is 3072 bytes");

size_t DesKeyScheduleSize();
DesKeySchedule* DesKeyScheduleCreate(const uint8_t* pKey, int32_t keyLength);
void DesKeyScheduleFree(DesKeySchedule* pSchedule);
int32_t DesBuildKeySchedule(DesKeySchedule* pSchedule, const uint8_t* pKey, int32_t keyLength);
int32_t DesCryptBlock(const DesKeySchedule* pSchedule, const uint8_t* pInput, int32_t encipher, uint8_t* pOutput);
int32_t DesCryptEcb(const DesKeySchedule* pSchedule, const uint8_t* pInput, int32_t length, int32_t encipher,
                    uint8_t* pOutput);
int32_t DesEncrypt(const DesKeySchedule* pSchedule, const uint8_t* pInput, int32_t length, uint8_t* pOutput,
                   int32_t* pOutLength);
int32_t DesDecrypt(const DesKeySchedule* pSchedule, const uint8_t* pInput, int32_t length, uint8_t* pOutput,
                   int32_t* pOutLength);
int32_t DesRoundFunction(const int32_t* pHalf, const int32_t* pSubkey, int32_t* pOutput);
int32_t DesBytesToBits(const void* pContext, const uint8_t* pBytes, int32_t byteCount, int32_t* pBits);
int32_t DesBitsToBytes(const void* pContext, const int32_t* pBits, int32_t bitCount, uint8_t* pBytes);
int32_t DesXorBits(const int32_t* pSource, int32_t* pDestination, int32_t count);
int32_t RoundUpTo8(int32_t n);

// ---- Secure record container --------------------------------------------------------

struct ContainerRecord {
  ContainerRecord* next;
  int32_t id;
  uint64_t elementSize;
  uint64_t elementCount;
  uint8_t key[8];
  DesKeySchedule* schedule;
  uint8_t* data;  // roundup8(size x count) bytes under the record key
};
struct RecordContainer {
  ContainerRecord* head;
};
struct RecordBlobBuffer {
  uint8_t* data;
  uint64_t capacity;
  uint64_t position;
  int32_t error;
  uint8_t blobKey[8];
  DesKeySchedule* schedule;
};

RecordContainer* RecordContainerCreate();
int32_t RecordContainerPut(RecordContainer* pContainer, int32_t id, const void* pData, uint64_t elementSize,
                           uint64_t elementCount);
int32_t RecordContainerRead(const RecordContainer* pContainer, int32_t id, void* pBuffer, uint64_t bufferSize);
int32_t RecordContainerGetInfo(const RecordContainer* pContainer, int32_t id, uint64_t* pElementSize,
                               uint64_t* pElementCount);
int32_t RecordContainerReadElement(const RecordContainer* pContainer, int32_t id, void* pBuffer, uint64_t elementSize,
                                   uint64_t index);
int32_t RecordContainerWriteElement(RecordContainer* pContainer, int32_t id, const void* pData, uint64_t elementSize,
                                    uint64_t index);
int32_t RecordContainerAppend(RecordContainer* pContainer, int32_t id, const void* pData, uint64_t elementSize,
                              uint64_t count);
int32_t RecordContainerDelete(RecordContainer* pContainer, int32_t id);
ContainerRecord** RecordContainerFindLink(ContainerRecord** ppStart, int32_t id);
void RecordContainerFree(RecordContainer* pContainer);
uint8_t* RecordContainerSerialize(const RecordContainer* pContainer, uint64_t* pSize);
RecordContainer* RecordContainerParse(const uint8_t* pBlob, uint64_t size);
void WipeAndFree(void* pBlock, size_t length);
void ContainerRecordFree(ContainerRecord* pRecord);
int32_t ContainerRecordNewKey(ContainerRecord* pRecord);
uint64_t RoundUpToMultiple(uint64_t n, uint64_t m);
uint64_t RoundDownToMultiple(uint64_t n, uint64_t m);
RecordBlobBuffer* BlobBufferCreate();
void BlobBufferFree(RecordBlobBuffer* pBuffer);

}  // namespace yadapter
