// The adapter's entry points: the two exported queries, the static sensor
// and engine tables, the forwarders to the service's storage adapter and to
// the engine's AcceptSampleData, and the small routines both halves share.
#include "adapter/adapter.h"
#include "adapter/adapter_private.h"

#include "platform/platform.h"

#include <cstring>

namespace yadapter {

// This identifier and the next are copied by value into the headers of the two tables below, where
// they tell the service which adapter it has loaded.
const YServiceGuid SensorAdapterId = {0xFC660488u, 0x69AD, 0x49EB, {0x8D, 0x96, 0xDF, 0xC4, 0x58, 0x5C, 0x37, 0x92}};
const YServiceGuid EngineAdapterId = {0xC87841B0u, 0x7011, 0x4DDD, {0xA5, 0xFC, 0xE2, 0xB0, 0x13, 0x25, 0xC6, 0xA6}};

// The initialisers are positional, so their order must follow the member order of
// WINBIO_SENSOR_INTERFACE; the names in the trailing comments are not checked by the compiler. The
// header's Size is taken from sizeof and so follows the structure by itself.
const WINBIO_SENSOR_INTERFACE kSensorInterface = {
    {1, 0, WINBIO_ADAPTER_TYPE_SENSOR, sizeof(WINBIO_SENSOR_INTERFACE), SensorAdapterId},
    SensorAdapterAttach,                 // Attach
    SensorAdapterDetach,                 // Detach
    SensorAdapterClearContext,           // ClearContext
    SensorAdapterQueryStatus,            // QueryStatus
    SensorAdapterReset,                  // Reset
    SensorAdapterSetMode,                // SetMode
    SensorAdapterSetIndicatorStatus,     // SetIndicatorStatus
    SensorAdapterGetIndicatorStatus,     // GetIndicatorStatus
    SensorAdapterStartCapture,           // StartCapture
    SensorAdapterFinishCapture,          // FinishCapture
    SensorAdapterExportSensorData,       // ExportSensorData
    SensorAdapterCancel,                 // Cancel
    SensorAdapterPushDataToEngine,       // PushDataToEngine
    SensorAdapterControlUnit,            // ControlUnit
    SensorAdapterControlUnitPrivileged,  // ControlUnitPrivileged
    nullptr,                             // the slot Size 160 covers
};
// With 8-byte pointers the 16 slots take 128 bytes, which leaves 32 for the header: 32 + 128 =
// 160. A member added to or dropped from the structure stops the build here instead of shifting
// what the service reads.
static_assert(sizeof(kSensorInterface) == 160, "15 operations and one null slot");

// Positional like the sensor table, and a swap can go unnoticed: CreateEnrollment and
// DiscardEnrollment share one signature, as do ControlUnit and ControlUnitPrivileged, so
// exchanging either pair still compiles and sends the service to the wrong operation.
const WINBIO_ENGINE_INTERFACE kEngineInterface = {
    {1, 0, WINBIO_ADAPTER_TYPE_ENGINE, sizeof(WINBIO_ENGINE_INTERFACE), EngineAdapterId},
    EngineAdapterAttach,                            // Attach
    EngineAdapterDetach,                            // Detach
    EngineAdapterClearContext,                      // ClearContext
    EngineAdapterQueryPreferredFormat,              // QueryPreferredFormat
    EngineAdapterQueryIndexVectorSize,              // QueryIndexVectorSize
    EngineAdapterQueryHashAlgorithms,               // QueryHashAlgorithms
    EngineAdapterSetHashAlgorithm,                  // SetHashAlgorithm
    EngineAdapterQuerySampleHint,                   // QuerySampleHint
    EngineAdapterAcceptSampleData,                  // AcceptSampleData
    EngineAdapterExportEngineData,                  // ExportEngineData
    EngineAdapterVerifyFeatureSet,                  // VerifyFeatureSet
    EngineAdapterIdentifyFeatureSet,                // IdentifyFeatureSet
    EngineAdapterCreateEnrollment,                  // CreateEnrollment
    EngineAdapterUpdateEnrollment,                  // UpdateEnrollment
    EngineAdapterGetEnrollmentStatus,               // GetEnrollmentStatus
    EngineAdapterGetEnrollmentHash,                 // GetEnrollmentHash
    EngineAdapterCheckForDuplicate,                 // CheckForDuplicate
    EngineAdapterCommitEnrollment,                  // CommitEnrollment
    EngineAdapterDiscardEnrollment,                 // DiscardEnrollment
    EngineAdapterControlUnit,                       // ControlUnit
    EngineAdapterControlUnitPrivileged,             // ControlUnitPrivileged
    nullptr,                                        // first slot Size 216 covers
    nullptr,                                        // second slot Size 216 covers
};
// The same sum as for the sensor table: 32 header bytes plus 23 slots of 8 bytes, 32 + 184 = 216.
static_assert(sizeof(kEngineInterface) == 216, "21 operations and two null slots");

// ---- Forwarders ------------------------------------------------------------------

#define Y_STORAGE_FORWARD(slot, ...)                                                      \
  if (pPipeline == nullptr || pPipeline->StorageInterface == nullptr) return Y_HR_E_POINTER; \
  if (pPipeline->StorageInterface->slot == nullptr) return Y_HR_E_NOTIMPL;                \
  return pPipeline->StorageInterface->slot(pPipeline __VA_OPT__(, ) __VA_ARGS__)

// The macro supplies the whole body, return included. A missing pipeline or storage table gives
// E_POINTER, an empty slot E_NOTIMPL, and otherwise the storage adapter's own result comes back
// unchanged. The remaining arguments are passed on unchecked. The commit calls this first and
// refuses to enroll once *pTotal reaches its slot limit.
YHResult StorageInterfaceGetDatabaseSize(PWINBIO_PIPELINE pPipeline, size_t* pAvailable, size_t* pTotal) {
  Y_STORAGE_FORWARD(GetDatabaseSize, pAvailable, pTotal);
}
// The commit passes a record on its own stack whose TemplateBlob points into a buffer it releases
// right after this call, so the record and its blob are valid only while the call runs.
YHResult StorageInterfaceAddRecord(PWINBIO_PIPELINE pPipeline, WINBIO_STORAGE_RECORD* pRecord) {
  Y_STORAGE_FORWARD(AddRecord, pRecord);
}
YHResult StorageInterfaceDeleteRecord(PWINBIO_PIPELINE pPipeline, WINBIO_IDENTITY* pIdentity, uint8_t subFactor) {
  Y_STORAGE_FORWARD(DeleteRecord, pIdentity, subFactor);
}
YHResult StorageInterfaceQueryBySubject(PWINBIO_PIPELINE pPipeline, WINBIO_IDENTITY* pIdentity, uint8_t subFactor) {
  Y_STORAGE_FORWARD(QueryBySubject, pIdentity, subFactor);
}
// pIndexVector and indexCount go through as given; this engine itself reports an index vector size
// of 0 in EngineAdapterQueryIndexVectorSize.
YHResult StorageInterfaceQueryByContent(PWINBIO_PIPELINE pPipeline, uint8_t subFactor, uint32_t* pIndexVector,
                                        size_t indexCount) {
  Y_STORAGE_FORWARD(QueryByContent, subFactor, pIndexVector, indexCount);
}
YHResult StorageInterfaceGetRecordCount(PWINBIO_PIPELINE pPipeline, size_t* pCount) {
  Y_STORAGE_FORWARD(GetRecordCount, pCount);
}
// In the Windows Biometric Framework a query leaves a result set in the pipeline, which
// FirstRecord and NextRecord walk and GetCurrentRecord reads, so a query has to come first. With
// no further arguments __VA_OPT__ drops the comma, and the call becomes FirstRecord(pPipeline).
YHResult StorageInterfaceFirstRecord(PWINBIO_PIPELINE pPipeline) { Y_STORAGE_FORWARD(FirstRecord); }
YHResult StorageInterfaceNextRecord(PWINBIO_PIPELINE pPipeline) { Y_STORAGE_FORWARD(NextRecord); }
YHResult StorageInterfaceGetCurrentRecord(PWINBIO_PIPELINE pPipeline, WINBIO_STORAGE_RECORD* pRecord) {
  Y_STORAGE_FORWARD(GetCurrentRecord, pRecord);
}
#undef Y_STORAGE_FORWARD

// Calls through the pipeline's engine table rather than EngineAdapterAcceptSampleData directly, so
// the sample reaches whichever engine is installed there. As with the storage forwarders, only the
// pipeline, the table and the slot are checked.
YHResult EngineInterfaceAcceptSampleData(PWINBIO_PIPELINE pPipeline, WINBIO_BIR* pSample, size_t size,
                                         uint8_t purpose, uint32_t* pRejectDetail) {
  if (pPipeline == nullptr || pPipeline->EngineInterface == nullptr) return Y_HR_E_POINTER;
  if (pPipeline->EngineInterface->AcceptSampleData == nullptr) return Y_HR_E_NOTIMPL;
  return pPipeline->EngineInterface->AcceptSampleData(pPipeline, pSample, size, purpose, pRejectDetail);
}

// ---- Shared routines -------------------------------------------------------------

bool GuidIsEqual(const YServiceGuid& a, const YServiceGuid& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
// Shares the bytewise comparison of GuidIsEqual. That is exact because the GUID's fields, 4 + 2 +
// 2 + 8 = 16 bytes, leave no padding whose content could differ.
bool GuidEqualsOperator(const YServiceGuid& a, const YServiceGuid& b) { return GuidIsEqual(a, b); }

// Returns p as memset does, so the call can stand inside an expression. The caller answers for n
// staying within the buffer.
void* ZeroBuffer(void* p, size_t n) {
  YPlatformSecureZero(p, n);
  return p;
}

// Follows the convention of the C function time(): the value is returned and also stored when
// pTime is not null.
int64_t SensorGetTime(int64_t* pTime) {
  int64_t now = YPlatformGetCalendarSeconds();
  if (pTime != nullptr) *pTime = now;
  return now;
}

int32_t EngineStubReturnTrue() { return 1; }
void SensorStubEmpty() {}
int32_t SensorStubReturnFailure() { return -1; }

}  // namespace yadapter

// Hands out the address of a static const table, so each call gives the same pointer and the
// caller must not free it. No adapter state is created here; that is left to the table's Attach. C
// linkage keeps the exported name undecorated, so that it can be looked up by name.
extern "C" YHResult WbioQuerySensorInterface(const WINBIO_SENSOR_INTERFACE** ppInterface) {
  if (ppInterface == nullptr) return Y_HR_E_POINTER;
  *ppInterface = &yadapter::kSensorInterface;
  return Y_HR_S_OK;
}

// The engine's counterpart, with the same ownership rule. On a null argument nothing is written
// and E_POINTER comes back.
extern "C" YHResult WbioQueryEngineInterface(const WINBIO_ENGINE_INTERFACE** ppInterface) {
  if (ppInterface == nullptr) return Y_HR_E_POINTER;
  *ppInterface = &yadapter::kEngineInterface;
  return Y_HR_S_OK;
}
