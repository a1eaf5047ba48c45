/* The biometric service's binary interface as the adapter sees it: the
 * pipeline record, the three adapter interface tables, identities, storage
 * records, sample records (BIR) and their ANSI 381 blocks, the driver's
 * capture parameters and capture data, the result codes, purposes and
 * control codes.  Written from the layouts the service uses, with
 * fixed-width types only and no system header; every size and offset the
 * adapter relies on is pinned below (platform/win32 checks the shared ones
 * against the system's own headers). */
#ifndef Y_ADAPTER_SERVICE_ABI_H
#define Y_ADAPTER_SERVICE_ABI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Result codes (HRESULT) --------------------------------------------------- */

typedef int32_t YHResult;
// The published interface's BOOLEAN outputs: one byte, 0 (FALSE) or 1 (TRUE).
typedef uint8_t YServiceBoolean;
// The cast through uint32_t keeps the code's bit pattern, so a failure such as 0x80004005 becomes
// a negative YHResult and the usual "less than zero" test for failure works on it.
#define Y_HR(v) ((YHResult)(uint32_t)(v))
#define Y_HR_S_OK Y_HR(0x00000000u)
#define Y_HR_E_NOTIMPL Y_HR(0x80004001u)
#define Y_HR_E_POINTER Y_HR(0x80004003u)
#define Y_HR_E_FAIL Y_HR(0x80004005u)
// This code and E_INVALIDARG are Windows error numbers wrapped as results: 0x8007 in the upper
// half, the number in the lower, here 0x0E (14) and below 0x57 (87).
#define Y_HR_E_OUTOFMEMORY Y_HR(0x8007000Eu)
#define Y_HR_E_INVALIDARG Y_HR(0x80070057u)
// The top bit is clear, so this is a success code: a test for a negative result lets it pass,
// while a comparison with S_OK does not.
#define WINBIO_I_MORE_DATA Y_HR(0x00090001u)
#define WINBIO_E_UNKNOWN_ID Y_HR(0x80098003u)
#define WINBIO_E_CANCELED Y_HR(0x80098004u)
#define WINBIO_E_NO_MATCH Y_HR(0x80098005u)
#define WINBIO_E_BAD_CAPTURE Y_HR(0x80098008u)
#define WINBIO_E_INVALID_DEVICE_STATE Y_HR(0x8009800Fu)
#define WINBIO_E_DATABASE_FULL Y_HR(0x80098018u)
#define WINBIO_E_DATABASE_CORRUPTED Y_HR(0x8009801Au)
#define WINBIO_E_DATABASE_NO_SUCH_RECORD Y_HR(0x8009801Bu)
#define WINBIO_E_DATABASE_NO_RESULTS Y_HR(0x8009801Fu)
#define WINBIO_E_DATABASE_NO_MORE_RECORDS Y_HR(0x80098020u)
#define WINBIO_E_NO_CAPTURE_DATA Y_HR(0x80098026u)
#define WINBIO_E_INVALID_OPERATION Y_HR(0x8009802Cu)
#define WINBIO_E_DEVICE_FAILURE Y_HR(0x80098036u)
#define WINBIO_E_UNSUPPORTED_PROPERTY Y_HR(0x8009803Cu)
/* The driver's WinBioHresult asking to agree the channel again. */
#define Y_CAPTURE_RESULT_CHANNEL_LOST Y_HR(0xA0000001u)

/* Windows error numbers of device requests. */
#define Y_ERROR_SEM_TIMEOUT 121u
// These are plain error numbers, not YHResult values. Compared with a result they need the 0x8007
// wrapping first: 995 is 0x3E3, which as a result reads 0x800703E3.
#define Y_ERROR_OPERATION_ABORTED 995u
#define Y_ERROR_IO_INCOMPLETE 996u
#define Y_ERROR_IO_PENDING 997u
#define Y_ERROR_NOT_FOUND 1168u
#define Y_ERROR_CANCELLED 1223u
// A status value, as found in YOverlapped.Internal while the request runs. It is a different
// number from Y_ERROR_IO_PENDING (997), the error a request reports when it was started but has
// not finished, so the two can't be exchanged.
#define Y_STATUS_PENDING 0x103u

/* ---- Values ---------------------------------------------------------------------- */

#define WINBIO_NO_PURPOSE_AVAILABLE 0u
// The purposes from here to AUDIT are separate bits, so they can be combined in one mask. The
// highest, 0x80, still fits the uint8_t in which the operations and records carry a purpose.
#define WINBIO_PURPOSE_VERIFY 1u
#define WINBIO_PURPOSE_IDENTIFY 2u
#define WINBIO_PURPOSE_ENROLL 4u
#define WINBIO_PURPOSE_ENROLL_FOR_VERIFICATION 8u
#define WINBIO_PURPOSE_ENROLL_FOR_IDENTIFICATION 16u
#define WINBIO_PURPOSE_AUDIT 0x80u
#define WINBIO_SENSOR_ACCEPT 1u
#define WINBIO_SENSOR_READY 3u
#define WINBIO_SENSOR_BUSY 4u
#define WINBIO_FP_POOR_QUALITY 7u
#define WINBIO_SUBTYPE_ANY 0xFFu
#define WINBIO_ID_TYPE_NULL 0u
#define WINBIO_ID_TYPE_GUID 2u
#define WINBIO_TYPE_FINGERPRINT 8u
#define WINBIO_DATA_FLAG_RAW 0x20u
#define WINBIO_ANSI_381_FORMAT_OWNER 0x001Bu
#define WINBIO_ANSI_381_FORMAT_TYPE 0x0401u

// Windows control codes pack the device type above bit 16, the access at bit 14, the function
// number at bit 2 and the transfer method in the lowest two bits. Here the type is 0x44 and the
// method 0 (buffered): 0x440014 is function 5, and 0x442000 is function 0x800, where vendor
// functions begin.
#define IOCTL_BIOMETRIC_RESET 0x440008u
#define IOCTL_BIOMETRIC_CAPTURE_DATA 0x440014u
#define IOCTL_BIOMETRIC_VENDOR 0x442000u

// Goes into the Type field of an interface table's header and tells which of the three table
// layouts follows it.
#define WINBIO_ADAPTER_TYPE_SENSOR 1u
#define WINBIO_ADAPTER_TYPE_ENGINE 2u
#define WINBIO_ADAPTER_TYPE_STORAGE 3u

/* ---- Records ---------------------------------------------------------------------- */

typedef struct YServiceGuid {
  // The first three fields are integers in the machine's byte order, only Data4 is a plain byte
  // sequence. StoredTemplateScramble mixes Data1, Data2 and Data3 into its key as integers, so a
  // GUID filled from raw bytes in another order would give another key.
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
} YServiceGuid;

/* An overlapped request's record, as the service and the driver see it. */
typedef struct YOverlapped {
  // Pointer-sized, as is InternalHigh, which puts hEvent at 8 + 8 + 4 + 4 = 24 in a 64-bit build.
  uintptr_t Internal;     /* the request's status; STATUS_PENDING while it runs */
  uintptr_t InternalHigh; /* bytes transferred */
  uint32_t Offset;
  uint32_t OffsetHigh;
  void* hEvent;
} YOverlapped;

// Every operation of the three tables receives this record, and through it one adapter can reach
// the tables and contexts of the others. The order is fixed: three handles, three tables, three
// contexts, nine pointers in all.
typedef struct WINBIO_PIPELINE {
  void* SensorHandle;
  void* EngineHandle;
  void* StorageHandle;
  const struct WINBIO_SENSOR_INTERFACE* SensorInterface;
  const struct WINBIO_ENGINE_INTERFACE* EngineInterface;
  const struct WINBIO_STORAGE_INTERFACE* StorageInterface;
  // The contexts are untyped, so the code that stores one and the code that reads it have to agree
  // on its type; the compiler can't check it.
  void* SensorContext;
  void* EngineContext;
  void* StorageContext;
} WINBIO_PIPELINE;

// Type decides how Value is read. The 72 bytes have room for a 4-byte size and the longest Windows
// SID, 68 bytes; with a shorter value the remaining bytes carry no meaning.
typedef struct WINBIO_IDENTITY {
  uint32_t Type;
  uint8_t Value[72]; /* the account SID (size then bytes), a GUID or a null value */
} WINBIO_IDENTITY;

// Holds pointers and sizes, not the data itself, so copying the record does not copy the identity,
// template or payload, and the blocks must outlive each use of the record. SubFactor is followed
// by 7 bytes of padding, which brings the total to 64.
typedef struct WINBIO_STORAGE_RECORD {
  WINBIO_IDENTITY* Identity;
  uint8_t SubFactor;
  uint32_t* IndexVector;
  // Counts uint32_t elements, unlike the two blob sizes, which count bytes.
  size_t IndexElementCount;
  uint8_t* TemplateBlob;
  size_t TemplateBlobSize;
  uint8_t* PayloadBlob;
  size_t PayloadBlobSize;
} WINBIO_STORAGE_RECORD;

// Places a block by offset from the start of the sample, so the whole sample can be moved as one
// buffer. Check both fields against the buffer size without 32-bit wrapping: offset 0xFFFFFFF0
// plus size 0x20 wraps to 0x10 and would look small.
typedef struct WINBIO_BIR_DATA {
  uint32_t Size;
  uint32_t Offset;
} WINBIO_BIR_DATA;

// Only the 32-byte directory of the sample; the blocks it points to lie in the same buffer, so the
// full size travels separately, as in AcceptSampleData and ExportSensorData.
typedef struct WINBIO_BIR {
  WINBIO_BIR_DATA HeaderBlock;
  WINBIO_BIR_DATA StandardDataBlock;
  WINBIO_BIR_DATA VendorDataBlock;
  WINBIO_BIR_DATA SignatureBlock;
} WINBIO_BIR;

typedef struct WINBIO_REGISTERED_FORMAT {
  uint16_t Owner;
  uint16_t Type;
} WINBIO_REGISTERED_FORMAT;

// Natural alignment leaves gaps: the first five bytes are followed by three of padding before Type
// at 8, and one more after DataQuality brings CreationDate to 16. Packing the structure would
// break the layout.
typedef struct WINBIO_BIR_HEADER {
  uint16_t ValidFields;
  uint8_t HeaderVersion;
  uint8_t PatronHeaderVersion;
  uint8_t DataFlags;
  uint32_t Type;
  uint8_t Subtype;
  uint8_t Purpose;
  int8_t DataQuality;
  int64_t CreationDate;
  int64_t ValidityBeginDate;
  int64_t ValidityEndDate;
  WINBIO_REGISTERED_FORMAT BiometricDataFormat;
  WINBIO_REGISTERED_FORMAT ProductId;
} WINBIO_BIR_HEADER;

// The fields end at byte 38, but the 64-bit RecordLength rounds the size up to 40. Code that
// places the image record by sizeof therefore puts it at 40, not at 38.
typedef struct WINBIO_BDB_ANSI_381_HEADER {
  uint64_t RecordLength;
  uint32_t FormatIdentifier;
  uint32_t VersionNumber;
  WINBIO_REGISTERED_FORMAT ProductId;
  uint16_t CaptureDeviceId;
  uint16_t ImageAcquisitionLevel;
  // The four resolutions count in the unit given by ScaleUnits: 385 pixels per inch would be about
  // 152 per centimetre, so the numbers and the unit must be changed together.
  uint16_t HorizontalScanResolution;
  uint16_t VerticalScanResolution;
  uint16_t HorizontalImageResolution;
  uint16_t VerticalImageResolution;
  uint8_t ElementCount;
  uint8_t ScaleUnits;
  uint8_t PixelDepth;
  uint8_t ImageCompressionAlg;
  uint16_t Reserved;
} WINBIO_BDB_ANSI_381_HEADER;

// Describes one image, whose pixels come after these 16 bytes. An uncompressed wide frame of 256
// by 180 one-byte pixels adds 46080 bytes.
typedef struct WINBIO_BDB_ANSI_381_RECORD {
  uint32_t BlockLength;
  uint16_t HorizontalLineLength;
  uint16_t VerticalLineLength;
  uint8_t Position;
  uint8_t CountOfViews;
  uint8_t ViewNumber;
  uint8_t ImageQuality;
  uint8_t ImpressionType;
  uint8_t Reserved[3];
} WINBIO_BDB_ANSI_381_RECORD;

// Sent to the driver with its alignment gaps: one byte after Purpose, two after Format and three
// after Flags, 32 bytes in all. Zero the whole structure before filling it, or those gaps carry
// whatever the memory held.
typedef struct WINBIO_CAPTURE_PARAMETERS {
  uint32_t PayloadSize;
  uint8_t Purpose;
  WINBIO_REGISTERED_FORMAT Format;
  YServiceGuid VendorFormat;
  uint8_t Flags;
} WINBIO_CAPTURE_PARAMETERS;

// A head of five 32-bit values followed by a payload of variable length. The array of 4 only marks
// where the payload begins, so sizeof (24) is not the head's size: 100 payload bytes need 120
// bytes, not 124.
typedef struct WINBIO_CAPTURE_DATA {
  uint32_t PayloadSize;
  // The capture's own result, apart from that of the device request: a request can complete
  // normally and still carry a failure here, such as Y_CAPTURE_RESULT_CHANNEL_LOST.
  YHResult WinBioHresult;
  uint32_t SensorStatus;
  uint32_t RejectDetail;
  // Readable only once the full 20-byte head has arrived, and to be held against the bytes
  // received after the head before the payload is used.
  uint32_t CaptureDataSize; /* CaptureData.Size; the bytes follow */
  uint8_t CaptureDataBytes[4];
} WINBIO_CAPTURE_DATA;
// Five fields of 4 bytes; the last offset check below ties this number to the place of
// CaptureDataBytes.
#define Y_CAPTURE_DATA_HEAD 20u

/* ---- Interface tables --------------------------------------------------------------- */

typedef struct WINBIO_ADAPTER_INTERFACE_HEADER {
  uint16_t VersionMajor;
  uint16_t VersionMinor;
  uint32_t Type;
  // The size of the whole table including this header, 160 for the sensor's, not the size of the
  // header alone.
  size_t Size;
  YServiceGuid AdapterId;
} WINBIO_ADAPTER_INTERFACE_HEADER;

typedef WINBIO_PIPELINE* PWINBIO_PIPELINE;
// Several slots share this one signature, so the compiler can't notice Attach and Detach, or
// CreateEnrollment and DiscardEnrollment, being exchanged in a table. No calling convention is
// named; 64-bit Windows has a single one for ordinary functions like these.
typedef YHResult (*YPipelineOp)(PWINBIO_PIPELINE);

// The service calls by position, so the order of the slots is the interface: a slot inserted or
// moved sends calls to the wrong function. Fifteen operations and one reserved pointer after the
// 32-byte header make 32 + 16 x 8 = 160.
typedef struct WINBIO_SENSOR_INTERFACE {
  WINBIO_ADAPTER_INTERFACE_HEADER Header;
  YPipelineOp Attach;
  YPipelineOp Detach;
  YPipelineOp ClearContext;
  YHResult (*QueryStatus)(PWINBIO_PIPELINE, uint32_t* pStatus);
  YPipelineOp Reset;
  YHResult (*SetMode)(PWINBIO_PIPELINE, uint32_t mode);
  YHResult (*SetIndicatorStatus)(PWINBIO_PIPELINE, uint32_t status);
  YHResult (*GetIndicatorStatus)(PWINBIO_PIPELINE, uint32_t* pStatus);
  // Starts the capture and hands back the overlapped record on which the service waits, so that
  // record must stay valid until the request has ended. FinishCapture then collects the outcome.
  YHResult (*StartCapture)(PWINBIO_PIPELINE, uint8_t purpose, YOverlapped** ppOverlapped);
  YHResult (*FinishCapture)(PWINBIO_PIPELINE, uint32_t* pRejectDetail);
  YHResult (*ExportSensorData)(PWINBIO_PIPELINE, WINBIO_BIR** ppSample, size_t* pSize);
  YPipelineOp Cancel;
  YHResult (*PushDataToEngine)(PWINBIO_PIPELINE, uint8_t purpose, uint8_t flags, uint32_t* pRejectDetail);
  YHResult (*ControlUnit)(PWINBIO_PIPELINE, uint32_t code, const uint8_t* pSend, size_t sendSize, uint8_t* pReceive,
                          size_t receiveSize, size_t* pReceived, uint32_t* pOperationStatus);
  YHResult (*ControlUnitPrivileged)(PWINBIO_PIPELINE, uint32_t code, const uint8_t* pSend, size_t sendSize,
                                    uint8_t* pReceive, size_t receiveSize, size_t* pReceived,
                                    uint32_t* pOperationStatus);
  void* Reserved1;
} WINBIO_SENSOR_INTERFACE;

/* The engine and storage tables' operations, each slot typed by its
 * operation, so that a table filled with a function of another signature
 * does not compile. */
typedef YHResult (*YControlUnitOp)(PWINBIO_PIPELINE, uint32_t code, const uint8_t* pSend, size_t sendSize,
                                   uint8_t* pReceive, size_t receiveSize, size_t* pReceived,
                                   uint32_t* pOperationStatus);
typedef YHResult (*YEngineQueryPreferredFormatOp)(PWINBIO_PIPELINE, WINBIO_REGISTERED_FORMAT* pStandardFormat,
                                                  YServiceGuid* pVendorFormat);
typedef YHResult (*YEngineQueryIndexVectorSizeOp)(PWINBIO_PIPELINE, size_t* pSize);
typedef YHResult (*YEngineQueryHashAlgorithmsOp)(PWINBIO_PIPELINE, size_t* pCount, size_t* pBufferSize,
                                                 uint8_t** ppBuffer);
typedef YHResult (*YEngineSetHashAlgorithmOp)(PWINBIO_PIPELINE, size_t bufferSize, uint8_t* pBuffer);
typedef YHResult (*YEngineQuerySampleHintOp)(PWINBIO_PIPELINE, size_t* pHint);
typedef YHResult (*YEngineAcceptSampleDataOp)(PWINBIO_PIPELINE, WINBIO_BIR* pSample, size_t size, uint8_t purpose,
                                              uint32_t* pRejectDetail);
typedef YHResult (*YEngineExportEngineDataOp)(PWINBIO_PIPELINE, uint8_t flags, WINBIO_BIR** ppSample, size_t* pSize);
// Here the identity and subfactor are the claim to check, while in IdentifyFeatureSet they are
// outputs. pMatch points to a single byte: storing a 4-byte BOOL through it would overwrite three
// bytes beyond.
typedef YHResult (*YEngineVerifyFeatureSetOp)(PWINBIO_PIPELINE, WINBIO_IDENTITY* pIdentity, uint8_t subFactor,
                                              YServiceBoolean* pMatch, uint8_t** ppPayloadBlob, size_t* pPayloadBlobSize,
                                              uint8_t** ppHashValue, size_t* pHashSize, uint32_t* pRejectDetail);
typedef YHResult (*YEngineIdentifyFeatureSetOp)(PWINBIO_PIPELINE, WINBIO_IDENTITY* pIdentity, uint8_t* pSubFactor,
                                                uint8_t** ppPayloadBlob, size_t* pPayloadBlobSize,
                                                uint8_t** ppHashValue, size_t* pHashSize, uint32_t* pRejectDetail);
typedef YHResult (*YEngineUpdateEnrollmentOp)(PWINBIO_PIPELINE, uint32_t* pRejectDetail);
typedef YHResult (*YEngineGetEnrollmentStatusOp)(PWINBIO_PIPELINE, uint32_t* pRejectDetail);
typedef YHResult (*YEngineGetEnrollmentHashOp)(PWINBIO_PIPELINE, uint8_t** ppHash, size_t* pHashSize);
typedef YHResult (*YEngineCheckForDuplicateOp)(PWINBIO_PIPELINE, WINBIO_IDENTITY* pIdentity, uint8_t* pSubFactor,
                                               YServiceBoolean* pDuplicate);
typedef YHResult (*YEngineCommitEnrollmentOp)(PWINBIO_PIPELINE, WINBIO_IDENTITY* pIdentity, uint8_t subFactor,
                                              uint8_t* pPayloadBlob, size_t payloadBlobSize);

// Twenty-one operations and two reserved pointers: 32 + 23 x 8 = 216. An enrolment runs from
// CreateEnrollment through one UpdateEnrollment per sample to either CommitEnrollment or
// DiscardEnrollment.
typedef struct WINBIO_ENGINE_INTERFACE {
  WINBIO_ADAPTER_INTERFACE_HEADER Header;
  YPipelineOp Attach;
  YPipelineOp Detach;
  YPipelineOp ClearContext;
  YEngineQueryPreferredFormatOp QueryPreferredFormat;
  YEngineQueryIndexVectorSizeOp QueryIndexVectorSize;
  YEngineQueryHashAlgorithmsOp QueryHashAlgorithms;
  YEngineSetHashAlgorithmOp SetHashAlgorithm;
  YEngineQuerySampleHintOp QuerySampleHint;
  YEngineAcceptSampleDataOp AcceptSampleData;
  YEngineExportEngineDataOp ExportEngineData;
  YEngineVerifyFeatureSetOp VerifyFeatureSet;
  YEngineIdentifyFeatureSetOp IdentifyFeatureSet;
  YPipelineOp CreateEnrollment;
  YEngineUpdateEnrollmentOp UpdateEnrollment;
  YEngineGetEnrollmentStatusOp GetEnrollmentStatus;
  YEngineGetEnrollmentHashOp GetEnrollmentHash;
  YEngineCheckForDuplicateOp CheckForDuplicate;
  YEngineCommitEnrollmentOp CommitEnrollment;
  YPipelineOp DiscardEnrollment;
  YControlUnitOp ControlUnit;
  YControlUnitOp ControlUnitPrivileged;
  void* Reserved1;
  void* Reserved2;
} WINBIO_ENGINE_INTERFACE;

/* A storage format's version. */
typedef struct WINBIO_VERSION {
  uint32_t MajorVersion;
  uint32_t MinorVersion;
} WINBIO_VERSION;

/* The database operations name a database by its GUID and take its file
 * path and connection text as NUL-terminated UTF-16 texts. */
typedef YHResult (*YStorageCreateDatabaseOp)(PWINBIO_PIPELINE, YServiceGuid* pDatabaseId, uint32_t factor,
                                             YServiceGuid* pFormat, const uint16_t* szFilePath,
                                             const uint16_t* szConnectString, size_t indexElementCount,
                                             size_t initialSize);
typedef YHResult (*YStorageEraseDatabaseOp)(PWINBIO_PIPELINE, YServiceGuid* pDatabaseId, const uint16_t* szFilePath,
                                            const uint16_t* szConnectString);
typedef YHResult (*YStorageOpenDatabaseOp)(PWINBIO_PIPELINE, YServiceGuid* pDatabaseId, const uint16_t* szFilePath,
                                           const uint16_t* szConnectString);
typedef YHResult (*YStorageGetDataFormatOp)(PWINBIO_PIPELINE, YServiceGuid* pFormat, WINBIO_VERSION* pVersion);

// Nineteen operations and, unlike the other two tables, no reserved pointer at the end: 32 + 19 x
// 8 = 184 bytes.
typedef struct WINBIO_STORAGE_INTERFACE {
  WINBIO_ADAPTER_INTERFACE_HEADER Header;
  YPipelineOp Attach;
  YPipelineOp Detach;
  YPipelineOp ClearContext;
  YStorageCreateDatabaseOp CreateDatabase;
  YStorageEraseDatabaseOp EraseDatabase;
  YStorageOpenDatabaseOp OpenDatabase;
  YPipelineOp CloseDatabase;
  YStorageGetDataFormatOp GetDataFormat;
  YHResult (*GetDatabaseSize)(PWINBIO_PIPELINE, size_t* pAvailable, size_t* pTotal);
  YHResult (*AddRecord)(PWINBIO_PIPELINE, WINBIO_STORAGE_RECORD* pRecord);
  YHResult (*DeleteRecord)(PWINBIO_PIPELINE, WINBIO_IDENTITY* pIdentity, uint8_t subFactor);
  // The two queries build a result set that GetRecordCount, FirstRecord, NextRecord and
  // GetCurrentRecord then work on, so a query has to come before them. An empty set and the end of
  // the set have their own codes, NO_RESULTS and NO_MORE_RECORDS.
  YHResult (*QueryBySubject)(PWINBIO_PIPELINE, WINBIO_IDENTITY* pIdentity, uint8_t subFactor);
  YHResult (*QueryByContent)(PWINBIO_PIPELINE, uint8_t subFactor, uint32_t* pIndexVector, size_t indexCount);
  YHResult (*GetRecordCount)(PWINBIO_PIPELINE, size_t* pCount);
  YPipelineOp FirstRecord;
  YPipelineOp NextRecord;
  YHResult (*GetCurrentRecord)(PWINBIO_PIPELINE, WINBIO_STORAGE_RECORD* pRecord);
  YControlUnitOp ControlUnit;
  YControlUnitOp ControlUnitPrivileged;
} WINBIO_STORAGE_INTERFACE;

#ifdef __cplusplus
}  /* extern "C" */

// A layout change stops the build with the type and member in the message. The checks sit inside
// the C++ branch, so a C compilation of this header does not make them.
#define Y_ABI_OFFSET(type, member, value) static_assert(offsetof(type, member) == (value), #type "." #member)
#define Y_ABI_SIZE(type, value) static_assert(sizeof(type) == (value), "sizeof " #type)
Y_ABI_SIZE(YServiceGuid, 16);
// 8 + 8 + 4 + 4 + 8: true only with 64-bit pointers, so a 32-bit build fails here.
Y_ABI_SIZE(YOverlapped, 32);
Y_ABI_OFFSET(YOverlapped, InternalHigh, 8);
Y_ABI_OFFSET(YOverlapped, hEvent, 24);
Y_ABI_SIZE(WINBIO_PIPELINE, 9 * sizeof(void*));
Y_ABI_OFFSET(WINBIO_PIPELINE, EngineInterface, 4 * sizeof(void*));
Y_ABI_OFFSET(WINBIO_PIPELINE, StorageInterface, 5 * sizeof(void*));
Y_ABI_OFFSET(WINBIO_PIPELINE, SensorContext, 6 * sizeof(void*));
Y_ABI_OFFSET(WINBIO_PIPELINE, EngineContext, 7 * sizeof(void*));
Y_ABI_SIZE(WINBIO_ADAPTER_INTERFACE_HEADER, 32);
Y_ABI_OFFSET(WINBIO_ADAPTER_INTERFACE_HEADER, Type, 4);
Y_ABI_OFFSET(WINBIO_ADAPTER_INTERFACE_HEADER, Size, 8);
Y_ABI_OFFSET(WINBIO_ADAPTER_INTERFACE_HEADER, AdapterId, 16);
Y_ABI_SIZE(WINBIO_SENSOR_INTERFACE, 160);
Y_ABI_SIZE(WINBIO_ENGINE_INTERFACE, 216);
// Slots count from zero: AcceptSampleData is the ninth, so eight pointers precede it and it lies
// at 32 + 64 = 96.
Y_ABI_OFFSET(WINBIO_ENGINE_INTERFACE, AcceptSampleData, 32 + 8 * sizeof(void*));
Y_ABI_OFFSET(WINBIO_ENGINE_INTERFACE, CreateEnrollment, 32 + 12 * sizeof(void*));
Y_ABI_OFFSET(WINBIO_ENGINE_INTERFACE, ControlUnitPrivileged, 32 + 20 * sizeof(void*));
Y_ABI_SIZE(WINBIO_STORAGE_INTERFACE, 32 + 19 * sizeof(void*));
Y_ABI_OFFSET(WINBIO_STORAGE_INTERFACE, GetDatabaseSize, 32 + 8 * sizeof(void*));
Y_ABI_OFFSET(WINBIO_STORAGE_INTERFACE, ControlUnit, 32 + 17 * sizeof(void*));
Y_ABI_SIZE(WINBIO_VERSION, 8);
Y_ABI_SIZE(WINBIO_IDENTITY, 76);
Y_ABI_SIZE(WINBIO_STORAGE_RECORD, 64);
Y_ABI_SIZE(WINBIO_BIR, 32);
Y_ABI_SIZE(WINBIO_BIR_HEADER, 48);
Y_ABI_OFFSET(WINBIO_BIR_HEADER, DataFlags, 4);
Y_ABI_OFFSET(WINBIO_BIR_HEADER, Type, 8);
Y_ABI_OFFSET(WINBIO_BIR_HEADER, Subtype, 12);
Y_ABI_OFFSET(WINBIO_BIR_HEADER, Purpose, 13);
Y_ABI_OFFSET(WINBIO_BIR_HEADER, DataQuality, 14);
Y_ABI_SIZE(WINBIO_BDB_ANSI_381_HEADER, 40);
Y_ABI_SIZE(WINBIO_BDB_ANSI_381_RECORD, 16);
Y_ABI_OFFSET(WINBIO_BDB_ANSI_381_RECORD, HorizontalLineLength, 4);
Y_ABI_OFFSET(WINBIO_BDB_ANSI_381_RECORD, VerticalLineLength, 6);
Y_ABI_SIZE(WINBIO_CAPTURE_PARAMETERS, 32);
Y_ABI_OFFSET(WINBIO_CAPTURE_PARAMETERS, Purpose, 4);
// Format holds two 16-bit values and needs only 2-byte alignment, hence 6 and not 8; VendorFormat
// begins with a 32-bit value and so moves from 10 to 12.
Y_ABI_OFFSET(WINBIO_CAPTURE_PARAMETERS, Format, 6);
Y_ABI_OFFSET(WINBIO_CAPTURE_PARAMETERS, VendorFormat, 12);
Y_ABI_OFFSET(WINBIO_CAPTURE_PARAMETERS, Flags, 28);
Y_ABI_OFFSET(WINBIO_CAPTURE_DATA, WinBioHresult, 4);
Y_ABI_OFFSET(WINBIO_CAPTURE_DATA, SensorStatus, 8);
Y_ABI_OFFSET(WINBIO_CAPTURE_DATA, RejectDetail, 12);
Y_ABI_OFFSET(WINBIO_CAPTURE_DATA, CaptureDataSize, 16);
Y_ABI_OFFSET(WINBIO_CAPTURE_DATA, CaptureDataBytes, Y_CAPTURE_DATA_HEAD);
#undef Y_ABI_OFFSET
#undef Y_ABI_SIZE
#endif

#endif
