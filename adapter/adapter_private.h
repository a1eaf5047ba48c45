// What the adapter's files share inside the adapter: the random generator,
// MD5 and base64, DES, the secure record container, the channel mechanism
// shared with the sensor firmware, the vendor command protocol, the secure
// channel, the two contexts and the sensor half's routines.  Not a public
// header: the service reaches the adapter through adapter/adapter.h only.
#pragma once

#include "adapter/channel_mechanism.h"
#include "adapter/host_seams.h"
#include "adapter/sensor_frame.h"
#include "adapter/service_abi.h"
#include "adapter/vendor_packets.h"
#include "core/kit/holders.h"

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
// Whether n secret bytes agree, in a time that depends on n only (every
// byte is read; no early end at the first difference).
bool SecretBytesEqual(const void* pA, const void* pB, size_t n);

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
// A record's enciphered data in 8-byte blocks at byte offsets that are
// multiples of 8: whole blocks, 1..7 bytes of one block, and the element
// writes (mode 0 one element at index, mode 1 count elements appended).
int32_t ContainerRecordReadBlocks(const ContainerRecord* pRecord, uint64_t offset, uint8_t* pOut, uint64_t blocks);
int32_t ContainerRecordWriteBlocks(ContainerRecord* pRecord, uint64_t offset, const uint8_t* pIn, uint64_t blocks);
int32_t ContainerRecordReadPartialBlock(const ContainerRecord* pRecord, uint64_t blockOffset, size_t position,
                                        uint8_t* pOut, size_t n);
int32_t ContainerRecordReadBlockHead(const ContainerRecord* pRecord, uint64_t blockOffset, uint8_t* pOut, size_t n);
int32_t ContainerRecordReadBlockTail(const ContainerRecord* pRecord, uint64_t blockOffset, uint8_t* pOut, size_t n);
int32_t ContainerRecordWritePartialBlock(ContainerRecord* pRecord, uint64_t blockOffset, uint64_t dataLength,
                                         size_t position, const uint8_t* pIn, size_t n);
int32_t ContainerRecordWriteBlockHead(ContainerRecord* pRecord, uint64_t blockOffset, uint64_t dataLength,
                                      const uint8_t* pIn, size_t n);
int32_t ContainerRecordWriteBlockTail(ContainerRecord* pRecord, uint64_t blockOffset, uint64_t dataLength,
                                      const uint8_t* pIn, size_t n);
int32_t ContainerRecordWriteElements(ContainerRecord* pRecord, int32_t mode, const uint8_t* pData, uint64_t index,
                                     uint64_t count);
// The working buffer of serialisation and parsing; an operation on a buffer
// whose error flag is set does nothing.
RecordBlobBuffer* BlobBufferCreate();
void BlobBufferFree(RecordBlobBuffer* pBuffer);
void BlobBufferNewKey(RecordBlobBuffer* pBuffer);
void BlobBufferReserve(RecordBlobBuffer* pBuffer, uint64_t n);
void BlobBufferAppend(RecordBlobBuffer* pBuffer, const void* pBytes, uint64_t n);
void BlobBufferAppendInt32(RecordBlobBuffer* pBuffer, uint32_t value);
void BlobBufferReadBytes(RecordBlobBuffer* pBuffer, void* pOut, uint64_t n);
uint32_t BlobBufferReadInt32(RecordBlobBuffer* pBuffer);
uint8_t* BlobBufferReadAlloc(RecordBlobBuffer* pBuffer, uint64_t n);
void BlobBufferWriteRecord(RecordBlobBuffer* pBuffer, const ContainerRecord* pRecord);
ContainerRecord* BlobBufferReadRecord(RecordBlobBuffer* pBuffer);
RecordBlobBuffer* BlobBufferOpen(const uint8_t* pBlob, uint64_t size);

// ---- Settings -----------------------------------------------------------------------

// Reads Y_ADAPTER_CHANNEL_KEYS and Y_ADAPTER_TEMPLATE_KEY (the first
// Attach of either half) until a load succeeds; false when one is malformed,
// with a suppressed error naming the variable, or when the stored key
// container could not be made (its keys are drawn from the random source).
// A failed load is not remembered: the next call tries again.  What a load
// makes is published under a lock only when all of it succeeded.
bool AdapterSettingsLoad();
constexpr size_t kStoredKeyContainerBytes = 76;
constexpr size_t kTemplateKeyBytes = 11;
// Copies, under the settings' lock, the serialised StoredKeyContainer and
// the template key bytes; false (nothing copied) when the settings cannot be
// loaded.
bool StoredKeyContainerCopy(uint8_t out[kStoredKeyContainerBytes]);
bool AdapterTemplateKeyCopy(uint8_t out[kTemplateKeyBytes]);
// AdapterDefaultChannelKeys, the built-in value of Y_ADAPTER_CHANNEL_KEYS:
// host_seams.h.
// Tests only: forget what was read so that the next load reads again.
void AdapterSettingsResetForTesting();

// ---- Vendor command protocol --------------------------------------------------------

// The command codes (SensorCommandCode): host_seams.h.
// The packets' layouts (VendorCommandPacket, VendorReplyPacket): vendor_packets.h.

extern std::atomic<int32_t> LastStatusByte;
extern std::atomic<int32_t> LastStatusByteEngineSide;

int32_t VendorCommandBuild(uint8_t* pPacket, uint8_t command, uint32_t value, const uint8_t* pPayload,
                           uint32_t payloadLength);
int32_t VendorCommandSend(void* hDevice, const uint8_t* pRequest, uint32_t requestLength, uint8_t* pReply,
                          uint32_t replyLength);
int32_t DeviceControlCall(void* hDevice, uint32_t code, const void* pInput, uint32_t inputLength, void* pOutput,
                          uint32_t outputLength);
int32_t VendorCommandTransact(void* hDevice, const uint8_t* pRequest, uint8_t* pData, uint32_t n);
// The same, telling apart a failed device call (*pDeviceCallOk false: nothing
// copied) from a reply that was judged a failure.
int32_t VendorCommandTransactChecked(void* hDevice, const uint8_t* pRequest, uint8_t* pData, uint32_t n,
                                     bool* pDeviceCallOk);
int32_t SensorResetDevice(void* hDevice);
struct SensorContext;
// 1 with the value stored, 0 when the probe failed, E_INVALIDARG for a NULL pValue.
int32_t SensorReadProbeValue(void* hDevice, uint16_t* pValue, SensorContext* pContext);
// A synchronous request on a request-local overlapped record and event: 0,
// or -1 with the last error kept; *pReturned gets the bytes transferred.
int32_t DeviceControlWait(void* hDevice, uint32_t code, const void* pInput, uint32_t inputLength, void* pOutput,
                          uint32_t outputLength, uint32_t* pReturned);
YHResult Win32ErrorToWinBioResult(uint32_t win32Error);
int32_t VendorCommandBuildEngineSide(uint8_t* pPacket, uint8_t command, uint32_t value, const uint8_t* pPayload,
                                     uint32_t payloadLength);
int32_t VendorCommandSendEngineSide(void* hDevice, const uint8_t* pRequest, uint32_t requestLength, uint8_t* pReply,
                                    uint32_t replyLength);
int32_t VendorCommandTransactEngineSide(void* hDevice, const uint8_t* pRequest, uint8_t* pData, uint32_t n);
int32_t DeviceControlCallEngineSide(void* hDevice, uint32_t code, const void* pInput, uint32_t inputLength,
                                    void* pOutput, uint32_t outputLength);

// ---- Secure channel -------------------------------------------------------------------

struct SecureChannel {
  RecordContainer* Container;
  uint8_t KeyA[8];
  std::atomic<uint32_t> Flags;  // bit 0: block scramble mode
  std::atomic<int32_t> Stale;
  uint8_t* Trailer;
  size_t TrailerLength;
  uint8_t KeyB[8];
  int64_t LastStatusCheck;
  void* ClockWatchThread;
  std::atomic<int32_t> StopClockWatch;
  void* ClockWatchWake;  // event set by Close: the thread's wait between two looks at the clock ends
};
constexpr uint8_t TrailerFreshMarker = 0xEC;
// The parts of a trailer (blob, KeyA masked with the blob's first eight
// bytes, marker) as views into it; false for a trailer of fewer than 10 bytes.
struct ChannelTrailer {
  const uint8_t* blob;
  size_t blobSize;
  const uint8_t* maskedKeyA;
  uint8_t marker;
};
bool ChannelTrailerRead(const uint8_t* pTrailer, size_t length, ChannelTrailer* pParts);
extern std::atomic<int32_t> StatusCheckMode;

// The clock-watch thread's clock (ChannelClockHook, SecureChannelSetClockHook:
// host_seams.h).
int64_t ChannelClockNow();

// One set-up: 0 when the sensor answered the challenge, -1 when it did not
// or when the system's random source failed at any of its draws, a record
// key of the container's among them (the channel is then stale, its keys
// wiped and its container gone; a failed draw ends the set-up before any
// key, nonce or challenge is made of it or sent).
int32_t SecureChannelEstablish(SecureChannel** ppChannel, void* hDevice);
// Set-ups are repeated while the challenge fails, at most this many times.
constexpr int kMaxSetUps = 3;
int32_t SecureChannelEstablishRepeated(SecureChannel** ppChannel, void* hDevice);
// 0, or -1 when the keys had to be agreed and no set-up proved the sensor.
int32_t SecureChannelEnsure(SecureChannel** ppChannel, void* hDevice);
// 0, or -1 when the sensor did not take the new value, or when the random
// source failed (nothing is then sent and the keys stay).
int32_t SecureChannelRefreshKeys(SecureChannel* pChannel, void* hDevice);
int32_t SecureChannelPeriodicStatusCheck(SecureChannel* pChannel, void* hDevice, int32_t* pNeedsSetUp);
void SecureChannelClose(SecureChannel** ppChannel, void* hDevice);
void SecureChannelCloseEngineSide(SecureChannel** ppChannel);
void SecureChannelMarkStaleOnError(SecureChannel** ppChannel);
// The cached trailer, or NULL when none could be made (a failed draw for
// one of its keys among the causes).
const uint8_t* SecureChannelExportTrailer(SecureChannel* pChannel, size_t* pLength);
// Takes a fresh trailer's container only with its scramble mode record;
// never draws.
void SecureChannelImportTrailer(SecureChannel** ppChannel, const uint8_t* pTrailer, size_t length);
// false when the record is missing and the random source failed (the
// buffer is then zeroed).
bool SecureChannelReadRecordOrRandom(RecordContainer** ppContainer, int32_t id, uint8_t* pBuffer, size_t n);
// true when the record was stored or there is no container; false when the
// container could not store it (its record key could not be drawn, or no
// memory).
bool SecureChannelWriteRecord(RecordContainer** ppContainer, int32_t id, const uint8_t* pData, size_t n);
uint32_t SecureChannelClockWatchThread(void* pChannel);
// SecureChannelSetUpCount, the set-ups run so far: host_seams.h.

// ---- Contexts --------------------------------------------------------------------------

struct SensorContext {
  YOverlapped Overlapped;  // first: the context's address is the capture's overlapped record
  std::atomic<int32_t> CapturePending;
  std::atomic<int32_t> Cancelled;
  std::atomic<int32_t> StartInProgress;
  std::atomic<int32_t> ReferenceFrameTaken;
  std::atomic<int32_t> CancelInProgress;
  int32_t Mode;
  uint8_t Purpose;
  SecureChannel* Channel;
  uint8_t* CaptureBuffer;
  uint8_t* ReferenceBuffer;
  // The allocated length of each buffer: the driver may write over PayloadSize.
  uint32_t CaptureBufferLength;
  uint32_t ReferenceBufferLength;
};

// How the accepted sample's feature record came out.
enum class SampleExtraction { Usable, Unusable, ImageFailed, ExtractorFailed, ExtractionFailed };

struct EngineContext {
  WINBIO_BDB_ANSI_381_RECORD* RecordHeader;
  uint8_t* SampleBuffer;
  size_t SampleBufferSize;      // the capacity; it only grows
  size_t SamplePayloadLength;   // the bytes of the held sample (image area and trailer)
  void* EnrollmentReference;   // the first enrollment sample's feature record
  void* EnrollmentSamples;     // a list of the samples' CompactTemplate objects
  uint8_t EnrollmentState;
  SecureChannel* Channel;
  int32_t LastExtractionStatus;  // a YfeExtractionStatus
  uint8_t Purpose;
  int32_t SampleAccepted;
  int32_t EnrollmentSampleCount;
  // The held sample's extraction, kept from its acceptance until the sample
  // buffer changes or is zeroed: whether one is kept, how it came out, and
  // for a usable sample its stored form (a YBuffer the context owns).
  int32_t SampleFeaturesKept;
  SampleExtraction SampleOutcome;
  void* SampleForm;
};

void* AdapterHeapAlloc(size_t n);
void AdapterHeapFree(void* p);
// Zeroes the n bytes of a block that held a secret (a frame, a sample, a
// context) and frees it; NULL is left alone.
void AdapterHeapFreeWiped(void* p, size_t n);
// Tests only: a function shown each wiped block after its zeroing and before
// it is freed (NULL: none).
using AdapterWipedFreeObserver = void (*)(const void* p, size_t n);
void AdapterObserveWipedFreesForTesting(AdapterWipedFreeObserver observer);
bool GuidIsEqual(const YServiceGuid& a, const YServiceGuid& b);
bool GuidEqualsOperator(const YServiceGuid& a, const YServiceGuid& b);
void* ZeroBuffer(void* p, size_t n);
int64_t SensorGetTime(int64_t* pTime);
int32_t EngineStubReturnTrue();
void SensorStubEmpty();
int32_t SensorStubReturnFailure();

// ---- Sample record and frames ---------------------------------------------------------

constexpr uint32_t kFrameHeight = ysensor::kFrameHeight;
constexpr uint32_t kWideWidth = ysensor::kWideFrameWidth;
constexpr uint32_t kNarrowWidth = ysensor::kNarrowFrameWidth;
constexpr uint32_t kWideFrameBytes = kWideWidth * kFrameHeight;      // 46,080
constexpr uint32_t kNarrowFrameBytes = kNarrowWidth * kFrameHeight;  // 32,400
constexpr uint32_t kImageAreaBytes = 2 * kWideFrameBytes;

// The sample record's layout: the one the sensor half writes, the engine
// half reads and the exported sample shell repeats.  The block table (a
// WINBIO_BIR) gives each block's size and offset; the header block (a
// WINBIO_BIR_HEADER) follows it, then the standard data block: the ANSI 381
// header, the image record with the block's length and the frame's line
// lengths, and the image area, after which the channel trailer may follow.
// The "At" offsets are within the table, the header block, the standard
// data block or the image record, as each group says; the others are from
// the start of the record.
struct SampleRecordLayout {
  // The block table, at the start of the record.
  static constexpr size_t kHeaderBlockSizeAt = offsetof(WINBIO_BIR, HeaderBlock) + offsetof(WINBIO_BIR_DATA, Size);
  static constexpr size_t kHeaderBlockOffsetAt = offsetof(WINBIO_BIR, HeaderBlock) + offsetof(WINBIO_BIR_DATA, Offset);
  static constexpr size_t kStandardBlockSizeAt =
      offsetof(WINBIO_BIR, StandardDataBlock) + offsetof(WINBIO_BIR_DATA, Size);
  static constexpr size_t kStandardBlockOffsetAt =
      offsetof(WINBIO_BIR, StandardDataBlock) + offsetof(WINBIO_BIR_DATA, Offset);
  // The header block, after the table.
  static constexpr size_t kHeaderBlock = sizeof(WINBIO_BIR);                    // 32
  static constexpr size_t kHeaderBlockBytes = sizeof(WINBIO_BIR_HEADER);        // 48
  static constexpr size_t kDataFlagsAt = offsetof(WINBIO_BIR_HEADER, DataFlags);
  static constexpr size_t kTypeAt = offsetof(WINBIO_BIR_HEADER, Type);
  static constexpr size_t kSubtypeAt = offsetof(WINBIO_BIR_HEADER, Subtype);
  static constexpr size_t kPurposeAt = offsetof(WINBIO_BIR_HEADER, Purpose);
  static constexpr size_t kDataQualityAt = offsetof(WINBIO_BIR_HEADER, DataQuality);
  // The standard data block, after the header block.
  static constexpr size_t kStandardBlock = kHeaderBlock + kHeaderBlockBytes;    // 80
  static constexpr size_t kImageRecordAt = sizeof(WINBIO_BDB_ANSI_381_HEADER);  // 40
  // The ANSI 381 header and image record before the image area.
  static constexpr size_t kBlockHeadBytes = kImageRecordAt + sizeof(WINBIO_BDB_ANSI_381_RECORD);  // 56
  // The image record.
  static constexpr size_t kImageRecord = kStandardBlock + kImageRecordAt;       // 120
  static constexpr size_t kBlockLengthAt = offsetof(WINBIO_BDB_ANSI_381_RECORD, BlockLength);
  static constexpr size_t kLineWidthAt = offsetof(WINBIO_BDB_ANSI_381_RECORD, HorizontalLineLength);
  static constexpr size_t kLineHeightAt = offsetof(WINBIO_BDB_ANSI_381_RECORD, VerticalLineLength);
  // The image area: the frames, then the channel trailer.
  static constexpr size_t kImageArea = kStandardBlock + kBlockHeadBytes;        // 136
};
constexpr uint16_t FrameMarkerDelta = 23215;
constexpr size_t kNarrowMarkerOffset = 46074;
// The driver's WinBioHresult asking to agree the channel again.
constexpr YHResult CaptureResultChannelLost = Y_CAPTURE_RESULT_CHANNEL_LOST;
constexpr uint32_t kMaxCaptureBufferBytes = Y_CAPTURE_DATA_HEAD + kWideFrameBytes;

// false, the frame untouched, when the channel holds no image key (no
// channel, no container or no image key record): the engine half never
// unscrambles with a key of its own making.
bool FrameUnscramble(const SecureChannel* pChannel, uint8_t* pFrame, uint32_t width, uint32_t height);
void FrameSubtractReference(uint8_t* pFrame, const uint8_t* pReference, size_t n);
// true when the frames were unscrambled; false when the channel holds no
// image key, the work buffers then left as they were.  The width, the
// height and *pHasReference are set in both cases.
bool SampleUnscrambleFrames(EngineContext* pContext, uint8_t* pFrame1, uint8_t* pFrame2, int32_t* pHasReference);

// ---- Operations of the two tables ----------------------------------------------------

YHResult SensorAdapterAttach(PWINBIO_PIPELINE pPipeline);
YHResult SensorAdapterDetach(PWINBIO_PIPELINE pPipeline);
YHResult SensorAdapterClearContext(PWINBIO_PIPELINE pPipeline);
YHResult SensorAdapterQueryStatus(PWINBIO_PIPELINE pPipeline, uint32_t* pStatus);
YHResult SensorAdapterReset(PWINBIO_PIPELINE pPipeline);
YHResult SensorAdapterSetMode(PWINBIO_PIPELINE pPipeline, uint32_t mode);
YHResult SensorAdapterSetIndicatorStatus(PWINBIO_PIPELINE pPipeline, uint32_t status);
YHResult SensorAdapterGetIndicatorStatus(PWINBIO_PIPELINE pPipeline, uint32_t* pStatus);
YHResult SensorAdapterStartCapture(PWINBIO_PIPELINE pPipeline, uint8_t purpose, YOverlapped** ppOverlapped);
YHResult SensorAdapterFinishCapture(PWINBIO_PIPELINE pPipeline, uint32_t* pRejectDetail);
YHResult SensorAdapterExportSensorData(PWINBIO_PIPELINE pPipeline, WINBIO_BIR** ppSample, size_t* pSize);
YHResult SensorAdapterCancel(PWINBIO_PIPELINE pPipeline);
YHResult SensorAdapterPushDataToEngine(PWINBIO_PIPELINE pPipeline, uint8_t purpose, uint8_t flags,
                                       uint32_t* pRejectDetail);
YHResult SensorAdapterControlUnit(PWINBIO_PIPELINE pPipeline, uint32_t code, const uint8_t* pSend, size_t sendSize,
                                  uint8_t* pReceive, size_t receiveSize, size_t* pReceived,
                                  uint32_t* pOperationStatus);
YHResult SensorAdapterControlUnitPrivileged(PWINBIO_PIPELINE pPipeline, uint32_t code, const uint8_t* pSend,
                                            size_t sendSize, uint8_t* pReceive, size_t receiveSize,
                                            size_t* pReceived, uint32_t* pOperationStatus);
void SensorContextClearState(SensorContext* pContext);

YHResult StorageInterfaceGetDatabaseSize(PWINBIO_PIPELINE pPipeline, size_t* pAvailable, size_t* pTotal);
YHResult StorageInterfaceAddRecord(PWINBIO_PIPELINE pPipeline, WINBIO_STORAGE_RECORD* pRecord);
YHResult StorageInterfaceDeleteRecord(PWINBIO_PIPELINE pPipeline, WINBIO_IDENTITY* pIdentity, uint8_t subFactor);
YHResult StorageInterfaceQueryBySubject(PWINBIO_PIPELINE pPipeline, WINBIO_IDENTITY* pIdentity, uint8_t subFactor);
YHResult StorageInterfaceQueryByContent(PWINBIO_PIPELINE pPipeline, uint8_t subFactor, uint32_t* pIndexVector,
                                        size_t indexCount);
YHResult StorageInterfaceGetRecordCount(PWINBIO_PIPELINE pPipeline, size_t* pCount);
YHResult StorageInterfaceFirstRecord(PWINBIO_PIPELINE pPipeline);
YHResult StorageInterfaceNextRecord(PWINBIO_PIPELINE pPipeline);
YHResult StorageInterfaceGetCurrentRecord(PWINBIO_PIPELINE pPipeline, WINBIO_STORAGE_RECORD* pRecord);
YHResult EngineInterfaceAcceptSampleData(PWINBIO_PIPELINE pPipeline, WINBIO_BIR* pSample, size_t size,
                                         uint8_t purpose, uint32_t* pRejectDetail);

// ---- Engine half -----------------------------------------------------------------------

YHResult EngineAdapterAttach(PWINBIO_PIPELINE pPipeline);
YHResult EngineAdapterDetach(PWINBIO_PIPELINE pPipeline);
YHResult EngineAdapterClearContext(PWINBIO_PIPELINE pPipeline);
YHResult EngineAdapterAcceptSampleData(PWINBIO_PIPELINE pPipeline, WINBIO_BIR* pSample, size_t sampleSize,
                                       uint8_t purpose, uint32_t* pRejectDetail);
YHResult EngineAdapterQueryPreferredFormat(PWINBIO_PIPELINE pPipeline, WINBIO_REGISTERED_FORMAT* pStandardFormat,
                                           YServiceGuid* pVendorFormat);
YHResult EngineAdapterQueryIndexVectorSize(PWINBIO_PIPELINE pPipeline, size_t* pSize);
YHResult EngineAdapterQueryHashAlgorithms(PWINBIO_PIPELINE pPipeline, size_t* pCount, size_t* pBufferSize,
                                          uint8_t** ppBuffer);
YHResult EngineAdapterSetHashAlgorithm(PWINBIO_PIPELINE pPipeline, size_t bufferSize, uint8_t* pBuffer);
YHResult EngineAdapterQuerySampleHint(PWINBIO_PIPELINE pPipeline, size_t* pHint);
YHResult EngineAdapterExportEngineData(PWINBIO_PIPELINE pPipeline, uint8_t flags, WINBIO_BIR** ppSample,
                                       size_t* pSize);
YHResult EngineAdapterControlUnit(PWINBIO_PIPELINE pPipeline, uint32_t code, const uint8_t* pSend, size_t sendSize,
                                  uint8_t* pReceive, size_t receiveSize, size_t* pReceived,
                                  uint32_t* pOperationStatus);
YHResult EngineAdapterControlUnitPrivileged(PWINBIO_PIPELINE pPipeline, uint32_t code, const uint8_t* pSend,
                                            size_t sendSize, uint8_t* pReceive, size_t receiveSize,
                                            size_t* pReceived, uint32_t* pOperationStatus);
YHResult EngineAdapterVerifyFeatureSet(PWINBIO_PIPELINE pPipeline, WINBIO_IDENTITY* pIdentity, uint8_t subFactor,
                                       YServiceBoolean* pMatch, uint8_t** ppPayloadBlob, size_t* pPayloadBlobSize,
                                       uint8_t** ppHashValue, size_t* pHashSize, uint32_t* pRejectDetail);
YHResult EngineAdapterIdentifyFeatureSet(PWINBIO_PIPELINE pPipeline, WINBIO_IDENTITY* pIdentity,
                                         uint8_t* pSubFactor, uint8_t** ppPayloadBlob, size_t* pPayloadBlobSize,
                                         uint8_t** ppHashValue, size_t* pHashSize, uint32_t* pRejectDetail);
YHResult EngineAdapterCheckForDuplicate(PWINBIO_PIPELINE pPipeline, WINBIO_IDENTITY* pIdentity,
                                        uint8_t* pSubFactor, YServiceBoolean* pDuplicate);

// The vendor format GUID, asked of the engine's own QueryPreferredFormat
// through the pipeline's engine table.
YHResult EngineQueryVendorFormat(PWINBIO_PIPELINE pPipeline, YServiceGuid* pGuid);
// The vendor format, the stored templates' scrambling and the anti-replay
// record's identity: host_seams.h.
bool AntiReplayCheck(PWINBIO_PIPELINE pPipeline, const uint8_t* pData, size_t size);
YHResult AntiReplayRecordStore(PWINBIO_PIPELINE pPipeline, const uint8_t* pData, size_t size);
// Both are YFRecord handles.
bool AntiReplayMinutiaeCoincide(void* hNewRecord, void* hStoredRecord);

// The extractor and the identification calls of the matcher, reached
// through one seam each.  The built-in forms are the library's extractor
// (YfeCreate, YfeExtract) and matcher (YMIdentify*ExFromBuffer,
// YMIdentifyEnd); tests may install their own.
//  - extract: an 8-bit grayscale image -> YResult (kExtractorCreationFailed
//    when no extractor could be made), the extraction status and, for
//    status 1 (template created), the record's stored form as a YBuffer
//    (one new reference);
//  - identifyStart/Next/End: the matcher's identification over stored forms.
struct EngineFeatureBackend {
  int32_t (*extract)(void* hGrayImage, int32_t* pStatus, void** phStoredForm);
  int32_t (*identifyStart)(void* hMatcher, void* hProbeBuffer, void** phMatchingDetails);
  int32_t (*identifyNext)(void* hMatcher, void* hGalleryBuffer, void* hMatchingDetails, int32_t* pScore);
  int32_t (*identifyEnd)(void* hMatcher);
};
void EngineSetFeatureBackend(const EngineFeatureBackend* pBackend);  // NULL restores the built-in forms
const EngineFeatureBackend& EngineFeatures();
constexpr int32_t kExtractionTemplateCreated = 1;
constexpr int32_t kExtractorCreationFailed = INT32_MIN;

// Extracts the held sample; *phStoredForm gets the stored form's YBuffer
// for a usable sample (the caller releases it).
SampleExtraction EngineExtractSample(EngineContext* pContext, void** phStoredForm);
// The held sample's features for an operation: the outcome its acceptance
// kept, or else a new extraction.  For a usable sample *phStoredForm is
// the stored form, which the operation hands back to EngineSampleFeaturesDone
// with *pOwned (true: a new extraction the operation releases; false: the
// context's kept form, left as it is).
SampleExtraction EngineSampleFeatures(EngineContext* pContext, void** phStoredForm, bool* pOwned);
void EngineSampleFeaturesDone(void* hStoredForm, bool owned);
// Wipes and releases the kept extraction of the held sample.
void EngineForgetSampleFeatures(EngineContext* pContext);
// Wipes a stored form's bytes and releases its buffer.
void ReleaseStoredForm(void* hStoredForm);
// A stored form held while a function works, wiped and released when it goes.
using StoredFormHolder = ycore::Holder<HYObject, ReleaseStoredForm>;
YHResult SampleFrameToImage(EngineContext* pContext, const uint8_t* pFrame, void* hImage);

// ---- Enrollment ------------------------------------------------------------------------

YHResult EngineAdapterCreateEnrollment(PWINBIO_PIPELINE pPipeline);
YHResult EngineAdapterUpdateEnrollment(PWINBIO_PIPELINE pPipeline, uint32_t* pRejectDetail);
YHResult EngineAdapterGetEnrollmentStatus(PWINBIO_PIPELINE pPipeline, uint32_t* pRejectDetail);
YHResult EngineAdapterGetEnrollmentHash(PWINBIO_PIPELINE pPipeline, uint8_t** ppHash, size_t* pHashSize);
YHResult EngineAdapterCommitEnrollment(PWINBIO_PIPELINE pPipeline, WINBIO_IDENTITY* pIdentity, uint8_t subFactor,
                                       uint8_t* pPayloadBlob, size_t payloadBlobSize);
YHResult EngineAdapterDiscardEnrollment(PWINBIO_PIPELINE pPipeline);
// Zeroes the held sample's record header and its first frame, and forgets
// its kept extraction.
void EngineWipeHeldSample(EngineContext* pContext);
// Wipes and releases the enrollment's reference and sample templates (the
// enrollment state is the caller's).
void EnrollmentRelease(EngineContext* pContext);

// kSensorInterface and kEngineInterface: host_seams.h.
extern const YServiceGuid SensorAdapterId;
extern const YServiceGuid EngineAdapterId;

}  // namespace yadapter
