// The engine table's remaining operations: the preferred formats (the
// vendor format GUID also keys the stored-template scrambling), the index
// vector and hash queries, the sample hint, the exported sample shell and
// the control requests, of which none is defined.
#include "adapter/adapter_private.h"

#include "core/kit/byte_cursor.h"
#include "platform/platform.h"

namespace yadapter {
namespace {

// Every export has this fixed size and reports it through *pSize. It does not follow the frame's
// width and height, which only enter the length fields written into the shell.
constexpr size_t kExportedSampleBytes = 46232;
// First refused code: 0x7FFFFFFE still passes the check in EngineAdapterControlUnit, 0x7FFFFFFF
// and above do not.
constexpr uint32_t kControlCodeLimit = 0x7FFFFFFFu;

using Layout = SampleRecordLayout;
using ycore::StoreUInt16LE;
using ycore::StoreUInt32LE;

}  // namespace

// The commit obtains this value through EngineQueryVendorFormat and passes it to
// StoredTemplateScramble, so a change here also changes how newly enrolled templates are
// scrambled.
const YServiceGuid AdapterVendorFormat = {0x25B37806u, 0xD2A9, 0x9614, {0x49, 0x61, 0xC3, 0x82, 0x14, 0xAA, 0xCD, 0xD3}};

// Both outputs are written only after all three pointers have passed, so a failed call leaves them
// untouched.
YHResult EngineAdapterQueryPreferredFormat(PWINBIO_PIPELINE pPipeline, WINBIO_REGISTERED_FORMAT* pStandardFormat,
                                           YServiceGuid* pVendorFormat) {
  if (pPipeline == nullptr || pStandardFormat == nullptr || pVendorFormat == nullptr) return Y_HR_E_POINTER;
  pStandardFormat->Owner = WINBIO_ANSI_381_FORMAT_OWNER;
  pStandardFormat->Type = WINBIO_ANSI_381_FORMAT_TYPE;
  *pVendorFormat = AdapterVendorFormat;
  return Y_HR_S_OK;
}

// Asks the engine table installed in the pipeline instead of reading AdapterVendorFormat directly,
// so the commit scrambles with whatever format that table reports. pGuid is not checked here;
// EngineAdapterQueryPreferredFormat itself answers a null one with E_POINTER.
YHResult EngineQueryVendorFormat(PWINBIO_PIPELINE pPipeline, YServiceGuid* pGuid) {
  if (pPipeline == nullptr || pPipeline->EngineInterface == nullptr) return Y_HR_E_POINTER;
  if (pPipeline->EngineInterface->QueryPreferredFormat == nullptr) return Y_HR_E_NOTIMPL;
  // The caller wants only the GUID, but the table operation refuses a null standard format, so a
  // local one takes that half of the answer.
  WINBIO_REGISTERED_FORMAT standard{};
  return pPipeline->EngineInterface->QueryPreferredFormat(pPipeline, &standard, pGuid);
}

// Reports a length of zero, meaning that this engine produces no index vector.
YHResult EngineAdapterQueryIndexVectorSize(PWINBIO_PIPELINE pPipeline, size_t* pSize) {
  if (pPipeline == nullptr || pSize == nullptr) return Y_HR_E_POINTER;
  *pSize = 0;
  return Y_HR_S_OK;
}

// Null pointers are told apart from the missing feature: E_POINTER for the first, E_NOTIMPL for a
// well-formed call, with no output written in either case. EngineAdapterGetEnrollmentHash answers
// the same way.
YHResult EngineAdapterQueryHashAlgorithms(PWINBIO_PIPELINE pPipeline, size_t* pCount, size_t* pBufferSize,
                                          uint8_t** ppBuffer) {
  if (pPipeline == nullptr || pCount == nullptr || pBufferSize == nullptr || ppBuffer == nullptr)
    return Y_HR_E_POINTER;
  return Y_HR_E_NOTIMPL;
}

YHResult EngineAdapterSetHashAlgorithm(PWINBIO_PIPELINE pPipeline, size_t bufferSize, uint8_t* pBuffer) {
  (void)bufferSize;
  if (pPipeline == nullptr || pBuffer == nullptr) return Y_HR_E_POINTER;
  return Y_HR_E_NOTIMPL;
}

// *pHint stays unwritten, so a caller must look at the result before using it.
YHResult EngineAdapterQuerySampleHint(PWINBIO_PIPELINE pPipeline, size_t* pHint) {
  if (pPipeline == nullptr || pHint == nullptr) return Y_HR_E_POINTER;
  return WINBIO_E_UNSUPPORTED_PROPERTY;
}

// A raw sample shell of the last accepted sample's frame size, without its
// pixels, in zero-filled global memory that the caller frees.
YHResult EngineAdapterExportEngineData(PWINBIO_PIPELINE pPipeline, uint8_t flags, WINBIO_BIR** ppSample,
                                       size_t* pSize) {
  if (pPipeline == nullptr || ppSample == nullptr || pSize == nullptr) return Y_HR_E_POINTER;
  auto* pContext = static_cast<EngineContext*>(pPipeline->EngineContext);
  if (pContext == nullptr) return Y_HR_E_POINTER;
  // An exact comparison, not a bit test: the raw flag combined with any other bit is refused too.
  if (flags != WINBIO_DATA_FLAG_RAW) return Y_HR_E_INVALIDARG;
  if (pContext->SampleAccepted == 0) return WINBIO_E_INVALID_DEVICE_STATE;
  auto* p = static_cast<uint8_t*>(YPlatformGlobalAlloc(kExportedSampleBytes));
  // Nothing after this point can fail, so no later path has to free the block before it passes to
  // the caller.
  if (p == nullptr) return Y_HR_E_OUTOFMEMORY;
  // Without a record header both dimensions become 0 and the block size shrinks to kBlockHeadBytes
  // alone.
  uint16_t w = pContext->RecordHeader != nullptr ? pContext->RecordHeader->HorizontalLineLength : 0;
  uint16_t h = pContext->RecordHeader != nullptr ? pContext->RecordHeader->VerticalLineLength : 0;
  // The cast comes before the multiplication because two uint16_t operands would be promoted to
  // int: 65535 * 65535 = 4294836225 fits in uint32_t but overflows a 32-bit int.
  uint32_t blockSize = static_cast<uint32_t>(w) * h + static_cast<uint32_t>(Layout::kBlockHeadBytes);
  StoreUInt32LE(p + Layout::kHeaderBlockSizeAt, static_cast<uint32_t>(Layout::kHeaderBlockBytes));
  StoreUInt32LE(p + Layout::kHeaderBlockOffsetAt, static_cast<uint32_t>(Layout::kHeaderBlock));
  StoreUInt32LE(p + Layout::kStandardBlockSizeAt, blockSize);
  StoreUInt32LE(p + Layout::kStandardBlockOffsetAt, static_cast<uint32_t>(Layout::kStandardBlock));
  // Block offsets count from the start of the shell, while the field offsets below count from the
  // start of their own block.
  uint8_t* pHeader = p + Layout::kHeaderBlock;
  pHeader[Layout::kDataFlagsAt] = WINBIO_DATA_FLAG_RAW;
  StoreUInt32LE(pHeader + Layout::kTypeAt, WINBIO_TYPE_FINGERPRINT);
  pHeader[Layout::kSubtypeAt] = 2;
  pHeader[Layout::kPurposeAt] = pContext->Purpose;
  pHeader[Layout::kDataQualityAt] = 0xFE;
  uint8_t* pImageRecord = p + Layout::kImageRecord;
  // The same value as the standard block size in the shell's header; the two must stay equal if
  // the computation changes.
  StoreUInt32LE(pImageRecord + Layout::kBlockLengthAt, blockSize);
  StoreUInt16LE(pImageRecord + Layout::kLineWidthAt, w);
  StoreUInt16LE(pImageRecord + Layout::kLineHeightAt, h);
  *ppSample = reinterpret_cast<WINBIO_BIR*>(p);
  *pSize = kExportedSampleBytes;
  return Y_HR_S_OK;
}

YHResult EngineAdapterControlUnit(PWINBIO_PIPELINE pPipeline, uint32_t code, const uint8_t* pSend, size_t sendSize,
                                  uint8_t* pReceive, size_t receiveSize, size_t* pReceived,
                                  uint32_t* pOperationStatus) {
  (void)sendSize;
  (void)receiveSize;
  if (pPipeline == nullptr || pSend == nullptr || pReceive == nullptr || pReceived == nullptr ||
      pOperationStatus == nullptr)
    return Y_HR_E_POINTER;
  // The code is judged before the context, so an out-of-range code gives E_INVALIDARG even on a
  // pipeline that is not attached.
  if (code >= kControlCodeLimit) return Y_HR_E_INVALIDARG;
  if (pPipeline->EngineContext == nullptr) return WINBIO_E_INVALID_DEVICE_STATE;
  return Y_HR_S_OK;
}

// Unlike EngineAdapterControlUnit this one ignores the code, so the result depends on the pointers
// and the engine context alone.
YHResult EngineAdapterControlUnitPrivileged(PWINBIO_PIPELINE pPipeline, uint32_t code, const uint8_t* pSend,
                                            size_t sendSize, uint8_t* pReceive, size_t receiveSize,
                                            size_t* pReceived, uint32_t* pOperationStatus) {
  (void)code;
  (void)sendSize;
  (void)receiveSize;
  if (pPipeline == nullptr || pSend == nullptr || pReceive == nullptr || pReceived == nullptr ||
      pOperationStatus == nullptr)
    return Y_HR_E_POINTER;
  if (pPipeline->EngineContext == nullptr) return WINBIO_E_INVALID_DEVICE_STATE;
  return Y_HR_S_OK;
}

}  // namespace yadapter
